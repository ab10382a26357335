-- The demo's companies, one client entity and the configuration row.
insert into vorna_fis.empresa (codigo_empresa, razao_social, ramo_atividade)
values (1, 'Vorna Demonstração Indústria e Comércio Ltda', 'INDUSTRIA');
insert into vorna_fis.empresa (codigo_empresa, razao_social, ramo_atividade)
values (2, 'Vorna Demonstração Filial Sul Ltda', 'COMERCIO');
insert into vorna_ven.entidade (id_entidade, ativa) values (1, 1);
