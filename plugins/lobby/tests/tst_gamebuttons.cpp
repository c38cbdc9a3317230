/*
 * Checks the game-type menu in two steps: the text of one entry is parsed into a button record,
 * and a menu built from such records is then asked about its buttons. A menu comes either from the
 * configuration entries gametype01 to gametype15 or from a list handed to the constructor, and
 * most tests use the second way to stay independent of the stores. The order of the tests matters:
 * shippedMenu() reads the configuration as installed, and configurationLeavesNoGaps() then
 * overwrites it and does not put it back.
 */
#include "CGameButtons.h"
#include "LobbyTestSetup.h"
#include "SignalHelpers.h"

#include <QTest>

#include <memory>

// The game-type menu read from its entry syntax and asked about its buttons,
// also with indexes outside the menu and with entries out of shape.
class TestGameButtons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readButtonEntry_data();
    void readButtonEntry();
    void shippedMenu();
    void configurationLeavesNoGaps();
    void indexesOutsideTheMenu_data();
    void indexesOutsideTheMenu();
    void defaultFilterOutsideTheEntry();
    void readyMadeList();
    void sessionLinks();
    void malformedEntriesStayInBounds();

private:
    std::unique_ptr<CTestInstallation> m_pInstall;
};

namespace {
// Three buttons: two list groups of seven pieces each and one link group of two. The leading 2
// counts from 1, so the default filter is index 1, and the slots from index 3 on stay unused.
const char* const Hold =
    "2:GT_HOLDEM{(1)(1)(1,2,4)(1)(0)(0)(GF_NL)}{(1)(1)(1,2,4)(2)(0)(0)(GF_PL)}{(http://room.test/rules)(GF_RULES)}";

// Puts the six fields in the order of the entry's pieces, so the first group of Hold, with 1, 2
// and 4 summed to 7, reads "1 1 7 1 0 0".
QString Selection(const ListSelectionStruct& s)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(s.listType)
        .arg(s.gameTypeFlags)
        .arg(s.moneyTypeFlags)
        .arg(s.limitTypeFlags)
        .arg(s.extraFlags)
        .arg(s.mixedList);
}

// Each filter of a record as "used|key|selection|link".
QStringList Filters(const CGameButtons::SGameTypeButton& button)
{
    QStringList out;
    for (const auto& filter : button.filterButtons) {
        // Unused slots are left out, so a position in the result equals the filter's index only as
        // long as there is no gap before it.
        if (!filter.used)
            continue;
        // The three strings are filled in by one call, so a percent sign in a link or key is not
        // taken for another placeholder.
        out << QStringLiteral("%1|%2|%3").arg(filter.caption.GetTranslationKey(), Selection(filter.listSelection),
                                             filter.link);
    }
    return out;
}
} // namespace

void TestGameButtons::initTestCase()
{
    m_pInstall = LobbyTestSetup::OpenEnglishInstallation();
    QVERIFY(m_pInstall);
}

void TestGameButtons::cleanupTestCase()
{
    // The shared menu goes first, then the stores are closed, and only then is the installation
    // they belong to released.
    CGameButtons::DestroyInstance();
    TestStores::CloseAll();
    m_pInstall.reset();
}

