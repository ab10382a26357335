#include "platform/ui/cxGrid.h"

#include <algorithm>

#include "platform/base/Currency.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

namespace vorna {

// Follows the data set's opening and closing: a closed data set collapses the groups.
class TcxGridDBTableView::ViewLink : public TDataLink {
public:
    explicit ViewLink(TcxGridDBTableView& view) : view_(view) {}
    void ActiveChanged() override {
        if (!Active()) view_.DataController.Groups.FullCollapse();
    }

private:
    TcxGridDBTableView& view_;
};

// ---------------------------------------------------------------- columns

TcxGridColumn::~TcxGridColumn() {
    if (view_) view_->RemoveColumn(this);
}

// ---------------------------------------------------------------- table view

TcxGridDBTableView::TcxGridDBTableView(TComponent* owner)
    : TcxGridTableView(owner), link_(std::make_unique<ViewLink>(*this)) {}

TcxGridDBTableView::~TcxGridDBTableView() {
    for (TcxGridColumn* c : columns_) c->view_ = nullptr;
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
    if (c->view_) c->view_->RemoveColumn(c);
    columns_.push_back(c);
    c->view_ = this;
}

void TcxGridDBTableView::RemoveColumn(TcxGridColumn* c) {
    columns_.erase(std::remove(columns_.begin(), columns_.end(), c), columns_.end());
    if (focusedColumn_ == c) focusedColumn_ = nullptr;
    if (c->view_ == this) c->view_ = nullptr;
}

void TcxGridDBTableView::Notification(TComponent* c, TOperation op) {}

TcxGridColumn* TcxGridDBTableView::GetColumnByFieldName(const std::string& field) const {
    for (TcxGridColumn* c : columns_)
        if (SameText(c->FieldName, field)) return c;
    return nullptr;
}

std::vector<TcxGridColumn*> TcxGridDBTableView::VisibleColumns() const {
    std::vector<TcxGridColumn*> out;
    for (TcxGridColumn* c : columns_)
        if (c->Visible) out.push_back(c);
    return out;
}

namespace {
// Walks every record of the data set, giving the current record back afterwards.
template <class F> void ForEachRecord(TDataSet& ds, F&& f) {
    TBookmark bm = ds.GetBookmark();
    ds.DisableControls();
    try {
        for (ds.First(); !ds.Eof(); ds.Next()) f();
    } catch (...) {
        if (bm && ds.BookmarkValid(bm)) ds.GotoBookmark(bm);
        ds.EnableControls();
        throw;
    }
    if (bm && ds.BookmarkValid(bm)) ds.GotoBookmark(bm);
    ds.EnableControls();
}

int CompareValues(const Variant& a, const Variant& b) {
    if (a.IsNull() || a.IsEmpty()) return (b.IsNull() || b.IsEmpty()) ? 0 : -1;
    if (b.IsNull() || b.IsEmpty()) return 1;
    return Variant::Compare(a, b);
}
}  // namespace

std::vector<TcxGridColumn*> TcxGridDBTableView::GroupedColumns() const {
    std::vector<TcxGridColumn*> out;
    for (TcxGridColumn* c : columns_)
        if (c->GroupIndex >= 0) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->GroupIndex < b->GroupIndex; });
    return out;
}

std::vector<int> TcxGridDBTableView::SortedRecNos() const {
    std::vector<int> recs;
    TDataSet* ds = link_->DataSet();
    if (!ds || !ds->Active()) return recs;
    // Grouped columns order the records first (ascending unless the column says otherwise), then
    // the sorted columns.
    struct Key {
        TField* field;
        bool ascending;
    };
    std::vector<Key> keys;
    for (TcxGridColumn* c : GroupedColumns())
        if (TField* f = ds->FindField(c->FieldName)) keys.push_back({f, c->SortOrder != TcxDataSortOrder::soDescending});
    for (TcxGridColumn* c : columns_)
        if (c->SortOrder != TcxDataSortOrder::soNone && c->GroupIndex < 0)
            if (TField* f = ds->FindField(c->FieldName)) keys.push_back({f, c->SortOrder == TcxDataSortOrder::soAscending});
    std::vector<std::vector<Variant>> values;
    ForEachRecord(*ds, [&] {
        recs.push_back(ds->RecNo());
        std::vector<Variant> v;
        for (const Key& k : keys) v.push_back(k.field->IsNull() ? Variant() : k.field->AsVariant());
        values.push_back(std::move(v));
    });
    if (keys.empty()) return recs;
    std::vector<size_t> idx(recs.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            int c = CompareValues(values[a][k], values[b][k]);
            if (c != 0) return keys[k].ascending ? c < 0 : c > 0;
        }
        return false;
    });
    std::vector<int> out;
    for (size_t i : idx) out.push_back(recs[i]);
    return out;
}

int TcxGridDBTableView::RowCount() const {
    TDataSet* ds = link_->DataSet();
    return ds && ds->Active() ? ds->RecordCount() : 0;
}

