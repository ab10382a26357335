-- Itaú (account 105): batch 501 pays a transfer to a Bradesco account ("41") and a Bradesco
-- boleto with a discount ("31"); batch 502 a PIX transfer by key ("45") and a DARF ("16") with
-- expenses.
insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, endereco, numero, bairro,
                                  cidade, cep, uf, email, fone)
values (501, 'Comércio de Peças Íris Ltda', 'J', '27.865.432/0001-11', 'Av. Brasil', '55', 'Centro',
        'Campinas', '13010-001', 'SP', 'contas@iris.example', '1932321010');
insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, endereco, numero, bairro,
                                  cidade, cep, uf, email, fone)
values (502, 'Distribuidora Ômega S/A', 'J', '33.000.167/0001-01', 'Rua do Porto', '900', 'Centro',
        'Santos', '11010-000', 'SP', 'cobranca@omega.example', '1332320000');

insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor)
values (501, 1, 501, 'NF-5501', trunc(sysdate) - 10, trunc(sysdate), trunc(sysdate), 1500.00);
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor, tipo_desconto, desconto, data_desconto)
values (502, 1, 502, 'DUP-5502', trunc(sysdate) - 10, trunc(sysdate) + 8, trunc(sysdate) + 8, 250.00, 'V', 5.00,
        trunc(sysdate) + 3);
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor)
values (503, 1, 501, 'NF-5503', trunc(sysdate) - 5, trunc(sysdate), trunc(sysdate), 40.00);
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor, despesas)
values (504, 1, 501, 'DARF-5504', trunc(sysdate) - 5, trunc(sysdate) + 5, trunc(sysdate) + 5, 100.00, 5.00);

insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, codigo_banco_fornecedor, codigo_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor, tipo_conta,
       razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, valor_documento, valor)
values (501, 501, '41', '20', 237, '3456', '98765', '4', 'CC',
        'Comércio de Peças Íris Ltda', 'J', '27.865.432/0001-11', 1500.00, 1500.00);
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, codigo_banco_fornecedor, razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, valor_documento,
       valor, digito_codigo_barra, fator_vencimento, campo_livre, razao_social_pagador, tipo_pessoa_pagador,
       cnpj_cpf_pagador)
values (502, 502, '31', '20', 237, 'Distribuidora Ômega S/A', 'J', '33.000.167/0001-01', 250.00,
        245.00, '2', '1026', '9876543210987654321098765', 'Vorna Demonstração Indústria e Comércio Ltda', 'J',
        '11.222.333/0001-81');
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, codigo_banco_fornecedor, razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, valor_documento,
       valor, tipo_chave, chave_pix)
values (503, 503, '45', '20', 237, 'Comércio de Peças Íris Ltda', 'J', '27.865.432/0001-11', 40.00,
        40.00, '03', 'contas@iris.example');
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, valor_documento, valor, codigo_receita_tributo, tipo_contribuinte, id_contribuinte,
       exercicio, numero_referencia_tributo, nome_contribuinte)
values (504, 504, '16', '22', 100.00, 100.00, '0220', '2', '11.222.333/0001-81',
        '2025', '123', 'Vorna Demonstração Indústria e Comércio Ltda');

insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, sequencial_conta_corrente,
                                            data, data_pagamento, usuario, situacao, tipo, remessa_pix)
values (501, 501, 1, 105, trunc(sysdate), trunc(sysdate), 'VORNA', 'A', 'E', 0);
insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, sequencial_conta_corrente,
                                            data, data_pagamento, usuario, situacao, tipo, remessa_pix)
values (502, 502, 1, 105, trunc(sysdate), trunc(sysdate), 'VORNA', 'A', 'E', 1);

insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (501, 501, 501, 501);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (502, 501, 502, 502);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (503, 502, 503, 503);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (504, 502, 504, 504);
