// The payment remittance job: every approved batch of the demo data (host/demo/remessa) sent
// through its bank's remittance entry point, as `vorna-host remessa` sends them; the messages of
// each batch go to remessa.log.
#include <cstdio>
#include <cstdint>
#include <string>

#include "host/HostRemessa.h"
#include "host/HostRun.h"
#include "host/demo/Jobs.h"
#include "platform/base/SysUtils.h"

namespace vorna {

namespace {

// The demo's batch 802 pays a title already settled, so its job stops at the fault report
// (host/demo/remessa/08_unibanco.sql); every other batch is sent.
constexpr int64_t kLoteInterrompidoDeProposito = 802;

}  // namespace

void RemessaJob(TDemoContext& demo) {
    const TResultadoRemessa r = RunRemessa(demo.host, demo.outFolder);
    demo.index.insert(demo.index.end(), r.index.begin(), r.index.end());
    std::string proposito;
    for (const TLoteRemessa& l : r.lotes) {
        if (l.sequencial == kLoteInterrompidoDeProposito && l.fim == TFimLote::Interrompido) {
            proposito = "; o lote " + std::to_string(l.sequencial) + " é interrompido de propósito (título já liquidado" +
                        (l.arquivos.empty() ? std::string() : ", inconsistências em " + l.arquivos.front()) + ")";
        } else if (!l.Enviado()) {
            throw Exception("A demonstração das remessas falhou: " + LinhaLote(l) + " (mensagens em remessa.log)");
        }
    }
    std::printf("remessas: %d de %zu lotes enviados%s; mensagens em remessa.log\n", r.Enviados(), r.lotes.size(),
                proposito.c_str());
}

}  // namespace vorna
