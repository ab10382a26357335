/*
 * Builds an in-memory data set's field definitions when it opens, empties it record by record, and
 * refills it from another data set.
 */
#include "platform/db/ClientDataSet.h"

namespace vorna {

void TClientDataSet::InternalOpen() {
    // Definitions come from the program, or from the persistent data fields when it gave none.
    if (FieldDefs.Count() > 0) return;
    for (TField* f : Fields())
        if (!f->Calculated()) FieldDefs.Add(f->FieldName(), f->DataType(), f->Size, f->Required);
}

void TClientDataSet::EmptyDataSet() {
    CheckActive();
    while (!IsEmpty()) {
        First();
        bool cached = CachedUpdates();
        // Caching is off just for this deletion, then goes back to the setting found.
        SetCachedUpdates(false);
        Delete();
        SetCachedUpdates(cached);
    }
}

void TClientDataSet::CopyFrom(TDataSet& source) {
    Close();
    FieldDefs.Clear();
    for (TField* f : source.Fields()) FieldDefs.Add(f->FieldName(), f->DataType(), f->Size, false);
    Open();
    source.First();
    while (!source.Eof()) {
        Append();
        // Cells are matched by position, which relies on the definitions having been added in the
        // source's field order.
        for (int i = 0; i < source.FieldCount(); ++i) Fields()[i]->SetData(source.Fields()[i]->Data());
        Post();
        source.Next();
    }
    First();
}

}  // namespace vorna
