// The host's receivable routines, views and upkeep as the receivable screens rely on them: a new
// title's creation columns, the settlement columns kept in step with the receipts, the business
// day of a due date, rates, permissions and the small title look-ups.
#include <gtest/gtest.h>

#include <string>

#include "host/HostDatabase.h"
#include "platform/base/DateTime.h"
#include "platform/db/Connection.h"

namespace vorna::test {
namespace {

// Each test runs against its own in-memory host database, seeded with title 1 and read under a
// fixed user and clock. Tests change rows with plain SQL through Exec or Recebe, then read the
// result back as text through Scalar or Titulo, so what is exercised is what the database does in
// answer to those statements. SetUp must name the user and fix the clock before it inserts the
// title, because the creation columns are filled from both at that moment.
class TituloReceberHost : public ::testing::Test {
protected:
    void SetUp() override {
        db = OpenHostDatabase(":memory:");
        db.connection->SetUserName("ANA", 7);
        SetServerClock(EncodeDateTime(2025, 4, 2, 10, 30, 0));
        Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, valor, data_vencimento, "
             "codigo_empresa, manual, origem) values (1, 'T1', 100, to_date('03/04/2025', 'dd/mm/yyyy'), 7, 1, 'D')");
    }
    // The clock is set through a free function and does not belong to db, so a fixed time would
    // otherwise carry over into later tests.
    void TearDown() override { ResetServerClock(); }
    void Exec(const std::string& sql) { db.connection->Execute(sql); }
    std::string Scalar(const std::string& sql) {
        auto st = db.connection->Prepare(sql);
        if (!st->Step()) return "<none>";
        DbValue v;
        st->ReadColumn(0, v);
        if (v.IsNull()) return "<null>";
        // Date columns arrive as a number and are formatted here with hours and minutes (nn),
        // which is why a plain day is expected as "07/04/2025 00:00".
        return st->ColumnIsDate(0) ? FormatDateTime("dd/mm/yyyy hh:nn", v.AsDouble()) : v.AsText();
    }
    std::string Titulo(const std::string& colunas) {
        return Scalar("select " + colunas + " from vorna_fin.titulo_receber where sequencial_titulo_receber = 1");
    }
    // Adds a receipt to title 1 with equal gross and net values. The user is fixed as BIA, unlike
    // the session's ANA, so a test can tell that usuario_baixa comes from the receipt.
    void Recebe(const char* tabela, int id, const char* data, const char* valor, int tipo) {
        const std::string t = tabela;
        // The key column differs by table: two have names of their own, and the rest follow "id_"
        // plus the table name, as in id_recebimento_titulo_cheque.
        const std::string chave = t == "recebimento_fatura"   ? "sequencial_recebimento_fatura"
                                  : t == "recebimento_titulo" ? "sequencial_movimento_bancario"
                                                              : "id_" + t;
        Exec(std::string("insert into vorna_fin.") + tabela + " (" + chave +
             ", sequencial_titulo_receber, data, usuario, codigo_tipo_baixa, valor_bruto, valor_liquido) values (" +
             std::to_string(id) + ", 1, to_date('" + data +
             "', 'dd/mm/yyyy'), 'BIA', " + std::to_string(tipo) + ", " + valor + ", " + valor + ")");
    }
    THostDatabase db;
};

TEST_F(TituloReceberHost, ANewTitleIsCreatedNowByTheSessionUserAndAManualOneWaitsForApproval) {
    EXPECT_EQ(Titulo("data_criacao"), "02/04/2025 10:30");
    EXPECT_EQ(Titulo("usuario_criacao || '/' || situacao_aprovacao"), "ANA/P");
    // A creation user given in the insert is kept rather than replaced by ANA, and a title with
    // manual 0 gets no approval status.
    Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, manual, origem, usuario_criacao) "
         "values (2, 0, 'F', 'HOST')");
    EXPECT_EQ(Scalar("select usuario_criacao || '/' || nvl(situacao_aprovacao, '-') from vorna_fin.titulo_receber "
                     "where sequencial_titulo_receber = 2"),
              "HOST/-");
}

