// Real screens under a person: the receivable title list opened through ex_titulo_receber(1),
// searched with Qt's input events and compared with the same search made by the scripted user;
// its detail opened by a double click on a row; a data grid over a host query. Each screen's
// picture goes to telas-qt/. Company 7, user DEMO, both clocks at 02/04/2025 09:00; titles T1 open
// due 03/04, T2 open due 01/04 (overdue), T3 and T4 settled.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <string>
#include <vector>

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "include/vorna/vorna.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Lists.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/cxGrid.h"
#include "tests/finance/receivables/receber_fixture.h"
#include "tests/support/qt_person.h"

namespace vorna::test {
namespace {

// Clients 11 to 15 have no titles. They feed the grid test, whose query takes codes above 10 and
// so leaves out client 1, who owes all four titles. A new client above 10 would change the five
// rows and the record numbers that test counts on. T3 and T4 differ from T1 and T2 in having a
// data_baixa, which keeps them out of the searches below.
constexpr const char* kDados[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (7, 'EMPRESA DEMO LTDA')",
    "insert into vorna.usuario_empresa values ('DEMO', 7)",
    "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_receber) values (1, 'DEMO', 1)",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DM', 'DUPLICATA')",
    "insert into vorna_ger.grupo_empenho values (1, 'RECEITAS', 'R')",
    "insert into vorna_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho)"
    " values (3101, 'VENDAS', 1, 1, 1)",
    "insert into vorna_ven.entidade (id_entidade, nome, ativa) values (1, 'ATIVA', 1)",
    "insert into vorna_fin.cliente (codigo_cliente, razao_social, id_entidade, cgc) values"
    " (1, 'CLIENTE UM', 1, '11.111.111/0001-11'), (11, 'CLIENTE 11', 1, null), (12, 'CLIENTE 12', 1, null),"
    " (13, 'CLIENTE 13', 1, null), (14, 'CLIENTE 14', 1, null), (15, 'CLIENTE 15', 1, null)",
    "insert into vorna_fin.banco (codigo_banco, nome, banco_correspondente) values (341, 'ITAU', 0)",
    "insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco) values (1, 'COBRANCA ITAU', 'CO', 341)",
    "insert into vorna_fin.parametros (codigo_empresa, codigo_especie_cobranca, obrig_aprov_receber_manuais) values (7, 1, 0)",
    "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
    " codigo_empenho, sequencial_especie_titulo, codigo_cliente, valor, data_vencimento, data_vencimento_original,"
    " data_baixa, sequencial_bordero, origem, manual, usuario_criacao) values"
    " (1, 'T1', 7, 7, 3101, 1, 1, 10, date '2025-04-03', date '2025-04-03', null, null, 'F', 0, 'DEMO'),"
    " (2, 'T2', 7, 7, 3101, 1, 1, 20, date '2025-04-01', date '2025-04-01', null, 0, 'F', 0, 'DEMO'),"
    " (3, 'T3', 7, 7, 3101, 1, 1, 30, date '2025-04-01', date '2025-04-01', date '2025-04-01', null, 'F', 0, 'DEMO'),"
    " (4, 'T4', 7, 7, 3101, 1, 1, 40, date '2025-04-03', date '2025-04-03', date '2025-03-31', null, 'F', 0, 'DEMO')",
};

class ViewScreens : public ReceberDatabase {
protected:
    static void SetUpTestSuite() { UseOffscreen(); }
    void SetUp() override { Prepara(Modelo()); }
    void TearDown() override { Encerra(); }
    // The static reference is bound on the first call, so the rows of kDados are loaded once and
    // each SetUp hands the same connection to Prepara.
    static TDbConnection& Modelo() {
        static TDbConnection& modelo = NovoModelo(kDados);
        return modelo;
    }
};

// The titles' numbers as the model's grid lists them.
std::string Numeros(TF_Titulo_Receber_Novo& f) {
    std::string out;
    TcxGridDBTableView& v = *f.view_TituloReceber;
    // Reads the grid's view, not the widget, so the result can be set against what Qt shows. Rows
    // count from 0 and a comma goes before each value but the first, as in "T1,T2". The column is
    // dereferenced unchecked, so the view must have NUMERO_TITULO.
    for (int r = 0; r < v.RowCount(); ++r)
        out += (out.empty() ? "" : ",") + v.DisplayText(r, *v.GetColumnByFieldName("NUMERO_TITULO"));
    return out;
}

// The texts a table widget shows in the column titled `title`.
std::string ColumnShown(QTableView& table, const std::string& title) {
    QAbstractItemModel& m = *table.model();
    // Finds the column by its header text and reads the display data of the Qt model, in the same
    // comma form as Numeros, so the two strings compare directly. With two columns of the same
    // title the first one wins.
    for (int c = 0; c < m.columnCount(); ++c) {
        if (m.headerData(c, Qt::Horizontal).toString().toStdString() != title) continue;
        std::string out;
        for (int r = 0; r < m.rowCount(); ++r) out += (out.empty() ? "" : ",") + m.index(r, c).data().toString().toStdString();
        return out;
    }
    // A text no list of titles would equal, so a missing column fails the comparison and names
    // itself in the message.
    return "<no column " + title + ">";
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves this helper only, and the
// caller goes on with its next line.
void Click(QtPerson& person, TControl& c) {
    QWidget* w = qtview::WidgetOf(person, c);
    ASSERT_NE(w, nullptr) << c.Name();
    ASSERT_TRUE(w->isVisible()) << c.Name();
    // A check box takes the click on its box, at the left.
    const QPoint at = dynamic_cast<TCheckBox*>(&c) ? QPoint(8, w->height() / 2) : w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
}

// The picture is of the size the window has and draws more than a background.
void ChecksPicture(const std::string& file, int minWidth, int minHeight) {
    // Loads the file back from disk, so a picture that was not written, or cannot be decoded,
    // shows up as a null image. A blank window would have the right size, hence the count of
    // colours as well.
    QImage image(QString::fromStdString(file));
    ASSERT_FALSE(image.isNull()) << file;
    EXPECT_GE(image.width(), minWidth) << file;
    EXPECT_GE(image.height(), minHeight) << file;
    EXPECT_GE(DistinctColours(image), 16) << file;
}

TEST_F(ViewScreens, TheReceivableListSearchedByAPersonShowsTheTitlesOfTheSameScriptedSearch) {
    // The scripted user: Vencidos on, Abertos off and on again, Pesquisar, Esc.
    std::string scripted;
    {
        UiDriver driver;
        // The steps are queued before the list is opened, because ex_titulo_receber returns only
        // when the list is closed. The titles are read in a step before Esc, while the form still
        // exists.
        driver.Check("CheckBox3", true)
            .Check("CheckBox1", false)
            .Check("CheckBox1", true)
            .Click("B_Pesquisa")
            .Do("the titles listed", [&](TCustomForm& f) { scripted = Numeros(dynamic_cast<TF_Titulo_Receber_Novo&>(f)); })
            .PressKey(VK_ESCAPE);
        ex_titulo_receber(nullptr, 1);
        ASSERT_FALSE(driver.Failed()) << driver.Failure();
        EXPECT_EQ(driver.StepsLeft(), 0);
    }
    // T1 is open and T2 is open and overdue. This literal anchors the comparisons below: without
    // it two equally wrong searches would still agree.
    EXPECT_EQ(scripted, "T1,T2");

    // The person does the same with the mouse and the keyboard.
    const std::string picture = (PictureFolder() / "titulos-receber.png").string();
    std::string listed, shown, title;
    bool ran = false;
    {
        QtPerson person;
        // Queued before the call that opens the list, and run while that call is showing it. An
        // ASSERT in here leaves only the lambda, not the test, so results are carried out in the
        // outer variables, and `ran` tells a callback that was never run from one that read
        // nothing.
        Later([&] {
            ran = true;
            TF_Titulo_Receber_Novo* f = F_Titulo_Receber_Novo;
            ASSERT_NE(f, nullptr);
            QWidget* window = qtview::WindowOf(person, *f);
            ASSERT_NE(window, nullptr);
            title = window->windowTitle().toStdString();
            EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
            Click(person, *f->CheckBox3);
            Click(person, *f->CheckBox1);
            // The state is checked between the two clicks: a click that missed the box would also
            // leave it on at the end.
            EXPECT_FALSE(f->CheckBox1->Checked());
            Click(person, *f->CheckBox1);
            EXPECT_TRUE(f->CheckBox1->Checked() && f->CheckBox3->Checked() && !f->CheckBox2->Checked());
            Click(person, *f->B_Pesquisa);
            // `listed` comes from the program's own grid view and `shown` from the Qt table's
            // model, so a table that was not refreshed after the search differs from the scripted
            // result even when the search itself was right.
            listed = Numeros(*f);
            auto* table = qtview::FocusWidgetOf(person, *f->grd_TituloReceber);
            ASSERT_NE(dynamic_cast<QTableView*>(table), nullptr);
            // The header text is taken from the column's own caption, so the test does not depend
            // on its wording. The cast was checked on the line before.
            shown = ColumnShown(*static_cast<QTableView*>(table), f->view_TituloReceber->GetColumnByFieldName("NUMERO_TITULO")->Caption);
            // Must come before Esc, since closing the list also frees it.
            SaveFormPicture(*f, picture);
            // Keys go to the widget with the focus, as from a keyboard. Qt returns null when no
            // widget has it, and then the window gets the key.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
        });
        ex_titulo_receber(nullptr, 1);
    }
    EXPECT_TRUE(ran);
    EXPECT_EQ(title, "Títulos a Receber");
    EXPECT_EQ(listed, scripted);
    EXPECT_EQ(shown, scripted);
    EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);   // Esc closed it and the list freed itself
    ChecksPicture(picture, 1024, 600);
}

TEST_F(ViewScreens, ADoubleClickOnARowOpensTheTitlesDetailModallyWithItsValues) {
    const std::string picture = (PictureFolder() / "titulo-receber-detalhe.png").string();
    std::string number, caption;
    {
        QtPerson person;
        // Two callbacks are nested because two modal loops are. The outer one runs in the list's
        // loop and queues the inner one before the double click, since that click does not return
        // until the detail has closed.
        Later([&] {
            TF_Titulo_Receber_Novo* f = F_Titulo_Receber_Novo;
            ASSERT_NE(f, nullptr);
            auto* table = static_cast<QTableView*>(qtview::FocusWidgetOf(person, *f->grd_TituloReceber));
            ASSERT_GE(table->model()->rowCount(), 1);
            // The detail's own loop runs these once it is up.
            Later([&] {
                TCustomForm* d = Screen.ActiveForm;
                ASSERT_NE(d, nullptr);
                caption = d->Caption();
                // Taken from the list's query, so it tells which record the list stood on while
                // the detail was open: T1 for the first row.
                number = f->Q_Titulo_Receber->FieldByName("NUMERO_TITULO")->AsString();
                SaveFormPicture(*d, picture);
                // Closing asks whether to save what the list holds pending: no.
                AnswerMessageBox(QString::fromUtf8("Não"));
                QTest::keyClick(qtview::WindowOf(person, *d), Qt::Key_Escape);
            });
            // Row 0, column 1 of the table. visualRect answers in viewport coordinates, so the
            // events go to the viewport and not to the table itself.
            const QPoint at = table->visualRect(table->model()->index(0, 1)).center();
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
            // Reached once the detail has closed. It ends the list's own modal loop, so that
            // ex_titulo_receber returns.
            f->ModalResult = mrCancel;
        });
        ex_titulo_receber(nullptr, 1);
    }
    EXPECT_EQ(caption, "Detalhes do Título a Receber");
    EXPECT_EQ(number, "T1");
    ChecksPicture(picture, 400, 300);
}

TEST_F(ViewScreens, ARowClickMovesTheCursorATitleClickRunsItsHandlerAndTheRowFollowsTheCursor) {
    // Declared first and so destroyed last, after the form, the query and the data source.
    QtPerson person;
    TForm f(nullptr);
    f.SetName("F_Clientes");
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("select codigo_cliente, razao_social from vorna_fin.cliente where codigo_cliente > 10 order by codigo_cliente");
    q.Open();
    TDataSource ds;
    ds.SetDataSet(&q);
    auto* grid = CreateComponent<TDBGrid>(&f, "Grade", &f);
    grid->SetDataSource(&ds);
    grid->AddColumn("CODIGO_CLIENTE", "Código");
    grid->AddColumn("RAZAO_SOCIAL", "Razão social");
    std::vector<std::string> log;
    grid->OnTitleClick = [&](TColumn* c) { log.push_back("title " + c->FieldName); };
    grid->OnCellClick = [&](TColumn* c) { log.push_back("cell " + c->FieldName + " at " + std::to_string(q.RecNo())); };
    ShowModalWith(f, [&] {
        auto* table = qtview::WidgetOf(person, *grid)->findChild<QTableView*>();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->model()->rowCount(), 5);
        EXPECT_EQ(table->model()->index(3, 1).data().toString().toStdString(), "CLIENTE 14");
        EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString().toStdString(), "Razão social");
        // Qt counts rows from 0 and RecNo from 1: a click on row 3, CLIENTE 14, must bring the
        // query to record 4.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(3, 1)).center());
        EXPECT_EQ(q.RecNo(), 4);
        EXPECT_EQ(table->currentIndex().row(), 3);
        QHeaderView* header = table->horizontalHeader();
        // Five pixels inside the left edge of section 0, at mid height, which lands on the title
        // "Código". The cursor stays at record 4, so the Up key that follows leads to 3.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        // The arrows move the data set, and the table's row follows it.
        QTest::keyClick(table, Qt::Key_Up);
        EXPECT_EQ(q.RecNo(), 3);
        EXPECT_EQ(table->currentIndex().row(), 2);
        // Here the data set is moved by code, with no input event, so the table's row is compared
        // after SyncWindows: record 5 is row 4.
        q.Last();
        qtview::SyncWindows(person);
        EXPECT_EQ(table->currentIndex().row(), 4);
        f.ModalResult = mrOk;
    });
    // An exact match, so Up and Last must add no entry: moving the cursor is not a cell click. "at
    // 4" also shows that the cursor had already moved when OnCellClick ran.
    EXPECT_EQ(log, (std::vector<std::string>{"cell RAZAO_SOCIAL at 4", "title CODIGO_CLIENTE"}));
}

}  // namespace
}  // namespace vorna::test
