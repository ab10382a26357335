// The Oracle SQL the library sends, run unchanged on a fresh in-memory database.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "DbFixture.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Routines.h"

namespace vorna::test {

// Sends Oracle-dialect statements through the fixture's connection and compares what comes back
// with the text, value kind, row count or ORA- error Oracle would give. The tests are
// parameterised, so the expectations have to hold for whichever driver a run uses; the one
// tolerated difference goes through TruncatedAsTheDriverDoes. SetUp seeds the session rows, the
// sequence and the package functions that the earlier tests read, while later tests create their
// own tables. Expected numbers mostly appear as session text, with a decimal comma, because Value
// returns text. Tests that set the server clock put it back before they end.
class OracleSqlTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip inside the base SetUp returns from that function alone, so without this check the
        // statements below would still run for a test that has been skipped.
        if (IsSkipped()) return;
        Exec("create table vorna.vorna_session (name varchar2(60), c_value varchar2(255), n_value number)");
        // The asterisks are ordinary characters of the name. This row goes in before the one with
        // n_value 1, so a query ordered by n_value has to reverse the insertion order.
        Exec("insert into vorna.vorna_session values ('*BDE*USER NAME', 'ana', 2)");
        Exec("insert into vorna.vorna_session values ('*BDE*LANGUAGE', '1', 1)");
        // This row is there to catch a pattern that takes '*' as a wildcard: '*BDE*%' would then
        // match 'XBDE*OUTRO' too, and the session test would count 3 rows instead of 2.
        Exec("insert into vorna.vorna_session values ('XBDE*OUTRO', 'x', 0)");
        // A start and a step other than 1 show that both clauses are honoured: the first two
        // NEXTVAL calls give 10 and 15.
        Exec("create sequence X start with 10 increment by 5");
        conn->Routines().AddFunction("VORNA.PKG_VORNA.GET_NO_INSERT", {}, [](TRoutineCall&) { return DbValue::FromInt(1); });
        // Returns null, unlike GET_NO_DELETE below, which returns a real 0. Wrapped in NVL(...,0)
        // the two read alike, so the package test covers both ways of reaching 0.
        conn->Routines().AddFunction("VORNA.PKG_VORNA.GET_NO_UPDATE", {}, [](TRoutineCall&) { return DbValue{}; });
        conn->Routines().AddFunction("VORNA.PKG_VORNA.GET_NO_DELETE", {}, [](TRoutineCall&) { return DbValue::FromInt(0); });
        // Declares one parameter, read by position as Arg(0) and doubled as a 64-bit integer, so a
        // call with 21 gives 42.
        conn->Routines().AddFunction("VORNA.PKG_VORNA.DOBRO", {"N"}, [](TRoutineCall& c) {
            return DbValue::FromInt(c.Arg(0).AsInt64() * 2);
        });
    }
};

VORNA_DOIS_DRIVERS(OracleSqlTest);

// The embedded driver's numbers are doubles, and 2.9999999999999996 is the double just below 3,
// which it truncates as 3; the server's are exact decimals, as Oracle's, and give 2.
static std::string TruncatedAsTheDriverDoes(bool server, const std::string& expr, std::string want) {
    // Changes just the last character, which works because the expected texts for this expression
    // end in the digit 3: "3" becomes "2" and "I 3" becomes "I 2". A new case with this argument
    // must also end in that digit. The search includes the parentheses, so it matches the number
    // as a sole argument.
    if (server && expr.find("(2.9999999999999996)") != std::string::npos) want.back() = '2';
    return want;
}

TEST_P(OracleSqlTest, SessionRowsReadWithAStarPatternInOrderAndDeletedWithoutFrom) {
    // Two of the three seeded rows match. Ordering by n_value puts '*BDE*LANGUAGE' (1) ahead of
    // '*BDE*USER NAME' (2), although it was inserted second.
    auto q = Query("select * from vorna.vorna_session where name like '*BDE*%' order by n_value");
    q->Open();
    EXPECT_EQ(q->RecordCount(), 2);
    q->First();
    EXPECT_EQ(q->FieldByName("NAME")->AsString(), "*BDE*LANGUAGE");
    q->Close();
    // Oracle lets DELETE go without FROM. The count of 2 affected rows and the one row left
    // afterwards show that the WHERE clause still applies in this form.
    auto d = Query("delete vorna.vorna_session where name like '*BDE*%'");
    d->ExecSQL();
    EXPECT_EQ(d->RowsAffected(), 2);
    EXPECT_EQ(Value("select count(*) from vorna.vorna_session"), "1");
}

TEST_P(OracleSqlTest, PackageFunctionsWithoutParenthesesFromDual) {
    // Oracle calls a function that takes no arguments without parentheses, so each dotted name
    // here must be recognised as a call and not as a column. The mixed case must still find the
    // names registered in upper case.
    auto q = Query("SELECT NVL(vorna.pkg_vorna.get_NO_INSERT,0) NO_INSERT, NVL(vorna.pkg_vorna.get_NO_UPDATE,0) NO_UPDATE, "
                   "NVL(vorna.pkg_vorna.get_NO_DELETE,0) NO_DELETE from DUAL");
    q->Open();
    EXPECT_EQ(q->FieldByName("NO_INSERT")->AsInteger(), 1);
    EXPECT_EQ(q->FieldByName("NO_UPDATE")->AsInteger(), 0);
    EXPECT_EQ(q->FieldByName("NO_DELETE")->AsInteger(), 0);
    EXPECT_EQ(Value("select VORNA.PKG_VORNA.Dobro(21) from vorna.dual"), "42");
    // The same function written with empty parentheses has to give the same result as the bare
    // name.
    EXPECT_EQ(Value("select vorna.pkg_vorna.get_no_insert() from dual"), "1");
}

TEST_P(OracleSqlTest, SequencesGiveNextAndCurrentValues) {
    EXPECT_EQ(Value("SELECT X.NEXTVAL SEQUENCIAL FROM DUAL"), "10");
    EXPECT_EQ(Value("SELECT X.NEXTVAL SEQUENCIAL FROM DUAL"), "15");
    // CURRVAL repeats the last number handed out and does not advance the sequence, so it is still
    // 15 after the second NEXTVAL.
    EXPECT_EQ(Value("select x.currval from dual"), "15");
    // Without START WITH or INCREMENT BY a sequence begins at 1. This one also carries a schema,
    // so its NEXTVAL reference has three dotted parts instead of two.
    Exec("create sequence vorna_fin.seq_log");
    EXPECT_EQ(Value("select vorna_fin.seq_log.nextval from dual"), "1");
    EXPECT_THROW(Value("select nada.nextval from dual"), EDatabaseError);
}

TEST_P(OracleSqlTest, SysdateIsTheServerClock) {
    // Fixing the clock makes SYSDATE predictable. Two seconds before midnight on the last day of
    // February, a lost time part or a shifted day would show up at once.
    SetServerClock(EncodeDateTime(2025, 2, 28, 23, 59, 58));
    auto q = Query("select SYSDATE \"Data\" from dual");
    q->Open();
    EXPECT_EQ(q->FieldByName("Data")->AsDateTime(), EncodeDateTime(2025, 2, 28, 23, 59, 58));
    // The clock is put back so that later uses of SYSDATE do not see the fixed moment. EXPECT_EQ
    // goes on after a mismatch, so a failed comparison still reaches this line.
    ResetServerClock();
}

