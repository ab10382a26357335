/*
 * Gives the screens their shared helpers: short database lookups, SQL text editing, text
 * splitting, and file, PDF and shell tasks. A typical lookup takes a query from NovaConsulta, sets
 * its text, binds its parameters and reads the first row, and the query is freed on return. Table,
 * column and sequence names cannot be bound, so the Verifica functions check them before they are
 * joined into a statement. The SQL block switching and the file name rules rest on plain text
 * functions further down, which need no database.
 */
#include "frame/U_Funcoes.h"

#include "frame/U_FuncoesTexto.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "platform/base/Numbers.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/office/PdfMerge.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

namespace vorna {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '$' || c == '#'; }

// An empty part is refused, which is how names such as ".EMPRESA" or "VORNA." fail.
bool IsNamePart(std::string_view part) {
    if (part.empty()) return false;
    for (char c : part)
        if (!IsNameChar(c)) return false;
    return true;
}

[[noreturn]] void RefuseName(std::string_view name, std::string_view what) {
    throw EArgumentError("Nome inválido para " + std::string(what) + ": " + std::string(name));
}

}  // namespace

// Accepts a plain name or one owner prefix. "VORNA_FIS.EMPRESA" splits into two valid parts, while
// "A.B.C" fails because its second part, "B.C", still holds a dot, which is not a name character.
void VerificaIdentificadorSQL(std::string_view name, std::string_view what) {
    std::size_t dot = name.find('.');
    bool ok = dot == std::string_view::npos
                  ? IsNamePart(name)
                  : IsNamePart(name.substr(0, dot)) && IsNamePart(name.substr(dot + 1));
    if (!ok) RefuseName(name, what);
}

// Looser than the identifier check, so that column lists and simple calls pass: "CODIGO, NOME",
// "count(*)" and "*" are accepted. Quotes, semicolons, colons and arithmetic signs other than the
// asterisk are refused. Text made only of punctuation, such as "( , )", is refused at the end
// because it names nothing.
void VerificaExpressaoSQL(std::string_view expression, std::string_view what) {
    bool hasName = false;
    for (char c : expression) {
        if (IsNameChar(c)) { hasName = true; continue; }
        if (c == '.' || c == ',' || c == '(' || c == ')' || c == '*' || c == ' ') continue;
        RefuseName(expression, what);
    }
    if (!hasName && expression.find('*') == std::string_view::npos) RefuseName(expression, what);
}

namespace {

// The caller owns the query and still has to set its text and open or execute it.
std::unique_ptr<TQuery> NovaConsulta(const char* database = "Data_Base") {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(database);
    return q;
}

// Binds a value with its own type: numbers and dates natively, anything else as text.
void BindNative(TParam& p, const Variant& v) {
    switch (v.Type()) {
        case VarType::Smallint:
        case VarType::Integer:
        case VarType::Int64: p.SetAsLargeInt(v.AsInt64()); break;
        case VarType::Double: p.SetAsFloat(v.AsDouble()); break;
        case VarType::Currency: p.SetAsCurrency(v.AsCurrency()); break;
        case VarType::Date: p.SetAsDateTime(v.AsDateTime()); break;
        default: p.SetAsString(VarToStr(v)); break;
    }
}

// The value of the first column of the first row, or null.
Variant FirstValue(TQuery& q) {
    // Opens the query itself, so callers only prepare text and parameters. A missing row becomes
    // null instead of an error.
    q.Open();
    if (q.IsEmpty()) return Variant::Null();
    return q.Fields().Fields(0)->AsVariant();
}

}  // namespace

