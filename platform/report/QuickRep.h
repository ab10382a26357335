// Banded page reports: a report (TQuickRep) owns bands (title, page header, column header, group
// header and footer, detail, sub-detail, summary, page footer, child), each band owns printables
// (labels, data texts, memos, images, shapes, system data, expressions) placed in pixels of a
// 96-per-inch grid. Prepare lays out every page once; the pages then go to PDF, PNG, the printer
// or the preview.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Classes.h"
#include "platform/base/StringList.h"
#include "platform/base/Variant.h"
#include "platform/report/Graphics.h"
#include "platform/report/PageModel.h"
#include "platform/report/Render.h"

namespace vorna {

class TDataSet;
class TQuickRep;
class TQRBand;
class TQRPrintContext;

enum class TQRBandType {
    rbTitle, rbPageHeader, rbColumnHeader, rbGroupHeader, rbGroupFooter,
    rbDetail, rbSubDetail, rbSummary, rbPageFooter, rbChild
};

struct TQRFrame {
    bool DrawTop = false, DrawBottom = false, DrawLeft = false, DrawRight = false;
    double Width = 1;
    TColor Color = 0x000000;
    bool Any() const { return DrawTop || DrawBottom || DrawLeft || DrawRight; }
};

// ---- printables -------------------------------------------------------------------------

class TQRPrintable : public TComponent {
    VORNA_CLASS(TQRPrintable, TComponent)
public:
    // Owned by its band, printed in creation order; the font starts as the report's.
    explicit TQRPrintable(TQRBand* band);
    TQRBand* Band() const;
    TQuickRep* Report() const;

    double Left = 0, Top = 0, Width = 65, Height = 17;
    void SetBounds(double left, double top, double width, double height);
    bool Enabled = true;
    TReportFont Font;
    TTextAlign Alignment = TTextAlign::Left;
    bool AlignToBand = false;     // aligned across the band's width instead of its own
    bool AutoSize = true;         // the text is not clipped to the printable's box
    bool Transparent = true;
    TColor Color = 0xFFFFFF;      // background when not transparent
    TQRFrame Frame;

