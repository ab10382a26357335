-- The complementary and substitute boletos of a receivable title: the commitments (ledger items)
-- and ledger accounts a new title is booked to, the title species and currencies it shows, the
-- conversion of a source title into the new one, and the inconsistencies of a batch of boletos.

create table vorna_ger.empenho (
  codigo_empenho           varchar2(30) primary key,
  descricao                varchar2(100),
  ativo                    number(1),
  tipo_empenho_financeiro  number(1)
);

create table vorna_ger.objeto_custo (
  codigo_objeto_custo  number(10) primary key,
  descricao            varchar2(100),
  ativo                number(1)
);

create table vorna_fis.conta_contabil (
  codigo_conta_contabil  number(10) primary key,
  codigo_empresa         number(5),
  conta                  varchar2(30)
);
create index vorna_fis.ix_conta_contabil_conta on vorna_fis.conta_contabil (conta);

create table vorna_fin.especie_titulo (
  sequencial_especie_titulo  number(10) primary key,
  codigo_especie             varchar2(5),
  descricao                  varchar2(60)
);

create table vorna_fin.indice (
  codigo_indice  number(5) primary key,
  descricao      varchar2(60),
  mascara        varchar2(10)
);

create table vorna_fin.conversao_titulo_receber (
  sequencial_conversao  number(10) primary key,
  data                  date,
  codigo_cliente        number(10)
);
create sequence vorna_fin.sq_conversao_titulo_receber start with 1 increment by 1;

-- One row per origin title and one per destination title of a conversion; ORIGEM 'B' marks the
-- conversions made by a complementary or substitute boleto.
create table vorna_fin.item_conversao_receber (
  sequencial_item_conversao  number(10) primary key,
  sequencial_conversao       number(10) not null,
  sequencial_titulo_origem   number(10),
  sequencial_titulo_destino  number(10),
  origem                     varchar2(1)
);
create sequence vorna_fin.sq_item_conversao_receber start with 1 increment by 1;
create index vorna_fin.ix_item_conversao_origem on vorna_fin.item_conversao_receber (sequencial_titulo_origem);
create index vorna_fin.ix_item_conversao_destino on vorna_fin.item_conversao_receber (sequencial_titulo_destino);
create index vorna_fin.ix_item_conversao_conversao on vorna_fin.item_conversao_receber (sequencial_conversao);

create table vorna_fin.titulo_receb_inconsistencia (
  id_titulo_receb_inconsistencia  number(10) primary key,
  sequencial_titulo_receber       number(10) not null,
  mensagem                        varchar2(4000)
);
create sequence vorna_fin.sq_titulo_receb_inconsistencia start with 1 increment by 1;
create index vorna_fin.ix_titulo_receb_inconsistencia on vorna_fin.titulo_receb_inconsistencia (sequencial_titulo_receber);

alter table vorna_fin.parametros add separador_sufixo_parcela varchar2(1);
alter table vorna_fin.carteira add codigo_protesto varchar2(2);
alter table vorna.config_vorna add conta_corrente_titulo_receber number(1);
