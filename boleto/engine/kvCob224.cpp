// Banco Fibra: the agency-carteira rules.
#include "boleto/engine/kvCobFamilias.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Supplies the bank's number, name and printed fields for slips, leaving the other rules to the
// agency-carteira base class. FormatarBoleto fills the five output strings from the title and its
// account.
class TkvBanco224 : public TkvBancoAgenciaCarteira {
    VORNA_CLASS(TkvBanco224, TkvBancoAgenciaCarteira)
public:
    std::string Numero() const override { return "224"; }
    std::string GetNomeBanco() const override { return "BANCO FIBRA"; }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        const TkvContaBancaria& c = Conta(t);
        AAgenciaCodigoCedente = Ag4(t) + "/" + Z(t.Cedente.CodigoCedente, 9) + t.Cedente.DigitoCodigoCedente;
        // Agency and carteira are printed before the ten-position number: agency 1234, carteira
        // 112 and nosso número 1234567890 give 1234/112/1234567890, then a hyphen and the digit.
        ANossoNumero = Ag4(t) + "/" + Cart3(t) + "/" + Nosso(t, 10) + "-" + DV(t);
        ACarteira = Cart3(t);
        AEspecieDocumento = "DM";
        AUsoBanco = c.UsoBanco;
    }


protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Falso; }
};

}  // namespace

void RegistrarkvCob224() { Registrar<TkvBanco224>(); }

}  // namespace vorna
