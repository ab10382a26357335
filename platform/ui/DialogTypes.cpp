/*
 * Gives the Portuguese names of message types and buttons, and the modal result of each button.
 * Both button lookups and the listing of a set read one table, indexed by the button's enum value.
 */
#include "platform/ui/DialogTypes.h"

#include "platform/ui/Forms.h"

namespace vorna {

namespace {
struct BtnInfo {
    TMsgDlgBtn button;
    const char* name;
    int result;
};
// The rows follow the order of TMsgDlgBtn, since the lookups index by value: mbCancel is 3 and row
// 3 is "Cancelar". A button added to the enum needs its row at the same position.
constexpr BtnInfo kButtons[] = {
    {mbYes, "Sim", mrYes},             {mbNo, "Não", mrNo},
    {mbOK, "OK", mrOk},                {mbCancel, "Cancelar", mrCancel},
    {mbAbort, "Abortar", mrAbort},     {mbRetry, "Repetir", mrRetry},
    {mbIgnore, "Ignorar", mrIgnore},   {mbAll, "Todos", mrAll},
    {mbNoToAll, "Não para todos", mrNoToAll}, {mbYesToAll, "Sim para todos", mrYesToAll},
    {mbHelp, "Ajuda", mrNone},         {mbClose, "Fechar", mrClose},
};
}  // namespace

const char* MsgDlgTypeName(TMsgDlgType t) {
    switch (t) {
        case mtWarning: return "aviso";
        case mtError: return "erro";
        case mtInformation: return "informação";
        case mtConfirmation: return "confirmação";
        case mtCustom: break;
    }
    return "sem ícone";
}

const char* MsgDlgBtnName(TMsgDlgBtn b) { return kButtons[static_cast<int>(b)].name; }

// Names come in table order, not in the order the caller wrote: {mbNo, mbYes} gives "Sim,Não". An
// empty set gives an empty string.
std::string MsgDlgButtonsText(const TMsgDlgButtons& set) {
    std::string out;
    for (const BtnInfo& b : kButtons)
        if (set.Has(b.button)) out += (out.empty() ? "" : ",") + std::string(b.name);
    return out;
}

int ModalResultOf(TMsgDlgBtn b) { return kButtons[static_cast<int>(b)].result; }

}  // namespace vorna
