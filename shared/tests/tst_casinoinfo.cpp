/*
 * Checks CCasinoInfo: the player, table and tournament counts, the jackpot, the configuration
 * flags, the rating tables and the personal folder. A test that needs the object gets it from
 * Start, which fills the translation and configuration stores first and then asks for the single
 * instance. After a test, cleanup logs out, destroys that instance, closes the stores and empties
 * the home folder, so the next test starts from nothing. The tests share the HOME variable, which
 * points into a temporary folder, and the settings singleton, whose remembered folder path steers
 * the personal folder tests.
 */
#include "CCasinoInfo.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "SessionLogin.h"
#include "TranslationFixture.h"

#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// A rating table laid out flat, so that a whole table can be one column of test data and be
// compared in one step.
typedef QList<int> TRatingTable;
Q_DECLARE_METATYPE(TRatingTable)

namespace {
typedef GlobalDefines G;

// Flattens level by level: column w of level r lands at index 2 * r + w, so level 3 is found at
// indexes 6 and 7. Taking the array by reference makes the compiler check its dimensions.
TRatingTable Table(const quint8 (&table)[CCasinoInfo::RatingLevels][2])
{
    TRatingTable list;
    for (int i = 0; i < CCasinoInfo::RatingLevels; ++i)
        list << table[i][0] << table[i][1];
    return list;
}

// Read in pairs, one per level from 0 to 5: level 0 holds 0 and 5, level 1 holds 0 and 4, and so
// on to level 5 with 4 and 0. The expected tables further down are this list with single pairs
// replaced.
const TRatingTable DefaultRating = {0, 5, 0, 4, 1, 3, 2, 2, 3, 1, 4, 0};
const TRatingTable DefaultWarning = {0, 5, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0};
} // namespace

class TestCasinoInfo : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, and no test runs if it fails.
    void initTestCase();
    // Qt Test runs this after each test function and after each data row, so rows of one test do
    // not see each other's instance or files.
    void cleanup();

    void freshInstance();
    void configurationFlags_data();
    void configurationFlags();
    void qmlProperties();
    void counts_data();
    void counts();
    void jackpot();
    void unknownJackpotCurrency();
    void figuresKnownWithTheRoomsFirst_data();
    void figuresKnownWithTheRoomsFirst();
    void reportsFromAnotherThreadArriveInOrder();
    void ratingParser_data();
    void ratingParser();
    void ratingTablesFromConfiguration_data();
    void ratingTablesFromConfiguration();
    void personalFolderIsCreated();
    void personalFolderAlreadyKnown();
    void personalFolderIsMoved();
    void personalFolderHiddenWhileLoggedOut();
    void productNameWithoutFolderOfItsOwn_data();
    void productNameWithoutFolderOfItsOwn();

private:
    // Takes configuration rows as "key=value" texts. Returns nullptr when the stores cannot be set
    // up, so callers check the pointer before using it.
    CCasinoInfo* Start(const QStringList& configRows = {});

    CTranslationFixture m_Fixture;
    // Stands in for the user's home folder. Its content is thrown away between tests, but its path
    // stays the same, so HOME need not be set again.
    QTemporaryDir m_Home;
    QByteArray m_baOldHome;
};

void TestCasinoInfo::initTestCase()
{
    // The personal folder lies below the home folder: use one of our own.
    qRegisterMetaType<GlobalDefines::MoneyType>();
    // An invalid temporary folder has an empty path, and HOME would then no longer point to a
    // folder of the test's own.
    QVERIFY(m_Home.isValid());
    m_baOldHome = qgetenv("HOME");
    // The environment holds bytes, so the path goes through the encoding used for file names.
    qputenv("HOME", QFile::encodeName(m_Home.path()));
}

void TestCasinoInfo::cleanup()
{
    // The login outlives the CCasinoInfo instance, and personalFolderHiddenWhileLoggedOut relies
    // on starting without one.
    SessionLogin::LogOut();
    // ratingParser works without an instance, so there may be nothing to destroy here.
    if (CCasinoInfo::IsExisting()) {
        // The guarded pointer turns null when the object is really gone. DestroyInstance may
        // return before that, hence the wait of up to a second.
        QPointer<CCasinoInfo> guard(CCasinoInfo::GetInstance());
        CCasinoInfo::DestroyInstance();
        QVERIFY(WaitUntil([&] { return guard.isNull(); }, 1000));
    }
    // Comes after the instance has gone, so that the object does not outlive the stores it was
    // started on.
    m_Fixture.Finish();
    // Removes the temporary folder itself along with its content; the next line makes it again
    // under the same path, which HOME still names.
    QDir(m_Home.path()).removeRecursively();
    QDir().mkpath(m_Home.path());
}

