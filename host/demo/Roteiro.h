// What the demo's scripts share: the end of a script checked, the printer spooling into a folder,
// the desktop's opener and printer copying what they are handed into a folder, a file awaited.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/shell/Shell.h"

namespace vorna {

class TPlugin;
class TQuery;
class UiDriver;

// The query on the session's database with its statement.
void Prepara(TQuery& q, const std::string& sql);

// A statement's parameters by name, each bound with its value's type.
using TParametros = std::vector<std::pair<std::string, Variant>>;
// The first column of the statement's first row on the session's database: 0, or "", when there
// is no row or the value is null.
double NumeroDoBanco(const std::string& sql, const TParametros& parametros = {});
std::string TextoDoBanco(const std::string& sql, const TParametros& parametros = {});

// What the receivable title leaves to receive.
double ValorAberto(double titulo);

// The title's newest stored boleto written into the folder, under `nome` or the name it was stored
// under; the name. Raises when the title has none.
std::string GuardaBoletoArmazenado(double titulo, const std::string& pasta, std::string nome = "");

// Raises when the script failed or the screens closed before its last step (`oQue` names them).
void FimDoRoteiro(const UiDriver& usuario, const std::string& oQue);

// While it lives, the page and text printer spools into the folder.
class TImpressoraNaPasta {
public:
    explicit TImpressoraNaPasta(const std::string& pasta);
    ~TImpressoraNaPasta();
    TImpressoraNaPasta(const TImpressoraNaPasta&) = delete;
    TImpressoraNaPasta& operator=(const TImpressoraNaPasta&) = delete;
};

// While it lives, the current directory is the folder (where the dot-matrix prints write their
// text copies).
class TDiretorioAtual {
public:
    explicit TDiretorioAtual(const std::string& pasta);
    ~TDiretorioAtual();
    TDiretorioAtual(const TDiretorioAtual&) = delete;
    TDiretorioAtual& operator=(const TDiretorioAtual&) = delete;

private:
    std::string anterior_;
};

// A scratch folder under the user's temporary folder, made now and removed with what it holds
// when it goes.
class TPastaDeTrabalho {
public:
    explicit TPastaDeTrabalho(const std::string& nome);
    ~TPastaDeTrabalho();
    TPastaDeTrabalho(const TPastaDeTrabalho&) = delete;
    TPastaDeTrabalho& operator=(const TPastaDeTrabalho&) = delete;
    const std::string& Pasta() const { return pasta_; }

private:
    std::string pasta_;
};

// While it lives, the page and text printer spools into the folder (made now, removed with what
// is left in it at the end).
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
    TImpressoraNaPasta impressora_;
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

// The newest receivable title of that number.
double ChaveDoNumero(const std::string& numero);

// Steps of the receivable list: the title of that number searched among the open and overdue
// ones, chosen and opened in its detail.
UiDriver& AbreTituloReceber(UiDriver& usuario, const std::string& numero);

// Steps of a title opened by AbreTituloReceber: its detail left unchanged and, unless the script
// goes on in it, the list closed.
UiDriver& SaiDoTituloSemGravar(UiDriver& usuario, bool fechaLista = true);

// The receivable list opened by its entry point, ex_titulo_receber(1), as the host opens it, for the
// script given so far; raises as FimDoRoteiro does.
void RodaListaDeTitulos(const TPlugin& plugin, const UiDriver& usuario);

// A step of the script outside the screens: the host reading the database, writing an output.
UiDriver& NoHost(UiDriver& usuario, const std::string& oQue, std::function<void()> acao);

// A step of the script: the job the printer just received taken out of it as `destino`.
UiDriver& NaImpressora(UiDriver& usuario, TSpoolImpressora& impressora, const std::string& destino);

// The report shown in the preview form printed, taken out of the printer as `destino`, and the
// preview closed.
UiDriver& ImprimePrevia(UiDriver& usuario, TSpoolImpressora& impressora, const std::string& destino);

}  // namespace vorna
