-- English texts of the table's option menu, top-bar buttons, more menu and
-- hand numbers (areas "core" and "pkrt").
-- Added for every language whose short name is "en".
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('core', 'auto_muck', 'Auto-muck'),
    ('core', 'deal_me_out', 'Deal me out next hand'),
    ('core', 'dealmeoutbb', 'Deal me out next big blind'),
    ('pkrt', 'away_postandfold', 'Away (post and fold)'),
    ('pkrt', 'dealmeoutonalltables', 'Deal me out on all tables'),
    ('pkrt', 'imbackonalltables', 'I am back on all tables'),
    ('core', 'leavetable', 'Leave Table'),
    ('pkrt', 'table_menu_more', 'More'),
    ('core', 'gotolobby', 'To Lobby'),
    ('core', 'tourn_lobby', 'Tournament Lobby'),
    ('pkrt', 'handhistorybutton', 'Hand History'),
    ('core', 'sitonsimilar', 'Sit on a Similar Table'),
    ('core', 'current', 'Current:'),
    ('core', 'previous', 'Previous:')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
