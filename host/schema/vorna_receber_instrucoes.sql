-- The collection instructions, observations and comments of a receivable title: the instruction
-- rows with their catalogue, the remittances and returns they travelled in, their approvals, the
-- collection comments, and who may delete comments and instructions.

alter table vorna_fin.instrucao_titulo add sequencial_instrucao_receber number(10);
alter table vorna_fin.instrucao_titulo add data date;
alter table vorna_fin.instrucao_titulo add data_criacao date;
alter table vorna_fin.instrucao_titulo add usuario number(10);
alter table vorna_fin.instrucao_titulo add usuario_criacao varchar2(30);
alter table vorna_fin.instrucao_titulo add observacao varchar2(1024);
alter table vorna_fin.instrucao_titulo add situacao_aprovacao varchar2(1);
alter table vorna_fin.instrucao_titulo add id_boletim_ocorrencia_dev number(10);
alter table vorna_fin.instrucao_titulo add sequencial_remessa number(10);
alter table vorna_fin.instrucao_titulo add sequencial_retorno number(10);
alter table vorna_fin.instrucao_titulo add seq_conta_corrente number(10);
create unique index vorna_fin.ux_instrucao_titulo_chave on vorna_fin.instrucao_titulo (sequencial_instrucao_receber);
create sequence vorna_fin.sq_instrucao_titulo start with 1 increment by 1;

-- The creator's name is the database's to fill.
create trigger vorna_fin.tr_instrucao_titulo_criacao after insert on vorna_fin.instrucao_titulo
begin
  update vorna_fin.instrucao_titulo
     set usuario_criacao = nvl(usuario_criacao, user)
   where sequencial_instrucao_receber = new.sequencial_instrucao_receber;
end;

alter table vorna_fin.instrucao_cobranca add necessita_aprovacao number(1);
alter table vorna_fin.instrucao_cobranca add complemento number(1);
alter table vorna_fin.instrucao_cobranca add visivel_titulo_receber number(1);
alter table vorna_fin.instrucao_cobranca add atualiza_titulo number(1);

create table vorna_fin.remessa (
  sequencial_remessa  number(10) primary key,
  numero_remessa      number(10),
  data                date
);

create table vorna_fin.retorno (
  sequencial_retorno  number(10) primary key,
  data                date
);

-- Endorsements (V), approvals (A) and refusals (R) of payable titles and of instructions.
create table vorna_fin.titulo_pagar_aprovacao (
  sequencial_titulo_pagar       number(10),
  sequencial_instrucao_receber  number(10),
  tipo                          varchar2(1),
  data                          date,
  usuario                       varchar2(30)
);
create index vorna_fin.ix_titulo_pagar_aprovacao on vorna_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar);
create index vorna_fin.ix_titulo_pagar_aprovacao_instr on vorna_fin.titulo_pagar_aprovacao (sequencial_instrucao_receber);

-- Dated collection comments of a title, with the date of the next follow-up.
create table vorna_fin.comentario_titulo_receber (
  id_comentario_titulo_receber  number(10) primary key,
  sequencial_titulo_receber     number(10) not null,
  comentario                    varchar2(4000),
  data_ocorrencia               date,
  data_prox_ocorrencia          date,
  usuario                       varchar2(30),
  id_ocorrencia_titulo_receber  number(10),
  sequencial_cheque_pre         number(10)
);
create sequence vorna_fin.sq_comentario_titulo_receber start with 1 increment by 1;
create index vorna_fin.ix_comentario_titulo_receber on vorna_fin.comentario_titulo_receber (sequencial_titulo_receber);

-- Who may delete collection comments: the author (first switch), the users listed for the
-- company (second switch).
alter table vorna_ven.parametros add bo_permite_usuario_excluir number(1);
alter table vorna_ven.parametros add bo_permite_outros_excluir number(1);
create table vorna_ven.parametros_usuario_cobranca (
  codigo_empresa  number(5) not null,
  usuario         varchar2(30) not null
);

alter table vorna.config_vorna add aprovacao_pagamento number(1);
