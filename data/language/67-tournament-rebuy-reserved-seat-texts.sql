-- English texts of the tournament rebuy and add-on dialog and of the
-- reserved seat dialog. Added for every language whose short name is "en";
-- a key that is already there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('refresh', 'Refresh'),
    ('tournaddonrebuydlg_costaddon', 'Add-on: #chips# chips for #money#'),
    ('tournaddonrebuydlg_costboth', 'Add-on and rebuy: #chips# chips for #money#')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';

INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'pkrt', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('tourn_rebuy_lbl', 'One rebuy: #chips# chips for #cost#'),
    ('tourn_rebuy_rebuy_lbl', 'Two rebuys: #chips# chips for #cost#'),
    ('resseatdlg_takeseat', 'Take the seat'),
    ('resseatdlg_think', 'Let me think'),
    ('resseatdlg_takeofflist', 'Leave the waiting list'),
    ('resseatdlg_time', 'The seat is kept for you #sec# more seconds.'),
    ('resseatdlg_seatontable', 'A seat is free for you at this table:')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';

INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'trnlobby', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('addon', 'Add-on')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