// The four translations are the currency signs and number separators from which the expected
// jackpot texts are built, such as "$1,234,567.89".
CCasinoInfo* TestCasinoInfo::Start(const QStringList& configRows)
{
    // The || stops at the first failure, so the fixture is started only on stores that were
    // prepared. The 2 given to Start is the id of the language in the first row.
    if (!m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}},
                           {{2, "core", "currency", QStringLiteral("$")},
                            {2, "core", "currency_euro", QStringLiteral("EUR")},
                            {2, "core", "money_decimalseperator", QStringLiteral(".")},
                            {2, "core", "money_thousandsseperator", QStringLiteral(",")}},
                           configRows) ||
        !m_Fixture.Start(2))
        return nullptr;
    // The instance is asked for last, when configuration and translations are in place for it to
    // read.
    return CCasinoInfo::GetInstance();
}

// Pins the state before any report. The money type reads euro and the value 0, yet the known flags
// are false and the texts empty, so a page can tell "nothing heard yet" from a real jackpot of
// zero.
void TestCasinoInfo::freshInstance()
{
    CCasinoInfo* pInfo = Start();
    QVERIFY(pInfo);
    QCOMPARE(pInfo->GetPokerPlayerCount(), 0u);
    QCOMPARE(pInfo->GetPokerTableCount(), quint16(0));
    QCOMPARE(pInfo->GetPokerTournamentCount(), quint16(0));
    QCOMPARE(pInfo->GetBadBeatJackpotMoneyType(), G::MONEYTYPE_EURO);
    QCOMPARE(pInfo->GetBadBeatJackpotValue(), 0u);
    // No figure until the room's first: not a jackpot of 0 in euro.
    QVERIFY(!pInfo->AreCountsKnown());
    QVERIFY(!pInfo->IsJackpotKnown());
    QCOMPARE(pInfo->GetBadBeatJackpotCurrency(), QString());
    QCOMPARE(pInfo->BadBeatJackpotToString(), QString());
    // The spinner shows the zero jackpot in euro from the start.
    CMoneySpinner* pSpinner = pInfo->GetJackpotMoneySpinner();
    QCOMPARE(pSpinner->GetValue(), 0u);
    QCOMPARE(pSpinner->GetCurrency(), QStringLiteral("EUR"));
    QCOMPARE(pSpinner->GetD1(), QStringLiteral("0"));
    // Without a QObject parent the spinner's lifetime is not governed by the object tree.
    QVERIFY(pSpinner->parent() == nullptr);
    // Before the start-up's initialisation the rating tables hold their defaults.
    quint8 table[CCasinoInfo::RatingLevels][2];
    // Reads the table through the public getter, level by level, into the array form that Table
    // flattens.
    for (int r = 0; r < CCasinoInfo::RatingLevels; ++r)
        for (int w = 0; w < 2; ++w)
            table[r][w] = pInfo->GetRatingSetting(quint8(r), quint8(w));
    QCOMPARE(Table(table), DefaultRating);
}

void TestCasinoInfo::configurationFlags_data()
{
    // The first column goes to Start; the others are the expected answers of the getters.
    QTest::addColumn<QStringList>("config");
    QTest::addColumn<bool>("usesJackpot");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("playmoneyOnly");
    QTest::addColumn<bool>("upgrade");
    QTest::addColumn<bool>("showCounts");

    // Without any rows the room counts as play-money only and shows its counts, while the jackpot
    // and the account upgrade are off.
    QTest::newRow("defaults") << QStringList() << false << "" << true << false << true;
    QTest::newRow("real-money room") << QStringList{"displaybadbeatjackpot=true", "link_bbj=http://127.0.0.1/bbj",
                                                    "moneytype=2", "link_upgradeaccount=http://127.0.0.1/up",
                                                    "showplayerandtablecounts=false"}
                                     << true << "http://127.0.0.1/bbj" << false << true << false;
    // "TRUE" does not switch the jackpot on, so the value has to be spelled "true". A moneytype of
    // 0 ends play-money only just as 2 does in the row above; true is the answer when the row is
    // absent.
    QTest::newRow("flag spelled otherwise")
        << QStringList{"displaybadbeatjackpot=TRUE", "moneytype=0"} << false << "" << false << false << true;
}

