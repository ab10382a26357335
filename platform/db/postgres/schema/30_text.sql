-- Texts as Oracle handles them: '' is null, so no function here gives an empty text; a null part
-- of a concatenation is left out; positions and lengths count characters; a number or a date
-- where a text is wanted is its Oracle text (TO_CHAR without a model); CHR and ASCII speak
-- Windows-1252 for the codes 128 to 255.

-- Concatenation. PostgreSQL's || gives null for any null part and writes numbers with a point.
CREATE OR REPLACE FUNCTION vorna_ora.ora_concat(a text, b text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT NULLIF(pg_catalog.textcat(COALESCE(a, ''), COALESCE(b, '')), '')
$$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_concat(a text, b numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_concat(a, vorna_ora.to_char(b)) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_concat(a numeric, b text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_concat(vorna_ora.to_char(a), b) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_concat(a text, b integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_concat(a, b::text) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_concat(a integer, b text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_concat(a::text, b) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_concat(a text, b bigint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_concat(a, b::text) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_concat(a bigint, b text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_concat(a::text, b) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_concat(a text, b timestamp) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_concat(a, vorna_ora.to_char(b)) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_concat(a timestamp, b text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_concat(vorna_ora.to_char(a), b) $$;

-- A text on one side at least: an operator over two numbers (or two dates) would be taken for a
-- quoted literal beside a number ('n=' || 1.5 read as two numbers).
SELECT vorna_ora.ora_define_operator('||', l, r, 'vorna_ora.ora_concat')
FROM (VALUES ('text', 'text'), ('text', 'numeric'), ('numeric', 'text'),
             ('text', 'integer'), ('integer', 'text'), ('text', 'bigint'), ('bigint', 'text'),
             ('text', 'timestamp'), ('timestamp', 'text')) AS kinds(l, r);

-- SUBSTR: position 0 is 1, a negative one counts from the end; a start outside the text or a
-- length under 1 gives null. The start in the text, or null.
CREATE OR REPLACE FUNCTION vorna_ora.ora_substr_start(n integer, pos bigint) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE
    WHEN pos OPERATOR(pg_catalog.=) 0 THEN CASE WHEN n OPERATOR(pg_catalog.>=) 1 THEN 1 END
    WHEN pos OPERATOR(pg_catalog.>) 0 THEN CASE WHEN pos OPERATOR(pg_catalog.<=) n THEN pos::integer END
    WHEN n OPERATOR(pg_catalog.+) pos OPERATOR(pg_catalog.>=) 0 THEN (n OPERATOR(pg_catalog.+) pos OPERATOR(pg_catalog.+) 1)::integer
  END
$$;
-- A count given as a number: its whole part, within the integers a text can hold.
CREATE OR REPLACE FUNCTION vorna_ora.ora_count(v numeric) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN v OPERATOR(pg_catalog.>) 2147483647 THEN 2147483647
              WHEN v OPERATOR(pg_catalog.<) -2147483648 THEN -2147483648
              ELSE pg_catalog.trunc(v)::bigint END
$$;

CREATE OR REPLACE FUNCTION vorna_ora.substr(s text, pos integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT NULLIF(pg_catalog.substr(s, vorna_ora.ora_substr_start(pg_catalog.char_length(s), pos)), '')
$$;
CREATE OR REPLACE FUNCTION vorna_ora.substr(s text, pos integer, len integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT NULLIF(pg_catalog.substr(s, vorna_ora.ora_substr_start(pg_catalog.char_length(s), pos),
                                  CASE WHEN len OPERATOR(pg_catalog.>=) 1 THEN len END), '')
$$;
CREATE OR REPLACE FUNCTION vorna_ora.substr(s text, pos numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT NULLIF(pg_catalog.substr(s, vorna_ora.ora_substr_start(pg_catalog.char_length(s), vorna_ora.ora_count(pos))), '')
$$;
CREATE OR REPLACE FUNCTION vorna_ora.substr(s text, pos numeric, len numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT NULLIF(pg_catalog.substr(s, vorna_ora.ora_substr_start(pg_catalog.char_length(s), vorna_ora.ora_count(pos)),
                                  CASE WHEN len OPERATOR(pg_catalog.>=) 1 THEN vorna_ora.ora_count(len)::integer END), '')
$$;
CREATE OR REPLACE FUNCTION vorna_ora.substr(n numeric, pos numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.substr(vorna_ora.to_char(n), pos) $$;
CREATE OR REPLACE FUNCTION vorna_ora.substr(n numeric, pos numeric, len numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.substr(vorna_ora.to_char(n), pos, len) $$;

-- INSTR: the position of the n-th occurrence from a start (from the end when negative), 0 when
-- there is none.
CREATE OR REPLACE FUNCTION vorna_ora.instr(s text, sub text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.strpos(s, sub) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_instr(s text, sub text, pos bigint, occurrence bigint) RETURNS integer
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  n integer := char_length(s);
  m integer := char_length(sub);
  left_to_find bigint := occurrence;
  at integer;
BEGIN
  IF pos = 0 OR occurrence < 1 THEN RETURN 0; END IF;
  IF pos > 0 THEN
    at := pos;
    WHILE at + m - 1 <= n LOOP
      IF substr(s, at, m) = sub THEN
        left_to_find := left_to_find - 1;
        IF left_to_find = 0 THEN RETURN at; END IF;
      END IF;
      at := at + 1;
    END LOOP;
  ELSE
    at := n + pos - m + 2;
    WHILE at >= 1 LOOP
      IF at + m - 1 <= n AND substr(s, at, m) = sub THEN
        left_to_find := left_to_find - 1;
        IF left_to_find = 0 THEN RETURN at; END IF;
      END IF;
      at := at - 1;
    END LOOP;
  END IF;
  RETURN 0;
END $$;
CREATE OR REPLACE FUNCTION vorna_ora.instr(s text, sub text, pos numeric) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_instr(s, sub, vorna_ora.ora_count(pos), 1) $$;
CREATE OR REPLACE FUNCTION vorna_ora.instr(s text, sub text, pos numeric, occurrence numeric) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT vorna_ora.ora_instr(s, sub, vorna_ora.ora_count(pos), vorna_ora.ora_count(occurrence))
$$;

-- LPAD and RPAD: to a width under 1, null; a longer text is cut to the width from its left.
CREATE OR REPLACE FUNCTION vorna_ora.lpad(s text, width integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN width OPERATOR(pg_catalog.>=) 1 THEN NULLIF(pg_catalog.lpad(s, width), '') END
$$;
CREATE OR REPLACE FUNCTION vorna_ora.lpad(s text, width integer, fill text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN width OPERATOR(pg_catalog.>=) 1 THEN NULLIF(pg_catalog.lpad(s, width, fill), '') END
$$;
CREATE OR REPLACE FUNCTION vorna_ora.lpad(s text, width numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.lpad(s, vorna_ora.ora_count(width)::integer) $$;
CREATE OR REPLACE FUNCTION vorna_ora.lpad(s text, width numeric, fill text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.lpad(s, vorna_ora.ora_count(width)::integer, fill) $$;
CREATE OR REPLACE FUNCTION vorna_ora.lpad(n numeric, width numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.lpad(vorna_ora.to_char(n), width) $$;
CREATE OR REPLACE FUNCTION vorna_ora.lpad(n numeric, width numeric, fill text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.lpad(vorna_ora.to_char(n), width, fill) $$;
CREATE OR REPLACE FUNCTION vorna_ora.lpad(a timestamp, width numeric) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT vorna_ora.lpad(vorna_ora.to_char(a), width) $$;
CREATE OR REPLACE FUNCTION vorna_ora.lpad(a timestamp, width numeric, fill text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT vorna_ora.lpad(vorna_ora.to_char(a), width, fill) $$;

CREATE OR REPLACE FUNCTION vorna_ora.rpad(s text, width integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN width OPERATOR(pg_catalog.>=) 1 THEN NULLIF(pg_catalog.rpad(s, width), '') END
$$;
CREATE OR REPLACE FUNCTION vorna_ora.rpad(s text, width integer, fill text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN width OPERATOR(pg_catalog.>=) 1 THEN NULLIF(pg_catalog.rpad(s, width, fill), '') END
$$;
CREATE OR REPLACE FUNCTION vorna_ora.rpad(s text, width numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.rpad(s, vorna_ora.ora_count(width)::integer) $$;
CREATE OR REPLACE FUNCTION vorna_ora.rpad(s text, width numeric, fill text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.rpad(s, vorna_ora.ora_count(width)::integer, fill) $$;
CREATE OR REPLACE FUNCTION vorna_ora.rpad(n numeric, width numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.rpad(vorna_ora.to_char(n), width) $$;
CREATE OR REPLACE FUNCTION vorna_ora.rpad(n numeric, width numeric, fill text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.rpad(vorna_ora.to_char(n), width, fill) $$;
CREATE OR REPLACE FUNCTION vorna_ora.rpad(a timestamp, width numeric) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT vorna_ora.rpad(vorna_ora.to_char(a), width) $$;
CREATE OR REPLACE FUNCTION vorna_ora.rpad(a timestamp, width numeric, fill text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT vorna_ora.rpad(vorna_ora.to_char(a), width, fill) $$;

-- TRIM is syntax in PostgreSQL (it becomes pg_catalog.btrim): the driver writes TRIM(x) as
-- ora_trim(x). Blanks only, as Oracle's one-argument TRIM.
CREATE OR REPLACE FUNCTION vorna_ora.ora_trim(s text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT NULLIF(pg_catalog.btrim(s, ' '), '') $$;
CREATE OR REPLACE FUNCTION vorna_ora.ltrim(s text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT NULLIF(pg_catalog.ltrim(s, ' '), '') $$;
CREATE OR REPLACE FUNCTION vorna_ora.ltrim(s text, chars text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT NULLIF(pg_catalog.ltrim(s, chars), '') $$;
CREATE OR REPLACE FUNCTION vorna_ora.rtrim(s text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT NULLIF(pg_catalog.rtrim(s, ' '), '') $$;
CREATE OR REPLACE FUNCTION vorna_ora.rtrim(s text, chars text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT NULLIF(pg_catalog.rtrim(s, chars), '') $$;

-- REPLACE with a null search gives the text back; a null replacement removes what is found.
CREATE OR REPLACE FUNCTION vorna_ora.replace(s text, search text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN search IS NULL THEN NULLIF(s, '') ELSE NULLIF(pg_catalog.replace(s, search, ''), '') END
$$;
CREATE OR REPLACE FUNCTION vorna_ora.replace(s text, search text, replacement text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN search IS NULL THEN NULLIF(s, '')
              ELSE NULLIF(pg_catalog.replace(s, search, COALESCE(replacement, '')), '') END
$$;

-- LENGTH in characters; a CHAR column's blanks count, a number or a date is its text.
CREATE OR REPLACE FUNCTION vorna_ora.length(s text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.char_length(s) $$;
CREATE OR REPLACE FUNCTION vorna_ora.length(s character) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.char_length(pg_catalog.textin(pg_catalog.bpcharout(s))) $$;
CREATE OR REPLACE FUNCTION vorna_ora.length(n numeric) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.char_length(vorna_ora.to_char(n)) $$;
CREATE OR REPLACE FUNCTION vorna_ora.length(a timestamp) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT pg_catalog.char_length(vorna_ora.to_char(a)) $$;

-- CHR and ASCII: the codes 128 to 159 are Windows-1252's (the unassigned ones the control
-- characters of the same number), the rest Unicode's. CHR(0) is refused: a text holds no NUL.
-- Windows-1252's characters of the codes 128 to 159, in order.
CREATE OR REPLACE FUNCTION vorna_ora.ora_cp1252_high() RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT E'\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F'
         '\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178'
$$;
CREATE OR REPLACE FUNCTION vorna_ora.chr(n integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN n OPERATOR(pg_catalog.>=) 128 AND n OPERATOR(pg_catalog.<=) 159
              THEN pg_catalog.substr(vorna_ora.ora_cp1252_high(),
                                     n OPERATOR(pg_catalog.-) 127, 1)
              ELSE pg_catalog.chr(n) END
$$;
CREATE OR REPLACE FUNCTION vorna_ora.chr(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.chr(pg_catalog.trunc(n)::integer) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_cp1252_code(first_char text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN at OPERATOR(pg_catalog.>) 0 THEN at OPERATOR(pg_catalog.+) 127 ELSE pg_catalog.ascii(first_char) END
  FROM (SELECT pg_catalog.strpos(vorna_ora.ora_cp1252_high(),
                                 first_char) AS at) AS found
$$;
CREATE OR REPLACE FUNCTION vorna_ora.ascii(s text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN pg_catalog.ascii(s) OPERATOR(pg_catalog.<) 128 THEN pg_catalog.ascii(s)
              ELSE vorna_ora.ora_cp1252_code(pg_catalog.left(s, 1)) END
$$;

-- TO_CHAR of a text: the text itself without a model, the number it holds with one.
CREATE OR REPLACE FUNCTION vorna_ora.to_char(s text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT NULLIF(s, '') $$;
CREATE OR REPLACE FUNCTION vorna_ora.to_char(s text, model text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN model IS NULL OR model OPERATOR(pg_catalog.=) '' THEN NULLIF(s, '')
              ELSE vorna_ora.to_char(vorna_ora.ora_number(s), model) END
$$;
CREATE OR REPLACE FUNCTION vorna_ora.to_char(s text, model text, nls text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN s IS NULL THEN NULL WHEN vorna_ora.ora_nls_check(nls, false) THEN vorna_ora.to_char(s, model) END
$$;
