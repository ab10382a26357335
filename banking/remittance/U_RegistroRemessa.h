// The fixed-width record writer every payment remittance generator shares. A record layout is a
// table of fields (start, width, where the value comes from, and a short chain of steps that
// turns the value into the field's text); the table is checked once, when it is registered, to
// tile the record exactly. A bank differs from another by its tables and a few rule functions.
//
// Nothing here cuts a value to its width: a padded value longer than its field lengthens the
// record, and the file check refuses the line, as the banks' files demand.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/SysUtils.h"
#include "platform/base/TextFile.h"

namespace vorna {

using TDateTime = double;

// A value a field reads: a text, a number, a date or nothing.
struct RecordValue {
    enum class Kind : uint8_t { Null, Text, Number, Date };
    Kind kind = Kind::Null;
    double number = 0;   // Number, Date (TDateTime)
    std::string text;    // Text

    static RecordValue Null() { return {}; }
    static RecordValue Text(std::string_view s) { RecordValue v; v.SetText(s); return v; }
    static RecordValue Number(double d) { RecordValue v; v.SetNumber(d); return v; }
    static RecordValue Date(TDateTime d) { RecordValue v; v.SetDate(d); return v; }
    void SetNull() { kind = Kind::Null; text.clear(); number = 0; }
    // A text of the length the value holds already, the usual case from row to row, is copied
    // over it.
    void SetText(std::string_view s) {
        kind = Kind::Text;
        number = 0;
        if (s.size() == text.size() && !s.empty()) std::memmove(text.data(), s.data(), s.size());
        else text.assign(s);
    }
    void SetNumber(double d) { kind = Kind::Number; number = d; text.clear(); }
    void SetDate(TDateTime d) { kind = Kind::Date; number = d; text.clear(); }
    bool IsNull() const { return kind == Kind::Null; }

    // A number as FloatToStr writes it, a date as the short date format; null gives "".
    std::string AsText() const;
    // A text is read with the workstation's number format (EConvertError); null gives 0.
    double AsAmount() const;
    // A text is read with the short date format (EConvertError); null gives 0 (no date).
    TDateTime AsDate() const;
};

// Where a field's value comes from. Item is the current row of the items (Q_Arquivo), Batch the
// batch (Q_Pagamento), Account the paying account's parameters (Q_Parametro), Lot the current lot
// (Q_Lote), Job a value the generator sets for the record, Rule a function of the bank.
enum class Origin : uint8_t { Spaces, Literal, Item, Batch, Account, Lot, Job, Rule };
constexpr int kOriginCount = 8;

class RecordScope;
class RecordBytes;
using RecordRule = RecordValue (*)(const RecordScope&);

struct FieldSource {
    Origin origin = Origin::Spaces;
    const char* name = nullptr;   // column or job value name; the text of a literal
    RecordRule rule = nullptr;
};
constexpr FieldSource Lit(const char* text) { return {Origin::Literal, text, nullptr}; }
constexpr FieldSource Item(const char* column) { return {Origin::Item, column, nullptr}; }
constexpr FieldSource Batch(const char* column) { return {Origin::Batch, column, nullptr}; }
constexpr FieldSource Account(const char* column) { return {Origin::Account, column, nullptr}; }
constexpr FieldSource Lot(const char* column) { return {Origin::Lot, column, nullptr}; }
constexpr FieldSource Job(const char* name) { return {Origin::Job, name, nullptr}; }
constexpr FieldSource Rule(RecordRule rule) { return {Origin::Rule, nullptr, rule}; }
// The field is written as blanks, as many as its width.
constexpr FieldSource Spaces{Origin::Spaces, nullptr, nullptr};

// The steps of a field, applied in order to the value's text. A width of 0 stands for the
// field's own width.
enum class StepOp : uint8_t {
    Zeros,       // N: "0" on the left up to n (CompletaZerosEsquerda)
    Blanks,      // A: blanks on the right up to n (CompletaBrancosDireita)
    Text1,       // T1: first n characters, upper-cased (a-z), blank-filled to n, RemoveAcentos
    Text2,       // T2: RemoveAcentos, first n characters, upper-cased (a-z), blank-filled to n
    First,       // the first n characters
    Digits,      // only 0-9
    Upper,       // a-z upper-cased, accented letters kept
    NoAccents,   // RemoveAcentos
    Trim,        // blanks and control characters removed at both ends
    Cents,       // the amount x 100, halves away from zero, as digits, at least n of them
    DDMMYYYY, YYYYMMDD, YYMMDD, DDMMYY, HHNNSS,   // a date or time; no date gives ""
};
struct Step {
    StepOp op;
    int16_t n = 0;
};
constexpr Step N{StepOp::Zeros};
constexpr Step A{StepOp::Blanks};
constexpr Step T1{StepOp::Text1};
constexpr Step T2{StepOp::Text2};
constexpr Step Digits{StepOp::Digits};
constexpr Step Upper{StepOp::Upper};
constexpr Step NoAccents{StepOp::NoAccents};
constexpr Step Trimmed{StepOp::Trim};
constexpr Step Cents{StepOp::Cents};
constexpr Step DDMMYYYY{StepOp::DDMMYYYY};
constexpr Step YYYYMMDD{StepOp::YYYYMMDD};
constexpr Step YYMMDD{StepOp::YYMMDD};
constexpr Step DDMMYY{StepOp::DDMMYY};
constexpr Step HHNNSS{StepOp::HHNNSS};
constexpr Step Zeros(int n) { return {StepOp::Zeros, static_cast<int16_t>(n)}; }
constexpr Step Blanks(int n) { return {StepOp::Blanks, static_cast<int16_t>(n)}; }
constexpr Step Text1(int n) { return {StepOp::Text1, static_cast<int16_t>(n)}; }
constexpr Step Text2(int n) { return {StepOp::Text2, static_cast<int16_t>(n)}; }
constexpr Step First(int k) { return {StepOp::First, static_cast<int16_t>(k)}; }

struct RecordField {
    static constexpr int kMaxSteps = 5;
    int start = 0;
    int width = 0;
    FieldSource source;
    Step steps[kMaxSteps] = {};
    int stepCount = 0;

