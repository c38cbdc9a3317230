/*
 * Drives the CPokerTableConfig singleton with table configuration files written on the fly and
 * checks the records, stored selections, preview layouts and signals that result. A case usually
 * calls Load(), which writes the file of theme 2 and reloads, then reads the configuration back or
 * looks into the settings table through Stored(). The configuration, the settings and the current
 * theme outlive each case, so a case has to load what it needs and can't count on a clean start.
 * Only shippedTable() looks at theme 1 and therefore has to run before init() switches to theme 2
 * for good.
 */
#include "AssetThemes.h"
#include "CPokerTableConfig.h"
#include "CSettings.h"
#include "CTestStores.h"
#include "CThemeContainer.h"
#include "CThemeReloader.h"
#include "SessionLogin.h"
#include "Themes.h"
#include "TranslationFixture.h"

#include <QSignalSpy>
#include <QTest>

// Lets QTest carry a QList of this enum in a data column, as avatarDisplayModes_data() does.
Q_DECLARE_METATYPE(CUserInfo::EAvatarDisplayMode)

// Theme 2's tableconfig.xml is written by each case; the player "demo" is
// logged in, so the selections are stored for him.
namespace {
// The same number is spelled out in the settings keys, such as "2" and "selbackground[2]", so it
// can't be changed here alone.
const int TestTheme = 2;

QString Dir()
{
    return AssetThemes::Dir("pokertable", TestTheme);
}

// The number in each name and path is the entry's index: Backgrounds(2) gives bg0 with p0.png and
// bg1 with p1.png. That lets a case tell from the name which index was picked.
QByteArray Backgrounds(int count)
{
    QByteArray bgs = "<bgs>";
    for (int i = 0; i < count; ++i)
        bgs += "<bg name='bg" + QByteArray::number(i) + "' path='p" + QByteArray::number(i) + ".png'/>";
    return bgs + "</bgs>";
}

// Puts the children into a root element, replaces theme 2's file and reloads at once. False means
// only that the file could not be written; content the configuration rejects still gives true.
bool Load(const QByteArray& children)
{
    if (!ThemeFiles::Write(Dir() + QStringLiteral("/tableconfig.xml"), "<?xml version='1.0'?><t>" + children + "</t>"))
        return false;
    CPokerTableConfig::GetInstance()->ReloadConfig();
    return true;
}

// The stored value of a selection after the settings were written out.
QString Stored(const QString& key)
{
    // Changes wait in a queue, so without this save the query would read an older value or none.
    CSettings::GetInstance()->slot_SaveSettings(true);
    const QList<QStringList> rows = TestStores::Query(
        Pathes::SettingsDB(),
        QStringLiteral("SELECT URS_cValue FROM tbl_settings WHERE URS_cUser = 'demo' AND URS_cArea = 'tableconfig' "
                       "AND URS_cKey = ?"),
        {key});
    // A marker that no index can equal, so a missing row shows up as such in a failed comparison.
    return rows.isEmpty() ? QStringLiteral("<none>") : rows.first().value(0);
}

// Records the configuration's three signals in the order they come.
struct SOrder
{
    QStringList names;
    // The connections end with this object. Being declared after names it is destroyed first, so
    // no signal can reach a lambda whose list has already gone.
    QObject context;
    explicit SOrder(CPokerTableConfig* p)
    {
        QObject::connect(p, &CPokerTableConfig::signal_BackgroundChanged, &context, [this]() { names << "background"; });
        QObject::connect(p, &CPokerTableConfig::signal_SubThemeChanged, &context, [this]() { names << "subtheme"; });
        QObject::connect(p, &CPokerTableConfig::signal_TableConfigChanged, &context,
                         [this]() { names << "tableconfig"; });
    }
};
} // namespace

class TestPokerTableConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Has to stay the first case, since slots run in the order of their declaration and init()
    // never goes back to theme 1.
    void shippedTable();
    void storedSelectionAndNext();
    void storedSelectionOutOfRange();
    void singleSubThemeIsSilent();
    void recordsAndPaths();
    void cartoonAvatarSeats_data();
    void cartoonAvatarSeats();
    void avatarDisplayModes_data();
    void avatarDisplayModes();
    void everyReloadSignalsInOrder();
    void ownWriteIsNotReentered();
    void previewLayouts_data();
    void previewLayouts();
    void previewEntriesOutOfRange();
    void previewStyleSheet();
    void missingOrBrokenFile_data();
    void missingOrBrokenFile();

