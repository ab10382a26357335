// The occurrences of a payable title on the detail (tests/support/titulo_pagar_ocorrencias.h):
// the dialog's session for each kind of complement, the right on a type, the guards on deleting,
// the re-reading of the title after a title-changing occurrence, and the remark viewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "finance/payables/U_Titulo_Pagar_Ocorrencia.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "platform/base/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"
#include "support/titulo_pagar_ocorrencias.h"

namespace vorna::test {
namespace {

// Each test scripts a session on the payable title's detail form through a UiDriver and then
// checks the result in the database. Steps are queued first and run once the form opens, so the
// lambdas passed to Do see the live form, its queries and the dialog. The fixture adds shortcuts
// to those objects and to single-value queries, and its Detalhe opens the occurrences page before
// the test's own steps. After the session, mensagens holds the messages that were shown, and the
// tables tell what was really written. One test calls the complement rule directly and needs no
// form.
class Ocorrencias : public TituloPagarOcorrenciasDatabase {
protected:
    TF_Titulo_Pagar_Detalhe_Ocorrencia& Dialogo() { return *detalhe->F_Titulo_Pagar_Detalhe_Ocorrencia; }
    TQuery& Linhas() { return *detalhe->Q_HistoricoOcorrencia; }
    // The default id of 1 suits tests that record a single occurrence through the dialog, since
    // the first one recorded gets that id. The column list goes into the select as it stands, so
    // expressions such as count(*) work too.
    std::string Linha(const std::string& colunas, int id = 1) {
        return Valor("select " + colunas + " from vorna_fin.historico_ocorrencia where id_historico_ocorrencia = " +
                     std::to_string(id));
    }
    std::string Contagem(const std::string& tabela) { return Valor("select count(*) from " + tabela); }
    // This name hides the base class's Detalhe, so the call inside must be qualified to be found
    // at all.
    void Detalhe(const std::function<void(UiDriver&)>& passos) {
        TituloPagarOcorrenciasDatabase::Detalhe(&TF_Titulo_Pagar_Detalhe::TabSheet5, passos);
    }
};

TEST_F(Ocorrencias, AnOccurrenceWithoutComplementIsRecordedWithTheServersDateAndTheUser) {
    Detalhe([&](UiDriver& ui) {
        ui.Click("b_add_ocorrencia")
            .ExpectForm("F_Titulo_Pagar_Detalhe_Ocorrencia")
            .Do("shown", [&](TCustomForm&) {
                // The date is filled in when the dialog opens and the user cannot change it. The
                // record is already in insert state before anything is typed.
                EXPECT_FALSE(Dialogo().DBDateEdit1->Enabled());
                EXPECT_EQ(Dialogo().DBDateEdit1->Date(), EncodeDate(2025, 3, 12));
                EXPECT_EQ(Linhas().State(), dsInsert);
            })
            .SetText("DBEdit1", "7")
            .Focus("DBMemo1")
            .Do("no complement", [&](TCustomForm&) {
                // Moving the focus off the type code is what applies the type. Type 7 has no
                // complement, so the edit is disabled and the field gets "." instead of staying
                // empty.
                EXPECT_FALSE(Dialogo().edtComplemento->Enabled());
                EXPECT_EQ(Linhas().FieldByName("COMPLEMENTO")->AsString(), ".");
                EXPECT_EQ(Linhas().FieldByName("descricao_ocorrencia")->AsString(), "Aviso");
            })
            .SetText("DBMemo1", "Cliente avisado")
            .Click("B_Grava");
    });
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(Contagem("vorna_fin.historico_ocorrencia"), "1");
    // Several columns are joined with bars so that one comparison covers the whole row. The
    // occurrence date is stored at midnight, while data_criacao below keeps the time of day.
    EXPECT_EQ(Linha("id_ocorrencia_pagar || '|' || sequencial_titulo_pagar || '|' || to_char(data, 'dd/mm/yyyy hh24:mi:ss')"
                    " || '|' || usuario || '|' || complemento || '|' || observacao"),
              "7|40|12/03/2025 00:00:00|VORNA_TESTE|.|Cliente avisado");
    EXPECT_EQ(Linha("to_char(data_criacao, 'dd/mm/yyyy hh24:mi:ss')"), "12/03/2025 10:00:00");
    // Saving must not leave a transaction open on the connection.
    EXPECT_FALSE(Conn().InTransaction());
}

TEST_F(Ocorrencias, ADateComplementTakesOnlyDigitsAndTheTitleIsReadAgainWithoutWritingIt) {
    // The database's work for a title-changing type: the due date moves.
    Exec("create trigger vorna_fin.tr_prorroga after insert on vorna_fin.historico_ocorrencia"
         " when new.id_ocorrencia_pagar = 8 begin"
         " update vorna_fin.titulo_pagar set data_vencimento = date '2025-04-15'"
         " where sequencial_titulo_pagar = new.sequencial_titulo_pagar; end");
    Detalhe([&](UiDriver& ui) {
        ui.Click("b_add_ocorrencia")
            .ExpectForm("F_Titulo_Pagar_Detalhe_Ocorrencia")
            .SetText("DBEdit1", "8")
            .Focus("edtComplemento")
            .TypeText("edtComplemento", "ab")
            .Do("letters refused", [&](TCustomForm&) {
                // The date mask accepts digits only, so "ab" leaves the edit empty rather than
                // raising a message.
                EXPECT_EQ(Dialogo().edtComplemento->Text(), "");
                EXPECT_EQ(Dialogo().edtComplemento->EditMask, "!99/99/0000;0;");
            })
            .TypeText("edtComplemento", "15042025")
            .Do("typed", [&](TCustomForm&) {
                // The 0 in the mask's second section keeps the literals out of the value: the
                // field stores "15042025" while the edit displays "15/04/2025".
                EXPECT_EQ(Linhas().FieldByName("COMPLEMENTO")->AsString(), "15042025");
                EXPECT_EQ(Dialogo().edtComplemento->EditText(), "15/04/2025");
            })
            .Click("B_Grava")
            .ExpectForm("F_Titulo_Pagar_Detalhe")
            .Do("read again", [&](TCustomForm&) {
                // The trigger changed the due date behind the form, so seeing 15/04/2025 here
                // proves that the title was fetched again after the dialog saved.
                EXPECT_EQ(Q().FieldByName("DATA_VENCIMENTO")->AsString(), "15/04/2025");
                EXPECT_EQ(Q().State(), dsEdit);
                // The values read again must not count as the user's edits, even though the query
                // is back in edit state. Otherwise saving the title would write them out.
                EXPECT_FALSE(Q().UpdatesPending());
                // The re-reading may not leave rows behind in this table. The same check is
                // repeated after the detail has closed.
                EXPECT_EQ(Contagem("vorna.clausula_in"), "0");
                // Inside a transaction of someone else's the re-reading leaves it open.
                Conn().Execute("update vorna_fin.titulo_pagar set data_vencimento = date '2025-04-20'"
                               " where sequencial_titulo_pagar = 40");
                // The direct update comes before StartTransaction, so the rollback does not undo
                // it. RecarregaTitulo must neither commit nor end a transaction it did not start,
                // and the values it read stay in the query after the rollback.
                TDatabase& banco = Q().Database();
                banco.StartTransaction();
                detalhe->RecarregaTitulo();
                EXPECT_TRUE(banco.InTransaction());
                banco.Rollback();
                EXPECT_EQ(Q().FieldByName("DATA_VENCIMENTO")->AsString(), "20/04/2025");
                // The title's update statement must not be left naming DUAL, because later saves
                // of the title depend on it.
                EXPECT_EQ(Q().UpdateObject()->ModifySQL.Text().find("DUAL"), std::string::npos);
            });
    });
    EXPECT_EQ(Linha("complemento"), "15042025");
    // 20/04/2025 is the date set by the direct update. Closing the detail has not put back the
    // trigger's 15/04/2025.
    EXPECT_EQ(Coluna("to_char(data_vencimento, 'dd/mm/yyyy')", 40), "20/04/2025");
    EXPECT_EQ(Contagem("vorna.clausula_in"), "0");
}

TEST_F(Ocorrencias, ATitleNumberComplementIsFilledAnEmptyOneIsRefusedAndThePickListOffersThePermittedTypes) {
    std::vector<int> oferecidos;
    Detalhe([&](UiDriver& ui) {
        ui.Click("b_add_ocorrencia")
            .ExpectForm("F_Titulo_Pagar_Detalhe_Ocorrencia")
            .SetText("DBEdit1", "8")
            .Focus("DBMemo1")
            .Click("B_Grava")
            .AnswerMessage(mbOK, "Por Favor informe o Complemento!")
            .Do("nothing written", [&](TCustomForm& f) {
                // The refusal keeps the dialog open, writes no row and returns the focus to the
                // type code.
                EXPECT_EQ(f.Name(), "F_Titulo_Pagar_Detalhe_Ocorrencia");
                EXPECT_EQ(Contagem("vorna_fin.historico_ocorrencia"), "0");
                EXPECT_EQ(f.ActiveControl(), Dialogo().DBEdit1);
            })
            .Focus("DBEdit1")
            .PressKey(VK_F3)
            .ExpectForm("F_PesquisaGlobal")
            .Do("the pick", [&](TCustomForm&) {
                TQuery& q = *F_PesquisaGlobal->Query;
                // The loop leaves the query at its end, so the Locate that follows is needed to
                // make type 9 the current row before B_OK takes the choice.
                for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.FieldByName("Código")->AsInteger());
                q.Locate("Código", Variant(9));
            })
            .Click("B_OK")
            .ExpectForm("F_Titulo_Pagar_Detalhe_Ocorrencia")
            .Do("the title's number", [&](TCustomForm&) {
                // Choosing type 9 replaces the empty complement of type 8 with the title's number,
                // which the user may still edit. The date mask of type 8 has to be cleared, or it
                // would restrict a value such as "500-1".
                EXPECT_EQ(Dialogo().edtComplemento->Text(), "500-1");
                EXPECT_TRUE(Dialogo().edtComplemento->Enabled());
                EXPECT_TRUE(Dialogo().edtComplemento->EditMask.empty());
                EXPECT_EQ(Linhas().FieldByName("COMPLEMENTO")->AsString(), "500-1");
            })
            .Click("B_Grava");
    });
    // Sorting makes the check independent of the pick list's order. Type 12 is missing from the
    // expected codes because this user has no right to it.
    std::sort(oferecidos.begin(), oferecidos.end());
    EXPECT_EQ(oferecidos, (std::vector<int>{7, 8, 9}));
    // Asserting here stops the test before mensagens[0] would read past the end of an empty
    // vector.
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens[0].icon, mtWarning);
    EXPECT_EQ(Linha("id_ocorrencia_pagar || '|' || complemento"), "9|500-1");
}

