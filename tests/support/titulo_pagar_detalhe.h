// The payable title detail's test database: both clocks at Wednesday 12/03/2025 10:00, user DEMO
// of company 1. Companies 1 and 12 are permitted to him, 13 is not; kind DUP (1, no distribution)
// is his, TIT (2) is not. Supplier 10 (entity 100, with payee 11's account at Bradesco 237,
// agency 1234-3, account 56789-2, a company), supplier 12 blocked, supplier 14 of an inactive
// entity. Title 20: company 1, place 1, DUP "500-1", supplier 10, VALOR 2.500,00, emitted
// 01/03/2025, both due dates 05/03/2025, index 1, no bank number. The browser is made on it and
// opens the detail as its "Altera" does.
//
// TituloPagarEncargosDatabase adds the currencies: MOEDA_NACIONAL 1, MOEDA_ESTRANGEIRA1 2 (Dólar,
// no symbol), index 3 (Euro, "€"), quoted on 12/03/2025 at 5,1234 and 6,1234; and title 20's
// payment history on request (PagamentosTitulo20): P1 of 1.000,00 without a modality row on
// 06/03, P2 of 500,00 with one on 07/03, and 200,00 paid on 08/03 and reversed on 10/03.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/base/DateTime.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/UiDriver.h"
#include "tests/finance/receivables/receber_fixture.h"

namespace vorna::test {

inline constexpr const char* kTituloPagarDetalhe[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (1, 'Construções Vorna Ltda'),"
    " (12, 'Vorna Filial Doze Ltda'), (13, 'Empresa Treze Ltda')",
    "insert into vorna.usuario_empresa values ('DEMO', 1), ('DEMO', 12)",
    "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_pagar) values (1, 'DEMO', 1)",
    "insert into vorna_fin.indice (codigo_indice, descricao, cifra, mascara) values (1, 'Real', 'R$', '#,##0.00')",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DUP', 'Duplicata'),"
    " (2, 'TIT', 'Título')",
    "insert into vorna_fin.especie_titulo_usuario (id_especie_titulo, usuario) values (1, 'DEMO')",
    "insert into vorna_ven.entidade (id_entidade, nome, ativa) values (100, 'ALFA', 1), (110, 'BETA', 1), (120, 'GAMA', 1),"
    " (140, 'DELTA', 0)",
    "insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, cgc, tipo_pessoa, id_entidade, situacao, bloqueado)"
    " values (10, 'FORNECEDOR ALFA LTDA', '11.222.333/0001-81', 'J', 100, 'A', 0),"
    " (11, 'FAVORECIDO BETA LTDA', '33.000.167/0001-01', 'J', 110, 'A', 0),"
    " (12, 'FORNECEDOR BLOQUEADO LTDA', '44.555.666/0001-10', 'J', 120, 'A', 1),"
    " (14, 'FORNECEDOR INATIVO LTDA', '55.666.777/0001-20', 'J', 140, 'A', 0)",
    "insert into vorna_fin.banco (codigo_banco, nome) values (237, 'Bradesco')",
    "insert into vorna_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, id_entidade_favorecido, ativa,"
    " codigo_banco, agencia, digito_agencia, conta, digito_conta, tipo_pessoa) values"
    " (1, 100, 110, 1, 237, '1234', '3', '56789', '2', 'J')",
    "update vorna.config_vorna set mascara_cnpj = '99.999.999/9999-99;0;_', mascara_cpf = '999.999.999-99;0;_'",
    "insert into vorna_fin.parametros (codigo_empresa, altera_titulo_pagar) values (1, 1)",
    "insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, sequencial_especie_titulo,"
    " numero_titulo, codigo_fornecedor, valor, data_emissao, data_vencimento_original, data_vencimento, codigo_indice,"
    " numero_titulo_banco, origem, usuario_criacao, pedido_cheque) values"
    " (20, 1, 1, 1, '500-1', 10, 2500, date '2025-03-01', date '2025-03-05', date '2025-03-05', 1, null, 'D', 'DEMO', 0)",
};

// A session's messages without the detail's own close question, which a script that changed the
// title (an occurrence recorded, a cost row typed) meets as it closes the detail.
inline std::vector<MessageRecord> SemPerguntaDeFechamento(const std::vector<MessageRecord>& mensagens) {
    std::vector<MessageRecord> restantes;
    for (const MessageRecord& m : mensagens)
        if (m.text != "Dados alterados. Deseja gravar o registro?") restantes.push_back(m);
    return restantes;
}

class TituloPagarDetalheDatabase : public ReceberDatabase {
protected:
    void SetUp() override {
        Prepara(Modelo(), EncodeDateTime(2025, 3, 12, 10, 0, 0), false);
        if (HasFatalFailure()) return;
        SetHostSessionCompany(Conn(), 1);
        host::SetUserRights(Conn(), false, false, false);
        lista = std::make_unique<TF_Titulo_Pagar>(nullptr);
        detalhe = F_Titulo_Pagar_Detalhe;
    }
    void TearDown() override {
        lista.reset();
        Encerra();
    }
    static TDbConnection& Modelo() {
        static TDbConnection& modelo = NovoModelo(kTituloPagarDetalhe);
        return modelo;
    }
    void Exec(const std::string& sql) { Conn().Execute(sql); }
    TQuery& Q() { return *lista->Q_TituloPagar; }
    // The browser on the title, its "Altera" showing the detail for the script.
    void Altera(int chave = 20) {
        lista->AbreTitulo(chave);
        lista->B_Altera->Click();
    }
    std::string Coluna(const std::string& coluna, int chave = 20) {
        return Valor("select " + coluna + " from vorna_fin.titulo_pagar where sequencial_titulo_pagar = " + std::to_string(chave));
    }

