#include "host/TituloPagarRoutines.h"

#include <string>

#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace vorna::host {

namespace {

// The payments of the title (alias T) dated on or before :DIA.
constexpr const char* kPagoAteODia =
    "NVL((SELECT SUM(P.%s) FROM VORNA_FIN.PAGAMENTO_TITULO P"
    " WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) <= TRUNC(:DIA)), 0)";

std::string PagoAteODia(const char* coluna) {
    std::string s = kPagoAteODia;
    return s.replace(s.find("%s"), 2, coluna);
}

// The value still open on :DIA: the face value less the gross payments, never below 0.
std::string Aberto() { return "GREATEST(0, NVL(T.VALOR, 0) - " + PagoAteODia("VALOR_BRUTO") + ")"; }

// The title's day argument: a date, a text in the session's format, or the server's date.
DbValue Dia(const DbValue& v) {
    if (v.IsNull()) return DbValue::FromDate(ServerNow());
    if (v.IsNumber()) return v;
    return DbValue::FromDate(StrToDate(v.AsText()));
}

// One value of the title: `expressao` over T and :DIA; null for an unknown title.
TRoutineBody DoTitulo(const std::string& expressao, bool comDia) {
    const std::string sql = "SELECT " + expressao + " FROM VORNA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE";
    return [sql, comDia](TRoutineCall& k) {
        auto st = k.connection.Prepare(sql);
        // Parameters in the order they first appear: the day (when used), then the key.
        int i = 1;
        if (comDia) st->Bind(i++, Dia(k.Arg(1)));
        st->Bind(i, k.Arg(0));
        DbValue v;
        if (st->Step()) st->ReadColumn(0, v);
        return v;
    };
}

}  // namespace

void RegisterTituloPagarRoutines(TRoutineRegistry& r) {
    r.AddFunction("VORNA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", {"P_SEQUENCIAL_TITULO_PAGAR", "P_DATA"}, DoTitulo(Aberto(), true));
    r.AddFunction("VORNA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", {"P_SEQUENCIAL_TITULO_PAGAR", "P_DATA", "P_CODIGO_INDICE"},
                  DoTitulo(PagoAteODia("VALOR_LIQUIDO"), true));
    r.AddFunction("VORNA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", {"P_SEQUENCIAL_TITULO_PAGAR"},
                  DoTitulo("NVL((SELECT SUM(P.VALOR_LIQUIDO) FROM VORNA_FIN.PAGAMENTO_TITULO P"
                           " WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)",
                           false));
    // An open title past its due date owes the fine once and the daily interest per day late.
    r.AddFunction("VORNA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", {"P_SEQUENCIAL_TITULO_PAGAR", "P_DATA"},
                  DoTitulo(Aberto() +
                               " + CASE WHEN T.DATA_BAIXA IS NULL AND TRUNC(:DIA) > TRUNC(T.DATA_VENCIMENTO)"
                               " THEN NVL(T.MULTA, 0) + NVL(T.MORA_DIARIA, 0) * (TRUNC(:DIA) - TRUNC(T.DATA_VENCIMENTO))"
                               " ELSE 0 END",
                           true));
}

}  // namespace vorna::host
