/*
 * Lets the user pick cheques from the bank movements and put them on the work list that the cheque
 * screen keeps in work_cheque. The radio group chooses between two queries, the execute button
 * checks the period where one applies and points the shared data source at the chosen query, and
 * the grid shows it. OK, or a double click on the grid, marks the current row in work_cheque,
 * refreshes the cheque screen's table and reopens the queries, so the row just listed drops out.
 * The owner must lead to the cheque screen, which supplies the account and the work table.
 */
#include "finance/payables/U_Impressao_Cheque_Adiciona_Quelnor.h"

#include <memory>
#include <string>

#include "finance/payables/U_Impressao_Cheque_Quelnor.h"
#include "frame/forms/FormKit.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"

namespace vorna {

namespace {

// Only a work_cheque row with imprime = 1 hides a movement. One whose row holds another value is
// still offered, and B_SairClick then updates that row instead of inserting a second one.
constexpr const char* kNaoListado =
    "       AND NOT EXISTS( SELECT * FROM work_cheque\r\n"
    "                               WHERE work_cheque.sequencial_movimento_bancario = "
    "movimento_bancario.sequencial_movimento_bancario\r\n"
    "                                 AND work_cheque.imprime = 1)\r\n";

// The order matters: B_SairClick reads the movement's key by position, as the fourth column, index
// 3.
constexpr const char* kColunas =
    "SELECT Documento,\r\n"
    "       Nominal,\r\n"
    "       Valor,\r\n"
    "       Sequencial_Movimento_Bancario\r\n"
    "  FROM VORNA_FIN.Movimento_Bancario\r\n";

// A cheque counts as unprinted while its Documento is '-'. The other query takes values different
// from '-', so a null Documento matches neither.
const std::string kNaoImpresso = std::string(kColunas) +
                                 " WHERE (Codigo_Especie_Movimento = 'CHE' AND Documento = '-')\r\n"
                                 "       AND\r\n"
                                 "       (Sequencial_Conta_Corrente = :conta)\r\n" +
                                 kNaoListado + "ORDER BY documento ";

// Well formed: the period and the account joined by AND inside balanced parentheses.
const std::string kImpresso = std::string(kColunas) +
                              " WHERE (Codigo_Especie_Movimento = 'CHE' AND Documento <> '-')\r\n"
                              "       AND ((data BETWEEN :inicial AND :final)\r\n"
                              "         AND (Sequencial_Conta_Corrente = :conta))\r\n" +
                              kNaoListado + "ORDER BY documento";

// Builds a closed query owned by the dialog. Its parameters are left for Reabre to fill, since the
// account and period are known only when the list is run.
TQuery* Consulta(TComponent* dono, const char* nome, const std::string& sql) {
    auto* q = CreateComponent<TQuery>(dono, nome);
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    // The labels and the format are applied after every opening, to the fields the open result set
    // offers; a column that is not found is skipped.
    q->AfterOpen = [](TDataSet* ds) {
        static const std::pair<const char*, const char*> kRotulos[] = {
            {"DOCUMENTO", "Nº"}, {"NOMINAL", "Nominal"}, {"VALOR", "Valor"}};
        for (const auto& [campo, rotulo] : kRotulos)
            if (TField* f = ds->FieldByName(campo)) f->SetDisplayLabel(rotulo);
        // Only a numeric field has a display format, hence the cast; with this one 1234.5 shows
        // two decimals and a thousands separator.
        if (auto* v = dynamic_cast<TNumericField*>(ds->FieldByName("VALOR"))) v->DisplayFormat = "###,###,##0.00";
    };
    return q;
}

// Prepares a one-off statement without running it; the text must contain :sequencial, the only
// parameter set here. The caller owns the result, and in a chained call the temporary lives until
// ExecSQL has returned.
std::unique_ptr<TQuery> Comando(const std::string& sql, int sequencial) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    q->ParamByName("sequencial").SetAsInteger(sequencial);
    return q;
}

// Moves the focus only where the control can take it, because SetFocus on a hidden or disabled
// control raises an error.
void Foca(TWinControl* c) {
    if (c->CanFocus()) c->SetFocus();
}

}  // namespace

