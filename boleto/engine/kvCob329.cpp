// QI SCD: the carteira-nosso-número rules.
#include "boleto/engine/kvCobFamilias.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Sets the bank's identity and the printed fields, and inherits the check digit and barcode rules
// from the eleven-position carteira-nosso-número base.
class TkvBanco329 : public TkvBancoCarteiraNossoNumero11 {
    VORNA_CLASS(TkvBanco329, TkvBancoCarteiraNossoNumero11)
public:
    std::string Numero() const override { return "329"; }
    std::string GetNomeBanco() const override { return "QI SCD"; }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        AAgenciaCodigoCedente = Ag4(t) + "/" + CodigoCedenteMinimo7(t) + "-" + t.Cedente.DigitoCodigoCedente;
        // Copy keeps the first eleven characters before Z pads, so the tail of a longer number is
        // dropped: 1234567890123 prints as 12345678901, followed by the hyphen and digit.
        ANossoNumero = Z(Copy(t.NossoNumero, 1, 11), 11) + "-" + DV(t);
        ACarteira = Cart3(t);
        AEspecieDocumento = "DM";
        UsoBanco7(t, AUsoBanco);
    }

};

}  // namespace

void RegistrarkvCob329() { Registrar<TkvBanco329>(); }

}  // namespace vorna
