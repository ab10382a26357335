// The cost split dialog of a payable title: the commitment and cost-object look-ups and exit
// checks with and without the unified chart of accounts, the ledger account that decides the
// cost object, system rows, the history panel, saving, the returns-of-goods path and the totals
// reopened on closing, on the payable slice's forms over a fresh host database.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "finance/payables/modalidade_fixture.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/Database.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menus.h"

namespace vorna::test {
namespace {

// Expected refusal texts, held once because several cases share them. This one belongs to a code
// refused under the unified chart; the next two belong to a refused commitment and a refused cost
// object when commitments stand on their own.
constexpr const char* kRecusaConta = "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar "
                                     "marcada como visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!";
constexpr const char* kRecusaEmpenho = "Este empenho pode não estar cadastrado ou então não permitido para o usuário, "
                                       "pode não estar ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!";
constexpr const char* kRecusaObjeto = "Este objeto de custo pode não estar cadastrado ou então não permitido para o "
                                      "usuário, pode não estar ativo ou não pertencer a este empenho! Verifique no "
                                      "cadastro de empenho!";

// Title 100 of company 1 (1.000,00), a branch of company 5. The database user is employee 1 with
// cost objects 77, 78, 79 and 81 (inactive); 80 belongs to another user's employee. Commitment 10
// posts object 77 to ledger account 4.2.03; 79 links to no account. With the unified chart,
// account 31101 takes a cost centre and its one object 77.
class CustoFixture : public ModalidadeFixture {
protected:
    // Base set-up runs first, then the rows below are added. Nearly every row differs from an
    // acceptable one in a single respect, so a test that refuses or hides it points at one rule.
    // Changing a row here can shift the expected lists and captions of several tests.
    void SetUp() override {
        ModalidadeFixture::SetUp();
        // The employee row must carry the name the database itself reports for the session,
        // because the user's cost objects hang on employee 1. Employee 2 has a different name and
        // so owns object 80 out of the user's reach.
        const std::string usuario = Scalar("select user from dual");
        Exec("insert into vorna_rh.funcionario (id_funcionario, id_entidade, username) values (1, 1, '" + usuario + "')");
        Exec("insert into vorna_rh.funcionario (id_funcionario, id_entidade, username) values (2, 2, 'OUTRO')");
        // Commitments of groups 1 and 2 are accepted by the tests below, those of group 3 are
        // refused or left out: commitment 14 (group 2) can be saved, 13 (group 3) draws the
        // warning.
        for (const char* g : {"(1, 'Despesas', 'D')", "(2, 'Não Operacionais', 'I')", "(3, 'Receitas', 'X')"})
            Exec(std::string("insert into vorna_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) values ") + g);
        for (const char* o : {"(77, 'Manutenção', 1)", "(78, 'Limpeza', 1)", "(79, 'Almoxarifado', 1)", "(80, 'Frota', 1)",
                              "(81, 'Desativado', 0)"})
            Exec(std::string("insert into vorna_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) values ") + o);
        for (const char* o : {"(77, 1)", "(78, 1)", "(79, 1)", "(81, 1)", "(80, 2)"})
            Exec(std::string("insert into vorna_ger.objeto_custo_funcionario (codigo_objeto_custo, id_funcionario) values ") + o);
        // This row makes company 5 the head office of company 1, which is what brings account
        // 31102 into the unified search. Company 9 has no such row, so its account 31103 stays
        // out.
        Exec("insert into vorna_fis.filial (codigo_empresa, codigo_empresa_filial) values (5, 1)");
        // Accounts 602 to 606 each miss the unified list for one reason: 31103 is another
        // company's, 3110 is the beginning of longer account numbers and so not a leaf, 31104 has
        // an inactive commitment, 31105 one of group 3 and 31106 one that is not financial.
        for (const char* c : {"(500, 1, '4.2.03', 'Manutenção de Máquinas', 0)", "(600, 1, '31101', 'Despesas Gerais', 1)",
                              "(601, 5, '31102', 'Despesas da Matriz', 0)", "(602, 9, '31103', 'Outra Empresa', 0)",
                              "(603, 1, '3110', 'Despesas', 0)", "(604, 1, '31104', 'Desativada', 0)",
                              "(605, 1, '31105', 'Receita Financeira', 0)", "(606, 1, '31106', 'Provisão', 0)"})
            Exec(std::string("insert into vorna_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, "
                             "possui_centro_custo) values ") + c);
        Exec("insert into vorna_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) values (600, 77)");
        // With the unified chart an account and its commitment meet through the same number, hence
        // the commitments 31101 to 31106 and 3110. Commitment 15 ends in a blank on purpose: the
        // trimming test needs it.
        for (const char* e : {"(10, 'Manutenção Predial', 1, 1, 1)", "(11, 'Desativado', 1, 0, 1)", "(12, 'Não Financeiro', 1, 1, 0)",
                              "(13, 'Receita', 3, 1, 1)", "(14, 'Não Operacional', 2, 1, 1)", "(15, 'Despesas Gerais ', 1, 1, 1)",
                              "(31101, 'Despesas Gerais', 1, 1, 1)", "(31102, 'Despesas da Matriz', 2, 1, 1)",
                              "(31103, 'Outra Empresa', 1, 1, 1)", "(3110, 'Despesas', 1, 1, 1)",
                              "(31104, 'Desativada', 1, 0, 1)", "(31105, 'Receita Financeira', 3, 1, 1)",
                              "(31106, 'Provisão', 1, 1, 0)"})
            Exec(std::string("insert into vorna_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, "
                             "tipo_empenho_financeiro) values ") + e);
        // Columns are commitment, company, object, account. For commitment 10 in company 1, object
        // 77 is the plain good case, 80 is linked but not the user's, 81 is linked but inactive,
        // and 79 points to account 999, which no row defines. Object 78 is linked for company 2
        // only. The commitments numbered like accounts get no link at all.
        for (const char* l : {"(10, 1, 77, 500)", "(10, 1, 80, 500)", "(10, 1, 79, 999)", "(10, 1, 81, 500)", "(10, 2, 78, 500)",
                              "(11, 1, 77, 500)", "(12, 1, 77, 500)", "(13, 1, 77, 500)", "(14, 1, 77, 500)",
                              "(15, 1, 77, 500)"})
            Exec(std::string("insert into vorna_ger.empenho_conta (codigo_empenho, codigo_empresa, codigo_objeto_custo, "
                             "codigo_conta_contabil) values ") + l);
        // Key and code differ (7 and 15, 8 and 16), so a test can tell whether the key or the
        // typed code was stored.
        Exec("insert into vorna_fis.historico (id_historico, codigo_historico, descricao) values (7, 15, 'Pagamento a fornecedor')");
        Exec("insert into vorna_fis.historico (id_historico, codigo_historico, descricao) values (8, 16, 'Adiantamento')");
    }