    // Adds what the printable shows to the page; origin is the band's top-left on the page.
    virtual void Print(TQRPrintContext& ctx, double originX, double originY) = 0;
    // The height it needs in its band for the current record: its Height, unless it stretches.
    virtual double StretchedHeight(TQRPrintContext& ctx) { return Height; }

protected:
    TPxRect Box(double originX, double originY) const;
    void PrintBackground(TQRPrintContext& ctx, const TPxRect& box) const;
    void PrintFrame(TQRPrintContext& ctx, const TPxRect& box) const;
};

// A printable that shows one text: labels, data texts, system data, expressions.
class TQRCustomLabel : public TQRPrintable {
    VORNA_CLASS(TQRCustomLabel, TQRPrintable)
public:
    using TQRPrintable::TQRPrintable;
    bool WordWrap = false;
    void Print(TQRPrintContext& ctx, double originX, double originY) override;
    double StretchedHeight(TQRPrintContext& ctx) override;
    // The text as it will print now (the current record, the current page).
    virtual std::string TextToPrint(TQRPrintContext& ctx) = 0;
protected:
    virtual bool NeedsPageCount() const { return false; }
    // A stretching text wraps to its width and grows downwards with its lines.
    virtual bool Stretches() const { return false; }
};

class TQRLabel : public TQRCustomLabel {
    VORNA_CLASS(TQRLabel, TQRCustomLabel)
public:
    using TQRCustomLabel::TQRCustomLabel;
    std::string Caption;
    std::string TextToPrint(TQRPrintContext&) override { return Caption; }
};

// A field of a data set; Mask formats numbers (FormatFloat) and dates (FormatDateTime).
class TQRDBText : public TQRCustomLabel {
    VORNA_CLASS(TQRDBText, TQRCustomLabel)
public:
    using TQRCustomLabel::TQRCustomLabel;
    TDataSet* DataSet = nullptr;
    std::string DataField;
    std::string Mask;
    // Word-wrapped to its width, the text grows downwards and its band grows with the tallest
    // stretched text; a band grown past the room left on the page moves to the next page, and
    // lines that would not fit even on a fresh page are cut there.
    bool AutoStretch = false;
    std::string TextToPrint(TQRPrintContext& ctx) override;
protected:
    bool Stretches() const override { return AutoStretch; }
};

enum class TQRSysDataType {
    qrsDate, qrsTime, qrsDateTime, qrsPageNumber, qrsPageCount, qrsPageNumberOfCount,
    qrsReportTitle, qrsDetailNo, qrsDetailCount
};

// Date, time, page number, "page n of m" (Text + n + PageOfText + m), title, record number.
class TQRSysData : public TQRCustomLabel {
    VORNA_CLASS(TQRSysData, TQRCustomLabel)
public:
    using TQRCustomLabel::TQRCustomLabel;
    TQRSysDataType Data = TQRSysDataType::qrsDate;
    std::string Text;                 // printed before the value
    std::string PageOfText = " de ";  // between n and m
    // FormatDateTime's format for the date and time kinds; empty: the library's own formats.
    std::string DisplayFormat;
    std::string TextToPrint(TQRPrintContext& ctx) override;
    // The text once the page count is known.
    std::string FinalText(int pageNumber, int pageCount) const;
protected:
    bool NeedsPageCount() const override {
        return Data == TQRSysDataType::qrsPageCount || Data == TQRSysDataType::qrsPageNumberOfCount;
    }
};

// An expression over fields of the report's data sets, texts in quotes, numbers, + - * /,
// comparisons and the functions PAGENUMBER, REPORTTITLE, DATE, TIME, UPPER, LOWER, TRIM, COPY,
// LENGTH, STR, FORMATNUMBER(mask, value), IF(cond, a, b); Mask formats a numeric result.
// SUM(expression) is the sum of the expression over the detail rows printed since this
// printable's band last printed (a group footer's total, the summary's); it starts again at 0
// once the band has printed. Null values add nothing.
class TQRExpr : public TQRCustomLabel {
    VORNA_CLASS(TQRExpr, TQRCustomLabel)
public:
    using TQRCustomLabel::TQRCustomLabel;
    std::string Expression;
    std::string Mask;
    std::string TextToPrint(TQRPrintContext& ctx) override;
    // Called by the layout: adds the current detail row to every SUM, and clears them.
    void AccumulateSums(TQRPrintContext& ctx);
    void ResetSums();
private:
    std::vector<double> sums_;   // one per SUM of Expression, in the order they appear
};

// Lines of text from the top of the box; lines that would end below the box (or below the band)
// are not printed.
class TQRMemo : public TQRPrintable {
    VORNA_CLASS(TQRMemo, TQRPrintable)
public:
    using TQRPrintable::TQRPrintable;
    TStringList Lines;
    bool WordWrap = true;
    // Spreads every wrapped line but a paragraph's last to the memo's width.
    bool FullJustify = false;
    void Print(TQRPrintContext& ctx, double originX, double originY) override;
};

// A picture; Stretch fills the box, otherwise it prints at its own size (centred with Center),
// clipped to the box. Pixels are never smoothed.
class TQRImage : public TQRPrintable {
    VORNA_CLASS(TQRImage, TQRPrintable)
public:
    explicit TQRImage(TQRBand* band);
    TPicture Picture;
    bool Stretch = false;
    bool Center = false;
    void Print(TQRPrintContext& ctx, double originX, double originY) override;
protected:
    void PrintPicture(TQRPrintContext& ctx, const TBitmap& bmp, double originX, double originY);
private:
    std::shared_ptr<const TBitmap> last_;
};

// A picture from a blob field (PNG, JPEG or BMP bytes); an empty field prints nothing.
class TQRDBImage : public TQRImage {
    VORNA_CLASS(TQRDBImage, TQRImage)
public:
    using TQRImage::TQRImage;
    TDataSet* DataSet = nullptr;
    std::string DataField;
    void Print(TQRPrintContext& ctx, double originX, double originY) override;
};

enum class TQRShapeType { qrsRectangle, qrsCircle, qrsHorLine, qrsVertLine, qrsTopAndBottom, qrsRightAndLeft };
enum class TBrushStyle { bsSolid, bsClear };

// A dotted pen draws dots as long as the pen is wide, one such gap between them.
enum class TPenStyle { psSolid, psDot };

struct TQRPen {
    double Width = 1;
    TColor Color = 0x000000;
    TPenStyle Style = TPenStyle::psSolid;
};
struct TQRBrush {
    TColor Color = 0xFFFFFF;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

class TQRShape : public TQRPrintable {
    VORNA_CLASS(TQRShape, TQRPrintable)
public:
    using TQRPrintable::TQRPrintable;
    TQRShapeType Shape = TQRShapeType::qrsRectangle;
    TQRPen Pen;
    TQRBrush Brush;
    void Print(TQRPrintContext& ctx, double originX, double originY) override;
};

// A check box: a square at the left, centred on the caption's line, an "X" in it when Checked,
// and the caption beside it as text.
class TQRCheckBox : public TQRPrintable {
    VORNA_CLASS(TQRCheckBox, TQRPrintable)
public:
    using TQRPrintable::TQRPrintable;
    std::string Caption;
    bool Checked = false;
    void Print(TQRPrintContext& ctx, double originX, double originY) override;
};

// ---- bands ------------------------------------------------------------------------------

using TQRBandBeforePrintEvent = std::function<void(TQRBand* sender, bool& printBand)>;
using TQRBandAfterPrintEvent = std::function<void(TQRBand* sender, bool printed)>;

class TQRBand : public TComponent {
    VORNA_CLASS(TQRBand, TComponent)
public:
    // Owned by the report; bands print by their type, bands of one type in creation order.
    explicit TQRBand(TQuickRep* report, TQRBandType type = TQRBandType::rbDetail);
    ~TQRBand() override;
    TQuickRep* Report() const { return report_; }

