-- English texts of the casino clock's time differences and time-zone list
-- (area "core"). Added for every language whose short name is "en"; a key
-- that another source already gives keeps that text.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('day', 'day'),
    ('hour', 'hour'),
    ('hours', 'hours'),
    ('minute', 'minute'),
    ('minutes', 'minutes'),
    ('timediff_dhm', '#d# d #h# h #min# min'),
    ('timediff_hm', '#h# h #min# min'),
    ('timediff_m', '#min# min'),
    ('autotimezone', 'Automatic (computer time zone)')
  ) AS t
WHERE l.AVL_cShort = 'en';
