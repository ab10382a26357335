// The control routines of the shared helper unit (U_Funcoes.h): switching a screen's controls
// between editable and read-only by their classes, descendants included or exact.
#include "frame/U_Funcoes.h"
#include "platform/ui/Controls.h"

namespace vorna {

// The shared header spells the colour out without including the UI header, so a change of clMenu
// stops the build here instead of letting the two values drift apart.
static_assert(kCorMenu == clMenu, "one menu colour for every read-only control");

namespace {

// Descendants match too, so in an else-if chain the order of the tests decides which branch a
// derived class takes.
bool InheritsAny(const TControl* c, std::initializer_list<const char*> classes) {
    for (const char* name : classes)
        if (c->InheritsFrom(name)) return true;
    return false;
}

bool IsAnyOf(const TControl* c, std::initializer_list<const char*> classes) {
    for (const char* name : classes)
        if (c->IsClass(name)) return true;
    return false;
}

}  // namespace

// Nested containers are handled first, then the container itself is tested like any other child.
// TEdit and TDBEdit come before TCustomEdit so that a control matching both becomes read-only but
// stays enabled; the other listed classes are enabled or disabled.
void HabilitaControles(TWinControl* container, bool habilita) {
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        auto* windowed = dynamic_cast<TWinControl*>(child);
        if (windowed && windowed->ControlCount() > 0) HabilitaControles(windowed, habilita);
        if (InheritsAny(child, {"TEdit", "TDBEdit"}))
            child->SetReadOnly(!habilita);
        else if (InheritsAny(child, {"TCustomEdit", "TButton", "TSpeedButton", "TCustomRadioGroup", "TCheckBox",
                                     "TDBCheckBox", "TcxRadioGroup", "TcxDBRadioGroup", "TcxDateEdit",
                                     "TcxDBDateEdit", "TDBLookupComboBox", "TcxGrid", "TcxDBCheckBox",
                                     "TcxDBSpinEdit"}))
            child->SetEnabled(habilita);
    }
}

// Pass only 0 or 1: the branches compare differently, so a 2 would disable buttons while making
// edits editable. Edits are picked here by ancestry but changed by ModoEdicaoControle, which wants
// exact classes, so a derived edit missing from its list stays as it was.
void ModoEdicaoControles(TWinControl* container, int modo) {
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        auto* windowed = dynamic_cast<TWinControl*>(child);
        // An editor of the grid pack holds one inner control: it counts as a control itself.
        if (windowed && windowed->ControlCount() > 1)
            ModoEdicaoControles(windowed, modo);
        else if (InheritsAny(child, {"TEdit", "TDBEdit", "TCustomEdit"}))
            ModoEdicaoControle(child, modo);
        else if (child->InheritsFrom("TcxDBRadioGroup"))
            child->SetReadOnly(modo == 0);
        else if (InheritsAny(child, {"TButton", "TSpeedButton", "TCustomRadioGroup", "TCheckBox", "TDBCheckBox",
                                     "TcxRadioGroup"}))
            child->SetEnabled(modo == 1);
        else if (InheritsAny(child, {"TcxDateEdit", "TcxDBDateEdit", "TDBLookupComboBox", "TcxDBCalcEdit",
                                     "TDBComboBox"}))
            ModoEdicaoControle(child, modo);
    }
}

void ModoEdicaoControle(TControl* controle, int modo) {
    if (!IsAnyOf(controle, {"TEdit", "TDBEdit", "TMemo", "TDBMemo", "TcxDateEdit", "TcxDBDateEdit",
                            "TDBLookupComboBox", "TDBDateEdit", "TcxDBCalcEdit", "TDBComboBox", "TcxDBMemo"}))
        return;
    // For this class only read-only and colour are switched; Enabled and TabStop keep whatever the
    // form gave them.
    const bool cxMemo = controle->IsClass("TcxDBMemo");
    if (modo != 0) {
        if (!cxMemo) {
            controle->SetEnabled(true);
            controle->TabStop = true;
        }
        controle->SetReadOnly(false);
        controle->Color = clWhite;
    } else {
        controle->SetReadOnly(true);
        // Memos stay reachable with Tab while read-only; the other controls leave the tab order
        // until mode 1 puts them back.
        if (!cxMemo) controle->TabStop = IsAnyOf(controle, {"TMemo", "TDBMemo"});
        controle->Color = kCorMenu;
    }
}

void HabilitaEdicaoControle(TControl* controle, bool habilita) { ModoEdicaoControle(controle, habilita ? 1 : 0); }

}  // namespace vorna
