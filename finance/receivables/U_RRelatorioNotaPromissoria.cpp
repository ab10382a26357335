// The promissory note on its own paper (210.08 x 137.58 mm): a framed note band per title, then a
// list framed by a header and a footer line. Positions are report pixels (96 per inch) in the
// 718-pixel band. The written-out date and amount are cut into two lines at the first line's
// width and filled with " *" so that nothing can be added to them; the labels show only what fits.
#include "finance/receivables/U_RRelatorioNotaPromissoria.h"

#include <memory>
#include <string>

#include "frame/Extenso.h"
#include "frame/U_Funcoes.h"
#include "frame/U_FuncoesTexto.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/Render.h"

namespace vorna {

namespace {

// One row per title whose number is in CLAUSULA_IN under key 0, which MostraNotaPromissoria fills
// beforehand. Oracle pads the 'Month' format with blanks, so RTRIM keeps them out of the sentence
// built from the month. The language is fixed in the format, so the month's name does not depend
// on the session. The joins are inner ones: a title without its company or its client gives no
// row.
constexpr const char* kNotas =
    "SELECT t.SEQUENCIAL_TITULO_RECEBER,\r\n"
    "       TO_CHAR(t.DATA_VENCIMENTO, 'DD') DIA_VENCIMENTO,\r\n"
    "       RTRIM(TO_CHAR(t.DATA_VENCIMENTO, 'Month', 'NLS_DATE_LANGUAGE=PORTUGUESE')) MES_VENCIMENTO,\r\n"
    "       TO_CHAR(t.DATA_VENCIMENTO, 'YYYY') ANO_VENCIMENTO,\r\n"
    "       t.NUMERO_TITULO, t.VALOR,\r\n"
    "       e.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, e.CGC CGC_EMPRESA,\r\n"
    "       e.CIDADE || '/' || e.UF CIDADE_UF,\r\n"
    "       c.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, c.CGC CGC_CLIENTE,\r\n"
    "       'RG: ' || c.INSCRICAO_ESTADUAL RG_CLIENTE,\r\n"
    "       c.ENDERECO || ' ' || c.NUMERO || ' - ' || c.BAIRRO || ' - ' || c.CIDADE || '/' || c.UF ENDERECO_CLIENTE,\r\n"
    "       e.CIDADE || '/' || e.UF || ', ' || TO_CHAR(t.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER t\r\n"
    "  JOIN VORNA_FIS.EMPRESA e ON e.CODIGO_EMPRESA = t.CODIGO_EMPRESA\r\n"
    "  JOIN VORNA_FIN.CLIENTE c ON c.CODIGO_CLIENTE = t.CODIGO_CLIENTE\r\n"
    " WHERE t.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 0)\r\n"
    " ORDER BY t.SEQUENCIAL_TITULO_RECEBER";

// Two titles take part here: the parameter is the note's own title, matched on the link row, while
// the number and value listed belong to the title that the linked receipt settled.
constexpr const char* kRecebimentos =
    "SELECT t.NUMERO_TITULO, t.VALOR, r.VALOR_LIQUIDO\r\n"
    "  FROM VORNA_FIN.LINK_RECEBIMENTO_NOTA lr\r\n"
    "  JOIN VORNA_FIN.RECEBIMENTO_TITULO r ON r.ID_RECEBIMENTO_TITULO = lr.ID_RECEBIMENTO_TITULO\r\n"
    "  JOIN VORNA_FIN.TITULO_RECEBER t ON t.SEQUENCIAL_TITULO_RECEBER = r.SEQUENCIAL_TITULO_RECEBER\r\n"
    " WHERE lr.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber";

constexpr const char* kReferente = "Nota Promissória referente ao(s) Título(s) :";
// At 96 pixels and 72 points per inch a pixel is 0.75 point, so 15 pixels make 11.25 points.
constexpr double kFonteDestaque = 15 * 0.75;   // 15 pixels high, in points

// What the note band prints and where: a caption, or a field of the note (with its mask). A width
// of 0 is a text that sizes itself; a text with a width shows only what fits it.
struct TImpressoNota {
    // An entry has either `texto` or `campo`, the other being null; CriaNota tests `campo` to
    // choose between a fixed label and a data-bound text.
    const char* nome;
    const char* texto;
    const char* campo;
    double left, top, width;
    TTextAlign alinhamento;
    bool destaque;   // bold Arial, 15 pixels high
    const char* mascara;
};
// Short names that keep the table's rows on one line: E is left, C is center and D is right.
constexpr TTextAlign E = TTextAlign::Left, C = TTextAlign::Center, D = TTextAlign::Right;
// Right-aligned entries share one right edge at pixel 705: the year is 668 + 37, the value 568 +
// 137 and "pagarei" 400 + 305. When one is moved, left and width must change together to keep that
// edge.
constexpr TImpressoNota kImpressosNota[] = {
    {"QRLabel_Vencimento", "Vencimento", nullptr, 404, 12, 0, E, false, ""},
    {"QRDBText_Dia", nullptr, "DIA_VENCIMENTO", 477, 12, 22, C, false, ""},
    {"QRLabel_De1", "de", nullptr, 502, 12, 0, E, false, ""},
    {"QRDBText_Mes", nullptr, "MES_VENCIMENTO", 523, 12, 126, C, false, ""},
    {"QRLabel_De2", "de", nullptr, 650, 12, 0, E, false, ""},
    {"QRDBText_Ano", nullptr, "ANO_VENCIMENTO", 668, 12, 37, D, false, ""},
    {"QRLabel_Numero", "Nº", nullptr, 14, 45, 0, E, true, ""},
    {"QRDBText_Numero", nullptr, "NUMERO_TITULO", 35, 45, 0, E, true, ""},
    {"QRDBText_Valor", nullptr, "VALOR", 568, 45, 137, D, true, "R$,0.00"},
    {"QRLabel_Aos", "Ao (s)", nullptr, 14, 75, 0, E, false, ""},
    {"QRLabel_Pagarei", "pagarei por esta única via de NOTA PROMISSÓRIA", nullptr, 400, 97, 305, D, false, ""},
    {"QRLabel_Ao", "ao", nullptr, 14, 117, 0, E, false, ""},
    {"QRDBText_Empresa", nullptr, "RAZAO_SOCIAL_EMPRESA", 34, 117, 369, E, false, ""},
    {"QRLabel_CnpjEmpresa", "CPF/CNPJ", nullptr, 414, 117, 0, E, false, ""},
    {"QRDBText_CnpjEmpresa", nullptr, "CGC_EMPRESA", 488, 117, 201, E, false, ""},
    {"QRLabel_Quantia", "ou à sua ordem, a quantia de", nullptr, 14, 144, 0, E, false, ""},
    {"QRLabel_Moeda", "em moeda corrente deste país, pagável em ", nullptr, 14, 189, 0, E, false, ""},
    {"QRDBText_Praca", nullptr, "CIDADE_UF", 275, 189, 427, E, false, ""},
    {"QRLabel_Emitente", "Emitente:", nullptr, 14, 225, 0, E, false, ""},
    {"QRDBText_Cliente", nullptr, "RAZAO_SOCIAL_CLIENTE", 74, 225, 341, E, false, ""},
    {"QRLabel_CnpjCliente", "CPF/CNPJ:", nullptr, 14, 244, 0, E, false, ""},
    {"QRDBText_CnpjCliente", nullptr, "CGC_CLIENTE", 88, 244, 155, E, false, ""},
    {"QRDBText_Rg", nullptr, "RG_CLIENTE", 248, 244, 168, E, false, ""},
    {"QRLabel_Endereco", "Endereço:", nullptr, 14, 265, 0, E, false, ""},
    {"QRDBText_Endereco", nullptr, "ENDERECO_CLIENTE", 77, 265, 339, E, false, ""},
    {"QRDBText_Emissao", nullptr, "DATA_EMISSAO", 435, 223, 266, C, false, ""},
};

// The lines of the note band: left, top, width, height (a line is drawn across the middle of its
// box: the dotted ones run just below the text of the date's lines), dotted.
struct TLinhaNota {
    const char* nome;
    double left, top, width, height;
    bool pontilhada;
};
// The date lines follow the labels made in CriaNota: QRShape_Data1 ends at 56 + 647 = 703, as
// QRLabel_Data1 does at 54 + 649, and QRShape_Data2 ends at 13 + 381 = 394, as QRLabel_Data2 does
// at 14 + 380.
constexpr TLinhaNota kLinhasNota[] = {
    {"QRShape_Data1", 56, 80, 647, 17, true},
    {"QRShape_Data2", 13, 101, 381, 17, true},
    {"QRShape_Assinatura", 436, 263, 265, 1, false},
};

TQRLabel* Rotulo(TQRBand* band, const char* nome, const std::string& texto, double left, double top, double width,
                 TTextAlign alinhamento) {
    auto* l = CriaImpresso<TQRLabel>(band, nome);
    l->Caption = texto;
    l->Alignment = alinhamento;
    // Width 0 turns on automatic sizing, and the 65 given to SetBounds is then just a starting
    // width.
    l->AutoSize = width == 0;
    l->SetBounds(left, top, width == 0 ? 65 : width, 17);
    return l;
}

TQRDBText* Texto(TQRBand* band, TDataSet* ds, const char* nome, const char* campo, double left, double top, double width,
                 TTextAlign alinhamento, const char* mascara) {
    auto* t = CriaImpresso<TQRDBText>(band, nome);
    t->DataSet = ds;
    t->DataField = campo;
    t->Mask = mascara;
    t->Alignment = alinhamento;
    // Same width rule as in Rotulo, so a caption and a field with equal figures line up.
    t->AutoSize = width == 0;
    t->SetBounds(left, top, width == 0 ? 65 : width, 17);
    return t;
}

TQRShape* Forma(TQRBand* band, const char* nome, TQRShapeType tipo, double left, double top, double width, double height) {
    auto* s = CriaImpresso<TQRShape>(band, nome);
    s->Shape = tipo;
    // A clear brush leaves the inside of the shape unpainted, so a rectangle does not cover the
    // texts within it.
    s->Brush.Style = TBrushStyle::bsClear;
    s->SetBounds(left, top, width, height);
    return s;
}

// A text in words filled with " *" and cut at the first label's width in its font: the first line
// and the second, each followed by more of the pattern, which the labels cut where they end.
void DivideEmDuasLinhas(const std::string& texto, TQRLabel& primeira, TQRLabel& segunda) {
    // The filler is added before the break so that even a short text runs on into a second line.
    // Both lines are broken at the first label's width. The written-out amount is broken at 513
    // pixels, while its second label is 691 wide, and the pattern appended afterwards fills the
    // rest. Lines past the second are not printed, so the words themselves must fit in two.
    TTextMeasurer medida;
    const std::vector<std::string> linhas =
        medida.BreakLines(texto + ReplicaTexto(" *", 300), primeira.Font, primeira.Width);
    const std::string resto = ReplicaTexto(" *", 80);
    primeira.Caption = (linhas.empty() ? std::string() : linhas[0]) + resto;
    segunda.Caption = (linhas.size() > 1 ? linhas[1] : std::string()) + resto;
}

}  // namespace

TF_RRelatorioNotaPromissoria::TF_RRelatorioNotaPromissoria(TComponent* owner) : TF_Relatorio_Default(owner) {
    SetName("F_RRelatorioNotaPromissoria");
    ReportTitle = "Nota Promissória";
    Page.Orientation = TPrinterOrientation::poPortrait;
    Page.PaperWidth = 210.08;
    Page.PaperHeight = 137.58;
    // The margins leave 210.08 - 20 = 190.08 mm of width, which is about 718 pixels at 96 per
    // inch, the band width that the positions are laid out for.
    Page.TopMargin = Page.BottomMargin = Page.LeftMargin = Page.RightMargin = 10;
    PrintIfEmpty = true;
    // These two bands are inherited, and the note's layout does not use them.
    QRBand2->Enabled = false;
    QRBand4->Enabled = false;

    // Both queries are created before the bands, because CriaNota and CriaLista bind their texts
    // to them.
    Q_Relatorio = new TQuery(this);
    Q_Relatorio->SetName("Q_Relatorio");
    Q_Relatorio->SetDatabaseName("Data_Base");
    Q_Relatorio->SQL.SetText(kNotas);
    DataSet = Q_Relatorio;
    Q_Recebimentos = new TQuery(this);
    Q_Recebimentos->SetName("Q_Recebimentos");
    Q_Recebimentos->SetDatabaseName("Data_Base");
    Q_Recebimentos->SQL.SetText(kRecebimentos);

    Extenso_Valor = new TExtenso(this);
    Extenso_Valor->SetName("Extenso_Valor");
    Extenso_Data = new TExtenso(this);
    Extenso_Data->SetName("Extenso_Data");
    // Blank names replace the currency words, so the day and the year are written as plain
    // numbers. Extenso_Valor keeps its own names for the amount.
    Extenso_Data->SetCurrency(TStringList{" ", " ", " ", " "});

    // The note comes first because CriaLista uses its band as the master of the list.
    CriaNota();
    CriaLista();
}

void TF_RRelatorioNotaPromissoria::CriaNota() {
    QRBand_Nota = new TQRBand(this, TQRBandType::rbDetail);
    QRBand_Nota->SetName("QRBand_Nota");
    QRBand_Nota->Height = 299;
    // No bottom line is drawn here: the left and right lines go on in the list below, and the
    // list's footer closes the frame.
    QRBand_Nota->Frame.DrawTop = QRBand_Nota->Frame.DrawLeft = QRBand_Nota->Frame.DrawRight = true;
    QRBand_Nota->BeforePrint = [this](TQRBand* b, bool& p) { QRBand_NotaBeforePrint(b, p); };
    QRShape_Nota = Forma(QRBand_Nota, "QRShape_Nota", TQRShapeType::qrsRectangle, 4, 4, 709, 290);
    for (const TLinhaNota& l : kLinhasNota) {
        TQRShape* s = Forma(QRBand_Nota, l.nome, TQRShapeType::qrsHorLine, l.left, l.top, l.width, l.height);
        if (l.pontilhada) s->Pen.Style = TPenStyle::psDot;
    }
    for (const TImpressoNota& i : kImpressosNota) {
        // The two branches return different pointer types, so one is cast to the common base class
        // that the font settings below need.
        TQRCustomLabel* p = i.campo ? static_cast<TQRCustomLabel*>(Texto(QRBand_Nota, Q_Relatorio, i.nome, i.campo,
                                                                          i.left, i.top, i.width, i.alinhamento, i.mascara))
                                    : Rotulo(QRBand_Nota, i.nome, i.texto, i.left, i.top, i.width, i.alinhamento);
        if (i.destaque) {
            p->Font.Name = "Arial";
            p->Font.Size = kFonteDestaque;
            p->Font.Style = rfsBold;
        }
    }
    // These four labels start empty and are kept as members because QRBand_NotaBeforePrint fills
    // them for each note. The amount begins at 192, after its caption on the same line, and ends
    // at 192 + 513 = 705; its second line ends there too, at 14 + 691.
    QRLabel_Data1 = Rotulo(QRBand_Nota, "QRLabel_Data1", "", 54, 75, 649, E);
    QRLabel_Data2 = Rotulo(QRBand_Nota, "QRLabel_Data2", "", 14, 96, 380, E);
    QRLabel_Valor1 = Rotulo(QRBand_Nota, "QRLabel_Valor1", "", 192, 144, 513, E);
    QRLabel_Valor2 = Rotulo(QRBand_Nota, "QRLabel_Valor2", "", 14, 165, 691, E);
}

void TF_RRelatorioNotaPromissoria::CriaLista() {
    const double largura = BandWidth();
    QRSubDetail_Recebimentos = new TQRSubDetail(this);
    QRSubDetail_Recebimentos->SetName("QRSubDetail_Recebimentos");
    QRSubDetail_Recebimentos->DataSet = Q_Recebimentos;
    // With the note band as master, the list prints after each note, with the receipts that the
    // note's BeforePrint has just opened.
    QRSubDetail_Recebimentos->Master = QRBand_Nota;
    // A note without linked receipts still gets its list area, so the frame is closed there as
    // well.
    QRSubDetail_Recebimentos->PrintIfEmpty = true;
    QRSubDetail_Recebimentos->Height = 18;
    QRSubDetail_Recebimentos->Frame.DrawLeft = QRSubDetail_Recebimentos->Frame.DrawRight = true;
    QRSubDetail_Recebimentos->AfterPrint = [this](TQRBand* b, bool p) { QRSubDetail_RecebimentosAfterPrint(b, p); };
    // The caption sits in the repeating row, not in the header, so that it shares a line with the
    // first receipt. The header's and the row's print events switch it on and off.
    QRLabel_Referente = Rotulo(QRSubDetail_Recebimentos, "QRLabel_Referente", kReferente, 20, 1, 0, E);
    Texto(QRSubDetail_Recebimentos, Q_Recebimentos, "QRDBText_NumeroTitulo", "NUMERO_TITULO", 288, 1, 0, E, "");
    // The column uses the same left and width as its title in the header, so both end at 440 + 116
    // = 556; the next column ends at 584 + 116 = 700 in the same way. Move a title and its column
    // together.
    Texto(QRSubDetail_Recebimentos, Q_Recebimentos, "QRDBText_ValorTitulo", "VALOR", 440, 1, 116, D, ",0.00");
    Texto(QRSubDetail_Recebimentos, Q_Recebimentos, "QRDBText_ValorLiquidado", "VALOR_LIQUIDO", 584, 1, 116, D, ",0.00");

    QRBand_Cabecalho = new TQRBand(this, TQRBandType::rbGroupHeader);
    QRBand_Cabecalho->SetName("QRBand_Cabecalho");
    QRBand_Cabecalho->Height = 21;
    QRBand_Cabecalho->BeforePrint = [this](TQRBand* b, bool& p) { QRBand_CabecalhoBeforePrint(b, p); };
    // The rectangle spans the full band width, so its sides meet the frame lines of the rows under
    // it.
    Forma(QRBand_Cabecalho, "QRShape_Cabecalho", TQRShapeType::qrsRectangle, 0, 0, largura, 21);
    Rotulo(QRBand_Cabecalho, "QRLabel_NumeroTitulo", "Número Título", 288, 2, 0, E);
    Rotulo(QRBand_Cabecalho, "QRLabel_ValorTitulo", "Valor Título", 440, 2, 116, D);
    Rotulo(QRBand_Cabecalho, "QRLabel_ValorLiquidado", "Valor Liquidado", 584, 2, 116, D);
    QRSubDetail_Recebimentos->HeaderBand = QRBand_Cabecalho;

    QRBand_Rodape = new TQRBand(this, TQRBandType::rbGroupFooter);
    QRBand_Rodape->SetName("QRBand_Rodape");
    QRBand_Rodape->Height = 6;
    // One line across the full width serves as the bottom of the frame that the note band opened.
    Forma(QRBand_Rodape, "QRShape_Rodape", TQRShapeType::qrsHorLine, 0, 0, largura, 1);
    QRSubDetail_Recebimentos->FooterBand = QRBand_Rodape;
}

void TF_RRelatorioNotaPromissoria::QRBand_NotaBeforePrint(TQRBand*, bool&) {
    TQuery& nota = *Q_Relatorio;
    // The receipts are closed, given this note's title and opened again before the note prints, so
    // the list under it never shows the previous note's rows.
    Q_Recebimentos->Close();
    Q_Recebimentos->ParamByName("sequencial_titulo_receber")
        .SetAsFloat(nota.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat());
    Q_Recebimentos->Open();

    // The day arrives as text such as "05" and becomes 5; an empty due date falls back to 0 and
    // does not raise an error.
    Extenso_Data->SetValue(StrToIntDef(nota.FieldByName("DIA_VENCIMENTO")->AsString(), 0));
    // The day's words are copied into `data` before the same converter is given the year. For a
    // due date of 05/03/2024 it converts 5 and then 2024, with the month's name from the query
    // between them.
    std::string data = Extenso_Data->Text() + "dia(s) do mês de " + nota.FieldByName("MES_VENCIMENTO")->AsString() +
                       " do ano de ";
    Extenso_Data->SetValue(StrToIntDef(nota.FieldByName("ANO_VENCIMENTO")->AsString(), 0));
    data += Extenso_Data->Text();
    DivideEmDuasLinhas(data, *QRLabel_Data1, *QRLabel_Data2);

    const TField* valor = nota.FieldByName("VALOR");
    // A null amount is written out as zero.
    Extenso_Valor->SetValue(valor->IsNull() ? 0 : valor->AsFloat());
    DivideEmDuasLinhas(Extenso_Valor->Text(), *QRLabel_Valor1, *QRLabel_Valor2);
}

// The header prints at the start of each note's list, so the caption is switched on again for that
// list's first row.
void TF_RRelatorioNotaPromissoria::QRBand_CabecalhoBeforePrint(TQRBand*, bool&) { QRLabel_Referente->Enabled = true; }

// Once a row has printed, the caption is switched off, so later receipts of the same note show
// only their figures.
void TF_RRelatorioNotaPromissoria::QRSubDetail_RecebimentosAfterPrint(TQRBand*, bool) { QRLabel_Referente->Enabled = false; }

void MostraNotaPromissoria(const std::vector<double>& titulos) {
    // Key 0 is emptied first, as numbers left there by an earlier use would print as extra notes.
    LimpaClausulaIn(0);
    // The keys arrive as doubles and are stored as whole numbers. A title given twice still prints
    // one note, because the report tests membership with IN, and the notes come out in key order,
    // not in the order of `titulos`.
    for (double t : titulos) InsereClausulaIn(0, Variant(static_cast<long long>(t)));
    auto relatorio = std::make_unique<TF_RRelatorioNotaPromissoria>();
    relatorio->Q_Relatorio->Close();
    // The query is opened after the keys are stored, since it selects its titles through them.
    relatorio->Q_Relatorio->Open();
    // The report is local to this function and is destroyed when Preview returns.
    relatorio->Preview();
}

}  // namespace vorna
