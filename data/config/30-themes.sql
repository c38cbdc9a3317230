-- The theme ids offered for each kind of theme: the shipped themes of each
-- kind (Resources/themes/<kind>/theme<id>); the general kind has two,
-- Classic (1) and Night (2).
INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES
  ('theme_general', '1,2'),
  ('theme_pokertable', '1'),
  ('theme_emoticons', '1'),
  ('theme_cartoonavatars', '1'),
  ('theme_dealer', '1'),
  ('theme_cardfaces', '1'),
  ('theme_cardback', '1'),
  ('theme_chips', '1');
