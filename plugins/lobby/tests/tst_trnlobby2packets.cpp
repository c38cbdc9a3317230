// The second-generation lobby's tournament replies through the plug-in's own
// routing: what "TRI2" and "TDIA" write into a tournament's model (and that a
// reply cut short writes nothing), the replies that only show or open
// something, and the registration and prize dialogs the replies reach.
#include "CCasinoTime.h"
#include "CListModel.h"
#include "CPokerLobbyInterface.h"
#include "CTrnLobbyActive.h"
#include "CTrnLobbyController.h"
#include "CTrnLobbyDataController.h"
#include "CTrnLobbyModel.h"
#include "CTrnLobbyPacketController.h"
#include "CTrnPrizeInfoController.h"
#include "CTrnRegistrationController.h"
#include "CTrnWidgetModel.h"
#include "CUserInfo.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "TrnLobbyFixtures.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace LobbyTestSetup;
using namespace TrnLobbyFixtures;

namespace {
// The clock installed by initTestCase() returns this value from then on, so a time such as Now +
// 600 stays exactly ten minutes ahead however slowly the tests run.
constexpr quint32 Now = 1000000;
// Default tournament for Model() and Feed(), and the id that Tri2() and Tpsr() write into their
// payloads. A test about another tournament has to change both the payload and the target.
constexpr quint32 Trn = 7;

// "TRI2" for tournament 7 with the mask and the fields after it.
QByteArray Tri2(quint32 mask, const QByteArray& fields = QByteArray())
{
    // The head is 12 bytes: tag, tournament id at offset 4, mask at offset 8. Other tests rely on
    // these offsets: mid(12) leaves the bare fields, mid(4) drops the tag, and replace(4, 4, ...)
    // swaps the id. The caller must pass the fields in the order the reader takes them, which is
    // not the order of the mask bits.
    return CWireWriter().WriteTag("TRI2").WriteU32(Trn).WriteU32(mask).WriteBytes(fields).Data();
}

// Every value property of a model and every label's text.
QVariantList Snapshot(const CTrnLobbyModel& model)
{
    // The values stand in property order, so two snapshots can be compared with == as long as both
    // come from this function.
    QVariantList values;
    const QMetaObject& meta = CTrnLobbyDataModel::staticMetaObject;
    // Starting at propertyOffset() leaves out what the base classes declare, such as objectName. A
    // property added to the data model joins the comparison without a change here.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QVariant value = meta.property(i).read(&model);
        // A label is read through to its text and visibility, because its pointer stays the same
        // when the text changes and would hide the difference. Properties holding other objects,
        // such as dialogs, are left out, so tests about those look at them directly.
        if (auto* item = qobject_cast<CModelTranslationItem*>(value.value<QObject*>()))
            values << item->GetTranslatedText() << item->IsVisible();
        else if (!value.value<QObject*>())
            values << value;
    }
    return values;
}

using TPropertyMap = QMap<QString, QVariant>;

// One entry of a TPSR payload. Tpsr() writes it as two 16-bit numbers, a signed 32-bit amount and
// a zero byte, 9 bytes in total.
struct SPrize
{
    quint16 first;
    quint16 last;
    qint32 amount;
};

// Builds a head of 4 + 4 + 2 + 4 + 1 + 1 + 2 + 2 + 1 = 21 bytes, the last being the number of
// entries, then 9 bytes an entry. Two entries give 39 bytes. The count is a single byte, so a list
// of more than 255 entries would not be described correctly.
QByteArray Tpsr(const QList<SPrize>& entries)
{
    CWireWriter w;
    w.WriteTag("TPSR")
        .WriteU32(Trn)
        .WriteU16(120)
        .WriteU32(654321)
        .WriteU8('R')
        .WriteU8(1)
        .WriteU16(33)
        .WriteU16(44)
        .WriteU8(quint8(entries.size()));
    for (const SPrize& e : entries)
        w.WriteU16(e.first).WriteU16(e.last).WriteI32(e.amount).WriteU8(0);
    return w.Data();
}
} // namespace

// Feeds hand-built replies to a lobby opened once for the whole run and looks at the models,
// message boxes and sent events that result. Qt Test runs the private slots as tests, with init()
// and cleanup() around each test row, so a row starts from a freshly started fixture and an empty
// spy.
class TestTrnLobby2Packets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // A slot whose name ends in _data fills the table for the slot of the same name without the
    // ending, which then runs once per row. The two names must be changed together.
    void infoChange_data();
    void infoChange();
    void detailedInfo();
    void everyPrefixChangesNothing_data();
    void everyPrefixChangesNothing();
    void statusAloneAnnounced();
    void replyTextsFollowOnce_data();
    void replyTextsFollowOnce();
    void repliesWithoutModel_data();
    void repliesWithoutModel();
    void listDeleteChangesNothing();
    void playerTable();
    void isPlayerIn_data();
    void isPlayerIn();
    void playerInfo_data();
    void playerInfo();
    void takeSeat_data();
    void takeSeat();
    void prizeDialogReplaced();
    void registrationDialogReused();
    void registrationDialogClosedUnderWay();
    void panelSwitchesWhenComplete();
    void panelAbandonedChoices_data();
    void panelAbandonedChoices();
    void focusTimer_data();
    void focusTimer();
    void focusTopPlayers();
    void focusCleared();
    void focusStream();

private:
    // Fetches the model and enters this test object as its user; a model that does not exist yet
    // is made by the call. To find out whether one exists, use IsModel() instead.
    CTrnLobbyModel* Model() { return m_Fixture.Lobby()->GetTrnDataController()->GetModel(Trn, this); }
    CTrnLobbyDataController* Registry() { return m_Fixture.Lobby()->GetTrnDataController(); }
    // Sends the payload through the lobby's own routing rather than straight to the packet
    // controller. The target is the event's tournament id and is separate from the id inside the
    // payload.
    void Feed(const QByteArray& payload, quint32 target = Trn)
    {
        m_Fixture.Lobby()->RouteEvent(Reply(payload, target));
    }

    // Opened in initTestCase() and closed in cleanupTestCase(); init() and cleanup() start and
    // stop it in between.
    CLobbyFixture m_Fixture;
    // Records what the lobby sends out. It is made anew for each test row, and tests clear it when
    // they want to count just the effect of the next step.
    std::unique_ptr<QSignalSpy> m_pSent;
};

