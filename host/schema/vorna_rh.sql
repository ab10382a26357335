-- Schema VORNA_RH: employees, linked to their entity (the sender of notifications).

CREATE TABLE VORNA_RH.FUNCIONARIO (
  ID_FUNCIONARIO  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE     NUMBER(10),
  USERNAME        VARCHAR2(30)
);

-- How the employee's documents come out of the electronic-document prints: 'V' shown, else printed.
alter table vorna_rh.funcionario add modo_emissao_documento_edoc varchar2(1);

-- 0: the employee sees only the receivable titles he created.
alter table vorna_rh.funcionario add visualizar_titulo_receber number(1);

-- 1: the employee may change the titles of any origin other than invoicing and previsions.
alter table vorna_rh.funcionario add alterar_titulo varchar2(1);

-- 0: the employee may not delete the collection instructions of receivable titles.
alter table vorna_rh.funcionario add permite_excluir_instrucoes number(1);

-- 1: the employee may cancel settlements of receivable titles.
alter table vorna_rh.funcionario add cancelar_liquidacao number(1);
