/*
 * Keeps the rows of an open cursor in memory and runs browsing, editing, filtering and delayed
 * updates over them. Rows come in lazily: navigation calls FindVisible, which calls FetchOne, and
 * KeepFetched usually packs the source's cells into shared row blocks. A field read asks Current
 * for the record in force and decodes one cell of it into a per-slot view. Edits go to editBuf_
 * until Post stores them, writing them to the source at once or leaving them for ApplyUpdates.
 * writing_ and peek_ redirect field reads to another record for a while. OpenCursor has to bind
 * the fields and set slotCount_ before the first row is fetched.
 */
#include "platform/db/DataSet.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <type_traits>

#include <sys/mman.h>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/FilterExpr.h"
#include "platform/db/UpdateSQL.h"

namespace vorna {

// Adds nothing to the expression class but a name nested in the data set; Accepts hands it the
// field list to test the record in force.
class TDataSet::FilterExpr : public sql::FilterExpression {
public:
    using sql::FilterExpression::FilterExpression;
};

// --- field definitions ---
void TFieldDefs::Add(const std::string& name, TFieldType type, int size, bool required) {
    items_.push_back(TFieldDef{name, type, size, 0, required});
}

// Names match without regard to case and the first match wins, so of two columns with the same
// name the later one is not reachable by name. CreateFields turns the -1 into an error.
int TFieldDefs::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (AnsiSameText(items_[i].name, name)) return static_cast<int>(i);
    return -1;
}

// --- life ---
TDataSet::TDataSet(TComponent* owner) : TComponent(owner) { fields_.owner_ = this; }

TDataSet::~TDataSet() {
    // Closing without events: the owner is going away.
    editBuf_.reset();
    ClearRecords();
    if (state_ != dsInactive) {
        // An exception must not leave a destructor, since that would end the program, so a failing
        // close is swallowed here.
        try { InternalClose(); } catch (...) {}
        state_ = dsInactive;
    }
    // The loop runs over a copy, because a source may take itself off sources_ while it is being
    // told.
    for (TDataSource* s : std::vector<TDataSource*>(sources_)) s->DataSetGone();
    // Persistent fields are not held in ownedFields_ and can outlive the data set, so they have to
    // be unhooked from it.
    for (TField* f : fields_.list_)
        if (f->Persistent()) f->Detach();
    // The update object may meanwhile serve another data set, in which case its link is left
    // alone.
    if (updateObject_ && updateObject_->DataSet() == this) updateObject_->SetDataSet(nullptr);
}

void TDataSet::CheckActive() const {
    if (state_ == dsInactive) DatabaseError("Cannot perform this operation on a closed dataset", this);
}

// Setting the state it already has does nothing and fires no events. Closing cancels a pending
// edit, whereas leaving a row by navigation posts a modified one.
void TDataSet::SetActive(bool on) {
    if (on == Active()) return;
    if (on) {
        if (BeforeOpen) BeforeOpen(this);
        try {
            OpenCursor();
        } catch (...) {
            // The failure can come late, for example from a filter run on the first row when the
            // state is already dsBrowse, so everything is taken down and the state is put back
            // directly, with no event to the sources.
            CloseCursor();
            state_ = dsInactive;
            throw;
        }
        // The cursor is already in browse state (filters and lookups need it while it opens):
        // the data sources still have to hear that the data set is now open.
        modified_ = false;
        DataEvent(deUpdateState);
        if (AfterOpen) AfterOpen(this);
        if (AfterScroll) AfterScroll(this);
    } else {
        if (state_ == dsEdit || state_ == dsInsert) Cancel();
        if (BeforeClose) BeforeClose(this);
        CloseCursor();
        SetState(dsInactive);
        if (AfterClose) AfterClose(this);
    }
}

// The order matters: CreateFields needs the column definitions of the opened cursor and sets
// slotCount_, which sizes the view and every fetched row. The state must be dsBrowse before
// FindVisible, which fetches just as far as the first row the filter accepts.
void TDataSet::OpenCursor() {
    Changed();
    ClearRecords();
    fetchedAll_ = false;
    InternalOpen();
    CreateFields();
    view_.assign(static_cast<size_t>(slotCount_), DbValue{});
    viewBlock_.assign(static_cast<size_t>(slotCount_), nullptr);
    state_ = dsBrowse;
    cur_ = FindVisible(0, 1);
    bof_ = true;
    eof_ = cur_ < 0;
}

// Runs the cursor again while keeping the field objects and their bindings, then stands on the
// first row. That works only while the columns keep their names and order, because fields are
// bound to slots by position.
void TDataSet::Reread() {
    CheckBrowseMode();
    // A closed data set has already raised an error in CheckBrowseMode; this test covers an event
    // handler that closed it during the post.
    if (!Active()) return;
    std::vector<std::string> before;
    for (const TFieldDef& d : FieldDefs.Items()) before.push_back(UpperCase(d.name));
    editBuf_.reset();
    Changed();
    ClearRecords();
    cur_ = -1;
    try { InternalClose(); } catch (...) {}
    fetchedAll_ = false;
    try {
        InternalOpen();
    } catch (...) {
        Close();
        throw;
    }
    std::vector<std::string> after;
    for (const TFieldDef& d : FieldDefs.Items()) after.push_back(UpperCase(d.name));
    if (after != before) {
        // The source's columns changed under the fields: open afresh.
        Close();
        Open();
        return;
    }
    cur_ = FindVisible(0, 1);
    bof_ = true;
    eof_ = cur_ < 0;
    DataEvent(deDataSetChange);
}

void TDataSet::CloseCursor() {
    Changed();
    editBuf_.reset();
    ClearRecords();
    cur_ = -1;
    eof_ = bof_ = true;
    // With this set, FetchOne returns at once and does not ask a closed source for rows.
    fetchedAll_ = true;
    modified_ = false;
    try { InternalClose(); } catch (...) {}
    // Dynamic fields go with the cursor; persistent ones stay, unbound.
    std::vector<TField*> keep;
    // Slot -1 marks a field as unbound: reading it gives null and SetFieldData raises an error.
    for (TField* f : fields_.list_)
        if (f->Persistent()) { f->slot_ = -1; keep.push_back(f); }
    fields_.list_ = keep;
    fields_.Changed();
    // Destroys the dynamic fields, so it must come after the list has dropped its pointers to
    // them.
    ownedFields_.clear();
}

// Without persistent fields, one field is made for each visible column. Otherwise the existing
// fields are matched to columns by name, and columns without a field still take up their slot.
void TDataSet::CreateFields() {
    bool persistent = !fields_.list_.empty();
    if (!persistent) {
        // Hidden columns sit at the end of the definitions and get a slot but no field: 5
        // definitions with 2 hidden give 3 fields and 5 slots.
        for (int i = 0; i < FieldDefs.Count() - HiddenColumns; ++i) {
            const TFieldDef& d = FieldDefs[i];
            std::unique_ptr<TField> f = CreateField(d.type);
            f->SetFieldName(d.name);
            // A string column that states no size keeps the default size of its field object.
            if (d.size > 0 || f->DataType() != ftString) f->Size = d.size;
            if (auto* bcd = dynamic_cast<TBCDField*>(f.get())) bcd->Precision = d.precision;
            f->Required = d.required;
            f->Bind(this, i + 1, i);
            fields_.list_.push_back(f.get());
            ownedFields_.push_back(std::move(f));
        }
        fields_.Changed();
        slotCount_ = FieldDefs.Count();
        return;
    }
    int calc = 0;
    for (TField* f : fields_.list_) {
        if (f->Calculated()) {
            // Calculated fields have no source column, so their slots follow those of the source:
            // with 4 definitions, two of them get slots 4 and 5 and slotCount_ becomes 6.
            f->Bind(this, 0, FieldDefs.Count() + calc++);
            continue;
        }
        int i = FieldDefs.IndexOf(f->FieldName());
        if (i < 0) DatabaseError("Field '" + f->FieldName() + "' not found", this);
        f->Bind(this, i + 1, i);
    }
    slotCount_ = FieldDefs.Count() + calc;
}

