// The 7-series frame: the tool bar with its separators, Enter moving to the next control, and the
// two routines that mark a data set's fields for the update statements cached updates generate.
#pragma once
#include <string>
#include <vector>

#include "frame/forms/FormKit.h"
#include "platform/db/DB.h"
#include "platform/ui/Forms.h"

namespace vorna {

class TToolButton;

class TCF_Global_Form7 : public TForm {
    VORNA_CLASS(TCF_Global_Form7, TForm)
public:
    explicit TCF_Global_Form7(TComponent* owner = nullptr);

    TPanel* Panel_ToolBar;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TToolButton* Template_Separator1;
    TBevel* Bevel_Panel;
    TPanel* Panel_Separator_1;

    void FormKeyPress(TObject* sender, char& key);
    // Each named field gets the flags and is made not required; an unknown name raises the data
    // set's "field not found" error.
    void SetFlagField(TDataSet& dataSet, const std::vector<std::string>& fields, TProviderFlags flags);
    // The named fields become the key (in update, in where, in key, nothing else); every other
    // field loses in-where.
    void SetFlagKey(TDataSet& dataSet, const std::vector<std::string>& keys);
};

}  // namespace vorna
