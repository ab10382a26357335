/*
 * Ties edits, labels, check boxes, combo boxes, radio groups, lookups and a navigator to the
 * fields of a data set. A change notice from the link runs Load, which copies the field into the
 * control; a user's change goes back through a binding that needs the data set in edit mode before
 * it writes. Typed edits hold their text, marked by Modified, until Exit or UpdateData writes it,
 * while choices are written at once. The loading flags tell a refresh from the field apart from a
 * change by the user.
 */
#include "platform/ui/DBCtrls.h"

#include <algorithm>

#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/ScopedFlag.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"

namespace vorna {

// ---------------------------------------------------------------- field link

TField* TFieldDataLink::Field() const {
    // Looked up by name on each call and never kept, so no field pointer outlives a data set that
    // is closed or exchanged.
    if (FieldName.empty() || !Active()) return nullptr;
    return DataSet()->FindField(FieldName);
}

bool TFieldDataLink::CanModify() const {
    TField* f = Field();
    return !ReadOnly && f && !f->ReadOnly && !f->Calculated() && DataSet()->CanModify();
}

void TFieldDataLink::RecordChanged(TField* field) {
    // A null field stands for the whole record, so it concerns this link whatever its field.
    if (!field || field == Field()) Changed();
}

void TFieldDataLink::UpdateData() {
    // Without the Modified test an untouched control would write its display text into the field.
    if (Modified && OnUpdateData) OnUpdateData();
}

// ---------------------------------------------------------------- typed edits

namespace {
// Whether a typed character can belong to the field's text (numbers take digits and signs).
bool ValidFieldChar(const TField& f, char c) {
    // Control characters such as Backspace, and bytes from 128 up, pass whatever the field's type.
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 128) return true;
    if (!f.InheritsFrom("TNumericField")) return true;
    if ((c >= '0' && c <= '9') || c == '+' || c == '-') return true;
    if (f.InheritsFrom("TIntegerField") || f.InheritsFrom("TLargeintField")) return false;
    // Other numeric fields also take the decimal separator and an exponent: 'e' passes for them
    // but not for an integer field.
    return c == FormatSettings().DecimalSeparator || c == 'e' || c == 'E';
}
}  // namespace

TEditBinding::TEditBinding(TEditControl& edit) : edit_(edit) {
    // The callbacks hold this binding's address, so it must stay in place for as long as the link
    // can call them.
    link.OnDataChange = [this] { Load(); };
    link.OnUpdateData = [this] { Write(); };
}

void TEditBinding::Load() {
    TField* f = link.Field();
    // While this is set, EditStarting lets the text in without asking for edit mode and Changed
    // leaves Modified alone.
    loading_ = true;
    try {
        // FieldToText wins when given. Otherwise a focused edit that may be changed gets the
        // field's editing text, and the rest get the formatted display text.
        std::string t = !f             ? ""
                        : FieldToText  ? FieldToText(*f)
                        : edit_.Focused() && link.CanModify() ? f->Text()
                                                              : f->DisplayText();
        // A limit the program gave the edit stands; otherwise the field's size is the limit.
        if (MaxLengthFromField && f && f->InheritsFrom("TStringField") &&
            (edit_.MaxLength == 0 || edit_.MaxLength == tamanhoCampo_)) {
            // Remembering the size tells the field's limit from the program's: after a field of
            // size 10, one of size 20 raises the limit to 20, but a limit of 5 set by the program
            // stays.
            edit_.MaxLength = f->Size;
            tamanhoCampo_ = f->Size;
        }
        edit_.SetText(t);
    } catch (...) {
        // Otherwise one failed load would leave the binding taking later typing for a load.
        loading_ = false;
        throw;
    }
    loading_ = false;
    // Cleared after SetText, so that setting the text can't leave the edit marked as changed.
    link.Modified = false;
    edit_.Modified = false;
}

bool TEditBinding::EditStarting() {
    if (loading_) return true;
    // Edit() asks the data set for edit mode before the first change reaches the control; on
    // refusal the caller must drop that change.
    if (!link.CanModify() || !link.Edit()) {
        Beep();
        return false;
    }
    return true;
}

void TEditBinding::Changed() {
    if (!loading_) link.Modified = true;
}

void TEditBinding::Enter() {
    // Reloading on entry swaps the display text for the editing text, but must not overwrite typed
    // text that is still unwritten.
    if (!link.Modified) Load();
}

void TEditBinding::Exit() {
    if (link.Modified) Write();
    else Load();   // back to the display text
}

