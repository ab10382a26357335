-- HSBC (account 104): batch 401 pays, in three lots, a DOC/TED to another bank ("03"), a credit
-- to an HSBC account ("01") and another bank's boleto ("31"). The bank's file carries a 6-digit
-- company identification, set here on the account.
update vorna_fin.conta_corrente set identificacao_empresa = '654321' where sequencial_conta_corrente = 104;

insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor)
values (401, 1, 1, 'NF-401', trunc(sysdate) - 30, trunc(sysdate), trunc(sysdate), 1000.00);
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor)
values (402, 1, 2, 'RPA-402', trunc(sysdate) - 20, trunc(sysdate), trunc(sysdate), 320.00);
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor, abatimento)
values (403, 1, 1, 'NF-403', trunc(sysdate) - 10, trunc(sysdate), trunc(sysdate), 150.00, 4.50);

insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, codigo_compensacao, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor,
       tipo_conta, razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, valor_documento, valor)
values (401, 401, '03', '20', '018', 341, '0912', '0', '45678', '9', 'CC',
        'Metalúrgica São João Ltda', 'J', '11.444.777/0001-61', 1000.00, 1000.00);
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, codigo_compensacao, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor,
       tipo_conta, valor_documento, valor)
values (402, 402, '01', '20', '000', 399, '0501', '2', '765432', '1', 'CC', 320.00, 320.00);
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, codigo_banco_fornecedor, razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, valor_documento,
       valor, digito_codigo_barra, fator_vencimento, campo_livre, data_vencimento_boleto)
values (403, 403, '31', '20', 341, 'Metalúrgica São João Ltda', 'J', '11.444.777/0001-61', 150.00,
        150.00, '7', '1000', '1090000012345678901234560', trunc(sysdate));

insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, sequencial_conta_corrente,
                                            data, data_pagamento, usuario, situacao, tipo, remessa_pix)
values (401, 401, 1, 104, trunc(sysdate), trunc(sysdate), 'VORNA', 'A', 'E', 0);

insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (401, 401, 401, 401);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (402, 401, 402, 402);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (403, 401, 403, 403);
