-- The demo company requires the approval of its manual receivable titles: the receivable demo
-- sends one for approval.
update vorna_fin.parametros set obrig_aprov_receber_manuais = 1 where codigo_empresa = 1;