    // An update, not an insert, so the configuration row must already be there. Call it before the
    // dialog is shown, as the tests do.
    void Unificado(int valor) { Exec("update vorna.config_vorna set plano_contas_unificado = " + std::to_string(valor)); }
    // Inserts without replacing, so a second call would leave two rows for the same parameter; a
    // test that tries several values deletes the old row first.
    void VisualizaHistorico(int valor) {
        Exec("insert into vorna_fis.parametro_contabil (nome, valor_n) values ('p$_visualiza_historico_titulo_pagar', " +
             std::to_string(valor) + ")");
    }
    // A stored row of title 100 with its commitment's and object's descriptions.
    void LinhaCusto(int id, const std::string& empenho, int objeto, double valor, const std::string& origem = "") {
        // The left join keeps the row when the object does not exist: object 0 gives a cost row
        // with a commitment and no object. A commitment that is not in the table inserts nothing,
        // without an error. The commitment code is pasted unquoted, so pass a numeric one.
        Exec("insert into vorna_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, valor, codigo_empenho, "
             "descricao_empenho, codigo_objeto_custo, descricao_objeto_custo, origem) select " + std::to_string(id) + ", 100, " +
             std::to_string(valor) + ", e.codigo_empenho, '(' || trim(e.codigo_empenho) || ') ' || trim(e.descricao), " +
             "o.codigo_objeto_custo, o.descricao, '" + origem + "' from vorna_ger.empenho e left join vorna_ger.objeto_custo o "
             "on o.codigo_objeto_custo = " + std::to_string(objeto) + " where e.codigo_empenho = " + empenho);
    }

    // The payable list and detail on title 100 with its cost rows; the dialog shows a new row, or
    // the stored row `id`, for the script.
    void AbreCustos() {
        AbreTitulo(100);
        detalhe->AbreCustos();
    }
    // Scripts are written ahead: a test queues the user's steps on the driver, and only this call
    // opens the dialog in which they run. Checks placed after it therefore see the state the
    // dialog left behind. Lambdas that capture a loop's case by reference are fine, since they run
    // before the iteration ends.
    void Novo(UiDriver& usuario) {
        AbreCustos();
        F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(*detalhe->Q_Custo_Titulo_Pagar);
        Confere(usuario);
    }
    void Altera(UiDriver& usuario, int id) {
        AbreCustos();
        // A failed assertion leaves only this helper, not the test, so a missing row shows up as a
        // failure here and the dialog is never opened.
        ASSERT_TRUE(detalhe->Q_Custo_Titulo_Pagar->Locate("ID_CUSTO_TITULO_PAGAR", Variant(id)));
        F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(*detalhe->Q_Custo_Titulo_Pagar);
        Confere(usuario);
    }

