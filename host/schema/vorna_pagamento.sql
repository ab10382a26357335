-- Electronic payments: the banks, agencies and accounts they run on, the payable titles
-- with their payment modalities and suppliers, the batches with their items and transfers, the
-- remittance parameters of each account and the fault log of the remittance jobs.
-- The company columns the payment statements read, beside those of vorna_fis.sql.
alter table vorna_fis.empresa add tipo_pessoa varchar2(1);
alter table vorna_fis.empresa add cnpj varchar2(18);
alter table vorna_fis.empresa add inscricao_estadual varchar2(20);
alter table vorna_fis.empresa add endereco varchar2(60);
alter table vorna_fis.empresa add numero varchar2(10);
alter table vorna_fis.empresa add bairro varchar2(40);
alter table vorna_fis.empresa add cidade varchar2(40);
alter table vorna_fis.empresa add cep varchar2(9);
alter table vorna_fis.empresa add uf varchar2(2);

create table vorna_fin.banco (
  codigo_banco number(5) not null primary key,
  nome varchar2(40),
  leiaute_pagfor varchar2(20),
  codigo_ispb varchar2(8),
  versao_leiaute_arquivo_pagfor varchar2(5),
  densidade_gravacao_pagfor varchar2(5));

create table vorna_fin.agencia (
  codigo_banco number(5) not null,
  codigo_agencia varchar2(10) not null,
  digito_agencia varchar2(2),
  nome varchar2(40),
  endereco varchar2(60));

create table vorna_fin.conta_corrente (
  sequencial_conta_corrente number(10) not null primary key,
  codigo_empresa number(5),
  codigo_banco number(5),
  codigo_agencia varchar2(10),
  numero_conta varchar2(20),
  digito_conta varchar2(3),
  nome_conta varchar2(40),
  identificacao_empresa varchar2(20),
  codigo_convenio_pagfor varchar2(20),
  conta_complementar varchar2(10),
  cnpj varchar2(18));

create table vorna_fin.historico_bancario (
  codigo_historico_bancario number(5) not null primary key,
  descricao varchar2(40));

create table vorna_fin.especie_movimento (
  codigo_especie_movimento number(5) not null primary key,
  descricao varchar2(40));

create table vorna_fin.tipo_baixa (
  codigo_tipo_baixa number(5) not null primary key,
  descricao varchar2(40));

create table vorna_fin.parametro_pagamento_eletronico (
  sequencial_conta_corrente number(10) not null primary key,
  quantidade_aprovacao number(3),
  codigo_tipo_baixa number(5),
  codigo_especie_movimento number(5),
  codigo_historico_bancario number(5),
  diretorio_arquivo_remessa varchar2(255),
  diretorio_arquivo_retorno varchar2(255),
  numero_pagamento number(10),
  sequencial_paga_eletronico number(10));

create table vorna_mat.fornecedor (
  codigo_fornecedor number(10) not null primary key,
  razao_social varchar2(60),
  tipo_pessoa varchar2(1),
  cgc varchar2(18),
  endereco varchar2(60),
  numero varchar2(10),
  bairro varchar2(40),
  cidade varchar2(40),
  cep varchar2(9),
  uf varchar2(2),
  email varchar2(80),
  fone varchar2(20));

create table vorna_fin.modalidade_pagamento (
  modalidade_pagamento varchar2(3) not null primary key,
  descricao varchar2(60));

create table vorna_fin.titulo_pagar (
  sequencial_titulo_pagar number(10) not null primary key,
  codigo_empresa number(5),
  codigo_filial number(5),
  codigo_fornecedor number(10),
  numero_titulo varchar2(40),
  numero_titulo_banco varchar2(40),
  tipo_documento varchar2(2),
  tipo_conta varchar2(2),
  origem varchar2(1),
  data_emissao date,
  data_vencimento date,
  data_vencimento_original date,
  data_desconto date,
  tipo_desconto varchar2(1),
  desconto number(15,2),
  desconto_diario number(15,2),
  despesas number(15,2),
  abatimento number(15,2),
  multa number(15,2),
  mora_diaria number(15,4),
  valor number(15,2),
  data_baixa date);

