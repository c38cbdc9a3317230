/*
 * Checks which file each sound id resolves to and which player channel it is queued on, under two
 * general themes. The setup builds the theme files, starts the fixture and leaves theme 1 active;
 * tests that depend on the theme then call SwitchGeneralTheme themselves. Results are read as a
 * path from GetSoundFilePath or, through Queued, as the entry waiting in a channel. Settings,
 * players and the resolution cache are shared by the whole process, so the sound settings and both
 * channels are put back before each test and data row.
 */
#include "CMainSounds.h"
#include "CSettings.h"
#include "CSoundManager.h"
#include "CSoundPlayer.h"
#include "CThemeContainer.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "ThemeTestKind.h"
#include "Themes.h"
#include "TranslationFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// The general theme kind is built once per process: theme 1 is the shipped
// one (it names no sounds), theme 2 names a warning beep of its own and a
// login sound that does not exist.
class TestMainSounds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void builtInSoundsAreMp3Files_data();
    void builtInSoundsAreMp3Files();
    void brandFileComesFirst();
    void pathFollowsTheme_data();
    void pathFollowsTheme();
    void emptyKeyHasNoFile();
    void playing_data();
    void playing();
    void soundsOffPlaysNothing();
    void inactiveWindowPlaysNothing();

private:
    void SwitchGeneralTheme(int id);
    static QString Queued(const char* channel);

    CTranslationFixture m_Fixture;
    QString m_strThemeBeep;
};

void TestMainSounds::initTestCase()
{
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {},
                              {QStringLiteral("theme_general=1,2")}));
    // The resolution cache outlives installations; this process starts clean.
    g_mapCommonRes.clear();
    // pathFollowsTheme compares paths as text, so %DIR% in the theme's config has to expand to
    // exactly this folder.
    const QString folder = Pathes::Theme(Pathes::ThemeRoot(QStringLiteral("general")), 2);
    m_strThemeBeep = folder + QStringLiteral("/beep.mp3");
    QVERIFY(ThemeFiles::Make(QStringLiteral("general"), 2, ThemeFiles::Info(),
                             ThemeFiles::Config("<config key='sound_warningbeep' value='%DIR%/beep.mp3'/>"
                                                "<config key='Sound_Login' value='%DIR%/missing.mp3'/>")));
    // QFile::copy makes no folders, so this has to follow ThemeFiles::Make. The login sound is
    // left uncopied, which is what the row for a missing file needs.
    QVERIFY(QFile::copy(Pathes::Common() + QStringLiteral("/res/sounds/warningbeep.mp3"), m_strThemeBeep));
    QVERIFY(m_Fixture.Start(2));
    CSettings::GetInstance()->SetThemeGeneral(1, nullptr, false);
    QCOMPARE(Themes::General()->GetThemeID(), 1);
}

void TestMainSounds::init()
{
    // soundsOffPlaysNothing leaves this setting off; turning it on here keeps that from silencing
    // the tests after it.
    CSettings::GetInstance()->SetSoundsEnabled(true, nullptr, false);
    CSettings::GetInstance()->SetSoundEffects(true, nullptr, false);
    CSettings::GetInstance()->SetAlertSounds(true, nullptr, false);
    // Queued gives a path when exactly one entry waits. An entry left by the previous row would
    // bring the count to two and make a sound that did play look like none.
    for (const char* channel : {CSoundManager::ChannelEffect, CSoundManager::ChannelWarning})
        CSoundPlayer::GetInstance(QLatin1String(channel))->StopPlaying();
}

void TestMainSounds::cleanupTestCase()
{
    CMainSounds::DestroyInstance();
    // Asked straight after DestroyInstance, so the instance has to be gone at once and not on a
    // later turn of the event loop.
    QVERIFY(!CMainSounds::IsExisting());
    CSoundManager::DestroyInstance();
    CSoundPlayer::DestroyInstances();
    SpinEventLoop();
}

void TestMainSounds::SwitchGeneralTheme(int id)
{
    // Setting the theme that is already active may bring no signal, and the wait below would then
    // run its full 10 seconds and fail.
    if (Themes::General()->GetThemeID() == id)
        return;
    // The spy is in place before the theme is set, so a signal sent from inside the setter counts
    // too. A timeout in the wait returns from this helper alone; the calling test goes on with the
    // theme it had.
    QSignalSpy spy(Themes::General(), &CThemeContainer::signal_ThemeChanged);
    CSettings::GetInstance()->SetThemeGeneral(id, nullptr, false);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 10000);
}

