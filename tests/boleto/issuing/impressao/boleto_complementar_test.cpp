// The complementary boleto of a receivable title: what the form proposes from the title detail,
// the checks of its edits and searches, saving and undoing the new title, its view and the print
// of its boleto through the homologation gate, the boleto dialog, the stored boleto or the
// registration service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "impressao_fixture.h"
#include "platform/base/SysUtils.h"
#include "platform/db/DB.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Keys.h"
#include "platform/ui/cxEdits.h"

namespace vorna::test {

namespace {

using TComplementar = TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;

// AbreComplementar opens the detail and builds the form on it. A test then either queues a script
// in driver_ and calls Mostra, or calls MostraEFecha and works on the edits and handlers of the
// closed form directly. Steps have to be queued before the call that shows the form, because
// ShowModal returns when the script has closed it.
class BoletoComplementar : public ImpressaoFixture {
protected:
    void SetUp() override {
        ImpressaoFixture::SetUp();
        // Titles 5001 and 5002 of the same client and species "DM", booked to commitment 10;
        // the company splits instalments with "-".
        Exec("update vorna_fin.parametros set separador_sufixo_parcela = '-' where codigo_empresa = 1");
        Exec("insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DM', 'Duplicata')");
        // Commitment 10 is active and financial, 11 is inactive and 12 is active but not
        // financial, one for each answer of the commitment check.
        Exec("insert into vorna_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) values "
             "(10, 'Receita de vendas', 1, 1), (11, 'Receita antiga', 0, 1), (12, 'Receita de serviços', 1, 0)");
        // All titles get the fine of 10, which the updated values below contain once a title is
        // overdue.
        Exec("update vorna_fin.titulo_receber set sequencial_especie_titulo = 1, codigo_empenho = 10, multa = 10");
        // The inner quotes belong to the value: AlteraTitulo is given SQL text. With instalments 1
        // and 2 taken, the next free number of the series is "000123-3".
        AlteraTitulo(5001, {{"numero_titulo", "'000123-1'"}, {"sequencial_conta_corrente", "341"}});
        AlteraTitulo(5002, {{"numero_titulo", "'000123-2'"}});
    }
    void TearDown() override {
        // The form was built on the detail, so it has to go before the base class takes the detail
        // down.
        complementar_.reset();
        ImpressaoFixture::TearDown();
    }
    // The list and the detail on `titulo`, then the complementary form for it.
    void AbreComplementar(int titulo) {
        // Same order as in TearDown: the old form goes before Abre puts another detail in place.
        complementar_.reset();
        Abre(titulo);
        // Only the complementary form opens the boleto dialog here.
        F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
        form_.reset();
        complementar_ = std::make_unique<TComplementar>(detalhe_.get());
        F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = complementar_.get();
    }
    // Shown under the script, which must end the form itself.
    void Mostra() {
        complementar_->ShowModal();
        ASSERT_FALSE(driver_.Failed()) << driver_.Failure();
    }
    // The form shown and closed at once, its state kept for the test.
    void MostraEFecha() {
        driver_.Click("B_Sair");
        Mostra();
    }
    std::string Ultima() const { return driver_.Messages().empty() ? "" : driver_.Messages().back().text; }
    // The first title saved in a test gets key 1, the next key 2, so the tests ask for new titles
    // by these numbers.
    std::string Titulo(int chave, const char* coluna) {
        return Scalar(std::string("select ") + coluna + " from vorna_fin.titulo_receber where sequencial_titulo_receber = " +
                      std::to_string(chave));
    }
    // The saving script: the form shown, "Gravar" clicked and its box answered.
    UiDriver& Grava(UiDriver& d) {
        return d.Click("B_Gravar").AnswerMessage(mbOK, "Conversão realizada com sucesso! Gerado a Chave 1");
    }
    // A second account numbered 4567 at the Itaú agency.
    void OutraConta4567() {
        // Same bank and number as account 341, so the number alone no longer tells the two apart;
        // just the keys 341 and 342 do.
        Exec("insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, codigo_banco,"
             " numero_conta, digito, nome) values (342, 341, 1, 341, '4567', '1', 'Conta Dois')");
        // Gives the first account a name with "Conta" in it, so that a search for that word finds
        // both.
        AlteraConta({{"nome", "'Conta Um'"}});
    }
    // homologado is left null: the pair exists, which opens the gate, but is still in
    // homologation.
    void Homologacao() {
        Exec("insert into vorna_fin.homologacao_boleto (id_homologacao_boleto, sequencial_conta_corrente, id_especie_cobranca)"
             " values (1, 341, 1)");
    }

