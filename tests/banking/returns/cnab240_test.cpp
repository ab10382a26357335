// The CNAB 240 returns: the generic reading shown field by field, then one table of cases over
// the generic reading and the bank variants.
#include <functional>

#include "RetornoFixture.h"
#include "banking/returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "banking/returns/U_ProcessarRetornoBrasil.h"
#include "banking/returns/U_ProcessarRetornoCNAB240.h"
#include "banking/returns/U_ProcessarRetornoHSBC.h"
#include "banking/returns/U_ProcessarRetornoItau.h"
#include "banking/returns/U_ProcessarRetornoREAL.h"
#include "banking/returns/U_ProcessarRetornoSantander.h"
#include "platform/base/SysUtils.h"

namespace vorna::test {
namespace {

// Header, Lote and Trailer build the frame around the payment records. Em places a text at a
// 1-based position: the bank at 1, the record type at 8. Positions not written stay blank, so this
// header has nothing at 143, and Santander's reading does not refuse it as a remittance.
std::string Header(const std::string& banco = "237") { return Registro(240).Em(1, banco).Em(4, "0000").Em(8, "0"); }
// The form of payment goes to 12 and the service to 10, so the parameters run in the opposite
// order to the positions: Lote("01", "50") is form 01, service 50. Both hold for the records that
// follow, until the next lote header.
std::string Lote(const std::string& forma = "03", const std::string& servico = "20") {
    return Registro(240).Em(1, "237").Em(8, "1").Em(10, servico).Em(12, forma);
}
std::string Trailer(const std::string& tipo) { return Registro(240).Em(1, "237").Em(8, tipo); }

// A segment A record that is paid and matches item 10233 unless a case changes a field. It has to
// stay an aggregate, because the cases use designated initializers, and these must name the fields
// in the order declared here: .ref before .ir, .ir before .pagamento.
struct A {
    std::string ref = "D10233", ir = "00", pagamento = "15032025", nome = "JOSE DA SILVA";
    std::string vencimento = "10032025";
    // Length the finished record is cut to; 240 keeps it whole, 200 loses the occurrence codes at
    // 231 but keeps both dates.
    int corte = 240;
    // The implicit conversion lets A{} stand directly in a list of lines. The two amounts differ
    // on purpose, 1400.00 at 120 and 1500.00 at 163, so a test can tell which one was read.
    operator std::string() const {
        return Registro(240).Em(1, "237").Em(8, "3").Em(14, "A").Em(21, "237").Em(24, "01234").Em(29, "5")
            .Em(30, "000000123456").Em(42, "7").Em(44, nome).Em(74, ref).Em(94, vencimento).Em(120, "000000000140000")
            .Em(155, pagamento).Em(163, "000000000150000").Em(231, ir).Corta(corte);
    }
};
// With p15 blank and p18 "52" the record becomes a J-52, which carries no payment of its own; a
// digit in p15 makes the generic reading take it as an ordinary J again. The item key stands at
// 183, the payment date at 145 and the amount paid at 153.
std::string J(const std::string& ref, const std::string& p15 = " ", const std::string& p18 = "341") {
    return Registro(240).Em(1, "237").Em(8, "3").Em(14, "J").Em(15, p15).Em(18, p18).Em(62, "CONCESSIONARIA")
        .Em(92, "01032025").Em(100, "000000000012000").Em(145, "02032025").Em(153, "000000000011000").Em(183, ref)
        .Em(231, "00");
}

// header, lote, records, lote trailer, file trailer
std::vector<std::string> Arq(std::vector<std::string> registros, const std::string& forma = "03") {
    std::vector<std::string> l{Header(), Lote(forma)};
    l.insert(l.end(), registros.begin(), registros.end());
    l.push_back(Trailer("5"));
    l.push_back(Trailer("9"));
    return l;
}

// One paid record in a lote of form 03, checked column by column. The values come from three
// places: the record itself, the lote header, and the item the key leads to in the database.
TEST_F(RetornoTest, GenericSegmentAFillsEveryColumnFromItsPositions) {
    Arquivo(Arq({A{}}));
    ProcessarRetornoCNAB240(&formulario);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Campo("ID"), "1");
    EXPECT_EQ(Campo("SITUACAO"), "OK");
    EXPECT_EQ(Campo("AGENDAMENTO"), "0");
    EXPECT_EQ(Campo("DATA_PAGAMENTO"), "15/03/2025");
    EXPECT_EQ(Campo("DATA_VENCIMENTO"), "10/03/2025");
    EXPECT_EQ(Campo("BANCO"), "237");
    EXPECT_EQ(Campo("AGENCIA"), "01234");
    EXPECT_EQ(Campo("DIGITO_AGENCIA"), "5");
    // The account loses its leading zeros (000000123456 gives 123456) while the branch above keeps
    // them as 01234; CAMPO_TOTAL joins the two in these same forms.
    EXPECT_EQ(Campo("CONTA_CORRENTE"), "123456");
    EXPECT_EQ(Campo("DIGITO_CONTA_CORRENTE"), "7");
    EXPECT_EQ(Campo("CAMPO_TOTAL"), "237/01234-5/123456-7");
    // The key without its letter: D10233 gives 10233, and the D appears in TIPO.
    EXPECT_EQ(Campo("NUMERO_PAGAMENTO"), "10233");
    // Neither amount is the 1400.00 written at 120.
    EXPECT_DOUBLE_EQ(tela->Q_Retorno->FieldByName("VALOR_DOCUMENTO")->AsFloat(), 1500.00);
    EXPECT_DOUBLE_EQ(tela->Q_Retorno->FieldByName("VALOR_PAGAMENTO")->AsFloat(), 1500.00);
    // The lote's "03" read as a number, hence no leading zero.
    EXPECT_EQ(Campo("FORMA_PAGAMENTO"), "3");
    // The generic reading gives 0 here although the lote's service is 20; the HSBC reading puts
    // the service in this column.
    EXPECT_EQ(Campo("TIPO_DOCUMENTO"), "0");
    EXPECT_EQ(Campo("TIPO"), "D");
    // Title 5001 and modality 7001 appear nowhere in the file; they are found through item 10233.
    EXPECT_EQ(Campo("NUMERO_TITULO"), "5001");
    EXPECT_EQ(Campo("ID_TITULO_PAGAR_MODALIDADE"), "7001");
    EXPECT_EQ(Campo("CODIGO_BANCO"), "237");
    EXPECT_EQ(Campo("FORNECEDOR"), "JOSE DA SILVA");
    // Only the first pair of positions at 231 is filled, so IR1 has a code and IR2 is null rather
    // than blank text.
    EXPECT_EQ(Campo("IR1"), "00");
    EXPECT_TRUE(Nulo("IR2"));
    EXPECT_TRUE(Nulo("PROCESSAR"));
    EXPECT_EQ(Label8(), "Confirmação de Pagamentos");
    EXPECT_EQ(tela->ConfirmacaoAgendamento, 0);
    EXPECT_TRUE(Processa());
    EXPECT_TRUE(ui->Messages().empty());
}

using Processador = void (*)(TF_Processar_Retorno**);

// One row of the table. The file is a function, so its lines are built when the case runs; an
// empty esperado means the file must give no row at all.
struct CasoCnab240 {
    const char* nome;
    Processador processa;
    std::function<std::vector<std::string>()> arquivo;
    std::vector<std::string> esperado;   // ID SITUACAO AGENDAMENTO DATA_PAGAMENTO FORNECEDOR
};

TEST_F(RetornoTest, Cnab240CasesGiveTheirRows) {
    // The last argument makes 20000 an item already confirmed: its record gives no row but still
    // uses up an ID. With a blank reference after it using another, the third record of that case
    // comes out as ID 3.
    Item(20000, 5002, 7002, "O");
    // Item 0 separates two treatments of a blank key: Bradesco's reading looks up 0 and finds this
    // item, while the generic one gives no row even though the item exists.
    Item(0, 5003, 7003);
    // Several cases share nearly the same record so that only the rule differs. "00" counts in the
    // generic reading only as the first code, so "  00" is rejected, while Santander accepts it
    // anywhere, as in "AB00". Without a payment date the generic reading leaves the status empty,
    // but Real takes the date at 94 and pays on 10/03/2025.
    const std::vector<CasoCnab240> casos{
        {"scheduled payment", ProcessarRetornoCNAB240, [] { return Arq({A{.ir = "BD"}}); },
         {"ID=1 SITUACAO=OK AGENDAMENTO=1 DATA_PAGAMENTO=15/03/2025 FORNECEDOR=JOSE DA SILVA"}},
        {"IR1 blank, 00 in IR2", ProcessarRetornoCNAB240, [] { return Arq({A{.ir = "  00"}}); },
         {"ID=1 SITUACAO=REJEITADO AGENDAMENTO=0 DATA_PAGAMENTO= FORNECEDOR=JOSE DA SILVA"}},
        {"00 first, other codes after", ProcessarRetornoBrasil, [] { return Arq({A{.ir = "00AB"}}); },
         {"ID=1 SITUACAO=OK AGENDAMENTO=0 DATA_PAGAMENTO=15/03/2025 FORNECEDOR=JOSE DA SILVA"}},
        {"payment date zeros", ProcessarRetornoCNAB240, [] { return Arq({A{.pagamento = "00000000"}}); },
         {"ID=1 SITUACAO= AGENDAMENTO= DATA_PAGAMENTO= FORNECEDOR=JOSE DA SILVA"}},
        {"payment date blank", ProcessarRetornoCNAB240, [] { return Arq({A{.pagamento = ""}}); },
         {"ID=1 SITUACAO= AGENDAMENTO= DATA_PAGAMENTO= FORNECEDOR=JOSE DA SILVA"}},
        {"confirmed item and blank reference take ordinals", ProcessarRetornoCNAB240,
         [] { return Arq({A{.ref = "D20000"}, A{.ref = ""}, A{}}); },
         {"ID=3 SITUACAO=OK AGENDAMENTO=0 DATA_PAGAMENTO=15/03/2025 FORNECEDOR=JOSE DA SILVA"}},
        {"J-52 passed over without an ordinal", ProcessarRetornoCNAB240,
         [] { return Arq({J("D10233", " ", "52"), A{}}); },
         {"ID=1 SITUACAO=OK AGENDAMENTO=0 DATA_PAGAMENTO=15/03/2025 FORNECEDOR=JOSE DA SILVA"}},
        {"J with a digit at 15 is a J", ProcessarRetornoCNAB240, [] { return Arq({J("D10233", "1", "52")}); },
         {"ID=1 SITUACAO=OK AGENDAMENTO=0 DATA_PAGAMENTO=02/03/2025 FORNECEDOR=CONCESSIONARIA"}},
        {"Bradesco: any J with 52 at 18-19 passed over", ProcessarRetornoBradescoCNAB240,
         [] { return Arq({J("D10233", "1", "52"), A{}}); },
         {"ID=1 SITUACAO=OK AGENDAMENTO=0 DATA_PAGAMENTO=15/03/2025 FORNECEDOR=JOSE DA SILVA"}},
        {"Bradesco: a blank key looks up item 0", ProcessarRetornoBradescoCNAB240, [] { return Arq({A{.ref = ""}}); },
         {"ID=1 SITUACAO=OK AGENDAMENTO=0 DATA_PAGAMENTO=15/03/2025 FORNECEDOR=JOSE DA SILVA"}},
        {"Itau: J-52 takes an ordinal", ProcessarRetornoItau,
         [] { return Arq({J("D10233", " ", "52"), A{.ref = "10233"}}); },
         {"ID=2 SITUACAO=OK AGENDAMENTO= DATA_PAGAMENTO=15/03/2025 FORNECEDOR=JOSE DA SILVA"}},
        {"Itau: a key with a letter is not found", ProcessarRetornoItau, [] { return Arq({A{}}); }, {}},
        {"name of 27 characters cut to 26", ProcessarRetornoCNAB240,
         [] { return Arq({A{.nome = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1"}}); },
         {"ID=1 SITUACAO=OK AGENDAMENTO=0 DATA_PAGAMENTO=15/03/2025 FORNECEDOR=ABCDEFGHIJKLMNOPQRSTUVWXYZ"}},
        {"Real: segment A judged by the remittance's date", ProcessarRetornoREAL,
         [] { return Arq({A{.ref = "10233", .pagamento = "00000000"}}); },
         {"ID=1 SITUACAO=OK AGENDAMENTO= DATA_PAGAMENTO=10/03/2025 FORNECEDOR=JOSE DA SILVA"}},
        {"Santander: 00 anywhere pays", ProcessarRetornoSantander, [] { return Arq({A{.ir = "AB00"}}); },
         {"ID=1 SITUACAO=OK AGENDAMENTO= DATA_PAGAMENTO=15/03/2025 FORNECEDOR=JOSE DA SILVA"}},
    };
    // All cases run on one screen and one database, so each call must clear the rows of the case
    // before it.
    for (const CasoCnab240& c : casos) {
        SCOPED_TRACE(c.nome);
        Arquivo(c.arquivo());
        c.processa(&formulario);
        EXPECT_EQ(Linhas({"ID", "SITUACAO", "AGENDAMENTO", "DATA_PAGAMENTO", "FORNECEDOR"}), c.esperado);
    }
}

// The form must follow the nearest lote header above: 03 for the first record, 41 for the second,
// while the IDs run on across lotes.
TEST_F(RetornoTest, TwoLotesGiveEachRowItsFormOfPayment) {
    Item(10234, 5002, 7002);
    Arquivo({Header(), Lote("03"), A{}, Trailer("5"), Lote("41"), A{.ref = "D10234"}, Trailer("5"), Trailer("9")});
    ProcessarRetornoCNAB240(&formulario);
    EXPECT_EQ(Linhas({"ID", "FORMA_PAGAMENTO", "NUMERO_TITULO"}),
              (std::vector<std::string>{"ID=1 FORMA_PAGAMENTO=3 NUMERO_TITULO=5001", "ID=2 FORMA_PAGAMENTO=41 NUMERO_TITULO=5002"}));
}

TEST_F(RetornoTest, SecondCallStartsEmpty) {
    Arquivo(Arq({A{}}));
    ProcessarRetornoCNAB240(&formulario);
    // Item 99 does not exist, so this file gives no row of its own; a row seen afterwards could
    // only be left over from the first call.
    Arquivo(Arq({A{.ref = "D99"}}), "outro.ret");
    ProcessarRetornoCNAB240(&formulario);
    EXPECT_EQ(Rows(), 0);
}

TEST_F(RetornoTest, SegmentOOfBank356ShowsTheBarCodesAccount) {
    // The bank comes from 18 (356), not from the 237 at position 1. Branch and account are taken
    // from 38 and 42, inside the bar code, which has no check digits for them; CAMPO_TOTAL
    // therefore ends both parts with a bare dash.
    std::string o = Registro(240).Em(1, "237").Em(8, "3").Em(14, "O").Em(18, "356").Em(38, "1234").Em(42, "0056789")
                        .Em(62, "LUZ E FORCA").Em(92, "01032025").Em(100, "02032025").Em(108, "000000000009990")
                        .Em(123, "D10233").Em(231, "00");
    Arquivo(Arq({o}));
    ProcessarRetornoCNAB240(&formulario);
    EXPECT_EQ(Linhas({"BANCO", "AGENCIA", "CONTA_CORRENTE", "CAMPO_TOTAL"}),
              (std::vector<std::string>{"BANCO=356 AGENCIA=1234 CONTA_CORRENTE=56789 CAMPO_TOTAL=356/1234-/56789-"}));
    EXPECT_DOUBLE_EQ(tela->Q_Retorno->FieldByName("VALOR_PAGAMENTO")->AsFloat(), 99.90);
}

// Three files on the same screen show how the whole file decides the label, the flag and the
// button. Here both items are only scheduled, the second with BD as its second code, so there is
// nothing to process yet.
TEST_F(RetornoTest, ItauAllScheduledEndsAsSchedulingConfirmation) {
    Item(10234, 5002, 7002);
    Arquivo(Arq({A{.ref = "10233", .ir = "BD"}, A{.ref = "10234", .ir = "XXBD"}}));
    ProcessarRetornoItau(&formulario);
    EXPECT_EQ(Linhas({"SITUACAO"}), (std::vector<std::string>{"SITUACAO=OK", "SITUACAO=OK"}));
    EXPECT_EQ(Label8(), "Confirmação de Agendamento");
    EXPECT_EQ(tela->ConfirmacaoAgendamento, 1);
    EXPECT_FALSE(Processa());

    // One rejected item among the scheduled ones is enough to enable processing again.
    Arquivo(Arq({A{.ref = "10233", .ir = "BD"}, A{.ref = "10234", .ir = "XX"}}), "rejeitado.ret");
    ProcessarRetornoItau(&formulario);
    EXPECT_EQ(Linhas({"SITUACAO"}), (std::vector<std::string>{"SITUACAO=OK", "SITUACAO=REJEITADO"}));
    EXPECT_TRUE(Processa());

    // A single payment, even with 00 in the second place, makes this a payment file, and the flag
    // set to 1 by the first file must be back at 0.
    Arquivo(Arq({A{.ref = "10233", .ir = "XX00"}, A{.ref = "10234", .ir = "BD"}}), "pagamento.ret");
    ProcessarRetornoItau(&formulario);
    EXPECT_EQ(tela->ConfirmacaoAgendamento, 0);
    EXPECT_TRUE(Processa());
}

// The flag at 181 tells a consistency file ("1") from a payment file ("0").
std::string HsbcHeader(const std::string& flag) { return Registro(240).Em(1, "399").Em(8, "0").Em(181, flag); }
// HSBC's amount is written in two pieces, 11 digits at 122 and the cents at 133: 00000012345 and
// 67 make 12345.67. Its keys are plain numbers without a letter.
std::string HsbcA(const std::string& chave, const std::string& ir) {
    return Registro(240).Em(1, "399").Em(8, "3").Em(14, "A").Em(21, "399").Em(24, "00123").Em(30, "000000045678")
        .Em(42, "9").Em(44, "EMPRESA PROPRIA").Em(74, chave).Em(94, "14032025").Em(122, "00000012345").Em(133, "67")
        .Em(231, ir);
}

// The lote's service decides what a key means: under 50 key 88 is a transfer, under 20 key 10233
// is an item. BD in a payment file is a rejection.
TEST_F(RetornoTest, HsbcReadsTransfersAndAmountsWithoutTheLocale) {
    Transferencia(88);
    // The two amount pieces must give the same number whether the decimal separator is a comma or
    // a point.
    for (char separador : {',', '.'}) {
        SCOPED_TRACE(separador);
        TFormatSettings antes = FormatSettings();
        FormatSettings().DecimalSeparator = separador;
        FormatSettings().ThousandSeparator = separador == ',' ? '.' : ',';
        Arquivo({HsbcHeader("0"), Lote("01", "50"), HsbcA("88", "00"), Lote("41", "20"), HsbcA("10233", "BD"),
                 Trailer("5"), Trailer("9")});
        ProcessarRetornoHSBC(&formulario);
        // Put back before the checks, so the texts compared below are read under the usual
        // settings.
        FormatSettings() = antes;
        EXPECT_EQ(Linhas({"TIPO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE", "TIPO_DOCUMENTO", "SITUACAO",
                          "CAMPO_TOTAL", "IR2"}),
                  (std::vector<std::string>{
                      "TIPO=T NUMERO_TITULO=88 ID_TITULO_PAGAR_MODALIDADE=0 TIPO_DOCUMENTO=50 SITUACAO=OK CAMPO_TOTAL=399/00123-/45678-9 IR2=",
                      "TIPO=D NUMERO_TITULO=5001 ID_TITULO_PAGAR_MODALIDADE=7001 TIPO_DOCUMENTO=20 SITUACAO=REJEITADO CAMPO_TOTAL=399/00123-/45678-9 IR2="}));
        EXPECT_DOUBLE_EQ(tela->Q_Retorno->FieldByName("VALOR_PAGAMENTO")->AsFloat(), 12345.67);
    }
    EXPECT_EQ(Label8(), "Confirmação de Pagamentos");
}

// In a consistency file BD means accepted, the opposite of the payment file above, and nothing can
// be processed from it.
TEST_F(RetornoTest, HsbcConsistencyFileAndItsFlag) {
    Arquivo({HsbcHeader("1"), Lote("01", "20"), HsbcA("10233", "BD"), Trailer("5"), Trailer("9")});
    ProcessarRetornoHSBC(&formulario);
    EXPECT_EQ(Label8(), "Consistência de Arquivo");
    EXPECT_EQ(tela->ConfirmacaoAgendamento, 1);
    EXPECT_EQ(Linhas({"SITUACAO"}), (std::vector<std::string>{"SITUACAO=OK"}));
    EXPECT_FALSE(Processa());

    Arquivo({HsbcHeader("X"), Lote("01", "20"), HsbcA("10233", "BD"), Trailer("5"), Trailer("9")}, "x.ret");
    try {
        ProcessarRetornoHSBC(&formulario);
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Arquivo de retorno, linha 1, posição 181: \"X\" não é um número válido.");
    }
    // The row of the first file is gone too: the rows are cleared even when the call then fails on
    // the header.
    EXPECT_EQ(Rows(), 0);
}

TEST_F(RetornoTest, SantanderRefusesARemittanceAndWantsAPayment) {
    ui->AnswerMessage(mbOK, "Atenção! Não pode ser processado no Retorno um arquivo de Remessa!");
    // "1" at 143 marks a remittance. The refusal warns and aborts before the valid A record below
    // can give a row.
    Arquivo({Registro(240).Em(1, "033").Em(8, "0").Em(143, "1"), Lote(), A{}, Trailer("5"), Trailer("9")});
    EXPECT_THROW(ProcessarRetornoSantander(&formulario), EAbort);
    EXPECT_EQ(Rows(), 0);
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].icon, mtWarning);

    // With no 00 in the file, BD is a rejection for the row, yet the file as a whole counts as a
    // scheduling confirmation and stays unprocessable.
    Arquivo(Arq({A{.ir = "BD"}}), "agendado.ret");
    ProcessarRetornoSantander(&formulario);
    EXPECT_EQ(Linhas({"SITUACAO"}), (std::vector<std::string>{"SITUACAO=REJEITADO"}));
    EXPECT_EQ(tela->ConfirmacaoAgendamento, 1);
    EXPECT_FALSE(Processa());
}

// Two kinds of damage: an invalid due date or a short record only costs the field and the call
// goes on, but an invalid payment date on a paid record ends it.
TEST_F(RetornoTest, MalformedCnab240Records) {
    Item(10234, 5002, 7002);
    Item(10235, 5003, 7003);
    // line 7: a paid A record whose payment date is not a date
    Arquivo(Arq({A{}, A{.ref = "D10234", .vencimento = "31A22025"}, A{.ref = "D10235", .corte = 200}, A{},
                 A{.ref = "D10235", .pagamento = "31022025"}, A{}, A{}}));
    try {
        ProcessarRetornoCNAB240(&formulario);
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Arquivo de retorno, linha 7, posições 155-162: \"31022025\" não é uma data válida.");
    }
    EXPECT_EQ(Linhas({"ID", "DATA_VENCIMENTO"}),
              (std::vector<std::string>{"ID=1 DATA_VENCIMENTO=10/03/2025", "ID=2 DATA_VENCIMENTO=",
                                        "ID=3 DATA_VENCIMENTO=10/03/2025", "ID=4 DATA_VENCIMENTO=10/03/2025"}));
    EXPECT_TRUE(ui->Messages().empty());   // the call ended before its warning
}

// A lote header is read once for its records: its form of payment that is not a number ends
// the call at the lote's first record, naming the header's line; the rows before stay.
TEST_F(RetornoTest, LoteHeaderThatIsNotANumberEndsTheCallAtItsFirstRecord) {
    Item(10234, 5002, 7002);
    Arquivo({Header(), Lote("03"), A{}, Trailer("5"), Lote("0X"), A{.ref = "D10234"}, A{}, Trailer("5"), Trailer("9")});
    try {
        ProcessarRetornoCNAB240(&formulario);
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Arquivo de retorno, linha 5, posições 12-13: \"0X\" não é um número válido.");
    }
    EXPECT_EQ(Linhas({"ID", "FORMA_PAGAMENTO"}), (std::vector<std::string>{"ID=1 FORMA_PAGAMENTO=3"}));
}

TEST_F(RetornoTest, WarningListsTheLinesWithInvalidFields) {
    Item(10234, 5002, 7002);
    Item(10235, 5003, 7003);
    ui->AnswerMessage(mbOK);
    Arquivo(Arq({A{.ref = "D10234", .vencimento = "31A22025"}, A{.ref = "D10235", .corte = 200}}));
    ProcessarRetornoCNAB240(&formulario);
    EXPECT_EQ(Rows(), 2);
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text,
              "Atenção! Linhas do arquivo de retorno com campos inválidos:\r"
              "Linha 3, posições 94-101: \"31A22025\"\r"
              "Linha 4: registro com 200 posições, esperadas 240");
}

}  // namespace
}  // namespace vorna::test