void TestCasinoInfo::configurationFlags()
{
    QFETCH(QStringList, config);
    QFETCH(bool, usesJackpot);
    QFETCH(QString, link);
    QFETCH(bool, playmoneyOnly);
    QFETCH(bool, upgrade);
    QFETCH(bool, showCounts);

    CCasinoInfo* pInfo = Start(config);
    QVERIFY(pInfo);
    QCOMPARE(pInfo->UsesJackpot(), usesJackpot);
    QCOMPARE(pInfo->GetBadBeatJackpotLink(), link);
    // Having a link means no more than the link text not being empty; there is no separate switch
    // for it.
    QCOMPARE(pInfo->HasBadBeatJackpotLink(), !link.isEmpty());
    QCOMPARE(pInfo->IsPlaymoneyOnly(), playmoneyOnly);
    QCOMPARE(pInfo->IsUpgradeAvailable(), upgrade);
    QCOMPARE(pInfo->IsShowPlayerAndTableCounts(), showCounts);
}

void TestCasinoInfo::qmlProperties()
{
    // Start gets no rows here, so the values read back below come from the two setters alone.
    CCasinoInfo* pInfo = Start();
    QVERIFY(pInfo);
    pInfo->SetPokerPlayerCount(12);
    pInfo->SetBadBeatJackpot('R', 123456);

    // QML pages bind to these names.
    const QMetaObject* pMeta = pInfo->metaObject();
    const QStringList names = {
        "currentPlayers",           "currentTables", "currentTournaments", "usesJackpot",   "jackpotValue",
        "jackpotCurrency",          "jackpotLink",   "hasJackpotLink",     "playmoneyOnly", "upgradeAvailable",
        "showPlayerAndTableCounts", "jackpotSpinner", "countsKnown", "jackpotKnown"};
    // Properties inherited from QObject come first in the meta-object; the offset skips them.
    const int first = pMeta->propertyOffset();
    // The count is compared too, so a property added to the class must also be added to the list,
    // at the place where it is declared.
    QCOMPARE(pMeta->propertyCount() - first, names.size());
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(QString::fromLatin1(pMeta->property(first + i).name()), names.at(i));
    QCOMPARE(pInfo->property("currentPlayers").toInt(), 12);
    // The property hands out the bare number in hundredths: 123456 stands for 1,234.56 in the
    // jackpot's currency.
    QCOMPARE(pInfo->property("jackpotValue").toInt(), 123456);
    QCOMPARE(pInfo->property("jackpotCurrency").toString(), QStringLiteral("$"));
    QCOMPARE(pInfo->property("jackpotSpinner").value<QObject*>(), pInfo->GetJackpotMoneySpinner());
    // Index 3 of the list is usesJackpot, which must be able to announce a change; index 6 below
    // is jackpotLink, which is declared constant. Reordering the list moves both checks to other
    // properties.
    QVERIFY(pMeta->property(first + 3).hasNotifySignal());
    QVERIFY(pMeta->property(first + 6).isConstant());
}

void TestCasinoInfo::counts_data()
{
    // The text is used twice: it picks the setter to call and names the property to look up.
    QTest::addColumn<QString>("which");
    QTest::newRow("players") << "currentPlayers";
    QTest::newRow("tables") << "currentTables";
    QTest::newRow("tournaments") << "currentTournaments";
}

void TestCasinoInfo::counts()
{
    QFETCH(QString, which);
    CCasinoInfo* pInfo = Start();
    QVERIFY(pInfo);
    // Gives the three setters one shape. Tables and tournaments are held in 16 bits, so the value
    // is narrowed for them; the largest one used, 65535, still fits.
    auto set = [&](unsigned int value) {
        if (which == QLatin1String("currentPlayers"))
            pInfo->SetPokerPlayerCount(value);
        else if (which == QLatin1String("currentTables"))
            pInfo->SetPokerTableCount(static_cast<unsigned short>(value));
        else
            pInfo->SetPokerTournamentCount(static_cast<unsigned short>(value));
    };
    // Finding the signal through the property also proves that the property is tied to the signal
    // its setter sends.
    const QMetaProperty property =
        pInfo->metaObject()->property(pInfo->metaObject()->indexOfProperty(qPrintable(which)));
    // The "2" is the mark that the SIGNAL macro puts in front of a signature; a signature taken
    // from the meta-object lacks it.
    QSignalSpy spy(pInfo, QByteArray("2" + property.notifySignal().methodSignature()).constData());
    QVERIFY(spy.isValid());

    set(0);
    // A count starts at 0, so reporting 0 is no change of the figure. That it makes the counts
    // known is told by another signal, checked in figuresKnownWithTheRoomsFirst.
    QCOMPARE(spy.count(), 0);
    set(345);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(property.read(pInfo).toInt(), 345);
    set(345);
    // Still one: a repeated figure is silent.
    QCOMPARE(spy.count(), 1);
    set(65535);
    QCOMPARE(spy.count(), 2);
    // The top of the 16-bit range comes back as 65535 and not as a negative number.
    QCOMPARE(property.read(pInfo).toInt(), 65535);
}

