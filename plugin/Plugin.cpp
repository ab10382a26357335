// The plug-in libvorna.so: the subsystems' static libraries are linked into it whole. Loading the
// shared object runs the library's load sequence, unloading it its teardown; the exported entry
// points (declared in include/vorna/vorna.h) forward the host's arguments unchanged.
#include "frame/U_Library.h"
#include "platform/base/SysUtils.h"
#include "vorna/vorna.h"

#include <cstdlib>

#include "banking/remittance/U_GeraPagamentoEletronicoBradesco.h"
#include "banking/remittance/U_GeraPagamentoEletronicoSafra.h"
#include "banking/remittance/U_GeraPagamentoEletronicoBrasil.h"
#include "banking/remittance/U_GeraPagamentoEletronicoHSBC.h"
#include "banking/remittance/U_GeraPagamentoEletronicoItau.h"
#include "banking/remittance/U_GeraPagamentoEletronicoCitiBank.h"
#include "banking/remittance/U_GeraPagamentoEletronicoReal.h"
#include "banking/remittance/U_GeraPagamentoEletronicoUnibanco.h"
#include "banking/remittance/U_GeraPagamentoEletronicoSantander.h"
#include "banking/remittance/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "banking/remittance/U_GeraPagamentoEletronicoCNAB240.h"
#include "finance/payables/U_Impressao_Cheque_Quelnor.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"

#include "banking/returns/U_ProcessarRetornoBradesco.h"
#include "banking/returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "banking/returns/U_ProcessarRetornoBrasil.h"
#include "banking/returns/U_ProcessarRetornoCNAB240.h"
#include "banking/returns/U_ProcessarRetornoHSBC.h"
#include "banking/returns/U_ProcessarRetornoItau.h"
#include "banking/returns/U_ProcessarRetornoREAL.h"
#include "banking/returns/U_ProcessarRetornoSafra.h"
#include "banking/returns/U_ProcessarRetornoSantander.h"
#include "banking/returns/U_ProcessarRetornoUnibanco.h"

#include "boleto/issuing/U_Impressao_Boleto_Xerandi.h"
#include "boleto/issuing/U_Impressao_Duplicata_Mavrecorte.h"
#include "boleto/issuing/U_Impressao_Duplicata_Tormelina.h"
#include "boleto/issuing/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"
#include "boleto/issuing/U_Imprime_Boletos_Nota_Saida_Bradesco.h"
#include "boleto/issuing/U_Imprime_Boletos_Nota_Saida_Credinosp.h"
#include "boleto/issuing/U_Imprime_Boletos_Nota_Saida_Real.h"

namespace {

// The plug-in is never unmapped before the process ends (it is linked with -z nodelete), so its
// teardown must run while the statics it touches are still alive. The exit handlers destroy the
// library's statics before the loader calls the destructors of the objects still loaded; the exit
// handler registered at the end of the load runs ahead of every static built during the load. The
// destructor stays for a loader that does unload it: it then runs before the statics are destroyed.
bool unloaded = false;

// Reached from two sides, the exit handler and the shared object's destructor. The first one
// through does the teardown, the other finds the flag set and returns. The flag goes up before the
// call, so a teardown that stops halfway or leads back here is not started a second time.
void UnloadOnce() {
    if (unloaded) return;
    unloaded = true;
    vorna::LibraryUnload();
}

// Runs while the loader brings the shared object in, so the load sequence is over before a host
// that loads it can call an entry point. Keep the registration as the last step: exit handlers run
// in reverse order of registration, so with the two lines swapped a static built inside
// LibraryLoad would be destroyed first, and the teardown would then touch a dead object.
__attribute__((constructor)) void VornaLibraryLoaded() {
    vorna::LibraryLoad();
    std::atexit(UnloadOnce);
}
__attribute__((destructor)) void VornaLibraryUnloaded() { UnloadOnce(); }

}  // namespace

