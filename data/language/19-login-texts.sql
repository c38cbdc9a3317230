-- English texts of a refused login or connection (areas "logindialog" and
-- "core").
-- Added for every language whose short name is "en"; the login dialog names
-- some of these keys too, so a key that is already there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('logindialog', 'userorpwd_wrong', 'The user name or the password is wrong.'),
    ('logindialog', 'already_loggin', 'This account is already logged in.'),
    ('logindialog', 'login_toomanyattempts', 'Too many login attempts. Please try again later.'),
    ('logindialog', 'recunrecog_logininfo', 'Login failed'),
    ('core', 'gcp_client_blocked', 'Your access has been blocked (#error#). Please contact the support.'),
    ('core', 'uknw_err', 'An unknown error occurred.'),
    ('core', 'gcp_invalid_version', 'This version of the program is no longer supported. Please install the current one.')
  ) AS t
WHERE l.AVL_cShort = 'en';
