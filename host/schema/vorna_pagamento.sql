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

alter table vorna_fin.banco add leiaute_pagfor varchar2(20);
alter table vorna_fin.banco add codigo_ispb varchar2(8);
alter table vorna_fin.banco add versao_leiaute_arquivo_pagfor varchar2(5);
alter table vorna_fin.banco add densidade_gravacao_pagfor varchar2(5);

alter table vorna_fin.agencia add digito_agencia varchar2(2);

alter table vorna_fin.conta_corrente add codigo_banco number(5);
alter table vorna_fin.conta_corrente add codigo_agencia varchar2(10);
alter table vorna_fin.conta_corrente add digito_conta varchar2(3);
alter table vorna_fin.conta_corrente add nome_conta varchar2(40);
alter table vorna_fin.conta_corrente add identificacao_empresa varchar2(20);
alter table vorna_fin.conta_corrente add codigo_convenio_pagfor varchar2(20);
alter table vorna_fin.conta_corrente add conta_complementar varchar2(10);
alter table vorna_fin.conta_corrente add cnpj varchar2(18);

create table vorna_fin.historico_bancario (
  codigo_historico_bancario number(5) not null primary key,
  descricao varchar2(40));

create table vorna_fin.especie_movimento (
  codigo_especie_movimento varchar2(3) not null primary key,
  descricao varchar2(40));

create table vorna_fin.tipo_baixa (
  codigo_tipo_baixa number(5) not null primary key,
  descricao varchar2(40));

alter table vorna_fin.parametro_pagamento_eletronico add numero_pagamento number(10);

alter table vorna_mat.fornecedor add cgc varchar2(18);
alter table vorna_mat.fornecedor add endereco varchar2(60);
alter table vorna_mat.fornecedor add numero varchar2(10);
alter table vorna_mat.fornecedor add bairro varchar2(40);
alter table vorna_mat.fornecedor add cidade varchar2(40);
alter table vorna_mat.fornecedor add cep varchar2(9);
alter table vorna_mat.fornecedor add uf varchar2(2);
alter table vorna_mat.fornecedor add email varchar2(80);
alter table vorna_mat.fornecedor add fone varchar2(20);

create table vorna_fin.modalidade_pagamento (
  modalidade_pagamento varchar2(3) not null primary key,
  descricao varchar2(60));

alter table vorna_fin.titulo_pagar add codigo_filial number(5);
alter table vorna_fin.titulo_pagar add numero_titulo_banco varchar2(40);
alter table vorna_fin.titulo_pagar add tipo_documento varchar2(2);
alter table vorna_fin.titulo_pagar add tipo_conta varchar2(2);
alter table vorna_fin.titulo_pagar add origem varchar2(1);
alter table vorna_fin.titulo_pagar add data_vencimento_original date;
alter table vorna_fin.titulo_pagar add data_desconto date;
alter table vorna_fin.titulo_pagar add tipo_desconto varchar2(1);
alter table vorna_fin.titulo_pagar add desconto number(15,2);
alter table vorna_fin.titulo_pagar add desconto_diario number(15,2);
alter table vorna_fin.titulo_pagar add despesas number(15,2);
alter table vorna_fin.titulo_pagar add abatimento number(15,2);
alter table vorna_fin.titulo_pagar add multa number(15,2);
alter table vorna_fin.titulo_pagar add mora_diaria number(15,2);

