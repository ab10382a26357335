// The 5-series listing: its own footer lines are switched off for the band's frame line.
#include "frame/forms/U_Listagem5.h"

namespace vorna {

TF_Listagem5* F_Listagem5 = nullptr;

TF_Listagem5::TF_Listagem5(TComponent* owner) : TF_Relatorio_Default5(owner), colunas_(*this) {
    SetName("F_Listagem5");
    ColumnHeaderBand1 = colunas_.ColumnHeaderBand1;
    DetailBand1 = colunas_.DetailBand1;
    QRShape2->Enabled = false;
    ShapeRodape->Enabled = false;
}

void TF_Listagem5::CriaRelatorio(TDataSet* dataSet, const std::vector<TColunaListagem>& colunas) {
    DataSet = dataSet;
    if (!DataSet) return;
    for (const TColunaListagem& c : colunas) AdicionaColunaListagem(c);
}

}  // namespace vorna
