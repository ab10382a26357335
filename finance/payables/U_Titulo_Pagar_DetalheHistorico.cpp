// The detail's "Histórico Pagamento" page: every payment of the title in one list (bank payments,
// invoice payments approved and waiting, reversed payments and their reversals), the liquidated
// totals by currency, the captions that name the currencies, and the amount paid without a
// modality row that the modality rows weigh against the title.
#include <string>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/receivables/DetalheReceberKit.h"
#include "frame/U_Funcoes.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/DB.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"

namespace vorna {

namespace {

using D = TF_Titulo_Pagar_Detalhe;
using receber_detalhe::Numero;

constexpr const char* kFiltro = "/*FILTRO*/";
constexpr const char* kSemModalidade = "AND pagamento_titulo.id_titulo_pagar_modalidade is null";

// The columns a bank movement (alias M) gives a history row: its account's bank, agency and
// number, "(kind) document", and the reconciliation mark.
constexpr const char* kColunasMovimento =
    "NVL(A.CODIGO_BANCO, 0) CODIGO_BANCO, NVL(A.CODIGO_AGENCIA, '0') CODIGO_AGENCIA,\r\n"
    "       NVL(CC.NUMERO_CONTA, '0') NUMERO_CONTA,\r\n"
    "       '(' || NVL(M.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(M.DOCUMENTO, '0') DOCUMENTO,\r\n";
constexpr const char* kContaMovimento =
    "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\r\n"
    "  LEFT JOIN VORNA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\r\n";
constexpr const char* kConciliado = "CASE WHEN M.SITUACAO = 'C' THEN '*' ELSE ' ' END CONCILIADO";

// The amounts of a payment row (alias P): additions, discounts, net and gross.
std::string Valores(const std::string& p) {
    return "NVL(" + p + ".ACRESCIMO1, 0) + NVL(" + p + ".ACRESCIMO2, 0) ACRESCIMOS, NVL(" + p + ".DESCONTO1, 0) + NVL(" + p +
           ".DESCONTO2, 0) DESCONTOS,\r\n       " + p + ".VALOR_LIQUIDO, " + p + ".VALOR_BRUTO, ";
}

std::string Pagamentos() {
    return std::string("SELECT 0 ESTORNO, 'Aprovado' SITUACAO, PAGAMENTO_TITULO.DATA, PAGAMENTO_TITULO.CODIGO_TIPO_BAIXA,\r\n"
                       "       M.USUARIO, M.DATA_CRIACAO, ") +
           kColunasMovimento + "       " + Valores("PAGAMENTO_TITULO") + kConciliado +
           ",\r\n       I.CIFRA, PAGAMENTO_TITULO.VALOR_COTACAO, PAGAMENTO_TITULO.OBSERVACAO, 'LTP' ORIGEM_LANCAMENTO,\r\n"
           "       'Pagar' DESCRICAO_ORIGEM_LANCAMENTO\r\n"
           "  FROM VORNA_FIN.PAGAMENTO_TITULO PAGAMENTO_TITULO\r\n"
           "  LEFT JOIN VORNA_FIN.MOVIMENTO_BANCARIO M\r\n"
           "         ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = PAGAMENTO_TITULO.SEQUENCIAL_MOVIMENTO_BANCARIO\r\n" +
           kContaMovimento +
           "  LEFT JOIN VORNA_FIN.INDICE I ON I.CODIGO_INDICE = PAGAMENTO_TITULO.MOEDA_PAGAMENTO\r\n"
           " WHERE PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR = :sequencial " + kFiltro + "\r\n";
}

// Payments through an invoice, approved (VORNA_FIN.PAGAMENTO_FATURA, where an abatement by a
// return invoice names the sales invoice) or waiting for approval (the workflow's rows 'P'). Their
// currency is the title's when it is the first foreign one, the national otherwise.
std::string Faturas(bool aguardando) {
    const std::string documento =
        aguardando ? std::string("'(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO")
                   : std::string("CASE WHEN NA.ID_NOTA_DEVOLUCAO_ABATIMENTO IS NOT NULL THEN '(DEV-NF: ' || ND.NUMERO_NOTA_SAIDA || ')'\r\n"
                                 "            ELSE '(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO END");
    const std::string origem = aguardando ? std::string("'Pagar'")
                                          : std::string("CASE WHEN NVL(F.ORIGEM_LANCAMENTO, 'LTP') = 'LTR' THEN 'Receber' ELSE 'Pagar' END");
    return std::string("SELECT 0, ") + (aguardando ? "'Aguardando Aprovação'" : "'Aprovado'") +
           ", F.DATA, F.CODIGO_TIPO_BAIXA, F.USUARIO, F.DATA_CRIACAO, 0, NULL, '0',\r\n       " + documento + ",\r\n       " +
           Valores("F") + "' ', I.CIFRA, 0, F.OBSERVACAO, NVL(F.ORIGEM_LANCAMENTO, 'LTP'),\r\n       " + origem + "\r\n" +
           (aguardando ? "  FROM VORNA_GER.PAGAMENTO_FATURA_WF F\r\n" : "  FROM VORNA_FIN.PAGAMENTO_FATURA F\r\n") +
           "  JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\r\n"
           "  LEFT JOIN VORNA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
           "  CROSS JOIN VORNA.CONFIG_VORNA CFG\r\n"
           "  LEFT JOIN VORNA_FIN.INDICE I ON I.CODIGO_INDICE =\r\n"
           "       CASE WHEN T.CODIGO_INDICE = CFG.MOEDA_ESTRANGEIRA1 THEN T.CODIGO_INDICE ELSE CFG.MOEDA_NACIONAL END\r\n" +
           (aguardando ? ""
                       : "  LEFT JOIN VORNA_MAT.NOTA_DEVOLUCAO_ABATIMENTO NA\r\n"
                         "         ON NA.SEQUENCIAL_PAGAMENTO_FATURA = F.SEQUENCIAL_PAGAMENTO_FATURA\r\n"
                         "  LEFT JOIN VORNA_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_DEVOLUCAO = NA.SEQUENCIAL_NOTA_DEVOLUCAO\r\n") +
           " WHERE F.SEQUENCIAL_TITULO_PAGAR = :sequencial" + (aguardando ? " AND F.SITUACAO = 'P'" : "") + "\r\n";
}

// A reversed payment as it was (the reversed movement's date, user and bank data), or the reversal
// itself (ESTORNO 1: the generated movement, dated and signed by the reversal); both carry the
// amounts and currency of the reversal's row for the title.
std::string Estornos(bool estorno) {
    const char* quando = estorno ? "EP.DATA, EPT.CODIGO_TIPO_BAIXA, EP.USUARIO, EP.DATA_CRIACAO, "
                                 : "M.DATA, EPT.CODIGO_TIPO_BAIXA, M.USUARIO, M.DATA_CRIACAO, ";
    return std::string("SELECT ") + (estorno ? "1" : "0") + ", 'Aprovado', " + quando + kColunasMovimento + "       " +
           Valores("EPT") + kConciliado +
           ",\r\n       I.CIFRA, EPT.VALOR_COTACAO, EPT.OBSERVACAO, 'LTP', 'Pagar'\r\n"
           "  FROM VORNA_FIN.ESTORNO_PAGAMENTO EP\r\n"
           "  JOIN VORNA_FIN.ESTORNO_PAGAMENTO_TITULO EPT ON EPT.ID_ESTORNO_PAGAMENTO = EP.ID_ESTORNO_PAGAMENTO\r\n"
           "  LEFT JOIN VORNA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = " +
           (estorno ? "EP.ID_MOVIMENTO_GERADO" : "EP.ID_MOVIMENTO_ESTORNADO") + "\r\n" + kContaMovimento +
           "  LEFT JOIN VORNA_FIN.INDICE I ON I.CODIGO_INDICE = EPT.MOEDA_PAGAMENTO\r\n"
           " WHERE EPT.SEQUENCIAL_TITULO_PAGAR = :sequencial\r\n";
}

// The history: the five sources, with the open value (in national currency for a foreign title)
// and the sum liquidated, the same on every row.
std::string Baixa() {
    return "SELECT B.ESTORNO, B.SITUACAO, B.DATA, B.CODIGO_TIPO_BAIXA, B.USUARIO, B.DATA_CRIACAO, B.CODIGO_BANCO,\r\n"
           "       B.CODIGO_AGENCIA, B.NUMERO_CONTA, B.DOCUMENTO, B.ACRESCIMOS, B.DESCONTOS, B.VALOR_LIQUIDO, B.VALOR_BRUTO,\r\n"
           "       T.DESCONTO_DIARIO, B.CONCILIADO,\r\n"
           "       CASE WHEN T.CODIGO_INDICE <> CFG.MOEDA_NACIONAL\r\n"
           "            THEN (T.VALOR - ROUND(VORNA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE,\r\n"
           "                                                                          T.CODIGO_INDICE), 2))\r\n"
           "                 * VORNA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)\r\n"
           "            ELSE VORNA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR) END VALOR_ABERTO,\r\n"
           "       SUM(CASE WHEN B.SITUACAO = 'Aprovado' THEN B.VALOR_LIQUIDO ELSE 0 END) OVER () VALOR_LIQUIDADO,\r\n"
           "       B.CIFRA, B.VALOR_COTACAO, B.OBSERVACAO, B.ORIGEM_LANCAMENTO, B.DESCRICAO_ORIGEM_LANCAMENTO\r\n"
           "  FROM (" +
           Pagamentos() + "UNION ALL\r\n" + Faturas(false) + "UNION ALL\r\n" + Faturas(true) + "UNION ALL\r\n" +
           Estornos(false) + "UNION ALL\r\n" + Estornos(true) +
           "       ) B\r\n"
           "  JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = :sequencial\r\n"
           "  CROSS JOIN VORNA.CONFIG_VORNA CFG\r\n"
           " ORDER BY B.DATA, B.DATA_CRIACAO";
}

// The payment currency of the title's n-th payment in a foreign currency, in the order of their
// bank movements.
std::string MoedaInternacional(int n) {
    return "(SELECT X.MOEDA_PAGAMENTO\r\n"
           "          FROM (SELECT ROWNUM NUMERO, Y.MOEDA_PAGAMENTO\r\n"
           "                  FROM (SELECT P.MOEDA_PAGAMENTO FROM VORNA_FIN.PAGAMENTO_TITULO P\r\n"
           "                         WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n"
           "                           AND P.MOEDA_PAGAMENTO <> (SELECT MOEDA_NACIONAL FROM VORNA.CONFIG_VORNA)\r\n"
           "                         ORDER BY P.SEQUENCIAL_MOVIMENTO_BANCARIO) Y) X\r\n"
           "         WHERE X.NUMERO = " +
           std::to_string(n) + ")";
}

std::string ConfigVorna() {
    return "SELECT CFG.CONTA_MOEDA_INTERNACIONAL,\r\n       " + MoedaInternacional(1) + " moeda_internacional1,\r\n       " +
           MoedaInternacional(2) + " moeda_internacional2\r\n  FROM VORNA.CONFIG_VORNA CFG";
}

std::string CifraDe(const std::string& indice) {
    return "(SELECT I.CIFRA FROM VORNA_FIN.INDICE I WHERE I.CODIGO_INDICE = " + indice + ")";
}

std::string CifrasHistorico() {
    return "SELECT " + CifraDe("CFG.MOEDA_NACIONAL") + " cifra_nacional,\r\n       " + CifraDe("CFG.MOEDA_ESTRANGEIRA1") +
           " cifra_estrangeira1,\r\n       CFG.CONTA_MOEDA_INTERNACIONAL,\r\n       " + CifraDe(MoedaInternacional(1)) +
           " cifra_internacional1,\r\n       " + CifraDe(MoedaInternacional(2)) +
           " cifra_internacional2\r\n  FROM VORNA.CONFIG_VORNA CFG";
}

// One group of sums of the summary: the net amounts of a kind of payment (rows of `tabela`, alias
// P) by the currency `moeda`; `nacional` picks the national ones.
std::string Grupo(const std::string& tabela, const std::string& moeda, const std::string& nacional) {
    auto soma = [&](const std::string& condicao, const char* nome) {
        return "NVL(SUM(CASE WHEN " + condicao + " THEN P.VALOR_LIQUIDO ELSE 0 END), 0) " + nome;
    };
    return "(SELECT " + soma(nacional, "N") + ",\r\n          " + soma(moeda + " = NVL(C.MOEDA_ESTRANGEIRA1, 0)", "E1") +
           ",\r\n          " + soma(moeda + " = NVL(C.MOEDA_ESTRANGEIRA2, 0)", "E2") + ",\r\n          " +
           soma(moeda + " = NVL(:moeda_internacional1, 0)", "I1") + ",\r\n          " +
           soma(moeda + " = NVL(:moeda_internacional2, 0)", "I2") + "\r\n     FROM " + tabela +
           " P\r\n     JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\r\n"
           "    CROSS JOIN VORNA.CONFIG_VORNA C\r\n    WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial)";
}

// The foreign line n of the summary: the foreign currency's sum, or the international one's when
// the company keeps international accounts or had nothing in the foreign currency.
std::string Estrangeira(int n) {
    const std::string e = "PT.E" + std::to_string(n) + " + PF.E" + std::to_string(n);
    const std::string i = "PT.I" + std::to_string(n) + " + PF.I" + std::to_string(n);
    return "CASE WHEN NVL(CFG.CONTA_MOEDA_INTERNACIONAL, 0) = 0 AND " + e + " <> 0 THEN " + e + " ELSE " + i + " END";
}

std::string Resumo() {
    return "SELECT PT.N + PF.N valor_liquidado_n,\r\n       " + Estrangeira(1) + " valor_liquidado1_e,\r\n       " +
           Estrangeira(2) + " valor_liquidado2_e\r\n  FROM VORNA.CONFIG_VORNA CFG,\r\n       " +
           Grupo("VORNA_FIN.PAGAMENTO_TITULO", "P.MOEDA_PAGAMENTO", "P.MOEDA_PAGAMENTO = C.MOEDA_NACIONAL") + " PT,\r\n       " +
           Grupo("VORNA_FIN.PAGAMENTO_FATURA", "T.CODIGO_INDICE",
                 "NOT (T.CODIGO_INDICE IS NOT NULL AND T.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1)") +
           " PF";
}

constexpr const char* kFormatoBaixa = "##,###,##0.00";

// The history's current row kept and its grid left unpainted while the history is walked.
class TPercurso {
public:
    explicit TPercurso(TDataSet& d) : d_(d), marca_(d.GetBookmark()) { d_.DisableControls(); }
    ~TPercurso() {
        if (d_.BookmarkValid(marca_)) d_.GotoBookmark(marca_);
        d_.EnableControls();
    }
    TPercurso(const TPercurso&) = delete;
    TPercurso& operator=(const TPercurso&) = delete;

private:
    TDataSet& d_;
    TBookmark marca_;
};

TField& Campo(D& d, const char* nome) { return *d.MainTable->FieldByName(nome); }

}  // namespace

void TF_Titulo_Pagar_Detalhe::CriaHistorico() {
    Q_Baixa = receber_detalhe::Consulta(this, "Q_Baixa", Baixa(), &DS_Baixa, "DS_Baixa");
    // The unfiltered text, for the modality rows read before the show keeps it again.
    sql_baixa = Q_Baixa->SQL.Text();
    Q_ConfigVorna = receber_detalhe::Consulta(this, "Q_ConfigVorna", ConfigVorna());
    Q_Resumo = receber_detalhe::Consulta(this, "Q_Resumo", Resumo(), &DS_Resumo, "DS_Resumo");
    Q_CifraHistorico = receber_detalhe::Consulta(this, "Q_CifraHistorico", CifrasHistorico());
}

// ---------------------------------------------------------------- the history and its totals

void TF_Titulo_Pagar_Detalhe::ReabreBaixa() {
    TQuery& b = *Q_Baixa;
    b.Close();
    b.SQL.SetText(sql_baixa);
    b.ParamByName("sequencial").SetAsVariant(Campo(*this, "SEQUENCIAL_TITULO_PAGAR").AsVariant());
    b.ParamByName("HOJE").SetAsDateTime(DateOf(RetornaDataHoraServidor()));
    b.Open();
    receber_detalhe::Formata(&b, {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO", "VALOR_ABERTO",
                                  "VALOR_COTACAO", "VALOR_LIQUIDADO"},
                             kFormatoBaixa);
}

void TF_Titulo_Pagar_Detalhe::AbreHistoricoPagamento() {
    const Variant chave = Campo(*this, "SEQUENCIAL_TITULO_PAGAR").AsVariant();
    TQuery& b = *Q_Baixa;
    ReabreBaixa();
    b_imprimir->SetEnabled(!b.IsEmpty());
    receber_detalhe::Reabre(*Q_ConfigVorna, "SEQUENCIAL_TITULO_PAGAR", chave);
    TQuery& r = *Q_Resumo;
    r.Close();
    r.ParamByName("sequencial").SetAsVariant(chave);
    r.ParamByName("moeda_internacional1").SetAsVariant(Q_ConfigVorna->FieldByName("moeda_internacional1")->AsVariant());
    r.ParamByName("moeda_internacional2").SetAsVariant(Q_ConfigVorna->FieldByName("moeda_internacional2")->AsVariant());
    r.Open();
    receber_detalhe::Formata(&r, {"valor_liquidado_n", "valor_liquidado1_e", "valor_liquidado2_e"}, ",0.00");
    AbreCotacao();
    // "Em Aberto": the history's open value, or the title's updated value while it has none.
    if (b.IsEmpty() && Lista()) dbtEmAberto->SetDataSource(Lista()->DS_TituloPagar);
    else dbtEmAberto->SetDataSource(DS_Baixa);
    dbtEmAberto->SetDataField(b.IsEmpty() ? "VALOR_ATUALIZADO" : "VALOR_ABERTO");
}

double TF_Titulo_Pagar_Detalhe::ValorPagoSemModalidade() {
    TQuery& b = *Q_Baixa;
    const Variant chave = Campo(*this, "SEQUENCIAL_TITULO_PAGAR").AsVariant();
    b.Close();
    b.SQL.SetText(sql_baixa);
    SubstituiTextoSQL(b, kFiltro, kSemModalidade);
    b.ParamByName("sequencial").SetAsVariant(chave);
    b.ParamByName("HOJE").SetAsDateTime(DateOf(RetornaDataHoraServidor()));
    b.Open();
    if (b.IsEmpty()) return 0;
    TPercurso percurso(b);
    double soma = 0;
    for (b.First(); !b.Eof(); b.Next()) {
        const double bruto = b.FieldByName("VALOR_BRUTO")->AsFloat();
        soma += b.FieldByName("ESTORNO")->AsFloat() != 0 ? -bruto : bruto;
    }
    return soma;
}

// ---------------------------------------------------------------- captions and panels

namespace {

// A caption given a currency symbol: "Liquidado (US$) ".
void Cifra(TLabel* l, const Variant& cifra) { l->SetCaption(l->Caption() + " (" + VarToStr(cifra) + ") "); }

}  // namespace

void TF_Titulo_Pagar_Detalhe::LinhaEstrangeira(int linha, bool visivel) {
    TControl* const controles[2][3] = {{LbEstrangeira1, dbtLiquidado1E, dbtLiquidoDolar},
                                       {LbEstrangeira2, dbtLiquidado2E, nullptr}};
    for (TControl* c : controles[linha - 1])
        if (c) c->SetVisible(visivel);
}

void TF_Titulo_Pagar_Detalhe::LegendasHistoricoPagamento() {
    const Variant indice = Campo(*this, "CODIGO_INDICE").AsVariant();
    receber_detalhe::Reabre(*Q_CifraHistorico, "SEQUENCIAL_TITULO_PAGAR", Campo(*this, "SEQUENCIAL_TITULO_PAGAR").AsVariant());
    TQuery& c = *Q_CifraHistorico;
    pMoedaEstrangeira->SetCaption(Campo(*this, "CIFRA").AsString());
    const bool estrangeira = Numero(indice) != Numero(RetornaConfiguracao("MOEDA_NACIONAL"));
    MostraPaineisMoeda(estrangeira);
    if (estrangeira) pMoedaEstrangeira->SetCaption(RetornaCifraMoeda(indice));
    if (c.IsEmpty()) {
        LinhaEstrangeira(1, false);
    } else {
        Cifra(lbMoedaNacional, c.FieldByName("cifra_nacional")->AsVariant());
        const Variant estrangeira1 = c.FieldByName("cifra_estrangeira1")->AsVariant();
        const Variant internacional1 = c.FieldByName("cifra_internacional1")->AsVariant();
        const Variant internacional2 = c.FieldByName("cifra_internacional2")->AsVariant();
        const double conta = Numero(c.FieldByName("CONTA_MOEDA_INTERNACIONAL")->AsVariant());
        const bool semInternacional = internacional1.IsNull() && internacional2.IsNull();
        if (estrangeira1.IsNull() && conta == 0 && semInternacional) {
            LinhaEstrangeira(1, false);
            LbEstrangeira2->SetVisible(false);
        } else if (conta != 1 && semInternacional) {
            Cifra(LbEstrangeira1, estrangeira1);
            LinhaEstrangeira(1, true);
            LbEstrangeira2->SetVisible(false);
        } else {
            pMoedaEstrangeira->SetCaption(pMoedaEstrangeira->Caption() + " (" + VarToStr(internacional1) + ") ");
            LinhaEstrangeira(1, !internacional1.IsNull());
            if (!internacional1.IsNull()) Cifra(LbEstrangeira1, internacional1);
            LinhaEstrangeira(2, !internacional2.IsNull());
            if (!internacional2.IsNull()) Cifra(LbEstrangeira2, internacional2);
        }
    }
    // "Em Aberto" takes the place of the foreign lines that are hidden.
    const int linhas = (LbEstrangeira1->Visible() ? 1 : 0) + (LbEstrangeira2->Visible() ? 1 : 0);
    LbEmAberto->Top = dbtEmAberto->Top = 60 + 18 * linhas;
}

void TF_Titulo_Pagar_Detalhe::PaginaHistoricoPagamento() {
    if (Numero(Campo(*this, "CODIGO_INDICE").AsVariant()) == Numero(RetornaConfiguracao("MOEDA_NACIONAL"))) return;
    MostraPaineisMoeda(true);
    if (Campo(*this, "VALOR_ABERTO").AsFloat() == 0 && Editando()) Campo(*this, "COTACAO_HOJE").SetAsFloat(0);
}

// ---------------------------------------------------------------- the grid

void TF_Titulo_Pagar_Detalhe::DBGrid1DrawColumnCell(TObject* sender, int, TColumn*, const TGridDrawState& state,
                                                    TCellStyle& style) {
    auto* grade = dynamic_cast<TDBGrid*>(sender);
    if (grade && state.selected && state.focused) {
        style.FontColor = clWhite;
        return;
    }
    style.FontColor = Q_Baixa->FieldByName("ESTORNO")->AsFloat() == 1 ? clRed : clBlack;
}

}  // namespace vorna
