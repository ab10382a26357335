#include "banking/remittance/U_GeraPagamentoEletronicoBradesco.h"

#include "platform/base/SysUtils.h"

namespace vorna {

void GeraPagamentoEletronicoBradesco(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*) {
    throw Exception("A remessa de pagamentos Bradesco PagFor não está disponível nesta versão da biblioteca.");
}

}  // namespace vorna
