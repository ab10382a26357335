-- The cheque settlement demo: kind 4 "Cheque pré-datado" receiving on company 1's Itaú account
-- (number 4567, not changeable), the company's cheque species CHQ, and the cheque reader switched
-- on (the job adds this workstation's reader row, on the pseudo-terminal it feeds).
insert into vorna_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber, sequencial_conta_corrente,
  permite_alterar_conta)
values (4, 'Cheque pré-datado', 'C', 1, 341, 0);
insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)
values (83, 'CHQ', 'Cheque');
update vorna_fin.parametros set sequencial_especie_cheque = 83 where codigo_empresa = 1;
update vorna.config_vorna set utiliza_leitor_cheque = 1;
