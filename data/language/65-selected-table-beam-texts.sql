-- English texts of the selected table's player and waiting-list panel with
-- its table preview, the beam buy-in dialog and the beam panel that no
-- earlier file brings (the others, "AUTOTOPUP_ACTIVE" and "TABLE" among
-- them, come with the table's and the lobby core's texts). Added for every
-- language whose short name is "en"; a key that is already there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('core', 'chips', 'Chips'),
    ('core', 'place', 'Place'),
    ('core', 'beamsessioncount', 'Sessions'),
    ('core', 'beamregfailed_full', 'This beam is full at the moment. Please try again later.')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
