// Variant: the platform's tagged value (Null, Empty, Boolean, integers, Double, Currency, Date,
// String). The tag is visible because some routines branch on it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"

namespace vorna {

enum class VarType { Empty, Null, Boolean, Smallint, Integer, Int64, Double, Currency, Date, String };

class Variant {
public:
    Variant() = default;   // Empty
    Variant(bool v) : type_(VarType::Boolean), i_(v) {}
    Variant(int v) : type_(VarType::Integer), i_(v) {}
    Variant(long v) : type_(VarType::Int64), i_(v) {}
    Variant(long long v) : type_(VarType::Int64), i_(v) {}
    Variant(double v) : type_(VarType::Double), d_(v) {}
    Variant(Currency v) : type_(VarType::Currency), i_(v.Raw()) {}
    Variant(const char* v) : type_(VarType::String), s_(v ? v : "") {}
    Variant(std::string v) : type_(VarType::String), s_(std::move(v)) {}
    Variant(std::string_view v) : type_(VarType::String), s_(v) {}
    static Variant Null() { Variant v; v.type_ = VarType::Null; return v; }
    static Variant FromDate(TDateTime d) { Variant v; v.type_ = VarType::Date; v.d_ = d; return v; }
    static Variant FromSmallint(int16_t s) { Variant v; v.type_ = VarType::Smallint; v.i_ = s; return v; }

    VarType Type() const { return type_; }
    bool IsNull() const { return type_ == VarType::Null; }
    bool IsEmpty() const { return type_ == VarType::Empty; }
    bool IsNumeric() const;   // integers, Double, Currency
    bool IsString() const { return type_ == VarType::String; }

    // Conversions; Null and Empty give "" / 0 for AsString, and raise EConvertError for numbers.
    std::string AsString() const;
    int AsInteger() const;
    int64_t AsInt64() const;
    double AsDouble() const;
    Currency AsCurrency() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;

    bool operator==(const Variant& o) const { return Compare(*this, o) == 0; }
    bool operator!=(const Variant& o) const { return !(*this == o); }
    bool operator<(const Variant& o) const { return Compare(*this, o) < 0; }
    // Null and Empty sort first and equal each other only; numbers and dates compare by value;
    // a text against a number compares as numbers when the text is one, else as texts.
    static int Compare(const Variant& a, const Variant& b);

private:
    VarType type_ = VarType::Empty;
    int64_t i_ = 0;
    double d_ = 0;
    std::string s_;
};

std::string VarToStr(const Variant& v);
bool VarIsNull(const Variant& v);
bool VarIsEmpty(const Variant& v);
bool VarIsClear(const Variant& v);   // Null or Empty

}  // namespace vorna
