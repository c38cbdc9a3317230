-- The configuration rows of this installation. The room's game server and web
-- services run on this machine (127.0.0.1); tests that need other addresses
-- or ports write rows of their own into a copy of this database. Values that
-- are not listed keep the client's built-in defaults.
--
-- Pages that open by themselves (message of the day, announcement and promotion
-- pages) are left empty, and so are the two links that would move the login
-- and the options to web pages.

-- product
INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES
  ('productname', 'Kestrova'),
  ('copyrightyear', '2026');

-- the single-instance guard: a second start of the client on this machine
-- finds this port of 127.0.0.1 taken and ends
INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES
  ('semaphoreport', '29190');

-- where the player's own seat is drawn, by seat count: the place of the
-- table's seat layout nearest the bottom edge (0-based in the layout's seat
-- order), so the player sees the table from below; the player may choose
-- another place in the options (three seats keep the table as it comes:
-- 255, no place)
INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES
  ('preferredseat2', '1'),
  ('preferredseat3', '255'),
  ('preferredseat4', '2'),
  ('preferredseat5', '2'),
  ('preferredseat6', '3'),
  ('preferredseat7', '3'),
  ('preferredseat8', '4'),
  ('preferredseat9', '4'),
  ('preferredseat10', '5');

-- game server: host, ":" and its ports separated by ","
INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES
  ('clientip_1', '127.0.0.1:29100');

-- web services
INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES
  ('link_webserver', 'http://127.0.0.1:29180/webrequest?tag1=%TAG1%&tag2=%TAG2%'),
  ('link_encryptionkey_add', 'http://127.0.0.1:29180/encryptionkey/add'),
  ('link_encryptionkey_update', 'http://127.0.0.1:29180/encryptionkey/update'),
  ('link_settingssync', 'http://127.0.0.1:29180/settingssync'),
  ('playerpicture_link', 'http://127.0.0.1:29180/avatars/');

