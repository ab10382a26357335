// The modality editor's screen router and look-ups: the paying bank's tab, the payee, payer and
// drawer a row takes, the layout choices and FGTS boxes, the paying-bank exit and the supplier's
// usual payee bank, the payee-bank and payment-code exits, the GPS and branch lists, F3, the bank
// register and a whole new row typed, looked up and saved through the payable detail.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "finance/payables/U_Banco.h"
#include "finance/payables/modalidade_fixture.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "platform/base/Variant.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "platform/ui/cxEdits.h"

namespace vorna::test {
namespace {

// Control names of the banks' tabs, looked up by text through Controle. AbasVisiveis returns
// visible tabs in this order, so an expected list with more than one name has to follow it. A new
// bank tab has to be added here, or the checks that no tab is visible will not notice it.
constexpr const char* kAbasBanco[] = {"TabBrasil", "TabSantander", "tabBanrisul", "TabBradesco", "TabBradescoCNAB240",
                                      "TabItau",   "TabReal",      "TabHSBC",     "TabUnibanco", "tabSafra",
                                      "tabSofisa", "TabCitibank",  "TbSSicoob"};

// Besides the fixture's: Banco do Brasil, Unibanco, Citibank and Sicoob as paying banks, a bank
// without a remittance routine and one without a layout, the local company 7 of the titles, a
// separate payee that is a person (supplier 9, title 300) and two payroll payment codes.
class Roteador : public ModalidadeFixture {
protected:
    // The base set-up runs first because the updates below rely on rows it stores, such as the
    // existing titles. Code 998 is left out of the bank table, and the tests use it as the unknown
    // bank.
    void SetUp() override {
        ModalidadeFixture::SetUp();
        // Each text is a complete value list, so null can be given for a column. Caixa lacks just
        // the remittance flag and Sem Leiaute just the layout, which lets the refusal test
        // exercise each condition separately.
        for (const char* banco : {"(1, 'Banco do Brasil', 'CNAB 240', 'S')", "(409, 'Unibanco', 'CNAB 240', 'S')",
                                  "(745, 'Citibank', 'CNAB 240', 'S')", "(756, 'Sicoob', 'CNAB 240', 'S')",
                                  "(104, 'Caixa', 'CNAB 240', null)", "(105, 'Sem Leiaute', null, 'S')"})
            Exec(std::string("insert into vorna_fin.banco (codigo_banco, nome, leiaute_pagfor, remessa_pagamento_eletronico) "
                             "values ") + banco);
        Exec("insert into vorna_fis.empresa (codigo_empresa, razao_social, tipo_pessoa, cgc) "
             "values (7, 'Vorna Indústria Ltda', 'J', '44.555.666/0001-77')");
        // With no where clause this reaches just the titles stored so far. Title 300 is inserted
        // further down and therefore needs its own update.
        Exec("update vorna_fin.titulo_pagar set codigo_empresa_local = 7");
        // The payee's bank account differs in each part from the supplier's data the tests expect.
        // If the account is changed here, the text "1 1234-5 67890-1" in the separate-payee test
        // has to change too.
        Exec("insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, codigo_banco, "
             "codigo_agencia, digito_agencia, conta_corrente_fornecedor, digito_conta_corrente) "
             "values (9, 'Maria Favorecida', 'F', '529.982.247-25', 1, '1234', '5', '67890', '1')");
        Titulo(300, 9);
        Exec("update vorna_fin.titulo_pagar set codigo_empresa_local = 7 where sequencial_titulo_pagar = 300");
        // The payment-code test expects these ids and descriptions back: code 2100 gives id 31 and
        // code 1007 gives id 32. The GPS list test also picks the row of code 1007.
        Exec("insert into vorna_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo, descricao) "
             "values (31, 2100, 'Empresas em Geral CNPJ')");
        Exec("insert into vorna_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo, descricao) "
             "values (32, 1007, 'Contribuinte Individual')");
    }

