/*
 * Turns a data set into worksheet cells in one forward pass, picking the kind of cell from the
 * field's class. ExportDataSetToXlsx owns its writer and calls Save last, since the target file
 * appears there; WriteDataSetToSheet fills whichever sheet the caller has made current. Both open
 * a closed data set, and the pass leaves its cursor at the end.
 */
#include "platform/office/DataSetExport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/office/Spreadsheet.h"

namespace vorna {

namespace {

void WriteField(TXlsxWriter& x, int row, int col, const TField& f) {
    // A null leaves its cell unwritten, so it never shows as zero.
    if (f.IsNull()) return;
    if (f.Is<TNumericField>()) {
        x.WriteNumber(row, col, f.AsFloat(), f.DataType() == ftCurrency ? "#,##0.00" : "");
    } else if (f.Is<TDateTimeField>()) {
        const TDateTime v = f.AsDateTime();
        // The fraction of the day count is the time: 45292.5 is noon, while 45292.0 shows as a
        // bare date.
        const bool hasTime = std::abs(v - std::floor(v)) > 1e-9;
        x.WriteDateTime(row, col, v, hasTime && !f.Is<TDateField>() ? "dd/mm/yyyy hh:mm:ss" : "dd/mm/yyyy");
    } else {
        x.WriteText(row, col, f.DisplayText());
    }
}

}  // namespace

void ExportDataSetToXlsx(TDataSet& ds, const std::string& fileName, const std::string& sheetName) {
    if (!ds.Active()) ds.Open();
    TXlsxWriter x(fileName);
    x.AddSheet(sheetName);
    WriteDataSetToSheet(ds, x);
    x.Save();
}

void WriteDataSetToSheet(TDataSet& ds, TXlsxWriter& x) {
    if (!ds.Active()) ds.Open();
    const int n = ds.FieldCount();
    std::vector<int> widths(n, 0);
    for (int c = 0; c < n; ++c) {
        const TField& f = *ds.Fields()[c];
        x.WriteText(0, c, f.DisplayLabel(), true);
        widths[c] = Length(f.DisplayLabel());
    }
    int row = 1;
    for (ds.First(); !ds.Eof(); ds.Next(), ++row)
        for (int c = 0; c < n; ++c) {
            const TField& f = *ds.Fields()[c];
            WriteField(x, row, c, f);
            widths[c] = std::max(widths[c], Length(f.DisplayText()));
        }
    // Two characters of margin, capped at 60: a longest text of 12 gives 14, one of 200 gives 60.
    for (int c = 0; c < n; ++c) x.SetColumnWidth(c, std::min(widths[c] + 2, 60));
}

}  // namespace vorna
