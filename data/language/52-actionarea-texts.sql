-- English texts of the action area, the pre-action boxes and the bet slider
-- (areas "pkrt" and "core").
-- Added for every language whose short name is "en".
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    -- action buttons
    ('pkrt', 'buttons_sitout', 'Sit Out'),
    ('pkrt', 'buttons_fold', 'Fold'),
    ('pkrt', 'buttons_muck', 'Muck'),
    ('pkrt', 'buttons_imback', 'I''m Back'),
    ('pkrt', 'join_waitinglist', 'Join Waiting List'),
    ('pkrt', 'leave_waitinglist', 'Leave Waiting List'),
    ('pkrt', 'buttons_post_sb', 'Post SB #money#'),
    ('pkrt', 'buttons_post_bb', 'Post BB #money#'),
    ('pkrt', 'buttons_post_bbsb', 'Post BB + SB #money#'),
    ('pkrt', 'buttons_call', 'Call #money#'),
    ('pkrt', 'buttons_check', 'Check'),
    ('pkrt', 'buttons_post_ante', 'Post Ante #money#'),
    ('pkrt', 'buttons_bringin', 'Bring-in #money#'),
    ('pkrt', 'buttons_standpat', 'Stand Pat'),
    ('pkrt', 'buttons_waitforbb', 'Wait for Big Blind'),
    ('pkrt', 'buttons_bet', 'Bet #money#'),
    ('pkrt', 'buttons_raise', 'Raise #money#'),
    ('pkrt', 'buttons_raiseto', 'Raise to #money#'),
    ('pkrt', 'buttons_show', 'Show'),
    ('pkrt', 'buttons_completeto', 'Complete to #money#'),
    ('pkrt', 'buttons_changecards', 'Change Cards'),
    ('pkrt', 'buttons_showcards', 'Show Cards'),
    ('pkrt', 'buttons_betallin', 'Bet All-in #money#'),
    ('pkrt', 'buttons_raiseallin', 'Raise All-in #money#'),
    ('pkrt', 'buttons_betd', 'Bet #money#'),
    ('pkrt', 'buttons_raised', 'Raise #money#'),
    ('pkrt', 'buttons_betpot', 'Bet Pot #money#'),
    ('pkrt', 'buttons_raisepot', 'Raise Pot #money#'),
    ('pkrt', 'buttons_show_shuffled', 'Show Shuffled'),
    ('pkrt', 'buttons_timebank', 'Time Bank #s# s'),
    -- pre-action boxes
    ('pkrt', 'buttons_checkfold', 'Check/Fold'),
    ('pkrt', 'buttons_checkcall', 'Check/Call Any'),
    ('pkrt', 'buttons_callany', 'Call Any'),
    ('pkrt', 'buttons_betraiseany', 'Bet/Raise Any'),
    ('pkrt', 'buttons_raiseany', 'Raise Any'),
    ('pkrt', 'buttons_completeraiseany', 'Complete/Raise Any'),
    -- waiting, fold to any bet, the slider's range and the free check
    ('pkrt', 'placeonwaitinglist', 'Your place on the waiting list: #place#'),
    ('pkrt', 'foldtoanybet', 'Fold to any bet'),
    ('pkrt', 'raiseslider_pleaseenternumberbetween', 'Please enter an amount between #money1# and #money2#.'),
    ('pkrt', 'free_to_check', 'You can check for free. Do you really want to fold?'),
    ('core', 'min', 'Min'),
    ('core', 'max', 'Max'),
    ('core', 'menu_info', 'Information'),
    ('core', 'waitforbb_activated', 'You will be dealt in when the big blind reaches you.'),
    ('core', 'waitforbb_deactivated', 'You will post a blind to be dealt in at once.')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
