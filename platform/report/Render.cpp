// cairo/pango drawing of report pages. Pictures are drawn with nearest-pixel scaling, so that a
// 1-bit bar picture keeps sharp edges at any size; text uses unhinted metrics on every surface,
// so a PDF and a PNG of the same page break lines the same way the layout measured them.
#include "platform/report/Render.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/report/AtomicFile.h"
#include "platform/report/Graphics.h"

namespace vorna {

namespace {

struct FontAlias {
    const char* name;
    const char* family;
};

// Names the forms use, and the metric-compatible family drawn for each.
constexpr FontAlias kFontAliases[] = {
    {"Arial", "Liberation Sans"},           {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},   {"Microsoft Sans Serif", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},          {"Verdana", "Liberation Sans"},
    {"Liberation Sans", "Liberation Sans"}, {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},         {"Liberation Mono", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"}, {"Times", "Liberation Serif"},
    {"Liberation Serif", "Liberation Serif"},
};

void ColorSource(cairo_t* cr, TColor c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// The caller owns the result and must destroy it. With hinting off, character advances are not
// rounded to device pixels, so they scale evenly with the surface.
cairo_font_options_t* NewFontOptions() {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    return o;
}

// Fonts and a layout bound to one pango context; descriptions made once per font.
class PangoText {
public:
    // Takes over the caller's reference to ctx and releases it in the destructor. Pango copies the
    // font options, so they can be destroyed at once.
    explicit PangoText(PangoContext* ctx) : ctx_(ctx), layout_(pango_layout_new(ctx)) {
        cairo_font_options_t* o = NewFontOptions();
        pango_cairo_context_set_font_options(ctx_, o);
        cairo_font_options_destroy(o);
    }
    ~PangoText() {
        for (auto& [k, d] : fonts_) pango_font_description_free(d);
        for (auto& [k, a] : attrs_) pango_attr_list_unref(a);
        g_object_unref(layout_);
        g_object_unref(ctx_);
    }
    PangoText(const PangoText&) = delete;
    PangoText& operator=(const PangoText&) = delete;

    PangoContext* Context() const { return ctx_; }

    // One layout is shared by all calls, so the returned pointer shows this text just until the
    // next call of Layout, or of LineHeight for a font not yet measured. Read its width or draw it
    // before then. Pango counts in 1/1024 units, so a 65 pixel wrap width becomes 66560; -1 turns
    // wrapping off.
    PangoLayout* Layout(const std::string& text, const TReportFont& font, double wrapWidth = -1) {
        Use(font);
        pango_layout_set_width(layout_, wrapWidth > 0 ? static_cast<int>(wrapWidth * PANGO_SCALE) : -1);
        pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
        return layout_;
    }
    // Uses the logical rectangle, which follows the advances of the characters rather than their
    // inked outline, so the width suits placing text side by side.
    double Width(PangoLayout* l) {
        PangoRectangle logical;
        pango_layout_get_extents(l, nullptr, &logical);
        return logical.width / static_cast<double>(PANGO_SCALE);
    }
    double LineHeight(const TReportFont& font) {
        const std::string key = Key(font);
        auto it = lineHeights_.find(key);
        if (it != lineHeights_.end()) return it->second;
        // The sample has an accented capital and a descender, so the height covers both extremes.
        // Measuring replaces the text in the shared layout, which is why the result is cached per
        // font and should not be asked for between Layout and drawing.
        PangoLayout* l = Layout("Áy", font);
        PangoRectangle logical;
        pango_layout_get_extents(l, nullptr, &logical);
        const double h = logical.height / static_cast<double>(PANGO_SCALE);
        lineHeights_[key] = h;
        return h;
    }

private:
    // The separator keeps the name, size and style from running together into the same key. The
    // colour is left out because it changes neither the shape nor the size of text; drawing sets
    // it on the cairo context.
    static std::string Key(const TReportFont& f) {
        return f.Name + "\x1f" + std::to_string(f.Size) + "\x1f" + std::to_string(f.Style);
    }
    // Puts the font on the shared layout, building its description and attributes on first use.
    // fonts_ and attrs_ are filled together, so a key found in one is also in the other.
    void Use(const TReportFont& font) {
        const std::string key = Key(font);
        if (key == current_) return;
        auto it = fonts_.find(key);
        if (it == fonts_.end()) {
            PangoFontDescription* d = pango_font_description_new();
            pango_font_description_set_family(d, ResolveFontFamily(font.Name).c_str());
            // An absolute size is in pixels of the page grid and ignores the resolution of the
            // context. At 96 pixels per inch a 12 pt font is 16 pixels, or 16384 pango units.
            pango_font_description_set_absolute_size(d, font.Size * kPxPerPt * PANGO_SCALE);
            pango_font_description_set_weight(d, font.Style & rfsBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
            pango_font_description_set_style(d, font.Style & rfsItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
            it = fonts_.emplace(key, d).first;
            PangoAttrList* a = pango_attr_list_new();
            // A new attribute covers the whole text by default, and the list takes ownership of
            // it.
            if (font.Style & rfsUnderline) pango_attr_list_insert(a, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
            if (font.Style & rfsStrikeOut) pango_attr_list_insert(a, pango_attr_strikethrough_new(TRUE));
            attrs_[key] = a;
        }
        pango_layout_set_font_description(layout_, it->second);
        pango_layout_set_attributes(layout_, attrs_[key]);
        current_ = key;
    }

    PangoContext* ctx_;
    PangoLayout* layout_;
    std::unordered_map<std::string, PangoFontDescription*> fonts_;
    std::unordered_map<std::string, PangoAttrList*> attrs_;
    std::unordered_map<std::string, double> lineHeights_;
    // Key of the font now set on layout_. Any code that sets another description on the layout
    // must go through Use, or the early return there would keep the wrong font.
    std::string current_;
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Copies the bitmap into cairo's RGB24 layout: one native-endian 32-bit word per pixel with red in
// bits 16 to 23. A pixel of 255, 128, 0 becomes 0xFF8000. Rows are found through the stride cairo
// reports, not through the width.
SurfacePtr BitmapSurface(const TBitmap& b) {
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, b.Width(), b.Height()), cairo_surface_destroy);
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    unsigned char rgb[3];
    for (int y = 0; y < b.Height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < b.Width(); ++x) {
            b.GetRGB(x, y, rgb);
            row[x] = (static_cast<uint32_t>(rgb[0]) << 16) | (static_cast<uint32_t>(rgb[1]) << 8) | rgb[2];
        }
    }
    // Cairo must be told that the pixels were written directly, or it may go on using what it held
    // before.
    cairo_surface_mark_dirty(s.get());
    return s;
}

// Draws pages on one cairo context whose user space is page pixels.
class PageDrawer {
public:
    // The caller keeps ownership of the context and sets its scale before drawing, so that one
    // user unit is one page pixel.
    explicit PageDrawer(cairo_t* cr) : cr_(cr), text_(pango_cairo_create_context(cr)) {}

    void Draw(const TReportPage& page) {
        // Brings the pango context up to date with the current transformation and target of the
        // cairo context before text is laid out.
        pango_cairo_update_context(cr_, text_.Context());
        // The page is painted white first, then the items follow in page.order, so a later item
        // covers an earlier one whatever its kind.
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
        for (const TPageItem& item : page.order) {
            switch (item.kind) {
            case TPageItem::Kind::Text: DrawText(page.texts[item.index]); break;
            case TPageItem::Kind::Shape: DrawShape(page.shapes[item.index]); break;
            case TPageItem::Kind::Image: DrawImage(page.images[item.index]); break;
            }
        }
    }

    // The PDF surface copies what a page used when the page is shown; a picture met again on a
    // later page is told apart by its unique id, so the document holds it once.
    void EndPage() { surfaces_.clear(); }

private:
    void DrawText(const TPageText& t) {
        if (t.lines.empty()) return;
        cairo_save(cr_);
        if (t.clip) {
            cairo_rectangle(cr_, t.box.left, t.box.top, t.box.width, t.box.height);
            cairo_clip(cr_);
        }
        ColorSource(cr_, t.font.Color);
        // A single line needs no line height, so the measurement is skipped. For several lines it
        // is taken here, before the loop puts text in the shared layout.
        const double lh = t.lines.size() > 1 ? text_.LineHeight(t.font) : 0;
        double y = t.box.top;
        for (size_t i = 0; i < t.lines.size(); ++i) {
            const std::string& line = t.lines[i];
            // A line is justified when it is known not to end its paragraph. Lines without an
            // entry in paragraphEnds, and lines of one word, go on to the ordinary alignment
            // below.
            if (t.justify && i < t.paragraphEnds.size() && !t.paragraphEnds[i] && DrawJustified(t, line, y)) {
                y += lh ? lh : text_.LineHeight(t.font);
                continue;
            }
            if (!line.empty()) {
                PangoLayout* l = text_.Layout(line, t.font);
                double x = t.box.left;
                if (t.align != TTextAlign::Left) {
                    const double w = text_.Width(l);
                    // Text wider than its box gets a negative shift: 75 pixels centred in 65 start
                    // 5 pixels left of the box. The clip, when set, cuts off what sticks out.
                    x += t.align == TTextAlign::Right ? t.box.width - w : (t.box.width - w) / 2;
                }
                // Pango draws a layout with its top-left corner at the current point, so y is the
                // top of the line and not its baseline.
                cairo_move_to(cr_, x, y);
                pango_cairo_show_layout(cr_, l);
            }
            y += lh;
        }
        cairo_restore(cr_);
    }

    // Words at the left and right edges with the rest of the width shared out between them;
    // false (drawn the ordinary way) for a line of one word.
    bool DrawJustified(const TPageText& t, const std::string& line, double y) {
        std::vector<std::string> words;
        // Empty pieces are dropped, so a run of spaces counts as one gap.
        for (const std::string& w : SplitString(line, " "))
            if (!w.empty()) words.push_back(w);
        if (words.size() < 2) return false;
        std::vector<double> widths;
        double total = 0;
        for (const std::string& w : words) {
            widths.push_back(text_.Width(text_.Layout(w, t.font)));
            total += widths.back();
        }
        // In a box of 100, words of 30, 20 and 20 leave 30 for two gaps of 15, so they start at 0,
        // 45 and 80. Words that together exceed the box get a gap of 0 and run on past its right
        // edge.
        const double gap = std::max(0.0, (t.box.width - total) / static_cast<double>(words.size() - 1));
        double x = t.box.left;
        for (size_t k = 0; k < words.size(); ++k) {
            cairo_move_to(cr_, x, y);
            // Each word is laid out again because measuring the next one replaced it in the shared
            // layout.
            pango_cairo_show_layout(cr_, text_.Layout(words[k], t.font));
            x += widths[k] + gap;
        }
        return true;
    }

    void DrawShape(const TPageShape& s) {
        const TPxRect& b = s.box;
        cairo_save(cr_);
        cairo_set_line_width(cr_, s.penWidth);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
        if (s.dotted) {
            // A dash array of one length is used for dots and gaps alike: a pen of 3 draws 3 and
            // skips 3. The minimum of 1 keeps the length above zero, which cairo requires. Butt
            // caps, set above, stop the dots from reaching into the gaps.
            const double dot = std::max(s.penWidth, 1.0);
            cairo_set_dash(cr_, &dot, 1, 0);
        }
        // Cairo centres a stroke on its path, so closed shapes are inset by half the pen. A 100 x
        // 50 box with a pen of 4 gets a 96 x 46 path starting at 2, 2, and the outline's outer
        // edge meets the box.
        const double half = s.penWidth / 2;
        switch (s.kind) {
        case TPageShapeKind::HorzLine:
            // Lines run through the middle of their box: with top 10 and height 17 the line is
            // centred on y 18.5.
            cairo_move_to(cr_, b.left, b.top + b.height / 2);
            cairo_line_to(cr_, b.right(), b.top + b.height / 2);
            break;
        case TPageShapeKind::VertLine:
            cairo_move_to(cr_, b.left + b.width / 2, b.top);
            cairo_line_to(cr_, b.left + b.width / 2, b.bottom());
            break;
        case TPageShapeKind::Rectangle:
            cairo_rectangle(cr_, b.left + half, b.top + half, b.width - s.penWidth, b.height - s.penWidth);
            break;
        case TPageShapeKind::Ellipse:
            cairo_save(cr_);
            cairo_translate(cr_, b.left + b.width / 2, b.top + b.height / 2);
            // A unit circle is scaled to the box. The floor of 0.1 keeps the scale from reaching
            // zero, which would put the cairo context in a lasting error state.
            cairo_scale(cr_, std::max(b.width - s.penWidth, 0.1) / 2, std::max(b.height - s.penWidth, 0.1) / 2);
            cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
            // The path survives the restore while the scaling does not, so the outline is stroked
            // with an even pen width instead of a stretched one.
            cairo_restore(cr_);
            break;
        }
        const bool closed = s.kind == TPageShapeKind::Rectangle || s.kind == TPageShapeKind::Ellipse;
        if (closed && s.filled) {
            ColorSource(cr_, s.fillColor);
            // The fill keeps the path for the stroke, which then covers the inner edge of the
            // filled area.
            cairo_fill_preserve(cr_);
        }
        if (s.penWidth > 0) {
            ColorSource(cr_, s.penColor);
            cairo_stroke(cr_);
        }
        // With a pen width of 0 nothing consumes the path, and cairo_restore does not drop it;
        // without this it would become part of the next shape.
        cairo_new_path(cr_);
        cairo_restore(cr_);
    }

    void DrawImage(const TPageImage& img) {
        // A picture or box without area has nothing to show, and would lead to a division by zero
        // or a zero scale below.
        if (!img.picture || img.picture->Empty() || img.box.width <= 0 || img.box.height <= 0) return;
        // Surfaces are kept by bitmap address until EndPage, so a picture repeated on a page is
        // converted once.
        auto it = surfaces_.find(img.picture.get());
        if (it == surfaces_.end()) {
            SurfacePtr surface = BitmapSurface(*img.picture);
            // The id comes from the bitmap's address, so it holds as long as the bitmap stays
            // alive and unchanged for the whole document. The same pixels in two separate bitmaps
            // get different ids.
            const std::string id = "vorna-bitmap-" + std::to_string(reinterpret_cast<uintptr_t>(img.picture.get()));
            auto* copy = static_cast<unsigned char*>(std::malloc(id.size()));
            std::memcpy(copy, id.data(), id.size());
            // Cairo keeps this buffer rather than copying it and releases it through std::free,
            // which is why it comes from malloc.
            cairo_surface_set_mime_data(surface.get(), CAIRO_MIME_TYPE_UNIQUE_ID, copy, id.size(), std::free, copy);
            it = surfaces_.emplace(img.picture.get(), std::move(surface)).first;
        }
        cairo_save(cr_);
        // A clip without width means no clip was set, and the picture is then limited to its own
        // box.
        const TPxRect& c = img.clip.width > 0 ? img.clip : img.box;
        cairo_rectangle(cr_, c.left, c.top, c.width, c.height);
        cairo_clip(cr_);
        cairo_translate(cr_, img.box.left, img.box.top);
        // From here one unit is one bitmap pixel: a bitmap 100 wide in a box 200 wide is scaled by
        // 2. The clip was set before this, in page pixels, and keeps its place.
        cairo_scale(cr_, img.box.width / img.picture->Width(), img.box.height / img.picture->Height());
        cairo_set_source_surface(cr_, it->second.get(), 0, 0);
        // The filter belongs to the source pattern, so it must be set after
        // cairo_set_source_surface has installed a new one.
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }

    cairo_t* cr_;
    PangoText text_;
    std::map<const TBitmap*, SurfacePtr> surfaces_;
};

// A short write is reported to cairo, which keeps the error in the surface's status; RenderPdf
// finds it there after finishing the surface.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    return std::fwrite(data, 1, length, static_cast<FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                               : CAIRO_STATUS_WRITE_ERROR;
}

cairo_status_t WriteToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Cairo calls do not throw, and a context or surface keeps its first error, so one check after a
// series of calls covers them all.
void CheckCairo(cairo_status_t st, const std::string& what) {
    if (st != CAIRO_STATUS_SUCCESS) throw EReportError(what + ": " + cairo_status_to_string(st));
}

}  // namespace

// Surrounding spaces in the name are ignored. An unlisted name raises an error instead of leaving
// pango to pick a substitute with other widths.
std::string ResolveFontFamily(const std::string& name) {
    const std::string wanted = Trim(name);
    for (const FontAlias& f : kFontAliases)
        if (SameText(wanted, f.name)) return f.family;
    throw EReportError("Unknown font \"" + name + "\"");
}

// ---- TTextMeasurer ----------------------------------------------------------------------

struct TTextMeasurer::Impl {
    // The context comes from the font map alone, with no surface behind it, so text can be
    // measured before there is any page to draw on. PangoText owns the context from here.
    Impl() : text(pango_font_map_create_context(pango_cairo_font_map_get_default())) {}
    PangoText text;
};

TTextMeasurer::TTextMeasurer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl type to delete it.
TTextMeasurer::~TTextMeasurer() = default;

double TTextMeasurer::TextWidth(const std::string& text, const TReportFont& font) {
    return impl_->text.Width(impl_->text.Layout(text, font));
}

double TTextMeasurer::LineHeight(const TReportFont& font) { return impl_->text.LineHeight(font); }

// Splits at newlines first, then wraps each paragraph. Empty text gives one empty line, and "a\n"
// gives "a" and an empty line. A width of 0 or less splits at newlines without wrapping.
std::vector<std::string> TTextMeasurer::BreakLines(const std::string& text, const TReportFont& font, double width) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string para = text.substr(start, end - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (width <= 0 || para.empty()) {
            out.push_back(para);
        } else {
            PangoLayout* l = impl_->text.Layout(para, font, width);
            // Breaks between words, and inside a word when that word alone is wider than the line.
            pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
            for (GSList* it = pango_layout_get_lines_readonly(l); it; it = it->next) {
                auto* line = static_cast<PangoLayoutLine*>(it->data);
                // Pango gives byte offsets into para, which is what substr needs. Trailing spaces
                // are trimmed so that they do not shift right-aligned or centred lines.
                out.push_back(TrimRight(para.substr(line->start_index, line->length)));
            }
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return out;
}

// Returns the part of the line whose characters lie wholly inside the width once it is aligned.
// Left alignment cuts the end, right alignment the start, and centring both sides.
std::string TTextMeasurer::FitLine(const std::string& line, const TReportFont& font, double width, TTextAlign align) {
    constexpr double kSlack = 0.01;   // pixels: rounding of pango units
    PangoLayout* l = impl_->text.Layout(line, font);
    const double total = impl_->text.Width(l);
    if (total <= width + kSlack) return line;
    if (width <= 0) return {};
    // Where each character cluster starts (bytes) and lies (pixels), read in one pass.
    struct Cluster {
        size_t start;
        double left, right;
    };
    std::vector<Cluster> clusters;
    PangoLayoutIter* it = pango_layout_get_iter(l);
    do {
        // A null run marks the end of the line. In this do-while, continue still evaluates the
        // condition, so the iterator moves on.
        if (!pango_layout_iter_get_run_readonly(it)) continue;   // the end of the line
        PangoRectangle logical;
        pango_layout_iter_get_cluster_extents(it, nullptr, &logical);
        clusters.push_back({static_cast<size_t>(pango_layout_iter_get_index(it)), logical.x / double(PANGO_SCALE),
                            (logical.x + logical.width) / double(PANGO_SCALE)});
    } while (pango_layout_iter_next_cluster(it));
    pango_layout_iter_free(it);
    // The iterator goes in visual order, which differs from byte order in right-to-left text; the
    // cut below works on byte order.
    std::sort(clusters.begin(), clusters.end(), [](const Cluster& a, const Cluster& b) { return a.start < b.start; });
    // For a line of 70 in a width of 50, right alignment gives -20, keeping what lies from 20 to
    // 70, and centring gives -10, keeping 10 to 60.
    const double offset = align == TTextAlign::Left ? 0 : align == TTextAlign::Right ? width - total : (width - total) / 2;
    size_t from = clusters.size(), to = 0;   // the clusters kept: [from, to)
    for (size_t i = 0; i < clusters.size(); ++i) {
        if (offset + clusters[i].left < -kSlack || offset + clusters[i].right > width + kSlack) continue;
        from = std::min(from, i);
        to = i + 1;
    }
    if (to <= from) return {};
    // The cut falls on the start of the next cluster, so a multi-byte character or a letter with
    // its combining accent is not split.
    const size_t end = to < clusters.size() ? clusters[to].start : line.size();
    return line.substr(clusters[from].start, end - clusters[from].start);
}

void TTextMeasurer::FitToBox(TPageText& text) {
    const double lineHeight = LineHeight(text.font);
    // The first line stays even when the box is lower than one line. After that a line is kept if
    // it ends inside the box: at a line height of 18.4 a box of 40 keeps two lines, ending at
    // 36.8, and drops the third.
    size_t keep = text.lines.empty() ? 0 : 1;
    while (keep < text.lines.size() && (keep + 1) * lineHeight <= text.box.height + 0.01) ++keep;
    text.lines.resize(keep);
    for (std::string& line : text.lines) line = FitLine(line, text.font, text.box.width, text.align);
}

// ---- output -----------------------------------------------------------------------------

void RenderPdf(const std::vector<TReportPage>& pages, const std::string& fileName, const std::string& title) {
    // Checked before anything is created, since the surface below takes its first size from
    // pages[0].
    if (pages.empty()) throw EReportError("O relatório não tem páginas para gravar em \"" + fileName + "\"");
    WriteThroughTemp(fileName, [&](const std::string& tmp) {
        // Declared before the surface and so closed after it: the surface may still write to the
        // file while it is being destroyed.
        std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(tmp.c_str(), "wb"), std::fclose);
        if (!f) throw EInOutError("Não foi possível criar o arquivo \"" + fileName + "\": " + SysErrorMessage(errno));
        // PDF sizes are in points while pages are in pixels, hence the division; the same factor
        // is set as the context's scale below, so drawing stays in page pixels.
        SurfacePtr surface(cairo_pdf_surface_create_for_stream(WriteToFile, f.get(), pages[0].width / kPxPerPt,
                                                               pages[0].height / kPxPerPt),
                           cairo_surface_destroy);
        CheckCairo(cairo_surface_status(surface.get()), "Não foi possível criar o PDF \"" + fileName + "\"");
        if (!title.empty()) cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Vorna");
        {
            std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
            cairo_scale(cr.get(), 1 / kPxPerPt, 1 / kPxPerPt);
            PageDrawer drawer(cr.get());
            for (const TReportPage& p : pages) {
                // The size has to be set before anything is drawn on the page. Doing it for each
                // page allows portrait and landscape in one document.
                cairo_pdf_surface_set_size(surface.get(), p.width / kPxPerPt, p.height / kPxPerPt);
                drawer.Draw(p);
                cairo_show_page(cr.get());
                drawer.EndPage();
            }
            CheckCairo(cairo_status(cr.get()), "Não foi possível desenhar o PDF \"" + fileName + "\"");
        }
        // Finishing writes the remaining parts of the PDF through WriteToFile, so the status check
        // and the flush must come after it to notice a failure there.
        cairo_surface_finish(surface.get());
        CheckCairo(cairo_surface_status(surface.get()), "Não foi possível gravar o PDF \"" + fileName + "\"");
        // Data still in the stdio buffer can fail to reach the disk, for example when it is full.
        // The fclose run by the deleter could not report that, so it is forced out here.
        if (std::fflush(f.get()) != 0)
            throw EInOutError("Não foi possível gravar o arquivo \"" + fileName + "\": " + SysErrorMessage(errno));
    });
}

std::string RenderPng(const TReportPage& page, double dpi) {
    const double scale = dpi / 96.0;
    // A page 794 pixels wide at 192 dpi gives 1588. The minimum of 1 keeps a tiny page or dpi from
    // asking for a picture without pixels.
    const int w = std::max(1, static_cast<int>(std::lround(page.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(page.height * scale)));
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h), cairo_surface_destroy);
    CheckCairo(cairo_surface_status(surface.get()), "Cannot create the page picture");
    {
        std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
        cairo_scale(cr.get(), scale, scale);
        PageDrawer drawer(cr.get());
        drawer.Draw(page);
    }
    std::string png;
    CheckCairo(cairo_surface_write_to_png_stream(surface.get(), WriteToString, &png), "Cannot write the page picture");
    return png;
}

}  // namespace vorna
