// The record writer: layout checks, the steps of a field and the record's assembly.
#include "banking/remittance/U_RegistroRemessa.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>

#include "frame/U_FuncoesTexto.h"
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

bool AllAscii(const char* p, size_t n) {
    unsigned char any = 0;
    for (size_t i = 0; i < n; ++i) any |= static_cast<unsigned char>(p[i]);
    return any < 0x80;
}

int CharCount(const char* p, size_t n) {
    int count = 0;
    for (size_t i = 0; i < n; ++i) count += (static_cast<unsigned char>(p[i]) & 0xC0) != 0x80;
    return count;
}
int CharCount(std::string_view s) { return CharCount(s.data(), s.size()); }

// Cents of an amount: exact at the amount's 15 significant digits. Far from a half cent the
// binary product rounds the same way, so the decimal expansion is only needed near one.
int64_t CentsOf(double amount) {
    const double r = amount * 100;
    if (std::fabs(r) < 1e15) {
        const double whole = std::trunc(r), frac = std::fabs(r - whole);
        if (std::fabs(frac - 0.5) > 1e-6)
            return static_cast<int64_t>(whole) + (frac > 0.5 ? (r < 0 ? -1 : 1) : 0);
    }
    return RoundToCentsHalfAway(amount);
}

// The two digits of v's last two places ("00" to "99").
struct TwoDigits {
    char pairs[200] = {};
    constexpr TwoDigits() {
        for (int i = 0; i < 100; ++i) {
            pairs[2 * i] = static_cast<char>('0' + i / 10);
            pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
    }
};
constexpr TwoDigits kTwoDigits;

char* Put2(char* p, int v) {
    if (v >= 0) {
        std::memcpy(p, &kTwoDigits.pairs[2 * (v % 100)], 2);
    } else {   // not a calendar value; written digit by digit as it stands
        p[0] = static_cast<char>('0' + (v / 10) % 10);
        p[1] = static_cast<char>('0' + v % 10);
    }
    return p + 2;
}

void DecodeInto(TDateTime dt, DecodedDate& cache) {
    {
        int y, m, d, h = 0, n = 0, s = 0;
        if (dt == std::trunc(dt) && std::fabs(dt) < 1e8) {   // a day without a time: midnight
            DecodeDate(dt, y, m, d);
        } else {
            int ms;
            DecodeDateTime(dt, y, m, d, h, n, s, ms);
        }
        // A calendar date has every part from 0 to 99.
        const int parts[7] = {y / 100, y % 100, m, d, h, n, s};
        if (std::all_of(std::begin(parts), std::end(parts), [](int v) { return static_cast<unsigned>(v) < 100u; })) {
            for (int i = 0; i < 7; ++i) std::memcpy(cache.digits + 2 * i, &kTwoDigits.pairs[2 * parts[i]], 2);
        } else {
            Put2(Put2(Put2(Put2(Put2(Put2(Put2(cache.digits, y / 100), y), m), d), h), n), s);
        }
        cache.dt = dt;
        cache.set = true;
    }
}
[[gnu::always_inline]] inline const DecodedDate& Decode(TDateTime dt, DecodedDate& cache) {
    if (!cache.set || cache.dt != dt) DecodeInto(dt, cache);
    return cache;
}

[[gnu::always_inline]] inline size_t DateLength(StepOp op) { return op == StepOp::DDMMYYYY || op == StepOp::YYYYMMDD ? 8 : 6; }

// A date step's text from the decoded digits (YYYYMMDDHHNNSS), DateLength(op) bytes.
[[gnu::always_inline]] inline void DateText(StepOp op, const DecodedDate& t, char* out) {
    const char* g = t.digits;
    switch (op) {
    case StepOp::DDMMYYYY:
        std::memcpy(out, g + 6, 2);
        std::memcpy(out + 2, g + 4, 2);
        std::memcpy(out + 4, g, 4);
        break;
    case StepOp::YYYYMMDD: std::memcpy(out, g, 8); break;
    case StepOp::YYMMDD: std::memcpy(out, g + 2, 6); break;
    case StepOp::DDMMYY:
        std::memcpy(out, g + 6, 2);
        std::memcpy(out + 2, g + 4, 2);
        std::memcpy(out + 4, g + 2, 2);
        break;
    case StepOp::HHNNSS: std::memcpy(out, g + 8, 6); break;
    default: break;
    }
}


static_assert(std::endian::native == std::endian::little, "bytes are read eight at a time, the first lowest");

// Eight bytes at a time: the high bit of each byte of x below 0x20 or equal to 0x7F (bytes from
// 0x80 up never are), and of each byte equal to c.
constexpr uint64_t kHighBits = 0x8080808080808080ull, kLowBits = 0x7F7F7F7F7F7F7F7Full,
                   kOnes = 0x0101010101010101ull;
[[gnu::always_inline]] inline uint64_t ControlBytes(uint64_t x) {
    const uint64_t below20 = ~((x & kLowBits) + 0x6060606060606060ull) & ~x & kHighBits;
    const uint64_t y = x ^ kLowBits;   // 0x7F bytes become zero
    const uint64_t del = ~(((y & kLowBits) + kLowBits) | y) & kHighBits;
    return below20 | del;
}
[[gnu::always_inline]] inline uint64_t BytesEqual(uint64_t x, unsigned char c) {
    const uint64_t y = x ^ (kOnes * c);
    return ~(((y & kLowBits) + kLowBits) | y) & kHighBits;
}
// a-z upper-cased in eight ASCII bytes.
[[gnu::always_inline]] inline uint64_t UpperAZ8(uint64_t x) {
    const uint64_t fromA = x + kOnes * (0x80 - 'a'), pastZ = x + kOnes * (0x80 - 'z' - 1);
    return x - ((fromA & ~pastZ & kHighBits) >> 2);
}

// The high bit of each byte of x that is not plain ASCII: above 0x7F, a control, or (with
// `quotes`) one of the quotes the accent table turns into blanks.
[[gnu::always_inline]] inline uint64_t NotPlain(uint64_t x, bool quotes) {
    uint64_t bad = (x & kHighBits) | ControlBytes(x);
    if (quotes) bad |= BytesEqual(x, '"') | BytesEqual(x, '\'');
    return bad;
}

// True when the text is plain ASCII: its characters are its bytes and no step but the case
// changes one. Read eight bytes at a time, the last eight (or four) overlapping the others.
bool PlainAscii(std::string_view t, bool quotes) {
    const char* q = t.data();
    const size_t n = t.size();
    if (n >= 8) {
        uint64_t bad = 0, x;
        for (size_t i = 0; i + 8 < n; i += 8) {
            std::memcpy(&x, q + i, 8);
            bad |= NotPlain(x, quotes);
        }
        std::memcpy(&x, q + n - 8, 8);
        return (bad | NotPlain(x, quotes)) == 0;
    }
    uint64_t x = kOnes * ' ';
    if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, q, 4);
        std::memcpy(&b, q + n - 4, 4);
        x = a | static_cast<uint64_t>(b) << 32;
    } else if (n > 0) {   // the first, middle and last bytes are all of them
        const auto b = [&](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(q[i])); };
        x = (x & ~uint64_t{0xFFFFFF}) | b(0) | b(n / 2) << 8 | b(n - 1) << 16;
    }
    return NotPlain(x, quotes) == 0;
}