private:
    CTranslationFixture m_Fixture;
};

void TestPokerTableConfig::initTestCase()
{
    // Both table themes the cases use, 1 and 2, are named in the prepared settings.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {},
                              {QStringLiteral("theme_pokertable=1,2")}));
    QVERIFY(AssetThemes::Make("pokertable", TestTheme));
    QVERIFY(m_Fixture.Start(2));
    // Comes before any selection is made, because Stored() looks for rows of this user only.
    SessionLogin::LogIn(QStringLiteral("demo"));
    // Theme 1 is chosen before the configuration is first asked for below, so that shippedTable()
    // finds it loaded.
    CSettings::GetInstance()->SetThemePokerTable(1, nullptr, false);
    CPokerTableConfig::GetInstance();
}

void TestPokerTableConfig::init()
{
    // This one case wants the theme set in initTestCase().
    if (QByteArray(QTest::currentTestFunction()) == "shippedTable")
        return;
    // Only the first case after shippedTable() gets in here. Later ones find theme 2 already set,
    // and waiting for a signal without a change would run into the timeout.
    if (Themes::PokerTable()->GetThemeID() != TestTheme) {
        // The spy is set up before the switch, so a signal sent during SetThemeID() is counted as
        // well.
        QSignalSpy reloaded(CPokerTableConfig::GetInstance(), &CPokerTableConfig::signal_TableConfigChanged);
        Themes::PokerTable()->SetThemeID(TestTheme);
        QTRY_VERIFY_WITH_TIMEOUT(reloaded.count() > 0, 10000);
    }
}

void TestPokerTableConfig::cleanupTestCase()
{
    // The configuration goes first and pending events are run while the fixture's settings and
    // themes are still there; only then is the fixture finished.
    CPokerTableConfig::DestroyInstance();
    SpinEventLoop();
    m_Fixture.Finish();
}

void TestPokerTableConfig::shippedTable()
{
    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    // Fails at once if another case ran earlier and left theme 2 behind, which would make the
    // numbers below meaningless.
    QCOMPARE(Themes::PokerTable()->GetThemeID(), 1);
    QCOMPARE(pConfig->GetBackgroundCount(), 3);
    QCOMPARE(pConfig->GetSubThemeCount(), 2);
    for (int i = 0; i < pConfig->GetBackgroundCount(); ++i) {
        QVERIFY(QFileInfo(pConfig->GetBackground(i)->strPath).isFile());
        QVERIFY(QFileInfo(pConfig->GetBackground(i)->strPreview).isFile());
        QVERIFY(!pConfig->GetBackgroundName(i).isEmpty());
    }
    for (int i = 0; i < pConfig->GetSubThemeCount(); ++i)
        QVERIFY(QFileInfo(pConfig->GetSubTheme(i)->strPreview).isFile());
    QCOMPARE(pConfig->GetSubTheme(1)->strElementId, QStringLiteral("compact"));
    // The extra parentheses keep the commas of the braced list from being read as further macro
    // arguments.
    QCOMPARE(pConfig->GetAvatarDisplayModes(),
             (QList<CUserInfo::EAvatarDisplayMode>{CUserInfo::ADM_CartoonAvatars, CUserInfo::ADM_CustomAvatars,
                                                   CUserInfo::ADM_NoAvatars}));
    // For every table size the seats must all be different. A size without an entry of its own
    // would come back as zeros, such as 0 0 0 for 3, and shrink to a set of one.
    for (unsigned char seats = 2; seats <= 10; ++seats) {
        const QList<unsigned char> positions = pConfig->GetCartoonAvatarSeats(seats);
        QCOMPARE(positions.size(), int(seats));
        QCOMPARE(QSet<unsigned char>(positions.begin(), positions.end()).size(), int(seats));
    }
    QVERIFY(pConfig->UsePlayerBoxes());
    QCOMPARE(pConfig->GetPreviewLayoutPath(), QStringLiteral(":/res/config/tableviewoval.xml"));
    QVERIFY(pConfig->GetPreviewStyleSheet().contains(QLatin1String("QPushButton")));
    // Comments are expected to be stripped from the style sheet when it is loaded.
    QVERIFY(!pConfig->GetPreviewStyleSheet().contains(QLatin1String("/*")));
}

