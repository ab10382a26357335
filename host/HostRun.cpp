#include "host/HostRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "host/ExpedicaoRoutines.h"
#include "host/FrameRoutines.h"
#include "host/HostDevolucaoRun.h"
#include "host/HostPlugBoleto.h"
#include "host/HostProcesso.h"
#include "host/HostChequeRun.h"
#include "host/HostNotaFaturadaRun.h"
#include "host/HostRemessa.h"
#include "host/HostRetornoRun.h"
#include "host/HostRoutines.h"
#include "host/demo/Jobs.h"
#include "host/PedidoRoutines.h"
#include "host/PluginLoader.h"
#include "host/api/HostConnection.h"
#include "platform/base/DateTime.h"
#include "platform/base/IniFiles.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/report/AtomicFile.h"
#include "platform/report/Graphics.h"
#include "platform/shell/Shell.h"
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

void SessionJob(TDemoContext& demo) {
    std::string summary = SessionSummary(demo.host.connection);
    std::printf("sessão: %s\n", summary.c_str());
    demo.index.push_back("sessão: " + summary);
}

// The boleto engine's outputs, written by vorna-boletos.
void BoletoJob(TDemoContext& demo) {
    for (std::string& linha :
         RodaProgramaDemo("vorna-boletos", {"--out", demo.outFolder, "--retorno", HostDemoFolder() + "/retorno-104.ret"}))
        demo.index.push_back(std::move(linha));
}

// The demo's receivable titles filled through the boleto service form.
void LinhasBoletoJob(TDemoContext& demo) {
    using Fn = int (*)(const char*);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_linhas_boleto"));
    if (run(demo.outFolder.c_str()) != 0) throw Exception("A demonstração das linhas dos boletos falhou");
    demo.index.push_back("boleto-linhas.txt: nosso número, linha digitável e linhas de instrução dos títulos a receber");
    std::printf("boletos dos títulos: nosso número, linha digitável e linhas de instrução gravados\n");
}

// The boleto homologation of the demo data's two pairs on account 341: species 2 stores its
// settings and is then homologated outside the library, as an administrator does, and its bank's
// place of payment changes; species 1 stays in homologation. Checking a title of each stores the
// snapshot of species 1 and finds the changed setting of species 2, whose report is the PDF.
void HomologacaoJob(TDemoContext& demo) {
    using Fn = int (*)(const char*, int);
    auto check = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_homologacao"));
    auto run = [&](int titulo) {
        const int divergencias = check(demo.outFolder.c_str(), titulo);
        if (divergencias < 0) throw Exception("A demonstração da homologação de boletos falhou");
        return divergencias;
    };
    run(5005);
    demo.host.connection.Execute("update VORNA_FIN.HOMOLOGACAO_BOLETO set HOMOLOGADO = 1 where ID_HOMOLOGACAO_BOLETO = 2");
    demo.host.connection.Execute(
        "update VORNA_FIN.BANCO set LOCAL_PAGAMENTO = 'PAGÁVEL PREFERENCIALMENTE NO ITAÚ' where CODIGO_BANCO = 341");
    run(5001);
    const int divergencias = run(5005);
    if (divergencias == 0) throw Exception("A demonstração da homologação de boletos não achou a divergência");
    demo.index.push_back("divergencias-homologacao.pdf: divergências da homologação de boletos (conta 4567, espécie 2, " +
                         std::to_string(divergencias) + " campo(s) alterado(s))");
    std::printf("homologação de boletos: espécie 1 em homologação, espécie 2 homologada com %d divergência(s)\n",
                divergencias);
}

// The invoice of the demo's laser print: 1002, titles 5001 and 5003.
constexpr double kNotaImpressaoLaser = 7002;

