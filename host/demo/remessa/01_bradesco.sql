-- Bradesco PagFor (account 101): batch 101 pays a credit to a Bradesco account ("01"), a DOC/TED
-- to another bank ("03") and another bank's boleto ("31"). The bank's file carries an 8-digit
-- company identification and the complementary account, set here on the account.
update vorna_fin.conta_corrente set identificacao_empresa = '123456', conta_complementar = '1234567'
 where sequencial_conta_corrente = 101;

insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor, tipo_documento, tipo_conta)
values (101, 1, 1, '4567-8/1', trunc(sysdate) - 30, trunc(sysdate), trunc(sysdate), 503.40, '01', '01');
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor, tipo_documento, tipo_conta)
values (102, 1, 2, 'RPA-102', trunc(sysdate) - 20, trunc(sysdate), trunc(sysdate), 250.00, '02', '01');
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor, tipo_documento)
values (103, 1, 1, 'NF-103', trunc(sysdate) - 10, trunc(sysdate), trunc(sysdate), 150.00, '01');

insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor, tipo_conta,
       razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, valor_documento, valor)
values (101, 101, '01', 237, '3456', '1', '98765', '4', 'CC',
        'Metalúrgica São João Ltda', 'J', '11.444.777/0001-61', 503.40, 503.40);
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor, tipo_conta,
       campo_livre, razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, valor_documento, valor)
values (102, 102, '03', '01', 341, '0912', '0', '45678', '9', 'CC',
        'C', 'José da Silva', 'F', '529.982.247-25', 250.00, 250.00);
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       codigo_banco_fornecedor, razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, valor_documento, valor,
       codigo_indice, digito_codigo_barra, fator_vencimento, campo_livre, data_vencimento_boleto)
values (103, 103, '31', 341, 'Metalúrgica São João Ltda', 'J', '11.444.777/0001-61', 150.00, 150.00,
        9, '7', '1000', '1090000012345678901234560', trunc(sysdate));

insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, sequencial_conta_corrente,
                                            data, data_pagamento, usuario, situacao, tipo, remessa_pix)
values (101, 101, 1, 101, trunc(sysdate), trunc(sysdate), 'VORNA', 'A', 'E', 0);

insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (101, 101, 101, 101);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (102, 101, 102, 102);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (103, 101, 103, 103);
