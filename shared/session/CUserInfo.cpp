/*
 * Runs the session on top of the data model: login binds a player model, input events keep an
 * activity timer running, and avatar changes in the settings are copied into the bound model. The
 * constructor starts the timer, installs the object as application-wide event filter and links to
 * the settings one event-loop turn later. Waiting-list positions and tournaments live in two
 * hashes that Reset() empties.
 */
#include "CUserInfo.h"

#include "CConfig.h"
#include "CPlayerLists.h"
#include "CSettings.h"
#include "Singleton.h"

#include <QCoreApplication>
#include <QEvent>

// Null is accepted. Deferring the deletion lets a slot or event filter of the object that is still
// running return first.
void InstanceDelete(CUserInfo* pUserInfo)
{
    if (pUserInfo)
        pUserInfo->deleteLater();
}

KV_DEFINE_SINGLETON_WITH_DELETER(CUserInfo, [](CUserInfo* p) { InstanceDelete(p); })

CUserInfo::CUserInfo() : CUserInfoDataModel(nullptr)
{
    // Must repeat: Qt stops a single-shot timer before it emits timeout, so slot_ActivityTimeout()
    // would find it inactive and announce nothing.
    m_ActivityTimer.setSingleShot(false);
    CUserInfo::Reset();

    ConvertAvatarDisplayMode(m_listAvatarDisplayModes, CConfig::GetInstance()->GetAvatarDisplayMode());

    // Reset() has already started the timer with interval 0. Setting the interval re-arms it, and
    // the slot is connected only afterwards, so no 0 ms timeout reaches it.
    m_ActivityTimer.setInterval(CConfig::GetInstance()->GetActivityTimerTimeout());
    connect(&m_ActivityTimer, &QTimer::timeout, this, &CUserInfo::slot_ActivityTimeout);
    RestartActivityTimer();

    if (QCoreApplication* pApp = QCoreApplication::instance())
        pApp->installEventFilter(this);

    ConnectToSettingsLater();
}

void CUserInfo::ConnectToSettingsLater()
{
    // The settings ask for this object while they are being built, so they
    // must not be used before the next turn of the event loop.
    QTimer::singleShot(0, this, &CUserInfo::slot_ConnectSlots);
}

void CUserInfo::Reset()
{
    // Emits the logout signals before the hashes are cleared, so their receivers still see the old
    // waiting-list and tournament entries.
    CUserInfoDataModel::Reset();
    m_hashWaitingListTables.clear();
    m_hashTournaments.clear();
    RestartActivityTimer();
}

void CUserInfo::SetLoggedIn(const QString& nickname)
{
    if (!nickname.isEmpty()) {
        // Going straight from one nickname to another changes only the model: the login state is
        // already true, so no login-state signal follows.
        SetPlayerModel(CPlayerLists::GetInstance()->GetPlayerModel(nickname));
        SetLoginState(true);
    } else {
        SetPlayerModel(nullptr);
        SetLoginState(false);
    }
}

bool CUserInfo::IsLoggedIn() const
{
    // The model decides, not m_bLoginState: the two differ between the two steps of SetLoggedIn()
    // and after a bound model was destroyed.
    return GetPlayerModel() != nullptr;
}

QString CUserInfo::GetNickname() const
{
    const CPlayerModel* pModel = GetPlayerModel();
    return pModel ? pModel->GetNickname() : QString();
}

void CUserInfo::EmitLoginCanceled()
{
    emit signal_LoginCanceled();
}

void CUserInfo::RestartActivityTimer()
{
    // Read before start() makes the timer active, so that a run of mouse moves extends the
    // interval without a signal for each move.
    const bool wasActive = m_ActivityTimer.isActive();
    m_ActivityTimer.start();
    if (!wasActive)
        emit signal_ActivityChanged(true);
}

void CUserInfo::SetUserActivity(bool active)
{
    const bool wasActive = m_ActivityTimer.isActive();
    if (active)
        m_ActivityTimer.start();
    else
        m_ActivityTimer.stop();
    if (active != wasActive)
        emit signal_ActivityChanged(m_ActivityTimer.isActive());
}