void TDataSet::AddPersistentField(TField* f) {
    // Whether dynamic fields are made is decided when the cursor opens, so the list may be
    // extended only while it is closed. The caller keeps ownership of the field.
    if (Active()) DatabaseError("Cannot perform this operation on an open dataset", this);
    fields_.list_.push_back(f);
    fields_.Changed();
    f->dataSet_ = this;
}

void TDataSet::RemoveField(TField* f) {
    auto& l = fields_.list_;
    l.erase(std::remove(l.begin(), l.end(), f), l.end());
    fields_.Changed();
    f->Detach();
}

// --- rows ---
namespace {

// A packed row: a header, one cell per slot, then the bytes of its texts and blobs, laid one after
// another in the data set's row blocks, so a large result costs no allocation per row or value.
// The cells are the source's cells as they came, each text's pointer moved to its copy in the
// block (the blocks never move while the cursor is open).
struct PackedHeader {
    uint32_t count;
    // Room in the block after the cells, taken from the size given to Pack.
    uint32_t bytes;
};
// The cells start right behind the header, so its size must be a multiple of their alignment.
// RowSpace takes care of the alignment of the row's start.
static_assert(sizeof(PackedHeader) % alignof(DbCell) == 0);
// Pack copies whole cells with memcpy, which the language allows only for such types.
static_assert(std::is_trivially_copyable_v<DbCell>);

bool HasBytes(const DbCell& c) { return c.kind == DbValue::Text || c.kind == DbValue::Blob; }

// The bytes a row of `slots` cells takes whose texts and blobs take `bytes`.
size_t PackedSize(size_t slots, size_t bytes) { return sizeof(PackedHeader) + slots * sizeof(DbCell) + bytes; }

DbCell* PackedCells(unsigned char* block) { return reinterpret_cast<DbCell*>(block + sizeof(PackedHeader)); }
const DbCell* PackedCells(const unsigned char* block) {
    return reinterpret_cast<const DbCell*>(block + sizeof(PackedHeader));
}

// Writes the row of `slots` cells, `count` of them given (the rest null), into `block`, which
// holds `size` bytes, at least PackedSize(slots, the given cells' bytes).
void Pack(const DbCell* cells, size_t count, size_t slots, unsigned char* block, size_t size) {
    // Offset of the first text byte: header and cells come first, then the texts without gaps, as
    // bytes need no alignment.
    const size_t head = sizeof(PackedHeader) + slots * sizeof(DbCell);
    PackedHeader h{static_cast<uint32_t>(slots), static_cast<uint32_t>(size - head)};
    std::memcpy(block, &h, sizeof h);
    DbCell* out = PackedCells(block);
    std::memcpy(static_cast<void*>(out), cells, count * sizeof(DbCell));
    // A source row may be shorter than the record, for instance when calculated slots follow it;
    // the cells left over become null.
    for (size_t k = count; k < slots; ++k) out[k] = DbCell{};
    unsigned char* at = block + head;
    // The copied cells still point into the source's memory, so each text is copied and its
    // pointer moved. Texts of 2 and 3 bytes land at head and head + 2, and the next would start at
    // head + 5.
    for (size_t k = 0; k < count; ++k) {
        DbCell& c = out[k];
        if (HasBytes(c)) {
            std::memcpy(at, c.bytes, c.size);
            c.bytes = reinterpret_cast<const char*>(at);
            at += c.size;
        } else if (c.kind == DbValue::Null) {
            // SetFromCell copies a cell's eight bytes without looking for null, so they must be
            // zero here.
            c.i = 0;
        }
    }
}

uint32_t PackedCount(const unsigned char* block) {
    PackedHeader h;
    std::memcpy(&h, block, sizeof h);
    return h.count;
}

// Makes `out` the cell's value, its text buffer kept for the next one.
inline void SetFromCell(DbValue& out, const DbCell& c) {
    out.kind = c.kind;
    out.isDate = c.isDate;
    if (HasBytes(c)) {
        out.i = 0;
        out.s.clear();   // then an append, which copies without the checks of an assign
        out.s.append(c.bytes, c.size);
        return;
    }
    // A number's eight bytes as they are (the integer or the float), zero for a null.
    std::memcpy(&out.i, &c.i, sizeof out.i);
    out.s.clear();
}

// Does not check the slot; the caller must keep it below PackedCount.
void Unpack(const unsigned char* block, size_t slot, DbValue& out) { SetFromCell(out, PackedCells(block)[slot]); }

std::vector<DbValue> UnpackAll(const unsigned char* block) {
    std::vector<DbValue> values(PackedCount(block));
    for (size_t k = 0; k < values.size(); ++k) Unpack(block, k, values[k]);
    return values;
}

}  // namespace

// Turns a packed record into plain values in place, so that they can be changed. From then on
// r.values holds the truth and reads bypass the per-slot view. The old block stays allocated until
// ClearRecords, which keeps its address from being used for another row.
std::vector<DbValue>& TDataSet::Values(Record& r) const {
    if (r.packed) {
        r.values = UnpackAll(r.packed);
        r.packed = nullptr;
    }
    return r.values;
}

// Row blocks come from malloc or aligned_alloc, and free serves both.
void TDataSet::RowBlockFree::operator()(unsigned char* p) const { std::free(p); }

// A posted record goes back to the packed form a fetched one has, so that rows a program appends
// (a screen's result rows, say) cost what fetched rows cost.
void TDataSet::Repack(Record& r) {
    if (r.packed) return;
    // A record with fewer values than slotCount_ is filled up with nulls by Pack.
    const size_t slots = std::max(r.values.size(), static_cast<size_t>(slotCount_));
    packCells_.resize(r.values.size());
    const size_t bytes = CellsOf(r.values.data(), r.values.size(), packCells_.data());
    const size_t size = PackedSize(slots, bytes);
    unsigned char* block = RowSpace(size);
    // Pack copies the texts through the cells' pointers, so the values must stay alive until it is
    // done and are dropped last.
    Pack(packCells_.data(), packCells_.size(), slots, block, size);
    r.packed = block;
    // Swapping with an empty vector gives the memory back, which clear would not do.
    std::vector<DbValue>().swap(r.values);
}

// Blocks grow from 16 KB to 2 MB, so a small result stays small; a 2 MB block is aligned so the
// kernel can back it with one huge page, and a large result then costs a few page faults instead
// of one per 4 KB.
unsigned char* TDataSet::RowSpace(size_t bytes) {
    constexpr size_t kFirst = size_t(16) << 10;
    constexpr size_t kHuge = size_t(2) << 20;
    // Rounds up to the cell alignment, so the next row starts aligned too: with an alignment of 8,
    // 13 bytes become 16.
    bytes = (bytes + alignof(DbCell) - 1) & ~(alignof(DbCell) - 1);
    // Space is taken only from the newest block. What is left of the block before it stays unused,
    // and rows already handed out keep their addresses.
    if (rowBlocks_.empty() || rowBlockUsed_ + bytes > rowBlockSize_) {
        size_t size = rowBlocks_.empty() ? kFirst : std::min(rowBlockSize_ * 2, kHuge);
        void* p;
        // A row that does not fit the planned small block goes to a large one as well: a first row
        // of 40 KB does not fit 16 KB and gets 2 MB.
        if (size < kHuge && bytes <= size) {
            p = std::malloc(size);
        } else {
            // aligned_alloc wants a size that is a multiple of the alignment, so a row of 3 MB
            // gets a block of 4 MB.
            size = (std::max(bytes, kHuge) + kHuge - 1) & ~(kHuge - 1);
            p = std::aligned_alloc(kHuge, size);
            // This is only advice to the kernel; if it is refused the memory works with ordinary
            // pages, so the result is not checked.
            if (p) ::madvise(p, size, MADV_HUGEPAGE);
        }
        if (!p) throw std::bad_alloc();
        rowBlocks_.emplace_back(static_cast<unsigned char*>(p));
        rowBlockSize_ = size;
        rowBlockUsed_ = 0;
    }
    unsigned char* at = rowBlocks_.back().get() + rowBlockUsed_;
    rowBlockUsed_ += bytes;
    return at;
}