void TestTrnLobby2Packets::initTestCase()
{
    // The real clock is replaced before the fixture opens, so whatever reads the time during
    // opening already gets the fixed one. A zero UTC offset keeps time texts independent of the
    // machine's time zone.
    CCasinoTime::SSystemClock clock;
    clock.utcNow = [] { return qint64(Now); };
    clock.utcOffsetSeconds = [] { return 0; };
    CCasinoTime::SetSystemClock(clock);
    // Registration by name lets the meta-object system carry the type through properties and
    // signal spies.
    qRegisterMetaType<GlobalDefines::MoneyValue>("GlobalDefines::MoneyValue");
    // A failure here makes Qt Test skip the test functions, so none of them has to check that the
    // lobby opened.
    QVERIFY(m_Fixture.Open());
    // With ticking off, the casino time does not advance things by itself between two snapshots of
    // a model.
    CCasinoTime::GetInstance()->SetTicking(false);
}

void TestTrnLobby2Packets::init()
{
    // The spy is attached after Start(), so events sent while the lobby starts are not counted as
    // a test's own.
    m_Fixture.Start();
    m_pSent.reset(new QSignalSpy(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent));
}

void TestTrnLobby2Packets::cleanup()
{
    // The spy goes first because it is connected to the lobby that is about to stop. Boxes are
    // closed next, since a box left open would be found by the following test's ShownMessageBox().
    m_pSent.reset();
    CloseMessageBoxes();
    CTrnLobbyController::DestroyInstances();
    m_Fixture.Stop();
    // Several focus tests leave the CTrnLobbyActive instance standing. This check shows that the
    // teardown removed it, so its tournament id cannot leak into the next test.
    QVERIFY(!CTrnLobbyActive::IsExisting());
}

void TestTrnLobby2Packets::cleanupTestCase()
{
    m_Fixture.Close();
}

// The expected map names just the properties a row is about; infoChange() does not look at the
// others. Each row also expects the model to become complete, which infoChange() checks itself.
void TestTrnLobby2Packets::infoChange_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<TPropertyMap>("expected");

    // A mask without bits brings no fields, yet the 12 bytes are a whole reply and still mark the
    // model as complete.
    QTest::newRow("mask 0: complete") << Tri2(0) << TPropertyMap{{"bInit", true}};
    // Enumerations and letters are listed as int because infoChange() compares everything but
    // strings as whole numbers.
    QTest::newRow("the block") << Tri2Block()
                               << TPropertyMap{{"eGameType", int(Globals::GetGameType(QStringLiteral("OMNM")))},
                                               {"eLimitType", int('P')},
                                               {"mtMoneyType", int('R')},
                                               {"ulStartTime", 5000u},
                                               {"ulRegStartTime", 4000u},
                                               {"ulRegEndTime", 4900u},
                                               {"ucSeatAvailTime", 5},
                                               {"ucMinBetweenBreak", 55},
                                               {"ucBreakLength", 6},
                                               {"mvBuyIn", 1000u},
                                               {"mvFee", 100u},
                                               {"usMaxPlayersValue", 100},
                                               {"usMinPlayersValue", 8},
                                               {"ucTournType", 2},
                                               {"bInit", true}};
    // The prize pool after the status, the counts after the add-on's end.
    QTest::newRow("prize pool and add-on end")
        << Tri2(0x80 | 0x2000000, CWireWriter().WriteU32(123456).WriteU32(Now + 600).WriteU16(7).WriteU16(9).Data())
        << TPropertyMap{
               {"mvPrizePool", 123456u}, {"ulAddonEndTime", Now + 600}, {"usRebuyCount", 7}, {"usAddonCount", 9}};
    // The two bits bring eight bytes, of which the first four must be read and dropped. If they
    // were not skipped, mvNextSmallBlind would hold 0xdeadbeef instead of 250; mvSmallBlind is
    // listed to show that the dropped value does not land there.
    QTest::newRow("four skipped bytes") << Tri2(0x1000 | 0x2000,
                                                CWireWriter().WriteU32(0xdeadbeef).WriteU32(250).Data())
                                        << TPropertyMap{{"mvNextSmallBlind", 250u}, {"mvSmallBlind", 0u}};
    // The length in front decides, not the bytes that follow: 5 takes "Weekl" out of the 14 bytes
    // of "Weekly Special", and the other 9 are ignored.
    QTest::newRow("description of 5") << Tri2(0x400000, CWireWriter().WriteU16(5).WriteBytes("Weekly Special").Data())
                                      << TPropertyMap{{"strDesc", QStringLiteral("Weekl")}};
    // The add-on end has the higher bit but comes first on the wire. Bit 0x80 is not set, so no
    // rebuy and add-on counts stand in between, and the 3 right after the time is the
    // description's length.
    QTest::newRow("description after the add-on end")
        << Tri2(0x400000 | 0x2000000, CWireWriter().WriteU32(Now + 90).WriteU16(3).WriteBytes("abc").Data())
        << TPropertyMap{{"ulAddonEndTime", Now + 90}, {"strDesc", QStringLiteral("abc")}};
    QTest::newRow("status and players") << Tri2(0x8 | 0x10 | 0x40,
                                                CWireWriter().WriteU16(120).WriteU16(88).WriteU8(4).Data())
                                        << TPropertyMap{
                                               {"usTotalPlayers", 120}, {"usRemainingPlayers", 88}, {"ucStatus", 4}};
    // Seven bits bring one byte and six 32-bit values, 25 bytes in all. The numbers all differ, so
    // two fields read in the wrong order would show up.
    QTest::newRow("blinds and stacks")
        << Tri2(0x100 | 0x200 | 0x400 | 0x800 | 0x80000 | 0x100000 | 0x200000, CWireWriter()
                                                                                   .WriteU8(6)
                                                                                   .WriteU32(50)
                                                                                   .WriteU32(5)
                                                                                   .WriteU32(100)
                                                                                   .WriteU32(300)
                                                                                   .WriteU32(9000)
                                                                                   .WriteU32(2500)
                                                                                   .Data())
        << TPropertyMap{{"ucLevel", 6},       {"mvSmallBlind", 50u},     {"mvAnte", 5u},
                        {"mvStakeLow", 100u}, {"mvSmallestStack", 300u}, {"mvLargestStack", 9000u},
                        {"mvAvgStack", 2500u}};
    // One of the two closing flags is sent as 2 and still has to read as true. The player flag of
    // "IPIT" is stricter: there 2 does not count as 1.
    QTest::newRow("flags and times")
        << Tri2(0x2 | 0x4 | 0x20 | 0x10000 | 0x20000 | 0x40000 | 0x800000 | 0x1000000, CWireWriter()
                                                                                           .WriteU32(Now - 5)
                                                                                           .WriteU8(1)
                                                                                           .WriteU16(3)
                                                                                           .WriteU32(Now + 60)
                                                                                           .WriteU32(Now + 900)
                                                                                           .WriteU32(Now + 1200)
                                                                                           .WriteU8(2)
                                                                                           .WriteU8(1)
                                                                                           .Data())
        << TPropertyMap{{"ulEndTime", Now - 5},         {"bLateRegistrationAllowed", true}, {"usCurTables", 3},
                        {"ulNextBlindsTime", Now + 60}, {"ulNextBreakTime", Now + 900},     {"ulBreakEnd", Now + 1200},
                        {"bRebuyAvailable", true},      {"bPrizeAvailable", true}};
}

