-- Citibank (account 106): batch 601 pays a supplier at Bradesco and a payee at Citibank itself.
-- Citibank's own layout is registered under a name of its own, so the file check measures its
-- "PAY" and "TRL" records.
update vorna_fin.banco set leiaute_pagfor = 'CITIBANK' where codigo_banco = 745;

insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor, tipo_documento)
values (601, 1, 1, 'NF-601', trunc(sysdate) - 30, trunc(sysdate), trunc(sysdate), 700.00, '03');
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor, tipo_documento)
values (602, 1, 2, 'RPA-602', trunc(sysdate) - 20, trunc(sysdate), trunc(sysdate), 300.00, '03');

insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       codigo_compensacao, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor, tipo_conta,
       razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, valor_documento, valor)
values (601, 601, '01', '018', 237, '3456', '1', '98765', '4', 'CC',
        'Metalúrgica São João Ltda', 'J', '11.444.777/0001-61', 700.00, 700.00);
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       codigo_compensacao, codigo_banco_fornecedor, conta_corrente_fornecedor, razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido,
       valor_documento, valor)
values (602, 602, '01', '018', 745, '11223344', 'José da Silva', 'F', '529.982.247-25', 300.00, 300.00);

insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, sequencial_conta_corrente,
                                            data, data_pagamento, usuario, situacao, tipo, remessa_pix)
values (601, 601, 1, 106, trunc(sysdate), trunc(sysdate), 'VORNA', 'A', 'E', 0);

insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (601, 601, 601, 601);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (602, 601, 602, 602);
