#include "host/BoletoRoutines.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/ConsultaPreparada.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace vorna::host {

namespace {

// One row of a statement with one key parameter, or none.
std::optional<std::vector<DbValue>> Linha(TDbConnection& c, const char* sql, const DbValue& chave) {
    auto st = c.Prepare(sql);
    st->Bind(1, chave);
    if (!st->Step()) return std::nullopt;
    std::vector<DbValue> row(static_cast<size_t>(st->ColumnCount()));
    for (size_t i = 0; i < row.size(); ++i) st->ReadColumn(static_cast<int>(i), row[i]);
    return row;
}

double Centavos(double v) { return RoundHalfAwayFromZero(v, 2); }

// What the value routines read of a title.
struct TValoresTitulo {
    double valor = 0, recebido = 0, multa = 0, moraDiaria = 0, desconto = 0;
    double vencimento = 0, dataDesconto = 0;   // 0 when null
};

constexpr const char* kLeTitulo =
    "SELECT VALOR, VALOR_RECEBIDO, MULTA, MORA_DIARIA, DESCONTO, DATA_VENCIMENTO, DATA_DESCONTO "
    "FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE";

TValoresTitulo ValoresDaLinha(const std::vector<DbValue>& r) {
    return {r[0].AsDouble(), r[1].AsDouble(), r[2].AsDouble(), r[3].AsDouble(), r[4].AsDouble(),
            std::floor(r[5].AsDouble()), std::floor(r[6].AsDouble())};
}

[[noreturn]] void TituloNaoEncontrado(const DbValue& chave) {
    throw EDatabaseError("Título a receber " + chave.AsText() + " não encontrado");
}

TValoresTitulo LeTitulo(TDbConnection& c, const DbValue& chave) {
    auto row = Linha(c, kLeTitulo, chave);
    if (!row) TituloNaoEncontrado(chave);
    return ValoresDaLinha(*row);
}

// The day the value is asked for: the argument, or the server's date when it is null.
double Dia(const DbValue& data) { return std::floor(data.IsNull() ? ServerNow() : data.AsDouble()); }

double Aberto(const TValoresTitulo& t) { return std::max(0.0, Centavos(t.valor - t.recebido)); }

// Fine and interest run only once the day is past the due date and something is still open.
bool EmAtraso(const TValoresTitulo& t, double dia) { return t.vencimento > 0 && dia > t.vencimento && Aberto(t) > 0; }
double Multa(const TValoresTitulo& t, double dia) { return EmAtraso(t, dia) ? Centavos(t.multa) : 0; }
double Mora(const TValoresTitulo& t, double dia) {
    return EmAtraso(t, dia) ? Centavos(t.moraDiaria * (dia - t.vencimento)) : 0;
}
double Atualizado(const TValoresTitulo& t, double dia) {
    const double aberto = Aberto(t);
    const bool comDesconto = t.dataDesconto > 0 && dia <= t.dataDesconto;
    const double desconto = comDesconto ? Centavos(aberto * t.desconto / 100) : 0;
    return Centavos(aberto + Multa(t, dia) + Mora(t, dia) - desconto);
}

// The value routines of a title on a day, by the order they are registered in.
enum TValorTitulo { kAberto, kMulta, kMora, kAtualizado, kValoresTitulo };
using TCalculo = double (*)(const TValoresTitulo&, double);
constexpr TCalculo kCalculos[kValoresTitulo] = {[](const TValoresTitulo& t, double) { return Aberto(t); }, Multa, Mora,
                                                Atualizado};

// The title the value routines were last asked about, read once and kept while the connection's
// read stamp stands: a list asks for several values of each of its titles in a row, each once or
// twice. Each value is worked out the first time it is asked for on a day and kept with the title.
class TTituloLido {
public:
    double Valor(TRoutineCall& k, TValorTitulo qual) {
        const DbValue& chave = k.Arg(0);
        const double dia = Dia(k.Arg(1));
        if (!leitura_.Vale(k) || !temTitulo_ || !chave_.Alike(chave)) {
            temTitulo_ = false;
            Le(k, chave);
        }
        if (dia != dia_) {
            dia_ = dia;
            feitos_ = 0;
        }
        if (!(feitos_ & (1u << qual))) {
            valores_[qual] = kCalculos[qual](titulo_, dia);
            feitos_ |= 1u << qual;
        }
        return valores_[qual];
    }

private:
    void Le(TRoutineCall& k, const DbValue& chave) {
        TUso st(consulta_, k, {&chave});
        if (!st->Step()) TituloNaoEncontrado(chave);
        std::vector<DbValue> linha(7);
        for (int i = 0; i < 7; ++i) st->ReadColumn(i, linha[static_cast<size_t>(i)]);
        titulo_ = ValoresDaLinha(linha);
        chave_ = chave;
        temTitulo_ = true;
        feitos_ = 0;
    }
    TConsulta consulta_{kLeTitulo};
    TLeitura leitura_;
    bool temTitulo_ = false;
    DbValue chave_;
    TValoresTitulo titulo_;
    double dia_ = -1;
    unsigned feitos_ = 0;   // a bit per value worked out for dia_
    double valores_[kValoresTitulo] = {};
};

TRoutineBody ValorTitulo(const std::shared_ptr<TTituloLido>& lido, TValorTitulo qual) {
    return [lido, qual](TRoutineCall& k) { return DbValue::FromFloat(lido->Valor(k, qual)); };
}

// The account or bank whose counter numbers the title: the correspondent account and bank when
// the title has a correspondent bank, else its own account (the bank's default one when it has
// none) and its bank; the bank's series says which of the two counts ('C' the account's).
DbValue GeraNossoNumero(TRoutineCall& k) {
    TDbConnection& c = k.connection;
    const DbValue chave = k.Arg(0);
    auto row = Linha(c,
                     "SELECT CASE WHEN t.BANCO_CORRESPONDENTE IS NOT NULL THEN t.BANCO_CORRESPONDENTE ELSE t.CODIGO_BANCO END,"
                     "       CASE WHEN t.BANCO_CORRESPONDENTE IS NOT NULL THEN t.SEQ_CONTA_CORRESPONDENTE"
                     "            ELSE NVL(t.SEQUENCIAL_CONTA_CORRENTE, b.SEQUENCIAL_CONTA_CORRENTE) END"
                     "  FROM VORNA_FIN.TITULO_RECEBER t"
                     "  LEFT JOIN VORNA_FIN.BANCO b ON b.CODIGO_BANCO = t.CODIGO_BANCO"
                     " WHERE t.SEQUENCIAL_TITULO_RECEBER = :CHAVE",
                     chave);
    if (!row) throw EDatabaseError("Título a receber " + chave.AsText() + " não encontrado");
    const DbValue banco = (*row)[0], conta = (*row)[1];
    auto serie = Linha(c, "SELECT TIPO_NUMERACAO_BOLETO FROM VORNA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO", banco);
    if (!serie) throw EDatabaseError("Banco " + banco.AsText() + " do título " + chave.AsText() + " não encontrado");
    const bool porConta = (*serie)[0].AsText() == "C";
    const char* leitura = porConta
        ? "SELECT NVL(NUMERO_BOLETO, 0) + 1 FROM VORNA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :CHAVE"
        : "SELECT NVL(NUMERO_BOLETO, 0) + 1 FROM VORNA_FIN.BANCO WHERE CODIGO_BANCO = :CHAVE";
    const DbValue dono = porConta ? conta : banco;
    auto proximo = Linha(c, leitura, dono);
    if (!proximo) throw EDatabaseError("Conta corrente " + dono.AsText() + " do título " + chave.AsText() + " não encontrada");
    const DbValue numero = DbValue::FromInt((*proximo)[0].AsInt64());
    auto conta_ou_banco = c.Prepare(porConta
        ? "UPDATE VORNA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = :NUMERO WHERE SEQUENCIAL_CONTA_CORRENTE = :CHAVE"
        : "UPDATE VORNA_FIN.BANCO SET NUMERO_BOLETO = :NUMERO WHERE CODIGO_BANCO = :CHAVE");
    conta_ou_banco->Bind(1, numero);
    conta_ou_banco->Bind(2, dono);
    conta_ou_banco->Step();
    auto titulo = c.Prepare("UPDATE VORNA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :NUMERO "
                            "WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE");
    titulo->Bind(1, DbValue::FromText(numero.AsText()));
    titulo->Bind(2, chave);
    titulo->Step();
    return DbValue{};
}

std::string Digitos(const std::string& s) {
    std::string out;
    for (char ch : s)
        if (ch >= '0' && ch <= '9') out += ch;
    return out;
}

// The instalment: the digits after the title number's last "-" or "/", at least three of them.
DbValue Parcela(TRoutineCall& k) {
    auto row = Linha(k.connection, "SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE",
                     k.Arg(0));
    const std::string numero = row ? (*row)[0].AsText() : "";
    const size_t corte = numero.find_last_of("-/");
    std::string digitos = corte == std::string::npos ? "" : Digitos(numero.substr(corte + 1));
    if (digitos.empty()) digitos = "1";
    if (digitos.size() < 3) digitos.insert(0, 3 - digitos.size(), '0');
    return DbValue::FromText(digitos);
}

// One row of the boleto service's exchange log, stamped with the database's date and user.
DbValue InsereLogPlugBoleto(TRoutineCall& k) {
    auto st = k.connection.Prepare(
        "INSERT INTO VORNA_FIN.HISTORICO_PLUGBOLETO (ID_HISTORICO_PLUGBOLETO, SEQUENCIAL_TITULO_RECEBER, JSON, "
        "JSON_RETORNO, RESULTADO, MENSAGEM, DATA, USUARIO) "
        "VALUES (VORNA_FIN.SQ_HISTORICO_PLUGBOLETO.NEXTVAL, :TITULO, :JSON, :RETORNO, :RESULTADO, :MENSAGEM, SYSDATE, USER)");
    for (int i = 0; i < 5; ++i) st->Bind(i + 1, k.Arg(static_cast<size_t>(i)));
    st->Step();
    return DbValue{};
}

// Runs a statement with its parameters bound in order.
void Executa(TDbConnection& c, const char* sql, std::initializer_list<DbValue> valores) {
    auto st = c.Prepare(sql);
    int i = 1;
    for (const DbValue& v : valores) st->Bind(i++, v);
    st->Step();
}

DbValue Proximo(TDbConnection& c, const char* sequencia) {
    auto st = c.Prepare(std::string("SELECT ") + sequencia + ".NEXTVAL FROM DUAL");
    st->Step();
    DbValue v;
    st->ReadColumn(0, v);
    return DbValue::FromInt(v.AsInt64());
}

// The complementary (or substitute) title of a source title: a copy of the source with the new
// number, ledger item, collection species, bank, account and due date, valued at the source's open
// ("VA") or updated ("VT") value of today, and the conversion that ties the two (ORIGEM 'B').
// Arguments: source, number, ledger item, species, bank, account key (0 = none), due date,
// process origin, value type.
DbValue GeraTituloComplementar(TRoutineCall& k) {
    TDbConnection& c = k.connection;
    const DbValue origem = k.Arg(0);
    auto fonte = Linha(c, "SELECT CODIGO_CLIENTE FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE", origem);
    if (!fonte) throw EDatabaseError("Título a receber " + origem.AsText() + " não encontrado");
    const TValoresTitulo t = LeTitulo(c, origem);
    const double hoje = Dia(DbValue{});
    const double valor = k.Arg(8).AsText() == "VT" ? Atualizado(t, hoje) : Aberto(t);
    const DbValue novo = Proximo(c, "VORNA_FIN.SQ_TITULO_RECEBER");
    const DbValue conta = k.Arg(5).IsNull() || k.Arg(5).AsDouble() == 0 ? DbValue{} : k.Arg(5);
    const DbValue vencimento = DbValue::FromDate(std::floor(k.Arg(6).AsDouble()));
    Executa(c,
            "INSERT INTO VORNA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPENHO,"
            " ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO,"
            " VALOR, ORIGEM, SEQUENCIAL_TITULO_ANTERIOR, DATA_CRIACAO, USUARIO_CRIACAO, SEQUENCIAL_COBRANCA,"
            " SEQUENCIAL_NOTA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_REPRESENTANTE, CODIGO_EMPRESA,"
            " DATA_EMISSAO, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, CODIGO_INDICE, OBSERVACAO,"
            " CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE_EMITENTE, CODIGO_OBJETO_CUSTO)"
            " SELECT :NOVO, :NUMERO, :EMPENHO, :ESPECIE, :BANCO, :CONTA, :VENCIMENTO, :VENCIMENTO2, :VALOR, 'O',"
            " SEQUENCIAL_TITULO_RECEBER, SYSDATE, USER, SEQUENCIAL_COBRANCA, SEQUENCIAL_NOTA_SAIDA, CODIGO_CLIENTE,"
            " SEQUENCIAL_ESPECIE_TITULO, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, DATA_EMISSAO, MULTA, MORA_DIARIA,"
            " DESCONTO, DATA_DESCONTO, CODIGO_INDICE, OBSERVACAO, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE_EMITENTE,"
            " CODIGO_OBJETO_CUSTO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :ORIGEM",
            {novo, k.Arg(1), k.Arg(2), k.Arg(3), k.Arg(4), conta, vencimento, vencimento, DbValue::FromFloat(valor),
             origem});
    const DbValue conversao = Proximo(c, "VORNA_FIN.SQ_CONVERSAO_TITULO_RECEBER");
    Executa(c, "INSERT INTO VORNA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) VALUES (:C, :D, :CLI)",
            {conversao, DbValue::FromDate(hoje), (*fonte)[0]});
    const char* item =
        "INSERT INTO VORNA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO,"
        " SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, ORIGEM)"
        " VALUES (VORNA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :C, :O, :D, 'B')";
    Executa(c, item, {conversao, origem, DbValue{}});
    Executa(c, item, {conversao, DbValue{}, novo});
    return DbValue{};
}

// Undoes the complementary titles of a source title: each destination title of a boleto
// conversion whose origin is the source, the conversion's items and the conversion itself.
DbValue ExcluiTituloComplementar(TRoutineCall& k) {
    TDbConnection& c = k.connection;
    std::vector<DbValue> conversoes;
    {
        auto st = c.Prepare("SELECT DISTINCT SEQUENCIAL_CONVERSAO FROM VORNA_FIN.ITEM_CONVERSAO_RECEBER"
                            " WHERE SEQUENCIAL_TITULO_ORIGEM = :ORIGEM AND ORIGEM = 'B'");
        st->Bind(1, k.Arg(0));
        while (st->Step()) {
            DbValue v;
            st->ReadColumn(0, v);
            conversoes.push_back(v);
        }
    }
    for (const DbValue& conversao : conversoes) {
        Executa(c,
                "DELETE FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN"
                " (SELECT SEQUENCIAL_TITULO_DESTINO FROM VORNA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :C)",
                {conversao});
        Executa(c, "DELETE FROM VORNA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :C", {conversao});
        Executa(c, "DELETE FROM VORNA_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :C", {conversao});
    }
    return DbValue{};
}

// 1 when another account of the same company lies below this one (its CONTA begins with this
// account's and is longer), else 0.
DbValue PossuiFilhos(TRoutineCall& k) {
    auto row = Linha(k.connection,
                     "SELECT COUNT(*) FROM VORNA_FIS.CONTA_CONTABIL p JOIN VORNA_FIS.CONTA_CONTABIL f"
                     "    ON f.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND LENGTH(f.CONTA) > LENGTH(p.CONTA)"
                     "   AND SUBSTR(f.CONTA, 1, LENGTH(p.CONTA)) = p.CONTA"
                     " WHERE p.CODIGO_CONTA_CONTABIL = :CHAVE",
                     k.Arg(0));
    return DbValue::FromInt(row && (*row)[0].AsInt64() > 0 ? 1 : 0);
}

}  // namespace

