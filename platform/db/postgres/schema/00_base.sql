-- The project's Oracle compatibility schema for PostgreSQL: schema vorna_ora, which every session
-- of the server driver puts first in its path (search_path = vorna_ora, pg_catalog, public), so
-- that a function or operator here with the argument types of a built-in one takes its place.
-- The files of this folder run in name order as one text (CompatSchema.h), in one transaction, by
-- the owner of a UTF8 database (no superuser, no extension, no cast between built-in types).
-- Upgrading is running the text again: everything is CREATE OR REPLACE, operators are made when
-- missing, and the version row is set; a function whose result type changes, or an operator whose
-- function changes, needs a DROP here first.
--
-- What the schema gives, with the types the driver's DDL and binds produce (Oracle DATE is
-- timestamp(0), NUMBER numeric, VARCHAR2 varchar, CLOB text, BLOB bytea; a bound number numeric,
-- a text text, a date timestamp, a null untyped):
--
-- Session (00_base.sql)
--   ora_user() text                 USER: setting vorna.user
--   ora_uid() numeric               UID: setting vorna.uid
--   ora_sysdate() timestamp         SYSDATE: the statement's start in the session's time zone, whole
--                                   seconds; setting vorna.sysdate ('YYYY-MM-DD HH24:MI:SS'), when
--                                   set, fixes it (the tests' server clock)
--   dual (dummy varchar(1))         one row, 'X'
--   versao (unica boolean, numero integer)   the installed version, one row
-- Case (05_case.sql)
--   upper(text), lower(text), initcap(text)      the library's letter mapping, any locale
-- Numbers (10_numbers.sql)
--   to_char(numeric | integer | bigint | double precision [, model text]) text
--   to_char(numeric, model text, nls text) text
--   to_number(text | numeric [, model text [, nls text]]) numeric
--   round(integer | bigint | text), round(numeric, numeric), round(text, integer)
--   trunc(integer | bigint | text), trunc(numeric, numeric), trunc(text, integer)
--   mod(numeric, numeric), mod(integer, integer), mod(bigint, bigint)   MOD(x, 0) = x
--   abs(text), floor(text), ceil(text), sign(text)
--   (round, trunc, abs, floor, ceil, sign, power, sqrt of numeric: PostgreSQL's own, which
--   round half away from zero as Oracle does)
--   operators  integer|bigint / integer|bigint -> numeric (no truncation)
--              + - * / over (numeric, text), (text, numeric), (text, text) -> numeric
--              = <> < <= > >= over (numeric, text), (text, numeric): the text read as a number
--   ora_number(text [, model text]) numeric      Oracle's reading of a text as a number
-- Dates (20_dates.sql)
--   operators  timestamp - timestamp -> numeric (days, fractions for hours)
--              timestamp + numeric, numeric + timestamp, timestamp - numeric -> timestamp (days,
--              to the nearest second)
--   trunc(timestamp [, model text]), round(timestamp [, model text]) timestamp
--   add_months(timestamp, numeric), last_day(timestamp) timestamp
--   months_between(timestamp, timestamp) numeric
--   to_char(timestamp [, model text [, nls text]]) text      Portuguese month and day names
--   to_date(text | timestamp [, model text [, nls text]]) timestamp
-- Texts (30_text.sql)
--   operator || over (text, text), (text, numeric), (numeric, text), (text, integer),
--              (integer, text), (text, bigint), (bigint, text), (text, timestamp), (timestamp, text):
--              a null part is left out. None over two numbers or two dates, which would take a
--              quoted literal beside a number for a number: the driver writes to_char(a) || b there.
--   substr(text | numeric, pos [, len])           pos and len integer or numeric
--   instr(text, text [, pos numeric [, occurrence numeric]]) integer
--   lpad, rpad(text | numeric | timestamp, width integer | numeric [, fill text]) text
--   ora_trim(text) text              TRIM(x): TRIM is syntax in PostgreSQL (pg_catalog.btrim)
--   ltrim, rtrim(text [, chars text]), replace(text, text [, text]) text
--   length(text | character | numeric | timestamp) integer
--   chr(integer | numeric) text, ascii(text) integer        Windows-1252 for 128 to 159
--   to_char(text [, model text [, nls text]]) text
-- Nulls and choices (40_choice.sql)
--   nvl(anycompatible, anycompatible), nvl2(text | numeric | timestamp | bytea, anycompatible,
--   anycompatible)
--   ora_greatest, ora_least(anycompatible, ... ) any number of arguments: null when one is
-- Catalogue (50_catalog.sql)
--   all_tab_columns (owner, table_name, column_name varchar(128))   the application's schemas'
--                                   tables and views, upper case; no link's, public's or session's
-- Every other ora_* function is the schema's own helper.
--
-- What the driver writes for what the schema cannot take over: '' as NULL; TRIM(x) as ora_trim(x);
-- GREATEST and LEAST as ora_greatest and ora_least; USER, UID and SYSDATE as ora_user(), ora_uid()
-- and ora_sysdate(); DECODE as CASE (its = takes the number and text operators above); DATE 'y-m-d'
-- as TIMESTAMP 'y-m-d'. The functions raise the message the embedded driver gives ("ORA-01843: not
-- a valid month"), with SQLSTATE 22P02 for ORA-01722, 22007 or 22008 for the dates' and 22023 for
-- ORA-01899 and ORA-12702: a server message that starts with "ORA-" is the message to show.
--
-- A quoted model is a constant of its statement: its parts are worked out once, when the statement
-- is planned, and TO_DATE of a constant text is read then too.
-- The schema, its version row, DUAL, the error helper and the session's identity and clock.

-- Two first connections to an empty database install at once: the second waits here for the
-- first's transaction and then finds everything in place.
SELECT pg_catalog.pg_advisory_xact_lock(7468110, 1);

DO $$
BEGIN
  IF pg_catalog.current_setting('server_encoding') <> 'UTF8' THEN
    RAISE EXCEPTION 'O esquema vorna_ora precisa de uma base em UTF8; esta base usa %.',
      pg_catalog.current_setting('server_encoding')
      USING ERRCODE = '22021';
  END IF;
END $$;

CREATE SCHEMA IF NOT EXISTS vorna_ora;
GRANT USAGE ON SCHEMA vorna_ora TO PUBLIC;

-- The installed version: one row.
CREATE TABLE IF NOT EXISTS vorna_ora.versao (
  unica boolean PRIMARY KEY DEFAULT true CHECK (unica),
  numero integer NOT NULL
);
GRANT SELECT ON vorna_ora.versao TO PUBLIC;

-- This text's version (the build reads CompatSchemaVersion() from the line below): refused over a
-- newer one, recorded over an older one. The whole text runs as one transaction, so a failure
-- further on leaves the version row and every object as they were.
DO $$
DECLARE
  this_version CONSTANT integer := 2;
  installed integer := (SELECT numero FROM vorna_ora.versao);
BEGIN
  IF installed > this_version THEN
    RAISE EXCEPTION E'O esquema vorna_ora desta base \u00E9 da vers\u00E3o %, mais nova que a %, desta biblioteca: '
                    'atualize a biblioteca.', installed, this_version
      USING ERRCODE = '55000';
  END IF;
  INSERT INTO vorna_ora.versao (numero) VALUES (this_version)
    ON CONFLICT (unica) DO UPDATE SET numero = EXCLUDED.numero;
END $$;

CREATE OR REPLACE VIEW vorna_ora.dual AS SELECT 'X'::varchar(1) AS dummy;
GRANT SELECT ON vorna_ora.dual TO PUBLIC;

-- Raises `message` (an Oracle text, "ORA-nnnnn: ...") with `sqlstate`. `culprit` is the value at
-- fault: an argument that is not constant keeps the planner from raising it ahead of the row.
CREATE OR REPLACE FUNCTION vorna_ora.ora_fail(sqlstate text, message text, culprit text)
RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  RAISE EXCEPTION USING ERRCODE = sqlstate, MESSAGE = message;
END $$;

-- Creates operator `op` over (left, right) with function `fn` and, for a comparison, its
-- selectivity estimators; an operator that exists is left as it is (CREATE OPERATOR has no OR
-- REPLACE: its function is replaced by name, so an upgrade that changes which function an operator
-- calls must drop it first).
CREATE OR REPLACE FUNCTION vorna_ora.ora_define_operator(op text, l text, r text, fn text,
                                                         restrict_fn text DEFAULT NULL, join_fn text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_operator
                 WHERE oprname = op AND oprnamespace = 'vorna_ora'::regnamespace
                   AND oprleft = l::regtype AND oprright = r::regtype) THEN
    EXECUTE format('CREATE OPERATOR vorna_ora.%s (LEFTARG = %s, RIGHTARG = %s, FUNCTION = %s%s)', op, l, r, fn,
                   CASE WHEN restrict_fn IS NULL THEN ''
                        ELSE format(', RESTRICT = %s, JOIN = %s', restrict_fn, join_fn) END);
  END IF;
END $$;

-- A text without the blanks and control characters at its ends, as the library's Trim cuts them.
CREATE OR REPLACE FUNCTION vorna_ora.ora_trim_controls(s text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pg_catalog.btrim(s, E'\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f\x20')
$$;

-- USER and UID: the clerk the driver names for the session, not the server's role.
CREATE OR REPLACE FUNCTION vorna_ora.ora_user() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT NULLIF(pg_catalog.current_setting('vorna.user', true), '')
$$;

CREATE OR REPLACE FUNCTION vorna_ora.ora_uid() RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT NULLIF(pg_catalog.current_setting('vorna.uid', true), '')::numeric
$$;

-- SYSDATE: the time the statement began in the session's time zone, in whole seconds; a session
-- whose clock is set (vorna.sysdate, as tests set it) gets that instant instead.
CREATE OR REPLACE FUNCTION vorna_ora.ora_sysdate() RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT COALESCE(NULLIF(pg_catalog.current_setting('vorna.sysdate', true), '')::timestamp(0),
                  pg_catalog.date_trunc('second', pg_catalog.statement_timestamp()::timestamp))
$$;
