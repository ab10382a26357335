#include "banking/remittance/U_GeraPagamentoEletronicoBrasil.h"

#include "platform/base/SysUtils.h"

namespace vorna {

void GeraPagamentoEletronicoBrasil(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*) {
    throw Exception("A remessa de pagamentos Banco do Brasil não está disponível nesta versão da biblioteca.");
}

}  // namespace vorna