    // A stored row of `banco` shown for editing; `passos` are the user's steps on it, and leaving
    // drops what they changed.
    void EditaLinha(int id, int banco, const std::string& modalidade, const std::function<void(UiDriver&)>& passos,
                    const std::string& colunas = "") {
        // The row and its extra columns are stored before the editor opens, so the editor loads
        // them. The calls on the driver just queue steps, and Modifica opens the row and plays
        // them. What `passos` captures by reference therefore has to live until this method
        // returns, not merely until `passos` does.
        Linha(id, banco, modalidade);
        if (!colunas.empty())
            Exec("update vorna_fin.titulo_pagar_modalidade set " + colunas + " where id_titulo_pagar_modalidade = " +
                 std::to_string(id));
        UiDriver usuario;
        passos(Editor(usuario));
        usuario.Click("B_Sair").AnswerRemaining(mbNo);
        Modifica(usuario, id);
    }
    // Gives direct access to the field in the editor's data set. A value written this way does not
    // pass through an edit control, so a test that needs the exit logic calls the handler itself.
    // It also lets a test ask for null, which a compared text would not show.
    static TField& Coluna(TCustomForm& f, const std::string& coluna) { return *Editor(f).MainTable->FieldByName(coluna); }
    // Asks each tab for TabVisible, not for the active page, so the result is what the router
    // offers the user. Comparing the whole list also proves that the other banks' tabs are hidden.
    static std::vector<std::string> AbasVisiveis(TCustomForm& f) {
        std::vector<std::string> out;
        for (const char* aba : kAbasBanco)
            if (Editor(f).Controle<TTabSheet>(aba)->TabVisible) out.push_back(aba);
        return out;
    }
    // The pick list comes up: the row whose `coluna` holds `valor` is chosen.
    static UiDriver& Escolhe(UiDriver& usuario, const std::string& coluna, const Variant& valor) {
        // Queues three things: waiting for the pick list, moving its query to the wanted row, and
        // confirming with B_OK. The lambda copies `coluna` and `valor` because it runs after this
        // method has returned. The driver is returned so that the caller can go on with steps in
        // the form that opened the list.
        return usuario.ExpectForm("F_PesquisaGlobal")
            .Do("row " + valor.AsString(),
                [coluna, valor](TCustomForm& f) {
                    // The cast relies on the ExpectForm step before it. A failed ASSERT leaves
                    // just this lambda, and the message then names the value that was not in the
                    // list.
                    ASSERT_TRUE(static_cast<TF_PesquisaGlobal&>(f).Query->Locate(coluna, valor)) << valor.AsString();
                })
            .Click("B_OK");
    }
};

TEST_F(Roteador, TheBradescoTabFollowsTheExactCnab240LayoutTextAndABankWithoutATabHidesThemAll) {
    struct Caso {
        int banco;
        const char* leiaute;   // of bank 237
        std::vector<std::string> abas;
    };
    int id = 500;
    // The first four cases change nothing but bank 237's layout text. Different case, a missing
    // space and null each lead to the plain Bradesco tab. Caixa has a CNAB 240 layout but no tab
    // in the list, and Itaú shows that its own tab does not depend on Bradesco's layout.
    for (const Caso& c : {Caso{237, "'CNAB 240'", {"TabBradescoCNAB240"}}, Caso{237, "'cnab 240'", {"TabBradesco"}},
                          Caso{237, "'CNAB240'", {"TabBradesco"}}, Caso{237, "null", {"TabBradesco"}},
                          Caso{104, "'CNAB 240'", {}}, Caso{341, "'CNAB 240'", {"TabItau"}}}) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.leiaute);
        // `leiaute` carries its own SQL quotes so that null can be written as well. The update
        // comes before EditaLinha because the tabs are chosen from the stored layout when the row
        // is shown.
        Exec(std::string("update vorna_fin.banco set leiaute_pagfor = ") + c.leiaute + " where codigo_banco = 237");
        // Each case stores a row under a fresh id, 501 to 506, because the rows of earlier cases
        // stay in the table during the test.
        EditaLinha(++id, c.banco, "01", [&c](UiDriver& u) {
            u.Do("tabs", [&c](TCustomForm& f) {
                EXPECT_EQ(AbasVisiveis(f), c.abas);
                // The prologue hides the Bradesco PIX page and the Santander observation for every bank.
                EXPECT_FALSE(Editor(f).Controle<TTabSheet>("TabPix")->TabVisible);
                EXPECT_FALSE(Editor(f).Controle<TPanel>("pnlObservacao")->Visible());
                // The closing steps run for any bank: the payer is the title's local company.
                EXPECT_EQ(Campo(f, "RAZAO_SOCIAL_PAGADOR"), "Vorna Indústria Ltda");
                EXPECT_EQ(Campo(f, "CNPJ_CPF_PAGADOR"), "44.555.666/0001-77");
            });
        });
    }
}

TEST_F(Roteador, WithoutAnOpenDataSetEveryBankTabIsHidden) {
    AbreTitulo(100);
    TF_Titulo_Pagar_Detalhe_Modalidade& e = *F_Titulo_Pagar_Detalhe_Modalidade;
    // No driver is needed here: the data set is closed and assigned as MainTable by hand, and the
    // router is called directly. This covers the path where there is no record to read a paying
    // bank from.
    detalhe->Q_Titulo_Modalidade->Close();
    e.MainTable = detalhe->Q_Titulo_Modalidade;
    e.MostraTabBanco();
    for (const char* aba : kAbasBanco) EXPECT_FALSE(e.Controle<TTabSheet>(aba)->TabVisible) << aba;
}

TEST_F(Roteador, ANewRowTakesThePayeeFromTheSupplierThePayerFromTheLocalCompanyAndTheDrawerFromThePayee) {
    UiDriver usuario;
    // These values are checked before anything is typed, so they come from opening the new row.
    // The supplier's bank 341 is the starting point that later tests compare typed payee banks
    // with.
    Editor(usuario).Do("defaults", [](TCustomForm& f) {
        EXPECT_EQ(Campo(f, "RAZAO_SOCIAL_FAVORECIDO"), "Aços Paulista S/A");
        EXPECT_EQ(Campo(f, "TIPO_PESSOA_FAVORECIDO"), "J");
        EXPECT_EQ(Campo(f, "CNPJ_CPF_FAVORECIDO"), "11.222.333/0001-81");
        EXPECT_EQ(Campo(f, "RAZAO_SOCIAL_PAGADOR") + " " + Campo(f, "TIPO_PESSOA_PAGADOR") + " " + Campo(f, "CNPJ_CPF_PAGADOR"),
                  "Vorna Indústria Ltda J 44.555.666/0001-77");
        EXPECT_EQ(Campo(f, "RAZAO_SOCIAL_SACADOR") + " " + Campo(f, "TIPO_PESSOA_SACADOR") + " " + Campo(f, "CNPJ_CPF_SACADOR"),
                  "Aços Paulista S/A J 11.222.333/0001-81");
        EXPECT_EQ(Campo(f, "CODIGO_BANCO_FORNECEDOR"), "341");
    });
    Sai(usuario);
    // Until here the steps were only queued. Adiciona opens the new row and plays them, so an
    // expectation in a Do step is not evaluated before this call.
    Adiciona(usuario);
}

