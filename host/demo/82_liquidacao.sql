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
