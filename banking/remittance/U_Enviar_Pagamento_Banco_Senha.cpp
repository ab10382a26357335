// The remittance job's shared state and routines.
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"

#include "banking/remittance/U_ConferenciaRemessa.h"
#include "platform/base/Text.h"
#include "platform/ui/Dialogs.h"

namespace vorna {

// Holds the file, detail counter and fault flag that the generators and the file check share,
// along with the padding helpers and the call that starts the check.
TextFile ArquivoRemessa;
double QtdeDetalhesRemessa = 0;
int ErroArquivoRemessa = 0;

std::string CompletaZerosEsquerda(std::string_view texto, int tamanho) {
    // The sign is tested before the cast, since a negative shortfall would become a huge size_t.
    const int falta = tamanho - Length(texto);
    return falta > 0 ? std::string(static_cast<size_t>(falta), '0') + std::string(texto) : std::string(texto);
}

std::string CompletaBrancosDireita(std::string_view texto, int tamanho) {
    const int falta = tamanho - Length(texto);
    return falta > 0 ? std::string(texto) + std::string(static_cast<size_t>(falta), ' ') : std::string(texto);
}

void ValidaArquivoRemessa(DadosConferenciaRemessa dados) {
    // `dados` is a copy, so replacing its detail count leaves the caller's structure unchanged.
    dados.qtdeDetalhes = QtdeDetalhesRemessa;
    ConfereArquivoRemessa(ArquivoRemessa, dados, ErroArquivoRemessa,
                          [](const std::string& m) { MessageDlg(m, mtInformation, {mbOK}); });
}

}  // namespace vorna
