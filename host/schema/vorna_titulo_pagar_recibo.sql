-- Issued-cheque list and cheque receipts: the ledger accounts of suppliers and clients that the
-- list shows, the paying bank a payable title may be required to name before its receipt prints,
-- and the switch that requires it.
alter table vorna.config_vorna add obrigatorio_banco_pagar number(1);
alter table vorna_fin.titulo_pagar add codigo_banco number(5);
alter table vorna_fin.cliente add codigo_conta_contabil number(10);
alter table vorna_mat.fornecedor add codigo_conta_contabil number(10);