void TestGameButtons::readButtonEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("used");
    QTest::addColumn<int>("defaultFilter");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("filters");

    QTest::newRow("empty") << QString() << 0 << 0 << QString() << QStringList();
    // The number before the colon counts from 1 and is kept less one, so 2 becomes filter index 1.
    QTest::newRow("head 2:KEY, no groups") << "2:KEY" << 1 << 1 << "KEY" << QStringList();
    // 0 less one does not fit the unsigned byte and wraps to 255. The next row, whose head has no
    // number, ends at the same value.
    QTest::newRow("head 0:KEY reads 255") << "0:KEY" << 1 << 255 << "KEY" << QStringList();
    QTest::newRow("head without colon") << "KEY{(1)()()()()()(F)}" << 1 << 255 << "KEY"
                                        << QStringList{"F|1 0 0 0 0 0|"};
    // Without a colon the whole head serves as number and as key: 3 gives index 2 and the key "3".
    QTest::newRow("head with a number only") << "3" << 1 << 2 << "3" << QStringList();
    // The seven pieces are list type, games, money types, limits, extra flags, mixed flag and key.
    // A list is added up, so 1,2,4 gives 7 and 1,2 gives 3.
    QTest::newRow("lists summed into flags")
        << "1:G{(1)(1,2,4)(2)(1,2)(8)(1)(FK)}" << 1 << 0 << "G" << QStringList{"FK|1 7 2 3 8 1|"};
    // Games and limits are the two wide fields: 256 + 512 + 1024 is kept as 1792, and 258 stays
    // 258.
    QTest::newRow("16-bit fields take big sums") << "1:G{(1)(256,512,1024)(0)(258)(0)(0)(FK)}" << 1 << 0 << "G"
                                                 << QStringList{"FK|1 1792 0 258 0 0|"};
    // 65535 + 2 is 65537, which leaves 1 in 16 bits.
    QTest::newRow("sums wrap in 16 bits") << "1:G{(1)(65535,2)(0)(0)(0)(0)(FK)}" << 1 << 0 << "G"
                                          << QStringList{"FK|1 1 0 0 0 0|"};
    // The other four fields are single bytes, so 257, 258, 259 and 260 leave 1, 2, 3 and 4.
    QTest::newRow("byte fields keep the low byte") << "1:G{(257)(0)(258)(0)(259)(260)(FK)}" << 1 << 0 << "G"
                                                   << QStringList{"FK|1 0 2 0 3 4|"};
    QTest::newRow("words that are no numbers count 0") << "1:G{(1)(x,2,)(0)(0)(0)(0)(FK)}" << 1 << 0 << "G"
                                                       << QStringList{"FK|1 2 0 0 0 0|"};
    // Exactly two pieces make a link and its key. The link is taken as it stands, with its comma,
    // and the selection stays zero.
    QTest::newRow("link group") << "1:G{(https://room.test/a?b=1,2)(LK)}" << 1 << 0 << "G"
                                << QStringList{"LK|0 0 0 0 0 0|https://room.test/a?b=1,2"};
    QTest::newRow("trailing text dropped") << "1:G{(1)(1)(0)(0)(0)(0)(FK)tail}" << 1 << 0 << "G"
                                           << QStringList{"FK|1 1 0 0 0 0|"};
    QTest::newRow("an eighth piece is ignored") << "1:G{(1)(1)(0)(0)(0)(0)(FK)(more)}" << 1 << 0 << "G"
                                                << QStringList{"FK|1 1 0 0 0 0|"};
    // A button has six filter slots, so X is dropped without disturbing A to F.
    QTest::newRow("seventh group ignored")
        << "1:G{(1)()()()()()(A)}{(1)()()()()()(B)}{(1)()()()()()(C)}{(1)()()()()()(D)}{(1)()()()()()(E)}"
           "{(1)()()()()()(F)}{(1)()()()()()(X)}"
        << 1 << 0 << "G"
        << QStringList{"A|1 0 0 0 0 0|", "B|1 0 0 0 0 0|", "C|1 0 0 0 0 0|", "D|1 0 0 0 0 0|",
                       "E|1 0 0 0 0 0|", "F|1 0 0 0 0 0|"};
    // Groups out of shape keep their place, so later indexes do not shift.
    QTest::newRow("{} stays a used button") << "1:G{}{(3)()()()()()(T)}" << 1 << 0 << "G"
                                            << QStringList{"|0 0 0 0 0 0|", "T|3 0 0 0 0 0|"};
    QTest::newRow("group with one piece") << "1:G{(2)}" << 1 << 0 << "G" << QStringList{"|2 0 0 0 0 0|"};
    // Three pieces are read as the start of a list group, not as a link, and the missing fields
    // stay 0.
    QTest::newRow("group with three pieces") << "1:G{(1)(4)(5)}" << 1 << 0 << "G" << QStringList{"|1 4 5 0 0 0|"};
    // Only the closed piece (1) counts; the 4 has no closing bracket and is lost.
    QTest::newRow("unclosed group") << "1:G{(1)(4" << 1 << 0 << "G" << QStringList{"|1 0 0 0 0 0|"};
}

void TestGameButtons::readButtonEntry()
{
    QFETCH(QString, entry);
    QFETCH(int, used);
    QFETCH(int, defaultFilter);
    QFETCH(QString, key);
    QFETCH(QStringList, filters);

    const CGameButtons::SGameTypeButton button = CGameButtons::ReadButtonEntry(entry);
    QCOMPARE(int(button.used), used);
    QCOMPARE(int(button.defaultFilter), defaultFilter);
    QCOMPARE(button.caption.GetTranslationKey(), key);
    if (!key.isEmpty())
        QCOMPARE(button.caption.GetTranslationArea().toLower(), QStringLiteral("lobby"));
    QCOMPARE(Filters(button), filters);
    // Parsing an entry does not fill in a session link. It is set later through
    // SetFilterButtonSessionLink().
    for (const auto& filter : button.filterButtons)
        QVERIFY(filter.sessionLink.isEmpty());
}

