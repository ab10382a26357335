// TDataSource joins a data set to the controls that show it: each control holds a TDataLink,
// told when the data set opens or closes, scrolls, changes a record or a field, or changes state.
#pragma once
#include <functional>
#include <vector>

#include "platform/base/Classes.h"
#include "platform/db/DB.h"

namespace vorna {

// Events a data set sends to its sources and links.
enum TDataEvent {
    deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange,
    deUpdateRecord, deUpdateState, deCheckBrowseMode, deFocusControl
};

class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return source_; }
    void SetDataSource(TDataSource* ds);
    TDataSet* DataSet() const;
    bool Active() const;
    bool Editing() const;
    // Puts the data set in edit state when the source allows it; true when editing.
    bool Edit();
    bool ReadOnly = false;

    virtual void ActiveChanged() {}
    virtual void RecordChanged(TField* field) {}   // field none: the whole record
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int distance) { DataSetChanged(); }
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void EditingChanged() {}
    virtual void UpdateData() {}   // write the control's pending text into the field
    virtual void CheckBrowseMode() {}
    virtual void FocusControl(TField* field) {}

private:
    friend class TDataSource;
    void Notify(TDataEvent event, TField* field);
    TDataSource* source_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
};

class TDataSource : public TComponent {
    VORNA_CLASS(TDataSource, TComponent)
public:
    explicit TDataSource(TComponent* owner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* ds);
    TDataSetState State() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool AutoEdit = true;
    // Starts editing when AutoEdit allows it.
    void Edit();

    std::function<void(TObject* sender, TField* field)> OnDataChange;
    TNotifyEvent OnStateChange;
    TNotifyEvent OnUpdateData;

    int LinkCount() const { return static_cast<int>(links_.size()); }
    // Sent by the data set.
    void DataEvent(TDataEvent event, TField* field);
    void DataSetGone();   // the data set is being destroyed

private:
    friend class TDataLink;
    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);
    TDataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    TDataSetState lastState_ = dsInactive;
    std::vector<TDataLink*> links_;
};

}  // namespace vorna
