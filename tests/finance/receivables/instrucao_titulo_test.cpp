// Collection instructions for many titles on the settlement fixture plus a small catalogue: giving
// one instruction to three titles, the dialog's checks, the messages, a change of collection
// species with its account and the fine and interest it recomputes, the search, and returns mode
// through the assistant's opener (proposal, complements, row-by-row commit, the closing check).
// Scripts run through the scripted user; messages come from its record and rows from the database.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Instrucao_Titulo_Detalhe.h"
#include "frame/U_Erro.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "host/api/HostDevolucao.h"
#include "platform/base/DateTime.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"
#include "platform/ui/UiDriver.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"
#include "tests/support/instrucao_devolucao.h"
#include "tests/support/erro.h"
#include "tests/support/liquidacao_fixture.h"
#include "tests/support/sem_objeto_biblioteca.h"

namespace vorna::test {
namespace {

// Fixture F plus: user VORNA_DEMO; instructions 12 (numeric complement), 13 (date), 14 (none),
// 15 (fixed "."), 20 (changes the species), 21 (denied to the user), 31-38 (the company's codes
// for returns); species 8 (account collection at bank 341) and 9 (no electronic collection);
// account 9 (54321) at bank 237; titles M 1013, N 1014 (both of order 500) and P 1015 (payee
// "LOJA d'xis"); server date 20/03/2025, workstation 21/03/2025.
constexpr const char* kDados[] = {
    "insert into vorna.usuario_empresa values ('VORNA_DEMO', 1)",
    "insert into vorna_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento,"
    " complemento, gera_remessa) values"
    " (12, 'PROTESTAR', null, 'N', 1, 1), (13, 'PRORROGAR', null, 'D', 1, 1), (14, 'BAIXAR', null, null, 0, 1),"
    " (15, 'NAO PROTESTAR', null, 'V', 1, 1), (20, 'ALTERAR ESPECIE', 'I', null, 0, 0), (21, 'SUSTAR', null, null, 0, 1),"
    " (31, 'ABATIMENTO PARCIAL', null, 'C', 1, 1), (32, 'ABATIMENTO INTEGRAL', null, 'C', 1, 1),"
    " (33, 'DEPOSITO PARCIAL', null, 'C', 1, 0), (34, 'DEPOSITO INTEGRAL', null, 'C', 1, 0),"
    " (35, 'CLASSIFICACAO', null, 'C', 1, 0), (36, 'CLASSIFICACAO ENVIO', null, 'C', 1, 1),"
    " (37, 'OUTRA VENDA ENVIO', null, 'C', 1, 1), (38, 'OUTRA VENDA', null, 'C', 1, 0)",
    "insert into vorna_fin.permissao_negada (rotina, usuario, codigo) values"
    " ('PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO', 'VORNA_DEMO', 21)",
    "update vorna_fin.parametros set codigo_instrucao_parcial = 31, codigo_instrucao_integral = 32,"
    " instrucao_parcial_deposito = 33, instrucao_integral_deposito = 34, classificacao_sem_envio = 35,"
    " classificacao_com_envio = 36, devolucao_outra_venda_c_envio = 37, devolucao_outra_venda_s_envio = 38",
    "insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, percentual_mora_diaria,"
    " multa, cobranca_eletronica) values (8, 'COBRANCA ITAU', 'CO', 341, 0.033, 2, 1), (9, 'CARTEIRA', 'CA', null, 0, 0, 0)",
    "insert into vorna_fin.banco (codigo_banco, nome) values (237, 'BANCO BRADESCO')",
    "insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) values (2, 237, '0002', 'PRACA')",
    "insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, nome,"
    " numero_conta, codigo_banco, ativa) values (9, 2, 1, 'CONTA BRADESCO', '54321', 237, 'S')",
    "insert into vorna_fin.cliente (codigo_cliente, razao_social) values (101, 'LOJA d''xis')",
    "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
    " sequencial_especie_titulo, codigo_empenho, codigo_cliente, valor, data_emissao, data_vencimento, origem,"
    " codigo_banco, multa, mora_diaria, codigo_indice) values"
    " (1013, '001013', 1, 1, 1, 1, 100, 1000, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('15/04/2025', 'dd/mm/yyyy'),"
    "  'D', 237, 1, 0.5, 1),"
    " (1014, '001014', 1, 1, 1, 1, 100, 500, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('16/04/2025', 'dd/mm/yyyy'),"
    "  'D', 341, 1, 0.5, 1),"
    " (1015, '001015', 1, 1, 1, 1, 101, 250, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('17/04/2025', 'dd/mm/yyyy'),"
    "  null, null, null, null, 1)",
    "insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber,"
    " sequencial_pedido) values (1, 1013, 500), (2, 1014, 500)",
};

// Compared character for character with what the form shows, including the space before the
// exclamation mark.
constexpr const char* kConfirmada = "Operação confirmada !";

// A case for MudancaEspecie::Confirma: metodo is written to both calculation settings, and m is
// the "mora_diaria|multa" expected for title 1013. Several tests declare a local struct with the
// same name, which hides this one inside them.
struct Caso {
    const char* metodo;
    const char* m;
};

// Shared base of the form tests. A test queues a whole script on a UiDriver, shows the form
// through Mostra, and then looks at the driver's messages and the database. The steps run while
// the form is open, so values a step captures by reference must outlive the showing.
class InstrucaoTitulo : public LiquidacaoDatabase {
protected:
    // The user and the clocks are set after the data is loaded. The two clocks differ by a day on
    // purpose: an instruction dated 20/03/2025 took the server's date, and a search period that
    // starts at 21/03/2025 took the workstation's. The user's number, 42, is what the instruction
    // rows store.
    void SetUp() override {
        LiquidacaoDatabase::SetUp();
        for (const char* sql : kDados) Exec(sql);
        Conn().SetUserName("VORNA_DEMO", 42);
        SetServerClock(EncodeDateTime(2025, 3, 20, 9, 0, 0));
        SetWorkstationClock(EncodeDateTime(2025, 3, 21, 9, 0, 0));
    }
    // The global is set before the form is shown and cleared after the form is destroyed.
    // ShowModal returns only when the script closes the form, so each script has to end with
    // "Sair", and the checks that follow see the final state.
    void Mostra(UiDriver& driver) {
        F_Instrucao_Titulo = new TF_Instrucao_Titulo(nullptr);
        std::unique_ptr<TF_Instrucao_Titulo> form(F_Instrucao_Titulo);
        form->ShowModal();
        form.reset();
        F_Instrucao_Titulo = nullptr;
        Verifica(driver);
    }
    // Fails when a step could not be carried out and also when steps are left over, which means
    // that the form closed before the script was finished. The fatal assertion leaves only this
    // function, not the calling test.
    static void Verifica(UiDriver& driver) {
        ASSERT_FALSE(driver.Failed()) << driver.Failure() << "\n" << driver.Trail();
        EXPECT_EQ(driver.StepsLeft(), 0) << driver.Trail();
    }
    static TF_Instrucao_Titulo& Form(TCustomForm& f) { return dynamic_cast<TF_Instrucao_Titulo&>(f); }
    // Marks the titles of the list: a click on the first, Ctrl-clicks on the others.
    static UiDriver::FormAction Seleciona(std::vector<int> chaves) {
        // The keys are captured by copy because the action runs later, when the caller's vector is
        // gone. For 1013, 1014 and 1015 the first click is plain, which starts a new selection,
        // and the next two hold Ctrl, which extends it. Locate moves the dataset to the title so
        // that RecNo gives the row to click; a title not in the list fails the step.
        return [chaves](TCustomForm& f) {
            TF_Instrucao_Titulo& i = Form(f);
            for (size_t k = 0; k < chaves.size(); ++k) {
                ASSERT_TRUE(i.Q_Titulo->Locate("Chave", Variant(chaves[k]))) << chaves[k];
                i.DBGrid_Titulo->UserSelectRow(i.Q_Titulo->RecNo(), k == 0 ? ssNone : ssCtrl);
            }
        };
    }
    // The keys listed, in list order.
    static std::string Chaves(TDataSet& d, const char* campo) {
        // Joins the values of one column with spaces, and gives an empty text for an empty
        // dataset. It serves for columns other than keys too, such as the pending complements. It
        // leaves the dataset at its end, so a step that depends on the current row has to locate
        // it again afterwards.
        std::string s;
        for (d.First(); !d.Eof(); d.Next()) s += (s.empty() ? "" : " ") + d.FieldByName(campo)->AsString();
        return s;
    }
    // The instruction rows: key, code, title, date, user, complement, observation, account.
    std::vector<std::string> Instrucoes() {
        // One text per row, so that a comparison covers all columns at once. A missing account
        // shows as "-", and an empty observation leaves two bars side by side, as in "823,45||-".
        return Linhas("select sequencial_instrucao_receber || '|' || codigo_instrucao_cobranca || '|' ||"
                      " sequencial_titulo_receber || '|' || to_char(data, 'dd/mm/yyyy') || '|' || usuario || '|' ||"
                      " complemento || '|' || observacao || '|' || nvl(to_char(seq_conta_corrente), '-')"
                      " from vorna_fin.instrucao_titulo order by sequencial_instrucao_receber");
    }
    // Finds the first message with exactly this text, or returns null. The pointer leads into the
    // driver's record, so the driver has to outlive it.
    static const MessageRecord* Mensagem(const UiDriver& d, const std::string& texto) {
        for (const MessageRecord& m : d.Messages())
            if (m.text == texto) return &m;
        return nullptr;
    }
};

// Follows one instruction from typing the code to the stored rows. Titles move from the list to
// the pending rows when added, and the database is written only on confirming.
TEST_F(InstrucaoTitulo, OneInstructionForThreeTitlesShowsTheDialogOnceAndWritesThreeRows) {
    UiDriver driver;
    // The code is looked up when the focus leaves its field, which is why the scripts in this file
    // move to the filter after typing a code.
    driver.SetText("Edit_Instrucao", "12")
        .Focus("Edit_Filtro")
        .Do("the titles and the instruction", [](TCustomForm& f) {
            EXPECT_EQ(f.Caption(), "Instruções");
            EXPECT_EQ(Form(f).Label_Instrucao->Caption(), "PROTESTAR");
            EXPECT_EQ(Chaves(*Form(f).Q_Titulo, "Chave"), "1001 1002 1013 1014 1015");
            EXPECT_EQ(Form(f).ComboBox_Coluna->Text(), "Favorecido");
            EXPECT_EQ(Form(f).ComboBox_Operador->Text(), "Contendo");
            // Nothing is pending yet, so there is nothing to confirm; the button opens up with the
            // first pending row, as checked further down.
            EXPECT_FALSE(Form(f).b_confirmar->Enabled());
        })
        .Do("M, N and P marked", Seleciona({1013, 1014, 1015}))
        .Click("b_adiciona")
        .ExpectForm("F_Instrucao_Titulo_Detalhe")
        .Do("the server's date, locked", [](TCustomForm& f) {
            auto& d = dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(f);
            EXPECT_EQ(d.Caption(), "Detalhes Instrução");
            // The 20th, not the workstation's 21st, and the user cannot change it.
            EXPECT_EQ(d.DBEdit_Data->Text(), "20/03/2025");
            EXPECT_FALSE(d.DBEdit_Data->Enabled());
            EXPECT_TRUE(d.DBEdit_Complemento->Enabled());
        })
        .SetText("DBEdit_Complemento", "5")
        .SetText("DBMemo_Observacao", "obs")
        .Click("B_OK")
        .Do("three pending rows, the total, the titles left out", [](TCustomForm& f) {
            TF_Instrucao_Titulo& i = Form(f);
            EXPECT_EQ(Chaves(*i.CDS_Pendente, "SEQUENCIAL_TITULO_RECEBER"), "1013 1014 1015");
            // The dialog was answered once, and its complement was copied to all three rows.
            EXPECT_EQ(Chaves(*i.CDS_Pendente, "COMPLEMENTO"), "5 5 5");
            // The total adds the titles' values and not the complements: 1000 + 500 + 250 = 1750.
            EXPECT_EQ(i.Label_Total->Caption(), "1750,00");
            EXPECT_DOUBLE_EQ(i.valor_total, 1750);
            // Pending titles leave the list, so the same title cannot be marked again for this
            // batch.
            EXPECT_EQ(Chaves(*i.Q_Titulo, "Chave"), "1001 1002");
            EXPECT_TRUE(i.b_confirmar->Enabled());
            EXPECT_TRUE(i.b_remove->Enabled());
        })
        .Click("b_confirmar")
        .AnswerMessage(mbOK, kConfirmada)
        .Do("the list emptied, the total kept", [](TCustomForm& f) {
            // Confirming clears the pending rows and the code, but valor_total keeps the 1750 of
            // the batch just written.
            EXPECT_TRUE(Form(f).CDS_Pendente->IsEmpty());
            EXPECT_EQ(Form(f).Edit_Instrucao->Text(), "");
            EXPECT_FALSE(Form(f).b_confirmar->Enabled());
            EXPECT_DOUBLE_EQ(Form(f).valor_total, 1750);
        })
        .Click("B_Pesquisa")
        .Do("the titles listed again", [](TCustomForm& f) {
            // The three titles are no longer pending, so a new search lists them again: having an
            // instruction does not by itself exclude a title from this search.
            EXPECT_EQ(Chaves(*Form(f).Q_Titulo, "Chave"), "1001 1002 1013 1014 1015");
        })
        .Click("B_Sair");
    Mostra(driver);
    // Each title has its own row and key, in the order they were marked. The account is "-"
    // because instruction 12 does not change the collection species.
    EXPECT_EQ(Instrucoes(), (std::vector<std::string>{"1|12|1013|20/03/2025|42|5|obs|-", "2|12|1014|20/03/2025|42|5|obs|-",
                                                      "3|12|1015|20/03/2025|42|5|obs|-"}));
    EXPECT_EQ(Mensagem(driver, kConfirmada)->icon, mtInformation);
}

// In normal mode the pending rows are written as one unit: the row of title 1013, inserted before
// the failure, must be undone too. Returns mode works differently and keeps the rows that
// succeeded.
TEST_F(InstrucaoTitulo, AnInsertRejectedAtTheSecondTitleWritesNothing) {
    // The trigger lets title 1013 through and stops at 1014, so the failure comes when one insert
    // has already been made.
    Exec("create trigger vorna_fin.tr_instrucao_recusada before insert on vorna_fin.instrucao_titulo"
         " when new.sequencial_titulo_receber = 1014 begin select raise(abort, 'titulo bloqueado'); end");
    UiDriver driver;
    driver.SetText("Edit_Instrucao", "14")
        .Focus("Edit_Filtro")
        .Do("M and N marked", Seleciona({1013, 1014}))
        .Click("b_adiciona")
        .Click("B_OK")
        .Click("b_confirmar")
        .ExpectForm("F_Erro")
        .Do("the database's error shown", [](TCustomForm& f) {
            // The database's text may stand in the visible memo or in the technical message, so
            // both are joined before searching.
            const std::string texto = dynamic_cast<TF_Erro&>(f).Memo1->Text() + dynamic_cast<TF_Erro&>(f).sMensagemTecnica;
            EXPECT_NE(texto.find("titulo bloqueado"), std::string::npos) << texto;
        })
        .Click("SpeedButton1")
        .Do("the pending rows kept", [](TCustomForm& f) {
            // The pending rows survive the failure, so the user can remove the blocked title or
            // confirm again without starting over.
            EXPECT_EQ(Chaves(*Form(f).CDS_Pendente, "SEQUENCIAL_TITULO_RECEBER"), "1013 1014");
        })
        .Click("B_Sair");
    Mostra(driver);
    // An empty result proves the rollback, and the missing confirmation shows that the user was
    // not told of a success.
    EXPECT_TRUE(Instrucoes().empty());
    EXPECT_EQ(Mensagem(driver, kConfirmada), nullptr);
}

// Code 77 is not in the catalogue, and code 21 exists but is denied to this user by the row in
// permissao_negada. Each has its own text and icon.
TEST_F(InstrucaoTitulo, UnknownAndDeniedInstructionsAreRefusedWithTheirMessages) {
    struct Caso {
        const char* codigo;
        const char* texto;
        TMsgDlgType icone;
    };
    const Caso casos[] = {
        {"77", "Instrução cobrança inválida !", mtError},
        {"21", "Operação não permitida! Usuário: \"VORNA_DEMO\", não tem permissão na instrução de cobrança: \"SUSTAR\".  "
               "Por favor, verifique",
         mtInformation},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        UiDriver driver;
        // The check runs twice: when the focus leaves the code field and again on adding. The
        // second is needed because the refused code stays in the field and titles can still be
        // marked.
        driver.SetText("Edit_Instrucao", c.codigo)
            .Focus("Edit_Filtro")
            .AnswerMessage(mbOK, c.texto)
            .Do("no description", [](TCustomForm& f) { EXPECT_EQ(Form(f).Label_Instrucao->Caption(), "< Nenhum >"); })
            .Do("M chosen", Seleciona({1013}))
            .Click("b_adiciona")
            .AnswerMessage(mbOK, c.texto)
            .Do("nothing pending", [](TCustomForm& f) { EXPECT_TRUE(Form(f).CDS_Pendente->IsEmpty()); })
            .Click("B_Sair");
        Mostra(driver);
        // One message for each of the two checks; a third would mean that the code is tested
        // somewhere else as well.
        ASSERT_EQ(driver.Messages().size(), 2u) << driver.Trail();
        EXPECT_EQ(driver.Messages()[0].icon, c.icone);
    }
}

// Goes through the complement types of the catalogue in one showing: 'N' takes a number, 'D' a
// date, 'V' a fixed dot, and a null type takes no complement. The five rows it builds are compared
// together at the end.
TEST_F(InstrucaoTitulo, TheDialogChecksNumbersAndDatesAndFixedComplementsStoreADot) {
    UiDriver driver;
    // Zero is the lower limit for a numeric complement: -5 is refused with the dialog left open,
    // and 0 goes through.
    driver.SetText("Edit_Instrucao", "12")
        .Focus("Edit_Filtro")
        .Do("M chosen", Seleciona({1013}))
        .Click("b_adiciona")
        .SetText("DBEdit_Complemento", "-5")
        .Click("B_OK")
        .AnswerMessage(mbOK, "Não são permitidos valores negativos!")
        .Do("the dialog stays", [](TCustomForm& f) { EXPECT_EQ(f.Name(), "F_Instrucao_Titulo_Detalhe"); })
        .SetText("DBEdit_Complemento", "0")
        .Click("B_OK")
        .SetText("Edit_Instrucao", "13")
        .Focus("Edit_Filtro")
        .Do("N chosen", Seleciona({1014}))
        .Click("b_adiciona")
        .Do("the date mask", [](TCustomForm& f) {
            // The mask only shapes the digits, so 31/02/2025 fits it; the calendar check on "OK"
            // is what refuses it, and 28/02/2025 then passes.
            EXPECT_EQ(dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(f).DBEdit_Complemento->EditMask, "99/99/0000");
        })
        .SetText("DBEdit_Complemento", "31/02/2025")
        .Click("B_OK")
        .AnswerMessage(mbOK, "Data inválida. Por favor, verifique!")
        .SetText("DBEdit_Complemento", "28/02/2025")
        .Click("B_OK")
        .SetText("Edit_Instrucao", "15")
        .Focus("Edit_Filtro")
        .Do("A, B and P marked", Seleciona({1001, 1002, 1015}))
        .Click("b_adiciona")
        .Do("the dot, locked for the user", [](TCustomForm& f) {
            auto& d = dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(f);
            // For type 'V' the field holds the dot and is read-only. With no type at all, further
            // down, the field is disabled instead, yet a dot is stored in both cases.
            EXPECT_EQ(d.DBEdit_Complemento->Text(), ".");
            EXPECT_TRUE(d.DBEdit_Complemento->ReadOnly());
        })
        .Click("B_OK")
        .Click("b_remove")
        .SetText("Edit_Instrucao", "14")
        .Focus("Edit_Filtro")
        .Do("P chosen again", Seleciona({1015}))
        .Click("b_adiciona")
        .Do("no complement to type", [](TCustomForm& f) {
            auto& d = dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(f);
            // The date mask seen with instruction 13 must not be carried over to an instruction
            // without a complement.
            EXPECT_FALSE(d.DBEdit_Complemento->Enabled());
            EXPECT_EQ(d.DBEdit_Complemento->Text(), ".");
            EXPECT_EQ(d.DBEdit_Complemento->EditMask, "");
        })
        .Click("B_OK")
        .Do("the pending complements", [](TCustomForm& f) {
            // The removal took the row added last, title 1015 under instruction 15, and that title
            // came back under instruction 14. This is why the codes end in "15 15 14".
            EXPECT_EQ(Chaves(*Form(f).CDS_Pendente, "COMPLEMENTO"), "0 28/02/2025 . . .");
            EXPECT_EQ(Chaves(*Form(f).CDS_Pendente, "CODIGO_INSTRUCAO_COBRANCA"), "12 13 15 15 14");
            // The values of 1013, 1014, 1001, 1002 and 1015 in that order: 1000 + 500 + 1000 + 500
            // + 250 = 3250.
            EXPECT_EQ(Form(f).Label_Total->Caption(), "3250,00");
        })
        .Click("B_Sair");
    Mostra(driver);
}

// A species change for M (bank 237) and N (already at 341) through account 12345, under the
// fine and interest method given; M's MORA_DIARIA|MULTA afterwards.
class MudancaEspecie : public InstrucaoTitulo {
protected:
    // Runs the whole change of species for one calculation method. It is shared because the screen
    // steps are the same for each method and only the amounts written to the title differ.
    void Confirma(const Caso& c);
};

void MudancaEspecie::Confirma(const Caso& c) {
    {
        // The settings row is replaced, not added to, so that exactly one row decides the method.
        // Both the interest and the fine are given the same one.
        Exec("delete from vorna.config_vorna");
        Exec(std::string("insert into vorna.config_vorna (calculo_mora, calculo_multa) values ('") + c.metodo + "', '" +
             c.metodo + "')");
        // The carriage return is part of the message, and the comparison is exact.
        const std::string semConta =
            "Conta Corrente não Informada!\rPreenchimento obrigatório para Instruções de alteração de Espécie de Cobrança.";
        const std::string outroBanco = "Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!";
        // The script meets the refusals in the order the form makes them: first the missing local
        // company, then the missing account, then an account of the wrong bank. Supplying one
        // value uncovers the next check.
        UiDriver driver;
        driver.SetText("Edit_Instrucao", "20")
            .Focus("Edit_Filtro")
            .Do("the species field open", [](TCustomForm& f) { EXPECT_TRUE(Form(f).Edit_Especie->Enabled()); })
            .SetText("Edit_Especie", "8")
            .Focus("Edit_Filtro")
            .Do("interest, fine and the account panel", [](TCustomForm& f) {
                TF_Instrucao_Titulo& i = Form(f);
                EXPECT_EQ(i.Label_Especie->Caption(), "COBRANCA ITAU");
                EXPECT_TRUE(i.Panel_MoraMulta->Visible());
                // The field rounds the species' 0.033 to two decimals for display. The title still
                // receives ,033 under METODO_C, so the stored rate does not come from this text.
                EXPECT_EQ(i.Edit_Mora->Text(), "0,03");
                EXPECT_EQ(i.Edit_Multa->Text(), "2,00");
                EXPECT_TRUE(i.Panel_ContaCorrente->Visible());
            })
            .Do("M and N marked", Seleciona({1013, 1014}))
            .Click("b_adiciona")
            .AnswerMessage(mbOK, "Informe a Empresa Local!")
            .SetText("Edit_Local", "1")
            .Focus("Edit_Filtro")
            .Do("M and N marked again", Seleciona({1013, 1014}))
            .Click("b_adiciona")
            .AnswerMessage(mbOK, semConta)
            .SetText("Edit_ContaCorrente", "54321")
            .Focus("Edit_Filtro")
            .AnswerMessage(mbOK, outroBanco)
            .SetText("Edit_ContaCorrente", "12345")
            .Focus("Edit_Filtro")
            .Do("the account shown", [](TCustomForm& f) {
                TF_Instrucao_Titulo& i = Form(f);
                EXPECT_EQ(i.Label_Conta->Caption(), "CONTA MOVIMENTO");
                EXPECT_EQ(i.Label_Banco->Caption(), "341 - BANCO ITAU");
                EXPECT_EQ(i.Label_Agencia->Caption(), "0001 - CENTRO");
                // The account is typed by its number, 12345, but kept by its key, 7, and the key
                // is what the instruction rows store.
                EXPECT_DOUBLE_EQ(i.contaCorrenteSelecionada->getSequencialContaCorrente(), 7);
            })
            .Do("M and N marked for the account", Seleciona({1013, 1014}))
            .Click("b_adiciona")
            .Do("no dialog: the species and a dot", [](TCustomForm& f) {
                // The detail dialog is skipped for a change of species: the complement is the new
                // species' code, and the observation is a dot.
                EXPECT_EQ(Chaves(*Form(f).CDS_Pendente, "COMPLEMENTO"), "8 8");
                EXPECT_EQ(Chaves(*Form(f).CDS_Pendente, "OBSERVACAO"), ". .");
            })
            .Click("b_confirmar")
            .AnswerMessage(mbOK, kConfirmada)
            .Click("B_Sair");
        Mostra(driver);
        // The missing company is shown as information and the two account problems as warnings,
        // all under the same caption.
        for (const char* m : {"Informe a Empresa Local!", semConta.c_str(), outroBanco.c_str()}) {
            const MessageRecord* r = Mensagem(driver, m);
            ASSERT_NE(r, nullptr) << m;
            EXPECT_EQ(r->caption, ".:: Atenção ::.");
            EXPECT_EQ(r->icon, std::string(m) == "Informe a Empresa Local!" ? mtInformation : mtWarning);
        }
        EXPECT_EQ(Instrucoes(), (std::vector<std::string>{"1|20|1013|20/03/2025|42|8|.|7", "2|20|1014|20/03/2025|42|8|.|7"}));
        EXPECT_EQ(Scalar("select mora_diaria || '|' || multa from vorna_fin.titulo_receber where sequencial_titulo_receber = 1013"),
                  c.m);
        // Title 1014 was already at bank 341, the bank of the new species, so its interest of 0.5
        // and fine of 1 stay. Only the title that changes bank is recomputed. The text is ",5"
        // because the number is turned into text without a leading zero.
        EXPECT_EQ(Scalar("select mora_diaria || '|' || multa from vorna_fin.titulo_receber where sequencial_titulo_receber = 1014"),
                  ",5|1");
    }
}

// Title 1013 is worth 1000 and the species has interest 0.033 and fine 2. The interest is copied
// as 0.033, and the fine becomes 2 percent of 1000, which is 20.
TEST_F(MudancaEspecie, WithMethodCTheRateIsKeptAndTheFineIsAPercentOfTheValue) { Confirma({"METODO_C", ",033|20"}); }

// The other way round with the same inputs: the interest becomes 0.033 percent of 1000, which is
// 0.33, and the fine stays 2. The method's name here is an arbitrary one that differs from
// METODO_C.
TEST_F(MudancaEspecie, WithAnyOtherMethodTheRateIsAPercentOfTheValueAndTheFineIsKept) {
    Confirma({"metodo_x", ",33|2"});
}

// Values travel as parameters and column names are taken from the list's own columns. The test
// covers both halves, first with a quote in the value and then with SQL typed as the column name.
TEST_F(InstrucaoTitulo, TheFilterBindsItsTextAndOnlyTakesTheListsColumns) {
    UiDriver driver;
    driver.SelectItem("ComboBox_Operador", "Contendo")
        .Check("RadioIdentico")
        .SetText("Edit_Filtro", "d'x")
        .Click("B_Pesquisa")
        .Do("the payee found, the text bound", [](TCustomForm& f) {
            TF_Instrucao_Titulo& i = Form(f);
            EXPECT_EQ(Chaves(*i.Q_Titulo, "Chave"), "1015");
            // The typed text must not appear in the statement. The quote in d'x would otherwise
            // end the literal; as a bound value it simply matches the payee "LOJA d'xis".
            EXPECT_EQ(i.Q_Titulo->SQL.Text().find("d'x"), std::string::npos);
            EXPECT_NE(i.SqlPesquisa().find("\"Favorecido\" LIKE '%' || :VALOR_FILTRO || '%'"), std::string::npos);
        })
        .SetText("ComboBox_Coluna", "1=1) OR (\"Chave\"")
        .Click("B_Pesquisa")
        .AnswerMessage(mbOK, "Coluna inválida para o filtro: \"1=1) OR (\"Chave\"\"")
        .Do("the earlier search stays", [](TCustomForm& f) { EXPECT_EQ(Chaves(*Form(f).Q_Titulo, "Chave"), "1015"); })
        .SelectItem("ComboBox_Coluna", "Chave")
        .SelectItem("ComboBox_Operador", "=")
        .SetText("Edit_Filtro", "1013")
        .Click("B_Pesquisa")
        .Do("a number compared as a number", [](TCustomForm& f) { EXPECT_EQ(Chaves(*Form(f).Q_Titulo, "Chave"), "1013"); })
        .Click("B_Sair");
    Mostra(driver);
}

// SpeedButton2 searches and offers the instruction for the find in one step, and the finds add up:
// after 1013 and 1014 both are listed, where an ordinary search replaces the list.
TEST_F(InstrucaoTitulo, SearchAndIncludeGathersTheFindsAndPendingTitlesStayOut) {
    UiDriver driver;
    driver.SetText("Edit_Instrucao", "14")
        .Focus("Edit_Filtro")
        .SelectItem("ComboBox_Coluna", "Chave")
        .SelectItem("ComboBox_Operador", "=")
        .SetText("Edit_Filtro", "1013")
        .Click("SpeedButton2")
        .ExpectForm("F_Instrucao_Titulo_Detalhe")
        .PressKey(VK_ESCAPE)
        .Do("Esc dropped the row", [](TCustomForm& f) { EXPECT_TRUE(Form(f).CDS_Pendente->IsEmpty()); })
        .SetText("Edit_Filtro", "1014")
        .Click("SpeedButton2")
        .Click("B_Cancela")
        .Do("both finds listed", [](TCustomForm& f) { EXPECT_EQ(Chaves(*Form(f).Q_Titulo, "Chave"), "1013 1014"); })
        .Do("N chosen", Seleciona({1014}))
        .Click("b_adiciona")
        .PressKey(VK_INSERT)
        .Do("N pending, out of the list", [](TCustomForm& f) {
            EXPECT_EQ(Chaves(*Form(f).CDS_Pendente, "SEQUENCIAL_TITULO_RECEBER"), "1014");
            EXPECT_EQ(Chaves(*Form(f).Q_Titulo, "Chave"), "1013");
        })
        .Click("b_remove")
        .Do("N back in the list", [](TCustomForm& f) {
            EXPECT_TRUE(Form(f).CDS_Pendente->IsEmpty());
            EXPECT_EQ(Chaves(*Form(f).Q_Titulo, "Chave"), "1013 1014");
            EXPECT_EQ(Form(f).Label_Total->Caption(), "0,00");
        })
        .ClickTitle("DBGrid_Titulo", 1)
        .ClickTitle("DBGrid_Titulo", 3)
        .Do("one ordering marker, one ORDER BY", [](TCustomForm& f) {
            const std::string sql = Form(f).Q_Titulo->SQL.Text();
            // Counts the occurrences of a text in the statement. Two ORDER BY clauses, or a marker
            // lost on the first replacement, would show as a count other than 1.
            auto conta = [&](const std::string& s) {
                int n = 0;
                for (size_t p = sql.find(s); p != std::string::npos; p = sql.find(s, p + 1)) ++n;
                return n;
            };
            EXPECT_EQ(conta("/* Clausula ORDER BY T */"), 1) << sql;
            EXPECT_EQ(conta("ORDER BY \""), 1) << sql;
            EXPECT_NE(sql.find("ORDER BY \"Numero\""), std::string::npos) << sql;
        })
        .Click("B_Sair");
    Mostra(driver);
}

// Two conditions decide what is offered: the user's permission and the company's highest code.
// Code 21 is missing from the first list although there is no limit there, because it is denied to
// the user.
TEST_F(InstrucaoTitulo, TheInstructionSearchOffersPermittedCodesUpToTheCompanyLimit) {
    struct Caso {
        const char* limite;
        const char* codigos;
    };
    // A null limit means no limit, while 0 is a real limit that leaves nothing to offer. The limit
    // is inclusive: with 15, instruction 15 is still offered.
    const Caso casos[] = {{"null", "12 13 14 15 20 31 32 33 34 35 36 37 38"}, {"15", "12 13 14 15"}, {"0", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.limite);
        Exec(std::string("update vorna_fin.parametros set codigo_instrucao_cobranca = ") + c.limite);
        UiDriver driver;
        driver.Click("b_instrucao")
            .ExpectForm("F_PesquisaGlobal2")
            .Do("the codes offered", [&](TCustomForm&) {
                // The query is read from the global search form, which is the one open during this
                // step.
                TQuery& q = *F_PesquisaGlobal2->Query;
                std::vector<std::string> codigos;
                for (q.First(); !q.Eof(); q.Next()) codigos.push_back(q.FieldByName("Código")->AsString());
                // Sorted by number so that the test does not depend on the order in which the
                // search happens to return its rows.
                std::sort(codigos.begin(), codigos.end(), [](const std::string& a, const std::string& b) {
                    return std::stoi(a) < std::stoi(b);
                });
                std::string s;
                for (const std::string& k : codigos) s += (s.empty() ? "" : " ") + k;
                EXPECT_EQ(s, c.codigos);
            })
            .Click("B_Cancela")
            .Click("B_Sair");
        Mostra(driver);
    }
}

// After the host's LibExit the search forms are gone while a screen may still be open: each search
// button refuses with the error naming the missing form and leaves the field as it was.
TEST_F(InstrucaoTitulo, ASearchButtonWithoutItsSearchFormRaisesTheErrorAndChangesNothing) {
    // The handler and the field are held as pointers to members, so one loop covers the three
    // buttons. The handlers are called directly, and their exception arrives in the test instead
    // of the application's error form.
    struct Caso {
        const char* botao;
        void (TF_Instrucao_Titulo::*clique)(TObject*);
        const char* forma;
        TEdit* TF_Instrucao_Titulo::*campo;
    };
    const Caso casos[] = {
        {"b_especie_titulo", &TF_Instrucao_Titulo::b_especie_tituloClick, "F_PesquisaGlobal",
         &TF_Instrucao_Titulo::Edit_EspecieTitulo},
        {"b_instrucao", &TF_Instrucao_Titulo::b_instrucaoClick, "F_PesquisaGlobal2", &TF_Instrucao_Titulo::Edit_Instrucao},
        {"b_especie", &TF_Instrucao_Titulo::b_especieClick, "F_PesquisaGlobal2", &TF_Instrucao_Titulo::Edit_Especie},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        // The form is created but not shown, since the handlers need only its fields.
        TF_Instrucao_Titulo tela(nullptr);
        (tela.*c.campo)->SetText("7");
        // Both search forms are taken away for each button, so the error has to name the one that
        // this button needs. The two objects act for the length of the scope, and a new pair is
        // made for the next case.
        SemObjetoDaBiblioteca<TF_PesquisaGlobal> sem1(F_PesquisaGlobal);
        SemObjetoDaBiblioteca<TF_PesquisaGlobal2> sem2(F_PesquisaGlobal2);
        EXPECT_EQ(ErroDe([&] { (tela.*c.clique)(nullptr); }), FaltaDe(c.forma));
        // The field held "7" before the click; a handler that cleared it before finding the form
        // missing would fail here.
        EXPECT_EQ((tela.*c.campo)->Text(), "7");
    }
}

// The closed folders variant needs several things of a title at once, and the data makes the
// titles differ in them. 1013 has a closed delivery for order 500 and account collection, 1014
// shares the order but has no collection species, and 1015 has the species but its order 600 is on
// a delivery with no closing date.
TEST_F(InstrucaoTitulo, ThePeriodAndTheClosedFoldersVariantsListTheirTitles) {
    Exec("update vorna_fin.especie_titulo set remessa_bancaria = 1");
    Exec("update vorna_fin.titulo_receber set id_especie_cobranca = 8 where sequencial_titulo_receber in (1013, 1015)");
    Exec("insert into vorna_ven.romaneio (sequencial_romaneio, data_baixa) values (1, to_date('10/03/2025', 'dd/mm/yyyy')),"
         " (2, null)");
    Exec("insert into vorna_ven.item_romaneio (sequencial_item_romaneio, sequencial_romaneio, sequencial_pedido) values"
         " (1, 1, 500), (2, 2, 600)");
    Exec("insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber,"
         " sequencial_pedido) values (3, 1015, 600)");
    UiDriver driver;
    // The period starts at the workstation's date and is then set to 15/04 to 16/04. Titles 1013
    // and 1014 fall exactly on the two ends, so both limits are inclusive, and 1015, due on the
    // 17th, stays out.
    driver.Check("CheckBox_Periodo")
        .Do("the dates at today", [](TCustomForm& f) {
            EXPECT_TRUE(Form(f).DateEdit_Inicial->Visible());
            EXPECT_EQ(Form(f).DateEdit_Inicial->Text(), "21/03/2025");
        })
        .SetText("DateEdit_Inicial", "15/04/2025")
        .SetText("DateEdit_Final", "16/04/2025")
        .SetText("Edit_Filtro", "")
        .Click("B_Pesquisa")
        .Do("due in the period", [](TCustomForm& f) { EXPECT_EQ(Chaves(*Form(f).Q_Titulo, "Chave"), "1013 1014"); })
        .Check("RadioEmissao")
        .Click("B_Pesquisa")
        .Do("issued in the period: none", [](TCustomForm& f) { EXPECT_TRUE(Form(f).Q_Titulo->IsEmpty()); })
        .Check("CheckBox_PastasFechadas")
        .Do("the period unchecked", [](TCustomForm& f) {
            // The two filters exclude each other: choosing the closed folders unchecks the period
            // and hides its dates.
            EXPECT_FALSE(Form(f).CheckBox_Periodo->Checked());
            EXPECT_FALSE(Form(f).DateEdit_Inicial->Visible());
            EXPECT_TRUE(Form(f).CheckBox_EspecieTitulo->Visible());
        })
        .Click("B_Pesquisa")
        .Do("M only: a closed folder, account collection, nothing sent yet", [](TCustomForm& f) {
            // Only 1013 meets all the conditions set up above.
            EXPECT_EQ(Chaves(*Form(f).Q_Titulo, "Chave"), "1013");
            EXPECT_EQ(Chaves(*Form(f).Q_Titulo, "Favorecido"), "CLIENTE CEM LTDA");
        })
        .Check("CheckBox_EspecieTitulo")
        .SetText("Edit_EspecieTitulo", "CH")
        .Focus("Edit_Filtro")
        .Click("B_Pesquisa")
        .Do("another title species: none", [](TCustomForm& f) { EXPECT_TRUE(Form(f).Q_Titulo->IsEmpty()); })
        .SetText("Edit_EspecieTitulo", "DM")
        .Focus("Edit_Filtro")
        .Do("the species named", [](TCustomForm& f) { EXPECT_EQ(Form(f).Label_EspecieTitulo->Caption(), "DUPLICATA"); })
        .Click("B_Pesquisa")
        .Do("M again", [](TCustomForm& f) { EXPECT_EQ(Chaves(*Form(f).Q_Titulo, "Chave"), "1013"); })
        .Click("B_Sair");
    Mostra(driver);
    // Instruction 12 is one that goes to the bank (gera_remessa 1). Once 1013 has it, the title no
    // longer counts as waiting to be sent.
    Exec("insert into vorna_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca,"
         " sequencial_titulo_receber) values (900, 12, 1013)");
    // A new driver, because the first one has used up its script and its showing has ended.
    UiDriver enviado;
    enviado.Check("CheckBox_PastasFechadas")
        .Click("B_Pesquisa")
        .Do("an instruction for the bank takes M out", [](TCustomForm& f) { EXPECT_TRUE(Form(f).Q_Titulo->IsEmpty()); })
        .Click("B_Sair");
    Mostra(enviado);
}

// ---- returns mode ----

TEST(InstrucaoDevolucao, TheProposalFollowsTheKindOfReturnAndTheSpeciesElectronicCollection) {
    // Tests the choice on its own, without a form or a database. Giving each company code a
    // different number makes a wrong choice visible at once.
    TCodigosDevolucao c;
    c.CODIGO_INSTRUCAO_PARCIAL = Variant(31);
    c.CODIGO_INSTRUCAO_INTEGRAL = Variant(32);
    c.INSTRUCAO_PARCIAL_DEPOSITO = Variant(33);
    c.INSTRUCAO_INTEGRAL_DEPOSITO = Variant(34);
    c.CLASSIFICACAO_SEM_ENVIO = Variant(35);
    c.CLASSIFICACAO_COM_ENVIO = Variant(36);
    c.DEVOLUCAO_OUTRA_VENDA_C_ENVIO = Variant(37);
    c.DEVOLUCAO_OUTRA_VENDA_S_ENVIO = Variant(38);
    struct Caso {
        int tipo, parcial;
        bool quebra, eletronica;
        int esperado;   // 0: the instruction shown is kept
    };
    // Kinds 0 and 1 follow the partial or full flag: 33 and 34 without electronic collection, 31
    // and 32 with it. A weight difference overrides the flag, so {0, 1, true, true} gives 36 and
    // not 32, and kind 8 overrides the weight difference, so {8, 1, true, true} gives 37. Kinds 2
    // and 3 propose nothing.
    const Caso casos[] = {
        {0, 0, false, false, 33}, {0, 0, false, true, 31}, {1, 1, false, false, 34}, {1, 1, false, true, 32},
        {6, 1, false, false, 35}, {0, 1, true, true, 36},  {8, 0, false, false, 38}, {8, 1, true, true, 37},
        {3, 1, false, true, 0},   {2, 0, false, false, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.tipo) + "/" + std::to_string(k.parcial) + (k.quebra ? " quebra" : "") +
                     (k.eletronica ? " eletronica" : ""));
        TDadosDevolucao d;
        d.tipo_operacao = k.tipo;
        d.parcial_integral = k.parcial;
        d.quebra_peso = k.quebra;
        // Starts as true so that the function has to write false itself; the last case below
        // starts from false for the same reason.
        bool vazio = true;
        const Variant v = InstrucaoProposta(d, c, k.eletronica, &vazio);
        EXPECT_FALSE(vazio);
        // A null result with vazio false means that the instruction on screen is kept, which is
        // different from emptying it.
        EXPECT_EQ(v.IsNull() ? 0 : v.AsInteger(), k.esperado);
    }
    // The default codes are null, as for a company that has not set them. Then vazio becomes true,
    // and the form has to clear the field instead of keeping an instruction that does not fit the
    // return.
    TDadosDevolucao integral;
    integral.parcial_integral = 1;
    bool vazio = false;
    InstrucaoProposta(integral, TCodigosDevolucao(), false, &vazio);
    EXPECT_TRUE(vazio) << "a company without the code empties the instruction";
}

// Tests the computed amount on its own. The totals are chosen so that each rule gives a different
// figure, and a wrong branch cannot produce the right text by chance.
TEST(InstrucaoDevolucao, TheComplementComesFromTheReturnTotalsAndTheTitle) {
    struct Caso {
        const char* nome;
        TDadosDevolucao d;
        TTituloInstrucao t;
        const char* esperado;
    };
    // The common totals: 800 + 23.45 makes 823.45 for the full return, 640.5 is the grand total
    // used for a partial one, and 300 is the discount used for a grouped order.
    auto dados = [](int parcial, double agrupado, const char* composicao) {
        TDadosDevolucao d;
        d.parcial_integral = parcial;
        d.pedido_agrupado = agrupado;
        d.composicao = composicao;
        d.total_desconto = 300;
        d.total_desconto_2 = 800;
        d.total_valor_icms_st = 23.45;
        d.total_geral = 640.5;
        return d;
    };
    // 1000 + 234.56 = 1234.56 passes one thousand, to show that the text is "1234,56" without a
    // separator.
    TDadosDevolucao grande = dados(1, 0, "");
    grande.total_desconto_2 = 1000;
    grande.total_valor_icms_st = 234.56;
    // A pair on either side of the rounding point: 12.345 becomes 12,35, and 12.3449 becomes
    // 12,34.
    TDadosDevolucao sobrepreco = dados(1, 0, "O");
    sobrepreco.desconto_sobrepreco = 12.345;
    TDadosDevolucao sobrepreco2 = sobrepreco;
    sobrepreco2.desconto_sobrepreco = 12.3449;
    // Marked as partial, yet kind 3 is expected to follow the rule of the full return, 823,45 and
    // not 640,5.
    TDadosDevolucao bonificacao = dados(0, 0, "");
    bonificacao.tipo_operacao = 3;
    // The last number of each title caps the full return: with 500 open, 823.45 is cut to 500. In
    // a grouped order the limit is what remains after the abatement: 350 - 100 = 250 is below the
    // discount of 300, so 250 is used, while 1000 - 100 leaves room for the full 300. Trailing
    // zeros are not written, hence "640,5".
    const Caso casos[] = {
        {"integral, enough open", dados(1, 0, ""), {1000, 0, 1000}, "823,45"},
        {"integral, less open", dados(1, 0, ""), {1000, 0, 500}, "500"},
        {"no thousands separator", grande, {5000, 0, 5000}, "1234,56"},
        {"no choice counts as integral", dados(-1, 0, ""), {1000, 0, 1000}, "823,45"},
        {"bonus takes the integral rule", bonificacao, {1000, 0, 1000}, "823,45"},
        {"partial: the grand total", dados(0, 0, ""), {1000, 0, 1000}, "640,5"},
        {"overprice rounded up at the third decimal", sobrepreco, {1000, 0, 1000}, "12,35"},
        {"overprice cut below it", sobrepreco2, {1000, 0, 1000}, "12,34"},
        {"grouped order: the discount", dados(1, 1, ""), {1000, 100, 1000}, "300"},
        {"grouped order: what is left after the abatement", dados(1, 1, ""), {350, 100, 350}, "250"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ComplementoDevolucao(c.d, c.t), c.esperado);
    }
}

// Returns mode on order 500 (titles M and N), return 77: a full return ("Integral") of kind 0
// whose items total 823,45 of discount.
class InstrucaoDevolucaoForm : public InstrucaoTitulo {
protected:
    // The base comes first because the returns screens need its database. The context stands in
    // the returns form and is passed on to the opener, so a test can change the kind, the flag or
    // the items up to the moment it calls Abre.
    void SetUp() override {
        InstrucaoTitulo::SetUp();
        tela = std::make_unique<TF_DevolucaoMercadoria>();
        assistente = std::make_unique<TF_DevolucaoMercadoriaAssistente>();
        ContextoDevolucao& c = tela->contexto;
        c.tipo_operacao = 0;
        c.parcial_integral = 1;
        c.sequencial_pedido = 500;
        c.id_devolucao_pedido = 77;
        Itens(823.45, 800, 23.45);
        c.parametros_financeiro->AppendRecord({Variant(31), Variant(32), Variant(), Variant(35), Variant(38), Variant(37)});
        c.comissao_representante->AppendRecord({Variant(std::string("N"))});
    }
    // The forms go before the database they use, the assistant first, in the reverse order of
    // their creation.
    void TearDown() override {
        assistente.reset();
        tela.reset();
        InstrucaoTitulo::TearDown();
    }
    // Empties the dataset first, so a later call replaces the item and does not add a second one
    // to the totals. The figures have to agree: the discount is the sum of the other two, as in
    // 800 + 23.45 = 823.45.
    void Itens(double desconto, double desconto2, double icms) {
        TClientDataSet& i = *tela->contexto.itens_devolucao;
        i.EmptyDataSet();
        i.AppendRecord({Variant(1), Variant(desconto), Variant(1), Variant(desconto), Variant(desconto2), Variant(icms),
                        Variant(0), Variant(0)});
    }
    // The returns counterpart of Mostra: the opener shows the form and the script runs inside the
    // call. The defaults are those of a full return with instruction 32; the code and the
    // description are handed over by the opener and not looked up here.
    void Abre(UiDriver& driver, const std::string& codigo = "32", const std::string& descricao = "ABATIMENTO INTEGRAL",
              TAberturaInstrucao abertura = TAberturaInstrucao::B_Instrucao) {
        InstrucaoTituloDevolucao(*assistente, tela->contexto, abertura, codigo, descricao);
        Verifica(driver);
    }
    // One "return|instruction" text per link, in key order, to compare with the instructions
    // written.
    std::vector<std::string> Vinculos() {
        return Linhas("select id_devolucao_pedido || '|' || sequencial_instrucao_receber"
                      " from vorna_ven.devolucao_pedido_instrucao order by sequencial_instrucao_receber");
    }
    std::unique_ptr<TF_DevolucaoMercadoria> tela;
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> assistente;
};

// The proposal reacts to the species chosen: species 9 has no electronic collection and gives 33,
// species 8 has it and gives 31. Both are the codes for a partial return, because the flag is set
// to 0 before opening.
TEST_F(InstrucaoDevolucaoForm, ChoosingASpeciesProposesTheCompanysInstruction) {
    tela->contexto.parcial_integral = 0;
    UiDriver driver;
    driver.Do("the order's titles and the opener's instruction", [](TCustomForm& f) {
              TF_Instrucao_Titulo& i = Form(f);
              // The list is fixed to the titles of order 500, so the other titles of the fixture
              // do not appear and searching is switched off.
              EXPECT_EQ(Chaves(*i.Q_Titulo, "Chave"), "1013 1014");
              EXPECT_EQ(i.Label_Instrucao->Caption(), "ALTERAR ESPECIE");
              EXPECT_FALSE(i.B_Pesquisa->Enabled());
              EXPECT_TRUE(i.B_Todos->Enabled());
          })
        .Focus("Edit_Instrucao")
        .Focus("Edit_Filtro")
        .SetText("Edit_Especie", "9")
        .Focus("Edit_Filtro")
        .Do("partial, no electronic collection", [](TCustomForm& f) {
            EXPECT_EQ(Form(f).Edit_Instrucao->Text(), "33");
            EXPECT_EQ(Form(f).Label_Instrucao->Caption(), "DEPOSITO PARCIAL");
        })
        .SetText("Edit_Especie", "8")
        .Focus("Edit_Filtro")
        .Do("partial, electronic collection", [](TCustomForm& f) {
            EXPECT_EQ(Form(f).Edit_Instrucao->Text(), "31");
            EXPECT_EQ(Form(f).Label_Instrucao->Caption(), "ABATIMENTO PARCIAL");
        })
        .Do("the search does nothing", [](TCustomForm& f) {
            // The handler is called directly, since the disabled button cannot be clicked, to show
            // that the search itself does nothing in this mode.
            Form(f).B_PesquisaClick(nullptr);
            EXPECT_EQ(Chaves(*Form(f).Q_Titulo, "Chave"), "1013 1014");
        })
        .Click("B_Sair");
    Abre(driver, "20", "ALTERAR ESPECIE", TAberturaInstrucao::SpeedButton6);
}

// Here a confirmed instruction also gets a link to return 77, and the list behaves differently: a
// title stays listed while it is pending and leaves only once its instruction is written.
TEST_F(InstrucaoDevolucaoForm, ConfirmingCommitsAndLinksEachRowAndTheTitlesLeaveTheList) {
    UiDriver driver;
    driver.Do("M chosen", Seleciona({1013}))
        .Click("b_adiciona")
        .Do("the computed complement", [](TCustomForm& f) {
            EXPECT_EQ(dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(f).DBEdit_Complemento->Text(), "823,45");
        })
        .Click("B_OK")
        .Do("the list is not rebuilt", [](TCustomForm& f) { EXPECT_EQ(Chaves(*Form(f).Q_Titulo, "Chave"), "1013 1014"); })
        .Do("N chosen", Seleciona({1014}))
        .Click("b_adiciona")
        .Do("N has 500 open", [](TCustomForm& f) {
            EXPECT_EQ(dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(f).DBEdit_Complemento->Text(), "500");
        })
        .Click("B_OK")
        .Click("b_confirmar")
        .AnswerMessage(mbOK, kConfirmada)
        .Do("instructed titles gone, the instruction kept", [](TCustomForm& f) {
            // Unlike normal mode, the instruction code stays after confirming. The form also
            // remembers the two rows written in this showing, which the closing check may have to
            // remove.
            EXPECT_TRUE(Form(f).Q_Titulo->IsEmpty());
            EXPECT_EQ(Form(f).Edit_Instrucao->Text(), "32");
            EXPECT_EQ(Form(f).InstrucoesGravadas().size(), 2u);
        })
        .Click("B_Sair")
        .AnswerMessage(mbYes, "Valor da Instrução (R$ 1.323,45) não confere com o Valor Total da Devolução (R$ 823,45). "
                              "Deseja Continuar!");
    Abre(driver);
    EXPECT_EQ(Instrucoes(), (std::vector<std::string>{"1|32|1013|20/03/2025|42|823,45||-",
                                                      "2|32|1014|20/03/2025|42|500||-"}));
    EXPECT_EQ(Vinculos(), (std::vector<std::string>{"77|1", "77|2"}));
}

// In returns mode the rows are committed one by one, and an instruction is committed before its
// link. A failure at the second link therefore leaves the first row complete and the second
// instruction without its link.
TEST_F(InstrucaoDevolucaoForm, AFailureAtTheSecondRowKeepsTheFirstLinked) {
    Exec("create trigger vorna_ven.tr_vinculo_recusado before insert on vorna_ven.devolucao_pedido_instrucao"
         " when new.sequencial_instrucao_receber = 2 begin select raise(abort, 'vinculo recusado'); end");
    UiDriver driver;
    driver.Do("M and N marked", Seleciona({1013, 1014}))
        .Click("b_adiciona")
        .Click("B_OK")
        .Click("b_confirmar")
        .ExpectForm("F_Erro")
        .Click("SpeedButton1")
        .Click("B_Sair")
        .AnswerMessage(mbYes);
    Abre(driver);
    EXPECT_EQ(Vinculos(), std::vector<std::string>{"77|1"});
    EXPECT_EQ(Linhas("select sequencial_titulo_receber from vorna_fin.instrucao_titulo order by 1"),
              (std::vector<std::string>{"1013", "1014"}))
        << "the second instruction stays committed, its link was refused";
}

// The answer No takes back what this showing wrote and keeps the form open. Row 900 was there
// before and must survive; its complement of 10 is not part of the 800,00 in the question either.
TEST_F(InstrucaoDevolucaoForm, ClosingComparesTheInstructedAmountAndNoRemovesOnlyThisShowingsRows) {
    // An instruction given to M earlier, elsewhere, and sent to the bank.
    Exec("insert into vorna_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca,"
         " sequencial_titulo_receber, complemento) values (900, 12, 1013, '10')");
    const std::string pergunta =
        "Valor da Instrução (R$ 800,00) não confere com o Valor Total da Devolução (R$ 823,45). Deseja Continuar!";
    UiDriver driver;
    driver.Do("M chosen", Seleciona({1013}))
        .Click("b_adiciona")
        .SetText("DBEdit_Complemento", "800,00")
        .Click("B_OK")
        .Click("b_confirmar")
        .AnswerMessage(mbOK, kConfirmada)
        .Click("B_Sair")
        .AnswerMessage(mbNo, pergunta)
        .Do("the form stays, this showing's row gone", [&](TCustomForm& f) {
            // Read from the database inside the script, while the form is still open: only row 900
            // is left.
            EXPECT_EQ(f.Name(), "F_Instrucao_Titulo");
            EXPECT_EQ(Linhas("select sequencial_instrucao_receber from vorna_fin.instrucao_titulo"),
                      std::vector<std::string>{"900"});
        })
        .Do("N chosen", Seleciona({1014}))
        .Click("b_adiciona")
        .SetText("DBEdit_Complemento", "823,45")
        .Click("B_OK")
        .Click("b_confirmar")
        .AnswerMessage(mbOK, kConfirmada)
        .Click("B_Sair");
    Abre(driver);
    const MessageRecord* m = Mensagem(driver, pergunta);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->icon, mtInformation);
    EXPECT_EQ(m->buttons, (TMsgDlgButtons{mbYes, mbNo}));
    // The new row has key 2 because the key of the removed row is not given out again. The rows
    // are sorted as text, which puts "2|" before "900|".
    EXPECT_EQ(Linhas("select sequencial_instrucao_receber || '|' || sequencial_titulo_receber || '|' || complemento"
                     " from vorna_fin.instrucao_titulo order by 1"),
              (std::vector<std::string>{"2|1014|823,45", "900|1013|10"}));
}