namespace {
constexpr size_t kRecordsPerChunk = 1024;
}

// Chunks grow from 8 records to 1024, so a one-row lookup makes no large chunk.
TDataSet::Record* TDataSet::NewRecord() {
    // Records are handed out from fixed arrays that do not move, which is why records_ and
    // bookmarks can hold plain pointers to them until ClearRecords. A record taken out of records_
    // is not handed out again.
    if (recordStore_.empty() || recordStoreUsed_ == recordChunk_) {
        recordChunk_ = recordStore_.empty() ? 8 : std::min(recordChunk_ * 2, kRecordsPerChunk);
        recordStore_.push_back(std::make_unique<Record[]>(recordChunk_));
        recordStoreUsed_ = 0;
        const Chunk c{recordStore_.back().get(), recordChunk_};
        // The list is kept sorted by address, because StoredRecord looks up a pointer in it by
        // binary search.
        chunks_.insert(std::upper_bound(chunks_.begin(), chunks_.end(), c,
                                        [](const Chunk& a, const Chunk& b) { return a.first < b.first; }),
                       c);
    }
    return &recordStore_.back()[recordStoreUsed_++];
}

void TDataSet::ClearRecords() {
    // Pointers to the records go first, then the memory they point to.
    records_.clear();
    chunks_.clear();
    positionsValid_ = 0;
    deleted_ = 0;
    RecordsChangedFrom(0);
    recordStore_.clear();
    recordStoreUsed_ = 0;
    rowBlocks_.clear();
    rowBlockUsed_ = rowBlockSize_ = 0;
    // A new block may get the address of a freed one, and SlotData would then take an old decoded
    // value for that of the new row. Clearing the keys prevents this.
    std::fill(viewBlock_.begin(), viewBlock_.end(), nullptr);
}

// A fetched row goes from the source's cells straight into its record: packed, or, when
// calculated fields are worked out for it, as values.
bool TDataSet::FetchOne() {
    if (fetchedAll_) return false;
    bool calculated = false;
    // A row is kept as plain values only if there is both a handler and a calculated field for it
    // to fill.
    if (OnCalcFields)
        for (TField* f : fields_.list_) calculated = calculated || f->Calculated();
    // Carries the row from FetchRow to KeepFetched, together with the choice of form made above.
    struct Keeper final : TRowSink {
        TDataSet& ds;
        bool calculated;
        Keeper(TDataSet& d, bool c) : ds(d), calculated(c) {}
        void Keep(const DbCell* cells, size_t count, size_t bytes) override {
            ds.KeepFetched(cells, count, bytes, calculated);
        }
    } keeper(*this, calculated);
    if (!FetchRow(keeper)) {
        // Remembers the end of the result, so the source is not asked again after it has run out.
        fetchedAll_ = true;
        return false;
    }
    // The row just kept is the last in records_, so FetchRow may return true only after it has
    // passed a row to the sink.
    if (calculated) CalcFields(*records_.back());
    return true;
}

void TDataSet::KeepFetched(const DbCell* cells, size_t count, size_t bytes, bool calculated) {
    const size_t slots = static_cast<size_t>(slotCount_);
    // Cells beyond the record's slots are dropped, and slots without a cell stay null.
    count = std::min(count, slots);
    Record* r = NewRecord();
    if (calculated) {
        r->values.resize(slots);
        for (size_t k = 0; k < count; ++k) SetFromCell(r->values[k], cells[k]);
    } else {
        const size_t size = PackedSize(slots, bytes);
        unsigned char* block = RowSpace(size);
        Pack(cells, count, slots, block, size);
        r->packed = block;
    }
    // Its index once it is appended, so this must be read before the push_back.
    r->position = static_cast<long>(records_.size());
    records_.push_back(r);
}

void TDataSet::FetchAll() {
    while (FetchOne()) {}
}

bool TDataSet::Visible(const Record& r) const { return r.status != TUpdateStatus::usDeleted; }

// Tests one row as if it were the current one: with writing_ pointing at it, field reads in the
// handler and the expression go to that row. The dsFilter state makes SetFieldData refuse fields
// that are not calculated. Both are put back on either way out.
bool TDataSet::Accepts(Record& r) {
    if (!Visible(r)) return false;
    if (!filtered_) return true;
    Record* was = writing_;
    TDataSetState st = state_;
    writing_ = &r;
    state_ = dsFilter;
    bool accept = true;
    try {
        if (OnFilterRecord) OnFilterRecord(this, accept);
        // The handler and the expression must both accept; the expression is not evaluated for a
        // row the handler has turned down.
        if (accept && filterExpr_) accept = filterExpr_->Matches(fields_);
    } catch (...) {
        writing_ = was;
        state_ = st;
        throw;
    }
    writing_ = was;
    state_ = st;
    return accept;
}

// Finds the nearest accepted row at or after `from`, or at or before it when step is negative.
// Going forward it fetches as needed: with 3 rows loaded and from 3, a fourth is fetched. Going
// backward it fetches nothing. The result is -1 when there is no such row.
long TDataSet::FindVisible(long from, int step) {
    long i = from;
    if (step > 0) {
        for (;; ++i) {
            while (i >= static_cast<long>(records_.size()))
                if (!FetchOne()) return -1;
            if (Accepts(*records_[i])) return i;
        }
    }
    for (; i >= 0; --i) {
        if (i >= static_cast<long>(records_.size())) continue;
        if (Accepts(*records_[i])) return i;
    }
    return -1;
}

// The order sets who wins: a peeked row, then the record being filtered, calculated or written,
// then the edit buffer, then the row under the cursor. The result is null if there is none.
inline TDataSet::Record* TDataSet::Current() const {
    if (peek_) return peek_;
    if (writing_) return writing_;
    if (editBuf_) return editBuf_.get();
    // A negative cur_ comes out past the end.
    if (static_cast<size_t>(cur_) < records_.size()) return records_[static_cast<size_t>(cur_)];
    return nullptr;
}

namespace {
// One shared null lets the readers return a reference even where no value exists.
[[gnu::noinline]] const DbValue& NullValue() {
    static const DbValue null;
    return null;
}
}  // namespace

// A packed record's cell is decoded into its slot's view, which then answers every read of it
// until another record's cell is read there. A number is decoded in line with the read; unpacked
// records and slots past the view are read in SlotValue.
inline const DbValue& TDataSet::SlotData(const Record* r, int slot) const {
    const size_t k = static_cast<size_t>(slot);   // a negative slot comes out past the view
    if (r && r->packed && k < viewBlock_.size()) {
        const unsigned char* block = r->packed;
        DbValue& v = view_[k];
        // The block's address is the key of the cached value, which works because a block is not
        // reused while the cursor is open. The reference changes its content when the same slot of
        // another packed record is read, so a caller comparing two rows must copy the first value.
        if (viewBlock_[k] == block) return v;
        if (k < PackedCount(block)) {
            const DbCell& c = PackedCells(block)[k];
            if (HasBytes(c)) return ViewBytes(block, k);
            SetFromCell(v, c);
            viewBlock_[k] = block;
            return v;
        }
    }
    return SlotValue(r, slot);
}

// The text or blob cell k of a packed record into its view: kept apart from the read of a number,
// which then needs no registers saved.
const DbValue& TDataSet::ViewBytes(const unsigned char* block, size_t k) const {
    DbValue& v = view_[k];
    SetFromCell(v, PackedCells(block)[k]);
    viewBlock_[k] = block;
    return v;
}

