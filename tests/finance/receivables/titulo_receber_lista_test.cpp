// The receivable title list on a fresh host database: the export's showing, the situation boxes,
// the search values and their blocks, the user and company restrictions, the database ordering,
// the colours and selection, the "Gerar" marks and that a save does not write marked rows back.
// Company 7 "EMPRESA DEMO LTDA", user DEMO, both clocks at 02/04/2025 09:00. Titles: T1 open due
// 03/04, T2 open due 01/04, T3 settled due 01/04, T4 settled due 03/04.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "tests/finance/receivables/receber_fixture.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Lists.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/cxEdits.h"
#include "platform/ui/cxGrid.h"

namespace vorna::test {
namespace {

// The rows differ only where a test needs it: T2 alone has a bordero of 0 while the others have
// null, T4 alone was created by OUTRO, and company 8 has no usuario_empresa row for DEMO. Changing
// one of these values changes the titles several tests expect.
constexpr const char* kDadosLista[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (7, 'EMPRESA DEMO LTDA')",
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (8, 'OUTRA LTDA')",
    "insert into vorna.usuario_empresa values ('DEMO', 7)",
    "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_receber) values (1, 'DEMO', 1)",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DM', 'DUPLICATA')",
    "insert into vorna_ger.empenho (codigo_empenho, descricao) values (1, 'RECEITAS')",
    "insert into vorna_fin.cliente (codigo_cliente, razao_social) values (1, 'CLIENTE UM')",
    "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
    " codigo_empenho, sequencial_especie_titulo, codigo_cliente, valor, data_vencimento, data_baixa, sequencial_bordero,"
    " usuario_criacao) values"
    " (1, 'T1', 7, 7, 1, 1, 1, 10, to_date('03/04/2025', 'dd/mm/yyyy'), null, null, 'DEMO'),"
    " (2, 'T2', 7, 7, 1, 1, 1, 20, to_date('01/04/2025', 'dd/mm/yyyy'), null, 0, 'DEMO'),"
    " (3, 'T3', 7, 7, 1, 1, 1, 30, to_date('01/04/2025', 'dd/mm/yyyy'), to_date('01/04/2025', 'dd/mm/yyyy'), null, 'DEMO'),"
    " (4, 'T4', 7, 7, 1, 1, 1, 40, to_date('03/04/2025', 'dd/mm/yyyy'), to_date('31/03/2025', 'dd/mm/yyyy'), null, 'OUTRO')",
};

// Lista must run before the other helpers, because they all reach the query, grid and boxes
// through form, which is null until then.
class TituloReceberLista : public ReceberDatabase {
protected:
    void SetUp() override {
        Prepara(Modelo());
    }
    void TearDown() override {
        // The form goes before Encerra. Left to the member's own destruction, it would outlive the
        // fixture's teardown.
        form.reset();
        Encerra();
    }
    static TDbConnection& Modelo() {
        // The static reference makes the seed rows load once, on first use, for every test that
        // calls this.
        static TDbConnection& modelo = NovoModelo(kDadosLista);
        return modelo;
    }
    // The list created and shown without waiting: the first search has run.
    TF_Titulo_Receber_Novo& Lista() {
        // With a null owner the unique_ptr alone deletes the form. A second call would replace the
        // earlier form.
        form = std::make_unique<TF_Titulo_Receber_Novo>(nullptr);
        form->Show();
        return *form;
    }
    TQuery& Q() { return *form->Q_Titulo_Receber; }
    // The titles listed, in the grid's order.
    std::string Numeros() {
        // Joined with commas and no trailing one, such as "T1,T3,T4"; an empty grid gives an empty
        // string. The comparisons therefore check order as well as content.
        std::string out;
        TcxGridDBTableView& v = *form->view_TituloReceber;
        for (int r = 0; r < v.RowCount(); ++r)
            out += (out.empty() ? "" : ",") + v.DisplayText(r, *v.GetColumnByFieldName("NUMERO_TITULO"));
        return out;
    }
    bool Ligado(const std::string& bloco) {
        return Q().SQL.Text().find("/*CRITERIO-" + bloco + "(I)*/") != std::string::npos;
    }
    // Stops at the bracket, so it finds the block's first line whichever state letter follows.
    // With no such line it returns an empty string, and the tests' find on it then fails the
    // expectation.
    std::string LinhaDoBloco(const std::string& bloco) {
        for (int i = 0; i < Q().SQL.Count(); ++i)
            if (Q().SQL[i].find("CRITERIO-" + bloco + "(") != std::string::npos) return Q().SQL[i];
        return "";
    }
    // Sets Abertos, Liquidados and Vencidos in that order and then searches. The boxes change one
    // at a time, so a call can pass through a mix of the old and new states.
    void Situacao(bool a, bool l, bool v) {
        form->CheckBox1->SetChecked(a);
        form->CheckBox2->SetChecked(l);
        form->CheckBox3->SetChecked(v);
        form->B_PesquisaClick(nullptr);
    }
    void Busca(int campo, const std::string& operador, TRadioButton* caixa, const std::string& valor) {
        form->ComboBox1->SetItemIndex(campo);
        // The change handler runs before the operator is looked up, because the operator is found
        // by its text in the list as it stands at that moment.
        form->ComboBox1Change(nullptr);
        form->ComboBox2->SetItemIndex(form->ComboBox2->Items.IndexOf(operador));
        caixa->SetChecked(true);
        form->Word_Search->SetText(valor);
        form->B_PesquisaClick(nullptr);
    }
    std::unique_ptr<TF_Titulo_Receber_Novo> form;
};

TEST_F(TituloReceberLista, TheExportShowsTheListMaximizedAfterItsFirstSearchAndFreesItOnEsc) {
    // The steps are queued first, since the modal call below does not return until the form has
    // closed.
    UiDriver driver;
    driver.Do("shown after the first search", [&](TCustomForm& f) {
              auto& l = dynamic_cast<TF_Titulo_Receber_Novo&>(f);
              EXPECT_EQ(f.Caption(), "Títulos a Receber");
              EXPECT_EQ(f.WindowState, TWindowState::wsMaximized);
              EXPECT_EQ(l.ComboBox1->Text(), "Numero Titulo");
              EXPECT_EQ(l.edtDataInicial->Text(), "02/04/2025");
              EXPECT_EQ(l.edtDataFinal->Text(), "02/04/2025");
              EXPECT_NE(l.Q_Titulo_Receber->SQL.Text().find("/*CRITERIO-A(I)*/"), std::string::npos);
              EXPECT_NE(l.Q_Titulo_Receber->SQL.Text().find("/*CRITERIO-B(I)*/"), std::string::npos);
              // Only T1 is listed: T2 fell due the day before the clock and T3 and T4 are settled.
              EXPECT_EQ(l.view_TituloReceber->RowCount(), 1);
          })
        .PressKey(VK_ESCAPE);
    ExibeTitulosReceber(true);
    EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
    // No steps left proves that the checks inside the modal form really ran.
    EXPECT_EQ(driver.StepsLeft(), 0);

    // The non-modal call returns with the form still on screen, so the global pointer has to stay
    // set until the form is deleted.
    ExibeTitulosReceber(false);
    ASSERT_NE(F_Titulo_Receber_Novo, nullptr);
    EXPECT_TRUE(F_Titulo_Receber_Novo->Visible());
    EXPECT_EQ(F_Titulo_Receber_Novo->Owner(), &Application);
    delete F_Titulo_Receber_Novo;   // what the application object does when it goes
    EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
}

TEST_F(TituloReceberLista, TheSituationBoxesChooseTheBlocksAndOneStaysChecked) {
    Lista();
    // Overdue titles are separate from open ones: Abertos alone gives T1, and T2 needs Vencidos.
    // Liquidados with Vencidos but without Abertos gives T2 and T3 only, because T4, though
    // settled, is due after the clock's date. No step between one row and the next leaves all
    // three boxes unchecked, which matters when reordering them.
    struct Caso {
        bool a, l, v;
        const char* titulos;
    } casos[] = {
        {true, false, false, "T1"},          {true, true, false, "T1,T3,T4"}, {true, false, true, "T1,T2"},
        {false, true, false, "T3,T4"},       {false, true, true, "T2,T3"},    {false, false, true, "T2"},
        {true, true, true, "T1,T2,T3,T4"},
    };
    for (const Caso& c : casos) {
        Situacao(c.a, c.l, c.v);
        // The flags are printed on failure, so "011" names the case with Liquidados and Vencidos.
        EXPECT_EQ(Numeros(), c.titulos) << c.a << c.l << c.v;
    }
    // None at all (the boxes never allow it, a caller's parameters may): no situation block either.
    Q().Close();
    // Written straight to the closed query, since the boxes cannot reach this state.
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) Q().ParamByName(p).SetAsString("N");
    Q().Open();
    EXPECT_EQ(Numeros(), "T1,T2,T3,T4");

