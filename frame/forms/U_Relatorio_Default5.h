// The 5-series page frame: printed also when empty, the logo loaded by the page header too, the
// system's name aligned to the band, and a second footer line.
#pragma once
#include "frame/forms/U_Relatorio_Default.h"

namespace vorna {

class TF_Relatorio_Default5 : public TF_Relatorio_Base {
    VORNA_CLASS(TF_Relatorio_Default5, TF_Relatorio_Base)
public:
    explicit TF_Relatorio_Default5(TComponent* owner = nullptr);

    TQRShape* ShapeRodape;
};

}  // namespace vorna
