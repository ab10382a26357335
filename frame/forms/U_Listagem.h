// Listings: reports whose columns are built at run time from what a list screen shows, one header
// label and one data text per column, laid left to right with a gap of ColunaEspaco pixels. A
// listing too wide for portrait turns landscape once (moving the footer items right); a column
// that still does not fit is left out.
#pragma once
#include <string>
#include <vector>

#include "frame/forms/U_Relatorio_Default.h"
#include "platform/base/Alignment.h"

namespace vorna {

class TDataSet;
class TDBGrid;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;

struct TColunaListagem {
    std::string Titulo;
    double Largura = 64;
    std::string Campo;
    TTextAlign AlinhamentoTitulo = TTextAlign::Left;
    TTextAlign AlinhamentoDados = TTextAlign::Left;
};

// The column bands and the per-column step, shared by both listings.
class TColunasListagem {
public:
    static constexpr double ColunaEspaco = 4;
    // How far the footer items move when the page turns landscape.
    static constexpr double DeslocamentoPaisagem = 328;

    explicit TColunasListagem(TF_Relatorio_Base& relatorio);
    TQRBand* ColumnHeaderBand1;
    TQRBand* DetailBand1;

    // Adds the column's label and data text; false when the column does not fit and was left out.
    bool Adiciona(const TColunaListagem& coluna);

private:
    TF_Relatorio_Base& rel_;
    double proximaEsquerda_ = 0;
    int contador_ = 0;
};

class TF_Listagem : public TF_Relatorio_Default {
    VORNA_CLASS(TF_Listagem, TF_Relatorio_Default)
public:
    explicit TF_Listagem(TComponent* owner = nullptr);

    // The report's data set and one column per entry, in order.
    void CriaRelatorio(TDataSet* dataSet, const std::vector<TColunaListagem>& colunas);
    // The grid's data set and its visible columns, aligned as the grid aligns them.
    void CriaRelatorio(TDBGrid* grid);
    bool AdicionaColunaListagem(const TColunaListagem& coluna) { return colunas_.Adiciona(coluna); }

    TQRBand* ColumnHeaderBand1;
    TQRBand* DetailBand1;

private:
    TColunasListagem colunas_;
};

// The report text's alignment for a screen alignment.
TTextAlign AlinhamentoRelatorio(TAlignment alinhamento);

// The listing while it is previewed.
extern TF_Listagem* F_Listagem;

}  // namespace vorna
