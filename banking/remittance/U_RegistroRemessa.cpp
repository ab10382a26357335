// The record writer: layout checks, the steps of a field, the record's assembly and the text file
// the records go to.
#include "banking/remittance/U_RegistroRemessa.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <deque>

#include "frame/U_FuncoesTexto.h"
#include "platform/base/Cp1252.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"

namespace vorna {

// ---------------------------------------------------------------- values

std::string RecordValue::AsText() const {
    switch (kind) {
    case Kind::Null: return {};
    case Kind::Text: return text;
    case Kind::Number:
        // Whole numbers (keys, counters) are the common case; FloatToStr gives the same digits.
        if (number == std::trunc(number) && std::fabs(number) < 1e15)
            return std::to_string(static_cast<long long>(number));
        return FloatToStr(number);
    case Kind::Date: return number == 0 ? std::string() : DateToStr(number);
    }
    return {};
}

double RecordValue::AsAmount() const {
    switch (kind) {
    case Kind::Null: return 0;
    case Kind::Text: return Trim(text).empty() ? 0 : StrToFloat(text);
    case Kind::Number:
    case Kind::Date: return number;
    }
    return 0;
}

TDateTime RecordValue::AsDate() const {
    switch (kind) {
    case Kind::Null: return 0;
    case Kind::Text: return Trim(text).empty() ? 0 : StrToDate(text);
    case Kind::Number:
    case Kind::Date: return number;
    }
    return 0;
}

// ---------------------------------------------------------------- steps

namespace {

int CharCount(std::string_view s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

void PadLeft(std::string& s, int width, char pad) {
    int missing = width - CharCount(s);
    if (missing > 0) s.insert(0, static_cast<size_t>(missing), pad);
}

void PadRight(std::string& s, int width, char pad) {
    int missing = width - CharCount(s);
    if (missing > 0) s.append(static_cast<size_t>(missing), pad);
}

// The first k characters (k < 0 counts as 0).
void KeepFirst(std::string& s, int k) {
    if (k <= 0) { s.clear(); return; }
    int seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (seen == k) { s.resize(i); return; }
            ++seen;
        }
    }
}

// Branch-free loops over the bytes, so that the compiler can run them over many bytes at once.
void UpperAZ(std::string& s) {
    for (char& c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        c = static_cast<char>(u - (static_cast<unsigned char>(u - 'a') < 26 ? 32 : 0));
    }
}

bool AllAscii(std::string_view s) {
    unsigned char any = 0;
    for (char c : s) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

// A text value copied with its control characters (below 0x20, and 0x7F) as blanks; they are one
// byte in UTF-8 and never part of another character, so bytes can be replaced one by one.
void CopyBlankingControls(std::string& t, const std::string& from) {
    t.assign(from);
    bool controls = false;
    for (char c : from) {
        const unsigned char u = static_cast<unsigned char>(c);
        controls |= (u < 0x20) | (u == 0x7F);
    }
    if (!controls) return;
    for (char& c : t) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) c = ' ';
    }
}

void Append2(std::string& out, int v) {
    out.push_back(static_cast<char>('0' + (v / 10) % 10));
    out.push_back(static_cast<char>('0' + v % 10));
}

std::string DateText(StepOp op, TDateTime dt) {
    if (dt == 0) return {};
    int y, m, d, h, n, s, ms;
    DecodeDateTime(dt, y, m, d, h, n, s, ms);
    std::string out;
    out.reserve(8);
    switch (op) {
    case StepOp::DDMMYYYY: Append2(out, d); Append2(out, m); Append2(out, y / 100); Append2(out, y); break;
    case StepOp::YYYYMMDD: Append2(out, y / 100); Append2(out, y); Append2(out, m); Append2(out, d); break;
    case StepOp::YYMMDD: Append2(out, y); Append2(out, m); Append2(out, d); break;
    case StepOp::DDMMYY: Append2(out, d); Append2(out, m); Append2(out, y); break;
    case StepOp::HHNNSS: Append2(out, h); Append2(out, n); Append2(out, s); break;
    default: break;
    }
    return out;
}

// Runs a field's chain on `t`, which starts as the value's text (control characters blanked).
// Cents and date steps read the value itself until an earlier step has changed the text.
bool ReadsValue(StepOp op) { return op >= StepOp::Cents; }