    std::unique_ptr<TComplementar> complementar_;
};

TEST_F(BoletoComplementar, ShowingFillsTheEditsFromTheDetailAndProposesTheNextFreeNumber) {
    // A correspondent bank: the edits take its bank and account, the labels the title's own names.
    Exec("insert into vorna_fin.banco (codigo_banco, nome) values (320, 'BIC')");
    Exec("insert into vorna_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, codigo_banco, numero_conta, nome)"
         " values (320, 1, 320, '8899', 'Conta BIC')");
    AlteraConta({{"nome", "'Conta Itaú'"}});
    AlteraTitulo(5001, {{"sequencial_conta_corrente", "341"}, {"banco_correspondente", "320"}, {"seq_conta_correspondente", "320"}});
    struct Caso {
        const char* vencimento;
        const char* proposto;   // the later of the server date and the due date
        const char* atualizado;
    };
    // The server date is 02/04/2025. A title due on 10/04/2025 is not overdue and keeps both its
    // date and 1.234,56; one due on 01/03/2025 gets the server date and the fine, 1.234,56 + 10 =
    // 1.244,56.
    const Caso casos[] = {{"10/04/2025", "10/04/2025", "1.234,56"}, {"01/03/2025", "02/04/2025", "1.244,56"}};
    for (const Caso& c : casos) {
        AlteraTitulo(5001, {{"data_vencimento", Data(c.vencimento)}});
        AbreComplementar(5001);
        MostraEFecha();
        TComplementar& f = *complementar_;
        EXPECT_EQ(f.txtCliente->Caption(), "1001 - Cliente Demonstração Ltda");
        EXPECT_EQ(f.edtContaContabil->Value(), 10);
        EXPECT_EQ(f.txtDescricaoContaContabil->Caption(), "Receita de vendas");
        EXPECT_EQ(f.edtEspecieCobranca->Value(), 1);
        EXPECT_EQ(f.edtBanco->Value(), 320);
        // The edit shows the account's number, 8899, while the field below holds its key, 320. The
        // key is what tells accounts with equal numbers apart.
        EXPECT_EQ(f.edtContaCorrente->Value(), 8899);
        EXPECT_EQ(f.v_sequencial_conta_corrente, 320);
        EXPECT_EQ(f.txtDescricaoBanco->Caption(), "Itaú");
        EXPECT_EQ(f.txtDescricaoContaCorrente->Caption(), "Conta Itaú");
        EXPECT_EQ(f.edtDataVencimento->Text(), c.proposto);
        EXPECT_EQ(f.txtValor->Caption(), c.atualizado);
        // Instalment 2 is taken by title 5002.
        EXPECT_EQ(f.edtTitulo->Text(), "000123-3");
        EXPECT_EQ(f.B_Gravar->Caption(), "&Gravar");
        EXPECT_EQ(f.B_Gravar->Left, 1);
        // Details and print need a saved title, so both stay disabled until "Gravar" has
        // succeeded.
        EXPECT_FALSE(f.b_detalhe->Enabled());
        EXPECT_FALSE(f.b_imprime->Enabled());
        // Item 0 is the open value: the caption drops the fine and reads 1.234,56 in both cases.
        f.cxRadioGroupValor->SetItemIndex(0);
        f.cxRadioGroupValorClick(nullptr);
        EXPECT_EQ(f.txtValor->Caption(), "1.234,56");
    }
}

TEST_F(BoletoComplementar, TheNumberSearchComparesWholeNumbersAndStopsWhenAProposalRepeats) {
    // "%" matches nothing as a pattern: "000123-2" is free although "000123%" would match.
    AlteraTitulo(5002, {{"numero_titulo", "'000123%'"}});
    AbreComplementar(5001);
    MostraEFecha();
    EXPECT_EQ(complementar_->edtTitulo->Text(), "000123-2");
    // Without a separator every title proposes "22", which title 5002 carries: the search stops.
    Exec("update vorna_fin.parametros set separador_sufixo_parcela = null where codigo_empresa = 1");
    // The next proposal would be "22" again, so going on would never find a free number. The taken
    // number is left in the edit.
    AlteraTitulo(5002, {{"numero_titulo", "'22'"}});
    AbreComplementar(5001);
    MostraEFecha();
    EXPECT_EQ(complementar_->edtTitulo->Text(), "22");
    // A suffix after the third separator stays after "/".
    Exec("update vorna_fin.parametros set separador_sufixo_parcela = '-' where codigo_empresa = 1");
    // Title 5002 still carries "22" from the step above, so instalment 2 of this series is free.
    // The third part, "X", is not carried over.
    AlteraTitulo(5001, {{"numero_titulo", "'000123-1-X-S'"}});
    AbreComplementar(5001);
    MostraEFecha();
    EXPECT_EQ(complementar_->edtTitulo->Text(), "000123-2/S");
}

TEST_F(BoletoComplementar, ATitleOfTheSeriesWithoutSpeciesTakesItsNumber) {
    // Title 5002 carries "000123-2": taken when it is of the source's species or of none.
    Exec("insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (2, 'NP', 'Nota')");
    struct Caso {
        const char* especie;   // of title 5002
        const char* proposto;
    };
    // Species 1 is the source title's own, so the number counts as taken and 3 is proposed. A null
    // species blocks it too, while species 2 leaves "000123-2" free.
    for (const Caso& c : {Caso{"1", "000123-3"}, Caso{"null", "000123-3"}, Caso{"2", "000123-2"}}) {
        SCOPED_TRACE(c.especie);
        // The value goes in as SQL text, so "null" gives the title no species.
        AlteraTitulo(5002, {{"sequencial_especie_titulo", c.especie}});
        AbreComplementar(5001);
        MostraEFecha();
        EXPECT_EQ(complementar_->edtTitulo->Text(), c.proposto);
    }
}

TEST_F(BoletoComplementar, TheSpeciesEditFillsAndLocksTheBankOfACollectionSpecies) {
    Exec("insert into vorna_fin.banco (codigo_banco, nome) values (237, 'Bradesco')");
    AbreComplementar(5001);
    MostraEFecha();
    TComplementar& f = *complementar_;
    // An empty species stands for all of them: it neither changes the bank typed before nor locks
    // it.
    f.edtEspecieCobranca->Clear();
    f.edtBanco->SetValue(237);
    f.edtEspecieCobrancaExit(nullptr);
    EXPECT_EQ(f.txtDescricaoEspecieCobranca->Caption(), "< Todos >");
    EXPECT_EQ(f.edtBanco->Value(), 237);
    EXPECT_TRUE(f.edtBanco->Enabled());

    // The bank of species 1 replaces the 237 typed above, and the edit is locked together with its
    // search button so that the two cannot drift apart.
    f.edtEspecieCobranca->SetValue(1);
    f.edtEspecieCobrancaExit(nullptr);
    EXPECT_EQ(f.txtDescricaoEspecieCobranca->Caption(), "Cobrança Itaú");
    EXPECT_EQ(f.edtBanco->Value(), 341);
    EXPECT_EQ(f.txtDescricaoBanco->Caption(), "Itaú");
    EXPECT_EQ(f.OldCodBanco, 341);
    EXPECT_FALSE(f.edtBanco->Enabled());
    EXPECT_FALSE(f.btnBanco->Enabled());
    EXPECT_EQ(f.edtBanco->Color, clBtnFace);
    // The account's text and key are cleared together; a key left alone would still point to an
    // account that the edit no longer shows.
    EXPECT_EQ(f.edtContaCorrente->Text(), "");
    EXPECT_EQ(f.v_sequencial_conta_corrente, 0);

    // A title with a correspondent bank keeps its bank free.
    AlteraTitulo(5001, {{"banco_correspondente", "237"}});
    AbreComplementar(5001);
    MostraEFecha();
    complementar_->edtBanco->SetValue(237);
    // Species 1 again, but here its bank 341 does not replace 237.
    complementar_->edtEspecieCobrancaExit(nullptr);
    EXPECT_EQ(complementar_->edtBanco->Value(), 237);
    EXPECT_TRUE(complementar_->edtBanco->Enabled());
}

TEST_F(BoletoComplementar, TheBankEditRefusesAnUnknownBankAndCanBringTheDefaultAccount) {
    AbreComplementar(5001);
    MostraEFecha();
    TComplementar& f = *complementar_;
    f.edtBanco->SetValue(999);
    // The message is shown first and EAbort then stops the caller, so code after the exit does not
    // go on with an unknown bank.
    EXPECT_THROW(f.edtBancoExit(nullptr), EAbort);
    EXPECT_EQ(Ultima(), "Banco inválido! Verifique!");
    // An empty bank is accepted: code 0, an empty name and no exception.
    f.edtBanco->Clear();
    f.edtBancoExit(nullptr);
    EXPECT_EQ(f.NewCodBanco, 0);
    EXPECT_EQ(f.txtDescricaoBanco->Caption(), "");

    // With the setting on, a changed bank brings its default account; an unchanged one does not.
    Exec("update vorna.config_vorna set conta_corrente_titulo_receber = 1");
    // The change is measured between entering and leaving the edit. From 0 to 341 brings account
    // 4567, while 341 to 341 leaves the account empty.
    for (bool mudou : {false, true}) {
        f.edtContaCorrente->Clear();
        // Text and key are cleared in each round, so values left by the show or by the previous
        // round cannot pass for the default account.
        f.v_sequencial_conta_corrente = 0;
        f.edtBanco->SetValue(mudou ? 0 : 341);
        // Must run before the new value is set, since it is what remembers the bank the edit had
        // on entry.
        f.edtBancoEnter(nullptr);
        f.edtBanco->SetValue(341);
        f.edtBancoExit(nullptr);
        EXPECT_EQ(f.NewCodBanco, 341);
        EXPECT_EQ(f.edtContaCorrente->Text(), mudou ? "4567" : "") << mudou;
        EXPECT_EQ(f.v_sequencial_conta_corrente, mudou ? 341 : 0) << mudou;
    }
}

TEST_F(BoletoComplementar, TwoAccountsWithTheNumberAskForTheAccountInTheSearch) {
    OutraConta4567();
    const std::string aviso = "Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na "
                              "pesquisa a seguir!";
    AbreComplementar(5001);
    MostraEFecha();
    TComplementar& f = *complementar_;
    // Cancelled: no account.
    driver_.AnswerMessage(mbOK, aviso).ExpectForm("F_PesquisaGlobal").Click("B_Cancela");
    f.edtContaCorrente->SetValue(4567);
    f.edtContaCorrenteExit(nullptr);
    ASSERT_FALSE(driver_.Failed()) << driver_.Failure();
    // Cancelling clears the number that was typed, its name and its key, so no half-chosen account
    // remains.
    EXPECT_EQ(f.edtContaCorrente->Value(), 0);
    EXPECT_EQ(f.txtDescricaoContaCorrente->Caption(), "");
    EXPECT_EQ(f.v_sequencial_conta_corrente, 0);
    // Chosen: its key, from the accounts of the bank whose names match the word.
    std::vector<std::string> listadas;
    driver_.AnswerMessage(mbOK, aviso)
        .ExpectForm("F_PesquisaGlobal")
        .SetText("Word_Search", "conta")
        .Click("B_Pesquisa")
        .Do("listadas", [&](TCustomForm&) {
            // Reading the list leaves the query at its end, so Locate has to put it on account 342
            // before "B_OK" takes the current row.
            for (TQuery& q = *F_PesquisaGlobal->Query; !q.Eof(); q.Next()) listadas.push_back(q.FieldByName("ID")->AsString());
            F_PesquisaGlobal->Query->Locate("ID", Variant(342));
        })
        .Click("B_OK");
    f.edtContaCorrente->SetValue(4567);
    f.edtContaCorrenteExit(nullptr);
    ASSERT_FALSE(driver_.Failed()) << driver_.Failure();
    EXPECT_EQ(listadas, (std::vector<std::string>{"341", "342"}));
    EXPECT_EQ(f.v_sequencial_conta_corrente, 342);
    // A single account is found by its number.
    Exec("update vorna_fin.conta_corrente set numero_conta = '4568' where sequencial_conta_corrente = 342");
    f.edtContaCorrente->SetValue(4568);
    f.edtContaCorrenteExit(nullptr);
    EXPECT_EQ(f.v_sequencial_conta_corrente, 342);
    EXPECT_EQ(f.txtDescricaoContaCorrente->Caption(), "Conta Dois");
}

TEST_F(BoletoComplementar, F3RunsTheSearchOfAnEditWhoseButtonIsEnabled) {
    Exec("insert into vorna_fin.banco (codigo_banco, nome) values (237, 'Bradesco')");
    AbreComplementar(5001);
    MostraEFecha();
    TComplementar& f = *complementar_;
    // Taking the first hit of "brad" brings the bank's code and, from the same call, its name.
    driver_.ExpectForm("F_PesquisaGlobal")
        .SetText("Word_Search", "brad")
        .Click("B_Pesquisa")
        .Click("B_OK");
    unsigned short tecla = VK_F3;
    f.edtBancoKeyDown(nullptr, tecla, ssNone);
    ASSERT_FALSE(driver_.Failed()) << driver_.Failure();
    // The handler sets the key to 0, which marks it as used so that it is not processed further.
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(f.edtBanco->Value(), 237);
    EXPECT_EQ(f.txtDescricaoBanco->Caption(), "Bradesco");
    // A disabled button: the key does nothing.
    const size_t vistas = driver_.FormsShown().size();
    f.btnBanco->SetEnabled(false);
    tecla = VK_F3;
    f.edtBancoKeyDown(nullptr, tecla, ssNone);
    EXPECT_EQ(driver_.FormsShown().size(), vistas);
    // The species search returns its first column, then runs the exit.
    driver_.ExpectForm("F_PesquisaGlobal").Click("B_OK");
    tecla = VK_F3;
    f.edtEspecieCobrancaKeyDown(nullptr, tecla, ssNone);
    ASSERT_FALSE(driver_.Failed()) << driver_.Failure();
    EXPECT_EQ(f.edtEspecieCobranca->Value(), 1);
    // The name is filled by the exit handler, so finding it here shows that the search ran the
    // exit too.
    EXPECT_EQ(f.txtDescricaoEspecieCobranca->Caption(), "Cobrança Itaú");
}

TEST_F(BoletoComplementar, TheCommitmentSearchListsActiveFinancialCommitmentsOfRevenueGroups) {
    // Groups of type "R" and "I" are listed, type "D" is not.
    Exec("insert into vorna_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) values "
         "(1, 'Receitas', 'R'), (2, 'Investimentos', 'I'), (3, 'Despesas', 'D')");
    // The three commitments of SetUp all go to the revenue group, so 11 is left out just for being
    // inactive and 12 for not being financial.
    Exec("update vorna_ger.empenho set codigo_grupo_empenho = 1");
    // All three are active and financial, and only their group differs: 13 is listed, 14 falls out
    // by its group's type and 15 for having none.
    Exec("insert into vorna_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho) values "
         "(13, 'Receita de aplicações', 1, 1, 2), (14, 'Receita a pagar', 1, 1, 3), (15, 'Receita sem grupo', 1, 1, null)");
    AbreComplementar(5001);
    MostraEFecha();
    std::vector<std::string> listados;
    // The names all contain the word, so whatever is missing from the list was left out by the
    // filter. The list is read while the search is open, and the search is then cancelled.
    driver_.ExpectForm("F_PesquisaGlobal")
        .SetText("Word_Search", "receita")
        .Click("B_Pesquisa")
        .Do("listados", [&](TCustomForm&) {
            for (TQuery& q = *F_PesquisaGlobal->Query; !q.Eof(); q.Next())
                listados.push_back(q.FieldByName("Código")->AsString());
        })
        .Click("B_Cancela");
    complementar_->btnContaContabilClick(nullptr);
    ASSERT_FALSE(driver_.Failed()) << driver_.Failure();
    EXPECT_EQ(listados, (std::vector<std::string>{"10", "13"}));
}

TEST_F(BoletoComplementar, AnInactiveCommitmentOrLedgerAccountIsRefused) {
    // Ledger accounts of company 1: "10" and "11" are leaves, "12" has "1201" below it.
    Exec("insert into vorna_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta) values "
         "(1, 1, '10'), (2, 1, '11'), (3, 1, '12'), (4, 1, '1201')");
    struct Caso {
        int unificado;
        int empenho;
        const char* aviso;   // empty: accepted
    };
    // Without the unified chart the flags of the commitment decide, and the unknown code 99 gets
    // the text of an inactive one. With it, ledger account 11 is a leaf like 10, and what sets it
    // apart is that commitment 11 is inactive.
    const Caso casos[] = {
        {0, 10, ""},
        {0, 11, "Empenho Desativado!!"},
        {0, 12, "Empenho não ativado para Financeiro!!"},
        {0, 99, "Empenho Desativado!!"},
        {1, 10, ""},
        {1, 11, "Conta Contábil Desativada!!"},
        {1, 12, "Conta Contábil Desativada!!"},   // no leaf account: "12" has an account below it
    };
    for (const Caso& c : casos) {
        AbreComplementar(5001);
        MostraEFecha();
        // Set on the detail, where the form's check reads it. The form is opened anew for each
        // case, so the value comes after AbreComplementar.
        detalhe_->plano_contas_unificado = c.unificado;
        complementar_->edtContaContabil->SetValue(c.empenho);
        const size_t antes = driver_.Messages().size();
        if (*c.aviso) {
            EXPECT_THROW(complementar_->edtContaContabilExit(nullptr), EAbort) << c.empenho;
            EXPECT_EQ(Ultima(), c.aviso) << c.unificado << " " << c.empenho;
        } else {
            // Accepted means no exception and no new message; the count taken before tells this
            // apart from messages of earlier cases.
            complementar_->edtContaContabilExit(nullptr);
            EXPECT_EQ(driver_.Messages().size(), antes) << c.empenho;
        }
    }
    // The unified chart's check also hands the commitment to the detail.
    EXPECT_EQ(detalhe_->MainTable->State(), dsEdit);
}

TEST_F(BoletoComplementar, SavingMakesTheTitleAndUndoingRemovesIt) {
    AbreComplementar(5001);
    complementar_->v_origem_processo = "S";
    // One modal run: save, refuse the undo, accept it, then save again with other values. The Do
    // steps check the database between the clicks, while the form is still open. Undoing removes
    // the title and its conversion item but does not give key 1 back, so the second save reports
    // key 2.
    Grava(driver_)
        .Do("desfazer", [&](TCustomForm&) {
            EXPECT_EQ(complementar_->B_Gravar->Caption(), "&Desfazer");
            EXPECT_TRUE(complementar_->b_detalhe->Enabled());
            EXPECT_TRUE(complementar_->b_imprime->Enabled());
        })
        .Click("B_Gravar")
        .AnswerMessage(mbNo, "Deseja realmente desfazer a Conversão do Título?")
        .Do("mantido", [&](TCustomForm&) { EXPECT_EQ(Conta("vorna_fin.titulo_receber where sequencial_titulo_receber = 1"), 1); })
        .Click("B_Gravar")
        .AnswerMessage(mbYes, "Deseja realmente desfazer a Conversão do Título?")
        .AnswerMessage(mbOK, "Conversão desfeita com sucesso!")
        .Do("gravar", [&](TCustomForm&) {
            EXPECT_EQ(complementar_->B_Gravar->Caption(), "&Gravar");
            EXPECT_FALSE(complementar_->b_imprime->Enabled());
            EXPECT_EQ(Conta("vorna_fin.titulo_receber where sequencial_titulo_receber = 1"), 0);
            EXPECT_EQ(Conta("vorna_fin.item_conversao_receber"), 0);
        })
        // "Aberto" this time: the open value.
        .Do("aberto", [&](TCustomForm&) {
            complementar_->cxRadioGroupValor->SetItemIndex(0);
            complementar_->edtTitulo->SetText("000123-9");
        })
        .Click("B_Gravar")
        .AnswerMessage(mbOK, "Conversão realizada com sucesso! Gerado a Chave 2")
        .Click("B_Sair");
    // The row changes after the detail was opened. The saved due date checked below is
    // nevertheless 10/04/2025, neither the date now in the source row nor the server date.
    AlteraTitulo(5001, {{"data_vencimento", Data("01/03/2025")}});
    Mostra();
    EXPECT_EQ(Titulo(2, "numero_titulo"), "000123-9");
    // The open value is saved without the fine of 10 that the updated value of an overdue title
    // has.
    EXPECT_EQ(Titulo(2, "valor"), "1234.56");
    // The new title points back to the one it was made from.
    EXPECT_EQ(Titulo(2, "sequencial_titulo_anterior"), "5001");
    EXPECT_EQ(Titulo(2, "codigo_empenho"), "10");
    EXPECT_EQ(Titulo(2, "id_especie_cobranca"), "1");
    EXPECT_EQ(Titulo(2, "codigo_banco"), "341");
    EXPECT_EQ(Titulo(2, "data_vencimento"), Scalar("select " + Data("10/04/2025") + " from dual"));
}

TEST_F(BoletoComplementar, SavingChecksTheBankAndTheAccountFirst) {
    struct Caso {
        const char* banco;
        const char* conta;
        const char* aviso;
    };
    // The first case fails on the bank although 4567 is a real account; the second has a valid
    // bank but no account 1111 in it.
    const Caso casos[] = {
        {"999", "4567", "Banco inválido! Verifique!"},
        {"341", "1111", "Número da conta inválido ou não pertence ao Banco! Verifique!"},
    };
    for (const Caso& c : casos) {
        AbreComplementar(5001);
        // The edits are changed from within the script because showing the form fills them, which
        // would overwrite values set earlier.
        driver_.Do("bank and account", [&](TCustomForm&) {
                   complementar_->edtBanco->SetText(c.banco);
                   complementar_->edtContaCorrente->SetText(c.conta);
               })
            .Click("B_Gravar")
            .AnswerMessage(mbOK, c.aviso)
            .Click("B_Sair");
        Mostra();
        // Looks for titles made from 5001 rather than for a key, so it holds whichever number a
        // wrongly saved title would have.
        EXPECT_EQ(Conta("vorna_fin.titulo_receber where sequencial_titulo_anterior = 5001"), 0) << c.aviso;
    }
}

TEST_F(BoletoComplementar, TheUpdatedValueIsSavedAndTheDetailsShowTheNewTitle) {
    // 01/03/2025 to the server date 02/04/2025 is 32 days, so the interest is 32 x 0,50 = 16,00 on
    // top of the fine of 10.
    AlteraTitulo(5001, {{"data_vencimento", Data("01/03/2025")}, {"mora_diaria", "0.5"}});
    AbreComplementar(5001);
    // The captions are copied while the view is open and compared after the run, when that form is
    // no longer shown.
    std::string valor, mora, numero;
    Grava(driver_)
        .Click("b_detalhe")
        .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza")
        .Do("detalhes", [&](TCustomForm& f) {
            EXPECT_EQ(f.Caption(), "Detalhes Título Receber");
            // The cast relies on ExpectForm just before it, which has matched the form by its
            // name.
            auto& v = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza&>(f);
            EXPECT_EQ(v.Valores.size(), 25u);
            valor = v.Valor("VALOR")->Caption();
            mora = v.Valor("MORA_DIARIA")->Caption();
            numero = v.Valor("NUMERO_TITULO")->Caption();
            EXPECT_EQ(v.Valor("RAZAO_SOCIAL_CLIENTE")->Caption(), "1001 - Cliente Demonstração Ltda");
        })
        .Close(mrOk)
        .Click("B_Sair");
    Mostra();
    // Ten of fine and 32 days of 0,50 of interest on 1.234,56.
    EXPECT_EQ(valor, "1.260,56");
    // Daily interest is shown with four decimals, unlike the value with two.
    EXPECT_EQ(mora, "0,5000");
    EXPECT_EQ(numero, "000123-3");
    EXPECT_EQ(Titulo(1, "valor"), "1260.56");
}

TEST_F(BoletoComplementar, PrintingWithoutAHomologationRowStopsAtTheGate) {
    AbreComplementar(5001);
    // The text of the box is left open here; its warning icon is checked below. The title itself
    // is saved normally before the gate stops the print.
    Grava(driver_).Click("b_imprime").AnswerMessage(mbOK).Click("B_Sair");
    Mostra();
    EXPECT_EQ(driver_.Messages().back().icon, mtWarning) << driver_.Trail();
    for (const std::string& form : driver_.FormsShown()) EXPECT_NE(form, "F_Titulo_Receber_Novo_Detalhe_Boleto");
    // AbreComplementar set this pointer to null, and it stays so because the dialog was never
    // created.
    EXPECT_EQ(F_Titulo_Receber_Novo_Detalhe_Boleto, nullptr);
}

TEST_F(BoletoComplementar, PrintingOpensTheBoletoDialogThenTheStoredBoleto) {
    Homologacao();
    // The engine checks the homologated settings, which need the cipher key.
    ScopedSettings chave{"[homologacao]\nchave=Mk3!Tq8@Wz5#Bn2%Hr7&Dv4*Lp9+Fx6=Cj1?Gs0-Ny~Ue^Q\n", "complementar"};
    AbreComplementar(5001);
    std::string lista;
    // The first "B_Sair" closes the boleto dialog and the last one the complementary form. In
    // between, the refused undo and the second print both meet a title that already has its
    // boleto.
    Grava(driver_)
        .Click("b_imprime")
        .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto")
        .Do("título", [&](TCustomForm&) { lista = Scalar("select numero from vorna.clausula_in where chave = 10"); })
        .TypeText("mmJustificativa", "Boleto complementar")
        .Click("B_Visualiza")
        .AnswerMessage(mbOK, "ATENÇÃO! Conta Corrente em Homologação!")
        .Click("B_Sair")
        .Do("armazenado", [&](TCustomForm&) { EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto where sequencial_titulo_receber = 1"), 1); })
        // Undoing is refused once the new title has a boleto.
        .Click("B_Gravar")
        .AnswerMessage(mbYes, "Deseja realmente desfazer a Conversão do Título?")
        .AnswerMessage(mbOK, "Operação não permitida o boleto já foi impresso!")
        // The stored boleto is opened, no new one generated.
        .Click("b_imprime")
        .Click("B_Sair");
    Mostra();
    // Read while the dialog was open: list 10 held the new title, key 1, and not its source 5001.
    EXPECT_EQ(lista, "1");
    EXPECT_EQ(Conta("vorna_fin.titulo_receber where sequencial_titulo_receber = 1"), 1);
    // Still one row after two prints, so the second used the stored boleto.
    EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto"), 1);
    // One opening from the dialog's preview and one from the second print.
    EXPECT_EQ(programas_.Entregues("abriu", 2).size(), 2u);
    EXPECT_EQ(F_Titulo_Receber_Novo_Detalhe_Boleto, nullptr);
}

TEST_F(BoletoComplementar, APrintOfTheServiceKindsRegistersAndPrintsTheBatch) {
    Homologacao();
    // Turned to homologated, so the requests go to the production side of the service.
    Exec("update vorna_fin.homologacao_boleto set homologado = 1");
    AlteraTitulo(5001, {{"sequencial_conta_corrente", "341"}});
    AlteraConta({{"tipo_remessa", "'PM'"}});
    // The service's answers are prepared before the form is shown, since the print asks for them
    // during the script.
    Responde("POST /api/v1/boletos/lote", {Json(RespostaSucesso("ab-12"))});
    ServicoConhece("ab-12");
    AbreComplementar(5001);
    // The boleto row and bank number are written between saving and printing, because title 1 does
    // not exist before the save. With a boleto already stored, the print goes on to the service
    // without the dialog.
    Grava(driver_)
        .Do("boleto armazenado", [&](TCustomForm&) {
            Exec("insert into vorna_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber)"
                 " values (vorna_fin.sq_titulo_receber_boleto.nextval, 1)");
            Exec("update vorna_fin.titulo_receber set numero_titulo_banco = '1234' where sequencial_titulo_receber = 1");
        })
        .Click("b_imprime")
        .Click("B_Sair");
    Mostra();
    EXPECT_EQ(Titulo(1, "id_integracao_plugboleto"), "ab-12") << driver_.Trail();
    EXPECT_FALSE(programas_.Entregues("imprimiu").empty());
    // The pair is homologated: registration, consult, print and download all go to production.
    ASSERT_FALSE(Caminhos().empty());
    // The blank before the slash ties each match to the start of the path, so the word further
    // along in an address does not count.
    for (const std::string& caminho : Caminhos())
        EXPECT_TRUE(caminho.find(" /producao/") != std::string::npos || caminho.find(" /download-producao/") != std::string::npos)
            << caminho;
}

}  // namespace

}  // namespace vorna::test
