// The notification queue on a fresh schema: the address and size rules, the checks before sending,
// the rows a notification and its files become (tags, attachments per entity, one unit with its
// files, inside or outside a caller's transaction), and the form under the scripted user.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "frame/U_Datamodule_Library.h"
#include "frame/U_Notify.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "frame/frame_fixture.h"
#include "platform/base/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/report_test_util.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/cxEdits.h"

using namespace vorna;

namespace {

// The shortest accepted address here has 9 characters, and one of 7 is refused. A dot next to the
// @, at the start or at the end also refuses the address, even when the rest is well formed.
TEST(NotifyRules, AddressCheck) {
    struct Case {
        const char* email;
        bool valido;
    } cases[] = {
        {"a@b.com", false},       // 7 characters
        {"ab@.cd.com", false},    // dot after the @
        {"ab.@cd.com", false},    // dot before the @
        {"joão@cd.com", false},   // accent
        {"ab@cd@ef.com", false},  // two @
        {"abcd@efgh", false},     // no dot
        {".abc@cd.com", false},
        {"abc@cd.com.", false},
        {"ab c@cd.com;", false},
        {"ab(c)@cd.com", false},
        {"abcdefghij", false},
        {"", false},
        {"a_b-c@cd.com.br", true},
        {"ab@cd.com", true},
    };
    for (const Case& c : cases) EXPECT_EQ(emailValido(c.email), c.valido) << c.email;
}

// A unit changes only above 1024, not at it. 1024 stays in bytes and 1048576 stays 1024 Kb, while
// 1025 / 1024 = 1.00098 shows as 1 Kb. Up to two decimals appear, with a comma and without
// trailing zeros: 1536 gives 1,5 and two and a quarter gigabytes give 2,25.
TEST(NotifyRules, FileSizesAsShown) {
    struct Case {
        long long bytes;
        const char* texto;
    } cases[] = {
        {1024, "1024 bytes"},
        {1, "1 bytes"},
        {1025, "1 Kb"},
        {1536, "1,5 Kb"},
        {1048576, "1024 Kb"},
        {3145728, "3 Mb"},
        {1073741824LL * 2 + 1073741824LL / 4, "2,25 Gb"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormataTamanhoArquivo(c.bytes), c.texto) << c.bytes;
}

TEST(NotifyRules, ACallersNotificationOwnsItsAttachmentsAndEntity) {
    // Declared outside the block so that it outlives the notification. A notification that freed a
    // borrowed entity would then be caught by the use after the block.
    TEntidade borrowed;
    {
        TNotificacoes n;
        // A new notification already has an entity of its own, so tags can be added without
        // setting one first.
        ASSERT_NE(n.Entidade(), nullptr);
        n.Entidade()->adicionarTag(Variant("<NOME>"), Variant("Sete"));
        auto tag = std::make_unique<TTag>();
        tag->variavel = Variant("<X>");
        // Tags can be added as a name and value pair or as a finished object whose ownership
        // passes to the entity. Both end up in the same list.
        n.Entidade()->adicionarTag(std::move(tag));
        auto a = std::make_unique<TAnexo>();
        a->nomeArquivo = Variant("a.pdf");
        n.adicionarAnexo(std::move(a));
        EXPECT_EQ(n.ListaAnexos().size(), 1u);
        EXPECT_EQ(n.Entidade()->ListaTags().size(), 2u);
        n.emprestarEntidade(&borrowed);   // the own empty one goes; the borrowed one stays
        EXPECT_EQ(n.Entidade(), &borrowed);
    }
    borrowed.adicionarTag(Variant("<Y>"), Variant("y"));   // still alive after the notification
    EXPECT_EQ(borrowed.ListaTags().size(), 1u);
}

// Entities 7 (three addresses, two of them financial) and 8 (none), process 1 with its default
// sender, the user's own entity 9 with one address, files a.pdf, b.pdf and c.pdf.
class NotifyQueue : public FrameDatabase {
protected:
    // The base fixture and the attach come first, since the rows below and the user name in one of
    // them need the connection.
    void SetUp() override {
        FrameDatabase::SetUp();
        Attach();
        SetServerClock(EncodeDateTime(2025, 3, 10, 9, 30, 0));
        Exec("INSERT INTO VORNA.PROCESSO_NOTIFICACAO VALUES (1, 'Boletos', 'cobranca@empresa.com')");
        Exec("INSERT INTO VORNA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (7, 107, 'Cliente Sete')");
        Exec("INSERT INTO VORNA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (8, 108, 'Cliente Oito')");
        Exec("INSERT INTO VORNA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (9, 109, 'Eu')");
        // The two FI addresses are the ones process 1 proposes for entity 7. The PE address
        // between them must be left out by type, not by position.
        Exec("INSERT INTO VORNA_VEN.ENTIDADE_EMAIL VALUES (101, 7, 'FI', 'fin7@cli.com.br')");
        Exec("INSERT INTO VORNA_VEN.ENTIDADE_EMAIL VALUES (102, 7, 'PE', 'pes7@cli.com.br')");
        Exec("INSERT INTO VORNA_VEN.ENTIDADE_EMAIL VALUES (103, 7, 'FI', 'fin7b@cli.com.br')");
        Exec("INSERT INTO VORNA_VEN.ENTIDADE_EMAIL VALUES (104, 9, 'PE', 'eu@empresa.com')");
        // The user name is stored with a blank on each side, so the user's own address is found
        // only if the comparison trims it.
        Exec("INSERT INTO VORNA_RH.FUNCIONARIO (ID_FUNCIONARIO, ID_ENTIDADE, USERNAME) VALUES (1, 9, ' " + Conn().UserName() + " ')");
        Exec("INSERT INTO VORNA.AUTO_TEXTO VALUES (5, 1, 'Boleto <NOME>', 'Segue o boleto.')");
        // Each temporary stream closes at the end of its statement, so the file is complete before
        // a test reads it. The content is the file name after a 5-character prefix, 10 bytes in
        // total.
        for (const char* nome : {"a.pdf", "b.pdf", "c.pdf"}) std::ofstream(dir.Path(nome)) << "%PDF " << nome;
        sete.idEntidade = Variant(7);
        sete.adicionarTag(Variant("<NOME>"), Variant("Cliente Sete"));
        // The value is empty on purpose. The names of the attached files are put in its place when
        // the notification is queued.
        sete.adicionarTag(Variant("<LISTA_ANEXO>"), Variant(""));
        oito.idEntidade = Variant(8);
        // The list points at the two fixture members instead of copying them, so they must stay
        // alive as long as the form uses it. Entity 8 is given no tags.
        entidades = {{"7", &sete}, {"8", &oito}};
    }
    void TearDown() override {
        ResetServerClock();
        FrameDatabase::TearDown();
    }
    // Neither opens nor checks the file, so a test can describe one that does not exist. Entity 0
    // ties the attachment to no particular entity.
    std::unique_ptr<TAnexo> Anexo(const std::string& nome, int entidade) {
        auto a = std::make_unique<TAnexo>();
        a->nomeArquivo = Variant(nome);
        a->caminhoArquivo = Variant(dir.Path(nome));
        a->idEntidade = Variant(entidade);
        return a;
    }
    // A notification as the boleto routines build one for entity 7.
    std::unique_ptr<TNotificacoes> Notificacao(const std::string& destinatario = "ab@cd.com;ef@gh.com") {
        auto n = std::make_unique<TNotificacoes>();
        n->chave = Variant("7");
        n->tabela = Variant("TITULO_RECEBER");
        n->remetente = Variant("cobranca@empresa.com");
        n->destinatario = Variant(destinatario);
        n->assunto = Variant("Boleto <NOME>");
        // The tag is written in lower case here while the entity defines it in upper case, so the
        // replacement has to ignore case.
        n->mensagem = Variant("Olá <nome>, seguem <LISTA_ANEXO>.");
        n->nome = Variant("Cliente Sete");
        n->codigoEmpresa = Variant(1);
        n->idProcesso = Variant(1);
        auto e = std::make_unique<TEntidade>();
        e->idEntidade = Variant(7);
        e->adicionarTag(Variant("<NOME>"), Variant("Cliente Sete"));
        e->adicionarTag(Variant("<LISTA_ANEXO>"), Variant(""));
        // The notification takes ownership of a fresh entity, so it does not depend on the
        // fixture's own entity 7.
        n->SetEntidade(std::move(e));
        return n;
    }
    // The text is pasted after FROM, so a WHERE clause may follow the table name in the same
    // argument.
    int Count(const std::string& table) { return std::stoi(Scalar("SELECT COUNT(*) FROM " + table)); }
    // The first column of every row, each followed by a comma.
    std::string Rows(const std::string& sql) {
        auto st = Conn().Prepare(sql);
        std::string s;
        while (st->Step()) {
            DbValue v;
            st->ReadColumn(0, v);
            s += v.AsText() + ",";
        }
        return s;
    }
    // Gives name=content pairs in the order of notification and attachment ids, so one string
    // comparison checks the files, their bytes and their order.
    std::string Anexos() {
        auto st = Conn().Prepare(
            "SELECT NOME_ARQUIVO, ANEXO FROM VORNA.NOTIFICACAO_ANEXO ORDER BY ID_NOTIFICACAO, ID_NOTIFICACAO_ANEXO");
        std::string s;
        while (st->Step()) {
            DbValue nome, bytes;
            st->ReadColumn(0, nome);
            st->ReadColumn(1, bytes);
            s += nome.AsText() + "=" + bytes.AsText() + ";";
        }
        return s;
    }

    TempDir dir;
    TEntidade sete, oito;
    // Holds pointers to the two entities above, which belong to the fixture.
    TListaEntidades entidades;
};

// Each case starts from a good notification and replaces the four checked fields. Blank text
// counts as missing. Blanks around an address are accepted, but a trailing or doubled semicolon
// leaves an empty address and fails the whole recipient field.
TEST_F(NotifyQueue, ListChecksStopAtTheFirstFaultWithItsMessage) {
    struct Case {
        const char* mensagem;
        const char* remetente;
        const char* assunto;
        const char* destinatario;
        const char* esperado;   // "" when the list passes
    } cases[] = {
        {"m", "r@empresa.com", "s", "ab@cd.com;ef@gh.com", ""},
        {"m", "r@empresa.com", "s", " a_b-c@cd.com.br ", ""},
        {" ", "r@empresa.com", "s", "ab@cd.com", "É Necessário Informar uma Mensagem para a Entidade: 7 - Cliente Sete!"},
        {"m", "", "s", "ab@cd.com", "É Necessário Informar o Remetente para a Entidade: 7 - Cliente Sete!"},
        {"m", "r@empresa.com", "", "ab@cd.com", "É Necessário Informar o Assunto para a Entidade: 7 - Cliente Sete!"},
        {"m", "r@empresa.com", "s", "  ", "É Necessário informar o Email para a Entidade: 7 - Cliente Sete!"},
        {"m", "r@empresa.com", "s", "ab@cd.com;", "Email Inválido para a Entidade: 7 - Cliente Sete!"},
        {"m", "r@empresa.com", "s", "ab@cd.com;;ef@gh.com", "Email Inválido para a Entidade: 7 - Cliente Sete!"},
        {"m", "r@empresa.com", "s", "ab@cd.com;a@b.com", "Email Inválido para a Entidade: 7 - Cliente Sete!"},
    };
    TF_Notify f;
    for (const Case& c : cases) {
        TListaNotificacoes lista;
        auto n = Notificacao(c.destinatario);
        n->mensagem = Variant(c.mensagem);
        n->remetente = Variant(c.remetente);
        n->assunto = Variant(c.assunto);
        lista.Add("7", std::move(n));
        UiDriver driver;
        // The first character is zero for an empty expected text, so an answer is scripted just
        // for the cases that should raise a message.
        if (*c.esperado) driver.AnswerMessage(mbOK);
        EXPECT_EQ(f.validarListaDeEmail(lista), !*c.esperado) << c.destinatario;
        // Stops here on a script failure, because the checks below index into the recorded
        // messages.
        ASSERT_FALSE(driver.Failed()) << driver.Failure();
        if (*c.esperado) {
            ASSERT_EQ(driver.Messages().size(), 1u);
            EXPECT_EQ(driver.Messages()[0].text, c.esperado);
            EXPECT_EQ(driver.Messages()[0].icon, mtWarning);
        } else {
            EXPECT_TRUE(driver.Messages().empty());
        }
    }
    // The check only validates. Even the lists that pass must leave the queue empty.
    EXPECT_EQ(Count("VORNA.NOTIFICACAO"), 0);
}

TEST_F(NotifyQueue, ANotificationBecomesOneRowWithItsEntitysAttachmentsAndTags) {
    TListaNotificacoes lista;
    // The list takes ownership and returns a reference to the stored notification, so attachments
    // can still be added after the move.
    TNotificacoes& n = lista.Add("7", Notificacao());
    // The file of entity 0 and the file of entity 7 go with this notification, while the one for
    // entity 8 is dropped without a message. The file tag in the text and the attachment rows must
    // agree on that.
    n.adicionarAnexo(Anexo("a.pdf", 0));
    n.adicionarAnexo(Anexo("b.pdf", 7));
    n.adicionarAnexo(Anexo("c.pdf", 8));   // another entity's file
    TF_Notify f;
    UiDriver driver;
    EXPECT_TRUE(f.notificar(lista));
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_EQ(Scalar("SELECT TIPO || '|' || ENVIADO || '|' || REMETENTE || '|' || DESTINATARIO || '|' || TABELA || '|' || "
                     "CHAVE || '|' || CODIGO_EMPRESA || '|' || ID_PROCESSO_NOTIFICACAO || '|' || USUARIO_CRIACAO "
                     "FROM VORNA.NOTIFICACAO"),
              "E|0|cobranca@empresa.com|ab@cd.com;ef@gh.com|TITULO_RECEBER|7|1|1|" + Conn().UserName());
    // Tags are replaced in the subject as well as in the message body.
    EXPECT_EQ(Scalar("SELECT ASSUNTO FROM VORNA.NOTIFICACAO"), "Boleto Cliente Sete");
    EXPECT_EQ(Scalar("SELECT MENSAGEM FROM VORNA.NOTIFICACAO"), "Olá Cliente Sete, seguem a.pdf; b.pdf.");
    // The creation time comes from the server clock that the fixture pinned at 09:30.
    EXPECT_EQ(Scalar("SELECT TO_CHAR(DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') FROM VORNA.NOTIFICACAO"), "10/03/2025 09:30");
    EXPECT_EQ(Anexos(), "a.pdf=%PDF a.pdf;b.pdf=%PDF b.pdf;");
    // Joins on the id, so attachment rows that pointed to another notification would not be
    // counted.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VORNA.NOTIFICACAO_ANEXO A, VORNA.NOTIFICACAO N "
                     "WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO"),
              "2");
}

