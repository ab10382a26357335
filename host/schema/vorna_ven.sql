-- Schema VORNA_VEN: entities (clients, suppliers) and their e-mail addresses.

CREATE TABLE VORNA_VEN.ENTIDADE (
  ID_ENTIDADE      NUMBER(10) PRIMARY KEY,
  CODIGO_ENTIDADE  NUMBER(10),
  NOME             VARCHAR2(100),
  E_MAIL           VARCHAR2(200),
  ATIVA            NUMBER(1) DEFAULT 1
);

CREATE TABLE VORNA_VEN.ENTIDADE_EMAIL (
  ID_ENTIDADE_EMAIL  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE        NUMBER(10) NOT NULL,
  TIPO_MAIL          VARCHAR2(2),
  EMAIL              VARCHAR2(200)
);
CREATE SEQUENCE VORNA_VEN.SQ_ENTIDADE_EMAIL START WITH 1 INCREMENT BY 1;

create view vorna_ven.v_entidade as
select * from vorna_ven.entidade;

-- Sales orders and their shipped boxes: each box (ITEM_PEDIDO_LOTE) is one labelled box of a
-- product assigned to an order item; the items keep the shipped quantity and weight of their boxes.
-- A box moved between orders is logged in CONTROLE_ETIQUETA.

alter table vorna_ven.pedido add sequencial_categoria_pedido number(10);

alter table vorna_ven.item_pedido add expedido number(1) default 0;
alter table vorna_ven.item_pedido add quantidade_expedido number(15,4);
alter table vorna_ven.item_pedido add quantidade_peso number(15,3);

create table vorna_ven.categoria_pedido (
  sequencial_categoria_pedido  number(10) primary key,
  descricao                    varchar2(60),
  gera_consistencia_entrada    number(1) default 0
);

create table vorna_ven.produto (
  sequencial_produto   number(10) primary key,
  codigo_produto       number(10),
  descricao            varchar2(240),
  romaneio_composicao  number(1) default 0,
  codigo_material      number(10)
);
create index vorna_ven.ix_produto_codigo on vorna_ven.produto (codigo_produto);

-- A composite product (SEQUENCIAL_PRODUTO) and one of its components.
create table vorna_ven.composicao (
  sequencial_produto        number(10) not null,
  sequencial_produto_filho  number(10) not null,
  primary key (sequencial_produto, sequencial_produto_filho)
);

-- Similar products: a product and the one it stands in for.
create table vorna_ven.grupo_produto (
  sequencial_produto   number(10) not null,
  produto_substituido  number(10) not null,
  primary key (sequencial_produto, produto_substituido)
);

create table vorna_ven.item_pedido_lote (
  id_item_pedido_lote        number(10) primary key,
  sequencial_item_pedido     number(10) not null,
  id_lote                    number(10),
  peso                       number(15,3),
  numero_caixa               varchar2(30),
  data_producao              date,
  sequencial_produto         number(10),
  sequencial_conta_corrente  number(10),
  quantidade                 number(15,4),
  data_movimentacao          date,
  peso_embalagem             number(15,3),
  data_devolucao             date,
  id_item_recepcao_produto   number(10),
  distribuido                number(1),
  id_item_saida_produto      number(10),
  conta_corrente_cancelada   number(10),
  liberado                   number(1),
  id_lote_validade           number(10),
  usuario_criacao            varchar2(30),
  id_item_prateleira         number(10),
  codigo_almoxarifado        number(5)
);
create sequence vorna_ven.sq_item_pedido_lote start with 1001 increment by 1;
create index vorna_ven.ix_item_pedido_lote_item on vorna_ven.item_pedido_lote (sequencial_item_pedido);
create index vorna_ven.ix_item_pedido_lote_caixa on vorna_ven.item_pedido_lote (numero_caixa);

create table vorna_ven.consistencia_item_recepcao (
  id_consistencia_item_recepcao  number(10) primary key,
  numero_caixa                   varchar2(30),
  sequencial_pedido              number(10)
);
create index vorna_ven.ix_consistencia_caixa on vorna_ven.consistencia_item_recepcao (numero_caixa, sequencial_pedido);

create table vorna_ven.controle_etiqueta (
  id_controle_etiqueta       number(10) primary key,
  numero_caixa               varchar2(30),
  sequencial_pedido_origem   number(10),
  sequencial_pedido_destino  number(10),
  data_transferencia         date,
  usuario_transferencia      varchar2(30)
);
create sequence vorna_ven.sq_controle_etiqueta start with 1 increment by 1;
create index vorna_ven.ix_controle_etiqueta_caixa on vorna_ven.controle_etiqueta (numero_caixa);
