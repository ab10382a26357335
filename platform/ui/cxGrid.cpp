/*
 * Presents the records of a data set as numbered grid rows and passes user input back to that data
 * set. Rows count from 0 and records from 1; RecNoAt and RowOf translate between them through the
 * order Sorted() works out, or one to one when there is none. The focus is not stored: it is the
 * data set's current record, so focusing a row moves the data set, while cell reads peek at other
 * records without moving it. A multiple selection is kept as bookmarks, which still mean the same
 * records when the rows are reordered. TcxGrid hands clicks and keys to the view of its first
 * level.
 */
#include "platform/ui/cxGrid.h"

#include <algorithm>
#include <iterator>

#include "platform/base/Currency.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

namespace vorna {

// Follows the data set's opening and closing: a closed data set collapses the groups and drops
// the selection and the rows read in grid mode.
class TcxGridDBTableView::ViewLink : public TDataLink {
public:
    explicit ViewLink(TcxGridDBTableView& view) : view_(view) {}
    void ActiveChanged() override { view_.Reset(); }

private:
    TcxGridDBTableView& view_;
};

// ---------------------------------------------------------------- columns

TcxGridColumn::~TcxGridColumn() {
    // The view's destructor sets view_ to null in the columns it still lists, so a column that
    // outlives its view skips this call instead of using a dead pointer.
    if (view_) view_->RemoveColumn(this);
}

TcxCheckBoxProperties& TcxGridColumn::UseCheckBox() {
    // Properties of another kind are destroyed and replaced here, so pointers to them must not be
    // kept across this call. Existing check box properties stay, with their settings.
    if (!CheckBox()) properties_ = std::make_unique<TcxCheckBoxProperties>();
    return *CheckBox();
}

TcxHyperLinkEditProperties& TcxGridColumn::UseHyperLink() {
    auto* link = dynamic_cast<TcxHyperLinkEditProperties*>(properties_.get());
    if (!link) properties_ = std::make_unique<TcxHyperLinkEditProperties>();
    // Read from properties_ again because link is still null after a replacement. The static cast
    // holds: the object either passed the dynamic cast or was just created as this type.
    return *static_cast<TcxHyperLinkEditProperties*>(properties_.get());
}

TcxCheckBoxProperties* TcxGridColumn::CheckBox() const { return dynamic_cast<TcxCheckBoxProperties*>(properties_.get()); }

// ---------------------------------------------------------------- table view

TcxGridDBTableView::TcxGridDBTableView(TComponent* owner)
    : TcxGridTableView(owner), link_(std::make_unique<ViewLink>(*this)) {}

TcxGridDBTableView::~TcxGridDBTableView() {
    // The list does not own its columns. Without clearing the back pointers, a column destroyed
    // later would call RemoveColumn on a view that is gone.
    for (TcxGridColumn* c : columns_) c->view_ = nullptr;
}

int TcxGridDBTableView::WalkLimit() const {
    // The result is the limit ForEachRecord takes, where -1 means no limit. In grid mode, a buffer
    // of 50 with rows read up to 80 gives 80.
    return DataController.GridMode ? std::max(DataController.GridModeBufferCount, gridModeRows_) : -1;
}

void TcxGridDBTableView::Reset() {
    // The selection and the grid mode row count describe the records of one opening, so they must
    // not carry over to the next.
    DataController.Groups.FullCollapse();
    selected_.clear();
    gridModeRows_ = 0;
    editorOpen_ = false;
}

TDataSource* TcxGridDBTableView::DataSource() const { return link_->DataSource(); }
void TcxGridDBTableView::SetDataSource(TDataSource* ds) { link_->SetDataSource(ds); }

TcxGridDBColumn* TcxGridDBTableView::CreateColumn(const std::string& name) {
    auto* c = new TcxGridDBColumn(Owner() ? Owner() : this);
    if (!name.empty()) c->SetName(name);
    AddColumn(c);
    return c;
}

void TcxGridDBTableView::AddColumn(TcxGridColumn* c) {
    // A column sits in at most one view. Adding it again to the same view also passes here, which
    // moves it to the end instead of listing it twice.
    if (c->view_) c->view_->RemoveColumn(c);
    columns_.push_back(c);
    c->view_ = this;
}

void TcxGridDBTableView::RemoveColumn(TcxGridColumn* c) {
    columns_.erase(std::remove(columns_.begin(), columns_.end(), c), columns_.end());
    // This also runs from the column's destructor, so the focus must be dropped or focusedColumn_
    // would point at a destroyed column.
    if (focusedColumn_ == c) focusedColumn_ = nullptr;
    if (c->view_ == this) c->view_ = nullptr;
}

void TcxGridDBTableView::Notification(TComponent* c, TOperation op) {}

TcxGridColumn* TcxGridDBTableView::GetColumnByFieldName(const std::string& field) const {
    // With two columns on one field, the one earlier in column order is found.
    for (TcxGridColumn* c : columns_)
        if (SameText(c->FieldName, field)) return c;
    return nullptr;
}

std::vector<TcxGridColumn*> TcxGridDBTableView::VisibleColumns() const {
    // The order of columns_ is the order on screen. The column numbers that TcxGrid's User methods
    // receive are positions in this list, so hidden columns do not count.
    std::vector<TcxGridColumn*> out;
    for (TcxGridColumn* c : columns_)
        if (c->Visible) out.push_back(c);
    return out;
}

namespace {
// Walks the records of the data set (at most `limit` of them when it is not negative), giving the
// current record back afterwards.
template <class F> void ForEachRecord(TDataSet& ds, F&& f, int limit = -1) {
    // The place is saved before First() moves the data set, and restored before the controls are
    // enabled, on the normal path and on an exception alike. If the saved record no longer exists,
    // the data set stays where the walk stopped.
    TBookmark bm = ds.GetBookmark();
    ds.DisableControls();
    try {
        int n = 0;
        // A limit of 3 over 10 records calls f for n = 0, 1 and 2; a limit of 0 calls it for none.
        for (ds.First(); !ds.Eof() && (limit < 0 || n < limit); ds.Next(), ++n) f();
    } catch (...) {
        if (bm && ds.BookmarkValid(bm)) ds.GotoBookmark(bm);
        ds.EnableControls();
        throw;
    }
    if (bm && ds.BookmarkValid(bm)) ds.GotoBookmark(bm);
    ds.EnableControls();
}

int CompareValues(const Variant& a, const Variant& b) {
    // Null and empty values equal each other and come before real ones, so blanks lead an
    // ascending sort and end a descending one.
    if (a.IsNull() || a.IsEmpty()) return (b.IsNull() || b.IsEmpty()) ? 0 : -1;
    if (b.IsNull() || b.IsEmpty()) return 1;
    return Variant::Compare(a, b);
}
}  // namespace

std::vector<TcxGridColumn*> TcxGridDBTableView::GroupedColumns() const {
    std::vector<TcxGridColumn*> out;
    // A negative GroupIndex means not grouped. Columns sharing an index keep their column order,
    // thanks to the stable sort.
    for (TcxGridColumn* c : columns_)
        if (c->GroupIndex >= 0) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->GroupIndex < b->GroupIndex; });
    return out;
}

