-- English texts of the second-generation lobby's filter bar and of the QML
-- lobby's information area that no earlier file brings. Added for every
-- language whose short name is "en"; a key that is already there is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    ('core', 'all', 'All'),
    ('core', 'pot_limit', 'Pot limit'),
    ('core', 'no_limit', 'No limit'),
    ('core', 'fixed_limit', 'Fixed limit'),
    ('core', 'onlyprivate', 'Private only'),
    ('core', 'hidefull', 'Hide full tables'),
    ('core', 'hideempty', 'Hide empty tables'),
    ('core', 'tables', 'Tables')
  ) AS t
WHERE l.AVL_cShort = 'en';