void TestTrnLobby2Packets::infoChange()
{
    QFETCH(QByteArray, payload);
    QFETCH(TPropertyMap, expected);
    CTrnLobbyModel* model = Model();
    // The model must start incomplete, or the check after Feed() would prove nothing about the
    // reply.
    QVERIFY(!model->GetInit());
    Feed(payload);
    QVERIFY(model->GetInit());
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        // The property is looked up by name at run time, so a misspelt or renamed one gives an
        // invalid value. The check below then fails with the name instead of comparing a zero.
        const QVariant value = model->property(it.key().toLatin1().constData());
        QVERIFY2(value.isValid(), qPrintable(it.key()));
        // The table's types differ from those of the properties (int against quint8 or bool, for
        // instance), and comparing the variants themselves could fail on type alone. Whole numbers
        // avoid that: true becomes 1 on both sides.
        if (it.value().userType() == QMetaType::QString)
            QCOMPARE(value.toString(), it.value().toString());
        else
            QCOMPARE(value.toLongLong(), it.value().toLongLong());
    }
}

void TestTrnLobby2Packets::detailedInfo()
{
    CTrnLobbyModel* model = Model();
    // The fixture's defaults fill the rest of the reply. The literals checked below, such as 15
    // tables or level 4, are those defaults, so a change to the fixture means a change here.
    SDetailed d;
    d.name = "Sunday <Million>";
    Feed(Tdia(d));
    QVERIFY(model->GetInit());
    QCOMPARE(model->GetLB_Name()->GetTranslatedText(), QStringLiteral("Sunday <Million>"));
    QCOMPARE(model->GetLB_WinnerValue()->GetTranslatedText(), QStringLiteral("Bartholomew1"));
    QCOMPARE(model->GetGameType(), Globals::GetGameType(QStringLiteral("7CHL")));
    QCOMPARE(int(model->GetMoneyType()), int('E'));
    QCOMPARE(model->GetStartTime(), d.startTime);
    QCOMPARE(model->GetEndTime(), d.endTime);
    QCOMPARE(model->GetRegEndTime(), d.regEndTime);
    QCOMPARE(model->GetTotalPlayers(), d.totalPlayers);
    QCOMPARE(model->GetCurTables(), quint16(15));
    QCOMPARE(model->GetLevel(), quint8(4));
    QCOMPARE(model->GetAvgStack(), 3000u);
    QCOMPARE(model->GetRebuyCount(), quint16(12));
    QCOMPARE(model->GetAddonCount(), quint16(34));
    QVERIFY(model->GetRegistered());
    QCOMPARE(model->GetStartingStack(), 3000u);
    QCOMPARE(model->GetRebuyChips(), 4000u);
    QCOMPARE(model->GetTableSeatCount(), quint8(9));
    QCOMPARE(model->GetLateRegLimit(), quint8(6));
    QCOMPARE(model->GetLevelDuration(), d.levelDuration);
    QCOMPARE(int(model->GetStatus()), int(d.status));
    // The name goes into the title raw and into markup escaped.
    QVERIFY(model->GetWindowTitle().startsWith(QStringLiteral("Sunday <Million> (#7) | ")));
    // The rich text is read as markup, where an unescaped <Million> would be taken for a tag and
    // vanish from the header.
    QVERIFY(model->GetLB_TournamentLobbyHeader()->GetRichText().startsWith(QStringLiteral("Sunday &lt;Million&gt;")));
    // Taken here: the reply goes no further.
    bool pass = true;
    // This goes straight to the packet controller to see its answer. The flag starts as true, so
    // finding it false proves that the call set it.
    QVERIFY(!m_Fixture.Lobby()->GetTrnPacketController()->ProcessEvents(Reply(Tdia(d), Trn), pass));
    QVERIFY(!pass);
}

