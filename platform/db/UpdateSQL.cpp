/*
 * Writes one changed record by running the statement kept for its kind of change, with parameters
 * filled from the data set's fields by name. SetDataSet must come before Apply, which prepares the
 * text, binds, executes and then insists that exactly one row was touched.
 */
#include "platform/db/UpdateSQL.h"

#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/DB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace vorna {

TUpdateSQL::~TUpdateSQL() {
    // The back link is cleared only while it still points here, so another update object set
    // meanwhile stays in place.
    if (dataSet_ && dataSet_->UpdateObject() == this) dataSet_->SetUpdateObject(nullptr);
}

TStringList& TUpdateSQL::SQL(TUpdateKind kind) {
    switch (kind) {
        case TUpdateKind::ukModify: return ModifySQL;
        case TUpdateKind::ukInsert: return InsertSQL;
        default: return DeleteSQL;
    }
}

void TUpdateSQL::Apply(TUpdateKind kind) {
    if (!dataSet_) DatabaseError("Update object has no dataset", this);
    auto* db = dynamic_cast<TDBDataSet*>(dataSet_);
    if (!db) DatabaseError("Update object needs a database dataset", this);
    std::string text = SQL(kind).Text();
    if (Trim(text).empty()) DatabaseError("No SQL statement available", this);
    std::unique_ptr<TDbStatement> st = db->Database().Connection().Prepare(text);
    const std::vector<std::string>& names = st->ParamNames();
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& n = names[i];
        // :OLD_ID looks up the field ID and takes its old value; without such a field the name
        // falls through to a field really called OLD_ID.
        if (StartsText("OLD_", n)) {
            TField* f = dataSet_->FindField(n.substr(4));
            if (f) { st->Bind(static_cast<int>(i) + 1, dataSet_->OldFieldData(f)); continue; }
        }
        st->Bind(static_cast<int>(i) + 1, dataSet_->FieldByName(n)->Data());
    }
    st->Step();
    // A statement that touched no row means the record changed or vanished meanwhile.
    if (st->RowsAffected() == 0 && kind != TUpdateKind::ukInsert) DatabaseError(kRecordChanged);
    // Reached by an insert that wrote nothing and by any kind that touched two or more rows.
    if (st->RowsAffected() != 1) DatabaseError("Update failed", this);
}

}  // namespace vorna
