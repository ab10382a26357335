// The print of a payable title's payment history: A4, the title in the header, one line per
// history row, the title's totals at the end with the liquidated lines the screen shows, and the
// date of issue in the footer; previewed in a preview of its own.
#include <memory>
#include <string>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/U_Preview.h"
#include "frame/forms/U_Relatorio_Default.h"
#include "platform/base/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/Graphics.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ppReport.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Menus.h"

namespace vorna {

namespace {

using D = TF_Titulo_Pagar_Detalhe;

// The part after the semicolon is for negative amounts, so they keep the thousands separator and
// two decimals and gain a leading minus. Used for each amount in the header, the history rows and
// the summary.
constexpr const char* kMascara = "#,0.00;-#,0.00";
// Only the summary's tops are inches multiplied by this; the other bands give their positions
// directly in units. 0.3646 * 96 is about 35 and 0.5313 * 96 about 51, so the summary lines stand
// 16 units apart.
constexpr double kPolegada = 96;   // report positions are given in inches
// Usable width in report units. The last history column ends here (656 + 88 = 744), and so do the
// summary amounts (624 + 120 = 744); a wider column must take its space from another.
constexpr double kLargura = 744;

// The summary's lines, top to bottom, in inches: a hidden liquidated line gives its place to the
// lines below it.
constexpr double kTopoOriginal = 0.3646, kTopoAtualizado = 0.5313, kTopoNacional = 0.6979, kTopoEstrangeira = 0.8646,
                 kTopoEmAberto = 1.0313;

// The history's columns on paper.
constexpr TColunaRelatorio kColunas[] = {
    {"Conc.", "CONCILIADO", 0, 24, false},
    {"Data", "DATA", 26, 54, false},
    {"Tipo", "CODIGO_TIPO_BAIXA", 82, 26, false},
    {"Moeda", "CIFRA", 110, 30, false},
    {"Bruto", "VALOR_BRUTO", 142, 58, true},
    {"Acréscimos", "ACRESCIMOS", 202, 54, true},
    {"Descontos", "DESCONTOS", 258, 54, true},
    {"Líquido", "VALOR_LIQUIDO", 314, 58, true},
    {"Banco", "CODIGO_BANCO", 376, 32, false},
    {"Agência", "CODIGO_AGENCIA", 410, 40, false},
    {"Conta", "NUMERO_CONTA", 452, 60, false},
    {"Documento", "DOCUMENTO", 514, 140, false},
    {"Usuário", "USUARIO", 656, 88, false},
};

// The grid's columns: field, title.
constexpr struct {
    const char* campo;
    const char* titulo;
} kColunasGrade[] = {
    {"CONCILIADO", "Conc."}, {"SITUACAO", "Situação"}, {"DATA", "Data"}, {"CODIGO_TIPO_BAIXA", "Tipo"},
    {"CIFRA", "Moeda"}, {"VALOR_BRUTO", "Bruto"}, {"ACRESCIMOS", "Acréscimos"}, {"DESCONTOS", "Descontos"},
    {"VALOR_LIQUIDO", "Líquido"}, {"VALOR_COTACAO", "Cotação"}, {"CODIGO_BANCO", "Banco"},
    {"CODIGO_AGENCIA", "Agência"}, {"NUMERO_CONTA", "Conta"}, {"DOCUMENTO", "Documento"}, {"USUARIO", "Usuário"},
    {"DATA_CRIACAO", "Criação"}, {"DESCRICAO_ORIGEM_LANCAMENTO", "Origem"}, {"OBSERVACAO", "Observação"}};

// A summary line: its caption and its amount side by side at `topo` inches.
void Linha(TQRBand* banda, const std::string& nome, const char* caption, TDataSet* d, const char* campo, double topo,
           TQRLabel** rotulo, TQRDBText** texto) {
    // The name is used twice with different prefixes, so each summary line needs its own. Callers
    // that never move a line pass null for both outputs; the others get the pair back for
    // Posiciona.
    TQRLabel* l = CriaRotulo(banda, "ppLb" + nome, caption, 500, topo * kPolegada, 120);
    l->Font.Style = rfsBold;
    TQRDBText* t = CriaTexto(banda, "ppTxt" + nome, d, campo, 624, topo * kPolegada, 120, kMascara);
    if (rotulo) *rotulo = l;
    if (texto) *texto = t;
}

// Caption and amount move and hide together, so a line can't be left half printed or with its
// amount beside the wrong caption.
void Posiciona(TQRLabel* l, TQRDBText* t, double topo, bool visivel) {
    l->Top = t->Top = topo * kPolegada;
    l->Enabled = t->Enabled = visivel;
}

}  // namespace

// Wires the history grid, the print button and its popup menu, then builds the report. It must run
// before the first print, because b_imprimirClick uses the labels that CriaRelatorioHistorico
// stores.
void TF_Titulo_Pagar_Detalhe::LigaHistorico() {
    DBGrid1->SetReadOnly(true);
    // Clears one flag and sets another, leaving the grid's remaining options as they were.
    DBGrid1->DBOptions = (DBGrid1->DBOptions & ~dgEditing) | dgRowSelect;
    for (const auto& c : kColunasGrade) DBGrid1->AddColumn(c.campo, c.titulo);
    DBGrid1->OnDrawColumnCell = [this](TObject* s, int recNo, TColumn* c, const TGridDrawState& st, TCellStyle& style) {
        DBGrid1DrawColumnCell(s, recNo, c, st, style);
    };
    b_imprimir->OnClick = [this](TObject* s) { b_imprimirClick(s); };
    PopupHistorico = CreateComponent<TPopupMenu>(this, "PopupHistorico");
    Imprime1 = CreateComponent<TMenuItem>(this, "Imprime1");
    Imprime1->Caption = "Imprime";
    Imprime1->OnClick = [this](TObject* s) { b_imprimirClick(s); };
    PopupHistorico->Items().Add(Imprime1);
    // The menu item copies the button's state each time the menu opens, so code that enables or
    // disables b_imprimir needn't know about the menu.
    PopupHistorico->OnPopup = [this](TObject*) { Imprime1->Enabled = b_imprimir->Enabled(); };
    DBGrid1->PopupMenu = PopupHistorico;
    CriaRelatorioHistorico();
}

// Builds the report once and keeps it for later prints. Rows come from Q_Baixa, the header from
// MainTable, and the summary from MainTable, Q_Resumo and Q_Baixa.
void TF_Titulo_Pagar_Detalhe::CriaRelatorioHistorico() {
    TQuery* titulo = MainTable;
    TppReport* r = ppHistorico =
        CriaRelatorioA4(this, "ppHistorico", "ppDBHistorico", DS_Baixa, Q_Baixa, "Histórico Pagamento");
    r->BeforePrint = [this](TQuickRep*, bool&) { ppHistoricoBeforePrint(); };

    TQRBand* cabecalho = CriaBanda(r, TQRBandType::rbPageHeader, "ppHeaderBand1", 110);
    cabecalho->Frame.DrawBottom = true;
    ppImgLogo = CriaLogotipo(cabecalho, "ppImgLogo");
    CriaTituloRelatorio(cabecalho, "ppLbTitulo", r->ReportTitle, 130, kLargura - 130);
    struct {
        const char* rotulo;
        const char* campo;
        double esquerda, topo;
    } const campos[] = {{"Empresa:", "RAZAO_SOCIAL_EMPRESA", 0, 48},   {"N° Título:", "NUMERO_TITULO", 380, 48},
                        {"Fornecedor:", "RAZAO_SOCIAL_FORNECEDOR", 0, 64}, {"Vencimento:", "DATA_VENCIMENTO", 380, 64},
                        {"Valor:", "VALOR", 560, 64}};
    // The counter runs on through both loops: the five header fields take suffixes 1 to 5 and the
    // thirteen columns 6 to 18.
    int n = 0;
    for (const auto& c : campos) {
        const std::string i = std::to_string(++n);
        CriaRotulo(cabecalho, "ppLbCampo" + i, c.rotulo, c.esquerda, c.topo, 60)->Font.Style = rfsBold;
        // The value starts 62 units right of its caption, which is 60 wide. The field name is
        // wrapped in std::string because comparing two const char* would compare addresses, not
        // text.
        CriaTexto(cabecalho, "ppTxtCampo" + i, titulo, c.campo, c.esquerda + 62, c.topo, 170,
                  std::string(c.campo) == "VALOR" ? kMascara : "");
    }
    TQRBand* detalhe = CriaBanda(r, TQRBandType::rbDetail, "ppDetailBand1", 14);
    for (const TColunaRelatorio& c : kColunas) {
        const std::string i = std::to_string(++n);
        // Headings sit in the page header, so they repeat on each page, and share left edge and
        // width with the detail text below, which keeps both aligned.
        TQRLabel* l = CriaRotulo(cabecalho, "ppLbColuna" + i, c.caption, c.esquerda, 92, c.largura);
        l->Font.Style = rfsBold;
        if (c.valor) l->Alignment = TTextAlign::Right;
        CriaTexto(detalhe, "ppTxtColuna" + i, Q_Baixa, c.campo, c.esquerda, 0, c.largura, c.valor ? kMascara : "");
    }

    // 1.2 inches is about 115 units, enough for the lowest line, whose top is at about 99. A
    // further line needs a taller band.
    TQRBand* resumo = CriaBanda(r, TQRBandType::rbSummary, "ppSummaryBand1", 1.2 * kPolegada);
    resumo->Frame.DrawTop = true;
    Linha(resumo, "Original", "Original", titulo, "VALOR", kTopoOriginal, nullptr, nullptr);
    Linha(resumo, "Atualizado", "Atualizado", titulo, "VALOR_LIQUIDO", kTopoAtualizado, nullptr, nullptr);
    // This pair and the two below are kept in members because b_imprimirClick moves or hides them
    // before each print.
    Linha(resumo, "LiquidadoN", "Liquidado", Q_Resumo, "VALOR_LIQUIDADO_N", kTopoNacional, &ppLbLiquidadoN, &ppTxtLiquidadoN);
    Linha(resumo, "LiquidadoE", "Liquidado", Q_Resumo, "VALOR_LIQUIDADO1_E", kTopoEstrangeira, &ppLbLiquidadoE,
          &ppTxtLiquidadoE);
    Linha(resumo, "EmAberto", "Em Aberto", Q_Baixa, "VALOR_ABERTO", kTopoEmAberto, &ppLbEmAberto, &ppTxtEmAberto);

    TQRBand* rodape = CriaBanda(r, TQRBandType::rbPageFooter, "ppFooterBand1", 22);
    rodape->Frame.DrawTop = true;
    CriaRotulo(rodape, "ppLbEmissao", "Emissão:", 0, 4, 44)->Font.Style = rfsBold;
    auto* emissao = CriaImpresso<TQRSysData>(rodape, "ppEmissao");
    emissao->SetBounds(46, 4, 110, 14);
    emissao->Data = TQRSysDataType::qrsDateTime;
    // In this format nn stands for minutes, while mm stands for the month.
    emissao->DisplayFormat = "dd/mm/yyyy hh:nn";
}

// Loads the logo when printing starts, not when the report is built. A disabled logo, or one whose
// Tag isn't 0, is left untouched, and so is the picture when no logo is returned.
void TF_Titulo_Pagar_Detalhe::ppHistoricoBeforePrint() {
    if (!ppImgLogo->Enabled || ppImgLogo->Tag != 0) return;
    try {
        if (auto logo = RetornaLogotipoEmpresa()) ppImgLogo->Picture.SetBitmap(*logo);
    } catch (...) {
        // no logo: the history prints with an empty logo area
    }
}

// Serves both the button and the popup item. A closed or empty history gives a message and then
// Abort, which ends the click by a silent exception, so nothing below runs.
void TF_Titulo_Pagar_Detalhe::b_imprimirClick(TObject*) {
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty()) {
        MessageDlg("Não há Dados para Imprimir! ", mtInformation, {mbOK});
        Abort();
    }
    // The summary shows the liquidated lines the page shows.
    Posiciona(ppLbLiquidadoN, ppTxtLiquidadoN, kTopoNacional, true);
    // The report objects outlive a print, so all three movable lines first return to their full
    // layout; otherwise a line hidden or raised last time would stay so.
    Posiciona(ppLbLiquidadoE, ppTxtLiquidadoE, kTopoEstrangeira, true);
    Posiciona(ppLbEmAberto, ppTxtEmAberto, kTopoEmAberto, true);
    // Without the foreign line, the open amount moves up into its place, from about 99 to 83
    // units, and the national caption is copied from the screen.
    if (!LbEstrangeira1->Visible()) {
        Posiciona(ppLbLiquidadoE, ppTxtLiquidadoE, kTopoEstrangeira, false);
        Posiciona(ppLbEmAberto, ppTxtEmAberto, kTopoEstrangeira, true);
        ppLbLiquidadoN->Caption = LbNacional->Caption();
    } else if (!LbNacional->Visible()) {
        // Without the national line, both lines below move up one step: foreign from about 83 to
        // 67 units, open amount from about 99 to 83.
        Posiciona(ppLbLiquidadoN, ppTxtLiquidadoN, kTopoNacional, false);
        Posiciona(ppLbLiquidadoE, ppTxtLiquidadoE, kTopoNacional, true);
        Posiciona(ppLbEmAberto, ppTxtEmAberto, kTopoEstrangeira, true);
        ppLbLiquidadoE->Caption = LbEstrangeira1->Caption();
    }
    // F_Preview is only a second pointer to the form; previa owns it and deletes it on leaving,
    // also when Execute throws.
    std::unique_ptr<TF_Preview> previa(F_Preview = new TF_Preview(this));
    struct Limpa {
        // Declared after previa, so destroyed before it: the global is already null when the form
        // is deleted and never points to a dead form.
        ~Limpa() { F_Preview = nullptr; }
    } limpa;
    previa->Execute(ppHistorico);
}

}  // namespace vorna
