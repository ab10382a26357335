/*
 * Shows the return reasons of one ATIVO value in a read-only grid and hands the work on a row to
 * the detail form. List and detail share Q_MotivoDevolucao: the detail's controls edit its current
 * row, and the query's events fill in defaults and the spelled-out flags. The constructor builds
 * the data set, grid and radio group before it creates the detail, which binds to the list's data
 * source. When the detail closes it calls ReabreLista, so the grid is read again for the chosen
 * radio item.
 */
#include "sales/returns/U_MotivoDevolucao.h"

#include <memory>

#include "frame/U_Funcoes.h"
#include "platform/base/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"
#include "sales/returns/U_MotivoDevolucaoDetalhe.h"

namespace vorna {

TF_MotivoDevolucao* F_MotivoDevolucao = nullptr;

namespace {

// The two DECODE columns exist only in this result, not in the table. They turn 0 into 'Não' and
// anything else, null included, into 'Sim'.
constexpr const char* kLista =
    "SELECT /*PRG#5134*/ M.CODIGO_MOTIVO_DEVOLUCAO_VENDA, M.DESCRICAO, M.QUEBRA_PESO, M.CONFIRMAR_MOTIVO,\r\n"
    "       M.ID_SETOR_OCORRENCIA_DEVOLUCAO, M.ATIVO, M.GERA_ENTRADA_ESTOQUE, M.EFETUA_ABATIMENTO_TITULO,\r\n"
    "       M.CODIGO_BAIXA_DEVOLUCAO, M.DEDUZIR_COTA_VENDA, M.GERA_DEBITO_COMISSAO_AGENTE,\r\n"
    "       M.INSTRUCAO_COBRANCA_COM_ENVIO, M.INSTRUCAO_COBRANCA_SEM_ENVIO,\r\n"
    "       DECODE(M.QUEBRA_PESO, 0, 'Não', 'Sim') DESCRICAO_QUEBRA_PESO,\r\n"
    "       DECODE(M.CONFIRMAR_MOTIVO, 0, 'Não', 'Sim') DESCRICAO_CONFIRMAR\r\n"
    "  FROM VORNA_VEN.MOTIVO_DEVOLUCAO_VENDA M\r\n"
    " WHERE M.ATIVO = :ATIVO\r\n"
    "/* Clausula ORDER BY */\r\n"
    "ORDER BY M.CODIGO_MOTIVO_DEVOLUCAO_VENDA";

// Six columns are written. The others that the list reads, such as GERA_ENTRADA_ESTOQUE, get no
// value from here, so the table's own defaults apply to a new reason.
constexpr const char* kInsere =
    "INSERT INTO VORNA_VEN.MOTIVO_DEVOLUCAO_VENDA\r\n"
    "  (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO)\r\n"
    "VALUES\r\n"
    "  (:CODIGO_MOTIVO_DEVOLUCAO_VENDA, :DESCRICAO, :QUEBRA_PESO, :CONFIRMAR_MOTIVO, :ID_SETOR_OCORRENCIA_DEVOLUCAO, :ATIVO)";

// The :OLD_ prefix gives the field's value from before the edit, so the row is found by its stored
// code. The code itself is not among the columns set.
constexpr const char* kAltera =
    "UPDATE VORNA_VEN.MOTIVO_DEVOLUCAO_VENDA\r\n"
    "   SET DESCRICAO = :DESCRICAO,\r\n"
    "       QUEBRA_PESO = :QUEBRA_PESO,\r\n"
    "       CONFIRMAR_MOTIVO = :CONFIRMAR_MOTIVO,\r\n"
    "       ID_SETOR_OCORRENCIA_DEVOLUCAO = :ID_SETOR_OCORRENCIA_DEVOLUCAO,\r\n"
    "       ATIVO = :ATIVO\r\n"
    " WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA";

constexpr const char* kExclui =
    "DELETE FROM VORNA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA";

// The radio items' values of ATIVO, in their order.
constexpr int kAtivos[] = {1, 0};

// Follows the DECODE rule of the list's query for a number: 0 is "Não", any other value "Sim".
// Change both together, or a row would read differently after the list is reopened.
const char* SimNao(const TField* flag) { return flag->AsFloat() != 0 ? "Sim" : "Não"; }

}  // namespace

TF_MotivoDevolucao::TF_MotivoDevolucao(TComponent* owner) : TF_EntryGrid2(owner) {
    SetName("F_MotivoDevolucao");
    SetCaption("Motivo Devolução");
    Q_MotivoDevolucao = CreateComponent<TQuery>(this, "Q_MotivoDevolucao");
    Q_MotivoDevolucao->SetDatabaseName("Data_Base");
    Q_MotivoDevolucao->SQL.SetText(kLista);
    Upd_MotivoDevolucao = CreateComponent<TUpdateSQL>(this, "Upd_MotivoDevolucao");
    Upd_MotivoDevolucao->InsertSQL.SetText(kInsere);
    Upd_MotivoDevolucao->ModifySQL.SetText(kAltera);
    Upd_MotivoDevolucao->DeleteSQL.SetText(kExclui);
    // Edits are held in the data set until they are applied, and then go out through the three
    // statements of the update object.
    Q_MotivoDevolucao->SetCachedUpdates(true);
    Q_MotivoDevolucao->SetUpdateObject(Upd_MotivoDevolucao);
    Q_MotivoDevolucao->AfterInsert = [this](TDataSet* d) { Q_MotivoDevolucaoAfterInsert(d); };
    Q_MotivoDevolucao->BeforePost = [this](TDataSet* d) { Q_MotivoDevolucaoBeforePost(d); };
    DS_MotivoDevolucao = CreateComponent<TDataSource>(this, "DS_MotivoDevolucao");
    DS_MotivoDevolucao->SetDataSet(Q_MotivoDevolucao);

    DBGrid1 = CreateComponent<TDBGrid>(this, "DBGrid1", this);
    DBGrid1->Align = TAlign::alClient;
    DBGrid1->SetReadOnly(true);
    // The grid selects whole rows and has no cell editor; changes go through the detail.
    DBGrid1->DBOptions = (DBGrid1->DBOptions & ~dgEditing) | dgRowSelect;
    DBGrid1->SetDataSource(DS_MotivoDevolucao);
    struct TColuna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const TColuna& c : {TColuna{"CODIGO_MOTIVO_DEVOLUCAO_VENDA", "Código", 60}, {"DESCRICAO", "Descrição", 320},
                             {"DESCRICAO_QUEBRA_PESO", "Quebra de Peso", 100},
                             {"DESCRICAO_CONFIRMAR", "Confirmar Motivo", 110}})
        DBGrid1->AddColumn(c.campo, c.titulo).Width = c.largura;
    DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };

    rdgAtivos = CreateComponent<TRadioGroup>(this, "rdgAtivos", this);
    rdgAtivos->Align = TAlign::alBottom;
    rdgAtivos->Columns = 2;
    rdgAtivos->Items.Add("Ativo");
    rdgAtivos->Items.Add("Inativo");
    // The first item is chosen before OnClick is assigned, so this choice cannot run
    // rdgAtivosClick and open the list while the form is still being built.
    rdgAtivos->SetItemIndex(0);
    rdgAtivos->OnClick = [this](TObject* s) { rdgAtivosClick(s); };

    B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
    B_Print->OnClick = [this](TObject* s) { B_PrintClick(s); };
    B_Print->SetEnabled(true);
    Imprime1->Enabled = true;
    OnShow = [this](TObject* s) { FormShow(s); };
    // Has to come after the data source is created: the detail's constructor, reached from here,
    // binds its controls to DS_MotivoDevolucao.
    FormCreate(this);
}