std::string RetornaNomeEmpresa(double codigo_empresa) {
    // Zero and negative codes stand for all companies and are answered without a query. A positive
    // code with no row gives an empty string.
    if (codigo_empresa <= 0) return "<Todas>";
    auto q = NovaConsulta();
    q->SQL.SetText("select RAZAO_SOCIAL NOME from VORNA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    q->ParamByName("empresa").SetAsFloat(codigo_empresa);
    q->Open();
    if (q->IsEmpty()) return "";
    return AnsiUpperCase(q->FieldByName("NOME")->AsString());
}

namespace detail {

// The stored logo of the session's company: false when there is no row or no image.
bool LeLogotipoEmpresa(std::string& bytes) {
    auto q = NovaConsulta();
    q->SQL.SetText("SELECT LOGOTIPO FROM VORNA_FIS.EMPRESA\r\n WHERE CODIGO_EMPRESA = VORNA.PKG_VORNA.GET_EMPRESA");
    q->Open();
    // On false the caller's bytes are left as they were, so the result has to be tested before
    // they are used.
    if (q->IsEmpty() || q->FieldByName("LOGOTIPO")->IsNull()) return false;
    bytes = q->FieldByName("LOGOTIPO")->AsString();
    return true;
}

}  // namespace detail

std::string RetornaUsuarioBanco() {
    auto q = NovaConsulta();
    q->SQL.SetText("select user \"USER\" from dual");
    return VarToStr(FirstValue(*q));
}

int RetornaCodigoUsuario() {
    auto q = NovaConsulta();
    q->SQL.SetText("select uid \"CODIGO_USER\" from dual");
    q->Open();
    return q->FieldByName("CODIGO_USER")->AsInteger();
}

Variant RetornaEmpresaAtual() {
    auto q = NovaConsulta();
    q->SQL.SetText("select VORNA.PKG_VORNA.Get_Empresa EMPRESA from dual");
    q->Open();
    return Variant(q->FieldByName("EMPRESA")->AsInteger());
}

std::string RetornaRamoAtividade(double codigo_empresa) {
    auto q = NovaConsulta();
    q->SQL.SetText("SELECT RAMO_ATIVIDADE FROM VORNA_FIS.EMPRESA \r\n WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ");
    q->ParamByName("CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
    return VarToStr(FirstValue(*q));
}

// The time comes from the database server, so it does not depend on the workstation's clock.
TDateTime RetornaDataHoraServidor() {
    auto q = NovaConsulta();
    q->SQL.SetText("SELECT SYSDATE \"Data\" FROM DUAL");
    q->Open();
    return q->FieldByName("Data")->AsDateTime();
}

int EntidadeAtiva(double id_entidade) {
    auto q = NovaConsulta();
    q->SQL.SetText(" select ativa \r\n   from vorna_ven.entidade \r\n  where id_entidade = :id_entidade ");
    q->ParamByName("id_entidade").SetAsFloat(id_entidade);
    q->Open();
    // An entity that does not exist is reported as 0 instead of raising an error.
    if (q->IsEmpty()) return 0;
    return q->FieldByName("ATIVA")->AsInteger();
}

Variant RetornaConfiguracao(std::string_view coluna) {
    // The column name becomes part of the statement, so it must pass as an identifier first.
    VerificaIdentificadorSQL(coluna, "coluna de configuração");
    auto q = NovaConsulta();
    q->SQL.SetText("SELECT " + std::string(coluna) + " FROM VORNA.CONFIG_VORNA");
    return FirstValue(*q);
}

// Builds the statement shared by RetornaValorCampo and RetornaRegistro, leaving the key value as
// parameter "1". With VORNA_FIS.EMPRESA, RAZAO_SOCIAL and CODIGO_EMPRESA the text is "SELECT
// RAZAO_SOCIAL FROM VORNA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1".
TStringList SQLRetornaValorCampo(std::string_view tabela, std::string_view coluna, std::string_view chave,
                                 std::string_view condicao) {
    VerificaIdentificadorSQL(tabela, "tabela");
    VerificaExpressaoSQL(coluna, "coluna");
    VerificaIdentificadorSQL(chave, "coluna chave");
    TStringList sql;
    sql.Add("SELECT " + std::string(coluna) + " FROM " + std::string(tabela) + " WHERE " +
            std::string(chave) + " = :1");
    // The parentheses keep an OR inside the condition from widening the match beyond the key.
    if (!condicao.empty()) sql.Add("AND (" + std::string(condicao) + ")");
    return sql;
}

// Only the first column of the first row counts, even when the column expression lists several. No
// row gives null.
Variant RetornaValorCampo(std::string_view tabela, std::string_view coluna, std::string_view chave,
                          std::string_view condicao, const Variant& valor) {
    auto q = NovaConsulta();
    q->SQL = SQLRetornaValorCampo(tabela, coluna, chave, condicao);
    BindNative(q->ParamByName("1"), valor);
    return FirstValue(*q);
}

// Copies the first row into parameters that outlive the query. The caller owns the result, and a
// null pointer means that no row matched, so it must be tested before use.
std::unique_ptr<TParams> RetornaRegistro(std::string_view tabela, std::string_view colunas,
                                         std::string_view chave, std::string_view condicao,
                                         const Variant& valor) {
    auto q = NovaConsulta();
    q->SQL = SQLRetornaValorCampo(tabela, colunas, chave, condicao);
    q->ParamByName("1").SetAsVariant(valor);
    q->Open();
    if (q->IsEmpty()) return nullptr;
    auto params = std::make_unique<TParams>();
    for (int i = 0; i < q->FieldCount(); ++i) {
        const TField* f = q->Fields().Fields(i);
        TParam& p = params->CreateParam(f->DataType(), f->FieldName(), TParamType::ptInputOutput);
        DbValue text;
        text.kind = DbValue::Text;   // the field's text, kept even when empty
        // A null field is stored as empty text, so the caller cannot tell it from an empty string.
        // The parameter still carries the field's data type.
        text.s = f->IsNull() ? "" : f->AsString();
        p.SetData(std::move(text), f->DataType());
    }
    return params;
}

// Each successful call uses up a number of the sequence, and a rollback does not give it back. The
// name is checked outside the try block, so an invalid name raises its own argument error and not
// the text about a missing sequence.
double ProximoSequencial(std::string_view sequencia) {
    const std::string name = Trim(sequencia);
    VerificaIdentificadorSQL(name, "sequência");
    try {
        auto q = NovaConsulta();
        q->SQL.SetText("SELECT " + name + ".NEXTVAL SEQUENCIAL FROM DUAL");
        q->Open();
        return q->FieldByName("SEQUENCIAL")->AsFloat();
    } catch (const std::exception& e) {
        // The user sees the usual text; the cause (a lost connection, say) stays in the detail.
        Exception error("Sequence " + name + " não existe!");
        error.SetDetail(e.what());
        throw error;
    }
}

// The caller owns the new query and must deal with whatever the reference held before. The
// reference is assigned before Open, so when the statement fails the caller still has the query
// and can free it.
TQuery* AbreConsulta(TQuery*& consulta, const std::string& sql) {
    consulta = new TQuery();
    consulta->SetDatabaseName("data_base");
    consulta->SQL.SetText(sql);
    consulta->Open();
    return consulta;
}

namespace {
std::unique_ptr<TQuery> ComParametros(const std::string& sql, const TParametrosNomeados& parametros) {
    auto q = NovaConsulta();
    q->SQL.SetText(sql);
    // The SQL text has to be set first, because the parameters are found by the names that appear
    // in it.
    for (const auto& [nome, valor] : parametros) q->ParamByName(nome).SetAsVariant(valor);
    return q;
}
}  // namespace

std::unique_ptr<TQuery> AbreComParametros(const std::string& sql, const TParametrosNomeados& parametros) {
    auto q = ComParametros(sql, parametros);
    q->Open();
    return q;
}

void ExecutaComParametros(const std::string& sql, const TParametrosNomeados& parametros) {
    // The temporary query lives until the end of this statement, so it is still there while
    // ExecSQL runs.
    ComParametros(sql, parametros)->ExecSQL();
}

int VerificaLiberacaoVencimentoPagar(double codigo_empresa, double codigo_fornecedor,
                                     const std::string& numero_titulo, const std::string& usuario_liberado,
                                     TDateTime data_vencimento) {
    auto q = NovaConsulta();
    q->SQL.SetText(
        "select VORNA_FIN.PKG_TITULO_PAGAR.LiberacaoVencimentoPagar(:codigo_empresa, :codigo_fornecedor, "
        ":numero_titulo, :usuario_liberado, :data_vencimento) liberacao\r\nfrom vorna.dual ");
    q->ParamByName("codigo_empresa").SetAsFloat(codigo_empresa);
    q->ParamByName("codigo_fornecedor").SetAsFloat(codigo_fornecedor);
    q->ParamByName("numero_titulo").SetAsString(numero_titulo);
    q->ParamByName("usuario_liberado").SetAsString(usuario_liberado);
    q->ParamByName("data_vencimento").SetAsDateTime(data_vencimento);
    q->Open();
    return q->FieldByName("liberacao")->AsInteger();
}

// The database function does the formatting. The select runs over VORNA.CONFIG_VORNA, so the
// result comes from its first row and is an empty string when that table has no rows.
std::string FormataNumeroTituloReceber(double codigo_empresa, double parcela, const std::string& numero_titulo,
                                       const std::string& separador, const std::string& formato) {
    auto q = NovaConsulta();
    q->SQL.SetText(
        "select VORNA_FIN.PKG_TITULO_RECEBER.formatanumerotituloreceber(:p_codigo_empresa, :p_numero_titulo, "
        ":p_parcela, :p_separador, :p_formato) retorno\r\n from vorna.config_vorna ");
    q->ParamByName("p_codigo_empresa").SetAsFloat(codigo_empresa);
    q->ParamByName("p_numero_titulo").SetAsString(numero_titulo);
    q->ParamByName("p_parcela").SetAsFloat(parcela);
    q->ParamByName("p_separador").SetAsString(separador);
    q->ParamByName("p_formato").SetAsString(formato);
    q->Open();
    if (q->IsEmpty()) return "";
    return q->FieldByName("retorno")->AsString();
}

// Removes all the values stored under the key. InsereClausulaIn only adds rows, so a key that is
// used again keeps its earlier values until this is called.
void LimpaClausulaIn(int chave) {
    auto q = NovaConsulta();
    q->SQL.SetText("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = :Chave");
    q->ParamByName("Chave").SetAsInteger(chave);
    q->ExecSQL();
}

// Stores one value of a list in the column that fits its type. An integer 7 gives "INSERT INTO
// VORNA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )", spread over three lines, with
// 7 bound natively. A type outside the cases, null included, raises before a query is created.
void InsereClausulaIn(int chave, const Variant& valor) {
    const char* column = nullptr;
    switch (valor.Type()) {
        case VarType::Smallint:
        case VarType::Integer:
        case VarType::Int64:
        case VarType::Double:
        // The column fragments carry the closing parenthesis of the list that the first SQL line
        // opens.
        case VarType::Currency: column = "NUMERO ) "; break;
        case VarType::Date: column = "DATA )"; break;
        case VarType::String: column = "CARACTER ) "; break;
        default: throw Exception("Tipo de dado inválido!");
    }
    auto q = NovaConsulta();
    q->SQL.Add("INSERT INTO VORNA.CLAUSULA_IN ( CHAVE , ");
    q->SQL.Add(column);
    q->SQL.Add("VALUES ( :CHAVE , :DADOS )");
    q->ParamByName("CHAVE").SetAsInteger(chave);
    BindNative(q->ParamByName("DADOS"), valor);
    q->ExecSQL();
}

// Replaces line by line, so a search text that spans a line break is not found. The edit is made
// on a copy and assigned once, which changes the query's SQL in a single step.
void SubstituiTextoSQL(TQuery& consulta, std::string_view busca, std::string_view troca) {
    TStringList lines = consulta.SQL;
    for (int i = 0; i < lines.Count(); ++i) lines.SetString(i, SubstituiTexto(lines[i], busca, troca));
    consulta.SQL = lines;
}

void AlternaBlocosSQL(TQuery& consulta, const std::vector<std::string>& blocos, bool ativa) {
    // Works on the whole text, not on single lines, because a block may start on one line and end
    // on another.
    consulta.SQL.SetText(AlternaBlocosTexto(consulta.SQL.Text(), blocos, ativa));
}

// Prefers the remote client's name and falls back to the computer's name when the former is blank,
// one of the listed names, shorter than four characters or contains a question mark or "ÿ". "PC1"
// therefore gives the computer name, while "PC01" is kept. Either result is in upper case.
std::string RetornaNomeEstacao() {
    const std::string client = RemoteClientName();
    const std::string trimmed = Trim(client);
    bool useComputer = trimmed.empty() || trimmed == "Console" || trimmed == "MS Sans Serif" ||
                       Length(trimmed) < 4 || client.find('?') != std::string::npos ||
                       client.find("ÿ") != std::string::npos;
    return useComputer ? AnsiUpperCase(ComputerName()) : AnsiUpperCase(client);
}

// Tells whether the current record holds changes. While editing, old and new values are compared
// as text. While inserting, any field that is not null counts, even one filled by a default. In
// other states only a modified blob can make the result true.
bool RegistroAlterado(TQuery* consulta) {
    if (!consulta || !consulta->Active()) return false;
    const TDataSetState state = consulta->State();
    // A record being inserted into an empty result must still be examined, so the emptiness test
    // leaves that state out.
    if (state != dsInsert && consulta->IsEmpty()) return false;
    for (int i = 0; i < consulta->FieldCount(); ++i) {
        const TField* f = consulta->Fields().Fields(i);
        // Blobs are judged by their own flag, and the continue keeps them out of the value
        // comparison below.
        if (const auto* blob = dynamic_cast<const TBlobField*>(f)) {
            if (blob->Modified()) return true;
            continue;
        }
        if (state == dsEdit && VarToStr(f->NewValue()) != VarToStr(f->OldValue())) return true;
        if (state == dsInsert && !f->IsNull()) return true;
    }
    return false;
}


bool VerificaPermissao(std::string_view, std::string_view) { return true; }

// Goes from left to right and never searches the text it has just put in, so replacing "a" with
// "aa" ends. Matches do not overlap: "aaa" with "aa" replaced by "b" gives "ba".
std::string SubstituiTexto(std::string_view texto, std::string_view busca, std::string_view troca) {
    // An empty search text would match at the same position forever.
    if (busca.empty()) return std::string(texto);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = texto.find(busca, from)) != std::string_view::npos; from = at + busca.size()) {
        out.append(texto.substr(from, at - from));
        out.append(troca);
    }
    out.append(texto.substr(from));
    return out;
}

