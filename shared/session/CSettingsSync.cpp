/*
 * Keeps the logged-in user's settings and player rows in step with a server by comparing the
 * newest time stamps of both sides. InitiateSync and the delayed timer read the local stamps and
 * ask for a session by signal; the session comes back through StartSync, which fetches the
 * server's rows, or SyncToServer, which uploads the local ones. A start answer is imported first,
 * and an upload is asked for if the stamps still differ. The four stamps are shared by all these
 * steps, so the local ones have to be read again before each comparison.
 */
#include "CSettingsSync.h"

#include "CConfig.h"
#include "CDownload.h"
#include "CSettings.h"
#include "CUserInfo.h"
#include "JsonNames.h"
#include "PlayerInfo.h"
#include "Singleton.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <cmath>

namespace {
Q_LOGGING_CATEGORY(lcSync, "kestrova.settingssync")

const QString memberSettingsTime = QStringLiteral("usersettingstime");
const QString memberPlayerInfoTime = QStringLiteral("playerinfostime");
const QString memberSettings = QStringLiteral("usersettings");
const QString memberPlayerInfos = QStringLiteral("playerinfos");
// The transfer remembers whose exchange it is.
const char* const userProperty = "kv_syncuser";

// A number or a numeric text; 0 for anything else.
qint64 ToInteger(const QJsonValue& value)
{
    if (value.isDouble()) {
        // A number past the 64-bit range (1e30) has no integer value.
        const double number = value.toDouble();
        // The bounds lie just inside the 64-bit limits of about 9.22e18, because converting a
        // double beyond those is undefined in C++. A fraction is cut, so the number 12.7 gives 12,
        // while the text "12.7" gives 0, as toLongLong accepts whole numbers only.
        if (!std::isfinite(number) || number <= -9.2e18 || number >= 9.2e18)
            return 0;
        return qint64(number);
    }
    bool ok = false;
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

// Row times are unsigned 32-bit seconds; what does not fit counts as 0.
quint32 ToTime(const QJsonValue& value)
{
    const qint64 number = ToInteger(value);
    // A plain cast would wrap instead: 4294967297 would become 1 and pass for a real time.
    return number < 0 || number > qint64(0xFFFFFFFFu) ? 0u : quint32(number);
}

// Writes to object only on success, so callers have to test the result before they use it.
bool ParseObject(const QByteArray& data, QJsonObject& object)
{
    JsonNames::SParseError error;
    const QJsonDocument document = JsonNames::Parse(data, &error);
    if (error.bNamedTwice) {
        // Logs the size and not the content, which can hold the user's notes on other players.
        qCWarning(lcSync) << "answer of" << data.size() << "bytes names a member twice, dropped";
        return false;
    }
    if (!document.isObject())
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

// Reads the stamps from the stores again, since rows may have been saved or imported after the
// last call.
void CSettingsSync::GetLocalTimestamps()
{
    const QString nickname = CUserInfo::GetInstance()->GetNickname();
    m_ulLocalSettingsTime = CSettings::GetInstance()->GetLastTimestamp(nickname);
    m_ulLocalPlayerInfoTime = PlayerInfo::GetLastTimestamp(nickname);
}

bool CSettingsSync::IsInSync() const
{
    // Tests for equality and not for which side is newer: a difference in either direction, in
    // either of the two stamps, counts as out of step.
    return m_ulLocalPlayerInfoTime == m_ulServerPlayerInfoTime && m_ulLocalSettingsTime == m_ulServerSettingsTime;
}

void CSettingsSync::InitiateSync()
{
    if (!CUserInfo::GetInstance()->IsLoggedIn())
        return;
    // Has to come before the signal, because InitialWebRequest puts these members into the link
    // without reading them again.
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
    // Set before Start, because ReleaseSender compares it with the user logged in when the answer
    // arrives and drops an answer that has no name.
    pDownload->setProperty(userProperty, CUserInfo::GetInstance()->GetNickname());
    connect(pDownload, SIGNAL(signal_Finished(bool, QByteArray)), this,
            SLOT(slot_IntialWebRequestFinished(bool, QByteArray)));
    pDownload->Start();
}

// Has to be called directly from a slot that a transfer's signal started, as sender() is valid
// only there. True means that the answer belongs to the current user and may be used.
bool CSettingsSync::ReleaseSender()
{
    // Each exchange has its own transfer; keeping them all until shutdown
    // would pile up one object per exchange.
    CDownload* pDownload = qobject_cast<CDownload*>(sender());
    if (!pDownload)
        return false;
    // The transfer is still emitting its signal at this point, so it is deleted from the event
    // loop and not at once. This comes before the user check, so that dropped answers free their
    // transfer as well.
    pDownload->deleteLater();
    // An answer that arrives after a logout or a change of user is not
    // given to whoever is logged in now.
    const QString user = pDownload->property(userProperty).toString();
    if (user.isEmpty() || user != CUserInfo::GetInstance()->GetNickname()) {
        qCWarning(lcSync) << "answer of an earlier session dropped";
        return false;
    }
    return true;
}

void CSettingsSync::slot_IntialWebRequestFinished(bool status, QByteArray data)
{
    // ReleaseSender stands first on purpose: with the status tested before it, a failed transfer
    // would skip the call and stay until shutdown.
    if (!ReleaseSender() || !status)
        return;
    ReadJSON(data, CUserInfo::GetInstance()->GetNickname());
    // The import may have brought in newer rows, so the local stamps are read again. If this
    // machine had nothing newer, they now equal the server's and no upload follows; a row that is
    // newer here keeps them apart.
    GetLocalTimestamps();
    if (!IsInSync())
        emit signal_RequestSessionForSync(WebLinks::SettingsSyncUpload);
}

// Only fills the answer; nothing is stored until ReadJSON hands the lists on. False means that the
// data was no usable JSON object, while single rows without a name are left out and do not fail
// the whole.
bool CSettingsSync::ParseStartAnswer(const QByteArray& data, const QString& user, SStartAnswer& answer)
{
    answer = SStartAnswer();
    QJsonObject root;
    if (!ParseObject(data, root))
        return false;
    answer.ulSettingsTime = ToTime(root.value(memberSettingsTime));
    answer.ulPlayerInfoTime = ToTime(root.value(memberPlayerInfoTime));

    // Tells a missing member from an empty list, which toArray() alone would not: it gives an
    // empty array for both.
    answer.bHasSettings = root.contains(memberSettings);
    for (const QJsonValue& element : root.value(memberSettings).toArray()) {
        const QJsonObject row = element.toObject();
        CSettings::SSetting setting;
        // The owner comes from the caller and not from the answer, so a row cannot end up with
        // another user.
        setting.strUser = user;
        setting.strArea = row.value(QStringLiteral("area")).toString();
        setting.strKey = row.value(QStringLiteral("key")).toString();
        if (setting.strArea.isEmpty() || setting.strKey.isEmpty())
            continue;
        setting.varValue = row.value(QStringLiteral("value")).toVariant();
        setting.llTimestamp = qint64(ToTime(row.value(QStringLiteral("time"))));
        answer.listSettings.append(setting);
    }

    answer.bHasPlayerInfos = root.contains(memberPlayerInfos);
    for (const QJsonValue& element : root.value(memberPlayerInfos).toArray()) {
        const QJsonObject row = element.toObject();
        PlayerInfo::SPlayerInfoSyncElement info;
        info.strUser = user;
        info.strPlayer = row.value(QStringLiteral("nick")).toString();
        if (info.strPlayer.isEmpty())
            continue;
        info.strNote = row.value(QStringLiteral("note")).toString();
        info.ulTagID = quint32(ToInteger(row.value(QStringLiteral("tag"))));
        info.ulFlags = quint32(ToInteger(row.value(QStringLiteral("flags"))));
        info.ulTimestamp = ToTime(row.value(QStringLiteral("time")));
        answer.listPlayerInfos.append(info);
    }
    return true;
}

void CSettingsSync::ReadJSON(QByteArray data, const QString& user)
{
    SStartAnswer answer;
    // An unreadable answer leaves the server's stamps as the previous exchange set them.
    if (!ParseStartAnswer(data, user, answer)) {
        qCWarning(lcSync) << "start answer is not a JSON object";
        return;
    }
    m_ulServerSettingsTime = answer.ulSettingsTime;
    m_ulServerPlayerInfoTime = answer.ulPlayerInfoTime;
    if (user.isEmpty())
        return; // rows are the logged-in player's; there is nobody to give them to

    // Rows from the server win; machine-wide settings are refused there.
    if (answer.bHasSettings)
        CSettings::GetInstance()->ImportFromSync(user, answer.listSettings);
    if (answer.bHasPlayerInfos)
        PlayerInfo::ImportSyncList(answer.listPlayerInfos);
}

QByteArray CSettingsSync::CreateJSONforSync()
{
    const QString nickname = CUserInfo::GetInstance()->GetNickname();

    QJsonArray settings;
    for (const CSettings::SSetting& row : CSettings::GetInstance()->GetSettingList(nickname)) {
        // Settings that are not meant to leave this machine are passed over, whatever their time.
        if (!CSettings::IsSyncable(row.strArea, row.strKey))
            continue;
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
        // Numbers are sent as text; ToInteger accepts both forms when rows come back.
        infos.append(QJsonObject{{QStringLiteral("flags"), QString::number(row.ulFlags)},
                                 {QStringLiteral("nick"), row.strPlayer},
                                 {QStringLiteral("note"), row.strNote},
                                 {QStringLiteral("tag"), QString::number(row.ulTagID)},
                                 {QStringLiteral("time"), QString::number(row.ulTimestamp)}});
    }

    // An empty result tells SyncToServer that there is nothing to send. A document with two empty
    // lists would start a transfer for no purpose.
    if (settings.isEmpty() && infos.isEmpty())
        return QByteArray();
    const QJsonObject root{{memberPlayerInfos, infos},
                           {memberPlayerInfoTime, QString::number(m_ulLocalPlayerInfoTime)},
                           {memberSettings, settings},
                           {memberSettingsTime, QString::number(m_ulLocalSettingsTime)}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// True means that the upload was started, not that the server took it; the outcome arrives in
// slot_SyncToServerFinished. False covers a missing link, no user and nothing to send.
bool CSettingsSync::SyncToServer(QString session)
{
    QString url = CConfig::GetInstance()->GetLinkSettingsSync();
    if (url.isEmpty())
        return false;
    // Without a player the rows read would be the empty user's: this
    // machine's own settings and the copies every user left here.
    const QString nickname = CUserInfo::GetInstance()->GetNickname();
    if (nickname.isEmpty()) {
        qCWarning(lcSync) << "upload refused: nobody is logged in";
        return false;
    }
    url.replace(QStringLiteral("%SESSION%"), session.left(SessionInLinkSize));

    const QByteArray document = CreateJSONforSync();
    if (document.isEmpty())
        return false;
    const QByteArray body = QByteArrayLiteral("session=") + session.toUtf8() + QByteArrayLiteral("&json=") + document;

    CDownload* pDownload = new CDownload(this, url, body, false);
    // The same name that the refusal above tested, so the answer is matched with the user whose
    // rows were sent.
    pDownload->setProperty(userProperty, nickname);
    connect(pDownload, SIGNAL(signal_Finished(bool, QByteArray)), this,
            SLOT(slot_SyncToServerFinished(bool, QByteArray)));
    pDownload->Start();
    return true;
}

void CSettingsSync::slot_SyncToServerFinished(bool status, QByteArray data)
{
    if (!ReleaseSender() || !status)
        return;
    QJsonObject root;
    // Both stamps are needed. If one is missing, or the transfer failed, the old ones stay,
    // IsInSync remains false and the next exchange offers the rows again.
    if (!ParseObject(data, root) || !root.contains(memberSettingsTime) || !root.contains(memberPlayerInfoTime))
        return;
    m_ulServerSettingsTime = ToTime(root.value(memberSettingsTime));
    m_ulServerPlayerInfoTime = ToTime(root.value(memberPlayerInfoTime));
}

// Starting a running single-shot timer begins its interval anew, so a burst of saves leads to one
// exchange, SyncDelayMs after the last of them.
void CSettingsSync::StartSyncTimer()
{
    // Settings are saved once more at the shutdown, after the user
    // information is released: nobody is logged in any more then.
    if (CUserInfo::IsExisting() && CUserInfo::GetInstance()->IsLoggedIn())
        m_timerSync.start();
}

void CSettingsSync::slot_SyncTimer()
{
    // Checked again because the user may have logged out while the timer was running.
    if (!CUserInfo::IsExisting() || !CUserInfo::GetInstance()->IsLoggedIn())
        return;
    // Goes straight to an upload when the stamps differ; the server's rows are fetched only on the
    // way through InitiateSync. If nothing differs, no session is asked for.
    GetLocalTimestamps();
    if (!IsInSync())
        emit signal_RequestSessionForSync(WebLinks::SettingsSyncUpload);
}