TEST_F(NotifyQueue, AMissingFileUndoesItsNotificationAndTheOthersGoOn) {
    TListaNotificacoes lista;
    TNotificacoes& falha = lista.Add("7", Notificacao());
    // The good file comes before the missing one, so undoing the notification must also remove an
    // attachment that could already have been written.
    falha.adicionarAnexo(Anexo("a.pdf", 0));
    falha.adicionarAnexo(Anexo("sumiu.pdf", 0));
    // The key 7 is used a second time. Both notifications stay in the list and are queued
    // separately.
    TNotificacoes& boa = lista.Add("7", Notificacao("xy@cd.com"));
    boa.adicionarAnexo(Anexo("b.pdf", 0));
    TF_Notify f;
    UiDriver driver;
    driver.AnswerMessage(mbOK);
    // One failure makes the overall result false, although the second notification was queued.
    EXPECT_FALSE(f.notificar(lista));
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    ASSERT_EQ(driver.Messages().size(), 1u);
    // Searching backwards from position 0 and finding the text at 0 is a starts-with test. The
    // rest of the message depends on the underlying error.
    EXPECT_EQ(driver.Messages()[0].text.rfind("Erro ao gerar Anexo Notificação. Erro: ", 0), 0u) << driver.Messages()[0].text;
    EXPECT_NE(driver.Messages()[0].text.find("sumiu.pdf"), std::string::npos);
    EXPECT_EQ(driver.Messages()[0].icon, mtError);
    EXPECT_EQ(Scalar("SELECT DESTINATARIO FROM VORNA.NOTIFICACAO"), "xy@cd.com");
    EXPECT_EQ(Count("VORNA.NOTIFICACAO"), 1);
    EXPECT_EQ(Anexos(), "b.pdf=%PDF b.pdf;");
    // With no transaction open beforehand, the queueing must close whatever it opened, also after
    // a failure.
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
}

