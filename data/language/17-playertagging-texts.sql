-- English default names of the player tags (area "playertagging").
-- Added for every language whose short name is "en".
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, 'playertagging', t.column1, t.column2
FROM tbl_availablelanguages AS l,
  (VALUES
    ('playertagging_notag', 'No tag'),
    ('playertagging_tag1', 'Tag 1'),
    ('playertagging_tag2', 'Tag 2'),
    ('playertagging_tag3', 'Tag 3'),
    ('playertagging_tag4', 'Tag 4'),
    ('playertagging_tag5', 'Tag 5'),
    ('playertagging_tag6', 'Tag 6'),
    ('playertagging_tag7', 'Tag 7'),
    ('playertagging_tag8', 'Tag 8'),
    ('playertagging_tag9', 'Tag 9'),
    ('playertagging_tag10', 'Tag 10')
  ) AS t
WHERE l.AVL_cShort = 'en';
