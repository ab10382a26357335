-- The payable instalment demo: the demo user may distribute a title's costs (the new title it
-- makes is split 700/300 over the cost demo's commitments before its instalments are generated).
update vorna_rh.funcionario set permite_excluir_distrib_fin = 1, alterar_distribuicao = 1 where username = 'VORNA';
