// The six receipt reports, A4, built from one table of what differs between the layouts. Every
// layout but the one-per-title receipt prints the same copy (company header, value, declaration,
// amount in words, titles, closing text, place and date, payee); a copy fills its values and
// texts for the current party before it prints. Positions are millimetres on the band.
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

#include "finance/payables/U_Titulo_Pagar_DataPagamento.h"
#include "finance/payables/U_Titulo_Pagar_DataPagamentoKit.h"
#include "frame/Extenso.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/U_Relatorio_Default.h"
#include "platform/base/Numbers.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/Graphics.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ppReport.h"
#include "platform/ui/Controls.h"

namespace vorna {

using recibo_pagar::CampoDe;
using recibo_pagar::TFormas;
using recibo_pagar::TLeiaute;
using recibo_pagar::TValor;
using TF = TF_Titulo_Pagar_DataPagamento;

namespace recibo_pagar {

namespace {

// The first TValor is printed in figures, the second in words. LAYOUT_C, for example, asks the
// date, prints two copies per party with v_valor_titulo in both places, and lists four payments.
// The row with the null name has to stay last, since LeiauteDe returns the last row when no name
// matches.
constexpr TLeiaute kLeiautes[] = {
    {"LAYOUT_B", "ppReport1", &TF::ppReport1, false, 2, TValor::Pago, TValor::Titulos, TFormas::Nenhuma, false, false},
    {"LAYOUT_F", "ppRLayout_F", &TF::ppRLayout_F, false, 2, TValor::Pago, TValor::Titulos, TFormas::Eventos, false, true},
    {"LAYOUT_E", "ppReport5", &TF::ppReport5, false, 2, TValor::Pago, TValor::Titulos, TFormas::Nenhuma, true, false},
    {"LAYOUT_C", "ppReport2", &TF::ppReport2, true, 2, TValor::DaData, TValor::DaData, TFormas::Quatro, false, false},
    {"LAYOUT_D", "ppReport3", &TF::ppReport3, true, 1, TValor::DaData, TValor::DaData, TFormas::Todas, false, false},
    {nullptr, "ppReport4", &TF::ppReport4, false, 0, TValor::Titulo, TValor::Titulo, TFormas::Nenhuma, false, false},
};

}  // namespace

const TLeiaute* Leiautes() { return kLeiautes; }

int QuantidadeLeiautes() { return static_cast<int>(std::size(kLeiautes)); }

// Names are compared exactly, so "layout_b" falls through to the last row like any unknown value.
// The null test keeps the nameless row out of the string comparison.
const TLeiaute& LeiauteDe(const std::string& configuracao) {
    for (const TLeiaute& l : kLeiautes)
        if (l.configuracao && configuracao == l.configuracao) return l;
    return kLeiautes[std::size(kLeiautes) - 1];
}

}  // namespace recibo_pagar

namespace {

constexpr const char* kMascara = "#,0.00;-#,0.00";
constexpr const char* kQuitacao =
    "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. ";
constexpr const char* kSemQuitacao = "Por ser verdade, firmo o presente recibo. ";
// Height of one text line in millimetres, which is also the default step of Desce and the limit
// above which Campo wraps.
constexpr double kLinha = 4.5;
// An A4 page is 210 mm wide and MontaRelatorio sets side margins of 10 mm: 210 - 2 x 10 = 190.
constexpr double kLargura = 190;
// Two copies take 280 mm of the 297 - 2 x 8 = 281 mm available, which leaves 1 mm to spare.
constexpr double kAlturaVia = 140;   // two copies on an A4 page with margins of 8 mm
// The receipts' group: a party is its kind and its code.
constexpr const char* kFavorecido = "TIPO_FAVORECIDO + CODIGO_FORNECEDOR";

// Places printables on a band from a running top, naming them in the report's sequence.
class TMontador {
public:
    // The counter is shared by reference: builders for several bands of one report go on numbering
    // where the last one stopped, so names do not repeat within it. The number runs across kinds:
    // ppImage1 is followed by ppLabel2.
    TMontador(TQRBand* band, int& contador) : band_(band), n_(contador) {}
    double y = 2;
    void Desce(double mm = kLinha) { y += mm; }

