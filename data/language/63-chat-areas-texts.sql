-- English texts of the table chat's areas: the tab and button words, the
-- notes editor's hints and the tournament headers the chat window's forms
-- may carry. Added for every language whose short name is "en"; a key that
-- is already there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('note', 'Notes'),
    ('stat', 'Statistics'),
    ('tourney', 'Tournament'),
    ('chat_selectplayer', 'Choose a player to keep notes on.'),
    ('notes_need_login', 'Please log in to keep notes on players.'),
    ('level_lbl', 'Level:')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
