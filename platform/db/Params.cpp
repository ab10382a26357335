/*
 * Holds each parameter as one DbValue beside its declared type, converting when a getter is
 * called. The typed setters all pass through SetData, which also marks the parameter as bound. The
 * list owns its parameters through pointers, so a parameter keeps its address while the list grows
 * or is rebuilt around it.
 */
#include "platform/db/Params.h"

#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

// Binds even when the value is null. A caller that only lends a value, as BindParams does with a
// master's field, must call SetBound(false) afterwards.
void TParam::SetData(DbValue v, TFieldType type) {
    value_ = std::move(v);
    DataType = type;
    bound_ = true;
}

// Null counts as a given value here: the parameter becomes bound, so a query sends null instead of
// reading the master's field. DataType stays as it was.
void TParam::Clear() {
    value_ = DbValue{};
    bound_ = true;
}

std::string TParam::AsString() const {
    // Dates are stored as Float too, so this test has to precede the plain number case.
    if (value_.kind == DbValue::Float && value_.isDate) return DateTimeToStr(value_.d);
    if (value_.kind == DbValue::Float) return FloatToStr(value_.d);
    return value_.AsText();
}
void TParam::SetAsString(const std::string& v) { SetData(DbValue::FromText(v), ftString); }
int TParam::AsInteger() const { return static_cast<int>(AsLargeInt()); }
void TParam::SetAsInteger(int v) { SetData(DbValue::FromInt(v), ftInteger); }
int64_t TParam::AsLargeInt() const { return value_.AsInt64(); }
void TParam::SetAsLargeInt(int64_t v) { SetData(DbValue::FromInt(v), ftLargeint); }
double TParam::AsFloat() const {
    if (value_.kind == DbValue::Text) return StrToFloat(value_.s);
    return value_.AsDouble();
}
void TParam::SetAsFloat(double v) { SetData(DbValue::FromFloat(v), ftFloat); }
Currency TParam::AsCurrency() const {
    // Raw currency counts ten-thousandths, so 12 becomes 120000. Whole numbers skip the double and
    // its rounding.
    if (value_.kind == DbValue::Int) return Currency::FromRaw(value_.i * 10000);
    return Currency::FromDouble(AsFloat());
}
void TParam::SetAsCurrency(Currency v) {
    // Raw 120000 has no fraction and is stored as the integer 12; 125000 is stored as the float
    // 12.5. DataType is ftCurrency either way.
    SetData(v.Raw() % 10000 == 0 ? DbValue::FromInt(v.Raw() / 10000) : DbValue::FromFloat(v.ToDouble()), ftCurrency);
}
TDateTime TParam::AsDateTime() const {
    if (value_.kind == DbValue::Text) return StrToDateTime(value_.s);
    return value_.AsDouble();
}
void TParam::SetAsDateTime(TDateTime v) { SetData(DbValue::FromDate(v), ftDateTime); }
void TParam::SetAsDate(TDateTime v) { SetData(DbValue::FromDate(v), ftDate); }
void TParam::SetAsBlob(const std::string& bytes) { SetData(DbValue::FromBlob(bytes), ftBlob); }
void TParam::SetAsMemo(const std::string& text) { SetData(DbValue::FromText(text), ftMemo); }
bool TParam::AsBoolean() const { return value_.AsInt64() != 0; }
void TParam::SetAsBoolean(bool v) { SetData(DbValue::FromInt(v ? 1 : 0), ftBoolean); }
Variant TParam::AsVariant() const { return value_.ToVariant(); }

void TParam::SetAsVariant(const Variant& v) {
    TFieldType t = ftUnknown;
    switch (v.Type()) {
        case VarType::String: t = ftString; break;
        case VarType::Smallint: case VarType::Integer: t = ftInteger; break;
        case VarType::Int64: t = ftLargeint; break;
        case VarType::Double: t = ftFloat; break;
        case VarType::Currency: t = ftCurrency; break;
        case VarType::Date: t = ftDateTime; break;
        case VarType::Boolean: t = ftBoolean; break;
        // A variant of any other type says nothing about the field type, so the declared one is
        // kept.
        default: t = DataType; break;
    }
    SetData(DbValue::FromVariant(v), t);
}

// The name is not copied, and an unbound source leaves this parameter unbound as well.
void TParam::Assign(const TParam& other) {
    value_ = other.value_;
    DataType = other.DataType;
    ParamType = other.ParamType;
    bound_ = other.bound_;
}

TParam* TParams::FindParam(std::string_view name) const {
    for (const auto& p : items_)
        if (SameText(p->Name(), name)) return p.get();
    return nullptr;
}

TParam& TParams::ParamByName(std::string_view name) const {
    TParam* p = FindParam(name);
    if (!p) throw EDatabaseError("Parameter '" + std::string(name) + "' not found");
    return *p;
}

TParam& TParams::CreateParam(TFieldType type, const std::string& name, TParamType paramType) {
    items_.push_back(std::make_unique<TParam>(name));
    items_.back()->DataType = type;
    items_.back()->ParamType = paramType;
    return *items_.back();
}

void TParams::Rebuild(const std::vector<std::string>& names) {
    std::vector<std::unique_ptr<TParam>> next;
    for (const std::string& n : names) {
        std::unique_ptr<TParam> keep;
        // Kept parameters are moved out of items_, leaving null slots that the p test must skip.
        // From A, B to names B, C: B moves over with its value, C starts unbound, and A is
        // destroyed when items_ is replaced.
        for (auto& p : items_)
            if (p && SameText(p->Name(), n)) { keep = std::move(p); break; }
        next.push_back(keep ? std::move(keep) : std::make_unique<TParam>(n));
    }
    items_ = std::move(next);
}

}  // namespace vorna
