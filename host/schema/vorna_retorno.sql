-- The columns the payment return screen reads beyond the tables' own schema files: the bank's
-- return setting (which processor the host calls for it).
alter table vorna_fin.banco add retorno_pagamento_eletronico varchar2(30);