TEST_F(Roteador, ASeparatePayeeGivesItsAccountNameDocumentAndTheKindItsDocumentSaysWhileTheDrawerKeepsTheSupplier) {
    struct Caso {
        const char* cgc;
        const char* tipoFornecedor;   // of the title's supplier
        const char* tipo;             // the payee's kind the row takes
    };
    // Eleven digits give F and fourteen give J, each set against a supplier of the opposite kind
    // so that a copied supplier kind would fail. "12345" fits neither length and gives J. That J
    // cannot come from the payee's own tipo_pessoa, which stays F in the register throughout.
    for (const Caso& c : {Caso{"529.982.247-25", "J", "F"}, Caso{"33.000.167/0001-01", "F", "J"}, Caso{"12345", "J", "J"}}) {
        SCOPED_TRACE(c.cgc);
        Exec(std::string("update vorna_mat.fornecedor set cgc = '") + c.cgc + "' where codigo_fornecedor = 9");
        // Supplier 10 is the one on the title. Its kind changes with the case so that the drawer
        // check below can tell the supplier's kind from the payee's.
        Exec(std::string("update vorna_mat.fornecedor set tipo_pessoa = '") + c.tipoFornecedor + "' where codigo_fornecedor = 10");
        UiDriver usuario;
        Editor(usuario).Do("payee", [&c](TCustomForm& f) {
            EXPECT_EQ(Campo(f, "CODIGO_BANCO_FORNECEDOR") + " " + Campo(f, "CODIGO_AGENCIA_FORNECEDOR") + "-" +
                          Campo(f, "DIGITO_AGENCIA_FORNECEDOR") + " " + Campo(f, "CONTA_CORRENTE_FORNECEDOR") + "-" +
                          Campo(f, "DIGITO_CONTA_FORNECEDOR"),
                      "1 1234-5 67890-1");
            EXPECT_EQ(Campo(f, "RAZAO_SOCIAL_FAVORECIDO"), "Maria Favorecida");
            EXPECT_EQ(Campo(f, "CNPJ_CPF_FAVORECIDO"), c.cgc);
            EXPECT_EQ(Campo(f, "TIPO_PESSOA_FAVORECIDO"), c.tipo);
            // The drawer keeps the supplier's name, kind and document although the payee fields
            // above come from supplier 9. Taking the drawer from the row's payee would break this
            // for titles with a separate payee.
            EXPECT_EQ(Campo(f, "RAZAO_SOCIAL_SACADOR") + " " + Campo(f, "TIPO_PESSOA_SACADOR") + " " + Campo(f, "CNPJ_CPF_SACADOR"),
                      std::string("Aços Paulista S/A ") + c.tipoFornecedor + " 11.222.333/0001-81");
        });
        Sai(usuario);
        Adiciona(usuario, 300);
    }
}

TEST_F(Roteador, ANullPayeeCodeMeansNoSeparatePayee) {
    // Title 300 is reused, so the payee code is all that differs from the test above. With the
    // code null, the supplier's name and bank return, the button that updates the supplier's
    // register is enabled and the account edit can be written.
    Exec("update vorna_fin.titulo_pagar set codigo_favorecido = null where sequencial_titulo_pagar = 300");
    UiDriver usuario;
    Editor(usuario).Do("the supplier's", [](TCustomForm& f) {
        EXPECT_EQ(Campo(f, "RAZAO_SOCIAL_FAVORECIDO"), "Aços Paulista S/A");
        EXPECT_EQ(Campo(f, "CODIGO_BANCO_FORNECEDOR"), "341");
        EXPECT_TRUE(Editor(f).B_AtualizaCadForn->Enabled());
        EXPECT_FALSE(Editor(f).Controle<TDBEdit>("dbCcFornItau")->ReadOnly());
    });
    Sai(usuario);
    Adiciona(usuario, 300);
}

TEST_F(Roteador, ANewRowLosesThePayeeDataItsPayingBanksPageDoesNotShow) {
    UiDriver usuario;
    Editor(usuario)
        .SetText("DBEdit2", "341")
        .Focus("PageControl1")
        .Do("the Itaú document panel hidden", [](TCustomForm& f) {
            TF_Titulo_Pagar_Detalhe_Modalidade& e = Editor(f);
            // A code that no rule of the bank takes: the panels stay as set here.
            Coluna(f, "MODALIDADE_PAGAMENTO").SetAsString("99");
            // Hiding the panel stands in for a page that does not show the document.
            // ConfiguraTelaModalidade first fills the payee and then empties the columns whose
            // panel is hidden, so the panel has to be hidden before the call.
            e.Controle<TPanel>("pnlDadosFavorecidoItau")->SetVisible(false);
            e.ConfiguraTelaModalidade();
            // The name survives this first run because its panel, pnlFavorecidoItau, is still
            // visible, while the document and kind on the hidden panel are emptied. Each panel
            // therefore decides for its own columns.
            EXPECT_EQ(Campo(f, "RAZAO_SOCIAL_FAVORECIDO"), "Aços Paulista S/A");
            EXPECT_TRUE(Coluna(f, "CNPJ_CPF_FAVORECIDO").IsNull());
            EXPECT_TRUE(Coluna(f, "TIPO_PESSOA_FAVORECIDO").IsNull());
            e.Controle<TPanel>("pnlFavorecidoItau")->SetVisible(false);
            e.ConfiguraTelaModalidade();   // the name is taken again, then dropped
            EXPECT_TRUE(Coluna(f, "RAZAO_SOCIAL_FAVORECIDO").IsNull());
        });
    Sai(usuario);
    Adiciona(usuario);
}

