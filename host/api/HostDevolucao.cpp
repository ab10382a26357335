#include "host/api/HostDevolucao.h"

#include "platform/db/ClientDataSet.h"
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
    if (!F_DevolucaoMercadoria) F_DevolucaoMercadoria = this;
}

TF_DevolucaoMercadoria::~TF_DevolucaoMercadoria() {
    if (F_DevolucaoMercadoria == this) F_DevolucaoMercadoria = nullptr;
}

void TF_DevolucaoMercadoria::RemoveItemDevolucao() {
    TClientDataSet& itens = *contexto.itens_devolucao;
    if (itens.Active() && !itens.IsEmpty()) itens.Delete();
}

}  // namespace vorna
