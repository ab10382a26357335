// The settlement form's cheque rows: the cheques entered during a settlement by pre-dated
// cheques, with their defaults on a new row and the agency and species keys resolved before each
// post; and the step that hands the work rows to the cheque receipt form.
#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Cheque.h"
#include "frame/U_Funcoes.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBCtrls.h"

namespace vorna {

namespace {

// The cheques of the base date entered after the sequence value taken when the settlement began.
constexpr const char* kChequePre =
    "SELECT * FROM VORNA_FIN.V_CHEQUE_PRE\r\n"
    "WHERE TRUNC(DATA) = :DATA\r\n"
    "AND SEQUENCIAL_CHEQUE_PRE > :ultima_sequence";

// The columns the update object writes: inserted always, updated unless said; dates truncated.
struct TColunaCheque {
    // Serves three purposes under one spelling: the table column, the field of the query's row and
    // the name of the parameter that carries the value.
    const char* nome;
    // False keeps the column out of the UPDATE: the two company columns and the current account
    // are fixed when the cheque is inserted, and a later edit of the row does not reach the table
    // for them.
    bool atualiza;
    const char* valor;   // the value's expression, "" for the plain parameter
};
// The key SEQUENCIAL_CHEQUE_PRE is left out because InsereCheque adds it on its own and an update
// must never change it. CODIGO_ESPECIE, DESCRICAO_ESPECIE and VALOR_BAIXADO are fields of the row
// that are not written either; of the species only its key is stored.
constexpr TColunaCheque kColunasCheque[] = {
    {"SEQUENCIAL_COBRANCA", true, ""},       {"CODIGO_CLIENTE", true, ""},
    {"CODIGO_EMPENHO", true, ""},            {"CODIGO_TIPO_BAIXA", true, ""},
    {"CODIGO_BANCO", true, ""},              {"CODIGO_AGENCIA", true, ""},
    {"NUMERO_CONTA", true, ""},              {"NUMERO_CHEQUE", true, ""},
    {"TIPO_PESSOA", true, ""},               {"CPF", true, ""},
    {"VALOR", true, ""},                     {"DATA", true, "TRUNC(:DATA)"},
    {"VENCIMENTO_ORIGINAL", true, "TRUNC(:VENCIMENTO_ORIGINAL)"},
    {"VENCIMENTO", true, "TRUNC(:VENCIMENTO)"},
    {"DATA_DEVOLUCAO", true, "TRUNC(:DATA_DEVOLUCAO)"},
    {"NUMERO_COBRANCA", true, ""},           {"ACRESCIMO", true, ""},
    {"DESCONTO", true, ""},                  {"CODIGO_EMPRESA", false, ""},
    {"CODIGO_EMPRESA_LOCAL", false, ""},     {"SEQUENCIAL_AGENCIA", true, ""},
    {"PORTADOR", true, ""},                  {"CODIGO_REPRESENTANTE", true, ""},
    {"SEQUENCIAL_CONTA_CORRENTE", false, ""}, {"SEQUENCIAL_ESPECIE_TITULO", true, ""},
    {"CODIGO_BARRA", true, ""},
};

// VALOR has an empty expression and gives ":VALOR", while DATA gives "TRUNC(:DATA)", which drops
// the time of day before the date is stored.
std::string Valor(const TColunaCheque& c) { return *c.valor ? c.valor : std::string(":") + c.nome; }

// Column names and values grow in the same loop, so position n of one list belongs to position n
// of the other. A column added to the table above enters the statement without a change here.
std::string InsereCheque() {
    std::string colunas = "SEQUENCIAL_CHEQUE_PRE", valores = ":SEQUENCIAL_CHEQUE_PRE";
    for (const TColunaCheque& c : kColunasCheque) {
        colunas += std::string(", ") + c.nome;
        // An empty collection number is stored as 0.
        valores += ", " + (std::string(c.nome) == "NUMERO_COBRANCA" ? std::string("NVL(:NUMERO_COBRANCA, 0)") : Valor(c));
    }
    return "INSERT INTO VORNA_FIN.CHEQUE_PRE (" + colunas + ")\r\nVALUES (" + valores + ")";
}

// Builds the SET list from the columns marked for update. The WHERE uses the OLD_ value of the
// key, the one the row had when it was read, so the statement finds the stored cheque whatever the
// edited row now holds.
std::string AtualizaCheque() {
    std::string pares;
    for (const TColunaCheque& c : kColunasCheque)
        if (c.atualiza) pares += (pares.empty() ? "  " : ",\r\n  ") + std::string(c.nome) + " = " + Valor(c);
    return "UPDATE VORNA_FIN.CHEQUE_PRE SET\r\n" + pares +
           "\r\nWHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE";
}

bool Vazio(const Variant& v) { return v.IsNull() || v.IsEmpty(); }

// A missing value clears the field to null, so that neither an empty text nor a zero ends up in a
// key column where no key was found.
void Atribui(TField* f, const Variant& v) {
    if (Vazio(v)) f->Clear();
    else f->SetAsVariant(v);
}

// A bank code is a whole number of digits; anything else names no bank.
bool CodigoNumerico(const std::string& texto) {
    // At most nine digits are accepted, so the largest code is 999999999. "001" passes and is
    // later bound as 1; an empty text, "12a", "-1" and "1.5" are refused, which keeps the later
    // numeric conversion from failing.
    if (texto.empty() || texto.size() > 9) return false;
    for (char c : texto)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

// Builds the query but leaves it closed: DATA and ultima_sequence have no values until
// RecebePorCheque binds them for a settlement.
void TF_Recebimento_Titulo::CriaChequePre() {
    Q_Cheque_Pre = CreateComponent<TQuery>(this, "Q_Cheque_Pre");
    Q_Cheque_Pre->SetDatabaseName("Data_Base");
    Q_Cheque_Pre->SQL.SetText(kChequePre);
    // With cached updates a posted cheque stays in the query's memory until the updates are
    // applied; only then do the three statements below run.
    Q_Cheque_Pre->SetCachedUpdates(true);
    UpdateSQL3 = CreateComponent<TUpdateSQL>(this, "UpdateSQL3");
    UpdateSQL3->InsertSQL.SetText(InsereCheque());
    UpdateSQL3->ModifySQL.SetText(AtualizaCheque());
    UpdateSQL3->DeleteSQL.SetText("DELETE FROM VORNA_FIN.CHEQUE_PRE\r\nWHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE");
    // The rows are read from the view V_CHEQUE_PRE, but the update object sends every change to
    // the table CHEQUE_PRE.
    Q_Cheque_Pre->SetUpdateObject(UpdateSQL3);
    Q_Cheque_Pre->AfterOpen = [this](TDataSet* d) { Q_Cheque_PreAfterOpen(d); };
    Q_Cheque_Pre->BeforeInsert = [this](TDataSet* d) { Q_Cheque_PreBeforeInsert(d); };
    Q_Cheque_Pre->AfterInsert = [this](TDataSet* d) { Q_Cheque_PreAfterInsert(d); };
    Q_Cheque_Pre->BeforePost = [this](TDataSet* d) { Q_Cheque_PreBeforePost(d); };
    DS_Cheque_Pre = CreateComponent<TDataSource>(this, "DS_Cheque_Pre");
    DS_Cheque_Pre->SetDataSet(Q_Cheque_Pre);
}

// A column that the view lacks, or one that is not numeric, is passed over without an error.
void TF_Recebimento_Titulo::Q_Cheque_PreAfterOpen(TDataSet* d) {
    for (const char* c : {"VALOR", "VALOR_BAIXADO", "ACRESCIMO", "DESCONTO"})
        if (auto* f = dynamic_cast<TNumericField*>(d->FindField(c))) f->DisplayFormat = "##,###,##0.00";
}

// Counts the cheques already in the query just before another is added; the number is a count of
// rows, not a sum of amounts. With three cheques entered it becomes 3, and with none it stays 0.
// The walk moves the cursor to the end of the rows.
void TF_Recebimento_Titulo::Q_Cheque_PreBeforeInsert(TDataSet* d) {
    v_total_cheques_inserido = 0;
    if (d->IsEmpty()) return;
    for (d->First(); !d->Eof(); d->Next()) v_total_cheques_inserido += 1;
}

// Fills in the defaults of a new cheque while the row is still being edited. The species gets only
// its code and description here; its key and the agency's key follow in Q_Cheque_PreBeforePost,
// when the user's final codes are known.
void TF_Recebimento_Titulo::Q_Cheque_PreAfterInsert(TDataSet* d) {
    const double empresa = EmpresaLocal();
    d->FieldByName("TIPO_PESSOA")->SetAsString("F");
    d->FieldByName("CODIGO_EMPRESA")->SetAsFloat(empresa);
    d->FieldByName("CODIGO_EMPRESA_LOCAL")->SetAsFloat(empresa);
    d->FieldByName("NUMERO_COBRANCA")->SetAsFloat(0);
    d->FieldByName("DATA")->SetAsDateTime(DataBase->Date());
    // The key comes from the same sequence that RecebePorCheque read for its lower limit, so the
    // new cheque falls above that limit and is found when the query is opened again.
    d->FieldByName("SEQUENCIAL_CHEQUE_PRE")->SetAsFloat(ProximoSequencial("vorna_fin.sq_cheque_pre"));
    // The representative comes from the work row under the cursor. If the work rows are closed or
    // have no such column, the field is left as it is.
    if (TField* r = Q_Recebimento_Titulo->Active() ? Q_Recebimento_Titulo->FindField("CODIGO_REPRESENTANTE") : nullptr)
        Atribui(d->FieldByName("CODIGO_REPRESENTANTE"), r->AsVariant());
    // The current account can be resolved only while the cheque dialog is shown, because its
    // number is read from the dialog's Edit3. Without the dialog the row keeps no account from
    // here.
    if (F_Recebimento_Titulo_Cheque) {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName("Data_Base");
        q->SQL.SetText("select C.sequencial_conta_corrente\r\n"
                       "from vorna_fin.conta_corrente C\r\n"
                       "where C.numero_conta = :conta");
        q->ParamByName("conta").SetAsString(F_Recebimento_Titulo_Cheque->Edit3->Text());
        q->Open();
        if (q->IsEmpty()) {
            MessageDlg("Número de Conta Corrente Inválido !", mtError, {mbOK});
            if (F_Recebimento_Titulo_Cheque->Edit3->CanFocus()) F_Recebimento_Titulo_Cheque->Edit3->SetFocus();
            // An unknown account gives up the whole insertion: the new row is cancelled, the
            // query's cached changes are dropped, and Abort stops the insert that called this
            // event without a second message.
            d->Cancel();
            d->CancelUpdates();
            Abort();
        }
        d->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsFloat(q->Fields().Fields(0)->AsFloat());
    }
    // The default species is the one the company's parameters name for cheques. A company without
    // that setting gets no row from the join, and the species is left for the user.
    auto e = std::make_unique<TQuery>();
    e->SetDatabaseName("Data_Base");
    e->SQL.SetText("SELECT e.codigo_especie, e.descricao\r\n"
                   "  FROM VORNA_FIN.PARAMETROS p, VORNA_FIN.ESPECIE_TITULO e\r\n"
                   " WHERE p.sequencial_especie_cheque = e.sequencial_especie_titulo\r\n"
                   "   AND p.codigo_empresa = :empresa");
    e->ParamByName("empresa").SetAsFloat(empresa);
    e->Open();
    if (!e->IsEmpty()) {
        Atribui(d->FieldByName("CODIGO_ESPECIE"), e->Fields().Fields(0)->AsVariant());
        Atribui(d->FieldByName("DESCRICAO_ESPECIE"), e->Fields().Fields(1)->AsVariant());
    }
}

// Both keys are worked out again at every post from the codes the row now holds, so a changed
// bank, agency or species cannot keep the key of the previous one.
void TF_Recebimento_Titulo::Q_Cheque_PreBeforePost(TDataSet* d) {
    // Both codes are bound: a typed or read bank code never becomes part of the statement.
    TField* agencia = d->FieldByName("SEQUENCIAL_AGENCIA");
    const std::string banco = Trim(d->FieldByName("CODIGO_BANCO")->AsString());
    // Null stands until a matching agency is found. A bank code that is not numeric, a missing
    // agency or an unknown pair therefore clears the key, and the post goes on.
    Variant achada = Variant::Null();
    if (CodigoNumerico(banco) && !d->FieldByName("CODIGO_AGENCIA")->IsNull()) {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName("Data_Base");
        q->SQL = SQLRetornaValorCampo("VORNA_FIN.Agencia", "sequencial_agencia", "codigo_agencia",
                                      "CODIGO_BANCO = :CODIGO_BANCO");
        // The helper's statement takes the agency code under the parameter name "1", and the extra
        // condition brings its own parameter. The bank is needed as well, since an agency code
        // alone does not tell which bank it belongs to.
        q->ParamByName("1").SetAsString(d->FieldByName("CODIGO_AGENCIA")->AsString());
        q->ParamByName("CODIGO_BANCO").SetAsFloat(StrToFloat(banco));
        q->Open();
        // When several agencies match, the first row returned is taken.
        if (!q->IsEmpty()) achada = q->Fields().Fields(0)->AsVariant();
    }
    Atribui(agencia, achada);
    const TField* especie = d->FieldByName("CODIGO_ESPECIE");
    // A null species code skips the lookup and clears the key.
    Atribui(d->FieldByName("SEQUENCIAL_ESPECIE_TITULO"),
            especie->IsNull() ? Variant::Null()
                              : RetornaValorCampo("vorna_fin.especie_titulo", "sequencial_especie_titulo",
                                                  "Codigo_especie", "", especie->AsVariant()));
}

// Draws one number from the cheque sequence as a lower limit, opens the cheque query above it and
// shows the cheque dialog. If the number drawn is 500, cheque 500 will not exist and the query
// lists cheques of the base date from 501 on, so those registered earlier that day stay out of
// this settlement.
void TF_Recebimento_Titulo::RecebePorCheque() {
    {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName("Data_Base");
        q->SQL.SetText("select vorna_fin.sq_cheque_pre.nextval sequence from dual");
        q->Open();
        // Closed before its parameters change, because an open query would go on showing the rows
        // of the previous settlement.
        Q_Cheque_Pre->Close();
        Q_Cheque_Pre->ParamByName("ultima_sequence").SetAsFloat(q->Fields().Fields(0)->AsFloat());
    }
    Q_Cheque_Pre->ParamByName("DATA").SetAsDateTime(DataBase->Date());
    Q_Cheque_Pre->Open();
    // The global must be set before the dialog is shown: Q_Cheque_PreAfterInsert reads the account
    // number through it for each new cheque.
    F_Recebimento_Titulo_Cheque = new TF_Recebimento_Titulo_Cheque(this);
    std::unique_ptr<TF_Recebimento_Titulo_Cheque> cheque(F_Recebimento_Titulo_Cheque);
    cheque->operacao_cheque = "N";
    cheque->ShowModal();
    cheque.reset();
    // The global is cleared after the dialog is destroyed, because Q_Cheque_PreAfterInsert takes a
    // non-null pointer as a sign that the dialog is there to be read.
    F_Recebimento_Titulo_Cheque = nullptr;
}

}  // namespace vorna
