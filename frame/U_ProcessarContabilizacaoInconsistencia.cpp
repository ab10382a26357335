/*
 * Shows accounting inconsistencies in a read-only grid and prints the same rows as an A4 report.
 * Grid and report read one dataset, and a single table of columns gives both their fields, titles
 * and widths. The constructor builds the query, the grid and the report in that order, since each
 * needs the one before or its data source, and then has FormCreate work out the company and period
 * texts. Those texts reach the report's header only when printing starts.
 */
#include "frame/U_ProcessarContabilizacaoInconsistencia.h"

#include "frame/U_Funcoes.h"
#include "platform/base/DateTime.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ppReport.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

// Starts null and is not set by the constructor, so code that goes through this pointer must
// assign it first.
TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

struct TColunaInconsistencia {
    const char* campo;
    const char* titulo;
    double esquerda, largura;   // on the report
};
// Each column starts 5 after the end of the one before: Data begins at 60 and is 70 wide, so Chave
// begins at 135. Widening a column means moving all those to its right; the last one now ends at
// 430 + 310 = 740.
constexpr TColunaInconsistencia kColunas[] = {
    {"CODIGO_EMPRESA", "Empresa", 0, 55},  {"DATA", "Data", 60, 70},
    {"CHAVE", "Chave", 135, 110},          {"ESPECIE", "Espécie", 250, 80},
    {"DOCUMENTO", "Documento", 335, 90},   {"DESCRICAO", "Descrição", 430, 310},
};

// Creates a printed item with the band as its owner, so the caller must not delete it. The height
// is 17 for all; a caller that needs more sets it afterwards.
template <class T> T* Impresso(TQRBand* band, const char* nome, double left, double top, double width) {
    T* p = new T(band);
    p->SetName(nome);
    p->SetBounds(left, top, width, 17);
    return p;
}