// The complement is stored as text and read back as a number by the closing check, so an amount
// above one thousand must be written without a separator.
TEST_F(InstrucaoDevolucaoForm, AThousandsComplementStillClosesAndOtherReturnsCloseWithoutAsking) {
    Itens(1234.56, 1000, 234.56);
    UiDriver driver;
    driver.Do("M chosen", Seleciona({1013}))
        .Click("b_adiciona")
        .Do("two decimals, no separator", [](TCustomForm& f) {
            EXPECT_EQ(dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(f).DBEdit_Complemento->Text(), "1234,56");
        })
        .Click("B_OK")
        .Click("b_confirmar")
        .AnswerMessage(mbOK, kConfirmada)
        .Click("B_Sair");
    // The script above is only queued, so this still takes effect before the form opens. With its
    // original value of 1000 the title would cap the complement below 1234,56.
    Exec("update vorna_fin.titulo_receber set valor = 5000 where sequencial_titulo_receber = 1013");
    Abre(driver);
    // The confirmation is the single message: the stored 1234,56 was read back and equals the
    // return's total.
    EXPECT_EQ(driver.Messages().size(), 1u) << driver.Trail();
    // For a grouped order the form is opened again and closes with no message at all.
    tela->contexto.pedido_agrupado = 1;
    UiDriver agrupado;
    agrupado.Click("B_Sair");
    Abre(agrupado);
    EXPECT_TRUE(agrupado.Messages().empty());
}

