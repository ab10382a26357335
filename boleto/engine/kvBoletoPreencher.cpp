// Filling a boleto form from a title. One routine serves the four forms: what differs between
// them (how the agency and nosso-número texts start, the instruction order, the heading, the
// bank-code text, the local-of-payment caption, the beneficiary line and places, a few boxes)
// is a table of rules per form. A form that lacks a field simply has nothing written there.
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

#include "boleto/engine/kvBoleto021.h"
#include "boleto/engine/kvBoleto104.h"
#include "boleto/engine/kvBoleto5.h"
#include "boleto/engine/kvBoleto5SemRegistro.h"
#include "boleto/engine/kvBoletoLayout.h"
#include "boleto/engine/kvCobranca.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/report/Graphics.h"

namespace vorna {

namespace {

// Picks the branches that a yes-or-no rule cannot express: how the agency text starts, the logo
// handling in the heading, the local-of-payment caption, the beneficiary line and the extra fields
// of the payer's receipt.
enum class Forma : unsigned char { Padrao, Caixa, SemRegistro, Banestes };

// One row of this table describes a form. The four constants below fill it by position, so a field
// inserted or moved here must be inserted or moved in each of them; two neighbouring bools swapped
// would still compile and change the printed boleto.
struct Regras {
    Forma forma;
    bool propriasPrimeiro329;   // bank 329's own lines before the standard ones
    // 3 adds the fiduciary notice, the name with CNPJ and the address; 2 leaves out the notice; 0
    // adds none of them.
    int linhas320;              // lines added for correspondent "320"
    // Matters only while codigoSimples is false, because that rule returns before bank 094 is
    // looked at.
    bool zeroNoCodigo094;       // "094-1" on the delivery receipt too
    bool codigoSimples;         // the bank-code text is always Codigo-Digito
    bool regrasDoBanco;         // 399's PD/REAL, 033's RCR, 399's empty code of settlement
    bool regra341;              // the boxes emptied for 341 without registered collection
    bool lugaresDoBeneficiario; // the name and address move by the address
    bool linhaNoRecibo;         // the payer's receipt may show the digitable line
};

constexpr Regras kPadrao{Forma::Padrao, true, 3, false, false, true, true, true, true};
constexpr Regras kCaixa{Forma::Caixa, false, 3, false, true, false, false, true, false};
constexpr Regras kSemRegistro{Forma::SemRegistro, false, 2, true, false, true, false, false, false};
// With linhas320 at 0, correspondent "320" adds nothing to the instructions of this form.
constexpr Regras kBanestes{Forma::Banestes, false, 0, false, true, false, false, true, true};

// A date of 0 is a date not given: its box stays empty rather than showing 30/12/1899.
std::string Data(TDateTime d) { return d == 0 ? "" : FormatDateTime("dd/mm/yyyy", d); }
std::string Valor(const Currency& v) { return FormatCurr("#,##0.00", v); }
std::string ValorInstrucao(const Currency& v) { return FormatCurr("R$ #,##0.00", v); }
// The escaped dots and dash are literals placed between the digits: 12345678901 becomes
// 123.456.789-01. The number is expected without punctuation.
std::string MascaraCPF(const std::string& n) { return FormatarMascara("!000\\.000\\.000\\-00;0; ", n); }
std::string MascaraCNPJ(const std::string& n) { return FormatarMascara("!00\\.000\\.000\\/0000\\-00;0; ", n); }

// Empty, or a number whose value is 0. Digits are tested as text, so the 17-digit nosso números
// of some banks are never squeezed into a machine integer; anything else goes through the
// number conversion, which raises for a text that is no number.
void ValidarNossoNumero(const std::string& nosso) {
    // An empty text counts as zero and skips both conversions. "000" is caught by the digit test,
    // while "-0" is not all digits and is caught by the numeric one.
    bool zero = nosso.empty();
    if (!zero && IsDigits(nosso))
        zero = nosso.find_first_not_of('0') == std::string::npos;
    else if (!zero)
        zero = StrToInt64(nosso) == 0;
    if (zero) throw Exception("Nosso Número em branco ou Inválido (" + nosso + ")!");
}

// Fills one form from one title. PrepararTextos and MontarInstrucoes first work out the texts that
// the sections share, then Entrega and Grade write them section by section through Escrever,
// Mostrar, Fonte and Mover. The instruction list only grows, so an object is meant for a single
// Executar; a second run would repeat the lines. The title, the form and the rules are held by
// reference and must outlive the object.
class Preenchimento {
public:
    // banco_ and correspondente_ are read through conta_, which works because conta_ is declared
    // before them; members are initialised in declaration order, whatever the order written here.
    Preenchimento(TkvTitulo& t, TkvFormularioBoleto& f, const Regras& r)
        : t_(t), f_(f), r_(r), conta_(t.Cedente.ContaBancaria), banco_(conta_.Banco.Codigo()),
          correspondente_(conta_.BancoCorrespondente) {}

