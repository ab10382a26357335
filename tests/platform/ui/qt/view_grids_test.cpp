// The grids as a person sees them. With thousands of rows marked, the table draws exactly the
// marked rows and the current one in the highlight colour, in a grouped and sorted grid-pack view
// (its rows in another order than the data set's, group rows between them) and in a multi-select
// data grid over the same records. A column the form gave a width keeps it; one it left at the
// default shows its title and its first rows uncut, in both kinds of grid.
#include <gtest/gtest.h>

#include <QtGui/QBrush>
#include <QtGui/QFontMetrics>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/cxGrid.h"
#include "tests/support/qt_person.h"

namespace vorna::test {
namespace {

constexpr int kRecords = 3000;

// Titles 1..kRecords in five groups; the marked ones are the multiples of three.
bool Marked(int numero) { return numero % 3 == 0; }

class MarkedRows : public TForm {
public:
    explicit MarkedRows(TComponent* owner) : TForm(owner) {
        SetName("F_Marcados");
        dados.FieldDefs.Add("NUMERO", ftInteger);
        dados.FieldDefs.Add("GRUPO", ftString, 10);
        dados.CreateDataSet();
        for (int n = 1; n <= kRecords; ++n) dados.AppendRecord({Variant(n), Variant("G" + std::to_string(n % 5))});
        dados.First();
        fonte.SetDataSet(&dados);

        pack = CreateComponent<TcxGrid>(this, "Pacote", this);
        view = CreateComponent<TcxGridDBTableView>(this, "Vista");
        view->SetDataSource(&fonte);
        view->MultiSelect = true;
        auto* numero = view->CreateColumn("VistaNumero");
        numero->FieldName = "NUMERO";
        numero->Caption = "Número";
        numero->SortOrder = TcxDataSortOrder::soDescending;
        auto* grupo = view->CreateColumn("VistaGrupo");
        grupo->FieldName = "GRUPO";
        grupo->Caption = "Grupo";
        grupo->GroupIndex = 0;
        view->DataController.Groups.FullExpand();
        auto* level = CreateComponent<TcxGridLevel>(this, "Nivel");
        level->SetGridView(view);
        pack->AddLevel(level);

        grid = CreateComponent<TDBGrid>(this, "Grade", this);
        grid->SetDataSource(&fonte);
        grid->DBOptions |= dgMultiSelect;
        grid->AddColumn("NUMERO", "Número");
    }
    TClientDataSet dados;
    TDataSource fonte;
    TcxGrid* pack;
    TcxGridDBTableView* view;
    TDBGrid* grid;
};

// The view's number column of a table row as drawn, or -1 for a group row.
int NumberShown(QAbstractItemModel& m, int row, int column) {
    bool ok = false;
    const int n = m.index(row, column).data().toString().toInt(&ok);
    return ok ? n : -1;
}

// The column whose title starts with `title` (a sorted column's title ends in its sort mark).
int ColumnTitled(QAbstractItemModel& m, const QString& title) {
    for (int c = 0; c < m.columnCount(); ++c)
        if (m.headerData(c, Qt::Horizontal).toString().startsWith(title)) return c;
    return -1;
}

// Every row of the table drawn in the highlight colour or not as `selected` says of its number
// (the current row always is); gives how many record rows were drawn selected.
int CheckHighlights(QTableView& table, const std::function<bool(int numero)>& selected, const char* when) {
    QAbstractItemModel& m = *table.model();
    const int column = ColumnTitled(m, QString::fromUtf8("Número"));
    EXPECT_GE(column, 0) << when;
    const QColor highlight = QApplication::palette().brush(QPalette::Highlight).color();
    int drawnSelected = 0, records = 0;
    std::vector<std::string> wrong;   // the first rows drawn otherwise
    for (int r = 0; r < m.rowCount(); ++r) {
        const int n = NumberShown(m, r, column);
        const QVariant back = m.index(r, column).data(Qt::BackgroundRole);
        const bool drawn = back.isValid() && back.value<QBrush>().color() == highlight;
        const bool expected = n >= 0 && (selected(n) || r == table.currentIndex().row());
        if (drawn != expected && wrong.size() < 10)
            wrong.push_back("row " + std::to_string(r) + (n < 0 ? " (group)" : " title " + std::to_string(n)) +
                            (drawn ? " drawn selected" : " not drawn selected"));
        records += n >= 0 ? 1 : 0;
        drawnSelected += drawn && n >= 0 ? 1 : 0;
    }
    EXPECT_EQ(wrong, std::vector<std::string>{}) << when;
    EXPECT_EQ(records, kRecords) << when;
    return drawnSelected;
}

class ViewGrids : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseOffscreen(); }
    QtPerson person;
};