    static UiDriver& Dialogo(UiDriver& usuario) { return usuario.ExpectForm("F_Titulo_Pagar_Detalhe_Custo"); }
    // The cast is unchecked, so it may only be used in steps that run while the cost dialog is the
    // current form, not while a pick list is.
    static TF_Titulo_Pagar_Detalhe_Custo& Custo(TCustomForm& f) { return static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(f); }
    // Reads the dialog's own record, including values typed but not yet saved; Custos below reads
    // the stored table instead.
    static std::string Campo(TCustomForm& f, const char* coluna) { return Custo(f).MainTable->FieldByName(coluna)->AsString(); }
    // The pick list's rows, column `coluna` (1-based), sorted.
    static std::vector<std::string> Opcoes(TCustomForm& f, int coluna) {
        TQuery& q = *static_cast<TF_PesquisaGlobal2&>(f).Query;
        std::vector<std::string> out;
        // The walk uses the pick list's own query and leaves it at the end. A step that goes on to
        // choose a row must Locate it afterwards, before B_OK.
        for (q.First(); !q.Eof(); q.Next()) out.push_back(q.Fields()[coluna - 1]->AsString());
        // Values are compared as text, so expected lists must be in text order, not numeric order.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Leaves without saving: a question raised on closing, such as the one about changed data,
    // gets No. If nothing was changed there is no question and the prepared answer goes unused.
    static void Sai(UiDriver& usuario) { usuario.Click("B_Sair").AnswerRemaining(mbNo); }

    // The argument is pasted in as SQL, so a caller can join several columns with || and compare
    // them in one string. The ordering puts the lowest key first when there is more than one row.
    std::string Custos(const std::string& colunas) {
        return Scalar("select " + colunas + " from vorna_fin.custo_titulo_pagar order by id_custo_titulo_pagar");
    }
};

TEST_F(CustoFixture, TheLedgerAccountDecidesWhetherTheRowTakesItsSingleCostObjectNoneOrAChoice) {
    Unificado(1);
    // preparo is SQL that alters the accounts before the case, empty for none. The other fields
    // are what the dialog must show once the commitment field has been left, starting from object
    // 79 already entered.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* objeto;
        const char* descricao;
        bool editavel;
    };
    // Order matters. One linked object replaces 79 by 77 and locks the field; no cost centre
    // clears 79 and locks it; two linked objects leave 79 as it was, for the user to change. The
    // last case adds a link that nothing removes, so the cases before it would no longer find a
    // single object if they ran later.
    for (const Caso& c :
         {Caso{"one linked object", "", "77", "(77) Manutenção", false},
          Caso{"no cost centre", "update vorna_fis.conta_contabil set possui_centro_custo = 0 where codigo_conta_contabil = 600",
               "", "", false},
          Caso{"two linked objects",
               "insert into vorna_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) values (600, 78)",
               "79", "Almoxarifado", true}}) {
        SCOPED_TRACE(c.nome);
        // Undoes the switch made by the second case, so the third starts from an account that
        // takes a cost centre again.
        Exec("update vorna_fis.conta_contabil set possui_centro_custo = 1 where codigo_conta_contabil = 600");
        if (*c.preparo) Exec(c.preparo);
        UiDriver usuario;
        Dialogo(usuario)
            .Do("unified labels",
                [](TCustomForm& f) {
                    EXPECT_EQ(Custo(f).Label_Empenho->Caption(), "Conta Contábil");
                    EXPECT_FALSE(Custo(f).Label_ContaContabil->Visible());
                    // an object typed before the account: the account may take it away
                    Custo(f).MainTable->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(79);
                    // Entered without the "(79)" prefix that a look-up would add, so finding
                    // exactly this text later shows that the account left the field untouched.
                    Custo(f).MainTable->FieldByName("DESCRICAO_OBJETO_CUSTO")->SetAsString("Almoxarifado");
                })
            .SetText("DBEdit_Empenho", "31101")
            .Focus("DBEdit_Valor")
            .Do("cost object", [&c](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "CODIGO_OBJETO_CUSTO"), c.objeto);
                EXPECT_EQ(Campo(f, "DESCRICAO_OBJETO_CUSTO"), c.descricao);
                EXPECT_EQ(Custo(f).DBEdit_ObjetoCusto->ReadOnly(), !c.editavel);
                EXPECT_EQ(Custo(f).B_ObjetoCusto->Enabled(), c.editavel);
            });
        // With a choice open, the button must offer the objects linked to account 600, now 77 and
        // 78. Object 79 is the user's too but is not linked, so it must be missing.
        if (c.editavel) {
            usuario.Click("B_ObjetoCusto")
                .ExpectForm("F_PesquisaGlobal2")
                .Do("only the account's objects of the user",
                    [](TCustomForm& f) { EXPECT_EQ(Opcoes(f, 2), (std::vector<std::string>{"77", "78"})); })
                .Click("B_Cancela");
        }
        Sai(usuario);
        Novo(usuario);
    }
}

TEST_F(CustoFixture, TheUnifiedSearchListsLeafAccountsOfTheCompanyOrItsHeadOfficeWithActiveFinancialExpenseCommitments) {
    Unificado(1);
    UiDriver usuario;
    Dialogo(usuario)
        .Focus("DBEdit_Empenho")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal2")
        .Do("accounts", [](TCustomForm& f) {
            // 31101 belongs to company 1 and 31102 to its head office, company 5. The other
            // accounts of the fixture each break one condition of the search.
            EXPECT_EQ(Opcoes(f, 2), (std::vector<std::string>{"31101", "31102"}));
            // The heading depends on the mode: without the unified chart the same column is called
            // "Código Empenho", as the full-row test checks.
            EXPECT_EQ(static_cast<TF_PesquisaGlobal2&>(f).Query->Fields()[1]->FieldName(), "Conta Contábil");
            // Brings the cursor back from the end, where Opcoes left it, so that B_OK takes this
            // row.
            ASSERT_TRUE(static_cast<TF_PesquisaGlobal2&>(f).Query->Locate("Conta Contábil", Variant(31102)));
        })
        .Click("B_OK")
        .Do("chosen", [](TCustomForm& f) {
            EXPECT_EQ(Campo(f, "CODIGO_EMPENHO"), "31102");
            EXPECT_EQ(Campo(f, "DESCRICAO_EMPENHO"), "(31102) Despesas da Matriz");
        });
    Sai(usuario);
    Novo(usuario);
}

