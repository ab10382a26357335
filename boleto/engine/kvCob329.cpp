// QI SCD: the carteira-nosso-número rules.
#include "boleto/engine/kvCobFamilias.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

class TkvBanco329 : public TkvBancoCarteiraNossoNumero {
    VORNA_CLASS(TkvBanco329, TkvBancoCarteiraNossoNumero)
public:
    std::string Numero() const override { return "329"; }
    std::string GetNomeBanco() const override { return "QI SCD"; }
protected:
    std::string BaseDigito(const TkvTitulo& t) const override { return Cart2(t) + Nosso(t, 11); }

public:
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        return Ag4(t) + Cart2(t) + Nosso(t, 11) + Z(Conta(t).NumeroConta, 7) + "0";
    }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        AAgenciaCodigoCedente = Ag4(t) + "/" + CodigoCedenteMinimo7(t) + "-" + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = Z(Copy(t.NossoNumero, 1, 11), 11) + "-" + DV(t);
        ACarteira = Cart3(t);
        AEspecieDocumento = "DM";
        UsoBanco7(t, AUsoBanco);
    }

};

}  // namespace

void RegistrarkvCob329() { Registrar<TkvBanco329>(); }

}  // namespace vorna
