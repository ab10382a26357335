/*
 * Exports a small in-memory data set to an xlsx file and checks the XML inside it. The file is a
 * zip archive, so its parts are pulled out with unzip and searched as text for the cell type,
 * style and value. One row is filled completely and the other only in its first field, which
 * covers typed values and nulls in one export.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Fields.h"
#include "platform/office/DataSetExport.h"
#include "tests/support/processo.h"

using namespace vorna;
namespace fs = std::filesystem;

namespace {

// Both arguments enter the command line unquoted, so a path with a space would break it.
std::string Unzip(const std::string& file, const std::string& member) {
    return test::RunCapture("unzip -p " + file + " " + member);
}


}  // namespace

TEST(DataSetExport, TextKeepsItsZerosNumbersAndDatesAreTyped) {
    TClientDataSet ds;
    ds.FieldDefs.Add("CNPJ", ftString, 14);
    ds.FieldDefs.Add("VALOR", ftCurrency);
    ds.FieldDefs.Add("PARCELAS", ftInteger);
    ds.FieldDefs.Add("VENCIMENTO", ftDate);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName("CNPJ")->SetAsString("00123456000199");
    ds.FieldByName("VALOR")->SetAsFloat(1234.5);
    ds.FieldByName("PARCELAS")->SetAsInteger(3);
    ds.FieldByName("VENCIMENTO")->SetAsDateTime(EncodeDate(2024, 3, 15));
    ds.Post();
    // Only CNPJ is set in this row; the other three fields stay null for the check on B3.
    ds.Append();
    ds.FieldByName("CNPJ")->SetAsString("00000000000191");
    ds.Post();

    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::string dir = (fs::temp_directory_path() / ("vorna-xlsx-" + std::to_string(getpid()))).string();
    fs::create_directories(dir);
    const std::string path = dir + "/titulos.xlsx";
    ExportDataSetToXlsx(ds, path);
    const std::string sheet = Unzip(path, "xl/worksheets/sheet1.xml");
    const std::string strings = Unzip(path, "xl/sharedStrings.xml");
    const std::string styles = Unzip(path, "xl/styles.xml");
    fs::remove_all(dir);

    // Header in row 1 of the sheet (row 0 counting from zero) in the bold style (the first one
    // added), data from row 2; the columns as wide as their texts.
    EXPECT_NE(strings.find("<t>CNPJ</t>"), std::string::npos);
    for (const char* titulo : {"A1", "B1", "C1", "D1"})
        EXPECT_NE(sheet.find("<c r=\"" + std::string(titulo) + "\" s=\"1\" t=\"s\""), std::string::npos) << titulo << sheet;
    EXPECT_NE(styles.find("<b/>"), std::string::npos) << styles;
    // Fourteen digits give a width of 16 and a fraction; the search ends at the point, so the
    // fraction is left open.
    EXPECT_NE(sheet.find("<col min=\"1\" max=\"1\" width=\"16."), std::string::npos) << sheet;
    EXPECT_NE(strings.find("<t>00123456000199</t>"), std::string::npos);
    EXPECT_NE(strings.find("<t>00000000000191</t>"), std::string::npos);
    EXPECT_NE(sheet.find("<c r=\"A2\" t=\"s\""), std::string::npos);
    // The currency cell has a number style, while the integer in C2 carries none.
    EXPECT_NE(sheet.find("<c r=\"B2\" s=\"2\"><v>1234.5</v>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<c r=\"C2\"><v>3</v>"), std::string::npos);
    // 15/03/2024 as a spreadsheet day number: 1 January 2024 is 45292, plus 74 days.
    EXPECT_NE(sheet.find("<v>45366</v>"), std::string::npos);
    EXPECT_EQ(sheet.find("<c r=\"B3\""), std::string::npos);   // null stays empty
}
