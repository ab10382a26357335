// A data set's rows as a spreadsheet: row 0 the fields' display labels in bold, one row per record
// from row 1, numbers as numeric cells, dates as date cells, every other field as its display text
// (so a CPF, a CNPJ or a bar code stored as text keeps its zeros); each column as wide as its
// longest text.
#pragma once
#include <string>

namespace vorna {

class TDataSet;
class TXlsxWriter;

// Walks the data set from its first record (it is opened when closed) and writes the workbook
// through a temporary name; ESpreadsheetError on failure, with no file left at the target.
void ExportDataSetToXlsx(TDataSet& ds, const std::string& fileName, const std::string& sheetName = "Relatório");
// The same rows into the writer's current worksheet, without saving.
void WriteDataSetToSheet(TDataSet& ds, TXlsxWriter& x);

}  // namespace vorna
