// The pieces every base form of the library shares: the white tool-bar frame, tool-bar buttons
// and menu items as the screens show them, the Enter key rule with a base's own exceptions, the
// user's rights on the current screen, and the title-click rewrites of a query's ORDER BY.
#pragma once
#include <functional>
#include <string>

#include "platform/base/Classes.h"
#include "platform/ui/Controls.h"

namespace vorna {

class TBevel;
class TDataSet;
class TControl;
class TCustomForm;
class TMenu;
class TMenuItem;
class TPanel;
class TQuery;
class TSpeedButton;
class TToolBar;
class TWinControl;

// The tool-bar frame: Panel_ToolBar (white, on top, 37 pixels) holding Panel_TopToolBar (a 5-pixel
// white strip), ToolBar1 and Bevel_Panel (the 3-pixel bottom line); the 5- and 7-series frames add
// the 1-pixel white panel Panel_Separator_1 below it.
struct TBarraFerramentas {
    TPanel* Panel_ToolBar = nullptr;
    TPanel* Panel_TopToolBar = nullptr;
    TToolBar* ToolBar1 = nullptr;
    TBevel* Bevel_Panel = nullptr;
    TPanel* Panel_Separator_1 = nullptr;
};
TBarraFerramentas CriaBarraFerramentas(TCustomForm* form, int larguraBotao, int alturaBotao, bool separador);

// A flat, bold, navy speed button with its hint, on the tool bar.
TSpeedButton* CriaBotao(TCustomForm* form, TWinControl* barra, const char* nome, const char* caption,
                        const char* hint, TNotifyEvent onClick = nullptr);
// A menu item (short cut as text, "" for none) added to the menu.
TMenuItem* CriaItemMenu(TCustomForm* form, TMenu* menu, const char* nome, const char* caption,
                        const char* atalho, TNotifyEvent onClick = nullptr);

// A control owned by the form on its parent, with its caption when one is given.
template <class T>
T* CriaControle(TCustomForm* form, const char* nome, TWinControl* pai, const char* caption = "") {
    T* c = CreateComponent<T>(form, nome, pai);
    if (*caption) c->SetCaption(caption);
    return c;
}

// The selection buttons of the lists with a mark column (1 marked, 0 not): every row's mark set,
// cleared or inverted; the current row stays current.
enum class TMarcacao { Todos, Nenhum, Inverte };
void MarcaLinhas(TDataSet& ds, const std::string& campo, TMarcacao marcacao);

// The Enter rule of the base forms, for a key pressed with the form seeing it first: in a data
// grid the selected column moves one to the right (from the last to the first) and the key stays;
// a control the base excepts keeps the key; anything else loses it and the focus moves on.
using TExcecaoEnter = std::function<bool(TControl* ativo)>;
void RegraEnter(TCustomForm& form, char& key, const TExcecaoEnter& mantem = nullptr);
bool EhMemo(TControl* c);
bool EhMemoOuGradeCx(TControl* c);

// The user's rights on the current screen, from the session's package: true denies.
struct TDireitos {
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
};
TDireitos LeDireitos();

// A column name as generated SQL writes it: in double quotes, a double quote inside doubled.
std::string NomeColunaSQL(const std::string& nome);

// The line-based title-click ordering: drops the last ORDER BY marker (from the second line on)
// and what follows it, or adds the WHERE marker when there is none, then adds the ORDER BY marker
// and "ORDER BY" with the column, and opens the query; the SQL-wait cursor shows meanwhile.
void OrdenaPorLinhas(TQuery& consulta, const std::string& campo);

inline constexpr const char* kMarcadorWhere = "/* Clausula WHERE */";
inline constexpr const char* kMarcadorOrderBy = "/* Clausula ORDER BY */";

}  // namespace vorna
