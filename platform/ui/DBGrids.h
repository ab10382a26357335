// The data grid: one row per record of its data source's data set, columns bound to fields (the
// data set's fields when no column is set up), the current row following the data set, the
// selected column, title and cell clicks, and a draw event that can set a cell's colours.
// With dgEditing the user adds rows (Insert, or Down on the last row) and deletes them
// (Ctrl+Delete, asking first with dgConfirmDelete); a new row left untouched is dropped when
// the user moves up from it or, with dgCancelOnExit, leaves the grid.
// With dgMultiSelect in its options the user marks several rows (Ctrl adds or takes out a row).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/ui/Grids.h"

namespace vorna {

class TCustomDBGrid;
using TBookmark = const void*;   // as platform/db/DataSet.h declares it

struct TColumnTitle {
    std::string Caption;
    TAlignment Alignment = TAlignment::taLeftJustify;
    TFont Font;
    TColor Color = clBtnFace;
};

class TColumn {
public:
    explicit TColumn(TCustomDBGrid* grid) : grid_(grid) {}
    std::string FieldName;
    TColumnTitle Title;   // an empty caption shows the field's display label
    int Width = kDefaultColumnWidth;
    bool Visible = true;
    bool ReadOnly = false;
    TAlignment Alignment = TAlignment::taLeftJustify;
    TColor Color = clWindow;
    TFont Font;
    TField* Field() const;
    std::string TitleCaption() const;
    TCustomDBGrid* Grid() const { return grid_; }

private:
    TCustomDBGrid* grid_;
};

enum TDBGridOption : unsigned {
    dgEditing = 1, dgAlwaysShowEditor = 2, dgTitles = 4, dgIndicator = 8, dgColumnResize = 16,
    dgColLines = 32, dgRowLines = 64, dgTabs = 128, dgRowSelect = 256, dgAlwaysShowSelection = 512,
    dgConfirmDelete = 1024, dgCancelOnExit = 2048, dgMultiSelect = 4096
};

using TDBGridColumnEvent = std::function<void(TColumn* column)>;

// The rows marked in a multi-select grid, kept as bookmarks and listed in the data set's order. A
// record that has left the data set is no longer listed; a data set that closes, or a grid whose
// options lose dgMultiSelect, drops every mark. Asking whether the current row is marked, and
// marking it, cost the same however many rows are marked; the list in order is worked out once
// per change of the marks or of the data set.
class TBookmarkList {
public:
    explicit TBookmarkList(const TCustomDBGrid& grid);
    ~TBookmarkList();
    int Count() const;
    TBookmark Items(int i) const;
    void Clear();
    // Whether the data set's current record is marked; setting it marks or unmarks that record
    // (nothing happens while the grid is not multi-select or has no current record).
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool selected);

private:
    struct Marks;
    // The data set while the grid is multi-select and the data set open; otherwise every mark
    // is dropped and null comes back.
    TDataSet* MarkedDataSet() const;
    const std::vector<TBookmark>& Ordered() const;
    const TCustomDBGrid& grid_;
    std::unique_ptr<Marks> marks_;
};

class TCustomDBGrid : public TCustomGrid {
    VORNA_CLASS(TCustomDBGrid, TCustomGrid)
public:
    explicit TCustomDBGrid(TComponent* owner = nullptr);
    ~TCustomDBGrid() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* ds);
    unsigned DBOptions = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines |
                         dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit;

    // Columns set up by the form; without any, one per visible field of the data set.
    TColumn& AddColumn(const std::string& fieldName, const std::string& caption = "");
    void ClearColumns();
    int ColumnCount() const;
    TColumn& Columns(int i) const;
    // The visible columns in order.
    std::vector<TColumn*> VisibleColumns() const;

    // The selected column among the visible ones.
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int i);
    TField* SelectedField() const;
    TColumn* SelectedColumn() const;

    // The text of a visible column in a record (1-based record number), as shown.
    std::string CellText(int recNo, int column) const;
    // The style of a visible column in the current record after OnDrawColumnCell.
    TCellStyle CurrentCellStyle(int column);
    // The same for any record (1-based): the data set stands on it while the handler runs, as
    // when the grid paints that row, and goes back to the current record afterwards.
    TCellStyle CellStyle(int recNo, int column);

    // The marked rows (empty unless dgMultiSelect is in DBOptions).
    TBookmarkList& SelectedRows() { return selectedRows_; }
    const TBookmarkList& SelectedRows() const { return selectedRows_; }

    TDBGridColumnEvent OnTitleClick, OnCellClick, OnColEnter, OnColExit;
    std::function<void(TObject* sender, int recNo, TColumn* column, const TGridDrawState& state, TCellStyle& style)>
        OnDrawColumnCell;

    // A user's click on a column's title (visible index).
    void TitleClick(int column);
    bool UserTitleClick(int column) override;
    // A row is a record number (1-based). In a multi-select grid a plain choice makes the row the
    // only marked one; Ctrl marks it, or unmarks it when it is marked already.
    bool UserSelect(int recNo) override { return UserSelectRow(recNo, ssNone); }
    bool UserSelectRow(int recNo, TShiftState shift) override;
    void SetText(const std::string& value) override;
    std::string Text() const override;
    std::string Caption() const override { return ""; }
    bool HasCaption() const override { return false; }
    void KeyDown(unsigned short& key, TShiftState shift) override;
    bool WantsKey(unsigned short key) const override;
    std::string DumpValue() const override;
    void DoExit() override;

private:
    class GridLink;
    std::unique_ptr<GridLink> link_;
    std::vector<std::unique_ptr<TColumn>> columns_;
    mutable std::vector<std::unique_ptr<TColumn>> defaultColumns_;
    int selectedIndex_ = 0;
    TBookmarkList selectedRows_{*this};
    void Refresh();
    // The data set when the user may add, change and delete its rows here, else nullptr.
    TDataSet* EditableDataSet() const;
    void DeleteRow();
};

// The data grids' row moves (this grid's and the control grid's). Down goes to the next record,
// or at the last one appends a row when `mayAppend`; Up goes to the prior one. A new row the
// user has not typed into is dropped by Up, and by Down unless it is the last row.
bool UntouchedInsert(const TDataSet& ds);
void DataGridNextRow(TDataSet& ds, bool mayAppend);
void DataGridPriorRow(TDataSet& ds);

class TDBGrid : public TCustomDBGrid {
    VORNA_CLASS(TDBGrid, TCustomDBGrid)
public:
    using TCustomDBGrid::TCustomDBGrid;
};

}  // namespace vorna
