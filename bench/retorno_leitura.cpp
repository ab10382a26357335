// Return files of 100,000 lines per family (CNAB 240, PagFor, Safra, Unibanco): a bare line
// reader over the file, the processor's reading and parsing of every record into its row values
// (all but the lookup and the insert), which should stay within 1.2 times the bare reader for
// CNAB 240 and 1.5 times for the others, and the whole processor on an in-memory database of
// 100,000 items, within 3 times its floor: a line read, one prepared look-up of the item and one
// row posted to the result data set per line. Ratios are of CPU time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_metas.h"
#include "bench_sqlite.h"
#include "banking/returns/U_ProcessarRetorno.h"
#include "banking/returns/U_ProcessarRetornoBradesco.h"
#include "banking/returns/U_ProcessarRetornoCNAB240.h"
#include "banking/returns/U_ProcessarRetornoSafra.h"
#include "banking/returns/U_ProcessarRetornoUnibanco.h"
#include "host/HostDatabase.h"
#include "host/api/HostRetorno.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Edits.h"

namespace {

// Measures return-file handling at three depths for four bank layouts, with kFamilias supplying a
// line generator, a processor and a reader for each. Arquivo writes a family's file on first
// request and hands the same path to each benchmark, so generating it stays out of the timed
// loops. The benchmark argument is an index into kFamilias and also ends up in the benchmark names
// from which main builds its goals. The two processor benchmarks also share the database from
// Itens, whose item keys 1 to 100,000 cover the numbers placed in the detail lines.
constexpr int kLinhas = 100000;

// Overwrites part of a record at a 1-based position, so Campo(l, 8, "1") changes index 7. The
// value must end inside the record: replace clips at the end of the string, and a longer value
// would lengthen the line.
std::string Campo(std::string linha, int pos, const std::string& valor) {
    linha.replace(pos - 1, valor.size(), valor);
    return linha;
}

// Pads on the left, so Zeros(42, 5) gives "00042". The number must not be negative nor have more
// digits than largura, because the subtraction is unsigned and would wrap.
std::string Zeros(long long v, int largura) {
    std::string s = std::to_string(v);
    return std::string(largura - s.size(), '0') + s;
}

// Plain function pointers keep the table constant and let one benchmark body serve each layout.
// The order of the entries in kFamilias fixes what arguments 0 to 3 mean.
struct Familia {
    const char* nome;
    std::string (*linha)(int i, int n);   // line i of n (0-based)
    void (*processa)(vorna::TF_Processar_Retorno**);
    std::unique_ptr<vorna::TLeitorRetorno> (*leitor)();
};

// Position 8 tells the records apart: 0 for the first line, 1 for the second, 5 for the last but
// one, 9 for the last and 3 for the details between. With 100,000 lines the details run from i = 2
// to 99,997.
std::string LinhaCNAB240(int i, int n) {
    std::string l(240, ' ');
    l = Campo(l, 1, "237");
    if (i == 0) return Campo(l, 8, "0");
    if (i == 1) return Campo(Campo(l, 8, "1"), 12, "03");
    if (i >= n - 2) return Campo(l, 8, i == n - 1 ? "9" : "5");
    // Pairs of 1-based position and text. The line index follows the "D" at position 74, so each
    // detail carries its own number.
    const std::string r[][2] = {{"8", "3"}, {"14", "A"}, {"21", "237"}, {"24", "01234"}, {"29", "5"},
                                {"30", "000000123456"}, {"42", "7"}, {"44", "FORNECEDOR DE TESTE LTDA"},
                                {"74", "D" + std::to_string(i)}, {"94", "10032025"}, {"155", "15032025"},
                                {"163", "000000000150000"}, {"231", "00"}};
    for (const auto& f : r) l = Campo(l, std::stoi(f[0]), f[1]);
    return l;
}

std::string LinhaPagFor(int i, int n) {
    std::string l(500, ' ');
    if (i == 0) return Campo(Campo(Campo(l, 1, "0"), 68, "2"), 106, "1");
    if (i == n - 1) return Campo(l, 1, "9");
    const std::string r[][2] = {{"1", "1"}, {"3", "123456789000199"}, {"18", "FORNECEDOR DE TESTE LTDA"},
                                {"96", "237"}, {"99", "01234"}, {"104", "5"}, {"105", "0000000123456"}, {"118", "07"},
                                {"120", "D" + Zeros(i, 15)}, {"166", "20250310"}, {"195", "0000150000"},
                                {"205", "000000000150000"}, {"250", "01"}, {"264", "31"}, {"266", "20250315"},
                                {"279", "BW"}, {"416", "NF-" + std::to_string(i)}};
    for (const auto& f : r) l = Campo(l, std::stoi(f[0]), f[1]);
    return l;
}

// The "D" at 38 and the 24 digits from 39 are separate entries that together fill positions 38 to
// 62, right up to the next field at 63.
std::string LinhaSafra(int i, int n) {
    std::string l(400, ' ');
    if (i == 0) return Campo(Campo(l, 1, "0"), 2, "2");
    if (i == n - 1) return Campo(l, 1, "9");
    const std::string r[][2] = {{"1", "1"}, {"38", "D"}, {"39", Zeros(i, 24)}, {"63", "12345678000199"},
                                {"80", "NF-5001"}, {"108", "L"}, {"109", "05"}, {"147", "100325"},
                                {"153", "0000000150000"}, {"218", "0000000149000"}, {"247", "237"}, {"250", "0001234"},
                                {"260", "0000123456"}, {"296", "FORNECEDOR DE TESTE LTDA"}, {"385", "150325"}};
    for (const auto& f : r) l = Campo(l, std::stoi(f[0]), f[1]);
    return l;
}

// Details start with "2" in this layout, and the 15-digit number at 79 has no letter before it.
std::string LinhaUnibanco(int i, int n) {
    std::string l(500, ' ');
    if (i == 0) return Campo(l, 1, "0");
    if (i == n - 1) return Campo(l, 1, "9");
    const std::string r[][2] = {{"1", "2"}, {"44", "0341"}, {"48", "1234"}, {"52", "0000056789"}, {"65", "0"},
                                {"66", "0000000150000"}, {"79", Zeros(i, 15)}, {"106", "FORNECEDOR DE TESTE LTDA"},
                                {"253", "100325"}, {"324", "5"}, {"325", "7"}, {"351", "150325"}, {"376", "52"}};
    for (const auto& f : r) l = Campo(l, std::stoi(f[0]), f[1]);
    return l;
}

const Familia kFamilias[] = {
    {"cnab240", LinhaCNAB240, vorna::ProcessarRetornoCNAB240, vorna::LeitorRetornoCNAB240},
    {"pagfor", LinhaPagFor, vorna::ProcessarRetornoBradesco, vorna::LeitorRetornoBradesco},
    {"safra", LinhaSafra, vorna::ProcessarRetornoSafra, vorna::LeitorRetornoSafra},
    {"unibanco", LinhaUnibanco, vorna::ProcessarRetornoUnibanco, vorna::LeitorRetornoUnibanco},
};

// The files of this run, in a temporary folder removed at exit.
struct PastaTemporaria {
    // The process id keeps simultaneous runs apart. The closing slash matters because Arquivo
    // appends the file name directly.
    const std::string caminho = (std::filesystem::temp_directory_path() /
                                 ("vorna_bench_retorno_" + std::to_string(::getpid()))).string() + "/";
    ~PastaTemporaria() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code erro;
        std::filesystem::remove_all(caminho, erro);
    }
};

