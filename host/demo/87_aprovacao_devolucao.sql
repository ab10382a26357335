-- The return reasons register and a return under approval: the sectors that answer for returns,
-- two reasons, and title 8811 of order 8801 (client 8610, agent 8620), invoiced twice, protested,
-- whose returned items carry discounts and whose agent has two commission credits and one debit.
insert into vorna_ven.setor_ocorrencia_devolucao (id_setor_ocorrencia_devolucao, descricao) values (1, 'COMERCIAL');
insert into vorna_ven.setor_ocorrencia_devolucao (id_setor_ocorrencia_devolucao, descricao) values (2, 'EXPEDIÇÃO');
insert into vorna_ven.setor_ocorrencia_devolucao (id_setor_ocorrencia_devolucao, descricao) values (3, 'LOGÍSTICA');
insert into vorna_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao, quebra_peso, confirmar_motivo,
  id_setor_ocorrencia_devolucao, ativo)
  values (vorna_ven.sq_motivo_devolucao_venda.nextval, 'PRODUTO FORA DA TEMPERATURA', 0, 1, 2, 1);
insert into vorna_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao, quebra_peso, confirmar_motivo,
  id_setor_ocorrencia_devolucao, ativo)
  values (vorna_ven.sq_motivo_devolucao_venda.nextval, 'QUEBRA DE PESO NA CÂMARA', 1, 0, 2, 1);

insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante,
  data_emissao, situacao, sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento,
  id_especie_cobranca, sequencial_regiao_venda)
  values (8801, 8801, 1, 8610, 8620, to_date('10/02/2025', 'dd/mm/yyyy'), 'F', 86, 86, 86, 86, 86);
insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
  valor_unitario, quantidade_devolvida, desconto, codigo_motivo_devolucao, tipo_devolucao)
  values (88011, 8801, 8631, 10, 10, 2, 20.50, 1, 'D');
insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
  valor_unitario, quantidade_devolvida, desconto, codigo_motivo_devolucao, tipo_devolucao)
  values (88012, 8801, 8632, 40, 12, 3.5, 42, 2, 'Q');
insert into vorna_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, codigo_empresa, codigo_cliente,
  data_emissao, sequencial_pedido) values (8821, 120031, '1', 1, 8610, to_date('10/02/2025', 'dd/mm/yyyy'), 8801);
insert into vorna_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, codigo_empresa, codigo_cliente,
  data_emissao, sequencial_pedido) values (8822, 120032, '1', 1, 8610, to_date('11/02/2025', 'dd/mm/yyyy'), 8801);

insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,
  codigo_cliente, codigo_representante, valor, data_emissao, data_vencimento, data_vencimento_original, origem, manual)
  values (8811, '120031/1', 1, 1, 8610, 8620, 1540, to_date('10/02/2025', 'dd/mm/yyyy'),
          to_date('12/03/2025', 'dd/mm/yyyy'), to_date('12/03/2025', 'dd/mm/yyyy'), 'T', 0);
insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber,
  sequencial_pedido, sequencial_nota_saida) values (8831, 8811, 8801, 8821);
insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber,
  sequencial_pedido, sequencial_nota_saida) values (8832, 8811, 8801, 8822);
insert into vorna_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
  codigo_instrucao_cobranca, data, usuario_criacao, observacao)
  values (8841, 8811, 91, to_date('20/03/2025', 'dd/mm/yyyy'), 'VORNA', 'Protesto suspenso até a devolução ser aprovada');

insert into vorna_fin.especie_comissao (sequencial_especie_comissao, codigo_especie_comissao, descricao, operacao)
  values (8851, 'VEN', 'COMISSÃO DE VENDA', 'C');
insert into vorna_fin.especie_comissao (sequencial_especie_comissao, codigo_especie_comissao, descricao, operacao)
  values (8852, 'DEV', 'ESTORNO POR DEVOLUÇÃO', 'D');
insert into vorna_fin.conta_corrente_agente (id_conta_corrente_agente, codigo_empresa, codigo_representante,
  sequencial_especie_comissao, sequencial_pedido, data_criacao, usuario, data, tipo_liberacao, documento, valor_base,
  aliquota_comissao, valor)
  values (8861, 1, 8620, 8851, 8801, to_date('10/02/2025', 'dd/mm/yyyy'), 'VORNA', to_date('12/03/2025', 'dd/mm/yyyy'),
          'C', 'NF 120031', 1100, 3, 33);
insert into vorna_fin.conta_corrente_agente (id_conta_corrente_agente, codigo_empresa, codigo_representante,
  sequencial_especie_comissao, sequencial_pedido, data_criacao, usuario, data, tipo_liberacao, documento, valor_base,
  aliquota_comissao, valor)
  values (8862, 1, 8620, 8851, 8801, to_date('11/02/2025', 'dd/mm/yyyy'), 'VORNA', to_date('12/03/2025', 'dd/mm/yyyy'),
          'C', 'NF 120032', 440, 3, 13.20);
insert into vorna_fin.conta_corrente_agente (id_conta_corrente_agente, codigo_empresa, codigo_representante,
  sequencial_especie_comissao, sequencial_pedido, data_criacao, usuario, tipo_liberacao, documento, valor_base,
  aliquota_comissao, valor)
  values (8863, 1, 8620, 8852, 8801, to_date('21/03/2025', 'dd/mm/yyyy'), 'VORNA', 'D', 'DEVOLUÇÃO', 62.50, 3, 1.88);
