#include "host/HostRun.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>

#include <stdlib.h>
#include <unistd.h>

#include "host/FrameRoutines.h"
#include "host/HostFotografo.h"
#include "host/HostPlugBoleto.h"
#include "host/HostProcesso.h"
#include "host/HostRemessa.h"
#include "host/PluginLoader.h"
#include "host/api/HostConnection.h"
#include "host/demo/Jobs.h"
#include "platform/base/IniFiles.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace fs = std::filesystem;

namespace {

TSessionParams SessionParams(const THostOptions& o) {
    return {{"SERVER NAME", o.database},
            {"USER NAME", o.user},
            {"LANGUAGE", std::to_string(o.language)},
            {"DEFAULT COMPANY", std::to_string(o.company)}};
}

// The role password of the demo's settings file: 29 upper-case letters and digits, new each run.
std::string NewRolePassword() { return RandomText("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 29); }

// The boleto homologation cipher key of the demo's settings file: 47 printable characters, new each
// run (no blank, which the settings file would trim at either end).
std::string NewCipherKey() {
    return RandomText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&*+-=?@^~", 47);
}

// The file holds the role password, the cipher key and the boleto service's token: readable by its
// owner only.
void WriteDemoSettings(const std::string& fileName, const std::string& database) {
    TMemIniFile ini(fileName);
    WriteDemoPlugBoletoSettings(ini, fs::path(fileName).parent_path().string() + "/");
    ini.WriteString("database", "SERVER NAME", database);
    ini.WriteString("database", "USER NAME", "VORNA");
    ini.WriteString("database", "PASSWORD", "");
    ini.WriteString("role", "PASSWORD", NewRolePassword());
    ini.WriteString("homologacao", "chave", NewCipherKey());
    ini.UpdatePrivateFile();
}

}  // namespace

std::string RandomText(std::string_view alphabet, int length) {
    std::random_device rd;
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string out;
    for (int i = 0; i < length; ++i) out += alphabet[pick(rd)];
    return out;
}

std::string LinhasConsulta(TDbConnection& c, const std::string& sql) {
    std::string texto;
    auto st = c.Prepare(sql);
    while (st->Step()) {
        texto += " ";
        for (int i = 0; i < st->ColumnCount(); ++i) {
            DbValue v;
            st->ReadColumn(i, v);
            texto += " " + (v.IsNull() ? std::string("-") : v.AsText());
        }
        texto += "\n";
    }
    return texto;
}

std::string SessionSummary(TDbConnection& connection) {
    auto st = connection.Prepare("select VORNA.PKG_VORNA.Get_Empresa EMPRESA, USER \"USER\" from dual");
    if (!st->Step()) return "";
    DbValue company, user;
    st->ReadColumn(0, company);
    st->ReadColumn(1, user);
    return "empresa " + company.AsText() + ", usuário " + user.AsText();
}

std::string TextoDoErro(const std::exception& e) {
    if (const auto* fe = dynamic_cast<const fs::filesystem_error*>(&e))
        return "Erro no arquivo ou pasta \"" + fe->path1().string() + "\": " + SysErrorMessage(fe->code().value());
    return e.what();
}

std::string TextoMensagem(const MessageRecord& m) {
    std::string texto = m.caption.empty() ? std::string() : m.caption + ": ";
    for (size_t i = 0; i < m.text.size(); ++i) {
        if (m.text[i] == '\r' || m.text[i] == '\n') {
            if (m.text[i] == '\r' && i + 1 < m.text.size() && m.text[i + 1] == '\n') ++i;
            texto += "\n  ";
        } else {
            texto += m.text[i];
        }
    }
    return texto;
}

void ImprimeMensagens(const std::vector<MessageRecord>& mensagens) {
    for (const MessageRecord& m : mensagens) std::fprintf(stderr, "%s\n", TextoMensagem(m).c_str());
}

TUsuarioHost::TUsuarioHost() : driver_(std::make_unique<UiDriver>()) { driver_->AnswerRemaining(mbOK); }

TUsuarioHost::~TUsuarioHost() { ImprimeMensagens(driver_->Messages()); }

namespace {

// The session's company must be one of the database's companies; a database without any (a new
// one, no demo data) has none to check against.
void ConfereEmpresa(TDbConnection& connection, const THostOptions& options) {
    auto st = connection.Prepare("select codigo_empresa, razao_social from vorna_fis.empresa order by codigo_empresa");
    std::string empresas;
    while (st->Step()) {
        DbValue codigo, nome;
        st->ReadColumn(0, codigo);
        st->ReadColumn(1, nome);
        if (codigo.AsDouble() == options.company) return;
        empresas += (empresas.empty() ? "" : ", ") + codigo.AsText() + " (" + nome.AsText() + ")";
    }
    if (empresas.empty()) return;
    throw EOpcaoRecusada("vorna-host: --company: o banco de dados " + options.database + " não tem a empresa " +
                         std::to_string(options.company) + "; empresas: " + empresas);
}

}  // namespace

VornaHostConnection PreparaSessao(TDbConnection& connection, const THostOptions& options) {
    connection.SetUserName(options.user, 100);
    SetHostSessionCompany(connection, options.company);
    WriteSessionRows(connection, SessionParams(options));
    return MakeHostConnection(connection);
}

void RunHost(const THostOptions& options, const std::function<void(THostContext&)>& command) {
    TUsuarioHost usuario;
    THostDatabase db = OpenHostDatabase(options.database);
    TDbConnection& connection = *db.connection;
    if (options.demoData && db.created) {
        RunSqlFolder(connection, HostDemoFolder());
        RunSqlFolder(connection, HostRemessaDemoFolder());
    } else if (options.demoData) {
        std::fprintf(stderr, "vorna-host: o banco de dados %s já existe; --demo-data não carrega nada nele\n",
                     options.database.c_str());
    }
    ConfereEmpresa(connection, options);
    VornaHostConnection handle = PreparaSessao(connection, options);
    TPlugin plugin;
    plugin.DBSync(nullptr, &handle);
    THostContext context{connection, &handle, plugin, &db.packages};
    try {
        command(context);
    } catch (...) {
        plugin.LibExit();
        throw;
    }
    plugin.LibExit();
}

namespace {

// The demo's pictures of its screens: the folder, and how the index names them.
constexpr const char* kPastaTelas = "telas/";

// A job of vorna-telas on the demo's database and folder; its index lines (its pictures' too)
// join the demo's.
void RodaTela(TDemoContext& demo, const char* job) {
    for (std::string& linha : RodaProgramaDemo("vorna-telas", {"--db", demo.database, "--out", demo.outFolder, "--telas",
                                                               demo.outFolder + kPastaTelas, job}))
        demo.index.push_back(std::move(linha));
}

// The index lines of the pictures among those from `desde` on.
std::vector<std::string> LinhasDeFotos(const std::vector<std::string>& index, size_t desde) {
    std::vector<std::string> fotos;
    for (size_t i = desde; i < index.size(); ++i)
        if (index[i].rfind(kPastaTelas, 0) == 0) fotos.push_back(index[i]);
    return fotos;
}

}  // namespace

const std::vector<TDemoJob>& DemoJobs() {
    static const std::vector<TDemoJob> jobs{
        {"sessão", SessionJob},
        {"boletos", BoletoJob},
        {"boletos dos títulos", nullptr, "linhas-boleto"},
        {"registro de boletos", RegistroBoletosJob},
        {"notas faturadas", NotaFaturadaJob},
        {"retornos", RetornoJob},
        {"inconsistências", nullptr, "inconsistencias"},
        {"listagem", nullptr, "listagem"},
        {"homologação de boletos", nullptr, "homologacao"},
        {"notificações", nullptr, "notificacoes"},
        {"geração de boletos", nullptr, "geracao-boletos"},
        {"boleto do título", BoletoTituloJob},
        {"remessas", RemessaJob},
        {"bancos", nullptr, "bancos"},
        {"títulos a receber", TitulosReceberJob},
        {"liquidação", nullptr, "liquidacao"},
        {"modalidade de pagamento", nullptr, "modalidade"},
        {"distribuição financeira", nullptr, "custos"},
        {"transferência de caixas", nullptr, "transferencia-caixas"},
        {"instruções de cobrança", nullptr, "instrucoes"},
        {"cheques", nullptr, "cheques"},
        {"impressão de cheques", ImpressaoChequesJob},
        {"conversão de títulos", nullptr, "conversao"},
        {"pedido da devolução", nullptr, "pedido-devolucao"},
        {"motivos e aprovação da devolução", nullptr, "motivos-aprovacao"},
        {"títulos a pagar", nullptr, "titulos-pagar"},
        {"devoluções", DevolucoesJob},
        // What the demo adds to the jobs above, on the data they left.
        {"recebimentos", nullptr, "recebimentos"},
        {"visões do título", VisoesTituloJob},
        {"leitor de cheques de teclado", nullptr, "cheque-leitor-teclado"},
        {"leitor e fornecedor da modalidade", nullptr, "modalidade-leitor"},
        {"composição no pedido da devolução", nullptr, "pedido-composicao"},
    };
    return jobs;
}

namespace {

// The index: one line per file the folder holds, "name: what it holds", then the lines that name
// no file (what a job found, not what it wrote) under a heading of their own.
std::string TextoIndice(const std::string& out, const std::vector<std::string>& index) {
    std::string arquivos, notas;
    for (const std::string& line : index) {
        std::error_code ec;
        const size_t dois = line.find(": ");
        const bool arquivo = dois != std::string::npos && fs::is_regular_file(out + line.substr(0, dois), ec);
        (arquivo ? arquivos : notas) += line + "\n";
    }
    return notas.empty() ? arquivos : arquivos + "\nNotas da demonstração (não são arquivos):\n" + notas;
}

// The index of a demo that stopped: the lines of the jobs that ended, every other file the
// folder holds (written by the job that failed), and the error.
void IndiceDaFalha(const std::string& out, std::vector<std::string> index, const std::string& passo,
                   const std::string& erro) {
    std::set<std::string> descritos;
    for (const std::string& line : index) descritos.insert(line.substr(0, line.find(": ")));
    std::error_code ec;
    std::vector<std::string> outros;
    for (auto it = fs::recursive_directory_iterator(out, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string nome = fs::relative(it->path(), out, ec).string();
        if (it->is_regular_file(ec) && nome != "INDEX.txt" && !descritos.count(nome)) outros.push_back(nome);
    }
    std::sort(outros.begin(), outros.end());
    for (const std::string& f : outros) index.push_back(f + ": gravado pelo passo que falhou, talvez incompleto");
    try {
        WriteFileAtomically(out + "INDEX.txt", TextoIndice(out, index) + "\nERRO: a demonstração parou no passo \"" +
                                                   passo + "\": " + erro + "\n");
    } catch (const Exception&) {
        // The error that stopped the demo is the one to report.
    }
}

// The demo writes a folder of its own: one that holds anything (an earlier run's outputs, whose
// names the new run would meet), or whose name has a line end, is refused before a byte is written. Returns the folder,
// absolute, with its trailing '/', made when missing.
std::string PastaDaDemo(const std::string& pasta) {
    std::error_code ec;
    const std::string absoluta = fs::absolute(pasta, ec).lexically_normal().string();
    // The folder's name goes into the settings file the demo writes, one line per key.
    if (absoluta.find_first_of("\r\n") != std::string::npos)
        throw EInOutError("A demonstração não pode gravar em \"" + absoluta + "\": o nome da pasta tem uma quebra de linha, "
                          "que o arquivo vorna.ini da demonstração não guarda; indique outra pasta com --out PASTA");
    const fs::file_status st = fs::status(absoluta, ec);
    if (st.type() == fs::file_type::not_found) ec.clear();
    else if (!ec && !fs::is_directory(st))
        throw EInOutError("A demonstração não pode gravar em \"" + absoluta + "\": existe um arquivo com esse nome; "
                          "indique outra pasta com --out PASTA");
    else if (!ec && !fs::is_empty(absoluta, ec))
        throw EInOutError("A pasta \"" + absoluta + "\" não está vazia (de uma demonstração anterior?): a demonstração "
                          "grava numa pasta nova ou vazia. Indique outra com --out PASTA, ou remova esta (rm -r '" +
                          absoluta + "') e rode de novo");
    if (ec) throw EInOutError("Não foi possível ler a pasta \"" + absoluta + "\": " + SysErrorMessage(ec.value()));
    fs::create_directories(absoluta, ec);
    if (ec) throw EInOutError("Não foi possível criar a pasta \"" + absoluta + "\": " + SysErrorMessage(ec.value()));
    return absoluta.back() == '/' ? absoluta : absoluta + "/";
}

// The run's temporary folder: a new folder under $TMPDIR (or /tmp) that $TMPDIR names while the
// demo runs, so the boletos and reports the library and the demo's programs leave there go with
// it when the run ends, however it ends.
class TTemporariaDaDemo {
public:
    TTemporariaDaDemo() {
        const char* antes = std::getenv("TMPDIR");
        if (antes) antes_ = antes;
        std::string modelo = (fs::path(antes && *antes ? antes : "/tmp") / "vorna-demo-XXXXXX").string();
        if (!::mkdtemp(modelo.data()))
            throw EInOutError("Não foi possível criar uma pasta temporária em \"" + fs::path(modelo).parent_path().string() +
                              "\": " + SysErrorMessage(errno));
        pasta_ = modelo;
        ::setenv("TMPDIR", pasta_.c_str(), 1);
    }
    ~TTemporariaDaDemo() {
        if (antes_) ::setenv("TMPDIR", antes_->c_str(), 1);
        else ::unsetenv("TMPDIR");
        std::error_code ec;
        fs::remove_all(pasta_, ec);
    }
    TTemporariaDaDemo(const TTemporariaDaDemo&) = delete;
    TTemporariaDaDemo& operator=(const TTemporariaDaDemo&) = delete;

private:
    std::optional<std::string> antes_;
    std::string pasta_;
};

}  // namespace

std::string RunDemo(const std::string& outFolder) {
    const std::string out = PastaDaDemo(outFolder);
    TTemporariaDaDemo temporaria;
    THostOptions options;
    options.database = out + "vorna-demo.db";
    options.demoData = true;
    const std::string settings = out + "vorna.ini";
    std::vector<std::string> index;
    std::vector<TFotosDoPasso> fotos;
    std::string passo = "configurações";
    // The pictures are drawn whatever display the machine has, by this program and the demo's
    // programs it starts; the output folder is new or empty, so the numbers start at 1.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    try {
        TFotografo fotografo(out + kPastaTelas, kPastaTelas);
        WriteDemoSettings(settings, options.database);
        ::setenv("VORNA_SETTINGS", settings.c_str(), 1);
        index = {"vorna-demo.db: banco de dados da demonstração", "vorna.ini: configurações da demonstração"};
        passo = "banco de dados";
        RunHost(options, [&](THostContext& host) {
            TDemoContext demo{host, out, {}, options.database};
            try {
                for (const TDemoJob& job : DemoJobs()) {
                    passo = job.name;
                    const size_t antes = demo.index.size();
                    if (job.run) job.run(demo);
                    else RodaTela(demo, job.tela);
                    for (std::string& linha : fotografo.TiraLinhas()) demo.index.push_back(std::move(linha));
                    fotos.push_back({job.name, LinhasDeFotos(demo.index, antes)});
                }
            } catch (...) {
                index.insert(index.end(), demo.index.begin(), demo.index.end());
                throw;
            }
            index.insert(index.end(), demo.index.begin(), demo.index.end());
        });
    } catch (const EAbort&) {
        IndiceDaFalha(out, index, passo, "interrompida depois de uma mensagem (veja a saída de erros)");
        throw;
    } catch (const std::exception& e) {
        IndiceDaFalha(out, index, passo, TextoDoErro(e));
        throw;
    }
    GravaPaginaDasFotos(out + kPastaTelas, kPastaTelas, fotos);
    index.push_back(std::string(kPastaTelas) + "index.html: as telas da demonstração em ordem, com o que cada uma mostra");
    const std::string indexFile = out + "INDEX.txt";
    WriteFileAtomically(indexFile, TextoIndice(out, index));
    return indexFile;
}

}  // namespace vorna