void TestPokerTableConfig::storedSelectionAndNext()
{
    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    QVERIFY(Load(Backgrounds(3)));
    // Stored by someone else: the configuration reloads and takes it.
    CSettings::GetInstance()->SetSelBackgroundByKey(QStringLiteral("2"), 1, nullptr, false);
    // No reload was asked for here: the changed setting alone made the configuration take index 1.
    QCOMPARE(pConfig->GetSelectedBackground(), 1);
    // An index of -1 stands for the selected entry.
    QCOMPARE(pConfig->GetBackground(-1)->hshNames.value(QStringLiteral("en")), QStringLiteral("bg1"));

    // Created after the change from outside, so only the signals of NextBackground() are counted.
    QSignalSpy changed(pConfig, &CPokerTableConfig::signal_BackgroundChanged);
    pConfig->NextBackground();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(pConfig->GetBackgroundName(-1), QStringLiteral("bg2"));
    // The key carries the theme id in brackets, so each theme keeps a selection of its own.
    QCOMPARE(Stored(QStringLiteral("selbackground[2]")), QStringLiteral("2"));
    pConfig->NextBackground();
    QCOMPARE(changed.count(), 2);
    // Of three backgrounds 2 was the last, so the next one wraps round to 0.
    QCOMPARE(pConfig->GetSelectedBackground(), 0);
    QCOMPARE(Stored(QStringLiteral("selbackground[2]")), QStringLiteral("0"));
    // The settings object and the table must agree, not just the configuration.
    QCOMPARE(CSettings::GetInstance()->GetSelBackgroundByKey(QStringLiteral("2")), 0);
}

void TestPokerTableConfig::storedSelectionOutOfRange()
{
    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    QVERIFY(Load(Backgrounds(2)));
    // Index 5 is past the two backgrounds and -3 is below zero. Both must fall back to 0.
    CSettings::GetInstance()->SetSelBackgroundByKey(QStringLiteral("2"), 5, nullptr, false);
    CSettings::GetInstance()->SetSelSubThemeByKey(QStringLiteral("2"), -3, nullptr, false);
    QCOMPARE(pConfig->GetSelectedBackground(), 0);
    QCOMPARE(pConfig->GetSelectedSubTheme(), 0);
    // The fallback is also written back, so the bad index does not return at the next start.
    QCOMPARE(Stored(QStringLiteral("selbackground[2]")), QStringLiteral("0"));
    QCOMPARE(Stored(QStringLiteral("selsubtheme[2]")), QStringLiteral("0"));
    // An index past the end gives the selected entry and not a null pointer; here that is bg0.
    QCOMPARE(pConfig->GetBackground(7)->hshNames.value(QStringLiteral("en")), QStringLiteral("bg0"));
}

void TestPokerTableConfig::singleSubThemeIsSilent()
{
    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    // One sub-theme and no backgrounds, so in both lists the next entry is the current one.
    QVERIFY(Load("<subthemes><subtheme name='only' elementid='e1'/></subthemes>"));
    QSignalSpy changed(pConfig, &CPokerTableConfig::signal_SubThemeChanged);
    // The queue may hold writes of earlier steps, so the count is compared with this start value
    // and not with 0.
    const int queued = CSettings::GetInstance()->GetQueuedCount();
    pConfig->NextSubTheme();
    pConfig->NextBackground();
    QCOMPARE(changed.count(), 0);
    // Stepping to the same entry must not queue a write either.
    QCOMPARE(CSettings::GetInstance()->GetQueuedCount(), queued);
    QCOMPARE(pConfig->GetSubThemeName(-1), QStringLiteral("only"));
}

