/*
 * Builds the 7-series tool bar, applies the Enter rule to key presses, and sets field flags on
 * data sets passed in by the caller. The two flag routines keep no state in the form.
 */
#include "frame/forms/C_Global_Form7.h"

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExtCtrls.h"

namespace vorna {

TCF_Global_Form7::TCF_Global_Form7(TComponent* owner) : TForm(owner) {
    SetName("CF_Global_Form7");
    const TBarraFerramentas b = CriaBarraFerramentas(this, 70, 26, true);
    Panel_ToolBar = b.Panel_ToolBar;
    Panel_TopToolBar = b.Panel_TopToolBar;
    ToolBar1 = b.ToolBar1;
    Bevel_Panel = b.Bevel_Panel;
    Panel_Separator_1 = b.Panel_Separator_1;
    Template_Separator1 = CreateComponent<TToolButton>(this, "Template_Separator1", ToolBar1);
    Template_Separator1->Style = TToolButtonStyle::tbsSeparator;
    KeyPreview = true;
    OnKeyPress = [this](TObject* s, char& key) { FormKeyPress(s, key); };
}

void TCF_Global_Form7::FormKeyPress(TObject*, char& key) { RegraEnter(*this, key); }

void TCF_Global_Form7::SetFlagField(TDataSet& dataSet, const std::vector<std::string>& fields,
                                    TProviderFlags flags) {
    for (const std::string& name : fields) {
        TField* f = dataSet.FieldByName(name);
        // Replaces the old flags instead of adding to them. If a later name is unknown, the fields
        // before it have already been changed.
        f->ProviderFlags = flags;
        f->Required = false;
    }
}

void TCF_Global_Form7::SetFlagKey(TDataSet& dataSet, const std::vector<std::string>& keys) {
    // Walks the data set's fields, not the key list, so a key name that matches no field is
    // ignored without an error.
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField* f = dataSet.Fields()[i];
        // Names match without regard to case.
        const bool chave = std::any_of(keys.begin(), keys.end(),
                                       [f](const std::string& k) { return SameText(k, f->FieldName()); });
        // A key field's flags are overwritten, while another field loses only the where bit and
        // can still be updated.
        if (chave) f->ProviderFlags = pfInUpdate | pfInWhere | pfInKey;
        else f->ProviderFlags &= ~static_cast<TProviderFlags>(pfInWhere);
    }
}

}  // namespace vorna
