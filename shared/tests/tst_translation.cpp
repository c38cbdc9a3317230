/*
 * Checks which language the translation service picks when it is created, how a key and an area
 * lead to a text, and that lookups work from several threads. A test has the fixture prepare
 * languages, texts and configuration, then opens the stores and sets the selected language, and
 * only then asks for the CTranslation singleton, which makes its choice as it is created. cleanup
 * ends this after each row, so the next one starts afresh. The helpers at the top supply shared
 * data and record Qt's SQL messages and connections for the thread test.
 */
#include "TranslationFixture.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTest>
#include <QThread>

#include <algorithm>

namespace {
// Ends the answer to a failed lookup, after area and key in lower case joined by a slash, as in
// "trnlobby/nope".
const QString kMiss = QStringLiteral("\nNOT IN TRANSLATION");

typedef QList<CTranslation::SLang> Languages;

// Ids and positions differ, so a mix-up of the two shows: Portuguese has id 4 and index 1. "De" is
// in mixed case, which makes the locale row for de_AT depend on a comparison that ignores case.
Languages ThreeLanguages()
{
    return {{2, QStringLiteral("en"), QStringLiteral("English")},
            {4, QStringLiteral("pt"), QStringLiteral("Português")},
            {6, QStringLiteral("De"), QStringLiteral("Deutsch")}};
}

// Rows of language id, area, key and text. What is absent matters as much: "ptonly" has no English
// row in the lobby, "onlycore" no Portuguese one, and language 6 has no text at all. Adding one of
// these would turn an expected fallback or miss into a hit.
QList<CTranslationFixture::SText> Texts()
{
    return {{2, "lobby", "hello", QStringLiteral("Hello lobby")},
            {2, "core", "hello", QStringLiteral("Hello core")},
            {2, "core", "onlycore", QStringLiteral("Core only")},
            {2, "core", "ptonly", QStringLiteral("English core text")},
            {4, "lobby", "ptonly", QStringLiteral("Olá")},
            {4, "lobby", "hello", QStringLiteral("Olá lobby")},
            {2, "core", "lines", QStringLiteral("one\ntwo")},
            {2, "lobby", "über", QStringLiteral("über lobby")},
            {2, "core", "über", QStringLiteral("Core über")}};
}

// Collects the messages Qt's SQL module writes while it is installed.
QMutex g_MessagesLock;
// Appended to under g_MessagesLock by whichever thread logs. The test touches it without the lock,
// before the handler is installed and after it is taken out.
QStringList g_SqlMessages;
QtMessageHandler g_pPreviousHandler = nullptr;

void RecordSqlMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("QSql")) || message.contains(QLatin1String("database"), Qt::CaseInsensitive)) {
        QMutexLocker lock(&g_MessagesLock);
        g_SqlMessages << message;
    }
    g_pPreviousHandler(type, context, message);
}

// The connections of the process but the stores'. A store names its
// connections after its file and opens some on threads of its own whenever
// they start (the lobby list's checkpoints, after its first commit).
QStringList ConnectionsOtherThanStores()
{
    const QStringList stores = {Pathes::ConfigDB(),      Pathes::SettingsDB(),  Pathes::LanguageDB(),
                                Pathes::HandHistoryDB(), Pathes::LobbyListDB(), Pathes::PlayerInfoDB()};
    QStringList names = QSqlDatabase::connectionNames();
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const QString& name) {
                                   return std::any_of(stores.begin(), stores.end(),
                                                      [&](const QString& path) { return name.startsWith(path); });
                               }),
                names.end());
    // Qt promises no order for connectionNames, so the list is sorted; otherwise equal sets could
    // compare as different before and after the threads.
    names.sort();
    return names;
}
} // namespace

// Lets a QVariant carry the list, which the data column and QFETCH rely on. The macro specializes
// a Qt template and so stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Languages)

class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void languageChoice_data();
    void languageChoice();
    void emptyLanguageList();
    void storeNotOpen();
    void lookups_data();
    void lookups();
    void localeNames_data();
    void localeNames();
    void lookupsFromWorkerThreads();

private:
    CTranslationFixture m_Fixture;
};

void TestTranslation::cleanup()
{
    m_Fixture.Finish();
}

