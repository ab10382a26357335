// The cheque screen's test database, built once per program and copied for each test, and the
// scripted steps its tests share: the account executed, a print run, the movements and the
// spooled jobs read back.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "finance/payables/U_Impressao_Cheque_Quelnor.h"
#include "frame/frame_fixture.h"
#include "host/FrameRoutines.h"
#include "host/HostDatabase.h"
#include "host/HostRoutines.h"
#include "platform/base/DateTime.h"
#include "platform/report/Printers.h"
#include "platform/report/RDprint.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiDriver.h"
#include "tests/support/processo.h"
#include "vorna/vorna.h"

namespace vorna::test {

// Company 1 in São Paulo; bank 341 with its default account 77 (agency "1500", account 4567) and
// a one-cheque layout of 22 lines by 80 columns; three unnumbered cheques of account 77 dated
// 05/03/2025 (501 pays title DUP 4711 of supplier 300 in Campinas, 502 a commitment, 503
// nothing), the numbered cheques 998, 999 and 1000, and an unnumbered cheque of account 78.
inline constexpr const char* kChequeDados[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social, cidade) values (1, 'Construções Vorna Ltda', 'São Paulo')",
    "insert into vorna.usuario_empresa values ('DEMO', 1)",
    "insert into vorna_fin.parametros (codigo_empresa, imprimir_valor_extenso) values (1, 0)",
    "insert into vorna_fin.banco (codigo_banco, nome, sequencial_conta_corrente, quantidade_linhas, largura,"
    " quantidade_cheques, impressao_oitavos, linha_valor, coluna_valor, linha_extenso1, coluna_extenso1,"
    " linha_extenso2, coluna_extenso2, linha_nominal, coluna_nominal, linha_data, coluna_data, linha_ano, coluna_ano)"
    " values (341, 'BANCO ITAU S.A.', 77, 22, 80, 1, 0, 2, 60, 4, 12, 6, 2, 8, 6, 10, 34, 10, 70)",
    "insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) values"
    " (15, 341, '1500', 'CENTRO'), (16, 341, '1600', 'NORTE')",
    "insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, nome,"
    " numero_conta) values (77, 15, 1, 'CONTA PAGAMENTOS', '4567'), (78, 16, 1, 'CONTA NORTE', '9999')",
    "insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, endereco, numero, cidade, uf, cgc) values"
    " (300, 'FORNECEDOR ALFA LTDA', 'RUA DAS FLORES', '120', 'CAMPINAS', 'SP', '12.345.678/0001-95')",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)"
    " values (3, 'DUP', 'DUPLICATA')",
    "insert into vorna_ger.empenho (codigo_empenho, descricao) values (7, 'ADIANTAMENTO DE VIAGEM')",
    "insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,"
    " numero_titulo_banco, sequencial_especie_titulo, valor, origem) values (9001, 1, 300, '4711', '.', 3, 1234.56, 'D')",
    "insert into vorna_fin.movimento_bancario (sequencial_movimento_bancario, codigo_empresa, sequencial_conta_corrente,"
    " data, codigo_especie_movimento, documento, valor, nominal, codigo_empenho, imprime_recibo) values"
    " (501, 1, 77, to_date('05/03/2025', 'dd/mm/yyyy'), 'CHE', '-', 1234.56, 'FORNECEDOR ALFA LTDA', null, 1),"
    " (502, 1, 77, to_date('05/03/2025', 'dd/mm/yyyy'), 'CHE', '-', 300, 'JOAO DA SILVA', 7, 0),"
    " (503, 1, 77, to_date('05/03/2025', 'dd/mm/yyyy'), 'CHE', '-', 50, 'ZETA SERVICOS', null, 0),"
    " (401, 1, 77, to_date('01/03/2025', 'dd/mm/yyyy'), 'CHE', '998', 10, 'ANTIGO A', null, 0),"
    " (402, 1, 77, to_date('01/03/2025', 'dd/mm/yyyy'), 'CHE', '999', 20, 'ANTIGO B', null, 0),"
    " (403, 1, 77, to_date('01/03/2025', 'dd/mm/yyyy'), 'CHE', '1000', 30, 'ANTIGO C', null, 0),"
    " (601, 1, 78, to_date('05/03/2025', 'dd/mm/yyyy'), 'CHE', '-', 70, 'OUTRA CONTA', null, 0)",
    "insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
    " valor_liquido, data) values (9001, 501, 1234.56, 1234.56, to_date('05/03/2025', 'dd/mm/yyyy'))",
};

