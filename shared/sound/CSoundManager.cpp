#include "CSoundManager.h"

#include "CSettings.h"
#include "CSoundPlayer.h"
#include "Singleton.h"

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

void Play(const char* channel, const QString& file, bool queued)
{
    CSoundPlayer* pPlayer = CSoundPlayer::GetInstance(QString::fromLatin1(channel));
    if (queued)
        pPlayer->PlaySoundQueued(file);
    else
        pPlayer->PlaySoundInstant(file);
}
} // namespace

CSoundManager::CSoundManager() : QObject(nullptr)
{
    connect(CSettings::GetInstance(), SIGNAL(signal_VolumeChanged()), this, SLOT(slot_VolumeChanged()));
    for (const char* channel : {ChannelSample, ChannelWarning, ChannelSpeech, ChannelEffect, ChannelWinning})
        CSoundPlayer::GetInstance(QString::fromLatin1(channel));
    CSoundPlayer::SetVolumeForAllChannels(VolumeSetting());
}

void CSoundManager::PlaySpeech(QString file, bool queued)
{
    CSettings* pSettings = CSettings::GetInstance();
    if (pSettings->GetSoundsEnabled() && pSettings->GetDealerSpeech())
        Play(ChannelSpeech, file, queued);
}

void CSoundManager::PlayWarning(QString file, bool queued)
{
    CSettings* pSettings = CSettings::GetInstance();
    if (pSettings->GetSoundsEnabled() && pSettings->GetAlertSounds())
        Play(ChannelWarning, file, queued);
}

void CSoundManager::PlayEffect(QString file, bool queued)
{
    Q_UNUSED(queued)
    CSettings* pSettings = CSettings::GetInstance();
    if (pSettings->GetSoundsEnabled() && pSettings->GetSoundEffects())
        Play(ChannelEffect, file, false);
}

void CSoundManager::PlayWinning(QString file, bool queued)
{
    CSettings* pSettings = CSettings::GetInstance();
    if (pSettings->GetSoundsEnabled() && pSettings->GetWinningSounds())
        Play(ChannelWinning, file, queued);
}

void CSoundManager::PlaySample(unsigned char volume, const QString& file)
{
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