// Cents of an amount: exact at the amount's 15 significant digits. Far from a half cent the
// binary product rounds the same way, so the decimal expansion is only needed near one.
int64_t CentsOf(double amount) {
    const double r = amount * 100;
    if (std::fabs(r) < 1e15) {
        const double frac = std::fabs(r - std::trunc(r));
        if (std::fabs(frac - 0.5) > 1e-6) return std::llround(r);
    }
    return RoundToCentsHalfAway(amount);
}

void RunChain(std::string& t, const RecordValue& v, int width, std::span<const Step> steps) {
    switch (v.kind) {
    case RecordValue::Kind::Null: t.clear(); break;
    case RecordValue::Kind::Text: CopyBlankingControls(t, v.text); break;
    default:
        // A number or date read straight by its first step needs no text.
        if (steps.empty() || !ReadsValue(steps[0].op)) t = v.AsText();
        break;
    }
    bool touched = false;
    for (const Step& step : steps) {
        const int n = step.n > 0 ? step.n : width;
        switch (step.op) {
        case StepOp::Zeros: PadLeft(t, n, '0'); break;
        case StepOp::Blanks: PadRight(t, n, ' '); break;
        case StepOp::Text1:
            KeepFirst(t, n); UpperAZ(t); PadRight(t, n, ' '); RemoveAcentosNoTexto(t);
            break;
        case StepOp::Text2:
            RemoveAcentosNoTexto(t); KeepFirst(t, n); UpperAZ(t); PadRight(t, n, ' ');
            break;
        case StepOp::First: KeepFirst(t, n); break;
        case StepOp::Digits: {
            size_t k = 0;
            for (char c : t)
                if (c >= '0' && c <= '9') t[k++] = c;
            t.resize(k);
            break;
        }
        case StepOp::Upper: UpperAZ(t); break;
        case StepOp::NoAccents: RemoveAcentosNoTexto(t); break;
        case StepOp::Trim:
            if (!t.empty() && (static_cast<unsigned char>(t.front()) <= ' ' || static_cast<unsigned char>(t.back()) <= ' '))
                t = Trim(t);
            break;
        case StepOp::Cents: {
            const double amount = !touched && v.kind != RecordValue::Kind::Text ? v.number
                                  : Trim(t).empty()                          ? 0
                                                                             : StrToFloat(t);
            // Integer cents, so the text never depends on the decimal separator.
            t = std::to_string(CentsOf(amount));
            PadLeft(t, n, '0');
            break;
        }
        case StepOp::DDMMYYYY:
        case StepOp::YYYYMMDD:
        case StepOp::YYMMDD:
        case StepOp::DDMMYY:
        case StepOp::HHNNSS: {
            const TDateTime dt = !touched && v.kind != RecordValue::Kind::Text ? v.number
                                 : Trim(t).empty()                          ? 0
                                                                            : StrToDate(t);
            t = DateText(step.op, dt);
            break;
        }
        }
        touched = true;
    }
}

}  // namespace

std::string ApplySteps(const RecordValue& value, int width, std::span<const Step> steps) {
    std::string t;
    RunChain(t, value, width, steps);
    return t;
}

// ---------------------------------------------------------------- layouts

std::string RecordLayout::Problem(std::string_view name, int length, std::span<const RecordField> fields) {
    const std::string who = "Layout \"" + std::string(name) + "\": ";
    if (length <= 0) return who + "record length " + IntToStr(length);
    int next = 1;
    for (const RecordField& f : fields) {
        if (f.width <= 0) return who + "field at position " + IntToStr(f.start) + " has no width";
        if (f.start > next) return who + "gap at position " + IntToStr(next);
        if (f.start < next) return who + "overlap at position " + IntToStr(f.start);
        if (f.source.origin == Origin::Literal && f.stepCount == 0 &&
            CharCount(f.source.name ? f.source.name : "") != f.width)
            return who + "literal at position " + IntToStr(f.start) + " does not fill its " +
                   IntToStr(f.width) + " positions";
        if (f.source.origin != Origin::Spaces && f.source.origin != Origin::Literal &&
            f.source.origin != Origin::Rule && (!f.source.name || !*f.source.name))
            return who + "field at position " + IntToStr(f.start) + " names no column";
        if (f.source.origin == Origin::Rule && !f.source.rule)
            return who + "field at position " + IntToStr(f.start) + " has no rule";
        next = f.start + f.width;
    }
    if (next <= length) return who + "gap at position " + IntToStr(next);
    if (next - 1 > length)
        return who + "fields end at position " + IntToStr(next - 1) + ", past the record length " +
               IntToStr(length);
    return {};
}

