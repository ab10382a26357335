#include "host/FrameRoutines.h"

#include <string>

#include "platform/base/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"
#include "platform/db/Value.h"

namespace vorna {

namespace {

// The session's company lives in a temporary table, which SQLite keeps per connection: each
// session has its own, and a new connection starts without one.
void EnsureSessionTable(TDbConnection& connection) {
    connection.Execute("CREATE TEMP TABLE IF NOT EXISTS HOST_SESSAO_EMPRESA (EMPRESA NUMBER)");
}

// The separator the caller gives; with none, the company's instalment separator.
std::string SeparadorParcela(TRoutineCall& call) {
    const std::string dado = call.Arg(3).AsText();
    if (!dado.empty()) return dado;
    auto st = call.connection.Prepare(
        "SELECT SEPARADOR_SUFIXO_PARCELA FROM VORNA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    st->Bind(1, call.Arg(0));
    if (!st->Step()) return "";
    DbValue v;
    st->ReadColumn(0, v);
    return v.AsText();
}

}  // namespace

double HostSessionCompany(TDbConnection& connection) {
    EnsureSessionTable(connection);
    auto st = connection.Prepare("SELECT EMPRESA FROM HOST_SESSAO_EMPRESA");
    if (!st->Step()) return 1;
    DbValue v;
    st->ReadColumn(0, v);
    return v.IsNull() ? 1 : v.AsDouble();
}

void SetHostSessionCompany(TDbConnection& connection, double company) {
    EnsureSessionTable(connection);
    connection.Execute("DELETE FROM HOST_SESSAO_EMPRESA");
    auto st = connection.Prepare("INSERT INTO HOST_SESSAO_EMPRESA (EMPRESA) VALUES (:empresa)");
    st->Bind(1, DbValue::FromFloat(company));
    st->Step();
}

void RegisterFrameRoutines(TRoutineRegistry& registry) {
    registry.AddFunction("VORNA.PKG_VORNA.GET_EMPRESA", {}, [](TRoutineCall& call) {
        return DbValue::FromFloat(HostSessionCompany(call.connection));
    });
    registry.AddProcedure("VORNA.PKG_VORNA.SET_EMPRESA", {"P_EMPRESA"}, [](TRoutineCall& call) {
        SetHostSessionCompany(call.connection, call.Arg(0).AsDouble());
        return DbValue();
    });
    // The session's language, date and number formats: the embedded database has one set.
    registry.AddProcedure("VORNA.SET_NLS_PARAMETERS", {}, [](TRoutineCall&) { return DbValue(); });
    // No short due date has been released for anyone in the stand-in database.
    registry.AddFunction("VORNA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR",
                         {"CODIGO_EMPRESA", "CODIGO_FORNECEDOR", "NUMERO_TITULO", "USUARIO_LIBERADO",
                          "DATA_VENCIMENTO"},
                         [](TRoutineCall&) { return DbValue::FromInt(0); });
    // The title number: the prefix, the separator and the instalment number; without a prefix the
    // instalment number alone.
    registry.AddFunction("VORNA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER",
                         {"P_CODIGO_EMPRESA", "P_NUMERO_TITULO", "P_PARCELA", "P_SEPARADOR", "P_FORMATO"},
                         [](TRoutineCall& call) {
                             const std::string parcela = std::to_string(call.Arg(2).AsInt64());
                             const std::string prefixo = call.Arg(1).AsText();
                             return DbValue::FromText(prefixo.empty() ? parcela : prefixo + SeparadorParcela(call) + parcela);
                         });
}

}  // namespace vorna
