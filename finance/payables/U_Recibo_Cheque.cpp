// The cheque receipt: one detail band of 133.6 mm per row of Q_Recibo (a cheque and a party it
// pays, or a cheque that pays no title), positioned in millimetres on the A4 band.
#include "finance/payables/U_Recibo_Cheque.h"

#include <string>

#include "finance/payables/U_Impressao_Cheque_Quelnor.h"
#include "frame/Extenso.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/U_Relatorio_Default.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

namespace vorna {

namespace {

// The last 0 before the decimals makes an absent surcharge or discount print as a zero amount, not
// as a blank.
constexpr const char* kMascaraValor = "##,###,##0.00";

// Cheques that pay titles: one row per party, with the party's sums of the payments. K stands
// for the key list; the last condition is added when paying titles must name their bank.
constexpr const char* kRecibo1 =
    "SELECT MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO_BANCARIO, \r\n"
    "       MOVIMENTO_BANCARIO.CODIGO_ESPECIE_MOVIMENTO, \r\n"
    "       MOVIMENTO_BANCARIO.DOCUMENTO, \r\n"
    "       MOVIMENTO_BANCARIO.DATA, \r\n"
    "       SUM(PAGAMENTO_TITULO.VALOR_BRUTO) VALOR_BRUTO, \r\n"
    "       SUM(PAGAMENTO_TITULO.ACRESCIMO1) ACRESCIMO1, \r\n"
    "       SUM(PAGAMENTO_TITULO.ACRESCIMO2) ACRESCIMO2, \r\n"
    "       SUM(PAGAMENTO_TITULO.DESCONTO1) DESCONTO1, \r\n"
    "       SUM(PAGAMENTO_TITULO.DESCONTO2) DESCONTO2, \r\n"
    "       SUM(PAGAMENTO_TITULO.VALOR_LIQUIDO) VALOR_LIQUIDO, \r\n"
    "       MOVIMENTO_BANCARIO.VALOR LIQUIDO, \r\n"
    "       VORNA_FIN.DESCRICAO_TITULO(PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR) RAZAO_SOCIAL, \r\n"
    "       FORNECEDOR.ENDERECO ||' '||FORNECEDOR.NUMERO ENDERECO,\r\n"
    "       FORNECEDOR.UF, \r\n"
    "       FORNECEDOR.CIDADE, \r\n"
    "       FORNECEDOR.CGC, \r\n"
    "       EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\r\n"
    "       EMPRESA.CIDADE CIDADE_EMPRESA,\r\n"
    "       VORNA_FIN.F_TITULOS_PAGOS_CHEQUE(MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO_BANCARIO) RELACAO_TITULOS, \r\n"
    "       BANCO.CODIGO_BANCO || ' - ' || BANCO.NOME NOME_BANCO \r\n"
    "  FROM VORNA_FIN.MOVIMENTO_BANCARIO \r\n"
    "  JOIN VORNA_FIN.PAGAMENTO_TITULO \r\n"
    "    ON PAGAMENTO_TITULO.SEQUENCIAL_MOVIMENTO_BANCARIO = MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO_BANCARIO \r\n"
    "  JOIN VORNA_FIN.TITULO_PAGAR \r\n"
    "    ON TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR = PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR \r\n"
    "  LEFT JOIN VORNA_MAT.FORNECEDOR \r\n"
    "    ON FORNECEDOR.CODIGO_FORNECEDOR = TITULO_PAGAR.CODIGO_FORNECEDOR \r\n"
    "  JOIN VORNA_FIN.ESPECIE_TITULO \r\n"
    "    ON ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO = TITULO_PAGAR.SEQUENCIAL_ESPECIE_TITULO \r\n"
    "  JOIN VORNA_FIS.EMPRESA \r\n"
    "    ON EMPRESA.CODIGO_EMPRESA = TITULO_PAGAR.CODIGO_EMPRESA \r\n"
    "  LEFT JOIN VORNA_FIS.CONTA_CONTABIL CONTA_ACRESCIMO1 \r\n"
    "    ON CONTA_ACRESCIMO1.CODIGO_CONTA_CONTABIL = PAGAMENTO_TITULO.CONTA_ACRESCIMO1 \r\n"
    "  LEFT JOIN VORNA_FIS.CONTA_CONTABIL CONTA_ACRESCIMO2 \r\n"
    "    ON CONTA_ACRESCIMO2.CODIGO_CONTA_CONTABIL = PAGAMENTO_TITULO.CONTA_ACRESCIMO2 \r\n"
    "  LEFT JOIN VORNA_FIS.CONTA_CONTABIL CONTA_DESCONTO1 \r\n"
    "    ON CONTA_DESCONTO1.CODIGO_CONTA_CONTABIL = PAGAMENTO_TITULO.CONTA_DESCONTO1 \r\n"
    "  LEFT JOIN VORNA_FIS.CONTA_CONTABIL CONTA_DESCONTO2 \r\n"
    "    ON CONTA_DESCONTO2.CODIGO_CONTA_CONTABIL = PAGAMENTO_TITULO.CONTA_DESCONTO2 \r\n"
    "  JOIN VORNA_FIN.CONTA_CORRENTE \r\n"
    "    ON CONTA_CORRENTE.SEQUENCIAL_CONTA_CORRENTE = MOVIMENTO_BANCARIO.SEQUENCIAL_CONTA_CORRENTE \r\n"
    "  JOIN VORNA_FIN.AGENCIA \r\n"
    "    ON AGENCIA.SEQUENCIAL_AGENCIA = CONTA_CORRENTE.SEQUENCIAL_AGENCIA \r\n"
    "  JOIN VORNA_FIN.BANCO \r\n"
    "    ON BANCO.CODIGO_BANCO = AGENCIA.CODIGO_BANCO \r\n"
    " WHERE ((ESPECIE_TITULO.CODIGO_ESPECIE <> 'REC' AND TITULO_PAGAR.ORIGEM <> 'F') OR (TITULO_PAGAR.ORIGEM = 'F'))\r\n"
    "AND TITULO_PAGAR.codigo_empresa = :empresa\r\n"
    "AND MOVIMENTO_BANCARIO.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAl_conta_corrente\r\n"
    "AND MOVIMENTO_BANCARIO.SEQUENCIAL_movimento_bancario in (K)\r\n";

// Goes between the WHERE of the first half and its GROUP BY, so it must begin with AND. It tests
// titles only: cheques that pay no title keep their receipt, while a title without a bank drops
// out of its party's sums.
constexpr const char* kBancoObrigatorio = "AND TITULO_PAGAR.CODIGO_BANCO IS not NULL\r\n";

// Holds what the first SELECT uses outside SUM; a new plain column there must be added here too,
// or the server rejects the statement. Grouping by the party's description merges its titles:
// payments of 100 and 250 to one party on the same cheque give one receipt of 350.
constexpr const char* kRecibo1Grupo =
    " GROUP BY MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO_BANCARIO, \r\n"
    "          MOVIMENTO_BANCARIO.CODIGO_ESPECIE_MOVIMENTO, \r\n"
    "          MOVIMENTO_BANCARIO.DOCUMENTO, \r\n"
    "          MOVIMENTO_BANCARIO.DATA, \r\n"
    "          MOVIMENTO_BANCARIO.VALOR, \r\n"
    "          VORNA_FIN.DESCRICAO_TITULO(PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR), \r\n"
    "          FORNECEDOR.ENDERECO, FORNECEDOR.NUMERO, FORNECEDOR.UF, FORNECEDOR.CIDADE, FORNECEDOR.CGC, \r\n"
    "          EMPRESA.RAZAO_SOCIAL, EMPRESA.CIDADE, \r\n"
    "          BANCO.CODIGO_BANCO, BANCO.NOME \r\n";

// Cheques that pay no title: the cheque's own value, its payee, the session company.
constexpr const char* kRecibo2 =
    "UNION ALL\r\n"
    "SELECT MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO_BANCARIO, \r\n"
    "       MOVIMENTO_BANCARIO.CODIGO_ESPECIE_MOVIMENTO, \r\n"
    "       MOVIMENTO_BANCARIO.DOCUMENTO, \r\n"
    "       MOVIMENTO_BANCARIO.DATA, \r\n"
    "       MOVIMENTO_BANCARIO.VALOR VALOR_BRUTO, \r\n"
    "       0 ACRESCIMO1, \r\n"
    "       0 ACRESCIMO2, \r\n"
    "       0 DESCONTO1, \r\n"
    "       0 DESCONTO2, \r\n"
    "       MOVIMENTO_BANCARIO.VALOR VALOR_LIQUIDO, \r\n"
    "       MOVIMENTO_BANCARIO.VALOR LIQUIDO, \r\n"
    "       MOVIMENTO_BANCARIO.NOMINAL RAZAO_SOCIAL, \r\n"
    "       TO_CHAR(NULL) ENDERECO, \r\n"
    "       TO_CHAR(NULL) UF, \r\n"
    "       TO_CHAR(NULL) CIDADE, \r\n"
    "       TO_CHAR(NULL) CGC, \r\n"
    "       EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\r\n"
    "       EMPRESA.CIDADE CIDADE_EMPRESA,\r\n"
    "       VORNA_FIN.F_TITULOS_PAGOS_CHEQUE(MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO_BANCARIO) RELACAO_TITULOS, \r\n"
    "       BANCO.CODIGO_BANCO || ' - ' || BANCO.NOME NOME_BANCO \r\n"
    "  FROM VORNA_FIN.MOVIMENTO_BANCARIO, \r\n"
    "       VORNA_FIS.EMPRESA, \r\n"
    "       VORNA_FIN.CONTA_CORRENTE, \r\n"
    "       VORNA_FIN.AGENCIA, \r\n"
    "       VORNA_FIN.BANCO \r\n"
    " WHERE NOT EXISTS (SELECT 1 FROM VORNA_FIN.PAGAMENTO_TITULO P \r\n"
    "                    WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO_BANCARIO \r\n"
    "                      AND P.SEQUENCIAL_TITULO_PAGAR > 0) \r\n"
    "AND CONTA_CORRENTE.SEQUENCIAL_CONTA_CORRENTE = MOVIMENTO_BANCARIO.SEQUENCIAL_CONTA_CORRENTE \r\n"
    "AND AGENCIA.SEQUENCIAL_AGENCIA = CONTA_CORRENTE.SEQUENCIAL_AGENCIA \r\n"
    "AND BANCO.CODIGO_BANCO = AGENCIA.CODIGO_BANCO \r\n"
    "AND EMPRESA.CODIGO_EMPRESA = :empresa\r\n"
    "AND MOVIMENTO_BANCARIO.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAl_conta_corrente\r\n"
    "AND MOVIMENTO_BANCARIO.SEQUENCIAL_movimento_bancario in (K)\r\n"
    "ORDER BY DOCUMENTO, DATA";

double Mm(double mm) { return MmToPx(mm); }

// A printable of class T at a place in millimetres.
template <class T>
T* Impresso(TQRBand* band, const char* nome, double left, double top, double width, double height = 5) {
    T* p = CriaImpresso<T>(band, nome);
    p->SetBounds(Mm(left), Mm(top), Mm(width), Mm(height));
    // A fixed box keeps the width given in the layout, which the right-aligned amounts and the
    // date line need in order to end at the same edge.
    p->AutoSize = false;
    return p;
}

TQRLabel* Rotulo(TQRBand* band, const char* nome, const char* texto, double left, double top, double width) {
    auto* l = Impresso<TQRLabel>(band, nome, left, top, width);
    l->Caption = texto;
    return l;
}

// The field name must be a column alias of the first SELECT in Q_Recibo, since a UNION takes its
// column names from there. The height is the default 5 mm unless the caller sets another.
TQRDBText* Campo(TQRBand* band, TDataSet* ds, const char* nome, const char* campo, double left, double top,
                 double width) {
    auto* t = Impresso<TQRDBText>(band, nome, left, top, width);
    t->DataSet = ds;
    t->DataField = campo;
    return t;
}

// The amounts: a caption whose dots line up in a fixed-pitch font, and the amount beside it.
struct TValor {
    const char* rotulo;
    const char* campo;
};
// Printed from top to bottom, 6 mm apart, from 28 to 58 mm. The six entries take the names
// QRLabel3 to QRLabel8 and QRDBText2 to QRDBText7, right before the fixed QRLabel9 and QRDBText8.
// A seventh would repeat those names and, at 64 mm, run into the company line at 68.
constexpr TValor kValores[] = {
    {"VALOR............... R$", "VALOR_BRUTO"},   {"ACRÉSCIMOS.......... R$", "ACRESCIMO1"},
    {".....................R$", "ACRESCIMO2"},    {"DESCONTOS........... R$", "DESCONTO1"},
    {".....................R$", "DESCONTO2"},     {"LÍQUIDO............. R$", "VALOR_LIQUIDO"},
};

// The part of the party's lines under the signature rule.
struct TAssinatura {
    const char* campo;
    double left, top, width;
};
// The lines share the right edge at 185 mm (95 + 90, 158 + 27, 116 + 69). The city stops at 155 to
// leave room for the state on the same line, and CGC starts at 116, after its caption, which ends
// at 113. For a cheque that pays no title only the name has a value; the other fields are null.
constexpr TAssinatura kAssinatura[] = {
    {"RAZAO_SOCIAL", 95, 111, 90}, {"ENDERECO", 95, 116, 90}, {"CIDADE", 95, 121, 60}, {"UF", 158, 121, 27},
    {"CGC", 116, 126, 69},
};

// A null column gives an empty text, so the captions built from it keep their fixed words and just
// lack that part.
std::string TextoCampo(TDataSet& ds, const char* campo) {
    const TField* f = ds.FieldByName(campo);
    return !f || f->IsNull() ? std::string() : f->AsString();
}

}  // namespace

namespace recibo_cheque {

// The namespace keeps this apart from the cheque screen's MesExtenso, which writes mixed case into
// a text passed in. The range test guards the array index and also catches the 0 that
// DetailBand1BeforePrint passes when the month cannot be read.
std::string MesExtenso(int mes) {
    static const char* const kMeses[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                         "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    return mes >= 1 && mes <= 12 ? kMeses[mes - 1] : "";
}

}  // namespace recibo_cheque

// Lays out the whole receipt once and reads no data. Bound fields take their values from Q_Recibo
// row by row, and the captions that need computing are filled in DetailBand1BeforePrint. Abre must
// have set the statement and its parameters before anything is printed.
TF_Recibo_Cheque::TF_Recibo_Cheque(TComponent* owner) : TQuickRep(owner) {
    SetName("F_Recibo_Cheque");
    ReportTitle = "Recibo de Cheque";
    Page.Orientation = TPrinterOrientation::poPortrait;
    Page.PaperWidth = 210;
    Page.PaperHeight = 297;
    Page.TopMargin = Page.BottomMargin = Page.LeftMargin = Page.RightMargin = 10;
    // With no rows the report makes no page; Visualiza counts on this when it tests PageCount.
    PrintIfEmpty = false;

    Q_Recibo = new TQuery(this);
    Q_Recibo->SetName("Q_Recibo");
    Q_Recibo->SetDatabaseName("Data_Base");
    DataSet = Q_Recibo;
    // Runs the query again at the start of each print or preview, so the receipts show the rows as
    // they are then and start from the first one. It reuses the statement and parameters left by
    // Abre.
    BeforePrint = [this](TQuickRep*, bool&) {
        Q_Recibo->Close();
        Q_Recibo->Open();
    };

    DetailBand1 = new TQRBand(this, TQRBandType::rbDetail);
    DetailBand1->SetName("DetailBand1");
    // Two bands take 267.2 mm of the 277 mm between the margins (297 - 20), which is what puts two
    // receipts on a page. A band higher than 138.5 mm would leave room for only one.
    DetailBand1->Height = Mm(133.6);
    DetailBand1->Frame.DrawTop = DetailBand1->Frame.DrawBottom = true;
    DetailBand1->Frame.DrawLeft = DetailBand1->Frame.DrawRight = true;
    DetailBand1->BeforePrint = [this](TQRBand* b, bool& print) { DetailBand1BeforePrint(b, print); };

    auto* titulo = Rotulo(DetailBand1, "QRLabel1", "R E C I B O", 0, 5, 190);
    titulo->AlignToBand = true;
    titulo->Alignment = TTextAlign::Center;
    titulo->Font.Size = 16;
    titulo->Font.Style = rfsBold;
    // Text of 16 points is about 5.6 mm high, more than the default box of 5 mm.
    titulo->Height = Mm(8);
    Rotulo(DetailBand1, "QRLabel2", "NUMERO DO CHEQUE:", 5, 17, 40);
    Campo(DetailBand1, Q_Recibo, "QRDBText1", "DOCUMENTO", 47, 17, 40)->Font.Style = rfsBold;
    auto* banco = Impresso<TQRExpr>(DetailBand1, "QRExpr1", 95, 17, 90);
    // The expression refers to the query by its component name, so it has to match the SetName
    // given to Q_Recibo above.
    banco->Expression = "'Banco: ' + Q_Recibo.NOME_BANCO";

    double top = 28;
    int n = 3;
    for (const TValor& v : kValores) {
        const std::string rotulo = "QRLabel" + std::to_string(n);
        const std::string campo = "QRDBText" + std::to_string(n - 1);
        auto* l = Rotulo(DetailBand1, rotulo.c_str(), v.rotulo, 95, top, 60);
        l->Font.Name = "Courier New";
        auto* t = Campo(DetailBand1, Q_Recibo, campo.c_str(), v.campo, 155, top, 30);
        t->Mask = kMascaraValor;
        t->Alignment = TTextAlign::Right;
        top += 6;
        ++n;
    }

    QRLabel_Empresa = Rotulo(DetailBand1, "QRLabel_Empresa", "Recebemos de ", 5, 68, 180);
    Rotulo(DetailBand1, "QRLabel9", "A Importância de :", 5, 76, 35);
    // The words may wrap within 10 mm, down to 86 mm; the next row starts at 88. The list of
    // titles below has the same height and ends at 98, just above the date line at 100.
    QRMemo_Extenso = Impresso<TQRMemo>(DetailBand1, "QRMemo_Extenso", 40, 76, 145, 10);
    QRMemo_Extenso->WordWrap = true;
    Rotulo(DetailBand1, "QRLabel10", "Referente a:", 5, 88, 25);
    auto* titulos = Campo(DetailBand1, Q_Recibo, "QRDBText8", "RELACAO_TITULOS", 30, 88, 155);
    titulos->WordWrap = true;
    titulos->Height = Mm(10);
    // Left empty here, because place and date come from the row being printed.
    QRLabel_Data = Rotulo(DetailBand1, "QRLabel_Data", "", 5, 100, 180);
    QRLabel_Data->Alignment = TTextAlign::Right;

    auto* regua = Impresso<TQRShape>(DetailBand1, "QRShape1", 95, 110, 90, 0.8);
    regua->Shape = TQRShapeType::qrsHorLine;
    // Numbering goes on after QRDBText8, so the signature fields become QRDBText9 to QRDBText13.
    n = 9;
    for (const TAssinatura& a : kAssinatura) {
        const std::string nome = "QRDBText" + std::to_string(n++);
        Campo(DetailBand1, Q_Recibo, nome.c_str(), a.campo, a.left, a.top, a.width);
    }
    Rotulo(DetailBand1, "QRLabel11", "CNPJ/CPF", 95, 126, 18);
}

// Puts the statement together from the two halves, with the bank condition when the configuration
// asks for it. An empty key list would leave "in ()", which is not valid SQL, hence the need for
// at least one key.
void TF_Recibo_Cheque::Abre(const std::vector<int>& movimentos, int sequencialContaCorrente) {
    const Variant obrigatorio = RetornaConfiguracao("obrigatorio_banco_pagar");
    // A null, empty or other value than 1 means that titles need not name a bank. The null and
    // empty tests come first so that AsInteger is reached only when there is something to convert.
    const bool banco = !obrigatorio.IsNull() && !obrigatorio.IsEmpty() && obrigatorio.AsInteger() == 1;
    const std::string texto =
        std::string(kRecibo1) + (banco ? kBancoObrigatorio : "") + kRecibo1Grupo + kRecibo2;
    Q_Recibo->Close();
    // Each half of the union has its own "in (K)", and both must be filled: keys 501 and 502 turn
    // them into "in (501,502)". The pattern includes the word and the brackets so that no other K
    // in the statement is touched.
    Q_Recibo->SQL.SetText(SubstituiTexto(texto, "in (K)", "in (" + ListaChaves(movimentos) + ")"));
    // In the first half this limits the titles to the session's company. In the second, EMPRESA is
    // not joined to the movement, so this condition alone keeps a cheque from getting one row per
    // company.
    Q_Recibo->ParamByName("empresa").SetAsInteger(RetornaEmpresaAtual().AsInteger());
    Q_Recibo->ParamByName("SEQUENCIAl_conta_corrente").SetAsInteger(sequencialContaCorrente);
    // Opening here brings out an error in the statement at once, before a print starts; the
    // report's BeforePrint then closes the query and runs it again.
    Q_Recibo->Open();
}

// Prepare lays out the pages first, since only then is it known whether there is one to show.
void TF_Recibo_Cheque::Visualiza() {
    Prepare();
    if (PageCount() > 0) Preview();
}

// Has no page test of its own; for an empty query it rests on PrintIfEmpty being off.
void TF_Recibo_Cheque::Imprime() { Print(); }

// Runs before each row's band is printed and fills the three texts that are not bound to a field.
// It reads the query's current row, so it must not move the cursor.
void TF_Recibo_Cheque::DetailBand1BeforePrint(TQRBand*, bool&) {
    TDataSet& q = *Q_Recibo;
    QRLabel_Empresa->Caption = "Recebemos de " + UpperCase(TextoCampo(q, "RAZAO_SOCIAL_EMPRESA"));
    const TField* liquido = q.FieldByName("LIQUIDO");
    TExtenso extenso;
    // LIQUIDO is the value of the whole cheque, while VALOR_LIQUIDO in the amounts is the party's
    // share. A cheque of 1000 paying 600 to one party and 400 to another gives two receipts with
    // those net amounts, both with one thousand in words. A null value counts as zero.
    QRMemo_Extenso->Lines.SetText(UpperCase(extenso.GetExtenso(!liquido || liquido->IsNull() ? 0 : liquido->AsFloat())));
    const std::string data = TextoCampo(q, "DATA");
    // The parts are cut by position and need the date text as dd/mm/yyyy: characters 1 and 2 are
    // the day, 4 and 5 the month, 7 to 10 the year. Day 05 and month 03 give "05 de MARÇO de" and
    // the year. With a null date the day, month and year stay empty.
    QRLabel_Data->Caption = UpperCase(TextoCampo(q, "CIDADE_EMPRESA")) + ", " + Copy(data, 1, 2) + " de " +
                            recibo_cheque::MesExtenso(StrToIntDef(Copy(data, 4, 2), 0)) + " de " + Copy(data, 7, 4);
}

}  // namespace vorna
