-- Santander (account 109): batch 901 pays a supplier by a DOC to a Banco do Brasil
-- account ("03").
insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, endereco, numero, bairro,
                                  cidade, cep, uf, email, fone)
values (901, 'Transportes Serra Azul Ltda', 'J', '45.987.654/0001-99', 'Rua das Palmeiras', '210', 'Centro',
        'Curitiba', '80010-000', 'PR', 'financeiro@serraazul.example', '4132320000');

insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor)
values (901, 1, 901, 'NF-901', trunc(sysdate) - 10, trunc(sysdate), trunc(sysdate), 980.50);

insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, codigo_banco_fornecedor, codigo_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor, tipo_conta,
       razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, valor_documento, valor)
values (901, 901, '03', '20', 1, '3064', '45678', '9', 'CC',
        'Transportes Serra Azul Ltda', 'J', '45.987.654/0001-99', 980.50, 980.50);

insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, sequencial_conta_corrente,
                                            data, data_pagamento, usuario, situacao, tipo, remessa_pix)
values (901, 901, 1, 109, trunc(sysdate), trunc(sysdate), 'VORNA', 'A', 'E', 0);

insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (901, 901, 901, 901);