    // The texts, the instructions and the bar code are all obtained before the first write to the
    // form, so an exception from the nosso-número check or the bar code leaves the form's captions
    // as they were.
    void Executar() {
        PrepararTextos();
        // BANESTES prints the key of this title's own bar code in three sections, so its bar code
        // is built first; the other forms read the bank's name (which names a bank without class)
        // before it.
        std::unique_ptr<TkvCobCodBar> barras;
        if (r_.forma == Forma::Banestes) barras = t_.CodigoBarra();
        MontarInstrucoes();
        nome_ = conta_.Banco.Nome();
        // For BANESTES the bar code already exists and is reused; for the other forms it is built
        // here. One object gives both the digitable line and the picture, so the two agree.
        if (!barras) barras = t_.CodigoBarra();
        linha_ = barras->LinhaDigitavel();
        f_.ReportTitle = r_.forma == Forma::SemRegistro
                             ? "Cobrança - " + t_.NumeroDocumento + " - " + nome_ + " - Sacado: " + t_.Sacado.Nome
                             : " Cobrança - " + t_.NumeroDocumento + "  " + nome_ + " - Sacado: " + t_.Sacado.Nome;
        // The delivery receipt and the registration slip are optional and are filled only when
        // enabled. The payer's receipt and the compensation slip are filled for every title.
        f_.QRBandComprovanteEntrega->Enabled = t_.ImprimeComprovanteEntrega == aSim;
        f_.QRFichaRegistro->Enabled = t_.ImprimeFichaRegistro == tSim;
        if (f_.QRBandComprovanteEntrega->Enabled) Entrega();
        Grade(kRecibo);
        if (f_.QRFichaRegistro->Enabled) Grade(kFicha);
        Grade(kCompensacao);
        // Written here rather than in Grade because Grade serves three sections and this label
        // belongs to the compensation slip alone. The payer's receipt gets its line in Recibo.
        Escrever("txtLinhaDigitavel3", linha_);
        f_.DefinirCodigoBarras(*barras->Imagem());
    }

private:
    // Bank 399 with unregistered collection: the case in which the unregistered form shortens the
    // agency text, drops the nosso-número digit and leaves several boxes empty.
    bool SemRegistro399() const { return banco_ == "399" && t_.CobrancaRegistrada == 0; }

    // ---- working values

    void PrepararTextos() {
        // Comes first so that a title without a usable nosso número stops before any text is built
        // from it.
        ValidarNossoNumero(t_.NossoNumero);
        const std::string agCod = conta_.CodigoAgencia + "/" + t_.Cedente.CodigoCedente;
        switch (r_.forma) {
        // On the standard form every title of bank 399 shows the beneficiary code alone; on the
        // unregistered form only its unregistered titles do. The other cases show agency/code,
        // such as 1234/56789.
        case Forma::Padrao: agencia_ = banco_ == "399" ? t_.Cedente.CodigoCedente : agCod; break;
        case Forma::SemRegistro: agencia_ = SemRegistro399() ? t_.Cedente.CodigoCedente : agCod; break;
        default: agencia_ = agCod; break;
        }
        // With the digit, nosso número 12345 and digit 7 print as 12345-7. Unregistered titles of
        // bank 399 on the unregistered form print without it even when the account asks for the
        // digit.
        const bool comDigito = conta_.ImprimirDigitoBoleto == 1 && !(r_.forma == Forma::SemRegistro && SemRegistro399());
        nosso_ = comDigito ? t_.NossoNumero + "-" + t_.DigitoNossoNumero() : t_.NossoNumero;
        carteira_ = t_.Carteira;
        // Must follow the assignments above, since it receives these general texts as its starting
        // values. especie_ and usoBanco_ are still empty at this point and are given a value
        // nowhere else in the class.
        FormatarCamposBoleto(t_, agencia_, nosso_, carteira_, especie_, usoBanco_);
    }

