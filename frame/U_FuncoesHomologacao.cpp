// The boleto homologation routines of the shared helper unit (U_Funcoes.h): the printing gate, which
// refuses a bank account and collection species without a homologation row, and the cipher of the
// stored settings snapshot. The cipher key lives in the deployment settings, never in the code.
#include "frame/U_Funcoes.h"

#include <random>

#include "platform/base/Numbers.h"
#include "platform/base/Settings.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/Forms.h"

namespace vorna {

namespace {

constexpr size_t kTamanhoChave = 47;

bool ChaveValida(std::string_view chave) {
    if (chave.size() != kTamanhoChave) return false;
    for (char c : chave)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// The caller's key followed by the settings file's key; the value is never put into any text.
std::string ChaveCifra(std::string_view chaveChamador) {
    const std::string chave = TSettings().Read(kSecaoChaveHomologacao, kChaveHomologacao, "");
    if (!ChaveValida(chave)) throw Exception(kErroChaveHomologacao);
    return std::string(chaveChamador) + chave;
}

int ValorHexa(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The byte of the two digits at `pos`; EConvertError when they are not a hexadecimal pair.
int ParHexa(std::string_view texto, size_t pos) {
    const int alto = pos + 1 < texto.size() ? ValorHexa(texto[pos]) : -1;
    const int baixo = alto >= 0 ? ValorHexa(texto[pos + 1]) : -1;
    if (baixo < 0) throw EConvertError("Texto cifrado inválido: não é uma sequência de pares hexadecimais");
    return alto * 16 + baixo;
}

void AnexaHexa(std::string& saida, int byte) {
    static const char kDigitos[] = "0123456789ABCDEF";
    saida.push_back(kDigitos[(byte >> 4) & 0xF]);
    saida.push_back(kDigitos[byte & 0xF]);
}

// Each byte: b := ((b + byte) mod 255) xor key, from a random start byte; the key wraps around.
std::string Cifra(std::string_view texto, std::string_view chave) {
    std::random_device aleatorio;
    int b = static_cast<int>(std::uniform_int_distribution<int>(0, 255)(aleatorio));
    std::string saida;
    saida.reserve(2 + 2 * texto.size());
    AnexaHexa(saida, b);
    size_t p = 0;
    for (char c : texto) {
        const int k = static_cast<unsigned char>(chave[p]);
        p = (p + 1) % chave.size();
        b = ((b + static_cast<unsigned char>(c)) % 255) ^ k;
        AnexaHexa(saida, b);
    }
    return saida;
}

// The reverse: each byte is (d - previous) taken from 1 to 255, d the pair xor the key.
std::string Decifra(std::string_view texto, std::string_view chave) {
    if (texto.size() % 2 != 0) throw EConvertError("Texto cifrado inválido: número ímpar de dígitos hexadecimais");
    std::string bytes;
    bytes.reserve(texto.size() / 2);
    int anterior = ParHexa(texto, 0);
    size_t p = 0;
    for (size_t pos = 2; pos < texto.size(); pos += 2) {
        const int c = ParHexa(texto, pos);
        const int d = c ^ static_cast<unsigned char>(chave[p]);
        p = (p + 1) % chave.size();
        bytes.push_back(static_cast<char>(d > anterior ? d - anterior : d + 255 - anterior));
        anterior = c;
    }
    if (!Utf8Valid(bytes)) throw EConvertError("Texto cifrado inválido: o texto decifrado não é UTF-8");
    return bytes;
}

}  // namespace

std::string Criptografa(std::string_view modo, std::string_view texto, std::string_view chave) {
    if (modo != "E" && modo != "D") return "";
    const std::string k = ChaveCifra(chave);
    return modo == "E" ? Cifra(texto, k) : Decifra(texto, k);
}

bool VerificaHomologacaoBoleto(const std::string& numeroConta, bool exibeMensagem, TSequencialContaCorrente conta,
                               TIdEspecieCobranca especie) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT ID_HOMOLOGACAO_BOLETO\r\n  FROM VORNA_FIN.HOMOLOGACAO_BOLETO\r\n"
                  " WHERE ID_ESPECIE_COBRANCA = :id_especie_cobranca\r\n"
                  "   AND SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente");
    q.ParamByName("id_especie_cobranca").SetAsFloat(especie.Valor);
    q.ParamByName("sequencial_conta_corrente").SetAsFloat(conta.Valor);
    q.Open();
    if (!q.IsEmpty()) return true;
    if (exibeMensagem) {
        // No version of the system is known here: its clause is empty.
        const std::string texto = "ATENÇÃO: Não está homologada a impressão de boleto para a conta " + numeroConta +
                                  ", espécie de cobrança " + FormatFloat("00000", especie.Valor) +
                                  " #VERSAO_SISTEMA e não será possível a emissão do boleto, por favor, contacte o "
                                  "administrador do sistema!";
        Application.MessageBox(SubstituiTexto(texto, "#VERSAO_SISTEMA", ""), ".:: Advertência ::.", MB_ICONWARNING);
    }
    return false;
}

}  // namespace vorna
