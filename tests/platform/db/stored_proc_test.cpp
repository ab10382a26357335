// TStoredProc: a host procedure called by name, IN values passed by parameter name, OUT and
// IN OUT values read back, failures reaching the caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbFixture.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Routines.h"

namespace vorna::test {

// Runs a TStoredProc against a host routine on both drivers. SetUp registers the routine on the
// connection and points proc at it; a case sets the inputs with Fill, calls ExecProc, then
// compares three things: the arguments the routine noted in calls, the row it inserted, and the
// outputs read back into the parameters.
class StoredProcTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it is tested here before
        // the connection is used.
        if (IsSkipped()) return;
        Exec("create table vorna_ven.devolucao (id number, pedido number, tipo varchar2(1), abatimento number)");
        // INCLUI(P_PEDIDO, P_TIPO, P_ABATIMENTO, P_ID out, P_VEZES in out): writes a row keyed
        // 100 + pedido; pedido 0 fails as the host's package does.
        TRoutine r{"VORNA_VEN.PKG_TESTE.INCLUI", false,
                   {{"P_PEDIDO"}, {"P_TIPO"}, {"P_ABATIMENTO"}, {"P_ID", TArgMode::Out}, {"P_VEZES", TArgMode::InOut}},
                   [this](TRoutineCall& c) {
                       // Noted before the pedido check, so a call that fails is counted too.
                       calls.push_back(c.args);
                       if (c.Arg(0).AsInt64() == 0) throw EDatabaseError("ORA-20010: pedido não informado");
                       const long long id = 100 + c.Arg(0).AsInt64();
                       auto q = Query("insert into vorna_ven.devolucao values (:id, :pedido, :tipo, :abatimento)");
                       q->ParamByName("id").SetAsLargeInt(id);
                       // The type goes with the value because the value may be null, as
                       // P_ABATIMENTO is after Fill.
                       q->ParamByName("pedido").SetData(c.Arg(0), ftInteger);
                       q->ParamByName("tipo").SetData(c.Arg(1), ftString);
                       q->ParamByName("abatimento").SetData(c.Arg(2), ftInteger);
                       q->ExecSQL();
                       // Out and Arg take the position in the routine's declared list, counted
                       // from 0: 3 is P_ID and 4 is P_VEZES. Pedido 5001 gives id 5101, and a
                       // P_VEZES of 4 goes back as 5.
                       c.Out(3) = DbValue::FromInt(id);
                       c.Out(4) = DbValue::FromInt(c.Arg(4).AsInt64() + 1);
                       return DbValue{};
                   }};
        conn->Routines().Add(std::move(r));
        proc.SetDatabaseName("Data_Base");
        proc.StoredProcName = "vorna_ven.pkg_teste.inclui";
        // The list in another order than the procedure's.
        proc.Params().CreateParam(ftInteger, "P_ID", TParamType::ptOutput);
        proc.Params().CreateParam(ftString, "P_TIPO");
        proc.Params().CreateParam(ftInteger, "P_VEZES", TParamType::ptInputOutput);
        proc.Params().CreateParam(ftInteger, "P_ABATIMENTO");
        proc.Params().CreateParam(ftInteger, "P_PEDIDO");
    }
    // Gives each parameter that carries a value in; P_ID is left out as a pure output. Clear makes
    // P_ABATIMENTO a given null, which the call accepts, unlike an input never set.
    void Fill(int pedido) {
        proc.ParamByName("P_PEDIDO").SetAsInteger(pedido);
        proc.ParamByName("P_TIPO").SetAsString("D");
        proc.ParamByName("P_ABATIMENTO").Clear();
        proc.ParamByName("P_VEZES").SetAsInteger(4);
    }
    TStoredProc proc;
    // One entry per call of the routine, its arguments in the declared order and not in that of
    // proc's list.
    std::vector<std::vector<DbValue>> calls;
};

VORNA_DOIS_DRIVERS(StoredProcTest);

