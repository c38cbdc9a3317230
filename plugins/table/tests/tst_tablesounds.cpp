// The table sounds at the sound manager: the shipped defaults, the channel of
// each sound, the active-window rule, and one generated mp3 really played.
#include "CSettings.h"
#include "CSoundManager.h"
#include "CSoundPlayer.h"
#include "CTableFixture.h"
#include "CTableSounds.h"
#include "CThemeContainer.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "Themes.h"

#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QWidget>

#include <unistd.h>

namespace {

const char* const Channels[] = {CSoundManager::ChannelEffect, CSoundManager::ChannelWarning,
                                CSoundManager::ChannelWinning};

// The file queued on each channel, as "CHANNEL:name.mp3".
QStringList Queued()
{
    QStringList out;
    for (const char* channel : Channels) {
        const QStringList list = CSoundPlayer::GetInstance(QLatin1String(channel))->GetQueue();
        for (const QString& file : list)
            out << QLatin1String(channel) + QLatin1Char(':') + QFileInfo(file).fileName();
    }
    return out;
}

// What the process writes to its error channel (GStreamer's warnings among
// it) while the object lives.
class CErrorChannelCapture
{
public:
    CErrorChannelCapture()
    {
        if (!m_File.open())
            return;
        fflush(stderr);
        m_iSaved = dup(STDERR_FILENO);
        if (m_iSaved >= 0)
            dup2(m_File.handle(), STDERR_FILENO);
    }
    ~CErrorChannelCapture() { Stop(); }
    bool IsCapturing() const { return m_iSaved >= 0; }
    QByteArray Stop()
    {
        if (m_iSaved >= 0) {
            fflush(stderr);
            dup2(m_iSaved, STDERR_FILENO);
            close(m_iSaved);
            m_iSaved = -1;
            m_File.seek(0);
            m_Text = m_File.readAll();
        }
        return m_Text;
    }

private:
    QTemporaryFile m_File;
    int m_iSaved = -1;
    QByteArray m_Text;
};

void StopAll()
{
    for (const char* channel : Channels)
        CSoundPlayer::GetInstance(QLatin1String(channel))->StopPlaying();
}

} // namespace

class TestTableSounds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void defaultsAreGeneratedMp3s();
    void soundsGoToTheirChannel_data();
    void soundsGoToTheirChannel();
    void inactiveWindowPlaysNothing();
    void themeFilesOverride();
    void generatedMp3Plays();

private:
    CTableTestEnvironment m_Env;
};

void TestTableSounds::initTestCase()
{
    QVERIFY(m_Env.IsValid());
    // Winning sounds are off by default; switch every kind on.
    for (const char* key : {"soundsenabled", "soundeffects", "alertsounds", "winningsounds"})
        CSettings::GetInstance()->setProperty(key, true);
}

void TestTableSounds::cleanupTestCase()
{
    CTableSounds::DestroyInstance();
    CSoundManager::DestroyInstance();
    CSoundPlayer::DestroyInstances();
    SpinEventLoop();
}

void TestTableSounds::init()
{
    StopAll();
}

void TestTableSounds::defaultsAreGeneratedMp3s()
{
    for (int sound = CTableSounds::TS_BET; sound <= CTableSounds::TS_YOURTURN; ++sound) {
        const QString file = CTableSounds::GetInstance()->GetFile(CTableSounds::TableSounds(sound));
        const QString word = CTableSounds::ThemeKey(CTableSounds::TableSounds(sound)).mid(6);
        QCOMPARE(file, Pathes::Common() + QStringLiteral("/res/sounds/") + word + QStringLiteral(".mp3"));
        QFile mp3(file);
        QVERIFY2(mp3.open(QIODevice::ReadOnly), qPrintable(file));
        const QByteArray head = mp3.read(3);
        // An ID3 tag or an MPEG frame sync.
        QVERIFY2(head == "ID3" || (quint8(head.at(0)) == 0xFF && (quint8(head.at(1)) & 0xE0) == 0xE0),
                 qPrintable(file));
        QVERIFY(mp3.size() > 500);
        // The first frame is sound, not an encoder's tag frame.
        mp3.seek(0);
        const QByteArray frame = mp3.read(64);
        QVERIFY2(!frame.contains("Xing") && !frame.contains("Info") && !frame.contains("LAME"), qPrintable(file));
    }
}

void TestTableSounds::soundsGoToTheirChannel_data()
{
    QTest::addColumn<int>("sound");
    QTest::addColumn<QStringList>("queued");
    QTest::newRow("fold, an effect") << 8 << QStringList{"EFFECT:fold.mp3"};
    QTest::newRow("bet, an effect") << 1 << QStringList{"EFFECT:bet.mp3"};
    QTest::newRow("your turn, a warning") << 12 << QStringList{"WARNING:yourturn.mp3"};
    QTest::newRow("gentle reminder, a warning") << 10 << QStringList{"WARNING:gentle_reminder.mp3"};
    QTest::newRow("congratulations, winning") << 6 << QStringList{"WINNING:congratulations.mp3"};
    QTest::newRow("no sound") << 0 << QStringList{};
    QTest::newRow("past the last sound") << 13 << QStringList{};
}

void TestTableSounds::soundsGoToTheirChannel()
{
    QFETCH(int, sound);
    QFETCH(QStringList, queued);
    CTableSounds::GetInstance()->PlaySound(CTableSounds::TableSounds(sound), nullptr);
    QCOMPARE(Queued(), queued);
}

