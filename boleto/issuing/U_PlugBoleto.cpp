/*
 * Registers bank slips with an HTTP service, fetches their PDFs, and keeps the resulting ids,
 * files and log rows in the database. A screen operation opens one TConexao from its query, which
 * fixes the headers, limits and environment for the whole run, then walks the rows. Registration
 * posts one title at a time and stores the returned id on the title; consulting and batch printing
 * start from that stored id, ask for a print protocol and download the PDF under it. Answers are
 * masked before they are parsed, and each single-title exchange leaves a log row. The mapping
 * tables must be loaded before any body is built.
 */
#include "boleto/issuing/U_PlugBoleto.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

#include "boleto/issuing/U_MapeamentoDadosPlugBoleto.h"
#include "platform/db/ReservaEnvio.h"
#include "frame/U_Funcoes.h"
#include "platform/base/Cp1252.h"
#include "platform/base/DateTime.h"
#include "platform/base/Settings.h"
#include "platform/base/StringList.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/net/HttpClient.h"
#include "platform/report/AtomicFile.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"

namespace vorna {

using json = nlohmann::ordered_json;

namespace {

constexpr const char* kSucesso = "Sucesso";
constexpr const char* kErro = "Erro";
constexpr const char* kSemDados = "Atenção boleto não processado! Objeto _dados não encontrado";
constexpr const char* kSemPdf = "Atenção boleto não processado! Arquivo PDF não recebido";
constexpr const char* kBoletoEmFalha = "Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.";
constexpr const char* kErroLote = "Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ";
constexpr const char* kArquivoLote = "VELTRANOPlugBoleto.pdf";
constexpr const char* kCamposObrigatorios =
    "Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios.";
constexpr const char* kContaInvalida = "Número do Banco, Conta e/ou Dígito Verificador Inválidos. ";
// The service renders the PDF after the print request; the client waits this long, once.
constexpr std::chrono::milliseconds kEsperaPdf{100};
// The width of ID_INTEGRACAO_PLUGBOLETO: a longer id is no id the title can keep.
constexpr int kTamanhoId = 100;

// The limits of the [plugboleto] settings, with their defaults.
struct TLimite {
    const char* chave;
    int64_t padrao;
};
constexpr TLimite kLimiteResposta{"limite_resposta", 8 * 1024 * 1024};   // bytes of one answer
constexpr TLimite kTempoConexao{"tempo_conexao", 10};                    // seconds, with the TLS handshake
// This caps an exchange even when the speed rule below is met: at exactly 256 bytes per second, 60
// seconds bring 15,360 bytes, far under the size limit, and the exchange ends there.
constexpr TLimite kTempoTotal{"tempo_total", 60};                        // seconds of one exchange
constexpr TLimite kVelocidadeMinima{"velocidade_minima", 256};           // bytes per second ...
constexpr TLimite kTempoVelocidadeMinima{"tempo_velocidade_minima", 15}; // ... for this many seconds
constexpr TLimite kLimiteLog{"limite_log", 16384};                       // characters of a log column

// A limit's value: a whole number from 1 on; anything else is the settings' error, naming it.
int64_t Limite(const TSettings& settings, const TLimite& limite) {
    // The INT32_MAX ceiling lets CriarHTTPPlugBoleto narrow the seconds and speeds to int without
    // loss.
    return settings.ReadWholeNumber(kSecaoPlugBoleto, limite.chave, limite.padrao, 1, INT32_MAX);
}

// ---- the token in texts that leave the client

// A character of a JSON text as a reader takes it: a byte, or one byte of what an escape stands
// for, with where its spelling starts in the text.
struct TLido {
    char c;
    uint32_t de;
};

// Gives 0 to 15, or -1 for a character that is no hex digit; LeEscapes uses the -1 to give up on
// the escape.
int Hexa(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AcrescentaUtf8(std::vector<TLido>& out, uint32_t cp, uint32_t de) {
    const std::string bytes = Utf8Char(cp);
    for (char b : bytes) out.push_back({b, de});
}

// The text read as a JSON reader reads its escapes (\u0066 is f, \/ is /); other bytes as they are.
std::vector<TLido> LeEscapes(std::string_view t) {
    std::vector<TLido> out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size();) {
        const auto de = static_cast<uint32_t>(i);
        if (t[i] == '\\' && i + 5 < t.size() && t[i + 1] == 'u') {
            int cp = 0;
            for (size_t k = i + 2; k < i + 6 && cp >= 0; ++k) cp = Hexa(t[k]) < 0 ? -1 : cp * 16 + Hexa(t[k]);
            if (cp >= 0) {
                AcrescentaUtf8(out, static_cast<uint32_t>(cp), de);
                i += 6;
                continue;
            }
        }
        if (t[i] == '\\' && i + 1 < t.size()) {
            // The two strings run in parallel: position k in kDe is the letter after the
            // backslash, position k in kPara what it stands for. An escaped backslash consumes
            // both characters, so the second one cannot open another escape: two backslashes and
            // u0066 read as one backslash and the text u0066.
            static constexpr std::string_view kDe = "\"\\/bfnrt", kPara = "\"\\/\b\f\n\r\t";
            const size_t k = kDe.find(t[i + 1]);
            if (k != std::string_view::npos) {
                out.push_back({kPara[k], de});
                i += 2;
                continue;
            }
        }
        out.push_back({t[i], de});
        ++i;
    }
    return out;
}

// Folds ASCII letters only, whatever the locale; bytes of accented characters pass unchanged.
char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The text with the token masked wherever a reader of the text would find it: as it stands, with
// any of its characters written as a JSON escape, in either letter case.
std::string MascaraToken(std::string_view texto, std::string_view token) {
    // An empty token would match at every position and has no last character, so the loop below
    // could not advance. The offsets in TLido are 32 bits wide, hence the limit on the size.
    if (token.empty() || texto.size() >= UINT32_MAX) return std::string(texto);
    const std::vector<TLido> lidos = LeEscapes(texto);
    auto igual = [](const TLido& l, char c) { return Minuscula(l.c) == Minuscula(c); };
    std::string out;
    size_t copiado = 0;
    for (auto it = lidos.begin();;) {
        it = std::search(it, lidos.end(), token.begin(), token.end(), igual);
        if (it == lidos.end()) break;
        const auto ultimo = it + static_cast<long>(token.size()) - 1;
        // The match ends where the spelling of its last character ends.
        auto depois = ultimo + 1;
        while (depois != lidos.end() && depois->de == ultimo->de) ++depois;
        const size_t fim = depois == lidos.end() ? texto.size() : depois->de;
        if (it->de >= copiado) {
            out.append(texto.substr(copiado, it->de - copiado));
            out += "********";
        }
        copiado = std::max(copiado, fim);
        // Resumes after the whole spelling of the match, so two matches never overlap.
        it = depois;
    }
    // The rest after the last match; without a match copiado is still 0 and the text comes out
    // unchanged.
    out.append(texto.substr(std::min(copiado, texto.size())));
    return out;
}

// At most `limite` characters of a text kept in the log, saying when it was cut.
std::string Excerto(const std::string& texto, int64_t limite) {
    const int tamanho = Length(texto);
    if (tamanho <= limite) return texto;
    // The note comes on top of the limit: with limite 10, a text of 25 characters becomes its
    // first 10 plus " [... cortado: 25 caracteres]". A column sized to the limit alone would not
    // hold it.
    return Copy(texto, 1, static_cast<int>(limite)) + " [... cortado: " + std::to_string(tamanho) + " caracteres]";
}

// Writes compact JSON on one line and leaves accents unescaped. The replace handler turns invalid
// UTF-8 into the replacement character; with the default handler dump would throw, and a stray
// byte in a title or an answer would end the operation.
std::string Escreve(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

json LeJSON(const std::string& texto) {
    try {
        return json::parse(texto);
    } catch (const json::exception& e) {
        // The parser's message can quote the last piece of the answer it read, so this text needs
        // the same masking as the answer itself.
        throw EConvertError(std::string("A resposta do serviço de boletos não é um JSON válido: ") + e.what());
    }
}

// Accepts null and non-objects so that lookups can be chained: the first level that is absent
// turns the rest of the path into null instead of throwing. The pointer leads into the caller's
// document and is valid only while that document lives unchanged.
const json* Membro(const json* o, const char* chave) {
    if (!o || !o->is_object()) return nullptr;
    auto it = o->find(chave);
    return it == o->end() ? nullptr : &*it;
}

// Null for an empty array and for anything that is no array, so it fits into a chain of Membro
// calls.
const json* Primeiro(const json* a) { return a && a->is_array() && !a->empty() ? &(*a)[0] : nullptr; }

// A string's characters; any other value as JSON text; nothing as "".
std::string TextoDe(const json* v) {
    if (!v || v->is_null()) return "";
    if (v->is_string()) return v->get<std::string>();
    return Escreve(*v);
}

// Only an array without elements counts as empty; null, an empty object or an empty string does
// not.
bool Vazio(const json& a) { return a.is_array() && a.empty(); }

// Array "_dados" of a consult answer.
json DadosConsulta(const std::string& resposta) {
    const json lido = LeJSON(resposta);
    const json* dados = Membro(&lido, "_dados");
    if (!dados) throw Exception(kSemDados);
    // Returned by value, because dados points into lido, which ends with this function.
    return *dados;
}

// One operation's settings, HTTPS client and environment. The token is masked in every text that
// leaves the client: the answers before they are read, and what is made of them (error lines,
// log columns, boxes, raised errors) once more, since reading turns escapes into characters.
struct TConexao {
    // Must stay the first member: members are initialised in declaration order, and the four below
    // are built from it. servicos owns its settings, so it gets a second object on the same file.
    TSettings settings;
    TServicosPlugBoleto servicos;
    std::unique_ptr<THttpClient> http;
    std::string token;
    int64_t limiteLog;

    // The CNPJ header and the environment are read from the row the query stands on now. Callers
    // that want the first row must move there before constructing.
    explicit TConexao(TDataSet* query)
        : servicos(std::make_unique<TSettings>(settings.FileName())),
          http(CriarHTTPPlugBoleto(query, settings)),
          token(settings.Read(kSecaoPlugBoleto, "token_sh", "")),
          limiteLog(Limite(settings, kLimiteLog)) {
        DefinirAmbientePlugBoleto(query, servicos);
    }

    std::string Mascara(std::string_view texto) const { return MascaraToken(texto, token); }
    std::string Texto(const THttpResponse& r) const { return Mascara(r.Text()); }
    std::string Texto(const EHTTPProtocolError& e) const {
        std::string texto = e.ErrorMessage();
        try {
            // If the conversion fails, the body is kept as it arrived, so the log still receives
            // what the service said and the HTTP error is not replaced by a conversion error.
            texto = DecodeCharset(texto, ContentTypeCharset(e.ContentType()));
        } catch (const EConvertError&) {
        }
        return Mascara(texto);
    }
    // The log row with the token masked and each text cut to the log's limit.
    void GravaLog(tLogBoleto log) const {
        // Masking comes before cutting: cut first, a token lying across the limit would lose its
        // end, no longer match, and leave its beginning in the log. The log is a copy, so the
        // caller's texts stay whole.
        for (std::string* t : {&log.json_envio, &log.json_retorno, &log.mensagem}) *t = Excerto(Mascara(*t), limiteLog);
        GravarLogPlugBoleto(log);
    }
    // Rethrows the error being handled with the token masked in its text.
    [[noreturn]] void Relanca() const {
        // The bare throw raises the current exception again so that it can be sorted by type. This
        // works only inside a catch block; called elsewhere, it ends the program.
        try {
            throw;
        } catch (Exception& e) {
            // The message is changed in the exception object itself and that object is thrown on,
            // so callers can still catch its exact type.
            e.SetMessage(Mascara(e.Message()));
            throw;
        } catch (const std::exception& e) {
            const std::string texto = Mascara(e.what());
            // A standard exception offers no way to change its text. It keeps its type when there
            // was nothing to mask, and is replaced by an Exception when there was.
            if (texto == e.what()) throw;
            throw Exception(texto);
        }
    }
    // Logs the error being handled as the exchange's result, then rethrows it masked.
    [[noreturn]] void FalhaRegistrada(tLogBoleto log, const std::exception& e) const {
        // e has to be the exception being handled: its text goes to the log, but Relanca throws
        // the current exception, not e. The row is written first because nothing after Relanca
        // runs.
        log.resultado = kErro;
        log.mensagem = e.what();
        GravaLog(log);
        Relanca();
    }
    // The body leaves as Windows-1252 bytes, while json_envio in the log keeps the text from
    // before the conversion.
    THttpResponse Post(const std::string& url, const std::string& corpo) { return http->Post(url, EncodeCp1252(corpo)); }
    // A PDF or nothing: anything else the download brings is refused.
    std::string BaixaPdf(const std::string& protocolo) {
        // The protocol comes from the service's answer and becomes a path segment, so it is
        // encoded; a slash or question mark in it must not change the address.
        const std::string url = servicos.ProtocoloPDF() + PercentEncode(protocolo);
        std::this_thread::sleep_for(kEsperaPdf);
        std::string pdf = http->Get(url).Body;
        if (!StartsStr("%PDF-", pdf)) throw Exception(kSemPdf);
        return pdf;
    }
};

void Aviso(const std::string& texto) { MessageDlg(texto, mtWarning, {mbOK}); }

// Why an idintegracao of an answer is no id a title can be registered with; "" when it is one.
std::string IdInutil(const json* id) {
    if (!id || id->is_null()) return "A resposta do serviço não traz o idintegracao do boleto.";
    if (!id->is_string()) return "O idintegracao da resposta do serviço não é um texto.";
    // get_ref throws on a value that is no string, so the type test above has to stay before it.
    const std::string& texto = id->get_ref<const std::string&>();
    if (Trim(texto).empty()) return "O idintegracao da resposta do serviço está vazio.";
    if (Length(texto) > kTamanhoId)
        return "O idintegracao da resposta do serviço tem mais de " + std::to_string(kTamanhoId) + " caracteres.";
    // Read as unsigned char: where char is signed, the bytes of accented letters are negative,
    // would pass for less than 0x20, and would be refused as control characters.
    for (unsigned char c : texto)
        if (c < 0x20 || c == 0x7F) return "O idintegracao da resposta do serviço tem caracteres de controle.";
    return "";
}

// Looks at the first element only, which suits RegistraTitulo, since it sends one boleto per
// request.
const json* IdSucesso(const json& resposta) {
    return Membro(Primeiro(Membro(Membro(&resposta, "_dados"), "_sucesso")), "idintegracao");
}

const json* IdFalha(const json& resposta) {
    return Membro(Membro(Primeiro(Membro(Membro(&resposta, "_dados"), "_falha")), "_dados"), "idintegracao");
}

std::string Coluna(TDataSet& q, const char* nome) { return q.FieldByName(nome)->AsString(); }

// The id the title holds in the database now.
std::string IdIntegracaoGravado(int64_t titulo) {
    // The key travels as a double, which holds whole numbers exactly up to 2^53.
    return VarToStr(RetornaValorCampo("VORNA_FIN.TITULO_RECEBER", "ID_INTEGRACAO_PLUGBOLETO", "SEQUENCIAL_TITULO_RECEBER", "",
                                      Variant(static_cast<double>(titulo))));
}

// Reads title and account from the current row, so the query must still stand on the title that
// was sent.
void GravaIntegracao(const std::string& id, TDataSet& registro) {
    GravarIntegracaoPlugBoleto(id, registro.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsLargeInt(),
                               TipoRemessaContaCorrente(registro.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->AsFloat()));
}

// What an error status of a registration adds: boxes (or log-view lines) for 400 and 403, an error
// line for any other status, so that no refused boleto goes unreported.
void ErroDeStatus(int status, const std::string& nossoNumero, bool comLog, TStringList& erros) {
    const std::string naoIncluido = " não foi incluído. ";
    // A box adds nothing to erros. Without a log view, a run whose only failures are 400 and 403
    // has therefore told the user already and ends without raising.
    if (status == 400 && !comLog) {
        Aviso(" Boleto " + nossoNumero + " não Gerado, " + kCamposObrigatorios);
    } else if (status == 400) {
        erros.Add("Boleto com o título nosso número " + nossoNumero + naoIncluido);
        erros.Add(std::string(kCamposObrigatorios) + " ");
    } else if (status == 403 && !comLog) {
        Aviso(" Boleto " + nossoNumero + " não Gerado, " + kContaInvalida);
    } else if (status == 403) {
        erros.Add("Boleto com título nosso número " + nossoNumero + naoIncluido);
        erros.Add(kContaInvalida);
    } else {
        erros.Add("Boleto com título nosso número " + nossoNumero + naoIncluido + "Erro HTTP " + std::to_string(status) + ".");
    }
}

// One title's registration; its log row is written however the attempt ends. A title counts as
// registered only with an id it can keep: a success without one is an error line, and nothing is
// stored.
void RegistraTitulo(TConexao& c, TDataSet& registro, const json& boleto, bool comLog, TStringList& erros,
                    TStringList& sucessos) {
    const std::string url = c.servicos.IncluiServicoBoleto();
    const std::string nossoNumero = Coluna(registro, "NUMERO_TITULO_BANCO");
    tLogBoleto log;
    log.sequencial_ttulo_receber = registro.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat();
    // The address takes a batch, so the single boleto is wrapped in an array. The same string is
    // posted and logged.
    log.json_envio = "[" + Escreve(boleto) + "]";
    try {
        const THttpResponse resposta = c.Post(url, log.json_envio);
        log.json_retorno = c.Texto(resposta);
        const json lido = LeJSON(log.json_retorno);
        // Status 200 says only that the request was processed; whether the boleto was accepted is
        // read from the body.
        if (resposta.StatusCode == 200 && ResultadoInclusaoPlugBoleto(lido) == "ERRO") {
            const json* id = IdFalha(lido);
            std::string motivo = c.Mascara(ErrosInclusaoPlugBoleto(log.json_retorno));
            // An answer of another shape names no error: the line says so rather than nothing.
            if (motivo.empty())
                motivo = " Boleto com título nosso número " + nossoNumero + " não foi incluído; a resposta do serviço não traz "
                         "o motivo da falha.";
            // A refusal can still bring a usable id. That id is stored on the title, no error line
            // is added, and the reason is found in the log row. An empty result from IdInutil also
            // proves that id is a non-null string, so it can be dereferenced.
            if (IdInutil(id).empty()) GravaIntegracao(id->get<std::string>(), registro);
            else erros.Add("Ocorreu um erro:" + motivo);
            log.resultado = kErro;
            log.mensagem = motivo;
        } else if (resposta.StatusCode == 200) {
            const json* id = IdSucesso(lido);
            const std::string inutil = IdInutil(id);
            if (!inutil.empty()) {
                const std::string linha = "Boleto com título nosso número " + nossoNumero + " não foi incluído. " + inutil;
                erros.Add(c.Mascara(linha));
                log.resultado = kErro;
                log.mensagem = linha;
            } else {
                const std::string linha = "Boleto com título nosso número " + nossoNumero + " foi incluído.";
                // Stored before the success line is added: if the update raises, the title is not
                // announced as included, and the attempt is logged as an error instead.
                GravaIntegracao(id->get<std::string>(), registro);
                sucessos.Add(linha);
                log.resultado = kSucesso;
                log.mensagem = linha;
            }
        }
    } catch (const EHTTPProtocolError& e) {
        // This handler must come before the general one, as handlers are tried in order. A status
        // error is reported and the run goes on to the next title; any other error leaves through
        // FalhaRegistrada and ends the run.
        log.resultado = kErro;
        log.mensagem = c.Texto(e);
        // A status without a body (a redirect, a bare refusal) is logged by its status line.
        if (Trim(log.mensagem).empty()) log.mensagem = "O serviço respondeu \"" + c.Mascara(e.Message()) + "\" sem corpo.";
        ErroDeStatus(e.ErrorCode(), nossoNumero, comLog, erros);
    } catch (const std::exception& e) {
        // No answer, an answer that does not read, a database error: the attempt is logged with
        // its reason and the operation ends.
        c.FalhaRegistrada(log, e);
    }
    c.GravaLog(log);
}

// The reason the service gives for a failed boleto, which is then discarded.
std::string DescartaBoletoEmFalha(TConexao& c, TDataSet& solicita, const std::string& id) {
    const THttpResponse r = c.http->Get(c.servicos.ConsultaBoleto() + "?idIntegracao=" + PercentEncode(id));
    const json dados = DadosConsulta(c.Texto(r));
    const std::string motivo = TextoDe(Membro(Primeiro(&dados), "motivo"));
    // The reason has been read by now, so the discard cannot cost it. The discard opens a
    // connection of its own from the same row, and an error raised there replaces the reason,
    // because the return below is not reached.
    DescartarBoletoPlugBoleto(&solicita, id);
    Aviso(kBoletoEmFalha);
    return motivo.empty() ? kBoletoEmFalha : motivo;
}

// One title's consult, print request, download and stored PDF; its log row is written however it
// ends, and any error ends the call with the error's text.
void ConsultaTitulo(TConexao& c, TDataSet& solicita, const std::string& id, const std::string& origem,
                    const std::string& justificativa) {
    const std::string consulta = c.servicos.ConsultaBoleto() + "?IdIntegracao=" + PercentEncode(id);
    const std::string impressao = c.servicos.SolicitandoPDF();
    tLogBoleto log;
    log.sequencial_ttulo_receber = solicita.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat();
    // The consult is a GET without a body, so its address is logged in place of the JSON sent.
    log.json_envio = consulta;
    try {
        log.json_retorno = c.Texto(c.http->Get(consulta));
        // An empty _dados is no error: the row is logged as a success, and no print is requested
        // or stored.
        if (Vazio(DadosConsulta(log.json_retorno))) {
            log.resultado = kSucesso;
        } else {
            TStringList ids;
            ids.Add(id);
            // Overwrites the consult's answer, so from here on the log row holds the answer to the
            // print request.
            log.json_retorno = c.Texto(c.Post(impressao, MontarJSONImpressao(&solicita, *MapeamentoImpressao, ids)));
            // Searches the whole answer as text, in capitals, whichever field the word stands in.
            // The throw is caught below, which logs the reason as the message and ends the walk
            // over the remaining titles.
            if (log.json_retorno.find("FALHA") != std::string::npos)
                throw Exception(DescartaBoletoEmFalha(c, solicita, id));
            // Being in processing does not stop the title: the download is still tried, and
            // BaixaPdf decides by what arrives.
            if (log.json_retorno.find("PROCESSANDO") != std::string::npos) log.mensagem = "Impressão em processamento";
            TDadosBoleto dados;
            dados.arquivoBoleto = c.BaixaPdf(ProtocoloImpressaoPlugBoleto(log.json_retorno));
            dados.sequencialTitulo = log.sequencial_ttulo_receber;
            dados.valorBoleto = solicita.FieldByName("VALOR")->AsFloat();
            dados.nomeArquivo = "pb_" + FormatDateTime("dd-mm-yyyy", Now()) + "_" + NomeArquivoValido(id) + ".pdf";
            log.resultado = kSucesso;
            try {
                // Failing to store the PDF is handled here, apart from the other errors: the user
                // sees a box, the row turns from Sucesso to Erro, and the caller goes on to the
                // next title.
                GravarPDFPlugBoleto(dados, origem, justificativa);
            } catch (const Exception& e) {
                ShowMessage(c.Mascara(e.Message()));
                log.resultado = kErro;
                log.mensagem = e.Message();
            }
        }
    } catch (const std::exception& e) {
        c.FalhaRegistrada(log, e);
    }
    c.GravaLog(log);
}

// An empty folder would become "/", the root, so the caller tests for empty first and takes the
// temporary folder instead.
std::string ComBarra(const std::string& pasta) { return !pasta.empty() && pasta.back() == '/' ? pasta : pasta + "/"; }

}  // namespace

// ---- addresses

TServicosPlugBoleto::TServicosPlugBoleto() : TServicosPlugBoleto(std::make_unique<TSettings>()) {}
TServicosPlugBoleto::TServicosPlugBoleto(std::unique_ptr<TSettings> settings) : settings_(std::move(settings)) {}
// Defaulted here, where TSettings is a complete type, as deleting it through the unique_ptr
// requires.
TServicosPlugBoleto::~TServicosPlugBoleto() = default;

// Picks one of four settings and appends caminho as it stands. Base Servico with ambos true and
// FProducao "1" reads url_producao; with ambos false the environment is ignored and
// url_homologacao is read. Each caminho starts with a slash, so a setting that ends in one would
// double it.
std::string TServicosPlugBoleto::Endereco(TBase base, bool ambos, const char* caminho) const {
    const bool producao = ambos && FProducao == "1";
    const char* chave = base == TBase::Servico ? (producao ? "url_producao" : "url_homologacao")
                                               : (producao ? "download_producao" : "download_homologacao");
    return settings_->Require(kSecaoPlugBoleto, chave) + caminho;
}

std::string TServicosPlugBoleto::IncluiServicoBoleto() const { return Endereco(TBase::Servico, true, "/api/v1/boletos/lote"); }
std::string TServicosPlugBoleto::ConsultaBoleto() const { return Endereco(TBase::Servico, true, "/api/v1/boletos"); }
std::string TServicosPlugBoleto::SolicitandoPDF() const {
    return Endereco(TBase::Servico, true, "/api/v1/boletos/impressao/lote");
}
// Ends in a slash because BaixaPdf appends the protocol directly.
std::string TServicosPlugBoleto::ProtocoloPDF() const {
    return Endereco(TBase::Download, true, "/api/v1/boletos/impressao/lote/");
}
std::string TServicosPlugBoleto::DescartaServicoBoleto() const {
    return Endereco(TBase::Servico, true, "/api/v1/boletos/descarta/lote");
}
// This address and those below it pass false, so SetProducao has no effect on them.
std::string TServicosPlugBoleto::GeraArquivoRemessa() const { return Endereco(TBase::Servico, false, "/api/v1/remessas/lote"); }
std::string TServicosPlugBoleto::GeraArquivoRemessaAlteracao() const {
    return Endereco(TBase::Servico, false, "/api/v1/boletos/altera/lote");
}
std::string TServicosPlugBoleto::GeraArquivoRemessaBaixa() const {
    return Endereco(TBase::Servico, false, "/api/v1/boletos/baixa/lote");
}
std::string TServicosPlugBoleto::ConsultaRemessaAlteracao() const {
    return Endereco(TBase::Servico, false, "/api/v1/boletos/altera/lote/");
}
std::string TServicosPlugBoleto::ConsultaRemessaBaixa() const {
    return Endereco(TBase::Servico, false, "/api/v1/boletos/baixa/lote/");
}
std::string TServicosPlugBoleto::IncluiContaCorrente() const {
    return Endereco(TBase::Servico, false, "/api/v1/cedentes/contas");
}
std::string TServicosPlugBoleto::AlteraContaCorrente() const {
    return Endereco(TBase::Servico, false, "/api/v1/cedentes/contas/");
}
std::string TServicosPlugBoleto::IncluiConvenioConta() const {
    return Endereco(TBase::Servico, false, "/api/v1/cedentes/contas/convenios");
}
std::string TServicosPlugBoleto::AlteraConvenioConta() const {
    return Endereco(TBase::Download, false, "/api/v1/cedentes/contas/convenios/");
}
std::string TServicosPlugBoleto::UploadArquivoRetornoRemessa() const {
    return Endereco(TBase::Servico, false, "/api/v1/retornos");
}
std::string TServicosPlugBoleto::ConsultaArquivoRetornoRemessa() const {
    return Endereco(TBase::Servico, false, "/api/v1/retornos/");
}

// ---- operations of the screens

void IncluirBoletosPlugBoleto(TDataSet* registro, TDataSet* observacao, TCustomMemo* log) {
    if (!registro) return;
    TConexao c(registro);
    // boletos[i] is taken to belong to the i-th row of registro; the loop below pairs them by
    // position alone.
    const json boletos = LeJSON(MontarJSONBoletos(registro, MapeamentoBoleto, observacao));
    // Back to the first row, to line up with boletos[0] and to take the environment from that row.
    registro->First();
    DefinirAmbientePlugBoleto(registro, c.servicos);
    TStringList erros, sucessos;
    // A title of several rows (several invoices or instructions) goes to the service once.
    std::set<int64_t> enviados;
    // Row and index advance together in the loop header, so each continue below keeps them paired.
    // Moving either step into the body would send one title's data under another title's key.
    for (size_t i = 0; !registro->Eof() && i < boletos.size(); registro->Next(), ++i) {
        if (!Trim(Coluna(*registro, "ID_INTEGRACAO_PLUGBOLETO")).empty()) continue;
        const int64_t titulo = registro->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsLargeInt();
        // insert reports false for a title already seen: rows of titles 7, 7 and 8 send 7 and 8,
        // and the second row of 7 is skipped together with its JSON.
        if (!enviados.insert(titulo).second) continue;
        // The title goes to the service from one session only, and only while it has no id:
        // another session may have registered it since the query was read.
        std::unique_ptr<ReservaEnvio> reserva;
        try {
            // The reservation is declared outside the try so that it lasts to the end of the
            // iteration and covers both the check of the stored id and the registration. A title
            // that cannot be reserved becomes an error line and the others go on.
            reserva = std::make_unique<ReservaEnvio>("REGISTRO_BOLETO", std::to_string(titulo),
                                                     "o título " + std::to_string(titulo) +
                                                         " já está sendo registrado por outra sessão");
        } catch (const Exception& e) {
            erros.Add(e.Message());
            continue;
        }
        // Has to come after the reservation: read earlier, the id could still be written by
        // another session between this check and the request.
        if (!Trim(IdIntegracaoGravado(titulo)).empty()) continue;
        RegistraTitulo(c, *registro, boletos[i], log != nullptr, erros, sucessos);
    }
    if (log) {
        for (const std::string& linha : erros.Items()) ExibirLogPlugBoleto(log, linha, clRed);
        for (const std::string& linha : sucessos.Items()) ExibirLogPlugBoleto(log, linha, clGreen);
        return;
    }
    if (erros.Count() == 0) return;
    std::string texto;
    for (const std::string& linha : erros.Items()) texto += linha + "\r\n";
    // Raised once, after all rows have been tried, with the collected lines in one text. Titles
    // registered before it keep their ids.
    throw Exception(texto);
}

void ConsultarBoletoPlugBoleto(TDataSet* solicita, const std::string& origem, const std::string& justificativa) {
    if (!solicita) return;
    solicita->First();
    // Created after First(), so the first row's CNPJ and environment apply to all the titles of
    // the run.
    TConexao c(solicita);
    for (; !solicita->Eof(); solicita->Next()) {
        // Only null counts as unregistered here: an id of blanks is consulted as it stands.
        TField* id = solicita->FieldByName("ID_INTEGRACAO_PLUGBOLETO");
        if (!id->IsNull()) ConsultaTitulo(c, *solicita, id->AsString(), origem, justificativa);
    }
}

void ImprimirLotePlugBoleto(TDataSet* solicita, const std::string& modo, TCustomMemo* log, const std::string& pasta) {
    if (!solicita) return;
    const std::string caminho = (pasta.empty() ? TempFolder() : ComBarra(pasta)) + kArquivoLote;
    // Reopened so that ids stored since the query was last read are included.
    solicita->Close();
    solicita->Open();
    TConexao c(solicita);
    std::string ids;
    for (solicita->First(); !solicita->Eof(); solicita->Next()) {
        TField* id = solicita->FieldByName("ID_INTEGRACAO_PLUGBOLETO");
        // Each id is encoded by itself and the commas are put between them afterwards, so the
        // separators stay plain: a1 and b2 give a1,b2. Rows without an id are left out.
        if (!id->IsNull()) ids += (ids.empty() ? "" : ",") + PercentEncode(id->AsString());
    }
    std::string pdf;
    try {
        const json dados = DadosConsulta(c.Texto(c.http->Get(c.servicos.ConsultaBoleto() + "?IdIntegracao=" + ids)));
        if (log && Vazio(dados)) ExibirLogPlugBoleto(log, "Não foi possível solicitar os Boletos", clRed);
        TStringList impressao;
        if (dados.is_array())
            for (const json& boleto : dados) impressao.Add(TextoDe(Membro(&boleto, "idintegracao")));
        const THttpResponse pedido = c.Post(c.servicos.SolicitandoPDF(), MontarJSONImpressao(solicita, *MapeamentoImpressao, impressao));
        pdf = c.BaixaPdf(ProtocoloImpressaoPlugBoleto(c.Texto(pedido)));
    } catch (const EHTTPProtocolError&) {
        // The box has told the user what happened, and Abort leaves the operation; the code after
        // the handlers counts on not being reached from here, as pdf would be empty.
        Aviso(kErroLote);
        Abort();
    } catch (const std::exception&) {
        c.Relanca();
    }
    std::error_code ec;
    // The error_code form does not throw when there is no earlier file. The name is fixed, so each
    // batch replaces the last one in that folder, but only once the new PDF has arrived: a failed
    // download leaves the old file in place.
    std::filesystem::remove(caminho, ec);
    WriteFileAtomically(caminho, pdf);
    // Any other modo just leaves the file written.
    if (modo == "Print") ShellPrintDocument(caminho);
    else if (modo == "Open") ShellOpenDocument(caminho);
}

// ---- operations inside the client

void DescartarBoletoPlugBoleto(TDataSet* query, const std::string& idintegracao) {
    TConexao c(query);
    // json::array makes sure the body is a list of one, ["id"], as the batch address expects.
    const THttpResponse r = c.Post(c.servicos.DescartaServicoBoleto(), Escreve(json::array({idintegracao})));
    (void)r;
}

std::unique_ptr<THttpClient> CriarHTTPPlugBoleto(TDataSet* query) { return CriarHTTPPlugBoleto(query, TSettings()); }

std::unique_ptr<THttpClient> CriarHTTPPlugBoleto(TDataSet* query, const TSettings& settings) {
    auto http = std::make_unique<THttpClient>();
    http->CAFile = settings.Read(kSecaoPlugBoleto, "ca", "");
    http->MaxResponseBytes = Limite(settings, kLimiteResposta);
    http->ConnectTimeoutSeconds = static_cast<int>(Limite(settings, kTempoConexao));
    http->TimeoutSeconds = static_cast<int>(Limite(settings, kTempoTotal));
    http->LowSpeedBytesPerSecond = static_cast<int>(Limite(settings, kVelocidadeMinima));
    http->LowSpeedSeconds = static_cast<int>(Limite(settings, kTempoVelocidadeMinima));
    // Clearing has to come before the SetHeader calls, or it would wipe them.
    http->ClearHeaders();
    http->SetHeader("Content-Type", "application/json");
    http->SetHeader("cnpj-sh", settings.Require(kSecaoPlugBoleto, "cnpj_sh"));
    http->SetHeader("token-sh", settings.Require(kSecaoPlugBoleto, "token_sh"));
    TField* cnpj = query ? query->FindField("CNPJ") : nullptr;
    // The presence of the column decides, not its content: a query with an empty CNPJ sends an
    // empty header, and the setting is read only when the query has no such column.
    http->SetHeader("cnpj-cedente", cnpj ? cnpj->AsString() : settings.Require(kSecaoPlugBoleto, "cnpj_cedente"));
    return http;
}

void DefinirAmbientePlugBoleto(TDataSet* query, TServicosPlugBoleto& servicos) {
    TField* homologada = query ? query->FindField("conta_homologada") : nullptr;
    // Endereco takes only "1" for production. A query without the column, or no query at all,
    // therefore works against homologação.
    servicos.SetProducao(homologada ? homologada->AsString() : "0");
}

// Writes the id without testing it. RegistraTitulo checks it with IdInutil first, because a stored
// id makes later runs skip the title.
void GravarIntegracaoPlugBoleto(const std::string& idintegracao, int64_t titulo, const std::string& tipoRemessa) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("UPDATE VORNA_FIN.TITULO_RECEBER\r\n"
                  "   SET ID_INTEGRACAO_PLUGBOLETO = :ID_INTEGRACAO_PLUGBOLETO,\r\n"
                  "       TIPO_REMESSA = :TIPO_REMESSA\r\n"
                  " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER");
    q.ParamByName("ID_INTEGRACAO_PLUGBOLETO").SetAsString(idintegracao);
    q.ParamByName("TIPO_REMESSA").SetAsString(tipoRemessa);
    q.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsLargeInt(titulo);
    q.ExecSQL();
}

std::string TipoRemessaContaCorrente(double conta) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT TIPO_REMESSA\r\n"
                  "  FROM VORNA_FIN.CONTA_CORRENTE\r\n"
                  " WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE");
    q.ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(conta);
    q.Open();
    // An unknown account gives "", which Oracle stores as NULL when it is written to the title.
    return q.IsEmpty() ? "" : q.Fields()[0]->AsString();
}

