// The payables browser's title listing: A4 portrait, one line per listed title in the list's
// order, the status boxes and the company of the search in the header, the totals of the four
// values at the end, the date of issue and the user in the footer.
#include <string>

#include "finance/payables/U_Titulo_Pagar.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/U_Relatorio_Default.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/Graphics.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ppReport.h"

namespace vorna {

namespace {

// Lays out the payables listing in code and fills in the logo and the user when a print starts.
// CriaRelatorio binds the report to the list's query and builds the header, detail, summary and
// footer bands from one column table, so that captions, values and totals share their positions.
// It also hooks up ppRelatorioBeforePrint, which works on the image and label that CriaRelatorio
// stored in members and therefore needs it to have run first.
constexpr const char* kMascaraValor = "##,##0.00";

// The listing's columns: caption, field, left and width in pixels, whether a value column.
struct TColunaLista {
    const char* caption;
    const char* campo;
    double esquerda, largura;
    bool valor;
};
// Each left edge is the previous left plus its width plus a gap of 2, for example 28 + 44 + 2 = 74
// for "Esp.". Widening a column means moving all those after it. Each field name must be a column
// of Q_TituloPagar.
constexpr TColunaLista kColunas[] = {
    {"Emp.", "CODIGO_EMPRESA", 0, 26, false},
    {"Chave", "SEQUENCIAL_TITULO_PAGAR", 28, 44, false},
    {"Esp.", "CODIGO_ESPECIE", 74, 28, false},
    {"Número", "NUMERO_TITULO", 104, 70, false},
    {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 176, 170, false},
    {"Emissão", "DATA_EMISSAO", 348, 56, false},
    {"Vencimento", "DATA_VENCIMENTO", 406, 58, false},
    {"Vr. Original", "VALOR", 466, 68, true},
    {"Vr. Aberto", "VALOR_ABERTO", 536, 68, true},
    {"Vr. Atualizado", "VALOR_ATUALIZADO", 606, 70, true},
    {"Vr.Pago", "VALOR_PAGO", 678, 66, true},
};
// Right edge of the last column, 678 + 66 = 744. It must follow any change to the table, because
// the title, company and user labels take the width left of it.
constexpr double kLargura = 744;

}  // namespace

void TF_Titulo_Pagar::CriaRelatorio() {
    ppBDEPipeline1 = CreateComponent<TppDBPipeline>(this, "ppBDEPipeline1");
    ppBDEPipeline1->DataSource = DS_TituloPagar;
    TppReport* r = ppRelatorio = CreateComponent<TppReport>(this, "ppRelatorio");
    r->DataPipeline = ppBDEPipeline1;
    r->DataSet = Q_TituloPagar;
    r->ReportTitle = "Listagem de Títulos a Pagar";
    r->SetPaperName("A4");
    r->Page.TopMargin = r->Page.BottomMargin = r->Page.LeftMargin = r->Page.RightMargin = 6.35;
    r->Font.Size = 7;
    // The handler gets the report only; the flag is ignored, so this hook never cancels a print.
    r->BeforePrint = [this](TQuickRep* s, bool&) { ppRelatorioBeforePrint(s); };

    TQRBand* cabecalho = CriaBanda(r, TQRBandType::rbPageHeader, "ppHeaderBand1", 80);
    cabecalho->Frame.DrawBottom = true;
    ppImgLogotipo = CriaImpresso<TQRImage>(cabecalho, "ppImgLogotipo");
    ppImgLogotipo->SetBounds(0, 2, 120, 40);
    ppImgLogotipo->Stretch = true;
    TQRLabel* titulo = CriaRotulo(cabecalho, "ppLabel1", r->ReportTitle, 130, 8, kLargura - 130);
    titulo->Font.Size = 12;
    titulo->Font.Style = rfsBold;
    titulo->Height = 22;
    titulo->Alignment = TTextAlign::Center;
    auto caixa = [&](const char* nome, const char* caption, double left) {
        auto* c = CriaImpresso<TQRCheckBox>(cabecalho, nome);
        c->SetBounds(left, 44, 80, 16);
        c->Caption = caption;
        return c;
    };
    ppCheckAbertos = caixa("ppCheckAbertos", "Abertos", 0);
    ppCheckLiquidados = caixa("ppCheckLiquidados", "Liquidados", 84);
    ppCheckVencidos = caixa("ppCheckVencidos", "Vencidos", 168);
    ppCheckPagFor = caixa("ppCheckPagFor", "PagFor", 252);
    CriaRotulo(cabecalho, "ppLabel2", "Empresa:", 340, 44, 50)->Font.Style = rfsBold;
    ppLblEmpresa = CriaRotulo(cabecalho, "ppLblEmpresa", "", 392, 44, kLargura - 392);
    // ppLabel1 and ppLabel2 are taken above. The counter is shared by labels and data texts: the
    // eleven captions become ppLabel3 to ppLabel13, "Total" ppLabel14 and the fields ppDBText15 to
    // ppDBText25, so a new column shifts the names after it.
    int n = 3;
    for (const TColunaLista& c : kColunas) {
        TQRLabel* l = CriaRotulo(cabecalho, "ppLabel" + std::to_string(n++), c.caption, c.esquerda, 64, c.largura);
        l->Font.Style = rfsBold;
        if (c.valor) l->Alignment = TTextAlign::Right;
    }

    TQRBand* detalhe = CriaBanda(r, TQRBandType::rbDetail, "ppDetailBand1", 14);
    TQRBand* resumo = CriaBanda(r, TQRBandType::rbSummary, "ppSummaryBand1", 22);
    resumo->Frame.DrawTop = true;
    CriaRotulo(resumo, "ppLabel" + std::to_string(n++), "Total", 0, 4, 100)->Font.Style = rfsBold;
    // One pass fills two bands, which is why the summary band is created before the loop: the
    // detail gets each field, the summary only the value columns.
    for (const TColunaLista& c : kColunas) {
        CriaTexto(detalhe, "ppDBText" + std::to_string(n++), Q_TituloPagar, c.campo, c.esquerda, 0, c.largura,
                  c.valor ? kMascaraValor : "");
        if (!c.valor) continue;
        // A total takes the left and width of its column, so VALOR gives ppTotalVALOR with
        // SUM(VALOR) at 466, right under its values.
        CriaTotal(resumo, std::string("ppTotal") + c.campo, std::string("SUM(") + c.campo + ")", c.esquerda, 4, c.largura,
                  kMascaraValor);
    }

    TQRBand* rodape = CriaBanda(r, TQRBandType::rbPageFooter, "ppFooterBand1", 22);
    rodape->Frame.DrawTop = true;
    CriaRotulo(rodape, "ppLabel" + std::to_string(n++), "VORNA - Sistemas Corporativos", 0, 4, 200);
    CriaRotulo(rodape, "ppLabel" + std::to_string(n++), "Emissão:", 220, 4, 44)->Font.Style = rfsBold;
    auto* emissao = CriaImpresso<TQRSysData>(rodape, "ppSystemVariable1");
    emissao->SetBounds(266, 4, 110, 14);
    emissao->Data = TQRSysDataType::qrsDateTime;
    emissao->DisplayFormat = "dd/mm/yyyy hh:nn";
    auto* pagina = CriaImpresso<TQRSysData>(rodape, "ppSystemVariable2");
    pagina->SetBounds(390, 4, 120, 14);
    pagina->Data = TQRSysDataType::qrsPageNumberOfCount;
    pagina->Text = "Página: ";
    ppLblUsuario = CriaRotulo(rodape, "ppLblUsuario", "", 520, 4, kLargura - 520);
    ppLblUsuario->Alignment = TTextAlign::Right;
}

void TF_Titulo_Pagar::ppRelatorioBeforePrint(TObject*) {
    if (!logotipoCarregado_) {
        // Set before the attempt, so that a failed or empty load is not tried again on later
        // prints.
        logotipoCarregado_ = true;
        try {
            if (auto logo = RetornaLogotipoEmpresa()) ppImgLogotipo->Picture.SetBitmap(*logo);
        } catch (...) {
            // no logo: the listing prints with an empty logo area
        }
    }
    // Read again at each print, unlike the logo.
    ppLblUsuario->Caption = "Usuário: " + RetornaUsuarioBanco();
}

}  // namespace vorna
