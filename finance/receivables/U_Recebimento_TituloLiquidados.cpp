// The settlement form's "Títulos Liquidados" tab: the receipts of a period, one line per receipt
// document (a receipt without bank movement, a bank movement, a pre-dated cheque, a conversion),
// with the titles of the line under the cursor below. From here a receipt is cancelled whole, one
// title is taken out of a bank movement, the ledger accounts of one title's receipt are changed,
// and the promissory notes of a conversion are printed again.
#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_RRelatorioNotaPromissoria.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "frame/forms/C_EntryGrid2.h"
#include "frame/forms/FormKit.h"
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
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

namespace vorna {

namespace {

using TLinha = TF_Recebimento_Titulo::TLinhaBaixa;

// The columns every selection of the settled list gives, in this order.
constexpr const char* kColunasBaixa[] = {"DATA", "CODIGO_TIPO_BAIXA", "ESPECIE", "DOCUMENTO", "VALOR",
                                         "SEQUENCIAL_RECEBIMENTO_FATURA", "TITULO", "MOVIMENTO_BANCARIO",
                                         "CHEQUE_PRE", "DESCRICAO_HISTORICO"};
// Ten names now. A column added above also needs a value at the same position in each selection
// below, because a missing one would be a null pointer when TextoBaixa joins the texts.
constexpr int kQuantasColunas = sizeof(kColunasBaixa) / sizeof(kColunasBaixa[0]);

// One selection of the settled list: its rows (FROM and joins), the value of each column and its
// own conditions (the period first).
struct TSelecaoBaixa {
    const char* linha;
    const char* origem;
    // One expression for each name in kColunasBaixa, in the same order; TextoBaixa pairs them by
    // index.
    const char* valores[kQuantasColunas];
    const char* condicoes;
};

// The literal zeros in the key columns are what LinhaBaixa later reads to tell the kinds apart, so
// each selection fills its own key and leaves the others at 0. Kind 'V' is excluded from the first
// selection and required by the last, which keeps a conversion's receipts from also appearing as
// plain receipts. For movements and cheques the period is tested on the receipt's date, while the
// line shows the date of the movement or cheque.
constexpr TSelecaoBaixa kSelecoesBaixa[] = {
    {"receipt without movement",
     "VORNA_FIN.RECEBIMENTO_FATURA\r\n"
     "  JOIN VORNA_FIN.TITULO_RECEBER ON TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER = RECEBIMENTO_FATURA.SEQUENCIAL_TITULO_RECEBER\r\n"
     "  JOIN VORNA_FIN.TIPO_BAIXA ON TIPO_BAIXA.CODIGO_TIPO_BAIXA = RECEBIMENTO_FATURA.CODIGO_TIPO_BAIXA",
     {"RECEBIMENTO_FATURA.DATA", "RECEBIMENTO_FATURA.CODIGO_TIPO_BAIXA", "'T I T'", "TITULO_RECEBER.NUMERO_TITULO",
      "RECEBIMENTO_FATURA.VALOR_LIQUIDO", "RECEBIMENTO_FATURA.SEQUENCIAL_RECEBIMENTO_FATURA",
      "TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER", "0", "0", "TIPO_BAIXA.DESCRICAO"},
     "RECEBIMENTO_FATURA.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL\r\n"
     "   AND TIPO_BAIXA.TIPO <> 'V'"},
    {"bank movement",
     "VORNA_FIN.MOVIMENTO_BANCARIO\r\n"
     "  JOIN VORNA_FIN.RECEBIMENTO_TITULO\r\n"
     "    ON RECEBIMENTO_TITULO.SEQUENCIAL_MOVIMENTO_BANCARIO = MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO_BANCARIO\r\n"
     "  JOIN VORNA_FIN.TITULO_RECEBER ON TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER = RECEBIMENTO_TITULO.SEQUENCIAL_TITULO_RECEBER\r\n"
     "  JOIN VORNA_FIN.TIPO_BAIXA ON TIPO_BAIXA.CODIGO_TIPO_BAIXA = RECEBIMENTO_TITULO.CODIGO_TIPO_BAIXA\r\n"
     "  JOIN VORNA_FIN.HISTORICO_BANCARIO\r\n"
     "    ON HISTORICO_BANCARIO.CODIGO_HISTORICO_BANCARIO = MOVIMENTO_BANCARIO.CODIGO_HISTORICO",
     {"TRUNC(MOVIMENTO_BANCARIO.DATA)", "RECEBIMENTO_TITULO.CODIGO_TIPO_BAIXA",
      "MOVIMENTO_BANCARIO.CODIGO_ESPECIE_MOVIMENTO", "MOVIMENTO_BANCARIO.DOCUMENTO", "MOVIMENTO_BANCARIO.VALOR", "0", "0",
      "MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO_BANCARIO", "0", "HISTORICO_BANCARIO.DESCRICAO"},
     "RECEBIMENTO_TITULO.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL\r\n"
     "   AND TITULO_RECEBER.VALOR_RECEBIDO IS NOT NULL"},
    {"pre-dated cheque",
     "VORNA_FIN.CHEQUE_PRE\r\n"
     "  JOIN VORNA_FIN.LINK_RECEBIMENTO_CHEQUE ON LINK_RECEBIMENTO_CHEQUE.SEQUENCIAL_CHEQUE_PRE = CHEQUE_PRE.SEQUENCIAL_CHEQUE_PRE\r\n"
     "  JOIN VORNA_FIN.RECEBIMENTO_TITULO_CHEQUE\r\n"
     "    ON RECEBIMENTO_TITULO_CHEQUE.ID_RECEBIMENTO_TITULO_CHEQUE = LINK_RECEBIMENTO_CHEQUE.ID_RECEBIMENTO_TITULO_CHEQUE\r\n"
     "  JOIN VORNA_FIN.TITULO_RECEBER\r\n"
     "    ON TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER = RECEBIMENTO_TITULO_CHEQUE.SEQUENCIAL_TITULO_RECEBER\r\n"
     "  JOIN VORNA_FIN.TIPO_BAIXA ON TIPO_BAIXA.CODIGO_TIPO_BAIXA = RECEBIMENTO_TITULO_CHEQUE.CODIGO_TIPO_BAIXA",
     {"TRUNC(CHEQUE_PRE.DATA)", "RECEBIMENTO_TITULO_CHEQUE.CODIGO_TIPO_BAIXA", "'P R E'", "CHEQUE_PRE.NUMERO_CHEQUE",
      "CHEQUE_PRE.VALOR", "0", "0", "0", "CHEQUE_PRE.SEQUENCIAL_CHEQUE_PRE", "TIPO_BAIXA.DESCRICAO"},
     "RECEBIMENTO_TITULO_CHEQUE.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL\r\n"
     "   AND TITULO_RECEBER.VALOR_RECEBIDO IS NOT NULL"},
    {"conversion",
     "VORNA_FIN.CONVERSAO_TITULO_RECEBER\r\n"
     "  JOIN VORNA_FIN.ITEM_CONVERSAO_RECEBER\r\n"
     "    ON ITEM_CONVERSAO_RECEBER.SEQUENCIAL_CONVERSAO = CONVERSAO_TITULO_RECEBER.SEQUENCIAL_CONVERSAO\r\n"
     "  JOIN VORNA_FIN.TITULO_RECEBER\r\n"
     "    ON TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER = ITEM_CONVERSAO_RECEBER.SEQUENCIAL_TITULO_ORIGEM\r\n"
     "  JOIN VORNA_FIN.RECEBIMENTO_FATURA\r\n"
     "    ON RECEBIMENTO_FATURA.SEQUENCIAL_TITULO_RECEBER = ITEM_CONVERSAO_RECEBER.SEQUENCIAL_TITULO_ORIGEM\r\n"
     "  JOIN VORNA_FIN.TIPO_BAIXA ON TIPO_BAIXA.CODIGO_TIPO_BAIXA = RECEBIMENTO_FATURA.CODIGO_TIPO_BAIXA",
     {"CONVERSAO_TITULO_RECEBER.DATA", "RECEBIMENTO_FATURA.CODIGO_TIPO_BAIXA", "'CONV.'",
      "TO_CHAR(CONVERSAO_TITULO_RECEBER.SEQUENCIAL_CONVERSAO)",
      "(SELECT SUM(DESTINO.VALOR)\r\n"
      "          FROM VORNA_FIN.ITEM_CONVERSAO_RECEBER ITEM_DESTINO\r\n"
      "          JOIN VORNA_FIN.TITULO_RECEBER DESTINO\r\n"
      "            ON DESTINO.SEQUENCIAL_TITULO_RECEBER = ITEM_DESTINO.SEQUENCIAL_TITULO_DESTINO\r\n"
      "         WHERE ITEM_DESTINO.SEQUENCIAL_CONVERSAO = CONVERSAO_TITULO_RECEBER.SEQUENCIAL_CONVERSAO)",
      "CONVERSAO_TITULO_RECEBER.SEQUENCIAL_CONVERSAO", "0", "0", "0", "'CONVERSÃO DE TÍTULOS'"},
     "CONVERSAO_TITULO_RECEBER.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL\r\n"
     "   AND TIPO_BAIXA.TIPO = 'V'"},
};

// What every selection asks of its titles and kinds: the company and local company chosen, kinds
// that receive and that the user may use.
constexpr const char* kCondicoesBaixa =
    "   AND TRUNC(TITULO_RECEBER.CODIGO_EMPRESA) = decode(:EMPRESA, 0, TITULO_RECEBER.CODIGO_EMPRESA, :EMPRESA)\r\n"
    "   AND TITULO_RECEBER.CODIGO_EMPRESA_LOCAL = :LOCAL\r\n"
    "   AND TIPO_BAIXA.RECEBER = 1\r\n"
    "   AND vorna_fin.pkg_tipo_baixa.permissao_usuario(TIPO_BAIXA.codigo_tipo_baixa) = 1";

// Joins the selections into one list. DISTINCT folds the titles of one document into one line: a
// movement of 300 that settles three titles by the same kind appears once with 300, not three
// times. The keys among the columns keep two different documents with equal dates and amounts
// apart.
std::string TextoBaixa() {
    std::string uniao;
    for (const TSelecaoBaixa& s : kSelecoesBaixa) {
        std::string colunas;
        for (int i = 0; i < kQuantasColunas; ++i)
            colunas += std::string(i ? ",\r\n       " : "") + s.valores[i] + " " + kColunasBaixa[i];
        uniao += std::string(uniao.empty() ? "" : "\r\nUNION\r\n") + "SELECT DISTINCT " + colunas + "\r\n  FROM " +
                 s.origem + "\r\n WHERE " + s.condicoes + "\r\n" + kCondicoesBaixa;
    }
    // The kind is filtered outside the union and before the two OVER() totals are computed, so
    // they cover just the lines shown. Lines of 100 and 50 both carry VALOR_TOTAL 150 and
    // QUANTIDADE_TOTAL 2, which lets the totals be displayed from whichever line is current.
    return "SELECT V.*,\r\n"
           "       SUM( V.VALOR ) OVER() VALOR_TOTAL,\r\n"
           "       COUNT( 1 )     OVER() QUANTIDADE_TOTAL\r\n"
           "  FROM (\r\n" + uniao + ") V\r\n"
           " WHERE CODIGO_TIPO_BAIXA = DECODE(:TIPO_BAIXA,0,CODIGO_TIPO_BAIXA,:TIPO_BAIXA)\r\n"
           " ORDER BY DATA";
}

// Code 0 stands for no filter: the DECODE on :TIPO_BAIXA in the settled list then compares the
// kind with itself.
constexpr const char* kTipoBaixa =
    "SELECT 0 CODIGO_TIPO_BAIXA, '<Todos>' DESCRICAO FROM DUAL\r\n"
    "UNION ALL\r\n"
    "SELECT CODIGO_TIPO_BAIXA, DESCRICAO FROM VORNA_FIN.TIPO_BAIXA\r\n"
    " WHERE Tipo in ('C', 'B', 'N', 'D', 'F', 'V' )\r\n"
    "   AND RECEBER = 1 AND vorna_fin.pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1\r\n"
    " ORDER BY 1";

// The four detail queries share their columns; each has its receipt rows (aliased R), what picks
// them and the receipt's own key as an extra column.
struct TDetalheBaixa {
    const char* nome;
    const char* fonte;
    const char* origem;
    // Must hold exactly one parameter, because Q_BaixaAfterScroll binds the first parameter by
    // position, whatever its name.
    const char* condicao;
    // The lower grid does not show this column, but "&Modifica" and the lower "Ca&ncelar" read it
    // from the current row to find the receipt again.
    const char* extra;
};
// The order is a contract: TRegraLinha::detalhe indexes this table, and the arrays of queries and
// sources in CriaLiquidados and Q_BaixaAfterScroll follow the same sequence. The conversion's
// receipts are reached through its origin titles, since a RECEBIMENTO_FATURA row is not joined to
// the conversion directly.
constexpr TDetalheBaixa kDetalhesBaixa[] = {
    {"Q_Recebimento_Fatura", "DS_Recebimento_Fatura", "VORNA_FIN.RECEBIMENTO_FATURA R",
     "R.SEQUENCIAL_RECEBIMENTO_FATURA = :SEQUENCIAL_RECEBIMENTO_FATURA", "R.SEQUENCIAL_RECEBIMENTO_FATURA"},
    {"Q_Recebimento", "DS_Recebimento", "VORNA_FIN.RECEBIMENTO_TITULO R",
     "R.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO_BANCARIO", "R.SEQUENCIAL_MOVIMENTO_BANCARIO"},
    {"Q_Recebimento_Titulo_Cheque", "DS_Recebimento_Titulo_Cheque",
     "VORNA_FIN.RECEBIMENTO_TITULO_CHEQUE R\r\n"
     "  JOIN VORNA_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE",
     "L.SEQUENCIAL_CHEQUE_PRE = :CHEQUE_PRE", "R.ID_RECEBIMENTO_TITULO_CHEQUE"},
    {"Q_Recebimento_Conversao", "DS_Recebimento_Conversao",
     "VORNA_FIN.RECEBIMENTO_FATURA R\r\n"
     "  JOIN VORNA_FIN.ITEM_CONVERSAO_RECEBER I ON I.SEQUENCIAL_TITULO_ORIGEM = R.SEQUENCIAL_TITULO_RECEBER",
     "I.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO", "R.SEQUENCIAL_RECEBIMENTO_FATURA"},
};

// The species is joined with LEFT JOIN so that a title without one still appears. The two
// additions and the two discounts are shown as one sum each, and the description is cut to 40
// characters.
std::string TextoDetalhe(const TDetalheBaixa& d) {
    return std::string("SELECT ESPECIE_TITULO.CODIGO_ESPECIE, TITULO_RECEBER.NUMERO_TITULO,\r\n"
                       "       TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER, TITULO_RECEBER.CODIGO_CLIENTE,\r\n"
                       "       SUBSTR(VORNA_FIN.DESCRICAO_TITULO_RECEBER(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER), 1, 40) DESCRICAO,\r\n"
                       "       R.VALOR_BRUTO, R.ACRESCIMO1 + R.ACRESCIMO2 ACRESCIMOS, R.DESCONTO1 + R.DESCONTO2 DESCONTOS,\r\n"
                       "       R.VALOR_LIQUIDO, ") +
           d.extra + "\r\n  FROM " + d.origem +
           "\r\n  JOIN VORNA_FIN.TITULO_RECEBER ON TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\r\n"
           "  LEFT JOIN VORNA_FIN.ESPECIE_TITULO\r\n"
           "    ON ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO = TITULO_RECEBER.SEQUENCIAL_ESPECIE_TITULO\r\n"
           " WHERE " + d.condicao + "\r\n"
           " ORDER BY ESPECIE_TITULO.CODIGO_ESPECIE, TITULO_RECEBER.NUMERO_TITULO";
}

// The update objects of a receipt's change: the four accounts of one receipt row, nothing else.
// An account left without number is stored as 0, as the receipts are written.
struct TAlteracaoConta {
    const char* nome;
    const char* tabela;
    // Written with OLD_ parameters, so the row is found by the key it had when it was read.
    const char* chave;
};
// TAlteracaoLinha::alteracao indexes this table, and CriaLiquidados and b_modificaClick list their
// update objects in the same order. A bank movement can settle several titles, so its condition
// needs the title's key too; without it the accounts of the whole movement would change. The other
// two tables have a key of their own for each receipt.
constexpr TAlteracaoConta kAlteracoesConta[] = {
    {"Upd_Recebimento_Titulo2", "VORNA_FIN.RECEBIMENTO_TITULO",
     "SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO\r\n"
     "   AND SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER"},
    {"Upd_Recebimento_Titulo3", "VORNA_FIN.RECEBIMENTO_TITULO_CHEQUE",
     "ID_RECEBIMENTO_TITULO_CHEQUE = :OLD_ID_RECEBIMENTO_TITULO_CHEQUE"},
    {"Upd_Recebimento_Titulo4", "VORNA_FIN.RECEBIMENTO_FATURA",
     "SEQUENCIAL_RECEBIMENTO_FATURA = :OLD_SEQUENCIAL_RECEBIMENTO_FATURA"},
};

// Per line kind: the detail query's index in kDetalhesBaixa and the settled line's column that
// selects it; whether "&Modifica" works on it, the lower "Ca&ncelar" can be enabled and
// "Im&prime" shows.
struct TRegraLinha {
    TLinha linha;
    int detalhe;
    // Its value on the settled line goes into the detail query's only parameter.
    const char* coluna;
    bool modifica, cancelaTitulo, imprime;
};
// A plain receipt and a conversion both use SEQUENCIAL_RECEBIMENTO_FATURA, but on a conversion's
// line that column holds the conversion's number, which is why they lead to different detail
// queries. Only a movement lets a single title be taken out.
constexpr TRegraLinha kRegrasLinha[] = {
    {TLinha::Fatura, 0, "SEQUENCIAL_RECEBIMENTO_FATURA", true, false, false},
    {TLinha::Movimento, 1, "MOVIMENTO_BANCARIO", true, true, false},
    {TLinha::Cheque, 2, "CHEQUE_PRE", true, false, false},
    {TLinha::Conversao, 3, "SEQUENCIAL_RECEBIMENTO_FATURA", false, false, true},
};

// TLinha::Nenhuma has no entry and gives null, which the caller takes as no detail to show. The
// pointer leads into the constant table and stays valid.
const TRegraLinha* RegraDe(TLinha linha) {
    for (const TRegraLinha& r : kRegrasLinha)
        if (r.linha == linha) return &r;
    return nullptr;
}

// How "&Modifica" reaches one title's receipt row, by the line kind: the source of the rows under
// the work-row alias, the condition, the update object's index in kAlteracoesConta and the key
// columns bound from the lower grid's current row.
struct TAlteracaoLinha {
    TLinha linha;
    const char* origem;
    // Starts with AND because b_modificaClick puts it after a WHERE 1 = 1.
    const char* condicao;
    int alteracao;
    // These names serve twice, as parameters of the condition and as fields of the detail query,
    // so the detail must select each of them.
    std::vector<const char*> chaves;
};
// A conversion has no entry here, and b_modificaClick leaves without doing anything for it. The
// indexes run 2, 0, 1 because kAlteracoesConta is ordered by table and not by line kind.
const TAlteracaoLinha kAlteracoesLinha[] = {
    {TLinha::Fatura, "VORNA_FIN.RECEBIMENTO_FATURA WORK_RECEBIMENTO",
     "   AND WORK_RECEBIMENTO.SEQUENCIAL_RECEBIMENTO_FATURA = :SEQUENCIAL_RECEBIMENTO_FATURA ", 2,
     {"SEQUENCIAL_RECEBIMENTO_FATURA"}},
    {TLinha::Movimento, "VORNA_FIN.RECEBIMENTO_TITULO WORK_RECEBIMENTO",
     "   AND WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO \r\n"
     "   AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER ",
     0, {"SEQUENCIAL_MOVIMENTO_BANCARIO", "SEQUENCIAL_TITULO_RECEBER"}},
    {TLinha::Cheque, "VORNA_FIN.RECEBIMENTO_TITULO_CHEQUE WORK_RECEBIMENTO",
     "   AND WORK_RECEBIMENTO.ID_RECEBIMENTO_TITULO_CHEQUE = :ID_RECEBIMENTO_TITULO_CHEQUE ", 1,
     {"ID_RECEBIMENTO_TITULO_CHEQUE"}},
};

// The statements that cancel a whole receipt, by line kind, with the settled line's column that
// each binds to its only parameter.
struct TCancelamento {
    TLinha linha;
    const char* coluna;
    // Run in this order inside one unit of work, with the same key bound to each.
    std::vector<const char*> comandos;
};
// Rows that carry the key of a document are deleted before the document itself: the receipts
// before their bank movement, the items before their conversion. A cheque is left to the database
// package, which is given the cheque's key.
const TCancelamento kCancelamentos[] = {
    {TLinha::Fatura, "SEQUENCIAL_RECEBIMENTO_FATURA",
     {"delete from vorna_fin.recebimento_fatura\r\n"
      " where sequencial_recebimento_fatura = :sequencial_recebimento_fatura"}},
    {TLinha::Movimento, "MOVIMENTO_BANCARIO",
     {"delete from vorna_fin.recebimento_titulo\r\n"
      " where sequencial_movimento_bancario = :sequencial_movimento_bancario",
      "delete from vorna_fin.movimento_bancario\r\n"
      " where sequencial_movimento_bancario = :sequencial_movimento_bancario"}},
    {TLinha::Cheque, "CHEQUE_PRE",
     {"BEGIN\r\n"
      "vorna_fin.pkg_cheque_pre.excluir(:sequencial_cheque_pre);\r\n"
      "END;"}},
    {TLinha::Conversao, "SEQUENCIAL_RECEBIMENTO_FATURA",
     {"BEGIN\r\n"
      " delete from vorna_fin.item_conversao_receber i \r\n"
      "  where i.sequencial_conversao = :sequencial_conversao; \r\n"
      " delete from vorna_fin.conversao_titulo_receber c \r\n"
      "  where c.sequencial_conversao = :sequencial_conversao; \r\n"
      "END;"}},
};

// Names the savepoint for both cancellations of the tab, the whole receipt and the single title;
// the two never run one inside the other.
constexpr const char* kPontoCancelamento = "cancela_baixa";
constexpr int kCriterioPeriodo = 3;   // "Período" in the criterion box

// A missing field and a null both count as 0, the same value that the settled list uses for a key
// that does not apply.
double Numero(const TField* f) { return !f || f->IsNull() ? 0 : f->AsFloat(); }

// Runs the statement with its one parameter bound to the value.
void Executa(const std::string& sql, double valor) {
    // No transaction is opened here: both callers run this inside their TWorkUnit, which decides
    // whether the statement's effect stays.
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(sql);
    q.Params()[0].SetAsFloat(valor);
    q.ExecSQL();
}

// Fields that are absent or not numeric are skipped, so one call can serve queries with different
// columns.
void FormataValores(TDataSet& d, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* c : campos)
        if (auto* f = dynamic_cast<TNumericField*>(d.FindField(c))) f->DisplayFormat = formato;
}

void FormataDetalhe(TDataSet& d) {
    FormataValores(d, {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"}, ",0.00");
}

}  // namespace

// Builds the tab once, with its queries still closed; the first search comes from
// PreparaLiquidados. TabSheet2 must already exist, since the controls are placed on it, and the
// data sources are created before the grids and boxes that are bound to them.
void TF_Recebimento_Titulo::CriaLiquidados() {
    TWinControl* p = TabSheet2;

    Q_Tipo_Baixa = CreateComponent<TQuery>(this, "Q_Tipo_Baixa");
    Q_Tipo_Baixa->SetDatabaseName("Data_Base");
    Q_Tipo_Baixa->SQL.SetText(kTipoBaixa);
    DS_Tipo_Baixa = CreateComponent<TDataSource>(this, "DS_Tipo_Baixa");
    DS_Tipo_Baixa->SetDataSet(Q_Tipo_Baixa);

    Q_Baixa = CreateComponent<TQuery>(this, "Q_Baixa");
    Q_Baixa->SetDatabaseName("Data_Base");
    Q_Baixa->SQL.SetText(TextoBaixa());
    // The two events keep the rest of the tab in step with the list: AfterOpen sets what depends
    // on there being lines, AfterScroll what depends on the kind of the current line.
    Q_Baixa->AfterOpen = [this](TDataSet* d) { Q_BaixaAfterOpen(d); };
    Q_Baixa->AfterScroll = [this](TDataSet* d) { Q_BaixaAfterScroll(d); };
    DS_Baixa = CreateComponent<TDataSource>(this, "DS_Baixa");
    DS_Baixa->SetDataSet(Q_Baixa);

    // Addresses of the form's members, so that the loop can store each new component in its own
    // member. The order must be that of kDetalhesBaixa, or a query would get the text of another
    // detail.
    TQuery** detalhes[] = {&Q_Recebimento_Fatura, &Q_Recebimento, &Q_Recebimento_Titulo_Cheque, &Q_Recebimento_Conversao};
    TDataSource** fontes[] = {&DS_Recebimento_Fatura, &DS_Recebimento, &DS_Recebimento_Titulo_Cheque,
                              &DS_Recebimento_Conversao};
    for (int i = 0; i < 4; ++i) {
        const TDetalheBaixa& d = kDetalhesBaixa[i];
        TQuery* q = *detalhes[i] = CreateComponent<TQuery>(this, d.nome);
        q->SetDatabaseName("Data_Base");
        q->SQL.SetText(TextoDetalhe(d));
        *fontes[i] = CreateComponent<TDataSource>(this, d.fonte);
        (*fontes[i])->SetDataSet(q);
    }
    Q_Recebimento_Fatura->AfterOpen = [this](TDataSet* d) { Q_Recebimento_FaturaAfterOpen(d); };
    Q_Recebimento->AfterOpen = [this](TDataSet* d) { Q_RecebimentoAfterOpen(d); };
    Q_Recebimento_Titulo_Cheque->AfterOpen = [this](TDataSet* d) { Q_Recebimento_Titulo_ChequeAfterOpen(d); };
    Q_Recebimento_Conversao->AfterOpen = [this](TDataSet* d) { Q_Recebimento_ConversaoAfterOpen(d); };

    // The count is asked for besides the sum because a sum over no rows is null and would not
    // clearly tell an emptied movement from one whose net amounts add up to 0.
    Q_Soma_Liquido = CreateComponent<TQuery>(this, "Q_Soma_Liquido");
    Q_Soma_Liquido->SetDatabaseName("Data_Base");
    Q_Soma_Liquido->SQL.SetText("SELECT COUNT(*) CONTADOR,\r\n"
                                "SUM(VALOR_LIQUIDO) VALOR\r\n"
                                "  FROM VORNA_FIN.RECEBIMENTO_TITULO\r\n"
                                " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario");

    // Same order as kAlteracoesConta, for the same reason as the detail queries above.
    TUpdateSQL** alteracoes[] = {&Upd_Recebimento_Titulo2, &Upd_Recebimento_Titulo3, &Upd_Recebimento_Titulo4};
    for (int i = 0; i < 3; ++i) {
        const TAlteracaoConta& a = kAlteracoesConta[i];
        TUpdateSQL* u = *alteracoes[i] = CreateComponent<TUpdateSQL>(this, a.nome);
        // Only the modify statement is filled in. These objects change accounts on a receipt that
        // exists; they hold no text to insert or delete one.
        u->ModifySQL.SetText(std::string("UPDATE ") + a.tabela + " SET\r\n"
                             "  CONTA_ACRESCIMO1 = NVL(:CONTA_ACRESCIMO1, 0),\r\n"
                             "  CONTA_ACRESCIMO2 = NVL(:CONTA_ACRESCIMO2, 0),\r\n"
                             "  CONTA_DESCONTO1 = NVL(:CONTA_DESCONTO1, 0),\r\n"
                             "  CONTA_DESCONTO2 = NVL(:CONTA_DESCONTO2, 0)\r\n"
                             " WHERE " + a.chave);
    }

    PopupMenu3 = CreateComponent<TPopupMenu>(this, "PopupMenu3");
    MenuItem2 = CriaItemMenu(this, PopupMenu3, "MenuItem2", "Executa Consulta", "F9",
                             [this](TObject* s) { MenuItem2Click(s); });
    MenuItem3 = CriaItemMenu(this, PopupMenu3, "MenuItem3", "&Sair", "Esc", [this](TObject* s) { B_SairClick(s); });
    TabSheet2->PopupMenu = PopupMenu3;

    lblPeriodoLiquidados = CriaControle<TLabel>(this, "lblPeriodoLiquidados", p, "Período");
    DateEdit3 = CriaControle<TDateEdit>(this, "DateEdit3", p);
    DateEdit4 = CriaControle<TDateEdit>(this, "DateEdit4", p);
    lblTipoBaixaLiquidados = CriaControle<TLabel>(this, "lblTipoBaixaLiquidados", p, "Tipo Baixa");
    DBLookupComboBox2 = CriaControle<TDBLookupComboBox>(this, "DBLookupComboBox2", p);
    // The list source gives the choices only. The chosen code stays in the box's KeyValue, from
    // which SpeedButton1Click reads it.
    DBLookupComboBox2->SetListSource(DS_Tipo_Baixa);
    DBLookupComboBox2->SetKeyField("CODIGO_TIPO_BAIXA");
    DBLookupComboBox2->SetListField("DESCRICAO;CODIGO_TIPO_BAIXA");
    SpeedButton1 = CriaControle<TSpeedButton>(this, "SpeedButton1", p, "&Pesquisar");
    SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };

    CriaControle<TLabel>(this, "lblMovimento", p, "Movimento");
    DBGrid1 = CriaControle<TDBGrid>(this, "DBGrid1", p);
    DBGrid1->SetDataSource(DS_Baixa);
    DBGrid1->SetReadOnly(true);
    static const std::pair<const char*, const char*> kColunasGrade1[] = {
        {"DATA", "Data"},          {"CODIGO_TIPO_BAIXA", "Tipo"},        {"ESPECIE", "Esp."},
        {"DOCUMENTO", "Documento"}, {"DESCRICAO_HISTORICO", "Histórico"}, {"VALOR", "Valor"},
    };
    // The key columns are left out of the grid but remain in the query, where LinhaBaixa and the
    // cancellation read them.
    for (const auto& [campo, titulo] : kColunasGrade1) DBGrid1->AddColumn(campo, titulo);
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
    b_cancelar = CriaControle<TSpeedButton>(this, "b_cancelar", p, "C&ancelar");
    b_cancelar->OnClick = [this](TObject* s) { b_cancelarClick(s); };
    b_modifica = CriaControle<TSpeedButton>(this, "b_modifica", p, "&Modifica");
    b_modifica->OnClick = [this](TObject* s) { b_modificaClick(s); };
    B_Imprime = CriaControle<TSpeedButton>(this, "B_Imprime", p, "Im&prime");
    B_Imprime->OnClick = [this](TObject* s) { B_ImprimeClick(s); };
    CriaControle<TLabel>(this, "lblQuantidade", p, "Quantidade");
    DBText_Quantidade = CriaControle<TDBText>(this, "DBText_Quantidade", p);
    DBText_Quantidade->SetDataSource(DS_Baixa);
    DBText_Quantidade->SetDataField("QUANTIDADE_TOTAL");
    CriaControle<TLabel>(this, "lblValorTotal", p, "Valor Total");
    DBText_ValorTotal = CriaControle<TDBText>(this, "DBText_ValorTotal", p);
    DBText_ValorTotal->SetDataSource(DS_Baixa);
    DBText_ValorTotal->SetDataField("VALOR_TOTAL");

    CriaControle<TLabel>(this, "lblDetalhes", p, "Detalhes do Movimento");
    DBGrid2 = CriaControle<TDBGrid>(this, "DBGrid2", p);
    // A starting value only: Q_BaixaAfterScroll points the grid at the detail that fits the
    // current line.
    DBGrid2->SetDataSource(DS_Recebimento_Fatura);
    DBGrid2->SetReadOnly(true);
    static const std::pair<const char*, const char*> kColunasGrade2[] = {
        {"CODIGO_ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Título"}, {"CODIGO_CLIENTE", "Cliente"},
        {"DESCRICAO", "Sacado"},       {"VALOR_BRUTO", "Bruto"},    {"ACRESCIMOS", "Acrésc."},
        {"DESCONTOS", "Desc."},        {"VALOR_LIQUIDO", "Líquido"},
    };
    for (const auto& [campo, titulo] : kColunasGrade2) DBGrid2->AddColumn(campo, titulo);
    DBGrid2->OnTitleClick = [this](TColumn* c) { DBGrid2TitleClick(c); };
    DBGrid2->OnDblClick = [this](TObject* s) { DBGrid2DblClick(s); };
    SpeedButton2 = CriaControle<TSpeedButton>(this, "SpeedButton2", p, "Ca&ncelar");
    SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
    // They stay off until a search gives a line for them to act on.
    for (TSpeedButton* b : {b_cancelar, b_modifica, SpeedButton2}) b->SetEnabled(false);
}

// The first showing of the tab: the period of the "Período" criterion, the kind box at "<Todos>",
// and the first search once both dates are there.
void TF_Recebimento_Titulo::PreparaLiquidados() {
    // Belongs to the list of open titles on the other tab, so it is switched off while this one is
    // prepared.
    b_detalhes->SetEnabled(false);
    // The period is copied only while both dates here are still empty, so one that the user has
    // typed survives a return to the tab.
    if (ComboBox1->ItemIndex() == kCriterioPeriodo && DateEdit3->Date() == 0 && DateEdit4->Date() == 0) {
        DateEdit3->SetDate(DateEdit1->Date());
        DateEdit4->SetDate(DateEdit2->Date());
    }
    if (!Q_Tipo_Baixa->Active()) {
        Q_Tipo_Baixa->Open();
        DBLookupComboBox2->SetKeyValue(Variant(0));
    }
    // With one date missing nothing is searched, and the list waits for "&Pesquisar". A list that
    // is already open is not searched again.
    if (!Q_Baixa->Active() && DateEdit3->Date() != 0 && DateEdit4->Date() != 0) SpeedButton1Click(SpeedButton1);
}

// Binds the period, company, local company and kind to the settled list and opens it again; the
// events of Q_Baixa then bring the buttons and the lower grid into line.
void TF_Recebimento_Titulo::SpeedButton1Click(TObject*) {
    TQuery& q = *Q_Baixa;
    q.Close();
    q.ParamByName("DATA_INICIAL").SetAsDateTime(DateEdit3->Date());
    q.ParamByName("DATA_FINAL").SetAsDateTime(DateEdit4->Date());
    const Variant empresa = DBLookupComboBox3->KeyValue();
    // An empty box becomes 0, which the list's condition takes as every company.
    q.ParamByName("EMPRESA").SetAsFloat(empresa.IsNull() || empresa.IsEmpty() ? 0 : empresa.AsDouble());
    // Unlike the company, the local company is compared directly, with no value reserved for all
    // of them in the statement.
    q.ParamByName("LOCAL").SetAsFloat(EmpresaLocal());
    const Variant tipo = DBLookupComboBox2->KeyValue();
    q.ParamByName("TIPO_BAIXA").SetAsFloat(tipo.IsNull() || tipo.IsEmpty() ? 0 : tipo.AsDouble());
    q.Open();
}

// The menu item and its F9 key reach the search only while the button is visible, so hiding the
// button also disables the shortcut.
void TF_Recebimento_Titulo::MenuItem2Click(TObject* sender) {
    if (SpeedButton1->Visible()) SpeedButton1Click(sender);
}

// Tells the kind of the current line from the first key that is not 0. TITULO has to be tested
// before SEQUENCIAL_RECEBIMENTO_FATURA, because a plain receipt fills both. A line with TITULO 812
// and receipt 40 is a Fatura; one with 0 in the first three keys and 15 in the last is conversion
// 15. A closed or empty list gives Nenhuma.
TF_Recebimento_Titulo::TLinhaBaixa TF_Recebimento_Titulo::LinhaBaixa() const {
    TQuery& q = *Q_Baixa;
    if (!q.Active() || q.IsEmpty()) return TLinha::Nenhuma;
    if (Numero(q.FieldByName("TITULO")) != 0) return TLinha::Fatura;
    if (Numero(q.FieldByName("MOVIMENTO_BANCARIO")) != 0) return TLinha::Movimento;
    if (Numero(q.FieldByName("CHEQUE_PRE")) != 0) return TLinha::Cheque;
    if (Numero(q.FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA")) != 0) return TLinha::Conversao;
    return TLinha::Nenhuma;
}

// Leaves the lower grid bound to its last source, now without rows, so DetalheAberto returns null
// until a line opens a detail again.
void TF_Recebimento_Titulo::FechaDetalhes() {
    for (TQuery* q : {Q_Recebimento_Fatura, Q_Recebimento, Q_Recebimento_Titulo_Cheque, Q_Recebimento_Conversao}) q->Close();
}

// Asks the grid instead of the line kind, so the result is the query whose rows the user is
// looking at. Null covers a grid without source, a source without query and a closed query.
TQuery* TF_Recebimento_Titulo::DetalheAberto() const {
    TDataSource* ds = DBGrid2->DataSource();
    auto* q = ds ? dynamic_cast<TQuery*>(ds->DataSet()) : nullptr;
    return q && q->Active() ? q : nullptr;
}

// Sets the state that holds for the list as a whole. "&Modifica" is switched on for a list with
// lines, and Q_BaixaAfterScroll narrows that by the kind of the current line.
void TF_Recebimento_Titulo::Q_BaixaAfterOpen(TDataSet* d) {
    FormataValores(*d, {"VALOR", "VALOR_TOTAL"}, "##,###,##0.00");
    const bool linhas = !d->IsEmpty();
    // Needs both a line to cancel and the user's permission, which the form keeps in
    // permite_cancelar as 1.
    b_cancelar->SetEnabled(linhas && permite_cancelar == 1);
    b_modifica->SetEnabled(linhas);
    // Every detail goes with an empty list, the receipt without movement's included: no line is
    // left for it to belong to.
    if (!linhas) FechaDetalhes();
}

// Brings the lower half of the tab to the line under the cursor: the details of other kinds are
// closed, the matching one is opened for this line's key, and the buttons follow the rule of its
// kind. On a line of bank movement 77 the rule gives detail 1 and the column MOVIMENTO_BANCARIO,
// so Q_Recebimento opens with 77.
void TF_Recebimento_Titulo::Q_BaixaAfterScroll(TDataSet*) {
    const TRegraLinha* regra = RegraDe(LinhaBaixa());
    TQuery* detalhes[] = {Q_Recebimento_Fatura, Q_Recebimento, Q_Recebimento_Titulo_Cheque, Q_Recebimento_Conversao};
    TDataSource* fontes[] = {DS_Recebimento_Fatura, DS_Recebimento, DS_Recebimento_Titulo_Cheque, DS_Recebimento_Conversao};
    for (int i = 0; i < 4; ++i)
        if (!regra || regra->detalhe != i) detalhes[i]->Close();
    // No line, or one whose keys are all 0: every detail was closed just above, and the actions
    // that need one are switched off.
    if (!regra) {
        SpeedButton2->SetEnabled(false);
        B_Imprime->SetVisible(false);
        return;
    }
    TQuery& q = *detalhes[regra->detalhe];
    // Closed before binding, since the same query may still hold the titles of the previous line
    // of this kind.
    q.Close();
    q.Params()[0].SetAsFloat(Numero(Q_Baixa->FieldByName(regra->coluna)));
    q.Open();
    // From here on DetalheAberto finds this query, because it follows the grid's source.
    DBGrid2->SetDataSource(fontes[regra->detalhe]);
    b_modifica->SetEnabled(regra->modifica);
    // The kind must allow it and the user must have the permission; either alone is not enough.
    SpeedButton2->SetEnabled(regra->cancelaTitulo && permite_cancelar == 1);
    B_Imprime->SetVisible(regra->imprime);
}

void TF_Recebimento_Titulo::Q_RecebimentoAfterOpen(TDataSet* d) { FormataDetalhe(*d); }
void TF_Recebimento_Titulo::Q_Recebimento_FaturaAfterOpen(TDataSet* d) { FormataDetalhe(*d); }
void TF_Recebimento_Titulo::Q_Recebimento_Titulo_ChequeAfterOpen(TDataSet* d) { FormataDetalhe(*d); }
void TF_Recebimento_Titulo::Q_Recebimento_ConversaoAfterOpen(TDataSet* d) { FormataDetalhe(*d); }

// A receipt cancelled as a whole. It is one unit of work: committed when it began the transaction
// (in both modes, so no later rollback of the connection silently undoes it), otherwise under a
// savepoint of the caller's transaction, so that its failure undoes only itself.
void TF_Recebimento_Titulo::b_cancelarClick(TObject*) {
    if (MessageDlg("Deseja Realmente Cancelar a Baixa ?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // Kind and key are taken from the line before any statement runs, so the deletions all refer
    // to the document the user confirmed.
    const TLinha linha = LinhaBaixa();
    for (const TCancelamento& c : kCancelamentos) {
        // At most one entry matches, so one unit of work is opened. Without a current line none
        // matches, nothing is deleted, and the lists are only read again.
        if (c.linha != linha) continue;
        const double chave = Numero(Q_Baixa->FieldByName(c.coluna));
        // Created before the first statement and completed after the last. An exception in between
        // skips Complete, and a movement cannot lose its receipts while staying in place itself.
        TWorkUnit unidade(DatabaseByName("Data_Base"), kPontoCancelamento);
        for (const char* comando : c.comandos) Executa(comando, chave);
        unidade.Complete();
    }
    Reativa_Sql();
    // The parameters bound by the last search remain, so the same period and filters are read
    // again without the cancelled document. Reopening also makes the lower grid follow the new
    // current line.
    Q_Baixa->Close();
    Q_Baixa->Open();
}

// One title taken out of a bank movement: its receipt deleted and the title's settlement columns
// cleared (the database's upkeep then recomputes them from the receipts left); the movement goes
// with its last receipt, otherwise it keeps the sum of the net amounts left.
void TF_Recebimento_Titulo::SpeedButton2Click(TObject*) {
    TQuery& detalhe = *Q_Recebimento;
    // Only a bank movement can lose one title and keep the rest. The test is repeated here
    // although the button is normally off for other kinds, because the deletion relies on the row
    // coming from Q_Recebimento.
    if (LinhaBaixa() != TLinha::Movimento || !detalhe.Active() || detalhe.IsEmpty()) return;
    // Both keys are copied before anything is deleted, so the later statements do not depend on
    // where the detail's cursor stands.
    const double movimento = Numero(detalhe.FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO"));
    const double titulo = Numero(detalhe.FieldByName("SEQUENCIAL_TITULO_RECEBER"));
    bool movimentoExcluido = false;
    {
        // The receipt, the title and the movement change in one unit. Its scope closes before the
        // lists are read again, so they see the finished result.
        TWorkUnit unidade(DatabaseByName("Data_Base"), kPontoCancelamento);
        {
            TQuery q;
            q.SetDatabaseName("Data_Base");
            q.SQL.SetText("DELETE FROM VORNA_FIN.RECEBIMENTO_TITULO RT\r\n"
                          "WHERE RT.SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario\r\n"
                          "AND RT.SEQUENCIAL_TITULO_RECEBER = :titulo");
            // Movement and title together pick the receipt: the movement alone would remove the
            // receipts of its other titles, the title alone those it has under other movements.
            q.ParamByName("movimento_bancario").SetAsFloat(movimento);
            q.ParamByName("titulo").SetAsFloat(titulo);
            q.ExecSQL();
        }
        Executa("UPDATE VORNA_FIN.TITULO_RECEBER\r\n"
                "SET VALOR_RECEBIDO=0, CODIGO_TIPO_BAIXA=NULL, DATA_BAIXA=NULL, USUARIO_BAIXA=NULL\r\n"
                "WHERE SEQUENCIAL_TITULO_RECEBER = :titulo",
                titulo);
        TQuery& soma = *Q_Soma_Liquido;
        // Closed first to discard an earlier result, then opened after the deletion so that only
        // the remaining receipts are counted. Taking 100 out of a movement of 300 leaves one
        // receipt with 200, and the movement is set to 200; taking that one out as well gives a
        // count of 0, and the movement is deleted.
        soma.Close();
        soma.ParamByName("movimento_bancario").SetAsFloat(movimento);
        soma.Open();
        movimentoExcluido = Numero(soma.FieldByName("CONTADOR")) <= 0;
        if (movimentoExcluido) {
            Executa("DELETE FROM VORNA_FIN.MOVIMENTO_BANCARIO\r\n"
                    "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario",
                    movimento);
        } else {
            TQuery q;
            q.SetDatabaseName("Data_Base");
            q.SQL.SetText("UPDATE VORNA_FIN.MOVIMENTO_BANCARIO\r\n"
                          "SET VALOR=:valor\r\n"
                          "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario");
            // A null sum is read as 0 by Numero, so the movement always receives a number.
            q.ParamByName("valor").SetAsFloat(Numero(soma.FieldByName("VALOR")));
            q.ParamByName("movimento_bancario").SetAsFloat(movimento);
            q.ExecSQL();
        }
        soma.Close();
        // Reached only when each statement above has succeeded; otherwise the unit ends without
        // being completed and the title keeps its receipt.
        unidade.Complete();
    }
    // The movement's line no longer exists, so the list must be read again before the lower grid
    // can show anything that belongs to it.
    if (movimentoExcluido) {
        Q_Baixa->Close();
        Q_Baixa->Open();
    }
    // If the movement went, the reopened list may have moved to a line of another kind, so the
    // open detail is asked for again instead of reusing Q_Recebimento.
    if (TQuery* aberto = DetalheAberto()) {
        aberto->Close();
        aberto->Open();
    }
    Reativa_Sql();
}

// The accounts of the lower grid's receipt row changed through the per-title detail: the work-row
// query pointed at the row with the update object that writes the four accounts only, and given
// back its own text and update object afterwards.
void TF_Recebimento_Titulo::b_modificaClick(TObject*) {
    TQuery* detalhe = DetalheAberto();
    // No open detail or no title in it means there is no receipt row to change.
    if (!detalhe || detalhe->IsEmpty()) return;
    const TLinha linha = LinhaBaixa();
    // Stays null for a conversion or when there is no line, and the method then leaves before it
    // touches the work-row query.
    const TAlteracaoLinha* alteracao = nullptr;
    for (const TAlteracaoLinha& a : kAlteracoesLinha)
        if (a.linha == linha) alteracao = &a;
    if (!alteracao) return;
    // In the order of kAlteracoesConta, which the entry's index refers to.
    TUpdateSQL* atualizacoes[] = {Upd_Recebimento_Titulo2, Upd_Recebimento_Titulo3, Upd_Recebimento_Titulo4};
    TQuery& w = *Q_Recebimento_Titulo;
    // Restores the query in its destructor, so that it happens on a normal return and on an
    // exception alike. It is declared before the first change to the query and before the dialog;
    // locals are destroyed in reverse order, so the dialog is gone when its query is closed. The
    // query is left closed, with the text in sql_anterior.
    struct TRestaura {
        TF_Recebimento_Titulo& f;
        ~TRestaura() {
            TQuery& q = *f.Q_Recebimento_Titulo;
            q.Close();
            q.SQL.SetText(f.sql_anterior);
            q.SetUpdateObject(f.Upd_Recebimento_Titulo);
        }
    } restaura{*this};
    w.Close();
    // The receipt table takes the alias WORK_RECEBIMENTO, so the detail dialog works on the same
    // columns as in a settlement without knowing that the row is already a stored receipt.
    w.SQL.SetText(TextoRecebimentoTitulo(alteracao->origem, std::string(" WHERE 1 = 1\r\n") + alteracao->condicao));
    // Without this exchange a saved change would be sent to the work table by the form's usual
    // update object.
    w.SetUpdateObject(atualizacoes[alteracao->alteracao]);
    // The values come from the lower grid's current row, so the query opens on the receipt of that
    // title and not on the whole document.
    for (const char* chave : alteracao->chaves) w.ParamByName(chave).SetAsFloat(Numero(detalhe->FieldByName(chave)));
    w.Open();
    // The application's form, in its global while it is shown, released afterwards.
    std::unique_ptr<TF_Recebimento_Titulo_Banco_Detalhe> dialogo(
        F_Recebimento_Titulo_Banco_Detalhe = Application.CreateForm<TF_Recebimento_Titulo_Banco_Detalhe>());
    // Clears the global on each way out. Being declared after the dialog, it runs before the
    // dialog is destroyed, so the global does not point at a released form.
    struct TGlobal {
        ~TGlobal() { F_Recebimento_Titulo_Banco_Detalhe = nullptr; }
    } global;
    // The update object writes the four accounts alone, so anything typed in these six boxes would
    // not be stored; they are locked to show that.
    for (TDBEdit* e : {dialogo->DBEdit1, dialogo->DBEdit6, dialogo->DBEdit7, dialogo->DBEdit8, dialogo->DBEdit9,
                       dialogo->DBEdit10})
        e->SetReadOnly(true);
    dialogo->AlteraRegistro(w);
}

void TF_Recebimento_Titulo::DBGrid2DblClick(TObject* sender) {
    // A double click reaches the grid even when the button is off, so the button's state is
    // checked here. This is what keeps the line of a conversion from being opened for change.
    if (b_modifica->Enabled() && b_modifica->Visible()) b_modificaClick(sender);
}

// The promissory notes of the conversion's new titles, previewed again.
void TF_Recebimento_Titulo::B_ImprimeClick(TObject*) {
    // The conversion's number shares its column with the receipt number of a plain line, so on
    // another kind the query below would look for the wrong document.
    if (LinhaBaixa() != TLinha::Conversao) return;
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("select i.sequencial_titulo_destino sequencial from vorna_fin.item_conversao_receber i \r\n"
                  " where i.sequencial_conversao = :sequencial_conversao ");
    // On this kind of line the column holds SEQUENCIAL_CONVERSAO, as the conversion selection of
    // the settled list fills it.
    q.ParamByName("sequencial_conversao").SetAsFloat(Numero(Q_Baixa->FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA")));
    q.Open();
    // The keys are gathered and the query closed before the preview starts, so the preview depends
    // on this list alone.
    std::vector<double> destinos;
    // The conversion's origin titles have items of their own, without destination.
    for (; !q.Eof(); q.Next())
        if (!q.Fields().Fields(0)->IsNull()) destinos.push_back(q.Fields().Fields(0)->AsFloat());
    q.Close();
    MostraNotaPromissoria(destinos);
}

// Sorting acts on the grid whose title was clicked, and the column passed on tells by which field.
void TF_Recebimento_Titulo::DBGrid1TitleClick(TColumn* column) { OrdenaColuna(DBGrid1, column); }
void TF_Recebimento_Titulo::DBGrid2TitleClick(TColumn* column) { OrdenaColuna(DBGrid2, column); }

}  // namespace vorna