TF_Impressao_Cheque_Adiciona_Quelnor::TF_Impressao_Cheque_Adiciona_Quelnor(TComponent* owner) : TF_Single_Form(owner) {
    SetName("F_Impressao_Cheque_Adiciona_Quelnor");
    SetCaption("Adicionar Cheques");
    TWinControl* p = this;
    Q_Nao_Impresso = Consulta(this, "Q_Nao_Impresso", kNaoImpresso);
    Q_Impresso = Consulta(this, "Q_Impresso", kImpresso);
    DS_Cheques = CreateComponent<TDataSource>(this, "DS_Cheques");
    RadioGroup1 = CriaControle<TRadioGroup>(this, "RadioGroup1", p);
    RadioGroup1->Items.Add("Não Impressos");
    RadioGroup1->Items.Add("Impressos");
    CriaControle<TLabel>(this, "lblPeriodoInicial", p, "Período Inicial");
    DateEdit_Inicial = CriaControle<TDateEdit>(this, "DateEdit_Inicial", p);
    CriaControle<TLabel>(this, "lblPeriodoFinal", p, "Período Final");
    DateEdit_Final = CriaControle<TDateEdit>(this, "DateEdit_Final", p);
    b_executa = CriaControle<TSpeedButton>(this, "b_executa", p);
    b_executa->Hint = "Executa a consulta";
    b_executa->OnClick = [this](TObject* s) { b_executaClick(s); };
    DBGrid1 = CriaControle<TDBGrid>(this, "DBGrid1", p);
    DBGrid1->SetDataSource(DS_Cheques);
    DBGrid1->SetReadOnly(true);
    // The payee's name read whole beside the cheque's document and value.
    DBGrid1->AddColumn("DOCUMENTO", "Documento").Width = 110;
    DBGrid1->AddColumn("NOMINAL", "Nominal").Width = 320;
    DBGrid1->AddColumn("VALOR", "Valor").Width = 100;
    DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
    B_Sair->SetCaption("&OK");
    B_Cancela = CriaBotao(this, ToolBar1, "B_Cancela", "&Cancela", "", [this](TObject* s) { B_CancelaClick(s); });
    // Comes last because FormCreate uses the radio group and date fields created above.
    FormCreate(this);
}

void TF_Impressao_Cheque_Adiciona_Quelnor::FormCreate(TObject*) {
    // The first option is selected before the click handler is attached, so the handler plays no
    // part in the initial state and the date fields are disabled explicitly below.
    RadioGroup1->SetItemIndex(0);
    RadioGroup1->OnClick = [this](TObject* s) { RadioGroup1Click(s); };
    DateEdit_Inicial->SetEnabled(false);
    DateEdit_Final->SetEnabled(false);
}

// Only the printed list uses a period. Going back to the unprinted list empties both dates, so a
// later switch to printed needs them typed again before the query will run. The grid keeps its
// present rows until the execute button is pressed.
void TF_Impressao_Cheque_Adiciona_Quelnor::RadioGroup1Click(TObject*) {
    const bool impressos = RadioGroup1->ItemIndex() == 1;
    if (!impressos) {
        DateEdit_Inicial->SetText("");
        DateEdit_Final->SetText("");
    }
    DateEdit_Inicial->SetEnabled(impressos);
    DateEdit_Final->SetEnabled(impressos);
}

// Closes the query first so that it runs again with fresh parameters. The account is read from the
// cheque screen at each call, and the period is set only on Q_Impresso because the other statement
// has no such parameters.
void TF_Impressao_Cheque_Adiciona_Quelnor::Reabre(TQuery& q) {
    q.Close();
    q.ParamByName("conta").SetAsInteger(TelaImpressaoCheque(Owner()).seq_conta);
    if (&q == Q_Impresso) {
        q.ParamByName("inicial").SetAsDateTime(DateEdit_Inicial->Date());
        q.ParamByName("final").SetAsDateTime(DateEdit_Final->Date());
    }
    q.Open();
}

