-- The collection instruction the demo gives to its manual title: a protest order without complement.
insert into vorna_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento,
  complemento, visivel_titulo_receber, atualiza_titulo, necessita_aprovacao)
values (91, 'PROTESTAR', 'P', 'N', 0, 1, 0, 0);
