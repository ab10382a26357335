// The detail's share of the title's origins and editing rules: the origin items and which of the
// dialog's editors the mode, the approval state, the origin and the switches leave writable, run
// at their places in the show and on page changes. Until these rules come, every control keeps
// the state it was created with or that the close gave back.
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

namespace vorna {

void TF_Titulo_Pagar_Detalhe::MontaOrigens() {}
void TF_Titulo_Pagar_Detalhe::RegrasAprovacao() {}
void TF_Titulo_Pagar_Detalhe::RegraIntegrado() {}
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {}
void TF_Titulo_Pagar_Detalhe::RegrasFaturamento() {}
void TF_Titulo_Pagar_Detalhe::RegrasMoedaEmpresa() {}
void TF_Titulo_Pagar_Detalhe::RegrasOrigem() {}
void TF_Titulo_Pagar_Detalhe::RegrasAdiantamento() {}
void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {}
void TF_Titulo_Pagar_Detalhe::RegrasFinais() {}
void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {}

}  // namespace vorna
