-- The conversion of receivable titles into new ones, and their promissory notes: the interest
-- columns a new title is written with, the client's city and state the note prints, the receipts
-- a note lists (kept by the host) with the bank receipt's own key, and the receipt that settles
-- each origin title of a conversion.

alter table vorna_fin.titulo_receber add juros number(15,4);
alter table vorna_fin.titulo_receber add juros_banco number(15,4);
alter table vorna_fin.titulo_receber add juros_cheque number(15,4);
alter table vorna_fin.titulo_receber add juros_dinheiro number(15,4);

alter table vorna_fin.cliente add cidade varchar2(60);
alter table vorna_fin.cliente add uf varchar2(2);

-- A bank receipt gets its own key when it is written: the receipt screens do not name it.
alter table vorna_fin.recebimento_titulo add id_recebimento_titulo number(10);
create sequence vorna_fin.sq_recebimento_titulo start with 1 increment by 1;
create index vorna_fin.ix_recebimento_titulo_id on vorna_fin.recebimento_titulo (id_recebimento_titulo);

create trigger vorna_fin.tr_recebimento_titulo_id after insert on vorna_fin.recebimento_titulo
when new.id_recebimento_titulo is null
begin
  update vorna_fin.recebimento_titulo set id_recebimento_titulo = vorna_fin.sq_recebimento_titulo.nextval
   where sequencial_movimento_bancario = new.sequencial_movimento_bancario
     and sequencial_titulo_receber = new.sequencial_titulo_receber;
end;

-- The receipts a promissory note (a receivable title) was given for, one row per receipt.
create table vorna_fin.link_recebimento_nota (
  sequencial_titulo_receber  number(10) not null,
  id_recebimento_titulo      number(10) not null
);
create index vorna_fin.ix_link_recebimento_nota on vorna_fin.link_recebimento_nota (sequencial_titulo_receber);

-- An origin title of a conversion is settled by the conversion: its item writes a receipt of the
-- lowest conversion kind of the receivable side (TIPO 'V', RECEBER 1), gross and net the title's
-- open value, on the conversion's date, every other amount and account 0; deleting the item
-- deletes that receipt, and the settlement upkeep reopens the title.
alter table vorna_fin.recebimento_fatura add sequencial_item_conversao number(10);
create index vorna_fin.ix_recebimento_fatura_item on vorna_fin.recebimento_fatura (sequencial_item_conversao);

create trigger vorna_fin.tr_item_conversao_origem_i after insert on vorna_fin.item_conversao_receber
when new.sequencial_titulo_origem is not null
begin
  insert into vorna_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, valor_bruto, valor_liquido,
         acrescimo1, acrescimo2, desconto1, desconto2, conta_acrescimo1, conta_acrescimo2, conta_desconto1,
         conta_desconto2, data, sequencial_item_conversao)
  select t.sequencial_titulo_receber,
         (select min(b.codigo_tipo_baixa) from vorna_fin.tipo_baixa b where b.tipo = 'V' and b.receber = 1),
         greatest(0, round(nvl(t.valor, 0) - nvl(t.valor_recebido, 0), 2)),
         greatest(0, round(nvl(t.valor, 0) - nvl(t.valor_recebido, 0), 2)),
         0, 0, 0, 0, 0, 0, 0, 0,
         (select c.data from vorna_fin.conversao_titulo_receber c where c.sequencial_conversao = new.sequencial_conversao),
         new.sequencial_item_conversao
    from vorna_fin.titulo_receber t
   where t.sequencial_titulo_receber = new.sequencial_titulo_origem;
end;

create trigger vorna_fin.tr_item_conversao_origem_d after delete on vorna_fin.item_conversao_receber
when old.sequencial_titulo_origem is not null
begin
  delete from vorna_fin.recebimento_fatura where sequencial_item_conversao = old.sequencial_item_conversao;
end;
