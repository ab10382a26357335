// Banco Safra: the digit is the modulo-11 remainder rule over the nosso número.
#include "boleto/engine/kvCobFamilias.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Supplies Banco Safra's digit, free field and two of the printed texts; the other printed fields
// are left to the base class. The digit comes from the last eight digits of the nosso número, and
// the same eight go into the bar code and onto the boleto.
class TkvBanco422 : public TkvBancoCarteiraDM {
    VORNA_CLASS(TkvBanco422, TkvBancoCarteiraDM)
public:
    std::string Numero() const override { return "422"; }
    std::string GetNomeBanco() const override { return "Banco Safra"; }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        return CalcularModulo11Resto(Nosso(t, 8), 9, false);
    }
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        const TkvContaBancaria& c = Conta(t);
        // 1 + 5 + 8 + 1 + 8 + 1 + 1 = 25 characters. The agency takes five digits, not the four of
        // Ag4.
        return "7" + Z(c.CodigoAgencia, 5) + Z(c.NumeroConta, 8) + Z(t.Cedente.DigitoCodigoCedente, 1) + Nosso(t, 8) + Z(DV(t), 1) + "2";
    }

protected:
    void FormatarCedente(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero) const override {
        const TkvContaBancaria& c = Conta(t);
        // Prints the beneficiary code, where the free field carries the account number.
        AAgenciaCodigoCedente = Z(c.CodigoAgencia, 5) + "/" + Z(t.Cedente.CodigoCedente, 8) + "-" + Z(t.Cedente.DigitoCodigoCedente, 1);
        ANossoNumero = Nosso(t, 8) + "-" + DV(t);
    }
};

}  // namespace

void RegistrarkvCob422() { Registrar<TkvBanco422>(); }

}  // namespace vorna
