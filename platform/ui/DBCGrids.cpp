/*
 * Shows a window of rowCount_ consecutive records, beginning at top_, over the data set's cursor.
 * Keys and row choices only move the data set; the link's notices then lead to FollowCursor, which
 * shifts the window just enough to hold the current record. Panel texts are not stored but read
 * from the data set on each request, so top_ is the only position kept here.
 */
#include "platform/ui/DBCGrids.h"

#include <algorithm>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Keys.h"

namespace vorna {

class TDBCtrlGrid::Link : public TDataLink {
public:
    explicit Link(TDBCtrlGrid& g) : grid(g) {}
    void ActiveChanged() override { grid.FollowCursor(); }
    void DataSetChanged() override { grid.FollowCursor(); }
    void DataSetScrolled(int) override { grid.FollowCursor(); }
    // A changed value moves no record, and PanelTexts reads values afresh, so there is nothing to
    // update.
    void RecordChanged(TField*) override {}
    TDBCtrlGrid& grid;
};

TDBCtrlGrid::TDBCtrlGrid(TComponent* owner) : TCustomControl(owner), link_(std::make_unique<Link>(*this)) {}

// Defined here because unique_ptr needs the complete Link to delete it, and the header only
// declares that class.
TDBCtrlGrid::~TDBCtrlGrid() = default;

TDataSource* TDBCtrlGrid::DataSource() const { return link_->DataSource(); }

void TDBCtrlGrid::SetDataSource(TDataSource* ds) {
    link_->SetDataSource(ds);
    FollowCursor();
}

void TDBCtrlGrid::SetRowCount(int rows) {
    rowCount_ = std::max(rows, 1);
    FollowCursor();
}

TDataSet* TDBCtrlGrid::ActiveDataSet() const {
    TDataSet* ds = link_->DataSet();
    // A closed data set counts as none, so callers need a single null test.
    return ds && ds->Active() ? ds : nullptr;
}

void TDBCtrlGrid::FollowCursor() {
    TDataSet* ds = ActiveDataSet();
    const int cur = ds ? ds->RecNo() : -1;
    if (cur < 1) {
        // Without a current record number, a set that has records keeps its top, or starts at 1; a
        // closed or empty one gets 0, which the other methods take as no panels.
        top_ = ds && !ds->IsEmpty() ? std::max(top_, 1) : 0;
        return;
    }
    if (top_ < 1 || cur < top_) top_ = cur;
    // With three panels and top 1, moving to record 5 gives top 3, so records 3 to 5 show and the
    // current one is on the last panel. Going back to record 2 then makes 2 the top.
    if (cur >= top_ + rowCount_) top_ = cur - rowCount_ + 1;
}

int TDBCtrlGrid::PanelIndex() const {
    TDataSet* ds = ActiveDataSet();
    const int cur = ds ? ds->RecNo() : -1;
    return cur < 1 || top_ < 1 ? -1 : cur - top_;
}

namespace {

struct PanelControl {
    const TControl* control;
    std::string field;
    bool typed;   // an edit: on the current panel its text may be ahead of the field
};

template <class T>
bool BoundTo(const TControl* c, const TDataSource* ds, bool typed, std::vector<PanelControl>& out) {
    auto* d = dynamic_cast<const T*>(c);
    // Controls of another data source are left out. A true answer also ends the || chain in
    // PanelControls, so a control is listed once, under the first type that fits.
    if (!d || d->DataSource() != ds) return false;
    out.push_back({c, d->DataField(), typed});
    return true;
}

// The grid's data controls of its own data source, in control order.
std::vector<PanelControl> PanelControls(const TWinControl& grid, const TDataSource* ds) {
    std::vector<PanelControl> out;
    for (int i = 0; i < grid.ControlCount(); ++i) {
        const TControl* c = grid.Controls(i);
        (void)(BoundTo<TDBEdit>(c, ds, true, out) || BoundTo<TDBMemo>(c, ds, true, out) ||
               BoundTo<TDBDateEdit>(c, ds, true, out) || BoundTo<TDBText>(c, ds, false, out) ||
               BoundTo<TDBCheckBox>(c, ds, false, out) || BoundTo<TDBComboBox>(c, ds, false, out) ||
               BoundTo<TDBLookupControl>(c, ds, false, out));
    }
    return out;
}

}  // namespace

std::vector<std::string> TDBCtrlGrid::PanelTexts(int panel) const {
    TDataSet* ds = ActiveDataSet();
    if (!ds || top_ < 1 || panel < 0 || panel >= rowCount_) return {};
    const std::vector<PanelControl> controls = PanelControls(*this, DataSource());
    const int recNo = top_ + panel;
    const bool current = recNo == ds->RecNo();
    std::vector<std::string> texts;
    auto read = [&] {
        for (const PanelControl& pc : controls) {
            TField* f = ds->FindField(pc.field);
            // An unknown field still adds an empty text, which keeps the texts lined up with the
            // controls.
            texts.push_back(current && pc.typed ? pc.control->Text() : f ? f->DisplayText() : "");
        }
    };
    // The current record is read in place, since its edits may hold text not yet written; the
    // others are read through PeekRecord, and a record it can't supply gives an empty list.
    if (current) read();
    else if (!ds->PeekRecord(recNo, read)) return {};
    return texts;
}

bool TDBCtrlGrid::UserSelect(int recNo) {
    TDataSet* ds = ActiveDataSet();
    // The target becomes a distance: from record 2 to record 7 is 5. A current number below 1
    // counts as 1.
    if (!ds || recNo < 1 || recNo > ds->RecordCount()) return false;
    // One move, so the data set's scroll events fire once.
    DispatchEvent(this, [&] { ds->MoveBy(recNo - std::max(ds->RecNo(), 1)); });
    return true;
}

bool TDBCtrlGrid::Navigate(unsigned short key, TShiftState shift) {
    TDataSet* ds = ActiveDataSet();
    // Any shift state declines the key. True means the key was taken, even if an insert was not
    // allowed.
    if (!ds || shift != ssNone) return false;
    const bool mayInsert = AllowInsert && !ReadOnly() && ds->CanModify();
    switch (key) {
        case VK_UP: DataGridPriorRow(*ds); return true;
        case VK_DOWN: DataGridNextRow(*ds, mayInsert); return true;
        // A page is as many records as there are panels.
        case VK_PRIOR: ds->MoveBy(-rowCount_); return true;
        case VK_NEXT: ds->MoveBy(rowCount_); return true;
        case VK_INSERT:
            if (mayInsert) ds->Insert();
            return true;
        default: return false;
    }
}

void TDBCtrlGrid::KeyDown(unsigned short& key, TShiftState shift) {
    // OnKeyDown runs first, and a handler that sets the key to 0 stops the navigation.
    TControl::KeyDown(key, shift);
    if (key != 0) Navigate(key, shift);
}

bool TDBCtrlGrid::WantsKey(unsigned short key) const {
    return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT;
}

bool TDBCtrlGrid::ChildKey(TControl* child, unsigned short key, TShiftState shift) {
    return !child->WantsKey(key) && Navigate(key, shift);   // a memo or a list keeps its own arrows
}

std::string TDBCtrlGrid::DumpValue() const {
    TDataSet* ds = ActiveDataSet();
    if (!ds) return "(inactive)";
    if (top_ < 1) return "(empty)";
    std::string out = "record " + std::to_string(ds->RecNo()) + " of " + std::to_string(ds->RecordCount());
    if (ds->State() == dsInsert) out += ", inserting";
    for (int p = 0; p < rowCount_; ++p) {
        const std::vector<std::string> texts = PanelTexts(p);
        // Two records on three panels end the list after the second. The current panel is marked,
        // as in "record 2 of 2; A | B; >C | D".
        if (texts.empty()) break;
        out += p == PanelIndex() ? "; >" : "; ";
        for (size_t i = 0; i < texts.size(); ++i) out += (i ? " | " : "") + texts[i];
    }
    return out;
}

}  // namespace vorna
