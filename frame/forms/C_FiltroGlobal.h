// The filter builder behind every list screen's filter button: the user composes a selection
// criterion as SQL text (buttons insert comparisons, LIKE patterns, ranges and logical operators
// for a chosen field) and an order list; OK wraps the list's base SQL with them and has the
// database check the result with an always-false condition. The criterion is free SQL by design,
// but the built statement must stay one read-only query: anything else is refused.
#pragma once
#include <string>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/db/DB.h"
#include "platform/ui/Forms.h"

namespace vorna {

class TBevel;
class TCheckBox;
class TGroupBox;
class TLabel;
class TListBox;
class TMemo;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
class TToolBar;

// A parameter of the list's query, kept to be given back to the rewritten statement.
struct TParametroFiltro {
    Variant Valor;
    std::string Nome;
    TFieldType Tipo = ftUnknown;
};

class TF_FiltroGlobal : public TForm {
    VORNA_CLASS(TF_FiltroGlobal, TForm)
public:
    explicit TF_FiltroGlobal(TComponent* owner = nullptr);

    TPanel* Panel_ToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TPageControl* PageControl1;
    TTabSheet* TabSheet1;
    TLabel* Label1;
    TListBox* ListFieldWhere;
    TLabel* Label2;
    TMemo* MemoWhere;
    TSpeedButton* SpeedButton1;   // Limpar
    TSpeedButton* SpeedButton2;   // Restaurar
    TGroupBox* GroupBox1;         // Operadores
    TTabSheet* TabSheet2;
    TLabel* Label3;
    TListBox* ListFieldOrder;
    TLabel* Label4;
    TListBox* ListFieldOrderSelect;
    TSpeedButton* B_adiciona;
    TSpeedButton* B_Remove;
    TCheckBox* ckDesc;
    TQuery* Query1;

    std::string ResultCommand;
    std::vector<TParametroFiltro> ParametersValues;
    int ParametersCount = 0;
    std::string SQL_MAINTABLE;
    std::string CONDICAO_EXTRA;

    // The new statement; the query's current SQL text when the user cancels. Hidden: no dialog,
    // the OK step runs at once (an invalid filter then abandons the call with a silent abort).
    std::string Filtro(TQuery& MainTable, bool Oculto);
    std::string Expressao(const std::string& titulo, const std::string& operador);
    std::string ExpressaoLike(int opcao);
    std::string AjustaOrdenacao(std::string texto);
    std::string FormataValor(const std::string& valor);

    void B_OKClick(TObject* sender);
    void B_CancelaClick(TObject* sender);
    void B_adicionaClick(TObject* sender);
    void B_RemoveClick(TObject* sender);
    void PeriodoClick(TObject* sender);

private:
    void CriaOperadores();
    void Acrescenta(const std::string& texto);
    std::string CampoSelecionado() const;
    TQuery* MTable = nullptr;
    std::string StrWhere;
};

extern TF_FiltroGlobal* F_FiltroGlobal;

}  // namespace vorna
