-- The boleto-registration demo: a second Itaú account of company 1 whose remittance kind ("PM")
-- sends its boletos through the outside registration service, with an observation of its own in
-- the placeholders the service's message lines know, and one open title on it.
insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, codigo_banco,
  numero_conta, digito, numero_boleto, nosso_numero_ini, nosso_numero_fim, flag_mensagem, quantidade_resta_msg,
  codigo_cedente, digito_cedente, aceite_cobranca, utiliza_cobrebemx, utiliza_observacao_boleto, observacao_boleto,
  tipo_remessa, tipo_impressao_plugboleto)
values (342, 341, 1, 341, '8901', '2', 5000, 5001, 9999, 1, 100, '08901', '2', 'N', 0, 1,
  'Após o vencimento cobrar multa de R$ <valor_multa>. <dias protesto>. Pedido <numero pedido>, nota fiscal <numero nota>.',
  'PM', 0);

insert into vorna_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
  id_especie_cobranca, codigo_banco, sequencial_conta_corrente, numero_titulo, data_emissao, data_vencimento_original,
  data_vencimento, valor, multa, mora_diaria, desconto, origem)
values (5006, 1, 1, 1001, 1, 341, 342, '1002/5', to_date('10/03/2025', 'dd/mm/yyyy'), to_date('15/04/2025', 'dd/mm/yyyy'),
  to_date('15/04/2025', 'dd/mm/yyyy'), 2345.67, 2, 0, 0, 'F');
insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
values (vorna_fin.sq_relacionamento_titulo_receb.nextval, 5006, 8001, 7001);

-- The account's pair with the species, still in homologation, as the administrator created it:
-- the title's boleto may be asked for, and the service is used in its homologation environment.
insert into vorna_fin.homologacao_boleto (id_homologacao_boleto, sequencial_conta_corrente, id_especie_cobranca)
values (3, 342, 1);
