-- The occurrences of payable titles and what they hang on: the catalogue of occurrence types (a
-- complement's kind, whether the type changes the title), the host's per-user rights on those
-- types, the logistics occurrences that made a row, the cancelled settlements a title keeps, the
-- employee's right to delete occurrences, and the attached files of titles and incoming invoices.

-- An occurrence type: whether it takes a complement (1) and of which kind ('D' date, 'C' code,
-- 'V' fixed mark, else free text), the title field a code complement names ('U' number, 'R'
-- bank number, 'G' fixed mark, 'A' value), 1 when recording it changes the title, and whether
-- a value occurrence adds ('A') to or subtracts ('S') from the title.
create table vorna_fin.ocorrencia_pagar (
  id_ocorrencia_pagar  number(10) primary key,
  descricao            varchar2(100),
  complemento          number(1),
  tipo_complemento     varchar2(1),
  campo_modificacao    varchar2(1),
  atualiza_titulo      number(1),
  tipo_modificacao     varchar2(1)
);

-- The occurrence types a database user may record; PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO reads it.
create table vorna_fin.ocorrencia_pagar_usuario (
  id_ocorrencia_pagar  number(10) not null,
  usuario              varchar2(30) not null
);
create index vorna_fin.ix_ocorrencia_pagar_usuario on vorna_fin.ocorrencia_pagar_usuario (usuario, id_ocorrencia_pagar);

create sequence vorna_fin.sq_historico_ocorrencia start with 1 increment by 1;

-- The occurrence row a logistics occurrence recorded on a title; it is deleted from there.
create table vorna_fin.ocorrencia_logistica (
  id_ocorrencia_logistica  number(10) primary key,
  id_historico_ocorrencia  number(10)
);
create index vorna_fin.ix_ocorrencia_logistica_hist on vorna_fin.ocorrencia_logistica (id_historico_ocorrencia);

-- A settlement taken back: of a payable ('P') or receivable title (ID_DOCUMENTO), the settlement's
-- date and value, who cancelled it and when.
create table vorna_fin.historico_cancelamento_liquida (
  id_historico_cancelamento_liquida  number(10) primary key,
  tipo                               varchar2(1) not null,
  id_documento                       number(10) not null,
  data                               date,
  valor                              number(15,2),
  usuario                            varchar2(30),
  data_criacao                       date
);
create index vorna_fin.ix_hist_cancel_liquida_doc on vorna_fin.historico_cancelamento_liquida (tipo, id_documento);

-- 1: the employee may delete the occurrences of payable titles.
alter table vorna_rh.funcionario add permite_excluir_ocorrencia number(1);

create sequence vorna_fin.sq_titulo_pagar_anexos start with 1 increment by 1;

-- A file attached to an incoming invoice.
create table vorna_mat.nota_entrada_anexos (
  id_nota_entrada_anexos   number(10) primary key,
  sequencial_nota_entrada  number(10) not null,
  descricao                varchar2(250),
  nome_arquivo             varchar2(255),
  arquivo                  blob
);
create index vorna_mat.ix_nota_entrada_anexos_nota on vorna_mat.nota_entrada_anexos (sequencial_nota_entrada);
