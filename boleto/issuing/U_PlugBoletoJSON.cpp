// The JSON bodies of the boleto-registration client: the registration array built from the
// boleto mapping, with the message lines cut from the bank's observation, and the print request.
// Strings carry their characters as they are (JSON escapes only what it must); the client sends
// the text in Windows-1252.
#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "boleto/issuing/FMXUtils.h"
#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "boleto/issuing/U_MapeamentoDadosPlugBoleto.h"
#include "boleto/issuing/U_PlugBoleto.h"
#include "frame/U_Funcoes.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringList.h"
#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

namespace vorna {

using json = nlohmann::ordered_json;

namespace {

constexpr int kLinhasMensagem = 8;
constexpr int kTamanhoLinha = 70;

bool ColunaReal(const TField& f) { return f.DataType() == ftFloat || f.DataType() == ftCurrency; }

bool ColunaInteira(const TField& f) {
    switch (f.DataType()) {
        case ftSmallint: case ftInteger: case ftWord: case ftLargeint: case ftAutoInc: return true;
        default: return false;
    }
}

bool ColunaTexto(const TField& f) { return f.Is<TStringField>() || f.Is<TMemoField>(); }

// A text column is true when its first character is T, t, Y or y.
bool Logico(const TField& f) {
    if (!ColunaTexto(f)) return f.AsBoolean();
    const std::string s = f.AsString();
    return !s.empty() && (s[0] == 'T' || s[0] == 't' || s[0] == 'Y' || s[0] == 'y');
}

json Data(const TField& f, bool comHora) {
    if (Trim(f.DisplayText()).empty()) return nullptr;
    const TDateTime d = f.AsDateTime();
    std::string texto = FormatDateTime("dd-mm-yyyy", d);
    if (comHora) texto += "T" + FormatDateTime("hh:nn:ss.zzz", d);
    return texto;
}

// Which body a value goes into: the two differ in texts, numbers and amounts.
enum class TCorpo { Registro, Impressao };

// The value of a column by the entry's type; nothing when the type writes no value for the kind
// of column.
std::optional<json> ValorColuna(const TField& f, TJSONTipoCampo tipo, TCorpo corpo) {
    const bool registro = corpo == TCorpo::Registro;
    switch (tipo) {
        case tpString:
            return registro ? json(StringReplace(f.DisplayText(), "Á", "A")) : json(f.AsString());
        case tpNumeric:
            if (ColunaReal(f)) return registro ? json(f.DisplayText()) : json(f.AsFloat());
            if (ColunaInteira(f)) return json(f.AsLargeInt());
            return std::nullopt;
        case tpInteger: return json(f.AsLargeInt());
        case tpBoolean: return json(Logico(f));
        case tpDate: return Data(f, false);
        case tpDateTime: return Data(f, true);
        case tpMoney:
            if (!registro || !ColunaReal(f)) return std::nullopt;
            return json(FormatFloat("#,##0.00", StrToFloat(f.DisplayText())));
    }
    return std::nullopt;
}

// The value of an entry whose column the query lacks.
std::optional<json> ValorAusente(TJSONTipoCampo tipo, TCorpo corpo) {
    switch (tipo) {
        case tpString: return json("");
        case tpBoolean: return json(false);
        case tpDate: case tpDateTime: return json(nullptr);
        case tpMoney: if (corpo == TCorpo::Impressao) return std::nullopt; return json(0);
        case tpNumeric: case tpInteger: return json(0);
    }
    return std::nullopt;
}

// The mapping's keys from the current row, in list order.
void PreencheCampos(json& objeto, TDataSet& query, const TListaMapeamento& lista, TCorpo corpo) {
    for (int i = 0; i < lista.Count(); ++i) {
        const TDeDadosParaJSON& e = *lista.Objects(i);
        TField* f = e.NomeColunaDataSet().empty() ? nullptr : query.FindField(e.NomeColunaDataSet());
        std::optional<json> v = f ? ValorColuna(*f, e.TipoDoCampoJSON(), corpo) : ValorAusente(e.TipoDoCampoJSON(), corpo);
        if (v) objeto[e.NomeColunaAPI()] = std::move(*v);
    }
}

double Numero(TDataSet& q, const char* coluna) { return q.FieldByName(coluna)->AsFloat(); }

// The observation of the current row with its placeholders replaced.
std::string ObservacaoDaLinha(TDataSet& registro, TDataSet& observacao) {
    observacao.Close();
    observacao.Open();
    std::string texto = observacao.IsEmpty() ? "" : observacao.FieldByName("OBSERVACAO_BOLETO")->AsString();
    const double titulo = Numero(registro, "SEQUENCIAL_TITULO_RECEBER");
    texto = SubstituiNumeroNotaPlugBoleto(texto, titulo);
    texto = SubstituiNumeroPedidoPlugBoleto(texto, titulo);
    texto = SubstituiCodigoClienteAgentePlugBoleto(texto, titulo);
    texto = SubstituiValorAbatimentoPlugBoleto(texto, Numero(registro, "DESCONTO_ABATIMENTO"));
    texto = SubstituiValorMultaPlugBoleto(texto, Numero(registro, "VALOR_MULTA"));
    return SubstituiDiasProtestoPlugBoleto(texto, Numero(registro, "DIAS_PROTESTO"));
}

// The first eight sentences, each ending with its point; what follows the last point is not sent.
std::array<std::string, kLinhasMensagem> LinhasMensagem(const std::string& observacao) {
    std::array<std::string, kLinhasMensagem> linhas;
    if (Trim(observacao).empty()) return linhas;
    std::string resto = StringReplace(StringReplace(observacao, "\r", ""), "\n", "");
    for (std::string& linha : linhas) {
        const int p = Pos(".", resto);
        linha = TFMXUtils::RemoveAcento(Copy(Trim(Copy(resto, 1, p)), 1, kTamanhoLinha));
        resto = Delete(resto, 1, p);
    }
    return linhas;
}

std::string ChaveMensagem(int k) { return (k < 10 ? "TituloMensagem0" : "TituloMensagem") + std::to_string(k); }

// "345" goes as the number 345 and "ab-12" as a string; a number that would not come back as the
// same text (leading zeros, too many digits) stays a string.
json IdBoleto(const std::string& id) {
    const json numero = json::parse(id, nullptr, false);
    if (numero.is_number() && numero.dump() == id) return numero;
    return id;
}

}  // namespace

std::string MontarJSONBoletos(TDataSet* query, const TListaMapeamento* lista, TDataSet* observacao) {
    if (!query || !lista) return "";
    json boletos = json::array();
    for (query->First(); !query->Eof(); query->Next()) {
        json boleto = json::object();
        PreencheCampos(boleto, *query, *lista, TCorpo::Registro);
        if (observacao) {
            const auto linhas = LinhasMensagem(ObservacaoDaLinha(*query, *observacao));
            for (int k = 0; k < kLinhasMensagem; ++k)
                if (!linhas[k].empty()) boleto[ChaveMensagem(k + 1)] = linhas[k];
        }
        boletos.push_back(std::move(boleto));
    }
    return boletos.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string MontarJSONImpressao(TDataSet* query, const TListaMapeamento& lista, const TStringList& ids) {
    json impressao = json::object();
    if (query) PreencheCampos(impressao, *query, lista, TCorpo::Impressao);
    std::string juntos;
    for (int i = 0; i < ids.Count(); ++i) juntos += (i ? "," : "") + ids[i];
    juntos = TFMXUtils::ReplaceCommaText(juntos);
    json boletos = json::array();
    if (!juntos.empty())
        for (const std::string& id : SplitString(juntos, ",")) boletos.push_back(IdBoleto(id));
    impressao["Boletos"] = std::move(boletos);
    return impressao.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string SubstituiNumeroNotaPlugBoleto(const std::string& Texto, double Titulo) {
    return TF_eDocImpressaoBoleto::SubstituiNumeroNota(Texto, Titulo);
}

std::string SubstituiNumeroPedidoPlugBoleto(const std::string& Texto, double Titulo) {
    return TF_eDocImpressaoBoleto::SubstituiNumeroPedido(Texto, Titulo);
}

std::string SubstituiCodigoClienteAgentePlugBoleto(const std::string& Texto, double Titulo) {
    return TF_eDocImpressaoBoleto::SubstituiCodigoClienteAgente(Texto, Titulo);
}

std::string SubstituiValorAbatimentoPlugBoleto(const std::string& Texto, double Valor) {
    const std::string texto =
        Valor > 0 ? " Conceder Abatimento de R$" + FormatFloat(",0.00", Valor) + " sobre o Valor do Título" : "";
    return SubstituiTexto(Texto, "<valor abatimento>", texto);
}

std::string SubstituiValorMultaPlugBoleto(const std::string& Texto, double Valor) {
    return SubstituiTexto(Texto, "<valor_multa>", FormatFloat("####0.00", Valor));
}

std::string SubstituiDiasProtestoPlugBoleto(const std::string& Texto, double Valor) {
    const std::string texto = Valor > 0 ? "Sujeito a Protesto após " + FloatToStr(Valor) + " dias do Vencimento" : "";
    return SubstituiTexto(Texto, "<dias protesto>", texto);
}

}  // namespace vorna
