/*
 * Settles open receivable titles: it lists them by a chosen criterion, copies the chosen ones into
 * the table work_recebimento with proposed amounts, and hands those rows to the receipt step of
 * the settlement kind. Edit3Exit puts the kind's letter in v_tipo_baixa, and b_baixarClick then
 * checks the titles, loads the company's parameters and branches into BaixaUmTitulo or
 * BaixaVariosTitulos before the list is read again. The query texts saved by FormCreate are the
 * base of the filtered reopenings, so they must be taken before a filter line is added. The flag
 * devolucao turns on the returns mode, where the list's text can come from a host screen and the
 * company comes from the listed title instead of the box.
 */
#include "finance/receivables/U_Recebimento_Titulo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "finance/receivables/U_Recebimento_Titulo_Banco.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_EntryGrid2.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "frame/forms/FormKit.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/WorkUnit.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"

namespace vorna {

// The destructor resets this pointer only when it refers to the instance being destroyed, so
// destroying one screen leaves a pointer to another intact.
TF_Recebimento_Titulo* F_Recebimento_Titulo = nullptr;

namespace {

// A company of 0 switches the company filter off: decode then returns the row's own
// CODIGO_EMPRESA, which equals itself, while 3 keeps company 3 alone. Fine, interest and updated
// value are computed for :DATA_BASE, so a new base date means running the query again. The text
// ends inside its WHERE clause, which lets callers append lines that begin with AND.
constexpr const char* kTituloAberto =
    "SELECT /*PRG #4327*/ V.*,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_ATUALIZADO\r\n"
    "  FROM VORNA_FIN.V_TITULO_RECEBER_ABERTO V\r\n"
    " WHERE V.CODIGO_EMPRESA = decode(:EMPRESA, 0, V.CODIGO_EMPRESA, :EMPRESA)\r\n"
    "   AND V.CODIGO_EMPRESA_LOCAL = :LOCAL\r\n"
    "   AND VORNA.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1";

// The work-row query around its source of rows: the columns, then the joins after the FROM line.
constexpr const char* kColunasRecebimentoTitulo =
    "SELECT WORK_RECEBIMENTO.*,\r\n"
    "       ESPECIE_TITULO.CODIGO_ESPECIE, TITULO_RECEBER.CODIGO_CLIENTE, TITULO_RECEBER.CODIGO_EMPENHO,\r\n"
    "       TITULO_RECEBER.CODIGO_EMPRESA, TITULO_RECEBER.CODIGO_INDICE, TITULO_RECEBER.NUMERO_TITULO,\r\n"
    "       TITULO_RECEBER.DATA_VENCIMENTO, TITULO_RECEBER.DATA_DESCONTO, TITULO_RECEBER.DESCONTO, TITULO_RECEBER.VALOR,\r\n"
    "       TITULO_RECEBER.CODIGO_REPRESENTANTE, TITULO_RECEBER.ID_ESPECIE_COBRANCA,\r\n"
    "       CA1.CONTA CONTA_CA1, CA2.CONTA CONTA_CA2, CD1.CONTA CONTA_CD1, CD2.CONTA CONTA_CD2,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,\r\n"
    "       NVL(WORK_RECEBIMENTO.ACRESCIMO1 + WORK_RECEBIMENTO.ACRESCIMO2, 0) ACRESCIMOS,\r\n"
    "       NVL(WORK_RECEBIMENTO.DESCONTO1 + WORK_RECEBIMENTO.DESCONTO2, 0) DESCONTOS\r\n";
// The title is an inner join, so a work row whose title no longer exists drops out of the result.
// The species and the four accounts are left joins because they may be empty, and a row without
// them must still appear.
constexpr const char* kJuncoesRecebimentoTitulo =
    "  JOIN VORNA_FIN.TITULO_RECEBER ON TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER = WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER\r\n"
    "  LEFT JOIN VORNA_FIN.ESPECIE_TITULO ON ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO = TITULO_RECEBER.SEQUENCIAL_ESPECIE_TITULO\r\n"
    "  LEFT JOIN VORNA_FIS.CONTA_CONTABIL CA1 ON CA1.CODIGO_CONTA_CONTABIL = WORK_RECEBIMENTO.CONTA_ACRESCIMO1\r\n"
    "  LEFT JOIN VORNA_FIS.CONTA_CONTABIL CA2 ON CA2.CODIGO_CONTA_CONTABIL = WORK_RECEBIMENTO.CONTA_ACRESCIMO2\r\n"
    "  LEFT JOIN VORNA_FIS.CONTA_CONTABIL CD1 ON CD1.CODIGO_CONTA_CONTABIL = WORK_RECEBIMENTO.CONTA_DESCONTO1\r\n"
    "  LEFT JOIN VORNA_FIS.CONTA_CONTABIL CD2 ON CD2.CODIGO_CONTA_CONTABIL = WORK_RECEBIMENTO.CONTA_DESCONTO2\r\n";
// Opens the WHERE clause so that AbreTrabalho can append a filter starting with AND. A work row
// needs positive movement and cheque keys to be seen at all, which is why InsereLinhaTrabalho
// writes 1 in both.
constexpr const char* kCondicaoTrabalho =
    " WHERE WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER > 0\r\n"
    "   AND WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO > 0\r\n"
    "   AND WORK_RECEBIMENTO.SEQUENCIAL_CHEQUE_PRE > 0";

// The work row's stored columns; an account is kept only where its amount is not 0.
constexpr const char* kColunasTrabalho =
    "SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1,"
    " CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA,"
    " CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO";
// The CONTA_ACRESCIMO and CONTA_DESCONTO codes bound here are those that
// Q_Recebimento_TituloBeforePost looked up from the account numbers; the joined columns CONTA_CA1
// to CONTA_CD2 are not stored. TRUNC keeps the day of the settlement and drops any time of day.
constexpr const char* kValoresTrabalho =
    ":SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_CHEQUE_PRE, :SEQUENCIAL_TITULO_RECEBER,"
    " DECODE(:ACRESCIMO1,0,NULL,:CONTA_ACRESCIMO1), :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO, :ACRESCIMO1,"
    " :ACRESCIMO2, :DESCONTO1, :DESCONTO2, TRUNC(:DATA), DECODE(:ACRESCIMO2,0,NULL,:CONTA_ACRESCIMO2),"
    " DECODE(:DESCONTO1,0,NULL,:CONTA_DESCONTO1), DECODE(:DESCONTO2,0,NULL,:CONTA_DESCONTO2), :OBSERVACAO";
// The OLD_ parameters carry the values the row had before the edit, so an update that changes one
// of the key columns still finds its row. Title, movement and cheque identify a row together.
constexpr const char* kChaveTrabalho =
    " WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER"
    "   AND SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO"
    "   AND SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE";

// The precisions limit what a settlement can hold: a surcharge or discount column takes up to
// 999,999.99 and a gross or net column up to 9,999,999,999.99, and Oracle refuses a larger value.
// The table declares no key, so it does not itself stop a title from being inserted twice. The
// name has no schema, so the table is created in the current schema of the session.
constexpr const char* kCriaTrabalho =
    "CREATE table work_recebimento (\r\n"
    "  SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER,\r\n"
    "  SEQUENCIAL_CHEQUE_PRE NUMBER,\r\n"
    "  SEQUENCIAL_TITULO_RECEBER NUMBER,\r\n"
    "  CONTA_ACRESCIMO1 NUMBER,\r\n"
    "  CODIGO_TIPO_BAIXA NUMBER(3),\r\n"
    "  VALOR_BRUTO NUMBER(12,2),\r\n"
    "  VALOR_LIQUIDO NUMBER(12,2),\r\n"
    "  ACRESCIMO1 NUMBER(8,2),\r\n"
    "  ACRESCIMO2 NUMBER(8,2),\r\n"
    "  DESCONTO1 NUMBER(8,2),\r\n"
    "  DESCONTO2 NUMBER(8,2),\r\n"
    "  DATA DATE,\r\n"
    "  CONTA_ACRESCIMO2 NUMBER,\r\n"
    "  CONTA_DESCONTO1 NUMBER,\r\n"
    "  CONTA_DESCONTO2 NUMBER,\r\n"
    "  OBSERVACAO VARCHAR2(512))";

// RecebePorBanco opens this with key 0 before showing its dialog, and the movement is written
// through Upd_Movimento.
constexpr const char* kMovimento =
    "SELECT * FROM VORNA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial_movimento_bancario";

// Returns the account numbers (Conta) and not their codes; they travel through CONTA_CA1 to
// CONTA_CD2 and are turned back into codes when the work row is posted. The left joins keep the
// parameter row when an account is not configured, so that account arrives null while the flags
// are still read.
constexpr const char* kParametros =
    "Select CA1.Conta Rec_Acrescimo1, CA2.Conta Rec_Acrescimo2, CD1.Conta Rec_Desconto1, CD2.Conta Rec_Desconto2, \r\n"
    "       P.Rec_Acrescimo1_Multa, P.Rec_Acrescimo1_Mora, P.Rec_Acrescimo2_Multa, P.Rec_Acrescimo2_Mora,\r\n"
    "       P.Rec_Desconto1_Desconto_Ate, P.Rec_Desconto2_Desconto_Ate, P.Rec_Desconto1_Abatimento,\r\n"
    "       P.Rec_Desconto2_Abatimento\r\n"
    "  From Vorna_Fin.Parametros P\r\n"
    "  Left Join Vorna_Fis.Conta_Contabil CA1 On CA1.Codigo_Conta_Contabil = P.Rec_Acrescimo1\r\n"
    "  Left Join Vorna_Fis.Conta_Contabil CA2 On CA2.Codigo_Conta_Contabil = P.Rec_Acrescimo2\r\n"
    "  Left Join Vorna_Fis.Conta_Contabil CD1 On CD1.Codigo_Conta_Contabil = P.Rec_Desconto1\r\n"
    "  Left Join Vorna_Fis.Conta_Contabil CD2 On CD2.Codigo_Conta_Contabil = P.Rec_Desconto2\r\n"
    " Where P.codigo_empresa = :empresa ";

// Each row returned is a refusal: the title's collection species is paired with the chosen
// settlement kind. An empty result therefore means that the kind is allowed for the whole of key
// list 1, and a title without a collection species cannot match the inner join.
constexpr const char* kEspeciesProibidas =
    "SELECT DISTINCT tr.sequencial_titulo_receber,\r\n"
    "       tb.codigo_tipo_baixa,\r\n"
    "       tr.id_especie_cobranca,\r\n"
    "       tr.numero_titulo\r\n"
    "  FROM vorna_fin.titulo_receber tr\r\n"
    "  JOIN vorna_fin.tipo_baixa_especie_cobranca tb ON tb.id_especie_cobranca = tr.id_especie_cobranca\r\n"
    " WHERE 1 = 1\r\n"
    "   AND tb.codigo_tipo_baixa      = :codigo_tipo_baixa\r\n"
    "   AND sequencial_titulo_receber IN (SELECT numero\r\n"
    "FROM vorna.clausula_in\r\n"
    "WHERE chave = 1)\r\n"
    " ORDER BY tr.numero_titulo";

// Used for the kinds that settle one title (D, F and N), and so it has no movement or cheque
// column. The other kinds go through RecebePorBanco, RecebePorCheque or RecebePorConversao.
constexpr const char* kInsereFatura =
    "INSERT INTO VORNA_FIN.RECEBIMENTO_FATURA(SEQUENCIAL_TITULO_RECEBER,\r\n"
    "       CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,\r\n"
    "       DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO)\r\n"
    "VALUES (:SEQUENCIAL_TITULO_RECEBER, :CONTA_ACRESCIMO1, :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO,\r\n"
    "        :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1,\r\n"
    "        :CONTA_DESCONTO2, :OBSERVACAO)";

// The padding makes the text order follow the numeric order for codes of one or two digits: 2
// becomes (02) and comes before (10).
constexpr const char* kLocal =
    "SELECT E.CODIGO_EMPRESA, '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL DESCRICAO\r\n"
    "  FROM VORNA_FIS.EMPRESA E\r\n"
    " WHERE VORNA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\r\n"
    " ORDER BY 2";
// Adds a row with code 0 to the companies the user may see. That 0 goes unchanged into :EMPRESA of
// the open-titles query, where it means no company filter.
constexpr const char* kEmpresa =
    "SELECT 0 CODIGO_EMPRESA, '(0) ' || '<Todas> ' DESCRICAO FROM DUAL\r\n"
    "UNION ALL\r\n"
    "SELECT E.CODIGO_EMPRESA, '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL DESCRICAO\r\n"
    "  FROM VORNA_FIS.EMPRESA E\r\n"
    " WHERE VORNA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\r\n"
    " ORDER BY 2";

// The zeros force digits and the # signs do not: 0.5 shows as 0.50, and thousands are grouped from
// 1,000 up.
constexpr const char* kFormatoValor = "##,###,##0.00";
// Both lookups in Edit3Exit use this condition, so a kind that is not for receivables or that the
// user may not use comes back empty, exactly like a code that does not exist.
constexpr const char* kCondicaoTipo = "RECEBER = 1 AND vorna_fin.pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1";

// The criteria of the list, in the order of the box.
enum TCriterio { cChave, cNumero, cCliente, cPeriodo, cCodigoBarras, cRepresentante };

// The accounts of a company and of the companies VORNA_FIS.FILIAL lists under it.
std::string CondicaoEmpresa(double empresa) {
    // Going through an integer makes company 3 read as 3 in the SQL; to_string on the double would
    // write 3.000000.
    const std::string e = std::to_string(static_cast<long long>(empresa));
    // The outer parentheses hold the OR together, so a condition joined to this text with AND
    // applies to both branches.
    return "(    (codigo_empresa = " + e + ")\r\n"
           "  OR (codigo_empresa IN (SELECT e.codigo_empresa\r\n"
           "                           FROM vorna_fis.filial e\r\n"
           "                          WHERE e.codigo_empresa_filial = " + e + "))\r\n"
           ")";
}

// The query is returned closed, so callers can still attach handlers, an update object and
// parameters before its first Open.
TQuery* Consulta(TComponent* owner, const char* nome, const std::string& sql) {
    TQuery* q = CreateComponent<TQuery>(owner, nome);
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    return q;
}

TDataSource* Fonte(TComponent* owner, const char* nome, TDataSet* ds) {
    auto* s = CreateComponent<TDataSource>(owner, nome);
    s->SetDataSet(ds);
    return s;
}

// Null, empty and blank values count as 0, because a lookup box with nothing chosen or a column
// without a value must not stop the arithmetic.
double Numero(const Variant& v) { return v.IsNull() || v.IsEmpty() || Trim(v.AsString()).empty() ? 0 : v.AsDouble(); }
// Accepts a null pointer so that the result of FindField can be passed straight in; a column the
// set does not have then counts as 0.
double Numero(const TField* f) { return !f || f->IsNull() ? 0 : f->AsFloat(); }
// Blank or non-numeric text gives 0, which callers read as nothing entered: " 12 " gives 12 and
// "12a" gives 0.
int Chave(const std::string& texto) { return StrToIntDef(Trim(texto), 0); }

// The days a title is late at the base date: the settlement's fine and interest are those of that
// date (the open-titles view counts its DIAS_ATRASO from the server's clock).
double DiasAtrasoNaData(const TField& vencimento, TDateTime dataBase) {
    // A title without a due date is never late, so it gets neither fine nor interest in the
    // proposal.
    if (vencimento.IsNull()) return 0;
    // Both dates lose their time of day first, so the result is a count of calendar days: due on
    // the 10th with a base date of the 15th at 18:00 gives 5. A base date before the due date
    // would give a negative number, which max raises to 0.
    return std::max(0.0, std::floor(dataBase) - std::floor(vencimento.AsDateTime()));
}

// Names the set does not have and fields that are not numeric are passed over, so one list of
// names can serve queries with different columns.
void FormataValores(TDataSet& d, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (auto* f = dynamic_cast<TNumericField*>(d.FindField(c))) f->DisplayFormat = kFormatoValor;
}

}  // namespace

// Works only on its arguments, with no database access. For a late title with 1000.00 open,
// 1030.00 updated, a fine of 20.00 and interest of 10.00, both directed to surcharge 1, it
// proposes gross 1000.00, net 1030.00 and surcharge 30.00. A part that no flag directs anywhere
// appears in no surcharge or discount.
TPropostaBaixa PropoeBaixa(const TTituloBaixa& t, const TParametrosBaixa& p, TDateTime dataBase) {
    TPropostaBaixa r;
    r.bruto = t.valorAberto;
    // The net amount is the updated value as the database computed it; the surcharges and
    // discounts below describe its parts and do not change it.
    r.liquido = t.valorAtualizado;
    // The four flags are separate tests, so a surcharge can gather the fine, the interest, both or
    // neither. A title that is not late keeps both surcharges at 0 even if the query returned a
    // fine.
    if (t.diasAtraso > 0) {
        if (p.acrescimo1Multa == 1) r.acrescimo1 += t.valorMulta;
        if (p.acrescimo1Mora == 1) r.acrescimo1 += t.valorMora;
        if (p.acrescimo2Multa == 1) r.acrescimo2 += t.valorMulta;
        if (p.acrescimo2Mora == 1) r.acrescimo2 += t.valorMora;
    }
    // A discount date of 0 stands for no date. Casting to whole days keeps the discount through
    // the whole of its last day: a base date of 45000.75 against a discount date of 45000 compares
    // as equal.
    if (t.dataDesconto > 0 && static_cast<long long>(dataBase) <= static_cast<long long>(t.dataDesconto)) {
        // The title's discount is a percentage of the open amount: 5 on 1000.00 gives 50.00.
        const double desconto = t.desconto / 100 * r.bruto;
        if (p.desconto1DescontoAte == 1) r.desconto1 += desconto;
        if (p.desconto2DescontoAte == 1) r.desconto2 += desconto;
    }
    // The abatement does not depend on lateness or on the discount date, and it adds to what is
    // already there: a discount of 50.00 and an abatement of 20.00 sent to the same column give
    // 70.00.
    if (p.desconto1Abatimento == 1) r.desconto1 += t.abatimento;
    if (p.desconto2Abatimento == 1) r.desconto2 += t.abatimento;
    return r;
}

std::string TF_Recebimento_Titulo::TextoRecebimentoTitulo(const std::string& origem, const std::string& condicao) {
    // The source must be exposed under the name WORK_RECEBIMENTO, because the columns and the
    // joins refer to it by that name. A subquery given as source therefore needs that alias.
    return std::string(kColunasRecebimentoTitulo) + "  FROM " + origem + "\r\n" + kJuncoesRecebimentoTitulo + condicao;
}

TF_Recebimento_Titulo::TF_Recebimento_Titulo(TComponent* owner) : TF_Single_Form(owner) {
    SetName("F_Recebimento_Titulo");
    SetCaption("Liquidação de Títulos");
    // The queries and their data sources come before the controls, since the lookup boxes and the
    // grid are bound to them as they are created.
    CriaConsultas();
    CriaControles();
    CriaLiquidados();
    OnShow = [this](TObject* s) { FormShow(s); };
    // Runs last because it copies the SQL of queries that the steps above must already have built.
    FormCreate(this);
}

TF_Recebimento_Titulo::~TF_Recebimento_Titulo() {
    // The handler captures this, so it is removed before the members it uses are destroyed.
    OnShow = nullptr;
    if (F_Recebimento_Titulo == this) F_Recebimento_Titulo = nullptr;
}

void TF_Recebimento_Titulo::CriaConsultas() {
    Q_Local = Consulta(this, "Q_Local", kLocal);
    DS_Local = Fonte(this, "DS_Local", Q_Local);
    Q_Empresa = Consulta(this, "Q_Empresa", kEmpresa);
    DS_Empresa = Fonte(this, "DS_Empresa", Q_Empresa);

    Q_Titulo_Aberto = Consulta(this, "Q_Titulo_Aberto", kTituloAberto);
    Q_Titulo_Aberto->SetCachedUpdates(true);
    Q_Titulo_Aberto->AfterOpen = [this](TDataSet* d) { Q_Titulo_AbertoAfterOpen(d); };
    DS_Titulo_Aberto = Fonte(this, "DS_Titulo_Aberto", Q_Titulo_Aberto);

    Q_Recebimento_Titulo =
        Consulta(this, "Q_Recebimento_Titulo", TextoRecebimentoTitulo("WORK_RECEBIMENTO", kCondicaoTrabalho));
    // The result is a join, which cannot be written back by itself. Changes are cached, and
    // ApplyUpdates sends them to work_recebimento through the three statements of
    // Upd_Recebimento_Titulo.
    Q_Recebimento_Titulo->SetCachedUpdates(true);
    Upd_Recebimento_Titulo = CreateComponent<TUpdateSQL>(this, "Upd_Recebimento_Titulo");
    Upd_Recebimento_Titulo->InsertSQL.SetText(std::string("INSERT INTO WORK_RECEBIMENTO (") + kColunasTrabalho +
                                              ")\r\nVALUES (" + kValoresTrabalho + ")");
    Upd_Recebimento_Titulo->ModifySQL.SetText(
        "UPDATE WORK_RECEBIMENTO SET\r\n"
        "  SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE,\r\n"
        "  SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER,\r\n"
        "  CONTA_ACRESCIMO1 = DECODE(:ACRESCIMO1,0,NULL,:CONTA_ACRESCIMO1), CODIGO_TIPO_BAIXA = :CODIGO_TIPO_BAIXA,\r\n"
        "  VALOR_BRUTO = :VALOR_BRUTO, VALOR_LIQUIDO = :VALOR_LIQUIDO, ACRESCIMO1 = :ACRESCIMO1, ACRESCIMO2 = :ACRESCIMO2,\r\n"
        "  DESCONTO1 = :DESCONTO1, DESCONTO2 = :DESCONTO2, DATA = TRUNC(:DATA),\r\n"
        "  CONTA_ACRESCIMO2 = DECODE(:ACRESCIMO2,0,NULL,:CONTA_ACRESCIMO2),\r\n"
        "  CONTA_DESCONTO1 = DECODE(:DESCONTO1,0,NULL,:CONTA_DESCONTO1),\r\n"
        "  CONTA_DESCONTO2 = DECODE(:DESCONTO2,0,NULL,:CONTA_DESCONTO2), OBSERVACAO = :OBSERVACAO\r\n" +
        std::string(kChaveTrabalho));
    Upd_Recebimento_Titulo->DeleteSQL.SetText(std::string("DELETE FROM WORK_RECEBIMENTO") + kChaveTrabalho);
    Q_Recebimento_Titulo->SetUpdateObject(Upd_Recebimento_Titulo);
    Q_Recebimento_Titulo->AfterOpen = [this](TDataSet* d) { Q_Recebimento_TituloAfterOpen(d); };
    // Attached to the query and not to one caller, so the account codes are looked up again on
    // each Post, including one made by a dialog that edits this query.
    Q_Recebimento_Titulo->BeforePost = [this](TDataSet* d) { Q_Recebimento_TituloBeforePost(d); };
    DS_Recebimento_Titulo = Fonte(this, "DS_Recebimento_Titulo", Q_Recebimento_Titulo);

    Q_Movimento = Consulta(this, "Q_Movimento", kMovimento);
    Q_Movimento->SetCachedUpdates(true);
    Upd_Movimento = CreateComponent<TUpdateSQL>(this, "Upd_Movimento");
    // A bank receipt inserts the movement naming every column; those it does not set go empty.
    Upd_Movimento->InsertSQL.SetText(
        "INSERT INTO VORNA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_EMPRESA,\r\n"
        "       SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, ORIGEM, VALOR,\r\n"
        "       SEQUENCIAL_COBRANCA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, COMPLEMENTO, NOMINAL, DATA_CONCILIACAO,\r\n"
        "       USUARIO_ESTORNO, JUSTIFICATIVA_ESTORNO, DATA_ESTORNO)\r\n"
        "VALUES (:SEQUENCIAL_MOVIMENTO_BANCARIO, :CODIGO_EMPRESA, :SEQUENCIAL_CONTA_CORRENTE, TRUNC(:DATA),\r\n"
        "        :CODIGO_HISTORICO, :CODIGO_ESPECIE_MOVIMENTO, :DOCUMENTO, :ORIGEM, :VALOR, :SEQUENCIAL_COBRANCA,\r\n"
        "        :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, :COMPLEMENTO, :NOMINAL, :DATA_CONCILIACAO, :USUARIO_ESTORNO,\r\n"
        "        :JUSTIFICATIVA_ESTORNO, :DATA_ESTORNO)");
    Q_Movimento->SetUpdateObject(Upd_Movimento);
    // Any insert into this query starts with the company of the title being settled.
    Q_Movimento->AfterInsert = [this](TDataSet* d) { Q_MovimentoAfterInsert(d); };
    DS_Movimento = Fonte(this, "DS_Movimento", Q_Movimento);

    CriaChequePre();
}

void TF_Recebimento_Titulo::CriaControles() {
    PageControl1 = CreateComponent<TPageControl>(this, "PageControl1", this);
    PageControl1->OnChange = [this](TObject* s) { PageControl1Change(s); };
    TabSheet1 = CreateComponent<TTabSheet>(this, "TabSheet1");
    TabSheet1->SetPageControl(PageControl1);
    TabSheet1->SetCaption("Títulos Pendentes");
    TabSheet2 = CreateComponent<TTabSheet>(this, "TabSheet2");
    TabSheet2->SetPageControl(PageControl1);
    TabSheet2->SetCaption("Títulos Liquidados");
    TWinControl* p = TabSheet1;

    CriaControle<TLabel>(this, "lblLocal", p, "&Local");
    DBLookupComboBox1 = CriaControle<TDBLookupComboBox>(this, "DBLookupComboBox1", p);
    DBLookupComboBox1->SetListSource(DS_Local);
    DBLookupComboBox1->SetKeyField("CODIGO_EMPRESA");
    DBLookupComboBox1->SetListField("DESCRICAO");
    // The handler named after the box's closing is tied to leaving the box, so it also runs when
    // the value was changed from the keyboard.
    DBLookupComboBox1->OnExit = [this](TObject* s) { DBLookupComboBox1CloseUp(s); };
    CriaControle<TLabel>(this, "lblEmpresa", p, "&Empresa");
    DBLookupComboBox3 = CriaControle<TDBLookupComboBox>(this, "DBLookupComboBox3", p);
    DBLookupComboBox3->SetListSource(DS_Empresa);
    DBLookupComboBox3->SetKeyField("CODIGO_EMPRESA");
    DBLookupComboBox3->SetListField("DESCRICAO");
    CriaControle<TLabel>(this, "lblDataBase", p, "Da&ta Base");
    DataBase = CriaControle<TDateEdit>(this, "DataBase", p);
    DataBase->OnEnter = [this](TObject* s) { DataBaseEnter(s); };
    DataBase->OnExit = [this](TObject* s) { DataBaseExit(s); };
    CriaControle<TLabel>(this, "lblCriterio", p, "&Critério");
    ComboBox1 = CriaControle<TComboBox>(this, "ComboBox1", p);
    // ItemIndex is compared with the TCriterio values, so these texts must keep the order of that
    // enumeration; inserting one in the middle would shift the meaning of those after it.
    for (const char* c : {"Chave", "Número Título", "Cliente", "Período", "Código Barras", "Representante"})
        ComboBox1->Items.Add(c);
    ComboBox1->OnChange = [this](TObject* s) { ComboBox1Change(s); };

    PopupMenu2 = CreateComponent<TPopupMenu>(this, "PopupMenu2");
    InsereTitulos1 = CriaItemMenu(this, PopupMenu2, "InsereTitulos1", "Insere Títulos", "Ins",
                                  [this](TObject* s) { InsereTitulos1Click(s); });
    ExecutaConsulta1 = CriaItemMenu(this, PopupMenu2, "ExecutaConsulta1", "Executa Consulta", "F9",
                                    [this](TObject* s) { ExecutaConsulta1Click(s); });

    lblChave = CriaControle<TLabel>(this, "lblChave", p, "Chave");
    Edit1 = CriaControle<TEdit>(this, "Edit1", p);
    Edit1->OnExit = [this](TObject* s) { Edit1Exit(s); };
    Edit1->PopupMenu = PopupMenu2;
    lblTexto = CriaControle<TLabel>(this, "lblTexto", p, "Título");
    Edit4 = CriaControle<TEdit>(this, "Edit4", p);
    Edit4->OnExit = [this](TObject* s) { Edit4Exit(s); };
    // Insert adds the typed title without leaving the box, by the same path as leaving it, so
    // several titles can be entered in a row.
    Edit4->OnKeyDown = [this](TObject* s, unsigned short& key, TShiftState) {
        if (key == VK_INSERT) Edit4Exit(s);
    };
    lblCodigo = CriaControle<TLabel>(this, "lblCodigo", p, "Código");
    Edit2 = CriaControle<TEdit>(this, "Edit2", p);
    Edit2->OnExit = [this](TObject* s) { Edit2Exit(s); };
    Edit2->OnKeyDown = [this](TObject* s, unsigned short& key, TShiftState sh) { Edit2KeyDown(s, key, sh); };
    Edit2->PopupMenu = PopupMenu2;
    Label2 = CriaControle<TLabel>(this, "Label2", p);
    b_cliente = CriaControle<TSpeedButton>(this, "b_cliente", p);
    b_cliente->OnClick = [this](TObject* s) { b_clienteClick(s); };
    lblMes = CriaControle<TLabel>(this, "lblMes", p, "Mês &Vencimento");
    Edit_Mes = CriaControle<TEdit>(this, "Edit_Mes", p);
    // The month is the last box of the client and representative criteria, so leaving it runs the
    // search.
    Edit_Mes->OnExit = [this](TObject* s) { Edit_MesExit(s); };
    lblPeriodo = CriaControle<TLabel>(this, "lblPeriodo", p, "Período");
    DateEdit1 = CriaControle<TDateEdit>(this, "DateEdit1", p);
    DateEdit2 = CriaControle<TDateEdit>(this, "DateEdit2", p);
    b_executa = CriaControle<TSpeedButton>(this, "b_executa", p, "&Pesquisar");
    b_executa->OnClick = [this](TObject* s) { b_executaClick(s); };
    b_detalhes = CriaBotao(this, ToolBar1, "b_detalhes", "&Detalhes", "Mostra o título",
                           [this](TObject* s) { b_detalhesClick(s); });

    lblTipoBaixa = CriaControle<TLabel>(this, "lblTipoBaixa", p, "Tipo Baixa");
    Edit3 = CriaControle<TEdit>(this, "Edit3", p);
    Edit3->OnExit = [this](TObject* s) { Edit3Exit(s); };
    Edit3->OnKeyDown = [this](TObject* s, unsigned short& key, TShiftState sh) { Edit3KeyDown(s, key, sh); };
    Edit3->PopupMenu = PopupMenu2;
    b_tipobaixa = CriaControle<TSpeedButton>(this, "b_tipobaixa", p);
    b_tipobaixa->OnClick = [this](TObject* s) { b_tipobaixaClick(s); };
    Label_TipoBaixa = CriaControle<TLabel>(this, "Label_TipoBaixa", p);
    b_baixar = CriaBotao(this, ToolBar1, "b_baixar", "&Baixar", "Baixa os títulos",
                         [this](TObject* s) { b_baixarClick(s); });

    DBGrid3 = CriaControle<TDBGrid>(this, "DBGrid3", p);
    DBGrid3->SetDataSource(DS_Titulo_Aberto);
    // The grid only chooses titles. The amounts of a settlement are changed later, on the work
    // rows.
    DBGrid3->SetReadOnly(true);
    struct TColuna {
        const char* campo;
        const char* titulo;
        TColor cor;
    };
    // The order here is the order on screen. The two coloured amounts are those a settlement
    // starts from: VALOR_ABERTO becomes the gross value and VALOR_ATUALIZADO the net value.
    static const TColuna kColunas[] = {
        {"CODIGO_EMPRESA", "Empresa", clWindow},       {"SEQUENCIAL_TITULO_RECEBER", "Chave", clWindow},
        {"CODIGO_ESPECIE", "Espécie", clWindow},        {"NUMERO_TITULO", "Título", clWindow},
        {"DESCRICAO", "Favorecido", clWindow},          {"DATA_VENCIMENTO", "Vencimento", clWindow},
        {"VALOR", "Valor", clWindow},                   {"VALOR_ABERTO", "Valor Aberto", clInfoBk},
        {"VALOR_ATUALIZADO", "Valor Atualizado", clMoneyGreen},
    };
    for (const TColuna& c : kColunas) DBGrid3->AddColumn(c.campo, c.titulo).Color = c.cor;
    DBGrid3->OnDrawColumnCell = [this](TObject* s, int recNo, TColumn* c, const TGridDrawState& st, TCellStyle& style) {
        DBGrid3DrawColumnCell(s, recNo, c, st, style);
    };
    DBGrid3->OnTitleClick = [this](TColumn* c) { DBGrid3TitleClick(c); };
    DBGrid3->OnDblClick = [this](TObject* s) { DBGrid3DblClick(s); };
}

void TF_Recebimento_Titulo::FormCreate(TObject*) {
    // The three texts are kept while they are still unfiltered. Each filter is appended to such a
    // base; if it were added to the query's present text, the conditions of earlier searches would
    // pile up.
    sql_anterior_titulo = Q_Titulo_Aberto->SQL.Text();
    sql_anterior_cheque = Q_Cheque_Pre->SQL.Text();
    sql_anterior = Q_Recebimento_Titulo->SQL.Text();
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    // The table is rebuilt whenever the screen is created, so its columns match kCriaTrabalho even
    // if an earlier run left another layout. DROP and CREATE are DDL, around which Oracle commits
    // the session's pending work.
    q->SQL.SetText("DROP table work_recebimento");
    try {
        q->ExecSQL();
    } catch (const Exception&) {
        // the table of an earlier screen may not exist
    }
    q->SQL.SetText(kCriaTrabalho);
    // This one is not guarded: if the table survived a failed DROP, CREATE fails too, and the
    // exception leaves through the constructor.
    q->ExecSQL();
}

void TF_Recebimento_Titulo::FormShow(TObject*) {
    PageControl1->SetActivePage(TabSheet1);
    Q_Empresa->Open();
    // In returns mode the search runs at once and the box defaults are left out, which is why
    // EmpresaLocal does not read the box in that mode.
    if (devolucao) {
        b_executa->Click();
    } else {
        Q_Local->Close();
        Q_Local->Open();
        DBLookupComboBox1->SetKeyValue(RetornaEmpresaAtual());
        DBLookupComboBox3->SetKeyValue(Variant(0));
        // The base date starts as the database server's day, not the workstation's, and the
        // integer cast removes the time.
        DataBase->SetDate(static_cast<double>(static_cast<long long>(RetornaDataHoraServidor())));
        ComboBox1->SetItemIndex(cChave);
        // Called directly so that the boxes match the key criterion from the start; it also
        // forgets gathered titles and closes the list.
        ComboBox1Change(ComboBox1);
        b_detalhes->SetEnabled(false);
        b_baixar->SetEnabled(false);
    }
    LePermissaoCancelar();
    if (!devolucao && DataBase->CanFocus()) DataBase->SetFocus();
    B_Imprime->SetVisible(false);
}

void TF_Recebimento_Titulo::LePermissaoCancelar() {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    // In Oracle, user is the name of the session's database user, so the right belongs to whoever
    // is connected. No matching employee, or a null in the column, gives 0.
    q->SQL.SetText("select cancelar_liquidacao from vorna_rh.funcionario \r\n where username = user ");
    q->Open();
    permite_cancelar = q->IsEmpty() ? 0 : static_cast<int>(Numero(q->Fields().Fields(0)));
}

double TF_Recebimento_Titulo::EmpresaLocalBox() const { return Numero(DBLookupComboBox1->KeyValue()); }

// Outside returns mode this is the local chosen in the box. In returns mode it is that of the
// current title, and 0 while the list is closed, so the list must be open before the parameters
// are read.
double TF_Recebimento_Titulo::EmpresaLocal() const {
    if (!devolucao) return EmpresaLocalBox();
    return Q_Titulo_Aberto->Active() ? Numero(Q_Titulo_Aberto->FindField("CODIGO_EMPRESA_LOCAL")) : 0;
}

// ---- settlement kind

void TF_Recebimento_Titulo::b_tipobaixaClick(TObject*) {
    // The search window is a shared object, so its query is closed and its text, result column and
    // search mode are all set again before use.
    TQuery& q = *PesquisaGlobal().Query;
    q.Close();
    q.SQL.SetText(
        "SELECT DESCRICAO \"Descrição\", CODIGO_TIPO_BAIXA \"Código\",\r\n"
        "       DECODE(Tipo,'C', 'Cheque Pré-Datado', 'B', 'Banco', 'N', 'Cancelamento', 'F', 'Desconto Folha', 'D', "
        "'A Vista', 'V', 'Conversão', '') \"Tipo\"\r\n"
        "  FROM VORNA_FIN.TIPO_BAIXA\r\n"
        " WHERE Descricao like :wordsearch \r\n"
        "   AND Tipo in ('C', 'B', 'N', 'D', 'F', 'V' ) \r\n"
        "   AND RECEBER = 1 AND vorna_fin.pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1 ");
    // The second selected column, the kind's code, is what comes back, although the description is
    // shown first.
    PesquisaGlobal().ResultField = 2;
    PesquisaGlobal().WordSearch = true;
    const Variant escolha = PesquisaGlobal().Open();
    if (escolha.IsNull() || escolha.IsEmpty()) return;
    Edit3->SetText(escolha.AsString());
    // The check is called here so that the description, v_tipo_baixa and the grid's selection mode
    // follow the chosen code at once.
    Edit3Exit(Edit3);
}

void TF_Recebimento_Titulo::Edit3KeyDown(TObject* sender, unsigned short& key, TShiftState) {
    if (key == VK_F3) b_tipobaixaClick(sender);
    if (key == VK_INSERT) InsereTitulos1Click(sender);
}

// Turns the typed code into the letter that steers the settlement. A refusal disables the settle
// button and calls Abort, whose silent exception also stops b_baixarClick when the call came from
// there.
void TF_Recebimento_Titulo::Edit3Exit(TObject*) {
    const int codigo = Chave(Edit3->Text());
    // An empty box can be left without a message. v_tipo_baixa then keeps its former letter, which
    // is why b_baixarClick tests the code itself before anything else.
    if (codigo == 0) {
        b_baixar->SetEnabled(false);
        return;
    }
    Label_TipoBaixa->SetCaption(
        RetornaValorCampo("Vorna_Fin.Tipo_Baixa", "descricao", "codigo_tipo_baixa", kCondicaoTipo, Variant(codigo)).AsString());
    const Variant tipo = RetornaValorCampo("Vorna_Fin.Tipo_Baixa", "tipo", "codigo_tipo_baixa", kCondicaoTipo, Variant(codigo));
    v_tipo_baixa = tipo.IsNull() || tipo.IsEmpty() ? "" : tipo.AsString();
    if (v_tipo_baixa.empty()) {
        b_baixar->SetEnabled(false);
        Abort();
    }
    // The length is tested as well because find looks for a substring: "BC" would be found in the
    // list of letters although it is not a kind.
    if (v_tipo_baixa.size() != 1 || std::string("BCDFNV").find(v_tipo_baixa) == std::string::npos) {
        MessageDlg("Tipo de baixa inválida !\rSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco', "
                   "'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'.",
                   mtInformation, {mbOK});
        b_baixar->SetEnabled(false);
        if (Edit3->CanFocus()) Edit3->SetFocus();
        Abort();
    }
    constexpr unsigned kOpcoes = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines |
                                 dgTabs | dgConfirmDelete | dgCancelOnExit;
    // Bank, cheque and conversion can settle several titles together, so the grid allows marking
    // for them. D, F and N work on the current row alone, and the flag is withdrawn.
    const bool varios = v_tipo_baixa == "B" || v_tipo_baixa == "C" || v_tipo_baixa == "V";
    DBGrid3->DBOptions = varios ? kOpcoes | dgMultiSelect : kOpcoes;
    b_baixar->SetEnabled(true);
}

// ---- settlement

bool TF_Recebimento_Titulo::CriterioPorTitulo() const {
    // Under these three criteria the list is gathered one title at a time through ListaPorChave,
    // so the current title counts as chosen even if the user did not mark it.
    const int c = ComboBox1->ItemIndex();
    return c == cChave || c == cNumero || c == cCodigoBarras;
}

void TF_Recebimento_Titulo::LeParametros(double empresa) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(kParametros);
    q->ParamByName("empresa").SetAsFloat(empresa);
    q->Open();
    // Without a parameter row there is no way to know where fines, interest and discounts go, so
    // Abort ends the settlement before a work row is created.
    if (q->IsEmpty()) {
        MessageDlg("Atenção! É preciso configurar a tabela de parâmetros financeiros!", mtWarning, {mbOK});
        Abort();
    }
    // A null flag becomes 0, and since PropoeBaixa tests for exactly 1, an option that was not
    // filled in is off.
    auto flag = [&](const char* c) { return static_cast<int>(Numero(q->FieldByName(c))); };
    // Accounts stay as variants so that a missing one remains null and InsereLinhaTrabalho can
    // clear the field instead of writing 0.
    auto conta = [&](const char* c) { return q->FieldByName(c)->AsVariant(); };
    parametros.contaAcrescimo1 = conta("Rec_Acrescimo1");
    parametros.contaAcrescimo2 = conta("Rec_Acrescimo2");
    parametros.contaDesconto1 = conta("Rec_Desconto1");
    parametros.contaDesconto2 = conta("Rec_Desconto2");
    parametros.acrescimo1Multa = flag("Rec_Acrescimo1_Multa");
    parametros.acrescimo1Mora = flag("Rec_Acrescimo1_Mora");
    parametros.acrescimo2Multa = flag("Rec_Acrescimo2_Multa");
    parametros.acrescimo2Mora = flag("Rec_Acrescimo2_Mora");
    parametros.desconto1DescontoAte = flag("Rec_Desconto1_Desconto_Ate");
    parametros.desconto2DescontoAte = flag("Rec_Desconto2_Desconto_Ate");
    parametros.desconto1Abatimento = flag("Rec_Desconto1_Abatimento");
    parametros.desconto2Abatimento = flag("Rec_Desconto2_Abatimento");
}

