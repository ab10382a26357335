// What every part of the view shares: the Qt application it runs in, text conversions, the
// platform's colours and fonts in Qt's terms, captions with their "&" accelerators, and the
// platform's key codes for Qt's keys.
#pragma once
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <string>

#include "platform/ui/Controls.h"

class QKeyEvent;

namespace vorna::qtview {

// The Qt application, created on first use: Qt's offscreen platform when no display is there and
// QT_QPA_PLATFORM does not say otherwise; the default font Liberation Sans, as the platform's MS
// Sans Serif 8 stands for.
void EnsureApplication();

inline QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
inline std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// A caption as a Qt button shows it: "&" marks the accelerator, "&&" is one "&".
inline QString ButtonText(const std::string& caption) { return Q(caption); }
// The caption without its accelerator marks, as a picture's check reads it.
std::string StripAccelerators(const std::string& caption);
// A label's caption as rich text: the accelerator underlined, the rest escaped.
QString AcceleratorRichText(const std::string& caption);

// A platform colour: false for the system colours the widget's own palette already draws (the
// window, button face and window text colours), so only a colour a form chose is applied.
bool ExplicitColor(TColor color, QColor& out);
// Any platform colour, system colours by their usual look.
QColor ToQColor(TColor color);

// The font a control's TFont stands for: Arial and MS Sans Serif are Liberation Sans.
QFont ToQFont(const TFont& font);
// True when the font is the platform's default one (nothing to apply).
bool DefaultFont(const TFont& font);

// The platform's key for a Qt key event, 0 when it has none; the shift state of its modifiers.
unsigned short VirtualKey(const QKeyEvent& e);
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers);

}  // namespace vorna::qtview
