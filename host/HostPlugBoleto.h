// The demo's stand-in of the outside boleto-registration service (vorna-plugboleto-peer, beside
// vorna-host): a child process for the registration job's length (host/demo/registro_boletos.cpp),
// listening on loopback with a throwaway CA of its own in the demo's folder, and the settings
// that point the library at it.
#pragma once
#include <string>
#include <sys/types.h>

namespace vorna {

class TMemIniFile;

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

// The stand-in's base address written into the settings file as the service's four addresses.
void WriteDemoPlugBoletoAddresses(const std::string& endereco);

}  // namespace vorna