// The Banco do Brasil boleto page of a new row, on the utility bills that may pay the FGTS.
UiDriver& PaginaBoletoBB(UiDriver& usuario) {
    // Moving the focus off DBEdit2 runs the paying bank's exit, which has to happen before a page
    // control of that bank is used. The steps are queued on the driver given, so callers can chain
    // further steps for the same page.
    return usuario.SetText("DBEdit2", "1")
        .Focus("PageControl1")
        .SelectItem("dbFormaLancamento", "Pagamento de Contas e Tributos com Código de Barras");
}

TEST_F(Roteador, TheLayoutChoiceNamesItsItemInTheBoxLabelAndAnFgtsBoxOfANewRowSetsThePayerKind) {
    UiDriver usuario;
    // Item 1 is chosen before item 0 so that each choice is a real change of the label. The
    // contributor kind is still null just before the box is ticked, which ties the value 2 to the
    // FGTS box and not to the layout choice.
    PaginaBoletoBB(Editor(usuario))
        .SelectItem("rgTipoLayoutBB", 1)
        .Do("typed line", [](TCustomForm& f) { EXPECT_EQ(Editor(f).Controle<TLabel>("lblCodBarBB")->Caption(), "Linha Digitável"); })
        .SelectItem("rgTipoLayoutBB", 0)
        .Do("bar code", [](TCustomForm& f) {
            EXPECT_EQ(Editor(f).Controle<TLabel>("lblCodBarBB")->Caption(), "Código de Barra");
            EXPECT_TRUE(Coluna(f, "TIPO_CONTRIBUINTE").IsNull());
        })
        .Check("ckPagFGTSBB")
        .Do("FGTS", [](TCustomForm& f) {
            EXPECT_EQ(Campo(f, "PAGAMENTO_FGTS"), "1");
            EXPECT_EQ(Campo(f, "TIPO_CONTRIBUINTE"), "2");
        });
    Sai(usuario);
    Adiciona(usuario);
}

TEST_F(Roteador, AnFgtsBoxOfARowOnlyViewedRerunsNothing) {
    // The row is stored before the title is opened, so that the detail's query already contains it
    // when Locate looks for it.
    Linha(501, 1, "01");
    AbreTitulo(100);
    // ConsultaRegistro below receives the data set and no id, so the cursor has to stand on row
    // 501 first.
    ASSERT_TRUE(detalhe->Q_Titulo_Modalidade->Locate("ID_TITULO_PAGAR_MODALIDADE", Variant(501)));
    UiDriver usuario;
    Editor(usuario)
        .Do("box changed",
            [](TCustomForm& f) {
                TF_Titulo_Pagar_Detalhe_Modalidade& e = Editor(f);
                auto* observacao = e.Controle<TPanel>("pnlObservacao");
                // The panel serves as a marker. The router hides it for each bank, so if it is
                // still visible after the handler, the router did not run. Without showing it
                // first, the check could not tell the two outcomes apart.
                observacao->SetVisible(true);
                e.PagamentoFGTSChange(e.Controle<TControl>("ckPagFGTSBB"));
                EXPECT_TRUE(observacao->Visible()) << "the router ran";
                EXPECT_TRUE(Coluna(f, "TIPO_CONTRIBUINTE").IsNull());
            })
        .Click("B_Sair");
    F_Titulo_Pagar_Detalhe_Modalidade->ConsultaRegistro(*detalhe->Q_Titulo_Modalidade);
    Confere(usuario);
}

TEST_F(Roteador, ShowingATabTakesTheBoldOffItsRadioGroups) {
    AbreTitulo(100);
    TF_Titulo_Pagar_Detalhe_Modalidade& e = *F_Titulo_Pagar_Detalhe_Modalidade;
    // The bold is set by hand on one group of the Banco do Brasil tab and on two others. A wrong
    // clean-up of the whole form would show up in the groups that should still be bold.
    for (const char* nome : {"rgTipoPessoaBB", "rgCamaraCompensacaoReal", "rgTipoServicoReal"})
        e.Controle<TControl>(nome)->Font.Style = fsBold;
    // Another tab is activated first so that going to TabBrasil is a real page change. Activating
    // a page that is already active might raise no event.
    e.PageControl1->SetActivePage(e.Controle<TTabSheet>("TabItau"));
    e.PageControl1->SetActivePage(e.Controle<TTabSheet>("TabBrasil"));
    EXPECT_EQ(e.Controle<TControl>("rgTipoPessoaBB")->Font.Style, 0u);
    // This group is not on the page just shown and keeps its bold until the inner page control
    // below changes page. The cast gives both sides of the comparison the same unsigned type.
    EXPECT_EQ(e.Controle<TControl>("rgTipoServicoReal")->Font.Style, unsigned(fsBold));
    auto* paginas = e.Controle<TPageControl>("pgFormaLancItau");
    paginas->SetActivePage(e.Controle<TTabSheet>("TabDupBancariaItau"));
    paginas->SetActivePage(e.Controle<TTabSheet>("TabCreditoCCItau"));
    EXPECT_EQ(e.Controle<TControl>("rgCamaraCompensacaoReal")->Font.Style, 0u);
    EXPECT_EQ(e.Controle<TControl>("rgTipoServicoReal")->Font.Style, 0u);
}