// Cents and date steps read the value itself until an earlier step has changed the text.
bool ReadsValue(StepOp op) { return op >= StepOp::Cents; }

// Copies and fills of a field's size, without a call: two stores that may overlap.
template <size_t W>
[[gnu::always_inline]] inline void CopyEnds(char* to, const char* from, size_t n) {
    char a[W], b[W];
    std::memcpy(a, from, W);
    std::memcpy(b, from + n - W, W);
    std::memcpy(to, a, W);
    std::memcpy(to + n - W, b, W);
}
[[gnu::always_inline]] inline void CopyShort(char* to, const char* from, size_t n) {
    if (n > 32) {
        std::memcpy(to, from, n);
    } else if (n > 16) {
        CopyEnds<16>(to, from, n);
    } else if (n >= 8) {
        CopyEnds<8>(to, from, n);
    } else if (n >= 4) {
        CopyEnds<4>(to, from, n);
    } else {
        for (size_t i = 0; i < n; ++i) to[i] = from[i];
    }
}
[[gnu::always_inline]] inline void FillShort(char* to, char c, size_t n) {
    if (n > 16) {
        std::memset(to, c, n);
    } else if (n >= 8) {
        const uint64_t a = 0x0101010101010101ull * static_cast<unsigned char>(c);
        std::memcpy(to, &a, 8);
        std::memcpy(to + n - 8, &a, 8);
    } else if (n >= 4) {
        const uint32_t a = 0x01010101u * static_cast<unsigned char>(c);
        std::memcpy(to, &a, 4);
        std::memcpy(to + n - 4, &a, 4);
    } else {
        for (size_t i = 0; i < n; ++i) to[i] = c;
    }
}

}  // namespace

