-- Shipped boxes to move between sales orders: order 8101 (here, category with reception
-- consistency) ships three boxes of two products; order 8102 (here) orders only the first
-- product; order 8103 is kept only in the master database, behind the link MASTER.
insert into vorna_fin.cliente (codigo_cliente, razao_social) values (8100, 'FRIGORIFICO ALFA LTDA');
insert into vorna_fin.cliente@master (codigo_cliente, razao_social) values (8100, 'FRIGORIFICO ALFA LTDA');
insert into vorna_ven.categoria_pedido (sequencial_categoria_pedido, descricao, gera_consistencia_entrada)
  values (81, 'VENDA COM CONSISTENCIA', 1);
insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_cliente, situacao, sequencial_categoria_pedido)
  values (8101, 8101, 8100, 'A', 81);
insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_cliente, situacao) values (8102, 8102, 8100, 'A');
insert into vorna_ven.pedido@master (sequencial_pedido, numero_pedido, codigo_cliente, situacao) values (8103, 8103, 8100, 'A');
insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao) values (8201, 123, 'PICANHA');
insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao) values (8202, 456, 'COSTELA');
insert into vorna_ven.produto@master (sequencial_produto, codigo_produto, descricao) values (8201, 123, 'PICANHA');
insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values (8301, 8101, 8201);
insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values (8302, 8101, 8202);
insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values (8311, 8102, 8201);
insert into vorna_ven.item_pedido@master (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values (8321, 8103, 8201);
insert into vorna_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto, peso, quantidade, liberado)
  values (8401, 8301, 111, 8201, 20.5, 1, 0);
insert into vorna_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto, peso, quantidade, liberado)
  values (8402, 8301, 112, 8201, 19.8, 1, 0);
insert into vorna_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto, peso, quantidade, liberado)
  values (8403, 8302, 113, 8202, 30.0, 1, 0);
insert into vorna_ven.consistencia_item_recepcao values (8501, 111, 8101);
insert into vorna_ven.consistencia_item_recepcao values (8502, 113, 8101);
