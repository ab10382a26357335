// The shared database helper routines on a fresh host database, the library attached.
#include <gtest/gtest.h>

#include <cstdlib>

#include "frame/U_Funcoes.h"
#include "frame_fixture.h"
#include "platform/base/DateTime.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/shell/Shell.h"
#include "platform/base/Text.h"

using namespace vorna;

// Fixture for the routines that need a database. SetUp leaves one company (code 1) and one active
// entity (id 10), so codes such as 99, 2 or 11 in the tests stand for rows that do not exist.
class Funcoes : public FrameDatabase {
protected:
    // The base fixture's set-up must run before Attach, and both before the inserts. The company
    // name is stored in mixed case on purpose: it shows which routines change the case and which
    // return the stored text.
    void SetUp() override {
        FrameDatabase::SetUp();
        Attach();
        Exec("insert into vorna_fis.empresa (codigo_empresa, razao_social, ramo_atividade) "
             "values (1, 'Acme Indústria Ltda', 'METALURGIA')");
        Exec("insert into vorna_ven.entidade (id_entidade, ativa) values (10, 1)");
    }
    // Returns a query that has its text but is still closed. The caller owns it and opens it, so a
    // test can look at the SQL and the parameters first.
    std::unique_ptr<TQuery> Query(const std::string& sql) {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName("Data_Base");
        q->SQL.SetText(sql);
        return q;
    }
};

TEST_F(Funcoes, SessionAndLookupValues) {
    // Zero and negative codes stand for all companies and give a fixed label, whereas an unknown
    // positive code gives an empty string.
    EXPECT_EQ(RetornaNomeEmpresa(0), "<Todas>");
    EXPECT_EQ(RetornaNomeEmpresa(-3), "<Todas>");
    // The name comes back in upper case, accented letters included: the stored "Indústria" reads
    // "INDÚSTRIA".
    EXPECT_EQ(RetornaNomeEmpresa(1), "ACME INDÚSTRIA LTDA");
    EXPECT_EQ(RetornaNomeEmpresa(99), "");
    EXPECT_EQ(RetornaRamoAtividade(1), "METALURGIA");
    EXPECT_EQ(RetornaRamoAtividade(99), "");
    EXPECT_EQ(EntidadeAtiva(10), 1);
    // An entity without a row counts as not active; it is no error.
    EXPECT_EQ(EntidadeAtiva(11), 0);
    EXPECT_EQ(RetornaEmpresaAtual().AsInteger(), 1);
    EXPECT_EQ(RetornaUsuarioBanco(), Conn().UserName());
    EXPECT_EQ(RetornaCodigoUsuario(), Conn().UserId());
    // With the server clock fixed, the comparison cannot fail because time passes between the two
    // calls. Both sides are compared as whole milliseconds, not as raw date values.
    SetServerClock(EncodeDateTime(2025, 3, 10, 10, 30, 15));
    EXPECT_EQ(DateTimeToMSecs(RetornaDataHoraServidor()), DateTimeToMSecs(EncodeDateTime(2025, 3, 10, 10, 30, 15)));
    ResetServerClock();
    EXPECT_TRUE(VerificaPermissao("Incluir", "F_Qualquer"));
}

TEST_F(Funcoes, ConfigurationColumnIsNullOnAnEmptyTable) {
    Exec("delete vorna.config_vorna");
    // With no configuration row the result is a null value, not an exception.
    EXPECT_TRUE(RetornaConfiguracao("MOEDA_NACIONAL").IsNull());
    // The argument must be a bare column name; one that carries further SQL raises EArgumentError.
    EXPECT_THROW(RetornaConfiguracao("MOEDA_NACIONAL FROM DUAL --"), EArgumentError);
}

