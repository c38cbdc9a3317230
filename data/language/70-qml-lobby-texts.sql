-- English texts of the QML lobby that no earlier file brings: the on-off
-- switches, the money switch and the sort pop-up. Added for every language
-- whose short name is "en"; a key that is already there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('core', 'toggle_off', 'Off'),
    ('core', 'toggle_on', 'On'),
    ('core', 'realmoney', 'Real money'),
    ('core', 'sortby', 'Sort by')
  ) AS t
WHERE l.AVL_cShort = 'en';
