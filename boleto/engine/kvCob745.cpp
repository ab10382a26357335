// Citibank: the convênio and an 11-digit nosso número make the free field.
#include "boleto/engine/kvCobBanco.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Supplies Citibank's digit, free field and printed texts. Convenio9 gives the agreement code to
// both the bar code and the printed agency text. FormatarBoleto leaves the carteira as the caller
// set it.
class TkvBanco745 : public TkvBancoBase {
    VORNA_CLASS(TkvBanco745, TkvBancoBase)
public:
    std::string Numero() const override { return "745"; }
    std::string GetNomeBanco() const override { return "CITIBANK"; }
    // Trimmed first, because a trailing blank would otherwise take one of the nine positions: "123
    // " gives "000000123".
    static std::string Convenio9(const TkvTitulo& t) { return Z(Trim(t.Cedente.CodigoConvenio), 9); }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        return CalcularModulo11Base9(Nosso(t, 11));
    }
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        // 1 + 3 + 9 + 11 + 1 = 25 characters.
        return "3" + Cart3(t) + Convenio9(t) + Nosso(t, 11) + DV(t);
    }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        AAgenciaCodigoCedente = Ag4(t) + "/" + Convenio9(t);
        // Ten digits printed, eleven in the free field.
        ANossoNumero = Nosso(t, 10) + "-" + DV(t);
        // For other kinds the caller's value stays; there is no final else.
        if (t.EspecieDocumento == edDuplicataMercantil) AEspecieDocumento = "DM";
        else if (t.EspecieDocumento == edDuplicataMercantialIndicacao) AEspecieDocumento = "DMI";
        AUsoBanco = Trim(Conta(t).UsoBanco);
    }


protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Indisponivel; }
};

}  // namespace

void RegistrarkvCob745() { Registrar<TkvBanco745>(); }

}  // namespace vorna
