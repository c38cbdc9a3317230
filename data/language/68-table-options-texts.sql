-- English texts of the table's option pages: general table options, bet
-- slider, preferred seat, chat and player tags (areas "core", "pkrt",
-- "slidersettings", "chatoptions" and "playertagging"). Added for every
-- language whose short name is "en"; a key that another dialog already
-- brought is kept.
INSERT OR IGNORE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation)
SELECT l.AVL_iID, t.column1, t.column2, t.column3
FROM tbl_availablelanguages AS l,
  (VALUES
    -- page names
    ('slidersettings', 'slideroptions', 'Bet Slider'),
    ('core', 'preferred_seat', 'Preferred Seat'),
    -- general table options
    ('pkrt', 'options_game_freecheckwarning', 'Warn me before I fold when I could check'),
    ('pkrt', 'options_game_disablepopuptable', 'Do not bring a table to the front when it is my turn'),
    ('pkrt', 'options_game_showmybesthand', 'Show my best hand'),
    ('pkrt', 'savehh', 'Save my hand histories'),
    ('core', 'options_waitforbb', 'Wait for the big blind'),
    -- bet slider
    ('core', 'sb', 'Small Blinds'),
    ('slidersettings', 'slidersteps', 'Slider steps'),
    ('slidersettings', 'sliderbuttonconfig', 'Quick-bet buttons'),
    ('slidersettings', 'button1', 'Button 1'),
    ('slidersettings', 'button2', 'Button 2'),
    ('slidersettings', 'button3', 'Button 3'),
    ('slidersettings', 'preflop', 'Pre-flop'),
    ('slidersettings', 'postflop', 'Post-flop'),
    -- preferred seat
    ('core', 'preferred_seat_message', 'Choose where your own seat is shown at tables of each size.'),
    -- chat
    ('chatoptions', 'options_disableobserverchat', 'Hide the observers'' chat'),
    ('chatoptions', 'player_chat_disable_lbl', 'Hide the players'' chat'),
    ('chatoptions', 'dealer_chat_verbose_lbl', 'Dealer: everything'),
    ('chatoptions', 'dealer_chat_standard_lbl', 'Dealer: normal'),
    ('chatoptions', 'dealer_chat_summarized_lbl', 'Dealer: summary only'),
    ('chatoptions', 'dealer_chat_disable_lbl', 'Dealer: off'),
    ('chatoptions', 'card_sign_as_text', 'Show card suits as words'),
    -- player tags
    ('playertagging', 'tagdial_color', 'Colour'),
    ('playertagging', 'tag_description_header', 'Name'),
    ('core', 'restore_default', 'Restore defaults'),
    ('playertagging', 'restore_tags_header', 'Player tags'),
    ('playertagging', 'restore_tags_message', 'Give all ten tags their default colours and names again?')
  ) AS t
WHERE lower(l.AVL_cShort) = 'en';
