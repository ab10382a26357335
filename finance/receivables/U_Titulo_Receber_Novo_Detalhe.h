// The receivable title detail: one title of the list with the display columns its boleto forms
// read, its stored boletos, the company's sales parameters, and the state of a batch of boletos.
#pragma once
#include "frame/forms/C_DetailGrid2.h"

namespace vorna {

class TQuery;

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
    VORNA_CLASS(TF_Titulo_Receber_Novo_Detalhe, TF_DetailGrid2)
public:
    // MainTable: the title that is current in F_Titulo_Receber_Novo, opened at creation, with
    // CODIGO_CLIENTE, RAZAO_SOCIAL_CLIENTE, CODIGO_EMPENHO, DESCRICAO_EMPENHO, ID_ESPECIE_COBRANCA,
    // DESCRICAO_ESPECIE_COBRANCA, BANCO_CORRESPONDENTE, CODIGO_BANCO, NOME_BANCO, NUMERO_CONTA,
    // SEQUENCIAL_CONTA_CORRENTE, NOME_CONTA_CORRENTE, NUMERO_CONTA_CORRES, SEQ_CONTA_CORRESPONDENTE,
    // VALOR_ATUALIZADO, VALOR_ABERTO, DATA_VENCIMENTO (and the title's own columns).
    explicit TF_Titulo_Receber_Novo_Detalhe(TComponent* owner = nullptr);

    // The boleto dialog was already shown in the current batch (cleared when one is created).
    bool vMostrouTelaImpressaoBoleto = false;
    // The last boleto stopped at the homologation divergence (written by the boleto dialog).
    bool vErroHomologacao = false;
    int plano_contas_unificado = 0;   // 1 = unified chart of accounts
    int nUtilizaEmpresaLocal = 0;     // 1 = accounts of the title's company and its branches only

    // The title's stored boletos (parameter SEQUENCIAL_TITULO_RECEBER, filled when it opens).
    TQuery* qryTituloReceberBoleto;
    // desconto_abatimento_boleto, codigo_instrucao_cancelamento of VORNA_VEN.PARAMETROS for the
    // parameter codigo_empresa.
    TQuery* Q_ParametrosVenda;

    // Puts MainTable into edit mode for the commitment `codigo` chosen on another screen.
    void verifica_conta_contabil(double codigo);
};

extern TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe;

}  // namespace vorna
