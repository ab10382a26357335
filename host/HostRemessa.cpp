// The host's remittance run: the approved batches, the entry point of each batch's bank, the
// scripted user in front of the job and the log of what the job showed.
#include "host/HostRemessa.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "host/HostRun.h"
#include "host/PluginLoader.h"
#include "host/api/HostPagamento.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/ReservaEnvio.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace fs = std::filesystem;

std::string HostRemessaDemoFolder() { return HostDemoFolder() + "/remessa"; }

namespace {

struct Lote {
    int64_t sequencial;
    int banco;
    std::string leiaute;
};

std::vector<Lote> LotesAprovados(TDbConnection& connection) {
    auto st = connection.Prepare(
        "select sequencial_pagamento, codigo_banco, leiaute_pagfor from vorna_fin.v_pagamento_eletronico"
        " where situacao = 'A' and tipo = 'E' order by sequencial_pagamento");
    std::vector<Lote> lotes;
    DbValue seq, banco, leiaute;
    while (st->Step()) {
        st->ReadColumn(0, seq);
        st->ReadColumn(1, banco);
        st->ReadColumn(2, leiaute);
        lotes.push_back({seq.AsInt64(), static_cast<int>(banco.AsInt64()), leiaute.AsText()});
    }
    return lotes;
}

std::set<fs::path> Arquivos(const std::string& folder) {
    std::set<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file()) files.insert(e.path());
    return files;
}

// A box's text on the log's lines: its line breaks start indented lines.
std::string Recuado(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\n      ";
        } else {
            out += text[i];
        }
    }
    return out;
}

// The batch's state in the database once its job is over.
std::string Situacao(TDbConnection& connection, int64_t sequencial) {
    auto st = connection.Prepare("select situacao from vorna_fin.pagamento_eletronico where sequencial_pagamento = :seq");
    st->Bind(1, DbValue::FromInt(sequencial));
    DbValue v;
    if (!st->Step()) return "";
    st->ReadColumn(0, v);
    return v.AsText();
}

// The output folder is one run's from its log's creation to its end: a second run given the
// same folder would empty the first one's log and credit its batches with the first one's files.
// The hold is the system's lock on the folder itself, which goes with the process however it ends.
class TravaPasta {
public:
    explicit TravaPasta(const std::string& pasta) : fd_(::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) throw EInOutError("Não foi possível abrir a pasta " + pasta + ": " + SysErrorMessage(errno));
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        const int err = errno;
        ::close(fd_);
        if (err == EWOULDBLOCK)
            throw Exception("A pasta " + pasta + " está em uso por outra execução de vorna-host remessa: espere que ela "
                            "termine ou indique outra pasta com --out");
        throw EInOutError("Não foi possível reservar a pasta " + pasta + ": " + SysErrorMessage(err));
    }
    ~TravaPasta() { ::close(fd_); }
    TravaPasta(const TravaPasta&) = delete;
    TravaPasta& operator=(const TravaPasta&) = delete;

private:
    int fd_;
};

class RemessaRun {
public:
    RemessaRun(THostContext& host, std::string out)
        : host_(host), out_(std::move(out)), trava_(out_), log_(out_ + "remessa.log") {
        if (!log_) throw EInOutError("Não foi possível criar o arquivo " + out_ + "remessa.log");
    }