    UiDriver driver;
    // The checked boxes go from 1, to 2 when 1 is cleared, to 2 and 3, to 3, and back to 1 when 3
    // is cleared.
    driver.Do("only Abertos", [&](TCustomForm&) { Situacao(true, false, false); })
        .Check("CheckBox1", false)
        .Do("Liquidados took over", [&](TCustomForm&) {
            EXPECT_FALSE(form->CheckBox1->Checked());
            EXPECT_TRUE(form->CheckBox2->Checked());
        })
        .Check("CheckBox3", true)
        .Check("CheckBox2", false)
        .Check("CheckBox3", false)
        .Do("Abertos took over", [&](TCustomForm&) { EXPECT_TRUE(form->CheckBox1->Checked()); })
        .Close(mrOk);
    // Lista has already shown the form, and a visible form cannot be shown modally, so it is
    // hidden first.
    form->Hide();
    form->ShowModal();
}

TEST_F(TituloReceberLista, SearchValuesAreShapedBoundAndCompared) {
    Lista();
    // The spaces are trimmed, the text is raised to capitals and the operator adds the wildcard: "
    // cli " becomes "CLI%", which matches CLIENTE UM. All four titles have that client, but only
    // Abertos is checked, so T1 alone remains.
    Busca(4, "Iniciado", form->RadioMaiuscula, " cli ");
    EXPECT_EQ(Q().ParamByName("FAVORECIDO").AsString(), "CLI%");
    EXPECT_NE(LinhaDoBloco("04").find("RAZAO_SOCIAL_CLIENTE LIKE :FAVORECIDO"), std::string::npos) << LinhaDoBloco("04");
    EXPECT_EQ(Numeros(), "T1");
    Busca(0, "Contendo", form->RadioMinuscula, "AbC");
    EXPECT_EQ(Q().ParamByName("NUMERO_TITULO").AsString(), "%abc%");
    Busca(20, "=", form->RadioMaiuscula, "nao");
    // The value is normalised to "Não" in the box itself as well as in the parameter, even with
    // the capitals option chosen.
    EXPECT_EQ(form->Word_Search->Text(), "Não");
    EXPECT_EQ(Q().ParamByName("GERADO").AsString(), "Não");
    EXPECT_NE(LinhaDoBloco("20").find("GERADO = :GERADO"), std::string::npos);
    // T2 is overdue, so the situation boxes must be widened before the next search can list it.
    Situacao(true, true, true);
    Busca(14, "=", form->RadioMaiuscula, "x");
    // Text that is not a number becomes 0 here instead of failing, and T2 is the one title whose
    // bordero is 0 and not null.
    EXPECT_EQ(Q().ParamByName("BORDERO").AsFloat(), 0);
    EXPECT_EQ(Numeros(), "T2");
    // "Entre" (in the list shown before the field changes) on a field other than the period
    // compares with "=".
    form->ComboBox1->SetItemIndex(0);
    form->ComboBox2->Items.Add("Entre");
    form->ComboBox2->SetItemIndex(form->ComboBox2->Items.IndexOf("Entre"));
    // The capitals option is still checked from the last search, which is how "t2" finds T2.
    form->Word_Search->SetText("t2");
    form->B_PesquisaClick(nullptr);
    EXPECT_NE(LinhaDoBloco("00").find("NUMERO_TITULO = :NUMERO_TITULO"), std::string::npos) << LinhaDoBloco("00");
    EXPECT_EQ(Numeros(), "T2");
    // The period applies with an empty value box.
    form->ComboBox1->SetItemIndex(21);
    form->ComboBox1Change(nullptr);
    EXPECT_FALSE(form->Word_Search->Visible());
    // Both ends of the period are included: the same day twice selects T2 and T3, both due on
    // 01/04.
    form->edtDataInicial->SetText("01/04/2025");
    form->edtDataFinal->SetText("01/04/2025");
    form->B_PesquisaClick(nullptr);
    EXPECT_TRUE(Ligado("21"));
    EXPECT_EQ(Numeros(), "T2,T3");
    // A strictly converted value that does not convert stops the opening.
    EXPECT_THROW(Busca(11, "=", form->RadioMaiuscula, "12x"), Exception);
    // The failed search leaves the query closed, so no rows from the previous search stay on show.
    EXPECT_FALSE(Q().Active());
}

TEST_F(TituloReceberLista, AKeyFromACallerFindsTheTitleByEqualityWhateverTheBoxes) {
    Lista();
    Q().Close();
    Q().ParamByName("CHAVE").SetAsFloat(3);
    // Opening the query directly, without the search button, shows that the blocks are chosen as
    // it opens. T3 is settled and only Abertos is checked, so it appears only because the key
    // switches the situation block off.
    Q().Open();
    EXPECT_EQ(Numeros(), "T3");
    EXPECT_EQ(form->ComboBox2->Text(), "=");
    EXPECT_NE(LinhaDoBloco("01").find("CHAVE = :CHAVE"), std::string::npos);
    EXPECT_FALSE(Ligado("A"));
}

TEST_F(TituloReceberLista, UsersWithoutTheRightSeeTheirOwnTitlesAndTheCompanyComboListsThePermittedOnes) {
    Lista();
    Situacao(true, true, true);
    EXPECT_EQ(Numeros(), "T1,T2,T3,T4");
    // A right set to 0 and a missing employee row must have the same effect: T4, created by OUTRO,
    // disappears.
    for (const char* restricao : {"update vorna_rh.funcionario set visualizar_titulo_receber = 0",
                                  "delete from vorna_rh.funcionario"}) {
        Exec(restricao);
        form->B_PesquisaClick(nullptr);
        EXPECT_TRUE(Ligado("U"));
        EXPECT_EQ(Numeros(), "T1,T2,T3") << restricao;
    }
    std::vector<std::string> empresas;
    for (const TLookupItem& i : form->DBLookupComboBox1->Items()) empresas.push_back(i.display);
    EXPECT_EQ(empresas, (std::vector<std::string>{"( 07) EMPRESA DEMO LTDA", "<Todas>"}));
    // "<Todas>" adds no company block.
    EXPECT_FALSE(Ligado("E"));
    // Company 8 is not permitted: even "<Todas>" leaves its titles out.
    Exec("update vorna_fin.titulo_receber set codigo_empresa = 8 where sequencial_titulo_receber = 1");
    form->B_PesquisaClick(nullptr);
    EXPECT_EQ(Numeros(), "T2,T3");
    // Choosing a company searches by itself, without the button. T4 stays hidden because the
    // employee row is still deleted.
    form->DBLookupComboBox1->UserSelectText("( 07) EMPRESA DEMO LTDA");
    EXPECT_TRUE(Ligado("E"));
    EXPECT_EQ(Numeros(), "T2,T3");
}

TEST_F(TituloReceberLista, SortingTheGridOrdersInTheDatabaseAndSurvivesTheNextSearch) {
    Lista();
    Situacao(true, true, true);
    TcxGridDBTableView& v = *form->view_TituloReceber;
    // The first click sorts ascending and the second turns it to descending; the Shift click then
    // adds VALOR as a second key instead of replacing the first. The due date puts T1 and T4
    // before T2 and T3, and the value orders each pair: 10 before 40, 20 before 30.
    v.HeaderClick(*v.GetColumnByFieldName("DATA_VENCIMENTO"));
    v.HeaderClick(*v.GetColumnByFieldName("DATA_VENCIMENTO"));
    v.HeaderClick(*v.GetColumnByFieldName("VALOR"), ssShift);
    EXPECT_EQ(form->OrdenacaoCxGrid, "DATA_VENCIMENTO DESC ,VALOR ASC");
    EXPECT_NE(Q().SQL.Text().find(" ORDER BY DATA_VENCIMENTO DESC ,VALOR ASC  "), std::string::npos);
    EXPECT_EQ(Numeros(), "T1,T4,T2,T3");
    // A new search must carry the chosen order into the SQL again.
    form->B_PesquisaClick(nullptr);
    EXPECT_NE(Q().SQL.Text().find(" ORDER BY DATA_VENCIMENTO DESC ,VALOR ASC  "), std::string::npos);
    EXPECT_EQ(Numeros(), "T1,T4,T2,T3");
    v.HeaderClick(*v.GetColumnByFieldName("check"));   // not sortable
    EXPECT_EQ(form->OrdenacaoCxGrid, "DATA_VENCIMENTO DESC ,VALOR ASC");
}

TEST_F(TituloReceberLista, RowsAreColouredBySituationAndTheSelectionIsWhiteOnNavyInTheOrderChosen) {
    Lista();
    Situacao(true, true, true);   // T1 open, T2 open overdue, T3 and T4 settled
    UiDriver driver;
    driver.SelectRow("grd_TituloReceber", 0).SelectRow("grd_TituloReceber", 2, ssCtrl).Close(mrOk);
    form->Hide();
    form->ShowModal();
    TcxGridDBTableView& v = *form->view_TituloReceber;
    TcxGridColumn& numero = *v.GetColumnByFieldName("NUMERO_TITULO");
    EXPECT_EQ(v.SelectedRows(), (std::vector<int>{0, 2}));
    // Selected rows 0 and 2 are white; row 1 is the overdue T2 in red and row 3 the settled T4 in
    // black. Once the selection is cleared, row 0 shows the blue of an open title.
    const TColor cores[] = {clWhite, clRed, clWhite, clBlack};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(v.CellStyle(r, numero).FontColor, cores[r]) << r;
    EXPECT_EQ(v.CellStyle(2, numero).Color, clNavy);
    v.ClearSelection();
    EXPECT_EQ(v.CellStyle(0, numero).FontColor, clBlue);
}

TEST_F(TituloReceberLista, MarksPostAtOnceWithoutRulesAndASaveWritesNoMarkedRowBack) {
    Lista();
    Situacao(true, true, true);
    TcxGridDBTableView& v = *form->view_TituloReceber;
    int posts = 0;
    // Counts the posts and checks that vSelecao is set during each one, which tells a mark from an
    // ordinary save.
    Q().BeforePost = [&](TDataSet*) {
        ++posts;
        EXPECT_TRUE(form->vSelecao);
    };
    // The driver takes a cell by its position among the visible columns, so the position is looked
    // up instead of fixed. It is -1 if the column is not visible.
    const int gerar = [&] {
        std::vector<TcxGridColumn*> cols = v.VisibleColumns();
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i]->FieldName == "check") return static_cast<int>(i);
        return -1;
    }();
    UiDriver driver;
    driver.ClickCell("grd_TituloReceber", 1, gerar).Close(mrOk);
    form->Hide();
    form->ShowModal();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(Q().State(), dsBrowse);
    EXPECT_EQ(v.Value(1, *v.GetColumnByFieldName("check")).AsInteger(), 1);
    auto marcas = [&] {
        int n = 0;
        for (int r = 0; r < v.RowCount(); ++r) n += v.Value(r, *v.GetColumnByFieldName("check")).AsInteger();
        return n;
    };
    std::vector<int> contagens;
    // All four rows are marked, inverted to none, inverted back to four and then cleared.
    form->b_SelecionarTodos->Click();
    contagens.push_back(marcas());
    form->b_InverterSelecao->Click();
    contagens.push_back(marcas());
    form->b_InverterSelecao->Click();
    contagens.push_back(marcas());
    form->b_DesmarcarTodos->Click();
    contagens.push_back(marcas());
    EXPECT_EQ(contagens, (std::vector<int>{4, 0, 4, 0}));
    // The handler refers to a local counter and expects vSelecao on every post, while the query
    // lives on until TearDown.
    Q().BeforePost = nullptr;

    // Mark T1 and T2; T1's due date changes in the database; T3 is deleted from the list.
    v.ClickCell(0, *v.GetColumnByFieldName("check"));
    v.ClickCell(1, *v.GetColumnByFieldName("check"));
    // The open list still holds 03/04 for T1. If the deletion below wrote the marked row back,
    // that old date would replace 10/04.
    Exec("update vorna_fin.titulo_receber set data_vencimento = to_date('10/04/2025', 'dd/mm/yyyy') "
         "where sequencial_titulo_receber = 1");
    UiDriver exclusao;
    // The answer is queued before the deletion asks its question.
    exclusao.AnswerMessage(mbYes, "Deseja excluir registro?");
    v.FocusRow(2);
    form->B_ExcluiClick(form->B_Exclui);
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where sequencial_titulo_receber = 3"), "0");
    EXPECT_EQ(Scalar("select to_char(data_vencimento, 'dd/mm/yyyy') from vorna_fin.titulo_receber "
                     "where sequencial_titulo_receber = 1"),
              "10/04/2025");
    EXPECT_EQ(Numeros(), "T1,T2,T4");
    // The marks on T1 and T2 survive the deletion of T3.
    EXPECT_EQ(v.Value(0, *v.GetColumnByFieldName("check")).AsInteger(), 1);
    EXPECT_EQ(v.Value(1, *v.GetColumnByFieldName("check")).AsInteger(), 1);
}