    // Builds the list that Grade later copies into the instruction box of each section. The
    // title's own lines normally follow the generated ones; bank 329 on the standard form has them
    // first. The lines for correspondent "320" come last.
    void MontarInstrucoes() {
        const bool primeiro = r_.propriasPrimeiro329 && banco_ == "329";
        if (primeiro) Proprias();
        // This switch governs only the four generated lines. The title's own lines and those for
        // correspondent "320" are added regardless.
        if (t_.GeraObsevacaoPadraoVariaveis == 1) {
            if (t_.DataProtesto != 0) instrucoes_.Add("Protestar em " + Data(t_.DataProtesto));
            // The sentence needs a date, so an abatement without one takes the due date. The
            // discount and interest lines below instead drop their date clause when the date is 0.
            if (t_.ValorAbatimento != Currency())
                instrucoes_.Add("Conceder abatimento de " + ValorInstrucao(t_.ValorAbatimento) + " para pagamento até " +
                                Data(t_.DataAbatimento != 0 ? t_.DataAbatimento : t_.DataVencimento));
            if (t_.ValorDesconto != Currency())
                instrucoes_.Add("Conceder desconto de " + ValorInstrucao(t_.ValorDesconto) +
                                (t_.DataDesconto != 0 ? " para pagamento até " + Data(t_.DataDesconto) : ""));
            if (t_.ValorMoraJuros != Currency())
                instrucoes_.Add("Cobrar juros de " + ValorInstrucao(t_.ValorMoraJuros) + " por dia de atraso" +
                                (t_.DataMoraJuros != 0 ? " para pagamento a partir de " + Data(t_.DataMoraJuros) : ""));
        }
        if (!primeiro) Proprias();
        // Leaves before the beneficiary's data are added, so anything placed after this line
        // applies to correspondent "320" only.
        if (correspondente_ != "320" || r_.linhas320 == 0) return;
        const TkvEndereco& e = t_.Cedente.Endereco;
        if (r_.linhas320 == 3)
            instrucoes_.Add("Titulo cedido fiduciariamente, não pagar diretamente a " + t_.Cedente.RazaoSocial);
        instrucoes_.Add(t_.Cedente.RazaoSocial + " CNPJ: " + t_.Cedente.NumeroCPFCGC);
        instrucoes_.Add(e.Rua + ", " + e.Numero + " - " + e.CEP() + " " + e.Bairro + " " + e.Cidade + " " + e.Estado());
    }

    void Proprias() {
        for (int i = 0; i < t_.Instrucoes.Count(); ++i) instrucoes_.Add(t_.Instrucoes[i]);
    }

    // ---- writing

    TQRLabel* Rotulo(const std::string& nome) const { return f_.Rotulo(nome); }
    // A label the form lacks is passed over, which lets Entrega and Grade write the full set of
    // fields to all four forms. A misspelt name is passed over in the same way, so check new names
    // against the layout.
    void Escrever(const std::string& nome, const std::string& texto) const {
        if (TQRLabel* l = Rotulo(nome)) l->Caption = texto;
    }
    // Looks the item up as a general printable, so it reaches more than labels; Fonte and Mover do
    // the same, while Escrever needs a label for its caption.
    void Mostrar(const std::string& nome, bool sim) const {
        if (TQRPrintable* p = f_.Item(nome)) p->Enabled = sim;
    }
    void Fonte(const std::string& nome, double pt) const {
        if (TQRPrintable* p = f_.Item(nome)) p->Font.Size = pt;
    }
    void Mover(const std::string& nome, double x, double y) const {
        if (TQRPrintable* p = f_.Item(nome)) p->Left = x, p->Top = y;
    }

