// Print destinations: the printer list with its default and the chosen index, as the forms see it.
// A printer either spools (the job is written as a file into the spool folder, where tests and the
// demo read it) or is a CUPS destination, reached with "lp -d NAME" through an argument array.
#pragma once
#include <string>
#include <vector>

#include "platform/report/PageModel.h"

namespace vorna {

struct TPrinterInfo {
    std::string name;
    std::string cupsDestination;   // empty: the spool folder
};

class TPrinter {
public:
    TPrinter();

    const std::vector<TPrinterInfo>& PrinterList() const { return printers_; }
    std::vector<std::string> Printers() const;
    void AddPrinter(const std::string& name, const std::string& cupsDestination = "");
    void ClearPrinters();
    // The chosen printer; -1 means the default one. Setting an index outside the list raises.
    int PrinterIndex() const { return index_; }
    void SetPrinterIndex(int index);
    int DefaultIndex() const { return default_; }
    void SetDefaultIndex(int index);
    // The printer a job goes to: index -1 takes the chosen printer (or the default).
    const TPrinterInfo& Resolve(int index = -1) const;

    // Where spooling printers write; default the private temporary folder's "spool/".
    std::string SpoolFolder() const;
    void SetSpoolFolder(const std::string& folder) { spool_ = folder; }

    // Sends a finished file to the printer; returns the spooled file's path, or the CUPS
    // destination's name. EReportError when lp cannot be started or refuses the job.
    std::string PrintFile(const std::string& fileName, const std::string& title, int index = -1, bool raw = false);
    // Renders pages to a PDF job.
    std::string PrintPages(const std::vector<TReportPage>& pages, const std::string& title, int index = -1);
    // A text job of the dot-matrix printer (sent raw to CUPS).
    std::string PrintText(const std::string& text, const std::string& title, int index = -1);

    // Restores the list to its first state (one spooling printer, the default).
    void Reset();

private:
    std::string SpoolName(const std::string& title, const std::string& ext) const;
    std::vector<TPrinterInfo> printers_;
    int index_ = -1;
    int default_ = 0;
    std::string spool_;
};

// The library's printer object.
TPrinter& Printer();

inline constexpr const char* kDefaultPrinterName = "Vorna Spool";

}  // namespace vorna
