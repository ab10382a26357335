/*
 * Builds the script steps that reach a payables title and runs the browser they act on.
 * AbreTituloPagar and PaginaDetalhe only add steps to the driver, so they come before
 * MostraTitulosPagar, which shows the browser and then checks the script.
 */
#include "host/demo/telas/pagar.h"

#include <memory>

#include "finance/payables/U_Titulo_Pagar.h"
#include "host/demo/Roteiro.h"
#include "platform/base/Numbers.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

void AbreTitulosPagar() {
    // The browser's variable names it while it lives, and is cleared once it is freed.
    struct TVariavel {
        ~TVariavel() { F_Titulo_Pagar = nullptr; }
    } variavel;
    // Declared after variavel, so the form is destroyed first and the global is cleared last, even
    // when ShowModal throws.
    auto lista = std::make_unique<TF_Titulo_Pagar>();
    F_Titulo_Pagar = lista.get();
    lista->ShowModal();
}

void MostraTitulosPagar(UiDriver& usuario) {
    AbreTitulosPagar();
    FimDoRoteiro(usuario, "A lista de títulos a pagar");
}

UiDriver& AbreTituloPagar(UiDriver& usuario, double titulo) {
    // One text serves both the search and the row match: 9306 becomes "9306".
    const std::string chave = FloatToStr(titulo);
    return usuario.ExpectForm("F_Titulo_Pagar")
        .Check("CheckBox1", true)
        .Check("CheckBox2", true)
        .Check("CheckBox3", true)
        .SelectItem("ComboBox1", "Sequencial_Titulo_Pagar")
        .SelectItem("ComboBox2", "=")
        .SetText("Word_Search", chave)
        .Click("B_Pesquisa")
        .SelectRowWith("DBGrid1", "Chave", chave)
        .Click("B_Altera")
        .ExpectForm("F_Titulo_Pagar_Detalhe");
}

UiDriver& PaginaDetalhe(UiDriver& usuario, const std::string& pagina) { return usuario.SelectItem("PageControl1", pagina); }

}  // namespace vorna
