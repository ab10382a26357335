-- NVL, NVL2, and GREATEST and LEAST as Oracle has them (PostgreSQL's skip nulls; Oracle's give
-- null when any argument is null). GREATEST and LEAST are syntax in PostgreSQL: the driver writes
-- them as ora_greatest and ora_least.

CREATE OR REPLACE FUNCTION vorna_ora.nvl(a anycompatible, b anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT COALESCE(a, b) $$;

-- NVL2's first argument is only tested: one function per kind, so that a quoted literal or a
-- null there is read as a text.
CREATE OR REPLACE FUNCTION vorna_ora.nvl2(a text, b anycompatible, c anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN a IS NOT NULL THEN b ELSE c END $$;
CREATE OR REPLACE FUNCTION vorna_ora.nvl2(a numeric, b anycompatible, c anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN a IS NOT NULL THEN b ELSE c END $$;
CREATE OR REPLACE FUNCTION vorna_ora.nvl2(a timestamp, b anycompatible, c anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN a IS NOT NULL THEN b ELSE c END $$;
CREATE OR REPLACE FUNCTION vorna_ora.nvl2(a bytea, b anycompatible, c anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN a IS NOT NULL THEN b ELSE c END $$;

CREATE OR REPLACE FUNCTION vorna_ora.ora_greatest(a anycompatible, b anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN a IS NULL OR b IS NULL THEN NULL WHEN b OPERATOR(pg_catalog.>) a THEN b ELSE a END
$$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_least(a anycompatible, b anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN a IS NULL OR b IS NULL THEN NULL WHEN b OPERATOR(pg_catalog.<) a THEN b ELSE a END
$$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_greatest(a anycompatible, b anycompatible, c anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_greatest(vorna_ora.ora_greatest(a, b), c) $$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_least(a anycompatible, b anycompatible, c anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT vorna_ora.ora_least(vorna_ora.ora_least(a, b), c) $$;
-- Any number of arguments.
CREATE OR REPLACE FUNCTION vorna_ora.ora_greatest(VARIADIC v anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN pg_catalog.array_position(v, NULL) IS NULL THEN (SELECT pg_catalog.max(x) FROM pg_catalog.unnest(v) AS x) END
$$;
CREATE OR REPLACE FUNCTION vorna_ora.ora_least(VARIADIC v anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN pg_catalog.array_position(v, NULL) IS NULL THEN (SELECT pg_catalog.min(x) FROM pg_catalog.unnest(v) AS x) END
$$;
