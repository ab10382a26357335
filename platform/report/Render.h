// Drawing laid-out pages with cairo and pango: a PDF document of all pages, or one PNG picture of
// a page at a given resolution; and measuring text the way it will be drawn, so that layout (auto
// size, word wrap, memo clipping) and drawing agree.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/base/SysUtils.h"
#include "platform/report/PageModel.h"

namespace vorna {

VORNA_EXCEPTION_CLASS(EReportError, Exception)

// The installed family that stands for a font name of the forms: "Arial" is Liberation Sans,
// "Courier New" Liberation Mono, "Times New Roman" Liberation Serif. Raises EReportError naming
// a font that stands for none.
std::string ResolveFontFamily(const std::string& name);

// Text measurement in pixels, with the metrics drawing uses (no hinting, 96 per inch).
class TTextMeasurer {
public:
    TTextMeasurer();
    ~TTextMeasurer();
    TTextMeasurer(const TTextMeasurer&) = delete;
    TTextMeasurer& operator=(const TTextMeasurer&) = delete;

    double TextWidth(const std::string& text, const TReportFont& font);
    double LineHeight(const TReportFont& font);
    // Lines of the text (its own line breaks kept); with a width > 0 each is also word-wrapped
    // to that width, a word longer than the width broken where it must.
    std::vector<std::string> BreakLines(const std::string& text, const TReportFont& font, double width);
    // The characters of one line that lie wholly inside a box of the given width when the line
    // is drawn there with that alignment: a prefix (left), a suffix (right) or the middle (centre).
    std::string FitLine(const std::string& line, const TReportFont& font, double width, TTextAlign align);
    // What a clipped text keeps: each line cut to the characters that fit the box's width, and no
    // line after the first that would end below the box.
    void FitToBox(TPageText& text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Writes every page into one PDF (each page its own size, 1 px = 0.75 pt), through a temporary
// name and a rename. title goes into the document's information.
void RenderPdf(const std::vector<TReportPage>& pages, const std::string& fileName, const std::string& title = "");
// One page as PNG bytes, dpi pixels per inch (96 draws the page at its own pixel size).
std::string RenderPng(const TReportPage& page, double dpi = 96);

}  // namespace vorna
