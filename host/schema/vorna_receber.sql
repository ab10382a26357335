-- Receivables and what their boletos read: the receivable title with its instructions and its links
-- to invoices and sales orders, the client with its collection instruction, the collection species
-- and wallets, the bank instructions, postal codes and cities, the finance and sales parameters of
-- each company, and the configuration switches of the boleto rules.

alter table vorna.config_vorna add calculo_faturamento varchar2(20);
alter table vorna.config_vorna add calculo_mora varchar2(20);
alter table vorna.config_vorna add calculo_multa varchar2(20);

alter table vorna_fis.empresa add cgc varchar2(18);
alter table vorna_fis.empresa add email_financeiro varchar2(100);

create table vorna_fin.cidade (
  codigo_cidade  number(10) primary key,
  nome           varchar2(60),
  uf             varchar2(2)
);

create table vorna_fin.cep (
  cep            varchar2(9) primary key,
  codigo_cidade  number(10),
  logradouro     varchar2(100),
  bairro         varchar2(60)
);
create index vorna_fin.ix_cep_cidade on vorna_fin.cep (codigo_cidade);

create table vorna_fin.cliente (
  codigo_cliente          number(10) primary key,
  razao_social            varchar2(100),
  cgc                     varchar2(18),
  tipo_pessoa             varchar2(1),
  id_entidade             number(10),
  endereco                varchar2(60),
  numero                  varchar2(10),
  bairro                  varchar2(40),
  cep                     varchar2(9),
  endereco_cobranca       varchar2(60),
  numero_cobranca         varchar2(10),
  bairro_cobranca         varchar2(40),
  cep_cobranca            varchar2(9),
  utiliza_mora_diaria     number(1),
  percentual_mora_diaria  number(15,4)
);
create index vorna_fin.ix_cliente_entidade on vorna_fin.cliente (id_entidade);

create table vorna_fin.instrucao_cobranca (
  codigo_instrucao_cobranca  number(5) primary key,
  descricao                  varchar2(60),
  campo_modificacao          varchar2(1),
  tipo_complemento           varchar2(1),
  tipo_modificacao           varchar2(1)
);

create table vorna_fin.instrucao_banco (
  codigo_instrucao_cobranca  number(5) not null,
  codigo_banco               number(5) not null,
  codigo_instrucao_banco     varchar2(5),
  nao_enviar                 number(1),
  primary key (codigo_instrucao_cobranca, codigo_banco)
);

create table vorna_fin.instrucao_cliente (
  codigo_cliente             number(10) not null,
  codigo_instrucao_cobranca  number(5),
  complemento                varchar2(100)
);
create index vorna_fin.ix_instrucao_cliente on vorna_fin.instrucao_cliente (codigo_cliente);

create table vorna_fin.carteira (
  codigo_carteira     varchar2(10) primary key,
  descricao           varchar2(60),
  carteira_impressao  varchar2(10),
  especie_boleto      varchar2(5),
  dias_protesto       number(3),
  tipo_cobranca       number(1)
);

create table vorna_fin.especie_cobranca (
  id_especie_cobranca           number(10) primary key,
  descricao                     varchar2(60),
  tipo                          varchar2(2),
  codigo_banco                  number(5),
  codigo_carteira               varchar2(10),
  percentual_mora_diaria        number(15,4),
  multa                         number(15,4),
  cobranca_eletronica           number(1),
  valor_minimo_boleto           number(15,2),
  taxa_adicional                number(15,2),
  impressao_vencimento_fat      varchar2(1),
  nao_emite_boleto_faturamento  number(1),
  tipo_identificador_boleto     number(2),
  cobranca_registrada           number(1),
  id_convenio_plugboleto        number(10)
);
create index vorna_fin.ix_especie_cobranca_carteira on vorna_fin.especie_cobranca (codigo_carteira);

-- One row per company.
create table vorna_fin.parametros (
  codigo_empresa               number(5) primary key,
  imprime_comprovante_entrega  number(1),
  caminho_imagens_cobrebemx    varchar2(255),
  enviar_email_boleto          number(1),
  obrigatorio_objeto_custo     number(1)
);

create table vorna_ven.parametros (
  codigo_empresa                 number(5) primary key,
  valor_minimo_boleto            number(15,2),
  taxa_adicional                 number(15,2),
  desconto_abatimento_boleto     number(1),
  codigo_instrucao_cancelamento  number(5)
);

create table vorna_ven.pedido (
  sequencial_pedido     number(10) primary key,
  numero_pedido         number(10),
  codigo_empresa        number(5),
  codigo_cliente        number(10),
  codigo_representante  number(10),
  data_emissao          date,
  situacao              varchar2(1)
);
create index vorna_ven.ix_pedido_cliente on vorna_ven.pedido (codigo_cliente);

