-- The receivable title list of the demo: the demo user sees companies 1 and 3 and every title;
-- titles not yet booked (see 64_boleto_complementar.sql) go to the sales revenue item, as
-- duplicatas, so that the list's joins find them.
insert into vorna.usuario_empresa (usuario, codigo_empresa) values ('VORNA', 1);
insert into vorna.usuario_empresa (usuario, codigo_empresa) values ('VORNA', 3);
insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_receber) values (9001, 'VORNA', 1);
insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)
select 1, 'DM', 'Duplicata Mercantil' from dual
 where not exists (select 1 from vorna_fin.especie_titulo where sequencial_especie_titulo = 1);
insert into vorna_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro)
select 10, 'Receita de vendas', 1, 1 from dual
 where not exists (select 1 from vorna_ger.empenho where codigo_empenho = 10);
update vorna_fin.titulo_receber set codigo_empenho = 10 where codigo_empenho is null;
update vorna_fin.titulo_receber set sequencial_especie_titulo = 1 where sequencial_especie_titulo is null;
update vorna_fin.titulo_receber set codigo_empresa_local = codigo_empresa where codigo_empresa_local is null;
