-- The receipt of receivable titles through a bank account: the bank movement a receipt writes
-- (one per settlement, for the sum of the net amounts) and the receipt of each title under it.

-- ORIGEM 'R': a movement written by a receipt. The reconciliation and reversal columns are
-- filled elsewhere; a receipt writes them empty.
create table vorna_fin.movimento_bancario (
  sequencial_movimento_bancario  number(10) not null primary key,
  codigo_empresa                 number(5),
  sequencial_conta_corrente      number(10),
  data                           date,
  codigo_historico               number(5),
  codigo_especie_movimento       varchar2(3),
  documento                      varchar2(20),
  origem                         varchar2(1),
  valor                          number(15,2),
  sequencial_cobranca            number(10),
  codigo_objeto_custo            number(10),
  codigo_empenho                 varchar2(30),
  complemento                    varchar2(100),
  nominal                        varchar2(100),
  data_conciliacao               date,
  usuario_estorno                varchar2(30),
  justificativa_estorno          varchar2(255),
  data_estorno                   date
);
create sequence vorna_fin.sq_movimento_bancario start with 1 increment by 1;
create index vorna_fin.ix_movimento_bancario_doc on vorna_fin.movimento_bancario
  (sequencial_conta_corrente, codigo_especie_movimento, documento);

-- A title's receipt: its additions and discounts with their ledger accounts (keys, 0 for none).
alter table vorna_fin.recebimento_titulo add conta_acrescimo1 number(10);
alter table vorna_fin.recebimento_titulo add acrescimo1 number(15,2);
alter table vorna_fin.recebimento_titulo add acrescimo2 number(15,2);
alter table vorna_fin.recebimento_titulo add desconto1 number(15,2);
alter table vorna_fin.recebimento_titulo add desconto2 number(15,2);
alter table vorna_fin.recebimento_titulo add conta_acrescimo2 number(10);
alter table vorna_fin.recebimento_titulo add conta_desconto1 number(10);
alter table vorna_fin.recebimento_titulo add conta_desconto2 number(10);

-- A receipt written without a user is the session user's.
create trigger vorna_fin.tr_recebimento_titulo_usuario after insert on vorna_fin.recebimento_titulo
when new.usuario is null
begin
  update vorna_fin.recebimento_titulo set usuario = user
   where sequencial_movimento_bancario = new.sequencial_movimento_bancario
     and sequencial_titulo_receber = new.sequencial_titulo_receber;
end;

-- 0: the history's species is fixed; anything else: the user may change it.
alter table vorna_fin.historico_bancario add permite_alterar_especie number(1);
