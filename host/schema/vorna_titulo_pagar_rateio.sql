-- How a payable title's value is distributed over commitments and cost objects: the distribution
-- tables a user applies to a title, the shares an incoming invoice's costs give its titles, the
-- kinds that require a distribution, and who may change one.

-- A named set of shares; each item charges PERCENTUAL of the title to a commitment and a cost object.
create table vorna_ger.tabela_rateio (
  id_tabela_rateio  number(10) primary key,
  descricao         varchar2(100)
);
create table vorna_ger.tabela_rateio_item (
  id_tabela_rateio     number(10) not null,
  codigo_empenho       varchar2(30) not null,
  codigo_objeto_custo  number(10),
  percentual           number(7,4)
);
create index vorna_ger.ix_tabela_rateio_item on vorna_ger.tabela_rateio_item (id_tabela_rateio);

-- The shares of an incoming invoice's costs, copied to the titles the invoice makes.
create table vorna_mat.nota_entrada_custo (
  sequencial_nota_entrada  number(10) not null,
  codigo_empenho           varchar2(30) not null,
  codigo_objeto_custo      number(10),
  percentual               number(7,4)
);
create index vorna_mat.ix_nota_entrada_custo on vorna_mat.nota_entrada_custo (sequencial_nota_entrada);

-- Where the invoice came from ('M' the materials module) and when it was entered.
alter table vorna_mat.nota_entrada add origem varchar2(1);

-- 1: a title of the kind must be distributed in full.
alter table vorna_fin.especie_titulo add obrigatorio_rateio_custo_pagar number(1);

-- 1: the employee may add, change and delete distributions; 1: also of approved or endorsed titles.
alter table vorna_rh.funcionario add permite_excluir_distrib_fin number(1);
alter table vorna_rh.funcionario add alterar_distribuicao number(1);

-- The day from which incoming invoices carry their own distribution (empty: none does).
alter table vorna.config_vorna add data_sistema_custo_ne date;
