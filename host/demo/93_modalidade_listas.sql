-- The per-bank lists of the payment modality editor for the four banks whose Forma de Lançamento
-- comes from the host database: Banrisul (41), Safra (422), Sofisa (637) and Sicoob (756), with
-- every code their screens know, and a few service types, complements and TED purposes of each.
-- The tests of the modality editor read this file too.
insert into vorna_fin.v_descricao_modalidade_pagto (modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao)
select '01', 'Crédito em Conta Corrente', 41, 'CREDITO', 'S' from dual union all
select '03', 'DOC', 41, 'CREDITO', 'S' from dual union all
select '05', 'Crédito em Conta Poupança', 41, 'CREDITO', 'S' from dual union all
select '10', 'OP à Disposição', 41, 'CREDITO', 'S' from dual union all
select '11', 'Pagamento de Contas e Tributos com Código de Barras', 41, 'TRIBUTO', 'N' from dual union all
select '16', 'Tributo - DARF Normal', 41, 'TRIBUTO', 'N' from dual union all
select '17', 'Tributo - GPS (Guia da Previdência Social)', 41, 'TRIBUTO', 'N' from dual union all
select '18', 'Tributo - DARF Simples', 41, 'TRIBUTO', 'N' from dual union all
select '20', 'Pagamento com Autenticação', 41, 'TITULO', 'N' from dual union all
select '30', 'Liquidação de Títulos do Próprio Banco', 41, 'TITULO', 'N' from dual union all
select '31', 'Pagamento de Títulos de Outros Bancos', 41, 'TITULO', 'N' from dual union all
select '41', 'TED - Outra Titularidade', 41, 'CREDITO', 'S' from dual union all
select '43', 'TED - Mesma Titularidade', 41, 'CREDITO', 'S' from dual union all
select '45', 'Transferências via PIX', 41, 'PIX', 'S' from dual;

insert into vorna_fin.v_descricao_modalidade_pagto (modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao)
select 'CC', 'Crédito em Conta Corrente', 422, 'CREDITO', 'S' from dual union all
select 'DOC', 'DOC', 422, 'CREDITO', 'S' from dual union all
select 'TED', 'TED', 422, 'CREDITO', 'S' from dual union all
select 'CHQ', 'Cheque Administrativo', 422, 'CREDITO', 'S' from dual union all
select 'CAB', 'Cobrança Safra', 422, 'TITULO', 'N' from dual union all
select 'COB', 'Cobrança de Outros Bancos', 422, 'TITULO', 'N' from dual;

insert into vorna_fin.v_descricao_modalidade_pagto (modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao)
select '01', 'Crédito em Conta Corrente', 637, 'CREDITO', 'S' from dual union all
select '03', 'DOC/TED', 637, 'CREDITO', 'S' from dual union all
select '04', 'Cartão Salário', 637, 'CREDITO', 'S' from dual union all
select '05', 'Crédito em Conta Poupança', 637, 'CREDITO', 'S' from dual union all
select '11', 'Pagamento de Contas e Tributos com Código de Barras', 637, 'TRIBUTO', 'N' from dual union all
select '16', 'Tributo - DARF Normal', 637, 'TRIBUTO', 'N' from dual union all
select '17', 'Tributo - GPS (Guia da Previdência Social)', 637, 'TRIBUTO', 'N' from dual union all
select '18', 'Tributo - DARF Simples', 637, 'TRIBUTO', 'N' from dual union all
select '19', 'Tributo - IPTU/Prefeituras', 637, 'TRIBUTO', 'N' from dual union all
select '20', 'Tributo - Pagamento com Autenticação', 637, 'TRIBUTO', 'N' from dual union all
select '21', 'Tributo - DARJ', 637, 'TRIBUTO', 'N' from dual union all
select '22', 'Tributo - GARE-SP ICMS', 637, 'TRIBUTO', 'N' from dual union all
select '23', 'Tributo - GARE-SP DR', 637, 'TRIBUTO', 'N' from dual union all
select '24', 'Tributo - GARE-SP ITCMD', 637, 'TRIBUTO', 'N' from dual union all
select '25', 'Tributo - IPVA', 637, 'TRIBUTO', 'N' from dual union all
select '26', 'Tributo - Licenciamento', 637, 'TRIBUTO', 'N' from dual union all
select '27', 'Tributo - DPVAT', 637, 'TRIBUTO', 'N' from dual union all
select '30', 'Liquidação de Títulos do Próprio Banco', 637, 'TITULO', 'N' from dual union all
select '31', 'Pagamento de Títulos de Outros Bancos', 637, 'TITULO', 'N' from dual union all
select '41', 'TED - Outra Titularidade', 637, 'CREDITO', 'S' from dual union all
select '43', 'TED - Mesma Titularidade', 637, 'CREDITO', 'S' from dual union all
select '44', 'TED para Transferência de Conta Investimento', 637, 'CREDITO', 'S' from dual union all
select '45', 'PIX Transferência', 637, 'PIX', 'S' from dual union all
select '47', 'PIX QR-Code', 637, 'PIX', 'S' from dual union all
select '50', 'Débito em Conta Corrente', 637, 'CREDITO', 'S' from dual union all
select '70', 'Extrato para Gestão de Caixa', 637, 'CREDITO', 'S' from dual;