// The bytes of the record being built. Fields grow it at the end and edit their own text in
// place; every operation is a few inline byte moves on a buffer that only grows, so no step pays
// for a string's general-purpose replace.
class RecordBytes {
public:
    RecordBytes() { Grow(0); }   // never without storage, so every pointer handed out is real
    size_t size() const { return size_; }
    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    void clear() { size_ = 0; }
    void reserve(size_t n) { Reserve(n); }
    // Shrinks, or grows leaving the new bytes for the caller to write.
    void resize(size_t n) {
        Reserve(n);
        size_ = n;
    }
    void append(size_t n, char c) {
        Reserve(size_ + n);
        FillShort(bytes_.get() + size_, c, n);
        size_ += n;
    }
    void append(const char* p, size_t n) {
        Reserve(size_ + n);
        CopyShort(bytes_.get() + size_, p, n);
        size_ += n;
    }
    RecordBytes& operator+=(std::string_view s) { append(s.data(), s.size()); return *this; }
    void insert(size_t at, size_t n, char c) {
        Reserve(size_ + n);
        char* p = bytes_.get();
        std::memmove(p + at + n, p + at, size_ - at);
        std::memset(p + at, c, n);
        size_ += n;
    }
    void erase(size_t at, size_t n) {
        char* p = bytes_.get();
        std::memmove(p + at, p + at + n, size_ - at - n);
        size_ -= n;
    }

private:
    void Reserve(size_t n) {
        if (n > capacity_) Grow(n);
    }
    void Grow(size_t n) {
        const size_t capacity = std::max({n, capacity_ * 2, size_t{512}});
        auto bytes = std::make_unique<char[]>(capacity);
        if (size_) std::memcpy(bytes.get(), bytes_.get(), size_);
        bytes_ = std::move(bytes);
        capacity_ = capacity;
    }
    std::unique_ptr<char[]> bytes_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

namespace {

// Appends a date step's text; no date gives "".
void AppendDate(RecordBytes& out, StepOp op, TDateTime dt, DecodedDate& cache) {
    if (dt == 0) return;
    const size_t at = out.size();
    out.resize(at + DateLength(op));
    DateText(op, Decode(dt, cache), out.data() + at);
}

[[gnu::always_inline]] inline char UpperAZChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return static_cast<char>(u - (static_cast<unsigned char>(u - 'a') < 26 ? 32 : 0));
}

// What T1 (upper-cased, then the accent table) and T2 (the accent table, then upper-cased) make
// of each ASCII character, a control being a blank first.
struct AsciiField {
    char t1[128], t2[128], unaccented[128];
    static const AsciiField& Get() {
        static const AsciiField table = [] {
            AsciiField t;
            const std::array<char, 256>& map = SemAcentoAte255();
            auto unaccented = [&](char c) {
                const char m = map[static_cast<unsigned char>(c)];
                return m ? m : c;
            };
            for (unsigned u = 0; u < 128; ++u) {
                const char c = u < 0x20 || u == 0x7F ? ' ' : static_cast<char>(u);
                t.t1[u] = unaccented(UpperAZChar(c));
                t.t2[u] = UpperAZChar(unaccented(c));
                t.unaccented[u] = unaccented(c);
            }
            return t;
        }();
        return table;
    }
};

// The digits of a whole number below 10^15 in magnitude, as its text has them; -1 for any other
// number.
int WholeDigits(double number, char (&digits)[40]) {
    if (number != std::trunc(number) || !(std::fabs(number) < 1e15)) return -1;
    return static_cast<int>(std::to_chars(digits, digits + sizeof digits, static_cast<long long>(number)).ptr - digits);
}

// What the accent table makes of the two-byte UTF-8 character at q (q[0] a lead byte from 0xC2
// to 0xDF, q[1] a continuation byte): its letter, or 0 when it stays as it is.
[[gnu::always_inline]] inline char UnaccentedPair(const unsigned char* q, const std::array<char, 256>& latin) {
    const char32_t c = static_cast<char32_t>(((q[0] & 0x1F) << 6) | (q[1] & 0x3F));
    return c < 0x100 ? latin[c] : SemAcento(c);
}
[[gnu::always_inline]] inline bool IsPair(const unsigned char* q, size_t left) {
    return q[0] >= 0xC2 && q[0] <= 0xDF && left >= 2 && (q[1] & 0xC0) == 0x80;
}

// T1 and T2 on a text, in one pass: the first n characters, controls as blanks, a-z upper-cased,
// accents removed, blanks up to n, written at `out` (room for 2n bytes); the bytes written.
// The two orders differ only in the letters the accent table gives: T2 maps before it
// upper-cases, so they come out upper-cased; T1 upper-cases first and keeps them as the table
// gives them. A character the accent table does not map keeps its character, so the count is
// the same in either order. -1 for a text with anything but ASCII and two-byte UTF-8 characters
// before its n-th: the steps then run one by one.
ptrdiff_t NameText(char* const out, std::string_view from, int n, bool upperMapped) {
    const char* const ascii = upperMapped ? AsciiField::Get().t2 : AsciiField::Get().t1;
    const std::array<char, 256>& latin = SemAcentoAte255();
    char* o = out;
    const auto* q = reinterpret_cast<const unsigned char*>(from.data());
    const size_t size = from.size();
    int k = 0;
    size_t i = 0;
    while (k < n && i < size) {
        // A run of ASCII characters, one byte each, through the table.
        const size_t stop = std::min(size, i + static_cast<size_t>(n - k));
        const size_t run = i;
        for (uint64_t x; i + 8 <= stop; i += 8, o += 8) {   // eight at a time while none is above 0x7F
            std::memcpy(&x, q + i, 8);
            if (x & kHighBits) break;
            for (int b = 0; b < 8; ++b) o[b] = ascii[(x >> (8 * b)) & 0x7F];
        }
        while (i < stop && q[i] < 0x80) *o++ = ascii[q[i++]];
        k += static_cast<int>(i - run);
        if (k == n || i == size) break;
        ++k;
        if (!IsPair(q + i, size - i)) return -1;
        if (const char m = UnaccentedPair(q + i, latin)) {
            *o++ = upperMapped ? UpperAZChar(m) : m;
        } else {
            *o++ = static_cast<char>(q[i]);
            *o++ = static_cast<char>(q[i + 1]);
        }
        i += 2;
    }
    FillShort(o, ' ', static_cast<size_t>(n - k));
    return o + (n - k) - out;
}

// A text with its controls as blanks, then the accent table, written at `to` (room for the
// text's size): what a field's text is after a first NoAccents step. False when a character is
// left that is not ASCII, or the text holds other than ASCII and two-byte characters: the steps
// then run one by one.
bool UnaccentedAscii(std::string_view t, char* to, size_t& written) {
    const char* const ascii = AsciiField::Get().unaccented;
    const std::array<char, 256>& latin = SemAcentoAte255();
    const auto* q = reinterpret_cast<const unsigned char*>(t.data());
    char* o = to;
    for (size_t i = 0; i < t.size();) {
        const unsigned char u = q[i];
        if (u < 0x80) {
            *o++ = ascii[u];
            ++i;
            continue;
        }
        if (!IsPair(q + i, t.size() - i)) return false;
        const char m = UnaccentedPair(q + i, latin);
        if (!m || static_cast<unsigned char>(m) >= 0x80) return false;
        *o++ = m;
        i += 2;
    }
    written = static_cast<size_t>(o - to);
    return true;
}

// A field's text while its chain runs: the end of the record being built, out[from, end), so
// every step edits the record in place and no field needs a buffer of its own. `ascii` is known
// for the text so far when set: characters are then bytes. The loops work on a pointer and a
// count held in locals, so that the compiler can run them over many bytes at once.
class FieldText {
public:
    explicit FieldText(RecordBytes& out) : s_(out), from_(out.size()) {}

    // What a value's text is before any step: numbers as FloatToStr writes them, dates in the
    // short format, texts with their control characters (below 0x20, and 0x7F) as blanks. Those
    // are one byte in UTF-8 and never part of another character, so bytes are replaced one by one.
    void Start(const RecordValue& v) {
        switch (v.kind) {
        case RecordValue::Kind::Null: break;
        case RecordValue::Kind::Text: AppendBlankingControls(v.text); break;
        case RecordValue::Kind::Number: AppendNumber(v.number); break;
        case RecordValue::Kind::Date:
            if (v.number != 0) s_ += DateToStr(v.number);
            ascii_ = AllAscii(Data(), Size());
            break;
        }
    }

    void PadLeft(int width, char pad) {
        const int missing = width - Chars();
        if (missing > 0) s_.insert(from_, static_cast<size_t>(missing), pad);
    }
    void PadRight(int width, char pad) {
        const int missing = width - Chars();
        if (missing > 0) s_.append(static_cast<size_t>(missing), pad);
    }

