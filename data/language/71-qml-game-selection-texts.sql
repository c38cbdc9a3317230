-- English texts of the QML lobby's game selection, quick seating, web
-- pages and tournament and sit-and-go lists that no earlier file brings.
-- Added for every language whose short name is "en"; a key that is already
-- there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('core', 'menu_options', 'Options'),
    ('core', 'cashier', 'Cashier'),
    ('core', 'notrealmoneyplayer', 'Your account does not play for real money yet. Do you want to upgrade it now?'),
    ('core', 'notrealmoneyplayer2', 'Your account does not play for real money yet.'),
    ('core', 'late_reg', 'Late Reg.'),
    ('core', 'level', 'Level'),
    ('core', 'loading_webpage', 'Loading...'),
    ('core', 'game_holdem', 'Hold''em'),
    ('core', 'game_omaha', 'Omaha'),
    ('core', 'game_omaha_hilo', 'Omaha Hi/Lo'),
    ('core', 'game_7card', '7 Card Stud'),
    ('core', 'game_7card_hilo', '7 Card Stud Hi/Lo'),
    ('core', 'game_nbb', 'Hold''em No Bad Beat'),
    ('core', 'game_badugi', 'Badugi'),
    ('core', 'game_2to7', '2-7 Triple Draw'),
    ('core', 'game_5card', '5 Card Draw'),
    ('core', 'game_7card_choice', '7 Card Choice'),
    ('core', 'gt_holdem', 'Hold''em'),
    ('core', 'gt_omaha', 'Omaha'),
    ('core', 'gt_7cardstud', '7 Card Stud'),
    ('core', 'gt_draw', 'Draw'),
    ('core', 'gt_tournaments', 'Tournaments'),
    ('core', 'gt_sitandgos', 'Sit & Go'),
    ('core', 'gt_beams', 'Beams'),
    ('core', 'gt_gamerules', 'Game Rules'),
    ('trnlobby', 'trn_button_register', 'Register'),
    ('trnlobby', 'trn_button_unregister', 'Unregister'),
    ('lobby', 'game_omaha', 'Omaha'),
    ('lobby', 'game_omaha_hilo', 'Omaha Hi/Lo'),
    ('lobby', 'game_7card', '7 Card Stud'),
    ('lobby', 'others', 'Others')
  ) AS t
WHERE l.AVL_cShort = 'en';
