// The session company's logo from VORNA_FIS.EMPRESA.
#include <gtest/gtest.h>

#include "frame/U_Funcoes.h"
#include "frame_fixture.h"
#include "platform/report/Graphics.h"

using namespace vorna;

class Logotipo : public FrameDatabase {
protected:
    void SetUp() override {
        FrameDatabase::SetUp();
        Attach();
    }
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
