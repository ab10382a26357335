/*
 * Translates key codes and modifiers to menu short cuts, short cuts to and from text, and key
 * presses to characters. Writing and reading a short cut share the same two name tables, so a text
 * made by ShortCutToText can be read back by TextToShortCut. Unknown input gives an empty text,
 * scNone or 0 rather than an error. KeyToChar stands apart and works on the key codes alone.
 */
#include "platform/ui/Keys.h"

#include "platform/base/Text.h"

namespace vorna {

namespace {
struct KeyName {
    unsigned short key;
    const char* name;
};
constexpr KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},   {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"}, {VK_PRIOR, "PgUp"},  {VK_NEXT, "PgDn"},    {VK_END, "End"},
    {VK_HOME, "Home"},   {VK_LEFT, "Left"},   {VK_UP, "Up"},        {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},   {VK_INSERT, "Ins"},  {VK_DELETE, "Del"},
};
struct ModName {
    TShortCut bit;
    const char* name;
};
// This order is the order in written text, as in "Shift+Ctrl+S"; reading accepts the modifiers in
// any order.
constexpr ModName kMods[] = {{scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}};

std::string KeyText(unsigned short key) {
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return k.name;
    // The F-key codes are consecutive: VK_F5 is 0x74, and 0x74 - 0x70 + 1 gives "F5".
    if (key >= VK_F1 && key <= VK_F12) return "F" + std::to_string(key - VK_F1 + 1);
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
    return "";
}

unsigned short KeyFromText(std::string_view t) {
    for (const KeyName& k : kKeyNames)
        if (SameText(k.name, t)) return k.key;
    // These longer spellings are only read; KeyText writes the table's short names.
    if (SameText(t, "Escape")) return VK_ESCAPE;
    if (SameText(t, "Return")) return VK_RETURN;
    if (SameText(t, "Insert")) return VK_INSERT;
    if (SameText(t, "Delete")) return VK_DELETE;
    // Two characters at least, so that a lone "F" falls through to the letter keys below.
    if (t.size() >= 2 && (t[0] == 'F' || t[0] == 'f')) {
        int n = 0;
        for (char c : t.substr(1)) {
            if (c < '0' || c > '9') return 0;
            n = n * 10 + (c - '0');
        }
        // "F0" and "F13" are no keys and give 0.
        return n >= 1 && n <= 12 ? static_cast<unsigned short>(VK_F1 + n - 1) : 0;
    }
    if (t.size() == 1) {
        char c = t[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return static_cast<unsigned char>(c);
    }
    return 0;
}
}  // namespace

TShortCut ShortCut(unsigned short key, TShiftState shift) {
    // The key sits below the modifier bits, which start at 0x2000. The shift state has other bit
    // values, so each is mapped singly: 'S' (0x53) with ssCtrl gives 0x4053.
    TShortCut sc = key;
    if (shift & ssShift) sc |= scShift;
    if (shift & ssCtrl) sc |= scCtrl;
    if (shift & ssAlt) sc |= scAlt;
    return sc;
}

TShortCut TextToShortCut(std::string_view text) {
    TShortCut mods = 0;
    bool found = true;
    // Repeats until a pass strips nothing, which is what allows any order. "Alt+Shift+F3" loses
    // "Alt+" in the first pass and "Shift+" in the second, giving 0xA072.
    while (found) {
        found = false;
        for (const ModName& m : kMods) {
            std::string_view n = m.name;
            // The text must be longer than the prefix, so a bare "Ctrl+" is not stripped to
            // nothing; it fails as a key name instead.
            if (text.size() > n.size() && SameText(text.substr(0, n.size()), n)) {
                mods |= m.bit;
                text.remove_prefix(n.size());
                found = true;
            }
        }
    }
    unsigned short key = KeyFromText(text);
    return key ? (key | mods) : scNone;
}

std::string ShortCutToText(TShortCut sc) {
    std::string key = KeyText(static_cast<unsigned short>(sc & 0xFF));
    // Without a known key there is no text at all, not a lone "Ctrl+".
    if (key.empty()) return "";
    std::string out;
    for (const ModName& m : kMods)
        if (sc & m.bit) out += m.name;
    return out + key;
}

char KeyToChar(unsigned short key, TShiftState shift) {
    if (key >= 'A' && key <= 'Z') {
        // Tested before Alt, so Ctrl+Alt with a letter still gives the control character: 'C' is
        // 0x43 - 0x41 + 1 = 3.
        if (shift & ssCtrl) return static_cast<char>(key - 'A' + 1);
        if (shift & ssAlt) return 0;
        return (shift & ssShift) ? static_cast<char>(key) : static_cast<char>(key - 'A' + 'a');
    }
    if (shift & (ssCtrl | ssAlt)) return 0;
    switch (key) {
        case VK_BACK: case VK_TAB: case VK_RETURN: case VK_ESCAPE: case VK_SPACE:
            // For these keys the virtual key code equals the character code.
            return static_cast<char>(key);
        default: break;
    }
    if (key >= '0' && key <= '9') return static_cast<char>(key);
    return 0;
}

}  // namespace vorna