// The general route: it answers null for no record, an unbound field or a slot past the end of the
// row. Unpacked values are returned straight from the record, without a copy in the view.
const DbValue& TDataSet::SlotValue(const Record* r, int slot) const {
    if (!r || slot < 0) return NullValue();
    const size_t k = static_cast<size_t>(slot);
    if (const unsigned char* block = r->packed) {
        if (k >= PackedCount(block)) return NullValue();
        if (k >= view_.size()) WidenView(k + 1);
        DbValue& v = view_[k];
        if (viewBlock_[k] != block) {
            SetFromCell(v, PackedCells(block)[k]);
            viewBlock_[k] = block;
        }
        return v;
    }
    if (k >= r->values.size()) return NullValue();
    return r->values[k];
}

// Growing the vector may move the views, so references to them taken earlier must not be used
// afterwards.
void TDataSet::WidenView(size_t slots) const {
    view_.resize(slots);
    viewBlock_.resize(slots, nullptr);
}

const DbValue& TDataSet::FieldData(const TField* f) const { return SlotData(Current(), f->slot_); }

// Here rather than with the fields, so that a cell's read is one call: fields read the current
// record of their data set on every value a screen, a filter or a report asks for.
const DbValue& TField::Data() const {
    if (const TDataSet* ds = dataSet_) return ds->SlotData(ds->Current(), slot_);
    return NullValue();
}

const DbValue& TDataSet::ColumnData(int i) const { return SlotData(Current(), i); }

// Sets a source column of the record being written, hidden columns included. Calculated slots
// start at FieldDefs.Count() and are therefore out of range here.
void TDataSet::SetColumnData(int i, DbValue v) {
    if (!writing_ || i < 0 || i >= FieldDefs.Count()) DatabaseError("No record is being written", this);
    Values(*writing_)[i] = std::move(v);
    SlotChanged(i);
}

// Gives the value from before the change. During an edit the stored row still holds it, since the
// changes are in editBuf_. After a cached change it comes from `original`. A new row has no old
// values and answers null.
DbValue TDataSet::OldFieldData(const TField* f) const {
    if (f->slot_ < 0) return {};
    const Record* r = writing_;
    if (!r && cur_ >= 0 && cur_ < static_cast<long>(records_.size())) r = records_[cur_];
    if (state_ == dsInsert && !writing_) return {};
    if (!r) return {};
    if (r->original) return (*r->original)[f->slot_];
    if (r->status == TUpdateStatus::usInserted) return {};
    if (r->packed) {
        DbValue v;
        if (f->slot_ < static_cast<int>(PackedCount(r->packed))) Unpack(r->packed, f->slot_, v);
        return v;
    }
    return r->values[f->slot_];
}

// Takes one of three routes: inside a calculation or filter, into a record being written, or into
// the edit buffer. Only the last validates, fires the field's events and informs the data sources.
void TDataSet::SetFieldData(TField* f, DbValue v) {
    if (f->slot_ < 0) DatabaseError("Field '" + f->FieldName() + "' is not bound to an open dataset", this);
    if (state_ == dsCalcFields || state_ == dsFilter) {
        if (!f->Calculated() || !writing_) DatabaseError("Dataset not in edit or insert mode", this);
        Values(*writing_)[f->slot_] = std::move(v);
        SlotChanged(f->slot_);
        return;
    }
    // Reached, for example, when OnUpdateRecord sets a field while cached updates are applied in
    // browse state; the value goes straight into that record.
    if (writing_ && state_ != dsEdit && state_ != dsInsert) {
        Values(*writing_)[f->slot_] = std::move(v);
        SlotChanged(f->slot_);
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert) DatabaseError("Dataset not in edit or insert mode", this);
    if (f->ReadOnly && !f->Calculated()) DatabaseError("Field '" + f->DisplayLabel() + "' cannot be modified", this);
    Record& r = *editBuf_;
    DbValue old = r.values[f->slot_];
    r.values[f->slot_] = std::move(v);
    // The new value is already in place, so the handler reads it through the field. If the handler
    // raises, the old value returns and modified_ is not touched.
    if (f->OnValidate) {
        try {
            f->OnValidate(f);
        } catch (...) {
            r.values[f->slot_] = std::move(old);
            throw;
        }
    }
    modified_ = true;
    if (f->Is<TBlobField>()) SetBlobModified(f, true);
    if (f->OnChange) f->OnChange(f);
    // A change to a source field may alter calculated ones. Values the handler sets run under
    // dsCalcFields and take the first route, so this does not recurse.
    if (!f->Calculated()) CalcFields(r);
    DataEvent(deFieldChange, f);
}

bool TDataSet::BlobModified(const TField* f) const {
    Record* r = Current();
    // The flag list may be shorter than the row; a slot without a flag counts as unmodified.
    return r && f->slot_ >= 0 && f->slot_ < static_cast<int>(r->blobModified.size()) && r->blobModified[f->slot_];
}

void TDataSet::SetBlobModified(const TField* f, bool on) {
    Record* r = Current();
    if (!r || f->slot_ < 0) return;
    std::vector<DbValue>& values = Values(*r);
    if (r->blobModified.size() < values.size()) r->blobModified.resize(values.size());
    r->blobModified[f->slot_] = on;
}

// Runs the handler with writing_ on the given record, so that both reads and writes of fields go
// there. It leaves the record unpacked, and Post packs it again afterwards.
void TDataSet::CalcFields(Record& r) {
    if (!OnCalcFields) return;
    bool any = false;
    for (TField* f : fields_.list_) any = any || f->Calculated();
    if (!any) return;
    Record* was = writing_;
    TDataSetState st = state_;
    writing_ = &r;
    state_ = dsCalcFields;
    std::vector<DbValue>& values = Values(r);
    // Cleared first, so a field the handler does not set ends up null and keeps no value from an
    // earlier run.
    for (TField* f : fields_.list_)
        if (f->Calculated()) values[f->slot_] = DbValue{};
    try {
        OnCalcFields(this);
    } catch (...) {
        writing_ = was;
        state_ = st;
        throw;
    }
    writing_ = was;
    state_ = st;
    // Change stamps cover the stored rows; values in the edit buffer get theirs when they are
    // posted.
    if (&r != editBuf_.get())
        for (TField* f : fields_.list_)
            if (f->Calculated()) SlotChanged(f->slot_);
}

// --- events to sources ---
void TDataSet::SetState(TDataSetState s) {
    // A real change of state also clears modified_, so code that needs the flag must read it
    // before calling this.
    if (state_ == s) return;
    state_ = s;
    modified_ = false;
    DataEvent(deUpdateState);
}

void TDataSet::DataEvent(int event, TField* field) {
    // While controls are disabled, events other than a state change are reduced to one flag, which
    // EnableControls later turns into a single deDataSetChange.
    if (disableCount_ > 0 && event != deUpdateState) {
        pendingChange_ = true;
        return;
    }
    // The list is copied because a source may attach or detach during its event.
    for (TDataSource* s : std::vector<TDataSource*>(sources_)) s->DataEvent(static_cast<TDataEvent>(event), field);
}

void TDataSet::AttachDataSource(TDataSource* ds) {
    if (std::find(sources_.begin(), sources_.end(), ds) == sources_.end()) sources_.push_back(ds);
}

void TDataSet::DetachDataSource(TDataSource* ds) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), ds), sources_.end());
}

void TDataSet::DisableControls() { ++disableCount_; }

void TDataSet::EnableControls() {
    // Calls may be nested and only the last one releases the event. A surplus call is ignored and
    // does not push the count below zero.
    if (disableCount_ > 0 && --disableCount_ == 0 && pendingChange_) {
        pendingChange_ = false;
        DataEvent(deDataSetChange);
    }
}

// --- navigation ---
void TDataSet::MoveTo(long index, bool scrolled) {
    // Callers set eof_ and bof_ before this, because the event and the AfterScroll handler may
    // look at them.
    cur_ = index;
    DataEvent(scrolled ? deDataSetScroll : deDataSetChange);
    if (AfterScroll) AfterScroll(this);
}

void TDataSet::First() {
    LeaveEditing();
    if (BeforeScroll) BeforeScroll(this);
    long i = FindVisible(0, 1);
    bof_ = true;
    eof_ = i < 0;
    MoveTo(i, false);
}