// Every title that gets a work row is checked against the species that forbid the kind: the
// current one for D, F and N; the marked ones (or the current one) for B, C and V, with the
// current one of a per-title criterion, which the settlement marks too.
void TF_Recebimento_Titulo::VerificaEspecies() {
    TQuery& lista = *Q_Titulo_Aberto;
    // A set, because the current title may also be a marked one and must be entered in the key
    // list once.
    std::set<double> chaves;
    const double atual = Numero(lista.FieldByName("SEQUENCIAL_TITULO_RECEBER"));
    const bool umTitulo = v_tipo_baixa == "D" || v_tipo_baixa == "F" || v_tipo_baixa == "N";
    if (umTitulo) {
        chaves.insert(atual);
    } else {
        // CurrentRowSelected answers for the row under the cursor, so finding the marked titles
        // means walking the whole list. The controls are detached to keep the grid from following
        // the walk, and the position is saved for the way back.
        const TBookmark marca = lista.GetBookmark();
        lista.DisableControls();
        lista.First();
        while (!lista.Eof()) {
            if (DBGrid3->SelectedRows().CurrentRowSelected())
                chaves.insert(Numero(lista.FieldByName("SEQUENCIAL_TITULO_RECEBER")));
            lista.Next();
        }
        // The cursor must return to the user's title: BaixaVariosTitulos settles the current row
        // when none is marked.
        lista.GotoBookmark(marca);
        lista.EnableControls();
        if (chaves.empty() || CriterioPorTitulo()) chaves.insert(atual);
    }
    // Keys left in list 1 by an earlier check would otherwise be tested along with these and could
    // refuse a settlement they do not belong to.
    LimpaClausulaIn(1);
    // The integers the list gave, never text typed by the user.
    for (double c : chaves) InsereClausulaIn(1, Variant(static_cast<long long>(c)));
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(kEspeciesProibidas);
    q->ParamByName("codigo_tipo_baixa").SetAsInteger(Chave(Edit3->Text()));
    q->Open();
    // No row means that no title forbids the kind, and the settlement goes on.
    if (q->IsEmpty()) return;
    std::string numeros;
    for (; !q->Eof(); q->Next())
        numeros += (numeros.empty() ? "" : ", ") + q->FieldByName("numero_titulo")->AsString();
    MessageDlg("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): " + numeros + "!",
               mtInformation, {mbOK});
    Abort();
}

