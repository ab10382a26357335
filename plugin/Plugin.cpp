// The plug-in libvorna.so: the subsystems' static libraries are linked into it whole. Loading the
// shared object runs the library's load sequence, unloading it its teardown; the exported entry
// points (declared in include/vorna/vorna.h) forward the host's arguments unchanged.
#include "frame/U_Library.h"
#include "platform/base/SysUtils.h"
#include "vorna/vorna.h"
#include "vorna/vorna_demo.h"

#include <cstdio>

#include "boleto/engine/kvCobrancaDemo.h"
#include "frame/U_ErroDemo.h"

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

int vorna_demo_boleto(const char* outFolder, const char* caixaReturnFile) {
    try {
        vorna::kvCobrancaDemo(outFolder, caixaReturnFile);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return -1;
    }
}

int vorna_demo_inconsistencias(const char* outFolder) {
    try {
        vorna::DemonstraInconsistencias(outFolder);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return -1;
    }
}

}  // extern "C"
