/*
 * Converts the titles listed in the settlement form into new receivable titles of the same total
 * and records both sides. The origin titles are the settlement form's own dataset; the destination
 * titles sit in a cached query filled through the detail dialog, which also supplies its insert
 * and post handlers. The origin total is read from the database and the destination total is
 * summed over the dataset, so each has to be refreshed after a change on its side. Confirming
 * compares the totals, writes and commits the conversion and then runs the settlement; cancelling
 * rolls back and deletes the destination titles.
 */
#include "finance/receivables/U_Recebimento_Titulo_Conversao.h"

#include <algorithm>
#include <memory>
#include <string>

#include "finance/receivables/U_RRelatorioNotaPromissoria.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/FormKit.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/WorkUnit.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"

namespace vorna {

// The constructor does not set this pointer. The destructor clears it only when it points at the
// form being destroyed, so another instance stays reachable.
TF_Recebimento_Titulo_Conversao* F_Recebimento_Titulo_Conversao = nullptr;

namespace {

// The destination titles with the names the dialog shows; the query only ever asks for key -1, so
// it lists the titles inserted through it.
constexpr const char* kTituloDestino =
    "SELECT /*PRG# 8003*/ T.*, E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE_TITULO,\r\n"
    "       SUBSTR(VORNA_FIN.DESCRICAO_REPRESENTANTE(NVL(T.CODIGO_REPRESENTANTE, 0)), 1, 40) RAZAO_SOCIAL_REPRESENTANTE,\r\n"
    "       EMP.DESCRICAO DESCRICAO_EMPENHO, F.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM, I.DESCRICAO DESCRICAO_INDICE,\r\n"
    "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER T\r\n"
    "  JOIN VORNA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
    "  JOIN VORNA_GER.EMPENHO EMP ON EMP.CODIGO_EMPENHO = T.CODIGO_EMPENHO\r\n"
    "  JOIN VORNA_FIS.EMPRESA F ON F.CODIGO_EMPRESA = T.CODIGO_EMPRESA\r\n"
    "  JOIN VORNA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\r\n"
    "  LEFT JOIN VORNA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\r\n"
    "  LEFT JOIN VORNA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\r\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER";

// The columns a destination title is written with, its key first.
constexpr const char* kColunasDestino[] = {
    "SEQUENCIAL_TITULO_RECEBER", "CODIGO_EMPENHO", "CODIGO_CLIENTE", "DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL",
    "DATA_VENCIMENTO", "VALOR", "NUMERO_TITULO", "MULTA", "MORA_DIARIA", "DESCONTO", "DATA_DESCONTO",
    "SEQUENCIAL_ESPECIE_TITULO", "ORIGEM", "CODIGO_REPRESENTANTE", "CODIGO_EMPRESA", "NUMERO_TITULO_BANCO",
    "ABATIMENTO", "DESPESAS", "CODIGO_EMPRESA_ORIGEM", "CODIGO_INDICE", "CODIGO_BANCO", "JUROS", "JUROS_BANCO",
    "JUROS_CHEQUE", "JUROS_DINHEIRO", "OBSERVACAO", "SITUACAO", "CODIGO_EMPRESA_LOCAL", "ID_ESPECIE_COBRANCA"};

// Shared by the update and the delete. The OLD_ prefix makes the update object bind the key as it
// was read, not a value changed since.
constexpr const char* kChaveDestino = "\r\n WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER";

// Names and parameters come from the same list in the same order, so they cannot drift apart. The
// text begins with SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPENHO and, in VALUES,
// :SEQUENCIAL_TITULO_RECEBER, :CODIGO_EMPENHO. The joined descriptions are not in the list and are
// never written.
std::string InsereDestino() {
    std::string colunas, valores;
    for (const char* c : kColunasDestino) {
        colunas += std::string(colunas.empty() ? "" : ", ") + c;
        valores += std::string(valores.empty() ? ":" : ", :") + c;
    }
    return "INSERT INTO VORNA_FIN.TITULO_RECEBER (" + colunas + ")\r\nVALUES (" + valores + ")";
}

// The key is left out of the SET list, as it only locates the row. The first assignment is
// therefore CODIGO_EMPENHO = :CODIGO_EMPENHO.
std::string AlteraDestino() {
    std::string sets;
    for (const char* c : kColunasDestino)
        if (std::string(c) != "SEQUENCIAL_TITULO_RECEBER") sets += std::string(sets.empty() ? "" : ",\r\n  ") + c + " = :" + c;
    return "UPDATE VORNA_FIN.TITULO_RECEBER SET\r\n  " + sets + kChaveDestino;
}

// Sums the work table in the database, not the rows held in the dataset. A deletion that is still
// only cached does not show in this total.
constexpr const char* kTotalOrigem = "SELECT /*PRG# 8003*/ SUM(VALOR_BRUTO) TOTAL FROM WORK_RECEBIMENTO";

constexpr const char* kInsereConversao =
    "INSERT /*PRG# 8003*/ INTO VORNA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE)\r\n"
    "VALUES (:SEQUENCIAL_CONVERSAO, :DATA, :CODIGO_CLIENTE)";
// Origin and destination titles go to the same table and differ in the column they fill. Both
// statements name their parameters alike so that Executa can run either.
constexpr const char* kInsereOrigem =
    "INSERT INTO VORNA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO,\r\n"
    "       SEQUENCIAL_TITULO_ORIGEM)\r\n"
    "VALUES (VORNA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :SEQUENCIAL_CONVERSAO, :SEQUENCIAL_TITULO)";
constexpr const char* kInsereDestino =
    "INSERT INTO VORNA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO,\r\n"
    "       SEQUENCIAL_TITULO_DESTINO)\r\n"
    "VALUES (VORNA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :SEQUENCIAL_CONVERSAO, :SEQUENCIAL_TITULO)";

constexpr const char* kSavepoint = "CONVERSAO_TITULO_RECEBER";

// A grid's data set walked without the grid following it, back on its first row afterwards.
class TPercurso {
public:
    // The bound controls are switched off before the first move, so the grid does not scroll along
    // with the walk.
    explicit TPercurso(TDataSet& d) : d_(d) {
        d_.DisableControls();
        d_.First();
    }
    // Runs on exceptions too, so a walk that fails halfway does not leave the grid frozen. The row
    // that was current before is not restored.
    ~TPercurso() {
        d_.First();
        d_.EnableControls();
    }
    // A copy would enable the controls a second time and upset the balance with DisableControls.
    TPercurso(const TPercurso&) = delete;
    TPercurso& operator=(const TPercurso&) = delete;

private:
    TDataSet& d_;
};

// A closed dataset counts as 0 and null amounts are skipped: 100.00, null and 50.50 give 150.50.
// As a side effect the dataset ends on its first row, so don't call this while the current row
// still matters.
double Soma(TDataSet& d, const char* campo) {
    if (!d.Active()) return 0;
    double total = 0;
    TPercurso percurso(d);
    for (; !d.Eof(); d.Next()) {
        const TField* f = d.FieldByName(campo);
        if (!f->IsNull()) total += f->AsFloat();
    }
    return total;
}

// Links one title to the conversion. The statement must have exactly these two parameters, as
// kInsereOrigem and kInsereDestino do.
void Executa(const char* sql, double conversao, double titulo) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(sql);
    q.ParamByName("SEQUENCIAL_CONVERSAO").SetAsFloat(conversao);
    q.ParamByName("SEQUENCIAL_TITULO").SetAsFloat(titulo);
    q.ExecSQL();
}

}  // namespace

TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(TComponent* owner) : TFilter(owner) {
    SetName("F_Recebimento_Titulo_Conversao");
    SetCaption("Detalhes Recebimento");
    // The destination source must exist before the controls, because DBGrid2 is bound to it. The
    // detail dialog comes last, once the form it belongs to is complete.
    CriaDestino();
    CriaControles();
    OnShow = [this](TObject* s) { FormShow(s); };
    FormCreate(this);
}

TF_Recebimento_Titulo_Conversao::~TF_Recebimento_Titulo_Conversao() {
    // Detaches and deletes the dialog while the destination query still exists, since FormDestroy
    // has to reach that query's handlers.
    FormDestroy(this);
    OnShow = nullptr;
    if (F_Recebimento_Titulo_Conversao == this) F_Recebimento_Titulo_Conversao = nullptr;
}

// An owning settlement form wins over the global one. With neither it throws, so callers can use
// the reference without a test.
TF_Recebimento_Titulo& TF_Recebimento_Titulo_Conversao::Liquidacao() const {
    if (auto* f = dynamic_cast<TF_Recebimento_Titulo*>(Owner())) return *f;
    if (!F_Recebimento_Titulo) throw Exception("TF_Recebimento_Titulo_Conversao sem o formulário de liquidação");
    return *F_Recebimento_Titulo;
}