void TestTrnLobby2Packets::everyPrefixChangesNothing_data()
{
    QTest::addColumn<QByteArray>("whole");
    QTest::newRow("TRI2 mask 0") << Tri2(0);
    QTest::newRow("TRI2 block") << Tri2Block();
    QTest::newRow("TRI2 prize pool") << Tri2PrizePool(5000, 3, 4);
    QTest::newRow("TRI2 description") << Tri2Description("Fourteen chars");
    // mid(12) strips the head from the block reply and keeps its fields; the writer goes on from
    // there with those of the other bits. The 52 bytes of 1 are filler. At the end come the add-on
    // end 7, the counts 8 and 9, and a description of length 2, so a cut can fall inside each of
    // these too.
    QTest::newRow("TRI2 every bit") << Tri2(0x3FFFFFF, CWireWriter(Tri2Block().mid(12))
                                                           .WriteU32(1)
                                                           .WriteU8(1)
                                                           .WriteU16(2)
                                                           .WriteU16(3)
                                                           .WriteU16(4)
                                                           .WriteU8(4)
                                                           .WriteU32(5)
                                                           .WriteU8(6)
                                                           .WriteBytes(QByteArray(4 * 4 + 4 * 9, '\x01'))
                                                           .WriteU8(1)
                                                           .WriteU8(1)
                                                           .WriteU32(7)
                                                           .WriteU16(8)
                                                           .WriteU16(9)
                                                           .WriteU16(2)
                                                           .WriteBytes("ab")
                                                           .Data());
    QTest::newRow("TDIA") << Tdia();
    SDetailed longName;
    // A name of 300 bytes takes the reply well past its fixed part, so a long tail is covered as
    // well as the default one.
    longName.name = QByteArray(300, 'x');
    QTest::newRow("TDIA with a long name") << Tdia(longName);
}

void TestTrnLobby2Packets::everyPrefixChangesNothing()
{
    QFETCH(QByteArray, whole);
    CTrnLobbyModel* model = Model();
    const QVariantList before = Snapshot(*model);
    // Kept across the whole loop, so a single early announcement after one of the cuts is enough
    // to fail the test.
    QSignalSpy init(model, &CTrnLobbyDataModel::signal_InitChanged);
    // A detailed information takes the name's bytes there are: only its
    // fixed 184 bytes can be cut short.
    const int shortest = whole.startsWith("TDIA") ? 184 : whole.size();
    // Runs from the empty payload up to one byte short: 12 cuts for "TRI2 mask 0", 0 to 11, and
    // 184 for "TDIA", 0 to 183. The cuts share one model, so a value that slipped in stays
    // visible.
    for (int cut = 0; cut < shortest; ++cut) {
        Feed(whole.left(cut));
        // A reader that stored fields as it went and noticed the missing bytes later would fail
        // here. The length has to be settled before the first value is written. The message gives
        // the cut at which it went wrong.
        QVERIFY2(Snapshot(*model) == before, qPrintable(QString::number(cut)));
    }
    QCOMPARE(init.count(), 0);
    // The whole reply, and the reply with bytes after it, are taken.
    Feed(whole + QByteArray("\x01\x02\x03", 3));
    QVERIFY(model->GetInit());
    // Guards against a snapshot that could not see changes at all, which would let the loop above
    // pass for nothing.
    QVERIFY(Snapshot(*model) != before);
}

void TestTrnLobby2Packets::statusAloneAnnounced()
{
    CTrnLobbyModel* model = Model();
    SDetailed d;
    Feed(Tdia(d));
    // The spies are made after the first reply, whose many changes would otherwise be counted. The
    // second reply differs from it in the status alone.
    QSignalSpy status(model, &CTrnLobbyDataModel::signal_StatusChanged);
    QSignalSpy players(model, &CTrnLobbyDataModel::signal_TotalPlayersChanged);
    QSignalSpy start(model, &CTrnLobbyDataModel::signal_StartTimeChanged);
    QSignalSpy init(model, &CTrnLobbyDataModel::signal_InitChanged);
    d.status = GlobalDefines::TRNSTATUS_RUNNING;
    Feed(Tdia(d));
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).value<quint8>(), quint8(GlobalDefines::TRNSTATUS_RUNNING));
    // Counts cannot be negative, so a sum of 0 means that none of the three signals came. Values
    // sent again unchanged must not be announced.
    QCOMPARE(players.count() + start.count() + init.count(), 0);
    // The new status also reaches what is derived from it: the blind levels frame shows once the
    // tournament runs.
    QVERIFY(model->GetFrameBlindLevels());
}

void TestTrnLobby2Packets::replyTextsFollowOnce_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("TDIA") << Tdia(SDetailed());
    QTest::newRow("TRI2 with the block") << Tri2Block();
}

void TestTrnLobby2Packets::replyTextsFollowOnce()
{
    QFETCH(QByteArray, payload);
    CTrnLobbyModel* model = Model();
    QSignalSpy titles(model, &CTrnLobbyDataModel::signal_WindowTitleChanged);
    QStringList titleAtInit;
    QList<bool> loadingAtInit;
    // The lambda runs inside Feed(), at the moment the signal is sent, and records what a listener
    // would see then. Reading the title after Feed() would miss one that was updated too late.
    connect(model, &CTrnLobbyDataModel::signal_InitChanged, this, [&] {
        titleAtInit << model->GetWindowTitle();
        loadingAtInit << model->GetFrameLoading();
    });
    Feed(payload);
    // One title from all of the reply's values, not one per value; whoever
    // hears that the model is complete finds it up to date.
    QCOMPARE(titles.count(), 1);
    // A list of exactly one entry also shows that completeness was announced once.
    QCOMPARE(titleAtInit, QStringList{model->GetWindowTitle()});
    QCOMPARE(loadingAtInit, QList<bool>{false});
    // The same reply again changes no value, so the title must not be announced a second time.
    Feed(payload);
    QCOMPARE(titles.count(), 1);
}

void TestTrnLobby2Packets::repliesWithoutModel_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("TRI2") << Tri2(0x40, QByteArray(1, '\x04'));
    QTest::newRow("TDIA") << Tdia();
    QTest::newRow("IPIT") << CWireWriter().WriteTag("IPIT").WriteU32(Trn).WriteU8(1).WriteZeros(4).Data();
    QTest::newRow("IRTO") << CWireWriter().WriteTag("URTO").WriteU32(Trn).Data();
    QTest::newRow("TPSR") << Tpsr({{1, 1, 500}});
}

