-- The payment remittance demo: the company, its suppliers and one current account per bank and
-- layout, each with its electronic-payment parameters. `vorna-host remessa` (and `vorna-host demo`)
-- sends every approved batch (SITUACAO 'A', TIPO 'E') through its bank's generator.
--
-- Each bank adds its batches in a file of its own, NN_<bank>.sql, on its account below and with
-- keys of its own range NN00 to NN99 (batches, titles, modality rows, items, transfers):
--   01 Bradesco Pag-For (account 101)   05 Itaú (105)        09 Santander (109)
--   02 Safra (102)                      06 Citibank (106)    10 Bradesco CNAB 240 (110)
--   03 Banco do Brasil (103)            07 Real (107)        11 CNAB 240, Caixa (111)
--   04 HSBC (104)                       08 Unibanco (108)
-- The accounts leave their remittance folder empty: the run points it at its output folder.
-- Batches are paid today (trunc(sysdate)), so that every file of the run gets its own name.

update vorna_fis.empresa
   set tipo_pessoa = 'J', cnpj = '11.222.333/0001-81', inscricao_estadual = '110.042.490.114',
       endereco = 'Avenida das Indústrias', numero = '1500', bairro = 'Distrito Industrial',
       cidade = 'São Paulo', cep = '04571-010', uf = 'SP'
 where codigo_empresa = 1;

insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, endereco, numero, bairro,
                                  cidade, cep, uf, email, fone)
values (1, 'Metalúrgica São João Ltda', 'J', '11.444.777/0001-61', 'Rua do Ferro', '100', 'Centro',
        'Osasco', '06010-120', 'SP', 'financeiro@metalurgica.example', '1133334444');
insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, endereco, numero, bairro,
                                  cidade, cep, uf, email, fone)
values (2, 'José da Silva', 'F', '529.982.247-25', 'Rua das Flores', '25', 'Jardim América',
        'Campinas', '13010-001', 'SP', 'jose@example.com', '19988887777');

insert into vorna_fin.modalidade_pagamento (modalidade_pagamento, descricao) values ('01', 'Crédito em conta corrente');
insert into vorna_fin.modalidade_pagamento (modalidade_pagamento, descricao) values ('02', 'DOC / TED');
insert into vorna_fin.modalidade_pagamento (modalidade_pagamento, descricao) values ('03', 'DOC / TED para outra titularidade');
insert into vorna_fin.modalidade_pagamento (modalidade_pagamento, descricao) values ('05', 'Crédito em conta poupança');
insert into vorna_fin.modalidade_pagamento (modalidade_pagamento, descricao) values ('30', 'Liquidação de títulos do próprio banco');
insert into vorna_fin.modalidade_pagamento (modalidade_pagamento, descricao) values ('31', 'Pagamento de títulos de outros bancos');

