-- English texts of the table's tournament information panel, the seat
-- tooltips' winning chances and the winner and loser captions. Added for
-- every language whose short name is "en"; a key that is already there is
-- kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('tournament_id', 'Tournament ID:'),
    ('table_id', 'Table ID:'),
    ('players', 'Players'),
    ('tables', 'Tables'),
    ('table', 'Table'),
    ('chat_level', 'Level #level#'),
    ('winner', 'Winner'),
    ('loser', 'Loser')
  ) AS t
WHERE l.AVL_cShort = 'en';

INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'pkrt', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('player_rank', 'Your rank'),
    ('least_chips', 'Smallest stack:'),
    ('largest_chips', 'Largest stack:'),
    ('average_chips', 'Average stack:'),
    ('tourn_nextblinds', 'Next blinds:'),
    ('nbb_mainpot', 'Main pot: #odds#%'),
    ('nbb_sidepot', 'Side pot #pnr#: #odds#%')
  ) AS t
WHERE l.AVL_cShort = 'en';
