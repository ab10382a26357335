#include "banking/remittance/U_GeraPagamentoEletronicoSantander.h"

#include "platform/base/SysUtils.h"

namespace vorna {

void GeraPagamentoEletronicoSantander(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*) {
    throw Exception("A remessa de pagamentos Santander não está disponível nesta versão da biblioteca.");
}

}  // namespace vorna