TEST_F(NotifyQueue, InsideACallersTransactionOnlyTheFailedNotificationIsUndone) {
    TDatabase& db = *DataModule_Library->Database1;
    db.StartTransaction();
    // Written inside the caller's transaction before the failure. Undoing the bad notification
    // with a full rollback would lose this row as well.
    Exec("INSERT INTO VORNA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (50, 'do chamador')");
    TListaNotificacoes lista;
    lista.Add("7", Notificacao()).adicionarAnexo(Anexo("sumiu.pdf", 0));
    lista.Add("7", Notificacao("xy@cd.com"));
    TF_Notify f;
    UiDriver driver;
    driver.AnswerMessage(mbOK);
    EXPECT_FALSE(f.notificar(lista));
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    ASSERT_TRUE(db.InTransaction());   // the caller's transaction is the caller's to end
    // The commit is the caller's, and it keeps both the caller's row and the notification that
    // succeeded after the failed one.
    db.Commit();
    EXPECT_EQ(Scalar("SELECT NOME FROM VORNA_VEN.ENTIDADE WHERE ID_ENTIDADE = 50"), "do chamador");
    EXPECT_EQ(Scalar("SELECT DESTINATARIO FROM VORNA.NOTIFICACAO"), "xy@cd.com");
    EXPECT_EQ(Count("VORNA.NOTIFICACAO"), 1);
}