void TF_Recebimento_Titulo_Conversao::CriaDestino() {
    Q_Titulo_Destino = CreateComponent<TQuery>(this, "Q_Titulo_Destino");
    Q_Titulo_Destino->SetDatabaseName("Data_Base");
    Q_Titulo_Destino->SQL.SetText(kTituloDestino);
    Q_Titulo_Destino->ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(-1);
    // Edits stay in the dataset until they are applied, and the update object below then writes
    // them. It is needed because the query joins several tables, while only TITULO_RECEBER is to
    // be written.
    Q_Titulo_Destino->SetCachedUpdates(true);
    Upd_Titulo_Destino = CreateComponent<TUpdateSQL>(this, "Upd_Titulo_Destino");
    Upd_Titulo_Destino->InsertSQL.SetText(InsereDestino());
    Upd_Titulo_Destino->ModifySQL.SetText(AlteraDestino());
    Upd_Titulo_Destino->DeleteSQL.SetText(std::string("DELETE FROM VORNA_FIN.TITULO_RECEBER") + kChaveDestino);
    Q_Titulo_Destino->SetUpdateObject(Upd_Titulo_Destino);
    Q_Titulo_Destino->AfterOpen = [this](TDataSet* d) { Q_Titulo_DestinoAfterOpen(d); };
    // The remaining amount is worked out before the new row exists; the dialog's handlers for the
    // insert and the post are attached later, in FormCreate.
    Q_Titulo_Destino->BeforeInsert = [this](TDataSet* d) { Q_Titulo_DestinoBeforeInsert(d); };
    DS_Titulo_Destino = CreateComponent<TDataSource>(this, "DS_Titulo_Destino");
    DS_Titulo_Destino->SetDataSet(Q_Titulo_Destino);

    Q_Total_Origem = CreateComponent<TQuery>(this, "Q_Total_Origem");
    Q_Total_Origem->SetDatabaseName("Data_Base");
    Q_Total_Origem->SQL.SetText(kTotalOrigem);
}