TEST_P(OracleSqlTest, OracleSemantics) {
    struct Case { const char* expr; const char* want; };
    // Division keeps its fraction even between whole numbers: 5 / 100 is 0,05 and not 0. Operators
    // keep their usual order, so 2 + 7 / 2 * 3 is 2 + 3.5 * 3 = 12,5 and 10 / 4 / 5 is 2.5 / 5 =
    // 0,5. An empty text is null, null adds nothing to a concatenation, and LIKE tells upper from
    // lower case. Adding 1 to a date moves it one day, so 31/01 becomes 01/02.
    const Case cases[] = {
        {"case when '' is null then 'sim' else 'nao' end", "sim"},
        {"case when 'Abc' like 'a%' then 'sim' else 'nao' end", "nao"},
        {"case when 'abc' like 'a%' then 'sim' else 'nao' end", "sim"},
        {"UPPER('ção')", "ÇÃO"},
        {"lower('ÁGUA')", "água"},
        {"'a' || null || 'b'", "ab"},
        {"nvl(null || null, 'vazio')", "vazio"},
        {"'n=' || 1.5", "n=1,5"},
        {"to_date('10/01/2024','dd/mm/yyyy') - to_date('01/01/2024','dd/mm/yyyy')", "9"},
        {"to_char(to_date('31/01/2024','dd/mm/yyyy') + 1, 'dd/mm/yyyy')", "01/02/2024"},
        {"user", "VORNA"},
        {"5 / 100", "0,05"},
        {"2 + 7 / 2 * 3", "12,5"},
        {"10 / 4 / 5", "0,5"},
        {"(1 + 2) / 2", "1,5"},
        {"6 / 3", "2"},
    };
    for (const Case& c : cases) EXPECT_EQ(Value(std::string("select ") + c.expr + " from dual"), c.want) << c.expr;
}

// Text positions count characters and not bytes, so SUBSTR('ação', 2, 2) is 'çã' and LENGTH gives
// 4. SUBSTR takes start 0 as 1 and counts a negative start from the end. INSTR with -1 searches
// backwards, so 'an' in 'banana' is found at 4 and not at 2. DECODE treats two nulls as equal,
// unlike the = operator, and MOD by 0 returns the first argument.
TEST_P(OracleSqlTest, Functions) {
    struct Case { const char* expr; const char* want; };
    // A number model without FM keeps a place for the sign: '09' gives " 05", and '999D99' fills
    // seven characters as "  12,50". A number too wide for its model becomes # signs, three for
    // '99' with its sign place. ADD_MONTHS from the last day of a month lands on the last day of
    // the target month, so 29/02/2024 plus 1 is 31/03/2024. ROUND takes halves away from zero, so
    // -2.5 gives -3, and ROUND(1250, -2) rounds 12.5 hundreds to 1300. ROUND of a date moves a
    // time past noon to the next day.
    const Case cases[] = {
        {"TO_CHAR(1234.5,'FM99G999G990D00')", "1.234,50"},
        {"TO_CHAR(0,'FM99G999G990D00')", "0,00"},
        {"TO_CHAR(-1234567.891,'FM999G999G990D00')", "-1.234.567,89"},
        {"TO_CHAR(5,'09')", " 05"},
        {"TO_CHAR(5,'fm00')", "05"},
        {"TO_CHAR(123,'99')", "###"},
        {"TO_CHAR(12.5,'999D99')", "  12,50"},
        {"TO_CHAR(1234567890123456789)", "1234567890123456789"},
        {"TO_CHAR(TO_NUMBER('1234567890123456789'))", "1234567890123456789"},
        {"TO_NUMBER('12,5') * 2", "25"},
        {"TO_NUMBER('1.234,56','999G999D99')", "1234,56"},
        {"TO_CHAR(TO_DATE('05/03/2024 14:07:09','DD/MM/YYYY HH24:MI:SS'),'dd/mm/yyyy hh24:mi:ss')", "05/03/2024 14:07:09"},
        {"TO_CHAR(TO_DATE('05/03/2024','DD/MM/YYYY'),'ddd d')", "065 3"},
        {"TO_CHAR(TO_DATE('05/03/2024','DD/MM/YYYY'),'FMMonth')", "Março"},
        {"TO_CHAR(TO_DATE('05/03/2024','DD/MM/YYYY'),'MON/yy')", "MAR/24"},
        {"TO_CHAR(TO_DATE('05/03/24','DD/MM/RRRR'),'YYYY')", "2024"},
        {"TO_CHAR(TO_DATE('5 dezembro 2024','DD MONTH YYYY'),'DD/MM/YYYY')", "05/12/2024"},
        {"TO_CHAR(TRUNC(TO_DATE('15/08/2024 13:00','DD/MM/YYYY HH24:MI'),'MM'),'DD/MM/YYYY')", "01/08/2024"},
        {"TO_CHAR(ROUND(TO_DATE('15/08/2024 13:00','DD/MM/YYYY HH24:MI')),'DD/MM/YYYY')", "16/08/2024"},
        {"TO_CHAR(ADD_MONTHS(TO_DATE('31/01/2024','DD/MM/YYYY'),1),'DD/MM/YYYY')", "29/02/2024"},
        {"TO_CHAR(ADD_MONTHS(TO_DATE('29/02/2024','DD/MM/YYYY'),1),'DD/MM/YYYY')", "31/03/2024"},
        {"TO_CHAR(LAST_DAY(TO_DATE('10/02/2023','DD/MM/YYYY')),'DD/MM/YYYY')", "28/02/2023"},
        {"MONTHS_BETWEEN(TO_DATE('31/03/2024','DD/MM/YYYY'),TO_DATE('29/02/2024','DD/MM/YYYY'))", "1"},
        {"TRUNC(15.79, 1)", "15,7"},
        {"TRUNC(-15.79)", "-15"},
        // Whole numbers and short fractions, and a fraction that 15 significant digits carry into
        // the next unit.
        {"TRUNC(45726.0)", "45726"},
        {"TRUNC(45726.75) - 1", "45725"},
        {"TRUNC(-0.25)", "0"},
        {"TRUNC(123456789.9994)", "123456789"},
        {"TRUNC(2.9999999999999996)", "3"},
        {"ROUND(7.0, 2)", "7"},
        {"ROUND(2.5)", "3"},
        {"ROUND(-2.5)", "-3"},
        {"ROUND(1234.5678, 2)", "1234,57"},
        {"ROUND(1250, -2)", "1300"},
        // Values already at their places come back as they are, by a short cut that writes no text.
        {"ROUND(1234.57, 2)", "1234,57"},
        {"ROUND(0.1 + 0.2, 2)", "0,3"},
        {"ROUND(-2.675, 2)", "-2,68"},
        {"TRUNC(100.5, 1)", "100,5"},
        {"ROUND(100.5, 0)", "101"},
        {"DECODE(1, 1, 'um', 2, 'dois', 'outro')", "um"},
        {"DECODE('2', 1, 'um', 2, 'dois', 'outro')", "dois"},
        {"DECODE(3, 1, 'um', 'outro')", "outro"},
        {"DECODE(NULL, NULL, 'nulo', 'outro')", "nulo"},
        {"NVL2(NULL, 'a', 'b')", "b"},
        {"INSTR('banana', 'an')", "2"},
        {"INSTR('banana', 'an', 1, 2)", "4"},
        {"INSTR('banana', 'an', -1)", "4"},
        {"SUBSTR('abcdef', 0, 2)", "ab"},
        {"SUBSTR('abcdef', -3, 2)", "de"},
        {"SUBSTR('ação', 2, 2)", "çã"},
        {"NVL(SUBSTR('abc', 5), 'nada')", "nada"},
        {"LPAD('7', 3, '0')", "007"},
        {"LPAD('12345', 3)", "123"},
        {"RPAD('ab', 4, '*')", "ab**"},
        {"TRIM('  x  ')", "x"},
        {"LTRIM('0012', '0')", "12"},
        {"RTRIM('x  ')", "x"},
        {"GREATEST(3, 10, 2)", "10"},
        {"LEAST('b', 'a', 'c')", "a"},
        {"ABS(-4)", "4"},
        {"MOD(10, 3)", "1"},
        {"MOD(5, 0)", "5"},
        {"FLOOR(-1.5)", "-2"},
        {"CEIL(1.2)", "2"},
        {"SIGN(-3)", "-1"},
        {"REPLACE('a.b.c', '.')", "abc"},
        {"LENGTH('ação')", "4"},
        {"ASCII('A') || CHR(66)", "65B"},
        {"NULLIF(1, 1) || 'x'", "x"},
        {"COALESCE(NULL, NULL, 'c')", "c"},
    };
    // The wanted text passes through the driver adjustment, which changes it for the
    // TRUNC(2.9999999999999996) case and hands the others back as they are. The expression is
    // added to the message because the table rows have no other name.
    for (const Case& c : cases)
        EXPECT_EQ(Value(std::string("select ") + c.expr + " from dual"), TruncatedAsTheDriverDoes(NoPostgres(), c.expr, c.want))
            << c.expr;
}

