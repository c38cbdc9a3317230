/*
 * Exercises CChatModel through its public calls, with CSettings as the store behind it and real
 * files in a temporary folder. Options travel both ways: SetSettings and SaveSettings write a
 * Base64 record to CSettings, and a record stored there by another sender is loaded back into the
 * model. Smiley themes go through LoadSmileyConfig into a mapping. Each test begins with Start,
 * which brings up the fixture before the model is fetched, and cleanup takes both down in the
 * reverse order. The Text and Flatten helpers turn results into plain values that QCOMPARE can
 * compare.
 */
#include "CChatModel.h"
#include "TranslationFixture.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

typedef QMap<QString, QString> TSmileys; // shortcut to "image path|animated"
// Needed for TSmileys to serve as a QTest data column and be read by QFETCH. The typedef is needed
// too, because the macro takes one argument and the comma in QMap<QString, QString> would split it
// in two.
Q_DECLARE_METATYPE(TSmileys)

namespace {
CChatModel::SSettings Options(bool signs, int player, int dealer)
{
    CChatModel::SSettings s;
    s.bCardSignsAsText = signs;
    s.iPlayerChatMode = player;
    s.iDealerChatMode = dealer;
    return s;
}

// The bool is formatted as a number, so Options(true, 1, 4) reads "1/1/4": signs, player level,
// dealer level.
QString Text(const CChatModel::SSettings& s)
{
    return QStringLiteral("%1/%2/%3").arg(s.bCardSignsAsText).arg(s.iPlayerChatMode).arg(s.iDealerChatMode);
}

// QHash has no fixed order; copying into a sorted QMap lets a whole mapping be compared at once.
// The flag is joined to the path, so an animated a.png becomes "a.png|1".
TSmileys Flatten(const QHash<QString, CChatModel::SSmiley>& mapping)
{
    TSmileys flat;
    for (auto it = mapping.constBegin(); it != mapping.constEnd(); ++it)
        flat.insert(it.key(), it.value().strImagePath + (it.value().bAnimated ? "|1" : "|0"));
    return flat;
}

// Creates the parent folders first. A failed mkpath is not checked here but shows up when the open
// fails. Empty content succeeds, since 0 bytes written equals size 0.
bool WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}
} // namespace

class TestChatModel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void defaultsAndStoredForm();
    void setSettingsWritesOnlyChanges();
    // QTest pairs a test with its table by name: observerRule runs once for each row that
    // observerRule_data adds. Renaming one without the other breaks the pair.
    void observerRule_data();
    void observerRule();
    void foreignChangesAreLoaded_data();
    void foreignChangesAreLoaded();
    void smileyFile_data();
    void smileyFile();
    void unusableSmileyFile_data();
    void unusableSmileyFile();

private:
    // Kept out of the private slots, as QTest would otherwise run it as a test.
    CChatModel* Start(const QStringList& configRows = {});

    CTranslationFixture m_Fixture;
};

// QTest calls this by name after every test function and data row, so no row inherits the model of
// the one before. The QPointer turns null once the object is really gone; waiting for that, up to
// a second, keeps the fixture from being finished under a model that still exists.
void TestChatModel::cleanup()
{
    if (CChatModel::IsExisting()) {
        QPointer<CChatModel> guard(CChatModel::GetInstance());
        CChatModel::DestroyInstance();
        QVERIFY(WaitUntil([&] { return guard.isNull(); }, 1000));
    }
    m_Fixture.Finish();
}

// Returns null when the fixture can't be prepared or started, as QVERIFY can't be used in a
// function that returns a value; callers check the pointer instead. The 2 given to Start is the id
// of the one language passed to Prepare. The rows in configRows have the form "name=value".
CChatModel* TestChatModel::Start(const QStringList& configRows)
{
    if (!m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {}, configRows) ||
        !m_Fixture.Start(2))
        return nullptr;
    return CChatModel::GetInstance();
}

