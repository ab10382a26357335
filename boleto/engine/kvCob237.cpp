// Bradesco: the carteira-nosso-número rules, with the correspondent bank of the account choosing
// the digit string and the free field. Correspondent 422 carries the current year of the
// workstation clock, so the same title gives other numbers in another calendar year.
#include "boleto/engine/kvCobFamilias.h"
#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Builds the slip's printed fields, the barcode free field and the string behind the check digit,
// each choosing its form by the trimmed correspondent code of the account. The three choices are
// made separately, so a change to one correspondent's number has to be carried through all of them
// or the printed number, the barcode and the digit stop agreeing.
std::string Correspondente(const TkvTitulo& t) { return Trim(Conta(t).BancoCorrespondente); }

std::string AnoCorrente() { return FormatDateTime("yy", Now()); }

// The Safra correspondent's own digit over the nosso número.
std::string DigitoSafra(std::string_view nossoNumero) { return CalcularModulo11Resto(nossoNumero, 9, false); }

class TkvBanco237 : public TkvBancoCarteiraNossoNumero {
    VORNA_CLASS(TkvBanco237, TkvBancoCarteiraNossoNumero)
public:
    std::string Numero() const override { return "237"; }
    std::string GetNomeBanco() const override { return "BRADESCO S.A."; }

    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        const std::string corr = Correspondente(t);
        const std::string conta7 = Z(Conta(t).NumeroConta, 7);
        // The parts fill the 25 positions of a free field: agency 4, carteira 2, year 2, nosso
        // número 8, its own digit 1, account 7 and a closing zero. The other two forms reach 25 by
        // taking eleven positions of nosso número in place of year, eight and digit.
        if (corr == "422") {
            const std::string nosso8 = Nosso(t, 8);
            return Ag4(t) + Cart2(t) + AnoCorrente() + nosso8 + DigitoSafra(nosso8) + conta7 + "0";
        }
        if (corr == "229" || corr == "707")
            return Ag4(t) + Cart2(t) + Nosso(t, 11) + Z(t.Cedente.CodigoCedente, 7) + "0";
        return Ag4(t) + Cart2(t) + Nosso(t, 11) + conta7 + "0";
    }

    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        const TkvContaBancaria& c = Conta(t);
        const std::string corr = Correspondente(t);
        AAgenciaCodigoCedente = Ag4(t) + "-" + c.DigitoAgencia + "/" + CodigoCedenteMinimo7(t) + "-" +
                                t.Cedente.DigitoCodigoCedente;
        // This layout needs a blank correspondent as well as rule 1. It changes only the printed
        // fields; the free field and the digit's base still use the two-position carteira and
        // eleven-position number.
        if (corr.empty() && c.NossoNumeroRegraPadrao == 1) {
            ANossoNumero = Cart3(t) + "/" + Z(Copy(t.NossoNumero, 1, 4), 4) + "/" + Nosso(t, 7) + "-" + DV(t);
            ACarteira = Cart3(t);
            UsoBanco7(t, AUsoBanco);
        } else if (corr != "422") {
            ANossoNumero = Cart2(t) + "/" + Nosso(t, 11) + "-" + DV(t);
            ACarteira = Cart2(t);
            AUsoBanco = c.UsoBanco;
        } else {
            ANossoNumero = Cart2(t) + "/" + AnoCorrente() + Nosso(t, 8) + DigitoSafra(t.NossoNumero) + "-" + DV(t);
            ACarteira = Cart2(t);
            AUsoBanco = EmBranco(c.UsoBanco) ? "CIP130" : Trim(c.UsoBanco);
        }
        AEspecieDocumento = "DM";
    }

protected:
    std::string BaseDigito(const TkvTitulo& t) const override {
        const std::string corr = Correspondente(t);
        // Here the correspondent's agency enters the digit only, as the free field has no case for
        // 320. Each form of the base is 13 positions when its parts fit: 2+2+9 here, 2+2+8+1 for
        // 422 and 2+11 otherwise.
        if (corr == "320") return Cart2(t) + Z(Conta(t).CodigoAgenciaCorrespondente, 2) + Nosso(t, 9);
        if (corr == "422") {
            const std::string nosso8 = Nosso(t, 8);
            return Cart2(t) + AnoCorrente() + nosso8 + DigitoSafra(nosso8);
        }
        return Cart2(t) + Nosso(t, 11);
    }
};

}  // namespace

void RegistrarkvCob237() { Registrar<TkvBanco237>(); }

}  // namespace vorna
