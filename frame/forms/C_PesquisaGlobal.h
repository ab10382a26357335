// The pick list whose query the caller prepares itself, with a :WordSearch parameter filled from a
// search word; it returns one column of the chosen row and keeps all of them. Also home of the
// title-click ordering that toggles a grid's query between ascending and descending.
#pragma once
#include <string>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/ui/Forms.h"

namespace vorna {

class TColumn;
class TDataSource;
class TDBGrid;
class TEdit;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TRadioButton;
class TSpeedButton;
class TToolBar;

class TF_PesquisaGlobal : public TForm {
    VORNA_CLASS(TF_PesquisaGlobal, TForm)
public:
    explicit TF_PesquisaGlobal(TComponent* owner = nullptr);

    TPanel* Panel1;
    TSpeedButton* B_Pesquisa;
    TLabel* Label1;
    TEdit* Word_Search;
    TRadioButton* RadioButton1;
    TRadioButton* RadioButton2;
    TRadioButton* RadioButton3;
    TPopupMenu* PopupMenu2;
    TMenuItem* Pesquisar2;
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

    std::vector<Variant> Results;
    int ResultField = 1;
    bool WordSearch = false;

    // The chosen row's column ResultField, or Null when the user cancels.
    Variant Open();
    Variant GetResults(int index) const;

    void FormShow(TObject* sender);
    void B_PesquisaClick(TObject* sender);
    void B_OKClick(TObject* sender);
    void B_CancelaClick(TObject* sender);
    void DBGrid1TitleClick(TColumn* column);
};

// Orders the grid's query by the clicked column, ascending first and then alternating.
void AlternaOrdemColuna(TDBGrid*& Grid, TColumn* Column);

extern TF_PesquisaGlobal* F_PesquisaGlobal;
// The library's F_PesquisaGlobal; the error of FaltaObjetoDaBiblioteca when there is none.
TF_PesquisaGlobal& PesquisaGlobal();

}  // namespace vorna
