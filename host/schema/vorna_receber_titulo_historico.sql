-- What the receivable title detail shows of a title's past: its receipts with their currency,
-- rate and creation, the invoice receipts' withholding, invoice and exchange-contract data, the
-- receipts awaiting approval, the cheques' settlement transactions, the bordero that took the
-- title with its partner (bank, financial product or factoring company), the agents' commission
-- entries and the settlements cancelled.

-- A receipt's currency (an index of VORNA_FIN.INDICE), its rate and when it was written.
alter table vorna_fin.recebimento_titulo add moeda_recebimento number(5);
alter table vorna_fin.recebimento_titulo add valor_cotacao number(15,6);
alter table vorna_fin.recebimento_titulo add data_criacao date;
alter table vorna_fin.recebimento_titulo_cheque add moeda_recebimento number(5);
alter table vorna_fin.recebimento_titulo_cheque add valor_cotacao number(15,6);
alter table vorna_fin.recebimento_titulo_cheque add data_criacao date;
alter table vorna_fin.recebimento_fatura add valor_cotacao number(15,6);
alter table vorna_fin.recebimento_fatura add data_criacao date;

-- An invoice receipt's tax-withholding voucher, payment date and invoice; ORIGEM_LANCAMENTO 'LTR'
-- (or none) when the receivable side booked it, another code when the payable side did; the
-- exchange-contract movement it was paid by.
alter table vorna_fin.recebimento_fatura add numero_comprovante_retencao varchar2(50);
alter table vorna_fin.recebimento_fatura add data_pagamento date;
alter table vorna_fin.recebimento_fatura add numero_fatura varchar2(30);
alter table vorna_fin.recebimento_fatura add origem_lancamento varchar2(3);
alter table vorna_fin.recebimento_fatura add id_movimento_contrato_cambio number(10);

-- A receipt written without a creation date was created now; a title or cheque receipt without a
-- currency is in the title's (the national one for a title without any).
create trigger vorna_fin.tr_recebimento_titulo_criacao after insert on vorna_fin.recebimento_titulo
when new.data_criacao is null or new.moeda_recebimento is null
begin
  update vorna_fin.recebimento_titulo
     set data_criacao = nvl(data_criacao, sysdate),
         moeda_recebimento = nvl(moeda_recebimento,
           nvl((select t.codigo_indice from vorna_fin.titulo_receber t
                 where t.sequencial_titulo_receber = new.sequencial_titulo_receber),
               (select c.moeda_nacional from vorna.config_vorna c)))
   where sequencial_movimento_bancario = new.sequencial_movimento_bancario
     and sequencial_titulo_receber = new.sequencial_titulo_receber;
end;

create trigger vorna_fin.tr_recebimento_cheque_criacao after insert on vorna_fin.recebimento_titulo_cheque
when new.data_criacao is null or new.moeda_recebimento is null
begin
  update vorna_fin.recebimento_titulo_cheque
     set data_criacao = nvl(data_criacao, sysdate),
         moeda_recebimento = nvl(moeda_recebimento,
           nvl((select t.codigo_indice from vorna_fin.titulo_receber t
                 where t.sequencial_titulo_receber = new.sequencial_titulo_receber),
               (select c.moeda_nacional from vorna.config_vorna c)))
   where id_recebimento_titulo_cheque = new.id_recebimento_titulo_cheque;
end;

create trigger vorna_fin.tr_recebimento_fatura_criacao after insert on vorna_fin.recebimento_fatura
when new.data_criacao is null
begin
  update vorna_fin.recebimento_fatura set data_criacao = sysdate
   where rowid = new.rowid;
end;

-- An exchange contract's movement: the amount in the contract's currency and its rate.
create table vorna_fin.movimento_contrato_cambio (
  id_movimento_contrato_cambio  number(10) primary key,
  valor                         number(15,2),
  taxa_conversao                number(15,6)
);

