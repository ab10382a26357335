// The host program under the files and command lines a new user gives it: each row runs
// vorna-host as a process on a fresh copy of the demo database, with its own folder and temporary
// folder, and checks the exit status, the texts the user must read, that no file was left behind,
// and that the database is as it was (for remittance runs: the account folders as they were, and
// each batch sent or left as the row says).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "tests/support/processo.h"
#include "tests/support/paths.h"

namespace vorna::test {
namespace {

namespace fs = std::filesystem;

// Holds tables of command lines with their expected outcomes and a fixture that plays a row
// against a real vorna-host process. SetUpTestSuite builds one demo database for the suite; Roda
// copies it, lets the row's prepara alter the copy, takes snapshots, runs the command through the
// shell and compares. Because the snapshots come after prepara, a row's own preparations do not
// count as changes. The helpers ahead of the fixture read and write files, turn query results into
// comparable text, and make a copy of the program that another user may run.
const std::string kBin = vorna::test::kBinDir;
// Reached through "..", a path that Roda resolves with weakly_canonical for {demo}, since that
// text goes both onto the command line and into the expected messages. The file reads in this test
// use it as it stands.
const fs::path kDemo = fs::path(vorna::test::kTestDir) / "../../host/demo";

// Reads in binary so that carriage returns, NULs and bytes that are not UTF-8 arrive unchanged. A
// file that cannot be opened gives an empty string, the same as an empty file, so a comparison
// with expected text fails instead of throwing.
std::string Le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held. The temporary stream is closed at the end of the statement, so
// the bytes are in the file before Roda starts the program that reads it.
void Grava(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Splits at line feeds and drops one carriage return before each, so CRLF and LF files give the
// same list. A final line end adds no empty entry: "a\r\nb\r\n" gives a and b, and so does
// "a\r\nb". Empty lines in the middle are kept.
std::vector<std::string> LinhasDe(const std::string& bytes) {
    std::vector<std::string> linhas;
    std::istringstream in(bytes);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        linhas.push_back(l);
    }
    return linhas;
}

// Ends each line with CRLF, the last one too, so a file rebuilt after pop_back still stops at the
// end of a whole record. An empty list gives an empty string.
std::string JuntaCrLf(const std::vector<std::string>& linhas) {
    std::string s;
    for (const std::string& l : linhas) s += l + "\r\n";
    return s;
}

// A demo return file with one character of its first line replaced (a remittance's mark, a NUL).
std::string ComCabecalho(const std::string& arquivo, size_t posicao, char c) {
    std::vector<std::string> linhas = LinhasDe(Le(kDemo / "retorno" / arquivo));
    // posicao counts from 1, so 106 changes index 105. The index is not checked: the demo file
    // must exist and the position must lie inside its first line. c may be a NUL, since
    // std::string keeps it as data.
    linhas[0][posicao - 1] = c;
    return JuntaCrLf(linhas);
}

// Day and month of the workstation's clock, as remittance file names carry them ("PG" + ddmm + …).
std::string DiaMes() {
    const std::time_t agora = std::time(nullptr);
    std::tm local{};
    localtime_r(&agora, &local);
    char texto[8];
    // Four digits and the terminator need five of the eight bytes. 5 March gives "0503".
    std::strftime(texto, sizeof texto, "%d%m", &local);
    return texto;
}

// Resumes the search after the inserted text, so a replacement that contains the pattern is not
// replaced again: b to bb in "abc" gives "abbc" and stops. de must not be empty, because an empty
// pattern matches at every position and the loop would not end.
std::string Troca(std::string texto, const std::string& de, const std::string& para) {
    for (size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size())) texto.replace(p, de.size(), para);
    return texto;
}

// Every table's rows, as text: what "the database is as it was" compares.
std::string Conteudo(const std::string& banco) {
    auto c = OpenSqliteConnection(banco, "Conferencia");
    std::vector<std::string> tabelas;
    // Sorting by name makes two snapshots list the tables in the same order. The names are
    // collected in full before the first table is queried, and each gets a bracketed heading in
    // the text, so even an empty table that appears or disappears makes a difference.
    auto t = c->Prepare("select name from sqlite_master where type = 'table' order by name");
    DbValue v;
    while (t->Step()) {
        t->ReadColumn(0, v);
        tabelas.push_back(v.AsText());
    }
    std::string conteudo;
    for (const std::string& tabela : tabelas) {
        conteudo += "[" + tabela + "]\n";
        // The double quotes let a name hold a dot or a blank and still be read as one identifier.
        auto q = c->Prepare("select * from \"" + tabela + "\"");
        while (q->Step()) {
            for (int i = 0; i < q->ColumnCount(); ++i) {
                q->ReadColumn(i, v);
                // The marker keeps a null apart from an empty string; without it both would show
                // as nothing before the bar. A row of 7, null and an empty text reads
                // "7|<null>||".
                conteudo += (v.IsNull() ? std::string("<null>") : v.AsText()) + "|";
            }
            conteudo += "\n";
        }
    }
    return conteudo;
}

// Joins a row's columns with '=' and ends each row with a blank, so the rows (101, A) and (802, C)
// give "101=A 802=C ". Roda takes the batch list apart again at those two characters, so a change
// of separators has to be made there too.
std::string Consulta(const std::string& banco, const std::string& sql) {
    auto c = OpenSqliteConnection(banco, "Conferencia");
    auto q = c->Prepare(sql);
    std::string linhas;
    DbValue v;
    while (q->Step()) {
        for (int i = 0; i < q->ColumnCount(); ++i) {
            q->ReadColumn(i, v);
            linhas += (i ? "=" : "") + (v.IsNull() ? std::string("<null>") : v.AsText());
        }
        linhas += " ";
    }
    return linhas;
}

// Sorted by account, so the text depends on the stored folders and not on row order. Roda takes it
// before and after a remittance run to check that the folder given with --out was not stored as an
// account's own.
std::string Pastas(const std::string& banco) {
    return Consulta(banco, "select sequencial_conta_corrente, diretorio_arquivo_remessa"
                           " from vorna_fin.parametro_pagamento_eletronico order by 1");
}

// One "number=state" pair for each batch, in batch order. Roda predicts the text after a run from
// the text before it, which works only while both come in the same order.
std::string LotesRobustez(const std::string& banco) {
    return Consulta(banco, "select sequencial_pagamento, situacao from vorna_fin.pagamento_eletronico order by 1");
}

// Opens a connection for this one statement and keeps none in a variable. The prepara functions
// use it to change the row's copy before the program opens it.
void ExecutaSql(const std::string& banco, const std::string& sql) { OpenSqliteConnection(banco, "Preparo")->Execute(sql); }

// The regular files under a folder, relative to it.
std::set<std::string> Arquivos(const fs::path& pasta) {
    std::set<std::string> arquivos;
    // The error_code overloads keep the listing from throwing at a folder it cannot open. A
    // missing folder gives an empty set, and an error while advancing ends the walk with what was
    // found so far.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(pasta, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) arquivos.insert(fs::relative(it->path(), pasta).string());
    return arquivos;
}

// Root writes a read-only file all the same: the row runs as nobody then.
std::string SemPrivilegios() {
    // There are three answers: empty when the tests already run as an ordinary user, the setpriv
    // prefix when they run as root, and "?" when root has no setpriv. The last is a signal and not
    // a command, so the tests look for it and skip the rows that need another user.
    if (geteuid() != 0) return "";
    return Executa("command -v setpriv").status == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "?";
}

// What vorna-host needs to run from another folder: the program, the libraries and the host data
// beside it, in folders anyone may read. Files are hard links where the file system allows it,
// copies elsewhere.
void CopiaProgramas(const fs::path& de, const fs::path& para) {
    // Mode 755, set explicitly on each folder made here because create_directory is subject to the
    // umask. A umask of 077 would leave 700 and shut the other user out.
    const fs::perms leitura = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
    fs::create_directory(para);
    fs::permissions(para, leitura);
    for (auto it = fs::recursive_directory_iterator(de); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relativo = fs::relative(it->path(), de);
        // The first path component alone decides, so everything below host comes along:
        // host/demo/retorno/itau.ret has host as its first part. A top-level libx.so is taken,
        // while libx.so.1 has the extension .1 and is not.
        const fs::path topo = *relativo.begin();
        const bool usado = topo == "vorna-host" || topo == "host" ||
                           (topo.string().rfind("lib", 0) == 0 && topo.extension() == ".so");
        if (!usado) {
            // Keeps the walk out of an unwanted folder. Its contents would be refused one by one
            // in any case, as they share the same first component, so this saves only the time of
            // visiting them.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        const fs::path alvo = para / relativo;
        if (it->is_directory()) {
            // The walk yields a folder before what lies in it, so the parent exists by the time a
            // file is linked into it.
            fs::create_directory(alvo);
            fs::permissions(alvo, leitura);
            continue;
        }
        std::error_code ec;
        // A hard link cannot cross file systems, so the failure goes into ec and the file is
        // copied instead. A link shares its content and mode with the build's file: setting
        // permissions on alvo here would change the build as well.
        fs::create_hard_link(it->path(), alvo, ec);
        if (ec) fs::copy_file(it->path(), alvo);
    }
}

// The demo's PagFor and Safra returns as the return screen shows them.
const char* const kLinhasPagFor =
    "ID;SITUACAO;CGC;FORNECEDOR;BANCO;AGENCIA;DIGITO_AGENCIA;CONTA_CORRENTE;DIGITO_CONTA_CORRENTE;CAMPO_TOTAL;"
    "NUMERO_PAGAMENTO;VALOR_DOCUMENTO;VALOR_PAGAMENTO;TIPO_DOCUMENTO;FORMA_PAGAMENTO;DATA_VENCIMENTO;DATA_PAGAMENTO;"
    "IR1;IR2;IR3;IR4;IR5;NUMERO_TITULO;TIPO;CODIGO_BANCO;ID_TITULO_PAGAR_MODALIDADE;PROCESSAR;AGENDAMENTO\n"
    "1;OK;61234987000101;ACOS PAULISTA S/A;341;01234;5;123456;07;341/01234-5/123456-07;000000000090001;1500,00;1500,00;"
    "1;31;10/03/2025;12/03/2025;BW;;;;;NF-9001;D;;9101;;\n"
    "2;OK;52998224725;CONCESSIONARIA DDA;237;;;;;237/-/-;90003;99,90;99,90;1;30;12/03/2025;12/03/2025;BW;;;;;"
    "NF-9003;X;;9103;;\n"
    "3;OK;11444777000161;METALURGICA SAO JOAO;341;00456;;45678;9;341/00456-/45678-9;000000000090010;5000,00;5000,00;;"
    "1;12/03/2025;12/03/2025;BW;;;;;TRANSF-1;T;;0;;\n";

// One row of a test table. The rows use designated initializers, which C++ accepts only in the
// order of declaration, so moving a field means reordering the rows that name it. Fields with a
// default may be left out of a row.
struct Caso {
    // Goes into the failure trace and the skip message. The number in front groups rows on the
    // same subject.
    const char* nome;
    std::string argumentos;              // after "vorna-host"; {db}, {dir}, {demo} replaced
    int status;
    std::vector<std::string> textos;     // each must appear in the output ({db}, {dir} replaced)
    // Texts that must not appear, with the same replacements as textos. They catch a misleading
    // second message printed along with the right one, such as a raw ORA-00942 or an internal
    // name.
    std::vector<std::string> ausentes = {};
    // Called once the database copy and the tmp folder exist, and before the snapshots, so what it
    // changes becomes the row's starting state.
    std::function<void(const fs::path& dir, const std::string& db)> prepara = {};
    std::vector<std::string> umaVez = {};  // each must appear exactly once
    // Pasted into the shell command with nothing added, so a value has to end with a blank, as
    // "DISPLAY= WAYLAND_DISPLAY= " does.
    std::string ambiente = {};           // before the program: variables
    // Runs the program as another user (nobody, when the tests run as root), from a copy in the
    // row's folder: that user may not reach the build's folder (a checkout in a private home).
    bool semPrivilegios = false;
    // A remittance run: the batches left unsent (their state unchanged); the account folders
    // must be as they were. Otherwise the whole database must be.
    std::optional<std::set<std::string>> naoEnviados = {};
    std::vector<std::string> deixa = {};  // files (or folders, ending in "/") the run may leave
    // Runs last, while the row's folder still exists. Some rows use it to look at the files the
    // run made, others to give back file modes that prepara took away.
    std::function<void(const fs::path& dir)> confere = {};
};

// Keeps one demo database for the whole suite and gives each row a private copy, so the demo data
// is loaded once and no row sees another's changes.
class VornaHostRobustez : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        base_ = new TempDir("vorna-host-base");
        // Opening a session on a path that does not exist yet creates the database, and
        // --demo-data fills it. The status is checked at once because the rows start from a copy
        // of this file.
        const TExecucao e = vorna::test::Executa(kBin + "/vorna-host --db " + BaseDb() + " --demo-data session");
        ASSERT_EQ(e.status, 0) << e.saida;
    }
    static void TearDownTestSuite() {
        delete base_;
        base_ = nullptr;
    }
    static std::string BaseDb() { return base_->Path("demo.db"); }

