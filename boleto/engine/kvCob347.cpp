// Sudameris: the free field carries a modulo-10 digit over nosso número, agency and beneficiary code.
#include "boleto/engine/kvCobBanco.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Supplies Sudameris' nosso-número digit, bar-code free field and printed boleto texts.
// DigitoCedente is shared by the free field and the printed agency/beneficiary text, so both show
// the same digit for one title. The digit from CalcularDigitoNossoNumero is a separate modulo-11
// result that goes into neither the free field nor the printed nosso número.
class TkvBanco347 : public TkvBancoBase {
    VORNA_CLASS(TkvBanco347, TkvBancoBase)
public:
    std::string Numero() const override { return "347"; }
    std::string GetNomeBanco() const override { return "SUDAMERIS"; }
    static std::string DigitoCedente(const TkvTitulo& t) {
        // Runs over 13 + 4 + 7 = 24 digits with the nosso número first, although the free field
        // puts it last. The weights go by position, so reordering the parts can change the digit.
        return CalcularModulo10(Nosso(t, 13) + Ag4(t) + Z(t.Cedente.CodigoCedente, 7));
    }
    static std::string Especie(TEspecieDocumento e) {
        switch (e) {
            case edDuplicataMercantil: case edDuplicataMercantialIndicacao: return "01";
            case edDuplicataServico: case edDuplicataServicoIndicacao: return "08";
            case edNotaSeguro: return "03";
            case edRecibo: return "05";
            // Other kinds give an empty string, which FormatarBoleto writes over the caller's
            // value.
            default: return "";
        }
    }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        return CalcularModulo11(Cart2(t) + Nosso(t, 6), 9, false);
    }
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        // 4 + 7 + 1 + 13 = 25 characters; TkvTitulo::CodigoBarra raises an exception for another
        // length.
        return Ag4(t) + Z(t.Cedente.CodigoCedente, 7) + DigitoCedente(t) + Nosso(t, 13);
    }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        ANossoNumero = Nosso(t, 13);
        AAgenciaCodigoCedente = Ag4(t) + "." + Z(t.Cedente.CodigoCedente, 7) + "." + DigitoCedente(t);
        ACarteira = EsqBranco(t.Carteira, 2);
        AEspecieDocumento = Especie(t.EspecieDocumento);
        AUsoBanco = Trim(Conta(t).UsoBanco);
    }


protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::IndisponivelRetornoRemessa; }
};

}  // namespace

void RegistrarkvCob347() { Registrar<TkvBanco347>(); }

}  // namespace vorna
