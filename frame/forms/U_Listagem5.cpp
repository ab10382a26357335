// The 5-series listing: its own footer lines are switched off for the band's frame line.
#include "frame/forms/U_Listagem5.h"

#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

TF_Listagem5* F_Listagem5 = nullptr;

// The band pointers are copied in the body because the header declares them before colunas_; set
// in the initialiser list, they would read colunas_ before it was built. colunas_ needs only the
// base part of *this, which is complete by then.
TF_Listagem5::TF_Listagem5(TComponent* owner) : TF_Relatorio_Default5(owner), colunas_(*this) {
    SetName("F_Listagem5");
    ColumnHeaderBand1 = colunas_.ColumnHeaderBand1;
    DetailBand1 = colunas_.DetailBand1;
    QRShape2->Enabled = false;
    ShapeRodape->Enabled = false;
}

// A null data set is stored and ends the call with no column added. The result of each add is
// ignored, so a column left out for lack of room does not stop the loop.
void TF_Listagem5::CriaRelatorio(TDataSet* dataSet, const std::vector<TColunaListagem>& colunas) {
    DataSet = dataSet;
    if (!DataSet) return;
    for (const TColunaListagem& c : colunas) AdicionaColunaListagem(c);
}

namespace {

bool Numerico(TFieldType t) {
    switch (t) {
        case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD:
        case ftLargeint: return true;
        default: return false;
    }
}

// The views right-align text and date columns too.
bool DireitaNaVisao(TFieldType t) { return Numerico(t) || t == ftString || t == ftDateTime; }

// A null data set, an unknown field name or a type the predicate refuses gives Left. The predicate
// carries the difference between the screens: an ftDateTime field is Right with DireitaNaVisao but
// Left with Numerico.
TTextAlign Alinhamento(TDataSet* ds, const std::string& campo, bool (*direita)(TFieldType)) {
    TField* f = ds ? ds->FindField(campo) : nullptr;
    return f && direita(f->DataType()) ? TTextAlign::Right : TTextAlign::Left;
}

// Passing null through lets the callers cover a missing data source and a missing data set with
// one test.
TDataSet* DataSetDe(TDataSource* source) { return source ? source->DataSet() : nullptr; }

}  // namespace

void TF_Listagem5::CriaRelatorio(TDBGrid* grid) {
    DataSet = grid ? DataSetDe(grid->DataSource()) : nullptr;
    if (!DataSet) return;
    for (int i = 0; i < grid->ColumnCount(); ++i) {
        TColumn& c = grid->Columns(i);
        TTextAlign a = Alinhamento(DataSet, c.FieldName, Numerico);
        AdicionaColunaListagem({c.TitleCaption(), static_cast<double>(c.Width), c.FieldName, a, a});
    }
}

namespace {

// DataSet must be set on the listing before this runs, since the alignment is looked up in it.
// Being a template, it takes both the vector built for a table view and whatever list a banded
// view returns.
template <class Columns>
void ColunasDaVisao(TF_Listagem5& l, const Columns& columns) {
    for (TcxGridColumn* c : columns) {
        TTextAlign a = Alinhamento(l.DataSet, c->FieldName, DireitaNaVisao);
        l.AdicionaColunaListagem({c->Caption, static_cast<double>(c->Width), c->FieldName, a, a});
    }
}

}  // namespace

// The columns are reached by index here, so they are gathered into a vector first to share the
// loop of the banded view.
void TF_Listagem5::CriaRelatorio(TcxGridDBTableView* cxGridTV) {
    DataSet = cxGridTV ? DataSetDe(cxGridTV->DataSource()) : nullptr;
    if (!DataSet) return;
    std::vector<TcxGridColumn*> all;
    for (int i = 0; i < cxGridTV->ColumnCount(); ++i) all.push_back(cxGridTV->Columns(i));
    ColunasDaVisao(*this, all);
}

void TF_Listagem5::CriaRelatorio(TcxGridDBBandedTableView* cxGridBDTV) {
    DataSet = cxGridBDTV ? DataSetDe(cxGridBDTV->DataSource()) : nullptr;
    if (!DataSet) return;
    ColunasDaVisao(*this, cxGridBDTV->VisibleColumns());
}

}  // namespace vorna
