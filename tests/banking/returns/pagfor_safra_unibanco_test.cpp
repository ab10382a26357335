// The three layouts of their own: Bradesco PagFor (500), Safra (400) and Unibanco.
#include "RetornoFixture.h"
#include "banking/returns/U_ProcessarRetorno.h"
#include "banking/returns/U_ProcessarRetornoBradesco.h"
#include "banking/returns/U_ProcessarRetornoSafra.h"
#include "banking/returns/U_ProcessarRetornoUnibanco.h"
#include "platform/base/SysUtils.h"

namespace vorna::test {
namespace {

using Linhas_t = std::vector<std::string>;

// ---- PagFor
std::string PagForHeader(const std::string& flag, const std::string& p106 = "1") {
    // A "0" at position 106 gets the file refused as a remittance, so the default "1" is what lets
    // the details be read. Position 68 picks the mode: "1" reads as a scheduling confirmation,
    // another digit as a payment confirmation.
    return Registro(500).Em(1, "0").Em(68, flag).Em(106, p106);
}
// One PagFor detail line whose defaults describe a paid title. A case overrides just the fields it
// is about, and the conversion to std::string lets a P stand directly in a list of lines. The
// struct has to stay an aggregate without constructors, and designated initialisers must name the
// fields in the order declared here.
struct P {
    std::string chave = "D000000000010233", codigos = "BW", modalidade = "31", pagamento = "20250315";
    operator std::string() const {
        return Registro(500).Em(1, "1").Em(3, "123456789000199").Em(18, "FORNECEDOR PAGFOR").Em(96, "237")
            .Em(99, "01234").Em(104, "5").Em(105, "0000000123456").Em(118, "07").Em(120, chave).Em(166, "20250310")
            .Em(195, "0000150000").Em(205, "000000000149050").Em(250, "01").Em(264, modalidade).Em(266, pagamento)
            .Em(279, codigos).Em(416, "NF-5001");
    }
};
Linhas_t PagFor(const std::string& flag, Linhas_t detalhes) {
    Linhas_t l{PagForHeader(flag)};
    l.insert(l.end(), detalhes.begin(), detalhes.end());
    l.push_back(Registro(500).Em(1, "9"));
    return l;
}

// The format settings are global, so they are copied first and put back straight after the call.
// In between the decimal separator is '.', and the row must still show dates as dd/mm/yyyy and the
// right amounts.
TEST_F(RetornoTest, PagForPaymentConfirmationFillsTheRow) {
    TFormatSettings antes = FormatSettings();
    FormatSettings().DecimalSeparator = '.';
    FormatSettings().ThousandSeparator = ',';
    Arquivo(PagFor("2", {P{}}));
    ProcessarRetornoBradesco(&formulario);
    FormatSettings() = antes;
    // The 16-position key is split: "D000000000010233" gives TIPO "D" and the remaining 15 digits,
    // zeros included, as NUMERO_PAGAMENTO. In CAMPO_TOTAL the branch keeps its zeros ("01234")
    // while the account loses them ("0000000123456" becomes "123456"). CODIGO_BANCO stays empty
    // for this layout.
    EXPECT_EQ(Linhas({"ID", "SITUACAO", "CGC", "BANCO", "CAMPO_TOTAL", "NUMERO_PAGAMENTO", "TIPO", "TIPO_DOCUMENTO",
                      "FORMA_PAGAMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE", "DATA_VENCIMENTO",
                      "DATA_PAGAMENTO", "CODIGO_BANCO"}),
              Linhas_t{"ID=1 SITUACAO=OK CGC=123456789000199 BANCO=237 CAMPO_TOTAL=237/01234-5/123456-07 "
                       "NUMERO_PAGAMENTO=000000000010233 TIPO=D TIPO_DOCUMENTO=1 FORMA_PAGAMENTO=31 NUMERO_TITULO=NF-5001 "
                       "ID_TITULO_PAGAR_MODALIDADE=7001 DATA_VENCIMENTO=10/03/2025 DATA_PAGAMENTO=15/03/2025 CODIGO_BANCO="});
    // The amount fields hold digits with two implied decimals: "0000150000" at 195 is 1500.00, and
    // "000000000149050" at 205 is 1490.50.
    EXPECT_DOUBLE_EQ(tela->Q_Retorno->FieldByName("VALOR_DOCUMENTO")->AsFloat(), 1500.00);
    EXPECT_DOUBLE_EQ(tela->Q_Retorno->FieldByName("VALOR_PAGAMENTO")->AsFloat(), 1490.50);
    EXPECT_EQ(Label8(), "Confirmação de Pagamentos");
    EXPECT_EQ(tela->ConfirmacaoAgendamento, 2);   // any digit but 1 is a payment confirmation
    EXPECT_TRUE(Processa());
}

// The setup feeds the lookups of the cases below. Tracking code RK9 has a modality and an item,
// RK8 a modality without an item, and RK0 is left out on purpose so that its line finds nothing.
// Transfer 77 is the target of the key that begins with "T".
TEST_F(RetornoTest, PagForCases) {
    Modalidade(7100, "RK9");
    Item(30000, 5100, 7100, "O");
    Modalidade(7200, "RK8");
    Transferencia(77);
    struct Caso {
        const char* nome;
        std::string flag;
        Linhas_t detalhes;
        Linhas_t esperado;   // ID SITUACAO NUMERO_PAGAMENTO TIPO ID_TITULO_PAGAR_MODALIDADE
        bool processa;
    };
    // The flag decides which codes count as success: BD, HA or HF when it is "1", BW or HF
    // otherwise. Codes are pairs of characters from position 279 and need not come first, as
    // "XXHA" shows. Without a matching code the row is REJEITADO, but a payment date of zeros
    // leaves the status empty even though BW is present. With modality 30 the key is a tracking
    // code: RK9 yields item 30000, RK8 yields number 0, and RK0 gives no row.
    const std::vector<Caso> casos{
        {"scheduling BD and HA", "1", {P{.codigos = "BD"}, P{.codigos = "XXHA"}},
         {"ID=1 SITUACAO=OK NUMERO_PAGAMENTO=000000000010233 TIPO=D ID_TITULO_PAGAR_MODALIDADE=7001",
          "ID=2 SITUACAO=OK NUMERO_PAGAMENTO=000000000010233 TIPO=D ID_TITULO_PAGAR_MODALIDADE=7001"}, false},
        {"scheduling with other codes rejects and enables", "1", {P{.codigos = "BW"}},
         {"ID=1 SITUACAO=REJEITADO NUMERO_PAGAMENTO=000000000010233 TIPO=D ID_TITULO_PAGAR_MODALIDADE=7001"}, true},
        {"HF in a scheduling file", "1", {P{.codigos = "AAHF"}},
         {"ID=1 SITUACAO=OK NUMERO_PAGAMENTO=000000000010233 TIPO=D ID_TITULO_PAGAR_MODALIDADE=7001"}, false},
        {"HF in a payment file", "0", {P{.codigos = "HF"}},
         {"ID=1 SITUACAO=OK NUMERO_PAGAMENTO=000000000010233 TIPO=D ID_TITULO_PAGAR_MODALIDADE=7001"}, true},
        {"payment file without BW or HF", "0", {P{.codigos = "BD"}},
         {"ID=1 SITUACAO=REJEITADO NUMERO_PAGAMENTO=000000000010233 TIPO=D ID_TITULO_PAGAR_MODALIDADE=7001"}, true},
        {"plain key of 16 positions", "0", {P{.chave = "0000000000010233"}},
         {"ID=1 SITUACAO=OK NUMERO_PAGAMENTO=0000000000010233 TIPO=X ID_TITULO_PAGAR_MODALIDADE=7001"}, true},
        {"DDA by tracking code, item confirmed or missing", "0",
         {P{.chave = "RK9", .modalidade = "30"}, P{.chave = "RK8", .modalidade = "30"}, P{.chave = "RK0", .modalidade = "30"}},
         {"ID=1 SITUACAO=OK NUMERO_PAGAMENTO=30000 TIPO=X ID_TITULO_PAGAR_MODALIDADE=7100",
          "ID=2 SITUACAO=OK NUMERO_PAGAMENTO=0 TIPO=X ID_TITULO_PAGAR_MODALIDADE=7200"}, true},
        {"transfer", "0", {P{.chave = "T000000000000077"}},
         {"ID=1 SITUACAO=OK NUMERO_PAGAMENTO=000000000000077 TIPO=T ID_TITULO_PAGAR_MODALIDADE=0"}, true},
        {"payment date zeros", "0", {P{.pagamento = "00000000"}},
         {"ID=1 SITUACAO= NUMERO_PAGAMENTO=000000000010233 TIPO=D ID_TITULO_PAGAR_MODALIDADE=7001"}, true},
    };
    // The cases share one fixture and run in order, so rows and button state must come from the
    // current file alone. The case with HF in a scheduling file expects a disabled button right
    // after a case that enabled it, and IDs start again at 1.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Arquivo(PagFor(c.flag, c.detalhes));
        ProcessarRetornoBradesco(&formulario);
        EXPECT_EQ(Linhas({"ID", "SITUACAO", "NUMERO_PAGAMENTO", "TIPO", "ID_TITULO_PAGAR_MODALIDADE"}), c.esperado);
        EXPECT_EQ(Processa(), c.processa);
        EXPECT_EQ(Label8(), c.flag == "1" ? "Confirmação de Agendamento" : "Confirmação de Pagamentos");
    }
}

// Three ways a file is turned down before a detail is read. A remittance shows a message and ends
// in EAbort, although its flag "2" is valid. A flag that is no digit raises a conversion error
// that names line and position. A file without lines raises a conversion error too.
TEST_F(RetornoTest, PagForRefusesRemittancesAndBadFlags) {
    ui->AnswerMessage(mbOK, "Atenção! Não pode ser processado no Retorno um arquivo de Remessa!");
    Arquivo({PagForHeader("2", "0"), P{}, Registro(500).Em(1, "9")});
    EXPECT_THROW(ProcessarRetornoBradesco(&formulario), EAbort);
    EXPECT_EQ(Rows(), 0);

    Arquivo({PagForHeader("A"), P{}, Registro(500).Em(1, "9")}, "flag.ret");
    try {
        ProcessarRetornoBradesco(&formulario);
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Arquivo de retorno, linha 1, posição 68: \"A\" não é um número válido.");
    }
    Arquivo({}, "vazio.ret");
    EXPECT_THROW(ProcessarRetornoBradesco(&formulario), EConvertError);
}