    // ---- rules by bank

    std::string TextoCodigoBanco(int secao) const {
        // The account's own code and digit, used when no exception below applies. For instance,
        // bank 237 prints 237-2 with correspondent 229 and 237-4 with 707, but its own digit with
        // any other.
        const std::string simples = banco_ + "-" + conta_.Banco.Digito();
        if (r_.codigoSimples) return simples;
        if (banco_ == "237" && correspondente_ == "229") return "237-2";
        // The delivery receipt prints 094-9 on the standard form and 094-1 on the unregistered
        // one; the other sections print 094-1 on both.
        if (banco_ == "094") return secao == kEntrega && !r_.zeroNoCodigo094 ? "094-9" : "094-1";
        if (banco_ == "237" && correspondente_ == "707") return "237-4";
        if (banco_ == "748") return "748-X";
        if (banco_ == "329") return "329-8";
        return simples;
    }

    // None: the form's caption stays.
    std::optional<std::string> LegendaLocal() const {
        // No value differs from an empty text: the callers then skip the write and the caption
        // from the layout remains.
        if (r_.forma == Forma::Banestes) return std::nullopt;
        if (r_.forma == Forma::Caixa) return "Local de Pagamento";
        if (banco_ == "341") return "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)";
        if (banco_ == "399") return "Local de Pagamento (Pagar preferencialmente em agência do HSBC)";
        if (banco_ == "409") return "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.";
        if (banco_ == "001" || banco_ == "329" ||
            (banco_ == "237" && (correspondente_ == "229" || correspondente_ == "707")))
            return "Local de Pagamento";
        // Uses nome_, so the captions can be built only after Executar has read the bank's name.
        return "Local de Pagamento (Pagável preferencialmente em qualquer Agência " + nome_ + ")";
    }

    std::string TextoLocal() const {
        // Bank 409 keeps the text's own capitals on these two forms; the other cases print it in
        // upper case.
        const bool manter = banco_ == "409" && (r_.forma == Forma::Padrao || r_.forma == Forma::SemRegistro);
        return manter ? t_.LocalPagamento : AnsiUpperCase(t_.LocalPagamento);
    }

    // The name may be followed by the correspondent or by the CNPJ, never both. BANESTES allows an
    // addition on the registration slip only, and the other forms allow just the correspondent on
    // the delivery receipt.
    std::string LinhaBeneficiario(int secao) const {
        const std::string nome = AnsiUpperCase(t_.Cedente.Nome);
        const bool daycoval = correspondente_ == "707";
        const bool comCnpj = !t_.Cedente.NumeroCPFCGC.empty();
        const std::string cnpj = nome + "      CNPJ: " + t_.Cedente.NumeroCPFCGC;
        if (r_.forma == Forma::Banestes) {
            if (secao != kFicha) return nome;
        } else if (secao == kEntrega) {
            return daycoval ? nome + " / BANCO DAYCOVAL S.A" : nome;
        }
        // Tested before the CNPJ, so correspondent 707 wins even on the unregistered form.
        if (daycoval) return nome + " / BANCO DAYCOVAL S.A";
        if (r_.forma == Forma::SemRegistro) return comCnpj ? cnpj : nome;
        // Here only correspondent 637 brings in the CNPJ, whereas the unregistered form prints it
        // whenever there is one.
        return correspondente_ == "637" && comCnpj ? cnpj : nome;
    }