// The opposite case: '1.234,56' has a thousands separator, and the conversion fails with
// ORA-01722. The row was not written in this showing, so the check reads instructions that the
// order's titles already have.
TEST_F(InstrucaoDevolucaoForm, AComplementTheDatabaseCannotReadMakesTheClosingCheckFail) {
    Exec("insert into vorna_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca,"
         " sequencial_titulo_receber, complemento) values (900, 32, 1013, '1.234,56')");
    UiDriver driver;
    driver.Click("B_Sair")
        .ExpectForm("F_Erro")
        .Do("the database's error", [](TCustomForm& f) {
            const std::string texto = dynamic_cast<TF_Erro&>(f).Memo1->Text() + dynamic_cast<TF_Erro&>(f).sMensagemTecnica;
            EXPECT_NE(texto.find("ORA-01722"), std::string::npos) << texto;
        })
        .Click("SpeedButton1")
        .Do("the form stays; the row corrected", [&](TCustomForm& f) {
            // The error must not close the form. Correcting the row to 823,45, the return's total,
            // lets the second "Sair" go through without a question.
            EXPECT_EQ(f.Name(), "F_Instrucao_Titulo");
            Exec("update vorna_fin.instrucao_titulo set complemento = '823,45' where sequencial_instrucao_receber = 900");
        })
        .Click("B_Sair");
    Abre(driver);
}

