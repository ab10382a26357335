-- The sales order typed for a return of goods: the order's header columns with its load list, its
-- items as the entry screen prices them, the load lists, the links between a return and its
-- re-billing orders, the order occurrences, and what the order rules check the header against
-- (block history, sales teams, categories, price tables, payment conditions and
-- species, sales regions, commercial sections).

alter table vorna.config_vorna add controla_numeracao_pedido number(1);
alter table vorna.config_vorna add limite_itens_pedido number(5);
alter table vorna.config_vorna add utiliza_tabela_preco number(1);
alter table vorna.config_vorna add condicao_pagamento_vista number(10);
alter table vorna.config_vorna add valor_unitario_tabela_preco varchar2(1);

alter table vorna_rh.funcionario add visualizar_pedidos number(1);
alter table vorna_rh.funcionario add alterar_pedidos number(1);

alter table vorna_ven.entidade add fantasia varchar2(60);
alter table vorna_ven.entidade add cpf_cnpj varchar2(18);

alter table vorna_ven.parametros add filtro_categoria_pedido number(1);
alter table vorna_ven.parametros add filtro_digitacao_pedido varchar2(1);
alter table vorna_ven.parametros add tabela_preco_descentralizada number(1);
alter table vorna_ven.parametros add habilita_criterio_faturamento number(1);
-- The name of the sequence of the company's order keys; empty: VORNA_VEN.SQ_PEDIDO.
alter table vorna_ven.parametros add sq_pedido varchar2(60);

alter table vorna_fin.cliente add cgc_matriz varchar2(18);
alter table vorna_fin.cliente add sequencial_regiao_venda number(10);
alter table vorna_fin.cliente add sequencial_tabela_preco number(10);
alter table vorna_fin.cliente add sequencial_situacao_cliente number(10);
alter table vorna_fin.cliente add limite_credito number(15,2);
alter table vorna_fin.cliente add limite_pedido number(15,2);
alter table vorna_fin.cliente add permitir_desconto_especial number(1);

alter table vorna_mat.nota_saida add sequencial_pedido number(10);
create index vorna_mat.ix_nota_saida_pedido on vorna_mat.nota_saida (sequencial_pedido);

alter table vorna_ven.produto add sequencial_linha number(10);
alter table vorna_ven.produto add peso_bruto number(15,3);
alter table vorna_ven.produto add peso_liquido number(15,3);
alter table vorna_ven.produto add permite_carregar_producao_dia number(1);

alter table vorna_ven.composicao add quantidade number(15,4);

alter table vorna_ven.categoria_pedido add categoria_default number(1);
-- 1: the category is allowed only for the companies listed in CATEGORIA_PEDIDO_EMPRESA.
alter table vorna_ven.categoria_pedido add permissao_empresa number(1) default 0;
alter table vorna_ven.categoria_pedido add operacao_categoria varchar2(1);

alter table vorna_ven.pedido add sequencial_tabela_preco number(10);
alter table vorna_ven.pedido add sequencial_condicao_pagamento number(10);
alter table vorna_ven.pedido add data_chegada date;
alter table vorna_ven.pedido add desconto_promocional number(15,4);
alter table vorna_ven.pedido add desconto_concedido number(15,4);
alter table vorna_ven.pedido add desconto_duplicata number(15,4);
alter table vorna_ven.pedido add desconto_especial number(15,4);
alter table vorna_ven.pedido add pedido_cliente varchar2(30);
alter table vorna_ven.pedido add observacao varchar2(2000);
alter table vorna_ven.pedido add observacao_nota varchar2(2000);
alter table vorna_ven.pedido add usuario_digitacao varchar2(30);
alter table vorna_ven.pedido add forma_pedido varchar2(1);
alter table vorna_ven.pedido add id_especie_cobranca number(10);
alter table vorna_ven.pedido add mercado varchar2(1);
alter table vorna_ven.pedido add ordem_carregamento number(5);
alter table vorna_ven.pedido add sequencial_regiao_venda number(10);
alter table vorna_ven.pedido add data_cancelamento date;
alter table vorna_ven.pedido add data_entrega date;
alter table vorna_ven.pedido add id_secao_comercial number(10);
alter table vorna_ven.pedido add id_equipe_venda number(10);
alter table vorna_ven.pedido add comissao number(15,4);
alter table vorna_ven.pedido add sequencial_cota number(10);
alter table vorna_ven.pedido add sequencial_redespacho number(10);
alter table vorna_ven.pedido add preferencia_faturamento varchar2(1);
alter table vorna_ven.pedido add valor_frete number(15,2);
alter table vorna_ven.pedido add codigo_natureza_operacao number(10);
alter table vorna_ven.pedido add codigo_natureza_remessa number(10);
alter table vorna_ven.pedido add percentual_faturamento number(15,4);
alter table vorna_ven.pedido add percentual_recebimento number(15,4);
alter table vorna_ven.pedido add sequencial_romaneio number(10);
create sequence vorna_ven.sq_pedido start with 1 increment by 1;