std::vector<TcxGridColumn*> TcxGridDBTableView::SortedColumns() const {
    std::vector<TcxGridColumn*> out;
    // Grouped columns are left out because Sorted() already puts them in front as keys; listing
    // them here would add them twice.
    for (TcxGridColumn* c : columns_)
        if (c->SortOrder != TcxDataSortOrder::soNone && c->GroupIndex < 0) out.push_back(c);
    // Columns sorted by header clicks come in their sort order; others (set by the program) after.
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) {
        // A column without an index gets a number larger than any real one: indexes 1, -1, 0 come
        // out as 0, 1, -1.
        auto index = [](TcxGridColumn* c) { return c->SortIndex < 0 ? 1 << 30 : c->SortIndex; };
        return index(a) < index(b);
    });
    return out;
}

// Holds the sorted order in both directions. With recs {3, 1, 2}, rows is {-1, 1, 2, 0}: record 3
// is row 0, and entry 0 is unused because records count from 1.
struct TcxGridDBTableView::Order {
    struct Key {
        TField* field;
        bool ascending;
        bool operator==(const Key& o) const { return field == o.field && ascending == o.ascending; }
    };
    const TDataSet* dataSet = nullptr;
    std::vector<Key> keys;
    unsigned long stamp = 0;     // the latest change stamp of the records and the keys' values
    std::vector<int> recs;       // row -> record number
    std::vector<int> rows;       // record number -> row
};

namespace {
// Runs f with the fields showing a record (its record number), without moving the data set: the
// current record (and its pending edit) as it stands, any other through PeekRecord.
template <class F> auto AtRecord(TDataSet& ds, int recNo, F&& f) -> decltype(f()) {
    if (ds.RecNo() == recNo) return f();
    // Stays at its default, such as an empty string or Variant, if PeekRecord does not run the
    // function, so the result type must be default constructible.
    decltype(f()) out{};
    ds.PeekRecord(recNo, [&] { out = f(); });
    return out;
}
}  // namespace

