#include "host/TituloReceberRoutines.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "host/ConsultaPreparada.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace vorna::host {

namespace {

// The first column of the first row of a statement, or null; one value per parameter name, in
// the order the names first appear.
DbValue Valor(TDbConnection& c, const char* sql, std::initializer_list<DbValue> args) {
    auto st = c.Prepare(sql);
    int i = 1;
    for (const DbValue& a : args) st->Bind(i++, a);
    DbValue v;
    if (st->Step()) st->ReadColumn(0, v);
    return v;
}

// The first column of the first row of a routine's kept statement, or null.
DbValue Valor(TConsulta& consulta, TRoutineCall& k, std::initializer_list<const DbValue*> args) {
    TUso st(consulta, k, args);
    DbValue v;
    if (st->Step()) st->ReadColumn(0, v);
    return v;
}

// A date argument: a date value, or a text in the session's format (the due-date check passes the
// date quoted); null stays null.
DbValue Data(const DbValue& v) {
    if (v.IsNull() || v.IsNumber()) return v;
    return DbValue::FromDate(StrToDate(v.AsText()));
}

// What a title's receipts settled up to a day, by bank, invoice and cheque; a list asks it of
// each of its titles.
TRoutineBody ValorLiquidado() {
    auto consulta = std::make_shared<TConsulta>();
    consulta->sql =
        "SELECT SUM(VALOR_LIQUIDO) FROM ("
        " SELECT SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_LIQUIDO FROM VORNA_FIN.RECEBIMENTO_TITULO"
        " UNION ALL SELECT SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_LIQUIDO FROM VORNA_FIN.RECEBIMENTO_FATURA"
        " UNION ALL SELECT SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_LIQUIDO FROM VORNA_FIN.RECEBIMENTO_TITULO_CHEQUE)"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE AND (:DIA IS NULL OR TRUNC(DATA) <= TRUNC(:DIA))";
    return [consulta](TRoutineCall& k) {
        const DbValue dia = Data(k.Arg(1));
        return DbValue::FromFloat(Valor(*consulta, k, {&k.Arg(0), &dia}).AsDouble());
    };
}

DbValue PossuiRetiradaBanco(TRoutineCall& k) {
    DbValue n = Valor(k.connection,
                      "SELECT COUNT(*) FROM VORNA_FIN.TITULO_RECEBER T"
                      "  JOIN VORNA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
                      "  JOIN VORNA_FIN.INSTRUCAO_TITULO I ON I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
                      "   AND I.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_CANCELAMENTO"
                      " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE",
                      {k.Arg(0)});
    return DbValue::FromInt(n.AsDouble() > 0 ? 1 : 0);
}

// Saturday and Sunday move to the next Monday; the local company keeps no holidays here.
DbValue VencimentoProrrogado(TRoutineCall& k) {
    const DbValue data = Data(k.Arg(1));
    if (data.IsNull()) return data;
    const double dia = std::floor(data.AsDouble());
    const int semana = DayOfWeek(dia);   // 1 Sunday .. 7 Saturday
    return DbValue::FromDate(dia + (semana == 7 ? 2 : semana == 1 ? 1 : 0));
}

// An index's rate on a day: 1 for the national currency, else its last rate up to that day. A list
// asks for the rates of each title's index on a few days (today, the title's emission), so the
// national currency and the last rates asked for are kept while the connection's read stamp stands.
class TCotacoes {
public:
    DbValue Taxa(TRoutineCall& k) {
        if (!leitura_.Vale(k)) {
            temNacional_ = false;
            guardadas_.clear();
        }
        if (!temNacional_) {
            nacional_ = Valor(moeda_, k, {});
            temNacional_ = true;
        }
        const DbValue& indice = k.Arg(0);
        if (!indice.IsNull() && !nacional_.IsNull() && indice.AsDouble() == nacional_.AsDouble()) return DbValue::FromInt(1);
        const DbValue data = Data(k.Arg(1));
        const DbValue dia = data.IsNull() ? DbValue::FromDate(ServerNow()) : data;
        for (const TGuardada& g : guardadas_)
            if (g.indice.Alike(indice) && g.dia.Alike(dia)) return g.valor;
        DbValue valor = Valor(cotacao_, k, {&indice, &dia});
        if (guardadas_.size() < kGuardadas) guardadas_.push_back({indice, dia, valor});
        else guardadas_[proxima_++ % kGuardadas] = {indice, dia, valor};
        return valor;
    }

private:
    struct TGuardada {
        DbValue indice, dia, valor;
    };
    static constexpr size_t kGuardadas = 16;
    TConsulta moeda_{"SELECT MOEDA_NACIONAL FROM VORNA.CONFIG_VORNA"};
    TConsulta cotacao_{
        "SELECT VALOR FROM VORNA_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = :INDICE"
        " AND DATA = (SELECT MAX(DATA) FROM VORNA_FIN.COTACAO_INDICE"
        "              WHERE CODIGO_INDICE = :INDICE AND TRUNC(DATA) <= TRUNC(:DIA))"};
    TLeitura leitura_;
    bool temNacional_ = false;
    DbValue nacional_;
    std::vector<TGuardada> guardadas_;
    size_t proxima_ = 0;
};

// The temporary title of a credit-bureau boleto item: the item's company, dates, value, species
// and number, with the client, bank and account of the first title the item covers; its key goes
// into the item's SEQUENCIAL_TITULO_GERADO and is returned. An unknown item raises.
DbValue GeraBoletoPefin(TRoutineCall& k) {
    TDbConnection& c = k.connection;
    const DbValue item = k.Arg(0);
    if (Valor(c, "SELECT COUNT(*) FROM VORNA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = :ITEM", {item}).AsDouble() == 0)
        throw EDatabaseError("ORA-20001: item Serasa PEFIN " + item.AsText() + " inexistente");
    const DbValue chave = Valor(c, "SELECT VORNA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL", {});
    auto st = c.Prepare(
        "INSERT INTO VORNA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, DATA_EMISSAO,"
        " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, ID_ESPECIE_COBRANCA, NUMERO_TITULO, NUMERO_TITULO_BANCO,"
        " CODIGO_CLIENTE, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, MULTA, MORA_DIARIA, DESCONTO)"
        " SELECT :CHAVE, I.CODIGO_EMPRESA, I.CODIGO_EMPRESA, I.DATA_EMISSAO, I.DATA_VENCIMENTO, I.DATA_VENCIMENTO,"
        "        I.VALOR_BOLETO, I.ID_ESPECIE_COBRANCA, I.NUMERO_TITULO, I.NUMERO_TITULO_BANCO,"
        "        T.CODIGO_CLIENTE, T.CODIGO_BANCO, T.SEQUENCIAL_CONTA_CORRENTE, 0, 0, 0"
        "   FROM VORNA_FIN.SERASA_PEFIN_ITEM I"
        "   LEFT JOIN VORNA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D ON D.ID_SERASA_PEFIN_ITEM_DOCUMENTO ="
        "        (SELECT MIN(D2.ID_SERASA_PEFIN_ITEM_DOCUMENTO) FROM VORNA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D2"
        "          WHERE D2.ID_SERASA_PEFIN_ITEM = I.ID_SERASA_PEFIN_ITEM)"
        "   LEFT JOIN VORNA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER"
        "  WHERE I.ID_SERASA_PEFIN_ITEM = :ITEM");
    st->Bind(1, chave);
    st->Bind(2, item);
    st->Step();
    auto marca = c.Prepare("UPDATE VORNA_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = :CHAVE"
                           " WHERE ID_SERASA_PEFIN_ITEM = :ITEM");
    marca->Bind(1, chave);
    marca->Bind(2, item);
    marca->Step();
    return chave;
}

// 1 unless the session user was denied the code in that routine.
TRoutineBody PermissaoUsuario(std::string rotina) {
    return [rotina](TRoutineCall& k) {
        DbValue n = Valor(k.connection,
                          "SELECT COUNT(*) FROM VORNA_FIN.PERMISSAO_NEGADA"
                          " WHERE ROTINA = :ROTINA AND USUARIO = USER AND CODIGO = :CODIGO",
                          {DbValue::FromText(rotina), k.Arg(0)});
        return DbValue::FromInt(n.AsDouble() > 0 ? 0 : 1);
    };
}

}  // namespace