void TDataSet::Last() {
    LeaveEditing();
    if (BeforeScroll) BeforeScroll(this);
    // The last row is known only when the source has run out, so this loads the whole result.
    FetchAll();
    long i = FindVisible(static_cast<long>(records_.size()) - 1, -1);
    eof_ = true;
    bof_ = i < 0;
    MoveTo(i, false);
}

// Returns the signed number of rows moved, which falls short at either end. From index 1 of 3
// rows, MoveBy(5) reaches index 2, finds nothing further, sets eof_ and returns 1, with the cursor
// on the last row.
int TDataSet::MoveBy(int distance) {
    LeaveEditing();
    if (distance == 0) return 0;
    if (BeforeScroll) BeforeScroll(this);
    int moved = 0;
    int step = distance > 0 ? 1 : -1;
    long at = cur_;
    while (moved != distance) {
        // On an empty set there is no row to step from, so the flag for the direction is set at
        // once.
        long i = at < 0 ? -1 : FindVisible(at + step, step);
        if (i < 0) {
            (step > 0 ? eof_ : bof_) = true;
            break;
        }
        at = i;
        moved += step;
        // Cleared after each successful step, so a flag set by the next failing step survives the
        // loop.
        eof_ = bof_ = false;
    }
    // The scroll event is sent even if no step succeeded.
    MoveTo(at, true);
    return moved;
}

void TDataSet::Next() {
    CheckActive();
    if (eof_ && cur_ >= 0) {
        // Already past the last row: nothing moves, as the platform's data sets behave.
        LeaveEditing();
        if (BeforeScroll) BeforeScroll(this);
        if (AfterScroll) AfterScroll(this);
        return;
    }
    MoveBy(1);
}

void TDataSet::Prior() {
    CheckActive();
    MoveBy(-1);
}

// A row being inserted counts as content, even if no record is stored yet.
bool TDataSet::IsEmpty() const { return state_ != dsInsert && cur_ < 0; }

int TDataSet::RecordCount() {
    CheckActive();
    FetchAll();
    // Rows marked deleted stay in records_ until the updates are committed: 10 records with 2
    // marked count as 8.
    if (!filtered_) return static_cast<int>(static_cast<long>(records_.size()) - deleted_);
    int n = 0;
    for (auto& r : records_) n += Accepts(*r) ? 1 : 0;
    return n;
}

// Counted from the last record asked for, so moving through the rows costs the distance moved.
long TDataSet::DeletedUpTo(long index) const {
    if (deleted_ == 0) return 0;
    // countedAt_ and deletedUpTo_ hold the last answer. If that was 1 deleted up to index 4,
    // asking for 6 adds rows 5 and 6, and asking for 4 again takes them off. Marking, inserting or
    // removing rows makes the pair outdated.
    auto deleted = [this](long i) { return Visible(*records_[i]) ? 0 : 1; };
    while (countedAt_ < index) deletedUpTo_ += deleted(++countedAt_);
    while (countedAt_ > index) deletedUpTo_ -= deleted(countedAt_--);
    return deletedUpTo_;
}

int TDataSet::RecNo() const {
    if (cur_ < 0) return -1;
    // Numbers start at 1 and skip deleted rows: index 6 with 2 deleted rows up to it is record 5.
    if (!filtered_) return static_cast<int>(cur_ + 1 - DeletedUpTo(cur_));
    int n = 0;
    // Accepts changes the state and writing_ for a moment and puts them back, hence the cast in a
    // const method.
    for (long i = 0; i <= cur_; ++i) n += const_cast<TDataSet*>(this)->Accepts(*records_[i]) ? 1 : 0;
    return n;
}

// Returns recNo - 1 as the index, fetching up to it, or -1 past the end. With a filter or deleted
// rows, numbers and indexes differ, and -2 tells the caller to count instead. Callers must pass at
// least 1, since a smaller number would give a negative index.
long TDataSet::DirectIndex(int recNo) {
    if (filtered_ || deleted_ > 0) return -2;
    const long i = recNo - 1L;
    while (i >= static_cast<long>(records_.size()))
        if (!FetchOne()) return -1;
    return i;
}

// Lets `read` see the fields of another row without moving the cursor, leaving an edit or sending
// events.
bool TDataSet::PeekRecord(int recNo, const std::function<void()>& read) {
    CheckActive();
    if (recNo < 1) return false;
    long i = DirectIndex(recNo);
    if (i == -2) {
        i = FindVisible(0, 1);
        // Counts accepted rows from the first one up to the number wanted, or until they run out.
        for (int n = 1; i >= 0 && n < recNo; ++n) i = FindVisible(i + 1, 1);
    }
    if (i < 0) return false;
    struct Back {
        Record*& peek;
        Record* saved;
        // Runs on an exception as well, and gives a nested peek its outer row back.
        ~Back() { peek = saved; }
    } back{peek_, peek_};
    peek_ = records_[i];
    read();
    return true;
}

void TDataSet::SetRecNo(int recNo) {
    if (recNo > 1 && Active() && !Filtered() && deleted_ == 0) {
        // Straight to the record: the same end as moving there from the first one, with one
        // scroll instead of one per record passed.
        LeaveEditing();
        if (BeforeScroll) BeforeScroll(this);
        long i = DirectIndex(recNo);
        const long n = static_cast<long>(records_.size());
        // Past the end the cursor stops on the last row, as stepping would: asking for 50 of 20
        // rows gives index 19 with eof_ set. With a single row bof_ is set too, because the first
        // row is then also the last.
        if (i < 0 && n > 0) {
            i = n - 1;
            eof_ = true;
            bof_ = n == 1;
        } else {
            eof_ = bof_ = i < 0;
        }
        MoveTo(i, true);
        return;
    }
    First();
    if (recNo > 1) MoveBy(recNo - 1);
}

// A null or empty search value matches only a null field. If either side is text, both are
// compared as text; otherwise the variants are compared by value.
static bool KeyMatches(TField* f, const Variant& v, TLocateOptions opt) {
    if (v.IsNull() || v.IsEmpty()) return f->IsNull();
    if (f->IsNull()) return false;
    if (v.IsString() || f->Is<TStringField>() || f->Is<TMemoField>()) {
        std::string a = f->AsString(), b = v.AsString();
        if (opt & loCaseInsensitive) { a = AnsiUpperCase(a); b = AnsiUpperCase(b); }
        // The field has to begin with the key: "Ber" finds "Berlin".
        if (opt & loPartialKey) return a.compare(0, b.size(), b) == 0;
        return a == b;
    }
    return Variant::Compare(f->AsVariant(), v) == 0;
}

// Searches from the first row, not from the cursor, reading each candidate's fields through
// writing_. The cursor moves and scroll events fire only on a match; otherwise it stays on its
// row, although a pending edit has been posted or dropped.
bool TDataSet::Locate(const std::string& keyFields, const std::vector<Variant>& values, TLocateOptions options) {
    LeaveEditing();
    std::vector<TField*> keys;
    for (const std::string& k : SplitString(keyFields, ";")) keys.push_back(FieldByName(Trim(k)));
    if (keys.size() != values.size()) DatabaseError("Locate: " + std::to_string(keys.size()) + " keys for " + std::to_string(values.size()) + " values", this);
    for (long i = FindVisible(0, 1); i >= 0; i = FindVisible(i + 1, 1)) {
        writing_ = records_[i];
        bool all = true;
        for (size_t k = 0; k < keys.size() && all; ++k) all = KeyMatches(keys[k], values[k], options);
        writing_ = nullptr;
        if (all) {
            if (BeforeScroll) BeforeScroll(this);
            eof_ = bof_ = false;
            MoveTo(i, true);
            return true;
        }
    }
    return false;
}

