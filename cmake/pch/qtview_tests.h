// The view's test program: what every test program precompiles, with the view's Qt headers.
// QtTest stays out: its headers carry the consuming program's folders in macros, which a header
// precompiled in another folder cannot match.
#include "cmake/pch/tests.h"
#include "cmake/pch/qtview.h"

