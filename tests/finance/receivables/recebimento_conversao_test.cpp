// The conversion of receivable titles on the settlement fixture: three origin titles of one
// client converted into two new titles through the conversion form and its title dialog, the
// conversion and its items read back, the origins settled by their conversion receipts and
// reopened when the items go; the refusals (two clients, totals, empty lists, cost objects), a
// failing item rolled back, Cancel, the removal of an origin, the look-ups, and the note printed
// from the form. Then the promissory note report read back from its PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_RRelatorioNotaPromissoria.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Conversao.h"
#include "finance/receivables/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "frame/U_Erro.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "platform/base/Variant.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/Graphics.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"
#include "tests/platform/report/report_test_util.h"
#include "tests/support/liquidacao_fixture.h"

namespace vorna::test {
namespace {

// The totals test both answers the message box with this text and looks the recorded message up by
// it, so it has to match what the form shows character for character, including the carriage
// return between the two sentences.
constexpr const char* kTotaisDiferentesConversao =
    "Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\rProcessamento Cancelado.";

// Each title comes back as one string with its fields joined by bars, so a single comparison
// covers the whole row. Keys from 2001 up are the ones the conversion form hands out; the origins
// of the fixture lie below. A missing due date reads as "-".
constexpr const char* kLinhaTitulo =
    "select numero_titulo || '|' || origem || '|' || codigo_empresa || '|' || codigo_empresa_local || '|'"
    " || codigo_empresa_origem || '|' || codigo_cliente || '|' || codigo_empenho || '|' || sequencial_especie_titulo || '|'"
    " || multa || '|' || mora_diaria || '|' || desconto || '|' || abatimento || '|' || despesas || '|'"
    " || numero_titulo_banco || '|' || to_char(data_emissao, 'dd/mm/yyyy') || '|'"
    " || nvl(to_char(data_vencimento, 'dd/mm/yyyy'), '-') || '|' || valor"
    " from vorna_fin.titulo_receber where sequencial_titulo_receber >= 2001 order by 1";
// Sorted by the item's own key, the rows show the order in which the conversion wrote them. Each
// item names one side only, an origin or a destination, and the other side reads as "-".
constexpr const char* kItens =
    "select nvl(to_char(sequencial_titulo_origem), '-') || '|' || nvl(to_char(sequencial_titulo_destino), '-')"
    " from vorna_fin.item_conversao_receber order by sequencial_item_conversao";
// There is no filter on the titles, so an empty result proves that no receipt at all is left in
// the table, not just none for the titles under test.
constexpr const char* kRecebimentosConversao =
    "select sequencial_titulo_receber || '|' || codigo_tipo_baixa || '|' || valor_bruto || '|' || valor_liquido || '|'"
    " || acrescimo1 || '|' || desconto1 || '|' || conta_acrescimo1 || '|' || to_char(data, 'dd/mm/yyyy')"
    " from vorna_fin.recebimento_fatura order by 1";
// The range stops at 1012 because 1013, the title of the second client, is never converted and
// would otherwise turn up in the list of open titles.
constexpr const char* kAbertos =
    "select sequencial_titulo_receber from vorna_fin.v_titulo_receber_aberto"
    " where sequencial_titulo_receber between 1010 and 1012 order by 1";

// Goes through the global form pointer, so it may be used only while the conversion form exists.
// That includes the steps run with the title dialog on top, since the dialog edits a row of this
// same query.
TQuery& Destino() { return *F_Recebimento_Titulo_Conversao->Q_Titulo_Destino; }
// The cast is to a reference, so a step that runs while another form is in front throws
// std::bad_cast instead of reading the wrong object.
TF_Recebimento_Titulo_Conversao& Conversao(TCustomForm& f) { return dynamic_cast<TF_Recebimento_Titulo_Conversao&>(f); }
TF_Recebimento_Titulo_Conversao_Detalhe& DetalheConversao(TCustomForm& f) {
    return dynamic_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(f);
}

// The page count pdfinfo reads.
int Paginas(const std::string& pdf) {
    const std::string info = RunCapture("pdfinfo " + pdf);
    const size_t p = info.find("Pages:");
    // Stays -1 when the output has no "Pages:" line, for instance because the PDF was not written;
    // no expected count equals that, so the comparison fails.
    int n = -1;
    if (p != std::string::npos) std::sscanf(info.c_str() + p, "Pages: %d", &n);
    return n;
}

// Adds the titles of the conversion to the settlement database and holds the steps the tests
// share. A test writes its script on a UiDriver first and then hands it to Mostra, so whatever
// depends on a form being open belongs inside a Do step.
class RecebimentoConversao : public LiquidacaoDatabase {
protected:
    void SetUp() override {
        // The base comes first: the rows of kConversaoDados go into the database that it sets up.
        LiquidacaoDatabase::SetUp();
        for (const char* sql : kConversaoDados) Exec(sql);
    }
    // Titles listed by key, kind 5 typed, every listed title marked and "Baixar".
    static void Baixa(UiDriver& d, const std::vector<const char*>& chaves) {
        // Moving the focus away from Edit1 after each key lets the form take that key before the
        // next one overwrites the text.
        for (const char* c : chaves) d.SetText("Edit1", c).Focus("Edit3");
        d.SetText("Edit3", "5").Focus("Edit1");
        // Grid rows count from 1. The first click carries no modifier and starts the selection,
        // the later ones add to it with Ctrl: for three keys, row 1 plain, then rows 2 and 3 with
        // Ctrl.
        for (size_t i = 0; i < chaves.size(); ++i) d.SelectRow("DBGrid3", static_cast<int>(i + 1), i == 0 ? ssNone : ssCtrl);
        d.Click("b_baixar");
    }
    // A new destination title of that value saved from the dialog ("Adiciona", the value, "Grava").
    static void NovoTitulo(UiDriver& d, const char* valor) {
        // Must start on the conversion form, and a successful "Grava" leads back to it. Only the
        // value is typed, so the title keeps the key, species and cost object that the dialog
        // proposes and has no due date.
        d.Click("b_adiciona").ExpectForm("F_Recebimento_Titulo_Conversao_Detalhe").SetText("DBEditValor", valor).Click("B_Grava");
    }
    // Gives the count and, after a colon, the date and client of a conversion, as in
    // "1:20/03/2025|100". On an empty table max yields null, which nvl turns into "0:-". With
    // several rows only the greatest text shows, so the count is what reveals a duplicate.
    std::string Conversoes() {
        return Scalar("select count(*) || ':' || nvl(max(to_char(data, 'dd/mm/yyyy') || '|' || codigo_cliente), '-')"
                      " from vorna_fin.conversao_titulo_receber");
    }
};

// The origins are worth 100, 250 and 50, together 400. The new titles of 150 and 250 use that up
// exactly, which is what lets the final OK go through.
TEST_F(RecebimentoConversao, ThreeTitlesBecomeTwoNewTitlesAndTheConversionSettlesThem) {
    // Filled by the steps in the order the dialogs open and compared only after the script has
    // run, so a wrong proposal shows up together with the ones before and after it.
    std::vector<std::string> propostas;
    UiDriver driver;
    Baixa(driver, {"1010", "1011", "1012"});
    driver.ExpectForm("F_Recebimento_Titulo_Conversao")
        .Do("the client and the origin total",
            [](TCustomForm& f) {
                EXPECT_EQ(f.Caption(), "Detalhes Recebimento");
                EXPECT_EQ(Conversao(f).lbCliente->Caption(), "100 - CLIENTE CEM LTDA");
                EXPECT_EQ(Conversao(f).lbTotalOrigem->Caption(), "400,00");
                EXPECT_TRUE(Destino().Active());
                EXPECT_TRUE(Destino().IsEmpty());
            })
        .Click("b_adiciona")
        .ExpectForm("F_Recebimento_Titulo_Conversao_Detalhe")
        .Do("a new title from the work row, proposing the whole total",
            [&](TCustomForm& f) {
                TQuery& t = Destino();
                // The raw field text is "400", without the two decimals that the labels show,
                // hence the different spelling of the same amount in the expectations.
                propostas.push_back(t.FieldByName("VALOR")->AsString());
                // The key is already assigned when the dialog opens, before anything is saved; the
                // saved row is later found under the same number.
                EXPECT_EQ(t.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsString(), "2001");
                EXPECT_EQ(t.FieldByName("CODIGO_ESPECIE")->AsString(), "NPR");
                EXPECT_EQ(t.FieldByName("DESCRICAO_ESPECIE_TITULO")->AsString(), "NOTA PROMISSORIA");
                EXPECT_EQ(DetalheConversao(f).lbCliente->Caption(), "CLIENTE CEM LTDA");
                EXPECT_EQ(DetalheConversao(f).Legendas[TF_Recebimento_Titulo_Conversao_Detalhe::cEmpenho]->Caption(), "Empenho");
                EXPECT_TRUE(DetalheConversao(f).DBDateVencimento->Enabled());
                EXPECT_EQ(f.ActiveControl(), DetalheConversao(f).Codigos[TF_Recebimento_Titulo_Conversao_Detalhe::cLocal]);
            })
        .SetText("DBEditValor", "150,00")
        .SetText("DBDateVencimentoOriginal", "20/04/2025")
        .Focus("DBEditNumeroBanco")
        .Do("the original due date copied, the due date locked",
            [](TCustomForm& f) {
                // The copy happens when the focus leaves the original due date, which is why the
                // script moves on to another field before it looks.
                EXPECT_EQ(Destino().FieldByName("DATA_VENCIMENTO")->AsString(), "20/04/2025");
                EXPECT_FALSE(DetalheConversao(f).DBDateVencimento->Enabled());
            })
        .Click("B_Grava")
        .ExpectForm("F_Recebimento_Titulo_Conversao")
        .Do("the destination total", [](TCustomForm& f) { EXPECT_EQ(Conversao(f).lbTotalDestino->Caption(), "150,00"); })
        .Click("b_adiciona")
        .Do("what is left", [&](TCustomForm& f) {
            // The dialog proposes the origin total less what is already listed: 400 - 150 = 250.
            // It is saved unchanged, so the next proposal is 0.
            propostas.push_back(Destino().FieldByName("VALOR")->AsString());
            EXPECT_FALSE(DetalheConversao(f).DBDateVencimento->Enabled()) << "stays locked while the dialog lives";
        })
        .Click("B_Grava")
        .Click("b_adiciona")
        .Do("nothing left", [&](TCustomForm&) { propostas.push_back(Destino().FieldByName("VALOR")->AsString()); })
        .Click("B_Sair")
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?")
        .Do("two titles", [](TCustomForm& f) {
            // The third title was left with "Sair" and the answer No, so its row is dropped again
            // and only the two saved ones count towards the total.
            EXPECT_EQ(Destino().RecordCount(), 2);
            EXPECT_EQ(Conversao(f).lbTotalDestino->Caption(), "400,00");
        })
        .Click("B_OK")
        .ExpectForm("F_Recebimento_Titulo")
        .Do("the list refreshed without the settled titles",
            [](TCustomForm&) {
                // The loop condition also accepts a closed list, which simply has no rows to
                // check. That the three titles are settled is proved separately further down,
                // through the view of open titles.
                TQuery& lista = *F_Recebimento_Titulo->Q_Titulo_Aberto;
                for (lista.First(); lista.Active() && !lista.Eof(); lista.Next()) {
                    const double chave = lista.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat();
                    EXPECT_TRUE(chave < 1010 || chave > 1012) << chave;
                }
            })
        .Click("B_Sair");
    Mostra(driver);
    // An ASSERT, because the next line indexes the first message and must not run on an empty
    // list.
    ASSERT_EQ(driver.Messages().size(), 1u) << driver.Trail();
    EXPECT_EQ(driver.Messages()[0].text, "Dados alterados. Deseja gravar o registro?");
    EXPECT_EQ(propostas, (std::vector<std::string>{"400", "250", "0"}));
    EXPECT_EQ(Conversoes(), "1:20/03/2025|100");
    // Five items, the three origins before the two destinations. The distinct query below then
    // shows that they all hang on one conversion.
    EXPECT_EQ(Linhas(kItens), (std::vector<std::string>{"1010|-", "1011|-", "1012|-", "-|2001", "-|2002"}));
    EXPECT_EQ(Linhas("select distinct sequencial_conversao from vorna_fin.item_conversao_receber"),
              std::vector<std::string>{"1"});
    // Number and key of a new title agree. Only the first title had a due date typed, so the
    // second one, saved just as proposed, shows "-" in that place.
    EXPECT_EQ(Linhas(kLinhaTitulo), (std::vector<std::string>{"2001|D|1|1|1|100|40|7|0|0|0|0|0|.|20/03/2025|20/04/2025|150",
                                                              "2002|D|1|1|1|100|40|7|0|0|0|0|0|.|20/03/2025|-|250"}));
    // Each origin is settled by its conversion's receipt; the items' removal reopens them.
    EXPECT_TRUE(Linhas(kAbertos).empty());
    // Each receipt is for the full value of its title, with gross equal to net and no addition or
    // discount: 100, 250 and 50.
    EXPECT_EQ(Linhas(kRecebimentosConversao),
              (std::vector<std::string>{"1010|5|100|100|0|0|0|20/03/2025", "1011|5|250|250|0|0|0|20/03/2025",
                                        "1012|5|50|50|0|0|0|20/03/2025"}));
    // Settling also marks the title itself, with the date and the kind of settlement, so the
    // receipts alone would not be enough.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where sequencial_titulo_receber between 1010 and 1012"
                     " and data_baixa = to_date('20/03/2025', 'dd/mm/yyyy') and codigo_tipo_baixa = 5"),
              "3");
    // Plain SQL with no form involved: the reopening has to come from the database in answer to
    // the deleted items. The conversion row itself is left in place.
    Exec("delete from vorna_fin.item_conversao_receber where sequencial_conversao = 1");
    EXPECT_EQ(Linhas(kAbertos), (std::vector<std::string>{"1010", "1011", "1012"}));
    EXPECT_TRUE(Linhas(kRecebimentosConversao).empty());
}

