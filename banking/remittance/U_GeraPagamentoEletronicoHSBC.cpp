#include "banking/remittance/U_GeraPagamentoEletronicoHSBC.h"

#include "platform/base/SysUtils.h"

namespace vorna {

void GeraPagamentoEletronicoHSBC(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*) {
    throw Exception("A remessa de pagamentos HSBC não está disponível nesta versão da biblioteca.");
}

}  // namespace vorna