void TestGameButtons::shippedMenu()
{
    // The room's own menu: eight game types, every caption with a text.
    CGameButtons buttons;
    QCOMPARE(buttons.GetGameTypeButtonCount(), 8);
    QCOMPARE(buttons.GetFilterButtonCount(0), 4);
    ListSelectionStruct out;
    QVERIFY(buttons.GetListCachingData(0, 2, &out));
    QCOMPARE(Selection(out), QStringLiteral("1 1 7 4 0 0"));
    QCOMPARE(buttons.GetListType(4, 0), quint8(LobbyGameList::LISTTYPE_TOURNAMENTS));
    QCOMPARE(buttons.GetListType(5, 0), quint8(LobbyGameList::LISTTYPE_SNGS));
    QVERIFY(buttons.IsFilterButtonLink(6, 0));
    QCOMPARE(buttons.GetListType(7, 0), quint8(LobbyGameList::LISTTYPE_BEAMS));
    for (int a = 0; a < buttons.GetGameTypeButtonCount(); ++a) {
        QCOMPARE(buttons.GetDefaultFilter(a), 0);
        const QString caption = buttons.GetGameTypeButtonTranslationItem(a).GetTranslatedText();
        // Besides an empty text, the marker that stands in for an untranslated key also counts as
        // a missing caption.
        QVERIFY2(!caption.isEmpty() && !caption.contains(QLatin1String("NOT IN TRANSLATION")), qPrintable(caption));
        for (int b = 0; b < CGameButtons::MaxFilters; ++b) {
            if (!buttons.IsFilterButtonUsed(a, b))
                continue;
            const QString text = buttons.GetFilterButtonText(a, b).GetTranslatedText();
            QVERIFY2(!text.isEmpty() && !text.contains(QLatin1String("NOT IN TRANSLATION")), qPrintable(text));
        }
    }
}

void TestGameButtons::configurationLeavesNoGaps()
{
    QVERIFY(TestStores::SetConfig(QStringLiteral("gametype01"), QString()));
    QVERIFY(TestStores::SetConfig(QStringLiteral("gametype02"), QString::fromLatin1(Hold)));
    QVERIFY(TestStores::SetConfig(QStringLiteral("gametype04"), QStringLiteral("1:GT_OMAHA{(1)(2)()()()()(F)}")));
    // Together with the three calls above, this sets all fifteen entries, so nothing of the
    // installed menu is left between the two that are filled. The number is padded to two digits,
    // as in gametype03.
    for (int i = 3; i <= 15; ++i) {
        if (i != 4)
            QVERIFY(TestStores::SetConfig(QStringLiteral("gametype%1").arg(i, 2, 10, QLatin1Char('0')), QString()));
    }
    CGameButtons buttons;
    QCOMPARE(buttons.GetGameTypeButtonCount(), 2);
    // Used entries move up: gametype02 becomes index 0 and gametype04 index 1, so a menu index is
    // not the number of its configuration entry.
    QCOMPARE(buttons.GetGameTypeButtonTranslationItem(0).GetTranslationKey(), QStringLiteral("GT_HOLDEM"));
    QCOMPARE(buttons.GetGameTypeButtonTranslationItem(1).GetTranslationKey(), QStringLiteral("GT_OMAHA"));
    QVERIFY(!buttons.IsGameTypeButtonUsed(2));
    QCOMPARE(buttons.GetFilterButtonCount(0), 3);
    QCOMPARE(buttons.GetDefaultFilter(0), 1);
    QVERIFY(buttons.IsFilterButtonLink(0, 2));
    QCOMPARE(buttons.GetFilterButtonLink(0, 2), QStringLiteral("http://room.test/rules"));
    QCOMPARE(buttons.GetListType(1, 0), quint8(1));
    // A link group has no list type of its own and reports 0.
    QCOMPARE(buttons.GetListType(0, 2), quint8(0));

    // The process-wide instance reads the same.
    QCOMPARE(CGameButtons::GetInstance()->GetGameTypeButtonCount(), 2);
    // The shared menu was built from this test's entries and is destroyed so that it does not
    // outlive them.
    CGameButtons::DestroyInstance();
    QVERIFY(!CGameButtons::IsExisting());
    QVERIFY(TestStores::SetConfig(QStringLiteral("gametype02"), QString()));
    QVERIFY(TestStores::SetConfig(QStringLiteral("gametype04"), QString()));
}

