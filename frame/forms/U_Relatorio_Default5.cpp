// The 5-series page frame.
#include "frame/forms/U_Relatorio_Default5.h"

namespace vorna {

TF_Relatorio_Default5::TF_Relatorio_Default5(TComponent* owner)
    : TF_Relatorio_Base(owner, "F_Relatorio_Default5", " VORNA - Sistemas Corporativos") {
    PrintIfEmpty = true;
    QRLabel4->AlignToBand = true;
    ShapeRodape = CriaImpresso<TQRShape>(QRBand4, "ShapeRodape");
    ShapeRodape->Shape = TQRShapeType::qrsHorLine;
    ShapeRodape->SetBounds(0, 21, BandWidth(), 3);
    // Report and page header both ask for the logo; CarregaLogotipo does its work once per report,
    // so the header's repeated calls on later pages do not read it again.
    BeforePrint = [this](TQuickRep*, bool&) { CarregaLogotipo(); };
    QRBand2->BeforePrint = [this](TQRBand*, bool&) { CarregaLogotipo(); };
}

}  // namespace vorna
