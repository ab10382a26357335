// Bitmaps and pictures: pixel storage, PNG (written here with zlib, read through cairo's reader),
// JPEG (libjpeg) and uncompressed BMP, the last because logos kept in blobs are often bitmaps.
#include "platform/report/Graphics.h"

#include <cairo.h>
#include <jpeglib.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/base/Text.h"
#include "platform/report/AtomicFile.h"

namespace vorna {

namespace {

constexpr unsigned char kPngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

constexpr TColor kBlack = RGB(0, 0, 0);

// Compares the weighted brightness with 128, scaled by 1000 to stay in integers. Grey 127 gives
// 127000 and is dark, grey 128 is light; pure red gives 76245 and is dark, pure green 149685 and
// is light.
bool IsDark(int r, int g, int b) { return r * 299 + g * 587 + b * 114 < 128 * 1000; }

// ---- PNG writer -------------------------------------------------------------------------

void PutBE32(std::string& out, unsigned v) {
    // Most significant byte first, as PNG stores its integers: 300 becomes 00 00 01 2C.
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// The length counts the data alone, while the checksum covers the type and the data; start is
// therefore taken after the length is written. An empty chunk such as IEND still takes 12 bytes.
void PutChunk(std::string& out, const char type[4], const std::string& data) {
    PutBE32(out, static_cast<unsigned>(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out += data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start));
    PutBE32(out, static_cast<unsigned>(crc));
}

std::string Deflate(const std::string& raw) {
    // compressBound gives the largest size the result can have, so the buffer cannot be too small;
    // compress2 then sets size to the bytes really used.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 6) != Z_OK)
        throw EInvalidGraphic("PNG compression failed");
    out.resize(size);
    return out;
}

// Rows with filter type 0; 1-bit pictures as 1-bit grey (1 = white), others as 8-bit RGB.
std::string EncodePng(const TBitmap& b) {
    const bool mono = b.Monochrome();
    const int w = b.Width(), h = b.Height();
    // One-bit rows are rounded up to whole bytes: a width of 10 gives (10 + 7) / 8 = 2 bytes, and
    // 30 bytes in RGB.
    const size_t rowBytes = mono ? (static_cast<size_t>(w) + 7) / 8 : static_cast<size_t>(w) * 3;
    std::string raw;
    raw.reserve((rowBytes + 1) * h);
    unsigned char rgb[3];
    for (int y = 0; y < h; ++y) {
        // Each row starts with its filter type, hence the rowBytes + 1 in the reservation above.
        raw.push_back('\0');
        if (mono) {
            std::string row(rowBytes, '\0');
            // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1. Bits
            // past the width stay 0.
            for (int x = 0; x < w; ++x)
                if (b.Pixel(x, y) != kBlack) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            raw += row;
        } else {
            for (int x = 0; x < w; ++x) {
                b.GetRGB(x, y, rgb);
                raw.append(reinterpret_cast<const char*>(rgb), 3);
            }
        }
    }
    std::string out(reinterpret_cast<const char*>(kPngSig), 8);
    std::string ihdr;
    PutBE32(ihdr, static_cast<unsigned>(w));
    PutBE32(ihdr, static_cast<unsigned>(h));
    ihdr.push_back(static_cast<char>(mono ? 1 : 8));  // bit depth
    ihdr.push_back(static_cast<char>(mono ? 0 : 2));  // grey or RGB
    ihdr.append(3, '\0');                               // deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", ihdr);
    PutChunk(out, "IDAT", Deflate(raw));
    PutChunk(out, "IEND", "");
    return out;
}

// ---- PNG reader (cairo) -----------------------------------------------------------------

struct ByteReader {
    std::string_view bytes;
    size_t pos = 0;
};

cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<ByteReader*>(closure);
    // pos never passes the size, so the subtraction cannot wrap. A request for more than is left
    // copies nothing and fails, and DecodePng then reports an invalid image.
    if (r->bytes.size() - r->pos < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes.data() + r->pos, length);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

// A 1-bit grey PNG stays a 1-bit picture; every other kind becomes 24-bit, alpha over white.
bool PngIsOneBitGrey(std::string_view bytes) {
    // The signature takes bytes 0 to 7 and the chunk length 8 to 11, so "IHDR" stands at 12, width
    // and height at 16 to 23, the bit depth at 24 and the colour type at 25 (0 is grey).
    return bytes.size() > 26 && bytes.substr(12, 4) == "IHDR" && bytes[24] == 1 && bytes[25] == 0;
}

// The picture is built in a local bitmap and assigned to out at the end, so an invalid image
// leaves out as it was.
void DecodePng(std::string_view bytes, TBitmap& out) {
    ByteReader reader{bytes};
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
        cairo_image_surface_create_from_png_stream(ReadPngBytes, &reader), cairo_surface_destroy);
    // cairo returns a surface object even on failure, so its status is tested rather than the
    // pointer.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) throw EInvalidGraphic("Invalid PNG image");
    // Normalise whatever cairo produced to ARGB32 premultiplied.
    const int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> argb(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), cairo_surface_destroy);
    cairo_t* cr = cairo_create(argb.get());
    // White is painted first and the picture over it, so each pixel ends up opaque. The
    // premultiplied colour values are then the plain ones and can be copied without dividing by
    // alpha.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, s.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // cairo requires a flush before the pixels are read directly, so that pending drawing has
    // reached them.
    cairo_surface_flush(argb.get());
    const unsigned char* data = cairo_image_surface_get_data(argb.get());
    const int stride = cairo_image_surface_get_stride(argb.get());
    TBitmap b(w, h, TPixelFormat::pf24bit);
    for (int y = 0; y < h; ++y) {
        // Rows are stride bytes apart, which may be more than w * 4. Each pixel is one native
        // 32-bit word with red in bits 16 to 23, so the shifts do not depend on byte order.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            b.SetPixel(x, y, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
    }
    if (PngIsOneBitGrey(bytes)) b.SetPixelFormat(TPixelFormat::pf1bit);
    out.Assign(b);
}

// ---- JPEG (libjpeg) ---------------------------------------------------------------------

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg expects this handler not to return, and its default one ends the process. This one
// stores the message text and jumps back to the setjmp of the running call.
void JpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings (a truncated file, say) are not printed; a fatal error comes through JpegErrorExit.
void JpegQuiet(j_common_ptr) {}

// Plain C-style calls between setjmp and longjmp: no object with a destructor lives in between.
bool JpegDecodeRaw(const unsigned char* in, size_t size, std::vector<unsigned char>& rgb, int& w, int& h,
                   char* message) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    // The handlers are set before the decompressor is created, because creating it can already
    // raise an error.
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.output_message = JpegQuiet;
    // setjmp returns 0 when first called, and 1 when JpegErrorExit jumps back. That second return
    // frees the decompressor and reports failure; message must have room for JMSG_LENGTH_MAX
    // characters.
    if (setjmp(err.jump)) {
        std::strcpy(message, err.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // libjpeg reads straight from this memory without copying it, so it must stay valid until
    // decompression ends.
    jpeg_mem_src(&cinfo, in, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // Set between reading the header, which picks a default output colour space, and the start,
    // which uses it. Grey pictures are thus delivered as three bytes per pixel too.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    w = static_cast<int>(cinfo.output_width);
    h = static_cast<int>(cinfo.output_height);
    rgb.resize(static_cast<size_t>(w) * h * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgb.data() + static_cast<size_t>(cinfo.output_scanline) * w * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool JpegEncodeRaw(const unsigned char* rgb, int w, int h, int quality, unsigned char** out,
                   unsigned long* outSize, char* message) {
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.output_message = JpegQuiet;
    if (setjmp(err.jump)) {
        std::strcpy(message, err.message);
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // Given a null buffer, libjpeg allocates one with malloc and enlarges it as needed; out and
    // outSize hold the final result after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, out, outSize);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set before; the quality comes after,
    // because the defaults would reset it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The cast is there because libjpeg's row type is not const; the compressor just reads the
        // pixels.
        JSAMPROW row = const_cast<unsigned char*>(rgb) + static_cast<size_t>(cinfo.next_scanline) * w * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

void DecodeJpeg(std::string_view bytes, TBitmap& out) {
    std::vector<unsigned char> rgb;
    int w = 0, h = 0;
    char message[JMSG_LENGTH_MAX] = {0};
    if (!JpegDecodeRaw(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), rgb, w, h, message))
        throw EInvalidGraphic(std::string("Invalid JPEG image: ") + message);
    // Reached once the whole picture has been decoded, so a fatal JPEG error leaves out untouched.
    TBitmap b(w, h, TPixelFormat::pf24bit);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            b.SetPixel(x, y, RGB(p[0], p[1], p[2]));
        }
    out.Assign(b);
}

std::string EncodeJpeg(const TBitmap& b, int quality) {
    // The encoder takes RGB alone, so a 1-bit bitmap is expanded too: GetRGB gives 0 or 255 in all
    // three bytes.
    std::vector<unsigned char> rgb(static_cast<size_t>(b.Width()) * b.Height() * 3);
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) b.GetRGB(x, y, &rgb[(static_cast<size_t>(y) * b.Width() + x) * 3]);
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {0};
    const bool ok = JpegEncodeRaw(rgb.data(), b.Width(), b.Height(), quality, &buf, &size, message);
    // The bytes are copied into the string before libjpeg's buffer is released.
    std::string out = ok ? std::string(reinterpret_cast<char*>(buf), size) : std::string();
    std::free(buf);
    if (!ok) throw EInvalidGraphic(std::string("JPEG encoding failed: ") + message);
    return out;
}

// ---- BMP (uncompressed) -----------------------------------------------------------------

unsigned Le(std::string_view b, size_t at, int n) {
    unsigned v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The counterpart of Le: 3780 is 0x0EC4 and goes out in 4 bytes as C4 0E 00 00.
void PutLe(std::string& out, unsigned v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void DecodeBmp(std::string_view b, TBitmap& out) {
    // 14 bytes of file header and 40 of info header: the fixed-position reads below all fall
    // inside these 54.
    if (b.size() < 54) throw EInvalidGraphic("Invalid bitmap image");
    const unsigned offset = Le(b, 10, 4), headerSize = Le(b, 14, 4);
    const int w = static_cast<int>(Le(b, 18, 4));
    int h = static_cast<int>(Le(b, 22, 4));
    const unsigned bits = Le(b, 28, 2), compression = Le(b, 30, 4);
    // A negative height marks a file whose first stored row is the top one; a positive height
    // means the bottom row comes first.
    const bool topDown = h < 0;
    if (topDown) h = -h;
    if (w <= 0 || h <= 0 || w > 30000 || h > 30000 || compression != 0 ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        throw EInvalidGraphic("Unsupported bitmap image");
    // Rows are padded to a multiple of 4 bytes: 10 pixels of 24 bits take 30 bytes, and (240 + 31)
    // / 32 * 4 gives 32.
    const size_t stride = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
    // This one test covers all the pixel reads in the loop, since no pixel lies beyond its row's
    // stride.
    if (offset + stride * h > b.size()) throw EInvalidGraphic("Invalid bitmap image: data cut short");
    // The palette follows the info header, whose size varies. Its entries take 4 bytes each: blue,
    // green, red and one unused.
    const size_t palette = 14 + headerSize;
    // The range is checked at each lookup, so a short palette is an error only if a pixel uses an
    // entry that is not there.
    auto paletteColor = [&](unsigned i) {
        const size_t at = palette + i * 4;
        if (at + 3 > b.size()) throw EInvalidGraphic("Invalid bitmap image: palette cut short");
        return RGB(static_cast<unsigned char>(b[at + 2]), static_cast<unsigned char>(b[at + 1]),
                   static_cast<unsigned char>(b[at]));
    };
    TBitmap bmp(w, h, TPixelFormat::pf24bit);
    for (int row = 0; row < h; ++row) {
        const size_t base = offset + stride * row;
        // With h = 3 and rows stored bottom first, stored row 0 goes to y = 2.
        const int y = topDown ? row : h - 1 - row;
        for (int x = 0; x < w; ++x) {
            TColor c;
            if (bits >= 24) {
                // Pixels are 3 or 4 bytes, blue first; the fourth byte of a 32-bit pixel is
                // ignored.
                const size_t at = base + static_cast<size_t>(x) * (bits / 8);
                c = RGB(static_cast<unsigned char>(b[at + 2]), static_cast<unsigned char>(b[at + 1]),
                        static_cast<unsigned char>(b[at]));
            } else {
                const size_t bit = static_cast<size_t>(x) * bits;
                const unsigned byte = static_cast<unsigned char>(b[base + bit / 8]);
                // The leftmost pixel sits in the highest bits. With 4 bits and x = 3, bit is 12,
                // so byte 1 is read, the shift is 8 - 4 - 4 = 0 and the mask 15 leaves the low
                // half. For 8 bits the shift is 0 and the whole byte is the index.
                const unsigned idx = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                c = paletteColor(idx);
            }
            bmp.SetPixel(x, y, c);
        }
    }
    // A two-colour palette may hold any colours, so the real ones are decoded first and then
    // reduced to black or white by brightness.
    if (bits == 1) bmp.SetPixelFormat(TPixelFormat::pf1bit);
    out.Assign(bmp);
}

std::string EncodeBmp(const TBitmap& b) {
    const bool mono = b.Monochrome();
    const int w = b.Width(), h = b.Height();
    const int bits = mono ? 1 : 24;
    // At a width of 10 a 1-bit row takes 4 bytes and a 24-bit row 32.
    const size_t stride = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
    const unsigned paletteSize = mono ? 8 : 0;
    // The pixels start at byte 54, or at 62 when the two palette entries come in between.
    const unsigned offset = 54 + paletteSize;
    std::string out = "BM";
    // From here to the palette the order and width of the fields are the file format itself: 14
    // bytes of file header, then the 40 whose size is written as the first info field.
    PutLe(out, static_cast<unsigned>(offset + stride * h), 4);
    PutLe(out, 0, 4);
    PutLe(out, offset, 4);
    PutLe(out, 40, 4);
    PutLe(out, static_cast<unsigned>(w), 4);
    PutLe(out, static_cast<unsigned>(h), 4);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<unsigned>(bits), 2);
    PutLe(out, 0, 4);
    PutLe(out, static_cast<unsigned>(stride * h), 4);
    PutLe(out, 3780, 4);  // 96 dpi
    PutLe(out, 3780, 4);
    PutLe(out, mono ? 2 : 0, 4);
    PutLe(out, 0, 4);
    // Entry 0 is black and entry 1 white, so a set bit means white, as in the bitmap's own 1-bit
    // storage.
    if (mono) {
        PutLe(out, 0x000000, 4);
        PutLe(out, 0xFFFFFF, 4);
    }
    unsigned char rgb[3];
    // The height was written as positive, so the rows must go out from the bottom up.
    for (int y = h - 1; y >= 0; --y) {
        std::string row(stride, '\0');
        for (int x = 0; x < w; ++x) {
            b.GetRGB(x, y, rgb);
            if (mono) {
                // One component is enough: GetRGB gives a 1-bit pixel as three equal bytes, 0 or
                // 255.
                if (rgb[0]) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            } else {
                row[x * 3] = static_cast<char>(rgb[2]);
                row[x * 3 + 1] = static_cast<char>(rgb[1]);
                row[x * 3 + 2] = static_cast<char>(rgb[0]);
            }
        }
        out += row;
    }
    return out;
}

}  // namespace

// Decides by the leading bytes, whatever the file is called. Each length test comes before the
// bytes are read, so short or empty input gives ifNone.
TImageFormat DetectImageFormat(std::string_view bytes) {
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSig, 8) == 0) return TImageFormat::ifPNG;
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF)
        return TImageFormat::ifJPEG;
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return TImageFormat::ifBMP;
    return TImageFormat::ifNone;
}

TImageFormat ImageFormatOfFileName(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    // The extension is taken from the last dot on and lowered, so "Logo.JPG" counts as JPEG. A
    // name without a dot, or with another extension, gives ifNone.
    const std::string ext = dot == std::string::npos ? "" : LowerCase(fileName.substr(dot));
    if (ext == ".jpg" || ext == ".jpeg") return TImageFormat::ifJPEG;
    if (ext == ".bmp") return TImageFormat::ifBMP;
    if (ext == ".png") return TImageFormat::ifPNG;
    return TImageFormat::ifNone;
}

// ---- TBitmap ----------------------------------------------------------------------------

TBitmap::TBitmap(int width, int height, TPixelFormat format) : format_(format) { SetSize(width, height); }

// Keeps the top left part common to both sizes and fills the rest with white. Storage has no row
// padding: one byte per pixel, 0 or 1, in a 1-bit bitmap and three bytes, red first, otherwise.
// The members change only after the new buffer is complete.
void TBitmap::SetSize(int width, int height) {
    if (width < 0 || height < 0) throw EArgumentError("Invalid bitmap size " + std::to_string(width) + " x " + std::to_string(height));
    const size_t bpp = format_ == TPixelFormat::pf1bit ? 1 : 3;
    const unsigned char white = format_ == TPixelFormat::pf1bit ? 1 : 0xFF;
    std::vector<unsigned char> next(static_cast<size_t>(width) * height * bpp, white);
    const int keepW = std::min(width, width_), keepH = std::min(height, height_);
    // The keepW test avoids indexing into an empty buffer when either width is 0.
    for (int y = 0; keepW > 0 && y < keepH; ++y)
        std::memcpy(&next[static_cast<size_t>(y) * width * bpp], &pixels_[static_cast<size_t>(y) * width_ * bpp],
                    static_cast<size_t>(keepW) * bpp);
    pixels_ = std::move(next);
    width_ = width;
    height_ = height;
}

// Converts the pixels in place of just relabelling them. Going to 1 bit loses the colours for
// good: dark red becomes black, and converting back gives black, not red.
void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == format_) return;
    std::vector<unsigned char> next;
    const size_t n = static_cast<size_t>(width_) * height_;
    if (format == TPixelFormat::pf1bit) {
        next.resize(n);
        for (size_t i = 0; i < n; ++i)
            next[i] = IsDark(pixels_[i * 3], pixels_[i * 3 + 1], pixels_[i * 3 + 2]) ? 0 : 1;
    } else {
        next.resize(n * 3);
        for (size_t i = 0; i < n; ++i) std::memset(&next[i * 3], pixels_[i] ? 0xFF : 0, 3);
    }
    pixels_ = std::move(next);
    format_ = format;
}