TEST_F(NotifyQueue, AnEmptyListQueuesNothing) {
    TF_Notify f;
    // An empty list gives the same false as a failed one, so a caller cannot tell the two apart by
    // the result.
    EXPECT_FALSE(f.notificar(TListaNotificacoes{}));
}

// ---------------------------------------------------------------- the form

class NotifyForm : public NotifyQueue {
protected:
    void SetUp() override {
        NotifyQueue::SetUp();
        f = std::make_unique<TF_Notify>();
    }
    // Reverses SetUp: the form is destroyed before the base fixture takes down what it was built
    // on.
    void TearDown() override {
        f.reset();
        NotifyQueue::TearDown();
    }
    // The recipient rows as "code:selected:emails" lines.
    std::string Destinatarios() {
        // Walks the query to its end and leaves it there, so a test that needs a certain row has
        // to call First or Locate afterwards. Addresses are also separated by semicolons, so a
        // recipient without one reads 108:1:; in the result.
        TQuery& q = *f->qryDestinatario;
        std::string s;
        for (q.First(); !q.Eof(); q.Next())
            s += q.FieldByName("CODIGO_CLIENTE")->AsString() + ":" + q.FieldByName("SELECIONADO")->AsString() + ":" +
                 q.FieldByName("EMAIL")->AsString() + ";";
        return s;
    }
    UiDriver::FormAction EmailDe(int codigo, const std::string& email) {
        // The action runs later, while the form is open, so the code and the address are captured
        // by value. Post writes the edit into the row before the next scripted step looks at it.
        return [this, codigo, email](TCustomForm&) {
            TQuery& q = *f->qryDestinatario;
            ASSERT_TRUE(q.Locate("CODIGO_CLIENTE", Variant(codigo)));
            q.Edit();
            q.FieldByName("EMAIL")->SetAsString(email);
            q.Post();
        };
    }
    // The flag shows or hides the attachment panel. The recipients come from the fixture's two
    // entities, with process 1 as the source of addresses and default sender.
    void Prepara(bool anexos = true) { f->gerenciarNotificacoes("TITULO_RECEBER", entidades, anexos, 1, 1); }
    std::unique_ptr<TF_Notify> f;
};

