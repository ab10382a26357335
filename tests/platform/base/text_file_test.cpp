// The text file of bank and printer files: Windows-1252 bytes with CR LF on disk, UTF-8 in the
// program, a rewrite that replaces the old file whole, errors that name the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/SysUtils.h"
#include "platform/base/TextFile.h"

using namespace vorna;

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(TextFile, RecordsAreWindows1252WithCrLfAndReadBackDecoded) {
    const std::string path = (std::filesystem::temp_directory_path() / "vorna_text_file_test.txt").string();
    TextFile f;
    f.Assign(path);
    f.Rewrite();
    f.WriteLine(std::string(236, 'X') + "ação");
    f.WriteLine("second");
    f.Close();

    const std::string bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 242u + 8u);
    EXPECT_EQ(bytes.substr(236, 6), "a\xE7\xE3o\r\n");
    EXPECT_EQ(bytes.substr(242), "second\r\n");

    f.Reset();
    std::string line;
    ASSERT_TRUE(f.ReadLine(line));
    EXPECT_EQ(line, std::string(236, 'X') + "ação");
    ASSERT_TRUE(f.ReadLine(line));
    EXPECT_EQ(line, "second");
    EXPECT_FALSE(f.ReadLine(line));
    f.Close();
    std::filesystem::remove(path);
}

TEST(TextFile, ALargeFileRewrittenReplacesTheOldOneWhole) {
    const std::string path = (std::filesystem::temp_directory_path() / "vorna_text_file_big.txt").string();
    TextFile f;
    f.Assign(path);
    f.Rewrite();
    for (int i = 0; i < 2000; ++i) f.WriteLine(std::string(240, static_cast<char>('A' + i % 26)));
    f.Close();
    const std::string bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 2000u * 242u);
    EXPECT_EQ(bytes.substr(1999 * 242), std::string(240, 'A' + 1999 % 26) + "\r\n");

    f.Rewrite();
    f.WriteLine("only");
    f.Close();
    EXPECT_EQ(ReadBytes(path), "only\r\n");
    std::filesystem::remove(path);
}

// Lines are handed to the system in blocks: a write the device refuses still raises, at the
// latest when the file is closed, whether the lines filled blocks or not.
TEST(TextFile, AWriteTheDeviceRefusesRaisesNamingTheFile) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    for (int lines : {1, 3000}) {
        TextFile f;
        f.Assign("/dev/full");
        f.Rewrite();
        try {
            for (int i = 0; i < lines; ++i) f.WriteLine(std::string(240, 'X'));
            f.Close();
            ADD_FAILURE() << lines << " lines written to a full device";
        } catch (const EInOutError& e) {
            EXPECT_NE(e.Message().find("/dev/full"), std::string::npos) << e.Message();
        }
    }
}

TEST(TextFile, AFileThatCannotBeCreatedRaisesNamingIt) {
    TextFile f;
    f.Assign("/nonexistent-folder/X.REM");
    try {
        f.Rewrite();
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_NE(e.Message().find("/nonexistent-folder/X.REM"), std::string::npos);
    }
}
