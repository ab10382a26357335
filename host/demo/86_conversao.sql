-- The conversion demo: the kind 5 "Conversão" with which the demo turns two open titles of one
-- client into two new titles, the species NPR those take, and the city, state and state
-- registration of client 1001 that the promissory notes print.
insert into vorna_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber) values (5, 'Conversão', 'V', 1);
insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)
values (86, 'NPR', 'Nota Promissória');
update vorna_fin.cliente
   set cidade = 'São Paulo', uf = 'SP', inscricao_estadual = nvl(inscricao_estadual, '110.042.490.114')
 where codigo_cliente = 1001;
