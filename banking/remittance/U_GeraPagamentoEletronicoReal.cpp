#include "banking/remittance/U_GeraPagamentoEletronicoReal.h"

#include "platform/base/SysUtils.h"

namespace vorna {

void GeraPagamentoEletronicoReal(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*) {
    throw Exception("A remessa de pagamentos Banco Real não está disponível nesta versão da biblioteca.");
}

}  // namespace vorna
