// Text helpers over UTF-8 std::string. Every position, width and length counts characters (code
// points), never bytes; positions are 1-based as the library's routines expect.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorna {

// Code points of a UTF-8 text; invalid bytes decode as U+FFFD, one per byte.
std::u32string Utf8Decode(std::string_view s);
std::string Utf8Encode(std::u32string_view s);
std::string Utf8Char(char32_t c);
// Whether the bytes are well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool Utf8Valid(std::string_view s);

int Length(std::string_view s);
// count characters from pos (1-based); pos < 1 counts from 1; out of range gives less or "".
std::string Copy(std::string_view s, int pos, int count);
// 1-based character position of sub in s at or after `from`, 0 when absent (or sub empty).
int Pos(std::string_view sub, std::string_view s, int from = 1);
std::string StringOfChar(char32_t c, int count);
std::string StringOfChar(std::string_view c, int count);
std::string Delete(std::string_view s, int pos, int count);
std::string Insert(std::string_view sub, std::string_view s, int pos);

// Trims remove characters <= space (control characters and the blank).
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// UpperCase/LowerCase change only a-z / A-Z; the Ansi forms also handle accented letters.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);
char32_t AnsiUpperChar(char32_t c);
char32_t AnsiLowerChar(char32_t c);
bool SameText(std::string_view a, std::string_view b);       // a-z case-blind
bool AnsiSameText(std::string_view a, std::string_view b);   // accent-aware case-blind
int CompareText(std::string_view a, std::string_view b);

enum ReplaceFlags : unsigned { rfNone = 0, rfReplaceAll = 1, rfIgnoreCase = 2 };
std::string StringReplace(std::string_view s, std::string_view from, std::string_view to,
                          unsigned flags = rfReplaceAll);

bool StartsText(std::string_view prefix, std::string_view s);   // case-blind
bool EndsText(std::string_view suffix, std::string_view s);
bool StartsStr(std::string_view prefix, std::string_view s);
bool EndsStr(std::string_view suffix, std::string_view s);
bool ContainsText(std::string_view s, std::string_view sub);

bool IsDigitChar(char32_t c);
bool IsDigits(std::string_view s);   // non-empty and only 0-9
std::string OnlyDigits(std::string_view s);

std::string IntToStr(long long v);
std::string QuotedStr(std::string_view s);   // 'it''s'

// Splits on a single delimiter, keeping empty items ("a;;b" gives 3).
std::vector<std::string> SplitString(std::string_view s, std::string_view delim);

}  // namespace vorna
