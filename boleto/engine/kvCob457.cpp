// UY3: the carteira-nosso-número rules.
#include "boleto/engine/kvCobFamilias.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Supplies UY3's number, name and printed texts, while the digit and the free field come from the
// base class. DV reaches the inherited digit rule through the title.
class TkvBanco457 : public TkvBancoCarteiraNossoNumero11 {
    VORNA_CLASS(TkvBanco457, TkvBancoCarteiraNossoNumero11)
public:
    std::string Numero() const override { return "457"; }
    std::string GetNomeBanco() const override { return "UY3"; }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        const TkvContaBancaria& c = Conta(t);
        AAgenciaCodigoCedente = Ag4(t) + "-" + c.DigitoAgencia + "/" + CodigoCedenteMinimo7(t) + "-" + t.Cedente.DigitoCodigoCedente;
        // Carteira "9" and nosso número "123" print as "09/00000000123-" and the digit.
        ANossoNumero = Cart2(t) + "/" + Nosso(t, 11) + "-" + DV(t);
        ACarteira = Cart2(t);
        AEspecieDocumento = "DM";
        // Copied as stored, blanks included.
        AUsoBanco = c.UsoBanco;
    }

};

}  // namespace

void RegistrarkvCob457() { Registrar<TkvBanco457>(); }

}  // namespace vorna
