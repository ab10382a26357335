// The CobreBemX driver on the boleto test database, with a recording component in place of the
// outside one: what the generation of a CobreBemX title sets on the component, in order; how the
// title's data changes single settings; the driver's messages; automation errors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "geracao_fixture.h"
#include "platform/automation/Automation.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/UiDriver.h"
#include "support/gravador_automacao.h"
#include "support/scoped_settings.h"

namespace vorna::test {
namespace {

// Tests register the recorder under this ProgID. The error raised when no component is registered
// ends with the same text, so the two must stay in step.
constexpr const char* kProgId = "CobreBemX.ContaCorrente";

// Each test starts from the state Prepara builds and may call it again to get another one. The
// component is not part of that state: a test creates it with Componente and holds the pointer
// while the generation runs, and the test that creates none gets the driver's not-registered
// error.
class CobreBemX : public GeracaoBoletoFixture {
protected:
    void SetUp() override {
        GeracaoBoletoFixture::SetUp();
        Prepara();
    }
    // A fresh database with the CobreBemX account, `altera` applied, and a new form.
    void Prepara(const std::function<void()>& altera = {}) {
        // The order matters. The account settings and keys need the new database, altera has to
        // change data that already exists, and the form comes last because it reads the billing
        // configuration when it is created, so a later change to calculo_mora would not reach it.
        NovoBanco();
        ConfiguraCobreBemX();
        Chaves(10, {5001, 5002});
        // SetUp passes no function, and calling an empty std::function would throw
        // std::bad_function_call.
        if (altera) altera();
        NovoForm();
    }
    // A recording component for the run; the mask it reads back is 8.
    std::unique_ptr<TComponenteGravado> Componente() {
        auto c = std::make_unique<TComponenteGravado>(kProgId);
        // The driver reads this property back after setting the number. With 8 and the number 1234
        // it goes on to set CalculaDacNossoNumero, so a test that needs the other path must
        // overwrite the value before generating.
        c->gravacao->leituras["MascaraNossoNumero"] = Variant(8);
        return c;
    }
    // The generation, which ends silently after the component printed.
    void GeraAteAbortar() {
        UiDriver ui;
        // EAbort is the silent exception of the VCL: it unwinds the call without an error box. A
        // normal return fails here too, and the UiDriver must already exist when Gera runs for the
        // message check below to mean something.
        EXPECT_THROW(Gera(), EAbort);
        EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
    }

