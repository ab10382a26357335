// The 5-series listing, on the 5-series page frame.
#pragma once
#include <vector>

#include "frame/forms/U_Listagem.h"
#include "frame/forms/U_Relatorio_Default5.h"

namespace vorna {

class TF_Listagem5 : public TF_Relatorio_Default5 {
    VORNA_CLASS(TF_Listagem5, TF_Relatorio_Default5)
public:
    explicit TF_Listagem5(TComponent* owner = nullptr);

    void CriaRelatorio(TDataSet* dataSet, const std::vector<TColunaListagem>& colunas);
    // Every column of a grid or table view, the visible columns of a banded view; numeric
    // fields (and, in the views, text and date fields) are right-aligned.
    void CriaRelatorio(TDBGrid* grid);
    void CriaRelatorio(TcxGridDBTableView* cxGridTV);
    void CriaRelatorio(TcxGridDBBandedTableView* cxGridBDTV);
    bool AdicionaColunaListagem(const TColunaListagem& coluna) { return colunas_.Adiciona(coluna); }

    TQRBand* ColumnHeaderBand1;
    TQRBand* DetailBand1;

private:
    TColunasListagem colunas_;
};

extern TF_Listagem5* F_Listagem5;

}  // namespace vorna
