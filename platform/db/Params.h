// Parameters of a query (":NAME" in its text) and of update statements: typed values bound by name.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"
#include "platform/base/Variant.h"
#include "platform/db/DB.h"
#include "platform/db/Value.h"

namespace vorna {

enum class TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

class TParam {
public:
    explicit TParam(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    TFieldType DataType = ftUnknown;
    TParamType ParamType = TParamType::ptInput;
    // Whether a value was ever given (an unbound input parameter is refused when the query runs).
    bool Bound() const { return bound_; }
    void SetBound(bool b) { bound_ = b; }

    bool IsNull() const { return value_.IsNull(); }
    void Clear();
    std::string AsString() const;
    void SetAsString(const std::string& v);
    int AsInteger() const;
    void SetAsInteger(int v);
    int64_t AsLargeInt() const;
    void SetAsLargeInt(int64_t v);
    double AsFloat() const;
    void SetAsFloat(double v);
    Currency AsCurrency() const;
    void SetAsCurrency(Currency v);
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime v);
    void SetAsDate(TDateTime v);
    void SetAsBlob(const std::string& bytes);
    void SetAsMemo(const std::string& text);
    bool AsBoolean() const;
    void SetAsBoolean(bool v);
    Variant AsVariant() const;
    void SetAsVariant(const Variant& v);
    Variant Value() const { return AsVariant(); }
    void SetValue(const Variant& v) { SetAsVariant(v); }

    const DbValue& Data() const { return value_; }
    void SetData(DbValue v, TFieldType type);
    void Assign(const TParam& other);

private:
    std::string name_;
    DbValue value_;
    bool bound_ = false;
};

class TParams {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TParam& operator[](int i) { return *items_.at(i); }
    const TParam& operator[](int i) const { return *items_.at(i); }
    TParam& Items(int i) { return *items_.at(i); }
    TParam* FindParam(std::string_view name) const;
    TParam& ParamByName(std::string_view name) const;   // raises "Parameter 'X' not found"
    TParam& CreateParam(TFieldType type, const std::string& name, TParamType paramType = TParamType::ptInput);
    void Clear() { items_.clear(); }
    // Replaces the list by the names given, keeping the values of names that stay.
    void Rebuild(const std::vector<std::string>& names);

private:
    std::vector<std::unique_ptr<TParam>> items_;
};

}  // namespace vorna
