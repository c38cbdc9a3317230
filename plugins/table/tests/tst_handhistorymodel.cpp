/*
 * Checks three stages of a played hand: its fixed-size byte record, the database row that carries
 * the record as Base64, and the capped list of hands kept for a table. Records come from
 * MakeRecord(), go through CHandHistoryReader to bytes and back, or go into the store through
 * StoreRow(), from where a new model loads them for the logged-in user. Clock, settings, user,
 * saver and store are shared by the test functions, so initTestCase() freezes the clock and turns
 * saving off, and cleanup() drops the models, logs out and empties the table.
 */
#include "CCasinoTime.h"
#include "CHandHistoryDB.h"
#include "CHandHistoryModel.h"
#include "CHandHistoryReader.h"
#include "CHandHistorySaver.h"
#include "CSettings.h"
#include "CTableFixture.h"
#include "CUserInfo.h"
#include "CWireWriter.h"
#include "HandHistoryRecords.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace HandHistoryRecords;
using Model = CHandHistoryModel;

namespace {
constexpr quint32 TableID = 4711;
constexpr quint32 Now = 1800000000;

// A record of 928 bytes becomes 1240 characters: 309 groups of three bytes, and one last byte
// padded with two equals signs.
QByteArray Base64Of(const Model::SHandHistoryGame& r)
{
    return CHandHistoryReader::ToBytes(r).toBase64();
}

// Game id 7 is the row's own column and differs from the id inside the records used here, which is
// 5. The expected log lines name hand 7, so a refusal is reported under the column's id.
QHash<QString, QVariant> Row(const QByteArray& data, const QString& version = QStringLiteral("1"),
                             const QString& text = QStringLiteral("hand\n"))
{
    return {{QStringLiteral("PHH_iGameID"), QStringLiteral("7")},
            {QStringLiteral("PHH_iHistoryVersion"), version},
            {QStringLiteral("PHH_cHistoryText"), text},
            {QStringLiteral("PHH_cHistoryData"), QString::fromLatin1(data)}};
}
} // namespace

// The per-table list of hands, the stored record read back, and the reload
// of a table's recent hands from the store.
class TestHandHistoryModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void recordBytes_data();
    void recordBytes();
    void recordRoundTrip();
    void storedRowPrefixes();
    void storedRowBadFields_data();
    void storedRowBadFields();
    void navigation_data();
    void navigation();
    void heldHandsKeepTheirAddress();
    void ownHandsGoToTheSaver_data();
    void ownHandsGoToTheSaver();
    void reload();
    void reloadSkipsBadRows();
    void reloadBeforeTheClockPassedTenMinutes();

private:
    void StoreRow(const QString& user, quint32 gameId, quint32 tableId, quint32 time, const QByteArray& data,
                  const QString& version = QStringLiteral("1"));

    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

void TestHandHistoryModel::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
    CCasinoTime* clock = CCasinoTime::GetInstance();
    // Stopped before the time is set; a running clock could move on in between, and the comparison
    // below and the age limits of the reload tests would no longer be exact.
    clock->SetTicking(false);
    clock->SetTimeUTCServer(Now);
    QCOMPARE(clock->GetTimeUTC(), Now);
    // Rows go to the store only when the test writes them.
    CSettings::GetInstance()->SetSaveHandHistory(false, nullptr, false);
}

// The saver writes its queue when destroyed, so it goes while the store is still there. No event
// loop runs here, hence the explicit delivery of pending deferred deletes before the environment
// goes.
void TestHandHistoryModel::cleanupTestCase()
{
    Model::DestroyInstances();
    CHandHistorySaver::DestroyInstance();
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_pEnv.reset();
}

// Runs after each test function and each data row. A model reads the store when it is created, so
// one left over would carry its hands into the next test. The rows are deleted last, after
// anything the steps before may still write.
void TestHandHistoryModel::cleanup()
{
    Model::DestroyInstances();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    QVERIFY(CHandHistoryDB::GetInstance()->Exec(QStringLiteral("DELETE FROM ") + CHandHistoryDB::strTableName));
}

