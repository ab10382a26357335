// vorna-host: the stand-in host program. It opens (or creates) the host database, writes the
// session rows, loads libvorna.so beside itself with dlopen, calls DBSync, runs the command,
// calls LibExit and unloads the library. Every box the library shows is printed on standard
// error; the library's errors are printed and end the program with status 1, and so does a
// silent abort, after its box. A command line it cannot read ends it with status 2.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <map>
#include <string_view>
#include <utility>
#include <string>
#include <vector>

#include "host/HostRemessa.h"
#include "host/HostRetornoRun.h"
#include "host/HostRun.h"
#include "host/HostTelas.h"
#include "host/PluginLoader.h"
#include "host/demo/Roteiro.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/Settings.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/ReservaEnvio.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiDriver.h"

namespace {

namespace fs = std::filesystem;

void Usage(FILE* out) {
    std::fprintf(out,
                 "uso: vorna-host [--db ARQUIVO] [--demo-data] [--company N] [--user NOME] [--language N]\n"
                 "                COMANDO [ARGUMENTOS]\n"
                 "\n"
                 "O programa faz o papel do ERP: abre o banco de dados, grava a sessão, carrega libvorna.so\n"
                 "e chama seus pontos de entrada. As mensagens que a biblioteca mostra saem na saída de erros.\n"
                 "\n"
                 "opções:\n"
                 "  --db ARQUIVO       o banco de dados SQLite; sem --db, vorna-host.db na pasta atual. Um\n"
                 "                     arquivo novo é criado com o esquema do ERP. Um banco PostgreSQL\n"
                 "                     (postgresql://... ou host=... dbname=...) precisa já ter o esquema\n"
                 "  --demo-data        num banco novo, grava também os dados da demonstração\n"
                 "  --company N        a empresa da sessão (padrão 1), uma das empresas do banco\n"
                 "  --user NOME        o usuário da sessão (padrão VORNA)\n"
                 "  --language N       o idioma das telas: 1 português (padrão), 2 espanhol, 3 inglês\n"
                 "\n"
                 "configurações: vorna.ini ao lado de vorna-host, ou o arquivo indicado em $VORNA_SETTINGS.\n"
                 "\n"
                 "comandos:\n"
                 "  demo [--out PASTA] roda todos os trabalhos da demonstração num banco novo; as saídas vão\n"
                 "                     para PASTA (padrão demo-out), que deve ser nova ou vazia, descritas\n"
                 "                     em PASTA/INDEX.txt\n"
                 "  remessa [--out PASTA]\n"
                 "                     envia cada lote de pagamento aprovado ao gerador de remessa do seu\n"
                 "                     banco; remessa.log e os relatórios de falhas vão para PASTA (padrão\n"
                 "                     remessa-out), assim como, nesta execução, os arquivos das contas sem\n"
                 "                     pasta de remessa; uma linha por lote, status 1 se um lote não foi enviado\n"
                 "  reservas [--liberar TRABALHO CHAVE]\n"
                 "                     lista as reservas de envio (VORNA_FIN.RESERVA_ENVIO): o trabalho e a\n"
                 "                     chave, quem a tem e há quanto tempo; com --liberar, apaga a reserva\n"
                 "                     indicada, sem perguntar nada além dela\n"
                 "  session            carrega a biblioteca e mostra a empresa e o usuário da sessão\n"
                 "  tela [NOME [ARGUMENTOS]]\n"
                 "                     abre uma tela da biblioteca para uma pessoa (precisa de um monitor;\n"
                 "                     num servidor, xvfb-run dá um); sem NOME, lista as telas\n"
                 "  titulo-receber [--modal]\n"
                 "                     abre a lista de títulos a receber por ex_titulo_receber e diz o que\n"
                 "                     fez; com --modal, lê os títulos abertos e vencidos da lista e a fecha\n"
                 "                     (o programa não mostra janelas)\n"
                 "  retorno BANCO ARQUIVO [--out CSV]\n"
                 "                     processa um arquivo de retorno de pagamentos por\n"
                 "                     ex_processar_retorno_BANCO (%s);\n"
                 "                     as linhas vão para CSV ou a saída, um resumo do arquivo para a saída de erros\n"
                 "  help               mostra este texto\n",
                 vorna::NomesLeiautesRetorno().c_str());
}

// A command line that cannot be read: the message, then the exit status 2.
struct TErroUso {
    std::string mensagem;
};

// The arguments of a command: its options (those it knows, each with or without a value) and
// the words left, in order.
class TArgumentos {
public:
    TArgumentos(std::string comando, std::vector<std::string> args) : comando_(std::move(comando)), args_(std::move(args)) {}

