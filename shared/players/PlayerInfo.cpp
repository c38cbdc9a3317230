/*
 * Moves player information between the models and a local database, one row per user and player.
 * Delayed saves enter through SaveInfoSoon, gather in a pending set and are written together by
 * SavePending. LoadInfo goes the other way and fills models and the buddy list from the rows of
 * the logged-in user. For synchronisation, GetSyncList picks rows by timestamp, and ImportSyncList
 * stores received rows all or none before loading them into the models.
 */
#include "PlayerInfo.h"

#include "CCasinoTime.h"
#include "CPlayerInfoDB.h"
#include "CPlayerLists.h"
#include "CSettingsSync.h"
#include "CUserInfo.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

#include <utility>

namespace PlayerInfo {

namespace {
Q_LOGGING_CATEGORY(lcPlayerInfo, "kestrova.playerinfo")

const QString colUser = QStringLiteral("PIN_cUser");
const QString colPlayer = QStringLiteral("PIN_cPlayer");
const QString colNote = QStringLiteral("PIN_cNote");
const QString colTagID = QStringLiteral("PIN_iTagID");
const QString colFlags = QStringLiteral("PIN_iPlayerFlags");
const QString colRating = QStringLiteral("PIN_iRating");
const QString colCustomAvatar = QStringLiteral("PIN_iCustomAvatar");
const QString colTimestamp = QStringLiteral("PIN_iTimestamp");

quint32 Flags(const CPlayerModel* pModel)
{
    return (pModel->GetBuddy() ? quint32(PF_Buddy) : 0u) | (pModel->GetBuddyBlocked() ? quint32(PF_BuddyBlocked) : 0u) |
           (pModel->GetChatBlock() ? quint32(PF_ChatBlock) : 0u);
}

// Text that is no number, and NULL, read as 0.
quint32 ToUInt(const QVariant& value)
{
    return value.toString().toUInt();
}

// Calls Init on each use and drops its result; SavePending and ImportSyncList call Init themselves
// because they depend on the answer.
CLocalDB* Store()
{
    CPlayerInfoDB* pStore = CPlayerInfoDB::GetInstance();
    pStore->Init();
    return pStore;
}

QSet<QString>& PendingSaves()
{
    static QSet<QString> s_setPending;
    return s_setPending;
}

void SavePending()
{
    // The set is emptied before writing, so a nickname added meanwhile finds it empty and
    // schedules a run of its own.
    const QSet<QString> nicknames = std::exchange(PendingSaves(), QSet<QString>());
    CPlayerInfoDB* pStore = CPlayerInfoDB::GetInstance();
    // Without a transaction each row is still written, on its own.
    const bool together = pStore->Init() && pStore->StartTransaction();
    for (const QString& nickname : nicknames) {
        // SaveInfo would create a missing model and overwrite the stored row with its initial
        // values, so players whose model was destroyed meanwhile are skipped.
        if (CPlayerModel::IsExisting(nickname))
            SaveInfo(nickname);
    }
    if (together && !pStore->EndTransaction(true))
        qCWarning(lcPlayerInfo) << "player information of" << nicknames.size() << "players could not be committed";
}
} // namespace

bool LoadInfo()
{
    const QString user = CUserInfo::GetInstance()->GetNickname();
    if (user.isEmpty())
        return false;

    // Selected directly, so that a user without rows is told apart from a
    // failing statement.
    QSqlQuery query = Store()->GetQuery(QStringLiteral("SELECT * FROM ") + CPlayerInfoDB::strTableNameInfo +
                                            QStringLiteral(" WHERE ") + colUser + QStringLiteral("=?"),
                                        {user});
    query.setForwardOnly(true);
    if (!query.exec())
        return false;
    struct SRow
    {
        QString player, note;
        quint32 tag, avatar, rating, flags;
    };
    // All rows are read before the first model is touched, so listeners of the models never run in
    // the middle of the query.
    QList<SRow> rows;
    while (query.next()) {
        const QSqlRecord record = query.record();
        // Rating and flags keep their lowest eight bits, so a stored rating of 300 reads as 44.
        // The masked rating fits the quint8 it is passed as below.
        rows.append({record.value(colPlayer).toString(), record.value(colNote).toString(),
                     ToUInt(record.value(colTagID)), ToUInt(record.value(colCustomAvatar)),
                     ToUInt(record.value(colRating)) & 0xFF, ToUInt(record.value(colFlags)) & 0xFF});
    }

    CPlayerLists* pLists = CPlayerLists::GetInstance();
    for (const SRow& row : qAsConst(rows)) {
        CPlayerModel* pModel = CPlayerModel::GetInstance(row.player);
        // Loaded again after every synchronisation import: a buddy listed
        // already (by an earlier load or the server's list) stays listed once.
        if ((row.flags & PF_Buddy) && !pLists->GetBuddyList().contains(pModel))
            pLists->AddToBuddyList(pModel);
        pModel->SetLoadedInfo(row.note.left(NotesMaxLength), row.tag, row.avatar, quint8(row.rating),
                              row.flags & PF_BuddyBlocked, row.flags & PF_ChatBlock);
    }
    return true;
}

// Writes the whole row for the pair of logged-in user and player, so two users keep separate notes
// on the same nickname. Fails without either name.
bool SaveInfo(const QString& nickname)
{
    if (nickname.isEmpty())
        return false;
    const QString user = CUserInfo::GetInstance()->GetNickname();
    if (user.isEmpty())
        return false;

    const CPlayerModel* pModel = CPlayerLists::GetInstance()->GetPlayerModel(nickname);
    // The current time marks the row as changed for GetSyncList.
    const QHash<QString, QVariant> values{
        {colUser, user},
        {colPlayer, nickname},
        {colNote, pModel->GetNotes().left(NotesMaxLength)},
        {colTagID, QString::number(pModel->GetTagID())},
        {colFlags, QString::number(Flags(pModel))},
        {colRating, QString::number(pModel->GetRating())},
        {colCustomAvatar, QString::number(pModel->GetCustomAvatar())},
        {colTimestamp, QString::number(CCasinoTime::GetInstance()->GetTimeUTC())},
    };
    const bool result =
        Store()->InsertOrUpdate(CPlayerInfoDB::strTableNameInfo, values, {{colUser, user}, {colPlayer, nickname}});
    CSettingsSync::GetInstance()->StartSyncTimer();
    return result;
}

// A non-empty set means that a run of SavePending is already scheduled, so only the first nickname
// starts one. Three models saving in the same event loop pass give one run with three rows, and a
// nickname added twice is written once.
void SaveInfoSoon(const QString& nickname)
{
    QSet<QString>& pending = PendingSaves();
    if (pending.isEmpty()) {
        // Without an application object no timer could fire, so the row is written at once.
        if (!QCoreApplication::instance()) {
            SaveInfo(nickname);
            return;
        }
        QTimer::singleShot(0, QCoreApplication::instance(), &SavePending);
    }
    pending.insert(nickname);
}

// Leaves tag, timestamp and synchronisation timer alone, so GetSyncList does not see the row as
// changed.
bool UpdateInfo(const QString& nickname)
{
    const QString user = CUserInfo::GetInstance()->GetNickname();
    if (user.isEmpty() || nickname.isEmpty())
        return false;
    const CPlayerModel* pModel = CPlayerLists::GetInstance()->GetPlayerModel(nickname);
    const QHash<QString, QVariant> values{
        {colNote, pModel->GetNotes().left(NotesMaxLength)},
        {colFlags, QString::number(Flags(pModel))},
        {colRating, QString::number(pModel->GetRating())},
        {colCustomAvatar, QString::number(pModel->GetCustomAvatar())},
    };
    return Store()->Update(CPlayerInfoDB::strTableNameInfo, values, {{colUser, user}, {colPlayer, nickname}});
}

// Gives 0 for a failing statement as well as for a user without rows. Passed to GetSyncList, 0
// selects each row with a positive timestamp.
quint32 GetLastTimestamp(const QString& user)
{
    QSqlQuery query =
        Store()->GetQuery(QStringLiteral("SELECT MAX(PIN_iTimestamp) FROM ") + CPlayerInfoDB::strTableNameInfo +
                              QStringLiteral(" WHERE ") + colUser + QStringLiteral("=? LIMIT 1"),
                          {user});
    if (!query.exec() || !query.next())
        return 0;
    // No rows: the maximum is NULL.
    const QString text = query.value(0).toString();
    return text.isEmpty() ? 0 : text.toUInt();
}

// The comparison is strict: with since 100, a row stamped 100 is left out and one stamped 101 is
// returned. A failing statement gives an empty list, just like no changes.
QList<SPlayerInfoSyncElement> GetSyncList(const QString& user, quint32 since)
{
    QList<SPlayerInfoSyncElement> list;
    // The nickname is bound, never spliced into the statement.
    QSqlQuery query = Store()->GetQuery(QStringLiteral("SELECT * FROM ") + CPlayerInfoDB::strTableNameInfo +
                                            QStringLiteral(" WHERE ") + colUser + QStringLiteral("=? AND ") +
                                            colTimestamp + QStringLiteral(" > ?"),
                                        {user, QString::number(since)});
    query.setForwardOnly(true);
    if (!query.exec())
        return list;
    while (query.next()) {
        const QSqlRecord record = query.record();
        SPlayerInfoSyncElement element;
        element.strUser = record.value(colUser).toString();
        element.strPlayer = record.value(colPlayer).toString();
        element.strNote = record.value(colNote).toString();
        element.ulTagID = ToUInt(record.value(colTagID));
        element.ulFlags = ToUInt(record.value(colFlags));
        element.ulTimestamp = ToUInt(record.value(colTimestamp));
        list.append(element);
    }
    return list;
}

// Keeps the timestamp that came with the element and starts no synchronisation, so an imported row
// does not pass for a fresh local change. Rating and custom avatar are not among the values
// written.
bool InsertPlayerInfo(const SPlayerInfoSyncElement& element)
{
    const QHash<QString, QVariant> values{
        {colUser, element.strUser},
        {colPlayer, element.strPlayer},
        {colNote, element.strNote.left(NotesMaxLength)},
        {colTagID, QString::number(element.ulTagID)},
        {colFlags, QString::number(element.ulFlags)},
        {colTimestamp, QString::number(element.ulTimestamp)},
    };
    return Store()->InsertOrUpdate(CPlayerInfoDB::strTableNameInfo, values,
                                   {{colUser, element.strUser}, {colPlayer, element.strPlayer}});
}

bool ImportSyncList(const QList<SPlayerInfoSyncElement>& elements)
{
    // Opened first: a transaction begun on a store that is not open yet
    // would leave every row written on its own.
    CPlayerInfoDB* pStore = CPlayerInfoDB::GetInstance();
    if (!pStore->Init() || !pStore->StartTransaction()) {
        qCWarning(lcPlayerInfo) << "player information store unavailable; synchronised rows dropped";
        return false;
    }
    for (const SPlayerInfoSyncElement& element : elements) {
        // One failure ends the import: if the third row fails, the first two are rolled back as
        // well.
        if (!InsertPlayerInfo(element)) {
            qCWarning(lcPlayerInfo) << "synchronised player information could not be stored; none of it kept";
            pStore->EndTransaction(false);
            return false;
        }
    }
    if (!pStore->EndTransaction(true)) {
        qCWarning(lcPlayerInfo) << "synchronised player information could not be committed";
        return false;
    }
    // Runs after the commit and reads only the logged-in user's rows, whichever users the elements
    // name. Its result does not change that of the import.
    LoadInfo();
    return true;
}

} // namespace PlayerInfo