// Bypasses the saver, so that a test can choose user, time, version and data freely. A failed
// QVERIFY returns from this helper only; the caller goes on with the failure recorded.
void TestHandHistoryModel::StoreRow(const QString& user, quint32 gameId, quint32 tableId, quint32 time,
                                    const QByteArray& data, const QString& version)
{
    QHash<QString, QVariant> values{{QStringLiteral("PHH_cUser"), user},
                                    {QStringLiteral("PHH_iGameID"), gameId},
                                    {QStringLiteral("PHH_iTableID"), tableId},
                                    {QStringLiteral("PHH_iTimestamp"), time},
                                    {QStringLiteral("PHH_iHistoryVersion"), version},
                                    {QStringLiteral("PHH_cHistoryText"), QStringLiteral("hand %1\n").arg(gameId)},
                                    {QStringLiteral("PHH_cHistoryData"), QString::fromLatin1(data)}};
    QVERIFY(CHandHistoryDB::GetInstance()->Insert(CHandHistoryDB::strTableName, values));
}

// Pins the layout: 88 bytes for the game, then ten seats of 84 bytes, 928 in all. Seat n starts at
// 88 + n * 84, so seat 1's name is at 172 and its winnings, 24 bytes into the seat, at 196. A
// moved field would make rows stored earlier read wrongly.
void TestHandHistoryModel::recordBytes_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    // Numbers are little-endian: 4711 is 0x1267 and is stored as 67 12 00 00.
    QTest::newRow("table id") << 0 << QByteArray::fromHex("67120000");
    // Twenty characters fill the field to its end, so reading has to stop at the field's length
    // and not at a zero.
    QTest::newRow("full table name, no terminator") << 4 << QByteArray("Twenty Chars Table 1");
    QTest::newRow("tournament id") << 24 << QByteArray(4, '\0');
    QTest::newRow("limit, table, money type, game tag") << 28 << QByteArray("NRDHOLD");
    QTest::newRow("rotation, seat count, button, zeros") << 35 << QByteArray::fromHex("0002010000");
    QTest::newRow("stakes and blinds") << 40 << QByteArray::fromHex("c80000009001000064000000c8000000");
    QTest::newRow("game id") << 56 << QByteArray::fromHex("15cd5b07");
    QTest::newRow("rake") << 76 << QByteArray::fromHex("0f000000");
    QTest::newRow("board and zeros") << 80 << QByteArray::fromHex("000d1a27ff000000");
    QTest::newRow("seat 0 name") << 88 << QByteArray("alice\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20);
    QTest::newRow("seat 0 money, won, state, avatar") << 108 << QByteArray::fromHex("e80300002c0100008100" "0000");
    QTest::newRow("seat 0 cards, exchanges") << 120 << QByteArray::fromHex("0102ffffffffff000000" "0000");
    QTest::newRow("seat 1 name") << 172 << QByteArray("bob\0", 4);
    QTest::newRow("seat 1 won, bad beat") << 196 << QByteArray::fromHex("00000000");
    QTest::newRow("seats 2 to 9 zero") << 256 << QByteArray(8 * 84, '\0');
}

void TestHandHistoryModel::recordBytes()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    const QByteArray record = CHandHistoryReader::ToBytes(MakeRecord(123456789));
    QCOMPARE(record.size(), 928);
    QCOMPARE(record.mid(offset, bytes.size()).toHex(), bytes.toHex());
}

void TestHandHistoryModel::recordRoundTrip()
{
    Model::SHandHistoryGame original = MakeRecord(99);
    original.seats[1].badBeated = 1;
    original.seats[0].exchangeCounts[2] = 3;
    // 4321 needs more than one byte, and the bits set below are the highest and the lowest of 32,
    // so a field read too narrow or with its bytes swapped changes the record.
    original.seats[0].winningChances[8] = 4321;
    original.tableConfigBits = 0x80000001;
    // Fills the nickname without a terminating zero; a copy of 21 bytes would put the literal's
    // zero into the next field.
    std::memcpy(original.seats[1].nickname, "NameOfTwentyLetters!", 20);
    Model::SHandHistoryGame back;
    QString error;
    QVERIFY2(CHandHistoryReader::Read(CHandHistoryReader::ToBytes(original), back, &error), qPrintable(error));
    QVERIFY(SameRecord(original, back));
    QCOMPARE(CHandHistoryReader::TableName(back), QStringLiteral("Twenty Chars Table 1"));
    QCOMPARE(CHandHistoryReader::Nickname(back.seats[0]), QStringLiteral("alice"));
    QCOMPARE(CHandHistoryReader::GameCode(back), QStringLiteral("HOLD"));
    QCOMPARE(CHandHistoryReader::Nickname(back.seats[1]), QStringLiteral("NameOfTwentyLetters!"));
}