void TestCasinoInfo::jackpot()
{
    CCasinoInfo* pInfo = Start();
    QVERIFY(pInfo);
    CMoneySpinner* pSpinner = pInfo->GetJackpotMoneySpinner();
    // Both signals write into one list, so it records their order as well as their number.
    QStringList order;
    connect(pInfo, &CCasinoInfo::signal_BadBeatJackpotCurrencyChanged, this,
            [&](G::MoneyType type) { order << QStringLiteral("currency %1").arg(QChar(char(type))); });
    connect(pInfo, &CCasinoInfo::signal_BadBeatJackpotChanged, this,
            [&](uint value) { order << QStringLiteral("value %1").arg(value); });

    pInfo->SetBadBeatJackpot('R', 500);
    // The currency is announced before the value, so whoever redraws on the value has already
    // heard in which money it is.
    QCOMPARE(order, (QStringList{"currency R", "value 500"}));
    QCOMPARE(pInfo->GetBadBeatJackpotMoneyType(), G::MONEYTYPE_DOLLAR);
    QCOMPARE(pInfo->GetBadBeatJackpotValue(), 500u);
    // Values count hundredths: 500 becomes "$5", with the decimals dropped when they are zero.
    QCOMPARE(pInfo->BadBeatJackpotToString(), QStringLiteral("$5"));
    QCOMPARE(pSpinner->GetCurrency(), QStringLiteral("$"));
    // The spinner may take a moment to reach its value, so the check is repeated while the event
    // loop runs.
    QTRY_COMPARE(pSpinner->GetValue(), 500u);

    // The same report again signals nothing but still reaches the spinner.
    pSpinner->SetValue(7);
    pSpinner->SetCurrency(QStringLiteral("?"));
    // Forgets the first report's signals, so that whatever is in the list afterwards comes from
    // the second.
    order.clear();
    pInfo->SetBadBeatJackpot('R', 500);
    QVERIFY(order.isEmpty());
    QCOMPARE(pSpinner->GetCurrency(), QStringLiteral("$"));
    QTRY_COMPARE(pSpinner->GetValue(), 500u);

    // Only the part that changed is announced.
    pInfo->SetBadBeatJackpot('R', 123456789);
    // The money type is still 'R', so no currency entry appears before the value.
    QCOMPARE(order, QStringList{"value 123456789"});
    QCOMPARE(pInfo->BadBeatJackpotToString(), QStringLiteral("$1,234,567.89"));
}

void TestCasinoInfo::figuresKnownWithTheRoomsFirst_data()
{
    // A report is written as words: the setter's subject, then its arguments. A jackpot has a
    // currency letter before its value, the counts have one number.
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("counts");
    QTest::addColumn<bool>("jackpot");
    // The room's first report may say what the defaults say: it is news.
    QTest::newRow("no tables") << "tables 0" << true << false;
    QTest::newRow("players") << "players 12" << true << false;
    QTest::newRow("tournaments") << "tournaments 0" << true << false;
    QTest::newRow("a jackpot of nothing in euro") << "jackpot E 0" << false << true;
    QTest::newRow("a play-money jackpot") << "jackpot P 123456789" << false << true;
}