void TBitmap::CheckPos(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw EArgumentError("Pixel " + std::to_string(x) + ", " + std::to_string(y) + " is outside the bitmap of " +
                             std::to_string(width_) + " x " + std::to_string(height_));
}

// The checked way to read a pixel; GetRGB does no range check, so its callers must stay inside the
// bitmap.
TColor TBitmap::Pixel(int x, int y) const {
    CheckPos(x, y);
    unsigned char rgb[3];
    GetRGB(x, y, rgb);
    return RGB(rgb[0], rgb[1], rgb[2]);
}

void TBitmap::GetRGB(int x, int y, unsigned char rgb[3]) const {
    const size_t i = static_cast<size_t>(y) * width_ + x;
    if (format_ == TPixelFormat::pf1bit) {
        std::memset(rgb, pixels_[i] ? 0xFF : 0, 3);
    } else {
        std::memcpy(rgb, &pixels_[i * 3], 3);
    }
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    CheckPos(x, y);
    const size_t i = static_cast<size_t>(y) * width_ + x;
    if (format_ == TPixelFormat::pf1bit) {
        // A 1-bit bitmap accepts any colour and stores it as black or white by brightness.
        pixels_[i] = IsDark(GetRValue(color), GetGValue(color), GetBValue(color)) ? 0 : 1;
    } else {
        pixels_[i * 3] = static_cast<unsigned char>(GetRValue(color));
        pixels_[i * 3 + 1] = static_cast<unsigned char>(GetGValue(color));
        pixels_[i * 3 + 2] = static_cast<unsigned char>(GetBValue(color));
    }
}