void RegisterBoletoRoutines(TRoutineRegistry& r) {
    r.AddProcedure("VORNA_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG",
                   {"P_SEQUENCIAL_TITULO_RECEBER", "P_JSON", "P_JSON_RETORNO", "P_RESULTADO", "P_MENSAGEM"},
                   InsereLogPlugBoleto);
    r.AddProcedure("VORNA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", {"P_SEQUENCIAL_TITULO_RECEBER"}, GeraNossoNumero);
    const auto lido = std::make_shared<TTituloLido>();
    r.AddFunction("VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", {"P_SEQUENCIAL_TITULO_RECEBER", "P_DATA"},
                  ValorTitulo(lido, kAberto));
    r.AddFunction("VORNA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", {"P_SEQUENCIAL_TITULO_RECEBER", "P_DATA"}, ValorTitulo(lido, kMulta));
    r.AddFunction("VORNA_FIN.PKG_TITULO_RECEBER.VALOR_MORA", {"P_SEQUENCIAL_TITULO_RECEBER", "P_DATA"}, ValorTitulo(lido, kMora));
    r.AddFunction("VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", {"P_SEQUENCIAL_TITULO_RECEBER", "P_DATA"},
                  ValorTitulo(lido, kAtualizado));
    r.AddFunction("VORNA_FIN.PARCELA", {"P_SEQUENCIAL_TITULO_RECEBER"}, Parcela);
    // The banks of this host print the code as it is registered.
    r.AddFunction("VORNA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE", {"P_CODIGO_BANCO", "P_CODIGO_CEDENTE"},
                  [](TRoutineCall& k) { return k.Arg(1); });
    r.AddFunction("VORNA.SO_NUMERO", {"P_TEXTO"},
                  [](TRoutineCall& k) { return DbValue::FromText(Digitos(k.Arg(0).AsText())); });
    r.AddProcedure("VORNA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR",
                   {"P_SEQUENCIAL_TITULO_RECEBER", "P_NUMERO_TITULO", "P_CONTA_CONTABIL", "P_ESPECIE_COBRANCA", "P_BANCO",
                    "P_CONTA_CORRENTE", "P_DATA_VENCIMENTO", "P_ORIGEM_PROCESSO", "P_TIPO_VALOR"},
                   GeraTituloComplementar);
    r.AddProcedure("VORNA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR", {"P_SEQUENCIAL_TITULO_RECEBER"},
                   ExcluiTituloComplementar);
    r.AddFunction("VORNA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", {"P_CODIGO_CONTA_CONTABIL"}, PossuiFilhos);
    r.AddFunction("VORNA.RETIRA_ESPACOS", {"P_TEXTO"}, [](TRoutineCall& k) {
        std::string s = k.Arg(0).AsText();
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return DbValue::FromText(s);
    });
}

}  // namespace vorna::host
