#include "host/HostTelas.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "host/HostRemessa.h"
#include "host/HostRetornoRun.h"
#include "host/HostRun.h"
#include "host/PluginLoader.h"
#include "host/api/HostDevolucao.h"
#include "host/api/HostPagamento.h"
#include "host/api/HostRetorno.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/qt/QtView.h"

namespace vorna {

namespace {

// A form entry point of the library, opened modal (its loop waits for the person) or not.
void AbreEntrada(THostContext& host, const char* entrada, bool modal = true) {
    auto abre = reinterpret_cast<TPlugin::FormEntryFn>(host.plugin.Require(entrada));
    abre(nullptr, modal ? 1 : 0);
}

void AbreTitulosReceber(THostContext& host, const std::vector<std::string>&) { AbreEntrada(host, "ex_titulo_receber"); }

void AbreCheques(THostContext& host, const std::vector<std::string>&) { AbreEntrada(host, "ex_impressao_cheque_quelnor"); }

// The host's return screen on the file, which the bank's processor fills, shown until closed.
void AbreRetorno(THostContext& host, const std::vector<std::string>& argumentos) {
    const TLeiauteRetorno* leiaute = LeiauteRetorno(argumentos.at(0));
    if (!leiaute) throw Exception("Banco de retorno desconhecido: " + argumentos.at(0));
    using Fn = void (*)(void*);
    auto processa = reinterpret_cast<Fn>(host.plugin.Require(("ex_processar_retorno_" + std::string(leiaute->nome)).c_str()));
    auto tela = std::make_unique<TF_Processar_Retorno>();
    struct TVariavel {
        explicit TVariavel(TF_Processar_Retorno* f) { F_Processar_Retorno = f; }
        ~TVariavel() { F_Processar_Retorno = nullptr; }
    } variavel(tela.get());
    tela->edtBanco->SetText(leiaute->nome);
    tela->Edit2->SetText(argumentos.at(1));
    processa(&F_Processar_Retorno);
    tela->ShowModal();
}

// Where the person's jobs write for an account without a remittance folder of its own, as
// `vorna-host remessa` does by default: remessa-out in the current folder, made when missing.
std::string PastaRemessaDaTela() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories("remessa-out", ec);
    if (ec || !fs::is_directory("remessa-out"))
        throw EInOutError("Não foi possível criar a pasta \"remessa-out\": " +
                          (ec ? SysErrorMessage(ec.value()) : std::string("existe um arquivo com esse nome")));
    return fs::absolute("remessa-out").lexically_normal().string() + "/";
}

// The host's payment batch screen: the approved batches, the chosen one sent through the
// generator of its bank and layout, the list read again after each job.
void AbreRemessa(THostContext& host, const std::vector<std::string>&) {
    auto senha = std::make_unique<TF_Enviar_Pagamento_Banco_Senha>();
    auto tela = std::make_unique<TF_Enviar_Pagamento_Banco>();
    tela->PastaRemessa = PastaRemessaDaTela();
    tela->EnviaLote = [&host, &tela, &senha](double lote, const TRemessaBanco& gerador) {
        EnviaLoteRemessa(host.connection, EntradaRemessa(host, gerador), *tela, *senha, lote);
    };
    tela->ShowModal();
}

// The host's returns screen. The assistant it shows is the one the library's receivable list
// creates hidden with its detail: the host opens the list through its entry point, not modal,
// keeps it out of sight behind the returns screen, and the list ends with the command.
void AbreDevolucao(THostContext& host, const std::vector<std::string>&) {
    AbreEntrada(host, "ex_titulo_receber", false);
    for (TCustomForm* f : Screen.Forms())
        if (f->Name() == "F_Titulo_Receber_Novo") f->Hide();
    auto tela = std::make_unique<TF_DevolucaoMercadoria>();
    tela->ShowModal();
}

}  // namespace

const std::vector<TTelaHost>& TelasHost() {
    static const std::vector<TTelaHost> telas{
        {"titulos-receber", "", "lista de títulos a receber (ex_titulo_receber)", AbreTitulosReceber},
        {"cheques", "", "impressão de cheques Quelnor (ex_impressao_cheque_quelnor)", AbreCheques},
        {"titulos-pagar", "", "lista de títulos a pagar (aberta por vorna-telas)", nullptr},
        {"bancos", "", "cadastro de bancos e tipos de código de barras (aberto por vorna-telas)", nullptr},
        {"retorno", "BANCO ARQUIVO", "tela de retorno do host com o arquivo processado por ex_processar_retorno_BANCO",
         AbreRetorno},
        {"remessa", "", "envio dos lotes de pagamento aprovados ao banco (ex_gera_pagamento_eletronico_BANCO)", AbreRemessa},
        {"devolucao", "", "tela de devolução de mercadorias do host, que abre o assistente de devolução", AbreDevolucao},
    };
    return telas;
}

const TTelaHost* TelaHost(const std::string& nome) {
    for (const TTelaHost& t : TelasHost())
        if (nome == t.nome) return &t;
    return nullptr;
}

size_t ArgumentosDaTela(const TTelaHost& tela) {
    size_t n = 0;
    for (const char* c = tela.argumentos; *c; ++c)
        if (*c != ' ' && (c == tela.argumentos || c[-1] == ' ')) ++n;
    return n;
}

std::string ListaDeTelas() {
    std::string lista;
    for (const TTelaHost& t : TelasHost()) {
        std::string nome = t.nome;
        if (*t.argumentos) nome += std::string(" ") + t.argumentos;
        lista += "  " + nome + std::string(nome.size() < 24 ? 24 - nome.size() : 1, ' ') + t.descricao + "\n";
    }
    return lista;
}

bool HaMonitor() {
    auto definida = [](const char* v) {
        const char* s = std::getenv(v);
        return s && *s;
    };
    return definida("DISPLAY") || definida("WAYLAND_DISPLAY");
}

std::string SemMonitor(const std::string& nome) {
    return "vorna-host tela " + nome + ": não há monitor (DISPLAY e WAYLAND_DISPLAY vazios); numa máquina sem monitor, "
           "experimente xvfb-run vorna-host [--db ARQUIVO] tela " + nome;
}

void MostraTelaParaPessoa(const std::function<void()>& abre) {
    QtPerson pessoa;
    abre();
    pessoa.RunUntilClosed();
}

}  // namespace vorna