// Stores the texts as given: masking and cutting are done in TConexao::GravaLog, and a direct call
// would bypass both.
void GravarLogPlugBoleto(const tLogBoleto& log) {
    try {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText("begin\r\n"
                      "  vorna_fin.pkg_historico_plugboleto.inserir_log(p_sequencial_titulo_receber => :p_sequencial_titulo_receber,\r\n"
                      "                                                 p_json => :p_json,\r\n"
                      "                                                 p_json_retorno => :p_json_retorno,\r\n"
                      "                                                 p_resultado => :p_resultado,\r\n"
                      "                                                 p_mensagem => :p_mensagem);\r\n"
                      "end;");
        q.ParamByName("p_sequencial_titulo_receber").SetAsFloat(log.sequencial_ttulo_receber);
        q.ParamByName("p_json").SetAsString(log.json_envio);
        q.ParamByName("p_json_retorno").SetAsString(log.json_retorno);
        q.ParamByName("p_resultado").SetAsString(log.resultado);
        q.ParamByName("p_mensagem").SetAsString(log.mensagem);
        q.ExecSQL();
    } catch (...) {
        // The log never fails the exchange it records.
    }
}

// Adds a row with a new key on each call, so consulting a title again does not replace its earlier
// PDF. Only the origin "FINANCEIRO" stores the mark M and the justification; for any other origin
// both go in as "", which Oracle keeps as NULL.
void GravarPDFPlugBoleto(const TDadosBoleto& dados, const std::string& origem, const std::string& justificativa) {
    const bool financeiro = origem == "FINANCEIRO";
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("INSERT INTO VORNA_FIN.TITULO_RECEBER_BOLETO\r\n"
                  "  (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO,\r\n"
                  "   USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA)\r\n"
                  "VALUES\r\n"
                  "  (VORNA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :NOME_ARQUIVO, :BOLETO_IMPRESSO,\r\n"
                  "   USER, SYSDATE, :ORIGEM, :VALOR_BOLETO, :JUSTIFICATIVA)");
    q.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(dados.sequencialTitulo);
    q.ParamByName("NOME_ARQUIVO").SetAsString(dados.nomeArquivo);
    // Bound as a blob because a PDF is binary and may contain zero bytes.
    q.ParamByName("BOLETO_IMPRESSO").SetAsBlob(dados.arquivoBoleto);
    q.ParamByName("ORIGEM").SetAsString(financeiro ? "M" : "");
    q.ParamByName("VALOR_BOLETO").SetAsFloat(dados.valorBoleto);
    q.ParamByName("JUSTIFICATIVA").SetAsString(financeiro ? justificativa : "");
    q.ExecSQL();
}