    // Reads the options; `comValor` and `semValor` are the ones the command knows.
    void Le(const std::vector<std::string>& comValor, const std::vector<std::string>& semValor) {
        for (size_t i = 0; i < args_.size(); ++i) {
            const std::string& a = args_[i];
            if (a.rfind("--", 0) != 0) {
                palavras_.push_back(a);
                continue;
            }
            if (Conhece(semValor, a)) {
                opcoes_[a] = "";
            } else if (Conhece(comValor, a)) {
                if (i + 1 >= args_.size() || args_[i + 1].rfind("--", 0) == 0)
                    throw TErroUso{comando_ + ": a opção " + a + " precisa de um valor"};
                opcoes_[a] = args_[++i];
            } else {
                std::string conhecidas;
                for (const auto* lista : {&comValor, &semValor})
                    for (const std::string& o : *lista) conhecidas += (conhecidas.empty() ? "" : ", ") + o;
                throw TErroUso{comando_ + ": opção desconhecida '" + a + "'" +
                               (conhecidas.empty() ? "; o comando não tem opções" : "; opções: " + conhecidas)};
            }
        }
    }
    bool Tem(const std::string& opcao) const { return opcoes_.count(opcao) > 0; }
    std::string Valor(const std::string& opcao, const std::string& padrao) const {
        auto it = opcoes_.find(opcao);
        return it == opcoes_.end() ? padrao : it->second;
    }
    const std::vector<std::string>& Palavras() const { return palavras_; }
    // The words, exactly `n` of them (`quais` names them for the message).
    const std::vector<std::string>& Palavras(size_t n, const std::string& quais) const {
        if (palavras_.size() < n) throw TErroUso{comando_ + ": informe " + quais};
        if (palavras_.size() > n) throw TErroUso{comando_ + ": argumento inesperado '" + palavras_[n] + "'"};
        return palavras_;
    }

private:
    static bool Conhece(const std::vector<std::string>& lista, const std::string& a) {
        for (const std::string& o : lista)
            if (o == a) return true;
        return false;
    }
    std::string comando_;
    std::vector<std::string> args_;
    std::map<std::string, std::string> opcoes_;
    std::vector<std::string> palavras_;
};

int Inteiro(const std::string& opcao, const std::string& valor) {
    int n = 0;
    if (!vorna::TryStrToInt(valor, n)) throw TErroUso{"vorna-host: " + opcao + ": '" + valor + "' não é um número inteiro"};
    return n;
}

// The session's user: a name, not blanks.
std::string Usuario(const std::string& valor) {
    if (vorna::Trim(valor).empty()) throw TErroUso{"vorna-host: --user: informe o nome do usuário (o valor está vazio)"};
    return valor;
}

// The interface languages the library knows.
int Idioma(const std::string& valor) {
    const int n = Inteiro("--language", valor);
    if (n < 1 || n > 3)
        throw TErroUso{"vorna-host: --language: '" + valor + "' não é um idioma; idiomas: 1 (português), 2 (espanhol), 3 (inglês)"};
    return n;
}

// An output folder, absolute and with its trailing '/'; made when missing.
std::string PastaDeSaida(const std::string& pasta) {
    std::error_code ec;
    fs::create_directories(pasta, ec);
    if (ec || !fs::is_directory(pasta))
        throw vorna::EInOutError("Não foi possível criar a pasta \"" + pasta + "\": " +
                                 (ec ? vorna::SysErrorMessage(ec.value()) : std::string("existe um arquivo com esse nome")));
    std::string folder = fs::absolute(pasta).lexically_normal().string();
    if (folder.back() != '/') folder += '/';
    return folder;
}

// A file the user named (the output when the name is empty), written in place in pieces (it may
// be a device or a pipe) and opened at the first piece; a failed write is an error naming it,
// never a success.
class TSaida {
public:
    explicit TSaida(std::string nome) : nome_(std::move(nome)) {}
    ~TSaida() {
        if (f_ && f_ != stdout) std::fclose(f_);
    }
    void Escreve(std::string_view pedaco) {
        if (!f_) Abre();
        if (std::fwrite(pedaco.data(), 1, pedaco.size(), f_) != pedaco.size()) Falha(errno);
    }
    void Fecha() {
        if (!f_) Abre();
        std::FILE* f = f_;
        f_ = nullptr;
        if (std::fflush(f) != 0) Falha(errno);
        if (f != stdout && std::fclose(f) != 0) Falha(errno);
    }

private:
    void Abre() {
        f_ = nome_.empty() ? stdout : std::fopen(nome_.c_str(), "wb");
        if (!f_) Falha(errno);
    }
    [[noreturn]] void Falha(int err) const {
        throw vorna::EInOutError("Não foi possível gravar o arquivo \"" + nome_ + "\": " + vorna::SysErrorMessage(err));
    }
    std::string nome_;
    std::FILE* f_ = nullptr;
};

int Session(const vorna::THostOptions& options, TArgumentos& args) {
    args.Le({}, {});
    args.Palavras(0, "");
    vorna::RunHost(options, [](vorna::THostContext& host) {
        std::printf("sessão: %s\n", vorna::SessionSummary(host.connection).c_str());
    });
    return 0;
}

// The receivable list opened through its entry point, as the host's menu opens it. This program
// shows no window: modal, the program's user reads the list's grid and closes it with Esc; not
// modal, the list stays open until the command ends. Either way the command says what it did.
int TituloReceber(const vorna::THostOptions& options, TArgumentos& args) {
    args.Le({}, {"--modal"});
    args.Palavras(0, "");
    const bool modal = args.Tem("--modal");
    vorna::RunHost(options, [&](vorna::THostContext& host) {
        if (!modal) {
            auto fn = reinterpret_cast<vorna::TPlugin::FormEntryFn>(host.plugin.Require("ex_titulo_receber"));
            fn(nullptr, 0);
            std::printf("titulo-receber: a lista de títulos a receber foi aberta por ex_titulo_receber (não modal) e "
                        "fechada ao fim do comando; este programa não mostra janelas\n");
            return;
        }
        vorna::UiDriver usuario;
        usuario.ExpectForm("F_Titulo_Receber_Novo").Check("CheckBox3").Click("B_Pesquisa").Look("grd_TituloReceber").PressKey(vorna::VK_ESCAPE);
        vorna::RodaListaDeTitulos(host.plugin, usuario);
        const vorna::SeenRecord& grade = usuario.Seen("grd_TituloReceber");
        std::printf("titulo-receber: a lista de títulos a receber, aberta por ex_titulo_receber (modal), mostrou %zu "
                    "título(s) abertos e vencidos; o usuário deste programa a fechou com Esc\n",
                    grade.rows.size());
        for (size_t i = 0; i < grade.rows.size(); ++i)
            std::printf("  %s  %s  %s  %s\n", grade.Cell(i, "NUMERO_TITULO").c_str(), grade.Cell(i, "DESCRICAO_TITULO").c_str(),
                        grade.Cell(i, "DATA_VENCIMENTO").c_str(), grade.Cell(i, "VALOR").c_str());
    });
    return 0;
}

// The rows to the CSV file or the output, what the file held and what became of it to the error
// output; status 1 when no line of the file is a record of the layout or the file is a remittance.
int Retorno(const vorna::THostOptions& options, TArgumentos& args) {
    args.Le({"--out"}, {});
    const std::vector<std::string>& p = args.Palavras(2, "o banco e o arquivo (retorno BANCO ARQUIVO)");
    const vorna::TLeiauteRetorno* leiaute = vorna::LeiauteRetorno(p[0]);
    if (!leiaute)
        throw TErroUso{"retorno: banco desconhecido '" + p[0] + "'; bancos: " + vorna::NomesLeiautesRetorno()};
    const std::string arquivo = p[1], saida = args.Valor("--out", "");
    int status = 0;
    vorna::RunHost(options, [&](vorna::THostContext& host) {
        vorna::TResultadoRetorno r;
        // The rows go out as they are written, the file made once the processing is over.
        TSaida csv(saida);
        r.saida = [&csv](std::string_view pedaco) { csv.Escreve(pedaco); };
        try {
            vorna::ProcessaRetornoHost(host.plugin, *leiaute, arquivo, r);
        } catch (...) {
            vorna::ImprimeMensagens(r.mensagens);
            throw;
        }
        vorna::ImprimeMensagens(r.mensagens);
        csv.Fecha();
        const vorna::TExameRetorno exame = vorna::ExaminaRetorno(arquivo, *leiaute);
        std::fprintf(stderr,
                     "retorno %s: %s\n  linhas lidas: %d\n  registros do leiaute (%s): %d\n"
                     "  linhas na tela de retorno: %d\n  linhas sem pagamento correspondente: %d "
                     "(cabeçalhos, trailers, complementos e pagamentos sem item)\n",
                     leiaute->nome, arquivo.c_str(), exame.linhas, leiaute->descricao, exame.registros,
                     r.linhasNaTela, exame.linhas - r.linhasNaTela);
        // What the screen says of the file (payments or schedulings confirmed), and that its rows
        // cannot be processed when the screen refuses them.
        if (!r.label8.empty()) std::fprintf(stderr, "  tipo do arquivo: %s\n", r.label8.c_str());
        if (!r.processa && r.linhasNaTela > 0)
            std::fprintf(stderr, "  a tela de retorno não permite processar estas linhas (botão Processar desabilitado)\n");
        // The generic readers take any file: rows from a remittance or another bank's file are
        // no outcome of the bank, so the run fails even when the screen has rows.
        if (exame.remessa) {
            std::fprintf(stderr, "vorna-host retorno: %s é um arquivo de remessa (posição 143 do header: 1), não um retorno\n",
                         arquivo.c_str());
            status = 1;
        } else if (exame.registros == 0) {
            std::fprintf(stderr, "vorna-host retorno: nenhuma linha de %s é um registro do leiaute %s (%s)\n",
                         arquivo.c_str(), leiaute->nome, leiaute->descricao);
            status = 1;
        }
    });
    return status;
}

// One line per batch and a count line; status 1 when a batch was not sent.
int Remessa(const vorna::THostOptions& options, TArgumentos& args) {
    args.Le({"--out"}, {});
    args.Palavras(0, "");
    const std::string folder = PastaDeSaida(args.Valor("--out", "remessa-out"));
    vorna::TResultadoRemessa r;
    vorna::RunHost(options, [&](vorna::THostContext& host) {
        r = vorna::RunRemessa(host, folder);
        for (const vorna::TLoteRemessa& l : r.lotes) {
            vorna::ImprimeMensagens(l.mensagens);
            std::printf("%s\n", vorna::LinhaLote(l).c_str());
        }
    });
    if (r.lotes.empty()) std::printf("vorna-host remessa: nenhum lote aprovado\n");
    std::printf("vorna-host remessa: %d de %zu lote(s) enviado(s); mensagens em %sremessa.log\n", r.Enviados(),
                r.lotes.size(), folder.c_str());
    return r.Enviados() == static_cast<int>(r.lotes.size()) ? 0 : 1;
}

// A hold as the clerk reads it: who holds it, whether that process still runs, since when.
std::string TextoReserva(const vorna::TReservaEnvio& r) {
    const char* dono = r.dono == vorna::TDonoReserva::Ativo       ? "em execução"
                       : r.dono == vorna::TDonoReserva::Encerrado ? "encerrado: a próxima reserva a retoma"
                                                                  : "de outra máquina";
    const long long minutos = std::max(0LL, static_cast<long long>((vorna::ServerNow() - r.inicio) * 24 * 60));
    std::string idade = std::to_string(minutos % 60) + " min";
    if (minutos >= 60) idade = std::to_string(minutos / 60 % 24) + " h " + idade;
    if (minutos >= 24 * 60) idade = std::to_string(minutos / (24 * 60)) + " dia(s) " + idade;
    return r.trabalho + " " + r.chave + ": " + r.usuario + " em " + r.maquina + ", processo " + std::to_string(r.processo) +
           " (" + dono + "), desde " + vorna::FormatDateTime("dd/mm/yyyy hh:nn", r.inicio) + ", há " + idade;
}

// The sending jobs' holds, one a line; with --liberar, the one named is removed, whoever holds it.
int Reservas(const vorna::THostOptions& options, TArgumentos& args) {
    args.Le({}, {"--liberar"});
    const bool libera = args.Tem("--liberar");
    const std::vector<std::string>& p =
        args.Palavras(libera ? 2 : 0, "o trabalho e a chave da reserva (reservas --liberar TRABALHO CHAVE)");
    int status = 0;
    vorna::RunHost(options, [&](vorna::THostContext&) {
        if (!libera) {
            const std::vector<vorna::TReservaEnvio> reservas = vorna::ListaReservas();
            if (reservas.empty()) std::printf("nenhuma reserva de envio\n");
            for (const vorna::TReservaEnvio& r : reservas) std::printf("%s\n", TextoReserva(r).c_str());
            return;
        }
        vorna::TReservaEnvio liberada;
        if (vorna::LiberaReserva(p[0], p[1], liberada)) {
            std::printf("reserva liberada: %s\n", TextoReserva(liberada).c_str());
        } else {
            std::fprintf(stderr, "vorna-host reservas: não há reserva %s %s\n", p[0].c_str(), p[1].c_str());
            status = 1;
        }
    });
    return status;
}

// vorna-telas opens the screens only the library's own code opens: the program is replaced by it,
// with the host's options, and ends as it ends.
[[noreturn]] void TelaEmVornaTelas(const vorna::THostOptions& options, const std::string& nome) {
    const std::string programa = vorna::ExecutableFolder() + "vorna-telas";
    std::vector<std::string> args{programa, "--db", options.database, "--company", std::to_string(options.company),
                                  "--user", options.user, "--language", std::to_string(options.language)};
    if (options.demoData) args.push_back("--demo-data");
    args.insert(args.end(), {"tela", nome});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    ::execv(programa.c_str(), argv.data());
    throw vorna::Exception("Não foi possível executar " + programa + ": " + vorna::SysErrorMessage(errno));
}

// Without a name the screens, one a line; with one, the screen for a person until it is closed.
// No display: one line saying so, status 2.
int Tela(const vorna::THostOptions& options, TArgumentos& args) {
    args.Le({}, {});
    if (args.Palavras().empty()) {
        std::printf("%s", vorna::ListaDeTelas().c_str());
        return 0;
    }
    const std::string nome = args.Palavras()[0];
    const vorna::TTelaHost* tela = vorna::TelaHost(nome);
    if (!tela) {
        std::string nomes;
        for (const vorna::TTelaHost& t : vorna::TelasHost()) nomes += std::string(nomes.empty() ? "" : ", ") + t.nome;
        throw TErroUso{"tela: tela desconhecida '" + nome + "'; telas: " + nomes};
    }
    const size_t n = vorna::ArgumentosDaTela(*tela);
    if (args.Palavras().size() != n + 1) {
        if (args.Palavras().size() > n + 1) throw TErroUso{"tela " + nome + ": argumento inesperado '" + args.Palavras()[n + 1] + "'"};
        throw TErroUso{"tela " + nome + ": informe " + tela->argumentos};
    }
    const std::vector<std::string> argumentos(args.Palavras().begin() + 1, args.Palavras().end());
    if (nome == "retorno" && !vorna::LeiauteRetorno(argumentos[0]))
        throw TErroUso{"tela retorno: banco desconhecido '" + argumentos[0] + "'; bancos: " + vorna::NomesLeiautesRetorno()};
    if (!vorna::HaMonitor()) {
        std::fprintf(stderr, "%s\n", vorna::SemMonitor(nome).c_str());
        return 2;
    }
    if (!tela->abre) TelaEmVornaTelas(options, nome);
    vorna::RunHost(options, [&](vorna::THostContext& host) { vorna::MostraTelaParaPessoa([&] { tela->abre(host, argumentos); }); });
    return 0;
}

int Demo(TArgumentos& args) {
    args.Le({"--out"}, {});
    args.Palavras(0, "");
    std::string index = vorna::RunDemo(args.Valor("--out", "demo-out"));
    const std::string pasta = index.substr(0, index.find_last_of('/'));
    int telas = 0;
    for (const auto& e : fs::directory_iterator(pasta + "/telas"))
        if (e.path().extension() == ".png") ++telas;
    std::printf("vorna-host demo: saídas em %s (índice: %s); %d telas em %s/telas/index.html\n", pasta.c_str(),
                index.c_str(), telas, pasta.c_str());
    return 0;
}

int Run(int argc, char** argv) {
    vorna::THostOptions options;
    int i = 1;
    auto value = [&](const char* name) -> std::string {
        if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0)
            throw TErroUso{std::string("vorna-host: a opção ") + name + " precisa de um valor"};
        i += 2;
        return argv[i - 1];
    };
    while (i < argc && std::strncmp(argv[i], "--", 2) == 0) {
        std::string opt = argv[i];
        if (opt == "--db") options.database = value("--db");
        else if (opt == "--company") options.company = Inteiro("--company", value("--company"));
        else if (opt == "--user") options.user = Usuario(value("--user"));
        else if (opt == "--language") options.language = Idioma(value("--language"));
        else if (opt == "--demo-data") { options.demoData = true; ++i; }
        else if (opt == "--help") { Usage(stdout); return 0; }
        else throw TErroUso{"vorna-host: opção desconhecida '" + opt + "'; opções: --db, --demo-data, --company, --user, --language, --help"};
    }
    if (i >= argc) throw TErroUso{"vorna-host: informe o comando"};
    const std::string cmd = argv[i++];
    TArgumentos args(cmd, std::vector<std::string>(argv + i, argv + argc));
    if (cmd == "help") { Usage(stdout); return 0; }
    // A settings file named in $VORNA_SETTINGS must exist, whatever the command reads of it.
    vorna::TSettings settings;
    if (cmd == "session") return Session(options, args);
    if (cmd == "titulo-receber") return TituloReceber(options, args);
    if (cmd == "remessa") return Remessa(options, args);
    if (cmd == "reservas") return Reservas(options, args);
    if (cmd == "tela") return Tela(options, args);
    if (cmd == "retorno") return Retorno(options, args);
    if (cmd == "demo") return Demo(args);
    throw TErroUso{"vorna-host: comando desconhecido '" + cmd + "'; comandos: demo, remessa, reservas, session, tela, titulo-receber, retorno, help"};
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const TErroUso& e) {
        std::fprintf(stderr, "%s\n(vorna-host help mostra os comandos e as opções)\n", e.mensagem.c_str());
        return 2;
    } catch (const vorna::EOpcaoRecusada& e) {
        std::fprintf(stderr, "%s\n(vorna-host help mostra os comandos e as opções)\n", e.Message().c_str());
        return 2;
    } catch (const vorna::EAbort&) {
        return 1;   // after the box, which is printed
    } catch (const vorna::Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", vorna::TextoDoErro(e).c_str());
        return 1;
    }
}
