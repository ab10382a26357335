-- The boleto demo, also the data of the boleto tests: company 1 with its address and company 3
-- that bills for it under "METODO_E", Itaú (341) numbering boletos by account, its default account
-- 341 at agency 1500 with its nosso-número range (last number 1233), the client 1001, the
-- collection species 1 ('CO', wallet 109) and four open titles due 10/04/2025, each numbered
-- after its invoice and instalment: invoice 1001 (key 7002) with titles 5001 and 5003 ("1001/1",
-- "1001/2"), invoice 1002 (key 7001) with titles 5004 and 5002 ("1002/1", "1002/2"). The invoices'
-- keys run against their numbers, so that walking them in number order is not walking them in key
-- order.
update vorna_fis.empresa set cgc = '11.222.333/0001-81', endereco = 'Rua do Ferro', numero = '100', bairro = 'Centro',
  cidade = 'Osasco', uf = 'SP', cep = '06010-120', email_financeiro = 'financeiro@vorna-demo.com.br'
where codigo_empresa = 1;
insert into vorna_fis.empresa (codigo_empresa, razao_social, cgc, endereco, numero, bairro, cidade, uf, cep)
values (3, 'Vorna Cobrança Centralizada Ltda', '44.555.666/0001-30', 'Avenida Paulista', '1000', 'Bela Vista', 'São Paulo', 'SP', '01310-100');

insert into vorna_fin.cidade (codigo_cidade, nome, uf) values (3534401, 'Osasco', 'SP');
insert into vorna_fin.cidade (codigo_cidade, nome, uf) values (3550308, 'São Paulo', 'SP');
insert into vorna_fin.cep (cep, codigo_cidade, logradouro, bairro) values ('06010-120', 3534401, 'Rua do Ferro', 'Centro');
insert into vorna_fin.cep (cep, codigo_cidade, logradouro, bairro) values ('01310-100', 3550308, 'Avenida Paulista', 'Bela Vista');

insert into vorna_fin.banco (codigo_banco, nome, tipo_numeracao_boleto, numero_boleto, sequencial_conta_corrente,
  observacao_boleto)
values (341, 'Itaú', 'C', 0, 341,
  'Após o vencimento cobrar multa de <multa>%. Sujeito a protesto após <dias protesto> dias do vencimento.');
insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome)
values (341, 341, '1500', '0', 'Agência 1500');
insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, codigo_banco,
  numero_conta, digito, numero_boleto, nosso_numero_ini, nosso_numero_fim, flag_mensagem, quantidade_resta_msg,
  codigo_cedente, digito_cedente, aceite_cobranca, utiliza_cobrebemx, utiliza_observacao_boleto)
values (341, 341, 1, 341, '4567', '7', 1233, 1, 99999, 1, 100, '04567', '7', 'N', 0, 0);

insert into vorna_fin.cliente (codigo_cliente, razao_social, cgc, tipo_pessoa, id_entidade, endereco, numero, bairro, cep)
values (1001, 'Cliente Demonstração Ltda', '60.701.190/0001-04', 'J', 1, 'Avenida Paulista', '1500', 'Bela Vista', '01310-100');

insert into vorna_fin.carteira (codigo_carteira, descricao, carteira_impressao, especie_boleto, dias_protesto, tipo_cobranca)
values ('109', 'Carteira 109 Itaú', null, 'DM', 5, 0);
insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira,
  percentual_mora_diaria, multa)
values (1, 'Cobrança Itaú', 'CO', 341, '109', 3.3, 2.5);

insert into vorna_fin.parametros (codigo_empresa, imprime_comprovante_entrega) values (1, 0);
insert into vorna_ven.parametros (codigo_empresa, desconto_abatimento_boleto) values (1, 1);

insert into vorna_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, codigo_empresa, codigo_cliente, data_emissao)
values (7001, 1002, '1', 1, 1001, to_date('10/03/2025', 'dd/mm/yyyy'));
insert into vorna_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, codigo_empresa, codigo_cliente, data_emissao)
values (7002, 1001, '1', 1, 1001, to_date('10/03/2025', 'dd/mm/yyyy'));
insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante, data_emissao)
values (8001, 501, 1, 1001, 12, to_date('05/03/2025', 'dd/mm/yyyy'));
insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante, data_emissao)
values (8002, 502, 1, 1001, 12, to_date('05/03/2025', 'dd/mm/yyyy'));

insert into vorna_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
  id_especie_cobranca, codigo_banco, numero_titulo, data_emissao, data_vencimento_original, data_vencimento, valor,
  multa, mora_diaria, desconto, origem)
select 5000 + n, 1, 1, 1001, 1, 341, numero, to_date('10/03/2025', 'dd/mm/yyyy'),
  to_date('10/04/2025', 'dd/mm/yyyy'), to_date('10/04/2025', 'dd/mm/yyyy'), 1234.56, 0, 0, 0, 'F'
from (select 1 n, '1001/1' numero from dual union all select 2, '1002/2' from dual
      union all select 3, '1001/2' from dual union all select 4, '1002/1' from dual);
insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
values (vorna_fin.sq_relacionamento_titulo_receb.nextval, 5001, 8002, 7002);
insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
values (vorna_fin.sq_relacionamento_titulo_receb.nextval, 5002, 8001, 7001);
insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
values (vorna_fin.sq_relacionamento_titulo_receb.nextval, 5003, 8002, 7002);
insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
values (vorna_fin.sq_relacionamento_titulo_receb.nextval, 5004, 8001, 7001);
