// What the data-aware views learn from their data sets: that something changed. What a view
// itself makes the model do while it reads (a walk over the records that gives the cursor back
// and then tells every link that the data set changed) is no change: such reads run muted, or
// each reading would call for the next.
#pragma once
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

namespace vorna::qtview {

struct WatchLink : TDataLink {
    bool rows = true, cursor = true;
    int muted = 0;
    void ActiveChanged() override { Changed(rows); }
    void DataSetChanged() override { Changed(rows); }
    void DataSetScrolled(int) override { Changed(cursor); }
    void RecordChanged(TField*) override { Changed(rows); }
    void LayoutChanged() override { Changed(rows); }

private:
    void Changed(bool& flag) {
        if (!muted) flag = true;
    }
};

struct Muted {
    explicit Muted(WatchLink& l) : link(l) { ++link.muted; }
    ~Muted() { --link.muted; }
    Muted(const Muted&) = delete;
    Muted& operator=(const Muted&) = delete;
    WatchLink& link;
};

// Whether a view may read a data set's records through the model: open and not editing. The
// model's walks over the records leave an edit (they post it), so while a record is edited or
// inserted a view reads only what the fields show.
inline bool Browsing(const TDataSet* ds) { return ds && ds->Active() && ds->State() == dsBrowse; }

}  // namespace vorna::qtview
