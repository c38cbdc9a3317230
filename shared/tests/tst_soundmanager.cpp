#include "CConfig.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CSoundBackEnd.h"
#include "CSoundManager.h"
#include "CSoundPlayer.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "SoundBackEnd.h"
#include "SoundWarnings.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaPlayer>
#include <QMediaService>
#include <QMediaStreamsControl>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

#include <memory>

#include <dlfcn.h>

namespace {
const char* const ExistingResource = ":/qt-project.org/styles/commonstyle/images/standardbutton-apply-16.png";

// A mono 16-bit PCM wav of a 440 Hz tone.
bool WriteWav(const QString& path, int milliseconds)
{
    const quint32 rate = 8000;
    const quint32 samples = rate * static_cast<quint32>(milliseconds) / 1000;
    const quint32 dataSize = samples * 2;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataSize);
    out.writeRawData("WAVE", 4);
    out.writeRawData("fmt ", 4);
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataSize;
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(8000 * qSin(2 * M_PI * 440 * i / rate));
    return out.status() == QDataStream::Ok;
}

// Lines of the sound server's client that could not reach it.
int g_iRefused = 0;
QtMessageHandler g_PreviousHandler = nullptr;

void CountRefused(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("Failed to connect")))
        ++g_iRefused;
    if (g_PreviousHandler)
        g_PreviousHandler(type, context, message);
}

// Whether the worker's first step (GStreamer's registry) is over.
bool GStreamerReady()
{
    void* pLibrary = dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!pLibrary)
        return false;
    using Initialized = int (*)();
    const auto initialized = reinterpret_cast<Initialized>(dlsym(pLibrary, "gst_is_initialized"));
    const bool ready = initialized && initialized();
    dlclose(pLibrary);
    return ready;
}

bool PlayedToItsEnd(QMediaPlayer* player)
{
    return QTest::qWaitFor([player] { return player->state() == QMediaPlayer::StoppedState; }, 10000) &&
           player->mediaStatus() == QMediaPlayer::EndOfMedia && player->error() == QMediaPlayer::NoError;
}

// The sounds the build ships: the dealer's wav lines, the table's and the
// core's mp3 files.
QStringList ShippedSounds()
{
    const QString resources = CTestInstallation::StageContents() + QStringLiteral("/Resources");
    QStringList files;
    const QDir dealer(resources + QStringLiteral("/themes/dealer/theme1/Qt/sounds"));
    for (const QString& name : dealer.entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name))
        files << dealer.filePath(name);
    const QDir common(resources + QStringLiteral("/common/Qt/res/sounds"));
    for (const QString& name : common.entryList({QStringLiteral("*.mp3")}, QDir::Files, QDir::Name))
        files << common.filePath(name);
    return files;
}

QString StatusText(const QList<QMediaPlayer::MediaStatus>& statuses)
{
    QString text;
    QDebug(&text) << statuses;
    return text;
}

} // namespace

class TestSoundManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void createsFiveChannels();
    void gating_data();
    void gating();
    void queuedVersusInstant_data();
    void queuedVersusInstant();
    void queuedOnPausedChannelStartsAfresh();
    void skippedPaths_data();
    void skippedPaths();
    void sampleVolume();
    void volumeSettingIsClamped_data();
    void volumeSettingIsClamped();
    void volumeChangeByManagerKeepsChannels();
    void channelFamily();
    void heldBackEndPlaysWhatWaitedAtItsRelease();
    void sampleEndsTheHold();
    void droppedHoldMakesNothing();
    void releaseWhilePreparingWaitsForIt();
    void backEndLoadWaitsForTheHold_data();
    void backEndLoadWaitsForTheHold();
    void backEndIsPreparedAside();
    void sinksThatDoNotOpenAreSkipped();
    void wavPlaysToItsEnd();
    void queuedWavsPlayInOrder();
    void keptPlayerPlaysAgain();
    void sameSoundAgainGoesOn();
    void backendWarningsSaidOnce();
    void streamsOfASoundAreNotAskedFor_data();
    void streamsOfASoundAreNotAskedFor();
    void burstThroughEveryChannel();
    void oddPathsPlay_data();
    void oddPathsPlay();
    void keptPlayerReplaysAtTheNewVolume();
    void undecodableFileDoesNotHoldTheList();

private:
    QString Channel(const QString& operation) const;
    void Call(const QString& operation, const QString& file, bool queued);
    QList<CSoundPlayer*> Channels() const;

    std::unique_ptr<CTestInstallation> m_pInstall;
    QString m_strLong1, m_strLong2, m_strShort1, m_strShort2;
};

void TestSoundManager::init()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    QVERIFY(TestStores::Exec(Pathes::ConfigDB(), {QStringLiteral("DELETE FROM tbl_config")}));
    QVERIFY(TestStores::OpenAll());
    // Winning sounds are off by default; switch every kind on.
    CSettings* pSettings = CSettings::GetInstance();
    for (const char* key : {"soundsenabled", "soundeffects", "alertsounds", "winningsounds", "dealerspeech"})
        pSettings->setProperty(key, true);
    m_strLong1 = m_pInstall->Tmp() + QStringLiteral("/long1.wav");
    m_strLong2 = m_pInstall->Tmp() + QStringLiteral("/long2.wav");
    m_strShort1 = m_pInstall->Tmp() + QStringLiteral("/short1.wav");
    m_strShort2 = m_pInstall->Tmp() + QStringLiteral("/short2.wav");
    QVERIFY(WriteWav(m_strLong1, 5000));
    QVERIFY(WriteWav(m_strLong2, 5000));
    QVERIFY(WriteWav(m_strShort1, 200));
    QVERIFY(WriteWav(m_strShort2, 200));
}

void TestSoundManager::cleanup()
{
    CSoundManager::DropHold();
    CSoundManager::DestroyInstance();
    CSoundPlayer::DestroyInstances();
    SpinEventLoop();
    CSettings::DestroyInstance();
    CConfig::DestroyInstance();
    SpinEventLoop();
    TestStores::CloseAll();
    m_pInstall.reset();
}

QString TestSoundManager::Channel(const QString& operation) const
{
    return operation.toUpper();
}

