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

}  // namespace vorna
