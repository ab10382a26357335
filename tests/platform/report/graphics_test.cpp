/*
 * Checks bitmaps and pictures: drawing, resizing, reduction to one bit, and saving and loading as
 * PNG, JPEG and BMP. Two helpers supply a 1-bit and a coloured picture, which go through the
 * formats and are compared pixel by pixel where the format is lossless. One test draws a complete
 * bar code and has an outside reader decode it, which shows that the saved file works in practice.
 * The error tests separate files that cannot be opened or created from content that is no image.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/report/AtomicFile.h"
#include "platform/report/Graphics.h"
#include "report_test_util.h"

using namespace vorna;

namespace {

// Columns alternating black/white, one narrow (1 px) then one wide (3 px), as a bar picture is drawn.
TBitmap BarPicture(int height) {
    TBitmap b(0, height, TPixelFormat::pf1bit);
    b.SetSize(16, height);
    int x = 0;
    // Widths 1 and 3 in turn put x at 1, 4, 5, 8, 9, 12, 13 and 16, so the last rectangle ends
    // exactly at the right edge.
    for (int i = 0; x < 16; ++i) {
        const int w = i % 2 == 0 ? 1 : 3;
        b.FillRect(x, 0, w, height, (i / 2) % 2 == 0 ? kBlack : kWhite);
        x += w;
    }
    return b;
}

// Red on the left, blue at the top right, and the lower right left at the initial white except for
// one green pixel in the corner. The monochrome test relies on that white area.
TBitmap ColourSquares() {
    TBitmap b(8, 6);
    b.FillRect(0, 0, 4, 6, kRed);
    b.FillRect(4, 0, 4, 3, kBlue);
    b.SetPixel(7, 5, RGB(10, 200, 30));
    return b;
}

}  // namespace

TEST(Bitmap, PixelsSizeAndFormats) {
    TBitmap b(3, 2);
    EXPECT_EQ(b.Pixel(0, 0), kWhite);  // new pixels are white
    b.SetPixel(2, 1, RGB(1, 2, 3));
    EXPECT_EQ(b.Pixel(2, 1), RGB(1, 2, 3));
    b.SetSize(5, 4);  // grows, keeps what fits
    EXPECT_EQ(b.Width(), 5);
    EXPECT_EQ(b.Height(), 4);
    EXPECT_EQ(b.Pixel(2, 1), RGB(1, 2, 3));
    EXPECT_EQ(b.Pixel(4, 3), kWhite);
    // Shrinking cuts off the pixels beyond the new edge, (2, 1) among them.
    b.SetSize(2, 2);
    EXPECT_EQ(b.Width(), 2);

    // 1 bit: darker than mid grey is black, everything else white.
    TBitmap m(4, 1, TPixelFormat::pf1bit);
    // The two greys lie on either side of the middle, 100 below and 160 above. Red turns black
    // because brightness is weighted: about 0.299 × 255, or 76.
    const TColor in[] = {kBlack, RGB(100, 100, 100), RGB(160, 160, 160), kRed};
    const TColor want[] = {kBlack, kBlack, kWhite, kBlack};
    for (int x = 0; x < 4; ++x) m.SetPixel(x, 0, in[x]);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(m.Pixel(x, 0), want[x]) << x;

    TBitmap c = ColourSquares();
    c.SetMonochrome(true);
    EXPECT_TRUE(c.Monochrome());
    EXPECT_EQ(c.Pixel(0, 0), kBlack);   // red is dark
    EXPECT_EQ(c.Pixel(5, 5), kWhite);   // untouched white stays white
    EXPECT_EQ(c.Pixel(7, 5), kBlack);   // a green of luminance 124 is dark
}

TEST(Bitmap, PixelOutsideIsAnError) {
    TBitmap b(2, 2);
    // Valid columns are 0 and 1, so 2 is the first one outside. Single pixels are checked
    // strictly, unlike the rectangle below, which is clipped.
    EXPECT_THROW(b.Pixel(2, 0), EArgumentError);
    EXPECT_THROW(b.SetPixel(0, -1, kBlack), EArgumentError);
    b.FillRect(-5, -5, 100, 100, kBlack);  // clipped, no error
    EXPECT_EQ(b.Pixel(1, 1), kBlack);
    EXPECT_THROW(b.SetSize(-1, 2), EArgumentError);
}

TEST(Bitmap, PngRoundTripKeepsPixelsAndDepth) {
    TempDir dir;
    struct Case { const char* name; TBitmap pic; };
    const Case cases[] = {{"bars.png", BarPicture(50)}, {"colour.png", ColourSquares()}};
    for (const Case& c : cases) {
        const std::string path = dir.Path(c.name);
        c.pic.SaveToFile(path);
        TBitmap back;
        back.LoadFromFile(path);
        EXPECT_EQ(back.PixelFormat(), c.pic.PixelFormat()) << c.name;
        EXPECT_TRUE(back.SamePixels(c.pic)) << c.name;
    }
    // A 1-bit picture is written as a 1-bit grey PNG: 1 bit depth, colour type 0.
    const std::string bytes = ReadWholeFile(dir.Path("bars.png"));
    // In a PNG the 8-byte signature, the 4-byte length and 4-byte type of the first chunk, and 4
    // bytes each for width and height fill offsets 0 to 23. The bit depth is therefore at 24 and
    // the colour type at 25.
    EXPECT_EQ(bytes[24], 1);
    EXPECT_EQ(bytes[25], 0);
}

TEST(Bitmap, BarPictureDecodesWithZbar) {
    // Code 2 of 5 interleaved "1234567895" drawn the way the boleto engine does it: 1 column a
    // narrow element, 3 a wide one, black at odd positions, 50 rows.
    const char* digitsPatterns[] = {"00110", "10001", "01001", "11000", "00101",
                                    "10100", "01100", "00011", "10010", "01010"};
    const std::string digits = "1234567895";
    // The start pattern: four narrow elements. In this string 0 is narrow and 1 is wide.
    std::string pattern = "0000";
    // Digits go in pairs, the first in the bars and the second in the spaces between them, so
    // their number must be even. For "12", 10001 and 01001 interleave to 1001000011.
    for (size_t i = 0; i < digits.size(); i += 2) {
        const char* a = digitsPatterns[digits[i] - '0'];
        const char* b = digitsPatterns[digits[i + 1] - '0'];
        for (int k = 0; k < 5; ++k) {
            pattern += a[k];
            pattern += b[k];
        }
    }
    pattern += "100";
    int width = 0;
    // Start 4, ten digits of 9 columns each (two wide, three narrow) and stop 5 give 99; the
    // margins bring the picture to 119.
    for (char c : pattern) width += c == '1' ? 3 : 1;
    // Blank columns on both sides; a reader needs them to find where the code begins and ends.
    const int quiet = 10;
    TBitmap b(width + 2 * quiet, 50, TPixelFormat::pf1bit);
    int x = quiet;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const int w = pattern[i] == '1' ? 3 : 1;
        // Even positions are bars. The start has 4 elements and each pair 10, so the stop pattern
        // again begins on a bar.
        b.FillRect(x, 0, w, 50, i % 2 == 0 ? kBlack : kWhite);
        x += w;
    }
    TempDir dir;
    const std::string path = dir.Path("i25.png");
    b.SaveToFile(path);
    // --raw prints the data without the symbology name, so the output is just the digits and a
    // newline.
    EXPECT_EQ(RunCapture("zbarimg -q --raw -Si25.enable " + path + " 2>/dev/null"), "1234567895\n");
}

TEST(Bitmap, JpegAndBmpRoundTrip) {
    TempDir dir;
    TBitmap big(40, 30);
    big.FillRect(0, 0, 20, 30, kBlack);
    big.SaveToFile(dir.Path("a.jpg"));
    TPicture pic;
    pic.LoadFromFile(dir.Path("a.jpg"));
    EXPECT_EQ(pic.SourceFormat(), TImageFormat::ifJPEG);
    EXPECT_EQ(pic.Width(), 40);
    EXPECT_EQ(pic.Height(), 30);
    // Both samples lie well away from the edge at column 20, where JPEG compression blurs black
    // into white.
    EXPECT_LT(GetRValue(pic.Bitmap().Pixel(5, 5)), 30);     // lossy: near black
    EXPECT_GT(GetRValue(pic.Bitmap().Pixel(35, 25)), 225);  // near white

    // BMP is lossless, so exact pixels and the depth are required here for colour and 1-bit
    // pictures alike.
    for (TBitmap src : {ColourSquares(), BarPicture(4)}) {
        TBitmap back;
        back.LoadFromBytes(src.SaveToBytes(TImageFormat::ifBMP));
        EXPECT_TRUE(back.SamePixels(src));
        EXPECT_EQ(back.PixelFormat(), src.PixelFormat());
    }
}

TEST(Picture, LoadsFromBlobBytesAndAssigns) {
    const std::string blob = ColourSquares().SaveToBytes(TImageFormat::ifPNG);
    TPicture pic;
    pic.LoadFromBytes(blob);
    // The bytes come without a file name, so the format has to be recognised from the content.
    EXPECT_EQ(pic.SourceFormat(), TImageFormat::ifPNG);
    EXPECT_TRUE(pic.Bitmap().SamePixels(ColourSquares()));
    TPicture copy;
    copy.Assign(pic);
    EXPECT_TRUE(copy.Bitmap().SamePixels(pic.Bitmap()));
    TBitmap fromPic;
    fromPic.Assign(pic);
    EXPECT_EQ(fromPic.Width(), 8);
}

TEST(Picture, BadInputIsAClearError) {
    TempDir dir;
    TPicture pic;
    try {
        pic.LoadFromFile(dir.Path("missing.png"));
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.png"), std::string::npos);
    }
    // The first text has no known signature; the others open like PNG, JPEG and BMP files and then
    // break off, so recognising the first bytes is not enough to accept them.
    const std::string junk[] = {"not a picture", std::string("\x89PNG\r\n\x1a\n garbage", 17),
                                std::string("\xFF\xD8\xFF\xE0 broken", 11), "BM short"};
    for (const std::string& j : junk) EXPECT_THROW(pic.LoadFromBytes(j), EInvalidGraphic) << j;
    {
        std::ofstream(dir.Path("bad.jpg")) << "\xFF\xD8\xFF no jpeg";
    }
    try {
        // The file exists, so this is an error about its content, of another type than for the
        // missing file above, but it must still name the file.
        pic.LoadFromFile(dir.Path("bad.jpg"));
        FAIL();
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(std::string(e.what()).find("bad.jpg"), std::string::npos);
    }
}

TEST(Picture, SavingIntoAMissingFolderLeavesNothing) {
    TempDir dir;
    // The missing folders are not created on the way, so the temporary folder must still be empty
    // afterwards.
    EXPECT_THROW(ColourSquares().SaveToFile(dir.Path("no/such/x.png")), EInOutError);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}
