-- What the return order's prices and header rules read besides the order tables: the products of
-- a price table, the agents of a sales team, and how an agent's commission type makes an item's
-- table value.

create table vorna_ven.item_preco (
  sequencial_tabela_preco  number(10) not null,
  sequencial_produto       number(10) not null,
  primary key (sequencial_tabela_preco, sequencial_produto)
);

create table vorna_ven.equipe_venda_membro (
  id_equipe_venda       number(10) not null,
  codigo_representante  number(10) not null,
  primary key (id_equipe_venda, codigo_representante)
);

-- COMPOSICAO 'O': the item's table value follows VORNA.CONFIG_VORNA.VALOR_UNITARIO_TABELA_PRECO.
alter table vorna_fin.tipo_comissao add composicao varchar2(1);