void TestPokerTableConfig::recordsAndPaths()
{
    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    // Holds two <bgs> blocks, entries with missing attributes and an unknown element. The blocks
    // add up to 3 + 1 = 4 backgrounds, while <other/> is skipped.
    QVERIFY(Load("<bgs><bg name='Felt' path='f.png' preview='fp.png'/><bg path='g.png'/><bg/><other/></bgs>"
                 "<subthemes><subtheme name='S' elementid='x/y' preview='s.png'/><subtheme/></subthemes>"
                 "<bgs><bg name='Late'/></bgs>"));
    QCOMPARE(pConfig->GetBackgroundCount(), 4);
    QCOMPARE(pConfig->GetBackground(0)->strPath, Dir() + QStringLiteral("/f.png"));
    QCOMPARE(pConfig->GetBackground(0)->strPreview, Dir() + QStringLiteral("/fp.png"));
    // A missing attribute stays empty. Were the theme directory put in front regardless, the
    // result would look like a path that exists.
    QCOMPARE(pConfig->GetBackground(1)->strPreview, QString());
    QCOMPARE(pConfig->GetBackground(2)->strPath, QString());
    QCOMPARE(pConfig->GetBackgroundName(2), QString());
    QCOMPARE(pConfig->GetBackgroundName(3), QStringLiteral("Late"));
    // An element id is no path and keeps its slash without a directory in front.
    QCOMPARE(pConfig->GetSubTheme(0)->strElementId, QStringLiteral("x/y"));
    QCOMPARE(pConfig->GetSubTheme(0)->strPreview, Dir() + QStringLiteral("/s.png"));
    QCOMPARE(pConfig->GetSubThemeCount(), 2);

    // Nothing in the file: one "-" record of each.
    QVERIFY(Load(QByteArray()));
    QCOMPARE(pConfig->GetBackgroundCount(), 1);
    QCOMPARE(pConfig->GetSubThemeCount(), 1);
    // With the placeholder in place, callers can always read a selected entry, even from an empty
    // file.
    QCOMPARE(pConfig->GetBackgroundName(-1), QStringLiteral("-"));
    QCOMPARE(pConfig->GetSubThemeName(5), QStringLiteral("-"));
    QCOMPARE(pConfig->GetBackground(-1)->strPath, QString());
}

void TestPokerTableConfig::cartoonAvatarSeats_data()
{
    QTest::addColumn<QString>("value");
    // "size: seats" for every size asked.
    QTest::addColumn<QStringList>("expected");

    // Groups are parted by | and the length of a group is the table size it is for. Seats count
    // from 1 in the file and from 0 in the result, so 3,1,2 becomes 2 0 1. A size without a group
    // gives that many zeros, hence six for 6 and none for 0.
    QTest::newRow("groups of 2 and 3, a bad one dropped")
        << "1,2|3,1,2|1,x" << QStringList{"2: 0 1", "3: 2 0 1", "6: 0 0 0 0 0 0", "0: "};
    // Both 2-seat groups hold a number out of range and are dropped whole, which leaves 0 0. In
    // the last group 11 is still allowed and becomes 10.
    QTest::newRow("0 or 12 drops the group, 11 is 10")
        << "1,0|1,12|3,11,1" << QStringList{"2: 0 0", "3: 2 10 0"};
    // For the same size the later group replaces the earlier, so 4,5 wins and gives 3 4. The empty
    // groups must not count as groups of one.
    QTest::newRow("empty groups and a later group of a size")
        << "||2,3|4,5|" << QStringList{"2: 3 4", "1: 0"};
    // A leading space or plus sign is accepted. The group with -1 is dropped and so does not
    // replace the good 2-seat group before it.
    QTest::newRow("spaces and signs") << " 1,2|+1,2,3|-1,2" << QStringList{"2: 0 1", "3: 0 1 2"};
    QTest::newRow("empty") << "" << QStringList{"10: 0 0 0 0 0 0 0 0 0 0"};
}

