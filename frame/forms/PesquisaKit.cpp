#include "frame/forms/PesquisaKit.h"

#include "frame/forms/FormKit.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Lists.h"

namespace vorna {

namespace {

std::string Literal(const std::string& valor) { return "'" + StringReplace(valor, "'", "''", rfReplaceAll) + "'"; }

int UltimaLinhaCom(const TStringList& linhas, const char* marcador) {
    int achada = -1;
    for (int i = 0; i < linhas.Count(); ++i)
        if (linhas[i].find(marcador) != std::string::npos) achada = i;
    return achada;
}

}  // namespace

TCaixaPesquisa CaixaEscolhida(const TRadioButton& maiuscula, const TRadioButton& minuscula) {
    if (maiuscula.Checked()) return TCaixaPesquisa::Maiuscula;
    return minuscula.Checked() ? TCaixaPesquisa::Minuscula : TCaixaPesquisa::Identico;
}

std::string PredicadoPesquisa(const std::string& operador, const std::string& valor) {
    const std::string v = Trim(valor);
    if (operador == "Contendo") return "LIKE " + Literal("%" + v + "%") + " ";
    if (operador == "Iniciado") return "LIKE " + Literal(v + "%") + " ";
    if (operador == "Finalizado") return "LIKE " + Literal("%" + v) + " ";
    return operador + " " + Literal(v) + " ";
}

void AbreConsultaPesquisa(TQuery& query, const std::string& sql, const std::string& orderField,
                          const TValoresParametros& parametros) {
    query.Close();
    query.SQL.Clear();
    query.SQL.Add("SELECT * FROM (");
    query.SQL.Add(sql);
    query.SQL.Add(")");
    query.SQL.Add(kMarcadorWhere);
    query.SQL.Add(kMarcadorOrderBy);
    if (!Trim(orderField).empty()) query.SQL.Add("ORDER BY " + NomeColunaSQL(Trim(orderField)));
    for (const auto& [nome, valor] : parametros) query.ParamByName(nome).SetAsVariant(valor);
    query.Open();
}

TStringList LinhasComPesquisa(const TStringList& sql, const std::string& campo, TCaixaPesquisa caixa,
                              const std::string& operador, const std::string& palavra) {
    TStringList linhas = sql;
    const int w = UltimaLinhaCom(linhas, kMarcadorWhere);
    const int o = UltimaLinhaCom(linhas, kMarcadorOrderBy);
    if (w < 0 || o < 0) throw Exception("A consulta não foi preparada para a pesquisa.");
    for (int i = 0; i < o - w; ++i) linhas.Delete(w);
    std::string coluna = NomeColunaSQL(campo);
    std::string valor = palavra;
    switch (caixa) {
        case TCaixaPesquisa::Maiuscula:
            coluna = "Upper(" + coluna + ")";
            valor = AnsiUpperCase(valor);
            break;
        case TCaixaPesquisa::Minuscula:
            coluna = "Lower(" + coluna + ")";
            valor = AnsiLowerCase(valor);
            break;
        case TCaixaPesquisa::Identico:
            break;
    }
    linhas.Insert(w, kMarcadorWhere);
    linhas.Insert(w + 1, "WHERE " + coluna + " " + PredicadoPesquisa(operador, valor));
    return linhas;
}

void AplicaLinhaPesquisa(TQuery& query, const std::string& campo, TCaixaPesquisa caixa,
                         const std::string& operador, const std::string& palavra) {
    TCursorGuard cursor(crSQLWait);
    TStringList linhas = LinhasComPesquisa(query.SQL, campo, caixa, operador, palavra);
    query.Close();
    query.SQL = linhas;
    query.Open();
}

void PreencheCamposPesquisa(TComboBox& combo, TQuery& query, int defaultField) {
    combo.Items.Clear();
    for (int i = 0; i < query.FieldCount(); ++i) combo.Items.Add(query.Fields().Fields(i)->FieldName());
    combo.SetItemIndex(defaultField - 1 < combo.Items.Count() ? defaultField - 1 : -1);
}

Variant ValorColunaPesquisa(TQuery& query, int resultField) {
    if (resultField < 1 || resultField > query.FieldCount())
        throw EDatabaseError(Format("Índice de campo fora dos limites (%d)", {resultField - 1}));
    return query.Fields().Fields(resultField - 1)->AsVariant();
}

std::vector<Variant> ValoresLinhaPesquisa(TQuery& query) {
    std::vector<Variant> valores;
    for (int i = 0; i < query.FieldCount(); ++i) valores.push_back(query.Fields().Fields(i)->AsVariant());
    return valores;
}

}  // namespace vorna
