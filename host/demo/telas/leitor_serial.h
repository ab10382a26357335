// The workstation's serial reader, for the jobs whose screens read one: the master side of a
// pseudo-terminal, which the demo's vorna.ini names as the reader's port.
#pragma once
#include <string>

namespace vorna {

class TCustomForm;

class TLeitorSerial {
public:
    // The pseudo-terminal opened and named in the folder's vorna.ini as `porta` (COM7).
    TLeitorSerial(const std::string& pastaIni, const std::string& porta);
    ~TLeitorSerial();
    TLeitorSerial(const TLeitorSerial&) = delete;
    TLeitorSerial& operator=(const TLeitorSerial&) = delete;
    // What the reader sends, as it would send it.
    void Envia(const std::string& pacote) const;

private:
    int master_ = -1;
};

// Waits until the line the reader sent, handled as input arrives, shows in the form's control;
// raises when it does not within five seconds.
void EsperaLinhaLida(TCustomForm& f, const std::string& controle);

}  // namespace vorna
