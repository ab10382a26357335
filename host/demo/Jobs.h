// The demo's jobs that vorna-host runs itself, through the library's entry points and the host's
// own screens, one file of host/demo each (the jobs on screens no entry point opens are
// vorna-telas's, host/demo/telas).
#pragma once

namespace vorna {

struct TDemoContext;

void SessionJob(TDemoContext& demo);
void BoletoJob(TDemoContext& demo);
void RegistroBoletosJob(TDemoContext& demo);
void NotaFaturadaJob(TDemoContext& demo);
void RetornoJob(TDemoContext& demo);
void BoletoTituloJob(TDemoContext& demo);
void RemessaJob(TDemoContext& demo);
void TitulosReceberJob(TDemoContext& demo);
void ImpressaoChequesJob(TDemoContext& demo);
void DevolucoesJob(TDemoContext& demo);
void VisoesTituloJob(TDemoContext& demo);

}  // namespace vorna