    TQRBandType BandType;
    double Height = 40;
    bool Enabled = true;
    bool ForceNewPage = false;
    TQRFrame Frame;
    TColor Color = 0xFFFFFF;
    bool Transparent = true;
    TQRBandBeforePrintEvent BeforePrint;   // may switch the band off for this time
    TQRBandAfterPrintEvent AfterPrint;
    // A child band prints right after this one, when this one printed.
    TQRBand* ChildBand() const { return child_; }

    double Width() const;
    std::vector<TQRPrintable*> Printables() const { return ComponentsOf<TQRPrintable>(); }

private:
    friend class TQRChildBand;
    TQuickRep* report_;
    TQRBand* child_ = nullptr;
};

class TQRChildBand : public TQRBand {
    VORNA_CLASS(TQRChildBand, TQRBand)
public:
    TQRChildBand(TQuickRep* report, TQRBand* parent);
    ~TQRChildBand() override;
    TQRBand* ParentBand() const { return parent_; }
private:
    TQRBand* parent_;
};

// Prints once for each row of its own data set after its master band (the title band, say, or
// the detail band when Master is empty); with no data set, or none of its rows, it prints once
// when PrintIfEmpty is set.
// HeaderBand and FooterBand, when set, print before its first row and after its last, each time
// it prints for a master row (also for the one empty print); they are bands of type
// rbGroupHeader and rbGroupFooter, which print nowhere else.
class TQRSubDetail : public TQRBand {
    VORNA_CLASS(TQRSubDetail, TQRBand)
public:
    explicit TQRSubDetail(TQuickRep* report) : TQRBand(report, TQRBandType::rbSubDetail) {}
    TDataSet* DataSet = nullptr;
    TQRBand* Master = nullptr;
    bool PrintIfEmpty = true;
    TQRBand* HeaderBand = nullptr;
    TQRBand* FooterBand = nullptr;
};

// A group header: prints when the value of Expression (a field name or an expression) changes;
// its FooterBand prints after the group's last record.
class TQRGroup : public TQRBand {
    VORNA_CLASS(TQRGroup, TQRBand)
public:
    explicit TQRGroup(TQuickRep* report) : TQRBand(report, TQRBandType::rbGroupHeader) {}
    std::string Expression;
    TQRBand* FooterBand = nullptr;
};

// ---- the report -------------------------------------------------------------------------

enum class TPrinterOrientation { poPortrait, poLandscape };

struct TQRPageSetup {
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    double PaperWidth = 210, PaperHeight = 297;   // mm, portrait; A4 prints as 595 x 842 pt
    double TopMargin = 10, BottomMargin = 10, LeftMargin = 10, RightMargin = 10;   // mm
};

// What a print context knows while the report is laid out.
class TQRPrintContext {
public:
    TQuickRep& report;
    TReportPage* page = nullptr;
    int pageNumber = 0;
    int recordNumber = 0;       // detail records printed so far, the current one included
    double bandHeight = 0;      // of the band being printed
    double bandTop = 0;
    TDateTime started = 0;      // the clock when the report began, for dates and times
    TTextMeasurer& measurer;
    std::vector<TDataSet*> dataSets;   // where expressions look fields up: the report's first
    // Texts finished once the page count is known: page index, text index, maker.
    struct Deferred {
        size_t page;
        size_t text;
        std::function<std::string(int pageCount)> make;
    };
    std::vector<Deferred> deferred;
};

// The value of a report expression now (TQRExpr, group expressions); who names the printable in
// errors.
// sums: the values of the expression's SUM calls, in order (a printable's aggregates); without
// them a SUM is an error.
Variant EvaluateReportExpression(const std::string& expression, TQRPrintContext& ctx, const std::string& who,
                                 const std::vector<double>* sums = nullptr);
// A value summed by SUM as a number (a text is read as one); who names the printable in errors.
double ReportExpressionNumber(const Variant& v, const std::string& expression, const std::string& who);
// The argument texts of the SUM calls of an expression, in order.
std::vector<std::string> ReportExpressionSums(const std::string& expression);

using TQRReportEvent = std::function<void(TQuickRep* sender, bool& printReport)>;

class TQuickRep : public TComponent {
    VORNA_CLASS(TQuickRep, TComponent)
public:
    explicit TQuickRep(TComponent* owner = nullptr);
    ~TQuickRep() override;

