// The filling of a boleto title on the boleto test database: the Itaú title's bar code and texts,
// the per-bank rules, the billing methods' lines, the value options, the instruction lines taken
// from the observation, and each title starting from the design-time title.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boleto/engine/kvCobranca.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Query.h"
#include "support/boleto_fixture.h"

namespace vorna::test {
namespace {

// Fills boleto titles from rows of the test database and checks what arrives in the engine's title
// object and in the returned texts. A test first changes the rows; Titulo then runs Abre, which
// opens the selection and the company's parameters, and Preenche, which opens the branch, sets the
// nosso número and fills. Results are read through K(), Instrucoes() and the returned
// TTextosBoleto. Tests that change the billing or interest method also build a new form before
// filling.
class PreencheBoleto : public BoletoFormFixture {
protected:
    // Opens the selection and the company's queries as the generation does; the first title next.
    void Abre(std::initializer_list<int> titulos, int opcao = 0) {
        Chaves(10, titulos);
        // The date counts under option 2, where the title falls due on 20/04/2025. Under option 0
        // title 5001 keeps its own due date, 10/04/2025.
        form->AbreConsultaBoleto("M", opcao, EncodeDate(2025, 4, 20));
        // ASSERT can only stand in a function returning void, so Abre has to stay void and Titulo,
        // which returns the texts, cannot hold this check.
        ASSERT_FALSE(form->Q_Impressao_Boleto_Laser->IsEmpty());
        form->AbreParametrosEmpresa();
    }
    // Fills the current title with the given nosso número.
    TTextosBoleto Preenche(int opcao = 0, const std::string& nossoNumero = "1234") {
        // Repeated for each title, because the next record can belong to another account and bank,
        // as titles 5001 and 5002 do further down.
        form->AbreAgenciaBoleto();
        form->NumeroBoletoTitulo = nossoNumero;
        return form->PreencheTituloBoleto(opcao);
    }
    TTextosBoleto Titulo(int titulo, int opcao = 0) {
        Abre({titulo}, opcao);
        return Preenche(opcao);
    }
    // Goes through form on each call, so it stays valid after a test has replaced the form; a
    // reference kept across that replacement would not.
    TkvTitulo& K() { return *form->kvBoleto; }
    std::vector<std::string> Instrucoes() {
        std::vector<std::string> out;
        for (int i = 0; i < K().Instrucoes.Count(); ++i) out.push_back(K().Instrucoes[i]);
        return out;
    }
    // Another bank for title 5001, on its own account 341 so that its account columns stay.
    void Banco(int banco, const std::map<std::string, std::string>& conta = {}) {
        // Moving the bank alone could lose the account's columns, so the account is set in the
        // same update. The optional account changes then land on the account the title uses.
        AlteraTitulo(5001, {{"codigo_banco", std::to_string(banco)}, {"sequencial_conta_corrente", "341"}});
        if (!conta.empty()) AlteraConta(conta);
    }
    // The values are SQL text: null stands bare here, while strings elsewhere carry their own
    // single quotes.
    void SemObservacao() { AlteraBanco({{"observacao_boleto", "null"}}); }
};

using Linhas = std::vector<std::string>;

TEST_F(PreencheBoleto, ItauTitleGivesItsBarCodeDigitableLineAndTexts) {
    Abre({5001});
    form->AbreAgenciaBoleto();
    // The number is generated only after the branch is open and before the filling, which takes it
    // from NumeroBoletoTitulo.
    form->NumeroBoletoTitulo = form->GerarNossoNumero();
    const TTextosBoleto t = form->PreencheTituloBoleto(0);
    EXPECT_EQ(K().NossoNumero, "1234");
    // Reads as bank 341, currency 9, check digit 1, due factor 1047, value 0000123456 (1234.56),
    // then the bank's free field: wallet 109, number 00001234 with digit 8, branch 1500, account
    // 04567 with digit 7, and 000. Factor 1000 is 22/02/2025, so 1047 is 10/04/2025.
    EXPECT_EQ(K().CodigoBarra()->Codigo, "34191104700001234561090000123481500045677000");
    EXPECT_EQ(t.LinhaDigitavel, "34191.09008 00123.481509 00456.770007 1 10470000123456");
    EXPECT_EQ(t.LocalPagamento, "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ");
    EXPECT_EQ(K().Carteira, "109");
    EXPECT_EQ(K().NumeroDocumento, "1001-1");
    EXPECT_EQ(K().Parcela, "001");
    // Day 100 of the year followed by the year's last digit: 31 + 28 + 31 + 10 = 100 for
    // 10/04/2025, and 5.
    EXPECT_EQ(K().DataJuliana, "1005");
    EXPECT_EQ(K().EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(K().Cedente.Nome, "Vorna Demonstração Indústria e Comércio Ltda");
    EXPECT_EQ(K().Cedente.CodigoCedente, "000004567");
    EXPECT_EQ(K().Sacado.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(K().Sacado.NumeroCPFCGC, "060701190000104");
    EXPECT_EQ(K().Sacado.Endereco.CEP(), "01310100");
    EXPECT_EQ(K().Sacado.Endereco.Cidade, "São Paulo");
    EXPECT_EQ(form->V_DadosAgenciaBoleto, "1500|0||||");
    EXPECT_EQ(form->V_ObservacaoBoleto,
              "Após o vencimento cobrar multa de <multa>%. Sujeito a protesto após <dias protesto> dias do vencimento.");
    // The engine gets the whole observation as one item after a blank one, while LinhasInstrucao
    // below holds one sentence per line, padded with empty strings to eight.
    EXPECT_EQ(Instrucoes(), (Linhas{"  ", "Após o vencimento cobrar multa de 2,50%. Sujeito a protesto após 5 dias do vencimento."}));
    EXPECT_EQ(t.LinhasInstrucao, (std::array<std::string, 8>{"Após o vencimento cobrar multa de 2,50%.",
                                                              "Sujeito a protesto após 5 dias do vencimento.", "", "", "", "",
                                                              "", ""}));
}

// The code is padded with zeros to nine digits, except that bank 33 keeps a seven-digit code as it
// is. Banks 107 and 741 go out under bank 237. Only a seven-digit code at bank 104 sets
// Cedente7posicoes; six digits there do not, and an empty code becomes nine zeros instead of an
// error.
TEST_F(PreencheBoleto, BeneficiaryCodeAndBankRules) {
    struct Caso {
        int banco;
        const char* codigo;
        const char* codigoFormatado;
        const char* bancoBoleto;
        bool seteposicoes;
    } casos[] = {
        {107, "04567", "000004567", "237", false}, {741, "04567", "000004567", "237", false},
        {33, "1234567", "1234567", "033", false},  {33, "12345678", "012345678", "033", false},
        {104, "1234567", "001234567", "104", true}, {104, "123456", "000123456", "104", false},
        {341, "", "000000000", "341", false},
    };
    for (const Caso& c : casos) {
        Banco(c.banco, {{"codigo_cedente", std::string("'") + c.codigo + "'"}});
        Titulo(5001);
        EXPECT_EQ(K().Cedente.CodigoCedente, c.codigoFormatado) << c.banco << " " << c.codigo;
        EXPECT_EQ(K().Cedente.ContaBancaria.Banco.Codigo(), c.bancoBoleto) << c.banco;
        EXPECT_EQ(K().Cedente.Cedente7posicoes, c.seteposicoes) << c.banco << " " << c.codigo;
    }
}

// The beneficiary code is converted to a number, so a letter inside it raises an error, unlike the
// empty code above. Abre stands outside the EXPECT_THROW, so an error while opening the selection
// would not satisfy the test.
TEST_F(PreencheBoleto, AFreeTextBeneficiaryCodeEndsTheFillingWithTheConversionError) {
    AlteraConta({{"codigo_cedente", "'45A67'"}});
    Abre({5001});
    EXPECT_THROW(Preenche(), EConvertError);
}

TEST_F(PreencheBoleto, ContractOfBank453AndWallets) {
    // For bank 453 the company identification is cut by position: 0001, then type 02, number
    // 1234567 and digit 8.
    Banco(453, {{"identificacao_empresa_cobranca", "'00010212345678'"}});
    Titulo(5001);
    EXPECT_EQ(K().Cedente.ContaBancaria.TipoContrato, "02");
    EXPECT_EQ(K().Cedente.ContaBancaria.NumeroContrato, "1234567");
    EXPECT_EQ(K().Cedente.ContaBancaria.DigitoContrato, "8");
    struct Caso {
        int banco;
        const char* impressao;   // the wallet's CARTEIRA_IMPRESSAO
        int registrada;
        const char* carteira;
    } casos[] = {
        {453, "null", 1, "CS-46"}, {741, "null", 1, "19"}, {399, "null", 1, "CSB"}, {399, "null", 0, "CNR"},
        {341, "null", 1, "109"},   {741, "'175'", 1, "19"}, {399, "'175'", 1, "CSB"}, {399, "'175'", 0, "CNR"},
        {341, "'175'", 1, "175"},
    };
    // A wallet's CARTEIRA_IMPRESSAO replaces the wallet code only for bank 341, where '175' gives
    // 175 and null gives 109. Banks 741 and 399 keep their fixed texts in both cases, and 399
    // chooses CSB or CNR by whether the billing is registered. Each case writes both columns, so
    // nothing carries over from the case before.
    for (const Caso& c : casos) {
        Banco(c.banco);
        Exec(std::string("update vorna_fin.carteira set carteira_impressao = ") + c.impressao);
        Exec("update vorna_fin.especie_cobranca set cobranca_registrada = " + std::to_string(c.registrada));
        Titulo(5001);
        EXPECT_EQ(K().Carteira, c.carteira) << c.banco << " " << c.impressao << " " << c.registrada;
    }
}

// The limit is inclusive: 300 gives 20 days, 300.01 gives 05.
TEST_F(PreencheBoleto, MethodBProtestsAfterTwentyDaysUpToThreeHundred) {
    Exec("update vorna.config_vorna set calculo_faturamento = 'METODO_B'");
    // The billing method is changed before this form is built, so the filling works with the new
    // one.
    form = std::make_unique<TFormBoletoTeste>();
    SemObservacao();
    AlteraTitulo(5001, {{"valor", "300"}});
    const TTextosBoleto t = Titulo(5001);
    const Linhas esperadas{"  ", "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO", "  ", "C.N.P.J./CEDENTE - 11.222.333/0001-81",
                           "  ", "  ", "  ", "(1001/12) (NF: 1001)"};
    EXPECT_EQ(Instrucoes(), esperadas);
    // The eight items fill the eight instruction lines exactly, so the two can be compared whole,
    // blanks included.
    EXPECT_EQ(std::vector<std::string>(t.LinhasInstrucao.begin(), t.LinhasInstrucao.end()), esperadas);
    AlteraTitulo(5001, {{"valor", "300.01"}});
    Titulo(5001);
    EXPECT_EQ(Instrucoes()[1], "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO");
}

TEST_F(PreencheBoleto, MethodEAddsItsLinesWhenTheTitleHasNoObservation) {
    Exec("update vorna.config_vorna set calculo_faturamento = 'METODO_E'");
    form = std::make_unique<TFormBoletoTeste>();
    SemObservacao();
    AlteraTitulo(5001, {{"desconto", "3"}, {"data_desconto", Data("01/04/2025")}});
    Titulo(5001);
    EXPECT_EQ(Instrucoes(), (Linhas{"Apos o vencimento cobrar 2,5%", "***Ordem de pagamento nao quita o boleto***",
                                    "Sujeito a protesto apos 03 dias do vencimento"}));
    EXPECT_EQ(K().EspecieDocumento, edFatura);
    // Under this method the 3% discount goes to the abatement and its date instead of the
    // discount, which stays zero: 1234.56 * 0.03 = 37.0368, rounded to 37.04.
    EXPECT_DOUBLE_EQ(K().ValorAbatimento.ToDouble(), 37.04);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", K().DataAbatimento), "01/04/2025");
    EXPECT_DOUBLE_EQ(K().ValorDesconto.ToDouble(), 0);
    EXPECT_EQ(K().Cedente.Nome, "Vorna Cobrança Centralizada Ltda");
    // Bank 453 drops the payment order line and protests after 05 days instead of 03.
    Banco(453);
    Titulo(5001);
    EXPECT_EQ(Instrucoes(), (Linhas{"Apos o vencimento cobrar 2,5%", "Sujeito a protesto apos 05 dias do vencimento"}));
}

TEST_F(PreencheBoleto, UpdatedValueEndsWithTheFixedLinesAndSetsNoDiscountAbatementOrInterest) {
    AlteraTitulo(5001, {{"desconto", "3"}, {"data_desconto", Data("01/04/2025")}, {"mora_diaria", "0.5"}});
    Titulo(5001, 0);
    EXPECT_DOUBLE_EQ(K().ValorDesconto.ToDouble(), 37.04);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", K().DataDesconto), "01/04/2025");
    EXPECT_DOUBLE_EQ(K().ValorMoraJuros.ToDouble(), 0.5);
    Titulo(5001, 2);
    const Linhas l = Instrucoes();
    // Stops the test here, since the next lines index items 2 and 3. The first two items are the
    // blank one and the observation; the fixed lines come after them.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[2], "ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.");
    EXPECT_EQ(l[3], "VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
    EXPECT_DOUBLE_EQ(K().ValorDesconto.ToDouble(), 0);
    EXPECT_DOUBLE_EQ(K().ValorAbatimento.ToDouble(), 0);
    EXPECT_DOUBLE_EQ(K().ValorMoraJuros.ToDouble(), 0);
    // Zero is the empty date: the discount's date has to go together with its value.
    EXPECT_EQ(K().DataDesconto, 0);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", K().DataVencimento), "20/04/2025");
    // Interest as a percentage of the value under "METODO_C".
    Exec("update vorna.config_vorna set calculo_mora = 'METODO_C'");
    form = std::make_unique<TFormBoletoTeste>();
    Titulo(5001, 0);
    // The 0.5 that was an amount above is now a percentage: 1234.56 * 0.5 / 100 = 6.1728, kept to
    // four decimals and not rounded to cents as the discount is.
    EXPECT_DOUBLE_EQ(K().ValorMoraJuros.ToDouble(), 6.1728);
}

// A sentence ends at its full stop, so the last text, having none, gets no line of its own. It
// still stands in Observacao and in the engine's last item, which hold the observation uncut.
TEST_F(PreencheBoleto, InstructionLinesAreTheObservationsSentences) {
    AlteraBanco({{"observacao_boleto", "'Não receber após o vencimento. Multa de <multa>% após o vencimento. Texto sem ponto'"}});
    const TTextosBoleto t = Titulo(5001);
    EXPECT_EQ(t.LinhasInstrucao, (std::array<std::string, 8>{"Não receber após o vencimento.", "Multa de 2,50% após o vencimento.",
                                                              "", "", "", "", "", ""}));
    EXPECT_EQ(t.Observacao, "Não receber após o vencimento. Multa de 2,50% após o vencimento. Texto sem ponto");
    EXPECT_EQ(Instrucoes().back(), t.Observacao);
    // Eighty characters show the cut at 70. The line break between the two sentences must not turn
    // up at the start of the second line.
    const std::string longa(80, 'x');
    AlteraBanco({{"observacao_boleto", "'" + longa + ".\r\nFim.'"}});
    const TTextosBoleto l = Titulo(5001);
    EXPECT_EQ(l.LinhasInstrucao[0], std::string(70, 'x'));
    EXPECT_EQ(l.LinhasInstrucao[1], "Fim.");
    // The account's own text when the account says so.
    AlteraConta({{"utiliza_observacao_boleto", "1"}, {"observacao_boleto", "'Texto da conta.'"}});
    EXPECT_EQ(Titulo(5001).LinhasInstrucao[0], "Texto da conta.");
    // The switch decides and not the presence of a text: the account's text is still stored, yet
    // the bank's observation is used again.
    AlteraConta({{"utiliza_observacao_boleto", "0"}});
    EXPECT_EQ(Titulo(5001).LinhasInstrucao[0], std::string(70, 'x'));
}

TEST_F(PreencheBoleto, WithoutObservationTheLinesAreTheInstructionItems) {
    Exec("update vorna.config_vorna set calculo_faturamento = 'METODO_E'");
    form = std::make_unique<TFormBoletoTeste>();
    SemObservacao();
    const TTextosBoleto t = Titulo(5001, 2);
    EXPECT_EQ(t.Observacao, "");
    EXPECT_EQ(t.LinhasInstrucao[0], "***Ordem de pagamento nao quita o boleto***");
    // Without an observation the items themselves become the lines, under the same limit of 70.
    // The limit counts characters, so É is one although it takes two bytes in UTF-8.
    EXPECT_EQ(t.LinhasInstrucao[2], "ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CA");
    EXPECT_EQ(t.LinhasInstrucao[4], "");
}

TEST_F(PreencheBoleto, AbatementStatedByTheObservationStaysOutOfTheEnginesField) {
    Exec("insert into vorna_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento, tipo_modificacao) values (1, 'Abatimento', 'A', 'N', 'A')");
    Exec("insert into vorna_fin.instrucao_titulo (sequencial_titulo_receber, codigo_instrucao_cobranca, complemento) values (5001, 1, '12.5')");
    Titulo(5001);
    EXPECT_DOUBLE_EQ(K().DescontoAbatimento.ToDouble(), 12.5);
    AlteraBanco({{"observacao_boleto", "'Abatimento de <valor abatimento>.'"}});
    // The observation already states the 12,50, so the flag is set and the engine's field cleared;
    // otherwise the abatement would appear twice on the boleto.
    EXPECT_EQ(Titulo(5001).LinhasInstrucao[0], "Abatimento de 12,50.");
    EXPECT_EQ(form->ObservacaoValorAbatimento, 1);
    EXPECT_DOUBLE_EQ(K().DescontoAbatimento.ToDouble(), 0);
    // With this parameter at 0 the abatement stays out of the field even when no observation
    // states it.
    Exec("update vorna_ven.parametros set desconto_abatimento_boleto = 0");
    SemObservacao();
    Titulo(5001);
    EXPECT_DOUBLE_EQ(K().DescontoAbatimento.ToDouble(), 0);
}

TEST_F(PreencheBoleto, PayerGuarantorAndDeliveryReceipt) {
    Exec("update vorna_fin.cliente set tipo_pessoa = 'F', cgc = '529.982.247-25'");
    AlteraConta({{"imprime_sacador_avalista", "1"}, {"sacador_avalista", "'Garantidora Ltda'"}, {"cpf_cnpj_avalista", "'sem número'"}});
    Exec("update vorna_fin.parametros set imprime_comprovante_entrega = 1");
    Titulo(5001);
    EXPECT_EQ(K().Sacado.TipoInscricao, tiPessoaFisica);
    // A person's CPF keeps its eleven digits, without the padding that a company's number gets.
    EXPECT_EQ(K().Sacado.NumeroCPFCGC, "52998224725");
    EXPECT_EQ(K().SacadoAvalista.Nome, "Garantidora Ltda");
    // A number without digits becomes fifteen zeros and does not stop the filling.
    EXPECT_EQ(K().SacadoAvalista.NumeroCPFCGC, "000000000000000");
    EXPECT_EQ(K().ImprimeComprovanteEntrega, aSim);
}

// Title A carries a guarantor, a beneficiary identity (correspondent 320), a document kind and an
// observation stating abatement and protest; title B, filled next on the same form, has none.
TEST_F(PreencheBoleto, EachTitleStartsFromTheDesignTimeTitle) {
    Exec("insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, "
         "digito, codigo_cedente, digito_cedente, imprime_sacador_avalista, sacador_avalista, cpf_cnpj_avalista) "
         "values (342, 341, 1, '4567', '7', '04567', '7', 1, 'Garantidora Ltda', '11.222.333/0001-81')");
    Exec("insert into vorna_fin.banco (codigo_banco, nome, observacao_boleto) "
         "values (320, 'Correspondente', 'Abatimento de <valor abatimento>. Protesto <dias protesto>.')");
    // The title stays with bank 341, but its correspondent 320 supplies the observation and brings
    // in the beneficiary's identity.
    AlteraTitulo(5001, {{"sequencial_conta_corrente", "342"}, {"banco_correspondente", "320"}});
    Exec("insert into vorna_fin.carteira (codigo_carteira, carteira_impressao) values ('110', '110')");
    Exec("insert into vorna_fin.especie_cobranca (id_especie_cobranca, tipo, codigo_carteira, multa) values (2, 'CO', '110', 1)");
    AlteraTitulo(5002, {{"id_especie_cobranca", "2"}});
    // Clears the bank's own observation, so that title 5002 has no text at all; title 5001 still
    // gets the one of bank 320.
    SemObservacao();
    Abre({5001, 5002});
    const TTextosBoleto a = Preenche();
    // A zero amount is still written, and the placeholder alone sets the flag checked below.
    EXPECT_EQ(a.LinhasInstrucao[0], "Abatimento de 0,00.");
    EXPECT_EQ(K().SacadoAvalista.Nome, "Garantidora Ltda");
    EXPECT_EQ(K().SacadoAvalista.NumeroCPFCGC, "11222333000181");
    EXPECT_EQ(K().Cedente.RazaoSocial, "Vorna Demonstração Indústria e Comércio Ltda");
    EXPECT_EQ(K().Cedente.NumeroCPFCGC, "011222333000181");
    EXPECT_EQ(K().EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(form->ObservacaoValorAbatimento, 1);
    EXPECT_EQ(form->ObservacaoDiasProtesto, 1);
    // Only the record moves on. Calling Titulo here would open a new selection, and the test would
    // no longer cover two titles filled in one run.
    form->Q_Impressao_Boleto_Laser->Next();
    Preenche();
    EXPECT_EQ(K().SacadoAvalista.Nome, "");
    // Empty and not fifteen zeros: the guarantor is not filled at all for this title, so what
    // remains is the starting value.
    EXPECT_EQ(K().SacadoAvalista.NumeroCPFCGC, "");
    EXPECT_EQ(K().Cedente.RazaoSocial, "");
    EXPECT_EQ(K().Cedente.NumeroCPFCGC, "");
    EXPECT_EQ(K().EspecieDocumento, edRecibo);
    EXPECT_EQ(form->ObservacaoValorAbatimento, 0);
    EXPECT_EQ(form->ObservacaoDiasProtesto, 0);
}

// The digits are read as a number and written with at least fourteen places: 123 becomes
// 00000000000123, surplus leading zeros go, and fifteen significant digits are kept whole. Text
// without digits gives fifteen zeros, one more than the padded width.
TEST(FormataNumero14, DigitsWithAtLeastFourteenOfThem) {
    struct Caso {
        const char* texto;
        const char* numero;
    } casos[] = {{"", "000000000000000"},      {"sem número", "000000000000000"}, {"12.345.678/0001-95", "12345678000195"},
                 {"123", "00000000000123"},    {"0000000000000000123", "00000000000123"},
                 {"123456789012345", "123456789012345"}};
    for (const Caso& c : casos) EXPECT_EQ(TF_eDocImpressaoBoleto::FormataNumero14(c.texto), c.numero) << c.texto;
}

}  // namespace
}  // namespace vorna::test
