/*
 * Supplies filled titles, after making sure the bank classes they depend on are registered, and
 * turns a raised Exception into its text.
 */
#include "Titulos.h"

#include <gtest/gtest.h>

#include "boleto/engine/kvTitulosExemplo.h"
#include "platform/base/SysUtils.h"

namespace vorna::teste {

std::string Mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(nenhum erro)";
}

void GarantirBancos() {
    static bool feito = false;
    // The flag is set after the call, so an initialization that raises is tried again next time.
    if (!feito) kvCobrancaInitialization();
    feito = true;
}

namespace {
// Every test of the program runs with the bank classes registered, as after the library's load.
class BancosRegistrados : public ::testing::Environment {
public:
    void SetUp() override { GarantirBancos(); }
};
// The initializer runs before main, early enough for googletest, which takes ownership of the
// environment.
const auto* const kAmbiente = ::testing::AddGlobalTestEnvironment(new BancosRegistrados);
}  // namespace

std::unique_ptr<TkvTitulo> TituloCompleto(const std::string& banco) {
    GarantirBancos();
    auto t = TituloExemplo(banco);
    // The blanks show which banks trim the text.
    t->Cedente.ContaBancaria.UsoBanco = " CIP ";
    return t;
}

std::unique_ptr<TkvTitulo> TituloItau() {
    GarantirBancos();
    return TituloExemploItau();
}

std::unique_ptr<TkvTitulo> TituloCaixa() {
    GarantirBancos();
    return TituloExemploCaixa();
}

}  // namespace vorna::teste