void TestCasinoInfo::figuresKnownWithTheRoomsFirst()
{
    QFETCH(QString, report);
    QFETCH(bool, counts);
    QFETCH(bool, jackpot);
    CCasinoInfo* pInfo = Start();
    QVERIFY(pInfo);
    // The spies are set up before the first report, since the change from unknown to known happens
    // only once per instance.
    QSignalSpy countsKnown(pInfo, &CCasinoInfo::signal_CountsKnownChanged);
    QSignalSpy jackpotKnown(pInfo, &CCasinoInfo::signal_JackpotKnownChanged);
    QSignalSpy value(pInfo, &CCasinoInfo::signal_BadBeatJackpotChanged);
    const QStringList parts = report.split(QLatin1Char(' '));
    // The same report is made twice. The second must add no signal, which is why the counts
    // expected below are 1 and not 2.
    for (int twice = 0; twice < 2; ++twice) {
        if (parts.at(0) == QLatin1String("tables"))
            pInfo->SetPokerTableCount(static_cast<unsigned short>(parts.at(1).toUInt()));
        else if (parts.at(0) == QLatin1String("players"))
            pInfo->SetPokerPlayerCount(parts.at(1).toUInt());
        else if (parts.at(0) == QLatin1String("tournaments"))
            pInfo->SetPokerTournamentCount(static_cast<unsigned short>(parts.at(1).toUInt()));
        else
            pInfo->SetBadBeatJackpot(parts.at(1).at(0).toLatin1(), parts.at(2).toUInt());
    }
    QCOMPARE(pInfo->AreCountsKnown(), counts);
    QCOMPARE(pInfo->property("countsKnown").toBool(), counts);
    // Counts and jackpot become known separately: a report of one kind leaves the flag of the
    // other false and its signal unsent.
    QCOMPARE(countsKnown.count(), counts ? 1 : 0);
    QCOMPARE(pInfo->IsJackpotKnown(), jackpot);
    QCOMPARE(pInfo->property("jackpotKnown").toBool(), jackpot);
    QCOMPARE(jackpotKnown.count(), jackpot ? 1 : 0);
    // The jackpot's first report redraws it even where its value is the
    // default's, in the money it is paid in.
    QCOMPARE(value.count(), jackpot ? 1 : 0);
    // The third word is read only for a jackpot; a count report has just two, and the other branch
    // expects the empty text instead.
    QCOMPARE(pInfo->BadBeatJackpotToString(),
             jackpot ? Globals::MoneyToString(Globals::GetMoneyType(parts.at(1).at(0).toLatin1()), parts.at(2).toUInt(), true)
                     : QString());
}

// A letter that stands for no known money still counts as a change from the default euro. It is
// announced once, and both the object and its spinner then show no currency sign rather than the
// old one.
void TestCasinoInfo::unknownJackpotCurrency()
{
    CCasinoInfo* pInfo = Start();
    QVERIFY(pInfo);
    // The spy keeps signal arguments as variants, which needs the money type registered, as
    // initTestCase does.
    QSignalSpy spy(pInfo, SIGNAL(signal_BadBeatJackpotCurrencyChanged(GlobalDefines::MoneyType)));
    pInfo->SetBadBeatJackpot('X', 100);
    QCOMPARE(pInfo->GetBadBeatJackpotMoneyType(), G::MONEYTYPE_UNKNOWN);
    QCOMPARE(spy.count(), 1);
    QVERIFY(pInfo->GetBadBeatJackpotCurrency().isEmpty());
    QVERIFY(pInfo->GetJackpotMoneySpinner()->GetCurrency().isEmpty());
}

void TestCasinoInfo::reportsFromAnotherThreadArriveInOrder()
{
    CCasinoInfo* pInfo = Start();
    QVERIFY(pInfo);
    QList<quint32> seen;
    // Reads the figure back while the signal is handled. The list runs 1, 2, 3 and so on only if
    // each report is applied and announced before the next one.
    connect(pInfo, &CCasinoInfo::signal_CurrentPlayersChanged, this, [&] { seen << pInfo->GetPokerPlayerCount(); });
    QThread* pWorker = QThread::create([pInfo] {
        for (unsigned int i = 1; i <= 20; ++i) {
            pInfo->SetPokerPlayerCount(i);
            pInfo->SetPokerTableCount(static_cast<unsigned short>(i));
            pInfo->SetBadBeatJackpot('E', i * 100);
        }
    });
    pWorker->start();
    // Blocks this thread without running its event loop. Reports meant for this thread are
    // delivered later, while the check below waits.
    QVERIFY(pWorker->wait(5000));
    delete pWorker;
    QTRY_COMPARE(seen.size(), 20);
    for (int i = 0; i < seen.size(); ++i)
        QCOMPARE(seen.at(i), quint32(i + 1));
    QCOMPARE(pInfo->GetPokerTableCount(), quint16(20));
    // The last of the twenty rounds wins: 20 * 100 = 2000.
    QCOMPARE(pInfo->GetBadBeatJackpotValue(), 2000u);
}