const TcxGridDBTableView::Order* TcxGridDBTableView::Sorted() const {
    TDataSet* ds = link_->DataSet();
    // Null means that rows follow the data set's own order, and callers must handle it. Grid mode
    // ends here because sorting needs a walk over all records, while that mode reads only as many
    // as it shows.
    if (!ds || !ds->Active() || DataController.GridMode) return nullptr;
    // Grouped columns order the records first (ascending unless the column says otherwise), then
    // the sorted columns.
    std::vector<Order::Key> keys;
    // A column whose field is not found adds no key. A group column with soNone sorts ascending,
    // since only soDescending turns the direction round.
    for (TcxGridColumn* c : GroupedColumns())
        if (TField* f = ds->FindField(c->FieldName)) keys.push_back({f, c->SortOrder != TcxDataSortOrder::soDescending});
    for (TcxGridColumn* c : SortedColumns())
        if (TField* f = ds->FindField(c->FieldName)) keys.push_back({f, c->SortOrder == TcxDataSortOrder::soAscending});
    if (keys.empty()) return nullptr;
    auto stamp = [&] {
        unsigned long at = ds->RecordsChangedAt();
        for (const Order::Key& k : keys) at = std::max(at, ds->ValuesChangedAt(k.field));
        return at;
    };
    // The kept order serves only if data set, keys and stamp all match; a change of sort column or
    // direction shows up as different keys. Callers should not hold the pointer across another
    // call, as a rebuild destroys the old order.
    if (order_ && order_->dataSet == ds && order_->keys == keys && order_->stamp == stamp()) return order_.get();
    auto order = std::make_unique<Order>();
    std::vector<int> recs;
    std::vector<std::vector<Variant>> values;
    // Key values are copied in a single walk, so the sort compares memory and does not have to
    // visit records for each comparison. recs and values stay parallel, one entry per record.
    ForEachRecord(*ds, [&] {
        recs.push_back(ds->RecNo());
        std::vector<Variant> v;
        for (const Order::Key& k : keys) v.push_back(k.field->IsNull() ? Variant() : k.field->AsVariant());
        values.push_back(std::move(v));
    });
    std::vector<size_t> idx(recs.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // Positions are sorted rather than the data, which keeps recs and values matched. With the
    // first key ascending and the second descending, records 1 to 3 holding (B,2), (A,5), (B,1)
    // give recs {2, 1, 3}. Records equal in all keys keep the data set's order.
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            int c = CompareValues(values[a][k], values[b][k]);
            if (c != 0) return keys[k].ascending ? c < 0 : c > 0;
        }
        return false;
    });
    order->recs.reserve(idx.size());
    for (size_t i : idx) order->recs.push_back(recs[i]);
    int top = 0;
    for (int rec : order->recs) top = std::max(top, rec);
    // Sized by the highest record number seen, not by the count, so that a record number can index
    // it directly. Numbers the walk did not meet keep -1, which RowOf returns as no row.
    order->rows.assign(static_cast<size_t>(top) + 1, -1);
    for (size_t row = 0; row < order->recs.size(); ++row) order->rows[order->recs[row]] = static_cast<int>(row);
    order->dataSet = ds;
    order->keys = std::move(keys);
    order->stamp = stamp();
    order_ = std::move(order);
    return order_.get();
}

int TcxGridDBTableView::RowCount() const {
    TDataSet* ds = link_->DataSet();
    if (!ds || !ds->Active()) return 0;
    if (const Order* o = Sorted()) return static_cast<int>(o->recs.size());
    if (!DataController.GridMode) return ds->RecordCount();
    // The data set's own order, as far as the view shows.
    const int limit = WalkLimit();
    // Peeking at the record numbered limit tells whether that many exist. With a limit of 50, a
    // set of 1000 records shows 50 rows and a set of 20 shows 20.
    return ds->PeekRecord(limit, [] {}) ? limit : ds->RecordCount();
}

int TcxGridDBTableView::RecNoAt(int row) const {
    // 0 stands for no such row, which is free because record numbers start at 1. Without a sorted
    // order, row 4 is record 5.
    if (const Order* o = Sorted()) return row >= 0 && row < static_cast<int>(o->recs.size()) ? o->recs[row] : 0;
    return row >= 0 && row < RowCount() ? row + 1 : 0;
}

int TcxGridDBTableView::RowOf(int recNo) const {
    // The reverse of RecNoAt, with -1 for no row. In grid mode a record beyond the rows shown has
    // none, so the focused row can be -1 although the data set has a current record.
    if (recNo < 1) return -1;
    if (const Order* o = Sorted()) return recNo < static_cast<int>(o->rows.size()) ? o->rows[recNo] : -1;
    return recNo <= RowCount() ? recNo - 1 : -1;
}

int TcxGridDBTableView::RowRecNo(int row) const { return RecNoAt(row); }