TEST_F(CustoFixture, ARefusedCommitmentShowsItsModesWarningKeepsTheTypedCodeAndTheFocus) {
    struct Caso {
        int unificado;
        const char* codigo;
        const char* mensagem;
    };
    // With the unified chart: 31104 has an inactive commitment, 3110 is not a leaf, and 10 is a
    // commitment but no account number. Without it: 11 is inactive, 12 not financial, 13 in group
    // 3, 31101 would qualify but has no link row to any of the user's objects, and 999 does not
    // exist.
    for (const Caso& c : {Caso{1, "31104", kRecusaConta}, Caso{1, "3110", kRecusaConta}, Caso{1, "10", kRecusaConta},
                          Caso{0, "11", kRecusaEmpenho}, Caso{0, "12", kRecusaEmpenho}, Caso{0, "13", kRecusaEmpenho},
                          Caso{0, "31101", kRecusaEmpenho}, Caso{0, "999", kRecusaEmpenho}}) {
        SCOPED_TRACE(c.codigo);
        Unificado(c.unificado);
        UiDriver usuario;
        Dialogo(usuario)
            .SetText("DBEdit_Empenho", c.codigo)
            .Focus("DBEdit_Valor")
            .AnswerMessage(mbOK, c.mensagem)
            .Do("kept", [&c](TCustomForm& f) {
                // The wrong code stays for the user to correct, but without a description, and the
                // focus returns to the field although the script had moved on to the value.
                EXPECT_EQ(Campo(f, "CODIGO_EMPENHO"), c.codigo);
                EXPECT_EQ(Campo(f, "DESCRICAO_EMPENHO"), "");
                EXPECT_EQ(f.ActiveControl(), Custo(f).DBEdit_Empenho);
            });
        Sai(usuario);
        Novo(usuario);
        // Stops the test before index 0 is read from an empty list. The refusal comes first there,
        // because the closing question is raised only later, by Sai.
        ASSERT_FALSE(usuario.Messages().empty());
        EXPECT_EQ(usuario.Messages()[0].icon, mtWarning);
    }
}

TEST_F(CustoFixture, ACommitmentsDescriptionIsItsCodeInBracketsAndItsTrimmedText) {
    UiDriver usuario;
    Dialogo(usuario)
        .SetText("DBEdit_Empenho", "15")
        .Focus("DBEdit_Valor")
        .Do("description", [](TCustomForm& f) { EXPECT_EQ(Campo(f, "DESCRICAO_EMPENHO"), "(15) Despesas Gerais"); });
    Sai(usuario);
    Novo(usuario);
    EXPECT_EQ(usuario.Messages().size(), 1u) << usuario.Trail();   // only the closing question
}

// A commitment code is text: a ledger account "3.1.01" is typed as it stands and finds its
// description, with the unified chart and without it.
TEST_F(CustoFixture, ACommitmentCodeWithDotsIsTypedAsTextAndFindsItsDescription) {
    // Both modes need their own data for the same code: the account number is what the unified
    // look-up matches, while the other mode goes through the link to object 77, which the user
    // owns.
    Exec("insert into vorna_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, possui_centro_custo)"
         " values (610, 1, '3.1.01', 'Serviços de Terceiros', 0)");
    Exec("insert into vorna_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, tipo_empenho_financeiro)"
         " values ('3.1.01', 'Serviços de Terceiros', 1, 1, 1)");
    Exec("insert into vorna_ger.empenho_conta (codigo_empenho, codigo_empresa, codigo_objeto_custo, codigo_conta_contabil)"
         " values ('3.1.01', 1, 77, 610)");
    for (int unificado : {0, 1}) {
        SCOPED_TRACE(unificado);
        Unificado(unificado);
        UiDriver usuario;
        Dialogo(usuario)
            .SetText("DBEdit_Empenho", "3.1.01")
            .Focus("DBEdit_Valor")
            .Do("description", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "CODIGO_EMPENHO"), "3.1.01");
                EXPECT_EQ(Campo(f, "DESCRICAO_EMPENHO"), "(3.1.01) Serviços de Terceiros");
            });
        Sai(usuario);
        Novo(usuario);
        EXPECT_EQ(usuario.Messages().size(), 1u) << usuario.Trail();   // only the closing question
    }
}

TEST_F(CustoFixture, ACostObjectMustBeTheUsersActiveOneLinkedToTheCommitmentAndShowsItsLedgerAccount) {
    struct Caso {
        const char* objeto;
        bool aceito;
        const char* descricao;
        const char* conta;
    };
    // Object 79 is accepted with an empty account caption, because its link names account 999,
    // which has no row. 80 fails on the user, 81 on being inactive, and 78 because its link to
    // commitment 10 is for company 2.
    for (const Caso& c : {Caso{"77", true, "(77) Manutenção", "4.2.03 - Manutenção de Máquinas"}, Caso{"79", true, "(79) Almoxarifado", ""},
                          Caso{"80", false, "", ""}, Caso{"81", false, "", ""}, Caso{"78", false, "", ""}}) {
        SCOPED_TRACE(c.objeto);
        UiDriver usuario;
        Dialogo(usuario).SetText("DBEdit_Empenho", "10").SetText("DBEdit_ObjetoCusto", c.objeto).Focus("DBEdit_Valor");
        // The answer is queued only for refused objects; an accepted one must raise no warning at
        // this point.
        if (!c.aceito) usuario.AnswerMessage(mbOK, kRecusaObjeto);
        usuario.Do("object", [&c](TCustomForm& f) {
            EXPECT_EQ(Campo(f, "CODIGO_OBJETO_CUSTO"), c.objeto);
            EXPECT_EQ(Campo(f, "DESCRICAO_OBJETO_CUSTO"), c.descricao);
            EXPECT_EQ(Custo(f).Label_ContaContabil->Caption(), c.conta);
            // Without the unified chart the account label stays visible even when its text is
            // empty; only the unified mode hides it.
            EXPECT_TRUE(Custo(f).Label_ContaContabil->Visible());
            EXPECT_EQ(Custo(f).Label_Empenho->Caption(), "Empenho");
            if (!c.aceito) {
                EXPECT_EQ(f.ActiveControl(), Custo(f).DBEdit_ObjetoCusto);
            }
        });
        Sai(usuario);
        Novo(usuario);
    }
}

