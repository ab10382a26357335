/*
 * Checks the text routines on UTF-8 strings, the Windows-1252 conversion and TStringList.
 * Positions count characters from 1, and a result of 0 means not found. Accented samples matter
 * throughout, because they take two bytes each in UTF-8 and show whether a routine counts or cuts
 * by bytes.
 */
#include <gtest/gtest.h>

#include "platform/base/Cp1252.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

using namespace vorna;

TEST(Text, LengthAndCopyCountCharactersNotBytes) {
    // Six bytes hold these four characters.
    EXPECT_EQ(Length("ação"), 4);
    EXPECT_EQ(Copy("ação", 2, 2), "çã");
    EXPECT_EQ(Copy("ação", 4, 10), "o");
    EXPECT_EQ(Copy("ação", 5, 1), "");
    // A start of 0 is taken as 1, a count past the end is cut short, and a negative count gives
    // nothing.
    EXPECT_EQ(Copy("ação", 0, 2), "aç");
    EXPECT_EQ(Copy("abc", 2, -1), "");
    EXPECT_EQ(Pos("ão", "ação"), 3);
    EXPECT_EQ(Pos("x", "ação"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
    // The search starts at 3, yet the answer is counted from the start of the string.
    EXPECT_EQ(Pos("a", "banana", 3), 4);
    EXPECT_EQ(StringOfChar(U'ç', 3), "ççç");
    EXPECT_EQ(Delete("ação", 2, 2), "ao");
    EXPECT_EQ(Insert("X", "ação", 3), "açXão");
}

TEST(Text, TrimRemovesControlCharactersAndBlanks) {
    EXPECT_EQ(Trim("\t  a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a \x01"), "  a");
    EXPECT_EQ(Trim(""), "");
}

TEST(Text, CaseRules) {
    EXPECT_EQ(UpperCase("ação abc"), "AçãO ABC");   // only a-z change
    EXPECT_EQ(AnsiUpperCase("ação ñ ÿ"), "AÇÃO Ñ Ÿ");
    EXPECT_EQ(AnsiLowerCase("JOÃO ÇÉ"), "joão çé");
    // ÷ sits among the accented small letters in the code table, where shifting the code alone
    // would turn it into ×.
    EXPECT_EQ(AnsiUpperCase("ß÷"), "ß÷");
    EXPECT_TRUE(SameText("Data_Base", "data_base"));
    EXPECT_FALSE(SameText("ação", "AÇÃO"));
    EXPECT_TRUE(AnsiSameText("ação", "AÇÃO"));
}

TEST(Text, StringReplace) {
    // What was put in is not searched again: the first two letters become one, and the last is
    // left as it was.
    EXPECT_EQ(StringReplace("aaa", "aa", "a"), "aa");
    EXPECT_EQ(StringReplace("a-b-c", "-", "+", rfNone), "a+b-c");
    EXPECT_EQ(StringReplace("Ab ab AB", "ab", "x", rfReplaceAll | rfIgnoreCase), "x x x");
    EXPECT_EQ(StringReplace("abc", "", "x"), "abc");
}

TEST(Text, SplitKeepsEmptyItems) {
    auto v = SplitString("a;b;;c", ";");
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[2], "");
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
}

TEST(Cp1252, EncodeAndDecode) {
    EXPECT_EQ(EncodeCp1252("é"), std::string("\xE9"));
    EXPECT_EQ(EncodeCp1252("ação"), std::string("a\xE7\xE3o"));
    EXPECT_EQ(EncodeCp1252("€"), std::string("\x80"));
    // Each character without a Windows-1252 code becomes one question mark, however many bytes it
    // took.
    EXPECT_EQ(EncodeCp1252("日本"), "??");
    EXPECT_EQ(DecodeCp1252(std::string("a\xE7\xE3o\x80")), "ação€");
    for (int b = 0; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        std::string dec = DecodeCp1252(one);
        // An unassigned byte decodes to a character that Cp1252Byte has no code for, so it cannot
        // make the round trip and is passed over.
        if (b >= 0x80 && b < 0xA0 && Cp1252Byte(Utf8Decode(dec)[0]) < 0) continue;   // unassigned
        EXPECT_EQ(EncodeCp1252(dec), one) << "byte " << b;
    }
}

TEST(StringList, TextEndsEveryLineWithCrLf) {
    TStringList l;
    l.Add("a");
    l.Add("b");
    EXPECT_EQ(l.Text(), "a\r\nb\r\n");
    // Each kind of line end closes a line, and the final one adds no empty item.
    l.SetText("x\r\ny\nz\r");
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(l[2], "z");
    l.SetText("one\r\n");
    EXPECT_EQ(l.Count(), 1);
}

TEST(StringList, CommaTextQuoting) {
    TStringList l{"VALOR desc", "NOME"};
    EXPECT_EQ(l.CommaText(), "\"VALOR desc\",NOME");
    // Items with a quote or a comma are wrapped in quotes and inner quotes doubled; an empty item
    // is written as nothing between its commas.
    TStringList q{"a\"b", "", "c,d"};
    EXPECT_EQ(q.CommaText(), "\"a\"\"b\",,\"c,d\"");
    TStringList r;
    r.SetCommaText("\"VALOR desc\",NOME");
    ASSERT_EQ(r.Count(), 2);
    EXPECT_EQ(r[0], "VALOR desc");
    r.SetCommaText("a b,c,");
    ASSERT_EQ(r.Count(), 4);   // a blank separates outside quotes; a trailing comma adds ""
    EXPECT_EQ(r[1], "b");
    EXPECT_EQ(r[3], "");
    r.SetCommaText("\"a\"\"b\"");
    EXPECT_EQ(r[0], "a\"b");
}

TEST(StringList, IndexOfValuesAndDelete) {
    TStringList l{"USER NAME=x", "LANGUAGE=3"};
    EXPECT_EQ(l.Values("language"), "3");
    EXPECT_EQ(l.IndexOfName("USER NAME"), 0);
    // IndexOf compares the whole item, without regard to case, while Values and IndexOfName look
    // only at the part before the equals sign.
    EXPECT_EQ(l.IndexOf("language=3"), 1);
    l.SetValue("LANGUAGE", "1");
    // An existing name is rewritten in its place, so the order stays.
    EXPECT_EQ(l[1], "LANGUAGE=1");
    l.Delete(0);
    EXPECT_EQ(l.Count(), 1);
    EXPECT_THROW(l.Delete(5), vorna::EListError);
}

TEST(Text, Utf8ValidAcceptsWellFormedTextOnly) {
    struct Case { std::string bytes; bool valid; };
    // A hex escape takes in every hex digit that follows it, so the letter after \x80 has to be
    // one such as z.
    const Case cases[] = {
        {"", true},
        {"abc", true},
        {"ação €“”—", true},
        {"\xF0\x9F\x98\x80", true},       // U+1F600
        {"\xF4\x8F\xBF\xBF", true},       // U+10FFFF
        {"\xC3", false},                  // cut short
        {"\xE2\x82", false},
        {"a\x80z", false},                // stray continuation byte
        {"\xC0\x80", false},              // overlong NUL
        {"\xE0\x80\xAF", false},          // overlong '/'
        {"\xF0\x80\x80\xAF", false},
        {"\xED\xA0\x80", false},          // a surrogate
        {"\xF4\x90\x80\x80", false},      // above U+10FFFF
        {"\xFE", false},
        {"\xFF", false},
        {"\xC3\x28", false},              // second byte is no continuation
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8Valid(c.bytes), c.valid) << c.bytes;
}