std::string ResultadoInclusaoPlugBoleto(const json& resposta) {
    const json* sucesso = Membro(Membro(&resposta, "_dados"), "_sucesso");
    // Only _sucesso decides: an absent or empty list means ERRO, whatever _falha holds. Any other
    // value counts as success, and RegistraTitulo still demands a usable id before it believes it.
    return sucesso && !Vazio(*sucesso) ? "SUCESSO" : "ERRO";
}

std::string IdIntegracaoSucessoPlugBoleto(const json& resposta) { return TextoDe(IdSucesso(resposta)); }

std::string IdIntegracaoFalhaPlugBoleto(const json& resposta) { return TextoDe(IdFalha(resposta)); }

std::string ErrosInclusaoPlugBoleto(const std::string& resposta) {
    // With exceptions turned off, a text that is no JSON parses to a discarded value. That is no
    // object, so the lookups give null and the result is "".
    const json lido = json::parse(resposta, nullptr, false);
    const json* falha = Primeiro(Membro(Membro(&lido, "_dados"), "_falha"));
    const json* erros = Membro(Membro(falha, "_erro"), "erros");
    if (!erros) return "";
    // The errors are kept as JSON text without the braces, quotes included: {"campo":"vazio"}
    // becomes "campo":"vazio".
    std::string texto = Escreve(*erros);
    texto = StringReplace(texto, "{", "");
    return StringReplace(texto, "}", "");
}

std::string ProtocoloImpressaoPlugBoleto(const std::string& resposta) {
    const json lido = json::parse(resposta, nullptr, false);
    const json* dados = Membro(&lido, "_dados");
    // Text that is no JSON ends here too, with the same message as an answer without _dados. An
    // answer that has _dados but no protocolo gives "".
    if (!dados) throw Exception(kSemDados);
    return TextoDe(Membro(dados, "protocolo"));
}

void ExibirLogPlugBoleto(TCustomMemo* log, const std::string& texto, TColor cor) {
    if (!log) return;
    log->AddLine(texto);
    // clNone leaves the font as it is; any other colour also adds bold and keeps the styles
    // already set.
    if (cor != clNone) {
        log->Font.Color = cor;
        log->Font.Style |= fsBold;
    }
    if (log->CanFocus() && log->ParentForm()) log->SetFocus();
}

}  // namespace vorna
