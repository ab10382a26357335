#include "sales/returns/DevolucaoKit.h"

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"

namespace vorna {

namespace {

std::unique_ptr<TQuery> Prepara(const std::string& sql, const TParametrosSQL& parametros) {
    auto q = std::make_unique<TQuery>(nullptr);
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    for (const auto& [nome, valor] : parametros)
        if (TParam* p = q->Params().FindParam(nome)) p->SetAsVariant(valor);
    return q;
}

}  // namespace

std::unique_ptr<TQuery> AbreSQL(const std::string& sql, const TParametrosSQL& parametros) {
    auto q = Prepara(sql, parametros);
    q->Open();
    return q;
}

void ExecutaSQL(const std::string& sql, const TParametrosSQL& parametros) { Prepara(sql, parametros)->ExecSQL(); }

Variant PrimeiroValor(const std::string& sql, const TParametrosSQL& parametros) {
    auto q = AbreSQL(sql, parametros);
    return q->Eof() ? Variant::Null() : q->Fields()[0]->AsVariant();
}

bool Vazio(const Variant& v) { return v.IsNull() || v.IsEmpty() || Trim(VarToStr(v)).empty(); }

double Numero(const Variant& v) {
    if (Vazio(v)) return 0;
    try {
        return v.AsDouble();
    } catch (const EConvertError&) {
        return 0;
    }
}

bool Definido(const Variant& v) { return !Vazio(v) && Numero(v) != 0; }

bool EmEdicao(const TDataSet& d) { return d.State() == dsEdit || d.State() == dsInsert; }

}  // namespace vorna
