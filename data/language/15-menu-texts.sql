-- English titles of the two standard menus of the menu bar (area "core").
-- Added for every language whose short name is "en".
INSERT INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('menu_myaccount', 'My Account'),
    ('menu_options', 'Options')
  ) AS t
WHERE l.AVL_cShort = 'en';

-- English texts of the core's menu entries and restart prompts (area "core").
INSERT INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('menu_options_display', 'Settings...'),
    ('login_login', 'Log In'),
    ('menu_myaccount_goto', 'Go to My Account'),
    ('deposit', 'Deposit'),
    ('menu_makeacashout', 'Make a Cash-out'),
    ('vemaildlg_changeemail', 'Change E-mail Address'),
    ('menu_myaccount_upgrade', 'Upgrade Account'),
    ('menu_myaccount_handhistoryoverview', 'Hand History Overview'),
    ('menu_openpersdir', 'Open Personal Folder'),
    ('logout', 'Log Out'),
    ('menu_gamerules', 'Game Rules'),
    ('menu_gamerules_general', 'General Rules'),
    ('menu_gamerules_holdem', 'Texas Hold''em'),
    ('menu_gamerules_omaha', 'Omaha'),
    ('menu_gamerules_omahahilo', 'Omaha Hi/Lo'),
    ('menu_gamerules_7card', 'Seven Card Stud'),
    ('menu_gamerules_tournaments', 'Tournaments'),
    ('menu_newsandevents', 'News and Events'),
    ('menu_newsandevents_news', 'Newsletter'),
    ('menu_newsandevents_newsletterarchiv', 'Newsletter Archive'),
    ('tournaments', 'Tournaments'),
    ('menu_tellafriend', 'Tell a Friend and Player Club'),
    ('menu_tellafriend_playerclub', 'Player Club'),
    ('menu_tellafriend_playerclubconditions', 'Player Club Conditions'),
    ('menu_tellafriend_tellafriend', 'Tell a Friend'),
    ('menu_tellafriend_tellafriendconditions', 'Tell a Friend Conditions'),
    ('menu_aboutus', 'About Us'),
    ('menu_aboutus_terms', 'Terms and Conditions'),
    ('menu_aboutus_licence', 'Licence'),
    ('menu_aboutus_security', 'Security'),
    ('menu_aboutus_gamefairness', 'Game Fairness'),
    ('menu_aboutus_privacy', 'Privacy'),
    ('menu_help', 'Help'),
    ('menu_help_email', 'E-mail Us'),
    ('menu_help_contactus', 'Contact Us'),
    ('menu_help_sitemap', 'Site Map'),
    ('menu_help_faq', 'FAQ'),
    ('menu_community', 'Community'),
    ('menu_community_login', 'Community Login'),
    ('menu_community_forum', 'Forum'),
    ('menu_community_events', 'Events'),
    ('restart', 'The program must restart for this change. Restart now?'),
    ('newlanguage', 'You have chosen a new language.'),
    ('newpokerlobbytype', 'You have chosen a new lobby type.')
  ) AS t
WHERE l.AVL_cShort = 'en';
