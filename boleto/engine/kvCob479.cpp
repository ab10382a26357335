// BankBoston: the beneficiary code and a 14-digit nosso número make the free field.
#include "boleto/engine/kvCobBanco.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Supplies BankBoston's digit, free field and printed texts. The nosso número is carried with 14
// characters, but its digit is worked out from the last eight alone, so titles that differ only in
// the earlier six share a digit.
class TkvBanco479 : public TkvBancoBase {
    VORNA_CLASS(TkvBanco479, TkvBancoBase)
public:
    std::string Numero() const override { return "479"; }
    std::string GetNomeBanco() const override { return "Bank Boston"; }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        // For "12345678901234" the digit covers "78901234".
        return CalcularModulo11(Nosso(t, 8), 9, false);
    }
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        // 9 + 14 + 1 + 1 = 25 characters, provided DV is a single one.
        return Z(t.Cedente.CodigoCedente, 9) + Nosso(t, 14) + DV(t) + "8";
    }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        AAgenciaCodigoCedente = Conta(t).CodigoAgencia + "/" + t.Cedente.CodigoCedente;
        // Blank-filled on the left, where the free field fills the same 14 positions with zeros.
        ANossoNumero = B(t.NossoNumero, 14) + "-" + DV(t);
        ACarteira = EsqBranco(t.Carteira, 3);
        AEspecieDocumento = "DM";
        AUsoBanco = Trim(Conta(t).UsoBanco);
    }


protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Indisponivel; }
};

}  // namespace

void RegistrarkvCob479() { Registrar<TkvBanco479>(); }

}  // namespace vorna
