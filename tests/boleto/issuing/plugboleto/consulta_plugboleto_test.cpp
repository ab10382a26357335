// Consulting registered boletos, fetching and storing their PDF, the failed-boleto path with its
// discard, and the batch print handed to the desktop: requests, stored rows, log rows and boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "boleto/issuing/U_PlugBoleto.h"
#include "platform/base/SysUtils.h"
#include "platform/report/AtomicFile.h"
#include "platform/shell/Shell.h"
#include "plugboleto_fixture.h"
#include "support/gravador_shell.h"

namespace vorna::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kJustificativa = "Segunda via pedida pelo cliente";

class ConsultaPlugBoleto : public PlugBoletoFixture {
protected:
    void SetUp() override {
        PlugBoletoFixture::SetUp();
        // The values given to AlteraTitulo are SQL expressions, which is why the id carries its
        // own single quotes.
        AlteraTitulo(5001, {{"id_integracao_plugboleto", "'ab-12'"}});
        Chaves(10, {5001});
    }
    // The error the consult raises; "" when none.
    std::string Consulte(const std::string& extra = "") {
        // The request query reads key list 10, so a case must fill that list before it calls this
        // helper.
        auto solicita = Solicita(extra);
        try {
            ConsultarBoletoPlugBoleto(solicita.get(), "FINANCEIRO", kJustificativa);
        } catch (const Exception& e) {
            return e.Message();
        }
        return "";
    }
    struct TBoletoGuardado {
        std::string titulo, nome, origem, justificativa, valor, usuario;
        std::string pdf;
    };
    // Rows come in the order they were stored. The fields are filled by position, so the select
    // list and the order of the struct's members have to change together; the PDF column comes
    // last in both.
    std::vector<TBoletoGuardado> Guardados() {
        std::vector<TBoletoGuardado> out;
        for (const auto& c : Linhas("select sequencial_titulo_receber, nome_arquivo, origem, justificativa, valor_boleto,"
                                    " usuario_criacao, boleto_impresso from vorna_fin.titulo_receber_boleto"
                                    " order by id_titulo_receber_boleto"))
            out.push_back({c[0], c[1], c[2], c[3], c[4], c[5], c[6]});
        return out;
    }
};

TEST_F(ConsultaPlugBoleto, AKnownBoletoIsAskedForDownloadedAndStored) {
    ServicoConhece("ab-12");
    EXPECT_EQ(Consulte(), "");
    // The path of one title: consult by id, ask for the print, then download with the protocol
    // taken from the print answer. The download goes to a different base address. The request
    // query has no conta_homologada column here, and both bases are the homologacao ones.
    EXPECT_EQ(Caminhos(), (std::vector<std::string>{"GET /homologacao/api/v1/boletos?IdIntegracao=ab-12",
                                                    "POST /homologacao/api/v1/boletos/impressao/lote",
                                                    "GET /download-homologacao/api/v1/boletos/impressao/lote/p-1"}));
    EXPECT_EQ(Pedidos()[1].corpo, R"({"TipoImpressao":0,"Boletos":["ab-12"]})");
    const auto guardados = Guardados();
    ASSERT_EQ(guardados.size(), 1u);
    EXPECT_EQ(guardados[0].titulo, "5001");
    // The name is built from the workstation clock, set by the fixture to 2 April 2025, and the
    // integration id.
    EXPECT_EQ(guardados[0].nome, "pb_02-04-2025_ab-12.pdf");
    EXPECT_EQ(guardados[0].origem, "M");
    EXPECT_EQ(guardados[0].justificativa, kJustificativa);
    EXPECT_EQ(guardados[0].valor, "1234,56");
    // The scripted download carries the id as its text, so this shows that the stored bytes are
    // those of this boleto's download.
    EXPECT_EQ(guardados[0].pdf, "%PDF-1.4\nab-12");
    // The three requests leave a single log row. It keeps the consult's full address as what was
    // sent and the print request's answer as what came back, not the consult's answer or the PDF.
    const auto log = Historico();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].resultado, "Sucesso");
    EXPECT_EQ(log[0].json, Endereco() + "/homologacao/api/v1/boletos?IdIntegracao=ab-12");
    EXPECT_EQ(log[0].retorno, RespostaProtocolo("p-1"));
}

