#include "CSettings.h"

#include "CCasinoTime.h"
#include "CConfig.h"
#include "CSecretStore.h"
#include "CSettingsDB.h"
#include "CSettingsSync.h"
#include "CUserInfo.h"
#include "JsonNames.h"
#include "Singleton.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSqlQuery>

#include <set>
#include <tuple>

namespace {
Q_LOGGING_CATEGORY(lcSettings, "kestrova.settings")

const QString colUser = QStringLiteral("URS_cUser");
const QString colArea = QStringLiteral("URS_cArea");
const QString colKey = QStringLiteral("URS_cKey");
const QString colValue = QStringLiteral("URS_cValue");
const QString colType = QStringLiteral("URS_iType");
const QString colTimestamp = QStringLiteral("URS_iTimestamp");

const QString secretArea = QStringLiteral("login");

bool IsSecret(const QString& area, const QString& key)
{
    return area.compare(secretArea, Qt::CaseInsensitive) == 0 &&
           key.compare(QLatin1String(CSettings::SecretKey), Qt::CaseInsensitive) == 0;
}

// Only the newest entry of each row, in the order of the newest entries:
// writing it alone stores what writing them all in order would.
QList<CSettings::SSetting> Coalesced(const QList<CSettings::SSetting>& entries)
{
    // Rows are stored lower-cased.
    std::set<std::tuple<QString, QString, QString>> seen;
    QList<CSettings::SSetting> newest;
    for (int i = entries.size() - 1; i >= 0; --i) {
        const CSettings::SSetting& entry = entries.at(i);
        if (seen.emplace(entry.strUser.toLower(), entry.strArea.toLower(), entry.strKey.toLower()).second)
            newest.prepend(entry);
    }
    return newest;
}
} // namespace

KV_DEFINE_SINGLETON(CSettings)

CSettings::CSettings()
{
    m_timerSave.setSingleShot(true);
    m_timerSave.setInterval(SaveDelayMs);
    connect(&m_timerSave, SIGNAL(timeout()), this, SLOT(slot_SaveSettings()));
    connect(CUserInfo::GetInstance(), SIGNAL(signal_LoginStateChanged(bool)), this, SLOT(slot_LoginStateChanged()));
    // The user information may be older than these settings; it follows
    // their avatar values once they are built.
    CUserInfo::GetInstance()->ConnectToSettingsLater();

    // The remembered password lives in the secret store, not in the database.
    CSecretStore* pSecrets = CSecretStore::GetInstance();
    connect(pSecrets, &CSecretStore::signal_SecretRead, this, &CSettings::slot_SecretRead);
    connect(pSecrets, &CSecretStore::signal_WriteFinished, this, &CSettings::slot_SecretWritten);
    // A password set or cleared before the secret store answers is newer
    // than what the store holds.
    connect(this, &CSettingsBase::signal_LastUserPwdChanged, this, [this] {
        if (m_pSender != this)
            m_bLoadingSecret = false;
    });

    m_iAvatarDisplayMode = int(CUserInfo::GetInstance()->GetAvatarDisplayModes().constFirst());
    slot_LoginStateChanged();
    m_strPlainSecret = ReadPlainSecret();
    m_bLoadingSecret = true;
    pSecrets->Read(QLatin1String(SecretKey));
}

CSettings::~CSettings() = default;

void CSettings::Save(const QString& user, const QString& area, const QString& key, const QVariant& value,
                     qint64 timestamp)
{
    if (IsSecret(area, key)) {
        m_bLoadingSecret = false;
        CSecretStore::GetInstance()->Write(QLatin1String(SecretKey), value.toString());
        return;
    }
    m_listToSave.append({user, area, key, value, timestamp});
    if (!user.isEmpty())
        m_listToSave.append({QString(), area, key, value, timestamp});
    // While failed flushes back off, new entries do not push the retry away.
    if (m_iFailedFlushes == 0 || !m_timerSave.isActive())
        m_timerSave.start();
}

bool CSettings::IsSyncable(const QString& area, const QString& key)
{
    // Machine-wide settings (paths, the remembered password, update and test
    // switches) are this machine's own: never taken from outside, never sent.
    return !area.isEmpty() && !key.isEmpty() && !IsMachineWideArea(area.toLower()) &&
           !IsMachineWideKey(key.toLower()) && !IsSecret(area, key);
}

bool CSettings::SaveFromSync(const QString& user, const QString& area, const QString& key, const QVariant& value,
                             qint64 timestamp)
{
    if (user.isEmpty() || !IsSyncable(area, key)) {
        qCWarning(lcSettings) << "refusing synchronised setting" << area << key;
        return false;
    }
    Save(user, area, key, value, timestamp);
    return true;
}

