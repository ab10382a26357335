-- The complementary boleto of the demo: the receivable titles' species "DM" and the commitment
-- they are booked to, and the company's instalment separator "/", so that title 5002 ("1002/2")
-- can be turned into a complementary title numbered after its own instalment.
update vorna_fin.parametros set separador_sufixo_parcela = '/' where codigo_empresa = 1;
insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DM', 'Duplicata Mercantil');
insert into vorna_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) values (10, 'Receita de vendas', 1, 1);
update vorna_fin.titulo_receber set sequencial_especie_titulo = 1, codigo_empenho = 10
where sequencial_titulo_receber between 5001 and 5005;
-- The company's withdrawal instruction: a title given it may have its boleto substituted.
insert into vorna_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, tipo_complemento, necessita_aprovacao, complemento,
  visivel_titulo_receber, atualiza_titulo) values (93, 'PEDIDO DE BAIXA', 'N', 0, 0, 1, 0);
update vorna_ven.parametros set codigo_instrucao_cancelamento = 93 where codigo_empresa = 1;
-- Title 5002 names the bank's account itself: the detail's boleto buttons check that account's
-- homologation.
update vorna_fin.titulo_receber set sequencial_conta_corrente = 341 where sequencial_titulo_receber = 5002;