// The receivable boleto dialog of title 5002 under a scripted user: viewed (the PDF lands in the
// output folder) and mailed (the queued notification is written beside it).
void BoletoTituloJob(TDemoContext& demo) {
    using Fn = int (*)(const char*, double, char*, int);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_boleto_titulo"));
    char nome[256] = {0};
    if (run(demo.outFolder.c_str(), 5002, nome, sizeof nome) != 0) throw Exception("A demonstração do boleto do título falhou");
    demo.index.push_back(std::string(nome) + ": boleto do título 5002 visto no diálogo de impressão de boleto");
    demo.index.push_back("boleto-titulo-complementar.pdf: boleto do título complementar do título 5002");
    auto fila = demo.host.connection.Prepare(
        "select n.DESTINATARIO, n.ASSUNTO, n.MENSAGEM from VORNA.NOTIFICACAO n "
        "where n.TABELA = 'VORNA_FIN.TITULO_RECEBER' and n.CHAVE = '5002' "
        "and n.ID_NOTIFICACAO = (select max(x.ID_NOTIFICACAO) from VORNA.NOTIFICACAO x where x.CHAVE = '5002')");
    if (!fila->Step()) throw Exception("O envio do boleto do título 5002 não gerou notificação");
    DbValue v[3];
    for (int c = 0; c < 3; ++c) fila->ReadColumn(c, v[c]);
    WriteFileAtomically(demo.outFolder + "boleto-titulo-notificacao.txt",
                        "Para: " + v[0].AsText() + "\nAssunto: " + v[1].AsText() + "\nMensagem: " + v[2].AsText() + "\n");
    demo.index.push_back("boleto-titulo-notificacao.txt: o e-mail do boleto do título 5002 na fila de notificações");
    std::printf("boleto do título: %s visto e enviado por e-mail; título complementar gerado e seu boleto impresso\n", nome);
}

// The batch boleto generation of the demo titles (key list 10): the merged file and the stored boletos are copied
// into the folder instead of printed, the queued e-mails are listed as their sender reads them,
// and one invoice's laser print spools into a folder of its own.
void GeracaoBoletosJob(TDemoContext& demo) {
    using Fn = int (*)(const char*, double, const char*);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_geracao_boletos"));
    const std::string laser = "impressao-laser";
    const int divergencia = run(demo.outFolder.c_str(), kNotaImpressaoLaser, (demo.outFolder + laser).c_str());
    if (divergencia < 0) throw Exception("A demonstração da geração de boletos falhou");

    auto boletos = demo.host.connection.Prepare(
        "select b.SEQUENCIAL_TITULO_RECEBER, b.NOME_ARQUIVO from VORNA_FIN.TITULO_RECEBER_BOLETO b "
        "where b.ID_TITULO_RECEBER_BOLETO = (select max(x.ID_TITULO_RECEBER_BOLETO) from VORNA_FIN.TITULO_RECEBER_BOLETO x "
        "where x.SEQUENCIAL_TITULO_RECEBER = b.SEQUENCIAL_TITULO_RECEBER) "
        "and b.SEQUENCIAL_TITULO_RECEBER in (select NUMERO from VORNA.CLAUSULA_IN where CHAVE = 10) order by 1");
    int armazenados = 0;
    while (boletos->Step()) {
        DbValue titulo, nome;
        boletos->ReadColumn(0, titulo);
        boletos->ReadColumn(1, nome);
        demo.index.push_back(nome.AsText() + ": boleto gerado e armazenado do título " + titulo.AsText());
        ++armazenados;
    }
    if (fs::exists(demo.outFolder + "Merge.pdf")) demo.index.push_back("Merge.pdf: os boletos gerados, juntados para impressão");
    if (divergencia == 1)
        demo.index.push_back("geração de boletos: o último título parou na verificação da homologação (sem boleto)");

    std::string lista;
    auto filas = demo.host.connection.Prepare(
        "select n.ID_NOTIFICACAO, n.CHAVE, n.REMETENTE, n.DESTINATARIO, n.ASSUNTO, n.MENSAGEM, a.NOME_ARQUIVO "
        "from VORNA.NOTIFICACAO n left join VORNA.NOTIFICACAO_ANEXO a on a.ID_NOTIFICACAO = n.ID_NOTIFICACAO "
        "where n.TABELA = 'VORNA_FIN.TITULO_RECEBER' "
        "and n.CHAVE in (select TO_CHAR(NUMERO) from VORNA.CLAUSULA_IN where CHAVE = 10) "
        "order by n.ID_NOTIFICACAO, a.ID_NOTIFICACAO_ANEXO");
    int notificacoes = 0;
    while (filas->Step()) {
        DbValue v[7];
        for (int c = 0; c < 7; ++c) filas->ReadColumn(c, v[c]);
        lista += "Notificação " + v[0].AsText() + " do título " + v[1].AsText() + "\n  De: " + v[2].AsText() +
                 "\n  Para: " + v[3].AsText() + "\n  Assunto: " + v[4].AsText() + "\n  Mensagem: " + v[5].AsText() +
                 "\n  Anexo: " + (v[6].IsNull() ? std::string("nenhum") : v[6].AsText()) + "\n\n";
        ++notificacoes;
    }
    WriteFileAtomically(demo.outFolder + "notificacoes.txt", lista);
    demo.index.push_back("notificacoes.txt: os e-mails de boleto na fila de notificações (" + std::to_string(notificacoes) +
                         ")");

    std::vector<std::string> impressos;
    for (const auto& e : fs::directory_iterator(demo.outFolder + laser)) impressos.push_back(e.path().filename().string());
    std::sort(impressos.begin(), impressos.end());
    for (const std::string& f : impressos) demo.index.push_back(laser + "/" + f + ": impressão laser de um boleto da nota 1002");
    std::printf("geração de boletos: %d boleto(s) armazenado(s), %d e-mail(s) na fila, %zu boleto(s) na impressão laser\n",
                armazenados, notificacoes, impressos.size());
}

