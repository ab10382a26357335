-- The notification demo: the boleto process with its default sender, the demo client's name and
-- its financial e-mail, and the demo user as an employee with an address of its own.
insert into vorna.processo_notificacao (id_processo_notificacao, descricao, remetente_default)
values (1, 'Boletos e cobrança', 'cobranca@vorna-demo.com.br');
update vorna_ven.entidade set codigo_entidade = 1001, nome = 'Cliente Demonstração Ltda' where id_entidade = 1;
insert into vorna_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)
values (vorna_ven.sq_entidade_email.nextval, 1, 'FI', 'financeiro@cliente-demo.com.br');
insert into vorna.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem)
values (1, 1, 'Listagem de bancos - <NOME>', 'Prezado cliente <NOME>, segue em anexo: <LISTA_ANEXO>.');