TEST_F(Roteador, APayingBankWithoutRemittanceRoutineOrLayoutIsRefusedAndHidesEveryTab) {
    // Three reasons lead to the same message: 104 has no remittance flag, 105 has no layout and
    // 998 is not in the table. The name and code of a bank being present is therefore not enough
    // for it to pay.
    for (const char* banco : {"104", "105", "998"}) {
        SCOPED_TRACE(banco);
        UiDriver usuario;
        Editor(usuario)
            .SetText("DBEdit2", banco)
            .Focus("PageControl1")
            .AnswerMessage(mbOK, "Banco não Localizado! Por favor, verifique!")
            .Do("refused", [](TCustomForm& f) {
                EXPECT_TRUE(AbasVisiveis(f).empty());
                // The focus stays in the paying-bank edit, so the user has to correct the code
                // before going on.
                EXPECT_EQ(f.ActiveControl()->Name(), "DBEdit2");
            });
        usuario.Click("B_Sair").AnswerRemaining(mbNo);
        Adiciona(usuario);
        // ASSERT is used so that element 0 is not read from an empty list. The messages can be
        // examined just after Adiciona, since that call plays the steps.
        ASSERT_FALSE(usuario.Messages().empty());
        EXPECT_EQ(usuario.Messages()[0].icon, mtError);
    }
}

TEST_F(Roteador, LeavingThePayingBankShowsItsTabAndBringsThePayeeBankOfTheStoredRowOrKeepsTheOneTypedOnANewRow) {
    {
        UiDriver usuario;   // empty and 0 only show the tabs again
        Editor(usuario)
            .SetText("DBEdit2", "0")
            .Focus("PageControl1")
            .Do("nothing looked up", [](TCustomForm& f) {
                EXPECT_TRUE(AbasVisiveis(f).empty());
                EXPECT_EQ(Campo(f, "CODIGO_BANCO_FORNECEDOR"), "341");
            });
        Sai(usuario);
        Adiciona(usuario);
        // The count allows a single message. A refused look-up for code 0 would add another one
        // and fail here.
        EXPECT_EQ(usuario.Messages().size(), 1u) << usuario.Trail();
    }
    {
        UiDriver usuario;
        // Bank 237 is put in before the paying bank is left. The supplier's own bank is 341, so
        // finding 237 afterwards proves that the exit did not put the default over the typed
        // value.
        Editor(usuario)
            .Do("a payee bank typed", [](TCustomForm& f) { Coluna(f, "CODIGO_BANCO_FORNECEDOR").SetAsInteger(237); })
            .SetText("DBEdit2", "341")
            .Focus("PageControl1")
            .Do("kept", [](TCustomForm& f) {
                EXPECT_EQ(AbasVisiveis(f), std::vector<std::string>{"TabItau"});
                EXPECT_EQ(Campo(f, "BANCO_MODALIDADE"), "Itaú");
                // The exit also loads the paying bank's layout into the editor, together with its
                // name.
                EXPECT_EQ(Editor(f).leiaute_pagfor, "CNAB 240");
                EXPECT_EQ(Campo(f, "CODIGO_BANCO_FORNECEDOR"), "237");
                EXPECT_EQ(Campo(f, "BANCO_CREDITO"), "Bradesco");
            });
        Sai(usuario);
        Adiciona(usuario);
    }
    EditaLinha(501, 237, "01", [](UiDriver& u) {
        // Bank 1 is an unsaved change on a stored row. Leaving the paying bank replaces it with
        // the stored 237, the opposite of the new row above, where the typed bank stays.
        u.Do("another payee bank", [](TCustomForm& f) { Coluna(f, "CODIGO_BANCO_FORNECEDOR").SetAsInteger(1); })
            .SetText("DBEdit2", "341")
            .Focus("PageControl1")
            .Do("the stored one back", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "CODIGO_BANCO_FORNECEDOR"), "237");
                EXPECT_EQ(Campo(f, "BANCO_CREDITO"), "Bradesco");
                EXPECT_EQ(AbasVisiveis(f), std::vector<std::string>{"TabItau"});
            });
    });
}

TEST_F(Roteador, TheSuppliersUsualPayeeBankIsTheStoredOneElseItsOwnElseItsEntitysFirstActiveAccountsElseZero) {
    Linha(501, 341, "01");
    // Row 501 gets 756, a bank that appears nowhere else in this chain, so the first result can
    // come from the stored row alone.
    Exec("update vorna_fin.titulo_pagar_modalidade set codigo_banco_fornecedor = 756");
    Exec("update vorna_mat.fornecedor set codigo_banco = 1, id_entidade = 77 where codigo_fornecedor = 10");
    // The account with the lower id is inactive and holds 104. A search that ignored `ativa` would
    // return 104 and not 33 further down.
    Exec("insert into vorna_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, ativa, codigo_banco) "
         "values (1, 77, 0, 104)");
    Exec("insert into vorna_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, ativa, codigo_banco) "
         "values (2, 77, 1, 33)");
    using TF = TF_Titulo_Pagar_Detalhe_Modalidade;
    EXPECT_EQ(TF::BuscaBancoFornecedorPadrao("100", "501"), std::optional<double>(756));
    // Row 502 is not stored, so the first source gives nothing and the supplier's bank 1 is next.
    // Each following check removes the source just used, which makes the next one visible.
    EXPECT_EQ(TF::BuscaBancoFornecedorPadrao("100", "502"), std::optional<double>(1));
    Exec("update vorna_mat.fornecedor set codigo_banco = null where codigo_fornecedor = 10");
    EXPECT_EQ(TF::BuscaBancoFornecedorPadrao("100", "502"), std::optional<double>(33));
    Exec("update vorna_fin.conta_corrente_entidade set ativa = 0");
    // Zero means the title was found but no bank is known for its supplier. The unknown title 999
    // below returns no value at all, and callers have to keep the two results apart.
    EXPECT_EQ(TF::BuscaBancoFornecedorPadrao("100", "502"), std::optional<double>(0));
    EXPECT_EQ(TF::BuscaBancoFornecedorPadrao("999", "502"), std::nullopt);
}

