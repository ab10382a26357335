-- Unibanco (account 108): batch 801 pays three titles, a credit to an account ("01"), a DOC/TED
-- ("02") and another bank's boleto ("31"); batch 802 holds a title already settled, so its job
-- stops at the fault report.
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor)
values (801, 1, 1, 'NF-8801', trunc(sysdate) - 20, trunc(sysdate), trunc(sysdate), 1250.40);
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor)
values (802, 1, 2, 'RPA-8802', trunc(sysdate) - 15, trunc(sysdate), trunc(sysdate), 100.00);
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor)
values (803, 1, 1, 'NF-8803', trunc(sysdate) - 10, trunc(sysdate), trunc(sysdate), 150.00);
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor, data_baixa)
values (804, 1, 1, 'NF-8804', trunc(sysdate) - 30, trunc(sysdate), trunc(sysdate), 75.00, trunc(sysdate) - 1);

insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor, tipo_conta,
       razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, valor_documento, valor)
values (801, 801, '01', '1', 409, '1234', '5', '567890', '7', 'CC',
        'Metalúrgica São João Ltda', 'J', '11.444.777/0001-61', 1250.40, 1250.40);
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, codigo_compensacao, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor,
       tipo_conta, razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, valor_documento, valor)
values (802, 802, '02', '2', '5', 409, '1234', '5', '567890', '7', 'CC',
        'José da Silva', 'F', '529.982.247-25', 100.00, 100.00);
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       codigo_compensacao, codigo_banco_fornecedor, razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, valor_documento,
       valor, nosso_numero, digito_codigo_barra, fator_vencimento, campo_livre, data_vencimento_boleto)
values (803, 803, '31', '0', 341, 'Metalúrgica São João Ltda', 'J', '11.444.777/0001-61', 150.00,
        150.00, '12345678', '7', '1000', '1090000012345678901234560', trunc(sysdate));
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, codigo_banco_fornecedor, codigo_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor, valor_documento, valor)
values (804, 804, '01', '1', 409, '1234', '567890', '7', 75.00, 75.00);

insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, sequencial_conta_corrente,
                                            data, data_pagamento, usuario, situacao, tipo, remessa_pix)
values (801, 801, 1, 108, trunc(sysdate), trunc(sysdate), 'VORNA', 'A', 'E', 0);
insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, sequencial_conta_corrente,
                                            data, data_pagamento, usuario, situacao, tipo, remessa_pix)
values (802, 802, 1, 108, trunc(sysdate), trunc(sysdate), 'VORNA', 'A', 'E', 0);

insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (801, 801, 801, 801);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (802, 801, 802, 802);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (803, 801, 803, 803);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (804, 802, 804, 804);
