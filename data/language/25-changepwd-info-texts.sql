-- English texts of the change-password dialog and of the info dialog (area
-- "core").
-- Added for every language whose short name is "en"; a key that is already
-- there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('core', 'menu_myaccount_changepassword', 'Change password'),
    ('core', 'chpwd_securitymessage', 'Your password has to be changed. Answer your security question and choose a new password.'),
    ('core', 'chpwd_securityquestion', 'Security question'),
    ('core', 'answer', 'Answer'),
    ('core', 'login_password', 'Password'),
    ('core', 'chpwd_newpwd', 'New password'),
    ('core', 'chpwd_confirmpwd', 'New password again'),
    ('core', 'chpwd_newpwdmustbedifferent', 'The new password must differ from the current one.'),
    ('core', 'chpwd_pwdnotmatch', 'The two new passwords are not the same.'),
    ('core', 'chpwd_pwd3signs', 'The new password needs at least three characters.'),
    ('core', 'chpwd_nametoolong', 'The name of this account is too long to change its password here. Please contact support.'),
    ('core', 'chpwd_answertoolong', 'The answer is too long. Please type a shorter one.'),
    ('core', 'chpwd_answercharacters', 'The answer holds characters that cannot be sent. Please use Western European letters only.'),
    ('core', 'chpwd_wronganswer', 'The answer to the security question is wrong. If you need help, write to #support#.'),
    ('core', 'chpwd_successful', 'Your password has been changed.'),
    ('core', 'menu_info', 'Information'),
    ('core', 'available_plugins', 'Plug-ins'),
    ('core', 'core_app', 'Client'),
    ('core', 'copyright', 'Copyright #y# #pn#. All rights reserved.')
  ) AS t
WHERE l.AVL_cShort = 'en';