    template <class... S>
    constexpr RecordField(int start_, int width_, FieldSource source_, S... steps_)
        : start(start_), width(width_), source(source_), steps{steps_...},
          stepCount(static_cast<int>(sizeof...(S))) {
        static_assert(sizeof...(S) <= kMaxSteps, "too many steps for one field");
    }
};

// A bad layout table: the message names the layout and the position.
VORNA_EXCEPTION_CLASS(ELayoutError, Exception)

class RecordLayout {
public:
    // Checks that the fields tile positions 1 to length in order, without gap or overlap, and
    // raises ELayoutError naming the layout and the first position where they do not.
    RecordLayout(std::string name, int length, std::span<const RecordField> fields);
    const std::string& Name() const { return name_; }
    int Length() const { return length_; }
    std::span<const RecordField> Fields() const { return fields_; }

    // "" for a sound table, else what is wrong and where.
    static std::string Problem(std::string_view name, int length, std::span<const RecordField> fields);

private:
    std::string name_;
    int length_;
    std::span<const RecordField> fields_;
};

// The bank units register their tables at load time. A registration records the table's
// problem instead of failing the load, so one test can check every table, and a generator
// refuses to write with a bad one.
struct RegisteredLayout {
    std::string name;
    int length = 0;
    std::span<const RecordField> fields;
    std::string problem;                    // "" for a sound table
    std::unique_ptr<RecordLayout> layout;   // set when sound
};
class LayoutRegistration {
public:
    LayoutRegistration(const char* name, int length, std::span<const RecordField> fields);
    // The checked layout; ELayoutError with the table's problem when it is bad.
    const RecordLayout& Layout() const;
private:
    const RegisteredLayout* entry_;
};
std::vector<const RegisteredLayout*> RegisteredLayouts();

// Rows a field may read. ColumnIndex is resolved once per binding; Read is called per record.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    virtual int ColumnIndex(std::string_view name) const = 0;   // -1 when there is none
    virtual void Read(int index, RecordValue& out) const = 0;
    // The value itself, for sources that hold their current row in place (no copy); nullptr
    // otherwise. A column's value stays at the same address for as long as the source lives, so
    // a writer takes it once, when it binds, and reads the current value there on every record.
    virtual const RecordValue* Peek(int index) const { return nullptr; }
};

