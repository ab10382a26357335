/*
 * Converts between a field's typed accessors and the DbValue stored for the current record, and
 * finds fields by name. A read converts the stored value according to its kind. A write builds a
 * DbValue and passes it to SetData, which runs the class's Normalize before the data set stores
 * it, so each field class decides the form its values are kept in. Shown and edited text takes a
 * separate path through OnGetText or FormatText. Name look-up scans short lists and uses a hash
 * index, dropped on a rename, for longer ones.
 */
#include "platform/db/Fields.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <fstream>
#include <sstream>

#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DataSet.h"

namespace vorna {

TField::TField(TComponent* owner) : TComponent(owner) {}

void TField::SetFieldName(const std::string& name) {
    fieldName_ = name;
    // The index holds hashes of the old name, so it has to be dropped and rebuilt at the next
    // look-up.
    if (dataSet_) dataSet_->Fields().Changed();
}

TField::~TField() {
    // Only a persistent field takes itself out of the data set. Detach clears dataSet_, so a field
    // already let go skips this.
    if (dataSet_ && persistent_) dataSet_->RemoveField(this);
}

// Leaves the old data set before joining the new one; null only detaches. persistent_ is set
// before AddPersistentField is called, so the data set already sees the right flag.
void TField::SetDataSet(TDataSet* ds) {
    if (ds == dataSet_) return;
    if (dataSet_) dataSet_->RemoveField(this);
    persistent_ = ds != nullptr;
    if (ds) ds->AddPersistentField(this);
}

int TField::Index() const { return dataSet_ ? dataSet_->Fields().IndexOf(this) : -1; }

// The typed setters above and below all end here, so Normalize sees their values whichever
// accessor was used. A field without a data set has nowhere to store a value and raises.
void TField::SetData(DbValue v) {
    if (!dataSet_) DatabaseError("Field '" + FieldName() + "' has no dataset", this);
    dataSet_->SetFieldData(this, Normalize(std::move(v)));
}

std::string TField::AsString() const { return Data().AsText(); }
void TField::SetAsString(const std::string& v) { SetData(DbValue::FromText(v)); }

int TField::AsInteger() const { return static_cast<int>(AsLargeInt()); }
void TField::SetAsInteger(int v) { SetData(DbValue::FromInt(v)); }

int64_t TField::AsLargeInt() const {
    const DbValue& d = Data();
    if (d.kind == DbValue::Text) {
        int64_t v;
        // Text that is not a whole number raises instead of reading as 0.
        if (!TryStrToInt64(Trim(d.s), v)) throw EConvertError("'" + d.s + "' não é um número válido");
        return v;
    }
    return d.AsInt64();
}
void TField::SetAsLargeInt(int64_t v) { SetData(DbValue::FromInt(v)); }

double TField::AsFloat() const {
    const DbValue& d = Data();
    if (d.kind == DbValue::Text) return StrToFloat(Trim(d.s));
    return d.AsDouble();
}
void TField::SetAsFloat(double v) { SetData(DbValue::FromFloat(v)); }

Currency TField::AsCurrency() const {
    const DbValue& d = Data();
    // Raw currency counts ten-thousandths, so an integer 12 becomes raw 120000 without passing
    // through a double.
    if (d.kind == DbValue::Int) return Currency::FromRaw(d.i * 10000);
    if (d.kind == DbValue::Text) return Currency::FromString(Trim(d.s));
    return Currency::FromDouble(d.AsDouble());
}
void TField::SetAsCurrency(Currency v) {
    // Whole amounts are stored as integers: raw 120000 gives Int 12, while raw 125000 leaves a
    // remainder of 5000 and gives Float 12.5.
    if (v.Raw() % 10000 == 0) SetData(DbValue::FromInt(v.Raw() / 10000));
    else SetData(DbValue::FromFloat(v.ToDouble()));
}

TDateTime TField::AsDateTime() const {
    const DbValue& d = Data();
    if (d.kind == DbValue::Text) return StrToDateTime(Trim(d.s));
    // A value that is not text is taken as a day count.
    return d.AsDouble();
}
void TField::SetAsDateTime(TDateTime v) { SetData(DbValue::FromDate(v)); }

bool TField::AsBoolean() const {
    const DbValue& d = Data();
    // Unlike the numeric accessors, this does not raise on unknown text; it reads as false.
    if (d.kind == DbValue::Text) return SameText(d.s, "True") || d.s == "1" || SameText(d.s, "T") || SameText(d.s, "S");
    return d.AsInt64() != 0;
}
void TField::SetAsBoolean(bool v) { SetData(DbValue::FromInt(v ? 1 : 0)); }

Variant TField::AsVariant() const { return Data().ToVariant(); }
void TField::SetAsVariant(const Variant& v) { SetData(DbValue::FromVariant(v)); }

Variant TField::OldValue() const {
    if (!dataSet_) return Variant::Null();
    return dataSet_->OldFieldData(this).ToVariant();
}

std::string TField::TextOf(bool display) const {
    // The handler replaces the formatting entirely and runs before the null check, so it can
    // supply text for a null value too.
    if (OnGetText) {
        std::string s;
        OnGetText(const_cast<TField*>(this), s, display);
        return s;
    }
    if (IsNull()) return {};
    return FormatText(display);
}

void TField::SetText(const std::string& s) {
    // With a handler set nothing is stored here; the handler has to write the value itself.
    if (OnSetText) OnSetText(this, s);
    else SetAsString(s);
}

// --- strings ---
DbValue TStringField::Normalize(DbValue v) const {
    if (v.kind == DbValue::Int || v.kind == DbValue::Float) return DbValue::FromText(v.AsText());
    // Only the kind changes, the bytes stay as they are. Null and text pass through untouched.
    if (v.kind == DbValue::Blob) v.kind = DbValue::Text;
    return v;
}

// --- numbers ---
std::string TNumericField::FormatText(bool display) const {
    // Without a mask the class's own AsString is used; only a masked value goes through a double.
    const std::string& mask = display ? DisplayFormat : (EditFormat.empty() ? std::string() : EditFormat);
    if (mask.empty()) return AsString();
    return FormatFloat(mask, AsFloat());
}

// Blank text gives a null value, so emptying an edit control clears the field. With integer set,
// text such as "12.5" raises.
static DbValue NumberFromText(const DbValue& v, bool integer) {
    std::string t = Trim(v.s);
    if (t.empty()) return {};
    if (integer) {
        int64_t i;
        if (!TryStrToInt64(t, i)) throw EConvertError("'" + v.s + "' não é um número válido");
        return DbValue::FromInt(i);
    }
    int64_t i;
    // Whole numbers are tried first so that they stay integers: 9007199254740993 keeps its last
    // digit, which a double could not hold.
    if (TryStrToInt64(t, i)) return DbValue::FromInt(i);
    double d;
    if (!TryStrToFloat(t, d)) throw EConvertError("'" + v.s + "' não é um número válido");
    return DbValue::FromFloat(d);
}

DbValue TIntegerField::Normalize(DbValue v) const {
    if (v.kind == DbValue::Text) return NumberFromText(v, true);
    if (v.kind == DbValue::Float) return DbValue::FromInt(v.AsInt64());
    return v;
}
std::string TIntegerField::AsString() const { return IsNull() ? std::string() : std::to_string(AsLargeInt()); }
Variant TIntegerField::AsVariant() const { return IsNull() ? Variant::Null() : Variant(AsInteger()); }

DbValue TLargeintField::Normalize(DbValue v) const {
    if (v.kind == DbValue::Text) return NumberFromText(v, true);
    if (v.kind == DbValue::Float) return DbValue::FromInt(v.AsInt64());
    return v;
}
std::string TLargeintField::AsString() const { return IsNull() ? std::string() : std::to_string(AsLargeInt()); }
// Built from the 64-bit value, since AsInteger narrows to int and 3000000000 would not fit.
Variant TLargeintField::AsVariant() const { return IsNull() ? Variant::Null() : Variant(static_cast<long long>(AsLargeInt())); }

DbValue TFloatField::Normalize(DbValue v) const {
    if (v.kind == DbValue::Text) return NumberFromText(v, false);
    // A date assigned to a float field is kept as a plain number of days.
    v.isDate = false;
    return v;
}

std::string TFloatField::AsString() const {
    const DbValue& d = Data();
    // An integer is printed from its own digits, without a detour through a double.
    if (d.kind == DbValue::Int) return std::to_string(d.i);
    if (d.kind == DbValue::Float) return FloatToStr(d.d);
    return d.AsText();
}
Variant TFloatField::AsVariant() const { return IsNull() ? Variant::Null() : Variant(AsFloat()); }

DbValue TBCDField::Normalize(DbValue v) const {
    if (v.kind == DbValue::Text) v = NumberFromText(v, false);
    if (v.kind == DbValue::Float) {
        // Going through Currency limits the value to four decimals: 0.30000000000000004 becomes
        // raw 3000 and is stored as 0.3, and 3.0 becomes raw 30000 and is stored as Int 3. Text
        // has been turned into a number above, so text with a fraction takes the same path.
        Currency c = Currency::FromDouble(v.d);
        if (c.Raw() % 10000 == 0) return DbValue::FromInt(c.Raw() / 10000);
        return DbValue::FromFloat(c.ToDouble());
    }
    return v;
}
Currency TBCDField::AsCurrency() const { return TField::AsCurrency(); }
std::string TBCDField::AsString() const { return IsNull() ? std::string() : CurrToStr(AsCurrency()); }
Variant TBCDField::AsVariant() const { return IsNull() ? Variant::Null() : Variant(AsCurrency()); }

// --- dates ---
DbValue TDateTimeField::Normalize(DbValue v) const {
    if (v.kind == DbValue::Text) {
        std::string t = Trim(v.s);
        // Blank text clears the date instead of reaching the parser.
        if (t.empty()) return {};
        return DbValue::FromDate(StrToDateTime(t));
    }
    // Numbers are day counts: an Int is converted, and a Float only gets the date mark.
    if (v.kind == DbValue::Int) return DbValue::FromDate(static_cast<double>(v.i));
    if (v.kind == DbValue::Float) v.isDate = true;
    return v;
}
std::string TDateTimeField::AsString() const { return IsNull() ? std::string() : DateTimeToStr(AsDateTime()); }
void TDateTimeField::SetAsString(const std::string& v) { SetData(DbValue::FromText(v)); }
Variant TDateTimeField::AsVariant() const { return IsNull() ? Variant::Null() : Variant::FromDate(AsDateTime()); }
// DisplayFormat applies to shown text only; edited text uses AsString. That call is virtual, so
// date and time fields give just their own part.
std::string TDateTimeField::FormatText(bool display) const {
    if (display && !DisplayFormat.empty()) return FormatDateTime(DisplayFormat, AsDateTime());
    return AsString();
}
std::string TDateField::AsString() const { return IsNull() ? std::string() : DateToStr(AsDateTime()); }
std::string TTimeField::AsString() const { return IsNull() ? std::string() : TimeToStr(AsDateTime()); }

// --- booleans ---
DbValue TBooleanField::Normalize(DbValue v) const {
    if (v.kind == DbValue::Text) {
        std::string t = Trim(v.s);
        if (t.empty()) return {};
        // Text that matches none of these is stored as 0, not refused.
        return DbValue::FromInt(SameText(t, "True") || t == "1" || SameText(t, "T") ? 1 : 0);
    }
    // Each non-zero whole number collapses to 1, so -5 and 1 are stored alike.
    if (v.IsNumber()) return DbValue::FromInt(v.AsInt64() != 0 ? 1 : 0);
    return v;
}
std::string TBooleanField::AsString() const { return IsNull() ? std::string() : (AsBoolean() ? "True" : "False"); }
Variant TBooleanField::AsVariant() const { return IsNull() ? Variant::Null() : Variant(AsBoolean()); }

// --- blobs ---
DbValue TBlobField::Normalize(DbValue v) const {
    // Text is relabelled with its bytes unchanged, while a number is stored as the characters of
    // its text form.
    if (v.kind == DbValue::Text) v.kind = DbValue::Blob;
    else if (v.IsNumber()) return DbValue::FromBlob(v.AsText());
    return v;
}
DbValue TMemoField::Normalize(DbValue v) const {
    // The reverse of the blob rule: a memo keeps Text, so bytes loaded through LoadFromFile end up
    // as text here.
    if (v.kind == DbValue::Blob) v.kind = DbValue::Text;
    else if (v.IsNumber()) return DbValue::FromText(v.AsText());
    return v;
}
// The flag is kept by the data set, not the field. Without a data set this is false and
// SetModified does nothing.
bool TBlobField::Modified() const { return DataSet() && DataSet()->BlobModified(this); }
void TBlobField::SetModified(bool m) {
    if (DataSet()) DataSet()->SetBlobModified(this, m);
}
void TBlobField::LoadFromFile(const std::string& path) {
    // Binary mode keeps line ends and zero bytes as they are. The whole file is held in memory
    // before it is stored.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EInOutError("Cannot open file \"" + path + "\"");
    std::ostringstream ss;
    ss << in.rdbuf();
    SetData(DbValue::FromBlob(ss.str()));
}
void TBlobField::SaveToFile(const std::string& path) const {
    // An existing file is emptied on opening, then gets the stored bytes without conversion.
    std::ofstream out(path, std::ios::binary);
    if (!out) throw EInOutError("Cannot create file \"" + path + "\"");
    out << Data().s;
}

// --- the list ---
namespace {
// A hash of the name as AnsiSameText compares it: ASCII letters folded in place, other texts
// through their upper-case form.
size_t FoldedHash(std::string_view name) {
    size_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        // Drops the hash so far and starts over on the whole upper-cased name, since folding
        // single bytes works only for ASCII.
        if (c >= 0x80) return std::hash<std::string>{}(AnsiUpperCase(name));
        // Moves 'a' (97) to 'A' (65), so "id" and "ID" hash alike. Names that AnsiSameText treats
        // as equal need equal hashes, or the index would miss them.
        if (c >= 'a' && c <= 'z') c -= 32;
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}
}  // namespace

TField* TFields::FindField(std::string_view name) const {
    // Lists of up to seven fields are scanned directly and do not build an index.
    if (list_.size() < 8) {
        for (TField* f : list_)
            if (AnsiSameText(f->FieldName(), name)) return f;
        return nullptr;
    }
    // An empty index means it is not built or was dropped by Changed. Code that alters list_ or a
    // name must call Changed, or look-ups would use old entries.
    if (index_.empty()) {
        index_.reserve(list_.size());
        for (TField* f : list_) index_.push_back({FoldedHash(f->FieldName()), f});
        // The stable sort keeps list order among equal hashes, so of two fields with the same name
        // the first is found, as in the scan above.
        std::stable_sort(index_.begin(), index_.end(), [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
    }
    const size_t h = FoldedHash(name);
    // Goes to the first entry with this hash, then compares real names along the run of equal
    // hashes, because different names can share one.
    auto at = std::lower_bound(index_.begin(), index_.end(), h, [](const Entry& e, size_t v) { return e.hash < v; });
    for (; at != index_.end() && at->hash == h; ++at)
        if (AnsiSameText(at->field->FieldName(), name)) return at->field;
    return nullptr;
}

// Does not return null; use FindField where a missing field is acceptable.
TField* TFields::FieldByName(std::string_view name) const {
    TField* f = FindField(name);
    if (!f) DatabaseError("Field '" + std::string(name) + "' not found", owner_);
    return f;
}

int TFields::IndexOf(const TField* f) const {
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i] == f) return static_cast<int>(i);
    return -1;
}

// The new field reports the type its class sets, not always the one asked for: ftOraBlob gives a
// TBlobField whose DataType is ftBlob.
std::unique_ptr<TField> CreateField(TFieldType type) {
    switch (type) {
        case ftSmallint: return std::make_unique<TSmallintField>();
        case ftInteger: return std::make_unique<TIntegerField>();
        case ftWord: return std::make_unique<TWordField>();
        case ftAutoInc: return std::make_unique<TAutoIncField>();
        case ftLargeint: return std::make_unique<TLargeintField>();
        case ftFloat: return std::make_unique<TFloatField>();
        case ftCurrency: return std::make_unique<TCurrencyField>();
        case ftBCD: return std::make_unique<TBCDField>();
        case ftFMTBcd: return std::make_unique<TFMTBCDField>();
        case ftDate: return std::make_unique<TDateField>();
        case ftTime: return std::make_unique<TTimeField>();
        case ftDateTime: return std::make_unique<TDateTimeField>();
        case ftBoolean: return std::make_unique<TBooleanField>();
        case ftBlob: case ftOraBlob: case ftBytes: case ftVarBytes: return std::make_unique<TBlobField>();
        case ftMemo: case ftOraClob: case ftFmtMemo: return std::make_unique<TMemoField>();
        case ftGraphic: return std::make_unique<TGraphicField>();
        // Types without a case of their own, ftUnknown among them, are handled as text.
        default: return std::make_unique<TStringField>();
    }
}

// Both paths throw, so callers such as FieldByName can use their pointer afterwards without
// another check.
void DatabaseError(const std::string& message, const TComponent* component) {
    if (component && !component->Name().empty()) throw EDatabaseError(component->Name() + ": " + message);
    throw EDatabaseError(message);
}

const char* FieldTypeName(TFieldType t) {
    // Indexed by the enum's numeric value, so the order must match TFieldType and a new type needs
    // its name at the same position. The 25 entries cover values 0 to 24.
    static const char* names[] = {"Unknown", "String", "Smallint", "Integer", "Word", "Boolean", "Float",
                                  "Currency", "BCD", "Date", "Time", "DateTime", "Bytes", "VarBytes",
                                  "AutoInc", "Blob", "Memo", "Graphic", "FmtMemo", "FixedChar",
                                  "WideString", "Largeint", "FMTBcd", "OraBlob", "OraClob"};
    return names[t];
}

}  // namespace vorna