void TestSoundManager::Call(const QString& operation, const QString& file, bool queued)
{
    CSoundManager* pManager = CSoundManager::GetInstance();
    if (operation == QLatin1String("warning"))
        pManager->PlayWarning(file, queued);
    else if (operation == QLatin1String("speech"))
        pManager->PlaySpeech(file, queued);
    else if (operation == QLatin1String("effect"))
        pManager->PlayEffect(file, queued);
    else if (operation == QLatin1String("winning"))
        pManager->PlayWinning(file, queued);
    else if (operation == QLatin1String("sample"))
        pManager->PlaySample(70, file);
    else
        QFAIL("unknown operation");
}

QList<CSoundPlayer*> TestSoundManager::Channels() const
{
    QList<CSoundPlayer*> channels;
    for (const char* name : {"SAMPLE", "WARNING", "SPEECH", "EFFECT", "WINNING"})
        channels << CSoundPlayer::GetInstance(QString::fromLatin1(name));
    return channels;
}

void TestSoundManager::createsFiveChannels()
{
    for (const char* name : {"SAMPLE", "WARNING", "SPEECH", "EFFECT", "WINNING"})
        QVERIFY(!CSoundPlayer::IsExisting(QString::fromLatin1(name)));
    CSoundManager::GetInstance();
    for (const char* name : {"SAMPLE", "WARNING", "SPEECH", "EFFECT", "WINNING"}) {
        QVERIFY2(CSoundPlayer::IsExisting(QString::fromLatin1(name)), name);
        QCOMPARE(CSoundPlayer::GetInstance(QString::fromLatin1(name))->GetMediaPlayer()->volume(), 70);
    }
    // Dropping the manager leaves the channels to their own destruction.
    CSoundManager::DestroyInstance();
    QVERIFY(!CSoundManager::IsExisting());
    QVERIFY(CSoundPlayer::IsExisting(QStringLiteral("EFFECT")));
}

void TestSoundManager::gating_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("switchedOff");
    QTest::addColumn<bool>("plays");

    const QStringList all = {QStringLiteral("soundeffects"), QStringLiteral("alertsounds"),
                             QStringLiteral("winningsounds"), QStringLiteral("dealerspeech")};
    const QList<QPair<const char*, const char*>> kinds = {{"warning", "alertsounds"},
                                                          {"speech", "dealerspeech"},
                                                          {"effect", "soundeffects"},
                                                          {"winning", "winningsounds"}};
    for (const auto& kind : kinds) {
        const QString own = QString::fromLatin1(kind.second);
        QStringList others = all;
        others.removeAll(own);
        QTest::addRow("%s all on", kind.first) << kind.first << QStringList() << true;
        QTest::addRow("%s sounds off", kind.first)
            << kind.first << QStringList{QStringLiteral("soundsenabled")} << false;
        QTest::addRow("%s own switch off", kind.first) << kind.first << QStringList{own} << false;
        QTest::addRow("%s other switches off", kind.first) << kind.first << others << true;
    }
    QTest::newRow("sample sounds off") << "sample" << QStringList{QStringLiteral("soundsenabled")} << true;
    QTest::newRow("sample everything off") << "sample" << (all + QStringList{QStringLiteral("soundsenabled")}) << true;
}

void TestSoundManager::gating()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, switchedOff);
    QFETCH(bool, plays);

    CSoundManager::GetInstance();
    for (const QString& key : switchedOff)
        CSettings::GetInstance()->setProperty(qPrintable(key), false);

    Call(operation, m_strLong1, false);

    for (CSoundPlayer* pChannel : Channels()) {
        const bool isTarget = pChannel->GetName() == Channel(operation);
        const bool expected = isTarget && plays;
        QCOMPARE(pChannel->GetQueue().size(), expected ? 1 : 0);
        QCOMPARE(pChannel->GetMediaPlayer()->state(),
                 expected ? QMediaPlayer::PlayingState : QMediaPlayer::StoppedState);
        if (expected)
            QCOMPARE(pChannel->GetQueue().value(0), m_strLong1);
    }
}

void TestSoundManager::queuedVersusInstant_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("queued");
    QTest::addColumn<bool>("appended");

    QTest::newRow("warning queued") << "warning" << true << true;
    QTest::newRow("warning instant") << "warning" << false << false;
    QTest::newRow("speech queued") << "speech" << true << true;
    QTest::newRow("speech instant") << "speech" << false << false;
    QTest::newRow("winning queued") << "winning" << true << true;
    QTest::newRow("winning instant") << "winning" << false << false;
    QTest::newRow("effect queued") << "effect" << true << false;
    QTest::newRow("effect instant") << "effect" << false << false;
}

void TestSoundManager::queuedVersusInstant()
{
    QFETCH(QString, operation);
    QFETCH(bool, queued);
    QFETCH(bool, appended);

    Call(operation, m_strLong1, queued);
    CSoundPlayer* pChannel = CSoundPlayer::GetInstance(Channel(operation));
    QCOMPARE(pChannel->GetMediaPlayer()->state(), QMediaPlayer::PlayingState);

    Call(operation, m_strLong2, queued);
    const QStringList queue = pChannel->GetQueue();
    QCOMPARE(pChannel->GetMediaPlayer()->state(), QMediaPlayer::PlayingState);
    if (appended) {
        QCOMPARE(queue, QStringList({m_strLong1, m_strLong2}));
        QCOMPARE(pChannel->GetFile(), m_strLong1);
    } else {
        QCOMPARE(queue, QStringList({m_strLong2}));
        QCOMPARE(pChannel->GetFile(), m_strLong2);
    }
}

void TestSoundManager::queuedOnPausedChannelStartsAfresh()
{
    CSoundPlayer* pChannel = CSoundPlayer::GetInstance(QStringLiteral("WARNING"));
    pChannel->PlaySoundQueued(m_strLong1);
    pChannel->PlaySoundQueued(m_strLong2);
    QCOMPARE(pChannel->GetQueue().size(), 2);
    pChannel->GetMediaPlayer()->pause();
    QCOMPARE(pChannel->GetMediaPlayer()->state(), QMediaPlayer::PausedState);

    pChannel->PlaySoundQueued(m_strShort1);
    QCOMPARE(pChannel->GetQueue(), QStringList({m_strShort1}));
    QCOMPARE(pChannel->GetMediaPlayer()->state(), QMediaPlayer::PlayingState);
}