// Binary mode keeps CR LF pairs as they are on disk, which LinhasCrLf depends on. A file that
// can't be opened reads as an empty string, with no error raised.
inline std::string Ler(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Cuts the text at each CR LF, with `p` holding the start of the next line. "A\r\n\r\nB\r\n" gives
// "A", "" and "B", and `p` ends at 8, the text's size. Text after the last CR LF is not returned
// and fails the test without stopping it; an empty text gives no lines and passes.
inline std::vector<std::string> LinhasCrLf(const std::string& texto) {
    std::vector<std::string> out;
    size_t p = 0;
    for (size_t q; (q = texto.find("\r\n", p)) != std::string::npos; p = q + 2) out.push_back(texto.substr(p, q - p));
    EXPECT_EQ(p, texto.size()) << "every line ends in CR LF";
    return out;
}

// `n` must not be negative: the cast would turn it into a huge length and the string constructor
// would throw.
inline std::string Rep(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// The cast is to a reference, so a form of another type raises std::bad_cast instead of giving a
// null to check.
inline TF_Impressao_Cheque_Quelnor& Tela(TCustomForm& f) { return dynamic_cast<TF_Impressao_Cheque_Quelnor&>(f); }

// Each test changes only its own copy of the model database and works inside its own temporary
// folder. A test queues its steps on a UiDriver, usually Conta and then Run, and only then calls
// Abre, which opens the screen and requires the whole script to be used up. Movimentos and Spool
// read the results back from the database and the spool folder.
class Cheques : public FrameDatabase {
protected:
    // Built on the first call; release() gives up ownership, so the connection stays open until
    // the program ends. Tests must not write to it, because later copies would carry the change.
    static TDbConnection& Modelo() {
        static TDbConnection& modelo = []() -> TDbConnection& {
            TDbConnection& db = *OpenHostDatabase(":memory:").connection.release();
            for (const char* sql : kChequeDados) db.Execute(sql);
            return db;
        }();
        return modelo;
    }
    // The routines, session company, user and library are set up on the test's own connection
    // after the copy, so each test repeats them. A failed assertion leaves SetUp early, yet
    // TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(LibraryLoadError().empty()) << LibraryLoadError();
        db_.connection = OpenSqliteConnection(":memory:", "Default");
        db_.created = true;
        CopySqliteDatabase(Modelo(), Conn());
        host::RegisterHostRoutines(Conn());
        SetHostSessionCompany(Conn(), 1);
        Conn().SetUserName("DEMO", 1);
        handle_ = MakeHostConnection(Conn());
        Attach();
        // Both clocks stand on 05/03/2025, the date of the unnumbered cheques in kChequeDados.
        SetServerClock(EncodeDateTime(2025, 3, 5, 9, 0, 0));
        SetWorkstationClock(EncodeDateTime(2025, 3, 5, 9, 0, 0));
        // The old folder is saved before the switch so that TearDown can return to it. From here
        // on, relative paths resolve inside this test's folder.
        anterior_ = std::filesystem::current_path();
        std::filesystem::current_path(pasta_.path);
        Printer().Reset();
        Printer().SetSpoolFolder(pasta_.Path("spool"));
    }
    void TearDown() override {
        // Empty when SetUp stopped before saving it, and setting an empty path would throw. The
        // process leaves the temporary folder here, before `pasta_` is destroyed with the fixture.
        if (!anterior_.empty()) std::filesystem::current_path(anterior_);
        Printer().Reset();
        ResetServerClock();
        ResetWorkstationClock();
        FrameDatabase::TearDown();
    }
    // The screen through the host's entry point, modal, under the script.
    static void Abre(UiDriver& d) {
        // The screen is modal, so this call comes back only once it has closed; the steps must
        // already be queued in `d`.
        ex_impressao_cheque_quelnor(nullptr, 1);
        ASSERT_FALSE(d.Failed()) << d.Failure() << "\n" << d.Trail();
        // Steps left over mean the screen closed before reaching them, for instance because an
        // expected question was never asked.
        EXPECT_EQ(d.StepsLeft(), 0) << d.Trail();
    }
    // Bank 341 typed and left, then the list executed.
    static UiDriver& Conta(UiDriver& d) { return d.SetText("SE_Banco", "341").Focus("Edit_Agencia").Click("b_executa"); }
    // "&Cheque" for the numbers typed, answering the fronts, backs, copy and list questions; with
    // the list, its preview is the next step.
    static UiDriver& Run(UiDriver& d, const std::string& final, bool frentes, bool versos, bool copia,
                         bool relacao = false) {
        // The steps follow the order of the screen's questions. With only `frentes` true the
        // script is: number typed, button clicked, Yes, print dialog accepted, then No three
        // times.
        d.SetText("SE_Final", final).Click("B_Cheque").AnswerMessage(frentes ? mbYes : mbNo, "Deseja imprimir o(s) cheque(s) ?");
        // The print dialog is scripted only after a Yes; after a No, the extra step would not
        // match what the screen shows next.
        if (frentes) d.AnswerPrintDialog(true);
        d.AnswerMessage(versos ? mbYes : mbNo, "Deseja imprimir o(s) verso(s) do(s) cheque(s) ?");
        if (versos) d.AnswerPrintDialog(true);
        d.AnswerMessage(copia ? mbYes : mbNo, "Deseja imprimir a(s) cópia(s) de cheque(s) ?");
        if (copia) d.ExpectForm("F_Impressao_Cheque_Quelnor_Numero").SetText("SpinEdit1", "1").Click("B_OK");
        return d.AnswerMessage(relacao ? mbYes : mbNo, "Deseja imprimir a relação de cheques emitidos ?");
    }
    // Reads only the three cheques that start unnumbered. Before any run it gives "501 -
    // FORNECEDOR ALFA LTDA", "502 - JOAO DA SILVA" and "503 - ZETA SERVICOS". The sort is on the
    // joined text, which matches numeric order because these keys all have three digits.
    std::vector<std::string> Movimentos() {
        std::vector<std::string> out;
        auto st = Conn().Prepare(
            "select sequencial_movimento_bancario || ' ' || documento || ' ' || nominal from vorna_fin.movimento_bancario"
            " where sequencial_movimento_bancario between 501 and 503 order by 1");
        while (st->Step()) {
            DbValue v;
            st->ReadColumn(0, v);
            out.push_back(v.AsText());
        }
        return out;
    }
    std::vector<std::string> Spool() const {
        std::vector<std::string> out;
        // Without a spool folder the result is empty; iterating a missing directory would throw.
        if (!std::filesystem::is_directory(pasta_.Path("spool"))) return out;
        for (const auto& e : std::filesystem::directory_iterator(pasta_.Path("spool"))) out.push_back(e.path().string());
        // Directory iteration has no defined order, so the paths are sorted to make results
        // repeatable. The order is by text: a name ending in 10 comes before one ending in 2.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The texts placed by the fronts' job, as "(line,column) text".
    static std::vector<std::string> Colocados(const TRDprint& rd) {
        std::vector<std::string> out;
        for (const TRDCall& c : rd.Calls())
            if (c.method == "Imp") out.push_back("(" + std::to_string(c.line) + "," + std::to_string(c.column) + ") " + c.text);
        return out;
    }
    // Created with the fixture, before SetUp runs, and serves as both working folder and parent of
    // the spool folder.
    TempDir pasta_{"vorna-cheque"};
    std::filesystem::path anterior_;
};

}  // namespace vorna::test
