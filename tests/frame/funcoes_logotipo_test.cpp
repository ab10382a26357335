// The session company's logo from VORNA_FIS.EMPRESA.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "frame/U_Funcoes.h"
#include "frame/forms/U_Listagem5.h"
#include "frame_fixture.h"
#include "platform/db/ClientDataSet.h"
#include "platform/report/Graphics.h"
#include "platform/report/QuickRep.h"

using namespace vorna;

// Fixture for the logo tests. It inserts no company, because the first test begins with an empty
// table; the session's company is code 1.
class Logotipo : public FrameDatabase {
protected:
    void SetUp() override {
        FrameDatabase::SetUp();
        Attach();
    }
    // The image goes in as a bound blob, since its raw bytes cannot be written into the statement
    // text. An empty logo stores an empty blob.
    void InsertCompany(int code, const std::string& logo) {
        auto st = Conn().Prepare("insert into vorna_fis.empresa (codigo_empresa, logotipo) values (:c, :l)");
        st->Bind(1, DbValue::FromInt(code));
        st->Bind(2, DbValue::FromBlob(logo));
        st->Step();
    }
};

TEST_F(Logotipo, TheSessionCompanysImageOrNone) {
    EXPECT_EQ(RetornaLogotipoEmpresa(), nullptr);   // no row
    TBitmap picture;
    picture.SetSize(3, 2);
    InsertCompany(2, picture.SaveToBytes());
    EXPECT_EQ(RetornaLogotipoEmpresa(), nullptr);   // another company's
    InsertCompany(1, "");
    EXPECT_EQ(RetornaLogotipoEmpresa(), nullptr);   // no image
    // The old row is removed first, so that company 1 has only the row under test.
    Exec("delete vorna_fis.empresa where codigo_empresa = 1");
    InsertCompany(1, "not a picture");
    EXPECT_EQ(RetornaLogotipoEmpresa(), nullptr);   // unreadable: none, no error
    Exec("delete vorna_fis.empresa where codigo_empresa = 1");
    InsertCompany(1, picture.SaveToBytes());
    auto logo = RetornaLogotipoEmpresa();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Width(), 3);
    EXPECT_EQ(logo->Height(), 2);
}

namespace {

// Runs a shell command and returns what it prints on standard output, or an empty string if the
// pipe cannot be opened.
std::string OutputLogotipo(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
    return out;
}

}  // namespace

TEST_F(Logotipo, AListingLoadsTheStoredLogoOnceAndShowsItOnEveryPage) {
    TBitmap picture(40, 20);
    picture.Clear(0x3366CC);
    InsertCompany(1, picture.SaveToBytes());
    TClientDataSet rows;
    rows.FieldDefs.Add("CODIGO", ftInteger);
    rows.CreateDataSet();
    // The row count is chosen to fill more than one page, since the point is that later pages show
    // the logo without loading it again.
    for (int i = 1; i <= 120; ++i) rows.AppendRecord({Variant(i)});   // three pages
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(&rows, {{"Código", 60, "CODIGO"}});
    // The process id in the name keeps test runs at the same time from writing to the same file.
    const std::string pdf = (std::filesystem::temp_directory_path() /
                             ("logotipo-" + std::to_string(getpid()) + ".pdf")).string();
    ASSERT_TRUE(listagem.ExportToPDF(pdf));
    EXPECT_EQ(listagem.PageCount(), 3);
    // The mark on the image control must still be 1 after three pages.
    EXPECT_EQ(listagem.QRImage1->Tag, 1);
    EXPECT_EQ(listagem.QRImage1->Picture.Width(), 40);
    // pdfimages lists one line per image after its two header lines.
    std::string list = OutputLogotipo("pdfimages -list '" + pdf + "'");
    // Five lines minus two header lines give three images, one for each page. Without output the
    // result would be -2, so a failed pdfimages run cannot pass.
    long images = std::count(list.begin(), list.end(), '\n') - 2;
    EXPECT_EQ(images, 3) << list;
    std::filesystem::remove(pdf);
}
