// TDataSet: records with a cursor, the states browse/edit/insert, navigation, bookmarks, filters,
// calculated fields, events and cached updates. Queries and the in-memory client data set derive
// from it and supply rows; data sources and their links follow it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Classes.h"
#include "platform/base/Variant.h"
#include "platform/db/DB.h"
#include "platform/db/Fields.h"
#include "platform/db/Value.h"

namespace vorna {

class EDatabaseError;

using TDataSetNotifyEvent = std::function<void(TDataSet* dataSet)>;
using TUpdateErrorEvent = std::function<void(TDataSet* dataSet, EDatabaseError& e, TUpdateKind kind, TUpdateAction& action)>;
using TUpdateRecordEvent = std::function<void(TDataSet* dataSet, TUpdateKind kind, TUpdateAction& action)>;
using TDataSetErrorEvent = std::function<void(TDataSet* dataSet, EDatabaseError& e, TDataAction& action)>;
using TFilterRecordEvent = std::function<void(TDataSet* dataSet, bool& accept)>;

// A column the data set offers, before fields are made for it.
struct TFieldDef {
    std::string name;
    TFieldType type = ftString;
    int size = 0;
    int precision = 0;
    bool required = false;
};

class TFieldDefs {
public:
    void Add(const std::string& name, TFieldType type, int size = 0, bool required = false);
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    const TFieldDef& operator[](int i) const { return items_.at(i); }
    int IndexOf(std::string_view name) const;
    std::vector<TFieldDef>& Items() { return items_; }
private:
    std::vector<TFieldDef> items_;
};

using TBookmark = const void*;

class TDataSet : public TComponent {
    VORNA_CLASS(TDataSet, TComponent)
public:
    explicit TDataSet(TComponent* owner = nullptr);
    ~TDataSet() override;

    // Opening and closing.
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool on);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return state_; }

    // Fields.
    TFields& Fields() { return fields_; }
    const TFields& Fields() const { return fields_; }
    int FieldCount() const { return fields_.Count(); }
    TField* FieldByName(std::string_view name) const { return fields_.FieldByName(name); }
    TField* FindField(std::string_view name) const { return fields_.FindField(name); }
    TFieldDefs FieldDefs;
    Variant FieldValues(std::string_view name) const { return FieldByName(name)->AsVariant(); }

    // Navigation.
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const;
    int RecordCount();
    int RecNo() const;
    void SetRecNo(int recNo);
    // Keys separated by ";", one value per key.
    bool Locate(const std::string& keyFields, const std::vector<Variant>& values, TLocateOptions options = 0);
    bool Locate(const std::string& keyFields, const Variant& value, TLocateOptions options = 0) {
        return Locate(keyFields, std::vector<Variant>{value}, options);
    }
    Variant Lookup(const std::string& keyFields, const std::vector<Variant>& values, const std::string& resultField);

    // Editing.
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void AppendRecord(const std::vector<Variant>& values);
    virtual bool CanModify() const { return !ReadOnly; }
    bool Modified() const { return modified_; }
    bool ReadOnly = false;
    // Writes the data links' pending edits into the fields (before a post).
    void UpdateRecord();

    // Bookmarks: valid while the record is in the data set. Checking, comparing and going to one
    // costs the same whatever the number of records.
    TBookmark GetBookmark() const;   // inside PeekRecord: the record shown
    void GotoBookmark(TBookmark bm);
    bool BookmarkValid(TBookmark bm) const;
    void FreeBookmark(TBookmark) {}
    // The order of two records in the data set: below 0 when a comes first, 0 for the same one.
    // A bookmark no longer in the data set comes after every other.
    int CompareBookmarks(TBookmark a, TBookmark b) const;
    // The record number (as RecNo counts) of a valid bookmark's record, without moving the
    // cursor; -1 for a bookmark that is not valid or a record the filter hides.
    int BookmarkRecNo(TBookmark bm);

    // Runs `read` with the fields showing another record (1-based, as RecNo counts) without
    // moving the cursor, leaving an edit or firing events: how a grid shows its other rows.
    // False (and nothing run) when there is no such record.
    bool PeekRecord(int recNo, const std::function<void()>& read);

    // Change stamps, so that a view may keep what it worked out from the records while they
    // stay: every change to the records takes a new stamp (moves take none). RecordsChangedAt is
    // the stamp of the last change to which records are listed or in what order (opening, an
    // insert, a delete, a filter, cached updates applied or cancelled); ValuesChangedAt that or
    // the last change of the field's values in any record, whichever came later.
    unsigned long RecordsChangedAt() const { return recordsAt_; }
    unsigned long ValuesChangedAt(const TField* f) const;

    // Controls.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Filters: OnFilterRecord and a filter text of comparisons joined by AND / OR.
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool on);
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& text);
    TFilterRecordEvent OnFilterRecord;

    // Cached updates.
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool on);
    TUpdateSQL* UpdateObject() const { return updateObject_; }
    void SetUpdateObject(TUpdateSQL* u);
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    bool UpdatesPending() const;
    TUpdateStatus UpdateStatus() const;
    void RevertRecord();

    // Events.
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent OnNewRecord, OnCalcFields;
    TUpdateErrorEvent OnUpdateError;
    TUpdateRecordEvent OnUpdateRecord;
    TDataSetErrorEvent OnPostError, OnDeleteError, OnEditError;

    // Used by fields, data sources and update objects.
    const DbValue& FieldData(const TField* f) const;
    void SetFieldData(TField* f, DbValue v);
    DbValue OldFieldData(const TField* f) const;
    void AddPersistentField(TField* f);
    void RemoveField(TField* f);
    void AttachDataSource(TDataSource* ds);
    void DetachDataSource(TDataSource* ds);
    bool BlobModified(const TField* f) const;
    void SetBlobModified(const TField* f, bool on);

