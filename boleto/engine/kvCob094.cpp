// Banco Finaxis: the carteira-nosso-número rules over a ten-digit nosso número.
#include "boleto/engine/kvCobFamilias.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Supplies the text for the check digit and the bank's own free field and printed texts. The
// digit's text puts the carteira before the number, while the free field puts it after, so one
// can't be cut out of the other.
class TkvBanco094 : public TkvBancoCarteiraNossoNumero {
    VORNA_CLASS(TkvBanco094, TkvBancoCarteiraNossoNumero)
public:
    std::string Numero() const override { return "094"; }
    std::string GetNomeBanco() const override { return "Banco FINAXIS"; }
protected:
    std::string BaseDigito(const TkvTitulo& t) const override { return Cart2(t) + Nosso(t, 10); }

public:
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        // The widths are 12 + 10 + 2 + 1 = 25, closed by a fixed "3".
        return Z(t.Cedente.CodigoCedente, 12) + Nosso(t, 10) + Cart2(t) + "3";
    }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        const TkvContaBancaria& c = Conta(t);
        AAgenciaCodigoCedente = Ag4(t) + "-" + c.DigitoAgencia + "/" + CodigoCedenteMinimo7(t) + "-" + t.Cedente.DigitoCodigoCedente;
        // Copy keeps the first 10 characters, so what follows them in a longer number isn't
        // printed.
        ANossoNumero = Z(Copy(t.NossoNumero, 1, 10), 10) + "-" + DV(t);
        ACarteira = Cart2(t);
        AEspecieDocumento = "DM";
        UsoBanco7(t, AUsoBanco);
    }

};

}  // namespace

void RegistrarkvCob094() { Registrar<TkvBanco094>(); }

}  // namespace vorna