TEST_F(NotifyForm, PreparingFillsRecipientsWithTheProcesssAddressesAndTheSenders) {
    Prepara(false);
    // Recipients start selected and carry the entity code (107), not its id (7). The two FI
    // addresses are joined with a semicolon, and entity 8 is listed although it has none.
    EXPECT_EQ(Destinatarios(), "107:1:fin7@cli.com.br;fin7b@cli.com.br;108:1:;");
    EXPECT_EQ(VarToStr(f->cmbRemetente->KeyValue()), "cobranca@empresa.com");
    std::string remetentes;
    for (const TLookupItem& i : f->cmbRemetente->Items()) remetentes += VarToStr(i.key) + ";";
    // The process's default sender comes first and is preselected, followed by the address of the
    // user's own entity.
    EXPECT_EQ(remetentes, "cobranca@empresa.com;eu@empresa.com;");
    EXPECT_FALSE(f->pnlAnexo->Visible());
    EXPECT_EQ(f->meMensagens->Height, 378);
    // Preparing the same form again must bring the panel back and shrink the message box from 378
    // to 248 to make room for it.
    Prepara(true);
    EXPECT_TRUE(f->pnlAnexo->Visible());
    EXPECT_EQ(f->meMensagens->Height, 248);
}

TEST_F(NotifyForm, SelectionButtons) {
    Prepara();
    // Unchecks just the first row, so inverting has to change both: 107 goes from 0 to 1 and 108
    // from 1 to 0. Two equal rows would not tell inverting from selecting or clearing.
    f->qryDestinatario->First();
    f->qryDestinatario->Edit();
    f->qryDestinatario->FieldByName("SELECIONADO")->SetAsInteger(0);
    f->qryDestinatario->Post();
    f->b_InverterSelecao->Click();
    EXPECT_EQ(Destinatarios(), "107:1:fin7@cli.com.br;fin7b@cli.com.br;108:0:;");
    f->b_SelecionarTodos->Click();
    EXPECT_EQ(Destinatarios(), "107:1:fin7@cli.com.br;fin7b@cli.com.br;108:1:;");
    f->b_DesmarcarTodos->Click();
    EXPECT_EQ(Destinatarios(), "107:0:fin7@cli.com.br;fin7b@cli.com.br;108:0:;");
    UiDriver driver;
    // Both answers are queued before the click. The confirmation comes first, and the check for
    // selected recipients follows it, so nothing is queued even after a yes.
    driver.AnswerMessage(mbYes, "Deseja Enviar as Notificações?")
        .AnswerMessage(mbOK, "ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.");
    f->btnEnviar->Click();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(driver.Messages().size(), 2u);
    EXPECT_EQ(Count("VORNA.NOTIFICACAO"), 0);
}