// The titles of 150 and 300 exceed the origins by 50, so the remainder would be -50; the dialog
// proposes 0 instead.
TEST_F(RecebimentoConversao, ANewTitleNeverProposesLessThanZeroAndTakesNoSpeciesWithoutNpr) {
    std::vector<std::string> propostas;
    UiDriver driver;
    Baixa(driver, {"1010", "1011", "1012"});
    NovoTitulo(driver, "150,00");
    NovoTitulo(driver, "300,00");
    // Runs as a step of the script so that the species disappears only after two titles were saved
    // with it. The third dialog then has to open with an empty species rather than fail.
    driver.Do("species NPR gone", [this](TCustomForm&) { Exec("delete from vorna_fin.especie_titulo where codigo_especie = 'NPR'"); })
        .Click("b_adiciona")
        .Do("450,00 listed against 400,00", [&](TCustomForm&) {
            propostas.push_back(Destino().FieldByName("VALOR")->AsString());
            propostas.push_back(Destino().FieldByName("CODIGO_ESPECIE")->IsNull() ? "no species" : "a species");
        })
        .Click("B_Sair")
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?")
        .Click("B_Cancela")
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_EQ(propostas, (std::vector<std::string>{"0", "no species"}));
}

TEST_F(RecebimentoConversao, TitlesOfTwoClientsAreRefusedBeforeTheFormOpens) {
    UiDriver driver;
    // 1010 and 1013 belong to different clients, which is all it takes to be refused.
    Baixa(driver, {"1010", "1013"});
    driver.AnswerMessage(mbOK, "ATENÇÃO: Os titulos devem ser do mesmo cliente !").Click("B_Sair");
    Mostra(driver);
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].icon, mtError);
    // The one form shown is the list of titles; the conversion form was never opened.
    EXPECT_EQ(driver.FormsShown().size(), 1u) << driver.Trail();
    // The refusal does not clear the work table: both marked titles are still in it.
    EXPECT_EQ(Linhas("select sequencial_titulo_receber from work_recebimento order by 1"),
              (std::vector<std::string>{"1010", "1013"}));
}

