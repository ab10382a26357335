// A database link in statements and blocks: its sequences, its routines and its tables beside the
// local ones of the same names, in the same database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbFixture.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Routines.h"

namespace vorna::test {
namespace {

// Checks that a name carrying a database link reaches its own sequence, table or routine and
// leaves the local one of the same name alone. The fixture makes these objects in pairs, with
// sequences starting far apart and routines that answer with their side, so a result tells which
// of the two was used. The tests then go through selects, inserts and blocks, and end with links
// and routines that were not registered. Runs of the procedure are also logged in the fixture,
// which gtest builds anew for each test.
class DbLinkTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip raised in the base SetUp returns from that function only, so this one must stop
        // by itself before it uses the connection.
        if (IsSkipped()) return;
        Exec("create sequence vorna_ven.sq_caixa start with 1001 increment by 1");
        Exec("create sequence vorna_ven.sq_caixa@master start with 50001 increment by 1");
        Exec("create table vorna_ven.caixa (id number(10) primary key, peso number(15,3))");
        Exec("create table vorna_ven.caixa@master (id number(10) primary key, peso number(15,3))");
        // Each routine answers with the side it was registered for, so a call shows which one ran.
        for (const char* link : {"", "@MASTER"}) {
            const std::string side = *link ? "master" : "local";
            // The side is captured by copy because the string ends with its loop pass, while the
            // routine is called later, from the tests.
            conn->Routines().AddFunction(std::string("VORNA_MAT.LADO") + link, {"P_N"}, [side](TRoutineCall& c) {
                return DbValue::FromText(side + ":" + c.Arg(0).AsText());
            });
            conn->Routines().AddFunction(std::string("VORNA.PKG_T.GET_LADO") + link, {},
                                         [side](TRoutineCall&) { return DbValue::FromText(side); });
            // The body reads arguments 0 and 1 and answers through argument 2. It captures this to
            // log the run, so it must not be called once the fixture is gone.
            TRoutine grava{std::string("VORNA.PKG_T.GRAVA") + link, false, {}, [this, side](TRoutineCall& c) {
                               calls.push_back(side + ":" + c.Arg(0).AsText() + "/" + c.Arg(1).AsText());
                               c.Out(2) = DbValue::FromText(side);
                               return DbValue{};
                           }};
            // The order here gives the positions the body uses, and the names serve calls written
            // with =>. P_LADO must stay third, since the body writes to index 2.
            grava.params = {TRoutineParam{"P_A"}, TRoutineParam{"P_B"}, TRoutineParam{"P_LADO", TArgMode::Out}};
            conn->Routines().Add(grava);
        }
    }
    // On success it returns a text holding no error code or routine name, so a statement that
    // wrongly works fails the caller's search. Exceptions of other types pass through.
    std::string Error(const std::string& sql) {
        try {
            Exec(sql);
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        return "<no error>";
    }
    // One entry per run of GRAVA, in call order, as side:first/second, for example local:3/4.
    std::vector<std::string> calls;
};

VORNA_DOIS_DRIVERS(DbLinkTest);

TEST_P(DbLinkTest, ALinkedSequenceIsTheLinksOwnBesideTheLocalOne) {
    struct Case { const char* select; const char* want; };
    // The order matters: each nextval moves the sequence that later cases read. The link's goes
    // 50001, then 50002, while the local currval is still 1001 at the end.
    const Case cases[] = {
        {"select vorna_ven.sq_caixa.nextval@master from dual", "50001"},
        {"select vorna_ven.sq_caixa.nextval from dual", "1001"},
        {"select vorna_ven.sq_caixa.currval@MASTER from dual", "50001"},
        {"select vorna_ven.sq_caixa.currval from dual", "1001"},
        {"select vorna_ven.sq_caixa.nextval@master + 0 from dual", "50002"},
        {"select vorna_ven.sq_caixa.currval from dual", "1001"},
    };
    for (const Case& c : cases) EXPECT_EQ(Value(c.select), c.want) << c.select;
    // Making (or dropping) the link's sequence anew leaves the local one where it was.
    Exec("drop sequence vorna_ven.sq_caixa@master");
    Exec("create sequence vorna_ven.sq_caixa@master start with 70001");
    EXPECT_EQ(Value("select vorna_ven.sq_caixa.nextval from dual"), "1002");
    EXPECT_EQ(Value("select vorna_ven.sq_caixa.nextval@master from dual"), "70001");
    Exec("drop sequence vorna_ven.sq_caixa@master");
    // With the link's sequence dropped, the linked name must fail and not fall back to the local
    // one. The 1003 below shows that the failed select used up no local number.
    EXPECT_NE(Error("select vorna_ven.sq_caixa.nextval@master from dual").find("ORA-02289"), std::string::npos);
    EXPECT_EQ(Value("select vorna_ven.sq_caixa.nextval from dual"), "1003");
}

TEST_P(DbLinkTest, StatementsCallTheRoutineRegisteredForTheLink) {
    Exec("insert into vorna_ven.caixa@master (id, peso) values (vorna_ven.sq_caixa.nextval@master, 12.5)");
    Exec("insert into vorna_ven.caixa (id, peso) values (vorna_ven.sq_caixa.nextval, 3)");
    struct Case { const char* select; const char* want; };
    // The inserts above give the linked table id 50001 and the local one 1001. The fourth case
    // passes one local row to both routines: the link on the routine decides which runs, not the
    // table being read.
    const Case cases[] = {
        {"select vorna_mat.lado@master(7) from dual", "master:7"},
        {"select vorna_mat.lado(7) from dual", "local:7"},
        {"select VORNA_MAT.Lado@Master(id) from vorna_ven.caixa@master", "master:50001"},
        {"select vorna_mat.lado@master(c.id) || ' ' || vorna_mat.lado(c.id) from vorna_ven.caixa c", "master:1001 local:1001"},
        {"select vorna.pkg_t.get_lado@master from dual", "master"},
        {"select vorna.pkg_t.get_lado@master() || '/' || vorna.pkg_t.get_lado from dual", "master/local"},
        {"select vorna.pkg_t.get_lado() || '/' || vorna_mat.lado(1) || vorna_mat.lado@master(2) from dual", "local/local:1master:2"},
    };
    for (const Case& c : cases) {
        // The server cannot call back into the program for each row of a table: refused, naming
        // the routine.
        if (NoPostgres() && std::string(c.select).find("from vorna_ven") != std::string::npos) {
            // The search text matches the two cases that read a caixa table; those on dual run on
            // both drivers. The name is expected in upper case even where the select writes
            // Lado@Master.
            EXPECT_NE(Error(c.select).find("VORNA_MAT.LADO@MASTER"), std::string::npos) << c.select;
            continue;
        }
        EXPECT_EQ(Value(c.select), c.want) << c.select;
    }
}

TEST_P(DbLinkTest, BlocksCallTheLinksProcedureWithPositionalNamedAndOutArguments) {
    // The first call leaves master in v. The second names its arguments out of order, yet logs
    // 3/4. The third uses v both as input and as output, so its old value must be read before the
    // answer is written: it logs master/master:5.
    auto q = Query("DECLARE v VARCHAR2(10); BEGIN\n"
                   "  vorna.pkg_t.grava@master(1, 2, v);\n"
                   "  VORNA.PKG_T.GRAVA(p_b => 4, p_a => 3, p_lado => :lado);\n"
                   "  vorna.pkg_t.grava@MASTER(p_a => v, p_b => vorna_mat.lado@master(5), p_lado => v);\n"
                   "  :fim := v || '/' || vorna.pkg_t.get_lado@master;\n"
                   "END;");
    for (const char* p : {"lado", "fim"}) q->ParamByName(p).ParamType = TParamType::ptOutput;
    q->ExecSQL();
    EXPECT_EQ(calls, (std::vector<std::string>{"master:1/2", "local:3/4", "master:master/master:5"}));
    EXPECT_EQ(q->ParamByName("lado").AsString(), "local");
    EXPECT_EQ(q->ParamByName("fim").AsString(), "master/master");
}

TEST_P(DbLinkTest, AnUnregisteredLinkedRoutineRaisesAsAnUnknownLocalOneNamingItsLink) {
    struct Case { const char* sql; const char* code; const char* name; };
    // LADO and GRAVA exist locally and for @MASTER, so the @outro cases show that an unknown link
    // falls back to neither. Blocks are expected to raise PLS-00201 and selects ORA-00904.
    const Case cases[] = {
        {"BEGIN vorna.pkg_t.nada@master; END;", "PLS-00201", "VORNA.PKG_T.NADA@MASTER"},
        {"BEGIN vorna.pkg_t.nada@master(1, 2); END;", "PLS-00201", "VORNA.PKG_T.NADA@MASTER"},
        {"BEGIN vorna.pkg_t.grava@outro(1, 2, 3); END;", "PLS-00201", "VORNA.PKG_T.GRAVA@OUTRO"},
        {"select vorna_mat.nada@master(1) from dual", "ORA-00904", "VORNA_MAT.NADA@MASTER"},
        {"select vorna_mat.lado@outro(1) from dual", "ORA-00904", "VORNA_MAT.LADO@OUTRO"},
        {"select vorna.pkg_t.nada@master from dual", "ORA-00904", "VORNA.PKG_T.NADA@MASTER"},
    };
    for (const Case& c : cases) {
        const std::string message = Error(c.sql);
        EXPECT_NE(message.find(c.code), std::string::npos) << c.sql << ": " << message;
        EXPECT_NE(message.find(c.name), std::string::npos) << c.sql << ": " << message;
    }
    // Only GRAVA writes to this log, so the check concerns the grava@outro case: neither
    // registered version may have run before the error.
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace vorna::test
