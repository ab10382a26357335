-- The complementary boleto of the demo: the receivable titles' species "DM" and the commitment
-- they are booked to, and the company's instalment separator "/", so that title 5002 ("1002/2")
-- can be turned into a complementary title numbered after its own instalment.
update vorna_fin.parametros set separador_sufixo_parcela = '/' where codigo_empresa = 1;
insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DM', 'Duplicata Mercantil');
insert into vorna_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) values (10, 'Receita de vendas', 1, 1);
update vorna_fin.titulo_receber set sequencial_especie_titulo = 1, codigo_empenho = 10
where sequencial_titulo_receber between 5001 and 5005;