QString TestMainSounds::Queued(const char* channel)
{
    // No entry and several entries both give an empty string, so a test that expects a path also
    // checks that nothing else was queued beside it.
    const QStringList queue = CSoundPlayer::GetInstance(QLatin1String(channel))->GetQueue();
    return queue.size() == 1 ? queue.constFirst() : QString();
}

void TestMainSounds::builtInSoundsAreMp3Files_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"activateclient", "checkbutton", "warningbeep", "login"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestMainSounds::builtInSoundsAreMp3Files()
{
    QFETCH(QString, name);
    QFile file(Pathes::Common() + QStringLiteral("/res/sounds/") + name + QStringLiteral(".mp3"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    // A file shorter than four bytes gives a shorter array, and the size check then stops the test
    // before the bytes are indexed.
    const QByteArray header = file.read(4);
    QCOMPARE(header.size(), 4);
    // An MPEG audio frame right away (no tag in front), layer III, and more
    // than a couple of frames.
    QCOMPARE(quint8(header.at(0)), quint8(0xFF));
    // With the first byte, these three bits complete the frame's sync pattern. For a second byte
    // of 0xFB, 0xFB & 0xE0 is 0xE0, and (0xFB >> 1) & 3 is 1, the code for layer III.
    QCOMPARE(quint8(header.at(1)) & 0xE0, 0xE0);
    QCOMPARE((quint8(header.at(1)) >> 1) & 0x3, 1);
    QVERIFY(file.size() > 500);
}

void TestMainSounds::brandFileComesFirst()
{
    // A brand replaces a built-in sound with a file of the same name.
    const QString brandSound = Pathes::CommonBrand() + QStringLiteral("/res/sounds/checkbutton.mp3");
    // QFile::copy fails if the target's folder does not exist.
    QVERIFY(QDir().mkpath(QFileInfo(brandSound).path()));
    // The login sound serves as content under the button's name: the test compares paths, not
    // bytes.
    QVERIFY(QFile::copy(Pathes::Common() + QStringLiteral("/res/sounds/login.mp3"), brandSound));
    SwitchGeneralTheme(1);
    // An answer cached before the brand file existed would still name the built-in file. The slot
    // is called by hand afterwards because no theme changes here, yet CMainSounds has to look its
    // paths up again.
    g_mapCommonRes.clear();
    CMainSounds::GetInstance()->slot_ThemeChanged();
    QCOMPARE(CMainSounds::GetInstance()->GetSoundFilePath(CMainSounds::CheckButton), brandSound);
    // The file goes away again because later rows expect the button sound from the common folder.
    QVERIFY(QFile::remove(brandSound));
    g_mapCommonRes.clear();
    CMainSounds::GetInstance()->slot_ThemeChanged();
    QCOMPARE(CMainSounds::GetInstance()->GetSoundFilePath(CMainSounds::CheckButton),
             Pathes::Common() + QStringLiteral("/res/sounds/checkbutton.mp3"));
}

void TestMainSounds::pathFollowsTheme_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("expected"); // "default:<name>", "theme" or empty

    const char* const names[] = {"activateclient", "checkbutton", "warningbeep", "login"};
    for (int id = 1; id <= 4; ++id) {
        // Ids start at 1 and the array at 0: id 3 takes names[2], "warningbeep".
        QTest::addRow("theme 1, id %d", id) << 1 << id << QStringLiteral("default:") + QLatin1String(names[id - 1]);
    }
    QTest::newRow("theme 2, start sound falls back") << 2 << 1 << QStringLiteral("default:activateclient");
    QTest::newRow("theme 2, button falls back") << 2 << 2 << QStringLiteral("default:checkbutton");
    QTest::newRow("theme 2, its own beep") << 2 << 3 << QStringLiteral("theme");
    // A key that names a missing file gives no path at all, while a key the theme leaves out falls
    // back to the built-in sound.
    QTest::newRow("theme 2, missing file silences") << 2 << 4 << QString();
    // The last two rows rely on running after the theme 2 rows: they show that neither the
    // silenced login nor the theme's own beep outlasts the switch back.
    QTest::newRow("back to theme 1, login again") << 1 << 4 << QStringLiteral("default:login");
    QTest::newRow("back to theme 1, beep again") << 1 << 3 << QStringLiteral("default:warningbeep");
}

void TestMainSounds::pathFollowsTheme()
{
    QFETCH(int, theme);
    QFETCH(int, id);
    QFETCH(QString, expected);
    // Fetched before the switch, so the object exists while the theme changes and has to follow
    // the change.
    CMainSounds* pSounds = CMainSounds::GetInstance();
    SwitchGeneralTheme(theme);
    QString want;
    if (expected == QLatin1String("theme"))
        want = m_strThemeBeep;
    else if (expected.startsWith(QLatin1String("default:")))
        want = Pathes::Common() + QStringLiteral("/res/sounds/") + expected.mid(8) + QStringLiteral(".mp3");
    // The prefix "default:" has 8 characters, so mid(8) turns "default:login" into "login". An
    // empty expectation leaves the wanted path empty.
    QCOMPARE(pSounds->GetSoundFilePath(static_cast<CMainSounds::MainSounds>(id)), want);
    if (!want.isEmpty())
        QVERIFY(QFile::exists(want));
}

void TestMainSounds::emptyKeyHasNoFile()
{
    // An empty key gives no file even with a fallback at hand; a key that the config lacks gives
    // the fallback back as it was passed.
    QCOMPARE(CMainSounds::GetInstance()->GetConfigFile(QString(), QStringLiteral("fallback.wav")), QString());
    QCOMPARE(CMainSounds::GetInstance()->GetConfigFile(QStringLiteral("sound_unnamed"), QStringLiteral("fb.wav")),
             QStringLiteral("fb.wav"));
    QCOMPARE(CMainSounds::GetInstance()->GetSoundFilePath(static_cast<CMainSounds::MainSounds>(7)), QString());
}

void TestMainSounds::playing_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("effect");
    QTest::addColumn<QString>("warning");

    QTest::newRow("start on the effect channel") << 1 << QStringLiteral("activateclient") << QString();
    QTest::newRow("button on the effect channel") << 2 << QStringLiteral("checkbutton") << QString();
    QTest::newRow("warning on the warning channel") << 3 << QString() << QStringLiteral("warningbeep");
    QTest::newRow("login on the effect channel") << 4 << QStringLiteral("login") << QString();
    QTest::newRow("id 0 plays nothing") << 0 << QString() << QString();
    QTest::newRow("id 5 plays nothing") << 5 << QString() << QString();
}

