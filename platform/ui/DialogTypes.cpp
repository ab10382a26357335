#include "platform/ui/DialogTypes.h"

#include "platform/ui/Forms.h"

namespace vorna {

namespace {
struct BtnInfo {
    TMsgDlgBtn button;
    const char* name;
    int result;
};
constexpr BtnInfo kButtons[] = {
    {mbYes, "Yes", mrYes},           {mbNo, "No", mrNo},
    {mbOK, "OK", mrOk},              {mbCancel, "Cancel", mrCancel},
    {mbAbort, "Abort", mrAbort},     {mbRetry, "Retry", mrRetry},
    {mbIgnore, "Ignore", mrIgnore},  {mbAll, "All", mrAll},
    {mbNoToAll, "NoToAll", mrNoToAll}, {mbYesToAll, "YesToAll", mrYesToAll},
    {mbHelp, "Help", mrNone},        {mbClose, "Close", mrClose},
};
}  // namespace

const char* MsgDlgTypeName(TMsgDlgType t) {
    switch (t) {
        case mtWarning: return "warning";
        case mtError: return "error";
        case mtInformation: return "information";
        case mtConfirmation: return "confirmation";
        case mtCustom: break;
    }
    return "none";
}

const char* MsgDlgBtnName(TMsgDlgBtn b) { return kButtons[static_cast<int>(b)].name; }

std::string MsgDlgButtonsText(const TMsgDlgButtons& set) {
    std::string out;
    for (const BtnInfo& b : kButtons)
        if (set.Has(b.button)) out += (out.empty() ? "" : ",") + std::string(b.name);
    return out;
}

int ModalResultOf(TMsgDlgBtn b) { return kButtons[static_cast<int>(b)].result; }

}  // namespace vorna