void TestGameButtons::indexesOutsideTheMenu_data()
{
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("filter");
    // 15 is one past the last slot, and 255 is the value a head without a number gives for its
    // default filter.
    for (int game : {-5, -1, 15, 255}) {
        for (int filter : {-1, 0, 6})
            QTest::addRow("game %d filter %d", game, filter) << game << filter;
    }
    QTest::addRow("used game, filter -1") << 0 << -1;
    QTest::addRow("used game, filter 6") << 0 << 6;
    QTest::addRow("used game, filter 255") << 0 << 255;
    // Index 3 lies within the fifteen slots but holds no button, and it must be refused like an
    // index outside them.
    QTest::addRow("unused game inside the array") << 3 << 0;
}

void TestGameButtons::indexesOutsideTheMenu()
{
    QFETCH(int, game);
    QFETCH(int, filter);
    QList<CGameButtons::SGameTypeButton> list{CGameButtons::ReadButtonEntry(QString::fromLatin1(Hold))};
    CGameButtons buttons(nullptr, list);

    QVERIFY(!buttons.IsFilterButtonUsed(game, filter));
    QVERIFY(buttons.GetFilterButtonText(game, filter).GetTranslatedText().isEmpty());
    QVERIFY(buttons.GetFilterButtonText(game, filter).GetTranslationKey().isEmpty());
    ListSelectionStruct out;
    // A marker value: a refused call must leave the caller's struct as it was, so 0xAB has to be
    // there afterwards.
    out.listType = 0xAB;
    QVERIFY(!buttons.GetListCachingData(game, filter, &out));
    QCOMPARE(out.listType, quint8(0xAB));
    QCOMPARE(buttons.GetListType(game, filter), quint8(0));
    QVERIFY(!buttons.IsFilterButtonLink(game, filter));
    QVERIFY(buttons.GetFilterButtonLink(game, filter).isEmpty());
    // The setter reports nothing, so the check is that the link still reads as empty.
    buttons.SetFilterButtonSessionLink(game, filter, QStringLiteral("https://room.test/s"));
    QVERIFY(buttons.GetFilterButtonSessionLink(game, filter).isEmpty());
    // Game 0 is the one button in use, so the calls that take only a game index rightly succeed
    // for it and are not tested there.
    if (game != 0) {
        QVERIFY(!buttons.IsGameTypeButtonUsed(game));
        QCOMPARE(buttons.GetDefaultFilter(game), -1);
        QCOMPARE(buttons.GetFilterButtonCount(game), 0);
        QVERIFY(buttons.GetGameTypeButtonTranslationItem(game).GetTranslationKey().isEmpty());
        QVERIFY(!buttons.SetGameTab(game));
    }
    // These calls take the filter alone and work on the active game tab, which is still 0.
    if (filter < 0 || filter >= CGameButtons::MaxFilters) {
        QVERIFY(!buttons.SetFilter(filter));
        QVERIFY(!buttons.IsFilterButtonUsed(filter));
        QVERIFY(buttons.GetFilterButtonText(filter).GetTranslationKey().isEmpty());
    }
    // The refused SetGameTab() and SetFilter() calls must not have moved the active tab or filter.
    QCOMPARE(buttons.GetActiveGameTab(), 0);
    QCOMPARE(buttons.GetActiveFilter(), 0);
    QVERIFY(buttons.GetFilterButtonSessionLink(0, 0).isEmpty());
}

void TestGameButtons::defaultFilterOutsideTheEntry()
{
    // "0:KEY" and "KEY" read 255; "4:KEY" names a filter the entry lacks.
    for (const char* entry : {"0:G{(1)()()()()()(A)}", "G{(1)()()()()()(A)}", "4:G{(1)()()()()()(A)}"}) {
        CGameButtons buttons(nullptr, {CGameButtons::ReadButtonEntry(QString::fromLatin1(entry))});
        QVERIFY(buttons.SetGameTab(0));
        // GetDefaultFilter() hands out the entry's number unchecked, here 255, 255 and 3, while
        // the only filter has index 0. Callers have to look at the result of SetFilter(), which
        // refuses and leaves filter 0 active.
        QVERIFY2(!buttons.SetFilter(buttons.GetDefaultFilter(0)), entry);
        QCOMPARE(buttons.GetActiveFilter(), 0);
    }
}

