// Where a test program finds its folder of the source tree and the built programs. The build writes
// the two values into one small source of each program, so that no other source of the tests
// depends on where the tree was checked out (and a compiler cache serves any checkout).
#pragma once

namespace vorna::test {

extern const char* const kTestDir;   // the program's folder under tests/
extern const char* const kBinDir;    // the folder of the built libraries and programs

}  // namespace vorna::test
