// Small helpers for the report tests: a private temporary folder and running the poppler and zbar
// tools that read the outputs back.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "tests/support/processo.h"

// The colours the drawings of these tests use, apart from the controls' named colours.
inline constexpr vorna::TColor kBlack = vorna::RGB(0, 0, 0), kWhite = vorna::RGB(255, 255, 255),
                               kRed = vorna::RGB(255, 0, 0), kBlue = vorna::RGB(0, 0, 255);

using vorna::test::RunCapture;
using vorna::test::TempDir;

// The words of a PDF with their boxes in points, as pdftotext -bbox writes them, in reading order.
struct PdfWord {
    std::string text;
    double xMin, xMax, yMin, yMax;
};
inline std::vector<PdfWord> WordsOf(const std::string& pdf) {
    const std::string html = RunCapture("pdftotext -bbox " + pdf + " - 2>&1");
    std::vector<PdfWord> out;
    for (size_t p = html.find("<word "); p != std::string::npos; p = html.find("<word ", p + 1)) {
        PdfWord w{};
        if (std::sscanf(html.c_str() + p, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &w.xMin, &w.yMin,
                        &w.xMax, &w.yMax) != 4)
            continue;
        const size_t from = html.find('>', p) + 1;
        w.text = html.substr(from, html.find('<', from) - from);
        out.push_back(std::move(w));
    }
    return out;
}
