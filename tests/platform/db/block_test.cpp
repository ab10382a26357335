// Anonymous blocks as the library sends them, run by the embedded driver.
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Routines.h"

namespace vorna::test {

// The routines registered here are C++ callables that blocks and queries reach by their qualified
// names. SET_EMPRESA and GET_EMPRESA share the empresa field, so one writes what the other reads,
// while DIVIDE gives its result through an out parameter. Tables and routines are made in SetUp,
// so no test sees the rows or the company left by another.
class BlockTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base SetUp returns only from that call, so it has to be tested again here:
        // going on would use the null conn and db.
        if (IsSkipped()) return;
        Exec("create table vorna_fin.log_remessa_pagfor (sequencial_titulo_pagar number, codigo_fornecedor number, observacao varchar2(500))");
        Exec("create table vorna.t (n number, s varchar2(20))");
        // The handler captures the fixture, which outlives the connection holding it because
        // TearDown destroys conn first. A procedure still has to return a DbValue, so it gives an
        // empty one.
        conn->Routines().AddProcedure("VORNA.PKG_VORNA.SET_EMPRESA", {"P_EMPRESA"}, [this](TRoutineCall& c) {
            empresa = c.Arg(0);
            return DbValue{};
        });
        conn->Routines().AddFunction("VORNA.PKG_VORNA.GET_EMPRESA", {}, [this](TRoutineCall&) { return empresa; });
        // A routine with an out parameter is built by hand, since its parameters need a mode. The
        // body writes the result to position 2, counted from zero, and divides as integers: 6 and
        // 2 give 3.
        TRoutine out{"VORNA.DIVIDE", false, {}, [](TRoutineCall& c) {
                         c.Out(2) = DbValue::FromInt(c.Arg(0).AsInt64() / c.Arg(1).AsInt64());
                         return DbValue{};
                     }};
        // The order here fixes the positions the body reads, and the names let a block pass the
        // arguments by name in another order.
        out.params = {TRoutineParam{"A"}, TRoutineParam{"B"}, TRoutineParam{"Q", TArgMode::Out}};
        conn->Routines().Add(out);
    }
    // Goes through Value, so the count arrives as text and std::stoi turns it into a number.
    int Count(const std::string& table) { return std::stoi(Value("select count(*) from " + table)); }
    DbValue empresa;
};

VORNA_DOIS_DRIVERS(BlockTest);

// The caller's transaction is still open when the block runs, and the COMMIT inside the block ends
// it. Row 2 was pending until then, so finding both rows after the later Rollback proves that the
// commit covered the caller's work and not just the log row.
TEST_P(BlockTest, TheRemittanceFaultLogInsertsOneRowAndCommitsTheCallersTransaction) {
    Exec("insert into vorna.t values (1, 'antes')");
    db->StartTransaction();
    Exec("insert into vorna.t values (2, 'pendente')");
    // The mixed case, the line breaks with carriage returns and the blanks after the final
    // semicolon are part of what is tested. The parameters are declared in upper case and found
    // below in lower case.
    auto q = Query("Begin \r\nINSERT INTO VORNA_FIN.LOG_REMESSA_PAGFOR(SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) \r\n"
                   " VALUES (:SEQUENCIAL, :CODIGO, :MENSAGEM); \r\n COMMIT; \r\nEnd; \r\n");
    q->ParamByName("sequencial").SetAsFloat(10);
    q->ParamByName("codigo").SetAsFloat(77);
    q->ParamByName("mensagem").SetAsString("Banco sem agência");
    q->ExecSQL();
    EXPECT_FALSE(db->InTransaction());
    db->Rollback();   // nothing left to undo
    EXPECT_EQ(Count("vorna_fin.log_remessa_pagfor"), 1);
    EXPECT_EQ(Count("vorna.t"), 2);
    EXPECT_EQ(Value("select observacao from vorna_fin.log_remessa_pagfor"), "Banco sem agência");
}

