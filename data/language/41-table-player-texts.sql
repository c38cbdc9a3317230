-- English texts of the seated player's moves and of the boxes shown when
-- the player loses a seat (areas "pkrt" and "core").
-- Added for every language whose short name is "en".
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'pkrt', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    -- the caption a seat shows after its move
    ('playeraction_fold', 'Fold'),
    ('playeraction_check', 'Check'),
    ('playeraction_call', 'Call'),
    ('playeraction_bet', 'Bet'),
    ('playeraction_raise', 'Raise'),
    ('playeraction_bb', 'Big Blind'),
    ('playeraction_sb', 'Small Blind'),
    ('playeraction_bbsb', 'Big + Small Blind'),
    ('playeraction_ante', 'Ante'),
    ('playeraction_bringin', 'Bring-in'),
    ('playeraction_completeto', 'Complete'),
    ('buttons_standpat', 'Stand Pat'),
    ('buttons_changecards', 'Change Cards'),
    -- lost seat
    ('ylys_inactive', 'You lost your seat because you were inactive.'),
    ('tableclosing', 'This table is closing.'),
    ('ylys_tableclosing', 'This table is closing. You lost your seat.'),
    ('plst_3cut', 'You lost your seat: you missed the deck cut three times.')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';

INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('winner', 'Winner'),
    ('loser', 'Loser'),
    ('plst_trnn', 'You have been moved to another tournament table.')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
