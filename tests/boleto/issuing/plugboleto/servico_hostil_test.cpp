// The boleto-registration client against a service that misbehaves: answers without end or of
// 100 MB, answers of the wrong shape, the token echoed in another spelling, silence, a cut body,
// a text that is no JSON (a trickling peer is the HTTPS client's own test). Each ends as an error that says why, in the raised text and in the
// title's log row, with nothing stored on the title, the token nowhere and the memory bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "boleto/issuing/U_PlugBoleto.h"
#include "platform/base/SysUtils.h"
#include "plugboleto_fixture.h"
#include "support/memoria.h"

namespace vorna::test {
namespace {

constexpr int64_t k100MB = 100LL * 1024 * 1024;
// The number is the limite_resposta that SetUp configures, and the two must be changed together.
constexpr const char* kLimite = "resposta do serviço maior que 1048576 bytes";

// The token with its second character written as a JSON escape, and in upper case.
const std::string kTokenEscapado = std::string("9\\u0066") + (kTokenTeste + 2);
// Written out in full, so it has to follow any change of kTokenTeste. Otherwise the search for it
// in SemToken would pass without proving anything.
const std::string kTokenMaiusculo = "9F86D081884C7D659A2FEAA0C55AD015";

// Fixture for a service that answers badly. SetUp starts the peer with tight limits and takes a
// memory reading, the tests play one bad answer after another, and TearDown checks how far memory
// grew over the whole test.
class ServicoHostil : public PlugBoletoFixture {
protected:
    void SetUp() override {
        PlugBoletoFixture::SetUp();
        // The limits are small so that the cases end quickly: a tempo_total of 2 seconds runs out
        // long before a silence of 30. The limite_log of 2000 is what the size check on the logged
        // answer relies on.
        IniciaPeer({}, {},
                   {{"limite_resposta", "1048576"}, {"tempo_conexao", "2"}, {"tempo_total", "2"},
                    {"velocidade_minima", "100"}, {"tempo_velocidade_minima", "1"}, {"limite_log", "2000"}});
        AlteraTitulo(5001, {{"numero_titulo_banco", "'1234'"}});
        Chaves(10, {5001});
        // The peak is reset first and read afterwards. In the other order an earlier, higher peak
        // would count as the start and hide growth during the test.
        ZeraPicoMemoria();
        inicio_ = PicoMemoria();
    }
    void TearDown() override {
        // However much the service sent, the program held little of it: the peak resident size
        // counted from the start of the case (the sanitised program starts far above 100 MB).
        const int64_t pico = PicoMemoria();
        // The bound equals one of the large bodies, so holding a single one whole would already
        // break it. The peak isn't reset between the rows of a table, so it covers them all.
        EXPECT_LT(pico - inicio_, 100LL * 1024 * 1024) << "peak " << pico << " bytes, at the start " << inicio_;
        PlugBoletoFixture::TearDown();
    }
    // Every text that left the client: the log's columns, the boxes and the error raised.
    void SemToken(const std::string& erro, const std::string& caso) {
        // The search is for exact text, so the escaped and the upper-case spelling are looked for
        // as well; a mask that knew only the plain token would let them through.
        std::vector<std::string> textos = Caixas();
        textos.push_back(erro);
        for (const TLinhaHistorico& l : Historico()) textos.insert(textos.end(), {l.json, l.retorno, l.mensagem});
        for (const std::string& t : textos)
            for (const std::string& token : {std::string(kTokenTeste), kTokenEscapado, kTokenMaiusculo})
                EXPECT_EQ(t.find(token), std::string::npos) << caso << ": " << t;
    }
    // nvl turns a null into the text "<null>", so an empty column can be compared like any other
    // value.
    std::string Titulo(const char* coluna) {
        return Scalar(std::string("select nvl(") + coluna + ", '<null>') from vorna_fin.titulo_receber"
                      " where sequencial_titulo_receber = 5001");
    }
    int64_t inicio_ = 0;
};

// Builds a 200 answer from its first bytes and a total size, so the test never holds the large
// body itself. With anunciado the length is declared up front; without it the body goes in chunks
// and the client can't know the size beforehand.
TRespostaHttps Longa(std::string inicio, int64_t tamanho, bool anunciado, const char* tipo = "application/json") {
    TRespostaHttps r{200, tipo, std::move(inicio)};
    r.tamanho = tamanho;
    r.anunciado = anunciado;
    return r;
}

TEST_F(ServicoHostil, ARegistrationAnswerThatCannotBeTakenIsAnErrorLoggedWithItsReasonAndNothingStored) {
    // The raised text ends in a line break that the log message doesn't have, which is why the
    // table cuts the last two characters off for the log.
    const std::string naoTraz =
        "Boleto com título nosso número 1234 não foi incluído. A resposta do serviço não traz o idintegracao do boleto.\r\n";
    const std::string naoTexto =
        "Boleto com título nosso número 1234 não foi incluído. O idintegracao da resposta do serviço não é um texto.\r\n";
    // The start and end of a success answer, closed around one element. With {} between them the
    // text is {"_status":"sucesso","_dados":{"_sucesso":[{}],"_falha":[]}}.
    const std::string sucesso = R"({"_status":"sucesso","_dados":{"_sucesso":[)";
    const std::string fim = R"(],"_falha":[]}})";
    TRespostaHttps silencio = Json("{}");
    silencio.silencio = std::chrono::seconds(30);
    // Declares 5000 bytes and stops after 40. The opening comes from a good success answer, so
    // this shows that a partial body isn't taken for a registration.
    TRespostaHttps cortada = Longa(RespostaSucesso("ab-12"), 5000, true);
    cortada.corte = 40;
    struct Caso {
        const char* nome;
        TRespostaHttps resposta;
        std::string erro;       // a piece of the error raised
        std::string mensagem;   // a piece of the log row's message
    };
    // The id of 100,000 characters is well under the answer limit of 1,048,576 bytes, so it is the
    // id's own limit of 100 that refuses it. A malformed id in a failure doesn't hide the
    // failure's reason, and a failure with no readable reason still names the title. A 302 counts
    // as an error status like 500.
    const Caso casos[] = {
        {"an endless chunked body", Longa("{\"_dados\":", TRespostaHttps::kSemFim, false), kLimite, kLimite},
        {"a body of 100 MB", Longa("{\"_dados\":", k100MB, true), kLimite, kLimite},
        {"a success without an id", Json(sucesso + "{}" + fim), naoTraz, naoTraz.substr(0, naoTraz.size() - 2)},
        {"a null id", Json(sucesso + R"({"idintegracao":null})" + fim), naoTraz, "não traz o idintegracao"},
        {"a success that is no object", Json(sucesso + R"("ab-12")" + fim), naoTraz, "não traz o idintegracao"},
        {"a success list that is an object", Json(R"({"_dados":{"_sucesso":{"idintegracao":"ab-12"}}})"), naoTraz,
         "não traz o idintegracao"},
        {"an object as the id", Json(sucesso + R"({"idintegracao":{"id":"ab-12"}})" + fim), naoTexto, "não é um texto"},
        {"a number as the id", Json(sucesso + R"({"idintegracao":345})" + fim), naoTexto, "não é um texto"},
        {"an id of blanks", Json(sucesso + R"({"idintegracao":"   "})" + fim), "idintegracao da resposta do serviço está vazio",
         "está vazio"},
        {"an id of 100,000 characters", Json(sucesso + R"({"idintegracao":")" + std::string(100000, 'a') + "\"}" + fim),
         "idintegracao da resposta do serviço tem mais de 100 caracteres", "mais de 100 caracteres"},
        {"an id with a NUL", Json(sucesso + R"({"idintegracao":"ab\u0000cd"})" + fim),
         "idintegracao da resposta do serviço tem caracteres de controle", "caracteres de controle"},
        {"a failure whose id is an object",
         Json(R"({"_dados":{"_sucesso":[],"_falha":[{"_dados":{"idintegracao":{"x":1}},"_erro":{"erros":{"Sacado":"inválido"}}}]}})"),
         "Ocorreu um erro:\"Sacado\":\"inválido\"\r\n", "\"Sacado\":\"inválido\""},
        {"the token escaped in the failure's errors",
         Json(R"({"_dados":{"_sucesso":[],"_falha":[{"_dados":{},"_erro":{"erros":{"token":")" + kTokenEscapado +
              R"( recusado"}}}]}})"),
         "Ocorreu um erro:\"token\":\"******** recusado\"\r\n", "\"token\":\"******** recusado\""},
        {"a failure of another shape", Json(R"({"_status":"erro","_dados":{"_falha":"recusado"}})"),
         "Ocorreu um erro: Boleto com título nosso número 1234 não foi incluído; a resposta do serviço não traz o motivo da falha.\r\n",
         "Boleto com título nosso número 1234 não foi incluído; a resposta do serviço não traz o motivo da falha."},
        {"an answer that is a list", Json("[]"), "Ocorreu um erro: Boleto com título nosso número 1234 não foi incluído",
         "não traz o motivo da falha"},
        {"a redirect without a body", {302, "text/html", ""}, "Boleto com título nosso número 1234 não foi incluído. Erro HTTP 302.",
         "O serviço respondeu \"HTTP/1.1 302 Found\" sem corpo."},
        {"the token escaped in a refused status's body", Json(R"({"_mensagem":"token-sh )" + kTokenEscapado + R"("})", 500),
         "Erro HTTP 500.", R"({"_mensagem":"token-sh ********"})"},
        {"the token in upper case in a text that is no JSON", {200, "text/plain", "token " + kTokenMaiusculo}, "não é um JSON válido",
         "não é um JSON válido"},
        {"silence", silencio, "timed out", "timed out"},
        {"a body cut short", cortada, "transfer closed", "transfer closed"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cleared in each round, so that the title is posted again and the checks for "<null>"
        // speak of this case alone.
        AlteraTitulo(5001, {{"id_integracao_plugboleto", "null"}, {"tipo_remessa", "null"}});
        Exec("delete from vorna_fin.historico_plugboleto");
        Responde("POST /api/v1/boletos/lote", {c.resposta});
        std::string erro;
        try {
            // The query is built anew inside the try, after the reset, so it reads the title
            // without an id.
            auto registro = Registro();
            auto observacao = Observacao(*registro);
            IncluirBoletosPlugBoleto(registro.get(), observacao.get());
        } catch (const Exception& e) {
            erro = e.Message();
        }
        // Only a piece is searched for, because some errors carry more text around the reason than
        // the table gives.
        EXPECT_NE(erro.find(c.erro), std::string::npos) << erro;
        EXPECT_EQ(Titulo("id_integracao_plugboleto"), "<null>");
        EXPECT_EQ(Titulo("tipo_remessa"), "<null>");
        const auto log = Historico();
        // One row is expected even for silence and the cut body, where no complete answer ever
        // came.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].resultado, "Erro");
        EXPECT_NE(log[0].mensagem.find(c.mensagem), std::string::npos) << log[0].mensagem;
        // The log keeps an excerpt of what came back, never more.
        EXPECT_LE(log[0].retorno.size(), 2100u);
        SemToken(erro, c.nome);
    }
}