TEST_F(CustoFixture, WithTheUnifiedChartACostObjectMustBeOneOfTheAccountsWhenItHasSeveral) {
    Unificado(1);
    // A second object is needed for the user to have a choice at all. With object 77 alone the
    // account would fix the field and there would be nothing to type.
    Exec("insert into vorna_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) values (600, 78)");
    struct Caso {
        const char* objeto;
        bool aceito;
    };
    // 78 is linked to the account and belongs to the user. 79 is the user's but not linked, so
    // ownership alone is not enough. 80 is neither.
    for (const Caso& c : {Caso{"78", true}, Caso{"79", false}, Caso{"80", false}}) {
        SCOPED_TRACE(c.objeto);
        UiDriver usuario;
        Dialogo(usuario).SetText("DBEdit_Empenho", "31101").SetText("DBEdit_ObjetoCusto", c.objeto).Focus("DBEdit_Valor");
        if (!c.aceito)
            usuario.AnswerMessage(mbOK, "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, "
                                        "pode não estar ativo ou não pertencer a esta conta contábil! Verifique no cadastro "
                                        "de Conta Contábil!");
        usuario.Do("object", [&c](TCustomForm& f) {
            EXPECT_EQ(Campo(f, "CODIGO_OBJETO_CUSTO"), c.objeto);
            EXPECT_EQ(Campo(f, "DESCRICAO_OBJETO_CUSTO"), c.aceito ? "(78) Limpeza" : "");
        });
        Sai(usuario);
        Novo(usuario);
    }
}

TEST_F(CustoFixture, AStoredRowWhoseCostObjectIsNoLongerAllowedStillOpensAfterTheWarning) {
    // Object 80 is linked to commitment 10 but belongs to employee 2, so the stored row now fails
    // the same check as a typed one.
    LinhaCusto(1, "10", 80, 300);
    UiDriver usuario;
    // Queued ahead of the form step because the warning comes up while the row is being shown,
    // before the user can do anything in the dialog.
    usuario.AnswerMessage(mbOK, kRecusaObjeto);
    Dialogo(usuario).Do("open for correction", [](TCustomForm& f) {
        EXPECT_EQ(Campo(f, "CODIGO_OBJETO_CUSTO"), "80");
        // The link of 10 and 80 does name account 500, yet a refused object shows no account.
        EXPECT_EQ(Custo(f).Label_ContaContabil->Caption(), "");
        EXPECT_EQ(Custo(f).Label_Empenho->Caption(), "Empenho");
    });
    // A plain exit with no answer prepared: the warning alone must not count as a change that
    // brings up the closing question.
    usuario.Click("B_Sair");
    Altera(usuario, 1);
}

TEST_F(CustoFixture, TheCostObjectSearchOffersTheUsersActiveObjectsOfTheCommitment) {
    UiDriver usuario;
    Dialogo(usuario)
        .SetText("DBEdit_Empenho", "10")
        .Focus("DBEdit_ObjetoCusto")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal2")
        .Do("objects", [](TCustomForm& f) {
            // Commitment 10 has five links; 80 is another user's, 81 inactive and 78 linked for
            // company 2, which leaves two. 79 is offered although its account does not exist.
            EXPECT_EQ(Opcoes(f, 2), (std::vector<std::string>{"77", "79"}));
            ASSERT_TRUE(static_cast<TF_PesquisaGlobal2&>(f).Query->Locate("Código", Variant(77)));
        })
        .Click("B_OK")
        .Do("chosen", [](TCustomForm& f) {
            EXPECT_EQ(Campo(f, "DESCRICAO_OBJETO_CUSTO"), "(77) Manutenção");
            EXPECT_EQ(Custo(f).Label_ContaContabil->Caption(), "4.2.03 - Manutenção de Máquinas");
        });
    Sai(usuario);
    Novo(usuario);
}

TEST_F(CustoFixture, ASystemRowLocksItsCommitmentAndCostObjectButStillShowsItsLedgerAccount) {
    // The origin "A" is what makes this a system row; the rest is the ordinary good pair of
    // commitment 10 and object 77.
    LinhaCusto(1, "10", 77, 300, "A");
    UiDriver usuario;
    Dialogo(usuario).Do("locked", [](TCustomForm& f) {
        TF_Titulo_Pagar_Detalhe_Custo& d = Custo(f);
        // The controls are disabled outright rather than made read-only, and the buttons go with
        // the fields, so the pick lists cannot be used to change them either. The value stays open
        // to editing.
        for (TControl* c : std::initializer_list<TControl*>{d.DBEdit_Empenho, d.DBEdit_ObjetoCusto, d.B_Empenho, d.B_ObjetoCusto})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        EXPECT_EQ(d.Label_ContaContabil->Caption(), "4.2.03 - Manutenção de Máquinas");
        EXPECT_TRUE(d.DBEdit_Valor->Enabled());
    });
    Sai(usuario);
    Altera(usuario, 1);
    // No warning and no closing question: locking the fields and showing the account must not mark
    // the row as changed.
    EXPECT_TRUE(usuario.Messages().empty()) << usuario.Trail();

    // the next row the same dialog shows is an ordinary one again
    UiDriver novo;
    Dialogo(novo).Do("unlocked", [](TCustomForm& f) {
        EXPECT_TRUE(Custo(f).DBEdit_Empenho->Enabled());
        EXPECT_TRUE(Custo(f).B_ObjetoCusto->Enabled());
        EXPECT_EQ(Custo(f).Label_ContaContabil->Caption(), "");
    });
    Sai(novo);
    // Called directly because Novo would first open the title again, and the point is that the
    // dialog just used for a system row drops its locks.
    F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(*detalhe->Q_Custo_Titulo_Pagar);
    Confere(novo);
}

