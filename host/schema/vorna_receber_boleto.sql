-- The boleto documents of receivables: every boleto PDF generated for a title, kept with the texts
-- printed on it (the newest row of a title is its current boleto), and the credit-bureau items,
-- which keep the boleto of an item on the item itself.

create table vorna_fin.titulo_receber_boleto (
  id_titulo_receber_boleto   number(10) primary key,
  sequencial_titulo_receber  number(10) not null,
  nome_arquivo               varchar2(255),
  boleto_impresso            blob,
  usuario_criacao            varchar2(30),
  data_criacao               date,
  origem                     varchar2(1),
  valor_boleto               number(15,2),
  linha_instrucao_1          varchar2(200),
  linha_instrucao_2          varchar2(200),
  linha_instrucao_3          varchar2(200),
  linha_instrucao_4          varchar2(200),
  linha_instrucao_5          varchar2(200),
  linha_instrucao_6          varchar2(200),
  linha_instrucao_7          varchar2(200),
  linha_instrucao_8          varchar2(200),
  mensagem_completa          varchar2(4000),
  justificativa              varchar2(4000)
);
create sequence vorna_fin.sq_titulo_receber_boleto start with 1 increment by 1;
create index vorna_fin.ix_titulo_receber_boleto on vorna_fin.titulo_receber_boleto (sequencial_titulo_receber);

create table vorna_fin.serasa_pefin_item (
  id_serasa_pefin_item  number(10) primary key,
  boleto_impresso       blob,
  nome_arquivo          varchar2(255),
  linha_digitavel       varchar2(60),
  linha_instrucao_1     varchar2(200),
  linha_instrucao_2     varchar2(200),
  linha_instrucao_3     varchar2(200),
  linha_instrucao_4     varchar2(200),
  linha_instrucao_5     varchar2(200),
  linha_instrucao_6     varchar2(200),
  linha_instrucao_7     varchar2(200),
  linha_instrucao_8     varchar2(200),
  local_pagamento       varchar2(200)
);

-- The company's auto-text of its boleto e-mails (VORNA.AUTO_TEXTO), beside its mail switch.
alter table vorna_fin.parametros add id_auto_texto number(10);
