-- The agents of a client, and the switch that limits the receivable title's agent search to
-- the agents of the title's client.

alter table vorna.config_vorna add filtra_agente_titulo_receber number(1);

create table vorna_fin.cliente_representante (
  codigo_cliente        number(10) not null,
  codigo_representante  number(10) not null,
  primary key (codigo_cliente, codigo_representante)
);
