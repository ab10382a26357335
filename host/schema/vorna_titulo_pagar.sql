-- The payable title as the payables browser lists and writes it: the rest of its columns (money
-- NUMBER(15,2), rates NUMBER(15,4)), its key sequence and the view the cheque request prints;
-- what the list reads around a title (kinds allowed per user, exchange contracts, the payee
-- account's person kind and document, the export orders reached from the title's incoming
-- invoice), the user and company switches, and the audit log. Indexes on the keys the list joins.
alter table vorna_fin.titulo_pagar add codigo_objeto_custo number(10);
alter table vorna_fin.titulo_pagar add codigo_empenho varchar2(30);
alter table vorna_fin.titulo_pagar add valor_pago number(15,2);
alter table vorna_fin.titulo_pagar add justificativa varchar2(2000);
alter table vorna_fin.titulo_pagar add usuario_baixa varchar2(30);
alter table vorna_fin.titulo_pagar add codigo_indice number(5);
alter table vorna_fin.titulo_pagar add codigo_tipo_baixa number(5);
alter table vorna_fin.titulo_pagar add numero_recno_dataflex number(10);
alter table vorna_fin.titulo_pagar add codigo_usuario number(10);
alter table vorna_fin.titulo_pagar add sequencial_nota_entrada number(10);
alter table vorna_fin.titulo_pagar add juros_multa number(15,4);
alter table vorna_fin.titulo_pagar add juros_mora number(15,4);
alter table vorna_fin.titulo_pagar add finalidade_cheque varchar2(100);
alter table vorna_fin.titulo_pagar add observacao varchar2(4000);
alter table vorna_fin.titulo_pagar add finalidade_titulo varchar2(100);
alter table vorna_fin.titulo_pagar add codigo_representante number(10);
alter table vorna_fin.titulo_pagar add pedido_cheque number(1) default 0;
alter table vorna_fin.titulo_pagar add codigo_banco_fornecedor number(5);
alter table vorna_fin.titulo_pagar add codigo_agencia_fornecedor varchar2(10);
alter table vorna_fin.titulo_pagar add digito_agencia_fornecedor varchar2(2);
alter table vorna_fin.titulo_pagar add conta_corrente_fornecedor varchar2(20);
alter table vorna_fin.titulo_pagar add digito_conta_fornecedor varchar2(3);
alter table vorna_fin.titulo_pagar add nosso_numero varchar2(30);
alter table vorna_fin.titulo_pagar add ano_nosso_numero number(4);
alter table vorna_fin.titulo_pagar add status_pagfor varchar2(2);
alter table vorna_fin.titulo_pagar add data_baixa_pagfor date;
alter table vorna_fin.titulo_pagar add carteira varchar2(5);
alter table vorna_fin.titulo_pagar add valor_documento number(15,2);
alter table vorna_fin.titulo_pagar add fator_vencimento varchar2(4);
alter table vorna_fin.titulo_pagar add modalidade_pagamento varchar2(3);
alter table vorna_fin.titulo_pagar add campo_livre varchar2(25);
alter table vorna_fin.titulo_pagar add finalidade_doc varchar2(5);
alter table vorna_fin.titulo_pagar add digito_codigo_barra varchar2(1);
alter table vorna_fin.titulo_pagar add usuario_aprovacao_pagto varchar2(30);
alter table vorna_fin.titulo_pagar add data_aprovacao_pagto date;
alter table vorna_fin.titulo_pagar add instrucao varchar2(40);
alter table vorna_fin.titulo_pagar add id_contrato number(10);
alter table vorna_fin.titulo_pagar add valor_juros number(15,2);
alter table vorna_fin.titulo_pagar add situacao_aprovacao varchar2(1);
alter table vorna_fin.titulo_pagar add documento varchar2(30);
alter table vorna_fin.titulo_pagar add usuario_criacao varchar2(30);
alter table vorna_fin.titulo_pagar add usuario_redirecionamento varchar2(30);
alter table vorna_fin.titulo_pagar add data_integracao date;
alter table vorna_fin.titulo_pagar add data_envio date;
alter table vorna_fin.titulo_pagar add data_criacao date;
alter table vorna_fin.titulo_pagar add razao_social_favorecido varchar2(100);
alter table vorna_fin.titulo_pagar add tipo_pessoa_favorecido varchar2(1);
alter table vorna_fin.titulo_pagar add cnpj_cpf_favorecido varchar2(20);
alter table vorna_fin.titulo_pagar add valor_carteira number(15,2);
alter table vorna_fin.titulo_pagar add excluir_fluxo_caixa number(1);
alter table vorna_fin.titulo_pagar add data_redirecionamento date;
alter table vorna_fin.titulo_pagar add taxa_boleto number(15,2);
alter table vorna_fin.titulo_pagar add data_fechamento_cambio date;
alter table vorna_fin.titulo_pagar add valor_fechamento_cambio number(15,4);
alter table vorna_fin.titulo_pagar add compra_gado_aprovada number(1);
alter table vorna_fin.titulo_pagar add id_integracao_contabil number(10);
alter table vorna_fin.titulo_pagar add id_boletim_ocorrencia_dev number(10);
alter table vorna_fin.titulo_pagar add id_boletim_ocorrencia_gnre number(10);
alter table vorna_fin.titulo_pagar add sequencial_tributacao_entrada number(10);
alter table vorna_fin.titulo_pagar add id_cte_viagem number(10);
alter table vorna_fin.titulo_pagar add titulo_icms_frete number(1);
alter table vorna_fin.titulo_pagar add id_adiantamento_fornecedor number(10);
alter table vorna_fin.titulo_pagar add pagamento_antecipado_liberado number(1);
alter table vorna_fin.titulo_pagar add sequencial_romaneio number(10);
alter table vorna_fin.titulo_pagar add id_conta_corrente_entidade number(10);
alter table vorna_fin.titulo_pagar add id_contrato_cambio number(10);
alter table vorna_fin.titulo_pagar add id_ordem_venda number(10);
create sequence vorna_fin.sq_titulo_pagar start with 1 increment by 1;
create index vorna_fin.ix_titulo_pagar_empresa on vorna_fin.titulo_pagar (codigo_empresa);
create index vorna_fin.ix_titulo_pagar_nota_entrada on vorna_fin.titulo_pagar (sequencial_nota_entrada);
-- What the payables list reads of every title besides its row: the kind, supplier and invoice of the
-- sales-order summary with the columns of the status, company and user conditions, and the face
-- value, dates and charges of the dated values.
create index vorna_fin.ix_titulo_pagar_lista on vorna_fin.titulo_pagar (sequencial_titulo_pagar, sequencial_especie_titulo,
  codigo_fornecedor, sequencial_nota_entrada, data_baixa, data_vencimento, codigo_empresa, usuario_criacao, valor, multa,
  mora_diaria);