    void Cabecalho(int secao) const {
        // The delivery receipt's labels end in "Entrega" and are named directly; the other
        // sections derive theirs from the compensation slip's names.
        const std::string rotulo = secao == kEntrega ? "txtNomeBancoEntrega" : NomeNaSecao("txtNomeBanco3", secao);
        // Has to precede the branches below, which show the logo chosen for this title.
        f_.LimparLogos(secao);
        Escrever(rotulo, nome_);
        // Shows the first image of this section assigned to the title's bank and stops there; with
        // no match nothing is shown.
        auto logo = [&] {
            for (TQRImage* img : f_.Secao(secao)->ComponentsOf<TQRImage>())
                if (f_.BancoDoLogo(*img) == banco_) {
                    f_.MostrarLogo(*img);
                    return true;
                }
            return false;
        };
        switch (r_.forma) {
        case Forma::Padrao: {
            // For these banks the logo takes the place of the name, which is emptied whether or
            // not an image was found. A bank added here therefore needs a logo in each section, or
            // its heading stays blank.
            static constexpr const char* kSobreONome[] = {"033", "246", "212", "341", "653", "748", "756",
                                                          "707", "224", "643", "329", "604", "457", "094"};
            const bool sobre = std::find(std::begin(kSobreONome), std::end(kSobreONome), banco_) != std::end(kSobreONome);
            // These two banks keep the written name as well as the logo.
            if (banco_ == "399" || banco_ == "356") logo();
            else if (sobre) logo(), Escrever(rotulo, "");
            else Fonte(rotulo, banco_ == "004" ? 8 : 10);
            break;
        }
        case Forma::Caixa:
            if (banco_ == "104") {
                if (secao != kEntrega) Fonte(rotulo, 15);
                logo();
                Escrever(rotulo, "");
            } else {
                Fonte(rotulo, 10);
            }
            break;
        case Forma::SemRegistro:
            if (banco_ == "399" || banco_ == "356") logo();
            else if (banco_ == "033") Fonte(rotulo, 15);
            else if (banco_ == "004") Fonte(rotulo, 8);
            else Fonte(rotulo, 10);   // 748 included
            break;
        case Forma::Banestes:
            // Shows every image assigned to 021 without looking at the title's bank, and keeps the
            // name written above.
            for (TQRImage* img : f_.Secao(secao)->ComponentsOf<TQRImage>())
                if (f_.BancoDoLogo(*img) == "021") f_.MostrarLogo(*img);
            break;
        }
    }

    std::string EspecieMoeda() const { return r_.regrasDoBanco && banco_ == "399" ? "REAL" : "R$"; }

    // ---- sections

    void Entrega() const {
        Cabecalho(kEntrega);
        Escrever("txtCodigoBancoEntrega", TextoCodigoBanco(kEntrega));
        if (auto l = LegendaLocal()) Escrever("lblLocalPagamentoEntrega", *l);
        Escrever("txtLocalPagamentoEntrega", TextoLocal());
        Escrever("txtDataVencimentoEntrega", Data(t_.DataVencimento));
        Escrever("txtNomeCedenteEntrega", LinhaBeneficiario(kEntrega));
        Escrever("txtAgenciaCodigoCedenteEntrega", agencia_);
        Escrever("txtNumeroDocumentoEntrega", t_.NumeroDocumento);
        // The processing date is the day the form is filled, not a date stored in the title; Grade
        // does the same.
        Escrever("txtDataProcessamentoEntrega", Data(Date()));
        Escrever("txtNossoNumeroEntrega", nosso_);
        Escrever("txtEspecieMoedaEntrega", EspecieMoeda());
        Escrever("txtValorDocumentoEntrega", Valor(t_.ValorDocumento));
        Escrever("txtSacadoNomeEntrega", AnsiUpperCase(t_.Sacado.Nome));
    }

