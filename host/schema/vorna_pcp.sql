-- Schema VORNA_PCP: production. The boxes produced (LOTE_ENTRADA, by box number) and the
-- production table items they were made under, with their inspection (SIF) numbers.

create table vorna_pcp.item_tabela_pcp (
  id_item_tabela_pcp  number(10) primary key,
  sif                 number(10)
);

create table vorna_pcp.lote_entrada (
  id_lote_entrada     number(10) primary key,
  numero_caixa        varchar2(30),
  id_item_tabela_pcp  number(10),
  codigo_sif          number(10)
);
create index vorna_pcp.ix_lote_entrada_caixa on vorna_pcp.lote_entrada (numero_caixa);

-- The peripherals of a workstation (ESTACAO, upper case) of a company. The reader columns: kind
-- ("S" serial, "L" a reader that types into the field), port name, speed, data bits, stop bits,
-- parity and flow control as the parameter screen writes them ("Nenhum", "Par", "Hardware"...).
create table vorna_pcp.parametro_balanca (
  codigo_empresa          number(5) not null,
  estacao                 varchar2(60) not null,
  tipo_leitor             varchar2(1),
  porta_leitor            varchar2(255),
  bits_segundos_leitor    number(10),
  bits_dados_leitor       number(2),
  bits_parada_leitor      number(3,1),
  paridade_leitor         varchar2(20),
  controle_fluxo_leitor   varchar2(20)
);