insert into vorna_fin.v_descricao_modalidade_pagto (modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao)
select '01', 'Crédito em Conta Corrente', 756, 'CREDITO', 'S' from dual union all
select '03', 'DOC/TED', 756, 'CREDITO', 'S' from dual union all
select '05', 'Crédito em Conta Poupança', 756, 'CREDITO', 'S' from dual union all
select '11', 'Pagamento de Contas e Tributos com Código de Barras', 756, 'TRIBUTO', 'N' from dual union all
select '16', 'Tributo - DARF Normal', 756, 'TRIBUTO', 'N' from dual union all
select '17', 'Tributo - GPS (Guia da Previdência Social)', 756, 'TRIBUTO', 'N' from dual union all
select '18', 'Tributo - DARF Simples', 756, 'TRIBUTO', 'N' from dual union all
select '30', 'Liquidação de Títulos do Próprio Banco', 756, 'TITULO', 'N' from dual union all
select '31', 'Pagamento de Títulos de Outros Bancos', 756, 'TITULO', 'N' from dual union all
select '41', 'TED - Outra Titularidade', 756, 'CREDITO', 'S' from dual union all
select '43', 'TED - Mesma Titularidade', 756, 'CREDITO', 'S' from dual union all
select '60', 'Cartão Salário', 756, 'CREDITO', 'S' from dual;

insert into vorna_fin.v_finalidade_doc_pagto (finalidade_doc, descricao_finalidade_doc, codigo_banco)
select '3', 'Pagamento de Títulos', 41 from dual union all
select '20', 'Pagamento a Fornecedores', 41 from dual union all
select '30', 'Pagamento de Salários', 41 from dual union all
select '20', 'Pagamento a Fornecedores', 422 from dual union all
select '98', 'Pagamentos Diversos', 422 from dual union all
select '3', 'Pagamento de Títulos', 637 from dual union all
select '20', 'Pagamento a Fornecedores', 637 from dual union all
select '3', 'Pagamento de Títulos', 756 from dual union all
select '20', 'Pagamento a Fornecedores', 756 from dual;

insert into vorna_fin.v_comp_tipo_servico_pagto (comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco)
select '01', 'Crédito em Conta', 41 from dual union all
select '03', 'Transferência entre Contas', 41 from dual union all
select '01', 'Crédito em Conta', 422 from dual union all
select '01', 'Crédito em Conta', 637 from dual union all
select '01', 'Crédito em Conta', 756 from dual union all
select '02', 'Pagamento de Aluguel', 756 from dual;

insert into vorna_fin.v_finalidade_ted_pagto (finalidade_ted, descricao_finalidade_ted, codigo_banco)
select '5', 'Pagamento a Fornecedores', 41 from dual union all
select '10', 'Crédito em Conta', 41 from dual union all
select '5', 'Pagamento a Fornecedores', 422 from dual union all
select '5', 'Pagamento a Fornecedores', 637 from dual union all
select '10', 'Crédito em Conta', 637 from dual union all
select '5', 'Pagamento a Fornecedores', 756 from dual;