// A payee-bank edit's exit run on a typed bank: the bank's name the row takes (BANCO_CREDITO,
// "=" when it keeps what it had) and the message shown ("" none).
TEST_F(Roteador, EachPayeeBankFamilyNamesTheBankOrTellsTheUserItsOwnWay) {
    struct Caso {
        const char* edit;
        const char* banco;   // "" none
        const char* credito;
        const char* mensagem;
    };
    const std::string naoEncontrado = "Banco não encontrado. Verifique!";
    const Caso casos[] = {
        {"DBEdit19", "998", "", ""},                 // B
        {"DBEdit19", "341", "Itaú", ""},
        {"DBEdit6", "0", "=", ""},                   // B on HSBC: only with a bank
        {"DBEdit115", "998", "", ""},                // E
        {"dbeCodBancoFornItau", "", "", ""},         // C
        {"dbeCodBancoFornItau", "998", "", ""},
        {"dbeCodBancoFornItau", "237", "Bradesco", ""},
        {"dbeCodBancoForn", "", "=", ""},            // C1
        {"dbeCodBancoFornBradesco", "998", "", "Banco não encontrado. Verifique!"},   // C2
        {"dbtCodBancoFornItau", "998", "=", ""},     // D writes the label only
        {"dbtCodBancoFornBradesco", "998", "=", "Banco não encontrado. Verifique!"},
    };
    // The cases share one open editor, so each sets up the bank and its name again before calling
    // the exit.
    EditaLinha(501, 341, "01", [&](UiDriver& u) {
        // `c` has to remain a reference into `casos`. The steps capture it by reference and run
        // after this loop is over, when a copy made per turn would no longer exist.
        for (const Caso& c : casos) {
            u.Do(std::string(c.edit) + " " + c.banco, [&c](TCustomForm& f) {
                TF_Titulo_Pagar_Detalhe_Modalidade& e = Editor(f);
                // "Anterior" is a marker. An exit that empties the name leaves "", and one that
                // does not touch it leaves the marker, which is what "=" stands for in the table.
                Coluna(f, "BANCO_CREDITO").SetAsString("Anterior");
                if (*c.banco) Coluna(f, "CODIGO_BANCO_FORNECEDOR").SetAsString(c.banco);
                else Coluna(f, "CODIGO_BANCO_FORNECEDOR").Clear();
                e.BancoFornecedorExit(e.Controle<TDBEdit>(c.edit));
            });
            // The message comes up inside the exit called in the step before. Its answer is
            // therefore queued between that call and the check, and a case without a message
            // queues none.
            if (*c.mensagem) u.AnswerMessage(mbOK, c.mensagem);
            u.Do(std::string("checked ") + c.edit, [&c](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "BANCO_CREDITO"), std::string(c.credito) == "=" ? "Anterior" : c.credito) << c.edit << " " << c.banco;
            });
        }
        u.Do("labels and the DDA panel", [](TCustomForm& f) {
            TF_Titulo_Pagar_Detalhe_Modalidade& e = Editor(f);
            // The last case on dbtCodBancoFornItau used the unknown bank 998, so its label is
            // empty here. The same exit with 341 then fills it, which shows that the label follows
            // both outcomes.
            EXPECT_EQ(e.Controle<TLabel>("lblBancoFornItau")->Caption(), "");
            Coluna(f, "CODIGO_BANCO_FORNECEDOR").SetAsInteger(341);
            e.BancoFornecedorExit(e.Controle<TDBEdit>("dbtCodBancoFornItau"));
            EXPECT_EQ(e.Controle<TLabel>("lblBancoFornItau")->Caption(), "Itaú");
            EXPECT_EQ(e.NovoCodBanco, 341);
            e.BancoFornecedorExit(e.Controle<TDBEdit>("DBEdit115"));
            // On this row paid by bank 341, the panel shows while the payee bank is also 341 and
            // hides once it becomes 237.
            EXPECT_TRUE(e.Controle<TPanel>("Panel14")->Visible());
            Coluna(f, "CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
            e.BancoFornecedorExit(e.Controle<TDBEdit>("DBEdit115"));
            EXPECT_FALSE(e.Controle<TPanel>("Panel14")->Visible());
        });
    });
}

TEST_F(Roteador, TheBancoDoBrasilCreditToAnAccountAtBankOneEmptiesTheClearingChamber) {
    for (const char* banco : {"1", "237"}) {
        SCOPED_TRACE(banco);
        // The first character picks the id, 501 for bank 1 and 502 for 237, so the two turns do
        // not store the same row twice. Chamber 018 is written in advance so that there is
        // something to empty; with payee bank 237 it has to survive.
        EditaLinha(
            banco[0] == '1' ? 501 : 502, 1, "01",
            [banco](UiDriver& u) {
                u.SetText("dbeCodBancoForn", banco).Focus("PageControl1").Do("chamber", [banco](TCustomForm& f) {
                    EXPECT_EQ(Campo(f, "CODIGO_COMPENSACAO"), std::string(banco) == "1" ? "" : "018");
                });
            },
            "codigo_compensacao = '018'");
    }
}