    // Fills one of the three sections that share the same grid. Names are given as in the
    // compensation slip and n turns them into those of section s. The general values are written
    // first, and the bank exceptions near the end overwrite some of them, so that order must be
    // kept.
    void Grade(int s) const {
        auto n = [s](const char* nome3) { return NomeNaSecao(nome3, s); };
        Cabecalho(s);
        Escrever(n("txtCodigoBanco3"), TextoCodigoBanco(s));
        if (auto l = LegendaLocal()) Escrever(n("lblLocalPagamento3"), *l);
        Escrever(n("txtLocalPagamento3"), TextoLocal());
        // Both sizes are set explicitly, so the result does not depend on the layout's size. The
        // Caixa and unregistered forms keep the size from their layout.
        if (r_.forma == Forma::Padrao) Fonte(n("txtLocalPagamento3"), banco_ == "001" ? 7 : 8);
        if (r_.forma == Forma::Banestes) Fonte(n("txtLocalPagamento3"), 8);
        Escrever(n("txtDataVencimento3"), Data(t_.DataVencimento));
        Escrever(n("txtNomeCedente3"), LinhaBeneficiario(s));
        Beneficiario(s);
        Escrever(n("txtAgenciaCodigoCedente3"), agencia_);
        Escrever(n("lblInstrucoes3"), LegendaInstrucoes(s));
        Escrever(n("txtDataDocumento3"), Data(t_.DataDocumento));
        Escrever(n("txtNumeroDocumento3"), t_.NumeroDocumento);
        Escrever(n("txtCIP3"), conta_.CIP);
        // Empties the document kind, acceptance and processing date boxes; it is tested first in
        // each, ahead of "PD" for bank 399.
        const bool vazios = r_.forma == Forma::SemRegistro && SemRegistro399();
        Escrever(n("txtEspecieDocumento3"), vazios ? "" : r_.regrasDoBanco && banco_ == "399" ? "PD" : especie_);
        Escrever(n("txtAceite3"), vazios ? "" : t_.AceiteDocumento == adSim ? "S" : "N");
        Escrever(n("txtDataProcessamento3"), vazios ? "" : Data(Date()));
        Escrever(n("txtNossoNumero3"), nosso_);
        Escrever(n("txtUsoBanco3"), usoBanco_);
        // Compares the text left by FormatarCamposBoleto, not the title's own Carteira; a change
        // to that formatting can stop "101" from matching.
        Escrever(n("txtCarteira3"), r_.regrasDoBanco && banco_ == "033" && carteira_ == "101" ? "RCR" : carteira_);
        Escrever(n("txtEspecieMoeda3"), EspecieMoeda());
        // Quantity and unit value are never printed. Writing an empty text removes the design
        // placeholder a value field may carry.
        Escrever(n("txtQuantidadeMoeda3"), "");
        Escrever(n("txtValorMoeda3"), "");
        Escrever(n("txtValorDocumento3"), Valor(t_.ValorDocumento));
        // Replaces the box's lines rather than adding to them, so the three sections carry the
        // same list.
        if (TQRMemo* m = f_.Memo(n("txtInstrucoes3"))) m->Lines = instrucoes_;
        // Zero and negative amounts leave the box empty instead of printing 0,00.
        auto positivo = [](const Currency& v) { return v > Currency() ? Valor(v) : std::string(); };
        Escrever(n("txtValorDescontoAbatimento3"), positivo(t_.DescontoAbatimento));
        Escrever(n("txtValorDescontoAbatimentoB3"), "");
        Escrever(n("txtValorMoraMulta3"), "");
        Escrever(n("txtValorMoraMultaB3"), positivo(t_.ValorOutrosCreditos));
        Escrever(n("txtValorCobrado3"), positivo(t_.ValorCobrado));
        Pagador(s);
        // The settlement code repeats the nosso número, except for unregistered titles of bank 399
        // on the forms that follow the bank's rules.
        Escrever(n("txtCodigoBaixa3"), r_.regrasDoBanco && SemRegistro399() ? "" : nosso_);
        Avalista(s);
        // Has to come after the normal writes, as it blanks what they put there. Two of the names
        // are captions, so those boxes lose their heading too.
        if (r_.regra341 && banco_ == "341" && t_.CobrancaRegistrada == 0)
            for (const char* nome : {"txtCarteira3", "txtValorDescontoAbatimento3", "txtValorCobrado3",
                                     "txtValorMoraMultaB3", "lblOutrasDeducoes3", "lblOutrosAcrescimos3"})
                Escrever(n(nome), "");
        if (s == kRecibo) Recibo();
        // The label name ends in the section number: 1 for the payer's receipt, 2 for the
        // registration slip, 3 for the compensation slip. Forms without these labels are
        // unaffected.
        Escrever("txtChaveASBACE" + std::to_string(s), "CHAVE ASBACE: " + t_.ChaveASBACE);
        Escrever(s == kCompensacao ? "txtParcela3" : s == kFicha ? "txtParcela2" : "txtParcela", t_.Parcela);
    }