RecordLayout::RecordLayout(std::string name, int length, std::span<const RecordField> fields)
    : name_(std::move(name)), length_(length), fields_(fields) {
    std::string problem = Problem(name_, length_, fields_);
    if (!problem.empty()) throw ELayoutError(problem);
}

namespace {
std::deque<RegisteredLayout>& Registry() {
    static std::deque<RegisteredLayout> registry;
    return registry;
}
}  // namespace

LayoutRegistration::LayoutRegistration(const char* name, int length, std::span<const RecordField> fields) {
    RegisteredLayout& e = Registry().emplace_back();
    e.name = name;
    e.length = length;
    e.fields = fields;
    e.problem = RecordLayout::Problem(name, length, fields);
    if (e.problem.empty()) e.layout = std::make_unique<RecordLayout>(e.name, length, fields);
    entry_ = &e;
}

const RecordLayout& LayoutRegistration::Layout() const {
    if (!entry_->layout) throw ELayoutError(entry_->problem);
    return *entry_->layout;
}

std::vector<const RegisteredLayout*> RegisteredLayouts() {
    std::vector<const RegisteredLayout*> out;
    for (const RegisteredLayout& e : Registry()) out.push_back(&e);
    return out;
}

// ---------------------------------------------------------------- sources

RecordValue& JobValues::Slot(std::string_view name) {
    for (auto& [n, v] : values_)
        if (SameText(n, name)) return v;
    return values_.emplace_back(std::string(name), RecordValue{}).second;
}

void JobValues::Set(std::string_view name, RecordValue value) { Slot(name) = std::move(value); }
void JobValues::SetText(std::string_view name, std::string_view text) { Slot(name).SetText(text); }
void JobValues::SetNumber(std::string_view name, double number) { Slot(name).SetNumber(number); }
void JobValues::SetDate(std::string_view name, TDateTime date) { Slot(name).SetDate(date); }

const RecordValue& JobValues::Get(std::string_view name) const {
    static const RecordValue kNull;
    for (const auto& [n, v] : values_)
        if (SameText(n, name)) return v;
    return kNull;
}

int JobValues::ColumnIndex(std::string_view name) const {
    for (size_t i = 0; i < values_.size(); ++i)
        if (SameText(values_[i].first, name)) return static_cast<int>(i);
    return -1;
}

void JobValues::Read(int index, RecordValue& out) const { out = values_.at(static_cast<size_t>(index)).second; }

namespace {
const char* OriginName(Origin o) {
    switch (o) {
    case Origin::Item: return "item";
    case Origin::Batch: return "batch";
    case Origin::Account: return "account";
    case Origin::Lot: return "lot";
    case Origin::Job: return "job";
    default: return "record";
    }
}
}  // namespace

void RecordScope::Set(Origin origin, const RecordSource* source) {
    sources_[static_cast<int>(origin)] = source;
    std::erase_if(indexes_, [origin](const CachedIndex& c) { return c.origin == origin; });
}

// Rules read their columns by name record after record; the index of a name is looked up once.
int RecordScope::IndexOf(Origin origin, std::string_view name) const {
    for (const CachedIndex& c : indexes_)
        if (c.origin == origin && c.name == name) return c.index;
    const RecordSource* src = Get(origin);
    const int i = src ? src->ColumnIndex(name) : -1;
    if (i >= 0) indexes_.push_back({origin, std::string(name), i});
    return i;
}

RecordValue RecordScope::Value(Origin origin, std::string_view name) const {
    const int i = IndexOf(origin, name);
    if (i < 0)
        throw EDatabaseError(std::string("The ") + OriginName(origin) + " rows have no column " +
                             std::string(name));
    RecordValue v;
    Get(origin)->Read(i, v);
    return v;
}

// ---------------------------------------------------------------- writer

RecordWriter::RecordWriter(const RecordLayout& layout, const RecordScope& scope)
    : layout_(layout), scope_(scope) {
    std::vector<std::pair<Origin, int>> read;   // the columns the record reads, each once
    for (const RecordField& f : layout.Fields()) {
        int slot = -1;
        switch (f.source.origin) {
        case Origin::Item:
        case Origin::Batch:
        case Origin::Account:
        case Origin::Lot:
        case Origin::Job: {
            const RecordSource* src = scope.Get(f.source.origin);
            const int index = src ? src->ColumnIndex(f.source.name) : -1;
            if (index < 0)
                throw ELayoutError("Layout \"" + layout.Name() + "\": position " + IntToStr(f.start) +
                                   " reads " + f.source.name + ", which the " + OriginName(f.source.origin) +
                                   " rows do not have");
            const std::pair<Origin, int> column{f.source.origin, index};
            auto it = std::find(read.begin(), read.end(), column);
            slot = static_cast<int>(it - read.begin());
            if (it == read.end()) read.push_back(column);
            break;
        }
        default: break;
        }
        slot_.push_back(slot);
    }
    columns_ = std::move(read);
    values_.resize(columns_.size());
    current_.resize(columns_.size());
}