void TestPokerTableConfig::cartoonAvatarSeats()
{
    QFETCH(QString, value);
    QFETCH(QStringList, expected);

    QVERIFY(Load("<cartoonavatarseats value='" + value.toUtf8() + "'/>"));
    for (const QString& line : expected) {
        const auto size = static_cast<unsigned char>(line.section(QLatin1Char(':'), 0, 0).toInt());
        QList<unsigned char> seats;
        // Skipping empty parts drops the blank after the colon and turns "0: " into an empty list.
        for (const QString& seat : line.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            seats << static_cast<unsigned char>(seat.toInt());
        QCOMPARE(CPokerTableConfig::GetInstance()->GetCartoonAvatarSeats(size), seats);
    }
}

void TestPokerTableConfig::avatarDisplayModes_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QList<CUserInfo::EAvatarDisplayMode>>("modes");
    const auto cartoon = CUserInfo::ADM_CartoonAvatars;
    const auto custom = CUserInfo::ADM_CustomAvatars;
    const auto none = CUserInfo::ADM_NoAvatars;
    QTest::newRow("custom only") << QByteArray("<avatardisplaymode value='custom'/>")
                                 << QList<CUserInfo::EAvatarDisplayMode>{custom};
    // An element with no usable word leaves only the mode without avatars, whereas a missing
    // element allows all three.
    QTest::newRow("no known word") << QByteArray("<avatardisplaymode value='pictures'/>")
                                   << QList<CUserInfo::EAvatarDisplayMode>{none};
    QTest::newRow("missing") << QByteArray() << QList<CUserInfo::EAvatarDisplayMode>{cartoon, custom, none};
    // The second element replaces the first and adds nothing to it. Its words are read regardless
    // of case, and their order is kept in the result.
    QTest::newRow("the later element wins") << QByteArray("<avatardisplaymode value='custom'/>"
                                                          "<avatardisplaymode value='NOAVATAR,Cartoon'/>")
                                            << QList<CUserInfo::EAvatarDisplayMode>{none, cartoon};
}

void TestPokerTableConfig::avatarDisplayModes()
{
    QFETCH(QByteArray, element);
    QFETCH(QList<CUserInfo::EAvatarDisplayMode>, modes);
    QVERIFY(Load(element));
    QCOMPARE(CPokerTableConfig::GetInstance()->GetAvatarDisplayModes(), modes);
}

void TestPokerTableConfig::everyReloadSignalsInOrder()
{
    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    QVERIFY(Load(Backgrounds(2)));
    SOrder order(pConfig);
    const QStringList once = {"background", "subtheme", "tableconfig"};
    // A hot-reload tick, a theme reload and a direct reload alike.
    emit CThemeReloader::GetInstance()->signal_ReloadCustomView();
    // Compared right after the emit without running the event loop, so the reload has to happen
    // within the signal itself.
    QCOMPARE(order.names, once);
    Themes::PokerTable()->Reload();
    // The list is not cleared in between; each step must add exactly one more round, neither two
    // nor none.
    QCOMPARE(order.names, once + once);
    pConfig->ReloadConfig();
    QCOMPARE(order.names, once + once + once);
}

void TestPokerTableConfig::ownWriteIsNotReentered()
{
    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    // Two entries or more in both lists are needed, as stepping through a single one sends
    // nothing.
    QVERIFY(Load(Backgrounds(3) + "<subthemes><subtheme name='a'/><subtheme name='b'/></subthemes>"));
    SOrder order(pConfig);
    QSignalSpy settingChanged(CSettings::GetInstance(), &CSettings::signal_SelBackgroundChanged);
    pConfig->SetBackground(2);
    pConfig->NextSubTheme();
    // The setting did announce the change, so the configuration was told of its own write and
    // still must not reload.
    QCOMPARE(settingChanged.count(), 1);
    // A reload would have added a "tableconfig" and repeated the other two.
    QCOMPARE(order.names, (QStringList{"background", "subtheme"}));

    // A change written by someone else reloads and takes the new index.
    order.names.clear();
    CSettings::GetInstance()->SetSelBackgroundByKey(QStringLiteral("2"), 1, nullptr, false);
    // The index 2 set above has been replaced, so the reload reads the selection again and does
    // not keep its own.
    QCOMPARE(pConfig->GetSelectedBackground(), 1);
    QCOMPARE(order.names, (QStringList{"background", "subtheme", "tableconfig"}));
}

