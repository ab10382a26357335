// The local HTTPS peer: certificates made with OpenSSL's API at start-up, cpp-httplib's SSLServer
// on a free loopback port in a thread of its own, every request recorded under a lock.
#include "tests/support/https_peer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace vorna::test {

namespace {

// Builds a throw-away certificate chain, listens with it over TLS and plays scripted answers,
// including slow, oversized and truncated ones. The constructor writes the CA file and binds the
// port before it starts the listening thread. From there httplib's workers pass requests to
// Impl::Atende, which records them, runs the script and either sets a short body whole or lets
// Longo stream it through Escreve. The script, the recorded requests and the stop flag are shared
// between the test's thread and the workers under Impl::lock, and the condition variable wakes
// answers that are sleeping when the peer is destroyed.
struct KeyFree { void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); } };
struct CertFree { void operator()(X509* x) const { X509_free(x); } };
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// Throws on a failed step. Its calls come before the listening thread starts, so an exception out
// of the constructor never destroys a joinable std::thread.
void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("peer HTTPS: ") + what);
}

Key NewKey() {
    Key k(EVP_EC_gen("P-256"));
    Check(k != nullptr, "chave não gerada");
    return k;
}

// The issuer goes into the context because "keyid" copies the key identifier from it; a
// self-signed certificate passes itself. X509_add_ext appends (-1) a copy, so the extension made
// here is still ours to free.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    Check(ext != nullptr, "extensão do certificado");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for `nome`, signed by the issuer's key (itself when issuer is null).
Cert NewCert(const std::string& nome, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, bool ca) {
    Cert cert(X509_new());
    Check(cert != nullptr, "certificado");
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    Check(RAND_bytes(serial, sizeof serial) == 1, "número de série");
    // With the top bit clear the serial fits in 16 bytes of DER; a first byte of 0xFF, here turned
    // into 0x7F, would need a zero byte before it to stay positive.
    serial[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Validity starts an hour ago, so a client whose clock runs slightly behind still accepts the
    // certificate; it ends two days from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2 * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Vorna testes"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(nome.c_str()), -1, -1, 0);
    // When self-signed, the issuer name is copied from this same certificate, so the subject
    // entries must already be in place.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    // The hash is taken over the public key, so the key must be set first. A CA needs this
    // identifier because the certificates it signs copy it as their authority key identifier.
    AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (ca) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        in_addr ip{};
        const bool isIp = inet_pton(AF_INET, nome.c_str(), &ip) == 1;
        AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid");
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        AddExtension(cert.get(), signer, NID_subject_alt_name, (isIp ? "IP:" : "DNS:") + nome);
    }
    // Signing comes last because the signature covers every field and extension above. X509_sign
    // returns the signature's length, 0 on failure.
    Check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "assinatura");
    return cert;
}

std::string Pem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    // The data belongs to the BIO and has no terminating zero, so it is copied by length before
    // the BIO is freed.
    const long n = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<size_t>(n));
    BIO_free(bio);
    return out;
}

// httplib passes the connection's addresses as headers of its own.
bool CabecalhoDoServidor(const std::string& nome) {
    return nome == "REMOTE_ADDR" || nome == "REMOTE_PORT" || nome == "LOCAL_ADDR" || nome == "LOCAL_PORT";
}

bool MesmoNome(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The blanks every long body is cut from.
constexpr size_t kPedaco = 64 * 1024;
// One buffer serves all answers and is only read. Escreve never asks for more than kPedaco bytes
// at a time, which keeps its reads inside it.
const std::string& Brancos() {
    static const std::string brancos(kPedaco, ' ');
    return brancos;
}

}  // namespace

// A repeated header gives its first value. A header sent empty also gives "", so TemCabecalho is
// what tells it from an absent one.
std::string TPedidoHttps::Cabecalho(std::string_view nome) const {
    for (const auto& [n, v] : cabecalhos)
        if (MesmoNome(n, nome)) return v;
    return "";
}

bool TPedidoHttps::TemCabecalho(std::string_view nome) const {
    for (const auto& c : cabecalhos)
        if (MesmoNome(c.first, nome)) return true;
    return false;
}

struct TPeerHttps::Impl {
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int porta = 0;
    std::string arquivoCA;
    mutable std::mutex lock;
    std::condition_variable fim;
    bool parando = false;
    TRoteiroHttps roteiro;
    std::vector<TPedidoHttps> pedidos;

