// Page layout of banded reports. Bands go down the page from the top margin; a band that does not
// fit above the page footer starts a new page, where the page header and the column header print
// again. The title prints once after the first page header; the summary after the last record.
#include "platform/report/QuickRep.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Text.h"
#include "platform/report/Preview.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportData.h"

namespace vorna {

namespace {

// Names a component in error messages: its own name, or its class name when it has none.
std::string WhoOf(const TComponent& c) { return c.Name().empty() ? std::string(c.ClassName()) : c.Name(); }

// A null band is refused here, when the printable is built, so Band() and Report() can dereference
// the owner without checks of their own.
TQuickRep* ReportOf(TQRBand* band) {
    if (!band) throw EReportError("A printable needs a band");
    return band->Report();
}

}  // namespace

// ---- printables -------------------------------------------------------------------------

TQRPrintable::TQRPrintable(TQRBand* band) : TComponent(band) { Font = ReportOf(band)->Font; }

// The cast holds because the constructor hands the band to TComponent as the owner; a printable
// owned by anything else would break Report() and Box().
TQRBand* TQRPrintable::Band() const { return static_cast<TQRBand*>(Owner()); }
TQuickRep* TQRPrintable::Report() const { return Band()->Report(); }

void TQRPrintable::SetBounds(double left, double top, double width, double height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

// With AlignToBand set, Left and Width are ignored and the box spans the whole band, while Top and
// Height still count. The origin is the band's top left corner, so the result is in page pixels.
TPxRect TQRPrintable::Box(double originX, double originY) const {
    if (AlignToBand) return {originX, originY + Top, Band()->Width(), Height};
    return {originX + Left, originY + Top, Width, Height};
}

void TQRPrintable::PrintBackground(TQRPrintContext& ctx, const TPxRect& box) const {
    if (Transparent) return;
    TPageShape s;
    s.box = box;
    s.penWidth = 0;
    s.filled = true;
    s.fillColor = Color;
    ctx.page->Add(s);
}

namespace {

// The lines lie inside the box, so a frame never adds to the space a band or printable takes. With
// a top of 10, a height of 20 and a width of 2, the bottom line starts at 28 and ends at 30.
void AddFrame(TQRPrintContext& ctx, const TQRFrame& f, const TPxRect& b) {
    if (!f.Any()) return;
    auto line = [&](TPxRect r, TPageShapeKind k) {
        TPageShape s;
        s.box = r;
        s.kind = k;
        s.penWidth = f.Width;
        s.penColor = f.Color;
        ctx.page->Add(s);
    };
    const double w = f.Width;
    if (f.DrawTop) line({b.left, b.top, b.width, w}, TPageShapeKind::HorzLine);
    if (f.DrawBottom) line({b.left, b.bottom() - w, b.width, w}, TPageShapeKind::HorzLine);
    if (f.DrawLeft) line({b.left, b.top, w, b.height}, TPageShapeKind::VertLine);
    if (f.DrawRight) line({b.right() - w, b.top, w, b.height}, TPageShapeKind::VertLine);
}

}  // namespace

void TQRPrintable::PrintFrame(TQRPrintContext& ctx, const TPxRect& box) const { AddFrame(ctx, Frame, box); }

namespace {

// Whole lines only, none below the bottom.
void CutLinesBelow(std::vector<std::string>& lines, double top, double bottom, double lineHeight) {
    const double room = bottom - top;
    // The small tolerance keeps a line that fits exactly when rounding has left the quotient just
    // under a whole number. A room of 50 with lines of 15 gives 3 lines; no room, or a line height
    // of zero, gives none and avoids the division.
    const size_t fit = lineHeight > 0 && room > 0 ? static_cast<size_t>(std::floor(room / lineHeight + 1e-6)) : 0;
    if (lines.size() > fit) lines.resize(fit);
}

}  // namespace

// BandHeight calls this before the band has a position, so the box is taken at origin 0, 0 and
// only its width matters. The text is always wrapped to that width here, and Print breaks it the
// same way; the two must agree or the band's height will not match its text. The result is never
// less than Height.
double TQRCustomLabel::StretchedHeight(TQRPrintContext& ctx) {
    if (!Stretches()) return Height;
    const TPxRect box = Box(0, 0);
    const size_t lines = ctx.measurer.BreakLines(TextToPrint(ctx), Font, box.width).size();
    return std::max(Height, static_cast<double>(lines) * ctx.measurer.LineHeight(Font));
}

void TQRCustomLabel::Print(TQRPrintContext& ctx, double originX, double originY) {
    TPxRect box = Box(originX, originY);
    TPageText t;
    t.font = Font;
    t.align = Alignment;
    t.clip = !AutoSize;
    ResolveFontFamily(Font.Name);   // an unknown font is an error of the report, named here
    if (Stretches()) {
        // The band has grown to hold the text (or to the page's bottom, which cuts it).
        const double lh = ctx.measurer.LineHeight(Font);
        t.lines = ctx.measurer.BreakLines(TextToPrint(ctx), Font, box.width);
        // The limit is the bottom of the band, not of the label, because PrintBand may have
        // shortened the band to end with the page. With a box top of 110, a band ending at 160 and
        // lines of 15, three lines stay and the box becomes at least 45 high.
        CutLinesBelow(t.lines, box.top, ctx.bandTop + ctx.bandHeight, lh);
        box.height = std::max(Height, static_cast<double>(t.lines.size()) * lh);
        t.clip = true;
        t.box = box;
        ctx.measurer.FitToBox(t);
        PrintBackground(ctx, box);
        ctx.page->Add(std::move(t));
        PrintFrame(ctx, box);
        return;
    }
    t.box = box;
    PrintBackground(ctx, box);
    // The number of pages is known only when the layout has ended, so the text goes onto the page
    // with a provisional line and Run fills in the real one later.
    if (NeedsPageCount()) {
        t.needsPageCount = true;
        t.lines = {TextToPrint(ctx)};
        // This cast requires that NeedsPageCount() is true for TQRSysData objects alone.
        auto* sys = static_cast<TQRSysData*>(this);
        const int page = ctx.pageNumber;
        // The entry holds indexes rather than pointers, since the vector of pages moves its
        // elements as it grows. texts.size() is the index this text gets when it is added below,
        // so no other text may be added in between. The page number is captured by value because
        // the context has moved on by the time the function runs.
        ctx.deferred.push_back({static_cast<size_t>(ctx.pageNumber - 1), ctx.page->texts.size(),
                                [sys, page](int count) { return sys->FinalText(page, count); }});
    } else {
        // A width of 0 stands for no wrapping, so only the text's own line breaks split it.
        t.lines = ctx.measurer.BreakLines(TextToPrint(ctx), Font, WordWrap ? box.width : 0);
    }
    // A label that does not size itself shows only what fits its box, and the page holds no more.
    if (t.clip) ctx.measurer.FitToBox(t);
    ctx.page->Add(std::move(t));
    PrintFrame(ctx, box);
}

std::string TQRDBText::TextToPrint(TQRPrintContext&) {
    if (!DataSet) throw EReportError(WhoOf(*this) + ": no data set for field \"" + DataField + "\"");
    return reportdata::FieldText(*DataSet, DataField, Mask, WhoOf(*this));
}

std::string TQRSysData::TextToPrint(TQRPrintContext& ctx) {
    const bool dateOrTime = Data == TQRSysDataType::qrsDate || Data == TQRSysDataType::qrsTime ||
                            Data == TQRSysDataType::qrsDateTime;
    // DisplayFormat applies to the date and time kinds only. They all read ctx.started, which is
    // taken once when the Layout is built, so each page shows the same moment even if the layout
    // takes long.
    if (dateOrTime && !DisplayFormat.empty()) return Text + FormatDateTime(DisplayFormat, ctx.started);
    switch (Data) {
    case TQRSysDataType::qrsDate: return Text + DateToStr(ctx.started);
    case TQRSysDataType::qrsTime: return Text + FormatDateTime(FormatSettings().LongTimeFormat, ctx.started);
    case TQRSysDataType::qrsDateTime:
        return Text + DateToStr(ctx.started) + " " + FormatDateTime(FormatSettings().LongTimeFormat, ctx.started);
    case TQRSysDataType::qrsPageNumber: return Text + IntToStr(ctx.pageNumber);
    case TQRSysDataType::qrsPageCount:
    // The count is passed as 0 because it is not known yet; Run calls FinalText again with the
    // true number.
    case TQRSysDataType::qrsPageNumberOfCount: return FinalText(ctx.pageNumber, 0);
    case TQRSysDataType::qrsReportTitle: return Text + ctx.report.ReportTitle;
    case TQRSysDataType::qrsDetailNo: return Text + IntToStr(ctx.recordNumber);
    case TQRSysDataType::qrsDetailCount:
        // Without a main data set the count is 0, although the detail bands still print once as
        // record 1.
        return Text + IntToStr(ctx.report.DataSet ? reportdata::RecordCount(*ctx.report.DataSet) : 0);
    }
    return Text;
}

// With Text "Page ", PageOfText " of ", page 2 and 5 pages, the result is "Page 2 of 5"; for
// qrsPageCount the page number and PageOfText are left out.
std::string TQRSysData::FinalText(int pageNumber, int pageCount) const {
    if (Data == TQRSysDataType::qrsPageCount) return Text + IntToStr(pageCount);
    return Text + IntToStr(pageNumber) + PageOfText + IntToStr(pageCount);
}

// The sums gathered so far are handed to the evaluator, which is why sums_ must have its slots
// before the call. Mask is used as a number format or as a date format according to the type of
// the result; any other type ignores it and prints as plain text.
std::string TQRExpr::TextToPrint(TQRPrintContext& ctx) {
    if (sums_.empty()) ResetSums();
    const Variant v = EvaluateReportExpression(Expression, ctx, WhoOf(*this), &sums_);
    if (!Mask.empty() && v.IsNumeric()) return FormatFloat(Mask, v.AsDouble());
    if (!Mask.empty() && v.Type() == VarType::Date) return FormatDateTime(Mask, v.AsDateTime());
    return v.AsString();
}

// Adds the current record to the running sums, one slot for each argument that
// ReportExpressionSums finds, in its order. Null and empty values are skipped and so leave a sum
// unchanged. CountDetailRow sees to it that this runs once per record.
void TQRExpr::AccumulateSums(TQRPrintContext& ctx) {
    const std::vector<std::string> args = ReportExpressionSums(Expression);
    sums_.resize(args.size(), 0.0);
    for (size_t i = 0; i < args.size(); ++i) {
        const Variant v = EvaluateReportExpression(args[i], ctx, WhoOf(*this));
        if (v.IsNull() || v.IsEmpty()) continue;
        sums_[i] += ReportExpressionNumber(v, args[i], WhoOf(*this));
    }
}

// Sizes the slots as well as clearing them, so it also serves as the first set-up in TextToPrint.
void TQRExpr::ResetSums() { sums_.assign(ReportExpressionSums(Expression).size(), 0.0); }

void TQRMemo::Print(TQRPrintContext& ctx, double originX, double originY) {
    const TPxRect box = Box(originX, originY);
    PrintBackground(ctx, box);
    std::vector<std::string> lines;
    std::vector<bool> ends;
    for (int i = 0; i < Lines.Count(); ++i) {
        std::vector<std::string> part = ctx.measurer.BreakLines(Lines[i], Font, WordWrap ? box.width : 0);
        // Marks which broken line closes a paragraph, in step with lines. A memo line that wraps
        // into three pieces adds false, false, true, so justified text can tell the last line of a
        // paragraph from the others.
        for (size_t k = 0; k < part.size(); ++k) ends.push_back(k + 1 == part.size());
        lines.insert(lines.end(), part.begin(), part.end());
    }
    // Whole lines only, and none below the memo's box or the band's bottom.
    CutLinesBelow(lines, box.top, std::min(box.bottom(), ctx.bandTop + ctx.bandHeight), ctx.measurer.LineHeight(Font));
    // Must follow the cut, so that both vectors stay equally long. If the cut takes a paragraph's
    // last line, the last one left keeps its false mark.
    ends.resize(lines.size());
    TPageText t;
    t.box = box;
    t.font = Font;
    t.align = Alignment;
    t.lines = std::move(lines);
    if (FullJustify) {
        t.justify = true;
        t.paragraphEnds = std::move(ends);
    }
    ctx.page->Add(std::move(t));
    PrintFrame(ctx, box);
}

TQRImage::TQRImage(TQRBand* band) : TQRPrintable(band) { AutoSize = false; }

void TQRImage::PrintPicture(TQRPrintContext& ctx, const TBitmap& bmp, double originX, double originY) {
    const TPxRect box = Box(originX, originY);
    PrintBackground(ctx, box);
    // An empty picture leaves out the image only; the background and the frame still print.
    if (!bmp.Empty()) {
        // Pictures that do not change between prints are shared, so a PDF holds a logo once.
        if (!last_ || !last_->SamePixels(bmp)) last_ = std::make_shared<TBitmap>(bmp);
        TPageImage img;
        img.picture = last_;
        // The clip stays the printable's box even when the picture keeps its own size, since an
        // unstretched picture can be larger than the box.
        img.clip = box;
        if (Stretch) {
            img.box = box;
        } else {
            img.box = {box.left, box.top, static_cast<double>(bmp.Width()), static_cast<double>(bmp.Height())};
            // A picture 40 wide in a box 100 wide moves 30 to the right. One larger than the box
            // gets a negative offset, so its middle shows and the clip cuts both sides evenly.
            if (Center) {
                img.box.left += (box.width - bmp.Width()) / 2;
                img.box.top += (box.height - bmp.Height()) / 2;
            }
        }
        ctx.page->Add(std::move(img));
    }
    PrintFrame(ctx, box);
}

void TQRImage::Print(TQRPrintContext& ctx, double originX, double originY) {
    PrintPicture(ctx, Picture.Bitmap(), originX, originY);
}

void TQRDBImage::Print(TQRPrintContext& ctx, double originX, double originY) {
    if (!DataSet) throw EReportError(WhoOf(*this) + ": no data set for field \"" + DataField + "\"");
    const std::string bytes = reportdata::FieldBytes(*DataSet, DataField, WhoOf(*this));
    TBitmap bmp;
    // A field without bytes leaves the bitmap empty and prints as a blank image, while bytes that
    // cannot be read as a picture stop the report with an error naming the component and the
    // field.
    if (!bytes.empty()) {
        try {
            bmp.LoadFromBytes(bytes);
        } catch (const EInvalidGraphic& e) {
            throw EReportError(WhoOf(*this) + ": field \"" + DataField + "\": " + e.Message());
        }
    }
    PrintPicture(ctx, bmp, originX, originY);
}

void TQRShape::Print(TQRPrintContext& ctx, double originX, double originY) {
    const TPxRect b = Box(originX, originY);
    TPageShape s;
    s.penWidth = Pen.Width;
    s.penColor = Pen.Color;
    s.dotted = Pen.Style == TPenStyle::psDot;
    auto add = [&](TPxRect r, TPageShapeKind k, bool fill) {
        s.box = r;
        s.kind = k;
        // Only closed shapes ask for a fill, and they get one only with a solid brush; the line
        // kinds pass false whatever the brush is.
        s.filled = fill && Brush.Style == TBrushStyle::bsSolid;
        s.fillColor = Brush.Color;
        ctx.page->Add(s);
    };
    const double w = Pen.Width;
    switch (Shape) {
    case TQRShapeType::qrsRectangle: add(b, TPageShapeKind::Rectangle, true); break;
    case TQRShapeType::qrsCircle: add(b, TPageShapeKind::Ellipse, true); break;
    case TQRShapeType::qrsHorLine: add(b, TPageShapeKind::HorzLine, false); break;
    case TQRShapeType::qrsVertLine: add(b, TPageShapeKind::VertLine, false); break;
    case TQRShapeType::qrsTopAndBottom:
        // The second line starts one pen width above the bottom edge, so both stay inside the box,
        // as in AddFrame.
        add({b.left, b.top, b.width, w}, TPageShapeKind::HorzLine, false);
        add({b.left, b.bottom() - w, b.width, w}, TPageShapeKind::HorzLine, false);
        break;
    case TQRShapeType::qrsRightAndLeft:
        add({b.left, b.top, w, b.height}, TPageShapeKind::VertLine, false);
        add({b.right() - w, b.top, w, b.height}, TPageShapeKind::VertLine, false);
        break;
    }
}

void TQRCheckBox::Print(TQRPrintContext& ctx, double originX, double originY) {
    ResolveFontFamily(Font.Name);   // an unknown font is an error of the report, named here
    const TPxRect box = Box(originX, originY);
    PrintBackground(ctx, box);
    const double lineHeight = ctx.measurer.LineHeight(Font);
    // The square is as high as the font's size, never higher than the printable.
    const double side = std::min(std::round(Font.Size * kPxPerPt), box.height);
    const double gap = std::round(side / 3);
    TPageShape square;
    // Centres the square on the first text line rather than on the whole box, so it stays beside
    // the caption in a tall box. With lines of 18, a box of 20 and a side of 13 it moves down 2.5;
    // max keeps it from rising above the box.
    square.box = {box.left, box.top + std::max(0.0, (std::min(lineHeight, box.height) - side) / 2), side, side};
    square.penColor = Font.Color;
    ctx.page->Add(square);
    if (Checked) {
        TPageText tick;
        tick.font = Font;
        tick.font.Size = Font.Size * 0.8;
        tick.font.Style = rfsBold;
        const double tickHeight = ctx.measurer.LineHeight(tick.font);
        // The tick's line may be higher than the square; the offset is then negative and the mark
        // is still centred.
        tick.box = {square.box.left, square.box.top + (side - tickHeight) / 2, side, tickHeight};
        tick.align = TTextAlign::Center;
        tick.lines = {"X"};
        ctx.page->Add(std::move(tick));
    }
    TPageText caption;
    caption.font = Font;
    // The caption gets what is left of the width after the square and the gap, and a width of zero
    // rather than a negative one when the box is too narrow.
    caption.box = {square.box.right() + gap, box.top, std::max(0.0, box.width - side - gap), box.height};
    caption.clip = !AutoSize;
    caption.lines = ctx.measurer.BreakLines(Caption, Font, 0);
    if (caption.clip) ctx.measurer.FitToBox(caption);
    ctx.page->Add(std::move(caption));
    PrintFrame(ctx, box);
}

// ---- bands ------------------------------------------------------------------------------

TQRBand::TQRBand(TQuickRep* report, TQRBandType type) : TComponent(report), BandType(type), report_(report) {
    if (!report) throw EReportError("A band needs a report");
}

// Destroys the owned components here, while the band's own part still exists; by the time the base
// destructor runs, the TQRBand members are gone.
TQRBand::~TQRBand() { DestroyComponents(); }

double TQRBand::Width() const { return report_->BandWidth(); }

TQRChildBand::TQRChildBand(TQuickRep* report, TQRBand* parent) : TQRBand(report, TQRBandType::rbChild), parent_(parent) {
    if (!parent) throw EReportError("A child band needs a parent band");
    // A band has one child at most: a second child band for the same parent replaces the first,
    // which is then no longer printed through it.
    parent->child_ = this;
}

TQRChildBand::~TQRChildBand() {
    // The link is cleared only if it still leads here, because a later child band may have taken
    // the place.
    if (parent_ && parent_->child_ == this) parent_->child_ = nullptr;
}

// ---- layout -----------------------------------------------------------------------------

class TQuickRep::Layout {
public:
    // Sorts the bands by type and collects what the run needs: the data sets, the main one first,
    // and the expressions that hold sums. Wrongly typed sub-detail headers and footers are refused
    // here, before any event has fired or page has begun.
    Layout(TQuickRep& r, TTextMeasurer& m) : r_(r), ctx_{r, nullptr, 0, 0, 0, 0, Now(), m, {}, {}} {
        for (TQRBand* b : r.Bands()) bands_[static_cast<int>(b->BandType)].push_back(b);
        if (r.DataSet) ctx_.dataSets.push_back(r.DataSet);
        for (TQRBand* b : Of(TQRBandType::rbSubDetail))
            if (auto* sd = dynamic_cast<TQRSubDetail*>(b)) {
                CheckSubDetailBands(*sd);
                if (sd->DataSet) ctx_.dataSets.push_back(sd->DataSet);
            }
        for (TQRBand* b : r.Bands())
            for (TQRExpr* e : b->ComponentsOf<TQRExpr>())
                if (!ReportExpressionSums(e->Expression).empty()) summing_.push_back(e);
    }

    std::vector<TReportPage> Run() {
        r_.ctx_ = &ctx_;
        // Clears the report's pointer to the context on each way out, including the early returns
        // and exceptions; the context dies with this Layout and the pointer would dangle.
        struct Reset {
            TQuickRep& r;
            ~Reset() { r.ctx_ = nullptr; }
        } reset{r_};
        bool printReport = true;
        if (r_.BeforePrint) r_.BeforePrint(&r_, printReport);
        if (!printReport) return {};
        // The expressions outlive the Layout, so sums left by an earlier run must be cleared
        // before this one.
        for (TQRExpr* e : summing_) e->ResetSums();
        TDataSet* ds = r_.DataSet;
        if (ds) reportdata::First(*ds);
        const bool empty = ds && reportdata::IsEmpty(*ds);
        // Both early returns give no pages and skip AfterPrint. With PrintIfEmpty the title,
        // headers and summary still print, only without records.
        if (empty && !r_.PrintIfEmpty) return {};
        // Must be known before the first page starts, as Bottom() subtracts it to keep the flowing
        // bands off the footers.
        footerHeight_ = 0;
        for (TQRBand* b : Of(TQRBandType::rbPageFooter))
            if (b->Enabled) footerHeight_ += b->Height;
        StartPage();
        for (TQRBand* b : Of(TQRBandType::rbTitle)) PrintBand(b);
        for (TQRBand* b : Of(TQRBandType::rbColumnHeader)) PrintBand(b);
        if (ds) {
            if (!empty) PrintRecords(*ds);
        } else {
            // Without a data set the details print once, as record 1. The number must not stay 0:
            // summedRecord_ starts at 0, and CountDetailRow would take the record for one already
            // counted.
            ctx_.recordNumber = 1;
            PrintDetail();
        }
        for (TQRBand* b : Of(TQRBandType::rbSummary)) PrintBand(b);
        FinishPage();
        const int count = static_cast<int>(pages_.size());
        // Runs after the last page is finished, when the count is final. The new text may be wider
        // than the provisional one, so a clipped text is fitted to its box again.
        for (const TQRPrintContext::Deferred& d : ctx_.deferred) {
            TPageText& t = pages_[d.page].texts[d.text];
            t.lines = {d.make(count)};
            if (t.clip) ctx_.measurer.FitToBox(t);
        }
        if (r_.AfterPrint) r_.AfterPrint(&r_);
        // The move is needed because pages_ is a member; a plain return would copy all pages.
        return std::move(pages_);
    }

private:
    // A type without bands gets an empty list on first use, hence no const. Map elements do not
    // move when others are added, so loops may hold the reference while nested calls look up other
    // types.
    const std::vector<TQRBand*>& Of(TQRBandType t) { return bands_[static_cast<int>(t)]; }

    double Bottom() const { return r_.PageHeight() - MmToPx(r_.Page.BottomMargin) - footerHeight_; }
    double Top() const { return MmToPx(r_.Page.TopMargin); }

    // Adding a page can move the earlier ones in memory, so ctx_.page is set anew each time.
    // freshY_ records where the page header ends: while y_ equals it, nothing that flows has
    // printed on this page.
    void StartPage() {
        pages_.emplace_back();
        pages_.back().width = r_.PageWidth();
        pages_.back().height = r_.PageHeight();
        ctx_.page = &pages_.back();
        ctx_.pageNumber = static_cast<int>(pages_.size());
        y_ = Top();
        for (TQRBand* b : Of(TQRBandType::rbPageHeader)) PrintBand(b, false);
        freshY_ = y_;
    }

    void FinishPage() {
        // Jumps to the space reserved for the footers. They print without flowing, since a footer
        // that could ask for a new page would come back here.
        y_ = Bottom();
        for (TQRBand* b : Of(TQRBandType::rbPageFooter)) PrintBand(b, false);
    }

    void NewPage() {
        FinishPage();
        StartPage();
        // Printed without flowing, or a column header too tall for the page would start new pages
        // without end. freshY_ then moves below it, so a page holding only headers still counts as
        // fresh.
        for (TQRBand* b : Of(TQRBandType::rbColumnHeader)) PrintBand(b, false);
        freshY_ = y_;
    }

    // Prints a band (and its child and the sub-details that follow it); false when it did not
    // print. flows: the band may move to a new page (every band but page header and footer).
    bool PrintBand(TQRBand* b, bool flows = true) {
        if (!b->Enabled) return false;
        bool print = true;
        if (b->BeforePrint) b->BeforePrint(b, print);
        if (!print) {
            // A band refused by its handler still gets AfterPrint, with false. Its child band and
            // sub-details are skipped, and its sums are kept.
            if (b->AfterPrint) b->AfterPrint(b, false);
            return false;
        }
        // Comes before the height is measured, so a stretching expression is measured with the
        // current record already in its sums.
        if (b->BandType == TQRBandType::rbDetail) CountDetailRow();
        double height = BandHeight(*b);
        // Two reasons for a new page: the band demands one, or it would pass the bottom. With a
        // bottom of 900, a band of 60 at 850 moves on. Both need y_ beyond freshY_; otherwise a
        // band taller than a page would never find room.
        if (flows && ((b->ForceNewPage && y_ > freshY_) || (y_ + height > Bottom() + 1e-6 && y_ > freshY_)))
            NewPage();
        // A stretched band taller than a fresh page ends at the page's bottom.
        if (flows && height > b->Height && y_ + height > Bottom()) height = std::max(b->Height, Bottom() - y_);
        const TPxRect box{r_.BandLeft(), y_, r_.BandWidth(), height};
        if (!b->Transparent) {
            TPageShape s;
            s.box = box;
            s.penWidth = 0;
            s.filled = true;
            s.fillColor = b->Color;
            ctx_.page->Add(s);
        }
        // Must be set before the printables run, because labels and memos cut their lines at this
        // band's bottom.
        ctx_.bandTop = y_;
        ctx_.bandHeight = height;
        for (TQRPrintable* p : b->Printables())
            if (p->Enabled) p->Print(ctx_, box.left, box.top);
        AddFrame(ctx_, b->Frame, box);
        // Sums start over each time their band has printed. An expression in a group footer thus
        // totals its group, one in a page footer its page, and one in the summary the whole
        // report.
        for (TQRExpr* e : b->ComponentsOf<TQRExpr>()) e->ResetSums();
        y_ += height;
        if (b->AfterPrint) b->AfterPrint(b, true);
        // The child comes after y_ has advanced and makes its own choice of page, so it can land
        // on the page after its parent.
        if (b->ChildBand()) PrintBand(b->ChildBand(), flows);
        if (flows) PrintSubDetailsOf(b);
        return true;
    }

    // The band's height for the current record: its own, or more when a text stretches it.
    double BandHeight(TQRBand& b) {
        double height = b.Height;
        for (TQRPrintable* p : b.Printables()) {
            if (!p->Enabled) continue;
            const double need = p->StretchedHeight(ctx_);
            // Only a printable that needs more than its own height can raise the band. At Top 10
            // with a need of 45, a band of 40 becomes 55.
            if (need > p->Height) height = std::max(height, p->Top + need);
        }
        return height;
    }

    void PrintSubDetailsOf(TQRBand* master) {
        for (TQRBand* b : Of(TQRBandType::rbSubDetail)) {
            auto* sd = dynamic_cast<TQRSubDetail*>(b);
            if (!sd) continue;
            TQRBand* m = sd->Master;
            // A sub-detail with a Master follows that band alone; one without follows each band of
            // type rbDetail that prints. The master may itself be a sub-detail, which is how
            // deeper levels nest.
            const bool mine = m ? m == master : master->BandType == TQRBandType::rbDetail;
            if (mine) PrintSubDetail(sd);
        }
    }

    void PrintSubDetail(TQRSubDetail* sd) {
        // The previous master row left this data set at its end, so each pass has to rewind it.
        if (sd->DataSet) reportdata::First(*sd->DataSet);
        const bool rows = sd->DataSet && !reportdata::IsEmpty(*sd->DataSet);
        if (!rows && !sd->PrintIfEmpty) return;
        if (sd->HeaderBand) PrintBand(sd->HeaderBand);
        if (rows) {
            // PrintBand also prints the sub-details nested under this row, and does so before
            // Next, while the row is still current.
            for (; !reportdata::Eof(*sd->DataSet); reportdata::Next(*sd->DataSet)) PrintBand(sd);
        } else {
            PrintBand(sd);
        }
        if (sd->FooterBand) PrintBand(sd->FooterBand);
    }

    // A sub-detail's header and footer must be bands that print only through it.
    static void CheckSubDetailBands(const TQRSubDetail& sd) {
        auto check = [&](const TQRBand* b, TQRBandType type, const char* what, const char* typeName) {
            // A TQRGroup is refused because PrintRecords prints those by itself whenever their key
            // changes, so it would appear outside its sub-detail too.
            if (b && (b->BandType != type || dynamic_cast<const TQRGroup*>(b)))
                throw EReportError(WhoOf(sd) + ": its " + what + " band " + WhoOf(*b) + " must be a plain band of type " +
                                   typeName);
        };
        check(sd.HeaderBand, TQRBandType::rbGroupHeader, "header", "rbGroupHeader");
        check(sd.FooterBand, TQRBandType::rbGroupFooter, "footer", "rbGroupFooter");
    }

    // The current record joins the sums once, when its first detail band prints (or, with no
    // detail band, as it is walked).
    void CountDetailRow() {
        // With two detail bands on record 3, the first sets summedRecord_ to 3 and the second
        // returns here, so the record is not added twice.
        if (summedRecord_ == ctx_.recordNumber) return;
        summedRecord_ = ctx_.recordNumber;
        for (TQRExpr* e : summing_) e->AccumulateSums(ctx_);
    }

    void PrintDetail() {
        const auto& details = Of(TQRBandType::rbDetail);
        for (TQRBand* b : details) PrintBand(b);
        if (details.empty()) {
            CountDetailRow();
            // Sub-details of the detail still print once per record.
            for (TQRBand* b : Of(TQRBandType::rbSubDetail))
                if (auto* sd = dynamic_cast<TQRSubDetail*>(b); sd && !sd->Master) PrintSubDetail(sd);
        }
    }

    std::vector<TQRGroup*> Groups() {
        std::vector<TQRGroup*> out;
        for (TQRBand* b : Of(TQRBandType::rbGroupHeader))
            if (auto* g = dynamic_cast<TQRGroup*>(b)) out.push_back(g);
        return out;
    }

    std::vector<std::string> GroupKeys(const std::vector<TQRGroup*>& groups) {
        std::vector<std::string> keys;
        // Keys are compared as text, so two values that read the same belong to the same group.
        for (TQRGroup* g : groups) keys.push_back(EvaluateReportExpression(g->Expression, ctx_, WhoOf(*g)).AsString());
        return keys;
    }

    void PrintRecords(TDataSet& ds) {
        const std::vector<TQRGroup*> groups = Groups();
        std::vector<std::string> keys;
        bool first = true;
        while (!reportdata::Eof(ds)) {
            // Raised before the group headers print, so they already see the number of the record
            // that opens the group.
            ++ctx_.recordNumber;
            const std::vector<std::string> now = GroupKeys(groups);
            // Finds the outermost group whose key changed; that group and all inside it open
            // again. Going from A, x, 1 to A, y, 1 gives 1, so the third group also prints its
            // header although its key is the same. The first record opens every group.
            size_t changed = first ? 0 : groups.size();
            for (size_t i = 0; !first && i < groups.size(); ++i)
                if (now[i] != keys[i]) {
                    changed = i;
                    break;
                }
            for (size_t i = changed; i < groups.size(); ++i) PrintBand(groups[i]);
            keys = now;
            first = false;
            PrintDetail();
            reportdata::Next(ds);
            if (groups.empty()) continue;
            // Footers print with the group's last record current.
            size_t closing = groups.size();
            // Looks ahead to the next record: the end of the data closes all groups, otherwise the
            // outermost changed key decides. A value equal to groups.size() means that nothing
            // closes.
            if (reportdata::Eof(ds)) {
                closing = 0;
            } else {
                const std::vector<std::string> next = GroupKeys(groups);
                for (size_t i = 0; i < groups.size(); ++i)
                    if (next[i] != keys[i]) {
                        closing = i;
                        break;
                    }
            }
            if (closing == groups.size()) continue;
            // At the end the cursor still stands on the last record; otherwise step back to it.
            const bool atEnd = reportdata::Eof(ds);
            // Footers must read the fields of the group's last record, but the look-ahead has
            // passed it. The Next after the loop undoes this step, or the record would print
            // twice.
            if (!atEnd) reportdata::Prior(ds);
            // Closes the inner groups first. With 3 groups and closing at 1 it visits 2, then 1;
            // testing before the decrement lets the unsigned index reach 0 without wrapping.
            for (size_t i = groups.size(); i-- > closing;)
                if (groups[i]->FooterBand) PrintBand(groups[i]->FooterBand);
            if (!atEnd) reportdata::Next(ds);
        }
    }

    TQuickRep& r_;
    TQRPrintContext ctx_;
    std::map<int, std::vector<TQRBand*>> bands_;
    std::vector<TReportPage> pages_;
    std::vector<TQRExpr*> summing_;   // the printables with a SUM
    int summedRecord_ = 0;
    // y_ is the top of the next band, freshY_ the place where the current page's flowing bands
    // begin, and footerHeight_ the space kept for the footers.
    double y_ = 0, freshY_ = 0, footerHeight_ = 0;
};

// ---- the report -------------------------------------------------------------------------

TQuickRep::TQuickRep(TComponent* owner) : TComponent(owner) {}

TQuickRep::~TQuickRep() { DestroyComponents(); }

namespace {

// A4 sizes within half a millimetre use the fixed pixel constants instead of a conversion from
// millimetres. The paper must be given upright; 297 by 210 does not match.
bool IsA4(const TQRPageSetup& p) { return std::abs(p.PaperWidth - 210) < 0.5 && std::abs(p.PaperHeight - 297) < 0.5; }

}  // namespace

// The paper size is given for portrait, so any other orientation swaps the two sides here and in
// PageHeight().
double TQuickRep::PageWidth() const {
    const double w = IsA4(Page) ? kA4WidthPx : MmToPx(Page.PaperWidth);
    const double h = IsA4(Page) ? kA4HeightPx : MmToPx(Page.PaperHeight);
    return Page.Orientation == TPrinterOrientation::poPortrait ? w : h;
}

double TQuickRep::PageHeight() const {
    const double w = IsA4(Page) ? kA4WidthPx : MmToPx(Page.PaperWidth);
    const double h = IsA4(Page) ? kA4HeightPx : MmToPx(Page.PaperHeight);
    return Page.Orientation == TPrinterOrientation::poPortrait ? h : w;
}

double TQuickRep::BandLeft() const { return MmToPx(Page.LeftMargin); }

double TQuickRep::BandWidth() const { return PageWidth() - MmToPx(Page.LeftMargin) - MmToPx(Page.RightMargin); }

// The old pages are dropped first, so an exception in Run leaves the report unprepared and empty.
// A run that ends without pages still counts as prepared: exporting then returns false and does
// not lay the report out again.
void TQuickRep::Prepare() {
    pages_.clear();
    prepared_ = false;
    TTextMeasurer measurer;
    Layout layout(*this, measurer);
    pages_ = layout.Run();
    prepared_ = true;
}

bool TQuickRep::ExportToPDF(const std::string& fileName) {
    if (!prepared_) Prepare();
    if (pages_.empty()) return false;
    RenderPdf(pages_, fileName, DocumentTitle());
    return true;
}

std::string TQuickRep::PageToPNG(int pageNumber, double dpi) {
    if (!prepared_) Prepare();
    // Page numbers start at 1. A report without pages fails here for any number.
    if (pageNumber < 1 || pageNumber > PageCount())
        throw EReportError("Page " + IntToStr(pageNumber) + " does not exist (the report has " + IntToStr(PageCount()) +
                           " pages)");
    return RenderPng(pages_[pageNumber - 1], dpi);
}

bool TQuickRep::Print() {
    if (!prepared_) Prepare();
    if (pages_.empty()) return false;
    const std::string title = DocumentTitle();
    Printer().PrintPages(pages_, title.empty() ? WhoOf(*this) : title, PrinterIndex);
    return true;
}

void TQuickRep::Preview() {
    if (!prepared_) Prepare();
    const std::string title = DocumentTitle();
    PreviewPages(title.empty() ? WhoOf(*this) : title, pages_);
}

}  // namespace vorna
