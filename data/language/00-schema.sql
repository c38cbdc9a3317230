-- The language database shipped in Contents/Resources. Areas and keys are
-- looked up in lower case, so they are stored in lower case.
CREATE TABLE tbl_availablelanguages (
  AVL_iID INTEGER PRIMARY KEY, -- language id
  AVL_cShort CHAR(8), -- short name, such as "en"
  AVL_cLong CHAR(64) -- name shown to the player
);

CREATE TABLE tbl_translations (
  TRL_AVL_iID INTEGER REFERENCES tbl_availablelanguages(AVL_iID), -- language id
  TRL_cArea CHAR(32), -- area, such as "core"
  TRL_cKey CHAR(128), -- key within the area
  TRL_cTranslation TEXT, -- the text, with #name# placeholders
  PRIMARY KEY(TRL_AVL_iID, TRL_cArea, TRL_cKey)
);