int CSettings::ImportFromSync(const QString& user, const QList<SSetting>& rows)
{
    if (user.isEmpty())
        return 0;
    int taken = 0;
    for (const SSetting& row : rows) {
        if (IsSyncable(row.strArea, row.strKey)) {
            Save(user, row.strArea, row.strKey, row.varValue, row.llTimestamp);
            ++taken;
        }
    }
    if (taken < rows.size())
        qCWarning(lcSettings) << rows.size() - taken << "synchronised settings refused: this machine's own";
    if (taken == 0)
        return 0;
    // Written now, so that the stored rows applied next (and the local times
    // the synchronisation reads next) include them.
    slot_SaveSettings(true);
    // Without this the live values would stay stale, and their next save
    // would overwrite the import. The values come from the store: nothing to
    // save again.
    if (!m_strNickname.isEmpty() && user.compare(m_strNickname, Qt::CaseInsensitive) == 0)
        ApplyStoredRows(false);
    return taken;
}

bool CSettings::WriteEntry(const SSetting& entry, qint64 serverTime)
{
    // One statement per entry, kept prepared by the store: a login-state
    // change saves every setting again, and most of them are unchanged. A row
    // holding the same text already is left alone, so it keeps its timestamp.
    static const QString statement = QStringLiteral(
        "INSERT OR REPLACE INTO tbl_settings (URS_cUser, URS_cArea, URS_cKey, URS_cValue, URS_iTimestamp) "
        "SELECT ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM tbl_settings "
        "WHERE URS_cUser = ? AND URS_cArea = ? AND URS_cKey = ? AND URS_cValue = ?)");
    const QString user = entry.strUser.toLower();
    const QString area = entry.strArea.toLower();
    const QString key = entry.strKey.toLower();
    const QString text = entry.varValue.toString();
    return CSettingsDB::GetInstance()->Exec(
        statement, {user, area, key, text, entry.llTimestamp >= 0 ? entry.llTimestamp : serverTime, user, area, key,
                    text});
}

void CSettings::slot_SaveSettings(bool force)
{
    if (m_listToSave.isEmpty())
        return;
    const qint64 serverTime = CCasinoTime::GetInstance()->GetTimeUTCServer();
    if (serverTime == 0 && !force) {
        m_timerSave.start();
        return;
    }

    CSettingsDB* pStore = CSettingsDB::GetInstance();
    const QList<SSetting> flushed = Coalesced(m_listToSave);
    m_listToSave.clear();
    QList<SSetting> failed;
    if (!pStore->StartTransaction()) {
        failed = flushed;
    } else {
        for (const SSetting& entry : flushed) {
            if (!WriteEntry(entry, serverTime))
                failed.append(entry);
        }
        if (!pStore->EndTransaction(true))
            failed = flushed; // nothing of this flush reached the file
    }

    if (!failed.isEmpty()) {
        // Keep what could not be written, unless something queued since is
        // newer, and try again later, waiting longer after each failure.
        qCWarning(lcSettings) << failed.size() << "settings could not be written; they stay queued";
        m_listToSave = Coalesced(failed + m_listToSave);
        ++m_iFailedFlushes;
        const int shift = qMin(m_iFailedFlushes, 16);
        m_timerSave.start(int(qMin<qint64>(qint64(SaveDelayMs) << shift, MaxRetryDelayMs)));
        emit signal_SaveFailed();
    } else if (m_iFailedFlushes != 0) {
        m_iFailedFlushes = 0;
        m_timerSave.setInterval(SaveDelayMs);
    }
    CSettingsSync::GetInstance()->StartSyncTimer();
}

void CSettings::slot_LoginStateChanged()
{
    slot_SaveSettings(true);

    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    m_strNickname = pUserInfo->GetNickname();
    m_strUsername = pUserInfo->GetUsername();
    m_strPasswordHashed = pUserInfo->GetPasswordHashed();
    ApplyStoredRows(true);
}

void CSettings::ApplyStoredRows(bool save)
{
    auto toHash = [](const QList<SSetting>& rows) {
        QHash<QString, QVariant> hash;
        for (const SSetting& row : rows) {
            if (!IsSecret(row.strArea, row.strKey))
                hash.insert(row.strKey, row.varValue);
        }
        return hash;
    };
    const QHash<QString, QVariant> hashGlobal = toHash(GetSettingList(QString()));
    const QHash<QString, QVariant> hashUser =
        m_strNickname.isEmpty() ? QHash<QString, QVariant>() : toHash(GetSettingList(m_strNickname));
    SetSettings(hashGlobal, hashUser, save);
}

