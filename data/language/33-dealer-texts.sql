-- English texts of the dealer at the poker table: the dealer chat lines, the
-- lines of the players' moves, the table messages of the game states and the
-- lines of the hold'em deal (areas "pkrt" and "core").
-- "#card#"-style markers such as "#scardA##h#" are the chat's card pictures.
-- Added for every language whose short name is "en"; a key that is already
-- there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    -- pot winners; "#winType#" is empty in a game without a low half (the
    -- finished texts lose their doubled and outer blanks)
    ('pkrt', 'chat_wins', '#name# wins #winType# #money# #pot# #hand# #kicker#'),
    ('pkrt', 'chat_mainpot', 'from the main pot'),
    ('pkrt', 'chat_sidepot', 'from side pot'),
    ('pkrt', 'chat_withhand', 'with #hand# [ #cards# ]'),
    ('pkrt', 'chat_withkicker', 'with kicker #card#'),
    ('core', 'high', 'high'),
    ('core', 'low', 'low'),
    -- the course of the game
    ('pkrt', 'chat_gamenrstarts', 'Game #gamenr# starts.'),
    ('pkrt', 'chat_gamestartsfewsec', 'The game starts in a few seconds.'),
    ('pkrt', 'chat_waitallinrebuy', 'Waiting for the all-in players to rebuy.'),
    ('pkrt', 'chat_disconnectreact', '#name# is disconnected and gets #sec# more seconds.'),
    ('pkrt', 'chat_refreshtableinfo', 'Refreshing the table information.'),
    ('pkrt', 'chat_level', 'Level #level# starts.'),
    ('pkrt', 'chat_timebank', '#name# uses the time bank: #sec# more seconds.'),
    ('pkrt', 'chat_dealt_void_game', 'This game is void.'),
    -- tournament levels: "#currentlevel#" holds "Level 3 10/20"
    ('core', 'chat_tablelevelwarning', 'Current level: #currentlevel#. Next level in #interval#.'),
    ('core', 'chat_level', 'Level #level#'),
    ('core', 'game', 'Game'),
    ('core', 'games', 'Games'),
    ('core', 'sng_playerfinished', '#name# finished in place #place#.'),
    -- tournament pauses, also the table messages of their game states
    ('pkrt', 'tourn_waiting_start', 'Waiting for the tournament to start.'),
    ('pkrt', 'tourn_on_break', 'The tournament is on a break.'),
    ('pkrt', 'tourn_on_hold', 'The tournament is on hold.'),
    ('pkrt', 'tourn_in_addon', 'The add-on period is running.'),
    ('pkrt', 'tourn_tablebreakup', 'This table breaks up. You will be seated at another table.'),
    ('pkrt', 'tourn_waitingfortables', 'Waiting for the other tables.'),
    ('pkrt', 'tournstartingbreak', 'The tournament is starting a break.'),
    ('pkrt', 'tourn_start_addon', 'The add-on period starts.'),
    ('pkrt', 'welcometofinaltable', 'Welcome to the final table!'),
    ('pkrt', 'waiting_for_players', 'Waiting for players'),
    -- players coming and going
    ('pkrt', 'chat_playerleft', '#name# left the table.'),
    ('pkrt', 'chat_playerjoin', '#name# joined the table.'),
    ('pkrt', 'chat_playermaderebuy', '#name# made a rebuy.'),
    ('pkrt', 'chat_playerrstt', '#name# reserved the seat.'),
    ('pkrt', 'chat_playerrstf', 'The seat reservation of #name# has ended.'),
    -- the deck
    ('pkrt', 'chat_nodeckcut', '#name# did not cut the deck.'),
    ('pkrt', 'chat_nodeckcut_timeout', '#name# did not cut the deck in time.'),
    ('pkrt', 'chat_deckcutpos', '#name# cuts the deck at card #pos#.'),
    ('pkrt', 'waiting_deck_cut', 'Waiting for the deck to be cut.'),
    ('pkrt', 'checking_for_duplicate_deck', 'Checking for a duplicate deck.'),
    ('pkrt', 'duplicate_deck_not_found', 'No duplicate deck found.'),
    ('pkrt', 'certifying_game', 'Certifying the game.'),
    ('pkrt', 'certification_complete', 'The game is certified.'),
    ('pkrt', 'certification_game_failed', 'The game could not be certified.'),
    -- all-in showdowns, bad beats and the jackpot; "#money#" ends in a blank
    ('pkrt', 'chatbox_winningchance', '#name#: #wchance#% winning chance'),
    ('pkrt', 'nbb_chat_mainpot', 'Main pot: #money#(#state#)'),
    ('pkrt', 'nbb_chat_sidepot', 'Side pot #potnr#: #money#(#state#)'),
    ('pkrt', 'nbb_gs_preflop', 'all-in pre-flop'),
    ('pkrt', 'nbb_gs_flop', 'all-in on the flop'),
    ('pkrt', 'nbb_gs_turn', 'all-in on the turn'),
    ('core', 'uknw', 'Unknown'),
    ('pkrt', 'chatbox_badbeatoccured', '#name# took a bad beat and gets #money# #pot#: winning chance #wchance#%, bad beat cutoff #bbcutoff#%.'),
    ('core', 'badbeatjackpothit', '#name# hits the bad beat jackpot and wins #money#!'),
    -- the players' moves
    ('pkrt', 'folds', '#name# folds'),
    ('pkrt', 'checks', '#name# checks'),
    ('pkrt', 'calls', '#name# calls #money#'),
    ('pkrt', 'bets', '#name# bets #money#'),
    ('pkrt', 'raises', '#name# raises to #money#'),
    ('pkrt', 'postsbb', '#name# posts the big blind #money#'),
    ('pkrt', 'postssb', '#name# posts the small blind #money#'),
    ('pkrt', 'postsbothb', '#name# posts both blinds #money#'),
    ('pkrt', 'postsante', '#name# posts the ante #money#'),
    ('pkrt', 'sitsout', '#name# sits out'),
    ('pkrt', 'chat_postsbringin', '#name# posts the bring-in #money#'),
    ('pkrt', 'chat_completeto', '#name# completes to #money#'),
    ('pkrt', 'mucks', '#name# mucks'),
    -- the hold'em deal and shown cards
    ('pkrt', 'shows', '#name# shows #cards# (#hand#)'),
    ('pkrt', 'chat_dealingdowncards', 'Dealing down cards.'),
    ('core', 'dealtto', 'Dealt to'),
    ('pkrt', 'chat_dealingflop', 'Dealing the flop: #card# #card2# #card3#'),
    ('pkrt', 'chat_dealingturn', 'Dealing the turn: #card#'),
    ('pkrt', 'chat_dealingriver', 'Dealing the river: #card#')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
