#include "banking/remittance/U_GeraPagamentoEletronicoCNAB240.h"

#include "platform/base/SysUtils.h"

namespace vorna {

void GeraPagamentoEletronicoCNAB240(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*) {
    throw Exception("A remessa de pagamentos CNAB 240 não está disponível nesta versão da biblioteca.");
}

}  // namespace vorna