std::vector<TcxGridViewRow> TcxGridDBTableView::ViewRows() const {
    std::vector<TcxGridViewRow> rows;
    TDataSet* ds = link_->DataSet();
    if (!ds || !ds->Active()) return rows;
    // Neighbouring records with equal group texts share a group, which relies on Sorted() placing
    // the group fields first. Positions in the result are not row numbers: group rows take places
    // here, whereas the row numbers used elsewhere count records alone.
    const std::vector<TcxGridColumn*> grouped = GroupedColumns();
    std::vector<TField*> fields;
    // A field that is not found stays in the list as null, so that positions here still match the
    // group levels; its text is empty for each record.
    for (TcxGridColumn* c : grouped) fields.push_back(ds->FindField(c->FieldName));
    const bool expanded = DataController.Groups.FullExpanded();
    std::vector<std::string> current;       // the group texts of the previous record
    std::vector<size_t> open(grouped.size());   // the index of each level's group row
    const int count = RowCount();
    for (int row = 0; row < count; ++row) {
        const int rec = RecNoAt(row);
        std::vector<std::string> texts;
        for (TField* f : fields)
            texts.push_back(f ? AtRecord(*ds, rec, [&] { return f->DisplayText(); }) : std::string());
        // Finds the first level whose text changed; that level and all deeper ones start new
        // groups. After (North, A), a record (South, A) gives level 0 and so opens both South and
        // a new A. For the first record current is empty, so every level opens.
        size_t level = 0;
        while (level < current.size() && level < texts.size() && current[level] == texts[level]) ++level;
        for (size_t l = level; l < texts.size(); ++l) {
            // A collapsed group shows its own row only at the outer level.
            if (l == 0 || expanded) {
                // An index is kept rather than a pointer, because later push_back calls may move
                // the rows in memory.
                open[l] = rows.size();
                rows.push_back({true, static_cast<int>(l), texts[l], 0, expanded, 0});
            }
        }
        current = texts;
        // The record counts towards its group at each level shown, so an outer group's count
        // includes those of its inner groups.
        for (size_t l = 0; l < texts.size(); ++l)
            if (l == 0 || expanded) ++rows[open[l]].RecordCount;
        // Collapsed groups hide their records, but a view without groups lists them whatever the
        // expanded flag says.
        if (grouped.empty() || expanded) rows.push_back({false, static_cast<int>(grouped.size()), "", 0, false, rec});
    }
    return rows;
}

Variant TcxGridDBTableView::Value(int row, const TcxGridColumn& column) const {
    TDataSet* ds = link_->DataSet();
    int rec = RowRecNo(row);
    // An empty Variant comes back alike for a row that does not exist, a missing field and a null
    // value; callers cannot tell these apart.
    if (!ds || rec == 0) return Variant();
    TField* f = ds->FindField(column.FieldName);
    if (!f) return Variant();
    return AtRecord(*ds, rec, [&] { return f->IsNull() ? Variant() : f->AsVariant(); });
}

std::string TcxGridDBTableView::DisplayText(int row, const TcxGridColumn& column) const {
    TDataSet* ds = link_->DataSet();
    int rec = RowRecNo(row);
    if (!ds || rec == 0) return "";
    TField* f = ds->FindField(column.FieldName);
    std::string text = f ? AtRecord(*ds, rec, [&] { return f->DisplayText(); }) : "";
    // Runs even when the column has no field, so a handler can supply the whole text. The peek is
    // over by now and the data set need not stand on this row, so the handler has to go by the row
    // number.
    if (column.OnGetDisplayText) column.OnGetDisplayText(const_cast<TcxGridColumn*>(&column), row, text);
    return text;
}

int TcxGridDBTableView::FocusedRowIndex() const {
    TDataSet* ds = link_->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty()) return -1;
    return RowOf(ds->RecNo());
}

bool TcxGridDBTableView::FocusRow(int row) {
    TDataSet* ds = link_->DataSet();
    // Grid mode reads on as the focus moves past the rows read so far.
    if (DataController.GridMode && row >= 0) gridModeRows_ = std::max(gridModeRows_, row + 1);
    int rec = RowRecNo(row);
    if (!ds || rec == 0) return false;
    int previous = FocusedRowIndex();
    // Focusing the same row again succeeds without an event and leaves an open editor open.
    if (previous == row) return true;
    editorOpen_ = false;
    ds->SetRecNo(rec);
    // Fires once the data set stands on the new record. The previous row is -1 if none had the
    // focus.
    if (OnFocusedRecordChanged) OnFocusedRecordChanged(this, previous, row);
    return true;
}


bool TcxGridDBTableView::SelectRow(int row, TShiftState shift) {
    if (!FocusRow(row)) return false;
    if (!MultiSelect) return true;
    // Taken after FocusRow, when the clicked row is the current record.
    TBookmark bm = link_->DataSet()->GetBookmark();
    // Ctrl adds or removes this row's mark and leaves the others; without it this row becomes the
    // whole selection. The focus has moved either way, so a row just unmarked is focused but not
    // selected.
    if (shift & ssCtrl) {
        auto at = std::find(selected_.begin(), selected_.end(), bm);
        if (at == selected_.end()) selected_.push_back(bm);
        else selected_.erase(at);
    } else {
        selected_.assign(1, bm);
    }
    return true;
}

