// Shared helper routines of the whole library: session values (company, user, server time,
// workstation), configuration switches, generic one-value and one-row lookups, sequences, key lists
// for IN clauses, optional SQL blocks, text replacement, and switching a screen's controls between
// editable and read-only. Each database routine runs one statement on a query of its own on
// "Data_Base" and frees it.
//
// Table, column, key-column, sequence and configuration-column names are spliced into the SQL
// text, so they are checked first (letters, digits, '_', '$', '#', one optional "SCHEMA." prefix;
// a lookup's column may also be an expression of identifiers, whole numbers, dots, commas,
// parentheses, '*' and blanks) and refused before any SQL runs. The extra condition of the lookups
// is spliced as given: it must come from code, never from user input.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorna {

class TStringList;

// --- checks of names spliced into SQL ---
// Raise EArgumentError "Nome inválido para <what>: <name>" when the name is not acceptable.
void VerificaIdentificadorSQL(std::string_view name, std::string_view what);
void VerificaExpressaoSQL(std::string_view expression, std::string_view what);

// --- text and SQL-text routines (no database access) ---
bool VerificaPermissao(std::string_view acao, std::string_view formulario);
std::string SubstituiTexto(std::string_view texto, std::string_view busca, std::string_view troca);
// Switches the named optional blocks of an SQL text on or off (the text form of AlternaBlocosSQL).
std::string AlternaBlocosTexto(std::string texto, const std::vector<std::string>& blocos, bool ativa);
// Splits at every character of the separator after removing line breaks.
std::vector<std::string> SeparaTexto(std::string_view texto, std::string_view separador);
std::string RemoveCaracteresLeitura(std::string_view texto);
// The general check digit of a 44-digit boleto bar code (modulo 11, position 5 skipped).
int CalculaDigitoCodigoBarras(std::string_view codigo);

// --- shell, file and PDF helpers ---
// Documents go to the desktop's programs as one argument each, never through a command line.

// Merges the PDF files of the list, in list order, into the user's private temporary folder under
// the given name reduced to a plain file name (NomeArquivoValido); returns the output path. The
// merge goes to a temporary name first: a failure raises and leaves no partial file, and an
// existing file is replaced only by a complete merge. An empty list writes nothing and removes an
// earlier output of that name.
std::string JuntaArquivosPDF(const TStringList& arquivos, std::string_view nomeArquivo);
// When the file exists, hands it to the desktop's opener (printer) and returns true; a missing
// file gives false and starts nothing. Never raise.
bool AbreArquivo(const std::string& caminho);
bool ImprimeArquivo(const std::string& caminho);
// No elevation exists on this platform: returns false and starts nothing.
bool ExecutaComoAdministrador(const std::string& programa, const std::string& parametros);
// Registers (or unregisters) a library that exports "DllRegisterServer" through the registration
// tool. An unloadable library is ignored silently. Success is confirmed (when asked) only when the
// tool was started; otherwise "Atenção não foi possível registrar a DLL <path>" and the reason.
void RegistraDLL(const std::string& caminho, bool registrar, bool confirma);
std::string RetornaPastaSistema();
// The folder of a Windows special-folder number that has an XDG counterpart; "" otherwise.
std::string RetornaPastaEspecial(int pasta);
std::string RetornaPastaDadosComuns();
// The registration tool in the system folder when it is there, else "".
std::string RetornaCaminhoRegsvr32();
// The PDF merge is built in: nothing to copy or register, nothing raised.
void InstalaComponentesPDF(bool confirma);
bool BibliotecaDisponivel(const std::string& biblioteca);
// Each of the characters " * / : < > ? \ | becomes "-".
std::string NomeArquivoValido(std::string_view texto);

}  // namespace vorna