void TF_Impressao_Cheque_Adiciona_Quelnor::b_executaClick(TObject*) {
    Foca(DBGrid1);
    if (RadioGroup1->ItemIndex() != 1) {
        Reabre(*Q_Nao_Impresso);
        DS_Cheques->SetDataSet(Q_Nao_Impresso);
        return;
    }
    // Both checks come before Reabre, and Abort leaves the handler, so a refused period keeps the
    // list already in the grid.
    if (Trim(DateEdit_Inicial->Text()).empty() || Trim(DateEdit_Final->Text()).empty()) {
        MessageDlg("Período inicial e/ou final não pode ficar em branco !", mtError, {mbOK});
        Foca(DateEdit_Inicial);
        Abort();
    }
    // Equal dates pass: BETWEEN includes both ends, so the same day in both fields selects
    // movements dated exactly that day.
    if (DateEdit_Final->Date() < DateEdit_Inicial->Date()) {
        MessageDlg("Período inicial não pode ser maior que o final !", mtError, {mbOK});
        Foca(DateEdit_Inicial);
        Abort();
    }
    Reabre(*Q_Impresso);
    DS_Cheques->SetDataSet(Q_Impresso);
}

// Lists the current cheque and leaves the dialog open for the next one. Without an open list that
// has rows, it does nothing.
void TF_Impressao_Cheque_Adiciona_Quelnor::B_SairClick(TObject*) {
    TDataSet* lista = DS_Cheques->DataSet();
    if (!lista || !lista->Active() || lista->IsEmpty()) return;
    const int sequencial = lista->Fields()[3]->AsInteger();
    // The work list is looked up again because the grid's rows were read earlier. There are three
    // outcomes: a row with imprime = 1 is refused, a row with another value is switched back on,
    // and no row leads to an insert.
    auto existe = Comando("SELECT imprime FROM Work_Cheque\r\nWHERE (sequencial_movimento_bancario = :sequencial)", sequencial);
    existe->Open();
    if (!existe->IsEmpty() && existe->Fields()[0]->AsInteger() == 1) {
        MessageDlg("Este registro já existe !", mtError, {mbOK});
        Foca(DBGrid1);
        Abort();
    }
    if (!existe->IsEmpty()) {
        // Only the flag changes, so the payee and value already held in the work row are kept.
        Comando("UPDATE Work_Cheque\r\nSET imprime = 1\r\nWHERE sequencial_movimento_bancario = :sequencial", sequencial)
            ->ExecSQL();
    } else {
        // The new row is copied from the bank movement inside the database, by key, not from the
        // values shown in the grid; the literal 1 fills IMPRIME.
        Comando("INSERT INTO work_cheque (SEQUENCIAL_MOVIMENTO_BANCARIO,SEQUENCIAL_CONTA_CORRENTE,DOCUMENTO,NOMINAL,VALOR,"
                "IMPRIME,RECIBO,DATA)\r\n"
                "SELECT sequencial_movimento_bancario,sequencial_conta_corrente,documento,nominal,valor,1, "
                "imprime_recibo,data\r\n"
                "FROM vorna_fin.movimento_bancario\r\n"
                "WHERE (sequencial_movimento_bancario = :sequencial)",
                sequencial)
            ->ExecSQL();
    }
    // The row was written by a separate statement, so the cheque screen's open table must be
    // refreshed to show it.
    TTable& trabalho = *TelaImpressaoCheque(Owner()).TB_Work_Cheque;
    if (trabalho.Active()) trabalho.Refresh();
    // Both queries can be open at once, since running one does not close the other. A query that
    // was never run stays closed.
    for (TQuery* q : {Q_Nao_Impresso, Q_Impresso})
        if (q->Active()) Reabre(*q);
}

void TF_Impressao_Cheque_Adiciona_Quelnor::B_CancelaClick(TObject*) { Close(); }

void TF_Impressao_Cheque_Adiciona_Quelnor::DBGrid1DblClick(TObject* s) {
    if (DBGrid1->Enabled()) B_SairClick(s);
}

}  // namespace vorna
