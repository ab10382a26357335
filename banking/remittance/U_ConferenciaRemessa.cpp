// The remittance file check. The profile table lists the banks in the order they are tested; the
// first row whose bank and layout name match gives the record length and the header, trailer and
// count rules.
#include "banking/remittance/U_ConferenciaRemessa.h"

#include <cstdint>

#include "banking/remittance/U_RegistroRemessa.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"

namespace vorna {

namespace {

// Checks a written remittance file against one row of a bank profile table and reports the faults
// through a callback. The bank and layout name select the row, and a short-lived checker holding
// references to the caller's file, data and fault flag runs the passes in a fixed order. The
// length pass opens and closes the file itself; the header pass opens it again and leaves it just
// after the lines it read, where the trailer pass goes on. The line count travels from the header
// pass through the trailer pass to the count pass. A header fault ends the check, while after
// other faults the next pass still runs.
enum class Medida : uint8_t { Fixa, PayTrl };                   // how lines are measured
enum class Cabecalho : uint8_t { Nenhum, Cnab240, ZeroECauda };  // header rule
enum class Rodape : uint8_t { SemRodape, Tipo8, Tipo1EContagem, Trl };
enum class Contagem : uint8_t { SemContagem, GeradaMenosControle, GeradaMaisControle, LinhasMenos2 };
enum class MensagemRodape : uint8_t { A, B };

// A row with a header rule needs a `mensagemCabecalho`, since the failing check turns it into a
// std::string; the rows without one use Nenhum. `cauda` is 1-based and stays 0 where neither rule
// reads it.
struct Perfil {
    int banco;              // 0: any bank
    const char* leiaute;    // nullptr: any layout name
    int tamanho;
    Medida medida;
    Cabecalho cabecalho;
    int cauda;              // first position of the tail number (ZeroECauda, Tipo1EContagem)
    const char* mensagemCabecalho;
    Rodape rodape;
    MensagemRodape mensagemRodape;
    Contagem contagem;
    bool lancamentos;       // the count message speaks of "títulos/lançamentos"
};

constexpr const char* kHeaderArquivo = "Problemas com o Header do arquivo, tente gerá-lo novamente!";
constexpr const char* kHeaderUnibanco = "Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!";
constexpr const char* kHeaderLote = "Problemas com o Header do Lote, tente gerá-lo novamente!";

using enum Medida;
using enum Cabecalho;
using enum Rodape;
using enum Contagem;
using enum MensagemRodape;

// In the order the banks are tested.
constexpr Perfil kPerfis[] = {
    {1, nullptr, 240, Fixa, Cnab240, 0, kHeaderArquivo, Tipo8, A, GeradaMenosControle, true},
    {237, "CNAB 500", 500, Fixa, ZeroECauda, 495, kHeaderArquivo, Tipo1EContagem, A, LinhasMenos2, false},
    {237, "CNAB 240", 240, Fixa, Cnab240, 0, kHeaderArquivo, Tipo8, B, GeradaMenosControle, false},
    {341, nullptr, 240, Fixa, Cnab240, 0, kHeaderArquivo, Tipo8, B, GeradaMenosControle, false},
    {356, nullptr, 240, Fixa, Cnab240, 0, kHeaderArquivo, Tipo8, B, GeradaMenosControle, false},
    {399, nullptr, 240, Fixa, Cnab240, 0, kHeaderArquivo, Tipo8, A, GeradaMenosControle, false},
    {409, nullptr, 320, Fixa, ZeroECauda, 315, kHeaderUnibanco, Tipo1EContagem, B, GeradaMaisControle, false},
    {33, nullptr, 240, Fixa, Nenhum, 0, nullptr, SemRodape, A, SemContagem, false},
    {756, nullptr, 240, Fixa, Nenhum, 0, nullptr, SemRodape, A, SemContagem, false},
    {0, "CNAB 240", 240, Fixa, Nenhum, 0, nullptr, SemRodape, A, SemContagem, false},
    {745, nullptr, 0, PayTrl, Nenhum, 0, nullptr, Trl, B, SemContagem, false},
    {0, "CNAB 320", 320, Fixa, Nenhum, 0, nullptr, SemRodape, A, SemContagem, false},
    {0, "CNAB 400", 400, Fixa, Nenhum, 0, nullptr, SemRodape, A, SemContagem, false},
    {0, "CNAB 500", 500, Fixa, Nenhum, 0, nullptr, SemRodape, A, SemContagem, false},
    {0, "CNAB 600", 600, Fixa, Nenhum, 0, nullptr, SemRodape, A, SemContagem, false},
};
// Used when no row fits, for example bank 237 with a layout name outside the table. The header,
// trailer and count rules are off, but the comparison of the totals still runs.
constexpr Perfil kOutros = {0, nullptr, 0, Fixa, Nenhum, 0, nullptr, SemRodape, A, SemContagem, false};

// The first match wins, so the order of the rows matters: bank 237 with "CNAB 500" must meet its
// own row before the row for any bank, which has no header or trailer rule. Bank 33 stops at its
// own row whatever the layout name. The reference points into static data, so it may be kept.
const Perfil& PerfilDe(int banco, std::string_view leiaute) {
    const std::string nome = Trim(leiaute);
    for (const Perfil& p : kPerfis)
        if ((p.banco == 0 || p.banco == banco) && (!p.leiaute || nome == p.leiaute)) return p;
    return kOutros;
}

// Positions of a line read as a whole number; a text that is not one gives -1, which no rule
// accepts, so a damaged field is reported as a fault.
int64_t Numero(std::string_view linha, int inicio, int tamanho) {
    int64_t v = -1;
    // Trimming lets a number padded with blanks be read; a field of blanks becomes empty and ends
    // as -1.
    std::string t = Trim(Copy(linha, inicio, tamanho));
    if (!TryStrToInt64(t, v) || v < 0) return -1;
    return v;
}

std::string Linha(int n) { return IntToStr(n); }

std::string MensagemA() {
    return "Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!";
}
std::string MensagemB(int linha) {
    return "Problemas com o registro Trailler(linha " + Linha(linha) + ")! Tente gerá-lo novamente!";
}
constexpr const char* kMensagemL = "Faltando linhas no arquivo, tente gerá-lo novamente!";

// Holds references and no copies, so it must not outlive the arguments of the call that builds it.
struct Conferencia {
    TextFile& arquivo;
    const DadosConferenciaRemessa& dados;
    const Perfil& perfil;
    int& erro;
    const std::function<void(const std::string&)>& mostra;