// Runs the settlement in a fixed order: kind, cleared work table, species check, parameters, then
// the receipt. Each check ends with Abort on refusal, so no work row is inserted for a refused
// settlement.
void TF_Recebimento_Titulo::b_baixarClick(TObject*) {
    if (Chave(Edit3->Text()) == 0) {
        MessageDlg("Tipo de baixa inválida !", mtInformation, {mbOK});
        b_baixar->SetEnabled(false);
        if (Edit3->CanFocus()) Edit3->SetFocus();
        Abort();
    }
    // The kind is looked up again here, so v_tipo_baixa matches the code now in the box even if it
    // was changed since the last check.
    Edit3Exit(Edit3);
    if (!Q_Titulo_Aberto->Active() || Q_Titulo_Aberto->IsEmpty()) return;
    {
        TQuery limpa;
        limpa.SetDatabaseName("Data_Base");
        // Rows left by an earlier settlement would otherwise be compared with the current titles
        // by ConfereTitulosLidos, which reads the whole table.
        limpa.SQL.SetText("delete from work_recebimento");
        limpa.ExecSQL();
    }
    // The remembered values must belong to this settlement; a title kept from an earlier one would
    // be compared with outdated amounts.
    titulosLidos_.clear();
    VerificaEspecies();
    LeParametros(EmpresaLocal());
    const bool umTitulo = v_tipo_baixa == "D" || v_tipo_baixa == "F" || v_tipo_baixa == "N";
    // Marks the title under the cursor, so that one gathered by key, number or bar code is settled
    // together with those already marked.
    if (CriterioPorTitulo() && !umTitulo) DBGrid3->SelectedRows().SetCurrentRowSelected(true);
    if (umTitulo) BaixaUmTitulo();
    else BaixaVariosTitulos();
    // Reads the titles again, so the list shows the amounts after the settlement. An Abort in a
    // step above skips this line.
    Reativa_Sql();
}

