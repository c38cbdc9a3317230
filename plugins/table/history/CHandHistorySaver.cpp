#include "CHandHistorySaver.h"

#include "CCasinoInfo.h"
#include "CHandHistoryDB.h"
#include "CHandHistoryReader.h"
#include "CSettings.h"
#include "CUserInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcHandHistory)

KV_DEFINE_SINGLETON_WITH_DELETER(CHandHistorySaver, [](CHandHistorySaver* p) {
    // The queue goes to the store now, not whenever the deferred delete runs.
    p->SaveHandHistorys();
    InstanceDelete(p);
})

namespace {

constexpr qint64 TailScanBlock = 64 * 1024;
const QByteArray Utf8Bom("\xEF\xBB\xBF");

// The size the file has when its last whole hand ends there: the end of the
// last separator, 0 when it holds none. -1 when it cannot be read.
qint64 LastWholeHandEnd(QFile& file, qint64 size)
{
    const QByteArray separator(CHandHistorySaver::HandSeparator);
    qint64 end = size;
    while (end > 0) {
        const qint64 start = qMax<qint64>(0, end - TailScanBlock);
        // Overlap the next block by the separator's length less one.
        const qint64 readEnd = qMin(size, end + separator.size() - 1);
        if (!file.seek(start))
            return -1;
        const QByteArray block = file.read(readEnd - start);
        if (block.size() != readEnd - start)
            return -1;
        const int at = block.lastIndexOf(separator);
        if (at >= 0)
            return start + at + separator.size();
        end = start;
    }
    return 0;
}

} // namespace

CHandHistorySaver::CHandHistorySaver()
{
    m_MaxSaveTimer.setSingleShot(true);
    m_MaxSaveTimer.setInterval(MaxSaveMs);
    m_SingleSaveTimer.setSingleShot(true);
    m_SingleSaveTimer.setInterval(SingleSaveMs);
    connect(&m_MaxSaveTimer, &QTimer::timeout, this, &CHandHistorySaver::slot_MaxSaveTimer);
    connect(&m_SingleSaveTimer, &QTimer::timeout, this, &CHandHistorySaver::slot_SingleSaveTimer);
    connect(CUserInfo::GetInstance(), &CUserInfo::signal_LoginStateChanged, this,
            &CHandHistorySaver::slot_LoginStateChanged);
}

CHandHistorySaver::~CHandHistorySaver()
{
    SaveHandHistorys();
}

void CHandHistorySaver::Save(const CHandHistoryModel::SHandHistoryInfo& hand)
{
    const CSettings* settings = CSettings::IsExisting() ? CSettings::GetInstance() : nullptr;
    if (!settings || !settings->GetSaveHandHistory())
        return;
    SaveTextualHandHistory(&hand);
    m_lstQueue.append(SQueuedHand{hand, CUserInfo::GetInstance()->GetNickname()});
    if (m_lstQueue.size() > MaxHeldHands) {
        const int dropped = m_lstQueue.size() - MaxHeldHands;
        qCWarning(lcHandHistory) << "store unwritable:" << dropped << "oldest queued hand rows dropped";
        m_lstQueue.erase(m_lstQueue.begin(), m_lstQueue.begin() + dropped);
    }
    m_SingleSaveTimer.start();
    if (!m_MaxSaveTimer.isActive())
        m_MaxSaveTimer.start();
}

QString CHandHistorySaver::SanitiseName(const QString& name)
{
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        switch (c.unicode()) {
        case ' ':
        case '\\':
        case '/':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
        case '\n': result += QLatin1Char('_'); break;
        default:
            // Control characters name no folder anyone can type.
            if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
                result += c;
        }
    }
    result = result.simplified();
    if (result == QLatin1String(".") || result == QLatin1String(".."))
        return QString();
    return result;
}

