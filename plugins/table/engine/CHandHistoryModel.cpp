/*
 * Keeps recent hands in memory, one model per table id, in a registry shared by the whole process.
 * GetInstance creates a model, registers it and fills it from the store: LoadHandHistory fetches
 * the rows, HandFromRow checks and decodes them, and AppendHistory adds each accepted hand, trims
 * the list and signals the change. The lookup methods then step through that list by game id. The
 * registry has no lock, so its callers must share one thread.
 */
#include "CHandHistoryModel.h"

#include "CCasinoTime.h"
#include "CHandHistoryDB.h"
#include "CHandHistoryReader.h"
#include "CUserInfo.h"
#include "TableComposition.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSharedPointer>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstring>

Q_LOGGING_CATEGORY(lcHandHistory, "kestrova.table.handhistory")

namespace {

QHash<quint32, QSharedPointer<CHandHistoryModel>>& Instances()
{
    static QHash<quint32, QSharedPointer<CHandHistoryModel>> s_hInstances;
    return s_hInstances;
}

// A model may be dropped inside its own signal.
void DeleteModelLater(CHandHistoryModel* model)
{
    model->deleteLater();
}

} // namespace

CHandHistoryModel* CHandHistoryModel::GetInstance(quint32 tableId)
{
    // For an unknown table value() gives a null pointer and adds no entry, where operator[] would
    // leave an empty one behind.
    if (CHandHistoryModel* model = Instances().value(tableId).data())
        return model;
    // Registered before the reload, whose signals may ask for it again.
    CHandHistoryModel* model = new CHandHistoryModel(tableId);
    Instances().insert(tableId, QSharedPointer<CHandHistoryModel>(model, &DeleteModelLater));
    // Listeners run during the reload and may bring about the model's deletion; the guard then
    // reads null, so the caller gets no stale pointer.
    QPointer<CHandHistoryModel> guard(model);
    model->LoadOldHandHistories();
    return guard.data();
}

bool CHandHistoryModel::IsExisting(quint32 tableId)
{
    return !Instances().value(tableId).isNull();
}

bool CHandHistoryModel::IsExisting(CHandHistoryModel* model)
{
    // Compares the pointer as well as the table id, so a dropped model still waiting for deletion
    // does not pass for a new one under the same id. The id is read from the model itself: the
    // pointer must be null or alive.
    return model && Instances().value(model->m_ulTableID).data() == model;
}

bool CHandHistoryModel::HasGames(quint32 tableId)
{
    const QSharedPointer<CHandHistoryModel> model = Instances().value(tableId);
    return model && !model->IsEmpty();
}

void CHandHistoryModel::DestroyInstance(quint32 tableId)
{
    // The table is free at once, while the deleter only queues the deletion. A GetInstance call
    // before the event loop runs therefore builds a new model beside the old one.
    Instances().remove(tableId);
}

void CHandHistoryModel::DestroyInstance(CHandHistoryModel* model)
{
    if (IsExisting(model))
        Instances().remove(model->m_ulTableID);
}

void CHandHistoryModel::DestroyInstances()
{
    // Taken out first: a deleter must not meet a half-cleared registry.
    QHash<quint32, QSharedPointer<CHandHistoryModel>> models;
    models.swap(Instances());
    models.clear();
}

CHandHistoryModel::CHandHistoryModel(quint32 tableId) : m_ulTableID(tableId) {}

CHandHistoryModel::~CHandHistoryModel() = default;

void CHandHistoryModel::AppendHistory(const SHandHistoryGame& record, const QString& text, unsigned int startTime,
                                      bool ownHand)
{
    m_lstGames.push_back(SHandHistoryInfo{record, text, startTime, ownHand});
    // With 50 hands held, the 51st pushes out the front one and the position of each remaining
    // hand falls by one. Positions taken earlier from FindGameIDHistoryNumber are then out of
    // date.
    while (m_lstGames.size() > size_t(MaxGames))
        m_lstGames.pop_front();
    if (ownHand) {
        TableComposition::SaveOwnHand(m_lstGames.back());
    }
    emit signal_GamesChanged();
}

int CHandHistoryModel::FindGameIDHistoryNumber(quint32 gameId) const
{
    for (size_t i = 0; i < m_lstGames.size(); ++i) {
        if (m_lstGames[i].record.gameId == gameId)
            return int(i);
    }
    return -1;
}

