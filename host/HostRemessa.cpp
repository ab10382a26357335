// The host's remittance run: the approved batches, the entry point of each batch's bank, the
// scripted user in front of the job and the log of what the job showed.
#include "host/HostRemessa.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "host/HostRun.h"
#include "host/PluginLoader.h"
#include "host/api/HostPagamento.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace fs = std::filesystem;

const std::vector<TRemessaBanco>& RemessaBancos() {
    static const std::vector<TRemessaBanco> bancos{
        {237, "CNAB 500", "Bradesco Pag-For", "ex_gera_pagamento_eletronico_bradesco"},
        {237, "CNAB 240", "Bradesco CNAB 240", "ex_gera_pagamento_eletronico_bradescocnab240"},
        {422, nullptr, "Safra", "ex_gera_pagamento_eletronico_safra"},
        {1, nullptr, "Banco do Brasil", "ex_gera_pagamento_eletronico_brasil"},
        {399, nullptr, "HSBC", "ex_gera_pagamento_eletronico_hsbc"},
        {341, nullptr, "Itaú", "ex_gera_pagamento_eletronico_itau"},
        {745, nullptr, "Citibank", "ex_gera_pagamento_eletronico_citibank"},
        {356, nullptr, "Real", "ex_gera_pagamento_eletronico_real"},
        {409, nullptr, "Unibanco", "ex_gera_pagamento_eletronico_unibanco"},
        {33, nullptr, "Santander", "ex_gera_pagamento_eletronico_santander"},
        {0, "CNAB 240", "CNAB 240", "ex_gera_pagamento_eletronico_cnab240"},
    };
    return bancos;
}

const TRemessaBanco* RemessaBancoDe(int banco, const std::string& leiaute) {
    const std::string l = Trim(leiaute);
    const auto& bancos = RemessaBancos();
    auto find = [&](auto pred) -> const TRemessaBanco* {
        auto it = std::find_if(bancos.begin(), bancos.end(), pred);
        return it == bancos.end() ? nullptr : &*it;
    };
    if (auto* b = find([&](const TRemessaBanco& r) { return r.banco == banco && r.leiaute && l == r.leiaute; })) return b;
    if (auto* b = find([&](const TRemessaBanco& r) { return r.banco == banco && !r.leiaute; })) return b;
    return find([&](const TRemessaBanco& r) { return r.banco == 0 && r.leiaute && l == r.leiaute; });
}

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

class RemessaRun {
public:
    RemessaRun(THostContext& host, std::string out) : host_(host), out_(std::move(out)), log_(out_ + "remessa.log") {
        if (!log_) throw EInOutError("Não foi possível criar o arquivo " + out_ + "remessa.log");
    }

    void Executa() {
        // Accounts without a folder of their own (the demo's) write into the output folder.
        auto st = host_.connection.Prepare(
            "update vorna_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = :pasta"
            " where diretorio_arquivo_remessa is null");
        st->Bind(1, DbValue::FromText(out_));
        st->Step();
        senha_ = std::make_unique<TF_Enviar_Pagamento_Banco_Senha>();
        F_Enviar_Pagamento_Banco_Senha = senha_.get();
        const std::vector<Lote> lotes = LotesAprovados(host_.connection);
        if (lotes.empty()) log_ << "nenhum lote aprovado\n";
        for (const Lote& l : lotes) Envia(l);
        F_Enviar_Pagamento_Banco_Senha = nullptr;
        senha_.reset();
        index_.insert(index_.begin(), "remessa.log: as mensagens de cada lote de pagamento enviado ao banco");
    }

    std::vector<std::string> Index() const { return index_; }

private:
    void Envia(const Lote& l) {
        const TRemessaBanco* banco = RemessaBancoDe(l.banco, l.leiaute);
        log_ << "lote " << l.sequencial << ": banco " << l.banco << " " << l.leiaute;
        if (!banco) {
            log_ << ", nenhum gerador para este banco e leiaute\n\n";
            return;
        }
        log_ << " (" << banco->nome << "), " << banco->entrada << "\n";
        // The log is one table for every job; the host empties it before each batch so that one
        // batch's faults do not stop the next.
        host_.connection.Execute("delete vorna_fin.log_remessa_pagfor");
        const std::set<fs::path> antes = Arquivos(out_);
        std::string fim;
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
            pagamento->SelecionaPagamento(static_cast<double>(l.sequencial));
            using Fn = void (*)(void*, void*);
            auto gera = reinterpret_cast<Fn>(host_.plugin.Require(banco->entrada));
            // The host's form variable holds the form while the job runs.
            struct Variavel {
                ~Variavel() { F_Enviar_Pagamento_Banco = nullptr; }
            } variavel;
            F_Enviar_Pagamento_Banco = pagamento.get();
            gera(&F_Enviar_Pagamento_Banco, senha_.get());
            fim = "concluído";
        } catch (const EAbort&) {
            fim = "interrompido";
        } catch (const Exception& e) {
            fim = "erro: " + Recuado(e.Message());
        } catch (const std::exception& e) {
            fim = "erro: " + Recuado(e.what());
        }
        Registra(driver, l, antes);
        log_ << "  " << fim << "\n\n";
        log_.flush();
    }

    void Registra(const UiDriver& driver, const Lote& l, const std::set<fs::path>& antes) {
        // What the job showed, in the order it showed it (the standing answers left out).
        for (const std::string& linha : SplitString(driver.Trail(), "\n"))
            if (!Trim(linha).empty() && Trim(linha).rfind("answered:", 0) != 0) log_ << "  " << Recuado(Trim(linha)) << "\n";
        for (const fs::path& f : Arquivos(out_)) {
            if (antes.count(f) || f.filename() == "remessa.log") continue;
            const std::string nome = f.filename().string();
            log_ << "  arquivo " << nome << "\n";
            const bool pdf = f.extension() == ".pdf";
            index_.push_back(nome + ": " + (pdf ? "inconsistências do lote de pagamento " : "remessa de pagamentos do lote ") +
                             std::to_string(l.sequencial));
        }
    }

    THostContext& host_;
    std::string out_;
    std::ofstream log_;
    std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha> senha_;
    std::vector<std::string> index_;
};

}  // namespace

std::vector<std::string> RunRemessa(THostContext& host, const std::string& outFolder) {
    RemessaRun run(host, outFolder);
    run.Executa();
    return run.Index();
}

}  // namespace vorna
