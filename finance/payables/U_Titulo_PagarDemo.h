// What the payable demos share: the payable list on one demo title (in edit, as shown for change)
// and its detail, held as the payable screens hold them while a demo drives the detail's dialogs
// under a scripted user; and the payables browser's own demo.
#pragma once
#include <memory>
#include <string>

namespace vorna {

class TF_Titulo_Pagar;
class TF_Titulo_Pagar_Detalhe;

struct TTituloPagarDemo {
    // Raises when the title does not exist.
    explicit TTituloPagarDemo(double titulo);
    ~TTituloPagarDemo();
    std::unique_ptr<TF_Titulo_Pagar> lista;
    TF_Titulo_Pagar_Detalhe* detalhe;   // the list's own, freed with it
};

// The payables browser under a scripted user: shown (open titles due today or later), then every
// status box ticked and searched; the grid's rows go to "titulos-pagar.txt" and the listing
// previewed from it to "titulos-pagar.pdf" in the folder; then title 9301 is changed in the detail
// (a new number and its charges typed, the payment history printed to "historico-pagamento.pdf"
// from its preview, then saved) and the number, the charges stored and the net value go to
// "titulo-pagar-detalhe.txt"; on its detail again an occurrence is recorded and listagem-bancos.pdf
// of the folder attached, the rows stored going to "titulo-pagar-ocorrencias.txt"; last, the settled
// titles 9303 and 9304 are marked and their payment receipts saved from the preview to
// "recibo-pagar.pdf"; then a new title is made, distributed and given three instalments, their
// rows going to "titulo-pagar-parcelas.txt". Raises on a failure of the script.
void TitulosPagarDemo(const std::string& pastaSaida);

}  // namespace vorna