// The kind of a function's result is kept in the cells it fills: an integer stays an integer, a
// date a date, whichever way the function got to it (its common cases straight from SQLite's
// values, the others through the driver's values).
TEST_P(OracleSqlTest, AFunctionGivesTheSameKindOfResultForItsCommonAndItsOtherArguments) {
    // Reads the cell straight from a prepared statement instead of a query field, so the stored
    // kind can be seen. A letter for the kind precedes the value: I, F, D or T. AsText writes a
    // decimal point, so "F 2.5" stands beside "T a1,5", where SQL itself made the text with a
    // comma.
    auto kind = [&](const std::string& expr) {
        auto st = conn->Prepare("select " + expr + " from dual");
        st->Step();
        DbValue v;
        st->ReadColumn(0, v);
        switch (v.kind) {
            case DbValue::Null: return std::string("null");
            // A date travels as a Float with a flag, so the flag has to be checked to tell it from
            // a plain number. That is why trunc of a date must give "D 45356" and not "I 45356",
            // although nothing is left after the point.
            case DbValue::Int: return "I " + v.AsText();
            case DbValue::Float: return std::string(v.isDate ? "D " : "F ") + v.AsText();
            default: return "T " + v.AsText();
        }
    };
    // As a day count this moment is 45356.5833333333, since 14 hours are 14/24 of a day. TRUNC
    // therefore gives 45356, and ROUND, past noon, gives 45357.
    const std::string dia = "to_date('05/03/2024 14:00', 'dd/mm/yyyy hh24:mi')";
    struct Case { std::string expr; const char* want; };
    // A whole result is kept as an integer even when the argument was written with a fraction, as
    // in round(7.0, 2). GREATEST and LEAST return the winning argument with its own kind, and a
    // null argument makes the result null. DECODE returns the chosen branch with that branch's
    // kind, or null when nothing matches and there is no default.
    const Case cases[] = {
        {"greatest(1, 2.5)", "F 2.5"},
        {"greatest(3, 2)", "I 3"},
        {"greatest(2, 2.0)", "I 2"},   // the first of equals
        {"greatest(0, -0.5)", "I 0"},
        {"least(1.5, 1, 7)", "I 1"},
        {"greatest(1, null, 3)", "null"},
        {"greatest(1, '5')", "I 5"},   // a text read as a number
        {"greatest('10', '9')", "T 9"},   // texts as texts
        {"greatest(" + dia + ", " + dia + " - 1)", "D 45356.5833333333"},
        {"trunc(2.7)", "I 2"},
        {"trunc(-2.7)", "I -2"},
        {"trunc(5)", "I 5"},
        {"trunc(45726.0)", "I 45726"},
        {"trunc(2.9999999999999996)", "I 3"},
        {"trunc(15.79, 1)", "F 15.7"},
        {"trunc(15.79, 0)", "I 15"},
        {"trunc(" + dia + ")", "D 45356"},
        {"trunc('7.5')", "I 7"},
        {"round(7.0, 2)", "I 7"},
        {"round(5, 2)", "I 5"},
        {"round(2.5)", "I 3"},
        {"round(9.755, 2)", "F 9.76"},
        {"round(" + dia + ")", "D 45357"},
        {"nullif(1, 1.0)", "null"},
        {"nullif(2.5, 1)", "F 2.5"},
        {"nullif(3, 0)", "I 3"},
        {"nullif(3, null)", "I 3"},
        {"nullif(null, 3)", "null"},
        {"decode('P', 'P', '%', 'V', '$')", "T %"},
        {"decode('V', 'P', 1, 'V', 2.5)", "F 2.5"},
        {"decode('A', 'P', 1, 0)", "I 0"},
        {"decode('A', 'P', 1)", "null"},
        {"decode(null, 'P', 'x', null, 'nulo', 'outro')", "T nulo"},
        {"decode('', 'P', 'x', 'vazio')", "T vazio"},   // an empty text is null
        {"decode('D', 'D', " + dia + ")", "D 45356.5833333333"},
        {"decode(2, '2', 'dois')", "T dois"},   // a number against texts: as texts
        {"decode('2', 2, 'dois')", "T dois"},   // a text against numbers: as numbers
        {"'a' || null || 'b'", "T ab"},
        {"null || ''", "null"},
        {"'a' || 1.5", "T a1,5"},
        {"to_char(5)", "T 5"},
        {"to_char(-12)", "T -12"},
        {"to_char(2.5)", "T 2,5"},
        {"to_char(1, 'FM9990D000')", "T 1,000"},
        {"to_char(" + dia + ", 'DD/MM/YYYY HH24:MI')", "T 05/03/2024 14:00"},
        {"substr(null, 1)", "null"},
        {"to_char(null, 'DD/MM/YYYY')", "null"},
        {"to_char('', 'FM9990D000')", "null"},
        {"upper('')", "null"},
    };
    for (const Case& c : cases) EXPECT_EQ(kind(c.expr), TruncatedAsTheDriverDoes(NoPostgres(), c.expr, c.want)) << c.expr;

    // One place of a statement formats a value of each row, repeated or not, with its model.
    Exec("create table numeros (ordem number, valor number, dia date)");
    // Neighbouring rows repeat a value (1 and 2, 3 and 4), row 5 has a null number, and row 6
    // returns to the value of row 1. A result carried over wrongly from an earlier row would show
    // in one of these steps.
    Exec("insert into numeros values (1, 1, null), (2, 1, null), (3, 2.5, " + dia + "), (4, 2.5, " + dia +
         "), (5, null, " + dia + " + 1), (6, 1, null), (7, 3, " + dia + ")");
    // Nulls add nothing but the separating blanks stay. Row 1 has no date and reads "1,000  1"
    // with two blanks, and row 5 has no number and so begins with a blank.
    auto q = Query("select to_char(valor, 'FM9990D000') || ' ' || to_char(dia, 'DD/MM HH24') || ' ' || to_char(ordem) t"
                   " from numeros order by ordem");
    q->Open();
    std::string textos;
    for (q->First(); !q->Eof(); q->Next()) textos += q->FieldByName("T")->AsString() + ";";
    EXPECT_EQ(textos, "1,000  1;1,000  2;2,500 05/03 14 3;2,500 05/03 14 4; 06/03 14 5;1,000  6;3,000 05/03 14 7;");
}

