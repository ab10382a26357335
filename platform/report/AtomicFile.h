// Output files are written to a temporary name in the target's folder and renamed over the target
// at the end, so a failure never leaves a half-written PDF, picture or spreadsheet behind.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace vorna {

// A temporary name beside the target, unique to this process and call.
std::string TempNameBeside(const std::string& target);
// Runs write(tempName); on success renames the temporary file over the target, on any failure
// removes it and lets the error through. Raises EInOutError when the rename fails.
void WriteThroughTemp(const std::string& target, const std::function<void(const std::string&)>& write);
void WriteFileAtomically(const std::string& target, std::string_view bytes);
// The whole file; EInOutError naming the file when it cannot be read.
std::string ReadWholeFile(const std::string& fileName);

}  // namespace vorna
