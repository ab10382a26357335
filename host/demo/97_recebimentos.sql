-- The receipts demo: the demo user may cancel settlements (take a title out of a bank movement,
-- cancel a receipt whole).
update vorna_rh.funcionario set cancelar_liquidacao = 1 where username = 'VORNA';
