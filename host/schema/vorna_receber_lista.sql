-- What the receivable title list reads besides the title: species, currencies and their rates,
-- borderos, ledger items and cost objects, the return notes of an invoice, the export orders of a
-- sales order, the boleto inconsistencies, the companies a user may see, the denied permissions,
-- the receipts of a title and pre-dated cheques; the views over them; and the upkeep of a title's
-- creation and settlement columns.

alter table vorna.config_vorna add moeda_estrangeira1 number(5);
alter table vorna_fin.cliente add nome_fantazia varchar2(60);
-- Species, currencies, ledger items, cost objects and the boleto inconsistencies come with the
-- boleto dialog's schema; the list reads these further columns.
alter table vorna_fin.indice add cifra varchar2(5);
alter table vorna_ger.empenho add codigo_grupo_empenho number(10);
alter table vorna_fin.titulo_receb_inconsistencia add data date;
alter table vorna.config_vorna add moeda_estrangeira2 number(5);

create table vorna_fin.cotacao_indice (
  codigo_indice  number(5) not null,
  data           date not null,
  valor          number(15,6)
);
create index vorna_fin.ix_cotacao_indice on vorna_fin.cotacao_indice (codigo_indice, data);

-- CODIGO_CARTEIRA: the portfolio the bordero put its titles in.
create table vorna_fin.bordero (
  sequencial_bordero  number(10) primary key,
  codigo_empresa      number(5),
  data                date,
  codigo_carteira     number(5)
);

create table vorna_ger.grupo_empenho (
  codigo_grupo_empenho  number(10) primary key,
  descricao             varchar2(60),
  tipo                  varchar2(1)
);

create table vorna_mat.nota_entrada (
  sequencial_nota_entrada  number(10) primary key,
  nota_entrada             number(10),
  especie                  varchar2(5),
  serie                    varchar2(5)
);

create table vorna_mat.nota_devolucao (
  sequencial_nota_devolucao  number(10) primary key,
  sequencial_nota_saida      number(10)
);
create index vorna_mat.ix_nota_devolucao_saida on vorna_mat.nota_devolucao (sequencial_nota_saida);

create table vorna_mat.entrada_nota_devolucao (
  sequencial_nota_devolucao  number(10) not null,
  sequencial_nota_entrada    number(10) not null
);
create index vorna_mat.ix_entrada_nota_devolucao on vorna_mat.entrada_nota_devolucao (sequencial_nota_devolucao);

create table vorna_ven.ordem_venda (
  id_ordem_venda                 number(10) primary key,
  numero_referencia_frigorifico  varchar2(30),
  numero_referencia_cliente      varchar2(30)
);

create table vorna_ven.invoice (
  id_invoice      number(10) primary key,
  numero_invoice  varchar2(30),
  id_ordem_venda  number(10)
);

create table vorna_ven.container (
  id_container       number(10) primary key,
  sequencial_pedido  number(10),
  id_invoice         number(10)
);
create index vorna_ven.ix_container_pedido on vorna_ven.container (sequencial_pedido);


create table vorna.usuario_empresa (
  usuario         varchar2(30) not null,
  codigo_empresa  number(5) not null
);
create index vorna.ix_usuario_empresa on vorna.usuario_empresa (usuario, codigo_empresa);

-- A permission withheld: the routine (PKG_TIPO_BAIXA, PKG_INSTRUCAO_COBRANCA), the user, the code.
create table vorna_fin.permissao_negada (
  rotina   varchar2(60) not null,
  usuario  varchar2(30) not null,
  codigo   number(10) not null
);

-- The receipts of a title, one table per way of receiving.
create table vorna_fin.recebimento_titulo (
  sequencial_movimento_bancario  number(10) not null,
  sequencial_titulo_receber  number(10) not null,
  data                       date,
  usuario                    varchar2(30),
  codigo_tipo_baixa          number(5),
  valor_bruto                number(15,2),
  valor_liquido              number(15,2),
  primary key (sequencial_movimento_bancario, sequencial_titulo_receber)
);
create index vorna_fin.ix_recebimento_titulo on vorna_fin.recebimento_titulo (sequencial_titulo_receber);

create table vorna_fin.recebimento_fatura (
  sequencial_recebimento_fatura  number(10) primary key,
  sequencial_titulo_receber  number(10) not null,
  data                       date,
  usuario                    varchar2(30),
  codigo_tipo_baixa          number(5),
  valor_bruto                number(15,2),
  valor_liquido              number(15,2)
);
create sequence vorna_fin.sq_recebimento_fatura start with 1 increment by 1;
create index vorna_fin.ix_recebimento_fatura on vorna_fin.recebimento_fatura (sequencial_titulo_receber);

