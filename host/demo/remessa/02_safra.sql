-- Safra (account 102): batch 201 pays a TED to a Bradesco account, a cheque and a boleto. The
-- bank's file takes the first 14 characters of the account's CNPJ, kept here as digits.
update vorna_fin.conta_corrente set cnpj = '11222333000181' where sequencial_conta_corrente = 102;

insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor, tipo_documento)
values (201, 1, 1, '4567-8/1', trunc(sysdate) - 30, trunc(sysdate), trunc(sysdate), 1200.00, 'NF');
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor, tipo_documento)
values (202, 1, 2, 'RPA-202', trunc(sysdate) - 20, trunc(sysdate), trunc(sysdate), 80.00, 'RC');
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor, tipo_documento, abatimento)
values (203, 1, 1, 'NF-203', trunc(sysdate) - 10, trunc(sysdate), trunc(sysdate), 300.00, 'DP', 5.00);

insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor, indicativo_forma_pagamento,
       valor_documento, valor)
values (201, 201, 'TED', 237, '3456', '1', '98765', '4', '01', 1200.00, 1200.00);
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       indicativo_forma_pagamento, valor_documento, valor)
values (202, 202, 'CHQ', '02', 80.00, 80.00);
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       codigo_banco_fornecedor, indicativo_forma_pagamento, nosso_numero, codigo_barra_boleto, valor_documento, valor)
values (203, 203, 'COB', 341, '03', '00000000000000012345', '34191000000300001090000012345678901234560000', 300.00, 300.00);

insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, sequencial_conta_corrente,
                                            data, data_pagamento, usuario, situacao, tipo, remessa_pix)
values (201, 201, 1, 102, trunc(sysdate), trunc(sysdate), 'VORNA', 'A', 'E', 0);

insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (201, 201, 201, 201);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (202, 201, 202, 202);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (203, 201, 203, 203);
