-- The boleto homologation of the demo: a second Itaú collection species with title 5005 on
-- invoice 1002, and the homologation rows of both species on the default account 341, created as
-- the administrator creates them outside the library (both still in homologation; the demo job
-- homologates species 2 once its settings are stored).
insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira,
  percentual_mora_diaria, multa)
values (2, 'Cobrança Itaú Registrada', 'CO', 341, '109', 3.3, 2.5);

insert into vorna_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
  id_especie_cobranca, codigo_banco, numero_titulo, data_emissao, data_vencimento_original, data_vencimento, valor,
  multa, mora_diaria, desconto, origem)
values (5005, 1, 1, 1001, 2, 341, '1002/4', to_date('10/03/2025', 'dd/mm/yyyy'), to_date('10/05/2025', 'dd/mm/yyyy'),
  to_date('10/05/2025', 'dd/mm/yyyy'), 987.65, 0, 0, 0, 'F');
insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
values (vorna_fin.sq_relacionamento_titulo_receb.nextval, 5005, 8001, 7001);

insert into vorna_fin.homologacao_boleto (id_homologacao_boleto, sequencial_conta_corrente, id_especie_cobranca)
values (1, 341, 1);
insert into vorna_fin.homologacao_boleto (id_homologacao_boleto, sequencial_conta_corrente, id_especie_cobranca)
values (2, 341, 2);

-- The place of payment the Itaú boletos carried when species 2 was homologated.
update vorna_fin.banco set local_pagamento = 'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO' where codigo_banco = 341;