protected:
    // Subclasses: describe the columns (FieldDefs) and get ready to give rows.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // Hands the next row from the source to `keep`, in FieldDefs order; false at the end.
    virtual bool FetchRow(TRowSink& keep) { return false; }
    // Writes one changed record to the database (no cached updates, or ApplyUpdates).
    virtual void WriteRecord(TUpdateKind kind);
    // Whether edits must reach the database at once (a query); an in-memory set keeps them.
    virtual bool WritesThrough() const { return false; }
    void CheckActive() const;
    void CheckBrowseMode();   // posts a pending edit
    void LeaveEditing();      // the same before a move, dropping an untouched edit a handler began
    // The last HiddenColumns of FieldDefs come with every row but get no field: a table's ROWID,
    // the key it writes by.
    int HiddenColumns = 0;
    // Column i of FieldDefs of the record being written (else the current one); setting it on an
    // insert being written keeps the value with the posted record.
    const DbValue& ColumnData(int i) const;
    void SetColumnData(int i, DbValue v);
    // Reads the rows again from the source, fields and state kept, the cursor on the first row.
    void Reread();
    // Moves to the first visible record whose column i holds the value.
    bool LocateColumn(int i, const DbValue& value);

    // A fetched row stays packed (one block: cells, then the text bytes) until something edits it
    // or asks for its values as a whole; reads decode one cell at a time.
    struct Record {
        long position = -1;   // index in records_ while listed (see IndexOf), -1 when not listed
        std::vector<DbValue> values;
        const unsigned char* packed = nullptr;   // in the data set's row blocks
        std::unique_ptr<std::vector<DbValue>> original;   // before the first cached change
        TUpdateStatus status = TUpdateStatus::usUnmodified;
        std::vector<unsigned char> blobModified;
    };