// One place of a statement joins texts of every length on its rows, short and long ones mixed,
// around the length up to which the text is made without memory of its own: each row gets its
// whole text, and a row of nulls none.
TEST_P(OracleSqlTest, AConcatenationGivesEachRowItsWholeTextWhateverTheLengthOfTheRowBefore) {
    Exec("create table partes (ordem number, a varchar2(4000), b varchar2(4000))");
    // Builds n characters by cycling through 23 letters from the given first one, so texto(3, 'a')
    // is "abc". The cycle keeps to plain letters and yields no quote, so the text can be pasted
    // between quotes in an INSERT.
    auto texto = [](int n, char primeira) {
        std::string t;
        for (int i = 0; i < n; ++i) t += static_cast<char>(primeira + i % 23);
        return t;
    };
    // With the dash, the pairs around 127 and 128 give totals of 255, 256 and 257; without it they
    // give 254, 255 and 256. Short rows follow long ones, such as 6 characters after 8000, so that
    // leftovers from the longer text would be noticed.
    const int tamanhos[][2] = {{3, 4}, {2000, 1999}, {127, 128}, {1, 1}, {128, 128}, {0, 5},
                               {127, 127}, {0, 0}, {254, 0}, {4000, 4000}, {6, 0}};
    std::vector<std::string> esperados;
    for (size_t i = 0; i < std::size(tamanhos); ++i) {
        const std::string a = texto(tamanhos[i][0], 'a'), b = texto(tamanhos[i][1], 'A');
        // An empty side is written as the bare word null, which makes the missing value explicit
        // in the INSERT.
        auto literal = [](const std::string& t) { return t.empty() ? std::string("null") : "'" + t + "'"; };
        // The loop index is stored as ordem, so reading the table in that order lines each row up
        // with the entry of the same index in esperados.
        Exec("insert into partes values (" + std::to_string(i) + ", " + literal(a) + ", " + literal(b) + ")");
        esperados.push_back(a + "-" + b);
    }
    auto q = Query("select a || '-' || b t, a || b ab from partes order by ordem");
    q->Open();
    size_t linha = 0;
    for (q->First(); !q->Eof(); q->Next(), ++linha) {
        // The assertion leaves the test before esperados and tamanhos are indexed past their end,
        // should the query return more rows than were inserted.
        ASSERT_LT(linha, esperados.size());
        EXPECT_EQ(q->FieldByName("T")->AsString(), esperados[linha]) << "row " << linha;
        // Derives the text without a dash by cutting out the character at the length of the first
        // part: "abc-ABCD" with length 3 becomes "abc" + "ABCD". For the pair 0 and 0 the second
        // cut starts exactly at the end of "-", which is allowed and gives an empty text.
        const std::string ab = esperados[linha].substr(0, tamanhos[linha][0]) + esperados[linha].substr(tamanhos[linha][0] + 1);
        EXPECT_EQ(q->FieldByName("AB")->AsString(), ab) << "row " << linha;
        // Just the row with both parts null has a null here. In the same row the T column is "-",
        // because the literal dash keeps that concatenation from being null.
        EXPECT_EQ(q->FieldByName("AB")->IsNull(), ab.empty()) << "row " << linha;
    }
    // Catches a result that ends early, which the checks inside the loop cannot notice.
    EXPECT_EQ(linha, esperados.size());
}

TEST_P(OracleSqlTest, BadValuesRaiseOracleErrors) {
    EXPECT_THROW(Value("select to_number('abc') from dual"), EDatabaseError);
    // The text fits the model, but February has no day 31. The date must be refused and not rolled
    // over into March.
    EXPECT_THROW(Value("select to_date('31/02/2024','dd/mm/yyyy') from dual"), EDatabaseError);
    try {
        Value("select to_date('10/13/2024','dd/mm/yyyy') from dual");
        // Reached when the statement raised nothing. FAIL leaves the test, so the missing error is
        // reported here and not passed over.
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find("ORA-01843"), std::string::npos) << e.Message();
    }
}

// TO_NUMBER of a text with no model reads the session's decimal comma; a group separator needs
// a model, so a text holding both separators is refused, as a sum of stored amounts meets it.
TEST_P(OracleSqlTest, ToNumberWithoutModelReadsTheDecimalCommaAndRefusesGroupSeparators) {
    struct Case { const char* text; const char* want; };   // want "" = ORA-01722
    // Blanks around the number are ignored, and a missing zero before the comma is accepted, so
    // ',5' reads as 0,5. A comma without digits, a second comma or a trailing letter makes the
    // whole text unreadable; there is no partial reading such as 823,45 from '823,45x'.
    const Case cases[] = {
        {"823,45", "823,45"}, {"1234,56", "1234,56"}, {"500", "500"}, {" -0,5 ", "-0,5"}, {",5", "0,5"},
        {"1.234,56", ""}, {"1,234.56", ""}, {"12,3,4", ""}, {",", ""}, {"823,45x", ""}, {"abc", ""},
    };
    for (const Case& c : cases) {
        const std::string sql = std::string("select to_number('") + c.text + "') from dual";
        // A wanted text whose first character is the terminating zero is empty, which sends the
        // case on to the error check below.
        if (*c.want) {
            EXPECT_EQ(Value(sql), c.want) << c.text;
            continue;
        }
        try {
            Value(sql);
            // Records the failure without leaving the test, so the remaining texts are still
            // tried.
            ADD_FAILURE() << c.text << " was read";
        } catch (const EDatabaseError& e) {
            EXPECT_NE(e.Message().find("ORA-01722"), std::string::npos) << c.text << ": " << e.Message();
        }
    }
    Exec("create table complemento (c varchar2(20))");
    Exec("insert into complemento values ('800,00')");
    Exec("insert into complemento values ('23,45')");
    // Each stored text is converted before it is added: 800 + 23.45 = 823,45.
    EXPECT_EQ(Value("select sum(to_number(c)) from complemento"), "823,45");
    Exec("insert into complemento values ('1.234,56')");
    // One unreadable row makes the whole sum fail. It is neither skipped nor counted as zero,
    // although the other two rows are fine.
    EXPECT_THROW(Value("select sum(to_number(c)) from complemento"), EDatabaseError);
}