void TestPokerTableConfig::previewLayouts_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("seats");
    QTest::addColumn<int>("id");
    QTest::addColumn<QPoint>("seat");
    QTest::addColumn<QPoint>("box");

    const QString oval = QStringLiteral(":/res/config/tableviewoval.xml");
    const QString race = QStringLiteral(":/res/config/tableviewracetrack.xml");
    // The box is 84 wide and the seat 40, so a box that starts (84 - 40) / 2 = 22 further left is
    // centred on the seat: 234 - 22 = 212. Other seats may be placed differently, as the next row
    // shows with 32.
    QTest::newRow("oval by default, 6 seats") << QByteArray() << oval << 6 << 2 << QPoint(234, 45) << QPoint(212, 45);
    QTest::newRow("oval, 10 seats") << QByteArray() << oval << 10 << 10 << QPoint(66, 30) << QPoint(34, 30);
    // A path that starts with a colon is a Qt resource and is used as it stands, without the theme
    // directory in front.
    QTest::newRow("racetrack by ':' path") << QByteArray("<tablepreview path=':/res/config/tableviewracetrack.xml'/>")
                                           << race << 6 << 2 << QPoint(254, 45) << QPoint(232, 45);
    QTest::newRow("racetrack's 4-seat boxes") << QByteArray("<tablepreview path=':/res/config/tableviewracetrack.xml'/>")
                                              << race << 4 << 2 << QPoint(274, 100) << QPoint(236, 90);
    // The layout has no places for three seats or for one; asking for them gives (0, 0) and no
    // error.
    QTest::newRow("3 seats: zeros") << QByteArray() << oval << 3 << 1 << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("1 seat: zeros") << QByteArray() << oval << 1 << 1 << QPoint(0, 0) << QPoint(0, 0);
    // The named file does not exist in the theme, so both the reported path and the positions are
    // those of the oval.
    QTest::newRow("missing theme file: the default") << QByteArray("<tablepreview path='none.xml'/>") << oval << 2
                                                     << 2 << QPoint(140, 160) << QPoint(118, 160);
}

void TestPokerTableConfig::previewLayouts()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, path);
    QFETCH(int, seats);
    QFETCH(int, id);
    QFETCH(QPoint, seat);
    QFETCH(QPoint, box);

    QVERIFY(Load(element));
    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    QCOMPARE(pConfig->GetPreviewLayoutPath(), path);
    // These three values are global to a layout file and equal in both shipped ones, so they hold
    // even for rows whose positions are zero.
    QCOMPARE(pConfig->GetSeatSize(), QSize(40, 29));
    QCOMPARE(pConfig->GetBoxSize(), QSize(84, 29));
    QCOMPARE(pConfig->GetLogoCenter(), QPoint(150, 90));
    QCOMPARE(pConfig->GetSeatPos(seats, id), seat);
    QCOMPARE(pConfig->GetBoxPos(seats, id), box);
    // None of the rows sets useplayerboxes, and without it the answer is no.
    QCOMPARE(pConfig->UsePlayerBoxes(), false);
}

void TestPokerTableConfig::previewEntriesOutOfRange()
{
    // Seat counts and ids outside 1 to 10 (a missing one reads 0) have no
    // place in the tables and are left out; the rest of the file counts.
    QVERIFY(ThemeFiles::Write(Dir() + QStringLiteral("/preview.xml"),
                              "<settings><global><seatSize width='7' height='x'/></global><layouts>"
                              "<table seatcount='0'><player id='1'><seatpos x='1' y='1'/></player></table>"
                              "<table seatcount='11'><player id='1'><seatpos x='1' y='1'/></player></table>"
                              "<table seatcount='-3'><player id='1'><seatpos x='1' y='1'/></player></table>"
                              "<table><player id='1'><seatpos x='1' y='1'/></player></table>"
                              "<table seatcount='4294967297'><player id='1'><seatpos x='1' y='1'/></player></table>"
                              "<table seatcount='10'>"
                              "<player id='0'><seatpos x='9' y='9'/></player>"
                              "<player id='11'><seatpos x='9' y='9'/></player>"
                              "<player><seatpos x='9' y='9'/></player>"
                              "<player id='10'><seatpos x='5' y='6'/><boxpos x='7'/></player>"
                              "</table></layouts></settings>"));
    QVERIFY(Load("<tablepreview path='preview.xml' useplayerboxes='true'/>"));
    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    QCOMPARE(pConfig->GetPreviewLayoutPath(), Dir() + QStringLiteral("/preview.xml"));
    QVERIFY(pConfig->UsePlayerBoxes());
    // A height that is no number reads as 0, while the box size below has no element at all and
    // stays an invalid -1 x -1.
    QCOMPARE(pConfig->GetSeatSize(), QSize(7, 0));
    QCOMPARE(pConfig->GetBoxSize(), QSize(-1, -1));
    QCOMPARE(pConfig->GetLogoCenter(), QPoint(0, 0));
    QCOMPARE(pConfig->GetSeatPos(10, 10), QPoint(5, 6));
    // The y is missing in the file and reads as 0.
    QCOMPARE(pConfig->GetBoxPos(10, 10), QPoint(7, 0));
    // Looks through the whole table for places that strayed in. The seat count 4294967297 is 2^32
    // + 1 and would turn into 1 if cut to 32 bits, putting (1, 1) at seat 1 of table size 1.
    for (int n = 1; n <= 10; ++n) {
        for (int k = 1; k <= 10; ++k) {
            if (n != 10 || k != 10)
                QCOMPARE(pConfig->GetSeatPos(n, k), QPoint(0, 0));
        }
    }
    // Reading must keep to the same bounds as loading: a seat count of 0 or 11 gives (0, 0).
    QCOMPARE(pConfig->GetSeatPos(0, 1), QPoint(0, 0));
    QCOMPARE(pConfig->GetSeatPos(11, 1), QPoint(0, 0));
}

