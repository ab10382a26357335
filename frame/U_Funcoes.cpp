#include "frame/U_Funcoes.h"

#include "frame/U_FuncoesTexto.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "platform/base/Numbers.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/office/PdfMerge.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

namespace vorna {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '$' || c == '#'; }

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

void VerificaIdentificadorSQL(std::string_view name, std::string_view what) {
    std::size_t dot = name.find('.');
    bool ok = dot == std::string_view::npos
                  ? IsNamePart(name)
                  : IsNamePart(name.substr(0, dot)) && IsNamePart(name.substr(dot + 1));
    if (!ok) RefuseName(name, what);
}

void VerificaExpressaoSQL(std::string_view expression, std::string_view what) {
    bool hasName = false;
    for (char c : expression) {
        if (IsNameChar(c)) { hasName = true; continue; }
        if (c == '.' || c == ',' || c == '(' || c == ')' || c == '*' || c == ' ') continue;
        RefuseName(expression, what);
    }
    if (!hasName && expression.find('*') == std::string_view::npos) RefuseName(expression, what);
}

bool VerificaPermissao(std::string_view, std::string_view) { return true; }

std::string SubstituiTexto(std::string_view texto, std::string_view busca, std::string_view troca) {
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
            block = ativa ? SubstituiTexto(block, "::", ":") : SubstituiTexto(block, ":", "::");
            texto = texto.substr(0, s) + block + texto.substr(e);
        }
    }
    return texto;
}

std::vector<std::string> SeparaTexto(std::string_view texto, std::string_view separador) {
    std::string flat = SubstituiTexto(SubstituiTexto(SubstituiTexto(texto, "\r\n", ""), "\r", ""), "\n", "");
    std::vector<std::string> items;
    if (flat.empty()) return items;
    std::u32string delimiters = Utf8Decode(separador);
    std::u32string current;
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
    for (char32_t c : Utf8Decode(texto))
        if (removed.find(c) == std::u32string::npos) out.push_back(c);
    return Utf8Encode(out);
}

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
    std::string nome = NomeArquivoValido(nomeArquivo);
    bool control = std::any_of(nome.begin(), nome.end(),
                               [](char c) { return static_cast<unsigned char>(c) < 32; });
    if (nome.empty() || nome == "." || nome == ".." || control)
        throw EInOutError(Format("Nome de arquivo inválido para juntar PDF: '%s'",
                                 {std::string(nomeArquivo)}));
    return nome;
}

}  // namespace

std::string JuntaArquivosPDF(const TStringList& arquivos, std::string_view nomeArquivo) {
    const std::string saida = TempFolder() + NomeSimples(nomeArquivo);
    if (arquivos.Count() == 0) {
        std::error_code ignored;
        std::filesystem::remove(saida, ignored);
        return saida;
    }
    MergePdfFiles(arquivos.Items(), saida);
    return saida;
}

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

bool ExecutaComoAdministrador(const std::string& programa, const std::string& parametros) {
    return ShellRunElevated(programa, parametros);
}

void RegistraDLL(const std::string& caminho, bool registrar, bool confirma) {
    void* handle = caminho.empty() ? nullptr : dlopen(caminho.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) return;
    const bool exporta = dlsym(handle, "DllRegisterServer") != nullptr;
    dlclose(handle);
    bool iniciado = false;
    if (exporta)
        iniciado = ExecutaComoAdministrador("regsvr32", (registrar ? "/s " : "/u ") + caminho);
    if (iniciado) {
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
    return std::filesystem::is_regular_file(caminho, ignored) ? caminho : std::string();
}

void InstalaComponentesPDF(bool) {}

bool BibliotecaDisponivel(const std::string& biblioteca) { return LibraryAvailable(biblioteca); }

std::string NomeArquivoValido(std::string_view texto) {
    std::string nome(texto);
    for (char& c : nome)
        if (std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos) c = '-';
    return nome;
}

}  // namespace vorna