// The list over more titles than the grid-mode buffer holds (50): T1 to T4 and 3,000 open titles
// N1 to N3000 due 10/04/2025.
class TituloReceberListaLonga : public TituloReceberLista {
protected:
    static constexpr int kNovos = 3000;
    // Replaces the base SetUp because Modelo is static, not virtual: the base version would
    // prepare the four-title data.
    void SetUp() override { Prepara(ModeloLongo()); }
    static TDbConnection& ModeloLongo() {
        static TDbConnection& modelo = [] () -> TDbConnection& {
            TDbConnection& db = NovoModelo(kDadosLista);
            auto st = db.Prepare(
                "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa,"
                " codigo_empresa_local, codigo_empenho, sequencial_especie_titulo, codigo_cliente, valor, data_vencimento,"
                " usuario_criacao) values (:chave, :numero, 7, 7, 1, 1, 1, 5, to_date('10/04/2025', 'dd/mm/yyyy'), 'DEMO')");
            // One transaction covers all the inserts, so there is no commit for each row.
            db.StartTransaction();
            for (int i = 1; i <= kNovos; ++i) {
                st->Reset();
                // The keys run from 101 to 3100, clear of the 1 to 4 already taken.
                st->Bind(1, DbValue::FromInt(100 + i));
                st->Bind(2, DbValue::FromText("N" + std::to_string(i)));
                st->Step();
            }
            db.Commit();
            return db;
        }();
        return modelo;
    }
    // How many rows of the query hold each mark, walking the data set itself (not the view).
    std::pair<int, int> Marcas() {
        int marcados = 0, outros = 0;
        // With the controls disabled the grid does not follow the cursor through thousands of
        // rows. The walk ends on the first row, not where the cursor stood before.
        Q().DisableControls();
        // The conditional picks the counter to increase; any value other than 1 goes to the
        // second.
        for (Q().First(); !Q().Eof(); Q().Next()) (Q().FieldByName("check")->AsInteger() == 1 ? marcados : outros)++;
        Q().First();
        Q().EnableControls();
        return {marcados, outros};
    }
};