    std::unique_ptr<TF_Titulo_Pagar> lista;
    TF_Titulo_Pagar_Detalhe* detalhe = nullptr;
};

inline constexpr const char* kTituloPagarEncargos[] = {
    "update vorna.config_vorna set moeda_nacional = 1, moeda_estrangeira1 = 2, conta_moeda_internacional = 0",
    "insert into vorna_fin.indice (codigo_indice, descricao, cifra, mascara) values (2, 'Dólar', null, '#,##0.00'),"
    " (3, 'Euro', '€', '#,##0.00')",
    "insert into vorna_fin.cotacao_indice (codigo_indice, data, valor) values (2, date '2025-03-12', 5.1234),"
    " (3, date '2025-03-12', 6.1234)",
};

inline constexpr const char* kPagamentosTitulo20[] = {
    "insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) values (1, 237, '1234')",
    "insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta)"
    " values (1, 1, 1, '98765')",
    "insert into vorna_fin.movimento_bancario (sequencial_movimento_bancario, codigo_empresa, sequencial_conta_corrente, data,"
    " codigo_especie_movimento, documento, valor, situacao, usuario, data_criacao) values"
    " (1, 1, 1, date '2025-03-06', 'CHE', '101', 1000, 'C', 'DEMO', date '2025-03-06'),"
    " (2, 1, 1, date '2025-03-07', 'TED', '102', 500, null, 'DEMO', date '2025-03-07'),"
    " (3, 1, 1, date '2025-03-08', 'CHE', '103', 200, null, 'DEMO', date '2025-03-08'),"
    " (4, 1, 1, date '2025-03-10', 'EST', '103', 200, null, 'DEMO', date '2025-03-10')",
    "insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto, acrescimo1,"
    " acrescimo2, desconto1, desconto2, valor_liquido, data, codigo_tipo_baixa, moeda_pagamento, id_titulo_pagar_modalidade)"
    " values (20, 1, 1000, 0, 0, 0, 0, 1000, date '2025-03-06', 1, 1, null),"
    " (20, 2, 500, 0, 0, 0, 0, 500, date '2025-03-07', 1, 1, 7)",
    "insert into vorna_fin.estorno_pagamento (id_estorno_pagamento, id_movimento_estornado, id_movimento_gerado, data, usuario,"
    " data_criacao, valor) values (1, 3, 4, date '2025-03-10', 'DEMO', date '2025-03-10', 200)",
    "insert into vorna_fin.estorno_pagamento_titulo (id_estorno_pagamento_titulo, id_estorno_pagamento, sequencial_titulo_pagar,"
    " codigo_tipo_baixa, valor_bruto, acrescimo1, acrescimo2, desconto1, desconto2, valor_liquido, moeda_pagamento) values"
    " (1, 1, 20, 1, 200, 0, 0, 0, 0, 200, 1)",
};

class TituloPagarEncargosDatabase : public TituloPagarDetalheDatabase {
protected:
    void SetUp() override {
        TituloPagarDetalheDatabase::SetUp();
        if (HasFatalFailure()) return;
        for (const char* sql : kTituloPagarEncargos) Exec(sql);
    }
    void PagamentosTitulo20() {
        for (const char* sql : kPagamentosTitulo20) Exec(sql);
    }
};

}  // namespace vorna::test
