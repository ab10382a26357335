// The payable title's record rules on the browser's query, whichever screen inserts, posts or
// deletes: a new title's defaults (from the shown browser, from an incoming invoice being entered
// on a host screen), the save checks (a table on one fixture, through the detail), the emission
// window, the due-date horizon, the abatement of the occurrences, the favoured party of an
// approved title, the refresh of an edit, and the delete guards.
//
// The fixture (over tests/support/titulo_pagar_detalhe.h): both clocks 12/03/2025, user
// VORNA_TESTE (uid 7) of session company 1; companies 1, 2 and 12 permitted to him, 13 not;
// company 1's collection place for new payable titles is 2 and its currency index 1; he may use
// kinds DUP (no distribution) and TIT, not NPR (3); "p$dias_emissao_titulo_avulso" is 5.
// Supplier 15 is inactive.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/api/HostNotaEntrada.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"
#include "support/titulo_pagar_detalhe.h"

namespace vorna::test {
namespace {

// SetUp runs these one by one in this order, after the base fixture has its own rows. Company 2
// comes first because the permissions and company 1's place parameter name it. The last statement
// has no where clause, so it marks the titles that exist at that moment; a title a test inserts
// later by SQL must give its own usuario_criacao, as the delete test does.
constexpr const char* kRegras[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (2, 'Vorna Local Dois Ltda')",
    "update vorna_fis.empresa set codigo_indice = 1 where codigo_empresa = 1",
    "insert into vorna.usuario_empresa values ('VORNA_TESTE', 1), ('VORNA_TESTE', 2), ('VORNA_TESTE', 12)",
    "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_pagar) values (7, 'VORNA_TESTE', 1)",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (3, 'NPR', 'Promissória')",
    "insert into vorna_fin.especie_titulo_usuario (id_especie_titulo, usuario) values (2, 'VORNA_TESTE'), (1, 'VORNA_TESTE')",
    "update vorna_fin.parametros set codigo_empresa_local_tit_pagar = 2 where codigo_empresa = 1",
    "insert into vorna_fis.parametro_contabil (nome, valor_n) values ('p$dias_emissao_titulo_avulso', 5)",
    "insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, id_entidade, situacao, bloqueado)"
    " values (15, 'FORNECEDOR PARADO LTDA', null, 'I', 0)",
    "update vorna_fin.titulo_pagar set usuario_criacao = 'VORNA_TESTE'",
};

// Q() is the browser's dataset, lista the browser and detalhe the detail. Most tests drive Q()
// directly through Digitado or Edita and end in Gravado or Recusado; the ones that need the form
// script it with a UiDriver. Campo reads the row in memory, NovoTitulo the row in the database, so
// comparing the two tells a default shown from a value written.
class RegrasGravacao : public TituloPagarDetalheDatabase {
protected:
    void SetUp() override {
        TituloPagarDetalheDatabase::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this return
        // the statements below would run on a half-built database.
        if (HasFatalFailure()) return;
        for (const char* sql : kRegras) Exec(sql);
        // Name and uid have to match the rows of kRegras: the permissions go by 'VORNA_TESTE' and
        // the employee row by id 7.
        Conn().SetUserName("VORNA_TESTE", 7);
    }
    void TearDown() override {
        // The host screens are globals that a test points at its own local objects. They are
        // cleared here as well as in the test, so that one that stops halfway leaves no dangling
        // pointer to the next.
        F_NotaEntrada = F_NotaEntradaNova = nullptr;
        TituloPagarDetalheDatabase::TearDown();
    }
    // The text of a field in the current row, posted or not; a null field reads as "".
    std::string Campo(const char* campo) { return Q().FieldByName(campo)->AsString(); }
    // The column is pasted into the select, so a whole concatenated expression works too. The row
    // is found by the number Digitado types, so a test that saves more than one such title deletes
    // the earlier one first.
    std::string NovoTitulo(const std::string& coluna) {
        return Valor("select " + coluna + " from vorna_fin.titulo_pagar where numero_titulo = '777-1'");
    }
    // What the user typed on a new title: number, supplier, value and due dates.
    void Digitado() {
        // The row must already be in insert or edit state. The emission date is left out on
        // purpose of the default: it stays at today, 12/03/2025, unless the test sets it
        // afterwards. The due date 11/04/2025 is 30 days after that. Code and name of the supplier
        // are both set, since no edit control is there to look the name up.
        Q().FieldByName("NUMERO_TITULO")->SetAsString("777-1");
        Q().FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
        Q().FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("FORNECEDOR ALFA LTDA");
        Q().FieldByName("VALOR")->SetAsFloat(1000);
        Q().FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(EncodeDate(2025, 4, 11));
        Q().FieldByName("DATA_VENCIMENTO")->SetAsDateTime(EncodeDate(2025, 4, 11));
    }
    // The post of the browser's row refused with this box (answered OK).
    void Recusado(const std::string& mensagem) {
        // The answer is queued before the Post because the box opens inside it. No steps left
        // proves that the box with this text did appear, and EAbort that the post was stopped. The
        // row stays in edit or insert state, so the caller has to Cancel before it opens another.
        UiDriver ui;
        ui.AnswerMessage(mbOK, mensagem);
        EXPECT_THROW(Q().Post(), EAbort) << mensagem;
        EXPECT_EQ(ui.StepsLeft(), 0) << mensagem << "\n" << ui.Trail();
    }
    // The browser's row posted and applied, without a box.
    void Gravado() {
        // The query works with cached updates: Post runs the record rules and keeps the row in the
        // cache, ApplyUpdates sends it to the database, and CommitUpdates empties the cache. All
        // three are needed before a select can see the values.
        UiDriver ui;
        Q().Post();
        Q().ApplyUpdates();
        Q().CommitUpdates();
        EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
    }
    // Opens the title afresh before editing, so that what a test changed by SQL just before is in
    // the row. Title 20 is the one the base fixture supplies.
    void Edita(int chave = 20) {
        lista->AbreTitulo(chave);
        Q().Edit();
    }
};

// Goes the whole way through the form: the browser's button opens the detail, the defaults are
// read there, four fields are typed, and the saved row is compared by SQL.
TEST_F(RegrasGravacao, ANewTitleFromTheShownBrowserTakesItsDefaultsAndIsSavedAsTyped) {
    lista->Show();
    ASSERT_EQ(lista->Combo_Empresa->Text(), "<Todas>");
    // Reading nextval uses up a number, so the title gets the one after it: if this reads 40, the
    // sequence is at 41's predecessor and proxima is 41. Another draw from the sequence before the
    // button is clicked would spoil the comparison.
    const std::string proxima = Valor("select vorna_fin.sq_titulo_pagar.nextval + 1 from dual");
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("the defaults", [&](TCustomForm&) {
            EXPECT_EQ(Q().State(), dsInsert);
            // The pairs hold bare pointers; proxima outlives the script, so its c_str() stays
            // valid. The company comes from the session because the browser is on "<Todas>", and
            // the place from company 1's parameter, hence 1 and 2.
            const std::pair<const char*, const char*> padroes[] = {
                {"SEQUENCIAL_TITULO_PAGAR", proxima.c_str()}, {"CODIGO_EMPRESA", "1"},
                {"RAZAO_SOCIAL_EMPRESA", "Construções Vorna Ltda"}, {"CODIGO_EMPRESA_LOCAL", "2"},
                {"RAZAO_SOCIAL_LOCAL", "Vorna Local Dois Ltda"}, {"ORIGEM", "D"}, {"MODALIDADE_PAGAMENTO", "00"},
                {"CODIGO_ESPECIE", "DUP"}, {"SEQUENCIAL_ESPECIE_TITULO", "1"}, {"DESCRICAO_ESPECIE_TITULO", "Duplicata"},
                {"CODIGO_INDICE", "1"}, {"DESCRICAO_INDICE", "Real"}, {"TIPO_DESCONTO", "P"}, {"DESC_TIPO_DESCONTO", "%"},
                {"CODIGO_USUARIO", "7"}, {"USUARIO_CRIACAO", "VORNA_TESTE"}, {"DATA_EMISSAO", "12/03/2025"}};
            for (const auto& [campo, valor] : padroes) EXPECT_EQ(Campo(campo), valor) << campo;
            // IsNull is checked as well because a null field also reads as 0 through AsFloat; the
            // rule is a stored zero, not an empty amount.
            for (const char* zero : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                                     "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                                     "VALOR_CARTEIRA", "TAXA_BOLETO"})
                EXPECT_TRUE(!Q().FieldByName(zero)->IsNull() && Q().FieldByName(zero)->AsFloat() == 0) << zero;
            EXPECT_TRUE(detalhe->DBDateEdit1->Enabled());   // a back-dated emission may be typed
        })
        .SetText("DBEdit1", "777-1")
        .SetText("DBEdit2", "10")
        .SetText("DBDateEdit2", "11/04/2025")
        .SetText("DBEdit7", "1000,00")
        .Focus("DBEdit1")
        .Do("typed", [&](TCustomForm&) {
            // Neither value was typed: the name follows from supplier code 10, and the one date
            // entered reaches both due dates. The step before moves the focus away from the value,
            // so that the last edit has also been passed to its field.
            EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR"), "FORNECEDOR ALFA LTDA");
            EXPECT_EQ(Campo("DATA_VENCIMENTO"), "11/04/2025");
        })
        .Click("B_Grava");
    // The script above must be queued by now, because the click opens the detail and the steps run
    // inside it.
    lista->B_Novo->Click();
    // The three checks tell different failures apart: a step that could not be carried out, steps
    // that were not reached, and a box nobody expected.
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
    EXPECT_EQ(Valor("select count(*) from vorna_fin.titulo_pagar where sequencial_titulo_pagar <> 20"), "1");
    // Joining the columns compares the row in one query. These are the defaults, unchanged by the
    // save, with the key that was shown in the form.
    EXPECT_EQ(NovoTitulo("sequencial_titulo_pagar || '|' || codigo_empresa || '|' || codigo_empresa_local || '|' || origem"
                         " || '|' || modalidade_pagamento || '|' || sequencial_especie_titulo || '|' || codigo_indice"
                         " || '|' || tipo_desconto || '|' || codigo_usuario || '|' || usuario_criacao"),
              proxima + "|1|2|D|00|1|1|P|7|VORNA_TESTE");
    // What was typed, plus the due date copied from the other one. The last column is the bank's
    // number: nobody entered it and it is stored as ".".
    EXPECT_EQ(NovoTitulo("codigo_fornecedor || '|' || valor || '|' || to_char(data_emissao, 'dd/mm/yyyy') || '|'"
                         " || to_char(data_vencimento_original, 'dd/mm/yyyy') || '|' || to_char(data_vencimento, 'dd/mm/yyyy')"
                         " || '|' || numero_titulo_banco"),
              "10|1000|12/03/2025|11/04/2025|11/04/2025|.");
}

// The company of a new title is the one chosen in the browser, or the session's under "<Todas>";
// its collection place is always the session company's parameter, or that company itself.
TEST_F(RegrasGravacao, TheCompanyChosenInTheBrowserGivesTheTitleItsCompanyButNotItsPlace) {
    // The session is set before the browser is shown so that the first case meets it as it opens
    // for company 12. That case must stay first, since later ones pick an entry in the combo and
    // nothing restores the untouched state.
    SetHostSessionCompany(Conn(), 12);
    lista->Show();
    // The second case separates the two rules: with session 1 and company 12 chosen, the title
    // belongs to 12 but its place is 2, from company 1's parameter. Company 12 has no such
    // parameter, so under its own session the place is 12.
    const struct {
        int sessao;
        const char* escolha;   // nullptr: the browser as shown, on "<Todas>"
        const char* empresa;   // code | name of the company, code of the place
    } casos[] = {
        {12, nullptr, "12|Vorna Filial Doze Ltda|12"},   // no parameters row: the place is the company
        {1, "( 12) Vorna Filial Doze Ltda", "12|Vorna Filial Doze Ltda|2"},
        {1, "<Todas>", "1|Construções Vorna Ltda|2"},
        {12, "<Todas>", "12|Vorna Filial Doze Ltda|12"},
    };
    for (const auto& c : casos) {
        // The session changes before the choice, so that the combo's entry is picked under the
        // session the case names.
        SetHostSessionCompany(Conn(), c.sessao);
        if (c.escolha) {
            ASSERT_TRUE(lista->Combo_Empresa->UserSelectText(c.escolha)) << c.escolha;
        }
        // Cancel closes the detail without saving, and No answers whatever the closing asks, so
        // each case starts without a pending insert.
        UiDriver ui;
        ui.ExpectForm("F_Titulo_Pagar_Detalhe")
            .Do("the defaults", [&](TCustomForm&) {
                EXPECT_EQ(Campo("CODIGO_EMPRESA") + "|" + Campo("RAZAO_SOCIAL_EMPRESA") + "|" + Campo("CODIGO_EMPRESA_LOCAL"),
                          c.empresa)
                    << c.sessao << " " << (c.escolha ? c.escolha : "shown");
            })
            .Close(mrCancel)
            .AnswerRemaining(mbNo);
        lista->B_Novo->Click();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
}

// Reads the kind straight after Insert, with no form, as the default comes from the query itself.
TEST_F(RegrasGravacao, TheKindIsTheUsersDupThenTitThenAnyOtherOrNone) {
    // The list "3, 2" gives TIT, so the order of preference decides and not the order of the rows.
    // With no kind permitted the key is 0 and code and description are empty; the insert itself
    // still goes ahead.
    const struct {
        const char* permitidas;   // the user's kinds
        const char* esperado;     // key | code | description
    } casos[] = {
        {"1, 2, 3", "1|DUP|Duplicata"},
        {"3, 2", "2|TIT|Título"},
        {"3", "3|NPR|Promissória"},
        {"", "0||"},
    };
    for (const auto& c : casos) {
        Exec("delete from vorna_fin.especie_titulo_usuario where usuario = 'VORNA_TESTE'");
        // An empty list would make "in ()", which is not valid SQL, so the user is simply left
        // with no kinds.
        if (*c.permitidas)
            Exec("insert into vorna_fin.especie_titulo_usuario (id_especie_titulo, usuario) select sequencial_especie_titulo,"
                 " 'VORNA_TESTE' from vorna_fin.especie_titulo where sequencial_especie_titulo in (" + std::string(c.permitidas) + ")");
        lista->AbreTitulo(20);
        Q().Insert();
        EXPECT_EQ(Campo("SEQUENCIAL_ESPECIE_TITULO") + "|" + Campo("CODIGO_ESPECIE") + "|" + Campo("DESCRICAO_ESPECIE_TITULO"),
                  c.esperado)
            << c.permitidas;
        Q().Cancel();
    }
}

// The save refusals, each from the detail on a new title typed as the user would: the box, the
// focus where it goes, the row still being inserted and nothing written.
TEST_F(RegrasGravacao, EachSaveCheckRefusesWithItsBoxAndWritesNothing) {
    // These rows serve the last two cases. Contract 5 is of supplier 11 while the typed title has
    // supplier 10, and enrolment 30 leads through its series to a course of company 12 while the
    // title is of company 1. The enrolment does have a contracting person, so the company alone is
    // what refuses it.
    Exec("insert into vorna_fin.tipo_contrato (id_tipo_contrato, descricao, tipo) values (1, 'Fornecimento', 'FO')");
    Exec("insert into vorna_fin.contrato (id_contrato, id_tipo_contrato, codigo_fornecedor) values (5, 1, 11)");
    Exec("insert into vorna_acad.curso (id_curso, codigo_empresa) values (1, 12)");
    Exec("insert into vorna_acad.serie (id_serie, id_curso) values (1, 1)");
    Exec("insert into vorna_acad.matricula (id_matricula, id_serie, id_pessoa_contratante) values (30, 1, 1)");
    using Muda = std::function<void(TDataSet&)>;
    // Makes a change that sets one field from text. The inner lambda copies both pointers, as the
    // parameters are gone when it runs; that is enough because the callers pass literals.
    auto poe = [](const char* campo, const char* valor) { return [=](TDataSet& t) { t.FieldByName(campo)->SetAsString(valor); }; };
    // Each case breaks one rule on the title Digitado fills in, which would otherwise be accepted,
    // so the box can be traced to that rule. A null foco means the focus is not checked, not that
    // it stays put.
    const struct {
        const char* caso;
        Muda muda;
        const char* mensagem;
        TMsgDlgType icone;
        const char* foco;   // the control that takes the focus, when one does
    } casos[] = {
        {"no supplier", [](TDataSet& t) { t.FieldByName("CODIGO_FORNECEDOR")->Clear(); t.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->Clear(); },
         "Fornecedor inexistente ou inativo!", mtError, nullptr},
        {"discount without date", poe("DESCONTO", "5"),
         "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!",
         mtError, "DBDateEdit4"},
        {"kind not allowed", poe("CODIGO_ESPECIE", "NPR"), "Espécie de título não permitida para o usuário! Por favor, verifique!",
         mtError, "DBEdit15"},
        {"inactive supplier", poe("CODIGO_FORNECEDOR", "15"), "ATENÇÃO: Este fornecedor está inativo !", mtError, nullptr},
        {"supplier of an inactive entity", poe("CODIGO_FORNECEDOR", "14"),
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", mtError, nullptr},
        {"company not permitted", poe("CODIGO_EMPRESA", "13"), "Empresa não permitida para este usuário! ", mtError, nullptr},
        {"place not permitted", poe("CODIGO_EMPRESA_LOCAL", "13"), "Local de Cobrança não permitido para este usuário! ", mtError,
         nullptr},
        {"contract title without contract", poe("ORIGEM", "T"), "É necessário informar o contrato !", mtWarning, nullptr},
        {"another supplier's contract", [](TDataSet& t) { t.FieldByName("ORIGEM")->SetAsString("T"); t.FieldByName("ID_CONTRATO")->SetAsInteger(5); },
         "Este contrato não pertence a este fornecedor !", mtWarning, nullptr},
        {"enrolment of another company", [](TDataSet& t) { t.FieldByName("ORIGEM")->SetAsString("C"); t.FieldByName("DOCUMENTO")->SetAsString("30"); },
         "A matrícula informada não pertence a mesma empresa do título!", mtError, nullptr},
    };
    for (const auto& c : casos) {
        UiDriver ui;
        ui.ExpectForm("F_Titulo_Pagar_Detalhe")
            .Do("typed", [&](TCustomForm&) {
                // The order matters: Digitado sets the supplier, and run second it would put back
                // the code that some cases replace or clear.
                Digitado();
                c.muda(Q());
            })
            .Focus("DBEdit1")
            .Click("B_Grava")
            .AnswerMessage(mbOK, c.mensagem)
            .Do("refused", [&](TCustomForm& f) {
                // Besides the text, which the step before matched, the icon tells an error from a
                // warning: the contract cases warn, the others are errors.
                EXPECT_EQ(ui.Messages().back().icon, c.icone) << c.caso;
                EXPECT_TRUE(f.Visible()) << c.caso;
                EXPECT_EQ(Q().State(), dsInsert) << c.caso;
                if (c.foco) {
                    // With no active control the name compares as "", so the case fails with its
                    // label instead of crashing on a null pointer.
                    EXPECT_EQ(detalhe->ActiveControl() ? detalhe->ActiveControl()->Name() : "", c.foco) << c.caso;
                }
                // A refusal must not leave a transaction open behind the form that is still on
                // screen.
                EXPECT_FALSE(Conn().InTransaction()) << c.caso;
            })
            .Close(mrCancel)
            .AnswerRemaining(mbNo);
        lista->AbreTitulo(20);
        lista->B_Novo->Click();
        EXPECT_FALSE(ui.Failed()) << c.caso << ": " << ui.Failure() << "\n" << ui.Trail();
        EXPECT_EQ(ui.StepsLeft(), 0) << c.caso << "\n" << ui.Trail();
        // One title is the fixture's own, 20; a second would mean that a refused row was written.
        EXPECT_EQ(Valor("select count(*) from vorna_fin.titulo_pagar"), "1") << c.caso;
    }
}

TEST_F(RegrasGravacao, ASaveCompletesTheRowBeforeItIsWritten) {
    lista->AbreTitulo(20);
    // Insert supplies the defaults (modality "00", kind DUP, discount "%"), and the next lines
    // undo or replace them, so that the values found afterwards come from the save and not from
    // the insert.
    Q().Insert();
    Digitado();
    Q().FieldByName("MODALIDADE_PAGAMENTO")->Clear();
    Q().FieldByName("CODIGO_ESPECIE")->SetAsString("TIT");   // typed over the default kind's code
    Q().FieldByName("DESC_TIPO_DESCONTO")->SetAsString("$");
    Q().FieldByName("CODIGO_FAVORECIDO")->SetAsInteger(11);
    Gravado();
    // The cleared modality is back to "00", code TIT has become key 2, and the "$" shown is stored
    // as V, where the default "%" is P.
    EXPECT_EQ(NovoTitulo("modalidade_pagamento || '|' || sequencial_especie_titulo || '|' || tipo_desconto || '|'"
                         " || id_conta_corrente_entidade"),
              "00|2|V|1");   // the payee account of supplier 10's entity for payee 11's
    EXPECT_EQ(Campo("FAVORECIDO"), "");   // the description of the stored title, none yet
    // The supplier is renamed between the two saves so that the second one has a name over 40
    // characters long to cut. "FORNECEDOR ALFA COMERCIO DE MATERIAIS DE" is exactly 40. It is the
    // name of the title's supplier, although the payee is 12.
    Exec("update vorna_mat.fornecedor set razao_social = 'FORNECEDOR ALFA COMERCIO DE MATERIAIS DE CONSTRUCAO LTDA'"
         " where codigo_fornecedor = 10");
    Q().Edit();
    Q().FieldByName("CODIGO_FAVORECIDO")->SetAsInteger(12);   // no account for this payee
    Gravado();
    EXPECT_EQ(Campo("FAVORECIDO"), "FORNECEDOR ALFA COMERCIO DE MATERIAIS DE");   // cut to 40 characters
    // The account 1 found for payee 11 is gone: a payee without an account empties the column
    // instead of keeping the previous one's.
    EXPECT_EQ(NovoTitulo("codigo_favorecido || '|' || nvl(id_conta_corrente_entidade, 0)"), "12|0");
    Q().Edit();
    Q().FieldByName("CODIGO_ESPECIE")->SetAsString("XYZ");
    EXPECT_THROW(Q().Post(), EConvertError);   // a code of no kind goes to the exception handler
    Q().Cancel();
}

// The rule follows the document number to the enrolment, its series and its course, and compares
// the course's company with the title's.
TEST_F(RegrasGravacao, AnAcademicTitlesEnrolmentIsOfACourseOfItsCompanyWithAContractingPerson) {
    Exec("insert into vorna_acad.curso (id_curso, codigo_empresa) values (1, 1), (2, 12)");
    Exec("insert into vorna_acad.serie (id_serie, id_curso) values (1, 1), (2, 2)");
    Exec("insert into vorna_acad.matricula (id_matricula, id_serie, id_pessoa_contratante) values (30, 1, 5), (31, 2, 5),"
         " (32, 1, null)");
    // Enrolment 31 is of a course of company 12. Enrolment 32 is of the right company but has no
    // contracting person, and is refused with the same message.
    const struct {
        const char* documento;
        bool aceita;
    } casos[] = {{"30", true}, {"31", false}, {"32", false}};
    for (const auto& c : casos) {
        Edita();
        Q().FieldByName("ORIGEM")->SetAsString("C");
        Q().FieldByName("DOCUMENTO")->SetAsString(c.documento);
        if (c.aceita) {
            Gravado();
            EXPECT_EQ(Coluna("origem || documento"), std::string("C") + c.documento);
        } else {
            Recusado("A matrícula informada não pertence a mesma empresa do título!");
            Q().Cancel();
        }
    }
    // The origin is already C here, saved by the accepted "30" case, so changing the document is
    // enough to reach the check. That case has to run before this.
    Edita();
    Q().FieldByName("DOCUMENTO")->SetAsString("A-30");
    EXPECT_THROW(Q().Post(), EConvertError);   // no enrolment number: the exception handler's
    Q().Cancel();
}

TEST_F(RegrasGravacao, AnEmissionTypedByHandFallsInTheLastDaysUpToToday) {
    // With 5 days and today 12/03, the window is 07/03 to 12/03 with both ends included: 06/03 and
    // 13/03 fall just outside. With 0 there is no window at all, and even tomorrow's date passes.
    const struct {
        int parametro;
        TDateTime emissao;
        bool aceita;
    } casos[] = {
        {5, EncodeDate(2025, 3, 6), false}, {5, EncodeDate(2025, 3, 7), true}, {5, EncodeDate(2025, 3, 12), true},
        {5, EncodeDate(2025, 3, 13), false}, {0, EncodeDate(2025, 3, 6), true}, {0, EncodeDate(2025, 3, 13), true},
    };
    for (const auto& c : casos) {
        const std::string caso = std::to_string(c.parametro) + " " + DateToStr(c.emissao);
        Exec("update vorna_fis.parametro_contabil set valor_n = " + std::to_string(c.parametro));
        // Accepted cases leave their title behind; without this delete NovoTitulo could find more
        // than one.
        Exec("delete from vorna_fin.titulo_pagar where numero_titulo = '777-1'");
        // A save under the window disables this control, and the same detail serves all the cases,
        // so it is put back to the state of a new title.
        detalhe->DBDateEdit1->SetEnabled(true);
        lista->AbreTitulo(20);
        Q().Insert();
        Digitado();
        // Set after Insert and Digitado, so that it replaces the default date of today.
        Q().FieldByName("DATA_EMISSAO")->SetAsDateTime(c.emissao);
        if (c.aceita) {
            Gravado();
            EXPECT_EQ(NovoTitulo("to_char(data_emissao, 'dd/mm/yyyy')"), DateToStr(c.emissao)) << caso;
            // The control is checked only where the window is on; nothing is asserted about it for
            // parameter 0.
            if (c.parametro) {
                EXPECT_FALSE(detalhe->DBDateEdit1->Enabled()) << caso;
            }
            continue;
        }
        UiDriver ui;
        // Queued without a text because the whole record is compared below, including caption,
        // kind and icon, which Recusado does not look at.
        ui.AnswerMessage(mbOK);
        EXPECT_THROW(Q().Post(), EAbort) << caso;
        // Fatal, because the next line takes the first message and there must be one.
        ASSERT_EQ(ui.Messages().size(), 1u) << caso;
        const MessageRecord& m = ui.Messages()[0];
        EXPECT_EQ(m.kind, "MessageBox");
        EXPECT_EQ(m.caption, "Atenção");
        EXPECT_EQ(m.icon, mtWarning);
        EXPECT_EQ(m.text, "Data de Emissão não permitida!\r Informe uma data entre 07/03/2025 e 12/03/2025");
        EXPECT_EQ(Q().State(), dsInsert);
        Q().Cancel();
    }
}

TEST_F(RegrasGravacao, WithCostRowsTheDueDateKeepsWithinThePlacesHorizon) {
    // The limit of 30 days is given to company 2 and the title is then moved to that place, so the
    // limit can come from the place's parameters and not from company 1's.
    Exec("insert into vorna_fin.parametros (codigo_empresa, dias_vencimento_futuro_pagar) values (2, 30)");
    Exec("update vorna_fin.titulo_pagar set codigo_empresa_local = 2, data_emissao = date '2025-03-01'");
    Exec("insert into vorna_ger.empenho (codigo_empenho, descricao) values (1, 'Obras')");
    // Emission is 01/03/2025, so 30 days is 31/03 and still accepted, and 31 days is 01/04 and
    // refused. The third case is the same 31 days with no cost rows, where the limit does not
    // apply.
    const struct {
        bool custos;
        int dias;   // from emission to due date
        bool aceita;
    } casos[] = {{true, 30, true}, {true, 31, false}, {false, 31, true}};
    for (const auto& c : casos) {
        Exec("delete from vorna_fin.custo_titulo_pagar");
        if (c.custos)
            Exec("insert into vorna_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, valor, codigo_empenho)"
                 " values (1, 20, 2500, 1)");
        Edita();
        // Loads the title's cost rows into the detail after the SQL above has set them and before
        // the post, whose check depends on there being any.
        detalhe->AbreCustos();
        Q().FieldByName("DATA_VENCIMENTO")->SetAsDateTime(EncodeDate(2025, 3, 1) + c.dias);
        if (c.aceita) {
            Gravado();
            EXPECT_EQ(Coluna("data_vencimento - data_emissao"), std::to_string(c.dias));
        } else {
            Recusado("Data vencimento maior que 30 dias!");
            Q().Cancel();
        }
    }
}

TEST_F(RegrasGravacao, TheAbatementIsWhatTheTitlesValueOccurrencesAddUpTo) {
    // The three differ in what the sum looks at: 20 updates the title with type A, 21 updates it
    // with type S, and 22 is of type A but does not update it.
    Exec("insert into vorna_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, tipo_complemento,"
         " campo_modificacao, atualiza_titulo, tipo_modificacao) values (20, 'Abatimento', 1, 'N', 'A', 1, 'A'),"
         " (21, 'Acréscimo', 1, 'N', 'A', 1, 'S'), (22, 'Nota', 1, 'N', 'A', 0, 'A')");
    Edita();
    Q().FieldByName("ABATIMENTO")->SetAsFloat(7);
    Gravado();
    EXPECT_EQ(Coluna("abatimento"), "0");   // typed by hand, no occurrence gives it
    // Only the two of occurrence 20 count: 10 + 15 = 25. The 100 of 21 is left out for its type
    // and the 100 of 22 for not updating the title, so a wrong filter would show at once in the
    // total.
    Exec("insert into vorna_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar, sequencial_titulo_pagar,"
         " complemento) values (1, 20, 20, '10'), (2, 20, 20, '15'), (3, 21, 20, '100'), (4, 22, 20, '100')");
    Edita();
    Q().FieldByName("ABATIMENTO")->SetAsFloat(7);
    Gravado();
    EXPECT_EQ(Coluna("abatimento"), "25");
}

TEST_F(RegrasGravacao, TheFavouredPartyOfAnApprovedTitleStaysWhileApprovalsAreOn) {
    // The kind must call for approval too; the cases then vary the general switch and the new
    // payee.
    Exec("update vorna_fin.especie_titulo set necessita_aprovacao = 1 where codigo_especie = 'DUP'");
    Exec("update vorna_fin.titulo_pagar set situacao_aprovacao = 'A', codigo_favorecido = 11");
    const char* const kRecusa =
        "Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o processo de aprovação!";
    // From payee 11, a change to 12 is refused while approvals are on. Keeping 11 is no change,
    // and clearing the payee is let through. With approvals off, 12 is accepted on the same
    // approved title.
    const struct {
        int aprovacao;   // APROVACAO_PAGAMENTO
        const char* favorecido;
        bool aceita;
    } casos[] = {{1, "12", false}, {1, "11", true}, {1, "", true}, {0, "12", true}};
    for (const auto& c : casos) {
        Exec("update vorna.config_vorna set aprovacao_pagamento = " + std::to_string(c.aprovacao));
        // Accepted cases save another payee or none, so each one starts again from 11.
        Exec("update vorna_fin.titulo_pagar set codigo_favorecido = 11");
        Edita();
        Q().FieldByName("CODIGO_FAVORECIDO")->SetAsString(c.favorecido);
        if (c.aceita) {
            Gravado();
            // A cleared payee is stored as null, which nvl turns into "0" for the comparison.
            EXPECT_EQ(Coluna("nvl(codigo_favorecido, 0)"), *c.favorecido ? c.favorecido : "0") << c.favorecido;
        } else {
            Recusado(kRecusa);
            EXPECT_EQ(Coluna("codigo_favorecido"), "11");
            Q().Cancel();
        }
    }
}

TEST_F(RegrasGravacao, AnEditStartsFromTheStoredApprovalAndDueDate) {
    lista->AbreTitulo(20);
    // Changed behind the open query, as another user would do it, so the row in memory is now out
    // of date.
    Exec("update vorna_fin.titulo_pagar set situacao_aprovacao = 'V', data_vencimento = date '2025-03-20', id_ordem_venda = 4");
    Exec("insert into vorna_ven.ordem_venda (id_ordem_venda, descricao) values (4, 'OV-4 Exportação')");
    // Proves that the old date is still in memory; otherwise the check after Edit would show
    // nothing about the refresh.
    EXPECT_EQ(Campo("DATA_VENCIMENTO"), "05/03/2025");
    Q().Edit();
    EXPECT_EQ(Campo("SITUACAO_APROVACAO"), "V");
    EXPECT_EQ(Campo("SITUACAO"), "Vistado");
    EXPECT_EQ(Campo("DATA_VENCIMENTO"), "20/03/2025");
    EXPECT_EQ(dynamic_cast<TNumericField*>(Q().FieldByName("VALOR_LIQUIDO"))->DisplayFormat, "##,###,##0.00");
    Q().Cancel();
    lista->AbreTitulo(20);   // scrolling onto the title names its export order
    EXPECT_EQ(detalhe->lblOrdemVenda->Caption(), "OV-4 Exportação");
    // With the order taken off the title, the label has to be emptied on opening and must not keep
    // the name of the last order.
    Exec("update vorna_fin.titulo_pagar set id_ordem_venda = null");
    lista->AbreTitulo(20);
    EXPECT_EQ(detalhe->lblOrdemVenda->Caption(), "");
}

// The detail's origin items laid out with the academic one (M T A D P C O L), all enabled; a
// saved title leaves "Conversão" and "Folha Pagamento" out of reach, and "Adiantamento" unless
// the detail offers it; a conversion title locks the whole group. The start of an edit does the
// same. With replication the company stays as saved.
TEST_F(RegrasGravacao, ASaveLeavesTheDetailsOriginItemsAndCompanyAsTheTitleAllows) {
    TDBRadioGroup& grupo = *detalhe->RG_Origem;
    const std::pair<const char*, const char*> origens[] = {
        {"Notas de Entradas", "M"}, {"Contratos", "T"}, {"Adiantamento", "A"}, {"Outras Despesas", "D"},
        {"Previsões", "P"}, {"Acadêmico", "C"}, {"Conversão", "O"}, {"Folha Pagamento", "L"}};
    Exec("update vorna.config_vorna set utiliza_replicacao_dados = '1'");
    // The signs follow the order of origens. In "++-+++--" the third, advances, is off, and so are
    // the last two; offering advances turns just the third on. For a title of origin O the
    // seventh, its own, stays enabled, but the group as a whole is locked.
    const struct {
        const char* origem;
        bool adiantamento;   // the detail offers advances
        const char* itens;   // enabled (+) or not (-), in the group's order
        bool grupo;
    } casos[] = {{"D", false, "++-+++--", true}, {"D", true, "++++++--", true}, {"O", false, "++-++++-", false}};
    for (const auto& c : casos) {
        // The items are rebuilt and enabled for each case, because a save disables some of them
        // and the next case would inherit that. Items and Values go in pairs by position, so both
        // are cleared and filled together.
        grupo.Items.Clear();
        grupo.Values.Clear();
        for (const auto& [texto, valor] : origens) {
            grupo.Items.Add(texto);
            grupo.Values.Add(valor);
        }
        for (int i = 0; i < grupo.Items.Count(); ++i) grupo.Buttons(i)->SetEnabled(true);
        grupo.SetEnabled(true);
        detalhe->AdiantamentoFornecedorDetalhe = c.adiantamento;
        Exec(std::string("update vorna_fin.titulo_pagar set origem = '") + c.origem + "'");
        // Both the start of the edit and the save set the group; what is read below is the state
        // after the save.
        Edita();
        Gravado();
        std::string itens;
        for (int i = 0; i < grupo.Items.Count(); ++i) itens += grupo.ItemEnabled(i) ? "+" : "-";
        EXPECT_EQ(itens, c.itens) << c.origem << c.adiantamento;
        EXPECT_EQ(grupo.Enabled(), c.grupo) << c.origem;
    }
    // Replication was on for every case, so the state left by the last one is enough: the company
    // can be neither typed nor picked, and its box has the colour of a read-only one.
    EXPECT_TRUE(detalhe->DBEdit20->ReadOnly());
    EXPECT_EQ(detalhe->DBEdit20->Color, clBtnFace);
    EXPECT_FALSE(detalhe->b_Empresa->Enabled());
}

// A title deleted from the browser, confirmed; refused, the row stays.
TEST_F(RegrasGravacao, TheDeleteGuardsKeepTitlesOfOtherScreensAndApprovedOnes) {
    const char* const kOutraTela =
        "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão por suas "
        "respectivas Telas!";
    // The first case must stay first: once shown, the browser stays shown, and the guard by origin
    // does not stop an M title while it is not. The approval rows share one date, so "RVA"
    // answering approved and "RV" answering endorsed show that A outranks V, and V outranks R.
    const struct {
        const char* origem;
        bool mostrada;          // the browser was shown
        const char* aprovacoes; // types of approval rows, with APROVACAO_PAGAMENTO 1 when any
        const char* recusa;     // nullptr: deleted
    } casos[] = {
        {"M", false, "", nullptr},   // the browser is shown from the next case on
        {"M", true, "", kOutraTela},
        {"T", true, "", kOutraTela},
        {"D", true, "", nullptr},
        {"P", true, "", nullptr},
        {"D", true, "RVA", "Atenção! Não é permitido excluir um título já aprovado!"},
        {"D", true, "RV", "Atenção! Não é permitido excluir um título já vistado!"},
        {"D", true, "R", "Atenção! Não é permitido excluir um título reprovado!"},
    };
    for (const auto& c : casos) {
        const std::string caso = std::string(c.origem) + (c.mostrada ? " shown " : " driven ") + c.aprovacoes;
        // The title is made anew for each case, since accepted ones delete it; the approvals go
        // first because they refer to it.
        Exec("delete from vorna_fin.titulo_pagar_aprovacao");
        Exec("delete from vorna_fin.titulo_pagar");
        Exec("insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local,"
             " sequencial_especie_titulo, numero_titulo, codigo_fornecedor, valor, codigo_indice, origem, usuario_criacao)"
             " values (20, 1, 1, 1, '500-1', 10, 2500, 1, '" + std::string(c.origem) + "', 'VORNA_TESTE')");
        Exec(std::string("update vorna.config_vorna set aprovacao_pagamento = ") + (*c.aprovacoes ? "1" : "0"));
        // One approval row for each letter, so "RVA" makes three and "" none.
        for (const char* tipo = c.aprovacoes; *tipo; ++tipo)
            Exec("insert into vorna_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, data, usuario) values (20, '" +
                 std::string(1, *tipo) + "', date '2025-03-10', 'CHEFE')");
        if (c.mostrada && !lista->Visible()) lista->Show();
        lista->AbreTitulo(20);
        UiDriver ui;
        // The confirmation comes first and the refusal after the Yes, so both are queued in that
        // order.
        ui.AnswerMessage(mbYes, "Deseja excluir registro?");
        if (c.recusa) ui.AnswerMessage(mbOK, c.recusa);
        // A refusal may leave the click as EAbort, which is swallowed since the boxes and the row
        // count below decide the case. Any other exception still fails the test.
        try {
            lista->B_Exclui->Click();
        } catch (const EAbort&) {
        }
        EXPECT_EQ(ui.StepsLeft(), 0) << caso << "\n" << ui.Trail();
        if (c.recusa) {
            EXPECT_EQ(ui.Messages().back().icon, mtInformation) << caso;
        }
        EXPECT_EQ(Valor("select count(*) from vorna_fin.titulo_pagar"), c.recusa ? "1" : "0") << caso;
    }
}

// An incoming invoice being entered on a host screen gives a new title its values; with both
// screens entering one, the newer screen's invoice is the one kept.
TEST_F(RegrasGravacao, AnInvoiceBeingEnteredOnAHostScreenGivesTheNewTitleItsValues) {
    // Category 41 carries kind 2 and category 42 none, which sends the search on to the company's
    // default; company 12 has one, kind 3, and company 1 is given none here.
    Exec("insert into vorna_mat.categoria_nota_entrada (sequencial_categoria_nota, sequencial_categoria_entrada,"
         " sequencial_especie_titulo) values (1, 41, 2), (2, 42, null)");
    Exec("insert into vorna_mat.parametro_materiais (codigo_empresa, sequencial_especie_default) values (12, 3)");
    // The screen's invoice row: key, company, supplier, client, total, number, category, kind code.
    const char* const kColunas[] = {"sequencial_nota_entrada", "codigo_empresa", "codigo_fornecedor", "codigo_cliente",
                                    "valor_total", "nota_entrada", "sequencial_categoria_entrada", "especie"};
    // Fakes a host screen with an invoice open: the values become one row, "select 900
    // sequencial_nota_entrada, 1 codigo_empresa, ... from dual", and MainTable points at that
    // query. They are pasted as SQL, so a text brings its own quotes. An empty list returns null,
    // meaning that the screen is not open. Screen and query belong to the caller and must outlive
    // the insert.
    auto tela = [&](TF_NotaEntradaHost& t, TQuery& q, std::vector<const char*> valores) -> TF_NotaEntradaHost* {
        if (valores.empty()) return nullptr;
        std::string sql;
        for (size_t i = 0; i < valores.size(); ++i) sql += std::string(i ? ", " : "select ") + valores[i] + " " + kColunas[i];
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText(sql + " from dual");
        q.Open();
        t.MainTable = &q;
        return &t;
    };
    // In the second case the client, 10, stands in for the missing supplier. In the third the
    // newer invoice wins throughout, and supplier 99 does not exist, so the name is empty. Neither
    // its category nor company 1 gives a kind, so its code DUP gives key 1, while the code shown
    // is still TIT, from category 41 of the older screen.
    const struct {
        const char* caso;
        std::vector<const char*> velha, nova;   // the invoice of each screen (none: no screen)
        const char* esperado;   // invoice|company|supplier|name|origin|value|number|bank number|kind|code
    } casos[] = {
        {"the category's kind", {"900", "1", "11", "null", "3000", "123", "41", "'NFE'"}, {},
         "900|1|11|FAVORECIDO BETA LTDA|M|3000|123|123|2|TIT"},
        {"the company's default kind, the client as supplier", {}, {"901", "12", "null", "10", "50", "77", "42", "'NFE'"},
         "901|12|10|FORNECEDOR ALFA LTDA|M|50|77|77|3|NPR"},
        {"the newer screen's, only the key of the invoice's kind code", {"900", "1", "11", "null", "3000", "123", "41", "'NFE'"},
         {"902", "1", "99", "null", "10", "5", "42", "'DUP'"}, "902|1|99||M|10|5|5|1|TIT"},
    };
    for (const auto& c : casos) {
        TF_NotaEntradaHost velha, nova;
        TQuery qv, qn;
        // Both globals are set before the Insert, which is when the new title looks for an open
        // invoice.
        F_NotaEntrada = tela(velha, qv, c.velha);
        F_NotaEntradaNova = tela(nova, qn, c.nova);
        lista->AbreTitulo(20);
        Q().Insert();
        std::string valores;
        for (const char* campo : {"SEQUENCIAL_NOTA_ENTRADA", "CODIGO_EMPRESA", "CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR",
                                  "ORIGEM", "VALOR", "NUMERO_TITULO", "NUMERO_TITULO_BANCO", "SEQUENCIAL_ESPECIE_TITULO",
                                  "CODIGO_ESPECIE"})
            valores += (valores.empty() ? "" : "|") + Campo(campo);
        // Number and bank number are both the invoice's, unlike a title typed by hand, whose bank
        // number is stored as ".".
        EXPECT_EQ(valores, c.esperado) << c.caso;
        EXPECT_EQ(Campo("DATA_EMISSAO"), "12/03/2025") << c.caso;
        Q().Cancel();
        // The screens and queries are locals of this pass of the loop, so the globals must let go
        // of them before it ends.
        F_NotaEntrada = F_NotaEntradaNova = nullptr;
    }
}

}  // namespace
}  // namespace vorna::test
