// TUpdateSQL: the modify, insert and delete statements that write a data set's changed records.
// ":NAME" takes the field's new value, ":OLD_NAME" the value the record had before the change.
#pragma once
#include "platform/base/Classes.h"
#include "platform/base/StringList.h"
#include "platform/db/DB.h"

namespace vorna {

class TUpdateSQL : public TComponent {
    VORNA_CLASS(TUpdateSQL, TComponent)
public:
    explicit TUpdateSQL(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TUpdateSQL() override;
    TStringList ModifySQL, InsertSQL, DeleteSQL;
    TStringList& SQL(TUpdateKind kind);
    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* ds) { dataSet_ = ds; }
    // Runs the statement of the kind for the data set's record being written.
    void Apply(TUpdateKind kind);
    void ExecSQL(TUpdateKind kind) { Apply(kind); }

private:
    TDataSet* dataSet_ = nullptr;
};

}  // namespace vorna
