// Banco Indusval: the company's code at the bank is part of the free field.
#include "boleto/engine/kvCobItauArquivos.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Supplies Banco Indusval's digit, free field and printed texts, and leaves the collection files
// to the base class. The nosso-número digit is given to whoever asks the title for it, but neither
// the free field nor the printed text includes it.
class TkvBanco653 : public TkvBancoCNAB400Itau {
    VORNA_CLASS(TkvBanco653, TkvBancoCNAB400Itau)
public:
    std::string Numero() const override { return "653"; }
    std::string GetNomeBanco() const override { return "Banco Indusval S. A. - Voiter"; }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        return CalcularModulo10(Nosso(t, 8));
    }
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        // 5 + 8 + 8 + 4 = 25 characters. CodigoEmpresaBanco goes in here, while the printed text
        // shows CodigoCedente; a longer value keeps its last eight characters.
        return "30000" + Nosso(t, 8) + Z(t.Cedente.CodigoEmpresaBanco, 8) + "0000";
    }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        AAgenciaCodigoCedente = Ag4(t) + "/" + Z(t.Cedente.CodigoCedente, 9) + "-" + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = Nosso(t, 8);
        ACarteira = Cart3(t);
        AEspecieDocumento = "DM";
        AUsoBanco = Trim(Conta(t).UsoBanco);
    }

};

}  // namespace

void RegistrarkvCob653() { Registrar<TkvBanco653>(); }

}  // namespace vorna
