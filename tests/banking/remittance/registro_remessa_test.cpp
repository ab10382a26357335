// The record writer: the steps of a field, layout checks and records read from their sources.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "banking/remittance/U_RegistroRemessa.h"
#include "platform/base/Text.h"
#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"

using namespace vorna;

namespace {

// A row of named values, the shape a query row has for the writer.
class Row : public RecordSource {
public:
    Row(std::initializer_list<std::pair<const char*, RecordValue>> cols) : cols_(cols.begin(), cols.end()) {}
    int ColumnIndex(std::string_view name) const override {
        for (size_t i = 0; i < cols_.size(); ++i)
            if (cols_[i].first == name) return static_cast<int>(i);
        return -1;
    }
    void Read(int i, RecordValue& out) const override { out = cols_[static_cast<size_t>(i)].second; }
    void Put(const char* name, RecordValue v) { cols_[static_cast<size_t>(ColumnIndex(name))].second = std::move(v); }
private:
    std::vector<std::pair<const char*, RecordValue>> cols_;
};

struct StepCase {
    const char* what;
    RecordValue value;
    int width;
    std::vector<Step> steps;
    std::string expected;
};

}  // namespace

TEST(RecordSteps, EachKindTurnsTheValueIntoItsField) {
    const TDateTime day = EncodeDateTime(2025, 3, 12, 7, 5, 9);
    const StepCase cases[] = {
        {"zeros pad on the left", RecordValue::Text("123"), 6, {N}, "000123"},
        {"zeros never cut", RecordValue::Text("1234567"), 6, {N}, "1234567"},
        {"blanks pad on the right", RecordValue::Text("ab"), 4, {A}, "ab  "},
        {"blanks count characters", RecordValue::Text("ação"), 6, {A}, "ação  "},
        {"text(30): cut, upper a-z, pad, then accents",
         RecordValue::Text("Metalúrgica São João Ltda"), 30, {T1}, "METALuRGICA SaO JOaO LTDA     "},
        {"stripped text(30): accents first",
         RecordValue::Text("Metalúrgica São João Ltda"), 30, {T2}, "METALURGICA SAO JOAO LTDA     "},
        {"text cuts a long name", RecordValue::Text("abcdefgh"), 5, {T1}, "ABCDE"},
        {"line breaks become blanks before filling", RecordValue::Text("ABC\r\nDEF"), 10, {A}, "ABC  DEF  "},
        {"tab and DEL become blanks", RecordValue::Text("a\tb\x7F"), 4, {A}, "a b "},
        {"first k then zeros", RecordValue::Text("01310-100"), 8, {First(5), N}, "00001310"},
        {"digits", RecordValue::Text("11.222.333/0001-81"), 14, {Digits, N}, "11222333000181"},
        {"upper keeps accented letters", RecordValue::Text("são"), 3, {Upper}, "SãO"},
        {"trim then blanks", RecordValue::Text("  D  "), 3, {Trimmed, A}, "D  "},
        {"null text gives blanks", RecordValue::Null(), 3, {A}, "   "},
        {"cents pads to the width", RecordValue::Number(93.0), 10, {Cents}, "0000009300"},
        {"cents round halves away from zero", RecordValue::Number(0.125), 3, {Cents}, "013"},
        {"cents of a long amount are never cut", RecordValue::Number(1234567.89), 5, {Cents}, "123456789"},
        {"cents round down below a half", RecordValue::Number(12.344), 6, {Cents}, "001234"},
        {"cents round up above a half", RecordValue::Number(12.346), 6, {Cents}, "001235"},
        {"negative cents round away from zero", RecordValue::Number(-12.346), 7, {Cents}, "00-1235"},
        {"negative cents below a half", RecordValue::Number(-0.004), 2, {Cents}, "00"},
        {"cents of a text amount", RecordValue::Text("1,30"), 5, {Cents}, "00130"},
        {"cents of nothing", RecordValue::Null(), 4, {Cents}, "0000"},
        {"number as text", RecordValue::Number(17), 5, {N}, "00017"},
        {"DDMMYYYY", RecordValue::Date(day), 8, {DDMMYYYY}, "12032025"},
        {"YYYYMMDD", RecordValue::Date(day), 8, {YYYYMMDD}, "20250312"},
        {"YYMMDD", RecordValue::Date(day), 6, {YYMMDD}, "250312"},
        {"DDMMYY", RecordValue::Date(day), 6, {DDMMYY}, "120325"},
        {"HHNNSS", RecordValue::Date(day), 6, {HHNNSS}, "070509"},
        {"a date text in the short format", RecordValue::Text("01/02/2024"), 8, {YYYYMMDD}, "20240201"},
        {"no date gives zeros", RecordValue::Null(), 8, {DDMMYYYY, N}, "00000000"},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(ApplySteps(c.value, c.width, c.steps), c.expected) << c.what;
}

TEST(RecordSteps, CentsAndTimesDoNotDependOnTheFormatSettings) {
    FormatSettings().DecimalSeparator = '.';
    FormatSettings().TimeSeparator = '.';
    EXPECT_EQ(ApplySteps(RecordValue::Number(1234.5), 8, std::vector<Step>{Cents}), "00123450");
    EXPECT_EQ(ApplySteps(RecordValue::Date(EncodeTime(23, 59, 1)), 6, std::vector<Step>{HHNNSS}), "235901");
    ResetFormatSettings();
}

TEST(RecordSteps, ADateFieldHoldingTextRaisesTheConversionError) {
    EXPECT_THROW(ApplySteps(RecordValue::Text("amanhã"), 8, std::vector<Step>{DDMMYYYY}), EConvertError);
    EXPECT_THROW(ApplySteps(RecordValue::Text("dez reais"), 8, std::vector<Step>{Cents}), EConvertError);
}

// T1 and T2 are written in one pass; they must give what their steps give one by one, whatever
// the text holds: accents inside and past the cut, quotes, controls, characters the accent table
// maps from two and three bytes, ones it keeps, and bytes that are not UTF-8.
TEST(RecordSteps, NameFieldsAreTheirStepsOneByOne) {
    const char* const texts[] = {
        "Metalúrgica São João Ltda", "Distribuidora D'Ávila \"S/A\"", "ação", "", "abc\r\ndef\tghi\x7F",
        "Ærø Ñandú ß þ ÷ × ¿ª º", "\xC2\x85" "C1 control", "Œuvre Šárka Ÿves Žofia ƒ", "“Aspas” € † ok",
        "emoji 😀 no fim", "cortado \xC3", "\x80solto", "\xC0\xAFlongo", "José da Conceição Araújo",
        "abcdefghijklmnopqrstuvwxyz0123456789",
    };
    for (const char* text : texts)
        for (int width : {1, 4, 12, 30}) {
            const RecordValue v = RecordValue::Text(text);
            EXPECT_EQ(ApplySteps(v, width, std::vector<Step>{T1}),
                      ApplySteps(v, width, std::vector<Step>{First(width), Upper, Blanks(width), NoAccents}))
                << text << " / " << width;
            EXPECT_EQ(ApplySteps(v, width, std::vector<Step>{T2}),
                      ApplySteps(v, width, std::vector<Step>{NoAccents, First(width), Upper, Blanks(width)}))
                << text << " / " << width;
        }
    const StepCase cases[] = {
        {"quotes become blanks", RecordValue::Text("D'Ávila \"SA\""), 14, {T2}, "D AVILA  SA   "},
        {"a mapped letter above 255", RecordValue::Text("Šárka"), 6, {T1}, "SaRKA "},
        {"a two-byte control is kept", RecordValue::Text("a\xC2\x85" "b"), 4, {T2}, "A\xC2\x85" "B "},
        {"controls in a long text", RecordValue::Text("Ação\x7F\tfinal\x01"), 14, {A}, "Ação  final   "},
    };
    for (const StepCase& c : cases) EXPECT_EQ(ApplySteps(c.value, c.width, c.steps), c.expected) << c.what;
}

// N on a number is written without moving its digits; a second N, a no-op, takes the steps one
// by one. Negative and fractional numbers are padded as the general rule pads any text.
TEST(RecordSteps, ZerosOnANumberAreTheGeneralPadding) {
    for (double d : {0.0, -0.0, 7.0, 17.0, 12345.0, 123456789012345.0, 1e15, 2e15, -5.0, 12.5, -0.25, 99999.0})
        for (int width : {1, 5, 9, 20}) {
            const RecordValue v = RecordValue::Number(d);
            EXPECT_EQ(ApplySteps(v, width, std::vector<Step>{N}), ApplySteps(v, width, std::vector<Step>{N, N}))
                << d << " / " << width;
        }
    EXPECT_EQ(ApplySteps(RecordValue::Number(-5), 4, std::vector<Step>{N}), "00-5");
    EXPECT_EQ(ApplySteps(RecordValue::Number(42), 1, std::vector<Step>{N}), "42");
}

// A day without a time is decoded without its time part; it must read as every other date does,
// before 1899 too, and a date with a time keeps its time.
TEST(RecordSteps, DatesWithAndWithoutTimeGiveTheirDecodedParts) {
    for (TDateTime dt : {EncodeDate(2025, 3, 12), EncodeDate(1899, 12, 1), EncodeDate(1800, 2, 28), EncodeDate(2000, 2, 29),
                         EncodeDateTime(2025, 3, 12, 7, 5, 9), EncodeDate(1899, 12, 29) + 0.75, 1.0}) {
        int y, m, d, h, n, s, ms;
        DecodeDateTime(dt, y, m, d, h, n, s, ms);
        char esperado[16];
        std::snprintf(esperado, sizeof esperado, "%02d%02d%04d", d, m, y);
        EXPECT_EQ(ApplySteps(RecordValue::Date(dt), 8, std::vector<Step>{DDMMYYYY}), esperado) << dt;
        std::snprintf(esperado, sizeof esperado, "%02d%02d%02d", h, n, s);
        EXPECT_EQ(ApplySteps(RecordValue::Date(dt), 6, std::vector<Step>{HHNNSS}), esperado) << dt;
    }
}

// A job value is one slot whatever the case of its name.
TEST(RecordJobValues, ANameInAnotherCaseIsTheSameValue) {
    JobValues job;
    job.SetNumber("Sequencia", 1);
    job.SetNumber("SEQUENCIA", 2);
    job.SetText("sequencia", "3");
    EXPECT_EQ(job.ColumnIndex("SEQUENCIA"), 0);
    EXPECT_EQ(job.Get("Sequencia").text, "3");
    job.SetNumber("LOTE", 4);
    EXPECT_EQ(job.ColumnIndex("lote"), 1);
    EXPECT_EQ(job.Get("Lote").number, 4);
}

// A rule reads its columns by name; a name built in one buffer, the same length each time but
// other letters, names another column each time.
TEST(RecordScopeNames, ANameBuiltInTheSameBufferIsReadByItsLetters) {
    Row item{{"COD_A", RecordValue::Text("primeiro")}, {"COD_B", RecordValue::Text("segundo")}};
    RecordScope scope;
    scope.Set(Origin::Item, &item);
    char nome[] = "COD_A";
    const std::string_view visto(nome, 5);
    EXPECT_EQ(scope.Text(Origin::Item, visto), "primeiro");
    nome[4] = 'B';
    EXPECT_EQ(scope.Text(Origin::Item, visto), "segundo");
    nome[4] = 'A';
    EXPECT_EQ(scope.Text(Origin::Item, visto), "primeiro");
    EXPECT_EQ(scope.Text(Origin::Item, "COD_B"), "segundo");
}

namespace {
constexpr RecordField kGap[] = {{1, 10, Spaces}, {11, 7, Spaces}, {19, 2, Spaces}};
constexpr RecordField kOverlap[] = {{1, 10, Spaces}, {10, 10, Spaces}};
constexpr RecordField kShort[] = {{1, 10, Spaces}};
constexpr RecordField kLong[] = {{1, 10, Spaces}, {11, 11, Spaces}};
constexpr RecordField kBadLiteral[] = {{1, 3, Lit("00")}, {4, 17, Spaces}};
constexpr RecordField kNoWidth[] = {{1, 0, Spaces}, {1, 20, Spaces}};
constexpr RecordField kLateStart[] = {{2, 19, Spaces}};
}  // namespace

TEST(RecordLayouts, ATableThatDoesNotTileIsRefusedNamingLayoutAndPosition) {
    struct Case { const char* name; std::span<const RecordField> fields; const char* problem; };
    const Case cases[] = {
        {"Gap", kGap, "Layout \"Gap\": gap at position 18"},
        {"Overlap", kOverlap, "Layout \"Overlap\": overlap at position 10"},
        {"Short", kShort, "Layout \"Short\": gap at position 11"},
        {"Long", kLong, "Layout \"Long\": fields end at position 21, past the record length 20"},
        {"Literal", kBadLiteral, "Layout \"Literal\": literal at position 1 does not fill its 3 positions"},
        {"NoWidth", kNoWidth, "Layout \"NoWidth\": field at position 1 has no width"},
        {"LateStart", kLateStart, "Layout \"LateStart\": gap at position 1"},
    };
    for (const Case& c : cases) {
        try {
            RecordLayout layout(c.name, 20, c.fields);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const ELayoutError& e) {
            EXPECT_EQ(e.Message(), c.problem);
        }
    }
}

TEST(RecordLayouts, EveryRegisteredLayoutTilesItsRecord) {
    for (const RegisteredLayout* l : RegisteredLayouts())
        EXPECT_EQ(l->problem, "") << l->name;
}

namespace {
RecordValue ItemReference(const RecordScope& scope) {
    return RecordValue::Text(Trim(scope.Text(Origin::Item, "TIPO")) + scope.Text(Origin::Item, "SEQUENCIAL_ITEM"));
}

// A 240-position record reading every origin.
constexpr RecordField kSample[] = {
    {1, 3, Account("CODIGO_BANCO"), N},
    {4, 4, Lot("NUMERO_LOTE"), N},
    {8, 1, Lit("3")},
    {9, 5, Job("SEQUENCIA"), N},
    {14, 1, Lit("A")},
    {15, 30, Item("NOME"), T1},
    {45, 20, Rule(ItemReference), A},
    {65, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY, N},
    {73, 15, Item("VALOR"), Cents},
    {88, 153, Spaces},
};
const LayoutRegistration kSampleLayout("Sample detail", 240, kSample);
}  // namespace

class RecordWriterTest : public ::testing::Test {
protected:
    Row item{{"TIPO", RecordValue::Text("D ")},
             {"SEQUENCIAL_ITEM", RecordValue::Number(10233)},
             {"NOME", RecordValue::Text("José\r\nda Silva")},
             {"VALOR", RecordValue::Number(1500.5)}};
    Row batch{{"DATA_PAGAMENTO", RecordValue::Date(EncodeDate(2025, 3, 12))}};
    Row account{{"CODIGO_BANCO", RecordValue::Text("341")}};
    Row lot{{"NUMERO_LOTE", RecordValue::Number(2)}};
    JobValues job;
    RecordScope scope;
    void SetUp() override {
        job.SetNumber("SEQUENCIA", 7);
        scope.Set(Origin::Item, &item);
        scope.Set(Origin::Batch, &batch);
        scope.Set(Origin::Account, &account);
        scope.Set(Origin::Lot, &lot);
        scope.Set(Origin::Job, &job);
    }
};

TEST_F(RecordWriterTest, ARecordReadsEveryOriginInTableOrder) {
    RecordWriter writer(kSampleLayout.Layout(), scope);
    const std::string rec = writer.Build();
    ASSERT_EQ(rec.size(), 240u);
    EXPECT_EQ(rec.substr(0, 14), "3410002300007A");
    EXPECT_EQ(rec.substr(14, 30), "JOSe  DA SILVA                ");
    EXPECT_EQ(rec.substr(44, 20), "D10233              ");
    EXPECT_EQ(rec.substr(64, 8), "12032025");
    EXPECT_EQ(rec.substr(72, 15), "000000000150050");
    EXPECT_EQ(rec.substr(87), std::string(153, ' '));

    // The writer reads the current values on every build.
    item.Put("VALOR", RecordValue::Number(2));
    job.SetNumber("SEQUENCIA", 8);
    const std::string next = writer.Build();
    EXPECT_EQ(next.substr(8, 5), "00008");
    EXPECT_EQ(next.substr(72, 15), "000000000000200");
}

TEST_F(RecordWriterTest, AnOverLongValueLengthensTheRecord) {
    item.Put("VALOR", RecordValue::Number(1e15));   // 18 digits of cents in a 15-position field
    EXPECT_EQ(RecordWriter(kSampleLayout.Layout(), scope).Build().size(), 243u);
}

TEST_F(RecordWriterTest, AColumnTheRowsDoNotHaveIsReportedWhenBinding) {
    Row other{{"NOME", RecordValue::Text("x")}};
    scope.Set(Origin::Item, &other);
    try {
        RecordWriter writer(kSampleLayout.Layout(), scope);
        FAIL() << "bound";
    } catch (const ELayoutError& e) {
        EXPECT_EQ(e.Message(), "Layout \"Sample detail\": position 73 reads VALOR, which the item rows do not have");
    }
}

namespace {
// Fields of every kind, each after a fixed text, so that every chain runs in the middle of the
// record rather than at its start.
constexpr RecordField kEveryKind[] = {
    {1, 1, Lit("|")},
    {2, 12, Item("NOME"), T1},
    {14, 1, Lit("|")},
    {15, 12, Item("NOME"), T2},
    {27, 1, Lit("|")},
    {28, 8, Item("NOME"), Trimmed, First(6), A},
    {36, 1, Lit("|")},
    {37, 14, Item("DOC"), Digits, N},
    {51, 1, Lit("|")},
    {52, 10, Item("NOME"), NoAccents, Upper, First(10)},
    {62, 1, Lit("|")},
    {63, 10, Item("VALOR"), Cents},
    {73, 1, Lit("|")},
    {74, 6, Item("VALOR_TEXTO"), Cents},
    {80, 1, Lit("|")},
    {81, 8, Item("DATA"), DDMMYYYY},
    {89, 6, Item("DATA"), YYMMDD},
    {95, 6, Item("DATA"), HHNNSS},
    {101, 8, Item("DATA_TEXTO"), YYYYMMDD},
    {109, 8, Item("NADA"), DDMMYYYY, N},
    {117, 7, Item("NUMERO"), N},
    {124, 4, Item("NUMERO"), A},
    {128, 1, Lit("|")},
    {129, 30, Item("NOME"), Upper, Blanks(30)},
    {159, 5, Item("NOME"), First(3), Zeros(5)},
};
const LayoutRegistration kEveryKindLayout("Every kind", 163, kEveryKind);

// What the record should be: each field's steps applied to its value alone; blanks as wide as
// their field.
std::string FieldByField(const Row& row, std::span<const RecordField> fields = kEveryKind) {
    std::string expected;
    for (const RecordField& f : fields) {
        const std::span<const Step> steps(f.steps, static_cast<size_t>(f.stepCount));
        RecordValue v;
        if (f.source.origin == Origin::Spaces) v = RecordValue::Text(std::string(static_cast<size_t>(f.width), ' '));
        else if (f.source.origin == Origin::Literal) v = RecordValue::Text(f.source.name);
        else row.Read(row.ColumnIndex(f.source.name), v);
        expected += ApplySteps(v, f.width, steps);
    }
    return expected;
}
}  // namespace

TEST(RecordWriterInPlace, EachFieldIsWhatItsStepsGiveItsValueAlone) {
    Row item{{"NOME", RecordValue::Text("  Ação\tda Água Funda Ltda")},
             {"DOC", RecordValue::Text("11.222.333/0001-81")},
             {"VALOR", RecordValue::Number(0.125)},
             {"VALOR_TEXTO", RecordValue::Text("1,30")},
             {"DATA", RecordValue::Date(EncodeDateTime(2025, 3, 12, 7, 5, 9))},
             {"DATA_TEXTO", RecordValue::Text("01/02/2024")},
             {"NADA", RecordValue::Null()},
             {"NUMERO", RecordValue::Number(17)}};
    RecordScope scope;
    scope.Set(Origin::Item, &item);
    RecordWriter writer(kEveryKindLayout.Layout(), scope);
    std::string record;
    writer.Build(record);
    EXPECT_EQ(record, FieldByField(item));
    EXPECT_NE(record.find("|12032025250312070509"), std::string::npos) << record;

    // The next record: another date (decoded anew for all three formats), a short name, a
    // number that is not whole.
    item.Put("NOME", RecordValue::Text("Zé"));
    item.Put("DATA", RecordValue::Date(EncodeDateTime(2024, 12, 31, 23, 59, 58)));
    item.Put("NUMERO", RecordValue::Number(12.5));
    item.Put("VALOR", RecordValue::Number(-3));
    writer.Build(record);
    EXPECT_EQ(record, FieldByField(item));
    EXPECT_NE(record.find("|31122024241231235958"), std::string::npos) << record;
}

namespace {
// Fixed texts of one and more bytes a character between fields of every shape.
constexpr RecordField kBetweenFixedTexts[] = {
    {1, 2, Lit("É|")},
    {3, 5, Item("N"), N},
    {8, 1, Lit("|")},
    {9, 8, Item("NOME"), T2},
    {17, 3, Spaces},
    {20, 6, Item("VALOR"), Cents},
    {26, 1, Lit("ª")},
    {27, 8, Item("DATA"), DDMMYYYY},
    {35, 4, Item("DOC"), Digits, N},
    {39, 6, Item("NOME"), NoAccents, Upper, First(6), A},
    {45, 2, Lit("fi")},
};
const LayoutRegistration kBetweenFixedTextsLayout("Between fixed texts", 46, kBetweenFixedTexts);
}  // namespace

// Each record is written over the last one, its fixed texts left where binding wrote them. A
// field whose text does not fill its width (longer, shorter, or with characters of more than one
// byte) moves the rest of its record; the records after it must be whole again.
TEST(RecordWriterInPlace, FixedTextsStayPutWhateverTheRecordBeforeWrote) {
    const TDateTime day = EncodeDate(2025, 3, 12);
    struct Case {
        const char* what;
        RecordValue n, nome, valor, data, doc;
        size_t size;   // in bytes; 48 when every field fills its width
    };
    const Case cases[] = {
        {"every field fills its width", RecordValue::Number(7), RecordValue::Text("José"), RecordValue::Number(12.34),
         RecordValue::Date(day), RecordValue::Text("1-2"), 48},
        {"a number longer than its field", RecordValue::Number(123456), RecordValue::Text("Ana"), RecordValue::Number(1),
         RecordValue::Date(day + 1), RecordValue::Text("12"), 49},
        {"whole again", RecordValue::Number(99999), RecordValue::Text("Conceição"), RecordValue::Number(0),
         RecordValue::Date(day + 2), RecordValue::Text("9.8.7.6"), 48},
        {"a kept two-byte character in a name", RecordValue::Number(1), RecordValue::Text("a\xC2\x85" "b"),
         RecordValue::Number(5), RecordValue::Date(day), RecordValue::Text("0"), 50},
        {"cents longer than their field", RecordValue::Number(2), RecordValue::Text("Zé"), RecordValue::Number(123456.78),
         RecordValue::Date(day), RecordValue::Text("44"), 50},
        {"no date", RecordValue::Number(3), RecordValue::Text("Lu"), RecordValue::Number(2.5), RecordValue::Null(),
         RecordValue::Text("3"), 40},
        {"digits longer than their field", RecordValue::Number(4), RecordValue::Text("Bia"), RecordValue::Number(3),
         RecordValue::Date(day), RecordValue::Text("11.222.333"), 52},
        {"whole once more", RecordValue::Number(5), RecordValue::Text("Ângela Maria"), RecordValue::Number(9999.99),
         RecordValue::Date(day + 30), RecordValue::Text("12-34"), 48},
    };
    Row item{{"N", RecordValue::Null()}, {"NOME", RecordValue::Null()}, {"VALOR", RecordValue::Null()},
             {"DATA", RecordValue::Null()}, {"DOC", RecordValue::Null()}};
    RecordScope scope;
    scope.Set(Origin::Item, &item);
    RecordWriter writer(kBetweenFixedTextsLayout.Layout(), scope);
    for (const Case& c : cases) {
        item.Put("N", c.n);
        item.Put("NOME", c.nome);
        item.Put("VALOR", c.valor);
        item.Put("DATA", c.data);
        item.Put("DOC", c.doc);
        const std::string record = writer.Build();
        EXPECT_EQ(record, FieldByField(item, kBetweenFixedTexts)) << c.what;
        EXPECT_EQ(record.size(), c.size) << c.what;
        EXPECT_EQ(record.substr(0, 3), "É|") << c.what;
        EXPECT_EQ(record.substr(record.size() - 2), "fi") << c.what;
    }
}

namespace {
// Every chain the writer writes in one pass, and a few it must leave to the steps, each reading
// the same column: text chains (any value gives a text) and amount and date chains.
constexpr RecordField kTextChains[] = {
    {1, 6, Item("V"), N},
    {7, 6, Item("V"), A},
    {13, 8, Item("V")},
    {21, 10, Item("V"), Trimmed, A},
    {31, 10, Item("V"), Trimmed, N},
    {41, 5, Item("V"), First(3), N},
    {46, 5, Item("V"), First(1), Upper, A},
    {51, 12, Item("V"), Upper, Trimmed, First(8), A},
    {63, 10, Item("V"), NoAccents, Trimmed, Upper, First(10), A},
    {73, 10, Item("V"), NoAccents, Upper, A},
    {83, 4, Item("V"), Zeros(6)},
    {87, 14, Item("V"), Digits, N},
    {101, 8, Item("V"), Digits, First(8), N},
    {109, 4, Item("V"), Digits, First(6), Zeros(3)},
    {113, 30, Item("V"), T1},
    {143, 12, Item("V"), T2},
    {155, 5, Item("V"), Text1(3)},
    {160, 10, Item("V"), Digits},
    {170, 9, Item("V"), Upper, Blanks(9), Trimmed},
    {179, 6, Item("V"), First(4), A, N},
    {185, 4, Lit("ab"), Upper, A},
};
constexpr RecordField kAmountAndDateChains[] = {
    {1, 12, Item("V"), Cents},
    {13, 5, Item("V"), Cents},
    {18, 8, Item("V"), DDMMYYYY},
    {26, 10, Item("V"), DDMMYYYY, N},
    {36, 10, Item("V"), YYYYMMDD, A},
    {46, 6, Item("V"), YYMMDD},
    {52, 6, Item("V"), DDMMYY},
    {58, 6, Item("V"), HHNNSS, N},
    {64, 8, Item("V"), N},
    {72, 15, Item("V"), Cents, N},
    {87, 8, Item("V"), DDMMYYYY, Digits},
};

std::vector<RecordValue> VariedValues() {
    std::vector<RecordValue> values = {RecordValue::Null()};
    for (const char* t : {"", " ", "x", "abc", "a\tb", "a'b", "é", "  Padded  ", "José da Conceição Araújo", "D'Ávila \"SA\"",
                          "it's \"quoted\" here", "tab\there", "line\r\nbreak", "\x7F" "del", "0012345-6",
                          "11.222.333/0001-81", "01310-100", "NF-1234/ação", "  007  ", "12345678901234567890",
                          "abcdefghijklmnopqrstuvwxyz0123456789ABCDEF", "ÀÉÎÕÜ ç", "emoji 😀 fim", "cortado \xC3",
                          "Œuvre Šárka", "1,30", "01/02/2024", "-12,5"})
        values.push_back(RecordValue::Text(t));
    for (double d : {0.0, -0.0, 7.0, 12345.0, 12.5, -3.0, 0.125, 1e15, 123456789.99, 1500.5})
        values.push_back(RecordValue::Number(d));
    for (TDateTime dt : {EncodeDate(2025, 3, 12), EncodeDateTime(2025, 3, 12, 7, 5, 9), EncodeDate(1800, 2, 28), 1.0, 0.0})
        values.push_back(RecordValue::Date(dt));
    return values;
}

// The record as the steps give it, field by field; an error of the steps is the record's.
std::string StepByStep(std::span<const RecordField> fields, const RecordValue& v) {
    std::string record;
    for (const RecordField& f : fields) {
        const RecordValue own = f.source.origin == Origin::Literal ? RecordValue::Text(f.source.name) : v;
        record += ApplySteps(own, f.width, std::span<const Step>(f.steps, static_cast<size_t>(f.stepCount)));
    }
    return record;
}

std::string Outcome(const std::function<std::string()>& make) {
    try {
        return make();
    } catch (const Exception& e) {
        return std::string("error: ") + typeid(e).name();
    }
}
}  // namespace

// The writer settles each chain's shape when it binds and writes the usual ones in one pass; on
// every value, from a source that copies its values and from one that holds them in place, the
// record is what the steps give one by one.
TEST(RecordWriterShapes, EveryChainWritesWhatItsStepsGiveOnEveryValue) {
    const RecordLayout textLayout("Text chains", 188, kTextChains);
    const RecordLayout amountLayout("Amount and date chains", 94, kAmountAndDateChains);
    Row row{{"V", RecordValue::Null()}};
    JobValues held;
    held.Set("V", RecordValue::Null());
    for (const RecordSource* source : {static_cast<const RecordSource*>(&row), static_cast<const RecordSource*>(&held)}) {
        RecordScope scope;
        scope.Set(Origin::Item, source);
        for (const RecordLayout* layout : {&textLayout, &amountLayout}) {
            RecordWriter writer(*layout, scope);
            for (const RecordValue& v : VariedValues()) {
                row.Put("V", v);
                held.Set("V", v);
                const std::string expected = Outcome([&] { return StepByStep(layout->Fields(), v); });
                EXPECT_EQ(Outcome([&] { return writer.Build(); }), expected)
                    << layout->Name() << (source == &row ? ", copied" : ", in place") << ": " << v.AsText();
            }
        }
    }
}

// A writer reads a value held in place where it found it when binding: values set later for new
// names must not move it, and a source the scope replaces is read instead.
TEST(RecordWriterShapes, ValuesHeldInPlaceAreReadWhereTheyAreNow) {
    constexpr RecordField fields[] = {{1, 6, Job("SEQUENCIA"), N}};
    const RecordLayout layout("Sequence", 6, fields);
    JobValues job;
    job.SetNumber("SEQUENCIA", 1);
    RecordScope scope;
    scope.Set(Origin::Job, &job);
    RecordWriter writer(layout, scope);
    EXPECT_EQ(writer.Build(), "000001");
    for (int i = 0; i < 100; ++i) job.SetNumber("VALOR_" + std::to_string(i), i);
    job.SetNumber("SEQUENCIA", 2);
    EXPECT_EQ(writer.Build(), "000002");

    JobValues other;
    other.SetNumber("SEQUENCIA", 3);
    scope.Set(Origin::Job, &other);
    EXPECT_EQ(writer.Build(), "000003");
}