QString CHandHistorySaver::TextFilePath(const QString& personalFolder, const QString& nick, const QString& tableName,
                                        quint32 startTime)
{
    const QString folderNick = SanitiseName(nick);
    const QString fileTable = SanitiseName(tableName);
    if (personalFolder.isEmpty() || folderNick.isEmpty() || fileTable.isEmpty())
        return QString();
    const QString day =
        QDateTime::fromSecsSinceEpoch(qint64(startTime), Qt::LocalTime).toString(QStringLiteral("yyyy-MM-dd"));
    return personalFolder + QStringLiteral("/HandHistory/") + folderNick + QLatin1Char('/') + day + QLatin1Char('/') +
           fileTable + QStringLiteral(".txt");
}

bool CHandHistorySaver::AppendHandText(const QString& path, const QString& text, QString* error)
{
    auto fail = [error](const QString& what) {
        if (error)
            *error = what;
        return false;
    };
    const QFileInfo info(path);
    // A pipe or device in the file's place would block or swallow the hand.
    if (info.exists() && !info.isFile())
        return fail(QStringLiteral("not a regular file"));
    if (!QDir().mkpath(info.absolutePath()))
        return fail(QStringLiteral("folder not made"));
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return fail(QStringLiteral("not opened: ") + file.errorString());

    qint64 size = file.size();
    if (size > 0) {
        // A client killed in mid-write leaves part of a hand: cut back to the
        // last whole one so the next hand does not run into it.
        const qint64 whole = LastWholeHandEnd(file, size);
        if (whole < 0)
            return fail(QStringLiteral("not read"));
        if (whole != size) {
            if (!file.resize(whole))
                return fail(QStringLiteral("torn hand not cut"));
            size = whole;
        }
    }
    QByteArray bytes = size == 0 ? Utf8Bom : QByteArray();
    bytes += text.toUtf8();
    bytes += HandSeparator;
    bool written = file.seek(size);
    written = written && file.write(bytes) == bytes.size() && file.flush();
    if (!written) {
        const QString reason = file.errorString();
        file.resize(size);
        return fail(QStringLiteral("short write: ") + reason);
    }
    return true;
}

bool CHandHistorySaver::WriteHeldTexts()
{
    while (!m_lstHeldTexts.isEmpty()) {
        QString error;
        if (!AppendHandText(m_lstHeldTexts.constFirst().path, m_lstHeldTexts.constFirst().text, &error))
            return false;
        m_lstHeldTexts.removeFirst();
    }
    return true;
}

bool CHandHistorySaver::SaveTextualHandHistory(const CHandHistoryModel::SHandHistoryInfo* hand)
{
    CUserInfo* user = CUserInfo::GetInstance();
    if (!hand || !user->IsLoggedIn())
        return false;
    const QString path = TextFilePath(CCasinoInfo::GetInstance()->GetPersonalDirPath(), user->GetNickname(),
                                      CHandHistoryReader::TableName(hand->record), hand->startTime);
    if (path.isEmpty())
        return false;

    // Earlier hands held back by a full disk go first, so the file keeps the
    // order in which the hands ended.
    QString error;
    const bool written = WriteHeldTexts() && AppendHandText(path, hand->text, &error);
    if (written)
        return true;
    if (!error.isEmpty())
        qCWarning(lcHandHistory).noquote() << "hand" << hand->record.gameId << "held for" << path << "-" << error;
    m_lstHeldTexts.append(SHeldText{path, hand->text});
    if (m_lstHeldTexts.size() > MaxHeldHands) {
        qCWarning(lcHandHistory) << "file unwritable: the oldest held hand text dropped";
        m_lstHeldTexts.removeFirst();
    }
    return false;
}

bool CHandHistorySaver::SaveHandHistorys()
{
    m_MaxSaveTimer.stop();
    m_SingleSaveTimer.stop();
    // Held texts also get a chance when no new hand comes.
    if (!m_lstHeldTexts.isEmpty() && !WriteHeldTexts())
        m_MaxSaveTimer.start();
    if (m_lstQueue.isEmpty())
        return true;

    CHandHistoryDB* store = CHandHistoryDB::IsExisting() ? CHandHistoryDB::GetInstance() : nullptr;
    bool saved = store && store->IsOpen() && store->StartTransaction();
    if (saved) {
        for (const SQueuedHand& queued : qAsConst(m_lstQueue)) {
            if (!queued.nick.isEmpty() && !SaveHandHistory(&queued.hand, queued.nick)) {
                saved = false;
                break;
            }
        }
        saved = saved ? store->EndTransaction(true) : (store->EndTransaction(false), false);
    }
    if (!saved) {
        // The whole batch stays; the next timer tries again.
        qCWarning(lcHandHistory) << m_lstQueue.size() << "hand rows not stored, kept for the next write";
        m_MaxSaveTimer.start();
        return false;
    }
    m_lstQueue.clear();
    return true;
}

