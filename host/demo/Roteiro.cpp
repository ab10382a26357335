#include "host/demo/Roteiro.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/SysUtils.h"
#include "platform/report/Printers.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace fs = std::filesystem;

void FimDoRoteiro(const UiDriver& usuario, const std::string& oQue) {
    if (usuario.Failed()) throw Exception(usuario.Failure());
    if (usuario.StepsLeft() != 0) throw Exception(oQue + " fechou antes do fim do roteiro:\n" + usuario.Trail());
}

TSpoolImpressora::TSpoolImpressora(const std::string& pasta) : pasta_(pasta) {
    fs::create_directories(pasta_);
    Printer().SetSpoolFolder(pasta_);
}

TSpoolImpressora::~TSpoolImpressora() {
    Printer().SetSpoolFolder("");
    std::error_code ec;
    fs::remove_all(pasta_, ec);
}

void TSpoolImpressora::Guarda(const std::string& destino) {
    std::vector<fs::path> trabalhos;
    for (const auto& e : fs::directory_iterator(pasta_))
        if (e.is_regular_file()) trabalhos.push_back(e.path());
    if (trabalhos.size() != 1)
        throw Exception("A impressora da demonstração recebeu " + std::to_string(trabalhos.size()) +
                        " trabalho(s) em vez de um para " + destino);
    fs::rename(trabalhos.front(), destino);
}

TCopiaDocumentos::TCopiaDocumentos(const std::string& pasta) : anteriores_(ShellPrograms()) {
    const std::vector<std::string> copia{
        "/bin/sh", "-c", "n=$(basename \"$1\") && cp -f -- \"$1\" \"$0/.$n.parte\" && mv -f -- \"$0/.$n.parte\" \"$0/$n\"",
        pasta};
    ShellPrograms().open = copia;
    ShellPrograms().print = copia;
}

TCopiaDocumentos::~TCopiaDocumentos() { ShellPrograms() = anteriores_; }

bool EsperaArquivo(const std::string& arquivo) {
    for (int i = 0; i < 100; ++i) {
        if (fs::exists(arquivo)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

UiDriver& NoHost(UiDriver& usuario, const std::string& oQue, std::function<void()> acao) {
    return usuario.Do(oQue, [acao = std::move(acao)](TCustomForm&) { acao(); });
}

UiDriver& NaImpressora(UiDriver& usuario, TSpoolImpressora& impressora, const std::string& destino) {
    return NoHost(usuario, "tira " + fs::path(destino).filename().string() + " da impressora",
                  [&impressora, destino] { impressora.Guarda(destino); });
}

UiDriver& ImprimePrevia(UiDriver& usuario, TSpoolImpressora& impressora, const std::string& destino) {
    usuario.ExpectForm("F_Preview").Click("B_Imprime");
    return NaImpressora(usuario, impressora, destino).Click("B_Sair");
}

}  // namespace vorna
