#include "CHandHistorySaver.h"

#include "CCasinoInfo.h"
#include "CHandHistoryDB.h"
#include "CLocalDB.h"
#include "CHandHistoryReader.h"
#include "CMessageBox.h"
#include "CSettings.h"
#include "CTranslationItem.h"
#include "CUserInfo.h"
#include "UnstoredHandRows.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>


#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcHandHistory)

KV_DEFINE_SINGLETON_WITH_DELETER(CHandHistorySaver, [](CHandHistorySaver* p) {
    // The queue goes to the store now, not whenever the deferred delete runs.
    p->SaveHandHistorys();
    InstanceDelete(p);
})

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// The line feeds that close the file's tail into a whole hand: none when it
// ends in the separator's three line ends (CR LF counts as one), else as
// many as are missing. Empty with an error when the tail cannot be read.
QByteArray TailCloser(QFile& file, qint64 size, bool* ok)
{
    *ok = true;
    constexpr int Ends = 3;
    if (size <= 0)
        return QByteArray();
    const qint64 from = qMax<qint64>(0, size - 2 * Ends);
    const QByteArray tail = file.seek(from) ? file.read(size - from) : QByteArray();
    if (tail.size() != size - from) {
        *ok = false;
        return QByteArray();
    }
    int ends = 0;
    int at = tail.size();
    while (ends < Ends && at > 0 && tail.at(at - 1) == '\n') {
        ++ends;
        --at;
        if (at > 0 && tail.at(at - 1) == '\r')
            --at;
    }
    return QByteArray(Ends - ends, '\n');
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
    // What an earlier run could not store goes in before anything new.
    if (!WriteUnstored())
        m_MaxSaveTimer.start();
}

CHandHistorySaver::~CHandHistorySaver()
{
    SaveHandHistorys();
    // Their rows went to the store with the batch; only the files miss them.
    if (!m_lstHeldTexts.isEmpty())
        qCWarning(lcHandHistory) << m_lstHeldTexts.size()
                                 << "held hands not written to their files at exit; the store has them";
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

    const qint64 size = file.size();
    // What is in the file stays, whoever wrote it and however it ends: a
    // hand torn by a kill, another program's line ends. A tail that does not
    // end a hand only gets the line feeds that close it.
    bool read = false;
    QByteArray bytes = size == 0 ? Utf8Bom : TailCloser(file, size, &read);
    if (size != 0 && !read)
        return fail(QStringLiteral("not read"));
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

bool CHandHistorySaver::HoldsTextFor(const QString& path) const
{
    return std::any_of(m_lstHeldTexts.cbegin(), m_lstHeldTexts.cend(),
                       [&path](const SHeldText& held) { return held.path == path; });
}

bool CHandHistorySaver::WriteHeldTexts(const QString& path)
{
    // A file that fails keeps the rest of its hands, in order; the other
    // files' hands are still written.
    QSet<QString> failed;
    for (auto held = m_lstHeldTexts.begin(); held != m_lstHeldTexts.end();) {
        if ((!path.isEmpty() && held->path != path) || failed.contains(held->path)) {
            ++held;
            continue;
        }
        if (AppendHandText(held->path, held->text)) {
            held = m_lstHeldTexts.erase(held);
        } else {
            failed.insert(held->path);
            ++held;
        }
    }
    if (m_lstHeldTexts.isEmpty() && m_bToldHeld) {
        qCInfo(lcHandHistory) << "every held hand is in its file again";
        m_bToldHeld = false;
    }
    return path.isEmpty() ? m_lstHeldTexts.isEmpty() : !failed.contains(path);
}

void CHandHistorySaver::Hold(const QString& path, const QString& text, const QString& error)
{
    if (!HoldsTextFor(path))
        qCWarning(lcHandHistory).noquote() << "hands held for" << path << "-" << error;
    m_lstHeldTexts.append(SHeldText{path, text});
    if (m_lstHeldTexts.size() > MaxHeldHands) {
        qCWarning(lcHandHistory).noquote() << "file unwritable: the oldest held hand text dropped, for"
                                           << m_lstHeldTexts.constFirst().path;
        m_lstHeldTexts.removeFirst();
    }
    if (m_bToldHeld)
        return;
    // Once, not with every hand: the file may stay unwritable for hours.
    m_bToldHeld = true;
    qCWarning(lcHandHistory).noquote() << "hand histories cannot be written to" << path
                                       << "- held until the file can be written";
    CTranslationItem title;
    title.SetTranslationKey(QStringLiteral("ERROR_DIALOG_TITLE"), QStringLiteral("CORE"));
    CTranslationItem message;
    message.SetTranslationKey(QStringLiteral("HH_NOTWRITTEN"), QStringLiteral("PKRT"));
    message.SetPlaceholder(QStringLiteral("#file#"), QDir::toNativeSeparators(path));
    CMessageBox::OK(this, title, message, Qt::AlignCenter, nullptr, Qt::NonModal);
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

    // Earlier hands of this file held back by a full disk go first, so the
    // file keeps the order in which the hands ended.
    QString error = QStringLiteral("earlier hands still held");
    if (WriteHeldTexts(path) && AppendHandText(path, hand->text, &error))
        return true;
    Hold(path, hand->text, error);
    return false;
}

bool CHandHistorySaver::SaveHandHistorys()
{
    m_MaxSaveTimer.stop();
    m_SingleSaveTimer.stop();
    // Held texts also get a chance when no new hand comes.
    if (!m_lstHeldTexts.isEmpty() && !WriteHeldTexts())
        m_MaxSaveTimer.start();
    // Rows that wait in a file are older than the queue: they go first, and
    // while they cannot, the queue joins them there, in order.
    const bool unstoredWritten = WriteUnstored();
    if (m_lstQueue.isEmpty()) {
        if (!unstoredWritten)
            m_MaxSaveTimer.start();
        return unstoredWritten;
    }

    CHandHistoryDB* store = CHandHistoryDB::IsExisting() ? CHandHistoryDB::GetInstance() : nullptr;
    bool saved = unstoredWritten && store && store->IsOpen() && store->StartTransaction();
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
        // A warning in a log keeps nothing: the rows go where the next start
        // finds them, or, failing that, stay queued for the next timer.
        const QString kept = ParkQueue();
        if (kept.isEmpty())
            qCWarning(lcHandHistory) << m_lstQueue.size() << "hand rows not stored, kept for the next write";
        else
            qCWarning(lcHandHistory).noquote() << m_lstQueue.size() << "hand rows not stored, kept in" << kept
                                               << "for the next write";
        TellNotStored(kept);
        if (!kept.isEmpty())
            m_lstQueue.clear();
        m_MaxSaveTimer.start();
        return false;
    }
    m_lstQueue.clear();
    if (m_bToldParked || m_bToldNotKept)
        qCInfo(lcHandHistory) << "the hand-history store takes hands again";
    m_bToldParked = m_bToldNotKept = false;
    return true;
}

