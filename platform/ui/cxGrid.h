// The grid pack's grid: a grid control showing the view of its level; table and banded views bound
// to a data source, with columns (caption, visibility, width, alignment, sorting), footer summaries
// computed over the data set, header clicks, cell and editor double clicks and a custom-draw event
// that can set a cell's colours. Rows follow the view's sort order; focusing a row moves the data
// set. Columns with a group index group the view: group rows over their records, all expanded or
// all collapsed. Check-box columns toggle their field on a user's click, a cell whose properties
// have buttons (chosen per record by OnGetProperties) presses its button, a link cell starts its
// link; the user may drag columns to other places unless the view forbids it; a multi-select view keeps
// the rows chosen in the order chosen. In grid mode the view reads the data set only as far as it
// shows and leaves the order to the data set (a sorting change is the screen's to apply).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Grids.h"
#include "platform/ui/cxEdits.h"

namespace vorna {

class TcxGridDBTableView;
class TcxGridColumn;

enum class TcxDataSortOrder { soNone, soAscending, soDescending };
enum class TcxSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };

// A check-box column's editor: the field values of its two states. A user's click in the cell
// puts the record in edit, runs OnChange, writes the other state's value into the field, runs
// OnEditValueChanged and, with ImmediatePost, posts the record. The sender is the column.
struct TcxCheckBoxProperties : TcxCustomEditProperties {
    Variant ValueChecked = Variant(true);
    Variant ValueUnchecked = Variant(false);
    bool ImmediatePost = false;
    TNotifyEvent OnChange;
    TNotifyEvent OnEditValueChanged;
};

// A grid column: owned by the form, listed by its view.
class TcxGridColumn : public TComponent {
    VORNA_CLASS(TcxGridColumn, TComponent)
public:
    explicit TcxGridColumn(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TcxGridColumn() override;
    std::string Caption;
    bool Visible = true;
    int Width = kDefaultColumnWidth;
    TAlignment HeaderAlignmentHorz = TAlignment::taLeftJustify;
    TAlignment Alignment = TAlignment::taLeftJustify;
    bool Editing = true;    // Options.Editing
    bool Sorting = true;    // Options.Sorting
    TcxDataSortOrder SortOrder = TcxDataSortOrder::soNone;
    // The column's place among the sorted columns (0 first); -1 while it is not sorted by the
    // user's header clicks.
    int SortIndex = -1;
    // The view groups its records by the columns with an index from 0 (outermost first); a
    // grouped column is usually hidden, its values shown by the group rows.
    int GroupIndex = -1;
    TcxSummaryKind FooterKind = TcxSummaryKind::skNone;
    std::string FooterFormat;   // FormatFloat mask; empty gives ",0.00" for sums and averages
    TcxStyle* Style = nullptr;
    std::string FieldName;      // DataBinding.FieldName
    TcxGridDBTableView* GridView() const { return view_; }
    // Shown text of a value; OnGetDisplayText may change it.
    std::function<void(TcxGridColumn* sender, int row, std::string& text)> OnGetDisplayText;
    // Makes the column's editor a check box and gives its properties.
    TcxCheckBoxProperties& UseCheckBox();
    TcxCheckBoxProperties* CheckBox() const;
    // Shows the column's text as a link and gives its properties.
    TcxHyperLinkEditProperties& UseHyperLink();
    // The column's own editor properties (none: a plain text).
    TcxCustomEditProperties* Properties() const { return properties_.get(); }
    // Per record (the view's row): may give other properties for that cell, a repository item's
    // say; `properties` comes in as the column's own.
    std::function<void(TcxGridColumn* sender, int row, TcxCustomEditProperties*& properties)> OnGetProperties;

private:
    friend class TcxGridDBTableView;
    TcxGridDBTableView* view_ = nullptr;
    std::unique_ptr<TcxCustomEditProperties> properties_;
};

class TcxGridDBColumn : public TcxGridColumn {
    VORNA_CLASS(TcxGridDBColumn, TcxGridColumn)
public:
    using TcxGridColumn::TcxGridColumn;
};

struct TcxGridBand {
    std::string Caption;
    bool Visible = true;
    int Width = 0;
};

class TcxGridDBBandedColumn : public TcxGridDBColumn {
    VORNA_CLASS(TcxGridDBBandedColumn, TcxGridDBColumn)
public:
    using TcxGridDBColumn::TcxGridDBColumn;
    int BandIndex = 0, ColIndex = 0, RowIndex = 0;   // Position
};

class TcxCustomGridView : public TComponent {
    VORNA_CLASS(TcxCustomGridView, TComponent)
public:
    using TComponent::TComponent;
};

class TcxCustomGridTableView : public TcxCustomGridView {
    VORNA_CLASS(TcxCustomGridTableView, TcxCustomGridView)
public:
    using TcxCustomGridView::TcxCustomGridView;
};

class TcxGridTableView : public TcxCustomGridTableView {
    VORNA_CLASS(TcxGridTableView, TcxCustomGridTableView)
public:
    using TcxCustomGridTableView::TcxCustomGridTableView;
};

// A row of the view as the user sees it: a group row (a value of a grouped column, over the
// records that share it) or a record row.
struct TcxGridViewRow {
    bool IsGroup = false;
    int Level = 0;          // group rows from 0; a record row sits one level below its group
    std::string Text;       // group rows: the grouped column's display text
    int RecordCount = 0;    // group rows: the records under it
    bool Expanded = false;  // group rows
    int RecNo = 0;          // record rows: the data set's record number
};

// DataController.Groups: the expanded state of the group rows. A data set that closes takes the
// groups back to collapsed, as a reload does.
class TcxDataControllerGroups {
public:
    void FullExpand() { expanded_ = true; }
    void FullCollapse() { expanded_ = false; }
    bool FullExpanded() const { return expanded_; }

private:
    bool expanded_ = false;
};

struct TcxGridDataController {
    TcxDataControllerGroups Groups;
    // Grid mode: the view reads the records only as far as it shows them (GridModeBufferCount
    // rows from the first, further as the focus moves down); its counts, walks and summaries cover
    // those records, in the data set's order.
    bool GridMode = false;
    int GridModeBufferCount = 50;
    // After a header click changed the sorted columns (sender: the view).
    TNotifyEvent OnSortingChanged;
};

struct TcxGridViewStyles {
    TcxStyle *Content = nullptr, *Header = nullptr, *Footer = nullptr, *Selection = nullptr,
             *Background = nullptr;
};

class TcxGridDBTableView : public TcxGridTableView {
    VORNA_CLASS(TcxGridDBTableView, TcxGridTableView)
public:
    explicit TcxGridDBTableView(TComponent* owner = nullptr);
    ~TcxGridDBTableView() override;

