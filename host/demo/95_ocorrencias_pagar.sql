-- The payable detail's occurrence demo: an occurrence type without complement that the demo user
-- may use, and the demo user allowed to delete occurrences.
insert into vorna_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, tipo_complemento, campo_modificacao,
  atualiza_titulo, tipo_modificacao)
values (9300, 'Fornecedor avisado', 0, null, null, 0, null);
insert into vorna_fin.ocorrencia_pagar_usuario (id_ocorrencia_pagar, usuario) values (9300, 'VORNA');
update vorna_rh.funcionario set permite_excluir_ocorrencia = 1 where username = 'VORNA';
