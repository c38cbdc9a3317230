// The QML lobby's tournament and sit-and-go lists: their change records and
// framing, main-information replies into the cache and the rows, the rows'
// roles, texts and order, and every cut-short record.
#include "CCasinoTime.h"
#include "CFilterModel.h"
#include "CLobbyListDB.h"
#include "CPluginInterfaceFunctions.h"
#include "CQMLGameListSNGs.h"
#include "CQMLGameListTournaments.h"
#include "CQMLGameListsController.h"
#include "CQMLListModel.h"
#include "CQMLSNGItem.h"
#include "CQMLSortFilterModel.h"
#include "CQMLTournamentItem.h"
#include "CUserInfo.h"
#include "CWireWriter.h"
#include "GameListTestHelpers.h"
#include "LobbyFixture.h"
#include "QmlListsFixture.h"
#include "TournamentListRecords.h"
#include "TrnListPackets.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace LobbyTestSetup;
using namespace TournamentListRecords;
using namespace TrnListPackets;

namespace {

// An icon is a list with its address first and its key second. value() gives an empty text for an
// entry that is too short, so a malformed icon shows up as a difference and not as a crash.
QStringList IconKeys(const QVariant& icons)
{
    QStringList keys;
    for (const QVariant& icon : icons.toList())
        keys << icon.toList().value(1).toString();
    return keys;
}

} // namespace

// The tests feed packets as the server sends them, through Feed, and then read the rows. They look
// either at the model, which holds the rows received, or at a sort-filter proxy on it, which
// leaves out rows that still lack main information.
class TestQmlTrnLists : public QObject, private CQmlListsFixture
{
    Q_OBJECT

public:
    TestQmlTrnLists() : CQmlListsFixture({QStringLiteral("tbl_tournmaininfo"), QStringLiteral("tbl_sngmaininfo")}) {}

private:
    // The cast is not checked: it holds because the controller is asked for the tournament list by
    // its type. The list is looked up on each call and not kept across a Select.
    CQMLGameListTournaments* TrnList()
    {
        return static_cast<CQMLGameListTournaments*>(Controller()->List(LobbyGameList::LISTTYPE_TOURNAMENTS));
    }
    CQMLGameListSNGs* SngList()
    {
        return static_cast<CQMLGameListSNGs*>(Controller()->List(LobbyGameList::LISTTYPE_SNGS));
    }
    // Kind 3 stands for tournaments and 2 for sit-and-goes throughout. For an id that is not
    // listed find gives null, which the cast leaves null, so tests can compare the result with
    // nullptr.
    CQMLTournamentItem* TrnRow(quint32 id) { return static_cast<CQMLTournamentItem*>(Model(3)->find(id)); }
    CQMLSNGItem* SngRow(quint32 id) { return static_cast<CQMLSNGItem*>(Model(2)->find(id)); }
    // Selects a list with all sixteen game type bits set, so no row drops out because of its game.
    // This name hides the fixture's own Select, which is why the call below is qualified.
    void Select(quint8 kind)
    {
        ListSelectionStruct s;
        s.listType = kind;
        s.gameTypeFlags = 0xFFFF;
        CQmlListsFixture::Select(s);
    }
    // Gives the text in the language in use, so a test does not depend on the English wording.
    QString Translated(const char* key, const char* area)
    {
        CTranslationItem item;
        item.SetTranslationKey(QLatin1String(key), QLatin1String(area));
        return item.GetTranslatedText();
    }

private slots:
    void initTestCase() { QVERIFY(OpenLists()); }
    void init() { StartLists(); }
    // A stop that fails counts against the test that has just run.
    void cleanup() { QVERIFY(StopLists()); }
    void cleanupTestCase() { CloseLists(); }

