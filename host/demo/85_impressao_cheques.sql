-- Cheque printing: bank 341's cheque layout (one cheque per sheet of 22 lines by 80 columns) and
-- two unnumbered cheques of its account 341, one paying supplier 8300's title DUP 8301, the other
-- a commitment; the account's last cheque was number 120. The year prints with four digits, and a
-- post-dated cheque's due date after "BOM PARA ", as a bank made in the register starts.
update vorna_fin.banco set quantidade_linhas = 22, largura = 80, quantidade_cheques = 1, impressao_oitavos = 0,
  linha_valor = 2, coluna_valor = 60, linha_extenso1 = 4, coluna_extenso1 = 12, linha_extenso2 = 6, coluna_extenso2 = 2,
  linha_nominal = 8, coluna_nominal = 6, linha_data = 10, coluna_data = 34, linha_ano = 10, coluna_ano = 70,
  ano_quantidade_casas = 4, descricao_vencimento = 'BOM PARA '
 where codigo_banco = 341;
update vorna_fin.parametros set imprimir_valor_extenso = 0 where codigo_empresa = 1;
insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social) values (8300, 'Papelaria Central Ltda');
insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (85, 'DUP', 'Duplicata');
insert into vorna_ger.empenho (codigo_empenho, descricao) values (8300, 'Adiantamento de viagem');
insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,
  numero_titulo_banco, sequencial_especie_titulo, valor)
values (8301, 1, 8300, '8301', '.', 85, 1234.56);
insert into vorna_fin.movimento_bancario (sequencial_movimento_bancario, codigo_empresa, sequencial_conta_corrente, data,
  codigo_especie_movimento, documento, valor, nominal, codigo_empenho, imprime_recibo)
values (8301, 1, 341, to_date('05/03/2025', 'dd/mm/yyyy'), 'CHE', '-', 1234.56, 'Papelaria Central Ltda', null, 1),
       (8302, 1, 341, to_date('05/03/2025', 'dd/mm/yyyy'), 'CHE', '-', 300, 'Joao da Silva', 8300, 0),
       (8300, 1, 341, to_date('01/03/2025', 'dd/mm/yyyy'), 'CHE', '120', 80, 'Cheque anterior', null, 0);
insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,
  valor_liquido, data)
values (8301, 8301, 1234.56, 1234.56, to_date('05/03/2025', 'dd/mm/yyyy'));