    // The flag is raised before the message is shown, so it is already set while the callback
    // runs.
    void Falha(const std::string& texto) {
        erro = 1;
        mostra(texto);
    }

    // In a PAY/TRL file the first three characters decide the length, and a line with another
    // prefix is accepted at whatever length it has. The other profiles demand one exact length for
    // each line.
    bool TamanhoCerto(const std::string& linha) const {
        if (perfil.medida == PayTrl) {
            if (Copy(linha, 1, 3) == "PAY") return Length(linha) == 600;
            if (Copy(linha, 1, 3) == "TRL") return Length(linha) == 100;
            return true;
        }
        return Length(linha) == perfil.tamanho;
    }

    void PassoTamanho() {
        arquivo.Reset();
        std::string linha;
        for (int n = 1; arquivo.ReadLine(linha); ++n) {
            if (!TamanhoCerto(linha)) {
                Falha("Arquivo com erro na linha " + Linha(n) + " (Tamanho inválido)." + "\r" +
                      "Tente gerá-lo novamente!");
                // Stops at the first bad line, so a file with the wrong length throughout gives
                // one message and not one per line.
                break;
            }
        }
        arquivo.Close();
    }

    // Reads the next line; at the end of the file the line is empty, as a text file reads.
    std::string Proxima() {
        std::string linha;
        if (!arquivo.ReadLine(linha)) linha.clear();
        return linha;
    }

    // False when a header fault ended the check.
    bool PassoCabecalho(int& contador) {
        // `contador` must equal the number of lines taken here, because the trailer pass adds the
        // rest to it. It is 1 even for an empty file, where the first line reads as empty.
        arquivo.Reset();
        const std::string primeira = Proxima();
        contador = 1;
        switch (perfil.cabecalho) {
        case Nenhum: return true;
        case Cnab240: {
            // The codes are compared as numbers, so "001" matches bank 1. Position 8 must be 0 on
            // the first line and 1 on the second.
            if (Numero(primeira, 1, 3) != dados.banco || Numero(primeira, 8, 1) != 0)
                return FalhaCabecalho(perfil.mensagemCabecalho);
            const std::string segunda = Proxima();
            contador = 2;
            if (Numero(segunda, 1, 3) != dados.banco || Numero(segunda, 8, 1) != 1)
                return FalhaCabecalho(kHeaderLote);
            return true;
        }
        case ZeroECauda:
            // The line must begin with 0 and carry 1 in the six positions from `cauda`, for
            // example "000001" at 495 to 500.
            if (Numero(primeira, 1, 1) != 0 || Numero(primeira, perfil.cauda, 6) != 1)
                return FalhaCabecalho(perfil.mensagemCabecalho);
            return true;
        }
        return true;
    }

