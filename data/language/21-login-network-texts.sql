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
    ('logindialog', 'login_missing_name_password', 'Please enter your user name and password.'),
    ('logindialog', 'login_missing_name', 'Please enter your user name.'),
    ('logindialog', 'login_missing_password', 'Please enter your password.'),
    ('logindialog', 'login_name_characters', 'The user name can only hold Latin characters (such as a, é or ß), digits and signs.'),
    ('logindialog', 'login_inprogress', 'Logging in...'),
    ('logindialog', 'login_noanswer', 'The room did not answer. Please try again.'),
    ('logindialog', 'login_connection_lost', 'The connection to the room was lost before it answered. Please log in again once the connection is back.'),
    ('core', 'netproc_confailed', 'Connection failed'),
    ('core', 'no_web_browser', 'No web browser could be started to show the page. Please open it yourself: #page#'),
    ('core', 'no_web_browser_title', 'No web browser'),
    ('core', 'no_web_browser_shown_here', 'No web browser was found on this computer, so the page opens in a window of the client instead: #page#'),
    ('networkdialog', 'connection_dialog_ttl', 'Connecting'),
    ('networkdialog', 'slogan1', 'Cards on the table.'),
    ('networkdialog', 'slogan2', 'Your seat is waiting.'),
    ('networkdialog', 'netproc_connecting', 'Connecting to the server...'),
    ('networkdialog', 'netproc_attemptserver', 'attempt #attempt# of #server#'),
    ('networkdialog', 'netprocdlg_netstatus', 'Network status'),
    ('networkdialog', 'exitnetworkdialogwarning', 'No connection to the server yet. Do you want to quit?')
  ) AS t
WHERE l.AVL_cShort = 'en';
