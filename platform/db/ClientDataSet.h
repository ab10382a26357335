// TClientDataSet: a data set whose records live only in memory; fields come from FieldDefs (or from
// another data set copied in), and edits stay in memory.
#pragma once
#include "platform/db/DataSet.h"

namespace vorna {

// A data set whose records live only in memory: fields from FieldDefs, then CreateDataSet.
class TCustomClientDataSet : public TDataSet {
    VORNA_CLASS(TCustomClientDataSet, TDataSet)
public:
    using TDataSet::TDataSet;
};

class TClientDataSet : public TCustomClientDataSet {
    VORNA_CLASS(TClientDataSet, TCustomClientDataSet)
public:
    explicit TClientDataSet(TComponent* owner = nullptr) : TCustomClientDataSet(owner) {}
    void CreateDataSet() { Open(); }
    // Deletes every record.
    void EmptyDataSet();
    // Copies the fields and rows of another data set (its current field list).
    void CopyFrom(TDataSet& source);

protected:
    void InternalOpen() override;
};

}  // namespace vorna
