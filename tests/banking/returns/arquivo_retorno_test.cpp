// The return file's lines and the conversions of its digits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "banking/returns/U_ArquivoRetorno.h"
#include "banking/returns/U_RegistroRetorno.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"

namespace vorna::test {
namespace {

std::vector<std::string> Linhas(const std::string& bytes) {
    TArquivoRetorno a = TArquivoRetorno::DeBytes(bytes);
    std::vector<std::string> out;
    TLinha l;
    while (a.Proxima(l)) {
        EXPECT_EQ(l.numero, static_cast<int>(out.size()) + 1);
        out.emplace_back(l.bytes);
    }
    return out;
}

TEST(ArquivoRetorno, LinesEndAtCrLfLfOrCr) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Linhas(""), V{});
    EXPECT_EQ(Linhas("A\r\nB\r\n"), (V{"A", "B"}));
    EXPECT_EQ(Linhas("A\r\nB"), (V{"A", "B"}));
    EXPECT_EQ(Linhas("A\nB\rC\r\r\nD"), (V{"A", "B", "C", "", "D"}));
    EXPECT_EQ(Linhas("\r\n\r\n"), (V{"", ""}));
    EXPECT_EQ(Linhas("A\r"), (V{"A"}));
    EXPECT_EQ(Linhas(std::string("A\0B\n", 4)), (V{std::string("A\0B", 3)}));
}