// Values the generator works out for the record it is about to write (sequence numbers,
// amounts, references). Set by name; the first Set of a name creates it.
class JobValues : public RecordSource {
public:
    void Set(std::string_view name, RecordValue value);
    void SetText(std::string_view name, std::string_view text);
    void SetNumber(std::string_view name, double number);
    void SetDate(std::string_view name, TDateTime date);
    const RecordValue& Get(std::string_view name) const;   // a null value when never set
    int ColumnIndex(std::string_view name) const override;
    void Read(int index, RecordValue& out) const override;
    const RecordValue* Peek(int index) const override { return &values_.at(static_cast<size_t>(index)).second; }
private:
    RecordValue& Slot(std::string_view name);
    // A deque, so that a value set later for a new name moves none of those a writer reads.
    std::deque<std::pair<std::string, RecordValue>> values_;
};

// The rows a record reads, one per origin; rules read them by name.
class RecordScope {
public:
    void Set(Origin origin, const RecordSource* source);
    const RecordSource* Get(Origin origin) const { return sources_[static_cast<int>(origin)]; }
    // The named column of an origin; EDatabaseError when the origin has no such column.
    RecordValue Value(Origin origin, std::string_view name) const;
    std::string Text(Origin origin, std::string_view name) const;
    double Amount(Origin origin, std::string_view name) const;
private:
    int IndexOf(Origin origin, std::string_view name) const;
    struct CachedIndex {
        Origin origin;
        std::string name;
        const char* key;   // where the name was read the first time
        int index;
    };
    const RecordSource* sources_[kOriginCount] = {};
    mutable std::vector<CachedIndex> indexes_;
};

// The date a field last decoded, as the digits of its parts (YYYYMMDDHHNNSS), kept so that a
// column written in several formats, or a time that stays the same from record to record, is
// decoded once.
struct DecodedDate {
    TDateTime dt = 0;
    bool set = false;
    char digits[14] = {};
};

// One layout bound to one scope: the columns are found once, then every Build writes the record
// of the scope's current rows.
class RecordWriter {
public:
    RecordWriter(const RecordLayout& layout, const RecordScope& scope);
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;
    // The record's text (UTF-8, no line end). Control characters in the values become blanks
    // before any step runs, so a line break in a name cannot split a record.
    std::string Build() const;
    void Build(std::string& out) const;
    const RecordLayout& Layout() const { return layout_; }
private:
    struct FieldPlan;
    void Plan();
    void Pin() const;
    void Refresh() const;
    const RecordValue& ValueOf(const FieldPlan& field) const;
    void BuildShifted(std::string& record, size_t from) const;
    const RecordLayout& layout_;
    const RecordScope& scope_;
    std::vector<std::pair<Origin, int>> columns_;   // the columns read, each once
    std::vector<FieldPlan> fields_;                 // the fields whose text changes, in order
    std::unique_ptr<char[]> line_;   // the last record built, fixed texts in place
    size_t lineSize_ = 0;
    mutable std::vector<RecordValue> values_;      // the current record's column values
    mutable std::vector<const RecordValue*> current_;   // per column: where its value is read
    mutable std::vector<int> copied_;              // the columns whose source has no value in place
    mutable const RecordSource* pinned_[kOriginCount] = {};   // the sources current_ points into
    mutable std::vector<DecodedDate> dates_;       // per column, and one for literals and rules
    mutable RecordValue value_;   // a literal's or rule's value, reused from field to field
    std::unique_ptr<RecordBytes> bytes_;     // a field's text as its steps give it
    std::unique_ptr<RecordBytes> shifted_;   // a record whose fields do not all fill their widths
    std::unique_ptr<char[]> room_;           // where a field's text is worked before it is written
};

// One field's steps on a text, for rules and tests: what the writer does to a value.
std::string ApplySteps(const RecordValue& value, int width, std::span<const Step> steps);

}  // namespace vorna