    // Placing a printable leaves y alone, so several can share a line until the caller calls
    // Desce.
    TQRLabel* Rotulo(const std::string& texto, double x, double w, unsigned estilo = 0) {
        auto* l = Novo<TQRLabel>("ppLabel", x, w, kLinha);
        l->Caption = texto;
        l->Font.Style = estilo;
        return l;
    }
    TQRDBText* Campo(TDataSet* ds, const char* campo, double x, double w, double h = kLinha) {
        auto* t = Novo<TQRDBText>("ppDBText", x, w, h);
        t->DataSet = ds;
        t->DataField = campo;
        t->WordWrap = h > kLinha;
        return t;
    }
    TQRMemo* Memo(double x, double w, double h) { return Novo<TQRMemo>("ppMemo", x, w, h); }
    TQRImage* Imagem(double x, double w, double h) {
        auto* i = Novo<TQRImage>("ppImage", x, w, h);
        i->Stretch = true;
        return i;
    }
    void Linha(double x, double w) {
        auto* s = Novo<TQRShape>("ppLine", x, w, 0.5);
        s->Shape = TQRShapeType::qrsHorLine;
    }

private:
    template <class T>
    T* Novo(const char* prefixo, double x, double w, double h) {
        const std::string nome = prefixo + std::to_string(++n_);
        T* p = CriaImpresso<T>(band_, nome.c_str());
        p->SetBounds(MmToPx(x), MmToPx(y), MmToPx(w), MmToPx(h));
        p->AutoSize = false;
        return p;
    }
    TQRBand* band_;
    int& n_;
};

// A caption (none when null) and its field right after it.
struct TCampoRotulado {
    const char* rotulo;
    double x, largura;   // of the caption
    const char* campo;
    double larguraCampo;
};

// Lines of captioned fields, one line of the montador each.
void Linhas(TMontador& m, TDataSet* ds, std::initializer_list<std::initializer_list<TCampoRotulado>> linhas) {
    for (const auto& linha : linhas) {
        for (const TCampoRotulado& c : linha) {
            if (c.rotulo) m.Rotulo(c.rotulo, c.x, c.largura);
            // The caption's width counts even without a caption: the company's address field
            // starts at 34 + 18 = 52, in line with the fields above it.
            m.Campo(ds, c.campo, c.x + c.largura, c.larguraCampo);
        }
        m.Desce();
    }
}

TQRBand* Banda(TQRBand* b, const std::string& nome, double altura) {
    b->SetName(nome);
    b->Height = MmToPx(altura);
    return b;
}

}  // namespace

void TF::MontaRelatorios() {
    for (int i = 0; i < recibo_pagar::QuantidadeLeiautes(); ++i) MontaRelatorio(recibo_pagar::Leiautes()[i]);
}

void TF::MontaRelatorio(const TLeiaute& l) {
    auto* r = CreateComponent<TppReport>(this, l.nome);
    this->*l.relatorio = r;
    r->ReportTitle = "Recibo";
    r->SetPaperName("A4");
    r->Page.TopMargin = r->Page.BottomMargin = 8;
    r->Page.LeftMargin = r->Page.RightMargin = 10;
    r->Font.Size = 9;
    r->PrintIfEmpty = false;
    r->DataPipeline = l.vias == 0 ? ppDB_Recibo_layoutA : ppDB_Recibo;
    r->DataSet = r->DataPipeline->DataSet;
    // The logo is fetched at the report's first print, not when the dialog is built.
    r->BeforePrint = [this, r](TQuickRep*, bool&) { CarregaLogotipo(*r); };
    if (l.vias == 0) MontaPorTitulo(*r);
    else if (l.vias == 1) MontaViaUnica(*r, l);
    else MontaVias(*r, l);
}

namespace {

// The parts of the common copy, in print order.
void Cabecalho(TMontador& m, TF& f, TF::TVia& v) {
    const bool formatado = v.leiaute->empresaF;
    TQuery* e = f.Q_Empresa_Report;
    v.logotipo = m.Imagem(0, 30, 16);
    // Image and title are placed without moving y, so the five header lines start beside them:
    // their fields end at 52 + 95 = 147, short of the title at 150, and 5 x 4.5 = 22.5 mm of lines
    // clear the 16 mm logo.
    TQRLabel* titulo = m.Rotulo("  Recibo", 150, 40, rfsBold);
    titulo->Font.Size = 14;
    titulo->Alignment = TTextAlign::Right;
    Linhas(m, e,
           {{{"Empresa", 34, 18, "RAZAO_SOCIAL", 95}},
            {{"Filial", 34, 18, "Filial", 95}},
            {{nullptr, 34, 18, "Endereço", 95}},
            {{formatado ? "Inscrição Estadual" : "Inscr. Est.", 34, formatado ? 32.0 : 18.0,
              formatado ? "INSCRICAO_ESTADUAL_FORMATADO" : "INSCRICAO_ESTADUAL", 40},
             {"CNPJ", 108, 10, formatado ? "CGC_FORMATADO" : "CGC", 45}},
            {{"Fone/Fax", 34, 18, "FAX", 60}}});
    m.Desce(0.5);
    m.Linha(0, kLargura);
    m.Desce(2);
}

void Declaracao(TMontador& m, TF& f, TF::TVia& v) {
    m.Rotulo("Valor Recebido", 112, 32, rfsBold);
    m.Rotulo("R$", 146, 8);
    // Left empty here, like valorDeclarado, extenso and later local: PreencheVia writes them
    // before the copy prints.
    v.valorRecebido = m.Rotulo("", 154, 36, rfsBold);
    v.valorRecebido->Alignment = TTextAlign::Right;
    m.Desce(7);
    m.Rotulo(v.leiaute->empresaF ? "DECLARO, para os devidos fins de direito, ter recebido da empresa "
                                 : "DECLARO, para os devidos fins de direito, ter recebido da firma",
             0, kLargura);
    m.Desce();
    m.Campo(f.Q_Firma, "RAZAO_SOCIAL", 0, kLargura)->Font.Style = rfsBold;
    m.Desce();
    m.Rotulo("a importância líquida de R$", 0, 52);
    v.valorDeclarado = m.Rotulo("", 52, 40, rfsBold);
    m.Desce(5);
    v.extenso = m.Memo(0, kLargura, 9);
    m.Desce(9.5);
    v.referente = m.Rotulo("referente ao pagamento do(s):", 0, kLargura);
    m.Desce(5);
}

void Titulos(TMontador& m, TF& f, const TLeiaute& l) {
    TQuery* r = f.Q_Recibo;
    // Caption and field share the 190 mm: a caption of 24 leaves 166 for the field. The height of
    // 8 turns wrapping on, and the step of 8.5 leaves half a millimetre before the next line.
    auto linha = [&](const char* rotulo, double largura, const char* campo) {
        m.Rotulo(rotulo, 0, largura);
        m.Campo(r, campo, largura, kLargura - largura, 8);
        m.Desce(8.5);
    };
    linha("Título(s):", 24, "NUMERO_TITULO");
    if (l.empresaF) {
        linha("Data de Emissão:", 30, "EMISSAO");
        linha("Observação:", 24, "OBSERVACAO");
    } else {
        linha("Emissão(ões):", 24, "EMISSAO");
    }
    if (l.vencimentos) linha("Vencimento(s):", 26, "VENCIMENTO");
}

// Nenhuma and Todas place nothing here and leave v.formas null. The list for Todas is the
// sub-detail band of MontaViaUnica.
void Formas(TMontador& m, TF::TVia& v) {
    if (v.leiaute->formas == TFormas::Quatro) {
        m.Rotulo("Através das formas de pagamento:", 0, 100);
        m.Rotulo("Observações:", 102, 88);
        m.Desce();
        // Small print, so that a payment's description keeps to one line of its memo.
        v.formas = m.Memo(0, 100, 4 * kLinha);
        // The two memos are created together, since PreencheVia tests just formas before it uses
        // both. Their 4 x 4.5 = 18 mm match the four-line limit in QuatroPagamentos.
        v.observacoes = m.Memo(102, 88, 4 * kLinha);
        v.formas->Font.Size = v.observacoes->Font.Size = 7;
        m.Desce(4 * kLinha + 1);
    } else if (v.leiaute->formas == TFormas::Eventos) {
        m.Rotulo("Através das formas de Pagamento:", 0, kLargura);
        m.Desce();
        v.formas = m.Memo(0, kLargura, 4 * kLinha);
        v.formas->Font.Name = "Courier New";
        v.formas->Font.Size = 7;
        v.formas->WordWrap = false;
        m.Desce(4 * kLinha + 1);
    }
}

void Fecho(TMontador& m, TF& f, TF::TVia& v, const char* via) {
    // Full quittance is the default; PreencheVia may swap it for the shorter text, and does so
    // just for a layout with empresaF.
    v.fecho = m.Rotulo(kQuitacao, 0, kLargura);
    m.Desce(8);
    v.local = m.Rotulo("", 0, 90);
    m.Linha(95, 95);
    m.Desce(1);
    m.Rotulo(via, 0, 30, rfsBold);
    m.Rotulo("Assinatura", 95, 95)->Alignment = TTextAlign::Center;
    m.Desce(5);
    Linhas(m, f.Q_Recibo,
           {{{"Nome", 0, 18, "RAZAO_SOCIAL_FORNECEDOR", 172}},
            {{"Endereço", 0, 18, "ENDERECO_FORNECEDOR", 172}},
            {{"Cidade", 0, 18, "CIDADE_FORNECEDOR", 80}, {"CPF/CNPJ:", 100, 20, "CGC", 70}}});
}

}  // namespace

// The group header prepares a party's data, the detail band is the first copy and its child band
// the second. A party with settled and unsettled titles has two rows, hence two pairs of copies
// that share the data prepared once.
void TF::MontaVias(TppReport& r, const TLeiaute& l) {
    int n = 0;
    auto* grupo = new TQRGroup(&r);
    Banda(grupo, "ppGroupHeaderBand1", 0);
    grupo->Expression = kFavorecido;
    // The lambda keeps a reference to the layout row, which stays valid because the table is
    // static. It has to run before the copies' BeforePrint, which reads what it loads.
    grupo->BeforePrint = [this, &l](TQRBand*, bool&) { PreparaFavorecido(l); };
    // The fullest copy is LAYOUT_F's, whose parts end at 27 + 35.5 + 25.5 + 23.5 + 27.5 = 139 mm
    // of the 140. A further line in a shared part would not fit.
    TQRBand* banda = Banda(new TQRBand(&r, TQRBandType::rbDetail), "ppDetailBand1", kAlturaVia);
    TQRBand* segunda = Banda(new TQRChildBand(&r, banda), "ppChildBand1", kAlturaVia);
    const char* nomes[] = {"1ª Via", "2ª Via"};
    TQRBand* bandas[] = {banda, segunda};
    for (int i = 0; i < 2; ++i) {
        TQRBand* b = bandas[i];
        b->Frame.DrawTop = b->Frame.DrawBottom = b->Frame.DrawLeft = b->Frame.DrawRight = true;
        auto via = std::make_unique<TVia>();
        via->leiaute = &l;
        TMontador m(b, n);
        Cabecalho(m, *this, *via);
        Declaracao(m, *this, *via);
        Titulos(m, *this, l);
        Formas(m, *via);
        Fecho(m, *this, *via, nomes[i]);
        // The raw pointer outlives the move: vias_ takes over the same TVia, and growth of the
        // vector moves the unique_ptrs, not what they point to.
        TVia* v = via.get();
        b->BeforePrint = [this, v](TQRBand*, bool&) { PreencheVia(*v); };
        vias_.push_back(std::move(via));
    }
}

// One TVia is spread over two bands: the group header holds the values and titles, the footer the
// closing text and the place. The payments print between them.
void TF::MontaViaUnica(TppReport& r, const TLeiaute& l) {
    int n = 0;
    auto via = std::make_unique<TVia>();
    via->leiaute = &l;
    TVia* v = via.get();
    auto* grupo = new TQRGroup(&r);
    Banda(grupo, "ppGroupHeaderBand1", 100);
    grupo->Expression = kFavorecido;
    grupo->ForceNewPage = true;
    TMontador cabecalho(grupo, n);
    Cabecalho(cabecalho, *this, *v);
    Declaracao(cabecalho, *this, *v);
    Titulos(cabecalho, *this, l);
    // The 100 was provisional; the height becomes what was placed, 27 + 35.5 + 17 = 79.5 mm for
    // LAYOUT_D.
    grupo->Height = MmToPx(cabecalho.y);
    grupo->BeforePrint = [this, &l, v](TQRBand*, bool&) {
        // The flag is cleared before a new party's first detail row. PreencheVia comes after
        // PreparaFavorecido because it prints the amounts loaded there; it also fills the footer's
        // labels ahead of time.
        formasImpressas_ = false;
        PreparaFavorecido(l);
        PreencheVia(*v);
    };
    // A party with settled and unsettled titles has two rows; its payments print once, under
    // its first.
    TQRBand* detalhe = Banda(new TQRBand(&r, TQRBandType::rbDetail), "ppDetailBand1", 6);
    detalhe->BeforePrint = [this](TQRBand*, bool& imprime) {
        imprime = !formasImpressas_;
        formasImpressas_ = true;
    };
    TMontador(detalhe, n).Rotulo("Através das formas de pagamento:", 0, kLargura);
    auto* formas = new TQRSubDetail(&r);
    Banda(formas, "ppSubDetail1", kLinha);
    formas->DataSet = Q_HistoricoPagamento;
    formas->Master = detalhe;
    formas->PrintIfEmpty = false;
    TMontador linha(formas, n);
    linha.y = 0;
    linha.Campo(Q_HistoricoPagamento, "DESCRICAO", 0, kLargura);
    TQRBand* rodape = Banda(new TQRBand(&r, TQRBandType::rbGroupFooter), "ppGroupFooterBand1", 40);
    grupo->FooterBand = rodape;
    TMontador fim(rodape, n);
    Fecho(fim, *this, *v, "1ª Via");
    // The closing parts take 27.5 mm from y = 2 and end at 29.5; with 2 mm below, the band is 31.5
    // high.
    rodape->Height = MmToPx(fim.y + 2);
    vias_.push_back(std::move(via));
}

namespace {

// The one-per-title receipt's amounts: a dotted caption in a fixed-pitch font, "R$", the amount.
struct TValorTitulo {
    const char* rotulo;
    const char* campo;
};
constexpr TValorTitulo kValoresTitulo[] = {
    {"VALOR .....................", "VALOR"},
    {"ACRÉSCIMOS..........", "ACRESCIMOS"},
    {"DESCONTOS...........", "DESCONTOS"},
    {"LÍQUIDO...................", "VALOR_LIQUIDO"},
};

}  // namespace

// Prints one framed band per row of Q_Recibo_layoutA. The figures are bound fields with their own
// mask; the amount in words is the part that PreencheVia writes.
void TF::MontaPorTitulo(TppReport& r) {
    int n = 0;
    auto* grupo = new TQRGroup(&r);
    Banda(grupo, "ppGroupHeaderBand1", 0);
    grupo->Expression = "NUMERO_TITULO";
    TQRBand* b = Banda(new TQRBand(&r, TQRBandType::rbDetail), "ppDetailBand1", kAlturaVia);
    b->Frame.DrawTop = b->Frame.DrawBottom = b->Frame.DrawLeft = b->Frame.DrawRight = true;
    TQuery* q = Q_Recibo_layoutA;
    TMontador m(b, n);
    m.y = 4;
    TQRLabel* titulo = m.Rotulo("R E C I B O", 0, kLargura, rfsBold);
    titulo->Font.Size = 16;
    titulo->Alignment = TTextAlign::Center;
    // A 16 point font is about 5.6 mm high, more than the 4.5 mm line that Rotulo gives.
    titulo->Height = MmToPx(8);
    m.Desce(12);
    for (const TValorTitulo& v : kValoresTitulo) {
        m.Rotulo(v.rotulo, 100, 58)->Font.Name = "Courier New";
        m.Rotulo("R$", 158, 8);
        TQRDBText* valor = m.Campo(q, v.campo, 166, 24);
        valor->Mask = kMascara;
        valor->Alignment = TTextAlign::Right;
        m.Desce(5);
    }
    m.Desce(3);
    m.Campo(q, "RECEBEMOS_DE", 0, kLargura);
    m.Desce(7);
    m.Rotulo("A Importância de :", 0, 32);
    auto via = std::make_unique<TVia>();
    via->leiaute = &recibo_pagar::LeiauteDe("");
    // The other printables of this TVia stay null, and PreencheVia passes over them.
    via->extenso = m.Memo(32, kLargura - 32, 10);
    m.Desce(12);
    m.Rotulo("Referente a:", 0, 22);
    m.Campo(q, "NUMERO_TITULO", 22, 100);
    m.Desce(7);
    m.Campo(q, "DATA_VENCIMENTO_DESC", 0, kLargura)->Alignment = TTextAlign::Right;
    m.Desce(10);
    Linhas(m, q,
           {{{"BANCO", 0, 14, "CODIGO_BANCO", 20},
             {"AGENCIA", 36, 17, "CODIGO_AGENCIA", 25},
             {"C/ CORRENTE", 80, 24, "CONTA_CORRENTE_FORNECEDOR", 40}}});
    // Linhas has already gone down 4.5 mm, so this makes 14 mm from the bank line to the signature
    // line.
    m.Desce(14 - kLinha);
    m.Linha(95, 95);
    m.Desce(2);
    Linhas(m, q,
           {{{nullptr, 95, 0, "RAZAO_SOCIAL_FORNECEDOR", 95}},
            {{nullptr, 95, 0, "ENDERECO_FORNECEDOR", 95}},
            {{nullptr, 95, 0, "CIDADE_FORNECEDOR", 60}, {nullptr, 158, 0, "UF", 20}},
            {{"CNPJ/CPF:", 95, 20, "CGC", 75}},
            {{"FONE:", 95, 15, "FONE", 80}}});
    TVia* v = via.get();
    b->BeforePrint = [this, v](TQRBand*, bool&) { PreencheVia(*v); };
    vias_.push_back(std::move(via));
}

// Amounts are read at print time from the rows the queries stand on: Pago and DaData need
// PreparaFavorecido to have run for the party, the other two follow the report's own row.
double TF::Valor(TValor qual) const {
    switch (qual) {
        case TValor::Pago: return CampoDe(*Q_Pagamento, "VALOR_PAGO").AsDouble();
        case TValor::Titulos: return CampoDe(*Q_Recibo, "VALOR_TITULO").AsDouble();
        case TValor::DaData: return v_valor_titulo;
        case TValor::Titulo: return CampoDe(*Q_Recibo_layoutA, "VALOR").AsDouble();
    }
    return 0;
}

namespace {

// Layout C's lists: the descriptions of the date's first four payments, and up to four of their
// notes, each after its title's number when the title is not the one listed before.
void QuatroPagamentos(TQuery& h, TQRMemo& formas, TQRMemo& observacoes) {
    formas.Lines.Clear();
    observacoes.Lines.Clear();
    std::string anterior;
    for (h.First(); !h.Eof(); h.Next()) {
        if (formas.Lines.Count() < 4) formas.Lines.Add(CampoDe(h, "DESCRICAO").AsString());
        const std::string obs = CampoDe(h, "OBSERVACAO").AsString();
        // An empty note does not count toward the four and leaves anterior unchanged.
        if (obs.empty() || observacoes.Lines.Count() >= 4) continue;
        const std::string titulo = CampoDe(h, "SEQUENCIAL_TITULO_PAGAR").AsString();
        // Notes x and y of title 10/1 followed by z of title 10/2 give "10/1x", " y" and "10/2z".
        observacoes.Lines.Add((titulo != anterior ? CampoDe(h, "NUMERO_TITULO").AsString() : " ") + obs);
        anterior = titulo;
    }
    h.First();
}

// Layout F's list: kind, document, date and value of every payment event of the party.
void Eventos(TQuery& e, TQRMemo& formas) {
    formas.Lines.Clear();
    for (e.First(); !e.Eof(); e.Next())
        formas.Lines.Add(CampoDe(e, "TIPO").AsString() + " " + CampoDe(e, "DOCUMENTO").AsString() + " " +
                         CampoDe(e, "DATA").AsString() + " " + CampoDe(e, "VALOR").AsString());
}

}  // namespace

// Fills one copy for the party and row being printed. The null tests let one method serve all the
// layouts, whichever printables they placed.
void TF::PreencheVia(TVia& v) {
    const TLeiaute& l = *v.leiaute;
    const std::string valor = FormatFloat(kMascara, Valor(l.valor));
    if (v.valorRecebido) v.valorRecebido->Caption = valor;
    if (v.valorDeclarado) v.valorDeclarado->Caption = valor;
    if (v.extenso) v.extenso->Lines.SetText("(" + TExtenso().GetExtenso(Valor(l.extenso)) + ")");
    // An empty referencia_, as when the date has no payment, blanks the line.
    if (v.referente && l.perguntaData) v.referente->Caption = referencia_;
    if (v.local)
        v.local->Caption = CampoDe(*Q_Firma, l.empresaF ? "CIDADE_UF" : "CIDADE").AsString() + "," +
                           CampoDe(*Q_Recibo, "ATUAL_EMISSAO").AsString();
    // Any text but "0" in BAIXA_LIQUIDADA gives the full quittance.
    if (v.fecho && l.empresaF)
        v.fecho->Caption = CampoDe(*Q_Recibo, "BAIXA_LIQUIDADA").AsString() != "0" ? kQuitacao : kSemQuitacao;
    if (v.formas && l.formas == TFormas::Quatro) QuatroPagamentos(*Q_HistoricoPagamento, *v.formas, *v.observacoes);
    if (v.formas && l.formas == TFormas::Eventos) Eventos(*Q_FormaPagamento, *v.formas);
}

void TF::CarregaLogotipo(TppReport& r) {
    for (TppReport* feito : comLogotipo_)
        if (feito == &r) return;
    // The report is noted before the load, so a missing logo or a failed load is not tried again
    // at its next print.
    comLogotipo_.push_back(&r);
    try {
        std::unique_ptr<TBitmap> logo = RetornaLogotipoEmpresa();
        if (!logo) return;
        // The copies of all six reports are in vias_, so those of r are picked out by the report
        // their image belongs to.
        for (const auto& v : vias_)
            if (v->logotipo && v->logotipo->Report() == &r) v->logotipo->Picture.SetBitmap(*logo);
    } catch (...) {
        // no logo: the receipts print with an empty logo area
    }
}

}  // namespace vorna
