-- English texts of the table's buy-in and rebuy dialog, the play-money
-- answers and the auto top-up dialog. Added for every language whose short
-- name is "en"; a key that is already there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('account_balance', 'Account balance'),
    ('equates', 'Equates to'),
    ('buyin_amount', 'Amount'),
    ('main_currency', 'Main currency'),
    ('equates_currency', 'In the table''s currency'),
    ('buyin', 'Buy-in'),
    ('buyindlg_button_moreplaychips', 'More play chips'),
    ('buyindlg_notenoughcash', 'You do not have that much money in your account.'),
    ('moreplaymoneyok', '#money# #cl# were added to your account.'),
    ('playchips', 'play chips'),
    ('too_much_playmoney', 'You have enough play money already.'),
    ('serr', 'The server could not do this now. Please try again later.')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';

INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'pkrt', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('minbuyin', 'Minimum buy-in'),
    ('maxbuyin', 'Maximum buy-in'),
    ('buyindlg_countdown', 'This offer ends in #sec# seconds.'),
    ('notenoughmoney', 'The minimum here is #money1#; your account holds #money2#.'),
    ('tablerating_high', 'This table''s rating does not match your level. Take the seat anyway?'),
    ('min_buyin', 'The least you can bring is #money#.'),
    ('max_buyin', 'The most you can bring is #money#.'),
    ('buyin_connectionlost', 'The connection to the room was lost while this seat was offered to you, so the offer has ended. Click the seat again once the table is back.'),
    ('rebuy_connectionlost', 'The connection to the room was lost while more chips were offered to you, so the offer has ended. Ask for them again once the table is back.')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';

INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'autotopup', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('autotopup_fixed', 'Fixed limit tables'),
    ('autotopup_others', 'Pot limit and no limit tables'),
    ('autotopup_outofchips', 'When I am out of chips'),
    ('autotopup_if_i_fall_under', 'When I fall under #percent#% of my buy-in'),
    ('autotopup_addto', 'Add chips up to:'),
    ('autotopup_tablemin', 'the table minimum'),
    ('autotopup_tablemax', 'the table maximum'),
    ('autotopup_initial_buyin', 'my initial buy-in'),
    ('autotopup_bigbets', 'big bets'),
    ('autotopup_bigblinds', 'big blinds'),
    ('autotopup_notification', 'Tell me when my chips are topped up'),
    ('save_autotopup', 'Keep these rules for my next logins')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
