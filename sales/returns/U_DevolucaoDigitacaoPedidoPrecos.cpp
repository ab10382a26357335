// The save rule of a return order item: its unit code, the order's item limit, the product's
// membership of the order's price table, the floor the price-table package sets for the typed unit
// value (prices compared rounded to cents, halves to the even cent), and the table values recorded
// with the item. A refusal shows its message and leaves the row in edit.
#include <string>
#include <tuple>

#include "frame/U_Funcoes.h"
#include "host/api/HostDevolucao.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "sales/returns/DevolucaoKit.h"
#include "sales/returns/U_DevolucaoDigitacaoPedido.h"

namespace vorna {

namespace {

// COUNT(*) returns one row even for an order without items, so the caller compares a number and
// never a null.
constexpr const char* kItensDoPedido =
    "SELECT /*PRG#4189*/ COUNT(*) FROM VORNA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

constexpr const char* kProdutoDaTabela =
    "SELECT /*PRG #5122*/ COUNT(*) FROM VORNA_VEN.ITEM_PRECO\r\n"
    " WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO";

// The two tables are joined without a condition, which puts the CONFIG_VORNA setting beside the
// price table's kind. The caller reads the first row only.
constexpr const char* kTipoPreco =
    "SELECT /*PRG #5122*/ T.TIPO_PRECO, C.CONDICAO_PAGAMENTO_VISTA\r\n"
    "  FROM VORNA_VEN.TABELA_PRECO T, VORNA.CONFIG_VORNA C\r\n"
    " WHERE T.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO";

// The markers here are bound by name in VerificaPrecoTabela, so a marker renamed here must be
// renamed in its argument list too.
constexpr const char* kPplTabelaPreco =
    "SELECT /*PRG #5122*/ *\r\n"
    "  FROM TABLE(VORNA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA,\r\n"
    "             :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA,\r\n"
    "             :CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO))";

constexpr const char* kTipoComissao =
    "SELECT /*PRG #5122*/ T.COMPOSICAO FROM VORNA_FIN.REPRESENTANTE R\r\n"
    "  JOIN VORNA_FIN.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\r\n"
    " WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE";

constexpr const char* kValorTabela =
    "SELECT /*PRG #5122*/ VORNA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA(:SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_PRODUTO,\r\n"
    "       :SEQUENCIAL_LINHA, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_CLIENTE, :SEQUENCIAL_REGIAO_VENDA) VALOR_TABELA\r\n"
    "  FROM DUAL";

// Leaves by way of Recusa and does not come back. The price tests in VerificaPrecoTabela need no
// else or return after it, and the table values at its end are written only for an accepted price.
[[noreturn]] void RecusaPreco(double minimo) {
    Recusa(Format("Valor unitário não pode ser menor que %.2F !", {minimo}), mtWarning);
}

Variant Campo(TDataSet& d, const char* nome) { return d.FieldByName(nome)->AsVariant(); }

}  // namespace

void TF_DevolucaoDigitacaoPedido::CriaDadosPreco() {
    // The first entry spells out std::tuple to fix the element type, which lets the second be
    // plain braces. Each entry holds the address of a member, so the assignment sets the form's
    // own pointer. Both queries must exist before an item is posted, because the save rule
    // dereferences them without a test.
    for (auto [q, nome, sql] : {std::tuple{&Q_TipoComissao, "Q_TipoComissao", kTipoComissao},
                                {&Q_PPL_TABELA_PRECO, "Q_PPL_TABELA_PRECO", kPplTabelaPreco}}) {
        *q = CreateComponent<TQuery>(this, nome);
        (*q)->SetDatabaseName("Data_Base");
        (*q)->SQL.SetText(sql);
    }
}

// With any other setting the save rule skips VerificaPrecoTabela, so no floor is tested and the
// item's minimum columns are not written.
bool TF_DevolucaoDigitacaoPedido::ValidaTabelaPreco() { return Numero(RetornaConfiguracao("UTILIZA_TABELA_PRECO")) == 1; }

// The checks run from cheap to costly: item count, table membership, then price. Once they pass,
// the rest only decides which value stays in VALOR_UNITARIO_TABELA: the copied one, the minimum
// price or the one the package computes.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoBeforePost(TDataSet* d) {
    TDataSet& i = *d;
    TDataSet& p = Pedido();
    // KG becomes P and UN becomes U, and other codes stay as typed. This must come before the
    // price check, which recognises a quantity in weight by the code P alone.
    TField* unidade = i.FieldByName("TIPO_UNIDADE_MEDIDA");
    if (unidade->AsString() == "KG") unidade->SetAsString("P");
    else if (unidade->AsString() == "UN") unidade->SetAsString("U");

