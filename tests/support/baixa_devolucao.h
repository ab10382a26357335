// The returns assistant's settlement step on the host's returns screen's return, with the kind,
// the choice and the client given: the settlement form created with the assistant as owner,
// prepared for the client (returns mode, every local and company, today's base date, criterion
// "Cliente" with the client's code and name, the boxes of the criterion locked), shown modally and
// released. The host's returns screen (F_DevolucaoMercadoria) must exist.
#pragma once
#include <gtest/gtest.h>

#include "host/api/HostDevolucao.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"

namespace vorna::test {

// tipoOperacao 0..8 and parcialIntegral 0/1 as on the returns screen.
inline void BaixaTituloDevolucao(TF_DevolucaoMercadoriaAssistente& assistente, int tipoOperacao,
                                 int parcialIntegral, double cliente) {
    TF_DevolucaoMercadoria* tela = TelaDevolucaoAberta();
    ASSERT_NE(tela, nullptr) << "the host's returns screen is not open";
    tela->contexto.tipo_operacao = tipoOperacao;
    tela->contexto.parcial_integral = parcialIntegral;
    tela->contexto.codigo_cliente = cliente;
    assistente.Contexto = &tela->contexto;
    assistente.B_BaixaTituloClick(&assistente);
}

}  // namespace vorna::test