void TcxGridDBTableView::SelectAll() {
    // Cleared before the checks, so a view without MultiSelect ends up with no marks. In grid mode
    // only the rows shown so far are marked.
    selected_.clear();
    TDataSet* ds = link_->DataSet();
    if (!MultiSelect || !ds) return;
    const int count = RowCount();
    selected_.reserve(count);
    for (int row = 0; row < count; ++row)
        selected_.push_back(AtRecord(*ds, RecNoAt(row), [&] { return ds->GetBookmark(); }));
}

void TcxGridDBTableView::ClearSelection() { selected_.clear(); }

int TcxGridDBTableView::SelectedRecordCount() const {
    if (!MultiSelect) return FocusedRowIndex() < 0 ? 0 : 1;
    TDataSet* ds = link_->DataSet();
    int n = 0;
    // Marks of records that no longer exist stay in the list but do not count. Without MultiSelect
    // the focused row is the selection.
    for (TBookmark bm : selected_) n += ds && ds->BookmarkValid(bm) ? 1 : 0;
    return n;
}

int TcxGridDBTableView::SelectedRecNo(int i) const {
    TDataSet* ds = link_->DataSet();
    if (!ds || !ds->Active()) return 0;
    if (!MultiSelect) return i == 0 && FocusedRowIndex() >= 0 ? ds->RecNo() : 0;
    // The index counts valid marks only: with three marks and the second one's record gone, i = 1
    // gives the third. 0 means no such selection.
    std::vector<TBookmark> valid;
    for (TBookmark bm : selected_)
        if (ds->BookmarkValid(bm)) valid.push_back(bm);
    return i >= 0 && i < static_cast<int>(valid.size()) ? std::max(ds->BookmarkRecNo(valid[i]), 0) : 0;
}

std::vector<int> TcxGridDBTableView::SelectedRows() const {
    std::vector<int> rows;
    auto add = [&](int rec) {
        const int row = RowOf(rec);
        if (row >= 0) rows.push_back(row);
    };
    TDataSet* ds = link_->DataSet();
    if (!MultiSelect || !ds || !ds->Active()) {
        // If SelectedRecNo gives 0, as for a closed data set, RowOf turns it into -1 and nothing
        // is added.
        if (SelectedRecordCount() == 1) add(SelectedRecNo(0));
        return rows;
    }
    // Each chosen record once, in the order chosen: a walk over the marks, not one per mark.
    for (TBookmark bm : selected_)
        if (ds->BookmarkValid(bm)) add(ds->BookmarkRecNo(bm));
    return rows;
}

bool TcxGridDBTableView::RowSelected(int row) const {
    if (!MultiSelect) return row >= 0 && row == FocusedRowIndex();
    TDataSet* ds = link_->DataSet();
    int rec = RowRecNo(row);
    if (!ds || rec == 0) return false;
    // The bookmark is read while peeking, so asking about a row does not move the focus. The
    // search is linear in the marks and runs for each cell CellStyle draws.
    TBookmark bm = AtRecord(*ds, rec, [&] { return ds->GetBookmark(); });
    return std::find(selected_.begin(), selected_.end(), bm) != selected_.end();
}

TcxCustomEditProperties* TcxGridDBTableView::CellProperties(int row, TcxGridColumn& column) {
    TcxCustomEditProperties* p = column.Properties();
    // The handler can choose other properties for this one row; the column keeps its own. The
    // result can be null.
    if (column.OnGetProperties) column.OnGetProperties(&column, row, p);
    return p;
}

bool TcxGridDBTableView::ClickCell(int row, TcxGridColumn& column) {
    if (!SelectRow(row)) return false;
    focusedColumn_ = &column;
    TcxCustomEditProperties* p = CellProperties(row, column);
    // Set after SelectRow, which closes the editor when the row changes, and before the handlers
    // below, so that they see the new state.
    editorOpen_ = Editing && column.Editing && !(p && p->ReadOnly);
    if (auto* buttons = dynamic_cast<TcxButtonEditProperties*>(p)) {
        auto first = std::find_if(buttons->Buttons.begin(), buttons->Buttons.end(), [](auto& b) { return b.Visible; });
        // The handler gets the position among all buttons, not among the visible ones: with a
        // hidden button first, a click reports 1.
        if (first != buttons->Buttons.end() && buttons->OnButtonClick)
            buttons->OnButtonClick(&column, static_cast<int>(first - buttons->Buttons.begin()));
    } else if (auto* link = dynamic_cast<TcxHyperLinkEditProperties*>(p)) {
        if (link->OnStartClick) link->OnStartClick(&column);
    } else if (auto* check = dynamic_cast<TcxCheckBoxProperties*>(p); check && editorOpen_) {
        ToggleCheck(column, *check);
    }
    return true;
}

