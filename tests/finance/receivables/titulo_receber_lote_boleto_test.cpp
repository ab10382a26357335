// The receivable list's boleto batch ("&Boleto") over the titles marked in its "Gerar" column: the
// counts and the confirmation, new boletos through the detail with the boleto form shown once,
// stored boletos opened again, the reasons of the titles left out and the "Gerado" cell that lists
// them, the homologation gate's report at the end, a title that stops the run and a failing one
// that does not. Data: boleto_receber_fixture.h.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/receivables/U_Titulo_Receber_Inconsistencias.h"
#include "frame/U_Erro.h"
#include "platform/db/Fields.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/cxEdits.h"
#include "platform/ui/cxGrid.h"
#include "support/boleto_pdf.h"
#include "support/processo.h"
#include "tests/finance/receivables/boleto_receber_fixture.h"

namespace vorna::test {
namespace {

// Compared whole with the stored reason, accents and punctuation included, so a changed wording in
// the batch fails here. The tests expect it for title 5002 once its collection species is 3.
constexpr const char* kEspecieNaoCobranca =
    "Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!";
constexpr const char* kSemConta = "Não foi informado a Conta Corrente no Título a Receber!";
// Typed into the boleto form for the first title alone. A later test expects the same text in the
// stored row of each title, which shows that the batch carries it on to titles whose form is not
// shown.
constexpr const char* kJustificativa = "Boletos do lote de abril";

// Drives the batch as a user does: Marca lists and marks titles, Escolhe scripts the choice in the
// boleto form, Roda presses the button and checks what the run leaves behind. Results are then
// read from the database tables and from the grid's displayed text.
class LoteBoleto : public BoletoReceberDatabase {
protected:
    TcxGridDBTableView& V() { return *lista->view_TituloReceber; }
    // Finds the row by the text shown in the CHAVE column, so the index holds only until the next
    // search. ADD_FAILURE records the failure without stopping the test, and the caller goes on
    // with -1.
    int Linha(int chave) {
        for (int r = 0; r < V().RowCount(); ++r)
            if (V().DisplayText(r, *V().GetColumnByFieldName("CHAVE")) == std::to_string(chave)) return r;
        ADD_FAILURE() << "title " << chave << " not listed";
        return -1;
    }
    // The list on every open title, the given ones marked as the user marks them.
    void Marca(std::initializer_list<int> chaves) {
        Abre(0);
        // An ASSERT inside a helper returns from the helper only. After a failed click the
        // remaining titles stay unmarked and the calling test still runs on.
        for (int c : chaves) ASSERT_TRUE(V().ClickCell(Linha(c), *lista->view_TituloReceberCheck));
    }
    std::string Coluna(int chave, const char* campo) {
        return V().DisplayText(Linha(chave), *V().GetColumnByFieldName(campo));
    }
    // Reads the reasons from the table rather than from the list, in id order. Comparing the
    // returned vector therefore checks their number, wording and order together, and a title
    // without reasons gives an empty vector.
    std::vector<std::string> Inconsistencias(int chave) {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText("SELECT MENSAGEM FROM VORNA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :c"
                      " ORDER BY ID_TITULO_RECEB_INCONSISTENCIA");
        q.ParamByName("c").SetAsInteger(chave);
        q.Open();
        std::vector<std::string> m;
        for (; !q.Eof(); q.Next()) m.push_back(q.Fields().Fields(0)->AsString());
        return m;
    }
    int Boletos(int chave) { return Conta("vorna_fin.titulo_receber_boleto where sequencial_titulo_receber = " + std::to_string(chave)); }
    // The run through the toolbar button, as the user presses it.
    void Roda(UiDriver& d) {
        // The run shows its boxes and forms while this click is being handled, so every step must
        // be in the driver before Roda is called. Steps left over afterwards mean that an expected
        // box or form never came.
        lista->b_Boleto->Click();
        ASSERT_FALSE(d.Failed()) << d.Failure();
        EXPECT_EQ(d.StepsLeft(), 0) << d.Trail();
        // These three hold after each kind of run, including one that was stopped and one with a
        // failing title: the printing flag is down, the list's controls are enabled again and no
        // boleto form remains in the global.
        EXPECT_FALSE(detalhe->ImpressaoBoletoPelaTelaTituloReceber);
        EXPECT_FALSE(Q().ControlsDisabled());
        EXPECT_EQ(F_Titulo_Receber_Novo_Detalhe_Boleto, nullptr);
    }
    // The user's choice in the boleto form shown for the first title.
    static UiDriver& Escolhe(UiDriver& d, const char* botao) {
        // Returns the same driver, so a test can chain what should follow the choice, as the gate
        // test does with the preview form.
        return d.ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto").SetText("mmJustificativa", kJustificativa).Click(botao);
    }
    PastaTemporaria pasta;
};

TEST_F(LoteBoleto, TheRunCountsTheMarkedTitlesAndAsksInTheSingularOrThePlural) {
    struct Caso {
        std::vector<int> marcados;
        const char* pergunta;
    };
    const Caso casos[] = {
        {{}, "Nenhum título foi selecionado."},
        {{5001}, "Confirma a geração do boleto do Título selecionado?"},
        {{5001, 5003}, "Confirma a geração dos boletos dos Títulos selecionados?"},
    };
    for (const Caso& c : casos) {
        // A new search in each case clears the marks of the case before. Otherwise the click on
        // 5001 in the third case would meet a title that is already marked.
        Abre(0);
        for (int m : c.marcados) ASSERT_TRUE(V().ClickCell(Linha(m), *lista->view_TituloReceberCheck));
        EXPECT_EQ(lista->ContaTitulosSelecionados(), static_cast<int>(c.marcados.size()));
        UiDriver d;
        // Each answer ends the run before anything is generated: OK to the warning when nothing is
        // marked, No to the question for one or two titles. That is why both tables must still be
        // empty after the loop.
        d.AnswerMessage(c.marcados.empty() ? mbOK : mbNo, c.pergunta);
        lista->b_Boleto->Click();
        ASSERT_FALSE(d.Failed()) << d.Failure();
        ASSERT_EQ(d.Messages().size(), 1u) << d.Trail();
        EXPECT_EQ(d.Messages()[0].icon, c.marcados.empty() ? mtWarning : mtConfirmation);
    }
    EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto"), 0);
    EXPECT_EQ(Conta("vorna_fin.titulo_receb_inconsistencia"), 0);
}

TEST_F(LoteBoleto, NewBoletosShowTheFormOnceStoredOnesAreOpenedAndTheLeftOutListTheirReasons) {
    // A 5001 new, B 5002 of a species not 'CO', C 5003 with two stored boletos, D 5004 without account.
    AlteraTitulo(5002, "id_especie_cobranca = 3");
    // Two stored rows for one title. The run must open only c-novo.pdf and must not add a third
    // row, so the count for 5003 stays at 2.
    GuardaBoleto(5003, "c-antigo.pdf", "antigo", 8);
    GuardaBoleto(5003, "c-novo.pdf", "novo", 9);
    AlteraTitulo(5004, "sequencial_conta_corrente = null");
    Marca({5001, 5002, 5003, 5004});
    // Four titles are marked and 5003 already has boletos, which leaves 3. Titles 5002 and 5004
    // are counted although the run will refuse them.
    EXPECT_EQ(lista->ContaBoletosNovos(), 3);
    UiDriver d;
    d.AnswerMessage(mbYes, "Confirma a geração dos boletos dos Títulos selecionados?");
    Escolhe(d, "B_Visualiza");
    Roda(d);
    EXPECT_EQ(d.FormsShown(), std::vector<std::string>{"F_Titulo_Receber_Novo_Detalhe_Boleto \"Impressão Boleto\""});
    EXPECT_EQ(lista->ImprimeVisualiza, "V");
    EXPECT_EQ(Boletos(5001), 1);
    EXPECT_EQ(Boletos(5003), 2);
    EXPECT_EQ(Inconsistencias(5002), std::vector<std::string>{kEspecieNaoCobranca});
    EXPECT_EQ(Inconsistencias(5004), std::vector<std::string>{kSemConta});
    EXPECT_TRUE(Inconsistencias(5001).empty());
    EXPECT_TRUE(Inconsistencias(5003).empty());
    // A's new boleto (the merge of the generation) opened, then C's newest stored one.
    const std::vector<std::string> abertos = programas.Entregues("abriu", 2);
    // The generated file has no name known beforehand, so it is recognised by its single page and
    // the stored one by its file name. The order matters too: 5001 comes before 5003, as in the
    // list.
    ASSERT_EQ(abertos.size(), 2u);
    EXPECT_EQ(vorna::teste::PaginasPdf(abertos[0]), 1);
    EXPECT_EQ(std::filesystem::path(abertos[1]).filename(), "c-novo.pdf");

    // The fresh search: A is generated; B's cell is a button that lists its reasons.
    EXPECT_EQ(Coluna(5001, "GERADO"), "Sim");
    EXPECT_EQ(Coluna(5002, "GERADO"), "Não");
    TcxGridColumn& gerado = *lista->view_TituloReceberGerado;
    // Properties are compared by address. Only a row with recorded reasons gets the repository's
    // button item; a null answer means that the cell has no properties of its own, whether the
    // title was generated (5001) or never processed (5005).
    EXPECT_EQ(V().CellProperties(Linha(5002), gerado), &lista->cxEditRepository1ButtonItem1->Properties);
    EXPECT_EQ(V().CellProperties(Linha(5001), gerado), nullptr);
    EXPECT_EQ(V().CellProperties(Linha(5005), gerado), nullptr);   // no boleto, no reason either
    EXPECT_TRUE(lista->cxEditRepository1ButtonItem1->Properties.ReadOnly);
    EXPECT_EQ(lista->cxEditRepository1ButtonItem1->Properties.Buttons.at(0).Hint, "Visualizar as inconsistências");
    // Id 0 sorts before the id of the run's own row although this row is inserted later. Seeing
    // 'Anterior' first in the form therefore proves the order by id and not by insertion.
    Exec("insert into vorna_fin.titulo_receb_inconsistencia (id_titulo_receb_inconsistencia, sequencial_titulo_receber,"
         " mensagem) values (0, 5002, 'Anterior')");
    UiDriver lista_;
    lista_.ExpectForm("TF_Titulo_Receber_Inconsistencias")
        .Do("B's reasons in id order", [&](TCustomForm& f) {
            // The cast to a reference throws when another form is shown, so the checks below
            // cannot run on the wrong one.
            auto& i = dynamic_cast<TF_Titulo_Receber_Inconsistencias&>(f);
            EXPECT_EQ(f.Caption(), "Detalhes Inconsistência");
            EXPECT_FALSE(i.B_Novo->Visible());
            EXPECT_FALSE(i.B_Grava->Visible());
            EXPECT_TRUE(i.B_Sair->Visible());
            TcxGridDBTableView& v = *i.viewInconsistencias;
            ASSERT_EQ(v.VisibleColumns().size(), 1u);
            EXPECT_EQ(v.VisibleColumns()[0]->Caption, "Inconsistência");
            ASSERT_EQ(v.RowCount(), 2);
            EXPECT_EQ(v.DisplayText(0, *v.VisibleColumns()[0]), "Anterior");
            EXPECT_EQ(v.DisplayText(1, *v.VisibleColumns()[0]), kEspecieNaoCobranca);
        })
        .Click("B_Sair");
    ASSERT_TRUE(V().ClickCell(Linha(5002), gerado));
    ASSERT_FALSE(lista_.Failed()) << lista_.Failure();
    EXPECT_EQ(lista_.StepsLeft(), 0);
    EXPECT_EQ(F_Titulo_Receber_Inconsistencias, lista->F_Inconsistencias);

    // A later run over B takes its old rows away first.
    Marca({5002});
    // Title 5002 holds two reasons at this point, 'Anterior' and the one of the first run. No form
    // step is scripted, because the only marked title is refused before a boleto form is shown.
    // Finding one row afterwards shows that both old ones went and the reason was written anew.
    UiDriver outra;
    outra.AnswerMessage(mbYes, "Confirma a geração do boleto do Título selecionado?");
    Roda(outra);
    EXPECT_EQ(Inconsistencias(5002), std::vector<std::string>{kEspecieNaoCobranca});
}

TEST_F(LoteBoleto, TheChoiceMadeInTheFormDrivesTheFollowingTitles) {
    struct Caso {
        const char* botao;
        const char* programa;
        const char* escolha;
    };
    for (const Caso& c : {Caso{"B_Visualiza", "abriu", "V"}, Caso{"B_Imprime", "imprimiu", "I"}}) {
        // Without this the second pass would find the boletos stored by the first and open them
        // again, and the form that Escolhe waits for would not appear.
        Exec("delete from vorna_fin.titulo_receber_boleto");
        Marca({5001, 5002});
        // Made anew in each pass, so the files counted at the end are those of this choice alone.
        TGravadorShell gravador;
        UiDriver d;
        d.AnswerMessage(mbYes);
        Escolhe(d, c.botao);
        Roda(d);
        EXPECT_EQ(d.FormsShown().size(), 1u) << d.Trail();
        EXPECT_EQ(lista->ImprimeVisualiza, c.escolha);
        EXPECT_EQ(lista->ImpressaoBoletoJustificativa, kJustificativa);
        EXPECT_EQ(Boletos(5001), 1);
        EXPECT_EQ(Boletos(5002), 1);
        // With one justification shared by both rows the query gives '1' followed by the text. Two
        // different texts would start with '2', so a single comparison checks that both titles
        // received what was typed once.
        EXPECT_EQ(Scalar("select count(distinct justificativa) || justificativa from vorna_fin.titulo_receber_boleto"),
                  std::string("1") + kJustificativa);
        EXPECT_EQ(gravador.Entregues(c.programa, 2).size(), 2u) << c.botao;
    }
}

TEST_F(LoteBoleto, AClientWithTwoInstructionRowsGetsOneBoletoNumberAndEmailPerTitle) {
    // Client 1001 carries two collection instructions; the company mails its boletos.
    Exec("insert into vorna_fin.instrucao_cliente (codigo_cliente, codigo_instrucao_cobranca, complemento)"
         " values (1001, 30, '5'), (1001, 12, '.')");
    Exec("update vorna_fin.parametros set enviar_email_boleto = 1 where codigo_empresa = 7");
    Marca({5001, 5002, 5003});
    UiDriver d;
    d.AnswerMessage(mbYes, "Confirma a geração dos boletos dos Títulos selecionados?");
    Escolhe(d, "B_Imprime");
    Roda(d);
    EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto"), 3);
    for (int t : {5001, 5002, 5003}) EXPECT_EQ(Boletos(t), 1) << t;
    // Three titles must hold three different bank numbers. The count of boletos alone would not
    // notice a number used twice, or one replaced by a second generation for the same title.
    EXPECT_EQ(Scalar("select count(distinct numero_titulo_banco) from vorna_fin.titulo_receber"
                     " where sequencial_titulo_receber in (5001, 5002, 5003)"),
              "3");
    // The account's counter after the run. A number drawn for each instruction row instead of each
    // title would have moved it further.
    EXPECT_EQ(Scalar("select numero_boleto from vorna_fin.conta_corrente where sequencial_conta_corrente = 341"), "1236");
    EXPECT_EQ(Conta("vorna.notificacao"), 3);
    // One print per title, of one page each.
    const std::vector<std::string> impressos = programas.Entregues("imprimiu", 3);
    ASSERT_EQ(impressos.size(), 3u);
    for (const std::string& arquivo : impressos) EXPECT_EQ(vorna::teste::PaginasPdf(arquivo), 1) << arquivo;
}

TEST_F(LoteBoleto, AGateRefusalIsRecordedAndItsReportShownAtTheEndWhateverTheTitlesAfterIt) {
    // 5002 on account 342 ("4567-8") with species 12, which is not homologated; 5003 after it has no
    // account, and 5004 gets its boleto through the form.
    AlteraTitulo(5002, "sequencial_conta_corrente = 342, id_especie_cobranca = 12");
    // Placed between the refused title and the one that succeeds, so the report must outlast both
    // a title with another kind of refusal and a generated boleto.
    AlteraTitulo(5003, "sequencial_conta_corrente = null");
    Marca({5002, 5003, 5004});
    UiDriver d;
    d.AnswerMessage(mbYes);
    // The preview is expected only after the choice made for 5004, the last title, although the
    // refusal belongs to 5002, the first. This order is what shows that the report waits for the
    // end of the run.
    Escolhe(d, "B_Visualiza").ExpectForm("F_Preview").Click("B_Sair");
    Roda(d);
    // The opening question is the only box. The refusals are recorded as reasons and do not
    // interrupt the user.
    EXPECT_EQ(d.Messages().size(), 1u) << d.Trail();
    EXPECT_EQ(Inconsistencias(5002),
              std::vector<std::string>{"ATENÇÃO: Não está homologada a impressão de boleto para a conta \" 4567-8 \", espécie de "
                                       "cobrança 00012 e não será possível a emissão do boleto, por favor, contacte o "
                                       "administrador do sistema!"});
    EXPECT_EQ(Inconsistencias(5003), std::vector<std::string>{kSemConta});
    EXPECT_EQ(Boletos(5004), 1);
    EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto"), 1);
}

TEST_F(LoteBoleto, ATitleWithReceiptsEndsTheRunAndTheListIsSearchedAgain) {
    Exec("insert into vorna_fin.recebimento_fatura (sequencial_titulo_receber, data, usuario, codigo_tipo_baixa, valor_bruto,"
         " valor_liquido) values (5001, date '2025-03-20', 'DEMO', 1, 10, 10)");
    Marca({5001, 5002});
    UiDriver d;
    d.AnswerMessage(mbYes)
        .ExpectForm("F_Erro")
        .Do("the reason", [](TCustomForm& f) {
            EXPECT_NE(dynamic_cast<TF_Erro&>(f).Memo1->Text().find(
                          "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a "
                          "opção Complementar!"),
                      std::string::npos);
        })
        .Click("SpeedButton1");
    Roda(d);
    // Title 5002 could have had its boleto, so zero rows here show that the run ended at 5001. No
    // reason is recorded either, since the error form has already told the user.
    EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto"), 0);
    EXPECT_EQ(Conta("vorna_fin.titulo_receb_inconsistencia"), 0);
    EXPECT_EQ(lista->ContaTitulosSelecionados(), 0);   // a new search: no mark left
    EXPECT_TRUE(programas.NadaEntregue());
}

TEST_F(LoteBoleto, AfterAFailingTitleTheNextGetsABoletoFormOfItsOwn) {
    // Listing 5001 for its boleto fails in the database: its form goes, 5002 gets a new one.
    Exec("create trigger vorna.tr_teste_clausula before insert on vorna.clausula_in"
         " when new.chave = 10 and new.numero = 5001 begin select raise(abort, 'lista recusada'); end");
    Marca({5001, 5002});
    UiDriver d;
    d.AnswerMessage(mbYes);
    Escolhe(d, "B_Visualiza");
    Roda(d);
    ASSERT_EQ(Inconsistencias(5001).size(), 1u);
    // Searched for as a part of the reason, because the database's message may carry more text
    // around the one raised by the trigger.
    EXPECT_NE(Inconsistencias(5001)[0].find("lista recusada"), std::string::npos);
    EXPECT_EQ(Boletos(5001), 0);
    EXPECT_EQ(Boletos(5002), 1);
    // One form shown and one choice scripted: 5001 failed before its form appeared, so the form
    // that was answered is the one of 5002.
    EXPECT_EQ(d.FormsShown().size(), 1u);
}

}  // namespace
}  // namespace vorna::test
