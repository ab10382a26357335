-- The collection instruction the demo gives to three titles at once: a rebate whose amount is typed.
insert into vorna_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento,
  complemento, visivel_titulo_receber, atualiza_titulo, necessita_aprovacao, gera_remessa)
values (92, 'CONCEDER ABATIMENTO', null, 'N', 1, 1, 0, 0, 1);