void TestChatModel::defaultsAndStoredForm()
{
    CChatModel* pModel = Start();
    QVERIFY(pModel);
    // Starting the model stores nothing: the defaults exist only in memory until SaveSettings is
    // called.
    QVERIFY(CSettings::GetInstance()->GetChatOptions().isEmpty());
    QCOMPARE(Text(pModel->GetSettings()), QStringLiteral("0/3/3"));

    pModel->SaveSettings();
    const QByteArray stored = CSettings::GetInstance()->GetChatOptions();
    // 16 Base64 characters carry 12 bytes: three 4-byte fields, lowest byte first, in the order
    // signs, player, dealer. Level 3 is therefore 03000000. This layout is what stored records
    // depend on.
    QCOMPARE(stored.size(), 16);
    QCOMPARE(QByteArray::fromBase64(stored), QByteArray::fromHex("000000000300000003000000"));

    pModel->SetSettings(Options(true, 2, 4));
    QCOMPARE(QByteArray::fromBase64(CSettings::GetInstance()->GetChatOptions()),
             QByteArray::fromHex("010000000200000004000000"));
}

void TestChatModel::setSettingsWritesOnlyChanges()
{
    CChatModel* pModel = Start();
    QVERIFY(pModel);
    CSettings* pSettings = CSettings::GetInstance();
    QSignalSpy modelSpy(pModel, SIGNAL(signal_SettingsChanged()));
    QSignalSpy settingSpy(pSettings, SIGNAL(signal_ChatOptionsChanged()));
    const QObject* sender = nullptr;
    // The sender is picked up while the signal is being delivered, which shows under whose name
    // the model wrote.
    connect(pSettings, &CSettingsBase::signal_ChatOptionsChanged, this, [&] { sender = pSettings->m_pSender; });
    // Starting up may already have queued entries, so later checks compare with this count instead
    // of zero.
    const int queued = pSettings->GetQueuedCount();

    // These equal the defaults, so nothing may be announced, stored or queued.
    pModel->SetSettings(Options(false, 3, 3));
    QCOMPARE(modelSpy.count(), 0);
    QCOMPARE(settingSpy.count(), 0);
    QCOMPARE(pSettings->GetQueuedCount(), queued);

    pModel->SetSettings(Options(false, 1, 2));
    QCOMPARE(modelSpy.count(), 1); // its own write is not loaded again
    QCOMPARE(settingSpy.count(), 1);
    QCOMPARE(sender, pModel);
    QVERIFY(pSettings->GetQueuedCount() > queued);
    QCOMPARE(Text(pModel->GetSettings()), QStringLiteral("0/1/2"));
}

void TestChatModel::observerRule_data()
{
    QTest::addColumn<QStringList>("config");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("stored");

    // With the choice locked, the configuration decides about observers: shown raises levels 1 and
    // 2 to 3, hidden lowers 3 to 2 and leaves 1 alone.
    const QStringList fixedShown{"optionobserverchatselectable=false", "optionobserverchat=true"};
    const QStringList fixedHidden{"optionobserverchatselectable=false", "optionobserverchat=false"};
    QTest::newRow("selectable keeps 1") << QStringList() << 1 << 1;
    QTest::newRow("selectable keeps 2") << QStringList() << 2 << 2;
    QTest::newRow("observers shown: 1 becomes 3") << fixedShown << 1 << 3;
    QTest::newRow("observers shown: 2 becomes 3") << fixedShown << 2 << 3;
    QTest::newRow("observers hidden: 3 becomes 2") << fixedHidden << 3 << 2;
    QTest::newRow("observers hidden: 1 stays") << fixedHidden << 1 << 1;
}