void RegisterTituloReceberRoutines(TRoutineRegistry& r) {
    r.AddFunction("VORNA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO", {"P_SEQUENCIAL_TITULO_RECEBER"},
                  [](TRoutineCall&) { return DbValue::FromInt(0); });
    r.AddFunction("VORNA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO", {"P_SEQUENCIAL_TITULO_RECEBER", "P_DATA", "P_CODIGO_INDICE"},
                  ValorLiquidado());
    r.AddFunction("VORNA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO", {"P_SEQUENCIAL_TITULO_RECEBER", "P_TIPO"},
                  [](TRoutineCall&) { return DbValue{}; });
    r.AddFunction("VORNA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO", {"P_SEQUENCIAL_TITULO_RECEBER"}, PossuiRetiradaBanco);
    r.AddFunction("VORNA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", {"P_CODIGO_EMPRESA_LOCAL", "P_DATA"}, VencimentoProrrogado);
    auto cotacoes = std::make_shared<TCotacoes>();
    r.AddFunction("VORNA_FIN.VALOR_INDICE", {"P_CODIGO_INDICE", "P_DATA"},
                  [cotacoes](TRoutineCall& k) { return cotacoes->Taxa(k); });
    auto lucroPerda = std::make_shared<TConsulta>();
    lucroPerda->sql = "SELECT NVL(VALOR, 0) + NVL(VALOR_LUCRO_PERDA, 0) FROM VORNA_FIN.TITULO_RECEBER"
                      " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE";
    r.AddFunction("VORNA_FIN.VALOR_TITULO_LUCRO_PERDA", {"P_SEQUENCIAL_TITULO_RECEBER", "P_DATA"},
                  [lucroPerda](TRoutineCall& k) { return Valor(*lucroPerda, k, {&k.Arg(0)}); });
    r.AddFunction("VORNA_FIN.CARTEIRA_ATUAL", {"P_SEQUENCIAL_TITULO_RECEBER"}, [](TRoutineCall& k) {
        return Valor(k.connection,
                     "SELECT B.CODIGO_CARTEIRA FROM VORNA_FIN.TITULO_RECEBER T"
                     "  JOIN VORNA_FIN.BORDERO B ON B.SEQUENCIAL_BORDERO = T.SEQUENCIAL_BORDERO"
                     " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE",
                     {k.Arg(0)});
    });
    r.AddFunction("VORNA_FIN.DESCRICAO_TITULO_RECEBER", {"P_SEQUENCIAL_TITULO_RECEBER"}, [](TRoutineCall& k) {
        return Valor(k.connection,
                     "SELECT NVL(C.RAZAO_SOCIAL, E.DESCRICAO) FROM VORNA_FIN.TITULO_RECEBER T"
                     "  LEFT JOIN VORNA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
                     "  LEFT JOIN VORNA_GER.EMPENHO E ON E.CODIGO_EMPENHO = T.CODIGO_EMPENHO"
                     " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE",
                     {k.Arg(0)});
    });
    r.AddFunction("VORNA.PERMISSAO_EMPRESA", {"P_CODIGO_EMPRESA"}, [](TRoutineCall& k) {
        DbValue n = Valor(k.connection,
                          "SELECT COUNT(*) FROM VORNA.USUARIO_EMPRESA WHERE USUARIO = USER AND CODIGO_EMPRESA = :EMPRESA",
                          {k.Arg(0)});
        return DbValue::FromInt(n.AsDouble() > 0 ? 1 : 0);
    });
    r.AddFunction("VORNA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO", {"P_CODIGO_TIPO_BAIXA"},
                  PermissaoUsuario("PKG_TIPO_BAIXA.PERMISSAO_USUARIO"));
    // 1 unless the kind was denied for that current account (whoever the user is).
    r.AddFunction("VORNA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE", {"P_CODIGO_TIPO_BAIXA", "P_SEQUENCIAL_CONTA_CORRENTE"},
                  [](TRoutineCall& k) {
                      DbValue n = Valor(k.connection,
                                        "SELECT COUNT(*) FROM VORNA_FIN.PERMISSAO_NEGADA"
                                        " WHERE ROTINA = 'PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE' AND CODIGO = :CODIGO"
                                        "   AND SEQUENCIAL_CONTA_CORRENTE = :CONTA",
                                        {k.Arg(0), k.Arg(1)});
                      return DbValue::FromInt(n.AsDouble() > 0 ? 0 : 1);
                  });
    r.AddFunction("VORNA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO", {"P_CODIGO_INSTRUCAO"},
                  PermissaoUsuario("PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO"));
    r.AddFunction("VORNA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN", {"P_ID_SERASA_PEFIN_ITEM"}, GeraBoletoPefin);
    // Records an instruction given for a return of goods; a failing insert raises the database error.
    r.AddProcedure("VORNA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO",
                   {"P_ID_DEVOLUCAO_PEDIDO", "P_SEQUENCIAL_INSTRUCAO_RECEBER"}, [](TRoutineCall& k) {
                       auto st = k.connection.Prepare(
                           "INSERT INTO VORNA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_INSTRUCAO_RECEBER)"
                           " VALUES (:1, :2)");
                       st->Bind(1, k.Arg(0));
                       st->Bind(2, k.Arg(1));
                       st->Step();
                       return DbValue{};
                   });
}

}  // namespace vorna::host
