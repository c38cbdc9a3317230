-- The configuration database shipped in Contents/Resources. The client reads
-- every row once at start-up; keys are matched in lower case.
CREATE TABLE tbl_config (
  COV_cKey CHAR(64) PRIMARY KEY, -- configuration key
  COV_cValue TEXT -- its value as text
);