// Copies the current title of the list into one work row with its proposed amounts. With zera the
// row is still created, but with amounts of 0 and no accounts.
void TF_Recebimento_Titulo::InsereLinhaTrabalho(bool zera) {
    TQuery& t = *Q_Titulo_Aberto;
    TTituloBaixa titulo;
    titulo.valorAberto = Numero(t.FieldByName("VALOR_ABERTO"));
    titulo.valorAtualizado = Numero(t.FieldByName("VALOR_ATUALIZADO"));
    titulo.valorMulta = Numero(t.FieldByName("VALOR_MULTA"));
    titulo.valorMora = Numero(t.FieldByName("VALOR_MORA"));
    titulo.diasAtraso = DiasAtrasoNaData(*t.FieldByName("DATA_VENCIMENTO"), DataBase->Date());
    titulo.desconto = Numero(t.FieldByName("DESCONTO"));
    titulo.abatimento = Numero(t.FieldByName("ABATIMENTO"));
    // A null discount date becomes 0, the value PropoeBaixa reads as no discount date.
    titulo.dataDesconto = t.FieldByName("DATA_DESCONTO")->IsNull() ? 0 : t.FieldByName("DATA_DESCONTO")->AsDateTime();
    const TPropostaBaixa p = zera ? TPropostaBaixa{} : PropoeBaixa(titulo, parametros, DataBase->Date());

    // Keeps the title's value and received amount as the list showed them, under the title's key.
    // ConfereTitulosLidos compares them with the database just before the receipt is written.
    titulosLidos_[Numero(t.FieldByName("SEQUENCIAL_TITULO_RECEBER"))] = {t.FieldByName("VALOR")->AsVariant(),
                                                                          t.FieldByName("VALOR_RECEBIDO")->AsVariant()};
    TQuery& w = *Q_Recebimento_Titulo;
    w.Insert();
    auto num = [&](const char* c, double v) { w.FieldByName(c)->SetAsFloat(v); };
    // Clearing leaves the account number blank, and the BeforePost handler in turn clears the
    // code, so the row refers to no account.
    auto conta = [&](const char* c, const Variant& v) {
        if (zera || v.IsNull() || v.IsEmpty()) w.FieldByName(c)->Clear();
        else w.FieldByName(c)->SetAsVariant(v);
    };
    // The 1 stands in both columns so that the row passes the greater-than-0 conditions of the
    // work query; BaixaVariosTitulos also filters on movement 1.
    num("SEQUENCIAL_MOVIMENTO_BANCARIO", 1);
    num("SEQUENCIAL_CHEQUE_PRE", 1);
    num("SEQUENCIAL_TITULO_RECEBER", Numero(t.FieldByName("SEQUENCIAL_TITULO_RECEBER")));
    num("VALOR_BRUTO", p.bruto);
    num("VALOR_LIQUIDO", p.liquido);
    num("ACRESCIMO1", p.acrescimo1);
    num("ACRESCIMO2", p.acrescimo2);
    num("DESCONTO1", p.desconto1);
    num("DESCONTO2", p.desconto2);
    // These joined columns are set only to feed the BeforePost handler, which converts the numbers
    // to codes, so they must be filled before Post.
    conta("CONTA_CA1", parametros.contaAcrescimo1);
    conta("CONTA_CA2", parametros.contaAcrescimo2);
    conta("CONTA_CD1", parametros.contaDesconto1);
    conta("CONTA_CD2", parametros.contaDesconto2);
    num("CODIGO_TIPO_BAIXA", Chave(Edit3->Text()));
    w.FieldByName("DATA")->SetAsDateTime(DataBase->Date());
    w.Post();
    // Sends the row to the table at once, because the callers close the query and read it again
    // with a filter.
    w.ApplyUpdates();
    // In returns mode the change stays in the cache (the caller's transaction decides).
    if (!devolucao) w.CommitUpdates();
}