void TestSoundManager::skippedPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("queued");

    QTest::newRow("empty, queued") << QString() << true;
    QTest::newRow("empty, instant") << QString() << false;
    // A resource that exists (Qt's own), so only the ":" keeps it out.
    QTest::newRow("resource, queued") << QString::fromLatin1(ExistingResource) << true;
    QTest::newRow("resource, instant") << QString::fromLatin1(ExistingResource) << false;
    QTest::newRow("missing, queued") << "no-such-sound.wav" << true;
    QTest::newRow("missing, instant") << "no-such-sound.wav" << false;
}

void TestSoundManager::skippedPaths()
{
    QFETCH(QString, path);
    QFETCH(bool, queued);
    if (path.startsWith(QLatin1Char(':')))
        QVERIFY(QFile::exists(path));

    CSoundPlayer* pChannel = CSoundPlayer::GetInstance(QStringLiteral("SPEECH"));
    pChannel->PlaySoundQueued(path);
    QCOMPARE(pChannel->GetQueue().size(), 0);
    QCOMPARE(pChannel->GetMediaPlayer()->state(), QMediaPlayer::StoppedState);

    // On a playing channel a queued bad path changes nothing; an instant one
    // has stopped the channel by the time the path is refused.
    pChannel->PlaySoundQueued(m_strLong1);
    if (queued)
        pChannel->PlaySoundQueued(path);
    else
        pChannel->PlaySoundInstant(path);
    QCOMPARE(pChannel->GetQueue().size(), queued ? 1 : 0);
    QCOMPARE(pChannel->GetMediaPlayer()->state(), queued ? QMediaPlayer::PlayingState : QMediaPlayer::StoppedState);
}

void TestSoundManager::sampleVolume()
{
    CSoundManager* pManager = CSoundManager::GetInstance();
    CSoundPlayer* pSample = CSoundPlayer::GetInstance(QStringLiteral("SAMPLE"));

    pManager->PlaySample(150, m_strLong1);
    QCOMPARE(pSample->GetMediaPlayer()->volume(), 100);
    QCOMPARE(pSample->GetMediaPlayer()->state(), QMediaPlayer::PlayingState);
    QCOMPARE(CSoundPlayer::GetInstance(QStringLiteral("EFFECT"))->GetMediaPlayer()->volume(), 70);

    pManager->PlaySample(30, m_strLong1);
    QCOMPARE(pSample->GetMediaPlayer()->volume(), 30);

    // The sample keeps its volume until the setting next changes.
    pManager->PlayEffect(m_strLong2, false);
    QCOMPARE(pSample->GetMediaPlayer()->volume(), 30);
    CSettings::GetInstance()->SetVolume(55);
    QCOMPARE(pSample->GetMediaPlayer()->volume(), 55);
}

void TestSoundManager::volumeSettingIsClamped_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("volume");

    QTest::newRow("inside") << 55 << 55;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("hundred") << 100 << 100;
    QTest::newRow("above hundred") << 150 << 100;
    QTest::newRow("256 is not 0") << 256 << 100;
    QTest::newRow("300 is not 44") << 300 << 100;
    QTest::newRow("negative") << -5 << 0;
}

void TestSoundManager::volumeSettingIsClamped()
{
    QFETCH(int, setting);
    QFETCH(int, volume);

    // At creation of the manager and of a later channel, and on a change.
    CSettings::GetInstance()->SetVolume(setting);
    CSoundManager::GetInstance();
    for (CSoundPlayer* pChannel : Channels())
        QCOMPARE(pChannel->GetMediaPlayer()->volume(), volume);
    QCOMPARE(CSoundPlayer::GetInstance(QStringLiteral("EXTRA"))->GetMediaPlayer()->volume(), volume);

    CSettings::GetInstance()->SetVolume(42);
    CSettings::GetInstance()->SetVolume(setting);
    for (CSoundPlayer* pChannel : Channels())
        QCOMPARE(pChannel->GetMediaPlayer()->volume(), volume);

    CSettings::GetInstance()->SetVolume(42);
    CSettings::GetInstance()->setProperty("volume", setting);
    CSoundManager::GetInstance()->LoadSettings();
    for (CSoundPlayer* pChannel : Channels())
        QCOMPARE(pChannel->GetMediaPlayer()->volume(), volume);
}

void TestSoundManager::volumeChangeByManagerKeepsChannels()
{
    CSoundManager* pManager = CSoundManager::GetInstance();
    CSettings::GetInstance()->SetVolume(20, pManager);
    for (CSoundPlayer* pChannel : Channels())
        QCOMPARE(pChannel->GetMediaPlayer()->volume(), 70);

    CSettings::GetInstance()->SetVolume(25, this);
    for (CSoundPlayer* pChannel : Channels())
        QCOMPARE(pChannel->GetMediaPlayer()->volume(), 25);
}

void TestSoundManager::channelFamily()
{
    CSoundPlayer* pA = CSoundPlayer::GetInstance(QStringLiteral("A"));
    CSoundPlayer* pB = CSoundPlayer::GetInstance(QStringLiteral("B"));
    QCOMPARE(CSoundPlayer::GetInstance(QStringLiteral("A")), pA);
    QVERIFY(pA != pB);
    QVERIFY(CSoundPlayer::IsExisting(pB));
    QPointer<CSoundPlayer> pGuardA(pA), pGuardB(pB);

    CSoundPlayer::DestroyInstance(pB);
    QVERIFY(!CSoundPlayer::IsExisting(QStringLiteral("B")));
    QVERIFY(!CSoundPlayer::IsExisting(pB));
    QVERIFY(CSoundPlayer::IsExisting(QStringLiteral("A")));
    // Deleted on the next turn of the event loop.
    QVERIFY(!pGuardB.isNull());
    QTRY_VERIFY(pGuardB.isNull());

    CSoundPlayer::DestroyInstance(QStringLiteral("nothing there"));
    CSoundPlayer::DestroyInstance(static_cast<CSoundPlayer*>(nullptr));
    QVERIFY(CSoundPlayer::IsExisting(QStringLiteral("A")));

    CSoundPlayer::DestroyInstances();
    QVERIFY(!CSoundPlayer::IsExisting(QStringLiteral("A")));
    QTRY_VERIFY(pGuardA.isNull());
    QVERIFY(CSoundPlayer::GetInstance(QStringLiteral("A")) != nullptr);
}