QStringList CHandHistorySaver::UnstoredFiles()
{
    // The personal folder is known only while someone is logged in; a
    // logout still finds the one of the session that ends.
    const QString personal = CCasinoInfo::IsExisting() && CUserInfo::IsExisting()
                                 ? CCasinoInfo::GetInstance()->GetPersonalDirPath()
                                 : QString();
    if (!personal.isEmpty())
        m_strPersonalFolder = personal;
    QStringList files;
    if (CHandHistoryDB::IsExisting())
        files << QFileInfo(CHandHistoryDB::GetInstance()->GetPath()).absolutePath();
    if (!m_strPersonalFolder.isEmpty())
        files << m_strPersonalFolder + QStringLiteral("/HandHistory");
    for (QString& file : files)
        file = QDir::cleanPath(file) + QLatin1Char('/') + QLatin1String(UnstoredHandRows::FileName);
    return files;
}

bool CHandHistorySaver::WriteUnstored()
{
    CHandHistoryDB* store = CHandHistoryDB::IsExisting() ? CHandHistoryDB::GetInstance() : nullptr;
    bool none = true;
    for (const QString& file : UnstoredFiles()) {
        QByteArray bytes;
        QString error;
        if (!UnstoredHandRows::Read(file, &bytes, &error)) {
            // What cannot be read holds nothing back; said once a file.
            if (!error.isEmpty() && !m_setUnreadable.contains(file)) {
                m_setUnreadable.insert(file);
                qCWarning(lcHandHistory).noquote() << "hand rows waiting in" << file << "not read -" << error;
            }
            continue;
        }
        int refused = 0;
        const QList<UnstoredHandRows::Row> rows = UnstoredHandRows::Parse(bytes, &refused);
        bool stored = store && store->IsOpen() && store->StartTransaction();
        if (stored) {
            for (const UnstoredHandRows::Row& row : rows) {
                if (!store->InsertOrUpdate(CHandHistoryDB::strTableName, row,
                                           {{QStringLiteral("PHH_cUser"), row.value(QStringLiteral("PHH_cUser"))},
                                            {QStringLiteral("PHH_iGameID"), row.value(QStringLiteral("PHH_iGameID"))}})) {
                    stored = false;
                    break;
                }
            }
            stored = stored ? store->EndTransaction(true) : (store->EndTransaction(false), false);
        }
        if (!stored) {
            none = false;
            continue;
        }
        qCInfo(lcHandHistory).noquote() << rows.size() << "waiting hand rows stored from" << file;
        if (refused == 0) {
            if (!QFile::remove(file))
                qCWarning(lcHandHistory).noquote() << "cannot remove" << file << "- its rows are stored";
            continue;
        }
        // Lines that were no rows of ours are not ours to drop.
        const QString aside = CLocalDB::SetAsideName(file, QDate::currentDate());
        qCWarning(lcHandHistory).noquote() << refused << "lines of" << file << "were no hand rows; kept as" << aside;
        if (aside.isEmpty() || !QFile::rename(file, aside))
            qCWarning(lcHandHistory).noquote() << "cannot set" << file << "aside";
    }
    return none;
}