TEST_P(OracleSqlTest, RownumLimitsAndNumbersRows) {
    auto rows = [&](const std::string& sql) {
        auto q = Query(sql);
        q->Open();
        return q->RecordCount();
    };
    EXPECT_EQ(rows("select * from vorna.vorna_session where rownum = 1"), 1);
    // The limit and the ORDER BY stand in the same statement, and the check is on the number of
    // rows alone: 2 of the 3 seeded ones.
    EXPECT_EQ(rows("select * from vorna.vorna_session where rownum <= 2 order by n_value"), 2);
    EXPECT_EQ(rows("select * from vorna.vorna_session where name like '*BDE*%' and rownum < 2"), 1);
    // ROWNUM counts rows that pass the other conditions as well. The 'X' row was inserted last,
    // yet it is the first one accepted and so has number 1. Limiting to one row before the name is
    // tested could find nothing.
    EXPECT_EQ(rows("select * from vorna.vorna_session where rownum = 1 and name like 'X%'"), 1);
    EXPECT_EQ(Value("select count(*) from (select name from vorna.vorna_session where rownum <= 1) t"), "1");
    auto q = Query("select rownum n, name from vorna.vorna_session");
    q->Open();
    // Moving to the last row reads the highest number given, which equals the count of the three
    // seeded rows.
    q->Last();
    EXPECT_EQ(q->FieldByName("N")->AsInteger(), 3);
}

TEST_P(OracleSqlTest, CommentsGluedToKeywordsAndDualNoOps) {
    EXPECT_EQ(Value("Select/*PRG #7990*/ count(*) from/**/vorna.vorna_session"), "3");
    // Assigning the column to itself must run without an error and leave the table's single row as
    // it was, which the next line checks by reading 'X'.
    Exec("UPDATE DUAL SET DUMMY = DUMMY");
    EXPECT_EQ(Value("select dummy from vorna.dual"), "X");
}

TEST_P(OracleSqlTest, QuotedNamesAndStringsAreNeverChanged) {
    // The literal contains a function name, a concatenation operator and SYSDATE, all of which
    // mean something outside quotes. It must come back character by character.
    EXPECT_EQ(Value("select 'vorna.pkg_vorna.get_no_insert || sysdate' from dual"), "vorna.pkg_vorna.get_no_insert || sysdate");
    auto q = Query("select 1 \"Minúsculo\" from dual");
    q->Open();
    // A quoted alias keeps its case and its accent, where an unquoted one would be folded to upper
    // case.
    EXPECT_EQ(q->Fields()[0]->FieldName(), "Minúsculo");
}

TEST_P(OracleSqlTest, LinkedTablesAndAliasesInDeleteAndUpdate) {
    // The @master suffix belongs to the table's name, and the statements below repeat it. CREATE,
    // INSERT, UPDATE, SELECT and DELETE must all resolve it to the same table.
    Exec("create table vorna_fin.banco@master (cod_banco number(5), nome varchar2(40))");
    Exec("insert into vorna_fin.banco@master values (1, 'a')");
    // The alias qualifies both the assigned column and the condition, so it has to work on the
    // left side of SET as well as in WHERE.
    Exec("update vorna_fin.banco@master b set b.nome = 'b' where b.cod_banco = 1");
    EXPECT_EQ(Value("select nome from vorna_fin.banco@master"), "b");
    Exec("delete from vorna_fin.banco@master b where b.cod_banco = 1");
    EXPECT_EQ(Value("select count(*) from vorna_fin.banco@master"), "0");
}

// As on Oracle, "VORNA_FIN.TITULO_RECEBER" without alias is also "TITULO_RECEBER".
TEST_P(OracleSqlTest, SchemaQualifiedTablesAreAlsoNamedByTheirBareName) {
    Exec("create table vorna_fin.titulo_receber (sequencial_titulo_receber number, empresa number, valor number)");
    Exec("create table vorna_fis.empresa (codigo number, codigo_historico_recebimento number, codigo_indice number)");
    Exec("create table vorna_fin.indice (codigo number, nome varchar2(10))");
    Exec("create table vorna_fin.banco@master (cod_banco number, nome varchar2(10))");
    Exec("insert into vorna_fin.titulo_receber values (1001, 1, 1234.5)");
    Exec("insert into vorna_fis.empresa values (1, 10, 3)");
    Exec("insert into vorna_fin.indice values (3, 'IGPM')");
    Exec("insert into vorna_fin.banco@master values (341, 'ITAU')");
    struct Case { const char* sql; const char* want; };
    // Value returns the first column, which is why titulo_receber.* gives 1001. In the EXISTS case
    // the inner query refers to the outer table by its bare name. In the last case the alias
    // empresa stands for titulo_receber while the real empresa table is called e, so empresa.valor
    // must follow the alias and give 1234,5.
    const Case cases[] = {
        {"SELECT TITULO_RECEBER.VALOR FROM VORNA_FIN.TITULO_RECEBER", "1234,5"},
        {"select empresa.codigo_historico_recebimento || '/' || indice.nome from vorna_fin.indice, vorna_fis.empresa"
         " where indice.codigo = empresa.codigo_indice", "10/IGPM"},
        {"select titulo_receber.* from vorna_fin.titulo_receber", "1001"},
        {"select vorna_fin.titulo_receber.valor from vorna_fin.titulo_receber", "1234,5"},
        {"select banco.nome from vorna_fin.banco@master", "ITAU"},
        {"select count(*) from vorna_fis.empresa where exists"
         " (select 1 from vorna_fin.titulo_receber where titulo_receber.empresa = empresa.codigo)", "1"},
        {"select titulo_receber.valor from vorna_fin.titulo_receber left join vorna_fis.empresa"
         " on empresa.codigo = titulo_receber.empresa where empresa.codigo_indice = 3", "1234,5"},
        // A column alias does not hide the table.
        {"select empresa.codigo as titulo_receber from vorna_fis.empresa, vorna_fin.titulo_receber"
         " where titulo_receber.empresa = empresa.codigo", "1"},
        // Statements that alias keep their aliases, also an alias that is a bare name.
        {"select t.valor from vorna_fin.titulo_receber t", "1234,5"},
        {"select titulo_receber.valor from vorna_fin.titulo_receber titulo_receber", "1234,5"},
        {"select empresa.n from (select count(*) n from vorna_fis.empresa) empresa", "1"},
        {"select empresa.valor from vorna_fis.empresa e, vorna_fin.titulo_receber empresa where empresa.empresa = e.codigo",
         "1234,5"},
    };
    for (const Case& c : cases) {
        // Catching inside the loop names the failing statement and lets the other cases run, where
        // an escaping exception would end the test at the first refusal.
        try {
            EXPECT_EQ(Value(c.sql), c.want) << c.sql;
        } catch (const EDatabaseError& e) {
            ADD_FAILURE() << c.sql << ": " << e.Message();
        }
    }
    // The bare table name qualifies the column on both sides of the assignment and in the
    // condition. The stored 1234.5 becomes 1235.5.
    Exec("update vorna_fin.titulo_receber set titulo_receber.valor = titulo_receber.valor + 1"
         " where titulo_receber.sequencial_titulo_receber = 1001");
    EXPECT_EQ(Value("select valor from vorna_fin.titulo_receber"), "1235,5");
    Exec("delete vorna_fin.titulo_receber where titulo_receber.sequencial_titulo_receber = 1001");
    EXPECT_EQ(Value("select count(*) from vorna_fin.titulo_receber"), "0");
}

}  // namespace vorna::test

