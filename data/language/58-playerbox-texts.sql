-- English texts of the player box (area "pkrt"): the seat states, the
-- all-in and sitting-out marks and the bad-beat mark.
-- Added for every language whose short name is "en".
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'pkrt', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('seatopen', 'Seat open'),
    ('reserved', 'Reserved'),
    ('allin', 'ALL IN'),
    ('playeraction_sittingout', 'Sitting out'),
    ('nbb_badbeat', 'Bad beat!')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
