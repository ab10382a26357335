// Banco Industrial do Brasil: the agency-carteira rules.
#include "boleto/engine/kvCobFamilias.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Supplies Banco Industrial do Brasil's printed texts and its answer for collection files; the
// digit and the free field come from the base class. Both printed numbers start with the same
// block of four agency digits and the agency's own digit.
class TkvBanco604 : public TkvBancoAgenciaCarteira {
    VORNA_CLASS(TkvBanco604, TkvBancoAgenciaCarteira)
public:
    std::string Numero() const override { return "604"; }
    std::string GetNomeBanco() const override { return "BANCO INDUSTRIAL DO BRASIL"; }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        const TkvContaBancaria& c = Conta(t);
        AAgenciaCodigoCedente = Ag4(t) + Z(c.DigitoAgencia, 1) + "/" + Z(t.Cedente.CodigoCedente, 8) + Z(t.Cedente.DigitoCodigoCedente, 1);
        // Agency "12" with digit "3", carteira "7" and nosso número "45" print as
        // "00123/007/0000000045-" and the digit. Z turns an empty agency digit into "0", which
        // keeps the block at five characters.
        ANossoNumero = Ag4(t) + Z(c.DigitoAgencia, 1) + "/" + Cart3(t) + "/" + Nosso(t, 10) + "-" + DV(t);
        ACarteira = Cart3(t);
        AEspecieDocumento = "DM";
        AUsoBanco = Trim(c.UsoBanco);
    }


protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::IndisponivelRetornoRemessa; }
};

}  // namespace

void RegistrarkvCob604() { Registrar<TkvBanco604>(); }

}  // namespace vorna
