// 100,000 payment items read from SQLite, refilled row by row into a buffer as a data set does, and
// written through the record writer (a 240-position
// layout of 30 fields of every kind) into a remittance text file, against a floor that reads the
// same rows with bare SQLite and writes the same bytes prepared beforehand. The "ratio" counter
// is writer time / floor time; the goal: at most 1.3.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <strings.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_metas.h"
#include "banking/remittance/U_RegistroRemessa.h"
#include "platform/base/DateTime.h"
#include "platform/base/Text.h"

using namespace vorna;

namespace {

// Times two ways of turning one in-memory table into the same text file and reports their
// quotient. MakeDatabase fills the table, and a first WriterSeconds pass, whose time is dropped,
// leaves a file whose bytes ReadAll keeps for FloorSeconds to write back. Each iteration then runs
// both functions in turn over kSelect, each overwriting kPath. In the writer pass a stepped row is
// copied into the buffer of StatementRow, which RecordWriter reaches through the scope and lays
// out by kDetalhe. Table, insert and the date test in Refill all rely on the order of kColumns.
constexpr int kItems = 100000;
const char* kColumns[] = {"TIPO", "SEQUENCIAL_ITEM", "RAZAO_SOCIAL", "ENDERECO", "CEP", "CGC", "BANCO",
                          "AGENCIA", "CONTA", "DIGITO", "VALOR_BRUTO", "VALOR_DOCUMENTO", "DESCONTO",
                          "VENCIMENTO", "NUMERO_TITULO"};
// Must equal the number of names in kColumns and of placeholders in the INSERT.
constexpr int kColumnCount = 15;

// The current row of a prepared statement, fetched into a buffer once per row as a query's
// data set does (the refill): each column's value is taken once and read through the value
// interface, as the connection's own statements read a row; the writer reads the buffer.
class StatementRow : public RecordSource {
public:
    explicit StatementRow(sqlite3_stmt* s) : s_(s), row_(static_cast<size_t>(sqlite3_column_count(s))) {}
    // Matches without regard to case. The lengths are compared first because strncasecmp stops
    // after name.size() characters and would otherwise accept a longer column that merely starts
    // with the name. An unknown name gives -1.
    int ColumnIndex(std::string_view name) const override {
        for (int i = 0; i < sqlite3_column_count(s_); ++i)
            if (std::string_view(sqlite3_column_name(s_, i)).size() == name.size() &&
                strncasecmp(sqlite3_column_name(s_, i), name.data(), name.size()) == 0)
                return i;
        return -1;
    }
    // Has to run after each successful sqlite3_step and before the record is built, since Read and
    // Peek look at the buffer and not at the statement.
    void Refill() {
        for (int i = 0; i < static_cast<int>(row_.size()); ++i) {
            RecordValue& v = row_[static_cast<size_t>(i)];
            sqlite3_value* cell = sqlite3_column_value(s_, i);
            switch (sqlite3_value_type(cell)) {
            case SQLITE_NULL: v.SetNull(); break;
            case SQLITE_TEXT:
                // The braces evaluate left to right, so the text is fetched before its byte count,
                // and the count belongs to that same text form.
                v.SetText({reinterpret_cast<const char*>(sqlite3_value_text(cell)),
                           static_cast<size_t>(sqlite3_value_bytes(cell))});
                break;
            default:
                // SQLite has no date type, so a date arrives as a plain number. Index 13 is
                // VENCIMENTO counted from zero, which SELECT * returns in table order.
                if (i == 13) v.SetDate(sqlite3_value_double(cell));
                else v.SetNumber(sqlite3_value_double(cell));
            }
        }
    }
    void Read(int i, RecordValue& out) const override { out = row_[static_cast<size_t>(i)]; }
    // The vector keeps its size after construction, so this address stays the same from row to row
    // while Refill changes what it holds.
    const RecordValue* Peek(int i) const override { return &row_[static_cast<size_t>(i)]; }
private:
    sqlite3_stmt* s_;
    std::vector<RecordValue> row_;
};

RecordValue Referencia(const RecordScope& s) {
    return RecordValue::Text(Trim(s.Text(Origin::Item, "TIPO")) + s.Text(Origin::Item, "SEQUENCIAL_ITEM"));
}

// Each entry gives a 1-based start, a width, a source and its formats. The entries leave no gap:
// {1, 3} is followed by 4, and {239, 2} ends at 240. The due date appears in four orders, so 1
// March 2025 becomes 01032025, 20250301, 010325 and 250301.
constexpr RecordField kDetalhe[] = {
    {1, 3, Lit("341")},
    {4, 4, Job("LOTE"), N},
    {8, 1, Lit("3")},
    {9, 5, Job("SEQUENCIA"), N},
    {14, 1, Lit("A")},
    {15, 3, Spaces},
    {18, 3, Item("BANCO"), N},
    {21, 5, Item("AGENCIA"), First(5), N},
    {26, 1, Spaces},
    {27, 12, Item("CONTA"), Digits, N},
    {39, 1, Item("DIGITO"), First(1), Upper, A},
    {40, 30, Item("RAZAO_SOCIAL"), T1},
    {70, 20, Rule(Referencia), A},
    {90, 8, Item("VENCIMENTO"), DDMMYYYY, N},
    {98, 3, Lit("BRL")},
    {101, 15, Item("VALOR_DOCUMENTO"), Cents},
    {116, 15, Item("VALOR_BRUTO"), Cents},
    {131, 15, Item("DESCONTO"), Cents},
    {146, 8, Item("VENCIMENTO"), YYYYMMDD},
    {154, 6, Item("VENCIMENTO"), DDMMYY},
    {160, 6, Job("AGORA"), HHNNSS},
    {166, 30, Item("ENDERECO"), T2},
    {196, 8, Item("CEP"), Digits, First(8), N},
    {204, 14, Item("CGC"), Digits, N},
    {218, 10, Item("NUMERO_TITULO"), NoAccents, Trimmed, Upper, First(10), A},
    {228, 6, Item("VENCIMENTO"), YYMMDD},
    {234, 2, Lit("01")},
    {236, 1, Item("TIPO"), Trimmed, A},
    {237, 2, Spaces},
    {239, 2, Lit("00")},
};
const LayoutRegistration kDetalheLayout("Benchmark detail", 240, kDetalhe);

// The columns are declared without types, so SQLite applies no conversion and each cell keeps the
// type it was bound with. Refill chooses text or number from that type.
sqlite3* MakeDatabase() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    std::string ddl = "CREATE TABLE ITEM(";
    for (int i = 0; i < kColumnCount; ++i) ddl += std::string(i ? "," : "") + kColumns[i];
    ddl += ")";
    sqlite3_exec(db, ddl.c_str(), nullptr, nullptr, nullptr);
    // One transaction around the inserts spares a commit per row.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO ITEM VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &ins, nullptr);
    const char* names[] = {"Metalúrgica São João Ltda", "Distribuidora D'Ávila S/A", "José da Conceição Araújo"};
    for (int i = 0; i < kItems; ++i) {
        // SQLITE_STATIC tells SQLite not to copy the text, which holds here because literals
        // outlive the statement. Rows 0, 10, 20 and so on get "T", the others "D".
        sqlite3_bind_text(ins, 1, i % 10 ? "D" : "T", -1, SQLITE_STATIC);
        sqlite3_bind_int(ins, 2, 10000 + i);
        sqlite3_bind_text(ins, 3, names[i % 3], -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 4, "Rua São Bento, 1500 - Conjunto 12", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 5, "01310-100", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 6, "11.222.333/0001-81", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 7, "237", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 8, "01234", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 9, "0012345-6", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 10, "x", -1, SQLITE_STATIC);
        sqlite3_bind_double(ins, 11, 1000.0 + i * 0.01);
        sqlite3_bind_double(ins, 12, 1010.5);
        sqlite3_bind_double(ins, 13, i % 7 ? 0 : 2.5);
        // Due dates cycle through 30 days: row 0 gets 1 March 2025, row 29 gets 30 March and row
        // 30 starts again.
        sqlite3_bind_double(ins, 14, EncodeDate(2025, 3, 1) + i % 30);
        sqlite3_bind_text(ins, 15, "NF-1234/ação", -1, SQLITE_STATIC);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return db;
}

const std::string kSelect = "SELECT * FROM ITEM ORDER BY SEQUENCIAL_ITEM";
const std::string kPath = (std::filesystem::temp_directory_path() / "vorna_bench_remessa.rem").string();

double WriterSeconds(sqlite3* db) {
    auto t0 = std::chrono::steady_clock::now();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSelect.c_str(), -1, &st, nullptr);
    StatementRow row(st);
    JobValues job;
    job.SetNumber("LOTE", 1);
    job.SetNumber("SEQUENCIA", 0);
    // A fixed time rather than the clock, so that repeated passes have the same input and the
    // bytes saved from the first one still stand for the later ones.
    job.SetDate("AGORA", EncodeTime(10, 30, 0));
    RecordScope scope;
    scope.Set(Origin::Item, &row);
    scope.Set(Origin::Job, &job);
    TextFile file;
    file.Assign(kPath);
    file.Rewrite();
    int seq = 0;
    std::string record;
    // Bound once the statement has its columns; rows are read as they come.
    if (sqlite3_step(st) == SQLITE_ROW) {
        // The first row has already been stepped to here, hence the do-while, which uses it before
        // stepping again. With no rows no writer is made and the file stays empty.
        RecordWriter writer(kDetalheLayout.Layout(), scope);
        do {
            row.Refill();
            job.SetNumber("SEQUENCIA", ++seq);
            writer.Build(record);
            file.WriteLine(record);
        } while (sqlite3_step(st) == SQLITE_ROW);
    }
    // Closed before the clock is read, so finishing the file counts as writer time, just as fclose
    // counts in the floor.
    file.Close();
    sqlite3_finalize(st);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The same rows read with bare SQLite and the same bytes written, prepared beforehand.
double FloorSeconds(sqlite3* db, const std::string& bytes) {
    auto t0 = std::chrono::steady_clock::now();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSelect.c_str(), -1, &st, nullptr);
    size_t touched = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < kColumnCount; ++i) {
            // Both branches feed a sum that goes to DoNotOptimize, so the compiler cannot drop the
            // column reads.
            if (sqlite3_column_type(st, i) == SQLITE_TEXT) touched += static_cast<size_t>(sqlite3_column_bytes(st, i));
            else touched += static_cast<size_t>(sqlite3_column_double(st, i));
        }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(touched);
    std::FILE* f = std::fopen(kPath.c_str(), "wb");
    // 240 positions plus two bytes of line ending. Each fwrite takes a full 242 bytes, so the size
    // of bytes must be a multiple of that.
    const size_t line = 242;
    for (size_t off = 0; off < bytes.size(); off += line) std::fwrite(bytes.data() + off, 1, line, f);
    std::fclose(f);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::string ReadAll() {
    std::FILE* f = std::fopen(kPath.c_str(), "rb");
    std::string s;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
}

void BM_RemessaWriter(benchmark::State& state) {
    sqlite3* db = MakeDatabase();
    WriterSeconds(db);
    const std::string bytes = ReadAll();
    double writer = 0, floor = 0;
    for (auto _ : state) {
        // Writer and floor alternate within an iteration, so a slow spell of the machine tends to
        // touch both. The ratio divides the summed times, not the average of single ratios.
        writer += WriterSeconds(db);
        floor += FloorSeconds(db, bytes);
    }
    state.counters["ratio"] = writer / floor;
    state.counters["bytes"] = static_cast<double>(bytes.size());
    sqlite3_close(db);
    std::filesystem::remove(kPath);
}
BENCHMARK(BM_RemessaWriter)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    // The name carries the "/iterations:3" suffix that the library adds for Iterations(3); change
    // the two together.
    return vorna::bench::RodaComMetas(
        argc, argv, {Meta::ContadorAteh("Remittance record writer / floor", "BM_RemessaWriter/iterations:3", "ratio", 1.3)});
}
