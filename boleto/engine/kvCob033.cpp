// Santander: a nosso número of more than 7 characters takes the long 12-digit form.
#include "boleto/engine/kvCobBanco.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// N is the one source of the number for the check digit, the free field and the printed text, so
// the three agree on the width. A number of 7 characters stays short; one of 8 is taken at 12.
class TkvBanco033 : public TkvBancoBase {
    VORNA_CLASS(TkvBanco033, TkvBancoBase)
public:
    std::string Numero() const override { return "033"; }
    std::string GetNomeBanco() const override { return "Santander"; }
    static bool Longo(const TkvTitulo& t) { return Length(t.NossoNumero) > 7; }
    static std::string N(const TkvTitulo& t) { return Nosso(t, Longo(t) ? 12 : 7); }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        return CalcularModulo11(N(t), 9, false);
    }
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        const std::string cedente = "9" + Z(t.Cedente.CodigoCedente, 7);
        if (Longo(t)) return cedente + N(t) + DV(t) + "0" + Cart3(t);
        // The five zeros make up for the shorter number: 8 + 5 + 7 + 1 + 1 + 3 is 25, as is 8 + 12
        // + 1 + 1 + 3 in the long form.
        return cedente + "00000" + N(t) + DV(t) + "0" + Cart3(t);
    }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        const std::string& codigo = t.Cedente.CodigoCedente;
        // This width follows the length of the beneficiary code and has nothing to do with Longo.
        AAgenciaCodigoCedente = Ag4(t) + "/" + Z(codigo, Length(codigo) > 7 ? 9 : 7);
        ANossoNumero = N(t) + "-" + DV(t);
        ACarteira = Cart3(t);
        AEspecieDocumento = "DM";
        AUsoBanco = Trim(Conta(t).UsoBanco);
    }


protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Indisponivel; }
};

}  // namespace

void RegistrarkvCob033() { Registrar<TkvBanco033>(); }

}  // namespace vorna
