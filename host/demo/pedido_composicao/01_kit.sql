-- The return order entry's composition demo, loaded when its job begins: a barbecue kit in boxes,
-- in the agent's price table, made of one box of picanha and five kilos of ribs.
insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao, peso_bruto, peso_liquido)
  values (8633, 8633, 'KIT CHURRASCO CX', 26.0, 25.5);
insert into vorna_ven.item_preco (sequencial_tabela_preco, sequencial_produto) values (86, 8633);
insert into vorna_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade)
  values (8633, 8631, 1), (8633, 8632, 5);
