// Sicoob: the digit has weights of its own (3, 1, 9, 7 from the left, modulo 11).
#include "boleto/engine/kvCobBanco.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Supplies Sicoob's digit, free field and printed texts. The digit has its own routine, run over
// agency, beneficiary code with its digit, and nosso número, 21 digits in all. The free field and
// the printed text take the beneficiary code through C at six digits, while the digit takes it at
// nine.
class TkvBanco756 : public TkvBancoBase {
    VORNA_CLASS(TkvBanco756, TkvBancoBase)
public:
    std::string Numero() const override { return "756"; }
    std::string GetNomeBanco() const override { return "SICOOB"; }
    static std::string CalcularDigitoPesos3197(std::string_view digitos) {
        static constexpr int pesos[4] = {3, 1, 9, 7};
        int soma = 0;
        // Copy counts from 1, hence i - 1 to start at weight 3. Characters are converted one by
        // one, so the input must hold only digits.
        for (int i = 1; i <= Length(digitos); ++i) soma += StrToInt(Copy(digitos, i, 1)) * pesos[(i - 1) % 4];
        int r = soma % 11;
        // For "1234" the sum is 3 + 2 + 27 + 28 = 60, the remainder 5 and the digit 6. Remainders
        // 0 and 1 give 0, as 11 - r would need two characters.
        return std::to_string(r > 1 ? 11 - r : 0);
    }
    // The beneficiary code from its first significant character, at six digits.
    static std::string C(const TkvTitulo& t) { return Z(RemoverPrefixoNaoNumerico(t.Cedente.CodigoCedente), 6); }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        return CalcularDigitoPesos3197(Ag4(t) + Z(t.Cedente.CodigoCedente, 9) + Z(t.Cedente.DigitoCodigoCedente, 1) + Nosso(t, 7));
    }
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        // 1 + 4 + 2 + 6 + 1 + 7 + 1 + 3 = 25 characters.
        return Z(t.Carteira, 1) + Ag4(t) + Cart2(t) + C(t) + Z(t.Cedente.DigitoCodigoCedente, 1) + Nosso(t, 7) + Z(DV(t), 1) +
               EsqZero(t.Parcela, 3);
    }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        AAgenciaCodigoCedente = Ag4(t) + "/" + C(t) + t.Cedente.DigitoCodigoCedente;
        // The setting affects print only; the bar code carries the digit either way.
        ANossoNumero = Nosso(t, 7) + (Conta(t).ImprimirDigitoBoleto == 1 ? "-" + DV(t) : std::string());
        ACarteira = Z(t.Carteira, 1);
        AEspecieDocumento = "DM";
        AUsoBanco = Trim(Conta(t).UsoBanco);
    }


protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Falso; }
};

}  // namespace

void RegistrarkvCob756() { Registrar<TkvBanco756>(); }

}  // namespace vorna
