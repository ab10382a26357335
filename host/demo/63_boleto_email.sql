-- The boleto e-mails of the demo: company 1 mails its boletos with auto-text 2 of the boleto
-- process (its sender and the client's finance address come from 50_notificacao.sql).
insert into vorna.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem)
values (2, 1, 'Boleto da NF <TITULO_NUMERO_NOTA> - <EMPRESA_RAZAO_SOCIAL>',
  'Prezado cliente <CLIENTE_RAZAO_SOCIAL>, segue o boleto com vencimento em <TITULO_DATA_VENCIMENTO>: <LISTA_ANEXO>.');
update vorna_fin.parametros set enviar_email_boleto = 1, id_auto_texto = 2 where codigo_empresa = 1;
