/*
 * Saves a data set as a workbook; its rows are written before further sheets are added, because
 * AddSheet changes the current sheet.
 */
#include "platform/office/XLSReadWrite.h"

#include "platform/office/DataSetExport.h"
#include "platform/office/Spreadsheet.h"

namespace vorna {

void TXLSReadWriteII::WriteDataSet(TDataSet& ds) {
    TXlsxWriter x(Filename);
    x.AddSheet(sheets_.front());
    WriteDataSetToSheet(ds, x);
    for (size_t i = 1; i < sheets_.size(); ++i) x.AddSheet(sheets_[i]);
    x.Save();
}

}  // namespace vorna
