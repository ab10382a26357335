#include <gtest/gtest.h>

#include "frame/CheckCGC.h"
#include "frame/CheckCPF.h"

using namespace vorna;

TEST(CheckDocumento, CpfAndCnpjNumbers) {
    struct Case { const char* text; bool cpf; bool cnpj; };
    const Case cases[] = {
        {"111.444.777-35", true, false},      // 11 digits: no CNPJ
        {"11144477735", true, false},
        {" 111 444 777 35 ", true, false},
        {"111.444.777-36", false, false},
        {"111.444.777-45", false, false},     // first check digit wrong
        {"111,444,777-35", false, false},     // the comma is refused by both
        {"11.222.333/0001-81", false, true},  // the "/" is refused by the CPF check
        {"11222333000181", false, true},
        {"11.222.333/0001-82", false, false},
        {"11.222.333/0001-91", false, false},
        {"", true, true},
        {"-", true, true},
        {" . ", true, true},
        {"1114447773", false, false},         // ten digits
        {"111444777350", false, false},
        {"111.444.777-3a", false, false},
        {"111.444.777-3ç", false, false},
        {"00000000000", true, false},         // repeated digits are not refused as such
        {"11111111111", true, false},
        {"00000000000000", false, true},
        {"11.222.333:0001-81", false, false}, // ":" comes just after "9"
    };
    TCheckCPF cpf;
    TCheckCGC cgc;
    for (const Case& c : cases) {
        EXPECT_EQ(cpf.IsValid(c.text), c.cpf) << "CPF " << c.text;
        EXPECT_EQ(cgc.IsValid(c.text), c.cnpj) << "CNPJ " << c.text;
    }
}

TEST(CheckDocumento, ValidFollowsTheStoredNumberFromCreationOn) {
    TCheckCPF cpf;
    EXPECT_TRUE(cpf.Valid());
    cpf.SetCPF("111.444.777-36");
    EXPECT_FALSE(cpf.Valid());
    cpf.SetValid(true);   // only recomputes
    EXPECT_FALSE(cpf.Valid());
    cpf.SetCPF("111.444.777-35");
    EXPECT_TRUE(cpf.Valid());
    EXPECT_EQ(cpf.CPF(), "111.444.777-35");

    TCheckCGC cgc;
    EXPECT_TRUE(cgc.Valid());
    cgc.SetCGC("11.222.333/0001-82");
    EXPECT_FALSE(cgc.Valid());
    cgc.SetCGC("");
    EXPECT_TRUE(cgc.Valid());
    EXPECT_STREQ(cgc.ClassName(), "TCheckCGC");
    EXPECT_TRUE(cgc.InheritsFrom("TComponent"));
}
