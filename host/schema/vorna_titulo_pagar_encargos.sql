-- What a payable title's payment history reads besides its payments: the payment's currency, rate
-- and note, the movement's reconciliation state and who wrote it, the payments made through an
-- invoice (and those waiting for approval), the reversals of payments with the movements they
-- reversed and generated, and the return invoices that abated a title.

-- The currency a title was paid in (an index of VORNA_FIN.INDICE), its rate on that day and a note.
alter table vorna_fin.pagamento_titulo add moeda_pagamento number(5);
alter table vorna_fin.pagamento_titulo add valor_cotacao number(15,6);
alter table vorna_fin.pagamento_titulo add observacao varchar2(4000);

-- 'C': the movement is reconciled with the bank statement. Who wrote the movement, and when.
alter table vorna_fin.movimento_bancario add situacao varchar2(1);
alter table vorna_fin.movimento_bancario add usuario varchar2(30);
alter table vorna_fin.movimento_bancario add data_criacao date;

-- A payable title settled through an invoice (a compensation, an abatement ...) rather than a bank
-- movement. ORIGEM_LANCAMENTO 'LTR' when the receivable side wrote it, 'LTP' (or null) the payable.
create table vorna_fin.pagamento_fatura (
  sequencial_pagamento_fatura  number(10) primary key,
  sequencial_titulo_pagar      number(10) not null,
  data                         date,
  codigo_tipo_baixa            number(5),
  usuario                      varchar2(30),
  data_criacao                 date,
  valor_bruto                  number(15,2),
  acrescimo1                   number(15,2),
  acrescimo2                   number(15,2),
  desconto1                    number(15,2),
  desconto2                    number(15,2),
  valor_liquido                number(15,2),
  origem_lancamento            varchar2(3),
  observacao                   varchar2(4000)
);
create index vorna_fin.ix_pagamento_fatura_titulo on vorna_fin.pagamento_fatura (sequencial_titulo_pagar);

-- The invoice payments of the approval workflow; SITUACAO 'P' waits for approval.
create table vorna_ger.pagamento_fatura_wf (
  id_pagamento_fatura_wf   number(10) primary key,
  sequencial_titulo_pagar  number(10) not null,
  situacao                 varchar2(1),
  data                     date,
  codigo_tipo_baixa        number(5),
  usuario                  varchar2(30),
  data_criacao             date,
  valor_bruto              number(15,2),
  acrescimo1               number(15,2),
  acrescimo2               number(15,2),
  desconto1                number(15,2),
  desconto2                number(15,2),
  valor_liquido            number(15,2),
  origem_lancamento        varchar2(3),
  observacao               varchar2(4000)
);
create index vorna_ger.ix_pagamento_fatura_wf_titulo on vorna_ger.pagamento_fatura_wf (sequencial_titulo_pagar);

-- A payment taken back: the movement that paid and the movement written to undo it, with the
-- reversal's date, user and value; one row per title the reversed movement paid, with what it
-- had paid of it.
create table vorna_fin.estorno_pagamento (
  id_estorno_pagamento    number(10) primary key,
  id_movimento_estornado  number(10) not null,
  id_movimento_gerado     number(10),
  data                    date,
  usuario                 varchar2(30),
  data_criacao            date,
  valor                   number(15,2)
);
create table vorna_fin.estorno_pagamento_titulo (
  id_estorno_pagamento_titulo  number(10) primary key,
  id_estorno_pagamento         number(10) not null,
  sequencial_titulo_pagar      number(10) not null,
  codigo_tipo_baixa            number(5),
  valor_bruto                  number(15,2),
  acrescimo1                   number(15,2),
  acrescimo2                   number(15,2),
  desconto1                    number(15,2),
  desconto2                    number(15,2),
  valor_liquido                number(15,2),
  moeda_pagamento              number(5),
  valor_cotacao                number(15,6),
  observacao                   varchar2(4000)
);
create index vorna_fin.ix_estorno_pagamento_titulo on vorna_fin.estorno_pagamento_titulo (sequencial_titulo_pagar);

-- An invoice payment that is the abatement of a return invoice, and the number of the sales
-- invoice that return note answers.
create table vorna_mat.nota_devolucao_abatimento (
  id_nota_devolucao_abatimento  number(10) primary key,
  sequencial_nota_devolucao     number(10) not null,
  sequencial_pagamento_fatura   number(10) not null
);
create index vorna_mat.ix_nota_devolucao_abat_pag on vorna_mat.nota_devolucao_abatimento (sequencial_pagamento_fatura);
alter table vorna_mat.nota_devolucao add numero_nota_saida number(10);