void TestHandHistoryModel::storedRowPrefixes()
{
    // Every cut of the stored data is refused; only the whole row is taken.
    const QByteArray data = Base64Of(MakeRecord(5));
    QCOMPARE(data.size(), Model::StoredDataLength);
    // The cuts at 1238 and 1239 characters lose only padding: 1238 * 6 bits still hold all 928
    // bytes, and Qt's decoder accepts missing padding. Refusing them takes a check of the stored
    // text's length, not just of the decoded size.
    for (int length = 0; length < data.size(); ++length) {
        Model::SHandHistoryInfo hand;
        // One log line per refused row.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^stored hand 7 skipped: ")));
        QVERIFY2(!Model::HandFromRow(Row(data.left(length)), hand), qPrintable(QString::number(length)));
        QVERIFY(SameRecord(hand.record, Model::EmptyGame()));
    }
    const QByteArray raw = CHandHistoryReader::ToBytes(MakeRecord(5));
    for (int length = 0; length < raw.size(); ++length) {
        Model::SHandHistoryGame record;
        QVERIFY(!CHandHistoryReader::Read(raw.left(length), record));
    }
    QVERIFY(!CHandHistoryReader::Read(raw + QByteArray(3, 'x'), *std::make_unique<Model::SHandHistoryGame>()));
    Model::SHandHistoryInfo hand;
    QVERIFY(Model::HandFromRow(Row(data), hand));
    QCOMPARE(hand.record.gameId, 5u);
    QCOMPARE(hand.text, QStringLiteral("hand\n"));
}

// Offset -1 leaves the record as it is. The others count in the raw record, before Base64, with
// seat fields written as 88 + seat * 84 + place in the seat.
void TestHandHistoryModel::storedRowBadFields_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("taken");
    QTest::newRow("valid") << -1 << 0 << "1" << true;
    QTest::newRow("version 2") << -1 << 0 << "2" << false;
    QTest::newRow("empty version") << -1 << 0 << "" << false;
    QTest::newRow("seat count 10") << 36 << 10 << "1" << true;
    QTest::newRow("seat count 11") << 36 << 11 << "1" << false;
    QTest::newRow("seat count 200") << 36 << 200 << "1" << false;
    // The button is checked against the ten seat places, not against this record's seat count of
    // 2: seat 9 passes and 10 does not, while 255 means no button.
    QTest::newRow("button 9") << 37 << 9 << "1" << true;
    QTest::newRow("button none") << 37 << 255 << "1" << true;
    QTest::newRow("button 10") << 37 << 10 << "1" << false;
    QTest::newRow("board card 51") << 84 << 51 << "1" << true;
    QTest::newRow("board card 52") << 84 << 52 << "1" << false;
    QTest::newRow("seat card 77") << 88 + 32 << 77 << "1" << false;
    // Byte 882 is the seventh card of seat 9. With a seat count of 2 the seat is unused, yet its
    // cards are still checked.
    QTest::newRow("last seat's last card 254") << 88 + 9 * 84 + 38 << 254 << "1" << false;
    // Byte 107 is the last of seat 0's name field, behind the zero that ends "alice"; leftovers
    // there are allowed and stay out of the nickname.
    QTest::newRow("bytes after the name's zero") << 88 + 19 << int('z') << "1" << true;
}

void TestHandHistoryModel::storedRowBadFields()
{
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(QString, version);
    QFETCH(bool, taken);
    QByteArray raw = CHandHistoryReader::ToBytes(MakeRecord(5));
    if (offset >= 0)
        raw[offset] = char(value);
    Model::SHandHistoryInfo hand;
    if (!taken)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^stored hand 7 skipped: ")));
    QCOMPARE(Model::HandFromRow(Row(raw.toBase64(), version), hand), taken);
    if (taken && offset == 88 + 19)
        QCOMPARE(CHandHistoryReader::Nickname(hand.record.seats[0]), QStringLiteral("alice"));
}