bool CHandHistorySaver::SaveHandHistory(const CHandHistoryModel::SHandHistoryInfo* hand, const QString& nick)
{
    CHandHistoryDB* store = CHandHistoryDB::IsExisting() ? CHandHistoryDB::GetInstance() : nullptr;
    if (!hand || nick.isEmpty() || !store)
        return false;
    const CHandHistoryModel::SHandHistoryGame& r = hand->record;

    QString players;
    int playerCount = 0;
    quint32 wonMoney = 0;
    for (const CHandHistoryModel::SHandHistorySeat& seat : r.seats) {
        const QString name = CHandHistoryReader::Nickname(seat);
        if (name.isEmpty())
            continue;
        players += name + QLatin1Char(',');
        ++playerCount;
        if (name == nick)
            wonMoney = seat.wonMoney;
    }
    auto number = [](quint32 value) { return QString::number(value); };
    auto letter = [](quint8 c) { return QString(QChar::fromLatin1(char(c))); };
    QHash<QString, QVariant> values;
    values.insert(QStringLiteral("PHH_cUser"), nick);
    values.insert(QStringLiteral("PHH_cTableName"), CHandHistoryReader::TableName(r));
    values.insert(QStringLiteral("PHH_iGameID"), number(r.gameId));
    values.insert(QStringLiteral("PHH_iTableID"), number(r.tableId));
    values.insert(QStringLiteral("PHH_iTournamentID"), number(r.tournamentId));
    values.insert(QStringLiteral("PHH_cGameType"), CHandHistoryReader::GameCode(r));
    values.insert(QStringLiteral("PHH_cMoneyType"), letter(r.moneyType));
    values.insert(QStringLiteral("PHH_cLimitType"), letter(r.limitType));
    values.insert(QStringLiteral("PHH_cTableType"), letter(r.tableType));
    values.insert(QStringLiteral("PHH_iWonMoney"), number(wonMoney));
    values.insert(QStringLiteral("PHH_cPlayers"), players);
    values.insert(QStringLiteral("PHH_iSeatCount"), number(r.seatCount));
    values.insert(QStringLiteral("PHH_iCurrPlayer"), number(quint32(playerCount)));
    values.insert(QStringLiteral("PHH_iStakesLow"), number(r.stakesLow));
    values.insert(QStringLiteral("PHH_iStakesHigh"), number(r.stakesHigh));
    values.insert(QStringLiteral("PHH_iSmallBlind"), number(r.smallBlind));
    values.insert(QStringLiteral("PHH_iBigBlind"), number(r.bigBlind));
    values.insert(QStringLiteral("PHH_iTimestamp"), number(hand->startTime));
    values.insert(QStringLiteral("PHH_iHistoryVersion"), QLatin1String(CHandHistoryModel::StoredVersion));
    values.insert(QStringLiteral("PHH_cHistoryText"), hand->text);
    values.insert(QStringLiteral("PHH_cHistoryData"), QString::fromLatin1(CHandHistoryReader::ToBytes(r).toBase64()));

    QHash<QString, QVariant> where;
    where.insert(QStringLiteral("PHH_cUser"), nick);
    where.insert(QStringLiteral("PHH_iGameID"), number(r.gameId));
    return store->InsertOrUpdate(CHandHistoryDB::strTableName, values, where);
}

void CHandHistorySaver::slot_MaxSaveTimer()
{
    SaveHandHistorys();
}

void CHandHistorySaver::slot_SingleSaveTimer()
{
    SaveHandHistorys();
}

void CHandHistorySaver::slot_LoginStateChanged(bool loggedIn)
{
    // The rows carry their own nick; a logout is simply a good moment to
    // write them before anything else goes.
    if (!loggedIn)
        SaveHandHistorys();
}