-- How a title is paid: the payee's bank and account or the boleto's parts, the amounts, the
-- tax-payment and PIX data.
create table vorna_fin.titulo_pagar_modalidade (
  id_titulo_pagar_modalidade number(10) not null primary key,
  sequencial_titulo_pagar number(10),
  modalidade_pagamento varchar2(3),
  finalidade_doc varchar2(5),
  comp_tipo_servico varchar2(5),
  codigo_banco number(5),
  codigo_agencia varchar2(10),
  digito_agencia varchar2(2),
  conta_corrente varchar2(20),
  digito_conta_corrente varchar2(3),
  tipo_conta varchar2(2),
  razao_social_favorecido varchar2(60),
  tipo_pessoa_favorecido varchar2(1),
  cnpj_favorecido varchar2(18),
  valor_documento number(15,2),
  valor_pagar number(15,2),
  codigo_indice number(3),
  digito_codigo_barra varchar2(1),
  fator_vencimento varchar2(4),
  carteira varchar2(3),
  nosso_numero varchar2(20),
  campo_livre varchar2(25),
  instrucao varchar2(40),
  data_vencimento_boleto date,
  data_pagamento_boleto date,
  hora_consulta_saldo date,
  codigo_compensacao varchar2(3),
  linha_digitavel varchar2(60),
  codigo_barra varchar2(44),
  valor_honorario number(15,2),
  taxa_boleto number(15,2),
  valor_nominal_titulo number(15,2),
  valor_outras_entidades number(15,2),
  codigo_rastreamento varchar2(25),
  codigo_motivo_alegacao varchar2(4),
  reconhecimento_divida varchar2(2),
  moeda varchar2(1),
  razao_social_pagador varchar2(60),
  tipo_pessoa_pagador varchar2(1),
  cnpj_cpf_pagador varchar2(18),
  razao_social_sacador varchar2(60),
  tipo_pessoa_sacador varchar2(1),
  cnpj_cpf_sacador varchar2(18),
  codigo_parametro_pag_inss number(10),
  tipo_contribuinte varchar2(2),
  id_contribuinte varchar2(18),
  nome_contribuinte varchar2(60),
  codigo_receita_tributo varchar2(6),
  numero_referencia_tributo varchar2(20),
  codigo_divida_ativa varchar2(20),
  inscricao_estadual_tributo varchar2(20),
  numero_parcela_notificacao varchar2(20),
  exercicio varchar2(4),
  renavam varchar2(20),
  novo_renavam varchar2(20),
  unidade_federativa varchar2(2),
  codigo_municipio varchar2(10),
  placa varchar2(10),
  valor_receita_bruta_acumulada number(15,2),
  pagamento_fgts varchar2(1),
  id_fgts varchar2(20),
  numero_lacre_conect_social varchar2(20),
  digito_lacre_conect_social varchar2(2),
  tipo_chave varchar2(2),
  chave_pix varchar2(100),
  pix_qrcode varchar2(500),
  observacao_pagfor varchar2(40),
  indicativo_forma_pagamento varchar2(2));

create table vorna_fin.pagamento_eletronico (
  sequencial_pagamento number(10) not null primary key,
  numero_pagamento number(10),
  codigo_empresa number(5),
  sequencial_conta_corrente number(10),
  data date,
  data_pagamento date,
  usuario varchar2(30),
  situacao varchar2(1),
  tipo varchar2(1),
  nome_arquivo varchar2(60),
  remessa_pix number(1));

create table vorna_fin.item_pagamento_eletronico (
  sequencial_item_pagamento number(10) not null primary key,
  sequencial_pagamento number(10),
  sequencial_titulo_pagar number(10),
  id_titulo_pagar_modalidade number(10),
  retorno varchar2(1));

create table vorna_fin.item_pagamento_transferencia (
  id_item_pagamento_transf number(10) not null primary key,
  sequencial_pagamento number(10),
  sequencial_conta_corrente_dest number(10),
  valor number(15,2),
  documento varchar2(40),
  complemento varchar2(20),
  modalidade_pagamento varchar2(3),
  tipo_documento varchar2(5),
  finalidade_doc varchar2(5),
  retorno varchar2(1));

create table vorna_fin.log_remessa_pagfor (
  sequencial_titulo_pagar number(10),
  codigo_fornecedor number(10),
  observacao varchar2(4000));

create view vorna_fin.v_pagamento_eletronico as
select p.sequencial_pagamento, p.numero_pagamento, p.codigo_empresa, p.sequencial_conta_corrente,
       p.data, p.data_pagamento, p.usuario, p.situacao, p.tipo, p.nome_arquivo, p.remessa_pix,
       e.razao_social razao_social_empresa, c.codigo_banco, b.leiaute_pagfor, c.numero_conta,
       nvl((select sum(m.valor_pagar)
              from vorna_fin.item_pagamento_eletronico i
              join vorna_fin.titulo_pagar_modalidade m on m.id_titulo_pagar_modalidade = i.id_titulo_pagar_modalidade
             where i.sequencial_pagamento = p.sequencial_pagamento), 0)
     + nvl((select sum(t.valor) from vorna_fin.item_pagamento_transferencia t
             where t.sequencial_pagamento = p.sequencial_pagamento), 0) valor_total
  from vorna_fin.pagamento_eletronico p
  join vorna_fin.conta_corrente c on c.sequencial_conta_corrente = p.sequencial_conta_corrente
  left join vorna_fin.banco b on b.codigo_banco = c.codigo_banco
  left join vorna_fis.empresa e on e.codigo_empresa = p.codigo_empresa;