    // The settings are a member, so they are in place before SetUp runs and last for the whole
    // test. The two hosts are given bare: the driver puts the scheme in front and the images
    // folder or logo file behind, as the expected calls show.
    ScopedSettings settings{"[cobrebemx]\nsmtp_usuario=cobranca\nsmtp_senha=s3gr3d0\nurl_imagens=img.exemplo.com.br\n"
                            "url_logotipo=logo.exemplo.com.br\n",
                            "cobrebemx"};
};

// The whole record is compared, so a call that is added, dropped or moved fails the test even when
// the final property values are the same.
TEST_F(CobreBemX, TheTitleIsHandedOverInOrderAsTheOnlyDocumentAndPrintedThenTheCallEnds) {
    auto componente = Componente();
    GeraAteAbortar();
    const std::string email = "PadroesBoleto.PadroesBoletoEmail.";
    const std::string impresso = "PadroesBoleto.PadroesBoletoImpresso.";
    const std::string doc = "DocumentosCobranca[0].";
    // Each entry is property path, operation and value as text. The agency is set, read back and
    // set again with its digit, 1500 becoming 1500-0. Amounts carry a decimal comma, so the fine
    // is 2,5 as a setting, while the instruction text prints it with two decimals as 2,50%.
    const std::vector<TChamadaAutomacao> esperadas{
        {"CodigoAgencia", "set", "1500"},
        {"CodigoAgencia", "get", "1500"},
        {"CodigoAgencia", "set", "1500-0"},
        {"NumeroContaCorrente", "set", "4567-7"},
        {"CodigoCedente", "set", "045677"},
        {"InicioNossoNumero", "set", "1"},
        {"FimNossoNumero", "set", "4"},
        {"ProximoNossoNumero", "set", "2"},
        {email + "SMTP.Servidor", "set", "localhost"},
        {email + "SMTP.Porta", "set", "25"},
        {email + "SMTP.Usuario", "set", "cobranca"},
        {email + "SMTP.Senha", "set", "s3gr3d0"},
        {email + "URLImagensCodigoBarras", "set", "http://img.exemplo.com.br/imagenscbe/"},
        {email + "URLLogotipo", "set", "http://logo.exemplo.com.br/banners/BannerCBE.gif"},
        {email + "PadroesEmail.Assunto", "set", "Boleto de Cobrança"},
        {email + "PadroesEmail.EmailFrom.Endereco", "set", "financeiro@vorna-demo.com.br"},
        {email + "PadroesEmail.EmailFrom.Nome", "set", "Vorna Demonstração Indústria e Comércio Ltda"},
        {email + "PadroesEmail.FormaEnvio", "set", "0"},
        {impresso + "CaminhoImagensCodigoBarras", "set", "D:\\cobre\\"},
        {impresso + "ArquivoLogotipo", "set", "D:\\cobre\\BannerCBX.gif"},
        {impresso + "MargemSuperior", "set", "3"},
        {"DocumentosCobranca", "clear", ""},
        {impresso + "LayoutBoleto", "set", "CarnetReciboTopo"},
        {"DocumentosCobranca", "add", ""},
        {doc + "NumeroDocumento", "set", "1001-1"},
        {doc + "NomeSacado", "set", "Cliente Demonstração Ltda"},
        {doc + "CNPJSacado", "set", "60701190000104"},
        {doc + "EnderecoSacado", "set", "Avenida Paulista"},
        {doc + "BairroSacado", "set", "Bela Vista"},
        {doc + "CidadeSacado", "set", "São Paulo"},
        {doc + "EstadoSacado", "set", "SP"},
        {doc + "CepSacado", "set", "01310100"},
        {doc + "DataDocumento", "set", "02/04/2025"},
        {doc + "DataVencimento", "set", "10/04/2025"},
        {doc + "DataProcessamento", "set", "02/04/2025"},
        {doc + "ValorDocumento", "set", "1234,56"},
        {doc + "ValorJurosDiaAtraso", "set", "0"},
        {doc + "valorMultaAtraso", "set", "2,5"},
        {doc + "ValorDesconto", "set", "0"},
        {doc + "ValorOutrosAcrescimos", "set", "0"},
        {doc + "PadroesBoleto.Demonstrativo", "set", ""},
        {doc + "PadroesBoleto.InstrucoesCaixa", "set",
         "Após o vencimento cobrar multa de 2,50%. Sujeito a protesto após 5 dias do vencimento."},
        {"DocumentosCobranca[0].EnderecosEmailSacado", "add", ""},
        {doc + "NomeSacado", "get", "Cliente Demonstração Ltda"},
        {doc + "EnderecosEmailSacado[0].Nome", "set", "Cliente Demonstração Ltda"},
        {doc + "EnderecosEmailSacado[0].Endereco", "set", ""},
        {doc + "ControleProcessamentoDocumento.Imprime", "set", "0"},
        {doc + "ControleProcessamentoDocumento.EnviaEmail", "set", "0"},
        {doc + "ControleProcessamentoDocumento.GravaRemessa", "set", "0"},
        {doc + "NossoNumero", "set", "1234"},
        {doc + "NossoNumero", "get", "1234"},
        {"MascaraNossoNumero", "get", "8"},
        {doc + "CalculaDacNossoNumero", "set", VarToStr(Variant(true))},
        {"ImprimeBoletosSemPreview", "invoke", ""},
    };
    const std::vector<TChamadaAutomacao>& feitas = componente->gravacao->chamadas;
    // Running to the longer of the two lists reports missing calls as well as extra ones. The
    // filler entry stands in for the side that has ended, which keeps both indexes in range.
    for (size_t i = 0; i < std::max(feitas.size(), esperadas.size()); ++i) {
        const TChamadaAutomacao vazio{"(nada)", "", ""};
        const TChamadaAutomacao& f = i < feitas.size() ? feitas[i] : vazio;
        const TChamadaAutomacao& e = i < esperadas.size() ? esperadas[i] : vazio;
        // Joining the three parts gives one readable text per failure, and EXPECT rather than
        // ASSERT lets the loop go on to show every difference with its position.
        EXPECT_EQ(f.caminho + " " + f.operacao + " " + f.valor, e.caminho + " " + e.operacao + " " + e.valor) << i;
    }
    EXPECT_EQ(componente->gravacao->criados, 1);
    EXPECT_EQ(NossoNumero(5001), "1234");
    // Both titles were selected, but the abort that follows the first printing ends the run before
    // the second is numbered.
    EXPECT_EQ(NossoNumero(5002), "<null>");
    EXPECT_EQ(Boletos(), 0);
    EXPECT_TRUE(programas_.NadaEntregue());
}

// Each case changes one thing in the standard data, generates again and looks only at the settings
// that depend on it. Anything not checked here is pinned by the full sequence in the test above.
TEST_F(CobreBemX, TheTitlesDataChangesSingleSettings) {
    using Gravacao = TGravacaoAutomacao;
    const std::string doc = "DocumentosCobranca[0].";
    const std::string impresso = "PadroesBoleto.PadroesBoletoImpresso.";
    // Gives title 5001 an abatement of 12.5 and the bank an observation. The observation goes into
    // the update as an SQL expression, so callers pass it with its own single quotes.
    const auto abatimento = [this](const char* observacao) {
        Exec("insert into vorna_fin.instrucao_cobranca (codigo_instrucao_cobranca, campo_modificacao, tipo_complemento, "
             "tipo_modificacao) values (9, 'A', 'N', 'A')");
        Exec("insert into vorna_fin.instrucao_titulo (sequencial_titulo_receber, codigo_instrucao_cobranca, complemento) "
             "values (5001, 9, '12.5')");
        AlteraBanco({{"observacao_boleto", observacao}});
    };
    // The function altera runs inside Prepara, before the form exists; verifica gets the recording
    // once the generation has ended.
    struct Caso {
        const char* nome;
        std::function<void()> altera;
        std::function<void(const Gravacao&)> verifica;
    };
    const std::vector<Caso> casos{
        {"agency digit 3", [this] { Exec("update vorna_fin.agencia set digito = '3'"); },
         [](const Gravacao& g) { EXPECT_EQ(g.Valor("CodigoAgencia"), "1500-3"); }},
        {"blank agency digit", [this] { Exec("update vorna_fin.agencia set digito = '  '"); },
         [](const Gravacao& g) {
             // Two spaces count as no digit. The read-back of the agency serves only to append the
             // digit, so it disappears as well and the four reads of the standard title become
             // three.
             EXPECT_EQ(g.Valor("CodigoAgencia"), "1500");
             EXPECT_TRUE(g.Operacoes("get").size() == 3u);   // NomeSacado, NossoNumero and the mask only
         }},
        {"person payer", [this] { Exec("update vorna_fin.cliente set tipo_pessoa = 'F'"); },
         [&](const Gravacao& g) {
             // The property follows tipo_pessoa and not the length of the document: the same 14
             // digits go to CPFSacado once the client is marked as a person.
             EXPECT_EQ(g.Valor(doc + "CPFSacado"), "60701190000104");
             EXPECT_FALSE(g.Definido(doc + "CNPJSacado"));
         }},
        {"bank with its own receipt", [this] { AlteraBanco({{"html_boleto_cobrebemx", "'<b>Recibo</b>'"}}); },
         [&](const Gravacao& g) {
             // A bank with its own HTML switches the layout away from CarnetReciboTopo and hands
             // the HTML over unchanged.
             EXPECT_EQ(g.Valor(impresso + "LayoutBoleto"), "PadraoReciboPersonalizado");
             EXPECT_EQ(g.Valor(impresso + "HTMLReciboPersonalizado"), "<b>Recibo</b>");
         }},
        {"images folder with its backslash", [this] { ConfiguraCobreBemX("D:\\cobre\\"); },
         [&](const Gravacao& g) {
             // A folder that already ends in a backslash must not get a second one, neither in the
             // folder setting nor in the logo path built from it.
             EXPECT_EQ(g.Valor(impresso + "CaminhoImagensCodigoBarras"), "D:\\cobre\\");
             EXPECT_EQ(g.Valor(impresso + "ArquivoLogotipo"), "D:\\cobre\\BannerCBX.gif");
         }},
        {"interest as a percentage",
         [this] {
             // METODO_C moves the daily interest from the amount property to the percentage one.
             // The value is written with a point for SQL and reaches the component with a comma.
             Exec("update vorna.config_vorna set calculo_mora = 'METODO_C'");
             AlteraTitulo(5001, {{"mora_diaria", "1.5"}});
         },
         [&](const Gravacao& g) {
             // Valor gives a single text and would hide a property written twice, so the writes
             // are counted; each matching path adds true, that is 1.
             int escritas = 0;
             for (const TChamadaAutomacao& c : g.Operacoes("set")) escritas += c.caminho == doc + "PercentualJurosDiaAtraso";
             EXPECT_EQ(escritas, 1);
             EXPECT_EQ(g.Valor(doc + "PercentualJurosDiaAtraso"), "1,5");
             EXPECT_FALSE(g.Definido(doc + "ValorJurosDiaAtraso"));
         }},
        {"fine as a percentage", [this] { Exec("update vorna.config_vorna set calculo_multa = 'METODO_A'"); },
         [&](const Gravacao& g) {
             // The fine is 2,5 under either method; only the property that receives it changes,
             // and the other one must stay unset.
             EXPECT_EQ(g.Valor(doc + "PercentualMultaAtraso"), "2,5");
             EXPECT_FALSE(g.Definido(doc + "valorMultaAtraso"));
         }},
        {"abatement stated by the observation", [&] { abatimento("'Conceder abatimento de <valor abatimento>.'"); },
         [&](const Gravacao& g) {
             // When the observation names the abatement, its placeholder is replaced by 12,50 and
             // the discount stays 0, so the payer does not see the same reduction twice.
             EXPECT_EQ(g.Valor(doc + "ValorDesconto"), "0");
             EXPECT_EQ(g.Valor(doc + "PadroesBoleto.InstrucoesCaixa"), "Conceder abatimento de 12,50.");
         }},
        {"abatement not in the observation", [&] { abatimento("'Não receber após o vencimento.'"); },
         [&](const Gravacao& g) { EXPECT_EQ(g.Valor(doc + "ValorDesconto"), "12,5"); }},
        {"number as long as the mask", [] {},
         [&](const Gravacao& g) { EXPECT_FALSE(g.Definido(doc + "CalculaDacNossoNumero")); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new database for each case keeps one case's updates out of the next.
        Prepara(c.altera);
        auto componente = Componente();
        // The mask belongs to the component, which does not exist yet when altera runs, so this
        // case is picked out by its name. Renaming it in the table alone would leave the mask at 8
        // and fail its check.
        if (std::string(c.nome) == "number as long as the mask") componente->gravacao->leituras["MascaraNossoNumero"] = 3;
        GeraAteAbortar();
        c.verifica(*componente->gravacao);
        EXPECT_EQ(componente->gravacao->Operacoes("invoke").size(), 1u);
    }
}

TEST_F(CobreBemX, MessagesOfTheDriverStopTheRunInBothModes) {
    struct Caso {
        const char* nome;
        std::function<void()> altera;
        // The two modes can word the same stop differently: the interactive text of the first case
        // ends in a space that the batch text lacks.
        std::string mensagem, mensagemLote;
        bool numerado;   // the document got its number before the stop
    };
    const std::vector<Caso> casos{
        {"no images folder", [this] { Exec("update vorna_fin.parametros set caminho_imagens_cobrebemx = null"); },
         "É necessário informar o caminho das imagens nos Parâmetros Financeiro! ",
         "É necessário informar o caminho das imagens nos Parâmetros Financeiro!", false},
        {"zero nosso número",
         [this] {
             TituloDaCaixa(5001);
             AlteraConta({{"numero_boleto", "999"}});   // 1000, and Caixa drops its first digit
         },
         "Nosso Número em branco ou Inválido (000)", "Nosso Número em branco ou Inválido (000)", true},
    };
    for (const bool lote : {false, true}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(lote ? "batch: " : "interactive: ") + c.nome);
            Prepara(c.altera);
            // Set after Prepara, because Prepara replaces the form and the flag would be lost with
            // the old one.
            form->ImpressaoBoletoPelaTelaTituloReceber = lote;
            auto componente = Componente();
            EsperaMensagem([this] { Gera(); }, c.mensagem, c.mensagemLote);
            // The number is handed to the component before it is checked, so the rejected 000 is
            // still on record. A property that was never set reads as empty text.
            EXPECT_EQ(componente->gravacao->Valor("DocumentosCobranca[0].NossoNumero"), c.numerado ? "000" : "");
            // The images folder is checked before the first call on the component, so that stop
            // leaves the record empty.
            EXPECT_EQ(componente->gravacao->chamadas.empty(), !c.numerado);
            EXPECT_TRUE(componente->gravacao->Operacoes("invoke").empty());
        }
    }
}

TEST_F(CobreBemX, CaixaNumbersLoseTheirFirstCharacter) {
    Prepara([this] { TituloDaCaixa(5001); });
    auto componente = Componente();
    GeraAteAbortar();
    EXPECT_EQ(NossoNumero(5001), "1234");
    // Only the value given to the component is shortened; the title keeps the full 1234 in the
    // database.
    EXPECT_EQ(componente->gravacao->Valor("DocumentosCobranca[0].NossoNumero"), "234");
}

TEST_F(CobreBemX, WithoutARegisteredComponentTheTitleIsRefusedBeforeANumberIsDrawn) {
    // In both modes the automation error reaches the caller and nothing is consumed.
    for (const bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "batch" : "interactive");
        Prepara();
        form->ImpressaoBoletoPelaTelaTituloReceber = lote;
        UiDriver ui;
        // The exception is caught by hand so that its text can be checked; the ADD_FAILURE covers
        // a run that returns normally.
        try {
            Gera();
            ADD_FAILURE() << "no error";
        } catch (const EOleError& e) {
            EXPECT_EQ(e.Message(), "Componente de automação não registrado: CobreBemX.ContaCorrente");
        }
        EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
        EXPECT_EQ(NossoNumero(5001), "<null>");
        // The counter still holds the last number used, so 1234 remains free for the next attempt.
        EXPECT_EQ(Scalar("select numero_boleto from vorna_fin.conta_corrente where sequencial_conta_corrente = 341"), "1233");
        EXPECT_EQ(Boletos(), 0);
        EXPECT_FALSE(Conn().InTransaction());
    }
}

TEST_F(CobreBemX, AComponentThatRefusesAValueFailsAfterTheNumberWasTaken) {
    auto componente = Componente();
    // The recorder refuses this property with the given text. CodigoCedente is set early in the
    // sequence, right after the agency and the account.
    componente->gravacao->recusas["CodigoCedente"] = "Código do cedente inválido";
    try {
        Gera();
        ADD_FAILURE() << "no error";
    } catch (const EOleError& e) {
        EXPECT_EQ(e.Message(), "Código do cedente inválido");
    }
    // Unlike a missing component, a refusal comes too late to save the number: it is already
    // stored on the title, although no boleto was recorded.
    EXPECT_EQ(NossoNumero(5001), "1234");
    EXPECT_EQ(componente->gravacao->criados, 1);
    EXPECT_EQ(Boletos(), 0);
}

}  // namespace
}  // namespace vorna::test
