-- English texts of the table chat: sender words, suit words, the input's
-- notices and the chat window's buttons. Added for every language whose
-- short name is "en".
INSERT INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('core', 'dealer', 'Dealer'),
    ('core', 'admin', 'Admin'),
    ('core', 'cardsuit_clubs', 'clubs'),
    ('core', 'cardsuit_diamonds', 'diamonds'),
    ('core', 'cardsuit_hearts', 'hearts'),
    ('core', 'cardsuit_spades', 'spades'),
    ('core', 'chat', 'Chat'),
    ('chat', 'chat_mustbeloggedin', 'Please log in to chat.'),
    ('chat', 'send', 'Send'),
    ('pkrt', 'cannot_chat_blocked', 'Your chat is blocked.'),
    ('pkrt', 'chat_duringallinblocked', 'Chat is paused while a player is all-in.')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