// Runs three cases through the same script. A refusal leaves the conversion form open and has to
// be cancelled, while an accepted OK closes it and returns to the list.
TEST_F(RecebimentoConversao, OkComparesTheTotalsWithTwoDecimalsAndRefusesEmptyLists) {
    struct Caso {
        const char* nome;
        std::vector<const char*> chaves;
        bool semOrigem;    // the origins removed first
        double valor;      // the one destination title's value; < 0 for none
        const char* mensagem;
        TMsgDlgType icone;
    };
    // The origins total 400. Rounded to two decimals, 399.999 becomes 400.00 and is accepted,
    // while 400.01 is a cent too much. In the last case the only origin is removed and none is
    // added, so both lists are empty. The icon of the first case is never read, as it expects no
    // message.
    const Caso casos[] = {
        {"399,999 reads as 400,00", {"1010", "1011", "1012"}, false, 399.999, "", mtCustom},
        {"400,01 differs", {"1010", "1011", "1012"}, false, 400.01, kTotaisDiferentesConversao, mtWarning},
        {"no title on either side", {"1010"}, true, -1, "Dados inválidos ! Processo Cancelado.", mtError},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Deleting the items reopens the origins that the case before has settled; otherwise 1010
        // to 1012 would not be listed as open again for the next case. The conversion rows go
        // after their items.
        Exec("delete from vorna_fin.item_conversao_receber");
        Exec("delete from vorna_fin.conversao_titulo_receber");
        UiDriver driver;
        Baixa(driver, c.chaves);
        driver.ExpectForm("F_Recebimento_Titulo_Conversao");
        if (c.semOrigem) driver.Click("b_exclui_origem").AnswerMessage(mbYes, "Deseja excluir registro?");
        if (c.valor >= 0) {
            // The dialog saves a valid 1,00 and the next step writes the field directly, so the
            // exact 399.999 or 400.01 reaches the comparison without passing through the text of
            // an edit.
            NovoTitulo(driver, "1,00");
            driver.Do("the value", [&](TCustomForm&) {
                Destino().Edit();
                Destino().FieldByName("VALOR")->SetAsFloat(c.valor);
                Destino().Post();
            });
        }
        driver.Click("B_OK");
        if (*c.mensagem) driver.AnswerMessage(mbOK, c.mensagem).ExpectForm("F_Recebimento_Titulo_Conversao").Click("B_Cancela");
        driver.ExpectForm("F_Recebimento_Titulo").Click("B_Sair");
        Mostra(driver);
        if (*c.mensagem) {
            const MessageRecord* m = Mensagem(driver, c.mensagem);
            // Stops the test before the null pointer is used for the icon. As this leaves the
            // function, the cases after it are not run either.
            ASSERT_NE(m, nullptr) << driver.Trail();
            EXPECT_EQ(m->icon, c.icone);
            EXPECT_EQ(Scalar("select count(*) from vorna_fin.conversao_titulo_receber"), "0");
            EXPECT_EQ(Scalar("select count(*) from vorna_fin.item_conversao_receber"), "0");
        } else {
            EXPECT_TRUE(driver.Messages().empty()) << driver.Trail();
            // Three origins and the one destination title make four items.
            EXPECT_EQ(Scalar("select count(*) from vorna_fin.item_conversao_receber"), "4");
        }
    }
}

