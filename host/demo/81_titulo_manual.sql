-- The manual title the demo creates through the title detail: its ledger item belongs to a
-- revenue group, as the posting rules require.
insert into vorna_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) values (1, 'Receitas', 'R');
update vorna_ger.empenho set codigo_grupo_empenho = 1 where codigo_empenho = 10;
