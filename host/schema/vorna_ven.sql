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
