// The plug-in libvorna.so: the subsystems' static libraries are linked into it whole. Loading the
// shared object runs the library's load sequence, unloading it its teardown; the exported entry
// points (declared in include/vorna/vorna.h) forward the host's arguments unchanged.
#include "frame/U_Library.h"
#include "platform/base/SysUtils.h"
#include "vorna/vorna.h"
#include "vorna/vorna_demo.h"

#include <cstdio>

#include "boleto/engine/kvCobrancaDemo.h"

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

namespace {

__attribute__((constructor)) void VornaLibraryLoaded() { vorna::LibraryLoad(); }
__attribute__((destructor)) void VornaLibraryUnloaded() { vorna::LibraryUnload(); }

[[noreturn]] void MissingForm(const char* form) {
    vorna::CheckLibraryLoaded();
    throw vorna::Exception(std::string("O formulário ") + form + " não está disponível nesta versão da biblioteca.");
}

}  // namespace

extern "C" {

VORNA_EXPORT void DBSync(void*, VornaHostConnection* handle) { vorna::DBSync(handle); }
VORNA_EXPORT void LibExit(void) { vorna::LibExit(); }

VORNA_EXPORT void ex_titulo_receber(void*, unsigned char) { MissingForm("TF_Titulo_Receber_Novo"); }
VORNA_EXPORT void ex_impressao_cheque_quelnor(void*, unsigned char) { MissingForm("TF_Impressao_Cheque_Quelnor"); }

// Payment return files.
static vorna::TF_Processar_Retorno** Retorno(void* f) { return static_cast<vorna::TF_Processar_Retorno**>(f); }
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

int vorna_demo_boleto(const char* outFolder, const char* caixaReturnFile) {
    try {
        vorna::kvCobrancaDemo(outFolder, caixaReturnFile);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return -1;
    }
}

}  // extern "C"