-- web pages. The account's pages open in the client's browser window
-- "account", the rules, news, help and about pages in its window "info"; the
-- cashier's pages, live support, sign-up, the forgotten password, the network
-- status and the website open in the system's browser.
INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES
  ('link_website', 'http://127.0.0.1:29180/'),
  ('link_signup', 'http://127.0.0.1:29180/signup'),
  ('link_forgotpwd', 'http://127.0.0.1:29180/forgotpassword'),
  ('link_deposit', 'http://127.0.0.1:29180/account/deposit'),
  ('link_cashout', 'http://127.0.0.1:29180/account/cashout'),
  ('link_cashier', 'http://127.0.0.1:29180/account/cashier'),
  ('link_gotomyaccount', 'window[account]:http://127.0.0.1:29180/account'),
  ('link_myaccount_changepwd', 'window[account]:http://127.0.0.1:29180/account/password'),
  ('link_myaccount_changeemail', 'window[account]:http://127.0.0.1:29180/account/email'),
  ('link_myaccount_hhoverview', 'window[account]:http://127.0.0.1:29180/account/handhistories'),
  ('link_upgradeaccount', 'window[account]:http://127.0.0.1:29180/account/upgrade'),
  ('link_uploadcustomavatar', 'window[account]:http://127.0.0.1:29180/account/avatar'),
  ('link_gamerules_general', 'window[info]:http://127.0.0.1:29180/rules'),
  ('link_gamerules_holdem', 'window[info]:http://127.0.0.1:29180/rules/holdem'),
  ('link_gamerules_omaha', 'window[info]:http://127.0.0.1:29180/rules/omaha'),
  ('link_gamerules_omaha_hilo', 'window[info]:http://127.0.0.1:29180/rules/omaha-hilo'),
  ('link_gamerules_7card', 'window[info]:http://127.0.0.1:29180/rules/sevencardstud'),
  ('link_gamerules_tournaments', 'window[info]:http://127.0.0.1:29180/rules/tournaments'),
  ('link_news', 'http://127.0.0.1:29180/news'),
  ('link_news_newsletter', 'window[info]:http://127.0.0.1:29180/news/newsletter'),
  ('link_news_newsletterarchiv', 'window[info]:http://127.0.0.1:29180/news/newsletter/archive'),
  ('link_news_tournaments', 'window[info]:http://127.0.0.1:29180/news/tournaments'),
  ('link_others', 'http://127.0.0.1:29180/games'),
  ('link_playerclub', 'window[info]:http://127.0.0.1:29180/playerclub'),
  ('link_playerclub_conditions', 'window[info]:http://127.0.0.1:29180/playerclub/conditions'),
  ('link_tellafriend', 'window[info]:http://127.0.0.1:29180/tellafriend'),
  ('link_tellafriend_conditions', 'window[info]:http://127.0.0.1:29180/tellafriend/conditions'),
  ('link_aboutus_terms', 'window[info]:http://127.0.0.1:29180/about/terms'),
  ('link_aboutus_licence', 'window[info]:http://127.0.0.1:29180/about/licence'),
  ('link_aboutus_security', 'window[info]:http://127.0.0.1:29180/about/security'),
  ('link_aboutus_privacy', 'window[info]:http://127.0.0.1:29180/about/privacy'),
  ('link_aboutus_fairgames', 'window[info]:http://127.0.0.1:29180/about/fairgames'),
  ('link_info_aboutus', 'window[info]:http://127.0.0.1:29180/about'),
  ('link_help_contactus', 'window[info]:http://127.0.0.1:29180/help/contact'),
  ('link_help_sitemap', 'window[info]:http://127.0.0.1:29180/help/sitemap'),
  ('link_help_faq', 'window[info]:http://127.0.0.1:29180/help/faq'),
  ('link_livesupport', 'http://127.0.0.1:29180/help/livesupport'),
  ('link_netstatus', 'http://127.0.0.1:29180/status'),
  ('link_community_login', 'window[info]:http://127.0.0.1:29180/community/login'),
  ('link_community_forum', 'window[info]:http://127.0.0.1:29180/community/forum'),
  ('link_community_events', 'window[info]:http://127.0.0.1:29180/community/events'),
  ('link_gamehistory', 'http://127.0.0.1:29180/account/gamehistory?game=%GAMEID%'),
  ('link_bbj', 'http://127.0.0.1:29180/badbeatjackpot'),
  ('link_beaminfo', 'http://127.0.0.1:29180/beams'),
  ('link_tournament', 'http://127.0.0.1:29180/tournament?id=%TOURNID%'),
  ('link_trnprizes', 'http://127.0.0.1:29180/tournament/prizes?id=%TOURNID%'),
  ('link_trnlevels', 'http://127.0.0.1:29180/tournament/levels?id=%TOURNID%');

-- the buy-in dialog: play-money tables offer more play chips instead of the
-- cashier, and a seat whose table rating lies outside the player's level
-- asks first; one row a rating level: level(below, above) tolerated
INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES
  ('requestmoreplaymoney', 'true'),
  ('tablerating_warning', '0(0,5),1(1,0),2(2,0),3(3,0),4(4,0),5(5,0)');