namespace vorna::test {

TEST_P(OracleSqlTest, NumberColumnsRoundToTheirScaleAndRefuseOverflow) {
    Exec("create table vorna_fin.work_baixa (valor number(5,2), quantidade number(3), livre number)");
    // 1.005 has no exact binary form and its nearest double lies just below it, so rounding that
    // double as it stands would give 1,00. The expected 1,01 asks for decimal rounding. The column
    // without a declared precision keeps all its digits.
    Exec("insert into vorna_fin.work_baixa values (1.005, 2.5, 1.23456)");
    EXPECT_EQ(Value("select valor || ' ' || quantidade || ' ' || livre from vorna_fin.work_baixa"), "1,01 3 1,23456");
    Exec("update vorna_fin.work_baixa set valor = 123.456");
    EXPECT_EQ(Value("select valor from vorna_fin.work_baixa"), "123,46");
    try {
        // number(5,2) leaves 5 - 2 = 3 digits before the comma, so 999.99 is the largest value
        // that fits. Extra decimals are rounded away, as 123.456 was, but an extra whole digit is
        // an error.
        Exec("update vorna_fin.work_baixa set valor = 1000");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find("ORA-01438"), std::string::npos) << e.Message();
    }
    EXPECT_THROW(Exec("insert into vorna_fin.work_baixa (quantidade) values (1000)"), EDatabaseError);
    // The refused INSERT must leave no row behind, so the row from the start of the test is still
    // the only one.
    EXPECT_EQ(Value("select count(*) from vorna_fin.work_baixa"), "1");
}

}  // namespace vorna::test

namespace vorna::test {

TEST_P(OracleSqlTest, AllTabColumnsListsTheMappedTablesAndViewsInUpperCase) {
    Exec("create table vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade number(10), campo_livre varchar2(25))");
    Exec("create view vorna_fin.v_modalidade as select campo_livre from vorna_fin.titulo_pagar_modalidade");
    Exec("create table vorna_fin.banco@master (codigo_banco number(5))");
    Exec("create table solta (coluna number)");
    // Sorting by the joined text puts NAME before N_VALUE, because 'A' comes before '_' in
    // character order. The expected list depends on that.
    auto q = Query("select owner || '.' || table_name || '.' || column_name c from all_tab_columns order by 1");
    q->Open();
    std::vector<std::string> linhas;
    // Reading starts without a call to First, since Open already stands on the first row.
    for (; !q->Eof(); q->Next()) linhas.push_back(q->Fields()[0]->AsString());
    // The session table of the fixture, the new table, its view; the linked table and the
    // table outside any schema are not listed.
    EXPECT_EQ(linhas, (std::vector<std::string>{"VORNA.VORNA_SESSION.C_VALUE", "VORNA.VORNA_SESSION.NAME",
                                                "VORNA.VORNA_SESSION.N_VALUE",
                                                "VORNA_FIN.TITULO_PAGAR_MODALIDADE.CAMPO_LIVRE",
                                                "VORNA_FIN.TITULO_PAGAR_MODALIDADE.ID_TITULO_PAGAR_MODALIDADE",
                                                "VORNA_FIN.V_MODALIDADE.CAMPO_LIVRE"}));
    // A bound name matches exactly: lower case and look-alikes find nothing.
    auto busca = Query("SELECT COUNT(1) FROM ALL_TAB_COLUMNS WHERE OWNER = 'VORNA_FIN' AND "
                       "TABLE_NAME = 'TITULO_PAGAR_MODALIDADE' AND COLUMN_NAME = :COLUMN_NAME");
    // The last name carries quotes and an OR. As a bound value it is compared as one piece of
    // text, so it finds 0 columns; pasted into the statement it would have changed the condition.
    for (const auto& [nome, achados] : {std::pair{"CAMPO_LIVRE", 1}, {"campo_livre", 0}, {"X' OR '1'='1", 0}}) {
        // The query is closed before the parameter changes, so each Open runs again with the new
        // name. COUNT returns a row even when nothing matches, which makes Fields()[0] readable
        // for the zero cases too.
        busca->Close();
        busca->ParamByName("COLUMN_NAME").SetAsString(nome);
        busca->Open();
        EXPECT_EQ(busca->Fields()[0]->AsInteger(), achados) << nome;
    }
}

}  // namespace vorna::test

