-- English texts of the second-generation lobby's list tables that the
-- lobby's game lists do not have: the tool tips of the beam icon and of a
-- showpiece tournament (area "lobby").
-- Added for every language whose short name is "en"; a key that is already
-- there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('lobby', 'beam', 'Beam: a pool of tables'),
    ('lobby', 'icon_showpiece', 'Showpiece tournament')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
