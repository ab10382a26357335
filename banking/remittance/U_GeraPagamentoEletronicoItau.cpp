#include "banking/remittance/U_GeraPagamentoEletronicoItau.h"

#include "platform/base/SysUtils.h"

namespace vorna {

void GeraPagamentoEletronicoItau(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*) {
    throw Exception("A remessa de pagamentos Itaú não está disponível nesta versão da biblioteca.");
}

}  // namespace vorna
