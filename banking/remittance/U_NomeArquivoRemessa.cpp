// File name of a remittance job.
#include "banking/remittance/U_NomeArquivoRemessa.h"

#include <filesystem>

#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/ui/Dialogs.h"

namespace vorna {

// Day, month and a sequence of at least two digits: 5 March with sequence 7 gives "PG050307". The
// year is not part of the name, so a later year can propose the same one.
std::string NomeArquivoProposto(TDateTime hoje, int sequencia) {
    return "PG" + FormatDateTime("ddmm", hoje) + CompletaZerosEsquerda(IntToStr(sequencia), 2);
}

// Only the part after the last slash changes; folder names keep their case, which matters on
// case-sensitive file systems. Without a slash the whole text is the name.
std::string CaminhoComNomeMaiusculo(std::string_view caminho) {
    const size_t barra = caminho.find_last_of('/');
    const size_t inicio = barra == std::string_view::npos ? 0 : barra + 1;
    return std::string(caminho.substr(0, inicio)) + UpperCase(caminho.substr(inicio));
}

// Only the last extension goes: "a.b.txt" gives "a.b".
std::string NomeSemExtensao(std::string_view caminho) {
    const size_t barra = caminho.find_last_of('/');
    std::string_view nome = barra == std::string_view::npos ? caminho : caminho.substr(barra + 1);
    const size_t ponto = nome.find_last_of('.');
    return std::string(ponto == std::string_view::npos ? nome : nome.substr(0, ponto));
}

namespace {
// With the error code, a failed query returns false instead of throwing.
bool Existe(const std::string& caminho) {
    std::error_code ec;
    return std::filesystem::exists(caminho, ec);
}
}  // namespace

ArquivoRemessaDefinido DefineArquivoRemessa(const std::string& pasta, bool pastaAparada, TDateTime hoje,
                                            int sequencia, TOpenDialog& dialogo, const char* extensao) {
    // The flag only decides whether a folder of blanks counts as empty. The path is joined from
    // the folder as given, which must therefore end with its separator.
    if ((pastaAparada ? Trim(pasta) : pasta).empty()) {
        MessageDlg("É necessário parametrizar o diretório do arquivo de remessa!", mtError, {mbOK});
        Abort();
    }
    const std::string nome = NomeArquivoProposto(hoje, sequencia);
    ArquivoRemessaDefinido r{pasta + UpperCase(nome + extensao), nome};
    // Tested again after every choice, so that picking an existing file never replaces an
    // earlier remittance.
    while (Existe(r.caminho)) {
        MessageDlg("O arquivo " + r.caminho + " já existe no diretório! Por favor, digite outro nome!", mtWarning,
                   {mbOK});
        dialogo.FileName = r.caminho;
        // Cancelling leaves through Abort, so the caller never receives a name already in use.
        if (!dialogo.Execute()) Abort();
        r.caminho = CaminhoComNomeMaiusculo(dialogo.FileName);
        r.nomePuro = NomeSemExtensao(dialogo.FileName);
    }
    return r;
}

}  // namespace vorna