// Compares the raw value in the given slot, so it also works for hidden columns that have no
// field.
bool TDataSet::LocateColumn(int column, const DbValue& value) {
    LeaveEditing();
    for (long i = FindVisible(0, 1); i >= 0; i = FindVisible(i + 1, 1)) {
        if (!(SlotData(records_[i], column) == value)) continue;
        if (BeforeScroll) BeforeScroll(this);
        eof_ = bof_ = false;
        MoveTo(i, true);
        return true;
    }
    return false;
}

// Reads a field of the first matching row and leaves the cursor where it is. Unlike Locate it
// raises no error when keys and values differ in number: no row matches then, and the result is
// null.
Variant TDataSet::Lookup(const std::string& keyFields, const std::vector<Variant>& values, const std::string& resultField) {
    CheckBrowseMode();
    std::vector<TField*> keys;
    for (const std::string& k : SplitString(keyFields, ";")) keys.push_back(FieldByName(Trim(k)));
    TField* result = FieldByName(resultField);
    for (long i = FindVisible(0, 1); i >= 0; i = FindVisible(i + 1, 1)) {
        writing_ = records_[i];
        bool all = keys.size() == values.size();
        for (size_t k = 0; k < keys.size() && all; ++k) all = KeyMatches(keys[k], values[k], 0);
        Variant v = all ? result->AsVariant() : Variant();
        writing_ = nullptr;
        if (all) return v;
    }
    return Variant::Null();
}

// --- change stamps ---
void TDataSet::SlotChanged(int slot) {
    // A growing counter serves as the clock, and the slot remembers its latest reading. A negative
    // slot advances the counter alone.
    ++changes_;
    if (slot < 0) return;
    if (slotsAt_.size() <= static_cast<size_t>(slot)) slotsAt_.resize(slot + 1, 0);
    slotsAt_[slot] = changes_;
}

// The later of the stamp for the records as a whole and that of the field's slot. A reader can
// keep the number and compare it later. A null or unbound field is judged by the records alone.
unsigned long TDataSet::ValuesChangedAt(const TField* f) const {
    const int slot = f ? f->slot_ : -1;
    const unsigned long values = slot >= 0 && static_cast<size_t>(slot) < slotsAt_.size() ? slotsAt_[slot] : 0;
    return std::max(recordsAt_, values);
}

// --- bookmarks ---
TBookmark TDataSet::GetBookmark() const {
    // A bookmark is the address of a stored record. During an insert it is that of the row the
    // cursor stood on, since the new one is not stored yet.
    if (peek_) return peek_;
    return cur_ >= 0 && cur_ < static_cast<long>(records_.size()) ? records_[cur_] : nullptr;
}

// A bookmark is read only once it is known to point at one of the records of this cursor's store
// (one of an earlier cursor, freed since, is never dereferenced).
TDataSet::Record* TDataSet::StoredRecord(TBookmark bm) const {
    if (!bm) return nullptr;
    const auto* r = static_cast<const Record*>(bm);
    // Finds the last chunk that starts at or before the address.
    auto after = std::upper_bound(chunks_.begin(), chunks_.end(), r,
                                  [](const Record* p, const Chunk& c) { return p < c.first; });
    if (after == chunks_.begin()) return nullptr;
    const Chunk& c = *std::prev(after);
    // Worked out on integers, since subtracting pointers into different arrays is undefined. If a
    // Record had 64 bytes and the chunk 8 of them, offset 130 would fail for lying inside a record
    // and 512 for being past the end.
    const auto offset = reinterpret_cast<uintptr_t>(r) - reinterpret_cast<uintptr_t>(c.first);
    if (offset % sizeof(Record) != 0 || offset / sizeof(Record) >= c.count) return nullptr;
    return const_cast<Record*>(r);
}

// The position stored in a record is a cache that is right below positionsValid_. When the record
// lies beyond that, the rest is renumbered once, so a run of inserts or deletes does not renumber
// every time. A removed record has position -1.
long TDataSet::IndexOf(const Record* r) const {
    if (!r || r->position < 0) return -1;
    const long n = static_cast<long>(records_.size());
    if (r->position >= positionsValid_) {
        for (long i = positionsValid_; i < n; ++i) records_[i]->position = i;
        positionsValid_ = n;
    }
    // The record must really be found at its position, or it is not in the list.
    return r->position < n && records_[r->position] == r ? r->position : -1;
}

bool TDataSet::BookmarkValid(TBookmark bm) const {
    const Record* r = StoredRecord(bm);
    return r && IndexOf(r) >= 0 && Visible(*r);
}

int TDataSet::CompareBookmarks(TBookmark a, TBookmark b) const {
    const long n = static_cast<long>(records_.size());
    // A bookmark that no longer leads to a record sorts after all the others, and two such
    // bookmarks are equal.
    auto position = [&](TBookmark bm) {
        const long i = IndexOf(StoredRecord(bm));
        return i < 0 ? n : i;
    };
    const long pa = position(a), pb = position(b);
    return pa < pb ? -1 : pa > pb ? 1 : 0;
}

int TDataSet::BookmarkRecNo(TBookmark bm) {
    const Record* r = StoredRecord(bm);
    const long i = IndexOf(r);
    // The row is gone or marked deleted, so it has no number; a row the filter rejects gets -1
    // below.
    if (i < 0 || !Visible(*r)) return -1;
    if (!filtered_) return static_cast<int>(i + 1 - DeletedUpTo(i));
    if (!Accepts(*records_[i])) return -1;
    int n = 0;
    for (long k = 0; k <= i; ++k) n += Accepts(*records_[k]) ? 1 : 0;
    return n;
}

void TDataSet::GotoBookmark(TBookmark bm) {
    LeaveEditing();
    // Looked up after LeaveEditing, because posting a pending insert can shift the indexes.
    const long i = IndexOf(StoredRecord(bm));
    if (i < 0) DatabaseError("Record not found", this);
    if (BeforeScroll) BeforeScroll(this);
    eof_ = bof_ = false;
    MoveTo(i, true);
}

// --- editing ---
void TDataSet::CheckBrowseMode() {
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) {
        // Lets the data sources hand in what is still held in their controls. That may set
        // modified_, so it must come before the test.
        UpdateRecord();
        if (modified_) Post();
        else Cancel();
    }
}

// Before the cursor moves: a pending edit is posted or dropped, and an edit that a handler of that
// post started again, still untouched, is dropped too, so that no record's edit is carried onto
// the record the cursor moves to.
void TDataSet::LeaveEditing() {
    CheckBrowseMode();
    if (state_ == dsEdit && !modified_) Cancel();
}

void TDataSet::UpdateRecord() {
    if (state_ != dsEdit && state_ != dsInsert) DatabaseError("Dataset not in edit or insert mode", this);
    DataEvent(deUpdateRecord);
}

void TDataSet::InitRecord(Record& r) {
    // One value per slot, so that SetFieldData can index the buffer by slot without a check.
    r.values.assign(slotCount_, DbValue{});
}

void TDataSet::Insert() {
    LeaveEditing();
    if (!CanModify()) DatabaseError("Cannot modify a read-only dataset", this);
    if (BeforeInsert) BeforeInsert(this);
    editBuf_ = std::make_unique<Record>();
    InitRecord(*editBuf_);
    // The new row goes in front of the current one, or at the end if there is none. The cursor
    // stays put until Post, so Cancel can return to it.
    insertAt_ = cur_ < 0 ? static_cast<long>(records_.size()) : cur_;
    eof_ = bof_ = false;
    SetState(dsInsert);
    if (OnNewRecord) OnNewRecord(this);
    // Defaults set by OnNewRecord do not count as changes, so a new row left untouched is
    // cancelled and not posted.
    modified_ = false;
    DataEvent(deDataSetChange);
    if (AfterInsert) AfterInsert(this);
}

void TDataSet::Append() {
    LeaveEditing();
    if (!CanModify()) DatabaseError("Cannot modify a read-only dataset", this);
    if (BeforeInsert) BeforeInsert(this);
    // Loads the remaining rows first, so that the size of records_ is the true end of the result.
    FetchAll();
    editBuf_ = std::make_unique<Record>();
    InitRecord(*editBuf_);
    insertAt_ = static_cast<long>(records_.size());
    eof_ = true;
    bof_ = false;
    SetState(dsInsert);
    if (OnNewRecord) OnNewRecord(this);
    modified_ = false;
    DataEvent(deDataSetChange);
    if (AfterInsert) AfterInsert(this);
}

