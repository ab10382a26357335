// Seeded random mutations of each layout's files through every processor: byte flips, cuts,
// inserted CR, LF, NUL and 0xFF, digits turned letters, lines dropped or doubled. Every input
// ends normally, in the refusal of a remittance or in the conversion error that names its line;
// IDs increase and rows never outnumber lines. Most inputs go to the line parsers alone, some to
// the whole processors on the database. VORNA_FUZZ_INPUTS sets the number of parser inputs
// (default: a budget of about a minute for the whole run).
#include <chrono>
#include <cstdlib>
#include <random>

#include "RetornoFixture.h"
#include "tests/banking/returns/fuzz/FalhaDaLeitura.h"
#include "banking/returns/U_ProcessadoresRetorno.h"
#include "banking/returns/U_ProcessarRetorno.h"
#include "platform/base/SysUtils.h"

namespace vorna::test {
namespace {

using Linhas_t = std::vector<std::string>;

// Every line gets CR LF, the last one included, so an unmutated seed never ends in an open line.
std::string Junta(const Linhas_t& linhas) {
    std::string s;
    for (const std::string& l : linhas) s += l + "\r\n";
    return s;
}

// Hand-made files of each layout, answering the fixture's item 10233.
std::string SementeCNAB240(bool itau) {
    // Itau, HSBC and Real look up the bare number, the others the key with its D; the wrong form
    // would find no item and leave the lookup path unused.
    const std::string chave = itau ? "10233" : "D10233";
    Registro a = Registro(240).Em(1, "237").Em(8, "3").Em(14, "A").Em(21, "237").Em(24, "01234").Em(29, "5")
                     .Em(30, "000000123456").Em(42, "7").Em(44, "JOSE DA SILVA").Em(74, chave).Em(94, "10032025")
                     .Em(120, "000000000140000").Em(155, "15032025").Em(163, "000000000150000").Em(231, "00");
    Registro j = Registro(240).Em(1, "237").Em(8, "3").Em(14, "J").Em(18, "341").Em(62, "CONCESSIONARIA")
                     .Em(92, "01032025").Em(145, "02032025").Em(153, "000000000011000").Em(183, chave).Em(231, "BD");
    // The key stands at both 123 and 175 here, and at 18 and 196 in segment N, so one seed can
    // serve readings that look in different places.
    Registro o = Registro(240).Em(1, "237").Em(8, "3").Em(14, "O").Em(18, "356").Em(38, "1234").Em(42, "0056789")
                     .Em(62, "LUZ").Em(92, "01032025").Em(100, "02032025").Em(108, "000000000009990").Em(123, chave)
                     .Em(175, chave).Em(231, "00");
    Registro n = Registro(240).Em(1, "237").Em(8, "3").Em(14, "N").Em(18, chave).Em(58, "CONTRIBUINTE")
                     .Em(88, "05032025").Em(96, "000000000001000").Em(196, chave).Em(231, "00");
    // The same A record appears in two lotes, service 20 and service 50, so a reading that
    // switches on the service meets both. The 0 at 181 is a number, which HSBC needs to get past
    // the header.
    return Junta({Registro(240).Em(1, "237").Em(8, "0").Em(181, "0"), Registro(240).Em(1, "237").Em(8, "1").Em(10, "20").Em(12, "03"),
                  a, j, o, n, Registro(240).Em(1, "237").Em(8, "1").Em(10, "50").Em(12, "01"), a,
                  Registro(240).Em(1, "237").Em(8, "5"), Registro(240).Em(1, "237").Em(8, "9")});
}

// The three records differ in the kind of key: a D with the item number, the text RK9, and a T
// with transfer 77. The database tests below create the modality and the transfer to match them.
std::string SementePagFor() {
    auto d = [](const std::string& chave, const std::string& modalidade) -> std::string {
        return Registro(500).Em(1, "1").Em(3, "123456789000199").Em(18, "FORNECEDOR").Em(96, "237").Em(99, "01234")
            .Em(104, "5").Em(105, "0000000123456").Em(118, "07").Em(120, chave).Em(166, "20250310")
            .Em(195, "0000150000").Em(205, "000000000149050").Em(250, "01").Em(264, modalidade).Em(266, "20250315")
            .Em(279, "BWHF").Em(416, "NF-5001");
    };
    return Junta({Registro(500).Em(1, "0").Em(68, "1").Em(106, "1"), d("D000000000010233", "31"),
                  d("RK9", "30"), d("T000000000000077", "01"), Registro(500).Em(1, "9")});
}

// One record body repeated with different type letters and occurrence codes, so that the mutations
// start from several branches of the layout instead of one.
std::string SementeSafra() {
    auto d = [](const std::string& tipo, const std::string& ocorrencia) -> std::string {
        return Registro(400).Em(1, "1").Em(38, "D").Em(39, "000000000000000000010233").Em(63, "12345678000199")
            .Em(80, "NF-5001").Em(108, tipo).Em(109, ocorrencia).Em(121, "000000000000077").Em(127, "237")
            .Em(147, "100325").Em(153, "0000000150000").Em(166, "AB XX1XX2").Em(218, "0000000149000")
            .Em(247, "237").Em(250, "0001234").Em(260, "0000123456").Em(296, "FORNECEDOR SAFRA")
            .Em(346, "0001234").Em(353, "0000123456").Em(371, "150325").Em(385, "150325");
    };
    return Junta({Registro(400).Em(1, "0").Em(2, "2"), d("L", "05"), d("L", "12"), d("C", "05"), d("K", "12"),
                  Registro(400).Em(1, "9")});
}

// Four record shapes, each holding item 10233 at its own place: 79 for the account, 357 for GPS,
// 231 for the bar code and 273 in the type 1 record.
std::string SementeUnibanco() {
    Registro conta = Registro(500).Em(1, "2").Em(44, "0341").Em(48, "1234").Em(52, "0000056789").Em(65, "0")
                         .Em(66, "0000000150000").Em(79, "000000000010233").Em(106, "FORNECEDOR").Em(253, "100325")
                         .Em(324, "5").Em(325, "7").Em(351, "150325").Em(376, "52");
    Registro gps = Registro(500).Em(1, "2").Em(2, "1234").Em(6, "056789").Em(12, "7").Em(13, "GPS").Em(65, "6")
                       .Em(66, "0000000150000").Em(334, "2").Em(351, "240315").Em(357, "00000010233").Em(376, "52");
    Registro barras = Registro(500).Em(1, "2").Em(44, "0237").Em(65, "9").Em(66, "0000000150000").Em(100, "150325")
                          .Em(106, "LUZ").Em(231, "000000000010233").Em(253, "100325").Em(376, "52").Em(378, "AB");
    Registro t1 = Registro(500).Em(1, "1").Em(165, "BOLETO").Em(195, "1234").Em(199, "056789").Em(205, "7")
                      .Em(215, "341").Em(273, "0000010233").Em(376, "17").Em(378, "150325").Em(399, "100325")
                      .Em(405, "0000000150000").Em(488, "0000000149000");
    return Junta({Registro(500).Em(1, "0"), conta, gps, barras, t1, Registro(500).Em(1, "9")});
}

// Names not listed fall through to the CNAB 240 seed with the D key, so a new processor with
// another layout needs its own branch here.
std::string Semente(const std::string& nome) {
    if (nome == "bradesco") return SementePagFor();
    if (nome == "safra") return SementeSafra();
    if (nome == "unibanco") return SementeUnibanco();
    return SementeCNAB240(nome == "itau" || nome == "hsbc" || nome == "real");
}

// Damages a copy of a file with one to eight random changes. The generator is seeded once and its
// state runs on from call to call, so an input can be repeated only by replaying the calls before
// it in the same order, with the same standard library, since the distribution's results are not
// fixed by the standard.
class Mutador {
public:
    explicit Mutador(uint32_t semente) : rng_(semente) {}
    std::string Muta(std::string s) {
        const int vezes = 1 + Faixa(0, 7);
        for (int i = 0; i < vezes; ++i) Uma(s);
        return s;
    }

private:
    int Faixa(int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(rng_); }
    // Gives 0 for an empty string, which is fine for cutting or inserting but not for indexing;
    // the cases that index check for empty first.
    size_t Pos(const std::string& s) { return s.empty() ? 0 : static_cast<size_t>(Faixa(0, static_cast<int>(s.size()) - 1)); }
    void Uma(std::string& s) {
        // An array of characters, not a string: the NUL is one of the four choices, picked by
        // index.
        static const char kInseridos[] = {'\r', '\n', '\0', '\xFF'};
        switch (Faixa(0, 6)) {
            // Flips a single bit of one byte.
            case 0: if (!s.empty()) s[Pos(s)] ^= static_cast<char>(1 << Faixa(0, 7)); break;
            // The new length is at most size - 1, so a file that is not empty always loses its
            // tail.
            case 1: s.resize(Pos(s)); break;
            case 2: s.insert(s.begin() + static_cast<long>(Pos(s)), kInseridos[Faixa(0, 3)]); break;
            // Eight tries to hit a digit, which becomes a letter ('0' gives 'A', '3' gives 'D');
            // if none is hit the file stays as it was.
            case 3: {
                for (int k = 0; k < 8 && !s.empty(); ++k) {
                    size_t p = Pos(s);
                    if (s[p] >= '0' && s[p] <= '9') { s[p] = static_cast<char>('A' + (s[p] - '0')); break; }
                }
                break;
            }
            // Two of the seven draws come here, so whole-line changes are twice as likely as each
            // other kind.
            case 4: case 5: {
                Linhas_t linhas;
                size_t i = 0;
                while (i < s.size()) {
                    size_t f = s.find('\n', i);
                    // A last line without LF runs to the final byte; i then reaches the size and
                    // the loop ends.
                    if (f == std::string::npos) f = s.size() - 1;
                    linhas.push_back(s.substr(i, f - i + 1));
                    i = f + 1;
                }
                if (linhas.empty()) break;
                size_t l = static_cast<size_t>(Faixa(0, static_cast<int>(linhas.size()) - 1));
                // Half the time the line is dropped, otherwise doubled. The pieces still carry
                // their line ends, so joining them gives back the rest unchanged.
                if (Faixa(0, 1) == 0) linhas.erase(linhas.begin() + static_cast<long>(l));
                else linhas.insert(linhas.begin() + static_cast<long>(l), linhas[l]);
                s.clear();
                for (const std::string& x : linhas) s += x;
                break;
            }
            default: if (!s.empty()) s[Pos(s)] = static_cast<char>(Faixa(0, 255)); break;
        }
    }
    std::mt19937 rng_;
};

// An unset variable or a text that is not a number gives 0, which the tests take as a request to
// run by time.
int64_t Entradas() {
    const char* env = std::getenv("VORNA_FUZZ_INPUTS");
    return env ? std::atoll(env) : 0;
}

// Each round gives every processor one input, and the count requested is of rounds. The clock is
// checked only between rounds, and the first failure stops the test.
TEST(FuzzRetorno, LineParsersSurviveMutatedFiles) {
    const int64_t pedidas = Entradas();
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    Mutador m(20250315);
    int64_t feitas = 0;
    for (;; ++feitas) {
        if (pedidas > 0 ? feitas >= pedidas : std::chrono::steady_clock::now() >= limite) break;
        for (const TProcessadorRetorno& p : ProcessadoresRetorno()) {
            SCOPED_TRACE(p.nome);
            ASSERT_EQ(FalhaDaLeitura(p, m.Muta(Semente(p.nome))), "");
        }
    }
    EXPECT_GT(feitas, 0);
}

class FuzzProcessadorTest : public RetornoTest {};

TEST_F(FuzzProcessadorTest, WholeProcessorsSurviveMutatedFiles) {
    // Gives the lookups something to find: item 0 for blank keys, and the transfer and modality
    // named in the seeds. The last item is already confirmed.
    Item(0, 4999, 6999);
    Transferencia(77);
    Modalidade(7100, "RK9");
    Item(30000, 5100, 7100, "O");
    // One round here for every 20 of the parser test, because these go through the database. A
    // request below 20 divides to 0 and so runs for the 15 seconds instead.
    const int64_t pedidas = Entradas() / 20;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    Mutador m(7);
    int64_t feitas = 0;
    for (;; ++feitas) {
        if (pedidas > 0 ? feitas >= pedidas : std::chrono::steady_clock::now() >= limite) break;
        for (const TProcessadorRetorno& p : ProcessadoresRetorno()) {
            SCOPED_TRACE(p.nome);
            const std::string bytes = m.Muta(Semente(p.nome));
            { std::ofstream(pasta + "fuzz.ret", std::ios::binary) << bytes; }
            tela->Edit2->SetText(pasta + "fuzz.ret");
            while (ui->StepsLeft() < 4) ui->AnswerMessage(mbOK);
            // A refusal must leave no rows; a conversion error may leave those read before it but
            // has to name its line. Any other exception escapes and fails the test. The checks
            // after the block apply to all three endings.
            try {
                p.processa(&formulario);
            } catch (const EAbort&) {
                ASSERT_EQ(Rows(), 0);
            } catch (const EConvertError& e) {
                ASSERT_TRUE(ErroDeConversaoComLinha(e.Message())) << e.Message();
            }
            ASSERT_LE(Rows(), TArquivoRetorno::DeBytes(bytes).ContaLinhas());
            int64_t ultimo = 0;
            TQuery& q = *tela->Q_Retorno;
            // Strictly increasing from above 0: gaps are allowed, because records without a row
            // also use up IDs, but repeats are not.
            for (q.First(); !q.Eof(); q.Next()) {
                ASSERT_GT(q.FieldByName("ID")->AsLargeInt(), ultimo);
                ultimo = q.FieldByName("ID")->AsLargeInt();
            }
        }
    }
    EXPECT_GT(feitas, 0);
}

// The same seeds, unchanged but for a UTF-8 byte-order mark before the header (as some editors
// save a file): every processor gives the rows, and ends as, it does without the mark.
TEST_F(FuzzProcessadorTest, EveryProcessorReadsPastAByteOrderMark) {
    Transferencia(77);
    Modalidade(7100, "RK9");
    std::vector<std::string> colunas;
    // Compares all the columns of the table, so a mark that shifted any field would show.
    for (const TColunaRetorno& c : kColunaRetorno) colunas.push_back(c.nome);
    for (const TProcessadorRetorno& p : ProcessadoresRetorno()) {
        SCOPED_TRACE(p.nome);
        std::vector<std::string> linhas[2];
        for (int marca = 0; marca < 2; ++marca) {
            { std::ofstream(pasta + "bom.ret", std::ios::binary) << (marca ? "\xEF\xBB\xBF" : "") << Semente(p.nome); }
            tela->Edit2->SetText(pasta + "bom.ret");
            // A driver of its own for each run answers every message with OK, so dialogs do not
            // stop either run.
            UiDriver usuario;
            usuario.AnswerRemaining(mbOK);
            // The ending is added as one more line after the rows, so a run that stopped with an
            // error differs from one that finished.
            std::string fim = "ok";
            try {
                p.processa(&formulario);
            } catch (const Exception& e) {
                fim = e.Message();
            }
            linhas[marca] = Linhas(colunas);
            linhas[marca].push_back(fim);
        }
        // The ending alone makes one line, so more than one means the seed gave at least one row;
        // otherwise two empty results would pass as equal.
        EXPECT_GT(linhas[0].size(), 1u);
        EXPECT_EQ(linhas[1], linhas[0]);
    }
}

}  // namespace
}  // namespace vorna::test
