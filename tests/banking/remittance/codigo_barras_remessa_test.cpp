// Segment J bar codes: as read, or rebuilt with the amount to pay and a fresh check digit.
#include <gtest/gtest.h>

#include "banking/remittance/U_CodigoBarrasRemessa.h"
#include "frame/U_FuncoesTexto.h"
#include "platform/base/DateTime.h"

using namespace vorna;

TEST(CodigoBarrasSegmentoJ, AReadBarCodeIsComposedAsItStands) {
    PartesCodigoBarras p;
    p.banco = "1";
    p.digito = "7x";
    p.fator = "1018";
    p.valorDocumento = 1050.5;
    p.campoLivre = "São 12";
    EXPECT_EQ(CodigoBarrasSegmentoJ(p), "001971018" "0000105050" "SAO 12                   ");
}

TEST(CodigoBarrasSegmentoJ, WithoutDocumentValueItIsRebuiltWithAFreshDigit) {
    PartesCodigoBarras p;
    p.banco = "237";
    p.digito = "5";
    p.fator = "9999";
    p.valorDocumento = 0;
    p.valorBruto = 150;
    p.vencimento = EncodeDate(2025, 3, 12);   // factor 1018 after the 2025 restart
    p.campoLivre = "1234567890123456789012345";
    const std::string codigo = CodigoBarrasSegmentoJ(p);
    ASSERT_EQ(codigo.size(), 44u);
    EXPECT_EQ(codigo.substr(0, 4), "2379");
    EXPECT_EQ(codigo.substr(5), "1018" "0000015000" "1234567890123456789012345");
    EXPECT_TRUE(ValidaCodigoBarras(codigo)) << codigo;
}
