-- Items of a paid batch (900) that the demo's return files answer: two payable titles and a DDA
-- boleto, and a transfer between the company's own accounts.
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_rastreamento) values (9101, 9001, null);
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_rastreamento) values (9102, 9002, null);
insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_rastreamento) values (9103, 9003, 'R90003');
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade) values (90001, 900, 9001, 9101);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade) values (90002, 900, 9002, 9102);
insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade) values (90003, 900, 9003, 9103);
insert into vorna_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento) values (90010, 900);