TEST_P(StoredProcTest, InputsReachTheProcedureByNameAndOutputsComeBack) {
    EXPECT_STREQ(proc.ClassName(), "TStoredProc");
    Fill(5001);
    proc.ExecProc();
    // Fatal, since the lines below index calls[0].
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0].AsInt64(), 5001);
    EXPECT_EQ(calls[0][1].s, "D");
    EXPECT_TRUE(calls[0][2].IsNull());
    EXPECT_TRUE(calls[0][3].IsNull());   // an OUT argument carries nothing in
    EXPECT_EQ(calls[0][4].AsInt64(), 4);
    EXPECT_EQ(proc.ParamByName("P_ID").AsInteger(), 5101);
    // Parameter names are found in either letter case.
    EXPECT_EQ(proc.ParamByName("p_vezes").AsInteger(), 5);
    EXPECT_EQ(proc.ParamByName("P_PEDIDO").AsInteger(), 5001);   // inputs stay as given
    EXPECT_EQ(Value("select id || '/' || pedido || '/' || tipo || '/' || nvl(abatimento, 0) from vorna_ven.devolucao"),
              "5101/5001/D/0");
    // Run again with new inputs: a second row, the outputs replaced.
    proc.ParamByName("P_PEDIDO").SetAsInteger(7);
    proc.ExecProc();
    EXPECT_EQ(proc.ParamByName("P_ID").AsInteger(), 107);
    // P_VEZES was not set again: the 5 left by the first run went in and came out as 6.
    EXPECT_EQ(proc.ParamByName("P_VEZES").AsInteger(), 6);
    EXPECT_EQ(Value("select count(*) from vorna_ven.devolucao"), "2");
}

// The routine's insert joins the transaction open on the connection, so the rollback takes the row
// away.
TEST_P(StoredProcTest, RunsInsideTheCallersTransaction) {
    Fill(5001);
    conn->StartTransaction();
    proc.ExecProc();
    EXPECT_EQ(proc.ParamByName("P_ID").AsInteger(), 5101);
    conn->Rollback();
    EXPECT_EQ(Value("select count(*) from vorna_ven.devolucao"), "0");
}

TEST_P(StoredProcTest, FailuresReachTheCaller) {
    Fill(0);
    // A value the routine would not give, so that an output written by the failed call would show.
    proc.ParamByName("P_ID").SetAsInteger(-1);
    try {
        proc.ExecProc();
        FAIL() << "the procedure's error was lost";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find("ORA-20010: pedido não informado"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(proc.ParamByName("P_ID").AsInteger(), -1);   // nothing read back from a failed call

    // Names refused before the routine runs: none at all, a well-formed one that is not
    // registered, one with more SQL behind it, and one with an empty part between its dots.
    struct Case { const char* name; const char* message; };
    const Case cases[] = {
        {"", "No stored procedure name"},
        {"vorna_ven.pkg_teste.nada", "PLS-00201"},
        {"vorna_ven.pkg_teste.inclui(1); delete from vorna_ven.devolucao; --", "Invalid stored procedure name"},
        {"vorna_ven..inclui", "Invalid stored procedure name"},
    };
    for (const Case& c : cases) {
        proc.StoredProcName = c.name;
        // Valid inputs, so that the name alone can be the cause of the error.
        Fill(1);
        try {
            proc.ExecProc();
            // Not fatal, so the remaining names are still tried.
            ADD_FAILURE() << c.name << " ran";
        } catch (const EDatabaseError& e) {
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << c.name << ": " << e.Message();
        }
    }
    // An input never given is refused before the call, as a query's is.
    TStoredProc bare;
    bare.SetDatabaseName("Data_Base");
    bare.StoredProcName = "vorna_ven.pkg_teste.inclui";
    bare.Params().CreateParam(ftInteger, "P_PEDIDO");
    EXPECT_THROW(bare.ExecProc(), EDatabaseError);
    // The one call is that of pedido 0; neither the bad names nor the missing input reached the
    // routine.
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace vorna::test
