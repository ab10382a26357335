// Banco do Nordeste: the account and the nosso número with its digit make the free field.
#include "boleto/engine/kvCobBanco.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

class TkvBanco004 : public TkvBancoBase {
    VORNA_CLASS(TkvBanco004, TkvBancoBase)
public:
    std::string Numero() const override { return "004"; }
    std::string GetNomeBanco() const override { return "BANCO DO NORDESTE"; }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        return CalcularModulo11(Nosso(t, 7), 9, false);
    }
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        const TkvContaBancaria& c = Conta(t);
        return Ag4(t) + Z(c.NumeroConta, 7) + Z(c.DigitoConta, 1) + Nosso(t, 7) + Z(DV(t), 1) + Cart2(t) + "000";
    }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        const TkvContaBancaria& c = Conta(t);
        AAgenciaCodigoCedente = Ag4(t) + "-" + c.DigitoAgencia + "/" + Z(t.Cedente.CodigoCedente, 7) + "-" + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = Nosso(t, 7) + "-" + DV(t);
        ACarteira = Cart2(t);
        AEspecieDocumento = "DM";
        AUsoBanco = Trim(c.UsoBanco);
    }


protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Indisponivel; }
};

}  // namespace

void RegistrarkvCob004() { Registrar<TkvBanco004>(); }

}  // namespace vorna
