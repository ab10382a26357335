/*
 * Shows the recorded messages of one title in a read-only, one-column grid, and offers a separate
 * function that deletes a title's messages. The constructor builds the query, data source, grid
 * view and level; no query runs until the form shows. Each showing then takes the key of the title
 * list's current row, binds it and reads again. So the title list must stand on the wanted row
 * before this form is shown.
 */
#include "finance/receivables/U_Titulo_Receber_Inconsistencias.h"

#include <string>

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

TF_Titulo_Receber_Inconsistencias* F_Titulo_Receber_Inconsistencias = nullptr;

namespace {

constexpr const char* kInconsistencias =
    "SELECT ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM\r\n"
    "  FROM VORNA_FIN.TITULO_RECEB_INCONSISTENCIA\r\n"
    " WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber\r\n"
    " ORDER BY ID_TITULO_RECEB_INCONSISTENCIA";

}  // namespace

TF_Titulo_Receber_Inconsistencias::TF_Titulo_Receber_Inconsistencias(TComponent* owner) : TCF_DetailGrid7(owner) {
    // The list keeps the one it made at its creation: one opened from a cell takes the next free name.
    std::string nome = "F_Titulo_Receber_Inconsistencias";
    // Component names must be unique under one owner, so the suffix counts up until a name is
    // free: with the plain name and "_1" taken, the form becomes "_2". Without an owner the loop
    // ends at once and the plain name stays.
    for (int i = 1; owner && owner->FindComponent(nome); ++i) nome = "F_Titulo_Receber_Inconsistencias_" + std::to_string(i);
    SetName(nome);
    SetCaption("Detalhes Inconsistência");
    B_Novo->SetVisible(false);
    B_Grava->SetVisible(false);
    Q_Inconsistencias = CreateComponent<TQuery>(this, "Q_Inconsistencias");
    Q_Inconsistencias->SetDatabaseName("Data_Base");
    Q_Inconsistencias->SQL.SetText(kInconsistencias);
    DS_Inconsistencias = CreateComponent<TDataSource>(this, "DS_Inconsistencias");
    DS_Inconsistencias->SetDataSet(Q_Inconsistencias);
    grdInconsistencias = CriaControle<TcxGrid>(this, "grdInconsistencias", this);
    grdInconsistencias->Align = TAlign::alClient;
    viewInconsistencias = CreateComponent<TcxGridDBBandedTableView>(this, "viewInconsistencias");
    viewInconsistencias->SetDataSource(DS_Inconsistencias);
    viewInconsistencias->Editing = false;
    viewInconsistencias->GroupByBox = false;
    viewInconsistencias->Bands = {{"", true, 0}};
    viewInconsistenciasMENSAGEM = CreateComponent<TcxGridDBBandedColumn>(this, "viewInconsistenciasMENSAGEM");
    viewInconsistenciasMENSAGEM->Caption = "Inconsistência";
    viewInconsistenciasMENSAGEM->FieldName = "MENSAGEM";
    viewInconsistenciasMENSAGEM->Editing = false;
    // A reason is a sentence: the one column reads it whole across a form made wide for it.
    Width = 560;
    viewInconsistenciasMENSAGEM->Width = 530;
    viewInconsistencias->AddColumn(viewInconsistenciasMENSAGEM);
    lvlInconsistencias = CreateComponent<TcxGridLevel>(this, "lvlInconsistencias");
    lvlInconsistencias->SetGridView(viewInconsistencias);
    grdInconsistencias->AddLevel(lvlInconsistencias);
    OnShow = [this](TObject* s) { FormShow(s); };
}

// The owning list decides whose messages are read, and the global list serves only when the owner
// is of another class. With neither, a null key is bound; a comparison with NULL matches no row,
// so the grid is empty and no error is raised. Closing first makes the reopening run with the new
// key.
void TF_Titulo_Receber_Inconsistencias::FormShow(TObject*) {
    auto* lista = dynamic_cast<TF_Titulo_Receber_Novo*>(Owner());
    if (!lista) lista = F_Titulo_Receber_Novo;
    Q_Inconsistencias->Close();
    Q_Inconsistencias->ParamByName("sequencial_titulo_receber")
        .SetAsVariant(lista ? lista->Q_Titulo_Receber->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsVariant() : Variant());
    Q_Inconsistencias->Open();
}

// A title without messages is no error: the statement then deletes nothing.
void ExcluiInconsistenciasTitulo(double sequencial_titulo_receber) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("DELETE FROM VORNA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER");
    q.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(sequencial_titulo_receber);
    q.ExecSQL();
}

}  // namespace vorna
