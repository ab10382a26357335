-- The modality editor's reader demo, loaded when its job begins: two more payable titles of
-- supplier 9501, one to be paid through Banco do Brasil by the Itaú boleto of 2.345,68 whose code
-- the workstation's serial reader sends, the other by a credit to the supplier's new Itaú
-- account, which the editor then writes into the supplier's register.
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,
                                    data_emissao, data_vencimento, valor, codigo_favorecido, codigo_empresa_local)
values (9521, 1, 9501, 'NF-9521', trunc(sysdate) - 2, to_date('07/07/2026', 'dd/mm/yyyy'), 2345.68, 0, 1),
       (9522, 1, 9501, 'NF-9522', trunc(sysdate) - 2, trunc(sysdate) + 28, 500, 0, 1);
-- The currency, kind and creator the payables browser lists by.
update vorna_fin.titulo_pagar set codigo_indice = 1, sequencial_especie_titulo = 9300, usuario_criacao = 'VORNA'
 where sequencial_titulo_pagar in (9521, 9522);