    // "&Adiciona Itens" does not count: only an order holding the limit exactly is refused.
    if (Numero(PrimeiroValor(kItensDoPedido, {{"SEQUENCIAL_PEDIDO", VarToStr(Campo(i, "SEQUENCIAL_PEDIDO"))}})) ==
        LimiteItensPedido)
        Recusa("Quantidade de itens maior que a quantidade permitida.", mtWarning);

    // Membership is required even when the price check is switched off by the setting.
    if (Numero(PrimeiroValor(kProdutoDaTabela, {{"SEQUENCIAL_PRODUTO", Campo(i, "SEQUENCIAL_PRODUTO")},
                                                {"SEQUENCIAL_TABELA_PRECO", Campo(p, "SEQUENCIAL_TABELA_PRECO")}})) == 0)
        Recusa("Este produto não pertence à esta tabela! ", mtError);

    // The table value the item came with from the return.
    const Variant copiado = Campo(i, "VALOR_UNITARIO_TABELA");
    // VerificaPrecoTabela overwrites VALOR_UNITARIO_TABELA, which is why the copied value is read
    // before this call. When the check is off the column is still untouched here.
    const double precoMinimo = ValidaTabelaPreco() ? VerificaPrecoTabela(i) : 0;

    TField* valorTabela = i.FieldByName("VALOR_UNITARIO_TABELA");
    ContextoDevolucao* contexto = Contexto();
    // For operation type 1 the copied table value is put back over the one the check wrote.
    // VALOR_UNITARIO_MINIMO and PESO_MINIMO_NEGOCIADO keep what the check recorded. A null context
    // takes the commission path below.
    if (contexto && contexto->tipo_operacao == 1) {
        valorTabela->SetAsVariant(copiado);
        return;
    }
    Reabre(*Q_TipoComissao, "CODIGO_REPRESENTANTE", Campo(p, "CODIGO_REPRESENTANTE"));
    // Without a commission type, or with a COMPOSICAO other than O, the column stays as it is: the
    // minimum if the check ran, otherwise the value the item came with.
    if (Q_TipoComissao->IsEmpty() || Q_TipoComissao->FieldByName("COMPOSICAO")->AsString() != "O") return;
    if (VarToStr(RetornaConfiguracao("VALOR_UNITARIO_TABELA_PRECO")) != "T") {
        valorTabela->SetAsFloat(precoMinimo);
        return;
    }
    // The package takes the order's own payment condition, whatever the table's kind.
    valorTabela->SetAsVariant(PrimeiroValor(
        kValorTabela, {{"SEQUENCIAL_TABELA_PRECO", Campo(p, "SEQUENCIAL_TABELA_PRECO")},
                       {"SEQUENCIAL_PRODUTO", Campo(i, "SEQUENCIAL_PRODUTO")},
                       {"SEQUENCIAL_LINHA", sequencial_linha},
                       {"SEQUENCIAL_CONDICAO_PAGAMENTO", Campo(p, "SEQUENCIAL_CONDICAO_PAGAMENTO")},
                       {"CODIGO_CLIENTE", Campo(p, "CODIGO_CLIENTE")},
                       {"SEQUENCIAL_REGIAO_VENDA", Campo(p, "SEQUENCIAL_REGIAO_VENDA")}}));
}

