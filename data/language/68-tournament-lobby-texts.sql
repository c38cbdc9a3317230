-- English texts of the tournament lobby, as a window and inside the lobby.
-- Added for every language whose short name is "en"; a key that is already
-- there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('addons', 'Add-ons'),
    ('all', 'All'),
    ('ante', 'ante'),
    ('cost', 'Cost'),
    ('currentblinds', 'Blinds'),
    ('current_players', 'Players left'),
    ('latereglimit', 'Late registration up to level'),
    ('loading_webpage', 'Loading ...'),
    ('nextlevel', 'Next level in'),
    ('playeroutoftournament', 'out'),
    ('rank', 'Rank'),
    ('rebuys', 'Rebuys'),
    ('tableplayers', 'Players at the table'),
    ('tableseatcount', 'Seats per table'),
    ('table_nr', 'Table #nr#'),
    ('tournament', 'Tournament'),
    ('trnlobby', 'Tournament lobby'),
    ('trn_playerstext_stack', 'Stack'),
    ('trn_tourn_completed', 'This tournament is completed.')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';

INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'trnlobby', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('average_short', 'Avg.'),
    ('every', 'every'),
    ('freeroll', 'Freeroll'),
    ('largeststack', 'Largest stack'),
    ('maximum_short', 'Max.'),
    ('minimum_short', 'Min.'),
    ('minplayers', 'Minimum players'),
    ('need', 'need'),
    ('next_break', 'Next break'),
    ('prize', 'Prizes'),
    ('prizeinfo_notavailable', 'The prize structure of this tournament is not yet known.'),
    ('registeredplayers', 'Registered'),
    ('remainingplayers', 'Players left'),
    ('smalleststack', 'Smallest stack'),
    ('tournament_information_header', 'Tournament information'),
    ('tournament_status_header', 'Tournament status'),
    ('tournament_tablesandplayers_header', 'Tables and players'),
    ('tournlobby_nowinpot', 'Now in the pot:'),
    ('trnlobby', 'Tournament lobby'),
    ('trnlobby_header', 'Tournament lobby'),
    ('trn_button_gotoseat', 'Go to my seat'),
    ('trn_seat_notable', 'The room named no table for your seat.'),
    ('trn_seat_notregistered', 'You are not registered for this tournament.'),
    ('trn_seat_notstarted', 'The room has not started this tournament: no seat to take yet.'),
    ('trn_seat_out', 'You are out of this tournament: there is no seat for you any more.'),
    ('trn_seat_refused', 'The room gave no seat (answer #answer#).'),
    ('trn_button_mainlobby', 'Main lobby'),
    ('trn_button_playerinfo', 'Player information'),
    ('trn_button_prizeinfo', 'Prizes'),
    ('trn_button_register', 'Register'),
    ('trn_button_unregister', 'Unregister'),
    ('trn_header_blindclock', 'Blind clock'),
    ('trn_header_breaks_every', 'Breaks'),
    ('trn_header_entrants', 'Entrants'),
    ('trn_header_prize_pool', 'Prize pool'),
    ('trn_header_regcloses', 'Registration closes'),
    ('trn_header_finished', 'Finished'),
    ('trn_header_stacks', 'Stacks'),
    ('trn_header_started', 'Started'),
    ('trn_running_for', 'Running for'),
    ('trn_payouts_wndtitle', 'Prizes of tournament #tournID#'),
    ('trn_website', 'More information'),
    ('welcome', 'Welcome')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