-- the game-type buttons above the lobby's list, one entry a button:
--   default filter number ":" caption key, then up to six filter buttons, each
--   {(list kind)(games)(money)(limits)(extra)(mixed)(caption key)} or
--   {(link)(caption key)}; a field is written as the sum of its bits.
-- List kinds: 1 tables, 2 sit-and-gos, 3 tournaments, 4 beams. Games: 1 hold'em,
-- 2 omaha, 4 omaha hi-lo, 8 seven card stud, 16 stud hi-lo, 32 badugi, 64 2-7,
-- 128 five card, 256 seven card choice. Money: 1 real, 2 play, 4 euro.
-- Limits: 1 no limit, 2 pot limit, 4 fixed limit. Mixed 1 shows the game column.
INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES
  ('gametype01', '1:GT_HOLDEM{(1)(1)(1,2,4)(1)(0)(0)(GF_NOLIMIT)}{(1)(1)(1,2,4)(2)(0)(0)(GF_POTLIMIT)}{(1)(1)(1,2,4)(4)(0)(0)(GF_FIXEDLIMIT)}{(1)(1)(1,2,4)(1,2,4)(0)(0)(GF_ALLLIMITS)}'),
  ('gametype02', '1:GT_OMAHA{(1)(2,4)(1,2,4)(1,2,4)(0)(1)(GF_ALLOMAHA)}{(1)(2)(1,2,4)(1,2,4)(0)(0)(GF_OMAHA)}{(1)(4)(1,2,4)(1,2,4)(0)(0)(GF_OMAHAHILO)}'),
  ('gametype03', '1:GT_7CARDSTUD{(1)(8,16)(1,2,4)(1,2,4)(0)(1)(GF_ALLSTUD)}{(1)(8)(1,2,4)(1,2,4)(0)(0)(GF_7CARDSTUD)}{(1)(16)(1,2,4)(1,2,4)(0)(0)(GF_7CARDSTUDHILO)}'),
  ('gametype04', '1:GT_DRAW{(1)(32,64,128,256)(1,2,4)(1,2,4)(0)(1)(GF_ALLDRAW)}{(1)(32)(1,2,4)(1,2,4)(0)(0)(GF_BADUGI)}{(1)(64)(1,2,4)(1,2,4)(0)(0)(GF_2TO7)}{(1)(128)(1,2,4)(1,2,4)(0)(0)(GF_5CARD)}{(1)(256)(1,2,4)(1,2,4)(0)(0)(GF_7CARDCHOICE)}'),
  ('gametype05', '1:GT_TOURNAMENTS{(3)(1,2,4,8,16,32,64,128,256)(1,2,4)(1,2,4)(0)(0)(GF_TOURNAMENTS)}'),
  ('gametype06', '1:GT_SITANDGOS{(2)(1,2,4,8,16,32,64,128,256)(1,2,4)(1,2,4)(0)(0)(GF_SITANDGOS)}'),
  ('gametype07', '1:GT_GAMERULES{(http://127.0.0.1:29180/rules)(GF_RULES_GENERAL)}{(http://127.0.0.1:29180/rules/holdem)(GF_RULES_HOLDEM)}{(http://127.0.0.1:29180/rules/omaha)(GF_RULES_OMAHA)}{(http://127.0.0.1:29180/rules/sevencardstud)(GF_RULES_7CARD)}{(http://127.0.0.1:29180/rules/tournaments)(GF_RULES_TOURNAMENTS)}'),
  ('gametype08', '1:GT_BEAMS{(4)(1,2,4,8,16,32,64,128,256)(1,2,4)(1,2,4)(0)(0)(GF_ALLBEAMS)}');

-- the quick lobby's ring-game tree, the members of one JSON object a value:
-- game tag -> limit ("NL", "PL", "FL") -> its seat counts, and a text whose
-- first letter "B" says the stakes are blinds; the games and seat counts of
-- the local room's tables. Then the one game-type button of each other
-- quick section, by its key.
INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES
  ('quickringgames01', '"HOLD":{"NL":[2,6,9,10,"B"],"FL":[10,"B"]}'),
  ('quickringgames02', '"OMNM":{"PL":[6,9,"B"]},"OMHL":{"PL":[6,"B"]}'),
  ('quickringgames03', '"7CNM":{"FL":[8,"B"]},"7CHO":{"FL":[8,"B"]}'),
  ('quickringgames04', '"BADU":{"FL":[6,"B"]},"2TO7":{"FL":[6,"B"]},"5CAR":{"PL":[6,"B"]}'),
  ('quicktournaments01', 'gametype05'),
  ('quicksngs01', 'gametype06'),
  ('quickbeams01', 'gametype08'),
  ('quickothers01', 'gametype07');

-- the small filter bar's ring-game presets: the blinds levels (0-based, of
-- 18) that end each range but the last, giving five ranges. The levels are
-- the installation's money, chips in one of play money only: up to 5/10,
-- 10/20 to 25/50, 50/100 to 100/200, 200/400 to 500/1,000, and 1,000/2,000
-- up; each of the room's stakes falls in one of them (none between two
-- levels), and the top one holds its 2,500/5,000.
INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES
  ('filterringgamess', '2,5,7,11');

