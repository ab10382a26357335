-- What the payable title detail reads around a title: the default collection place per company
-- and user, the approval count, minimum due term and advance occurrence of a company (and the
-- minimum term per commitment), cancelled electronic payments, conversions, settlements paid with
-- an advance, travel advances, incoming invoices with their category and the livestock
-- settlements behind them, contracts and their kinds, the academic enrolments a title's document
-- names, the settlement transactions of a receivable-payable compensation, the supplier's state,
-- the CNPJ and CPF edit masks, and the title's occurrences and attachments as the detail lists them.

-- The collection place proposed for a user's new invoice titles of a company (USUARIO upper-case).
create table vorna_fin.parametro_local_cobranca (
  codigo_empresa        number(5) not null,
  usuario               varchar2(30) not null,
  codigo_empresa_local  number(5) not null
);
create index vorna_fin.ix_parametro_local_cobranca on vorna_fin.parametro_local_cobranca (codigo_empresa, usuario);

-- How many financial approvals the company's titles need, the shortest span in days from
-- emission to due date (0: none), the occurrence type that records an advance, and the key the
-- per-commitment parameters hang on.
alter table vorna_fin.parametros add id_parametro number(10);
alter table vorna_fin.parametros add qtde_aprovacao_financeira number(2);
alter table vorna_fin.parametros add dias_minimo_vencimento number(5);
alter table vorna_fin.parametros add ocorrencia_adiantamento number(10);

-- A commitment's own shortest due term, for the titles charged to it.
create table vorna_fin.parametros_empenho (
  id_parametro            number(10) not null,
  codigo_empenho          varchar2(30) not null,
  dias_minimo_vencimento  number(5)
);
create index vorna_fin.ix_parametros_empenho on vorna_fin.parametros_empenho (id_parametro, codigo_empenho);

-- An electronic payment of a title taken back: the batch, its payment date and modality, the
-- bank's answer then (E sent, O ok, R rejected, F finished), who cancelled it and when, and the
-- settlement date it had.
create table vorna_fin.historico_cancelamento_pagfor (
  id_historico_cancelamento_pagfor  number(10) primary key,
  sequencial_titulo_pagar           number(10) not null,
  sequencial_pagamento              number(10),
  data_pagamento                    date,
  modalidade_pagamento              varchar2(3),
  retorno                           varchar2(1),
  usuario_cancelamento              varchar2(30),
  data_cancelamento                 date,
  data_baixa                        date
);
create index vorna_fin.ix_hist_cancel_pagfor_titulo on vorna_fin.historico_cancelamento_pagfor (sequencial_titulo_pagar);

-- A conversion of payable titles: one item per origin title (with the value taken from it) and
-- one per destination title made.
create table vorna_fin.conversao_titulo_pagar (
  sequencial_conversao  number(10) primary key,
  data                  date,
  usuario               varchar2(30)
);
create table vorna_fin.item_conversao_pagar (
  sequencial_item_conversao  number(10) primary key,
  sequencial_conversao       number(10) not null,
  sequencial_titulo_origem   number(10),
  sequencial_titulo_destino  number(10),
  valor                      number(15,2)
);
create index vorna_fin.ix_item_conversao_pagar_origem on vorna_fin.item_conversao_pagar (sequencial_titulo_origem);
create index vorna_fin.ix_item_conversao_pagar_destino on vorna_fin.item_conversao_pagar (sequencial_titulo_destino);

-- A title settled (partly) with an advance title's balance.
create table vorna_fin.pagamento_tit_com_adiantamento (
  id_pagamento_tit_com_adiantamento  number(10) primary key,
  sequencial_titulo_pagar            number(10) not null,
  sequencial_titulo_adiantamento     number(10) not null,
  data                               date,
  valor_pago                         number(15,2)
);
create index vorna_fin.ix_pag_tit_adiant_titulo on vorna_fin.pagamento_tit_com_adiantamento (sequencial_titulo_pagar);
create index vorna_fin.ix_pag_tit_adiant_adiant on vorna_fin.pagamento_tit_com_adiantamento (sequencial_titulo_adiantamento);

-- The payable title that advances a trip's expenses.
create table vorna_ven.adiantamento_viagem (
  id_adiantamento_viagem   number(10) primary key,
  sequencial_titulo_pagar  number(10)
);

-- The incoming invoice as the detail lists it, and its category.
alter table vorna_mat.nota_entrada add data_entrada date;
alter table vorna_mat.nota_entrada add data_emissao date;
alter table vorna_mat.nota_entrada add valor_total number(15,2);
alter table vorna_mat.nota_entrada add sequencial_categoria_nota number(10);
create table vorna_mat.categoria_nota_entrada (
  sequencial_categoria_nota  number(10) primary key,
  numero_categoria           number(5),
  descricao                  varchar2(100)
);
-- The category as a new invoice title finds it, and the kind its titles take.
alter table vorna_mat.categoria_nota_entrada add sequencial_categoria_entrada number(10);
alter table vorna_mat.categoria_nota_entrada add sequencial_especie_titulo number(10);
-- A company's default kind of the titles of its incoming invoices.
create table vorna_mat.parametro_materiais (
  codigo_empresa              number(5) primary key,
  sequencial_especie_default  number(10)
);