void TcxGridDBTableView::ToggleCheck(TcxGridColumn& column, TcxCheckBoxProperties& p) {
    TDataSet* ds = link_->DataSet();
    TField* f = ds ? ds->FindField(column.FieldName) : nullptr;
    if (!f) return;
    // Null, or a value other than ValueChecked, counts as unchecked, so the next click checks it.
    // This is settled before Edit() and the handlers run.
    const bool checked = !f->IsNull() && Variant::Compare(f->AsVariant(), p.ValueChecked) == 0;
    if (ds->State() == dsBrowse) ds->Edit();
    // OnChange runs while the field still holds the old value, OnEditValueChanged after it has the
    // new one.
    if (p.OnChange) p.OnChange(&column);
    f->SetAsVariant(checked ? p.ValueUnchecked : p.ValueChecked);
    if (p.OnEditValueChanged) p.OnEditValueChanged(&column);
    // The state is asked for again because a handler may have posted or cancelled the edit
    // already.
    if (p.ImmediatePost && (ds->State() == dsEdit || ds->State() == dsInsert)) ds->Post();
}

Variant TcxGridDBTableView::FooterSummaryValue(const TcxGridColumn& column) const {
    TDataSet* ds = link_->DataSet();
    if (column.FooterKind == TcxSummaryKind::skNone || !ds || !ds->Active()) return Variant();
    TField* f = ds->FindField(column.FieldName);
    if (!f) return Variant();
    // Currency and BCD fields are added up as Currency, so decimal amounts do not pick up binary
    // rounding errors.
    bool exact = f->InheritsFrom("TCurrencyField") || f->InheritsFrom("TBCDField");
    Currency csum;
    double dsum = 0;
    int count = 0;
    Variant best;
    ForEachRecord(*ds, [&] {
        // Nulls are skipped before counting, so they do not weigh on the average: 10, null and 20
        // give a count of 2 and an average of 15.
        if (f->IsNull()) return;
        ++count;
        if (column.FooterKind == TcxSummaryKind::skSum || column.FooterKind == TcxSummaryKind::skAverage) {
            if (exact) csum = csum + f->AsCurrency();
            else dsum += f->AsFloat();
        } else if (column.FooterKind == TcxSummaryKind::skMin || column.FooterKind == TcxSummaryKind::skMax) {
            Variant v = f->AsVariant();
            // An empty best marks the first value, which is taken without a comparison.
            int c = best.IsEmpty() ? 0 : CompareValues(v, best);
            if (best.IsEmpty() || (column.FooterKind == TcxSummaryKind::skMin ? c < 0 : c > 0)) best = v;
        }
    }, WalkLimit());
    switch (column.FooterKind) {
        case TcxSummaryKind::skCount: return Variant(count);
        case TcxSummaryKind::skSum: return exact ? Variant(csum) : Variant(dsum);
        case TcxSummaryKind::skAverage:
            // Without values there is nothing to divide by, so the average is empty, as are
            // minimum and maximum; sum and count give 0.
            if (count == 0) return Variant();
            return Variant((exact ? csum.ToDouble() : dsum) / count);
        case TcxSummaryKind::skMin: case TcxSummaryKind::skMax: return best;
        case TcxSummaryKind::skNone: break;
    }
    return Variant();
}

std::string TcxGridDBTableView::FooterSummaryText(const TcxGridColumn& column) const {
    Variant v = FooterSummaryValue(column);
    if (v.IsNull() || v.IsEmpty()) return "";
    if (column.FooterKind == TcxSummaryKind::skCount)
        return column.FooterFormat.empty() ? v.AsString() : FormatFloat(column.FooterFormat, v.AsDouble());
    // Sums and averages fall back to two decimals with thousands separators. Minimum and maximum
    // ignore FooterFormat.
    if (column.FooterKind == TcxSummaryKind::skSum || column.FooterKind == TcxSummaryKind::skAverage)
        return FormatFloat(column.FooterFormat.empty() ? ",0.00" : column.FooterFormat, v.AsDouble());
    return v.AsString();
}

