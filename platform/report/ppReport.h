// ReportBuilder-style reports: the same bands and printables as TQuickRep, over a data pipeline,
// with the output chosen by DeviceType: "Screen" previews, "Printer" prints (after the print
// dialog when ShowPrintDialog is set), "PDFFile" writes TextFileName.
#pragma once
#include <string>

#include "platform/report/QuickRep.h"

namespace vorna {

class TDataSource;

// A named link from a report to the data set it walks (directly, or through a data source).
class TppDBPipeline : public TComponent {
    VORNA_CLASS(TppDBPipeline, TComponent)
public:
    using TComponent::TComponent;
    TDataSet* DataSet = nullptr;
    TDataSource* DataSource = nullptr;
    // The data set behind the pipeline, or nullptr.
    TDataSet* Resolve() const;
};

inline constexpr const char* dtScreen = "Screen";
inline constexpr const char* dtPrinter = "Printer";
inline constexpr const char* dtPDFFile = "PDFFile";

class TppReport : public TQuickRep {
    VORNA_CLASS(TppReport, TQuickRep)
public:
    explicit TppReport(TComponent* owner = nullptr);

    TppDBPipeline* DataPipeline = nullptr;
    std::string DeviceType = dtScreen;   // compared without regard to case
    std::string TextFileName;            // the file of the "PDFFile" device
    bool ShowPrintDialog = true;
    bool AllowPrintToFile = false;
    // Paper by name: "A4" (default) or "Carta"/"Letter".
    void SetPaperName(const std::string& name);

    // Runs the report on its device. EReportError for an unknown device or a PDF device
    // without a file name.
    void Print();
};

}  // namespace vorna