    // The first k characters (k < 0 counts as 0).
    void KeepFirst(int k) {
        if (k <= 0) { s_.resize(from_); return; }
        const size_t n = Size();
        if (n <= static_cast<size_t>(k)) return;   // k bytes or fewer are k characters or fewer
        if (ascii_) { s_.resize(from_ + static_cast<size_t>(k)); return; }
        const char* p = Data();
        int seen = 0;
        for (size_t i = 0; i < n; ++i) {
            if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) {
                if (seen == k) { s_.resize(from_ + i); return; }
                ++seen;
            }
        }
    }

    void UpperAZ() {
        char* p = Data();
        const size_t n = Size();
        for (size_t i = 0; i < n; ++i) {
            const unsigned char u = static_cast<unsigned char>(p[i]);
            p[i] = static_cast<char>(u - (static_cast<unsigned char>(u - 'a') < 26 ? 32 : 0));
        }
    }

    void KeepDigits() {
        char* p = Data();
        const size_t n = Size();
        size_t k = 0;
        for (size_t i = 0; i < n; ++i) {
            p[k] = p[i];
            k += static_cast<unsigned char>(p[i] - '0') <= 9;
        }
        s_.resize(from_ + k);
        ascii_ = true;
    }

    void StripAccents() {
        const size_t n = RemoveAcentosNoTrecho(Data(), Size());
        s_.resize(from_ + n);
        if (!ascii_) ascii_ = AllAscii(Data(), n);   // most accented letters become plain ones
    }

    // N on a whole number: what AppendNumber and PadLeft give, without moving the digits.
    bool ZerosAndWholeNumber(double number, int width) {
        char digits[40];
        const int n = WholeDigits(number, digits);
        if (n < 0) return false;
        const int missing = width - n;
        if (missing > 0) s_.append(static_cast<size_t>(missing), '0');
        s_.append(digits, static_cast<size_t>(n));
        return true;
    }

    void Trim() {
        const char* p = Data();
        size_t end = Size();
        while (end > 0 && static_cast<unsigned char>(p[end - 1]) <= ' ') --end;
        size_t begin = 0;
        while (begin < end && static_cast<unsigned char>(p[begin]) <= ' ') ++begin;
        s_.resize(from_ + end);
        if (begin > 0) s_.erase(from_, begin);
    }

    // The amount or date a step reads when the text is what it reads.
    double Amount() const { return Blank() ? 0 : StrToFloat(View()); }
    TDateTime Date() const { return Blank() ? 0 : StrToDate(View()); }

    // Integer cents, so the text never depends on the decimal separator.
    void SetCents(double amount, int width) {
        char digits[40];
        const auto r = std::to_chars(digits, digits + sizeof digits, CentsOf(amount));
        s_.resize(from_);
        const int missing = width - static_cast<int>(r.ptr - digits);
        if (missing > 0) s_.append(static_cast<size_t>(missing), '0');
        s_.append(digits, static_cast<size_t>(r.ptr - digits));
        ascii_ = true;
    }

    // No date gives "".
    void SetDate(StepOp op, TDateTime dt, DecodedDate& cache) {
        s_.resize(from_);
        ascii_ = true;
        AppendDate(s_, op, dt, cache);
    }

    // Whether the text so far is known to be ASCII.
    bool Ascii() const { return ascii_; }

private:
    char* Data() { return s_.data() + from_; }
    const char* Data() const { return s_.data() + from_; }
    size_t Size() const { return s_.size() - from_; }
    std::string_view View() const { return std::string_view(Data(), Size()); }
    int Chars() const { return ascii_ ? static_cast<int>(Size()) : CharCount(Data(), Size()); }
    bool Blank() const {
        const char* p = Data();
        const size_t n = Size();
        for (size_t i = 0; i < n; ++i)
            if (static_cast<unsigned char>(p[i]) > ' ') return false;
        return true;
    }

    void AppendBlankingControls(std::string_view from) {
        const size_t at = s_.size();
        const size_t n = from.size();
        s_.resize(at + n);
        char* p = s_.data() + at;
        const char* q = from.data();
        if (n < 8) {
            unsigned char any = 0;
            for (size_t i = 0; i < n; ++i) {
                const unsigned char u = static_cast<unsigned char>(q[i]);
                any |= u;
                p[i] = IsControl(u) ? ' ' : static_cast<char>(u);
            }
            ascii_ = any < 0x80;
            return;
        }
        // Eight bytes at a time (the last eight overlapping the others): most texts hold no
        // control character and are copied as they stand.
        std::memcpy(p, q, n);
        uint64_t any = 0, controls = 0;
        for (size_t i = 0;; i += 8) {
            if (i > n - 8) i = n - 8;
            uint64_t x;
            std::memcpy(&x, q + i, 8);
            any |= x;
            controls |= ControlBytes(x);
            if (i == n - 8) break;
        }
        ascii_ = (any & kHighBits) == 0;
        if (controls == 0) return;
        for (size_t i = 0; i < n; ++i)
            if (IsControl(static_cast<unsigned char>(p[i]))) p[i] = ' ';
    }

    static bool IsControl(unsigned char u) { return (u < 0x20) | (u == 0x7F); }

    // The text of a whole number without a temporary string, else FloatToStr's.
    void AppendNumber(double number) {
        if (number == std::trunc(number) && std::fabs(number) < 1e15) {
            char digits[40];
            const auto r = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(number));
            s_.append(digits, static_cast<size_t>(r.ptr - digits));
            return;
        }
        s_ += FloatToStr(number);
        ascii_ = AllAscii(Data(), Size());
    }

    RecordBytes& s_;
    const size_t from_;
    bool ascii_ = true;
};