-- Invoice receipts sent for approval: SITUACAO 'P' while they wait.
create table vorna_ger.recebimento_fatura_wf (
  id_recebimento_fatura_wf     number(10) primary key,
  sequencial_titulo_receber    number(10) not null,
  data                         date,
  usuario                      varchar2(30),
  data_criacao                 date,
  codigo_tipo_baixa            number(5),
  valor_bruto                  number(15,2),
  acrescimo1                   number(15,2),
  acrescimo2                   number(15,2),
  desconto1                    number(15,2),
  desconto2                    number(15,2),
  valor_liquido                number(15,2),
  valor_cotacao                number(15,6),
  numero_comprovante_retencao  varchar2(50),
  data_pagamento               date,
  numero_fatura                varchar2(30),
  observacao                   varchar2(512),
  situacao                     varchar2(1)
);
create index vorna_ger.ix_recebimento_fatura_wf on vorna_ger.recebimento_fatura_wf (sequencial_titulo_receber);

-- The accounting transaction of each kind of settlement, and the settlements made of a
-- pre-dated cheque with the transaction they were booked under.
create table vorna_fin.transacao_tipo_baixa (
  id_transacao_tipo_baixa  number(10) primary key,
  codigo_tipo_baixa        number(5),
  id_transacao_liquidacao  number(10)
);

create table vorna_fin.transacao_baixas_efetuadas (
  id_transacao_baixas_efetuadas  number(10) primary key,
  sequencial_cheque_pre          number(10),
  id_transacao_tipo_baixa        number(10)
);
create index vorna_fin.ix_transacao_baixas_cheque on vorna_fin.transacao_baixas_efetuadas (sequencial_cheque_pre);

-- 2: a title given in a conversion under this kind moves its agents' commission to the titles
-- the conversion made.
alter table vorna_fin.tipo_baixa add gerar_estorno_comissao number(1);
-- The kind of settlement an origin title of a conversion was given under.
alter table vorna_fin.item_conversao_receber add tipo_baixa number(5);

-- 1: receipts in a foreign currency are summed by the currency they were received in, not by
-- the configured foreign currencies.
alter table vorna.config_vorna add conta_moeda_internacional number(1);

-- The bordero's partner: an associated company, a bank (with its account and financial product)
-- or a factoring company, and what the bordero cost and paid.
create table vorna_fin.factoring (
  codigo_factoring  number(10) primary key,
  razao_social      varchar2(100)
);

alter table vorna_fin.bordero add sequencial_agencia number(10);
alter table vorna_fin.bordero add codigo_banco number(5);
alter table vorna_fin.bordero add codigo_empresa_coligada number(5);
alter table vorna_fin.bordero add codigo_factoring number(10);
alter table vorna_fin.bordero add taxa number(15,4);
alter table vorna_fin.bordero add custo_registro number(15,2);
alter table vorna_fin.bordero add codigo_representante number(10);
alter table vorna_fin.bordero add sequencial_conta_corrente number(10);
alter table vorna_fin.bordero add id_produto_financeiro number(10);
alter table vorna_fin.bordero add valor_bruto number(15,2);
alter table vorna_fin.bordero add valor_juros number(15,2);
alter table vorna_fin.bordero add valor_tarifa number(15,2);
alter table vorna_fin.bordero add recompra number(15,2);
alter table vorna_fin.bordero add outras_taxas number(15,2);
alter table vorna_fin.bordero add valor_liquido number(15,2);

-- Agents' commission entries: the kind of commission (OPERACAO 'D' a debit), the type the agent
-- is paid by, and what produced the entry (a title, an order, an instruction, a payable title).
create table vorna_fin.especie_comissao (
  sequencial_especie_comissao  number(10) primary key,
  codigo_especie_comissao      varchar2(5),
  descricao                    varchar2(60),
  operacao                     varchar2(1)
);

create table vorna_fin.tipo_comissao (
  id_tipo_comissao  number(10) primary key,
  descricao         varchar2(60)
);