int TcxGridDBTableView::RowRecNo(int row) const {
    std::vector<int> recs = SortedRecNos();
    return row >= 0 && row < static_cast<int>(recs.size()) ? recs[row] : 0;
}

namespace {
// Runs f with the data set on a record, giving the current record back.
template <class F> auto AtRecord(TDataSet& ds, int recNo, F&& f) {
    int saved = ds.RecNo();
    if (saved == recNo) return f();
    ds.DisableControls();
    struct Restore {
        TDataSet& ds;
        int saved;
        ~Restore() {
            ds.SetRecNo(saved);
            ds.EnableControls();
        }
    } restore{ds, saved};
    ds.SetRecNo(recNo);
    return f();
}
}  // namespace

std::vector<TcxGridViewRow> TcxGridDBTableView::ViewRows() const {
    std::vector<TcxGridViewRow> rows;
    TDataSet* ds = link_->DataSet();
    if (!ds || !ds->Active()) return rows;
    const std::vector<TcxGridColumn*> grouped = GroupedColumns();
    std::vector<TField*> fields;
    for (TcxGridColumn* c : grouped) fields.push_back(ds->FindField(c->FieldName));
    const bool expanded = DataController.Groups.FullExpanded();
    std::vector<std::string> current;       // the group texts of the previous record
    std::vector<size_t> open(grouped.size());   // the index of each level's group row
    for (int rec : SortedRecNos()) {
        std::vector<std::string> texts;
        for (TField* f : fields)
            texts.push_back(f ? AtRecord(*ds, rec, [&] { return f->DisplayText(); }) : std::string());
        size_t level = 0;
        while (level < current.size() && level < texts.size() && current[level] == texts[level]) ++level;
        for (size_t l = level; l < texts.size(); ++l) {
            // A collapsed group shows its own row only at the outer level.
            if (l == 0 || expanded) {
                open[l] = rows.size();
                rows.push_back({true, static_cast<int>(l), texts[l], 0, expanded, 0});
            }
        }
        current = texts;
        for (size_t l = 0; l < texts.size(); ++l)
            if (l == 0 || expanded) ++rows[open[l]].RecordCount;
        if (grouped.empty() || expanded) rows.push_back({false, static_cast<int>(grouped.size()), "", 0, false, rec});
    }
    return rows;
}

Variant TcxGridDBTableView::Value(int row, const TcxGridColumn& column) const {
    TDataSet* ds = link_->DataSet();
    int rec = RowRecNo(row);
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
    if (column.OnGetDisplayText) column.OnGetDisplayText(const_cast<TcxGridColumn*>(&column), row, text);
    return text;
}

int TcxGridDBTableView::FocusedRowIndex() const {
    TDataSet* ds = link_->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty()) return -1;
    std::vector<int> recs = SortedRecNos();
    auto it = std::find(recs.begin(), recs.end(), ds->RecNo());
    return it == recs.end() ? -1 : static_cast<int>(it - recs.begin());
}

bool TcxGridDBTableView::FocusRow(int row) {
    TDataSet* ds = link_->DataSet();
    int rec = RowRecNo(row);
    if (!ds || rec == 0) return false;
    int previous = FocusedRowIndex();
    if (previous == row) return true;
    ds->SetRecNo(rec);
    if (OnFocusedRecordChanged) OnFocusedRecordChanged(this, previous, row);
    return true;
}

