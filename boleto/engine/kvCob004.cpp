// Banco do Nordeste: the account and the nosso número with its digit make the free field.
#include "boleto/engine/kvCobFamilias.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// The number is taken at 7 digits in the check digit, in the free field and in print; a width
// changed in one place alone would make the barcode disagree with the paper.
class TkvBanco004 : public TkvBancoCarteiraDM {
    VORNA_CLASS(TkvBanco004, TkvBancoCarteiraDM)
public:
    std::string Numero() const override { return "004"; }
    std::string GetNomeBanco() const override { return "BANCO DO NORDESTE"; }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        return CalcularModulo11(Nosso(t, 7), 9, false);
    }
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        const TkvContaBancaria& c = Conta(t);
        // The widths add up to the 25 places of the free field: 4 + 7 + 1 + 7 + 1 + 2 + 3.
        return Ag4(t) + Z(c.NumeroConta, 7) + Z(c.DigitoConta, 1) + Nosso(t, 7) + Z(DV(t), 1) + Cart2(t) + "000";
    }

protected:
    void FormatarCedente(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero) const override {
        const TkvContaBancaria& c = Conta(t);
        // The printed line shows the beneficiary code, while the free field carries the account
        // number.
        AAgenciaCodigoCedente = Ag4(t) + "-" + c.DigitoAgencia + "/" + Z(t.Cedente.CodigoCedente, 7) + "-" + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = Nosso(t, 7) + "-" + DV(t);
    }
};

}  // namespace

void RegistrarkvCob004() { Registrar<TkvBanco004>(); }

}  // namespace vorna
