-- English texts of the message box buttons (area "core").
-- Added for every language whose short name is "en"; other dialogs name some
-- of these keys too, so a key that is already there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'core', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('ok', 'OK'),
    ('cancel', 'Cancel'),
    ('yes', 'Yes'),
    ('no', 'No'),
    ('netprocdlg_retry', 'Retry'),
    ('cashier', 'Cashier')
  ) AS t
WHERE l.AVL_cShort = 'en';
