// BANESTES: the free field is the ASBACE key, a 23-digit base closed by two digits where a modulo-11
// remainder of 1 moves the first digit on and computes the second again.
#include "boleto/engine/kvCobBanco.h"
#include "boleto/engine/kvCob021.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

// For "79" the products are 9 x 2 = 18, counted as 9, and 7 x 1 = 7; the sum 16 leaves 6 and the
// digit is 4. An empty text gives 0.
int CalcularModulo10ASBACE(std::string_view Texto) {
    int soma = 0, peso = 2;
    for (int i = Length(Texto); i >= 1; --i) {
        int p = StrToInt(Copy(Texto, i, 1)) * peso;
        soma += p > 9 ? p - 9 : p;
        // Switches between 2 and 1.
        peso = 3 - peso;
    }
    int r = soma % 10;
    return r == 0 ? 0 : 10 - r;
}

int CalcularModulo11ASBACE(std::string_view Texto, int& Digito1) {
    // Each move of Digito1 changes the remainder, so a remainder of 1 comes back at most once.
    for (;;) {
        int r = std::stoi(CalcularModulo11(std::string(Texto) + std::to_string(Digito1), 7, true));
        // A remainder of 1 would give 11 - 1 = 10, which doesn't fit in one place. The other
        // remainders do: 0 gives 0, 2 gives 9 and 10 gives 1.
        if (r == 1) {
            Digito1 = Digito1 + 1 == 10 ? 0 : Digito1 + 1;
            continue;
        }
        return r == 0 ? 0 : 11 - r;
    }
}

std::string CalcularDuploDigitoASBACE(std::string_view Texto) {
    int digito1 = CalcularModulo10ASBACE(Texto);
    int digito2 = CalcularModulo11ASBACE(Texto, digito1);
    // digito1 must be read after the modulo 11 call, which may have moved it.
    return std::to_string(digito1) + std::to_string(digito2);
}

namespace {

class TkvBanco021 : public TkvBancoBase {
    VORNA_CLASS(TkvBanco021, TkvBancoBase)
public:
    std::string Numero() const override { return "021"; }
    std::string GetNomeBanco() const override { return "BANESTES"; }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        const std::string d1 = CalcularModulo11(Nosso(t, 8), 9, false);
        // The second digit covers the first one too, so the two can't be computed apart or
        // swapped.
        return d1 + CalcularModulo11(Nosso(t, 8) + d1, 10, false);
    }
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        const TkvContaBancaria& c = Conta(t);
        // The base is 8 + 11 + 1 + 3 = 23 characters, and the double digit brings it to 25. Copy
        // limits account plus digit to 11 characters so that the fixed "4021" keeps its place.
        const std::string base = Nosso(t, 8) + Z(Copy(c.NumeroConta + c.DigitoConta, 1, 11), 11) + "4" + "021";
        return base + CalcularDuploDigitoASBACE(base);
    }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        AAgenciaCodigoCedente = Ag4(t) + "/" + Z(t.Cedente.CodigoCedente, 11) + "-" + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = Nosso(t, 8) + "-" + DV(t);
        ACarteira = Z(t.Carteira, 2);
        AEspecieDocumento = "DM";
        AUsoBanco = Trim(Conta(t).UsoBanco);
    }


protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Indisponivel; }
};

}  // namespace

void RegistrarkvCob021() { Registrar<TkvBanco021>(); }

}  // namespace vorna
