-- The receipt of titles by pre-dated cheques: the cheques as the settlement writes them (bank,
-- agency, account, cheque number and code line kept as text, leading zeros included), the
-- per-title receipt rows with their additions and discounts, the links between receipt rows
-- and cheques, the company's cheque species and the switch of the cheque reader.

alter table vorna_fin.cheque_pre add sequencial_cobranca number(10);
alter table vorna_fin.cheque_pre add codigo_empenho varchar2(30);
alter table vorna_fin.cheque_pre add codigo_tipo_baixa number(5);
alter table vorna_fin.cheque_pre add codigo_agencia varchar2(10);
alter table vorna_fin.cheque_pre add numero_conta varchar2(20);
alter table vorna_fin.cheque_pre add tipo_pessoa varchar2(1);
alter table vorna_fin.cheque_pre add cpf varchar2(14);
alter table vorna_fin.cheque_pre add data date;
alter table vorna_fin.cheque_pre add vencimento_original date;
alter table vorna_fin.cheque_pre add vencimento date;
alter table vorna_fin.cheque_pre add data_devolucao date;
alter table vorna_fin.cheque_pre add numero_cobranca number(10);
alter table vorna_fin.cheque_pre add acrescimo number(15,2);
alter table vorna_fin.cheque_pre add desconto number(15,2);
alter table vorna_fin.cheque_pre add codigo_empresa number(5);
alter table vorna_fin.cheque_pre add codigo_empresa_local number(5);
alter table vorna_fin.cheque_pre add sequencial_agencia number(10);
alter table vorna_fin.cheque_pre add portador varchar2(60);
alter table vorna_fin.cheque_pre add codigo_representante number(10);
alter table vorna_fin.cheque_pre add sequencial_conta_corrente number(10);
alter table vorna_fin.cheque_pre add codigo_barra varchar2(40);

-- A title's receipt by cheque: its additions, discounts and their ledger accounts (0 for none).
alter table vorna_fin.recebimento_titulo_cheque add conta_acrescimo1 number(10);
alter table vorna_fin.recebimento_titulo_cheque add acrescimo1 number(15,2);
alter table vorna_fin.recebimento_titulo_cheque add acrescimo2 number(15,2);
alter table vorna_fin.recebimento_titulo_cheque add desconto1 number(15,2);
alter table vorna_fin.recebimento_titulo_cheque add desconto2 number(15,2);
alter table vorna_fin.recebimento_titulo_cheque add conta_acrescimo2 number(10);
alter table vorna_fin.recebimento_titulo_cheque add conta_desconto1 number(10);
alter table vorna_fin.recebimento_titulo_cheque add conta_desconto2 number(10);

-- A receipt row that names no user is the session's (the settlement upkeep reads it).
create trigger vorna_fin.tr_recebimento_cheque_usuario after insert on vorna_fin.recebimento_titulo_cheque
when new.usuario is null
begin
  update vorna_fin.recebimento_titulo_cheque set usuario = user
   where id_recebimento_titulo_cheque = new.id_recebimento_titulo_cheque;
end;

-- Every cheque of a receipt is linked to every title receipt row it paid.
create table vorna_fin.link_recebimento_cheque (
  id_link_recebimento_cheque    number(10) primary key,
  id_recebimento_titulo_cheque  number(10) not null,
  sequencial_cheque_pre         number(10) not null
);
create sequence vorna_fin.sq_link_recebimento_cheque start with 1 increment by 1;
create index vorna_fin.ix_link_recebimento_cheque on vorna_fin.link_recebimento_cheque (sequencial_cheque_pre);

-- The species (VORNA_FIN.ESPECIE_TITULO) a company's cheques are filed under.
alter table vorna_fin.parametros add sequencial_especie_cheque number(10);

-- 1: the cheque's bank, agency, account and number come from its code line (a reader).
alter table vorna.config_vorna add utiliza_leitor_cheque number(1);