TEST_F(ServicoHostil, AConsultWhoseAnswerOrPdfIsTooLongStoresNoBoletoAndLogsWhy) {
    // The fetch needs a registered title, so the id is put there directly instead of going through
    // a registration.
    AlteraTitulo(5001, {{"id_integracao_plugboleto", "'ab-12'"}});
    // consulta answers the lookup of the boleto, and pdf answers the download at the end.
    struct Caso {
        const char* nome;
        TRespostaHttps consulta, pdf;
    };
    // In the first case the lookup itself fails, so its good PDF isn't reached. In the other two
    // the lookup succeeds and the download breaks the limit, which shows that the same limit holds
    // for both.
    const Caso casos[] = {
        {"a consult answer without end", Longa("{\"_dados\":[", TRespostaHttps::kSemFim, false), Pdf()},
        {"a PDF of 100 MB", Json(RespostaConsulta("ab-12")), Longa("%PDF-1.4\n", k100MB, true, "application/pdf")},
        {"a PDF without end", Json(RespostaConsulta("ab-12")), Longa("%PDF-1.4\n", TRespostaHttps::kSemFim, false, "application/pdf")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("delete from vorna_fin.historico_plugboleto");
        Responde("GET /api/v1/boletos", {c.consulta});
        // The protocol p-1 given here is part of the address of the download below, so the two
        // have to agree.
        Responde("POST /api/v1/boletos/impressao/lote", {Json(RespostaProtocolo("p-1"))});
        Responde("GET /api/v1/boletos/impressao/lote/p-1", {c.pdf});
        auto solicita = Solicita();
        std::string erro;
        try {
            ConsultarBoletoPlugBoleto(solicita.get(), "FINANCEIRO", "");
        } catch (const Exception& e) {
            erro = e.Message();
        }
        EXPECT_NE(erro.find(kLimite), std::string::npos) << erro;
        // The opening bytes of an oversized PDF look like a real one, so this makes sure that no
        // cut document is kept.
        EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber_boleto"), "0");
        const auto log = Historico();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].resultado, "Erro");
        EXPECT_NE(log[0].mensagem.find(kLimite), std::string::npos) << log[0].mensagem;
    }
}

TEST_F(ServicoHostil, ALimitThatIsNoPositiveWholeNumberIsTheSettingsErrorBeforeAnyRequest) {
    // Zero and a negative, a word, and a number that is whole and positive but too large to be
    // accepted. All four must end in the same error.
    for (const char* valor : {"0", "-5", "dez", "99999999999999"}) {
        SCOPED_TRACE(valor);
        // Restarts the peer with only tempo_total changed, so the error can come from no other
        // setting of this test.
        IniciaPeer({}, {}, {{"tempo_total", valor}});
        std::string erro;
        try {
            auto registro = Registro();
            IncluirBoletosPlugBoleto(registro.get(), nullptr);
        } catch (const Exception& e) {
            erro = e.Message();
        }
        // The text searched for stops before the file's path, which depends on where the test
        // runs.
        EXPECT_NE(erro.find("Configuração inválida: chave tempo_total da seção [plugboleto] do arquivo "), std::string::npos)
            << erro;
        EXPECT_TRUE(Pedidos().empty());
    }
}

}  // namespace
}  // namespace vorna::test