void TestCasinoInfo::ratingParser_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TRatingTable>("expected");

    // No text, no entries: the table keeps what it held before the call.
    QTest::newRow("empty") << "" << DefaultRating;
    QTest::newRow("one entry") << "0(1,2)" << TRatingTable{1, 2, 0, 4, 1, 3, 2, 2, 3, 1, 4, 0};
    // Entries are applied from left to right, so the second one for level 0 overwrites the first.
    QTest::newRow("later wins") << "0(1,2),0(3,4)" << TRatingTable{3, 4, 0, 4, 1, 3, 2, 2, 3, 1, 4, 0};
    // Both entries write the pairs that the defaults already hold for levels 2 and 4, so the
    // result equals the default table.
    QTest::newRow("two entries") << "2(1,3),4(3,1)" << TRatingTable{0, 5, 0, 4, 1, 3, 2, 2, 3, 1, 4, 0};
    // No comma is needed between entries; the closing bracket ends one.
    QTest::newRow("all six") << "0(5,5)1(4,4)2(3,3)3(2,2)4(1,1)5(0,0)"
                             << TRatingTable{5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0};
    // Text that is no number reads as 0, so the entry lands on level 0.
    QTest::newRow("rating not a number") << "x(1,2)" << TRatingTable{1, 2, 0, 4, 1, 3, 2, 2, 3, 1, 4, 0};
    QTest::newRow("levels not numbers") << "3(a,b)" << TRatingTable{0, 5, 0, 4, 1, 3, 0, 0, 3, 1, 4, 0};
    // A missing second level is stored as 0, not left at its old 4.
    QTest::newRow("one level only") << "1(2)" << TRatingTable{0, 5, 2, 0, 1, 3, 2, 2, 3, 1, 4, 0};
    // 256 is 0 in its low 8 bits, so this entry sets level 0 instead of being skipped as beyond
    // the table.
    QTest::newRow("low 8 bits of the rating") << "256(1,1)" << TRatingTable{1, 1, 0, 4, 1, 3, 2, 2, 3, 1, 4, 0};
    // 257 - 256 = 1 and 300 - 256 = 44 are what fits into 8 bits.
    QTest::newRow("levels kept as 8 bits") << "5(257,300)" << TRatingTable{0, 5, 0, 4, 1, 3, 2, 2, 3, 1, 1, 44};
    // Beyond the table, or without levels: skipped, nothing outside it is touched.
    QTest::newRow("rating beyond the table")
        << "6(1,1),255(2,2),1(0,0)" << TRatingTable{0, 5, 0, 0, 1, 3, 2, 2, 3, 1, 4, 0};
    // Neither level 3 nor level 4 takes the 1,1; the table stays as it was.
    QTest::newRow("no opening bracket") << "3,4(1,1)" << TRatingTable{0, 5, 0, 4, 1, 3, 2, 2, 3, 1, 4, 0};
    // The stray "3)" is passed over and reading goes on behind it, so level 2 still gets its 9,9.
    QTest::newRow("group without levels") << "3)2(9,9)" << TRatingTable{0, 5, 0, 4, 9, 9, 2, 2, 3, 1, 4, 0};
}

void TestCasinoInfo::ratingParser()
{
    QFETCH(QString, text);
    QFETCH(TRatingTable, expected);

    // The parser changes just the entries named in the text, so the table has to be filled
    // beforehand. These are the pairs of DefaultRating.
    quint8 table[CCasinoInfo::RatingLevels][2] = {{0, 5}, {0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}};
    CCasinoInfo::ParseRatingSettings(text, table);
    QCOMPARE(Table(table), expected);
}

void TestCasinoInfo::ratingTablesFromConfiguration_data()
{
    QTest::addColumn<QStringList>("config");
    QTest::addColumn<TRatingTable>("rating");
    QTest::addColumn<TRatingTable>("warning");

    QTest::newRow("defaults") << QStringList() << DefaultRating << DefaultWarning;
    // The two keys feed separate tables. The second text has two entries, changing levels 0 and 5
    // of the warnings and leaving the four between them alone.
    QTest::newRow("both configured") << QStringList{"tablerating=1(1,1)", "tablerating_warning=0(0,0),5(1,0)"}
                                     << TRatingTable{0, 5, 1, 1, 1, 3, 2, 2, 3, 1, 4, 0}
                                     << TRatingTable{0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 1, 0};
}

