#include "banking/remittance/U_GeraPagamentoEletronicoSafra.h"

#include "platform/base/SysUtils.h"

namespace vorna {

void GeraPagamentoEletronicoSafra(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*) {
    throw Exception("A remessa de pagamentos Safra não está disponível nesta versão da biblioteca.");
}

}  // namespace vorna
