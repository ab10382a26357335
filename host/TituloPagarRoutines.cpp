#include "host/TituloPagarRoutines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/ConsultaPreparada.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"
#include "platform/db/Value.h"
#include "platform/db/oracle/OracleFormat.h"

namespace vorna::host {

namespace {

// The title's day argument: a date, a text in the session's format, or the server's date.
DbValue Dia(const DbValue& v) {
    if (v.IsNull()) return DbValue::FromDate(ServerNow());
    if (v.IsNumber()) return v;
    return DbValue::FromDate(StrToDate(v.AsText()));
}

// Runs the statement for the call and reads the first `n` columns of its row into `valores`;
// nulls when it has no row (an unknown title).
void Consulta(TConsulta& c, TRoutineCall& k, std::initializer_list<const DbValue*> parametros, DbValue* valores, int n) {
    TUso st(c, k, parametros);
    const bool achou = st->Step();
    for (int j = 0; j < n; ++j) {
        valores[j] = DbValue{};
        if (achou) st->ReadColumn(j, valores[j]);
    }
}

std::string SelectDoTitulo(const std::string& colunas) {
    return "SELECT " + colunas + " FROM VORNA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE";
}

// One value of the title: `expressao` over T; null for an unknown title.
TRoutineBody DoTitulo(const std::string& expressao) {
    auto consulta = std::make_shared<TConsulta>();
    consulta->sql = SelectDoTitulo(expressao);
    return [consulta](TRoutineCall& k) {
        DbValue v;
        Consulta(*consulta, k, {&k.Arg(0)}, &v, 1);
        return v;
    };
}

// The values of a title on a day: what it owes (VALOR_ATUALIZADO), what was settled
// (VALOR_LIQUIDADO) and what is still open (VALOR_ABERTO). A list asks for the three of each of
// its titles one after the other, so they are worked out together, from the title's row and the
// sums of its payments up to the day, and kept for the calls that follow while the connection's
// read stamp stands (nothing they read changed). A list that walks its titles by rising key gets
// them for a run of keys at a time: the run doubles while the keys asked for fill at least half of
// the last one, and falls back to a single title when they do not, so that a sparse list works
// out little it does not show. The statements run inside the caller's, so they read what it reads.
enum TValorDoDia { kAtualizado, kLiquidado, kAberto, kValoresDoDia };

// The sums of the payments of the titles with a key from :DE to :ATE up to the end of :DIA,
// whatever their hour.
#define VORNA_PAGOS_DA_FAIXA                                                                                             \
    "SELECT P.SEQUENCIAL_TITULO_PAGAR, SUM(P.VALOR_BRUTO) BRUTO, SUM(P.VALOR_LIQUIDO) LIQUIDO"                           \
    "  FROM VORNA_FIN.PAGAMENTO_TITULO P"                                                                                \
    " WHERE P.SEQUENCIAL_TITULO_PAGAR BETWEEN :DE AND :ATE AND P.DATA < TRUNC(:DIA) + 1"                                 \
    " GROUP BY P.SEQUENCIAL_TITULO_PAGAR"

// The titles of the run with what their values are made of, and the sums of their payments, both
// by rising key; TValoresDoDia::Calcula works the values out of a title's row and its sums.
constexpr const char* kTitulosDaFaixa =
    "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.VALOR, CASE WHEN T.DATA_BAIXA IS NULL THEN 1 ELSE 0 END, T.DATA_VENCIMENTO,"
    " T.MULTA, T.MORA_DIARIA FROM VORNA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR BETWEEN :DE AND :ATE"
    " ORDER BY T.SEQUENCIAL_TITULO_PAGAR";
constexpr const char* kPagosDaFaixa = VORNA_PAGOS_DA_FAIXA " ORDER BY P.SEQUENCIAL_TITULO_PAGAR";

// The titles of the run and their three values. The open value is the face value less the gross
// payments, never below 0; an open title past its due date owes the fine once and the daily
// interest per day late.
constexpr const char* kValoresDaFaixa =
    "SELECT T.SEQUENCIAL_TITULO_PAGAR,"
    " GREATEST(0, NVL(T.VALOR, 0) - NVL(S.BRUTO, 0))"
    " + CASE WHEN T.DATA_BAIXA IS NULL AND TRUNC(:DIA) > TRUNC(T.DATA_VENCIMENTO)"
    " THEN NVL(T.MULTA, 0) + NVL(T.MORA_DIARIA, 0) * (TRUNC(:DIA) - TRUNC(T.DATA_VENCIMENTO)) ELSE 0 END,"
    " NVL(S.LIQUIDO, 0), GREATEST(0, NVL(T.VALOR, 0) - NVL(S.BRUTO, 0))"
    " FROM VORNA_FIN.TITULO_PAGAR T"
    " LEFT JOIN (" VORNA_PAGOS_DA_FAIXA ") S ON S.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
    " WHERE T.SEQUENCIAL_TITULO_PAGAR BETWEEN :DE AND :ATE";

#undef VORNA_PAGOS_DA_FAIXA

// The longest run of keys worked out at once.
constexpr long long kMaiorFaixa = 1024;

// A whole number or a float, with SQLite's arithmetic on them: whole while both are and the
// result fits, else in floats.
struct TNumero {
    bool inteiro = true;
    long long i = 0;
    double d = 0;
    double Real() const { return inteiro ? static_cast<double>(i) : d; }
    static TNumero Inteiro(long long v) { return {true, v, 0}; }
    static TNumero Flutuante(double v) { return {false, 0, v}; }
    DbValue Valor() const { return inteiro ? DbValue::FromInt(i) : DbValue::FromFloat(d); }
};
TNumero Menos(TNumero a, TNumero b) {
    long long r;
    if (a.inteiro && b.inteiro && !__builtin_sub_overflow(a.i, b.i, &r)) return TNumero::Inteiro(r);
    return TNumero::Flutuante(a.Real() - b.Real());
}
TNumero Mais(TNumero a, TNumero b) {
    long long r;
    if (a.inteiro && b.inteiro && !__builtin_add_overflow(a.i, b.i, &r)) return TNumero::Inteiro(r);
    return TNumero::Flutuante(a.Real() + b.Real());
}
TNumero Vezes(TNumero a, TNumero b) {
    long long r;
    if (a.inteiro && b.inteiro && !__builtin_mul_overflow(a.i, b.i, &r)) return TNumero::Inteiro(r);
    return TNumero::Flutuante(a.Real() * b.Real());
}
// NVL(v, 0) of a value or cell that is a number or null; false for any other.
template <class Valor>
bool OuZero(const Valor& v, TNumero& n) {
    if (v.kind == DbValue::Null) n = TNumero::Inteiro(0);
    else if (v.kind == DbValue::Int) n = TNumero::Inteiro(v.i);
    else if (v.kind == DbValue::Float) n = TNumero::Flutuante(v.d);
    else return false;
    return true;
}
// TRUNC of a number where it is its whole part at once (a day count, its hours dropped); false
// where the decimal digits must be written out.
template <class Valor>
bool DiaInteiro(const Valor& v, long long& dia) {
    if (v.kind == DbValue::Int) {
        dia = v.i;
        return true;
    }
    int64_t inteiro;
    if (v.kind != DbValue::Float || !(std::fabs(v.d) < 1e9) || !oracle::WholeAtOnce(v.d, 0, true, inteiro)) return false;
    dia = inteiro;
    return true;
}

using TValores = std::array<DbValue, kValoresDoDia>;

struct TTitulo {
    TValores valores;
    bool existe = false;   // a title has the key
    bool pedido = false;   // asked for since its run was worked out
};

// The sums of the payments of a title of the run, as the statement gave them: numbers and nulls
// are all that is read of them (a text is never worked out here).
struct TPagos {
    long long chave = 0;
    DbCell bruto, liquido;
};

struct TValoresDoDia {
    TConsulta titulos, pagamentos, consulta;
    // What is kept, for one connection, read stamp (0: nothing) and day.
    TDbConnection* conexao = nullptr;
    unsigned long long stamp = 0;
    DbValue dia;
    // The run of whole keys de..ate worked out last (none when ate < de), its titles by key less
    // `de` and how many of them were asked for.
    long long de = 0, ate = -1;
    std::vector<TTitulo> faixa;
    long long pedidos = 0;
    std::vector<TPagos> pagos;   // the sums of the run's payments while it is read
    std::vector<DbValue> sobra;  // what a statement's cells may need beyond its row
    // The last key of another kind (a text, a fraction) with its values.
    bool temAvulsa = false;
    DbValue avulsa;
    TValores valoresAvulsa;

