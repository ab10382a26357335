// The return order fixture: company 1 whose orders take their keys from VORNA_VEN.SQ_PEDIDO_1
// (next 6001); agent 20 and client 10 (entities of the same codes) with every row the order rules
// accept (link, region 5, situation 3 with condition 400, category 7, price tables 300 and 5,
// species 50); returned order 5001 (on table 300); products 101 (net weight 20,5, made of 201 and
// 202) and 102, both in price table 5, which items are priced against; the host's returns screen
// with return 77 (a re-billing, carrier 15, plate ABC1D23, seal L-0042) of those two products; the
// assistant on that return. The scripted user works in the order entry opened as the assistant's
// order step opens it.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "frame/U_Funcoes.h"
#include "frame/frame_fixture.h"
#include "host/HostDatabase.h"
#include "host/HostRoutines.h"
#include "host/PedidoRoutines.h"
#include "host/api/HostDevolucao.h"
#include "platform/base/DateTime.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/UiDriver.h"
#include "sales/returns/U_DevolucaoDigitacaoPedido.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"
#include "support/copia_banco_host.h"

namespace vorna::test {

// A field's text as the screen shows it.
inline std::string Texto(TDataSet& d, const char* campo) { return d.FieldByName(campo)->DisplayText(); }

inline const char* const kDadosPedido[] = {
    "create sequence vorna_ven.sq_pedido_1 start with 6001 increment by 1",
    "insert into vorna_ven.parametros (codigo_empresa, sq_pedido, filtro_categoria_pedido, filtro_digitacao_pedido) "
    "values (1, 'VORNA_VEN.SQ_PEDIDO_1', 0, 'N')",
    "update vorna.config_vorna set controla_numeracao_pedido = 1",
    "insert into vorna_ven.entidade (id_entidade, codigo_entidade, fantasia) values (120, 20, 'AGENTE VINTE')",
    "insert into vorna_ven.entidade (id_entidade, codigo_entidade, fantasia) values (110, 10, 'CLIENTE DEZ')",
    "insert into vorna_ven.entidade (id_entidade, codigo_entidade, fantasia) values (111, 11, 'CLIENTE ONZE')",
    "insert into vorna_fin.representante (codigo_representante, id_entidade, razao_social, nome_fantasia, tipo_agente, "
    "venda_padrao, desconto_promocional, desconto_concedido, desconto_especial) "
    "values (20, 120, 'AGENTE VINTE LTDA', 'AGENTE VINTE', 'R', 'N', 0, 0, 0)",
    "insert into vorna_fin.regiao_venda (sequencial_regiao_venda, nome) values (5, 'SUL')",
    "insert into vorna_fin.situacao_cliente (sequencial_situacao_cliente, descricao) values (3, 'LIBERADO')",
    "insert into vorna_fin.cliente (codigo_cliente, razao_social, id_entidade, sequencial_regiao_venda, "
    "sequencial_situacao_cliente, limite_credito) values (10, 'CLIENTE DEZ LTDA', 110, 5, 3, 1000)",
    "insert into vorna_fin.cliente (codigo_cliente, razao_social, id_entidade, sequencial_regiao_venda, "
    "sequencial_situacao_cliente) values (11, 'CLIENTE ONZE LTDA', 111, 5, 3)",
    "insert into vorna_fin.cliente_representante (codigo_cliente, codigo_representante) values (10, 20)",
    "insert into vorna_ven.categoria_pedido (sequencial_categoria_pedido, descricao) values (7, 'REFATURAMENTO')",
    "insert into vorna_ven.categoria_pedido_representante (sequencial_categoria_pedido, codigo_representante) values (7, 20)",
    "insert into vorna_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa) "
    "values (30, 300, 'TABELA 300', 1)",
    "insert into vorna_ven.tabela_preco_representante (sequencial_tabela_preco, codigo_representante) values (30, 20)",
    "insert into vorna_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa) "
    "values (5, 5, 'TABELA CINCO', 1)",
    "insert into vorna_ven.tabela_preco_representante (sequencial_tabela_preco, codigo_representante) values (5, 20)",
    "insert into vorna_ven.item_preco (sequencial_tabela_preco, sequencial_produto) values (5, 101)",
    "insert into vorna_ven.item_preco (sequencial_tabela_preco, sequencial_produto) values (5, 102)",
    "update vorna.config_vorna set utiliza_tabela_preco = 1",
    "insert into vorna_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao) "
    "values (40, 400, '30 DIAS')",
    "insert into vorna_fin.condicao_situacao (sequencial_situacao_cliente, sequencial_condicao_pagamento) values (3, 40)",
    "insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values (50, 'BOLETO', 'CO')",
    "insert into vorna_fin.especie_cobranca_repres (id_especie_cobranca, codigo_representante, pedido_minimo) "
    "values (50, 20, 100)",
    "insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao, peso_bruto, peso_liquido) "
    "values (101, 1010, 'PICANHA CX', 21, 20.5)",
    "insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao, peso_bruto, peso_liquido) "
    "values (102, 1020, 'COSTELA KG', 1, 1)",
    "insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao, peso_liquido, "
    "permite_carregar_producao_dia) values (201, 2010, 'COSTELA JANELA', 1, 1)",
    "insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao, peso_liquido) "
    "values (202, 2020, 'COSTELA PONTA', 1)",
    "insert into vorna_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade) values (101, 201, 2)",
    "insert into vorna_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade) values (101, 202, 3)",
    "insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante, "
    "data_emissao, situacao, sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento, "
    "id_especie_cobranca, sequencial_regiao_venda, mercado, pedido_cliente) "
    "values (5001, 5001, 1, 10, 20, to_date('03/02/2025', 'dd/mm/yyyy'), 'F', 7, 30, 40, 50, 5, 'I', 'PC-1')",
};

class PedidoDevolucaoBase : public CopiaBancoHost {
protected:
    void SetUp() override {
        static TDbConnection& modelo = CriaModelo({std::begin(kDadosPedido), std::end(kDadosPedido)});
        AbreCopia(modelo);
        SetServerClock(EncodeDateTime(2025, 3, 10, 10, 30, 0));
        SetWorkstationClock(EncodeDateTime(2025, 3, 10, 9, 0, 0));
        tela = std::make_unique<TF_DevolucaoMercadoria>();
        ContextoDevolucao& c = tela->contexto;
        c.codigo_empresa = 1;
        c.tipo_operacao = 1;
        c.sequencial_pedido = 5001;
        c.codigo_cliente = 10;
        c.id_devolucao_pedido = 77;
        c.sequencial_transportadora = 15;
        c.placa_veiculo = "ABC1D23";
        c.numero_lacre = "L-0042";
        Devolvido(101, "U", 3, 40, "CX", 10.00, 9.80);
        Devolvido(102, "P", 0, 40, "", 0, 0);
        assistente = std::make_unique<TF_DevolucaoMercadoriaAssistente>();
        assistente->Contexto = &c;
    }
    void TearDown() override {
        assistente.reset();
        tela.reset();
        ResetServerClock();
        ResetWorkstationClock();
        FrameDatabase::TearDown();
    }
    void Devolvido(double produto, const char* unidade, double caixas, double quantidade, const char* faturamento,
                   double unitario, double tabela) {
        TClientDataSet& i = *tela->contexto.itens_devolucao;
        i.Append();
        i.FieldByName("SEQUENCIAL_PRODUTO")->SetAsFloat(produto);
        i.FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString(unidade);
        i.FieldByName("QUANTIDADE_CAIXAS")->SetAsFloat(caixas);
        i.FieldByName("QUANTIDADE")->SetAsFloat(quantidade);
        i.FieldByName("UNIDADE_MEDIDA_FATURAMENTO")->SetAsString(faturamento);
        i.FieldByName("VALOR_UNITARIO")->SetAsFloat(unitario);
        i.FieldByName("VALOR_UNITARIO_TABELA")->SetAsFloat(tabela);
        i.Post();
    }
    TQuery& QPedido() { return *assistente->Q_Pedido; }
    // The assistant's order step: its order dataset on the returned order, key list 0 emptied, the
    // order entry shown for a new order. The script must close it.
    void NovoPedido(UiDriver& ui) {
        QPedido().Close();
        QPedido().ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(tela->contexto.sequencial_pedido);
        QPedido().Open();
        LimpaClausulaIn(0);
        auto form = std::make_unique<TF_DevolucaoDigitacaoPedido>(assistente.get());
        form->NovoRegistro(QPedido());
        form.reset();
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
    // The approval detail's view of an existing order (no return behind it).
    void MostraPedido(UiDriver& ui, double pedido) {
        assistente->Contexto = nullptr;
        QPedido().Close();
        QPedido().ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
        QPedido().Open();
        auto form = std::make_unique<TF_DevolucaoDigitacaoPedido>(assistente.get());
        form->AlteraRegistro(QPedido());
        form.reset();
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }

public:
    static TF_DevolucaoDigitacaoPedido& Digitacao(TCustomForm& f) { return static_cast<TF_DevolucaoDigitacaoPedido&>(f); }
    // The header as the user types it. Under the fixture's filter the agent exit leaves the agent's
    // code to the user (the client exit fills the client's); `mesmoDia` answers Yes to the client
    // exit's question about another order of the client today.
    static void Cabecalho(UiDriver& ui, bool mesmoDia = false) {
        ui.SetText("DBEdit1", "20")
            .SetText("DBEdit4", "10")
            .Do("agent code", [](TCustomForm& f) {
                Digitacao(f).MainTable->FieldByName("CODIGO_REPRESENTANTE")->SetAsFloat(20);
            })
            .SetText("DBEdit3", "7");
        if (mesmoDia) ui.AnswerMessage(mbYes, kMesmoDia);
        ui.SetText("DBEdit5", "5").SetText("DBEdit6", "400").SetText("DBEdit11", "50");
    }
    // The same header written straight into the order row, no exit rule running: the order's own
    // rules alone decide when it is posted.
    static void CabecalhoNaLinha(UiDriver& ui) {
        ui.Do("header", [](TCustomForm& f) {
            TDataSet& p = *Digitacao(f).MainTable;
            const std::pair<const char*, double> campos[] = {
                {"CODIGO_ENTIDADE_REPRESENTANTE", 20}, {"CODIGO_REPRESENTANTE", 20}, {"CODIGO_ENTIDADE_CLIENTE", 10},
                {"CODIGO_CLIENTE", 10},  {"SEQUENCIAL_CATEGORIA_PEDIDO", 7}, {"NUMERO_TABELA", 5},
                {"CODIGO_CONDICAO_PAGAMENTO", 400}, {"ID_ESPECIE_COBRANCA", 50}};
            for (const auto& [campo, valor] : campos) p.FieldByName(campo)->SetAsFloat(valor);
        });
    }
    static constexpr const char* kMesmoDia = "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?";

    std::string Vinculos() {
        return Rows("select id_devolucao_pedido, sequencial_pedido from vorna_ven.devolucao_pedido_refaturado order by 1, 2");
    }

    std::unique_ptr<TF_DevolucaoMercadoria> tela;
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> assistente;
};

}  // namespace vorna::test
