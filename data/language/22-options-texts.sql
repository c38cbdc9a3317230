-- English texts of the options dialog and its general, sound and theme pages
-- (area "core"). Added for every language whose short name is "en"; a key
-- that another dialog already brought is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    -- the dialog
    ('optionsdialogheader', 'Options'),
    ('ok', 'OK'),
    ('cancel', 'Cancel'),
    ('apply_btn', 'Apply'),
    -- general page
    ('menu_options_general', 'General'),
    ('language', 'Language:'),
    ('timezone', 'Time zone:'),
    ('options_game_showadmessages', 'Show advertisement pop-ups'),
    ('animationoff', 'Switch animations off'),
    ('options_displayhourlyreports', 'Show a report every hour'),
    ('avatar_display_mode', 'Avatars at the table'),
    ('cartoon_avatars', 'Cartoon avatars'),
    ('custom_avatars', 'The players'' own pictures'),
    ('no_avatars', 'No avatars'),
    -- sound page
    ('options_soundsheader', 'Sounds'),
    ('options_game_soundsenabled', 'Play sounds'),
    ('options_soundeffects', 'Sound effects'),
    ('options_sounddealer', 'Dealer''s voice'),
    ('options_soundalert', 'Alerts'),
    ('options_soundwinning', 'Winning sounds'),
    ('menu_volume', 'Volume:'),
    ('options_soundsample', 'Test'),
    -- theme pages
    ('options_dialog_themes_tab', 'Themes'),
    ('please_select_theme', 'Please choose a theme:'),
    ('theme_general', 'Windows'),
    ('theme_pokertable', 'Table'),
    ('theme_cartoonavatars', 'Cartoon avatars'),
    ('theme_dealer', 'Dealer'),
    ('theme_cardfaces', 'Card faces'),
    ('theme_cardback', 'Card backs'),
    ('theme_emoticons', 'Smileys'),
    ('theme_chips', 'Chips')
  ) AS t
WHERE l.AVL_cShort = 'en';
