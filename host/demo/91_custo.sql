-- The cost split demo: payable title 9511 of 1.000,00 of the modality demo's supplier, and what
-- the demo user (employee 9001) may charge it to: two expense commitments of company 1, each
-- posting its own cost object to its own ledger account.
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,
                                    data_emissao, data_vencimento, valor, codigo_favorecido)
values (9511, 1, 9501, 'NF-9511', trunc(sysdate) - 3, trunc(sysdate) + 27, 1000.00, 0);
insert into vorna_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) values (9510, 'Despesas administrativas', 'D');
insert into vorna_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, tipo_empenho_financeiro)
values (9511, 'Manutenção predial', 9510, 1, 1);
insert into vorna_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, tipo_empenho_financeiro)
values (9512, 'Material de escritório', 9510, 1, 1);
insert into vorna_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) values (9511, 'Administração', 1);
insert into vorna_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) values (9512, 'Almoxarifado', 1);
insert into vorna_ger.objeto_custo_funcionario (codigo_objeto_custo, id_funcionario) values (9511, 9001);
insert into vorna_ger.objeto_custo_funcionario (codigo_objeto_custo, id_funcionario) values (9512, 9001);
insert into vorna_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao)
values (9511, 1, '4.1.01', 'Manutenção e reparos');
insert into vorna_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao)
values (9512, 1, '4.1.02', 'Material de consumo');
insert into vorna_ger.empenho_conta (codigo_empenho, codigo_empresa, codigo_objeto_custo, codigo_conta_contabil)
values (9511, 1, 9511, 9511);
insert into vorna_ger.empenho_conta (codigo_empenho, codigo_empresa, codigo_objeto_custo, codigo_conta_contabil)
values (9512, 1, 9512, 9512);
