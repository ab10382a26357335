// The pick list that takes an SQL text: the user filters it by a column, an operator and a word,
// orders it by a title click, and the chosen row's column comes back.
#pragma once
#include <string>

#include "frame/forms/PesquisaKit.h"
#include "platform/base/Variant.h"
#include "platform/ui/Forms.h"

namespace vorna {

class TColumn;
class TComboBox;
class TDataSource;
class TDBGrid;
class TEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TRadioButton;
class TSpeedButton;
class TToolBar;

class TF_PesquisaGlobal2 : public TForm {
    VORNA_CLASS(TF_PesquisaGlobal2, TForm)
public:
    explicit TF_PesquisaGlobal2(TComponent* owner = nullptr);

    TPanel* Panel1;
    TPopupMenu* PopupMenu2;
    TMenuItem* Localizar1;
    TSpeedButton* B_Pesquisa;
    TComboBox* ComboBox1;
    TComboBox* ComboBox2;
    TEdit* Word_Search;
    TRadioButton* RadioMinuscula;
    TRadioButton* RadioMaiuscula;
    TRadioButton* RadioIdentico;
    TDBGrid* DBGrid1;
    TDataSource* DataSource1;
    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TSpeedButton* B_Tabela;
    TPopupMenu* PopupMenu1;
    TMenuItem* Pesquisar1;
    TMenuItem* OK1;
    TMenuItem* Cancela1;
    TQuery* Query;

    // DefaultField and DefaultOperator are 1-based positions in the field and operator lists.
    Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                 const TValoresParametros& Parametros = {});
    std::string Predicado(const std::string& operador, const std::string& valor) const;

    void FormShow(TObject* sender);
    void B_PesquisaClick(TObject* sender);
    void B_OKClick(TObject* sender);
    void B_CancelaClick(TObject* sender);
    void DBGrid1TitleClick(TColumn* column);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
// The library's F_PesquisaGlobal2; the error of FaltaObjetoDaBiblioteca when there is none.
TF_PesquisaGlobal2& PesquisaGlobal2();

}  // namespace vorna