bool TcxGridDBTableView::MoveColumn(TcxGridColumn& column, int visibleIndex) {
    if (!ColumnMoving) {
        Beep();
        return false;
    }
    auto at = std::find(columns_.begin(), columns_.end(), &column);
    if (at == columns_.end()) return false;
    // Taken out first, so visibleIndex counts among the remaining columns and is the place the
    // column ends up at: moving A to 2 in A, B, C, D gives B, C, A, D. Erasing directly, not
    // through RemoveColumn, keeps its focus and its link to the view.
    columns_.erase(at);
    // Before the visible column now at that place, or after the last visible one.
    std::vector<TcxGridColumn*> visible = VisibleColumns();
    // An index outside the visible columns, negative ones included, puts the column after the last
    // visible one; hidden columns behind that stay behind.
    auto before = visibleIndex >= 0 && visibleIndex < static_cast<int>(visible.size())
                      ? std::find(columns_.begin(), columns_.end(), visible[visibleIndex])
                      : (visible.empty() ? columns_.end()
                                         : std::next(std::find(columns_.begin(), columns_.end(), visible.back())));
    columns_.insert(before, &column);
    return true;
}

void TcxGridDBTableView::HeaderClick(TcxGridColumn& column, TShiftState shift) {
    DispatchEvent(this, [&] {
        if (!column.Sorting) {
            if (OnColumnHeaderClick) OnColumnHeaderClick(this, &column);
            return;
        }
        // Worked out before the loop below resets SortOrder, otherwise a repeated plain click
        // would never reach descending.
        TcxDataSortOrder next = column.SortOrder == TcxDataSortOrder::soAscending ? TcxDataSortOrder::soDescending
                                                                                  : TcxDataSortOrder::soAscending;
        // Shift adds the column after those sorted already; a plain click sorts by it alone.
        std::vector<TcxGridColumn*> sorted = SortedColumns();
        if (!(shift & ssShift)) {
            for (TcxGridColumn* c : columns_) {
                c->SortOrder = TcxDataSortOrder::soNone;
                c->SortIndex = -1;
            }
            sorted.clear();
        }
        // A column already in the sort keeps its rank and only changes direction. Click A, then
        // Shift-click B: A has index 0 and B 1. Shift-click A again, and it turns descending,
        // still first.
        if (std::find(sorted.begin(), sorted.end(), &column) == sorted.end()) column.SortIndex = static_cast<int>(sorted.size());
        column.SortOrder = next;
        // Both events fire after the new order is set, so handlers see it on the column. The rows
        // follow at the next Sorted() call, which finds different keys.
        if (OnColumnHeaderClick) OnColumnHeaderClick(this, &column);
        if (DataController.OnSortingChanged) DataController.OnSortingChanged(this);
    });
}

void TcxGridDBTableView::CellDblClick(int row, TcxGridColumn* column) {
    DispatchEvent(this, [&] {
        bool handled = false;
        // From TcxGrid::DblClick, row can be -1 and column null when nothing has the focus, so
        // handlers must expect both.
        if (OnCellDblClick) OnCellDblClick(this, row, column, handled);
    });
}

void TcxGridDBTableView::EditDblClick(TcxGridColumn* column) {
    DispatchEvent(this, [&] {
        if (OnEditDblClick) OnEditDblClick(this, column);
    });
}

TCellStyle TcxGridDBTableView::CellStyle(int row, TcxGridColumn& column) {
    TCellStyle style;
    // A column's style replaces the content style as a whole; the two are not merged.
    if (TcxStyle* s = column.Style ? column.Style : Styles.Content) {
        style.Color = s->Color;
        style.FontColor = s->TextColor;
        style.FontStyle = s->Font.Style;
    }
    TGridDrawState state;
    state.focused = row == FocusedRowIndex();
    state.selected = RowSelected(row);
    // Selection overrides the colours but keeps the font style. The drawing handler comes last and
    // can change anything set so far.
    if (state.selected && Styles.Selection) {
        style.Color = Styles.Selection->Color;
        style.FontColor = Styles.Selection->TextColor;
    }
    bool done = false;
    if (OnCustomDrawCell) OnCustomDrawCell(this, row, &column, state, style, done);
    return style;
}

std::vector<TcxGridDBBandedColumn*> TcxGridDBBandedTableView::BandColumns(int band) const {
    std::vector<TcxGridDBBandedColumn*> out;
    for (TcxGridColumn* c : VisibleColumns())
        if (auto* b = dynamic_cast<TcxGridDBBandedColumn*>(c); b && b->BandIndex == band) out.push_back(b);
    // Orders by line within the band, then by place in the line: (1,0), (0,1), (0,0) become (0,0),
    // (0,1), (1,0). Ties keep the column order.
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) {
        return a->RowIndex != b->RowIndex ? a->RowIndex < b->RowIndex : a->ColIndex < b->ColIndex;
    });
    return out;
}

// ---------------------------------------------------------------- levels and the grid

void TcxGridLevel::SetGridView(TcxGridDBTableView* v) {
    // The old request is withdrawn before the new one is made; the other way round, setting the
    // same view again would cancel its own notification.
    if (view_) RemoveFreeNotification(view_);
    view_ = v;
    if (v) FreeNotification(v);
}

