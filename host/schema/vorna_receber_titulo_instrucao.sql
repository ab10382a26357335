-- Collection instructions given to many titles at once: the catalogue's remittance switch, the
-- company's instruction codes (the search limit and the codes proposed for returns of goods), the
-- shipping folders whose closed ones list titles still to be sent, and the returns' links to the
-- instructions written for them.
alter table vorna_fin.instrucao_cobranca add gera_remessa number(1);
alter table vorna_fin.especie_titulo add remessa_bancaria number(1);

alter table vorna_fin.parametros add codigo_instrucao_cobranca number(5);
alter table vorna_fin.parametros add codigo_instrucao_parcial number(5);
alter table vorna_fin.parametros add codigo_instrucao_integral number(5);
alter table vorna_fin.parametros add instrucao_parcial_deposito number(5);
alter table vorna_fin.parametros add instrucao_integral_deposito number(5);
alter table vorna_fin.parametros add classificacao_sem_envio number(5);
alter table vorna_fin.parametros add classificacao_com_envio number(5);
alter table vorna_fin.parametros add devolucao_outra_venda_c_envio number(5);
alter table vorna_fin.parametros add devolucao_outra_venda_s_envio number(5);

create table vorna_ven.romaneio (
  sequencial_romaneio  number(10) primary key,
  data_baixa           date
);

create table vorna_ven.item_romaneio (
  sequencial_item_romaneio  number(10) primary key,
  sequencial_romaneio       number(10) not null,
  sequencial_pedido         number(10) not null
);
create index vorna_ven.ix_item_romaneio_romaneio on vorna_ven.item_romaneio (sequencial_romaneio);
create index vorna_ven.ix_item_romaneio_pedido on vorna_ven.item_romaneio (sequencial_pedido);

-- What PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO records: one row per instruction given for a return.
create table vorna_ven.devolucao_pedido_instrucao (
  id_devolucao_pedido           number(10) not null,
  sequencial_instrucao_receber  number(10) not null
);