// Stops the receipt if a title was changed or removed since the list read it. It must run inside
// the work unit that writes the receipt, so that the comparison and the write stay together.
void TF_Recebimento_Titulo::ConfereTitulosLidos() {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    // The left join keeps work rows whose title is gone. TITULO is then null, which the loop
    // treats as a change; an inner join would let such a row go unnoticed.
    q.SQL.SetText("SELECT W.SEQUENCIAL_TITULO_RECEBER, T.SEQUENCIAL_TITULO_RECEBER TITULO, T.VALOR, T.VALOR_RECEBIDO\r\n"
                  "  FROM work_recebimento W\r\n"
                  "  LEFT JOIN VORNA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER");
    q.Open();
    // Null matches only null, so a received amount that went from empty to 0 counts as changed.
    // Both sides are rounded to cents, so 150.0999999 and 150.10 are taken as the same amount.
    const auto igual = [](const Variant& lido, const TField* agora) {
        if (lido.IsNull() || lido.IsEmpty()) return agora->IsNull();
        return !agora->IsNull() && RoundHalfAwayFromZero(lido.AsDouble(), 2) == RoundHalfAwayFromZero(agora->AsFloat(), 2);
    };
    for (; !q.Eof(); q.Next()) {
        // The map is keyed by a double, which finds its entry because title keys are whole numbers
        // and those compare exactly.
        const auto lido = titulosLidos_.find(q.Fields()[0]->AsFloat());
        if (lido == titulosLidos_.end()) continue;   // a row this settlement did not list
        if (q.FieldByName("TITULO")->IsNull() || !igual(lido->second.valor, q.FieldByName("VALOR")) ||
            !igual(lido->second.recebido, q.FieldByName("VALOR_RECEBIDO")))
            DatabaseError(kRecordChanged);
    }
}

