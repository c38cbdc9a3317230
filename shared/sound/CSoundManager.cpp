#include "CSoundManager.h"

#include "CSettings.h"
#include "CSoundPlayer.h"
#include "Singleton.h"
#include "SoundBackEnd.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QPointer>
#include <QThreadPool>
#include <QWaitCondition>

#include <atomic>
#include <utility>

#include <dlfcn.h>

const char* const CSoundManager::ChannelSample = "SAMPLE";
const char* const CSoundManager::ChannelWarning = "WARNING";
const char* const CSoundManager::ChannelSpeech = "SPEECH";
const char* const CSoundManager::ChannelEffect = "EFFECT";
const char* const CSoundManager::ChannelWinning = "WINNING";

KV_DEFINE_SINGLETON(CSoundManager)

namespace {
// The setting is a plain int; anything outside 0 to 100 is held at the
// nearest bound rather than wrapped into a byte (300 must not become 44).
unsigned char VolumeSetting()
{
    return static_cast<unsigned char>(qBound(0, CSettings::GetInstance()->GetVolume(), 100));
}

void Play(const QString& channel, const QString& file, bool queued)
{
    CSoundPlayer* pPlayer = CSoundPlayer::GetInstance(channel);
    if (queued)
        pPlayer->PlaySoundQueued(file);
    else
        pPlayer->PlaySoundInstant(file);
}

bool g_bBackEndHeld = false;
// A release came while the back end was being prepared.
bool g_bReleaseWaits = false;

enum EPreparationState { NotPrepared, Preparing, Prepared };
std::atomic<int> g_iPreparation{NotPrepared};

// The gate in front of the worker's second step.
enum EGate { GateOpen, GateClosed, GateSkip };
QMutex g_GateMutex;
QWaitCondition g_GateOpened;
EGate g_eGate = GateOpen;
// Nothing may keep the worker (and the exit, which waits for the pool) for
// ever: past this the back end loads anyway.
constexpr int GateLongestWaitMs = 30000;

void SetGate(EGate gate)
{
    QMutexLocker lock(&g_GateMutex);
    if (g_eGate != GateClosed)
        return;
    g_eGate = gate;
    g_GateOpened.wakeAll();
}

// Worker thread: whether the second step may run.
bool WaitForGate()
{
    QMutexLocker lock(&g_GateMutex);
    QDeadlineTimer deadline(GateLongestWaitMs);
    while (g_eGate == GateClosed) {
        if (!g_GateOpened.wait(&g_GateMutex, deadline)) {
            g_eGate = GateOpen;
            break;
        }
    }
    return g_eGate == GateOpen;
}

const char* const gChannels[] = {CSoundManager::ChannelSample, CSoundManager::ChannelWarning,
                                 CSoundManager::ChannelSpeech, CSoundManager::ChannelEffect,
                                 CSoundManager::ChannelWinning};
} // namespace

CSoundManager::CSoundManager() : QObject(nullptr)
{
    connect(CSettings::GetInstance(), SIGNAL(signal_VolumeChanged()), this, SLOT(slot_VolumeChanged()));
    if (!g_bBackEndHeld)
        MakeChannels();
}

void CSoundManager::MakeChannels()
{
    for (const char* channel : gChannels)
        CSoundPlayer::GetInstance(QString::fromLatin1(channel));
    CSoundPlayer::SetVolumeForAllChannels(VolumeSetting());
}

void CSoundManager::PrepareBackEnd(EPreparation when)
{
    int expected = NotPrepared;
    if (!g_iPreparation.compare_exchange_strong(expected, Preparing))
        return;
    if (when == LoadWhenReleased && g_bBackEndHeld) {
        QMutexLocker lock(&g_GateMutex);
        g_eGate = GateClosed;
    }
    // The library the media plug-in loads; its initialisation is guarded
    // against a second caller, which waits for the first and returns.
    // A release asked for meanwhile is made when this ends, in the GUI
    // thread: the back end's library and its plug-ins, loaded there by the
    // first channel, blocked the window in the middle of a list's transfer.
    QPointer<QCoreApplication> pApplication = QCoreApplication::instance();
    QThreadPool::globalInstance()->start([pApplication] {
        if (void* pLibrary = dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_GLOBAL)) {
            using Init = int (*)(int*, char***, void**);
            if (auto init = reinterpret_cast<Init>(dlsym(pLibrary, "gst_init_check")))
                init(nullptr, nullptr, nullptr);
        }
        // A channel made meanwhile (a sample) waits for this in the back end.
        if (WaitForGate())
            SoundBackEnd::Prepare();
        g_iPreparation = Prepared;
        if (pApplication)
            QMetaObject::invokeMethod(pApplication, [] { ReleaseWhenPrepared(); }, Qt::QueuedConnection);
    });
}