void TestChatModel::observerRule()
{
    QFETCH(QStringList, config);
    QFETCH(int, given);
    QFETCH(int, stored);

    CChatModel* pModel = Start(config);
    QVERIFY(pModel);
    pModel->SetSettings(Options(true, given, 4));
    QCOMPARE(pModel->GetSettings().iPlayerChatMode, stored);
    // Decodes the stored record itself, so the test also fails if the level were adjusted only in
    // memory and the given one written out.
    CChatModel::SSettings read;
    QVERIFY(read.FromBytes(QByteArray::fromBase64(CSettings::GetInstance()->GetChatOptions())));
    QCOMPARE(read.iPlayerChatMode, stored);

    // A stored value passes through the same rule when it is loaded.
    CSettings::GetInstance()->SetChatOptions(Options(false, given, 1).ToBytes().toBase64(), this, false);
    QCOMPARE(pModel->GetSettings().iPlayerChatMode, stored);
    // The dealer level was 4 before, so a 1 here proves the new record was loaded, even in rows
    // where the player level stays the same.
    QCOMPARE(pModel->GetSettings().iDealerChatMode, 1);
}

void TestChatModel::foreignChangesAreLoaded_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");
    // The count is measured against the defaults 0/3/3: a record that ends up as those values
    // announces nothing, even if its bytes differ.
    QTest::addColumn<int>("announcements");

    QTest::newRow("another record") << Options(true, 1, 4).ToBytes().toBase64() << "1/1/4" << 1;
    // Only the first byte of the signs field counts; the three ff bytes after it change nothing.
    QTest::newRow("reserved bytes ignored")
        << QByteArray::fromHex("01ffffff0200000001000000").toBase64() << "1/2/1" << 1;
    QTest::newRow("longer record, first 12 bytes")
        << QByteArray(Options(false, 2, 2).ToBytes() + "tail").toBase64() << "0/2/2" << 1;
    QTest::newRow("the same as now") << Options(false, 3, 3).ToBytes().toBase64() << "0/3/3" << 0;
    // Levels the chat does not know read as the defaults, each on its own.
    QTest::newRow("lowest levels") << Options(false, 1, 1).ToBytes().toBase64() << "0/1/1" << 1;
    // The signs flag survives although both levels are replaced, hence 1/3/3 and one announcement.
    QTest::newRow("levels 0: defaults") << Options(true, 0, 0).ToBytes().toBase64() << "1/3/3" << 1;
    // The upper bounds differ: 4 is too high for the player but valid for the dealer, as "another
    // record" shows.
    QTest::newRow("levels too high: defaults") << Options(false, 4, 5).ToBytes().toBase64() << "0/3/3" << 0;
    QTest::newRow("negative player level") << Options(false, -7, 2).ToBytes().toBase64() << "0/3/2" << 1;
    QTest::newRow("only the dealer's wrong") << Options(false, 2, 99).ToBytes().toBase64() << "0/2/3" << 1;
    // Eight characters give only 6 of the 12 bytes, and the record is then dropped as a whole
    // rather than read field by field.
    QTest::newRow("too short: defaults") << QByteArray("AQAAAAIA") << "0/3/3" << 0;
    QTest::newRow("not Base64 at all: defaults") << QByteArray("!!") << "0/3/3" << 0;
    QTest::newRow("emptied: defaults") << QByteArray() << "0/3/3" << 0;
}

void TestChatModel::foreignChangesAreLoaded()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    QFETCH(int, announcements);

    CChatModel* pModel = Start();
    QVERIFY(pModel);
    QSignalSpy spy(pModel, SIGNAL(signal_SettingsChanged()));
    // As the settings synchronisation or a login would.
    QObject other;
    // An unusable record first: the model stays at its defaults, and the value stored next differs
    // from the current one even in the row that empties it.
    CSettings::GetInstance()->SetChatOptions(QByteArray("x"), &other, false);
    spy.clear();
    CSettings::GetInstance()->SetChatOptions(value, &other, false);
    QCOMPARE(Text(pModel->GetSettings()), expected);
    QCOMPARE(spy.count(), announcements);
    // Loading never writes back.
    QCOMPARE(CSettings::GetInstance()->GetChatOptions(), value);
}

