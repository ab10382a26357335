// Plain routines that build and check the fields of fixed-width bank records: digits only,
// padding to a width, trimming blanks, accent stripping, zero-padded numbers, month names, and the
// check digits of boleto bar codes, digitable lines and account numbers. No database, no state.
// Blanks are the space character only; every length and position counts characters, from 1.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorna {

// The parts of a date and time, in the order year, month, day, hour, minute, second, millisecond.
struct TPartesDataHora {
    uint16_t Ano = 0;
    uint16_t Mes = 0;
    uint16_t Dia = 0;
    uint16_t Hora = 0;
    uint16_t Minuto = 0;
    uint16_t Segundo = 0;
    uint16_t Milissegundo = 0;
};

std::string ApenasDigitos(std::string_view texto);

// Pads the trimmed text on the left to width n; a text longer than n comes out whole.
std::string PreencheEspacosEsquerda(std::string_view texto, int n);
std::string PreencheZerosEsquerda(std::string_view texto, int n);

std::string TiraEspacos(std::string_view texto);
std::string TiraEspacosEsquerda(std::string_view texto);
std::string TiraEspacosDireita(std::string_view texto);

std::string ReplicaCaractere(char32_t caractere, int n);
std::string ReplicaTexto(std::string_view texto, int n);
std::string Espacos(int n);

// "Janeiro" ... "Dezembro"; EArgumentError outside 1 to 12.
std::string NomeMes(int mes);
TPartesDataHora DecompoeDataHora(double dataHora);

// Maps each character through the accent table, one character for one; case is kept.
std::string RemoveAcentos(std::string_view texto);
// RemoveAcentos on the text itself (never longer than before), for callers that reuse a buffer.
void RemoveAcentosNoTexto(std::string& texto);
// The same on tamanho bytes at texto, rewritten in place; returns how many bytes remain.
size_t RemoveAcentosNoTrecho(char* texto, size_t tamanho);
// The accent table for one character: what it becomes, or 0 when it stays as it is. The first
// 256 characters as a table, for loops that map many characters of a text.
char SemAcento(char32_t caractere);
const std::array<char, 256>& SemAcentoAte255();

// The digits of the text as a whole number with at least 15 (8) digits, zeros on the left.
std::string FormataNumero15(std::string_view texto);
std::string FormataNumero8(std::string_view texto);

std::string TrocaCaractere(std::string_view texto, char32_t de, char32_t para);
// Removes `quantidade` characters from `posicao` on; positions outside the text remove nothing.
std::string ApagaTexto(std::string_view texto, int posicao, int quantidade);

// Absolute path of the loaded file (library or program) that holds this code; "" if unknown.
std::string CaminhoModulo();

// The general check digit of a boleto bar code from its 44 digits (position 5 is not read):
// weights 2..9 from position 44 leftwards, skipping position 5; r = sum mod 11; 1 for r of
// 0, 1 or 10, else 11 - r. Each caller reads the digits by its own rule.
using DigitosCodigoBarras = std::array<int, 44>;
int SomaPonderadaCodigoBarras(const DigitosCodigoBarras& digitos);
int DigitoGeralCodigoBarras(const DigitosCodigoBarras& digitos);

// False for a code shorter than 5 or longer than 44 characters; EConvertError naming the text
// when a read position holds no digit (positions past the end count 0).
bool ValidaCodigoBarras(std::string_view codigo);
// Checks the digits of the first three fields (positions 10, 21, 32). False for a line shorter
// than 32 or longer than 47 characters; EConvertError when a read position holds no digit.
bool ValidaLinhaDigitavel(std::string_view linha);
// Up to 7 digits (blanks around allowed); EConvertError for more digits or a non-digit.
std::string CalculaDigito7Posicoes(std::string_view numero);
// Modulo 10 or 11 check digit of the digits of the text, non-digits skipped; other bases give 0.
int CalculaDigitoModulo(std::string_view texto, int base);

}  // namespace vorna
