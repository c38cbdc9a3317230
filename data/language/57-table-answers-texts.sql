-- English texts of the table windows' answers: seating, buy-in, rebuy and
-- tournament rebuy outcomes, auto top-up, and the session statistics.
-- Added for every language whose short name is "en"; a key that is already
-- there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('necash', 'You do not have enough money in your account.'),
    ('ipna', 'Another player from your network already plays at this table.'),
    ('tournregfailed_wrongpassword', 'The password is wrong.'),
    ('ukwn', 'The request failed for an unknown reason.'),
    ('novoucher', 'You have no valid voucher for this table.')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';

INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'pkrt', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('stkn', 'This seat is already taken.'),
    ('srsv', 'Reserved seat'),
    ('snop', 'Seating is not open at this table.'),
    ('clna', 'This table is closed to your account type.'),
    ('tsrf_priv', 'This is a private table.'),
    ('tsrf_playerratinghigh', 'Your player rating is too high for this table.'),
    ('toomuchmoney', 'You already have the largest allowed amount at the table.'),
    ('buyindlg_timedout', 'The time to buy in has run out.'),
    ('bahigh', 'The amount is higher than the table allows.'),
    ('fail', 'The request failed.'),
    ('trnrebuy_success', 'Your rebuy was successful.'),
    ('trnrebuy_failtimeout', 'The time for the rebuy has run out.'),
    ('trnrebuy_failerror', 'The rebuy failed.'),
    ('trnrebuy_failnofunds', 'You do not have enough money for the rebuy.'),
    ('trnrebuy_inprogress', 'A rebuy cannot be made while a hand is in progress.'),
    ('trnrebuy_failtoomanychips', 'You have too many chips for a rebuy.'),
    ('trnrebuy_failnotavailable', 'No rebuy is available now.'),
    ('trnrebuy_alreadymadeaddon', 'You have already made your add-on.'),
    ('table_statistics_notavailable', 'No statistics yet: play a hand first.'),
    ('table_statistics_text',
      'Statistics since #d#' || char(10) ||
      'Hands played: #h#' || char(10) ||
      'Hands won: #w# (#wp#%), at showdown #wis# (#wisp#%), without showdown #wns# (#wnsp#%)' || char(10) ||
      'Folded before the flop: #fpf# (#fpfp#%)' || char(10) ||
      'Folded on the flop: #ff# (#ffp#%)' || char(10) ||
      'Folded on the turn: #ft# (#ftp#%)' || char(10) ||
      'Folded on the river: #fr# (#frp#%)' || char(10) ||
      'Not folded: #fn# (#fnp#%)' || char(10) ||
      'Bet: #tb#, won: #tw#, balance: #wmb#')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';

INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'autotopup', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('autotopup_dlg', 'Auto top-up'),
    ('autotopup_active', 'Auto top-up is active at this table: #money1# now, topped up to #money2#.'),
    ('autotopup_successful', 'Your chips were topped up by #money#.'),
    ('autotopup_failed', 'The auto top-up failed.'),
    ('autotopup_notenoughmoney', 'You do not have enough money for the auto top-up. Open the cashier?')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