void TestSoundManager::heldBackEndPlaysWhatWaitedAtItsRelease()
{
    CSoundManager::HoldBackEnd();
    CSoundManager* pManager = CSoundManager::GetInstance();
    pManager->PlayWarning(m_strLong1, true);
    pManager->PlayWarning(m_strLong2, true);
    // An instant sound empties its channel's list, as it would the play list.
    pManager->PlaySpeech(m_strLong1, true);
    pManager->PlaySpeech(m_strShort1, false);
    pManager->PlayEffect(m_strShort2, true);
    // The gate is read when the sound is asked for.
    CSettings::GetInstance()->setProperty("winningsounds", false);
    pManager->PlayWinning(m_strLong1, false);
    CSettings::GetInstance()->setProperty("winningsounds", true);
    CSettings::GetInstance()->SetVolume(40);
    for (const char* name : {"SAMPLE", "WARNING", "SPEECH", "EFFECT", "WINNING"})
        QVERIFY2(!CSoundPlayer::IsExisting(QString::fromLatin1(name)), name);

    CSoundManager::ReleaseBackEnd();
    QVERIFY(!CSoundManager::IsBackEndHeld());
    const QList<CSoundPlayer*> channels = Channels();
    for (CSoundPlayer* pChannel : channels)
        QCOMPARE(pChannel->GetMediaPlayer()->volume(), 40);
    const QHash<QString, QStringList> expected = {{QStringLiteral("SAMPLE"), {}},
                                                  {QStringLiteral("WARNING"), {m_strLong1, m_strLong2}},
                                                  {QStringLiteral("SPEECH"), {m_strShort1}},
                                                  {QStringLiteral("EFFECT"), {m_strShort2}},
                                                  {QStringLiteral("WINNING"), {}}};
    for (CSoundPlayer* pChannel : channels) {
        const QStringList files = pChannel->GetQueue();
        QCOMPARE(files, expected.value(pChannel->GetName()));
        QCOMPARE(pChannel->GetMediaPlayer()->state(),
                 files.isEmpty() ? QMediaPlayer::StoppedState : QMediaPlayer::PlayingState);
    }

    // Released, the manager hands sounds on at once; a second release plays nothing again.
    CSoundManager::ReleaseBackEnd();
    QCOMPARE(CSoundPlayer::GetInstance(QStringLiteral("WARNING"))->GetQueue().size(), 2);
    pManager->PlayWinning(m_strShort1, false);
    QCOMPARE(CSoundPlayer::GetInstance(QStringLiteral("WINNING"))->GetQueue().value(0), m_strShort1);
}

void TestSoundManager::sampleEndsTheHold()
{
    CSoundManager::HoldBackEnd();
    CSoundManager::GetInstance()->PlayEffect(m_strShort2, false);
    QVERIFY(!CSoundPlayer::IsExisting(QStringLiteral("SAMPLE")));
    // The player is trying the volume: it plays now, and so does what waited.
    CSoundManager::GetInstance()->PlaySample(30, m_strShort1);
    QVERIFY(!CSoundManager::IsBackEndHeld());
    CSoundPlayer* pSample = CSoundPlayer::GetInstance(QStringLiteral("SAMPLE"));
    QCOMPARE(pSample->GetMediaPlayer()->volume(), 30);
    QCOMPARE(pSample->GetQueue().value(0), m_strShort1);
    QCOMPARE(CSoundPlayer::GetInstance(QStringLiteral("EFFECT"))->GetQueue().value(0), m_strShort2);
    QCOMPARE(Channels().size(), 5);
}

void TestSoundManager::droppedHoldMakesNothing()
{
    CSoundManager::HoldBackEnd();
    CSoundManager::GetInstance()->PlayWarning(m_strShort1, false);
    CSoundManager::DropHold();
    QVERIFY(!CSoundManager::IsBackEndHeld());
    for (const char* name : {"SAMPLE", "WARNING", "SPEECH", "EFFECT", "WINNING"})
        QVERIFY2(!CSoundPlayer::IsExisting(QString::fromLatin1(name)), name);
    // What waited is gone: a later release has nothing to play.
    CSoundManager::HoldBackEnd();
    CSoundManager::ReleaseBackEnd();
    QCOMPARE(CSoundPlayer::GetInstance(QStringLiteral("WARNING"))->GetQueue().size(), 0);
}

// The first paint ends the hold while the worker may still load the back
// end: the channels wait for it instead of loading it on the GUI thread,
// and what waited plays, in order, once they are made. The event loop runs
// meanwhile and the fake sink does not keep to the clock: a short sound may
// be over by the check, so what is checked is what was played.
void TestSoundManager::releaseWhilePreparingWaitsForIt()
{
    CSoundManager::HoldBackEnd();
    CSoundManager::GetInstance()->PlayWarning(m_strShort1, false);
    CSoundManager::PrepareBackEnd();
    CSoundManager::ReleaseBackEnd();
    QStringList waited{m_strShort1};
    if (!CSoundManager::IsBackEndPrepared()) {
        QVERIFY(CSoundManager::IsBackEndHeld());
        QVERIFY(!CSoundPlayer::IsExisting(QStringLiteral("WARNING")));
        // Sounds asked for meanwhile still wait with the others.
        CSoundManager::GetInstance()->PlayWarning(m_strShort2, true);
        waited << m_strShort2;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!CSoundManager::IsBackEndHeld(), 60000);
    QVERIFY(CSoundManager::IsBackEndPrepared());
    QCOMPARE(Channels().size(), 5);
    CSoundPlayer* pWarning = CSoundPlayer::GetInstance(QStringLiteral("WARNING"));
    QCOMPARE(pWarning->GetQueue(), waited);
    // Each in turn to its end: the last one is the channel's sound at the end.
    const auto file = [pWarning] { return pWarning->GetFile(); };
    QTRY_VERIFY_WITH_TIMEOUT(
        pWarning->GetMediaPlayer()->state() == QMediaPlayer::StoppedState && file() == waited.constLast(), 10000);
    for (QMediaPlayer* pPlayer : pWarning->findChildren<QMediaPlayer*>())
        QCOMPARE(pPlayer->error(), QMediaPlayer::NoError);
    QCOMPARE(pWarning->GetQueue(), waited);
}