-- A livestock purchase settlement, its invoices and the titles (and advances) it was paid with.
create table vorna_pec.acerto (
  id_acerto              number(10) primary key,
  id_ordem_compra_gado   number(10),
  data_acerto            date
);
create table vorna_pec.acerto_nota_fiscal (
  id_acerto                number(10) not null,
  sequencial_nota_entrada  number(10) not null
);
create table vorna_pec.acerto_forma_pagamento (
  id_acerto_forma_pagamento  number(10) primary key,
  id_acerto                  number(10) not null,
  sequencial_titulo_pagar    number(10),
  valor                      number(15,2),
  valor_adiantamento         number(15,2)
);
create index vorna_pec.ix_acerto_forma_pagamento_tit on vorna_pec.acerto_forma_pagamento (sequencial_titulo_pagar);

-- Contracts a title may belong to, and their kinds ('FO' supplier, 'DP' expense, 'CG' working
-- capital...) with the supplier a kind's titles go to.
create table vorna_fin.tipo_contrato (
  id_tipo_contrato        number(10) primary key,
  descricao               varchar2(100),
  tipo                    varchar2(2),
  codigo_fornecedor_tit   number(10)
);
create table vorna_fin.contrato (
  id_contrato        number(10) primary key,
  id_tipo_contrato   number(10),
  codigo_empresa     number(5),
  codigo_fornecedor  number(10),
  data_emissao       date,
  data_vencimento    date,
  valor              number(15,2)
);

-- The academic module's enrolments: a student (person) in a year's class of a company's course.
create table vorna_acad.pessoa (
  id_pessoa      number(10) primary key,
  codigo_pessoa  number(10),
  nome           varchar2(100)
);
create table vorna_acad.curso (
  id_curso        number(10) primary key,
  descricao       varchar2(100),
  codigo_empresa  number(5)
);
create table vorna_acad.serie (
  id_serie   number(10) primary key,
  id_curso   number(10),
  descricao  varchar2(100)
);
create table vorna_acad.matricula (
  id_matricula      number(10) primary key,
  numero_matricula  varchar2(20),
  ano               number(4),
  id_pessoa         number(10),
  id_serie          number(10),
  situacao          varchar2(20)
);
-- The person who signed the enrolment's contract.
alter table vorna_acad.matricula add id_pessoa_contratante number(10);

-- A settlement transaction: the payable titles it settled and the receivable receipts it set
-- against them.
create table vorna_fin.transacao_liquidacao (
  id_transacao_liquidacao  number(10) primary key,
  data                     date
);
create table vorna_fin.transacao_titulo_pagar (
  id_transacao_titulo_pagar  number(10) primary key,
  id_transacao_liquidacao    number(10) not null,
  sequencial_titulo_pagar    number(10) not null
);
create index vorna_fin.ix_transacao_titulo_pagar on vorna_fin.transacao_titulo_pagar (sequencial_titulo_pagar);
create table vorna_fin.transacao_receber_pagar (
  id_transacao_receber_pagar     number(10) primary key,
  id_transacao_liquidacao        number(10) not null,
  sequencial_recebimento_fatura  number(10) not null
);

-- The supplier's state ('A' active, 'I' inactive) and whether it is blocked for new operations.
alter table vorna_mat.fornecedor add situacao varchar2(1) default 'A';
alter table vorna_mat.fornecedor add bloqueado number(1) default 0;

-- The edit masks of a company's and of a person's document.
alter table vorna.config_vorna add mascara_cnpj varchar2(30);
alter table vorna.config_vorna add mascara_cpf varchar2(30);

-- The export sales order's description.
alter table vorna_ven.ordem_venda add descricao varchar2(100);

-- The title's occurrences and attached files, as the detail lists them.
create table vorna_fin.historico_ocorrencia (
  id_historico_ocorrencia  number(10) primary key,
  id_ocorrencia_pagar      number(10),
  sequencial_titulo_pagar  number(10) not null,
  data                     date,
  usuario                  varchar2(30),
  complemento              varchar2(100),
  observacao               varchar2(1024),
  data_criacao             date,
  sequencial_nota_entrada  number(10),
  origem                   varchar2(5)
);
create index vorna_fin.ix_historico_ocorrencia_titulo on vorna_fin.historico_ocorrencia (sequencial_titulo_pagar);
create table vorna_fin.titulo_pagar_anexos (
  id_titulo_pagar_anexos   number(10) primary key,
  sequencial_titulo_pagar  number(10) not null,
  descricao                varchar2(250),
  nome_arquivo             varchar2(255),
  arquivo                  blob
);
create index vorna_fin.ix_titulo_pagar_anexos_titulo on vorna_fin.titulo_pagar_anexos (sequencial_titulo_pagar);

-- The approval record's key, the order of the approval history.
alter table vorna_fin.titulo_pagar_aprovacao add id_titulo_pagar_aprovacao number(10);