std::string AlternaBlocosTexto(std::string texto, const std::vector<std::string>& blocos, bool ativa) {
    for (const std::string& x : blocos) {
        const std::string onStart = "/*" + x + "(I)*/", onEnd = "/*" + x + "(F)*/";
        const std::string offStart = "/*" + x + "(R)", offEnd = x + "(R)*/";
        const std::string& findStart = ativa ? offStart : onStart;
        const std::string& findEnd = ativa ? offEnd : onEnd;
        const std::string& putStart = ativa ? onStart : offStart;
        const std::string& putEnd = ativa ? onEnd : offEnd;
        for (;;) {
            // The search restarts from the beginning on each pass. It ends because a converted
            // block no longer contains the start mark being looked for.
            std::size_t s = texto.find(findStart);
            if (s == std::string::npos) break;
            // The end mark is looked for after the start mark, so that a text whose end mark comes
            // first stops here instead of looping.
            std::size_t e = texto.find(findEnd, s + findStart.size());
            if (e == std::string::npos) break;
            e += findEnd.size();
            std::string block = texto.substr(s, e - s);
            block = SubstituiTexto(block, findStart, putStart);
            block = SubstituiTexto(block, findEnd, putEnd);
            // Colons are doubled inside a switched-off block so that its parameters are not taken
            // for live ones, and halved again when it is switched on.
            block = ativa ? SubstituiTexto(block, "::", ":") : SubstituiTexto(block, ":", "::");
            texto = texto.substr(0, s) + block + texto.substr(e);
        }
    }
    return texto;
}