TEST_F(CustoFixture, TheHistoryPanelShowsOnlyWhenTheAccountingParameterIsOne) {
    struct Caso {
        int valor;   // -1: no parameter row
        bool visivel;
    };
    // Only the value 1 shows the panel. The value 2 guards against a test for "not zero", and -1
    // covers a database that has no such parameter.
    for (const Caso& c : {Caso{-1, false}, Caso{0, false}, Caso{2, false}, Caso{1, true}}) {
        SCOPED_TRACE(c.valor);
        // Clears the previous case's row, since the helper only inserts.
        Exec("delete from vorna_fis.parametro_contabil");
        if (c.valor >= 0) VisualizaHistorico(c.valor);
        UiDriver usuario;
        Dialogo(usuario).Do("panel", [&c](TCustomForm& f) { EXPECT_EQ(Custo(f).Panel_Historico->Visible(), c.visivel); });
        Sai(usuario);
        Novo(usuario);
    }
}

TEST_F(CustoFixture, ATypedHistoryCodeShowsItsDescriptionAndTheSaveFindsItsKey) {
    VisualizaHistorico(1);
    UiDriver usuario;
    Dialogo(usuario)
        .SetText("DBEdit_Empenho", "10")
        .SetText("DBEdit_ObjetoCusto", "77")
        .SetText("DBEdit_Historico", "16")
        .Focus("DBEdit_Valor")
        .Do("description", [](TCustomForm& f) { EXPECT_EQ(Campo(f, "DESCRICAO_HISTORICO"), "Adiantamento"); })
        .Click("B_Grava");
    Novo(usuario);
    // Code 16 was typed and key 8 is stored, so the save translated the one into the other.
    EXPECT_EQ(Custos("id_historico"), "8");
}

TEST_F(CustoFixture, SavingWithoutACommitmentIsRefusedBeforeAnythingIsPosted) {
    UiDriver usuario;
    Dialogo(usuario)
        .SetText("DBEdit_Valor", "300")
        .Click("B_Grava")
        .AnswerMessage(mbOK, "Cadastre um empenho válido!")
        .Do("still editing", [](TCustomForm& f) {
            // Still in insert state, so the refusal came before any post; the focus goes to the
            // field that has to be filled.
            EXPECT_EQ(Custo(f).MainTable->State(), dsInsert);
            EXPECT_EQ(f.ActiveControl(), Custo(f).DBEdit_Empenho);
        });
    Sai(usuario);
    Novo(usuario);
    // The refusal is the first message; the question raised by leaving with an unsaved value comes
    // after it.
    EXPECT_EQ(usuario.Messages()[0].icon, mtInformation);
    EXPECT_EQ(Custos("count(*)"), "0");
}

TEST_F(CustoFixture, AClosedIncomingInvoiceLeavesTheRowReadOnly) {
    UiDriver usuario;
    Dialogo(usuario).Do("locked", [](TCustomForm& f) {
        TF_Titulo_Pagar_Detalhe_Custo& d = Custo(f);
        // Two kinds of lock are expected. These three fields become read-only but are not in the
        // list of disabled controls below, so F3 can still be pressed in them and has to be
        // harmless.
        EXPECT_TRUE(d.DBEdit_Empenho->ReadOnly());
        EXPECT_TRUE(d.DBEdit_ObjetoCusto->ReadOnly());
        EXPECT_TRUE(d.DBEdit_Historico->ReadOnly());
        for (TControl* c : std::initializer_list<TControl*>{d.B_Empenho, d.B_ObjetoCusto, d.B_Historico, d.DBMemo_Observacao,
                                                            d.DBEdit_Valor, d.B_Novo, d.B_Grava})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        EXPECT_FALSE(d.Grava1->Enabled);
    });
    usuario.Focus("DBEdit_Empenho").PressKey(VK_F3);   // no pick list behind a disabled button
    Sai(usuario);
    AbreCustos();
    // The flag must be set after the title is open and before the dialog is shown. Novo does both
    // in one go, which is why its steps are written out here.
    detalhe->v_nota_entrada_fechado = 1;
    F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(*detalhe->Q_Custo_Titulo_Pagar);
    Confere(usuario);
}

TEST_F(CustoFixture, ClosingReopensTheTitlesTotalsWithOrWithoutSaving) {
    LinhaCusto(1, "10", 77, 300);
    UiDriver usuario;
    // The change to 450 is discarded by the No in Sai, so the stored value must still be 300 at
    // the end.
    Dialogo(usuario).SetText("DBEdit_Valor", "450");
    Sai(usuario);
    Altera(usuario, 1);
    // Closed by hand so that an open query afterwards can only come from the second, unchanged
    // visit to the dialog.
    detalhe->Q_Total_Custo->Close();
    UiDriver sem;
    Dialogo(sem).Click("B_Sair");
    F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(*detalhe->Q_Custo_Titulo_Pagar);
    Confere(sem);
    ASSERT_TRUE(detalhe->Q_Total_Custo->Active());
    EXPECT_EQ(detalhe->Q_Total_Custo->FieldByName("VALOR_DISTRIBUIDO")->AsFloat(), 300);
    // The title is worth 1.000 and the one row holds 300, which leaves 700 to distribute. A total
    // still counting the discarded 450 would give 550.
    EXPECT_EQ(detalhe->Q_Total_Custo->FieldByName("A_DISTRIBUIR")->AsFloat(), 700);
    EXPECT_EQ(Custos("valor"), "300");
}