bool TEditBinding::FilterKey(char& key) {
    if (key == VK_ESCAPE) {
        // Esc gives the field's value back.
        if (link.Modified) {
            // Esc is used up only when there is typing to undo; an unmodified edit passes it on
            // unchanged.
            Load();
            edit_.SelectAll();
            key = 0;
            return false;
        }
        return true;
    }
    TField* f = link.Field();
    if (f && !ValidFieldChar(*f, key)) {
        Beep();
        key = 0;
        return false;
    }
    return true;
}

void TEditBinding::Write() {
    TField* f = link.Field();
    if (!f) return;
    // If the data set refuses edit mode, the text stays in the edit and Modified stays set.
    if (!link.Editing() && !link.Edit()) return;
    // Cleared before the field is set, so that an UpdateData arriving during the write finds
    // nothing more to write.
    link.Modified = false;
    try {
        if (TextToField) TextToField(*f, edit_.Text());
        else f->SetText(edit_.Text());
    } catch (...) {
        // A rejected text stays pending and selected, so it can be corrected, and the next Exit
        // tries it again.
        link.Modified = true;
        edit_.SelectAll();
        throw;
    }
}

TDateTime TCustomDateEdit::Date() const {
    std::string t = Trim(Text());
    // Blank text is date 0, and SetDate shows 0 as blank, so an empty date survives the round
    // trip. Text that is no date makes StrToDate throw.
    return t.empty() ? 0 : StrToDate(t);
}

void TCustomDateEdit::SetDate(TDateTime d) { SetText(d == 0 ? "" : DateToStr(d)); }

// ---------------------------------------------------------------- choices

bool TChoiceBinding::Write(const std::function<void(TField&)>& write) {
    TField* f = link.Field();
    // The callback runs only once the data set is in edit mode. A missing field is refused with a
    // beep too, and false tells the caller that nothing was written.
    if (!f || !link.CanModify() || !link.Edit()) {
        Beep();
        return false;
    }
    write(*f);
    return true;
}

TDBText::TDBText(TComponent* owner) : TCustomLabel(owner) { link_.OnDataChange = [this] { Load(); }; }
void TDBText::SetDataSource(TDataSource* ds) { link_.SetDataSource(ds); Load(); }
void TDBText::SetDataField(const std::string& name) { link_.FieldName = name; Load(); }
void TDBText::Load() {
    TField* f = link_.Field();
    // Without a field (no data set, or one still closed) a running screen shows nothing: the
    // component's name is what a form designer shows, not a clerk.
    SetCaption(f ? f->DisplayText() : "");
}
std::string TDBText::Caption() const {
    // Read from the field on each call, so the caption is current even between change notices.
    TField* f = link_.Field();
    return f ? f->DisplayText() : TCustomLabel::Caption();
}

TDBCheckBox::TDBCheckBox(TComponent* owner) : TCustomCheckBox(owner) { b_.link.OnDataChange = [this] { Load(); }; }
void TDBCheckBox::SetDataSource(TDataSource* ds) { b_.link.SetDataSource(ds); Load(); }
void TDBCheckBox::SetDataField(const std::string& name) { b_.link.FieldName = name; Load(); }

void TDBCheckBox::Load() {
    TField* f = b_.link.Field();
    loading_ = true;
    TCheckBoxState s = TCheckBoxState::cbUnchecked;
    // A null value, or a text matching neither ValueChecked nor ValueUnchecked, shows as grayed;
    // no field at all shows as unchecked.
    if (f && !f->IsNull()) {
        if (f->InheritsFrom("TBooleanField")) s = f->AsBoolean() ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked;
        else if (SameText(f->AsString(), ValueChecked)) s = TCheckBoxState::cbChecked;
        else if (!SameText(f->AsString(), ValueUnchecked)) s = TCheckBoxState::cbGrayed;
    } else if (f) {
        s = TCheckBoxState::cbGrayed;
    }
    SetState(s);
    loading_ = false;
}

bool TDBCheckBox::UserCheck(bool checked) {
    if (TCustomCheckBox::ReadOnly()) { Beep(); return true; }
    // Only the field is written; the box follows when the change notice runs Load. The answer is
    // true even after a refusal, since it tells that the control has this gesture.
    b_.Write([&](TField& f) {
        if (f.InheritsFrom("TBooleanField")) f.SetAsBoolean(checked);
        else f.SetAsString(checked ? ValueChecked : ValueUnchecked);
    });
    return true;
}

