// Windows-1252, the code page of bank files on disk: one byte per character.
#pragma once
#include <string>
#include <string_view>

namespace vorna {

// Characters outside the code page become '?'.
std::string EncodeCp1252(std::string_view utf8);
std::string DecodeCp1252(std::string_view bytes);
// The byte a character takes in Windows-1252, or -1 when it has none.
int Cp1252Byte(char32_t c);

}  // namespace vorna
