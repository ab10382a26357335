// The xlsx writer: one libxlsxwriter workbook, formats made once per display format.
#include "platform/office/Spreadsheet.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <map>

#include "platform/report/AtomicFile.h"

namespace vorna {

// The lxw_format pointers belong to the workbook and are freed when it closes, so nothing here
// deletes them and none may be used after Save.
struct TXlsxWriter::Formats {
    lxw_format* bold = nullptr;
    std::map<std::string, lxw_format*> number;
};

// tempName_ is computed from fileName_, which works because fileName_ is declared first in the
// class.
TXlsxWriter::TXlsxWriter(std::string fileName)
    : fileName_(std::move(fileName)), tempName_(TempNameBeside(fileName_)), formats_(std::make_unique<Formats>()) {
    lxw_workbook_options options{};
    // With constant memory off the cells stay in memory until the close, so rows can be written in
    // any order.
    options.constant_memory = LXW_FALSE;
    book_ = workbook_new_opt(tempName_.c_str(), &options);
    if (!book_) throw ESpreadsheetError("Não foi possível criar a planilha \"" + fileName_ + "\"");
}

// A writer destroyed without Save still has to close the workbook to free it. That close also
// writes the temporary file, so the removal comes after it.
TXlsxWriter::~TXlsxWriter() {
    if (book_) {
        workbook_close(book_);
        std::remove(tempName_.c_str());
    }
}

void TXlsxWriter::AddSheet(const std::string& name) {
    if (!book_) throw ESpreadsheetError("The spreadsheet \"" + fileName_ + "\" is already saved");
    // The name is checked before the sheet is added; sheet_ then points to the new sheet, and
    // later cells go there.
    if (workbook_validate_sheet_name(book_, name.c_str()) != LXW_NO_ERROR ||
        !(sheet_ = workbook_add_worksheet(book_, name.c_str())))
        throw ESpreadsheetError("Nome de planilha inválido: \"" + name + "\"");
}

// Each cell and width call comes through here, so a caller that never adds a sheet gets "Sheet1",
// and writing after Save raises an error.
lxw_worksheet* TXlsxWriter::Sheet() {
    if (!book_) throw ESpreadsheetError("The spreadsheet \"" + fileName_ + "\" is already saved");
    if (!sheet_) AddSheet("Sheet1");
    return sheet_;
}

namespace {

void Check(lxw_error e, int row, int col) {
    if (e != LXW_NO_ERROR)
        throw ESpreadsheetError("Não foi possível gravar a célula " + std::to_string(row) + ", " + std::to_string(col) + ": " +
                                lxw_strerror(e));
}

}  // namespace

void TXlsxWriter::WriteText(int row, int col, const std::string& text, bool bold) {
    lxw_worksheet* ws = Sheet();
    lxw_format* f = nullptr;
    if (bold) {
        if (!formats_->bold) {
            formats_->bold = workbook_add_format(book_);
            format_set_bold(formats_->bold);
        }
        f = formats_->bold;
    }
    // libxlsxwriter ignores a blank cell that has no format, so empty text leaves a mark in the
    // sheet only when it is bold.
    if (text.empty()) {
        Check(worksheet_write_blank(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), f), row, col);
        return;
    }
    Check(worksheet_write_string(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), text.c_str(), f), row, col);
}

void TXlsxWriter::WriteNumber(int row, int col, double value, const std::string& numberFormat) {
    lxw_worksheet* ws = Sheet();
    lxw_format* f = nullptr;
    if (!numberFormat.empty()) {
        // The reference is to the map's own entry, null on first use, so assigning to it below
        // stores the format for the next cell with the same number format.
        lxw_format*& slot = formats_->number[numberFormat];
        if (!slot) {
            slot = workbook_add_format(book_);
            format_set_num_format(slot, numberFormat.c_str());
        }
        f = slot;
    }
    Check(worksheet_write_number(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), value, f), row, col);
}

// The whole part is the day and the fraction the time: 36526.5 is 01/01/2000 at noon.
void TXlsxWriter::WriteDateTime(int row, int col, TDateTime value, const std::string& numberFormat) {
    // TDateTime counts days from 30/12/1899, as Excel's serial dates do from March 1900 on.
    WriteNumber(row, col, static_cast<double>(value), numberFormat);
}

void TXlsxWriter::SetColumnWidth(int col, double width) {
    Check(worksheet_set_column(Sheet(), static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), width, nullptr), 0, col);
}

// Sheet() rejects a second Save and makes sure the workbook has at least one worksheet.
void TXlsxWriter::Save() {
    Sheet();
    lxw_workbook* book = book_;
    // workbook_close frees the workbook even when it fails, so book_ is cleared first; otherwise
    // the destructor would close it again.
    book_ = nullptr;
    const lxw_error e = workbook_close(book);
    if (e != LXW_NO_ERROR) {
        std::remove(tempName_.c_str());
        throw ESpreadsheetError("Não foi possível gravar a planilha \"" + fileName_ + "\": " + lxw_strerror(e));
    }
    if (std::rename(tempName_.c_str(), fileName_.c_str()) != 0) {
        std::remove(tempName_.c_str());
        throw ESpreadsheetError("Não foi possível gravar a planilha \"" + fileName_ + "\"");
    }
}

}  // namespace vorna
