// Banco Rural: the account's contract enters the digit (weights 1973) and the free field.
#include "boleto/engine/kvCobBanco.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Supplies Banco Rural's digit, free field and printed texts. Contrato gives the ten-digit
// contract block that both the digit and the free field use, so a change to its widths alters
// both. The printed texts show the account instead of the contract.
class TkvBanco453 : public TkvBancoBase {
    VORNA_CLASS(TkvBanco453, TkvBancoBase)
public:
    std::string Numero() const override { return "453"; }
    std::string GetNomeBanco() const override { return "BANCO RURAL"; }
    static std::string Contrato(const TkvTitulo& t) {
        const TkvContaBancaria& c = Conta(t);
        // 2 + 7 + 1 = 10 digits; type "1", number "234", digit "5" give "0100002345".
        return Z(c.TipoContrato, 2) + Z(c.NumeroContrato, 7) + Z(c.DigitoContrato, 1);
    }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        // The agency enters the digit with four digits, the free field with three.
        int r = std::stoi(CalcularDigitoPesos1973(Ag4(t) + Contrato(t) + Nosso(t, 7)));
        // The weighted result is turned into its complement to ten: 3 gives "7". Zero is kept
        // apart because 10 - 0 would give two characters.
        return std::to_string(r == 0 ? 0 : 10 - r);
    }
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        // 1 + 3 + 10 + 7 + 1 + 3 = 25 characters. Z keeps the last characters, so agency "1234"
        // enters as "234".
        return "0" + Z(Conta(t).CodigoAgencia, 3) + Contrato(t) + Nosso(t, 7) + Z(DV(t), 1) + "000";
    }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        const TkvContaBancaria& c = Conta(t);
        AAgenciaCodigoCedente = Ag4(t) + " " + Z(c.TipoConta, 2) + "." + Z(c.NumeroConta, 7) + "-" + c.DigitoConta;
        ANossoNumero = Nosso(t, 7) + "-" + DV(t);
        ACarteira = "CV";
        AEspecieDocumento = "DM";
        // Zero-filled, so an empty value prints as ten zeros.
        AUsoBanco = Z(c.UsoBanco, 10);
    }


protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Indisponivel; }
};

}  // namespace

void RegistrarkvCob453() { Registrar<TkvBanco453>(); }

}  // namespace vorna
