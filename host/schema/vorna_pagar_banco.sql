-- The bank register: what the bank list and detail edit of each bank (electronic payment, cheque
-- print positions, boleto numbering) and the columns the other screens read through it; the
-- accounts' correspondent account and active flag; the movement kinds of the bank histories; the
-- translations of statement texts into histories; the financial products offered through a
-- bank; and the bar-code field layouts of each bank, with the view the modality editor reads.

alter table vorna_fin.banco add home_page varchar2(100);
alter table vorna_fin.banco add quantidade_linhas number(5);
alter table vorna_fin.banco add largura number(5);
alter table vorna_fin.banco add impressao_oitavos number(1);
alter table vorna_fin.banco add digito_impressora_cheque varchar2(5);
alter table vorna_fin.banco add quantidade_cheques number(1);
alter table vorna_fin.banco add linha_valor number(5);
alter table vorna_fin.banco add coluna_valor number(5);
alter table vorna_fin.banco add coluna_valor_cheque2 number(5);
alter table vorna_fin.banco add coluna_valor_cheque3 number(5);
alter table vorna_fin.banco add linha_extenso1 number(5);
alter table vorna_fin.banco add coluna_extenso1 number(5);
alter table vorna_fin.banco add coluna_extenso1_cheque2 number(5);
alter table vorna_fin.banco add coluna_extenso1_cheque3 number(5);
alter table vorna_fin.banco add linha_extenso2 number(5);
alter table vorna_fin.banco add coluna_extenso2 number(5);
alter table vorna_fin.banco add coluna_extenso2_cheque2 number(5);
alter table vorna_fin.banco add coluna_extenso2_cheque3 number(5);
alter table vorna_fin.banco add linha_nominal number(5);
alter table vorna_fin.banco add coluna_nominal number(5);
alter table vorna_fin.banco add coluna_nominal_cheque2 number(5);
alter table vorna_fin.banco add coluna_nominal_cheque3 number(5);
alter table vorna_fin.banco add linha_data number(5);
alter table vorna_fin.banco add coluna_data number(5);
alter table vorna_fin.banco add coluna_data_cheque2 number(5);
alter table vorna_fin.banco add coluna_data_cheque3 number(5);
alter table vorna_fin.banco add linha_ano number(5);
alter table vorna_fin.banco add coluna_ano number(5);
alter table vorna_fin.banco add coluna_ano_cheque2 number(5);
alter table vorna_fin.banco add coluna_ano_cheque3 number(5);
alter table vorna_fin.banco add ano_quantidade_casas number(1);
alter table vorna_fin.banco add linha_vencimento number(5);
alter table vorna_fin.banco add coluna_vencimento number(5);
alter table vorna_fin.banco add descricao_vencimento varchar2(30);
alter table vorna_fin.banco add taxa number(15,4);
alter table vorna_fin.banco add endereco varchar2(200);
alter table vorna_fin.banco add cidade varchar2(60);
alter table vorna_fin.banco add cep varchar2(9);
alter table vorna_fin.banco add sequencial_conta_garantida number(10);
alter table vorna_fin.banco add incide_fluxo number(1);
alter table vorna_fin.banco add sequencial_conta_cobranca number(10);
alter table vorna_fin.banco add procedure_imprime_boleto varchar2(100);
alter table vorna_fin.banco add pos_id_titulo_codigo_barra number(3);
alter table vorna_fin.banco add tam_id_titulo_codigo_barra number(3);
alter table vorna_fin.banco add banco_correspondente number(1);
alter table vorna_fin.banco add remessa_pagamento_eletronico varchar2(30);
alter table vorna_fin.banco add remessa_cobranca_eletronica varchar2(30);
alter table vorna_fin.banco add retorno_cobranca_eletronica varchar2(30);
alter table vorna_fin.banco add prefixo_remessa varchar2(10);
alter table vorna_fin.banco add extensao_remessa varchar2(5);
alter table vorna_fin.banco add prefixo_retorno varchar2(10);
alter table vorna_fin.banco add extensao_retorno varchar2(5);
alter table vorna_fin.banco add prefixo_boleto varchar2(10);
alter table vorna_fin.banco add versao_leiaute_arquivo varchar2(5);
alter table vorna_fin.banco add versao_leiaute_lote varchar2(5);
alter table vorna_fin.banco add densidade_gravacao varchar2(5);
alter table vorna_fin.banco add numero_inicial_remessa_pagfor number(5);

