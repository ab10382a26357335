#include "host/api/HostDevolucao.h"

#include "platform/base/SysUtils.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DB.h"
#include "platform/db/Query.h"

namespace vorna {

TF_DevolucaoMercadoria* F_DevolucaoMercadoria = nullptr;

namespace {

constexpr const char* kTituloAberto =
    "SELECT /*PRG#4327*/ V.*,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_ATUALIZADO\r\n"
    "  FROM VORNA_FIN.V_TITULO_RECEBER_ABERTO V\r\n"
    " WHERE V.CODIGO_EMPRESA = decode(:EMPRESA, 0, V.CODIGO_EMPRESA, :EMPRESA)\r\n"
    "   AND V.CODIGO_EMPRESA_LOCAL = decode(:LOCAL, 0, V.CODIGO_EMPRESA_LOCAL, :LOCAL)\r\n"
    "   AND VORNA.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1";

// The open titles of a sales order, with the columns of the instruction screen's title list.
constexpr const char* kTitulosPedido =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\",\r\n"
    "       T.CODIGO_ESPECIE \"Especie\", T.DESCRICAO_TITULO \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\",\r\n"
    "       T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\",\r\n"
    "       T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO, T.NUMERO_TITULO_BANCO,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\r\n"
    "  FROM VORNA_FIN.V_TITULO_RECEBER T\r\n"
    " WHERE T.DATA_BAIXA IS NULL\r\n"
    "   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER\r\n"
    "                                         FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R\r\n"
    "                                        WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

}  // namespace

TF_DevolucaoMercadoria::TF_DevolucaoMercadoria(TComponent* owner) : TForm(owner) {
    SetName("F_DevolucaoMercadoria");
    SetCaption("Devolução de Mercadorias");
    Q_Titulo_Aberto = CreateComponent<TQuery>(this, "Q_Titulo_Aberto");
    Q_Titulo_Aberto->SetDatabaseName("Data_Base");
    Q_Titulo_Aberto->SQL.SetText(kTituloAberto);
    contexto.itens_devolucao = CreateComponent<TClientDataSet>(this, "itens_devolucao");
    contexto.parametros_financeiro = CreateComponent<TClientDataSet>(this, "parametros_financeiro");
    contexto.comissao_representante = CreateComponent<TClientDataSet>(this, "comissao_representante");
    contexto.sql_titulos_abertos = kTituloAberto;
    contexto.sql_titulos_pedido = kTitulosPedido;
    PreparaContexto();
    if (!F_DevolucaoMercadoria) F_DevolucaoMercadoria = this;
}

TF_DevolucaoMercadoria::~TF_DevolucaoMercadoria() {
    if (F_DevolucaoMercadoria == this) F_DevolucaoMercadoria = nullptr;
}

// The shapes of the context's row lists: per returned item its product, rebate and quantity, what
// the return order copies into its items (unit type "U" boxes or "P" kilos, boxes, prices, the
// billing unit, quantity and value) and the item totals the instruction screen reads (the same on
// every item row, as the screen's aggregates give them); the company's instruction codes; the
// agent's commission composition. The host fills the rows.
void TF_DevolucaoMercadoria::PreparaContexto() {
    TClientDataSet& itens = *contexto.itens_devolucao;
    for (const char* c : {"SEQUENCIAL_PRODUTO", "DESCONTO", "QUANTIDADE", "TOTAL_DESCONTO", "TOTAL_DESCONTO_2",
                          "TOTAL_VALOR_ICMS_ST", "TOTAL_GERAL", "DESCONTO_SOBREPRECO", "QUANTIDADE_CAIXAS",
                          "VALOR_UNITARIO", "QUANTIDADE_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO",
                          "VALOR_UNITARIO_TABELA"})
        itens.FieldDefs.Add(c, ftFloat);
    itens.FieldDefs.Add("TIPO_UNIDADE_MEDIDA", ftString, 1);
    itens.FieldDefs.Add("UNIDADE_MEDIDA_FATURAMENTO", ftString, 5);
    itens.CreateDataSet();
    TClientDataSet& parametros = *contexto.parametros_financeiro;
    for (const char* c : {"codigo_instrucao_parcial", "codigo_instrucao_integral", "CODIGO_BONIFICACAO",
                          "CLASSIFICACAO_SEM_ENVIO", "devolucao_outra_venda_s_envio", "devolucao_outra_venda_c_envio"})
        parametros.FieldDefs.Add(c, ftFloat);
    parametros.CreateDataSet();
    contexto.comissao_representante->FieldDefs.Add("COMPOSICAO", ftString, 1);
    contexto.comissao_representante->CreateDataSet();
}

TF_DevolucaoMercadoria* TelaDevolucaoAberta() {
    for (TCustomForm* f : Screen.Forms())
        if (f->Name() == "F_DevolucaoMercadoria")
            if (auto* tela = dynamic_cast<TF_DevolucaoMercadoria*>(f)) return tela;
    return nullptr;
}

int TF_DevolucaoMercadoria::MostraAssistente() {
    for (TCustomForm* f : Screen.Forms())
        if (f->Name() == "F_DevolucaoMercadoriaAssistente") return f->ShowModal();
    throw Exception("Nenhum assistente de devolução de mercadoria foi criado.");
}

void ContextoDevolucao::RemoveItemDevolucao() {
    if (itens_devolucao && itens_devolucao->Active() && !itens_devolucao->IsEmpty()) itens_devolucao->Delete();
}

}  // namespace vorna