TEST_F(CustoFixture, AFullRowEnteredThroughThePickListsIsStoredWithItsDescriptionsAndTheTotalsFollow) {
    VisualizaHistorico(1);
    UiDriver usuario;
    Dialogo(usuario)
        .SetText("DBEdit_Valor", "300")
        .Focus("DBEdit_Empenho")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal2")
        .Do("commitments of the user's objects",
            [](TCustomForm& f) {
                // 11 is inactive, 12 not financial and 13 in group 3. The commitments numbered
                // like accounts are missing because they have no link to an object of the user.
                EXPECT_EQ(Opcoes(f, 2), (std::vector<std::string>{"10", "14", "15"}));
                EXPECT_EQ(static_cast<TF_PesquisaGlobal2&>(f).Query->Fields()[1]->FieldName(), "Código Empenho");
                ASSERT_TRUE(static_cast<TF_PesquisaGlobal2&>(f).Query->Locate("Código Empenho", Variant(10)));
            })
        .Click("B_OK")
        .SetText("DBEdit_ObjetoCusto", "77")
        .Focus("DBEdit_Historico")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal2")
        .Do("histories", [](TCustomForm& f) {
            ASSERT_TRUE(static_cast<TF_PesquisaGlobal2&>(f).Query->Locate("Código", Variant(15)));
        })
        .Click("B_OK")
        .SetText("DBMemo_Observacao", "Manutenção de março")
        .Click("B_Grava");
    Novo(usuario);
    // Empty means that no look-up refused a value and that saving left no closing question behind.
    EXPECT_TRUE(usuario.Messages().empty()) << usuario.Trail();
    // The key was not typed: the first row stored in the empty table gets 1, and the title number
    // comes from the open title.
    EXPECT_EQ(Custos("id_custo_titulo_pagar || '|' || sequencial_titulo_pagar || '|' || valor"), "1|100|300");
    // History code 15 was picked and its key 7 is stored; the code and description are checked
    // through the rows' query below.
    EXPECT_EQ(Custos("codigo_empenho || '|' || codigo_objeto_custo || '|' || id_historico"), "10|77|7");
    TQuery& custos = *detalhe->Q_Custo_Titulo_Pagar;   // the descriptions are the rows' query's
    EXPECT_EQ(custos.FieldByName("DESCRICAO_EMPENHO")->AsString(), "(10) Manutenção Predial");
    EXPECT_EQ(custos.FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString(), "(77) Manutenção");
    EXPECT_EQ(custos.FieldByName("CODIGO_HISTORICO")->AsString() + "|" + custos.FieldByName("DESCRICAO_HISTORICO")->AsString(),
              "15|Pagamento a fornecedor");
    EXPECT_EQ(Custos("observacao"), "Manutenção de março");
    // Read without reopening anything here, so the dialog itself must have refreshed the totals
    // after the save.
    EXPECT_EQ(detalhe->Q_Total_Custo->FieldByName("VALOR_DISTRIBUIDO")->AsFloat(), 300);
    EXPECT_EQ(detalhe->Q_Total_Custo->FieldByName("A_DISTRIBUIR")->AsFloat(), 700);
}

TEST_F(CustoFixture, ForAReturnOfGoodsTheDialogPostsAndAppliesTheRowItselfAndLeavesTheCommitToTheCaller) {
    AbreCustos();
    // Set once the list and detail are open and before the dialog is shown, since it switches the
    // dialog to the path where the caller owns the transaction.
    lista->utiliza_devolucao = true;
    TDatabase& db = detalhe->Q_Custo_Titulo_Pagar->Database();
    db.StartTransaction();   // the assistant's own work around the row
    UiDriver usuario;
    Dialogo(usuario)
        .Do("no new row", [](TCustomForm& f) { EXPECT_FALSE(Custo(f).B_Novo->Enabled()); })
        .SetText("DBEdit_Valor", "250")
        .SetText("DBEdit_Empenho", "14")
        .SetText("DBEdit_ObjetoCusto", "77")
        .Click("B_Grava");
    // On this path the caller starts the new row and shows the dialog itself, instead of going
    // through NovoRegistro.
    detalhe->Q_Custo_Titulo_Pagar->Insert();
    F_Titulo_Pagar_Detalhe_Custo->ShowModal();
    Confere(usuario);
    EXPECT_TRUE(usuario.Messages().empty()) << usuario.Trail();
    EXPECT_EQ(Custos("valor || '|' || codigo_empenho"), "250|14");
    // Nothing pending means the row was applied to the database and not just posted to the query's
    // cache. The total to distribute, 1.000 less 250, already counts it.
    EXPECT_FALSE(detalhe->Q_Custo_Titulo_Pagar->UpdatesPending());
    EXPECT_EQ(detalhe->Q_Total_Custo->FieldByName("A_DISTRIBUIR")->AsFloat(), 750);
    // The transaction must still be open after the save. If the dialog had committed, the rollback
    // could not take the row away and the final count would not be 0.
    ASSERT_TRUE(db.InTransaction());
    db.Rollback();
    EXPECT_EQ(Custos("count(*)"), "0");
}

TEST_F(CustoFixture, AStoredRowShownWithTheUnifiedChartTakesTheCostObjectItsAccountFixes) {
    Unificado(1);
    // Object 0 matches nothing, so the row is stored with account 31101 and no cost object,
    // leaving the dialog to supply it.
    LinhaCusto(1, "31101", 0, 300);
    UiDriver usuario;
    Dialogo(usuario).Do("fixed by the account", [this](TCustomForm& f) {
        detalhe->plano_contas_unificado = 1;   // as the detail's showing takes it
        // Filled on showing, without the user leaving any field: account 600 has the single object
        // 77, so it is set and locked just as when the account is typed.
        EXPECT_EQ(Campo(f, "CODIGO_OBJETO_CUSTO"), "77");
        EXPECT_EQ(Campo(f, "DESCRICAO_OBJETO_CUSTO"), "(77) Manutenção");
        EXPECT_TRUE(Custo(f).DBEdit_ObjetoCusto->ReadOnly());
        EXPECT_FALSE(Custo(f).B_ObjetoCusto->Enabled());
        EXPECT_EQ(Custo(f).Q_ContaContabil->FieldByName("codigo_conta_contabil")->AsString(), "600");
    });
    usuario.Click("B_Grava");
    Altera(usuario, 1);
    EXPECT_TRUE(usuario.Messages().empty()) << usuario.Trail();
    // The object supplied on showing is stored by the save, though the user typed nothing.
    EXPECT_EQ(Custos("codigo_objeto_custo"), "77");
    EXPECT_EQ(detalhe->Q_Custo_Titulo_Pagar->FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString(), "(77) Manutenção");
}