// Rebuilds the query from its unfiltered text, so the filter, which must begin with AND, replaces
// the former one. Reopening after an insert also brings in the joined columns, such as the title
// number and species, that the new row did not have.
void TF_Recebimento_Titulo::AbreTrabalho(const std::string& filtro) {
    TQuery& w = *Q_Recebimento_Titulo;
    w.Close();
    w.SQL.SetText(sql_anterior);
    if (!filtro.empty()) w.SQL.Add(filtro);
    w.SetUpdateObject(Upd_Recebimento_Titulo);
    w.Open();
}

// Settles the current title: the work row is inserted, edited in the detail dialog and, if
// confirmed, written as a receipt. The query is opened once without a filter to insert and again
// on the title's key, so that the dialog sees this row with its joined columns.
void TF_Recebimento_Titulo::BaixaUmTitulo() {
    AbreTrabalho("");
    // A full return starts from a row of zeros; other settlements start from the proposed amounts.
    InsereLinhaTrabalho(devolucao_integral);
    const std::string chave =
        std::to_string(static_cast<long long>(Numero(Q_Titulo_Aberto->FieldByName("SEQUENCIAL_TITULO_RECEBER"))));
    AbreTrabalho("AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN (" + chave + ")");
    int tag = 0;
    {
        auto detalhe = std::make_unique<TF_Recebimento_Titulo_Banco_Detalhe>(this);
        detalhe->DBDateEdit1->SetEnabled(true);
        detalhe->DBDateEdit1->Color = clWindow;
        detalhe->AlteraRegistro(*Q_Recebimento_Titulo);
        // The result is copied while the dialog still exists; the block ends right after, so the
        // dialog is gone before the transaction begins.
        tag = detalhe->Tag;
    }
    // Only a tag of 1 writes the receipt. With another value the work row stays in its table until
    // the next settlement clears it.
    if (tag == 1) {
        // The receipt is written over the title as the list read it, under one write lock.
        TWorkUnit unidade(DatabaseByName("Data_Base"), "RECEBIMENTO_FATURA");
        // Must come before the insert and inside the unit: a change found here raises an
        // exception, and neither the insert nor Complete is reached.
        ConfereTitulosLidos();
        TQuery& w = *Q_Recebimento_Titulo;
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName("Data_Base");
        q->SQL.SetText(kInsereFatura);
        // The numeric columns share one loop; the date and the note follow separately because they
        // need their own types.
        for (const char* c : {"SEQUENCIAL_TITULO_RECEBER", "CONTA_ACRESCIMO1", "CODIGO_TIPO_BAIXA", "VALOR_BRUTO",
                              "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "CONTA_ACRESCIMO2",
                              "CONTA_DESCONTO1", "CONTA_DESCONTO2"})
            q->ParamByName(c).SetAsFloat(Numero(w.FieldByName(c)));
        q->ParamByName("DATA").SetAsDateTime(w.FieldByName("DATA")->AsDateTime());
        q->ParamByName("OBSERVACAO").SetAsString(w.FieldByName("OBSERVACAO")->AsString());
        q->ExecSQL();
        unidade.Complete();
    }
    Q_Recebimento_Titulo->Close();
    Q_Recebimento_Titulo->SQL.Clear();
    Q_Recebimento_Titulo->SQL.SetText(sql_anterior);
}

// Gathers one work row per chosen title, then hands them all to a single receipt. The order
// matters: the rows are inserted first, the marks are cleared, and the work query is reopened on
// the gathered keys before the receipt step reads it.
void TF_Recebimento_Titulo::BaixaVariosTitulos() {
    Q_Cheque_Pre->Close();
    Q_Cheque_Pre->SQL.SetText(sql_anterior_cheque);
    AbreTrabalho("");
    TQuery& lista = *Q_Titulo_Aberto;
    double total = 0;
    std::string chaves;
    // After the insert the work query stands on the new row, so its net value can be added at
    // once. Titles 101 and 102 with 50.00 and 70.00 give a total of 120.00 and the key text
    // 101,102.
    auto insere = [&] {
        InsereLinhaTrabalho(false);
        total += Q_Recebimento_Titulo->FieldByName("VALOR_LIQUIDO")->AsFloat();
        chaves += (chaves.empty() ? "" : ",") +
                  std::to_string(static_cast<long long>(Numero(lista.FieldByName("SEQUENCIAL_TITULO_RECEBER"))));
    };
    // With nothing marked, the current title alone is settled.
    if (DBGrid3->SelectedRows().Count() == 0) {
        insere();
    } else {
        lista.DisableControls();
        lista.First();
        while (!lista.Eof()) {
            if (DBGrid3->SelectedRows().CurrentRowSelected()) insere();
            lista.Next();
        }
        lista.First();
        lista.EnableControls();
    }
    // The marks are dropped once used, so they do not carry over into a later settlement.
    DBGrid3->SelectedRows().Clear();
    // The filter limits the receipt to the titles just gathered, and the joins supply the title
    // numbers and companies the receipt step needs.
    AbreTrabalho("AND (WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = 1) AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN (" +
                 chaves + ")");
    // The last branch can only be V: Edit3Exit admits six letters and b_baixarClick sends D, F and
    // N to BaixaUmTitulo.
    if (v_tipo_baixa == "B") RecebePorBanco(total);
    else if (v_tipo_baixa == "C") RecebePorCheque();
    else RecebePorConversao();
    Q_Recebimento_Titulo->Close();
    Q_Recebimento_Titulo->SQL.SetText(sql_anterior);
}

// The bank receipt dialog, prepared as the settlement proposes it: base date, total, document,
// the company's receipt history (none: the receipt stops before the dialog shows) and index.
void TF_Recebimento_Titulo::RecebePorBanco(double total) {
    F_Recebimento_Titulo_Banco = new TF_Recebimento_Titulo_Banco(nullptr);
    // The global pointer and this owner refer to the same dialog. The owner frees it on each way
    // out, including the Abort below.
    std::unique_ptr<TF_Recebimento_Titulo_Banco> dialogo(F_Recebimento_Titulo_Banco);
    dialogo->DateEdit1->SetDate(DataBase->Date());
    dialogo->Label_Total->SetCaption(FormatFloat("#,###,###,##0.00", total));
    TQuery& w = *Q_Recebimento_Titulo;
    // One title gives its own number as the document; two or more share the word DIVERSOS.
    dialogo->Edit7->SetText(w.RecordCount() < 2 ? w.FieldByName("NUMERO_TITULO")->AsString() : "DIVERSOS");
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(
        "select empresa.codigo_historico_recebimento CODIGO_HISTORICO, indice.codigo_indice, indice.descricao  "
        "from vorna_fin.indice, vorna_fis.empresa\r\n"
        " where indice.codigo_indice = empresa.codigo_indice\r\n"
        "   and empresa.codigo_empresa = :empresa");
    // History and index come from the local company of the titles, the same company whose
    // parameters fed the proposal.
    q->ParamByName("empresa").SetAsFloat(EmpresaLocal());
    q->Open();
    dialogo->Edit5->SetText(q->FieldByName("CODIGO_HISTORICO")->AsString());
    dialogo->Edit5Exit(dialogo->Edit5);
    if (Trim(dialogo->Edit5->Text()).empty()) Abort();
    dialogo->Label_Indice->SetCaption(q->FieldByName("DESCRICAO")->AsString());
    Q_Movimento->Close();
    // Opened on key 0, not on a movement from an earlier receipt, and only after the check of the
    // history has passed.
    Q_Movimento->ParamByName("sequencial_movimento_bancario").SetAsFloat(0);
    Q_Movimento->Open();
    dialogo->operacao = "N";
    dialogo->ShowModal();
}

