-- The settlement of receivable titles: the kinds of settlement and the collection species that
-- refuse them, the company's settlement parameters (default ledger accounts of the additions and
-- discounts, what goes into them, what the user may change), the receipt of a title that moves no
-- bank money, and what the settlement screens read of companies and ledger accounts.

-- TIPO: the letter that decides how a kind settles (C cheque, B bank, N cancellation, F payroll,
-- D cash, V conversion); RECEBER 1: a kind of the receivable side. The account and history are
-- the bank receipt's proposals, each with whether the user may change it.
alter table vorna_fin.tipo_baixa add tipo varchar2(1);
alter table vorna_fin.tipo_baixa add receber number(1);
alter table vorna_fin.tipo_baixa add sequencial_conta_corrente number(10);
alter table vorna_fin.tipo_baixa add permite_alterar_conta number(1);
alter table vorna_fin.tipo_baixa add codigo_historico_bancario number(5);
alter table vorna_fin.tipo_baixa add permite_alterar_historico number(1);

-- A row forbids the kind for the titles of that collection species.
create table vorna_fin.tipo_baixa_especie_cobranca (
  id_especie_cobranca  number(10) not null,
  codigo_tipo_baixa    number(5) not null
);

-- Default ledger accounts (keys of VORNA_FIS.CONTA_CONTABIL) of additions and discounts, the 1/0
-- switches of fine and interest into the additions and of the early-payment discount and the
-- abatement into the discounts, and whether the user may change each account and amount.
alter table vorna_fin.parametros add rec_acrescimo1 number(10);
alter table vorna_fin.parametros add rec_acrescimo2 number(10);
alter table vorna_fin.parametros add rec_desconto1 number(10);
alter table vorna_fin.parametros add rec_desconto2 number(10);
alter table vorna_fin.parametros add rec_acrescimo1_multa number(1);
alter table vorna_fin.parametros add rec_acrescimo1_mora number(1);
alter table vorna_fin.parametros add rec_acrescimo2_multa number(1);
alter table vorna_fin.parametros add rec_acrescimo2_mora number(1);
alter table vorna_fin.parametros add rec_desconto1_desconto_ate number(1);
alter table vorna_fin.parametros add rec_desconto2_desconto_ate number(1);
alter table vorna_fin.parametros add rec_desconto1_abatimento number(1);
alter table vorna_fin.parametros add rec_desconto2_abatimento number(1);
alter table vorna_fin.parametros add rec_acrescimo1_permite_conta number(1);
alter table vorna_fin.parametros add rec_acrescimo2_permite_conta number(1);
alter table vorna_fin.parametros add rec_desconto1_permite_conta number(1);
alter table vorna_fin.parametros add rec_desconto2_permite_conta number(1);
alter table vorna_fin.parametros add rec_acrescimo1_permite_valor number(1);
alter table vorna_fin.parametros add rec_acrescimo2_permite_valor number(1);
alter table vorna_fin.parametros add rec_desconto1_permite_valor number(1);
alter table vorna_fin.parametros add rec_desconto2_permite_valor number(1);

-- The bank history a company's bank receipts are booked with.
alter table vorna_fis.empresa add codigo_historico_recebimento number(5);

alter table vorna_fis.conta_contabil add descricao varchar2(100);

-- The receipt's additions, discounts, their ledger accounts (keys, 0 for none) and remark.
alter table vorna_fin.recebimento_fatura add conta_acrescimo1 number(10);
alter table vorna_fin.recebimento_fatura add acrescimo1 number(15,2);
alter table vorna_fin.recebimento_fatura add acrescimo2 number(15,2);
alter table vorna_fin.recebimento_fatura add desconto1 number(15,2);
alter table vorna_fin.recebimento_fatura add desconto2 number(15,2);
alter table vorna_fin.recebimento_fatura add conta_acrescimo2 number(10);
alter table vorna_fin.recebimento_fatura add conta_desconto1 number(10);
alter table vorna_fin.recebimento_fatura add conta_desconto2 number(10);
alter table vorna_fin.recebimento_fatura add observacao varchar2(512);

-- A receipt written without a key gets the next one, and the session's user when it names none.
create trigger vorna_fin.tr_recebimento_fatura_chave after insert on vorna_fin.recebimento_fatura
when new.sequencial_recebimento_fatura is null or new.usuario is null
begin
  update vorna_fin.recebimento_fatura
     set sequencial_recebimento_fatura =
           (select nvl(max(r.sequencial_recebimento_fatura), 0) + 1 from vorna_fin.recebimento_fatura r)
   where sequencial_recebimento_fatura is null;
  update vorna_fin.recebimento_fatura set usuario = user where usuario is null;
end;

-- The current account a denial of PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE is about.
alter table vorna_fin.permissao_negada add sequencial_conta_corrente number(10);
