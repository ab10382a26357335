// The bank list and the bank detail through the scripted user: a new bank's defaults and its first
// remittance number, the identity lock of a homologated bank, the look-up of a typed code, the
// ISPB key rule, the cheque position dialogs, a duplicate code, deletion and ordering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banco_fixture.h"
#include "finance/payables/U_Detalhe_Banco_Cheque_Ano.h"
#include "frame/U_Funcoes.h"
#include "platform/db/Fields.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/cxEdits.h"

namespace vorna::test {

namespace {

// Checks the bank list and its detail form by playing a scripted user against them and then
// reading the stored bank rows. A test queues its steps on a UiDriver first, and AbreCadastro
// opens the list and plays them, so anything typed is on the database only after that call. Steps
// given to Do run while a form is open and are the place to look at controls and dataset state.
// Banco reads one column of a stored bank as text and Conta counts the rows of a table. The
// expected counts rest on the four banks that the fixture stores.
class Bancos : public BancoFixture {};

TEST_F(Bancos, ANewBankStartsWithItsDefaultsAndTheFirstRemittanceNumberIsNeverBelowOne) {
    struct Caso {
        int banco;
        const char* digitado;
        const char* gravado;
    };
    // Each case uses a code of its own, so the four new rows live side by side. Zero, a negative
    // number and an empty field are all stored as 1, while 7 is kept as typed.
    for (const Caso& c : {Caso{501, "0", "1"}, Caso{502, "-5", "1"}, Caso{503, "", "1"}, Caso{504, "7", "7"}}) {
        SCOPED_TRACE(c.banco);
        UiDriver usuario;
        usuario.ExpectForm("F_Banco")
            .Click("B_Novo")
            .ExpectForm("F_Banco_Detalhe")
            .SetText("DBE_CodigoBanco", std::to_string(c.banco))
            .SetText("DBE_Nome", "Banco Novo")
            .SelectItem("PageControl1", "Pagamento Eletrônico")
            .SetText("DBE_NumeroInicialRemessa", c.digitado)
            .Click("B_Grava")
            .Click("B_Sair");
        AbreCadastro(usuario);
        EXPECT_EQ(Banco(c.banco, "NUMERO_INICIAL_REMESSA_PAGFOR"), c.gravado);
    }
    // For bank 501 the script typed only the code, the name and the remittance number, so the
    // values read from here on, apart from the name, were filled in by the form itself.
    EXPECT_EQ(Banco(501, "NOME"), "Banco Novo");
    EXPECT_EQ(Banco(501, "LEIAUTE_PAGFOR"), "CNAB 240");
    EXPECT_EQ(Banco(501, "ANO_QUANTIDADE_CASAS"), "4");
    EXPECT_EQ(Banco(501, "DESCRICAO_VENCIMENTO"), "BOM PARA ");
    EXPECT_EQ(Banco(501, "TIPO_NUMERACAO_BOLETO"), "B");
    EXPECT_EQ(Banco(501, "NUMERO_DOCUMENTO_BOLETO"), "T");
    std::vector<std::string> zeros = {"BANCO_CORRESPONDENTE", "IMPRESSAO_OITAVOS", "QUANTIDADE_CHEQUES", "LARGURA",
                                      "QUANTIDADE_LINHAS"};
    for (const char* parte : {"VALOR", "EXTENSO1", "EXTENSO2", "NOMINAL", "DATA", "ANO"})
        for (const std::string prefixo : {"LINHA_", "COLUNA_"}) {
            zeros.push_back(prefixo + parte);
            // Only the columns have a position for the second and third cheque; for the lines just
            // the plain name is checked. Each part therefore adds four names: one LINHA_ and three
            // COLUNA_.
            if (prefixo == "COLUNA_")
                for (const char* cheque : {"_CHEQUE2", "_CHEQUE3"}) zeros.push_back(prefixo + parte + cheque);
        }
    // The five names listed first plus six parts of four names each give 5 + 24 = 29. This guards
    // the loops above, since a name they failed to build would otherwise go unchecked without a
    // sign.
    EXPECT_EQ(zeros.size(), 29u);
    for (const std::string& coluna : zeros) EXPECT_EQ(Banco(501, coluna), "0") << coluna;
}

TEST_F(Bancos, AHomologatedBankKeepsItsIdentityLockedExceptWhileANewRowIsInserted) {
    struct Caso {
        const char* nome;
        std::vector<std::string> dados;
        bool travado;
    };
    const std::string homologa = "insert into VORNA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
                                 "ID_ESPECIE_COBRANCA) values ";
    // The third case homologates account 200 only and makes account 100 its correspondent, so the
    // lock has to be found through that link and not through a homologation of account 100 itself.
    const Caso casos[] = {
        {"sem homologação", {}, false},
        {"conta de uma agência do banco", {homologa + "(1, 100, 1)"}, true},
        {"conta correspondente de uma conta homologada",
         {"update VORNA_FIN.CONTA_CORRENTE set SEQ_CONTA_CORRESPONDENTE = 100 where SEQUENCIAL_CONTA_CORRENTE = 200",
          homologa + "(2, 200, 1)"},
         true},
    };
    // The lock takes two shapes: the code and the name stay enabled but turn read-only and change
    // colour, while the correspondent bank's combo box is disabled outright.
    auto confere = [](TF_Banco_Detalhe& d, bool travado) {
        for (TControl* edit : {static_cast<TControl*>(d.DBE_CodigoBanco), static_cast<TControl*>(d.DBE_Nome)}) {
            EXPECT_EQ(edit->ReadOnly(), travado) << edit->Name();
            EXPECT_EQ(edit->Color, travado ? clMenu : clWhite) << edit->Name();
        }
        EXPECT_EQ(d.DBCB_BancoCorrespondente->Enabled(), !travado);
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Homologations left by the case before would lock the bank again. The correspondent link
        // that the last case writes on account 200 is not undone here, so a case that needs that
        // account unlinked has to come before it.
        Exec("delete VORNA_FIN.HOMOLOGACAO_BOLETO");
        for (const std::string& sql : c.dados) Exec(sql);
        UiDriver usuario;
        // The new bank is opened right after bank 341 in the same session, which shows that a lock
        // set for 341 does not carry over to an inserted row. Answering No on leaving discards
        // that row.
        AlteraBanco(usuario, 341)
            .Do("identidade", [&](TCustomForm& f) { confere(Detalhe(f), c.travado); })
            .Click("B_Sair")
            .Click("B_Novo")
            .Do("novo banco", [&](TCustomForm& f) { confere(Detalhe(f), false); })
            .Click("B_Sair")
            .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?")
            .Click("B_Sair");
        AbreCadastro(usuario);
    }
}

TEST_F(Bancos, ATypedCodeBringsTheStoredBanksNameAndWebPageAndTheIspbTakesEightDigitsOnly) {
    UiDriver usuario;
    std::string nome, pagina;
    // A null field is reported as "<null>", because AsString alone would not tell it from an empty
    // text. The results go to the outer variables, so le has to run again after each typed code.
    auto le = [&](TCustomForm& f) {
        TDataSet* banco = Detalhe(f).DS_Banco->DataSet();
        nome = banco->FieldByName("NOME")->IsNull() ? "<null>" : banco->FieldByName("NOME")->AsString();
        pagina = banco->FieldByName("HOME_PAGE")->IsNull() ? "<null>" : banco->FieldByName("HOME_PAGE")->AsString();
    };
    int bipes = 0;
    usuario.ExpectForm("F_Banco")
        .Click("B_Novo")
        .ExpectForm("F_Banco_Detalhe")
        .SetText("DBE_CodigoBanco", "341")
        .Focus("DBE_Nome")
        .Do("341", [&](TCustomForm& f) {
            le(f);
            EXPECT_EQ(nome, "Itaú");
            EXPECT_EQ(pagina, "www.itau.com.br");
        })
        .SetText("DBE_CodigoBanco", "998")
        .Focus("DBE_Nome")
        .Do("998", [&](TCustomForm& f) {
            le(f);
            // No bank is stored under 998, so the name and page brought in for 341 must be cleared
            // to null and not left standing beside the new code.
            EXPECT_EQ(nome, "<null>");
            EXPECT_EQ(pagina, "<null>");
        })
        .SelectItem("PageControl1", "Pagamento Eletrônico")
        .TypeText("DBE_CodigoISPB", "12a34")
        .Do("só algarismos", [&](TCustomForm& f) {
            EXPECT_EQ(Detalhe(f).DBE_CodigoISPB->Text(), "1234");
            // The count is taken after the letter was refused, so a beep made for that letter does
            // not enter the comparison in the next step.
            bipes = BeepCount();
        })
        .TypeText("DBE_CodigoISPB", "56789")
        .Do("oito no máximo", [&](TCustomForm& f) {
            EXPECT_EQ(Detalhe(f).DBE_CodigoISPB->Text(), "12345678");
            // Four digits are already in the field, so 5, 6, 7 and 8 fill it to eight and only the
            // 9 is refused, which makes exactly one more beep.
            EXPECT_EQ(BeepCount(), bipes + 1);
        })
        .Click("B_Sair")
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?")
        .Click("B_Sair");
    AbreCadastro(usuario);
    EXPECT_EQ(Conta("VORNA_FIN.BANCO"), 4);
}

TEST_F(Bancos, TheChequePositionDialogsWriteWhatWasTypedIntoTheListsRow) {
    UiDriver usuario;
    AlteraBanco(usuario, 341)
        .SelectItem("PageControl1", "Cheque")
        .Click("B_ChequeValor")
        .ExpectForm("F_Detalhe_Banco_Cheque_Valores")
        .Do("título e foco", [](TCustomForm& f) {
            EXPECT_EQ(f.Caption(), "Detalhes do Valor...");
            EXPECT_EQ(f.ActiveControl()->Name(), "SE_Linha");
        })
        .SetText("SE_Linha", "12")
        .SetText("SE_Coluna", "30")
        .Click("B_Sair")
        .Do("linha da lista", [](TCustomForm& f) {
            // The detail form's data source is read before anything is saved: closing the position
            // dialog is enough to put 12 and 30 into the row being edited.
            TDataSet* banco = Detalhe(f).DS_Banco->DataSet();
            EXPECT_EQ(banco->FieldByName("LINHA_VALOR")->AsInteger(), 12);
            EXPECT_EQ(banco->FieldByName("COLUNA_VALOR")->AsInteger(), 30);
        })
        .Click("B_ChequeAno")
        .ExpectForm("F_Detalhe_Banco_Cheque_Ano")
        .Do("quantidade de casas", [](TCustomForm& f) {
            EXPECT_EQ(f.Caption(), "Detalhes do Ano...");
            // Key and display text are joined so that one comparison covers the stored value, the
            // shown text and the order, with the four-digit year first.
            std::vector<std::string> itens;
            for (const TLookupItem& i : static_cast<TF_Detalhe_Banco_Cheque_Ano&>(f).DBLCB_Casas->Items())
                itens.push_back(i.key.AsString() + "=" + i.display);
            EXPECT_EQ(itens, (std::vector<std::string>{"4=4 - AAAA", "2=2 - AA"}));
        })
        .SelectItem("DBLCB_Casas", "2 - AA")
        .Click("B_Sair")
        .Click("B_ChequeVencimento")
        .ExpectForm("F_Detalhe_Banco_Cheque_Vencimento")
        .SetText("DBE_Descricao", "PARA O DIA ")
        .PressKey(VK_ESCAPE)
        .Click("B_Grava")
        .Click("B_Sair");
    AbreCadastro(usuario);
    EXPECT_EQ(Banco(341, "LINHA_VALOR"), "12");
    EXPECT_EQ(Banco(341, "COLUNA_VALOR"), "30");
    EXPECT_EQ(Banco(341, "ANO_QUANTIDADE_CASAS"), "2");
    // The description dialog was left with Escape and its text is still stored, so that key closes
    // the dialog without undoing what was typed. The blank at the end must survive as well, as it
    // does in the default "BOM PARA ".
    EXPECT_EQ(Banco(341, "DESCRICAO_VENCIMENTO"), "PARA O DIA ");
}

TEST_F(Bancos, ADuplicateCodeReachesTheErrorHandlerAndTheRowStaysBeingEdited) {
    UiDriver usuario;
    usuario.ExpectForm("F_Banco")
        .Click("B_Novo")
        .ExpectForm("F_Banco_Detalhe")
        .SetText("DBE_CodigoBanco", "237")
        .SetText("DBE_Nome", "Outro Bradesco")
        .Click("B_Grava")
        .ExpectForm("F_Erro")
        .Click("SpeedButton1")
        .Do("continua aberto", [](TCustomForm& f) {
            EXPECT_EQ(f.Name(), "F_Banco_Detalhe");
            // Either editing state is accepted. What counts is that the failed save did not drop
            // the row back to browsing, which would lose the user's typing.
            const TDataSetState estado = Detalhe(f).DS_Banco->DataSet()->State();
            EXPECT_TRUE(estado == dsEdit || estado == dsInsert);
            EXPECT_EQ(Detalhe(f).DBE_Nome->Text(), "Outro Bradesco");
        })
        .Click("B_Sair")
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?")
        .Click("B_Sair");
    AbreCadastro(usuario);
    // The stored 237 keeps its own name and the count stays at four, so the refused row neither
    // replaced the old one nor was added next to it.
    EXPECT_EQ(Banco(237, "NOME"), "Bradesco");
    EXPECT_EQ(Conta("VORNA_FIN.BANCO"), 4);
}

TEST_F(Bancos, TheListOrdersByAClickedTitleAndDeletesAfterTheQuestion) {
    UiDriver usuario;
    std::vector<std::string> nomes;
    // Moves the list to its first row and returns the name there, which makes the current order
    // visible. It also leaves the cursor on that row, so the delete step has to locate bank 104
    // again before B_Exclui.
    auto primeiro = [](TCustomForm& f) {
        TQuery& q = *static_cast<TF_Banco&>(f).Q_Banco;
        q.First();
        return q.FieldByName("NOME")->AsString();
    };
    usuario.ExpectForm("F_Banco")
        .Do("por código", [&](TCustomForm& f) { nomes.push_back(primeiro(f)); })
        .ClickTitle("DBGrid1", 1)
        .Do("por nome", [&](TCustomForm& f) { nomes.push_back(primeiro(f)); })
        .ClickTitle("DBGrid1", 1)
        .Do("por nome, descendente", [&](TCustomForm& f) { nomes.push_back(primeiro(f)); })
        .Do("Caixa", [](TCustomForm& f) { static_cast<TF_Banco&>(f).Q_Banco->Locate("CODIGO_BANCO", Variant(104)); })
        .Click("B_Exclui")
        .AnswerMessage(mbYes, "Deseja excluir registro?")
        .Click("B_Sair");
    AbreCadastro(usuario);
    // The first two readings agree because Banco do Brasil leads both by code and by name. Only
    // the second click on the same title, which reverses the order, brings Itaú to the top.
    EXPECT_EQ(nomes, (std::vector<std::string>{"Banco do Brasil", "Banco do Brasil", "Itaú"}));
    EXPECT_EQ(Banco(104, "NOME"), "<none>");
    EXPECT_EQ(Conta("VORNA_FIN.BANCO"), 3);
}

}  // namespace

}  // namespace vorna::test