-- How a title is paid: the payee's bank and account or the boleto's parts, the amounts, the
-- tax-payment and PIX data.
alter table vorna_fin.titulo_pagar_modalidade add finalidade_doc varchar2(5);
alter table vorna_fin.titulo_pagar_modalidade add comp_tipo_servico varchar2(5);
alter table vorna_fin.titulo_pagar_modalidade add codigo_banco_fornecedor number(5);
alter table vorna_fin.titulo_pagar_modalidade add codigo_agencia_fornecedor number(10);
alter table vorna_fin.titulo_pagar_modalidade add digito_agencia_fornecedor varchar2(2);
alter table vorna_fin.titulo_pagar_modalidade add conta_corrente_fornecedor number(20);
alter table vorna_fin.titulo_pagar_modalidade add digito_conta_fornecedor varchar2(3);
alter table vorna_fin.titulo_pagar_modalidade add tipo_conta varchar2(2);
alter table vorna_fin.titulo_pagar_modalidade add razao_social_favorecido varchar2(60);
alter table vorna_fin.titulo_pagar_modalidade add tipo_pessoa_favorecido varchar2(1);
alter table vorna_fin.titulo_pagar_modalidade add cnpj_cpf_favorecido varchar2(18);
alter table vorna_fin.titulo_pagar_modalidade add valor_documento number(15,2);
alter table vorna_fin.titulo_pagar_modalidade add valor number(15,2);
alter table vorna_fin.titulo_pagar_modalidade add codigo_indice number(3);
alter table vorna_fin.titulo_pagar_modalidade add digito_codigo_barra varchar2(1);
alter table vorna_fin.titulo_pagar_modalidade add fator_vencimento varchar2(4);
alter table vorna_fin.titulo_pagar_modalidade add carteira number(3);
alter table vorna_fin.titulo_pagar_modalidade add nosso_numero varchar2(20);
alter table vorna_fin.titulo_pagar_modalidade add campo_livre varchar2(40);
alter table vorna_fin.titulo_pagar_modalidade add instrucao varchar2(40);
alter table vorna_fin.titulo_pagar_modalidade add data_vencimento_boleto date;
alter table vorna_fin.titulo_pagar_modalidade add data_pagamento_boleto date;
alter table vorna_fin.titulo_pagar_modalidade add hora_consulta_saldo date;
alter table vorna_fin.titulo_pagar_modalidade add codigo_compensacao varchar2(3);
alter table vorna_fin.titulo_pagar_modalidade add linha_digitavel_boleto varchar2(60);
alter table vorna_fin.titulo_pagar_modalidade add codigo_barra_boleto varchar2(44);
alter table vorna_fin.titulo_pagar_modalidade add valor_honorario number(15,2);
alter table vorna_fin.titulo_pagar_modalidade add taxa_boleto number(15,2);
alter table vorna_fin.titulo_pagar_modalidade add valor_nominal_titulo number(15,2);
alter table vorna_fin.titulo_pagar_modalidade add valor_outras_entidades number(15,2);
alter table vorna_fin.titulo_pagar_modalidade add codigo_motivo_alegacao varchar2(4);
alter table vorna_fin.titulo_pagar_modalidade add reconhecimento_divida varchar2(2);
alter table vorna_fin.titulo_pagar_modalidade add moeda varchar2(1);
alter table vorna_fin.titulo_pagar_modalidade add razao_social_pagador varchar2(60);
alter table vorna_fin.titulo_pagar_modalidade add tipo_pessoa_pagador varchar2(1);
alter table vorna_fin.titulo_pagar_modalidade add cnpj_cpf_pagador varchar2(18);
alter table vorna_fin.titulo_pagar_modalidade add razao_social_sacador varchar2(60);
alter table vorna_fin.titulo_pagar_modalidade add tipo_pessoa_sacador varchar2(1);
alter table vorna_fin.titulo_pagar_modalidade add cnpj_cpf_sacador varchar2(18);
alter table vorna_fin.titulo_pagar_modalidade add id_parametro_pagamento_inss number(10);
alter table vorna_fin.titulo_pagar_modalidade add tipo_contribuinte varchar2(2);
alter table vorna_fin.titulo_pagar_modalidade add id_contribuinte varchar2(18);
alter table vorna_fin.titulo_pagar_modalidade add nome_contribuinte varchar2(60);
alter table vorna_fin.titulo_pagar_modalidade add codigo_receita_tributo varchar2(6);
alter table vorna_fin.titulo_pagar_modalidade add numero_referencia_tributo varchar2(20);
alter table vorna_fin.titulo_pagar_modalidade add codigo_divida_ativa varchar2(20);
alter table vorna_fin.titulo_pagar_modalidade add inscricao_estadual varchar2(20);
alter table vorna_fin.titulo_pagar_modalidade add numero_parcela_notificacao varchar2(20);
alter table vorna_fin.titulo_pagar_modalidade add exercicio varchar2(8);
alter table vorna_fin.titulo_pagar_modalidade add renavam varchar2(20);
alter table vorna_fin.titulo_pagar_modalidade add novo_renavam varchar2(20);
alter table vorna_fin.titulo_pagar_modalidade add unidade_federativa varchar2(2);
alter table vorna_fin.titulo_pagar_modalidade add codigo_municipio varchar2(10);
alter table vorna_fin.titulo_pagar_modalidade add placa varchar2(10);
alter table vorna_fin.titulo_pagar_modalidade add valor_receita_bruta_acumulada number(15,2);
alter table vorna_fin.titulo_pagar_modalidade add pagamento_fgts number(1);
alter table vorna_fin.titulo_pagar_modalidade add id_fgts varchar2(20);
alter table vorna_fin.titulo_pagar_modalidade add numero_lacre_conect_social varchar2(20);
alter table vorna_fin.titulo_pagar_modalidade add digito_lacre_conect_social varchar2(2);
alter table vorna_fin.titulo_pagar_modalidade add tipo_chave varchar2(2);
alter table vorna_fin.titulo_pagar_modalidade add chave_pix varchar2(100);
alter table vorna_fin.titulo_pagar_modalidade add pix_qrcode varchar2(500);
alter table vorna_fin.titulo_pagar_modalidade add observacao_pagfor varchar2(40);
alter table vorna_fin.titulo_pagar_modalidade add indicativo_forma_pagamento varchar2(2);