create table vorna_fin.conta_corrente_agente (
  id_conta_corrente_agente     number(10) primary key,
  codigo_empresa               number(5),
  codigo_representante         number(10),
  sequencial_especie_comissao  number(10),
  id_tipo_comissao             number(10),
  sequencial_titulo_receber    number(10),
  sequencial_pedido            number(10),
  codigo_instrucao_cobranca    number(5),
  sequencial_titulo_pagar      number(10),
  data_criacao                 date,
  usuario                      varchar2(30),
  data                         date,
  status                       varchar2(20),
  tipo_liberacao               varchar2(1),
  documento                    varchar2(40),
  valor_base                   number(15,2),
  aliquota_comissao            number(15,4),
  valor                        number(15,2)
);
create index vorna_fin.ix_conta_corrente_agente_titulo on vorna_fin.conta_corrente_agente (sequencial_titulo_receber);

create view vorna_fin.v_titulo_conta_corrente_agente as
select a.id_conta_corrente_agente, a.sequencial_titulo_receber, a.codigo_empresa, a.data_criacao,
       a.data data_liberacao, a.status, a.codigo_representante, e.codigo_especie_comissao especie_comissao,
       e.descricao descricao_especie_comissao, a.documento, a.valor_base, a.aliquota_comissao aliquota,
       a.valor valor_comissao, a.id_tipo_comissao tipo_comissao, t.descricao descricao_tipo_comissao, e.operacao,
       p.numero_pedido, a.codigo_instrucao_cobranca codigo_instrucao, i.descricao descricao_instrucao,
       tp.numero_titulo titulo_pagar, tp.data_emissao data_emissao_titulo_pagar,
       tp.data_vencimento data_vencimento_titulo_pagar
  from vorna_fin.conta_corrente_agente a
  left join vorna_fin.especie_comissao e on e.sequencial_especie_comissao = a.sequencial_especie_comissao
  left join vorna_fin.tipo_comissao t on t.id_tipo_comissao = a.id_tipo_comissao
  left join vorna_ven.pedido p on p.sequencial_pedido = a.sequencial_pedido
  left join vorna_fin.instrucao_cobranca i on i.codigo_instrucao_cobranca = a.codigo_instrucao_cobranca
  left join vorna_fin.titulo_pagar tp on tp.sequencial_titulo_pagar = a.sequencial_titulo_pagar;

-- Every receipt deleted from a title (a settlement cancelled), with who deleted it and when.
create table vorna_fin.cancelamento_baixa_receber (
  sequencial_titulo_receber  number(10) not null,
  data_cancelamento          date,
  usuario                    varchar2(30),
  data_baixa                 date,
  valor                      number(15,2)
);
create index vorna_fin.ix_cancelamento_baixa_receber on vorna_fin.cancelamento_baixa_receber (sequencial_titulo_receber);

create trigger vorna_fin.tr_recebimento_titulo_cancela after delete on vorna_fin.recebimento_titulo
begin
  insert into vorna_fin.cancelamento_baixa_receber values (old.sequencial_titulo_receber, sysdate, user, old.data, old.valor_bruto);
end;
create trigger vorna_fin.tr_recebimento_fatura_cancela after delete on vorna_fin.recebimento_fatura
begin
  insert into vorna_fin.cancelamento_baixa_receber values (old.sequencial_titulo_receber, sysdate, user, old.data, old.valor_bruto);
end;
create trigger vorna_fin.tr_recebimento_cheque_cancela after delete on vorna_fin.recebimento_titulo_cheque
begin
  insert into vorna_fin.cancelamento_baixa_receber values (old.sequencial_titulo_receber, sysdate, user, old.data, old.valor_bruto);
end;

create view vorna_fin.v_cancelamento_tit_receber as
select c.sequencial_titulo_receber, t.numero_titulo, c.data_cancelamento, c.usuario, c.data_baixa, c.valor
  from vorna_fin.cancelamento_baixa_receber c
  left join vorna_fin.titulo_receber t on t.sequencial_titulo_receber = c.sequencial_titulo_receber;
