// The batch the bank generators' tests share: batch 17 (number 42) paid on 12/03/2025 from account
// 11, the workstation at 10/03/2025 14:05:09, and the supplier and payee "Comércio de Peças Íris
// Ltda" (60.701.190/0001-04) paid at bank 237, agency 3456-1, account 98765-4. Each test sets the
// paying account's bank and adds the items it needs.
#pragma once
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RemessaFixture.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "platform/base/Text.h"
#include "platform/ui/UiDriver.h"

namespace vorna::test {

// One expected text at a 1-based position of a record (0-based line of the file).
struct Trecho {
    int linha;
    int inicio;
    std::string texto;
};

class BancoTest : public RemessaTest {
protected:
    UiDriver ui;

    void SetUp() override {
        RemessaTest::SetUp();
        SetWorkstationClock(EncodeDate(2025, 3, 10) + EncodeTime(14, 5, 9, 0));
        Exec("update vorna_fin.pagamento_eletronico set numero_pagamento = 42");
        Exec("insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, endereco, numero, "
             "bairro, cidade, cep, uf) values (600, 'Comércio de Peças Íris Ltda', 'J', '60.701.190/0001-04', "
             "'Av. Brasil', '55', 'Centro', 'Campinas', '13010-001', 'SP')");
    }

    // The paying account 11 at `banco` (named `nome`, registered with `leiaute`), with `colunas`
    // of its current account.
    void Conta(int banco, const std::string& nome, const std::string& leiaute, const Colunas& colunas) {
        Exec("delete from vorna_fin.banco where codigo_banco = " + std::to_string(banco));
        Exec("insert into vorna_fin.banco (codigo_banco, nome, leiaute_pagfor) values (" + std::to_string(banco) + ", '" +
             nome + "', '" + leiaute + "')");
        std::string set = "codigo_banco = " + std::to_string(banco) + ", cnpj = '11222333000181'";
        for (const auto& [c, v] : colunas) set += ", " + c + " = " + v;
        Exec("update vorna_fin.conta_corrente set " + set + " where sequencial_conta_corrente = 11");
    }

    // Title `t` of supplier 600 with its modality of the same key and item `item` (`t` when 0),
    // due 10/03/2025, paying `valor`; `titulo` and `modalidade` replace or add columns.
    void Item(int t, const std::string& codigoModalidade, double valor, const Colunas& titulo = {},
              const Colunas& modalidade = {}, int item = 0) {
        const std::string k = std::to_string(t);
        const std::string ki = std::to_string(item ? item : t);
        std::map<std::string, std::string> tp{
            {"sequencial_titulo_pagar", k}, {"codigo_empresa", "1"}, {"codigo_fornecedor", "600"},
            {"numero_titulo", "'4567-8/1'"}, {"data_emissao", "to_date('10/02/2025','dd/mm/yyyy')"},
            {"data_vencimento", "to_date('10/03/2025','dd/mm/yyyy')"},
            {"data_vencimento_original", "to_date('10/03/2025','dd/mm/yyyy')"}, {"tipo_documento", "'01'"}};
        std::map<std::string, std::string> m{
            {"id_titulo_pagar_modalidade", k}, {"sequencial_titulo_pagar", k},
            {"modalidade_pagamento", "'" + codigoModalidade + "'"}, {"codigo_banco_fornecedor", "237"},
            {"codigo_agencia_fornecedor", "'3456'"}, {"digito_agencia_fornecedor", "'1'"}, {"conta_corrente_fornecedor", "'98765'"},
            {"digito_conta_fornecedor", "'4'"}, {"tipo_conta", "'1'"},
            {"razao_social_favorecido", "'Comércio de Peças Íris Ltda'"}, {"tipo_pessoa_favorecido", "'J'"},
            {"cnpj_cpf_favorecido", "'60.701.190/0001-04'"}, {"valor", Sql(valor)},
            {"valor_documento", Sql(valor)}};
        for (const auto& [c, v] : titulo) tp[c] = v;
        for (const auto& [c, v] : modalidade) m[c] = v;
        Insere("vorna_fin.titulo_pagar", tp);
        Insere("vorna_fin.titulo_pagar_modalidade", m);
        Exec("insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
             "sequencial_titulo_pagar, id_titulo_pagar_modalidade) values (" + ki + ", 17, " + k + ", " + k + ")");
    }

    // A SQL number literal.
    static std::string Sql(double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.4f", v);
        return b;
    }

    static std::vector<std::string> Registros(const std::string& caminho) { return RegistrosBrutos(caminho); }

    static void ConfereTrechos(const std::vector<std::string>& registros, const std::vector<Trecho>& trechos) {
        for (const Trecho& t : trechos) {
            ASSERT_LT(static_cast<size_t>(t.linha), registros.size()) << "line " << t.linha;
            EXPECT_EQ(registros[t.linha].substr(static_cast<size_t>(t.inicio - 1), t.texto.size()), t.texto)
                << "line " << t.linha + 1 << ", position " << t.inicio;
        }
    }

    std::vector<std::string> Log() {
        return Coluna("select sequencial_titulo_pagar || ';' || observacao from vorna_fin.log_remessa_pagfor");
    }
    std::string Arquivo() const { return pasta + "PG100300.REM"; }
    std::string Gerado() const { return "Arquivo " + Arquivo() + " gerado !"; }
};

}  // namespace vorna::test
