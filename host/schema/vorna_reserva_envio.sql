-- Which session is sending what right now: a job that sends rows to a bank, a printer or a mail
-- server claims them here, committed before it writes a byte, and removes its row when it ends.
-- A row whose process is gone (same machine, no such process, or the number now a process's that
-- started after it: INICIO_PROCESSO is the machine's boot and the process's start) is a crashed
-- sender's and the next claim takes it over; one left by another machine is removed by hand
-- (vorna-host reservas --liberar) once that sender is known to have stopped.
CREATE TABLE VORNA_FIN.RESERVA_ENVIO (
  TRABALHO  VARCHAR2(40) NOT NULL,
  CHAVE     VARCHAR2(40) NOT NULL,
  MAQUINA   VARCHAR2(64),
  PROCESSO  NUMBER(10),
  USUARIO   VARCHAR2(30),
  INICIO    DATE,
  INICIO_PROCESSO VARCHAR2(64),
  CONSTRAINT PK_RESERVA_ENVIO PRIMARY KEY (TRABALHO, CHAVE)
);