Variant TcxGridDBTableView::FooterSummaryValue(const TcxGridColumn& column) const {
    TDataSet* ds = link_->DataSet();
    if (column.FooterKind == TcxSummaryKind::skNone || !ds || !ds->Active()) return Variant();
    TField* f = ds->FindField(column.FieldName);
    if (!f) return Variant();
    bool exact = f->InheritsFrom("TCurrencyField") || f->InheritsFrom("TBCDField");
    Currency csum;
    double dsum = 0;
    int count = 0;
    Variant best;
    ForEachRecord(*ds, [&] {
        if (f->IsNull()) return;
        ++count;
        if (column.FooterKind == TcxSummaryKind::skSum || column.FooterKind == TcxSummaryKind::skAverage) {
            if (exact) csum = csum + f->AsCurrency();
            else dsum += f->AsFloat();
        } else if (column.FooterKind == TcxSummaryKind::skMin || column.FooterKind == TcxSummaryKind::skMax) {
            Variant v = f->AsVariant();
            int c = best.IsEmpty() ? 0 : CompareValues(v, best);
            if (best.IsEmpty() || (column.FooterKind == TcxSummaryKind::skMin ? c < 0 : c > 0)) best = v;
        }
    });
    switch (column.FooterKind) {
        case TcxSummaryKind::skCount: return Variant(count);
        case TcxSummaryKind::skSum: return exact ? Variant(csum) : Variant(dsum);
        case TcxSummaryKind::skAverage:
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
    if (column.FooterKind == TcxSummaryKind::skSum || column.FooterKind == TcxSummaryKind::skAverage)
        return FormatFloat(column.FooterFormat.empty() ? ",0.00" : column.FooterFormat, v.AsDouble());
    return v.AsString();
}

void TcxGridDBTableView::HeaderClick(TcxGridColumn& column, TShiftState shift) {
    DispatchEvent(this, [&] {
        if (column.Sorting) {
            TcxDataSortOrder next = column.SortOrder == TcxDataSortOrder::soAscending ? TcxDataSortOrder::soDescending
                                                                                      : TcxDataSortOrder::soAscending;
            if (!(shift & ssShift))
                for (TcxGridColumn* c : columns_) c->SortOrder = TcxDataSortOrder::soNone;
            column.SortOrder = next;
        }
        if (OnColumnHeaderClick) OnColumnHeaderClick(this, &column);
    });
}

void TcxGridDBTableView::CellDblClick(int row, TcxGridColumn* column) {
    DispatchEvent(this, [&] {
        bool handled = false;
        if (OnCellDblClick) OnCellDblClick(this, row, column, handled);
    });
}

TCellStyle TcxGridDBTableView::CellStyle(int row, TcxGridColumn& column) {
    TCellStyle style;
    if (TcxStyle* s = column.Style ? column.Style : Styles.Content) {
        style.Color = s->Color;
        style.FontColor = s->TextColor;
        style.FontStyle = s->Font.Style;
    }
    if (row == FocusedRowIndex() && Styles.Selection) {
        style.Color = Styles.Selection->Color;
        style.FontColor = Styles.Selection->TextColor;
    }
    bool done = false;
    if (OnCustomDrawCell) OnCustomDrawCell(this, row, &column, style, done);
    return style;
}

std::vector<TcxGridDBBandedColumn*> TcxGridDBBandedTableView::BandColumns(int band) const {
    std::vector<TcxGridDBBandedColumn*> out;
    for (TcxGridColumn* c : VisibleColumns())
        if (auto* b = dynamic_cast<TcxGridDBBandedColumn*>(c); b && b->BandIndex == band) out.push_back(b);
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) {
        return a->RowIndex != b->RowIndex ? a->RowIndex < b->RowIndex : a->ColIndex < b->ColIndex;
    });
    return out;
}

// ---------------------------------------------------------------- levels and the grid

void TcxGridLevel::SetGridView(TcxGridDBTableView* v) {
    if (view_) RemoveFreeNotification(view_);
    view_ = v;
    if (v) FreeNotification(v);
}

void TcxGridLevel::Notification(TComponent* c, TOperation op) {
    if (op == TOperation::opRemove && c == view_) view_ = nullptr;
}

void TcxGrid::AddLevel(TcxGridLevel* level) {
    levels_.push_back(level);
    FreeNotification(level);
}

void TcxGrid::Notification(TComponent* c, TOperation op) {
    if (op == TOperation::opRemove) levels_.erase(std::remove(levels_.begin(), levels_.end(), c), levels_.end());
}

TcxGridDBTableView* TcxGrid::FocusedView() const { return levels_.empty() ? nullptr : levels_.front()->GridView(); }

bool TcxGrid::UserSelect(int row) {
    TcxGridDBTableView* v = FocusedView();
    return v && row >= 0 && row < v->RowCount() && v->FocusRow(row);
}

bool TcxGrid::UserTitleClick(int column) {
    TcxGridDBTableView* v = FocusedView();
    if (!v) return false;
    std::vector<TcxGridColumn*> cols = v->VisibleColumns();
    if (column < 0 || column >= static_cast<int>(cols.size())) return false;
    v->HeaderClick(*cols[column]);
    return true;
}

void TcxGrid::DblClick() {
    TcxControl::DblClick();
    if (TcxGridDBTableView* v = FocusedView()) v->CellDblClick(v->FocusedRowIndex(), v->FocusedColumn());
}

bool TcxGrid::WantsKey(unsigned short key) const {
    return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
}

void TcxGrid::KeyDown(unsigned short& key, TShiftState shift) {
    TcxControl::KeyDown(key, shift);
    TcxGridDBTableView* v = FocusedView();
    if (!v) return;
    std::vector<TcxGridColumn*> cols = v->VisibleColumns();
    auto at = std::find(cols.begin(), cols.end(), v->FocusedColumn());
    int ci = at == cols.end() ? -1 : static_cast<int>(at - cols.begin());
    switch (key) {
        case VK_UP: if (v->FocusedRowIndex() > 0) v->FocusRow(v->FocusedRowIndex() - 1); break;
        case VK_DOWN: v->FocusRow(v->FocusedRowIndex() + 1); break;
        case VK_LEFT: if (ci > 0) v->SetFocusedColumn(cols[ci - 1]); break;
        case VK_RIGHT: if (ci + 1 < static_cast<int>(cols.size())) v->SetFocusedColumn(cols[ci + 1]); break;
        default: break;
    }
}

std::string TcxGrid::DumpValue() const {
    TcxGridDBTableView* v = FocusedView();
    if (!v) return "(no view)";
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
