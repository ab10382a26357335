-- What the invoice prints and the receivable and sales screens read around a title: the
-- observation lines of a title (invoice notes), the sales agents, the point-of-sale sales with the
-- rural properties they are made for, the sales order items, the load list and exit date of an
-- invoice, the client's state registration, the collection species' text, and the configuration
-- switches of the cooperative and of the due date printed on duplicatas.

alter table vorna.config_vorna add codigo_cooperativa number(10);
-- "O": duplicatas show the original due date; anything else the current one.
alter table vorna.config_vorna add impressao_vencimento_fat varchar2(1);

alter table vorna_fin.cliente add inscricao_estadual varchar2(20);
alter table vorna_fin.especie_cobranca add observacao varchar2(200);
alter table vorna_mat.nota_saida add sequencial_romaneio number(10);
alter table vorna_mat.nota_saida add data_saida date;
alter table vorna_fin.relacionamento_titulo_receber add id_venda_pdv number(10);
create index vorna_mat.ix_nota_saida_romaneio on vorna_mat.nota_saida (sequencial_romaneio);
create index vorna_fin.ix_relacionamento_venda_pdv on vorna_fin.relacionamento_titulo_receber (id_venda_pdv);

-- Lines that tie a title to invoice notes: day, note number, series and value.
create table vorna_fin.titulo_receber_observacao (
  id_titulo_receber_observacao  number(10) primary key,
  sequencial_titulo_receber     number(10) not null,
  observacao1                   varchar2(20),
  observacao2                   varchar2(200),
  observacao3                   varchar2(20),
  observacao4                   number(15,2)
);
create sequence vorna_fin.sq_titulo_receber_observacao start with 1 increment by 1;
create index vorna_fin.ix_titulo_receber_observacao on vorna_fin.titulo_receber_observacao (sequencial_titulo_receber);

create table vorna_fin.representante (
  codigo_representante  number(10) primary key,
  id_entidade           number(10),
  razao_social          varchar2(100),
  nome_fantasia         varchar2(60),
  tipo_agente           varchar2(1),
  venda_padrao          varchar2(1),
  id_tipo_comissao      number(10),
  desconto_promocional  number(1),
  desconto_concedido    number(1),
  desconto_especial     number(1)
);
create index vorna_fin.ix_representante_entidade on vorna_fin.representante (id_entidade);

create table vorna_coop.propriedade_rural (
  id_propriedade_rural  number(10) primary key,
  codigo_cliente        number(10),
  nome                  varchar2(100),
  inscricao_produtor    varchar2(20),
  endereco              varchar2(100),
  cidade                varchar2(60),
  cep                   varchar2(9),
  uf                    varchar2(2)
);

create table vorna_fin.venda_pdv (
  id_venda_pdv          number(10) primary key,
  codigo_empresa        number(5),
  codigo_cliente        number(10),
  data_venda            date,
  valor                 number(15,2),
  id_propriedade_rural  number(10)
);

create table vorna_ven.item_pedido (
  sequencial_item_pedido  number(10) primary key,
  sequencial_pedido       number(10) not null,
  sequencial_produto      number(10),
  quantidade              number(15,4),
  valor_unitario          number(15,4),
  desconto                number(15,4),
  desconto_contratual     number(15,4)
);
create sequence vorna_ven.sq_item_pedido start with 1 increment by 1;
create index vorna_ven.ix_item_pedido_pedido on vorna_ven.item_pedido (sequencial_pedido);