namespace vorna::test {

// LISTAGG ... WITHIN GROUP (ORDER BY ...): each group's values joined in the order asked, nulls
// left out, DISTINCT and the distinct subquery (the form that stands for WM_CONCAT) alike.
TEST_P(OracleSqlTest, ListaggJoinsEachGroupsValuesInTheOrderAsked) {
    Exec("create table vorna_fin.nota (grupo number, especie varchar2(5), valor number, seq number)");
    // Group 1 is inserted out of order and its last row has neither especie nor seq, so both
    // sorting and null handling are needed. Group 3 has no especie at all.
    const char* rows[] = {"1, 'DP', 10, 3", "1, 'CH', 9, 1", "1, 'DP', 1.5, 2", "1, null, 7, null",
                          "2, 'BO', null, 5", "3, null, null, 1"};
    for (const char* r : rows) Exec(std::string("insert into vorna_fin.nota values (") + r + ")");
    struct Case { const char* select; const char* want; };
    // Sorting goes by the value and not by its text, so 10 follows 9. Null keys come last in
    // ascending order and first in descending order unless NULLS FIRST or LAST says otherwise,
    // which is why '-7' leads the list by seq desc. A joined expression such as especie || '-' ||
    // valor is not null when one part is, so that row stays in. Without a separator the values are
    // simply put together, as in "123".
    const Case cases[] = {
        {"listagg(especie, ',') within group (order by especie)", "CH,DP,DP"},
        {"listagg(especie, ',') within group (order by especie desc)", "DP,DP,CH"},
        {"listagg(DISTINCT especie, ',') within group (order by especie)", "CH,DP"},
        {"listagg(valor, '; ') within group (order by valor)", "1,5; 7; 9; 10"},
        {"listagg(especie || '-' || valor, ' ') within group (order by seq desc)", "-7 DP-10 DP-1,5 CH-9"},
        {"listagg(valor, '/') within group (order by seq nulls first, valor)", "7/9/1,5/10"},
        {"listagg(valor, '/') within group (order by seq desc nulls last)", "10/1,5/9/7"},
        {"listagg(seq) within group (order by seq)", "123"},
        {"nvl(listagg(especie, ',') within group (order by especie), '-') || '|' || "
         "listagg(valor, ',') within group (order by valor desc)", "CH,DP,DP|10,9,7,1,5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Value(std::string("select ") + c.select + " from vorna_fin.nota where grupo = 1"), c.want) << c.select;

    // The inner DISTINCT leaves DP, CH and a null for group 1, and the null is dropped on joining.
    // Group 3 still has its row, with nothing after the colon.
    auto q = Query("select grupo, listagg(especie, ',') within group (order by especie) especies "
                   "from (select distinct grupo, especie from vorna_fin.nota) group by grupo order by grupo");
    q->Open();
    std::vector<std::string> got;
    for (; !q->Eof(); q->Next()) got.push_back(q->FieldByName("GRUPO")->AsString() + ":" + q->FieldByName("ESPECIES")->AsString());
    EXPECT_EQ(got, (std::vector<std::string>{"1:CH,DP", "2:BO", "3:"}));
    auto nulls = Query("select listagg(especie, ',') within group (order by especie) x from vorna_fin.nota where grupo = 3");
    nulls->Open();
    // AsString gives an empty text for this case, so IsNull is what shows that a group made up of
    // nulls yields null.
    EXPECT_TRUE(nulls->FieldByName("X")->IsNull());
}

// The models the payment receipts print with: month names in Portuguese padded to nine
// characters, amounts with group and decimal separators, four-digit years read as RR, and RPAD.
TEST_P(OracleSqlTest, ReceiptFormatsComeOutAsOracleGivesThem) {
    const std::string d = "TO_DATE('20/03/2025','DD/MM/YYYY')";
    struct Case { std::string expr; const char* want; };
    // Names are padded by characters and not bytes: MARÇO gets four blanks to reach nine,
    // FEVEREIRO needs none, and QUINTA-FEIRA gets one to reach thirteen. FM removes the padding.
    // RPAD also shortens, cuts a fractional length (4.7 counts as 4), and gives null for length 0
    // or an empty filler. TO_DATE of a value that is already a date goes through its session text,
    // so 14:30 is lost and 00:00 remains.
    const Case cases[] = {
        {"TO_CHAR(" + d + ",'MONTH','NLS_DATE_LANGUAGE=PORTUGUESE') || '|'", "MARÇO    |"},
        {"TO_CHAR(" + d + ",'Month','nls_date_language = portuguese') || '|'", "Março    |"},
        {"TO_CHAR(" + d + ",'FMMONTH','NLS_DATE_LANGUAGE=PORTUGUESE') || '|'", "MARÇO|"},
        {"TO_CHAR(" + d + ",'MONTH','NLS_DATE_LANGUAGE=''BRAZILIAN PORTUGUESE''') || '|'", "MARÇO    |"},
        {"TO_CHAR(TO_DATE('10/02/2025','DD/MM/YYYY'),'MONTH','NLS_DATE_LANGUAGE=PORTUGUESE') || '|'", "FEVEREIRO|"},
        {"TO_CHAR(TO_DATE('01/05/2025','DD/MM/YYYY'),'MONTH','NLS_DATE_LANGUAGE=PORTUGUESE') || '|'", "MAIO     |"},
        {"TO_CHAR(" + d + ",'DAY','NLS_DATE_LANGUAGE=PORTUGUESE') || '|'", "QUINTA-FEIRA |"},
        {"trim(TO_CHAR(" + d + ",'MONTH','NLS_DATE_LANGUAGE=PORTUGUESE'))", "MARÇO"},
        {"upper('São Paulo')||', '||TO_CHAR(" + d + ",'DD') ||' de '|| TO_CHAR(" + d +
             ",'MONTH','NLS_DATE_LANGUAGE=PORTUGUESE') ||' de '|| TO_CHAR(" + d + ",'YYYY')",
         "SÃO PAULO, 20 de MARÇO     de 2025"},
        {"TO_CHAR(1300,'FM99G999G990D00')", "1.300,00"},
        {"TO_CHAR(500,'FM99G999G990D00')", "500,00"},
        {"TO_CHAR(0.5,'FM99G999G990D00')", "0,50"},
        {"TO_CHAR(2.345,'FM99G999G990D00')", "2,35"},
        {"TO_CHAR(1234567.891,'FM99G999G990D00')", "1.234.567,89"},
        {"TO_CHAR(99999999.99,'FM99G999G990D00')", "99.999.999,99"},
        {"TO_CHAR(-800,'FM99G999G990D00')", "-800,00"},
        {"TO_CHAR('1300,5','FM99G999G990D00')", "1.300,50"},
        {"TO_CHAR(1300,'FM99G999G990D00','NLS_NUMERIC_CHARACTERS='',.''')", "1.300,00"},
        {"TO_CHAR(TO_DATE('05/03/2025 14:30','DD/MM/YYYY HH24:MI'),'dd/mm/rrrr')", "05/03/2025"},
        {"TO_CHAR(TO_DATE('05/03/25','dd/mm/rrrr'),'dd/mm/yyyy')", "05/03/2025"},
        {"TO_CHAR(TO_DATE('5/3/1975','dd/mm/rrrr'),'dd/mm/yyyy')", "05/03/1975"},
        {"TO_CHAR(TO_DATE(TO_DATE('05/03/2025 14:30','DD/MM/YYYY HH24:MI'),'dd/mm/rrrr'),'dd/mm/yyyy hh24:mi')",
         "05/03/2025 00:00"},
        {"RPAD('Dinheiro',12,' ') || '|'", "Dinheiro    |"},
        {"RPAD('Transferência',5)", "Trans"},
        {"RPAD('ação',6,'*')", "ação**"},
        {"RPAD('ab',7,'xy')", "abxyxyx"},
        {"RPAD('abc',4.7) || '|'", "abc |"},
        {"RPAD(12.5,6,'0')", "12,500"},
        {"RPAD(TO_DATE('05/03/2025','DD/MM/YYYY'),12,'*')", "05/03/2025**"},
        {"NVL(RPAD(NULL,5,' '),'nulo')", "nulo"},
        {"NVL(RPAD('abc',0),'nulo')", "nulo"},
        {"NVL(RPAD('abc',5,''),'nulo')", "nulo"},
        {"'Tipo: '||rpad(NULL,30,' ')", "Tipo: "},
    };
    for (const Case& c : cases) EXPECT_EQ(Value("select " + c.expr + " from dual"), c.want) << c.expr;

    // The first two are an unknown language name and a setting without its parameter name. Such a
    // third argument must raise an error and not be ignored in favour of the session's settings.
    for (const char* bad : {"TO_CHAR(SYSDATE,'MONTH','NLS_DATE_LANGUAGE=KLINGON')", "TO_CHAR(SYSDATE,'MONTH','PORTUGUESE')",
                            "TO_CHAR(1,'FM990D00','NLS_NUMERIC_CHARACTERS=''.,''')"}) {
        try {
            Value(std::string("select ") + bad + " from dual");
            ADD_FAILURE() << bad;
        } catch (const EDatabaseError& e) {
            EXPECT_NE(e.Message().find("ORA-12702"), std::string::npos) << bad << ": " << e.Message();
        }
    }
}

// The receipts' statements: texts built over a union of payment events, and the date of issue
// from a parameter, or the server's date when it is empty.
TEST_P(OracleSqlTest, ReceiptStatementsBuildTheirTextsFromColumnsAndParameters) {
    Exec("create table vorna_fin.evento (descricao varchar2(40), documento varchar2(40), data date, "
         "valor_liquido number(15,2))");
    Exec("insert into vorna_fin.evento values ('Pagamento Banco', '(DEP) 123', to_date('05/03/2025','dd/mm/yyyy'), 1300)");
    // A null description and an amount below 1 are the edge cases: the label must survive without
    // padding, and 0.5 must print with its leading zero as 0,50.
    Exec("insert into vorna_fin.evento values (null, '(OCOR.)', to_date('06/03/2025 10:00','dd/mm/yyyy hh24:mi'), 0.5)");
    // The second half of the union has the condition 1 = 0 and adds no rows, but its columns must
    // still match the first half. The outer expressions use the derived table's alias in varying
    // case.
    auto q = Query("select ('Tipo: '||rpad(tabela.descricao,30,' '))tipo, "
                   "('Documento: '||rpad(tabela.Documento,35,' '))documento, "
                   "('Data: '||to_char(Tabela.Data,'dd/mm/rrrr'))data, "
                   "('Valor : '||TO_CHAR(tabela.Valor_Liquido,'FM99G999G990D00'))valor "
                   "from (select descricao, documento, data, valor_liquido from vorna_fin.evento "
                   "union all select descricao, documento, data, valor_liquido from vorna_fin.evento where 1 = 0) tabela "
                   "order by tabela.data");
    q->Open();
    std::vector<std::string> rows;
    for (; !q->Eof(); q->Next())
        rows.push_back(q->FieldByName("TIPO")->AsString() + "|" + q->FieldByName("DOCUMENTO")->AsString() + "|" +
                       q->FieldByName("DATA")->AsString() + "|" + q->FieldByName("VALOR")->AsString());
    // The padding follows from the declared widths: 30 - 15 characters leaves 15 blanks for the
    // description, 35 - 9 leaves 26 and 35 - 7 leaves 28 for the documents. In the second row RPAD
    // of null is null, so the label stands alone with no blanks added.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Tipo: Pagamento Banco" + std::string(15, ' ') + "|Documento: (DEP) 123" + std::string(26, ' ') +
                            "|Data: 05/03/2025|Valor : 1.300,00",
                        "Tipo: |Documento: (OCOR.)" + std::string(28, ' ') + "|Data: 06/03/2025|Valor : 0,50"}));