TEST_F(NotifyForm, SendingQueuesOneNotificationPerSelectedRecipientAndRemembersNewAddresses) {
    Prepara();
    UiDriver driver;
    // The address typed for 108 has stray blanks and capitals. It is remembered trimmed and in
    // lower case, with the address type of the process.
    driver.SetText("edtAssunto", "Boleto <NOME>")
        .SetText("meMensagens", "Prezado <nome>")
        .Do("e-mail of 108", EmailDe(108, " Novo@Cli.com ; FIN7@cli.com.br"))
        .Click("btnEnviar")
        .AnswerMessage(mbYes, "Deseja Enviar as Notificações?")
        .AnswerMessage(mbOK, "Notificações Geradas com Sucesso!");
    // Runs the script and returns because the form closes itself after a successful send. The
    // script has no closing step.
    f->ShowModal();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    // The success text also uses the warning icon, so the icon does not tell success from a failed
    // check.
    EXPECT_EQ(driver.Messages().back().icon, mtWarning);
    EXPECT_EQ(Count("VORNA.NOTIFICACAO"), 2);
    EXPECT_EQ(Scalar("SELECT DESTINATARIO FROM VORNA.NOTIFICACAO WHERE CHAVE = '7'"), "fin7@cli.com.br;fin7b@cli.com.br");
    EXPECT_EQ(Scalar("SELECT ASSUNTO || '/' || MENSAGEM FROM VORNA.NOTIFICACAO WHERE CHAVE = '7'"),
              "Boleto Cliente Sete/Prezado Cliente Sete");
    // Entity 8 has no tags: its texts stay as typed.
    EXPECT_EQ(Scalar("SELECT ASSUNTO FROM VORNA.NOTIFICACAO WHERE CHAVE = '8'"), "Boleto <NOME>");
    EXPECT_EQ(Scalar("SELECT REMETENTE FROM VORNA.NOTIFICACAO WHERE CHAVE = '8'"), "cobranca@empresa.com");
    // The fin7 address already belongs to entity 7 but is still added for 8, so whether an address
    // is known is decided per entity.
    EXPECT_EQ(Rows("SELECT TIPO_MAIL || ' ' || EMAIL FROM VORNA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 8 ORDER BY EMAIL"),
              "FI fin7@cli.com.br,FI novo@cli.com,");
    EXPECT_EQ(Count("VORNA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 7"), 3);   // already known
}

