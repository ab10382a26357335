// vorna-host tela: the library's screens opened for a person at the screen (the Qt view,
// libvorna-qtview), as the host's menu opens them. The screens the host reaches through an entry
// point or its own screens open in vorna-host; those only the library's own code opens (the
// payables list, the bank register) open in vorna-telas, which links the library.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vorna {

struct THostContext;

struct TTelaHost {
    const char* nome;
    const char* argumentos;   // the words after the name, "" for none ("BANCO ARQUIVO")
    const char* descricao;
    // Opens the screen and returns once the person closed it; nullptr: vorna-telas opens it.
    void (*abre)(THostContext& host, const std::vector<std::string>& argumentos);
};

// Every screen, in the order `vorna-host tela` lists them.
const std::vector<TTelaHost>& TelasHost();
// The screen of that name, nullptr when there is none.
const TTelaHost* TelaHost(const std::string& nome);
// The number of words the screen's arguments name.
size_t ArgumentosDaTela(const TTelaHost& tela);

// "  titulos-receber         lista de títulos a receber (ex_titulo_receber)", one line each.
std::string ListaDeTelas();

// Whether a display is there for the person (DISPLAY or WAYLAND_DISPLAY set and not empty).
bool HaMonitor();
// The one line that says there is none, and how to try on a machine without one.
std::string SemMonitor(const std::string& nome);

// Under a person at the screen (who answers every box): opens the screen, runs it until closed.
void MostraTelaParaPessoa(const std::function<void()>& abre);

}  // namespace vorna