// Each return entry point on its hand-made demo file, answering batch 900 of the demo data.
void RetornoJob(TDemoContext& demo) {
    const std::string pasta = HostDemoFolder() + "/retorno/";
    for (const TLeiauteRetorno& leiaute : LeiautesRetorno()) {
        TResultadoRetorno r;
        ProcessaRetornoHost(demo.host.plugin, leiaute, pasta + leiaute.nome + ".ret", r);
        ImprimeMensagens(r.mensagens);
        const std::string nome = std::string("retorno-") + leiaute.nome + ".csv";
        WriteFileAtomically(demo.outFolder + nome, r.csv);
        demo.index.push_back(nome + ": retorno de pagamentos (" + leiaute.nome + ") na tela de retorno, " +
                             std::to_string(r.linhasNaTela) + " linha(s)");
    }
    std::printf("retornos: dez arquivos de retorno processados\n");
}

void NotaFaturadaJob(TDemoContext& demo) {
    std::vector<std::string> lines = ImprimeNotaFaturadaDemo(demo.host.plugin, demo.host.connection, demo.outFolder);
    demo.index.insert(demo.index.end(), lines.begin(), lines.end());
    std::printf("notas faturadas: boletos pré-impressos, duplicata Tormelina e Dup.txt impressos\n");
}

// The demo's batch 802 pays a title already settled, so its job stops at the fault report
// (host/demo/remessa/08_unibanco.sql); every other batch is sent.
constexpr int64_t kLoteInterrompidoDeProposito = 802;

void RemessaJob(TDemoContext& demo) {
    const TResultadoRemessa r = RunRemessa(demo.host, demo.outFolder);
    demo.index.insert(demo.index.end(), r.index.begin(), r.index.end());
    std::string proposito;
    for (const TLoteRemessa& l : r.lotes) {
        if (l.sequencial == kLoteInterrompidoDeProposito && l.fim == TFimLote::Interrompido) {
            proposito = "; o lote " + std::to_string(l.sequencial) + " é interrompido de propósito (título já liquidado" +
                        (l.arquivos.empty() ? std::string() : ", inconsistências em " + l.arquivos.front()) + ")";
        } else if (!l.Enviado()) {
            throw Exception("A demonstração das remessas falhou: " + LinhaLote(l) + " (mensagens em remessa.log)");
        }
    }
    std::printf("remessas: %d de %zu lotes enviados%s; mensagens em remessa.log\n", r.Enviados(), r.lotes.size(),
                proposito.c_str());
}

// Two cheques of bank 341 printed through ex_impressao_cheque_quelnor(1) by a scripted user.
void ImpressaoChequesJob(TDemoContext& demo) {
    std::vector<std::string> numeros;
    std::vector<std::string> lines = ImprimeChequesDemo(demo.host.plugin, demo.host.connection, demo.outFolder, numeros);
    demo.index.insert(demo.index.end(), lines.begin(), lines.end());
    std::string texto;
    for (const std::string& n : numeros) texto += (texto.empty() ? "" : ", ") + n;
    std::printf("impressão de cheques: movimentos numerados %s; frentes, versos e Cheque.txt impressos\n", texto.c_str());
}