// Formats are applied after the query opens, when its fields are available to FindField.
void TF_Recebimento_Titulo::Q_Recebimento_TituloAfterOpen(TDataSet* d) {
    FormataValores(*d, {"VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "VALOR",
                        "VALOR_ABERTO", "ACRESCIMOS", "DESCONTOS"});
}

// Keeps the stored account codes in step with the account numbers on the row. The lookup is
// limited to the local company and to the companies listed with it in VORNA_FIS.FILIAL, so the
// same number in an unrelated company is not accepted.
void TF_Recebimento_Titulo::Q_Recebimento_TituloBeforePost(TDataSet* d) {
    const std::string condicao = CondicaoEmpresa(EmpresaLocal());
    static const std::pair<const char*, const char*> kPares[] = {
        {"CONTA_CA1", "CONTA_ACRESCIMO1"},
        {"CONTA_CA2", "CONTA_ACRESCIMO2"},
        {"CONTA_CD1", "CONTA_DESCONTO1"},
        {"CONTA_CD2", "CONTA_DESCONTO2"},
    };
    for (const auto& [numero, chave] : kPares) {
        const std::string conta = Trim(d->FieldByName(numero)->AsString());
        TField* destino = d->FieldByName(chave);
        // A blank number or 0 means no account and skips the lookup.
        const Variant achada = conta.empty() || conta == "0"
                                   ? Variant::Null()
                                   : RetornaValorCampo("VORNA_FIS.Conta_Contabil", "Codigo_Conta_Contabil", "Conta",
                                                       condicao, Variant(conta));
        // An empty result clears the code as well, so erasing or mistyping a number cannot leave
        // the former account behind.
        if (achada.IsNull() || achada.IsEmpty()) destino->Clear();
        else destino->SetAsFloat(achada.AsDouble());
    }
}

void TF_Recebimento_Titulo::Q_MovimentoAfterInsert(TDataSet* d) {
    // The company is that of the work row under the cursor. FindField and Numero turn a missing
    // column or a null into 0 instead of failing.
    d->FieldByName("CODIGO_EMPRESA")->SetAsFloat(Numero(Q_Recebimento_Titulo->FindField("CODIGO_EMPRESA")));
}

// ---- the open-titles list

void TF_Recebimento_Titulo::ComboBox1Change(TObject*) {
    // Keys gathered under the former criterion must not enter the next list, so the accumulated
    // text is emptied and the list closed.
    clausula_in_titulo.clear();
    Q_Titulo_Aberto->Close();
    b_detalhes->SetEnabled(false);
    const int c = ComboBox1->ItemIndex();
    // Client and representative share the code boxes, as number and bar code share the text box;
    // the lookups read the criterion again to tell which one is meant.
    const bool codigo = c == cCliente || c == cRepresentante;
    const bool texto = c == cNumero || c == cCodigoBarras;
    for (TControl* k : {static_cast<TControl*>(lblChave), static_cast<TControl*>(Edit1)}) k->SetVisible(c == cChave);
    for (TControl* k : {static_cast<TControl*>(lblTexto), static_cast<TControl*>(Edit4)}) k->SetVisible(texto);
    for (TControl* k : {static_cast<TControl*>(lblCodigo), static_cast<TControl*>(Edit2), static_cast<TControl*>(b_cliente),
                        static_cast<TControl*>(Label2), static_cast<TControl*>(lblMes), static_cast<TControl*>(Edit_Mes)})
        k->SetVisible(codigo);
    for (TControl* k : {static_cast<TControl*>(lblPeriodo), static_cast<TControl*>(DateEdit1),
                        static_cast<TControl*>(DateEdit2)})
        k->SetVisible(c == cPeriodo);
    // The criteria that add titles one by one have no search button, since leaving their box
    // already updates the list.
    b_executa->SetVisible(codigo || c == cPeriodo);
    if (texto) Edit4->SetText("");
    if (codigo) {
        Edit2->SetText("");
        Label2->SetCaption("");
    }
    if (c == cPeriodo) {
        DateEdit1->SetText("");
        DateEdit2->SetText("");
    }
}

// Binds the three parameters every open-titles text has and opens the query. Callers set the text
// and bind the parameters of their own filter first, because replacing the text rebuilds the
// parameter list.
void TF_Recebimento_Titulo::AbreLista() {
    TQuery& q = *Q_Titulo_Aberto;
    q.ParamByName("EMPRESA").SetAsFloat(Numero(DBLookupComboBox3->KeyValue()));
    q.ParamByName("LOCAL").SetAsFloat(EmpresaLocalBox());
    q.ParamByName("DATA_BASE").SetAsDateTime(DataBase->Date());
    q.Open();
}

// Adds a title to those already listed: 101 and then 205 give 101,205, and the query is rebuilt
// over both. The same key given twice does not double a row, since IN only tests membership.
// ComboBox1Change empties the gathered keys.
void TF_Recebimento_Titulo::ListaPorChave(double chave) {
    clausula_in_titulo += (clausula_in_titulo.empty() ? "" : ",") + std::to_string(static_cast<long long>(chave));
    TQuery& q = *Q_Titulo_Aberto;
    q.Close();
    q.SQL.SetText(sql_anterior_titulo);
    q.SQL.Add("AND SEQUENCIAL_TITULO_RECEBER IN (" + clausula_in_titulo + ")");
    AbreLista();
}

void TF_Recebimento_Titulo::Edit1Exit(TObject*) {
    const int chave = Chave(Edit1->Text());
    // An empty box is left without a message, so the user can move on to another field.
    if (chave == 0) return;
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    // The title must be in the chosen company and local and must not be settled, so a wrong key is
    // reported here instead of merely missing from the list.
    q->SQL.SetText("select sequencial_titulo_receber from vorna_fin.titulo_receber\r\n"
                   " where sequencial_titulo_receber = :sequencial_titulo_receber\r\n"
                   "   and codigo_empresa       = decode(:codigo_empresa, 0, codigo_empresa, :codigo_empresa) \r\n"
                   "   and codigo_empresa_local = :local\r\n"
                   "   and data_baixa           is null ");
    q->ParamByName("sequencial_titulo_receber").SetAsInteger(chave);
    q->ParamByName("codigo_empresa").SetAsFloat(Numero(DBLookupComboBox3->KeyValue()));
    q->ParamByName("local").SetAsFloat(EmpresaLocal());
    q->Open();
    if (q->IsEmpty()) {
        MessageDlg("Título receber inexistente nesta empresa ou já liquidado !", mtError, {mbOK});
        if (Edit1->CanFocus()) Edit1->SetFocus();
        Abort();
    }
    ListaPorChave(q->Fields().Fields(0)->AsFloat());
    // Once the box is empty, leaving it again does nothing, and the focus returns to it for the
    // next key.
    Edit1->SetText("");
    if (Edit1->CanFocus()) Edit1->SetFocus();
}

// Serves the Insert item of several boxes: the visible text box takes precedence, otherwise the
// key box is used, and an empty one adds nothing.
void TF_Recebimento_Titulo::InsereTitulos1Click(TObject*) {
    if (Edit4->Visible()) {
        Edit4Exit(Edit4);
        return;
    }
    Edit1Exit(Edit1);
    if (Edit1->Visible() && Edit1->CanFocus()) Edit1->SetFocus();
}

void TF_Recebimento_Titulo::Edit4Exit(TObject*) {
    const std::string texto = Trim(Edit4->Text());
    if (texto.empty()) return;
    // The bar code is matched against the bank's number for the title and does not require it to
    // be unsettled, so the two messages differ. The list itself still reads from the view of open
    // titles.
    const bool banco = ComboBox1->ItemIndex() == cCodigoBarras;
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(std::string("select sequencial_titulo_receber from vorna_fin.titulo_receber\r\n") +
                   (banco ? " where numero_titulo_banco  = :numero_titulo_banco\r\n"
                          : " where numero_titulo        = :numero_titulo\r\n") +
                   "   and codigo_empresa       = decode(:codigo_empresa, 0, codigo_empresa, :codigo_empresa) \r\n"
                   "   and codigo_empresa_local = :local" +
                   (banco ? "" : "\r\n   and data_baixa           is null "));
    // Bound as text, so letters, leading zeros and separators in a title number are kept.
    q->ParamByName(banco ? "numero_titulo_banco" : "numero_titulo").SetAsString(texto);
    q->ParamByName("codigo_empresa").SetAsFloat(Numero(DBLookupComboBox3->KeyValue()));
    q->ParamByName("local").SetAsFloat(EmpresaLocal());
    q->Open();
    if (q->IsEmpty()) {
        MessageDlg(banco ? "Título receber inexistente nesta empresa!"
                         : "Título receber inexistente nesta empresa ou já liquidado!",
                   mtError, {mbOK});
        if (Edit4->CanFocus()) Edit4->SetFocus();
        Abort();
    }
    ListaPorChave(q->Fields().Fields(0)->AsFloat());
    Edit4->SetText("");
    if (Edit4->CanFocus()) Edit4->SetFocus();
}

void TF_Recebimento_Titulo::Edit2Exit(TObject*) {
    // Every criterion other than representative is treated as client, here and in b_clienteClick.
    const bool cliente = ComboBox1->ItemIndex() != cRepresentante;
    const Variant nome = RetornaValorCampo(cliente ? "Vorna_Fin.Cliente" : "Vorna_Fin.Representante", "razao_social",
                                           cliente ? "codigo_cliente" : "codigo_representante", "",
                                           Variant(Chave(Edit2->Text())));
    // An unknown code only blanks the name; the user is not held in the box.
    Label2->SetCaption(nome.IsNull() || nome.IsEmpty() ? "" : nome.AsString());
}

