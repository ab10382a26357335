// What the payable demos share: the payable list on one demo title and its detail, held as the
// payable screens hold them while a demo drives the detail's dialogs under a scripted user.
#pragma once
#include <memory>

namespace vorna {

class TF_Titulo_Pagar;
class TF_Titulo_Pagar_Detalhe;

struct TTituloPagarDemo {
    // Raises when the title does not exist.
    explicit TTituloPagarDemo(double titulo);
    ~TTituloPagarDemo();
    std::unique_ptr<TF_Titulo_Pagar> lista;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe> detalhe;   // goes before the list
};

}  // namespace vorna