TEST_F(TituloReceberHost, ReceiptsOfEveryKindSettleTheTitleAndItsUpdatesOrDeletesReopenIt) {
    // 40 of 100 is a partial receipt: the total moves but the settlement date stays null.
    Recebe("recebimento_titulo", 1, "01/04/2025", "40", 3);
    EXPECT_EQ(Titulo("valor_recebido || '/' || nvl(to_char(data_baixa, 'dd/mm/yyyy'), '-')"), "40/-");
    // 40 + 60 reaches the title's 100, so date, type and user are taken from this receipt, the
    // latest one.
    Recebe("recebimento_titulo_cheque", 2, "02/04/2025", "60", 5);
    EXPECT_EQ(Titulo("valor_recebido || '/' || to_char(data_baixa, 'dd/mm/yyyy') || '/' || codigo_tipo_baixa || '/' || usuario_baixa"),
              "100/02/04/2025/5/BIA");
    // A list save writes back the values it searched with: the receipts still decide.
    Exec("update vorna_fin.titulo_receber set valor_recebido = 40, codigo_tipo_baixa = null, usuario_baixa = null, "
         "numero_titulo = 'T1A' where sequencial_titulo_receber = 1");
    EXPECT_EQ(Titulo("valor_recebido || '/' || to_char(data_baixa, 'dd/mm/yyyy') || '/' || codigo_tipo_baixa || '/' || numero_titulo"),
              "100/02/04/2025/5/T1A");
    // Only the gross value changes, and the total falls to 40 + 50 = 90, so the total is summed
    // from valor_bruto. Being below 100 again clears the settlement date and user.
    Exec("update vorna_fin.recebimento_titulo_cheque set valor_bruto = 50 where id_recebimento_titulo_cheque = 2");
    EXPECT_EQ(Titulo("valor_recebido || '/' || nvl(to_char(data_baixa, 'dd/mm/yyyy'), '-') || '/' || nvl(usuario_baixa, '-')"),
              "90/-/-");
    // 90 + 10 settles the title again, now with the date and type of the invoice receipt.
    Recebe("recebimento_fatura", 3, "03/04/2025", "10", 4);
    EXPECT_EQ(Titulo("to_char(data_baixa, 'dd/mm/yyyy') || '/' || codigo_tipo_baixa"), "03/04/2025/4");
    // Without the 40, the remaining 50 + 10 = 60 reopens the title.
    Exec("delete from vorna_fin.recebimento_titulo");
    EXPECT_EQ(Titulo("valor_recebido || '/' || nvl(to_char(data_baixa, 'dd/mm/yyyy'), '-')"), "60/-");
    Exec("delete from vorna_fin.recebimento_fatura");
    Exec("delete from vorna_fin.recebimento_titulo_cheque");
    // With no receipts left the total goes back to null, not to zero.
    EXPECT_EQ(Titulo("nvl(to_char(valor_recebido), 'null')"), "null");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber_recalculo"), "0");
}

