#include "CSettingsSync.h"

#include "CConfig.h"
#include "CDownload.h"
#include "CPlayerInfoDB.h"
#include "CSettings.h"
#include "CUserInfo.h"
#include "PlayerInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcSync, "kestrova.settingssync")

const QString memberSettingsTime = QStringLiteral("usersettingstime");
const QString memberPlayerInfoTime = QStringLiteral("playerinfostime");
const QString memberSettings = QStringLiteral("usersettings");
const QString memberPlayerInfos = QStringLiteral("playerinfos");

// A number or a numeric text; 0 for anything else.
qint64 ToInteger(const QJsonValue& value)
{
    if (value.isDouble())
        return qint64(value.toDouble());
    bool ok = false;
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

// Row times are unsigned 32-bit seconds; what does not fit counts as 0.
quint32 ToTime(const QJsonValue& value)
{
    const qint64 number = ToInteger(value);
    return number < 0 || number > qint64(0xFFFFFFFFu) ? 0u : quint32(number);
}

bool ParseObject(const QByteArray& data, QJsonObject& object)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    object = document.object();
    return true;
}
} // namespace

KV_DEFINE_SINGLETON(CSettingsSync)

CSettingsSync::CSettingsSync() : QObject(nullptr)
{
    m_timerSync.setSingleShot(true);
    m_timerSync.setInterval(SyncDelayMs);
    connect(&m_timerSync, SIGNAL(timeout()), this, SLOT(slot_SyncTimer()));
}

void CSettingsSync::GetLocalTimestamps()
{
    const QString nickname = CUserInfo::GetInstance()->GetNickname();
    m_ulLocalSettingsTime = CSettings::GetInstance()->GetLastTimestamp(nickname);
    m_ulLocalPlayerInfoTime = PlayerInfo::GetLastTimestamp(nickname);
}

bool CSettingsSync::IsInSync() const
{
    return m_ulLocalPlayerInfoTime == m_ulServerPlayerInfoTime && m_ulLocalSettingsTime == m_ulServerSettingsTime;
}

void CSettingsSync::InitiateSync()
{
    if (!CUserInfo::GetInstance()->IsLoggedIn())
        return;
    GetLocalTimestamps();
    emit signal_RequestSessionForSync(WebLinks::SettingsSyncStart);
}

void CSettingsSync::StartSync(QString session)
{
    if (CUserInfo::GetInstance()->IsLoggedIn())
        InitialWebRequest(session);
}

void CSettingsSync::InitialWebRequest(QString session)
{
    QString url = CConfig::GetInstance()->GetLinkSettingsSync();
    if (url.isEmpty())
        return;
    url += QStringLiteral("?session=%SESSION%&playerinfos=%PINF%&usersettings=%URS%");
    url.replace(QStringLiteral("%SESSION%"), session.left(SessionInLinkSize));
    url.replace(QStringLiteral("%PINF%"), QString::number(m_ulLocalPlayerInfoTime));
    url.replace(QStringLiteral("%URS%"), QString::number(m_ulLocalSettingsTime));

    CDownload* pDownload = new CDownload(this, url, QByteArray(), false);
    connect(pDownload, SIGNAL(signal_Finished(bool, QByteArray)), this,
            SLOT(slot_IntialWebRequestFinished(bool, QByteArray)));
    pDownload->Start();
}

void CSettingsSync::ReleaseSender()
{
    // Each exchange has its own transfer; keeping them all until shutdown
    // would pile up one object per exchange.
    if (CDownload* pDownload = qobject_cast<CDownload*>(sender()))
        pDownload->deleteLater();
}

void CSettingsSync::slot_IntialWebRequestFinished(bool status, QByteArray data)
{
    ReleaseSender();
    if (!status)
        return;
    ReadJSON(data);
    GetLocalTimestamps();
    if (!IsInSync())
        emit signal_RequestSessionForSync(WebLinks::SettingsSyncUpload);
}