TEST_F(ViewGrids, ThousandsOfMarkedRowsAreDrawnSelectedExactlyAndNoOthers) {
    MarkedRows f(nullptr);
    // Every row marked, then the rows not wanted taken out one by one, as Ctrl+clicks do.
    f.view->SelectAll();
    for (int r = 0; r < f.view->RowCount(); ++r)
        if (!Marked(f.view->Value(r, *f.view->Columns(0)).AsInteger())) f.view->SelectRow(r, ssCtrl);
    for (f.dados.First(); !f.dados.Eof(); f.dados.Next())
        if (Marked(f.dados.FieldByName("NUMERO")->AsInteger())) f.grid->SelectedRows().SetCurrentRowSelected(true);
    f.dados.SetRecNo(10);   // title 10: not marked, current
    ASSERT_EQ(f.view->SelectedRecordCount(), kRecords / 3);
    ASSERT_EQ(f.grid->SelectedRows().Count(), kRecords / 3);

    ShowModalWith(f, [&] {
        auto* pack = qtview::WidgetOf(person, *f.pack)->findChild<QTableView*>();
        auto* grid = qtview::WidgetOf(person, *f.grid)->findChild<QTableView*>();
        ASSERT_NE(pack, nullptr);
        ASSERT_NE(grid, nullptr);
        // Group rows come first in the grouped view, and titles run from the highest down.
        ASSERT_EQ(pack->model()->rowCount(), kRecords + 5);
        EXPECT_EQ(NumberShown(*pack->model(), pack->currentIndex().row(), ColumnTitled(*pack->model(), QString::fromUtf8("Número"))), 10);
        EXPECT_EQ(CheckHighlights(*pack, Marked, "grid pack"), kRecords / 3 + 1);
        EXPECT_EQ(CheckHighlights(*grid, Marked, "data grid"), kRecords / 3 + 1);

        // The marks dropped: only the current row is drawn selected.
        f.view->ClearSelection();
        f.grid->SelectedRows().Clear();
        qtview::SyncWindows(person);
        auto none = [](int) { return false; };
        EXPECT_EQ(CheckHighlights(*pack, none, "grid pack, none marked"), 1);
        EXPECT_EQ(CheckHighlights(*grid, none, "data grid, none marked"), 1);
        f.ModalResult = mrOk;
    });
}