// The trigger refuses only items with a destination. The conversion writes the origins first, so
// the conversion row and three origin items already exist when the fourth insert fails, and the
// rollback has real work to undo.
TEST_F(RecebimentoConversao, AFailingItemRollsTheWholeConversionBackAndASecondOkWritesItOnce) {
    // The fourth item is the first destination title's.
    Exec("create trigger vorna_fin.tr_teste_item before insert on vorna_fin.item_conversao_receber"
         " when new.sequencial_titulo_destino is not null begin select raise(abort, 'item recusado'); end");
    UiDriver driver;
    Baixa(driver, {"1010", "1011", "1012"});
    NovoTitulo(driver, "400,00");
    driver.Click("B_OK")
        .ExpectForm("F_Erro")
        .Do("the database's refusal",
            [](TCustomForm& f) {
                EXPECT_NE(dynamic_cast<TF_Erro&>(f).Memo1->Text().find("item recusado"), std::string::npos);
            })
        .Click("SpeedButton1")
        .ExpectForm("F_Recebimento_Titulo_Conversao")
        .Do("nothing of the conversion left; the saved title stays",
            [this](TCustomForm&) {
                // An open transaction here would mean that the counts below read uncommitted rows,
                // and the second OK would not start from a clean state.
                EXPECT_FALSE(Destino().Database().InTransaction());
                EXPECT_EQ(Conversoes(), "0:-");
                EXPECT_EQ(Scalar("select count(*) from vorna_fin.item_conversao_receber"), "0");
                EXPECT_EQ(Scalar("select count(*) from vorna_fin.recebimento_fatura"), "0");
                // The dialog saved the title before OK was pressed, outside the conversion's
                // transaction, so the rollback does not touch it and the second OK can use it
                // again.
                EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where sequencial_titulo_receber = 2001"), "1");
                // Dropped within the script, between the two clicks on OK, so that only the first
                // one meets the refusal.
                Exec("drop trigger vorna_fin.tr_teste_item");
            })
        .Click("B_OK")
        .ExpectForm("F_Recebimento_Titulo")
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.conversao_titulo_receber"), "1");
    EXPECT_EQ(Linhas(kItens), (std::vector<std::string>{"1010|-", "1011|-", "1012|-", "-|2001"}));
    // One receipt for each origin, 100 + 250 + 50 = 400. Receipts surviving from the failed
    // attempt would raise both numbers.
    EXPECT_EQ(Scalar("select count(*) || ':' || sum(valor_bruto) from vorna_fin.recebimento_fatura"), "3:400");
}

TEST_F(RecebimentoConversao, CancelDeletesTheSavedTitlesButNotAnOriginRemovedBefore) {
    std::string totalDepois;
    UiDriver driver;
    Baixa(driver, {"1010", "1011", "1012"});
    NovoTitulo(driver, "150,00");
    NovoTitulo(driver, "200,00");
    // The removal acts on the current origin, so the cursor is put on 1010, worth 100, first; the
    // total must then fall from 400,00 to 300,00.
    driver.Do("the first origin current", [](TCustomForm&) { F_Recebimento_Titulo->Q_Recebimento_Titulo->First(); })
        .Click("b_exclui_origem")
        .AnswerMessage(mbYes, "Deseja excluir registro?")
        .Do("the origin total lowered at once",
            [&](TCustomForm& f) {
                totalDepois = Conversao(f).lbTotalOrigem->Caption();
                // Both new titles are in the table at this point, so the zero found after the
                // script is the work of Cancel.
                EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where sequencial_titulo_receber >= 2001"), "2");
            })
        .Click("B_Cancela")
        .ExpectForm("F_Recebimento_Titulo")
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_EQ(totalDepois, "300,00");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where sequencial_titulo_receber >= 2001"), "0");
    EXPECT_EQ(Conversoes(), "0:-");
    EXPECT_EQ(Linhas("select sequencial_titulo_receber from work_recebimento order by 1"),
              (std::vector<std::string>{"1011", "1012"}))
        << "the removal was committed; Cancel only empties the cache";
}