void TestChatModel::smileyFile_data()
{
    QTest::addColumn<QByteArray>("xml");
    // In the expected paths %1 stands for the theme folder, which is known only once the test
    // runs. Paths are kept as joined, with "./" and "../" left in.
    QTest::addColumn<TSmileys>("expected");

    QTest::newRow("relative to the file")
        << QByteArray("<smileyconfig version=\"1.0\"><smiley src=\"./smile.png\"><placeholder text=\":)\"/>"
                      "</smiley></smileyconfig>")
        << TSmileys{{":)", "%1/./smile.png|0"}};
    QTest::newRow("parent folder")
        << QByteArray("<smileyconfig version=\"1.0\"><smiley src=\"../up.png\"><placeholder text=\":(\"/>"
                      "</smiley></smileyconfig>")
        << TSmileys{{":(", "%1/../up.png|0"}};
    // Without a leading "./" or "../" the path is not joined to the theme folder and stays as
    // written.
    QTest::newRow("relative to the working folder")
        << QByteArray("<smileyconfig version=\"1.0\"><smiley src=\"img/wink.png\" animate=\"on\">"
                      "<placeholder text=\";)\"/></smiley></smileyconfig>")
        << TSmileys{{";)", "img/wink.png|1"}};
    QTest::newRow("three placeholders, one image")
        << QByteArray("<smileyconfig version=\"1.0\"><smiley src=\"./smile.png\" animate=\"YES\">"
                      "<placeholder text=\":)\"/><placeholder text=\":-)\"/><placeholder text=\"(smile)\"/>"
                      "</smiley></smileyconfig>")
        << TSmileys{{":)", "%1/./smile.png|1"}, {":-)", "%1/./smile.png|1"}, {"(smile)", "%1/./smile.png|1"}};
    // The second entry replaces the first for the same shortcut. Its animate="2" does not count as
    // on, unlike "on" and "YES" above.
    QTest::newRow("later smiley wins")
        << QByteArray("<smileyconfig version=\"1.0\"><smiley src=\"./smile.png\"><placeholder text=\":)\"/></smiley>"
                      "<smiley src=\"../up.png\" animate=\"2\"><placeholder text=\":)\"/></smiley></smileyconfig>")
        << TSmileys{{":)", "%1/../up.png|0"}};
    // Element names are case-sensitive, so Smiley is passed over. A placeholder without text is
    // still taken, under the empty shortcut.
    QTest::newRow("missing image and other elements skipped")
        << QByteArray("<smileyconfig version=\"1.0\"><note/><smiley src=\"./gone.png\"><placeholder text=\"x\"/>"
                      "</smiley><Smiley src=\"./smile.png\"><placeholder text=\"y\"/></Smiley>"
                      "<smiley src=\"./smile.png\"><comment text=\"z\"/><placeholder/></smiley></smileyconfig>")
        << TSmileys{{"", "%1/./smile.png|0"}};
    QTest::newRow("no smileys") << QByteArray("<smileyconfig version=\"1.0\"/>") << TSmileys();
}

void TestChatModel::smileyFile()
{
    QFETCH(QByteArray, xml);
    QFETCH(TSmileys, expected);

    CChatModel* pModel = Start();
    QVERIFY(pModel);
    QTemporaryDir dir;
    // The theme sits one level down so that "../up.png" still falls inside the temporary folder.
    const QString theme = dir.path() + QStringLiteral("/emo");
    QVERIFY(WriteFile(theme + QStringLiteral("/smile.png"), "png"));
    QVERIFY(WriteFile(dir.path() + QStringLiteral("/up.png"), "png"));
    // The working folder is the installation's client folder.
    QVERIFY(WriteFile(QDir::currentPath() + QStringLiteral("/img/wink.png"), "png"));
    QVERIFY(WriteFile(theme + QStringLiteral("/smiley.xml"), xml));

    QSignalSpy spy(pModel, SIGNAL(signal_SmileysChanged()));
    pModel->LoadSmileyConfig(theme + QStringLiteral("/smiley.xml"));
    // A usable file is announced once, even when it holds no smileys.
    QCOMPARE(spy.count(), 1);
    TSmileys withFolder;
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        withFolder.insert(it.key(), QString(it.value()).replace(QLatin1String("%1"), theme));
    QCOMPARE(Flatten(pModel->GetSmileyMappings()), withFolder);
}

