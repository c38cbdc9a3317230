-- English text of the software update window (area "updatedialog").
-- Added for every language whose short name is "en"; a key that is already
-- there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('updatedialog', 'updating_software', 'Updating #pn#, please wait.')
  ) AS t
WHERE l.AVL_cShort = 'en';
