// Sicredi: an account without beneficiary code takes its account number in the code's place.
#include "boleto/engine/kvCobBanco.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Supplies Sicredi's digit, free field and printed texts. The nosso-número digit covers agency,
// post, Codigo5 and nosso número; the free field then includes that digit and closes with a second
// modulo-11 digit over everything before it.
class TkvBanco748 : public TkvBancoBase {
    VORNA_CLASS(TkvBanco748, TkvBancoBase)
public:
    std::string Numero() const override { return "748"; }
    std::string GetNomeBanco() const override { return "SICREDI"; }
    static std::string Codigo5(const TkvTitulo& t) {
        std::string k = Z(t.Cedente.CodigoCedente, 5);
        // The comparison follows the padding, so an empty code and "0" both read as "00000" and
        // give way to the account number.
        return k == "00000" ? Z(Conta(t).NumeroConta, 5) : k;
    }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        return CalcularModulo11(Ag4(t) + Z(Conta(t).PostoAgencia, 2) + Codigo5(t) + Nosso(t, 8), 9, false);
    }
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        // 1 + 1 + 9 + 4 + 2 + 5 + 2 = 24 characters, and the closing digit makes 25. The nine are
        // the last eight of the nosso número plus its digit.
        const std::string x = std::string(t.CobrancaRegistrada == 1 ? "1" : "3") + Z(t.Carteira, 1) + Z(t.NossoNumero + DV(t), 9) +
                              Ag4(t) + Z(Conta(t).PostoAgencia, 2) + Codigo5(t) + "10";
        return x + CalcularModulo11(x, 9, false);
    }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        AAgenciaCodigoCedente = Ag4(t) + "." + Conta(t).PostoAgencia + "." + Z(t.Cedente.CodigoCedente, 5);
        // Splits by position: "12345678" prints as "12/345678-" and the digit.
        ANossoNumero = Z(Copy(t.NossoNumero, 1, 2), 2) + "/" + Z(Copy(t.NossoNumero, 3, 6), 6) + "-" + DV(t);
        ACarteira = Cart3(t);
        AEspecieDocumento = "DM";
        // A blank UsoBanco leaves the caller's text in place.
        UsoBanco7(t, AUsoBanco);
    }


protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Falso; }
};

}  // namespace

void RegistrarkvCob748() { Registrar<TkvBanco748>(); }

}  // namespace vorna