TQRLabel* Rotulo(TQRBand* band, const char* nome, const std::string& caption, double left, double top,
                 double width, bool negrito = false) {
    auto* l = Impresso<TQRLabel>(band, nome, left, top, width);
    l->Caption = caption;
    if (negrito) l->Font.Style = fsBold;
    return l;
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(TComponent* owner)
    : TF_Single_Form5(owner) {
    SetName("F_ProcessarContabilizacaoInconsistencia");
    SetCaption("Inconsistências Contábeis");
    Width = 800;
    Height = 450;

    Q_Inconsistencia = CreateComponent<TQuery>(this, "Q_Inconsistencia");
    Q_Inconsistencia->SetDatabaseName("Data_Base");
    // The description comes twice: whole as DESCRICAO_ERRO through i.*, and cut to 250 characters
    // as DESCRICAO. The grid uses the short one and the report the whole one, so neither can be
    // dropped. The dataset must be open before either of them has rows to show.
    Q_Inconsistencia->SQL = TStringList{"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao",
                                        "  from vorna_fis.inconsistencia_contabilizacao i", "order by i.data,",
                                        "         i.especie"};
    DS_Inconsistencia = CreateComponent<TDataSource>(this, "DS_Inconsistencia");
    DS_Inconsistencia->SetDataSet(Q_Inconsistencia);

    B_Imprime = CriaBotao(this, ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório",
                          [this](TObject* s) { B_ImprimeClick(s); });
    B_Imprime->Layout = TButtonLayout::blGlyphTop;

    cxGrid1 = CreateComponent<TcxGrid>(this, "cxGrid1", this);
    cxGrid1->Align = TAlign::alClient;
    cxGrid1DBTableView1 = CreateComponent<TcxGridDBTableView>(this, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->SetDataSource(DS_Inconsistencia);
    cxGrid1DBTableView1->ShowFooter = true;
    cxGrid1DBTableView1->Editing = false;
    for (const TColunaInconsistencia& c : kColunas) {
        TcxGridDBColumn* col = cxGrid1DBTableView1->CreateColumn(std::string("cxGrid1DBTableView1") + c.campo);
        col->FieldName = c.campo;
        col->Caption = c.titulo;
        // The list's columns as wide as the report's, so that the description reads whole.
        col->Width = static_cast<int>(c.largura);
    }
    // The lookup is by field name and its result is used at once, so CODIGO_EMPRESA has to remain
    // in kColunas. Its footer counts the rows; it does not add up company codes.
    TcxGridColumn* empresa = cxGrid1DBTableView1->GetColumnByFieldName("CODIGO_EMPRESA");
    empresa->FooterKind = TcxSummaryKind::skCount;
    empresa->FooterFormat = "Total:,0";
    cxGrid1Level1 = CreateComponent<TcxGridLevel>(this, "cxGrid1Level1");
    cxGrid1Level1->SetGridView(cxGrid1DBTableView1);
    cxGrid1->AddLevel(cxGrid1Level1);

    CriaRelatorio();
    OnShow = [this](TObject* s) { FormShow(s); };
    FormCreate(this);
}

// Lays out the header, detail and footer bands. It relies on Q_Inconsistencia and
// DS_Inconsistencia, so it must run after they are created.
void TF_ProcessarContabilizacaoInconsistencia::CriaRelatorio() {
    Q_Relatorio = CreateComponent<TppDBPipeline>(this, "Q_Relatorio");
    Q_Relatorio->DataSource = DS_Inconsistencia;
    Relatorio = CreateComponent<TppReport>(this, "Relatorio");
    Relatorio->DataPipeline = Q_Relatorio;
    Relatorio->ReportTitle = "Relação Inconsistências Contabilização";
    Relatorio->SetPaperName("A4");
    Relatorio->Page.LeftMargin = Relatorio->Page.RightMargin = Relatorio->Page.TopMargin = 6.35;
    Relatorio->Page.BottomMargin = 19.05;
    Relatorio->BeforePrint = [this](TQuickRep* s, bool&) { RelatorioBeforePrint(s); };

    auto* cabecalho = new TQRBand(Relatorio, TQRBandType::rbPageHeader);
    cabecalho->SetName("ppHeaderBand1");
    cabecalho->Height = 90;
    auto* titulo = Rotulo(cabecalho, "ppLabel1", "Relação Inconsistências Contabilização", 0, 0, 400, true);
    titulo->Font.Size = 12;
    Rotulo(cabecalho, "ppLabel2", "Empresa:", 0, 26, 60, true);
    pplbEmpresa = Rotulo(cabecalho, "pplbEmpresa", "", 62, 26, 400);
    Rotulo(cabecalho, "ppLabel3", "Período:", 0, 44, 60, true);
    pplbPeriodo = Rotulo(cabecalho, "pplbPeriodo", "", 62, 44, 300);
    // The column titles continue the numbering of the three fixed labels: six columns give
    // ppLabel4 to ppLabel9. The footer starts at ppLabel10, so a seventh column would take a name
    // already used there. At top 70 and height 17 the titles end at 87, inside the band's 90.
    int n = 4;
    for (const TColunaInconsistencia& c : kColunas) {
        const std::string nome = "ppLabel" + std::to_string(n++);
        Rotulo(cabecalho, nome.c_str(), c.titulo, c.esquerda, 70, c.largura, true);
    }

    auto* detalhe = new TQRBand(Relatorio, TQRBandType::rbDetail);
    detalhe->SetName("ppDetailBand1");
    // Room for two lines of 17, which only the wrapped description uses; the other fields keep to
    // the first line.
    detalhe->Height = 34;
    n = 1;
    for (const TColunaInconsistencia& c : kColunas) {
        const std::string nome = "ppDBText" + std::to_string(n++);
        auto* t = Impresso<TQRDBText>(detalhe, nome.c_str(), c.esquerda, 0, c.largura);
        t->AutoSize = false;
        t->DataSet = Q_Inconsistencia;
        // The report prints the whole description, wrapped; the grid shows its first characters.
        t->DataField = std::string(c.campo) == "DESCRICAO" ? "DESCRICAO_ERRO" : c.campo;
        // Wrapping follows from the field chosen just above, so DataField has to be set first.
        t->WordWrap = t->DataField == "DESCRICAO_ERRO";
        if (t->WordWrap) t->Height = 34;
    }

    auto* rodape = new TQRBand(Relatorio, TQRBandType::rbPageFooter);
    rodape->SetName("ppFooterBand1");
    rodape->Height = 24;
    rodape->Frame.DrawTop = true;
    Rotulo(rodape, "ppLabel10", "Vorna - Sistemas Corporativos - RB", 0, 4, 260);
    Rotulo(rodape, "ppLabel11", "Emissão:", 400, 4, 55);
    auto* emissao = Impresso<TQRSysData>(rodape, "ppSystemVariable1", 455, 4, 80);
    emissao->Data = TQRSysDataType::qrsDate;
    Rotulo(rodape, "ppLabel12", "Pag.:", 640, 4, 35);
    auto* pagina = Impresso<TQRSysData>(rodape, "ppSystemVariable2", 675, 4, 40);
    pagina->Data = TQRSysDataType::qrsPageNumber;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(TObject* sender) {
    TF_Single_Form5::FormCreate(sender);
    const Variant empresa = RetornaEmpresaAtual();
    // With no current company the lookup is made with 0, because a cleared Variant has no number
    // to convert.
    sEmpresaContabil = RetornaNomeEmpresa(VarIsClear(empresa) ? 0 : empresa.AsDouble());
    // The date is taken from the server and not from the workstation, whose clock may differ.
    const std::string inicio = FormatDateTime("dd/mm/yyyy", RetornaDataHoraServidor());
    const std::string fim = FormatDateTime("dd/mm/yyyy", RetornaDataHoraServidor());
    sPeriodoContabil = inicio + " a " + fim;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(TObject*) {}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(TObject*) {
    // The device is set on each click, so the output goes to the printer whatever the report was
    // last set to.
    Relatorio->DeviceType = dtPrinter;
    Relatorio->Print();
}

// Copies the texts when printing starts and not when the report is built: CriaRelatorio runs
// before FormCreate has filled them. A change to either text after construction therefore still
// reaches the paper.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(TObject*) {
    pplbEmpresa->Caption = sEmpresaContabil;
    pplbPeriodo->Caption = sPeriodoContabil;
}

}  // namespace vorna
