-- English texts of the table picture (total pot, bet cap, the waiting text)
-- and of the bet-slider settings (areas "pkrt", "core" and "slidersettings").
-- Added for every language whose short name is "en".
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('pkrt', 'totalpot', 'Total Pot: #money#'),
    ('pkrt', 'capheader', 'Cap:'),
    ('core', 'connect_to_table', 'Connecting to table ##tableid#...'),
    ('core', 'disabled', 'Disabled'),
    ('core', 'bb', 'Big Blinds'),
    ('slidersettings', 'multiplier', 'Multiplier'),
    ('slidersettings', 'potpercentage', 'Pot Percentage')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
