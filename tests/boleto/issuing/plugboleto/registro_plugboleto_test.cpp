// Registering titles with the boleto service over HTTPS: what goes out (addresses, headers, body
// bytes), what each kind of answer does to the title, the log and the user, and what never
// leaves the client (the token, a second request for one boleto, a request to an unverified peer).
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "boleto/issuing/U_PlugBoleto.h"
#include "platform/base/Cp1252.h"
#include "platform/base/SysUtils.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Edits.h"
#include "plugboleto_fixture.h"
#include "support/paths.h"
#include "tests/support/reserva_envio.h"

namespace vorna::test {
namespace {

using json = nlohmann::ordered_json;

// Fixture for the ordinary registration cases. A test scripts the service's answers with Responde,
// registers titles through Registra or ErroAoRegistrar, and then compares what was sent (Pedidos,
// Relato) with what was left behind on the title, in the log and in the boxes.
class RegistroPlugBoleto : public PlugBoletoFixture {
protected:
    void SetUp() override {
        PlugBoletoFixture::SetUp();
        // The values are pasted into the SQL as expressions, so a text carries its own quotes and
        // a bare null clears the column. The bank numbers 1234 and 1235 are what the log lines,
        // errors and bodies show, not the keys 5001 and 5002.
        AlteraTitulo(5001, {{"numero_titulo_banco", "'1234'"}});
        AlteraTitulo(5002, {{"numero_titulo_banco", "'1235'"}});
        // The account's PM is the value a title is expected to take in its own tipo_remessa once
        // an id is stored on it.
        AlteraConta({{"tipo_remessa", "'PM'"}});
        AlteraBanco({{"observacao_boleto", "'Não receber após o vencimento.'"}});
    }
    // Registers the titles of key list 10 through the query (with its column changes).
    void Registra(std::initializer_list<int> titulos, const std::map<std::string, std::string>& trocas = {},
                  TCustomMemo* log = nullptr) {
        // The keys have to be in list 10 before Registro builds the query that reads them. With a
        // null log, failures come back as an exception or a box; with a memo they become lines in
        // it.
        Chaves(10, titulos);
        auto registro = Registro(trocas);
        auto observacao = Observacao(*registro);
        IncluirBoletosPlugBoleto(registro.get(), observacao.get(), log);
    }
    // The error the registration raises; "" when it raises none.
    std::string ErroAoRegistrar(std::initializer_list<int> titulos, const std::map<std::string, std::string>& trocas = {}) {
        // Only the program's own Exception is turned into text. Anything else goes through and
        // fails the test instead of passing for an error message.
        try {
            Registra(titulos, trocas);
        } catch (const Exception& e) {
            return e.Message();
        }
        return "";
    }
    // The column name is pasted into the statement as it is. A null comes back as the text
    // "<null>", which is what the tests compare with.
    std::string Titulo(int titulo, const char* coluna) {
        return Scalar(std::string("select ") + coluna + " from vorna_fin.titulo_receber where sequencial_titulo_receber = " +
                      std::to_string(titulo));
    }
    // Every request as a reader checks it: method, address, the service's headers, the body.
    std::string Relato() const {
        std::string out;
        for (const TPedidoHttps& p : Pedidos()) {
            out += p.metodo + " " + p.caminho + (p.consulta.empty() ? "" : "?" + p.consulta) + "\n";
            for (const char* c : {"Content-Type", "cnpj-sh", "token-sh", "cnpj-cedente"}) {
                std::string v = p.Cabecalho(c);
                // The token is masked only when it is exactly the expected one. A wrong token
                // stays in the report and breaks the comparison with the golden log.
                if (std::string(c) == "token-sh" && v == kTokenTeste) v = "<token>";
                out += std::string(c) + ": " + v + "\n";
            }
            // The JSON parser takes UTF-8, so the Windows-1252 body is decoded before it is tested
            // and parsed.
            const std::string corpo = DecodeCp1252(p.corpo);
            // The ordered JSON type keeps the members in the order they were sent, so a change of
            // field order also shows as a difference. A body that is no JSON is reported as it
            // stands, and an empty one adds no line.
            if (!corpo.empty()) out += (json::accept(corpo) ? json::parse(corpo).dump(2) : corpo) + "\n";
            out += "\n";
        }
        return out;
    }
};

// Reads in binary so that no line ending is changed. A file that can't be opened gives "", which
// then shows up as a mismatch with the golden path in the message.
std::string LeArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One golden log of a title registered and its boleto fetched: every address, header and body.
TEST_F(RegistroPlugBoleto, TheExchangeOfARegisteredAndFetchedTitleMatchesTheGoldenLog) {
    // The route is named without the environment prefix, although the path of the recorded request
    // does carry one, such as /homologacao/.
    Responde("POST /api/v1/boletos/lote", {Json(RespostaSucesso("ab-12"))});
    // This has to be the id the registration answer gives, because the fetch below works from the
    // id that the registration stored on the title.
    ServicoConhece("ab-12");
    Registra({5001});
    auto solicita = Solicita();
    ConsultarBoletoPlugBoleto(solicita.get(), "FINANCEIRO", "Segunda via pedida pelo cliente");
    const std::string golden = std::string(kTestDir) + "/registro_consulta.golden";
    EXPECT_EQ(Relato(), LeArquivo(golden)) << "golden: " << golden;
    // Keeps an empty report from matching a missing golden file, both being "", and makes the
    // index below valid.
    ASSERT_FALSE(Pedidos().empty());
    // The golden log shows <token> in place of the value, so the real header is compared here.
    EXPECT_EQ(Pedidos()[0].Cabecalho("token-sh"), kTokenTeste);
}

TEST_F(RegistroPlugBoleto, TheBodyGoesInWindows1252AndReadsBackAsTheSameText) {
    Responde("POST /api/v1/boletos/lote", {Json(RespostaSucesso("ab-12")), Json(RespostaSucesso("ab-13"))});
    // The three odd characters take different ways: É goes out as the single byte C9, Á as a plain
    // A, and the snowman, which Windows-1252 doesn't have, as a question mark.
    Exec("update vorna_fin.cliente set razao_social = 'JOSÉ ÁVILA ☃' where codigo_cliente = 1001");
    Registra({5001});
    ASSERT_EQ(Pedidos().size(), 1u);
    const std::string corpo = Pedidos()[0].corpo;
    EXPECT_NE(corpo.find("\"SacadoNome\":\"JOS\xC9 AVILA ?\""), std::string::npos) << corpo;
    // C3 is the first byte of both É and Á in UTF-8. It is also Ã in Windows-1252, so this check
    // holds only while no field of the test data has a capital Ã.
    EXPECT_EQ(corpo.find("\xC3"), std::string::npos) << "UTF-8 bytes in the body";

    // A quote and a backslash must be escaped for the body to stay valid JSON. Title 5002 is used
    // because 5001 already has an id by now and would not be posted again.
    Exec("update vorna_fin.cliente set razao_social = 'Padaria \"Sol\" \\ Centro' where codigo_cliente = 1001");
    Registra({5002});
    ASSERT_EQ(Pedidos().size(), 2u);
    const json lido = json::parse(DecodeCp1252(Pedidos()[1].corpo));
    EXPECT_EQ(lido[0]["SacadoNome"], "Padaria \"Sol\" \\ Centro");
}

TEST_F(RegistroPlugBoleto, HeadersAndEnvironmentComeFromTheQuery) {
    // trocas changes columns of the registration query, and an empty expression takes the column
    // out. prefixo and cedente are the start of the path and the cnpj-cedente header expected from
    // it.
    struct Caso {
        const char* nome;
        std::map<std::string, std::string> trocas;
        const char* prefixo;
        const char* cedente;
    };
    // Only a conta_homologada of 1 leads to production; 0 and a missing column both lead to
    // homologation. Without the CNPJ column the header falls back to kCnpjCedente, which tells the
    // two sources apart.
    const Caso casos[] = {
        {"homologated account", {{"conta_homologada", "'1'"}}, "/producao/", "11.222.333/0001-81"},
        {"account not homologated", {{"conta_homologada", "'0'"}}, "/homologacao/", "11.222.333/0001-81"},
        {"no homologation column", {{"conta_homologada", ""}}, "/homologacao/", "11.222.333/0001-81"},
        {"no CNPJ column", {{"CNPJ", ""}}, "/homologacao/", kCnpjCedente},
    };
    Responde("POST /api/v1/boletos/lote", {Json(RespostaSucesso("ab-12"))});
    for (const Caso& c : casos) {
        // The previous round stored ab-12 on the title, and a title with an id is not posted, so
        // the id is cleared before the query is built.
        AlteraTitulo(5001, {{"id_integracao_plugboleto", "null"}});
        // The recorded requests add up over the rounds, so each round is measured against the
        // count before it.
        const size_t antes = Pedidos().size();
        Registra({5001}, c.trocas);
        ASSERT_EQ(Pedidos().size(), antes + 1) << c.nome;
        const TPedidoHttps p = Pedidos().back();
        EXPECT_EQ(p.metodo, "POST") << c.nome;
        EXPECT_EQ(p.caminho, std::string(c.prefixo) + "api/v1/boletos/lote") << c.nome;
        EXPECT_EQ(p.Cabecalho("Content-Type"), "application/json") << c.nome;
        EXPECT_EQ(p.Cabecalho("cnpj-sh"), kCnpjSh) << c.nome;
        EXPECT_EQ(p.Cabecalho("token-sh"), kTokenTeste) << c.nome;
        EXPECT_EQ(p.Cabecalho("cnpj-cedente"), c.cedente) << c.nome;
    }
}

TEST_F(RegistroPlugBoleto, EachAnswerStoresLogsAndReportsAsItSays) {
    // This failure has no idintegracao in its _dados, while the next one has ab-13. That is the
    // difference that decides whether the title gets an id and whether an error is raised.
    const std::string erroCpf = R"({"_status":"erro","_dados":{"_sucesso":[],"_falha":[{"_dados":{},)"
                                R"("_erro":{"erros":{"SacadoCPFCNPJ":"CPF inválido"}}}]}})";
    const std::string falhaComId = R"({"_status":"erro","_dados":{"_sucesso":[],"_falha":[{"_dados":{"idintegracao":"ab-13"},)"
                                   R"("_erro":{"erros":{"TituloNossoNumero":"Nosso número repetido"}}}]}})";
    // The service repeats the token in its own message, so the answer's text can't be logged as it
    // came.
    const std::string ecoToken = std::string(R"({"_mensagem":"token-sh )") + kTokenTeste + R"( recusado"})";
    struct Caso {
        const char* nome;
        TRespostaHttps resposta;
        std::string erro;        // raised at the end
        std::string caixa;       // the box shown
        std::string id;          // stored on the title
        std::string resultado, mensagem;
    };
    // A failure that brings an id stores it and raises nothing, though the log row says Erro.
    // Without an id the reason is raised. Statuses 400 and 403 show a box instead of raising, and
    // 500 raises the status alone while the log keeps the masked body.
    const Caso casos[] = {
        {"success", Json(RespostaSucesso("ab-12")), "", "", "ab-12", "Sucesso", "Boleto com título nosso número 1234 foi incluído."},
        {"failure with an id", Json(falhaComId), "", "", "ab-13", "Erro", R"("TituloNossoNumero":"Nosso número repetido")"},
        {"failure without an id", Json(erroCpf), "Ocorreu um erro:\"SacadoCPFCNPJ\":\"CPF inválido\"\r\n", "", "<null>", "Erro",
         R"("SacadoCPFCNPJ":"CPF inválido")"},
        {"400", Json(R"({"erro":"campos"})", 400), "",
         " Boleto 1234 não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio "
         "Número. Campos Obrigatórios.",
         "<null>", "Erro", R"({"erro":"campos"})"},
        {"403", Json(R"({"erro":"conta"})", 403), "",
         " Boleto 1234 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. ", "<null>", "Erro",
         R"({"erro":"conta"})"},
        {"500 echoing the token", Json(ecoToken, 500),
         "Boleto com título nosso número 1234 não foi incluído. Erro HTTP 500.\r\n", "", "<null>", "Erro",
         R"({"_mensagem":"token-sh ******** recusado"})"},
    };
    for (const Caso& c : casos) {
        // Both columns are cleared: an id left over would stop the post, and a PM left over would
        // hide a case that wrongly sets it.
        AlteraTitulo(5001, {{"id_integracao_plugboleto", "null"}, {"tipo_remessa", "null"}});
        Exec("delete from vorna_fin.historico_plugboleto");
        Responde("POST /api/v1/boletos/lote", {c.resposta});
        // Boxes add up over the cases. The count taken here lets the lines below cut out just
        // those this case showed.
        const size_t caixas = Caixas().size();
        EXPECT_EQ(ErroAoRegistrar({5001}), c.erro) << c.nome;
        EXPECT_EQ(Titulo(5001, "id_integracao_plugboleto"), c.id) << c.nome;
        // The shipment type moves together with the id: PM when an id was stored, even from a
        // failure, and untouched otherwise.
        EXPECT_EQ(Titulo(5001, "tipo_remessa"), c.id == "<null>" ? "<null>" : "PM") << c.nome;
        const std::vector<std::string> todas = Caixas();
        const std::vector<std::string> novas(todas.begin() + static_cast<long>(caixas), todas.end());
        EXPECT_EQ(novas, c.caixa.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.caixa}) << c.nome;
        const auto log = Historico();
        ASSERT_EQ(log.size(), 1u) << c.nome;
        EXPECT_EQ(log[0].titulo, "5001") << c.nome;
        EXPECT_EQ(log[0].resultado, c.resultado) << c.nome;
        EXPECT_EQ(log[0].mensagem, c.mensagem) << c.nome;
        // The user logged is the one of the database session, so it is read from the database and
        // not written out here.
        EXPECT_EQ(log[0].usuario, Scalar("select user from dual")) << c.nome;
        ASSERT_TRUE(json::accept(log[0].json)) << c.nome;
        // The row keeps the request that was sent, an array with the title as its first element,
        // also when the answer was a refusal.
        EXPECT_EQ(json::parse(log[0].json)[0]["TituloNossoNumero"], "1234") << c.nome;
        for (const TLinhaHistorico& l : log)
            for (const std::string* t : {&l.json, &l.retorno, &l.mensagem})
                EXPECT_EQ(t->find(kTokenTeste), std::string::npos) << c.nome << ": " << *t;
        for (const std::string& t : todas) EXPECT_EQ(t.find(kTokenTeste), std::string::npos) << c.nome;
    }
}

TEST_F(RegistroPlugBoleto, ARegisteredTitleIsNotPostedAndATitleOfTwoRowsIsPostedOnce) {
    // Two answers for the two posts expected, used in order: ab-12 goes to 5001 and ab-14 to 5003.
    Responde("POST /api/v1/boletos/lote", {Json(RespostaSucesso("ab-12")), Json(RespostaSucesso("ab-14"))});
    AlteraTitulo(5002, {{"id_integracao_plugboleto", "'x-1'"}});
    AlteraTitulo(5003, {{"id_integracao_plugboleto", "'   '"}, {"numero_titulo_banco", "'1236'"}});
    Chaves(10, {5001, 5001, 5002, 5003});
    // Adds one more row for 5001 to the four above. Of these five rows two lead to a post.
    InsereClausulaIn(10, Variant(5001));
    auto registro = Registro();
    auto observacao = Observacao(*registro);
    IncluirBoletosPlugBoleto(registro.get(), observacao.get());
    // 5001 has three rows and goes once; 5002 is registered; an id of blanks is no id.
    EXPECT_EQ(Pedidos().size(), 2u);
    EXPECT_EQ(Historico().size(), 2u);
    EXPECT_EQ(Titulo(5001, "id_integracao_plugboleto"), "ab-12");
    EXPECT_EQ(Titulo(5002, "id_integracao_plugboleto"), "x-1");
    EXPECT_EQ(Titulo(5003, "id_integracao_plugboleto"), "ab-14");
}

// Two clerks registering one list: a title another session is registering now is left to it
// (and named in the error), one it registered after this list was read is not posted again.
TEST_F(RegistroPlugBoleto, ATitleAnotherSessionRegistersOrRegisteredSinceIsNotPostedAgain) {
    char maquina[256] = {};
    // One byte less than the buffer is offered, so the last zero stays as the terminator even if
    // the name is cut.
    gethostname(maquina, sizeof maquina - 1);
    Responde("POST /api/v1/boletos/lote", {Json(RespostaSucesso("ab-14"))});
    AlteraTitulo(5003, {{"numero_titulo_banco", "'1236'"}});
    // The parent's process id stands for the other session: it is a process of this same machine,
    // but not the one running the test.
    Exec(vorna::test::InsereReserva("REGISTRO_BOLETO", "5001", maquina, getppid()));
    Chaves(10, {5001, 5002, 5003});
    // The query is built before 5002 gets its id, so its rows still show that title as
    // unregistered. Only a fresh look at the title during the registration can hold the post back.
    auto registro = Registro();
    auto observacao = Observacao(*registro);
    AlteraTitulo(5002, {{"id_integracao_plugboleto", "'x-9'"}});   // the other clerk, once the list was read
    std::string erro;
    try {
        IncluirBoletosPlugBoleto(registro.get(), observacao.get());
    } catch (const Exception& e) {
        erro = e.Message();
    }
    // The comparison is exact, so it also shows that 5002 is passed over without a word: only the
    // title being held by another session is reported.
    EXPECT_EQ(erro, "o título 5001 já está sendo registrado por outra sessão (MARIA em " + std::string(maquina) +
                        ", processo " + std::to_string(getppid()) + ", desde 10/03/2025 08:15)\r\n");
    ASSERT_EQ(Pedidos().size(), 1u);
    // 1236 is the bank number of 5003, the one title of the three that was free to go.
    EXPECT_EQ(json::parse(DecodeCp1252(Pedidos()[0].corpo))[0]["TituloNossoNumero"], "1236");
    EXPECT_EQ(Titulo(5001, "id_integracao_plugboleto"), "<null>");
    EXPECT_EQ(Titulo(5002, "id_integracao_plugboleto"), "x-9");
    EXPECT_EQ(Titulo(5003, "id_integracao_plugboleto"), "ab-14");
    // The count and the key are read as one text: one hold is left and it is for 5001, so the run
    // leaves none of its own behind and doesn't remove the other session's.
    EXPECT_EQ(Scalar("select count(*) || ' ' || max(chave) from vorna_fin.reserva_envio"), "1 5001") << "only the other's hold";
}

TEST_F(RegistroPlugBoleto, WithALogViewTheLinesAreAppendedAndNothingIsRaised) {
    // The first title is refused and the second accepted, which shows that a refusal doesn't stop
    // the list.
    Responde("POST /api/v1/boletos/lote", {Json(R"({"erro":"campos"})", 400), Json(RespostaSucesso("ab-12"))});
    TMemo log;
    Registra({5001, 5002}, {}, &log);
    // The refusal, a single box when there is no memo, becomes two lines here. The comparison is
    // exact, down to the blanks at the line ends.
    EXPECT_EQ(log.Lines().Items(),
              (std::vector<std::string>{
                  "Boleto com o título nosso número 1234 não foi incluído. ",
                  "Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios. ",
                  "Boleto com título nosso número 1235 foi incluído."}));
    EXPECT_TRUE(Caixas().empty());
}

TEST_F(RegistroPlugBoleto, APeerThatCannotBeVerifiedGetsNoRequest) {
    // Two ways for the check of the peer to fail: a certificate from another authority, and a
    // certificate made out to another name.
    TOpcoesPeerHttps outraAC;
    outraAC.outraAutoridade = true;
    TOpcoesPeerHttps outroNome;
    outroNome.nomeCertificado = "plugboleto.exemplo.com.br";
    for (const TOpcoesPeerHttps& opcoes : {outraAC, outroNome}) {
        IniciaPeer(opcoes);
        Responde("POST /api/v1/boletos/lote", {Json(RespostaSucesso("ab-12"))});
        EXPECT_THROW(Registra({5001}), EHTTPError);
        // The connection is given up before anything is sent, so neither the token nor the title's
        // data reaches the peer.
        EXPECT_TRUE(Pedidos().empty());
        // The title staying without an id also lets the second round try it again, which is why
        // two log rows are expected below.
        EXPECT_EQ(Titulo(5001, "id_integracao_plugboleto"), "<null>");
    }
    // The attempt is logged all the same.
    EXPECT_EQ(Historico().size(), 2u);
}

TEST_F(RegistroPlugBoleto, AMissingAddressIsTheSettingsErrorBeforeAnyRequest) {
    // The second argument names the settings to leave out. The account must be homologated in the
    // next line, since only then is the production address needed.
    IniciaPeer({}, {"url_producao"});
    const std::string erro = ErroAoRegistrar({5001}, {{"conta_homologada", "'1'"}});
    EXPECT_NE(erro.find("Configuração ausente: chave url_producao da seção [plugboleto] do arquivo "), std::string::npos)
        << erro;
    EXPECT_TRUE(Pedidos().empty());
    // Unlike a failed connection, a settings error comes before the attempt, so no log row is
    // written.
    EXPECT_TRUE(Historico().empty());
    // The token is a credential: missing, it is the same error, and its value is never in a text.
    IniciaPeer({}, {"token_sh"});
    // With no column changed the title goes to homologation, whose address is still set, so the
    // token is the only thing missing.
    EXPECT_NE(ErroAoRegistrar({5001}).find("chave token_sh"), std::string::npos);
}

}  // namespace
}  // namespace vorna::test
