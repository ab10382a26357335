// Data-aware controls: a control bound to a data source and a field shows the current record's
// field, follows scrolling, and writes what the user enters into the field, putting the data set
// into edit state first. Typed text is written when the control is left or the record posted;
// a choice (check box, combo, radio group, lookup) is written at once.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"

namespace vorna {

// The link of a control to one field of its data source's data set.
class TFieldDataLink : public TDataLink {
public:
    std::string FieldName;
    TField* Field() const;
    // The control may write: a field, not read-only, in a data set that can be modified.
    bool CanModify() const;
    bool Modified = false;
    std::function<void()> OnDataChange, OnUpdateData;

    void ActiveChanged() override { Changed(); }
    void RecordChanged(TField* field) override;
    void LayoutChanged() override { Changed(); }
    void UpdateData() override;

private:
    void Changed() { if (OnDataChange) OnDataChange(); }
};

// The shared behaviour of the typed data-aware edits (plain, masked, memo, date, grid-pack).
class TEditBinding {
public:
    explicit TEditBinding(TEditControl& edit);
    TFieldDataLink link;
    bool CanModify() const { return link.CanModify(); }
    void Load();
    bool EditStarting();
    void Changed();
    void Enter();
    void Exit();
    bool FilterKey(char& key);
    void Write();
    // How an edit that shows only part of its field reads and writes it (a time edit: the time
    // of day); unset, the edit shows the field's text and writes its text into the field.
    std::function<std::string(const TField&)> FieldToText;
    std::function<void(TField&, const std::string&)> TextToField;
    // A single-line edit takes its text field's size as its maximum length at every load, unless
    // the program gave it a limit of its own; a memo keeps the maximum its screen gives it.
    bool MaxLengthFromField = true;

private:
    TEditControl& edit_;
    bool loading_ = false;
    int tamanhoCampo_ = 0;   // the field size the edit last took as its limit
};

template <class Base>
class TDataEdit : public Base {
public:
    explicit TDataEdit(TComponent* owner = nullptr) : Base(owner), binding_(*this) {
        binding_.MaxLengthFromField = !requires { Base::WantReturns; };
    }
    TDataSource* DataSource() const { return binding_.link.DataSource(); }
    void SetDataSource(TDataSource* ds) { binding_.link.SetDataSource(ds); binding_.Load(); }
    const std::string& DataField() const { return binding_.link.FieldName; }
    void SetDataField(const std::string& name) { binding_.link.FieldName = name; binding_.Load(); }
    TField* Field() const { return binding_.link.Field(); }
    // Read-only too while the field cannot be written (no data set, read-only field or set).
    bool ReadOnly() const override { return Base::ReadOnly() || !binding_.CanModify(); }
    void DoEnter() override { binding_.Enter(); Base::DoEnter(); }
    // Writes a pending text into the field; an invalid one raises and keeps the focus.
    void DoExit() override { binding_.Exit(); Base::DoExit(); }
    void KeyPress(char& key) override { if (binding_.FilterKey(key)) Base::KeyPress(key); }

protected:
    bool EditStarting() override { return binding_.EditStarting(); }
    void Changed() override { binding_.Changed(); Base::Changed(); }
    TEditBinding binding_;
};

class TDBEdit : public TDataEdit<TCustomMaskEdit> {
    VORNA_CLASS(TDBEdit, TCustomMaskEdit)
public:
    using TDataEdit<TCustomMaskEdit>::TDataEdit;
};

class TDBMemo : public TDataEdit<TCustomMemo> {
    VORNA_CLASS(TDBMemo, TCustomMemo)
public:
    using TDataEdit<TCustomMemo>::TDataEdit;
};

// A data-aware memo of plain text under the rich edit's names.
class TDBRichEdit : public TDataEdit<TCustomRichEdit> {
    VORNA_CLASS(TDBRichEdit, TCustomRichEdit)
public:
    using TDataEdit<TCustomRichEdit>::TDataEdit;
};

// RxLib's edit family: an edit with a button (combo edit), the date edit and its data-aware form.
class TCustomComboEdit : public TCustomMaskEdit {
    VORNA_CLASS(TCustomComboEdit, TCustomMaskEdit)
public:
    using TCustomMaskEdit::TCustomMaskEdit;
    TNotifyEvent OnButtonClick;
    void ButtonClick() { DispatchEvent(this, [this] { if (OnButtonClick) OnButtonClick(this); }); }
};

class TCustomDateEdit : public TCustomComboEdit {
    VORNA_CLASS(TCustomDateEdit, TCustomComboEdit)
public:
    using TCustomComboEdit::TCustomComboEdit;
    // The text read as a date; 0 for an empty text.
    TDateTime Date() const;
    void SetDate(TDateTime d);
};

class TDateEdit : public TCustomDateEdit {
    VORNA_CLASS(TDateEdit, TCustomDateEdit)
public:
    using TCustomDateEdit::TCustomDateEdit;
};

class TDBDateEdit : public TDataEdit<TCustomDateEdit> {
    VORNA_CLASS(TDBDateEdit, TCustomDateEdit)
public:
    using TDataEdit<TCustomDateEdit>::TDataEdit;
};

// The bound choice controls share one small link holder.
class TChoiceBinding {
public:
    TFieldDataLink link;
    // Starts editing and writes the value; false (with a beep) when the field cannot be written.
    bool Write(const std::function<void(TField&)>& write);
};

class TDBText : public TCustomLabel {
    VORNA_CLASS(TDBText, TCustomLabel)
public:
    explicit TDBText(TComponent* owner = nullptr);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* ds);
    const std::string& DataField() const { return link_.FieldName; }
    void SetDataField(const std::string& name);
    TField* Field() const { return link_.Field(); }
    // The field's text as shown now: a display format or a text handler set after the data set
    // opened shows at once, as a label painted again would.
    std::string Caption() const override;

private:
    void Load();
    TFieldDataLink link_;
};