// Drops the show handler, then releases the detail while the list's members still exist, since the
// detail holds a reference to the list. The global is cleared only if it points to this list.
TF_MotivoDevolucao::~TF_MotivoDevolucao() {
    OnShow = nullptr;
    FormDestroy(this);
    if (F_MotivoDevolucao == this) F_MotivoDevolucao = nullptr;
}

void TF_MotivoDevolucao::FormCreate(TObject*) {
    MainTable = Q_MotivoDevolucao;
    try {
        F_MotivoDevolucaoDetalhe = new TF_MotivoDevolucaoDetalhe(*this);
    } catch (const Exception&) {
        // the list works without its detail: new, change and delete then do nothing
        F_MotivoDevolucaoDetalhe = nullptr;
    }
}

// The base showing opens the list: for the chosen radio item.
void TF_MotivoDevolucao::FormShow(TObject* sender) {
    // The parameter has to be set before the base handler opens the query, or the list would not
    // match the radio group.
    Q_MotivoDevolucao->ParamByName("ATIVO").SetAsInteger(AtivoEscolhido());
    TF_EntryGrid2::FormShow(sender);
}

void TF_MotivoDevolucao::FormDestroy(TObject* sender) {
    TF_EntryGrid2::FormDestroy(sender);
    // Deleting null does nothing, so this also holds when FormCreate could not create the detail.
    delete F_MotivoDevolucaoDetalhe;
    F_MotivoDevolucaoDetalhe = nullptr;
}

