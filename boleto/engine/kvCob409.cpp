// Unibanco: the free field carries the due date and a super digit over the nosso número.
#include "boleto/engine/kvCobBanco.h"
#include "platform/base/DateTime.h"
#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Supplies Unibanco's two chained check digits and the texts built on them. The first digit covers
// the nosso número; SuperDigito then covers a leading "1", the nosso número and that first digit.
// Both end the free field and the printed nosso número, so a change to the first digit carries
// through to the second.
class TkvBanco409 : public TkvBancoBase {
    VORNA_CLASS(TkvBanco409, TkvBancoBase)
public:
    std::string Numero() const override { return "409"; }
    std::string GetNomeBanco() const override { return "UNIBANCO"; }
    static std::string SuperDigito(const TkvTitulo& t) { return CalcularModulo11("1" + Nosso(t, 10) + DV(t), 9, false); }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        // Must not call DV: DV goes through the title to the bank class and back here, and would
        // never end.
        return CalcularModulo11(Nosso(t, 10), 9, false);
    }
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        // 2 + 6 + 4 + 1 + 10 + 1 + 1 = 25 characters; a due date of 5 March 2024 enters as
        // "240305".
        return "04" + FormatDateTime("yymmdd", t.DataVencimento) + Ag4(t) + Z(Conta(t).DigitoAgencia, 1) + Nosso(t, 10) + DV(t) + SuperDigito(t);
    }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        const TkvContaBancaria& c = Conta(t);
        // The agency is blank-filled here but zero-filled in the free field: "12" prints as two
        // blanks and "12".
        AAgenciaCodigoCedente = B(c.CodigoAgencia, 4) + "-" + Z(c.DigitoAgencia, 1) + "/" + Z(t.Cedente.CodigoCedente, 6) + "-" + Z(t.Cedente.DigitoCodigoCedente, 1);
        ANossoNumero = "1/" + Nosso(t, 10) + DV(t) + "/" + SuperDigito(t);
        ACarteira = EsqBranco(t.Carteira, 3);
        AEspecieDocumento = "DM";
        AUsoBanco = Trim(c.UsoBanco);
    }


protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Indisponivel; }
};

}  // namespace

void RegistrarkvCob409() { Registrar<TkvBanco409>(); }

}  // namespace vorna