    void factoryMakesBothLists_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("columns");
        QTest::newRow("sit-and-goes") << 2 << 6;
        QTest::newRow("tournaments") << 3 << 6;
    }
    void factoryMakesBothLists()
    {
        QFETCH(int, kind);
        QFETCH(int, columns);
        // The factory hands over a new list, and the pointer deletes it at the end of the row.
        std::unique_ptr<CQMLGameListModelFactory> pList(CQMLGameListModelFactory::GetInstance(uchar(kind)));
        QVERIFY(pList && pList->GetModel());
        QCOMPARE(pList->GetModel()->columnCount(), columns);
        QCOMPARE(pList->GetListName(), QString());
        // The timer that asks for main information runs from the start, without waiting for a
        // first record.
        QVERIFY(pList->Timer().isActive());
    }

    // What a tournament change record does to a tournament the list has or
    // lacks.
    void tournamentChangeRecords_data()
    {
        // The flags say which fields count. 0x0331 holds all that a new row needs, and 0x0131 is
        // the same without 0x0200, the status. In the last row the status is 0, but 0x0100 names
        // only the players, so that 0 must not remove the tournament.
        QTest::addColumn<bool>("listedBefore");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("listedAfter");
        QTest::newRow("complete, registering: made") << false << 0x0331 << 2 << true << true;
        QTest::newRow("complete, status 0: not made") << false << 0x0331 << 0 << false << false;
        QTest::newRow("complete, status 0: removed") << true << 0x0331 << 0 << true << false;
        QTest::newRow("without its status: not made") << false << 0x0131 << 2 << false << false;
        QTest::newRow("status 0 alone, unknown: nothing") << false << 0x0200 << 0 << false << false;
        QTest::newRow("status 0 alone: removed") << true << 0x0200 << 0 << true << false;
        QTest::newRow("running: kept") << true << 0x0200 << 4 << true << true;
        QTest::newRow("players: kept") << true << 0x0100 << 0 << true << true;
    }
    void tournamentChangeRecords()
    {
        QFETCH(bool, listedBefore);
        QFETCH(int, flags);
        QFETCH(int, status);
        QFETCH(bool, handled);
        QFETCH(bool, listedAfter);
        Select(3);
        // Watches the model's signals while rows come and go, and fails the test when they do not
        // match its contents.
        QAbstractItemModelTester tester(Model(3), QAbstractItemModelTester::FailureReportingMode::QtTest);
        if (listedBefore)
            QVERIFY(TrnList()->ProcessTournamentChangedPacket(TrnChange(Trn(5))));
        STrn c = Trn(5, quint8(status));
        c.flags = quint16(flags);
        // The return value tells whether the record had any effect: removing a tournament that is
        // not listed gives false.
        QCOMPARE(TrnList()->ProcessTournamentChangedPacket(TrnChange(c)), handled);
        QCOMPARE(Model(3)->find(5) != nullptr, listedAfter);
        // Both versions share one reader; the controller takes either.
        QVERIFY(Feed(TrnChange(c, "TRN5")));
        // The second record meets what the first one left, so a row that was made stays and a
        // removed one stays away. Feed gives true in all the rows, because it says that the packet
        // was taken, not that a row changed.
        QCOMPARE(Model(3)->find(5) != nullptr, listedAfter);
    }

    // A record with only the timestamp changes no field of a listed row and
    // asks again for main information it lacks.
    void timestampOnlyRecordChangesNothing()
    {
        Select(3);
        STrn t = Trn(6);
        t.players = 12;
        QVERIFY(Feed(TrnChange(t)));
        const QVariantList before = {TrnRow(6)->data(CQMLTournamentItem::RolePlayers),
                                     TrnRow(6)->data(CQMLTournamentItem::RoleStatus), TrnRow(6)->GetStartTime()};
        QSignalSpy changed(TrnRow(6), &CQMLListItem::dataChanged);
        // The first record has already queued the id, since no main information is there yet.
        const int queued = TrnList()->Queue().size();
        STrn stamp = Trn(6);
        // Of this record only the timestamp counts, whatever else the helper has filled in.
        stamp.flags = TrnTimestamp;
        stamp.timestamp = 99;
        QVERIFY(Feed(TrnChange(stamp)));
        const QVariantList after = {TrnRow(6)->data(CQMLTournamentItem::RolePlayers),
                                    TrnRow(6)->data(CQMLTournamentItem::RoleStatus), TrnRow(6)->GetStartTime()};
        QCOMPARE(after, before);
        // Views redraw on this signal, so a record that changes nothing to be seen must not send
        // it.
        QCOMPARE(changed.count(), 0);
        // Still queued, once.
        QCOMPARE(TrnList()->Queue().size(), queued);
        // The size alone would not notice the id replacing another entry, so its own count is
        // checked too.
        QCOMPARE(TrnList()->Queue().count(6u), 1);
    }

    // A listed row whose record names a new version of its main information
    // hides until that version is read: its buy-in may have changed.
    void renewedMainInformationHidesTheRow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("tournaments") << 3;
        QTest::newRow("sit-and-goes") << 2;
    }
    void renewedMainInformationHidesTheRow()
    {
        QFETCH(int, kind);
        const bool trn = kind == 3;
        Select(quint8(kind));
        CQMLSortFilterModel proxy(Model(quint8(kind)));
        QSignalSpy sent(Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
        // A tournament's main information goes by the tournament's own id, here 7. A sit-and-go
        // names one under another id: row 9 uses number 700.
        SInfo info = Info(trn ? 7 : 700, "Old");
        QVERIFY(Feed(trn ? TrnChange(Trn(7)) : SngChange(Sng(9, 700))));
        QVERIFY(Feed(trn ? TrnReply({info}) : SngReply({info})));
        const quint32 id = trn ? 7 : 9;
        QCOMPARE(ShownOrder(proxy), QList<quint32>{id});

        // Both records do the same in their list's way: they name version 2 of the main
        // information and leave the other fields alone.
        STrn renewedTrn = Trn(7);
        renewedTrn.flags = TrnTimestamp;
        renewedTrn.timestamp = 2;
        SSng renewedSng = Sng(9, 700);
        renewedSng.flags = SngMainInfo;
        renewedSng.timestamp = 2;
        QVERIFY(Feed(trn ? TrnChange(renewedTrn) : SngChange(renewedSng)));
        // Only the proxy drops the row. The model still has it, so it can come back with the
        // reply.
        QCOMPARE(ShownOrder(proxy), QList<quint32>());
        // The queue holds ids of main information and not of rows, so for the sit-and-go it is 700
        // and not 9.
        QCOMPARE(trn ? TrnList()->Queue() : SngList()->Queue(), QQueue<quint32>() << info.id);
        // The list's timer asks for it.
        if (trn)
            TrnList()->UpdateTimer();
        else
            SngList()->UpdateTimer();
        // The spy has been listening since before the first record, so only the last request is
        // looked at.
        QCOMPARE(GameListTestHelpers::MainInfoRequests(sent, trn ? "RTR5" : "RSG5").last(), QList<quint32>{info.id});

        info.name = "New";
        info.timestamp = 2;
        QVERIFY(Feed(trn ? TrnReply({info}) : SngReply({info})));
        QCOMPARE(ShownOrder(proxy), QList<quint32>{id});
        // The two row types have role numbers of their own, so the role must be picked to fit the
        // kind.
        const int nameRole = trn ? int(CQMLTournamentItem::RoleName) : int(CQMLSNGItem::RoleName);
        QCOMPARE(Model(quint8(kind))->find(id)->data(nameRole).toString(), QStringLiteral("New"));
        // Its own version named again keeps it shown.
        QVERIFY(Feed(trn ? TrnChange(renewedTrn) : SngChange(renewedSng)));
        // Version 2 is the one the row now has, so nothing is outdated and it must not be hidden
        // again.
        QCOMPARE(ShownOrder(proxy), QList<quint32>{id});
    }

    // The three start and end markers of each list: the rows go and loading
    // starts, loading ends and the missing main information is asked for.
    void framingMarkers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("del");
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<QByteArray>("request");
        // Builds the markers of the three versions, such as LDELTRN3 and LENDTRN3. The request
        // that follows has the same tag for all of them.
        for (const char* v : {"3", "5", "6"}) {
            QTest::addRow("TRN%s", v) << 3 << QByteArray("LDELTRN") + v << QByteArray("LENDTRN") + v
                                      << QByteArray("RTR5");
            QTest::addRow("SAG%s", v) << 2 << QByteArray("LDELSAG") + v << QByteArray("LENDSAG") + v
                                      << QByteArray("RSG5");
        }
    }
    void framingMarkers()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, del);
        QFETCH(QByteArray, end);
        QFETCH(QByteArray, request);
        Select(quint8(kind));
        QVERIFY(Feed(kind == 3 ? TrnChange(Trn(40)) : SngChange(Sng(40, 700, 1))));
        // Starts after the first row, so only requests from the start marker on are counted.
        QSignalSpy sent(Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
        QVERIFY(Feed(del));
        QCOMPARE(Model(quint8(kind))->rowCount(), 0);
        QVERIFY(Model(quint8(kind))->IsLoadingList());
        // The sit-and-go list also keeps an index from main information to rows. It has to be
        // emptied with the rows, or it would go on naming rows that are gone.
        if (kind == 2)
            QVERIFY(SngList()->RowsByMainInfo().isEmpty());
        QVERIFY(Feed(kind == 3 ? TrnChange(Trn(41)) : SngChange(Sng(41, 701, 1))));
        // While the list is loading, nothing is asked for, so that one request after the end
        // marker can name all the ids together.
        QCOMPARE(GameListTestHelpers::MainInfoRequests(sent, request).size(), 0);
        QVERIFY(Feed(end));
        QVERIFY(!Model(quint8(kind))->IsLoadingList());
        // The queue outlives the rows: the row from before the list is
        // asked for with the new one.
        QCOMPARE(GameListTestHelpers::MainInfoRequests(sent, request),
                 (QList<QList<quint32>>{kind == 3 ? QList<quint32>{40, 41} : QList<quint32>{700, 701}}));
        // Another list's markers are not this one's.
        QVERIFY(!Feed(kind == 3 ? QByteArray("LDELSAG6") : QByteArray("LDELTRN6")));
        QVERIFY(!Feed(kind == 3 ? QByteArray("LDELTDE6") : QByteArray("LENDTDE6")));
        // Row 40 went with the start marker and 41 came after it. That 41 is still there shows
        // that the other lists' markers did not clear this one.
        QCOMPARE(Model(quint8(kind))->rowCount(), 1);
    }

    // The configuration bits a reply can carry: "TRD5" only the low sixteen,
    // so never the added or turbo icon.
    void replyVersionsAndIcons_data()
    {
        QTest::addColumn<QByteArray>("tag");
        // 0x3F000 sets the bits 12 to 17. Cut to sixteen bits it is 0xF000, which loses 0x10000
        // and 0x20000, the added and the turbo icon. 0x1000 gives no icon of its own, as the last
        // row shows.
        QTest::addColumn<quint64>("bits");
        QTest::addColumn<QStringList>("icons");
        QTest::newRow("TRD5, every bit") << QByteArray("TRD5") << quint64(0x3F000)
                                         << QStringList{"ICON_GUARANTEED", "ICON_REBUYADDON", "ICON_SATELLITE"};
        QTest::newRow("TRD6, every bit") << QByteArray("TRD6") << quint64(0x3F000)
                                         << QStringList{"ICON_ADDED", "ICON_GUARANTEED", "ICON_REBUYADDON",
                                                        "ICON_SATELLITE", "ICON_TURBO"};
        QTest::newRow("TRD6, turbo alone") << QByteArray("TRD6") << quint64(0x20000) << QStringList{"ICON_TURBO"};
        QTest::newRow("TRD6, none") << QByteArray("TRD6") << quint64(0x1000) << QStringList{};
    }
    void replyVersionsAndIcons()
    {
        QFETCH(QByteArray, tag);
        QFETCH(quint64, bits);
        QFETCH(QStringList, icons);
        Select(3);
        QVERIFY(Feed(TrnChange(Trn(7))));
        QVERIFY(Feed(TrnReply({Info(7, "Seven", 1000, 100, bits)}, tag.constData())));
        // Compares lists, so the order of the icons counts as well as which ones there are.
        QCOMPARE(IconKeys(TrnRow(7)->data(CQMLTournamentItem::RoleIcons)), icons);
        // The address may point to the program's resources or to a file elsewhere, such as a
        // theme's, as long as the folder is the one for tournament icons.
        for (const QVariant& icon : TrnRow(7)->data(CQMLTournamentItem::RoleIcons).toList())
            QVERIFY(icon.toList().value(0).toString().startsWith(QLatin1String("qrc:/res/icon/tournament/")) ||
                    icon.toList().value(0).toString().contains(QLatin1String("res/icon/tournament/")));
        // The cache keeps what the version carried, for the next list.
        QCOMPARE(GameListTestHelpers::CachedValue("tbl_tournmaininfo", "TRMI_iID", 7, "TRMI_cName"),
                 QStringLiteral("Seven"));
    }

    // Names: a field without a zero byte gives all its bytes and no more,
    // the older version read as Latin-1, the newer as UTF-8; breaks never
    // reach a row; markup stays text in the role and is escaped in the
    // information summary.
    void replyNames_data()
    {
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("name");
        // Fills the field to its last byte, leaving no room for a zero. A reader that looks for
        // the zero would run on into what follows, so the tail must not show up in the name.
        const QByteArray full(TournamentNameSize, 'n');
        QTest::newRow("TRD5 without a zero") << QByteArray("TRD5") << full + "tail" << QString(full);
        QTest::newRow("TRD6 without a zero") << QByteArray("TRD6") << full + "tail" << QString(full);
        // The same word in two encodings: é is the single byte E9 in Latin-1 and the pair C3 A9 in
        // UTF-8. Read with the wrong one, the name would come out different.
        QTest::newRow("TRD5 Latin-1") << QByteArray("TRD5") << QByteArray("Caf\xe9") << QStringLiteral("Caf\u00e9");
        QTest::newRow("TRD6 UTF-8") << QByteArray("TRD6") << QByteArray("Caf\xc3\xa9") << QStringLiteral("Caf\u00e9");
        // Breaks are taken out and not replaced by a space, so the words run together.
        QTest::newRow("TRD6 breaks") << QByteArray("TRD6") << QByteArray("Tab\tLine\r\nEnd") << "TabLineEnd";
        QTest::newRow("TRD5 breaks") << QByteArray("TRD5") << QByteArray("Tab\tEnd") << "TabEnd";
        QTest::newRow("markup") << QByteArray("TRD6") << QByteArray("<b>Big</b>") << "<b>Big</b>";
    }
    void replyNames()
    {
        QFETCH(QByteArray, tag);
        QFETCH(QByteArray, field);
        QFETCH(QString, name);
        Select(3);
        QVERIFY(Feed(TrnChange(Trn(8))));
        QVERIFY(Feed(TrnReply({Info(8, field)}, tag.constData())));
        QCOMPARE(TrnRow(8)->data(CQMLTournamentItem::RoleName).toString(), name);
        // The information list passes the name on as it is; escaping is left to the summary below,
        // which is rich text.
        QCOMPARE(TrnRow(8)->data(CQMLTournamentItem::RoleInfoList).toStringList().value(0), name);
        const QString summary = Controller()->GetInfoString(8).GetRichText();
        // "<b>Big</b>" must appear as "&lt;b&gt;Big&lt;/b&gt; (#8)". For names without special
        // characters the escaped form is the name itself.
        QVERIFY2(summary.contains(name.toHtmlEscaped() + QLatin1String(" (#8)")), qPrintable(summary));
        // Only a name with markup can be told from its escaped form, so the check against the raw
        // text is limited to that.
        if (name.contains(QLatin1Char('<')))
            QVERIFY(!summary.contains(name));
    }

    // Rows stay hidden until their main information; a reply shows them
    // without another event, and is written in one transaction, for listed
    // and unlisted tournaments alike.
    void hiddenUntilMainInformation()
    {
        Select(3);
        // The page shows what the proxy lets through, so the tests for hidden rows count there and
        // not in the model.
        CQMLSortFilterModel proxy(Model(3));
        proxy.setSorting(CQMLTournamentItem::ColDate, Qt::AscendingOrder);
        QVERIFY(Feed("LDELTRN6"));
        QVERIFY(Feed(TrnChange(Trn(1))));
        QVERIFY(Feed(TrnChange(Trn(2))));
        QVERIFY(Feed("LENDTRN6"));
        QCOMPARE(proxy.rowCount(), 0);
        // Without main information, the id serves as the name.
        QCOMPARE(TrnRow(1)->data(CQMLTournamentItem::RoleName).toString(), QStringLiteral("1"));
        // Counts changes announced while no transaction is running. It must stay 0: the rows are
        // updated while the reply is still being written, and not after each entry on its own.
        int outside = 0;
        connect(Model(3), &QAbstractItemModel::dataChanged, this, [&outside] {
            if (!CLobbyListDB::GetInstance()->IsTransactionRunning())
                ++outside;
        });
        QVERIFY(Feed(TrnReply({Info(1, "One"), Info(99, "Unlisted")}, "TRD5")));
        QCOMPARE(outside, 0);
        // Tournament 2 was not part of the reply and stays hidden.
        QCOMPARE(ShownOrder(proxy), QList<quint32>{1});
        // Both entries are stored, also that of 99, which has no row yet.
        QCOMPARE(GameListTestHelpers::CachedRows("tbl_tournmaininfo"), 2);
        // A later list finds the cached entry and shows its row at once.
        QVERIFY(Feed("LDELTRN6"));
        QVERIFY(Feed(TrnChange(Trn(99))));
        // The start marker has removed rows 1 and 2 but not the cache, so 99 needs neither a
        // request nor a reply to be shown.
        QCOMPARE(ShownOrder(proxy), QList<quint32>{99});
        QCOMPARE(TrnRow(99)->data(CQMLTournamentItem::RoleName).toString(), QStringLiteral("Unlisted"));
    }

    // Late registration stands on top in both orders; between the late ones
    // the column decides.
    void lateRegistrationOnTop_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<quint32>>("shown");
        // By start time the rows run 1 to 5, and 3 and 4 are the late ones. Descending turns the
        // order round inside both groups but not the groups themselves, so a plain reversal of the
        // ascending result would be wrong.
        QTest::newRow("ascending") << int(Qt::AscendingOrder) << QList<quint32>{3, 4, 1, 2, 5};
        QTest::newRow("descending") << int(Qt::DescendingOrder) << QList<quint32>{4, 3, 5, 2, 1};
    }
    void lateRegistrationOnTop()
    {
        QFETCH(int, order);
        QFETCH(QList<quint32>, shown);
        Select(3);
        CQMLSortFilterModel proxy(Model(3));
        proxy.setSorting(CQMLTournamentItem::ColDate, order);
        const quint8 late = GlobalDefines::TRNSTATUS_LATE_REG;
        // Each row is given as id, status and start time.
        const QList<STrn> rows = {Trn(1, 2, 100), Trn(2, 4, 200), Trn(3, late, 300), Trn(4, late, 400), Trn(5, 1, 500)};
        QList<SInfo> infos;
        for (const STrn& t : rows) {
            QVERIFY(Feed(TrnChange(t)));
            infos << Info(t.id, "T" + QByteArray::number(t.id));
        }
        // One reply for all five, as a row without main information would be missing from the
        // proxy.
        QVERIFY(Feed(TrnReply(infos)));
        QCOMPARE(ShownOrder(proxy), shown);
    }

    // Sorting by status, ascending: the status orders from 10 down to 0,
    // each by start; late registration still on top.
    void statusOrder()
    {
        Select(3);
        CQMLSortFilterModel proxy(Model(3));
        proxy.setSorting(CQMLTournamentItem::ColStatus, Qt::AscendingOrder);
        // status (order): 16 (10), 7 (5), 6 (4), 1 (3), 4 (2), 2 (1), 22 (0)
        const QList<STrn> rows = {Trn(1, 2, 10), Trn(2, 4, 10),  Trn(3, 1, 10),  Trn(4, 6, 10),
                                  Trn(5, 7, 10), Trn(6, 16, 10), Trn(7, 22, 10), Trn(8, 4, 5)};
        QList<SInfo> infos;
        for (const STrn& t : rows) {
            QVERIFY(Feed(TrnChange(t)));
            infos << Info(t.id, "T");
        }
        QVERIFY(Feed(TrnReply(infos)));
        // Row 7 leads with order 0, then come 6 with 10, 5 with 5, 4 with 4 and 3 with 3. Rows 8
        // and 2 share status 4, so their start times of 5 and 10 decide, and row 1 with order 1
        // ends the list.
        QCOMPARE(ShownOrder(proxy), (QList<quint32>{7, 6, 5, 4, 3, 8, 2, 1}));
        // Status values without a row above: 0 and 23 order like 16, and 9 orders like 1.
        QCOMPARE(CQMLTournamentItem::StatusOrder(0), 10);
        QCOMPARE(CQMLTournamentItem::StatusOrder(23), 10);
        QCOMPARE(CQMLTournamentItem::StatusOrder(9), 3);
    }

    // The buy-in text of both lists: amounts joined by "+", otherwise the
    // voucher or free text.
    void buyInText_data()
    {
        QTest::addColumn<quint32>("buyIn");
        QTest::addColumn<quint32>("fee");
        QTest::addColumn<quint64>("bits");
        QTest::addColumn<QString>("text");
        // Amounts are in cents: 1000 and 100 give $10+$1, with the decimals shown only when they
        // are needed.
        QTest::newRow("amounts") << 1000u << 100u << quint64(0) << QStringLiteral("$10+$1");
        // An amount in either part is enough for the sum to be shown, even with the voucher bit
        // 0x1000 set.
        QTest::newRow("fee only") << 0u << 50u << quint64(0x1000) << QStringLiteral("$0+$0.50");
        QTest::newRow("free") << 0u << 0u << quint64(0) << QStringLiteral("FREE");
        QTest::newRow("voucher") << 0u << 0u << quint64(0x1000) << QStringLiteral("VOUCHER");
        // Added in 32 bits, 0xFFFFFFFF + 1 wraps to 0 and would look free. The empty text stands
        // for "no fixed expectation": the test then only asks for a sum with a plus sign.
        QTest::newRow("sum past 32 bits is not free") << 0xFFFFFFFFu << 1u << quint64(0) << QString();
    }
    void buyInText()
    {
        QFETCH(quint32, buyIn);
        QFETCH(quint32, fee);
        QFETCH(quint64, bits);
        QFETCH(QString, text);
        QString expected = text;
        // FREE and VOUCHER are keys here, replaced by their texts in the language in use.
        if (text == QLatin1String("FREE"))
            expected = Translated("FREE", "CORE");
        else if (text == QLatin1String("VOUCHER"))
            expected = Translated("VOUCHER", "TRNLOBBY");
        Select(3);
        QVERIFY(Feed(TrnChange(Trn(9))));
        QVERIFY(Feed(TrnReply({Info(9, "Nine", buyIn, fee, bits)})));
        const QString shown = TrnRow(9)->data(CQMLTournamentItem::RoleBuyIn).toString();
        if (expected.isEmpty())
            QVERIFY(shown.contains(QLatin1Char('+')));
        else
            QCOMPARE(shown, expected);
        QVERIFY(!shown.isEmpty());
        // The same amounts go through the other list, and the text must equal the tournament's, so
        // both lists have to form it alike.
        Select(2);
        QVERIFY(Feed(SngChange(Sng(9, 709))));
        SInfo sng = Info(709, "Nine", buyIn, fee, bits);
        QVERIFY(Feed(SngReply({sng})));
        QCOMPARE(SngRow(9)->data(CQMLSNGItem::RoleBuyIn).toString(), shown);
    }

    // The information list: eight entries; the sixth only while the
    // registration has not started.
    void infoListRegistrationEntry_data()
    {
        QTest::addColumn<int>("registrationFromNow");
        QTest::addColumn<bool>("sixthEmpty");
        QTest::newRow("registration ahead") << 3600 << false;
        QTest::newRow("registration now") << 0 << true;
        QTest::newRow("registration past") << -3600 << true;
    }
    void infoListRegistrationEntry()
    {
        QFETCH(int, registrationFromNow);
        QFETCH(bool, sixthEmpty);
        Select(3);
        const quint32 now = CCasinoTime::GetInstance()->GetTimeUTC();
        // The start is two hours ahead, so in each row only the registration time moves across the
        // present.
        STrn t = Trn(10, 1, now + 7200);
        // Added as a signed 64-bit number, because the offset can be negative while the time is
        // unsigned.
        t.registration = quint32(qint64(now) + registrationFromNow);
        t.players = 23;
        QVERIFY(Feed(TrnChange(t)));
        QVERIFY(Feed(TrnReply({Info(10, "Ten", 500, 50)})));
        const QStringList info = TrnRow(10)->data(CQMLTournamentItem::RoleInfoList).toStringList();
        QCOMPARE(info.size(), 8);
        QCOMPARE(info.at(0), QStringLiteral("Ten"));
        QCOMPARE(info.at(1), QStringLiteral("10"));
        // Limit and game are compared with the row's own roles and not with fixed texts, as the
        // list has to repeat what the columns show.
        QCOMPARE(info.at(2), TrnRow(10)->data(CQMLTournamentItem::RoleLimit).toString());
        QCOMPARE(info.at(3), TrnRow(10)->data(CQMLTournamentItem::RoleGame).toString());
        QVERIFY(!info.at(4).isEmpty());
        // With the registration ahead there is a text here. Otherwise the entry is empty but keeps
        // its place, so the list still has eight and the later positions hold.
        QCOMPARE(info.at(5).isEmpty(), sixthEmpty);
        QCOMPARE(info.at(6), QStringLiteral("23"));
        QCOMPARE(info.at(7), QStringLiteral("$5+$0.50"));
    }

    // Two sit-and-goes made with one main information both take it from
    // one reply, in either version.
    void sitAndGoesShareMainInformation_data()
    {
        QTest::addColumn<QByteArray>("tag");
        QTest::newRow("SGD5") << QByteArray("SGD5");
        QTest::newRow("SGD6") << QByteArray("SGD6");
    }
    void sitAndGoesShareMainInformation()
    {
        QFETCH(QByteArray, tag);
        Select(2);
        CQMLSortFilterModel proxy(Model(2));
        QSignalSpy sent(Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
        QVERIFY(Feed("LDELSAG6"));
        // Two rows with one main information, 700, and with 1 and 3 players.
        QVERIFY(Feed(SngChange(Sng(8001, 700, 1))));
        QVERIFY(Feed(SngChange(Sng(8002, 700, 3))));
        QVERIFY(Feed("LENDSAG6"));
        // The stand-by name is made of the row's id, its main information and its players, all of
        // which the change record brings.
        QCOMPARE(SngRow(8001)->data(CQMLSNGItem::RoleName).toString(), QStringLiteral("8001 / 700 / 1"));
        // Both rows are in the model, but neither is shown before the reply.
        QCOMPARE(proxy.rowCount(), 0);
        // The main information's id is asked for, once.
        QCOMPARE(GameListTestHelpers::MainInfoRequests(sent, "RSG5"), (QList<QList<quint32>>{{700}}));
        // Carries 0x20000, the turbo bit, which lies above the low sixteen. SGD5 therefore loses
        // it, and the icons tell the versions apart.
        SInfo info = Info(700, "Six-Max", 1000, 100, 0x20000);
        QVERIFY(Feed(SngReply({info}, tag.constData())));
        QCOMPARE(proxy.rowCount(), 2);
        for (quint32 id : {8001u, 8002u}) {
            QCOMPARE(SngRow(id)->data(CQMLSNGItem::RoleName).toString(), QStringLiteral("Six-Max"));
            QCOMPARE(SngRow(id)->GetMaxPlayers(), quint8(6));
            QCOMPARE(SngRow(id)->GetGameType(), GlobalDefines::GT_OMAHA);
            QCOMPARE(IconKeys(SngRow(id)->data(CQMLSNGItem::RoleIcons)),
                     tag == "SGD6" ? QStringList{"ICON_TURBO"} : QStringList{});
        }
        // Joins the 3 players of the change record with the 6 seats of the main information.
        QCOMPARE(SngRow(8002)->data(CQMLSNGItem::RolePlayers).toString(), QStringLiteral("3/6"));
        // A removed row is skipped by a later reply.
        QVERIFY(Feed(SngChange([] {
            // Only the status counts in this record and 0 removes the row, so the main information
            // id of 0 plays no part.
            SSng s = Sng(8001, 0);
            s.flags = SngStatus;
            s.status = 0;
            return s;
        }())));
        QVERIFY(!SngRow(8001));
        info.name = "Renamed";
        info.timestamp = 2;
        // 8001 used the same main information. The reply must not reach for the removed row, while
        // 8002 still takes the new name.
        QVERIFY(Feed(SngReply({info}, tag.constData())));
        QCOMPARE(SngRow(8002)->data(CQMLSNGItem::RoleName).toString(), QStringLiteral("Renamed"));
    }

    // A change record for an unknown sit-and-go makes a row only with all
    // its fields and a status.
    void sitAndGoChangeRecords_data()
    {
        QTest::addColumn<bool>("listedBefore");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("listedAfter");
        // 0x03A0 holds all the fields a new row needs. 0x0320 is the same without 0x0080, the
        // level. In the last row the status is 0, but the flags name only the level, so the row is
        // kept.
        QTest::newRow("complete: made") << false << 0x03A0 << 1 << true;
        QTest::newRow("complete, status 0: not made") << false << 0x03A0 << 0 << false;
        QTest::newRow("without level: not made") << false << 0x0320 << 1 << false;
        QTest::newRow("players alone: not made") << false << 0x0020 << 1 << false;
        QTest::newRow("status 0: removed") << true << 0x0100 << 0 << false;
        QTest::newRow("status 2: kept") << true << 0x0100 << 2 << true;
        QTest::newRow("level: kept") << true << 0x0080 << 0 << true;
    }
    void sitAndGoChangeRecords()
    {
        QFETCH(bool, listedBefore);
        QFETCH(int, flags);
        QFETCH(int, status);
        QFETCH(bool, listedAfter);
        Select(2);
        QAbstractItemModelTester tester(Model(2), QAbstractItemModelTester::FailureReportingMode::QtTest);
        if (listedBefore)
            QVERIFY(Feed(SngChange(Sng(12, 700, 2))));
        SSng s = Sng(12, 700, 2);
        s.flags = quint16(flags);
        s.status = quint8(status);
        // Sent in the older SAG5 form, which no other test here uses, so both forms of the record
        // are covered.
        QVERIFY(Feed(SngChange(s, "SAG5")));
        QCOMPARE(SngRow(12) != nullptr, listedAfter);
    }

    // Level and players make the state, the level role and the status
    // comparator's value.
    void sitAndGoStates_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("levelRole");
        // Level 0 means waiting, whatever the number of players. From level 1 on, players make it
        // running and none make it finished, and a finished one gives 255 in place of its level 5.
        QTest::newRow("waiting, empty") << 0 << 0 << 0 << 0;
        QTest::newRow("waiting, filling") << 3 << 0 << 0 << 0;
        QTest::newRow("running") << 4 << 5 << 1 << 5;
        QTest::newRow("finished") << 0 << 5 << 2 << 255;
    }
    void sitAndGoStates()
    {
        QFETCH(int, players);
        QFETCH(int, level);
        QFETCH(int, state);
        QFETCH(int, levelRole);
        Select(2);
        QVERIFY(Feed(SngChange(Sng(13, 700, 6))));
        // The row starts with 6 players, and the change brings players and level only. The main
        // information id of 0 is not among its flags and is not taken over.
        SSng change = Sng(13, 0, quint8(players), quint8(level));
        change.flags = SngCurrentPlayers | SngLevel;
        QVERIFY(Feed(SngChange(change)));
        QCOMPARE(SngRow(13)->GetStatus(), state);
        QCOMPARE(SngRow(13)->data(CQMLSNGItem::RoleLevel).toInt(), levelRole);
    }

    // Sorting: missing players, buy-in broken by the fee, and the rows
    // filling up above the empty ones in both orders.
    void sitAndGoOrder_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<quint32>>("shown");
        // rows: 1 has 5 of 6, 2 has 2 of 6, 3 has 0 of 6, 4 runs (4 of 6).
        QTest::newRow("missing players, ascending") << 3 << int(Qt::AscendingOrder) << QList<quint32>{1, 4, 2, 3};
        // The missing players are 1, 4, 6 and 2 for rows 1 to 4, so descending would begin with
        // row 3. It is empty, though, and stays last in both orders.
        QTest::newRow("missing players, descending") << 3 << int(Qt::DescendingOrder) << QList<quint32>{2, 4, 1, 3};
        // Rows 1, 2 and 4 have the same buy-in of 500 and are ordered by their fees of 20, 50 and
        // 60; row 3 costs 900 and comes last in spite of the lowest fee.
        QTest::newRow("buy-in, ascending") << 4 << int(Qt::AscendingOrder) << QList<quint32>{1, 2, 4, 3};
    }
    void sitAndGoOrder()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QList<quint32>, shown);
        Select(2);
        CQMLSortFilterModel proxy(Model(2));
        proxy.setSorting(column, order);
        QVERIFY(Feed(SngChange(Sng(1, 701, 5))));
        QVERIFY(Feed(SngChange(Sng(2, 702, 2))));
        QVERIFY(Feed(SngChange(Sng(3, 703, 0))));
        // The last value is the level: 3 together with 4 players makes this the running one.
        QVERIFY(Feed(SngChange(Sng(4, 704, 4, 3))));
        // Equal buy-ins: the fee decides.
        QVERIFY(Feed(SngReply(
            {Info(701, "A", 500, 20), Info(702, "B", 500, 50), Info(703, "C", 900, 10), Info(704, "D", 500, 60)})));
        QCOMPARE(ShownOrder(proxy), shown);
    }

    // A name field of sixty bytes without a zero gives sixty characters.
    void sitAndGoNameField()
    {
        Select(2);
        QVERIFY(Feed(SngChange(Sng(14, 714, 1))));
        // The name fills the field completely, so the text after it must not become part of the
        // name.
        QVERIFY(Feed(SngReply({Info(714, QByteArray(SNGNameSize, 'x') + "more")}, "SGD5")));
        QCOMPARE(SngRow(14)->GetName(), QString(SNGNameSize, QLatin1Char('x')));
        // The second reply replaces the name of the same row, and the tab is taken out as it is
        // for tournaments.
        QVERIFY(Feed(SngReply({Info(714, "Tab\there")}, "SGD6")));
        QCOMPARE(SngRow(14)->GetName(), QStringLiteral("Tabhere"));
    }

    // Every prefix of every record, and each with bytes appended: none
    // crashes, a cut record changes nothing, only whole records apply.
    void everyPrefixOfEveryRecord_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("payload");
        // The length from which on the payload must take effect. One byte less has to leave things
        // as they were.
        QTest::addColumn<int>("wholeAt");
        STrn t = Trn(77);
        t.players = 5;
        QTest::newRow("TRN6") << 3 << TrnChange(t) << TrnChange(t).size();
        // Uses the size of the TRN6 packet, because both versions have the same length and differ
        // only in the tag.
        QTest::newRow("TRN5") << 3 << TrnChange(t, "TRN5") << TrnChange(t).size();
        // The 5 are the four letters of the tag and one byte before the first record. With one
        // record in the packet, the first whole record is also the last.
        QTest::newRow("TRD5") << 3 << TrnReply({Info(77, "Whole")}, "TRD5") << 5 + TournamentRecordSizeV5;
        QTest::newRow("TRD6") << 3 << TrnReply({Info(77, "Whole")}, "TRD6") << 5 + TournamentRecordSizeV6;
        QTest::newRow("SAG6") << 2 << SngChange(Sng(77, 777, 2)) << SngChange(Sng(77, 777, 2)).size();
        QTest::newRow("SGD5") << 2 << SngReply({Info(777, "Whole")}, "SGD5") << 5 + SNGRecordSizeV5;
        QTest::newRow("SGD6") << 2 << SngReply({Info(777, "Whole")}, "SGD6") << 5 + SNGRecordSizeV6;
    }
    void everyPrefixOfEveryRecord()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, payload);
        QFETCH(int, wholeAt);
        // TRD and SGD are replies with main information; TRN and SAG are change records, which
        // make the row themselves.
        const bool reply = payload.startsWith("TRD") || payload.startsWith("SGD");
        Select(quint8(kind));
        // Begins with an empty packet and goes three bytes past the full one. For a payload of 20
        // bytes, n runs from 0 to 23, and the last three rounds add one, two and three bytes.
        for (int n = 0; n <= payload.size() + 3; ++n) {
            QByteArray part = payload.left(n);
            if (n > payload.size())
                part += QByteArray(n - payload.size(), '\x7F');
            // The start marker removes the row of the round before, so each length starts with an
            // empty list.
            QVERIFY(Feed(kind == 3 ? "LDELTRN6" : "LDELSAG6"));
            // A reply can only be seen on a listed row, so one is made first, without main
            // information.
            if (reply)
                QVERIFY(Feed(kind == 3 ? TrnChange(Trn(77)) : SngChange(Sng(77, 777, 2))));
            // The result is left unchecked on purpose: whether a cut packet is taken or refused is
            // not the point here, only what it does to the rows.
            Feed(part);
            const bool whole = n >= wholeAt;
            if (reply) {
                const bool valid = kind == 3 ? TrnRow(77)->IsMainInfoValid() : SngRow(77)->IsMainInfoValid();
                QCOMPARE(valid, whole);
            } else {
                QCOMPARE(Model(quint8(kind))->rowCount(), whole ? 1 : 0);
            }
            // A cut reply must not leave its transaction open, or later writes would end up inside
            // it.
            QVERIFY(!CLobbyListDB::GetInstance()->IsTransactionRunning());
            // The caches are emptied in each round. Once a whole reply has been stored, the row of
            // the next round would otherwise be valid from the cache, and the check would pass
            // without the reply being read.
            QVERIFY(CLobbyListDB::GetInstance()->Delete(QStringLiteral("tbl_tournmaininfo"), {}));
            QVERIFY(CLobbyListDB::GetInstance()->Delete(QStringLiteral("tbl_sngmaininfo"), {}));
        }
    }
};

QTEST_MAIN(TestQmlTrnLists)
#include "tst_qmltrnlists.moc"