// The floor of the typed unit value: with a base table, the base price unless a release or a
// promotion lowers it; without one, the minimum price. The values compared are rounded; the value
// named in the refusal is not, except the promotional price.
double TF_DevolucaoDigitacaoPedido::VerificaPrecoTabela(TDataSet& i) {
    TDataSet& p = Pedido();
    auto tipo = AbreSQL(kTipoPreco, {{"SEQUENCIAL_TABELA_PRECO", Campo(p, "SEQUENCIAL_TABELA_PRECO")}});
    const std::string tipoPreco = tipo->Eof() ? std::string() : tipo->FieldByName("TIPO_PRECO")->AsString();
    const Variant vista = tipo->Eof() ? Variant::Null() : tipo->FieldByName("CONDICAO_PAGAMENTO_VISTA")->AsVariant();
    // Kinds CA and CO are priced under the payment condition from the settings when one is
    // defined. Other kinds, and a price table that was not found, use the order's own condition.
    const Variant condicao =
        (tipoPreco == "CA" || tipoPreco == "CO") && Definido(vista) ? vista : Campo(p, "SEQUENCIAL_CONDICAO_PAGAMENTO");
    const double quantidade = Numero(Campo(i, "QUANTIDADE"));
    // The package wants a weight. A quantity of 12 in unit P is passed as 12; 12 in another unit
    // with a PESO_BRUTO of 2.5 is passed as 30.
    const double peso = i.FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "P"
                            ? quantidade
                            : quantidade * Numero(Campo(i, "PESO_BRUTO"));

    TQuery& q = *Q_PPL_TABELA_PRECO;
    // The query may still be open on the item checked before; it is closed so that the new
    // arguments take effect at the next Open.
    q.Close();
    // DATA is the order's issue date, so an item added later is priced as of the order and not as
    // of today.
    const TParametrosSQL argumentos{{"SEQ_TABELA_PRECO", Campo(p, "SEQUENCIAL_TABELA_PRECO")},
                                    {"SEQ_PRODUTO", Campo(i, "SEQUENCIAL_PRODUTO")},
                                    {"CODIGO_EMPRESA", Campo(p, "CODIGO_EMPRESA")},
                                    {"CODIGO_CLIENTE", Campo(p, "CODIGO_CLIENTE")},
                                    {"SEQ_CONDICAO_PAGAMENTO", condicao},
                                    {"DATA", Campo(p, "DATA_EMISSAO")},
                                    {"SEQUENCIAL_LINHA", sequencial_linha},
                                    {"SEQUENCIAL_REGIAO_VENDA", Campo(p, "SEQUENCIAL_REGIAO_VENDA")},
                                    {"CODIGO_REPRESENTANTE", Campo(p, "CODIGO_REPRESENTANTE")},
                                    {"SEQ_ESPECIE_COBRANCA", Campo(p, "ID_ESPECIE_COBRANCA")},
                                    {"ID_SECAO_COMERCIAL", Campo(p, "ID_SECAO_COMERCIAL")},
                                    {"PESO", peso}};
    for (const auto& [nome, valor] : argumentos) q.ParamByName(nome).SetAsVariant(valor);
    q.Open();
    // No row reads as zeros and nulls.
    auto coluna = [&q](const char* nome) { return q.Eof() ? Variant::Null() : q.FieldByName(nome)->AsVariant(); };

    // Rounding both sides keeps fractions of a cent from refusing a price: a typed 10.00 passes
    // against a floor of 10.004, which rounds to 10.00.
    const double u = ArredondaValor(Numero(Campo(i, "VALOR_UNITARIO")), 2);
    const double minimo = Numero(coluna("PRECO_MINIMO"));
    if (Numero(coluna("TABELA_PRECO_BASE")) != 0) {
        // A base table is set but the product has no entry in it, so there is no base price to
        // compare and the item is refused before any price test.
        if (coluna("SEQUENCIAL_PRODUTO_BASE").IsNull())
            Recusa("O Produto " + i.FieldByName("CODIGO_PRODUTO")->AsString() + " não está informado na Tabela Base " +
                       VarToStr(coluna("NUMERO_TABELA_BASE")) + " .Verifique!",
                   mtWarning);
        const double base = Numero(coluna("PRECO_BASE"));
        // A value at or above the base passes at once. Below it, take a base of 10.00 and a typed
        // 9.50: a released price of 9.20 accepts it and one of 9.80 refuses it. With no release, a
        // promotion of 9.40 accepts it, and no promotion refuses it naming 10.00.
        if (ArredondaValor(base, 2) > u) {
            const double liberado = Numero(coluna("PRECO_LIBERADO"));
            // A released price settles the matter alone; the promotion is looked at only when the
            // release is zero, negative or null.
            if (liberado > 0) {
                if (ArredondaValor(liberado, 2) > u) RecusaPreco(liberado);
            } else {
                const double promocao = ArredondaValor(Numero(coluna("PRECO_PROMOCAO")), 2);
                if (promocao <= 0) RecusaPreco(base);
                if (u < promocao) RecusaPreco(promocao);
            }
        }
    } else if (ArredondaValor(minimo, 2) > u) {
        RecusaPreco(minimo);
    }
    // Both columns take the unrounded minimum price, even when the base price, a release or a
    // promotion decided the check. The caller may still replace the first of them.
    i.FieldByName("VALOR_UNITARIO_TABELA")->SetAsFloat(minimo);
    i.FieldByName("PESO_MINIMO_NEGOCIADO")->SetAsVariant(coluna("PESO_MINIMO_NEGOCIADO"));
    i.FieldByName("VALOR_UNITARIO_MINIMO")->SetAsFloat(minimo);
    return minimo;
}

}  // namespace vorna
