/*
 * Runs named sound channels, each a play list over media players kept per file. An instant play
 * empties the list and then goes through the queued path, which starts an idle channel or just
 * appends to a playing one; the back end's end callback moves the list on. The table m_Instances
 * owns the channels handed out by name, which lets a volume change reach them together. Neither
 * the table nor a channel's list is guarded by a lock.
 */
#include "CSoundPlayer.h"

#include "CSettings.h"
#include "CSoundBackEnd.h"
#include "SoundBackEnd.h"
#include "SoundWarnings.h"

#include <QFileInfo>

QHash<QString, QSharedPointer<CSoundPlayer>> CSoundPlayer::m_Instances;

namespace {
// The volume setting is an int; the players take 0 to 100.
unsigned char VolumeFromSetting()
{
    return static_cast<unsigned char>(qBound(0, CSettings::GetInstance()->GetVolume(), 100));
}
} // namespace

void InstancesDelete(CSoundPlayer* pPlayer)
{
    if (pPlayer)
        pPlayer->deleteLater();
}

CSoundPlayer::CSoundPlayer(QString name)
    : QObject(nullptr), m_pBackEnd(SoundBackEnd::Get()), m_pMediaPlayer(m_pBackEnd->MakePlayer(this)),
      m_strName(std::move(name)), m_iVolume(VolumeFromSetting())
{
    SoundWarnings::Install();
    m_pBackEnd->SetVolume(m_pMediaPlayer, m_iVolume);
}

CSoundPlayer::~CSoundPlayer()
{
    m_lstQueue.clear();
    m_pBackEnd->Stop(m_pMediaPlayer);
}

CSoundPlayer* CSoundPlayer::GetInstance(QString name)
{
    // The reference points into the table, so the constructor must not add or remove channels: a
    // rehash would leave it dangling. A new name first gets a null entry, filled just below.
    QSharedPointer<CSoundPlayer>& rpPlayer = m_Instances[name];
    if (rpPlayer.isNull())
        rpPlayer = QSharedPointer<CSoundPlayer>(new CSoundPlayer(name), InstancesDelete);
    return rpPlayer.data();
}

void CSoundPlayer::DestroyInstance(QString name)
{
    // Take the pointer out first, so the hash is consistent while it goes.
    QSharedPointer<CSoundPlayer> pPlayer = m_Instances.take(name);
    // Drops the table's reference. The deleter only schedules the deletion, so asking for the same
    // name right away makes a second channel while the old object may still wait for the event
    // loop.
    pPlayer.reset();
}

void CSoundPlayer::DestroyInstance(CSoundPlayer* player)
{
    if (!player)
        return;
    for (auto it = m_Instances.constBegin(); it != m_Instances.constEnd(); ++it) {
        if (it.value().data() == player) {
            // The name is passed by value, so it outlives the entry it was read from. The removal
            // invalidates the iterator, hence the return at once.
            DestroyInstance(it.key());
            return;
        }
    }
}

void CSoundPlayer::DestroyInstances()
{
    QHash<QString, QSharedPointer<CSoundPlayer>> instances;
    instances.swap(m_Instances);
    instances.clear();
}

bool CSoundPlayer::IsExisting(QString name)
{
    auto it = m_Instances.constFind(name);
    return it != m_Instances.constEnd() && !it.value().isNull();
}

bool CSoundPlayer::IsExisting(CSoundPlayer* player)
{
    if (!player)
        return false;
    for (const QSharedPointer<CSoundPlayer>& pPlayer : qAsConst(m_Instances)) {
        if (pPlayer.data() == player)
            return true;
    }
    return false;
}

QString CSoundPlayer::GetFile() const
{
    return m_pBackEnd->MediaFile(m_pMediaPlayer);
}

void CSoundPlayer::SetVolume(unsigned char volume)
{
    m_iVolume = qMin<int>(volume, 100);
    // Set apart from the kept players because, before the channel's first sound, this player is
    // not yet in m_hPlayers.
    m_pBackEnd->SetVolume(m_pMediaPlayer, m_iVolume);
    for (QObject* pPlayer : qAsConst(m_hPlayers))
        m_pBackEnd->SetVolume(pPlayer, m_iVolume);
}

void CSoundPlayer::SetVolumeForAllChannels(unsigned char volume)
{
    for (const QSharedPointer<CSoundPlayer>& pPlayer : qAsConst(m_Instances)) {
        if (pPlayer)
            pPlayer->SetVolume(volume);
    }
}

