-- The payables demo: the demo user may distribute a title's costs (title 9301 is split over two
-- commitments, and the new title it makes 700/300 before its instalments are generated).
update vorna_rh.funcionario set permite_excluir_distrib_fin = 1, alterar_distribuicao = 1 where username = 'VORNA';