    TResultadoRemessa Executa() {
        senha_ = std::make_unique<TF_Enviar_Pagamento_Banco_Senha>();
        F_Enviar_Pagamento_Banco_Senha = senha_.get();
        struct Variavel {
            ~Variavel() { F_Enviar_Pagamento_Banco_Senha = nullptr; }
        } variavel;
        const std::vector<Lote> lotes = LotesAprovados(host_.connection);
        if (lotes.empty()) log_ << "nenhum lote aprovado\n";
        for (const Lote& l : lotes) resultado_.lotes.push_back(Envia(l));
        resultado_.index.insert(resultado_.index.begin(), "remessa.log: as mensagens de cada lote de pagamento enviado ao banco");
        return std::move(resultado_);
    }

private:
    TLoteRemessa Envia(const Lote& l) {
        TLoteRemessa lote;
        lote.sequencial = l.sequencial;
        lote.banco = l.banco;
        lote.leiaute = l.leiaute;
        const TRemessaBanco* banco = RemessaBancoDe(l.banco, l.leiaute);
        log_ << "lote " << l.sequencial << ": banco " << l.banco << " " << l.leiaute;
        if (!banco) {
            log_ << ", nenhum gerador para este banco e leiaute\n\n";
            return lote;
        }
        lote.nome = banco->nome;
        log_ << " (" << banco->nome << "), " << banco->entrada << "\n";
        const std::set<fs::path> antes = Arquivos(out_);
        std::string pastaConta;              // the account's own folder, when it has one
        std::set<fs::path> antesConta;
        UiDriver driver;
        int previews = 0;
        driver.AnswerRemaining(mbOK, [&](const PreviewRecord&, const PreviewSaver& save) {
            if (!save) return;
            const std::string nome = "remessa-lote-" + std::to_string(l.sequencial) +
                                     (previews ? "-" + std::to_string(previews + 1) : "") + ".pdf";
            ++previews;
            save(out_ + nome);
        });
        try {
            auto pagamento = std::make_unique<TF_Enviar_Pagamento_Banco>();
            pagamento->PastaRemessa = out_;
            EnviaLoteRemessa(host_.connection, EntradaRemessa(host_, *banco), *pagamento, *senha_,
                             static_cast<double>(l.sequencial), [&] {
                pastaConta = pagamento->Q_Parametro->FieldByName("DIRETORIO_ARQUIVO_REMESSA")->AsString();
                if (fs::path(pastaConta).lexically_normal() == fs::path(out_).lexically_normal()) pastaConta.clear();
                if (!pastaConta.empty()) antesConta = Arquivos(pastaConta);
            });
            lote.fim = TFimLote::SemArquivo;
        } catch (const EAbort&) {
            lote.fim = TFimLote::Interrompido;
        } catch (const Exception& e) {
            lote.fim = TFimLote::Erro;
            lote.erro = e.Message();
        } catch (const std::exception& e) {
            lote.fim = TFimLote::Erro;
            lote.erro = e.what();
        }
        lote.mensagens = driver.Messages();
        Registra(driver, l, antes, lote);
        // A file in the account's own folder is named with its folder; it is none of the run's outputs.
        if (!pastaConta.empty())
            for (const fs::path& f : Arquivos(pastaConta))
                if (!antesConta.count(f)) {
                    log_ << "  arquivo " << f.string() << "\n";
                    lote.arquivos.push_back(f.string());
                }
        // A job that returns has sent its batch only when the batch says so: the check of the
        // written file refuses it without an error, leaving the file and the batch unsent.
        if (lote.fim == TFimLote::SemArquivo && Situacao(host_.connection, l.sequencial) == "E") lote.fim = TFimLote::Enviado;
        else if (lote.fim == TFimLote::SemArquivo && !lote.arquivos.empty()) lote.fim = TFimLote::Recusado;
        log_ << "  " << FimNoLog(lote) << "\n\n";
        log_.flush();
        return lote;
    }

    static std::string FimNoLog(const TLoteRemessa& lote) {
        switch (lote.fim) {
            case TFimLote::Enviado: return "concluído";
            case TFimLote::Recusado: return "recusado pela conferência do arquivo; lote não enviado";
            case TFimLote::SemArquivo: return "concluído sem arquivo; lote não enviado";
            case TFimLote::Interrompido: return "interrompido";
            case TFimLote::Erro: return "erro: " + Recuado(lote.erro);
            case TFimLote::SemGerador: break;
        }
        return "nenhum gerador";
    }

    void Registra(const UiDriver& driver, const Lote& l, const std::set<fs::path>& antes, TLoteRemessa& lote) {
        // What the job showed, in the order it showed it (the standing answers left out).
        for (const std::string& linha : SplitString(driver.Trail(), "\n"))
            if (!Trim(linha).empty() && Trim(linha).rfind("respondido:", 0) != 0) log_ << "  " << Recuado(Trim(linha)) << "\n";
        for (const fs::path& f : Arquivos(out_)) {
            if (antes.count(f) || f.filename() == "remessa.log") continue;
            const std::string nome = f.filename().string();
            log_ << "  arquivo " << nome << "\n";
            lote.arquivos.push_back(nome);
            const bool pdf = f.extension() == ".pdf";
            resultado_.index.push_back(nome + ": " + (pdf ? "inconsistências do lote de pagamento " : "remessa de pagamentos do lote ") +
                                       std::to_string(l.sequencial));
        }
    }

