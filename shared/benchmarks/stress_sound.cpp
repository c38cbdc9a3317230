// Sound after sound through the five channels, as a busy table plays them:
// effects and warnings cut each other short, dealer lines and winning sounds
// queue, at random gaps of a few milliseconds. Plays the build's shipped
// sounds (the table's and the core's mp3 files, the dealer's wav lines).
// Not a test: scripts/stress-sound runs it many times and counts the runs
// that crash. Prints one line of counts and exits 0 when it got to its end.
// With --playlist each channel is one media player with a play list, as the
// channels were made before they kept a player per file: queued sounds are
// appended, an instant one stops the player and starts an emptied list. Its
// media are the back end's (--file-urls: plain file URLs, as then).
//
// --busy MS keeps the GUI thread busy for up to MS ms after each sound, as
// painting a table does, so what the back end's threads queue for it waits.
//
//   stress_sound [--sounds N] [--gap MS] [--busy MS] [--seed S] [--wav-only] [--playlist [--file-urls]]
#include "CSecretStore.h"
#include "CSettings.h"
#include "CSoundBackEnd.h"
#include "CSoundManager.h"
#include "CSoundPlayer.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "SoundBackEnd.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QMediaPlaylist>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <vector>

namespace {
struct SCounts
{
    int calls = 0;
    int started = 0;
    int ended = 0;
    int errors = 0;
};

QStringList ShippedSounds(bool wavOnly)
{
    const QString resources = CTestInstallation::StageContents() + QStringLiteral("/Resources");
    QStringList files;
    const QDir dealer(resources + QStringLiteral("/themes/dealer/theme1/Qt/sounds"));
    for (const QString& name : dealer.entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name))
        files << dealer.filePath(name);
    if (!wavOnly) {
        const QDir common(resources + QStringLiteral("/common/Qt/res/sounds"));
        for (const QString& name : common.entryList({QStringLiteral("*.mp3")}, QDir::Files, QDir::Name))
            files << common.filePath(name);
    }
    return files;
}

// Every player of every channel, once: their ends and errors are counted.
void Watch(QSet<QMediaPlayer*>& watched, SCounts& counts)
{
    for (const char* name : {CSoundManager::ChannelSample, CSoundManager::ChannelWarning, CSoundManager::ChannelSpeech,
                             CSoundManager::ChannelEffect, CSoundManager::ChannelWinning}) {
        CSoundPlayer* pChannel = CSoundPlayer::GetInstance(QString::fromLatin1(name));
        for (QMediaPlayer* pPlayer : pChannel->findChildren<QMediaPlayer*>()) {
            if (watched.contains(pPlayer))
                continue;
            watched.insert(pPlayer);
            QObject::connect(pPlayer, &QObject::destroyed, pPlayer, [&watched, pPlayer] { watched.remove(pPlayer); });
            QObject::connect(pPlayer, &QMediaPlayer::mediaStatusChanged, pPlayer,
                             [&counts](QMediaPlayer::MediaStatus status) {
                                 if (status == QMediaPlayer::EndOfMedia)
                                     ++counts.ended;
                             });
            QObject::connect(pPlayer, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), pPlayer,
                             [&counts](QMediaPlayer::Error) { ++counts.errors; });
        }
    }
}
// One channel as a player and its play list.
class CListChannel
{
public:
    CListChannel(SCounts& counts, bool fileUrls) : m_bFileUrls(fileUrls)
    {
        m_Player.setPlaylist(&m_List);
        QObject::connect(&m_Player, &QMediaPlayer::mediaStatusChanged, &m_Player,
                         [&counts](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia)
                                 ++counts.ended;
                         });
        QObject::connect(&m_Player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), &m_Player,
                         [&counts](QMediaPlayer::Error) { ++counts.errors; });
    }

    void Play(const QString& file, bool queued, int volume)
    {
        if (!queued || m_Player.state() != QMediaPlayer::PlayingState) {
            m_Player.stop();
            m_List.clear();
        }
        m_Player.setVolume(volume);
        m_List.addMedia(Media(file, volume));
        if (m_Player.state() != QMediaPlayer::PlayingState)
            m_Player.play();
    }

    bool IsPlaying() const { return m_Player.state() == QMediaPlayer::PlayingState; }

