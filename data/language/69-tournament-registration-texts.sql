-- English texts of the tournament registration dialog, its answers and the
-- prize structure dialog. Added for every language whose short name is
-- "en"; a key that is already there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'trnlobby', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('tournament_buyin', 'Tournament buy-in'),
    ('tournament_information_header', 'Tournament information'),
    ('points', 'points'),
    ('voucher', 'You hold a voucher for this tournament.'),
    ('trnregdlg_usevoucher', 'Register with the voucher'),
    ('trnregdlg_tourntransfercheckfree', 'This tournament is free to enter.'),
    ('trnregdlg_tournaccountbalance1', 'You have'),
    ('trnregdlg_tournaccountbalance2', 'in your account.'),
    ('trn_button_register', 'Register'),
    ('tournregfailed_title', 'Registration failed'),
    ('tournregfailed_full', 'The tournament is full.'),
    ('tournregfailed_notregistering', 'The tournament does not take registrations now.'),
    ('tournregfailed_ipna', 'Another player from your network is already registered for this tournament.'),
    ('tournregfailed_nval', 'This tournament is not open to you.'),
    ('tournregfailed_nous', 'This tournament is not open to players of your country.'),
    ('tournregfailed_nqly', 'You have not qualified for this tournament.'),
    ('tournregfailed_nomoney', 'You do not have enough money in your account.'),
    ('tournregfailed_needrealmoneyaccount', 'This tournament needs a real-money account.'),
    ('tournregfailed_needvoucher', 'You need a voucher for this tournament.'),
    ('tournregfailed_notmember', 'This tournament is for members only.'),
    ('tournregfailed_needfirstdeposit', 'This tournament is open after your first deposit.'),
    ('tournregfailed_toomanysagos', 'You are registered for too many sit-and-go tournaments.'),
    ('tournregfailed_needmorepoints', 'You have #hands# points; this tournament needs #nHands#.'),
    ('tournregfailed_error', 'The registration failed. Please try again later.'),
    ('tournament_registration_notqualified', 'You are not qualified for this tournament.'),
    ('tournregsuccess', 'You are registered for the tournament.'),
    ('tournunregfailed_title', 'Unregistration failed'),
    ('tournunregfailed_notregistered', 'You are not registered for this tournament.'),
    ('tournunregfailed_notregistering', 'The tournament no longer takes unregistrations.'),
    ('tournunregfailed_error', 'The unregistration failed. Please try again later.'),
    ('tournunregfailed_cannotunreg', 'You cannot unregister from this tournament.'),
    ('tournunregsuccess_title', 'Unregistered'),
    ('tournunregsuccess', 'You are no longer registered for the tournament.'),
    ('trn_payouts_wndtitle', 'Prizes of tournament #tournID#'),
    ('prizeinfo_notavailable', 'The prize structure of this tournament is not yet known.'),
    ('pb_playercount', 'Players'),
    ('pb_prizepool', 'Prize pool'),
    ('pb_rebuys', 'Rebuys'),
    ('pb_addons', 'Add-ons'),
    ('prize', 'Prize')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';

INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('login_password', 'Password'),
    ('cancel', 'Cancel'),
    ('cashier', 'Cashier'),
    ('buyin', 'Buy-in'),
    ('fee', 'Fee'),
    ('rewardpoints', 'reward points'),
    ('nlgn', 'Please log in first.'),
    ('tournregfailed_wrongpassword', 'The password is wrong.'),
    ('place', 'Place'),
    ('close', 'Close')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