class TDBCheckBox : public TCustomCheckBox {
    VORNA_CLASS(TDBCheckBox, TCustomCheckBox)
public:
    explicit TDBCheckBox(TComponent* owner = nullptr);
    TDataSource* DataSource() const { return b_.link.DataSource(); }
    void SetDataSource(TDataSource* ds);
    const std::string& DataField() const { return b_.link.FieldName; }
    void SetDataField(const std::string& name);
    TField* Field() const { return b_.link.Field(); }
    std::string ValueChecked = "True", ValueUnchecked = "False";
    bool ReadOnly() const override { return TCustomCheckBox::ReadOnly() || !b_.link.CanModify(); }
    bool UserCheck(bool checked) override;
    void UserClick() override { UserCheck(!Checked()); }

private:
    void Load();
    TChoiceBinding b_;
    bool loading_ = false;
};

class TDBComboBox : public TCustomComboBox {
    VORNA_CLASS(TDBComboBox, TCustomComboBox)
public:
    explicit TDBComboBox(TComponent* owner = nullptr);
    TDataSource* DataSource() const { return b_.link.DataSource(); }
    void SetDataSource(TDataSource* ds);
    const std::string& DataField() const { return b_.link.FieldName; }
    void SetDataField(const std::string& name);
    TField* Field() const { return b_.link.Field(); }
    bool ReadOnly() const override { return TCustomComboBox::ReadOnly() || !b_.link.CanModify(); }
    bool UserSelect(int index) override;
    void SetText(const std::string& value) override;

protected:
    void Load();
    TChoiceBinding b_;
};

