// Fields of a data set: the value of one column of the current record, read and written through
// typed accessors. A field's kind shows in its class (TStringField, TIntegerField, TDateTimeField...);
// the class chain follows the platform's, so "is a TNumericField" works as routines expect.
#pragma once
#include "platform/base/Alignment.h"
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Classes.h"
#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"
#include "platform/base/Variant.h"
#include "platform/db/DB.h"
#include "platform/db/Value.h"

namespace vorna {


class TField : public TComponent {
    VORNA_CLASS(TField, TComponent)
public:
    explicit TField(TComponent* owner = nullptr);
    ~TField() override;

    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(const std::string& name);
    TFieldType DataType() const { return dataType_; }
    TDataSet* DataSet() const { return dataSet_; }
    // Attaches the field to a closed data set as one of its persistent fields.
    void SetDataSet(TDataSet* ds);
    int FieldNo() const { return fieldNo_; }   // 1-based column of the result, 0 for calculated
    int Index() const;
    TFieldKind FieldKind = TFieldKind::fkData;
    bool Calculated() const { return FieldKind == TFieldKind::fkCalculated || FieldKind == TFieldKind::fkInternalCalc; }

    int Size = 0;
    bool Required = false;
    bool ReadOnly = false;
    bool Visible = true;
    int DisplayWidth = 0;
    TAlignment Alignment = TAlignment::taLeftJustify;
    std::string EditMask;
    TProviderFlags ProviderFlags = pfInUpdate | pfInWhere;
    std::string DisplayLabel() const { return displayLabel_.empty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(const std::string& s) { displayLabel_ = s; }

    bool IsNull() const { return Data().IsNull(); }
    void Clear() { SetData(DbValue{}); }
    virtual std::string AsString() const;
    virtual void SetAsString(const std::string& v);
    virtual int AsInteger() const;
    virtual void SetAsInteger(int v);
    virtual int64_t AsLargeInt() const;
    virtual void SetAsLargeInt(int64_t v);
    virtual double AsFloat() const;
    virtual void SetAsFloat(double v);
    virtual Currency AsCurrency() const;
    virtual void SetAsCurrency(Currency v);
    virtual TDateTime AsDateTime() const;
    virtual void SetAsDateTime(TDateTime v);
    virtual bool AsBoolean() const;
    virtual void SetAsBoolean(bool v);
    virtual Variant AsVariant() const;
    virtual void SetAsVariant(const Variant& v);
    Variant Value() const { return AsVariant(); }
    void SetValue(const Variant& v) { SetAsVariant(v); }
    // The value before the pending change of the record (cached updates, edit), and the new one.
    Variant OldValue() const;
    Variant NewValue() const { return AsVariant(); }

    // Text shown (display format, OnGetText) and text edited (edit format).
    std::string DisplayText() const { return TextOf(true); }
    std::string Text() const { return TextOf(false); }
    void SetText(const std::string& s);

    std::function<void(TField* sender)> OnChange;
    std::function<void(TField* sender)> OnValidate;
    std::function<void(TField* sender, std::string& text, bool displayText)> OnGetText;
    std::function<void(TField* sender, const std::string& text)> OnSetText;

    // The stored value of the current record, and writing it (raises outside edit/insert).
    const DbValue& Data() const;
    void SetData(DbValue v);
    // Values a field of this kind keeps (a string field keeps text, a date field a day count).
    virtual DbValue Normalize(DbValue v) const { return v; }

    // Used by the data set.
    void Bind(TDataSet* ds, int fieldNo, int slot) { dataSet_ = ds; fieldNo_ = fieldNo; slot_ = slot; }
    int Slot() const { return slot_; }
    bool Persistent() const { return persistent_; }
    void Detach() { dataSet_ = nullptr; slot_ = -1; }

protected:
    virtual std::string FormatText(bool display) const { return AsString(); }
    TFieldType dataType_ = ftUnknown;

private:
    std::string TextOf(bool display) const;
    std::string fieldName_;
    std::string displayLabel_;
    TDataSet* dataSet_ = nullptr;
    int fieldNo_ = 0;
    int slot_ = -1;
    bool persistent_ = false;
    friend class TDataSet;
};

class TStringField : public TField {
    VORNA_CLASS(TStringField, TField)
public:
    explicit TStringField(TComponent* owner = nullptr) : TField(owner) { dataType_ = ftString; Size = 20; }
    DbValue Normalize(DbValue v) const override;
};

class TNumericField : public TField {
    VORNA_CLASS(TNumericField, TField)
public:
    explicit TNumericField(TComponent* owner = nullptr) : TField(owner) { Alignment = TAlignment::taRightJustify; }
    std::string DisplayFormat;
    std::string EditFormat;
protected:
    std::string FormatText(bool display) const override;
};

class TIntegerField : public TNumericField {
    VORNA_CLASS(TIntegerField, TNumericField)
public:
    explicit TIntegerField(TComponent* owner = nullptr) : TNumericField(owner) { dataType_ = ftInteger; }
    DbValue Normalize(DbValue v) const override;
    std::string AsString() const override;
    Variant AsVariant() const override;
};

class TSmallintField : public TIntegerField {
    VORNA_CLASS(TSmallintField, TIntegerField)
public:
    explicit TSmallintField(TComponent* owner = nullptr) : TIntegerField(owner) { dataType_ = ftSmallint; }
};

class TWordField : public TIntegerField {
    VORNA_CLASS(TWordField, TIntegerField)
public:
    explicit TWordField(TComponent* owner = nullptr) : TIntegerField(owner) { dataType_ = ftWord; }
};

class TAutoIncField : public TIntegerField {
    VORNA_CLASS(TAutoIncField, TIntegerField)
public:
    explicit TAutoIncField(TComponent* owner = nullptr) : TIntegerField(owner) { dataType_ = ftAutoInc; }
};

class TLargeintField : public TNumericField {
    VORNA_CLASS(TLargeintField, TNumericField)
public:
    explicit TLargeintField(TComponent* owner = nullptr) : TNumericField(owner) { dataType_ = ftLargeint; }
    DbValue Normalize(DbValue v) const override;
    std::string AsString() const override;
    Variant AsVariant() const override;
};

class TFloatField : public TNumericField {
    VORNA_CLASS(TFloatField, TNumericField)
public:
    explicit TFloatField(TComponent* owner = nullptr) : TNumericField(owner) { dataType_ = ftFloat; }
    DbValue Normalize(DbValue v) const override;
    std::string AsString() const override;
    Variant AsVariant() const override;
    int Precision = 15;
    bool currency = false;
};

class TCurrencyField : public TFloatField {
    VORNA_CLASS(TCurrencyField, TFloatField)
public:
    explicit TCurrencyField(TComponent* owner = nullptr) : TFloatField(owner) { dataType_ = ftCurrency; currency = true; }
};

// A decimal of up to 4 fraction digits (Size = scale), exact as Currency.
class TBCDField : public TNumericField {
    VORNA_CLASS(TBCDField, TNumericField)
public:
    explicit TBCDField(TComponent* owner = nullptr) : TNumericField(owner) { dataType_ = ftBCD; Size = 4; }
    DbValue Normalize(DbValue v) const override;
    Currency AsCurrency() const override;
    std::string AsString() const override;
    Variant AsVariant() const override;
    int Precision = 18;
    bool currency = false;
};

class TFMTBCDField : public TBCDField {
    VORNA_CLASS(TFMTBCDField, TBCDField)
public:
    explicit TFMTBCDField(TComponent* owner = nullptr) : TBCDField(owner) { dataType_ = ftFMTBcd; }
};

class TDateTimeField : public TField {
    VORNA_CLASS(TDateTimeField, TField)
public:
    explicit TDateTimeField(TComponent* owner = nullptr) : TField(owner) { dataType_ = ftDateTime; }
    DbValue Normalize(DbValue v) const override;
    std::string AsString() const override;
    void SetAsString(const std::string& v) override;
    Variant AsVariant() const override;
    std::string DisplayFormat;
protected:
    std::string FormatText(bool display) const override;
};

class TDateField : public TDateTimeField {
    VORNA_CLASS(TDateField, TDateTimeField)
public:
    explicit TDateField(TComponent* owner = nullptr) : TDateTimeField(owner) { dataType_ = ftDate; }
    std::string AsString() const override;
};

class TTimeField : public TDateTimeField {
    VORNA_CLASS(TTimeField, TDateTimeField)
public:
    explicit TTimeField(TComponent* owner = nullptr) : TDateTimeField(owner) { dataType_ = ftTime; }
    std::string AsString() const override;
};

class TBooleanField : public TField {
    VORNA_CLASS(TBooleanField, TField)
public:
    explicit TBooleanField(TComponent* owner = nullptr) : TField(owner) { dataType_ = ftBoolean; }
    DbValue Normalize(DbValue v) const override;
    std::string AsString() const override;
    Variant AsVariant() const override;
};

class TBlobField : public TField {
    VORNA_CLASS(TBlobField, TField)
public:
    explicit TBlobField(TComponent* owner = nullptr) : TField(owner) { dataType_ = ftBlob; }
    DbValue Normalize(DbValue v) const override;
    // Set when the record's blob was written since it was read.
    bool Modified() const;
    void SetModified(bool m);
    int BlobSize() const { return static_cast<int>(Data().s.size()); }
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;
};

class TMemoField : public TBlobField {
    VORNA_CLASS(TMemoField, TBlobField)
public:
    explicit TMemoField(TComponent* owner = nullptr) : TBlobField(owner) { dataType_ = ftMemo; }
    DbValue Normalize(DbValue v) const override;
};

class TGraphicField : public TBlobField {
    VORNA_CLASS(TGraphicField, TBlobField)
public:
    explicit TGraphicField(TComponent* owner = nullptr) : TBlobField(owner) { dataType_ = ftGraphic; }
};

// The fields of a data set in order; names found without regard to case, through an index of
// their folded names' hashes made on the first look-up after the list or a name changed (controls
// and routines look fields up by name on every read).
class TFields {
public:
    int Count() const { return static_cast<int>(list_.size()); }
    TField* operator[](int i) const { return list_.at(i); }
    TField* Fields(int i) const { return list_.at(i); }
    TField* FindField(std::string_view name) const;
    TField* FieldByName(std::string_view name) const;   // raises "Field 'X' not found"
    int IndexOf(const TField* f) const;
    const std::vector<TField*>& Items() const { return list_; }
    std::vector<TField*>::const_iterator begin() const { return list_.begin(); }
    std::vector<TField*>::const_iterator end() const { return list_.end(); }

private:
    friend class TDataSet;
    friend class TField;
    void Changed() { index_.clear(); }
    std::vector<TField*> list_;
    TDataSet* owner_ = nullptr;
    struct Entry {
        size_t hash;
        TField* field;
    };
    mutable std::vector<Entry> index_;   // by hash, then in list order; empty until needed
};

// Creates the field object of a type (the class a column of that type reads back as).
std::unique_ptr<TField> CreateField(TFieldType type);

}  // namespace vorna
