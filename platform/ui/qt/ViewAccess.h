// The person's windows and widgets, for tests that drive them with Qt's own input events (and for
// a host's test hook): the window of a form, the widget that draws a control.
#pragma once

class QWidget;

namespace vorna {
class QtPerson;
class TControl;
class TCustomForm;
}  // namespace vorna

namespace vorna::qtview {

QWidget* WindowOf(QtPerson& person, const TCustomForm& form);
// The widget placed in the layout for the control (an edit's box with its buttons, say).
QWidget* WidgetOf(QtPerson& person, const TControl& control);
// The part that takes the keyboard: an edit's line, a grid's table.
QWidget* FocusWidgetOf(QtPerson& person, const TControl& control);
// Brings every window up to date now.
void SyncWindows(QtPerson& person);

}  // namespace vorna::qtview