void TestGameButtons::readyMadeList()
{
    CGameButtons::SGameTypeButton button = CGameButtons::ReadButtonEntry(QString::fromLatin1(Hold));
    // A session link already present in a record is not taken over: the menu built from it starts
    // without any, while the plain link is kept.
    button.filterButtons[2].sessionLink = QStringLiteral("https://room.test/rules?session=1");
    // Sixteen records: the menu keeps fifteen.
    QList<CGameButtons::SGameTypeButton> list;
    for (int i = 0; i < 16; ++i)
        list << button;
    CGameButtons buttons(nullptr, list);
    QCOMPARE(buttons.GetGameTypeButtonCount(), 15);
    QCOMPARE(buttons.GetFilterButtonLink(14, 2), QStringLiteral("http://room.test/rules"));
    QVERIFY(buttons.GetFilterButtonSessionLink(14, 2).isEmpty());
    QVERIFY(buttons.SetGameTab(14));
    QVERIFY(!buttons.SetGameTab(15));
    QCOMPARE(buttons.GetActiveGameTab(), 14);
    QVERIFY(buttons.SetFilter(1));
    QCOMPARE(buttons.GetActiveFilter(), 1);
    // Hold fills the slots 0 to 2, so 3 is inside the array but unused, and the active filter
    // stays at 1.
    QVERIFY(!buttons.SetFilter(3));
    QCOMPARE(buttons.GetActiveFilter(), 1);
    ListSelectionStruct out;
    QVERIFY(buttons.GetListCachingData(14, 1, &out));
    QCOMPARE(Selection(out), QStringLiteral("1 1 7 2 0 0"));
}

void TestGameButtons::sessionLinks()
{
    QList<CGameButtons::SGameTypeButton> list;
    for (int i = 0; i < 15; ++i)
        list << CGameButtons::ReadButtonEntry(QString::fromLatin1(Hold));
    CGameButtons buttons(nullptr, list);
    for (int i = 0; i < 15; ++i) {
        // Each game gets a different link, so a link stored under the wrong index would be noticed
        // when game 7 is read back.
        buttons.SetFilterButtonSessionLink(i, 2, QStringLiteral("https://room.test/s%1").arg(i));
        // A list button takes a session link too; only an unused one does not.
        buttons.SetFilterButtonSessionLink(i, 0, QStringLiteral("x"));
        buttons.SetFilterButtonSessionLink(i, 3, QStringLiteral("x"));
    }
    QCOMPARE(buttons.GetFilterButtonSessionLink(7, 2), QStringLiteral("https://room.test/s7"));
    QVERIFY(buttons.GetFilterButtonSessionLink(7, 3).isEmpty());
    buttons.ResetSessionLinks();
    for (int i = 0; i < 15; ++i) {
        QVERIFY(buttons.GetFilterButtonSessionLink(i, 2).isEmpty());
        QVERIFY(buttons.GetFilterButtonSessionLink(i, 0).isEmpty());
    }
    QVERIFY(buttons.ReTranslate());
}

void TestGameButtons::malformedEntriesStayInBounds()
{
    // Garbage of the entry's own characters: every record it gives is used,
    // with at most six filters, and every accessor answers inside its table.
    const QString alphabet = QStringLiteral("{}(),:0123456789ab");
    // A fixed start value makes each run produce the same 2000 entries, so a failure can be
    // repeated.
    quint32 seed = 54;
    for (int n = 0; n < 2000; ++n) {
        QString entry;
        const int length = int(seed % 60);
        for (int i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Takes the upper bits of the generator, because the lowest bits of such a sequence
            // repeat after a few steps.
            entry += alphabet.at(int((seed >> 16) % uint(alphabet.size())));
        }
        // One more step for each entry, whatever its length. Without it a seed divisible by 60
        // would give length 0, the inner loop would not change the seed, and the remaining rounds
        // would all test an empty entry.
        seed = seed * 1103515245u + 12345u;
        const CGameButtons::SGameTypeButton button = CGameButtons::ReadButtonEntry(entry);
        QCOMPARE(int(button.used), entry.isEmpty() ? 0 : 1);
        CGameButtons buttons(nullptr, {button});
        // Goes one step past both ends, from -1 to 6. The answers are not compared; the calls only
        // have to return without leaving the table.
        for (int b = -1; b <= CGameButtons::MaxFilters; ++b) {
            ListSelectionStruct out;
            buttons.GetListCachingData(0, b, &out);
            buttons.GetFilterButtonText(0, b);
        }
        QVERIFY(buttons.GetFilterButtonCount(0) <= CGameButtons::MaxFilters);
    }
}

QTEST_MAIN(TestGameButtons)
#include "tst_gamebuttons.moc"