void TcxGridLevel::Notification(TComponent* c, TOperation op) {
    // Without this the level would keep pointing at a destroyed view, and FocusedView would hand
    // it out.
    if (op == TOperation::opRemove && c == view_) view_ = nullptr;
}

void TcxGrid::AddLevel(TcxGridLevel* level) {
    levels_.push_back(level);
    FreeNotification(level);
}

void TcxGrid::Notification(TComponent* c, TOperation op) {
    // Other components may be reported here too; they match no level and change nothing.
    if (op == TOperation::opRemove) levels_.erase(std::remove(levels_.begin(), levels_.end(), c), levels_.end());
}

TcxGridDBTableView* TcxGrid::FocusedView() const { return levels_.empty() ? nullptr : levels_.front()->GridView(); }

bool TcxGrid::UserSelectRow(int row, TShiftState shift) {
    TcxGridDBTableView* v = FocusedView();
    return v && row >= 0 && v->SelectRow(row, shift);
}

bool TcxGrid::UserClickCell(int row, int column) {
    TcxGridDBTableView* v = FocusedView();
    if (!v) return false;
    // The column number is a place among the visible columns, so it is checked against this list
    // and not against all columns.
    std::vector<TcxGridColumn*> cols = v->VisibleColumns();
    if (column < 0 || column >= static_cast<int>(cols.size())) return false;
    return row >= 0 && v->ClickCell(row, *cols[column]);
}

bool TcxGrid::UserTitleClick(int column) {
    TcxGridDBTableView* v = FocusedView();
    if (!v) return false;
    std::vector<TcxGridColumn*> cols = v->VisibleColumns();
    if (column < 0 || column >= static_cast<int>(cols.size())) return false;
    v->HeaderClick(*cols[column]);
    return true;
}

bool TcxGrid::UserMoveColumn(int from, int to) {
    TcxGridDBTableView* v = FocusedView();
    if (!v) return false;
    std::vector<TcxGridColumn*> cols = v->VisibleColumns();
    const int n = static_cast<int>(cols.size());
    if (from < 0 || from >= n || to < 0 || to >= n) return false;
    v->MoveColumn(*cols[from], to);
    return true;
}

void TcxGrid::DblClick() {
    TcxControl::DblClick();
    TcxGridDBTableView* v = FocusedView();
    if (!v) return;
    // A click on an editable cell opens the editor, so a double click there goes to the editor's
    // event and elsewhere to the cell's.
    if (v->EditorOpen()) v->EditDblClick(v->FocusedColumn());
    else v->CellDblClick(v->FocusedRowIndex(), v->FocusedColumn());
}

bool TcxGrid::WantsKey(unsigned short key) const {
    // These are the keys KeyDown acts on; the two lists must be kept in step.
    return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
}

void TcxGrid::KeyDown(unsigned short& key, TShiftState shift) {
    TcxControl::KeyDown(key, shift);
    TcxGridDBTableView* v = FocusedView();
    if (!v) return;
    std::vector<TcxGridColumn*> cols = v->VisibleColumns();
    auto at = std::find(cols.begin(), cols.end(), v->FocusedColumn());
    // -1 if no visible column has the focus: Left then does nothing and Right goes to the first
    // visible column.
    int ci = at == cols.end() ? -1 : static_cast<int>(at - cols.begin());
    switch (key) {
        case VK_UP: if (v->FocusedRowIndex() > 0) v->SelectRow(v->FocusedRowIndex() - 1); break;
        // From -1 this goes to row 0, and past the last record SelectRow refuses. Moving by key
        // passes no shift state, so it replaces a multiple selection with the new row.
        case VK_DOWN: v->SelectRow(v->FocusedRowIndex() + 1); break;
        case VK_LEFT: if (ci > 0) v->SetFocusedColumn(cols[ci - 1]); break;
        case VK_RIGHT: if (ci + 1 < static_cast<int>(cols.size())) v->SetFocusedColumn(cols[ci + 1]); break;
        default: break;
    }
}

std::string TcxGrid::DumpValue() const {
    TcxGridDBTableView* v = FocusedView();
    if (!v) return "(no view)";
    // A collapsed grid with three records reads: row 0 of 3; groups "North" (2, collapsed),
    // "South" (1, collapsed). Inner levels are indented by two spaces each.
    std::string out = "row " + std::to_string(v->FocusedRowIndex()) + " of " + std::to_string(v->RowCount());
    std::string groups;
    for (const TcxGridViewRow& r : v->ViewRows()) {
        if (!r.IsGroup) continue;
        groups += (groups.empty() ? "" : ", ") + std::string(r.Level * 2, ' ') + "\"" + r.Text + "\" (" +
                  std::to_string(r.RecordCount) + (r.Expanded ? ", expanded)" : ", collapsed)");
    }
    return groups.empty() ? out : out + "; groups " + groups;
}

}  // namespace vorna
