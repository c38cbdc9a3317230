-- English texts of the lobby core: the quick-seat failures (area "qlob"),
-- the waiting-list refusals (area "pkrt") and the selected table's labels
-- and buttons (areas "core" and "qlob").
-- Added for every language whose short name is "en"; a key that is already
-- there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('qlob', 'quickseating_failed', 'Quick Seat'),
    ('qlob', 'quickseating_failed_nta', 'No table matches your selection at the moment.'),
    ('qlob', 'quickseating_failed_invalidsel', 'Your selection is not valid.'),
    ('qlob', 'quickseating_failed_unknown', 'Quick seating failed for an unknown reason.'),
    ('qlob', 'quickseating_failed_tmto', 'You already sit at as many tables as you may.'),
    ('qlob', 'quickseating_failed_nlgn', 'Please log in to take a seat.'),
    ('qlob', 'quickseating_failed_opentable', 'No new table could be opened for your selection.'),
    ('qlob', 'quickseating_failed_wl', 'You could not join the waiting list for your selection.'),
    ('qlob', 'ql_seatme', 'Seat Me'),
    ('pkrt', 'join_waitinglist', 'Join Waiting List'),
    ('pkrt', 'waitlist_join_fail', 'You could not join the waiting list of this table.'),
    ('pkrt', 'leave_waitinglist', 'Leave Waiting List'),
    ('pkrt', 'waitlist_leave_fail', 'You could not leave the waiting list of this table.'),
    ('core', 'waiting', 'Waiting'),
    ('core', 'join', 'Join'),
    ('core', 'leave', 'Leave'),
    ('core', 'trn_button_viewtable', 'View Table')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