-- The banks: added when the host's other data does not have them, then given their layout.
insert into vorna_fin.banco (codigo_banco, nome) select 1, 'Banco do Brasil' from dual where not exists (select 1 from vorna_fin.banco where codigo_banco = 1);
insert into vorna_fin.banco (codigo_banco, nome) select 33, 'Santander' from dual where not exists (select 1 from vorna_fin.banco where codigo_banco = 33);
insert into vorna_fin.banco (codigo_banco, nome) select 104, 'Caixa Econômica Federal' from dual where not exists (select 1 from vorna_fin.banco where codigo_banco = 104);
insert into vorna_fin.banco (codigo_banco, nome) select 237, 'Bradesco' from dual where not exists (select 1 from vorna_fin.banco where codigo_banco = 237);
insert into vorna_fin.banco (codigo_banco, nome) select 341, 'Itaú' from dual where not exists (select 1 from vorna_fin.banco where codigo_banco = 341);
insert into vorna_fin.banco (codigo_banco, nome) select 356, 'Banco Real' from dual where not exists (select 1 from vorna_fin.banco where codigo_banco = 356);
insert into vorna_fin.banco (codigo_banco, nome) select 399, 'HSBC' from dual where not exists (select 1 from vorna_fin.banco where codigo_banco = 399);
insert into vorna_fin.banco (codigo_banco, nome) select 409, 'Unibanco' from dual where not exists (select 1 from vorna_fin.banco where codigo_banco = 409);
insert into vorna_fin.banco (codigo_banco, nome) select 422, 'Banco Safra' from dual where not exists (select 1 from vorna_fin.banco where codigo_banco = 422);
insert into vorna_fin.banco (codigo_banco, nome) select 745, 'Citibank' from dual where not exists (select 1 from vorna_fin.banco where codigo_banco = 745);
update vorna_fin.banco set leiaute_pagfor = 'CNAB 240', codigo_ispb = '00000000' where codigo_banco = 1;
update vorna_fin.banco set leiaute_pagfor = 'CNAB 240', codigo_ispb = '90400888' where codigo_banco = 33;
update vorna_fin.banco set leiaute_pagfor = 'CNAB 240', codigo_ispb = '00360305' where codigo_banco = 104;
update vorna_fin.banco set leiaute_pagfor = 'CNAB 500', codigo_ispb = '60746948', versao_leiaute_arquivo_pagfor = '089',
       densidade_gravacao_pagfor = '01600' where codigo_banco = 237;
update vorna_fin.banco set leiaute_pagfor = 'CNAB 240', codigo_ispb = '60701190' where codigo_banco = 341;
update vorna_fin.banco set leiaute_pagfor = 'CNAB 240', codigo_ispb = '33066408' where codigo_banco = 356;
update vorna_fin.banco set leiaute_pagfor = 'CNAB 240', codigo_ispb = '01701201' where codigo_banco = 399;
update vorna_fin.banco set leiaute_pagfor = 'CNAB 320', codigo_ispb = '33700394' where codigo_banco = 409;
update vorna_fin.banco set leiaute_pagfor = 'CNAB 400', codigo_ispb = '58160789' where codigo_banco = 422;
update vorna_fin.banco set leiaute_pagfor = 'CNAB 240', codigo_ispb = '33479023' where codigo_banco = 745;

-- The accounts' agencies.
insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, digito_agencia, nome) values (101, 237, '1234', '5', '5', 'Agência 1234');
insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, digito_agencia, nome) values (102, 422, '0042', '1', '1', 'Agência 0042');
insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, digito_agencia, nome) values (103, 1, '3064', '8', '8', 'Agência 3064');
insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, digito_agencia, nome) values (104, 399, '0501', '2', '2', 'Agência 0501');
insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, digito_agencia, nome) values (105, 341, '0912', '0', '0', 'Agência 0912');
insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, digito_agencia, nome) values (106, 745, '0001', '9', '9', 'Agência 0001');
insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, digito_agencia, nome) values (107, 356, '0737', '3', '3', 'Agência 0737');
insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, digito_agencia, nome) values (108, 409, '0250', '4', '4', 'Agência 0250');
insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, digito_agencia, nome) values (109, 33, '3456', '7', '7', 'Agência 3456');
insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, digito_agencia, nome) values (111, 104, '4321', '6', '6', 'Agência 4321');

