-- English titles of the two standard menus of the menu bar (area "core").
-- Added for every language whose short name is "en".
INSERT INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('menu_myaccount', 'My Account'),
    ('menu_options', 'Options')
  ) AS t
WHERE l.AVL_cShort = 'en';
