-- The boleto tab of a receivable title: the electronic invoice whose authorisation a boleto
-- waits for, and the credit-bureau (Serasa PEFIN) communications whose boleto items gather
-- receivable titles: a batch of items (closed once sent), its items (the boleto of an item and
-- the temporary title made to print it) and the titles each item covers.

create table vorna_nfe.nota_fiscal (
  id_nota_fiscal    number(10) primary key,
  numero_documento  number(10),
  situacao          varchar2(1)
);

create table vorna_fin.serasa_pefin (
  id_serasa_pefin     number(10) primary key,
  numero_remessa      number(10),
  data_fechamento     date,
  usuario_fechamento  varchar2(30)
);

alter table vorna_fin.serasa_pefin_item add id_serasa_pefin number(10);
alter table vorna_fin.serasa_pefin_item add indicador_tipo_comunicado varchar2(1);
alter table vorna_fin.serasa_pefin_item add codigo_empresa number(5);
alter table vorna_fin.serasa_pefin_item add data_emissao date;
alter table vorna_fin.serasa_pefin_item add data_vencimento date;
alter table vorna_fin.serasa_pefin_item add valor_boleto number(15,2);
alter table vorna_fin.serasa_pefin_item add id_especie_cobranca number(10);
alter table vorna_fin.serasa_pefin_item add sequencial_titulo_gerado number(10);
alter table vorna_fin.serasa_pefin_item add numero_titulo varchar2(30);
alter table vorna_fin.serasa_pefin_item add numero_titulo_banco varchar2(40);
alter table vorna_fin.serasa_pefin_item add data_base date;
create index vorna_fin.ix_serasa_pefin_item_pefin on vorna_fin.serasa_pefin_item (id_serasa_pefin);

create table vorna_fin.serasa_pefin_item_documento (
  id_serasa_pefin_item_documento  number(10) primary key,
  id_serasa_pefin_item            number(10) not null,
  sequencial_titulo_receber       number(10) not null
);
create index vorna_fin.ix_serasa_documento_item on vorna_fin.serasa_pefin_item_documento (id_serasa_pefin_item);
create index vorna_fin.ix_serasa_documento_titulo on vorna_fin.serasa_pefin_item_documento (sequencial_titulo_receber);
