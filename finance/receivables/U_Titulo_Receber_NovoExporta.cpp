// The receivable list's outputs: the comma-separated file of the titles found, the printed list
// of titles (A4, the search's situation and company in the header, totals at the end) and the
// one-page report of a single title, previewed or stored as a PDF in TITULO_RECEBER_ANEXO.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/FormKit.h"
#include "frame/forms/U_Preview.h"
#include "frame/forms/U_Relatorio_Default.h"
#include "platform/base/Cp1252.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/report/Graphics.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ppReport.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

namespace {

// Fifteen headings that must keep the order in which LinhaCsv writes its fields. The text goes out
// unquoted, so a heading can't contain a comma.
constexpr const char* kCabecalhoCsv =
    "Empresa ,Chave ,Espécie ,Titulo ,Descrição ,Cliente ,Empenho ,Emissão ,Vencimento ,Vencimento Original ,Valor ,"
    "Data Baixa ,Valor Baixa ,Tipo Baixa, Espécie Cobrança ";

// A text that holds the separator, a quote or a line end goes between quotes with its quotes
// doubled, so that its line keeps its columns; any other text is written as it is.
std::string CampoCsv(const std::string& texto) {
    // For example, the text a, "b" is written as "a, ""b""" and a reader gets the original back as
    // one column.
    if (texto.find_first_of(",\"\r\n") == std::string::npos) return texto;
    return "\"" + StringReplace(texto, "\"", "\"\"") + "\"";
}

// Two decimals with a point, whatever the workstation's separator.
std::string ValorCsv(TField* f) { return StringReplace(FormatFloat("0.00", f->AsFloat()), ",", "."); }

// Builds one line in the order of kCabecalhoCsv; a field added or moved here needs the same change
// in the headings.
std::string LinhaCsv(TDataSet& q) {
    std::string linha;
    // Appends one text field, quoted if it needs it, and then the separator given. Passing the
    // separator lets the last field end without one.
    auto texto = [&](const char* campo, const char* depois) { linha += CampoCsv(q.FieldByName(campo)->AsString()) + depois; };
    for (const char* campo : {"CODIGO_EMPRESA", "CHAVE", "CODIGO_ESPECIE", "NUMERO_TITULO", "DESCRICAO_TITULO", "CODIGO_CLIENTE",
                              "CODIGO_EMPENHO", "DATA_EMISSAO", "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL"})
        texto(campo, ",");
    // Amounts skip CampoCsv because ValorCsv has already turned a decimal comma into a point:
    // 1234,50 becomes 1234.50, with no separator left to quote.
    linha += ValorCsv(q.FieldByName("VALOR")) + ",";
    texto("DATA_BAIXA", ",");
    linha += ValorCsv(q.FieldByName("VALOR_RECEBIDO")) + ",";
    // The comma is followed by a space here, as it is before the last heading.
    texto("CODIGO_TIPO_BAIXA", ", ");
    texto("DESCRICAO_ESPECIE_COBRANCA", "");
    return linha;
}

// Query behind the single-title report. Company, local company, account (EMPENHO) and species are
// inner joins, so a title lacking one of them gives no row; client, bank, currency and the like
// are outer joins and may be absent. The updated value of a foreign-currency title is the
// unsettled part times the index of the day: 100 with 40 settled and an index of 5 gives 300. With
// no national currency configured, NVL makes the comparison false and the ELSE branch applies. A
// title of a company outside EMPRESAS_PERMITIDAS yields no row.
std::string SqlRelatorioTitulo() {
    return "SELECT /*PRG #4049*/ T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.NUMERO_TITULO,\r\n"
           "       '(' || TO_CHAR(T.CODIGO_EMPRESA_LOCAL, 'fm00') || ') ' || EL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,\r\n"
           "       '(' || TO_CHAR(T.CODIGO_EMPRESA, 'fm00') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\r\n"
           "       ET.CODIGO_ESPECIE || ' - ' || ET.DESCRICAO ESPECIE,\r\n"
           "       T.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL CLIENTE,\r\n"
           "       T.CODIGO_CLIENTE_EMITENTE || ' - ' || EMI.RAZAO_SOCIAL RAZAO_SOCIAL_EMITENTE,\r\n"
           "       T.CODIGO_REPRESENTANTE || ' - ' || REP.RAZAO_SOCIAL AGENTE,\r\n"
           "       T.CODIGO_EMPENHO || ' - ' || EMP.DESCRICAO EMPENHO,\r\n"
           "       T.CODIGO_BANCO || ' - ' || B.NOME BANCO,\r\n"
           "       CC.NUMERO_CONTA || ' - ' || CC.NOME CONTA_CORRENTE,\r\n"
           "       T.DATA_EMISSAO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO,\r\n"
           "       I.DESCRICAO MOEDA,\r\n"
           "       T.VALOR, T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.DATA_DESCONTO, IN_.CIFRA CIFRA_MOEDA_NACIONAL, T.ABATIMENTO,\r\n"
           // A title without currency is in the national one.
           "       CASE WHEN T.CODIGO_INDICE IS NOT NULL AND T.CODIGO_INDICE <> NVL(CFG.MOEDA_NACIONAL, T.CODIGO_INDICE)\r\n"
           "            THEN (T.VALOR - ROUND(VORNA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE,"
           " T.CODIGO_INDICE), 2))\r\n"
           "                 * VORNA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :hoje)\r\n"
           "            ELSE VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER) END VALOR_ATUALIZADO,\r\n"
           "       T.USUARIO_CRIACAO || ' ' || TO_CHAR(T.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') CRIACAO,\r\n"
           "       T.OBSERVACAO,\r\n"
           "       'TR' || TO_CHAR(T.SEQUENCIAL_TITULO_RECEBER) || '_' || TO_CHAR(SYSDATE, 'ddmmyyyy_hh24miss') ARQUIVO\r\n"
           "  FROM VORNA_FIN.TITULO_RECEBER T\r\n"
           "  JOIN VORNA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\r\n"
           "  JOIN VORNA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL\r\n"
           "  JOIN VORNA_GER.EMPENHO EMP ON EMP.CODIGO_EMPENHO = T.CODIGO_EMPENHO\r\n"
           "  JOIN VORNA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
           "  CROSS JOIN VORNA.CONFIG_VORNA CFG\r\n"
           "  LEFT JOIN VORNA_FIN.INDICE IN_ ON IN_.CODIGO_INDICE = CFG.MOEDA_NACIONAL\r\n"
           "  LEFT JOIN VORNA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\r\n"
           "  LEFT JOIN VORNA_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\r\n"
           "  LEFT JOIN VORNA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\r\n"
           "  LEFT JOIN VORNA_FIN.CLIENTE EMI ON EMI.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE\r\n"
           "  LEFT JOIN VORNA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\r\n"
           "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\r\n"
           // Only relation rows with an invoice, outer-joined: a title without invoice keeps its row.
           "  LEFT JOIN VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\r\n"
           "        AND EXISTS (SELECT 1 FROM VORNA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA)\r\n"
           " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE\r\n"
           "   AND T.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM VORNA.EMPRESAS_PERMITIDAS EP)";
}

// Keeps one report per title: the UPDATE replaces an existing row, and the INSERT runs when no row
// was touched. SQL%ROWCOUNT has to be read straight after the UPDATE, before another statement
// changes it. The block commits by itself, so the caller has no separate commit to make.
constexpr const char* kGravaAnexo =
    "BEGIN\r\n"
    "  UPDATE VORNA_FIN.TITULO_RECEBER_ANEXO\r\n"
    "     SET NOME_RELATORIO = :NOME_RELATORIO, RELATORIO_APROVACAO = :RELATORIO_APROVACAO\r\n"
    "   WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER;\r\n"
    "  IF SQL%ROWCOUNT = 0 THEN\r\n"
    "    INSERT INTO VORNA_FIN.TITULO_RECEBER_ANEXO\r\n"
    "      (ID_TITULO_RECEBER_ANEXO, SEQUENCIAL_TITULO_RECEBER, NOME_RELATORIO, RELATORIO_APROVACAO)\r\n"
    "    VALUES (VORNA_FIN.SQ_TITULO_RECEBER_ANEXO.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :NOME_RELATORIO, :RELATORIO_APROVACAO);\r\n"
    "  END IF;\r\n"
    "  COMMIT;\r\n"
    "END;";

// Creates a printed item on the band and gives it the common height of 16. A caller that needs
// more, such as a title or the logo, sets Height afterwards.
template <class T> T* Impresso(TQRBand* band, const std::string& nome, double left, double top, double width) {
    T* p = CriaImpresso<T>(band, nome.c_str());
    p->SetBounds(left, top, width, 16);
    return p;
}

// A caption with fixed text. It is left-aligned unless the caller changes Alignment on the
// returned label, as the money headings do.
TQRLabel* Rotulo(TQRBand* band, const std::string& nome, const std::string& caption, double left, double top, double width,
                 bool negrito = false) {
    auto* l = Impresso<TQRLabel>(band, nome, left, top, width);
    l->Caption = caption;
    if (negrito) l->Font.Style = rfsBold;
    return l;
}

// A text bound to a field of ds. AutoSize is off so the item keeps the width given, which
// right-aligned amounts need to line up under their heading.
TQRDBText* Texto(TQRBand* band, const std::string& nome, TDataSet* ds, const char* campo, double left, double top,
                 double width, const char* mascara = "", TTextAlign alinhamento = TTextAlign::Left) {
    auto* t = Impresso<TQRDBText>(band, nome, left, top, width);
    t->DataSet = ds;
    t->DataField = campo;
    t->Mask = mascara;
    t->AutoSize = false;
    t->Alignment = alinhamento;
    return t;
}

// The two reports use the same band names, such as ppHeaderBand1; each band is created on its own
// report r, which is the first argument.
TQRBand* Banda(TQuickRep* r, TQRBandType tipo, const char* nome, double altura) {
    auto* b = new TQRBand(r, tipo);
    b->SetName(nome);
    b->Height = altura;
    return b;
}

// The list report's columns: caption, field, left and width in pixels, whether a money column.
struct TColunaLista {
    // The one description of a list column, read three times: for its heading, for its detail text
    // and, if valor is set, for its total.
    const char* caption;
    const char* campo;
    double esquerda, largura;
    bool valor;
};
// Each column starts two pixels after the previous one ends: 0 + 28 leaves 30 for the next. The
// last one ends at 662 + 80 = 742, the width of the report title, so widening a column means
// moving those to its right.
constexpr TColunaLista kColunasLista[] = {
    {"Emp.", "CODIGO_EMPRESA", 0, 28, false},         {"Chave", "CHAVE", 30, 44, false},
    {"Esp.", "CODIGO_ESPECIE", 76, 28, false},        {"Número", "NUMERO_TITULO", 106, 72, false},
    {"Favorecido", "DESCRICAO_TITULO", 180, 200, false}, {"Emissão", "DATA_EMISSAO", 382, 58, false},
    {"Vencimento", "DATA_VENCIMENTO", 442, 58, false}, {"Vr. Original", "VALOR", 502, 78, true},
    {"Vr. Recebido", "VALOR_RECEBIDO_GRID", 582, 78, true}, {"Vr. Atualizado", "VALOR_ATUALIZADO", 662, 80, true},
};
// Thousands separator and two decimals, shared by the detail amounts and their totals so that the
// two read alike.
constexpr const char* kMascaraValor = ",0.00";

// The single-title report's lines: caption, field, left and width of the caption and of the text.
struct TLinhaOcorrencia {
    // The width serves both the caption and the text below it. The top is relative to the block of
    // lines, not to the band; CriaRelatorioOcorrencia adds the offsets.
    const char* caption;
    const char* campo;
    double esquerda, top, largura;
    const char* mascara;
};
// Rows are 40 apart. With top 80 the caption is placed at 88 and its text at 104, which ends at
// 120, eight before the next caption. In the row at 240 the space between 360 and 560 is left free
// for the discount, which needs several items and is placed separately.
constexpr TLinhaOcorrencia kLinhasOcorrencia[] = {
    {"Local", "RAZAO_SOCIAL_EMPRESA_ORIGEM", 0, 0, 360, ""},
    {"Chave", "CHAVE", 380, 0, 100, ""},
    {"Número", "NUMERO_TITULO", 500, 0, 200, ""},
    {"Empresa", "RAZAO_SOCIAL_EMPRESA", 0, 40, 360, ""},
    {"Espécie", "ESPECIE", 380, 40, 320, ""},
    {"Cliente", "CLIENTE", 0, 80, 360, ""},
    {"Emitente", "RAZAO_SOCIAL_EMITENTE", 380, 80, 320, ""},
    {"Agente", "AGENTE", 0, 120, 360, ""},
    {"Conta Contábil", "EMPENHO", 380, 120, 320, ""},
    {"Banco", "BANCO", 0, 160, 360, ""},
    {"Conta Corrente", "CONTA_CORRENTE", 380, 160, 320, ""},
    {"Movimento", "DATA_EMISSAO", 0, 200, 120, "dd/mm/yyyy"},
    {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", 130, 200, 120, "dd/mm/yyyy"},
    {"Vencimento", "DATA_VENCIMENTO", 260, 200, 110, "dd/mm/yyyy"},
    {"Moeda", "MOEDA", 380, 200, 320, ""},
    {"Valor", "VALOR", 0, 240, 120, ",0.00"},
    {"Multa", "MULTA", 130, 240, 110, ",0.00"},
    {"Mora Diária", "MORA_DIARIA", 250, 240, 110, ",0.0000"},
    {"Abatimento", "ABATIMENTO", 560, 240, 140, ",0.00"},
    {"Valor Atualizado", "VALOR_ATUALIZADO", 0, 280, 160, ",0.00"},
    {"Criação", "CRIACAO", 180, 280, 360, ""},
};

// The list's controls off while its report is shown, and on again however the showing ends.
class TControlesDesligados {
public:
    // Disables the controls in the constructor so that the scope of the object is the time they
    // stay off.
    explicit TControlesDesligados(std::vector<TControl*> controles) : controles_(std::move(controles)) {
        for (TControl* c : controles_) c->SetEnabled(false);
    }
    // Enables each control without recalling whether it was enabled before, so the list passed in
    // should hold just controls that are meant to be on afterwards.
    ~TControlesDesligados() {
        for (TControl* c : controles_) c->SetEnabled(true);
    }
    // A copy would switch the controls back on when it went out of scope, while the original still
    // needs them off.
    TControlesDesligados(const TControlesDesligados&) = delete;
    TControlesDesligados& operator=(const TControlesDesligados&) = delete;

private:
    // Pointers to controls that belong to the form; nothing is deleted here, and the form must
    // outlive this object.
    std::vector<TControl*> controles_;
};

// The preview form in F_Preview, released with the global cleared however the showing ends.
struct TPreviewLiberado {
    // The global is assigned after the form has been built. If the constructor throws, F_Preview
    // keeps its earlier value and the destructor doesn't run.
    explicit TPreviewLiberado(TComponent* dono) { F_Preview = new TF_Preview(dono); }
    ~TPreviewLiberado() {
        // The pointer is taken aside and the global cleared before the delete, so that code
        // running while the form is torn down doesn't reach it through F_Preview.
        TF_Preview* preview = F_Preview;
        F_Preview = nullptr;
        delete preview;
    }
    // A copy going out of scope would release the preview while the original was still showing it.
    TPreviewLiberado(const TPreviewLiberado&) = delete;
    TPreviewLiberado& operator=(const TPreviewLiberado&) = delete;
};

}  // namespace

// Creates the export dialog and both reports and connects their buttons. Q_Titulo_Receber and
// DS_Titulo_Receber must already exist, since the list report is bound to them here.
void TF_Titulo_Receber_Novo::CriaRelatorios() {
    OpenDialog1 = CreateComponent<TOpenDialog>(this, "OpenDialog1");
    b_exportar->OnClick = [this](TObject* s) { b_exportarClick(s); };
    B_Print->OnClick = [this](TObject* s) { B_PrintClick(s); };
    B_Print->SetEnabled(true);
    CriaRelatorioLista();
    CriaRelatorioOcorrencia();
}

// Builds the list report in code, band by band. The situation boxes, the company and the user stay
// blank here; B_PrintClick fills them before each showing.
void TF_Titulo_Receber_Novo::CriaRelatorioLista() {
    ppBDEPipeline1 = CreateComponent<TppDBPipeline>(this, "ppBDEPipeline1");
    ppBDEPipeline1->DataSource = DS_Titulo_Receber;
    TppReport* r = ppRelatorio = CreateComponent<TppReport>(this, "ppRelatorio");
    r->DataPipeline = ppBDEPipeline1;
    // The report walks the list's own query, so it prints the titles of the current search.
    r->DataSet = Q_Titulo_Receber;
    r->ReportTitle = "Listagem de Títulos a Receber";
    r->SetPaperName("A4");
    r->Page.TopMargin = r->Page.BottomMargin = r->Page.LeftMargin = r->Page.RightMargin = 6.35;
    r->Font.Size = 7;

    // The header's 76 pixels hold three rows: the title from 4, the situations and company at 32,
    // and the column headings at 56.
    TQRBand* cabecalho = Banda(r, TQRBandType::rbPageHeader, "ppHeaderBand1", 76);
    cabecalho->Frame.DrawBottom = true;
    auto* titulo = Rotulo(cabecalho, "ppLabel1", "Listagem de Títulos a Receber", 0, 4, 742, true);
    titulo->Font.Size = 12;
    titulo->Height = 22;
    titulo->Alignment = TTextAlign::Center;
    // The situation boxes share row and width, so just the name, the caption and the left position
    // vary.
    auto marca = [&](const char* nome, const char* caption, double left) {
        auto* c = Impresso<TQRCheckBox>(cabecalho, nome, left, 32, 80);
        c->Caption = caption;
        return c;
    };
    ppCheckAbertos = marca("ppCheckAbertos", "Abertos", 0);
    ppCheckLiquidados = marca("ppCheckLiquidados", "Liquidados", 90);
    ppCheckVencidos = marca("ppCheckVencidos", "Vencidos", 190);
    Rotulo(cabecalho, "ppLabel2", "Empresa:", 300, 32, 50, true);
    ppLblEmpresa = Rotulo(cabecalho, "ppLblEmpresa", "", 352, 32, 390);
    // ppLabel1 and ppLabel2 are taken, so numbering goes on from 3. One counter runs through
    // headings, detail texts, total and footer: the ten headings are ppLabel3 to ppLabel12 and the
    // detail texts ppDBText13 to ppDBText22, so no number is used twice.
    int n = 3;
    for (const TColunaLista& c : kColunasLista) {
        auto* l = Rotulo(cabecalho, "ppLabel" + std::to_string(n++), c.caption, c.esquerda, 56, c.largura, true);
        // Headings of money columns go to the right, to stand over the right-aligned amounts.
        if (c.valor) l->Alignment = TTextAlign::Right;
        l->AutoSize = false;
    }

    TQRBand* detalhe = Banda(r, TQRBandType::rbDetail, "ppDetailBand1", 16);
    // Uses the same left and width as the headings, so each text falls under its caption. Text
    // columns get an empty mask.
    for (const TColunaLista& c : kColunasLista)
        Texto(detalhe, "ppDBText" + std::to_string(n++), Q_Titulo_Receber, c.campo, c.esquerda, 1, c.largura,
              c.valor ? kMascaraValor : "", c.valor ? TTextAlign::Right : TTextAlign::Left);

    // The totals of the three money columns.
    TQRBand* resumo = Banda(r, TQRBandType::rbSummary, "ppSummaryBand1", 22);
    resumo->Frame.DrawTop = true;
    Rotulo(resumo, "ppLabel" + std::to_string(n++), "Total", 0, 4, 100, true);
    // The total sits at the position of its own column. The expression is made from the field
    // name, so VALOR gives SUM(VALOR); a column newly flagged as money gets its total with no
    // further change.
    for (const TColunaLista& c : kColunasLista) {
        if (!c.valor) continue;
        auto* total = Impresso<TQRExpr>(resumo, "ppTotal" + std::string(c.campo), c.esquerda, 4, c.largura);
        total->Expression = std::string("SUM(") + c.campo + ")";
        total->Mask = kMascaraValor;
        total->Font.Style = rfsBold;
        total->Alignment = TTextAlign::Right;
        total->AutoSize = false;
    }

    TQRBand* rodape = Banda(r, TQRBandType::rbPageFooter, "ppFooterBand1", 22);
    rodape->Frame.DrawTop = true;
    Rotulo(rodape, "ppLabel" + std::to_string(n++), "VORNA - Sistemas Corporativos", 0, 4, 200);
    Rotulo(rodape, "ppLabel" + std::to_string(n++), "Emissão:", 260, 4, 50, true);
    auto* emissao = Impresso<TQRSysData>(rodape, "ppSystemVariable1", 312, 4, 110);
    emissao->Data = TQRSysDataType::qrsDateTime;
    emissao->DisplayFormat = "dd/mm/yyyy hh:nn";
    // Empty until B_PrintClick writes the database user into it.
    ppLblUsuario = Rotulo(rodape, "ppLblUsuario", "", 520, 4, 222);
    ppLblUsuario->Alignment = TTextAlign::Right;
    ppLblUsuario->AutoSize = false;
}

// Builds the single-title report on its own query, so that showing or storing it leaves the list's
// dataset and its current record alone.
void TF_Titulo_Receber_Novo::CriaRelatorioOcorrencia() {
    Q_RelatorioTituloReceber = CreateComponent<TQuery>(this, "Q_RelatorioTituloReceber");
    Q_RelatorioTituloReceber->SetDatabaseName("Data_Base");
    Q_RelatorioTituloReceber->SetCachedUpdates(true);
    // Just the text is set; GeraRelatorio binds the key and date and opens the query for each run.
    Q_RelatorioTituloReceber->SQL.SetText(SqlRelatorioTitulo());
    DS_RelatorioTituloReceber = CreateComponent<TDataSource>(this, "DS_RelatorioTituloReceber");
    DS_RelatorioTituloReceber->SetDataSet(Q_RelatorioTituloReceber);
    ppDBPipelineRelatorioTituloReceber = CreateComponent<TppDBPipeline>(this, "ppDBPipelineRelatorioTituloReceber");
    ppDBPipelineRelatorioTituloReceber->DataSource = DS_RelatorioTituloReceber;

    TppReport* r = ppReport_Ocorrencia = CreateComponent<TppReport>(this, "ppReport_Ocorrencia");
    r->DataPipeline = ppDBPipelineRelatorioTituloReceber;
    r->DataSet = Q_RelatorioTituloReceber;
    r->ReportTitle = "Título a Receber Manual";
    r->SetPaperName("Carta");
    // A starting value; GeraRelatorio sets the device again on both its paths, screen or PDF.
    r->DeviceType = dtPDFFile;
    r->Page.TopMargin = r->Page.BottomMargin = r->Page.LeftMargin = r->Page.RightMargin = 6.35;
    r->Font.Size = 8;
    // Logo and user are filled in when printing starts, and this covers both the preview and the
    // stored PDF.
    r->BeforePrint = [this](TQuickRep* s, bool&) { ppReport_OcorrenciaBeforePrint(s); };

    TQRBand* cabecalho = Banda(r, TQRBandType::rbPageHeader, "ppHeaderBand1", 60);
    cabecalho->Frame.DrawBottom = true;
    ppImgLogotipo = Impresso<TQRImage>(cabecalho, "ppImgLogotipo", 0, 4, 160);
    ppImgLogotipo->Height = 48;
    // The picture is fitted to the 160 by 48 area, whatever its own size.
    ppImgLogotipo->Stretch = true;
    auto* titulo = Rotulo(cabecalho, "ppLabel1", "Título a Receber Manual", 176, 16, 560, true);
    titulo->Font.Size = 14;
    titulo->Height = 24;

    TQRBand* detalhe = Banda(r, TQRBandType::rbDetail, "ppDetailBand1", 380);
    // ppLabel1 is the title, so the lines begin at 2. A caption and its text share a number,
    // ppLabel2 with ppDBText2, which is why the counter moves on in the second call and not in the
    // first.
    int n = 2;
    for (const TLinhaOcorrencia& l : kLinhasOcorrencia) {
        // The caption starts 8 below the line's top and the text 24 below, so the 16-pixel caption
        // ends exactly where the text begins.
        Rotulo(detalhe, "ppLabel" + std::to_string(n), l.caption, l.esquerda, 8 + l.top, l.largura, true);
        Texto(detalhe, "ppDBText" + std::to_string(n++), Q_RelatorioTituloReceber, l.campo, l.esquerda, 24 + l.top, l.largura,
              l.mascara);
    }
    // The discount: its value, the caption between, and its date.
    Rotulo(detalhe, "ppLabel" + std::to_string(n), "Desconto", 370, 248, 180, true);
    // These items fill the gap left in the row at 240: the caption at 248 and the values at 264
    // match the 8 and 24 offsets of the table's lines.
    Texto(detalhe, "ppDBText" + std::to_string(n++), Q_RelatorioTituloReceber, "DESCONTO", 370, 264, 60, ",0.00");
    Rotulo(detalhe, "ppLabel" + std::to_string(n++), "%        Até", 432, 264, 60);
    Texto(detalhe, "ppDBText" + std::to_string(n++), Q_RelatorioTituloReceber, "DATA_DESCONTO", 494, 264, 70, "dd/mm/yyyy");
    Rotulo(detalhe, "ppLabel" + std::to_string(n), "Observação", 0, 328, 200, true);
    TQRDBText* observacao =
        Texto(detalhe, "ppDBText" + std::to_string(n++), Q_RelatorioTituloReceber, "OBSERVACAO", 0, 344, 740);
    // The note can be longer than its line. It is the lowest item in the detail band, so it has
    // room to grow without running over another one.
    observacao->AutoStretch = true;

    TQRBand* rodape = Banda(r, TQRBandType::rbPageFooter, "ppFooterBand1", 24);
    rodape->Frame.DrawTop = true;
    Rotulo(rodape, "ppLabel" + std::to_string(n++), "VELTRANO Software", 0, 5, 150);
    // Written by ppReport_OcorrenciaBeforePrint on each run.
    ppLblUsuarioOcorrencia = Rotulo(rodape, "ppLblUsuarioOcorrencia", "", 190, 5, 220);
    Rotulo(rodape, "ppLabel" + std::to_string(n++), "Emissão:", 420, 5, 52, true);
    auto* emissao = Impresso<TQRSysData>(rodape, "ppSystemVariable1", 474, 5, 110);
    emissao->Data = TQRSysDataType::qrsDateTime;
    emissao->DisplayFormat = "dd/mm/yyyy hh:nn";
    Rotulo(rodape, "ppLabel" + std::to_string(n++), "Página:", 640, 5, 44, true);
    auto* pagina = Impresso<TQRSysData>(rodape, "ppSystemVariable2", 686, 5, 50);
    pagina->Data = TQRSysDataType::qrsPageNumber;
}

// Writes the titles found to a file chosen by the user. Cancelling the dialog leaves quietly; a
// missing name or an empty search shows a message and then aborts.
void TF_Titulo_Receber_Novo::b_exportarClick(TObject*) {
    if (!OpenDialog1->Execute()) return;
    if (OpenDialog1->FileName.empty()) {
        MessageDlg("ATENÇÃO: Escolha um arquivo de saída válido !", mtError, {mbOK});
        Abort();
    }
    TQuery& q = *Q_Titulo_Receber;
    // Checked in this order because a list that hasn't been searched yet has a closed query.
    if (!q.Active() || q.IsEmpty()) {
        MessageDlg("Não há dados para serem gerados !", mtInformation, {mbOK});
        Abort();
    }
    // Written beside the target and renamed when complete: a failure keeps an earlier file.
    WriteThroughTemp(OpenDialog1->FileName + ".csv", [&](const std::string& temporario) {
        // Binary mode keeps the explicit CR LF endings as they are; text mode on Windows would
        // write a second CR.
        std::ofstream out(temporario, std::ios::binary | std::ios::trunc);
        if (!out) throw EInOutError("Não foi possível criar o arquivo " + temporario);
        out << EncodeCp1252(kCabecalhoCsv) << "\r\n";
        // Starts from the first title, whichever one is selected, and moves the list's own cursor
        // along the way.
        for (q.First(); !q.Eof(); q.Next()) out << EncodeCp1252(LinhaCsv(q)) << "\r\n";
        // Closed before the check because buffered data may fail to be written only at this point.
        // The exception leaves the lambda, so the unfinished file doesn't take the target's place.
        out.close();
        if (!out) throw EInOutError("Não foi possível gravar o arquivo " + temporario);
    });
    MessageDlg("Arquivo gerado !", mtInformation, {mbOK});
}

// Copies the search's choices into the report header, then previews the list.
void TF_Titulo_Receber_Novo::B_PrintClick(TObject* sender) {
    TF_EntryGrid2::B_PrintClick(sender);
    ppCheckAbertos->Checked = CheckBox1->Checked();
    ppCheckLiquidados->Checked = CheckBox2->Checked();
    ppCheckVencidos->Checked = CheckBox3->Checked();
    ppLblUsuario->Caption = Trim(RetornaUsuarioBanco());
    ppLblEmpresa->Caption = DBLookupComboBox1->Text();
    // The header is filled for whoever calls, but the preview opens just for the form's own print
    // button.
    if (sender != B_Print) return;
    TControlesDesligados desligados({Panel_ToolBar, pnlPesquisa, grd_TituloReceber, pnlSelecao});
    // With a grid ordering in force the query is run again, so the report is prepared from freshly
    // opened rows starting at the first.
    if (!OrdenacaoCxGrid.empty()) {
        Q_Titulo_Receber->Close();
        Q_Titulo_Receber->Open();
    }
    // Declared after the disabled controls, so it is destroyed first: the preview is gone before
    // the list can be used again.
    TPreviewLiberado preview(this);
    ppRelatorio->DeviceType = dtScreen;
    ppRelatorio->Prepare();
    F_Preview->Execute(ppRelatorio);
}

// Runs the report for one title. GeraArquivo 1 stores it as a PDF without showing it; another
// value previews it, and 0 also tells the user when the title has no data. Data is the day for
// which settled amounts and the currency index are taken.
void TF_Titulo_Receber_Novo::GeraRelatorio(int GeraArquivo, TDateTime Data, double Chave) {
    TQuery& q = *Q_RelatorioTituloReceber;
    // Closed first, since the same query serves each run and must be opened anew with the new key.
    q.Close();
    q.ParamByName("CHAVE").SetAsFloat(Chave);
    q.ParamByName("HOJE").SetAsDate(Data);
    // The SQL names the date both as :HOJE and :hoje. If names differing in case are kept as
    // separate parameters, this fills the second; otherwise it sets the same one again to the same
    // value.
    if (TParam* p = q.Params().FindParam("hoje")) p->SetAsDate(Data);
    q.Open();
    // Closes the query on each way out: no data, preview finished, report stored, or an exception.
    struct TFecha {
        TQuery& q;
        ~TFecha() { q.Close(); }
    } fecha{q};
    // Also reached when the company isn't among those permitted to the user. In store mode the
    // return is silent, so the caller has to look for the stored row if it needs to be sure.
    if (q.IsEmpty()) {
        if (GeraArquivo == 0) MessageDlg("Não Existe dados para ser impresso.", mtInformation, {mbOK});
        return;
    }
    if (GeraArquivo != 1) {
        ppReport_Ocorrencia->DeviceType = dtScreen;
        TPreviewLiberado preview(this);
        ppReport_Ocorrencia->Prepare();
        F_Preview->Execute(ppReport_Ocorrencia);
        return;
    }
    // For key 12 the name is TR12_, the date and time of the database server, and .PDF. It serves
    // both as the temporary file's name and as the stored NOME_RELATORIO.
    const std::string nome = q.FieldByName("ARQUIVO")->AsString() + ".PDF";
    // The PDF lives in the private temporary folder only until it is stored.
    const std::string arquivo = TempFolder() + nome;
    // Set up before printing, so a file left half written by a failed print is removed too. It
    // holds a reference to arquivo, which is declared earlier and so outlives it. A failed removal
    // is ignored.
    struct TApaga {
        const std::string& arquivo;
        ~TApaga() {
            std::error_code erro;
            std::filesystem::remove(arquivo, erro);
        }
    } apaga{arquivo};
    ppReport_Ocorrencia->DeviceType = dtPDFFile;
    ppReport_Ocorrencia->TextFileName = arquivo;
    // Without this a dialog could wait for an answer in a run that is meant to go unattended.
    ppReport_Ocorrencia->ShowPrintDialog = false;
    ppReport_Ocorrencia->Print();
    auto grava = std::make_unique<TQuery>();
    grava->SetDatabaseName("Data_Base");
    grava->SQL.SetText(kGravaAnexo);
    grava->ParamByName("NOME_RELATORIO").SetAsString(nome);
    // The whole PDF is read into memory here, so the file has to be complete; Print has returned
    // by then.
    grava->ParamByName("RELATORIO_APROVACAO").SetAsBlob(ReadWholeFile(arquivo));
    grava->ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(Chave);
    // Replaces the title's earlier report or adds the first one, and commits within the block.
    grava->ExecSQL();
}

// Called before each print. The logo is loaded once, but the user name is written each time.
void TF_Titulo_Receber_Novo::ppReport_OcorrenciaBeforePrint(TObject*) {
    if (ppImgLogotipo->Enabled && ppImgLogotipo->Tag == 0) {
        // Marked before the attempt, so a logo that failed to load isn't tried again on each later
        // report of this form.
        ppImgLogotipo->Tag = 1;
        try {
            // A null result leaves the picture empty, the same outcome as an exception.
            if (auto logo = RetornaLogotipoEmpresa()) ppImgLogotipo->Picture.SetBitmap(*logo);
        } catch (...) {
            // no logo: the report prints with an empty logo area
        }
    }
    ppLblUsuarioOcorrencia->Caption = "Usuário: " + RetornaUsuarioBanco();
}

}  // namespace vorna
