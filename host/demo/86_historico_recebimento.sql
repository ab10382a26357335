-- The settlement history demo: company 1's invoiced title HIST-1 of 1.500,00, settled by a bank
-- receipt of 1.000,00 into the Itaú account (20/03/2025) and a cash receipt of 500,00 with 12,50
-- of interest (25/03/2025); the national currency shows as "R$".
update vorna_fin.indice set cifra = 'R$' where codigo_indice = 1 and cifra is null;
insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,
  codigo_cliente, codigo_empenho, sequencial_especie_titulo, valor, data_emissao, data_vencimento_original,
  data_vencimento, origem, manual, codigo_indice)
values (8601, 'HIST-1', 1, 1, 1001, 10, 1, 1500, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('20/03/2025', 'dd/mm/yyyy'),
  to_date('20/03/2025', 'dd/mm/yyyy'), 'F', 0, 1);
insert into vorna_fin.movimento_bancario (sequencial_movimento_bancario, codigo_empresa, sequencial_conta_corrente, data,
  codigo_especie_movimento, documento, origem, valor)
values (8601, 1, 341, to_date('20/03/2025', 'dd/mm/yyyy'), 'DEP', '8601', 'R', 1000);
insert into vorna_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, data, usuario,
  codigo_tipo_baixa, valor_bruto, acrescimo1, acrescimo2, desconto1, desconto2, valor_liquido)
values (8601, 8601, to_date('20/03/2025', 'dd/mm/yyyy'), 'VORNA', 2, 1000, 0, 0, 0, 0, 1000);
insert into vorna_fin.recebimento_fatura (sequencial_titulo_receber, data, usuario, codigo_tipo_baixa, valor_bruto,
  acrescimo1, acrescimo2, desconto1, desconto2, valor_liquido, observacao)
values (8601, to_date('25/03/2025', 'dd/mm/yyyy'), 'VORNA', 3, 500, 12.5, 0, 0, 0, 512.5, 'Restante pago no caixa');