TDBComboBox::TDBComboBox(TComponent* owner) : TCustomComboBox(owner) { b_.link.OnDataChange = [this] { Load(); }; }
void TDBComboBox::SetDataSource(TDataSource* ds) { b_.link.SetDataSource(ds); Load(); }
void TDBComboBox::SetDataField(const std::string& name) { b_.link.FieldName = name; Load(); }

void TDBComboBox::Load() {
    TField* f = b_.link.Field();
    std::string t = f ? f->Text() : "";
    // The members are set directly because SetText would write the value back to the field. A
    // value missing from Items gives index -1 but still shows as text.
    itemIndex_ = Items.IndexOf(t);
    text_ = t;
}

bool TDBComboBox::UserSelect(int index) {
    if (index < 0 || index >= Items.Count()) return false;
    if (TCustomComboBox::ReadOnly()) { Beep(); return true; }
    std::string t = Items[index];
    // Writing the field shows it again at once; the choice is still a change from what was shown.
    const int antes = itemIndex_;
    if (b_.Write([&](TField& f) { f.SetAsString(t); })) {
        // With item 0 shown and item 2 chosen, Load may already have set 2; going back to 0 lets
        // the base class see a move from 0 to 2.
        itemIndex_ = antes;
        TCustomComboBox::UserSelect(index);
    }
    return true;
}

void TDBComboBox::SetText(const std::string& value) {
    // The field comes first: if the write is refused, the shown text stays as it was.
    if (b_.Write([&](TField& f) { f.SetAsString(value); })) TCustomComboBox::SetText(value);
}

TDBRadioGroup::TDBRadioGroup(TComponent* owner) : TCustomRadioGroup(owner) { b_.link.OnDataChange = [this] { Load(); }; }
void TDBRadioGroup::SetDataSource(TDataSource* ds) { b_.link.SetDataSource(ds); Load(); }
void TDBRadioGroup::SetDataField(const std::string& name) { b_.link.FieldName = name; Load(); }

std::string TDBRadioGroup::Value() const {
    int i = ItemIndex();
    if (i < 0) return "";
    // Values may be shorter than Items: with items A, B, C and values 1, 2, the third choice
    // stands for "C". Load and UserSelect follow the same rule and must change together with this
    // one.
    return i < Values.Count() ? Values[i] : Items[i];
}

// The item of the field's value checked; OnChange when that is another item than before (a user's
// choice, a move to another record, a program writing the field).
void TDBRadioGroup::Load() {
    TField* f = b_.link.Field();
    int found = -1;
    if (f)
        for (int i = 0; i < Items.Count() && found < 0; ++i)
            if (f->Text() == (i < Values.Count() ? Values[i] : Items[i])) found = i;
    const int before = ItemIndex();
    // The flag's object lives to the end of Load, so it spans the Changed call as well as the new
    // index.
    const TScopedFlag seguindo(following_);
    TCustomRadioGroup::SetItemIndex(found);
    if (found != before) Changed();
}

bool TDBRadioGroup::UserSelect(int index) {
    if (index < 0 || index >= Items.Count()) return false;
    if (RefuseChoice(index)) return true;
    // The index isn't set here; Load checks the item once the written field reports its change.
    std::string v = index < Values.Count() ? Values[index] : Items[index];
    const TScopedFlag escolhendo(choosing_);
    b_.Write([&](TField& f) { f.SetAsString(v); });
    return true;
}

// ---------------------------------------------------------------- lookups

std::vector<TLookupItem> TLookupBinding::Items() const {
    std::vector<TLookupItem> out;
    TDataSet* ds = listLink.DataSet();
    if (!ds || !ds->Active() || KeyField.empty()) return out;
    // Fields are looked up before DisableControls, so an unknown name can throw with nothing to
    // undo.
    TField* key = ds->FieldByName(KeyField);
    std::vector<TField*> shown;
    const std::string lista = ListField.empty() ? KeyField : ListField;
    for (size_t inicio = 0; inicio <= lista.size();) {
        // For "CODE;NAME" the first round takes 0 to 4 and the second 5 to 9; then inicio is 10
        // and the loop ends. The min turns "no separator found" into the end of the text.
        const size_t fim = std::min(lista.find(';', inicio), lista.size());
        const std::string nome = Trim(lista.substr(inicio, fim - inicio));
        if (!nome.empty()) shown.push_back(ds->FieldByName(nome));
        inicio = fim + 1;
    }
    if (shown.empty()) shown.push_back(key);
    TBookmark bm = ds->GetBookmark();
    // The walk moves the list's real cursor, so its controls are held still until the bookmark has
    // brought it back.
    ds->DisableControls();
    try {
        for (ds->First(); !ds->Eof(); ds->Next()) {
            TLookupItem item{key->AsVariant(), shown.front()->DisplayText(), {}};
            for (TField* f : shown) item.columns.push_back(f->DisplayText());
            out.push_back(std::move(item));
        }
    } catch (...) {
        // Each DisableControls needs its EnableControls, or the list's controls would stay frozen
        // after an error.
        ds->EnableControls();
        throw;
    }
    if (bm && ds->BookmarkValid(bm)) ds->GotoBookmark(bm);
    ds->EnableControls();
    return out;
}

