// Banco do Brasil: a seven-character convênio switches every field to the 17-digit nosso número.
#include "boleto/engine/kvCobFamilias.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// The convênio's length picks between two layouts. The check digit and the printed number both go
// through NossoDoConvenio, and the free field repeats the same Convenio7 test, so the three must
// change together.
class TkvBanco001 : public TkvBancoCarteiraDM {
    VORNA_CLASS(TkvBanco001, TkvBancoCarteiraDM)
public:
    std::string Numero() const override { return "001"; }
    std::string GetNomeBanco() const override { return "Banco do Brasil SA"; }
    static bool Convenio7(const TkvTitulo& t) { return Length(t.Cedente.CodigoConvenio) == 7; }
    static std::string NossoDoConvenio(const TkvTitulo& t) { return Nosso(t, Convenio7(t) ? 17 : 11); }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        return CalcularModulo11(NossoDoConvenio(t), 9, false);
    }
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        // The widths are 6 + 17 + 2 = 25, the size of the free field. The other layout reaches 25
        // with 11 + 4 + 8 + 2 and is the one that carries agency and beneficiary code.
        if (Convenio7(t)) return "000000" + Nosso(t, 17) + Cart2(t);
        return Nosso(t, 11) + Ag4(t) + Z(t.Cedente.CodigoCedente, 8) + Cart2(t);
    }

protected:
    void FormatarCedente(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero) const override {
        const TkvContaBancaria& c = Conta(t);
        AAgenciaCodigoCedente = Ag4(t) + "-" + c.DigitoAgencia + "/" + Z(t.Cedente.CodigoCedente, 8) + "-" + t.Cedente.DigitoCodigoCedente;
        // The digit is printed only when the account's flag is exactly 1.
        ANossoNumero = NossoDoConvenio(t) + (c.ImprimirDigitoBoleto == 1 ? "-" + DV(t) : std::string());
    }
};

}  // namespace

void RegistrarkvCob001() { Registrar<TkvBanco001>(); }

}  // namespace vorna
