// Banco Daycoval: the agency-carteira rules, printed with agency and beneficiary digits.
#include "boleto/engine/kvCobFamilias.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Supplies Daycoval's printed texts and its answer for collection files; the digit and the free
// field come from the base class.
class TkvBanco707 : public TkvBancoAgenciaCarteira {
    VORNA_CLASS(TkvBanco707, TkvBancoAgenciaCarteira)
public:
    std::string Numero() const override { return "707"; }
    std::string GetNomeBanco() const override { return "DAYCOVAL"; }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        const TkvContaBancaria& c = Conta(t);
        // The two check digits are added unpadded: when one is empty its dash still prints, as in
        // "0012-/".
        AAgenciaCodigoCedente = Ag4(t) + "-" + c.DigitoAgencia + "/" + Z(t.Cedente.CodigoCedente, 7) + "-" + t.Cedente.DigitoCodigoCedente;
        // The agency digit follows without a dash here, unlike in the line above.
        ANossoNumero = Ag4(t) + c.DigitoAgencia + "/" + Cart3(t) + "/" + Nosso(t, 10) + "-" + DV(t);
        ACarteira = Cart3(t);
        AEspecieDocumento = "DM";
        AUsoBanco = c.UsoBanco;
    }


protected:
    // Falso makes TkvBancoBase's file methods return false instead of raising an exception.
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Falso; }
};

}  // namespace

void RegistrarkvCob707() { Registrar<TkvBanco707>(); }

}  // namespace vorna