// Runs a field's chain on the value, appending the field's text to `out`.
void RunChain(RecordBytes& out, const RecordValue& v, int width, std::span<const Step> steps,
              DecodedDate& dates) {
    FieldText t(out);
    // A whole number padded with zeros, the commonest number field: the zeros, then the digits.
    if (steps.size() == 1 && steps[0].op == StepOp::Zeros && v.kind == RecordValue::Kind::Number &&
        t.ZerosAndWholeNumber(v.number, steps[0].n > 0 ? steps[0].n : width))
        return;
    // The commonest text chains, done in one pass.
    if (steps.size() == 1 && v.kind == RecordValue::Kind::Text &&
        (steps[0].op == StepOp::Text1 || steps[0].op == StepOp::Text2)) {
        const int n = steps[0].n > 0 ? steps[0].n : width;
        const size_t at = out.size();
        out.resize(at + 2 * static_cast<size_t>(n) + 8);
        const ptrdiff_t written = NameText(out.data() + at, v.text, n, steps[0].op == StepOp::Text2);
        if (written >= 0) {
            out.resize(at + static_cast<size_t>(written));
            return;
        }
        out.resize(at);
    }
    // A number or date read straight by its first step needs no text.
    if (v.kind == RecordValue::Kind::Text || steps.empty() || !ReadsValue(steps[0].op)) t.Start(v);
    // Until a step has changed the text, cents and dates read a number or date value itself.
    bool readsText = v.kind == RecordValue::Kind::Text;
    for (const Step& step : steps) {
        const int n = step.n > 0 ? step.n : width;
        switch (step.op) {
        case StepOp::Zeros: t.PadLeft(n, '0'); break;
        case StepOp::Blanks: t.PadRight(n, ' '); break;
        case StepOp::Text1: t.KeepFirst(n); t.UpperAZ(); t.PadRight(n, ' '); t.StripAccents(); break;
        case StepOp::Text2: t.StripAccents(); t.KeepFirst(n); t.UpperAZ(); t.PadRight(n, ' '); break;
        case StepOp::First: t.KeepFirst(n); break;
        case StepOp::Digits: t.KeepDigits(); break;
        case StepOp::Upper: t.UpperAZ(); break;
        case StepOp::NoAccents: t.StripAccents(); break;
        case StepOp::Trim: t.Trim(); break;
        case StepOp::Cents: t.SetCents(readsText ? t.Amount() : v.number, n); break;
        case StepOp::DDMMYYYY:
        case StepOp::YYYYMMDD:
        case StepOp::YYMMDD:
        case StepOp::DDMMYY:
        case StepOp::HHNNSS: t.SetDate(step.op, readsText ? t.Date() : v.number, dates); break;
        }
        readsText = true;
    }
}

// What a field's chain comes to, settled when the writer binds its layout: the usual chains are
// written in one pass from the value they usually meet; any other chain or value runs its steps
// one by one. Each pass writes what the steps would, or nothing and says so.
struct Shape {
    enum Kind : uint8_t {
        Steps,    // the general chain
        Text,     // Trimmed, First, Upper, NoAccents in any order, then N, A or nothing
        Digits,   // Digits, an optional First, then N
        Cents,    // Cents
        Date,     // a date step, then N, A or nothing
        Name,     // T1 or T2
    };
    Kind kind = Steps;
    StepOp op = StepOp::Zeros;   // Date: its format; Name: Text1 or Text2
    char pad = 0;                // '0' for a final N, ' ' for a final A, 0 for none
    bool upper = false, quotes = false;   // Text: an Upper step; a NoAccents step
    bool accentsFirst = false;            // Text: the NoAccents step comes first
    int width = 0;               // the final pad's width; Cents's and Name's own
    int first = 0;               // Digits: the First step's count, 0 for none
    Step views[RecordField::kMaxSteps] = {};   // Text: its Trimmed and First steps, in order
    int viewCount = 0;
};

bool IsDateStep(StepOp op) { return op >= StepOp::DDMMYYYY; }

Shape ShapeOf(const RecordField& f) {
    Shape s;
    const std::span<const Step> steps(f.steps, static_cast<size_t>(f.stepCount));
    auto width = [&](const Step& st) { return st.n > 0 ? st.n : f.width; };
    std::span<const Step> body = steps;
    if (!steps.empty() && (steps.back().op == StepOp::Zeros || steps.back().op == StepOp::Blanks)) {
        s.pad = steps.back().op == StepOp::Zeros ? '0' : ' ';
        s.width = width(steps.back());
        body = steps.first(steps.size() - 1);
    }
    if (steps.size() == 1 && steps[0].op == StepOp::Cents) {
        s.kind = Shape::Cents;
        s.width = width(steps[0]);
    } else if (steps.size() == 1 && (steps[0].op == StepOp::Text1 || steps[0].op == StepOp::Text2)) {
        s.kind = Shape::Name;
        s.op = steps[0].op;
        s.width = width(steps[0]);
    } else if (body.size() == 1 && IsDateStep(body[0].op)) {
        s.kind = Shape::Date;
        s.op = body[0].op;
    } else if (s.pad == '0' && !body.empty() && body[0].op == StepOp::Digits &&
               (body.size() == 1 || (body.size() == 2 && body[1].op == StepOp::First))) {
        s.kind = Shape::Digits;
        s.first = body.size() == 2 ? width(body[1]) : 0;
    } else if (std::all_of(body.begin(), body.end(), [](const Step& st) {
                   return st.op == StepOp::Trim || st.op == StepOp::First || st.op == StepOp::Upper ||
                          st.op == StepOp::NoAccents;
               })) {
        s.kind = Shape::Text;
        s.accentsFirst = !body.empty() && body[0].op == StepOp::NoAccents;
        for (const Step& st : body) {
            if (st.op == StepOp::Upper) s.upper = true;
            else if (st.op == StepOp::NoAccents) s.quotes = true;
            else s.views[s.viewCount++] = {st.op, static_cast<int16_t>(width(st))};
        }
    }
    return s;
}

// The text a Text or Digits shape reads: a text or nothing.
[[gnu::always_inline]] inline bool TextOf(const RecordValue& v, std::string_view& t) {
    if (v.kind == RecordValue::Kind::Text) t = v.text;
    else if (v.kind == RecordValue::Kind::Null) t = {};
    else return false;
    return true;
}

[[gnu::always_inline]] inline size_t Missing(int width, size_t size) {
    return width > 0 && static_cast<size_t>(width) > size ? static_cast<size_t>(width) - size : 0;
}