void TestTranslation::languageChoice_data()
{
    // The tests run with LC_ALL=pt_BR.UTF-8, so the system locale names "pt".
    QTest::addColumn<Languages>("languages");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("configured");
    QTest::addColumn<int>("expected");

    const Languages three = ThreeLanguages();
    const Languages noPt = {{2, QStringLiteral("en"), QStringLiteral("English")},
                            {6, QStringLiteral("de"), QStringLiteral("Deutsch")}};
    const Languages noPtNo2 = {{5, QStringLiteral("fr"), QStringLiteral("Français")},
                               {6, QStringLiteral("de"), QStringLiteral("Deutsch")}};
    const Languages upperPt = {{2, QStringLiteral("en"), QStringLiteral("English")},
                               {8, QStringLiteral("PT"), QStringLiteral("Português")}};

    // The order of choice is the selected id, the configured one, the system locale, id 2, the
    // first row. An id that is not listed is passed over like -1: with 9 selected and 6 configured
    // the answer is 6, with 9 and 11 it is Portuguese, id 4.
    QTest::newRow("selected wins") << three << 6 << 2 << 6;
    QTest::newRow("configured when selected is unset") << three << -1 << 6 << 6;
    QTest::newRow("configured when selected is not listed") << three << 9 << 6 << 6;
    QTest::newRow("system locale") << three << -1 << -1 << 4;
    QTest::newRow("system locale when both are not listed") << three << 9 << 11 << 4;
    QTest::newRow("system locale ignores case") << upperPt << -1 << -1 << 8;
    QTest::newRow("id 2 without a locale match") << noPt << -1 << 11 << 2;
    QTest::newRow("first row last") << noPtNo2 << 12 << 11 << 5;
}

void TestTranslation::languageChoice()
{
    QFETCH(Languages, languages);
    QFETCH(int, selected);
    QFETCH(int, configured);
    QFETCH(int, expected);

    // The rows for the system locale hold only under a Portuguese locale. This check names the
    // cause if the environment has another one.
    QVERIFY(QLocale::system().name().startsWith(QLatin1String("pt")));
    QVERIFY(m_Fixture.Prepare(languages, {}, {QStringLiteral("defaultlanguage=") + QString::number(configured)}));
    QVERIFY(TestStores::OpenAll());
    QCOMPARE(CConfig::GetInstance()->GetDefaultLanguage(), configured);
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetSelectedLanguage(selected, nullptr, false);

    // Connected before GetInstance, because the service reports its choice while it is being
    // created. The sender is read inside the slot, while the signal is being emitted.
    QList<const QObject*> senders;
    QObject::connect(pSettings, &CSettings::signal_SelectedLanguageChanged, [&]() { senders << pSettings->m_pSender; });
    CTranslation* pTranslation = CTranslation::GetInstance();

    QCOMPARE(pTranslation->GetCurrentLanguageID(), expected);
    const CTranslation::SLang& lang = languages.at(pTranslation->GetLanguageIndex(expected));
    QCOMPARE(pTranslation->GetCurrentLanguageShort(), lang.strShort);
    QCOMPARE(pTranslation->GetCurrentLanguageLong(), lang.strLong);
    QCOMPARE(pTranslation->GetLanguages().size(), languages.size());
    QCOMPARE(pSettings->GetSelectedLanguage(), expected);
    if (selected != expected) {
        // The settings learn the choice, with the service as the sender.
        QCOMPARE(senders.size(), 1);
        QCOMPARE(senders.first(), pTranslation);
    }
}

void TestTranslation::emptyLanguageList()
{
    // A text is prepared for language 2, but with no language listed neither the current id, -1,
    // nor an explicit 2 finds it. The settings keep their -1 and send no signal.
    QVERIFY(m_Fixture.Prepare({}, {{2, "core", "hello", QStringLiteral("Hello")}}));
    QVERIFY(TestStores::OpenAll());
    CSettings* pSettings = CSettings::GetInstance();
    QSignalSpy changed(pSettings, &CSettings::signal_SelectedLanguageChanged);
    CTranslation* pTranslation = CTranslation::GetInstance();

    QCOMPARE(pTranslation->GetCurrentLanguageID(), -1);
    QVERIFY(pTranslation->GetCurrentLanguageShort().isEmpty());
    QVERIFY(pTranslation->GetLanguages().isEmpty());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(pSettings->GetSelectedLanguage(), -1);
    QCOMPARE(pTranslation->GetTranslatedString(QStringLiteral("HELLO"), QStringLiteral("CORE"), -1),
             QStringLiteral("core/hello") + kMiss);
    QCOMPARE(pTranslation->GetTranslatedString(QStringLiteral("HELLO"), QStringLiteral("CORE"), 2),
             QStringLiteral("core/hello") + kMiss);
}