TEST_F(Ocorrencias, ATypeTheUserMayNotUseIsRefusedByName) {
    Detalhe([&](UiDriver& ui) {
        ui.Click("b_add_ocorrencia")
            .ExpectForm("F_Titulo_Pagar_Detalhe_Ocorrencia")
            .SetText("DBEdit1", "12")
            .Focus("DBMemo1")
            .AnswerMessage(mbOK, "Operação não permitida! Usuário: \"VORNA_TESTE\", não tem permissão na oocorrencia a pagar:"
                                 " \"Marca\".  Por favor, verifique!")
            .Do("back on the type", [&](TCustomForm& f) { EXPECT_EQ(f.ActiveControl(), Dialogo().DBEdit1); })
            .Close(mrCancel)
            .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?");
    });
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens[0].icon, mtError);
    EXPECT_EQ(Contagem("vorna_fin.historico_ocorrencia"), "0");
}

TEST_F(Ocorrencias, EachTypeMakesItsOwnComplement) {
    using V = TValorComplemento;
    // Each row gives the three inputs of RegraComplemento (whether there is a complement, its kind
    // and its field) and then the three results: whether the edit is enabled, its mask and where
    // the value comes from. For kind "C", field "G" yields a disabled ".", while the unlisted "X"
    // falls back to typed text.
    const struct {
        bool tem;
        const char *tipo, *campo;
        bool habilitado;
        const char* mascara;
        V valor;
    } casos[] = {
        {false, "D", "", false, "", V::Ponto},   // no complement, whatever the kind
        {true, "D", "", true, "!99/99/0000;0;", V::Digitado},
        {true, "V", "", false, "", V::Ponto},
        {true, "C", "U", true, "", V::NumeroTitulo},
        {true, "C", "R", true, "", V::NumeroTituloBanco},
        {true, "C", "G", false, "", V::Ponto},
        {true, "C", "X", true, "", V::Digitado},
        {true, "T", "", true, "", V::Digitado},   // free text
    };
    for (const auto& c : casos) {
        // The trace names the failing row: kind "C" with field "U" shows as "CU with".
        SCOPED_TRACE(std::string(c.tipo) + c.campo + (c.tem ? " with" : " without"));
        const TRegraComplemento r = RegraComplemento(c.tem, c.tipo, c.campo);
        EXPECT_EQ(r.habilitado, c.habilitado);
        // The mask is a C string, so EXPECT_STREQ compares its characters; EXPECT_EQ would compare
        // pointers.
        EXPECT_STREQ(r.mascara, c.mascara);
        EXPECT_EQ(r.valor, c.valor);
    }
}

