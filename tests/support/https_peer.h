// A local HTTPS peer for the tests of the HTTPS client and of the boleto-registration client (and,
// through the demo's stand-in program, for the demo): an HTTPS server on 127.0.0.1 with a throwaway
// certificate authority and a server certificate it signs, both made at run time, so that no key
// material lives in the tree. It records every request (method, raw path and query, headers, body
// bytes) and answers as the test scripts: at once or after a silence, a body of any length sent
// from a small buffer (announced, chunked, endless, cut short or trickling), so that a test of a
// hostile service needs no memory of the size it sends. The CA is written to a PEM file for the
// client to trust.
// The server itself (cpp-httplib over OpenSSL) stays inside https_peer.cpp: only the programs that
// carry the peer link it, never a library.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorna::test {

struct TPedidoHttps {
    std::string metodo;     // "GET", "POST"
    std::string caminho;    // as sent, percent-escapes kept: "/api/v1/boletos"
    std::string consulta;   // as sent, without the "?": "IdIntegracao=ab-12"
    std::vector<std::pair<std::string, std::string>> cabecalhos;
    std::string corpo;      // bytes
    // The value of a header (names compared without letter case); "" when it was not sent.
    std::string Cabecalho(std::string_view nome) const;
    bool TemCabecalho(std::string_view nome) const;
};

struct TRespostaHttps {
    int status = 200;
    std::string tipo = "application/json; charset=utf-8";
    std::string corpo;
    // A body of `tamanho` bytes: `corpo` followed by blanks (kSemFim: it never ends). Announced
    // with its length when `anunciado`, else sent in chunks.
    int64_t tamanho = 0;
    bool anunciado = true;
    // The connection is closed after this many body bytes (-1: it is not).
    int64_t corte = -1;
    // Nothing is sent for this long (the peer's end cuts the wait short).
    std::chrono::milliseconds silencio{0};
    // The body goes one byte at a time, with this pause before each.
    std::chrono::milliseconds gotejamento{0};
    static constexpr int64_t kSemFim = -1;
};

using TRoteiroHttps = std::function<TRespostaHttps(const TPedidoHttps&)>;

struct TOpcoesPeerHttps {
    // Folder of the CA's PEM file ("ca.pem" unless named).
    std::string pasta;
    std::string arquivoCA = "ca.pem";
    // What the server certificate is issued for: an IP address or a DNS name.
    std::string nomeCertificado = "127.0.0.1";
    // The server certificate is signed by a second CA, not by the one written to the file.
    bool outraAutoridade = false;
};

class TPeerHttps {
public:
    explicit TPeerHttps(const TOpcoesPeerHttps& opcoes);
    ~TPeerHttps();
    TPeerHttps(const TPeerHttps&) = delete;
    TPeerHttps& operator=(const TPeerHttps&) = delete;

    // "https://127.0.0.1:<port>"
    std::string Endereco() const;
    const std::string& ArquivoCA() const;
    // Answers every request from now on; without a script every request gets 404.
    void Roteiro(TRoteiroHttps roteiro);
    std::vector<TPedidoHttps> Pedidos() const;
    void LimpaPedidos();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vorna::test
