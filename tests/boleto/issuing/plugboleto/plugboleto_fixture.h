// The boleto-registration client's tests: the boleto test database, a local HTTPS peer standing in
// for the service (its four base addresses are four path prefixes of the peer, its CA trusted
// through the settings), a settings file of the test's own, the private temporary folder, a user
// who answers every box, and the queries the screens hand the client, built over the fixture data.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/UiDriver.h"
#include "support/boleto_fixture.h"
#include "support/https_peer.h"
#include "support/processo.h"
#include "support/scoped_settings.h"

namespace vorna::test {

inline constexpr const char* kTokenTeste = "9f86d081884c7d659a2feaa0c55ad015";
inline constexpr const char* kCnpjSh = "11222333000181";
inline constexpr const char* kCnpjCedente = "99888777000166";

// The four base addresses, as path prefixes of the peer.
inline constexpr const char* kPrefixos[] = {"/producao", "/homologacao", "/download-producao", "/download-homologacao"};

// One row of the exchange log.
struct TLinhaHistorico {
    std::string titulo, json, retorno, resultado, mensagem, usuario;
};

class PlugBoletoFixture : public BoletoFixture {
protected:
    void SetUp() override {
        BoletoFixture::SetUp();
        SetWorkstationClock(EncodeDateTime(2025, 4, 2, 10, 11, 12));
        driver_.AnswerRemaining(TMsgDlgBtn::mbOK);
        IniciaPeer();
    }
    void TearDown() override {
        settings_.reset();
        peer_.reset();
        BoletoFixture::TearDown();
    }

    // A new peer (another certificate, say) with the settings pointing at it; `sem` leaves keys out
    // and `mais` adds keys (limits, waits).
    void IniciaPeer(TOpcoesPeerHttps opcoes = {}, const std::set<std::string>& sem = {},
                    const std::map<std::string, std::string>& mais = {}) {
        settings_.reset();
        opcoes.pasta = pasta_.path.string();
        peer_ = std::make_unique<TPeerHttps>(opcoes);
        peer_->Roteiro([this](const TPedidoHttps& p) { return Atende(p); });
        const std::string base = peer_->Endereco();
        const std::map<std::string, std::string> chaves = {
            {"url_producao", base + kPrefixos[0]},      {"url_homologacao", base + kPrefixos[1]},
            {"download_producao", base + kPrefixos[2]}, {"download_homologacao", base + kPrefixos[3]},
            {"cnpj_sh", kCnpjSh},                       {"token_sh", kTokenTeste},
            {"cnpj_cedente", kCnpjCedente},             {"ca", peer_->ArquivoCA()},
        };
        std::string texto = "[plugboleto]\n";
        for (const auto& [chave, valor] : chaves)
            if (!sem.count(chave)) texto += chave + "=" + valor + "\n";
        for (const auto& [chave, valor] : mais) texto += chave + "=" + valor + "\n";
        settings_ = std::make_unique<ScopedSettings>(texto, "vorna_plugboleto");
    }