-- Unit types: 'U' boxes (the quantity counts units of the product's net weight), 'P' kilos.
alter table vorna_ven.item_pedido add tipo_unidade_medida varchar2(1);
alter table vorna_ven.item_pedido add valor_unitario_tabela number(15,4);
alter table vorna_ven.item_pedido add valor_unitario_minimo number(15,4);
alter table vorna_ven.item_pedido add peso_minimo_negociado number(15,3);
alter table vorna_ven.item_pedido add valor_unitario_us number(15,4);
alter table vorna_ven.item_pedido add acrescimo_financeiro number(15,4);
alter table vorna_ven.item_pedido add data_validade date;
alter table vorna_ven.item_pedido add modo_embarque varchar2(1);
alter table vorna_ven.item_pedido add preco_custo number(15,4);
alter table vorna_ven.item_pedido add rotulo varchar2(60);
alter table vorna_ven.item_pedido add permite_carregar_producao_dia number(1);
alter table vorna_ven.item_pedido add unidade_medida_faturamento varchar2(5);
alter table vorna_ven.item_pedido add quantidade_faturamento number(15,4);
alter table vorna_ven.item_pedido add valor_unitario_faturamento number(15,4);

alter table vorna_ven.romaneio add codigo_empresa number(5);
alter table vorna_ven.romaneio add data date;
alter table vorna_ven.romaneio add data_saida date;
alter table vorna_ven.romaneio add sequencial_regiao_venda number(10);
alter table vorna_ven.romaneio add usuario_visto varchar2(30);
alter table vorna_ven.romaneio add observacoes varchar2(2000);
alter table vorna_ven.romaneio add placa_veiculo varchar2(10);
alter table vorna_ven.romaneio add numero_lacre varchar2(30);
alter table vorna_ven.romaneio add sequencial_transportadora number(10);
alter table vorna_ven.romaneio add liberado number(1);
create sequence vorna_ven.sq_romaneio start with 1 increment by 1;

create table vorna_ven.devolucao_pedido_refaturado (
  id_devolucao_pedido_refaturado  number(10) primary key,
  id_devolucao_pedido             number(10),
  sequencial_pedido               number(10)
);
create sequence vorna_ven.sq_devolucao_pedido_refaturado start with 1 increment by 1;
create index vorna_ven.ix_devolucao_refaturado_pedido on vorna_ven.devolucao_pedido_refaturado (sequencial_pedido);

create table vorna_ven.ocorrencia_pedido (
  id_ocorrencia_pedido    number(10) primary key,
  sequencial_pedido       number(10),
  codigo_empresa          number(5),
  data_ult_alteracao      date,
  status_pedido           number(2),
  usuario_ult_alt_pedido  varchar2(30),
  status_faturamento      number(2),
  data_pedido             date
);
create sequence vorna_ven.sq_ocorrencia_pedido start with 1 increment by 1;

-- TIPO 'B': the client was blocked on DATA; the latest row says how the client stands.
create table vorna_fin.historico_bloqueio_cliente (
  codigo_cliente  number(10) not null,
  data            date,
  tipo            varchar2(1)
);
create index vorna_fin.ix_historico_bloqueio_cliente on vorna_fin.historico_bloqueio_cliente (codigo_cliente);

create table vorna_ven.equipe_venda (
  id_equipe_venda      number(10) primary key,
  codigo_equipe_venda  number(10),
  descricao            varchar2(60)
);

create table vorna_ven.equipe_venda_usuario (
  id_equipe_venda  number(10) not null,
  username         varchar2(30) not null
);

create table vorna_ven.categoria_pedido_representante (
  sequencial_categoria_pedido  number(10) not null,
  codigo_representante         number(10) not null
);

create table vorna_ven.categoria_pedido_cliente (
  sequencial_categoria_pedido  number(10) not null,
  codigo_cliente               number(10) not null
);

create table vorna_ven.categoria_pedido_empresa (
  sequencial_categoria_pedido  number(10) not null,
  codigo_empresa               number(5) not null
);

-- TIPO_PRECO 'CA' and 'CO': priced with the cash payment condition.
create table vorna_ven.tabela_preco (
  sequencial_tabela_preco  number(10) primary key,
  numero_tabela            number(10),
  descricao                varchar2(60),
  codigo_empresa           number(5),
  cancelado                number(1) default 0,
  tipo_preco               varchar2(2)
);

create table vorna_ven.tabela_preco_representante (
  sequencial_tabela_preco  number(10) not null,
  codigo_representante     number(10) not null
);

create table vorna_ven.condicao_pagamento (
  sequencial_condicao_pagamento  number(10) primary key,
  codigo_condicao_pagamento      number(10),
  descricao                      varchar2(60)
);

create table vorna_fin.situacao_cliente (
  sequencial_situacao_cliente  number(10) primary key,
  descricao                    varchar2(60),
  percentual_limite_pedido     number(15,4)
);

-- The payment conditions allowed for a client's situation.
create table vorna_fin.condicao_situacao (
  sequencial_situacao_cliente    number(10) not null,
  sequencial_condicao_pagamento  number(10) not null
);

create table vorna_fin.especie_cobranca_cliente (
  id_especie_cobranca  number(10) not null,
  codigo_cliente       number(10) not null,
  padrao               number(1) default 0
);

create table vorna_fin.especie_cobranca_repres (
  id_especie_cobranca   number(10) not null,
  codigo_representante  number(10) not null,
  pedido_minimo         number(15,2)
);

create table vorna_fin.regiao_venda (
  sequencial_regiao_venda  number(10) primary key,
  nome                     varchar2(60)
);

create table vorna_fin.regiao_usuario (
  sequencial_regiao_venda  number(10) not null,
  usuario                  varchar2(30) not null
);

create table vorna_fin.regiao_representante (
  codigo_representante     number(10) not null,
  sequencial_regiao_venda  number(10) not null
);

create table vorna_ven.secao_comercial (
  id_secao_comercial  number(10) primary key,
  descricao           varchar2(60)
);

create table vorna_ven.secao_comercial_cliente (
  id_secao_comercial       number(10) not null,
  codigo_cliente           number(10) not null,
  sequencial_tabela_preco  number(10)
);