-- The payments of a run of titles up to a day, for their sums, and the bank movements of the list's
-- payment columns, read without the payments' rows.
create index vorna_fin.ix_pagamento_titulo_somas on vorna_fin.pagamento_titulo (sequencial_titulo_pagar, data, valor_bruto,
  valor_liquido, sequencial_movimento_bancario);

-- The supplier's trade name.
alter table vorna_mat.fornecedor add nome_fantasia varchar2(100);

-- The kinds of title a database user may use (USUARIO upper-case).
create table vorna_fin.especie_titulo_usuario (
  id_especie_titulo  number(10) not null,
  usuario            varchar2(30) not null
);
create index vorna_fin.ix_especie_titulo_usuario on vorna_fin.especie_titulo_usuario (id_especie_titulo, usuario);

-- Exchange contracts of foreign-currency titles, with the rate agreed.
create table vorna_fin.contrato_cambio (
  id_contrato_cambio       number(10) primary key,
  sequencial_titulo_pagar  number(10),
  valor_cambio             number(15,4)
);
create index vorna_fin.ix_contrato_cambio_titulo on vorna_fin.contrato_cambio (sequencial_titulo_pagar);

-- The payee account's person kind ('F', 'J') and CNPJ or CPF.
alter table vorna_fin.conta_corrente_entidade add tipo_pessoa varchar2(1);
alter table vorna_fin.conta_corrente_entidade add cnpj_cpf varchar2(20);

-- The export invoices an incoming invoice pays, and the incoming invoice of a due-date row.
create table vorna_mat.nota_entrada_invoice (
  sequencial_nota_entrada  number(10) not null,
  id_invoice               number(10) not null
);
create index vorna_mat.ix_nota_entrada_invoice on vorna_mat.nota_entrada_invoice (sequencial_nota_entrada);
alter table vorna_mat.vencimentos_nota add sequencial_nota_entrada number(10);
create index vorna_mat.ix_vencimentos_nota_titulo on vorna_mat.vencimentos_nota (sequencial_titulo_pagar);
-- The suppliers of a payee account's entity (the list's payee of a title with an account).
create index vorna_mat.ix_fornecedor_entidade on vorna_mat.fornecedor (id_entidade);

create index vorna_fin.ix_titulo_pagar_modalidade_tit on vorna_fin.titulo_pagar_modalidade (sequencial_titulo_pagar);
-- The electronic payment items of a title with their return, which the list's PagFor mark reads
-- without the items' rows.
create index vorna_fin.ix_item_pagamento_titulo on vorna_fin.item_pagamento_eletronico (sequencial_titulo_pagar, retorno);

-- 0: the employee sees only the payable titles he created.
alter table vorna_rh.funcionario add visualizar_titulo_pagar number(1);
-- Not 0: approved or endorsed payable titles of the company may still be changed.
alter table vorna_fin.parametros add altera_titulo_pagar number(1);
-- The collection place of the company's new payable titles.
alter table vorna_fin.parametros add codigo_empresa_local_tit_pagar number(5);
-- The longest span in days from a payable title's emission to its due date (0: no limit).
alter table vorna_fin.parametros add dias_vencimento_futuro_pagar number(5);
-- 1: the kind's payable titles need an approval.
alter table vorna_fin.especie_titulo add necessita_aprovacao number(1);
-- 1: the payables browser offers its payment receipts; 0: the audit log is written.
alter table vorna.config_vorna add recibo_titulo_pagar number(1);
alter table vorna.config_vorna add ativa_log_auditoria number(1);

-- One row per logged action of a screen.
create table vorna.log_vorna (
  usuario     varchar2(30),
  data        date,
  form        varchar2(100),
  action      varchar2(10),
  observacao  varchar2(4000)
);

-- The payable titles as printed lists read them: the kind's code and the amount still to pay
-- (the value less the gross amount of its payments, never below 0).
create view vorna_fin.v_titulo_pagar as
select t.*, e.codigo_especie,
       greatest(0, nvl(t.valor, 0) - nvl((select sum(p.valor_bruto) from vorna_fin.pagamento_titulo p
                                           where p.sequencial_titulo_pagar = t.sequencial_titulo_pagar), 0)) valor_liquido
  from vorna_fin.titulo_pagar t
  left join vorna_fin.especie_titulo e on e.sequencial_especie_titulo = t.sequencial_especie_titulo;