// The text the shape's Trimmed and First steps leave of a plain ASCII text.
[[gnu::always_inline]] inline std::string_view Cut(const Shape& s, std::string_view t) {
    for (int i = 0; i < s.viewCount; ++i) {
        if (s.views[i].op == StepOp::First) {
            t = t.substr(0, static_cast<size_t>(s.views[i].n));
            continue;
        }
        while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
        while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    }
    return t;
}

// The field writers below write a field's text where the record holds it: exactly the field's
// width in bytes at `at`, which is what a field of plain ASCII text takes. Each writes what the
// steps would, or returns false, having written nothing outside the field, when its shape does
// not cover the value or the text would not fill the field exactly (a longer or shorter text, or
// characters of more than one byte): the field then runs its steps one by one.

// Up to this many bytes of a value are worked in the writer's work area; a longer one runs its
// steps.
constexpr size_t kRoom = 256;

// a-z upper-cased in n plain ASCII bytes, eight at a time (the last eight overlapping).
void UpperAZRun(char* p, size_t n) {
    if (n < 8) {
        for (size_t i = 0; i < n; ++i) p[i] = UpperAZChar(p[i]);
        return;
    }
    uint64_t x;
    for (size_t i = 0; i + 8 < n; i += 8) {
        std::memcpy(&x, p + i, 8);
        x = UpperAZ8(x);
        std::memcpy(p + i, &x, 8);
    }
    std::memcpy(&x, p + n - 8, 8);
    x = UpperAZ8(x);
    std::memcpy(p + n - 8, &x, 8);
}

// A plain text as the field, in the shape's case, with its pad.
[[gnu::always_inline]] inline bool PutPlain(char* at, size_t width, const Shape& s, std::string_view t) {
    const size_t missing = s.pad ? Missing(s.width, t.size()) : 0;
    if (t.size() + missing != width) return false;
    char* p = at;
    if (s.pad == '0') {
        FillShort(p, '0', missing);
        p += missing;
    }
    CopyShort(p, t.data(), t.size());
    if (s.upper) UpperAZRun(p, t.size());
    if (s.pad == ' ') FillShort(p + t.size(), ' ', missing);
    return true;
}

// Powers of ten up to 10^18.
struct PowersOfTen {
    int64_t p[19] = {};
    constexpr PowersOfTen() {
        p[0] = 1;
        for (int i = 1; i < 19; ++i) p[i] = p[i - 1] * 10;
    }
};
constexpr PowersOfTen kPowersOfTen;

// A whole number written as its digits with zeros on the left up to the field's width: the
// digits go from the right, two at a time. False when the number is negative, its pad is not the
// field's width, or its digits do not fit.
[[gnu::always_inline]] inline bool PutCount(char* at, size_t width, int64_t v, int pad) {
    if (v < 0 || static_cast<size_t>(pad) != width || width > 18 || v >= kPowersOfTen.p[width]) return false;
    char* p = at + width;
    auto u = static_cast<uint64_t>(v);
    while (u >= 100) {
        p -= 2;
        std::memcpy(p, &kTwoDigits.pairs[2 * (u % 100)], 2);
        u /= 100;
    }
    if (u >= 10) {
        p -= 2;
        std::memcpy(p, &kTwoDigits.pairs[2 * u], 2);
    } else {
        *--p = static_cast<char>('0' + u);
    }
    FillShort(at, '0', static_cast<size_t>(p - at));
    return true;
}

// Digits (a whole number's, or of cents) with zeros on the left up to `pad`.
[[gnu::always_inline]] inline bool PutZeroPadded(char* at, size_t width, const char* digits, size_t n, int pad) {
    const size_t missing = Missing(pad, n);
    if (n + missing != width) return false;
    FillShort(at, '0', missing);
    CopyShort(at + missing, digits, n);
    return true;
}

// On plain ASCII the steps are cuts of the text and a change of case: the bytes kept are copied
// once, with the pad on their side. A chain that removes accents first runs on the text that
// leaves, when it is plain.
bool PutText(char* at, size_t width, const Shape& s, const RecordValue& v, DecodedDate&, char* room) {
    if (v.kind == RecordValue::Kind::Number) {
        if (s.pad != '0' || s.viewCount != 0 || s.upper || s.quotes) return false;
        if (v.number == std::trunc(v.number) && std::fabs(v.number) < 1e15 &&
            PutCount(at, width, static_cast<int64_t>(v.number), s.width))
            return true;
        char digits[40];
        const int n = WholeDigits(v.number, digits);
        return n >= 0 && PutZeroPadded(at, width, digits, static_cast<size_t>(n), s.width);
    }
    std::string_view t;
    if (!TextOf(v, t)) return false;
    if (!PlainAscii(t, s.quotes)) {
        size_t n = 0;
        if (!s.accentsFirst || t.size() > kRoom || !UnaccentedAscii(t, room, n)) return false;
        t = std::string_view(room, n);
    }
    return PutPlain(at, width, s, Cut(s, t));
}

// The digits of the text, the first ones when cut, zeros on the left.
bool PutDigits(char* at, size_t width, const Shape& s, const RecordValue& v, DecodedDate&, char* p) {
    std::string_view t;
    if (!TextOf(v, t) || t.size() > kRoom) return false;
    const char* q = t.data();
    auto digit = [](char c) { return static_cast<size_t>(static_cast<unsigned char>(c - '0') <= 9); };
    size_t kept = 0, i = 0;
    for (; i + 4 <= t.size(); i += 4) {   // each byte is stored where the next digit goes
        const char c0 = q[i], c1 = q[i + 1], c2 = q[i + 2], c3 = q[i + 3];
        p[kept] = c0;
        kept += digit(c0);
        p[kept] = c1;
        kept += digit(c1);
        p[kept] = c2;
        kept += digit(c2);
        p[kept] = c3;
        kept += digit(c3);
    }
    for (; i < t.size(); ++i) {
        p[kept] = q[i];
        kept += digit(q[i]);
    }
    if (s.first > 0 && kept > static_cast<size_t>(s.first)) kept = static_cast<size_t>(s.first);
    return PutZeroPadded(at, width, p, kept, s.width);
}