void TF_Recebimento_Titulo_Conversao::CriaControles() {
    TF_Recebimento_Titulo& l = Liquidacao();
    lblCliente = CriaControle<TLabel>(this, "lblCliente", this, "Cliente");
    lbCliente = CriaControle<TLabel>(this, "lbCliente", this);

    CriaControle<TLabel>(this, "lblOrigem", this, "Origem");
    PopupMenu_Origem = CreateComponent<TPopupMenu>(this, "PopupMenu_Origem");
    ExcluiOrigem1 = CriaItemMenu(this, PopupMenu_Origem, "ExcluiOrigem1", "E&xclui", "Ctrl+Del", [this](TObject* s) {
        // A menu shortcut can fire while the button is disabled, so the item asks the button
        // first. The destination menu follows the same rule.
        if (b_exclui_origem->Enabled()) b_exclui_origemClick(s);
    });
    DBGrid1 = CriaControle<TDBGrid>(this, "DBGrid1", this);
    // The grid shows the settlement form's own rows, not a copy. Removing a title here removes it
    // from the settlement as well.
    DBGrid1->SetDataSource(l.DS_Recebimento_Titulo);
    // Both grids are read-only, so rows change only through the handlers, which keep the totals up
    // to date.
    DBGrid1->SetReadOnly(true);
    DBGrid1->PopupMenu = PopupMenu_Origem;
    for (const auto& [campo, titulo] :
         {std::pair{"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_TITULO_RECEBER", "Chave"}, {"CODIGO_ESPECIE", "Espécie"},
          {"NUMERO_TITULO", "Número Titulo"}, {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR_BRUTO", "Valor"}})
        DBGrid1->AddColumn(campo, titulo);
    b_exclui_origem = CriaControle<TSpeedButton>(this, "b_exclui_origem", this, "E&xclui");
    b_exclui_origem->OnClick = [this](TObject* s) { b_exclui_origemClick(s); };
    lbTotalOrigem = CriaControle<TLabel>(this, "lbTotalOrigem", this);

    CriaControle<TLabel>(this, "lblDestino", this, "Destino");
    PopupMenu_Destino = CreateComponent<TPopupMenu>(this, "PopupMenu_Destino");
    Adiciona1 = CriaItemMenu(this, PopupMenu_Destino, "Adiciona1", "&Adiciona", "Ins", [this](TObject* s) {
        if (b_adiciona->Enabled()) b_adicionaClick(s);
    });
    Modifica1 = CriaItemMenu(this, PopupMenu_Destino, "Modifica1", "&Modifica", "Enter", [this](TObject* s) {
        if (b_modifica->Enabled()) b_modificaClick(s);
    });
    Exclui1 = CriaItemMenu(this, PopupMenu_Destino, "Exclui1", "&Exclui", "Ctrl+Del", [this](TObject* s) {
        if (b_exclui->Enabled()) b_excluiClick(s);
    });
    DBGrid2 = CriaControle<TDBGrid>(this, "DBGrid2", this);
    DBGrid2->SetDataSource(DS_Titulo_Destino);
    DBGrid2->SetReadOnly(true);
    DBGrid2->PopupMenu = PopupMenu_Destino;
    for (const auto& [campo, titulo] :
         {std::pair{"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_TITULO_RECEBER", "Chave"}, {"CODIGO_ESPECIE", "Espécie"},
          {"NUMERO_TITULO", "Número Título"}, {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"}})
        DBGrid2->AddColumn(campo, titulo);
    DBGrid2->OnDblClick = [this](TObject* s) { b_modificaClick(s); };
    b_adiciona = CriaControle<TSpeedButton>(this, "b_adiciona", this, "&Adiciona");
    b_adiciona->OnClick = [this](TObject* s) { b_adicionaClick(s); };
    b_modifica = CriaControle<TSpeedButton>(this, "b_modifica", this, "&Modifica");
    b_modifica->OnClick = [this](TObject* s) { b_modificaClick(s); };
    b_exclui = CriaControle<TSpeedButton>(this, "b_exclui", this, "&Exclui");
    b_exclui->OnClick = [this](TObject* s) { b_excluiClick(s); };
    lbTotalDestino = CriaControle<TLabel>(this, "lbTotalDestino", this, "0,00");
    B_Imprime = CriaBotao(this, ToolBar1, "B_Imprime", "Im&prime", "Imprime a nota promissória do título",
                          [this](TObject* s) { B_ImprimeClick(s); });
}

void TF_Recebimento_Titulo_Conversao::FormCreate(TObject*) {
    F_Detalhe = new TF_Recebimento_Titulo_Conversao_Detalhe(this);
    // The new titles' defaults and checks belong to the dialog that edits them.
    Q_Titulo_Destino->AfterInsert = [this](TDataSet* d) { F_Detalhe->Q_Titulo_DestinoAfterInsert(d); };
    Q_Titulo_Destino->BeforePost = [this](TDataSet* d) { F_Detalhe->Q_Titulo_DestinoBeforePost(d); };
}

void TF_Recebimento_Titulo_Conversao::FormDestroy(TObject*) {
    // The handlers go before the dialog does: they call through F_Detalhe, and an insert or post
    // after the delete would use a destroyed object.
    Q_Titulo_Destino->AfterInsert = nullptr;
    Q_Titulo_Destino->BeforePost = nullptr;
    delete F_Detalhe;
    F_Detalhe = nullptr;
}

void TF_Recebimento_Titulo_Conversao::FormShow(TObject*) {
    TQuery& trabalho = *Liquidacao().Q_Recebimento_Titulo;
    const Variant cliente = trabalho.Active() ? trabalho.FieldByName("CODIGO_CLIENTE")->AsVariant() : Variant::Null();
    const Variant nome = RetornaValorCampo("VORNA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "", cliente);
    // Shows code and name, such as "15 - NAME". Without a client both parts are empty and only the
    // separator remains.
    lbCliente->SetCaption((cliente.IsNull() ? std::string() : cliente.AsString()) + " - " +
                          (nome.IsNull() || nome.IsEmpty() ? std::string() : nome.AsString()));
    AbreTotalOrigem();
    Total_Titulo();
}

// Closing and opening runs the sum again. Call it after any change to the work table, because
// TotalOrigem only reads the last result.
void TF_Recebimento_Titulo_Conversao::AbreTotalOrigem() {
    Q_Total_Origem->Close();
    Q_Total_Origem->Open();
    lbTotalOrigem->SetCaption(FormatFloat(",0.00", TotalOrigem()));
}

double TF_Recebimento_Titulo_Conversao::TotalOrigem() const {
    if (!Q_Total_Origem->Active() || Q_Total_Origem->IsEmpty()) return 0;
    const TField* t = Q_Total_Origem->FieldByName("TOTAL");
    // A sum over no rows still returns one row, with a null total, which counts as 0.
    return t->IsNull() ? 0 : t->AsFloat();
}

double TF_Recebimento_Titulo_Conversao::TotalDestino() { return Soma(*Q_Titulo_Destino, "VALOR"); }

// The total is not bound to the dataset, so each handler that may change a destination title calls
// this afterwards. It leaves the grid on its first row.
void TF_Recebimento_Titulo_Conversao::Total_Titulo() { lbTotalDestino->SetCaption(FormatFloat(",0.00", TotalDestino())); }

void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoAfterOpen(TDataSet* d) {
    for (const char* c : {"VALOR", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA"})
        if (auto* f = dynamic_cast<TNumericField*>(d->FindField(c))) f->DisplayFormat = ",0.00";
    if (auto* f = dynamic_cast<TNumericField*>(d->FindField("MORA_DIARIA"))) f->DisplayFormat = ",0.0000";
}

void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoBeforeInsert(TDataSet*) {
    // Proposes what is still to be converted: with 1,000.00 in origin titles and 600.00 already in
    // destination titles it gives 400.00. It has to happen before the insert, since TotalDestino
    // moves through the dataset and would leave the new row.
    valor_novo_titulo = TotalOrigem() - TotalDestino();
}

void TF_Recebimento_Titulo_Conversao::b_exclui_origemClick(TObject*) {
    TQuery& trabalho = *Liquidacao().Q_Recebimento_Titulo;
    // Abort ends the action silently, with no message for an empty list.
    if (!trabalho.Active() || trabalho.IsEmpty()) Abort();
    if (MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    trabalho.Delete();
    // The deletion has to reach the work table before the total is read again, because that total
    // comes from the database and not from the dataset.
    AplicaExclusoes(trabalho);
    AbreTotalOrigem();
}

void TF_Recebimento_Titulo_Conversao::b_adicionaClick(TObject*) {
    F_Detalhe->NovoRegistro(*Q_Titulo_Destino);
    // Recomputed however the dialog was left. The new row's proposed amount was already set by the
    // BeforeInsert handler.
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_modificaClick(TObject*) {
    if (!Q_Titulo_Destino->Active() || Q_Titulo_Destino->IsEmpty()) return;
    F_Detalhe->AlteraRegistro(*Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_excluiClick(TObject*) {
    if (!Q_Titulo_Destino->Active() || Q_Titulo_Destino->IsEmpty()) return;
    // The dialog removes the title itself; this handler only makes sure there is a current row and
    // refreshes the total afterwards.
    F_Detalhe->ExcluiRegistro(*Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::B_ImprimeClick(TObject*) {
    if (!Q_Titulo_Destino->Active() || Q_Titulo_Destino->IsEmpty()) return;
    // Prints only the title on the current row, passed as a list with one key.
    MostraNotaPromissoria({Q_Titulo_Destino->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat()});
}

void TF_Recebimento_Titulo_Conversao::B_OKClick(TObject*) {
    TQuery& trabalho = *Liquidacao().Q_Recebimento_Titulo;
    const bool semOrigem = !trabalho.Active() || trabalho.IsEmpty();
    // Stops here only when both sides are empty. If just one side has titles, the comparison of
    // totals below decides.
    if (semOrigem && (!Q_Titulo_Destino->Active() || Q_Titulo_Destino->IsEmpty())) {
        MessageDlg("Dados inválidos ! Processo Cancelado.", mtError, {mbOK});
        Abort();
    }
    // Read again so that the comparison uses the work table as it is now, not as it was when the
    // form was shown.
    AbreTotalOrigem();
    // Compared as the user reads them: two decimals.
    if (FormatFloat(",##0.00", TotalOrigem()) != FormatFloat(",##0.00", TotalDestino())) {
        MessageDlg("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\rProcessamento Cancelado.",
                   mtWarning, {mbOK});
        // Nothing has been written yet, so aborting leaves both lists as they were for the user to
        // correct. Totals of 100.004 and 100.00 both read 100.00 and pass, while 100.01 against
        // 100.00 stops here.
        Abort();
    }
    // The order is fixed: the conversion is written and committed first, then the settlement runs.
    // The form gets mrOk only if neither of them raised an exception.
    GravaConversao();
    Liquidacao().b_executaClick(this);
    ModalResult = mrOk;
}

void TF_Recebimento_Titulo_Conversao::GravaConversao() {
    TQuery& trabalho = *Liquidacao().Q_Recebimento_Titulo;
    TQuery& destino = *Q_Titulo_Destino;
    TDatabase& db = destino.Database();
    // One unit: a failure goes back to where the connection stood, a caller's transaction kept.
    TWorkUnit unidade(db, kSavepoint);
    // Nothing is converted from a title another session settled or changed since it was listed.
    if (trabalho.Active()) Liquidacao().ConfereTitulosLidos();
    // This key ties the header to all its items, so it is taken before the first insert.
    const double conversao = ProximoSequencial("VORNA_FIN.SQ_CONVERSAO_TITULO_RECEBER");
    {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText(kInsereConversao);
        q.ParamByName("SEQUENCIAL_CONVERSAO").SetAsFloat(conversao);
        q.ParamByName("DATA").SetAsDate(trabalho.Active() ? trabalho.FieldByName("DATA")->AsDateTime() : 0);
        q.ParamByName("CODIGO_CLIENTE").SetAsVariant(trabalho.Active() ? trabalho.FieldByName("CODIGO_CLIENTE")->AsVariant()
                                                                        : Variant::Null());
        q.ExecSQL();
    }
    // The items follow the header they refer to, one for each origin title. The walker's scope
    // ends with this block, so the grid is released before the destination titles are walked.
    if (trabalho.Active()) {
        TPercurso percurso(trabalho);
        for (; !trabalho.Eof(); trabalho.Next())
            Executa(kInsereOrigem, conversao, trabalho.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat());
    }
    {
        TPercurso percurso(destino);
        // Each item stores the destination title's key, so the row must already carry its final
        // key by now.
        for (; !destino.Eof(); destino.Next())
            Executa(kInsereDestino, conversao, destino.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat());
    }
    // Reached only when every insert worked. An exception before this line leaves the unit
    // incomplete, and its work is undone when it goes out of scope.
    unidade.Complete();
    // The conversion is confirmed: what is open on the connection is committed with it.
    if (db.InTransaction()) db.Commit();
}

void TF_Recebimento_Titulo_Conversao::B_CancelaClick(TObject*) {
    ModalResult = mrCancel;
    TDatabase& db = Q_Titulo_Destino->Database();
    // Undoes what is still uncommitted on the connection. The rows held in the datasets are not
    // touched by it, which is why Cancelar_Operacao follows.
    if (db.InTransaction()) db.Rollback();
    Cancelar_Operacao();
}

void TF_Recebimento_Titulo_Conversao::Cancelar_Operacao() {
    TQuery& trabalho = *Liquidacao().Q_Recebimento_Titulo;
    // The work rows go from the cache only: the settlement empties its work table next time.
    if (trabalho.Active())
        while (!trabalho.IsEmpty()) trabalho.Delete();
    TQuery& destino = *Q_Titulo_Destino;
    // With the query closed no destination title was listed, so there is nothing to delete from
    // the database.
    if (!destino.Active()) return;
    while (!destino.IsEmpty()) destino.Delete();
    // Every deletion applies in one transaction: a failure keeps every saved title.
    AplicaExclusoes(destino);
}

}  // namespace vorna