void CSettingsSync::ReadJSON(QByteArray data)
{
    QJsonObject root;
    if (!ParseObject(data, root)) {
        qCWarning(lcSync) << "start answer is not a JSON object";
        return;
    }
    m_ulServerSettingsTime = ToTime(root.value(memberSettingsTime));
    m_ulServerPlayerInfoTime = ToTime(root.value(memberPlayerInfoTime));

    const QString nickname = CUserInfo::GetInstance()->GetNickname();
    if (nickname.isEmpty())
        return; // rows are the logged-in player's; there is nobody to give them to

    if (root.contains(memberSettings)) {
        CSettings* pSettings = CSettings::GetInstance();
        for (const QJsonValue& element : root.value(memberSettings).toArray()) {
            const QJsonObject row = element.toObject();
            const QString area = row.value(QStringLiteral("area")).toString();
            const QString key = row.value(QStringLiteral("key")).toString();
            if (area.isEmpty() || key.isEmpty())
                continue;
            // Rows from the server win; machine-wide settings are refused there.
            pSettings->SaveFromSync(nickname, area, key, row.value(QStringLiteral("value")).toVariant(),
                                    qint64(ToTime(row.value(QStringLiteral("time")))));
        }
        // Written now (once the server time is known), so the local times read
        // next already include them.
        pSettings->slot_SaveSettings(false);
    }

    if (root.contains(memberPlayerInfos)) {
        CPlayerInfoDB* pStore = CPlayerInfoDB::GetInstance();
        pStore->StartTransaction();
        for (const QJsonValue& element : root.value(memberPlayerInfos).toArray()) {
            const QJsonObject row = element.toObject();
            PlayerInfo::SPlayerInfoSyncElement info;
            info.strUser = nickname;
            info.strPlayer = row.value(QStringLiteral("nick")).toString();
            if (info.strPlayer.isEmpty())
                continue;
            info.strNote = row.value(QStringLiteral("note")).toString();
            info.ulTagID = quint32(ToInteger(row.value(QStringLiteral("tag"))));
            info.ulFlags = quint32(ToInteger(row.value(QStringLiteral("flags"))));
            info.ulTimestamp = ToTime(row.value(QStringLiteral("time")));
            PlayerInfo::InsertPlayerInfo(info);
        }
        pStore->EndTransaction(true);
        PlayerInfo::LoadInfo();
    }
}

QByteArray CSettingsSync::CreateJSONforSync()
{
    const QString nickname = CUserInfo::GetInstance()->GetNickname();

    QJsonArray settings;
    for (const CSettings::SSetting& row : CSettings::GetInstance()->GetSettingList(nickname)) {
        // Equal times go again: a row written in the same second as the
        // server's newest may not be on the server yet.
        if (row.llTimestamp < qint64(m_ulServerSettingsTime))
            continue;
        settings.append(QJsonObject{{QStringLiteral("area"), row.strArea},
                                    {QStringLiteral("key"), row.strKey},
                                    {QStringLiteral("time"), QString::number(row.llTimestamp)},
                                    {QStringLiteral("type"), QStringLiteral("3")},
                                    {QStringLiteral("value"), row.varValue.toString()}});
    }

    QJsonArray infos;
    for (const PlayerInfo::SPlayerInfoSyncElement& row : PlayerInfo::GetSyncList(nickname, m_ulServerPlayerInfoTime)) {
        infos.append(QJsonObject{{QStringLiteral("flags"), QString::number(row.ulFlags)},
                                 {QStringLiteral("nick"), row.strPlayer},
                                 {QStringLiteral("note"), row.strNote},
                                 {QStringLiteral("tag"), QString::number(row.ulTagID)},
                                 {QStringLiteral("time"), QString::number(row.ulTimestamp)}});
    }

    if (settings.isEmpty() && infos.isEmpty())
        return QByteArray();
    const QJsonObject root{{memberPlayerInfos, infos},
                           {memberPlayerInfoTime, QString::number(m_ulLocalPlayerInfoTime)},
                           {memberSettings, settings},
                           {memberSettingsTime, QString::number(m_ulLocalSettingsTime)}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool CSettingsSync::SyncToServer(QString session)
{
    QString url = CConfig::GetInstance()->GetLinkSettingsSync();
    if (url.isEmpty())
        return false;
    url.replace(QStringLiteral("%SESSION%"), session.left(SessionInLinkSize));

    const QByteArray document = CreateJSONforSync();
    if (document.isEmpty())
        return false;
    const QByteArray body = QByteArrayLiteral("session=") + session.toUtf8() + QByteArrayLiteral("&json=") + document;

    CDownload* pDownload = new CDownload(this, url, body, false);
    connect(pDownload, SIGNAL(signal_Finished(bool, QByteArray)), this,
            SLOT(slot_SyncToServerFinished(bool, QByteArray)));
    pDownload->Start();
    return true;
}

void CSettingsSync::slot_SyncToServerFinished(bool status, QByteArray data)
{
    ReleaseSender();
    if (!status)
        return;
    QJsonObject root;
    if (!ParseObject(data, root) || !root.contains(memberSettingsTime) || !root.contains(memberPlayerInfoTime))
        return;
    m_ulServerSettingsTime = ToTime(root.value(memberSettingsTime));
    m_ulServerPlayerInfoTime = ToTime(root.value(memberPlayerInfoTime));
}

void CSettingsSync::StartSyncTimer()
{
    if (CUserInfo::GetInstance()->IsLoggedIn())
        m_timerSync.start();
}

void CSettingsSync::slot_SyncTimer()
{
    if (!CUserInfo::GetInstance()->IsLoggedIn())
        return;
    GetLocalTimestamps();
    if (!IsInSync())
        emit signal_RequestSessionForSync(WebLinks::SettingsSyncUpload);
}