TEST_F(CustoFixture, ClosingAChangedReturnOfGoodsRowSavesOnYesAndDropsTheChangesOnNo) {
    for (const TMsgDlgBtn resposta : {mbNo, mbYes}) {
        SCOPED_TRACE(resposta == mbYes ? "yes" : "no");
        // Each answer starts from an empty table, so the counts 0 and 1 do not depend on the order
        // of the two passes.
        Exec("delete from vorna_fin.custo_titulo_pagar");
        AbreCustos();
        lista->utiliza_devolucao = true;
        UiDriver usuario;
        Dialogo(usuario).SetText("DBEdit_Valor", "120").SetText("DBEdit_Empenho", "10").SetText("DBEdit_ObjetoCusto", "77").Click("B_Sair").AnswerMessage(
            resposta, "Dados alterados. Deseja gravar o registro?");
        detalhe->Q_Custo_Titulo_Pagar->Insert();
        F_Titulo_Pagar_Detalhe_Custo->ShowModal();
        Confere(usuario);
        ASSERT_EQ(usuario.Messages().size(), 1u);
        // There is no Cancel: whoever leaves a changed row here must either save it or lose it.
        EXPECT_EQ(usuario.Messages()[0].buttons, (TMsgDlgButtons{mbYes, mbNo}));
        EXPECT_EQ(Custos("count(*)"), resposta == mbYes ? "1" : "0");
        // Holds for both answers: Yes applies the row and No discards it, so no cached change is
        // left for a later save to pick up by accident.
        EXPECT_FALSE(detalhe->Q_Custo_Titulo_Pagar->UpdatesPending());
        EXPECT_EQ(detalhe->Q_Total_Custo->FieldByName("VALOR_DISTRIBUIDO")->AsFloat(), resposta == mbYes ? 120 : 0);
    }
}

TEST_F(CustoFixture, BeforePostTheHistoryKeyFollowsItsCodeAndAUnifiedAccountChecksTheCostObject) {
    AbreCustos();
    TQuery& custos = *detalhe->Q_Custo_Titulo_Pagar;
    // The row is filled and posted on the query itself, with no dialog involved, so what follows
    // tests the rules that run before a post wherever the row comes from.
    custos.Insert();
    custos.FieldByName("CODIGO_EMPENHO")->SetAsInteger(10);
    custos.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(77);
    custos.FieldByName("CODIGO_HISTORICO")->SetAsInteger(16);
    custos.Post();
    // Only the code 16 was set; the post looked up the matching key.
    EXPECT_EQ(custos.FieldByName("ID_HISTORICO")->AsString(), "8");

    Exec("insert into vorna_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) values (600, 78)");
    // Set by hand on both forms because this test leaves the configuration table alone and shows
    // no dialog that could pass the mode on.
    F_Titulo_Pagar_Detalhe_Custo->plano_contas_unificado = 1;
    detalhe->plano_contas_unificado = 1;
    struct Caso {
        int objeto;
        bool aceito;
    };
    // With 77 and 78 linked to account 31101, object 79 is refused even though the user owns it,
    // and 78 passes.
    for (const Caso& c : {Caso{79, false}, Caso{78, true}}) {
        SCOPED_TRACE(c.objeto);
        UiDriver usuario;
        if (!c.aceito)
            usuario.AnswerMessage(mbOK, "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
        custos.Insert();
        custos.FieldByName("CODIGO_EMPENHO")->SetAsInteger(31101);
        custos.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(c.objeto);
        if (c.aceito) {
            custos.Post();
        } else {
            // The refusal shows its own message and then aborts the post; EAbort is the silent
            // exception, so no second error appears. The answer had to be queued before, as the
            // message comes up inside Post.
            EXPECT_THROW(custos.Post(), EAbort);
            EXPECT_EQ(usuario.Messages().at(0).icon, mtError);
            // The refused row is still being edited; cancelling it lets the next case start its
            // own insert cleanly.
            custos.Cancel();
        }
        // Confere is not called here, so this is what proves that the expected message really
        // appeared and was answered.
        EXPECT_EQ(usuario.StepsLeft(), 0);
    }
}

TEST_F(CustoFixture, TheCommitmentsLedgerAccountIsFoundThroughItsLinkForTheCompanyAndObject) {
    struct Caso {
        // Commitment, company and object as SQL text, which allows a case to pass a literal null.
        const char* argumentos;
        const char* conta;
    };
    // 10, 1, 77 reaches account 500 and gives its number. Object 79 leads to account 999, which
    // does not exist; company 2 links commitment 10 to object 78 only, not 77; a null object
    // matches no link. These three give null, which Scalar returns as "<null>".
    for (const Caso& c : {Caso{"10, 1, 77", "4.2.03"}, Caso{"10, 1, 79", "<null>"}, Caso{"10, 2, 77", "<null>"},
                          Caso{"10, 1, null", "<null>"}, Caso{"15, 1, 77", "4.2.03"}}) {
        SCOPED_TRACE(c.argumentos);
        EXPECT_EQ(Scalar(std::string("select vorna_fin.procura_conta_empenho(") + c.argumentos + ") from dual"), c.conta);
    }
}

}  // namespace
}  // namespace vorna::test