void TestCasinoInfo::ratingTablesFromConfiguration()
{
    QFETCH(QStringList, config);
    QFETCH(TRatingTable, rating);
    QFETCH(TRatingTable, warning);

    CCasinoInfo* pInfo = Start(config);
    QVERIFY(pInfo);
    // The configuration reaches the tables through this call; freshInstance shows the defaults
    // that stand before it.
    pInfo->InitRatingSettings();
    TRatingTable gotRating, gotWarning;
    for (int r = 0; r < CCasinoInfo::RatingLevels; ++r) {
        for (int w = 0; w < 2; ++w) {
            gotRating << pInfo->GetRatingSetting(quint8(r), quint8(w));
            gotWarning << pInfo->GetRatingWarningSetting(quint8(r), quint8(w));
        }
    }
    QCOMPARE(gotRating, rating);
    QCOMPARE(gotWarning, warning);
    // Outside the table reads nothing rather than past its end.
    QCOMPARE(pInfo->GetRatingSetting(6, 0), quint8(0));
    QCOMPARE(pInfo->GetRatingWarningSetting(0, 2), quint8(0));
}

void TestCasinoInfo::personalFolderIsCreated()
{
    CCasinoInfo* pInfo = Start({"productname=Poker"});
    QVERIFY(pInfo);
    CSettings* pSettings = CSettings::GetInstance();
    const QObject* sender = nullptr;
    // The sender is noted while the signal is handled, when it still belongs to this change.
    connect(pSettings, &CSettingsBase::signal_PersonalDirPathChanged, this, [&] { sender = pSettings->m_pSender; });
    pInfo->InitCasinoInfo();

    const QString expected = m_Home.path() + QStringLiteral("/Poker");
    QVERIFY(QFileInfo(expected).isDir());
    QCOMPARE(pSettings->GetPersonalDirPath(), expected);
    // The object names itself as the origin of the change, which lets listeners tell its changes
    // from others.
    QCOMPARE(sender, pInfo);
    // Saved: once the write lands, the machine-wide row holds the path.
    pSettings->slot_SaveSettings(true);
    const QList<QStringList> rows = TestStores::Query(
        Pathes::SettingsDB(),
        QStringLiteral("SELECT URS_cUser, URS_cValue FROM tbl_settings WHERE URS_cKey = 'personaldirpath'"));
    QCOMPARE(rows, (QList<QStringList>{{QString(), expected}}));
}

void TestCasinoInfo::personalFolderAlreadyKnown()
{
    CCasinoInfo* pInfo = Start({"productname=Poker"});
    QVERIFY(pInfo);
    const QString expected = m_Home.path() + QStringLiteral("/Poker");
    QVERIFY(QDir().mkpath(expected));
    QVERIFY(QFile(expected + QStringLiteral("/keep.txt")).open(QIODevice::WriteOnly));
    CSettings* pSettings = CSettings::GetInstance();
    // Makes the settings remember the very folder that the product name leads to, so there is
    // nothing left to create or move.
    pSettings->SetPersonalDirPath(expected, nullptr, false);
    QSignalSpy spy(pSettings, SIGNAL(signal_PersonalDirPathChanged()));
    // Taken after the test's own change, so a difference later can only come from
    // InitPersonalDirPath.
    const int queued = pSettings->GetQueuedCount();

    pInfo->InitPersonalDirPath();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(pSettings->GetQueuedCount(), queued);
    // The folder was left as it is, not emptied and made anew.
    QVERIFY(QFile::exists(expected + QStringLiteral("/keep.txt")));
}

