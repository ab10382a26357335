// DbValue: one value as the driver hands it over (null, integer, float, text, blob), the storage of
// record buffers and parameters. Dates travel as floats (day counts) with the date flag set.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorna {

class Variant;

struct DbValue {
    enum Kind : uint8_t { Null, Int, Float, Text, Blob };
    Kind kind = Null;
    bool isDate = false;   // a float that a date column or date function produced
    union {
        int64_t i;
        double d;
    };
    std::string s;   // text (UTF-8) or blob bytes

    DbValue() : i(0) {}
    static DbValue FromInt(int64_t v) { DbValue x; x.kind = Int; x.i = v; return x; }
    static DbValue FromFloat(double v) { DbValue x; x.kind = Float; x.d = v; return x; }
    static DbValue FromDate(double v) { DbValue x; x.kind = Float; x.d = v; x.isDate = true; return x; }
    // Oracle keeps no empty texts: "" is null.
    static DbValue FromText(std::string v) {
        DbValue x;
        if (!v.empty()) { x.kind = Text; x.s = std::move(v); }
        return x;
    }
    static DbValue FromBlob(std::string bytes) {
        DbValue x;
        if (!bytes.empty()) { x.kind = Blob; x.s = std::move(bytes); }
        return x;
    }

    bool IsNull() const { return kind == Null; }
    bool IsNumber() const { return kind == Int || kind == Float; }
    // Text parsed; null 0.
    double AsDouble() const { return kind == Float ? d : kind == Int ? static_cast<double>(i) : TextAsDouble(); }
    int64_t AsInt64() const;      // floats rounded half away; null 0
    std::string AsText() const;   // the database's text form: integers plain, floats with "."
    Variant ToVariant() const;
    static DbValue FromVariant(const Variant& v);

    bool operator==(const DbValue& o) const;
    bool operator!=(const DbValue& o) const { return !(*this == o); }
    // Alike in every respect, kind and date mark included (1 and 1.0 are not): what a kept answer
    // computed from the value may be reused for.
    bool Alike(const DbValue& o) const {
        if (kind != o.kind || isDate != o.isDate) return false;
        switch (kind) {
            case Int: return i == o.i;
            case Float: return d == o.d;
            case Null: return true;
            default: return s == o.s;
        }
    }

private:
    double TextAsDouble() const;   // AsDouble of what is not a number
};

// A value read where it lies: a number, or the bytes of a text or blob that something else holds
// (a statement's current row, a DbValue), valid as long as they are. Rows travel from the driver
// into a data set's records this way, their texts copied once.
struct DbCell {
    DbValue::Kind kind = DbValue::Null;
    bool isDate = false;
    uint32_t size = 0;   // text and blob bytes
    union {
        int64_t i;
        double d;
        const char* bytes;
    };

    DbCell() : i(0) {}
    bool IsNumber() const { return kind == DbValue::Int || kind == DbValue::Float; }
    static DbCell Of(const DbValue& v) {
        DbCell c;
        c.kind = v.kind;
        c.isDate = v.isDate;
        if (v.kind == DbValue::Text || v.kind == DbValue::Blob) {
            c.bytes = v.s.data();
            c.size = static_cast<uint32_t>(v.s.size());
        } else if (v.kind == DbValue::Float) {
            c.d = v.d;
        } else {
            c.i = v.i;
        }
        return c;
    }
};

// The cells of `count` values, out[0 .. count); returns the sum of their texts' and blobs' sizes.
inline size_t CellsOf(const DbValue* values, size_t count, DbCell* out) {
    size_t bytes = 0;
    for (size_t k = 0; k < count; ++k) {
        out[k] = DbCell::Of(values[k]);
        if (values[k].kind == DbValue::Text || values[k].kind == DbValue::Blob) bytes += out[k].size;
    }
    return bytes;
}

// Takes the cells of one row from a source that holds them only during the call; `bytes` is the
// sum of the sizes of its texts and blobs.
class TRowSink {
public:
    virtual void Keep(const DbCell* cells, size_t count, size_t bytes) = 0;

protected:
    ~TRowSink() = default;
};

}  // namespace vorna
