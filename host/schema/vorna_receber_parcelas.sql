-- Instalments of a receivable title: the company's format of the instalment suffix, handed with
-- the separator to the routine that joins a title number's prefix and its instalment number.
alter table vorna_fin.parametros add formato_sufixo_parcela varchar2(20);