TEST_F(Ocorrencias, DeletingIsGuardedByTheRightsTheOriginAndTheOrderOfTitleChangingOccurrences) {
    // The cases keep only a pointer to this text through c_str(), so the string must outlive the
    // table.
    const std::string ordem =
        "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser excluídas de"
        " acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída.";
    const struct {
        const char* caso;
        std::function<void()> prepara;
        int linha;
        bool pergunta;   // refused after the delete question
        const char* mensagem;
        TMsgDlgType icone;
    } casos[] = {
        {"the older title-changing one", [&] {
             // Both occurrences are of title-changing type 8, five minutes apart. Row 1 is the
             // older, so it cannot be deleted while row 2 exists.
             Ocorrencia(1, 8, "12/03/2025 10:00:00");
             Ocorrencia(2, 8, "12/03/2025 10:05:00");
         }, 1, true, ordem.c_str(), mtError},
        {"no delete right", [&] {
             Ocorrencia(1, 7, "12/03/2025 10:00:00");
             Exec("update vorna_rh.funcionario set permite_excluir_ocorrencia = 0 where username = 'VORNA_TESTE'");
         }, 1, false, "Usuário não possui permissão para excluir a Ocorrência !", mtInformation},
        {"a type not permitted", [&] { Ocorrencia(1, 12, "12/03/2025 10:00:00"); }, 1, false,
         "Operação não permitida! Usuário: \"VORNA_TESTE\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!",
         mtError},
        {"a logistics occurrence's", [&] {
             Ocorrencia(1, 7, "12/03/2025 10:00:00");
             // The link row ties occurrence 1 to logistics occurrence 55, the number that the
             // message must quote.
             Exec("insert into vorna_fin.ocorrencia_logistica (id_ocorrencia_logistica, id_historico_ocorrencia) values (55, 1)");
         }, 1, false,
         "Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (55). Por favor, efetue a exclusão pela"
         " tela de Ocorrência de Logística.",
         mtInformation},
        {"the fixed-day rule's", [&] {
             // The last two arguments are appended to the insert's column list and value list,
             // which is why each starts with a comma.
             Ocorrencia(1, 7, "12/03/2025 10:00:00", ", sequencial_nota_entrada, origem, observacao",
                        ", 5, 'A', '(CVF) vencimento fixo'");
         }, 1, true,
         "Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias Fixo. Por favor"
         " verifique.",
         mtError},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // All cases share one database, so each starts by undoing the earlier ones. Without this,
        // the removed delete right or the logistics link to id 1 would cause the wrong refusal in
        // later cases.
        Exec("delete from vorna_fin.historico_ocorrencia");
        Exec("delete from vorna_fin.ocorrencia_logistica");
        Exec("update vorna_rh.funcionario set permite_excluir_ocorrencia = 1 where username = 'VORNA_TESTE'");
        c.prepara();
        const std::string antes = Contagem("vorna_fin.historico_ocorrencia");
        Detalhe([&](UiDriver& ui) {
            // The delete button acts on the current row, so the row has to be located first.
            ui.Do("the row", [&](TCustomForm&) { ASSERT_TRUE(Linhas().Locate("ID_HISTORICO_OCORRENCIA", Variant(c.linha))); })
                .Click("b_del_ocorrencia");
            if (c.pergunta) ui.AnswerMessage(mbYes, "Deseja excluir registro?");
            ui.AnswerMessage(mbOK, c.mensagem);
        });
        // Refusals made after the question leave two messages and the others just one, which shows
        // at what point the deletion was stopped. The size check also protects the call to back().
        ASSERT_EQ(mensagens.size(), c.pergunta ? 2u : 1u);
        EXPECT_EQ(mensagens.back().icon, c.icone);
        EXPECT_EQ(Contagem("vorna_fin.historico_ocorrencia"), antes);
        EXPECT_EQ(Linha("count(*)", c.linha), "1");
    }
    // The newer title-changing one goes first.
    Exec("delete from vorna_fin.historico_ocorrencia");
    // The last pass of the loop has restored the delete right and emptied the logistics table, so
    // only the creation order matters here.
    Ocorrencia(1, 8, "12/03/2025 10:00:00");
    Ocorrencia(2, 8, "12/03/2025 10:05:00");
    Detalhe([&](UiDriver& ui) {
        ui.Do("the row", [&](TCustomForm&) { ASSERT_TRUE(Linhas().Locate("ID_HISTORICO_OCORRENCIA", Variant(2))); })
            .Click("b_del_ocorrencia")
            .AnswerMessage(mbYes, "Deseja excluir registro?")
            .Do("gone", [&](TCustomForm&) {
                EXPECT_EQ(Linha("count(*)", 2), "0");
                // After a successful deletion the title is back in edit state and no transaction
                // is left open.
                EXPECT_EQ(Q().State(), dsEdit);
                EXPECT_FALSE(Conn().InTransaction());
            });
    });
    EXPECT_EQ(Contagem("vorna_fin.historico_ocorrencia"), "1");
}

