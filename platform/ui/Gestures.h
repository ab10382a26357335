// A user's gestures on a form's controls, made the same way by the scripted user (UiDriver's
// steps) and by a person at the view: each runs as the control's own event (an error escaping a
// handler goes to the application's exception hook, naming the control), focusing the control
// first where a user's gesture would. A gesture the control has no such thing for answers false
// and does nothing (a label cannot be checked, a grid has no row 9).
#pragma once
#include <string>

#include "platform/ui/Keys.h"

namespace vorna {

class TControl;
class TCustomForm;
class TMenuItem;

// Replaces the text (a read-only control beeps instead).
void GestureSetText(TControl& c, const std::string& text);
// Types each character into the control, through the form's key-press path.
void GestureTypeText(TCustomForm& form, TControl& c, const std::string& text);
// False when the control cannot take the focus.
bool GestureFocus(TControl& c);
void GesturePressKey(TCustomForm& form, unsigned short key, TShiftState shift);
void GestureClick(TControl& c);
void GestureDblClick(TControl& c);
bool GestureCheck(TControl& c, bool checked);
bool GestureSelectItem(TControl& c, int index);
bool GestureSelectItem(TControl& c, const std::string& itemText);
bool GestureSelectRow(TControl& grid, int row, TShiftState shift);
bool GestureClickCell(TControl& grid, int row, int column);
bool GestureClickTitle(TControl& grid, int column);
bool GestureMoveColumn(TControl& grid, int from, int to);
// False when the item is disabled or hidden.
bool GestureClickMenu(TMenuItem& item);

}  // namespace vorna
