-- English texts of quick seating: the fallback dialog (areas "qlob" and
-- "lobby") and the quick lobby's selection area (area "qlob").
-- Added for every language whose short name is "en"; a key that is already
-- there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('qlob', 'header_quickseating', 'Quick Seat'),
    ('lobby', 'quickseating_nofreeseats', 'No table of your choice has a free seat.'),
    ('lobby', 'quickseating_countdown', 'Closes in #sec# s'),
    ('lobby', 'open_new_table', 'Open New Table'),
    ('qlob', 'ql_moneyswitch_header', 'Money'),
    ('qlob', 'ql_moneyswitch_real', 'Real'),
    ('qlob', 'ql_moneyswitch_play', 'Play'),
    ('qlob', 'ql_filterswitch_header', 'Filter'),
    ('qlob', 'ql_filterswitch_show', 'Show'),
    ('qlob', 'ql_filterswitch_hide', 'Hide'),
    ('qlob', 'ql_classic_display', 'Classic'),
    ('qlob', 'ql_quick_display', 'Quick'),
    ('qlob', 'ql_ringgames_header', 'Cash Games'),
    ('qlob', 'ql_tournaments_header', 'Tournaments'),
    ('qlob', 'ql_sngs_header', 'Sit & Go'),
    ('qlob', 'ql_beams_header', 'Beams'),
    ('qlob', 'ql_others_header', 'More'),
    ('qlob', 'ql_seatme', 'Seat Me'),
    ('qlob', 'ql_browsetables', 'Browse Tables'),
    ('qlob', 'ql_rg_gametype_header', 'Game'),
    ('qlob', 'ql_rg_limittype_header', 'Limit'),
    ('qlob', 'ql_rg_seats_header', 'Seats'),
    ('qlob', 'ql_rg_stakes_header', 'Stakes'),
    ('qlob', 'ql_rg_blinds_header', 'Blinds')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