bool CSoundManager::IsBackEndPrepared()
{
    return g_iPreparation == Prepared;
}

void CSoundManager::HoldBackEnd()
{
    g_bBackEndHeld = true;
}

void CSoundManager::ReleaseBackEnd()
{
    if (!g_bBackEndHeld)
        return;
    if (g_iPreparation == Preparing) {
        g_bReleaseWaits = true;
        SetGate(GateOpen);
        return;
    }
    ReleaseNow();
}

void CSoundManager::ReleaseWhenPrepared()
{
    if (std::exchange(g_bReleaseWaits, false) && g_bBackEndHeld)
        ReleaseNow();
}

void CSoundManager::ReleaseNow()
{
    // A sample's channel loads the back end here; the worker's step then
    // finds it loaded.
    SetGate(GateOpen);
    g_bReleaseWaits = false;
    g_bBackEndHeld = false;
    if (!IsExisting())
        return;
    CSoundManager* pManager = GetInstance();
    pManager->MakeChannels();
    // The channels are new and idle: the first sound of each list starts it,
    // the others follow, as they would have on a channel that kept playing.
    const QHash<QString, QStringList> waiting = std::exchange(pManager->m_hashWaiting, {});
    for (const char* name : gChannels) {
        const QString channel = QString::fromLatin1(name);
        const QStringList files = waiting.value(channel);
        for (int i = 0; i < files.size(); ++i)
            Play(channel, files.at(i), i > 0);
    }
}

void CSoundManager::DropHold()
{
    // Nothing is to be made: the worker need not load the back end.
    SetGate(GateSkip);
    g_bBackEndHeld = false;
    g_bReleaseWaits = false;
    if (IsExisting())
        GetInstance()->m_hashWaiting.clear();
}

bool CSoundManager::IsBackEndHeld()
{
    return g_bBackEndHeld;
}

void CSoundManager::Hand(const char* channel, const QString& file, bool queued)
{
    const QString name = QString::fromLatin1(channel);
    if (!g_bBackEndHeld) {
        Play(name, file, queued);
        return;
    }
    QStringList& rWaiting = m_hashWaiting[name];
    if (!queued)
        rWaiting.clear();
    rWaiting.append(file);
}

void CSoundManager::PlaySpeech(QString file, bool queued)
{
    CSettings* pSettings = CSettings::GetInstance();
    if (pSettings->GetSoundsEnabled() && pSettings->GetDealerSpeech())
        Hand(ChannelSpeech, file, queued);
}

void CSoundManager::PlayWarning(QString file, bool queued)
{
    CSettings* pSettings = CSettings::GetInstance();
    if (pSettings->GetSoundsEnabled() && pSettings->GetAlertSounds())
        Hand(ChannelWarning, file, queued);
}

void CSoundManager::PlayEffect(QString file, bool queued)
{
    Q_UNUSED(queued)
    CSettings* pSettings = CSettings::GetInstance();
    if (pSettings->GetSoundsEnabled() && pSettings->GetSoundEffects())
        Hand(ChannelEffect, file, false);
}

void CSoundManager::PlayWinning(QString file, bool queued)
{
    CSettings* pSettings = CSettings::GetInstance();
    if (pSettings->GetSoundsEnabled() && pSettings->GetWinningSounds())
        Hand(ChannelWinning, file, queued);
}

void CSoundManager::PlaySample(unsigned char volume, const QString& file)
{
    // The player is listening for it now.
    if (g_bBackEndHeld)
        ReleaseNow();
    CSoundPlayer* pPlayer = CSoundPlayer::GetInstance(QString::fromLatin1(ChannelSample));
    pPlayer->SetVolume(qMin<unsigned char>(volume, 100));
    pPlayer->PlaySoundInstant(file);
}

void CSoundManager::LoadSettings()
{
    CSoundPlayer::SetVolumeForAllChannels(VolumeSetting());
}

void CSoundManager::slot_VolumeChanged()
{
    // The sound options page sets the volume through the manager and has
    // already set the channels it wants.
    if (CSettings::GetInstance()->m_pSender == this)
        return;
    CSoundPlayer::SetVolumeForAllChannels(VolumeSetting());
}