    // Plays one row: copy, prepare, snapshot, run, then compare status, texts, database and
    // folder. The checks are EXPECTs, so one mismatch does not hide the others. The snapshots have
    // to follow both prepara and the copy of the program, or those changes would be taken for the
    // run's doing.
    void Roda(const Caso& c) {
        // Adds the row's name to the failures reported in this scope; the rows share the same
        // assertion lines and could not be told apart otherwise.
        SCOPED_TRACE(c.nome);
        TempDir pasta("vorna-host-caso");
        const fs::path dir = pasta.path;
        const std::string db = (dir / "demo.db").string();
        fs::copy_file(BaseDb(), db);
        // TMPDIR points here during the run. As the folder lies inside dir, a temporary file the
        // program forgets turns up in the leftover check under tmp/.
        fs::create_directories(dir / "tmp");
        std::string programas = kBin, usuario;
        // The assignment inside the condition keeps the prefix for the command line. It is empty
        // when the tests are not run by root, and the row then uses the build's program directly,
        // since file modes already bind that user. The caller must have ruled out the "?" answer
        // before.
        if (c.semPrivilegios && !(usuario = SemPrivilegios()).empty()) {
            programas = (dir / "bin").string();
            CopiaProgramas(kBin, programas);
            // The shell sets the variable for setpriv, which passes its environment on, so the
            // program finds its libraries in the copy and not in a build folder the other user may
            // be unable to enter.
            usuario = "LD_LIBRARY_PATH='" + programas + "' " + usuario;
        }
        if (c.prepara) c.prepara(dir, db);
        // {ddmm} is the day of the run: the day it started or, past midnight, the day it ended.
        std::string ddmm = DiaMes();
        // ddmm is captured by reference, so giving it a new value further down changes later
        // replacements. On 5 March "{dir}/saida/PG{ddmm}00.REM" ends in "/saida/PG050300.REM".
        auto troca = [&](std::string s) {
            return Troca(Troca(Troca(Troca(s, "{db}", db), "{dir}", dir.string()), "{demo}",
                               fs::weakly_canonical(kDemo).string()), "{ddmm}", ddmm);
        };
        // The full dump is left out for a remittance run, which is meant to change the database.
        // Account folders and batch states are compared in its place.
        const std::string conteudo = c.naoEnviados ? "" : Conteudo(db);
        const std::string pastas = Pastas(db), lotes = LotesRobustez(db);
        // Only names that appear after this point count as left behind. A file that the run
        // overwrites or removes does not show in this comparison, so a row that cares about one
        // has to look at it in confere.
        const std::set<std::string> antes = Arquivos(dir);

        // The cd makes relative names such as remessa.rem or --out saida land in the row's folder.
        // The order is fixed by the shell: variables first, then the setpriv prefix if there is
        // one, then the program and its arguments. The single quotes keep a folder name with
        // blanks in one piece.
        const TExecucao e = vorna::test::Executa("cd '" + dir.string() + "' && TMPDIR='" + (dir / "tmp").string() + "' " +
                                                 troca(c.ambiente) + usuario + programas + "/vorna-host " + troca(c.argumentos));
        EXPECT_EQ(e.status, c.status) << e.saida;
        const std::string inicio = ddmm;
        for (const std::string& t : c.textos) {
            // Each text is tried with the starting day first and, if that is absent, with the day
            // it is now. A run begun on 5 March that crosses midnight may print PG060300.REM,
            // which only the second try finds. The reset is needed because the previous text may
            // have moved ddmm on.
            ddmm = inicio;
            if (e.saida.find(troca(t)) == std::string::npos) ddmm = DiaMes();
            EXPECT_NE(e.saida.find(troca(t)), std::string::npos) << troca(t) << "\n" << e.saida;
        }
        for (const std::string& t : c.ausentes) EXPECT_EQ(e.saida.find(troca(t)), std::string::npos) << troca(t) << "\n" << e.saida;
        for (const std::string& t : c.umaVez) {
            const size_t p = e.saida.find(troca(t));
            EXPECT_NE(p, std::string::npos) << troca(t) << "\n" << e.saida;
            if (p != std::string::npos) {
                // The second search starts one character after the first hit, so it finds a repeat
                // even where the two overlap.
                EXPECT_EQ(e.saida.find(troca(t), p + 1), std::string::npos) << "twice: " << troca(t) << "\n" << e.saida;
            }
        }

        if (!c.naoEnviados) {
            // Comparing the whole dump also catches a change in a table that has nothing to do
            // with the command.
            EXPECT_EQ(Conteudo(db), conteudo) << "the database changed";
        } else {
            EXPECT_EQ(Pastas(db), pastas) << "the account folders changed";
            std::string esperado;
            // Derives the expected batch text from the one taken before the run. Blanks become
            // line ends so that LinhasDe can split it. With A as a sample state and 802 in
            // naoEnviados, "101=A 802=A " should turn into "101=E 802=A ".
            for (const std::string& lote : LinhasDe(Troca(lotes, " ", "\n"))) {
                if (lote.empty()) continue;
                const std::string numero = lote.substr(0, lote.find('='));
                // A batch named in naoEnviados keeps its old pair; for the others the state must
                // be E, whatever it was before. A row therefore also has to list a batch that was
                // not waiting to be sent, as the row that sets 802 to C does.
                esperado += c.naoEnviados->count(numero) ? lote + " " : numero + "=E ";
            }
            EXPECT_EQ(LotesRobustez(db), esperado);
        }
        for (const std::string& f : Arquivos(dir)) {
            if (antes.count(f)) continue;
            bool previsto = false;
            // An entry that ends in '/' allows whatever lies under that folder, so saida/ covers
            // saida/remessa.log; another entry must equal the relative name. An entry must not be
            // empty, because back() needs a character.
            for (const std::string& d : c.deixa) previsto |= d.back() == '/' ? f.rfind(d, 0) == 0 : f == d;
            EXPECT_TRUE(previsto) << "left behind: " << f;
        }
        if (c.confere) c.confere(dir);
    }

