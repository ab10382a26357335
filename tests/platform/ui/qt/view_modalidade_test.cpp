// The payment modality editor under a person: a stored credit-in-account row of payable title 100
// viewed through the editor, drawn with the payee's bank, branch and account in labelled edits,
// and left with "Sair".
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <string>

#include "finance/payables/modalidade_fixture.h"
#include "platform/base/Variant.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/qt/QtView.h"
#include "tests/support/qt_person.h"

namespace vorna::test {
namespace {

class ViewModalidade : public ModalidadeFixture {
protected:
    static void SetUpTestSuite() { UseOffscreen(); }
};

TEST_F(ViewModalidade, AStoredCreditRowIsDrawnWithThePayeesAccountAndLeftWithSair) {
    Linha(501, 341, "01");
    AbreTitulo(100);
    ASSERT_TRUE(detalhe->Q_Titulo_Modalidade->Locate("ID_TITULO_PAGAR_MODALIDADE", Variant(501)));
    const std::string picture = (PictureFolder() / "titulo-pagar-modalidade.png").string();
    DrawnForm drawn;
    QtPerson person;
    Later([&] {
        TF_Titulo_Pagar_Detalhe_Modalidade* editor = F_Titulo_Pagar_Detalhe_Modalidade;
        ASSERT_NE(editor, nullptr);
        drawn = DrawForm(*editor);
        SaveFormPicture(*editor, picture);
        QTest::mouseClick(qtview::WidgetOf(person, *editor->B_Sair), Qt::LeftButton);
    });
    F_Titulo_Pagar_Detalhe_Modalidade->ConsultaRegistro(*detalhe->Q_Titulo_Modalidade);
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe_Modalidade->Visible());
    // The payee's account is on screen in an edit of some size, beside the label that names it
    // (the form places the account's lines itself, each label just before its edit on its line).
    std::string conta;
    for (const DrawnControl& c : drawn.controls) {
        if (!c.visible || !c.input || c.caption != "98765" || c.width <= 40 || c.height <= 10) continue;
        conta = c.label;
        for (const DrawnControl& l : drawn.controls) {
            const int meio = l.top + l.height / 2;
            if (conta.empty() && l.visible && l.parent == c.parent && l.className == "TLabel" && meio >= c.top &&
                meio <= c.top + c.height && l.left + l.width <= c.left + 2 && c.left - (l.left + l.width) <= 24)
                conta = l.caption;
        }
    }
    EXPECT_EQ(conta, "Conta Corrente");
    EXPECT_GT(drawn.width, 400);
}

}  // namespace
}  // namespace vorna::test