// A column that several fields read (a date in three formats, say) is read once per record.
void RecordWriter::Build(std::string& out) const {
    out.clear();
    out.reserve(static_cast<size_t>(layout_.Length()) + 16);
    for (size_t c = 0; c < columns_.size(); ++c) {
        const RecordSource* src = scope_.Get(columns_[c].first);
        current_[c] = src->Peek(columns_[c].second);
        if (!current_[c]) {
            src->Read(columns_[c].second, values_[c]);
            current_[c] = &values_[c];
        }
    }
    size_t i = 0;
    for (const RecordField& f : layout_.Fields()) {
        const int slot = slot_[i++];
        const std::span<const Step> steps(f.steps, static_cast<size_t>(f.stepCount));
        const RecordValue* value = &value_;
        switch (f.source.origin) {
        case Origin::Spaces: out.append(static_cast<size_t>(f.width), ' '); continue;
        case Origin::Literal:
            if (steps.empty()) { out += f.source.name; continue; }
            value_.SetText(f.source.name ? f.source.name : "");
            break;
        case Origin::Rule: value_ = f.source.rule(scope_); break;
        default: value = current_[static_cast<size_t>(slot)]; break;
        }
        RunChain(scratch_, *value, f.width, steps);
        out += scratch_;
    }
}

std::string RecordWriter::Build() const {
    std::string out;
    Build(out);
    return out;
}

// ---------------------------------------------------------------- text file

TextFile::~TextFile() {
    if (file_) std::fclose(file_);
}

void TextFile::Assign(std::string path) {
    Close();
    path_ = std::move(path);
}

void TextFile::Fail(const char* what) const {
    throw EInOutError(std::string(what) + " " + path_ + ": " + std::strerror(errno));
}

void TextFile::Rewrite() {
    Close();
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) Fail("Cannot create file");
}

void TextFile::WriteLine(std::string_view utf8) {
    if (!file_) throw EInOutError("File not open for writing: " + path_);
    // A record of plain ASCII, the usual case once accents are stripped, goes as it is.
    if (AllAscii(utf8)) {
        if (std::fwrite(utf8.data(), 1, utf8.size(), file_) != utf8.size() || std::fwrite("\r\n", 1, 2, file_) != 2)
            Fail("Cannot write file");
        return;
    }
    buffer_.clear();
    size_t i = 0;
    while (i < utf8.size()) {
        // Runs of ASCII go as they are; other characters one at a time.
        size_t j = i;
        while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) < 0x80) ++j;
        buffer_.append(utf8, i, j - i);
        if (j == utf8.size()) break;
        size_t k = j + 1;
        while (k < utf8.size() && (static_cast<unsigned char>(utf8[k]) & 0xC0) == 0x80) ++k;
        buffer_ += EncodeCp1252(utf8.substr(j, k - j));
        i = k;
    }
    buffer_ += "\r\n";
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) Fail("Cannot write file");
}

void TextFile::Reset() {
    Close();
    file_ = std::fopen(path_.c_str(), "rb");
    if (!file_) Fail("Cannot open file");
}

bool TextFile::ReadLine(std::string& utf8) {
    if (!file_) throw EInOutError("File not open for reading: " + path_);
    buffer_.clear();
    int c = std::getc(file_);
    if (c == EOF) { utf8.clear(); return false; }
    while (c != EOF && c != '\r' && c != '\n') {
        buffer_.push_back(static_cast<char>(c));
        c = std::getc(file_);
    }
    if (c == '\r') {
        int d = std::getc(file_);
        if (d != '\n' && d != EOF) std::ungetc(d, file_);
    }
    utf8 = DecodeCp1252(buffer_);
    return true;
}

void TextFile::Close() {
    if (!file_) return;
    const bool failed = std::fclose(file_) != 0;
    file_ = nullptr;
    if (failed) Fail("Cannot close file");
}

}  // namespace vorna