// A file on disk is read in blocks: lines that straddle a block, a CR LF split between two
// blocks and a line as long as a line may be read as the same bytes in memory do.
TEST(ArquivoRetorno, FileReadInBlocksGivesTheSameLines) {
    const std::string caminho = (std::filesystem::temp_directory_path() /
                                 ("vorna_arquivo_retorno_" + std::to_string(::getpid()) + ".ret")).string();
    std::string registro(239, 'x');
    registro += '\r';
    struct Caso {
        const char* nome;
        std::string bytes;
    };
    // 4095 lines of 64 bytes, then one whose CR is the block's last byte and its LF the next's first.
    std::string crNoFimDoBloco;
    for (int i = 0; i < 4095; ++i) crNoFimDoBloco += std::string(63, 'a') + "\n";
    crNoFimDoBloco += std::string(256 * 1024 - 1 - crNoFimDoBloco.size(), 'a') + "\r\nB\rC";
    std::string maxima = "A\n" + std::string(TArquivoRetorno::kLinhaMaxima, 'L') + "\nfim\r";
    std::string muitas;
    for (int i = 0; i < 3000; ++i) muitas += registro + (i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r" : "");
    const Caso casos[] = {{"CR LF across blocks", crNoFimDoBloco}, {"a line of the longest length", maxima},
                          {"mixed ends over many blocks", muitas}, {"empty", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::ofstream(caminho, std::ios::binary) << c.bytes;
        TArquivoRetorno arquivo = TArquivoRetorno::Le(caminho);
        std::vector<std::string> lidas;
        TLinha l;
        while (arquivo.Proxima(l)) lidas.emplace_back(l.bytes);
        EXPECT_EQ(lidas, Linhas(c.bytes));
        EXPECT_EQ(arquivo.Lidas(), static_cast<int>(lidas.size()));
    }
    std::filesystem::remove(caminho);
    EXPECT_THROW(TArquivoRetorno::Le(caminho), EInOutError);
}

// No bank record comes near 64 KiB: a longer line (a file without line ends, a device that never
// ends) stops the reading with the conversion error naming the line, before the buffer grows.
TEST(ArquivoRetorno, LineLongerThanTheLimitEndsTheReadingNamingIt) {
    const std::string longa(TArquivoRetorno::kLinhaMaxima + 1, '1');
    struct Caso {
        const char* nome;
        std::string bytes;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"a file of one line without an end", longa,
         "Arquivo de retorno, linha 1: linha com 65537 posições; nenhum registro bancário passa de 600 posições."},
        {"the third line", "A\r\nB\r\n" + longa + "\r\nC",
         "Arquivo de retorno, linha 3: linha com 65537 posições; nenhum registro bancário passa de 600 posições."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TArquivoRetorno a = TArquivoRetorno::DeBytes(c.bytes);
        try {
            a.ContaLinhas();
            FAIL() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
    // A device of NUL bytes only: the reading stops once the limit is passed.
    TArquivoRetorno zero = TArquivoRetorno::Le("/dev/zero");
    TLinha l;
    try {
        zero.Proxima(l);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(),
                  "Arquivo de retorno, linha 1: linha com mais de 65536 posições; nenhum registro bancário passa de 600 posições.");
    }
}

TEST(ArquivoRetorno, AByteOrderMarkAtTheStartIsPassedOver) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Linhas("\xEF\xBB\xBF" "0HEADER\r\n1DETAIL"), (V{"0HEADER", "1DETAIL"}));
    EXPECT_EQ(Linhas("\xEF\xBB\xBF"), V{});
    EXPECT_EQ(Linhas("\xEF\xBB"), (V{"\xEF\xBB"}));   // not a mark
    EXPECT_EQ(Linhas("A\n\xEF\xBB\xBF" "B"), (V{"A", "\xEF\xBB\xBF" "B"}));   // only at the file's start
    const std::string caminho = (std::filesystem::temp_directory_path() /
                                 ("vorna_arquivo_bom_" + std::to_string(::getpid()) + ".ret")).string();
    std::ofstream(caminho, std::ios::binary) << "\xEF\xBB\xBF" "0HEADER\r\n";
    TArquivoRetorno a = TArquivoRetorno::Le(caminho);
    TLinha l;
    ASSERT_TRUE(a.Proxima(l));
    EXPECT_EQ(l.bytes, "0HEADER");
    EXPECT_EQ(l.Bruto(1, 1), "0");
    std::filesystem::remove(caminho);
}

TEST(ArquivoRetorno, LooksAheadWithoutTakingLines) {
    TArquivoRetorno a = TArquivoRetorno::DeBytes("A\nB\nC");
    EXPECT_TRUE(a.Restam(3));
    EXPECT_FALSE(a.Restam(4));
    TLinha l;
    ASSERT_TRUE(a.Proxima(l));
    EXPECT_EQ(l.bytes, "A");
    EXPECT_TRUE(a.Restam(2));
    EXPECT_FALSE(a.Restam(3));
    EXPECT_EQ(a.ContaLinhas(), 3);
}

TEST(ArquivoRetorno, FieldsPastTheEndReadAsWhatExists) {
    TLinha l{"12345 78 ", 1};
    EXPECT_EQ(l.Campo(1, 3), "123");
    EXPECT_EQ(l.Campo(5, 12), "5 78");
    EXPECT_EQ(l.Campo(10, 20), "");
    EXPECT_EQ(l.Bruto(9, 9), " ");
}

// Every length up to 70 puts the line's end at another offset of the blocks the search takes.
TEST(ArquivoRetorno, LineEndsAtEveryOffset) {
    std::string bytes;
    std::vector<std::string> esperadas;
    for (int n = 0; n <= 70; ++n) {
        esperadas.emplace_back(static_cast<size_t>(n), static_cast<char>('a' + n % 26));
        bytes += esperadas.back() + (n % 2 ? "\r\n" : "\n");
    }
    EXPECT_EQ(Linhas(bytes), esperadas);
}

// Records of one length are split by a look at the byte after the length once the line is known
// to hold no line end: a line end, a TAB or a NUL anywhere in such a line, a line one byte longer
// or shorter, and every kind of end give the lines a byte-by-byte split gives.
TEST(ArquivoRetorno, LinesOfOneLengthSplitAsByteByByte) {
    auto referencia = [](const std::string& b) {
        std::vector<std::string> out;
        size_t i = 0;
        while (i < b.size()) {
            size_t e = i;
            while (e < b.size() && b[e] != '\r' && b[e] != '\n') ++e;
            out.push_back(b.substr(i, e - i));
            if (e < b.size() && b[e] == '\r' && e + 1 < b.size() && b[e + 1] == '\n') ++e;
            i = e + 1;
        }
        return out;
    };
    const char* const fins[] = {"\r\n", "\n", "\r"};
    for (size_t largura : {16u, 17u, 63u, 64u, 65u, 240u, 400u}) {
        for (size_t pos = 0; pos < largura; pos += (pos < 20 || pos + 20 > largura) ? 1 : 37) {
            for (char estranho : {'\r', '\n', '\t', '\0'}) {
                std::string bytes;
                for (int i = 0; i < 12; ++i) {
                    std::string linha(largura + (i == 7) - (i == 9), static_cast<char>('A' + i));
                    if (i == 4 && pos < linha.size()) linha[pos] = estranho;
                    bytes += linha + fins[i % 3];
                }
                SCOPED_TRACE("largura " + std::to_string(largura) + ", byte " + std::to_string(static_cast<int>(estranho)) +
                             " at " + std::to_string(pos));
                ASSERT_EQ(Linhas(bytes), referencia(bytes));
                ASSERT_EQ(Linhas(bytes.substr(0, bytes.size() - 1)), referencia(bytes.substr(0, bytes.size() - 1)));
            }
        }
    }
}

// Trimming takes blanks and control bytes from both ends and keeps every other byte.
TEST(ArquivoRetorno, FieldsLoseTheBlanksAtTheirEnds) {
    const std::string longa = "ABC" + std::string(37, ' ');
    const struct {
        std::string campo, aparado;
    } casos[] = {
        {"", ""},
        {"     ", ""},
        {std::string(40, ' '), ""},
        {"00", "00"},
        {"  12", "12"},
        {"D10233              ", "D10233"},
        {longa, "ABC"},
        {" A" + std::string(20, ' ') + "B" + std::string(17, ' '), "A" + std::string(20, ' ') + "B"},
        {std::string("\t\0X\r\n", 5), "X"},
        {"\xA0JOS\xC9\xA0", "\xA0JOS\xC9\xA0"},   // Windows-1252 bytes above 0x7F are not blanks
        {std::string(31, ' ') + "Z", "Z"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(Apara(c.campo), c.aparado);
    }
}

// Two-position codes side by side read each as Campo reads it: blank, one-sided and control
// bytes at either end, and lines that end inside or before them.
TEST(ArquivoRetorno, CodesSideBySideReadAsFieldByField) {
    const std::string codigos[] = {"00BD  ", " 0A \t1", std::string("\0Z  \r", 6), "AB", "A"};
    for (const std::string& c : codigos)
        for (size_t corte = 0; corte <= c.size(); ++corte) {
            const std::string bytes = "xx" + c.substr(0, corte);
            const TLinha l{bytes, 1};
            TRegistroRetorno lidos, campos;
            lidos.Codigos(cIR1, 3, l, 3);
            for (int k = 0; k < 3; ++k) campos.Campo(static_cast<TColuna>(cIR1 + k), l, 3 + 2 * k, 4 + 2 * k);
            for (int k = 0; k < 3; ++k) {
                const TColuna col = static_cast<TColuna>(cIR1 + k);
                SCOPED_TRACE(bytes + " / IR" + std::to_string(k + 1));
                EXPECT_EQ(lidos.col[col].tipo, campos.col[col].tipo);
                EXPECT_EQ(lidos.Codigo(col), campos.Codigo(col));
            }
        }
}

// The digits are read eight at a time, the first ones as one word when the line has room past
// the field; every length and a bad byte at every position give what a digit-by-digit reading does.
TEST(ArquivoRetorno, NumbersOfEveryLengthReadAsDigitByDigit) {
    auto referencia = [](std::string_view s, int64_t& n) {
        if (s.empty()) return false;
        size_t i = 0;
        while (i + 1 < s.size() && s[i] == '0') ++i;
        if (s.size() - i > 18) return false;
        int64_t v = 0;
        for (; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            v = v * 10 + (s[i] - '0');
        }
        n = v;
        return true;
    };
    const std::string linha = "98765432109876543210987654321 ";   // room past each field
    for (size_t tamanho = 1; tamanho <= 26; ++tamanho)
    for (size_t zeros : {0u, 1u, 7u, 8u, 9u, 16u, 25u}) {   // long keys lead with zeros
        const size_t z = std::min(zeros, tamanho);
        for (int ruim = -1; ruim < static_cast<int>(tamanho); ++ruim) {
            for (char byte : {'/', ':', 'A', ' ', '\xB0'}) {
                std::string campo = std::string(z, '0') + linha.substr(0, tamanho - z);
                if (ruim >= 0) campo[static_cast<size_t>(ruim)] = byte;
                std::string comFolga = campo + "12345678";
                const std::string_view s(comFolga.data(), tamanho);
                SCOPED_TRACE(campo);
                int64_t esperado = -1, semFolga = -1, comFolgaLido = -1;
                const bool ok = referencia(s, esperado);
                EXPECT_EQ(NumeroDe(s, semFolga), ok);
                EXPECT_EQ(NumeroDe(s, comFolgaLido, comFolga.data() + comFolga.size()), ok);
                if (ok) {
                    EXPECT_EQ(semFolga, esperado);
                    EXPECT_EQ(comFolgaLido, esperado);
                }
                if (ruim < 0) break;
            }
        }
    }
}

// A field's digits, in order, whether they stand together (a key with a letter before its number)
// or not, near the line's end or far from it: the column shows them and the view holds them all.
TEST(ArquivoRetorno, DigitsOfAFieldAsOneByOne) {
    const std::string campos[] = {"10233", "D10233", "D000000000000010233", "10233X", "A1B2C3", "ABC", "", "1",
                                  "12345678901234567890123456789012", "D1234567890123456789012345678901",
                                  "1 2", "12X34", "1 23", "\xB0" "12"};
    for (const std::string& campo : campos) {
        std::string esperado;
        for (char c : campo)
            if (c >= '0' && c <= '9') esperado += c;
        for (size_t folga : {0u, 40u}) {   // at the line's end, or with room past it
            SCOPED_TRACE(campo + " / " + std::to_string(folga));
            const std::string bytes = campo + std::string(folga, '9');
            const TLinha l{bytes, 1};
            TRegistroRetorno r;
            const std::string_view digitos = r.Digitos(cNUMERO_PAGAMENTO, l.bytes.substr(0, campo.size()), l.Fim());
            EXPECT_EQ(digitos, esperado);
            const size_t largura = static_cast<size_t>(LarguraColuna(cNUMERO_PAGAMENTO));
            EXPECT_EQ(r.TextoDe(cNUMERO_PAGAMENTO), esperado.substr(0, largura));
            EXPECT_EQ(r.col[cNUMERO_PAGAMENTO].tipo, esperado.empty() ? TTipoValor::Nulo : TTipoValor::Texto);
        }
    }
}

TEST(ArquivoRetorno, NumbersAreDigitsBelowTenToTheEighteen) {
    int64_t n = -1;
    EXPECT_TRUE(NumeroDe("000000000000000000000012", n));
    EXPECT_EQ(n, 12);
    EXPECT_TRUE(NumeroDe("999999999999999999", n));
    EXPECT_FALSE(NumeroDe("1000000000000000000", n));
    EXPECT_FALSE(NumeroDe("12 3", n));
    EXPECT_FALSE(NumeroDe("-1", n));
    EXPECT_FALSE(NumeroDe("", n));
}

TEST(ArquivoRetorno, DatesByTheirLayoutsOrder) {
    SetWorkstationClock(EncodeDate(2025, 3, 20));
    struct Caso {
        const char* texto;
        TFormatoData formato;
        int ano, mes, dia;   // 0: not a date
    };
    const Caso casos[] = {
        {"15032025", TFormatoData::DDMMAAAA, 2025, 3, 15}, {"20250315", TFormatoData::AAAAMMDD, 2025, 3, 15},
        {"311224", TFormatoData::DDMMAA20, 2024, 12, 31},  {"150375", TFormatoData::DDMMAA, 1975, 3, 15},
        {"150374", TFormatoData::DDMMAA, 2074, 3, 15},      {"240315", TFormatoData::AAMMDD, 2024, 3, 15},
        {"31022025", TFormatoData::DDMMAAAA, 0, 0, 0},      {"31A22025", TFormatoData::DDMMAAAA, 0, 0, 0},
        {"1503202", TFormatoData::DDMMAAAA, 0, 0, 0},       {"00000000", TFormatoData::DDMMAAAA, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        double d = 0;
        const bool ok = DataDe(c.texto, c.formato, d);
        ASSERT_EQ(ok, c.ano != 0);
        if (ok) {
            EXPECT_EQ(d, EncodeDate(c.ano, c.mes, c.dia));
        }
    }
    ResetWorkstationClock();
}

// A record remembers the dates it read; the same bytes in another order of digits, another
// century window or after an invalid date still read as they would the first time.
TEST(ArquivoRetorno, RepeatedDatesReadAsTheFirstTime) {
    TRegistroRetorno r;
    auto pagamento = [&](const char* bytes, TFormatoData f, int anoBase = 0) -> double {
        const TLinha l{bytes, 1};
        r.Limpa(l, 0);
        r.anoBase = anoBase;
        r.DataObrigatoria(cDATA_PAGAMENTO, l, 1, 8, f);
        return r.erro ? -1 : r.col[cDATA_PAGAMENTO].data;
    };
    auto vencimento = [&](const char* bytes, TFormatoData f) -> double {
        const TLinha l{bytes, 1};
        r.Limpa(l, 0);
        r.Vencimento(cDATA_VENCIMENTO, l, 1, 8, f);
        return r.avisos.empty() ? r.col[cDATA_VENCIMENTO].data : -1;
    };
    const double d15032025 = EncodeDate(2025, 3, 15);
    EXPECT_EQ(pagamento("15032025", TFormatoData::DDMMAAAA), d15032025);
    EXPECT_EQ(pagamento("15032025", TFormatoData::DDMMAAAA), d15032025);
    EXPECT_EQ(pagamento("31022025", TFormatoData::DDMMAAAA), -1);
    EXPECT_EQ(pagamento("31022025", TFormatoData::DDMMAAAA), -1);
    EXPECT_EQ(pagamento("15032025", TFormatoData::DDMMAAAA), d15032025);
    EXPECT_EQ(pagamento("20250315", TFormatoData::AAAAMMDD), d15032025);
    EXPECT_EQ(pagamento("20250315", TFormatoData::DDMMAAAA), -1);
    EXPECT_EQ(pagamento("150374", TFormatoData::DDMMAA, 1950), EncodeDate(1974, 3, 15));
    EXPECT_EQ(pagamento("150374", TFormatoData::DDMMAA, 1980), EncodeDate(2074, 3, 15));
    EXPECT_EQ(pagamento("150374", TFormatoData::DDMMAA20), EncodeDate(2074, 3, 15));
    EXPECT_EQ(pagamento("1503742", TFormatoData::DDMMAA20), -1);
    // short dates that differ in any one of their bytes are read anew
    EXPECT_EQ(pagamento("150374", TFormatoData::DDMMAA20), EncodeDate(2074, 3, 15));
    EXPECT_EQ(pagamento("160374", TFormatoData::DDMMAA20), EncodeDate(2074, 3, 16));
    EXPECT_EQ(pagamento("160474", TFormatoData::DDMMAA20), EncodeDate(2074, 4, 16));
    EXPECT_EQ(pagamento("160475", TFormatoData::DDMMAA20), EncodeDate(2075, 4, 16));
    EXPECT_EQ(pagamento("161475", TFormatoData::DDMMAA20), -1);
    EXPECT_EQ(pagamento("160475", TFormatoData::DDMMAA20), EncodeDate(2075, 4, 16));
    EXPECT_EQ(pagamento("", TFormatoData::DDMMAAAA), -1);
    EXPECT_EQ(vencimento("15032025", TFormatoData::DDMMAAAA), d15032025);
    EXPECT_EQ(vencimento("20250315", TFormatoData::DDMMAAAA), -1);
    EXPECT_EQ(vencimento("20250315", TFormatoData::AAAAMMDD), d15032025);
}

// The account summary shows a number column as the row does, whatever zeros lead its field:
// every power of ten, one less and one more, in an 18-position field.
TEST(ArquivoRetorno, AccountSummaryShowsNumbersAsTheRowDoes) {
    TRegistroRetorno r;
    std::vector<uint64_t> valores{0, 1, 9};
    for (uint64_t p = 10; p <= 100000000000000000ull; p *= 10) valores.insert(valores.end(), {p - 1, p, p + 1});
    valores.push_back(999999999999999999ull);
    for (uint64_t v : valores)
    for (size_t folga : {0u, 40u}) {   // the pieces at the line's end, or with room past them
        std::string conta = std::to_string(v);
        conta = std::string(18 - conta.size(), '0') + conta;
        SCOPED_TRACE(conta + " / " + std::to_string(folga));
        const std::string bytes = "237" + conta + "01234" + "X" + "7" + std::string(folga, ' ');
        const TLinha l{bytes, 1};
        r.Limpa(l, 0);
        r.Numero(cBANCO, l, 1, 3);
        r.Numero(cCONTA_CORRENTE, l, 4, 21);
        r.Campo(cAGENCIA, l, 22, 26);
        r.Campo(cDIGITO_AGENCIA, l, 27, 27);
        r.Campo(cDIGITO_CONTA_CORRENTE, l, 28, 28);
        r.CampoTotalCompleto();
        EXPECT_EQ(r.TextoDe(cCONTA_CORRENTE), std::to_string(v));
        EXPECT_EQ(r.TextoDe(cCAMPO_TOTAL), "237/01234-X/" + std::to_string(v) + "-7");
    }
}

// The pieces of the summaries come from the line (short, or longer than sixteen bytes), from the
// record's own storage, from a number set without its digits, or are empty or not read: each
// summary shows every piece as the row does.
TEST(ArquivoRetorno, AccountSummaryOfPiecesFromAnywhere) {
    const std::string bytes = "341" + std::string(4, ' ') + "0012345" + "ABCD" + "123456789012345678" +
                              "ABCDEFGHIJKLMNOPQRST" + std::string(60, ' ');
    const TLinha l{bytes, 1};
    const TColuna pecas[] = {cBANCO, cAGENCIA, cDIGITO_AGENCIA, cCONTA_CORRENTE, cDIGITO_CONTA_CORRENTE};
    enum Origem { DaLinha, Longa, Guardado, SemDigitos, Nulo, NaoLido, kOrigens };
    int combinacoes = 1;
    for (int k = 0; k < 5; ++k) combinacoes *= kOrigens;
    for (int combinacao = 0; combinacao < combinacoes; ++combinacao) {   // every piece from every origin
        TRegistroRetorno r;
        r.Limpa(l, 0);
        int resto = combinacao;
        for (int k = 0; k < 5; ++k) {
            const Origem o = static_cast<Origem>(resto % kOrigens);
            resto /= kOrigens;
            const TColuna c = pecas[k];
            const bool numero = c == cBANCO || c == cCONTA_CORRENTE;
            switch (o) {
                case DaLinha:
                    if (numero) r.Numero(c, l, c == cBANCO ? 1 : 8, c == cBANCO ? 3 : 14);
                    else r.Campo(c, l, 15 + k, 15 + k);
                    break;
                case Longa:
                    if (numero) r.Numero(c, l, 19, 36);
                    else r.Campo(c, l, 37, 56);
                    break;
                case Guardado: r.TextoGuardado(c, "G" + std::to_string(k)); break;
                case SemDigitos: r.Inteiro(c, 4000 + k); break;
                case Nulo: r.Nulo(c); break;
                case NaoLido: break;
                case kOrigens: break;
            }
        }
        const size_t largura = static_cast<size_t>(LarguraColuna(cCAMPO_TOTAL));
        const std::string completo = r.TextoDe(cBANCO) + "/" + r.TextoDe(cAGENCIA) + "-" + r.TextoDe(cDIGITO_AGENCIA) +
                                     "/" + r.TextoDe(cCONTA_CORRENTE) + "-" + r.TextoDe(cDIGITO_CONTA_CORRENTE);
        SCOPED_TRACE(completo);
        r.CampoTotalCompleto();
        EXPECT_EQ(r.TextoDe(cCAMPO_TOTAL), completo.substr(0, largura));
        r.CampoTotalBancoAgenciaConta();
        EXPECT_EQ(r.TextoDe(cCAMPO_TOTAL),
                  (r.TextoDe(cBANCO) + "/" + r.TextoDe(cAGENCIA) + "/" + r.TextoDe(cCONTA_CORRENTE)).substr(0, largura));
    }
}

TEST(ArquivoRetorno, ErrorAndWarningTexts) {
    TLinha l{"", 7};
    EXPECT_EQ(MensagemConversao(Invalido(l, 155, 162, "31022025", TTipoInvalido::Data)),
              "Arquivo de retorno, linha 7, posições 155-162: \"31022025\" não é uma data válida.");
    EXPECT_EQ(MensagemConversao(Invalido(l, 163, 177, "1500,00", TTipoInvalido::Valor)),
              "Arquivo de retorno, linha 7, posições 163-177: \"1500,00\" não é um valor válido.");
    EXPECT_EQ(MensagemConversao(Invalido(l, 21, 23, "23\xC7", TTipoInvalido::Numero)),
              "Arquivo de retorno, linha 7, posições 21-23: \"23Ç\" não é um número válido.");
    // Control bytes are shown escaped: a NUL would cut the text, a line end break it.
    struct Controle {
        std::string bytes, mostrado;
    };
    for (const Controle& c : {Controle{std::string(1, '\0'), "\\x00"}, Controle{"1\r2", "1\\x0D2"},
                              Controle{"\x1B[31m", "\\x1B[31m"}, Controle{"A\x7F", "A\\x7F"}}) {
        EXPECT_EQ(MensagemConversao(Invalido(TLinha{"", 1}, 68, 68, c.bytes, TTipoInvalido::Numero)),
                  "Arquivo de retorno, linha 1, posição 68: \"" + c.mostrado + "\" não é um número válido.");
        EXPECT_EQ(EntradaAviso(Invalido(TLinha{"", 2}, 3, 5, c.bytes, TTipoInvalido::Valor)),
                  "Linha 2, posições 3-5: \"" + c.mostrado + "\"");
    }
    std::vector<TCampoInvalido> muitos(21, Invalido(TLinha{"", 12}, 147, 152, "31A224", TTipoInvalido::Data));
    const std::string aviso = AvisoCamposInvalidos(muitos);
    EXPECT_EQ(aviso.rfind("Atenção! Linhas do arquivo de retorno com campos inválidos:\rLinha 12, posições 147-152: \"31A224\"\r", 0), 0u);
    EXPECT_EQ(aviso.substr(aviso.size() - 4), "\r...");

    const std::string semTrailer =
        "Atenção! O arquivo de retorno não termina com o registro trailer: a última linha (linha 4) foi lida como "
        "registro de detalhe. Verifique se o arquivo está completo.";
    EXPECT_EQ(AvisoFimDaLeitura({}, 4), semTrailer);
    EXPECT_EQ(AvisoFimDaLeitura({muitos[0]}, 4), AvisoCamposInvalidos({muitos[0]}) + "\r" + semTrailer);
    EXPECT_EQ(AvisoFimDaLeitura({muitos[0]}, 0), AvisoCamposInvalidos({muitos[0]}));
}

}  // namespace
}  // namespace vorna::test