void CSoundPlayer::PlaySoundQueued(const QString& file)
{
    m_strInstantFile.clear();
    m_InstantStarted.invalidate();
    // A finished or interrupted list must not play again with the new sound.
    if (!m_pBackEnd->IsPlaying(m_pMediaPlayer))
        StopPlaying();
    if (file.isEmpty())
        return;
    // Compiled-in sounds are not played: the media back-ends cannot open them.
    if (file.startsWith(QLatin1Char(':')))
        return;
    const QFileInfo info(file);
    if (!info.exists())
        return;
    m_lstQueue.append(info.absoluteFilePath());
    if (!m_pBackEnd->IsPlaying(m_pMediaPlayer)) {
        m_iCurrent = m_lstQueue.size() - 1;
        Start(m_lstQueue.at(m_iCurrent));
    }
}

void CSoundPlayer::PlaySoundInstant(const QString& file)
{
    // With SameSoundMs at 200, calls for one file at 0, 150 and 250 ms start it at 0 and 250: the
    // ignored call does not restart the clock.
    if (!file.isEmpty() && file == m_strInstantFile && m_InstantStarted.isValid() &&
        m_InstantStarted.elapsed() < SameSoundMs)
        return;
    StopPlaying();
    PlaySoundQueued(file);
    // Both marks are set after PlaySoundQueued because it clears them.
    m_strInstantFile = file;
    m_InstantStarted.start();
}

void CSoundPlayer::StopPlaying()
{
    m_strInstantFile.clear();
    m_InstantStarted.invalidate();
    m_lstQueue.clear();
    m_iCurrent = 0;
    m_pBackEnd->Stop(m_pMediaPlayer);
}

QObject* CSoundPlayer::PlayerFor(const QString& file)
{
    m_lstRecent.removeOne(file);
    m_lstRecent.append(file);
    if (QObject* pKept = m_hPlayers.value(file))
        return pKept;
    // The channel's first player has no sound yet: it takes this one.
    QObject* pPlayer = m_hPlayers.isEmpty() && !m_pBackEnd->HasMedia(m_pMediaPlayer) ? m_pMediaPlayer
                                                                                     : m_pBackEnd->MakePlayer(this);
    m_pBackEnd->SetVolume(pPlayer, m_iVolume);
    m_pBackEnd->SetMedia(pPlayer, file);
    m_pBackEnd->OnEnded(pPlayer, this, [this, pPlayer] { slot_Ended(pPlayer); });
    m_hPlayers.insert(file, pPlayer);
    // The least recently played file gives its player up; the one playing
    // and the new one stay.
    for (int i = 0; m_hPlayers.size() > KeptPlayers && i < m_lstRecent.size();) {
        // When a 17th file comes in, the search starts at the front of m_lstRecent. m_pMediaPlayer
        // is still the previous sound's player here, as Start switches it only after this returns.
        // Skipping an entry advances i; removing one does not, since the next slides into its
        // place.
        const QString oldest = m_lstRecent.at(i);
        QObject* pOld = m_hPlayers.value(oldest);
        if (pOld == m_pMediaPlayer || pOld == pPlayer) {
            ++i;
            continue;
        }
        m_lstRecent.removeAt(i);
        m_hPlayers.remove(oldest);
        if (pOld)
            pOld->deleteLater();
    }
    return pPlayer;
}

void CSoundPlayer::Start(const QString& file)
{
    QObject* pPlayer = PlayerFor(file);
    if (pPlayer != m_pMediaPlayer)
        m_pBackEnd->Stop(m_pMediaPlayer);
    m_pMediaPlayer = pPlayer;
    // A kept player replays from its start; its pipeline stays built.
    if (!m_pBackEnd->IsStopped(pPlayer))
        m_pBackEnd->Stop(pPlayer);
    m_pBackEnd->Play(pPlayer);
}

void CSoundPlayer::slot_Ended(QObject* player)
{
    // Only the channel's current sound moves the queue on.
    if (player != m_pMediaPlayer || m_iCurrent + 1 >= m_lstQueue.size())
        return;
    // With three files the index goes 0, 1, 2; at 2 the check above finds 3 >= 3 and the finished
    // list stays until a later play or stop clears it.
    ++m_iCurrent;
    Start(m_lstQueue.at(m_iCurrent));
}
