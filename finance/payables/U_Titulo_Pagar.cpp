#include "finance/payables/U_Titulo_Pagar.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace vorna {

TF_Titulo_Pagar* F_Titulo_Pagar = nullptr;

namespace {

constexpr const char* kSqlTitulo =
    "SELECT TP.SEQUENCIAL_TITULO_PAGAR, TP.CODIGO_FORNECEDOR, TP.CODIGO_EMPRESA, TP.CODIGO_EMPRESA_LOCAL,\r\n"
    "       TP.NUMERO_TITULO, TP.DATA_EMISSAO, TP.DATA_VENCIMENTO, TP.DATA_BAIXA, TP.VALOR,\r\n"
    "       NVL(TP.VALOR, 0) VALOR_ATUALIZADO, TP.OBSERVACAO_PAGFOR,\r\n"
    "       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, F.TIPO_PESSOA TIPO_PESSOA_FORNECEDOR,\r\n"
    "       NVL(F.CGC, F.CGC_FORNECEDOR) CGC_FORNECEDOR,\r\n"
    "       TP.CODIGO_FAVORECIDO, NVL(FF.CGC, FF.CGC_FORNECEDOR) CGC_FAVORECIDO, FF.RAZAO_SOCIAL RAZAO_FAVORECIDO,\r\n"
    "       FF.CODIGO_BANCO CODIGO_BANCO_FAVORECIDO_CCE, FF.CODIGO_AGENCIA AGENCIA_FAVORECIDO_CCE,\r\n"
    "       FF.CONTA_CORRENTE_FORNECEDOR CONTA_FAVORECIDO_CCE, FF.DIGITO_AGENCIA DIGITO_AGENCIA_CCE,\r\n"
    "       FF.DIGITO_CONTA_CORRENTE DIGITO_CONTA_FAVORECIDO_CCE\r\n"
    "  FROM VORNA_FIN.TITULO_PAGAR TP\r\n"
    "  JOIN VORNA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = TP.CODIGO_FORNECEDOR\r\n"
    "  LEFT JOIN VORNA_MAT.FORNECEDOR FF ON FF.CODIGO_FORNECEDOR = TP.CODIGO_FAVORECIDO\r\n"
    " WHERE TP.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";

}  // namespace

TF_Titulo_Pagar::TF_Titulo_Pagar(TComponent* owner) : TF_EntryGrid2(owner) {
    SetName("F_Titulo_Pagar");
    SetCaption("Títulos a Pagar");
    Q_TituloPagar = CreateComponent<TQuery>(this, "Q_TituloPagar");
    Q_TituloPagar->SetDatabaseName("Data_Base");
    Q_TituloPagar->SQL.SetText(kSqlTitulo);
    DS_TituloPagar = CreateComponent<TDataSource>(this, "DS_TituloPagar");
    DS_TituloPagar->SetDataSet(Q_TituloPagar);
    MainTable = Q_TituloPagar;
}

TF_Titulo_Pagar::~TF_Titulo_Pagar() {
    if (F_Titulo_Pagar == this) F_Titulo_Pagar = nullptr;
}

void TF_Titulo_Pagar::AbreTitulo(double sequencialTituloPagar) {
    Q_TituloPagar->Close();
    Q_TituloPagar->ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(sequencialTituloPagar);
    Q_TituloPagar->Open();
}

}  // namespace vorna