// In returns mode pending titles stay in the list, so what shows the removal is the pending rows
// and the total.
TEST_F(InstrucaoDevolucaoForm, RemovingOneOfThreePendingRowsLeavesTwoAndLowersTheTotalByIt) {
    // Links title 1015 to order 500 as well, so that the form lists three titles.
    Exec("insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber,"
         " sequencial_pedido) values (3, 1015, 500)");
    tela->contexto.parcial_integral = 0;
    UiDriver driver;
    driver.Do("M chosen", Seleciona({1013}))
        .Click("b_adiciona")
        .Click("B_OK")
        .Do("N chosen", Seleciona({1014}))
        .Click("b_adiciona")
        .Click("B_OK")
        .Do("P chosen", Seleciona({1015}))
        .Click("b_adiciona")
        .Click("B_OK")
        .Do("N current", [](TCustomForm& f) { ASSERT_TRUE(Form(f).CDS_Pendente->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(1014))); })
        .Click("b_remove")
        .Do("two rows left", [](TCustomForm& f) {
            // The outer rows keep their order, and the total falls by the value of title 1014:
            // 1750 - 500 = 1250.
            EXPECT_EQ(Chaves(*Form(f).CDS_Pendente, "SEQUENCIAL_TITULO_RECEBER"), "1013 1015");
            EXPECT_EQ(Form(f).Label_Total->Caption(), "1250,00");
        })
        .Click("B_Sair");
    Abre(driver);
}

}  // namespace
}  // namespace vorna::test