TEST_F(ConsultaPlugBoleto, EachAnswerOfTheConsultEndsAsItSays) {
    // The print answer gives no reason for the failure. The text expected in the error and in the
    // log is the motivo of the scripted consult answer.
    const std::string falha = R"({"_dados":{"situacao":"FALHA","protocolo":""}})";
    // Here the answer says both failed and processing, and even has a protocol. The failure must
    // win: no download is made and the boleto is discarded.
    const std::string falhaProcessando = R"({"_dados":{"situacao":"FALHA","mensagem":"PROCESSANDO","protocolo":"p-1"}})";
    struct Caso {
        const char* nome;
        std::string consulta;           // the consult's answer
        std::string impressao;          // the print request's answer
        TRespostaHttps download;
        std::string erro, resultado, mensagem;
        size_t guardados;
        std::vector<std::string> caminhos;
    };
    // An empty _dados ends after the first request and counts as success. A boleto still
    // processing is downloaded and stored all the same, with only the log message telling the
    // difference. A failure leads to a second consult, spelled idIntegracao, and then to the
    // discard. A download that is not a PDF, or a print answer without _dados, raises an error and
    // stores nothing.
    const Caso casos[] = {
        {"unknown to the service", R"({"_dados":[]})", "", Pdf(), "", "Sucesso", "", 0,
         {"GET /homologacao/api/v1/boletos?IdIntegracao=ab-12"}},
        {"still processing", RespostaConsulta("ab-12"), RespostaProtocolo("p-1", "PROCESSANDO"), Pdf(), "", "Sucesso",
         "Impressão em processamento", 1,
         {"GET /homologacao/api/v1/boletos?IdIntegracao=ab-12", "POST /homologacao/api/v1/boletos/impressao/lote",
          "GET /download-homologacao/api/v1/boletos/impressao/lote/p-1"}},
        {"failed", RespostaConsulta("ab-12", "Convênio não cadastrado"), falha, Pdf(), "Convênio não cadastrado", "Erro",
         "Convênio não cadastrado", 0,
         {"GET /homologacao/api/v1/boletos?IdIntegracao=ab-12", "POST /homologacao/api/v1/boletos/impressao/lote",
          "GET /homologacao/api/v1/boletos?idIntegracao=ab-12", "POST /homologacao/api/v1/boletos/descarta/lote"}},
        {"failed and processing", RespostaConsulta("ab-12", "CEP inválido"), falhaProcessando, Pdf(), "CEP inválido", "Erro",
         "CEP inválido", 0,
         {"GET /homologacao/api/v1/boletos?IdIntegracao=ab-12", "POST /homologacao/api/v1/boletos/impressao/lote",
          "GET /homologacao/api/v1/boletos?idIntegracao=ab-12", "POST /homologacao/api/v1/boletos/descarta/lote"}},
        {"not a PDF", RespostaConsulta("ab-12"), RespostaProtocolo("p-1"), Json(R"({"erro":"gerando"})"),
         "Atenção boleto não processado! Arquivo PDF não recebido", "Erro",
         "Atenção boleto não processado! Arquivo PDF não recebido", 0,
         {"GET /homologacao/api/v1/boletos?IdIntegracao=ab-12", "POST /homologacao/api/v1/boletos/impressao/lote",
          "GET /download-homologacao/api/v1/boletos/impressao/lote/p-1"}},
        {"print answer without _dados", RespostaConsulta("ab-12"), R"({"_status":"erro"})", Pdf(),
         "Atenção boleto não processado! Objeto _dados não encontrado", "Erro",
         "Atenção boleto não processado! Objeto _dados não encontrado", 0,
         {"GET /homologacao/api/v1/boletos?IdIntegracao=ab-12", "POST /homologacao/api/v1/boletos/impressao/lote"}},
    };
    for (const Caso& c : casos) {
        // Both tables are emptied and the request list cleared for each case, because the checks
        // below count rows and compare the full list of requests.
        Exec("delete from vorna_fin.historico_plugboleto");
        Exec("delete from vorna_fin.titulo_receber_boleto");
        LimpaPedidos();
        // Setting an endpoint's answers replaces those of the previous case. A single answer
        // repeats, so the second consult of a failed boleto gets the same text as the first.
        Responde("GET /api/v1/boletos", {Json(c.consulta)});
        Responde("POST /api/v1/boletos/impressao/lote", {Json(c.impressao)});
        Responde("GET /api/v1/boletos/impressao/lote/p-1", {c.download});
        Responde("POST /api/v1/boletos/descarta/lote", {Json(R"({"_status":"sucesso"})")});
        // Boxes pile up in the driver over the whole test, so the count taken here marks where
        // this case's own boxes begin.
        const size_t caixas = Caixas().size();
        EXPECT_EQ(Consulte(), c.erro) << c.nome;
        EXPECT_EQ(Caminhos(), c.caminhos) << c.nome;
        EXPECT_EQ(Guardados().size(), c.guardados) << c.nome;
        const auto log = Historico();
        ASSERT_EQ(log.size(), 1u) << c.nome;
        EXPECT_EQ(log[0].resultado, c.resultado) << c.nome;
        EXPECT_EQ(log[0].mensagem, c.mensagem) << c.nome;
        // Only the failure path makes four requests, the last being the discard, so the length of
        // the expected list tells whether a discard is due.
        const bool descartou = c.caminhos.size() == 4;
        const std::vector<std::string> todas = Caixas();
        // Only the discard shows a box. The other errors reach the caller as an exception and the
        // log as a message, with no box from the consult.
        EXPECT_EQ(std::vector<std::string>(todas.begin() + static_cast<long>(caixas), todas.end()),
                  descartou ? std::vector<std::string>{"Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."}
                            : std::vector<std::string>{})
            << c.nome;
        if (descartou) {
            // The discard's body is a bare array of ids, unlike the print request, which wraps its
            // ids in an object.
            EXPECT_EQ(Pedidos()[3].corpo, R"(["ab-12"])") << c.nome;
        }
    }
}

