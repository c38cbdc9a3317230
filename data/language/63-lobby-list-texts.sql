-- English texts of the lobby's game lists: the column headers of the table,
-- tournament and sit-and-go lists (area "core", the icons column "lobby"),
-- the tool tips of the row icons (area "lobby", the beam "core"), the first
-- buy-in level of the filters ("core"), the sit-and-go states, the lines of
-- the tournament information ("core") and the voucher buy-in ("trnlobby").
-- Added for every language whose short name is "en"; a key that is already
-- there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('core', 'tablename', 'Table'),
    ('core', 'game', 'Game'),
    ('core', 'blinds', 'Blinds'),
    ('core', 'stakes', 'Stakes'),
    ('core', 'limit', 'Limit'),
    ('core', 'players', 'Players'),
    ('core', 'waiting', 'Waiting'),
    ('core', 'seatcount', 'Seats'),
    ('core', 'avgpot', 'Avg. Pot'),
    ('core', 'playersperflop', 'Plrs/Flop'),
    ('core', 'handsperhour', 'Hands/h'),
    ('core', 'beam', 'Beam: a pool of tables'),
    ('core', 'free', 'Free'),
    ('lobby', 'header_icons', ''),
    ('lobby', 'icon_speed', 'Fast table'),
    ('lobby', 'icon_cap', 'Capped buy-in'),
    ('lobby', 'icon_deepstack', 'Deep stacks'),
    ('lobby', 'icon_shortstack', 'Short stacks'),
    ('lobby', 'icon_nobadbeat', 'No bad-beat jackpot rake'),
    ('lobby', 'icon_nowinhand', 'No winning hand shown'),
    ('lobby', 'icon_badbeatjackpot', 'Bad-beat jackpot table'),
    ('core', 'date', 'Date'),
    ('core', 'tournamentname', 'Tournament'),
    ('core', 'trnregdlg_tournname', 'Sit & Go'),
    ('core', 'buyin', 'Buy-in'),
    ('core', 'status', 'Status'),
    ('core', 'finished', 'Finished'),
    ('core', 'trn_header_starts', 'Starts'),
    ('core', 'trn_header_regstarts', 'Registration starts'),
    ('trnlobby', 'voucher', 'Voucher'),
    ('lobby', 'icon_added', 'Added prize money'),
    ('lobby', 'icon_guaranteed', 'Guaranteed prize pool'),
    ('lobby', 'icon_rebuyaddon', 'Rebuys and add-on'),
    ('lobby', 'icon_satellite', 'Satellite'),
    ('lobby', 'icon_turbo', 'Turbo')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