// Does nothing if an edit or insert is already running, and turns into an insert when there is no
// row to edit.
void TDataSet::Edit() {
    if (state_ == dsEdit || state_ == dsInsert) return;
    CheckActive();
    if (IsEmpty()) {
        Insert();
        return;
    }
    if (!CanModify()) DatabaseError("Cannot modify a read-only dataset", this);
    if (BeforeEdit) BeforeEdit(this);
    Record& r = *records_[cur_];
    editBuf_ = std::make_unique<Record>();
    // The edit works on a copy. The stored row stays packed and unchanged, which is what Cancel
    // falls back on and OldFieldData reads.
    editBuf_->values = r.packed ? UnpackAll(r.packed) : r.values;
    editBuf_->status = r.status;
    editBuf_->blobModified.assign(editBuf_->values.size(), false);
    SetState(dsEdit);
    DataEvent(deRecordChange);
    if (AfterEdit) AfterEdit(this);
}

// Runs while the edit buffer is in force, so IsNull tests the new values. The first empty required
// field raises the error.
void TDataSet::CheckRequired() {
    for (TField* f : fields_.list_)
        if (f->Required && !f->Calculated() && f->IsNull())
            DatabaseError("Field '" + f->DisplayLabel() + "' must have a value", this);
}

// Makes r the record that fields and SetColumnData work on during the write, and puts the former
// one back even if the write fails.
void TDataSet::RunWrite(Record& r, TUpdateKind kind) {
    Record* was = writing_;
    writing_ = &r;
    try {
        WriteRecord(kind);
    } catch (...) {
        writing_ = was;
        throw;
    }
    writing_ = was;
}

void TDataSet::WriteRecord(TUpdateKind kind) {
    if (!updateObject_) DatabaseError("Cannot modify a read-only dataset", this);
    updateObject_->Apply(kind);
}

void TDataSet::Post() {
    if (state_ != dsEdit && state_ != dsInsert) return;
    // Comes before BeforePost and the required check, so both see what the controls still held.
    UpdateRecord();
    if (BeforePost) BeforePost(this);
    CheckRequired();
    bool inserting = state_ == dsInsert;
    if (WritesThrough() && !cachedUpdates_) {
        // The write runs on a copy of its own, so a failed attempt leaves editBuf_ and the edit
        // state as they were, and the user can correct the row and post again.
        Record w;
        w.values = editBuf_->values;
        // OldFieldData takes the old values from here, which an update needs to find the row it
        // changes.
        if (!inserting) w.original = std::make_unique<std::vector<DbValue>>(Values(*records_[cur_]));
        w.status = inserting ? TUpdateStatus::usInserted : TUpdateStatus::usModified;
        for (;;) {
            try {
                RunWrite(w, inserting ? TUpdateKind::ukInsert : TUpdateKind::ukModify);
                break;
            } catch (EDatabaseError& e) {
                // Without a handler the error goes on to the caller. daRetry runs the write again
                // with the same copy, including what an earlier attempt changed in it.
                TDataAction action = TDataAction::daFail;
                if (OnPostError) OnPostError(this, e, action);
                if (action == TDataAction::daRetry) continue;
                if (action == TDataAction::daAbort) Abort();
                throw;
            }
        }
        // From the written copy only the hidden columns at the end are taken over: with 6
        // definitions and 1 hidden, just index 5.
        for (int i = FieldDefs.Count() - HiddenColumns; i < FieldDefs.Count(); ++i) editBuf_->values[i] = w.values[i];
    }
    // Empties editBuf_, so that Current no longer returns the buffer and reads go to the stored
    // rows.
    std::unique_ptr<Record> buf = std::move(editBuf_);
    Record* target;
    if (inserting) {
        buf->status = cachedUpdates_ ? TUpdateStatus::usInserted : TUpdateStatus::usUnmodified;
        // The list may have become shorter since the insert began, so the place is limited to its
        // end.
        long at = std::min<long>(insertAt_, static_cast<long>(records_.size()));
        Record* stored = NewRecord();
        *stored = std::move(*buf);
        stored->position = at;
        Changed();
        records_.insert(records_.begin() + at, stored);
        RecordsChangedFrom(at);
        PositionsChangedFrom(at);
        cur_ = at;
        target = records_[at];
    } else {
        target = records_[cur_];
        // The original is saved on the first cached change only, so later edits still lead back to
        // the values of the source. A row inserted in the cache stays marked as inserted.
        if (cachedUpdates_ && target->status == TUpdateStatus::usUnmodified) {
            target->original = std::make_unique<std::vector<DbValue>>(Values(*target));
            target->status = TUpdateStatus::usModified;
        }
        const std::vector<DbValue>& was = Values(*target);
        // Just the slots whose value differs are stamped, so readers of unchanged fields need not
        // refresh. This must happen before the values are replaced.
        for (size_t k = 0; k < buf->values.size(); ++k)
            if (k >= was.size() || !(was[k] == buf->values[k])) SlotChanged(static_cast<int>(k));
        target->packed = nullptr;
        target->values = std::move(buf->values);
        target->blobModified = std::move(buf->blobModified);
    }
    // Calculated fields need plain values to write to, so they are worked out before the record is
    // packed.
    CalcFields(*target);
    Repack(*target);
    eof_ = bof_ = false;
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    if (AfterPost) AfterPost(this);
}

void TDataSet::Cancel() {
    if (state_ != dsEdit && state_ != dsInsert) return;
    if (BeforeCancel) BeforeCancel(this);
    bool inserting = state_ == dsInsert;
    editBuf_.reset();
    // Insert and Append changed the end flags without moving the cursor, so they are set anew; an
    // edit left them alone.
    if (inserting) {
        eof_ = cur_ < 0;
        bof_ = cur_ < 0;
    }
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    if (AfterCancel) AfterCancel(this);
}

void TDataSet::Delete() {
    CheckActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (IsEmpty()) DatabaseError("Cannot perform this operation on an empty dataset", this);
    if (!CanModify()) DatabaseError("Cannot modify a read-only dataset", this);
    DataEvent(deCheckBrowseMode);
    if (BeforeDelete) BeforeDelete(this);
    if (BeforeScroll) BeforeScroll(this);
    // Changes to a row that is about to go are dropped without the cancel events.
    if (state_ == dsEdit) {
        editBuf_.reset();
        state_ = dsBrowse;
    }
    Record& r = *records_[cur_];
    bool erase = true;
    if (cachedUpdates_) {
        // A row the source knows is kept and marked, so that ApplyUpdates can delete it there. One
        // inserted in the cache was not yet sent, so it can simply be erased.
        if (r.status != TUpdateStatus::usInserted) {
            // A row modified earlier already has its original, which must not be replaced by the
            // changed values.
            if (!r.original) r.original = std::make_unique<std::vector<DbValue>>(Values(r));
            r.status = TUpdateStatus::usDeleted;
            ++deleted_;
            RecordsChangedFrom(cur_);
            erase = false;
            Changed();
        }
    } else if (WritesThrough()) {
        for (;;) {
            try {
                RunWrite(r, TUpdateKind::ukDelete);
                break;
            } catch (EDatabaseError& e) {
                TDataAction action = TDataAction::daFail;
                if (OnDeleteError) OnDeleteError(this, e, action);
                if (action == TDataAction::daRetry) continue;
                if (action == TDataAction::daAbort) Abort();
                throw;
            }
        }
    }
    long at = cur_;
    if (erase) {
        // Makes bookmarks to this record invalid; its memory stays in the store.
        records_[at]->position = -1;
        records_.erase(records_.begin() + at);
        RecordsChangedFrom(at);
        PositionsChangedFrom(at);
        Changed();
    }
    else ++at;
    // After erasing index 4 its successor has moved to 4, so the search starts there; a marked row
    // is still in place, so it starts at 5. If nothing follows, the nearest row before it is taken
    // and eof_ is set.
    long i = FindVisible(at, 1);
    bool atEnd = i < 0;
    if (atEnd) i = FindVisible(at - 1, -1);
    cur_ = i;
    eof_ = atEnd;
    bof_ = i < 0;
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    if (AfterDelete) AfterDelete(this);
    if (AfterScroll) AfterScroll(this);
}