    // DataController.
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* ds);
    std::string KeyFieldNames;
    TcxGridDataController DataController;

    // Columns (the view lists them; their owner frees them).
    TcxGridDBColumn* CreateColumn(const std::string& name = "");
    void AddColumn(TcxGridColumn* c);
    void RemoveColumn(TcxGridColumn* c);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TcxGridColumn* Columns(int i) const { return columns_.at(i); }
    TcxGridColumn* GetColumnByFieldName(const std::string& field) const;
    std::vector<TcxGridColumn*> VisibleColumns() const;

    bool ShowFooter = false;     // OptionsView.Footer
    bool ShowHeader = true;      // OptionsView.Header
    bool GroupByBox = true;      // OptionsView.GroupByBox
    bool Editing = true;         // OptionsData.Editing
    bool CellSelect = true;      // OptionsSelection.CellSelect
    bool MultiSelect = false;    // OptionsSelection.MultiSelect
    bool ColumnMoving = true;    // OptionsCustomize.ColumnMoving
    TcxGridViewStyles Styles;

    // The grouped columns, outermost first.
    std::vector<TcxGridColumn*> GroupedColumns() const;
    // What the view shows, group rows included: the records of a collapsed group are not listed.
    std::vector<TcxGridViewRow> ViewRows() const;

    // Records in the view's order (grouped, then sorted): each is a record number of the data set.
    int RowCount() const;
    int RowRecNo(int row) const;
    std::string DisplayText(int row, const TcxGridColumn& column) const;
    Variant Value(int row, const TcxGridColumn& column) const;
    int FocusedRowIndex() const;
    // Focuses a row: the data set moves to its record.
    bool FocusRow(int row);
    // A user's choice of a row: focuses it and, in a multi-select view, makes it the selection
    // (Ctrl: adds it, or takes it out when it was chosen already). False when there is no such row.
    bool SelectRow(int row, TShiftState shift = ssNone);
    // The selection: the chosen rows in the order chosen (a single-select view: the focused row).
    void SelectAll();
    void ClearSelection();
    int SelectedRecordCount() const;
    int SelectedRecNo(int i) const;
    std::vector<int> SelectedRows() const;
    bool RowSelected(int row) const;
    // The editor properties a cell uses: the column's, or those its OnGetProperties gives.
    TcxCustomEditProperties* CellProperties(int row, TcxGridColumn& column);
    // A user's click in a cell: selects the row, focuses the column and opens the cell's editor
    // when the view, the column and the cell's properties allow editing; a check-box cell toggles
    // (see TcxCheckBoxProperties). A cell with buttons presses its first visible button, and a
    // link cell runs OnStartClick, whatever the editing options. False when there is no such row.
    bool ClickCell(int row, TcxGridColumn& column);
    // The columns sorted by the user, in sort order.
    std::vector<TcxGridColumn*> SortedColumns() const;
    TcxGridColumn* FocusedColumn() const { return focusedColumn_; }
    void SetFocusedColumn(TcxGridColumn* c) { focusedColumn_ = c; }

