// The Safra payment remittance generator.
#pragma once

namespace vorna {

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// Validates the batch of the payment form, writes the bank's remittance file, checks it and
// closes the batch; stops with its message boxes followed by the silent abort.
void GeraPagamentoEletronicoSafra(TF_Enviar_Pagamento_Banco** pagamento, TF_Enviar_Pagamento_Banco_Senha* senha);

}  // namespace vorna
