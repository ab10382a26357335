/*
 * Shows a data set as a grid whose cells are read on demand: the grid holds counts, a cursor
 * position, columns and row marks, but no copies of records. The link calls Refresh when the data
 * set opens, changes or scrolls, and Refresh works out the grid's size and position from it.
 * Clicks and keys go the other way, moving, editing or deleting in the data set, after which the
 * link brings the grid up to date. Column numbers throughout count visible columns, and record
 * numbers start at 1. Row marks are bookmarks that act on the data set's current record, so code
 * that marks or tests a row must move there first.
 */
#include "platform/ui/DBGrids.h"

#include <algorithm>
#include <unordered_set>

#include "platform/base/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/ui/Dialogs.h"

namespace vorna {

class TCustomDBGrid::GridLink : public TDataLink {
public:
    explicit GridLink(TCustomDBGrid& g) : grid(g) {}
    void ActiveChanged() override {
        // Marks are bookmarks into the data set as it was open, so they are dropped whenever it
        // opens or closes; a change or a scroll below keeps them.
        grid.selectedRows_.Clear();
        grid.Refresh();
    }
    void DataSetChanged() override { grid.Refresh(); }
    void DataSetScrolled(int) override { grid.Refresh(); }
    // A changed field alters neither the row nor the column count, and cell texts are read from
    // the field when asked for, so there is nothing to recompute.
    void RecordChanged(TField*) override {}
    TCustomDBGrid& grid;
};

// Looked up by name at every call rather than kept, so a column holds no pointer to a field of a
// data set that has since closed. Null when the set is closed or has no such field.
TField* TColumn::Field() const {
    TDataSet* ds = grid_->DataSource() ? grid_->DataSource()->DataSet() : nullptr;
    return ds && ds->Active() && !FieldName.empty() ? ds->FindField(FieldName) : nullptr;
}

std::string TColumn::TitleCaption() const {
    if (!Title.Caption.empty()) return Title.Caption;
    TField* f = Field();
    return f ? f->DisplayLabel() : FieldName;
}

// ---------------------------------------------------------------- marked rows

struct TBookmarkList::Marks {
    // Every mark made, including those whose record no longer exists; only the ordered list leaves
    // those out.
    std::unordered_set<TBookmark> set;
    // The valid marks in the data set's order, and what they were worked out from.
    std::vector<TBookmark> ordered;
    bool orderedValid = false;
    const TDataSet* orderedFrom = nullptr;
    unsigned long orderedAt = 0;
    void Clear() {
        set.clear();
        ordered.clear();
        orderedValid = false;
    }
};

TBookmarkList::TBookmarkList(const TCustomDBGrid& grid) : grid_(grid), marks_(std::make_unique<Marks>()) {}

// Defined here because the unique_ptr needs the complete Marks type to destroy it.
TBookmarkList::~TBookmarkList() = default;

void TBookmarkList::Clear() { marks_->Clear(); }

// The gate for the mark operations, and not a pure query: with multi-select off or the data set
// closed it forgets all marks, so turning the option back on later starts from none if a call came
// in between.
TDataSet* TBookmarkList::MarkedDataSet() const {
    TDataSource* src = grid_.DataSource();
    TDataSet* ds = src ? src->DataSet() : nullptr;
    if (!(grid_.DBOptions & dgMultiSelect) || !ds || !ds->Active()) {
        marks_->Clear();
        return nullptr;
    }
    return ds;
}

const std::vector<TBookmark>& TBookmarkList::Ordered() const {
    TDataSet* ds = MarkedDataSet();
    Marks& m = *marks_;
    if (!ds) return m.ordered;
    // The sorted list is reused until a mark changes (orderedValid), the grid gets another data
    // set, or the set's RecordsChangedAt stamp moves. Repeated calls to Items in a loop therefore
    // sort only once.
    if (m.orderedValid && m.orderedFrom == ds && m.orderedAt == ds->RecordsChangedAt()) return m.ordered;
    m.ordered.clear();
    // Marks on vanished records are skipped but stay in the set: with three marks and one record
    // deleted, Count gives 2.
    for (TBookmark bm : m.set)
        if (ds->BookmarkValid(bm)) m.ordered.push_back(bm);
    std::sort(m.ordered.begin(), m.ordered.end(),
              [ds](TBookmark a, TBookmark b) { return ds->CompareBookmarks(a, b) < 0; });
    m.orderedValid = true;
    m.orderedFrom = ds;
    m.orderedAt = ds->RecordsChangedAt();
    return m.ordered;
}

int TBookmarkList::Count() const { return static_cast<int>(Ordered().size()); }

TBookmark TBookmarkList::Items(int i) const {
    const std::vector<TBookmark>& marks = Ordered();
    if (i < 0 || i >= static_cast<int>(marks.size()))
        throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    return marks[i];
}

// Asks the set directly, without building the ordered list, as this runs for every cell drawn
// through a handler.
bool TBookmarkList::CurrentRowSelected() const {
    TDataSet* ds = MarkedDataSet();
    if (!ds || marks_->set.empty()) return false;
    TBookmark current = ds->GetBookmark();
    return current && marks_->set.count(current) > 0;
}

void TBookmarkList::SetCurrentRowSelected(bool selected) {
    TDataSet* ds = MarkedDataSet();
    if (!ds || ds->IsEmpty()) return;
    TBookmark current = ds->GetBookmark();
    // Both branches tell whether the set really changed; marking a marked row again keeps the
    // sorted list valid.
    const bool changed = selected ? marks_->set.insert(current).second : marks_->set.erase(current) > 0;
    if (changed) marks_->orderedValid = false;
}

// ---------------------------------------------------------------- the grid

TCustomDBGrid::TCustomDBGrid(TComponent* owner) : TCustomGrid(owner), link_(std::make_unique<GridLink>(*this)) {}

TCustomDBGrid::~TCustomDBGrid() = default;

TDataSource* TCustomDBGrid::DataSource() const { return link_->DataSource(); }

void TCustomDBGrid::SetDataSource(TDataSource* ds) {
    link_->SetDataSource(ds);
    Refresh();
}

// The first column added here replaces the default ones altogether. Columns are held by pointer,
// so the returned reference survives later additions, until ClearColumns.
TColumn& TCustomDBGrid::AddColumn(const std::string& fieldName, const std::string& caption) {
    columns_.push_back(std::make_unique<TColumn>(this));
    columns_.back()->FieldName = fieldName;
    columns_.back()->Title.Caption = caption;
    return *columns_.back();
}

void TCustomDBGrid::ClearColumns() { columns_.clear(); }

namespace {
// One column per visible field. The columns already there stay while the visible fields are the
// same ones: a column handed out (to a view, a drawing handler) stays good until the fields change.
void DefaultColumns(TCustomDBGrid* grid, TDataSet* ds, std::vector<std::unique_ptr<TColumn>>& out) {
    std::vector<TField*> fields;
    if (ds && ds->Active())
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (ds->Fields()[i]->Visible) fields.push_back(ds->Fields()[i]);
    bool same = out.size() == fields.size();
    for (size_t i = 0; same && i < fields.size(); ++i) same = out[i]->FieldName == fields[i]->FieldName();
    if (!same) {
        out.clear();
        for (TField* f : fields) {
            out.push_back(std::make_unique<TColumn>(grid));
            out.back()->FieldName = f->FieldName();
        }
    }
    // Alignment follows the fields even when the columns are kept, so a change to a field shows
    // without a rebuild.
    for (size_t i = 0; i < fields.size(); ++i) out[i]->Alignment = fields[i]->Alignment;
}
}  // namespace

int TCustomDBGrid::ColumnCount() const {
    if (!columns_.empty()) return static_cast<int>(columns_.size());
    DefaultColumns(const_cast<TCustomDBGrid*>(this), link_->DataSet(), defaultColumns_);
    return static_cast<int>(defaultColumns_.size());
}

// Does not recheck existing default columns against the fields; ColumnCount does, which is why
// VisibleColumns calls it first. An index out of range throws.
TColumn& TCustomDBGrid::Columns(int i) const {
    if (!columns_.empty()) return *columns_.at(i);
    if (defaultColumns_.empty()) ColumnCount();
    return *defaultColumns_.at(i);
}

std::vector<TColumn*> TCustomDBGrid::VisibleColumns() const {
    std::vector<TColumn*> out;
    int n = ColumnCount();
    for (int i = 0; i < n; ++i)
        if (Columns(i).Visible) out.push_back(&Columns(i));
    return out;
}

void TCustomDBGrid::SetSelectedIndex(int i) {
    int n = static_cast<int>(VisibleColumns().size());
    // Out-of-range moves are ignored rather than clamped: Left on column 0 asks for -1 and fires
    // no events.
    if (n == 0 || i < 0 || i >= n || i == selectedIndex_) return;
    // The exit event must come before the index changes and the enter event after, since both pass
    // SelectedColumn.
    if (OnColExit && SelectedColumn()) DispatchEvent(this, [&] { OnColExit(SelectedColumn()); });
    selectedIndex_ = i;
    if (OnColEnter) DispatchEvent(this, [&] { OnColEnter(SelectedColumn()); });
}

TColumn* TCustomDBGrid::SelectedColumn() const {
    std::vector<TColumn*> cols = VisibleColumns();
    return selectedIndex_ >= 0 && selectedIndex_ < static_cast<int>(cols.size()) ? cols[selectedIndex_] : nullptr;
}

TField* TCustomDBGrid::SelectedField() const {
    TColumn* c = SelectedColumn();
    return c ? c->Field() : nullptr;
}

// An empty or closed data set still gets one blank data row. With titles, 5 records and RecNo 3,
// there are 6 rows and the cursor is on row 3; with titles and no records, 2 rows and row 1. The
// selected column is clamped here without column events.
void TCustomDBGrid::Refresh() {
    TDataSet* ds = link_->DataSet();
    bool active = ds && ds->Active();
    int titles = (DBOptions & dgTitles) ? 1 : 0;
    FixedRows = titles;
    FixedCols = 0;
    rowCount_ = titles + (active ? std::max(ds->RecordCount(), 1) : 1);
    colCount_ = std::max(static_cast<int>(VisibleColumns().size()), 1);
    row_ = titles + (active ? std::max(ds->RecNo(), 1) - 1 : 0);
    col_ = std::clamp(selectedIndex_, 0, colCount_ - 1);
    selectedIndex_ = col_;
}

std::string TCustomDBGrid::CellText(int recNo, int column) const {
    TDataSet* ds = link_->DataSet();
    std::vector<TColumn*> cols = VisibleColumns();
    if (!ds || !ds->Active() || column < 0 || column >= static_cast<int>(cols.size())) return "";
    TField* f = cols[column]->Field();
    if (!f) return "";
    if (ds->RecNo() == recNo) return f->DisplayText();
    std::string text;
    // Another record's text is read through a peek, leaving the current record where it is. The
    // text is copied out inside the callback, while the field shows that record.
    ds->PeekRecord(recNo, [&] { text = f->DisplayText(); });
    return text;
}

TCellStyle TCustomDBGrid::CurrentCellStyle(int column) {
    TDataSet* ds = link_->DataSet();
    return CellStyle(ds && ds->Active() ? ds->RecNo() : 0, column);
}

TCellStyle TCustomDBGrid::CellStyle(int recNo, int column) {
    TCellStyle style;
    std::vector<TColumn*> cols = VisibleColumns();
    if (column < 0 || column >= static_cast<int>(cols.size())) return style;
    style.Color = cols[column]->Color;
    style.FontColor = cols[column]->Font.Color;
    TDataSet* ds = link_->DataSet();
    const int current = ds && ds->Active() ? ds->RecNo() : 0;
    TGridDrawState st;
    st.selected = recNo == current && (column == selectedIndex_ || (DBOptions & dgRowSelect));
    st.focused = st.selected && Focused();
    // Without a handler the column's own colours are the whole answer, and the data set need not
    // be moved.
    if (!OnDrawColumnCell) return style;
    // Every cell of a marked row is drawn selected.
    auto draw = [&] {
        if (selectedRows_.CurrentRowSelected()) st.selected = true;
        if (OnDrawColumnCell) OnDrawColumnCell(this, recNo, cols[column], st, style);
    };
    // The row is already current, or there is no record to move to, so the handler runs in place.
    if (recNo == current || recNo < 1 || current == 0) {
        draw();
        return style;
    }
    // The handler and the mark test both read the current record, so the data set is moved to the
    // drawn row with controls disabled, keeping the move from showing in them.
    ds->DisableControls();
    struct Volta {
        TDataSet& ds;
        int rec;
        // Runs even if the handler throws. The record is restored before controls are enabled, so
        // they wake on the original row.
        ~Volta() {
            ds.SetRecNo(rec);
            ds.EnableControls();
        }
    } volta{*ds, current};
    ds->SetRecNo(recNo);
    draw();
    return style;
}

void TCustomDBGrid::TitleClick(int column) {
    std::vector<TColumn*> cols = VisibleColumns();
    if (column < 0 || column >= static_cast<int>(cols.size())) return;
    DispatchEvent(this, [&] { if (OnTitleClick) OnTitleClick(cols[column]); });
}

bool TCustomDBGrid::UserTitleClick(int column) {
    if (column < 0 || column >= static_cast<int>(VisibleColumns().size())) return false;
    TitleClick(column);
    return true;
}

// Moves first, as marks apply to the current record. With row 2 marked, Ctrl-click on 4 marks
// both, Ctrl-click on 2 then leaves 4, and a plain click on 5 leaves only 5.
bool TCustomDBGrid::UserSelectRow(int recNo, TShiftState shift) {
    TDataSet* ds = link_->DataSet();
    if (!ds || !ds->Active() || recNo < 1 || recNo > ds->RecordCount()) return false;
    DispatchEvent(this, [&] {
        ds->SetRecNo(recNo);
        if (DBOptions & dgMultiSelect) {
            if (shift & ssCtrl) {
                selectedRows_.SetCurrentRowSelected(!selectedRows_.CurrentRowSelected());
            } else {
                selectedRows_.Clear();
                selectedRows_.SetCurrentRowSelected(true);
            }
        }
        if (OnCellClick && SelectedColumn()) OnCellClick(SelectedColumn());
    });
    return true;
}

std::string TCustomDBGrid::Text() const {
    TField* f = SelectedField();
    return f ? f->DisplayText() : "";
}

void TCustomDBGrid::SetText(const std::string& value) {
    TField* f = SelectedField();
    TColumn* c = SelectedColumn();
    TDataSet* ds = link_->DataSet();
    // A field is found only in an open data set, so ds needs no null test of its own once f has
    // passed.
    if (!f || !c || ReadOnly() || c->ReadOnly || f->ReadOnly || !(DBOptions & dgEditing) || !ds->CanModify()) {
        Beep();
        return;
    }
    if (!link_->Edit()) { Beep(); return; }
    f->SetText(value);
}

bool TCustomDBGrid::WantsKey(unsigned short key) const {
    return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT ||
           (key == VK_TAB && (DBOptions & dgTabs));
}

void TCustomDBGrid::KeyDown(unsigned short& key, TShiftState shift) {
    // The base sees the key first and by reference; if it changes the key, the switch acts on the
    // changed one.
    TControl::KeyDown(key, shift);
    TDataSet* ds = link_->DataSet();
    int cols = static_cast<int>(VisibleColumns().size());
    switch (key) {
        case VK_UP: if (ds && ds->Active()) DataGridPriorRow(*ds); break;
        case VK_DOWN: if (ds && ds->Active()) DataGridNextRow(*ds, EditableDataSet() != nullptr); break;
        case VK_INSERT:
            if (TDataSet* e = EditableDataSet(); e && shift == ssNone) e->Insert();
            break;
        case VK_DELETE:
            if (shift == ssCtrl) DeleteRow();
            break;
        case VK_LEFT: SetSelectedIndex(selectedIndex_ - 1); break;
        case VK_RIGHT: SetSelectedIndex(selectedIndex_ + 1); break;
        case VK_HOME: SetSelectedIndex(0); break;
        case VK_END: SetSelectedIndex(cols - 1); break;
        case VK_TAB:
            if (DBOptions & dgTabs) SetSelectedIndex((shift & ssShift) ? selectedIndex_ - 1 : selectedIndex_ + 1);
            break;
        default: break;
    }
}

TDataSet* TCustomDBGrid::EditableDataSet() const {
    TDataSet* ds = link_->DataSet();
    if (!(DBOptions & dgEditing) || ReadOnly() || !ds || !ds->Active() || !ds->CanModify()) return nullptr;
    return ds;
}

// A new record into which nothing has been entered; leaving such a row discards it instead of
// posting it.
bool UntouchedInsert(const TDataSet& ds) { return ds.Active() && ds.State() == dsInsert && !ds.Modified(); }

void DataGridNextRow(TDataSet& ds, bool mayAppend) {
    if (UntouchedInsert(ds)) {
        // At the end the blank row simply stays, so pressing Down repeatedly does not pile up new
        // records; elsewhere it is cancelled, and that is the whole move.
        if (!ds.Eof()) ds.Cancel();
        return;
    }
    ds.Next();
    // Next reaching Eof means there was no further record, which is when Down opens a new one in
    // an editable grid.
    if (ds.Eof() && mayAppend) ds.Append();
}

void DataGridPriorRow(TDataSet& ds) {
    if (UntouchedInsert(ds)) ds.Cancel();
    else ds.Prior();
}

void TCustomDBGrid::DeleteRow() {
    TDataSet* ds = EditableDataSet();
    if (!ds) return;
    // While inserting, the set may hold no other record, so the empty test applies only outside an
    // insert. Both tests precede the question, so the user is not asked about nothing.
    if (ds->State() != dsInsert && ds->IsEmpty()) return;
    if ((DBOptions & dgConfirmDelete) && !ConfirmRecordDelete()) return;
    ds->Delete();
}

void TCustomDBGrid::DoExit() {
    TDataSet* ds = link_->DataSet();
    if ((DBOptions & dgCancelOnExit) && ds && UntouchedInsert(*ds)) ds->Cancel();
    TCustomGrid::DoExit();
}

std::string TCustomDBGrid::DumpValue() const {
    TDataSet* ds = link_->DataSet();
    if (!ds || !ds->Active()) return "(inactive)";
    TColumn* c = SelectedColumn();
    std::string marked = (DBOptions & dgMultiSelect) ? ", " + std::to_string(selectedRows_.Count()) + " marked" : "";
    return "record " + std::to_string(ds->RecNo()) + " of " + std::to_string(ds->RecordCount()) +
           (c ? ", column " + c->FieldName : "") + marked;
}

}  // namespace vorna
