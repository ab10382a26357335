-- Payment receipts of payable titles: the receipt layout the payables browser prints
-- ('LAYOUT_B' to 'LAYOUT_F'; any other value, or none, one receipt per title), the telephone of
-- the paying company and of a client a title pays back, and the settlement kinds that pay titles.
alter table vorna.config_vorna add imprime_recibo_pagar varchar2(20);
alter table vorna_fis.empresa add fone varchar2(20);
alter table vorna_fin.cliente add fone varchar2(20);
-- 1: the kind settles payable titles.
alter table vorna_fin.tipo_baixa add pagar number(1);