    // Footer summary of a column over every record (Currency for currency and BCD fields).
    Variant FooterSummaryValue(const TcxGridColumn& column) const;
    std::string FooterSummaryText(const TcxGridColumn& column) const;

    // A user's drag of a column's header to another place among the visible columns (0 first):
    // the column moves there. With ColumnMoving off nothing moves and the user hears a beep
    // (false). A banded view places its columns by their positions, which a move leaves.
    bool MoveColumn(TcxGridColumn& column, int visibleIndex);

    // A user's click on a header: sorts (when the column allows) and runs OnColumnHeaderClick.
    void HeaderClick(TcxGridColumn& column, TShiftState shift = ssNone);
    void CellDblClick(int row, TcxGridColumn* column);
    // A double click inside an open cell editor.
    void EditDblClick(TcxGridColumn* column);
    // Whether the focused cell's editor is open (a click opened it; moving to another row
    // closes it).
    bool EditorOpen() const { return editorOpen_; }
    // The style of a cell after OnCustomDrawCell.
    TCellStyle CellStyle(int row, TcxGridColumn& column);

    std::function<void(TcxGridDBTableView* sender, TcxGridColumn* column)> OnColumnHeaderClick;
    std::function<void(TcxGridDBTableView* sender, int row, TcxGridColumn* column, bool& handled)> OnCellDblClick;
    std::function<void(TcxGridDBTableView* sender, TcxGridColumn* column)> OnEditDblClick;
    // The state says whether the row is selected and whether it is the focused one.
    std::function<void(TcxGridDBTableView* sender, int row, TcxGridColumn* column, const TGridDrawState& state,
                       TCellStyle& style, bool& done)>
        OnCustomDrawCell;
    std::function<void(TcxGridDBTableView* sender, int previousRow, int row)> OnFocusedRecordChanged;

    void Notification(TComponent* c, TOperation op) override;

private:
    class ViewLink;
    struct Order;
    // The view's records in order when grouping or sorting reorders them (worked out once while
    // the data set's records and the keys' values stay), or null when rows follow the data set.
    const Order* Sorted() const;
    // The record of a row, and the row of a record (-1: not shown), in either case.
    int RecNoAt(int row) const;
    int RowOf(int recNo) const;
    void ToggleCheck(TcxGridColumn& column, TcxCheckBoxProperties& p);
    void Reset();
    // How many records the view reads: -1 all of them, in grid mode those it shows.
    int WalkLimit() const;
    std::unique_ptr<ViewLink> link_;
    std::vector<TcxGridColumn*> columns_;
    TcxGridColumn* focusedColumn_ = nullptr;
    std::vector<TBookmark> selected_;   // multi-select: the chosen records, in the order chosen
    mutable int gridModeRows_ = 0;      // grid mode: the rows read beyond the buffer
    mutable std::unique_ptr<Order> order_;
    bool editorOpen_ = false;
};

class TcxGridBandedTableView : public TcxGridDBTableView {
    VORNA_CLASS(TcxGridBandedTableView, TcxGridDBTableView)
public:
    using TcxGridDBTableView::TcxGridDBTableView;
};

class TcxGridDBBandedTableView : public TcxGridBandedTableView {
    VORNA_CLASS(TcxGridDBBandedTableView, TcxGridBandedTableView)
public:
    using TcxGridBandedTableView::TcxGridBandedTableView;
    std::vector<TcxGridBand> Bands;
    // The visible columns of a band, by their position.
    std::vector<TcxGridDBBandedColumn*> BandColumns(int band) const;
};

class TcxGridLevel : public TComponent {
    VORNA_CLASS(TcxGridLevel, TComponent)
public:
    using TComponent::TComponent;
    TcxGridDBTableView* GridView() const { return view_; }
    void SetGridView(TcxGridDBTableView* v);
    std::string Caption;
    void Notification(TComponent* c, TOperation op) override;

private:
    TcxGridDBTableView* view_ = nullptr;
};

class TcxGrid : public TcxControl {
    VORNA_CLASS(TcxGrid, TcxControl)
public:
    explicit TcxGrid(TComponent* owner = nullptr) : TcxControl(owner) {}
    void AddLevel(TcxGridLevel* level);
    int LevelCount() const { return static_cast<int>(levels_.size()); }
    TcxGridLevel* Levels(int i) const { return levels_.at(i); }
    // The view the user works in: the first level's.
    TcxGridDBTableView* FocusedView() const;

    bool UserSelect(int row) override { return UserSelectRow(row, ssNone); }
    bool UserSelectRow(int row, TShiftState shift) override;
    bool UserClickCell(int row, int column) override;
    bool UserTitleClick(int column) override;
    bool UserMoveColumn(int from, int to) override;
    void DblClick() override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    bool WantsKey(unsigned short key) const override;
    std::string DumpValue() const override;
    void Notification(TComponent* c, TOperation op) override;

private:
    std::vector<TcxGridLevel*> levels_;
};

}  // namespace vorna