void TestCasinoInfo::personalFolderIsMoved()
{
    CCasinoInfo* pInfo = Start({"productname=Poker"});
    QVERIFY(pInfo);
    const QString old = m_Home.path() + QStringLiteral("/OldPoker");
    // Nested two levels deep, so the test fails if only the top level of the folder is moved.
    QVERIFY(QDir().mkpath(old + QStringLiteral("/HandHistory/bob")));
    QFile file(old + QStringLiteral("/HandHistory/bob/table.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("hand 1\n");
    // Closing writes the buffered text to disk before the folder is moved.
    file.close();
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetPersonalDirPath(old, nullptr, false);

    pInfo->InitPersonalDirPath();
    const QString expected = m_Home.path() + QStringLiteral("/Poker");
    QFile moved(expected + QStringLiteral("/HandHistory/bob/table.txt"));
    QVERIFY(moved.open(QIODevice::ReadOnly));
    QCOMPARE(moved.readAll(), QByteArray("hand 1\n"));
    QVERIFY(!QFileInfo::exists(old));
    QCOMPARE(pSettings->GetPersonalDirPath(), expected);

    // A remembered folder that is gone is not moved; the new one is made.
    QDir(expected).removeRecursively();
    // The old folder disappeared with the first move, so this path now names nothing on disk.
    pSettings->SetPersonalDirPath(old, nullptr, false);
    pInfo->InitPersonalDirPath();
    QVERIFY(QFileInfo(expected).isDir());
    QCOMPARE(pSettings->GetPersonalDirPath(), expected);
}

void TestCasinoInfo::personalFolderHiddenWhileLoggedOut()
{
    CCasinoInfo* pInfo = Start({"productname=Poker"});
    QVERIFY(pInfo);
    pInfo->InitPersonalDirPath();
    QVERIFY(QFileInfo(m_Home.path() + QStringLiteral("/Poker")).isDir());
    // The folder exists and is remembered by now, so the empty path in the next line is due to the
    // missing login.
    QVERIFY(!CUserInfo::GetInstance()->IsLoggedIn());
    QVERIFY(pInfo->GetPersonalDirPath().isEmpty());
    SessionLogin::LogIn(QStringLiteral("ann"));
    QCOMPARE(pInfo->GetPersonalDirPath(), m_Home.path() + QStringLiteral("/Poker"));
    // Logging out must hide the path again, so the getter has to look at the login at each call
    // instead of keeping its first answer.
    SessionLogin::LogOut();
    QVERIFY(pInfo->GetPersonalDirPath().isEmpty());
}

void TestCasinoInfo::productNameWithoutFolderOfItsOwn_data()
{
    // None of these names leads to a folder of its own below home: they give home itself, the
    // folder above it, or a neighbour of it.
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("parent") << QStringLiteral("..");
    // Looks like a folder name at its start, but resolves to the home folder.
    QTest::newRow("climbs back") << QStringLiteral("Poker/..");
    QTest::newRow("beside home") << QStringLiteral("../Other");
}

void TestCasinoInfo::productNameWithoutFolderOfItsOwn()
{
    QFETCH(QString, name);
    // The home folder is below a folder of its own, so that "../Other" stays
    // inside the test's temporary folder.
    const QString home = m_Home.path() + QStringLiteral("/home");
    QVERIFY(QDir().mkpath(home));
    // Kept for the guard below; HOME has to be changed before Start so that the instance meets the
    // nested home folder.
    const QByteArray homeBefore = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    // A failing QVERIFY returns from the function at once, and the guard puts HOME back then too.
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", homeBefore); });

    CCasinoInfo* pInfo = Start({QStringLiteral("productname=") + name});
    QVERIFY(pInfo);
    // The user's own file, and one of the same name in the old personal folder.
    QFile own(home + QStringLiteral("/notes.txt"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("mine\n");
    own.close();
    const QString old = home + QStringLiteral("/OldPoker");
    QVERIFY(QDir().mkpath(old));
    QFile stale(old + QStringLiteral("/notes.txt"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("old client's\n");
    stale.close();
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetPersonalDirPath(old, nullptr, false);
    const int queued = pSettings->GetQueuedCount();

    pInfo->InitPersonalDirPath();
    // Reads the file from disk again after the call.
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), QByteArray("mine\n"));
    QVERIFY(QFile::exists(old + QStringLiteral("/notes.txt")));
    QVERIFY(!QFileInfo::exists(m_Home.path() + QStringLiteral("/Other")));
    // With no usable target, the remembered path stays on the old folder and nothing is queued for
    // saving.
    QCOMPARE(pSettings->GetPersonalDirPath(), old);
    QCOMPARE(pSettings->GetQueuedCount(), queued);
    // Logging in takes away the other cause of an empty path, so the last check proves that the
    // name itself is refused.
    SessionLogin::LogIn(QStringLiteral("ann"));
    QVERIFY(pInfo->GetPersonalDirPath().isEmpty());
}

// Runs with a core application, without a window system; its event loop is what delivers the
// queued reports.
QTEST_GUILESS_MAIN(TestCasinoInfo)
#include "tst_casinoinfo.moc"
