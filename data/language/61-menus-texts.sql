-- English texts of the scene's player menu, the deck cut and the table
-- plug-in's table, seat and docking menus. Added for every language whose
-- short name is "en"; a key that is already there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    -- the player menu under another player's seat
    ('pkrt', 'playermenu_notes', 'Notes'),
    ('pkrt', 'playermenu_addbuddy', 'Add buddy'),
    ('pkrt', 'playermenu_removebuddy', 'Remove buddy'),
    ('pkrt', 'playermenu_blockchat', 'Block chat'),
    ('pkrt', 'playermenu_unblockchat', 'Unblock chat'),
    ('pkrt', 'playermenu_more', 'More...'),
    -- the deck cut
    ('pkrt', 'selectdeckcut', 'Pick the card to cut the deck at (#sec#)'),
    ('pkrt', 'nodeckcut', 'No cut'),
    -- the table and seat menus
    ('autotopup', 'menu_autotopup', 'Auto top-up...'),
    ('pkrt', 'plrmenu_movehere', 'Move my seat here'),
    ('pkrt', 'hh_windowtitle', 'Hand history'),
    ('core', 'rebuy', 'Rebuy'),
    ('core', 'options_customavatar_changeavatar', 'Change avatar...'),
    ('core', 'playernotes', 'Player notes...'),
    ('core', 'nextbackground', 'Next background'),
    ('core', 'nextsubtheme', 'Next table look'),
    ('core', 'player', 'Player'),
    ('playertagging', 'playertagging', 'Tag player'),
    -- the docking menu, which nothing opens yet
    ('core', 'dockmenu', 'Docking'),
    ('core', 'docktop', 'Dock at the top'),
    ('core', 'dockbottom', 'Dock at the bottom'),
    ('core', 'dockleft', 'Dock on the left'),
    ('core', 'dockright', 'Dock on the right'),
    ('core', 'dock', 'Dock'),
    ('core', 'undock', 'Undock')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