// Banks as a search lists them: a code, a name longer than a default column, a flag whose title is
// wider than its values, a remark longer than any column should be, and a group for the pack.
class BankColumns : public TForm {
public:
    explicit BankColumns(TComponent* owner) : TForm(owner) {
        SetName("F_Colunas");
        SetCaption("Colunas");
        Width = 900;
        dados.FieldDefs.Add("CODIGO", ftInteger);
        dados.FieldDefs.Add("NOME", ftString, 60);
        dados.FieldDefs.Add("ATIVO", ftString, 1);
        dados.FieldDefs.Add("OBSERVACAO", ftString, 200);
        dados.FieldDefs.Add("GRUPO", ftString, 60);
        dados.CreateDataSet();
        const std::string longa(150, 'x');
        for (const auto& [codigo, nome] : {std::pair{341, "Itaú"}, {1, "Banco do Brasil S.A."}, {237, "Bradesco"}})
            dados.AppendRecord({Variant(codigo), Variant(nome), Variant("1"), Variant(longa),
                                Variant("Bancos com convênio de cobrança registrada")});
        dados.First();
        fonte.SetDataSet(&dados);

        pack = CreateComponent<TcxGrid>(this, "Pacote", this);
        auto* view = CreateComponent<TcxGridDBTableView>(this, "Vista");
        view->SetDataSource(&fonte);
        auto* level = CreateComponent<TcxGridLevel>(this, "Nivel");
        level->SetGridView(view);
        pack->AddLevel(level);
        grid = CreateComponent<TDBGrid>(this, "Grade", this);
        grid->SetDataSource(&fonte);
        for (const Coluna& c : Colunas()) {
            auto* pc = view->CreateColumn("Vista" + std::to_string(view->ColumnCount()));
            pc->FieldName = c.campo;
            pc->Caption = c.titulo;
            TColumn& gc = grid->AddColumn(c.campo, c.titulo);
            if (c.largura > 0) pc->Width = gc.Width = c.largura;
        }
        // The pack groups its rows: the group rows' text, across the table, widens no column.
        auto* grupo = view->CreateColumn("VistaGrupo");
        grupo->FieldName = "GRUPO";
        grupo->Caption = "Grupo";
        grupo->GroupIndex = 0;
        grupo->Visible = false;
        view->DataController.Groups.FullExpand();
    }
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;   // 0: left at the default
    };
    static std::vector<Coluna> Colunas() {
        return {{"CODIGO", "Código", 0}, {"NOME", "Nome", 0}, {"ATIVO", "Situação do cadastro", 0},
                {"OBSERVACAO", "Observação", 0}, {"NOME", "Nome curto", 50}};
    }
    TClientDataSet dados;
    TDataSource fonte;
    TcxGrid* pack;
    TDBGrid* grid;
};

TEST_F(ViewGrids, AColumnWithAWidthKeepsItAndOneWithoutShowsItsTitleAndItsRows) {
    BankColumns f(nullptr);
    ShowModalWith(f, [&] {
        for (TControl* g : std::initializer_list<TControl*>{f.pack, f.grid}) {
            auto* table = qtview::WidgetOf(person, *g)->findChild<QTableView*>();
            ASSERT_NE(table, nullptr) << g->Name();
            QAbstractItemModel& m = *table->model();
            const QFontMetrics titles = table->horizontalHeader()->fontMetrics();
            const QFontMetrics cells = table->fontMetrics();
            const std::vector<BankColumns::Coluna> colunas = BankColumns::Colunas();
            ASSERT_EQ(m.columnCount(), static_cast<int>(colunas.size())) << g->Name();
            for (int c = 0; c < m.columnCount(); ++c) {
                const BankColumns::Coluna& col = colunas[static_cast<size_t>(c)];
                const std::string the = g->Name() + ", column " + col.titulo + ": ";
                const int w = table->columnWidth(c);
                if (col.largura > 0) {
                    EXPECT_EQ(w, col.largura) << the << "the form's width";
                    continue;
                }
                int needed = titles.horizontalAdvance(m.headerData(c, Qt::Horizontal).toString());
                for (int r = 0; r < m.rowCount(); ++r)
                    if (table->columnSpan(r, 0) == 1) needed = std::max(needed, cells.horizontalAdvance(m.index(r, c).data().toString()));
                if (needed <= 300) {
                    EXPECT_GE(w, needed + 6) << the << "cut";
                    EXPECT_LE(w, std::max(needed + 40, 64)) << the << "wider than it needs";
                } else {
                    EXPECT_GE(w, 200) << the << "a long text takes a wide column";
                    EXPECT_LE(w, 400) << the << "a long text takes the grid";
                }
            }
        }
        f.ModalResult = mrOk;
    });
}

}  // namespace
}  // namespace vorna::test
