-- Oracle's catalogue of columns, ALL_TAB_COLUMNS, over the tables and views of the application's
-- schemas, read when it is queried, so tables made later are in it. Left out: the schemas of the
-- server and of this schema, public (where the driver keeps what Oracle has outside any schema),
-- the session tables, and a database link's schemas ("LINK__SCHEMA"), another database's on
-- Oracle. Names in upper case, as Oracle keeps unquoted ones.

CREATE OR REPLACE VIEW vorna_ora.all_tab_columns AS
SELECT pg_catalog.upper(n.nspname)::varchar(128) AS owner,
       pg_catalog.upper(c.relname)::varchar(128) AS table_name,
       pg_catalog.upper(a.attname)::varchar(128) AS column_name
  FROM pg_catalog.pg_class c
  JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
  JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid
 WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f') AND a.attnum > 0 AND NOT a.attisdropped
   AND n.nspname NOT IN ('public', 'information_schema', 'vorna_ora') AND n.nspname NOT LIKE 'pg\_%'
   AND pg_catalog.strpos(n.nspname, '__') = 0;
GRANT SELECT ON vorna_ora.all_tab_columns TO PUBLIC;
