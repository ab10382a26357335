-- The per-bank demo of the payment modality editor: more rows of the demo title 9501, paid
-- through Santander (a credit), Banrisul (a PIX transfer to the supplier's key) and HSBC (one of
-- its own boletos), and a DARF through Itaú with its payroll payment code. The three banks pay
-- electronically on a CNAB 240 layout (the remittance data may name theirs).
insert into vorna_fin.banco (codigo_banco, nome)
select 33, 'Santander' from dual where not exists (select 1 from vorna_fin.banco where codigo_banco = 33);
insert into vorna_fin.banco (codigo_banco, nome)
select 41, 'Banrisul' from dual where not exists (select 1 from vorna_fin.banco where codigo_banco = 41);
insert into vorna_fin.banco (codigo_banco, nome)
select 399, 'HSBC' from dual where not exists (select 1 from vorna_fin.banco where codigo_banco = 399);
update vorna_fin.banco set remessa_pagamento_eletronico = nvl(remessa_pagamento_eletronico, 'ex_gera_pagamento_eletronico_santander'),
                           leiaute_pagfor = nvl(leiaute_pagfor, 'CNAB 240') where codigo_banco = 33;
update vorna_fin.banco set remessa_pagamento_eletronico = nvl(remessa_pagamento_eletronico, 'ex_gera_pagamento_eletronico_cnab240'),
                           leiaute_pagfor = nvl(leiaute_pagfor, 'CNAB 240') where codigo_banco = 41;
update vorna_fin.banco set remessa_pagamento_eletronico = nvl(remessa_pagamento_eletronico, 'ex_gera_pagamento_eletronico_hsbc'),
                           leiaute_pagfor = nvl(leiaute_pagfor, 'CNAB 240') where codigo_banco = 399;
-- The supplier's PIX key: its CNPJ.
update vorna_mat.fornecedor set tipo_chave = '03', chave_pix = '52741963000140' where codigo_fornecedor = 9501;
-- The payroll payment code of the DARF.
insert into vorna_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo, descricao)
select 9501, 2100, 'Empresas em Geral CNPJ' from dual
 where not exists (select 1 from vorna_rh.parametro_pagamento_inss where codigo = 2100);
