// What the demo's scripts share: the end of a script checked, the printer spooling into a folder,
// the desktop's opener and printer copying what they are handed into a folder, a file awaited.
#pragma once
#include <functional>
#include <string>

#include "platform/shell/Shell.h"

namespace vorna {

class UiDriver;

// Raises when the script failed or the screens closed before its last step (`oQue` names them).
void FimDoRoteiro(const UiDriver& usuario, const std::string& oQue);

// While it lives, the page and text printer spools into the folder (made when missing).
class TSpoolImpressora {
public:
    explicit TSpoolImpressora(const std::string& pasta);
    ~TSpoolImpressora();
    TSpoolImpressora(const TSpoolImpressora&) = delete;
    TSpoolImpressora& operator=(const TSpoolImpressora&) = delete;
    // The one job spooled since the last call moved to `destino`; raises when there is none.
    void Guarda(const std::string& destino);
    const std::string& Pasta() const { return pasta_; }

private:
    std::string pasta_;
};

// While it lives, the desktop's opener and printer copy each document into the folder (under a
// temporary name first, so a copy is there whole or not at all).
class TCopiaDocumentos {
public:
    explicit TCopiaDocumentos(const std::string& pasta);
    ~TCopiaDocumentos();
    TCopiaDocumentos(const TCopiaDocumentos&) = delete;
    TCopiaDocumentos& operator=(const TCopiaDocumentos&) = delete;

private:
    TShellPrograms anteriores_;
};

// The copies run without being waited for: gives one a few seconds to land.
bool EsperaArquivo(const std::string& arquivo);

// A step of the script outside the screens: the host reading the database, writing an output.
UiDriver& NoHost(UiDriver& usuario, const std::string& oQue, std::function<void()> acao);

// A step of the script: the job the printer just received taken out of it as `destino`.
UiDriver& NaImpressora(UiDriver& usuario, TSpoolImpressora& impressora, const std::string& destino);

// The report shown in the preview form printed, taken out of the printer as `destino`, and the
// preview closed.
UiDriver& ImprimePrevia(UiDriver& usuario, TSpoolImpressora& impressora, const std::string& destino);

}  // namespace vorna
