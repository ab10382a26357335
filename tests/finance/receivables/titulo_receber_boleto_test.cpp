// The boleto tab of the receivable title detail, through the scripted user: viewing the newest
// stored boleto or offering a new one, the invoice check, generating a boleto and its refusals,
// complementary and substitute boletos, the supplier-financing lock, the boleto e-mail with its
// tags and attachment, and the boleto of a Serasa PEFIN item. Data: boleto_receber_fixture.h.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "frame/U_Notify.h"
#include "platform/db/Fields.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "support/boleto_pdf.h"
#include "support/processo.h"
#include "tests/finance/receivables/boleto_receber_fixture.h"

namespace vorna::test {
namespace {

// Message texts are compared whole, accents and spacing included, so a change of wording in the
// screens has to be repeated here. This box is answered with Yes when viewing leads to a new
// boleto and with No when mailing stops for want of one.
constexpr const char* kSemBoleto = "ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?";
// The invoice number is part of the text. 4711 is the invoice of title 5001, the same number the
// mail test finds in its subject.
constexpr const char* kNotaPendente = "Só é possível visualizar o boleto se a Nota Fiscal 4711 estiver Autorizada! Por favor, verifique!";
constexpr const char* kComRecebimento =
    "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!";
// The complement and the substitute share this refusal; title 5001 meets it from both buttons.
constexpr const char* kSemBoletoComplemento = "Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!";

// Reads a file byte for byte, in binary mode so that no line ending is translated. A file that
// cannot be opened gives an empty string, so a comparison with the expected content fails in the
// test instead of throwing here.
std::string Arquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Adds to the database fixture the helpers that bring a title into the states the boleto buttons
// judge: received in part, or under a bank instruction. They write straight to the tables, so call
// them before the detail is opened on the title.
class BoletoTituloReceber : public BoletoReceberDatabase {
protected:
    // Nothing but the boxes of the click: no form, no file handed to the desktop, no boleto.
    bool SoMensagens(const UiDriver& d) {
        for (const std::string& f : d.FormsShown())
            if (f.find("F_Titulo_Receber_Novo_Detalhe") == std::string::npos) return false;
        return programas.NadaEntregue();
    }
    // Writes the receipt row and the title's received total together, so the history and the open
    // value agree: 40 received on a title of 100 leaves 60. The total is set and not added to, so
    // a second call on one title would replace it while the history kept both rows.
    void Recebimento(int titulo, double valor) {
        Exec("insert into vorna_fin.recebimento_fatura (sequencial_titulo_receber, data, usuario, codigo_tipo_baixa,"
             " valor_bruto, valor_liquido) values (" + std::to_string(titulo) + ", date '2025-03-20', 'DEMO', 1, " +
             std::to_string(valor) + ", " + std::to_string(valor) + ")");
        AlteraTitulo(titulo, "valor_recebido = " + std::to_string(valor));
    }
    // Puts a bank instruction on the title, with its key from the sequence so that repeated calls
    // do not collide. The tests use 12, the withdrawal from the bank, and 30, which marks the
    // value as changed.
    void Instrucao(int titulo, int codigo) {
        Exec("insert into vorna_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,"
             " codigo_instrucao_cobranca, data) values (vorna_fin.sq_instrucao_titulo.nextval, " + std::to_string(titulo) +
             ", " + std::to_string(codigo) + ", date '2025-03-25')");
    }
    // A member and not a local, so that it lasts for the whole test; the mail test looks in its
    // user folder for the attachment written there.
    PastaTemporaria pasta;
};

// Two titles take the two ways of the same button: 5001 has no boleto and is led through the box
// and the form to its first one, while 5003 has three and opens one of them without a question.
TEST_F(BoletoTituloReceber, ViewingWithoutABoletoOffersOneAndWithBoletosOpensTheNewest) {
    UiDriver d;
    NoBoleto(5001, [&](UiDriver& u) {
        u.Click("btnVisualizaBoleto")
            .AnswerMessage(mbYes, kSemBoleto)
            .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto")
            .Do("the boleto form holds only the title", [&](TCustomForm& f) {
                EXPECT_EQ(f.Caption(), "Impressão Boleto");
                // The form takes its titles from the rows stored under key 10. "1:5001" is their
                // count and highest number, which together prove that 5001 is the single title
                // handed over.
                EXPECT_EQ(Scalar("select count(*) || ':' || max(numero) from vorna.clausula_in where chave = 10"), "1:5001");
            })
            .SetText("mmJustificativa", "Primeiro boleto do título")
            .Click("B_Visualiza")
            .Click("B_Sair")
            .Do("the new boleto listed", [&](TCustomForm&) { EXPECT_EQ(detalhe->qryTituloReceberBoleto->RecordCount(), 1); });
    }, d);
    // Counted in the table as well as in the grid, so the boleto is known to be stored and not
    // merely listed.
    EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto where sequencial_titulo_receber = 5001"), 1);
    // The assertion stops the test before index 0 is read from an empty list.
    ASSERT_EQ(programas.Entregues("abriu").size(), 1u);
    EXPECT_EQ(vorna::teste::PaginasPdf(programas.Entregues("abriu")[0]), 1);

    // The last argument is the hour. The newest boleto, of hour 10, is inserted between those of 8
    // and 9, so taking the first or the last inserted row would open the wrong file.
    GuardaBoleto(5003, "b-antigo.pdf", "antigo", 8);
    GuardaBoleto(5003, "b-novo.pdf", "novo", 10);
    GuardaBoleto(5003, "b-meio.pdf", "meio", 9);
    UiDriver v;
    NoBoleto(5003, [&](UiDriver& u) { u.Click("btnVisualizaBoleto"); }, v);
    EXPECT_TRUE(Mensagens(v).empty()) << v.Trail();
    // The list still holds the PDF opened for title 5001 in the first half, so the file of this
    // click is the second, at index 1.
    const std::vector<std::string> abertos = programas.Entregues("abriu", 2);
    ASSERT_EQ(abertos.size(), 2u);
    EXPECT_EQ(std::filesystem::path(abertos[1]).filename(), "b-novo.pdf");
    // The content is compared too, since a right name could still carry the bytes of another
    // boleto.
    EXPECT_EQ(Arquivo(abertos[1]), "novo");
}

TEST_F(BoletoTituloReceber, AnInvoiceNotAuthorisedStopsEveryBoletoActionWithItsErrorAlone) {
    // Without a where clause, so whichever invoice belongs to the title is pending.
    Exec("update vorna_nfe.nota_fiscal set situacao = 'P'");
    // With a boleto stored, the refusals for a missing boleto cannot be what stops the buttons;
    // the invoice check has to do it.
    GuardaBoleto(5001, "b.pdf", "guardado", 8);
    for (const char* botao : {"btnVisualizaBoleto", "btnNovoBoleto", "btnComplementar", "btnSubstituirBoleto"}) {
        // A new driver for each button, so the messages compared below come from that click alone.
        UiDriver d;
        NoBoleto(5001, [&](UiDriver& u) { u.Click(botao).AnswerMessage(mbOK, kNotaPendente); }, d);
        // The whole list is compared, so a second box after the refusal fails the test as surely
        // as a missing one.
        EXPECT_EQ(Mensagens(d), std::vector<std::string>{kNotaPendente}) << botao;
        ASSERT_FALSE(d.Messages().empty());
        EXPECT_EQ(d.Messages()[0].icon, mtError);
        EXPECT_TRUE(SoMensagens(d)) << botao << "\n" << d.Trail();
    }
    // Still the one boleto stored above: none of the four buttons added a row.
    EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto"), 1);
}

// The save of pending edits comes before the button's own enabled check. With the button disabled
// no boleto work follows, which leaves the save as the one effect to be seen.
TEST_F(BoletoTituloReceber, AtualizarSavesPendingEditsFirstEvenWhenItIsDisabled) {
    UiDriver d;
    NoBoleto(5002, [&](UiDriver& u) {
        u.Do("an edit, then a click on the disabled button", [&](TCustomForm&) {
            Q().FieldByName("OBSERVACAO")->SetAsString("anotado antes do boleto");
            detalhe->btnNovoBoleto->SetEnabled(false);
            detalhe->btnNovoBoleto->Click();
            // Read with a separate query and not from the dataset, which would show the typed text
            // whether it had been saved or not.
            EXPECT_EQ(Scalar("select observacao from vorna_fin.titulo_receber where sequencial_titulo_receber = 5002"),
                      "anotado antes do boleto");
            // After the save the dataset is back in edit mode, so the clerk can go on typing.
            EXPECT_EQ(Q().State(), dsEdit);
        });
    }, d);
    EXPECT_TRUE(Mensagens(d).empty()) << d.Trail();
    EXPECT_TRUE(SoMensagens(d));
}

TEST_F(BoletoTituloReceber, AtualizarRefusalsShowTheirMessageAloneAndLeaveTheGridAsItWas) {
    // 5002: a species registered with the boleto service; 5003: a receipt; 5004: its value changed
    // by instruction; 5005: species 12 not homologated for the account.
    Exec("insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira,"
         " id_convenio_plugboleto) values (13, 'COBRANCA PLUG', 'CO', 341, '109', 77)");
    // Species 13 is homologated for the account, so title 5002 gets past that check and is refused
    // for its boleto service and nothing else.
    Exec("insert into vorna_fin.homologacao_boleto (id_homologacao_boleto, sequencial_conta_corrente, id_especie_cobranca,"
         " homologado, versao_chave_boleto) values (2, 341, 13, 1, 2)");
    AlteraTitulo(5002, "id_especie_cobranca = 13");
    GuardaBoleto(5002, "plug.pdf", "plug", 8);
    Recebimento(5003, 40);
    // The boleto and the instruction go together here: the refusal for 5004 is about a value
    // changed by instruction, and its text sends the clerk to the substitute or the complement.
    GuardaBoleto(5004, "valor.pdf", "valor", 8);
    Instrucao(5004, 30);
    AlteraTitulo(5005, "id_especie_cobranca = 12");
    struct Caso {
        int titulo;
        const char* mensagem;
        TMsgDlgType icone;
    };
    // Each title is prepared to break one rule, so the message also tells which check stopped it.
    // The icon is part of the case because two refusals are warnings and two are plain
    // information.
    const Caso casos[] = {
        {5002,
         "Atenção! Não é permitido atualizar boletos para Espécie de Cobrança que utiliza PlugBoleto! Utilize as opções "
         "substituir ou complementar",
         mtWarning},
        {5003, kComRecebimento, mtInformation},
        {5004,
         "Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a opção Substituir "
         "ou Complementar!",
         mtInformation},
        {5005,
         "ATENÇÃO: Não está homologada a impressão de boleto para a conta 4567, espécie de cobrança 00012  e não será "
         "possível a emissão do boleto, por favor, contacte o administrador do sistema!",
         mtWarning},
    };
    for (const Caso& c : casos) {
        UiDriver d;
        // The two counts start out different, so if the steps that read the grid did not run, the
        // comparison below would fail instead of passing on equal defaults.
        int antes = -1, depois = -2;
        NoBoleto(c.titulo, [&](UiDriver& u) {
            u.Do("the grid before", [&](TCustomForm&) { antes = detalhe->qryTituloReceberBoleto->RecordCount(); })
                .Click("btnNovoBoleto")
                .AnswerMessage(mbOK, c.mensagem)
                .Do("the grid after", [&](TCustomForm&) { depois = detalhe->qryTituloReceberBoleto->RecordCount(); });
        }, d);
        EXPECT_EQ(Mensagens(d), std::vector<std::string>{c.mensagem}) << c.titulo;
        ASSERT_FALSE(d.Messages().empty());
        EXPECT_EQ(d.Messages()[0].icon, c.icone) << c.titulo;
        EXPECT_EQ(antes, depois) << c.titulo;
        EXPECT_TRUE(SoMensagens(d)) << c.titulo << "\n" << d.Trail();
    }
    // The two boletos are those stored above for 5002 and 5004; the refusals added none.
    EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto"), 2);
}

TEST_F(BoletoTituloReceber, ComplementAndSubstituteRefusals) {
    // 5001: no boleto; 5002: born from a boleto conversion; 5003: a boleto, no receipt and no
    // withdrawal instruction; 5004: withdrawn and settled in full without receipts.
    GuardaBoleto(5002, "b.pdf", "b", 8);
    // Title 5002 is the destination of the conversion, and origin 'B' marks it as made from a
    // boleto. That is enough for both buttons to refuse it, although it has a boleto of its own.
    Exec("insert into vorna_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao,"
         " sequencial_titulo_destino, origem) values (1, 1, 5002, 'B')");
    GuardaBoleto(5003, "b.pdf", "b", 8);
    GuardaBoleto(5004, "b.pdf", "b", 8);
    // With the withdrawal instruction in place 5004 passes the check that stops 5003, and so
    // reaches the one for settled titles.
    Instrucao(5004, 12);
    // The total is set alone, without a receipt row. The title is worth 100, so it counts as
    // settled while its receipt history stays empty.
    AlteraTitulo(5004, "valor_recebido = 100");
    struct Caso {
        int titulo;
        const char* botao;
        const char* mensagem;
        TMsgDlgType icone;
    };
    // Some texts end in a space. It belongs to the message, and the comparison on the whole text
    // needs it.
    const Caso casos[] = {
        {5001, "btnComplementar", kSemBoletoComplemento, mtInformation},
        {5001, "btnSubstituirBoleto", kSemBoletoComplemento, mtInformation},
        {5002, "btnComplementar",
         "Não é permitido gerar um Boleto Complementar de um Título que foi originado de um Boleto Substituto ou Complementar! ",
         mtError},
        {5002, "btnSubstituirBoleto",
         "Não é permitido gerar um Boleto Substituto de um Título que foi originado de um Boleto Substituto ou Complementar! ",
         mtError},
        {5003, "btnComplementar",
         "Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção Substituir!",
         mtInformation},
        {5003, "btnSubstituirBoleto",
         "Operação não permitida! O título não possui a instrução (12) de retirada do banco. Por favor verifique!",
         mtInformation},
        {5004, "btnSubstituirBoleto", "Operação não permitida porque o título já foi baixado. Por favor verifique!",
         mtInformation},
    };
    for (const Caso& c : casos) {
        UiDriver d;
        NoBoleto(c.titulo, [&](UiDriver& u) { u.Click(c.botao).AnswerMessage(mbOK, c.mensagem); }, d);
        EXPECT_EQ(Mensagens(d), std::vector<std::string>{c.mensagem}) << c.titulo << " " << c.botao;
        ASSERT_FALSE(d.Messages().empty());
        EXPECT_EQ(d.Messages()[0].icon, c.icone);
        EXPECT_TRUE(SoMensagens(d)) << d.Trail();
    }
}

// The refusals above, turned round: with a boleto and instruction 12, a title that has a receipt
// may be complemented and one without may be substituted. Both buttons open the same form, told
// apart by its caption and its process letter.
TEST_F(BoletoTituloReceber, ComplementAndSubstituteShowTheComplementaryFormThenRefreshTheOpenValue) {
    // 5003 withdrawn with a receipt of 40 (complement); 5004 withdrawn without receipt (substitute).
    for (int titulo : {5003, 5004}) {
        GuardaBoleto(titulo, "b.pdf", "b", 8);
        Instrucao(titulo, 12);
    }
    Recebimento(5003, 40);
    struct Caso {
        int titulo;
        const char* botao;
        const char* caption;
        const char* origem;
        double aberto;
    };
    // The last column is the open value the detail must read back: 100 - 40 = 60 for the title
    // with a receipt, and the full 100 for the other.
    const Caso casos[] = {
        {5003, "btnComplementar", "Título a Receber Detalhe - Boleto Complementar", "C", 60},
        {5004, "btnSubstituirBoleto", "Título a Receber Detalhe - Boleto Substituto", "S", 100},
    };
    for (const Caso& c : casos) {
        UiDriver d;
        NoBoleto(c.titulo, [&](UiDriver& u) {
            // The dataset is given a wrong open value on purpose. A later 60 or 100 can then come
            // from nothing but a new reading, and it must come even though the form is cancelled.
            u.Do("a stale open value", [&](TCustomForm&) { Q().FieldByName("VALOR_ABERTO")->SetAsFloat(1); })
                .Click(c.botao)
                .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar")
                .Do("its caption and process", [&](TCustomForm& f) {
                    EXPECT_EQ(f.Caption(), c.caption);
                    // The cast to a reference throws if another form is showing, so a wrong form
                    // cannot pass unnoticed.
                    EXPECT_EQ(dynamic_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar&>(f).v_origem_processo, c.origem);
                })
                .Close(mrCancel)
                .Do("the open value read again", [&](TCustomForm&) {
                    EXPECT_EQ(Q().FieldByName("VALOR_ABERTO")->AsFloat(), c.aberto);
                    // The form's global is null again once it has closed, so code that tests the
                    // pointer does not reach a form that is gone.
                    EXPECT_EQ(F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar, nullptr);
                });
        }, d);
        EXPECT_TRUE(Mensagens(d).empty()) << d.Trail();
    }
}

// A conversion the complementary form makes is the database's: the detail reads the new open value
// back and shows the title again, and closing it then asks nothing, as the clerk changed nothing.
TEST_F(BoletoTituloReceber, ClosingAfterAComplementaryConversionAsksNothing) {
    // Boleto, withdrawal and receipt are the three things the complement asks for, as the refusals
    // in the test before the last show.
    GuardaBoleto(5003, "b.pdf", "b", 8);
    Instrucao(5003, 12);
    Recebimento(5003, 40);
    UiDriver d;
    NoBoleto(5003, [&](UiDriver& u) {
        // Before the conversion 60 of the 100 is open; after it the detail reads 0. That change of
        // a field comes from the program and must not count as an edit by the clerk.
        u.Click("btnComplementar")
            .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar")
            .Click("B_Gravar")
            .AnswerMessage(mbOK, "Conversão realizada com sucesso!")
            .Click("B_Sair")
            .Do("the open value read back", [&](TCustomForm&) { EXPECT_EQ(Q().FieldByName("VALOR_ABERTO")->AsFloat(), 0); });
    }, d);
    // Looks for this one question and not for an empty list, because the box announcing the
    // conversion is rightly among the messages.
    for (const MessageRecord& m : d.Messages()) EXPECT_NE(m.text, "Dados alterados. Deseja gravar o registro?") << d.Trail();
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.item_conversao_receber where sequencial_titulo_origem = 5003"), "1");
}

// An authorisation code from the supplier on the title is what locks it. Title 5003, without one,
// goes through the same steps as the control and keeps all five buttons.
TEST_F(BoletoTituloReceber, ATitleFinancedByASupplierOnlyViewsAndMailsItsBoleto) {
    AlteraTitulo(5002, "supplier_codigo_autorizacao = 'AUT-77'");
    for (int titulo : {5002, 5003}) {
        UiDriver d;
        NoBoleto(titulo, [&](UiDriver& u) {
            u.Do("the buttons", [&](TCustomForm&) {
                const bool livre = titulo == 5003;
                EXPECT_TRUE(detalhe->btnVisualizaBoleto->Enabled());
                EXPECT_TRUE(detalhe->btnEnvia->Enabled());
                EXPECT_EQ(detalhe->btnNovoBoleto->Enabled(), livre);
                EXPECT_EQ(detalhe->btnSubstituirBoleto->Enabled(), livre);
                EXPECT_EQ(detalhe->btnComplementar->Enabled(), livre);
            });
        }, d);
    }
}

// Follows one mail from the template to the stored notification, then repeats it with stored names
// that cannot name a file, and ends with the two ways that send nothing: no template, and no
// boleto.
TEST_F(BoletoTituloReceber, TheMailCarriesTheNewestBoletoUnderAPlainNameWithTheTemplateAndEveryTag) {
    // The agent is created and set on the title so that its tag has a name to show.
    Exec("insert into vorna_fin.representante (codigo_representante, razao_social) values (12, 'AGENTE DEMO')");
    AlteraTitulo(5001, "codigo_representante = 12");
    Exec("update vorna_fin.parametros set enviar_email_boleto = 1 where codigo_empresa = 7");
    GuardaBoleto(5001, "antigo.pdf", "%PDF-antigo", 8);
    // The newest boleto carries a path in its name. The attachment must use this one's content,
    // under a name in which the slash has become a hyphen: "..-x.pdf".
    GuardaBoleto(5001, "../x.pdf", "%PDF-novo", 9);
    // The tags are joined with bars, so that one replaced by nothing still shows its place in the
    // stored message.
    std::string tags;
    for (const char* t : {"<EMPRESA_CNPJ>", "<EMPRESA_RAZAO_SOCIAL>", "<EMPRESA_ENDERECO>", "<EMPRESA_CEP>", "<EMPRESA_UF>",
                          "<EMPRESA_CIDADE>", "<LISTA_ANEXO>", "<CLIENTE_CNPJ>", "<CLIENTE_RAZAO_SOCIAL>",
                          "<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                          "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                          "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>", "<DATA_REMESSA>", "<CONTA_REMESSA>",
                          "<AGENCIA_REMESSA>", "<CLIENTE_TITULOS_VENCIMENTO_DIA>", "<RAZAO_SOCIAL_REPRESENTANTE>",
                          "<TITULO_NUMERO_NOTA>", "<TITULO_DATA_VENCIMENTO>"})
        tags += std::string(tags.empty() ? "" : "|") + t;
    UiDriver d;
    NoBoleto(5001, [&](UiDriver& u) {
        u.Click("btnEnvia")
            .AnswerMessage(mbYes, "Deseja Gerar Notificação para o Título Selecionado?")
            .ExpectForm("F_Notify")
            .Do("the template's subject and message, and a line of every tag", [&](TCustomForm& f) {
                auto& n = dynamic_cast<TF_Notify&>(f);
                EXPECT_EQ(n.edtAssunto->Text(), "Boleto <TITULO_NUMERO_NOTA> - <CLIENTE_RAZAO_SOCIAL>");
                TStringList linhas = n.meMensagens->Lines();
                ASSERT_EQ(linhas.Count(), 1);
                EXPECT_EQ(linhas[0], "Vencimento <TITULO_DATA_VENCIMENTO><CLIENTE_TOTAL_ATRASADOS>.");
                linhas.Add(tags);
                // The lines were taken as a copy, so the added line reaches the message when the
                // list is set back.
                n.meMensagens->SetLines(linhas);
                ASSERT_EQ(n.listaAnexos().size(), 1u);
                EXPECT_EQ(VarToStr(n.listaAnexos()[0]->nomeArquivo), "..-x.pdf");
            })
            .Click("btnEnviar")
            .AnswerMessage(mbYes, "Deseja Enviar as Notificações?")
            .AnswerMessage(mbOK, "Notificações Geradas com Sucesso!");
    }, d);
    EXPECT_EQ(Conta("vorna.notificacao"), 1);
    // The form still showed the tags; they are replaced when the notification is made, here with
    // the invoice number and the client's name.
    EXPECT_EQ(Scalar("select assunto from vorna.notificacao"), "Boleto 4711 - CLIENTE DEMO LTDA");
    // The first line is the template's, its overdue total replaced by nothing before the full
    // stop. In the second, the twelve tags between the client's name and the agent's are empty, so
    // their bars stand side by side.
    EXPECT_EQ(Scalar("select mensagem from vorna.notificacao"),
              "Vencimento 10/04/2025.\r\n"
              "11.222.333/0001-81|EMPRESA DEMO LTDA|Rua do Ferro|06010-120|SP|Osasco|..-x.pdf|60.701.190/0001-04|"
              "CLIENTE DEMO LTDA|||||||||||||AGENTE DEMO|4711|10/04/2025");
    EXPECT_EQ(Scalar("select nome_arquivo || ':' || anexo from vorna.notificacao_anexo"), "..-x.pdf:%PDF-novo");
    // The stored name stays inside the user's private folder.
    EXPECT_EQ(Arquivo(pasta.PastaDoUsuario() + "..-x.pdf"), "%PDF-novo");
    // Following the stored "../" as a path could have left an x.pdf outside the user's folder.
    EXPECT_FALSE(std::filesystem::exists(pasta.Caminho() + "/x.pdf"));
    // A name that is no file name gives the title's own.
    int hora = 10;
    for (const char* nome : {"", " ", ".", ".."}) {
        // The hours run from 10 to 13, after the 9 used above, so the boleto just stored is the
        // newest one in each pass.
        GuardaBoleto(5001, nome, "%PDF-sem-nome", hora++);
        UiDriver n;
        NoBoleto(5001, [&](UiDriver& u) {
            u.Click("btnEnvia").AnswerMessage(mbYes).Click("btnEnviar").AnswerMessage(mbYes).AnswerMessage(mbOK);
        }, n);
        // The attachments of earlier mails stay in the table, so the highest key picks out the one
        // sent in this pass.
        EXPECT_EQ(Scalar("select nome_arquivo || ':' || anexo from vorna.notificacao_anexo"
                         " where id_notificacao_anexo = (select max(id_notificacao_anexo) from vorna.notificacao_anexo)"),
                  "Tit5001.pdf:%PDF-sem-nome")
            << "'" << nome << "'";
    }
    // Taken after the first mail and the four of the loop, as the mark against which the two last
    // parts must add nothing.
    const int enviadas = Conta("vorna.notificacao");

    // Without the company's template the form keeps its own texts; without a boleto it offers one.
    Exec("update vorna_fin.parametros set enviar_email_boleto = 0 where codigo_empresa = 7");
    UiDriver s;
    NoBoleto(5001, [&](UiDriver& u) {
        u.Click("btnEnvia")
            .AnswerMessage(mbYes)
            .Do("no template", [&](TCustomForm& f) {
                auto& n = dynamic_cast<TF_Notify&>(f);
                EXPECT_EQ(n.edtAssunto->Text(), "");
                EXPECT_EQ(n.meMensagens->Lines().Count(), 0);
            })
            .Click("B_Sair");
    }, s);
    UiDriver sem;
    NoBoleto(5002, [&](UiDriver& u) { u.Click("btnEnvia").AnswerMessage(mbNo, kSemBoleto); }, sem);
    EXPECT_EQ(Mensagens(sem), std::vector<std::string>{kSemBoleto});
    EXPECT_EQ(Conta("vorna.notificacao"), enviadas);
}

// The PEFIN item 701 of batch 55 covers titles 5003 and 5004 and is shown on 5003's tab.
class BoletoSerasa : public BoletoTituloReceber {
protected:
    // The base goes first, since the rows below need the database it prepares. The batch starts
    // open, with no closing date or user, and the item starts with no generated title; a test that
    // needs a closed batch calls Fecha before opening the detail.
    void SetUp() override {
        BoletoTituloReceber::SetUp();
        Exec("insert into vorna_fin.serasa_pefin (id_serasa_pefin, numero_remessa, data_fechamento, usuario_fechamento)"
             " values (55, 55, null, null)");
        Exec("insert into vorna_fin.serasa_pefin_item (id_serasa_pefin_item, id_serasa_pefin, indicador_tipo_comunicado,"
             " codigo_empresa, data_emissao, data_vencimento, valor_boleto, id_especie_cobranca, numero_titulo, data_base)"
             " values (701, 55, 'B', 7, date '2025-04-01', date '2025-04-20', 150, 1, 'PEFIN-701', date '2025-04-02')");
        // Two documents make one item of 150. The row numbers matter: the first document gives the
        // temporary title its data, and here that is 5003.
        Exec("insert into vorna_fin.serasa_pefin_item_documento values (1, 701, 5003), (2, 701, 5004)");
    }
    void Fecha() { Exec("update vorna_fin.serasa_pefin set data_fechamento = date '2025-04-01', usuario_fechamento = 'DEMO'"); }
    // Goes to the PEFIN tab and checks what it shows before a test clicks there: both documents,
    // the item's value, and a usable button. It returns the same driver, so the test's own steps
    // can follow in the chain.
    UiDriver& NaAba(UiDriver& u) {
        return u.SelectItem("PageControl1", "Serasa/PEFIN").Do("the tab's views", [&](TCustomForm&) {
            EXPECT_EQ(detalhe->Q_OrigemSerasa->RecordCount(), 2);
            EXPECT_EQ(detalhe->Q_BoletoSerasa->FieldByName("VALOR_BOLETO")->DisplayText(), "150,00");
            EXPECT_TRUE(detalhe->btnVisualizaBoletoSerasa->Enabled());
        });
    }
    // The text goes into the select as it stands, so an expression such as nvl(...) or length(...)
    // can be read as well as a plain column.
    std::string Item(const char* coluna) {
        return Scalar(std::string("select ") + coluna + " from vorna_fin.serasa_pefin_item where id_serasa_pefin_item = 701");
    }
};

TEST_F(BoletoSerasa, ABatchNotYetClosedIsRefusedWithItsNumber) {
    UiDriver d;
    const char* texto = "Atenção! Não é possivel visualizar o boleto pois a remessa 55 ainda não foi fechada. Por favor, verifique!";
    NoBoleto(5003, [&](UiDriver& u) { NaAba(u).Click("btnVisualizaBoletoSerasa").AnswerMessage(mbOK, texto); }, d);
    EXPECT_EQ(Mensagens(d), std::vector<std::string>{texto});
    // The fixture has five titles. A sixth would be a temporary title left behind.
    EXPECT_EQ(Conta("vorna_fin.titulo_receber"), 5);
    EXPECT_EQ(Item("nvl(sequencial_titulo_gerado, 0)"), "0");
}

TEST_F(BoletoSerasa, TheItemsBoletoIsGeneratedOnceAndLeavesNoTitleBehind) {
    Fecha();
    UiDriver d;
    NoBoleto(5003, [&](UiDriver& u) { NaAba(u).Click("btnVisualizaBoletoSerasa"); }, d);
    EXPECT_TRUE(Mensagens(d).empty()) << d.Trail();
    EXPECT_EQ(Conta("vorna_fin.titulo_receber"), 5);
    // The link to the generated title must be emptied along with the title's removal, or the item
    // would point at a row that no longer exists.
    EXPECT_EQ(Item("nvl(sequencial_titulo_gerado, 0)"), "0");
    // The printed boleto is kept on the item itself, which is why the titles' own boleto table
    // stays empty in the next check.
    EXPECT_EQ(Item("length(boleto_impresso) > 0"), "1");
    EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto"), 0);
    // One generation: one nosso número taken, one merged file opened (generation without printing).
    EXPECT_EQ(Scalar("select numero_boleto from vorna_fin.conta_corrente where sequencial_conta_corrente = 341"), "1234");
    const std::vector<std::string> abertos = programas.Entregues("abriu");
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(vorna::teste::PaginasPdf(abertos[0]), 1);
    // 150,00 is the item's value, so the PDF was made for the whole item and not for one of its
    // two titles.
    EXPECT_NE(vorna::teste::TextoPdf(abertos[0]).find("150,00"), std::string::npos);
}

TEST_F(BoletoSerasa, AFailedGenerationRemovesTheTemporaryTitleAndRaisesItsOwnError) {
    Fecha();
    // The item's first title has no bank, so neither has the title made for it.
    Exec("update vorna_fin.serasa_pefin_item_documento set id_serasa_pefin_item_documento = 0 where sequencial_titulo_receber = 5004");
    AlteraTitulo(5004, "codigo_banco = null");
    const char* erro = "O título referente a nota  não esta relacionado a nenhum banco!";
    UiDriver d;
    NoBoleto(5003, [&](UiDriver& u) { NaAba(u).Click("btnVisualizaBoletoSerasa").AnswerMessage(mbOK, erro); }, d);
    // One box with the cause of the failure: the removal of the temporary title neither hides it
    // nor adds a message of its own.
    EXPECT_EQ(Mensagens(d), std::vector<std::string>{erro});
    EXPECT_EQ(Conta("vorna_fin.titulo_receber"), 5);
    EXPECT_EQ(Item("nvl(sequencial_titulo_gerado, 0)"), "0");
    // Nothing was kept on the item, so a later click has no half-made boleto to open.
    EXPECT_EQ(Item("nvl(length(boleto_impresso), 0)"), "0");
    EXPECT_TRUE(programas.NadaEntregue());
}

}  // namespace
}  // namespace vorna::test
