-- The invoice prints of the demo, also the data of their tests: Banco do Brasil (1) with the
-- duplicata species 2 ('DM', minimum boleto value 50,00 and a fee of 2,50), agent 12, the state
-- registration and billing address of client 1001, and invoice 1003 (exit 11/03/2025) with three
-- open titles 5101 to 5103 of 1.234,56, 2.000,00 and 850,40 due 10/04, 10/05 and 10/06/2025, their
-- duplicatas generated ('G'), title 5101 with two invoice-note lines.
update vorna.config_vorna set codigo_cooperativa = 0, impressao_vencimento_fat = 'V';

update vorna_fin.cliente set inscricao_estadual = '110.042.490.114', endereco_cobranca = 'Rua do Ferro',
  numero_cobranca = '100', bairro_cobranca = 'Centro', cep_cobranca = '06010-120'
where codigo_cliente = 1001;

insert into vorna_fin.banco (codigo_banco, nome) values (1, 'Banco do Brasil');
insert into vorna_fin.representante (codigo_representante, razao_social, nome_fantasia, tipo_agente)
values (12, 'Representações Paulistas Ltda', 'Rep. Paulistas', 'N');
insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, percentual_mora_diaria,
  multa, valor_minimo_boleto, taxa_adicional, observacao)
values (3, 'Duplicata Banco do Brasil', 'DM', 1, 3.3, 2, 50, 2.5, 'Cobrança simples, sem registro');

insert into vorna_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, codigo_empresa, codigo_cliente, data_emissao,
  data_saida)
values (7003, 1003, '1', 1, 1001, to_date('10/03/2025', 'dd/mm/yyyy'), to_date('11/03/2025', 'dd/mm/yyyy'));
insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante, data_emissao)
values (8003, 503, 1, 1001, 12, to_date('06/03/2025', 'dd/mm/yyyy'));

insert into vorna_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
  codigo_representante, id_especie_cobranca, codigo_banco, numero_titulo, data_emissao, data_vencimento_original,
  data_vencimento, valor, multa, mora_diaria, desconto, situacao_duplicata, origem)
values (5101, 1, 1, 1001, 12, 3, 1, '1003/1', to_date('10/03/2025', 'dd/mm/yyyy'), to_date('10/04/2025', 'dd/mm/yyyy'),
  to_date('10/04/2025', 'dd/mm/yyyy'), 1234.56, 2, 1.23, 0, 'G', 'F');
insert into vorna_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
  codigo_representante, id_especie_cobranca, codigo_banco, numero_titulo, data_emissao, data_vencimento_original,
  data_vencimento, valor, multa, mora_diaria, desconto, situacao_duplicata, origem)
values (5102, 1, 1, 1001, 12, 3, 1, '1003/2', to_date('10/03/2025', 'dd/mm/yyyy'), to_date('10/05/2025', 'dd/mm/yyyy'),
  to_date('10/05/2025', 'dd/mm/yyyy'), 2000, 2, 2, 0, 'G', 'F');
insert into vorna_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
  codigo_representante, id_especie_cobranca, codigo_banco, numero_titulo, data_emissao, data_vencimento_original,
  data_vencimento, valor, multa, mora_diaria, desconto, situacao_duplicata, origem)
values (5103, 1, 1, 1001, 12, 3, 1, '1003/3', to_date('10/03/2025', 'dd/mm/yyyy'), to_date('10/06/2025', 'dd/mm/yyyy'),
  to_date('10/06/2025', 'dd/mm/yyyy'), 850.40, 2, 0.85, 0, 'G', 'F');
insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
values (vorna_fin.sq_relacionamento_titulo_receb.nextval, 5101, 8003, 7003);
insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
values (vorna_fin.sq_relacionamento_titulo_receb.nextval, 5102, 8003, 7003);
insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
values (vorna_fin.sq_relacionamento_titulo_receb.nextval, 5103, 8003, 7003);

insert into vorna_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber, observacao1,
  observacao2, observacao3, observacao4)
values (vorna_fin.sq_titulo_receber_observacao.nextval, 5101, '10', '1003', '1', 1234.56);
insert into vorna_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber, observacao1,
  observacao2, observacao3, observacao4)
values (vorna_fin.sq_titulo_receber_observacao.nextval, 5101, '10', '1004', '1', 310);