    TDataSet* DataSet = nullptr;
    std::string ReportTitle;
    bool PrintIfEmpty = true;   // an empty data set still prints title and summary
    TReportFont Font;
    TQRPageSetup Page;
    TQRReportEvent BeforePrint;
    std::function<void(TQuickRep* sender)> AfterPrint;
    int PrinterIndex = -1;      // -1: the default printer

    double PageWidth() const;   // pixels
    double PageHeight() const;
    double BandLeft() const;
    double BandWidth() const;
    std::vector<TQRBand*> Bands() const { return ComponentsOf<TQRBand>(); }

    // Lays out every page; an error (a missing field, an unknown font, a bad picture) passes to
    // the caller and leaves no pages.
    void Prepare();
    int PageCount() const { return static_cast<int>(pages_.size()); }
    const std::vector<TReportPage>& PreparedPages() const { return pages_; }
    bool Prepared() const { return prepared_; }

    // Outputs; each prepares the report first when it is not prepared. ExportToPDF returns false
    // (and writes nothing) for a report that has no pages.
    bool ExportToPDF(const std::string& fileName);
    std::string PageToPNG(int pageNumber, double dpi = 96);   // pages count from 1
    // Hands the pages (as PNG) to the screen driver and returns when the preview is closed.
    void Preview();
    // Prints on Printer() (PrinterIndex chooses one); false when there is nothing to print.
    bool Print();
    // The title the PDF's document information, the print job and the preview carry: ReportTitle;
    // a report whose heading prints a caption of its own may give that when no ReportTitle is set.
    virtual std::string DocumentTitle() const { return ReportTitle; }

    // While laying out: the page number and the record number.
    int PageNumber() const { return ctx_ ? ctx_->pageNumber : 0; }
    int RecordNumber() const { return ctx_ ? ctx_->recordNumber : 0; }

private:
    class Layout;
    std::vector<TReportPage> pages_;
    bool prepared_ = false;
    TQRPrintContext* ctx_ = nullptr;
};

}  // namespace vorna
