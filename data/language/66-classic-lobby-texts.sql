-- English texts of the classic lobby window that no earlier file brings: the
-- cashier figures, the VIP levels, the footer's buttons, the tournament
-- caption of the selection button and the title bar's clock. Added for every
-- language whose short name is "en"; a key that is already there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('core', 'bankroll', 'Balance'),
    ('core', 'rakepoints', 'Points'),
    ('core', 'pmpokerpoints', 'Play points'),
    ('core', 'bl_header', 'Buddy List'),
    ('core', 'handrep', 'Live Support'),
    ('core', 'termsofuse', 'Terms of Use'),
    ('core', 'specialbutton1_text', 'Promotions'),
    ('core', 'specialbutton2_text', 'Tournaments'),
    ('core', 'specialbutton3_text', 'Rewards'),
    ('core', 'specialbutton4_text', 'Community'),
    ('core', 'vip_level0', 'Member'),
    ('core', 'vip_level1', 'Bronze'),
    ('core', 'vip_level2', 'Silver'),
    ('core', 'vip_level3', 'Gold'),
    ('core', 'vip_level4', 'Platinum'),
    ('core', 'vip_level5', 'Diamond'),
    ('core', 'vip_level6', 'Black'),
    ('core', 'tournamentinfo', 'Tournament Lobby'),
    ('core', 'time', 'Time'),
    ('blst', 'cashier_nname', 'Nickname'),
    ('blst', 'vip_level', 'VIP level')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
