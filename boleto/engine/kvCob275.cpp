// Banco Real: the digit is the modulo 10 of nosso número, agency and account.
#include "boleto/engine/kvCobBanco.h"
#include "boleto/engine/kvCobReal.h"
#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Builds the check digit, the barcode free field and the printed fields from the title and its
// account. The digit rule sits in DigitoReal, outside the class, so CalcularDigitoNossoNumero only
// forwards the title to it.
class TkvBanco275 : public TkvBancoBase {
    VORNA_CLASS(TkvBanco275, TkvBancoBase)
public:
    std::string Numero() const override { return "275"; }
    std::string GetNomeBanco() const override { return "Banco Real S.A."; }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        return DigitoReal(t);
    }
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        const TkvContaBancaria& c = Conta(t);
        // The widths 4, 7, 1 and 13 add up to the 25 positions of the free field, so widening one
        // part means narrowing another. The slip prints the same nosso número at 15 positions.
        return Ag4(t) + Z(c.NumeroConta, 7) + Z(c.DigitoConta, 1) + Nosso(t, 13);
    }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        const TkvContaBancaria& c = Conta(t);
        AAgenciaCodigoCedente = Ag4(t) + "/" + Z(c.NumeroConta, 7) + "-" + c.DigitoConta;
        ANossoNumero = Nosso(t, 15) + "-" + DV(t);
        ACarteira = Z(t.Carteira, 1);
        // Cleared on purpose of the output contract: a value left in the caller's string would
        // otherwise survive the call.
        AEspecieDocumento = "";
        AUsoBanco = Trim(c.UsoBanco);
    }


protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Indisponivel; }
};

}  // namespace

void RegistrarkvCob275() { Registrar<TkvBanco275>(); }

}  // namespace vorna
