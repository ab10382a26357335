// The boleto engine's job: no entry point reaches the engine (the host never calls it), so its
// bar codes, collection files, return report and boleto PDFs are written by vorna-boletos, a
// program linked with the engine's library, on the demo's Caixa return file (retorno-104.ret).
#include <cstdio>
#include <string>

#include "host/HostProcesso.h"
#include "host/HostRun.h"
#include "host/demo/Jobs.h"

namespace vorna {

void BoletoJob(TDemoContext& demo) {
    for (std::string& linha :
         RodaProgramaDemo("vorna-boletos", {"--out", demo.outFolder, "--retorno", HostDemoFolder() + "/retorno-104.ret"}))
        demo.index.push_back(std::move(linha));
}

}  // namespace vorna
