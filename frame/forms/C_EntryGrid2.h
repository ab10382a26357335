// The list screen base: a grid over a main query with new, alter and delete buttons (descendants
// open their detail dialogs), the filter dialog that rewrites the query's selection and order,
// the printed listing of the grid, ordering by a click on a column title, and the refresh of one
// row from the database. OrdenaColuna is the title-click ordering for other screens' grids.
#pragma once
#include <string>
#include <vector>

#include "frame/forms/C_FiltroGlobal.h"
#include "platform/ui/Forms.h"

namespace vorna {

class TBevel;
class TColumn;
class TDBGrid;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TToolBar;
class TToolButton;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;

class TF_EntryGrid2 : public TForm {
    VORNA_CLASS(TF_EntryGrid2, TForm)
public:
    explicit TF_EntryGrid2(TComponent* owner = nullptr);
    ~TF_EntryGrid2() override;

    TPanel* Panel_ToolBar;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TBevel* Bevel_Panel;
    TSpeedButton* B_Novo;
    TSpeedButton* B_Altera;
    TSpeedButton* B_Exclui;
    TToolButton* ToolButton1;
    TSpeedButton* B_Filtro;
    TSpeedButton* B_Print;
    TToolButton* ToolButton2;
    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu1;
    TMenuItem* Novo1;
    TMenuItem* Altera1;
    TMenuItem* Exclui1;
    TMenuItem* Filtro1;
    TMenuItem* Imprime1;
    TMenuItem* Sair1;
    TMenuItem* N1;
    TMenuItem* Permisses1;

    std::string SQL_INICIAL_Filtro;
    std::string ULTIMO_CRITERIO_Filtro;
    std::string ULTIMO_ORDER_BY_Filtro;
    std::string ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    TQuery* MainTableFiltro = nullptr;
    TDBGrid* Grid = nullptr;
    TcxGridDBTableView* cxGridTV = nullptr;
    TcxGridDBBandedTableView* cxGridBandTV = nullptr;
    TQuery* MainTable = nullptr;
    std::string Log_Vorna;

    void SetMaintableFiltro(TQuery* Query) { MainTableFiltro = Query; }
    std::string GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    std::string GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // The last filter again with an extra condition, without the dialog.
    void AplicaFiltro(const std::string& Condicao);
    // Re-reads the current row of MainTable from the database by its unique key column.
    void AtualizaValueFields(const std::string& pChaveUnica);
    // Title-click ordering that toggles between ascending and descending.
    void OnCliqueTitulo(TColumn* Column);

    void FormShow(TObject* sender);
    void FormDestroy(TObject* sender);
    void FormKeyPress(TObject* sender, char& key);
    virtual void B_AlteraClick(TObject* sender) {}
    virtual void B_ExcluiClick(TObject* sender) {}
    void B_FiltroClick(TObject* sender);
    void B_PrintClick(TObject* sender);
    virtual void B_SairClick(TObject* sender);

private:
    // Runs the filter dialog (or its OK step alone) and applies what it returns when the SQL changed.
    bool Filtra(bool oculto, const std::string& condicao);
};

// Ascending title-click ordering of the query behind the column's field (the grid is not used).
void OrdenaColuna(TDBGrid* Grid, TColumn* Column);

}  // namespace vorna