private:
    QMediaContent Media(const QString& file, int volume)
    {
        if (m_bFileUrls)
            return QMediaContent(QUrl::fromLocalFile(file));
        // What the back end would give a player of its own.
        CSoundBackEnd* pBackEnd = SoundBackEnd::Get();
        pBackEnd->SetVolume(&m_Scratch, volume);
        pBackEnd->SetMedia(&m_Scratch, file);
        return m_Scratch.media();
    }

    bool m_bFileUrls;
    QMediaPlayer m_Player;
    QMediaPlaylist m_List;
    QMediaPlayer m_Scratch;
};
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption soundsOption(QStringLiteral("sounds"), QStringLiteral("sounds to play"),
                                          QStringLiteral("n"), QStringLiteral("1000"));
    const QCommandLineOption gapOption(QStringLiteral("gap"), QStringLiteral("longest gap between two sounds, ms"),
                                       QStringLiteral("ms"), QStringLiteral("20"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("random seed"), QStringLiteral("s"),
                                        QStringLiteral("1"));
    const QCommandLineOption wavOption(QStringLiteral("wav-only"), QStringLiteral("play only the wav files"));
    const QCommandLineOption listOption(QStringLiteral("playlist"), QStringLiteral("one player and play list a channel"));
    const QCommandLineOption fileUrlOption(QStringLiteral("file-urls"),
                                           QStringLiteral("with --playlist: media as plain file URLs"));
    const QCommandLineOption busyOption(QStringLiteral("busy"), QStringLiteral("longest busy time after a sound, ms"),
                                        QStringLiteral("ms"), QStringLiteral("0"));
    parser.addOptions({soundsOption, gapOption, seedOption, wavOption, listOption, fileUrlOption, busyOption});
    parser.addHelpOption();
    parser.process(app);
    const int sounds = parser.value(soundsOption).toInt();
    const int gap = qMax(1, parser.value(gapOption).toInt());
    const int busy = qMax(0, parser.value(busyOption).toInt());
    QRandomGenerator random(parser.value(seedOption).toUInt());

    const QStringList files = ShippedSounds(parser.isSet(wavOption));
    if (files.isEmpty()) {
        fprintf(stderr, "no shipped sounds under %s\n", qPrintable(CTestInstallation::StageContents()));
        return 2;
    }
    CTestInstallation install;
    if (!install.IsValid())
        return 2;
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    if (!TestStores::OpenAll())
        return 2;
    CSettings* pSettings = CSettings::GetInstance();
    for (const char* key : {"soundsenabled", "soundeffects", "alertsounds", "winningsounds", "dealerspeech"})
        pSettings->setProperty(key, true);
    // As the client starts: the back end prepared aside, then the channels.
    CSoundManager::HoldBackEnd();
    CSoundManager::PrepareBackEnd();
    CSoundManager* pManager = CSoundManager::GetInstance();
    CSoundManager::ReleaseBackEnd();
    while (CSoundManager::IsBackEndHeld())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    SCounts counts;
    std::vector<std::unique_ptr<CListChannel>> lists;
    if (parser.isSet(listOption)) {
        for (int i = 0; i < 5; ++i)
            lists.emplace_back(new CListChannel(counts, parser.isSet(fileUrlOption)));
    }
    QSet<QMediaPlayer*> watched;
    QTimer timer;
    timer.setSingleShot(true);
    QElapsedTimer clock;
    clock.start();
    const auto keepBusy = [&random, busy] {
        if (busy == 0)
            return;
        QElapsedTimer spent;
        spent.start();
        const int ms = random.bounded(busy + 1);
        while (spent.elapsed() < ms) {
        }
    };
    QObject::connect(&timer, &QTimer::timeout, &app, [&] {
        if (counts.calls >= sounds) {
            // Let the last lists run out before the channels go.
            QTimer::singleShot(500, &app, &QCoreApplication::quit);
            return;
        }
        const QString& file = files.at(random.bounded(files.size()));
        const bool queued = random.bounded(2) == 1;
        const int kind = random.bounded(100);
        if (!lists.empty()) {
            // The same mix: effects and samples always instant.
            const int channel = kind < 40 ? 0 : kind < 70 ? 1 : kind < 85 ? 2 : kind < 95 ? 3 : 4;
            CListChannel& list = *lists.at(static_cast<size_t>(channel));
            list.Play(file, queued && channel != 0 && channel != 4, channel == 4 ? random.bounded(101) : 70);
            ++counts.calls;
            if (list.IsPlaying())
                ++counts.started;
            keepBusy();
            timer.start(random.bounded(gap + 1));
            return;
        }
        const char* channel = nullptr;
        // About the mix of a hand: mostly effects and dealer lines.
        if (kind < 40) {
            pManager->PlayEffect(file, queued);
            channel = CSoundManager::ChannelEffect;
        } else if (kind < 70) {
            pManager->PlaySpeech(file, queued);
            channel = CSoundManager::ChannelSpeech;
        } else if (kind < 85) {
            pManager->PlayWarning(file, queued);
            channel = CSoundManager::ChannelWarning;
        } else if (kind < 95) {
            pManager->PlayWinning(file, queued);
            channel = CSoundManager::ChannelWinning;
        } else {
            pManager->PlaySample(static_cast<unsigned char>(random.bounded(101)), file);
            channel = CSoundManager::ChannelSample;
        }
        ++counts.calls;
        if (CSoundPlayer::GetInstance(QString::fromLatin1(channel))->GetMediaPlayer()->state() ==
            QMediaPlayer::PlayingState)
            ++counts.started;
        Watch(watched, counts);
        keepBusy();
        timer.start(random.bounded(gap + 1));
    });
    timer.start(0);
    app.exec();

    printf("sounds %d started %d ended %d errors %d ms %lld\n", counts.calls, counts.started, counts.ended,
           counts.errors, static_cast<long long>(clock.elapsed()));
    fflush(stdout);
    lists.clear();
    CSoundManager::DestroyInstance();
    CSoundPlayer::DestroyInstances();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CSettings::DestroyInstance();
    TestStores::CloseAll();
    return 0;
}
