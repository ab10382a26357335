// Small helpers for the report tests: a private temporary folder and running the poppler and zbar
// tools that read the outputs back.
#pragma once
#include "platform/base/Color.h"
#include "tests/support/processo.h"

// The colours the drawings of these tests use, apart from the controls' named colours.
inline constexpr vorna::TColor kBlack = vorna::RGB(0, 0, 0), kWhite = vorna::RGB(255, 255, 255),
                               kRed = vorna::RGB(255, 0, 0), kBlue = vorna::RGB(0, 0, 255);

using vorna::test::RunCapture;
using vorna::test::TempDir;
