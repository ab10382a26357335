// The pick list of report parameters: the word search over a caller's statement on a table view,
// an optional filter on an active/inactive column, and an optional multiple selection whose marks
// live only in the query's update cache. The chosen values come back as a list of texts.
#pragma once
#include <memory>
#include <string>

#include "frame/forms/PesquisaKit.h"
#include "platform/base/StringList.h"
#include "platform/ui/Forms.h"

namespace vorna {

class TCheckBox;
class TComboBox;
class TcxGrid;
class TcxGridColumn;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
class TDataSource;
class TEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TRadioButton;
class TSpeedButton;
class TToolBar;
class TUpdateSQL;
struct TCellStyle;

struct TParametrosPesquisa {
    std::string Sql;
    int ResultField = 1;       // 0-based field of the value per marked row, the mark being field 0
    int DefaultField = 2;      // 1-based entry of the field list
    int DefaultOperator = 3;   // 1-based entry of the operator list ("Contendo")
    std::string nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TForm, public TPainelPesquisa5, public TMenusPesquisa5 {
    VORNA_CLASS(TF_PesquisaGlobal5Report, TForm)
public:
    explicit TF_PesquisaGlobal5Report(TComponent* owner = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    static constexpr int kColunas = 10;

    TPanel* pnlAtivo;
    TCheckBox* chkAtivos;
    TCheckBox* chkInativos;
    TPanel* pnlMultiplasSelecao;
    TSpeedButton* b_SelecionarTodos;
    TSpeedButton* b_DesmarcarTodos;
    TSpeedButton* b_InverterSelecao;
    TcxGrid* cxGrid1;
    TcxGridLevel* cxGrid1Level1;
    TcxGridDBTableView* cxGrid1DBTableView1;
    TcxGridDBColumn* Colunas[kColunas];   // grdColunSelecionado, then Column2 to Column10
    TcxGridDBColumn* grdColunSelecionado;
    TcxGridDBColumn* grdAtivo;
    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TSpeedButton* B_Localiza;
    TSpeedButton* B_Tabela;
    TDataSource* DataSource1;
    TQuery* Query;
    TUpdateSQL* UPD_Query;

    TParametrosPesquisa parametrosPesquisa;

    // The chosen texts (the caller owns them), or nullptr when the user cancels or it fails.
    std::unique_ptr<TStringList> Open();
    std::string Predicado(const std::string& operador, const std::string& valor) const;
    void MontaSQLBase();
    void LimpaParametros();

    void B_LocalizaClick(TObject* sender);
    void B_OKClick(TObject* sender);
    void B_CancelaClick(TObject* sender);
    void B_SairClick(TObject* sender);
    void B_SairClick2(TObject* sender);
    void Word_SearchChange(TObject* sender);
    void cxGrid1DBTableView1DblClick();
    void cxGrid1DBTableView1CustomDrawCell(int row, TCellStyle& style);
    void b_SelecionarTodosClick(TObject* sender);
    void b_DesmarcarTodosClick(TObject* sender);
    void b_InverterSelecaoClick(TObject* sender);
    void FormShow(TObject* sender);

private:
    void PreparaColunas();
    std::unique_ptr<TStringList> Escolhidos();
    bool silenciaCaixas_ = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace vorna