class TDBRadioGroup : public TCustomRadioGroup {
    VORNA_CLASS(TDBRadioGroup, TCustomRadioGroup)
public:
    explicit TDBRadioGroup(TComponent* owner = nullptr);
    TDataSource* DataSource() const { return b_.link.DataSource(); }
    void SetDataSource(TDataSource* ds);
    const std::string& DataField() const { return b_.link.FieldName; }
    void SetDataField(const std::string& name);
    TField* Field() const { return b_.link.Field(); }
    // The field's value for each item (the item's text when Values is shorter).
    TStringList Values;
    std::string Value() const;
    bool ReadOnly() const override { return TCustomRadioGroup::ReadOnly() || !b_.link.CanModify(); }
    bool UserSelect(int index) override;
    // True while the group follows its field (a move to another record, a program writing the
    // field) rather than a user's choice; a click handler meant for the user's choices checks it.
    bool FollowingField() const { return following_ && !choosing_; }

private:
    void Load();
    TChoiceBinding b_;
    bool following_ = false;
    bool choosing_ = false;
};

// The key and display texts of a lookup list: the rows of the list data set. `columns` holds the
// texts of every list field, as the drop-down shows them; `display` is the first one's.
struct TLookupItem {
    Variant key;
    std::string display;
    std::vector<std::string> columns;
};

// Lookup combos: the field holds a key of the list data set; the combo shows the display field.
// ListField may name several fields separated by ";": the drop-down shows them all, the box the
// first.
class TLookupBinding {
public:
    TFieldDataLink link;      // the bound field (optional)
    TDataLink listLink;       // the list data set
    std::string KeyField, ListField;
    std::vector<TLookupItem> Items() const;
    Variant keyValue;
    std::string DisplayOf(const Variant& key) const;
    void Load();
    // Chooses a key: writes the field (when bound) and moves the list data set to it.
    bool Choose(const Variant& key);
    std::function<void()> OnChange;
};

class TDBLookupControl : public TCustomControl {
    VORNA_CLASS(TDBLookupControl, TCustomControl)
public:
    explicit TDBLookupControl(TComponent* owner = nullptr);
    TDataSource* DataSource() const { return b_.link.DataSource(); }
    void SetDataSource(TDataSource* ds);
    const std::string& DataField() const { return b_.link.FieldName; }
    void SetDataField(const std::string& name);
    TField* Field() const { return b_.link.Field(); }
    TDataSource* ListSource() const { return b_.listLink.DataSource(); }
    void SetListSource(TDataSource* ds) { b_.listLink.SetDataSource(ds); }
    const std::string& KeyField() const { return b_.KeyField; }
    void SetKeyField(const std::string& f) { b_.KeyField = f; }
    const std::string& ListField() const { return b_.ListField; }
    void SetListField(const std::string& f) { b_.ListField = f; }
    Variant KeyValue() const { return b_.keyValue; }
    void SetKeyValue(const Variant& key);
    std::vector<TLookupItem> Items() const { return b_.Items(); }
    std::string Text() const override;
    std::string Caption() const override { return ""; }
    bool HasCaption() const override { return false; }
    bool ReadOnly() const override;
    bool UserSelect(int index) override;
    bool UserSelectText(const std::string& display) override;
    std::string DumpValue() const override { return "\"" + Text() + "\""; }

protected:
    TLookupBinding b_;
};

class TDBLookupComboBox : public TDBLookupControl {
    VORNA_CLASS(TDBLookupComboBox, TDBLookupControl)
public:
    using TDBLookupControl::TDBLookupControl;
    int DropDownRows = 7;
};

enum class TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost,
                          nbCancel, nbRefresh };

class TDBNavigator : public TCustomPanel {
    VORNA_CLASS(TDBNavigator, TCustomPanel)
public:
    explicit TDBNavigator(TComponent* owner = nullptr) : TCustomPanel(owner) {}
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* ds) { link_.SetDataSource(ds); }
    bool ConfirmDelete = true;
    std::function<void(TObject* sender, TNavigateBtn button)> OnClick, BeforeAction;
    // Runs the button's action on the data set (delete asks first when ConfirmDelete).
    void BtnClick(TNavigateBtn button);

private:
    TDataLink link_;
};

}  // namespace vorna
