-- What the receivable title detail and the list's posting rules read and write besides the title.

alter table vorna.config_vorna add plano_contas_unificado number(1);
alter table vorna.config_vorna add utiliza_empresa_local number(1);
alter table vorna.config_vorna add utiliza_academico number(1);
alter table vorna.config_vorna add controla_lucro_perda number(1);
alter table vorna.config_vorna add utiliza_emitente_titulo number(1);

alter table vorna_fis.empresa add codigo_indice number(5);

alter table vorna_fin.parametros add codigo_especie_cobranca number(10);
alter table vorna_fin.parametros add juros_mora number(9,4);
alter table vorna_fin.parametros add obrig_aprov_receber_manuais number(1);

-- Titles that refund a supplier advance, the advance and the payments of its payable title.
create table vorna_fin.adiantamento_fornecedor (
  id_adiantamento_fornecedor  number(10) primary key,
  sequencial_titulo_pagar     number(10),
  valor_adiantamento          number(15,2),
  data_criacao                date
);
create table vorna_fin.adiantamento_resarcimento (
  id_adiantamento_resarcimento  number(10) primary key,
  id_adiantamento_fornecedor    number(10),
  sequencial_titulo_receber     number(10)
);
create table vorna_mat.vencimentos_nota (
  id_vencimentos_nota      number(10) primary key,
  sequencial_titulo_pagar  number(10),
  valor_pago               number(15,2)
);

create table vorna_fis.parametro_contabil (
  nome     varchar2(60) primary key,
  valor_n  number
);

create table vorna_fis.conta_contabil_objeto_custo (
  codigo_conta_contabil  number(10),
  codigo_objeto_custo    number(10)
);
alter table vorna_fis.conta_contabil add possui_centro_custo number(1);

create table vorna_fis.cte_titulo_receber (
  id_cte_titulo_receber      number(10) primary key,
  sequencial_titulo_receber  number(10),
  id_cte                     number(10)
);
create sequence vorna_fis.sq_cte_titulo_receber;

-- The document a title came from: its invoice number.
create view vorna_fin.v_relacionamento_titulo_receb as
select r.sequencial_titulo_receber, n.nota_saida numero_documento
  from vorna_fin.relacionamento_titulo_receber r
  join vorna_mat.nota_saida n on n.sequencial_nota_saida = r.sequencial_nota_saida;
alter table vorna_fin.titulo_receber add data_integracao date;
