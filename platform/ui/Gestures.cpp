// The gestures: a focus where the user's hand would give one, then the control's own user entry.
#include "platform/ui/Gestures.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

namespace vorna {

namespace {
// A control that cannot take the focus does not stop the gesture here. Only GestureFocus treats
// that as a false answer.
void FocusIfWindowed(TControl& c) {
    if (c.CanFocus()) c.SetFocus();
}

// Runs the gesture as the control's event; its answer (false: no such gesture) comes back.
template <class F> bool AsEvent(TObject* sender, F&& gesture) {
    // Starts as true, so a gesture cut short by an error in a handler, which DispatchEvent passes
    // to the exception hook, still counts as made. False is left for a gesture the control does
    // not have.
    bool done = true;
    DispatchEvent(sender, [&] { done = gesture(); });
    return done;
}
}  // namespace

void GestureSetText(TControl& c, const std::string& text) {
    AsEvent(&c, [&] {
        FocusIfWindowed(c);
        if (c.ReadOnly()) Beep();
        else c.SetText(text);
        return true;
    });
}

void GestureTypeText(TCustomForm& form, TControl& c, const std::string& text) {
    AsEvent(&c, [&] {
        FocusIfWindowed(c);
        // TypeChar is not told which control is meant, so the focus has to be on c before the
        // first character goes out.
        for (char ch : text) form.TypeChar(ch);
        return true;
    });
}

bool GestureFocus(TControl& c) {
    return AsEvent(&c, [&] {
        if (!c.CanFocus()) return false;
        c.SetFocus();
        return true;
    });
}

// Takes no control and moves no focus: the key goes to the form as it stands.
void GesturePressKey(TCustomForm& form, unsigned short key, TShiftState shift) { form.PressKey(key, shift); }

void GestureClick(TControl& c) {
    AsEvent(&c, [&] {
        FocusIfWindowed(c);
        c.UserClick();
        return true;
    });
}

void GestureDblClick(TControl& c) {
    AsEvent(&c, [&] {
        FocusIfWindowed(c);
        c.DblClick();
        return true;
    });
}

bool GestureCheck(TControl& c, bool checked) {
    return AsEvent(&c, [&] {
        FocusIfWindowed(c);
        return c.UserCheck(checked);
    });
}

bool GestureSelectItem(TControl& c, int index) {
    return AsEvent(&c, [&] {
        FocusIfWindowed(c);
        // The answer says whether there is such an item, not whether the choice changed. A
        // read-only combo box beeps and still gives true.
        return c.UserSelect(index);
    });
}

bool GestureSelectItem(TControl& c, const std::string& itemText) {
    return AsEvent(&c, [&] {
        FocusIfWindowed(c);
        // For the item lists the text is looked up and the index goes on to UserSelect, so an
        // unknown text ends as false.
        return c.UserSelectText(itemText);
    });
}

bool GestureSelectRow(TControl& grid, int row, TShiftState shift) {
    return AsEvent(&grid, [&] {
        FocusIfWindowed(grid);
        return grid.UserSelectRow(row, shift);
    });
}

bool GestureClickCell(TControl& grid, int row, int column) {
    return AsEvent(&grid, [&] {
        FocusIfWindowed(grid);
        return grid.UserClickCell(row, column);
    });
}

bool GestureClickTitle(TControl& grid, int column) {
    // A title click leaves the focus where it is, as does moving a column. Clicks on rows and
    // cells take it.
    return AsEvent(&grid, [&] { return grid.UserTitleClick(column); });
}

bool GestureMoveColumn(TControl& grid, int from, int to) {
    return AsEvent(&grid, [&] { return grid.UserMoveColumn(from, to); });
}

bool GestureClickMenu(TMenuItem& item) {
    // Tested here because TMenuItem::Click gives no answer and looks only at Enabled, so a hidden
    // item would still fire.
    if (!item.Enabled || !item.Visible) return false;
    DispatchEvent(&item, [&] { item.Click(); });
    return true;
}

}  // namespace vorna
