-- Upper and lower case as the library's own text functions map letters: ASCII, Latin-1 and
-- Latin Extended-A, whatever the database's locale (the sharp s and the dotless i stay as they are).
-- A text of ASCII alone takes PostgreSQL's own case mapping in the C collation, which maps A to Z.

CREATE OR REPLACE FUNCTION vorna_ora.upper(s text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT NULLIF(CASE WHEN pg_catalog.octet_length(s) OPERATOR(pg_catalog.=) pg_catalog.char_length(s)
                     THEN pg_catalog.upper(s COLLATE pg_catalog."C")
                     ELSE pg_catalog.translate(s,
         E'abcdefghijklmnopqr'
         'stuvwxyz\u00E0\u00E1\u00E2\u00E3\u00E4\u00E5\u00E6\u00E7\u00E8\u00E9'
         '\u00EA\u00EB\u00EC\u00ED\u00EE\u00EF\u00F0\u00F1\u00F2\u00F3\u00F4\u00F5\u00F6\u00F8\u00F9\u00FA\u00FB\u00FC'
         '\u00FD\u00FE\u00FF\u0101\u0103\u0105\u0107\u0109\u010B\u010D\u010F\u0111\u0113\u0115\u0117\u0119\u011B\u011D'
         '\u011F\u0121\u0123\u0125\u0127\u0129\u012B\u012D\u012F\u0133\u0135\u0137\u013A\u013C\u013E\u0140\u0142\u0144'
         '\u0146\u0148\u014B\u014D\u014F\u0151\u0153\u0155\u0157\u0159\u015B\u015D\u015F\u0161\u0163\u0165\u0167\u0169'
         '\u016B\u016D\u016F\u0171\u0173\u0175\u0177\u017A\u017C\u017E',
         E'ABCDEFGHIJKLMNOPQR'
         'STUVWXYZ\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u00C6\u00C7\u00C8\u00C9'
         '\u00CA\u00CB\u00CC\u00CD\u00CE\u00CF\u00D0\u00D1\u00D2\u00D3\u00D4\u00D5\u00D6\u00D8\u00D9\u00DA\u00DB\u00DC'
         '\u00DD\u00DE\u0178\u0100\u0102\u0104\u0106\u0108\u010A\u010C\u010E\u0110\u0112\u0114\u0116\u0118\u011A\u011C'
         '\u011E\u0120\u0122\u0124\u0126\u0128\u012A\u012C\u012E\u0132\u0134\u0136\u0139\u013B\u013D\u013F\u0141\u0143'
         '\u0145\u0147\u014A\u014C\u014E\u0150\u0152\u0154\u0156\u0158\u015A\u015C\u015E\u0160\u0162\u0164\u0166\u0168'
         '\u016A\u016C\u016E\u0170\u0172\u0174\u0176\u0179\u017B\u017D') END, '')
$$;

CREATE OR REPLACE FUNCTION vorna_ora.lower(s text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT NULLIF(CASE WHEN pg_catalog.octet_length(s) OPERATOR(pg_catalog.=) pg_catalog.char_length(s)
                     THEN pg_catalog.lower(s COLLATE pg_catalog."C")
                     ELSE pg_catalog.translate(s,
         E'ABCDEFGHIJKLMNOPQR'
         'STUVWXYZ\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u00C6\u00C7\u00C8\u00C9'
         '\u00CA\u00CB\u00CC\u00CD\u00CE\u00CF\u00D0\u00D1\u00D2\u00D3\u00D4\u00D5\u00D6\u00D8\u00D9\u00DA\u00DB\u00DC'
         '\u00DD\u00DE\u0100\u0102\u0104\u0106\u0108\u010A\u010C\u010E\u0110\u0112\u0114\u0116\u0118\u011A\u011C\u011E'
         '\u0120\u0122\u0124\u0126\u0128\u012A\u012C\u012E\u0132\u0134\u0136\u0139\u013B\u013D\u013F\u0141\u0143\u0145'
         '\u0147\u014A\u014C\u014E\u0150\u0152\u0154\u0156\u0158\u015A\u015C\u015E\u0160\u0162\u0164\u0166\u0168\u016A'
         '\u016C\u016E\u0170\u0172\u0174\u0176\u0178\u0179\u017B\u017D',
         E'abcdefghijklmnopqr'
         'stuvwxyz\u00E0\u00E1\u00E2\u00E3\u00E4\u00E5\u00E6\u00E7\u00E8\u00E9'
         '\u00EA\u00EB\u00EC\u00ED\u00EE\u00EF\u00F0\u00F1\u00F2\u00F3\u00F4\u00F5\u00F6\u00F8\u00F9\u00FA\u00FB\u00FC'
         '\u00FD\u00FE\u0101\u0103\u0105\u0107\u0109\u010B\u010D\u010F\u0111\u0113\u0115\u0117\u0119\u011B\u011D\u011F'
         '\u0121\u0123\u0125\u0127\u0129\u012B\u012D\u012F\u0133\u0135\u0137\u013A\u013C\u013E\u0140\u0142\u0144\u0146'
         '\u0148\u014B\u014D\u014F\u0151\u0153\u0155\u0157\u0159\u015B\u015D\u015F\u0161\u0163\u0165\u0167\u0169\u016B'
         '\u016D\u016F\u0171\u0173\u0175\u0177\u00FF\u017A\u017C\u017E') END, '')
$$;

-- INITCAP: each run of letters and digits (any character past ASCII counts as a letter) with its
-- first character upper case and the rest lower.
CREATE OR REPLACE FUNCTION vorna_ora.initcap(s text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  out text := '';
  c text;
  word boolean;
  start boolean := true;
BEGIN
  FOREACH c IN ARRAY regexp_split_to_array(s, '') LOOP
    word := ascii(c) >= 128 OR c ~ '^[A-Za-z0-9]$';
    out := out || CASE WHEN NOT word THEN c WHEN start THEN vorna_ora.upper(c) ELSE vorna_ora.lower(c) END;
    start := NOT word;
  END LOOP;
  RETURN NULLIF(out, '');
END $$;
