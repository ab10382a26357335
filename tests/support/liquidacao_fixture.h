// The settlement screens' test database: the host schema with one company's settlement set-up,
// built once per program and copied for each test. Company and local 1, user DEMO, both clocks at
// 20/03/2025 09:00, client 100.
//   PARAMETROS(1): addition 1 account 901 (3110), discount 1 account 902 (3210); fine and interest
//     into addition 1, early-payment discount and abatement into discount 1; the user may change
//     account and amount of addition 1 and discount 1 only.
//   Kinds: 2 "BANCO" (B: account 7, number 12345 at bank 341, active, account changeable,
//     history 15 of species DEP), 3 "A VISTA" (D), 9 "OUTRA" (letter X). Company receipt history 10.
//   Ledger item 1 "RECEITAS" on both titles, species 1 "DM".
//   Title A 1001 "000101" 1000,00 due 10/03/2025, fine 20,00, 0,33 a day; title B 1002 "000102"
//     500,00 due 31/03/2025, 2 % until 20/03/2025, abatement 15,00.
//   Bank receipts: history 15 with its species fixed (PERMITE_ALTERAR_ESPECIE 0), movements from 5001.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "frame/frame_fixture.h"
#include "host/FrameRoutines.h"
#include "host/HostDatabase.h"
#include "host/HostRoutines.h"
#include "platform/base/DateTime.h"
#include "platform/ui/UiDriver.h"

namespace vorna::test {

inline constexpr const char* kLiquidacaoDados[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social, codigo_historico_recebimento, codigo_indice)"
    " values (1, 'EMPRESA UM LTDA', 10, 1)",
    "insert into vorna_fin.indice (codigo_indice, descricao) values (1, 'REAL')",
    "insert into vorna.usuario_empresa values ('DEMO', 1)",
    "insert into vorna_rh.funcionario (id_funcionario, username, cancelar_liquidacao, visualizar_titulo_receber)"
    " values (1, 'DEMO', 1, 1)",
    "insert into vorna_fin.cliente (codigo_cliente, razao_social) values (100, 'CLIENTE CEM LTDA')",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DM', 'DUPLICATA')",
    "insert into vorna_ger.empenho (codigo_empenho, descricao) values (1, 'RECEITAS')",
    "insert into vorna_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao) values"
    " (901, 1, '3110', 'JUROS E MULTAS RECEBIDOS'), (902, 1, '3210', 'DESCONTOS CONCEDIDOS')",
    "insert into vorna_fin.parametros (codigo_empresa, rec_acrescimo1, rec_acrescimo2, rec_desconto1, rec_desconto2,"
    " rec_acrescimo1_multa, rec_acrescimo1_mora, rec_acrescimo2_multa, rec_acrescimo2_mora,"
    " rec_desconto1_desconto_ate, rec_desconto2_desconto_ate, rec_desconto1_abatimento, rec_desconto2_abatimento,"
    " rec_acrescimo1_permite_conta, rec_acrescimo2_permite_conta, rec_desconto1_permite_conta,"
    " rec_desconto2_permite_conta, rec_acrescimo1_permite_valor, rec_acrescimo2_permite_valor,"
    " rec_desconto1_permite_valor, rec_desconto2_permite_valor)"
    " values (1, 901, null, 902, null, 1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0)",
    "insert into vorna_fin.banco (codigo_banco, nome) values (341, 'BANCO ITAU')",
    "insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) values (1, 341, '0001', 'CENTRO')",
    "insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, nome,"
    " numero_conta, codigo_banco, ativa) values (7, 1, 1, 'CONTA MOVIMENTO', '12345', 341, 'S')",
    "insert into vorna_fin.especie_movimento (codigo_especie_movimento, descricao, tipo) values ('DEP', 'DEPOSITO', 'C')",
    "insert into vorna_fin.historico_bancario (codigo_historico_bancario, descricao, codigo_especie_movimento) values"
    " (15, 'DEPOSITO DE COBRANCA', 'DEP'), (10, 'RECEBIMENTO DE TITULOS', null)",
    "insert into vorna_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber, sequencial_conta_corrente,"
    " permite_alterar_conta, codigo_historico_bancario, permite_alterar_historico) values"
    " (2, 'BANCO', 'B', 1, 7, 1, 15, 0), (3, 'A VISTA', 'D', 1, null, 0, null, 0), (9, 'OUTRA', 'X', 1, null, 0, null, 0)",
    "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
    " sequencial_especie_titulo, codigo_empenho, codigo_cliente, valor, data_emissao, data_vencimento, multa, mora_diaria,"
    " desconto, data_desconto, abatimento, codigo_indice) values"
    " (1001, '000101', 1, 1, 1, 1, 100, 1000, to_date('10/02/2025', 'dd/mm/yyyy'), to_date('10/03/2025', 'dd/mm/yyyy'),"
    "  20, 0.33, null, null, null, 1),"
    " (1002, '000102', 1, 1, 1, 1, 100, 500, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('31/03/2025', 'dd/mm/yyyy'),"
    "  null, null, 2, to_date('20/03/2025', 'dd/mm/yyyy'), 15, 1)",
    // Bank receipts: history 15 keeps its species; the next movement is 5001.
    "update vorna_fin.historico_bancario set permite_alterar_especie = 0 where codigo_historico_bancario = 15",
    "drop sequence vorna_fin.sq_movimento_bancario",
    "create sequence vorna_fin.sq_movimento_bancario start with 5001 increment by 1",
};

