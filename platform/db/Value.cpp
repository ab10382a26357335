/*
 * Converts driver values to numbers, text and variants and back, and compares them. Each
 * conversion picks its path by the stored kind; null gives 0 or an empty text, and text that is no
 * number raises a conversion error.
 */
#include "platform/db/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"

namespace vorna {

// Comma and dot both serve as the decimal mark, so "12,5" reads as 12.5. Thousands marks are
// refused: "1.234,5" turns into "1.234.5" and strtod stops at the second dot.
static bool ParseDecimal(const std::string& s, double& out) {
    std::string t = s;
    for (char& c : t)
        if (c == ',') c = '.';
    char* end = nullptr;
    out = std::strtod(t.c_str(), &end);
    while (end && *end == ' ') ++end;
    return end && *end == 0 && !t.empty();
}

double DbValue::TextAsDouble() const {
    switch (kind) {
        case Int: return static_cast<double>(i);
        case Float: return d;
        case Text: {
            double v;
            if (ParseDecimal(s, v)) return v;
            throw EConvertError("'" + s + "' não é um número válido");
        }
        default: return 0;
    }
}

int64_t DbValue::AsInt64() const {
    switch (kind) {
        case Int: return i;
        case Float: return static_cast<int64_t>(std::llround(d));
        case Text: {
            int64_t v;
            // Whole numbers are tried first because a double cannot hold every integer above 2^53.
            // "2,5" takes the second path and rounds to 3.
            if (TryStrToInt64(s, v)) return v;
            return static_cast<int64_t>(std::llround(AsDouble()));
        }
        default: return 0;
    }
}

std::string DbValue::AsText() const {
    switch (kind) {
        case Int: return std::to_string(i);
        case Float: {
            char buf[40];
            // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3.
            std::snprintf(buf, sizeof buf, "%.15g", d);
            return buf;
        }
        case Text: case Blob: return s;
        default: return {};
    }
}

Variant DbValue::ToVariant() const {
    switch (kind) {
        case Int: return Variant(static_cast<long long>(i));
        case Float: return isDate ? Variant::FromDate(d) : Variant(d);
        case Text: case Blob: return Variant(s);
        default: return Variant::Null();
    }
}

DbValue DbValue::FromVariant(const Variant& v) {
    switch (v.Type()) {
        case VarType::Empty: case VarType::Null: return {};
        case VarType::Boolean: return FromInt(v.AsBoolean() ? 1 : 0);
        case VarType::Smallint: case VarType::Integer: case VarType::Int64: return FromInt(v.AsInt64());
        case VarType::Double: return FromFloat(v.AsDouble());
        case VarType::Currency: {
            Currency c = v.AsCurrency();
            // Raw counts ten-thousandths: 120000 is 12 and becomes an integer, 125000 is 12.5 and
            // becomes a float.
            if (c.Raw() % 10000 == 0) return FromInt(c.Raw() / 10000);
            return FromFloat(c.ToDouble());
        }
        case VarType::Date: return FromDate(v.AsDateTime());
        case VarType::String: return FromText(v.AsString());
    }
    return {};
}

bool DbValue::operator==(const DbValue& o) const {
    // Two nulls are equal here, unlike in SQL. Below, 1 equals 1.0 and the date mark is ignored,
    // but text never equals a number.
    if (kind == Null || o.kind == Null) return kind == o.kind;
    if (IsNumber() && o.IsNumber()) {
        if (kind == Int && o.kind == Int) return i == o.i;
        return AsDouble() == o.AsDouble();
    }
    if (kind != o.kind) return false;
    return s == o.s;
}

}  // namespace vorna