TEST_F(TituloReceberHost, RoutinesAnswerAsTheScreensExpect) {
    // Inserted directly because Recebe would make gross and net equal; 40/38 and 20/19 show which
    // of the two a routine adds up.
    Exec("insert into vorna_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, data, usuario,"
         " codigo_tipo_baixa, valor_bruto, valor_liquido) values (1, 1, to_date('01/04/2025', 'dd/mm/yyyy'), 'BIA', 3, 40, 38)");
    Exec("insert into vorna_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber, data, usuario,"
         " codigo_tipo_baixa, valor_bruto, valor_liquido) values (1, 1, to_date('03/04/2025', 'dd/mm/yyyy'), 'BIA', 3, 20, 19)");
    Exec("insert into vorna_fin.indice values (2, 'Dólar', '', 'US$')");
    // No quote exists for 02/04, so asking for that day must fall back to 5.7 from 01/04, and
    // 30/03, before the first quote, gives null.
    Exec("insert into vorna_fin.cotacao_indice values (2, to_date('31/03/2025', 'dd/mm/yyyy'), 5.5)");
    Exec("insert into vorna_fin.cotacao_indice values (2, to_date('01/04/2025', 'dd/mm/yyyy'), 5.7)");
    Exec("insert into vorna_fin.cotacao_indice values (2, to_date('03/04/2025', 'dd/mm/yyyy'), 5.9)");
    Exec("insert into vorna.usuario_empresa values ('ANA', 7)");
    Exec("insert into vorna.usuario_empresa values ('BIA', 8)");
    Exec("insert into vorna_fin.permissao_negada (rotina, usuario, codigo) values ('PKG_TIPO_BAIXA.PERMISSAO_USUARIO', 'ANA', 3)");
    // The refusal is stored under another user, yet ANA is refused type 3 on account 7 below: this
    // check goes by type and account, not by user.
    Exec("insert into vorna_fin.permissao_negada (rotina, usuario, codigo, sequencial_conta_corrente)"
         " values ('PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE', 'OUTRO', 3, 7)");
    Exec("insert into vorna_fin.cliente (codigo_cliente, razao_social) values (10, 'CLIENTE DEZ')");
    Exec("insert into vorna_ger.empenho (codigo_empenho, descricao) values (20, 'RECEITA DIVERSA')");
    Exec("insert into vorna_fin.bordero (sequencial_bordero, codigo_carteira) values (30, 109)");
    Exec("insert into vorna_ven.parametros (codigo_empresa, codigo_instrucao_cancelamento) values (7, 9)");
    Exec("update vorna_fin.titulo_receber set codigo_empenho = 20, sequencial_bordero = 30, valor_lucro_perda = -2.5 "
         "where sequencial_titulo_receber = 1");
    const char* d = "to_date('02/04/2025', 'dd/mm/yyyy')";
    // The cases share the rows above and change nothing. Net receipts up to 02/04 give 38, and
    // five days on 38 + 19 = 57; the profit or loss case is 100 - 2.5 = 97.5. 05/04 and 06/04/2025
    // are a weekend, so both move to Monday 07/04, while Friday 04/04 stays, even when passed as
    // text.
    struct Caso {
        std::string sql, esperado;
    } casos[] = {
        {"vorna_fin.pkg_financeiro.vencimento_prorrogado(7, to_date('05/04/2025', 'dd/mm/yyyy'))", "07/04/2025 00:00"},
        {"vorna_fin.pkg_financeiro.vencimento_prorrogado(7, to_date('06/04/2025', 'dd/mm/yyyy'))", "07/04/2025 00:00"},
        {"vorna_fin.pkg_financeiro.vencimento_prorrogado(7, '04/04/2025')", "04/04/2025 00:00"},
        {"vorna_fin.valor_indice(1, sysdate)", "1"},
        {std::string("vorna_fin.valor_indice(2, ") + d + ")", "5.7"},
        {"vorna_fin.valor_indice(2, to_date('30/03/2025', 'dd/mm/yyyy'))", "<null>"},
        {std::string("vorna_fin.pkg_titulo_receber.valor_liquidado(1, ") + d + ", 1)", "38"},
        {"vorna_fin.pkg_titulo_receber.valor_liquidado(1, sysdate + 5, 1)", "57"},
        {"vorna_fin.pkg_titulo_receber.valor_liquidado(99, sysdate, 1)", "0"},
        {"vorna_fin.pkg_titulo_receber.valor_cancelado(1)", "0"},
        {"nvl(vorna_fin.pkg_titulo_receber.codigo_transacao(1, 'B'), 'null')", "null"},
        {"vorna_fin.pkg_titulo_receber.possui_retirada_banco(1)", "0"},
        {"vorna_fin.valor_titulo_lucro_perda(1, sysdate)", "97.5"},
        {"vorna_fin.carteira_atual(1)", "109"},
        {"vorna_fin.descricao_titulo_receber(1)", "RECEITA DIVERSA"},
        {"vorna.permissao_empresa(7)", "1"},
        {"vorna.permissao_empresa(8)", "0"},
        {"vorna_fin.pkg_tipo_baixa.permissao_usuario(3)", "0"},
        {"vorna_fin.pkg_tipo_baixa.permissao_usuario(4)", "1"},
        {"vorna_fin.pkg_tipo_baixa.permissao_conta_corrente(3, 341)", "1"},
        {"vorna_fin.pkg_tipo_baixa.permissao_conta_corrente(3, 7)", "0"},
        {"vorna_fin.pkg_tipo_baixa.permissao_conta_corrente(4, 7)", "1"},
        {"vorna_fin.pkg_instrucao_cobranca.permissao_usuario(3)", "1"},
        {"vorna_fin.pkg_titulo_receber.formatanumerotituloreceber(7, '', 3, '-', '')", "3"},
        {"vorna_fin.pkg_titulo_receber.formatanumerotituloreceber(7, 'NF10', 3, '/', '')", "NF10/3"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Scalar("select " + c.sql + " from dual"), c.esperado) << c.sql;

    // Instruction 9 is the cancellation instruction set for company 7, the title's company, so
    // this row turns possui_retirada_banco from 0 to 1.
    Exec("insert into vorna_fin.instrucao_titulo (sequencial_titulo_receber, codigo_instrucao_cobranca, complemento) values (1, 9, null)");
    // Once the title has a client, the client's name takes precedence over the empenho's
    // description.
    Exec("update vorna_fin.titulo_receber set codigo_cliente = 10 where sequencial_titulo_receber = 1");
    EXPECT_EQ(Scalar("select vorna_fin.pkg_titulo_receber.possui_retirada_banco(1) from dual"), "1");
    EXPECT_EQ(Scalar("select vorna_fin.descricao_titulo_receber(1) from dual"), "CLIENTE DEZ");
}

TEST_F(TituloReceberHost, ViewsShowTheUsersCompaniesAndTheOpenTitles) {
    Exec("insert into vorna.usuario_empresa values ('ANA', 7)");
    Exec("insert into vorna.usuario_empresa values ('BIA', 8)");
    // BIA's company 8 is left out, as the session user is ANA.
    EXPECT_EQ(Scalar("select count(*) || '/' || max(codigo_empresa) from vorna.empresas_permitidas"), "1/7");
    Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, valor, data_vencimento, data_baixa) "
         "values (2, 50, to_date('20/03/2025', 'dd/mm/yyyy'), null)");
    // Title 3 has a settlement date and no receipts, so it stays out of the open view, which keeps
    // titles 1 and 2.
    Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, valor, data_baixa) values (3, 50, sysdate)");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.v_titulo_receber_aberto"), "2");
    // Title 1 falls due tomorrow, and its delay is 0 rather than -1. Its null description adds
    // nothing after the last colon.
    EXPECT_EQ(Scalar("select dias_atraso || ':' || valor_aberto || ':' || descricao from vorna_fin.v_titulo_receber_aberto "
                     "where sequencial_titulo_receber = 1"),
              "0:100:");
    // From 20/03 to the fixed 02/04 is 11 + 2 = 13 days.
    EXPECT_EQ(Scalar("select dias_atraso || ':' || valor_aberto from vorna_fin.v_titulo_receber_aberto "
                     "where sequencial_titulo_receber = 2"),
              "13:50");
    // Titles without an index must still be listed, the settled one included.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.v_titulo_receber where descricao_indice is null"), "3");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.v_cheque_pre"), "0");
    EXPECT_EQ(Scalar("select count(*) from vorna_ven.v_entidade"), Scalar("select count(*) from vorna_ven.entidade"));
}

}  // namespace
}  // namespace vorna::test
