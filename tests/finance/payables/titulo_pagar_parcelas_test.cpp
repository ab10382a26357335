// The payable instalment dialog opened from the detail's "G&erar Parcelas" under a scripted user:
// runs by due-date mode, count and source number compared row by row, the copied columns, the
// cost rows fitted to each value, an invoice's remainder, a forecast and its place look-up, a
// contract, the duplicate number, and an instalment whose cost rows fail (it is undone alone).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "finance/payables/U_GerarParcelasContasPagar.h"
#include "finance/receivables/ParcelasKit.h"
#include "frame/U_Erro.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/cxEdits.h"
#include "support/titulo_pagar_detalhe.h"

namespace vorna::test {
namespace {

// Answered by the second run of the day-of-month test, where the first number to be made is
// already taken. The texts in this file are compared as the user reads them, so accents, spaces
// and punctuation have to match the dialog's.
constexpr const char* kDuplicado =
    "Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa!";

// Item positions of RadioGroup1, passed to SelectItem and compared with ItemIndex, so their order
// has to follow the radio items of the dialog.
enum { kDataFixa, kDiaFixo, kProjecaoDias };

// Sources of company 1 and place 12, kind DUP, supplier 10, emitted 15/01/2025, index 1, each with
// a discount, a note, a modality and a boleto number to copy, and a payment approver not to copy.
// Title 40 "2024-7" (850,00, due 31/01/2025) has cost rows 500 and 350; title 41 "NF-9" (850,00,
// origin 'M', due 31/01/2025) comes from invoice 900 of 3.000,00 and has cost rows 300 and 550.
class Parcelas : public TituloPagarDetalheDatabase {
protected:
    // A fatal assertion in the base SetUp returns from that function alone, so it is checked here
    // before any row is inserted. The sources take keys 40 and 41, while instalments get theirs
    // from a sequence starting at 1; the queries below tell them apart by "key < 20".
    void SetUp() override {
        TituloPagarDetalheDatabase::SetUp();
        if (HasFatalFailure()) return;
        Fonte(40, "2024-7", 850, "2025-01-31", "D", "null");
        Fonte(41, "NF-9", 850, "2025-01-31", "M", "900");
        Exec("insert into vorna_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, valor_total) values (900, 9, 3000)");
        // Each pair adds up to its title's 850: 500 + 350 and 300 + 550. Row 912 has no cost
        // object and the rows of title 41 have no history, which Custos shows as nothing between
        // or after the slashes.
        Exec("insert into vorna_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, valor, codigo_empenho,"
             " codigo_objeto_custo, origem, id_historico) values (901, 40, 500, 3101, 10, 'M', 7), (902, 40, 350, 3102, 11, 'M', 8),"
             " (911, 41, 300, 3101, 10, 'N', null), (912, 41, 550, 3102, null, 'N', null)");
    }
    // The invoice key goes into the SQL without quotes, so the text "null" becomes a real null and
    // "900" a number. Both due dates get the same day. The creator OUTRO and the approver FULANO
    // differ from what an instalment should carry, so a wrong copy of either shows.
    void Fonte(int chave, const std::string& numero, double valor, const std::string& vencimento, const std::string& origem,
               const std::string& nota) {
        Exec("insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local,"
             " sequencial_especie_titulo, numero_titulo, codigo_fornecedor, valor, data_emissao, data_vencimento_original,"
             " data_vencimento, codigo_indice, numero_titulo_banco, origem, usuario_criacao, pedido_cheque, desconto,"
             " data_desconto, observacao, modalidade_pagamento, nosso_numero, usuario_aprovacao_pagto,"
             " sequencial_nota_entrada) values (" +
             std::to_string(chave) + ", 1, 12, 1, '" + numero + "', 10, " + std::to_string(valor) +
             ", date '2025-01-15', date '" + vencimento + "', date '" + vencimento + "', 1, '.', '" + origem +
             "', 'OUTRO', 0, 2, date '2025-01-20', 'Aluguel', '01', '123', 'FULANO', " + nota + ")");
    }
    // The instalments made (keys from the sequence, below the fixture's), one line each: number, both due dates,
    // value, origin, emission, place.
    std::string Geradas() {
        // The inner select sorts by key before group_concat joins the lines, so the text follows
        // the order of creation. A null in any column would make its whole line null and
        // group_concat would skip it: a missing line can mean a missing value. With no instalments
        // the tests expect "".
        return Valor("select group_concat(l, ' ') from (select numero_titulo || '|' || to_char(data_vencimento_original,"
                     " 'DD/MM/YYYY') || '|' || to_char(data_vencimento, 'DD/MM/YYYY') || '|' || valor || '|' || origem || '|' ||"
                     " to_char(data_emissao, 'DD/MM/YYYY') || '|' || codigo_empresa_local l from vorna_fin.titulo_pagar"
                     " where sequencial_titulo_pagar < 20 order by sequencial_titulo_pagar)");
    }
    // The cost rows of a title in key order: value/commitment/object/origin/history.
    std::string Custos(double titulo) {
        // The cast to an integer makes the key read "2" and not "2.000000". The ifnull calls keep
        // a row with a null object or history in the list; without them the joined text would be
        // null and the row would drop out.
        return Valor("select group_concat(l, ' ') from (select valor || '/' || codigo_empenho || '/' ||"
                     " ifnull(codigo_objeto_custo, '') || '/' || origem || '/' || ifnull(id_historico, '') l"
                     " from vorna_fin.custo_titulo_pagar where sequencial_titulo_pagar = " +
                     std::to_string(static_cast<long long>(titulo)) + " order by id_custo_titulo_pagar)");
    }
    // Reads the global form pointer at each call, so it may be used just while that form object
    // exists, which is why the tests call it inside script steps.
    TF_GerarParcelasContasPagar& Dialogo() { return *F_GerarParcelasContasPagar; }
    // The detail of `fonte` shown; "G&erar Parcelas" opens the dialog, where `noDialogo` sets the
    // mode, count and origin, then OK and Yes; `depois` answers what follows, and the dialog and
    // the detail are left.
    void Gera(int fonte, const std::function<void(UiDriver&)>& noDialogo, const std::function<void(UiDriver&)>& depois,
              const UiDriver::FormAction& aoVoltar = {}) {
        // The steps are first queued and then played while Altera runs the detail further down.
        // What stands inside a Do runs at that later moment; noDialogo and depois are called at
        // once and merely add their steps.
        UiDriver ui;
        ui.ExpectForm("F_Titulo_Pagar_Detalhe")
            .Do("as for a new title", [&](TCustomForm&) { detalhe->b_parcela->SetEnabled(true); })
            .Click("b_parcela")
            .ExpectForm("F_GerarParcelasContasPagar");
        noDialogo(ui);
        ui.Click("B_OK").AnswerMessage(mbYes, "Confirma a criação das parcelas?");
        depois(ui);
        // The key is read while the dialog is still up and kept in the fixture, since the tests
        // compare it after Gera has returned.
        ui.ExpectForm("F_GerarParcelasContasPagar").Do("kept", [&](TCustomForm&) { sequencial = Dialogo().v_new_sequencial; });
        ui.Close(mrOk).ExpectForm("F_Titulo_Pagar_Detalhe");
        // An empty function means that the test has nothing to check in the detail, and no step is
        // queued.
        if (aoVoltar) ui.Do("back in the detail", aoVoltar);
        ui.Close(mrCancel).AnswerRemaining(mbNo);
        // Plays the whole script. The checks after it need both halves: Failed reports a step that
        // went wrong, StepsLeft a form or message that was expected and did not come.
        Altera(fonte);
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
        // Copied out because the driver ends with this function and the tests look at the icon of
        // the last message.
        mensagens = ui.Messages();
    }
    // Captures by value, as the returned function is called after Modo has returned. Edit2, the
    // number of days, is left as the dialog proposes it, so the day projections below rest on that
    // default of 30.
    static std::function<void(UiDriver&)> Modo(int modo, const std::string& quantidade) {
        return [=](UiDriver& ui) { ui.SelectItem("RadioGroup1", modo).SetText("Edit1", quantidade); };
    }
    static void Sucesso(UiDriver& ui) { ui.AnswerMessage(mbOK, "Parcelas geradas com sucesso !"); }
    // Starts at -1 to tell "not read yet" from the 0 that the dialog reports when a run is
    // stopped.
    double sequencial = -1;
    std::vector<MessageRecord> mensagens;
};

// Worked dates: 10/01 plus 30, 60 and 90 days gives 09/02, 11/03 and 10/04. With a fixed day,
// 31/01 gives 28/02, then 31/03 again and 30/04, so the short month does not pull the later ones
// down to 28. The number counts on as an integer, 2024-9 to 2024-10, keeps a suffix as in "2/3" to
// "3/3", and starts at 1 when its instalment part is no number ("55-x" to "55-1").
TEST_F(Parcelas, RunsByModeCountAndNumberGiveTheseRows) {
    const struct {
        const char* numero;
        const char* vencimento;
        int modo;
        const char* quantidade;
        const char* linhas;
    } casos[] = {
        {"100-1", "2025-01-10", kProjecaoDias, "3",
         "100-2|09/02/2025|09/02/2025|850|D|15/01/2025|12 100-3|11/03/2025|11/03/2025|850|D|15/01/2025|12"
         " 100-4|10/04/2025|10/04/2025|850|D|15/01/2025|12"},
        {"2024-7", "2025-01-31", kDiaFixo, "3",
         "2024-8|28/02/2025|28/02/2025|850|D|15/01/2025|12 2024-9|31/03/2025|31/03/2025|850|D|15/01/2025|12"
         " 2024-10|30/04/2025|30/04/2025|850|D|15/01/2025|12"},
        // The last day of a month gives the last day of the next ones.
        {"NF123-2/3", "2025-04-30", kDiaFixo, "2",
         "NF123-3/3|31/05/2025|31/05/2025|850|D|15/01/2025|12 NF123-4/3|30/06/2025|30/06/2025|850|D|15/01/2025|12"},
        // Without "-" the whole number is the instalment, and the prefix is empty.
        {"1234", "2025-02-10", kDataFixa, "3",
         "-1235|10/02/2025|10/02/2025|850|D|15/01/2025|12 -1236|10/02/2025|10/02/2025|850|D|15/01/2025|12"
         " -1237|10/02/2025|10/02/2025|850|D|15/01/2025|12"},
        {"55-x", "2025-02-10", kProjecaoDias, "1", "55-1|12/03/2025|12/03/2025|850|D|15/01/2025|12"},
    };
    // Each case removes the instalments of the one before, so that Geradas lists its own. The
    // cases make 3 + 3 + 2 + 3 + 1 = 12 titles, which keeps the keys below 20 even when the
    // sequence runs on; cases added here have to respect that limit.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        Exec("delete from vorna_fin.titulo_pagar where sequencial_titulo_pagar < 20");
        Exec(std::string("update vorna_fin.titulo_pagar set numero_titulo = '") + c.numero + "', data_vencimento_original = date '" +
             c.vencimento + "', data_vencimento = date '" + c.vencimento + "' where sequencial_titulo_pagar = 40");
        Gera(40, Modo(c.modo, c.quantidade), Sucesso);
        EXPECT_EQ(Geradas(), c.linhas);
    }
}

TEST_F(Parcelas, DayOfMonthInstalmentsCopyTheSourceWithItsCostRowsAndTheDetailReopensOnTheLast) {
    // The last function runs once the dialog has been closed and the detail is back. It still
    // reads v_new_sequencial, so the dialog object has to outlive its closing. The detail's query
    // must stand on that last key, already in edit.
    Gera(40, Modo(kDiaFixo, "3"), Sucesso, [&](TCustomForm&) {
        EXPECT_EQ(Q().FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat(), Dialogo().v_new_sequencial);
        EXPECT_EQ(Q().State(), dsEdit);
        EXPECT_EQ(detalhe->gerou_parcela, 1);
    });
    EXPECT_EQ(Geradas(),
              "2024-8|28/02/2025|28/02/2025|850|D|15/01/2025|12 2024-9|31/03/2025|31/03/2025|850|D|15/01/2025|12"
              " 2024-10|30/04/2025|30/04/2025|850|D|15/01/2025|12");
    // Three instalments on a fresh sequence take keys 1, 2 and 3, and the dialog keeps the last.
    EXPECT_EQ(sequencial, 3);
    EXPECT_EQ(mensagens.back().icon, mtInformation);
    // The user's id is asked of the database, since the instalments must carry the user of this
    // run and not a fixed number.
    const std::string uid = Valor("select uid from dual");
    for (double chave : {1, 2, 3}) {
        SCOPED_TRACE(chave);
        EXPECT_EQ(Custos(chave), "500/3101/10/M/7 350/3102/11/M/8");
        // Read in pieces: "11011" is company 1, supplier 10, kind 1 and index 1; "2Aluguel01123."
        // is discount 2, note, modality 01, boleto number 123 and bank number "."; then come the
        // running user's id and DEMO in place of the source's OUTRO, and "none" because the
        // approver FULANO is not copied.
        EXPECT_EQ(Coluna("codigo_empresa || codigo_fornecedor || sequencial_especie_titulo || codigo_indice || '|' || desconto ||"
                         " observacao || modalidade_pagamento || nosso_numero || numero_titulo_banco || '|' || codigo_usuario ||"
                         " usuario_criacao || '|' || ifnull(usuario_aprovacao_pagto, 'none')",
                         static_cast<int>(chave)),
                  "11011|2Aluguel01123.|" + uid + "DEMO|none");
    }
    EXPECT_EQ(Custos(40), "500/3101/10/M/7 350/3102/11/M/8");   // the source keeps its own

    // The same run again meets the first number already made.
    Gera(40, Modo(kDiaFixo, "3"), [](UiDriver& ui) { ui.AnswerMessage(mbOK, kDuplicado); });
    // The source is still 2024-7, so the run begins again at 2024-8, which exists, and stops with
    // key 0.
    EXPECT_EQ(sequencial, 0);
    EXPECT_EQ(mensagens.back().icon, mtWarning);
    // Counts the whole table and not just keys below 20, so a title left behind by the refused run
    // would show under any key.
    EXPECT_EQ(Valor("select count(*) from vorna_fin.titulo_pagar"), "6");
}

TEST_F(Parcelas, AnInvoiceTitlesLastInstalmentTakesTheInvoicesRemainderAndItsLastCostRowTheDifference) {
    // The source counts against the invoice too. With three instalments the last gets total - 3 x
    // 850: 3000 leaves 450, 2650 leaves 100, and 2000 leaves less than nothing, so the source's
    // 850 stands. The first cost row keeps its 300 and the last takes the difference: 450 - 300 =
    // 150, 100 - 300 = -200, 850 - 300 = 550.
    const struct {
        const char* total;
        const char* valores;
        const char* custosUltima;
    } casos[] = {
        {"3000", "850 850 450", "300/3101/10/N/ 150/3102//N/"},
        // A small remainder turns the last cost row negative.
        {"2650", "850 850 100", "300/3101/10/N/ -200/3102//N/"},
        // Nothing left of the invoice: the source's value.
        {"2000", "850 850 850", "300/3101/10/N/ 550/3102//N/"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.total);
        // Cost rows go before the titles they belong to, so that none is left without its title or
        // mixed into the next case.
        Exec("delete from vorna_fin.custo_titulo_pagar where sequencial_titulo_pagar < 20");
        Exec("delete from vorna_fin.titulo_pagar where sequencial_titulo_pagar < 20");
        Exec(std::string("update vorna_mat.nota_entrada set valor_total = ") + c.total);
        Gera(41, Modo(kProjecaoDias, "3"), Sucesso);
        EXPECT_EQ(Valor("select group_concat(valor, ' ') from (select valor from vorna_fin.titulo_pagar where"
                        " sequencial_titulo_pagar < 20 order by sequencial_titulo_pagar)"),
                  c.valores);
        // Keys of one run follow each other, so the last key less 2 is the first of the three; it
        // keeps the source's split untouched.
        EXPECT_EQ(Custos(sequencial - 2), "300/3101/10/N/ 550/3102//N/");
        EXPECT_EQ(Custos(sequencial), c.custosUltima);
    }
}

TEST_F(Parcelas, AForecastTakesTheDialogsPlaceAndEmissionAndWantsThem) {
    // Builds the dialog's steps for a forecast, with the place to type as the one difference. The
    // F3 look-up is gone through first and picks company 1, then `local` overwrites it, so an
    // empty text really empties the field.
    auto previsao = [](const std::string& local) {
        return [=](UiDriver& ui) {
            Modo(kProjecaoDias, "2")(ui);
            ui.SelectItem("cxRadioGroup1", 1)
                .Do("filled from the detail", [](TCustomForm& f) {
                    auto& d = dynamic_cast<TF_GerarParcelasContasPagar&>(f);
                    EXPECT_TRUE(d.Panel2->Visible());
                    EXPECT_EQ(d.EditEmpresaLocal->Text(), "12");
                    EXPECT_EQ(d.Label10->Caption(), "Vorna Filial Doze Ltda");
                    EXPECT_EQ(d.cxDateEdit2->Text(), "15/01/2025");
                })
                .Focus("EditEmpresaLocal")
                .PressKey(VK_F3)
                .ExpectForm("F_PesquisaGlobal2")
                .Do("the permitted companies", [](TCustomForm& f) {
                    auto& p = dynamic_cast<TF_PesquisaGlobal2&>(f);
                    std::vector<std::string> titulos;
                    for (TColumn* c : p.DBGrid1->VisibleColumns()) titulos.push_back(c->TitleCaption());
                    EXPECT_EQ(titulos, (std::vector<std::string>{"Código Empresa", "Razão Social"}));
                    // Two companies are offered and the first is current, which is why B_OK brings
                    // back "1" without a row being chosen.
                    EXPECT_EQ(p.Query->RecordCount(), 2);
                    EXPECT_EQ(p.Query->Fields().Fields(0)->AsString(), "1");
                })
                .Click("B_OK")
                .ExpectForm("F_GerarParcelasContasPagar")
                .Do("the company picked", [](TCustomForm& f) {
                    auto& d = dynamic_cast<TF_GerarParcelasContasPagar&>(f);
                    EXPECT_EQ(d.EditEmpresaLocal->Text(), "1");
                    EXPECT_EQ(d.Label10->Caption(), "Construções Vorna Ltda");
                })
                .SetText("EditEmpresaLocal", local)
                .SetText("cxDateEdit2", "10/03/2025");
        };
    };
    // The question has already been answered with Yes when the missing place is refused. Nothing
    // is made, so the next run needs no cleaning up.
    Gera(41, previsao(""), [](UiDriver& ui) { ui.AnswerMessage(mbOK, "É necessário informar a Empresa Local!  "); });
    EXPECT_EQ(mensagens.back().icon, mtError);
    EXPECT_EQ(Geradas(), "");
    Gera(41, previsao("1"), Sucesso);
    // 31/01 plus 30 and 60 days gives 02/03 and 01/04. Origin is P, and emission and place are the
    // typed ones. Both values stay 850, although invoice 900 would leave 3000 - 850 - 850 = 1300
    // for the last.
    EXPECT_EQ(Geradas(), "NF-10|02/03/2025|02/03/2025|850|P|10/03/2025|1 NF-11|01/04/2025|01/04/2025|850|P|10/03/2025|1");
}

TEST_F(Parcelas, AContractCountsTheSourceAsTheFirstAndGivesTheLastTheContractsRest) {
    // Set on the browser before the detail opens, as the dialog's proposed count already depends
    // on them: 1000 / 300 = 3.33 gives the 3 checked below.
    lista->v_CadastroContrato = true;
    lista->v_ValorContrato = 1000;
    Exec("update vorna_fin.titulo_pagar set valor = 300, numero_titulo = '700-1' where sequencial_titulo_pagar = 40");
    // Scripted by hand because Gera waits for the detail after the dialog, while here the detail
    // closes by itself. The second run asks for a count of 1, which the source alone fulfils: it
    // reports success and adds no title.
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("as for a new title", [&](TCustomForm&) { detalhe->b_parcela->SetEnabled(true); })
        .Click("b_parcela")
        .ExpectForm("F_GerarParcelasContasPagar")
        .Do("the contract's count", [&](TCustomForm&) {
            EXPECT_EQ(Dialogo().Edit1->Text(), "3");
            EXPECT_EQ(Dialogo().RadioGroup1->ItemIndex(), kDataFixa);
            EXPECT_TRUE(Dialogo().Label8->Visible());
        })
        .Click("B_OK")
        .AnswerMessage(mbYes, "Confirma a criação das parcelas?")
        .AnswerMessage(mbOK, "Parcelas geradas com sucesso !")
        .ExpectForm("F_GerarParcelasContasPagar")
        .SetText("Edit1", "1")
        .Click("B_OK")
        .AnswerMessage(mbYes, "Confirma a criação das parcelas?")
        .AnswerMessage(mbOK, "Parcelas geradas com sucesso !")
        .ExpectForm("F_GerarParcelasContasPagar")
        .Close(mrOk)
        .AnswerRemaining(mbNo);
    Altera(40);
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    EXPECT_FALSE(detalhe->Visible());   // the detail closes after a contract's run
    // A count of 3 makes two titles, since the source 700-1 is the first. The last takes 1000 -
    // 300 - 300 = 400, and the fixed date repeats 31/01.
    EXPECT_EQ(Geradas(), "700-2|31/01/2025|31/01/2025|300|D|15/01/2025|12 700-3|31/01/2025|31/01/2025|400|D|15/01/2025|12");
}

TEST_F(Parcelas, AnInstalmentWhoseCostRowsFailIsUndoneAloneAndTheErrorIsShown) {
    // Refuses the second cost row, 350, of the second instalment. Its title and its row of 500 are
    // in by then, so the test sees whether they are taken back. Key 2 holds because the sequence
    // is fresh in each test.
    Exec("create trigger vorna_fin.tr_custo_recusado before insert on vorna_fin.custo_titulo_pagar"
         " when new.sequencial_titulo_pagar = 2 and new.valor = 350 begin select raise(abort, 'custo recusado'); end");
    Gera(40, Modo(kDiaFixo, "3"), [&](UiDriver& ui) {
        ui.ExpectForm("F_Erro")
            .Do("the database's refusal", [](TCustomForm& f) {
                EXPECT_NE(dynamic_cast<TF_Erro&>(f).Memo1->Text().find("custo recusado"), std::string::npos);
            })
            .Click("SpeedButton1");
    });
    EXPECT_EQ(sequencial, 0);
    // The first instalment was complete and stays, the second is gone with its cost rows, and the
    // third is not tried.
    EXPECT_EQ(Geradas(), "2024-8|28/02/2025|28/02/2025|850|D|15/01/2025|12");
    EXPECT_EQ(Custos(1), "500/3101/10/M/7 350/3102/11/M/8");
    EXPECT_EQ(Custos(2), "");
    // An open transaction here would take in whatever is saved next, so the failed instalment has
    // to end its own.
    EXPECT_FALSE(Conn().InTransaction());
}

TEST_F(Parcelas, TheModeShowsItsOwnFieldsAndTheCountIsWantedWholeBeforeTheQuestion) {
    UiDriver ui;
    // Queues one mode and the check of its three fields, in the order start date, number of days,
    // fixed day. The inner function captures by value because it runs after visiveis has returned.
    auto visiveis = [&](int modo, std::vector<bool> esperado) {
        ui.SelectItem("RadioGroup1", modo).Do("the mode's fields", [this, modo, esperado](TCustomForm&) {
            TF_GerarParcelasContasPagar& d = Dialogo();
            EXPECT_EQ((std::vector<bool>{d.cxDateEdit1->Visible(), d.Edit2->Visible(), d.edtDiaFixo->Visible()}), esperado)
                << modo;
            EXPECT_EQ(d.cxDateEdit1->Text(), "31/01/2025");
        });
    };
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("as for a new title", [&](TCustomForm&) { detalhe->b_parcela->SetEnabled(true); })
        .Click("b_parcela")
        .ExpectForm("F_GerarParcelasContasPagar")
        .Do("another start date", [&](TCustomForm&) { Dialogo().cxDateEdit1->SetText("10/02/2025"); });
    visiveis(kDataFixa, {true, false, false});   // back on the detail's first due date
    visiveis(kDiaFixo, {false, false, true});
    visiveis(kProjecaoDias, {false, true, false});
    // The last mode chosen was the projection, so Edit2 is visible and can be entered. Leaving the
    // count empty is refused on the way out of Edit1; "2,5" passes that point and fails at OK,
    // where the error form comes in place of the question.
    ui.SetText("Edit1", "")
        .Focus("Edit2")
        .AnswerMessage(mbOK, "Digite a quantidade de parcelas !")
        .Do("the count keeps the focus", [&](TCustomForm&) { EXPECT_EQ(Dialogo().ActiveControl(), Dialogo().Edit1); })
        .SetText("Edit1", "2,5")
        .Click("B_OK")
        .ExpectForm("F_Erro")
        .Click("SpeedButton1")
        .ExpectForm("F_GerarParcelasContasPagar")
        .Close(mrOk)
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .Close(mrCancel)
        .AnswerRemaining(mbNo);
    Altera(40);
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    // Confirms over all messages of the run that neither bad count reached the confirmation.
    for (const MessageRecord& m : ui.Messages()) EXPECT_NE(m.text, "Confirma a criação das parcelas?");
    EXPECT_EQ(Geradas(), "");
}

TEST_F(Parcelas, ADistributionThatMissesTheValueStopsTheRunBeforeAnyInstalment) {
    // The kind now demands a cost distribution, and row 902 lowered to 300 makes 500 + 300 = 800
    // against a title of 850. The two amounts return in the expected message.
    Exec("update vorna_fin.especie_titulo set obrigatorio_rateio_custo_pagar = 1 where sequencial_especie_titulo = 1");
    Exec("update vorna_fin.custo_titulo_pagar set valor = 300 where id_custo_titulo_pagar = 902");
    Gera(
        40, Modo(kDiaFixo, "3"),
        [](UiDriver& ui) {
            ui.AnswerMessage(mbOK, "O total do rateio custo ( 800,00 ) não confere com o \r\nvalor do título ( 850,00 ) !");
        },
        [&](TCustomForm&) { detalhe->AtivaOuDesativa = false; });
    EXPECT_EQ(sequencial, 0);
    EXPECT_EQ(Geradas(), "");
}

// Without a separator the whole number is the instalment, as in "1234"; an empty instalment part
// becomes "1", as in "AB-"; a leading separator gives an empty prefix, as in "-5".
TEST(PartesNumero, TheNumberIsCutAtItsFirstTwoSeparators) {
    const struct {
        const char* numero;
        const char* prefixo;
        const char* parcela;
        const char* sufixo;
    } casos[] = {
        {"1234-1", "1234", "1", ""}, {"NF123-2/3", "NF123", "2", "3"}, {"1234", "", "1234", ""},
        {"-5", "", "5", ""},         {"AB-", "AB", "1", ""},             {"São-ç 7-x", "São", "ç 7", "x"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        std::string formatado = c.numero;
        // One byte is replaced by one byte, so a position found in the formatted number is valid
        // in the original. This holds for accented text too: in UTF-8 no byte of a multi-byte
        // character equals '/'.
        for (char& ch : formatado)
            if (ch == '/') ch = '-';
        const parcelas::TPartesNumero p = parcelas::PartesNumero(c.numero, formatado, "-");
        EXPECT_EQ(p.prefixo, c.prefixo);
        EXPECT_EQ(p.parcela, c.parcela);
        EXPECT_EQ(p.sufixo, c.sufixo);
    }
}

}  // namespace
}  // namespace vorna::test