void TestSoundManager::backEndLoadWaitsForTheHold_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("release") << QStringLiteral("release");
    QTest::newRow("sample") << QStringLiteral("sample");
    QTest::newRow("drop") << QStringLiteral("drop");
}

// At the start the worker reads GStreamer's registry at once but loads the
// back end only when the hold ends: sounds asked for before are neither
// lost nor played twice, and a dropped hold (shutdown) loads nothing.
void TestSoundManager::backEndLoadWaitsForTheHold()
{
    QFETCH(QString, end);
    if (!qEnvironmentVariableIsSet("KV_LOAD_GATE_CHILD")) {
        // The preparation is once per process.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KV_LOAD_GATE_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("backEndLoadWaitsForTheHold:") + end});
        QVERIFY(child.waitForFinished(300000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        return;
    }
    CSoundManager::HoldBackEnd();
    CSoundManager* pManager = CSoundManager::GetInstance();
    pManager->PlayWarning(m_strShort1, false);
    CSoundManager::PrepareBackEnd(CSoundManager::LoadWhenReleased);
    pManager->PlayWarning(m_strShort2, true);
    if (!QTest::qWaitFor(GStreamerReady, 60000))
        QSKIP("no GStreamer here");
    // A worker that does not wait loads the back end within a fraction of this.
    QVERIFY(!QTest::qWaitFor([] { return SoundBackEnd::IsMedia(); }, 1500));
    QVERIFY(!CSoundManager::IsBackEndPrepared());
    QVERIFY(CSoundManager::IsBackEndHeld());

    const QStringList waited{m_strShort1, m_strShort2};
    if (end == QLatin1String("drop")) {
        CSoundManager::DropHold();
        QTRY_VERIFY_WITH_TIMEOUT(CSoundManager::IsBackEndPrepared(), 60000);
        SpinEventLoop();
        QVERIFY(!SoundBackEnd::IsMedia());
        for (const char* name : {"SAMPLE", "WARNING", "SPEECH", "EFFECT", "WINNING"})
            QVERIFY2(!CSoundPlayer::IsExisting(QString::fromLatin1(name)), name);
        return;
    }
    if (end == QLatin1String("sample")) {
        pManager->PlaySample(50, m_strLong1);
        QVERIFY(!CSoundManager::IsBackEndHeld());
        QCOMPARE(CSoundPlayer::GetInstance(QStringLiteral("SAMPLE"))->GetQueue(), QStringList{m_strLong1});
    } else {
        CSoundManager::ReleaseBackEnd();
        QTRY_VERIFY_WITH_TIMEOUT(!CSoundManager::IsBackEndHeld(), 60000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(CSoundManager::IsBackEndPrepared(), 60000);
    QVERIFY(SoundBackEnd::IsMedia());
    for (const char* name : {"SAMPLE", "WARNING", "SPEECH", "EFFECT", "WINNING"})
        QVERIFY2(CSoundPlayer::IsExisting(QString::fromLatin1(name)), name);
    CSoundPlayer* pWarning = CSoundPlayer::GetInstance(QStringLiteral("WARNING"));
    QCOMPARE(pWarning->GetQueue(), waited);
    // The worker's step, over after the release, started nothing again.
    SpinEventLoop();
    QCOMPARE(pWarning->GetQueue(), waited);
}

// The start prepares the back end on a worker; channels made meanwhile or
// after (the hold's release) still play.
void TestSoundManager::backEndIsPreparedAside()
{
    CSoundManager::HoldBackEnd();
    CSoundManager::PrepareBackEnd();
    CSoundManager::PrepareBackEnd();
    QTRY_VERIFY_WITH_TIMEOUT(CSoundManager::IsBackEndPrepared(), 60000);
    CSoundManager::GetInstance()->PlayWarning(m_strShort1, false);
    CSoundManager::ReleaseBackEnd();
    CSoundPlayer* pWarning = CSoundPlayer::GetInstance(QStringLiteral("WARNING"));
    QCOMPARE(pWarning->GetQueue(), QStringList{m_strShort1});
    QCOMPARE(pWarning->GetMediaPlayer()->state(), QMediaPlayer::PlayingState);
}

// Without a sound server the automatic sink tried it, and every other
// sink, for each sound loaded. Once the back end is prepared, sounds go
// straight to a sink that opens (here, none does: the silent fallback).
void TestSoundManager::sinksThatDoNotOpenAreSkipped()
{
    if (!qEnvironmentVariableIsSet("KV_SINK_PROBE_CHILD")) {
        // A process of its own: the probe is once per process, and the
        // player's automatic sink is wanted here, not the tests' fake one.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_GSTREAMER_PLAYBIN_AUDIOSINK"));
        env.insert(QStringLiteral("KV_SINK_PROBE_CHILD"), QStringLiteral("1"));
        // No sound server answers, wherever this runs; JACK's probe can hang
        // on a lock left by a killed server, so it is not tried.
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/kv-sound-server"));
        env.insert(QStringLiteral("GST_PLUGIN_FEATURE_RANK"), QStringLiteral("jackaudiosink:NONE"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("sinksThatDoNotOpenAreSkipped")});
        QVERIFY(child.waitForFinished(300000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        return;
    }
    // In front of the channels' filter, which says a repeated line once.
    SoundWarnings::Install();
    g_PreviousHandler = qInstallMessageHandler(CountRefused);
    {
        QMediaPlayer unprepared;
        unprepared.setMedia(QUrl::fromLocalFile(m_strShort1));
        unprepared.play();
        QVERIFY(PlayedToItsEnd(&unprepared));
    }
    if (g_iRefused == 0) {
        qInstallMessageHandler(g_PreviousHandler);
        QSKIP("no sound server client here to try");
    }

    CSoundManager::PrepareBackEnd();
    QTRY_VERIFY_WITH_TIMEOUT(CSoundManager::IsBackEndPrepared(), 60000);
    const int refused = g_iRefused;
    CSoundPlayer* pChannel = CSoundPlayer::GetInstance(QStringLiteral("EFFECT"));
    for (const QString& file : {m_strShort1, m_strShort2}) {
        pChannel->PlaySoundInstant(file);
        QVERIFY2(PlayedToItsEnd(pChannel->GetMediaPlayer()), qPrintable(file));
    }
    qInstallMessageHandler(g_PreviousHandler);
    QCOMPARE(g_iRefused, refused);
}

void TestSoundManager::wavPlaysToItsEnd()
{
    CSoundPlayer* pChannel = CSoundPlayer::GetInstance(QStringLiteral("SAMPLE"));
    QMediaPlayer* pPlayer = pChannel->GetMediaPlayer();
    QSignalSpy statusSpy(pPlayer, &QMediaPlayer::mediaStatusChanged);
    qint64 lastPosition = 0;
    connect(pPlayer, &QMediaPlayer::positionChanged, this, [&](qint64 pos) { lastPosition = qMax(lastPosition, pos); });

    CSoundManager::GetInstance()->PlaySample(100, m_strShort1);
    QCOMPARE(pPlayer->state(), QMediaPlayer::PlayingState);
    QTRY_COMPARE_WITH_TIMEOUT(pPlayer->state(), QMediaPlayer::StoppedState, 10000);

    QCOMPARE(pPlayer->error(), QMediaPlayer::NoError);
    QVERIFY2(pPlayer->availability() == QMultimedia::Available, "no media back-end");
    QList<QMediaPlayer::MediaStatus> statuses;
    for (const QList<QVariant>& args : statusSpy)
        statuses << args.at(0).value<QMediaPlayer::MediaStatus>();
    QVERIFY2(statuses.contains(QMediaPlayer::BufferedMedia), qPrintable(StatusText(statuses)));
    QVERIFY2(statuses.contains(QMediaPlayer::EndOfMedia), qPrintable(StatusText(statuses)));
    QVERIFY2(!statuses.contains(QMediaPlayer::InvalidMedia), qPrintable(StatusText(statuses)));
    QVERIFY2(lastPosition >= 100, qPrintable(QString::number(lastPosition)));

    // A finished list does not play again with the next sound.
    pChannel->PlaySoundQueued(m_strShort2);
    QCOMPARE(pChannel->GetQueue(), QStringList({m_strShort2}));
}

void TestSoundManager::queuedWavsPlayInOrder()
{
    CSoundManager::GetInstance()->PlayWarning(m_strShort1, true);
    CSoundManager::GetInstance()->PlayWarning(m_strShort2, true);
    CSoundPlayer* pChannel = CSoundPlayer::GetInstance(QStringLiteral("WARNING"));
    QCOMPARE(pChannel->GetQueue(), QStringList({m_strShort1, m_strShort2}));
    QMediaPlayer* pFirst = pChannel->GetMediaPlayer();
    QCOMPARE(SoundBackEnd::Get()->MediaFile(pFirst), m_strShort1);

    // The second sound follows the first, then the list runs out.
    QTRY_VERIFY_WITH_TIMEOUT(pChannel->GetMediaPlayer() != pFirst, 10000);
    QCOMPARE(pChannel->GetFile(), m_strShort2);
    QCOMPARE(pFirst->error(), QMediaPlayer::NoError);
    QTRY_COMPARE_WITH_TIMEOUT(pChannel->GetMediaPlayer()->state(), QMediaPlayer::StoppedState, 10000);
    // The list stays as it was played until a sound starts it afresh.
    QCOMPARE(pChannel->GetQueue(), QStringList({m_strShort1, m_strShort2}));
    QCOMPARE(pChannel->GetMediaPlayer()->error(), QMediaPlayer::NoError);
    QCOMPARE(pFirst->state(), QMediaPlayer::StoppedState);
}

// A sound played again goes through the player it had, its media set once:
// setting a media builds the back end's pipeline anew. Only the last few
// files keep a player.
// A burst of chat lines asks for the chat sound once a line: the sound that
// has only just begun goes on, rather than the back end stopping and starting
// it again for every line; later, or after another sound, it starts afresh.
void TestSoundManager::sameSoundAgainGoesOn()
{
    CSoundPlayer* pChannel = CSoundPlayer::GetInstance(QStringLiteral("EFFECT"));
    QElapsedTimer sinceStart;
    sinceStart.start();
    pChannel->PlaySoundInstant(m_strLong1);
    QMediaPlayer* pPlayer = pChannel->GetMediaPlayer();
    QCOMPARE(pPlayer->state(), QMediaPlayer::PlayingState);
    qRegisterMetaType<QMediaPlayer::State>();
    QSignalSpy states(pPlayer, &QMediaPlayer::stateChanged);
    for (int i = 0; i < 50; ++i)
        pChannel->PlaySoundInstant(m_strLong1);
    // Only what was asked within the window tells (a machine too busy to
    // ask 50 times in it says nothing either way).
    if (sinceStart.elapsed() < CSoundPlayer::SameSoundMs)
        QCOMPARE(states.count(), 0);
    QCOMPARE(pChannel->GetQueue(), QStringList({m_strLong1}));

    // Once it has played a while, asking again starts it from its start.
    states.clear();
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            pChannel->PlaySoundInstant(m_strLong1);
            return states.count() >= 2;
        }(),
        10000);
    QCOMPARE(states.first().at(0).value<QMediaPlayer::State>(), QMediaPlayer::StoppedState);
    QCOMPARE(pPlayer->state(), QMediaPlayer::PlayingState);

    // Another sound in between, or a stop, and the first starts again at once.
    pChannel->PlaySoundInstant(m_strLong2);
    pChannel->PlaySoundInstant(m_strLong1);
    QCOMPARE(pChannel->GetFile(), m_strLong1);
    QCOMPARE(pChannel->GetMediaPlayer()->state(), QMediaPlayer::PlayingState);
    pChannel->StopPlaying();
    pChannel->PlaySoundInstant(m_strLong1);
    QCOMPARE(pChannel->GetMediaPlayer()->state(), QMediaPlayer::PlayingState);
}

void TestSoundManager::keptPlayerPlaysAgain()
{
    CSoundPlayer* pChannel = CSoundPlayer::GetInstance(QStringLiteral("EFFECT"));
    pChannel->PlaySoundInstant(m_strShort1);
    QMediaPlayer* pFirst = pChannel->GetMediaPlayer();
    QSignalSpy mediaSpy(pFirst, &QMediaPlayer::mediaChanged);
    QTRY_COMPARE_WITH_TIMEOUT(pFirst->state(), QMediaPlayer::StoppedState, 10000);

    pChannel->PlaySoundInstant(m_strShort2);
    QMediaPlayer* pSecond = pChannel->GetMediaPlayer();
    QVERIFY(pSecond != pFirst);
    QCOMPARE(pFirst->state(), QMediaPlayer::StoppedState);
    // Cut short by the first again: the second stops, the first replays.
    pChannel->PlaySoundInstant(m_strShort1);
    QCOMPARE(pChannel->GetMediaPlayer(), pFirst);
    QCOMPARE(pFirst->state(), QMediaPlayer::PlayingState);
    QCOMPARE(pSecond->state(), QMediaPlayer::StoppedState);
    QCOMPARE(mediaSpy.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(pFirst->state(), QMediaPlayer::StoppedState, 10000);
    QCOMPARE(pFirst->error(), QMediaPlayer::NoError);
    pChannel->PlaySoundInstant(m_strShort1);
    QCOMPARE(pChannel->GetMediaPlayer(), pFirst);
    QCOMPARE(mediaSpy.count(), 0);
    QCOMPARE(pChannel->KeptPlayerCount(), 2);

    // More files than it keeps: the oldest go, the one playing stays.
    QStringList files;
    for (int i = 0; i < CSoundPlayer::KeptPlayers + 3; ++i) {
        files << m_pInstall->Tmp() + QStringLiteral("/many%1.wav").arg(i);
        QVERIFY(WriteWav(files.constLast(), 100));
    }
    pChannel->StopPlaying();
    pChannel->PlaySoundQueued(m_strLong1);
    for (const QString& file : qAsConst(files))
        pChannel->PlaySoundQueued(file);
    QCOMPARE(pChannel->GetQueue().size(), files.size() + 1);
    QCOMPARE(pChannel->KeptPlayerCount(), 3);
    for (const QString& file : qAsConst(files))
        pChannel->PlaySoundInstant(file);
    QVERIFY(pChannel->KeptPlayerCount() <= CSoundPlayer::KeptPlayers);
    QCOMPARE(pChannel->GetFile(), files.constLast());
    SpinEventLoop();
    QCOMPARE(pChannel->findChildren<QMediaPlayer*>().size(), pChannel->KeptPlayerCount());
}

void TestSoundManager::backendWarningsSaidOnce()
{
    // Each line in turn, as the media back-end and others log them.
    const QString refused = QStringLiteral("Warning: \"Failed to connect: Connection refused\"");
    const QString decode = QStringLiteral("Error: \"Could not decode stream.\"");
    const QString other = QStringLiteral("QWidget::setLayout: a layout is already set");
    const QString unquoted = QStringLiteral("Warning: the theme has no sound folder");
    const QString named = QStringLiteral("sound output: %1 (sounds may stay silent; repeats are not logged)");
    SoundWarnings::Forget();
    const QList<QPair<QString, QString>> steps = {
        {refused, named.arg(refused)}, {refused, QString()}, {other, other},   {other, other},
        {decode, named.arg(decode)},   {refused, QString()}, {decode, QString()}, {unquoted, unquoted},
    };
    for (int i = 0; i < steps.size(); ++i)
        QVERIFY2(SoundWarnings::Filtered(steps[i].first) == steps[i].second, qPrintable(QString::number(i)));

    // Many distinct texts: each is still said, memory stays bounded.
    for (int i = 0; i < 1000; ++i) {
        const QString line = QStringLiteral("Warning: \"device %1 lost\"").arg(i);
        QCOMPARE(SoundWarnings::Filtered(line), named.arg(line));
    }
    SoundWarnings::Forget();
    QCOMPARE(SoundWarnings::Filtered(refused), named.arg(refused));

    // Told once that no output opens, the player hears no more of it.
    SoundWarnings::Forget();
    const QString none = QStringLiteral("no sound output opens (pulsesink, osssink): the client plays silently");
    QCOMPARE(SoundWarnings::Filtered(none), none);
    QCOMPARE(SoundWarnings::Filtered(refused), QString());
    QCOMPARE(SoundWarnings::Filtered(decode), QString());
    QCOMPARE(SoundWarnings::Filtered(other), other);
    SoundWarnings::Forget();
}

void TestSoundManager::streamsOfASoundAreNotAskedFor_data()
{
    QTest::addColumn<QString>("file");
    const QString resources = CTestInstallation::StageContents() + QStringLiteral("/Resources");
    QTest::newRow("dealer's wav") << resources + QStringLiteral("/themes/dealer/theme1/Qt/sounds/sound_bet.wav");
    QTest::newRow("table's mp3") << resources + QStringLiteral("/common/Qt/res/sounds/chipstopot.mp3");
}

// The player's reading of each stream's tags from GStreamer's playbin, at
// every change of streams, crashed now and then under sound after sound: the
// channels' sounds give it no streams to read.
void TestSoundManager::streamsOfASoundAreNotAskedFor()
{
    QFETCH(QString, file);
    QVERIFY(QFile::exists(file));
    CSoundPlayer* pChannel = CSoundPlayer::GetInstance(QStringLiteral("SPEECH"));
    pChannel->PlaySoundInstant(file);
    QMediaPlayer* pPlayer = pChannel->GetMediaPlayer();
    QVERIFY(pPlayer->service());
    auto* pStreams = pPlayer->service()->requestControl<QMediaStreamsControl*>();
    QVERIFY(pStreams);
    QSignalSpy streamsChanged(pStreams, &QMediaStreamsControl::streamsChanged);
    QVERIFY(PlayedToItsEnd(pPlayer));
    // Twice: a kept player's second start changes its streams again.
    pChannel->PlaySoundInstant(file);
    QCOMPARE(pChannel->GetMediaPlayer(), pPlayer);
    QVERIFY(PlayedToItsEnd(pPlayer));
    SpinEventLoop();
    QCOMPARE(streamsChanged.count(), 0);
    QCOMPARE(pStreams->streamCount(), 0);
    pPlayer->service()->releaseControl(pStreams);
}

// A burst as a busy table plays it: every channel, sound after sound, cut
// short or queued a few milliseconds apart, with the shipped sounds.
void TestSoundManager::burstThroughEveryChannel()
{
    const QStringList files = ShippedSounds();
    QVERIFY2(files.size() > 20, qPrintable(files.join(QLatin1Char(' '))));
    CSoundManager* pManager = CSoundManager::GetInstance();
    const QList<CSoundPlayer*> channels = Channels();
    QList<QMediaPlayer::Error> errors;
    QSet<QMediaPlayer*> watched;
    QRandomGenerator random(7);
    const int sounds = 40 * channels.size();
    for (int i = 0; i < sounds; ++i) {
        const QString file = files.at(random.bounded(files.size()));
        const bool queued = i % 3 != 0;
        CSoundPlayer* pChannel = channels.at(i % channels.size());
        const QString name = pChannel->GetName();
        if (name == QLatin1String("SAMPLE"))
            pManager->PlaySample(static_cast<unsigned char>(random.bounded(101)), file);
        else
            Call(name.toLower(), file, queued);
        QVERIFY2(pChannel->GetMediaPlayer()->state() == QMediaPlayer::PlayingState,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(i).arg(name, file)));
        for (QMediaPlayer* pPlayer : pChannel->findChildren<QMediaPlayer*>()) {
            if (watched.contains(pPlayer))
                continue;
            watched.insert(pPlayer);
            connect(pPlayer, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this,
                    [&errors](QMediaPlayer::Error error) { errors << error; });
        }
        QTest::qWait(random.bounded(6));
    }
    // Every list runs out to its last sound.
    for (CSoundPlayer* pChannel : channels) {
        QTRY_VERIFY2_WITH_TIMEOUT(pChannel->GetMediaPlayer()->state() == QMediaPlayer::StoppedState,
                                  qPrintable(pChannel->GetName()), 20000);
        QCOMPARE(pChannel->GetMediaPlayer()->mediaStatus(), QMediaPlayer::EndOfMedia);
        QCOMPARE(pChannel->GetFile(), pChannel->GetQueue().constLast());
    }
    QCOMPARE(errors, QList<QMediaPlayer::Error>());
}

void TestSoundManager::oddPathsPlay_data()
{
    QTest::addColumn<QString>("name");
    // A quote that would end a quoted value, then a link to another element.
    QTest::newRow("quotes and backslashes") << "say \"hi\" \\ x\" ! fakesink name=\"y\\.wav";
    QTest::newRow("percent escapes and URL delimiters") << "%41%2520%22 a#b?c=d&e;f ! .wav";
    QTest::newRow("non-ASCII") << QStringLiteral("d\u00e9j\u00e0 \u20ac \u6c34.wav");
    QTest::newRow("leading dash") << "-volume=2.wav";
}

// Sound files come from themes, under a folder of the player's choice: the
// channel plays whatever their path holds, and names the file it played.
void TestSoundManager::oddPathsPlay()
{
    QFETCH(QString, name);
    const QString folder = m_pInstall->Tmp() + QStringLiteral("/odd \"folder\" %25 \u00fc");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QLatin1Char('/') + name;
    QVERIFY(WriteWav(file, 200));
    CSoundPlayer* pChannel = CSoundPlayer::GetInstance(QStringLiteral("WARNING"));
    pChannel->PlaySoundQueued(file);
    QCOMPARE(pChannel->GetFile(), file);
    QVERIFY(PlayedToItsEnd(pChannel->GetMediaPlayer()));
    QCOMPARE(pChannel->GetFile(), file);
}

// A kept player replays at the volume set since its sound was loaded.
void TestSoundManager::keptPlayerReplaysAtTheNewVolume()
{
    const auto volumeOf = [](QMediaPlayer* pPlayer) {
        const QString pipeline = pPlayer->media().request().url().path();
        const int at = pipeline.indexOf(QLatin1String(" ! volume volume="));
        return at < 0 ? QString() : pipeline.mid(at + 17, 4);
    };
    CSoundPlayer* pChannel = CSoundPlayer::GetInstance(QStringLiteral("EFFECT"));
    pChannel->PlaySoundInstant(m_strShort1);
    QMediaPlayer* pPlayer = pChannel->GetMediaPlayer();
    QCOMPARE(volumeOf(pPlayer), QStringLiteral("0.70"));
    QVERIFY(PlayedToItsEnd(pPlayer));
    CSoundPlayer::SetVolumeForAllChannels(25);
    pChannel->PlaySoundInstant(m_strShort1);
    QCOMPARE(pChannel->GetMediaPlayer(), pPlayer);
    QCOMPARE(volumeOf(pPlayer), QStringLiteral("0.25"));
    QCOMPARE(pChannel->GetFile(), m_strShort1);
    QVERIFY(PlayedToItsEnd(pPlayer));
    // The sample's volume above 100 is 100.
    CSoundManager::GetInstance()->PlaySample(150, m_strShort2);
    QCOMPARE(volumeOf(CSoundPlayer::GetInstance(QStringLiteral("SAMPLE"))->GetMediaPlayer()), QStringLiteral("1.00"));
}

// A theme's file that is no sound fails on its own; the list goes on.
void TestSoundManager::undecodableFileDoesNotHoldTheList()
{
    const QString junk = m_pInstall->Tmp() + QStringLiteral("/junk.wav");
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray bytes(4096, '\0');
    QRandomGenerator random(3);
    for (char& byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    file.write(bytes);
    file.close();
    CSoundPlayer* pChannel = CSoundPlayer::GetInstance(QStringLiteral("WINNING"));
    pChannel->PlaySoundQueued(junk);
    pChannel->PlaySoundQueued(m_strShort1);
    QCOMPARE(pChannel->GetQueue(), QStringList({junk, m_strShort1}));
    QTRY_COMPARE_WITH_TIMEOUT(pChannel->GetFile(), m_strShort1, 10000);
    QVERIFY(PlayedToItsEnd(pChannel->GetMediaPlayer()));
}

QTEST_MAIN(TestSoundManager)
#include "tst_soundmanager.moc"
