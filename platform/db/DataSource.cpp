/*
 * Passes the events of a data set on to the controls bound to it. An event given to a source's
 * DataEvent goes to its links, where Notify picks the handler, and then to the source's own
 * events. Source and link hold plain pointers to each other, so whichever is destroyed first
 * unhooks itself from the other. After a change of data set or enabled flag, deUpdateState makes
 * both compare their remembered state with the present one.
 */
#include "platform/db/DataSource.h"

#include <algorithm>

#include "platform/db/DataSet.h"

namespace vorna {

TDataLink::~TDataLink() {
    if (source_) source_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* ds) {
    if (ds == source_) return;
    if (source_) source_->RemoveLink(this);
    source_ = nullptr;
    if (ds) ds->AddLink(this);
    // Moving between two sources whose data sets are both open and browsing changes neither flag,
    // so neither handler runs.
    Notify(deUpdateState, nullptr);
}

TDataSet* TDataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

bool TDataLink::Active() const {
    return source_ && source_->Enabled() && source_->DataSet() && source_->DataSet()->Active();
}

bool TDataLink::Editing() const {
    if (!Active()) return false;
    TDataSetState s = DataSet()->State();
    return s == dsEdit || s == dsInsert;
}

bool TDataLink::Edit() {
    // The source may decline, so the answer is read back from the state: a ReadOnly link still
    // gets true when the data set is already in dsEdit.
    if (!ReadOnly && source_) source_->Edit();
    return Editing();
}

void TDataLink::Notify(TDataEvent event, TField* field) {
    switch (event) {
        case deUpdateState: {
            bool act = Active();
            if (act != active_) {
                // Stored before the call, so a deUpdateState raised inside the handler does not
                // run it again.
                active_ = act;
                ActiveChanged();
            }
            bool ed = Editing();
            if (ed != editing_) {
                editing_ = ed;
                EditingChanged();
            }
            break;
        }
        case deFieldChange: RecordChanged(field); break;
        case deRecordChange: RecordChanged(nullptr); break;
        case deDataSetChange: DataSetChanged(); break;
        case deDataSetScroll: DataSetScrolled(0); break;
        case deLayoutChange: LayoutChanged(); break;
        case deUpdateRecord: UpdateData(); break;
        case deCheckBrowseMode: CheckBrowseMode(); break;
        case deFocusControl: FocusControl(field); break;
    }
}

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() {
    if (dataSet_) dataSet_->DetachDataSource(this);
    dataSet_ = nullptr;
    for (TDataLink* l : std::vector<TDataLink*>(links_)) {
        // Cut before it is told, so Active already reads false in the handler.
        l->source_ = nullptr;
        l->Notify(deUpdateState, nullptr);
    }
}

void TDataSource::SetDataSet(TDataSet* ds) {
    if (ds == dataSet_) return;
    if (dataSet_) dataSet_->DetachDataSource(this);
    dataSet_ = ds;
    if (ds) ds->AttachDataSource(this);
    DataEvent(deUpdateState, nullptr);
}

void TDataSource::DataSetGone() {
    dataSet_ = nullptr;
    DataEvent(deUpdateState, nullptr);
}

TDataSetState TDataSource::State() const {
    return enabled_ && dataSet_ ? dataSet_->State() : dsInactive;
}

void TDataSource::SetEnabled(bool on) {
    enabled_ = on;
    // Passes even when disabling, since DataEvent lets deUpdateState through; the links then see
    // themselves inactive.
    DataEvent(deUpdateState, nullptr);
}

void TDataSource::Edit() {
    // dsBrowse implies a data set, as State gives dsInactive without one.
    if (AutoEdit && State() == dsBrowse) dataSet_->Edit();
}

void TDataSource::AddLink(TDataLink* link) {
    links_.push_back(link);
    link->source_ = this;
}

void TDataSource::RemoveLink(TDataLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    link->source_ = nullptr;
}

void TDataSource::DataEvent(TDataEvent event, TField* field) {
    if (event == deUpdateState) {
        TDataSetState s = State();
        if (s != lastState_) {
            lastState_ = s;
            if (OnStateChange) OnStateChange(this);
        }
    }
    if (!enabled_ && event != deUpdateState) return;
    // Handlers may add or remove links, so a copy is walked and a link removed meanwhile is
    // skipped.
    for (TDataLink* l : std::vector<TDataLink*>(links_))
        if (std::find(links_.begin(), links_.end(), l) != links_.end()) l->Notify(event, field);
    switch (event) {
        case deFieldChange: case deRecordChange: case deDataSetChange: case deDataSetScroll: case deLayoutChange:
            if (OnDataChange) OnDataChange(this, event == deFieldChange ? field : nullptr);
            break;
        case deUpdateState:
            // Opening or starting an edit counts as a data change; closing does not.
            if (OnDataChange && State() != dsInactive) OnDataChange(this, nullptr);
            break;
        case deUpdateRecord:
            if (OnUpdateData) OnUpdateData(this);
            break;
        default: break;
    }
}

}  // namespace vorna