// The abatement of title 40 is the sum of its abatement occurrences' amounts, each typed as its
// user writes it, once the title is saved on the detail.
TEST_F(Ocorrencias, TheAbatementAddsUpTheAmountsTypedInItsOccurrences) {
    Exec("insert into vorna_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, tipo_complemento,"
         " campo_modificacao, atualiza_titulo, tipo_modificacao) values (20, 'Abatimento', 1, 'N', 'A', 1, 'A')");
    // The new type needs this row: a type not granted to the user is refused as soon as the focus
    // leaves its code.
    Exec("insert into vorna_fin.ocorrencia_pagar_usuario (id_ocorrencia_pagar, usuario) values (20, 'VORNA_TESTE')");
    const struct {
        // Each entry becomes one occurrence. A lone dot is a decimal point in "10.5" but a
        // thousands separator in "1.002", where three digits follow it. With two entries, 10,50 +
        // 1.002,50 gives 1013.
        std::vector<std::string> digitados;
        const char* abatimento;
    } casos[] = {
        {{"10,50"}, "10,5"},
        {{"10.5"}, "10,5"},
        {{"1.010,50"}, "1010,5"},
        {{"10,50", "1.002,50"}, "1013"},
        {{"1.002"}, "1002"},
        {{"R$ 1.234.567,89"}, "1234567,89"},
        {{" 25 ", "0,05"}, "25,05"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitados.front());
        // Occurrences left from the previous case would be added to this case's sum.
        Exec("delete from vorna_fin.historico_ocorrencia");
        UiDriver ui;
        ui.ExpectForm("F_Titulo_Pagar_Detalhe").Do("the page", [&](TCustomForm&) {
            detalhe->PageControl1->SetActivePage(detalhe->TabSheet5);
        });
        for (const std::string& valor : c.digitados)
            ui.Click("b_add_ocorrencia")
                .ExpectForm("F_Titulo_Pagar_Detalhe_Ocorrencia")
                .SetText("DBEdit1", "20")
                .Focus("edtComplemento")
                .TypeText("edtComplemento", valor)
                .Click("B_Grava")
                .ExpectForm("F_Titulo_Pagar_Detalhe");
        // This is the detail's own save button, since the dialog has closed by now. The abatement
        // is checked only after this save.
        ui.Click("B_Grava");
        // Opening the title runs the steps queued above, so everything they capture by reference
        // must still be alive here.
        Altera(40);
        EXPECT_FALSE(ui.Failed()) << ui.Failure() << "\n" << ui.Trail();
        // Steps left over would mean that the session ended early, even if none of them failed.
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
        EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
        EXPECT_EQ(Contagem("vorna_fin.historico_ocorrencia"), std::to_string(c.digitados.size()));
        EXPECT_EQ(Coluna("abatimento", 40), c.abatimento);
    }
}