std::string TLookupBinding::DisplayOf(const Variant& key) const {
    if (key.IsNull() || key.IsEmpty()) return "";
    // Each call walks the whole list set again. The first item with the key wins, and an unknown
    // key shows as empty.
    for (const TLookupItem& i : Items())
        if (i.key == key) return i.display;
    return "";
}

void TLookupBinding::Load() {
    TField* f = link.Field();
    // Without a field the key stays, which lets a lookup with no data source keep the one its
    // program set.
    if (f) keyValue = f->IsNull() ? Variant() : f->AsVariant();
    if (OnChange) OnChange();
}

bool TLookupBinding::Choose(const Variant& key) {
    TField* f = link.Field();
    // With a data source the field must accept the key before anything else changes; without one
    // the lookup just keeps the key.
    if (link.DataSource()) {
        if (!f || !link.CanModify() || !link.Edit()) {
            Beep();
            return false;
        }
        f->SetAsVariant(key);
    }
    keyValue = key;
    // Brings the list's cursor to the chosen row, so other controls on that data set show it.
    if (TDataSet* ds = listLink.DataSet(); ds && ds->Active()) ds->Locate(KeyField, key);
    if (OnChange) OnChange();
    return true;
}

TDBLookupControl::TDBLookupControl(TComponent* owner) : TCustomControl(owner) {
    b_.link.OnDataChange = [this] { b_.Load(); };
    b_.OnChange = [this] { Changed(); };
}

void TDBLookupControl::SetDataSource(TDataSource* ds) { b_.link.SetDataSource(ds); b_.Load(); }
void TDBLookupControl::SetDataField(const std::string& name) { b_.link.FieldName = name; b_.Load(); }
void TDBLookupControl::SetKeyValue(const Variant& key) {
    b_.keyValue = key;
    Changed();
}
std::string TDBLookupControl::Text() const { return b_.DisplayOf(b_.keyValue); }

bool TDBLookupControl::ReadOnly() const {
    return TCustomControl::ReadOnly() || (b_.link.DataSource() && !b_.link.CanModify());
}

bool TDBLookupControl::UserSelect(int index) {
    std::vector<TLookupItem> items = b_.Items();
    if (index < 0 || index >= static_cast<int>(items.size())) return false;
    // Tests only the control's own flag; a field that can't be modified is refused, with its beep,
    // in Choose.
    if (TCustomControl::ReadOnly()) { Beep(); return true; }
    b_.Choose(items[index].key);
    return true;
}

bool TDBLookupControl::UserSelectText(const std::string& display) {
    std::vector<TLookupItem> items = b_.Items();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].display == display) return UserSelect(static_cast<int>(i));
    return false;
}

// ---------------------------------------------------------------- navigator

void TDBNavigator::BtnClick(TNavigateBtn button) {
    DispatchEvent(this, [&] {
        // Everything runs in one dispatch, so an exception here or in the data set also skips
        // OnClick. The data set is fetched afterwards and thus reflects what this handler did.
        if (BeforeAction) BeforeAction(this, button);
        TDataSet* ds = link_.DataSet();
        if (ds && ds->Active()) {
            switch (button) {
                case TNavigateBtn::nbFirst: ds->First(); break;
                case TNavigateBtn::nbPrior: ds->Prior(); break;
                case TNavigateBtn::nbNext: ds->Next(); break;
                case TNavigateBtn::nbLast: ds->Last(); break;
                case TNavigateBtn::nbInsert: ds->Insert(); break;
                case TNavigateBtn::nbEdit: ds->Edit(); break;
                case TNavigateBtn::nbPost: ds->Post(); break;
                case TNavigateBtn::nbCancel: ds->Cancel(); break;
                case TNavigateBtn::nbRefresh: ds->Close(); ds->Open(); break;
                case TNavigateBtn::nbDelete:
                    if (!ConfirmDelete || ConfirmRecordDelete())
                        ds->Delete();
                    break;
            }
        }
        // Fires even when the data set is closed or the delete was declined.
        if (OnClick) OnClick(this, button);
    });
}

}  // namespace vorna
