// Banco Itaú: the digit covers agency, account, carteira and nosso número.
#include "boleto/engine/kvCobItauArquivos.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Derives two modulo 10 digits, one over agency, account, carteira and nosso número and one over
// agency and account alone, and places both in the barcode free field. Digito and AgenciaConta are
// shared by the digit method and the free field, which keeps the two on the same widths and order.
class TkvBanco341 : public TkvBancoCNAB400Itau {
    VORNA_CLASS(TkvBanco341, TkvBancoCNAB400Itau)
public:
    std::string Numero() const override { return "341"; }
    std::string GetNomeBanco() const override { return "Banco Itaú S.A."; }
    static std::string AgenciaConta(const TkvTitulo& t) { return Ag4(t) + Z(Conta(t).NumeroConta, 5); }
    static std::string Digito(const std::string& agenciaConta, const std::string& carteira, const std::string& nosso) {
        return CalcularModulo10(agenciaConta + carteira + nosso);
    }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        return Digito(AgenciaConta(t), Cart3(t), Nosso(t, 8));
    }
    // Each part formatted once: the free field repeats them.
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        const std::string carteira = Cart3(t), nosso = Nosso(t, 8), agenciaConta = AgenciaConta(t);
        std::string campo;
        campo.reserve(25);
        // The digit is computed with agency and account first, yet the field stores them last.
        // Carteira 109, nosso número 00012345, agency 1234 and account 56789 give 109 00012345 D
        // 1234 56789 E 000 without the spaces, where D and E are the two digits: 3+8+1+9+1+3 = 25.
        campo.append(carteira).append(nosso).append(Digito(agenciaConta, carteira, nosso)).append(agenciaConta);
        return campo.append(CalcularModulo10(agenciaConta)).append("000");
    }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        // The slip shows the cedente code here, while the digits and the barcode take the account
        // number.
        AAgenciaCodigoCedente = Ag4(t) + "/" + Z(t.Cedente.CodigoCedente, 5) + "-" + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = Cart3(t) + "/" + Nosso(t, 8) + "-" + DV(t);
        ACarteira = Cart3(t);
        AEspecieDocumento = "DM";
        AUsoBanco = Trim(Conta(t).UsoBanco);
    }

};

}  // namespace

void RegistrarkvCob341() { Registrar<TkvBanco341>(); }

}  // namespace vorna
