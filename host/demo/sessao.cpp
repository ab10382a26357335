// The session job: the company and the user the host's session gives the library.
#include <cstdio>
#include <string>

#include "host/HostRun.h"
#include "host/demo/Jobs.h"

namespace vorna {

void SessionJob(TDemoContext& demo) {
    std::string summary = SessionSummary(demo.host.connection);
    std::printf("sessão: %s\n", summary.c_str());
    demo.index.push_back("sessão: " + summary);
}

}  // namespace vorna