void TestMainSounds::playing()
{
    QFETCH(int, id);
    QFETCH(QString, effect);
    QFETCH(QString, warning);
    SwitchGeneralTheme(1);
    // No widget is passed, and the rows with ids 1 to 4 expect their sound although this test
    // shows no window.
    CMainSounds::GetInstance()->PlaySoundID(static_cast<CMainSounds::MainSounds>(id), nullptr);
    // The channels hold absolute paths.
    const auto path = [](const QString& name) {
        // Without this case an empty name would become the path of a file called ".mp3" and no
        // longer compare equal to an empty channel.
        return name.isEmpty() ? QString()
                              : QFileInfo(Pathes::Common() + QStringLiteral("/res/sounds/") + name +
                                          QStringLiteral(".mp3"))
                                    .absoluteFilePath();
    };
    QCOMPARE(Queued(CSoundManager::ChannelEffect), path(effect));
    QCOMPARE(Queued(CSoundManager::ChannelWarning), path(warning));
}

void TestMainSounds::soundsOffPlaysNothing()
{
    // The settings for effects and alerts stay on from init, so this switch alone has to silence
    // both channels.
    CSettings::GetInstance()->SetSoundsEnabled(false, nullptr, false);
    for (int id = 1; id <= 4; ++id)
        CMainSounds::GetInstance()->PlaySoundID(static_cast<CMainSounds::MainSounds>(id), nullptr);
    QCOMPARE(Queued(CSoundManager::ChannelEffect), QString());
    QCOMPARE(Queued(CSoundManager::ChannelWarning), QString());
}

void TestMainSounds::inactiveWindowPlaysNothing()
{
    QWidget window;
    // The child is what gets passed to PlaySoundID, so the answer has to come from the window
    // around it.
    QWidget* pChild = new QWidget(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &other, 10000);
    CMainSounds::GetInstance()->PlaySoundID(CMainSounds::Login, pChild);
    QCOMPARE(Queued(CSoundManager::ChannelEffect), QString());

    // The same call with the child's window active has to play; without this half, a sound that
    // fails for some other reason would pass the check above.
    window.activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &window, 10000);
    CMainSounds::GetInstance()->PlaySoundID(CMainSounds::Login, pChild);
    QVERIFY(Queued(CSoundManager::ChannelEffect).endsWith(QLatin1String("/login.mp3")));
}

QTEST_MAIN(TestMainSounds)
#include "tst_mainsounds.moc"
