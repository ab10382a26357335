-- The reasons of a return of goods with the sector that answers for each, what the returned items
-- of a sales order record of their return (quantity, discount, reason, kind), the quantity to
-- bill an item's shipment at, and the agents' commission rows looked up by order.

create table vorna_ven.setor_ocorrencia_devolucao (
  id_setor_ocorrencia_devolucao  number(10) primary key,
  descricao                      varchar2(60)
);

-- QUEBRA_PESO 1: a weight break; CONFIRMAR_MOTIVO 1: confirmed at the physical reception of the
-- goods; ATIVO 1 active, 0 inactive. The other flags belong to the returns assistant.
create table vorna_ven.motivo_devolucao_venda (
  codigo_motivo_devolucao_venda  number(10) primary key,
  descricao                      varchar2(100),
  quebra_peso                    number(1) default 0,
  confirmar_motivo               number(1) default 0,
  id_setor_ocorrencia_devolucao  number(10),
  ativo                          number(1) default 1,
  gera_entrada_estoque           number(1),
  efetua_abatimento_titulo       number(1),
  codigo_baixa_devolucao         number(5),
  deduzir_cota_venda             number(1),
  gera_debito_comissao_agente    number(1),
  instrucao_cobranca_com_envio   number(5),
  instrucao_cobranca_sem_envio   number(5)
);
create sequence vorna_ven.sq_motivo_devolucao_venda start with 1 increment by 1;

-- TIPO_DEVOLUCAO: 'D' return, 'B' bonus, 'Q' weight break, 'R' re-billing.
alter table vorna_ven.item_pedido add quantidade_faturar number(15,4);
alter table vorna_ven.item_pedido add quantidade_devolvida number(15,4);
alter table vorna_ven.item_pedido add codigo_motivo_devolucao number(10);
alter table vorna_ven.item_pedido add tipo_devolucao varchar2(1);

create index vorna_fin.ix_conta_corrente_agente_pedido on vorna_fin.conta_corrente_agente (sequencial_pedido);
