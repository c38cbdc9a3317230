-- The languages of the installation and the English texts of area "core".
-- English has id 2: the language chosen when neither the player's choice, the
-- configured default nor the system locale names a listed language.
INSERT INTO tbl_availablelanguages (AVL_iID, AVL_cShort, AVL_cLong) VALUES (2, 'en', 'English');

-- Added for every language whose short name is "en".
INSERT INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    -- money texts
    ('currency', '$'),
    ('currency_euro', '€'),
    ('currency_playmoney', ''),
    ('money_decimalseperator', '.'),
    ('money_thousandsseperator', ','),
    ('hh_money_decimalseperator', '.'),
    ('hh_currency', '$'),
    ('hh_currency_long', 'USD'),
    ('hh_currency_euro', '€'),
    ('hh_currency_eurolong', 'EUR'),
    ('hh_currency_playmoney', ''),
    ('hh_currency_playmoneylong', 'play money'),
    ('integral_number', 'Please enter a valid positive amount.'),
    -- game names
    ('game_holdem', 'Hold''em'),
    ('game_omaha', 'Omaha'),
    ('game_omaha_hilo', 'Omaha Hi/Lo'),
    ('game_7card', '7 Card Stud'),
    ('game_7card_hilo', '7 Card Stud Hi/Lo'),
    ('game_nbb', 'Hold''em No Bad Beat'),
    ('game_badugi', 'Badugi'),
    ('game_7card_choice', '7 Card Choice'),
    ('game_2to7', '2-7 Triple Draw'),
    ('game_5card', '5 Card Draw'),
    -- limits
    ('no_limit', 'No Limit'),
    ('pot_limit', 'Pot Limit'),
    ('fixed_limit', 'Fixed Limit'),
    ('nl', 'NL'),
    ('pl', 'PL'),
    ('limit_type_fl', 'FL'),
    -- tournament states
    ('announced', 'Announced'),
    ('registering', 'Registering'),
    ('seating', 'Seating'),
    ('running', 'Running'),
    ('onbreak', 'On break'),
    ('completed', 'Completed'),
    ('cancelled', 'Cancelled'),
    ('onhold', 'On hold'),
    ('late_reg', 'Late registration'),
    ('unknown', 'Unknown'),
    -- months
    ('january', 'January'),
    ('february', 'February'),
    ('march', 'March'),
    ('april', 'April'),
    ('may', 'May'),
    ('june', 'June'),
    ('july', 'July'),
    ('august', 'August'),
    ('september', 'September'),
    ('october', 'October'),
    ('november', 'November'),
    ('december', 'December'),
    -- countdowns
    ('days', 'days'),
    -- a damaged store the start set aside
    ('store_setaside_title', 'A damaged file was set aside'),
    ('store_setaside_settings', 'Your settings could not be read: the program starts with the default ones. The damaged file was kept as #file# in #folder#.'),
    ('store_setaside_handhistory', 'Your stored hand histories could not be read: new hands go into a new file. The damaged file was kept as #file# in #folder#.')
  ) AS t;
