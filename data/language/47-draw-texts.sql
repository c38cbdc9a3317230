-- English texts of the draw games at the poker table: the draws that remain
-- and the name of a badugi hand (areas "core" and "pkrt"). "#count#" is empty
-- for a four-card badugi; the finished texts lose their outer blanks.
-- Added for every language whose short name is "en"; a key that is already
-- there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('core', 'remaining_draws', '#count# draws remaining'),
    ('core', 'remaining_draw', '1 draw remaining'),
    ('core', 'no_remaining_draw', 'No draws remaining'),
    ('core', 'card', 'card'),
    ('core', 'cards', 'cards'),
    ('pkrt', 'handstrength_badugi', '#count# #name#: #cards#')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
