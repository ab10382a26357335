// DbValue: one value as the driver hands it over (null, integer, float, text, blob), the storage of
// record buffers and parameters. Dates travel as floats (day counts) with the date flag set.
#pragma once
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
    double AsDouble() const;      // text parsed; null 0
    int64_t AsInt64() const;      // floats rounded half away; null 0
    std::string AsText() const;   // the database's text form: integers plain, floats with "."
    Variant ToVariant() const;
    static DbValue FromVariant(const Variant& v);

    bool operator==(const DbValue& o) const;
    bool operator!=(const DbValue& o) const { return !(*this == o); }
};

}  // namespace vorna
