-- Numbers as Oracle reads, writes and mixes them with the session's Brazilian settings (decimal
-- ",", group "."): the text of a number, TO_NUMBER and TO_CHAR with their models, and the
-- arithmetic and comparisons of a number with a number given as text.
--
-- Bodies name every function and operator with its schema: a SQL function is inlined into the
-- caller's statement and read there with the session's search_path, where vorna_ora comes first.
-- OPERATOR(...) has one precedence whatever the operator, so its chains are bracketed.

-- The text of a number where Oracle wants one: "1234,5", ",5", "-3".
CREATE OR REPLACE FUNCTION vorna_ora.to_char(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE
    WHEN n OPERATOR(pg_catalog.>) -1 AND n OPERATOR(pg_catalog.<) 1 AND n OPERATOR(pg_catalog.<>) 0 THEN
      CASE WHEN n OPERATOR(pg_catalog.<) 0 THEN '-' ELSE '' END OPERATOR(pg_catalog.||)
      pg_catalog.ltrim(pg_catalog.translate(pg_catalog.trim_scale(pg_catalog.abs(n))::text, '.', ','), '0')
    ELSE pg_catalog.translate(pg_catalog.trim_scale(n)::text, '.', ',')
  END
$$;
CREATE OR REPLACE FUNCTION vorna_ora.to_char(n integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT n::text $$;
CREATE OR REPLACE FUNCTION vorna_ora.to_char(n bigint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT n::text $$;
CREATE OR REPLACE FUNCTION vorna_ora.to_char(n double precision) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.to_char(n::numeric) $$;

-- A text read as a number without a model: blanks and controls around it and '$' and blanks in it
-- ignored; the decimal separator is ',' or '.', whichever it has (both: not a number); empty is
-- null; anything else ORA-01722.
CREATE OR REPLACE FUNCTION vorna_ora.ora_number_of(trimmed text, bare text, original text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE
    WHEN trimmed IS NULL OR trimmed OPERATOR(pg_catalog.=) '' THEN NULL
    WHEN bare OPERATOR(pg_catalog.~) '^[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?$' THEN bare::numeric
    WHEN bare OPERATOR(pg_catalog.~) '^[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)([eE][+-]?[0-9]+)?$' THEN
      pg_catalog.translate(bare, ',', '.')::numeric
    ELSE vorna_ora.ora_fail('22P02', 'ORA-01722: invalid number', original)::numeric
  END
$$;

CREATE OR REPLACE FUNCTION vorna_ora.ora_number(s text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT vorna_ora.ora_number_of(
    vorna_ora.ora_trim_controls(s),
    pg_catalog.translate(vorna_ora.ora_trim_controls(s), '$ ', ''),
    s)
$$;

-- A text read with a model: a model with G or D reads the group "." and the decimal ","; any
-- other model the group "," and the decimal "."; groups, '$' and blanks are dropped.
CREATE OR REPLACE FUNCTION vorna_ora.ora_number(s text, model text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  t text := vorna_ora.ora_trim_controls(s);
  m text := upper(coalesce(model, ''));
  grp text;
  dec text;
BEGIN
  IF s IS NULL OR t = '' THEN RETURN NULL; END IF;
  IF m = '' THEN RETURN vorna_ora.ora_number(s); END IF;
  IF strpos(m, 'G') > 0 OR strpos(m, 'D') > 0 THEN grp := '.'; dec := ',';
  ELSE grp := ','; dec := '.';
  END IF;
  t := translate(t, grp || '$ ', '');
  IF t !~ ('^[+-]?([0-9]+(\' || dec || '[0-9]*)?|\' || dec || '[0-9]+)([eE][+-]?[0-9]+)?$') THEN
    RAISE EXCEPTION USING ERRCODE = '22P02', MESSAGE = 'ORA-01722: invalid number';
  END IF;
  RETURN translate(t, dec, '.')::numeric;
END $$;

-- The NLS argument of TO_CHAR, TO_DATE and TO_NUMBER: NAME = VALUE pairs, a value a word or quoted
-- ('BRAZILIAN PORTUGUESE', '' for a quote). The session has the Brazilian settings only, so one
-- that names others is refused (ORA-12702) rather than ignored. True when it is accepted.
CREATE OR REPLACE FUNCTION vorna_ora.ora_nls_check(nls text, for_date boolean) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  n integer := length(nls);
  p integer := 1;
  from_at integer;
  name text;
  value text;
  c text;
  pairs integer := 0;
  spaces CONSTANT text := E' \t\n\r\x0b\x0c';
  refused text := 'ORA-12702: invalid NLS parameter string used in SQL function: ''' || nls || '''';
BEGIN
  IF nls IS NULL THEN RETURN true; END IF;
  LOOP
    WHILE p <= n AND strpos(spaces, substr(nls, p, 1)) > 0 LOOP p := p + 1; END LOOP;
    EXIT WHEN p > n;
    from_at := p;
    WHILE p <= n AND substr(nls, p, 1) ~ '^[A-Za-z0-9_]$' LOOP p := p + 1; END LOOP;
    name := translate(substr(nls, from_at, p - from_at), 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ');
    WHILE p <= n AND strpos(spaces, substr(nls, p, 1)) > 0 LOOP p := p + 1; END LOOP;
    IF name = '' OR p > n OR substr(nls, p, 1) <> '=' THEN
      RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = refused;
    END IF;
    p := p + 1;
    WHILE p <= n AND strpos(spaces, substr(nls, p, 1)) > 0 LOOP p := p + 1; END LOOP;
    value := '';
    IF p <= n AND substr(nls, p, 1) = '''' THEN
      p := p + 1;
      LOOP
        IF p > n THEN RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = refused; END IF;
        c := substr(nls, p, 1);
        IF c = '''' THEN
          IF p < n AND substr(nls, p + 1, 1) = '''' THEN
            value := value || '''';
            p := p + 2;
            CONTINUE;
          END IF;
          p := p + 1;
          EXIT;
        END IF;
        value := value || c;
        p := p + 1;
      END LOOP;
    ELSE
      from_at := p;
      WHILE p <= n AND strpos(spaces, substr(nls, p, 1)) = 0 LOOP p := p + 1; END LOOP;
      value := substr(nls, from_at, p - from_at);
    END IF;
    IF value = '' THEN RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = refused; END IF;
    pairs := pairs + 1;
    IF for_date AND name = 'NLS_DATE_LANGUAGE' THEN
      IF translate(vorna_ora.ora_trim_controls(value),
                   'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')
         NOT IN ('PORTUGUESE', 'BRAZILIAN PORTUGUESE') THEN
        RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = refused || ' (dates have Portuguese names only)';
      END IF;
    ELSIF NOT for_date AND name = 'NLS_NUMERIC_CHARACTERS' THEN
      IF value <> ',.' THEN
        RAISE EXCEPTION USING ERRCODE = '22023',
          MESSAGE = refused || ' (numbers have the decimal '','' and the group ''.'' only)';
      END IF;
    ELSE
      RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = refused;
    END IF;
  END LOOP;
  IF pairs = 0 THEN RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = refused; END IF;
  RETURN true;
END $$;

CREATE OR REPLACE FUNCTION vorna_ora.to_number(s text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_number(s) $$;
CREATE OR REPLACE FUNCTION vorna_ora.to_number(s text, model text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_number(s, model) $$;
CREATE OR REPLACE FUNCTION vorna_ora.to_number(s text, model text, nls text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN s IS NULL THEN NULL
              WHEN vorna_ora.ora_nls_check(nls, false) THEN vorna_ora.ora_number(s, model) END
$$;
-- A number given to TO_NUMBER is itself, whatever the model.
CREATE OR REPLACE FUNCTION vorna_ora.to_number(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT n $$;
CREATE OR REPLACE FUNCTION vorna_ora.to_number(n numeric, model text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT n $$;
CREATE OR REPLACE FUNCTION vorna_ora.to_number(n numeric, model text, nls text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN n IS NULL THEN NULL WHEN vorna_ora.ora_nls_check(nls, false) THEN n END
$$;

-- TO_CHAR(number, model): the digits laid into the model's 9 and 0 places from the right after
-- rounding half away from zero to its decimal places; a 0 fills every place from it to the right
-- with zeros; G is "." where digits stand to its left; D (or ".") the decimal; FM drops the
-- padding and the zeros that stand on 9 places of the fraction. Other characters of the model are
-- copied. Too many digits give "#" for the model's length plus one.
CREATE OR REPLACE FUNCTION vorna_ora.ora_format_number(v numeric, model_in text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  model text := model_in;
  fm boolean := false;
  dec_pos integer;
  int_model text;
  frac_model text;
  frac_digits integer;
  int_places integer;
  r numeric;
  digits text;
  fp text;
  first_zero integer;
  di integer;
  ip text := '';
  c text;
  k integer;
  lead integer;
  blanks text;
  body text;
  neg boolean;
  out text;
BEGIN
  IF length(model) >= 2 AND upper(substr(model, 1, 2)) = 'FM' THEN
    fm := true;
    model := substr(model, 3);
  END IF;
  dec_pos := strpos(translate(model, 'd.', 'DD'), 'D');
  IF dec_pos > 0 THEN
    int_model := substr(model, 1, dec_pos - 1);
    frac_model := substr(model, dec_pos + 1);
  ELSE
    int_model := model;
    frac_model := '';
  END IF;
  frac_digits := length(frac_model) - length(translate(frac_model, '90', ''));
  int_places := length(int_model) - length(translate(int_model, '90', ''));
  r := round(v, frac_digits);
  digits := trunc(abs(r))::text;
  IF digits = '0' THEN digits := ''; END IF;
  IF length(digits) > int_places THEN RETURN repeat('#', length(model) + 1); END IF;
  fp := CASE WHEN frac_digits > 0 THEN split_part(abs(r)::text, '.', 2) ELSE '' END;
  first_zero := strpos(int_model, '0');
  di := length(digits);
  FOR j IN REVERSE length(int_model)..1 LOOP
    c := substr(int_model, j, 1);
    IF c = '9' OR c = '0' THEN
      IF di >= 1 THEN
        ip := substr(digits, di, 1) || ip;
        di := di - 1;
      ELSIF first_zero > 0 AND j >= first_zero THEN
        ip := '0' || ip;
      ELSE
        ip := ' ' || ip;
      END IF;
    ELSIF c = 'G' OR c = 'g' OR c = ',' THEN
      IF di >= 1 OR (first_zero > 0 AND first_zero < j) THEN
        ip := CASE WHEN c = ',' THEN ',' ELSE '.' END || ip;
      ELSE
        ip := ' ' || ip;
      END IF;
    ELSE
      ip := c || ip;
    END IF;
  END LOOP;
  IF digits = '' AND frac_digits = 0 AND ip <> '' AND right(ip, 1) = ' ' THEN
    ip := left(ip, -1) || '0';
  END IF;
  IF fm THEN
    k := length(frac_model);
    WHILE fp <> '' AND k >= 1 LOOP
      c := substr(frac_model, k, 1);
      IF c <> '9' AND c <> '0' THEN
        k := k - 1;
        CONTINUE;
      END IF;
      EXIT WHEN c = '0' OR right(fp, 1) <> '0';
      fp := left(fp, -1);
      k := k - 1;
    END LOOP;
  END IF;
  IF dec_pos > 0 THEN
    fp := CASE WHEN substr(model, dec_pos, 1) = '.' THEN '.' ELSE ',' END || fp;
  END IF;
  neg := r < 0;
  lead := length(ip) - length(ltrim(ip, ' '));
  blanks := left(ip, lead);
  body := substr(ip, lead + 1);
  IF fm THEN
    out := CASE WHEN neg THEN '-' ELSE '' END || body || fp;
  ELSE
    out := blanks || CASE WHEN neg THEN '-' ELSE ' ' END || body || fp;
  END IF;
  RETURN NULLIF(out, '');
END $$;

-- The models PostgreSQL's own to_char writes the same way (FM, 9, 0 and G places, then D and one
-- or more 0 places: a D without them keeps its comma here, not there), with "," and "." for G and D, swapped in its output; null for any other model. The
-- statement's model is a constant, so this is worked out once, when the statement is planned.
CREATE OR REPLACE FUNCTION vorna_ora.ora_pg_number_model(model text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN model OPERATOR(pg_catalog.~) '^([Ff][Mm])?[9Gg]*[0Gg]*0([Dd]0+)?$'
              THEN pg_catalog.translate(model, 'GgDd', ',,..') END
$$;
-- The number of decimal places of a model, and the first value too large for its integer places.
CREATE OR REPLACE FUNCTION vorna_ora.ora_model_decimals(model text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT COALESCE(pg_catalog.length(pg_catalog.substring(model, '[Dd](0*)$')), 0)
$$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_model_limit(model text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT 10::numeric OPERATOR(pg_catalog.^)
         pg_catalog.length(pg_catalog.translate(pg_catalog.split_part(pg_catalog.upper(model), 'D', 1), 'FMG', ''))
$$;

CREATE OR REPLACE FUNCTION vorna_ora.to_char(n numeric, model text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE
    WHEN model IS NULL OR model OPERATOR(pg_catalog.=) '' THEN vorna_ora.to_char(n)
    WHEN vorna_ora.ora_pg_number_model(model) IS NULL THEN vorna_ora.ora_format_number(n, model)
    WHEN pg_catalog.abs(pg_catalog.round(n, vorna_ora.ora_model_decimals(model)))
         OPERATOR(pg_catalog.>=) vorna_ora.ora_model_limit(model) THEN
      vorna_ora.ora_format_number(n, model)
    ELSE pg_catalog.translate(pg_catalog.to_char(n, vorna_ora.ora_pg_number_model(model)), ',.', '.,')
  END
$$;
CREATE OR REPLACE FUNCTION vorna_ora.to_char(n integer, model text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT vorna_ora.to_char(n::numeric, model) $$;
CREATE OR REPLACE FUNCTION vorna_ora.to_char(n bigint, model text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT vorna_ora.to_char(n::numeric, model) $$;
CREATE OR REPLACE FUNCTION vorna_ora.to_char(n double precision, model text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT vorna_ora.to_char(n::numeric, model) $$;
CREATE OR REPLACE FUNCTION vorna_ora.to_char(n numeric, model text, nls text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN n IS NULL THEN NULL
              WHEN vorna_ora.ora_nls_check(nls, false) THEN vorna_ora.to_char(n, model) END
$$;

-- ROUND and TRUNC of numbers: PostgreSQL's numeric ones round half away from zero, as Oracle
-- does; these take the kinds Oracle also takes (whole numbers, decimal places given as a number,
-- a number given as text).
CREATE OR REPLACE FUNCTION vorna_ora.round(n integer) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT n $$;
CREATE OR REPLACE FUNCTION vorna_ora.round(n bigint) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT n $$;
CREATE OR REPLACE FUNCTION vorna_ora.round(n numeric, places numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.round(n, pg_catalog.trunc(places)::integer) $$;
CREATE OR REPLACE FUNCTION vorna_ora.round(s text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.round(vorna_ora.ora_number(s)) $$;
CREATE OR REPLACE FUNCTION vorna_ora.round(s text, places integer) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.round(vorna_ora.ora_number(s), places) $$;
CREATE OR REPLACE FUNCTION vorna_ora.trunc(n integer) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT n $$;
CREATE OR REPLACE FUNCTION vorna_ora.trunc(n bigint) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT n $$;
CREATE OR REPLACE FUNCTION vorna_ora.trunc(n numeric, places numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.trunc(n, pg_catalog.trunc(places)::integer) $$;
CREATE OR REPLACE FUNCTION vorna_ora.trunc(s text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.trunc(vorna_ora.ora_number(s)) $$;
CREATE OR REPLACE FUNCTION vorna_ora.trunc(s text, places integer) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.trunc(vorna_ora.ora_number(s), places) $$;

-- MOD(x, 0) is x; otherwise the remainder takes the dividend's sign, as PostgreSQL's does.
CREATE OR REPLACE FUNCTION vorna_ora.mod(x numeric, y numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN y OPERATOR(pg_catalog.=) 0 THEN x ELSE pg_catalog.mod(x, y) END
$$;
CREATE OR REPLACE FUNCTION vorna_ora.mod(x integer, y integer) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN y OPERATOR(pg_catalog.=) 0 THEN x ELSE pg_catalog.mod(x, y) END
$$;
CREATE OR REPLACE FUNCTION vorna_ora.mod(x bigint, y bigint) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN y OPERATOR(pg_catalog.=) 0 THEN x ELSE pg_catalog.mod(x, y) END
$$;

-- The one-argument functions of a number, given one as text.
CREATE OR REPLACE FUNCTION vorna_ora.abs(s text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.abs(vorna_ora.ora_number(s)) $$;
CREATE OR REPLACE FUNCTION vorna_ora.floor(s text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.floor(vorna_ora.ora_number(s)) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ceil(s text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.ceil(vorna_ora.ora_number(s)) $$;
CREATE OR REPLACE FUNCTION vorna_ora.sign(s text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.sign(vorna_ora.ora_number(s)) $$;

-- Whole numbers divided give the exact quotient, not its whole part.
CREATE OR REPLACE FUNCTION vorna_ora.ora_divide(x integer, y integer) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT x::numeric OPERATOR(pg_catalog./) y::numeric $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_divide(x bigint, y bigint) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT x::numeric OPERATOR(pg_catalog./) y::numeric $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_divide(x integer, y bigint) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT x::numeric OPERATOR(pg_catalog./) y::numeric $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_divide(x bigint, y integer) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT x::numeric OPERATOR(pg_catalog./) y::numeric $$;

-- A number and a number given as text, or two given as text: the text read as a number
-- (ORA-01722 when it is none). Two texts compare as texts.
CREATE OR REPLACE FUNCTION vorna_ora.ora_add(x numeric, s text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT x OPERATOR(pg_catalog.+) vorna_ora.ora_number(s) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_add(s text, x numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_number(s) OPERATOR(pg_catalog.+) x $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_subtract(x numeric, s text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT x OPERATOR(pg_catalog.-) vorna_ora.ora_number(s) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_subtract(s text, x numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_number(s) OPERATOR(pg_catalog.-) x $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_multiply(x numeric, s text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT x OPERATOR(pg_catalog.*) vorna_ora.ora_number(s) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_multiply(s text, x numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_number(s) OPERATOR(pg_catalog.*) x $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_divide(x numeric, s text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT x OPERATOR(pg_catalog./) vorna_ora.ora_number(s) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_divide(s text, x numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_number(s) OPERATOR(pg_catalog./) x $$;

CREATE OR REPLACE FUNCTION vorna_ora.ora_add(s text, t text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_number(s) OPERATOR(pg_catalog.+) vorna_ora.ora_number(t) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_subtract(s text, t text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_number(s) OPERATOR(pg_catalog.-) vorna_ora.ora_number(t) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_multiply(s text, t text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_number(s) OPERATOR(pg_catalog.*) vorna_ora.ora_number(t) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_divide(s text, t text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_number(s) OPERATOR(pg_catalog./) vorna_ora.ora_number(t) $$;

CREATE OR REPLACE FUNCTION vorna_ora.ora_eq(x numeric, s text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT x OPERATOR(pg_catalog.=) vorna_ora.ora_number(s) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_eq(s text, x numeric) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_number(s) OPERATOR(pg_catalog.=) x $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_ne(x numeric, s text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT x OPERATOR(pg_catalog.<>) vorna_ora.ora_number(s) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_ne(s text, x numeric) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_number(s) OPERATOR(pg_catalog.<>) x $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_lt(x numeric, s text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT x OPERATOR(pg_catalog.<) vorna_ora.ora_number(s) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_lt(s text, x numeric) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_number(s) OPERATOR(pg_catalog.<) x $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_le(x numeric, s text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT x OPERATOR(pg_catalog.<=) vorna_ora.ora_number(s) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_le(s text, x numeric) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_number(s) OPERATOR(pg_catalog.<=) x $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_gt(x numeric, s text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT x OPERATOR(pg_catalog.>) vorna_ora.ora_number(s) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_gt(s text, x numeric) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_number(s) OPERATOR(pg_catalog.>) x $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_ge(x numeric, s text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT x OPERATOR(pg_catalog.>=) vorna_ora.ora_number(s) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_ge(s text, x numeric) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_number(s) OPERATOR(pg_catalog.>=) x $$;

SELECT vorna_ora.ora_define_operator('/', 'integer', 'integer', 'vorna_ora.ora_divide');
SELECT vorna_ora.ora_define_operator('/', 'bigint', 'bigint', 'vorna_ora.ora_divide');
SELECT vorna_ora.ora_define_operator('/', 'integer', 'bigint', 'vorna_ora.ora_divide');
SELECT vorna_ora.ora_define_operator('/', 'bigint', 'integer', 'vorna_ora.ora_divide');
SELECT vorna_ora.ora_define_operator('+', 'numeric', 'text', 'vorna_ora.ora_add');
SELECT vorna_ora.ora_define_operator('+', 'text', 'numeric', 'vorna_ora.ora_add');
SELECT vorna_ora.ora_define_operator('-', 'numeric', 'text', 'vorna_ora.ora_subtract');
SELECT vorna_ora.ora_define_operator('-', 'text', 'numeric', 'vorna_ora.ora_subtract');
SELECT vorna_ora.ora_define_operator('*', 'numeric', 'text', 'vorna_ora.ora_multiply');
SELECT vorna_ora.ora_define_operator('*', 'text', 'numeric', 'vorna_ora.ora_multiply');
SELECT vorna_ora.ora_define_operator('/', 'numeric', 'text', 'vorna_ora.ora_divide');
SELECT vorna_ora.ora_define_operator('/', 'text', 'numeric', 'vorna_ora.ora_divide');
SELECT vorna_ora.ora_define_operator('+', 'text', 'text', 'vorna_ora.ora_add');
SELECT vorna_ora.ora_define_operator('-', 'text', 'text', 'vorna_ora.ora_subtract');
SELECT vorna_ora.ora_define_operator('*', 'text', 'text', 'vorna_ora.ora_multiply');
SELECT vorna_ora.ora_define_operator('/', 'text', 'text', 'vorna_ora.ora_divide');
SELECT vorna_ora.ora_define_operator('=', 'numeric', 'text', 'vorna_ora.ora_eq', 'eqsel', 'eqjoinsel');
SELECT vorna_ora.ora_define_operator('=', 'text', 'numeric', 'vorna_ora.ora_eq', 'eqsel', 'eqjoinsel');
SELECT vorna_ora.ora_define_operator('<>', 'numeric', 'text', 'vorna_ora.ora_ne', 'neqsel', 'neqjoinsel');
SELECT vorna_ora.ora_define_operator('<>', 'text', 'numeric', 'vorna_ora.ora_ne', 'neqsel', 'neqjoinsel');
SELECT vorna_ora.ora_define_operator('<', 'numeric', 'text', 'vorna_ora.ora_lt', 'scalarltsel', 'scalarltjoinsel');
SELECT vorna_ora.ora_define_operator('<', 'text', 'numeric', 'vorna_ora.ora_lt', 'scalarltsel', 'scalarltjoinsel');
SELECT vorna_ora.ora_define_operator('<=', 'numeric', 'text', 'vorna_ora.ora_le', 'scalarlesel', 'scalarlejoinsel');
SELECT vorna_ora.ora_define_operator('<=', 'text', 'numeric', 'vorna_ora.ora_le', 'scalarlesel', 'scalarlejoinsel');
SELECT vorna_ora.ora_define_operator('>', 'numeric', 'text', 'vorna_ora.ora_gt', 'scalargtsel', 'scalargtjoinsel');
SELECT vorna_ora.ora_define_operator('>', 'text', 'numeric', 'vorna_ora.ora_gt', 'scalargtsel', 'scalargtjoinsel');
SELECT vorna_ora.ora_define_operator('>=', 'numeric', 'text', 'vorna_ora.ora_ge', 'scalargesel', 'scalargejoinsel');
SELECT vorna_ora.ora_define_operator('>=', 'text', 'numeric', 'vorna_ora.ora_ge', 'scalargesel', 'scalargejoinsel');