-- vorna_fin.pagamento_eletronico: its columns are in its own schema file

-- vorna_fin.item_pagamento_eletronico: its columns are in its own schema file

alter table vorna_fin.item_pagamento_transferencia add sequencial_conta_corrente_dest number(10);
alter table vorna_fin.item_pagamento_transferencia add documento varchar2(40);
alter table vorna_fin.item_pagamento_transferencia add complemento varchar2(20);
alter table vorna_fin.item_pagamento_transferencia add modalidade_pagamento varchar2(3);
alter table vorna_fin.item_pagamento_transferencia add tipo_documento varchar2(5);
alter table vorna_fin.item_pagamento_transferencia add finalidade_doc varchar2(5);

-- vorna_fin.log_remessa_pagfor: its columns are in its own schema file

-- The batches with their company, bank and layout (the account's own layout when its parameters
-- set one, else its bank's) and their total.
create view vorna_fin.v_pagamento_eletronico as
select p.sequencial_pagamento, p.numero_pagamento, p.codigo_empresa, p.sequencial_conta_corrente,
       p.data, p.data_pagamento, p.usuario, p.situacao, p.tipo, p.nome_arquivo, p.remessa_pix,
       e.razao_social razao_social_empresa, c.codigo_banco,
       nvl(pp.leiaute_pagfor, b.leiaute_pagfor) leiaute_pagfor, c.numero_conta,
       nvl((select sum(m.valor)
              from vorna_fin.item_pagamento_eletronico i
              join vorna_fin.titulo_pagar_modalidade m on m.id_titulo_pagar_modalidade = i.id_titulo_pagar_modalidade
             where i.sequencial_pagamento = p.sequencial_pagamento), 0)
     + nvl((select sum(t.valor) from vorna_fin.item_pagamento_transferencia t
             where t.sequencial_pagamento = p.sequencial_pagamento), 0) valor_total
  from vorna_fin.pagamento_eletronico p
  join vorna_fin.conta_corrente c on c.sequencial_conta_corrente = p.sequencial_conta_corrente
  left join vorna_fin.banco b on b.codigo_banco = c.codigo_banco
  left join vorna_fin.parametro_pagamento_eletronico pp on pp.sequencial_conta_corrente = p.sequencial_conta_corrente
  left join vorna_fis.empresa e on e.codigo_empresa = p.codigo_empresa;