TEST_F(RecebimentoConversao, ACostObjectOutsideTheRevenueGroupsOrTheUnifiedChartIsNotSaved) {
    // The account's number is 40 and its key 940. Under the unified chart the test types the
    // number, as it does for the cost object.
    Exec("insert into vorna_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao)"
         " values (940, 1, '40', 'VENDAS A PRAZO')");
    struct Caso {
        const char* nome;
        int plano;
        const char* empenho;
        const char* mensagem;   // "" when the title is saved
    };
    const Caso casos[] = {
        {"an expense group", 0, "41", "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"},
        {"an expense group, unified chart", 1, "41",
         "A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"},
        {"an account of the company, unified chart: saved", 1, "40", ""},
        {"an account of another company, unified chart", 1, "40",
         "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
         "É necessário configurá-la no cadastro de Plano de Contas! "},
    };
    for (size_t i = 0; i < std::size(casos); ++i) {
        // The cases share one database, and their order matters: the third needs account 40 still
        // with company 1, and the fourth moves it to company 2 to get the same entry refused.
        const Caso& c = casos[i];
        SCOPED_TRACE(c.nome);
        Exec("update vorna.config_vorna set plano_contas_unificado = " + std::to_string(c.plano));
        if (i == 3) Exec("update vorna_fis.conta_contabil set codigo_empresa = 2 where codigo_conta_contabil = 940");
        UiDriver driver;
        Baixa(driver, {"1010"});
        driver.Click("b_adiciona").ExpectForm("F_Recebimento_Titulo_Conversao_Detalhe").SetText("DBEditEmpenho", c.empenho);
        driver.Click("B_Grava");
        // A refused title keeps the dialog open with its changes, so it takes "Sair" and a No to
        // get back to the conversion form. A saved one returns there by itself.
        if (*c.mensagem)
            driver.AnswerMessage(mbOK, c.mensagem)
                .ExpectForm("F_Recebimento_Titulo_Conversao_Detalhe")
                .Click("B_Sair")
                .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?");
        driver.ExpectForm("F_Recebimento_Titulo_Conversao").Click("B_Cancela").Click("B_Sair");
        Mostra(driver);
        if (*c.mensagem) {
            const MessageRecord* m = Mensagem(driver, c.mensagem);
            ASSERT_NE(m, nullptr) << driver.Trail();
            EXPECT_EQ(m->icon, mtError);
        } else {
            EXPECT_TRUE(driver.Messages().empty()) << driver.Trail();
        }
        // This holds for the accepted case too, because Cancel deletes the title it had saved.
        // What tells the accepted case apart is that no message came up and that the dialog closed
        // after "Grava".
        EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where sequencial_titulo_receber >= 2001"), "0");
    }
}

TEST_F(RecebimentoConversao, TheLookUpsFillTheCodesTheirNamesAndTheCurrencysFormat) {
    // The mask has a prefix and three decimals, unlike the usual two, so a field that takes on the
    // currency's format can be told from one that does not.
    Exec("insert into vorna_fin.indice (codigo_indice, descricao, mascara) values (2, 'DOLAR', 'US$ ,0.000')");
    Exec("insert into vorna_fin.representante (codigo_representante, razao_social) values (7, 'AGENTE SETE')");
    using D = TF_Recebimento_Titulo_Conversao_Detalhe;
    // One look-up of the dialog: which field it fills, which row is chosen in the search form, and
    // where the name is expected to appear afterwards.
    struct Caso {
        D::TConsulta campo;
        const char* editor;
        Variant codigo;       // the row chosen, by its "Código" column
        const char* valor;    // the code the title takes
        const char* nome;     // the column holding the name, or "" for the label
        const char* mostrado;
    };
    const Caso casos[] = {
        {D::cLocal, "DBEditLocal", Variant(1), "1", "RAZAO_SOCIAL_EMPRESA_ORIGEM", "EMPRESA UM LTDA"},
        {D::cEmpresa, "DBEditEmpresa", Variant(1), "1", "", "EMPRESA UM LTDA"},
        {D::cEspecie, "DBEditEspecie", Variant(std::string("DM")), "DM", "DESCRICAO_ESPECIE_TITULO", "DUPLICATA"},
        {D::cAgente, "DBEditAgente", Variant(7), "7", "RAZAO_SOCIAL_REPRESENTANTE", "AGENTE SETE"},
        {D::cBanco, "DBEditBanco", Variant(341), "341", "", "BANCO ITAU"},
        {D::cEmpenho, "DBEditEmpenho", Variant(40), "40", "DESCRICAO_EMPENHO", "VENDAS A PRAZO"},
        {D::cMoeda, "DBEditMoeda", Variant(2), "2", "DESCRICAO_INDICE", "DOLAR"},
    };
    std::vector<std::string> lidos, esperados;
    int empenhos = 0;
    UiDriver driver;
    Baixa(driver, {"1010"});
    driver.Click("b_adiciona").ExpectForm("F_Recebimento_Titulo_Conversao_Detalhe");
    for (const Caso& c : casos) {
        // Expected texts are built while the script is written, the read ones while it runs. The
        // steps keep a reference to c, which stays valid because it points into the array and not
        // to a copy made for the loop.
        esperados.push_back(std::string(c.editor) + "=" + c.valor + ":" + c.mostrado);
        driver.Focus(c.editor)
            .PressKey(VK_F3)
            .ExpectForm("F_PesquisaGlobal")
            .Do("the row chosen",
                [&](TCustomForm&) {
                    EXPECT_NE(F_PesquisaGlobal->Query->SQL.Text().find("/*PRG# 8004*/"), std::string::npos);
                    // Counts the rows offered before one is chosen, to show that the search itself
                    // leaves out cost objects that could not be saved.
                    if (c.campo == D::cEmpenho) empenhos = F_PesquisaGlobal->Query->RecordCount();
                    EXPECT_TRUE(F_PesquisaGlobal->Query->Locate("Código", c.codigo));
                })
            .Click("B_OK")
            .Do("code and name", [&](TCustomForm& f) {
                // Most names land in a column of the title's row. Company and bank have no such
                // column here, so their names are read from the labels of the dialog.
                const std::string nome = *c.nome ? Destino().FieldByName(c.nome)->AsString()
                                         : c.campo == D::cEmpresa ? DetalheConversao(f).lbEmpresa->Caption()
                                                                  : DetalheConversao(f).lbBanco->Caption();
                lidos.push_back(std::string(c.editor) + "=" + DetalheConversao(f).Codigos[c.campo]->Field()->AsString() + ":" + nome);
            });
    }
    driver.Do("the currency's format on value, fine and expenses only",
              [](TCustomForm&) {
                  // With the mask of currency 2, 1234.5 reads "US$ 1.234,500". Discount and daily
                  // interest keep their own formats of two and four decimals.
                  Destino().FieldByName("VALOR")->SetAsFloat(1234.5);
                  EXPECT_EQ(Destino().FieldByName("VALOR")->DisplayText(), "US$ 1.234,500");
                  EXPECT_EQ(Destino().FieldByName("MULTA")->DisplayText(), "US$ 0,000");
                  EXPECT_EQ(Destino().FieldByName("DESPESAS")->DisplayText(), "US$ 0,000");
                  EXPECT_EQ(Destino().FieldByName("DESCONTO")->DisplayText(), "0,00");
                  EXPECT_EQ(Destino().FieldByName("MORA_DIARIA")->DisplayText(), "0,0000");
              })
        .Click("B_Sair")
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?")
        .Click("B_Cancela")
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_EQ(lidos, esperados);
    EXPECT_EQ(empenhos, 1) << "cost object 41 is of an expense group";
}

