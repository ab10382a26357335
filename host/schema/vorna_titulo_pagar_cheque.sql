-- Cheque printing: whether a company's cheques carry the amount in figures before the words, the
-- species and client of a payable title (a title may pay a client back), and the movement's
-- receipt flag that the cheque work list carries.
alter table vorna_fin.parametros add imprimir_valor_extenso number(1);
alter table vorna_fin.titulo_pagar add sequencial_especie_titulo number(10);
alter table vorna_fin.titulo_pagar add codigo_cliente number(10);
alter table vorna_fin.movimento_bancario add imprime_recibo number(1);
create index vorna_fin.ix_pagamento_titulo_titulo on vorna_fin.pagamento_titulo (sequencial_titulo_pagar);
