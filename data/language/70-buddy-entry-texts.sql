-- English texts of a buddy's entry in the buddy list: the tool tips of its
-- block and unblock buttons and the question before a buddy is removed.
-- Added for every language whose short name is "en"; a key that is already
-- there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('core', 'bl_block', 'Block this buddy'),
    ('core', 'bl_unblock', 'Unblock this buddy'),
    ('core', 'buddy_list_remove_confirm', 'Do you really want to remove #buddyNick# from your buddy list?')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