void TestChatModel::unusableSmileyFile_data()
{
    // Two values are markers rather than content: "-" leaves the file out and "|" puts a named
    // pipe in its place.
    QTest::addColumn<QByteArray>("xml");

    QTest::newRow("version 1.1") << QByteArray("<smileyconfig version=\"1.1\"><smiley src=\"./smile.png\">"
                                               "<placeholder text=\":)\"/></smiley></smileyconfig>");
    QTest::newRow("no version") << QByteArray(
        "<smileyconfig><smiley src=\"./smile.png\"><placeholder text=\":)\"/></smiley></smileyconfig>");
    QTest::newRow("other root") << QByteArray("<SmileyConfig version=\"1.0\"><smiley src=\"./smile.png\">"
                                              "<placeholder text=\":)\"/></smiley></SmileyConfig>");
    // The smiley itself is complete; only the closing root tag is missing. Nothing read before the
    // error may be kept.
    QTest::newRow("malformed") << QByteArray("<smileyconfig version=\"1.0\"><smiley src=\"./smile.png\">"
                                             "<placeholder text=\":)\"/></smiley>");
    QTest::newRow("broken after the smileys")
        << QByteArray("<smileyconfig version=\"1.0\"><smiley src=\"./smile.png\"><placeholder text=\":)\"/>"
                      "</smiley></smileyconfig><extra>");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("no file") << QByteArray("-");
    // Theme files share one set of limits: nesting past them is refused
    // before anything is taken from the file.
    QTest::newRow("nested past the limit")
        << QByteArray("<smileyconfig version=\"1.0\"><smiley src=\"./smile.png\"><placeholder text=\":)\"/>"
                      "</smiley>") +
               QByteArray("<x>").repeated(300) + QByteArray("</x>").repeated(300) + QByteArray("</smileyconfig>");
    // Never opened, so never waited on for a writer.
    QTest::newRow("named pipe") << QByteArray("|");
}

void TestChatModel::unusableSmileyFile()
{
    QFETCH(QByteArray, xml);

    CChatModel* pModel = Start();
    QVERIFY(pModel);
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.path() + QStringLiteral("/smile.png"), "png"));
    QVERIFY(WriteFile(dir.path() + QStringLiteral("/good.xml"),
                      "<smileyconfig version=\"1.0\"><smiley src=\"./smile.png\"><placeholder text=\":)\"/>"
                      "</smiley></smileyconfig>"));
    // Fills the mapping first; otherwise the final check for an empty one would pass even if a
    // failed load left the old smileys in place.
    pModel->LoadSmileyConfig(dir.path() + QStringLiteral("/good.xml"));
    QCOMPARE(pModel->GetSmileyMappings().size(), 1);

    const QString path = dir.path() + QStringLiteral("/smiley.xml");
    if (xml == "|")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (xml != "-")
        QVERIFY(WriteFile(path, xml));
    // Created after the good load, so that load's announcement is not counted.
    QSignalSpy spy(pModel, SIGNAL(signal_SmileysChanged()));
    pModel->LoadSmileyConfig(path);
    QCOMPARE(spy.count(), 0);
    // A failed load clears the earlier smileys but sends no signal.
    QVERIFY(pModel->GetSmileyMappings().isEmpty());
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestChatModel)
#include "tst_chatmodel.moc"
