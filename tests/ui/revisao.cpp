#include "tests/ui/revisao.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>
#include <utility>

#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/Lists.h"

namespace vorna::test {

bool TAchado::operator<(const TAchado& o) const {
    return std::tie(tela, controle, regra) < std::tie(o.tela, o.controle, o.regra);
}

std::string Texto(const TAchado& a) {
    return a.tela + " / " + a.controle + ": " + a.regra + (a.detalhe.empty() ? "" : " (" + a.detalhe + ")");
}

namespace {

struct TRetangulo {
    int esquerda = 0, topo = 0, direita = 0, base = 0;
};
TRetangulo Retangulo(const DrawnControl& d) { return {d.left, d.top, d.left + d.width, d.top + d.height}; }

bool Cruzam(const TRetangulo& a, const TRetangulo& b) {
    return std::min(a.direita, b.direita) > std::max(a.esquerda, b.esquerda) &&
           std::min(a.base, b.base) > std::max(a.topo, b.topo);
}

std::string Medidas(const DrawnControl& d) {
    return std::to_string(d.width) + "x" + std::to_string(d.height) + " em " + std::to_string(d.left) + "," +
           std::to_string(d.top);
}

// An input that shows a value rather than a caption of its own: a label must name it.
bool PedeRotulo(const TControl& c) {
    return dynamic_cast<const TEditControl*>(&c) || dynamic_cast<const TCustomComboBox*>(&c) ||
           dynamic_cast<const TCustomListBox*>(&c) || dynamic_cast<const TDBLookupControl*>(&c);
}

// A box or a tab with a caption that names the one input it holds ("Vencimento" round a date
// edit, "Observação" over its memo), or a dialog's title that names its only input.
bool NomeadoPelaCaixa(const DrawnControl& d, const std::vector<DrawnControl>& todos) {
    const auto entrada = [](const DrawnControl& o) { return o.visible && o.input && PedeRotulo(*o.control); };
    // A dialog whose title bar names the one input it holds ("Observação Instrução" over its memo).
    if (const auto* janela = dynamic_cast<const TCustomForm*>(d.parent)) {
        if (janela->BorderStyle == TBorderStyle::bsNone || janela->Caption().empty()) return false;
        return std::count_if(todos.begin(), todos.end(), entrada) == 1;
    }
    const TWinControl* caixa = dynamic_cast<const TWinControl*>(d.parent);
    if (!caixa || caixa->Caption().empty()) return false;
    if (!dynamic_cast<const TCustomGroupBox*>(caixa) && !dynamic_cast<const TCustomPanel*>(caixa) &&
        !dynamic_cast<const TTabSheet*>(caixa))
        return false;
    const int entradas = static_cast<int>(
        std::count_if(todos.begin(), todos.end(), [&](const DrawnControl& o) { return o.parent == caixa && entrada(o); }));
    return entradas == 1;
}

// A label drawn where a clerk reads it as the input's name: just above it, from about its left
// edge, or just before it on its line (anywhere before it, for the label tied to it); or a check
// box just before it that the input completes ("Próximo Acompanhamento em" [date]).
bool RotuloVizinho(const DrawnControl& d, const std::vector<DrawnControl>& todos) {
    const TRetangulo c = Retangulo(d);
    return std::any_of(todos.begin(), todos.end(), [&](const DrawnControl& o) {
        if (o.parent != d.parent || !o.visible || o.caption.empty()) return false;
        const bool rotulo = dynamic_cast<const TLabel*>(o.control) != nullptr;
        if (!rotulo && !dynamic_cast<const TCustomCheckBox*>(o.control)) return false;
        const TRetangulo l = Retangulo(o);
        const bool acima = rotulo && l.base <= c.topo + 2 && c.topo - l.base <= 12 && std::abs(l.esquerda - c.esquerda) <= 24;
        const int meio = (l.topo + l.base) / 2;
        const bool naLinha = meio >= c.topo && meio <= c.base && l.direita <= c.esquerda + 2;
        // A label the form ties to the input (its FocusControl) names it from anywhere before it
        // on its line, as a column of captions names a column of edits.
        const auto* dono = dynamic_cast<const TCustomLabel*>(o.control);
        const bool ligado = dono && dono->FocusControl == d.control;
        const bool antes = naLinha && (ligado || c.esquerda - l.direita <= 24);
        return acima || antes;
    });
}

void Tamanho(const std::string& tela, const DrawnControl& d, const TRetangulo& pai, std::vector<TAchado>& out) {
    if (d.width <= 0 || d.height <= 0) {
        out.push_back({tela, d.name, kSemTamanho, Medidas(d)});
        return;
    }
    const TRetangulo r = Retangulo(d);
    if (r.esquerda < pai.esquerda || r.topo < pai.topo || r.direita > pai.direita || r.base > pai.base)
        out.push_back({tela, d.name, kForaDoPai, Medidas(d)});
}

void Abas(const std::string& tela, const DrawnControl& d, std::vector<TAchado>& out) {
    const auto* abas = dynamic_cast<const TPageControl*>(d.control);
    if (!abas) return;
    bool algumaAba = false;
    for (int i = 0; i < abas->PageCount(); ++i) {
        const TTabSheet& p = *abas->Pages(i);
        if (!p.TabVisible) continue;
        algumaAba = true;
        if (p.Caption().empty()) out.push_back({tela, p.Name(), kAbaSemTitulo, {}});
    }
    const TTabSheet* ativa = abas->ActivePage();
    if (algumaAba && ativa && !ativa->TabVisible) out.push_back({tela, d.name, kPaginaOculta, ativa->Name()});
}

void Caixas(const std::string& tela, const DrawnControl& d, const std::vector<DrawnControl>& todos,
            std::vector<TAchado>& out) {
    if (!dynamic_cast<const TGroupBox*>(d.control) || d.control->Caption().empty()) return;
    const bool algo = std::any_of(todos.begin(), todos.end(), [&](const DrawnControl& o) { return o.parent == d.control && o.visible; });
    if (!algo) out.push_back({tela, d.name, kCaixaVazia, d.control->Caption()});
}

}  // namespace

std::vector<TAchado> Regras(const std::string& tela, const TCustomForm& form, const DrawnForm& drawn) {
    std::vector<TAchado> out;
    std::map<const TControl*, const DrawnControl*> porControle;
    for (const DrawnControl& d : drawn.controls) porControle[d.control] = &d;
    for (const DrawnControl& d : drawn.controls) {
        if (!d.visible) continue;
        TRetangulo pai{0, 0, drawn.width, drawn.height};
        if (d.parent != &form) {
            auto it = porControle.find(d.parent);
            if (it != porControle.end()) pai = Retangulo(*it->second);
        }
        Tamanho(tela, d, pai, out);
        if (d.input && PedeRotulo(*d.control) && d.label.empty() && !NomeadoPelaCaixa(d, drawn.controls) &&
            !RotuloVizinho(d, drawn.controls))
            out.push_back({tela, d.name, kSemRotulo, d.className});
        for (size_t i = 0; i < d.columnTitles.size(); ++i)
            if (d.columnTitles[i].empty()) out.push_back({tela, d.name, kColunaSemTitulo, "coluna " + std::to_string(i + 1)});
        Abas(tela, d, out);
        Caixas(tela, d, drawn.controls, out);
    }
    // Siblings that take input and share pixels: one hides the other from the clerk.
    for (size_t i = 0; i < drawn.controls.size(); ++i) {
        const DrawnControl& a = drawn.controls[i];
        if (!a.visible || !a.input || a.width <= 0 || a.height <= 0) continue;
        for (size_t j = i + 1; j < drawn.controls.size(); ++j) {
            const DrawnControl& b = drawn.controls[j];
            if (b.parent != a.parent || !b.visible || !b.input || b.width <= 0 || b.height <= 0) continue;
            if (Cruzam(Retangulo(a), Retangulo(b))) out.push_back({tela, a.name, kSobreposto, b.name});
        }
    }
    return out;
}

TRevisor::TRevisor(std::function<std::string(const std::string&)> pastaDe, std::set<std::string>& desenhadas)
    : pastaDe_(std::move(pastaDe)), desenhadas_(desenhadas) {
    AnswerRemaining(mbNo);
}

void TRevisor::Desenha(TCustomForm& form, const std::string& tela) {
    const DrawnForm drawn = DrawForm(form);
    for (TAchado& a : Regras(tela, form, drawn)) {
        a.classe = form.ClassName();
        achados_.push_back(std::move(a));
    }
    telas_.push_back(tela);
    const std::string pasta = pastaDe_(form.ClassName());
    if (pasta.empty()) return;
    std::filesystem::create_directories(pasta);
    SaveFormPicture(form, pasta + "/" + tela + ".png");
}

namespace {

void PageControls(const TWinControl& raiz, std::vector<TPageControl*>& out) {
    for (int i = 0; i < raiz.ControlCount(); ++i) {
        TControl* c = raiz.Controls(i);
        if (auto* p = dynamic_cast<TPageControl*>(c)) out.push_back(p);
        if (auto* w = dynamic_cast<TWinControl*>(c)) PageControls(*w, out);
    }
}

// The sheets a page control sits in, the outermost first.
std::vector<TTabSheet*> Dentro(const TControl& c) {
    std::vector<TTabSheet*> out;
    for (TWinControl* p = c.Parent(); p; p = p->Parent())
        if (auto* s = dynamic_cast<TTabSheet*>(p); s && s->PageControl()) out.insert(out.begin(), s);
    return out;
}

bool Mostra(TTabSheet& s) {
    TPageControl& abas = *s.PageControl();
    if (abas.ActivePage() == &s) return false;
    GestureSelectItem(abas, s.PageIndex());
    return true;
}

}  // namespace

// Every tab a clerk can choose, with the sheets around it chosen first; then the pages shown at
// first are chosen again.
void TRevisor::Paginas(TCustomForm& form, const std::string& tela) {
    std::vector<TPageControl*> abas;
    PageControls(form, abas);
    std::vector<std::pair<TPageControl*, int>> primeiras;
    for (TPageControl* a : abas) primeiras.emplace_back(a, a->ActivePageIndex());
    for (TPageControl* a : abas) {
        if (!a->Visible()) continue;
        // A page control inside a sheet whose tab is hidden is out of the clerk's reach.
        const std::vector<TTabSheet*> dentro = Dentro(*a);
        if (std::any_of(dentro.begin(), dentro.end(), [](TTabSheet* s) { return !s->TabVisible && s->PageControl()->ActivePage() != s; }))
            continue;
        bool moveu = false;
        for (TTabSheet* s : dentro) moveu = Mostra(*s) || moveu;
        for (int i = 0; i < a->PageCount(); ++i) {
            TTabSheet& s = *a->Pages(i);
            if (!s.TabVisible) continue;
            const bool nova = Mostra(s);
            if (!nova && !moveu) continue;
            if (a->ActivePage() != &s) continue;   // refused by the form
            Desenha(form, tela + "-" + s.Name());
        }
    }
    for (auto it = primeiras.rbegin(); it != primeiras.rend(); ++it)
        if (it->second >= 0 && it->first->ActivePageIndex() != it->second) GestureSelectItem(*it->first, it->second);
}

void TRevisor::Examina(TCustomForm& form, const std::string& tela) {
    classes_.insert(form.ClassName());
    desenhadas_.insert(form.ClassName());
    Desenha(form, tela);
    Paginas(form, tela);
}

namespace {

// A screen is named after its form's class ("TF_Banco" draws as "F_Banco"), not after the form's
// Name: a second instance of a class takes another Name ("F_Banco_1") but is the same screen.
std::string NomeDaTela(const TCustomForm& form) {
    const std::string classe = form.ClassName();
    return classe.size() > 1 && classe[0] == 'T' ? classe.substr(1) : classe;
}

}  // namespace

void TRevisor::Revisa(TCustomForm& form) {
    if (vistos_.insert(&form).second) Examina(form, NomeDaTela(form));
}

void TRevisor::RevisaComo(TCustomForm& form, const std::string& como) { Examina(form, NomeDaTela(form) + "-" + como); }

void TRevisor::RunModal(TCustomForm& form) {
    // A class drawn by an earlier route is drawn again only when this route ends on it.
    if (!desenhadas_.count(form.ClassName()) || StepsLeft() == 0) Revisa(form);
    if (StepsLeft() > 0) return UiDriver::RunModal(form);
    // Nothing left to do on it: Cancel, as a clerk leaves it. A form that asked and stayed open
    // gets Yes the second time.
    if (std::find(fechando_.begin(), fechando_.end(), &form) != fechando_.end()) AnswerRemaining(mbYes);
    else fechando_.push_back(&form);
    form.ModalResult = mrCancel;
}

void TRevisor::FormDestroyed(TCustomForm* form) {
    vistos_.erase(form);
    fechando_.erase(std::remove(fechando_.begin(), fechando_.end(), form), fechando_.end());
    AnswerRemaining(mbNo);
    UiDriver::FormDestroyed(form);
}

}  // namespace vorna::test
