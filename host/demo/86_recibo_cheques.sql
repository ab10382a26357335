-- Cheque receipts: the demo cheque's title is an other-expenses title of supplier 8300, whose
-- address the receipt prints under the signature.
update vorna_fin.titulo_pagar set origem = 'D' where sequencial_titulo_pagar = 8301;
update vorna_mat.fornecedor set endereco = 'Rua Sete de Setembro', numero = '410', cidade = 'São Paulo', uf = 'SP',
 cgc = '73.451.268/0001-13'
 where codigo_fornecedor = 8300;