bool CUserInfo::eventFilter(QObject* watched, QEvent* event)
{
    // Runs for every event of the application: compare and restart only.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::KeyPress: RestartActivityTimer(); break;
    default: break;
    }
    // The inherited QObject filter returns false, so the event still reaches its receiver.
    return CUserInfoDataModel::eventFilter(watched, event);
}

void CUserInfo::slot_ActivityTimeout()
{
    const bool wasActive = m_ActivityTimer.isActive();
    // Stops the repeating timer, which would otherwise keep firing while the user is idle; the
    // next input starts it again.
    m_ActivityTimer.stop();
    if (wasActive)
        emit signal_ActivityChanged(false);
}

void CUserInfo::slot_ConnectSlots()
{
    // Without a settings object there is nothing to follow yet; the settings
    // ask for this connection again when they are built.
    if (!CSettings::IsExisting())
        return;
    CSettings* pSettings = CSettings::GetInstance();
    // The constructor and the settings can both ask for this connection; UniqueConnection keeps
    // the slot from running twice per change.
    connect(pSettings, &CSettingsBase::signal_CustomCurrentChanged, this, &CUserInfo::slot_CustomAvatarSettingChanged,
            Qt::UniqueConnection);
    connect(pSettings, &CSettingsBase::signal_CartoonAvatarChanged, this, &CUserInfo::slot_CartoonAvatarSettingChanged,
            Qt::UniqueConnection);
}

void CUserInfo::slot_CartoonAvatarSettingChanged()
{
    CSettings* pSettings = CSettings::GetInstance();
    if (pSettings->m_pSender == this)
        return;
    if (CPlayerModel* pModel = GetPlayerModel())
        pModel->SetCartoonAvatar(quint16(pSettings->GetCartoonAvatar()));
}

void CUserInfo::slot_CustomAvatarSettingChanged()
{
    CSettings* pSettings = CSettings::GetInstance();
    if (pSettings->m_pSender == this)
        return;
    if (CPlayerModel* pModel = GetPlayerModel())
        pModel->SetCustomAvatar(quint32(pSettings->GetCustomCurrent()));
}

void CUserInfo::AddWaitingListTable(quint32 tableID, quint8 position)
{
    m_hashWaitingListTables.insert(tableID, position);
}

quint8 CUserInfo::GetPositionOnWaitingList(quint32 tableID) const
{
    return m_hashWaitingListTables.value(tableID, 0);
}

void CUserInfo::RemoveWaitingListTable(quint32 tableID)
{
    m_hashWaitingListTables.remove(tableID);
}

void CUserInfo::AddTournament(quint32 tournamentID)
{
    // The hash serves as a set: only the key counts, so a tournament added twice is gone after one
    // removal.
    m_hashTournaments.insert(tournamentID, 1);
}

bool CUserInfo::IsInTournament(quint32 tournamentID) const
{
    return m_hashTournaments.contains(tournamentID);
}

void CUserInfo::RemoveTournament(quint32 tournamentID)
{
    m_hashTournaments.remove(tournamentID);
}

void CUserInfo::ConvertAvatarDisplayMode(QList<EAvatarDisplayMode>& modes, const QString& text)
{
    modes.clear();
    if (text.isEmpty()) {
        modes << ADM_CartoonAvatars << ADM_CustomAvatars << ADM_NoAvatars;
        return;
    }
    static const struct
    {
        QLatin1String word;
        EAvatarDisplayMode mode;
    } words[] = {{QLatin1String("cartoon"), ADM_CartoonAvatars},
                 {QLatin1String("custom"), ADM_CustomAvatars},
                 {QLatin1String("noavatar"), ADM_NoAvatars}};
    // Example: "Custom,cartoon" matches custom at 0 and steps 6, passes the comma at 6, matches
    // cartoon at 7 and ends at 14, giving custom, then cartoon. A word written twice is listed
    // twice.
    int p = 0;
    while (p < text.size()) {
        const QStringRef rest = text.midRef(p);
        int step = 1;
        for (const auto& entry : words) {
            if (rest.startsWith(entry.word, Qt::CaseInsensitive)) {
                modes.append(entry.mode);
                step = entry.word.size();
                break;
            }
        }
        p += step;
    }
    if (modes.isEmpty())
        modes.append(ADM_NoAvatars);
}
