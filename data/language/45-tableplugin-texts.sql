-- English texts of the table windows: connecting, connection quality, leaving,
-- and the server's connect and seat reason codes. Added for every language
-- whose short name is "en"; a key that is already there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('error_dialog_title', 'Error'),
    ('areyousure_title', 'Are you sure?'),
    ('connect_to_table', 'Connecting to table ##tableid#...'),
    ('blinds', 'Blinds'),
    ('convg', 'very good connection'),
    ('cong', 'good connection'),
    ('conp', 'poor connection'),
    ('disconnected', 'disconnected'),
    ('tful', 'The table is full.'),
    ('tnex', 'The table does not exist any more.'),
    ('nlgn', 'Please log in first.'),
    ('pins', 'You are already seated at this table.'),
    ('nmny', 'You do not have enough money.')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';

INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'pkrt', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('noac', 'You have no access to this table.'),
    ('lost_sitandgo_seat', 'You lost your seat at the sit and go.'),
    ('remainedin_sitandgo_seat', 'You remain seated at the sit and go.'),
    ('areyousure_leavetable', 'Do you really want to leave the table #name# (#tid#)?'),
    ('tableinfo_unreadable', 'The table cannot be shown.'),
    ('tableinfo_unreadable_close', 'The table cannot be shown: its information could not be read. Close the window?')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
