// The standard boleto form as data. The payer's receipt and the registration slip repeat the grid
// of the compensation slip under other component names, so the grid is written once (with the
// compensation slip's names and places) and each section takes it with its own names, offset
// and differences; the delivery receipt and the ruling of each section are tables of their own.
#include "boleto/engine/kvBoletoLayout.h"

#include <cmath>
#include <iterator>

#include "platform/base/SysUtils.h"

namespace vorna {

using A = TTextAlign;

// ---------------------------------------------------------------- item makers

namespace {
// Height of a one-line box: the size in 96-dpi pixels plus a quarter, rounded up, and one pixel
// more. For 9 points that is 12 px, then 15, then 16.
double AlturaTexto(double pt) { return std::ceil(pt * 96.0 / 72.0 * 1.25) + 1; }
}  // namespace

// The height follows from the font size. A width of 0 or less makes the label size itself to its
// caption when the form creates it, and then the alignment has no box to work in.
TkvItemBoleto Rot(const std::string& nome, double x, double y, const std::string& texto, double w, double pt, A a,
                  bool negrito) {
    TkvItemBoleto i;
    i.nome = nome;
    i.tipo = TkvTipoItem::Rotulo;
    i.x = x;
    i.y = y;
    i.w = w;
    i.h = AlturaTexto(pt);
    i.fonte = pt;
    i.negrito = negrito;
    i.alinhamento = a;
    i.texto = texto;
    return i;
}

// A value is a caption without text, so it shares the font and height rules of Rot. Mind the order
// of arguments: the fourth is the width here, but the text in Rot.
TkvItemBoleto Val(const std::string& nome, double x, double y, double w, A a, double pt, bool negrito, double h) {
    TkvItemBoleto i = Rot(nome, x, y, "", w, pt, a, negrito);
    i.tipo = TkvTipoItem::Campo;
    // A height of 0 or less keeps the one worked out from the font.
    if (h > 0) i.h = h;
    return i;
}

TkvItemBoleto Img(const std::string& nome, double x, double y, double w, double h, const std::string& banco) {
    TkvItemBoleto i;
    i.nome = nome;
    i.tipo = TkvTipoItem::Imagem;
    i.x = x;
    i.y = y;
    i.w = w;
    i.h = h;
    // A non-empty bank is what makes the form treat the image as a logo: registered for
    // MostrarLogo and hidden at first.
    i.banco = banco;
    return i;
}

namespace {

// The height decides how many lines print, since the form cuts it to whole lines of the font.
TkvItemBoleto Memo(const std::string& nome, double x, double y, double w, double h, double pt) {
    TkvItemBoleto i = Val(nome, x, y, w, A::Left, pt, false, h);
    i.tipo = TkvTipoItem::Memo;
    return i;
}

// Works on a copy and returns it, so it can wrap Val or Memo inside a table to add a sample text.
TkvItemBoleto Com(TkvItemBoleto i, const std::string& texto) {
    i.texto = texto;
    return i;
}

// Asks for a line at the left and right of the item only; it serves the bank-code boxes, which
// need no rules of their own in the heading.
TkvItemBoleto ComLados(TkvItemBoleto i) {
    i.lados = true;
    return i;
}

// A name is needed only by a rule that a bank's form moves on its own, as Caixa does with QRShape1
// through Mover.
TkvItemBoleto LinhaH(double x, double y, double w, const std::string& nome = "") {
    TkvItemBoleto i;
    i.nome = nome;
    i.tipo = TkvTipoItem::LinhaH;
    i.x = x;
    i.y = y;
    i.w = w;
    i.h = 1;
    return i;
}

// Takes both ends and stores the length: from 37 to 110 gives a height of 73. These rules have no
// name, so MoverRegua finds them by their x.
TkvItemBoleto LinhaV(double x, double y1, double y2) {
    TkvItemBoleto i;
    i.tipo = TkvTipoItem::LinhaV;
    i.x = x;
    i.y = y1;
    i.w = 1;
    i.h = y2 - y1;
    return i;
}

constexpr const char* kInstrucoesPadrao =
    "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)";
constexpr const char* kLinhaDigitavelModelo = "00000.00000 00000.000000 00000.000000 0 00000000000000";

// ---------------------------------------------------------------- the grid (compensation slip)

std::vector<TkvItemBoleto> Grade() {
    // The sample text has nine lines because that is what the box holds: 105 px at 11 px for a
    // 7-point line.
    const TkvItemBoleto instr =
        Com(Memo("txtInstrucoes3", 8, 145, 502, 105, 7),
            "Linha 1\nLinha 2\nLinha 3\nLinha 4\nLinha 5\nLinha 6\nLinha 7\nLinha 8\nLinha 9");
    // Each name must end in "3", since NomeNaSecao makes the other sections' names by cutting the
    // last character. The places are the compensation slip's; a change here reaches the other two
    // sections as well, and the banks' differences look items up by these names.
    return {
        Rot("lblLocalPagamento3", 2, 37,
            "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)", 510),
        Com(Val("txtLocalPagamento3", 8, 47, 502), "LOCAL DE PAGAMENTO"),
        Rot("lblDataVencimento3", 516, 37, "Vencimento"),
        Val("txtDataVencimento3", 510, 46, 179, A::Right, 9, true),
        Rot("lblNomeCedente3", 2, 65, "Beneficiário"),
        Val("txtNomeCedente3", 48, 63, 457),
        Val("txtEnderecoCedente3", 2, 76, 503, A::Left, 5, false, 8),
        Rot("lblAgenciaCodigoCedente3", 516, 61, "Agência/Código Beneficiário"),
        Val("txtAgenciaCodigoCedente3", 510, 72, 179, A::Right),
        Rot("lblDataDocumento3", 2, 85, "Data do Documento"),
        Val("txtDataDocumento3", 8, 96, 117, A::Center),
        Rot("lblNumeroDocumento3", 132, 85, "Número do Documento"),
        Val("txtNumeroDocumento3", 128, 96, 103, A::Center),
        Rot("lblEspecieDocumento3", 234, 85, "Espécie Doc."),
        Val("txtEspecieDocumento3", 230, 96, 79, A::Center),
        Rot("lblAceite3", 314, 85, "Aceite"),
        Val("txtAceite3", 310, 96, 71, A::Center),
        Rot("lblDataProcessamento3", 386, 85, "Data do Processamento"),
        Val("txtDataProcessamento3", 381, 96, 128, A::Center),
        Rot("lblNossoNumero3", 516, 85, "Nosso Número"),
        Val("txtNossoNumero3", 510, 96, 179, A::Right),
        Rot("lblUsoBanco3", 2, 109, "Uso do Banco"),
        Val("txtUsoBanco3", 2, 120, 91, A::Center),
        Rot("QRLabel3", 99, 109, "CIP"),
        Val("txtCIP3", 99, 120, 25, A::Center),
        Rot("lblCarteira3", 132, 109, "Carteira"),
        Val("txtCarteira3", 128, 120, 53, A::Center),
        Rot("lblEspecieMoeda3", 184, 109, "Espécie"),
        Val("txtEspecieMoeda3", 179, 120, 52, A::Center),
        Rot("lblQuantidadeMoeda3", 234, 109, "Quantidade"),
        Val("txtQuantidadeMoeda3", 230, 120, 153, A::Center),
        Rot("lblValorMoeda3", 386, 109, "Valor"),
        Val("txtValorMoeda3", 381, 120, 128, A::Center),
        Rot("lblValorDocumento3", 516, 109, "(=) Valor do Documento"),
        Val("txtValorDocumento3", 510, 119, 179, A::Right, 9, true),
        Rot("lblInstrucoes3", 2, 134, kInstrucoesPadrao, 510),
        instr,
        Rot("lblValorDescontoAbatimento3", 516, 133, "(-) Desconto/Abatimento"),
        Val("txtValorDescontoAbatimento3", 510, 144, 179, A::Right),
        Rot("lblOutrasDeducoes3", 516, 159, "(-) Outras Deduções"),
        Val("txtValorDescontoAbatimentoB3", 510, 168, 179, A::Right),
        Rot("lblMoraMulta3", 516, 181, "(+) Mora/Multa"),
        Val("txtValorMoraMulta3", 510, 191, 179, A::Right),
        Rot("lblOutrosAcrescimos3", 516, 206, "(+) Outros Acréscimos"),
        Val("txtValorMoraMultaB3", 510, 216, 179, A::Right),
        Rot("lblValorCobrado3", 516, 229, "(=) Valor Cobrado"),
        Val("txtValorCobrado3", 510, 240, 179, A::Right),
        Rot("lblSacado3", 1, 258, "Pagador"),
        Com(Val("txtSacadoNome3", 32, 256, 475), "NOME DO PAGADOR"),
        Com(Val("txtSacadoRuaNumeroComplemento3", 32, 270, 475), "RUA, NÚMERO   COMPLEMENTO"),
        Com(Val("txtSacadoCEPBairroCidadeEstado3", 32, 284, 475), "CEP    BAIRRO    CIDADE    ESTADO"),
        Rot("lblSacadoCPFCGC3", 516, 253, "CPF/CNPJ do Pagador"),
        Val("txtSacadoCPFCGC3", 528, 264, 181, A::Left, 8, false, 25),
        Rot("lblCodigoBaixa3", 516, 282, "Código de Baixa"),
        Val("txtCodigoBaixa3", 528, 294, 181),
        Rot("lblSacadoAvalista3", 2, 298, "Sacador / Avalista ", 510),
        Val("txtSacadoAvalistaNome3", 70, 298, 306, A::Left, 6, true),
        Val("txtSacadoAvalistaCPFCGC3", 381, 298, 121, A::Left, 6, true),
    };
}

// The heading of a grid section: name label, bank-code box, and the text at the right.
std::vector<TkvItemBoleto> CabecalhoCompensacao() {
    // The three heading tables carry their section's final names and places. They don't pass
    // through NomeNaSecao or the offset, so a change to one heading doesn't reach the others.
    return {
        Val("txtNomeBanco3", -1, 6, 136, A::Center, 10, true, 30),
        Com(ComLados(Val("txtCodigoBanco3", 136, 6, 84, A::Center, 18, true, 30)), "000-0"),
        Com(Val("txtLinhaDigitavel3", 225, 16, 481, A::Center, 12), kLinhaDigitavelModelo),
    };
}

std::vector<TkvItemBoleto> CabecalhoRecibo() {
    // The receipt has two captions at the right besides the digitable line. lblReciboPagador
    // starts empty, and the forms of Caixa and of unregistered collection remove it together with
    // txtLinhaDigitavel.
    return {
        Val("txtNomeBanco", 5, 8, 128, A::Center, 10, true, 25),
        Com(ComLados(Val("txtCodigoBanco", 136, 5, 84, A::Center, 18, true, 30)), "000-0"),
        Rot("lblReciboSacado", 225, 12, "Recibo do Pagador", 481, 11, A::Right),
        Com(Val("txtLinhaDigitavel", 224, 17, 481, A::Right, 11), kLinhaDigitavelModelo),
        Rot("lblReciboPagador", 224, 0, "", 481, 10, A::Right),
    };
}

std::vector<TkvItemBoleto> CabecalhoFicha() {
    return {
        Val("txtNomeBanco2", 0, 1, 136, A::Center, 10, true, 30),
        Com(ComLados(Val("txtCodigoBanco2", 136, 1, 84, A::Center, 18, true, 30)), "000-0"),
        Rot("lblFichaCaixa", 224, 13, "Ficha de Registro", 481, 12, A::Right),
    };
}

// The places that differ between the rulings of the three grid sections. What they share, such as
// the verticals at 229, 381, 309, 180 and 96, is written in Reguas. The tables are filled by
// position, so the order of the fields matters.
struct Regua {
    // The y of the rules across the full width of the form.
    double horizontais[7];
    // The y of the rules in the right-hand column only, from x 512 to 718; they part the boxes
    // beside the instructions.
    double direita[4];
    double topo, base, baseMeio;   // x 0/716 from topo to base; x 512 from topo to baseMeio
    double linha1, linha2, linha3;   // the document row from linha1 to linha2, currency row to linha3
    double xMeio;                    // the first vertical of the document row
};

// Turns one section's measures into rules without names. The banks' differences pick the verticals
// by exact x, so changing a number here means changing it in their MoverRegua calls too.
std::vector<TkvItemBoleto> Reguas(const Regua& r) {
    std::vector<TkvItemBoleto> out;
    for (double y : r.horizontais) out.push_back(LinhaH(0, y, 718));
    for (double y : r.direita) out.push_back(LinhaH(512, y, 206));
    out.push_back(LinhaV(0, r.topo, r.base));
    out.push_back(LinhaV(716, r.topo, r.base));
    out.push_back(LinhaV(512, r.topo, r.baseMeio));
    // These three cross both rows, the document row and the currency row below it. The rule at 309
    // stands in the first row only, and those at 180 and 96 in the second only.
    for (double x : {r.xMeio, 229.0, 381.0}) out.push_back(LinhaV(x, r.linha1, r.linha3));
    out.push_back(LinhaV(309, r.linha1, r.linha2));
    out.push_back(LinhaV(180, r.linha2, r.linha3));
    // Ends one pixel lower than its neighbours: on the compensation slip it runs from 109 to 134,
    // the others to 133.
    out.push_back(LinhaV(96, r.linha2, r.linha3 + 1));
    return out;
}

// The grid's component names in the payer's receipt and the registration slip: the final "3"
// dropped or turned into "2", except where the form names the twins otherwise.
struct Gemeos {
    const char* compensacao;
    const char* recibo;
    const char* ficha;
};
// Only names that the suffix rule would get wrong in at least one section belong here. The rule
// would turn "QRLabel3" into "QRLabel" on the receipt, and "txtCIP3" into "txtCIP2" on the
// registration slip.
constexpr Gemeos kGemeos[] = {
    {"QRLabel3", "QRLabel1", "QRLabel2"},
    {"txtCIP3", "txtCIP", "txtCip2"},
    {"lblMoraMulta3", "lblValorMoraMulta", "lblMoraMulta2"},
};

}  // namespace

// Gives the section's name for an item of the grid: "txtAceite3" becomes "txtAceite" on the
// receipt and "txtAceite2" on the registration slip. The name must come in the compensation slip's
// form, because the last character is cut without a look at it. The delivery receipt has no grid,
// and its index would be treated as the registration slip's.
std::string NomeNaSecao(const std::string& nome3, int secao) {
    if (secao == kCompensacao) return nome3;
    for (const Gemeos& g : kGemeos)
        if (nome3 == g.compensacao) return secao == kRecibo ? g.recibo : g.ficha;
    const std::string base = nome3.substr(0, nome3.size() - 1);
    return secao == kRecibo ? base : base + "2";
}

namespace {

// Gives a section its own copy of the grid. With an offset of -4 the document date moves from y 96
// to 92. The offset reaches only the grid's items; each section passes its rules separately,
// already in their final places.
std::vector<TkvItemBoleto> GradeDaSecao(int secao, double dy) {
    std::vector<TkvItemBoleto> out;
    // Each item is taken by value, so it can be renamed, shifted and then moved into the result.
    for (TkvItemBoleto i : Grade()) {
        i.nome = NomeNaSecao(i.nome, secao);
        i.y += dy;
        out.push_back(std::move(i));
    }
    return out;
}

// Takes the second list by value and moves its items, so callers can pass a braced list or give up
// their own vector.
void Juntar(std::vector<TkvItemBoleto>& a, std::vector<TkvItemBoleto> b) {
    a.insert(a.end(), std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()));
}

// ---------------------------------------------------------------- the sections

std::vector<TkvItemBoleto> Entrega() {
    // This section shares nothing with the grid, so a change to the grid's texts or places has to
    // be repeated here where it applies.
    std::vector<TkvItemBoleto> v = {
        Val("txtNomeBancoEntrega", 3, 15, 137, A::Center, 9, true, 16),
        Com(ComLados(Val("txtCodigoBancoEntrega", 141, 7, 84, A::Center, 16, true, 30)), "000-0"),
        Rot("QRLabel7", 226, 15, "Comprovante de Entrega", 481, 11, A::Right),
        Rot("QRLabel8", 3, 39, "Beneficiário"),
        Val("txtNomeCedenteEntrega", 3, 49, 294, A::Left, 7),
        Rot("QRLabel9", 304, 39, "Agência/Código Beneficiário"),
        Val("txtAgenciaCodigoCedenteEntrega", 304, 49, 135, A::Left, 7),
        Rot("QRLabel10", 3, 63, "Pagador"),
        Val("txtSacadoNomeEntrega", 3, 71, 291, A::Left, 7),
        Rot("QRLabel12", 304, 63, "Nosso Número"),
        Val("txtNossoNumeroEntrega", 304, 73, 137, A::Left, 7),
        Rot("QRLabel14", 3, 87, "Vencimento"),
        Val("txtDataVencimentoEntrega", 3, 98, 80, A::Left, 7),
        Rot("QRLabel16", 87, 87, "N. do Documento"),
        Val("txtNumeroDocumentoEntrega", 87, 98, 113, A::Left, 7),
        Rot("QRLabel18", 206, 87, "Espécie Moeda"),
        Val("txtEspecieMoedaEntrega", 206, 98, 63, A::Center, 7),
        Rot("QRLabel19", 304, 87, "Valor do Documento"),
        Val("txtValorDocumentoEntrega", 304, 98, 134, A::Left, 7),
        Rot("QRLabel30", 443, 39, "Motivos de não entrega(para uso da empresa entregadora)", 270, 6, A::Center),
        Rot("QRLabel22", 3, 112, "Recebi(emos) o bloqueto"),
        Rot("QRLabel23", 145, 112, "Data"),
        Rot("QRLabel24", 234, 112, "Assinatura"),
        Rot("QRLabel25", 442, 112, "Data"),
        Rot("QRLabel26", 532, 112, "Entregador"),
        Rot("lblLocalPagamentoEntrega", 3, 137, "Local de Pagamento", 613),
        Com(Val("txtLocalPagamentoEntrega", 3, 148, 613, A::Left, 7), "LOCAL DE PAGAMENTO"),
        Rot("QRLabel28", 619, 136, "Data Processamento"),
        Val("txtDataProcessamentoEntrega", 619, 148, 90, A::Left, 7),
        Rot("QRLabel31", 445, 63, "(  ) Mudou-se"),
        Rot("QRLabel32", 445, 78, "(  ) Recusado"),
        Rot("QRLabel33", 445, 93, "(  ) Desconhecido"),
        Rot("QRLabel34", 521, 64, "(  ) Ausente"),
        Rot("QRLabel35", 521, 79, "(  ) Não Procurado"),
        Rot("QRLabel36", 521, 93, "(  ) Endereço insuficiente"),
        Rot("QRLabel37", 616, 65, "(  ) Não existe n. indicado"),
        Rot("QRLabel38", 616, 79, "(  ) Falecido"),
        Rot("QRLabel39", 616, 93, "(  ) Outros(anotar no verso)"),
        LinhaH(-2, 173, 721, "QRShape3"),
    };
    for (double y : {0.0, 37.0, 109.0, 134.0, 160.0}) v.push_back(LinhaH(0, y, 718));
    // These two stop at the vertical at 440, because the space to its right holds the list of
    // reasons for non-delivery, which runs across both rows.
    for (double y : {61.0, 84.0}) v.push_back(LinhaH(0, y, 441));
    v.push_back(LinhaV(0, 0, 161));
    v.push_back(LinhaV(716, 0, 161));
    v.push_back(LinhaV(300, 37, 110));
    // Runs on through the signature row to 135, where it parts the receiver's fields from the
    // courier's.
    v.push_back(LinhaV(440, 38, 135));
    for (double x : {85.0, 203.0}) v.push_back(LinhaV(x, 85, 110));
    for (double x : {143.0, 232.0, 529.0}) v.push_back(LinhaV(x, 110, 135));
    v.push_back(LinhaV(617, 134, 160));
    return v;
}

// Heading, grid, receipt texts and rules, in that order. The grid keeps the compensation slip's
// heights here; only its names and a few items differ.
std::vector<TkvItemBoleto> Recibo() {
    std::vector<TkvItemBoleto> v = CabecalhoRecibo();
    std::vector<TkvItemBoleto> grade = GradeDaSecao(kRecibo, 0);
    // The names tested are the receipt's, since GradeDaSecao has already renamed the items. The
    // changes must come before Juntar, which empties this vector.
    for (TkvItemBoleto& i : grade) {
        if (i.nome == "lblAgenciaCodigoCedente") i.texto = "Agência/Código Beneficiario";
        if (i.nome == "lblValorDocumento") i.w = 101;
        // The commas join the assignments into one statement, so all four depend on the condition;
        // semicolons would apply the last three to every item.
        if (i.nome == "txtValorDocumento") i.x = 512, i.y = 118, i.w = 177, i.h = 23;
        if (i.nome == "txtDataVencimento") i.x = 512, i.y = 45, i.w = 177;
    }
    Juntar(v, std::move(grade));
    Juntar(v, {
                  Rot("lblRecebidoComCheque", 8, 310,
                      "Recebimento através do cheque núm.                             do banco", 233),
                  Rot("lblRecebidoComChequeB", 8, 319,
                      "Esta quitação só terá validade após o pagamento do cheque pelo", 233),
                  Rot("lblRecebidoComChequeC", 8, 328, "banco pagador.", 233),
                  Rot("lblAutenticacaoMecanica", 516, 311, "Autenticação mecânica"),
                  LinhaH(-2, 343, 721, "QRShape1"),
              });
    // In order: seven full-width rules, four in the right-hand column, the ends of the verticals
    // (36 to 309, the middle one to 252), the limits of the two rows (84, 108, 132) and the first
    // vertical, at 125.
    Juntar(v, Reguas({{35, 58, 83, 108, 132, 252, 309}, {156, 180, 204, 228}, 36, 309, 252, 84, 108, 132, 125}));
    return v;
}

// The grid goes 4 px higher here because this heading starts at y 1 rather than around 6.
std::vector<TkvItemBoleto> Ficha() {
    std::vector<TkvItemBoleto> v = CabecalhoFicha();
    for (TkvItemBoleto& i : GradeDaSecao(kFicha, -4)) {
        // Leaves out the caption and both values of the guarantor line. No printable is created
        // for them, so a lookup by these names gives nullptr on every form.
        if (i.nome.starts_with("txtSacadoAvalista") || i.nome == "lblSacadoAvalista2") continue;
        if (i.nome == "txtSacadoNome2" || i.nome == "txtSacadoRuaNumeroComplemento2" ||
            i.nome == "txtSacadoCEPBairroCidadeEstado2")
            i.x = 36, i.w = 471;
        v.push_back(std::move(i));
    }
    Juntar(v, {
                  Rot("lblAutenticacaoMecanica2", 516, 307, "Autenticação mecânica"),
                  LinhaH(-2, 333, 721, "QRShape2"),
              });
    // The first vertical stands at 126 here and at 125 in the other two sections. A difference
    // that moves it must use the right number, because a rule that isn't found is passed over in
    // silence.
    Juntar(v, Reguas({{30, 55, 80, 104, 128, 248, 304}, {153, 176, 200, 224}, 31, 304, 248, 81, 105, 129, 126}));
    return v;
}

// Takes the grid as it is written, without renaming or offset, and adds the picture of the bars
// below it.
std::vector<TkvItemBoleto> Compensacao() {
    std::vector<TkvItemBoleto> v = CabecalhoCompensacao();
    Juntar(v, Grade());
    Juntar(v, {
                  Rot("lblAutenticacaoMecanica3", 516, 311, "Autenticação mecânica - Ficha de Compensação"),
                  Img("imgCodigoBarras3", 0, 316, 415, 49),
              });
    Juntar(v, Reguas({{36, 59, 84, 108, 132, 252, 309}, {156, 180, 204, 228}, 37, 310, 253, 85, 109, 133, 125}));
    return v;
}

// Where each section's logos stand: over the name label, about 132 x 32.
constexpr double kLogoX[4] = {3, 1, 1, 1};
// Indexed by section, like the table of x above. The registration slip's value is lower because
// its name label also stands higher, at y 1.
constexpr double kLogoY[4] = {3, 2, -1, 2};

// The four names of each row follow the order of the sections: delivery receipt, payer's receipt,
// registration slip, compensation slip. They are written in full because they follow no single
// pattern, such as "imgNomeBanco03" in the first row. An empty name means that the bank has no
// logo in that section.
constexpr TkvLogoBanco kLogosPadrao[] = {
    {"399", "HSBC", {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"}},
    {"356", "Banco Real", {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3"}},
    {"033", "Santander",
     {"imgNomeBancoEntregaSantander", "imgNomeBancoSantander", "imgNomeBancoSantander2", "imgNomeBancoSantander3"}},
    {"341", "Itaú", {"imgNomeBancoEntregaItau", "imgNomeBancoItau", "imgNomeBancoItau2", "imgNomeBancoItau3"}},
    {"748", "Sicredi",
     {"imgNomeBancoEntregaSicredi", "imgNomeBancoSicredi", "imgNomeBancoSicredi2", "imgNomeBancoSicredi3"}},
    {"756", "Sicoob", {"imgNomeBancoEntregaSicoob", "imgNomeBancoSicoob", "imgNomeBancoSicoob2", "imgNomeBancoSicoob3"}},
    {"653", "Voiter", {"imgNomeBancoEntregaVoiter", "imgNomeBancoVoiter", "imgNomeBancoVoiter2", "imgNomeBancoVoiter3"}},
    {"246", "ABC", {"imgNomeBancoEntregaABC", "imgNomeBancoABC", "imgNomeBancoABC2", "imgNomeBancoABC3"}},
    {"212", "Original",
     {"imgNomeBancoEntregaOriginal", "imgNomeBancoOriginal", "imgNomeBancoOriginal2", "imgNomeBancoOriginal3"}},
    {"643", "Pine", {"imgNomeBancoEntregaPine", "imgNomeBancoPine1", "imgNomeBancoPine2", "imgNomeBancoPine3"}},
    {"329", "QI", {"imgNomeBancoEntregaQI", "imgNomeBancoQI", "imgNomeBancoQI2", "imgNomeBancoQI3"}},
    {"604", "Industrial",
     {"imgNomeBancoEntregaIndustrial", "imgNomeBancoIndustrial", "imgNomeBancoIndustrial2", "imgNomeBancoIndustrial3"}},
    {"457", "UY3", {"imgNomeBancoEntregaUY3", "imgNomeBancoUY3", "imgNomeBancoUY32", "imgNomeBancoUY33"}},
    {"094", "Finaxis",
     {"imgNomeBancoEntregaFinaxis", "imgNomeBancoFinaxis", "imgNomeBancoFinaxis2", "imgNomeBancoFinaxis3"}},
    {"707", "Daycoval", {"", "imgNomeBancoDaycoval1", "imgNomeBancoDaycoval2", "imgNomeBancoDaycoval3"}},
    {"224", "Fibra", {"", "imgNomeBancoFibra1", "imgNomebancoFibra2", "imgNomeBancoFibra3"}},
};

}  // namespace

// The span points at a constant table that lasts as long as the program, so it may be kept.
std::span<const TkvLogoBanco> LogosPadrao() { return kLogosPadrao; }

// Caixa and BANESTES have forms and logo tables of their own and no row in the standard table, so
// they are answered first. An unknown bank gives an empty string.
std::string NomeCurtoLogo(const std::string& banco) {
    if (banco == "104") return "CAIXA";
    if (banco == "021") return "BANESTES";
    for (const TkvLogoBanco& b : kLogosPadrao)
        if (banco == b.banco) return b.curto;
    return "";
}

// Returns the first item of that name, or nullptr. The pointer leads into the section's vector and
// is no longer valid once an item is added or removed. An empty name would find the first rule
// without a name.
TkvItemBoleto* TkvLayoutBoleto::Item(int secao, const std::string& nome) {
    for (TkvItemBoleto& i : secoes[secao].itens)
        if (i.nome == nome) return &i;
    return nullptr;
}

// Builds the four sections afresh on each call, so a bank's form can change its copy freely. The
// logos passed decide which banks the form can show: the standard form passes the whole table, the
// others their own rows.
TkvLayoutBoleto LayoutPadrao(std::span<const TkvLogoBanco> logos) {
    TkvLayoutBoleto l;
    l.secoes[kEntrega] = {"QRBandComprovanteEntrega", 187, Entrega()};
    l.secoes[kRecibo] = {"QRSubDetail1", 367, Recibo()};
    l.secoes[kFicha] = {"QRFichaRegistro", 339, Ficha()};
    // The height leaves room under the last item: the bar picture ends at 316 + 49 = 365. Nothing
    // works it out from the items, so a form that adds or lowers rows sets it with AlturaSecao.
    l.secoes[kCompensacao] = {"bandDetalhe", 378, Compensacao()};
    // The logos come after the name labels, so a shown logo covers the label's place.
    for (const TkvLogoBanco& b : logos)
        for (int s = 0; s < 4; ++s)
            if (*b.nomes[s]) l.secoes[s].itens.push_back(Img(b.nomes[s], kLogoX[s], kLogoY[s], 132, 32, b.banco));
    return l;
}

// ---------------------------------------------------------------- differences

namespace {
// Every kind of difference travels in the same struct. The item's other fields keep their
// defaults, and AplicarDiferencas reads only those that the kind uses.
TkvDiferenca Dif(TkvDiferenca::Tipo t, int secao, const std::string& nome) {
    TkvDiferenca d{t, secao, {}};
    d.item.nome = nome;
    return d;
}
}  // namespace

// The place is absolute within the section, not a distance from the old one.
TkvDiferenca Mover(int secao, const std::string& nome, double x, double y) {
    TkvDiferenca d = Dif(TkvDiferenca::Posicao, secao, nome);
    d.item.x = x;
    d.item.y = y;
    return d;
}

// Sets both measures at once, so the one that should stay has to be repeated. For a caption that
// sized itself, a width above 0 turns this off.
TkvDiferenca Dimensionar(int secao, const std::string& nome, double w, double h) {
    TkvDiferenca d = Dif(TkvDiferenca::Tamanho, secao, nome);
    d.item.w = w;
    d.item.h = h;
    return d;
}

// Replaces size, weight and alignment together. The box keeps its height, so a larger size may
// need Dimensionar as well; a memo's number of lines is worked out later from the new size.
TkvDiferenca MudarFonte(int secao, const std::string& nome, double pt, bool negrito, TTextAlign a) {
    TkvDiferenca d = Dif(TkvDiferenca::Fonte, secao, nome);
    d.item.fonte = pt;
    d.item.negrito = negrito;
    d.item.alinhamento = a;
    return d;
}

TkvDiferenca MudarTexto(int secao, const std::string& nome, const std::string& texto) {
    TkvDiferenca d = Dif(TkvDiferenca::Texto, secao, nome);
    d.item.texto = texto;
    return d;
}

TkvDiferenca Remover(int secao, const std::string& nome) { return Dif(TkvDiferenca::Remover, secao, nome); }

// The one kind that carries a complete item. It isn't compared with those already there, so a name
// that exists would be present twice.
TkvDiferenca Incluir(int secao, const TkvItemBoleto& item) { return {TkvDiferenca::Incluir, secao, item}; }

// The new name travels in the text field, because the name field holds the one to look for.
// Differences after this one must use the new name.
TkvDiferenca Renomear(int secao, const std::string& nome, const std::string& novoNome) {
    TkvDiferenca d = Dif(TkvDiferenca::Renomear, secao, nome);
    d.item.texto = novoNome;
    return d;
}

// The limit travels in y and the distance in the height field. It has no name, since it applies to
// the whole section.
TkvDiferenca Deslocar(int secao, double y, double dy) {
    TkvDiferenca d = Dif(TkvDiferenca::Deslocar, secao, "");
    d.item.y = y;
    d.item.h = dy;
    return d;
}

// The old x serves as the search key and the new one travels in the width field. The rule's y and
// length don't change.
TkvDiferenca MoverRegua(int secao, double x, double novoX) {
    TkvDiferenca d = Dif(TkvDiferenca::MoverRegua, secao, "");
    d.item.x = x;
    d.item.w = novoX;
    return d;
}

TkvDiferenca AlturaSecao(int secao, double altura) {
    TkvDiferenca d = Dif(TkvDiferenca::Altura, secao, "");
    d.item.h = altura;
    return d;
}

// Applies the differences strictly in order, each to the result of those before it. Order matters:
// the unregistered form removes "QRLabel3" from the compensation slip before it gives that name to
// another caption.
void AplicarDiferencas(TkvLayoutBoleto& layout, std::span<const TkvDiferenca> diferencas) {
    for (const TkvDiferenca& d : diferencas) {
        std::vector<TkvItemBoleto>& itens = layout.secoes[d.secao].itens;
        if (d.tipo == TkvDiferenca::Incluir) {
            // Goes to the end of the section, so the form creates it after the standard items and
            // the logos.
            itens.push_back(d.item);
            continue;
        }
        if (d.tipo == TkvDiferenca::Deslocar) {
            // What starts at or below the limit moves, and a vertical rule that crosses it grows
            // instead. With limit 83 and distance 30 on the receipt, the rule at y 83 goes to 113,
            // while the left border from 36 to 309 keeps its top and ends at 339. Items included
            // by a later difference aren't shifted, and the section's height stays as it was.
            for (TkvItemBoleto& i : itens) {
                if (i.y >= d.item.y)
                    i.y += d.item.h;
                else if (i.tipo == TkvTipoItem::LinhaV && i.y + i.h > d.item.y)
                    i.h += d.item.h;
            }
            continue;
        }
        if (d.tipo == TkvDiferenca::MoverRegua) {
            // Comparing doubles for equality works because the places are whole numbers stored
            // unchanged. All verticals at that x move together, and none at that x is no error,
            // unlike a missing name.
            for (TkvItemBoleto& i : itens)
                if (i.tipo == TkvTipoItem::LinhaV && i.x == d.item.x) i.x = d.item.w;
            continue;
        }
        if (d.tipo == TkvDiferenca::Altura) {
            layout.secoes[d.secao].altura = d.item.h;
            continue;
        }
        TkvItemBoleto* i = layout.Item(d.secao, d.item.nome);
        // A misspelt name, or one that an earlier difference removed or renamed, stops the form
        // from being built; the message gives the item and the band.
        if (!i) throw Exception("Boleto layout: no item \"" + d.item.nome + "\" in " + layout.secoes[d.secao].banda);
        switch (d.tipo) {
        case TkvDiferenca::Posicao: i->x = d.item.x, i->y = d.item.y; break;
        case TkvDiferenca::Tamanho: i->w = d.item.w, i->h = d.item.h; break;
        case TkvDiferenca::Fonte:
            i->fonte = d.item.fonte, i->negrito = d.item.negrito, i->alinhamento = d.item.alinhamento;
            break;
        case TkvDiferenca::Texto: i->texto = d.item.texto; break;
        case TkvDiferenca::Renomear: i->nome = d.item.texto; break;
        // The distance from the start of the vector turns the pointer into an iterator: the third
        // item gives begin() + 2. Erasing invalidates the pointer, which is looked up anew for the
        // next difference.
        case TkvDiferenca::Remover: itens.erase(itens.begin() + (i - itens.data())); break;
        // The other kinds don't get here, as each was handled above and went on to the next
        // difference.
        default: break;
        }
    }
}

}  // namespace vorna
