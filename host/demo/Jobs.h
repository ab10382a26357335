// The demo's jobs that vorna-host runs itself, through the library's entry points and the host's
// own screens, one file of host/demo each (the jobs on screens no entry point opens are
// vorna-telas's, host/demo/telas).
#pragma once

namespace vorna {

struct TDemoContext;

void TitulosReceberJob(TDemoContext& demo);

}  // namespace vorna