// The demo returns through the returns assistant, shown by the host's returns screen.
void DevolucoesJob(TDemoContext& demo) {
    for (std::string& linha : DevolucoesDemo(demo.host, demo.outFolder)) demo.index.push_back(linha);
}
}  // namespace

namespace {

// A job of vorna-telas on the demo's database and folder; its index lines join the demo's.
void RodaTela(TDemoContext& demo, const char* job) {
    for (std::string& linha : RodaProgramaDemo("vorna-telas", {"--db", demo.database, "--out", demo.outFolder, job}))
        demo.index.push_back(std::move(linha));
}

}  // namespace

const std::vector<TDemoJob>& DemoJobs() {
    static const std::vector<TDemoJob> jobs{
        {"sessão", SessionJob},
        {"boletos", BoletoJob},
        {"boletos dos títulos", LinhasBoletoJob},
        {"registro de boletos", PlugBoletoDemoJob},
        {"notas faturadas", NotaFaturadaJob},
        {"retornos", RetornoJob},
        {"inconsistências", nullptr, "inconsistencias"},
        {"listagem", nullptr, "listagem"},
        {"homologação de boletos", HomologacaoJob},
        {"notificações", nullptr, "notificacoes"},
        {"geração de boletos", GeracaoBoletosJob},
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
    };
    return jobs;
}

namespace {

std::string TextoIndice(const std::vector<std::string>& index) {
    std::string text;
    for (const std::string& line : index) text += line + "\n";
    return text;
}

// The index of a demo that stopped: the lines of the jobs that ended, every other file the
// folder holds (written by the job that failed), and the error.
void IndiceDaFalha(const std::string& out, std::vector<std::string> index, const std::string& passo,
                   const std::string& erro) {
    std::set<std::string> descritos;
    for (const std::string& line : index) descritos.insert(line.substr(0, line.find(':')));
    std::error_code ec;
    std::vector<std::string> outros;
    for (const auto& e : fs::directory_iterator(out, ec))
        if (e.is_regular_file(ec) && e.path().filename() != "INDEX.txt" && !descritos.count(e.path().filename().string()))
            outros.push_back(e.path().filename().string());
    std::sort(outros.begin(), outros.end());
    for (const std::string& f : outros) index.push_back(f + ": gravado pelo passo que falhou, talvez incompleto");
    index.push_back("ERRO: a demonstração parou no passo \"" + passo + "\": " + erro);
    try {
        WriteFileAtomically(out + "INDEX.txt", TextoIndice(index));
    } catch (const Exception&) {
        // The error that stopped the demo is the one to report.
    }
}

}  // namespace

std::string RunDemo(const std::string& outFolder) {
    fs::create_directories(outFolder);
    std::string out = fs::absolute(outFolder).lexically_normal().string();
    if (out.back() != '/') out += '/';
    THostOptions options;
    options.database = out + "vorna-demo.db";
    options.demoData = true;
    std::error_code ec;
    fs::remove(options.database, ec);
    const std::string settings = out + "vorna.ini";
    std::vector<std::string> index;
    std::string passo = "configurações";
    try {
        WriteDemoSettings(settings, options.database);
        ::setenv("VORNA_SETTINGS", settings.c_str(), 1);
        index = {"vorna-demo.db: banco de dados da demonstração", "vorna.ini: configurações da demonstração"};
        passo = "banco de dados";
        RunHost(options, [&](THostContext& host) {
            TDemoContext demo{host, out, {}, options.database};
            try {
                for (const TDemoJob& job : DemoJobs()) {
                    passo = job.name;
                    if (job.run) job.run(demo);
                    else RodaTela(demo, job.tela);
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
        IndiceDaFalha(out, index, passo, e.what());
        throw;
    }
    const std::string indexFile = out + "INDEX.txt";
    WriteFileAtomically(indexFile, TextoIndice(index));
    return indexFile;
}

}  // namespace vorna