// Each character of separador is a delimiter by itself, not the string as a whole. Line breaks are
// removed first, so they join the text around them and never separate items. "a;b;" with ";" gives
// "a", "b" and an empty last item, while an empty text gives no items at all.
std::vector<std::string> SeparaTexto(std::string_view texto, std::string_view separador) {
    std::string flat = SubstituiTexto(SubstituiTexto(SubstituiTexto(texto, "\r\n", ""), "\r", ""), "\n", "");
    std::vector<std::string> items;
    if (flat.empty()) return items;
    std::u32string delimiters = Utf8Decode(separador);
    std::u32string current;
    // Splitting by decoded characters instead of bytes lets an accented letter or other multibyte
    // sign act as a delimiter without cutting a character in half.
    for (char32_t c : Utf8Decode(flat)) {
        if (delimiters.find(c) != std::u32string::npos) {
            items.push_back(Utf8Encode(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    items.push_back(Utf8Encode(current));
    return items;
}

std::string RemoveCaracteresLeitura(std::string_view texto) {
    static const std::u32string removed = U"!:<>?Çç";
    std::u32string out;
    // The comparison is made on decoded characters, so "Ç" is dropped whole and other letters that
    // share one of its bytes stay intact.
    for (char32_t c : Utf8Decode(texto))
        if (removed.find(c) == std::u32string::npos) out.push_back(c);
    return Utf8Encode(out);
}

// Fills a fixed array of digits and leaves the check digit to DigitoGeralCodigoBarras. A character
// that is not a digit counts as 0, a short code is filled with zeros on the right and excess
// characters are ignored: "12A4" starts as 1, 2, 0, 4 and continues with zeros.
int CalculaDigitoCodigoBarras(std::string_view codigo) {
    std::u32string code = Utf8Decode(Trim(codigo));
    DigitosCodigoBarras digits{};
    for (std::size_t i = 0; i < digits.size() && i < code.size(); ++i)
        digits[i] = (code[i] >= U'0' && code[i] <= U'9') ? static_cast<int>(code[i] - U'0') : 0;
    return DigitoGeralCodigoBarras(digits);
}

// ---------------------------------------------------------------- shell, file and PDF helpers

namespace {

// The merged file's name must stay a plain name inside the private folder.
std::string NomeSimples(std::string_view nomeArquivo) {
    // Slashes become hyphens first, so "../a" turns into the plain name "..-a". What replacement
    // cannot mend, namely an empty name, "." or "..", and control characters, is refused below.
    std::string nome = NomeArquivoValido(nomeArquivo);
    bool control = std::any_of(nome.begin(), nome.end(),
                               [](char c) { return static_cast<unsigned char>(c) < 32; });
    if (nome.empty() || nome == "." || nome == ".." || control)
        throw EInOutError(Format("Nome de arquivo inválido para juntar PDF: '%s'",
                                 {std::string(nomeArquivo)}));
    return nome;
}

}  // namespace

std::string JuntaArquivosPDF(const TStringList& arquivos, std::string_view nomeArquivo, const std::string& titulo) {
    // The name is checked before the list is looked at, so an invalid name raises even when there
    // is nothing to merge.
    const std::string saida = TempFolder() + NomeSimples(nomeArquivo);
    // With no input, a result left by an earlier call is removed so that it cannot pass for the
    // new one. The path is returned all the same, so the caller cannot take the file's existence
    // for granted.
    if (arquivos.Count() == 0) {
        std::error_code ignored;
        std::filesystem::remove(saida, ignored);
        return saida;
    }
    MergePdfFiles(arquivos.Items(), saida, titulo);
    return saida;
}

// A failure of any kind, exceptions included, comes back as false, so callers only have to test
// the result. ImprimeArquivo follows the same rule.
bool AbreArquivo(const std::string& caminho) {
    try {
        return ShellOpenDocument(caminho);
    } catch (...) {
        return false;
    }
}

bool ImprimeArquivo(const std::string& caminho) {
    try {
        return ShellPrintDocument(caminho);
    } catch (...) {
        return false;
    }
}

// Unlike AbreArquivo and ImprimeArquivo, this lets an exception from the shell call through.
bool ExecutaComoAdministrador(const std::string& programa, const std::string& parametros) {
    return ShellRunElevated(programa, parametros);
}

void RegistraDLL(const std::string& caminho, bool registrar, bool confirma) {
    void* handle = caminho.empty() ? nullptr : dlopen(caminho.c_str(), RTLD_LAZY | RTLD_LOCAL);
    // An empty path or a library that cannot be loaded ends the call without a message, even when
    // confirma is set.
    if (!handle) return;
    const bool exporta = dlsym(handle, "DllRegisterServer") != nullptr;
    dlclose(handle);
    bool iniciado = false;
    if (exporta)
        iniciado = ExecutaComoAdministrador("regsvr32", (registrar ? "/s " : "/u ") + caminho);
    if (iniciado) {
        // The confirma flag silences only the success message. Once the library has been loaded, a
        // failure is always reported with its reason.
        if (confirma)
            MessageDlg(Format("DLL %s registrada com sucesso!", {caminho}), mtInformation, {mbOK});
        return;
    }
    const char* motivo = exporta ? "O programa de registro não pôde ser executado."
                                 : "A biblioteca não exporta DllRegisterServer.";
    MessageDlg(Format("Atenção não foi possível registrar a DLL %s", {caminho}) + "\r" + motivo,
               mtError, {mbOK});
}

std::string RetornaPastaSistema() { return SystemFolder(); }
std::string RetornaPastaEspecial(int pasta) { return SpecialFolder(pasta); }
std::string RetornaPastaDadosComuns() { return CommonAppDataFolder(); }

std::string RetornaCaminhoRegsvr32() {
    std::string caminho = RetornaPastaSistema() + "/regsvr32.exe";
    std::error_code ignored;
    // The overload with an error code turns a failed file check into "not found" instead of an
    // exception, and the caller then gets an empty string.
    return std::filesystem::is_regular_file(caminho, ignored) ? caminho : std::string();
}

void InstalaComponentesPDF(bool) {}

bool BibliotecaDisponivel(const std::string& biblioteca) { return LibraryAvailable(biblioteca); }

// Replaces each character that file names may not contain with a hyphen, one for one, so the
// length stays the same: "NF 12/3: a" becomes "NF 12-3- a". Control characters and an empty text
// pass through unchanged, which is why NomeSimples tests for them itself.
std::string NomeArquivoValido(std::string_view texto) {
    std::string nome(texto);
    for (char& c : nome)
        if (std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos) c = '-';
    return nome;
}

}  // namespace vorna
