-- The boleto batch of the receivable list's demo, loaded when that job starts (the boleto jobs
-- before it take every open collection title): Itaú's species 4 homologated on the default
-- account 341 (with a key version that keeps no settings snapshot), and three open titles of
-- company 1 for client 1001 numbered LOTE-1 to LOTE-3: the first two of that species, the third of
-- species 3, which is not of type 'CO'.
insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira,
  percentual_mora_diaria, multa)
values (4, 'Cobrança Itaú Lote', 'CO', 341, '109', 3.3, 2.5);
insert into vorna_fin.homologacao_boleto (id_homologacao_boleto, sequencial_conta_corrente, id_especie_cobranca,
  homologado, versao_chave_boleto)
values (40, 341, 4, 1, 2);

insert into vorna_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
  codigo_empenho, sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
  numero_titulo, data_emissao, data_vencimento_original, data_vencimento, valor, multa, mora_diaria, desconto, origem)
select 5200 + n, 1, 1, 1001, 10, 1, decode(n, 3, 3, 4), 341, 341, 'LOTE-' || n, trunc(sysdate),
  trunc(sysdate) + 30, trunc(sysdate) + 30, 100 * (n + 2), 0, 0, 0, 'F'
from (select 1 n from dual union all select 2 from dual union all select 3 from dual);