extern "C" {

// The first argument is only there for the signature and is dropped; the connection handle alone
// goes on, as the host gave it.
VORNA_EXPORT void DBSync(void*, VornaHostConnection* handle) { vorna::DBSync(handle); }
// The qualifier matters: a plain LibExit() here would name this very function and recurse without
// end. This wrapper does not touch the `unloaded` flag, so UnloadOnce still has its turn at the
// end of the process after a host has called it.
VORNA_EXPORT void LibExit(void) { vorna::LibExit(); }

// The flag crosses the C boundary as one byte: 0 is false and every other value is true, so 1 and
// 255 both open the screen modal. A test for 1 would take 255 as not modal. The first pointer is
// not used.
VORNA_EXPORT void ex_titulo_receber(void*, unsigned char modal) { vorna::ExibeTitulosReceber(modal != 0); }
VORNA_EXPORT void ex_impressao_cheque_quelnor(void*, unsigned char modal) { vorna::ExibeImpressaoCheque(modal != 0); }

// The two pointers differ in depth: `pagamento` is the address of the host's variable that holds
// the form, `senha` is the form itself. Both arrive as void*, so the compiler cannot tell a host
// that passes the wrong depth; the casts only restore the type and convert nothing at run time.
VORNA_EXPORT void ex_gera_pagamento_eletronico_bradesco(void* pagamento, void* senha) {
    vorna::GeraPagamentoEletronicoBradesco(static_cast<vorna::TF_Enviar_Pagamento_Banco**>(pagamento),
                                     static_cast<vorna::TF_Enviar_Pagamento_Banco_Senha*>(senha));
}
VORNA_EXPORT void ex_gera_pagamento_eletronico_safra(void* pagamento, void* senha) {
    vorna::GeraPagamentoEletronicoSafra(static_cast<vorna::TF_Enviar_Pagamento_Banco**>(pagamento),
                                     static_cast<vorna::TF_Enviar_Pagamento_Banco_Senha*>(senha));
}
VORNA_EXPORT void ex_gera_pagamento_eletronico_brasil(void* pagamento, void* senha) {
    vorna::GeraPagamentoEletronicoBrasil(static_cast<vorna::TF_Enviar_Pagamento_Banco**>(pagamento),
                                     static_cast<vorna::TF_Enviar_Pagamento_Banco_Senha*>(senha));
}
VORNA_EXPORT void ex_gera_pagamento_eletronico_hsbc(void* pagamento, void* senha) {
    vorna::GeraPagamentoEletronicoHSBC(static_cast<vorna::TF_Enviar_Pagamento_Banco**>(pagamento),
                                     static_cast<vorna::TF_Enviar_Pagamento_Banco_Senha*>(senha));
}
// A null argument stays null through the cast and goes on as null; no entry point of this group
// tests its pointers.
VORNA_EXPORT void ex_gera_pagamento_eletronico_itau(void* pagamento, void* senha) {
    vorna::GeraPagamentoEletronicoItau(static_cast<vorna::TF_Enviar_Pagamento_Banco**>(pagamento),
                                     static_cast<vorna::TF_Enviar_Pagamento_Banco_Senha*>(senha));
}
VORNA_EXPORT void ex_gera_pagamento_eletronico_citibank(void* pagamento, void* senha) {
    vorna::GeraPagamentoEletronicoCitiBank(static_cast<vorna::TF_Enviar_Pagamento_Banco**>(pagamento),
                                     static_cast<vorna::TF_Enviar_Pagamento_Banco_Senha*>(senha));
}
VORNA_EXPORT void ex_gera_pagamento_eletronico_real(void* pagamento, void* senha) {
    vorna::GeraPagamentoEletronicoReal(static_cast<vorna::TF_Enviar_Pagamento_Banco**>(pagamento),
                                     static_cast<vorna::TF_Enviar_Pagamento_Banco_Senha*>(senha));
}
VORNA_EXPORT void ex_gera_pagamento_eletronico_unibanco(void* pagamento, void* senha) {
    vorna::GeraPagamentoEletronicoUnibanco(static_cast<vorna::TF_Enviar_Pagamento_Banco**>(pagamento),
                                     static_cast<vorna::TF_Enviar_Pagamento_Banco_Senha*>(senha));
}
VORNA_EXPORT void ex_gera_pagamento_eletronico_santander(void* pagamento, void* senha) {
    vorna::GeraPagamentoEletronicoSantander(static_cast<vorna::TF_Enviar_Pagamento_Banco**>(pagamento),
                                     static_cast<vorna::TF_Enviar_Pagamento_Banco_Senha*>(senha));
}
VORNA_EXPORT void ex_gera_pagamento_eletronico_bradescocnab240(void* pagamento, void* senha) {
    vorna::GeraPagamentoEletronicoBradescoCNAB240(static_cast<vorna::TF_Enviar_Pagamento_Banco**>(pagamento),
                                     static_cast<vorna::TF_Enviar_Pagamento_Banco_Senha*>(senha));
}
// A further bank takes the same three pieces: its header included above, an entry of this shape
// with the same argument depths, and the declaration in the exported header. The exported name is
// a contract with the host, which finds the function by it, so it must not change with the C++
// name it forwards to.
VORNA_EXPORT void ex_gera_pagamento_eletronico_cnab240(void* pagamento, void* senha) {
    vorna::GeraPagamentoEletronicoCNAB240(static_cast<vorna::TF_Enviar_Pagamento_Banco**>(pagamento),
                                     static_cast<vorna::TF_Enviar_Pagamento_Banco_Senha*>(senha));
}

// Payment return files.
static vorna::TF_Processar_Retorno** Retorno(void* f) { return static_cast<vorna::TF_Processar_Retorno**>(f); }
// Retorno restores the double pointer: the host passes the address of the variable holding its
// form, not the form. Being static, the helper stays out of the exported names even inside this
// extern "C" block.
VORNA_EXPORT void ex_processar_retorno_cnab240(void* f) { vorna::ProcessarRetornoCNAB240(Retorno(f)); }
VORNA_EXPORT void ex_processar_retorno_brasil(void* f) { vorna::ProcessarRetornoBrasil(Retorno(f)); }
VORNA_EXPORT void ex_processar_retorno_bradescocnab240(void* f) { vorna::ProcessarRetornoBradescoCNAB240(Retorno(f)); }
VORNA_EXPORT void ex_processar_retorno_itau(void* f) { vorna::ProcessarRetornoItau(Retorno(f)); }
VORNA_EXPORT void ex_processar_retorno_hsbc(void* f) { vorna::ProcessarRetornoHSBC(Retorno(f)); }
VORNA_EXPORT void ex_processar_retorno_real(void* f) { vorna::ProcessarRetornoREAL(Retorno(f)); }
VORNA_EXPORT void ex_processar_retorno_santander(void* f) { vorna::ProcessarRetornoSantander(Retorno(f)); }
VORNA_EXPORT void ex_processar_retorno_bradesco(void* f) { vorna::ProcessarRetornoBradesco(Retorno(f)); }
VORNA_EXPORT void ex_processar_retorno_safra(void* f) { vorna::ProcessarRetornoSafra(Retorno(f)); }
VORNA_EXPORT void ex_processar_retorno_unibanco(void* f) { vorna::ProcessarRetornoUnibanco(Retorno(f)); }

// Invoice boletos on pre-printed forms and the customer firms' duplicatas.
static vorna::TQuery** Dados(void* d) { return static_cast<vorna::TQuery**>(d); }
// With Dados, this gives the two void* of a print entry different types, so the arguments swapped
// in a call below would not compile. The host has no such help and must keep the order: data
// first, printer second.
static vorna::TRDprint** Impressora(void* i) { return static_cast<vorna::TRDprint**>(i); }
static vorna::TF_Nota_Faturada** NotaFaturada(void* f) { return static_cast<vorna::TF_Nota_Faturada**>(f); }
// Both arguments are addresses of the host's own variables, the query's and the printer's, so each
// has to stay valid until the call returns.
VORNA_EXPORT void ex_imprime_boletos_nota_saida_banco_do_brasil(void* d, void* i) { vorna::ImprimeBoletosNotaSaidaBancoDoBrasil(Dados(d), Impressora(i)); }
VORNA_EXPORT void ex_imprime_boletos_nota_saida_bradesco(void* d, void* i) { vorna::ImprimeBoletosNotaSaidaBradesco(Dados(d), Impressora(i)); }
VORNA_EXPORT void ex_imprime_boletos_nota_saida_credinosp(void* d, void* i) { vorna::ImprimeBoletosNotaSaidaCredinosp(Dados(d), Impressora(i)); }
VORNA_EXPORT void ex_imprime_boletos_nota_saida_real(void* d, void* i) { vorna::ImprimeBoletosNotaSaidaReal(Dados(d), Impressora(i)); }
VORNA_EXPORT void ex_impressao_boleto_xerandi(void* d, void* i) { vorna::ImpressaoBoletoXerandi(Dados(d), Impressora(i)); }
// The duplicatas take a single pointer, the address of the variable holding the invoice form, in
// place of the query and printer pair above.
VORNA_EXPORT void ex_impressao_duplicata_mavrecorte(void* f) { vorna::ImpressaoDuplicataMavrecorte(NotaFaturada(f)); }
VORNA_EXPORT void ex_impressao_duplicata_tormelina(void* f) { vorna::ImpressaoDuplicataTormelina(NotaFaturada(f)); }

}  // extern "C"
