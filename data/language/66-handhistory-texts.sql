-- English texts of the hand-history window: its table and hand captions, the
-- web replay button and its failure, the empty replay's table message, the title's blinds and
-- the messages about a day file or a store that cannot be written
-- (areas "pkrt" and "core"). Added for every language whose short name is
-- "en"; a key that is already there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('pkrt', 'hh_handhistorytable', 'Hand history'),
    ('pkrt', 'hh_hand', 'Hand #'),
    ('pkrt', 'hh_webreplay', 'Web replay'),
    ('pkrt', 'hh_webreplay_notopened', 'The web replay of hand ##gamenr# cannot be opened: the room''s game history link is no web page.'),
    ('pkrt', 'game_history_not_found', 'This hand is no longer available.'),
    ('pkrt', 'hh_notwritten', 'Your hand histories cannot be saved to #file#. They are kept and written there as soon as the file can be written again.'),
    ('pkrt', 'hh_notstored', 'Your hands cannot be written to the hand-history store #file#. They are kept in #kept# and go into the store at the next start, or as soon as it can be written again.'),
    ('pkrt', 'hh_notkept', 'Your hands cannot be written to the hand-history store #file#, and no other file takes them: they are kept only until the program ends.'),
    ('core', 'blinds', 'Blinds')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
