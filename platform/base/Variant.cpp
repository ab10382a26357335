/*
 * Converts a tagged value to each plain type and orders two such values, with the type tag
 * deciding which storage member holds the data. Booleans, integers and the raw form of a Currency
 * sit in i_, Double and Date in d_, and text in s_, so a reader must switch on type_ before
 * touching any of them. AsDouble is the common route: AsCurrency, AsDateTime and AsBoolean fall
 * back on it for the types they don't handle themselves. Compare also uses it when the two sides
 * are stored differently, and the header's comparison operators all rest on Compare.
 */
#include "platform/base/Variant.h"

#include <cmath>

#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"

namespace vorna {

// Boolean counts as a number but Date does not, so Compare adds Date itself.
bool Variant::IsNumeric() const {
    switch (type_) {
        case VarType::Smallint: case VarType::Integer: case VarType::Int64: case VarType::Double:
        case VarType::Currency: case VarType::Boolean: return true;
        default: return false;
    }
}

std::string Variant::AsString() const {
    switch (type_) {
        case VarType::Empty: case VarType::Null: return {};
        case VarType::Boolean: return i_ ? "True" : "False";
        case VarType::Smallint: case VarType::Integer: case VarType::Int64: return std::to_string(i_);
        case VarType::Double: return FloatToStr(d_);
        case VarType::Currency: return CurrToStr(Currency::FromRaw(i_));
        case VarType::Date: return DateTimeToStr(d_);
        case VarType::String: return s_;
    }
    return {};
}

// The names are indexed by the enum's value, so they must stay in the order of VarType.
static EConvertError NotConvertible(VarType t, const char* to) {
    const char* names[] = {"Empty", "Null", "Boolean", "Smallint", "Integer", "Int64", "Double", "Currency", "Date", "String"};
    return EConvertError(std::string("Could not convert variant of type (") + names[static_cast<int>(t)] + ") into type (" + to + ")");
}

int64_t Variant::AsInt64() const {
    switch (type_) {
        case VarType::Boolean: case VarType::Smallint: case VarType::Integer: case VarType::Int64: return i_;
        case VarType::Double: case VarType::Date: return static_cast<int64_t>(std::llround(d_));
        case VarType::Currency: return Currency::FromRaw(i_).CentsHalfEven() / 100;
        case VarType::String: {
            int64_t v;
            // Whole numbers are tried first because a double can't hold every integer above 2^53.
            // Other text is rounded with halves away from zero, so a text read as 2.5 gives 3.
            if (TryStrToInt64(s_, v)) return v;
            return std::llround(StrToFloat(s_));
        }
        // Empty converts to 0, which leaves Null as the one type that reaches the throw.
        case VarType::Empty: return 0;
        default: throw NotConvertible(type_, "Int64");
    }
}

int Variant::AsInteger() const { return static_cast<int>(AsInt64()); }

double Variant::AsDouble() const {
    switch (type_) {
        case VarType::Boolean: case VarType::Smallint: case VarType::Integer: case VarType::Int64: return static_cast<double>(i_);
        case VarType::Double: case VarType::Date: return d_;
        case VarType::Currency: return Currency::FromRaw(i_).ToDouble();
        case VarType::String: return StrToFloat(s_);
        case VarType::Empty: return 0;
        default: throw NotConvertible(type_, "Double");
    }
}

Currency Variant::AsCurrency() const {
    switch (type_) {
        case VarType::Currency: return Currency::FromRaw(i_);
        case VarType::String: return Currency::FromString(s_);
        case VarType::Null: throw NotConvertible(type_, "Currency");
        // Integers, Boolean, Double, Date and Empty pass through double; Currency and text above
        // avoid that step.
        default: return Currency::FromDouble(AsDouble());
    }
}

TDateTime Variant::AsDateTime() const {
    switch (type_) {
        case VarType::Date: case VarType::Double: return d_;
        case VarType::String: return StrToDateTime(s_);
        case VarType::Null: throw NotConvertible(type_, "Date");
        default: return AsDouble();
    }
}

bool Variant::AsBoolean() const {
    switch (type_) {
        case VarType::String:
            if (s_ == "True" || s_ == "true" || s_ == "TRUE") return true;
            if (s_ == "False" || s_ == "false" || s_ == "FALSE") return false;
            // Other spellings, even "tRUE", are read as a number, where zero is false.
            return AsDouble() != 0;
        case VarType::Null: throw NotConvertible(type_, "Boolean");
        default: return AsDouble() != 0;
    }
}

int Variant::Compare(const Variant& a, const Variant& b) {
    bool ac = a.type_ == VarType::Null || a.type_ == VarType::Empty;
    bool bc = b.type_ == VarType::Null || b.type_ == VarType::Empty;
    if (ac || bc) {
        // Empty sorts before Null, and both before any real value.
        if (ac && bc) return a.type_ == b.type_ ? 0 : (a.type_ == VarType::Empty ? -1 : 1);
        return ac ? -1 : 1;
    }
    auto numeric = [](const Variant& v) { return v.IsNumeric() || v.type_ == VarType::Date; };
    if (a.type_ == VarType::String && b.type_ == VarType::String) return a.s_ < b.s_ ? -1 : (a.s_ > b.s_ ? 1 : 0);
    double x, y;
    if (numeric(a) && numeric(b)) {
        // Two Currency values compare by their raw integers, with no rounding through double.
        if (a.type_ == VarType::Currency && b.type_ == VarType::Currency) return a.i_ < b.i_ ? -1 : (a.i_ > b.i_ ? 1 : 0);
        // What remains on both sides is Boolean or integer, compared in i_ so that large Int64
        // values differing by 1 stay distinct.
        if (a.type_ != VarType::Double && a.type_ != VarType::Date && a.type_ != VarType::Currency &&
            b.type_ != VarType::Double && b.type_ != VarType::Date && b.type_ != VarType::Currency)
            return a.i_ < b.i_ ? -1 : (a.i_ > b.i_ ? 1 : 0);
        x = a.AsDouble(); y = b.AsDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Exactly one side is text by now. The parse into x only tests whether it is a number: "10"
    // against 9 gives 1, though as texts "10" would sort first. Otherwise both become text, so
    // "True" equals a true Boolean.
    const Variant& s = a.type_ == VarType::String ? a : b;
    if (TryStrToFloat(s.s_, x)) {
        x = a.AsDouble(); y = b.AsDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    std::string sa = a.AsString(), sb = b.AsString();
    return sa < sb ? -1 : (sa > sb ? 1 : 0);
}

std::string VarToStr(const Variant& v) { return v.AsString(); }
bool VarIsNull(const Variant& v) { return v.IsNull(); }
bool VarIsEmpty(const Variant& v) { return v.IsEmpty(); }
bool VarIsClear(const Variant& v) { return v.IsNull() || v.IsEmpty(); }

}  // namespace vorna
