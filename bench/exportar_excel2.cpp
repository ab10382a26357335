// Exporting 50,000 rows of 10 columns to a spreadsheet through the print form's file export
// (query walk, typed cells, the closing question) against writing the same values straight with
// the spreadsheet writer: the ratio of the two times is the export's own overhead.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/forms/C_Print_Form5.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/office/Spreadsheet.h"
#include "platform/ui/UiDriver.h"

namespace {

constexpr int kRows = 50000;
constexpr int kCols = 10;

struct Data {
    std::unique_ptr<vorna::TDbConnection> conn;
    std::unique_ptr<vorna::TDatabase> db;
    std::string dir;
    Data() {
        conn = vorna::OpenSqliteConnection(":memory:");
        std::string ddl = "CREATE TABLE VORNA_FIN.EXPORTA (";
        for (int c = 0; c < kCols; ++c) {
            const char* type = c % 3 == 0 ? "NUMBER(10)" : c % 3 == 1 ? "VARCHAR2(40)" : "NUMBER(15,2)";
            ddl += (c ? ", C" : "C") + std::to_string(c) + " " + type;
        }
        conn->Execute(ddl + ")");
        auto* h = static_cast<sqlite3*>(conn->NativeHandle());
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        std::string ins = "INSERT INTO VORNA_FIN__EXPORTA VALUES (";
        for (int c = 0; c < kCols; ++c) ins += c ? ",?" : "?";
        sqlite3_stmt* st;
        sqlite3_prepare_v2(h, (ins + ")").c_str(), -1, &st, nullptr);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c) {
                switch (c % 3) {
                    case 0: sqlite3_bind_int64(st, c + 1, r * 7 + c); break;
                    case 1: sqlite3_bind_text(st, c + 1, "Fornecedor de teste Ltda", -1, SQLITE_STATIC); break;
                    default: sqlite3_bind_double(st, c + 1, r * 1.25); break;
                }
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        db = std::make_unique<vorna::TDatabase>();
        db->SetDatabaseName("Data_Base");
        db->SetHandle(conn.get());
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
        vorna::UiDriver driver;
        driver.AnswerMessage(vorna::mbNo);
        q.Close();
        form.exportar_excel2(&q, d.dir + "/export.xlsx");
    }
}

void StraightWithTheWriter(benchmark::State& state) {
    Data& d = Shared();
    struct Row {
        long long i[4];
        double f[3];
    };
    std::vector<Row> rows(kRows);
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < 4; ++k) rows[r].i[k] = r * 7 + k * 3;
        for (int k = 0; k < 3; ++k) rows[r].f[k] = r * 1.25;
    }
    for (auto _ : state) {
        vorna::TXlsxWriter x(d.dir + "/straight.xlsx");
        x.AddSheet("Relatório");
        for (int c = 0; c < kCols; ++c) x.WriteText(0, c, "C" + std::to_string(c));
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                switch (c % 3) {
                    case 0: x.WriteNumber(r + 1, c, static_cast<double>(rows[r].i[c / 3])); break;
                    case 1: x.WriteText(r + 1, c, "Fornecedor de teste Ltda"); break;
                    default: x.WriteNumber(r + 1, c, rows[r].f[c / 3 % 3]); break;
                }
            }
        x.Save();
    }
}

}  // namespace

BENCHMARK(StraightWithTheWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(ThroughExportarExcel2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