// Clips to the bitmap, so a rectangle partly outside raises no error: x = -2 with w = 5 fills
// columns 0 to 2. A zero or negative size fills nothing.
void TBitmap::FillRect(int x, int y, int w, int h, TColor color) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) SetPixel(xx, yy, color);
}

void TBitmap::LoadFromFile(const std::string& fileName) {
    // Read outside the try block, so a file that cannot be opened keeps its own error, which names
    // the file already; the handler below adds the name to decoding errors.
    const std::string bytes = ReadWholeFile(fileName);
    try {
        LoadFromBytes(bytes);
    } catch (const EInvalidGraphic& e) {
        throw EInvalidGraphic(e.Message() + " in file \"" + fileName + "\"");
    }
}

void TBitmap::SaveToFile(const std::string& fileName) const {
    TImageFormat f = ImageFormatOfFileName(fileName);
    if (f == TImageFormat::ifNone) f = TImageFormat::ifPNG;
    // The bytes are encoded before any file is created, so a failed encoding leaves an existing
    // file alone. A name whose extension is not recognised is saved as PNG.
    WriteFileAtomically(fileName, SaveToBytes(f));
}

// The decoders assign to this bitmap as their last step, so a failed load keeps the previous
// picture and pixel format.
void TBitmap::LoadFromBytes(std::string_view bytes) {
    switch (DetectImageFormat(bytes)) {
    case TImageFormat::ifPNG: DecodePng(bytes, *this); break;
    case TImageFormat::ifJPEG: DecodeJpeg(bytes, *this); break;
    case TImageFormat::ifBMP: DecodeBmp(bytes, *this); break;
    case TImageFormat::ifNone: throw EInvalidGraphic("Unknown picture format");
    }
}

