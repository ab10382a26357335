// Listing columns: each header label follows the previous one; its data text takes the label's
// left and width. The footer items move right when the page turns landscape, so the date and the
// page number stay at the right edge.
#include "frame/forms/U_Listagem.h"

#include <string>

#include "platform/db/DataSource.h"
#include "platform/ui/DBGrids.h"

namespace vorna {

TF_Listagem* F_Listagem = nullptr;

// Uses the report's own shapes and bands, so the report's base part must be built before this
// object.
TColunasListagem::TColunasListagem(TF_Relatorio_Base& relatorio) : rel_(relatorio) {
    ColumnHeaderBand1 = new TQRBand(&rel_, TQRBandType::rbColumnHeader);
    ColumnHeaderBand1->SetName("ColumnHeaderBand1");
    ColumnHeaderBand1->Height = 20;
    DetailBand1 = new TQRBand(&rel_, TQRBandType::rbDetail);
    DetailBand1->SetName("DetailBand1");
    DetailBand1->Height = 17;
    rel_.QRShape1->Enabled = false;
    rel_.QRBand4->Frame.DrawTop = true;
    // Left free of the band's edge so that the shift in Adiciona takes effect.
    rel_.QRSysData2->AlignToBand = false;
}

// Places one column and returns false when it does not fit even in landscape. The next position is
// then unchanged, so a narrower column can still be added.
bool TColunasListagem::Adiciona(const TColunaListagem& coluna) {
    ++contador_;
    const std::string n = std::to_string(contador_);
    auto* label = CriaImpresso<TQRLabel>(ColumnHeaderBand1, ("QRLabelColuna" + n).c_str());
    label->AutoSize = false;
    label->Caption = coluna.Titulo;
    label->SetBounds(proximaEsquerda_, 2, coluna.Largura, 17);
    label->Font.Style = rfsBold;
    label->Transparent = true;
    label->Alignment = coluna.AlinhamentoTitulo;

    auto* text = CriaImpresso<TQRDBText>(DetailBand1, ("QRDBTextColuna" + n).c_str());
    text->AutoSize = false;
    // The data set is read now, so it must be assigned to the report before its columns are added.
    text->DataSet = rel_.DataSet;
    text->DataField = coluna.Campo;
    text->SetBounds(label->Left, 1, label->Width, 15);
    text->Alignment = coluna.AlinhamentoDados;

    const double right = text->Left + text->Width;
    // The portrait test makes the turn, and with it the footer shift, happen at most once per
    // report.
    if (right > DetailBand1->Width() && rel_.Page.Orientation == TPrinterOrientation::poPortrait) {
        rel_.Page.Orientation = TPrinterOrientation::poLandscape;
        for (TQRPrintable* p : {static_cast<TQRPrintable*>(rel_.QRLabel5),
                                static_cast<TQRPrintable*>(rel_.QRSysData1),
                                static_cast<TQRPrintable*>(rel_.QRLabel6),
                                static_cast<TQRPrintable*>(rel_.QRSysData2)})
            p->Left += DeslocamentoPaisagem;
    }
    // The band's width is read again because the turn may have widened it. The page stays in
    // landscape even if the column is then refused.
    if (right > DetailBand1->Width()) {
        delete label;
        delete text;
        return false;
    }
    // A label at 100 with width 80 ends at 180, so the next one starts at 180 plus ColunaEspaco.
    proximaEsquerda_ = label->Left + label->Width + ColunaEspaco;
    return true;
}

// The base class is built before colunas_, so the parts its constructor changes exist by then. The
// two band members point to the bands colunas_ created.
TF_Listagem::TF_Listagem(TComponent* owner) : TF_Relatorio_Default(owner), colunas_(*this) {
    SetName("F_Listagem");
    ColumnHeaderBand1 = colunas_.ColumnHeaderBand1;
    DetailBand1 = colunas_.DetailBand1;
    QRShape2->Enabled = false;
}

void TF_Listagem::CriaRelatorio(TDataSet* dataSet, const std::vector<TColunaListagem>& colunas) {
    DataSet = dataSet;
    if (!DataSet) return;
    for (const TColunaListagem& c : colunas) AdicionaColunaListagem(c);
}

TTextAlign AlinhamentoRelatorio(TAlignment alinhamento) {
    switch (alinhamento) {
        case TAlignment::taRightJustify: return TTextAlign::Right;
        case TAlignment::taCenter: return TTextAlign::Center;
        case TAlignment::taLeftJustify: break;
    }
    // Left alignment leaves the switch by its break and ends here.
    return TTextAlign::Left;
}

void TF_Listagem::CriaRelatorio(TDBGrid* grid) {
    // A missing grid, data source or data set leaves DataSet null, and no column is added.
    DataSet = grid && grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
    if (!DataSet) return;
    for (TColumn* c : grid->VisibleColumns())
        AdicionaColunaListagem({c->TitleCaption(), static_cast<double>(c->Width), c->FieldName,
                                AlinhamentoRelatorio(c->Title.Alignment),
                                AlinhamentoRelatorio(c->Alignment)});
}

}  // namespace vorna
