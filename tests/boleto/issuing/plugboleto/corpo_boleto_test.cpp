// The boleto service's field tables as the library builds them at load, the string routines of the
// client, and the JSON bodies built from the boleto test database: key order, values by type, the
// message lines cut from the bank's observation, the print request's ids.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "boleto/issuing/FMXUtils.h"
#include "boleto/issuing/U_MapeamentoDadosPlugBoleto.h"
#include "boleto/issuing/U_PlugBoleto.h"
#include "frame/U_Library.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "plugboleto_fixture.h"

namespace vorna::test {
namespace {

using json = nlohmann::ordered_json;

TEST(MapeamentoPlugBoleto, TheFiveTablesExistOnceTheLibraryHasLoaded) {
    // A failed load is reported first, with its own text. The pointer checks that follow are
    // assertions too, because the counts below would otherwise dereference a null table.
    ASSERT_TRUE(LibraryLoadError().empty()) << LibraryLoadError();
    ASSERT_NE(MapeamentoBoleto, nullptr);
    ASSERT_NE(MapeamentoImpressao, nullptr);
    ASSERT_NE(MapeamentoCedente, nullptr);
    ASSERT_NE(MapeamentoConta, nullptr);
    ASSERT_NE(MapeamentoConvenio, nullptr);
    // The counts are pinned, so an entry added to or removed from a table has to be followed here.
    EXPECT_EQ(MapeamentoBoleto->Count(), 59);
    EXPECT_EQ(MapeamentoImpressao->Count(), 1);
    EXPECT_EQ(MapeamentoCedente->Count(), 11);
    EXPECT_EQ(MapeamentoConta->Count(), 10);
    EXPECT_EQ(MapeamentoConvenio->Count(), 15);

    // One sampled entry: its list text, the dataset column it reads, the key it writes and the
    // JSON type. In the sampled entries of the boleto and print tables the text equals the column.
    // In those of the other three tables only the text and the type are filled, and column and key
    // are empty.
    struct Entrada {
        const TListaMapeamento* lista;
        int indice;
        const char* texto;
        const char* coluna;
        const char* chave;
        TJSONTipoCampo tipo;
    };
    // The whole order of the boleto table is in the golden request log; here its kinds of entry.
    const Entrada entradas[] = {
        {MapeamentoBoleto, 0, "LOCAL_PAGAMENTO", "LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
        {MapeamentoBoleto, 22, "VALOR", "VALOR", "TituloValor", tpMoney},
        {MapeamentoBoleto, 25, "", "", "TituloCodDesconto", tpString},
        {MapeamentoBoleto, 37, "CODIGO_PROTESTO", "CODIGO_PROTESTO", "titulocodprotesto", tpString},
        {MapeamentoBoleto, 58, "hibrido", "hibrido", "hibrido", tpBoolean},
        {MapeamentoImpressao, 0, "TIPO_IMPRESSAO_PLUGBOLETO", "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
        {MapeamentoCedente, 10, "CedenteEmail", "", "", tpString},
        {MapeamentoConta, 9, "ContaImpressaoAtualizada", "", "", tpBoolean},
        {MapeamentoConvenio, 9, "ConvenioDensidaDeRemessa", "", "", tpInteger},
        {MapeamentoConvenio, 14, "ConvenioNossoNumeroBanco", "", "", tpBoolean},
    };
    for (const Entrada& e : entradas) {
        EXPECT_EQ(e.lista->Strings(e.indice), e.texto) << e.indice;
        const TDeDadosParaJSON& d = *e.lista->Objects(e.indice);
        EXPECT_EQ(d.NomeColunaDataSet(), e.coluna) << e.texto;
        EXPECT_EQ(d.NomeColunaAPI(), e.chave) << e.texto;
        EXPECT_EQ(d.TipoDoCampoJSON(), e.tipo) << e.texto;
    }
}

TEST(FMXUtils, HexadecimalEscapesAccentsAndQuotes) {
    EXPECT_EQ(TFMXUtils::HexToString("00e9"), "é");
    EXPECT_EQ(TFMXUtils::HexToString("0041420"), "AB");   // a last odd digit is ignored
    EXPECT_EQ(TFMXUtils::HexToString("20ac"), "¬");       // only the low byte of a code comes out
    // The way back is not symmetrical: each character gives two digits, with no leading 00, and é
    // gives the single byte E9 and not its two UTF-8 bytes.
    EXPECT_EQ(TFMXUtils::StringToHex("Aé"), "41E9");
    EXPECT_EQ(TFMXUtils::ReplaceHexToString(R"(Jos\u00e9, Jos\u00e9 e Jos\u00e9)"), "José, José e José");
    EXPECT_EQ(TFMXUtils::ReplaceHexToString("sem escapes"), "sem escapes");
    EXPECT_THROW(TFMXUtils::ReplaceHexToString(R"(C:\users\ZZZZ)"), EConvertError);
    EXPECT_THROW(TFMXUtils::ReplaceHexToString(R"(x\uZZZZ)"), EConvertError);
    EXPECT_EQ(TFMXUtils::ReplaceCommaText(R"("ab-12","345")"), "ab-12,345");
    EXPECT_EQ(TFMXUtils::RemoveAcento("Ação ☃"), "Acao ?");
    // Curly quotes become straight ones and Ł becomes L. A character without a plain counterpart,
    // such as ß here or the snowman above, turns into '?'.
    EXPECT_EQ(TFMXUtils::RemoveAcento("ÁÉÍÓÚ çãõ ü \"Ł\" ‘x’ ß"), "AEIOU cao u \"L\" 'x' ?");
}

class CorpoBoleto : public PlugBoletoFixture {
protected:
    // The registration array of the titles, read back.
    json Corpo(std::initializer_list<int> titulos, const std::map<std::string, std::string>& trocas = {}) {
        // Fills key list 10 before the registration query is opened on it. The observation query
        // is tied to the registration query and takes the title of its current row each time it
        // opens, so the registration query must outlive it.
        Chaves(10, titulos);
        auto registro = Registro(trocas);
        auto observacao = Observacao(*registro);
        const std::string texto = MontarJSONBoletos(registro.get(), MapeamentoBoleto, observacao.get());
        // The builder is expected to walk the query to its end, one object per row.
        EXPECT_TRUE(registro->Eof());
        // The ordered JSON type keeps the keys as they were written; the default one would sort
        // them, and the comparison of key order would mean nothing.
        return json::parse(texto);
    }
    void Observa(const std::string& texto) { AlteraBanco({{"observacao_boleto", QuotedStr(texto)}}); }
};

TEST_F(CorpoBoleto, AFixtureRowGivesTheKeysInTableOrderAndItsValuesByType) {
    Observa("Não receber após o vencimento. Pagável em qualquer banco.");
    // The discount has one decimal, so the result shows whether a plain number is padded like an
    // amount. It is not: 2.5 comes out as "2,5".
    AlteraTitulo(5001, {{"desconto", "2.5"}, {"numero_titulo_banco", "'1234'"}});
    Exec("update vorna_fin.cliente set razao_social = 'ÁGUA É BOA Comércio' where codigo_cliente = 1001");
    const json corpo = Corpo({5001});
    ASSERT_TRUE(corpo.is_array());
    ASSERT_EQ(corpo.size(), 1u);
    const json& b = corpo[0];

    // The expected order is taken from the table itself, followed by the message keys. With 59
    // entries and two sentences the object has 61 keys.
    std::vector<std::string> chaves, esperadas;
    for (const auto& item : b.items()) chaves.push_back(item.key());
    for (int i = 0; i < MapeamentoBoleto->Count(); ++i) esperadas.push_back(MapeamentoBoleto->Objects(i)->NomeColunaAPI());
    esperadas.push_back("TituloMensagem01");
    esperadas.push_back("TituloMensagem02");
    EXPECT_EQ(chaves, esperadas);

    // An amount is written as text with a point for thousands and a comma for decimals, so 1234.56
    // becomes "1.234,56".
    EXPECT_EQ(b["TituloValor"], "1.234,56");
    EXPECT_EQ(b["TituloDataVencimento"], "10/04/2025");
    EXPECT_EQ(b["TituloDataEmissao"], "10/03/2025");
    EXPECT_EQ(b["TituloValorDescontoTaxa"], "2,5");
    EXPECT_EQ(b["TituloNossoNumero"], "1234");
    EXPECT_EQ(b["CedenteContaCodigoBanco"], "341");
    EXPECT_EQ(b["SacadoCPFCNPJ"], "60701190000104");
    EXPECT_EQ(b["SacadoTelefone"], "");   // a column the query lacks
    EXPECT_EQ(b["TituloCodDesconto"], "");   // an entry without a column
    // The query delivers the text 'true', and the entry's boolean type turns it into a JSON
    // boolean.
    EXPECT_EQ(b["hibrido"], true);
    EXPECT_EQ(b["SacadoNome"], "AGUA É BOA Comércio");
    EXPECT_EQ(b["TituloMensagem01"], "Nao receber apos o vencimento.");
    EXPECT_EQ(b["TituloMensagem02"], "Pagavel em qualquer banco.");
}

TEST_F(CorpoBoleto, AnAmountOfAFixedPointOrIntegerColumnSendsNoValue) {
    // The amount's column is replaced with an integer one. Its key is then left out altogether,
    // whereas a column the query lacks still sends its key with an empty text; the rest of the
    // object is still built.
    const json corpo = Corpo({5001}, {{"VALOR", "t.SEQUENCIAL_TITULO_RECEBER"}});
    EXPECT_FALSE(corpo[0].contains("TituloValor"));
    EXPECT_TRUE(corpo[0].contains("TituloAceite"));
}

TEST_F(CorpoBoleto, MessageLinesAreTheClosedSentencesCutTo70CharactersWithoutAccents) {
    struct Caso {
        std::string observacao;
        std::vector<std::string> linhas;
    };
    // Longer than one line on purpose. The cut falls after exactly 70 characters, inside
    // "contrato", and the rest of the sentence is lost: the next line starts with the next
    // sentence.
    const std::string longa = "Após o vencimento, cobrar juros de mora diários e multa conforme o contrato assinado.";
    // A sentence counts only when a full stop closes it, so "Segunda sem ponto" and "Fim"
    // disappear. Line breaks are removed without leaving a blank, which turns "Uma", break,
    // "linha" into "Umalinha". An observation of blanks and breaks gives no line.
    const Caso casos[] = {
        {"Primeira frase. Segunda sem ponto", {"Primeira frase."}},
        {"  \r\n ", {}},
        {"Uma\r\nlinha. Outra.\nFim", {"Umalinha.", "Outra."}},
        {longa + " Curta.", {"Apos o vencimento, cobrar juros de mora diarios e multa conforme o con", "Curta."}},
        {"1. 2. 3. 4. 5. 6. 7. 8. 9.", {"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8."}},
    };
    for (const Caso& c : casos) {
        Observa(c.observacao);
        const json b = Corpo({5001})[0];
        std::vector<std::string> linhas;
        for (int k = 1; k <= 8; ++k) {
            const std::string chave = "TituloMensagem0" + std::to_string(k);
            // The object is const, and reading an absent key of a const JSON object is undefined,
            // so the key is looked up first.
            if (b.contains(chave)) linhas.push_back(b[chave]);
        }
        EXPECT_EQ(linhas, c.linhas) << c.observacao;
    }
}

TEST_F(CorpoBoleto, PlaceholdersTakeTheTitlesInvoiceOrderCodesAndAmounts) {
    // Two of the placeholders, <valor abatimento> and <dias protesto>, stand for a whole phrase;
    // the others stand for a bare value inside the text. The replacement happens before the text
    // is cut into sentences, so each phrase becomes a message line closed by the full stop after
    // its placeholder.
    Observa("Nota <numero nota>, pedido <numero pedido>. Cliente <codigo cliente>, agente <codigo agente>."
            "<valor abatimento>. Multa de R$ <valor_multa>. <dias protesto>.");
    // The fine is a percentage of the title's value: 2% of 1234.56 is 24.6912, which the
    // registration query rounds to 24.69 and the message shows as "24,69".
    AlteraTitulo(5001, {{"multa", "2"}, {"codigo_representante", "12"}});
    const json b = Corpo({5001}, {{"DESCONTO_ABATIMENTO", "12.5"}})[0];
    EXPECT_EQ(b["TituloMensagem01"], "Nota 1001, pedido 502.");
    EXPECT_EQ(b["TituloMensagem02"], "Cliente 1001, agente 12.");
    EXPECT_EQ(b["TituloMensagem03"], "Conceder Abatimento de R$12,50 sobre o Valor do Titulo.");
    EXPECT_EQ(b["TituloMensagem04"], "Multa de R$ 24,69.");
    EXPECT_EQ(b["TituloMensagem05"], "Sujeito a Protesto apos 5 dias do Vencimento.");

    // Nothing to grant and no protest: the placeholders go; the fine is written even when 0.
    Observa("A<valor abatimento>B. Multa <valor_multa>. <dias protesto>Fim.");
    AlteraTitulo(5001, {{"multa", "0"}});
    Exec("update vorna_fin.carteira set dias_protesto = 0");
    // No column is replaced this time, so the rebate is the registration query's default of 0.
    const json semValores = Corpo({5001})[0];
    EXPECT_EQ(semValores["TituloMensagem01"], "AB.");
    EXPECT_EQ(semValores["TituloMensagem02"], "Multa 0,00.");
    EXPECT_EQ(semValores["TituloMensagem03"], "Fim.");
}

TEST_F(CorpoBoleto, EachRowHasItsOwnObjectAndNoQueryGivesNoText) {
    Observa("Boleto <numero nota>.");
    // Both titles use the same observation text, so the differing invoice numbers show that the
    // placeholders are filled from the current row and not once for the whole array.
    const json corpo = Corpo({5001, 5002});
    ASSERT_EQ(corpo.size(), 2u);
    EXPECT_EQ(corpo[0]["TituloMensagem01"], "Boleto 1001.");
    EXPECT_EQ(corpo[1]["TituloMensagem01"], "Boleto 1002.");
    // Without a query the result is an empty text and not an empty array.
    EXPECT_EQ(MontarJSONBoletos(nullptr, MapeamentoBoleto, nullptr), "");
}

TEST_F(CorpoBoleto, ThePrintRequestCarriesThePrintTypeAndTheIds) {
    Chaves(10, {5001});
    auto solicita = Solicita();
    // The request query has no print type column here, and the type is sent as 0.
    EXPECT_EQ(MontarJSONImpressao(solicita.get(), *MapeamentoImpressao, TStringList{"ab-12"}),
              R"({"TipoImpressao":0,"Boletos":["ab-12"]})");
    // Only an id that reads as a plain whole number loses its quotes. "0123" stays text, as its
    // leading zero would not survive as a number, and so does "1e3". Quotes inside an id are
    // removed.
    EXPECT_EQ(MontarJSONImpressao(solicita.get(), *MapeamentoImpressao, TStringList{"ab-12", "345", "0123", "\"x\"", "1e3"}),
              R"({"TipoImpressao":0,"Boletos":["ab-12",345,"0123","x","1e3"]})");
    // The extra column supplies the print type, and an empty id list still gives the key with an
    // empty array.
    auto comTipo = Solicita("2 TIPO_IMPRESSAO_PLUGBOLETO");
    EXPECT_EQ(MontarJSONImpressao(comTipo.get(), *MapeamentoImpressao, TStringList{}), R"({"TipoImpressao":2,"Boletos":[]})");
}

TEST_F(CorpoBoleto, EachAddressIsItsEnvironmentsBaseFollowedByItsPath) {
    using T = TServicosPlugBoleto;
    struct Caso {
        std::string (T::*endereco)() const;
        int producao, homologacao;   // the base: index into kPrefixos
        const char* caminho;
    };
    // Equal indexes on both sides mark an address that does not follow the environment. A path
    // ending in a slash is completed by the caller, as the download address is with its protocol.
    const Caso casos[] = {
        {&T::IncluiServicoBoleto, 0, 1, "/api/v1/boletos/lote"},
        {&T::ConsultaBoleto, 0, 1, "/api/v1/boletos"},
        {&T::SolicitandoPDF, 0, 1, "/api/v1/boletos/impressao/lote"},
        {&T::ProtocoloPDF, 2, 3, "/api/v1/boletos/impressao/lote/"},
        {&T::DescartaServicoBoleto, 0, 1, "/api/v1/boletos/descarta/lote"},
        {&T::GeraArquivoRemessa, 1, 1, "/api/v1/remessas/lote"},
        {&T::GeraArquivoRemessaAlteracao, 1, 1, "/api/v1/boletos/altera/lote"},
        {&T::GeraArquivoRemessaBaixa, 1, 1, "/api/v1/boletos/baixa/lote"},
        {&T::ConsultaRemessaAlteracao, 1, 1, "/api/v1/boletos/altera/lote/"},
        {&T::ConsultaRemessaBaixa, 1, 1, "/api/v1/boletos/baixa/lote/"},
        {&T::IncluiContaCorrente, 1, 1, "/api/v1/cedentes/contas"},
        {&T::AlteraContaCorrente, 1, 1, "/api/v1/cedentes/contas/"},
        {&T::IncluiConvenioConta, 1, 1, "/api/v1/cedentes/contas/convenios"},
        {&T::AlteraConvenioConta, 3, 3, "/api/v1/cedentes/contas/convenios/"},
        {&T::UploadArquivoRetornoRemessa, 1, 1, "/api/v1/retornos"},
        {&T::ConsultaArquivoRetornoRemessa, 1, 1, "/api/v1/retornos/"},
    };
    T servicos;
    // Only the exact text "1" selects production; "0", the empty text and any other letter such as
    // "S" give the other column of the table.
    for (const std::string producao : {"1", "0", "", "S"}) {
        // The same object is switched back and forth, so the addresses must be worked out from the
        // current setting at each call.
        servicos.SetProducao(producao);
        for (const Caso& c : casos)
            EXPECT_EQ((servicos.*c.endereco)(), Endereco() + kPrefixos[producao == "1" ? c.producao : c.homologacao] + c.caminho)
                << producao << " " << c.caminho;
    }
}

}  // namespace
}  // namespace vorna::test