    std::string LegendaInstrucoes(int secao) const {
        const bool avalista = conta_.BoletoResponsabilidade == "S";
        if (r_.forma == Forma::Caixa) {
            if (!avalista) return "Instruções (Texto de Responsabilidade do Beneficiário)";
            // The two texts differ only in the full stop before the closing parenthesis.
            return secao == kFicha ? "Instruções (Texto de Responsabilidade do Sacador/Avalista.)"
                                   : "Instruções (Texto de Responsabilidade do Sacador/Avalista)";
        }
        return avalista ? "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                          "Sacador/Avalista.)"
                        : "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                          "beneficiário.)";
    }

    // Where the beneficiary's name, address and caption stand, by whether it has an address.
    void Beneficiario(int s) const {
        if (!r_.lugaresDoBeneficiario) return;
        // Vertical places in pixels from the top of the section: the first three apply with an
        // address, the last two without.
        struct Lugar {
            double nomeY, enderecoY, legendaY, nomeSemY, legendaSemY;
        };
        // Indexed by section; the first row is a filler, as Grade is never called for the delivery
        // receipt. On the payer's receipt with an address, the caption stands at 63, the name at
        // 61 and the address at 74; without one, the caption moves to 61 and the name drops to 71,
        // below it.
        static constexpr Lugar kLugares[] = {{}, {61, 74, 63, 71, 61}, {59, 72, 61, 68, 59}, {63, 76, 65, 72, 61}};
        const Lugar& l = kLugares[s];
        const std::string nome = NomeNaSecao("txtNomeCedente3", s);
        const std::string endereco = NomeNaSecao("txtEnderecoCedente3", s);
        const std::string legenda = NomeNaSecao("lblNomeCedente3", s);
        // The BANESTES compensation slip uses the places without address even when the beneficiary
        // has one.
        const bool com = !t_.Cedente.EnderecoCedente.empty() && !(r_.forma == Forma::Banestes && s == kCompensacao);
        if (com) {
            Escrever(endereco, t_.Cedente.EnderecoCedente);
            Mostrar(endereco, true);
            if (TQRPrintable* p = f_.Item(endereco)) p->Top = l.enderecoY;
            // At x 48 the name stands to the right of its caption, leaving the line below for the
            // address. The other branch puts it at x 8, under the caption.
            Mover(nome, 48, l.nomeY);
            if (TQRPrintable* p = f_.Item(legenda)) p->Top = l.legendaY;
        } else {
            // Undoes each setting of the branch above, so a form filled before with an address
            // does not keep it or its places.
            Escrever(endereco, "");
            Mostrar(endereco, false);
            Mover(nome, 8, l.nomeSemY);
            if (TQRPrintable* p = f_.Item(legenda)) p->Top = l.legendaSemY;
        }
    }

    void Pagador(int s) const {
        auto n = [s](const char* nome3) { return NomeNaSecao(nome3, s); };
        const TkvPessoa& p = t_.Sacado;
        const TkvEndereco& e = p.Endereco;
        Escrever(n("txtSacadoNome3"), AnsiUpperCase(p.Nome));
        // A payer that is neither a person nor a company keeps the number as stored, without
        // prefix or mask.
        std::string doc = p.NumeroCPFCGC;
        if (p.TipoInscricao == tiPessoaFisica) doc = "CPF: " + MascaraCPF(doc);
        else if (p.TipoInscricao == tiPessoaJuridica) doc = "CNPJ: " + MascaraCNPJ(doc);
        Escrever(n("txtSacadoCPFCGC3"), doc);
        Escrever(n("txtSacadoRuaNumeroComplemento3"), AnsiUpperCase(e.Rua + ", " + e.Numero + "   " + e.Complemento));
        // The mask puts the dash into a plain eight-digit CEP: 01310100 prints as 01310-100.
        Escrever(n("txtSacadoCEPBairroCidadeEstado3"),
                 AnsiUpperCase(FormatarMascara("00000-000;0; ", e.CEP()) + "    " + e.Bairro + "    " + e.Cidade +
                               "    " + e.Estado()));
    }