create table vorna_mat.nota_saida (
  sequencial_nota_saida  number(10) primary key,
  nota_saida             number(10),
  serie                  varchar2(5),
  especie                varchar2(5),
  codigo_empresa         number(5),
  codigo_cliente         number(10),
  data_emissao           date,
  id_nota_fiscal         number(10)
);

-- The receivable title. Numbers, dates and texts as the receivable screens post them; the boleto
-- columns (nosso número, digitable line, registration) are written by the boleto operations.
create table vorna_fin.titulo_receber (
  sequencial_titulo_receber       number(10) primary key,
  sequencial_cobranca             number(10),
  sequencial_nota_saida           number(10),
  sequencial_transportadora       number(10),
  codigo_empenho                  varchar2(30),
  codigo_cliente                  number(10),
  sequencial_especie_titulo       number(10),
  codigo_tipo_baixa               number(5),
  codigo_representante            number(10),
  codigo_empresa                  number(5),
  sequencial_titulo_anterior      number(10),
  sequencial_bordero              number(10),
  data_emissao                    date,
  data_vencimento_original        date,
  data_vencimento                 date,
  valor                           number(15,2),
  numero_titulo                   varchar2(30),
  multa                           number(15,4),
  mora_diaria                     number(15,4),
  desconto                        number(15,4),
  data_desconto                   date,
  data_baixa                      date,
  valor_recebido                  number(15,2),
  origem                          varchar2(1),
  justificativa                   varchar2(4000),
  usuario_baixa                   varchar2(30),
  comissao                        number(15,4),
  termo_responsabilidade          number(1),
  usuario_reabertura              number(10),
  data_reabertura                 date,
  data_comissao                   date,
  abatimento                      number(15,2),
  despesas                        number(15,2),
  numero_cobranca                 number(10),
  numero_recno_dataflex           number(10),
  codigo_representante_baixa      number(10),
  sequencial_ad                   number(10),
  codigo_indice                   number(5),
  codigo_banco                    number(5),
  data_lucro_perda                date,
  codigo_indice_lucro_perda       number(5),
  valor_lucro_perda               number(15,2),
  id_contrato                     number(10),
  id_especie_cobranca             number(10),
  codigo_empresa_local            number(5),
  observacao                      varchar2(4000),
  codigo_cliente_emitente         number(10),
  codigo_objeto_custo             number(10),
  sequencial_conta_corrente       number(10),
  seq_conta_correspondente        number(10),
  banco_correspondente            number(5),
  data_fechamento_cambio          date,
  valor_fechamento_cambio         number(15,6),
  sequencial_romaneio             number(10),
  manual                          number(1),
  codigo_cedente                  number(10),
  numero_titulo_banco             varchar2(40),
  situacao                        varchar2(1),
  situacao_duplicata              varchar2(1),
  situacao_aprovacao              varchar2(1),
  data_aprovacao                  date,
  usuario_aprovacao               varchar2(30),
  data_criacao                    date,
  usuario_criacao                 varchar2(30),
  retornado_carteira_cobranca     number(1),
  valor_cambio_faturamento        number(15,6),
  codigo_empresa_origem           number(5),
  tipo_remessa                    varchar2(2),
  id_integracao_plugboleto        varchar2(100),
  linha_digitavel_boleto          varchar2(60),
  supplier_codigo_autorizacao     varchar2(60),
  data_baixa_perda                date,
  nosso_numero_bcocorrespondente  varchar2(40)
);
create sequence vorna_fin.sq_titulo_receber start with 1 increment by 1;
create index vorna_fin.ix_titulo_receber_cliente on vorna_fin.titulo_receber (codigo_cliente);
create index vorna_fin.ix_titulo_receber_especie on vorna_fin.titulo_receber (id_especie_cobranca);
create index vorna_fin.ix_titulo_receber_banco on vorna_fin.titulo_receber (codigo_banco);
create index vorna_fin.ix_titulo_receber_empresa on vorna_fin.titulo_receber (codigo_empresa);

create table vorna_fin.instrucao_titulo (
  sequencial_titulo_receber  number(10) not null,
  codigo_instrucao_cobranca  number(5) not null,
  complemento                varchar2(100)
);
create index vorna_fin.ix_instrucao_titulo on vorna_fin.instrucao_titulo (sequencial_titulo_receber);

create table vorna_fin.relacionamento_titulo_receber (
  id_relacionamento_titulo_receb  number(10) primary key,
  sequencial_titulo_receber       number(10) not null,
  sequencial_pedido               number(10),
  sequencial_nota_saida           number(10)
);
create sequence vorna_fin.sq_relacionamento_titulo_receb start with 1 increment by 1;
create index vorna_fin.ix_relacionamento_titulo on vorna_fin.relacionamento_titulo_receber (sequencial_titulo_receber);
create index vorna_fin.ix_relacionamento_nota on vorna_fin.relacionamento_titulo_receber (sequencial_nota_saida);
create index vorna_fin.ix_relacionamento_pedido on vorna_fin.relacionamento_titulo_receber (sequencial_pedido);
