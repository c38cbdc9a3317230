-- English texts of the buddy-list plug-in: its entries in the account and
-- seat menus, the window, the add-buddy dialog and its two error boxes.
-- Added for every language whose short name is "en"; a key that is already
-- there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('core', 'bl_header', 'Buddy List'),
    ('core', 'bl_add', 'Add to buddy list'),
    ('core', 'bl_remove', 'Remove from buddy list'),
    ('core', 'plrmenu_blockchat', 'Block chat'),
    ('core', 'player', 'Player'),
    ('core', 'ok', 'OK'),
    ('core', 'cancel', 'Cancel'),
    ('blst', 'bl_hideme', 'Hide me from other buddy lists'),
    ('blst', 'bl_online', 'Online: #count#'),
    ('blst', 'bl_offline', 'Offline: #count#'),
    ('blst', 'plrmenu_addtobuddylist', 'Add buddy'),
    ('blst', 'cashier_nname', 'Nickname'),
    ('blst', 'error_addbuddy', '#name# could not be added to your buddy list.'),
    ('blst', 'error_addbuddyon', '#name# is already on your buddy list.')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