// The second recipient has an empty address after the semicolon, which stops the whole send, the
// valid first recipient included. The form stays open, and the same texts can be sent again once
// the address is corrected.
TEST_F(NotifyForm, AFailedCheckKeepsTheFormOpenWithWhatWasTyped) {
    Prepara();
    std::string assunto;
    UiDriver driver;
    driver.SetText("edtAssunto", "Boleto")
        .SetText("meMensagens", "Mensagem")
        .Do("bad e-mail", EmailDe(108, "ab@cd.com;"))
        .Click("btnEnviar")
        .AnswerMessage(mbYes)
        .AnswerMessage(mbOK, "Email Inválido para a Entidade: 8 - Cliente Oito!")
        .Do("still open", [&](TCustomForm&) { assunto = f->edtAssunto->Text(); })
        .Do("fixed e-mail", EmailDe(108, "ab@cd.com"))
        .Click("btnEnviar")
        .AnswerMessage(mbYes)
        .AnswerMessage(mbOK, "Notificações Geradas com Sucesso!");
    f->ShowModal();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(assunto, "Boleto");
    // Two rows come from the second attempt alone. Had the refused attempt queued entity 7, there
    // would be three.
    EXPECT_EQ(Count("VORNA.NOTIFICACAO"), 2);
}

TEST_F(NotifyForm, AFailedAttachmentGivesNoSuccessText) {
    Prepara();
    // Copies the attachment out of the temporary owner, which is destroyed at the end of this
    // statement.
    TAnexo a = *Anexo("sumiu.pdf", 0);
    // The missing file is accepted at this point. It is read when the notification is queued, and
    // that is where the failure appears.
    ASSERT_TRUE(f->adicionarAnexo(a, 0));
    UiDriver driver;
    driver.SetText("edtAssunto", "Boleto")
        .SetText("meMensagens", "Mensagem")
        .Do("uncheck 108", [&](TCustomForm&) {
            // Entity 8 has no address, so while it stays selected the address check would stop the
            // send before the attachment is touched.
            f->qryDestinatario->Locate("CODIGO_CLIENTE", Variant(108));
            f->qryDestinatario->Edit();
            f->qryDestinatario->FieldByName("SELECIONADO")->SetAsInteger(0);
            f->qryDestinatario->Post();
        })
        .Click("btnEnviar")
        .AnswerMessage(mbYes)
        .AnswerMessage(mbOK);
    f->ShowModal();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    // The confirmation and the error account for both messages, which leaves no room for the
    // success text.
    ASSERT_EQ(driver.Messages().size(), 2u);
    EXPECT_EQ(driver.Messages()[1].text.rfind("Erro ao gerar Anexo Notificação. Erro: ", 0), 0u);
    EXPECT_EQ(Count("VORNA.NOTIFICACAO"), 0);
    EXPECT_EQ(Count("VORNA.NOTIFICACAO_ANEXO"), 0);
}