std::string TBitmap::SaveToBytes(TImageFormat format, int jpegQuality) const {
    // BMP alone accepts an empty bitmap, which gives the headers and no pixel rows.
    if (Empty() && format != TImageFormat::ifBMP) throw EInvalidGraphic("Cannot save an empty picture");
    switch (format) {
    case TImageFormat::ifJPEG: return EncodeJpeg(*this, jpegQuality);
    case TImageFormat::ifBMP: return EncodeBmp(*this);
    // ifNone ends up here as well and is written as PNG; jpegQuality has no effect outside JPEG.
    default: return EncodePng(*this);
    }
}

// Takes the pixel format along with the pixels, replacing this bitmap's own. A picture is assigned
// through its bitmap, and any other source is left to the base class.
void TBitmap::Assign(const TPersistent& source) {
    if (auto* b = dynamic_cast<const TBitmap*>(&source)) {
        if (b == this) return;
        width_ = b->width_;
        height_ = b->height_;
        format_ = b->format_;
        pixels_ = b->pixels_;
        return;
    }
    if (auto* p = dynamic_cast<const TPicture*>(&source)) {
        Assign(p->Bitmap());
        return;
    }
    TPersistent::Assign(source);
}

// Bitmaps of the same format are compared by their stored bytes, others by colour. A 1-bit bitmap
// thus equals a 24-bit one holding the same pure black and white, while a near-black pixel makes
// them differ.
bool TBitmap::SamePixels(const TBitmap& other) const {
    if (width_ != other.width_ || height_ != other.height_) return false;
    if (format_ == other.format_) return pixels_ == other.pixels_;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (Pixel(x, y) != other.Pixel(x, y)) return false;
    return true;
}

// ---- TPicture ---------------------------------------------------------------------------

void TPicture::LoadFromFile(const std::string& fileName) {
    const std::string bytes = ReadWholeFile(fileName);
    try {
        LoadFromBytes(bytes);
    } catch (const EInvalidGraphic& e) {
        throw EInvalidGraphic(e.Message() + " in file \"" + fileName + "\"");
    }
}

void TPicture::LoadFromBytes(std::string_view bytes) {
    // Decoding comes first: if it throws, format_ still describes the picture that was kept.
    bitmap_.LoadFromBytes(bytes);
    format_ = DetectImageFormat(bytes);
}

void TPicture::Clear() {
    bitmap_ = TBitmap();
    format_ = TImageFormat::ifNone;
}

// From another picture the source format comes along with the pixels; a plain bitmap goes through
// SetBitmap instead.
void TPicture::Assign(const TPersistent& source) {
    if (auto* p = dynamic_cast<const TPicture*>(&source)) {
        if (p == this) return;
        bitmap_.Assign(p->bitmap_);
        format_ = p->format_;
        return;
    }
    if (auto* b = dynamic_cast<const TBitmap*>(&source)) {
        SetBitmap(*b);
        return;
    }
    TPersistent::Assign(source);
}

}  // namespace vorna