    // Waits for the time or the peer's end; false when the peer is ending.
    bool Espera(std::chrono::milliseconds tempo) {
        std::unique_lock<std::mutex> g(lock);
        // wait_for returns the predicate's value, hence the negation. The predicate is also tested
        // before sleeping, so a wait begun after the end was signalled returns at once.
        return !fim.wait_for(g, tempo, [this] { return parando; });
    }
    bool Parando() {
        std::lock_guard<std::mutex> g(lock);
        return parando;
    }

    // Writes body bytes [de, ate) of the answer: its text, then blanks; one byte at a time when it
    // trickles. False when the client or the peer went away.
    bool Escreve(const TRespostaHttps& r, int64_t de, int64_t ate, httplib::DataSink& sink) {
        while (de < ate) {
            if (Parando()) return false;
            if (r.gotejamento.count() > 0 && !Espera(r.gotejamento)) return false;
            // With a 10-byte text and the range [0, 100), the first pass is clipped to the 10
            // bytes of text and the second writes 90 blanks; when trickling, each pass writes 1
            // byte after its pause.
            size_t n = r.gotejamento.count() > 0 ? 1 : static_cast<size_t>(std::min<int64_t>(ate - de, kPedaco));
            const char* dados;
            if (de < static_cast<int64_t>(r.corpo.size())) {
                dados = r.corpo.data() + de;
                n = std::min(n, r.corpo.size() - static_cast<size_t>(de));
            } else {
                dados = Brancos().data();
            }
            if (!sink.write(dados, n)) return false;
            de += static_cast<int64_t>(n);
        }
        return true;
    }

    void Longo(const TRespostaHttps& r, httplib::Response& res) {
        const int64_t total = r.tamanho == TRespostaHttps::kSemFim ? INT64_MAX : r.tamanho;
        // A cut at or past the end counts as no cut: size 100 with cut 200 gives 100, equal to the
        // total. Size 100 with cut 40 announces 100 bytes, sends 40 and hangs up.
        const int64_t corte = r.corte >= 0 ? std::min(r.corte, total) : total;
        if (r.anunciado) {
            // httplib calls the provider after Atende has returned, so the answer is captured by
            // copy; a reference would dangle.
            res.set_content_provider(static_cast<size_t>(total), r.tipo,
                                     [this, r, corte, total](size_t offset, size_t length, httplib::DataSink& sink) {
                                         const int64_t de = static_cast<int64_t>(offset);
                                         const int64_t ate = std::min(de + static_cast<int64_t>(length), corte);
                                         if (!Escreve(r, de, ate, sink)) return false;
                                         // A cut body hangs up where it is cut.
                                         return ate < corte || corte == total;
                                     });
            return;
        }
        // Each call sends at most 64 KiB and httplib calls again with the advanced offset, so an
        // endless body uses no more memory than a short one.
        res.set_chunked_content_provider(r.tipo, [this, r, corte, total](size_t offset, httplib::DataSink& sink) {
            const int64_t de = static_cast<int64_t>(offset);
            const int64_t ate = std::min(de + static_cast<int64_t>(kPedaco), corte);
            if (!Escreve(r, de, ate, sink)) return false;
            if (ate >= corte) {
                // A cut body ends without its last chunk; a whole one with it.
                if (corte == total) sink.done();
                return corte == total;
            }
            return true;
        });
    }

    void Atende(const httplib::Request& req, httplib::Response& res) {
        TPedidoHttps p;
        p.metodo = req.method;
        // Splits the raw target at the first "?": "/a?x=1" gives "/a" and "x=1". Without one,
        // substr(0, npos) keeps the whole target.
        const size_t q = req.target.find('?');
        p.caminho = req.target.substr(0, q);
        if (q != std::string::npos) p.consulta = req.target.substr(q + 1);
        for (const auto& [n, v] : req.headers)
            if (!CabecalhoDoServidor(n)) p.cabecalhos.emplace_back(n, v);
        p.corpo = req.body;
        TRoteiroHttps r;
        {
            // The script is copied out and run without the lock, so it may itself call Pedidos()
            // or Roteiro(), which would otherwise deadlock. Requests served in parallel may run it
            // at the same time, so state it captures by reference needs its own protection.
            std::lock_guard<std::mutex> g(lock);
            pedidos.push_back(p);
            r = roteiro;
        }
        TRespostaHttps resposta{404, "text/plain", "sem roteiro"};
        if (r) resposta = r(p);
        if (resposta.silencio.count() > 0) Espera(resposta.silencio);
        res.status = resposta.status;
        const bool longo = resposta.tamanho != 0 || resposta.corte >= 0 || resposta.gotejamento.count() > 0;
        if (!longo) {
            res.set_content(resposta.corpo, resposta.tipo.c_str());
            return;
        }
        // A cut or trickled answer with no size takes its text's length: 12 bytes of text with cut
        // 5 announces 12 and sends 5.
        if (resposta.tamanho == 0) resposta.tamanho = static_cast<int64_t>(resposta.corpo.size());
        Longo(resposta, res);
    }
};