    // The guarantor is printed with the CNPJ mask whatever its kind, as the boleto screens give it.
    void Avalista(int s) const {
        // The registration slip is left out: neither the guarantor's fields nor the caption are
        // touched there.
        if (s == kFicha) return;
        auto n = [s](const char* nome3) { return NomeNaSecao(nome3, s); };
        const TkvPessoa& a = t_.SacadoAvalista;
        // The name decides whether there is a guarantor; a document number without a name is not
        // printed.
        const bool tem = !a.Nome.empty();
        Escrever(n("txtSacadoAvalistaNome3"), tem ? AnsiUpperCase(a.Nome) : "");
        Escrever(n("txtSacadoAvalistaCPFCGC3"), tem ? "CNPJ: " + MascaraCNPJ(a.NumeroCPFCGC) : "");
        if (!tem) Escrever(n("lblSacadoAvalista3"), "");
    }

    void Recibo() const {
        // This form shows the digitable line on every payer's receipt, in a label of its own,
        // without consulting the beneficiary's option read below.
        if (r_.forma == Forma::Caixa) Escrever("txtLinhaDigitavel4", linha_);
        if (r_.forma == Forma::SemRegistro) {
            Escrever("txtCedenteRuaNumeroComplementoBairro", t_.Cedente.Endereco.Rua);
            Escrever("txtCedenteCEPEstado", t_.Cedente.Endereco.Complemento);
        }
        if (!r_.linhaNoRecibo) return;
        // Chooses between two headings that exclude each other: "Recibo Pagador" beside the
        // digitable line, or "Recibo do Pagador" alone. Each label is shown or hidden in both
        // cases, so a form filled again does not keep the earlier choice.
        const bool linha = t_.Cedente.LinhaDigitavelRecibPagador == "1";
        Escrever("txtLinhaDigitavel", linha ? linha_ : "");
        Mostrar("txtLinhaDigitavel", linha);
        Escrever("lblReciboPagador", linha ? "Recibo Pagador" : "");
        Mostrar("lblReciboPagador", linha);
        Mostrar("lblReciboSacado", !linha);
        if (!linha) Escrever("lblReciboSacado", "Recibo do Pagador");
    }

    TkvTitulo& t_;
    TkvFormularioBoleto& f_;
    const Regras& r_;
    // Keep this above banco_ and correspondente_, whose initialisers read it.
    const TkvContaBancaria& conta_;
    const std::string banco_;
    const std::string correspondente_;
    // Set by PrepararTextos and only read by the section methods, so all sections print the same
    // texts.
    std::string agencia_, nosso_, carteira_, especie_, usoBanco_;
    // Set in Executar, after the instructions and before the first section is written.
    std::string nome_, linha_;
    TStringList instrucoes_;
};

}  // namespace

// Each entry point pairs a form with its own rules. The pair must match, because a wrong table
// would write to labels the form lacks, without any error, and skip some that it has.
void TkvTitulo::PreencherBoleto(TBoleto& Boleto) { Preenchimento(*this, Boleto, kPadrao).Executar(); }
void TkvTitulo::PreencherBoleto104(TBoleto104& Boleto) { Preenchimento(*this, Boleto, kCaixa).Executar(); }
void TkvTitulo::PreencherBoletoSemRegistro(TBoletoSemRegistro& Boleto) {
    Preenchimento(*this, Boleto, kSemRegistro).Executar();
}
void TkvTitulo::PreencherBoleto021(TBoleto021& Boleto) { Preenchimento(*this, Boleto, kBanestes).Executar(); }

}  // namespace vorna