-- SEQ_CONTA_CORRESPONDENTE: the account at a correspondent bank that collects for this one.
-- ATIVA: 'S' for an active account (its readers compare with 'S').
alter table vorna_fin.conta_corrente add seq_conta_correspondente number(10);
alter table vorna_fin.conta_corrente add ativa varchar2(1) default 'S';

-- A movement kind is a credit ('C') or a debit ('D'); a history names its default kind.
alter table vorna_fin.especie_movimento add tipo varchar2(1);
alter table vorna_fin.historico_bancario add codigo_especie_movimento varchar2(3);

-- A text of a bank's statement and the histories that its credits and debits are booked with;
-- FORMA_BUSCA_HIST_BANCARIO 0 matches the exact text, 1 a statement text that starts with it.
create table vorna_fin.historico_conciliacao_extrato (
  id_histor_conciliacao_extrato  number(10) not null primary key,
  codigo_banco                   number(5) not null,
  historico_correspondente       varchar2(100),
  codigo_historico_bancario      number(5),
  codigo_historico_bancario_deb  number(5),
  atualiza_extrato               number(1) default 1,
  forma_busca_hist_bancario      number(1) default 0);
create sequence vorna_fin.sq_histor_conciliacao_extrato start with 1 increment by 1;

create table vorna_fin.produto_financeiro (
  id_produto_financeiro  number(10) not null primary key,
  descricao              varchar2(100));

create table vorna_fin.banco_produto_financeiro (
  id_banco_produto_financeiro  number(10) not null primary key,
  id_produto_financeiro        number(10) not null,
  codigo_banco                 number(5) not null);
create sequence vorna_fin.sq_banco_produto_financeiro start with 1 increment by 1;

-- A bank's bar-code types (at most one with CODIGO_BARRA_PADRAO 1, its default) and each type's
-- fields: the column of VORNA_FIN.TITULO_PAGAR_MODALIDADE that takes the slice POSICAO ..
-- POSICAO + TAMANHO - 1 of the bar code (TIPO 0) or of the typed line (TIPO 1).
create table vorna_fin.tipo_codbar (
  id_tipo_codbar       number(10) not null primary key,
  codigo_banco         number(5) not null,
  descricao            varchar2(60),
  codigo_barra_padrao  number(1) default 0);
create sequence vorna_fin.sq_tipo_codbar start with 1 increment by 1;

create table vorna_fin.config_boleto (
  sequencial_config_boleto  number(10) not null primary key,
  id_tipo_codbar            number(10) not null,
  codigo_banco              number(5),
  ordem                     number(5),
  descricao                 varchar2(60),
  nome_campo                varchar2(30),
  posicao                   number(3),
  tamanho                   number(3),
  tipo                      number(1));
create sequence vorna_fin.sq_config_boleto start with 1 increment by 1;
create index vorna_fin.ix_config_boleto_tipo on vorna_fin.config_boleto (id_tipo_codbar);

create view vorna_fin.v_config_boleto as
select c.sequencial_config_boleto, c.id_tipo_codbar, c.codigo_banco, c.ordem, c.descricao, c.nome_campo,
       c.posicao, c.tamanho, c.tipo,
       decode(c.tipo, 0, 'Código Barra', 1, 'Linha Digitável') descricao_tipo
  from vorna_fin.config_boleto c;
