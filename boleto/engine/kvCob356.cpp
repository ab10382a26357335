// Banco Real ABN AMRO: the digit of Banco Real; the free field carries a digit of its own.
#include "boleto/engine/kvCobFamilias.h"
#include "boleto/engine/kvCobReal.h"
#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

class TkvBanco356 : public TkvBancoCarteiraDM {
    VORNA_CLASS(TkvBanco356, TkvBancoCarteiraDM)
public:
    std::string Numero() const override { return "356"; }
    std::string GetNomeBanco() const override { return "Banco Real ABN AMRO"; }
    // The modulo 10 of a nosso número of n digits followed by the agency and the account.
    static std::string DigitoConta(const TkvTitulo& t, int n) {
        return CalcularModulo10(Nosso(t, n) + Ag4(t) + Z(Conta(t).NumeroConta, 7));
    }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        return DigitoReal(t);
    }
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        return Ag4(t) + Z(Conta(t).NumeroConta, 7) + DigitoConta(t, 13) + Nosso(t, 13);
    }

protected:
    void FormatarCedente(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero) const override {
        const TkvContaBancaria& c = Conta(t);
        AAgenciaCodigoCedente = Ag4(t) + "/" + Z(c.NumeroConta, 7) + "-" + DigitoConta(t, 7);
        ANossoNumero = Nosso(t, 7);
    }
};

}  // namespace

void RegistrarkvCob356() { Registrar<TkvBanco356>(); }

}  // namespace vorna
