-- The payables browser's demo: supplier 9301 with four titles of company 1 (one open and paid in
-- part, one overdue, two settled; every payment a transfer from account 341, the two settled
-- titles' receipts printed by the demo), a title kind the demo user may use, and the demo user
-- allowed to see every user's titles. The payable titles the modality and cost demos open through
-- the browser get the currency, kind, collection place and creator it lists by.
insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia, tipo_pessoa, cgc)
values (9301, 'Fornecedor Alfa Ltda', 'Alfa', 'J', '22.333.444/0001-05');
insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (9300, 'DUP', 'Duplicata');
insert into vorna_fin.especie_titulo_usuario (id_especie_titulo, usuario) values (9300, 'VORNA');
-- A save finds a kind by its code: the demo user may also use the cheque demo's DUP.
insert into vorna_fin.especie_titulo_usuario (id_especie_titulo, usuario) values (85, 'VORNA');
update vorna_rh.funcionario set visualizar_titulo_pagar = 1 where username = 'VORNA';
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
  numero_titulo, sequencial_especie_titulo, codigo_indice, data_emissao, data_vencimento_original, data_vencimento, valor,
  valor_pago, data_baixa, usuario_criacao, situacao_aprovacao, origem)
values (9301, 1, 1, 9301, 'NF-9301', 9300, 1, trunc(sysdate) - 10, trunc(sysdate) + 10, trunc(sysdate) + 10, 1234.56,
        0, null, 'VORNA', 'N', 'D'),
       (9302, 1, 1, 9301, 'NF-9302', 9300, 1, trunc(sysdate) - 40, trunc(sysdate) - 9, trunc(sysdate) - 9, 800,
        0, null, 'VORNA', 'A', 'D'),
       (9303, 1, 1, 9301, 'NF-9303', 9300, 1, trunc(sysdate) - 50, trunc(sysdate) - 20, trunc(sysdate) - 20, 500,
        500, trunc(sysdate) - 5, 'VORNA', 'A', 'D'),
       (9304, 1, 1, 9301, 'NF-9304', 9300, 1, trunc(sysdate) - 30, trunc(sysdate) - 2, trunc(sysdate) - 2, 320,
        320, trunc(sysdate) - 2, 'VORNA', 'A', 'D');
insert into vorna_fin.movimento_bancario (sequencial_movimento_bancario, codigo_empresa, sequencial_conta_corrente, data,
  codigo_especie_movimento, documento, valor, nominal)
values (9303, 1, 341, trunc(sysdate) - 5, 'TED', '000457', 500, 'Fornecedor Alfa Ltda'),
       (9304, 1, 341, trunc(sysdate) - 2, 'TED', '000458', 320, 'Fornecedor Alfa Ltda'),
       (9305, 1, 341, trunc(sysdate) - 2, 'TED', '000459', 234.56, 'Fornecedor Alfa Ltda');
-- The settled titles' payments are of a kind that pays titles: the receipt layouts that ask for
-- the payment's date find it.
insert into vorna_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber, pagar)
values (9300, 'Transferência', 'B', 0, 1);
insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto, valor_liquido,
  data, moeda_pagamento, codigo_tipo_baixa)
values (9303, 9303, 500, 500, trunc(sysdate) - 5, 1, 9300),
       (9304, 9304, 320, 320, trunc(sysdate) - 2, 1, 9300),
       (9301, 9305, 234.56, 234.56, trunc(sysdate) - 2, 1, null);
-- The browser offers its payment receipts.
update vorna.config_vorna set recibo_titulo_pagar = 1;
update vorna_fin.titulo_pagar
   set codigo_empresa_local = nvl(codigo_empresa_local, codigo_empresa), codigo_indice = nvl(codigo_indice, 1),
       sequencial_especie_titulo = nvl(sequencial_especie_titulo, 9300), usuario_criacao = nvl(usuario_criacao, 'VORNA')
 where sequencial_titulo_pagar in (9501, 9502, 9503, 9511);
