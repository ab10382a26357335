/*
 * Turns what happens to a scripted user's forms and message boxes into numbered PNG pictures with
 * one index line each, and writes the HTML page that shows them. StepAbout makes a draft of a
 * changed form before a step that may cover or close it; the callbacks that follow either move
 * that draft into the sequence or delete it. The steps done on a form gather in its estados_ entry
 * until a picture is kept or found unchanged, and the index line names them. GravaPaginaDasFotos
 * later splits those lines at the first ": ", so their format is shared between the two.
 */
#include "host/HostFotografo.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/base/SysUtils.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/qt/QtView.h"

namespace vorna {

namespace fs = std::filesystem;

namespace {

// The number a picture's file starts with ("012-..." is 12), 0 when it has none.
int NumeroDaFoto(const std::string& arquivo) {
    int n = 0;
    size_t i = 0;
    while (i < arquivo.size() && arquivo[i] >= '0' && arquivo[i] <= '9') n = n * 10 + (arquivo[i++] - '0');
    // The digits count only with a '-' right after them: "012-mensagem.png" gives 12, while
    // "012.png" and a draft such as ".rascunho-1.png" give 0.
    return i > 0 && i < arquivo.size() && arquivo[i] == '-' ? n : 0;
}

// A form's name as a file name takes it: letters, digits, '_' and '-' (anything else '_').
std::string NomeDeArquivo(const TCustomForm& form) {
    // An unnamed form goes by its class name. Forms that come to the same name share one entry in
    // vistas_ and in ultimas_.
    std::string nome = form.Name().empty() ? std::string(form.ClassName()) : form.Name();
    for (char& c : nome)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) c = '_';
    return nome;
}

// Drops the '&' that marks an accelerator and keeps a doubled one as a single '&': "&Pesquisar"
// gives "Pesquisar" and "A && B" gives "A & B". A lone '&' at the very end stays.
std::string SemAceleradores(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            if (caption[i + 1] == '&') out += '&';
            ++i;
            // The pair's '&' has been added already, so its second half must not be added again.
            if (caption[i] == '&') continue;
        }
        out += caption[i];
    }
    return out;
}

// One line: line ends as " / ", at most `maximo` bytes (cut at a character's start).
std::string NumaLinha(const std::string& texto, size_t maximo = 160) {
    std::string out;
    for (size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\r' || texto[i] == '\n') {
            // CR LF counts as one break: "a\r\nb" becomes "a / b", and "a\r\n" is just "a", as a
            // break at either end of the text adds no separator.
            if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
            if (!out.empty() && i + 1 < texto.size()) out += " / ";
        } else {
            out += texto[i];
        }
    }
    if (out.size() <= maximo) return out;
    // out[corte] is the first byte to be dropped. While it is a UTF-8 continuation byte the cut
    // moves back, so no character is split: a two-byte letter at 59 and 60 moves a cut at 60 to
    // 59. The ellipsis comes on top of `maximo`.
    size_t corte = maximo;
    while (corte > 0 && (static_cast<unsigned char>(out[corte]) & 0xC0) == 0x80) --corte;
    return out.substr(0, corte) + "…";
}

// What a person reads for the control: its caption, the caption of the label that names it (its
// FocusControl, else the label just before it in its container, as the screens place them), its
// hint (a glyph button's), else its name.
std::string Rotulo(TCustomForm& form, const std::string& nome) {
    auto* c = dynamic_cast<TControl*>(form.FindComponent(nome));
    // A component that is no TControl, or a name the form does not have, is shown under the name
    // the script used.
    if (!c) return nome;
    if (c->HasCaption() && !c->Caption().empty()) return SemAceleradores(c->Caption());
    for (int i = 0; i < form.ComponentCount(); ++i) {
        auto* l = dynamic_cast<TCustomLabel*>(form.Components(i));
        if (l && l->FocusControl == c && !l->Caption().empty()) return SemAceleradores(l->Caption());
    }
    if (TWinControl* pai = c->Parent())
        for (int i = 1; i < pai->ControlCount(); ++i)
            if (pai->Controls(i) == c) {
                auto* l = dynamic_cast<TCustomLabel*>(pai->Controls(i - 1));
                // A label with a FocusControl names some other control here, since one that names
                // this control with a caption was returned above.
                if (l && !l->FocusControl && l->Visible() && !l->Caption().empty()) return SemAceleradores(l->Caption());
            }
    return c->Hint.empty() ? nome : NumaLinha(c->Hint, 60);
}

