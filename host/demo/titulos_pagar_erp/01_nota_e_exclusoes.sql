-- What the ERP adds while the payables job runs, after the browser's listing: supplier 9301's
-- incoming invoice 4521 with its DANFE attached and two due dates, titles 9306 and 9307 made from
-- it (origin 'M'); title 9308 of other expenses, already approved; title 9309 of other expenses,
-- which nothing holds back from being deleted.
insert into vorna_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, especie, serie, data_entrada, data_emissao,
  valor_total, origem)
values (9306, 4521, 'NFE', '1', trunc(sysdate) - 3, trunc(sysdate) - 4, 1500, 'M');
insert into vorna_mat.nota_entrada_anexos (id_nota_entrada_anexos, sequencial_nota_entrada, descricao, nome_arquivo, arquivo)
values (9306, 9306, 'DANFE da nota 4521', 'danfe-4521.txt',
        'DANFE - Nota fiscal eletrônica 4521 série 1 - Fornecedor Alfa Ltda - valor total R$ 1.500,00');
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
  numero_titulo, sequencial_especie_titulo, codigo_indice, data_emissao, data_vencimento_original, data_vencimento, valor,
  valor_pago, usuario_criacao, situacao_aprovacao, origem, sequencial_nota_entrada)
values (9306, 1, 1, 9301, 'NF-4521-1', 9300, 1, trunc(sysdate) - 4, trunc(sysdate) + 26, trunc(sysdate) + 26, 750,
        0, 'VORNA', 'N', 'M', 9306),
       (9307, 1, 1, 9301, 'NF-4521-2', 9300, 1, trunc(sysdate) - 4, trunc(sysdate) + 56, trunc(sysdate) + 56, 750,
        0, 'VORNA', 'N', 'M', 9306),
       (9308, 1, 1, 9301, 'NF-9308', 9300, 1, trunc(sysdate) - 6, trunc(sysdate) + 14, trunc(sysdate) + 14, 410,
        0, 'VORNA', 'A', 'D', null),
       (9309, 1, 1, 9301, 'NF-9309', 9300, 1, trunc(sysdate) - 1, trunc(sysdate) + 29, trunc(sysdate) + 29, 95.4,
        0, 'VORNA', 'N', 'D', null);
insert into vorna_mat.vencimentos_nota (id_vencimentos_nota, sequencial_nota_entrada, sequencial_titulo_pagar, valor_pago)
values (9306, 9306, 9306, 0), (9307, 9306, 9307, 0);
insert into vorna_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, data, usuario)
values (9308, 'A', trunc(sysdate) - 5, 'VORNA');
