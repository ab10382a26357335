-- A return of goods to re-bill: order 8601 of client 8610 through agent 8620 was returned (return
-- 8650); the re-billing order takes the agent's category, price table, payment condition and
-- species, and the client's sales region. Its keys come from the company's own order sequence.
create sequence vorna_ven.sq_pedido_demo start with 8701 increment by 1;
update vorna_ven.parametros set sq_pedido = 'VORNA_VEN.SQ_PEDIDO_DEMO', filtro_categoria_pedido = 0,
  habilita_criterio_faturamento = 1 where codigo_empresa = 1;
update vorna.config_vorna set controla_numeracao_pedido = 1;

insert into vorna_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, ativa)
  values (8620, 8620, 'REPRESENTACOES OESTE LTDA', 'OESTE REPRESENTACOES', 1);
insert into vorna_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, ativa)
  values (8610, 8610, 'MERCADO CENTRAL DE CARNES LTDA', 'MERCADO CENTRAL', 1);
insert into vorna_fin.representante (codigo_representante, id_entidade, razao_social, nome_fantasia, tipo_agente,
  venda_padrao, desconto_promocional, desconto_concedido, desconto_especial)
  values (8620, 8620, 'REPRESENTACOES OESTE LTDA', 'OESTE REPRESENTACOES', 'R', 'N', 0, 0, 0);
insert into vorna_fin.regiao_venda (sequencial_regiao_venda, nome) values (86, 'OESTE');
insert into vorna_fin.situacao_cliente (sequencial_situacao_cliente, descricao) values (86, 'LIBERADO');
insert into vorna_fin.cliente (codigo_cliente, razao_social, id_entidade, sequencial_regiao_venda,
  sequencial_situacao_cliente, limite_credito, limite_pedido)
  values (8610, 'MERCADO CENTRAL DE CARNES LTDA', 8610, 86, 86, 5000, 2000);
insert into vorna_fin.cliente_representante (codigo_cliente, codigo_representante) values (8610, 8620);

insert into vorna_ven.categoria_pedido (sequencial_categoria_pedido, descricao, gera_consistencia_entrada)
  values (86, 'REFATURAMENTO', 0);
insert into vorna_ven.categoria_pedido_representante (sequencial_categoria_pedido, codigo_representante) values (86, 8620);
insert into vorna_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa)
  values (86, 860, 'TABELA OESTE', 1);
insert into vorna_ven.tabela_preco_representante (sequencial_tabela_preco, codigo_representante) values (86, 8620);
insert into vorna_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao)
  values (86, 860, '28 DIAS');
insert into vorna_fin.condicao_situacao (sequencial_situacao_cliente, sequencial_condicao_pagamento) values (86, 86);
insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values (86, 'CARTEIRA', 'CA');
insert into vorna_fin.especie_cobranca_repres (id_especie_cobranca, codigo_representante, pedido_minimo)
  values (86, 8620, 0);

insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao, peso_bruto, peso_liquido)
  values (8631, 8631, 'PICANHA RESFRIADA CX', 21.0, 20.5);
insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao, peso_bruto, peso_liquido)
  values (8632, 8632, 'COSTELA BOVINA KG', 1, 1);
insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante,
  data_emissao, situacao, sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento,
  id_especie_cobranca, sequencial_regiao_venda)
  values (8601, 8601, 1, 8610, 8620, to_date('03/02/2025', 'dd/mm/yyyy'), 'F', 86, 86, 86, 86, 86);

-- The entry takes agents and clients by sales region, and prices items against their price table:
-- both returned products are in the agent's table (the host's price package gives their floors).
update vorna_ven.parametros set filtro_digitacao_pedido = 'R' where codigo_empresa = 1;
update vorna.config_vorna set utiliza_tabela_preco = 1;
insert into vorna_fin.regiao_representante (codigo_representante, sequencial_regiao_venda) values (8620, 86);
insert into vorna_fin.regiao_usuario (sequencial_regiao_venda, usuario) values (86, 'VORNA');
insert into vorna_ven.item_preco (sequencial_tabela_preco, sequencial_produto) values (86, 8631);
insert into vorna_ven.item_preco (sequencial_tabela_preco, sequencial_produto) values (86, 8632);
