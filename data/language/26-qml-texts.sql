-- English texts of the QML layer (area "aaaaa": the sample entries an
-- unfilled combo box shows).
-- Added for every language whose short name is "en"; a key that is already
-- there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('aaaaa', 'aaaaa', 'AAAAA'),
    ('aaaaa', 'bbbbb', 'BBBBB'),
    ('aaaaa', 'ccccc', 'CCCCC'),
    ('aaaaa', 'ddddd', 'DDDDD')
  ) AS t
WHERE l.AVL_cShort = 'en';