void TF_Recebimento_Titulo::b_clienteClick(TObject*) {
    const bool cliente = ComboBox1->ItemIndex() != cRepresentante;
    // The two tables spell the trade name column differently, NOME_FANTAZIA for clients and
    // NOME_FANTASIA for representatives, so each text must keep its own spelling.
    const std::string sql =
        cliente ? "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Fantasia\"\r\n"
                  "  FROM VORNA_FIN.CLIENTE"
                : "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_REPRESENTANTE \"Código\", NOME_FANTASIA \"Fantasia\"\r\n"
                  "  FROM VORNA_FIN.REPRESENTANTE";
    const Variant escolha = PesquisaGlobal2().Open(sql, 2, 1, 1, pgWordSearch);
    if (escolha.IsNull() || escolha.IsEmpty()) return;
    Edit2->SetText(escolha.AsString());
    Edit2Exit(Edit2);
}

void TF_Recebimento_Titulo::Edit2KeyDown(TObject* sender, unsigned short& key, TShiftState) {
    if (key == VK_F3) b_clienteClick(sender);
    if (key == VK_INSERT) InsereTitulos1Click(sender);
}

void TF_Recebimento_Titulo::Edit_MesExit(TObject*) { b_executa->Click(); }

void TF_Recebimento_Titulo::ExecutaConsulta1Click(TObject*) {
    if (b_executa->Visible()) b_executa->Click();
}

// Builds the list for the criteria that have a search button. The query is closed first and opened
// only when the criterion has what it needs, so an invalid search leaves an empty grid and not the
// former titles.
void TF_Recebimento_Titulo::b_executaClick(TObject*) {
    TQuery& q = *Q_Titulo_Aberto;
    q.Close();
    q.SQL.Clear();
    std::string texto = sql_anterior_titulo;
    if (devolucao) {
        // The returns screen of the host supplies its own text of the open titles.
        for (TCustomForm* f : Screen.Forms())
            if (f->Name() == "F_DevolucaoMercadoria")
                if (auto* origem = dynamic_cast<TQuery*>(f->FindComponent("Q_Titulo_Aberto"))) texto = origem->SQL.Text();
    }
    q.SQL.SetText(texto);
    const int c = ComboBox1->ItemIndex();
    if (c == cCliente || c == cRepresentante) {
        const int codigo = Chave(Edit2->Text());
        // Without a code the list stays closed.
        if (codigo != 0) {
            q.SQL.Add(c == cCliente ? "AND CODIGO_CLIENTE = :codigo " : "AND CODIGO_REPRESENTANTE = :codigo ");
            q.SQL.Add("AND TO_CHAR(Data_Vencimento, 'MM') = DECODE( :MES, 0, TO_CHAR(Data_Vencimento, 'MM'), :MES ) ");
            q.ParamByName("codigo").SetAsInteger(codigo);
            // The month is padded to match TO_CHAR, so 5 becomes 05. An empty month becomes 00,
            // which DECODE compares with 0 as a number, and the row's own month is used: every
            // month passes. The year is not tested.
            q.ParamByName("MES").SetAsString(FormatFloat("00", Chave(Edit_Mes->Text())));
            AbreLista();
        }
    } else if (c == cPeriodo) {
        q.SQL.Add(" AND (DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL) ");
        // Equal dates are accepted and list a single day.
        if (DateEdit2->Date() >= DateEdit1->Date()) {
            q.ParamByName("INICIAL").SetAsDateTime(DateEdit1->Date());
            q.ParamByName("FINAL").SetAsDateTime(DateEdit2->Date());
            AbreLista();
        } else {
            MessageDlg("Data Inicial não pode ser maior que Data Final !", mtError, {mbOK});
            DateEdit1->SetText("");
            if (DateEdit1->CanFocus()) DateEdit1->SetFocus();
        }
    }
    PageControl1->SetActivePage(TabSheet1);
}

// Refreshes the list after a settlement or a change of base date. Under most criteria the text and
// its bound values are still valid and only the base date is replaced; the period criterion
// rebuilds its text and reads both dates again.
void TF_Recebimento_Titulo::Reativa_Sql() {
    TQuery& q = *Q_Titulo_Aberto;
    if (ComboBox1->ItemIndex() != cPeriodo) {
        // An empty text has no DATA_BASE parameter to set.
        if (q.SQL.Count() == 0) return;
        q.Close();
        q.ParamByName("DATA_BASE").SetAsDateTime(DataBase->Date());
        // A list its criterion never opened (no key gathered, code 0) stays closed.
        const bool porCodigo = ComboBox1->ItemIndex() == cCliente || ComboBox1->ItemIndex() == cRepresentante;
        if (porCodigo ? Chave(Edit2->Text()) != 0 : !clausula_in_titulo.empty()) q.Open();
        return;
    }
    q.Close();
    q.SQL.SetText(sql_anterior_titulo);
    q.SQL.Add(" AND (DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL) ");
    q.ParamByName("INICIAL").SetAsDateTime(DateEdit1->Date());
    q.ParamByName("FINAL").SetAsDateTime(DateEdit2->Date());
    AbreLista();
    // The details button acts on the current title, so it needs the pending page in front and at
    // least one row.
    b_detalhes->SetEnabled(PageControl1->ActivePage() == TabSheet1 && !q.IsEmpty());
}

// Remembers the date on entry so that DataBaseExit can tell whether it was changed.
void TF_Recebimento_Titulo::DataBaseEnter(TObject*) { v_data_base = DataBase->Date(); }

void TF_Recebimento_Titulo::DataBaseExit(TObject*) {
    // Passing through the field without a change does not run the query again.
    if (DataBase->Date() == v_data_base) return;
    v_data_base = DataBase->Date();
    // A closed list stays closed; its next opening binds the new date anyway.
    if (Q_Titulo_Aberto->Active()) Reativa_Sql();
}

void TF_Recebimento_Titulo::DBLookupComboBox1CloseUp(TObject*) {
    // While the box is being left, this is the control that receives the focus. Moving on to one
    // of the date boxes leaves the company filter as it is; otherwise it follows the chosen local.
    TControl* proximo = ActiveControl();
    if (proximo == DataBase || proximo == DateEdit1 || proximo == DateEdit2 || proximo == DateEdit3 ||
        proximo == DateEdit4)
        return;
    DBLookupComboBox3->SetKeyValue(DBLookupComboBox1->KeyValue());
}

void TF_Recebimento_Titulo::b_detalhesClick(TObject*) {
    auto lista = std::make_unique<TF_Titulo_Receber_Novo>(this);
    TQuery& q = *lista->Q_Titulo_Receber;
    q.Close();
    q.ParamByName("EMPRESA").SetAsFloat(Numero(Q_Titulo_Aberto->FieldByName("CODIGO_EMPRESA")));
    q.ParamByName("CHAVE").SetAsFloat(Numero(Q_Titulo_Aberto->FieldByName("SEQUENCIAL_TITULO_RECEBER")));
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(p).SetAsString("S");
    // The list's first search on showing binds this key (it would otherwise list its default).
    lista->chave_exibicao = q.ParamByName("CHAVE").AsFloat();
    q.Open();
    // The list's own show sets its buttons by the user's rights: the controls are switched off
    // after it, so the view stays read-only with only "Sair".
    TF_Titulo_Receber_Novo* l = lista.get();
    // The original handler is copied before OnShow is replaced and captured by value; a handler
    // that read OnShow when called would find itself and recurse.
    TNotifyEvent mostra = l->OnShow;
    l->OnShow = [l, mostra](TObject* s) {
        if (mostra) mostra(s);
        HabilitaControles(l, false);
        l->B_Sair->SetEnabled(true);
    };
    // Applied before showing as well as inside the handler, because the list's own handler may
    // switch controls on again.
    HabilitaControles(l, false);
    l->B_Sair->SetEnabled(true);
    l->ShowModal();
}

void TF_Recebimento_Titulo::DBGrid3DblClick(TObject* sender) {
    if (b_detalhes->Enabled()) b_detalhesClick(sender);
}

void TF_Recebimento_Titulo::Q_Titulo_AbertoAfterOpen(TDataSet* d) {
    FormataValores(*d, {"VALOR", "VALOR_RECEBIDO", "VALOR_ABERTO", "VALOR_ATUALIZADO", "ACRESCIMO1", "DESCONTO1"});
    // Decided on each opening, so the button follows the list whichever path opened it.
    b_detalhes->SetEnabled(!d->IsEmpty());
}

void TF_Recebimento_Titulo::DBGrid3DrawColumnCell(TObject*, int, TColumn*, const TGridDrawState& state,
                                                  TCellStyle& style) {
    // The current row turns white only while the grid has the focus, but marked rows stay white
    // without it, so the user can still see what will be settled after moving to another box.
    if ((state.selected && DBGrid3->Focused()) || DBGrid3->SelectedRows().CurrentRowSelected())
        style.FontColor = clWhite;
}

void TF_Recebimento_Titulo::DBGrid3TitleClick(TColumn* column) { OrdenaColuna(DBGrid3, column); }

void TF_Recebimento_Titulo::PageControl1Change(TObject*) {
    b_detalhes->SetEnabled(PageControl1->ActivePage() == TabSheet1 && Q_Titulo_Aberto->Active() &&
                           !Q_Titulo_Aberto->IsEmpty());
    // The settled titles are prepared when their page comes to the front, so the screen does not
    // do this work on opening.
    if (PageControl1->ActivePage() == TabSheet2) PreparaLiquidados();
}

// Writes a query's cached deletions as one unit. The order keeps cache and database in agreement:
// apply, commit in the database, and only then discard the cached changes.
void AplicaExclusoes(TQuery& consulta) {
    TDatabase& db = consulta.Database();
    // An open transaction is joined, not nested, and the Commit below ends it, so work the caller
    // did earlier in that transaction is committed too.
    if (!db.InTransaction()) db.StartTransaction();
    try {
        consulta.ApplyUpdates();
        db.Commit();
    } catch (...) {
        // Tested again because a failed Commit may already have ended the transaction.
        if (db.InTransaction()) db.Rollback();
        // Returns the deleted rows to the set, so the screen shows them again as the database
        // still has them, and the exception goes on to the caller.
        consulta.CancelUpdates();
        throw;
    }
    // Reached only after the database commit, so the record of the deletions is dropped once they
    // are permanent.
    consulta.CommitUpdates();
}

}  // namespace vorna
