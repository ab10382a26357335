// The generic CNAB 240 remittance of 100,000 credits in one A/B lot on the host schema, run through
// its entry point (past 99,999 records the lot's five-digit record number lengthens the lines and
// the file check refuses the file, after all of it was written), against a floor made of the run's own statements (both reads of the items,
// the settled-title and supplier lookups of every item, the log, sequence and lot queries and the
// closing updates) plus writing the same bytes prepared beforehand. "ratio" = run / floor; the goal:
// at most 1.10.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "banking/remittance/U_GeraPagamentoEletronicoCNAB240.h"
#include "bench_metas.h"
#include "host/HostDatabase.h"
#include "host/api/HostPagamento.h"
#include "platform/base/DateTime.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;

namespace {

constexpr int kItems = 100000;
// The closing slash is needed: the file name is appended directly here, and the same text is
// stored as the account's remittance folder.
const std::string kPasta = (std::filesystem::temp_directory_path() / "vorna_bench_cnab240").string() + "/";
// The path where the job's output is looked for. Reabre deletes it, LeArquivo reads it and Piso
// writes its own copy there, so a different name from the job would leave LeArquivo with nothing
// to read.
const std::string kArquivo = kPasta + "PG100300.REM";

// Hands q back so that a caller can chain Open() when there are no parameters to set.
TQuery& Consulta(TQuery& q, const std::string& sql) {
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(sql);
    return q;
}

// Binds a named parameter of a prepared statement.
void Liga(TDbStatement& st, const char* nome, const DbValue& v) {
    const std::vector<std::string>& nomes = st.ParamNames();
    for (size_t i = 0; i < nomes.size(); ++i)
        if (nomes[i] == nome) { st.Bind(static_cast<int>(i) + 1, v); return; }   // indices from 1
    // A misspelt name stops the program at once, rather than letting the load go on with a column
    // left unbound.
    std::fprintf(stderr, "no parameter %s\n", nome);
    std::abort();
}

struct Base {
    // Declared before db, which holds a bare pointer to it: members are destroyed in reverse
    // order, so the connection outlives the handle's user.
    std::unique_ptr<TDbConnection> conn = OpenSqliteConnection(":memory:");
    TDatabase db;
    Base() {
        db.SetDatabaseName("Data_Base");
        db.SetHandle(conn.get());
        CopyHostSchema(*conn);
        std::filesystem::create_directories(kPasta);
        // The braces need a single element type. As the folder row is built by concatenation and
        // is a std::string, the literals are wrapped as std::string too.
        for (const std::string& sql : {
                 std::string("insert into vorna_fis.empresa (codigo_empresa, razao_social, tipo_pessoa, cnpj, endereco, numero, "
                             "cidade, cep, uf) values (1, 'Metalúrgica São João Ltda', 'J', '11.222.333/0001-81', 'Rua do Ferro', "
                             "'100', 'Osasco', '06010-120', 'SP')"),
                 std::string("insert into vorna_fin.banco (codigo_banco, nome, leiaute_pagfor, versao_leiaute_arquivo_pagfor, "
                             "densidade_gravacao_pagfor) values (104, 'Caixa', 'CNAB 240', '040', '01600')"),
                 std::string("insert into vorna_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, codigo_banco, "
                             "codigo_agencia, numero_conta, digito_conta, cnpj, codigo_convenio_pagfor) values (11, 1, 104, "
                             "'0123', '0045611', '7', '11.222.333/0001-81', '123456')"),
                 "insert into vorna_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, diretorio_arquivo_remessa) "
                 "values (11, '" + kPasta + "')",
                 std::string("insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
                             "sequencial_conta_corrente, data, data_pagamento, situacao, tipo, remessa_pix) values (17, 17, 1, 11, "
                             "to_date('01/03/2025','dd/mm/yyyy'), to_date('12/03/2025','dd/mm/yyyy'), 'A', 'E', 0)"),
                 std::string("insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, endereco, numero, "
                             "bairro, cidade, cep, uf) values (501, 'Aços Paulista S/A', 'J', '11.222.333/0001-81', 'Av. B', '2', "
                             "'Centro', 'São Paulo', '01310-200', 'SP')")})
            conn->Execute(sql);
        // Comes last because the items refer to payment 17 and supplier 501, inserted just above.
        Itens();
    }
    // Loads three rows per item (title, payment mode, payment item) through three statements
    // prepared once and reused, in one transaction, so 300,000 inserts cost neither a parse nor a
    // commit each.
    void Itens() {
        db.StartTransaction();
        auto titulo = conn->Prepare(
            "insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
            "data_emissao, data_vencimento, data_vencimento_original) values (:T, 1, 501, :N, :E, :V, :O)");
        auto modalidade = conn->Prepare(
            "insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
            "modalidade_pagamento, finalidade_doc, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, "
            "digito_conta_fornecedor, razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, valor_documento, "
            "valor) values (:T, :S, '01', '01', 341, '1234', '5', '98765', '1', 'José da Conceição Araújo', 'F', "
            "'529.982.247-25', :D, :P)");
        auto item = conn->Prepare(
            "insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
            "sequencial_titulo_pagar, id_titulo_pagar_modalidade) values (:I, 17, :T, :M)");
        // The same 12 March 2025 as the payment's own date and as the DATA_PAGAMENTO that Piso
        // binds; keep the three equal when changing one.
        const double vencimento = EncodeDate(2025, 3, 12);
        for (int t = 1; t <= kItems; ++t) {
            // Varies the amounts in a cycle of 1,000: item 1 gets 100.37, item 999 gets 469.63 and
            // item 1000 is back at 100.
            const double valor = 100 + (t % 1000) * 0.37;
            Liga(*titulo, "T", DbValue::FromInt(t));
            Liga(*titulo, "N", DbValue::FromText("NF-" + std::to_string(t)));
            Liga(*titulo, "E", DbValue::FromDate(vencimento - 10));
            Liga(*titulo, "V", DbValue::FromDate(vencimento));
            Liga(*titulo, "O", DbValue::FromDate(vencimento));
            titulo->Step();
            // SQLite takes new bindings only on a reset statement, so Reset must follow each Step
            // before the next round binds again.
            titulo->Reset();
            // T is the mode's own key here and S its title, while in the item below T is the title
            // and M the mode. They all get t, which pairs the three rows one to one.
            Liga(*modalidade, "T", DbValue::FromInt(t));
            Liga(*modalidade, "S", DbValue::FromInt(t));
            Liga(*modalidade, "D", DbValue::FromFloat(valor));
            Liga(*modalidade, "P", DbValue::FromFloat(valor));
            modalidade->Step();
            modalidade->Reset();
            // Item keys run from 100001 to 200000, apart from the title numbers 1 to 100000.
            Liga(*item, "I", DbValue::FromInt(100000 + t));
            Liga(*item, "T", DbValue::FromInt(t));
            Liga(*item, "M", DbValue::FromInt(t));
            item->Step();
            item->Reset();
        }
        db.Commit();
    }
    // Puts back what a run changes in the payment and on disk, so that Gera and Piso can alternate
    // on one database. Both call it before starting their clock. The file may be absent, in which
    // case remove just returns false.
    void Reabre() {
        std::filesystem::remove(kArquivo);
        conn->Execute("update vorna_fin.pagamento_eletronico set situacao = 'A', nome_arquivo = null");
    }
};

using Relogio = std::chrono::steady_clock;
double Segundos(Relogio::time_point t0) { return std::chrono::duration<double>(Relogio::now() - t0).count(); }

double Gera(Base& b) {
    b.Reabre();
    TF_Enviar_Pagamento_Banco pagamento;
    TF_Enviar_Pagamento_Banco_Senha senha;
    UiDriver ui;
    // The answer is prepared before the job starts, as no person is there to press OK on its
    // message.
    ui.AnswerMessage(mbOK);
    const auto t0 = Relogio::now();
    // Selecting the payment is timed here and in Piso alike, so it weighs on both sides of the
    // ratio.
    pagamento.SelecionaPagamento(17);
    // The job takes the address of a form pointer, so the pointer needs a variable of its own.
    TF_Enviar_Pagamento_Banco* p = &pagamento;
    GeraPagamentoEletronicoCNAB240(&p, &senha);
    const double s = Segundos(t0);
    return s;
}

// Reads every column of the open query's rows, as a record would.
size_t Percorre(TQuery& q) {
    // Adds up the text lengths only to give the reads a result; Piso passes the sum on to
    // DoNotOptimize.
    size_t n = 0;
    for (q.First(); !q.Eof(); q.Next())
        for (int i = 0; i < q.Fields().Count(); ++i) n += q.Fields()[i]->AsString().size();
    return n;
}

// Times the floor on the form's own queries and SQL text, so that its reads are the ones the job
// makes. The order is: items with two lookups each, log, sequence and lot queries, items again,
// file, updates.
double Piso(Base& b, const std::string& bytes) {
    b.Reabre();
    TF_Enviar_Pagamento_Banco pagamento;
    const auto t0 = Relogio::now();
    pagamento.SelecionaPagamento(17);
    TQuery& itens = *pagamento.Q_Arquivo;
    // Reopens the items query with an optional filter. Setting the text anew means the parameters
    // must be set again on each opening.
    auto abreItens = [&](const std::string& extra) {
        itens.Close();
        itens.SQL.SetText(pagamento.SqlArquivo + extra);
        itens.ParamByName("SEQUENCIAL_PAGAMENTO").SetAsFloat(17);
        itens.ParamByName("DATA_PAGAMENTO").SetAsDateTime(EncodeDate(2025, 3, 12));
        // These two parameters exist only in the filter text, so they are set only when it is
        // appended.
        if (!extra.empty()) {
            itens.ParamByName("MODALIDADE_PAGAMENTO").SetAsString("01");
            itens.ParamByName("FINALIDADE_DOC").SetAsString("01");
        }
        itens.Open();
    };
    size_t n = 0;
    abreItens("");
    for (itens.First(); !itens.Eof(); itens.Next()) {
        // Declared inside the loop, so each item pays for two new query objects, 200,000 over the
        // whole pass.
        TQuery liquidado, fornecedor;
        Consulta(liquidado, "SELECT sequencial_titulo_pagar, codigo_fornecedor from vorna_fin.Titulo_Pagar "
                            " where sequencial_titulo_pagar = :sequencial and data_baixa is not null");
        liquidado.ParamByName("sequencial").SetAsFloat(itens.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat());
        liquidado.Open();
        Consulta(fornecedor, "select tipo_pessoa from vorna_mat.fornecedor where codigo_fornecedor = :codigo");
        fornecedor.ParamByName("codigo").SetAsFloat(itens.FieldByName("CODIGO_FORNECEDOR")->AsFloat());
        fornecedor.Open();
        // The outcomes of both lookups go into n, which keeps them in use up to DoNotOptimize.
        n += static_cast<size_t>(liquidado.IsEmpty()) + static_cast<size_t>(fornecedor.IsEmpty());
    }
    {
        TQuery log;
        Consulta(log, "Select * from vorna_fin.log_remessa_pagfor").Open();
        pagamento.Q_Remessa->ParamByName("DATA").SetAsDateTime(EncodeDate(2025, 3, 12));
        pagamento.Q_Remessa->Open();
        pagamento.Q_Lote->ParamByName("SEQUENCIAL_PAGAMENTO").SetAsFloat(17);
        pagamento.Q_Lote->Open();
    }
    // The load gives each item mode '01' and purpose '01', so this filter drops none of them and
    // the second read is as long as the first.
    abreItens("\nWHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO \n  AND V.FINALIDADE_DOC = :FINALIDADE_DOC ");
    n += Percorre(itens);
    benchmark::DoNotOptimize(n);
    std::FILE* f = std::fopen(kArquivo.c_str(), "wb");
    // Line by line, as the job writes them.
    for (size_t de = 0; de < bytes.size();) {
        // ate is one past the newline, so a line goes out together with its ending. With
        // "AB\nCD\n", de moves from 0 to 3 to 6 and the loop ends.
        const size_t ate = bytes.find('\n', de) + 1;
        std::fwrite(bytes.data() + de, 1, ate - de, f);
        de = ate;
    }
    // Closing inside the timed part counts the flush of the buffered bytes.
    std::fclose(f);
    for (const char* sql : {"UPDATE VORNA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET SEQUENCIAL_PAGA_ELETRONICO = "
                            "NVL(SEQUENCIAL_PAGA_ELETRONICO,0) + 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 11",
                            "UPDATE VORNA_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = 'PG100300' WHERE SEQUENCIAL_PAGAMENTO = 17",
                            "UPDATE VORNA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E' WHERE SEQUENCIAL_PAGAMENTO = 17"})
        b.conn->Execute(sql);
    return Segundos(t0);
}

// Returns an empty string when the file cannot be opened; the caller then counts 0 lines and skips
// the benchmark.
std::string LeArquivo() {
    std::FILE* f = std::fopen(kArquivo.c_str(), "rb");
    std::string s;
    char buf[65536];
    size_t k;
    while (f && (k = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, k);
    if (f) std::fclose(f);
    return s;
}

void BM_Cnab240Remessa(benchmark::State& state) {
    // Fixes the date the job sees at two days before the payment date, whatever day the benchmark
    // runs.
    SetWorkstationClock(EncodeDate(2025, 3, 10));
    Base b;
    // An untimed first run, made only to obtain the bytes that Piso writes back.
    Gera(b);
    const std::string bytes = LeArquivo();
    const auto linhas = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    // Two records (A and B) per item plus the headers and trailers of file and lot: 2 * 100,000 +
    // 4 = 200,004 lines. Another count means the job stopped early or changed its output, and the
    // ratio would compare unlike work.
    if (linhas != static_cast<size_t>(kItems) * 2 + 4) {
        state.SkipWithError(("the job wrote " + std::to_string(linhas) + " lines").c_str());
        return;
    }
    double gera = 0, piso = 0;
    for (auto _ : state) {
        // Run and floor alternate, so a slow spell of the machine tends to touch both sums. The
        // ratio is taken from the totals: 2.2 s over 2.0 s gives 1.10.
        gera += Gera(b);
        piso += Piso(b, bytes);
    }
    state.counters["ratio"] = gera / piso;
    state.counters["lines"] = static_cast<double>(linhas);
    std::filesystem::remove_all(kPasta);
}
// The fixed count becomes part of the benchmark's name, "/iterations:2", which main uses to find
// the counter; change both together.
BENCHMARK(BM_Cnab240Remessa)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    return vorna::bench::RodaComMetas(argc, argv,
                                      {Meta::ContadorAteh("CNAB 240 remittance job, 100,000 items / its statements and the bytes",
                                                          "BM_Cnab240Remessa/iterations:2", "ratio", 1.10)});
}