TEST_F(Funcoes, LookupStatementAndValues) {
    // The key value is never part of the text, it is bound as :1. An empty last argument leaves a
    // single line.
    const TStringList one = SQLRetornaValorCampo("VORNA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "");
    EXPECT_EQ(one.Items(), (std::vector<std::string>{"SELECT RAZAO_SOCIAL FROM VORNA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1"}));
    // The extra condition goes on a second line inside parentheses, so an OR within it cannot
    // widen the test on the key.
    const TStringList two = SQLRetornaValorCampo("VORNA_FIS.EMPRESA", "COUNT(1)", "CODIGO_EMPRESA", "RAMO_ATIVIDADE IS NOT NULL");
    EXPECT_EQ(two.Items(), (std::vector<std::string>{"SELECT COUNT(1) FROM VORNA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1",
                                                     "AND (RAMO_ATIVIDADE IS NOT NULL)"}));
    EXPECT_EQ(RetornaValorCampo("VORNA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 1).AsString(), "Acme Indústria Ltda");
    // The key may be given as text or as a number; "1" finds the same row as 1.
    EXPECT_EQ(RetornaValorCampo("VORNA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", "1").AsString(), "Acme Indústria Ltda");
    EXPECT_TRUE(RetornaValorCampo("VORNA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 2).IsNull());
    // The row of company 1 exists, but the extra condition excludes it, which gives the same null
    // as a missing key.
    EXPECT_TRUE(RetornaValorCampo("VORNA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "RAMO_ATIVIDADE = 'X'", 1).IsNull());
    EXPECT_EQ(RetornaValorCampo("VORNA_FIS.EMPRESA", "COUNT(1)", "CODIGO_EMPRESA", "", 1).AsInteger(), 1);
}

TEST_F(Funcoes, NamesThatAreNoIdentifiersAreRefusedBeforeAnySqlRuns) {
    // The table exists so that a statement smuggled in through a name would have something to
    // drop. The calls below put such text in turn into the table, column, key and sequence names.
    Exec("create table x (a number)");
    EXPECT_THROW(RetornaValorCampo("T; DROP TABLE X", "A", "A", "", 1), EArgumentError);
    EXPECT_THROW(RetornaValorCampo("X", "A; DROP TABLE X", "A", "", 1), EArgumentError);
    EXPECT_THROW(RetornaValorCampo("X", "A", "A = 1 OR 1", "", 1), EArgumentError);
    EXPECT_THROW(RetornaRegistro("X --", "A", "A", "", 1), EArgumentError);
    EXPECT_THROW(ProximoSequencial("X.NEXTVAL FROM DUAL; --"), EArgumentError);
    EXPECT_EQ(Scalar("select count(*) from x"), "0");   // the table is still there
}

TEST_F(Funcoes, RowAsParameterList) {
    // No matching row gives a null pointer, not an empty list, so callers must test the pointer
    // before they use it.
    EXPECT_EQ(RetornaRegistro("VORNA_FIS.EMPRESA", "RAZAO_SOCIAL, LOGOTIPO", "CODIGO_EMPRESA", "", 99), nullptr);
    auto row = RetornaRegistro("VORNA_FIS.EMPRESA", "CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO", "CODIGO_EMPRESA", "", 1);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->Count(), 3);
    EXPECT_EQ((*row)[0].Name(), "CODIGO_EMPRESA");
    EXPECT_EQ((*row)[0].AsString(), "1");
    EXPECT_EQ((*row)[1].AsString(), "Acme Indústria Ltda");
    // LOGOTIPO was left out of the insert in SetUp; a null column reads as an empty string.
    EXPECT_EQ((*row)[2].AsString(), "");
    EXPECT_EQ((*row)[1].ParamType, TParamType::ptInputOutput);
}

TEST_F(Funcoes, SequencesAndTheMissingSequenceText) {
    Exec("create sequence vorna.seq_teste start with 5");
    // Blanks around the name are trimmed before the check. The first call gives the start value 5
    // and the second 6.
    EXPECT_EQ(ProximoSequencial(" vorna.seq_teste "), 5);
    EXPECT_EQ(ProximoSequencial("vorna.seq_teste"), 6);
    // "X" passes the name check, so the failure must come from the database and be turned into the
    // readable message. The EArgumentError handler stands first so that a refused name is reported
    // as such.
    try {
        ProximoSequencial("X");
        FAIL();
    } catch (const EArgumentError&) {
        FAIL() << "X is a valid name";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Sequence X não existe!");
        EXPECT_FALSE(e.Detail().empty());   // the database's own error
    }
}

TEST_F(Funcoes, KeyListsBindEachTypeNatively) {
    LimpaClausulaIn(7);
    InsereClausulaIn(7, 12);
    InsereClausulaIn(7, 1.5);
    // This is 2^53 + 1, which a double cannot hold: bound as floating point it would be stored as
    // 9007199254740992, and the query for the exact value below would find nothing.
    InsereClausulaIn(7, static_cast<long long>(9007199254740993LL));
    InsereClausulaIn(7, Currency::FromString("10,25"));
    InsereClausulaIn(7, Variant::FromDate(EncodeDate(2025, 3, 10)));
    InsereClausulaIn(7, "ABC");
    InsereClausulaIn(8, 1);
    // Integer, fraction and currency all land in the column numero; dates and texts have columns
    // of their own.
    EXPECT_EQ(Scalar("select count(*) from vorna.clausula_in where chave = 7 and numero in (12, 1.5, 10.25)"), "3");
    EXPECT_EQ(Scalar("select count(*) from vorna.clausula_in where chave = 7 and numero = 9007199254740993"), "1");
    EXPECT_EQ(Scalar("select count(*) from vorna.clausula_in where chave = 7 and data = to_date('10/03/2025', 'dd/mm/yyyy')"), "1");
    EXPECT_EQ(Scalar("select caracter from vorna.clausula_in where chave = 7 and caracter is not null"), "ABC");
    // Boolean, null and empty variants have no column to go to. All three raise the same message.
    for (const Variant& bad : {Variant(true), Variant::Null(), Variant()}) {
        try {
            InsereClausulaIn(7, bad);
            FAIL();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Tipo de dado inválido!");
        }
    }
    // Six values of key 7 were accepted, so the three refused ones left no row behind.
    EXPECT_EQ(Scalar("select count(*) from vorna.clausula_in where chave = 7"), "6");
    LimpaClausulaIn(7);
    // Clearing key 7 leaves the row of key 8, so lists under different keys do not disturb each
    // other.
    EXPECT_EQ(Scalar("select count(*) from vorna.clausula_in"), "1");
}

TEST_F(Funcoes, SqlTextsOfQueries) {
    auto q = Query("select * from vorna_fis.empresa\r\nwhere 1=1\r\n/*F(I)*/ and codigo_empresa = :p /*F(F)*/");
    const std::string original = q->SQL.Text();
    // Switching the block off turns it into one comment and doubles the colon of :p, so the query
    // opens without a value for it.
    AlternaBlocosSQL(*q, {"F"}, false);
    EXPECT_EQ(q->ParamCount(), 0);   // "::p" inside the comment is no parameter
    EXPECT_NE(q->SQL.Text().find("::p"), std::string::npos);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 1);
    q->Close();
    AlternaBlocosSQL(*q, {"F"}, true);
    // Switching back on must restore the text exactly, line breaks included, and the parameter
    // with it.
    EXPECT_EQ(q->SQL.Text(), original);
    EXPECT_EQ(q->ParamCount(), 1);
    // The new text contains the old one, so this also shows that the replacement is not searched
    // again.
    SubstituiTextoSQL(*q, "vorna_fis.empresa", "vorna_fis.empresa e");
    EXPECT_EQ(q->SQL[0], "select * from vorna_fis.empresa e");
    // Given a null pointer, AbreConsulta creates the query, stores it in the caller's variable and
    // returns the same pointer. The caller must delete it.
    TQuery* opened = nullptr;
    TQuery* same = AbreConsulta(opened, "select razao_social from vorna_fis.empresa");
    EXPECT_EQ(same, opened);
    EXPECT_TRUE(opened->Active());
    delete opened;
}

TEST_F(Funcoes, ChangedRecord) {
    EXPECT_FALSE(RegistroAlterado(nullptr));
    auto q = Query("select codigo_empresa, razao_social, logotipo from vorna_fis.empresa");
    EXPECT_FALSE(RegistroAlterado(q.get()));   // closed
    // The test needs a live result set for Edit, and further down for Insert.
    q->RequestLive = true;
    q->Open();
    EXPECT_FALSE(RegistroAlterado(q.get()));   // browsing
    q->Edit();
    // Being in edit mode is not a change; only a field that differs counts.
    EXPECT_FALSE(RegistroAlterado(q.get()));
    q->FieldByName("RAZAO_SOCIAL")->SetAsString("Outra");
    EXPECT_TRUE(RegistroAlterado(q.get()));
    q->Cancel();
    q->Close();

    auto empty = Query("select codigo_empresa, razao_social, logotipo from vorna_fis.empresa where 1 = 0");
    empty->RequestLive = true;
    empty->Open();
    EXPECT_FALSE(RegistroAlterado(empty.get()));   // no current row
    empty->Insert();
    // A new row with nothing filled in does not count as changed either.
    EXPECT_FALSE(RegistroAlterado(empty.get()));
    static_cast<TBlobField*>(empty->FieldByName("LOGOTIPO"))->SetAsString("\x89PNG");
    EXPECT_TRUE(RegistroAlterado(empty.get()));   // only the blob was loaded
    empty->Cancel();
}

// The environment variable ClientName wins if it holds a usable name, and is then given in upper
// case: "term-07" becomes "TERM-07". Otherwise the computer's own name is used. The refusal of
// "Console" is case-sensitive, since "CONSOLE" is accepted.
TEST(NomeEstacao, ClientNameOrComputerName) {
    struct Case { const char* client; bool useClient; };
    const Case cases[] = {
        {"term-07", true}, {"abc", false}, {"Console", false}, {"MS Sans Serif", false},
        {"   ", false}, {"", false}, {"te?rm", false}, {"termÿ", false}, {"CONSOLE", true},
    };
    for (const Case& c : cases) {
        ::setenv("ClientName", c.client, 1);
        EXPECT_EQ(RetornaNomeEstacao(), c.useClient ? AnsiUpperCase(c.client) : ComputerName()) << c.client;
    }
    ::unsetenv("ClientName");
    // An unset variable behaves like an empty one.
    EXPECT_EQ(RetornaNomeEstacao(), ComputerName());
}
