// Keys as the platform delivers them: virtual key codes, the shift state and menu short cuts
// (key plus modifier bits, written as "Ctrl+S", "Esc", "Ins", "Alt+Enter").
#pragma once
#include <string>
#include <string_view>

namespace vorna {

using TShiftState = unsigned;
constexpr TShiftState ssNone = 0, ssShift = 1, ssAlt = 2, ssCtrl = 4;

constexpr unsigned short VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B,
                         VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
                         VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
                         VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_F1 = 0x70,
                         VK_F2 = 0x71, VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75,
                         VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A,
                         VK_F12 = 0x7B;

using TShortCut = int;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;

TShortCut ShortCut(unsigned short key, TShiftState shift);
// "Ctrl+S", "Esc", "Ins", "Alt+Enter", "Ctrl+Del", "F3"; an unknown text gives scNone.
TShortCut TextToShortCut(std::string_view text);
std::string ShortCutToText(TShortCut sc);

// The character a key press produces (Enter 13, Esc 27, Backspace 8, Ctrl+letter 1..26,
// letters and digits as typed); 0 when the key makes none (F-keys, arrows).
char KeyToChar(unsigned short key, TShiftState shift);

}  // namespace vorna