void TestTrnLobby2Packets::repliesWithoutModel()
{
    QFETCH(QByteArray, payload);
    // A reply makes no model, and one for another tournament leaves this one.
    CTrnLobbyModel* model = m_Fixture.Lobby()->GetTrnDataController()->GetModel(8, this);
    // The model watched here belongs to tournament 8, while the payloads and the target name 7.
    const QVariantList before = Snapshot(*model);
    Feed(payload);
    // IsModel() just asks. GetModel() would make the missing model itself and spoil the check.
    QVERIFY(!m_Fixture.Lobby()->GetTrnDataController()->IsModel(Trn));
    QCOMPARE(m_Fixture.Lobby()->GetTrnDataController()->ModelCount(), 1);
    QVERIFY(Snapshot(*model) == before);
    // Snapshot() skips object properties, so the dialogs need checks of their own.
    QVERIFY(!model->GetDlgRegistration());
    QVERIFY(!model->GetDlgPrizeInfo());
}

void TestTrnLobby2Packets::listDeleteChangesNothing()
{
    CTrnLobbyModel* model = Model();
    const QVariantList before = Snapshot(*model);
    bool pass = true;
    // The framing already names "TRI2", so mid(4) drops the payload's own tag and leaves the id,
    // the mask and the status byte. Without the "LDEL" in front, this status would be written into
    // the model.
    const QByteArray payload = Framing("LDEL", "TRI2") + Tri2(0x40, QByteArray(1, '\x04')).mid(4);
    m_Fixture.Lobby()->GetTrnPacketController()->ProcessEvents(Reply(payload, Trn), pass);
    // The reply counts as taken although it changes nothing, so it is not handed on to others.
    QVERIFY(!pass);
    Feed(payload);
    QVERIFY(Snapshot(*model) == before);
    QVERIFY(!model->GetInit());
}

void TestTrnLobby2Packets::playerTable()
{
    CTrnLobbyModel* model = Model();
    // Making the model may already have sent requests; they are dropped so that what follows comes
    // from the replies.
    m_pSent->clear();
    // Too short: the 41 stands where the tournament id belongs and no table number follows, so no
    // table may be selected.
    Feed(CWireWriter().WriteTag("TPTB").WriteU32(41).Data());
    QCOMPARE(model->GetSelectedTableID(), 0u);
    Feed(CWireWriter().WriteTag("TPTB").WriteU32(Trn).WriteU32(41).Data());
    QCOMPARE(model->GetSelectedTableID(), 41u);
    QVERIFY(model->GetPB_WatchTable()->IsVisible());
    // The table's players asked for, with the tournament as target.
    QList<SSentPacket> asked;
    for (const SSentPacket& packet : SentPackets(Events(*m_pSent), "RTTP"))
        asked << packet;
    // Checked before last(), which must not be called on an empty list.
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.last().targetID, Trn);
    QCOMPARE(asked.last().payload, CWireWriter().WriteTag("RTTP").WriteU32(Trn).WriteU32(41).Data());
}

void TestTrnLobby2Packets::isPlayerIn_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("registered");
    // With a tail of 4 the payload has 4 + 4 + 1 + 4 = 13 bytes, the one length that is accepted.
    // Tails of 3 and 5 give the 12 and 14 bytes of the last two rows.
    auto ipit = [](quint8 flag, int tail) {
        return CWireWriter().WriteTag("IPIT").WriteU32(Trn).WriteU8(flag).WriteZeros(tail).Data();
    };
    QTest::newRow("in") << ipit(1, 4) << true;
    QTest::newRow("out") << ipit(0, 4) << false;
    QTest::newRow("2 is not 1") << ipit(2, 4) << false;
    QTest::newRow("12 bytes") << ipit(1, 3) << false;
    QTest::newRow("14 bytes") << ipit(1, 5) << false;
}

void TestTrnLobby2Packets::isPlayerIn()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, registered);
    CTrnLobbyModel* model = Model();
    Feed(payload);
    // The model starts unregistered, so a row that expects false shows that the reply left it so.
    QCOMPARE(model->GetRegistered(), registered);
}

void TestTrnLobby2Packets::playerInfo_data()
{
    QTest::addColumn<quint32>("stack");
    QTest::addColumn<quint32>("place");
    QTest::addColumn<QString>("nickname");
    // Both nicknames contain characters that mean something in markup, to show that the box gives
    // them back unchanged.
    QTest::newRow("playing") << 12500u << 4u << "Ann <b>";
    // A stack of 0 means the player is out; the box then tells the place instead of stack and
    // rank.
    QTest::newRow("out in third place") << 0u << 3u << "Bob & Co";
}

void TestTrnLobby2Packets::playerInfo()
{
    QFETCH(quint32, stack);
    QFETCH(quint32, place);
    QFETCH(QString, nickname);
    // Called for its effect: tournament 7 has a model before its reply arrives.
    Model();
    // Five 32-bit units, counting the tag, and a nickname field of 12 bytes make the 32 bytes a
    // valid reply has.
    Feed(CWireWriter()
             .WriteTag("TPIR")
             .WriteU32(Trn)
             .WriteU32(31)
             .WriteU32(stack)
             .WriteU32(place)
             .WriteLatin1Fixed(nickname, 12)
             .Data());
    const QStringList box = ShownMessageBox();
    // The box comes back as title and text. The size is checked first because the lines below read
    // both entries by index.
    QCOMPARE(box.size(), 2);
    QCOMPARE(box.at(0), Key(QStringLiteral("TRN_BUTTON_PLAYERINFO"), QStringLiteral("TRNLOBBY")));
    const QString player = Key(QStringLiteral("PLAYER"), QStringLiteral("CORE"));
    // The nickname as it came, not read as markup.
    QVERIFY2(box.at(1).startsWith(player + QStringLiteral(": ") + nickname + QLatin1Char('\n')), qPrintable(box.at(1)));
    const QString stackLine = Key(QStringLiteral("TRN_PLAYERSTEXT_STACK"), QStringLiteral("CORE"));
    if (stack != 0) {
        QVERIFY(box.at(1).contains(stackLine + QStringLiteral(": ") +
                                   Globals::MoneyToString(GlobalDefines::MONEYTYPE_TOURN, stack, true)));
        // The 4 is the place from "playing", the one row that gets into this branch.
        QVERIFY(box.at(1).endsWith(Key(QStringLiteral("RANK"), QStringLiteral("CORE")) + QStringLiteral(": 4")));
    } else {
        // The expected sentence is built from the same translation key, so the test does not
        // depend on wording. The name placeholder takes the general word for player, not the
        // nickname, which already stands in the first line.
        CTranslationItem finished;
        finished.SetTranslationKey(QStringLiteral("SNG_PLAYERFINISHED"), QStringLiteral("CORE"));
        finished.SetPlaceholder(QStringLiteral("#name#"), player);
        finished.SetPlaceholder(QStringLiteral("#place#"), QStringLiteral("3"));
        QVERIFY(box.at(1).endsWith(finished.GetTranslatedText()));
        QVERIFY(!box.at(1).contains(stackLine));
    }
    // Not 32 bytes: nothing shown.
    CloseMessageBoxes();
    // The same reply with a nickname field one byte shorter, 31 bytes. The first box was closed
    // beforehand, so a box found now could come from this reply alone.
    Feed(CWireWriter()
             .WriteTag("TPIR")
             .WriteU32(Trn)
             .WriteU32(31)
             .WriteU32(stack)
             .WriteU32(place)
             .WriteLatin1Fixed(nickname, 11)
             .Data());
    QVERIFY(ShownMessageBox().isEmpty());
}