TEST_F(Roteador, AnUnknownSicoobCreditBankIsRefusedAndKeepsTheUserInTheField) {
    EditaLinha(501, 756, "01", [](UiDriver& u) {
        // The refusal blocks the move to the page control, so the focus check finds the same edit
        // again. The second attempt with bank 1 proves that the refusal leaves the form usable and
        // that a valid code lets the user go on.
        u.SetText("DBEdit156", "998")
            .Focus("PageControl1")
            .AnswerMessage(mbOK, "Banco do Fornecedor não Localizado! Por favor, verifique!")
            .Do("refused", [](TCustomForm& f) {
                EXPECT_TRUE(Coluna(f, "BANCO_CREDITO").IsNull());
                EXPECT_EQ(f.ActiveControl()->Name(), "DBEdit156");
            })
            .SetText("DBEdit156", "1")
            .Focus("PageControl1")
            .Do("accepted", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "BANCO_CREDITO"), "Banco do Brasil");
                EXPECT_EQ(f.ActiveControl()->Name(), "PageControl1");
            });
    });
}

TEST_F(Roteador, AnUnknownBradescoCreditBankIsToldAndTheFocusGoesBackWithoutAbort) {
    EditaLinha(501, 237, "01", [](UiDriver& u) {
        u.SetText("dbeCodBancoFornBradesco", "998")
            .Focus("PageControl1")
            .AnswerMessage(mbOK, "Banco não encontrado. Verifique!")
            .Do("back in the field", [](TCustomForm& f) {
                // The typed 998 stays in the row while the focus returns to the edit, so the user
                // can see and correct the code.
                EXPECT_EQ(f.ActiveControl()->Name(), "dbeCodBancoFornBradesco");
                EXPECT_EQ(Campo(f, "CODIGO_BANCO_FORNECEDOR"), "998");
            });
    });
}

TEST_F(Roteador, APaymentCodeIsLookedUpUnlessZeroAndAnUnknownOneLosesItsParameterRow) {
    struct Caso {
        const char* edit;
        const char* codigo;
        const char* id;          // after the exit
        const char* descricao;
        bool mensagem;
    };
    const Caso casos[] = {
        {"dbtCodigoPagamentoItau", "2100", "31", "Empresas em Geral CNPJ", false},
        {"dbtCodigoPagamentoItau", "9999", "", "", true},
        {"dbtCodigoPagamentoItau", "0", "5", "Anterior", false},
        {"DBEdit11", "1007", "32", "Contribuinte Individual", false},
        {"DBEdit11", "9999", "", "", false},
    };
    EditaLinha(501, 341, "16", [&](UiDriver& u) {
        for (const Caso& c : casos) {
            u.Do(std::string(c.edit) + " " + c.codigo, [&c](TCustomForm& f) {
                // Id 5 and "Anterior" are markers for the previous parameter row. Code 0 has to
                // leave both as they are, while the unknown 9999 has to clear both.
                Coluna(f, "ID_PARAMETRO_PAGAMENTO_INSS").SetAsInteger(5);
                Coluna(f, "DESCRICAO_PARAMETRO_PAG_INSS").SetAsString("Anterior");
                // The code is written last, right before the exit that reads it. In each case it
                // stays as typed, even when the look-up fails and the id and description are
                // emptied.
                Coluna(f, "CODIGO_PARAMETRO_PAG_INSS").SetAsString(c.codigo);
                Editor(f).CodigoPagamentoExit(Editor(f).Controle<TDBEdit>(c.edit));
            });
            // Just the Itaú edit announces an unknown code in these cases. DBEdit11 clears the
            // same columns silently, so no answer is queued for it.
            if (c.mensagem) u.AnswerMessage(mbOK, "Atenção! \rCódigo de Pagamento não localizado!");
            u.Do(std::string("checked ") + c.codigo, [&c](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "ID_PARAMETRO_PAGAMENTO_INSS"), c.id) << c.edit << " " << c.codigo;
                EXPECT_EQ(Campo(f, "DESCRICAO_PARAMETRO_PAG_INSS"), c.descricao);
                EXPECT_EQ(Campo(f, "CODIGO_PARAMETRO_PAG_INSS"), c.codigo);
            });
        }
    });
}

TEST_F(Roteador, TheGpsListWritesTheColumnOfItsFieldF3WaitsForItsConditionAndTheBranchIsNamed) {
    EditaLinha(501, 409, "16", [this](UiDriver& u) {
        auto pesquisa = [](const char* botao) {
            // The returned lambda copies `botao`, because the step runs after `pesquisa` has
            // returned.
            return [botao](TCustomForm& f) { Editor(f).PesquisaClick(Editor(f).Controle<TControl>(botao)); };
        };
        u.Do("document kind", pesquisa("psqTipoDocUnb"));
        Escolhe(u, "Código", Variant(1007));
        u.Do("revenue code", pesquisa("psqCodPagGPSUnb"));
        Escolhe(u, "Código", Variant(1007));
        u.Do("written", [](TCustomForm& f) {
            // The same row, code 1007, was picked twice. The button decides what is written: the
            // document kind takes 7 and the revenue code takes 1007.
            EXPECT_EQ(Campo(f, "TIPO_DOCUMENTO"), "7");
            EXPECT_EQ(Campo(f, "CODIGO_RECEITA_TRIBUTO"), "1007");
            TF_Titulo_Pagar_Detalhe_Modalidade& e = Editor(f);
            // F3 depends on the search button being visible here and, for the boleto bank below,
            // on the edit being enabled. No pick list is expected in the queue for either key
            // press.
            e.Controle<TControl>("psqTipoDocUnb")->SetVisible(false);
            unsigned short f3 = VK_F3;
            e.PesquisaKeyDown(e.Controle<TControl>("dbeTipoDocUnb"), f3, ssNone);   // no pick list comes up
            auto* boleto = e.Controle<TControl>("dbtCodBancoFornUnb");
            boleto->SetEnabled(false);
            e.PesquisaKeyDown(boleto, f3, ssNone);   // nor in a disabled boleto bank
            auto* filial = e.Controle<TLabel>("lblFilialCitiBank");
            Coluna(f, "CODIGO_FILIAL").SetAsString("010");
            e.dbeFilialCitiBankExit(nullptr);
            EXPECT_EQ(filial->Caption(), "CURITUBA");
            // An unknown branch has to empty the label. Otherwise the name found for branch 010
            // would stay beside the new code.
            Coluna(f, "CODIGO_FILIAL").SetAsString("099");
            e.dbeFilialCitiBankExit(nullptr);
            EXPECT_EQ(filial->Caption(), "");
        });
    });
}

