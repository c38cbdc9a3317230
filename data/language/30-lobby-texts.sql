-- English texts of the lobby window and of its quit question (area "core").
-- Added for every language whose short name is "en"; a key that is already
-- there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('lobby_windowtitle', '#pn# Lobby'),
    ('players', 'Players'),
    ('tables', 'Tables'),
    ('tournaments', 'Tournaments'),
    ('login_login', 'Log In'),
    ('logout', 'Log Out'),
    ('areyousure_title', 'Are you sure?'),
    ('areyousure_quit', 'Are you sure you want to quit?')
  ) AS t
WHERE l.AVL_cShort = 'en';