    // ---- the scripted service: answers by "METHOD /path" with the prefix taken off; the last
    // answer of an endpoint repeats; an endpoint without answers gets 404.
    void Responde(const std::string& endpoint, std::vector<TRespostaHttps> respostas) {
        std::lock_guard<std::mutex> g(lock_);
        respostas_[endpoint] = std::deque<TRespostaHttps>(respostas.begin(), respostas.end());
    }
    static TRespostaHttps Json(const std::string& corpo, int status = 200) {
        return {status, "application/json; charset=utf-8", corpo};
    }
    static TRespostaHttps Pdf(const std::string& texto = "boleto") { return {200, "application/pdf", "%PDF-1.4\n" + texto}; }
    static std::string RespostaSucesso(const std::string& id) {
        return R"({"_status":"sucesso","_dados":{"_sucesso":[{"idintegracao":")" + id +
               R"(","situacao":"SALVO"}],"_falha":[]}})";
    }
    static std::string RespostaConsulta(const std::string& id, const std::string& motivo = "") {
        return R"({"_status":"sucesso","_dados":[{"idintegracao":")" + id + R"(","situacao":"EMITIDO","motivo":")" + motivo +
               R"("}]})";
    }
    static std::string RespostaProtocolo(const std::string& protocolo, const std::string& situacao = "PROCESSADO") {
        return R"({"_status":"sucesso","_dados":{"situacao":")" + situacao + R"(","protocolo":")" + protocolo + R"("}})";
    }
    // The answers of a boleto the service knows: consult, print request and download.
    void ServicoConhece(const std::string& id, const std::string& protocolo = "p-1") {
        Responde("GET /api/v1/boletos", {Json(RespostaConsulta(id))});
        Responde("POST /api/v1/boletos/impressao/lote", {Json(RespostaProtocolo(protocolo))});
        Responde("GET /api/v1/boletos/impressao/lote/" + protocolo, {Pdf(id)});
    }

    // The requests the peer received, and their endpoints ("POST /homologacao/api/v1/boletos/lote").
    std::vector<TPedidoHttps> Pedidos() const { return peer_->Pedidos(); }
    void LimpaPedidos() { peer_->LimpaPedidos(); }
    std::string Endereco() const { return peer_->Endereco(); }
    std::vector<std::string> Caminhos() const {
        std::vector<std::string> out;
        for (const TPedidoHttps& p : Pedidos()) out.push_back(p.metodo + " " + p.caminho + (p.consulta.empty() ? "" : "?" + p.consulta));
        return out;
    }

    // ---- the queries the screens hand the client

    // The registration query of the titles in key list 10 (a key listed twice gives its title two
    // rows); `trocas` replaces a column's expression, an empty one leaves the column out.
    std::unique_ptr<TQuery> Registro(const std::map<std::string, std::string>& trocas = {}) {
        static const std::vector<std::pair<std::string, std::string>> colunas = {
            {"SEQUENCIAL_TITULO_RECEBER", "t.SEQUENCIAL_TITULO_RECEBER"},
            {"ID_INTEGRACAO_PLUGBOLETO", "t.ID_INTEGRACAO_PLUGBOLETO"},
            {"LOCAL_PAGAMENTO", "b.LOCAL_PAGAMENTO"},
            {"SEQ_CONTA_CORRENTE_DEFAULT", "cc.SEQUENCIAL_CONTA_CORRENTE"},
            {"CONTA_CORRENTE_DEFAULT", "cc.NUMERO_CONTA"},
            {"DIGITO_CONTA_CORRENTE_DEFAULT", "cc.DIGITO"},
            {"ID_ESPECIE_COBRANCA", "t.ID_ESPECIE_COBRANCA"},
            {"CODIGO_BANCO", "lpad(t.CODIGO_BANCO, 3, '0')"},
            {"CNPJ_CLIENTE", "replace(replace(replace(c.CGC, '.', ''), '/', ''), '-', '')"},
            {"EMAIL_FINANCEIRO", "e.EMAIL_FINANCEIRO"},
            {"BAIRRO", "c.BAIRRO"},
            {"CEP", "vorna.so_numero(c.CEP)"},
            {"CIDADE", "ci.NOME"},
            {"COMPLEMENTO_CEDENTE", "e.CEP || ' ' || e.CIDADE || ' ' || e.UF"},
            {"ENDERECO", "c.ENDERECO || ' ' || c.NUMERO"},
            {"SacadoEnderecoPais", "'Brasil'"},
            {"UF", "ci.UF"},
            {"NOME_CLIENTE", "c.RAZAO_SOCIAL"},
            {"DATA_EMISSAO", "t.DATA_EMISSAO"},
            {"DATA_VENCIMENTO", "t.DATA_VENCIMENTO"},
            {"NUMERO_TITULO_BANCO", "t.NUMERO_TITULO_BANCO"},
            {"NUMERO_TITULO", "t.NUMERO_TITULO"},
            {"VALOR", "t.VALOR"},
            {"ACEITE_COBRANCA", "cc.ACEITE_COBRANCA"},
            {"DATA_DESCONTO", "t.DATA_DESCONTO"},
            {"DESCONTO", "t.DESCONTO"},
            {"MULTA", "es.MULTA"},
            {"DIAS_PROTESTO", "ca.DIAS_PROTESTO"},
            {"DESCONTO_ABATIMENTO", "0"},
            {"VALOR_MULTA", "round(t.VALOR * t.MULTA / 100, 2)"},
            {"CNPJ", "e.CGC"},
            {"TIPO_IMPRESSAO_PLUGBOLETO", "nvl(cc.TIPO_IMPRESSAO_PLUGBOLETO, 0)"},
            {"hibrido", "'true'"},
            {"conta_homologada", "'0'"},
        };
        std::string lista;
        for (const auto& [alias, expressao] : colunas) {
            auto troca = trocas.find(alias);
            const std::string e = troca == trocas.end() ? expressao : troca->second;
            if (!e.empty()) lista += (lista.empty() ? "" : ",\n       ") + e + " " + alias;
        }
        for (const auto& [alias, expressao] : trocas)
            if (!expressao.empty() && std::none_of(colunas.begin(), colunas.end(), [&](const auto& c) { return c.first == alias; }))
                lista += ",\n       " + expressao + " " + alias;
        return Abre("select " + lista +
                    "\n  from vorna.clausula_in k"
                    "\n  join vorna_fin.titulo_receber t on t.sequencial_titulo_receber = k.numero"
                    "\n  join vorna_fin.cliente c on c.codigo_cliente = t.codigo_cliente"
                    "\n  join vorna_fis.empresa e on e.codigo_empresa = t.codigo_empresa"
                    "\n  join vorna_fin.especie_cobranca es on es.id_especie_cobranca = t.id_especie_cobranca"
                    "\n  left join vorna_fin.carteira ca on ca.codigo_carteira = es.codigo_carteira"
                    "\n  left join vorna_fin.banco b on b.codigo_banco = t.codigo_banco"
                    "\n  left join vorna_fin.conta_corrente cc"
                    "\n    on cc.sequencial_conta_corrente = nvl(t.sequencial_conta_corrente, b.sequencial_conta_corrente)"
                    "\n  left join vorna_fin.cep cp on cp.cep = c.cep"
                    "\n  left join vorna_fin.cidade ci on ci.codigo_cidade = cp.codigo_cidade"
                    "\n where k.chave = 10 and t.data_baixa is null"
                    "\n order by t.sequencial_titulo_receber");
    }
    // The bank's observation of the registration query's current title, reopened per row.
    std::unique_ptr<TQuery> Observacao(TQuery& registro) {
        auto q = NovaConsulta(
            "select b.observacao_boleto from vorna_fin.titulo_receber t"
            " join vorna_fin.banco b on b.codigo_banco = t.codigo_banco where t.sequencial_titulo_receber = :TITULO");
        q->BeforeOpen = [&registro](TDataSet* ds) {
            static_cast<TQuery*>(ds)->ParamByName("TITULO").SetAsFloat(
                registro.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat());
        };
        return q;
    }
    // The request query of the titles in key list 10; `extra` adds columns ("'1' conta_homologada").
    std::unique_ptr<TQuery> Solicita(const std::string& extra = "") {
        return Abre("select t.SEQUENCIAL_TITULO_RECEBER, t.VALOR, t.ID_INTEGRACAO_PLUGBOLETO, e.CGC CNPJ" +
                    (extra.empty() ? "" : ", " + extra) +
                    " from vorna_fin.titulo_receber t join vorna_fis.empresa e on e.codigo_empresa = t.codigo_empresa"
                    " where t.sequencial_titulo_receber in (select numero from vorna.clausula_in where chave = 10)"
                    " order by t.sequencial_titulo_receber");
    }

    // Every row of the statement, each column as text.
    std::vector<std::vector<std::string>> Linhas(const std::string& sql) {
        auto q = Abre(sql);
        std::vector<std::vector<std::string>> linhas;
        for (; !q->Eof(); q->Next()) {
            linhas.emplace_back();
            for (int i = 0; i < q->FieldCount(); ++i) linhas.back().push_back(q->Fields()[i]->AsString());
        }
        return linhas;
    }
    std::vector<TLinhaHistorico> Historico() {
        std::vector<TLinhaHistorico> out;
        for (const auto& c : Linhas("select sequencial_titulo_receber, json, json_retorno, resultado, mensagem, usuario"
                                    " from vorna_fin.historico_plugboleto order by id_historico_plugboleto"))
            out.push_back({c[0], c[1], c[2], c[3], c[4], c[5]});
        return out;
    }
    // The texts of every box shown so far.
    std::vector<std::string> Caixas() const {
        std::vector<std::string> out;
        for (const MessageRecord& m : driver_.Messages()) out.push_back(m.text);
        return out;
    }

    std::unique_ptr<TQuery> NovaConsulta(const std::string& sql) {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName("Data_Base");
        q->SQL.SetText(sql);
        return q;
    }
    std::unique_ptr<TQuery> Abre(const std::string& sql) {
        auto q = NovaConsulta(sql);
        q->Open();
        return q;
    }

    PastaTemporaria temporaria_;
    TempDir pasta_{"vorna-plugboleto"};
    UiDriver driver_;

private:
    TRespostaHttps Atende(const TPedidoHttps& p) {
        std::string caminho = p.caminho;
        for (const char* prefixo : kPrefixos)
            if (caminho.rfind(std::string(prefixo) + "/", 0) == 0) caminho = caminho.substr(std::string(prefixo).size());
        std::lock_guard<std::mutex> g(lock_);
        auto it = respostas_.find(p.metodo + " " + caminho);
        if (it == respostas_.end() || it->second.empty()) return {404, "text/plain", "sem roteiro"};
        TRespostaHttps r = it->second.front();
        if (it->second.size() > 1) it->second.pop_front();
        return r;
    }

    std::unique_ptr<TPeerHttps> peer_;
    std::unique_ptr<ScopedSettings> settings_;
    std::mutex lock_;
    std::map<std::string, std::deque<TRespostaHttps>> respostas_;
};

}  // namespace vorna::test