int TF_MotivoDevolucao::AtivoEscolhido() const {
    const int item = rdgAtivos->ItemIndex();
    // No chosen item (-1) counts as the first one. Item 0 gives ATIVO 1, item 1 gives ATIVO 0.
    return kAtivos[item < 0 ? 0 : item];
}

// A new parameter value takes effect only when the query is opened again, hence the close first.
// Used by the radio group and by the detail when it closes.
void TF_MotivoDevolucao::ReabreLista() {
    Q_MotivoDevolucao->Close();
    Q_MotivoDevolucao->ParamByName("ATIVO").SetAsInteger(AtivoEscolhido());
    Q_MotivoDevolucao->Open();
}

void TF_MotivoDevolucao::rdgAtivosClick(TObject*) {
    ReabreLista();
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

// Goes straight to the detail, without the base handler that change and delete run first.
void TF_MotivoDevolucao::B_NovoClick(TObject*) {
    if (F_MotivoDevolucaoDetalhe) F_MotivoDevolucaoDetalhe->NovoRegistro(*Q_MotivoDevolucao);
}

// The base handler runs first, then the detail opens on the query's current row. A double click on
// the grid takes the same path.
void TF_MotivoDevolucao::B_AlteraClick(TObject* sender) {
    TF_EntryGrid2::B_AlteraClick(sender);
    if (F_MotivoDevolucaoDetalhe) F_MotivoDevolucaoDetalhe->AlteraRegistro(*Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_ExcluiClick(TObject* sender) {
    TF_EntryGrid2::B_ExcluiClick(sender);
    if (F_MotivoDevolucaoDetalhe) F_MotivoDevolucaoDetalhe->ExcluiRegistro(*Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_PrintClick(TObject* sender) {
    // Set before the base handler runs, so that the print starts with this list's grid in Grid.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick(sender);
}

void TF_MotivoDevolucao::DBGrid1DblClick(TObject* sender) { B_AlteraClick(sender); }

void TF_MotivoDevolucao::DBGrid1TitleClick(TColumn* column) { OnCliqueTitulo(column); }

// Fills a new row as soon as it is inserted, before the user types. The code is drawn from the
// sequence here, so an insert that is given up still uses a number. The row starts active: saved
// that way while "Inativo" is chosen, it is not in the list after the reopening.
void TF_MotivoDevolucao::Q_MotivoDevolucaoAfterInsert(TDataSet* d) {
    d->FieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA")->SetAsFloat(ProximoSequencial("Vorna_Ven.Sq_Motivo_Devolucao_Venda"));
    d->FieldByName("QUEBRA_PESO")->SetAsInteger(0);
    d->FieldByName("CONFIRMAR_MOTIVO")->SetAsInteger(1);
    d->FieldByName("DESCRICAO_CONFIRMAR")->SetAsString("Sim");
    d->FieldByName("DESCRICAO_QUEBRA_PESO")->SetAsString("Não");
    d->FieldByName("ATIVO")->SetAsInteger(1);
}

// The database works out the two text columns only when the query is opened, so they are set again
// from the flags before each post. With QUEBRA_PESO changed from 0 to 1, the grid reads "Sim" at
// once.
void TF_MotivoDevolucao::Q_MotivoDevolucaoBeforePost(TDataSet* d) {
    d->FieldByName("DESCRICAO_QUEBRA_PESO")->SetAsString(SimNao(d->FieldByName("QUEBRA_PESO")));
    d->FieldByName("DESCRICAO_CONFIRMAR")->SetAsString(SimNao(d->FieldByName("CONFIRMAR_MOTIVO")));
}

void AbreMotivosDevolucao() {
    // The unique_ptr releases the list when the modal showing ends, by an exception too, and the
    // list's destructor then clears the global.
    std::unique_ptr<TF_MotivoDevolucao> lista(F_MotivoDevolucao = new TF_MotivoDevolucao(&Application));
    lista->ShowModal();
}

}  // namespace vorna