void TestTableSounds::inactiveWindowPlaysNothing()
{
    QWidget window;
    QWidget* pChild = new QWidget(&window);
    QVERIFY(!window.isActiveWindow());
    CTableSounds::GetInstance()->PlaySound(CTableSounds::TS_YOURTURN, pChild);
    CTableSounds::GetInstance()->PlaySound(CTableSounds::TS_CONGRATULATIONS, pChild);
    QCOMPARE(Queued(), QStringList{});
}

// A table theme names its own files in its config.xml: a file that is there
// replaces the default, one that is missing silences that sound, and the
// other sounds keep their defaults.
void TestTableSounds::themeFilesOverride()
{
    CThemeContainer* pTheme = Themes::PokerTable();
    const QString folder = pTheme->GetThemeDir();
    const QString configPath = folder + QStringLiteral("/config.xml");
    QFile config(configPath);
    QVERIFY(config.open(QIODevice::ReadOnly));
    const QByteArray original = config.readAll();
    config.close();
    QVERIFY(original.contains("</themeconfig>"));
    QVERIFY(QDir(folder).mkpath(QStringLiteral("sounds")));
    const QString own = folder + QStringLiteral("/sounds/own_fold.mp3");
    QFile::remove(own);
    QVERIFY(QFile::copy(CTableSounds::GetInstance()->GetFile(CTableSounds::TS_CHECK), own));

    QByteArray changed = original;
    changed.replace("</themeconfig>", "  <config key=\"SOUND_FOLD\" value=\"%DIR%/sounds/own_fold.mp3\"/>\n"
                                      "  <config key=\"sound_bet\" value=\"%DIR%/sounds/missing.mp3\"/>\n"
                                      "</themeconfig>");
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write(changed);
    config.close();
    pTheme->Reload();

    CTableSounds* pSounds = CTableSounds::GetInstance();
    QCOMPARE(pSounds->GetFile(CTableSounds::TS_FOLD), own);
    QVERIFY(pSounds->GetFile(CTableSounds::TS_BET).isEmpty());
    QCOMPARE(pSounds->GetFile(CTableSounds::TS_CHECK), Pathes::Common() + QStringLiteral("/res/sounds/check.mp3"));
    pSounds->PlaySound(CTableSounds::TS_FOLD, nullptr);
    pSounds->PlaySound(CTableSounds::TS_BET, nullptr);
    QCOMPARE(Queued(), QStringList{QStringLiteral("EFFECT:own_fold.mp3")});

    // An empty value means the default again (a key gone from the file
    // keeps its value over a reload).
    changed = original;
    changed.replace("</themeconfig>", "  <config key=\"sound_fold\" value=\"\"/>\n"
                                      "  <config key=\"sound_bet\" value=\"\"/>\n</themeconfig>");
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write(changed);
    config.close();
    pTheme->Reload();
    QCOMPARE(pSounds->GetFile(CTableSounds::TS_FOLD), Pathes::Common() + QStringLiteral("/res/sounds/fold.mp3"));
    QCOMPARE(pSounds->GetFile(CTableSounds::TS_BET), Pathes::Common() + QStringLiteral("/res/sounds/bet.mp3"));
}

void TestTableSounds::generatedMp3Plays()
{
    CErrorChannelCapture errorChannel;
    QVERIFY(errorChannel.IsCapturing());
    CTableSounds::GetInstance()->PlaySound(CTableSounds::TS_CHIPSTOPOT, nullptr);
    // The channel plays each file through a player of its own; what the
    // back end reports of the file arrives later, through the event loop.
    CSoundPlayer* pChannel = CSoundPlayer::GetInstance(QLatin1String(CSoundManager::ChannelEffect));
    QMediaPlayer* pPlayer = pChannel->GetMediaPlayer();
    QCOMPARE(QFileInfo(pChannel->GetFile()).fileName(), QStringLiteral("chipstopot.mp3"));
    // The sound is shorter than a poll on a busy machine: its end is passed
    // between two looks, so every state and duration it goes through is
    // recorded.
    QSignalSpy statuses(pPlayer, &QMediaPlayer::mediaStatusChanged);
    QSignalSpy durations(pPlayer, &QMediaPlayer::durationChanged);
    QSignalSpy errors(pPlayer, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error));
    const auto seen = [&statuses](QMediaPlayer::MediaStatus status) {
        for (const QList<QVariant>& args : qAsConst(statuses))
            if (args.at(0).value<QMediaPlayer::MediaStatus>() == status)
                return true;
        return false;
    };
    const auto measured = [&durations] {
        for (const QList<QVariant>& args : qAsConst(durations))
            if (args.at(0).toLongLong() > 0)
                return true;
        return false;
    };
    // Decoded to its end through GStreamer without an error.
    QTRY_VERIFY_WITH_TIMEOUT(seen(QMediaPlayer::EndOfMedia) || !errors.isEmpty(), 30000);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(pPlayer->error(), QMediaPlayer::NoError);
    QVERIFY(seen(QMediaPlayer::BufferedMedia));
    // The parser may tell the length only as the sound ends.
    QTRY_VERIFY_WITH_TIMEOUT(measured(), 10000);
    // Nothing of the file made the decoder complain (an encoder's tag
    // frame decodes to an empty buffer, which GStreamer warns about).
    const QByteArray complaints = errorChannel.Stop();
    QVERIFY2(!complaints.contains("CRITICAL") && !complaints.contains("WARNING"), complaints.constData());
}

QTEST_MAIN(TestTableSounds)
#include "tst_tablesounds.moc"
