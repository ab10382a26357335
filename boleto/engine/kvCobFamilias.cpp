// The shared rules of the two bank families.
#include "boleto/engine/kvCobFamilias.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

// Works out the check digit, the barcode free field and the printed texts that the banks of a
// family inherit, from the title alone and with no state kept between calls. In the
// agency-carteira family the free field ends in the digit that CalcularDigitoNossoNumero takes
// over its agency, carteira and nosso número. In the carteira-nosso-número family the bank
// supplies the digit string through BaseDigito, and the base class turns its remainder into one
// character.
std::string TkvBancoAgenciaCarteira::CalcularDigitoNossoNumero(const TkvTitulo& t) const {
    return CalcularModulo10(Ag4(t) + Cart3(t) + Nosso(t, 10));
}

std::string TkvBancoAgenciaCarteira::GetCampoLivreCodigoBarra(const TkvTitulo& t) const {
    return Ag4(t) + Cart3(t) + Z(t.Cedente.CodigoConvenio, 7) + Nosso(t, 10) + CalcularDigitoNossoNumero(t);
}

void TkvBancoABCOriginal::FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente,
                                         std::string& ANossoNumero, std::string& ACarteira,
                                         std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TkvContaBancaria& c = Conta(t);
    AAgenciaCodigoCedente = Z(c.CodigoAgencia, 5) + "/" + Z(t.Cedente.CodigoCedente, 8) + t.Cedente.DigitoCodigoCedente;
    ANossoNumero = Ag4(t) + Z(c.DigitoAgencia, 1) + "/" + Cart3(t) + "/" + Nosso(t, 10) + "-" + DV(t);
    ACarteira = Cart3(t);
    AEspecieDocumento = "DM";
    AUsoBanco = Trim(c.UsoBanco);
}

std::string TkvBancoCarteiraNossoNumero::CalcularDigitoNossoNumero(const TkvTitulo& t) const {
    // 11 - r must fit one character: r = 4 gives "7", but r = 1 would give 10 and r = 0 would give
    // 11, hence their own cases.
    int r = std::stoi(CalcularModulo11(BaseDigito(t), 7, true));
    if (r == 1) return "P";
    if (r == 0) return "0";
    return std::to_string(11 - r);
}

std::string TkvBancoCarteiraNossoNumero::CodigoCedenteMinimo7(const TkvTitulo& t) {
    const std::string& codigo = t.Cedente.CodigoCedente;
    int n = Length(codigo);
    // The width grows with the code: 5 characters are filled to 7, while 9 stay 9.
    return Z(codigo, n < 8 ? 7 : n);
}

std::string TkvBancoCarteiraNossoNumero11::BaseDigito(const TkvTitulo& t) const { return Cart2(t) + Nosso(t, 11); }

std::string TkvBancoCarteiraNossoNumero11::GetCampoLivreCodigoBarra(const TkvTitulo& t) const {
    // The widths add up to 25: 4 + 2 + 11 + 7 and the closing "0".
    return Ag4(t) + Cart2(t) + Nosso(t, 11) + Z(Conta(t).NumeroConta, 7) + "0";
}

void TkvBancoCarteiraDM::FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente,
                                        std::string& ANossoNumero, std::string& ACarteira,
                                        std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    // The bank's hook fills the first two texts; the other three are set here.
    FormatarCedente(t, AAgenciaCodigoCedente, ANossoNumero);
    ACarteira = Cart2(t);
    AEspecieDocumento = "DM";
    AUsoBanco = Trim(Conta(t).UsoBanco);
}

}  // namespace vorna