// The button's text for the end of a message's index line; a value outside the cases reads as
// "OK".
const char* NomeDoBotao(TMsgDlgBtn b) {
    switch (b) {
    case mbYes: return "Sim";
    case mbNo: return "Não";
    case mbOK: return "OK";
    case mbCancel: return "Cancelar";
    case mbAbort: return "Abortar";
    case mbRetry: return "Repetir";
    case mbIgnore: return "Ignorar";
    case mbAll: return "Todos";
    case mbNoToAll: return "Não para todos";
    case mbYesToAll: return "Sim para todos";
    case mbHelp: return "Ajuda";
    case mbClose: return "Fechar";
    }
    return "OK";
}

// A file that cannot be opened gives an empty string, which GuardaTela does not take for a
// repeated picture.
std::string LeBytes(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Escapes text for element content and for attributes in double quotes. An apostrophe passes
// unchanged, so the result does not suit attributes in single quotes.
std::string Html(const std::string& texto) {
    std::string out;
    for (char c : texto) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string DescreveFotoPasso(TCustomForm& form, const UiStep& step) {
    const std::string aspas = "\"" + NumaLinha(step.value, 60) + "\"";
    switch (step.kind) {
    case UiStep::kSetText:
    case UiStep::kTypeText: return aspas + " em " + Rotulo(form, step.control);
    case UiStep::kCheck: return Rotulo(form, step.control) + " marcado";
    case UiStep::kUncheck: return Rotulo(form, step.control) + " desmarcado";
    case UiStep::kClick: return "clique em " + Rotulo(form, step.control);
    case UiStep::kDblClick: return "duplo clique em " + Rotulo(form, step.control);
    case UiStep::kSelectItem:
        // An item selected in a page control is one of its pages, so the control itself is not
        // named.
        if (dynamic_cast<TPageControl*>(form.FindComponent(step.control))) return "página " + aspas;
        return aspas + " escolhido em " + Rotulo(form, step.control);
    case UiStep::kSelectRow: return "linha " + aspas + " escolhida";
    case UiStep::kClickCell: return "célula da linha " + aspas + " clicada";
    case UiStep::kClickTitle: return "título da coluna " + step.value + " clicado";
    case UiStep::kMoveColumn: return "coluna " + step.value + " movida";
    case UiStep::kPressKey: return "tecla " + step.value;
    case UiStep::kClickMenu: {
        auto* m = dynamic_cast<TMenuItem*>(form.FindComponent(step.control));
        return "menu " + (m && !m->Caption.empty() ? SemAceleradores(m->Caption) : step.control);
    }
    // These kinds give an empty text, which StepRun takes to mean that the form has nothing new to
    // picture.
    case UiStep::kFocus:
    case UiStep::kLook:
    case UiStep::kClose:
    case UiStep::kExpectForm:
    case UiStep::kDo: break;
    }
    return "";
}

TFotografo::TFotografo(std::string pasta, std::string prefixo) : pasta_(std::move(pasta)), prefixo_(std::move(prefixo)) {
    fs::create_directories(pasta_);
    // Watching starts in the constructor's body, when the folder exists and the members that the
    // callbacks use are built.
    usuario_.Watch(this);
}

// Deletes the drafts that were neither kept nor discarded. The error_code form of remove is used
// so that a failed deletion does not throw out of the destructor.
TFotografo::~TFotografo() {
    std::error_code ec;
    for (auto& [form, e] : estados_)
        if (!e.previa.empty()) fs::remove(e.previa, ec);
}

std::vector<std::string> TFotografo::TiraLinhas() { return std::exchange(linhas_, {}); }

// The counter gives each draft of this object its own name. The leading '.' makes NumeroDaFoto
// return 0 for it, so a draft lying in the folder does not move the numbering.
std::string TFotografo::Rascunho() { return pasta_ + ".rascunho-" + std::to_string(++rascunhos_) + ".png"; }

std::string TFotografo::Guarda(const std::string& rascunho, const std::string& nome) {
    // The folder is looked at each time: a demo program run meanwhile added its pictures.
    int proximo = 1;
    // The next number is the highest one plus one, not the count of files: with 001, 002 and 007
    // present the new picture is 008, and gaps stay open.
    for (const auto& e : fs::directory_iterator(pasta_))
        if (e.path().extension() == ".png") proximo = std::max(proximo, NumeroDaFoto(e.path().filename().string()) + 1);
    char numero[16];
    std::snprintf(numero, sizeof numero, "%03d-", proximo);
    const std::string arquivo = numero + nome + ".png";
    // Draft and picture lie in the same folder, so the rename moves the finished file without
    // copying it.
    fs::rename(rascunho, pasta_ + arquivo);
    ++fotos_;
    return arquivo;
}

// Takes over the draft: it ends as a numbered picture or is deleted. The pending steps are cleared
// in both cases, so `passo` must already hold their text when this is called.
void TFotografo::GuardaTela(TCustomForm& form, const std::string& rascunho, const std::string& passo) {
    TEstado& e = estados_[&form];
    e.fotografada = true;
    e.passos.clear();
    // A drawing the same as the form's last picture shows nothing new.
    const std::string nome = NomeDeArquivo(form);
    const std::string bytes = LeBytes(rascunho);
    // A name seen for the first time gets an empty entry here, which the test below tells apart
    // from a real earlier picture.
    std::string& ultima = ultimas_[nome];
    if (!ultima.empty() && bytes == ultima) {
        std::error_code ec;
        fs::remove(rascunho, ec);
        return;
    }
    ultima = bytes;
    const std::string arquivo = Guarda(rascunho, nome);
    const std::string caption = form.Caption().empty() ? nome : SemAceleradores(form.Caption());
    // The line reads like: telas/001-F_Titulo_Receber.png: tela "Título" aberta.
    linhas_.push_back(prefixo_ + arquivo + ": tela \"" + NumaLinha(caption) + "\" " + passo);
}

void TFotografo::Fotografa(TCustomForm& form, const std::string& passo) {
    const std::string rascunho = Rascunho();
    SaveFormPicture(form, rascunho);
    GuardaTela(form, rascunho, passo);
}

namespace {

// Joins the steps in order: "Vencidos marcado" and "tecla Enter" give "depois de: Vencidos
// marcado, tecla Enter".
std::string Passos(const std::vector<std::string>& passos) {
    std::string texto = "depois de: ";
    for (size_t i = 0; i < passos.size(); ++i) texto += (i ? ", " : "") + passos[i];
    return texto;
}

}  // namespace

// Does nothing for a null form, a form without a state or one without pending steps. Otherwise the
// draft made before the current step is kept if there is one, and the form is drawn now if not.
void TFotografo::FotografaAlterada(TCustomForm* form) {
    if (!form) return;
    auto it = estados_.find(form);
    if (it == estados_.end() || it->second.passos.empty()) return;
    const std::string passos = Passos(it->second.passos);
    // Emptying `previa` tells StepRun that the draft has been used, so it does not delete it or
    // keep it a second time.
    const std::string previa = std::exchange(it->second.previa, {});
    if (previa.empty()) Fotografa(*form, passos);
    else GuardaTela(*form, previa, passos);
}

void TFotografo::ModalShown(TCustomForm& form, TCustomForm* below) {
    // The form underneath is pictured first, so that its number comes before that of the form
    // opened over it.
    FotografaAlterada(below);
    // Each showing starts with a blank state, so a later ExpectForm step can picture a form whose
    // name is already in vistas_.
    estados_[&form] = TEstado{};
    if (vistas_.insert(NomeDeArquivo(form)).second) Fotografa(form, "aberta");
}

namespace {

// The steps that may bring a form or a box over the form they act on.
bool AbreAlgo(const UiStep& step) {
    switch (step.kind) {
    case UiStep::kClick:
    case UiStep::kDblClick:
    case UiStep::kClickCell:
    case UiStep::kClickMenu: return true;
    // Enter and the function keys act; the arrows, Tab and Esc move or leave.
    case UiStep::kPressKey: return step.value == "Enter" || (step.value.size() >= 2 && step.value[0] == 'F' && std::isdigit(static_cast<unsigned char>(step.value[1])));
    default: return false;
    }
}

}  // namespace

void TFotografo::StepAbout(TCustomForm& form, const UiStep& step) {
    // The form the steps changed is drawn before such a step, while its data sets still browse
    // (a detail opened over a list edits the list's row, and an editing data set's other rows are
    // not read); the drawing is kept when the step brings something over the form.
    if (!AbreAlgo(step)) return;
    TEstado& e = estados_[&form];
    // Without pending steps there is no change to show, so nothing is drawn.
    if (e.passos.empty()) return;
    if (e.previa.empty()) e.previa = Rascunho();
    SaveFormPicture(form, e.previa);
}

// Settles the draft StepAbout made, if nothing has used it yet, and then records the step. A step
// that closes the form is named after "antes de" in the index line, because the draft shows the
// form before it.
void TFotografo::StepRun(TCustomForm& form, const UiStep& step) {
    TEstado& e = estados_[&form];
    if (!e.previa.empty()) {
        const std::string previa = std::exchange(e.previa, {});
        // The step closes the form: its drawing from before the step shows what was done on it.
        if (form.ModalResult != mrNone || !form.Visible()) {
            GuardaTela(form, previa, Passos(e.passos) + ", antes de " + DescreveFotoPasso(form, step));
            return;
        }
        std::error_code ec;
        // Nothing covered or closed the form, so the draft is out of date. The pending steps
        // remain, and this step joins them for a later picture.
        fs::remove(previa, ec);
    }
    if (step.kind == UiStep::kExpectForm) {
        // A changed form is pictured with its steps, and an unchanged one only if it has no
        // picture since it was shown.
        if (!e.passos.empty()) FotografaAlterada(&form);
        else if (!e.fotografada) Fotografa(form, "aberta");
        return;
    }
    std::string passo = DescreveFotoPasso(form, step);
    if (!passo.empty()) e.passos.push_back(std::move(passo));
}

void TFotografo::MessageAnswered(const MessageRecord& message, TCustomForm* over) {
    // The form under the box is pictured before the message, so the sequence shows what led to it.
    // Message pictures are not compared with earlier ones.
    FotografaAlterada(over);
    const std::string rascunho = Rascunho();
    SaveMessagePicture(message, rascunho);
    const std::string arquivo = Guarda(rascunho, "mensagem");
    linhas_.push_back(prefixo_ + arquivo + ": mensagem " + (message.caption.empty() ? "" : "\"" + NumaLinha(message.caption) + "\" ") +
                      "\"" + NumaLinha(message.text) + "\", respondida com " + NomeDoBotao(message.answer));
}

// Drops the state with its pending steps and any draft left. The map is keyed by address, so an
// entry must not outlive its form.
void TFotografo::ModalClosed(TCustomForm& form) {
    auto it = estados_.find(&form);
    if (it == estados_.end()) return;
    std::error_code ec;
    if (!it->second.previa.empty()) fs::remove(it->second.previa, ec);
    estados_.erase(it);
}

void GravaPaginaDasFotos(const std::string& pasta, const std::string& prefixo, const std::vector<TFotosDoPasso>& passos) {
    // The total is needed before the first figure is written, since each caption reads "n/total".
    int total = 0;
    for (const TFotosDoPasso& p : passos) total += static_cast<int>(p.linhas.size());
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>Telas da demonstração</title>\n"
        "<style>\nbody{font-family:sans-serif;margin:1em 2em;background:#eee}\n"
        "figure{margin:1em 0 2em;padding:.5em;background:#fff;display:inline-block}\n"
        "figcaption{margin:.4em 0;max-width:70em}\nimg{border:1px solid #888}\nnav a{margin-right:1em}\n</style>\n"
        "</head>\n<body>\n<h1>Telas da demonstração</h1>\n<p>" +
        std::to_string(total) +
        " telas, na ordem em que o usuário da demonstração as viu; cada uma leva à seguinte.</p>\n";
    int n = 0;
    for (const TFotosDoPasso& p : passos) {
        if (p.linhas.empty()) continue;
        html += "<h2>" + Html(p.passo) + " (" + std::to_string(p.linhas.size()) + ")</h2>\n";
        for (const std::string& linha : p.linhas) {
            ++n;
            // With the prefix "telas/", "telas/001-X.png: tela aberta" gives the file "001-X.png"
            // and the caption "tela aberta". The prefix goes because the page lies in the same
            // folder as the pictures. A line without ": " is taken whole as the file, with an
            // empty caption.
            const size_t dois = linha.find(": ");
            std::string arquivo = linha.substr(0, dois);
            if (arquivo.rfind(prefixo, 0) == 0) arquivo = arquivo.substr(prefixo.size());
            const std::string legenda = dois == std::string::npos ? "" : linha.substr(dois + 2);
            // The picture links to the next one and the last back to the first: of 3, picture 3
            // leads to #t1. The text links below do not wrap around.
            html += "<figure id=\"t" + std::to_string(n) + "\">\n<figcaption>" + std::to_string(n) + "/" + std::to_string(total) +
                    " — " + Html(legenda) + "</figcaption>\n<a href=\"#t" + std::to_string(n < total ? n + 1 : 1) +
                    "\"><img src=\"" + Html(arquivo) + "\" alt=\"" + Html(legenda) + "\"></a>\n<nav>" +
                    (n > 1 ? "<a href=\"#t" + std::to_string(n - 1) + "\">anterior</a>" : std::string()) +
                    (n < total ? "<a href=\"#t" + std::to_string(n + 1) + "\">próxima</a>" : std::string()) + "</nav>\n</figure>\n";
        }
    }
    html += "</body>\n</html>\n";
    WriteFileAtomically(pasta + "index.html", html);
}

}  // namespace vorna
