-- Schema VORNA_VEN: entities (clients, suppliers).
CREATE TABLE VORNA_VEN.ENTIDADE (
  ID_ENTIDADE NUMBER NOT NULL,
  ATIVA       NUMBER(1)
);