// The moves are values of ENavType: 0 stays, 1 goes to the oldest hand, 2 one older, 3 one newer,
// 4 to the newest. A step beyond either end stays where it is. A game id that is not held counts
// as the newest hand and then moves: from 99, one older gives 20, as the newest is 30.
void TestHandHistoryModel::navigation_data()
{
    QTest::addColumn<quint32>("gameId");
    QTest::addColumn<int>("move");
    QTest::addColumn<quint32>("reached");
    QTest::newRow("held, none") << 20u << 0 << 20u;
    QTest::newRow("not held, none: newest") << 99u << 0 << 30u;
    QTest::newRow("not held, older") << 99u << 2 << 20u;
    QTest::newRow("game id 0, newest") << 0u << 4 << 30u;
    QTest::newRow("oldest") << 20u << 1 << 10u;
    QTest::newRow("older") << 20u << 2 << 10u;
    QTest::newRow("older from the oldest") << 10u << 2 << 10u;
    QTest::newRow("newer") << 10u << 3 << 20u;
    QTest::newRow("newer from the newest") << 30u << 3 << 30u;
    QTest::newRow("newest") << 10u << 4 << 30u;
}

void TestHandHistoryModel::navigation()
{
    QFETCH(quint32, gameId);
    QFETCH(int, move);
    QFETCH(quint32, reached);
    Model* model = Model::GetInstance(TableID);
    QVERIFY(model->GetHandHistoryInfo(gameId, Model::ENavType(move)) == nullptr);
    for (quint32 id : {10u, 20u, 30u})
        model->AppendHistory(MakeRecord(id), QString(), 0, false);
    const Model::SHandHistoryInfo* hand = model->GetHandHistoryInfo(gameId, Model::ENavType(move));
    QVERIFY(hand);
    QCOMPARE(hand->record.gameId, reached);
    // Not a value the call gives, since -1 already means not held, so a call that leaves index
    // unwritten is noticed.
    int index = -2;
    int count = 0;
    model->GetNavigationValues(reached, index, count);
    QCOMPARE(count, 3);
    QCOMPARE(index, int(reached / 10 - 1));
    model->GetNavigationValues(99, index, count);
    QCOMPARE(index, -1);
    QCOMPARE(model->FindGameIDHistoryNumber(99), -1);
}

// A caller may keep a pointer to a hand while others come and go, so storage that shifts or
// reallocates its elements, as a vector does, would break this. 51 hands are appended; with room
// for 50, hand 1 goes and hand 2 must stay in place.
void TestHandHistoryModel::heldHandsKeepTheirAddress()
{
    Model* model = Model::GetInstance(TableID);
    model->AppendHistory(MakeRecord(1), QStringLiteral("first"), 0, false);
    model->AppendHistory(MakeRecord(2), QStringLiteral("second"), 0, false);
    const Model::SHandHistoryInfo* second = model->GetHandHistoryInfo(2, Model::NT_None);
    // Forty-nine more: the first is dropped, the second is now the oldest.
    for (quint32 id = 3; id <= 51; ++id)
        model->AppendHistory(MakeRecord(id), QString(), 0, false);
    QCOMPARE(model->GetCount(), Model::MaxGames);
    QCOMPARE(model->FindGameIDHistoryNumber(1), -1);
    QCOMPARE(model->GetHandHistoryInfo(0, Model::NT_First), second);
    QCOMPARE(second->text, QStringLiteral("second"));
}

// A hand is queued for the store only if the user was dealt in and saving is on. The list takes it
// in each case, as the one change signal shows.
void TestHandHistoryModel::ownHandsGoToTheSaver_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("setting");
    QTest::addColumn<int>("queued");
    QTest::newRow("own, saving on") << true << true << 1;
    QTest::newRow("own, saving off") << true << false << 0;
    QTest::newRow("not dealt in") << false << true << 0;
}

void TestHandHistoryModel::ownHandsGoToTheSaver()
{
    QFETCH(bool, own);
    QFETCH(bool, setting);
    QFETCH(int, queued);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("alice"));
    CSettings::GetInstance()->SetSaveHandHistory(setting, nullptr, false);
    CHandHistorySaver* saver = CHandHistorySaver::GetInstance();
    QCOMPARE(saver->GetQueuedCount(), 0);
    Model* model = Model::GetInstance(TableID);
    QSignalSpy changed(model, &Model::signal_GamesChanged);
    model->AppendHistory(MakeRecord(8), QStringLiteral("hand 8\n"), Now, own);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(saver->GetQueuedCount(), queued);
    QCOMPARE(saver->GetMaxSaveTimer().isActive(), queued > 0);
    CHandHistorySaver::DestroyInstance(); // writes the queue
    CSettings::GetInstance()->SetSaveHandHistory(false, nullptr, false);
}

