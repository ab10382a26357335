-- The settlement demo: company 1's settlement accounts and switches (fine and interest into
-- addition 1, early-payment discount and abatement into discount 1, both changeable), and the
-- cash kind "A vista" with which the demo settles a title.
insert into vorna_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao)
values (9901, 1, '3.1.9.01', 'Juros e multas recebidos');
insert into vorna_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao)
values (9902, 1, '3.2.9.01', 'Descontos concedidos');
update vorna_fin.parametros
   set rec_acrescimo1 = 9901, rec_desconto1 = 9902,
       rec_acrescimo1_multa = 1, rec_acrescimo1_mora = 1, rec_acrescimo2_multa = 0, rec_acrescimo2_mora = 0,
       rec_desconto1_desconto_ate = 1, rec_desconto2_desconto_ate = 0,
       rec_desconto1_abatimento = 1, rec_desconto2_abatimento = 0,
       rec_acrescimo1_permite_conta = 1, rec_acrescimo1_permite_valor = 1,
       rec_desconto1_permite_conta = 1, rec_desconto1_permite_valor = 1,
       rec_acrescimo2_permite_conta = 0, rec_acrescimo2_permite_valor = 0,
       rec_desconto2_permite_conta = 0, rec_desconto2_permite_valor = 0
 where codigo_empresa = 1;
insert into vorna_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber)
values (3, 'A vista', 'D', 1);

-- Bank receipts: the kind "Banco" into company 1's Itaú account 4567 with the history
-- "Depósito de cobrança" (species DEP, fixed), and the company's own receipt history and index.
insert into vorna_fin.indice (codigo_indice, descricao) values (1, 'Real');
insert into vorna_fin.especie_movimento (codigo_especie_movimento, descricao, tipo) values ('DEP', 'Depósito', 'C');
insert into vorna_fin.historico_bancario (codigo_historico_bancario, descricao, codigo_especie_movimento,
  permite_alterar_especie)
values (20, 'Depósito de cobrança', 'DEP', 0);
update vorna_fis.empresa set codigo_historico_recebimento = 20, codigo_indice = 1 where codigo_empresa = 1;
insert into vorna_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber, sequencial_conta_corrente,
  permite_alterar_conta, codigo_historico_bancario, permite_alterar_historico)
values (2, 'Banco', 'B', 1, 341, 1, 20, 0);
