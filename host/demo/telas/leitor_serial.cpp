/*
 * Plays a serial reader by holding the master side of a pseudo-terminal and writing packets into
 * it. The constructor must run before a screen looks up its port, since it records the slave's
 * name in vorna.ini; after Envia, EsperaLinhaLida runs the input handlers until the text shows.
 */
#include "host/demo/telas/leitor_serial.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/base/IniFiles.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"

namespace vorna {

TLeitorSerial::TLeitorSerial(const std::string& pastaIni, const std::string& porta) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        // A constructor that throws gets no destructor call, so the descriptor is closed here.
        if (master_ >= 0) ::close(master_);
        throw Exception("A demonstração não obteve um pseudo-terminal para o leitor");
    }
    TMemIniFile ini(pastaIni + "vorna.ini");
    ini.WriteString("serial", porta, ::ptsname(master_));
    ini.UpdatePrivateFile();
}

TLeitorSerial::~TLeitorSerial() {
    if (master_ >= 0) ::close(master_);
}

void TLeitorSerial::Envia(const std::string& pacote) const {
    // A partial write counts as a failure too.
    if (::write(master_, pacote.data(), pacote.size()) != static_cast<ssize_t>(pacote.size()))
        throw Exception("A demonstração não conseguiu escrever no leitor");
}

void EsperaLinhaLida(TCustomForm& f, const std::string& controle) {
    auto* caixa = dynamic_cast<TControl*>(f.FindComponent(controle));
    if (!caixa) throw Exception("A tela " + f.Name() + " não tem o campo " + controle);
    // 500 passes with a 10 ms sleep give the five seconds; a box holding only blanks still counts
    // as empty.
    for (int i = 0; i < 500 && Trim(caixa->Text()).empty(); ++i) {
        Application.PollReadables();
        if (Trim(caixa->Text()).empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (Trim(caixa->Text()).empty()) throw Exception("A linha do leitor não chegou ao campo " + controle);
}

}  // namespace vorna
