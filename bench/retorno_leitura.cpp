// Return files of 100,000 lines per family (CNAB 240, PagFor, Safra, Unibanco): a bare line
// reader over the file, the processor's reading and parsing of every record into its row values
// (all but the lookup and the insert), which should stay within 1.5 times the bare reader, and the
// whole processor on an in-memory database of 100,000 items beside them.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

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
#include "platform/db/Query.h"
#include "platform/ui/Edits.h"

namespace {

constexpr int kLinhas = 100000;

std::string Campo(std::string linha, int pos, const std::string& valor) {
    linha.replace(pos - 1, valor.size(), valor);
    return linha;
}

std::string Zeros(long long v, int largura) {
    std::string s = std::to_string(v);
    return std::string(largura - s.size(), '0') + s;
}

struct Familia {
    const char* nome;
    std::string (*linha)(int i, int n);   // line i of n (0-based)
    void (*processa)(vorna::TF_Processar_Retorno**);
    std::unique_ptr<vorna::TLeitorRetorno> (*leitor)();
};

std::string LinhaCNAB240(int i, int n) {
    std::string l(240, ' ');
    l = Campo(l, 1, "237");
    if (i == 0) return Campo(l, 8, "0");
    if (i == 1) return Campo(Campo(l, 8, "1"), 12, "03");
    if (i >= n - 2) return Campo(l, 8, i == n - 1 ? "9" : "5");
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
    const std::string caminho = (std::filesystem::temp_directory_path() /
                                 ("vorna_bench_retorno_" + std::to_string(::getpid()))).string() + "/";
    ~PastaTemporaria() {
        std::error_code erro;
        std::filesystem::remove_all(caminho, erro);
    }
};

std::string Arquivo(const Familia& f) {
    static const PastaTemporaria temporaria;
    const std::string& pasta = temporaria.caminho;
    const std::string caminho = pasta + f.nome + ".ret";
    if (!std::filesystem::exists(caminho)) {
        std::filesystem::create_directories(pasta);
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
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(kFamilias[state.range(0)].nome);
}

// The processor's reading and parsing, no lookup and no insert.
void LeituraDosRegistros(benchmark::State& state) {
    const Familia& f = kFamilias[state.range(0)];
    const std::string caminho = Arquivo(f);
    for (auto _ : state) {
        vorna::TArquivoRetorno arquivo = vorna::TArquivoRetorno::Le(caminho);
        std::unique_ptr<vorna::TLeitorRetorno> leitor = f.leitor();
        vorna::TEstadoTela tela;
        int64_t soma = 0;
        vorna::LeRetorno(arquivo, *leitor, tela, [&](vorna::TRegistroRetorno& r) { soma += r.chave; });
        benchmark::DoNotOptimize(soma);
    }
    state.SetLabel(f.nome);
}

struct Banco : vorna::bench::BancoBench {
    Banco() {
        vorna::RunSqlFolder(*conn, vorna::HostSchemaFolder());
        Carrega("INSERT INTO VORNA_FIN__ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
                "SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) VALUES (?, 1, ?, ?)",
                kLinhas, [](sqlite3_stmt* st, int r) {
                    const int i = r + 1;
                    sqlite3_bind_int64(st, 1, i);
                    sqlite3_bind_int64(st, 2, 500000 + i);
                    sqlite3_bind_int64(st, 3, 700000 + i);
                });
        Abre();
    }
};

void ProcessadorInteiro(benchmark::State& state) {
    static Banco banco;
    const Familia& f = kFamilias[state.range(0)];
    const std::string caminho = Arquivo(f);
    vorna::TF_Processar_Retorno tela;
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
BENCHMARK(ProcessadorInteiro)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