TEST_F(RetornoTest, PagForAmountThatIsNotDigitsNamesItsPlace) {
    // The text is taken from P once and then patched in place. Offsets in a string start at 0 and
    // layout positions at 1, so offset 204 is position 205. The replacement is 15 characters long
    // like the field, which keeps the later fields where they belong.
    std::string detalhe = P{};
    detalhe.replace(204, 15, "0000001490,5000");
    Arquivo(PagFor("0", {P{}, detalhe}));
    try {
        ProcessarRetornoBradesco(&formulario);
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Arquivo de retorno, linha 3, posições 205-219: \"0000001490,5000\" não é um valor válido.");
    }
    // The detail before the broken one has already become a row and stays in the result when the
    // error leaves the processor.
    EXPECT_EQ(Rows(), 1);
}

// ---- Safra
struct S {
    std::string tipo = "L", ocorrencia = "05", chave = "000000000000000000010233", pagamento = "150325";
    std::string vencimento = "100325", marca = "D", rejeicoes = "";
    operator std::string() const {
        Registro r(400);
        r.Em(1, "1").Em(38, marca).Em(39, chave).Em(63, "12345678000199").Em(80, "NF-5001").Em(108, tipo)
            .Em(109, ocorrencia).Em(121, "000000000000077").Em(147, vencimento).Em(153, "0000000150000")
            .Em(296, "FORNECEDOR SAFRA");
        // The order of the writes matters: for kind C, "237" at 127 goes over part of the number
        // just written at 121. The rejection codes come last and start at 166, directly behind the
        // amount that ends at 165.
        if (tipo == "C") r.Em(127, "237").Em(346, "0001234").Em(353, "0000123456");
        if (tipo == "L") r.Em(218, "0000000149000").Em(247, "237").Em(250, "0001234").Em(260, "0000123456").Em(385, pagamento);
        if (tipo == "K") r.Em(358, "0000000009990").Em(371, pagamento);
        if (!rejeicoes.empty()) r.Em(166, rejeicoes);
        return r;
    }
};
// Position 2 of the header is "2" for a return. With "1" the processor refuses the file as a
// remittance.
Linhas_t Safra(Linhas_t detalhes, const std::string& p2 = "2") {
    Linhas_t l{Registro(400).Em(1, "0").Em(2, p2)};
    l.insert(l.end(), detalhes.begin(), detalhes.end());
    l.push_back(Registro(400).Em(1, "9"));
    return l;
}