bool PutCents(char* at, size_t width, const Shape& s, const RecordValue& v, DecodedDate&, char*) {
    if (v.kind == RecordValue::Kind::Text) return false;
    const int64_t cents = CentsOf(v.number);
    if (PutCount(at, width, cents, s.width)) return true;
    char digits[40];
    const auto r = std::to_chars(digits, digits + sizeof digits, cents);
    return PutZeroPadded(at, width, digits, static_cast<size_t>(r.ptr - digits), s.width);
}

// One writer per format, so that each knows its text's length and layout.
template <StepOp Op>
bool PutDate(char* at, size_t width, const Shape& s, const RecordValue& v, DecodedDate& dates, char*) {
    if (v.kind == RecordValue::Kind::Text) return false;
    const size_t size = v.number == 0 ? 0 : DateLength(Op);
    const size_t missing = s.pad ? Missing(s.width, size) : 0;
    if (size + missing != width) return false;
    if (s.pad == '0') {
        FillShort(at, '0', missing);
        at += missing;
    }
    if (size) DateText(Op, Decode(v.number, dates), at);
    if (s.pad == ' ') FillShort(at + size, ' ', missing);
    return true;
}

bool PutName(char* at, size_t width, const Shape& s, const RecordValue& v, DecodedDate&, char* text) {
    if (v.kind != RecordValue::Kind::Text || static_cast<size_t>(s.width) > kRoom) return false;
    if (NameText(text, v.text, s.width, s.op == StepOp::Text2) != static_cast<ptrdiff_t>(width)) return false;
    CopyShort(at, text, width);
    return true;
}

bool PutSteps(char*, size_t, const Shape&, const RecordValue&, DecodedDate&, char*) { return false; }

// The writer of each shape's fields. `room` is a work area of kWorkRoom bytes.
constexpr size_t kWorkRoom = 2 * kRoom;
using PutField = bool (*)(char* at, size_t width, const Shape& s, const RecordValue& v, DecodedDate& dates, char* room);
PutField PutterOf(const Shape& s) {
    switch (s.kind) {
    case Shape::Steps: return PutSteps;
    case Shape::Text: return PutText;
    case Shape::Digits: return PutDigits;
    case Shape::Cents: return PutCents;
    case Shape::Date:
        switch (s.op) {
        case StepOp::DDMMYYYY: return PutDate<StepOp::DDMMYYYY>;
        case StepOp::YYYYMMDD: return PutDate<StepOp::YYYYMMDD>;
        case StepOp::YYMMDD: return PutDate<StepOp::YYMMDD>;
        case StepOp::DDMMYY: return PutDate<StepOp::DDMMYY>;
        default: return PutDate<StepOp::HHNNSS>;
        }
    case Shape::Name: return PutName;
    }
    return PutSteps;
}

}  // namespace

