// Caixa Econômica Federal: the nosso número's 17 digits are interleaved with the beneficiary code in the free field.
#include "boleto/engine/kvCob104Arquivos.h"
#include "boleto/engine/kvCobBanco.h"

#include <string>
#include <string_view>

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

// Builds the barcode field and the printed texts here and hands the remittance and return files to
// the kvcob104 functions. The Cedente7posicoes flag changes the beneficiary code in both the
// barcode and the printed line.
class TkvBanco104 : public TkvBancoBase {
    VORNA_CLASS(TkvBanco104, TkvBancoBase)
public:
    std::string Numero() const override { return "104"; }
    std::string GetNomeBanco() const override { return "Caixa Econ. Federal"; }
    static std::string CodigoBeneficiario(const TkvTitulo& t) {
        return Z(t.Cedente.CodigoCedente, t.Cedente.Cedente7posicoes ? 7 : 6);
    }
    // These letters are for the printed boleto; the remittance has its own numeric table. A kind
    // without a case prints as an empty text.
    static std::string Especie(TEspecieDocumento e) {
        switch (e) {
            case edApoliceSeguro: return "AP";
            case edCheque: return "CH";
            case edDuplicataMercantil: return "DM";
            case edDuplicataMercantialIndicacao: return "DMI";
            case edDuplicataRural: return "DR";
            case edDuplicataServico: return "DS";
            case edDuplicataServicoIndicacao: return "DSI";
            case edFatura: return "FAT";
            case edLetraCambio: return "LC";
            case edMensalidadeEscolar: return "ME";
            case edNotaCreditoComercial: return "NCC";
            case edNotaCreditoExportacao: return "NCE";
            case edNotaCreditoIndustrial: return "NCI";
            case edNotaCreditoRural: return "NCR";
            case edNotaDebito: return "ND";
            case edNotaPromissoria: return "NP";
            case edNotaPromissoriaRural: return "NPR";
            case edNotaSeguro: return "NS";
            case edParcelaConsorcio: return "PC";
            case edRecibo: return "RC";
            case edTriplicataMercantil: return "TM";
            case edTriplicataServico: return "TS";
            default: return "";
        }
    }
    std::string CalcularDigitoNossoNumero(const TkvTitulo& t) const override {
        return CalcularModulo11(Nosso(t, 17), 9, false);
    }
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& t) const override {
        const std::string nosso = Nosso(t, 17);
        // A view avoids copying each slice, and nosso must outlive it. With 12345678901234567 the
        // slices come out as 345, 1, 678, 2 and 901234567.
        const std::string_view n(nosso);
        std::string x = CodigoBeneficiario(t);
        x.reserve(25);
        // A six-digit code takes its check digit as seventh character and a seven-digit code goes
        // without it, so the number starts at the eighth place either way.
        if (!t.Cedente.Cedente7posicoes) x += Z(t.Cedente.DigitoCodigoCedente, 1);
        // The bank's order: digits 3-5, 1, 6-8, 2 and 9-17 of the nosso número.
        x.append(n.substr(2, 3)).append(n.substr(0, 1)).append(n.substr(5, 3)).append(n.substr(1, 1)).append(n.substr(8));
        // The final digit covers the 24 characters built so far, 7 + 17, and makes 25. It is
        // computed before append changes x.
        return x.append(CalcularModulo11(x, 9, false));
    }
    void FormatarBoleto(const TkvTitulo& t, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override {
        // The check digit is printed after the code in both widths, though the free field carries
        // it only with the six-digit one.
        AAgenciaCodigoCedente = Ag4(t) + "/" + CodigoBeneficiario(t) + "-" + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = Nosso(t, 17) + "-" + DV(t);
        ACarteira = EsqBranco(t.Carteira, 2);
        AEspecieDocumento = Especie(t.EspecieDocumento);
        AUsoBanco = Trim(Conta(t).UsoBanco);
    }


    // The layout chosen in ACobranca decides between the two remittance formats.
    bool GerarRemessa(TkvCobranca& ACobranca, TStringList& Remessa) const override {
        return kvcob104::GerarRemessa(ACobranca, Remessa);
    }
    bool LerRetorno(TkvCobranca& ACobranca, const TStringList& Retorno) const override {
        return kvcob104::LerRetorno(ACobranca, Retorno);
    }

protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Falso; }
};

}  // namespace

void RegistrarkvCob104() { Registrar<TkvBanco104>(); }

}  // namespace vorna