// Transfer 77 must exist for the case marked "T". In the record that number stands at position
// 121, while the key at 39 still says 10233.
TEST_F(RetornoTest, SafraCases) {
    Transferencia(77);
    // kind L keeps its account inside 169-273, after the codes
    const std::string codigos = "AB XX1XX2XX3";
    struct Caso {
        const char* nome;
        Linhas_t detalhes;
        Linhas_t esperado;   // ID SITUACAO DATA_PAGAMENTO IR1..IR5 TIPO CAMPO_TOTAL DATA_VENCIMENTO
    };
    // Occurrence 12 opens the rejection codes, which are three positions each from 166: "AB
    // XX1XX2XX3" gives IR2=AB, IR3=XX1, IR4=XX2 and IR5=XX3, with the occurrence itself in IR1. A
    // real code rejects the row and clears the payment date. Blank codes leave it OK; that case
    // uses kind K, which writes nothing at 166-295. Occurrence 17 ignores the codes and shows 00
    // throughout. In the last case three lines give no row yet use up their numbers, so the fourth
    // line has ID 4.
    const std::vector<Caso> casos{
        {"kind L paid", {S{}},
         {"ID=1 SITUACAO=OK DATA_PAGAMENTO=15/03/2025 IR1=00 IR2=00 IR3=00 IR4=00 IR5=00 TIPO=D CAMPO_TOTAL=237/0001234/123456 DATA_VENCIMENTO=10/03/2025"}},
        {"rejection code with codes other than 00", {S{.ocorrencia = "12", .rejeicoes = codigos}},
         {"ID=1 SITUACAO=REJEITADO DATA_PAGAMENTO= IR1=12 IR2=AB IR3=XX1 IR4=XX2 IR5=XX3 TIPO=D CAMPO_TOTAL=237/0001234/123456 DATA_VENCIMENTO=10/03/2025"}},
        {"rejection code with blank codes", {S{.tipo = "K", .ocorrencia = "12"}},
         {"ID=1 SITUACAO=OK DATA_PAGAMENTO=15/03/2025 IR1=12 IR2= IR3=00 IR4=00 IR5=00 TIPO=D CAMPO_TOTAL=/FORNECEDOR SAFRA DATA_VENCIMENTO=10/03/2025"}},
        {"17 is no rejection code", {S{.ocorrencia = "17", .rejeicoes = codigos}},
         {"ID=1 SITUACAO=OK DATA_PAGAMENTO=15/03/2025 IR1=00 IR2=00 IR3=00 IR4=00 IR5=00 TIPO=D CAMPO_TOTAL=237/0001234/123456 DATA_VENCIMENTO=10/03/2025"}},
        {"kind C never gets a status", {S{.tipo = "C", .vencimento = "311224"}},
         {"ID=1 SITUACAO= DATA_PAGAMENTO= IR1=00 IR2=00 IR3=00 IR4=00 IR5=00 TIPO=D CAMPO_TOTAL=237/0001234/123456 DATA_VENCIMENTO=31/12/2024"}},
        {"kind K", {S{.tipo = "K"}},
         {"ID=1 SITUACAO=OK DATA_PAGAMENTO=15/03/2025 IR1=00 IR2=00 IR3=00 IR4=00 IR5=00 TIPO=D CAMPO_TOTAL=/FORNECEDOR SAFRA DATA_VENCIMENTO=10/03/2025"}},
        {"found transfer shows X", {S{.marca = "T"}},
         {"ID=1 SITUACAO=OK DATA_PAGAMENTO=15/03/2025 IR1=00 IR2=00 IR3=00 IR4=00 IR5=00 TIPO=X CAMPO_TOTAL=237/0001234/123456 DATA_VENCIMENTO=10/03/2025"}},
        {"lines not looked up give no row", {S{.tipo = "A"}, S{.tipo = "K", .ocorrencia = "11"}, S{.chave = "0"}, S{}},
         {"ID=4 SITUACAO=OK DATA_PAGAMENTO=15/03/2025 IR1=00 IR2=00 IR3=00 IR4=00 IR5=00 TIPO=D CAMPO_TOTAL=237/0001234/123456 DATA_VENCIMENTO=10/03/2025"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Arquivo(Safra(c.detalhes));
        ProcessarRetornoSafra(&formulario);
        EXPECT_EQ(Linhas({"ID", "SITUACAO", "DATA_PAGAMENTO", "IR1", "IR2", "IR3", "IR4", "IR5", "TIPO", "CAMPO_TOTAL",
                          "DATA_VENCIMENTO"}),
                  c.esperado);
    }
}

// NUMERO_PAGAMENTO shows the key's number as a number prints: without the zeros before it, and
// "0" for a key that is zeros, blank or no number below 10^18.
TEST(Safra, PaymentNumberIsTheKeysNumberAsItPrints) {
    // The list sits on both sides of the limit. Eighteen nines after six zeros print in full,
    // while a 1 followed by eighteen zeros is a 19-digit number and gives "0". The other keys
    // cover blanks before, inside and after the digits, a letter, and an empty key.
    const std::string chaves[] = {"000000000000000000010233", "000000000000000000000000", "000000000000000000000001",
                                  "100000000000000000000000", "000000999999999999999999", "000001000000000000000000",
                                  "000000100000000000000000", "10233", "    00000000000000010233", "00000000000000000001023X",
                                  "0000000000 0000000010233", "", "000000000000000000000010", "000000000123456789012345"};
    for (const std::string& chave : chaves) {
        SCOPED_TRACE(chave);
        std::string esperado = "0";
        std::string digitos(Apara(chave));
        if (SoDigitos(digitos)) {
            // For a key of zeros find_first_not_of returns npos, and the minimum with size() - 1
            // keeps the last zero, so "0" is printed. The text must not be empty here, because
            // size() - 1 would wrap around. The limit of 18 digits also keeps stoll within the
            // range of long long.
            const size_t zeros = std::min(digitos.find_first_not_of('0'), digitos.size() - 1);
            if (digitos.size() - zeros <= 18) esperado = std::to_string(std::stoll(digitos.substr(zeros)));
        }
        // The key is filled with blanks to the full 24 positions. The inner minimum stops the
        // unsigned subtraction from wrapping if a longer key is added to the list.
        Linhas_t linhas = Safra({S{.chave = chave + std::string(24 - std::min<size_t>(24, chave.size()), ' ')}});
        std::string bytes;
        for (const std::string& l : linhas) bytes += l + "\r\n";
        // The reader runs on bytes in memory, without form or lookups. Through
        // ProcessarRetornoSafra a zero key gives no row, as SafraCases shows, so its printed
        // number could not be seen there. The callback gets the record itself, and exactly one is
        // expected, also for a key that is no number.
        TArquivoRetorno arquivo = TArquivoRetorno::DeBytes(bytes);
        std::unique_ptr<TLeitorRetorno> leitor = LeitorRetornoSafra();
        TEstadoTela estado;
        std::vector<std::string> numeros;
        LeRetorno(arquivo, *leitor, estado, [&](TRegistroRetorno& r) { numeros.push_back(r.TextoDe(cNUMERO_PAGAMENTO)); });
        EXPECT_EQ(numeros, std::vector<std::string>{esperado});
    }
}

// A Safra file carries no scheduling or payment mode, so the caption and ConfirmacaoAgendamento
// set beforehand must survive the call, and the button is still disabled after a good file.
TEST_F(RetornoTest, SafraRefusesARemittanceAndKeepsTheFlags) {
    tela->Label8->SetCaption("anterior");
    tela->ConfirmacaoAgendamento = 1;
    Arquivo(Safra({S{}}));
    ProcessarRetornoSafra(&formulario);
    EXPECT_EQ(Label8(), "anterior");
    EXPECT_EQ(tela->ConfirmacaoAgendamento, 1);
    EXPECT_FALSE(Processa());

    ui->AnswerMessage(mbOK, "Atenção! Não pode ser processado no Retorno um arquivo de Remessa!");
    Arquivo(Safra({S{}}, "1"), "remessa.ret");
    EXPECT_THROW(ProcessarRetornoSafra(&formulario), EAbort);
    // The first file left a row on the screen. A refused file must not leave it standing.
    EXPECT_EQ(Rows(), 0);
}

// An amount field of digits and a comma reads as 0 and is listed once, also where one field
// gives both amounts (kinds C and K).
TEST_F(RetornoTest, SafraAmountThatIsNotDigitsReadsAsZeroWithOneWarning) {
    // de is the first position of the field that gets spoiled. Kind L has its paid amount in
    // another field (218), whereas C at 153 and K at 358 take both amounts from the same one.
    const struct {
        const char* tipo;
        int de;
    } casos[] = {{"L", 153}, {"C", 153}, {"K", 358}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        std::string detalhe = S{.tipo = c.tipo};
        detalhe.replace(static_cast<size_t>(c.de - 1), 13, "00000001500,0");
        // The old driver is destroyed before the next one is built. Assigning directly would
        // construct the new one while the old one was still alive. A new driver also starts with
        // no messages, which the count below relies on.
        ui.reset();
        ui = std::make_unique<UiDriver>();
        ui->AnswerMessage(mbOK);
        Arquivo(Safra({detalhe}));
        ProcessarRetornoSafra(&formulario);
        EXPECT_DOUBLE_EQ(tela->Q_Retorno->FieldByName("VALOR_DOCUMENTO")->AsFloat(), 0.0);
        // Kind L still shows 1490.00 from its intact field at 218; C and K lose both amounts.
        EXPECT_DOUBLE_EQ(tela->Q_Retorno->FieldByName("VALOR_PAGAMENTO")->AsFloat(), c.de == 153 && *c.tipo == 'L' ? 1490.0 : 0.0);
        // One message is expected even where the spoiled field is read for two amounts. ASSERT
        // leaves the test here if the list is empty, so the next line does not index into nothing.
        ASSERT_EQ(ui->Messages().size(), 1u);
        EXPECT_EQ(ui->Messages()[0].text, "Atenção! Linhas do arquivo de retorno com campos inválidos:\rLinha 2, posições " +
                                             std::to_string(c.de) + "-" + std::to_string(c.de + 12) + ": \"00000001500,0\"");
    }
}

// ---- PagFor and Safra: the last line is the trailer

// Both read the lines between header and trailer. A file cut short (a download that stopped)
// has a record where the trailer should be: it is read too, and the end-of-call warning says so,
// naming the line; a well-formed file reads as before, without a word.
TEST_F(RetornoTest, PagForAndSafraReadTheLastRecordOfAFileWithoutTrailer) {
    // The line number is fixed in the text, so a case that expects this warning must have three
    // lines: the header and two details.
    const std::string aviso =
        "Atenção! O arquivo de retorno não termina com o registro trailer: a última linha (linha 3) foi lida como "
        "registro de detalhe. Verifique se o arquivo está completo.";
    const std::string trailerPagFor = Registro(500).Em(1, "9"), trailerSafra = Registro(400).Em(1, "9");
    struct Caso {
        const char* nome;
        void (*processa)(TF_Processar_Retorno**);
        Linhas_t linhas;
        Linhas_t esperado;   // ID
        std::string mensagem;
    };
    // The trailer is recognised by what the last line holds, not by its place, so a record found
    // there becomes a row as well. A blank line behind the trailer does not count as the last
    // line. A file of a header alone gives neither rows nor a warning, unlike a file with no
    // lines, which PagFor refuses.
    const std::vector<Caso> casos{
        {"PagFor with its trailer", ProcessarRetornoBradesco, {PagForHeader("0"), P{}, P{}, trailerPagFor},
         {"ID=1", "ID=2"}, ""},
        {"PagFor cut before its trailer", ProcessarRetornoBradesco, {PagForHeader("0"), P{}, P{}}, {"ID=1", "ID=2"}, aviso},
        {"PagFor with a blank line after the trailer", ProcessarRetornoBradesco,
         {PagForHeader("0"), P{}, trailerPagFor, ""}, {"ID=1"}, ""},
        {"PagFor of a header only", ProcessarRetornoBradesco, {PagForHeader("0")}, {}, ""},
        {"Safra with its trailer", ProcessarRetornoSafra, {Registro(400).Em(1, "0").Em(2, "2"), S{}, S{}, trailerSafra},
         {"ID=1", "ID=2"}, ""},
        {"Safra cut before its trailer", ProcessarRetornoSafra, {Registro(400).Em(1, "0").Em(2, "2"), S{}, S{}},
         {"ID=1", "ID=2"}, aviso},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A driver local to the loop keeps the messages of one case apart from the next. It
        // answers whatever comes up, so an unexpected message shows as a failed check, with the
        // trail printed.
        UiDriver usuario;
        usuario.AnswerRemaining(mbOK);
        Arquivo(c.linhas);
        c.processa(&formulario);
        EXPECT_EQ(Linhas({"ID"}), c.esperado);
        if (c.mensagem.empty()) {
            EXPECT_TRUE(usuario.Messages().empty()) << usuario.Trail();
        } else {
            ASSERT_EQ(usuario.Messages().size(), 1u) << usuario.Trail();
            EXPECT_EQ(usuario.Messages()[0].text, c.mensagem);
        }
    }
}

// ---- Unibanco
struct U {
    std::string sub = "0", ocorrencia = "52", ir = "", pagamento = "150325", p334 = " ";
    operator std::string() const {
        Registro r(500);
        r.Em(1, "2").Em(65, sub).Em(66, "0000000150000").Em(376, ocorrencia);
        if (sub == "6") {
            r.Em(2, "1234").Em(6, "056789").Em(12, "7").Em(13, "CONTRIBUINTE GPS").Em(334, p334).Em(351, "240315")
                .Em(357, "00000010233").Em(384, ir);
        } else if (sub == "9") {
            r.Em(44, "0237").Em(100, pagamento).Em(106, "CONCESSIONARIA").Em(231, "000000000010233").Em(253, "100325")
                .Em(378, ir);
        } else {
            r.Em(44, "0341").Em(48, "1234").Em(52, "0000056789").Em(79, "000000000010233").Em(106, "FORNECEDOR UNI")
                .Em(253, "100325").Em(324, "5").Em(325, "7").Em(351, pagamento).Em(384, ir);
        }
        return r;
    }
};
// A type 1 line has no sub-type. Its paid occurrence is "17" where type 2 uses "52", and the
// supplier's name becomes part of CAMPO_TOTAL.
std::string U1(const std::string& ocorrencia) {
    return Registro(500).Em(1, "1").Em(165, "FORNECEDOR BOLETO").Em(195, "1234").Em(199, "056789").Em(205, "7")
        .Em(215, "341").Em(273, "0000010233").Em(376, ocorrencia).Em(378, "150325").Em(399, "100325")
        .Em(405, "0000000150000").Em(488, "0000000149000");
}
Linhas_t Unibanco(Linhas_t detalhes) {
    Linhas_t l{Registro(500).Em(1, "0")};
    l.insert(l.end(), detalhes.begin(), detalhes.end());
    l.push_back(Registro(500).Em(1, "9"));
    return l;
}

TEST_F(RetornoTest, UnibancoCases) {
    tela->Label8->SetCaption("anterior");
    tela->ConfirmacaoAgendamento = 1;
    struct Caso {
        const char* nome;
        Linhas_t detalhes;
        Linhas_t esperado;   // ID SITUACAO DATA_PAGAMENTO DATA_VENCIMENTO CAMPO_TOTAL PROCESSAR CODIGO_BANCO
    };
    // A paid row shows the due date as its payment date: the field says 15/03/2025, the row
    // 10/03/2025. The field still matters, since zeros in it leave the status empty. PROCESSAR
    // follows the occurrence and not the status, so it stays 1 for a rejected row and for one with
    // a zero date, and is 0 for occurrence 10. Position 334 picks DARF ("1") or GPS ("2"); another
    // value leaves CAMPO_TOTAL empty. Sub-type 5 gives no row but uses up ID 1.
    const std::vector<Caso> casos{
        {"account payment paid: due date as payment date", {U{}},
         {"ID=1 SITUACAO=OK DATA_PAGAMENTO=10/03/2025 DATA_VENCIMENTO=10/03/2025 CAMPO_TOTAL=341/1234-5/56789-7 PROCESSAR=1 CODIGO_BANCO=409"}},
        {"a code in IR1 rejects", {U{.ir = "AB"}},
         {"ID=1 SITUACAO=REJEITADO DATA_PAGAMENTO= DATA_VENCIMENTO=10/03/2025 CAMPO_TOTAL=341/1234-5/56789-7 PROCESSAR=1 CODIGO_BANCO=409"}},
        {"other occurrence: no status", {U{.ocorrencia = "10"}},
         {"ID=1 SITUACAO= DATA_PAGAMENTO= DATA_VENCIMENTO=10/03/2025 CAMPO_TOTAL=341/1234-5/56789-7 PROCESSAR=0 CODIGO_BANCO=409"}},
        {"payment date zeros: no status", {U{.pagamento = "000000"}},
         {"ID=1 SITUACAO= DATA_PAGAMENTO= DATA_VENCIMENTO=10/03/2025 CAMPO_TOTAL=341/1234-5/56789-7 PROCESSAR=1 CODIGO_BANCO=409"}},
        {"GPS with a YYMMDD date", {U{.sub = "6", .p334 = "2"}},
         {"ID=1 SITUACAO=OK DATA_PAGAMENTO=15/03/2024 DATA_VENCIMENTO=15/03/2024 CAMPO_TOTAL=409/GPS/CONTRIBUINTE GPS PROCESSAR=1 CODIGO_BANCO=409"}},
        {"DARF", {U{.sub = "6", .p334 = "1"}},
         {"ID=1 SITUACAO=OK DATA_PAGAMENTO=15/03/2024 DATA_VENCIMENTO=15/03/2024 CAMPO_TOTAL=409/DARF/CONTRIBUINTE GPS PROCESSAR=1 CODIGO_BANCO=409"}},
        {"tax of another kind", {U{.sub = "6", .p334 = "3"}},
         {"ID=1 SITUACAO=OK DATA_PAGAMENTO=15/03/2024 DATA_VENCIMENTO=15/03/2024 CAMPO_TOTAL= PROCESSAR=1 CODIGO_BANCO=409"}},
        {"bar code payment", {U{.sub = "9"}},
         {"ID=1 SITUACAO=OK DATA_PAGAMENTO=10/03/2025 DATA_VENCIMENTO=10/03/2025 CAMPO_TOTAL=237/CONCESSIONARIA PROCESSAR=1 CODIGO_BANCO=409"}},
        {"type 1 paid, never rejected", {U1("17"), U1("99")},
         {"ID=1 SITUACAO=OK DATA_PAGAMENTO=10/03/2025 DATA_VENCIMENTO=10/03/2025 CAMPO_TOTAL=341/1234/56789-7/FORNECEDOR BOLETO PROCESSAR=1 CODIGO_BANCO=409",
          "ID=2 SITUACAO= DATA_PAGAMENTO= DATA_VENCIMENTO=10/03/2025 CAMPO_TOTAL=341/1234/56789-7/FORNECEDOR BOLETO PROCESSAR=0 CODIGO_BANCO=409"}},
        {"sub-type 5 takes an ordinal", {U{.sub = "5"}, U{}},
         {"ID=2 SITUACAO=OK DATA_PAGAMENTO=10/03/2025 DATA_VENCIMENTO=10/03/2025 CAMPO_TOTAL=341/1234-5/56789-7 PROCESSAR=1 CODIGO_BANCO=409"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Arquivo(Unibanco(c.detalhes));
        ProcessarRetornoUnibanco(&formulario);
        EXPECT_EQ(Linhas({"ID", "SITUACAO", "DATA_PAGAMENTO", "DATA_VENCIMENTO", "CAMPO_TOTAL", "PROCESSAR", "CODIGO_BANCO"}),
                  c.esperado);
        // The button is enabled after every file here, even when no row got a status.
        EXPECT_TRUE(Processa());
    }
    // Both values were set once before the loop, so this covers the whole run of files: Unibanco
    // leaves caption and flag alone, as Safra does.
    EXPECT_EQ(Label8(), "anterior");
    EXPECT_EQ(tela->ConfirmacaoAgendamento, 1);
}

}  // namespace
}  // namespace vorna::test