    SetServerClock(EncodeDateTime(2025, 3, 10, 9, 30, 0));
    // The parameter is named three times in the statement but bound once below, so the one value
    // must reach all three places. TRIM removes the blanks that the MONTH model adds, which would
    // otherwise stand between "MARÇO" and " de".
    auto emissao = Query("select TO_CHAR( nvl(:data, SYSDATE) ,'DD') ||' de '||trim(TO_CHAR( nvl(:data, SYSDATE),'MONTH',"
                         "'NLS_DATE_LANGUAGE=PORTUGUESE')) ||' de '|| TO_CHAR(nvl(:data, sysdate),'YYYY') ATUAL_EMISSAO "
                         "from dual");
    emissao->ParamByName("data").SetAsDateTime(EncodeDate(2025, 2, 5));
    emissao->Open();
    EXPECT_EQ(emissao->FieldByName("ATUAL_EMISSAO")->AsString(), "05 de FEVEREIRO de 2025");
    emissao->Close();
    // Clearing the parameter makes it null, so NVL falls through to SYSDATE, which was fixed above
    // at 10/03/2025.
    emissao->ParamByName("data").Clear();
    emissao->Open();
    EXPECT_EQ(emissao->FieldByName("ATUAL_EMISSAO")->AsString(), "10 de MARÇO de 2025");
    ResetServerClock();
}

// ROWNUM outside a WHERE limit numbers the rows in the order an ordered subquery gives them, so
// "the first and second row by movement" can be picked out one level up.
TEST_P(OracleSqlTest, RownumOverAnOrderedSubqueryFollowsItsOrder) {
    Exec("create table vorna_fin.pagamento (titulo number(10), movimento number(10), moeda number(5))");
    // The movements of title 1 go in as 30, 10, 20, so numbering by insertion order would give 7,
    // 5, 6 instead of the wanted 5, 6, 7. The row of title 2 must be filtered out before the
    // numbering.
    for (const char* r : {"1, 30, 7", "1, 10, 5", "2, 5, 9", "1, 20, 6"})
        Exec(std::string("insert into vorna_fin.pagamento values (") + r + ")");
    auto q = Query("select rownum n, moeda from (select moeda from vorna_fin.pagamento where titulo = :t "
                   "order by movimento)");
    q->ParamByName("t").SetAsInteger(1);
    q->Open();
    std::vector<std::string> got;
    for (; !q->Eof(); q->Next()) got.push_back(q->FieldByName("N")->AsString() + ":" + q->FieldByName("MOEDA")->AsString());
    EXPECT_EQ(got, (std::vector<std::string>{"1:5", "2:6", "3:7"}));
    // The row number gets the alias linha one level down, and the outer query filters on that.
    // Testing ROWNUM = 2 directly would find nothing, because a row receives its number on being
    // accepted and the first candidate has number 1. In descending order the movements 30, 20, 10
    // give 7, 6, 5.
    const std::string nth = "select moeda from (select rownum linha, moeda from (select moeda from vorna_fin.pagamento "
                            "where titulo = 1 order by movimento desc)) where linha = ";
    EXPECT_EQ(Value(nth + "1"), "7");
    EXPECT_EQ(Value(nth + "2"), "6");
    // No ninth row exists. A subquery used as a value gives null when it finds no row, and NVL
    // turns that into 0.
    EXPECT_EQ(Value("select nvl((" + nth + "9), 0) from dual"), "0");
}

// A list of receipts made of distinct selections joined by UNION, wrapped to carry the total and
// the count of every row beside each one (window aggregates run as they stand), then filtered by
// kind (0: every kind) and ordered by date.
TEST_P(OracleSqlTest, UnionWrappedWithWindowTotalsAndAKindFilter) {
    Exec("create table vorna_fin.baixa_a (data date, tipo number(3), valor number(15,2))");
    Exec("create table vorna_fin.baixa_b (data date, tipo number(3), valor number(15,2))");
    Exec("insert into vorna_fin.baixa_a values (to_date('21/03/2025','dd/mm/yyyy'), 2, 1513.30)");
    // An exact copy of the row above, which DISTINCT and UNION must reduce to one. Counting it
    // twice would raise the total by 1513.30 and the quantity to 4.
    Exec("insert into vorna_fin.baixa_a values (to_date('21/03/2025','dd/mm/yyyy'), 2, 1513.30)");
    Exec("insert into vorna_fin.baixa_b values (to_date('20/03/2025','dd/mm/yyyy'), 3, 80)");
    Exec("insert into vorna_fin.baixa_b values (to_date('20/03/2025','dd/mm/yyyy'), 4, 400)");
    // The window aggregates are worked out after WHERE, so they cover the rows that pass the
    // filter and not the whole union. For kind 0 the total is 1513.30 + 80 + 400 = 1993,3 over 3
    // rows; for kind 2 it is 1513,3 over 1. The parameter stands twice in the statement and is
    // bound once.
    auto q = Query("SELECT V.*, SUM( V.VALOR ) OVER() VALOR_TOTAL, COUNT( 1 )     OVER() QUANTIDADE_TOTAL FROM ( "
                   "SELECT DISTINCT DATA, TIPO, VALOR FROM VORNA_FIN.BAIXA_A UNION "
                   "SELECT DISTINCT DATA, TIPO, VALOR FROM VORNA_FIN.BAIXA_B ) V "
                   "WHERE ( :TIPO = 0 OR V.TIPO = :TIPO ) ORDER BY V.DATA, V.TIPO");
    struct Case { int tipo; std::vector<std::string> rows; };
    const Case cases[] = {
        {0, {"20/03/2025 3 80 1993,3 3", "20/03/2025 4 400 1993,3 3", "21/03/2025 2 1513,3 1993,3 3"}},
        {2, {"21/03/2025 2 1513,3 1513,3 1"}},
        {9, {}},
    };
    for (const Case& c : cases) {
        q->Close();
        q->ParamByName("TIPO").SetAsInteger(c.tipo);
        q->Open();
        std::vector<std::string> got;
        for (; !q->Eof(); q->Next()) {
            std::string row;
            for (const char* f : {"DATA", "TIPO", "VALOR", "VALOR_TOTAL", "QUANTIDADE_TOTAL"})
                row += (row.empty() ? "" : " ") + q->FieldByName(f)->AsString();
            got.push_back(row);
        }
        EXPECT_EQ(got, c.rows) << "kind " << c.tipo;
    }
}

}  // namespace vorna::test