void CSettings::slot_SecretRead(QString key, QString secret, bool found)
{
    if (key != QLatin1String(SecretKey) || m_bMovingPlainSecret)
        return;
    const bool apply = m_bLoadingSecret;
    m_bLoadingSecret = false;
    if (apply && found)
        SetLastUserPwd(secret, this, false);

    // An older version's password in the clear: moved to the secret store
    // unless that holds one already (or a newer one was set meanwhile), then
    // dropped from the database.
    if (m_strPlainSecret.isEmpty())
        return;
    if (apply && !found) {
        m_bMovingPlainSecret = true;
        SetLastUserPwd(m_strPlainSecret, this, false);
        CSecretStore::GetInstance()->Write(QLatin1String(SecretKey), m_strPlainSecret);
        return;
    }
    DeletePlainSecret();
}

void CSettings::slot_SecretWritten(QString key, bool ok)
{
    if (!m_bMovingPlainSecret || key != QLatin1String(SecretKey))
        return;
    m_bMovingPlainSecret = false;
    // Where no secret store runs the password is not remembered; it does not
    // stay in the clear either.
    if (!ok)
        qCInfo(lcSettings) << "no secret store: the remembered password of an older version is dropped";
    DeletePlainSecret();
}

QString CSettings::ReadPlainSecret() const
{
    QHash<QString, QVariant> row;
    if (!CSettingsDB::GetInstance()->SelectOne(row, CSettingsDB::strTableName, {colValue},
                                               {{colUser, QString()},
                                                {colArea, secretArea},
                                                {colKey, QLatin1String(SecretKey)}}))
        return QString();
    return row.value(colValue).toString();
}

void CSettings::DeletePlainSecret()
{
    m_strPlainSecret.clear();
    // Under any user name: no such row may stay.
    if (!CSettingsDB::GetInstance()->Delete(CSettingsDB::strTableName,
                                            {{colArea, secretArea}, {colKey, QLatin1String(SecretKey)}}))
        qCWarning(lcSettings) << "the remembered password of an older version could not be removed";
}

QList<CSettings::SSetting> CSettings::GetSettingList(const QString& user) const
{
    QList<QHash<QString, QVariant>> rows;
    QList<SSetting> list;
    if (!CSettingsDB::GetInstance()->SelectAll(rows, CSettingsDB::strTableName,
                                               {colUser, colArea, colKey, colValue, colType, colTimestamp},
                                               {{colUser, user.toLower()}}, 0))
        return list;
    for (const QHash<QString, QVariant>& row : rows) {
        list.append({row.value(colUser).toString(), row.value(colArea).toString(), row.value(colKey).toString(),
                     row.value(colValue), qint64(row.value(colTimestamp).toInt())});
    }
    return list;
}

uint CSettings::GetLastTimestamp(const QString& user) const
{
    QSqlQuery query = CSettingsDB::GetInstance()->GetQuery(
        QStringLiteral("SELECT MAX(URS_iTimestamp) FROM tbl_settings WHERE URS_cUser = ?"), {user.toLower()});
    if (!query.exec() || !query.next())
        return 0;
    const QVariant newest = query.value(0);
    return newest.toString().isEmpty() ? 0 : newest.toUInt();
}

QByteArray CSettings::GetOptionJSON() const
{
    // The password hash is accepted by the server as the password, so it is
    // never part of an export.
    QJsonObject root;
    root.insert(QStringLiteral("nickname"), m_strNickname);
    root.insert(QStringLiteral("username"), m_strUsername);
    QJsonArray settings;
    const QHash<QString, QVariant> values = GetSettings();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.append(
            QJsonObject{{QStringLiteral("key"), it.key()}, {QStringLiteral("value"), it.value().toString()}});
    root.insert(QStringLiteral("settings"), settings);
    return QJsonDocument(root).toJson();
}

void CSettings::SetOptionJSON(const QByteArray& json)
{
    const QJsonDocument document = JsonNames::Parse(json);
    if (document.isNull())
        return;
    QHash<QString, QVariant> hashUser;
    for (const QJsonValue& element : document.object().value(QStringLiteral("settings")).toArray()) {
        const QJsonObject entry = element.toObject();
        hashUser.insert(entry.value(QStringLiteral("key")).toString(),
                        entry.value(QStringLiteral("value")).toVariant());
    }
    SetSettings(QHash<QString, QVariant>(), hashUser, true);
}

bool CSettings::GetAnimationOff() const
{
    CConfig* pConfig = CConfig::GetInstance();
    return pConfig->GetOptionAnimationsOffSelectable() ? GetAnimationsOff() : pConfig->GetOptionAnimationsOff();
}
