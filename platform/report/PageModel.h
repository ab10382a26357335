// A laid-out page: what is drawn where, in pixels of a 96-per-inch grid (1 px = 0.75 pt), with
// text already broken into lines. Reports lay pages out once; the page list is then rendered to
// PDF, to PNG, to a printer or to the preview without laying it out again.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"

namespace vorna {

class TBitmap;

enum TReportFontStyle : unsigned { rfsBold = 1, rfsItalic = 2, rfsUnderline = 4, rfsStrikeOut = 8 };

// A font as forms name it: family ("Arial"), size in points, style bits, colour.
struct TReportFont {
    std::string Name = "Arial";
    double Size = 10;
    unsigned Style = 0;
    TColor Color = 0x000000;
    bool operator==(const TReportFont&) const = default;
};

enum class TTextAlign { Left, Center, Right };

struct TPxRect {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

struct TPageText {
    TPxRect box;                       // text lines start at the box's top
    std::vector<std::string> lines;    // already broken
    TReportFont font;
    TTextAlign align = TTextAlign::Left;
    bool clip = false;                 // clip to the box
    // A text that needs the page count (page n of m) is finished when the report is laid out.
    bool needsPageCount = false;
    // Fully justified: each line but the last of its paragraph is spread to the box's width.
    bool justify = false;
    std::vector<bool> paragraphEnds;   // with justify: one flag per line
};

enum class TPageShapeKind { Rectangle, Ellipse, HorzLine, VertLine };

struct TPageShape {
    TPxRect box;
    TPageShapeKind kind = TPageShapeKind::Rectangle;
    double penWidth = 1;               // pixels; 0 draws no outline
    bool dotted = false;               // the outline in dots of the pen's width
    TColor penColor = 0x000000;
    bool filled = false;
    TColor fillColor = 0xFFFFFF;
};

struct TPageImage {
    TPxRect box;                       // where the picture goes, scaled to fill it
    TPxRect clip;                      // what of it shows (the printable's box)
    std::shared_ptr<const TBitmap> picture;
};

struct TPageItem {
    enum class Kind { Text, Shape, Image } kind;
    size_t index;                      // into the list of its kind, keeps drawing order
};

struct TReportPage {
    double width = 0, height = 0;      // pixels
    std::vector<TPageText> texts;
    std::vector<TPageShape> shapes;
    std::vector<TPageImage> images;
    std::vector<TPageItem> order;

    void Add(TPageText t) { order.push_back({TPageItem::Kind::Text, texts.size()}); texts.push_back(std::move(t)); }
    void Add(TPageShape s) { order.push_back({TPageItem::Kind::Shape, shapes.size()}); shapes.push_back(s); }
    void Add(TPageImage i) { order.push_back({TPageItem::Kind::Image, images.size()}); images.push_back(std::move(i)); }
};

// Page sizes in pixels: A4 is 595 x 842 pt.
inline constexpr double kPxPerPt = 96.0 / 72.0;
inline constexpr double kA4WidthPx = 595 * kPxPerPt;
inline constexpr double kA4HeightPx = 842 * kPxPerPt;
inline constexpr double MmToPx(double mm) { return mm * 96.0 / 25.4; }

}  // namespace vorna
