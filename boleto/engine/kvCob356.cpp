// Banco Real ABN AMRO: the digit of Banco Real; the free field carries a digit of its own.
#include "boleto/engine/kvCobBanco.h"
#include "boleto/engine/kvCobReal.h"
#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

class TkvBanco356 : public TkvBancoBase {
    VORNA_CLASS(TkvBanco356, TkvBancoBase)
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
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        const TkvContaBancaria& c = Conta(t);
        AAgenciaCodigoCedente = Ag4(t) + "/" + Z(c.NumeroConta, 7) + "-" + DigitoConta(t, 7);
        ANossoNumero = Nosso(t, 7);
        ACarteira = Cart2(t);
        AEspecieDocumento = "DM";
        AUsoBanco = Trim(c.UsoBanco);
    }


protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Indisponivel; }
};

}  // namespace

void RegistrarkvCob356() { Registrar<TkvBanco356>(); }

}  // namespace vorna
