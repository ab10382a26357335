// Exporting 50,000 rows of 10 columns to a spreadsheet through the print form's file export
// (query walk, typed cells, the closing question) against writing the same values straight with
// the spreadsheet writer: the ratio of the two times is the export's own overhead, at most 1.5.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_metas.h"
#include "bench_sqlite.h"
#include "frame/forms/C_Print_Form5.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/office/Spreadsheet.h"
#include "platform/ui/UiDriver.h"

namespace {

constexpr int kRows = 50000;
constexpr int kCols = 10;

struct Data : vorna::bench::BancoBench {
    std::string dir;
    Data() {
        using namespace vorna::bench;
        // Three types over ten columns: 0, 3, 6 and 9 are integers, 1, 4 and 7 texts, 2, 5 and 8
        // amounts. The c % 3 switches here and in the writer benchmark depend on this order.
        conn->Execute("CREATE TABLE VORNA_FIN.EXPORTA (" + ColunasLargas(kCols, {"NUMBER(10)", "VARCHAR2(40)", "NUMBER(15,2)"}) +
                      ")");
        Carrega("INSERT INTO VORNA_FIN__EXPORTA VALUES (" + Marcadores(kCols) + ")", kRows, [](sqlite3_stmt* st, int r) {
            for (int c = 0; c < kCols; ++c) {
                switch (c % 3) {
                    case 0: sqlite3_bind_int64(st, c + 1, r * 7 + c); break;
                    case 1: sqlite3_bind_text(st, c + 1, "Fornecedor de teste Ltda", -1, SQLITE_STATIC); break;
                    default: sqlite3_bind_double(st, c + 1, r * 1.25); break;
                }
            }
        });
        Abre();
        // mkdtemp overwrites the X characters in place, so it needs a writable string and not a
        // literal; each process gets its own folder.
        std::string tmpl = "/tmp/vorna-bench-XXXXXX";
        dir = mkdtemp(tmpl.data());
    }
};

Data& Shared() {
    static Data d;
    return d;
}

void ThroughExportarExcel2(benchmark::State& state) {
    Data& d = Shared();
    vorna::TF_Print_Form5 form;
    vorna::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.Add("select * from vorna_fin.exporta");
    for (auto _ : state) {
        // A new driver per iteration carries one "No" for the question that ends the export.
        vorna::UiDriver driver;
        driver.AnswerMessage(vorna::mbNo);
        // Closed before each export so that an iteration does not start from the query the
        // previous one left open.
        q.Close();
        form.exportar_excel2(&q, d.dir + "/export.xlsx");
    }
}

void StraightWithTheWriter(benchmark::State& state) {
    Data& d = Shared();
    // One slot per numeric column, four integers and three amounts; the text is the same in each
    // row and needs none.
    struct Row {
        long long i[4];
        double f[3];
    };
    // Filled before the timing loop, so the baseline measures the writer and not the making of the
    // values.
    std::vector<Row> rows(kRows);
    for (int r = 0; r < kRows; ++r) {
        // Integer slot k stands for column 3k, hence k * 3. In row 2, slot 3 holds 14 + 9 = 23, as
        // column 9 does in the table.
        for (int k = 0; k < 4; ++k) rows[r].i[k] = r * 7 + k * 3;
        for (int k = 0; k < 3; ++k) rows[r].f[k] = r * 1.25;
    }
    for (auto _ : state) {
        vorna::TXlsxWriter x(d.dir + "/straight.xlsx");
        x.AddSheet("Relatório");
        for (int c = 0; c < kCols; ++c) x.WriteText(0, c, "C" + std::to_string(c));
        // Row 0 holds the headings, so data row r goes to sheet row r + 1.
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                switch (c % 3) {
                    case 0: x.WriteNumber(r + 1, c, static_cast<double>(rows[r].i[c / 3])); break;
                    case 1: x.WriteText(r + 1, c, "Fornecedor de teste Ltda"); break;
                    // c / 3 turns columns 2, 5 and 8 into slots 0, 1 and 2.
                    default: x.WriteNumber(r + 1, c, rows[r].f[c / 3 % 3]); break;
                }
            }
        // Saving belongs to the timed work, as the export also has to produce its file.
        x.Save();
    }
}

}  // namespace

BENCHMARK(StraightWithTheWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(ThroughExportarExcel2)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) {
    using vorna::bench::Meta;
    // The export is the numerator: 2 s for the writer alone would allow it 3 s.
    return vorna::bench::RodaComMetas(argc, argv, {Meta::RazaoCpu("Export of 50,000 rows / the spreadsheet writer alone", "ThroughExportarExcel2", "StraightWithTheWriter", 1.5)});
}
