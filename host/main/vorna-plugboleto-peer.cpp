// vorna-plugboleto-peer <folder>: a small stand-in of the boleto-registration service for the
// demo, on the tests' local HTTPS peer. It makes a throwaway CA in the folder
// ("plugboleto-ca.pem"), listens on loopback only, prints its base address on standard output and
// serves until its standard input closes. Every request must carry the software house's CNPJ and
// token of the settings file ([plugboleto] of $VORNA_SETTINGS); the service's four base addresses
// are four path prefixes of the one server.
#include <cairo-pdf.h>
#include <cairo.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Cp1252.h"
#include "platform/base/Settings.h"
#include "tests/support/https_peer.h"

namespace {

using json = nlohmann::ordered_json;
using vorna::test::TPedidoHttps;
using vorna::test::TRespostaHttps;

// Atende treats a prefix containing "download" as the print-download address and the others as the
// API address, so the spelling of these entries decides the routing.
constexpr const char* kPrefixos[] = {"/producao", "/homologacao", "/download-producao", "/download-homologacao"};

// Turns %XX escapes back into bytes, for example "prot%2D1" into "prot-1". A '%' without two
// characters after it is copied as it stands, and '+' is not turned into a space.
std::string PercentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            const std::string hex = s.substr(i + 1, 2);
            char* end = nullptr;
            const long v = std::strtol(hex.c_str(), &end, 16);
            // Both characters must have been consumed as hexadecimal: in "%4G" strtol stops after
            // the 4, so the '%' is kept as plain text.
            if (end == hex.c_str() + 2) {
                out += static_cast<char>(v);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// The result has at least one element: an empty string gives one empty piece, and "a,,b" gives
// "a", "" and "b".
std::vector<std::string> Separa(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t next; (next = s.find(sep, at)) != std::string::npos; at = next + 1) out.push_back(s.substr(at, next - at));
    out.push_back(s.substr(at));
    return out;
}

// dump() throws on strings that are not valid UTF-8, so text from a request has to pass through Le
// before it ends up in a reply.
TRespostaHttps Json(int status, const json& j) { return {status, "application/json; charset=utf-8", j.dump()}; }

// One PDF page per boleto, with the data the service received for it.
std::string Pdf(const std::vector<json>& boletos) {
    std::string bytes;
    // Cairo hands over the PDF in pieces through this callback. It captures nothing, so that it
    // converts to a C function pointer; the target string arrives as the closure argument instead.
    auto escreve = [](void* destino, const unsigned char* data, unsigned int n) {
        static_cast<std::string*>(destino)->append(reinterpret_cast<const char*>(data), n);
        return CAIRO_STATUS_SUCCESS;
    };
    // The size is in points of 1/72 inch. The surface keeps the address of bytes, which must
    // therefore outlive it.
    cairo_surface_t* s = cairo_pdf_surface_create_for_stream(escreve, &bytes, 595, 300);
    cairo_t* cr = cairo_create(s);
    for (const json& b : boletos) {
        // A missing field or one that is not a string prints as empty text, since
        // get<std::string>() would throw on a number or null.
        const auto campo = [&b](const char* chave) {
            auto it = b.find(chave);
            return it == b.end() || !it->is_string() ? std::string() : it->get<std::string>();
        };
        const std::vector<std::string> linhas = {
            "Boleto registrado (servico de demonstracao)",
            "Beneficiario: conta " + campo("CedenteContaNumero") + "-" + campo("CedenteContaNumeroDV") + ", banco " +
                campo("CedenteContaCodigoBanco"),
            "Pagador: " + campo("SacadoNome") + " (" + campo("SacadoCPFCNPJ") + ")",
            "Nosso numero: " + campo("TituloNossoNumero") + "   Documento: " + campo("TituloNumeroDocumento"),
            "Vencimento: " + campo("TituloDataVencimento") + "   Valor: R$ " + campo("TituloValor"),
            "Id de integracao: " + campo("idintegracao"),
            campo("TituloMensagem01"),
            campo("TituloMensagem02"),
        };
        cairo_set_font_size(cr, 12);
        // The eight lines start at 40 and step by 24, so the last baseline is at 208, inside the
        // page height of 300. Added lines need the same check.
        double y = 40;
        for (const std::string& l : linhas) {
            cairo_move_to(cr, 30, y);
            cairo_show_text(cr, l.c_str());
            y += 24;
        }
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing the surface writes the rest of the PDF through escreve, so it has to happen before
    // bytes is returned.
    cairo_surface_finish(s);
    cairo_surface_destroy(s);
    return bytes;
}

// Keeps its state in memory only: Inclui stores boletos under new ids, Consulta looks them up,
// Imprime groups them under a protocol and Baixa renders that group as a PDF. Atende is the single
// way in, and it checks the credentials and takes the lock for the others.
class TServico {
public:
    TServico(std::string cnpj, std::string token) : cnpj_(std::move(cnpj)), token_(std::move(token)) {}

    TRespostaHttps Atende(const TPedidoHttps& p) {
        if (p.Cabecalho("cnpj-sh") != cnpj_ || p.Cabecalho("token-sh") != token_)
            return Json(401, {{"_status", "erro"}, {"_mensagem", "Software house não autorizada"}});
        // Stays empty when no prefix matches, and the request then falls through to the final 404.
        std::string caminho;
        bool download = false;
        for (const char* prefixo : kPrefixos)
            if (p.caminho.rfind(std::string(prefixo) + "/", 0) == 0) {
                caminho = p.caminho.substr(std::string(prefixo).size());
                download = std::string(prefixo).find("download") != std::string::npos;
            }
        // The private handlers read and change the maps and the counter without locking, so the
        // lock is held here until the reply is built, PDF rendering included.
        std::lock_guard<std::mutex> g(lock_);
        // The 31 below is the length of this path literal, leaving just the protocol; the two must
        // change together.
        if (download && p.metodo == "GET" && caminho.rfind("/api/v1/boletos/impressao/lote/", 0) == 0)
            return Baixa(PercentDecode(caminho.substr(31)));
        if (download) return Json(404, {{"_status", "erro"}, {"_mensagem", "Recurso não encontrado"}});
        if (p.metodo == "POST" && caminho == "/api/v1/boletos/lote") return Inclui(p.corpo);
        if (p.metodo == "GET" && caminho == "/api/v1/boletos") return Consulta(p.consulta);
        if (p.metodo == "POST" && caminho == "/api/v1/boletos/impressao/lote") return Imprime(p.corpo);
        // Answers success with empty lists without reading the body; stored boletos remain stored.
        if (p.metodo == "POST" && caminho == "/api/v1/boletos/descarta/lote")
            return Json(200, {{"_status", "sucesso"}, {"_dados", {{"_sucesso", json::array()}, {"_falha", json::array()}}}});
        return Json(404, {{"_status", "erro"}, {"_mensagem", "Recurso não encontrado"}});
    }

private:
    // Parsing runs with exceptions off: bad JSON gives a discarded value, which is neither array
    // nor object, so callers detect it by testing the type.
    static json Le(const std::string& corpo) {
        return json::parse(vorna::DecodeCp1252(corpo), nullptr, false);
    }

    // Each boleto is judged alone. With three sent and the second lacking SacadoCPFCNPJ, the
    // others are stored as pb-1 and pb-2, and the reply is still HTTP 200 but with _status "erro"
    // and one entry in _falha.
    TRespostaHttps Inclui(const std::string& corpo) {
        const json boletos = Le(corpo);
        if (!boletos.is_array()) return Json(400, {{"_status", "erro"}, {"_mensagem", "JSON inválido"}});
        json sucesso = json::array(), falha = json::array();
        for (json b : boletos) {
            // The object test comes first because value() throws on any other JSON type.
            if (!b.is_object() || b.value("SacadoCPFCNPJ", std::string()).empty()) {
                falha.push_back({{"_dados", json::object()}, {"_erro", {{"erros", {{"SacadoCPFCNPJ", "CPF/CNPJ obrigatório"}}}}}});
                continue;
            }
            const std::string id = "pb-" + std::to_string(++ultimoId_);
            // The id is also written into the stored copy, where Pdf reads it for the printed
            // page.
            b["idintegracao"] = id;
            boletos_[id] = b;
            sucesso.push_back({{"idintegracao", id}, {"situacao", "SALVO"}, {"TituloNossoNumero", b.value("TituloNossoNumero", "")}});
        }
        return Json(200, {{"_status", falha.empty() ? "sucesso" : "erro"}, {"_dados", {{"_sucesso", sucesso}, {"_falha", falha}}}});
    }

    TRespostaHttps Consulta(const std::string& consulta) {
        json dados = json::array();
        for (const std::string& par : Separa(consulta, '&')) {
            const size_t igual = par.find('=');
            const std::string chave = par.substr(0, igual);
            // The test for a missing '=' must precede the substr below: npos + 1 wraps to 0 and
            // would take the whole piece as the id list.
            if (igual == std::string::npos || (chave != "IdIntegracao" && chave != "idIntegracao")) continue;
            // Ids are split before decoding, so only a literal comma separates them. Unknown ids
            // are left out of the reply.
            for (const std::string& id : Separa(par.substr(igual + 1), ',')) {
                auto it = boletos_.find(PercentDecode(id));
                if (it != boletos_.end())
                    dados.push_back({{"idintegracao", it->first}, {"situacao", "EMITIDO"}, {"motivo", ""},
                                     {"TituloNossoNumero", it->second.value("TituloNossoNumero", "")}});
            }
        }
        return Json(200, {{"_status", "sucesso"}, {"_dados", dados}});
    }

    TRespostaHttps Imprime(const std::string& corpo) {
        const json pedido = Le(corpo);
        std::vector<json> boletos;
        // contains() guards the lookup, since operator[] on a const object requires the key to
        // exist.
        if (pedido.is_object() && pedido.contains("Boletos") && pedido["Boletos"].is_array())
            for (const json& id : pedido["Boletos"]) {
                // An id sent as a number is looked up by its JSON text, so 12 becomes "12".
                auto it = boletos_.find(id.is_string() ? id.get<std::string>() : id.dump());
                if (it != boletos_.end()) boletos.push_back(it->second);
            }
        if (boletos.empty()) return Json(400, {{"_status", "erro"}, {"_mensagem", "Nenhum boleto a imprimir"}});
        // Entries are never removed from impressoes_, so its size plus one gives an unused number,
        // starting with prot-1.
        const std::string protocolo = "prot-" + std::to_string(impressoes_.size() + 1);
        // Stores copies of the boletos, independent of boletos_ from here on.
        impressoes_[protocolo] = boletos;
        return Json(200, {{"_status", "sucesso"}, {"_dados", {{"situacao", "PROCESSADO"}, {"protocolo", protocolo}}}});
    }

    // The protocol is not used up: each download renders the PDF again from the stored copies.
    TRespostaHttps Baixa(const std::string& protocolo) {
        auto it = impressoes_.find(protocolo);
        if (it == impressoes_.end()) return Json(404, {{"_status", "erro"}, {"_mensagem", "Protocolo não encontrado"}});
        return {200, "application/pdf", Pdf(it->second)};
    }

    std::string cnpj_, token_;
    std::mutex lock_;
    int ultimoId_ = 0;
    std::map<std::string, json> boletos_;
    std::map<std::string, std::vector<json>> impressoes_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: vorna-plugboleto-peer <pasta>\n");
        return 2;
    }
    try {
        const vorna::TSettings settings;
        TServico servico(settings.Require("plugboleto", "cnpj_sh"), settings.Require("plugboleto", "token_sh"));
        vorna::test::TOpcoesPeerHttps opcoes;
        opcoes.pasta = argv[1];
        opcoes.arquivoCA = "plugboleto-ca.pem";
        // Declared after servico, so it is destroyed first; the handler below holds a reference to
        // servico.
        vorna::test::TPeerHttps peer(opcoes);
        peer.Roteiro([&servico](const TPedidoHttps& p) { return servico.Atende(p); });
        std::printf("%s\n", peer.Endereco().c_str());
        // Standard output is fully buffered on a pipe, so without the flush a parent process would
        // wait for the address while this one waits for input.
        std::fflush(stdout);
        // Serves until whoever started it closes its input (or goes away).
        for (int c; (c = std::getchar()) != EOF;) {
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorna-plugboleto-peer: %s\n", e.what());
        return 1;
    }
}
