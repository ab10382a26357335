// The device switch of pipeline reports; layout and output are TQuickRep's.
#include "platform/report/ppReport.h"

#include "platform/base/Text.h"
#include "platform/db/DataSource.h"
#include "platform/report/ReportData.h"
#include "platform/ui/ScreenUser.h"

namespace vorna {

// Each run first points the report at its pipeline's current data set, then picks one branch by
// device name. Layout is prepared inside the branch, after its checks, so a missing file name or a
// cancelled dialog ends the run before any layout work.
TppReport::TppReport(TComponent* owner) : TQuickRep(owner) {}

void TppReport::SetPaperName(const std::string& name) {
    if (SameText(name, "A4")) {
        Page.PaperWidth = 210;
        Page.PaperHeight = 297;
    } else if (SameText(name, "Carta") || SameText(name, "Letter")) {
        // Letter is 8.5 by 11 inches in millimetres: 8.5 * 25.4 = 215.9 and 11 * 25.4 = 279.4.
        Page.PaperWidth = 215.9;
        Page.PaperHeight = 279.4;
    } else {
        throw EReportError("Unknown paper \"" + name + "\"");
    }
}

void TppReport::Print() {
    // Overwrites a DataSet set directly on the report, even with nullptr when the pipeline
    // resolves to none.
    if (DataPipeline) DataSet = DataPipeline->Resolve();
    if (SameText(DeviceType, dtPDFFile)) {
        if (Trim(TextFileName).empty()) throw EReportError("No file name for the PDF of report " + Name());
        Prepare();
        ExportToPDF(TextFileName);
    } else if (SameText(DeviceType, dtPrinter)) {
        if (ShowPrintDialog) {
            DialogRecord rec;
            rec.kind = "Print";
            rec.caption = ReportTitle;
            rec.initial = "1";
            int copies = 1;
            if (!RequireScreenUser("o diálogo de impressão").PrintDialog(std::move(rec), copies)) return;
        }
        Prepare();
        // Qualified because a plain Print() here would call this method again without end.
        TQuickRep::Print();
    } else if (SameText(DeviceType, dtScreen)) {
        Prepare();
        Preview();
    } else {
        throw EReportError("Unknown device type \"" + DeviceType + "\"");
    }
}

}  // namespace vorna

namespace vorna {

TDataSet* TppDBPipeline::Resolve() const {
    // A directly set data set wins over the data source.
    if (DataSet) return DataSet;
    return DataSource ? DataSource->DataSet() : nullptr;
}

}  // namespace vorna
