// The demo's jobs on the library's screens that no entry point opens (the settlement forms, the
// payables browser, the bank register, the shipped-box transfer, the return order entry and
// reasons register, the frame's listing, export and notification forms, the boleto service
// form's filling, homologation check, batch generation and hidden laser print): vorna-telas, a
// program linked with the library's subsystems, opens each screen as the library's own callers do
// and the job's scripted user drives it by control and form names. Each job writes its files into
// the demo's folder and returns its index lines.
#pragma once
#include <string>
#include <vector>

namespace vorna {

class TDbConnection;
namespace host {
struct THostPackages;
}

struct TDemoTela {
    TDbConnection& connection;
    const host::THostPackages* packages;   // what the stand-in packages keep for the connection
    std::string outFolder;                 // absolute, with its trailing '/'
    std::vector<std::string> index;        // one line per output: "file: what it is"
};

struct TJobTela {
    const char* nome;
    void (*run)(TDemoTela&);
};

// Every job of vorna-telas, by the name vorna-host gives it.
const std::vector<TJobTela>& JobsTelas();

// The screens vorna-telas opens for a person (vorna-host tela NOME hands them over): each shows
// its screen and returns once it is closed.
struct TTelaPessoa {
    const char* nome;
    void (*abre)();
};
const std::vector<TTelaPessoa>& TelasPessoa();

// The jobs, one file of host/demo each.
void LiquidacaoJob(TDemoTela& demo);
void ChequesJob(TDemoTela& demo);
void ChequeTecladoJob(TDemoTela& demo);
void ModalidadeLeitorJob(TDemoTela& demo);
void PedidoComposicaoJob(TDemoTela& demo);
void ConversaoJob(TDemoTela& demo);
void InstrucoesJob(TDemoTela& demo);
void ModalidadeJob(TDemoTela& demo);
void CustosJob(TDemoTela& demo);
void TitulosPagarJob(TDemoTela& demo);
void BancosJob(TDemoTela& demo);
void ListagemJob(TDemoTela& demo);
void NotificacoesJob(TDemoTela& demo);
void InconsistenciasJob(TDemoTela& demo);
void TransferenciaCaixasJob(TDemoTela& demo);
void PedidoDevolucaoJob(TDemoTela& demo);
void MotivosAprovacaoJob(TDemoTela& demo);
void LinhasBoletoJob(TDemoTela& demo);
void HomologacaoJob(TDemoTela& demo);
void GeracaoBoletosJob(TDemoTela& demo);
void RecebimentosJob(TDemoTela& demo);

}  // namespace vorna
