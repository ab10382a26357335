// The statement-history translations of a bank (the history dialog's checks, defaults and rule at
// post, the history search) and its financial products (the search of unlinked products, rows
// written at once), through the bank detail's tabs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "banco_fixture.h"
#include "finance/payables/U_Banco_Detalhe_Extrato_Bancario.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/C_PesquisaGlobal5.h"
#include "host/HostDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Fields.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"

namespace vorna::test {

namespace {

// Adds one credit kind (DEP, TIPO 'C') and one debit kind (CHE, TIPO 'D') to the bank fixture,
// with three histories: 10 is a debit, 20 and 30 are credits. Both tests rest on that split: 10 is
// refused on the credit side, 20 on the debit side, and the credit search must leave 10 out.
class ExtratoBancario : public BancoFixture {
protected:
    void SetUp() override {
        BancoFixture::SetUp();
        // The kinds go in before the histories that name them by code.
        Exec("insert into VORNA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) values ('DEP', 'Depósito', 'C')");
        Exec("insert into VORNA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) values ('CHE', 'Cheque', 'D')");
        for (const char* h : {"(10, 'TARIFA BANCARIA', 'CHE')", "(20, 'DEPOSITO EM CONTA', 'DEP')", "(30, 'RESGATE APLICACAO', 'DEP')"})
            Exec(std::string("insert into VORNA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
                             "CODIGO_ESPECIE_MOVIMENTO) values ") + h);
    }
    // Reads the dialog's dataset, not the edit on the screen, so a check sees what the row itself
    // holds. The cast is unchecked: f must be the history dialog. A null comes back as "<null>",
    // which keeps it apart from an empty text.
    static std::string Campo(TCustomForm& f, const char* campo) {
        TField* c = static_cast<TF_Banco_Detalhe_Extrato_Bancario&>(f).DS_Extrato->DataSet()->FieldByName(campo);
        return c->IsNull() ? "<null>" : c->AsString();
    }
};

TEST_F(ExtratoBancario, EachHistoryMustExistAndBeOfItsKindAndTheTextIsRequiredInUpperCase) {
    struct Recusa {
        const char* edit;
        const char* codigo;
        const char* mensagem;
    };
    // 10 exists but is a debit, 9999 is in no row, and 20 exists but is a credit, so the two kinds
    // of refusal have different messages.
    const Recusa recusas[] = {
        {"DBE_HistoricoCredito", "10", "Histórico Bancário não é do tipo 'Crédito'."},
        {"DBE_HistoricoCredito", "9999", "Histórico Bancário Inexistente."},
        {"DBE_HistoricoDebito", "20", "Histórico Bancário não é do tipo 'Débito'."},
    };
    UiDriver usuario;
    AlteraBanco(usuario, 341)
        .SelectItem("PageControl1", "Extrato Bancário")
        .Click("B_AdicionaExtrato")
        .ExpectForm("F_Banco_Detalhe_Extrato_Bancario")
        .Do("foco e padrões", [](TCustomForm& f) {
            EXPECT_EQ(f.Caption(), "Banco Extrato Bancário");
            EXPECT_EQ(f.ActiveControl()->Name(), "DBE_Descricao");
            EXPECT_EQ(Campo(f, "CODIGO_BANCO"), "341");
            EXPECT_EQ(Campo(f, "ATUALIZA_EXTRATO"), "1");
            EXPECT_EQ(Campo(f, "FORMA_BUSCA_HIST_BANCARIO"), "0");
        });
    // Moving the focus to the description is what makes the edit check its code. The refusal must
    // bring the focus back, and the edit is then emptied so that the next case does not meet the
    // same refusal. The lambda may hold r by reference because recusas lives until the end of the
    // test.
    for (const Recusa& r : recusas)
        usuario.SetText(r.edit, r.codigo)
            .Focus("DBE_Descricao")
            .AnswerMessage(mbOK, r.mensagem)
            .Do(std::string("foco em ") + r.edit, [&r](TCustomForm& f) { EXPECT_EQ(f.ActiveControl()->Name(), r.edit); })
            .SetText(r.edit, "");
    // The same two codes on their proper sides: no message is expected, and both descriptions are
    // filled in when the focus moves on.
    usuario.SetText("DBE_HistoricoCredito", "20")
        .SetText("DBE_HistoricoDebito", "10")
        .Focus("DBE_Descricao")
        .Do("descrições", [](TCustomForm& f) {
            EXPECT_EQ(Campo(f, "DESC_HIST_CRE"), "DEPOSITO EM CONTA");
            EXPECT_EQ(Campo(f, "DESC_HIST_DEB"), "TARIFA BANCARIA");
        })
        .Click("B_Grava")
        .AnswerMessage(mbOK, "Campo descrição precisa ser preenchido.")
        .SetText("DBE_Descricao", "tarifa")
        .Click("B_Grava")
        .Click("B_Sair")
        .Click("B_Sair");
    AbreCadastro(usuario);
    // The first message is the refusal of 10 on the credit side.
    EXPECT_EQ(usuario.Messages()[0].icon, mtInformation);
    // The row is read as one text in column order: id 1, bank 341, the description typed as
    // "tarifa", credit 20, debit 10, then the defaults 1 and 0 seen when the dialog opened. The
    // post refused for want of a description must have left no row of its own.
    EXPECT_EQ(Scalar("select ID_HISTOR_CONCILIACAO_EXTRATO || ' ' || CODIGO_BANCO || ' ' || HISTORICO_CORRESPONDENTE || ' ' || "
                     "CODIGO_HISTORICO_BANCARIO || ' ' || CODIGO_HISTORICO_BANCARIO_DEB || ' ' || ATUALIZA_EXTRATO || ' ' || "
                     "FORMA_BUSCA_HIST_BANCARIO from VORNA_FIN.HISTORICO_CONCILIACAO_EXTRATO"),
              "1 341 TARIFA 20 10 1 0");
}

TEST_F(ExtratoBancario, TheCreditSearchListsCreditHistoriesAndItsChoiceIsChecked) {
    // Filled by the step that runs while the search is showing, and compared after AbreCadastro.
    std::vector<std::string> listados;
    UiDriver usuario;
    AlteraBanco(usuario, 341)
        .SelectItem("PageControl1", "Extrato Bancário")
        .Click("B_AdicionaExtrato")
        .ExpectForm("F_Banco_Detalhe_Extrato_Bancario")
        .SetText("DBE_Descricao", "resgate")
        .Click("B_PesquisaCredito")
        .ExpectForm("F_PesquisaGlobal")
        .Do("históricos de crédito", [&](TCustomForm&) { listados = Coluna(*F_PesquisaGlobal->Query, 0); })
        .SelectRow("DBGrid1", 2)
        .Click("B_OK")
        .Do("escolhido", [](TCustomForm& f) {
            // Row 2 of the search is RESGATE APLICACAO, so the choice must bring code 30 together
            // with its description.
            EXPECT_EQ(Campo(f, "CODIGO_HISTORICO_BANCARIO"), "30");
            EXPECT_EQ(Campo(f, "DESC_HIST_CRE"), "RESGATE APLICACAO");
        })
        .Click("B_Grava")
        .Click("B_Sair")
        .Click("B_Sair");
    AbreCadastro(usuario);
    // TARIFA BANCARIA is missing because its kind is a debit. Comparing whole vectors also fixes
    // the order of the rows, on which SelectRow 2 depends.
    EXPECT_EQ(listados, (std::vector<std::string>{"DEPOSITO EM CONTA", "RESGATE APLICACAO"}));
    EXPECT_EQ(Scalar("select CODIGO_HISTORICO_BANCARIO from VORNA_FIN.HISTORICO_CONCILIACAO_EXTRATO"), "30");
}

// On a database file, so that a second connection reads what the screen wrote.
class ProdutosFinanceiros : public BancoFixture {
protected:
    // Calls FrameDatabase::SetUp and not BancoFixture::SetUp, because the connection must be
    // replaced by one on a file before anything is built on it. The order matters: the connection
    // first, then the schema, routines and handle made from it, then the rows.
    void SetUp() override {
        FrameDatabase::SetUp();
        // The process id keeps test processes running at the same time from sharing a file.
        caminho_ = (std::filesystem::temp_directory_path() / ("vorna-produtos-" + std::to_string(getpid()) + ".db")).string();
        // A run that ended early may have left a file under the same process id; removing a file
        // that does not exist does nothing.
        std::filesystem::remove(caminho_);
        db_.connection = OpenSqliteConnection(caminho_, "Default");
        CopyHostSchema(Conn());
        host::RegisterHostRoutines(Conn());
        handle_ = MakeHostConnection(Conn());
        Prepara();
        for (const char* p : {"(1, 'CDB')", "(2, 'Fundo DI')", "(3, 'Poupança')"})
            Exec(std::string("insert into VORNA_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) values ") + p);
        // Product 1 is already linked, so the search has 2 and 3 left to offer.
        Exec("insert into VORNA_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, CODIGO_BANCO) "
             "values (100, 1, 341)");
        // A separate SQLite connection sees what the first has committed, not what it still holds
        // in a transaction, which is how the test tells a finished write from a pending one.
        outra_ = OpenSqliteConnection(caminho_, "Outra");
    }
    // The second connection goes first, the base teardown still finds the main one open, and the
    // file is removed once both are closed.
    void TearDown() override {
        outra_.reset();
        BancoFixture::TearDown();
        db_.connection.reset();
        std::filesystem::remove(caminho_);
    }
    // The bank's products as a second connection reads them.
    std::string VistosPorOutraConexao() {
        // Each id is followed by a semicolon, so products 1 and 2 give "1;2;" and a bank without
        // products gives an empty text. The statement's order makes the result independent of the
        // order of insertion.
        auto st = outra_->Prepare("select ID_PRODUTO_FINANCEIRO from VORNA_FIN.BANCO_PRODUTO_FINANCEIRO "
                                  "where CODIGO_BANCO = 341 order by ID_PRODUTO_FINANCEIRO");
        std::string out;
        while (st->Step()) {
            DbValue v;
            st->ReadColumn(0, v);
            out += v.AsText() + ";";
        }
        return out;
    }
    std::string caminho_;
    std::unique_ptr<TDbConnection> outra_;
};

TEST_F(ProdutosFinanceiros, TheSearchOffersOnlyUnlinkedProductsAndEachChangeIsWrittenAtOnce) {
    std::vector<std::string> oferecidos;
    std::string depoisDeAdicionar, depoisDeExcluir, nomeNaGrade;
    UiDriver usuario;
    AlteraBanco(usuario, 341)
        .SelectItem("PageControl1", "Produtos Financeiros")
        .Click("B_AdicionaProduto")
        .ExpectForm("F_PesquisaGlobal5")
        .Do("não ligados", [&](TCustomForm&) { oferecidos = Coluna(*F_PesquisaGlobal5->Query, 1); })
        .Click("B_OK")
        .Do("adicionado", [&](TCustomForm& f) {
            // Read while the screen is still open: if the write waited for B_Sair, this would give
            // "1;".
            depoisDeAdicionar = VistosPorOutraConexao();
            nomeNaGrade = Detalhe(f).Q_ProdutoFinanceiro->FieldByName("DESCRICAO")->AsString();
        })
        .Click("B_ExcluiProduto")
        .AnswerMessage(mbNo, "Deseja excluir o registro ?")
        .Click("B_ExcluiProduto")
        .AnswerMessage(mbYes, "Deseja excluir o registro ?")
        .Do("excluído", [&](TCustomForm&) { depoisDeExcluir = VistosPorOutraConexao(); })
        .Click("B_Sair")
        .Click("B_Sair");
    AbreCadastro(usuario);
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"Fundo DI", "Poupança"}));
    // B_OK takes the search's current row, product 2, which now stands beside the seeded 1.
    EXPECT_EQ(depoisDeAdicionar, "1;2;");
    EXPECT_EQ(nomeNaGrade, "Fundo DI");
    // The deletion answered with yes takes the product just added; the link seeded in SetUp stays.
    EXPECT_EQ(depoisDeExcluir, "1;");
}

}  // namespace

}  // namespace vorna::test