    // Set by SetUpTestSuite and cleared by TearDownTestSuite, so BaseDb may be called only between
    // the two.
    static inline TempDir* base_ = nullptr;
};

// Remittance rows on the plain demo data expect status 1, not 0, because batch 802 is interrupted
// and stays unsent while the other 13 of 14 go out. Only the row that takes 802 out of the queue
// ends with 0.
TEST_F(VornaHostRobustez, SaysWhatWentWrongAndLeavesTheDatabaseAsItWas) {
    const bool semUsuario = SemPrivilegios() == "?";
    // The readers of three banks must give this same sentence, though the rows plant the
    // remittance mark at a different position for each: 106, 2 and 143.
    const std::string remessa = "Atenção! Não pode ser processado no Retorno um arquivo de Remessa!";
    const std::vector<Caso> casos{
        // 1: a box followed by the silent abort is printed before the program ends
        {.nome = "1: a PagFor remittance given to the return reader",
         .argumentos = "--db {db} retorno bradesco remessa.rem", .status = 1, .textos = {"Aviso: " + remessa},
         .prepara = [](const fs::path& d, const std::string&) { Grava(d / "remessa.rem", ComCabecalho("bradesco.ret", 106, '0')); }},
        {.nome = "1: a Safra remittance", .argumentos = "--db {db} retorno safra remessa.rem", .status = 1, .textos = {remessa},
         .prepara = [](const fs::path& d, const std::string&) { Grava(d / "remessa.rem", ComCabecalho("safra.ret", 2, '1')); }},
        {.nome = "1: a Santander remittance", .argumentos = "--db {db} retorno santander remessa.rem", .status = 1,
         .textos = {remessa},
         .prepara = [](const fs::path& d, const std::string&) { Grava(d / "remessa.rem", ComCabecalho("santander.ret", 143, '1')); }},

        // 2: --out serves the run; the folders stored in the database stay as they are
        {.nome = "2: the accounts without a folder write into --out for this run only",
         .argumentos = "--db {db} remessa --out saida", .status = 1,
         .textos = {"lote 501 (Itaú): enviado, arquivo PG", "13 de 14 lote(s) enviado(s); mensagens em {dir}/saida/remessa.log"},
         .naoEnviados = std::set<std::string>{"802"}, .deixa = {"saida/"},
         .confere = [](const fs::path& d) { EXPECT_TRUE(fs::exists(d / "saida" / "remessa-lote-802.pdf")); }},
        {.nome = "2: an account's own folder is used and kept",
         .argumentos = "--db {db} remessa --out saida", .status = 1,
         .textos = {"lote 501 (Itaú): enviado, arquivo {dir}/itau/PG"},
         .prepara =
             [](const fs::path& d, const std::string& db) {
                 // The folder has to exist beforehand: a stored folder that is missing makes the
                 // batch fail, as the /nao/existe/ row shows, whereas the one given with --out is
                 // made by the run.
                 fs::create_directories(d / "itau");
                 // Gives account 105 a folder of its own, with the closing '/' in the stored
                 // value. Batch 501 must then write its file there, while accounts without a
                 // folder still use saida, so the row allows new files in both.
                 ExecutaSql(db, "update vorna_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = '" +
                                 (d / "itau").string() + "/' where sequencial_conta_corrente = 105");
             },
         .naoEnviados = std::set<std::string>{"802"}, .deixa = {"saida/", "itau/"},
         .confere = [](const fs::path& d) { EXPECT_EQ(Arquivos(d / "itau").size(), 2u); }},

        // 3: a batch that is not sent is named, and the run fails
        {.nome = "3: a batch whose folder does not exist",
         .argumentos = "--db {db} remessa --out saida", .status = 1,
         .textos = {"lote 101 (Bradesco Pag-For): erro: Não foi possível criar o arquivo /nao/existe/PG",
                    "arquivo ou pasta não encontrado; não enviado", "lote 802 (Unibanco): interrompido; não enviado",
                    "vorna-host remessa: 12 de 14 lote(s) enviado(s)"},
         .prepara = [](const fs::path&, const std::string& db) {
             // Account 101 now points to a folder that does not exist, so batch 101 fails on top
             // of 802: 14 less 2 gives the 12 sent. The remaining batches must still go out after
             // the failure.
             ExecutaSql(db, "update vorna_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = '/nao/existe/'"
                         " where sequencial_conta_corrente = 101");
         },
         .naoEnviados = std::set<std::string>{"101", "802"}, .deixa = {"saida/"}},
        {.nome = "3: every batch sent", .argumentos = "--db {db} remessa --out saida", .status = 0,
         .textos = {"vorna-host remessa: 13 de 13 lote(s) enviado(s)", "Informação: Arquivo {dir}/saida/PG{ddmm}00.REM gerado !"},
         .ausentes = {"não enviado"},
         .prepara = [](const fs::path&, const std::string& db) {
             // With state C batch 802 is no longer picked up, so the total falls from 14 to 13 and
             // the run can end with status 0. It is still listed in naoEnviados, since its state
             // must stay C and not become E.
             ExecutaSql(db, "update vorna_fin.pagamento_eletronico set situacao = 'C' where sequencial_pagamento = 802");
         },
         .naoEnviados = std::set<std::string>{"802"}, .deixa = {"saida/"}},

        {.nome = "3: a database made before the claim table is brought up to date and sends",
         .argumentos = "--db {db} remessa --out saida", .status = 1,
         .textos = {"vorna-host: o banco de dados {db} foi atualizado para o esquema desta versão: tabela VORNA_FIN.RESERVA_ENVIO",
                    "vorna-host remessa: 13 de 14 lote(s) enviado(s)"},
         .ausentes = {"ORA-00942", "no such table"},
         .prepara = [](const fs::path&, const std::string& db) {
             // Dropping the table and setting the version back to 0 gives the copy the look of an
             // older database. The program has to restore the table before it sends. As a
             // remittance row it is not compared as a whole, so the restored table is not reported
             // as a change.
             ExecutaSql(db, "drop table vorna_fin.reserva_envio");
             ExecutaSql(db, "pragma user_version = 0");
         },
         .naoEnviados = std::set<std::string>{"802"}, .deixa = {"saida/"}},

        // 4: a file cut before its trailer keeps its last record and says so
        {.nome = "4: the demo's PagFor return without its trailer",
         .argumentos = "--db {db} retorno bradesco cortado.ret --out linhas.csv", .status = 0,
         .textos = {"a última linha (linha 4) foi lida como registro de detalhe", "linhas na tela de retorno: 3"},
         .prepara =
             [](const fs::path& d, const std::string&) {
                 std::vector<std::string> l = LinhasDe(Le(kDemo / "retorno" / "bradesco.ret"));
                 l.pop_back();
                 // The shortened file must give the same CSV as the full one, byte for byte: this
                 // row and the next compare with the same kLinhasPagFor.
                 Grava(d / "cortado.ret", JuntaCrLf(l));
             },
         .deixa = {"linhas.csv"}, .confere = [](const fs::path& d) { EXPECT_EQ(Le(d / "linhas.csv"), kLinhasPagFor); }},
        {.nome = "4: the demo's PagFor return as it is", .argumentos = "--db {db} retorno bradesco {demo}/retorno/bradesco.ret --out linhas.csv",
         .status = 0, .textos = {"linhas na tela de retorno: 3"}, .ausentes = {"registro trailer", "Aviso"}, .deixa = {"linhas.csv"},
         .confere = [](const fs::path& d) { EXPECT_EQ(Le(d / "linhas.csv"), kLinhasPagFor); }},
        {.nome = "4: the demo's Safra return without its trailer",
         .argumentos = "--db {db} retorno safra cortado.ret --out linhas.csv", .status = 0,
         .textos = {"a última linha (linha 3) foi lida como registro de detalhe", "linhas na tela de retorno: 2"},
         .prepara =
             [](const fs::path& d, const std::string&) {
                 std::vector<std::string> l = LinhasDe(Le(kDemo / "retorno" / "safra.ret"));
                 l.pop_back();
                 Grava(d / "cortado.ret", JuntaCrLf(l));
             },
         .deixa = {"linhas.csv"}},
        {.nome = "4: the demo's Safra return as it is", .argumentos = "--db {db} retorno safra {demo}/retorno/safra.ret",
         .status = 0, .textos = {"linhas na tela de retorno: 2"}, .ausentes = {"registro trailer", "Aviso"}},

        // 5: what the file held, and a file of no record of the bank fails
        {.nome = "5: a good file", .argumentos = "--db {db} retorno itau {demo}/retorno/itau.ret", .status = 0,
         .textos = {"retorno itau: {demo}/retorno/itau.ret", "linhas lidas: 6", "registros do leiaute (CNAB 240 do banco 341): 6",
                    "linhas na tela de retorno: 2", "linhas sem pagamento correspondente: 4"}},
        {.nome = "5: an empty file", .argumentos = "--db {db} retorno itau vazio.ret", .status = 1,
         .textos = {"linhas lidas: 0", "nenhuma linha de vazio.ret é um registro do leiaute itau (CNAB 240 do banco 341)"},
         .prepara = [](const fs::path& d, const std::string&) { Grava(d / "vazio.ret", ""); }},
        {.nome = "5: a binary file", .argumentos = "--db {db} retorno itau binario.ret", .status = 1,
         .textos = {"nenhuma linha de binario.ret é um registro do leiaute itau"},
         .prepara =
             [](const fs::path& d, const std::string&) {
                 // A fixed seed makes the same 4096 bytes on each run, so a failure can be
                 // repeated.
                 std::mt19937 rng(31);
                 std::string bytes(4096, '\0');
                 // Keeps the low byte of each 32-bit number, so NULs, line feeds and bytes outside
                 // ASCII can all come up in the input.
                 for (char& c : bytes) c = static_cast<char>(rng());
                 Grava(d / "binario.ret", bytes);
             }},
        {.nome = "5: another bank's file", .argumentos = "--db {db} retorno brasil {demo}/retorno/itau.ret", .status = 1,
         .textos = {"nenhuma linha de {demo}/retorno/itau.ret é um registro do leiaute brasil (CNAB 240 do banco 001)"}},
        {.nome = "5: a UTF-16 file", .argumentos = "--db {db} retorno itau utf16.ret", .status = 1,
         .textos = {"nenhuma linha de utf16.ret é um registro do leiaute itau"},
         .prepara =
             [](const fs::path& d, const std::string&) {
                 // The byte-order mark of little-endian UTF-16, in which the low byte of each unit
                 // comes first.
                 std::string utf16 = "\xFF\xFE";
                 // Widens each byte to two by adding a zero high byte, so '0' becomes 30 00 in
                 // hexadecimal. The braces matter: they build a string of the two characters,
                 // while parentheses would ask for c copies of NUL.
                 for (char c : Le(kDemo / "retorno" / "itau.ret")) utf16 += std::string{c, '\0'};
                 Grava(d / "utf16.ret", utf16);
             }},
        {.nome = "5: a remittance given to the CNAB 240 reader", .argumentos = "--db {db} retorno cnab240 remessa.rem",
         .status = 1, .textos = {"remessa.rem é um arquivo de remessa (posição 143 do header: 1), não um retorno"},
         .prepara = [](const fs::path& d, const std::string&) { Grava(d / "remessa.rem", ComCabecalho("itau.ret", 143, '1')); }},

        // 6: a byte-order mark before the header
        {.nome = "6: HSBC with a byte-order mark", .argumentos = "--db {db} retorno hsbc marca.ret", .status = 0,
         .textos = {"linhas na tela de retorno: 2"},
         .prepara = [](const fs::path& d, const std::string&) { Grava(d / "marca.ret", "\xEF\xBB\xBF" + Le(kDemo / "retorno" / "hsbc.ret")); }},
        {.nome = "6: Bradesco PagFor with a byte-order mark", .argumentos = "--db {db} retorno bradesco marca.ret", .status = 0,
         .textos = {"linhas na tela de retorno: 3"},
         .prepara = [](const fs::path& d, const std::string&) { Grava(d / "marca.ret", "\xEF\xBB\xBF" + Le(kDemo / "retorno" / "bradesco.ret")); }},

        // 7: a control byte in a bad value is shown escaped
        {.nome = "7: a NUL in the PagFor header's flag", .argumentos = "--db {db} retorno bradesco nul.ret", .status = 1,
         .textos = {"Arquivo de retorno, linha 1, posição 68: \"\\x00\" não é um número válido."},
         .prepara = [](const fs::path& d, const std::string&) { Grava(d / "nul.ret", ComCabecalho("bradesco.ret", 68, '\0')); }},

        // 8: a line longer than any record
        {.nome = "8: a device that never ends a line", .argumentos = "--db {db} retorno itau /dev/zero", .status = 1,
         .textos = {"Arquivo de retorno, linha 1: linha com mais de 65536 posições"}},
        {.nome = "8: a file without line ends", .argumentos = "--db {db} retorno safra longa.ret", .status = 1,
         .textos = {"Arquivo de retorno, linha 1: linha com 70000 posições"},
         .prepara = [](const fs::path& d, const std::string&) { Grava(d / "longa.ret", std::string(70000, '1')); }},

        // 9: a file that is no database (the leak checker fails the run if the handle leaks)
        {.nome = "9: --db on a text file", .argumentos = "--db texto.db session", .status = 1,
         .textos = {"O arquivo \"{dir}/texto.db\" não é um banco de dados SQLite"},
         .prepara = [](const fs::path& d, const std::string&) { Grava(d / "texto.db", "isto não é um banco de dados\n"); },
         .confere = [](const fs::path& d) { EXPECT_EQ(Le(d / "texto.db"), "isto não é um banco de dados\n"); }},

        // 10: messages that say what and where, in Portuguese, with the valid choices
        {.nome = "10: a read-only database", .argumentos = "--db {db} session", .status = 1,
         .textos = {"Não é possível gravar no banco de dados \"{db}\": o arquivo é somente para leitura"},
         .prepara =
             [](const fs::path& d, const std::string& db) {
                 // Mode 444 takes the write permission from the file itself, which is the cause
                 // the message has to name.
                 fs::permissions(db, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                 // Mode 755 lets the other user enter the folder and reach the file. Without it
                 // the run could fail on the folder before it came to the read-only database.
                 fs::permissions(d, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
             },
         .semPrivilegios = true},
        {.nome = "10: --company that is no number", .argumentos = "--db {db} --company abc session", .status = 2,
         .textos = {"vorna-host: --company: 'abc' não é um número inteiro"}},
        {.nome = "10: a full disk", .argumentos = "--db {db} retorno itau {demo}/retorno/itau.ret --out /dev/full", .status = 1,
         .textos = {"Não foi possível gravar o arquivo \"/dev/full\": não há espaço no dispositivo"}},
        {.nome = "10: VORNA_SETTINGS naming a missing file", .argumentos = "--db {db} session", .status = 1,
         .textos = {"O arquivo de configurações \"{dir}/nao-existe.ini\" indicado em VORNA_SETTINGS não existe"},
         .ambiente = "VORNA_SETTINGS='{dir}/nao-existe.ini' "},
        {.nome = "10: VORNA_SETTINGS naming a folder", .argumentos = "--db {db} session", .status = 1,
         .textos = {"VORNA_SETTINGS indica \"{dir}\", que é uma pasta e não um arquivo de configurações"},
         .ambiente = "VORNA_SETTINGS='{dir}' "},
        {.nome = "10: an unknown bank", .argumentos = "--db {db} retorno 341 x.ret", .status = 2,
         .textos = {"retorno: banco desconhecido '341'; bancos: cnab240, brasil, bradescocnab240, itau, hsbc, real, "
                    "santander, bradesco, safra, unibanco"}},
        {.nome = "10: an unknown argument", .argumentos = "--db {db} session extra", .status = 2,
         .textos = {"session: argumento inesperado 'extra'"}},
        {.nome = "10: an unknown option of a command", .argumentos = "--db {db} remessa --saida x", .status = 2,
         .textos = {"remessa: opção desconhecida '--saida'; opções: --out"}},
        {.nome = "10: an unknown option", .argumentos = "--banco {db} session", .status = 2,
         .textos = {"vorna-host: opção desconhecida '--banco'; opções: --db, --demo-data, --company, --user, --language, --help"}},
        {.nome = "10: an option without its value", .argumentos = "--db {db} remessa --out", .status = 2,
         .textos = {"remessa: a opção --out precisa de um valor"}},
        {.nome = "10: a global option without its value", .argumentos = "--db", .status = 2,
         .textos = {"vorna-host: a opção --db precisa de um valor"}},
        {.nome = "10: a folder that cannot be made", .argumentos = "--db {db} remessa --out /proc/vorna-nao-existe", .status = 1,
         .textos = {"Não foi possível criar a pasta \"/proc/vorna-nao-existe\": arquivo ou pasta não encontrado"}},
        {.nome = "10: a return file that does not exist", .argumentos = "--db {db} retorno itau nao-existe.ret", .status = 1,
         .textos = {"Não foi possível abrir o arquivo \"nao-existe.ret\": arquivo ou pasta não encontrado"}},

        // 16: --demo-data on a database that exists
        {.nome = "16: --demo-data on an existing database", .argumentos = "--db {db} --demo-data session", .status = 0,
         .textos = {"vorna-host: o banco de dados {db} já existe; --demo-data não carrega nada nele", "sessão: empresa 1"}},

        // 17: the screens for a person: the list, and a machine without a display
        {.nome = "17: tela lists the screens, one a line", .argumentos = "--db {db} tela", .status = 0,
         .textos = {"\n  titulos-pagar           lista de títulos a pagar", "  titulos-receber         lista de títulos a receber (ex_titulo_receber)\n",
                    "\n  retorno BANCO ARQUIVO   tela de retorno do host", "\n  cheques ", "\n  bancos ",
                    "\n  remessa                 envio dos lotes de pagamento aprovados ao banco",
                    "\n  devolucao               tela de devolução de mercadorias do host"}},
        {.nome = "17: a screen without a display", .argumentos = "--db {db} tela titulos-receber", .status = 2,
         .textos = {"vorna-host tela titulos-receber: não há monitor (DISPLAY e WAYLAND_DISPLAY vazios); numa máquina sem "
                    "monitor, experimente xvfb-run vorna-host [--db ARQUIVO] tela titulos-receber\n"},
         .ausentes = {"\n\n"}, .ambiente = "DISPLAY= WAYLAND_DISPLAY= "},
        {.nome = "17: a screen of vorna-telas without a display", .argumentos = "--db {db} tela bancos", .status = 2,
         .textos = {"vorna-host tela bancos: não há monitor"}, .ambiente = "DISPLAY= WAYLAND_DISPLAY= "},
        {.nome = "17: the batch screen without a display", .argumentos = "--db {db} tela remessa", .status = 2,
         .textos = {"vorna-host tela remessa: não há monitor"}, .ambiente = "DISPLAY= WAYLAND_DISPLAY= "},
        {.nome = "17: the returns screen without a display", .argumentos = "--db {db} tela devolucao", .status = 2,
         .textos = {"vorna-host tela devolucao: não há monitor"}, .ambiente = "DISPLAY= WAYLAND_DISPLAY= "},
        {.nome = "17: an unknown screen", .argumentos = "--db {db} tela nada", .status = 2,
         .textos = {"tela: tela desconhecida 'nada'; telas: titulos-receber, cheques, titulos-pagar, bancos, retorno, "
                    "remessa, devolucao\n"}},
        {.nome = "17: the return screen without its file", .argumentos = "--db {db} tela retorno itau", .status = 2,
         .textos = {"tela retorno: informe BANCO ARQUIVO"}},
        {.nome = "17: the return screen of an unknown bank", .argumentos = "--db {db} tela retorno 341 x.ret", .status = 2,
         .textos = {"tela retorno: banco desconhecido '341'"}},
    };
    for (const Caso& c : casos) {
        // Without setpriv the "?" answer would end up in the shell command as if it were a
        // program. The row is skipped with a printed note, so the test can pass on such a machine
        // without having tried it.
        if (c.semPrivilegios && semUsuario) {
            std::printf("skipped (needs setpriv to run as another user): %s\n", c.nome);
            continue;
        }
        Roda(c);
    }
}


// What a new user meets in the program's own output: a demo folder already used, the options'
// valid choices, the database and settings files' faults told apart, and what a command did.
TEST_F(VornaHostRobustez, TellsANewUserWhatHappenedAndWhatToDo) {
    const bool semUsuario = SemPrivilegios() == "?";
    // Mode 555: everyone may read and enter, and not even the owner may write. The rows on file
    // permissions apply it to the row's folder.
    const fs::perms leitura = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
    auto grava = [](const char* nome, std::string bytes) {
        // Both values are captured by copy, because the function returned here is called later,
        // from Roda. bytes is a std::string, so a row can pass a NUL by giving the length:
        // "[data\0base]\n" with 12 keeps all its characters.
        return [nome, bytes](const fs::path& d, const std::string&) { Grava(d / nome, bytes); };
    };
    const std::vector<Caso> casos{
        // the demo refuses a folder that holds anything, before it writes a byte
        {.nome = "1: a demo into a folder an earlier run filled", .argumentos = "demo --out saida", .status = 1,
         .textos = {"A pasta \"{dir}/saida\" não está vazia", "Indique outra com --out PASTA, ou remova esta (rm -r '{dir}/saida')"},
         .ausentes = {"já existe", "lote"},
         .prepara = [](const fs::path& d, const std::string&) {
             fs::create_directories(d / "saida");
             // One small file is enough to make the folder count as used. It has the name of a
             // file that the check afterwards looks for, and its text serves to show whether it
             // was rewritten.
             Grava(d / "saida" / "INDEX.txt", "da demonstração anterior\n");
         },
         .confere = [](const fs::path& d) {
             // The folder must hold that file and nothing else. The names are relative to saida
             // here, so the prefix is missing.
             EXPECT_EQ(Arquivos(d / "saida"), std::set<std::string>{"INDEX.txt"});
             // The leftover check compares names only, so an INDEX.txt written over would pass it.
             // Comparing the bytes closes that gap.
             EXPECT_EQ(Le(d / "saida" / "INDEX.txt"), "da demonstração anterior\n");
         }},
        {.nome = "1: a demo into a folder whose name has a line end", .argumentos = "demo --out 'sai\nda'", .status = 1,
         .textos = {"A demonstração não pode gravar em \"{dir}/sai\nda\": o nome da pasta tem uma quebra de linha, que o arquivo "
                    "vorna.ini da demonstração não guarda; indique outra pasta com --out PASTA"}},
        {.nome = "1: a demo into a file's name", .argumentos = "demo --out saida", .status = 1,
         .textos = {"A demonstração não pode gravar em \"{dir}/saida\": existe um arquivo com esse nome"},
         .prepara = grava("saida", "um arquivo\n")},

        // what the receivable-list command did
        {.nome = "3: the receivable list opened", .argumentos = "--db {db} titulo-receber", .status = 0,
         .textos = {"titulo-receber: a lista de títulos a receber foi aberta por ex_titulo_receber (não modal)"}},
        {.nome = "3: the receivable list opened modal", .argumentos = "--db {db} titulo-receber --modal", .status = 0,
         .textos = {"(modal), mostrou 10 título(s) abertos e vencidos; o usuário deste programa a fechou com Esc",
                    "  1001/1  Cliente Demonstração Ltda  10/04/2025  1.234,56\n"},
         .ausentes = {"script", "Script"}},

        // options that name no choice of the program or the database
        {.nome = "5: a language that does not exist", .argumentos = "--db {db} --language 7 session", .status = 2,
         .textos = {"vorna-host: --language: '7' não é um idioma; idiomas: 1 (português), 2 (espanhol), 3 (inglês)"}},
        {.nome = "5: language 0", .argumentos = "--db {db} --language 0 session", .status = 2, .textos = {"'0' não é um idioma"}},
        {.nome = "5: a company the database does not have", .argumentos = "--db {db} --company -1 session", .status = 2,
         .textos = {"vorna-host: --company: o banco de dados {db} não tem a empresa -1; empresas: 1 (", "(vorna-host help"},
         .ausentes = {"sessão:"}},
        {.nome = "5: a company of the database", .argumentos = "--db {db} --company 2 session", .status = 0,
         .textos = {"sessão: empresa 2, usuário VORNA"}},
        {.nome = "5: any company on a database without companies", .argumentos = "--db novo.db --company 3 session",
         .status = 0, .textos = {"sessão: empresa 3"}, .deixa = {"novo.db"}},
        {.nome = "5: an empty user", .argumentos = "--db {db} --user '' session", .status = 2,
         .textos = {"vorna-host: --user: informe o nome do usuário (o valor está vazio)"}},
        {.nome = "5: a user of blanks", .argumentos = "--db {db} --user '  ' session", .status = 2,
         .textos = {"--user: informe o nome do usuário"}},

        // without --db, the database of the current folder
        {.nome = "6: help says where the database is", .argumentos = "help", .status = 0,
         .textos = {"sem --db, vorna-host.db na pasta atual"}},
        {.nome = "6: without --db", .argumentos = "session", .status = 0, .textos = {"sessão: empresa 1"}, .deixa = {"vorna-host.db"},
         .confere = [](const fs::path& d) { EXPECT_TRUE(fs::is_regular_file(d / "vorna-host.db")); }},

        // the causes named
        {.nome = "7: a return file that is a folder", .argumentos = "--db {db} retorno itau tmp", .status = 1,
         .textos = {"\"tmp\" é uma pasta, não um arquivo de retorno"}},
        {.nome = "7: an SQLite file of another program", .argumentos = "--db outro.db session", .status = 1,
         .textos = {"O arquivo \"outro.db\" é um banco de dados SQLite, mas não deste programa"}, .ausentes = {"ORA-00942"},
         .prepara = [](const fs::path& d, const std::string&) { ExecutaSql((d / "outro.db").string(), "create table clientes (nome varchar(40))"); }},

        // settings files that are not what they seem
        {.nome = "8: a section without its bracket", .argumentos = "--db {db} session", .status = 1,
         .textos = {"O arquivo de configurações \"{dir}/vorna.ini\", linha 2: a seção \"[role\" não termina com \"]\""},
         .prepara = grava("vorna.ini", "; demonstração\n[role\nPASSWORD=x\n"), .ambiente = "VORNA_SETTINGS='{dir}/vorna.ini' "},
        {.nome = "8: a key without '='", .argumentos = "--db {db} session", .status = 1,
         .textos = {"linha 3: \"BUSY TIMEOUT 500\" não é uma seção [nome] nem uma chave=valor"},
         .prepara = grava("vorna.ini", "[database]\n\nBUSY TIMEOUT 500\n"), .ambiente = "VORNA_SETTINGS='{dir}/vorna.ini' "},
        {.nome = "8: a NUL byte", .argumentos = "--db {db} session", .status = 1, .textos = {"linha 1: contém um byte NUL"},
         .prepara = grava("vorna.ini", std::string("[data\0base]\n", 12)), .ambiente = "VORNA_SETTINGS='{dir}/vorna.ini' "},
        {.nome = "8: bytes that are not UTF-8", .argumentos = "--db {db} session", .status = 1,
         .textos = {"linha 2: não é texto UTF-8 válido"},
         .prepara = grava("vorna.ini", "[role]\nUSUARIO=Jo\xE3o\n"), .ambiente = "VORNA_SETTINGS='{dir}/vorna.ini' "},
        {.nome = "8: a key given twice", .argumentos = "--db {db} session", .status = 1,
         .textos = {"O arquivo de configurações \"{dir}/vorna.ini\", linha 3: a chave BUSY TIMEOUT da seção [database] já foi dada "
                    "na linha 2"},
         .prepara = grava("vorna.ini", "[database]\nBUSY TIMEOUT=500\nBUSY TIMEOUT=60000\n"), .ambiente = "VORNA_SETTINGS='{dir}/vorna.ini' "},
        {.nome = "8: a wait that is no number of milliseconds", .argumentos = "--db {db} session", .status = 1,
         .textos = {"Configuração inválida: chave BUSY TIMEOUT da seção [database] do arquivo {dir}/vorna.ini: \"5 s\" não é um "
                    "número inteiro de 0 a 86400000"},
         .ausentes = {"sessão:"},
         .prepara = grava("vorna.ini", "[database]\nBUSY TIMEOUT=5 s\n"), .ambiente = "VORNA_SETTINGS='{dir}/vorna.ini' "},
        {.nome = "8: a device that never ends as the settings", .argumentos = "--db {db} session", .status = 1,
         .textos = {"O arquivo de configurações \"/dev/zero\" tem mais de 1 MiB: não é um arquivo de configurações"},
         .ambiente = "VORNA_SETTINGS=/dev/zero "},
        {.nome = "8: a secret others may read", .argumentos = "--db {db} session", .status = 0,
         .textos = {"sessão: empresa 1"},
         .prepara = [](const fs::path& d, const std::string&) {
             // The PASSWORD entry is what makes the file one that holds a secret; the same file
             // with mode 600 in the next row must give no warning.
             Grava(d / "vorna.ini", "[role]\nPASSWORD=segredo\n");
             // Read and write for the owner and read for the others make 644, the figure the
             // warning quotes. It is set explicitly because the umask would otherwise decide it.
             // The run still ends with 0, and umaVez requires that the warning is printed exactly
             // once.
             fs::permissions(d / "vorna.ini", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                  fs::perms::others_read);
         },
         .umaVez = {"Atenção: o arquivo de configurações \"{dir}/vorna.ini\" guarda senhas ou chaves e pode ser lido por outros "
                    "usuários (permissões 644); restrinja-o ao dono: chmod 600"},
         .ambiente = "VORNA_SETTINGS='{dir}/vorna.ini' "},
        {.nome = "8: a secret kept to its owner", .argumentos = "--db {db} session", .status = 0, .textos = {"sessão: empresa 1"},
         .ausentes = {"Atenção"},
         .prepara = [](const fs::path& d, const std::string&) {
             Grava(d / "vorna.ini", "[role]\nPASSWORD=segredo\n");
             // Mode 600, the one the warning recommends. The session must open, and the word
             // Atenção must not appear in the output.
             fs::permissions(d / "vorna.ini", fs::perms::owner_read | fs::perms::owner_write);
         },
         .ambiente = "VORNA_SETTINGS='{dir}/vorna.ini' "},

        // help in the program's language
        {.nome = "9: help in Portuguese", .argumentos = "help", .status = 0,
         .textos = {"uso: vorna-host [--db ARQUIVO]", "comandos:", "mostra este texto"}, .ausentes = {"usage", "show this text"}},

        // the return's summary says what the user can act on
        {.nome = "10: the return's kind, not the screen's variables", .argumentos = "--db {db} retorno itau {demo}/retorno/itau.ret",
         .status = 0, .textos = {"  tipo do arquivo: Confirmação de Agendamento\n"},
         .ausentes = {"ConfirmacaoAgendamento", "processar habilitado", "Processar desabilitado"}},
    };
    // No row in this table asks for another user, so none has to be skipped; those that do are in
    // the next table.
    for (const Caso& c : casos) Roda(c);

    // The file system's refusals, told apart: they need a user the file modes bind.
    const std::vector<Caso> semPermissao{
        {.nome = "4: a database in a folder the user cannot write", .argumentos = "--db {db} session", .status = 1,
         .textos = {"Não é possível gravar no banco de dados \"{db}\": a pasta \"{dir}\" não permite gravar"},
         .ausentes = {"o arquivo é somente para leitura"},
         .prepara = [leitura](const fs::path& d, const std::string& db) {
             // The file itself is open to everyone, so the folder is the only obstacle left.
             // SQLite creates its journal beside the database, which makes a writable file in a
             // read-only folder still impossible to write.
             fs::permissions(db, fs::perms::all);
             // Takes away write permission on the folder, for the owner too. The row's confere
             // adds the owner's rights again after the checks, so that the files in it can be
             // deleted.
             fs::permissions(d, leitura);
         },
         .semPrivilegios = true, .confere = [](const fs::path& d) { fs::permissions(d, fs::perms::owner_all, fs::perm_options::add); }},
        {.nome = "7: a database the user cannot read", .argumentos = "--db {db} session", .status = 1,
         .textos = {"Não foi possível abrir o banco de dados \"{db}\": permissão negada para ler o arquivo"},
         .prepara = [leitura](const fs::path& d, const std::string& db) {
             // No permission at all on the database file, so opening it for reading is what fails.
             // confere gives the owner's rights back at the end.
             fs::permissions(db, fs::perms::none);
             // 555 with the owner's write bit makes 755. The other user can enter the folder, so
             // the refusal has to come from the file.
             fs::permissions(d, leitura | fs::perms::owner_write);
         },
         .semPrivilegios = true, .confere = [](const fs::path& d) { fs::permissions(d / "demo.db", fs::perms::owner_all); }},
        {.nome = "7: a return file the user cannot read", .argumentos = "--db {db} retorno itau fechado.ret", .status = 1,
         .textos = {"Não foi possível abrir o arquivo \"fechado.ret\": permissão negada"},
         .prepara = [](const fs::path& d, const std::string& db) {
             Grava(d / "fechado.ret", Le(kDemo / "retorno" / "itau.ret"));
             // Written first and closed afterwards: the contents are a good return file, so the
             // missing permission is the only reason to refuse it.
             fs::permissions(d / "fechado.ret", fs::perms::none);
             // The database and its folder are opened to everyone so that the other user gets as
             // far as the return file. SQLite may leave its journal files beside the database in
             // such a run, which is why deixa names the three of them.
             fs::permissions(db, fs::perms::all);
             fs::permissions(d, fs::perms::all);
         },
         .semPrivilegios = true, .deixa = {"demo.db-journal", "demo.db-wal", "demo.db-shm"}},
        {.nome = "7: a settings file the user cannot read", .argumentos = "--db {db} session", .status = 1,
         .textos = {"Não foi possível ler o arquivo de configurações \"{dir}/vorna.ini\": permissão negada"},
         .prepara = [](const fs::path& d, const std::string&) {
             Grava(d / "vorna.ini", "[database]\n");
             // The contents are a valid section, so only the mode can be the cause. The message
             // must speak of denied permission, unlike the rows for a settings file that is
             // missing or is a folder.
             fs::permissions(d / "vorna.ini", fs::perms::none);
             // Leaves the database usable, so that its own permissions cannot be what stops the
             // session.
             fs::permissions(d / "demo.db", fs::perms::all);
             fs::permissions(d, fs::perms::all);
         },
         .ambiente = "VORNA_SETTINGS='{dir}/vorna.ini' ", .semPrivilegios = true},
    };
    for (const Caso& c : semPermissao) {
        // Each row of this table runs as another user, so the whole table depends on semUsuario
        // and there is no need to look at the row's flag. Root would pass over the file modes and
        // the refusals would not happen.
        if (semUsuario) {
            std::printf("skipped (needs setpriv to run as another user): %s\n", c.nome);
            continue;
        }
        Roda(c);
    }
}

}  // namespace
}  // namespace vorna::test