void TestTrnLobby2Packets::takeSeat_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("opens");
    // A refusal read says why in a box; a not-started one takes the seat
    // off the panel.
    QTest::addColumn<bool>("says");
    QTest::addColumn<bool>("seatOffered");
    // The parameter type accepts a string literal of exactly four letters plus its terminator, so
    // a tag of the wrong length does not compile. The payload is 4 + 4 + 4 + 4 = 16 bytes.
    auto ttst = [](const char(&answer)[5], quint32 table) {
        return CWireWriter().WriteTag("TTST").WriteU32(Trn).WriteTag(answer).WriteU32(table).Data();
    };
    QTest::newRow("okay") << ttst("OKAY", 41) << true << false << true;
    QTest::newRow("failed") << ttst("FAIL", 41) << false << true << true;
    QTest::newRow("not started") << ttst("NSTR", 0) << false << true << false;
    // The word alone is not enough: without a table number there is nothing to open, so this
    // counts as a refusal.
    QTest::newRow("okay, table 0") << ttst("OKAY", 0) << false << true << true;
    // A reply of the wrong length, one byte short here and one too many below, is dropped
    // altogether: no table opens, no box appears and the seat stays on offer.
    QTest::newRow("15 bytes") << ttst("OKAY", 41).left(15) << false << false << true;
    QTest::newRow("17 bytes") << ttst("OKAY", 41) + '\0' << false << false << true;
}

void TestTrnLobby2Packets::takeSeat()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, opens);
    QFETCH(bool, says);
    QFETCH(bool, seatOffered);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    CTrnLobbyModel* model = Model();
    // Registered late for a running tournament: the panel offers the seat.
    SDetailed d;
    d.status = GlobalDefines::TRNSTATUS_LATE_REG;
    d.registered = true;
    Feed(Tdia(d));
    // A sentence that would not turn up in a box by chance. It reaches the model as the
    // tournament's description, and a refusal must quote it.
    const QByteArray roomWord = "This room never starts this one.";
    Feed(Tri2Description(roomWord));
    QVERIFY(model->GetPB_GoToSeat()->IsVisible());
    CloseMessageBoxes();
    // Fetching the model and feeding the set-up replies may have sent events; from here on just
    // the answer's own are counted.
    m_pSent->clear();
    Feed(payload);
    QStringList opened;
    // Opening a table shows as an outgoing PKRT/OPEN event whose data starts with the table
    // number. Collecting the numbers in a list catches a second opening as well as a wrong table.
    for (const CEvent& e : Events(*m_pSent)) {
        if (e.Tag1Text() == QLatin1String("PKRT") && e.Tag2Text() == QLatin1String("OPEN"))
            opened << QString::number(CWireReader(e.data).ReadU32());
    }
    QCOMPARE(opened, opens ? QStringList{"41"} : QStringList());
    const QStringList box = ShownMessageBox();
    QCOMPARE(!box.isEmpty(), says);
    if (says)
        QVERIFY2(box.at(1).contains(QString::fromUtf8(roomWord)), qPrintable(box.at(1)));
    QCOMPARE(model->GetPB_GoToSeat()->IsVisible(), seatOffered);
    // More answers, asked for or not, pile up no boxes.
    for (int i = 0; i < 20; ++i)
        Feed(payload);
    // The payload has now been fed 21 times, yet a refusal leaves a single box on the screen.
    QCOMPARE(ShownMessageBoxes(), says ? 1 : 0);
    CloseMessageBoxes();
    // CUserInfo is one shared instance, so the name set above would otherwise still be there for
    // the tests that follow.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
}

void TestTrnLobby2Packets::prizeDialogReplaced()
{
    CTrnLobbyModel* model = Model();
    Feed(Tpsr({{1, 1, 500}}));
    // A QPointer turns null when its object is destroyed, which makes the end of the old dialog
    // visible without touching freed memory.
    QPointer<CTrnPrizeInfoController> first(model->GetDlgPrizeInfo());
    QVERIFY(first);
    QCOMPARE(first->PrizeList().GetModel()->rowCount(), 1);
    Feed(Tpsr({{1, 1, 700}, {2, 2, 300}}));
    // The replaced dialog may be waiting for its deferred deletion. No event loop runs at this
    // point in the test, so the pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    CTrnPrizeInfoController* second = model->GetDlgPrizeInfo();
    QVERIFY(second);
    QCOMPARE(second->PrizeList().GetModel()->rowCount(), 2);
    // The model owns its dialogs as children, so a forgotten first one would be counted here.
    QCOMPARE(model->findChildren<CTrnPrizeInfoController*>().size(), 1);
}