TPeerHttps::TPeerHttps(const TOpcoesPeerHttps& opcoes) : impl_(std::make_unique<Impl>()) {
    Key caKey = NewKey();
    Cert ca = NewCert("Vorna AC de testes", caKey.get(), nullptr, nullptr, true);
    Key outraKey;
    Cert outra;
    if (opcoes.outraAutoridade) {
        outraKey = NewKey();
        outra = NewCert("Vorna outra AC", outraKey.get(), nullptr, nullptr, true);
    }
    Key serverKey = NewKey();
    // The file always receives the first CA, so with outraAutoridade a client trusting that file
    // cannot build a chain to the server's certificate.
    X509* emissor = outra ? outra.get() : ca.get();
    EVP_PKEY* chaveEmissor = outra ? outraKey.get() : caKey.get();
    Cert server = NewCert(opcoes.nomeCertificado, serverKey.get(), emissor, chaveEmissor, false);

    impl_->arquivoCA = opcoes.pasta + "/" + opcoes.arquivoCA;
    {
        std::ofstream out(impl_->arquivoCA, std::ios::binary | std::ios::trunc);
        out << Pem(ca.get());
        Check(static_cast<bool>(out), "arquivo da AC não gravado");
    }
    impl_->server = std::make_unique<httplib::SSLServer>(server.get(), serverKey.get());
    Check(impl_->server->is_valid(), "servidor TLS inválido");
    // The handlers and the thread keep this raw pointer; it stays valid because the destructor
    // joins the thread before impl_ is released.
    Impl* impl = impl_.get();
    auto atende = [impl](const httplib::Request& req, httplib::Response& res) { impl->Atende(req, res); };
    impl_->server->Get(".*", atende);
    impl_->server->Post(".*", atende);
    // Binding here, not in the thread, makes the port known before Endereco() can be called.
    impl_->porta = impl_->server->bind_to_any_port("127.0.0.1");
    Check(impl_->porta > 0, "porta não aberta");
    impl_->thread = std::thread([impl] {
        // A client that hangs up mid-answer makes the next write fail with EPIPE, not kill the
        // program: the signal is blocked in this thread and in the workers it starts.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        impl->server->listen_after_bind();
    });
    // stop() reaches only a server that is already listening.
    for (int i = 0; i < 5000 && !impl_->server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TPeerHttps::~TPeerHttps() {
    {
        // The flag changes under the lock so that a worker about to sleep cannot miss the
        // notification. Waking the sleepers matters before the join, since listening ends only
        // once the workers have finished.
        std::lock_guard<std::mutex> g(impl_->lock);
        impl_->parando = true;
    }
    impl_->fim.notify_all();
    impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string TPeerHttps::Endereco() const { return "https://127.0.0.1:" + std::to_string(impl_->porta); }

const std::string& TPeerHttps::ArquivoCA() const { return impl_->arquivoCA; }

void TPeerHttps::Roteiro(TRoteiroHttps roteiro) {
    // Requests already being answered keep the copy of the script they took.
    std::lock_guard<std::mutex> g(impl_->lock);
    impl_->roteiro = std::move(roteiro);
}

std::vector<TPedidoHttps> TPeerHttps::Pedidos() const {
    // Returns a copy, so the caller can go through it while new requests are being recorded.
    std::lock_guard<std::mutex> g(impl_->lock);
    return impl_->pedidos;
}

void TPeerHttps::LimpaPedidos() {
    std::lock_guard<std::mutex> g(impl_->lock);
    impl_->pedidos.clear();
}

}  // namespace vorna::test
