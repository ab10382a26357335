// Pictures in memory: TBitmap holds pixels (1-bit black and white, or 24-bit colour) with pixel
// access; TPicture wraps one bitmap and remembers the format it came in. Both load and save PNG
// and JPEG from files and from bytes (a blob field), so printed forms can carry logos and the
// boleto engine can build its bar picture pixel by pixel.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Classes.h"
#include "platform/base/Color.h"
#include "platform/base/SysUtils.h"

namespace vorna {

enum class TPixelFormat { pf1bit, pf24bit };
enum class TImageFormat { ifNone, ifPNG, ifJPEG, ifBMP };

// The format of an image from its first bytes; ifNone when it is none the bitmap reads.
TImageFormat DetectImageFormat(std::string_view bytes);
// The format a file name asks for by its extension (".png", ".jpg", ".jpeg", ".bmp").
TImageFormat ImageFormatOfFileName(const std::string& fileName);

class TBitmap : public TPersistent {
    VORNA_CLASS(TBitmap, TPersistent)
public:
    TBitmap() = default;
    TBitmap(int width, int height, TPixelFormat format = TPixelFormat::pf24bit);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // A new size keeps the pixels that still fit; new pixels are white.
    void SetSize(int width, int height);
    void SetWidth(int w) { SetSize(w, height_); }
    void SetHeight(int h) { SetSize(width_, h); }

    TPixelFormat PixelFormat() const { return format_; }
    // Converting to 1 bit makes a pixel black when it is darker than mid grey.
    void SetPixelFormat(TPixelFormat format);
    bool Monochrome() const { return format_ == TPixelFormat::pf1bit; }
    void SetMonochrome(bool on) { SetPixelFormat(on ? TPixelFormat::pf1bit : TPixelFormat::pf24bit); }

    // Pixel access; a position outside the bitmap raises EArgumentError.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    // Fills a rectangle, clipped to the bitmap.
    void FillRect(int x, int y, int w, int h, TColor color);
    void Clear(TColor color = 0xFFFFFF) { FillRect(0, 0, width_, height_, color); }

    // Red, green, blue of a pixel, whatever the format (for renderers and encoders).
    void GetRGB(int x, int y, unsigned char rgb[3]) const;

    void LoadFromFile(const std::string& fileName);
    // Writes by the file name's extension (PNG by default); through a temporary name and a rename.
    void SaveToFile(const std::string& fileName) const;
    // Reads PNG, JPEG or BMP bytes, told apart by their signature.
    void LoadFromBytes(std::string_view bytes);
    std::string SaveToBytes(TImageFormat format = TImageFormat::ifPNG, int jpegQuality = 90) const;

    void Assign(const TPersistent& source) override;
    bool SamePixels(const TBitmap& other) const;

private:
    void CheckPos(int x, int y) const;
    int width_ = 0;
    int height_ = 0;
    TPixelFormat format_ = TPixelFormat::pf24bit;
    // pf1bit: one byte a pixel, 0 black, 1 white; pf24bit: R, G, B a pixel. Rows top first.
    std::vector<unsigned char> pixels_;
};

class TPicture : public TPersistent {
    VORNA_CLASS(TPicture, TPersistent)
public:
    TBitmap& Bitmap() { return bitmap_; }
    const TBitmap& Bitmap() const { return bitmap_; }
    void SetBitmap(const TBitmap& b) { bitmap_.Assign(b); format_ = TImageFormat::ifNone; }
    int Width() const { return bitmap_.Width(); }
    int Height() const { return bitmap_.Height(); }
    bool Empty() const { return bitmap_.Empty(); }
    // The format the picture was read in; ifNone for one drawn in memory.
    TImageFormat SourceFormat() const { return format_; }

    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName) const { bitmap_.SaveToFile(fileName); }
    void LoadFromBytes(std::string_view bytes);
    void Clear();

    void Assign(const TPersistent& source) override;

private:
    TBitmap bitmap_;
    TImageFormat format_ = TImageFormat::ifNone;
};

// Bytes that are no image the bitmap reads, or a damaged one.
VORNA_EXCEPTION_CLASS(EInvalidGraphic, Exception)

}  // namespace vorna
