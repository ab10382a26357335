// RxLib's number edits (currency and calculator edits, with a data-aware calculator edit) and its
// data-aware lookup combo.
#pragma once
#include "platform/ui/DBCtrls.h"

namespace vorna {

// An edit of a number shown through DisplayFormat; typing takes digits, the decimal separator and
// a minus sign.
class TCustomNumEdit : public TCustomComboEdit {
    VORNA_CLASS(TCustomNumEdit, TCustomComboEdit)
public:
    explicit TCustomNumEdit(TComponent* owner = nullptr);
    std::string DisplayFormat = ",0.00";
    int DecimalPlaces = 2;
    double MinValue = 0, MaxValue = 0;   // both 0: no limits
    double Value() const;
    void SetValue(double v);
    void KeyPress(char& key) override;
};

class TCurrencyEdit : public TCustomNumEdit {
    VORNA_CLASS(TCurrencyEdit, TCustomNumEdit)
public:
    using TCustomNumEdit::TCustomNumEdit;
};

class TRxCalcEdit : public TCustomNumEdit {
    VORNA_CLASS(TRxCalcEdit, TCustomNumEdit)
public:
    using TCustomNumEdit::TCustomNumEdit;
};

class TRxDBCalcEdit : public TDataEdit<TRxCalcEdit> {
    VORNA_CLASS(TRxDBCalcEdit, TRxCalcEdit)
public:
    using TDataEdit<TRxCalcEdit>::TDataEdit;
};

class TRxLookupControl : public TDBLookupControl {
    VORNA_CLASS(TRxLookupControl, TCustomControl)
public:
    using TDBLookupControl::TDBLookupControl;
};

class TRxDBLookupCombo : public TRxLookupControl {
    VORNA_CLASS(TRxDBLookupCombo, TRxLookupControl)
public:
    using TRxLookupControl::TRxLookupControl;
};

}  // namespace vorna
