-- The payment modality demo: a supplier with its own account at Itaú (branch 812-1, account
-- 54321-3, savings) and a payable title of 1.000,00 of it, whose first modality row the demo
-- enters through the payable detail.
insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, codigo_banco, codigo_agencia,
                                  digito_agencia, conta_corrente_fornecedor, digito_conta_corrente, tipo_conta)
values (9501, 'Ferragens Modelo Ltda', 'J', '52.741.963/0001-40', 341, 812, '1', 54321, '3', '2');
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,
                                    data_emissao, data_vencimento, valor, codigo_favorecido)
values (9501, 1, 9501, 'NF-9501', trunc(sysdate) - 5, trunc(sysdate) + 25, 1000.00, 0);
-- Itaú pays electronically: the modality editor accepts it as the paying bank only with its
-- remittance routine (the remittance data adds its layout).
insert into vorna_fin.banco (codigo_banco, nome)
select 341, 'Itaú' from dual where not exists (select 1 from vorna_fin.banco where codigo_banco = 341);
update vorna_fin.banco set remessa_pagamento_eletronico = 'ex_gera_pagamento_eletronico_itau' where codigo_banco = 341;
-- The title's local company, the payer of its modality rows.
update vorna_fis.empresa set tipo_pessoa = nvl(tipo_pessoa, 'J') where codigo_empresa = 1;
update vorna_fin.titulo_pagar set codigo_empresa_local = 1 where sequencial_titulo_pagar = 9501;