create table vorna_fin.recebimento_titulo_cheque (
  id_recebimento_titulo_cheque  number(10) primary key,
  sequencial_titulo_receber     number(10) not null,
  data                          date,
  usuario                       varchar2(30),
  codigo_tipo_baixa             number(5),
  valor_bruto                   number(15,2),
  valor_liquido                 number(15,2)
);
create sequence vorna_fin.sq_recebimento_titulo_cheque start with 1 increment by 1;
create index vorna_fin.ix_recebimento_titulo_cheque on vorna_fin.recebimento_titulo_cheque (sequencial_titulo_receber);

create table vorna_fin.cheque_pre (
  sequencial_cheque_pre      number(10) primary key,
  sequencial_titulo_receber  number(10),
  sequencial_especie_titulo  number(10),
  codigo_banco               varchar2(5),
  codigo_cliente             number(10),
  numero_cheque              varchar2(20),
  data_vencimento            date,
  valor                      number(15,2)
);
create sequence vorna_fin.sq_cheque_pre start with 1 increment by 1;

create view vorna.empresas_permitidas as
select codigo_empresa from vorna.usuario_empresa where usuario = user;

create view vorna_fin.v_titulo_receber as
select t.*, e.codigo_especie, nvl(c.razao_social, emp.descricao) descricao_titulo, i.descricao descricao_indice
  from vorna_fin.titulo_receber t
  left join vorna_fin.especie_titulo e on e.sequencial_especie_titulo = t.sequencial_especie_titulo
  left join vorna_fin.cliente c on c.codigo_cliente = t.codigo_cliente
  left join vorna_ger.empenho emp on emp.codigo_empenho = t.codigo_empenho
  left join vorna_fin.indice i on i.codigo_indice = t.codigo_indice;

create view vorna_fin.v_titulo_receber_aberto as
select v.sequencial_titulo_receber, v.codigo_empresa, v.codigo_empresa_local, v.codigo_especie, v.numero_titulo,
       v.descricao_titulo descricao, v.data_vencimento, v.valor,
       greatest(0, round(nvl(v.valor, 0) - nvl(v.valor_recebido, 0), 2)) valor_aberto, v.valor_recebido,
       0 acrescimo1, 0 desconto1, greatest(0, trunc(sysdate) - trunc(v.data_vencimento)) dias_atraso,
       v.data_desconto, v.desconto, v.abatimento, v.codigo_cliente, v.codigo_representante
  from vorna_fin.v_titulo_receber v
 where v.data_baixa is null;

-- VALOR_BAIXADO: the cheque receipts linked to the cheque (the link the cheque dialogs write),
-- at most the cheque's value. A receipt is either one of several titles paid by one cheque or
-- one title paid by several cheques, and is linked to each of its cheques: the sum is then the
-- receipt's whole value, of which one cheque paid its own value.
create view vorna_fin.v_cheque_pre as
select ch.*, e.codigo_especie, e.descricao descricao_especie,
       least(ch.valor, (select sum(r.valor_bruto) from vorna_fin.link_recebimento_cheque l
          join vorna_fin.recebimento_titulo_cheque r on r.id_recebimento_titulo_cheque = l.id_recebimento_titulo_cheque
         where l.sequencial_cheque_pre = ch.sequencial_cheque_pre)) valor_baixado,
       b.nome banco, c.razao_social cliente
  from vorna_fin.cheque_pre ch
  left join vorna_fin.especie_titulo e on e.sequencial_especie_titulo = ch.sequencial_especie_titulo
  left join vorna_fin.banco b on b.codigo_banco = ch.codigo_banco
  left join vorna_fin.cliente c on c.codigo_cliente = ch.codigo_cliente;

-- The receipts of every kind, for the settlement upkeep below.
create view vorna_fin.v_recebimentos_titulo as
select sequencial_titulo_receber, data, usuario, codigo_tipo_baixa, valor_bruto from vorna_fin.recebimento_titulo
union all
select sequencial_titulo_receber, data, usuario, codigo_tipo_baixa, valor_bruto from vorna_fin.recebimento_fatura
union all
select sequencial_titulo_receber, data, usuario, codigo_tipo_baixa, valor_bruto from vorna_fin.recebimento_titulo_cheque;

-- A new title: created now by the session's user; a manual title of origin 'D' waits for approval.
create trigger vorna_fin.tr_titulo_receber_criacao after insert on vorna_fin.titulo_receber
begin
  update vorna_fin.titulo_receber
     set data_criacao = nvl(data_criacao, sysdate),
         usuario_criacao = nvl(usuario_criacao, user),
         situacao_aprovacao = case when manual = 1 and origem = 'D' then nvl(situacao_aprovacao, 'P')
                                   else situacao_aprovacao end
   where sequencial_titulo_receber = new.sequencial_titulo_receber;
end;