void TDataSet::AppendRecord(const std::vector<Variant>& values) {
    Append();
    // Values are matched to fields by position. Surplus values are ignored, and fields without one
    // keep what the new record gave them.
    for (size_t i = 0; i < values.size() && i < fields_.list_.size(); ++i) fields_.list_[i]->SetAsVariant(values[i]);
    Post();
}

// --- filters ---
void TDataSet::SetFiltered(bool on) {
    if (on == filtered_) return;
    filtered_ = on;
    Changed();
    // The current row may not pass the new setting, so the cursor starts again from the first row
    // that does.
    if (Active()) First();
}

void TDataSet::SetFilter(const std::string& text) {
    // Parsed at once, so that a bad text fails where it is set.
    std::unique_ptr<FilterExpr> parsed = Trim(text).empty() ? nullptr : std::make_unique<FilterExpr>(text);
    // Reached only if the text was parsed, so a bad one leaves the former filter in force.
    filter_ = text;
    filterExpr_ = std::move(parsed);
    Changed();
    if (filtered_ && Active()) First();
}

// --- cached updates ---
void TDataSet::SetCachedUpdates(bool on) { cachedUpdates_ = on; }

void TDataSet::SetUpdateObject(TUpdateSQL* u) {
    // The former update object is let go first, provided it still belongs to this data set.
    if (updateObject_ && updateObject_->DataSet() == this) updateObject_->SetDataSet(nullptr);
    updateObject_ = u;
    if (u) u->SetDataSet(this);
}

bool TDataSet::UpdatesPending() const {
    for (auto& r : records_)
        if (r->status != TUpdateStatus::usUnmodified) return true;
    // A changed edit that is not posted yet counts as pending too.
    return editBuf_ && modified_;
}

TUpdateStatus TDataSet::UpdateStatus() const {
    if (state_ == dsInsert) return TUpdateStatus::usInserted;
    if (cur_ < 0) return TUpdateStatus::usUnmodified;
    return records_[cur_]->status;
}

void TDataSet::ApplyOne(Record& r) {
    TUpdateKind kind = r.status == TUpdateStatus::usInserted ? TUpdateKind::ukInsert
                     : r.status == TUpdateStatus::usDeleted  ? TUpdateKind::ukDelete
                                                             : TUpdateKind::ukModify;
    for (;;) {
        try {
            // The handler takes the place of the built-in write and must report what it did: the
            // action starts as uaFail, so leaving it unset counts as a failure.
            if (OnUpdateRecord) {
                TUpdateAction action = TUpdateAction::uaFail;
                Record* was = writing_;
                writing_ = &r;
                try {
                    OnUpdateRecord(this, kind, action);
                } catch (...) {
                    writing_ = was;
                    throw;
                }
                writing_ = was;
                if (action == TUpdateAction::uaFail) DatabaseError("Update failed", this);
                if (action == TUpdateAction::uaAbort) Abort();
                return;
            }
            RunWrite(r, kind);
            return;
        } catch (EDatabaseError& e) {
            TUpdateAction action = TUpdateAction::uaFail;
            if (OnUpdateError) {
                Record* was = writing_;
                writing_ = &r;
                OnUpdateError(this, e, kind, action);
                writing_ = was;
            }
            // uaRetry starts the loop over, including OnUpdateRecord if set. After uaSkip or
            // uaApplied the caller goes on with the next row. Without a handler the error is
            // passed on.
            switch (action) {
                case TUpdateAction::uaRetry: continue;
                case TUpdateAction::uaSkip: case TUpdateAction::uaApplied: return;
                case TUpdateAction::uaAbort: Abort();
                case TUpdateAction::uaFail: throw;
            }
        }
    }
}

// Sends the changed rows in list order and stops at the first error that is not handled, with
// earlier rows already sent. Marks and originals stay until CommitUpdates, so a second call before
// that sends all of them again.
void TDataSet::ApplyUpdates() {
    CheckBrowseMode();
    if (!cachedUpdates_) DatabaseError("Cached updates not enabled", this);
    for (auto& r : records_)
        if (r->status != TUpdateStatus::usUnmodified) ApplyOne(*r);
}

void TDataSet::CommitUpdates() {
    CheckBrowseMode();
    // The current row is remembered by its address, because removing rows shifts the indexes.
    Record* keep = cur_ >= 0 ? records_[cur_] : nullptr;
    std::erase_if(records_, [](Record* r) {
        if (r->status != TUpdateStatus::usDeleted) return false;
        r->position = -1;
        return true;
    });
    deleted_ = 0;
    RecordsChangedFrom(0);
    PositionsChangedFrom(0);
    Changed();
    // The present values become the new baseline, so neither CancelUpdates nor RevertRecord can go
    // back behind this point.
    for (auto& r : records_) {
        r->status = TUpdateStatus::usUnmodified;
        r->original.reset();
    }
    cur_ = -1;
    for (long i = 0; i < static_cast<long>(records_.size()); ++i)
        if (records_[i] == keep) cur_ = i;
    // The former row was itself deleted, or there was none, so the first accepted row is taken.
    if (cur_ < 0) cur_ = FindVisible(0, 1);
    DataEvent(deDataSetChange);
}

// Takes all cached changes back: inserted rows disappear, and modified or deleted ones get their
// original values and are visible again.
void TDataSet::CancelUpdates() {
    if (state_ == dsEdit || state_ == dsInsert) Cancel();
    if (!Active()) return;
    Record* keep = cur_ >= 0 ? records_[cur_] : nullptr;
    std::erase_if(records_, [](Record* r) {
        if (r->status != TUpdateStatus::usInserted) return false;
        r->position = -1;
        return true;
    });
    deleted_ = 0;
    RecordsChangedFrom(0);
    PositionsChangedFrom(0);
    Changed();
    for (auto& r : records_) {
        if (r->original) {
            // The packed form holds the changed values and would be read first, so it has to go
            // before the originals can count.
            r->packed = nullptr;
            r->values = std::move(*r->original);
        }
        r->original.reset();
        r->status = TUpdateStatus::usUnmodified;
    }
    cur_ = -1;
    for (long i = 0; i < static_cast<long>(records_.size()); ++i)
        if (records_[i] == keep) cur_ = i;
    if (cur_ < 0) cur_ = FindVisible(0, 1);
    eof_ = bof_ = cur_ < 0;
    DataEvent(deDataSetChange);
}

// Undoes the cached change of the current row alone. An unchanged row keeps its values, but the
// data sources are still told to refresh.
void TDataSet::RevertRecord() {
    if (state_ == dsEdit || state_ == dsInsert) Cancel();
    if (cur_ < 0) return;
    Record& r = *records_[cur_];
    Changed();
    if (r.status == TUpdateStatus::usInserted) {
        r.position = -1;
        records_.erase(records_.begin() + cur_);
        RecordsChangedFrom(cur_);
        PositionsChangedFrom(cur_);
        // The next row has moved into the freed index. If none is accepted from there on, the
        // cursor goes to the last accepted row before it.
        cur_ = FindVisible(std::min<long>(cur_, static_cast<long>(records_.size())), 1);
        if (cur_ < 0) cur_ = FindVisible(static_cast<long>(records_.size()) - 1, -1);
    } else if (r.original) {
        r.packed = nullptr;
        r.values = std::move(*r.original);
        r.original.reset();
        r.status = TUpdateStatus::usUnmodified;
    }
    DataEvent(deDataSetChange);
}

}  // namespace vorna
