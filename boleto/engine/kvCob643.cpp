// Banco Pine: the agency-carteira rules; the nosso número is printed without a dash before its digit.
#include "boleto/engine/kvCobFamilias.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Supplies Banco Pine's printed texts and its answer for collection files; the digit and the free
// field come from the base class. Neither the agency's digit nor the beneficiary code's digit is
// printed.
class TkvBanco643 : public TkvBancoAgenciaCarteira {
    VORNA_CLASS(TkvBanco643, TkvBancoAgenciaCarteira)
public:
    std::string Numero() const override { return "643"; }
    std::string GetNomeBanco() const override { return "Banco Pine S/A"; }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        const TkvContaBancaria& c = Conta(t);
        AAgenciaCodigoCedente = Ag4(t) + "/" + Z(t.Cedente.CodigoCedente, 7);
        // Agency "12", carteira "7" and nosso número "45" print as "0012/007/0000000045" with the
        // digit directly after, so the last character is the check digit.
        ANossoNumero = Ag4(t) + "/" + Cart3(t) + "/" + Nosso(t, 10) + DV(t);
        ACarteira = Cart3(t);
        AEspecieDocumento = "DM";
        // Copied as stored, without trimming.
        AUsoBanco = c.UsoBanco;
    }


protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Indisponivel; }
};

}  // namespace

void RegistrarkvCob643() { Registrar<TkvBanco643>(); }

}  // namespace vorna