// The script follows the rule from both sides: with no discount the date cannot be entered and the
// focus is passed on, and entering the discount field unlocks it. The discount is therefore typed
// before the date, and the date must survive leaving the field.
TEST_F(RecebimentoConversao, TheDiscountDateOpensOnlyWithADiscount) {
    UiDriver driver;
    Baixa(driver, {"1010"});
    driver.Click("b_adiciona")
        .ExpectForm("F_Recebimento_Titulo_Conversao_Detalhe")
        .Focus("DBDateDesconto")
        .Do("no discount: the date locked, the focus on the expenses",
            [](TCustomForm& f) {
                EXPECT_FALSE(DetalheConversao(f).DBDateDesconto->Enabled());
                EXPECT_EQ(f.ActiveControl(), DetalheConversao(f).DBEditDespesas);
            })
        .Focus("DBEditDesconto")
        .Do("entering the discount opens it", [](TCustomForm& f) { EXPECT_TRUE(DetalheConversao(f).DBDateDesconto->Enabled()); })
        .SetText("DBEditDesconto", "2")
        .SetText("DBDateDesconto", "15/04/2025")
        .Focus("DBEditDespesas")
        .Do("kept", [](TCustomForm&) { EXPECT_EQ(Destino().FieldByName("DATA_DESCONTO")->AsString(), "15/04/2025"); })
        .Click("B_Sair")
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?")
        .Click("B_Cancela")
        .Click("B_Sair");
    Mostra(driver);
}

