#pragma once

#include "CFilterModel.h"
#include "CGameListModelFactory.h"
#include "CGameListsController.h"
#include "CListAbstractItem.h"
#include "CListItemInterface.h"
#include "CListModel.h"
#include "CLobbyListDB.h"
#include "CSettings.h"
#include "CSortListModel.h"
#include "CTestStores.h"
#include "CWireReader.h"
#include "ListFunctions.h"
#include "LobbyFixture.h"
#include "LobbyListIcons.h"
#include "LobbyTestSetup.h"

#include <QAbstractItemModelTester>
#include <QProcess>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <vector>

// What the game-list tests share: the requests the lists sent, the store's
// rows, snapshots of a list, the local room's printed lists, the check
// that a sort function is a strict weak order, and the fixture.
namespace GameListTestHelpers {

// The ids of the main-information requests with this tag, one list per
// request.
inline QList<QList<quint32>> MainInfoRequests(const QSignalSpy& sent, const QByteArray& tag)
{
    QList<QList<quint32>> requests;
    for (const LobbyTestSetup::SSentPacket& packet : LobbyTestSetup::SentPackets(LobbyTestSetup::Events(sent), tag)) {
        CWireReader reader(packet.payload);
        reader.ReadTag();
        const int n = reader.ReadU8();
        QList<quint32> ids;
        for (int i = 0; i < n; ++i)
            ids << reader.ReadU32();
        if (reader.IsOk() && reader.AtEnd())
            requests << ids;
    }
    return requests;
}

// Rows in a table of the lobby list store; -1 when it cannot be read.
inline int CachedRows(const char* table)
{
    const QList<QStringList> rows =
        TestStores::Query(CLobbyListDB::GetInstance()->GetPath(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    return rows.isEmpty() ? -1 : rows.first().first().toInt();
}

// One column of a cached row, as stored.
inline QString CachedValue(const char* table, const char* idColumn, quint32 id, const char* column)
{
    const QList<QStringList> rows = TestStores::Query(
        CLobbyListDB::GetInstance()->GetPath(),
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, idColumn), {QString::number(id)});
    return rows.isEmpty() ? QStringLiteral("(no row)") : rows.first().first();
}

inline QString Cell(CListModel* model, quint32 id, int column)
{
    CListAbstractItem* item = CListModel::ItemFromVariant(model->Find(id));
    return item ? item->GetColumnPaintData(column) : QStringLiteral("(no row)");
}

// Everything a record may change, to see that nothing did.
inline QString Snapshot(CListModel* model, int columns)
{
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        CListAbstractItem* item = model->GetRow(model->index(r, 0));
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << item->GetColumnPaintData(c);
        rows << QString::number(item->GetID()) + QLatin1Char(item->isVisible() ? '+' : '-') +
                    cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

// The row ids in the proxy's order.
inline QList<quint32> Order(const CSortListModel& proxy)
{
    QList<quint32> ids;
    for (int r = 0; r < proxy.rowCount(); ++r)
        ids << CListModel::ItemFromVariant(proxy.data(proxy.index(r, 0), Qt::UserRole))->GetID();
    return ids;
}

// The payloads the local room prints for a list, in order; empty when the
// room failed.
inline QList<QByteArray> RoomsPrintedList(const QStringList& arguments)
{
    QProcess room;
    room.start(QStringLiteral(KV_PYTHON3), QStringList{QStringLiteral(KV_LOCALROOM_DIR "/localroom.py")} + arguments);
    if (!room.waitForFinished(60000) || room.exitStatus() != QProcess::NormalExit || room.exitCode() != 0)
        return {};
    QList<QByteArray> payloads;
    for (const QByteArray& line : room.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            payloads << QByteArray::fromHex(line);
    }
    return payloads;
}

// What breaks a strict weak order among the rows, in either direction (a
// null row among them stands for a missing one); empty when nothing does.
inline QString StrictWeakOrderBreach(ListSortFunction less, const std::vector<void*>& rows)
{
    auto name = [](void* p) { return p ? QString::number(quintptr(p), 16) : QStringLiteral("null"); };
    for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        const QString direction =
            order == Qt::AscendingOrder ? QStringLiteral("ascending") : QStringLiteral("descending");
        for (void* a : rows) {
            if (less(a, a, order))
                return direction + QStringLiteral(": irreflexivity fails for ") + name(a);
            for (void* b : rows) {
                if (less(a, b, order) && less(b, a, order))
                    return direction + QStringLiteral(": asymmetry fails");
                for (void* c : rows) {
                    if (less(a, b, order) && less(b, c, order) && !less(a, c, order))
                        return direction + QStringLiteral(": transitivity fails");
                    const bool abEqual = !less(a, b, order) && !less(b, a, order);
                    const bool bcEqual = !less(b, c, order) && !less(c, b, order);
                    if (abEqual && bcEqual && (less(a, c, order) || less(c, a, order)))
                        return direction + QStringLiteral(": equivalence is not transitive");
                }
            }
        }
    }
    return QString();
}

// The same for a list's rows, each and a missing one.
template <typename Row>
QString StrictWeakOrderBreach(ListSortFunction less, const std::vector<std::unique_ptr<Row>>& rows)
{
    std::vector<void*> all;
    for (const auto& row : rows)
        all.push_back(static_cast<CListItemInterface*>(row.get()));
    all.push_back(nullptr);
    return StrictWeakOrderBreach(less, all);
}

} // namespace GameListTestHelpers

// The widget lobby's game lists under test: a fresh classic lobby plug-in
// for each test, the chosen list's model under QAbstractItemModelTester,
// and the lists, the filter model and the cached rows gone after it.
class CGameListFixture
{
public:
    // In initTestCase.
    bool Open()
    {
        if (!m_Lobby.Open())
            return false;
        qRegisterMetaType<LobbyGameList::ListType>("LobbyGameList::ListType");
        LobbyListIcons::Init();
        // The widget lobbies, whose lists these are.
        return TestStores::SetConfig(QStringLiteral("pokerlobbytype"), QStringLiteral("classic,quick"));
    }
    // In init: false when the lobby is not the classic one.
    bool Start()
    {
        // The lobby type is chosen when the plug-in object is made.
        CSettings::GetInstance()->SetPokerLobbyType(QStringLiteral("classic"), nullptr, false);
        return m_Lobby.Start().GetLobbyType() == CPokerLobbyInterface::LT_Classic;
    }
    // In cleanup, with the cache table the test filled.
    bool Stop(const QString& cacheTable)
    {
        m_pTester.reset();
        CGameListsController::DestroyInstance();
        CFilterModel::DestroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_Lobby.Stop();
        return CLobbyListDB::GetInstance()->Delete(cacheTable, {});
    }
    void Close() { m_Lobby.Close(); }