void TestTrnLobby2Packets::registrationDialogReused()
{
    CTrnLobbyModel* model = Model();
    // The refusal opens the dialog, although nothing asked for a registration before.
    Feed(CWireWriter().WriteTag("URTF").WriteU32(Trn).WriteBytes("NREG").Data());
    QPointer<CTrnRegistrationController> dialog(model->GetDlgRegistration());
    QVERIFY(dialog);
    QSignalSpy unregistered(dialog.data(), &CTrnRegistrationController::signal_PlayerUnRegistered);
    // Set by hand so that the reply below has something to change; otherwise the last check would
    // hold without it.
    model->SetRegistered(true);
    Feed(CWireWriter().WriteTag("URTO").WriteU32(Trn).Data());
    // The second reply goes to the open dialog. It must neither destroy that dialog nor put
    // another beside it.
    QVERIFY(dialog);
    QCOMPARE(model->GetDlgRegistration(), dialog.data());
    QCOMPARE(model->findChildren<CTrnRegistrationController*>().size(), 1);
    // The dialog's answer reaches the model.
    QCOMPARE(unregistered.count(), 1);
    QVERIFY(!model->GetRegistered());
}

void TestTrnLobby2Packets::registrationDialogClosedUnderWay()
{
    CTrnLobbyModel* model = Model();
    Feed(CWireWriter().WriteTag("URTF").WriteU32(Trn).WriteBytes("NREG").Data());
    QPointer<CTrnRegistrationController> first(model->GetDlgRegistration());
    QVERIFY(first);
    // The player closes it while the next answer is on its way.
    first->deleteLater();
    // deleteLater() just posts the deletion, so the dialog still exists while this reply is
    // handled. The reply must cope with a dialog that is on its way out.
    Feed(CWireWriter().WriteTag("URTO").WriteU32(Trn).Data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    // Once the old dialog is gone, a new reply has to open a fresh one instead of reaching for the
    // old pointer.
    Feed(CWireWriter().WriteTag("URTF").WriteU32(Trn).WriteBytes("NREG").Data());
    QVERIFY(model->GetDlgRegistration());
    QCOMPARE(model->findChildren<CTrnRegistrationController*>().size(), 1);
    // The model goes with its dialog.
    QPointer<CTrnRegistrationController> second(model->GetDlgRegistration());
    // This test object was the model's last user, so the model is destroyed and takes its child
    // dialog along. It happens at once: no deferred deletions are delivered before the check.
    m_Fixture.Lobby()->GetTrnDataController()->UnRegisterModel(Trn, this);
    QVERIFY(!second);
}

void TestTrnLobby2Packets::panelSwitchesWhenComplete()
{
    CTrnWidgetModel panel;
    QSignalSpy changed(&panel, &CTrnWidgetModel::signal_ModelChanged);
    // Choosing a tournament enters the panel as a user of its model and asks for the data once.
    // The panel still shows no model, because it waits until the chosen one is complete.
    panel.SetID(7);
    QVERIFY(!panel.GetModel());
    QCOMPARE(SentPackets(Events(*m_pSent), "RTDI").size(), 1);
    Feed(Tri2(0), 7);
    QCOMPARE(changed.count(), 1);
    QPointer<CTrnLobbyModel> a(panel.GetModel());
    QVERIFY(a);
    QCOMPARE(a->GetID(), 7u);
    // The tournament shown again: nothing asked, nothing announced.
    m_pSent->clear();
    panel.SetID(7);
    QCOMPARE(m_pSent->count(), 0);
    QCOMPARE(changed.count(), 1);
    // Another one: the first stays until the second holds its data.
    panel.SetID(8);
    QCOMPARE(panel.GetModel(), a.data());
    // Choosing the awaited tournament again must not enter the panel twice, or a single release
    // later would leave a user behind and keep the model alive.
    panel.SetID(8);
    QCOMPARE(Registry()->GetUsers(8), QList<QObject*>{&panel});
    // Tri2() writes tournament 7, so the id at bytes 4 to 7 is replaced by 8, and the target is
    // changed to match.
    Feed(Tri2(0).replace(4, 4, CWireWriter().WriteU32(8).Data()), 8);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(panel.GetModel()->GetID(), 8u);
    // The panel was the first one's last user.
    QVERIFY(!a);
    QVERIFY(!Registry()->IsModel(7));
    // One already complete (another user holds it) switches at once.
    QObject other;
    // A second user makes and completes the model before the panel asks for it, so there is no
    // reply to wait for.
    Registry()->GetModel(9, &other)->SetInit(true);
    panel.SetID(9);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(panel.GetModel()->GetID(), 9u);
    QVERIFY(!Registry()->IsModel(8));
    // Users are listed in the order they came. The panel joins the first user and does not replace
    // it.
    QCOMPARE(Registry()->GetUsers(9), (QList<QObject*>{&other, &panel}));
}

// In these rows 7 is on show and the later choices receive no reply. "kept" lists the models that
// must still exist: the one shown and, if there is one, the choice still awaited.
void TestTrnLobby2Packets::panelAbandonedChoices_data()
{
    QTest::addColumn<QList<quint32>>("choices"); // after 7 is shown
    QTest::addColumn<QList<quint32>>("kept");
    QTest::newRow("back to the one shown") << QList<quint32>{8, 7} << QList<quint32>{7};
    // Each new choice releases the one awaited before it, so 8 and 9 go and 10 remains beside 7.
    QTest::newRow("one choice after another") << QList<quint32>{8, 9, 10} << QList<quint32>{7, 10};
    QTest::newRow("the same twice") << QList<quint32>{8, 8} << QList<quint32>{7, 8};
    // Choosing 0 drops the wait for 8 but leaves 7 on show. The focus behaves differently:
    // SetID(0) empties it.
    QTest::newRow("no tournament") << QList<quint32>{8, 0} << QList<quint32>{7};
}

void TestTrnLobby2Packets::panelAbandonedChoices()
{
    QFETCH(QList<quint32>, choices);
    QFETCH(QList<quint32>, kept);
    {
        // The panel lives in an inner scope, so its destructor has run before the registry is
        // counted at the end.
        CTrnWidgetModel panel;
        panel.SetID(7);
        Feed(Tri2(0), 7);
        QCOMPARE(panel.GetModel()->GetID(), 7u);
        for (quint32 id : choices)
            panel.SetID(id);
        QList<quint32> models;
        // The range covers the ids used in the rows and 0, which must not get a model of its own.
        for (quint32 id = 0; id <= 10; ++id) {
            if (Registry()->IsModel(id))
                models << id;
        }
        QCOMPARE(models, kept);
        QCOMPARE(panel.GetModel()->GetID(), 7u);
    }
    // The panel gone, its models are too.
    QCOMPARE(Registry()->ModelCount(), 0);
}

void TestTrnLobby2Packets::focusTimer_data()
{
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("runs");
    QTest::newRow("on break") << true << int(GlobalDefines::TRNSTATUS_ONBREAK) << true;
    QTest::newRow("running") << true << int(GlobalDefines::TRNSTATUS_RUNNING) << true;
    QTest::newRow("late registration") << true << int(GlobalDefines::TRNSTATUS_LATE_REG) << true;
    QTest::newRow("completed") << true << int(GlobalDefines::TRNSTATUS_COMPLETED) << false;
    QTest::newRow("registering") << true << int(GlobalDefines::TRNSTATUS_REGISTERING) << false;
    // The status alone does not start the timer; the model has to be complete as well.
    QTest::newRow("not complete, running") << false << int(GlobalDefines::TRNSTATUS_RUNNING) << false;
}

void TestTrnLobby2Packets::focusTimer()
{
    QFETCH(bool, complete);
    QFETCH(int, status);
    QFETCH(bool, runs);
    CTrnLobbyActive* focus = CTrnLobbyActive::GetInstance();
    focus->SetID(Trn);
    CTrnLobbyModel* model = focus->GetModel();
    QVERIFY(model);
    QCOMPARE(Registry()->GetUsers(Trn), QList<QObject*>{focus});
    // The status is set while the model is incomplete, so the timer must still be idle. That
    // leaves SetInit() as the step that starts it.
    model->SetStatus(quint8(status));
    QVERIFY(!focus->GetTTopPlayersTimer()->isActive());
    model->SetInit(complete);
    QCOMPARE(focus->GetTTopPlayersTimer()->isActive(), runs);
    if (runs) {
        // A running timer must also follow a later change of status and stop.
        model->SetStatus(GlobalDefines::TRNSTATUS_COMPLETED);
        QVERIFY(!focus->GetTTopPlayersTimer()->isActive());
    }
    // The focus was the model's one user, so the model goes with it.
    CTrnLobbyActive::DestroyInstance();
    QVERIFY(!Registry()->IsModel(Trn));
}

void TestTrnLobby2Packets::focusTopPlayers()
{
    CTrnLobbyActive* focus = CTrnLobbyActive::GetInstance();
    focus->SetID(Trn);
    CTrnLobbyModel* model = focus->GetModel();
    model->SetStatus(GlobalDefines::TRNSTATUS_RUNNING);
    model->SetInit(true);
    QTimer* timer = focus->GetTTopPlayersTimer();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    m_pSent->clear();
    // Sends the timer's signal at once instead of waiting a second for it. It goes by name because
    // QTimer's timeout is a private signal that other code cannot emit directly.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    // Without the full player list shown, a tick asks for nothing, even though the timer keeps
    // running.
    QCOMPARE(SentPackets(Events(*m_pSent), "RTOP").size(), 0);
    model->SetFullPlayerList(true);
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    const QList<SSentPacket> asked = SentPackets(Events(*m_pSent), "RTOP");
    // One request per tick: the two ticks after SetFullPlayerList(true) give two, and the earlier
    // tick adds none.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).targetID, Trn);
    QCOMPARE(asked.at(0).payload, CWireWriter().WriteTag("RTOP").WriteU32(Trn).Data());
}

void TestTrnLobby2Packets::focusCleared()
{
    CTrnLobbyActive* focus = CTrnLobbyActive::GetInstance();
    focus->SetID(Trn);
    focus->GetModel()->SetStatus(GlobalDefines::TRNSTATUS_RUNNING);
    focus->GetModel()->SetInit(true);
    QVERIFY(focus->GetTTopPlayersTimer()->isActive());
    QSignalSpy model(focus, &CTrnLobbyActiveDataModel::signal_ModelChanged);
    focus->SetID(0);
    QCOMPARE(model.count(), 1);
    // The signal carries the new model, here null, so listeners have to be ready for a null
    // pointer.
    QCOMPARE(model.at(0).at(0).value<CTrnLobbyModel*>(), nullptr);
    QVERIFY(!focus->GetModel());
    QVERIFY(!focus->GetTTopPlayersTimer()->isActive());
    // Clearing the focus also releases its model, which had no other user.
    QVERIFY(!Registry()->IsModel(Trn));
    QVERIFY(focus->IsActive(0));
}

void TestTrnLobby2Packets::focusStream()
{
    CTrnLobbyActive* focus = CTrnLobbyActive::GetInstance();
    focus->SetID(12346);
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << *focus;
    }
    // The stream holds the 32-bit id and nothing else: no model data and no version number.
    QCOMPARE(bytes.size(), 4);
    // The id is changed before reading back, or finding 12346 afterwards would prove nothing.
    focus->SetID(0);
    QSignalSpy id(focus, &CTrnLobbyActiveDataModel::signal_IDChanged);
    QDataStream stream(bytes);
    stream >> *focus;
    QCOMPARE(focus->GetID(), 12346u);
    // Reading restores the id silently. Whoever loads the focus from a stream cannot count on the
    // signal to update what depends on it.
    QCOMPARE(id.count(), 0);
    // Cut short: the id stays.
    QDataStream shortStream(bytes.left(3));
    // A value other than 0 and 12346, so neither a reset nor a half-read number could pass for the
    // id that was kept.
    focus->SetID(5);
    shortStream >> *focus;
    QCOMPARE(focus->GetID(), 5u);
}

// Supplies main() and runs the class's slots. The class is declared in a .cpp with Q_OBJECT, so
// the moc output has to be included after it, or its meta-object would be missing when linking.
QTEST_MAIN(TestTrnLobby2Packets)
#include "tst_trnlobby2packets.moc"
