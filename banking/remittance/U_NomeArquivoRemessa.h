// The name and path of a remittance file: "PG" + day + month + the day's sequence + ".REM" in the
// account's folder, and, while a file of that path exists, a warning and the file dialog until
// the user picks a free path or cancels (the silent abort).
#pragma once
#include <string>
#include <string_view>

namespace vorna {

using TDateTime = double;
class TOpenDialog;

struct ArquivoRemessaDefinido {
    std::string caminho;    // folder as stored + the file name upper-cased: tested, created, checked, shown
    std::string nomePuro;   // NOME_ARQUIVO: the file name without folder and extension
};

// "PG" + dd + mm of `hoje` + the sequence with at least two digits.
std::string NomeArquivoProposto(TDateTime hoje, int sequencia);
// The folder part (up to the last separator, kept) and the file name upper-cased.
std::string CaminhoComNomeMaiusculo(std::string_view caminho);
// The file name of a path without its extension.
std::string NomeSemExtensao(std::string_view caminho);

// An empty folder (after trimming when `pastaAparada`) shows "É necessário parametrizar o
// diretório do arquivo de remessa!" and aborts. The folder is glued to the name as it stands.
ArquivoRemessaDefinido DefineArquivoRemessa(const std::string& pasta, bool pastaAparada, TDateTime hoje,
                                            int sequencia, TOpenDialog& dialogo, const char* extensao = ".REM");

}  // namespace vorna
