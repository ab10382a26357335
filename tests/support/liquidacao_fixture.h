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
// kChequeDados and kConversaoDados add what a settlement by cheques and a conversion need.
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

// The cheque settlement's rows on top of the settlement fixture: kind 4 "CHEQUE PRE" on account
// 7 (not changeable), species CHQ as the company's cheque species, bank 237 with agency 0001
// (key 31; code 0001 is also bank 341's agency 1), title E 1005 150,00 and titles G 1007 200,00
// and H 1008 50,00 of client 100, the reader switch off.
inline constexpr const char* kChequeDados[] = {
    "insert into vorna_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber, sequencial_conta_corrente,"
    " permite_alterar_conta) values (4, 'CHEQUE PRE', 'C', 1, 7, 0)",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (2, 'CHQ', 'CHEQUE')",
    "update vorna_fin.parametros set sequencial_especie_cheque = 2 where codigo_empresa = 1",
    "insert into vorna_fin.banco (codigo_banco, nome) values (237, 'BANCO BRADESCO')",
    "insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) values (31, 237, '0001', 'MATRIZ')",
    "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
    " sequencial_especie_titulo, codigo_empenho, codigo_cliente, valor, data_emissao, data_vencimento, codigo_indice) values"
    " (1005, '000105', 1, 1, 1, 1, 100, 150, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('30/04/2025', 'dd/mm/yyyy'), 1),"
    " (1007, '000107', 1, 1, 1, 1, 100, 200, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('30/04/2025', 'dd/mm/yyyy'), 1),"
    " (1008, '000108', 1, 1, 1, 1, 100, 50, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('30/04/2025', 'dd/mm/yyyy'), 1)",
    "update vorna.config_vorna set utiliza_leitor_cheque = 0",
};

// The conversion's rows on top of the settlement fixture: kind 5 "CONVERSAO" (V), cost object 40
// of a revenue group and 41 of an expense group, species NPR, the company in São Paulo/SP, client
// 101, origin titles J 1010 100,00, K 1011 250,00 and L 1012 50,00 of client 100 on cost object
// 40, title M 1013 80,00 of client 101, and the next title key 2001.
inline constexpr const char* kConversaoDados[] = {
    "insert into vorna_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber) values (5, 'CONVERSAO', 'V', 1)",
    "insert into vorna_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) values (1, 'RECEITAS', 'R'),"
    " (2, 'DESPESAS', 'D')",
    "insert into vorna_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, tipo_empenho_financeiro) values"
    " (40, 'VENDAS A PRAZO', 1, 1, 1), (41, 'DESPESAS GERAIS', 2, 1, 1)",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)"
    " values (7, 'NPR', 'NOTA PROMISSORIA')",
    "update vorna_fis.empresa set cidade = 'São Paulo', uf = 'SP', cgc = '12.345.678/0001-90' where codigo_empresa = 1",
    "insert into vorna_fin.cliente (codigo_cliente, razao_social) values (101, 'CLIENTE CENTO E UM')",
    "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
    " sequencial_especie_titulo, codigo_empenho, codigo_cliente, valor, data_emissao, data_vencimento, codigo_indice) values"
    " (1010, '000110', 1, 1, 1, 40, 100, 100, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('10/04/2025', 'dd/mm/yyyy'), 1),"
    " (1011, '000111', 1, 1, 1, 40, 100, 250, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('20/04/2025', 'dd/mm/yyyy'), 1),"
    " (1012, '000112', 1, 1, 1, 40, 100, 50, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('30/04/2025', 'dd/mm/yyyy'), 1),"
    " (1013, '000113', 1, 1, 1, 40, 101, 80, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('30/04/2025', 'dd/mm/yyyy'), 1)",
    "drop sequence vorna_fin.sq_titulo_receber",
    "create sequence vorna_fin.sq_titulo_receber start with 2001 increment by 1",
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
        db_.connection = OpenSqliteConnection(Arquivo(), "Default");
        db_.created = true;
        CopySqliteDatabase(ModeloLiquidacao(), Conn());
        host::RegisterHostRoutines(Conn());
        SetHostSessionCompany(Conn(), 1);
        Conn().SetUserName("DEMO", 1);
        handle_ = MakeHostConnection(Conn());
        Attach();
        Relogio(EncodeDateTime(2025, 3, 20, 9, 0, 0));
    }
    // Where the test's copy lives: in memory, unless a test needs a file (a second connection).
    virtual std::string Arquivo() const { return ":memory:"; }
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
