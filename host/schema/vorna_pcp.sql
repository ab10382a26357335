-- Schema VORNA_PCP: production. The boxes produced (LOTE_ENTRADA, by box number) and the
-- production table items they were made under, with their inspection (SIF) numbers.

create table vorna_pcp.item_tabela_pcp (
  id_item_tabela_pcp  number(10) primary key,
  sif                 number(10)
);

create table vorna_pcp.lote_entrada (
  id_lote_entrada     number(10) primary key,
  numero_caixa        number(20),
  id_item_tabela_pcp  number(10),
  codigo_sif          number(10)
);
create index vorna_pcp.ix_lote_entrada_caixa on vorna_pcp.lote_entrada (numero_caixa);
