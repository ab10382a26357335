// The payment returns job: each return entry point on its hand-made demo file (host/demo/retorno),
// answering batch 900 of the demo data, through the host's return screen as `vorna-host retorno`
// runs it; the rows the screen shows go to retorno-<layout>.csv.
#include <cstdio>
#include <string>

#include "host/HostRetornoRun.h"
#include "host/HostRun.h"
#include "host/demo/Jobs.h"
#include "platform/report/AtomicFile.h"

namespace vorna {

void RetornoJob(TDemoContext& demo) {
    const std::string pasta = HostDemoFolder() + "/retorno/";
    for (const TLeiauteRetorno& leiaute : LeiautesRetorno()) {
        TResultadoRetorno r;
        ProcessaRetornoHost(demo.host.plugin, leiaute, pasta + leiaute.nome + ".ret", r);
        ImprimeMensagens(r.mensagens);
        const std::string nome = std::string("retorno-") + leiaute.nome + ".csv";
        WriteFileAtomically(demo.outFolder + nome, r.csv);
        demo.index.push_back(nome + ": retorno de pagamentos (" + leiaute.nome + ") na tela de retorno, " +
                             std::to_string(r.linhasNaTela) + " linha(s)");
    }
    std::printf("retornos: dez arquivos de retorno processados\n");
}

}  // namespace vorna