TEST_F(ConsultaPlugBoleto, OnlyANullIdIsPassedOverAndAPdfThatCannotBeStoredIsLoggedAndTheConsultGoesOn) {
    // Three blanks are a value and not a null, so this title is still consulted; 5003 keeps its
    // null id and is skipped.
    AlteraTitulo(5002, {{"id_integracao_plugboleto", "'   '"}});
    Chaves(10, {5001, 5002, 5003});
    // Two answers are queued and served in turn, the first to 5001 and the second to 5002. The
    // print and download endpoints have one answer each, which both titles receive.
    Responde("GET /api/v1/boletos", {Json(RespostaConsulta("ab-12")), Json(RespostaConsulta("   "))});
    Responde("POST /api/v1/boletos/impressao/lote", {Json(RespostaProtocolo("p-1"))});
    Responde("GET /api/v1/boletos/impressao/lote/p-1", {Pdf()});
    // Removing the table lets the consult, the print request and the download succeed and makes
    // only the storing fail, for both titles.
    Exec("drop table vorna_fin.titulo_receber_boleto");
    // A failure to store is not raised, unlike a refused print or a download that is no PDF;
    // otherwise 5002 would never be reached.
    EXPECT_EQ(Consulte(), "");
    // 5001 and the blank id of 5002 are consulted; 5003 has none.
    EXPECT_EQ(Pedidos().size(), 6u);
    // Each title takes three requests, so index 3 is the consult of the second one, with its three
    // blanks encoded.
    EXPECT_EQ(Pedidos()[3].consulta, "IdIntegracao=%20%20%20");
    const auto log = Historico();
    ASSERT_EQ(log.size(), 2u);
    for (const TLinhaHistorico& l : log) {
        EXPECT_EQ(l.resultado, "Erro");
        EXPECT_NE(l.mensagem.find("TITULO_RECEBER_BOLETO"), std::string::npos) << l.mensagem;
    }
    ASSERT_EQ(Caixas().size(), 2u);
    // The box and the log row carry the same text for the same title.
    EXPECT_EQ(Caixas()[0], log[0].mensagem);
}

TEST_F(ConsultaPlugBoleto, OutsideIdsAndProtocolsAreEncodedInAddressesAndNames) {
    // The id holds characters that would change an address or a path if they were used as they
    // are: dots, a slash, a question mark and an equals sign.
    AlteraTitulo(5001, {{"id_integracao_plugboleto", "'../x?y=1'"}});
    Responde("GET /api/v1/boletos", {Json(RespostaConsulta("../x?y=1"))});
    Responde("POST /api/v1/boletos/impressao/lote", {Json(RespostaProtocolo("a/b c"))});
    // The peer matches the path as it was sent, so the script uses the encoded form. A protocol
    // sent unencoded would find no answer and get a 404.
    Responde("GET /api/v1/boletos/impressao/lote/a%2Fb%20c", {Pdf()});
    EXPECT_EQ(Consulte(), "");
    EXPECT_EQ(Caminhos(), (std::vector<std::string>{"GET /homologacao/api/v1/boletos?IdIntegracao=..%2Fx%3Fy%3D1",
                                                    "POST /homologacao/api/v1/boletos/impressao/lote",
                                                    "GET /download-homologacao/api/v1/boletos/impressao/lote/a%2Fb%20c"}));
    // Inside the JSON body the id stays as it is; percent encoding belongs to the addresses only.
    EXPECT_EQ(Pedidos()[1].corpo, R"({"TipoImpressao":0,"Boletos":["../x?y=1"]})");
    ASSERT_EQ(Guardados().size(), 1u);
    // In the file name the slash and the question mark each become '-', while the dots and the
    // equals sign stay: "../x?y=1" gives "..-x-y=1".
    EXPECT_EQ(Guardados()[0].nome, "pb_02-04-2025_..-x-y=1.pdf");
}

