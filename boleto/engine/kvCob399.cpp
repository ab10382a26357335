// HSBC: registered collection (CobrancaRegistrada not 0) and the unregistered form differ in the
// digit, the free field and the printed fields; an account of correspondent 637 writes its
// account number at another width.
#include "boleto/engine/kvCobBanco.h"
#include "platform/base/DateTime.h"
#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

bool Correspondente637(const TkvTitulo& t) { return Trim(Conta(t).BancoCorrespondente) == "637"; }
bool DigitoContaSimples(const TkvTitulo& t) { return Length(Conta(t).DigitoConta) == 1; }

class TkvBanco399 : public TkvBancoBase {
    VORNA_CLASS(TkvBanco399, TkvBancoBase)
public:
    std::string Numero() const override { return "399"; }
    std::string GetNomeBanco() const override { return "HSBC"; }

    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        if (t.CobrancaRegistrada != 0) return CalcularModulo11(Nosso(t, 10), 7, false);
        return CalcularModulo11(t.NossoNumero, 9, false);
    }

    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        if (t.CobrancaRegistrada == 0)
            return Z(t.Cedente.CodigoCedente, 7) + Z(Copy(t.NossoNumero, 1, Length(t.NossoNumero) - 3), 13) +
                   Z(t.DataJuliana, 4) + "2";
        return Nosso(t, 10) + CalcularModulo11(Nosso(t, 10), 7, false) + Ag4(t) + ContaCodigo(t) + "001";
    }

    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        AEspecieDocumento = "";
        if (t.CobrancaRegistrada != 1) return;
        const TkvContaBancaria& c = Conta(t);
        if (Correspondente637(t) && DigitoContaSimples(t))
            AAgenciaCodigoCedente = Ag4(t) + "/" + Z(c.NumeroConta, 6) + "-" + c.DigitoConta;
        else
            AAgenciaCodigoCedente = Ag4(t) + "/" + Z(c.NumeroConta, 5) + "-" + Z(c.DigitoConta, 2);
        ANossoNumero = Nosso(t, 10) + "-" + DV(t);
        AUsoBanco = Trim(c.UsoBanco);
    }

    // Day of the year (three digits) followed by the last digit of the year; nothing calls it,
    // the unregistered free field reads the title's DataJuliana.
    int DataJuliano(TDateTime DT) const {
        int ano = YearOf(DT);
        int dia = static_cast<int>(DateOf(DT) - EncodeDate(ano, 1, 1)) + 1;
        return dia * 10 + ano % 10;
    }

protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Indisponivel; }

private:
    // The account at seven characters: number/5 + digit/2, or for correspondent 637 number/6 +
    // a one-character digit; a 637 account with another digit keeps it unpadded.
    static std::string ContaCodigo(const TkvTitulo& t) {
        const TkvContaBancaria& c = Conta(t);
        if (!Correspondente637(t)) return Z(c.NumeroConta, 5) + Z(c.DigitoConta, 2);
        if (DigitoContaSimples(t)) return Z(c.NumeroConta, 6) + c.DigitoConta;
        return Z(c.NumeroConta, 5) + c.DigitoConta;
    }
};

}  // namespace

void RegistrarkvCob399() { Registrar<TkvBanco399>(); }

}  // namespace vorna