-- One account per generator; the Bradesco CNAB 240 account sets its layout in its parameters.
insert into vorna_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, nome, codigo_banco, codigo_agencia, numero_conta, digito_conta, nome_conta, cnpj, identificacao_empresa, codigo_convenio_pagfor)
values (101, 1, 'Bradesco Pag-For', 237, '1234', '0012345', '6', 'Bradesco Pag-For', '11.222.333/0001-81', '112223330001', '123456');
insert into vorna_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, nome, codigo_banco, codigo_agencia, numero_conta, digito_conta, nome_conta, cnpj, identificacao_empresa, codigo_convenio_pagfor)
values (102, 1, 'Safra', 422, '0042', '0098765', '4', 'Safra', '11.222.333/0001-81', '112223330001', '223344');
insert into vorna_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, nome, codigo_banco, codigo_agencia, numero_conta, digito_conta, nome_conta, cnpj, identificacao_empresa, codigo_convenio_pagfor)
values (103, 1, 'Banco do Brasil', 1, '3064', '00012345', '3X', 'Banco do Brasil', '11.222.333/0001-81', '112223330001', '000123456');
insert into vorna_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, nome, codigo_banco, codigo_agencia, numero_conta, digito_conta, nome_conta, cnpj, identificacao_empresa, codigo_convenio_pagfor)
values (104, 1, 'HSBC', 399, '0501', '0123456', '78', 'HSBC', '11.222.333/0001-81', '112223330001', '445566');
insert into vorna_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, nome, codigo_banco, codigo_agencia, numero_conta, digito_conta, nome_conta, cnpj, identificacao_empresa, codigo_convenio_pagfor)
values (105, 1, 'Itaú', 341, '0912', '0045678', '9', 'Itaú', '11.222.333/0001-81', '112223330001', '556677');
insert into vorna_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, nome, codigo_banco, codigo_agencia, numero_conta, digito_conta, nome_conta, cnpj, identificacao_empresa, codigo_convenio_pagfor)
values (106, 1, 'Citibank', 745, '0001', '0123456789', '0', 'Citibank', '11.222.333/0001-81', '112223330001', '667788');
insert into vorna_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, nome, codigo_banco, codigo_agencia, numero_conta, digito_conta, nome_conta, cnpj, identificacao_empresa, codigo_convenio_pagfor)
values (107, 1, 'Real', 356, '0737', '0654321', '2', 'Real', '11.222.333/0001-81', '112223330001', '778899');
insert into vorna_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, nome, codigo_banco, codigo_agencia, numero_conta, digito_conta, nome_conta, cnpj, identificacao_empresa, codigo_convenio_pagfor)
values (108, 1, 'Unibanco', 409, '0250', '123456', '7', 'Unibanco', '11.222.333/0001-81', '112223330001', '889900');
insert into vorna_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, nome, codigo_banco, codigo_agencia, numero_conta, digito_conta, nome_conta, cnpj, identificacao_empresa, codigo_convenio_pagfor)
values (109, 1, 'Santander', 33, '3456', '013000123', '4', 'Santander', '11.222.333/0001-81', '112223330001', '990011');
insert into vorna_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, nome, codigo_banco, codigo_agencia, numero_conta, digito_conta, nome_conta, cnpj, identificacao_empresa, codigo_convenio_pagfor)
values (110, 1, 'Bradesco CNAB 240', 237, '1234', '0054321', '0', 'Bradesco CNAB 240', '11.222.333/0001-81', '112223330001', '123457');
insert into vorna_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, nome, codigo_banco, codigo_agencia, numero_conta, digito_conta, nome_conta, cnpj, identificacao_empresa, codigo_convenio_pagfor)
values (111, 1, 'Caixa CNAB 240', 104, '4321', '00001234', '5', 'Caixa CNAB 240', '11.222.333/0001-81', '112223330001', '334455');

insert into vorna_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, quantidade_aprovacao, sequencial_paga_eletronico, numero_pagamento)
select sequencial_conta_corrente, 1, 0, 0 from vorna_fin.conta_corrente where sequencial_conta_corrente between 101 and 111;
update vorna_fin.parametro_pagamento_eletronico set leiaute_pagfor = 'CNAB 240' where sequencial_conta_corrente = 110;

-- Bradesco's own layout is CNAB 240 (the payment modality editor shows its CNAB 240 tab); the
-- Pag-For account keeps its CNAB 500 layout on its own parameters.
update vorna_fin.parametro_pagamento_eletronico set leiaute_pagfor = 'CNAB 500' where sequencial_conta_corrente = 101;
update vorna_fin.banco set leiaute_pagfor = 'CNAB 240' where codigo_banco = 237;
