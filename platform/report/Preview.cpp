/*
 * Draws laid-out pages as PNGs at 96 dots per inch, the page grid's own scale, and passes them to
 * UiPreview with a callback that writes the PDF.
 */
#include "platform/report/Preview.h"

#include <cmath>

#include "platform/report/Render.h"
#include "platform/ui/ScreenUser.h"

namespace vorna {

void PreviewPages(const std::string& caption, const std::vector<TReportPage>& pages) {
    PreviewRecord rec;
    rec.caption = caption;
    for (const TReportPage& p : pages) {
        PreviewPage page;
        page.width = static_cast<int>(std::lround(p.width));
        page.height = static_cast<int>(std::lround(p.height));
        const std::string png = RenderPng(p, 96);
        page.png.assign(png.begin(), png.end());
        rec.pages.push_back(std::move(page));
    }
    // The callback borrows pages and caption by reference, so it may only run while this call
    // lasts.
    UiPreview(std::move(rec), [&pages, &caption](const std::string& pdfFile) { RenderPdf(pages, pdfFile, caption); });
}

}  // namespace vorna
