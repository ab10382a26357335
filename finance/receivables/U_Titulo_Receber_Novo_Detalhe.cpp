#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "platform/db/DB.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

namespace vorna {

TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe = nullptr;

namespace {

constexpr const char* kTitulo =
    "SELECT t.*, c.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, em.DESCRICAO DESCRICAO_EMPENHO,\r\n"
    "       ec.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, b.NOME NOME_BANCO, cc.NUMERO_CONTA, cc.NOME NOME_CONTA_CORRENTE,\r\n"
    "       ccr.NUMERO_CONTA NUMERO_CONTA_CORRES,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(t.SEQUENCIAL_TITULO_RECEBER, SYSDATE) VALOR_ATUALIZADO,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(t.SEQUENCIAL_TITULO_RECEBER, SYSDATE) VALOR_ABERTO\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER t\r\n"
    "  JOIN VORNA_FIN.CLIENTE c ON c.CODIGO_CLIENTE = t.CODIGO_CLIENTE\r\n"
    "  LEFT JOIN VORNA_GER.EMPENHO em ON em.CODIGO_EMPENHO = t.CODIGO_EMPENHO\r\n"
    "  LEFT JOIN VORNA_FIN.ESPECIE_COBRANCA ec ON ec.ID_ESPECIE_COBRANCA = t.ID_ESPECIE_COBRANCA\r\n"
    "  LEFT JOIN VORNA_FIN.BANCO b ON b.CODIGO_BANCO = t.CODIGO_BANCO\r\n"
    "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE cc ON cc.SEQUENCIAL_CONTA_CORRENTE = t.SEQUENCIAL_CONTA_CORRENTE\r\n"
    "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE ccr ON ccr.SEQUENCIAL_CONTA_CORRENTE = t.SEQ_CONTA_CORRESPONDENTE\r\n"
    " WHERE t.SEQUENCIAL_TITULO_RECEBER = :CHAVE";

constexpr const char* kBoletos =
    "SELECT ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM,\r\n"
    "       VALOR_BOLETO\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER_BOLETO\r\n"
    " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\r\n"
    " ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC";

constexpr const char* kParametrosVenda =
    "SELECT desconto_abatimento_boleto, codigo_instrucao_cancelamento\r\n"
    "  FROM VORNA_VEN.PARAMETROS\r\n"
    " WHERE codigo_empresa = :codigo_empresa";

TQuery* Consulta(TComponent* owner, const char* nome, const char* sql) {
    TQuery* q = CreateComponent<TQuery>(owner, nome);
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    return q;
}

}  // namespace

TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(TComponent* owner) : TF_DetailGrid2(owner) {
    SetName("F_Titulo_Receber_Novo_Detalhe");
    SetCaption("Título a Receber Detalhe");
    MainTable = Consulta(this, "Q_Titulo_Receber_Detalhe", kTitulo);
    // The detail edits its title; the edits stay in the query until the screen saves them.
    MainTable->SetCachedUpdates(true);
    MainTable->BeforeOpen = [](TDataSet* ds) {
        const TQuery* lista = F_Titulo_Receber_Novo ? F_Titulo_Receber_Novo->Q_Titulo_Receber : nullptr;
        static_cast<TQuery*>(ds)->ParamByName("CHAVE").SetAsFloat(
            lista && lista->Active() && !lista->IsEmpty() ? lista->FieldByName("chave")->AsFloat() : 0);
    };
    qryTituloReceberBoleto = Consulta(this, "qryTituloReceberBoleto", kBoletos);
    qryTituloReceberBoleto->BeforeOpen = [this](TDataSet* ds) {
        static_cast<TQuery*>(ds)->ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(
            MainTable->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat());
    };
    Q_ParametrosVenda = Consulta(this, "Q_ParametrosVenda", kParametrosVenda);
    MainTable->Open();
}

void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(double) {
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert) MainTable->Edit();
}

}  // namespace vorna
