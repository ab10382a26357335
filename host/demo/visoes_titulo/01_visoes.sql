-- The receivable detail's views, set up when the views job begins, after every other job: title
-- 1003/1 (5101) sold to a factoring company in bordero 901 (portfolio 109), and two commission
-- entries of agent 12 on title 1002/3, the complementary title whose cash receipt the receipts job
-- cancelled (its conversion from 1002/2 and that cancellation are the other jobs').
insert into vorna_fin.factoring (codigo_factoring, razao_social) values (901, 'Fomento Paulista de Crédito Ltda');
insert into vorna_fin.bordero (sequencial_bordero, codigo_empresa, data, codigo_carteira, codigo_factoring, taxa,
  custo_registro, valor_bruto, valor_juros, valor_tarifa, recompra, outras_taxas, valor_liquido)
values (901, 1, to_date('20/03/2025', 'dd/mm/yyyy'), 109, 901, 2.5, 4.9, 1234.56, 30.86, 4.9, 0, 0, 1198.8);
update vorna_fin.titulo_receber set sequencial_bordero = 901 where sequencial_titulo_receber = 5101;

insert into vorna_fin.especie_comissao (sequencial_especie_comissao, codigo_especie_comissao, descricao, operacao)
values (901, 'FAT', 'Comissão sobre faturamento', 'C'),
       (902, 'EST', 'Estorno de comissão', 'D');
insert into vorna_fin.tipo_comissao (id_tipo_comissao, descricao) values (901, 'Por título');
insert into vorna_fin.conta_corrente_agente (id_conta_corrente_agente, codigo_empresa, codigo_representante,
  sequencial_especie_comissao, id_tipo_comissao, sequencial_titulo_receber, data_criacao, usuario, data, status,
  tipo_liberacao, documento, valor_base, aliquota_comissao, valor)
select 901, 1, 12, 901, 901, t.sequencial_titulo_receber, trunc(sysdate), 'VORNA', null, 'PENDENTE', 'B',
       t.numero_titulo, t.valor, 5, round(t.valor * 0.05, 2)
  from vorna_fin.titulo_receber t where t.numero_titulo = '1002/3';
insert into vorna_fin.conta_corrente_agente (id_conta_corrente_agente, codigo_empresa, codigo_representante,
  sequencial_especie_comissao, id_tipo_comissao, sequencial_titulo_receber, data_criacao, usuario, data, status,
  tipo_liberacao, documento, valor_base, aliquota_comissao, valor)
select 902, 1, 12, 902, 901, t.sequencial_titulo_receber, trunc(sysdate), 'VORNA', trunc(sysdate), 'LIBERADO', 'B',
       t.numero_titulo, t.valor, 5, -round(t.valor * 0.05, 2)
  from vorna_fin.titulo_receber t where t.numero_titulo = '1002/3';

-- A Serasa PEFIN communication of title 1002/1 with its own boleto, in the bureau's remittance 15,
-- closed yesterday: the boleto is printed from a temporary title that goes again.
insert into vorna_fin.serasa_pefin (id_serasa_pefin, numero_remessa, data_fechamento, usuario_fechamento)
values (901, 15, trunc(sysdate) - 1, 'VORNA');
insert into vorna_fin.serasa_pefin_item (id_serasa_pefin_item, id_serasa_pefin, indicador_tipo_comunicado, codigo_empresa,
  data_emissao, data_vencimento, valor_boleto, id_especie_cobranca, numero_titulo, data_base)
values (901, 901, 'B', 1, trunc(sysdate) - 1, trunc(sysdate) + 10, 1290.35, 1, 'PEFIN-15', trunc(sysdate) - 1);
insert into vorna_fin.serasa_pefin_item_documento (id_serasa_pefin_item_documento, id_serasa_pefin_item,
  sequencial_titulo_receber)
values (901, 901, 5004);