// The value set by one statement has to be visible to the next one on the same connection. It is
// bound as the float 7 and must read back as "7", without a decimal part.
TEST_P(BlockTest, SetEmpresaThenTheFunctionGivesTheCompany) {
    auto q = Query("BEGIN VORNA.PKG_VORNA.SET_EMPRESA(:empresa); END;");
    q->ParamByName("empresa").SetAsFloat(7);
    q->ExecSQL();
    EXPECT_EQ(Value("select VORNA.PKG_VORNA.Get_Empresa EMPRESA from dual"), "7");
}

// No transaction is open here, so the block has to undo its own insert when the error leaves it:
// the count is 0, not 1. The message is searched rather than compared whole, which lets the driver
// put text around the ORA code.
TEST_P(BlockTest, AnErrorLeavingTheBlockUndoesItsWorkAndReachesTheCallerAsOracleText) {
    try {
        Exec("BEGIN INSERT INTO VORNA.T VALUES (1, 'x'); RAISE_APPLICATION_ERROR(-20001, 'Texto'); END;");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find("ORA-20001: Texto"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(Count("vorna.t"), 0);
}

// The handler's COMMIT comes before RAISE, so its update survives although the block still ends in
// an error. Without that commit the row would go back to 'ligado', as the test above shows for a
// block that fails. The error reaching the caller must be that of the missing table, ORA-00942,
// and not one from the handler.
TEST_P(BlockTest, WhenOthersUndoesASwitchAndReRaisesTheOriginalError) {
    Exec("insert into vorna.t values (0, 'ligado')");
    try {
        Exec("BEGIN\n"
             "  UPDATE VORNA.T SET S = 'desligado' WHERE N = 0;\n"
             "  INSERT INTO VORNA.NAO_EXISTE VALUES (1);\n"
             "EXCEPTION\n"
             "  WHEN OTHERS THEN\n"
             "    UPDATE VORNA.T SET S = 'restaurado' WHERE N = 0;\n"
             "    COMMIT;\n"
             "    RAISE;\n"
             "END;");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find("ORA-00942"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(Value("select s from vorna.t"), "restaurado");
}

// The first loop stores rows 1 to 4. The second adds the even ones, 2 + 4 = 6, and takes 'L1' from
// row 1. Three rows have n > 1, so texto is 'L1/3'. DIVIDE gets its arguments by name and out of
// order, a = 6 and b = 2, which gives 3. No row has n = 99, so the inner handler sets -1 and the
// outer block carries on.
TEST_P(BlockTest, DeclarationsLoopsConditionsAndSelectInto) {
    auto q = Query("DECLARE\n"
                   "  v_total NUMBER := 0;\n"
                   "  v_texto VARCHAR2(100);\n"
                   "  v_n NUMBER;\n"
                   "BEGIN\n"
                   "  FOR i IN 1 .. 4 LOOP\n"
                   "    INSERT INTO vorna.t (n, s) VALUES (i, 'L' || i);\n"
                   "  END LOOP;\n"
                   "  FOR r IN (SELECT n, s FROM vorna.t ORDER BY n) LOOP\n"
                   "    IF MOD(r.n, 2) = 0 THEN\n"
                   "      v_total := v_total + r.n;\n"
                   "    ELSIF r.n = 1 THEN\n"
                   "      v_texto := r.s;\n"
                   "    ELSE\n"
                   "      NULL;\n"
                   "    END IF;\n"
                   "  END LOOP;\n"
                   "  SELECT COUNT(*) INTO v_n FROM vorna.t WHERE n > 1;\n"
                   "  :total := v_total;\n"
                   "  :texto := v_texto || '/' || v_n;\n"
                   "  VORNA.DIVIDE(b => 2, a => v_total, q => :metade);\n"
                   "  BEGIN\n"
                   "    SELECT n INTO v_n FROM vorna.t WHERE n = 99;\n"
                   "  EXCEPTION WHEN NO_DATA_FOUND THEN\n"
                   "    v_n := -1;\n"
                   "  END;\n"
                   "  :nada := v_n;\n"
                   "END;");
    // The parameters must be marked as outputs before ExecSQL, so that the values the block
    // assigns come back in them.
    for (const char* p : {"total", "texto", "metade", "nada"}) q->ParamByName(p).ParamType = TParamType::ptOutput;
    q->ExecSQL();
    EXPECT_EQ(q->ParamByName("total").AsInteger(), 6);
    EXPECT_EQ(q->ParamByName("texto").AsString(), "L1/3");
    EXPECT_EQ(q->ParamByName("metade").AsInteger(), 3);
    EXPECT_EQ(q->ParamByName("nada").AsInteger(), -1);
}

// The same block runs twice. At first the update matches no row, so (1, 1) is inserted; the second
// time it matches that row and sets v to 2, and the count of 1 shows that nothing was inserted
// again.
TEST_P(BlockTest, UpdateElseInsertByTheRowCountOfTheUpdate) {
    Exec("create table t (k number, v number)");
    const char* block = "BEGIN UPDATE t SET v = 2 WHERE k = 1; IF SQL%ROWCOUNT = 0 THEN INSERT INTO t VALUES (1, 1); END IF; END;";
    Exec(block);
    EXPECT_EQ(Value("select k || ',' || v from t"), "1,1");
    Exec(block);
    EXPECT_EQ(Value("select count(*) || ':' || max(k) || ',' || max(v) from t"), "1:1,2");
}

// Each statement of the block sets the attributes the next condition or assignment reads.
TEST_P(BlockTest, ImplicitCursorAttributesFollowTheLastStatement) {
    // The cases share these rows and run in order. The update sees two rows, the insert from a
    // select then adds two more, and the later SELECT INTO without a condition needs several rows
    // to raise TOO_MANY_ROWS.
    Exec("insert into vorna.t values (1, 'a')");
    Exec("insert into vorna.t values (2, 'b')");
    // The expected values are texts, so that an empty one can stand for a null attribute.
    struct Case { const char* statement; const char* rowcount; const char* found; const char* notfound; };
    const Case cases[] = {
        {"NULL;", "", "", ""},   // no statement yet: all null
        {"DELETE FROM vorna.t WHERE n = 99;", "0", "0", "1"},
        {"UPDATE vorna.t SET s = 'x';", "2", "1", "0"},
        {"INSERT INTO vorna.t SELECT n + 10, s FROM vorna.t;", "2", "1", "0"},
        {"SELECT s INTO v FROM vorna.t WHERE n = 1;", "1", "1", "0"},
        {"BEGIN SELECT s INTO v FROM vorna.t WHERE n = 99; EXCEPTION WHEN NO_DATA_FOUND THEN NULL; END;", "0", "0", "1"},
        {"BEGIN SELECT s INTO v FROM vorna.t; EXCEPTION WHEN TOO_MANY_ROWS THEN NULL; END;", "1", "1", "0"},
        {"UPDATE vorna.t SET s = 'y' WHERE n = 1; v := 'z';", "1", "1", "0"},   // an assignment leaves them
    };
    for (const Case& c : cases) {
        // Each statement brings its own semicolon, as it is pasted into the block. A null
        // attribute makes both the condition and its NOT fail, so only the ELSE branch is reached;
        // a plain IF/ELSE would report null as false.
        auto q = Query(std::string("DECLARE v VARCHAR2(10); BEGIN ") + c.statement +
                       " :r := SQL%ROWCOUNT; :f := 0; :nf := 0;"
                       " IF SQL%FOUND THEN :f := 1; ELSIF NOT SQL%FOUND THEN :f := 0; ELSE :f := NULL; END IF;"
                       " IF SQL%NOTFOUND THEN :nf := 1; ELSIF NOT SQL%NOTFOUND THEN :nf := 0; ELSE :nf := NULL; END IF; END;");
        for (const char* p : {"r", "f", "nf"}) q->ParamByName(p).ParamType = TParamType::ptOutput;
        q->ExecSQL();
        EXPECT_EQ(q->ParamByName("r").AsString(), c.rowcount) << c.statement;
        EXPECT_EQ(q->ParamByName("f").AsString(), c.found) << c.statement;
        EXPECT_EQ(q->ParamByName("nf").AsString(), c.notfound) << c.statement;
    }
}

// Booleans are kept as 1/0 between statements and read back as conditions.
TEST_P(BlockTest, BooleanVariablesLiteralsAndComparisonsAreConditions) {
    // c starts false, so the first IF gives 'sim', and 1 < 2 then makes it true for the second. n
    // was never assigned, and TRUE AND NULL is null, so neither n nor NOT n holds and the ELSE
    // gives 'nulo'.
    auto q = Query("DECLARE b BOOLEAN := TRUE; c BOOLEAN := FALSE; n BOOLEAN; BEGIN"
                   " IF b AND NOT c THEN :r := 'sim'; END IF;"
                   " c := 1 < 2; n := b AND n;"
                   " IF c AND b = TRUE THEN :s := 'c'; END IF;"
                   " IF n THEN :n := 'verdade'; ELSIF NOT n THEN :n := 'falso'; ELSE :n := 'nulo'; END IF; END;");
    for (const char* p : {"r", "s", "n"}) q->ParamByName(p).ParamType = TParamType::ptOutput;
    q->ExecSQL();
    EXPECT_EQ(q->ParamByName("r").AsString(), "sim");
    EXPECT_EQ(q->ParamByName("s").AsString(), "c");
    EXPECT_EQ(q->ParamByName("n").AsString(), "nulo");
}

// A declared exception is caught by its own name. For a raised application error, SQLERRM carries
// the code in front of the evaluated text, so 'x' || 'y' reads "ORA-20055: xy", and SQLCODE keeps
// the negative sign.
TEST_P(BlockTest, UserExceptionsAndSqlerrm) {
    auto q = Query("DECLARE e_falta EXCEPTION; BEGIN RAISE e_falta; EXCEPTION WHEN e_falta THEN :m := 'pegou'; END;");
    q->ParamByName("m").ParamType = TParamType::ptOutput;
    q->ExecSQL();
    EXPECT_EQ(q->ParamByName("m").AsString(), "pegou");
    auto r = Query("BEGIN RAISE_APPLICATION_ERROR(-20055, 'x' || 'y'); EXCEPTION WHEN OTHERS THEN :m := SQLERRM; :c := SQLCODE; END;");
    r->ParamByName("m").ParamType = TParamType::ptOutput;
    r->ParamByName("c").ParamType = TParamType::ptOutput;
    r->ExecSQL();
    EXPECT_EQ(r->ParamByName("m").AsString(), "ORA-20055: xy");
    EXPECT_EQ(r->ParamByName("c").AsInteger(), -20055);
}

// A construct the embedded driver does not run must raise an error that names it. ADD_FAILURE
// records a block that went through and lets the loop try the remaining ones.
TEST_P(BlockTest, ConstructsOutsideTheSubsetAreNamed) {
    struct Case { const char* block; const char* names; };
    const Case cases[] = {
        {"BEGIN GOTO fim; END;", "GOTO"},
        {"BEGIN OPEN c; END;", "OPEN"},
        {"DECLARE PROCEDURE p IS BEGIN NULL; END; BEGIN NULL; END;", "PROCEDURE"},
    };
    for (const Case& c : cases) {
        try {
            Exec(c.block);
            ADD_FAILURE() << c.block;
        } catch (const EDatabaseError& e) {
            EXPECT_NE(e.Message().find(c.names), std::string::npos) << e.Message();
        }
    }
    // A call to a routine that was not registered is an error as well, not a call that does
    // nothing.
    EXPECT_THROW(Exec("BEGIN VORNA.PKG_NADA.FAZ; END;"), EDatabaseError);
}

}  // namespace vorna::test