    void Esquece() {
        stamp = 0;
        de = 0;
        ate = -1;
        faixa.clear();
        pedidos = 0;
        temAvulsa = false;
    }
    // The values of a title from its row of kTitulosDaFaixa (`titulo`, the key left out) and the
    // sums of its payments (nulls when it has none), when all they are made of are numbers or
    // nulls and the days are whole numbers at once: what kValoresDaFaixa gives for the title.
    bool Calcula(const DbCell* titulo, const DbCell& brutoPago, const DbCell& liquidoPago, TValores& v) const {
        TNumero valor, bruto, liquido;
        if (!OuZero(titulo[0], valor) || !OuZero(brutoPago, bruto) || !OuZero(liquidoPago, liquido)) return false;
        const TNumero diferenca = Menos(valor, bruto);
        if (!diferenca.inteiro && std::isnan(diferenca.d)) return false;
        const TNumero aberto = (diferenca.inteiro ? diferenca.i > 0 : diferenca.d > 0) ? diferenca : TNumero::Inteiro(0);
        TNumero encargos = TNumero::Inteiro(0);
        long long hoje = 0, vencimento = 0;
        const DbCell& emAberto = titulo[1];
        const DbCell& dataVencimento = titulo[2];
        const bool vence = dataVencimento.kind != DbValue::Null;
        if (vence && !DiaInteiro(dataVencimento, vencimento)) return false;
        if (!DiaInteiro(dia, hoje)) return false;
        if (emAberto.kind == DbValue::Int && emAberto.i == 1 && vence && hoje > vencimento) {
            TNumero multa, mora;
            if (!OuZero(titulo[3], multa) || !OuZero(titulo[4], mora)) return false;
            long long dias;
            if (__builtin_sub_overflow(hoje, vencimento, &dias)) return false;
            encargos = Mais(multa, Vezes(mora, TNumero::Inteiro(dias)));
        }
        const TNumero atualizado = Mais(aberto, encargos);
        if ((!encargos.inteiro && std::isnan(encargos.d)) || (!atualizado.inteiro && std::isnan(atualizado.d))) return false;
        v[kAtualizado] = atualizado.Valor();
        v[kLiquidado] = liquido.Valor();
        v[kAberto] = aberto.Valor();
        return true;
    }
    // The values of the first title with a key from `a` to `b`, by kValoresDaFaixa.
    void Le(TRoutineCall& k, const DbValue& a, const DbValue& b, TValores& valores) {
        TUso st(consulta, k, {&dia, &a, &b});
        if (st->Step())
            for (int j = 0; j < kValoresDoDia; ++j) st->ReadColumn(j + 1, valores[j]);
    }
    // The titles of the run de..ate into `faixa`: the sums of the run's payments first, then its
    // titles, both by rising key, each title meeting its sums on the way. A title whose values are
    // made of something else is worked out by kValoresDaFaixa. The rows are read as the
    // statements' cells, of which only numbers are kept.
    void LeFaixa(TRoutineCall& k) {
        const DbValue a = DbValue::FromInt(de), b = DbValue::FromInt(ate);
        pagos.clear();
        DbCell linha[6];   // the widest row read here: kTitulosDaFaixa's six columns
        {
            TUso st(pagamentos, k, {&a, &b, &dia});
            while (st->Step()) {
                st->ReadCells(linha, sobra);
                // Only a whole key is a title's of the run.
                if (linha[0].kind != DbValue::Int) continue;
                pagos.push_back(TPagos{linha[0].i, linha[1], linha[2]});
            }
        }
        std::vector<long long> outros;
        {
            TUso st(titulos, k, {&a, &b});
            size_t proximo = 0;
            const DbCell nenhum;
            while (st->Step()) {
                st->ReadCells(linha, sobra);
                const DbCell& chave = linha[0];
                if (chave.kind != DbValue::Int || chave.i < de || chave.i > ate) continue;
                while (proximo < pagos.size() && pagos[proximo].chave < chave.i) ++proximo;
                const bool pago = proximo < pagos.size() && pagos[proximo].chave == chave.i;
                TTitulo& t = faixa[static_cast<size_t>(chave.i - de)];
                t.existe = true;
                if (!Calcula(linha + 1, pago ? pagos[proximo].bruto : nenhum, pago ? pagos[proximo].liquido : nenhum,
                             t.valores))
                    outros.push_back(chave.i);
            }
        }
        for (long long chave : outros) {
            const DbValue v = DbValue::FromInt(chave);
            Le(k, v, v, faixa[static_cast<size_t>(chave - de)].valores);
        }
    }
    // The values of the title with whole key `chave`; a key after the last run that lies within
    // its length again continues the walk.
    const TValores* DaChave(TRoutineCall& k, long long chave) {
        if (chave < de || chave > ate) {
            const long long tamanho = ate - de + 1;
            long long proxima = 1;
            if (ate >= de && chave > ate && chave - ate <= tamanho) proxima = std::min(2 * pedidos, kMaiorFaixa);
            if (chave > std::numeric_limits<long long>::max() - kMaiorFaixa) proxima = 1;
            de = chave;
            ate = chave + std::max(proxima, 1LL) - 1;
            faixa.assign(static_cast<size_t>(ate - de + 1), TTitulo{});
            pedidos = 0;
            LeFaixa(k);
        }
        TTitulo& titulo = faixa[static_cast<size_t>(chave - de)];
        if (!titulo.existe) return nullptr;
        // Each title of the run counts once towards the next run's length.
        if (!titulo.pedido) {
            titulo.pedido = true;
            ++pedidos;
        }
        return &titulo.valores;
    }
};

std::vector<TRoutineBody> ValoresDoDia() {
    auto guarda = std::make_shared<TValoresDoDia>();
    guarda->titulos.sql = kTitulosDaFaixa;
    guarda->pagamentos.sql = kPagosDaFaixa;
    guarda->consulta.sql = kValoresDaFaixa;
    std::vector<TRoutineBody> corpos;
    for (int valor = 0; valor < kValoresDoDia; ++valor)
        corpos.push_back([guarda, valor](TRoutineCall& k) {
            TValoresDoDia& m = *guarda;
            // A day given as a number is taken as it stands, without a copy.
            const DbValue& dado = k.Arg(1);
            std::optional<DbValue> outro;
            const DbValue& dia = dado.IsNumber() ? dado : outro.emplace(Dia(dado));
            if (k.readStamp == 0 || m.stamp != k.readStamp || m.conexao != &k.connection || !m.dia.Alike(dia)) {
                m.Esquece();
                m.conexao = &k.connection;
                m.dia = dia;
                m.stamp = k.readStamp;
            }
            const DbValue& chave = k.Arg(0);
            if (chave.kind == DbValue::Int) {
                const TValores* v = m.DaChave(k, chave.i);
                return v ? (*v)[valor] : DbValue{};
            }
            if (!m.temAvulsa || !m.avulsa.Alike(chave)) {
                m.valoresAvulsa = TValores{};
                m.Le(k, chave, chave, m.valoresAvulsa);
                m.avulsa = chave;
                m.temAvulsa = true;
            }
            return m.valoresAvulsa[valor];
        });
    return corpos;
}

// A receipt's text of one party: one column of the party's titles in key list 0 (the titles chosen
// for the receipts), in key order, nulls left out, joined by ", "; with a day, only the titles
// with a payment that day. The party is the client a title pays back, else its supplier.
TRoutineBody ListaDoFavorecido(const char* coluna) {
    const std::string sql = std::string("SELECT ") + coluna +
                            " FROM VORNA_FIN.TITULO_PAGAR T"
                            " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 0)"
                            "   AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :FAVORECIDO"
                            "   AND (:DIA IS NULL OR EXISTS (SELECT 1 FROM VORNA_FIN.PAGAMENTO_TITULO P"
                            "        WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
                            "          AND TRUNC(P.DATA) = TRUNC(:DIA)))"
                            " ORDER BY T.SEQUENCIAL_TITULO_PAGAR";
    return [sql](TRoutineCall& k) {
        auto st = k.connection.Prepare(sql);
        st->Bind(1, k.Arg(0));
        st->Bind(2, k.Arg(1).IsNull() ? DbValue{} : Dia(k.Arg(1)));
        std::string lista;
        while (st->Step()) {
            DbValue valor;
            st->ReadColumn(0, valor);
            if (!valor.IsNull()) lista += (lista.empty() ? "" : ", ") + valor.AsText();
        }
        return DbValue::FromText(lista);
    };
}

// One cost row of the title per share of `partes` (commitment, cost object, percentage) whose
// `chave` column is the call's first argument, each worth the title's value times the percentage,
// rounded to cents.
void IncluiCustos(TRoutineCall& k, const std::string& partes, const std::string& chave, const DbValue& titulo) {
    auto q = k.connection.Prepare("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL FROM " + partes + " WHERE " + chave +
                                  " = :CHAVE ORDER BY ROWID");
    q->Bind(1, k.Arg(0));
    std::vector<std::vector<DbValue>> linhas;
    while (q->Step()) {
        std::vector<DbValue> linha(3);
        for (int i = 0; i < 3; ++i) q->ReadColumn(i, linha[i]);
        linhas.push_back(std::move(linha));
    }
    for (const auto& linha : linhas) {
        auto insere = k.connection.Prepare(
            "INSERT INTO VORNA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO,"
            " CODIGO_OBJETO_CUSTO, VALOR)"
            " SELECT VORNA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, T.SEQUENCIAL_TITULO_PAGAR, :EMPENHO, :OBJETO,"
            " ROUND(NVL(T.VALOR, 0) * :PERCENTUAL / 100, 2)"
            " FROM VORNA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO");
        for (int i = 0; i < 3; ++i) insere->Bind(i + 1, linha[i]);
        insere->Bind(4, titulo);
        insere->Step();
    }
}

}  // namespace

void RegisterTituloPagarRoutines(TRoutineRegistry& r) {
    // The invoice's cost shares take the place of the title's cost rows.
    r.AddProcedure("VORNA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR",
                   {"P_SEQUENCIAL_NOTA_ENTRADA", "P_SEQUENCIAL_TITULO_PAGAR", "P_DATA_VENCIMENTO"}, [](TRoutineCall& k) {
                       auto apaga = k.connection.Prepare(
                           "DELETE FROM VORNA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO");
                       apaga->Bind(1, k.Arg(1));
                       apaga->Step();
                       IncluiCustos(k, "VORNA_MAT.NOTA_ENTRADA_CUSTO", "SEQUENCIAL_NOTA_ENTRADA", k.Arg(1));
                       return DbValue{};
                   });
    // A distribution table's shares are added to the title's cost rows.
    r.AddProcedure("VORNA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR",
                   {"P_ID_TABELA_RATEIO", "P_SEQUENCIAL_TITULO_PAGAR"}, [](TRoutineCall& k) {
                       IncluiCustos(k, "VORNA_GER.TABELA_RATEIO_ITEM", "ID_TABELA_RATEIO", k.Arg(1));
                       return DbValue{};
                   });
    std::vector<TRoutineBody> doDia = ValoresDoDia();
    r.AddFunction("VORNA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", {"P_SEQUENCIAL_TITULO_PAGAR", "P_DATA"}, doDia[kAberto]);
    r.AddFunction("VORNA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", {"P_SEQUENCIAL_TITULO_PAGAR", "P_DATA", "P_CODIGO_INDICE"},
                  doDia[kLiquidado]);
    r.AddFunction("VORNA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", {"P_SEQUENCIAL_TITULO_PAGAR"},
                  DoTitulo("NVL((SELECT SUM(P.VALOR_LIQUIDO) FROM VORNA_FIN.PAGAMENTO_TITULO P"
                           " WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)"));
    r.AddFunction("VORNA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", {"P_SEQUENCIAL_TITULO_PAGAR", "P_DATA"},
                  doDia[kAtualizado]);
    // The net value a receipt prints: what the title's payments paid, by bank movement and
    // without one, or its face value while it has none.
    r.AddFunction("VORNA_FIN.VALOR_LIQUIDO_PAGAR", {"P_SEQUENCIAL_TITULO_PAGAR"},
                  DoTitulo("CASE WHEN EXISTS (SELECT 1 FROM VORNA_FIN.PAGAMENTO_TITULO P"
                           "                   WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"
                           "        OR EXISTS (SELECT 1 FROM VORNA_FIN.PAGAMENTO_FATURA F"
                           "                   WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"
                           " THEN NVL((SELECT SUM(P.VALOR_LIQUIDO) FROM VORNA_FIN.PAGAMENTO_TITULO P"
                           "            WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)"
                           "    + NVL((SELECT SUM(F.VALOR_LIQUIDO) FROM VORNA_FIN.PAGAMENTO_FATURA F"
                           "            WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)"
                           " ELSE T.VALOR END"));
    const std::vector<std::string> favorecido{"P_CODIGO_FORNECEDOR", "P_DATA"};
    r.AddFunction("VORNA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO", favorecido, ListaDoFavorecido("T.NUMERO_TITULO"));
    r.AddFunction("VORNA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO", favorecido,
                  ListaDoFavorecido("TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY')"));
    r.AddFunction("VORNA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO", favorecido,
                  ListaDoFavorecido("TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')"));
    r.AddFunction("VORNA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO", favorecido, ListaDoFavorecido("T.OBSERVACAO"));
}

}  // namespace vorna::host