private:
    class FilterExpr;
    void OpenCursor();
    void CloseCursor();
    void CreateFields();
    void BindFields();
    bool FetchOne();
    void FetchAll();
    void KeepFetched(const DbCell* cells, size_t count, size_t bytes, bool calculated);
    bool Visible(const Record& r) const;
    bool Accepts(Record& r);
    long FindVisible(long from, int step);
    void MoveTo(long index, bool scrolled);
    void SetState(TDataSetState s);
    void DataEvent(int event, TField* field = nullptr);
    void CalcFields(Record& r);
    void InitRecord(Record& r);
    void CheckRequired();
    void ApplyOne(Record& r);
    void RunWrite(Record& r, TUpdateKind kind);
    inline Record* Current() const;
    inline const DbValue& SlotData(const Record* r, int slot) const;
    const DbValue& SlotValue(const Record* r, int slot) const;
    const DbValue& ViewBytes(const unsigned char* block, size_t k) const;
    // The record's values in their editable form (a packed record is unpacked first).
    std::vector<DbValue>& Values(Record& r) const;
    void Repack(Record& r);
    int SlotCount() const { return slotCount_; }
    void DropEditBuffer();

    TDataSetState state_ = dsInactive;
    TFields fields_;
    std::vector<std::unique_ptr<TField>> ownedFields_;
    // The rows in order; each points into recordStore_, which holds every record made since the
    // cursor opened (an erased one stays until then, so a bookmark never names another record).
    std::vector<Record*> records_;
    Record* NewRecord();
    void ClearRecords();
    std::vector<std::unique_ptr<Record[]>> recordStore_;
    // The store's chunks by address, so that a bookmark is known to be one of this cursor's
    // records before it is read.
    struct Chunk {
        const Record* first;
        size_t count;
    };
    std::vector<Chunk> chunks_;
    Record* StoredRecord(TBookmark bm) const;
    // A listed record's index in records_, -1 when it is not listed. Positions are kept in the
    // records and brought up to date lazily: those below positionsValid_ are right, and a record
    // inserted or erased at an index takes the mark back to it.
    long IndexOf(const Record* r) const;
    void PositionsChangedFrom(long index) {
        if (index < positionsValid_) positionsValid_ = index;
    }
    mutable long positionsValid_ = 0;
    // The index of the visible record recNo (1-based) when finding it costs nothing (no filter,
    // no deleted record waiting in the cache), fetching as far as it; -1 when there is no such
    // record, -2 when it has to be searched for.
    long DirectIndex(int recNo);
    unsigned long changes_ = 0;
    unsigned long recordsAt_ = 0;
    std::vector<unsigned long> slotsAt_;   // per slot: the stamp of its values' last change
    void Changed() { recordsAt_ = ++changes_; }
    void SlotChanged(int slot);
    size_t recordStoreUsed_ = 0;
    size_t recordChunk_ = 0;
    // Packed rows live in large blocks freed together when the cursor closes.
    unsigned char* RowSpace(size_t bytes);
    struct RowBlockFree {
        void operator()(unsigned char* p) const;
    };
    std::vector<std::unique_ptr<unsigned char, RowBlockFree>> rowBlocks_;
    size_t rowBlockUsed_ = 0;
    size_t rowBlockSize_ = 0;
    std::vector<DbCell> packCells_;   // a record's values on their way to its packed form
    // Per slot: the last cell read from a packed record, and that record's block; the blocks
    // stay until the cursor closes, so the same block still holds the same values.
    mutable std::vector<DbValue> view_;
    mutable std::vector<const unsigned char*> viewBlock_;
    void WidenView(size_t slots) const;
    long cur_ = -1;
    // Counts that keep RecNo and RecordCount from scanning every record: the records marked
    // deleted (cached updates), and the deleted ones up to a record, valid until records move or
    // change their deleted mark at or before it.
    long deleted_ = 0;
    mutable long countedAt_ = -1;
    mutable long deletedUpTo_ = 0;
    void RecordsChangedFrom(long index) {
        if (countedAt_ >= index) {
            countedAt_ = -1;
            deletedUpTo_ = 0;
        }
    }
    long DeletedUpTo(long index) const;
    bool eof_ = true;
    bool bof_ = true;
    bool fetchedAll_ = true;
    bool modified_ = false;
    std::unique_ptr<Record> editBuf_;
    long insertAt_ = -1;
    Record* writing_ = nullptr;   // the record an update object or filter is reading
    Record* peek_ = nullptr;      // the record PeekRecord shows
    int slotCount_ = 0;
    int disableCount_ = 0;
    bool pendingChange_ = false;
    bool filtered_ = false;
    std::string filter_;
    std::unique_ptr<FilterExpr> filterExpr_;
    bool cachedUpdates_ = false;
    TUpdateSQL* updateObject_ = nullptr;
    std::vector<TDataSource*> sources_;
    friend class TField;
};

}  // namespace vorna
