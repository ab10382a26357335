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
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/Variant.h"

namespace vorna {

class TStringList;
class TQuery;
class TParams;
class TBitmap;
class TControl;
class TWinControl;

// --- checks of names spliced into SQL ---
// Raise EArgumentError "Nome inválido para <what>: <name>" when the name is not acceptable.
void VerificaIdentificadorSQL(std::string_view name, std::string_view what);
void VerificaExpressaoSQL(std::string_view expression, std::string_view what);

// --- session and lookup routines ---
// "<Todas>" for a code of 0 or less; the company's name in upper case; "" when there is none.
std::string RetornaNomeEmpresa(double codigo_empresa);
// The session company's logo, or none (no row, no image, or any failure). The caller owns it.
std::unique_ptr<TBitmap> RetornaLogotipoEmpresa();
std::string RetornaUsuarioBanco();
int RetornaCodigoUsuario();
Variant RetornaEmpresaAtual();
std::string RetornaRamoAtividade(double codigo_empresa);
TDateTime RetornaDataHoraServidor();
int EntidadeAtiva(double id_entidade);
// The column's value in the first row of VORNA.CONFIG_VORNA; null when the table is empty.
Variant RetornaConfiguracao(std::string_view coluna);
// The lookup statement's lines: "SELECT col FROM tab WHERE key = :1" and, with a condition,
// "AND (condition)".
TStringList SQLRetornaValorCampo(std::string_view tabela, std::string_view coluna, std::string_view chave,
                                 std::string_view condicao);
// The first column of the first row (null when there is no row). The key is bound with its own
// type (numbers and dates natively, anything else as text), so the same rows match as with text.
Variant RetornaValorCampo(std::string_view tabela, std::string_view coluna, std::string_view chave,
                          std::string_view condicao, const Variant& valor);
// The row as a new parameter list (one input/output parameter per field, named and typed like it,
// holding its text or "" when null); none when there is no row.
std::unique_ptr<TParams> RetornaRegistro(std::string_view tabela, std::string_view colunas,
                                         std::string_view chave, std::string_view condicao,
                                         const Variant& valor);
// Next value of the sequence. Any failure of the statement raises "Sequence X não existe!" with
// the database's own error as the exception's detail.
double ProximoSequencial(std::string_view sequencia);
// Creates a query on "data_base", stores it in the reference, opens it with the text and returns
// it; the caller frees it (also when opening fails).
TQuery* AbreConsulta(TQuery*& consulta, const std::string& sql);
// Parameter values by name, for the two routines below.
using TParametrosNomeados = std::vector<std::pair<std::string, Variant>>;
// A query on "Data_Base" with the text and its parameters bound by name (each must exist), open on
// its first row; the caller owns it.
std::unique_ptr<TQuery> AbreComParametros(const std::string& sql, const TParametrosNomeados& parametros = {});
// Runs a statement on "Data_Base" with its parameters bound by name (each must exist).
void ExecutaComParametros(const std::string& sql, const TParametrosNomeados& parametros = {});
int VerificaLiberacaoVencimentoPagar(double codigo_empresa, double codigo_fornecedor,
                                     const std::string& numero_titulo, const std::string& usuario_liberado,
                                     TDateTime data_vencimento);
std::string FormataNumeroTituloReceber(double codigo_empresa, double parcela, const std::string& numero_titulo,
                                       const std::string& separador, const std::string& formato);

// --- key lists of VORNA.CLAUSULA_IN ---
void LimpaClausulaIn(int chave);
// Numbers (64-bit integers included) go to NUMERO, dates to DATA, texts to CARACTER, each bound
// with its own type; any other value raises "Tipo de dado inválido!" before anything runs.
void InsereClausulaIn(int chave, const Variant& valor);

// --- SQL texts of queries ---
void SubstituiTextoSQL(TQuery& consulta, std::string_view busca, std::string_view troca);
void AlternaBlocosSQL(TQuery& consulta, const std::vector<std::string>& blocos, bool ativa);

// --- workstation and data sets ---
// The remote-desktop client's name when it looks like one, else the computer's name.
std::string RetornaNomeEstacao();
// Whether the current record of the query has unsaved changes.
bool RegistroAlterado(TQuery* consulta);

// --- controls: mode 1 is editable, 0 read-only ---
// Read-only controls take the workstation's menu colour (clMenu of platform/ui/Controls.h),
// editable ones white.
constexpr int kCorMenu = static_cast<int>(0xFF000004u);
void HabilitaControles(TWinControl* container, bool habilita);
void ModoEdicaoControles(TWinControl* container, int modo);
void ModoEdicaoControle(TControl* controle, int modo);
void HabilitaEdicaoControle(TControl* controle, bool habilita);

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
// earlier output of that name. A title, when given, names the merged document in its information.
std::string JuntaArquivosPDF(const TStringList& arquivos, std::string_view nomeArquivo, const std::string& titulo = "");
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

// --- boleto homologation: the printing gate and the cipher of the stored settings ---
// The two keys of a homologation pair, as distinct types: a call with them swapped does not compile.
struct TSequencialContaCorrente {
    explicit TSequencialContaCorrente(double valor) : Valor(valor) {}
    double Valor;
};
struct TIdEspecieCobranca {
    explicit TIdEspecieCobranca(double valor) : Valor(valor) {}
    double Valor;
};
// True when VORNA_FIN.HOMOLOGACAO_BOLETO has a row for the bank account and collection species,
// whatever it holds. Without a row, and when asked, a warning names the account number text and
// the species; nothing is written.
bool VerificaHomologacaoBoleto(const std::string& numeroConta, bool exibeMensagem, TSequencialContaCorrente conta,
                               TIdEspecieCobranca especie);
// The settings file's section and key of the cipher key, and the error of a missing or malformed one.
inline constexpr const char* kSecaoChaveHomologacao = "homologacao";
inline constexpr const char* kChaveHomologacao = "chave";
inline constexpr const char* kErroChaveHomologacao =
    "Chave de cifra da homologação de boletos não configurada ([homologacao] chave).";
// Reversible scrambling of a text under the caller's key followed by the key of the settings file
// ([homologacao] chave, 47 printable ASCII characters). Mode "E" gives a random start byte and one
// byte per byte of the text's UTF-8 form, as upper-case hexadecimal digits; mode "D" gives the text
// back (EConvertError for digits that are not hexadecimal pairs or bytes that are not UTF-8); any
// other mode gives "". A missing or malformed key raises kErroChaveHomologacao.
std::string Criptografa(std::string_view modo, std::string_view texto, std::string_view chave);

}  // namespace vorna
