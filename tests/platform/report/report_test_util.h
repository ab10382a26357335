// Small helpers for the report tests: a private temporary folder and running the poppler and zbar
// tools that read the outputs back.
#pragma once
#include "tests/support/processo.h"

using vorna::test::RunCapture;
using vorna::test::TempDir;
