-- The bar-code demo of the payment modality editor: two more payable titles of the demo supplier,
-- one to be paid through Banco do Brasil by settling an Itaú boleto of 2.345,68, the other through
-- Bradesco (its CNAB 240 layout) by a utility bill of 187,43 due 20/03/2026. Both banks pay
-- electronically (the remittance data adds their layouts).
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,
                                    data_emissao, data_vencimento, valor, codigo_favorecido, codigo_empresa_local)
values (9502, 1, 9501, 'NF-9502', to_date('01/03/2026', 'dd/mm/yyyy'), to_date('07/07/2026', 'dd/mm/yyyy'), 2345.68, 0, 1);
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,
                                    data_emissao, data_vencimento, valor, codigo_favorecido, codigo_empresa_local)
values (9503, 1, 9501, 'CONTA-9503', to_date('01/03/2026', 'dd/mm/yyyy'), to_date('20/03/2026', 'dd/mm/yyyy'), 187.43, 0, 1);
insert into vorna_fin.banco (codigo_banco, nome)
select 1, 'Banco do Brasil' from dual where not exists (select 1 from vorna_fin.banco where codigo_banco = 1);
insert into vorna_fin.banco (codigo_banco, nome)
select 237, 'Bradesco' from dual where not exists (select 1 from vorna_fin.banco where codigo_banco = 237);
update vorna_fin.banco set remessa_pagamento_eletronico = 'ex_gera_pagamento_eletronico_brasil' where codigo_banco = 1;
update vorna_fin.banco set remessa_pagamento_eletronico = 'ex_gera_pagamento_eletronico_bradescocnab240' where codigo_banco = 237;
