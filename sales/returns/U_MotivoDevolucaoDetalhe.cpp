/*
 * Edits one return reason through the list's own data source, so there is no second copy of the
 * row to keep in step. The constructor places the controls and binds them; each showing decides
 * whether the weight-break mark may change and reads the sectors again. A completed close shuts
 * the sector query and makes the list reopen itself.
 */
#include "sales/returns/U_MotivoDevolucaoDetalhe.h"

#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Edits.h"
#include "sales/returns/U_MotivoDevolucao.h"

namespace vorna {

TF_MotivoDevolucaoDetalhe* F_MotivoDevolucaoDetalhe = nullptr;

namespace {

constexpr const char* kSetores =
    "SELECT ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO FROM VORNA_VEN.SETOR_OCORRENCIA_DEVOLUCAO ORDER BY DESCRICAO";

// Creates a data control owned and parented by the form, bound to one field of the given source. T
// needs SetDataSource, SetDataField and TabStop, so labels go through Rotulo instead.
template <class T>
T* Campo(TF_MotivoDevolucaoDetalhe* form, const char* nome, TDataSource* fonte, const char* campo, int topo) {
    T* c = CreateComponent<T>(form, nome, form);
    c->Left = 16;
    c->Top = topo;
    c->TabStop = true;
    c->SetDataSource(fonte);
    c->SetDataField(campo);
    return c;
}

TLabel* Rotulo(TF_MotivoDevolucaoDetalhe* form, const char* nome, const char* caption, int topo) {
    auto* l = CreateComponent<TLabel>(form, nome, form);
    l->SetCaption(caption);
    l->Left = 16;
    l->Top = topo;
    return l;
}

// A flag of the row: ticked 1, not ticked 0.
TDBCheckBox* Marca(TF_MotivoDevolucaoDetalhe* form, const char* nome, const char* caption, TDataSource* fonte,
                   const char* campo, int topo) {
    TDBCheckBox* c = Campo<TDBCheckBox>(form, nome, fonte, campo, topo);
    c->SetCaption(caption);
    c->ValueChecked = "1";
    c->ValueUnchecked = "0";
    return c;
}

}  // namespace

// The list is both the owner and the kept reference. Its DS_MotivoDevolucao must already exist, as
// the controls are bound to it here.
TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(TF_MotivoDevolucao& lista) : TF_DetailGrid2(&lista), lista_(lista) {
    SetName("F_MotivoDevolucaoDetalhe");
    SetCaption("Motivo Devolução Detalhe");
    TDataSource* fonte = lista.DS_MotivoDevolucao;
    Q_SetorOcorrenciaDevolucao = CreateComponent<TQuery>(this, "Q_SetorOcorrenciaDevolucao");
    Q_SetorOcorrenciaDevolucao->SetDatabaseName("Data_Base");
    Q_SetorOcorrenciaDevolucao->SQL.SetText(kSetores);
    DS_SetorOcorrenciaDevolucao = CreateComponent<TDataSource>(this, "DS_SetorOcorrenciaDevolucao");
    DS_SetorOcorrenciaDevolucao->SetDataSet(Q_SetorOcorrenciaDevolucao);

    Label_Codigo = Rotulo(this, "Label_Codigo", "Código", 48);
    DBText_Codigo = Campo<TDBText>(this, "DBText_Codigo", fonte, "CODIGO_MOTIVO_DEVOLUCAO_VENDA", 64);
    // The code only displays the row's key, so the tab order skips it.
    DBText_Codigo->TabStop = false;
    Label_Descricao = Rotulo(this, "Label_Descricao", "Descrição", 88);
    DBEdit1 = Campo<TDBEdit>(this, "DBEdit1", fonte, "DESCRICAO", 104);
    ckbQuebraPeso = Marca(this, "ckbQuebraPeso", "Quebra de Peso", fonte, "QUEBRA_PESO", 136);
    ckbConfirmar = Marca(this, "ckbConfirmar", "Confirmar Motivo na Recepção Física", fonte, "CONFIRMAR_MOTIVO", 160);
    ckbAtivo = Marca(this, "ckbAtivo", "Ativo", fonte, "ATIVO", 184);
    Label_Setor = Rotulo(this, "Label_Setor", "Setor Ocorrência", 208);
    // Two sources meet here: the reason's row stores the sector's ID, while the sector query
    // supplies the descriptions to choose from. KeyField is the column matched to the stored ID.
    cmbSetorOcorrenciaDevolucao =
        Campo<TDBLookupComboBox>(this, "cmbSetorOcorrenciaDevolucao", fonte, "ID_SETOR_OCORRENCIA_DEVOLUCAO", 224);
    cmbSetorOcorrenciaDevolucao->SetListSource(DS_SetorOcorrenciaDevolucao);
    cmbSetorOcorrenciaDevolucao->SetKeyField("ID_SETOR_OCORRENCIA_DEVOLUCAO");
    cmbSetorOcorrenciaDevolucao->SetListField("DESCRICAO");

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    FormCreate(this);
}

TF_MotivoDevolucaoDetalhe::~TF_MotivoDevolucaoDetalhe() {
    // The global is cleared only if it still points to this detail.
    if (F_MotivoDevolucaoDetalhe == this) F_MotivoDevolucaoDetalhe = nullptr;
}

void TF_MotivoDevolucaoDetalhe::FormCreate(TObject*) { FirstTabField = DBEdit1; }

void TF_MotivoDevolucaoDetalhe::FormShow(TObject* sender) {
    TF_DetailGrid2::FormShow(sender);
    // A stored reason with QUEBRA_PESO 1 gets a read-only box; a new row or a stored 0 stays
    // editable. This is decided once per showing: a mark ticked and saved now is locked at the
    // next showing.
    const bool salvaComQuebra =
        MainTable && MainTable->State() != dsInsert && MainTable->FieldByName("QUEBRA_PESO")->AsFloat() == 1;
    ckbQuebraPeso->SetReadOnly(salvaComQuebra);
    // Closing first makes each showing read the sectors afresh, even if the query was left open.
    Q_SetorOcorrenciaDevolucao->Close();
    Q_SetorOcorrenciaDevolucao->Open();
}

void TF_MotivoDevolucaoDetalhe::FormClose(TObject* sender, TCloseAction& action) {
    TDetailGridBase::FormClose(sender, action);
    // A refused close leaves the detail on screen, so its sector query and the list's current row
    // must stay as they are.
    if (action == TCloseAction::caNone) return;
    Q_SetorOcorrenciaDevolucao->Close();
    // Reopening applies the radio filter to the edited row: a reason saved with "Ativo" unticked
    // leaves the list of active ones.
    lista_.ReabreLista();
    if (lista_.DBGrid1->CanFocus()) lista_.DBGrid1->SetFocus();
}

}  // namespace vorna