TEST_F(RecebimentoConversao, PrintPreviewsTheNoteOfTheCurrentDestinationTitle) {
    TempDir dir{"nota-conversao"};
    const std::string pdf = dir.Path("nota.pdf");
    UiDriver driver;
    Baixa(driver, {"1010", "1011", "1012"});
    NovoTitulo(driver, "150,00");
    NovoTitulo(driver, "250,00");
    // Printing takes the current row, so the cursor is placed on the last title, 2002 with 250,00.
    driver.Do("the second title current", [](TCustomForm&) { Destino().Last(); })
        .Click("B_Imprime")
        .SavePreview(pdf)
        .ExpectForm("F_Recebimento_Titulo_Conversao")
        .Click("B_Cancela")
        .Click("B_Sair");
    Mostra(driver);
    // One page, although two titles are listed. The missing R$150,00 below confirms that the first
    // title was not printed in place of the second.
    EXPECT_EQ(Paginas(pdf), 1);
    const std::string texto = RunCapture("pdftotext -layout " + pdf + " -");
    EXPECT_NE(texto.find("2002"), std::string::npos) << texto;
    EXPECT_NE(texto.find("R$250,00"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("R$150,00"), std::string::npos) << texto;
}

// ---- the host's side of a conversion made by a complementary boleto

TEST_F(RecebimentoConversao, AComplementaryTitleSettlesItsSourceUntilItIsUndone) {
    // Runs an anonymous block against the database with the title as its one parameter, without
    // any form.
    auto bloco = [](const std::string& sql, double titulo) {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText(sql);
        q.ParamByName("t").SetAsFloat(titulo);
        q.ExecSQL();
    };
    // The complementary title settles 1001 in the same way as a conversion does: one receipt of
    // kind 5 for the full 1000. Undoing it must remove that receipt, clear the settlement date and
    // put the title back among the open ones.
    bloco("BEGIN VORNA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR(:t, '000101/C', 40, null, 341, 0,"
          " to_date('30/04/2025', 'dd/mm/yyyy'), 'C', 'VA'); END;",
          1001);
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.v_titulo_receber_aberto where sequencial_titulo_receber = 1001"), "0");
    EXPECT_EQ(Linhas(kRecebimentosConversao), std::vector<std::string>{"1001|5|1000|1000|0|0|0|20/03/2025"});
    bloco("BEGIN VORNA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR(:t); END;", 1001);
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.v_titulo_receber_aberto where sequencial_titulo_receber = 1001"), "1");
    EXPECT_TRUE(Linhas(kRecebimentosConversao).empty());
    EXPECT_EQ(Scalar("select nvl(to_char(data_baixa, 'dd/mm/yyyy'), '-') from vorna_fin.titulo_receber"
                     " where sequencial_titulo_receber = 1001"),
              "-");
}

// ---- the promissory note

// A title due 01/03/2025 of 1500,50 issued 20/03/2025 to client 100, whose state registration
// and address the note prints.
class NotaPromissoria : public RecebimentoConversao {
protected:
    void SetUp() override {
        RecebimentoConversao::SetUp();
        Exec("update vorna_fin.cliente set cgc = '123.456.789-09', inscricao_estadual = '110.042.490.114',"
             " endereco = 'RUA DAS FLORES', numero = '42', bairro = 'CENTRO', cidade = 'CAMPINAS', uf = 'SP'"
             " where codigo_cliente = 100");
        // Two notes with different amounts, so a page can be recognised by its value. The due date
        // of the first gives a one-digit day and a month with a cedilla to put into words.
        Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa,"
             " codigo_empresa_local, codigo_cliente, valor, data_emissao, data_vencimento) values"
             " (3001, '3001', 1, 1, 100, 1500.50, to_date('20/03/2025', 'dd/mm/yyyy'), to_date('01/03/2025', 'dd/mm/yyyy')),"
             " (3002, '3002', 1, 1, 100, 80, to_date('20/03/2025', 'dd/mm/yyyy'), to_date('15/05/2026', 'dd/mm/yyyy'))");
    }
    // The notes of the keys laid out and written to a PDF.
    std::string Imprime(const std::vector<double>& chaves) {
        // List 0 outlives a single print, so it is emptied first; otherwise keys from an earlier
        // call would print along with the new ones.
        LimpaClausulaIn(0);
        for (double c : chaves) InsereClausulaIn(0, Variant(static_cast<long long>(c)));
        // Kept in the fixture after the export, since the tests go on to read its captions, band
        // positions and prepared pages.
        relatorio = std::make_unique<TF_RRelatorioNotaPromissoria>();
        // Reopened after the list is filled, so that the query runs with the keys of this call.
        relatorio->Q_Relatorio->Close();
        relatorio->Q_Relatorio->Open();
        const std::string pdf = dir.Path("nota.pdf");
        // An EXPECT, as ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(relatorio->ExportToPDF(pdf));
        return pdf;
    }
    // Where a printable of the note band lies on the first page, in points.
    struct Caixa {
        double left, top, right, bottom;
    };
    Caixa Onde(const TQRPrintable& p) const {
        // The band is taken to start right at the top margin, which fits only the first band of a
        // page. Layout pixels become points by the factor 72/96 = 0.75, so 96 pixels are 72
        // points, the unit in which the words of the PDF are measured.
        const double x = relatorio->BandLeft() + p.Left, y = MmToPx(relatorio->Page.TopMargin) + p.Top;
        return {x * 0.75, y * 0.75, (x + p.Width) * 0.75, (y + p.Height) * 0.75};
    }
    static bool SoAsteriscos(const std::string& s) {
        // Wants blanks and stars only, with at least one star after a blank: " * *" passes, while
        // an empty text, blanks alone or "***" do not.
        return !s.empty() && s.find_first_not_of(" *") == std::string::npos && s.find(" *") != std::string::npos;
    }
    std::unique_ptr<TF_RRelatorioNotaPromissoria> relatorio;
    TempDir dir{"nota-promissoria"};
};

