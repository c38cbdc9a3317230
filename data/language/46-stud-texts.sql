-- English texts of the dealer's lines of the seven card games: the streets,
-- the community card and the reveal of the selected cards (area "pkrt").
-- Added for every language whose short name is "en"; a key that is already
-- there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('pkrt', 'chat_dealing4thstreet', 'Dealing 4th street.'),
    ('pkrt', 'chat_dealing5thstreet', 'Dealing 5th street.'),
    ('pkrt', 'chat_dealing6thstreet', 'Dealing 6th street.'),
    ('pkrt', 'chat_dealingriver_7card', 'Dealing the river.'),
    ('pkrt', 'chat_dealingcommunity', 'Dealing the river to the community: #card#'),
    ('pkrt', 'chat_revealingselectedcards', 'Revealing the selected cards.'),
    ('pkrt', 'chat_reveals', '#name# reveals [ #cards# ]')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
