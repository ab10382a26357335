-- The return the returns assistant processes in the demo: order 8601 (86_pedido_devolucao.sql) came
-- back whole for re-billing, damaged in transport. Its invoice, its two items with the boxes shipped
-- for them, its open title, and the company's instruction for a full return.
insert into vorna_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao, ativo)
  values (88, 'AVARIA NO TRANSPORTE', 1);
update vorna_ven.pedido set situacao = 'A' where sequencial_pedido = 8601;
insert into vorna_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, codigo_empresa, codigo_cliente,
  data_emissao, sequencial_pedido, valor_total)
  values (8801, 18801, '1', 1, 8610, to_date('04/02/2025', 'dd/mm/yyyy'), 8601, 1410);

-- Three boxes of picanha (units of 20,5 kg) and two boxes of ribs sold by the kilo.
insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
  valor_unitario, tipo_unidade_medida, unidade_medida_faturamento, valor_unitario_tabela, desconto)
  values (8811, 8601, 8631, 3, 10.00, 'U', 'CX', 9.80, 15);
insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
  valor_unitario, tipo_unidade_medida, desconto)
  values (8812, 8601, 8632, 40, 12.50, 'P', 5);
insert into vorna_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto,
  peso, quantidade) values (88101, 8811, 880001, 8631, 20.5, 1);
insert into vorna_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto,
  peso, quantidade) values (88102, 8811, 880002, 8631, 20.5, 1);
insert into vorna_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto,
  peso, quantidade) values (88103, 8811, 880003, 8631, 20.5, 1);
insert into vorna_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto,
  peso, quantidade) values (88104, 8812, 880004, 8632, 19.8, 1);
insert into vorna_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto,
  peso, quantidade) values (88105, 8812, 880005, 8632, 20.2, 1);

insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,
  codigo_cliente, codigo_empenho, sequencial_especie_titulo, valor, data_emissao, data_vencimento_original,
  data_vencimento, origem, codigo_indice)
  values (8861, 'DEV-8601', 1, 1, 8610, 10, 1, 1410, to_date('04/02/2025', 'dd/mm/yyyy'),
  to_date('06/03/2025', 'dd/mm/yyyy'), to_date('06/03/2025', 'dd/mm/yyyy'), 'F', 1);
insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber,
  sequencial_pedido, sequencial_nota_saida) values (8861, 8861, 8601, 8801);

insert into vorna_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento,
  complemento, visivel_titulo_receber, atualiza_titulo, necessita_aprovacao, gera_remessa)
  values (88, 'ABATIMENTO POR DEVOLUCAO INTEGRAL', null, 'C', 1, 1, 0, 0, 1);
update vorna_fin.parametros set codigo_instrucao_integral = 88 where codigo_empresa = 1;

-- The return paid back by a payable title: order 8602 of the same client, invoiced for 16 kg of
-- ribs, came back in part; the client is also a supplier of the company (by its entity), the
-- creditor of the title.
insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante,
  data_emissao, situacao, sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento,
  id_especie_cobranca, sequencial_regiao_venda)
  values (8602, 8602, 1, 8610, 8620, to_date('05/02/2025', 'dd/mm/yyyy'), 'A', 86, 86, 86, 86, 86);
insert into vorna_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, codigo_empresa, codigo_cliente,
  data_emissao, sequencial_pedido, valor_total)
  values (8802, 18802, '1', 1, 8610, to_date('06/02/2025', 'dd/mm/yyyy'), 8602, 200);
insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
  valor_unitario, tipo_unidade_medida, desconto)
  values (8821, 8602, 8632, 16, 12.50, 'P', 2);
insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia, tipo_pessoa, cgc, id_entidade,
  situacao, bloqueado)
  values (8610, 'MERCADO CENTRAL DE CARNES LTDA', 'MERCADO CENTRAL', 'J', '12.345.678/0001-95', 8610, 'A', 0);
