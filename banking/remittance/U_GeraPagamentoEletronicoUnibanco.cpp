#include "banking/remittance/U_GeraPagamentoEletronicoUnibanco.h"

#include "platform/base/SysUtils.h"

namespace vorna {

void GeraPagamentoEletronicoUnibanco(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*) {
    throw Exception("A remessa de pagamentos Unibanco não está disponível nesta versão da biblioteca.");
}

}  // namespace vorna
