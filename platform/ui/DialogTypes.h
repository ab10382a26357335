// The icon kinds and buttons of the platform's message dialog, shared by the dialog functions
// and whoever answers them at the screen.
#pragma once
#include <initializer_list>
#include <string>

namespace vorna {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using enum TMsgDlgType;

enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll,
                        mbYesToAll, mbHelp, mbClose };
using enum TMsgDlgBtn;

// A set of buttons, written as in the platform: {mbYes, mbNo}.
class TMsgDlgButtons {
public:
    TMsgDlgButtons() = default;
    TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn b : buttons) bits_ |= Bit(b);
    }
    bool Has(TMsgDlgBtn b) const { return bits_ & Bit(b); }
    bool Empty() const { return bits_ == 0; }
    void Add(TMsgDlgBtn b) { bits_ |= Bit(b); }
    bool operator==(const TMsgDlgButtons&) const = default;

private:
    static unsigned Bit(TMsgDlgBtn b) { return 1u << static_cast<unsigned>(b); }
    unsigned bits_ = 0;
};

// The box's kind and buttons as a user reads them in the scripted user's trail.
const char* MsgDlgTypeName(TMsgDlgType t);   // "aviso", "erro", "informação", ...
const char* MsgDlgBtnName(TMsgDlgBtn b);     // "Sim", "Não", "OK", ...
std::string MsgDlgButtonsText(const TMsgDlgButtons& b);   // "Sim,Não"

// The modal result a button gives (mrYes for mbYes...).
int ModalResultOf(TMsgDlgBtn b);

}  // namespace vorna
