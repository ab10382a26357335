/*
 * Runs the receipt of a settlement's titles by cheques: pick a usable account, adjust the title
 * rows, enter the cheques, then save or undo the lot. Both grids work on datasets that belong to
 * the settlement form, reached through Liquidacao, so that form must exist before this one is
 * built. The add, change and delete handlers make sure a transaction is open, hand the row to one
 * of two detail forms and then refresh the totals. OK compares the two totals, writes the receipts
 * and their cheque links, commits and lets the settlement run. Cancel rolls back and then removes
 * the rows left in both datasets.
 */
#include "finance/receivables/U_Recebimento_Titulo_Cheque.h"

#include <memory>
#include <string>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/FormKit.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Menus.h"

namespace vorna {

// The destructor clears this pointer only when it still points at the form being destroyed.
TF_Recebimento_Titulo_Cheque* F_Recebimento_Titulo_Cheque = nullptr;

namespace {

// The usable accounts: active, of the local company (or a company that has it as a branch) when
// the local-company switch is on, and allowed to the settlement kind.
constexpr const char* kContas =
    "  FROM vorna_fin.conta_corrente c\r\n"
    "  JOIN vorna_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia\r\n"
    "  JOIN vorna_fin.banco b ON b.codigo_banco = a.codigo_banco\r\n"
    " WHERE c.ativa = 'S'\r\n"
    "   AND vorna_fin.pkg_tipo_baixa.permissao_conta_corrente(:tipo_baixa, c.sequencial_conta_corrente) = 1\r\n";
// Appended to kContas only when the local-company switch is on. The :empresa parameter exists only
// then, so callers must set it under the same condition.
constexpr const char* kContaEmpresa =
    "   AND (c.codigo_empresa = :empresa\r\n"
    "        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM vorna_fis.filial f\r\n"
    "                                 WHERE f.codigo_empresa_filial = :empresa))\r\n";

// Walks the whole dataset and leaves it on the first row, so a caller loses its current position.
// Null amounts are skipped, and an empty dataset gives 0. The controls are disabled during the
// walk so the bound grid does not scroll along.
double Soma(TDataSet& d, const char* campo) {
    double total = 0;
    d.DisableControls();
    for (d.First(); !d.Eof(); d.Next()) {
        const TField* f = d.FieldByName(campo);
        if (!f->IsNull()) total += f->AsFloat();
    }
    d.First();
    d.EnableControls();
    return total;
}

// A missing, null or empty setting counts as off; only the value 1 turns the company filter on.
bool EmpresaLocalLigada() {
    const Variant v = RetornaConfiguracao("UTILIZA_EMPRESA_LOCAL");
    return !v.IsNull() && !v.IsEmpty() && v.AsDouble() == 1;
}

// Keeps the read-only state and the colour together, so a locked edit also looks locked.
void Trava(TControl* c, bool trava) {
    c->SetReadOnly(trava);
    c->Color = trava ? clBtnFace : clWindow;
}

}  // namespace

// Liquidacao is called before any control is made because both grids need its data sources; it
// throws when there is no settlement form. FormCreate runs at the very end, when the controls and
// handlers are in place.
TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(TComponent* owner) : TFilter(owner) {
    SetName("F_Recebimento_Titulo_Cheque");
    SetCaption("Detalhes Recebimento");
    TF_Recebimento_Titulo& l = Liquidacao();
    lblConta = CriaControle<TLabel>(this, "lblConta", this, "Conta Corrente");
    Edit3 = CriaControle<TEdit>(this, "Edit3", this);
    Edit3->OnExit = [this](TObject* s) { Edit3Exit(s); };
    Edit3->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { Edit3KeyDown(s, k, sh); };
    b_conta = CriaControle<TSpeedButton>(this, "b_conta", this);
    b_conta->OnClick = [this](TObject* s) { b_contaClick(s); };
    lbNomeConta = CriaControle<TLabel>(this, "lbNomeConta", this);
    lbBanco = CriaControle<TLabel>(this, "lbBanco", this);
    lbNomeBanco = CriaControle<TLabel>(this, "lbNomeBanco", this);
    lbAgencia = CriaControle<TLabel>(this, "lbAgencia", this);
    lbNomeAgencia = CriaControle<TLabel>(this, "lbNomeAgencia", this);

    Q_Total = CreateComponent<TQuery>(this, "Q_Total");
    Q_Total->SetDatabaseName("Data_Base");
    // The total is summed by the database over the work table, not over the rows held in the
    // grid's dataset, so it has to be queried again after a change to a title.
    Q_Total->SQL.SetText("SELECT SUM(VALOR_LIQUIDO) TOTAL FROM WORK_RECEBIMENTO");
    DS_Total = CreateComponent<TDataSource>(this, "DS_Total");
    DS_Total->SetDataSet(Q_Total);
    lbTotalTitulos = CriaControle<TLabel>(this, "lbTotalTitulos", this);

    PopupMenu_Titulo = CreateComponent<TPopupMenu>(this, "PopupMenu_Titulo");
    ModificaTitulo1 = CriaItemMenu(this, PopupMenu_Titulo, "ModificaTitulo1", "&Modifica", "Enter",
                                   [this](TObject* s) { b_modificaClick(s); });
    // A menu shortcut does not pass through the button, so the handler checks the button's state
    // itself. Otherwise Ctrl+Del would delete a title while b_exclui is disabled.
    ExcluiTitulo1 = CriaItemMenu(this, PopupMenu_Titulo, "ExcluiTitulo1", "&Exclui", "Ctrl+Del", [this](TObject* s) {
        if (b_exclui->Enabled()) b_excluiClick(s);
    });
    DBGrid1 = CriaControle<TDBGrid>(this, "DBGrid1", this);
    DBGrid1->SetDataSource(l.DS_Recebimento_Titulo);
    DBGrid1->SetReadOnly(true);
    DBGrid1->PopupMenu = PopupMenu_Titulo;
    // The first pair fixes the element type of the list, which is why the others can be plain
    // braces. Their order is the column order of the grid.
    for (const auto& [campo, titulo] : {std::pair{"CODIGO_ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Título"},
                                        {"VALOR_BRUTO", "Valor"}, {"ACRESCIMOS", "Acréscimos"},
                                        {"DESCONTOS", "Descontos"}, {"VALOR_LIQUIDO", "Líquido"}})
        DBGrid1->AddColumn(campo, titulo);
    DBGrid1->OnDblClick = [this](TObject* s) { b_modificaClick(s); };
    b_modifica = CriaControle<TSpeedButton>(this, "b_modifica", this, "Modifica");
    b_modifica->OnClick = [this](TObject* s) { b_modificaClick(s); };
    b_exclui = CriaControle<TSpeedButton>(this, "b_exclui", this, "Exclui");
    b_exclui->OnClick = [this](TObject* s) { b_excluiClick(s); };

    PopupMenu_Cheque = CreateComponent<TPopupMenu>(this, "PopupMenu_Cheque");
    Adiciona1 = CriaItemMenu(this, PopupMenu_Cheque, "Adiciona1", "&Adiciona", "Ins", [this](TObject* s) {
        if (SpeedButton1->Enabled()) SpeedButton1Click(s);
    });
    Modifica1 = CriaItemMenu(this, PopupMenu_Cheque, "Modifica1", "&Modifica", "Enter",
                             [this](TObject* s) { SpeedButton2Click(s); });
    Exclui1 = CriaItemMenu(this, PopupMenu_Cheque, "Exclui1", "&Exclui", "Ctrl+Del", [this](TObject* s) {
        if (SpeedButton3->Enabled()) SpeedButton3Click(s);
    });
    DBGrid2 = CriaControle<TDBGrid>(this, "DBGrid2", this);
    DBGrid2->SetDataSource(l.DS_Cheque_Pre);
    DBGrid2->SetReadOnly(true);
    DBGrid2->PopupMenu = PopupMenu_Cheque;
    for (const auto& [campo, titulo] : {std::pair{"CODIGO_BANCO", "Banco"}, {"CODIGO_AGENCIA", "Agência"},
                                        {"NUMERO_CONTA", "Conta"}, {"NUMERO_CHEQUE", "Cheque"},
                                        {"CLIENTE", "Sacado"}, {"VALOR", "Valor"}})
        DBGrid2->AddColumn(campo, titulo);
    DBGrid2->OnDblClick = [this](TObject* s) { SpeedButton2Click(s); };
    SpeedButton1 = CriaControle<TSpeedButton>(this, "SpeedButton1", this, "Adiciona");
    SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
    SpeedButton2 = CriaControle<TSpeedButton>(this, "SpeedButton2", this, "Modifica");
    SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
    SpeedButton3 = CriaControle<TSpeedButton>(this, "SpeedButton3", this, "Exclui");
    SpeedButton3->OnClick = [this](TObject* s) { SpeedButton3Click(s); };
    lbTotalCheque = CriaControle<TLabel>(this, "lbTotalCheque", this);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    FormCreate(this);
}

// The detail forms go first, while this form is still whole. The handlers are then cleared because
// they capture this and must not be called during the rest of the destruction.
TF_Recebimento_Titulo_Cheque::~TF_Recebimento_Titulo_Cheque() {
    FormDestroy(this);
    OnShow = nullptr;
    OnKeyDown = nullptr;
    if (F_Recebimento_Titulo_Cheque == this) F_Recebimento_Titulo_Cheque = nullptr;
}

// The owner is preferred over the global form, so a receipt created by a particular settlement
// works on that one's datasets. With neither available it throws instead of returning a null
// reference.
TF_Recebimento_Titulo& TF_Recebimento_Titulo_Cheque::Liquidacao() const {
    if (auto* f = dynamic_cast<TF_Recebimento_Titulo*>(Owner())) return *f;
    if (!F_Recebimento_Titulo) throw Exception("TF_Recebimento_Titulo_Cheque sem o formulário de liquidação");
    return *F_Recebimento_Titulo;
}

// The two detail forms live as long as this form and are reused for every row edited; FormDestroy
// deletes them.
void TF_Recebimento_Titulo_Cheque::FormCreate(TObject*) {
    F_Detalhe_Titulo = new TF_Recebimento_Titulo_Banco_Detalhe(this);
    F_Detalhe_Cheque = new TF_Recebimento_Titulo_Cheque_Detalhe(this);
}

void TF_Recebimento_Titulo_Cheque::FormDestroy(TObject*) {
    delete F_Detalhe_Cheque;
    F_Detalhe_Cheque = nullptr;
    delete F_Detalhe_Titulo;
    F_Detalhe_Titulo = nullptr;
}

// Can be called any number of times: a transaction already open simply goes on. The database is
// the one of the cheque query, the same one that OK commits and Cancel rolls back.
void TF_Recebimento_Titulo_Cheque::IniciaTransacao() {
    TDatabase& db = Liquidacao().Q_Cheque_Pre->Database();
    if (!db.InTransaction()) db.StartTransaction();
}

// Closing and reopening runs the sum again. SUM over no rows returns one row with a null, which is
// shown as 0.00.
void TF_Recebimento_Titulo_Cheque::AbreTotal() {
    Q_Total->Close();
    Q_Total->Open();
    const TField* t = Q_Total->Fields().Fields(0);
    lbTotalTitulos->SetCaption(FormatFloat(",0.00", t->IsNull() ? 0 : t->AsFloat()));
}

// Opens the transaction, fills the totals and then takes the account from the settlement kind.
// Adding and deleting are possible only when operacao_cheque is "N"; the change buttons stay
// enabled in the other modes. The caller must therefore set operacao_cheque before showing the
// form.
void TF_Recebimento_Titulo_Cheque::FormShow(TObject*) {
    const bool novo = operacao_cheque == "N";
    for (TSpeedButton* b : {SpeedButton1, SpeedButton3, b_exclui}) b->SetEnabled(novo);
    IniciaTransacao();
    AbreTotal();
    TF_Recebimento_Titulo& l = Liquidacao();
    // The grids here are bound to the settlement's datasets and can follow them only while their
    // controls are enabled.
    l.Q_Recebimento_Titulo->EnableControls();
    l.Q_Cheque_Pre->EnableControls();
    Valor_Total_Cheque();

    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    // The left join keeps the kind's row even when it names no account, so an empty result means
    // that the kind itself was not found.
    q->SQL.SetText("SELECT C.NUMERO_CONTA, T.PERMITE_ALTERAR_CONTA\r\n"
                   "  FROM VORNA_FIN.TIPO_BAIXA T\r\n"
                   "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\r\n"
                   " WHERE T.CODIGO_TIPO_BAIXA = :CODIGO_TIPO_BAIXA");
    // An empty or non-numeric kind becomes 0 instead of raising a conversion error.
    q->ParamByName("CODIGO_TIPO_BAIXA").SetAsInteger(StrToIntDef(Trim(l.Edit3->Text()), 0));
    q->Open();
    Edit3->SetText(q->IsEmpty() ? "" : q->FieldByName("NUMERO_CONTA")->AsString());
    // Filled from the kind: an unusable account is not announced, and the showing stops here.
    if (!ValidaConta()) return;
    // The account may be changed only when the flag is present and not zero; a null flag locks the
    // edit and its search button alike.
    const TField* permite = q->IsEmpty() ? nullptr : q->FieldByName("PERMITE_ALTERAR_CONTA");
    const bool altera = permite && !permite->IsNull() && permite->AsFloat() != 0;
    Trava(Edit3, !altera);
    b_conta->SetEnabled(altera);
}

// Setting the key to 0 marks it as handled, so F4 does nothing further. The shift state is
// ignored, so combinations with F4 are dropped too.
void TF_Recebimento_Titulo_Cheque::FormKeyDown(TObject*, unsigned short& key, TShiftState) {
    if (key == VK_F4) key = 0;
}

// Looks the typed number up among the accounts allowed for the kind and, on success, fills the
// name, bank and branch labels. It shows no message, which lets FormShow fail quietly while
// Edit3Exit reports the error. When it returns false the labels are left as they were.
bool TF_Recebimento_Titulo_Cheque::ValidaConta() {
    TF_Recebimento_Titulo& l = Liquidacao();
    const bool porEmpresa = EmpresaLocalLigada();
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(std::string("SELECT c.nome, b.codigo_banco, b.nome nome_banco, a.codigo_agencia, a.nome nome_agencia\r\n") +
                   kContas + (porEmpresa ? kContaEmpresa : "") + "   AND c.numero_conta = :conta");
    q->ParamByName("tipo_baixa").SetAsInteger(StrToIntDef(Trim(l.Edit3->Text()), 0));
    // Bound only when kContaEmpresa is part of the text; without it the statement has no such
    // parameter.
    if (porEmpresa) q->ParamByName("empresa").SetAsFloat(l.EmpresaLocal());
    q->ParamByName("conta").SetAsString(Edit3->Text());
    q->Open();
    if (q->IsEmpty()) return false;
    lbNomeConta->SetCaption(q->FieldByName("nome")->AsString());
    lbBanco->SetCaption(q->FieldByName("codigo_banco")->AsString());
    lbNomeBanco->SetCaption(q->FieldByName("nome_banco")->AsString());
    lbAgencia->SetCaption(q->FieldByName("codigo_agencia")->AsString());
    lbNomeAgencia->SetCaption(q->FieldByName("nome_agencia")->AsString());
    return true;
}

// An invalid number brings the focus back, and Abort then raises the silent exception that stops
// the action under way. The CanFocus test comes first because focusing a hidden or disabled edit
// fails.
void TF_Recebimento_Titulo_Cheque::Edit3Exit(TObject*) {
    if (ValidaConta()) return;
    MessageDlg("Número de Conta Corrente Inválido !", mtError, {mbOK});
    if (Edit3->CanFocus()) Edit3->SetFocus();
    Abort();
}

// F3 follows the state of b_conta, so the search cannot get round an account that the kind locks.
void TF_Recebimento_Titulo_Cheque::Edit3KeyDown(TObject* sender, unsigned short& key, TShiftState) {
    if (key == VK_F3 && b_conta->Enabled()) b_contaClick(sender);
}

// Builds the search on the same conditions as ValidaConta, so the list offers the accounts that
// the typed check would accept. The :WordSearch parameter is not bound here; the search form is
// told to handle it through its WordSearch flag.
void TF_Recebimento_Titulo_Cheque::b_contaClick(TObject*) {
    TF_Recebimento_Titulo& l = Liquidacao();
    const bool porEmpresa = EmpresaLocalLigada();
    TQuery& q = *PesquisaGlobal().Query;
    q.Close();
    q.SQL.SetText(std::string("SELECT c.numero_conta \"Conta\", c.nome \"Nome\", a.nome \"Agência\", b.nome \"Banco\"\r\n") +
                  kContas + (porEmpresa ? kContaEmpresa : "") + "   AND c.nome like :WordSearch");
    q.ParamByName("tipo_baixa").SetAsInteger(StrToIntDef(Trim(l.Edit3->Text()), 0));
    if (porEmpresa) q.ParamByName("empresa").SetAsFloat(l.EmpresaLocal());
    PesquisaGlobal().ResultField = 1;
    PesquisaGlobal().WordSearch = true;
    const Variant escolha = PesquisaGlobal().Open();
    // Leaving the search without a choice keeps the current account.
    if (escolha.IsNull() || escolha.IsEmpty()) return;
    Edit3->SetText(escolha.AsString());
    // The chosen number goes through the same check as a typed one, which also loads the labels.
    Edit3Exit(Edit3);
}

// Allows one title with many cheques, or many titles with one cheque, but not many with many. With
// 3 titles and 1 cheque, adding is disabled; delete the cheque, or bring the titles down to 1, and
// it is enabled again. It must run after any change to either row count.
void TF_Recebimento_Titulo_Cheque::RegraAdiciona() {
    TF_Recebimento_Titulo& l = Liquidacao();
    const bool umPorVarios = l.Q_Recebimento_Titulo->RecordCount() > 1 && !l.Q_Cheque_Pre->IsEmpty();
    SpeedButton1->SetEnabled(!umPorVarios);
}

void TF_Recebimento_Titulo_Cheque::SpeedButton1Click(TObject*) {
    TF_Recebimento_Titulo& l = Liquidacao();
    IniciaTransacao();
    operacao = "N";
    // Must be read before NovoRegistro, while the dataset still shows whether this is the first
    // cheque. It is true for the first one and false for those that follow.
    F_Detalhe_Cheque->mostra_valor = l.Q_Cheque_Pre->IsEmpty();
    F_Detalhe_Cheque->NovoRegistro(*l.Q_Cheque_Pre);
    RegraAdiciona();
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton2Click(TObject*) {
    TF_Recebimento_Titulo& l = Liquidacao();
    if (l.Q_Cheque_Pre->IsEmpty()) return;
    IniciaTransacao();
    operacao = "A";
    // A further cheque can be started from the detail form only during a new receipt, as with
    // SpeedButton1 here.
    F_Detalhe_Cheque->B_Novo->SetEnabled(operacao_cheque == "N");
    F_Detalhe_Cheque->AlteraRegistro(*l.Q_Cheque_Pre);
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton3Click(TObject*) {
    TF_Recebimento_Titulo& l = Liquidacao();
    if (l.Q_Cheque_Pre->IsEmpty()) return;
    IniciaTransacao();
    F_Detalhe_Cheque->ExcluiRegistro(*l.Q_Cheque_Pre);
    // Deleting the only cheque of several titles makes adding possible again.
    RegraAdiciona();
    Valor_Total_Cheque();
}

// The total is queried again afterwards because the detail form can change the net amount of the
// title.
void TF_Recebimento_Titulo_Cheque::b_modificaClick(TObject*) {
    TF_Recebimento_Titulo& l = Liquidacao();
    if (l.Q_Recebimento_Titulo->IsEmpty()) return;
    IniciaTransacao();
    F_Detalhe_Titulo->AlteraRegistro(*l.Q_Recebimento_Titulo);
    AbreTotal();
}

void TF_Recebimento_Titulo_Cheque::b_excluiClick(TObject*) {
    TF_Recebimento_Titulo& l = Liquidacao();
    if (l.Q_Recebimento_Titulo->IsEmpty()) return;
    IniciaTransacao();
    F_Detalhe_Titulo->ExcluiRegistro(*l.Q_Recebimento_Titulo);
    AbreTotal();
    // Going from two titles to one lifts the limit of a single cheque.
    RegraAdiciona();
}

// A closed cheque dataset shows 0.00. An open one is left on its first row by Soma.
void TF_Recebimento_Titulo_Cheque::Valor_Total_Cheque() {
    TQuery& c = *Liquidacao().Q_Cheque_Pre;
    lbTotalCheque->SetCaption(FormatFloat(",0.00", c.Active() ? Soma(c, "VALOR") : 0));
}

// Nothing is written until both totals read the same. Comparing the formatted text ignores binary
// residue: 0.1 + 0.2 and 0.3 differ as doubles, but both read 0.30. Two empty datasets also match,
// at 0.00, and then no receipt is written.
void TF_Recebimento_Titulo_Cheque::B_OKClick(TObject*) {
    TF_Recebimento_Titulo& l = Liquidacao();
    TQuery& trabalho = *l.Q_Recebimento_Titulo;
    TQuery& cheques = *l.Q_Cheque_Pre;
    // Compared as the user reads them: two decimals.
    if (FormatFloat(",##0.00", Soma(trabalho, "VALOR_LIQUIDO")) != FormatFloat(",##0.00", Soma(cheques, "VALOR"))) {
        MessageDlg("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\rProcessamento Cancelado.",
                   mtWarning, {mbOK});
        // Leaves before any receipt is written and with ModalResult unset, so the user can correct
        // the amounts and press OK again.
        Abort();
    }
    TDatabase& db = cheques.Database();
    IniciaTransacao();
    // When an existing receipt is only shown, no rows are inserted, but the commit and the
    // settlement call below still run.
    if (operacao_cheque == "N" && !trabalho.IsEmpty()) {
        try {
            // Nothing is written over a title another session settled or changed since it was listed.
            l.ConfereTitulosLidos();
            auto recebimento = std::make_unique<TQuery>();
            recebimento->SetDatabaseName("Data_Base");
            recebimento->SQL.SetText(
                "INSERT INTO VORNA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER,\r\n"
                "       CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,\r\n"
                "       DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2)\r\n"
                "VALUES (:ID_RECEBIMENTO_TITULO_CHEQUE, :SEQUENCIAL_TITULO_RECEBER, :CONTA_ACRESCIMO1, :CODIGO_TIPO_BAIXA,\r\n"
                "        :VALOR_BRUTO, :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA,\r\n"
                "        :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2)");
            auto link = std::make_unique<TQuery>();
            link->SetDatabaseName("Data_Base");
            link->SQL.SetText(
                "INSERT INTO VORNA_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, ID_RECEBIMENTO_TITULO_CHEQUE,\r\n"
                "       SEQUENCIAL_CHEQUE_PRE)\r\n"
                "VALUES (VORNA_FIN.SQ_LINK_RECEBIMENTO_CHEQUE.NEXTVAL, :ID_RECEBIMENTO_TITULO_CHEQUE, :SEQUENCIAL_CHEQUE_PRE)");
            trabalho.DisableControls();
            for (trabalho.First(); !trabalho.Eof(); trabalho.Next()) {
                // The id is fetched before the insert because the link rows below need it as well.
                // The link's own id is drawn inside its statement, since nothing here uses it.
                const double id = ProximoSequencial("VORNA_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE");
                recebimento->ParamByName("ID_RECEBIMENTO_TITULO_CHEQUE").SetAsFloat(id);
                // Each name serves both as the work-row field and as the insert parameter, so a
                // new column needs the same name on both sides. Nulls are stored as 0, accounts
                // included.
                for (const char* c : {"SEQUENCIAL_TITULO_RECEBER", "CONTA_ACRESCIMO1", "CODIGO_TIPO_BAIXA", "VALOR_BRUTO",
                                      "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2",
                                      "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"}) {
                    const TField* f = trabalho.FieldByName(c);
                    recebimento->ParamByName(c).SetAsFloat(f->IsNull() ? 0 : f->AsFloat());
                }
                recebimento->ParamByName("DATA").SetAsDateTime(trabalho.FieldByName("DATA")->AsDateTime());
                recebimento->ExecSQL();
                // Links this receipt to every cheque: 1 title with 2 cheques gives 2 links, and 3
                // titles with 1 cheque give 3. The cheque loop restarts from the first row for
                // each title.
                for (cheques.First(); !cheques.Eof(); cheques.Next()) {
                    link->ParamByName("ID_RECEBIMENTO_TITULO_CHEQUE").SetAsFloat(id);
                    link->ParamByName("SEQUENCIAL_CHEQUE_PRE").SetAsFloat(cheques.FieldByName("SEQUENCIAL_CHEQUE_PRE")->AsFloat());
                    link->ExecSQL();
                }
            }
            trabalho.First();
            trabalho.EnableControls();
            cheques.First();
        } catch (...) {
            // One failed insert undoes the receipts and links already written in this transaction.
            // The exception goes on to the caller, so neither the commit nor the settlement call
            // is reached.
            trabalho.EnableControls();
            if (db.InTransaction()) db.Rollback();
            throw;
        }
    }
    // The receipts are committed before the settlement starts. ModalResult comes last, so the form
    // ends as OK only after b_executaClick has returned.
    if (db.InTransaction()) db.Commit();
    l.b_executaClick(this);
    ModalResult = mrOk;
}

// The rollback comes first and ends the open transaction; Cancelar_Operacao then deletes the
// remaining cheques and applies those deletions on their own.
void TF_Recebimento_Titulo_Cheque::B_CancelaClick(TObject*) {
    ModalResult = mrCancel;
    TDatabase& db = Liquidacao().Q_Cheque_Pre->Database();
    if (db.InTransaction()) db.Rollback();
    Cancelar_Operacao();
}

// Deletes until the dataset is empty instead of stepping with Next, because a deletion already
// brings another row under the cursor. Only the cheque deletions are applied to the database.
void TF_Recebimento_Titulo_Cheque::Cancelar_Operacao() {
    TF_Recebimento_Titulo& l = Liquidacao();
    TQuery& trabalho = *l.Q_Recebimento_Titulo;
    // The work rows go from the cache only: the settlement empties its work table next time.
    if (trabalho.Active())
        while (!trabalho.IsEmpty()) trabalho.Delete();
    TQuery& cheques = *l.Q_Cheque_Pre;
    // A cheque dataset that was never opened has no deletions to apply.
    if (!cheques.Active()) return;
    while (!cheques.IsEmpty()) cheques.Delete();
    // Every deletion applies in one transaction: a failure keeps every saved cheque.
    AplicaExclusoes(cheques);
}

}  // namespace vorna