    // Closes the file here because the caller returns at once on false and does not reach its own
    // Close.
    bool FalhaCabecalho(const char* texto) {
        Falha(texto);
        arquivo.Close();
        return false;
    }

    void PassoRodape(int& contador) {
        // Stays empty when nothing follows the header lines; the trailer rules then find no valid
        // record type and report a missing trailer.
        std::string ultima;
        std::string linha;
        while (arquivo.ReadLine(linha)) {
            ++contador;
            ultima = linha;
        }
        // Built after the loop because message B names the last line, whose number is known only
        // once `contador` is final.
        const std::string mensagemTipo =
            perfil.mensagemRodape == A ? MensagemA() : MensagemB(contador);
        switch (perfil.rodape) {
        case SemRodape: break;
        case Tipo8:
            if (Numero(ultima, 8, 1) != 9) Falha(mensagemTipo);
            break;
        // The trailer's tail number must equal the total of lines: a header, three details and a
        // trailer need 5. The count is tested only if the record type is right, so one trailer
        // gives at most one message.
        case Tipo1EContagem:
            if (Numero(ultima, 1, 1) != 9) Falha(mensagemTipo);
            else if (Numero(ultima, perfil.cauda, 6) != contador) Falha(kMensagemL);
            break;
        case Trl:
            // The 15 digits after "TRL" count the lines without the trailer, so 9 belongs to a
            // file of 10 lines. An unreadable number gives -1 + 1 = 0, which cannot equal a count
            // of at least 1.
            if (Copy(ultima, 1, 3) != "TRL") Falha(mensagemTipo);
            else if (Numero(ultima, 4, 15) + 1 != contador) Falha(kMensagemL);
            break;
        }
    }

    // Derives the number of details from other counters and compares it with the one kept while
    // writing. With 12 generated and 4 in `qtdeRegistrosEsperada`, the subtracting rule expects 8;
    // a file of 5 lines under LinhasMenos2 expects 3, leaving out header and trailer.
    void PassoContagem(int contador) {
        double esperado = 0;
        switch (perfil.contagem) {
        case SemContagem: return;
        case GeradaMenosControle: esperado = dados.qtdeRegistrosGerada - dados.qtdeRegistrosEsperada; break;
        case GeradaMaisControle: esperado = dados.qtdeRegistrosGerada + dados.qtdeRegistrosEsperada; break;
        case LinhasMenos2: esperado = contador - 2; break;
        }
        if (esperado == dados.qtdeDetalhes) return;
        Falha(std::string(perfil.lancamentos ? "A quantidade de títulos/lançamentos" : "A quantidade de títulos") +
              " que deveriam ser enviados ao banco," + "\r" + "não confere com a quantidade gerada!");
    }

    void PassoValor() {
        // Compared as texts with two decimals, so the binary residue of adding amounts is not
        // taken for a difference: 0.1 + 0.2 and 0.3 both read 0.30.
        if (FormatFloat("0.00", dados.valorTotalGerado) != FormatFloat("0.00", dados.valorTotalPagar))
            Falha(std::string("O Valor Total a Pagar não confere com a soma ") + "\r" +
                  "dos valores de pagamento de cada título!");
    }
};

}  // namespace

// Uses the same lookup as the check, so both work from the same table row.
int TamanhoRegistroRemessa(int banco, std::string_view leiaute) { return PerfilDe(banco, leiaute).tamanho; }

void ConfereArquivoRemessa(TextFile& arquivo, const DadosConferenciaRemessa& dados, int& erro,
                           const std::function<void(const std::string&)>& mostra) {
    Conferencia c{arquivo, dados, PerfilDe(dados.banco, dados.leiaute), erro, mostra};
    c.PassoTamanho();
    int contador = 0;
    // Nothing is left to close on this path, as the failing header pass has done it.
    if (!c.PassoCabecalho(contador)) return;
    c.PassoRodape(contador);
    c.PassoContagem(contador);
    c.PassoValor();
    arquivo.Close();
}

}  // namespace vorna