void TestHandHistoryModel::reload()
{
    // A nick with both kinds of quote has to match its own rows exactly. Cut at the double quote
    // it would read o and bring in hand 60, which is another user's.
    const QString nick = QStringLiteral("o\"neil'x");
    for (quint32 id : {30u, 10u, 20u})
        StoreRow(nick, id, TableID, Now - 60, Base64Of(MakeRecord(id)));
    StoreRow(nick, 40, TableID, Now - 600, Base64Of(MakeRecord(40)));       // ten minutes ago: too old
    StoreRow(nick, 50, TableID + 1, Now - 5, Base64Of(MakeRecord(50)));     // another table
    StoreRow(QStringLiteral("o"), 60, TableID, Now, Base64Of(MakeRecord(60))); // another user
    StoreRow(QStringLiteral("x\" OR \"1\"=\"1"), 70, TableID, Now, Base64Of(MakeRecord(70)));

    QVERIFY(!Model::HasGames(TableID));
    Model* model = Model::GetInstance(TableID);
    QVERIFY(model->IsEmpty()); // nobody logged in
    // Loading happens when a model is created, so the empty one has to go before the login can
    // bring any hands.
    Model::DestroyInstance(TableID);

    CUserInfo::GetInstance()->SetLoggedIn(nick);
    model = Model::GetInstance(TableID);
    QCOMPARE(model->GetCount(), 3);
    QList<quint32> ids;
    for (const Model::SHandHistoryInfo& hand : model->GetGames()) {
        ids << hand.record.gameId;
        QCOMPARE(hand.startTime, 0u);
        QVERIFY(!hand.ownHand);
    }
    QCOMPARE(ids, (QList<quint32>{10, 20, 30}));
    QCOMPARE(model->GetGames().back().text, QStringLiteral("hand 30\n"));
    // Table id 0 takes in other tables: 10, 20 and 30 plus hand 50. Age limit and user still
    // apply.
    QCOMPARE(Model::LoadHandHistory(0).size(), 4);
}

void TestHandHistoryModel::reloadSkipsBadRows()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("alice"));
    QByteArray bad = CHandHistoryReader::ToBytes(MakeRecord(2));
    bad[36] = char(200);
    StoreRow(QStringLiteral("alice"), 1, TableID, Now, Base64Of(MakeRecord(1)));
    StoreRow(QStringLiteral("alice"), 2, TableID, Now, bad.toBase64());
    StoreRow(QStringLiteral("alice"), 3, TableID, Now, Base64Of(MakeRecord(3)), QStringLiteral("2"));
    StoreRow(QStringLiteral("alice"), 4, TableID, Now, QByteArray());
    StoreRow(QStringLiteral("alice"), 5, TableID, Now, Base64Of(MakeRecord(5)));
    QTest::ignoreMessage(QtWarningMsg, "stored hand 3 skipped: version 2");
    QTest::ignoreMessage(QtWarningMsg, "stored hand 2 skipped: seat count 200");
    Model* model = Model::GetInstance(TableID);
    QCOMPARE(model->GetCount(), 2);
    QCOMPARE(model->GetGames().front().record.gameId, 1u);
    QCOMPARE(model->GetGames().back().record.gameId, 5u);
}

void TestHandHistoryModel::reloadBeforeTheClockPassedTenMinutes()
{
    CCasinoTime* clock = CCasinoTime::GetInstance();
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("alice"));
    StoreRow(QStringLiteral("alice"), 1, TableID, 100, Base64Of(MakeRecord(1)));
    // Ten minutes before 300 lies below zero, which a quint32 cannot hold; 300 - 600 would wrap to
    // 4294966996. The expected result is an empty model, though the row is only 200 seconds old.
    clock->SetTimeUTCServer(300);
    QCOMPARE(clock->GetTimeUTC(), 300u);
    QVERIFY(Model::GetInstance(TableID)->IsEmpty());
    clock->SetTimeUTCServer(Now);
}

QTEST_MAIN(TestHandHistoryModel)
#include "tst_handhistorymodel.moc"
