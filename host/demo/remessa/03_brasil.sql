-- Banco do Brasil (account 103): batch 301 pays a credit to an account at the bank ("01", supplier
-- payments) and another bank's boleto read without its amount ("31", sundry payments), whose bar
-- code is rebuilt with the amount and a fresh check digit; batch 302 pays an FGTS collection bill
-- ("11", segment O followed by W) and a DARF ("16", segment N).
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor)
values (301, 1, 2, 'RPA-3301', trunc(sysdate) - 20, trunc(sysdate), trunc(sysdate), 800.00);
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor)
values (302, 1, 1, 'NF-3302', trunc(sysdate) - 10, trunc(sysdate) + 8, trunc(sysdate) + 8, 350.00);
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor)
values (303, 1, 1, 'FGTS-3303', trunc(sysdate) - 5, trunc(sysdate) + 5, trunc(sysdate) + 5, 1234.56);
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor)
values (304, 1, 1, 'DARF-3304', trunc(sysdate) - 5, trunc(sysdate) + 5, trunc(sysdate) + 5, 987.65);

insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor,
       razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, valor_documento, valor)
values (301, 301, '01', '20', 1, '4321', '0', '12345', '6', 'José Antônio Peçanha', 'F', '123.456.789-09', 800.00, 800.00);
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, codigo_banco_fornecedor, razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, valor_documento,
       valor, campo_livre, nosso_numero, codigo_indice, razao_social_pagador, tipo_pessoa_pagador, cnpj_cpf_pagador)
values (302, 302, '31', '98', 341, 'Papelaria Estrela Ltda', 'J', '38.123.456/0001-11', 0,
        350.00, '1091234567800057123457000', '12345678', 9, 'Vorna Demonstração Indústria e Comércio Ltda', 'J', '11.222.333/0001-81');
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, razao_social_favorecido, valor_documento, valor, codigo_barra_boleto, pagamento_fgts,
       codigo_receita_tributo, tipo_contribuinte, id_contribuinte, id_fgts, numero_lacre_conect_social,
       digito_lacre_conect_social)
values (303, 303, '11', '98', 'Caixa Econômica Federal', 1234.56, 1234.56, '85800000012345600481000123456789012345678901',
        '1', '0115', '1', '11.222.333/0001-81', '0123456789012345', '123456789', '7');
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, valor_documento, valor, nome_contribuinte, codigo_receita_tributo, tipo_contribuinte,
       id_contribuinte, exercicio, numero_referencia_tributo)
values (304, 304, '16', '98', 987.65, 987.65, 'Vorna Demonstração Indústria e Comércio Ltda', '0220', '1', '11.222.333/0001-81', '2025',
        '00000000000000001');

insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, sequencial_conta_corrente,
                                            data, data_pagamento, usuario, situacao, tipo, remessa_pix)
values (301, 301, 1, 103, trunc(sysdate), trunc(sysdate), 'VORNA', 'A', 'E', 0);
insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, sequencial_conta_corrente,
                                            data, data_pagamento, usuario, situacao, tipo, remessa_pix)
values (302, 302, 1, 103, trunc(sysdate), trunc(sysdate), 'VORNA', 'A', 'E', 0);

insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (301, 301, 301, 301);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (302, 301, 302, 302);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (303, 302, 303, 303);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (304, 302, 304, 304);