QString CHandHistorySaver::ParkQueue()
{
    QList<UnstoredHandRows::Row> rows;
    for (const SQueuedHand& queued : qAsConst(m_lstQueue)) {
        if (!queued.nick.isEmpty())
            rows.append(RowValues(queued.hand, queued.nick));
    }
    for (const QString& file : UnstoredFiles()) {
        QString error;
        if (QDir().mkpath(QFileInfo(file).absolutePath()) && UnstoredHandRows::Append(file, rows, &error))
            return file;
        qCWarning(lcHandHistory).noquote() << "hand rows cannot wait in" << file << "-" << error;
    }
    return QString();
}

void CHandHistorySaver::TellNotStored(const QString& kept)
{
    bool& told = kept.isEmpty() ? m_bToldNotKept : m_bToldParked;
    if (told)
        return;
    // The last write at exit may come after the windows are gone: the log
    // line then says it, and the next start finds the parked rows.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || QCoreApplication::closingDown())
        return;
    told = true;
    const QString store =
        CHandHistoryDB::IsExisting() ? QDir::toNativeSeparators(CHandHistoryDB::GetInstance()->GetPath()) : QString();
    CTranslationItem title;
    title.SetTranslationKey(QStringLiteral("ERROR_DIALOG_TITLE"), QStringLiteral("CORE"));
    CTranslationItem message;
    message.SetTranslationKey(kept.isEmpty() ? QStringLiteral("HH_NOTKEPT") : QStringLiteral("HH_NOTSTORED"),
                              QStringLiteral("PKRT"));
    message.SetOutsidePlaceholder(QStringLiteral("#file#"), QDir::toNativeSeparators(QDir::cleanPath(store)));
    message.SetOutsidePlaceholder(QStringLiteral("#kept#"), QDir::toNativeSeparators(kept));
    CMessageBox::OK(this, title, message, Qt::AlignCenter, nullptr, Qt::NonModal);
}

bool CHandHistorySaver::SaveHandHistory(const CHandHistoryModel::SHandHistoryInfo* hand, const QString& nick)
{
    CHandHistoryDB* store = CHandHistoryDB::IsExisting() ? CHandHistoryDB::GetInstance() : nullptr;
    if (!hand || nick.isEmpty() || !store)
        return false;
    const CHandHistoryModel::SHandHistoryGame& r = hand->record;
    QHash<QString, QVariant> where;
    where.insert(QStringLiteral("PHH_cUser"), nick);
    where.insert(QStringLiteral("PHH_iGameID"), QString::number(r.gameId));
    return store->InsertOrUpdate(CHandHistoryDB::strTableName, RowValues(*hand, nick), where);
}

QHash<QString, QVariant> CHandHistorySaver::RowValues(const CHandHistoryModel::SHandHistoryInfo& hand,
                                                      const QString& nick)
{
    const CHandHistoryModel::SHandHistoryGame& r = hand.record;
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
    values.insert(QStringLiteral("PHH_iTimestamp"), number(hand.startTime));
    values.insert(QStringLiteral("PHH_iHistoryVersion"), QLatin1String(CHandHistoryModel::StoredVersion));
    values.insert(QStringLiteral("PHH_cHistoryText"), hand.text);
    values.insert(QStringLiteral("PHH_cHistoryData"), QString::fromLatin1(CHandHistoryReader::ToBytes(r).toBase64()));
    return values;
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
    // write them before anything else goes. A login makes the personal
    // folder known, where rows of an earlier run may wait.
    if (!loggedIn || !WriteUnstored())
        SaveHandHistorys();
}