TEST_F(Ocorrencias, AClickOnTheRemarkColumnShowsTheListedRemarkInAViewer) {
    // The remark has 264 characters, and its ending shows whether the viewer displays the full
    // text or the listed one.
    const std::string longa = std::string(260, 'x') + " fim";
    Ocorrencia(1, 7, "12/03/2025 10:00:00", ", observacao", ", '" + longa + "'");
    std::string mostrada;
    Detalhe([&](UiDriver& ui) {
        ui.Do("the column", [&](TCustomForm&) { EXPECT_EQ(detalhe->DBGrid4->Columns(6).Title.Caption, "Observação"); })
            .Do("on the description", [&](TCustomForm&) { detalhe->DBGrid4->SetSelectedIndex(4); })
            .SelectRow("DBGrid4", 1)   // nothing opens
            .Do("on the remark", [&](TCustomForm&) { detalhe->DBGrid4->SetSelectedIndex(6); })
            .SelectRow("DBGrid4", 1)
            .ExpectForm("F_Titulo_Pagar_Ocorrencia")
            .Do("the remark", [&](TCustomForm& f) {
                EXPECT_EQ(f.Caption(), "Observação");
                // The cast to a reference throws if the open form is of another class, so a wrong
                // form cannot pass unnoticed.
                mostrada = dynamic_cast<TF_Titulo_Pagar_Ocorrencia&>(f).Memo1->Text();
            })
            .Close(mrOk);
    });
    // The viewer shows the remark as the list holds it, cut to 250 characters, so " fim" is gone.
    EXPECT_EQ(mostrada, std::string(250, 'x'));
}

