-- English texts of the server messages the core shows (area "core").
-- Added for every language whose short name is "en"; a key that is already
-- there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    -- player block
    ('youhavebeenblocked', 'Access blocked'),
    ('client_blocked_error', 'Your access has been blocked: #error#' || char(10) || 'The program will close now.'),
    -- cancelled tournament
    ('trn_tourn_cancelled', 'Tournament cancelled'),
    ('tourn_cancelled', 'Tournament #tournID# has been cancelled.'),
    ('tourn_cancelled_voucher', 'Your voucher has been returned to your account.'),
    ('tourn_cancelled_points', '#points# points have been returned to your account.'),
    ('tourn_cancelled_money', '#money# has been returned to your account.'),
    -- tournament prize
    ('congratulations', 'Congratulations!'),
    ('you_won_tournament', 'You won the tournament!'),
    ('you_finish_place', 'You finished the tournament in place #place#.'),
    ('you_won_playmoney_and_voucher', 'You won #money# in play money and the voucher "#voucher#".'),
    ('you_won_realmoney_and_voucher', 'You won #money# and the voucher "#voucher#".'),
    ('you_won_playmoney', 'You won #money# in play money.'),
    ('you_won_realmoney', 'You won #money#.'),
    ('you_won_voucher', 'You won the voucher "#voucher#".'),
    ('plst_winmoneyandseat', 'You also won a seat in tournament #tournID#.'),
    ('plst_winonlyseat', 'You won a seat in tournament #tournID#.'),
    -- chat block
    ('blockchat', 'Your chat has been blocked.'),
    ('allowchat', 'You may chat again.'),
    ('reason', 'Reason'),
    ('unknown', 'Unknown')
  ) AS t
WHERE l.AVL_cShort = 'en';