TEST_F(NotifyForm, AttachmentsAreListedOnceByNameAndRemoved) {
    Prepara();
    // Differs from the first file just in case and sits under a path of its own, so the refusal
    // shows that names are compared without regard to case.
    std::string duplicado = dir.Path("A.PDF");
    std::ofstream(duplicado) << "outro";
    // Starting at -1 keeps a step that never ran from passing as a real count.
    int linhas = -1, depois = -1;
    UiDriver driver;
    // Of the four picks, the repeated name and the file that does not exist add no row, so a.pdf
    // and b.pdf make two. Removing row 0 then takes a.pdf out of the list and leaves b.pdf.
    driver.Click("btnAnexarArquivo")
        .AnswerFileDialog(dir.Path("a.pdf"))
        .Click("btnAnexarArquivo")
        .AnswerFileDialog(duplicado)
        .AnswerMessage(mbOK, "ATENÇÃO: O Arquivo \" A.PDF\" já foi anexado. Por favor verifique.")
        .Click("btnAnexarArquivo")
        .AnswerFileDialog(dir.Path("nao-existe.pdf"))
        .Click("btnAnexarArquivo")
        .AnswerFileDialog(dir.Path("b.pdf"))
        .Do("count", [&](TCustomForm&) { linhas = f->lvAnexos->ItemCount(); })
        .SelectRow("lvAnexos", 0)
        .Click("btnRemoverAnexo")
        .Do("count", [&](TCustomForm&) { depois = f->lvAnexos->ItemCount(); })
        .Close(mrCancel);
    f->ShowModal();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(depois, 1);
    // The form's own list must shrink together with the visible rows, because the attachments are
    // kept in both places.
    ASSERT_EQ(f->listaAnexos().size(), 1u);
    EXPECT_EQ(VarToStr(f->listaAnexos()[0]->nomeArquivo), "b.pdf");
    // The prefix of 5 characters plus the 5 of b.pdf make 10 bytes.
    EXPECT_EQ(f->lvAnexos->Items(0).SubItems.at(0), "10 bytes");
}

TEST_F(NotifyForm, AnEntitysAttachmentGoesOnlyToItsNotification) {
    Prepara();
    ASSERT_TRUE(f->adicionarAnexo(*Anexo("a.pdf", 0), 0));
    // The entity passed to the form decides, not the 0 inside the attachment. This file belongs to
    // entity 7, while the previous one goes to each recipient.
    ASSERT_TRUE(f->adicionarAnexo(*Anexo("b.pdf", 0), 7));
    int mostrados = 0;
    UiDriver driver;
    // Attachments added before the form opens must already be listed when it appears.
    driver.Do("listed at show", [&](TCustomForm&) { mostrados = f->lvAnexos->ItemCount(); })
        .SetText("edtAssunto", "Boleto")
        .SetText("meMensagens", "Anexos: <LISTA_ANEXO>")
        .Do("e-mail of 108", EmailDe(108, "ab@cd.com"))
        .Click("btnEnviar")
        .AnswerMessage(mbYes)
        .AnswerMessage(mbOK, "Notificações Geradas com Sucesso!");
    f->ShowModal();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(mostrados, 2);
    EXPECT_EQ(Scalar("SELECT MENSAGEM FROM VORNA.NOTIFICACAO WHERE CHAVE = '7'"), "Anexos: a.pdf; b.pdf");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VORNA.NOTIFICACAO_ANEXO A JOIN VORNA.NOTIFICACAO N "
                     "ON N.ID_NOTIFICACAO = A.ID_NOTIFICACAO WHERE N.CHAVE = '8'"),
              "1");
    // Three rows in total: a.pdf and b.pdf for entity 7, and a.pdf again for entity 8.
    EXPECT_EQ(Count("VORNA.NOTIFICACAO_ANEXO"), 3);
}

TEST_F(NotifyForm, PickingAnAddressAndAStoredText) {
    Prepara();
    UiDriver driver;
    // Each button opens a search form on top of this one, and B_OK accepts its result. The first
    // pick adds an address to the recipient, the second fetches a stored text.
    driver.Click("btnEmailDestinatario")
        .ExpectForm("F_PesquisaGlobal2")
        .Click("B_OK")
        .Click("btnLocalizarAssunto")
        .ExpectForm("F_PesquisaGlobal2")
        .Click("B_OK")
        .Close(mrCancel);
    // Text typed beforehand shows that the stored message is appended on a new line instead of
    // replacing it.
    f->meMensagens->SetText("Prezado,");
    f->ShowModal();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    // Returns to recipient 107 explicitly. The picked address is added after the two already
    // there, and those are kept.
    f->qryDestinatario->First();
    EXPECT_EQ(f->qryDestinatario->FieldByName("EMAIL")->AsString(), "fin7@cli.com.br;fin7b@cli.com.br;pes7@cli.com.br");
    // The tag stays unreplaced in the form. Replacement happens when the notification is queued,
    // since the value differs per recipient.
    EXPECT_EQ(f->edtAssunto->Text(), "Boleto <NOME>");
    EXPECT_EQ(f->meMensagens->Text(), "Prezado,\r\nSegue o boleto.");
}

}  // namespace
