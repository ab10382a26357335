// The HTTPS client against the local HTTPS peer: what goes out and comes back byte for byte, the
// status convention, certificates and host names always verified, nothing but https reached, no
// header or body in any error text, and a peer that sends without end, trickles or keeps silent
// ending the exchange within the client's limits.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/base/SysUtils.h"
#include "platform/net/HttpClient.h"
#include "tests/support/https_peer.h"
#include "tests/support/memoria.h"
#include "tests/support/processo.h"

namespace vorna::test {
namespace {

// A value easy to recognise: the tests send it as the token-sh header and then search error texts
// for it, so it must not be a string that could turn up in a message by chance.
constexpr const char* kSegredo = "0123456789abcdef0123456789abcdef";

// Gives a test one HTTPS peer and clients set up to trust it. Peer() has to run before Cliente(),
// which dereferences the pointer for the CA file.
class HttpClientTest : public ::testing::Test {
protected:
    // Declared before the peer, so it is destroyed after it: the folder outlives the server that
    // was given its path.
    TempDir pasta{"vorna-http"};
    std::unique_ptr<TPeerHttps> peer;

    // Overwrites opcoes.pasta, so a folder set by the caller has no effect. A second call builds
    // the new peer before the old one is destroyed, and for that moment both share the folder.
    void Peer(TOpcoesPeerHttps opcoes = {}) {
        opcoes.pasta = pasta.path.string();
        peer = std::make_unique<TPeerHttps>(opcoes);
    }
    THttpClient Cliente() {
        THttpClient c;
        c.CAFile = peer->ArquivoCA();
        c.SetHeader("token-sh", kSegredo);
        return c;
    }
};

TEST_F(HttpClientTest, SendsMethodPathQueryHeadersAndBodyBytesAndReadsTheAnswerBack) {
    Peer();
    // Answers 201 to POST and 200 to other methods, so the status the client reports also shows
    // which method the peer saw.
    peer->Roteiro([](const TPedidoHttps& p) {
        // The length is given because a string built from the pointer alone would stop at the NUL:
        // five bytes instead of seven.
        return TRespostaHttps{p.metodo == "POST" ? 201 : 200, "application/pdf", std::string("%PDF-\0\xC9", 7)};
    });
    THttpClient c = Cliente();
    c.SetHeader("Content-Type", "application/json");
    c.SetHeader("cnpj-sh", "1");
    c.SetHeader("CNPJ-SH", "11222333000181");   // replaces the value set before
    // Eight bytes of bracketed text with a lone 0xC9, which is not valid UTF-8, then a NUL, "fim"
    // and the literal's own terminator make 13. A body treated as a C string or re-encoded on the
    // way would not compare equal.
    const std::string corpo("[\"JOS\xC9\"]\0fim", 13);
    THttpResponse r = c.Post(peer->Endereco() + "/api/v1/boletos/lote?x=1", corpo);
    EXPECT_EQ(r.StatusCode, 201);
    EXPECT_EQ(r.StatusLine, "HTTP/1.1 201 Created");
    EXPECT_EQ(r.ContentType, "application/pdf");
    EXPECT_EQ(r.Body, std::string("%PDF-\0\xC9", 7));
    THttpResponse g = c.Get(peer->Endereco() + "/api/v1/boletos?IdIntegracao=ab%2F12,345");
    EXPECT_EQ(g.StatusCode, 200);

    const std::vector<TPedidoHttps> p = peer->Pedidos();
    // Fatal on failure, because p[0] and p[1] are read below without a bounds check.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].metodo, "POST");
    EXPECT_EQ(p[0].caminho, "/api/v1/boletos/lote");
    EXPECT_EQ(p[0].consulta, "x=1");
    EXPECT_EQ(p[0].corpo, corpo);
    EXPECT_EQ(p[0].Cabecalho("content-type"), "application/json");
    // The header was set under two spellings, so this lookup also covers names being matched
    // without regard to case.
    EXPECT_EQ(p[0].Cabecalho("cnpj-sh"), "11222333000181");
    EXPECT_EQ(p[0].Cabecalho("token-sh"), kSegredo);
    // With Expect: 100-continue a client holds the body back until the server gives an interim
    // answer, which costs a wait when none comes.
    EXPECT_FALSE(p[0].TemCabecalho("Expect"));
    EXPECT_EQ(p[1].metodo, "GET");
    EXPECT_EQ(p[1].caminho, "/api/v1/boletos");
    // The query goes out as written: %2F is not decoded to a slash and the comma is not escaped,
    // so callers must encode values themselves.
    EXPECT_EQ(p[1].consulta, "IdIntegracao=ab%2F12,345");
    EXPECT_TRUE(p[1].corpo.empty());
}

TEST_F(HttpClientTest, AStatusOutside2xxRaisesTheProtocolErrorWithStatusAndBody) {
    Peer();
    struct Caso {
        int status;
        const char* linha;
    };
    // The 302 stands with the errors because only 2xx counts as success; a redirect surfaces as an
    // exception carrying its own status line.
    const Caso casos[] = {{400, "HTTP/1.1 400 Bad Request"}, {403, "HTTP/1.1 403 Forbidden"},
                          {500, "HTTP/1.1 500 Internal Server Error"}, {302, "HTTP/1.1 302 Found"}};
    for (const Caso& caso : casos) {
        // One peer serves the whole loop, so its record is emptied first; otherwise the count of
        // one below would fail from the second case on.
        peer->LimpaPedidos();
        peer->Roteiro([&](const TPedidoHttps&) {
            // The body repeats the status, for example {"erro":"403"}, so an answer left over from
            // the previous case would be noticed.
            return TRespostaHttps{caso.status, "application/json", "{\"erro\":\"" + std::to_string(caso.status) + "\"}"};
        });
        THttpClient c = Cliente();
        try {
            c.Post(peer->Endereco() + "/x", "corpo secreto");
            ADD_FAILURE() << caso.status << " did not raise";
        } catch (const EHTTPProtocolError& e) {
            // The three parts of the answer stay apart in the exception: the code is the number,
            // the message is the status line and the error message is the body.
            EXPECT_EQ(e.ErrorCode(), caso.status);
            EXPECT_EQ(e.Message(), caso.linha);
            EXPECT_EQ(e.ErrorMessage(), "{\"erro\":\"" + std::to_string(caso.status) + "\"}");
            EXPECT_STREQ(e.ClassName(), "EHTTPProtocolError");
        }
        // A redirect is not followed: the headers would go wherever it points.
        EXPECT_EQ(peer->Pedidos().size(), 1u) << caso.status;
    }
}

// Every case starts its own peer and must fail before the request is sent, so neither the token
// nor the body reaches the other side.
TEST_F(HttpClientTest, ARefusedPeerGetsNoRequestAndTheErrorHoldsNoHeaderOrBody) {
    struct Caso {
        const char* nome;
        TOpcoesPeerHttps opcoes;
        bool trustCA;
        bool https;
    };
    TOpcoesPeerHttps outraAC;
    outraAC.outraAutoridade = true;
    TOpcoesPeerHttps outroNome;
    outroNome.nomeCertificado = "boletos.exemplo.com.br";
    // Each row departs from a working setup in one point only, so a failure names the check that
    // did not hold.
    const Caso casos[] = {
        {"certificate from another CA", outraAC, true, true},
        {"certificate for another host name", outroNome, true, true},
        {"CA trusted only by the system store", {}, false, true},
        {"plain http address", {}, true, false},
    };
    for (const Caso& caso : casos) {
        Peer(caso.opcoes);
        // The peer is ready to answer 200, so a client that skipped the check would return
        // normally and reach ADD_FAILURE.
        peer->Roteiro([](const TPedidoHttps&) { return TRespostaHttps{200, "text/plain", "ok"}; });
        THttpClient c;
        if (caso.trustCA) c.CAFile = peer->ArquivoCA();
        c.SetHeader("token-sh", kSegredo);
        std::string url = peer->Endereco() + "/api?id=1";
        // Swaps the first five characters, "https", for "http" and keeps host and port, so the
        // address still leads to the running peer.
        if (!caso.https) url.replace(0, 5, "http");
        try {
            c.Post(url, "corpo secreto");
            ADD_FAILURE() << caso.nome << ": no error";
        } catch (const EHTTPError& e) {
            const std::string texto = e.Message();
            EXPECT_EQ(texto.find(kSegredo), std::string::npos) << caso.nome << ": " << texto;
            EXPECT_EQ(texto.find("corpo secreto"), std::string::npos) << caso.nome << ": " << texto;
            // The query is kept out of the message too, as it can carry identifiers; here it is
            // "id=1".
            EXPECT_EQ(texto.find("id=1"), std::string::npos) << caso.nome << ": " << texto;
        }
        EXPECT_TRUE(peer->Pedidos().empty()) << caso.nome;
    }
}

TEST_F(HttpClientTest, AHeaderValueWithALineBreakIsRefusedWithoutItsValue) {
    Peer();
    THttpClient c = Cliente();
    // Sent as it stands, the CRLF would end the token line and make X-Outro a header of its own.
    // The call is outside the try block, so the refusal is expected from Get and not from
    // SetHeader.
    c.SetHeader("token-sh", std::string(kSegredo) + "\r\nX-Outro: 1");
    try {
        c.Get(peer->Endereco() + "/");
        ADD_FAILURE() << "no error";
    } catch (const EHTTPError& e) {
        EXPECT_EQ(std::string(e.Message()).find(kSegredo), std::string::npos) << e.Message();
    }
    EXPECT_TRUE(peer->Pedidos().empty());
}

TEST_F(HttpClientTest, AnAnswerLongerThanTheLimitEndsTheExchangeAndKeepsNothing) {
    // 1048576 bytes, the number expected in the error text below.
    constexpr int64_t kLimite = 1024 * 1024;
    constexpr int64_t k100MB = 100LL * 1024 * 1024;
    Peer();
    struct Caso {
        const char* nome;
        TRespostaHttps resposta;
    };
    // The last two values are the total body size and whether it is announced up front; false
    // means chunked, where the client learns the size only by counting. The 500 row shows that the
    // limit comes before the status error: its message is about size too.
    const Caso casos[] = {
        {"100 MB announced", {200, "application/json", "{\"_dados\":", k100MB, true}},
        {"100 MB PDF announced", {200, "application/pdf", "%PDF-1.4\n", k100MB, true}},
        {"endless chunked body", {200, "application/json", "[", TRespostaHttps::kSemFim, false}},
        {"a refused status with an endless body", {500, "text/plain", "erro ", TRespostaHttps::kSemFim, false}},
        {"one byte over, chunked", {200, "application/json", "", kLimite + 1, false}},
    };
    // Resets the peak before the starting value is read; in the other order, memory used by
    // earlier tests would count in the starting value and hide growth here.
    ZeraPicoMemoria();
    const int64_t inicio = PicoMemoria();
    for (const Caso& caso : casos) {
        peer->Roteiro([&](const TPedidoHttps&) { return caso.resposta; });
        THttpClient c = Cliente();
        c.MaxResponseBytes = kLimite;
        try {
            c.Get(peer->Endereco() + "/api/v1/boletos?x=1");
            ADD_FAILURE() << caso.nome << ": no error";
        } catch (const EHTTPError& e) {
            // The address in the message ends at the path: the "?x=1" of the request is left out.
            EXPECT_EQ(e.Message(), "Falha na requisição HTTPS a " + peer->Endereco() +
                                       "/api/v1/boletos: resposta do serviço maior que 1048576 bytes")
                << caso.nome;
        }
    }
    // A body of exactly the limit is taken whole.
    peer->Roteiro([&](const TPedidoHttps&) { return TRespostaHttps{200, "text/plain", "a", kLimite, false}; });
    THttpClient c = Cliente();
    c.MaxResponseBytes = kLimite;
    // The limit is inclusive: 1048576 bytes pass here, while 1048577 failed in the last row above.
    EXPECT_EQ(c.Get(peer->Endereco() + "/").Body.size(), static_cast<size_t>(kLimite));
    // Bodies of 100 MB and without end, and not 100 MB of memory: what was read is at most the limit.
    const int64_t pico = PicoMemoria();
    EXPECT_LT(pico - inicio, 100LL * 1024 * 1024) << "peak " << pico << " bytes, at the start " << inicio;
}

TEST_F(HttpClientTest, ASilentTricklingOrCutPeerEndsTheExchangeWithinTheWaitsSet) {
    Peer();
    // A listener that takes the connection and never starts TLS.
    const int mudo = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(mudo, 0);
    // Zeroed, so the port is 0 and bind picks a free one; getsockname below reads back which.
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    ASSERT_EQ(::bind(mudo, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
    // No accept follows and none is needed: the kernel completes the TCP handshake for a listening
    // socket, so the client connects and then waits for a TLS answer that never comes.
    ASSERT_EQ(::listen(mudo, 4), 0);
    ASSERT_EQ(::getsockname(mudo, reinterpret_cast<sockaddr*>(&endereco), &tamanho), 0);
    const std::string semTls = "https://127.0.0.1:" + std::to_string(ntohs(endereco.sin_port)) + "/";

    struct Caso {
        const char* nome;
        TRespostaHttps resposta;
        std::string url;   // "" is the peer's
        bool velocidadeMinima;
        // A fragment the error text must contain; it tells which of the limits ended the exchange,
        // not merely that one did.
        const char* motivo;
    };
    TRespostaHttps silencio{200, "application/json", "{}"};
    // Longer than any wait set below, the longest being 10 seconds, so the client has to be the
    // one that gives up.
    silencio.silencio = std::chrono::seconds(60);
    TRespostaHttps gota{200, "application/json", "{\"_dados\":[]}"};
    gota.gotejamento = std::chrono::milliseconds(400);
    // Announces 5000 bytes and is cut at 100, so the client can tell the answer is incomplete and
    // must not return the part it has.
    TRespostaHttps cortado{200, "application/json", "{\"_dados\":[", 5000, true};
    cortado.corte = 100;
    const Caso casos[] = {
        {"an accepted connection that never starts TLS", {}, semTls, false, "SSL connection timeout"},
        {"an answer that never comes", silencio, "", false, "timed out"},
        {"an answer that never comes, with a minimum speed", silencio, "", true, "too slow"},
        {"an answer that trickles", gota, "", true, "too slow"},
        {"an answer cut before its announced length", cortado, "", true, "transfer closed"},
    };
    for (const Caso& caso : casos) {
        peer->Roteiro([&](const TPedidoHttps&) { return caso.resposta; });
        THttpClient c = Cliente();
        c.ConnectTimeoutSeconds = 1;
        // With a minimum speed the total is 10 seconds, well past the 1-second speed window, so
        // "too slow" comes first. Without one, the 2-second total ends the silent answer, and the
        // 1-second connect limit ends the stalled TLS start before it.
        c.TimeoutSeconds = caso.velocidadeMinima ? 10 : 2;
        c.LowSpeedBytesPerSecond = caso.velocidadeMinima ? 100 : 0;
        c.LowSpeedSeconds = 1;
        const std::string url = caso.url.empty() ? peer->Endereco() + "/api" : caso.url;
        try {
            c.Post(url, "corpo secreto");
            ADD_FAILURE() << caso.nome << ": no error";
        } catch (const EHTTPError& e) {
            const std::string texto = e.Message();
            // rfind with position 0 can match only at the start, so this tests the prefix of the
            // message.
            EXPECT_EQ(texto.rfind("Falha na requisição HTTPS a ", 0), 0u) << caso.nome << ": " << texto;
            EXPECT_NE(texto.find(caso.motivo), std::string::npos) << caso.nome << ": " << texto;
            EXPECT_EQ(texto.find("corpo secreto"), std::string::npos) << caso.nome;
        }
    }
    ::close(mudo);
}

TEST(HttpResponseText, DecodesTheBodyByTheContentTypesCharset) {
    struct Caso {
        const char* tipo;
        std::string corpo;
        std::string texto;
    };
    // Without a charset the bytes pass through as UTF-8. With one they are converted: 0xE9 in
    // ISO-8859-1 becomes C3 A9, and 0x80 in windows-1252 becomes the euro sign, E2 82 AC. The
    // parameter is found in any letter case, quoted or not, and after other parameters.
    const Caso casos[] = {
        {"application/json", "\"Jos\xC3\xA9\"", "\"Jos\xC3\xA9\""},
        {"", "\xC3\xA7", "\xC3\xA7"},
        {"application/json; charset=ISO-8859-1", "Jos\xE9", "Jos\xC3\xA9"},
        {"text/plain;Charset=\"windows-1252\"", "\x80 \xC9", "\xE2\x82\xAC \xC3\x89"},
        {"application/json; boundary=x; charset=utf-8", "\xC3\xA9", "\xC3\xA9"},
    };
    for (const Caso& c : casos) {
        THttpResponse r;
        r.ContentType = c.tipo;
        r.Body = c.corpo;
        EXPECT_EQ(r.Text(), c.texto) << c.tipo;
    }
    THttpResponse koi;
    koi.ContentType = "text/plain; charset=koi8-r";
    // A charset the decoder does not support raises an error instead of handing back bytes that
    // would read as wrong letters.
    EXPECT_THROW(koi.Text(), EConvertError);
    // Spaces around the equals sign and the quotes are dropped, and the name comes back in lower
    // case.
    EXPECT_EQ(ContentTypeCharset("text/html; charset = \"UTF-8\""), "utf-8");
}

TEST(PercentEncode, KeepsOnlyTheUnreservedCharacters) {
    EXPECT_EQ(PercentEncode("ab-12_x.y~Z9"), "ab-12_x.y~Z9");
    // The slash, question mark and equals sign are escaped, so a value placed in a URL cannot add
    // a path segment or start a query.
    EXPECT_EQ(PercentEncode("../x?y=1"), "..%2Fx%3Fy%3D1");
    // The percent sign is escaped as well, so text that is already encoded would be encoded twice.
    EXPECT_EQ(PercentEncode("a b,c&d#e%"), "a%20b%2Cc%26d%23e%25");
    // Works byte by byte: one accented letter of two UTF-8 bytes gives two escapes, with hex
    // digits in upper case.
    EXPECT_EQ(PercentEncode("\xC3\xA9"), "%C3%A9");
}

}  // namespace
}  // namespace vorna::test
