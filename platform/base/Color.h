// Colour values as 0x00BBGGRR, red in the low byte, as the originals' colour constants are; the
// named colours (clBlack, clWhite ...) live with the controls in platform/ui/Controls.h.
#pragma once

namespace vorna {

using TColor = int;

inline constexpr TColor RGB(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline constexpr int GetRValue(TColor c) { return c & 0xFF; }
inline constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
inline constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }

}  // namespace vorna
