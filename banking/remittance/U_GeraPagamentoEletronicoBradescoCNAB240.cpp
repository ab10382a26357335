#include "banking/remittance/U_GeraPagamentoEletronicoBradescoCNAB240.h"

#include "platform/base/SysUtils.h"

namespace vorna {

void GeraPagamentoEletronicoBradescoCNAB240(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*) {
    throw Exception("A remessa de pagamentos Bradesco CNAB 240 não está disponível nesta versão da biblioteca.");
}

}  // namespace vorna
