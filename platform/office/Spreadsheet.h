// Spreadsheet files (xlsx, libxlsxwriter) with typed cells: text stays text (a CPF, a CNPJ or a
// 44-digit bar code keeps its leading zeros), numbers and dates are numeric cells with a display
// format. Rows and columns count from 0.
#pragma once
#include <memory>
#include <string>

#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"

struct lxw_workbook;
struct lxw_worksheet;

namespace vorna {

VORNA_EXCEPTION_CLASS(ESpreadsheetError, Exception)

class TXlsxWriter {
public:
    // Nothing reaches fileName before Save: the workbook is built in a temporary file beside it.
    explicit TXlsxWriter(std::string fileName);
    ~TXlsxWriter();
    TXlsxWriter(const TXlsxWriter&) = delete;
    TXlsxWriter& operator=(const TXlsxWriter&) = delete;

    // Adds a worksheet and makes it the one cells go to. A name Excel refuses (longer than 31
    // characters, with []:*?/\ or used twice) raises ESpreadsheetError.
    void AddSheet(const std::string& name);

    void WriteText(int row, int col, const std::string& text, bool bold = false);
    void WriteNumber(int row, int col, double value, const std::string& numberFormat = "");
    void WriteInteger(int row, int col, long long value) { WriteNumber(row, col, static_cast<double>(value)); }
    // A date (or date and time) cell: the day count is Excel's own, with a display format.
    void WriteDateTime(int row, int col, TDateTime value, const std::string& numberFormat = "dd/mm/yyyy");
    void SetColumnWidth(int col, double width);

    // Writes the workbook and renames it onto the target; ESpreadsheetError on failure, and then
    // no file is left at the target.
    void Save();

private:
    struct Formats;
    lxw_worksheet* Sheet();
    std::string fileName_;
    std::string tempName_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    std::unique_ptr<Formats> formats_;
};

}  // namespace vorna
