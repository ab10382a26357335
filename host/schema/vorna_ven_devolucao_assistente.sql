-- A return of goods as the returns assistant records it: the return itself (the host package's own
-- table, keyed by SQ_DEVOLUCAO_PEDIDO), the payable titles created for returns, the distribution
-- orders through which orders are invoiced grouped, the company's bonus instruction code and the
-- invoice totals.

-- What PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO records: one row per return; TIPO_DEVOLUCAO 'D'
-- return, 'R' re-billing, 'B' bonus, 'Q' weight break, 'O' rebate on another order.
create table vorna_ven.devolucao_pedido (
  id_devolucao_pedido            number(10) primary key,
  sequencial_pedido              number(10),
  sequencial_nota_saida          number(10),
  codigo_motivo_devolucao        number(10),
  tipo_devolucao                 varchar2(1),
  sequencial_pedido_abatimento   number(10)
);
create sequence vorna_ven.sq_devolucao_pedido start with 1 increment by 1;

-- The payable title created for a return (one row per title).
create table vorna_ven.devolucao_pedido_pagar (
  id_devolucao_pedido_pagar  number(10) primary key,
  id_devolucao_pedido        number(10) not null,
  sequencial_titulo_pagar    number(10) not null
);
create sequence vorna_ven.sq_devolucao_pedido_pagar start with 1 increment by 1;
create index vorna_ven.ix_devolucao_pedido_pagar on vorna_ven.devolucao_pedido_pagar (id_devolucao_pedido);

-- A distribution order (SEQUENCIAL_PEDIDO, the order invoiced) and the orders grouped in it.
create table vorna_ven.distribuicao_pedido (
  id_distribuicao_pedido  number(10) primary key,
  sequencial_pedido       number(10) not null
);

create table vorna_ven.item_distribuicao_pedido (
  id_item_distribuicao_pedido  number(10) primary key,
  id_distribuicao_pedido       number(10) not null,
  sequencial_pedido            number(10) not null
);
create index vorna_ven.ix_item_distribuicao_pedido on vorna_ven.item_distribuicao_pedido (sequencial_pedido);

alter table vorna_fin.parametros add codigo_bonificacao number(5);
alter table vorna_mat.nota_saida add valor_total number(15,2);