TEST_F(NotaPromissoria, TheNoteWritesTheDateAndAmountInWordsFilledWithAsterisksInsideTheirLabels) {
    const std::string pdf = Imprime({3001});
    const std::string info = RunCapture("pdfinfo " + pdf);
    double largura = 0, altura = 0;
    const size_t p = info.find("Page size:");
    ASSERT_NE(p, std::string::npos) << info;
    ASSERT_EQ(std::sscanf(info.c_str() + p, "Page size: %lf x %lf", &largura, &altura), 2) << info;
    // In the pixels of the layout this is 794 by 520, since 794 * 0.75 = 595.5 and 520 * 0.75 =
    // 390.
    EXPECT_NEAR(largura, 595.5, 0.1);
    EXPECT_NEAR(altura, 390.0, 0.1);
    EXPECT_EQ(Paginas(pdf), 1);

    const std::string texto = RunCapture("pdftotext -layout " + pdf + " -");
    for (const char* esperado :
         {"Vencimento", "01", "Março", "2025", "R$1.500,50", "pagarei por esta única via de NOTA PROMISSÓRIA",
          "EMPRESA UM LTDA", "12.345.678/0001-90", "São Paulo/SP", "CLIENTE CEM LTDA", "123.456.789-09",
          "RG: 110.042.490.114", "RUA DAS FLORES 42 - CENTRO - CAMPINAS/SP", "São Paulo/SP, 20/03/2025"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;

    // The due date 01/03/2025 in words. The two blanks after the day are part of the text and are
    // compared as well.
    const std::string data = "um  dia(s) do mês de Março do ano de dois mil e vinte e cinco";
    const std::string& data1 = relatorio->QRLabel_Data1->Caption;
    EXPECT_EQ(data1.substr(0, data.size()), data);
    EXPECT_TRUE(SoAsteriscos(data1.substr(data.size()))) << data1;
    // The whole date fits on the first line, so nothing but filling is left for the second. The
    // same goes for the amount below.
    EXPECT_TRUE(SoAsteriscos(relatorio->QRLabel_Data2->Caption)) << relatorio->QRLabel_Data2->Caption;
    // The star at the end of the expected text checks that the filling begins directly after the
    // words, one blank apart.
    const std::string valor = "um mil e quinhentos reais e cinquenta centavos *";
    EXPECT_EQ(relatorio->QRLabel_Valor1->Caption.substr(0, valor.size()), valor);
    EXPECT_TRUE(SoAsteriscos(relatorio->QRLabel_Valor2->Caption)) << relatorio->QRLabel_Valor2->Caption;

    // On the page each of the four lines keeps to its label: its words and stars start at the
    // label and end inside it.
    const std::vector<PdfWord> palavras = WordsOf(pdf);
    for (TQRLabel* l : {relatorio->QRLabel_Data1, relatorio->QRLabel_Data2, relatorio->QRLabel_Valor1,
                        relatorio->QRLabel_Valor2}) {
        const Caixa c = Onde(*l);
        std::vector<const PdfWord*> linha;
        for (const PdfWord& w : palavras) {
            const double meio = (w.yMin + w.yMax) / 2;
            // Keeps the stars and the words found in this label's caption whose middle lies at the
            // label's height, so other text printed beside it on the same line is not measured.
            const bool daLinha = w.text == "*" || l->Caption.find(w.text) != std::string::npos;
            if (meio >= c.top && meio <= c.bottom && daLinha && w.xMax > c.left) linha.push_back(&w);
        }
        ASSERT_FALSE(linha.empty()) << l->Name();
        for (const PdfWord* w : linha) {
            EXPECT_GE(w->xMin, c.left - 0.5) << l->Name() << ": " << w->text;
            EXPECT_LE(w->xMax, c.right + 0.5) << l->Name() << ": " << w->text;
        }
        double fim = 0;
        for (const PdfWord* w : linha) fim = std::max(fim, w->xMax);
        // Together with the limit above, the last star has to end between 12 points before the
        // label's right edge and half a point beyond it.
        EXPECT_GT(fim, c.right - 12) << l->Name() << ": the stars fill the line";
    }
    // The first date line starts with the day in words, at the label's left.
    const Caixa c1 = Onde(*relatorio->QRLabel_Data1);
    const PdfWord* primeira = nullptr;
    for (const PdfWord& w : palavras) {
        const double meio = (w.yMin + w.yMax) / 2;
        // Unlike the loop above, this one does not compare with the caption: any word at this
        // height from the label's left edge onwards counts, so stray text before the day would be
        // found.
        if (meio < c1.top || meio > c1.bottom || w.xMin < c1.left - 0.5) continue;
        if (!primeira || w.xMin < primeira->xMin) primeira = &w;
    }
    ASSERT_NE(primeira, nullptr);
    EXPECT_EQ(primeira->text, "um");
}

TEST_F(NotaPromissoria, EachNoteListsTheReceiptsLinkedToItWithTheCaptionOnItsFirstRow) {
    const std::string referente = "Nota Promissória referente ao(s) Título(s) :";
    // Counts every occurrence of a text; each search resumes one character after the last hit.
    auto conta = [](const std::string& texto, const std::string& parte) {
        int n = 0;
        for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) ++n;
        return n;
    };
    // Two bank receipts of titles A and B, linked to note 3001.
    Exec("insert into vorna_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, data,"
         " valor_bruto, valor_liquido) values (5001, 1001, to_date('20/03/2025', 'dd/mm/yyyy'), 1000, 1020.5),"
         " (5001, 1002, to_date('20/03/2025', 'dd/mm/yyyy'), 500, 490)");
    // Links every receipt in the table to note 3001, so the check below that there are exactly
    // two, 1 and 2, also fixes what the note must list.
    Exec("insert into vorna_fin.link_recebimento_nota (sequencial_titulo_receber, id_recebimento_titulo)"
         " select 3001, id_recebimento_titulo from vorna_fin.recebimento_titulo");
    EXPECT_EQ(Linhas("select id_recebimento_titulo from vorna_fin.recebimento_titulo order by 1"),
              (std::vector<std::string>{"1", "2"}));

    const std::string pdf = Imprime({3001, 3002});
    EXPECT_EQ(Paginas(pdf), 2);
    const std::string pagina1 = RunCapture("pdftotext -layout -f 1 -l 1 " + pdf + " -");
    const std::string pagina2 = RunCapture("pdftotext -layout -f 2 -l 2 " + pdf + " -");
    EXPECT_NE(pagina1.find("R$1.500,50"), std::string::npos) << pagina1;
    EXPECT_NE(pagina2.find("R$80,00"), std::string::npos) << pagina2;
    // Note 3001 has two receipts and 3002 none, yet each page shows the column titles and the
    // caption exactly once: the caption is not repeated on the second row, nor dropped when there
    // is no receipt.
    for (const std::string* p : {&pagina1, &pagina2}) {
        EXPECT_EQ(conta(*p, "Número Título"), 1) << *p;
        EXPECT_EQ(conta(*p, "Valor Liquidado"), 1) << *p;
        EXPECT_EQ(conta(*p, referente), 1) << *p;
    }
    for (const char* esperado : {"000101", "1.000,00", "1.020,50", "000102", "500,00", "490,00"})
        EXPECT_NE(pagina1.find(esperado), std::string::npos) << esperado << "\n" << pagina1;
    EXPECT_EQ(pagina2.find("000101"), std::string::npos) << pagina2;
    // The list of the note without receipts: the caption on its one, empty row, and the footer's line.
    ASSERT_EQ(relatorio->PreparedPages().size(), 2u);
    const TReportPage& segunda = relatorio->PreparedPages()[1];
    // Below the note (299), the header (21) and the one row (18), from the top margin.
    const double rodape = MmToPx(10) + 299 + 21 + 18;
    // Only a horizontal line across the full width of the band, within half a pixel of that
    // height, is counted, so shorter lines of the note do not pass for the footer's.
    const auto linhas = std::count_if(segunda.shapes.begin(), segunda.shapes.end(), [&](const TPageShape& s) {
        return s.kind == TPageShapeKind::HorzLine && std::abs(s.box.width - relatorio->BandWidth()) < 0.5 &&
               std::abs(s.box.top - rodape) < 0.5;
    });
    EXPECT_EQ(linhas, 1);
}

// With no keys the report still prepares a page. The test fixes that it can be exported and that
// no blank note form appears on it.
TEST_F(NotaPromissoria, AnEmptyKeyListPrintsOnePageWithoutANote) {
    const std::string pdf = Imprime({});
    EXPECT_EQ(Paginas(pdf), 1);
    EXPECT_EQ(RunCapture("pdftotext " + pdf + " -").find("NOTA PROMISSÓRIA"), std::string::npos);
}

}  // namespace
}  // namespace vorna::test