TEST_F(Roteador, TheBankRegisterOpensModallyAndABankRegisteredThereIsFoundByTheNextLookUp) {
    EditaLinha(501, 341, "01", [](UiDriver& u) {
        // The register opens on top of the editor, so the following steps go to F_Banco and then
        // to its detail form. Later steps reach the editor again only after those forms are
        // closed.
        u.Click("SpeedButton7")
            .ExpectForm("F_Banco")
            .Do("the register's list", [](TCustomForm&) { EXPECT_NE(F_Banco, nullptr); })
            .Click("B_Novo")
            .ExpectForm("F_Banco_Detalhe")
            .SetText("DBE_CodigoBanco", "998")
            .SetText("DBE_Nome", "Banco Novo")
            .Click("B_Grava")
            .Click("B_Sair")
            .Do("found", [](TCustomForm& f) {
                EXPECT_EQ(F_Banco, nullptr) << "released";
                // The family test shows this same edit emptying the name for 998. Getting "Banco
                // Novo" here proves that the look-up reads the register again and does not keep a
                // list loaded when the editor opened.
                Coluna(f, "CODIGO_BANCO_FORNECEDOR").SetAsInteger(998);
                Editor(f).BancoFornecedorExit(Editor(f).Controle<TDBEdit>("dbeCodBancoFornItau"));
                EXPECT_EQ(Campo(f, "BANCO_CREDITO"), "Banco Novo");
            });
    });
}

TEST_F(Roteador, AClearButtonEmptiesItsBarCodeBox) {
    AbreTitulo(100);
    TF_Titulo_Pagar_Detalhe_Modalidade& e = *F_Titulo_Pagar_Detalhe_Modalidade;
    auto* caixa = e.Controle<TEdit>("edtCodBarItau");
    caixa->SetText("34191578746543211081825432130000715000000234568");
    // A second box is filled so that the test notices a button that clears more than the box it
    // belongs to.
    e.Controle<TEdit>("edtCodBarBradesco")->SetText("237");
    e.Controle<TControl>("SpeedButton22")->Click();
    EXPECT_EQ(caixa->Text(), "");
    EXPECT_EQ(e.Controle<TEdit>("edtCodBarBradesco")->Text(), "237");
}

TEST_F(Roteador, ANewRowTypedLookedUpWithF3AndSavedKeepsThePayeeBankAndThePayeePayerAndDrawer) {
    UiDriver usuario;
    Editor(usuario)
        .SetText("DBEdit2", "341")
        .Focus("PageControl1")
        .Do("Itaú", [](TCustomForm& f) {
            EXPECT_EQ(AbasVisiveis(f), std::vector<std::string>{"TabItau"});
            EXPECT_EQ(Campo(f, "BANCO_MODALIDADE"), "Itaú");
        })
        .Focus("dbeCodBancoFornItau")
        .PressKey(VK_F3);
    // The supplier's default payee bank is 341, so picking 237 makes the looked-up bank
    // distinguishable from the default, both on screen and in the saved row.
    Escolhe(usuario, "Código", Variant(237))
        .Do("looked up", [](TCustomForm& f) {
            EXPECT_EQ(Campo(f, "CODIGO_BANCO_FORNECEDOR"), "237");
            EXPECT_EQ(Campo(f, "BANCO_CREDITO"), "Bradesco");
        })
        .Click("B_Grava");
    Adiciona(usuario);
    // The save has to go through without any message, including a question about unsaved changes.
    EXPECT_TRUE(usuario.Messages().empty()) << usuario.Trail();
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_pagar_modalidade"), "1");
    // The columns are joined into one text so that a single comparison covers the saved row. In
    // standard SQL, joining with a null gives null, so one missing column would spoil the whole
    // result.
    EXPECT_EQ(Scalar("select codigo_banco_modalidade || ' ' || codigo_banco_fornecedor || ' | ' || razao_social_favorecido || ' ' || "
                     "tipo_pessoa_favorecido || ' ' || cnpj_cpf_favorecido || ' | ' || razao_social_pagador || ' ' || "
                     "tipo_pessoa_pagador || ' ' || cnpj_cpf_pagador || ' | ' || razao_social_sacador || ' ' || "
                     "tipo_pessoa_sacador || ' ' || cnpj_cpf_sacador from vorna_fin.titulo_pagar_modalidade"),
              "341 237 | Aços Paulista S/A J 11.222.333/0001-81 | Vorna Indústria Ltda J 44.555.666/0001-77 | "
              "Aços Paulista S/A J 11.222.333/0001-81");
    // ASSERT stops the test if the detail's list does not hold exactly the new row, since the next
    // line reads the current record. The list has to show the saved row with its bank name without
    // the title being opened again.
    ASSERT_EQ(detalhe->Q_Titulo_Modalidade->RecordCount(), 1);
    EXPECT_EQ(detalhe->Q_Titulo_Modalidade->FieldByName("BANCO_CREDITO")->AsString(), "Bradesco");
}

}  // namespace
}  // namespace vorna::test
