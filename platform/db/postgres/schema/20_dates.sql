-- Dates as Oracle handles them: a date minus a date is a number of days, a date plus or minus a
-- number moves it by days (fractions for hours), TRUNC and ROUND by a model, the month functions,
-- and TO_CHAR and TO_DATE with Oracle's models and Portuguese month and day names.

CREATE OR REPLACE FUNCTION vorna_ora.ora_days_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pg_catalog.trim_scale(EXTRACT(epoch FROM a OPERATOR(pg_catalog.-) b) OPERATOR(pg_catalog./) 86400)
$$;
-- A date moved by days lands on a whole second, as an Oracle date holds no fraction of one.
CREATE OR REPLACE FUNCTION vorna_ora.ora_add_days(a timestamp, days numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (a OPERATOR(pg_catalog.+) (days::double precision OPERATOR(pg_catalog.*) interval '1 day'))::timestamp(0)
$$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_add_days(days numeric, a timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_add_days(a, days) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_subtract_days(a timestamp, days numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (a OPERATOR(pg_catalog.-) (days::double precision OPERATOR(pg_catalog.*) interval '1 day'))::timestamp(0)
$$;

SELECT vorna_ora.ora_define_operator('-', 'timestamp', 'timestamp', 'vorna_ora.ora_days_between');
SELECT vorna_ora.ora_define_operator('+', 'timestamp', 'numeric', 'vorna_ora.ora_add_days');
SELECT vorna_ora.ora_define_operator('+', 'numeric', 'timestamp', 'vorna_ora.ora_add_days');
SELECT vorna_ora.ora_define_operator('-', 'timestamp', 'numeric', 'vorna_ora.ora_subtract_days');

-- The unit a TRUNC or ROUND model names: DD (also DDD, J and none), MM, YYYY, Q, HH, MI, D (the
-- week, from Sunday); any other ORA-01899.
CREATE OR REPLACE FUNCTION vorna_ora.ora_date_unit(model text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE pg_catalog.translate(
                vorna_ora.ora_trim_controls(COALESCE(model, '')),
                'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')
    WHEN '' THEN 'DD' WHEN 'DD' THEN 'DD' WHEN 'DDD' THEN 'DD' WHEN 'J' THEN 'DD'
    WHEN 'MM' THEN 'MM' WHEN 'MON' THEN 'MM' WHEN 'MONTH' THEN 'MM' WHEN 'RM' THEN 'MM'
    WHEN 'YYYY' THEN 'YYYY' WHEN 'YYY' THEN 'YYYY' WHEN 'YY' THEN 'YYYY' WHEN 'Y' THEN 'YYYY'
    WHEN 'YEAR' THEN 'YYYY' WHEN 'RRRR' THEN 'YYYY' WHEN 'RR' THEN 'YYYY' WHEN 'SYYYY' THEN 'YYYY'
    WHEN 'Q' THEN 'Q'
    WHEN 'HH' THEN 'HH' WHEN 'HH12' THEN 'HH' WHEN 'HH24' THEN 'HH'
    WHEN 'MI' THEN 'MI'
    WHEN 'D' THEN 'D' WHEN 'DY' THEN 'D' WHEN 'DAY' THEN 'D'
    ELSE vorna_ora.ora_fail('22023', 'ORA-01899: bad precision specifier', model)
  END
$$;

CREATE OR REPLACE FUNCTION vorna_ora.trunc(a timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.date_trunc('day', a) $$;
CREATE OR REPLACE FUNCTION vorna_ora.trunc(a timestamp, model text) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE vorna_ora.ora_date_unit(model)
    WHEN 'DD' THEN pg_catalog.date_trunc('day', a)
    WHEN 'MM' THEN pg_catalog.date_trunc('month', a)
    WHEN 'YYYY' THEN pg_catalog.date_trunc('year', a)
    WHEN 'Q' THEN pg_catalog.date_trunc('quarter', a)
    WHEN 'HH' THEN pg_catalog.date_trunc('hour', a)
    WHEN 'MI' THEN pg_catalog.date_trunc('minute', a)
    ELSE pg_catalog.date_trunc('day', a) OPERATOR(pg_catalog.-)
         pg_catalog.make_interval(days => EXTRACT(dow FROM a)::integer)
  END
$$;

-- ROUND of a date: to the nearest day (noon goes up), month (from the 16th), year (from July),
-- quarter (from the 16th of its second month), week, hour or minute.
CREATE OR REPLACE FUNCTION vorna_ora.round(a timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pg_catalog.date_trunc('day', a OPERATOR(pg_catalog.+) interval '12 hours')
$$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_round_date(a timestamp, unit text) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE unit
    WHEN 'DD' THEN pg_catalog.date_trunc('day', a OPERATOR(pg_catalog.+) interval '12 hours')
    WHEN 'MM' THEN pg_catalog.date_trunc('month', a) OPERATOR(pg_catalog.+)
                   CASE WHEN EXTRACT(day FROM a) OPERATOR(pg_catalog.>=) 16 THEN interval '1 month' ELSE interval '0' END
    WHEN 'YYYY' THEN pg_catalog.date_trunc('year', a) OPERATOR(pg_catalog.+)
                     CASE WHEN EXTRACT(month FROM a) OPERATOR(pg_catalog.>=) 7 THEN interval '1 year' ELSE interval '0' END
    WHEN 'Q' THEN pg_catalog.date_trunc('quarter', a) OPERATOR(pg_catalog.+)
                  CASE WHEN pg_catalog.date_trunc('day', a) OPERATOR(pg_catalog.>=)
                            (pg_catalog.date_trunc('quarter', a) OPERATOR(pg_catalog.+) interval '1 month 15 days')
                       THEN interval '3 months' ELSE interval '0' END
    WHEN 'HH' THEN pg_catalog.date_trunc('hour', a OPERATOR(pg_catalog.+) interval '30 minutes')
    WHEN 'MI' THEN pg_catalog.date_trunc('minute', a OPERATOR(pg_catalog.+) interval '30 seconds')
    ELSE pg_catalog.date_trunc('day', a OPERATOR(pg_catalog.+) interval '12 hours') OPERATOR(pg_catalog.-)
         pg_catalog.make_interval(days => EXTRACT(dow FROM a OPERATOR(pg_catalog.+) interval '12 hours')::integer)
  END
$$;
CREATE OR REPLACE FUNCTION vorna_ora.round(a timestamp, model text) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_round_date(a, vorna_ora.ora_date_unit(model)) $$;

CREATE OR REPLACE FUNCTION vorna_ora.ora_is_last_day(a timestamp) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pg_catalog.date_trunc('day', a) OPERATOR(pg_catalog.=)
         (pg_catalog.date_trunc('month', a) OPERATOR(pg_catalog.+) interval '1 month -1 day')
$$;

CREATE OR REPLACE FUNCTION vorna_ora.last_day(a timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pg_catalog.date_trunc('month', a) OPERATOR(pg_catalog.+) interval '1 month -1 day'
         OPERATOR(pg_catalog.+) (a OPERATOR(pg_catalog.-) pg_catalog.date_trunc('day', a))
$$;

-- ADD_MONTHS keeps the day, or the month's last day when the day is past it or the date was the
-- last day of its month; the time stays.
CREATE OR REPLACE FUNCTION vorna_ora.ora_add_months(a timestamp, moved timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN vorna_ora.ora_is_last_day(a) THEN vorna_ora.last_day(moved) ELSE moved END
$$;
CREATE OR REPLACE FUNCTION vorna_ora.add_months(a timestamp, months numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT vorna_ora.ora_add_months(a, a OPERATOR(pg_catalog.+)
                                     pg_catalog.make_interval(months => pg_catalog.trunc(months)::integer))
$$;

-- MONTHS_BETWEEN: whole months when the days of month are the same or both are last days,
-- otherwise with the difference of the days and times over a 31-day month.
CREATE OR REPLACE FUNCTION vorna_ora.months_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (EXTRACT(year FROM a) OPERATOR(pg_catalog.-) EXTRACT(year FROM b)) OPERATOR(pg_catalog.*) 12
         OPERATOR(pg_catalog.+) EXTRACT(month FROM a) OPERATOR(pg_catalog.-) EXTRACT(month FROM b)
         OPERATOR(pg_catalog.+)
         CASE WHEN EXTRACT(day FROM a) OPERATOR(pg_catalog.=) EXTRACT(day FROM b)
                   OR (vorna_ora.ora_is_last_day(a) AND vorna_ora.ora_is_last_day(b)) THEN 0
              ELSE (EXTRACT(day FROM a) OPERATOR(pg_catalog.-) EXTRACT(day FROM b)
                    OPERATOR(pg_catalog.+)
                    ((EXTRACT(epoch FROM a OPERATOR(pg_catalog.-) pg_catalog.date_trunc('day', a))
                      OPERATOR(pg_catalog.-) EXTRACT(epoch FROM b OPERATOR(pg_catalog.-) pg_catalog.date_trunc('day', b)))
                     OPERATOR(pg_catalog./) 86400)) OPERATOR(pg_catalog./) 31
         END
$$;

-- A date model's parts in order: a quoted text, an element (longest first, any case), or any
-- other single character.
CREATE OR REPLACE FUNCTION vorna_ora.ora_date_tokens(model text) RETURNS text[]
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pg_catalog.array_agg(m.part[1] ORDER BY m.n)
  FROM pg_catalog.regexp_matches(model,
         '("[^"]*"?|SSSSS|MONTH|HH24|HH12|YYYY|RRRR|A\.M\.|P\.M\.|YYY|DDD|DAY|MON|YY|RR|MM|DD|DY|HH|MI|SS|AM|PM|FM|WW|Y|D|J|Q|W|.)',
         'gi') WITH ORDINALITY AS m(part, n)
$$;

-- Upper, capitalised or lower as the model's element is written ("MONTH", "Month", "month").
CREATE OR REPLACE FUNCTION vorna_ora.ora_case_like(written text, upper_name text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE
    WHEN written OPERATOR(pg_catalog.~) '^[A-Z][A-Z]' THEN upper_name
    WHEN written OPERATOR(pg_catalog.!~) '^[A-Z]' THEN vorna_ora.lower(upper_name)
    ELSE pg_catalog.textcat(pg_catalog.left(upper_name, 1), pg_catalog.substr(vorna_ora.lower(upper_name), 2))
  END
$$;

-- The months' names, in capitals; the first three letters of each are its short name.
CREATE OR REPLACE FUNCTION vorna_ora.ora_month_names() RETURNS text[]
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ARRAY['JANEIRO', 'FEVEREIRO', E'MAR\u00C7O', 'ABRIL', 'MAIO', 'JUNHO', 'JULHO', 'AGOSTO',
               'SETEMBRO', 'OUTUBRO', 'NOVEMBRO', 'DEZEMBRO']
$$;

-- TO_CHAR(date, model) written out element by element, from the model's parts (worked out once
-- for a statement's constant model).
CREATE OR REPLACE FUNCTION vorna_ora.ora_format_date(a timestamp, parts text[]) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  months CONSTANT text[] := vorna_ora.ora_month_names();
  days CONSTANT text[] := ARRAY['DOMINGO', 'SEGUNDA-FEIRA', E'TER\u00C7A-FEIRA', 'QUARTA-FEIRA', 'QUINTA-FEIRA',
                                'SEXTA-FEIRA', E'S\u00C1BADO'];
  t timestamp;
  y integer; mo integer; d integer; h integer; mi integer; s integer;
  dow integer; doy integer;
  fm boolean := false;
  out text := '';
  tok text;
  e text;
BEGIN
  IF a IS NULL THEN RETURN NULL; END IF;
  -- Read to the millisecond, rounded.
  t := a + interval '0.5 milliseconds';
  y := extract(year FROM t); mo := extract(month FROM t); d := extract(day FROM t);
  h := extract(hour FROM t); mi := extract(minute FROM t); s := floor(extract(second FROM t));
  dow := extract(dow FROM t)::integer + 1;
  doy := extract(doy FROM t);
  FOREACH tok IN ARRAY parts LOOP
    IF left(tok, 1) = '"' THEN
      out := out || substr(tok, 2, length(tok) - CASE WHEN length(tok) > 1 AND right(tok, 1) = '"' THEN 2 ELSE 1 END);
      CONTINUE;
    END IF;
    e := translate(tok, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ');
    out := out || CASE e
      WHEN 'FM' THEN ''
      WHEN 'YYYY' THEN vorna_ora.ora_pad(y, 4, fm)
      WHEN 'RRRR' THEN vorna_ora.ora_pad(y, 4, fm)
      WHEN 'YYY' THEN vorna_ora.ora_pad(y % 1000, 3, fm)
      WHEN 'YY' THEN vorna_ora.ora_pad(y % 100, 2, fm)
      WHEN 'RR' THEN vorna_ora.ora_pad(y % 100, 2, fm)
      WHEN 'Y' THEN (y % 10)::text
      WHEN 'MM' THEN vorna_ora.ora_pad(mo, 2, fm)
      WHEN 'MONTH' THEN vorna_ora.ora_pad_name(vorna_ora.ora_case_like(tok, months[mo]), 9, fm)
      WHEN 'MON' THEN vorna_ora.ora_case_like(tok, left(months[mo], 3))
      WHEN 'DD' THEN vorna_ora.ora_pad(d, 2, fm)
      WHEN 'DDD' THEN vorna_ora.ora_pad(doy, 3, fm)
      WHEN 'D' THEN dow::text
      WHEN 'DAY' THEN vorna_ora.ora_pad_name(vorna_ora.ora_case_like(tok, days[dow]), 13, fm)
      WHEN 'DY' THEN vorna_ora.ora_case_like(tok, left(days[dow], 3))
      WHEN 'HH24' THEN vorna_ora.ora_pad(h, 2, fm)
      WHEN 'HH' THEN vorna_ora.ora_pad(CASE WHEN h % 12 = 0 THEN 12 ELSE h % 12 END, 2, fm)
      WHEN 'HH12' THEN vorna_ora.ora_pad(CASE WHEN h % 12 = 0 THEN 12 ELSE h % 12 END, 2, fm)
      WHEN 'MI' THEN vorna_ora.ora_pad(mi, 2, fm)
      WHEN 'SS' THEN vorna_ora.ora_pad(s, 2, fm)
      WHEN 'SSSSS' THEN vorna_ora.ora_pad(h * 3600 + mi * 60 + s, 5, fm)
      WHEN 'AM' THEN vorna_ora.ora_case_like(tok, CASE WHEN h < 12 THEN 'AM' ELSE 'PM' END)
      WHEN 'PM' THEN vorna_ora.ora_case_like(tok, CASE WHEN h < 12 THEN 'AM' ELSE 'PM' END)
      WHEN 'A.M.' THEN vorna_ora.ora_case_like(tok, CASE WHEN h < 12 THEN 'A.M.' ELSE 'P.M.' END)
      WHEN 'P.M.' THEN vorna_ora.ora_case_like(tok, CASE WHEN h < 12 THEN 'A.M.' ELSE 'P.M.' END)
      WHEN 'J' THEN ((t::date - date '1899-12-30') + 2415019)::text
      WHEN 'Q' THEN ((mo - 1) / 3 + 1)::text
      WHEN 'WW' THEN vorna_ora.ora_pad((doy - 1) / 7 + 1, 2, fm)
      WHEN 'W' THEN ((d - 1) / 7 + 1)::text
      ELSE CASE WHEN tok ~ '^[A-Za-z]$'
                THEN vorna_ora.ora_fail('22007', 'ORA-01821: date format not recognized', array_to_string(parts, ''))
                ELSE tok END
    END;
    IF e = 'FM' THEN fm := NOT fm; END IF;
  END LOOP;
  RETURN NULLIF(out, '');
END $$;

-- A number in at least `width` digits, unless FM is on.
CREATE OR REPLACE FUNCTION vorna_ora.ora_pad(v integer, width integer, fm boolean) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN fm OR pg_catalog.length(v::text) OPERATOR(pg_catalog.>=) width THEN v::text
              ELSE pg_catalog.lpad(v::text, width, '0') END
$$;
-- A name in at least `width` characters, unless FM is on.
CREATE OR REPLACE FUNCTION vorna_ora.ora_pad_name(name text, width integer, fm boolean) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN fm OR pg_catalog.length(name) OPERATOR(pg_catalog.>=) width THEN name
              ELSE pg_catalog.rpad(name, width) END
$$;

-- The model PostgreSQL's own to_char writes the same way: numeric elements only (no names, AM or
-- quotes), Oracle's FM, which holds until the next FM, put before each element it pads, and an
-- empty quote between elements so that none runs into the next. Null for any other model. The
-- statement's model is a constant, so this is worked out once, when the statement is planned.
CREATE OR REPLACE FUNCTION vorna_ora.ora_pg_date_model(model text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  fm boolean := false;
  out text := '';
  tok text;
  e text;
BEGIN
  IF model IS NULL OR model = '' THEN model := 'DD/MM/YYYY'; END IF;
  FOREACH tok IN ARRAY vorna_ora.ora_date_tokens(model) LOOP
    e := translate(tok, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ');
    IF e = 'FM' THEN
      fm := NOT fm;
    ELSIF e IN ('YYYY', 'RRRR', 'YYY', 'YY', 'RR', 'MM', 'DD', 'DDD', 'HH24', 'HH', 'HH12', 'MI', 'SS', 'WW') THEN
      out := out || CASE WHEN fm THEN 'FM' ELSE '' END
                 || CASE e WHEN 'RRRR' THEN 'YYYY' WHEN 'RR' THEN 'YY' WHEN 'HH' THEN 'HH12' ELSE e END || '""';
    ELSIF e IN ('Y', 'D', 'J', 'Q', 'W') THEN
      out := out || e || '""';
    ELSIF tok ~ '^[^A-Za-z"\\]$' THEN
      out := out || tok;
    ELSE
      RETURN NULL;
    END IF;
  END LOOP;
  RETURN out;
END $$;

CREATE OR REPLACE FUNCTION vorna_ora.to_char(a timestamp) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT pg_catalog.to_char(a, 'DD/MM/YYYY') $$;
CREATE OR REPLACE FUNCTION vorna_ora.to_char(a timestamp, model text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN vorna_ora.ora_pg_date_model(model) IS NOT NULL
              THEN NULLIF(pg_catalog.to_char(a, vorna_ora.ora_pg_date_model(model)), '')
              ELSE vorna_ora.ora_format_date(a, vorna_ora.ora_date_tokens(COALESCE(NULLIF(model, ''), 'DD/MM/YYYY'))) END
$$;
CREATE OR REPLACE FUNCTION vorna_ora.to_char(a timestamp, model text, nls text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN a IS NULL THEN NULL
              WHEN vorna_ora.ora_nls_check(nls, true) THEN vorna_ora.to_char(a, model) END
$$;

-- A two-digit year: in this year's century, or for RR the century nearest to this year.
CREATE OR REPLACE FUNCTION vorna_ora.ora_two_digit_year(yy integer, rr boolean, this_year integer) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (this_year OPERATOR(pg_catalog./) 100 OPERATOR(pg_catalog.*) 100 OPERATOR(pg_catalog.+) yy)
         OPERATOR(pg_catalog.+) CASE
           WHEN NOT rr THEN 0
           WHEN this_year OPERATOR(pg_catalog.%) 100 OPERATOR(pg_catalog.<) 50 THEN
             CASE WHEN yy OPERATOR(pg_catalog.<) 50 THEN 0 ELSE -100 END
           ELSE CASE WHEN yy OPERATOR(pg_catalog.<) 50 THEN 100 ELSE 0 END
         END
$$;

-- TO_DATE(text, model): the model's parts (worked out once for a statement's constant model) read
-- from the text in turn, blanks skipped before each; a punctuation of the model passes over any
-- punctuation of the text; elements the text ends before keep today's year and month, day 1,
-- midnight. Without `today` (null) it gives null where the date would depend on it, so that a
-- constant text and model are read once, when the statement is planned.
CREATE OR REPLACE FUNCTION vorna_ora.ora_parse_date(txt text, parts text[], today timestamp) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  months CONSTANT text[] := vorna_ora.ora_month_names();
  months_english CONSTANT text[] := ARRAY['JAN', 'FEB', 'MAR', 'APR', 'MAY', 'JUN', 'JUL', 'AUG', 'SEP', 'OCT', 'NOV', 'DEC'];
  y integer := extract(year FROM today);
  mo integer := extract(month FROM today);
  year_read boolean := false;
  month_read boolean := false;
  d integer := 1; h integer := 0; mi integer := 0; s integer := 0;
  pm boolean := false;
  ampm boolean := false;
  n integer := length(txt);
  q integer := 1;
  tok text;
  e text;
  max_digits integer;
  digits text;
  v integer;
  ndigits integer;
  negative boolean;
  rest text;
  m integer;
  base date;
BEGIN
  IF txt IS NULL THEN RETURN NULL; END IF;
  FOREACH tok IN ARRAY parts LOOP
    WHILE q <= n AND substr(txt, q, 1) = ' ' LOOP q := q + 1; END LOOP;
    EXIT WHEN q > n;
    IF left(tok, 1) = '"' THEN
      q := q + length(tok) - CASE WHEN length(tok) > 1 AND right(tok, 1) = '"' THEN 2 ELSE 1 END;
      CONTINUE;
    END IF;
    e := translate(tok, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ');
    max_digits := CASE e WHEN 'YYYY' THEN 4 WHEN 'RRRR' THEN 4 WHEN 'YY' THEN 2 WHEN 'RR' THEN 2 WHEN 'MM' THEN 2
                         WHEN 'DD' THEN 2 WHEN 'DDD' THEN 3 WHEN 'HH24' THEN 2 WHEN 'HH' THEN 2 WHEN 'HH12' THEN 2
                         WHEN 'MI' THEN 2 WHEN 'SS' THEN 2 WHEN 'J' THEN 7 ELSE 0 END;
    IF max_digits > 0 THEN
      negative := false;
      IF substr(txt, q, 1) IN ('-', '+') THEN
        negative := substr(txt, q, 1) = '-';
        q := q + 1;
      END IF;
      digits := substring(substr(txt, q, max_digits), '^[0-9]+');
      IF digits IS NULL THEN
        RAISE EXCEPTION USING ERRCODE = '22007',
          MESSAGE = 'ORA-01858: a non-numeric character was found where a numeric was expected';
      END IF;
      ndigits := length(digits);
      q := q + ndigits;
      v := digits::integer;
      IF negative THEN v := -v; END IF;
    END IF;
    CASE e
      WHEN 'FM' THEN NULL;
      WHEN 'YYYY', 'RRRR' THEN
        IF ndigits <= 2 AND today IS NULL THEN RETURN NULL; END IF;
        y := CASE WHEN ndigits <= 2 THEN vorna_ora.ora_two_digit_year(v, true, extract(year FROM today)::integer) ELSE v END;
        year_read := true;
      WHEN 'YY', 'RR' THEN
        IF today IS NULL THEN RETURN NULL; END IF;
        y := vorna_ora.ora_two_digit_year(v, e = 'RR', extract(year FROM today)::integer);
        year_read := true;
      WHEN 'MM' THEN
        mo := v;
        month_read := true;
      WHEN 'MONTH', 'MON' THEN
        rest := vorna_ora.upper(substr(txt, q));
        m := 0;
        FOR i IN 1..12 LOOP
          IF starts_with(rest, months[i]) THEN m := i; q := q + length(months[i]); EXIT; END IF;
        END LOOP;
        IF m = 0 THEN
          FOR i IN 1..12 LOOP
            IF starts_with(rest, left(months[i], 3)) THEN m := i; q := q + 3; EXIT; END IF;
          END LOOP;
        END IF;
        IF m = 0 THEN
          FOR i IN 1..12 LOOP
            IF starts_with(rest, months_english[i]) THEN m := i; q := q + 3; EXIT; END IF;
          END LOOP;
        END IF;
        IF m = 0 THEN RAISE EXCEPTION USING ERRCODE = '22007', MESSAGE = 'ORA-01843: not a valid month'; END IF;
        mo := m;
        month_read := true;
        WHILE q <= n AND substr(txt, q, 1) ~ '^[A-Za-z]$' LOOP q := q + 1; END LOOP;
      WHEN 'DD' THEN d := v;
      WHEN 'DDD' THEN
        IF NOT year_read AND today IS NULL THEN RETURN NULL; END IF;
        base := make_date(y, 1, 1) + (v - 1);
        month_read := true;
        mo := extract(month FROM base);
        d := extract(day FROM base);
      WHEN 'HH24' THEN h := v;
      WHEN 'HH', 'HH12' THEN
        h := v;
        IF h < 1 OR h > 12 THEN
          RAISE EXCEPTION USING ERRCODE = '22008', MESSAGE = 'ORA-01849: hour must be between 1 and 12';
        END IF;
      WHEN 'MI' THEN mi := v;
      WHEN 'SS' THEN s := v;
      WHEN 'AM', 'PM', 'A.M.', 'P.M.' THEN
        ampm := true;
        pm := substr(txt, q, 1) IN ('P', 'p');
        WHILE q <= n AND substr(txt, q, 1) ~ '^[A-Za-z.]$' LOOP q := q + 1; END LOOP;
      WHEN 'DY', 'DAY' THEN
        WHILE q <= n AND substr(txt, q, 1) !~ '^[ !-/:-@[-`{-~]$' LOOP q := q + 1; END LOOP;
      WHEN 'J' THEN
        base := date '1899-12-30' + (v - 2415019);
        y := extract(year FROM base);
        mo := extract(month FROM base);
        d := extract(day FROM base);
        year_read := true;
        month_read := true;
      WHEN 'SSSSS', 'YYY', 'Y', 'D', 'Q', 'W', 'WW' THEN
        RAISE EXCEPTION USING ERRCODE = '22007', MESSAGE = 'ORA-01821: date format not recognized';
      ELSE
        -- Any other character of the model passes over one character of the text that is no
        -- letter or digit.
        IF q <= n AND substr(txt, q, 1) !~ '^[A-Za-z0-9]$' THEN q := q + 1; END IF;
    END CASE;
  END LOOP;
  WHILE q <= n AND substr(txt, q, 1) = ' ' LOOP q := q + 1; END LOOP;
  IF q <= n THEN
    RAISE EXCEPTION USING ERRCODE = '22007',
      MESSAGE = 'ORA-01830: date format picture ends before converting entire input string';
  END IF;
  IF today IS NULL AND NOT (year_read AND month_read) THEN RETURN NULL; END IF;
  IF ampm THEN h := h % 12 + CASE WHEN pm THEN 12 ELSE 0 END; END IF;
  IF mo < 1 OR mo > 12 THEN RAISE EXCEPTION USING ERRCODE = '22008', MESSAGE = 'ORA-01843: not a valid month'; END IF;
  IF y < 1 OR y > 9999 THEN
    RAISE EXCEPTION USING ERRCODE = '22008',
      MESSAGE = 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
  END IF;
  IF d < 1 OR d > extract(day FROM make_date(y, mo, 1) + interval '1 month -1 day') THEN
    RAISE EXCEPTION USING ERRCODE = '22008',
      MESSAGE = 'ORA-01847: day of month must be between 1 and last day of month';
  END IF;
  IF h < 0 OR h > 23 THEN RAISE EXCEPTION USING ERRCODE = '22008', MESSAGE = 'ORA-01850: hour must be between 0 and 23'; END IF;
  IF mi < 0 OR mi > 59 THEN RAISE EXCEPTION USING ERRCODE = '22008', MESSAGE = 'ORA-01851: minutes must be between 0 and 59'; END IF;
  IF s < 0 OR s > 59 THEN RAISE EXCEPTION USING ERRCODE = '22008', MESSAGE = 'ORA-01852: seconds must be between 0 and 59'; END IF;
  RETURN make_timestamp(y, mo, d, h, mi, s);
END $$;

-- TO_DATE of a text: read once without today's date, and again with it only when the text and the
-- model leave a part to it.
CREATE OR REPLACE FUNCTION vorna_ora.ora_to_date(s text, parts text[]) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT COALESCE(vorna_ora.ora_parse_date(s, parts, NULL), vorna_ora.ora_parse_date(s, parts, vorna_ora.ora_sysdate()))
$$;

CREATE OR REPLACE FUNCTION vorna_ora.to_date(s text) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT vorna_ora.ora_to_date(s, vorna_ora.ora_date_tokens('DD/MM/YYYY HH24:MI:SS'))
$$;
CREATE OR REPLACE FUNCTION vorna_ora.to_date(s text, model text) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT vorna_ora.ora_to_date(s, vorna_ora.ora_date_tokens(COALESCE(NULLIF(model, ''), 'DD/MM/YYYY HH24:MI:SS')))
$$;
CREATE OR REPLACE FUNCTION vorna_ora.to_date(s text, model text, nls text) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN s IS NULL THEN NULL WHEN vorna_ora.ora_nls_check(nls, true) THEN vorna_ora.to_date(s, model) END
$$;
-- A date given to TO_DATE is first the text of its day: TO_DATE(SYSDATE, 'dd/mm/rrrr') is the day at
-- midnight.
CREATE OR REPLACE FUNCTION vorna_ora.to_date(a timestamp) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT vorna_ora.ora_to_date(vorna_ora.to_char(a), vorna_ora.ora_date_tokens('DD/MM/YYYY'))
$$;
CREATE OR REPLACE FUNCTION vorna_ora.to_date(a timestamp, model text) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT vorna_ora.ora_to_date(vorna_ora.to_char(a), vorna_ora.ora_date_tokens(COALESCE(NULLIF(model, ''), 'DD/MM/YYYY')))
$$;
CREATE OR REPLACE FUNCTION vorna_ora.to_date(a timestamp, model text, nls text) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN a IS NULL THEN NULL WHEN vorna_ora.ora_nls_check(nls, true) THEN vorna_ora.to_date(a, model) END
$$;