    THostContext& host_;
    std::string out_;
    TravaPasta trava_;
    std::ofstream log_;
    std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha> senha_;
    TResultadoRemessa resultado_;
};

}  // namespace

TEntradaRemessa EntradaRemessa(THostContext& host, const TRemessaBanco& gerador) {
    return reinterpret_cast<TEntradaRemessa>(host.plugin.Require(gerador.entrada));
}

void EnviaLoteRemessa(TDbConnection& connection, TEntradaRemessa gera, TF_Enviar_Pagamento_Banco& pagamento,
                      TF_Enviar_Pagamento_Banco_Senha& senha, double sequencial, const std::function<void()>& antes) {
    // The log is one table for every job and every session; the host empties it before each
    // batch so that one batch's faults do not stop the next, and holds it until the job has read
    // it, so that another clerk's run neither empties nor adds to it meanwhile.
    const std::unique_ptr<ReservaEnvio> log = ReservaLogRemessa();
    connection.Execute("delete vorna_fin.log_remessa_pagfor");
    pagamento.SelecionaPagamento(sequencial);
    // The batches were listed before: one that another session sent or withdrew since is left to
    // it. (One it sends from here on is refused by the job.)
    const std::string lote = FloatToStr(sequencial);
    const std::string situacao = pagamento.Q_Pagamento->FieldByName("SITUACAO")->AsString();
    if (situacao == "E") throw Exception("lote " + lote + " já foi enviado por outra sessão");
    if (situacao != "A") throw Exception("lote " + lote + " não está mais aprovado");
    if (antes) antes();
    // The host's form variables hold the forms while the job runs.
    struct Variaveis {
        TF_Enviar_Pagamento_Banco* pagamento = F_Enviar_Pagamento_Banco;
        TF_Enviar_Pagamento_Banco_Senha* senha = F_Enviar_Pagamento_Banco_Senha;
        ~Variaveis() {
            F_Enviar_Pagamento_Banco = pagamento;
            F_Enviar_Pagamento_Banco_Senha = senha;
        }
    } variaveis;
    F_Enviar_Pagamento_Banco = &pagamento;
    F_Enviar_Pagamento_Banco_Senha = &senha;
    gera(&F_Enviar_Pagamento_Banco, &senha);
}

std::string LinhaLote(const TLoteRemessa& lote) {
    std::string linha = "lote " + std::to_string(lote.sequencial) + " (" +
                        (lote.nome.empty() ? "banco " + std::to_string(lote.banco) + " " + lote.leiaute : lote.nome) + "): ";
    std::string arquivos;
    for (const std::string& a : lote.arquivos) arquivos += (arquivos.empty() ? "" : ", ") + a;
    switch (lote.fim) {
        case TFimLote::Enviado: return linha + "enviado, arquivo " + arquivos;
        case TFimLote::Recusado: return linha + "recusado pela conferência do arquivo " + arquivos + "; não enviado";
        case TFimLote::SemArquivo: return linha + "nenhum arquivo gerado; não enviado";
        case TFimLote::Interrompido:
            return linha + "interrompido; não enviado" + (arquivos.empty() ? "" : " (" + arquivos + ")");
        case TFimLote::Erro: return linha + "erro: " + Recuado(lote.erro) + "; não enviado";
        case TFimLote::SemGerador: break;
    }
    return linha + "nenhum gerador para o banco e o leiaute; não enviado";
}

int TResultadoRemessa::Enviados() const {
    int n = 0;
    for (const TLoteRemessa& l : lotes) n += l.Enviado();
    return n;
}

TResultadoRemessa RunRemessa(THostContext& host, const std::string& outFolder) {
    return RemessaRun(host, outFolder).Executa();
}

}  // namespace vorna