class LiquidacaoDatabase : public FrameDatabase {
protected:
    // The program's model: the host schema with the rows above, built on first use.
    static TDbConnection& ModeloLiquidacao() {
        static TDbConnection& modelo = [] () -> TDbConnection& {
            TDbConnection& db = *OpenHostDatabase(":memory:").connection.release();
            for (const char* sql : kLiquidacaoDados) db.Execute(sql);
            return db;
        }();
        return modelo;
    }
    void SetUp() override {
        ASSERT_TRUE(LibraryLoadError().empty()) << LibraryLoadError();
        db_.connection = OpenSqliteConnection(":memory:", "Default");
        db_.created = true;
        CopySqliteDatabase(ModeloLiquidacao(), Conn());
        host::RegisterHostRoutines(Conn());
        SetHostSessionCompany(Conn(), 1);
        Conn().SetUserName("DEMO", 1);
        handle_ = MakeHostConnection(Conn());
        Attach();
        Relogio(EncodeDateTime(2025, 3, 20, 9, 0, 0));
    }
    void TearDown() override {
        ResetServerClock();
        ResetWorkstationClock();
        FrameDatabase::TearDown();
    }
    static void Relogio(TDateTime t) {
        SetServerClock(t);
        SetWorkstationClock(t);
    }
    // The settlement form shown modally in normal mode under the script, then freed.
    void Mostra(UiDriver& driver) {
        F_Recebimento_Titulo = new TF_Recebimento_Titulo(nullptr);
        std::unique_ptr<TF_Recebimento_Titulo> form(F_Recebimento_Titulo);
        form->ShowModal();
        form.reset();
        F_Recebimento_Titulo = nullptr;
        ASSERT_FALSE(driver.Failed()) << driver.Failure() << "\n" << driver.Trail();
        EXPECT_EQ(driver.StepsLeft(), 0) << driver.Trail();
    }
    // The first column of every row of the statement, as text ("<null>" for null).
    std::vector<std::string> Linhas(const std::string& sql) {
        std::vector<std::string> out;
        auto st = Conn().Prepare(sql);
        while (st->Step()) {
            DbValue v;
            st->ReadColumn(0, v);
            out.push_back(v.IsNull() ? "<null>" : v.AsText());
        }
        return out;
    }
    // The first message of that text the scripted user saw, or null.
    static const MessageRecord* Mensagem(const UiDriver& d, const std::string& texto) {
        for (const MessageRecord& m : d.Messages())
            if (m.text == texto) return &m;
        return nullptr;
    }
};

}  // namespace vorna::test
