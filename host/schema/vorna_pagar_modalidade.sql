-- How each payable title is paid, as the payment modality editor keeps it: the paying bank and
-- its Forma de Lançamento, the bar code's bank and type, the title's local company and payee,
-- the supplier's own bank account and PIX key (defaults of a new modality row), the accounts of
-- the supplier's entity, the social-security payment codes and the per-bank lists of choices
-- (views in the host database, filled by the host here).
CREATE SEQUENCE VORNA_FIN.SQ_TITULO_PAGAR_MODALIDADE START WITH 1 INCREMENT BY 1;

alter table vorna_fin.titulo_pagar_modalidade add tipo_documento varchar2(3);
alter table vorna_fin.titulo_pagar_modalidade add codigo_banco number(5);
alter table vorna_fin.titulo_pagar_modalidade add codigo_empresa_local number(5);
alter table vorna_fin.titulo_pagar_modalidade add codigo_banco_modalidade number(5);
alter table vorna_fin.titulo_pagar_modalidade add descricao_modalidade varchar2(100);
alter table vorna_fin.titulo_pagar_modalidade add codigo_filial varchar2(3);
alter table vorna_fin.titulo_pagar_modalidade add id_tipo_codbar number(10);
alter table vorna_fin.titulo_pagar_modalidade add finalidade_ted varchar2(5);

alter table vorna_mat.fornecedor add id_entidade number(10);
alter table vorna_mat.fornecedor add codigo_banco number(5);
alter table vorna_mat.fornecedor add codigo_agencia number(10);
alter table vorna_mat.fornecedor add digito_agencia varchar2(2);
alter table vorna_mat.fornecedor add conta_corrente_fornecedor number(20);
alter table vorna_mat.fornecedor add digito_conta_corrente varchar2(3);
alter table vorna_mat.fornecedor add tipo_chave varchar2(2);
alter table vorna_mat.fornecedor add chave_pix varchar2(100);
alter table vorna_mat.fornecedor add tipo_conta varchar2(2);

alter table vorna_fin.titulo_pagar add codigo_empresa_local number(5);
alter table vorna_fin.titulo_pagar add codigo_favorecido number(10);
alter table vorna_fin.titulo_pagar add observacao_pagfor varchar2(40);

-- The modality row a settlement paid, when it paid one.
alter table vorna_fin.pagamento_titulo add id_titulo_pagar_modalidade number(10);

CREATE TABLE VORNA_FIN.CONTA_CORRENTE_ENTIDADE (
  ID_CONTA_CORRENTE_ENTIDADE  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE                 NUMBER(10),
  ID_ENTIDADE_FAVORECIDO      NUMBER(10),
  ATIVA                       NUMBER(1),
  CODIGO_BANCO                NUMBER(5),
  AGENCIA                     VARCHAR2(10),
  DIGITO_AGENCIA              VARCHAR2(2),
  CONTA                       VARCHAR2(20),
  DIGITO_CONTA                VARCHAR2(3)
);

CREATE TABLE VORNA_RH.PARAMETRO_PAGAMENTO_INSS (
  ID_PARAMETRO_PAGAMENTO_INSS  NUMBER(10) PRIMARY KEY,
  CODIGO                       NUMBER(10),
  DESCRICAO                    VARCHAR2(1000)
);

CREATE TABLE VORNA_FIN.V_DESCRICAO_MODALIDADE_PAGTO (
  MODALIDADE_PAGAMENTO  VARCHAR2(3),
  DESCRICAO_MODALIDADE  VARCHAR2(100),
  CODIGO_BANCO          NUMBER(5),
  TIPO                  VARCHAR2(10),
  EVIAR_OBSERVACAO      VARCHAR2(1)
);

CREATE TABLE VORNA_FIN.V_FINALIDADE_DOC_PAGTO (
  FINALIDADE_DOC            VARCHAR2(5),
  DESCRICAO_FINALIDADE_DOC  VARCHAR2(100),
  CODIGO_BANCO              NUMBER(5)
);

CREATE TABLE VORNA_FIN.V_COMP_TIPO_SERVICO_PAGTO (
  COMP_TIPO_SERVICO            VARCHAR2(5),
  DESCRICAO_COMP_TIPO_SERVICO  VARCHAR2(100),
  CODIGO_BANCO                 NUMBER(5)
);

CREATE TABLE VORNA_FIN.V_FINALIDADE_TED_PAGTO (
  FINALIDADE_TED            VARCHAR2(5),
  DESCRICAO_FINALIDADE_TED  VARCHAR2(100),
  CODIGO_BANCO              NUMBER(5)
);
