#include "banking/remittance/U_GeraPagamentoEletronicoCitiBank.h"

#include "platform/base/SysUtils.h"

namespace vorna {

void GeraPagamentoEletronicoCitiBank(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*) {
    throw Exception("A remessa de pagamentos Citibank não está disponível nesta versão da biblioteca.");
}

}  // namespace vorna
