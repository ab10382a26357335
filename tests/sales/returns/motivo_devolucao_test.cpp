// The return reasons register under the scripted user, on the host schema: the list by the radio
// group's choice and by a title click, a new reason keyed from its sequence, the weight-break mark
// of a saved reason, a reason made inactive, the closing question's Cancel, the deletion, and the
// listing read back from its PDF. The table's rows are compared after each run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Lists.h"
#include "platform/ui/UiDriver.h"
#include "sales/returns/U_MotivoDevolucao.h"
#include "sales/returns/U_MotivoDevolucaoDetalhe.h"
#include "support/copia_banco_host.h"
#include "support/processo.h"

namespace vorna::test {
namespace {

// The reasons go in with 105 first, so a list sorted by code cannot be mistaken for insertion
// order. Department ids run EXPEDICAO 1, COMERCIAL 2, LOGISTICA 3, which tells an alphabetical
// lookup from one sorted by id. 103 is the one inactive reason.
const char* const kDadosMotivo[] = {
    "insert into vorna_ven.setor_ocorrencia_devolucao values (1, 'EXPEDICAO'), (2, 'COMERCIAL'), (3, 'LOGISTICA')",
    "insert into vorna_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao, quebra_peso, confirmar_motivo,"
    " id_setor_ocorrencia_devolucao, ativo, gera_entrada_estoque) values"
    " (105, 'PRAZO VENCIDO', 0, 0, 2, 1, 1), (101, 'FALTA DE PEDIDO', 0, 1, 2, 1, 1),"
    " (102, 'QUEBRA NA CAMARA', 1, 0, 1, 1, 0), (103, 'PRECO ERRADO', 0, 0, 2, 0, 0)",
};

const char* const kPerguntaMotivo = "Dados alterados. Deseja gravar o registro?";
const char* const kMotivos =
    "select codigo_motivo_devolucao_venda, descricao, quebra_peso, confirmar_motivo, id_setor_ocorrencia_devolucao, ativo,"
    " gera_entrada_estoque from vorna_ven.motivo_devolucao_venda order by 1";
// The seeded rows as kMotivos returns them, by code. In 102|QUEBRA NA CAMARA|1|0|1|1|0 the numbers
// are weight break 1, confirmation 0, department 1, active 1 and stock entry 0. A change to the
// inserts has to be repeated here.
const char* const kFixture =
    "101|FALTA DE PEDIDO|0|1|2|1|1;102|QUEBRA NA CAMARA|1|0|1|1|0;103|PRECO ERRADO|0|0|2|0|0;105|PRAZO VENCIDO|0|0|2|1|1";

class MotivoDevolucao : public CopiaBancoHost {
protected:
    void SetUp() override {
        // Built once and shared by the fixture's tests, each of which expects to start from the
        // seeded rows.
        static TDbConnection& modelo = CriaModelo({std::begin(kDadosMotivo), std::end(kDadosMotivo)});
        AbreCopia(modelo);
    }
    // Dereferences a global that Mostra expects to be null once the list has closed, so call it
    // only from script steps, which run while the window is open.
    static TF_MotivoDevolucao& Lista() { return *F_MotivoDevolucao; }
    // Valid only in a step that runs with the detail on top, as the cast is not checked.
    static TF_MotivoDevolucaoDetalhe& Detalhe(TCustomForm& f) { return static_cast<TF_MotivoDevolucaoDetalhe&>(f); }
    // The grid's rows as the user sees them, "|" between cells and ";" between rows.
    static std::string Grade() {
        TDBGrid& g = *Lista().DBGrid1;
        TDataSet& d = *Lista().Q_MotivoDevolucao;
        std::string out;
        for (int r = 1; r <= d.RecordCount(); ++r) {
            if (r > 1) out += ";";
            // These are displayed texts, so a stored 0 or 1 appears as Não or Sim.
            for (int c = 0; c < static_cast<int>(g.VisibleColumns().size()); ++c) out += (c ? "|" : "") + g.CellText(r, c);
        }
        return out;
    }
    // Reads the list's current record even while the detail is on top, as the new-reason test
    // does. RecNo serves directly as the grid row, both counting from 1.
    static std::string LinhaAtual() {
        TDBGrid& g = *Lista().DBGrid1;
        const int r = Lista().Q_MotivoDevolucao->RecNo();
        return g.CellText(r, 0) + "|" + g.CellText(r, 1) + "|" + g.CellText(r, 2) + "|" + g.CellText(r, 3);
    }
    // The user puts the list on a reason.
    static void Escolhe(UiDriver& ui, int codigo) {
        // The step runs later, inside Mostra, so codigo is captured by value. The reason must be
        // in the list as filtered at that moment, or the Locate fails.
        ui.Do("choose " + std::to_string(codigo), [codigo](TCustomForm&) {
            ASSERT_TRUE(Lista().Q_MotivoDevolucao->Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", Variant(codigo)));
        });
    }
    // Queues the check that the list is in front again and its closing click, then opens the list,
    // which plays the script. Call it after the last step is queued and before the table is
    // compared. The null globals show that neither form outlived the run.
    static void Mostra(UiDriver& ui) {
        ui.ExpectForm("F_MotivoDevolucao").Click("B_Sair");
        AbreMotivosDevolucao();
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
        EXPECT_EQ(F_MotivoDevolucao, nullptr);
        EXPECT_EQ(F_MotivoDevolucaoDetalhe, nullptr);
    }
};

TEST_F(MotivoDevolucao, TheListShowsTheChosenItemsReasonsByCodeOrByAClickedTitle) {
    UiDriver ui;
    ui.Do("active reasons by code", [](TCustomForm& f) {
        EXPECT_EQ(f.Caption(), "Motivo Devolução");
        EXPECT_EQ(Lista().rdgAtivos->ItemIndex(), 0);
        std::vector<std::string> titulos;
        for (TColumn* c : Lista().DBGrid1->VisibleColumns()) titulos.push_back(c->TitleCaption());
        EXPECT_EQ(titulos, (std::vector<std::string>{"Código", "Descrição", "Quebra de Peso", "Confirmar Motivo"}));
        EXPECT_EQ(Grade(), "101|FALTA DE PEDIDO|Não|Sim;102|QUEBRA NA CAMARA|Sim|Não;105|PRAZO VENCIDO|Não|Não");
    });
    // Columns count from 0, so title 1 is Descrição. The first click sorts FALTA, PRAZO, QUEBRA,
    // giving 101, 105, 102; a second click on the same title reverses that.
    ui.ClickTitle("DBGrid1", 1).Do("by description", [](TCustomForm&) {
        EXPECT_EQ(Grade(), "101|FALTA DE PEDIDO|Não|Sim;105|PRAZO VENCIDO|Não|Não;102|QUEBRA NA CAMARA|Sim|Não");
    });
    ui.ClickTitle("DBGrid1", 1).Do("descending", [](TCustomForm&) {
        EXPECT_EQ(Grade(), "102|QUEBRA NA CAMARA|Sim|Não;105|PRAZO VENCIDO|Não|Não;101|FALTA DE PEDIDO|Não|Sim");
    });
    // Choosing an item also has to hand the focus to the grid.
    ui.SelectItem("rdgAtivos", "Inativo").Do("inactive ones", [](TCustomForm& f) {
        EXPECT_EQ(Grade(), "103|PRECO ERRADO|Não|Não");
        EXPECT_EQ(f.ActiveControl(), Lista().DBGrid1);
    });
    Mostra(ui);
    EXPECT_EQ(Rows(kMotivos), kFixture);
}

TEST_F(MotivoDevolucao, ANewReasonTakesTheSequencesCodeAndItsDefaultsAndIsSaved) {
    UiDriver ui;
    ui.Click("B_Novo")
        .ExpectForm("F_MotivoDevolucaoDetalhe")
        .Do("the new row", [](TCustomForm& f) {
            auto& d = Detalhe(f);
            EXPECT_EQ(f.Caption(), "Motivo Devolução Detalhe");
            // The seeded reasons carry explicit codes and do not advance the sequence, so the
            // first new code is 1, not 106. A seeded reason with code 1 would clash with it.
            EXPECT_EQ(d.DBText_Codigo->Caption(), "1");
            // The unsaved row already shows in the list with its defaults, because the detail
            // edits the list's own record.
            EXPECT_EQ(LinhaAtual(), "1||Não|Sim");
            EXPECT_EQ(f.ActiveControl(), d.DBEdit1);
            EXPECT_FALSE(d.ckbQuebraPeso->Checked());
            EXPECT_FALSE(d.ckbQuebraPeso->ReadOnly());
            EXPECT_TRUE(d.ckbConfirmar->Checked());
            EXPECT_TRUE(d.ckbAtivo->Checked());
            std::vector<std::string> setores;
            for (const TLookupItem& i : d.cmbSetorOcorrenciaDevolucao->Items()) setores.push_back(i.display);
            EXPECT_EQ(setores, (std::vector<std::string>{"COMERCIAL", "EXPEDICAO", "LOGISTICA"}));
        })
        .SetText("DBEdit1", "AVARIA NO TRANSPORTE")
        .SelectItem("cmbSetorOcorrenciaDevolucao", "LOGISTICA")
        .Click("B_Grava")
        .Do("listed", [](TCustomForm&) {
            EXPECT_EQ(Grade(), "1|AVARIA NO TRANSPORTE|Não|Sim;101|FALTA DE PEDIDO|Não|Sim;102|QUEBRA NA CAMARA|Sim|Não;"
                               "105|PRAZO VENCIDO|Não|Não");
        });
    Mostra(ui);
    // LOGISTICA is stored as its id, 3. The last column is blank because nothing in the script
    // sets the stock entry, and the row comes first because 1 sorts before 101.
    EXPECT_EQ(Rows(kMotivos), std::string("1|AVARIA NO TRANSPORTE|0|1|3|1|;") + kFixture);
}

// A saved weight break keeps its mark; a reason without it may take it; a reason made inactive
// leaves the active list as the detail closes.
TEST_F(MotivoDevolucao, TheDetailKeepsASavedWeightBreakAndSavesTheOtherChanges) {
    UiDriver ui;
    Escolhe(ui, 102);
    // Clearing the locked box has no effect, so nothing has changed and B_Sair closes the detail
    // without the closing question; the script queues no answer for one.
    ui.Click("B_Altera")
        .Do("a saved weight break", [](TCustomForm& f) {
            EXPECT_TRUE(Detalhe(f).ckbQuebraPeso->Checked());
            EXPECT_TRUE(Detalhe(f).ckbQuebraPeso->ReadOnly());
        })
        .Check("ckbQuebraPeso", false)
        .Do("still marked", [](TCustomForm& f) { EXPECT_TRUE(Detalhe(f).ckbQuebraPeso->Checked()); })
        .Click("B_Sair");
    Escolhe(ui, 101);
    // A double click on the row opens the same detail as B_Altera. Reason 101 is saved with the
    // mark at 0, so its box is not locked.
    ui.DblClick("DBGrid1")
        .Do("no weight break yet", [](TCustomForm& f) { EXPECT_FALSE(Detalhe(f).ckbQuebraPeso->ReadOnly()); })
        .Check("ckbQuebraPeso", true)
        .Click("B_Grava")
        .Do("listed as a weight break", [](TCustomForm&) { EXPECT_EQ(LinhaAtual(), "101|FALTA DE PEDIDO|Sim|Sim"); });
    Escolhe(ui, 105);
    ui.Click("B_Altera")
        .Check("ckbAtivo", false)
        .Click("B_Grava")
        .Do("gone from the active ones", [](TCustomForm&) {
            EXPECT_EQ(Grade(), "101|FALTA DE PEDIDO|Sim|Sim;102|QUEBRA NA CAMARA|Sim|Não");
        })
        .SelectItem("rdgAtivos", "Inativo")
        .Do("among the inactive ones", [](TCustomForm&) {
            EXPECT_EQ(Grade(), "103|PRECO ERRADO|Não|Não;105|PRAZO VENCIDO|Não|Não");
        });
    Mostra(ui);
    // Two flags differ from kFixture: the weight break of 101 went from 0 to 1 and the active mark
    // of 105 from 1 to 0. 102 keeps its 1 despite the attempt to clear it.
    EXPECT_EQ(Rows(kMotivos), "101|FALTA DE PEDIDO|1|1|2|1|1;102|QUEBRA NA CAMARA|1|0|1|1|0;103|PRECO ERRADO|0|0|2|0|0;"
                              "105|PRAZO VENCIDO|0|0|2|0|1");
}

TEST_F(MotivoDevolucao, CancelToTheClosingQuestionKeepsTheDetailAndItsEdit) {
    UiDriver ui;
    Escolhe(ui, 101);
    // Moving from DBEdit1 to the check box passes the typed text to the field before the closing
    // click, so there is a change to ask about.
    ui.Click("B_Altera")
        .SetText("DBEdit1", "FALTA DE ESTOQUE")
        .Focus("ckbConfirmar")
        .Click("B_Sair")
        .AnswerMessage(mbCancel, kPerguntaMotivo)
        .Do("still editing, the list not read again", [](TCustomForm& f) {
            // Cancel must stop the close before anything is posted or refreshed, since either
            // would end the edit state checked here.
            EXPECT_TRUE(f.Visible());
            EXPECT_EQ(Lista().Q_MotivoDevolucao->State(), dsEdit);
            EXPECT_EQ(Lista().Q_MotivoDevolucao->FieldByName("DESCRICAO")->AsString(), "FALTA DE ESTOQUE");
        })
        .Click("B_Sair")
        .AnswerMessage(mbNo, kPerguntaMotivo)
        .Do("given up", [](TCustomForm&) { EXPECT_EQ(LinhaAtual(), "101|FALTA DE PEDIDO|Não|Sim"); });
    Mostra(ui);
    // Answering No the second time dropped the edit, so FALTA DE ESTOQUE never reached the table.
    EXPECT_EQ(Rows(kMotivos), kFixture);
}

TEST_F(MotivoDevolucao, DeletingAsksFirstAndRemovesTheReason) {
    UiDriver ui;
    Escolhe(ui, 102);
    // After No the list must still stand on 102, because the second click deletes the current
    // record without choosing it again.
    ui.Click("B_Exclui").AnswerMessage(mbNo, "Deseja excluir registro?");
    ui.Click("B_Exclui").AnswerMessage(mbYes, "Deseja excluir registro?").Do("gone", [](TCustomForm&) {
        EXPECT_EQ(Grade(), "101|FALTA DE PEDIDO|Não|Sim;105|PRAZO VENCIDO|Não|Não");
    });
    Mostra(ui);
    EXPECT_EQ(Rows(kMotivos),
              "101|FALTA DE PEDIDO|0|1|2|1|1;103|PRECO ERRADO|0|0|2|0|0;105|PRAZO VENCIDO|0|0|2|1|1");
}

TEST_F(MotivoDevolucao, ThePrintedListingIsTitledWithTheCaptionAndListsTheGrid) {
    // The folder has to exist until pdftotext has read the file, so it is held for the whole test.
    TempDir pasta{"motivos"};
    const std::string pdf = pasta.Path("motivos.pdf");
    UiDriver ui;
    ui.Click("B_Print").SavePreview(pdf);
    // The PDF is written while the script plays, so its text can be read only after this call.
    Mostra(ui);
    // The final dash sends the text to standard output for RunCapture, and -layout keeps the
    // printed columns in place.
    const std::string texto = RunCapture("pdftotext -layout " + pdf + " -");
    EXPECT_NE(texto.find("Listagem Motivo Devolução"), std::string::npos) << texto;
    EXPECT_NE(texto.find("QUEBRA NA CAMARA"), std::string::npos) << texto;
    // 103 is in the table but inactive, so its absence shows that the listing follows the grid's
    // filter.
    EXPECT_EQ(texto.find("PRECO ERRADO"), std::string::npos) << texto << "only the active reasons";
}

}  // namespace
}  // namespace vorna::test
