// The demo's pictures of its screens: what the scripted user is shown, drawn by the Qt view
// (libvorna-qtview) under Qt's offscreen platform into demo-out/telas/, one index line each, and
// a page that shows them in order.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/UiDriver.h"

namespace vorna {

// While it lives, every scripted user made after it (the host's, a job's) is watched, and the
// folder receives, numbered in the order shown:
//  - NNN-<form>.png of a modal form at its first showing in the run, and when a script's
//    ExpectForm step comes to it again;
//  - NNN-<form>.png of a form the script's steps changed, as they left it when a form or a message
//    box came over it, or when a click or key closed it (the steps are named in its index line);
//  - NNN-mensagem.png of every message box the script answers, with its text.
// The numbers go on from the pictures the folder already holds (a demo program started after
// the host adds to the same sequence). A form's picture the same as its last one is not kept. A
// picture that cannot be drawn is an error of the run.
class TFotografo : public UiWatcher {
public:
    // `pasta` absolute, with its trailing '/'; the index lines name the pictures as
    // `prefixo` + file ("telas/001-F_Titulo_Receber.png").
    TFotografo(std::string pasta, std::string prefixo);
    ~TFotografo() override;
    TFotografo(const TFotografo&) = delete;
    TFotografo& operator=(const TFotografo&) = delete;

    // The index lines of the pictures drawn since the last call, in order.
    std::vector<std::string> TiraLinhas();
    int Fotos() const { return fotos_; }

    void ModalShown(TCustomForm& form, TCustomForm* below) override;
    void StepAbout(TCustomForm& form, const UiStep& step) override;
    void StepRun(TCustomForm& form, const UiStep& step) override;
    void MessageAnswered(const MessageRecord& message, TCustomForm* over) override;
    void ModalClosed(TCustomForm& form) override;

private:
    struct TEstado {
        bool fotografada = false;           // pictured since it was shown
        std::vector<std::string> passos;    // what the steps did on it since its last picture
        std::string previa;                 // drawn before a step that may bring something over it
    };
    // A fresh name for a drawing not kept yet (hidden in the folder).
    std::string Rascunho();
    // The drawing moved into the sequence as NNN-<nome>.png; its file name.
    std::string Guarda(const std::string& rascunho, const std::string& nome);
    // The form's drawing kept with its index line, unless it is the same as its last picture.
    void GuardaTela(TCustomForm& form, const std::string& rascunho, const std::string& passo);
    void Fotografa(TCustomForm& form, const std::string& passo);
    // A form the steps changed, pictured with them.
    void FotografaAlterada(TCustomForm* form);

    std::string pasta_, prefixo_;
    int fotos_ = 0;
    int rascunhos_ = 0;
    std::map<const TCustomForm*, TEstado> estados_;
    std::set<std::string> vistas_;          // forms pictured at a showing, by name
    std::map<std::string, std::string> ultimas_;   // each form's last picture, by name: its bytes
    std::vector<std::string> linhas_;
    UiDriver usuario_;                      // the user under the watched ones; last, so it goes first
};

// What a scripted step did on the form, as an index line names it ("Vencidos marcado", "clique em
// Pesquisar", "\"MANUAL-1\" em Número"); empty for a step that changes nothing a picture shows.
std::string DescreveFotoPasso(TCustomForm& form, const UiStep& step);

// The demo's pictures in `pasta` (absolute, with its trailing '/'): index.html, one page that shows
// them in order under the headings of the jobs that showed them, each with its index line.
struct TFotosDoPasso {
    std::string passo;                  // the demo job's name
    std::vector<std::string> linhas;    // its pictures' index lines
};
void GravaPaginaDasFotos(const std::string& pasta, const std::string& prefixo, const std::vector<TFotosDoPasso>& passos);

}  // namespace vorna
