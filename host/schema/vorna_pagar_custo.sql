-- The cost split of payable titles: each row charges part of a title's value to a commitment (or,
-- with the unified chart of accounts, to a ledger account code) and, where it asks for one, to a
-- cost object, with a remark and an accounting history. ORIGEM 'A' marks a row the system made.
-- With the unified chart CODIGO_EMPENHO is the commitment whose code is a ledger account's CONTA.
create table vorna_fin.custo_titulo_pagar (
  id_custo_titulo_pagar    number(10) primary key,
  sequencial_titulo_pagar  number(10) not null,
  valor                    number(15,2),
  codigo_empenho           varchar2(30),
  descricao_empenho        varchar2(140),
  codigo_objeto_custo      number(10),
  descricao_objeto_custo   varchar2(100),
  observacao               varchar2(500),
  id_historico             number(10),
  codigo_historico         number(10),
  descricao_historico      varchar2(100),
  origem                   varchar2(1)
);
create index vorna_fin.ix_custo_titulo_pagar on vorna_fin.custo_titulo_pagar (sequencial_titulo_pagar);
create sequence vorna_fin.sq_custo_titulo_pagar;

-- Which ledger account a commitment posts to for a company and a cost object.
create table vorna_ger.empenho_conta (
  codigo_empenho         varchar2(30) not null,
  codigo_empresa         number(5) not null,
  codigo_objeto_custo    number(10) not null,
  codigo_conta_contabil  number(10) not null
);
create index vorna_ger.ix_empenho_conta on vorna_ger.empenho_conta (codigo_empenho, codigo_empresa);

-- The cost objects an employee may charge.
create table vorna_ger.objeto_custo_funcionario (
  codigo_objeto_custo  number(10) not null,
  id_funcionario       number(10) not null
);

-- Accounting histories.
create table vorna_fis.historico (
  id_historico      number(10) primary key,
  codigo_historico  number(10),
  descricao         varchar2(100)
);
