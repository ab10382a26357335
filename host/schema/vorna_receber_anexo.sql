-- The approval report of a receivable title: the PDF of the title's one-page report, at most one
-- row per title as the receivable list stores it.
create table vorna_fin.titulo_receber_anexo (
  id_titulo_receber_anexo    number(10) primary key,
  sequencial_titulo_receber  number(10) not null,
  nome_relatorio             varchar2(100),
  relatorio_aprovacao        blob
);
create sequence vorna_fin.sq_titulo_receber_anexo start with 1 increment by 1;