    CPokerLobbyInterface* Lobby() const { return m_Lobby.Lobby(); }
    CGameListsController* Controller() const { return CGameListsController::GetInstance(); }
    // Makes the list of a kind current; its model goes under the tester.
    void Select(quint8 kind, quint8 mixed = 0)
    {
        ListSelectionStruct selection;
        selection.listType = kind;
        selection.mixedList = mixed;
        Controller()->SetCurrentListSelection(&selection);
        CGameListModelFactory* pList = Controller()->CurrentList();
        if (!m_pTester && pList && pList->GetModel())
            m_pTester.reset(new QAbstractItemModelTester(pList->GetModel(),
                                                         QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
    bool Feed(const QByteArray& payload) { return Controller()->ProcessListCachingPacket(payload); }
    // For lists of lobby size: the tester walks the whole model on every
    // insertion.
    void DropTester() { m_pTester.reset(); }

    // Feeds payloads from `next` on, up to the first that starts with
    // `stopTag` (to the end when it is empty); false when one was not taken.
    bool FeedUntil(const QList<QByteArray>& payloads, int& next, const QByteArray& stopTag = QByteArray())
    {
        for (; next < payloads.size(); ++next) {
            if (!stopTag.isEmpty() && payloads.at(next).startsWith(stopTag))
                return true;
            if (!Feed(payloads.at(next)))
                return false;
        }
        return true;
    }

    // Every prefix of a record or reply from its tag on, short of the whole:
    // each is taken and leaves what `state` shows as it was. Empty when so,
    // else what the first prefix that broke it did.
    QString PrefixesChangeNothing(const QByteArray& payload, const std::function<QString()>& state)
    {
        const QString before = state();
        for (int n = 4; n < payload.size(); ++n) {
            if (!Feed(payload.left(n)))
                return QStringLiteral("the prefix of %1 bytes was refused").arg(n);
            const QString after = state();
            if (after != before)
                return QStringLiteral("the prefix of %1 bytes changed\n%2\ninto\n%3").arg(n).arg(before, after);
        }
        return QString();
    }

    // A main-information reply: "taken" or "refused", the rows of
    // `cacheTable` after it, whether its transaction ended, and the
    // main-information requests with `requestTag` that followed.
    QString AfterReply(const QByteArray& reply, const char* cacheTable, const QByteArray& requestTag)
    {
        QSignalSpy sent(Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
        const bool taken = Feed(reply);
        return QStringLiteral("%1, %2 cached, %3, %4 requests")
            .arg(taken ? QStringLiteral("taken") : QStringLiteral("refused"))
            .arg(GameListTestHelpers::CachedRows(cacheTable))
            .arg(CLobbyListDB::GetInstance()->IsTransactionRunning() ? QStringLiteral("in a transaction")
                                                                     : QStringLiteral("committed"))
            .arg(GameListTestHelpers::MainInfoRequests(sent, requestTag).size());
    }

    // Two rows' change records, then a framing payload: "taken" or
    // "refused", the rows, "loading" or "loaded", and the main-information
    // requests with `requestTag` that followed.
    QString Framing(const QList<QByteArray>& rows, const QByteArray& payload, const QByteArray& requestTag)
    {
        for (const QByteArray& row : rows) {
            if (!Feed(row))
                return QStringLiteral("row record refused");
        }
        QSignalSpy sent(Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
        const bool taken = Feed(payload);
        CGameListModelFactory* list = Controller()->CurrentList();
        CListModel* model = list ? list->GetModel() : nullptr;
        if (!model)
            return QStringLiteral("no list");
        return QStringLiteral("%1, %2 rows, %3, %4 requests")
            .arg(taken ? QStringLiteral("taken") : QStringLiteral("refused"))
            .arg(model->rowCount())
            .arg(model->IsLoadingList() ? QStringLiteral("loading") : QStringLiteral("loaded"))
            .arg(GameListTestHelpers::MainInfoRequests(sent, requestTag).size());
    }

private:
    CLobbyFixture m_Lobby;
    std::unique_ptr<QAbstractItemModelTester> m_pTester;
};