// Languages and texts are prepared, yet the service has to come up without them: it has no current
// language, answers a key with the miss text, and still answers an empty area with an empty
// string.
void TestTranslation::storeNotOpen()
{
    QVERIFY(m_Fixture.Prepare(ThreeLanguages(), Texts()));
    QVERIFY(m_Fixture.Start(2, false));
    CTranslation* pTranslation = CTranslation::GetInstance();
    QCOMPARE(pTranslation->GetCurrentLanguageID(), -1);
    QCOMPARE(pTranslation->GetTranslatedString(QStringLiteral("hello"), QStringLiteral("Lobby"), -1),
             QStringLiteral("lobby/hello") + kMiss);
    QCOMPARE(pTranslation->GetTranslatedString(QStringLiteral("hello"), QString(), -1), QString());
}

void TestTranslation::lookups_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");

    QTest::newRow("own area") << "HELLO"
                              << "LOBBY" << -1 << "Hello lobby";
    QTest::newRow("lower-cased") << "Hello"
                                 << "Lobby" << -1 << "Hello lobby";
    QTest::newRow("core itself") << "hello"
                                 << "CORE" << -1 << "Hello core";
    QTest::newRow("core fallback") << "ONLYCORE"
                                   << "PKRT" << -1 << "Core only";
    // The lobby has this key only for language 4. The language is settled first: current English
    // finds no lobby row and takes the core's English text, not the Portuguese one of the area
    // asked for.
    QTest::newRow("area row of another language only") << "PTONLY"
                                                       << "LOBBY" << -1 << "English core text";
    QTest::newRow("explicit language") << "PTONLY"
                                       << "LOBBY" << 4 << "Olá";
    QTest::newRow("explicit language, own area") << "hello"
                                                 << "lobby" << 4 << "Olá lobby";
    // An explicit language does not fall back to another one. The core row is English only, so
    // asking for 4 is a miss, and the answer names the area asked for, not the core.
    QTest::newRow("explicit language, no core row") << "ONLYCORE"
                                                    << "LOBBY" << 4 << "lobby/onlycore" + kMiss;
    QTest::newRow("negative id is the current language") << "HELLO"
                                                         << "LOBBY" << -7 << "Hello lobby";
    QTest::newRow("line breaks kept") << "LINES"
                                      << "CORE" << -1 << "one\ntwo";
    QTest::newRow("missing in core") << "NEWLANGUAGE"
                                     << "CORE" << -1 << "core/newlanguage" + kMiss;
    QTest::newRow("missing in area and core") << "NOPE"
                                              << "TrnLobby" << -1 << "trnlobby/nope" + kMiss;
    QTest::newRow("language not listed") << "HELLO"
                                         << "LOBBY" << 77 << "lobby/hello" + kMiss;
    // Ü must become ü; a lower-casing that knows only ASCII letters would leave the key as it is
    // and miss the row.
    QTest::newRow("other than ASCII, lower-cased")
        << QStringLiteral("ÜBER") << "LOBBY" << -1 << QStringLiteral("über lobby");
    QTest::newRow("other than ASCII, core fallback")
        << QStringLiteral("ÜBER") << QStringLiteral("ÄREA") << -1 << QStringLiteral("Core über");
    QTest::newRow("other than ASCII, missing")
        << "Nope" << QStringLiteral("Ärea") << -1 << QStringLiteral("ärea/nope") + kMiss;
    QTest::newRow("empty key") << ""
                               << "CORE" << -1 << "";
    QTest::newRow("empty area") << "HELLO"
                                << "" << -1 << "";
}