-- the same for sit-and-goes and tournaments: the buy-in levels (0-based, of
-- 11) that end each range but the last. In chips the levels stop at 500, and
-- the room's buy-ins run to 10,000: up to 100 (the freerolls with them) and
-- 200 up, two buttons that read whole beside the hide boxes (their texts,
-- "sf_sng_1" and "sf_sng_2", name an open end each).
INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES
  ('filtersitandgoss', '8'),
  ('filtertournamentss', '8');

-- the table's option pages: the best-hand display exists, waiting for the
-- big blind is on by default and the player may choose it, and the player
-- may choose whether observers' chat shows
INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES
  ('mybesthand', 'true'),
  ('optionwaitforbbdef', 'true'),
  ('optionwaitforbbdefselectable', 'true'),
  ('optionobserverchatselectable', 'true');

-- the lobby: the widget lobby window (classic, with the quick selection as
-- the second choice, the QML lobby as the third and the second-generation
-- QML lobby as the fourth), with the bad beat jackpot beside the
-- announcement; the second-generation lobby's menu offers all four game
-- kinds, each filter bar shows its game, limit and seat boxes and its
-- options (beams have no private tables), and a logged-in player's
-- balances are asked for every 30 seconds
INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES
  ('pokerlobbytype', 'classic;quick;qml;qml2'),
  ('displaybadbeatjackpot', 'true'),
  ('lobbygametypeconfig', '{"ringgame": {"visible": true, "gametypeholdem": true, "gametypeomaha": true, "gametypeomahahilo": true, "gametype7cardstud": true, "gametype7cardchoice": true, "gametypebadugi": true, "gametype2to7": true, "limittypepl": true, "limittypenl": true, "limittypefl": true, "seatcount10plus": true, "seatcount7to10": true, "seatcount3to6": true, "seatcountheadsup": true, "hidecap": true, "hidenbb": true, "onlyprivate": true, "hidefull": true, "hideempty": true}, "beam": {"visible": true, "gametypeholdem": true, "gametypeomaha": true, "gametypeomahahilo": true, "gametype7cardstud": true, "gametype7cardchoice": true, "gametypebadugi": true, "gametype2to7": true, "limittypepl": true, "limittypenl": true, "limittypefl": true, "seatcount10plus": true, "seatcount7to10": true, "seatcount3to6": true, "seatcountheadsup": true, "hidecap": true, "hidenbb": true, "onlyprivate": false, "hidefull": true, "hideempty": true}, "trn": {"visible": true, "gametypeholdem": true, "gametypeomaha": true, "gametypeomahahilo": true, "gametype7cardstud": true, "gametype7cardchoice": true, "gametypebadugi": true, "gametype2to7": true, "limittypepl": true, "limittypenl": true, "limittypefl": true, "seatcount10plus": true, "seatcount7to10": true, "seatcount3to6": true, "seatcountheadsup": true, "hiderunning": true, "hidefinished": true, "hideannounced": true}, "sng": {"visible": true, "gametypeholdem": true, "gametypeomaha": true, "gametypeomahahilo": true, "gametype7cardstud": true, "gametype7cardchoice": true, "gametypebadugi": true, "gametype2to7": true, "limittypepl": true, "limittypenl": true, "limittypefl": true, "seatcount10plus": true, "seatcount7to10": true, "seatcount3to6": true, "seatcountheadsup": true, "hiderunning": true, "hidefinished": true, "hideannounced": true}}'),
  ('cashierreload', '30');

-- a tournament shown in a lobby's tournament panel asks for its details
-- again every 30 seconds; its web links are the local room's pages
INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES
  ('trnlobbywidgetreload', '30');

-- the QML lobby's announcement panel: the jackpot and today's text change
-- places every 12 seconds; the announcement page keeps the panel's full
-- size, the text stands a little narrower and lower so its frame shows
INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES
  ('topadvertisementswaptime', '12'),
  ('announcementsizes', '{"webwindow": {"width": 390, "height": 97}, "textwindow": {"width": 380, "height": 87}}');
