// The divergence report of the boleto homologation: its query over the work table with the
// descriptions of each row's title, and a Letter page with the logo, the row's company, bank,
// agency, account and species in the header, one line per changed setting whose texts grow with
// their length, and the product, user, time of issue and page count in the footer.
#include "boleto/issuing/U_Rel_DivergenciaHomologacao.h"

#include "frame/U_Funcoes.h"
#include "frame/forms/U_Preview.h"
#include "frame/forms/U_Relatorio_Default.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/Graphics.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ppReport.h"

namespace vorna {

TF_Rel_DivergenciaHomologacao* F_Rel_DivergenciaHomologacao = nullptr;

namespace {

// The inner joins mean a divergence row is listed only when its title, company, account, species,
// agency and bank are all found. The account is the one stored in the divergence row, and the
// bank's name comes through that account's agency, while the bank code beside it is read from the
// title. LPAD gives the company two digits, so company 3 prints as (03) straight before its name.
constexpr const char* kSqlDivergencia =
    "SELECT d.SEQUENCIAL_CONTA_CORRENTE,\r\n"
    "       e.ID_ESPECIE_COBRANCA || ' - ' || e.DESCRICAO ESPECIE_COBRANCA_DESCRICAO,\r\n"
    "       d.SEQUENCIAL_TITULO_RECEBER,\r\n"
    "       '(' || LPAD(tr.CODIGO_EMPRESA, 2, '0') || ')' || emp.RAZAO_SOCIAL RAZAO_SOCIAL,\r\n"
    "       tr.CODIGO_BANCO || ' - ' || b.NOME BANCO_DESCRICAO,\r\n"
    "       a.CODIGO_AGENCIA || ' - ' || a.NOME AGENCIA_DESCRICAO,\r\n"
    "       c.NUMERO_CONTA || '-' || c.DIGITO || ' - ' || c.NOME CONTA_DESCRICAO,\r\n"
    "       d.CAMPO_ALTERADO,\r\n"
    "       d.VALOR_ANTIGO,\r\n"
    "       d.VALOR_NOVO\r\n"
    "  FROM VORNA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO d\r\n"
    " INNER JOIN VORNA_FIN.CONTA_CORRENTE c ON c.SEQUENCIAL_CONTA_CORRENTE = d.SEQUENCIAL_CONTA_CORRENTE\r\n"
    " INNER JOIN VORNA_FIN.TITULO_RECEBER tr ON tr.SEQUENCIAL_TITULO_RECEBER = d.SEQUENCIAL_TITULO_RECEBER\r\n"
    " INNER JOIN VORNA_FIS.EMPRESA emp ON emp.CODIGO_EMPRESA = tr.CODIGO_EMPRESA\r\n"
    " INNER JOIN VORNA_FIN.ESPECIE_COBRANCA e ON e.ID_ESPECIE_COBRANCA = d.ID_ESPECIE_COBRANCA\r\n"
    " INNER JOIN VORNA_FIN.AGENCIA a ON a.SEQUENCIAL_AGENCIA = c.SEQUENCIAL_AGENCIA\r\n"
    " INNER JOIN VORNA_FIN.BANCO b ON b.CODIGO_BANCO = a.CODIGO_BANCO\r\n"
    " ORDER BY d.CAMPO_ALTERADO";

// The header's captions and the columns of the current line they show.
struct TLinhaCabecalho {
    const char* rotulo;
    const char* campo;
};
constexpr TLinhaCabecalho kCabecalho[] = {
    {"Empresa:", "RAZAO_SOCIAL"},
    {"Banco:", "BANCO_DESCRICAO"},
    {"Agência:", "AGENCIA_DESCRICAO"},
    {"Conta Corrente:", "CONTA_DESCRICAO"},
    {"Espécie Cobrança:", "ESPECIE_COBRANCA_DESCRICAO"},
};

// The detail's columns: title, field, left and width in pixels of the 768-pixel band.
struct TColunaDivergencia {
    const char* titulo;
    const char* campo;
    double esquerda, largura;
};
// The columns leave a gap of 8 pixels and fill the band exactly: 0 + 224 = 224, then 232 + 264 =
// 496, then 504 + 264 = 768. The same table places the titles in the page header and the texts in
// the detail, so a changed width moves both together.
constexpr TColunaDivergencia kColunas[] = {
    {"Campo Alterado", "CAMPO_ALTERADO", 0, 224},
    {"Valor Antigo", "VALOR_ANTIGO", 232, 264},
    {"Valor Novo", "VALOR_NOVO", 504, 264},
};

// The height is fixed at 16 pixels for one line of text. The logo and the report title need more,
// so they set Height after this call; setting it earlier would be overwritten here.
template <class T> T* Impresso(TQRBand* band, const std::string& nome, double left, double top, double width) {
    T* p = CriaImpresso<T>(band, nome.c_str());
    p->SetBounds(left, top, width, 16);
    return p;
}

// Captions are bold unless the caller passes false, as the footer does for its first text and for
// the user name.
TQRLabel* Rotulo(TQRBand* band, const std::string& nome, const std::string& caption, double left, double top,
                 double width, bool negrito = true) {
    auto* l = Impresso<TQRLabel>(band, nome, left, top, width);
    l->Caption = caption;
    if (negrito) l->Font.Style = rfsBold;
    return l;
}

}  // namespace

// The chain query, data source, pipeline is built before CriaRelatorio runs, because that method
// copies these pointers into the report and its texts.
TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao(TComponent* owner) : TFilter(owner) {
    SetName("F_Rel_DivergenciaHomologacao");
    SetCaption("Divergências Homologação Boleto");
    Q_DivergenciaHomologacaoBoleto = CreateComponent<TQuery>(this, "Q_DivergenciaHomologacaoBoleto");
    Q_DivergenciaHomologacaoBoleto->SetDatabaseName("Data_Base");
    Q_DivergenciaHomologacaoBoleto->SQL.SetText(kSqlDivergencia);
    DS_DivergenciaHomologacaoBoleto = CreateComponent<TDataSource>(this, "DS_DivergenciaHomologacaoBoleto");
    DS_DivergenciaHomologacaoBoleto->SetDataSet(Q_DivergenciaHomologacaoBoleto);
    ppDB_DivergenciaHomologacaoBoleto = CreateComponent<TppDBPipeline>(this, "ppDB_DivergenciaHomologacaoBoleto");
    ppDB_DivergenciaHomologacaoBoleto->DataSource = DS_DivergenciaHomologacaoBoleto;
    CriaRelatorio();
}

// One counter numbers the controls across all three bands, so names don't repeat: labels and texts
// 1 to 5 in the header rows, labels 6 to 8 for the column titles, texts 9 to 11 in the detail,
// labels 12 to 14 in the footer. A line added to kCabecalho or kColunas shifts the numbers after
// it.
void TF_Rel_DivergenciaHomologacao::CriaRelatorio() {
    TppReport* r = ppR_DivergenciaHomologacao = CreateComponent<TppReport>(this, "ppR_DivergenciaHomologacao");
    r->DataPipeline = ppDB_DivergenciaHomologacaoBoleto;
    r->DataSet = Q_DivergenciaHomologacaoBoleto;   // the preview lays the report out without printing it
    r->ReportTitle = "Divergências Homologação Boleto";
    r->SetPaperName("Letter");
    r->Page.TopMargin = r->Page.BottomMargin = r->Page.LeftMargin = r->Page.RightMargin = 6.35;
    r->Font.Size = 8;
    r->BeforePrint = [this](TQuickRep* s, bool&) { ppR_DivergenciaHomologacaoBeforePrint(s); };

    auto* cabecalho = new TQRBand(r, TQRBandType::rbPageHeader);
    cabecalho->SetName("ppHeaderBand1");
    cabecalho->Height = 166;
    cabecalho->Frame.DrawBottom = true;
    ppImgLogotipo = Impresso<TQRImage>(cabecalho, "ppImgLogotipo", 0, 0, 160);
    ppImgLogotipo->Height = 48;
    ppImgLogotipo->Stretch = true;
    ppLblTitulo = Rotulo(cabecalho, "ppLblTitulo", "", 176, 12, 592);
    ppLblTitulo->Font.Size = 14;
    ppLblTitulo->Height = 24;
    // Five rows at a pitch of 17 start at 58, 75, 92, 109 and 126, so the last ends at 142. The
    // column titles at 146 end at 162, inside the band's height of 166. A sixth header row would
    // start at 143 and run into them.
    double top = 58;
    int n = 1;
    for (const TLinhaCabecalho& l : kCabecalho) {
        Rotulo(cabecalho, "ppLabel" + std::to_string(n), l.rotulo, 0, top, 100);
        auto* t = Impresso<TQRDBText>(cabecalho, "ppDBText" + std::to_string(n), 104, top, 664);
        t->DataSet = Q_DivergenciaHomologacaoBoleto;
        t->DataField = l.campo;
        top += 17;
        ++n;
    }
    for (const TColunaDivergencia& c : kColunas)
        Rotulo(cabecalho, "ppLabel" + std::to_string(n++), c.titulo, c.esquerda, 146, c.largura);

    auto* detalhe = new TQRBand(r, TQRBandType::rbDetail);
    detalhe->SetName("ppDetailBand1");
    detalhe->Height = 20;
    for (const TColunaDivergencia& c : kColunas) {
        auto* t = Impresso<TQRDBText>(detalhe, "ppDBText" + std::to_string(n++), c.esquerda, 2, c.largura);
        t->DataSet = Q_DivergenciaHomologacaoBoleto;
        t->DataField = c.campo;
        // The width stays at the column's value while the height may grow, so a long old or new
        // value wraps downwards instead of running into the next column.
        t->AutoSize = false;
        t->AutoStretch = true;
    }

    auto* rodape = new TQRBand(r, TQRBandType::rbPageFooter);
    rodape->SetName("ppFooterBand1");
    rodape->Height = 24;
    rodape->Frame.DrawTop = true;
    Rotulo(rodape, "ppLabel" + std::to_string(n++), "VELTRANO Software", 0, 5, 150, false);
    Rotulo(rodape, "ppLabel" + std::to_string(n++), "Usuário:", 190, 5, 50);
    ppLblUsuario = Rotulo(rodape, "ppLblUsuario", "", 242, 5, 160, false);
    Rotulo(rodape, "ppLabel" + std::to_string(n++), "Emissão:", 420, 5, 52);
    ppSysEmissao = Impresso<TQRSysData>(rodape, "ppSysEmissao", 474, 5, 110);
    ppSysEmissao->Data = TQRSysDataType::qrsDateTime;
    ppSysEmissao->DisplayFormat = "dd/mm/yyyy h:nn";
    ppSysPagina = Impresso<TQRSysData>(rodape, "ppSysPagina", 640, 5, 128);
    ppSysPagina->Data = TQRSysDataType::qrsPageNumberOfCount;
    ppSysPagina->Text = "Página ";
    // The box ends at 640 + 128 = 768, so right alignment puts the page count on the band's right
    // edge.
    ppSysPagina->Alignment = TTextAlign::Right;
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao() {
    // This guard runs on return and on an exception. The global is cleared before the preview is
    // deleted, so nothing reached during the deletion finds a dying form through it, and the query
    // closes last because the previewed report reads from it.
    struct TLibera {
        TQuery* consulta;
        ~TLibera() {
            TF_Preview* preview = F_Preview;
            F_Preview = nullptr;
            delete preview;
            consulta->Close();
        }
    };
    Q_DivergenciaHomologacaoBoleto->Close();
    Q_DivergenciaHomologacaoBoleto->Open();
    // The guard is set up after Open, so a query that fails to open leaves here with no preview to
    // release.
    TLibera libera{Q_DivergenciaHomologacaoBoleto};
    ppLblUsuario->Caption = RetornaUsuarioBanco();
    ppLblTitulo->Caption = "Divergências Homologação Boleto";
    ppR_DivergenciaHomologacao->DeviceType = dtScreen;
    F_Preview = new TF_Preview(this);
    ppR_DivergenciaHomologacao->Prepare();   // the rows as they are now, also on a second showing
    F_Preview->Execute(ppR_DivergenciaHomologacao);
}

void MostraDivergenciaHomologacao() {
    // The global is filled before the guard exists; if the constructor throws, the global keeps
    // its earlier value and there is no form to delete. On the way out the preview's own guard has
    // already run inside the call below, so the form is deleted after its preview.
    F_Rel_DivergenciaHomologacao = new TF_Rel_DivergenciaHomologacao(&Application);
    struct TLibera {
        ~TLibera() {
            delete F_Rel_DivergenciaHomologacao;
            F_Rel_DivergenciaHomologacao = nullptr;
        }
    } libera;
    F_Rel_DivergenciaHomologacao->Pr_ImprimeDivergenciaHomologacao();
}

void TF_Rel_DivergenciaHomologacao::ppR_DivergenciaHomologacaoBeforePrint(TObject*) {
    if (!ppImgLogotipo->Enabled || ppImgLogotipo->Tag != 0) return;
    // The mark is set before the attempt, so a missing or failing logo isn't looked up again when
    // the report is prepared and then printed from the same form.
    ppImgLogotipo->Tag = 1;
    try {
        // An empty result leaves the picture untouched, which gives the same blank area as an
        // exception.
        if (auto logo = RetornaLogotipoEmpresa()) ppImgLogotipo->Picture.SetBitmap(*logo);
    } catch (...) {
        // no logo: the report prints with an empty logo area
    }
}

}  // namespace vorna
