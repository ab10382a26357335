// The screens' sweep: every form drawn as the view would show it to a clerk, and the rules a
// drawing must keep. A finding names the screen (the form, and the page shown when it is not the
// first), the control and the rule it breaks.
#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/UiDriver.h"
#include "platform/ui/qt/QtView.h"

namespace vorna {
class TCustomForm;
}

namespace vorna::test {

struct TAchado {
    std::string tela;       // "F_Banco_Detalhe" or "F_Banco_Detalhe-TabSheet2"
    std::string controle;   // the control's name
    std::string regra;      // one of the rules below
    std::string detalhe;    // what was seen (sizes, the other control)
    std::string classe = {};   // the form's class
    bool operator<(const TAchado& o) const;
};
std::string Texto(const TAchado& a);

// The rules, by the names findings carry.
inline constexpr const char* kSemTamanho = "sem tamanho";              // drawn with no width or height
inline constexpr const char* kForaDoPai = "fora do controle pai";      // reaches past its container
inline constexpr const char* kSobreposto = "sobrepõe outro controle";  // overlaps a sibling input
inline constexpr const char* kSemRotulo = "sem rótulo";                // an input nothing names
inline constexpr const char* kColunaSemTitulo = "coluna sem título";   // a grid column with no title
inline constexpr const char* kAbaSemTitulo = "aba sem título";         // a tab that shows no caption
inline constexpr const char* kPaginaOculta = "página de aba oculta";   // the page shown has no tab
inline constexpr const char* kCaixaVazia = "caixa vazia";              // a captioned box holding nothing

// What one drawing of the form breaks, named as `tela`.
std::vector<TAchado> Regras(const std::string& tela, const TCustomForm& form, const DrawnForm& drawn);

// The sweep's user: a scripted user that, at the first round of a modal form's loop, draws the
// form (and each further page of its page controls, chosen as a clerk chooses a tab), checks the
// rules and, when asked, writes the pictures <folder>/<class>[-<page>].png (the form's class
// without its "T"). A form of a class that an earlier route drew already is passed through, and
// drawn only if the route ends on it. A form whose script has no step left is closed with
// Cancel; boxes nobody scripted are answered with No (Yes once a form refused to close), or with
// their first button.
class TRevisor : public UiDriver {
public:
    // pastaDe: the pictures' folder for a form class (empty: no pictures); desenhadas: the form
    // classes drawn so far, shared by the routes.
    TRevisor(std::function<std::string(const std::string& classe)> pastaDe, std::set<std::string>& desenhadas);

    void Revisa(TCustomForm& form);   // also for a form shown without a modal loop
    // Draws the form again as it stands now (a step of the route brought it there), its drawings
    // named <class>-<como>[-<page>].
    void RevisaComo(TCustomForm& form, const std::string& como);

    void RunModal(TCustomForm& form) override;
    void FormDestroyed(TCustomForm* form) override;

    const std::vector<TAchado>& Achados() const { return achados_; }
    const std::set<std::string>& Classes() const { return classes_; }   // the form classes drawn
    const std::vector<std::string>& Telas() const { return telas_; }    // every drawing, by name

private:
    void Desenha(TCustomForm& form, const std::string& tela);
    void Examina(TCustomForm& form, const std::string& tela);
    void Paginas(TCustomForm& form, const std::string& tela);

    std::function<std::string(const std::string&)> pastaDe_;
    std::set<std::string>& desenhadas_;
    std::set<const TCustomForm*> vistos_;
    std::vector<const TCustomForm*> fechando_;
    std::vector<TAchado> achados_;
    std::set<std::string> classes_;
    std::vector<std::string> telas_;
};

}  // namespace vorna::test
