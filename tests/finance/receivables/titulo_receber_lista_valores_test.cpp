// The receivable list's worked-out values, title by title, against what the host routines answer
// when each is asked alone and against the values worked out by hand: open, overdue, partly paid
// and settled titles, with a discount still running, one that ran out and none, in reais and in
// dollars of two emission days. The list asks the routines for several values of each of its rows,
// row after row, and again at the next search: a receipt recorded or a day gone by in between
// shows at that search. Both of the list's ways of reading (grid mode, the filter switch on) are
// checked. Company 7, user DEMO, both clocks at 02/04/2025 09:00.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "tests/finance/receivables/receber_fixture.h"
#include "platform/base/DateTime.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/cxEdits.h"

namespace vorna::test {
namespace {

// Index 1 is the national currency, 2 the dollar (a configured foreign currency) at 5.00 from
// 01/03, 5.20 from 20/03 and 5.40 from 01/04.
constexpr const char* kDados[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (7, 'EMPRESA DEMO LTDA')",
    "insert into vorna.usuario_empresa values ('DEMO', 7)",
    "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_receber) values (1, 'DEMO', 1)",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DM', 'DUPLICATA')",
    "insert into vorna_ger.empenho (codigo_empenho, descricao) values (1, 'RECEITAS')",
    "insert into vorna_fin.cliente (codigo_cliente, razao_social) values (1, 'CLIENTE UM')",
    "insert into vorna_fin.indice (codigo_indice, descricao, cifra) values (1, 'REAL', 'R$'), (2, 'DOLAR', 'US$')",
    "insert into vorna_fin.cotacao_indice values (2, date '2025-03-01', 5), (2, date '2025-03-20', 5.2),"
    " (2, date '2025-04-01', 5.4)",
    "update vorna.config_vorna set moeda_estrangeira1 = 2",
    "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
    " codigo_empenho, sequencial_especie_titulo, codigo_cliente, usuario_criacao, codigo_indice, data_emissao, valor,"
    " data_vencimento, multa, mora_diaria, desconto, data_desconto) values"
    " (1, 'NO-PRAZO', 7, 7, 1, 1, 1, 'DEMO', 1, date '2025-03-01', 100, date '2025-04-10', 2, 0.05, null, null),"
    " (2, 'ATRASADO', 7, 7, 1, 1, 1, 'DEMO', 1, date '2025-03-01', 200, date '2025-03-22', 4, 0.1, null, null),"
    " (3, 'PARCIAL-ATRASADO', 7, 7, 1, 1, 1, 'DEMO', 1, date '2025-03-01', 300, date '2025-03-30', 6, 0.25, null, null),"
    " (4, 'LIQUIDADO', 7, 7, 1, 1, 1, 'DEMO', 1, date '2025-03-01', 150, date '2025-03-25', 3, 0.5, null, null),"
    " (5, 'DESCONTO', 7, 7, 1, 1, 1, 'DEMO', 1, date '2025-03-01', 400, date '2025-04-10', 8, 0.4, 5, date '2025-04-05'),"
    " (6, 'DESCONTO-VENCIDO', 7, 7, 1, 1, 1, 'DEMO', 1, date '2025-03-01', 400, date '2025-03-31', 8, 0.4, 5,"
    " date '2025-03-25'),"
    " (7, 'PARCIAL-DESCONTO', 7, 7, 1, 1, 1, 'DEMO', 1, date '2025-03-01', 250, date '2025-04-15', 5, 0.1, 10,"
    " date '2025-04-02'),"
    " (8, 'DOLAR-20-03', 7, 7, 1, 1, 1, 'DEMO', 2, date '2025-03-20', 1000, date '2025-04-10', 10, 1, null, null),"
    " (9, 'DOLAR-01-03', 7, 7, 1, 1, 1, 'DEMO', 2, date '2025-03-01', 1000, date '2025-04-01', 10, 1, null, null)",
    // Receipts: 120 of title 3 and 50 of title 7 on 25/03; title 4 settled on 24/03.
    "insert into vorna_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, data, usuario,"
    " codigo_tipo_baixa, valor_bruto, valor_liquido) values (1, 3, date '2025-03-25', 'DEMO', 3, 120, 120),"
    " (2, 7, date '2025-03-25', 'DEMO', 3, 50, 50), (3, 4, date '2025-03-24', 'DEMO', 3, 150, 150)",
};

// What the list shows of a title.
struct TValores {
    double aberto, atualizado, abertoDolar, atualizadoDolar, recebido, cambio;
};

class TituloReceberListaValores : public ReceberDatabase {
protected:
    void SetUp() override {
        static TDbConnection& modelo = NovoModelo(kDados);
        Prepara(modelo);
        form = std::make_unique<TF_Titulo_Receber_Novo>(nullptr);
        form->CheckBox1->SetChecked(true);
        form->CheckBox2->SetChecked(true);
        form->CheckBox3->SetChecked(true);
    }
    void TearDown() override {
        form.reset();
        Encerra();
    }
    // Every title the list shows after a search, by key.
    std::map<int, TValores> Lista(bool filtros) {
        form->ToggleSwitchFiltros->SetChecked(filtros);
        form->B_PesquisaClick(nullptr);
        TQuery& q = *form->Q_Titulo_Receber;
        auto f = [&q](const char* nome) { return q.FieldByName(nome)->AsFloat(); };
        std::map<int, TValores> out;
        for (q.First(); !q.Eof(); q.Next())
            out[q.FieldByName("CHAVE")->AsInteger()] = {f("VALOR_ABERTO"), f("VALOR_ATUALIZADO"), f("VALOR_ABERTO_DOLAR"),
                                                        f("VALOR_ATUALIZADO_DOLAR"), f("VALOR_RECEBIDO_GRID"),
                                                        f("VALOR_CAMBIO")};
        return out;
    }
    // A routine asked alone, in a statement of its own.
    static double Sozinha(const std::string& chamada) {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText("select " + chamada + " from dual");
        q.Open();
        return q.Fields().Fields(0)->AsFloat();
    }
    // The list's values of title `chave` in index `indice` against the routines asked alone.
    static void ComoAsRotinas(int chave, int indice, const TValores& v) {
        const std::string k = std::to_string(chave), i = std::to_string(indice);
        const double emissao = Sozinha("vorna_fin.valor_indice(" + i + ", (select data_emissao from vorna_fin.titulo_receber"
                                       " where sequencial_titulo_receber = " + k + "))");
        EXPECT_NEAR(v.aberto, Sozinha("vorna_fin.pkg_titulo_receber.valor_aberto(" + k + ")"), 1e-9);
        EXPECT_NEAR(v.atualizado, Sozinha("vorna_fin.pkg_titulo_receber.valor_atualizado(" + k + ")"), 1e-9);
        EXPECT_NEAR(v.recebido, Sozinha("vorna_fin.pkg_titulo_receber.valor_liquidado(" + k + ", sysdate, " + i + ")"), 1e-9);
        EXPECT_NEAR(v.cambio, emissao, 1e-9);
        EXPECT_NEAR(v.abertoDolar, v.aberto / emissao, 1e-9);
        EXPECT_NEAR(v.atualizadoDolar, v.atualizado / emissao, 1e-9);
    }
    std::unique_ptr<TF_Titulo_Receber_Novo> form;
};

struct TCaso {
    int chave, indice;
    const char* situacao;
    double aberto, atualizado, recebido, cambio;
};

// On 02/04/2025. Fine and interest once past the due date while something is open; the discount
// (a percentage of what is open) up to and on its date.
constexpr TCaso kCasos[] = {
    {1, 1, "open, not yet due, no discount", 100, 100, 0, 1},
    {2, 1, "11 days late: 4 of fine, 11 x 0.10", 200, 205.1, 0, 1},
    {3, 1, "partly paid (120), 3 days late: 6 of fine, 3 x 0.25", 180, 186.75, 120, 1},
    {4, 1, "settled: nothing open, no fine", 0, 0, 150, 1},
    {5, 1, "5% discount until 05/04", 400, 380, 0, 1},
    {6, 1, "discount ran out on 25/03, 2 days late: 8 of fine, 2 x 0.40", 400, 408.8, 0, 1},
    {7, 1, "partly paid (50), 10% discount on its last day", 200, 180, 50, 1},
    {8, 2, "dollars issued on 20/03, not yet due", 1000, 1000, 0, 5.2},
    {9, 2, "dollars issued on 01/03, 1 day late: 10 of fine, 1 x 1", 1000, 1011, 0, 5},
};

TEST_F(TituloReceberListaValores, TheListShowsWhatTheRoutinesGiveForEveryKindOfTitle) {
    for (bool filtros : {false, true}) {
        SCOPED_TRACE(filtros ? "filter switch on" : "grid mode");
        const std::map<int, TValores> lista = Lista(filtros);
        ASSERT_EQ(lista.size(), std::size(kCasos));
        for (const TCaso& c : kCasos) {
            SCOPED_TRACE(std::to_string(c.chave) + ": " + c.situacao);
            ASSERT_EQ(lista.count(c.chave), 1u);
            const TValores& v = lista.at(c.chave);
            EXPECT_NEAR(v.aberto, c.aberto, 1e-9);
            EXPECT_NEAR(v.atualizado, c.atualizado, 1e-9);
            EXPECT_NEAR(v.recebido, c.recebido, 1e-9);
            EXPECT_NEAR(v.cambio, c.cambio, 1e-9);
            ComoAsRotinas(c.chave, c.indice, v);
        }
    }
}

TEST_F(TituloReceberListaValores, AReceiptOrAnotherDayShowsAtTheNextSearch) {
    Lista(false);
    // Asked of the same title and day around a change, the routines answer from the change.
    EXPECT_NEAR(Sozinha("vorna_fin.pkg_titulo_receber.valor_atualizado(2)"), 205.1, 1e-9);
    EXPECT_NEAR(Sozinha("vorna_fin.valor_indice(2, date '2025-04-02')"), 5.4, 1e-9);
    Conn().Execute("insert into vorna_fin.cotacao_indice values (2, date '2025-04-02', 5.5)");
    EXPECT_NEAR(Sozinha("vorna_fin.valor_indice(2, date '2025-04-02')"), 5.5, 1e-9);
    // Title 2 settled by a receipt of 205.10; 40 of title 1 received.
    Conn().Execute("insert into vorna_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, data,"
                   " usuario, codigo_tipo_baixa, valor_bruto, valor_liquido) values (4, 2, date '2025-04-02', 'DEMO', 3,"
                   " 205.1, 205.1), (5, 1, date '2025-04-02', 'DEMO', 3, 40, 40)");
    EXPECT_NEAR(Sozinha("vorna_fin.pkg_titulo_receber.valor_atualizado(2)"), 0, 1e-9);
    std::map<int, TValores> lista = Lista(false);
    EXPECT_NEAR(lista.at(2).aberto, 0, 1e-9);
    EXPECT_NEAR(lista.at(2).atualizado, 0, 1e-9);
    EXPECT_NEAR(lista.at(2).recebido, 205.1, 1e-9);
    EXPECT_NEAR(lista.at(1).aberto, 60, 1e-9);
    EXPECT_NEAR(lista.at(1).atualizado, 60, 1e-9);
    EXPECT_NEAR(lista.at(1).recebido, 40, 1e-9);
    // A day later: title 7's discount has run out, title 3 is a day later, title 9 two days.
    SetServerClock(EncodeDateTime(2025, 4, 3, 9, 0, 0));
    for (bool filtros : {true, false}) {
        SCOPED_TRACE(filtros ? "filter switch on" : "grid mode");
        lista = Lista(filtros);
        EXPECT_NEAR(lista.at(7).atualizado, 200, 1e-9);
        EXPECT_NEAR(lista.at(3).atualizado, 187, 1e-9);
        EXPECT_NEAR(lista.at(9).atualizado, 1012, 1e-9);
        EXPECT_NEAR(lista.at(5).atualizado, 380, 1e-9);
        ComoAsRotinas(7, 1, lista.at(7));
        ComoAsRotinas(3, 1, lista.at(3));
        ComoAsRotinas(9, 2, lista.at(9));
    }
}

}  // namespace
}  // namespace vorna::test