std::string ApplySteps(const RecordValue& value, int width, std::span<const Step> steps) {
    RecordBytes t;
    DecodedDate dates;
    RunChain(t, value, width, steps, dates);
    return std::string(t.data(), t.size());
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

// No two names differ only in case, so a name spelt as it was set, the usual case, is the one
// SameText would find.
RecordValue& JobValues::Slot(std::string_view name) {
    for (auto& [n, v] : values_)
        if (n == name) return v;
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
// A rule names its columns with literals, so the name is usually the very text it was first
// looked up with: that entry is tried first (its text still compared, as a name built in a
// buffer may come back at the same address with other letters).
int RecordScope::IndexOf(Origin origin, std::string_view name) const {
    for (const CachedIndex& c : indexes_)
        if (c.key == name.data() && c.origin == origin && c.name == name) return c.index;
    for (const CachedIndex& c : indexes_)
        if (c.origin == origin && c.name == name) return c.index;
    const RecordSource* src = Get(origin);
    const int i = src ? src->ColumnIndex(name) : -1;
    if (i >= 0) indexes_.push_back({origin, std::string(name), name.data(), i});
    return i;
}

// A source that holds its row gives the text without a copy of the value.
std::string RecordScope::Text(Origin origin, std::string_view name) const {
    const int i = IndexOf(origin, name);
    if (i >= 0)
        if (const RecordValue* v = Get(origin)->Peek(i)) return v->AsText();
    return Value(origin, name).AsText();
}

double RecordScope::Amount(Origin origin, std::string_view name) const {
    const int i = IndexOf(origin, name);
    if (i >= 0)
        if (const RecordValue* v = Get(origin)->Peek(i)) return v->AsAmount();
    return Value(origin, name).AsAmount();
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

// A field whose text changes from record to record (a column's value, a literal with steps or a
// rule), with where it sits in the record when every field before it fills its width, the shape
// of its chain, and the fixed text (literals and blanks, joined when binding) that follows it.
struct RecordWriter::FieldPlan {
    enum class Piece : uint8_t { Column, Literal, Rule };
    Piece piece;
    int slot = -1;                       // Column: its place in columns_
    const RecordField* field = nullptr;
    size_t offset = 0;
    size_t width = 0;
    Shape shape;
    PutField put = PutSteps;
    const RecordValue* const* value = nullptr;   // Column: where current_ holds its value
    DecodedDate* dates = nullptr;                // the dates it decoded last
    std::string after;
};

RecordWriter::RecordWriter(const RecordLayout& layout, const RecordScope& scope)
    : layout_(layout), scope_(scope), bytes_(std::make_unique<RecordBytes>()),
      shifted_(std::make_unique<RecordBytes>()), room_(std::make_unique<char[]>(kWorkRoom)) {
    Plan();
    values_.resize(columns_.size());
    current_.resize(columns_.size());
    dates_.resize(columns_.size() + 1);
    for (FieldPlan& p : fields_) {
        const bool column = p.piece == FieldPlan::Piece::Column;
        p.value = column ? &current_[static_cast<size_t>(p.slot)] : nullptr;
        p.dates = column ? &dates_[static_cast<size_t>(p.slot)] : &dates_.back();
    }
    Pin();
}

// Binds every field that reads a row to its column, each column once, settles each chain's
// shape, and writes the fixed texts where they go in the record.
void RecordWriter::Plan() {
    using Piece = FieldPlan::Piece;
    std::string line;
    for (const RecordField& f : layout_.Fields()) {
        const bool plain = f.stepCount == 0;
        Piece piece = Piece::Rule;
        int slot = -1;
        switch (f.source.origin) {
        case Origin::Spaces:
        case Origin::Literal: {
            if (f.source.origin == Origin::Literal && !plain) {
                piece = Piece::Literal;
                break;
            }
            const std::string text = f.source.origin == Origin::Spaces ? std::string(static_cast<size_t>(f.width), ' ')
                                                                        : std::string(f.source.name ? f.source.name : "");
            if (!fields_.empty()) fields_.back().after += text;
            line += text;
            continue;
        }
        case Origin::Rule: break;
        default: {
            const RecordSource* src = scope_.Get(f.source.origin);
            const int index = src ? src->ColumnIndex(f.source.name) : -1;
            if (index < 0)
                throw ELayoutError("Layout \"" + layout_.Name() + "\": position " + IntToStr(f.start) +
                                   " reads " + f.source.name + ", which the " + OriginName(f.source.origin) +
                                   " rows do not have");
            const std::pair<Origin, int> column{f.source.origin, index};
            auto it = std::find(columns_.begin(), columns_.end(), column);
            slot = static_cast<int>(it - columns_.begin());
            if (it == columns_.end()) columns_.push_back(column);
            piece = Piece::Column;
            break;
        }
        }
        const Shape shape = ShapeOf(f);
        fields_.push_back({piece, slot, &f, line.size(), static_cast<size_t>(f.width), shape, PutterOf(shape), nullptr, nullptr, {}});
        line.append(static_cast<size_t>(f.width), ' ');
    }
    lineSize_ = line.size();
    line_ = std::make_unique<char[]>(lineSize_ + 1);
    std::memcpy(line_.get(), line.data(), lineSize_);
}

// Where each column's value is read: in place for a source that holds its row, else in a copy
// made on every record.
void RecordWriter::Pin() const {
    std::fill(std::begin(pinned_), std::end(pinned_), nullptr);
    copied_.clear();
    for (size_t c = 0; c < columns_.size(); ++c) {
        const RecordSource* src = scope_.Get(columns_[c].first);
        pinned_[static_cast<int>(columns_[c].first)] = src;
        current_[c] = src->Peek(columns_[c].second);
        if (!current_[c]) {
            current_[c] = &values_[c];
            copied_.push_back(static_cast<int>(c));
        }
    }
}

// The current record's values; a source the scope has changed since is pinned again.
void RecordWriter::Refresh() const {
    for (int o = 0; o < kOriginCount; ++o)
        if (pinned_[o] && scope_.Get(static_cast<Origin>(o)) != pinned_[o]) {
            Pin();
            break;
        }
    for (int c : copied_) {
        const auto& [origin, index] = columns_[static_cast<size_t>(c)];
        scope_.Get(origin)->Read(index, values_[static_cast<size_t>(c)]);
    }
}

// The value a field reads in the current record.
inline const RecordValue& RecordWriter::ValueOf(const FieldPlan& p) const {
    if (p.value) return **p.value;
    if (p.piece == FieldPlan::Piece::Literal) value_.SetText(p.field->source.name ? p.field->source.name : "");
    else value_ = p.field->source.rule(scope_);
    return value_;
}

namespace {
// A field's text appended by its steps one by one.
void RunSteps(RecordBytes& out, const RecordField& f, const RecordValue& v, DecodedDate& dates) {
    RunChain(out, v, f.width, std::span<const Step>(f.steps, static_cast<size_t>(f.stepCount)), dates);
}
}  // namespace

// The record is written over the last one: the fixed texts stay where binding wrote them, and
// each field writes its width where it sits. A column that several fields read (a date in three
// formats, say) is read once per record.
void RecordWriter::Build(std::string& record) const {
    Refresh();
    // Held in locals: the record's bytes could alias anything the members hold.
    char* const line = line_.get();
    char* const room = room_.get();
    const size_t count = fields_.size();
    const FieldPlan* const fields = fields_.data();
    for (size_t k = 0; k < count; ++k) {
        const FieldPlan& p = fields[k];
        const size_t width = p.width;
        const RecordValue& v = ValueOf(p);
        if (p.put(line + p.offset, width, p.shape, v, *p.dates, room)) continue;
        RecordBytes& text = *bytes_;
        text.clear();
        RunSteps(text, *p.field, v, *p.dates);
        if (text.size() == width) {
            std::memcpy(line + p.offset, text.data(), width);
            continue;
        }
        BuildShifted(record, k);
        return;
    }
    record.assign(line, lineSize_);
}

// From field k on, whose text (in bytes_) does not fill its width, the record no longer sits
// where binding placed it: the rest is appended, fixed texts included.
void RecordWriter::BuildShifted(std::string& record, size_t k) const {
    RecordBytes& out = *shifted_;
    out.clear();
    out.append(line_.get(), fields_[k].offset);
    out.append(bytes_->data(), bytes_->size());
    out += fields_[k].after;
    for (size_t j = k + 1; j < fields_.size(); ++j) {
        const FieldPlan& p = fields_[j];
        const size_t width = p.width;
        const RecordValue& v = ValueOf(p);
        const size_t at = out.size();
        out.resize(at + width);
        if (!p.put(out.data() + at, width, p.shape, v, *p.dates, room_.get())) {
            out.resize(at);
            RunSteps(out, *p.field, v, *p.dates);
        }
        out += p.after;
    }
    record.assign(out.data(), out.size());
}

RecordWriter::~RecordWriter() = default;

std::string RecordWriter::Build() const {
    std::string out;
    Build(out);
    return out;
}

}  // namespace vorna
