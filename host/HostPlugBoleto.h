// The demo's boleto-registration job: the stand-in of the outside service (vorna-plugboleto-peer,
// beside vorna-host) runs as a child process for the job's length, listening on loopback with a
// throwaway CA of its own in the demo's folder; the library registers one demo title with it and
// fetches its boleto; the job writes the stored PDF and the exchange-log rows to the folder.
#pragma once
#include <string>
#include <sys/types.h>

namespace vorna {

class TMemIniFile;
struct TDemoContext;

// The service stand-in as a child process: started on the folder, its base address read from its
// first line of output; closing its input ends it.
class TPeerPlugBoletoDemo {
public:
    explicit TPeerPlugBoletoDemo(const std::string& pasta);
    ~TPeerPlugBoletoDemo();
    TPeerPlugBoletoDemo(const TPeerPlugBoletoDemo&) = delete;
    TPeerPlugBoletoDemo& operator=(const TPeerPlugBoletoDemo&) = delete;

    const std::string& Endereco() const { return endereco_; }

private:
    void Encerra();
    pid_t pid_ = -1;
    int entrada_ = -1;   // the child's standard input
    std::string endereco_;
};

// The CA file the stand-in writes into the demo's folder.
std::string ArquivoCAPlugBoletoDemo(const std::string& pasta);

// The demo's [plugboleto] keys but the addresses (known once the stand-in runs): the software
// house's CNPJ and a fresh token, the fallback beneficiary CNPJ and the stand-in's CA.
void WriteDemoPlugBoletoSettings(TMemIniFile& ini, const std::string& pasta);

// The job of DemoJobs(): registers and fetches the boleto of one title of a "PM" account.
void PlugBoletoDemoJob(TDemoContext& demo);

}  // namespace vorna