void TestTranslation::lookups()
{
    QFETCH(QString, key);
    QFETCH(QString, area);
    QFETCH(int, language);
    QFETCH(QString, expected);

    QVERIFY(m_Fixture.Prepare(ThreeLanguages(), Texts()));
    QVERIFY(m_Fixture.Start(2));
    QCOMPARE(CTranslation::GetInstance()->GetTranslatedString(key, area, language), expected);
}

void TestTranslation::localeNames_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("expected");

    // The result is an index into the list, not an id: "pt_BR" gives 1, where the id would be 4.
    // The part before an underscore is compared, so "en-GB" is taken whole and matches nothing.
    QTest::newRow("C is English") << "C" << 0;
    QTest::newRow("c is English") << "c" << 0;
    QTest::newRow("pt_BR") << "pt_BR" << 1;
    QTest::newRow("short name in upper case") << "de_AT" << 2;
    QTest::newRow("no underscore") << "en" << 0;
    QTest::newRow("whole name compared") << "en-GB" << -1;
    QTest::newRow("not listed") << "fr_FR" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestTranslation::localeNames()
{
    QFETCH(QString, locale);
    QFETCH(int, expected);

    QVERIFY(m_Fixture.Prepare(ThreeLanguages(), {}));
    QVERIFY(m_Fixture.Start(2));
    QCOMPARE(CTranslation::GetInstance()->GetLanguageIndexForLocale(locale), expected);
    QCOMPARE(CTranslation::GetInstance()->GetSystemLanguageIndex(), 1);
}

void TestTranslation::lookupsFromWorkerThreads()
{
    QVERIFY(m_Fixture.Prepare(ThreeLanguages(), Texts()));
    QVERIFY(m_Fixture.Start(2));
    CTranslation* pTranslation = CTranslation::GetInstance();
    const QStringList connectionsBefore = ConnectionsOtherThanStores();

    g_SqlMessages.clear();
    g_pPreviousHandler = qInstallMessageHandler(RecordSqlMessages);

    // Each worker asks for the current language and for one whose texts
    // have not been read yet, while the GUI thread asks too.
    QVector<QStringList> results(4);
    QList<QThread*> threads;
    for (int t = 0; t < results.size(); ++t) {
        QStringList* pOut = &results[t];
        threads << QThread::create([pTranslation, pOut]() {
            // 4 + (i % 2) * 2 gives 4, 6, 4, 6 and so on. With two lookups in each of the 50
            // rounds, a list ends with 100 texts.
            for (int i = 0; i < 50; ++i) {
                *pOut << pTranslation->GetTranslatedString(QStringLiteral("HELLO"), QStringLiteral("LOBBY"), -1)
                      << pTranslation->GetTranslatedString(QStringLiteral("PTONLY"), QStringLiteral("LOBBY"),
                                                           4 + (i % 2) * 2);
            }
        });
    }
    for (QThread* pThread : qAsConst(threads))
        pThread->start();
    QStringList guiResults;
    for (int i = 0; i < 50; ++i)
        guiResults << pTranslation->GetTranslatedString(QStringLiteral("ONLYCORE"), QStringLiteral("PKRT"), -1);
    for (QThread* pThread : qAsConst(threads)) {
        QVERIFY(pThread->wait(30000));
        delete pThread;
    }
    // Taken out once the workers have ended and before the comparisons: a failed QCOMPARE leaves
    // the function and would leave the recorder installed.
    qInstallMessageHandler(g_pPreviousHandler);

    QCOMPARE(g_SqlMessages, QStringList());
    QCOMPARE(guiResults.count(QStringLiteral("Core only")), 50);
    for (const QStringList& list : qAsConst(results)) {
        QCOMPARE(list.size(), 100);
        // Even places hold the text in the current language, odd ones the explicit lookup. For i =
        // 0 that was language 4; for i = 2, (2 / 2) % 2 is 1, the round for language 6, which has
        // no texts and so misses.
        for (int i = 0; i < list.size(); i += 2) {
            QCOMPARE(list.at(i), QStringLiteral("Hello lobby"));
            QCOMPARE(list.at(i + 1), (i / 2) % 2 ? QStringLiteral("lobby/ptonly") + kMiss : QStringLiteral("Olá"));
        }
    }
    // The workers left no database connection behind.
    QCOMPARE(ConnectionsOtherThanStores(), connectionsBefore);
}

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
