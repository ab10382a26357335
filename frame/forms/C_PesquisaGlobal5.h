// The pick list of the 5-series screens: as the word-search list, with an initial order column,
// ROWID columns the caller selects for its own use kept out of sight, and a search that finds a
// single row choosing it at once.
#pragma once
#include <string>

#include "frame/forms/PesquisaKit.h"
#include "platform/base/Variant.h"
#include "platform/ui/Forms.h"

namespace vorna {

class TColumn;
class TComboBox;
class TDataSet;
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
class TToolButton;

class TF_PesquisaGlobal5 : public TForm, public TPainelPesquisa5, public TMenusPesquisa5 {
    VORNA_CLASS(TF_PesquisaGlobal5, TForm)
public:
    explicit TF_PesquisaGlobal5(TComponent* owner = nullptr);

    TDBGrid* DBGrid1;
    TDataSource* DataSource1;
    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TToolButton* ToolButton1;
    TSpeedButton* B_Localiza;
    TSpeedButton* B_Tabela;
    TQuery* Query;

    Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                 const std::string& OrderField);
    std::string Predicado(const std::string& operador, const std::string& valor) const;

    void FormShow(TObject* sender);
    void B_LocalizaClick(TObject* sender);
    void B_OKClick(TObject* sender);
    void B_CancelaClick(TObject* sender);
    void B_SairClick(TObject* sender);
    void B_SairClick2(TObject* sender);
    void Word_SearchChange(TObject* sender);
    void DBGrid1TitleClick(TColumn* column);
    void QueryAfterOpen(TDataSet* dataSet);
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
// The library's F_PesquisaGlobal5; the error of FaltaObjetoDaBiblioteca when there is none.
TF_PesquisaGlobal5& PesquisaGlobal5();

}  // namespace vorna
