// The view's application object, conversions and key table.
#include "platform/ui/qt/QtBase.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vorna::qtview {

namespace {
// Sets up the single Qt application and translates between the model's values and Qt's: captions,
// colours, fonts, shift states and keys. EnsureApplication has to run before any widget is made;
// calling it again does nothing. The conversions keep no state, and values they have no match for
// get a fallback, such as black for a colour or 0 for a key.
int g_argc = 1;
char g_arg0[] = "vorna";
// QApplication keeps referring to argc and argv for as long as it lives, so they have static
// storage and not a function's stack.
char* g_argv[] = {g_arg0, nullptr};

// The process's one Qt application, made on the first screen drawn and kept to the end: a
// QApplication destroyed during exit() finds Qt's per-thread data already gone (it crashes), and
// the process's end frees it in any case.
QApplication* g_application = nullptr;

bool HasDisplay() {
    // A variable set to an empty string counts as not set.
    auto set = [](const char* v) { const char* s = std::getenv(v); return s && *s; };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

QString Escaped(const QString& s) { return s.toHtmlEscaped(); }
}  // namespace

namespace {

// Qt's notes that say only that the platform draws nowhere (the offscreen one, under pictures and
// tests) are dropped; every other message goes where Qt would send it.
QtMessageHandler g_previousHandler = nullptr;
void Messages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("does not support propagateSizeHints")) ||
        text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    // Without an earlier handler to pass it to, the message goes to stderr, so it is not lost.
    if (g_previousHandler) g_previousHandler(type, context, text);
    else std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

}  // namespace

void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    // Installed before the application is made, so that messages from its start pass through the
    // filter too.
    g_previousHandler = qInstallMessageHandler(Messages);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // Qt reads this variable while the application is constructed, so it must be set before. A
    // platform chosen by the user is kept; offscreen is used only when there is neither a choice
    // nor a display.
    if ((!platform || !*platform) && !HasDisplay()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    g_application = new QApplication(g_argc, g_argv);
    QApplication::setStyle("Fusion");
    QFont font("Liberation Sans");
    font.setPointSize(8);
    QApplication::setFont(font);
    // Forms decide when the program's loops end; Qt must not quit by itself when the last visible
    // window closes.
    QApplication::setQuitOnLastWindowClosed(false);
}

// A doubled & gives one &, and a single one is dropped, also at the end: "Save && &Exit" becomes
// "Save & Exit".
std::string StripAccelerators(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += caption[i];
    }
    return out;
}

// Only the first accelerator is underlined; later single marks are dropped and their letter stays
// plain. "&File &Edit" gives "<u>F</u>ile Edit". An & at the very end has no letter to mark and is
// kept as text.
QString AcceleratorRichText(const std::string& caption) {
    const QString text = Q(caption);
    QString out;
    bool underlined = false;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            if (text[i + 1] == '&') {
                out += "&amp;";
                ++i;
            } else if (!underlined) {
                out += "<u>" + Escaped(text.mid(i + 1, 1)) + "</u>";
                underlined = true;
                ++i;
            }
            continue;
        }
        // Each character is escaped on its own, so a < in the caption is shown and not read as a
        // tag.
        out += Escaped(text.mid(i, 1));
    }
    return out;
}

bool ExplicitColor(TColor color, QColor& out) {
    const auto c = static_cast<unsigned>(color);
    if ((c & 0xFF000000u) != 0) return false;   // a system colour, or clNone
    // Red is in the low byte: 0x00FF8000 gives red 0, green 128, blue 255. When the function
    // returns false, `out` is left untouched.
    out = QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return true;
}

QColor ToQColor(TColor color) {
    QColor q;
    if (ExplicitColor(color, q)) return q;
    switch (static_cast<unsigned>(color)) {
        case static_cast<unsigned>(clWindow): return Qt::white;
        case static_cast<unsigned>(clWindowText): return Qt::black;
        case static_cast<unsigned>(clBtnFace): return QColor(0xF0, 0xF0, 0xF0);
        case static_cast<unsigned>(clHighlight): return QColor(0x00, 0x78, 0xD7);
        case static_cast<unsigned>(clGrayText): return QColor(0x6D, 0x6D, 0x6D);
        case static_cast<unsigned>(clInfoBk): return QColor(0xFF, 0xFF, 0xE1);
        case static_cast<unsigned>(clMenu): return QColor(0xF0, 0xF0, 0xF0);
        case static_cast<unsigned>(clScrollBar): return QColor(0xC8, 0xC8, 0xC8);
        default: return Qt::black;
    }
}

// Arial and Tahoma count as the standard font when size and style match too; ToQFont turns both
// into Liberation Sans anyway.
bool DefaultFont(const TFont& font) {
    const TFont standard;
    return font.Size == standard.Size && font.Style == standard.Style &&
           (font.Name == standard.Name || font.Name == "Arial" || font.Name == "Tahoma");
}

QFont ToQFont(const TFont& font) {
    const bool sans = font.Name.empty() || font.Name == "MS Sans Serif" || font.Name == "Arial" ||
                      font.Name == "Tahoma" || font.Name == "Verdana" || font.Name == "Segoe UI";
    // The Liberation families have the same character widths as Arial, Times New Roman and Courier
    // New, so texts keep their measure. A name not listed goes to Qt as it is.
    QFont q(sans ? QString("Liberation Sans") : Q(font.Name));
    if (font.Name == "Courier New" || font.Name == "Courier") q.setFamily("Liberation Mono");
    if (font.Name == "Times New Roman") q.setFamily("Liberation Serif");
    // Qt accepts only point sizes above zero, so zero or a negative size becomes 8.
    q.setPointSize(font.Size > 0 ? font.Size : 8);
    q.setBold(font.Style & fsBold);
    q.setItalic(font.Style & fsItalic);
    q.setUnderline(font.Style & fsUnderline);
    q.setStrikeOut(font.Style & fsStrikeOut);
    return q;
}

TShiftState ShiftOf(Qt::KeyboardModifiers m) {
    TShiftState s = ssNone;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (m & Qt::AltModifier) s |= ssAlt;
    return s;
}

// Letters, digits and function keys follow one another in both tables, so an offset converts them:
// F5 is VK_F1 + 4. The result 0 means the key has no counterpart here.
unsigned short VirtualKey(const QKeyEvent& e) {
    const int k = e.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<unsigned short>('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<unsigned short>('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return static_cast<unsigned short>(VK_F1 + (k - Qt::Key_F1));
    switch (k) {
        case Qt::Key_Backspace: return VK_BACK;
        // Qt reports Shift+Tab as Backtab. Both become VK_TAB, and the direction is left to the
        // shift state from ShiftOf.
        case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
        case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Delete: return VK_DELETE;
        default: return 0;
    }
}

}  // namespace vorna::qtview