const CHandHistoryModel::SHandHistoryInfo* CHandHistoryModel::GetHandHistoryInfo(quint32 gameId, ENavType move) const
{
    if (m_lstGames.empty())
        return nullptr;
    const int last = int(m_lstGames.size()) - 1;
    // An unknown id counts as the newest hand before the move is applied. With ids 10, 11 and 12
    // held, NT_Previous from 99 starts at index 2 and gives 11, while from 10 it stays at index 0.
    int index = FindGameIDHistoryNumber(gameId);
    if (index < 0)
        index = last;
    switch (move) {
    case NT_None: break;
    case NT_First: index = 0; break;
    case NT_Previous: index = qMax(0, index - 1); break;
    case NT_Next: index = qMin(last, index + 1); break;
    case NT_Last: index = last; break;
    }
    return &m_lstGames[size_t(index)];
}

void CHandHistoryModel::GetNavigationValues(quint32 gameId, int& index, int& count) const
{
    index = FindGameIDHistoryNumber(gameId);
    count = GetCount();
}

QList<QHash<QString, QVariant>> CHandHistoryModel::LoadHandHistory(quint32 tableId)
{
    QList<QHash<QString, QVariant>> rows;
    const QString nick = CUserInfo::GetInstance()->GetNickname();
    if (nick.isEmpty() || !CHandHistoryDB::IsExisting())
        return rows;
    CHandHistoryDB* store = CHandHistoryDB::GetInstance();
    if (!store || !store->IsOpen())
        return rows;

    // Below 600 seconds the bound wraps, and no stored hand is that new.
    const quint32 since = quint32(CCasinoTime::GetInstance()->GetTimeUTC() - ReloadSeconds);
    QString statement = QStringLiteral("SELECT PHH_iGameID, PHH_iHistoryVersion, PHH_cHistoryText, PHH_cHistoryData "
                                       "FROM ") +
                        CHandHistoryDB::strTableName +
                        QStringLiteral(" WHERE PHH_cUser=? AND PHH_iTimestamp>?");
    QVariantList values{nick, qint64(since)};
    if (tableId != 0) {
        statement += QStringLiteral(" AND PHH_iTableID = ?");
        values << qint64(tableId);
    }
    // The descending order matters together with the limit: ascending order would keep the 50
    // lowest game ids and lose the latest hands.
    statement += QStringLiteral(" ORDER BY PHH_iGameID DESC LIMIT ") + QString::number(MaxGames);

    QSqlQuery query = store->GetQuery(statement, values);
    if (!query.exec()) {
        qCWarning(lcHandHistory) << "stored hands of table" << tableId << "not read";
        return rows;
    }
    while (query.next()) {
        const QSqlRecord record = query.record();
        QHash<QString, QVariant> row;
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), QVariant(query.value(i).toString()));
        rows.append(row);
    }
    return rows;
}

bool CHandHistoryModel::HandFromRow(const QHash<QString, QVariant>& row, SHandHistoryInfo& hand)
{
    const QString gameId = row.value(QStringLiteral("PHH_iGameID")).toString().left(20);
    const QString version = row.value(QStringLiteral("PHH_iHistoryVersion")).toString();
    const QString data = row.value(QStringLiteral("PHH_cHistoryData")).toString();
    const QString text = row.value(QStringLiteral("PHH_cHistoryText")).toString();
    hand = SHandHistoryInfo{EmptyGame(), QString(), 0, false};
    QString error;
    // The size checks come before any decoding. 928 bytes make 309 groups of three and one byte
    // over, so 310 groups of four characters, 1240 in all. That length can also hold 929 or 930
    // bytes, so the reader still checks the decoded size.
    if (version != QLatin1String(StoredVersion)) {
        error = QStringLiteral("version ") + version.left(20);
    } else if (data.size() != StoredDataLength) {
        error = QStringLiteral("data of %1 characters").arg(data.size());
    } else if (text.size() > MaxStoredTextLength) {
        error = QStringLiteral("text of %1 characters").arg(text.size());
    } else {
        // Without the abort option Qt skips characters outside the Base64 alphabet and would
        // return bytes from damaged text.
        const QByteArray::FromBase64Result decoded =
            QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            error = QStringLiteral("data not Base64");
        else
            CHandHistoryReader::Read(decoded.decoded, hand.record, &error);
    }
    if (!error.isEmpty()) {
        qCWarning(lcHandHistory).noquote() << "stored hand" << gameId << "skipped:" << error;
        hand.record = EmptyGame();
        return false;
    }
    hand.text = text;
    return true;
}

void CHandHistoryModel::LoadOldHandHistories()
{
    const QList<QHash<QString, QVariant>> rows = LoadHandHistory(m_ulTableID);
    // Newest first from the store; held oldest first.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        if (it->value(QStringLiteral("PHH_cHistoryData")).toString().isEmpty())
            continue;
        SHandHistoryInfo hand;
        // ownHand is false here, so a hand that came from the store is not sent to the saver
        // again.
        if (HandFromRow(*it, hand))
            AppendHistory(hand.record, hand.text, 0, false);
    }
}