class LotePlugBoleto : public ConsultaPlugBoleto {
protected:
    // Adds to the base set-up a second title whose id is all digits and a third without an id, so
    // a batch has to send two ids out of three titles. The one consult answer covers both.
    void SetUp() override {
        ConsultaPlugBoleto::SetUp();
        AlteraTitulo(5002, {{"id_integracao_plugboleto", "'345'"}});
        Chaves(10, {5001, 5002, 5003});
        Responde("GET /api/v1/boletos", {Json(R"({"_dados":[{"idintegracao":"ab-12"},{"idintegracao":"345"}]})")});
        Responde("POST /api/v1/boletos/impressao/lote", {Json(RespostaProtocolo("lote-7"))});
        Responde("GET /api/v1/boletos/impressao/lote/lote-7", {Pdf("lote")});
    }
    // The name is fixed, so each batch writes over the file of the one before.
    std::string Arquivo() const { return TempFolder() + "VELTRANOPlugBoleto.pdf"; }
    void Imprime(const std::string& modo) {
        auto solicita = Solicita();
        ImprimirLotePlugBoleto(solicita.get(), modo);
    }
    // Records what is handed to the desktop, by action, so the cases can tell a print from an
    // open.
    TGravadorShell shell_;
};

TEST_F(LotePlugBoleto, OneConsultOnePrintRequestAndTheFileReplacedAndHandedOver) {
    // An older file is put in place first, so the content check below shows a replacement and not
    // an append.
    WriteFileAtomically(Arquivo(), "arquivo anterior");
    Imprime("Print");
    // The ids travel in a single consult, joined by a comma that is not encoded. The title without
    // an id does not appear.
    EXPECT_EQ(Caminhos(), (std::vector<std::string>{"GET /homologacao/api/v1/boletos?IdIntegracao=ab-12,345",
                                                    "POST /homologacao/api/v1/boletos/impressao/lote",
                                                    "GET /download-homologacao/api/v1/boletos/impressao/lote/lote-7"}));
    // The id made only of digits is sent as a JSON number, the other one as text.
    EXPECT_EQ(Pedidos()[1].corpo, R"({"TipoImpressao":0,"Boletos":["ab-12",345]})");
    EXPECT_EQ(ReadWholeFile(Arquivo()), "%PDF-1.4\nlote");
    EXPECT_EQ(shell_.Entregues("imprimiu"), std::vector<std::string>{Arquivo()});
    // The second run gets the same scripted answers again; only the mode differs, and with it the
    // action recorded.
    Imprime("Open");
    EXPECT_EQ(shell_.Entregues("abriu"), std::vector<std::string>{Arquivo()});
    // The batch writes no log row and stores no boleto.
    EXPECT_TRUE(Historico().empty());
    EXPECT_TRUE(Guardados().empty());
}

TEST_F(LotePlugBoleto, AnyErrorStatusShowsTheWarningAndAbortsAndANonPdfPrintsNothing) {
    for (int status : {401, 500}) {
        Responde("POST /api/v1/boletos/impressao/lote", {Json(R"({"erro":"x"})", status)});
        const size_t caixas = Caixas().size();
        // The user has already seen the warning box, so the run ends with EAbort, which by
        // convention is not reported a second time.
        EXPECT_THROW(Imprime("Print"), EAbort) << status;
        ASSERT_EQ(Caixas().size(), caixas + 1) << status;
        EXPECT_EQ(Caixas().back(), "Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ");
        EXPECT_EQ(driver_.Messages().back().icon, mtWarning);
    }
    // Puts the good print answer back in place of the error status, so that the run gets as far as
    // the download.
    Responde("POST /api/v1/boletos/impressao/lote", {Json(RespostaProtocolo("lote-7"))});
    // The status is 200 and only the content is wrong, so the refusal depends on what was received
    // and not on the status.
    Responde("GET /api/v1/boletos/impressao/lote/lote-7", {Json(R"({"_status":"gerando"})")});
    try {
        Imprime("Print");
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Atenção boleto não processado! Arquivo PDF não recebido");
    }
    // The content is checked before anything is written, so no file is left behind that could be
    // printed later.
    EXPECT_FALSE(fs::exists(Arquivo()));
    // Covers the two error statuses as well as the download that is no PDF.
    EXPECT_TRUE(shell_.NadaEntregue());
}

}  // namespace
}  // namespace vorna::test