std::string Arquivo(const Familia& f) {
    // Created on the first call and destroyed at normal program exit, so the files outlast the
    // individual benchmarks.
    static const PastaTemporaria temporaria;
    const std::string& pasta = temporaria.caminho;
    const std::string caminho = pasta + f.nome + ".ret";
    if (!std::filesystem::exists(caminho)) {
        std::filesystem::create_directories(pasta);
        // The stream goes out of scope before the path is returned, so the contents are flushed by
        // the time a benchmark opens the file.
        std::ofstream out(caminho, std::ios::binary);
        for (int i = 0; i < kLinhas; ++i) out << f.linha(i, kLinhas) << "\r\n";
    }
    return caminho;
}

// A bare reader: every line of the file into a string, its length summed.
void LeitorDeLinhas(benchmark::State& state) {
    const std::string caminho = Arquivo(kFamilias[state.range(0)]);
    for (auto _ : state) {
        std::ifstream in(caminho, std::ios::binary);
        std::string linha;
        size_t total = 0;
        while (std::getline(in, linha)) total += linha.size();
        // getline removes the "\n" but leaves the "\r", so a CNAB 240 line counts 241 characters
        // and the whole file 24,100,000.
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(kFamilias[state.range(0)].nome);
}

// The processor's reading and parsing, no lookup and no insert.
void LeituraDosRegistros(benchmark::State& state) {
    const Familia& f = kFamilias[state.range(0)];
    const std::string caminho = Arquivo(f);
    for (auto _ : state) {
        // Loaded inside the loop, so file access is part of the time, as it is in the bare reader
        // it is compared with. Reader and screen state are also made anew for each pass.
        vorna::TArquivoRetorno arquivo = vorna::TArquivoRetorno::Le(caminho);
        std::unique_ptr<vorna::TLeitorRetorno> leitor = f.leitor();
        vorna::TEstadoTela tela;
        int64_t soma = 0;
        // Adding up the keys gives the callback a result that depends on each record delivered, at
        // very little cost.
        vorna::LeRetorno(arquivo, *leitor, tela, [&](vorna::TRegistroRetorno& r) { soma += r.chave; });
        benchmark::DoNotOptimize(soma);
    }
    state.SetLabel(f.nome);
}

struct Banco : vorna::bench::BancoBench {
    Banco() {
        vorna::CopyHostSchema(*conn);
        Carrega("INSERT INTO VORNA_FIN__ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
                "SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) VALUES (?, 1, ?, ?)",
                kLinhas, [](sqlite3_stmt* st, int r) {
                    // Rows are numbered from zero and keys from one. Item 1 gets title 500001 and
                    // modality 700001, so the three numbers cannot be mistaken for one another.
                    const int i = r + 1;
                    sqlite3_bind_int64(st, 1, i);
                    sqlite3_bind_int64(st, 2, 500000 + i);
                    sqlite3_bind_int64(st, 3, 700000 + i);
                });
        Abre();
    }
};

// Built on first use and then shared, so the 100,000 items are loaded once per process.
Banco& Itens() {
    static Banco banco;
    return banco;
}

// The processor's floor: each line read, a prepared look-up of an item per line, and a row of
// every column posted to the result data set.
void PisoDoProcessador(benchmark::State& state) {
    // Fetched before the form is created, so the database is already open when the form's query is
    // used.
    Banco& banco = Itens();
    const std::string caminho = Arquivo(kFamilias[state.range(0)]);
    auto* h = static_cast<sqlite3*>(banco.conn->NativeHandle());
    sqlite3_stmt* busca;
    // The IS NULL test is needed because NULL <> 'O' is not true in SQL, and the rows are loaded
    // without a RETORNO value.
    sqlite3_prepare_v2(h,
                       "SELECT SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE FROM VORNA_FIN__ITEM_PAGAMENTO_ELETRONICO"
                       " WHERE SEQUENCIAL_ITEM_PAGAMENTO = ?1 AND (RETORNO <> 'O' OR RETORNO IS NULL)",
                       -1, &busca, nullptr);
    vorna::TF_Processar_Retorno tela;
    vorna::TQuery& q = *tela.Q_Retorno;
    std::vector<vorna::TField*> campos;
    // Field pointers are gathered once and reused for each row, which keeps look-ups by name or
    // index out of the floor.
    for (int c = 0; c < q.FieldCount(); ++c) campos.push_back(q.Fields()[c]);
    for (auto _ : state) {
        q.Close();
        q.Open();
        // Keeps linked controls from being notified for each of the 100,000 rows; EnableControls
        // after the loop is its counterpart.
        q.DisableControls();
        std::ifstream in(caminho, std::ios::binary);
        std::string linha;
        int64_t chave = 0;
        while (std::getline(in, linha)) {
            // Keys come from a counter, not from the line, so the floor contains no parsing. They
            // restart at 1 in each pass and stay within the loaded items.
            sqlite3_bind_int64(busca, 1, ++chave);
            if (sqlite3_step(busca) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int64(busca, 0));
            // SQLite rejects a new binding on a statement that has been stepped and not reset, so
            // this must come before the next line's bind.
            sqlite3_reset(busca);
            q.Append();
            for (vorna::TField* c : campos) {
                if (c->DataType() == vorna::ftString) c->SetAsString("FORNECEDOR");
                else c->SetAsFloat(static_cast<double>(chave));
            }
            q.Post();
        }
        q.EnableControls();
        benchmark::DoNotOptimize(q.RecordCount());
    }
    sqlite3_finalize(busca);
    state.SetLabel(kFamilias[state.range(0)].nome);
}

void ProcessadorInteiro(benchmark::State& state) {
    // Called for its effect: the first call loads and opens the database, which has to happen
    // before the form is made and outside the timed loop.
    Itens();
    const Familia& f = kFamilias[state.range(0)];
    const std::string caminho = Arquivo(f);
    vorna::TF_Processar_Retorno tela;
    // The processors take the address of a form pointer, hence this extra variable. The file to
    // read reaches them through the form's Edit2.
    vorna::TF_Processar_Retorno* formulario = &tela;
    tela.Edit2->SetText(caminho);
    for (auto _ : state) {
        f.processa(&formulario);
        benchmark::DoNotOptimize(tela.Q_Retorno->RecordCount());
    }
    state.counters["linhas"] = tela.Q_Retorno->RecordCount();
    state.SetLabel(f.nome);
}

}  // namespace

BENCHMARK(LeitorDeLinhas)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(LeituraDosRegistros)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
// A single iteration, since one pass already covers 100,000 lines. It also adds "/iterations:1" to
// the name, which main has to repeat.
BENCHMARK(PisoDoProcessador)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ProcessadorInteiro)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    std::vector<Meta> metas;
    // Makes two goals per family, eight in all. For i = 0 the first compares
    // "LeituraDosRegistros/0" with "LeitorDeLinhas/0" at 1.2. A name must match the registered one
    // exactly, so a change of range or iterations above has to be carried over here.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i), nome = kFamilias[i].nome;
        metas.push_back(Meta::RazaoCpu("Return reading, " + nome + " / line reader", "LeituraDosRegistros/" + n,
                                       "LeitorDeLinhas/" + n, i == 0 ? 1.2 : 1.5));
        metas.push_back(Meta::RazaoCpu("Return processor, " + nome + " / its floor", "ProcessadorInteiro/" + n + "/iterations:1",
                                       "PisoDoProcessador/" + n + "/iterations:1", 3.0));
    }
    return vorna::bench::RodaComMetas(argc, argv, std::move(metas));
}