TEST_F(Ocorrencias, TheCancelledSettlementsOfThePayableTitleAreListedNewestFirst) {
    // Row 3 has the same document number and the latest date but type 'R'. Without the filter on
    // type it would come first in the list.
    Exec("insert into vorna_fin.historico_cancelamento_liquida (id_historico_cancelamento_liquida, tipo, id_documento, data,"
         " valor, usuario, data_criacao) values (1, 'P', 40, date '2025-03-01', 1234.5, 'ANA', date '2025-03-02'),"
         " (2, 'P', 40, date '2025-03-05', 10, 'BIA', date '2025-03-06'), (3, 'R', 40, date '2025-03-07', 99, 'CAU',"
         " date '2025-03-08')");
    std::vector<std::string> linhas;
    Detalhe([&](UiDriver& ui) {
        ui.Do("listed", [&](TCustomForm&) {
            TQuery& q = *detalhe->Q_HistoricoCancelamento;
            // DisplayText returns the amount as the grid formats it, so 1234.5 becomes "1.234,50".
            for (q.First(); !q.Eof(); q.Next())
                linhas.push_back(q.FieldByName("USUARIO")->AsString() + " " + q.FieldByName("VALOR")->DisplayText());
            EXPECT_EQ(detalhe->grdHistorico->Columns(0).Title.Caption, "Cancelamento");
        });
    });
    EXPECT_EQ(linhas, (std::vector<std::string>{"BIA 10,00", "ANA 1.234,50"}));   // the receivable's left out
}

}  // namespace
}  // namespace vorna::test