TEST_F(TituloReceberListaLonga, TheSelectionButtonsMarkEveryRowOfTheViewNotOnlyTheGridModeBuffer) {
    Lista();
    Situacao(true, true, true);
    TcxGridDBTableView& v = *form->view_TituloReceber;
    // The test stops here if grid mode is off, since the buffer would then play no part in the
    // checks that follow.
    ASSERT_TRUE(v.DataController.GridMode) << "the filter switch is off";
    const int total = kNovos + 4;
    form->b_SelecionarTodos->Click();
    EXPECT_EQ(Marcas(), std::make_pair(total, 0));
    EXPECT_EQ(v.RowCount(), total) << "the view has read every row it walked";
    form->b_InverterSelecao->Click();
    EXPECT_EQ(Marcas(), std::make_pair(0, total));
    // One marked row makes the inversion visible in both directions: the 3,003 others become
    // marked and this one is cleared.
    v.ClickCell(0, *v.GetColumnByFieldName("check"));
    form->b_InverterSelecao->Click();
    EXPECT_EQ(Marcas(), std::make_pair(total - 1, 1));
    form->b_DesmarcarTodos->Click();
    EXPECT_EQ(Marcas(), std::make_pair(0, total));

    // With the filter switch on every row is loaded and marked alike.
    form->ToggleSwitchFiltros->SetChecked(true);
    // The switch is followed by a new search before grid mode is checked again.
    form->B_PesquisaClick(nullptr);
    ASSERT_FALSE(v.DataController.GridMode);
    form->b_SelecionarTodos->Click();
    EXPECT_EQ(Marcas(), std::make_pair(total, 0));
}

}  // namespace
}  // namespace vorna::test