-- Settlement upkeep. A title whose receipts changed, or that was updated while it has receipts,
-- is queued here; the queue's trigger sets VALOR_RECEBIDO to the sum of the receipts (null
-- without any) and, once it reaches VALOR, DATA_BAIXA, CODIGO_TIPO_BAIXA and USUARIO_BAIXA to the
-- latest receipt's (null before), then empties the queue of that title.
create table vorna_fin.titulo_receber_recalculo (
  sequencial_titulo_receber  number(10) not null
);

create trigger vorna_fin.tr_titulo_receber_recalculo after insert on vorna_fin.titulo_receber_recalculo
begin
  update vorna_fin.titulo_receber
     set valor_recebido = (select sum(r.valor_bruto) from vorna_fin.v_recebimentos_titulo r
                            where r.sequencial_titulo_receber = new.sequencial_titulo_receber)
   where sequencial_titulo_receber = new.sequencial_titulo_receber;
  update vorna_fin.titulo_receber
     set data_baixa = (select max(r.data) from vorna_fin.v_recebimentos_titulo r
                        where r.sequencial_titulo_receber = new.sequencial_titulo_receber),
         codigo_tipo_baixa = (select max(r.codigo_tipo_baixa) from vorna_fin.v_recebimentos_titulo r
                               where r.sequencial_titulo_receber = new.sequencial_titulo_receber
                                 and r.data = (select max(u.data) from vorna_fin.v_recebimentos_titulo u
                                                where u.sequencial_titulo_receber = new.sequencial_titulo_receber)),
         usuario_baixa = (select max(r.usuario) from vorna_fin.v_recebimentos_titulo r
                           where r.sequencial_titulo_receber = new.sequencial_titulo_receber
                             and r.data = (select max(u.data) from vorna_fin.v_recebimentos_titulo u
                                            where u.sequencial_titulo_receber = new.sequencial_titulo_receber))
   where sequencial_titulo_receber = new.sequencial_titulo_receber
     and valor_recebido >= valor;
  update vorna_fin.titulo_receber
     set data_baixa = null, codigo_tipo_baixa = null, usuario_baixa = null
   where sequencial_titulo_receber = new.sequencial_titulo_receber
     and (valor_recebido is null or valor_recebido < valor);
  delete from vorna_fin.titulo_receber_recalculo where sequencial_titulo_receber = new.sequencial_titulo_receber;
end;

create trigger vorna_fin.tr_titulo_receber_baixa after update on vorna_fin.titulo_receber
when exists (select 1 from vorna_fin.v_recebimentos_titulo r where r.sequencial_titulo_receber = new.sequencial_titulo_receber)
begin
  insert into vorna_fin.titulo_receber_recalculo values (new.sequencial_titulo_receber);
end;

create trigger vorna_fin.tr_recebimento_titulo_i after insert on vorna_fin.recebimento_titulo
begin insert into vorna_fin.titulo_receber_recalculo values (new.sequencial_titulo_receber); end;
create trigger vorna_fin.tr_recebimento_titulo_d after delete on vorna_fin.recebimento_titulo
begin insert into vorna_fin.titulo_receber_recalculo values (old.sequencial_titulo_receber); end;
create trigger vorna_fin.tr_recebimento_titulo_u after update on vorna_fin.recebimento_titulo
begin
  insert into vorna_fin.titulo_receber_recalculo values (old.sequencial_titulo_receber);
  insert into vorna_fin.titulo_receber_recalculo values (new.sequencial_titulo_receber);
end;

create trigger vorna_fin.tr_recebimento_fatura_i after insert on vorna_fin.recebimento_fatura
begin insert into vorna_fin.titulo_receber_recalculo values (new.sequencial_titulo_receber); end;
create trigger vorna_fin.tr_recebimento_fatura_d after delete on vorna_fin.recebimento_fatura
begin insert into vorna_fin.titulo_receber_recalculo values (old.sequencial_titulo_receber); end;
create trigger vorna_fin.tr_recebimento_fatura_u after update on vorna_fin.recebimento_fatura
begin
  insert into vorna_fin.titulo_receber_recalculo values (old.sequencial_titulo_receber);
  insert into vorna_fin.titulo_receber_recalculo values (new.sequencial_titulo_receber);
end;

create trigger vorna_fin.tr_recebimento_cheque_i after insert on vorna_fin.recebimento_titulo_cheque
begin insert into vorna_fin.titulo_receber_recalculo values (new.sequencial_titulo_receber); end;
create trigger vorna_fin.tr_recebimento_cheque_d after delete on vorna_fin.recebimento_titulo_cheque
begin insert into vorna_fin.titulo_receber_recalculo values (old.sequencial_titulo_receber); end;
create trigger vorna_fin.tr_recebimento_cheque_u after update on vorna_fin.recebimento_titulo_cheque
begin
  insert into vorna_fin.titulo_receber_recalculo values (old.sequencial_titulo_receber);
  insert into vorna_fin.titulo_receber_recalculo values (new.sequencial_titulo_receber);
end;
