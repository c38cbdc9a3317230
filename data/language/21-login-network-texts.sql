-- English texts of the login dialog (area "logindialog") and of the network
-- dialog (area "networkdialog"); the reasons of a refused login are with the
-- login texts.
-- Added for every language whose short name is "en"; other parts name some
-- of these keys too, so a key that is already there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('logindialog', 'login_windowtext', '#pn# - Log in'),
    ('logindialog', 'login_headertext', 'Welcome to #pn#'),
    ('logindialog', 'login_userid', 'User name'),
    ('logindialog', 'login_password', 'Password'),
    ('logindialog', 'login_signup_text', 'No account yet?'),
    ('logindialog', 'login_forgot_password_text', 'Forgot your password?'),
    ('logindialog', 'login_login', 'Log in'),
    ('logindialog', 'cancel', 'Cancel'),
    ('logindialog', 'login_forgot_password_button', 'Forgot password'),
    ('logindialog', 'login_signup_button', 'Sign up'),
    ('logindialog', 'login_remember_password', 'Remember password'),
    ('logindialog', 'options_autologoff', 'Log off automatically'),
    ('core', 'netproc_confailed', 'Connection failed'),
    ('networkdialog', 'connection_dialog_ttl', 'Connecting'),
    ('networkdialog', 'slogan1', 'Cards on the table.'),
    ('networkdialog', 'slogan2', 'Your seat is waiting.'),
    ('networkdialog', 'netproc_connecting', 'Connecting to the server...'),
    ('networkdialog', 'netproc_attemptserver', 'attempt #attempt# of #server#'),
    ('networkdialog', 'netprocdlg_netstatus', 'Network status'),
    ('networkdialog', 'exitnetworkdialogwarning', 'No connection to the server yet. Do you want to quit?')
  ) AS t
WHERE l.AVL_cShort = 'en';