void TestPokerTableConfig::previewStyleSheet()
{
    QDir().mkpath(Dir() + QStringLiteral("/css"));
    QVERIFY(ThemeFiles::Write(Dir() + QStringLiteral("/css/previewwidget.css"), "/* c */ QWidget { color: red; }"));
    // The configuration file itself is empty; the reload is needed because it also reads the style
    // sheet.
    QVERIFY(Load(QByteArray()));
    QVERIFY(CPokerTableConfig::GetInstance()->GetPreviewStyleSheet().contains(QLatin1String("color: red")));
    QVERIFY(QFile::remove(Dir() + QStringLiteral("/css/previewwidget.css")));
    QVERIFY(Load(QByteArray()));
    // A reload without the file must clear the old text and not keep it.
    QCOMPARE(CPokerTableConfig::GetInstance()->GetPreviewStyleSheet(), QString());
}

void TestPokerTableConfig::missingOrBrokenFile_data()
{
    QTest::addColumn<QByteArray>("file");
    // A null array stands for no file at all; an empty one that is not null would be written as an
    // empty file.
    QTest::newRow("missing") << QByteArray();
    // The root is never closed, so the error comes only after a complete background was read.
    QTest::newRow("malformed") << QByteArray("<t><bgs><bg name='a'/></bgs>");
    QTest::newRow("garbage") << QByteArray("\x01\x02\xfe<", 4);
    // Well formed but nested 400 levels deep. Like the others it must end in the defaults.
    QTest::newRow("deep") << QByteArray("<t>").repeated(400) + QByteArray("</t>").repeated(400);
}

void TestPokerTableConfig::missingOrBrokenFile()
{
    QFETCH(QByteArray, file);
    const QString path = Dir() + QStringLiteral("/tableconfig.xml");
    // Clears away the file of the row or case before. The result is ignored, as there may be none.
    QFile::remove(path);
    if (!file.isNull())
        QVERIFY(ThemeFiles::Write(path, file));
    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    QSignalSpy reloaded(pConfig, &CPokerTableConfig::signal_TableConfigChanged);
    pConfig->ReloadConfig();
    // Even a failed load sends its signal, and just once, so listeners learn that the old values
    // are gone.
    QCOMPARE(reloaded.count(), 1);
    QCOMPARE(pConfig->GetBackgroundCount(), 1);
    // For the malformed row this means that background "a", read before the error, was thrown away
    // and not half kept.
    QCOMPARE(pConfig->GetBackgroundName(-1), QStringLiteral("-"));
    QCOMPARE(pConfig->GetSubThemeCount(), 1);
    QCOMPARE(pConfig->GetAvatarDisplayModes().size(), 3);
    // Three zeros for three seats, the same answer as for a size that has no group.
    QCOMPARE(pConfig->GetCartoonAvatarSeats(3), (QList<unsigned char>{0, 0, 0}));
    QCOMPARE(pConfig->GetPreviewLayoutPath(), QStringLiteral(":/res/config/tableviewoval.xml"));
    // The same place as in the first row of previewLayouts_data(), so the default layout is really
    // loaded and not merely named.
    QCOMPARE(pConfig->GetSeatPos(6, 2), QPoint(234, 45));
}

QTEST_MAIN(TestPokerTableConfig)
#include "tst_pokertableconfig.moc"
