// The selected beam's model with the real plug-in object: following the id,
// the information page's address, "ABIA" read as outside input, the texts
// built from it and the reload timer.
#include "CBeamWidgetModel.h"
#include "CLobbyDataController.h"
#include "CWebSessionHandler.h"
#include "CWireWriter.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"

#include <QDataStream>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace LobbyTestSetup;

namespace {
// Two ids that differ, so a test can send data for a beam other than the selected one. In decimal,
// as the page address uses it, BeamA is 805306369.
constexpr quint32 BeamA = 0x30000001;
constexpr quint32 BeamB = 0x30000002;

// Lays out one message of 71 bytes: 8 for tag and number, 40 for the name, 4 for the game, 2 for
// limit and money, 4 for players, 1 for seats and 12 for the three amounts. The name is cut or
// padded with zeros to exactly 40 bytes, so one of 40 or more has no ending zero. Four bytes are
// always taken from game, which must be at least that long.
QByteArray Abia(const QByteArray& name, const char* game, char limit, char money, quint32 players, quint8 seats,
                quint32 small, quint32 low, quint32 high)
{
    QByteArray field = name.left(40);
    field.append(QByteArray(40 - field.size(), '\0'));
    return CWireWriter()
        .WriteTag("ABIA")
        .WriteU32(0xdeadbeef)
        .WriteBytes(field)
        .WriteBytes(QByteArray(game, 4))
        .WriteU8(quint8(limit))
        .WriteU8(quint8(money))
        .WriteU32(players)
        .WriteU8(seats)
        .WriteU32(small)
        .WriteU32(low)
        .WriteU32(high)
        .Data();
}

// The event's second tag is cut from the data itself, so header and data agree. Data shorter than
// four bytes gives a shorter tag, down to an empty one, which the prefix test makes use of.
CEvent BeamEvent(quint32 target, const QByteArray& data)
{
    CEvent e("BEAM", data.left(4).constData(), 1, target, data);
    e.origin = EEventOrigin::Server;
    return e;
}

// The values the panel shows, in one line.
QString Shown(const CBeamWidgetModel& m)
{
    // The four texts go in with one call, so a percent sign and digit inside one of them is not
    // filled by another of the four. The numbers follow in marker order: players, then seats.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(m.GetName(), m.GetGame(), m.GetLimit(), m.GetBlinds())
        .arg(m.GetTotalPlayers())
        .arg(m.GetTableSeatCount())
        .arg(m.GetShowStakes() ? QStringLiteral("stakes") : QStringLiteral("blinds"));
}
} // namespace

class TestBeamWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void followsTheId();
    void description_data();
    void description();
    void otherTargetIgnored();
    void everyPrefixChangesNothing();
    void address_data();
    void address();
    void reloadTimer();
    void streamAndDump();

private:
    // Looked up afresh on each call, because init() starts the fixture again for every test.
    CBeamWidgetModel* Model() { return m_Fixture.Lobby()->GetDataController()->GetBeamWidgetModel(); }
    QList<SSentPacket> Sent(const QByteArray& tag) { return SentPackets(Events(*m_pSent), tag); }

    CLobbyFixture m_Fixture;
    // Watches the lobby's outgoing events, so it is made after the fixture starts and dropped
    // before it stops.
    std::unique_ptr<QSignalSpy> m_pSent;
};

void TestBeamWidget::initTestCase()
{
    QVERIFY(m_Fixture.Open());
}

// The spy comes after Start(), so whatever is sent while starting up is not counted and a test's
// first request is number one.
void TestBeamWidget::init()
{
    m_Fixture.Start();
    m_pSent.reset(new QSignalSpy(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent));
}

void TestBeamWidget::cleanup()
{
    m_pSent.reset();
    m_Fixture.Stop();
}

void TestBeamWidget::cleanupTestCase()
{
    m_Fixture.Close();
}

// Selecting a beam asks for one web session; selecting id 0 clears the shown values and the
// address without asking for another, so the count stays at 1.
void TestBeamWidget::followsTheId()
{
    CBeamWidgetModel* pModel = Model();
    pModel->SetID(BeamA);
    QCOMPARE(pModel->GetID(), BeamA);
    // The information page's session, asked for under requester 16.
    QCOMPARE(Sent("RWI2").size(), 1);
    QCOMPARE(Sent("RWI2").first().targetID, 16u);
    m_Fixture.Lobby()->ReceiveEvent(BeamEvent(BeamA, Abia("Nightly", "HOLD", 'N', 'R', 24, 6, 25, 50, 100)));
    QVERIFY(!pModel->GetName().isEmpty());
    // No beam: everything back to nothing, nothing asked.
    pModel->SetID(0);
    QCOMPARE(Sent("RWI2").size(), 1);
    // The reset's own steps leave fixed limit and the first game written.
    QCOMPARE(Shown(*pModel), QStringLiteral("|Hold'em|FL||0|0|blinds"));
    QCOMPARE(pModel->GetUrl(), QString());
}

// Each row is sent with 24 players, 6 seats and the amounts 25, 50 and 100 in cents. Fixed limit
// shows the first two, $0.25 / $0.50, the other limits the last two, $0.50 / $1; only fixed limit
// switches the header to stakes.
void TestBeamWidget::description_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("game");
    QTest::addColumn<char>("limit");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no limit: stakes low / high")
        << QByteArray("Beam Hold'em") << QByteArray("HOLD") << 'N'
        << "Beam Hold'em|Hold'em|NL|$0.50 / $1|24|6|blinds";
    // Right after the reset the limit type is already fixed: the header
    // follows it all the same.
    QTest::newRow("fixed limit after a reset: small blind / stake low")
        << QByteArray("Fixed") << QByteArray("HOLD") << 'F' << "Fixed|Hold'em|FL|$0.25 / $0.50|24|6|stakes";
    // Markup in a name must come through as plain characters, neither stripped nor escaped.
    QTest::newRow("pot limit Omaha") << QByteArray("<b>Omaha</b>") << QByteArray("OMNM") << 'P'
                                     << "<b>Omaha</b>|Omaha|PL|$0.50 / $1|24|6|blinds";
    QTest::newRow("unknown game is Hold'em") << QByteArray("X") << QByteArray("ZZZZ") << 'N'
                                             << "X|Hold'em|NL|$0.50 / $1|24|6|blinds";
    // Of the 45 letters sent, 40 fit the field and leave no ending zero, so the model must stop at
    // the field's width and not run on into the game code.
    QTest::newRow("a name filling its field")
        << QByteArray(45, 'n') << QByteArray("HOLD") << 'N'
        << QString(40, QLatin1Char('n')) + QStringLiteral("|Hold'em|NL|$0.50 / $1|24|6|blinds");
}

void TestBeamWidget::description()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, game);
    QFETCH(char, limit);
    QFETCH(QString, shown);
    CBeamWidgetModel* pModel = Model();
    pModel->SetID(BeamA);
    m_Fixture.Lobby()->ReceiveEvent(BeamEvent(BeamA, Abia(name, game.constData(), limit, 'R', 24, 6, 25, 50, 100)));
    QCOMPARE(Shown(*pModel), shown);
}

// Two filters are tried apart: the first event has the right tag but another beam's id, the second
// the right id but a foreign tag before otherwise whole data. The second goes straight to
// ProcessEvent(), so only the model itself can refuse it.
void TestBeamWidget::otherTargetIgnored()
{
    CBeamWidgetModel* pModel = Model();
    pModel->SetID(BeamA);
    // Made after SetID(), so name changes from the reset are not counted.
    QSignalSpy names(pModel, &CBeamWidgetDataModel::signal_NameChanged);
    m_Fixture.Lobby()->ReceiveEvent(BeamEvent(BeamB, Abia("Other", "HOLD", 'N', 'R', 1, 6, 1, 2, 4)));
    pModel->ProcessEvent(BeamEvent(BeamA, QByteArray("XXXX") + Abia("Other", "HOLD", 'N', 'R', 1, 6, 1, 2, 4).mid(4)));
    QCOMPARE(names.count(), 0);
    QCOMPARE(pModel->GetName(), QString());
}

// Every length from 0 to 70 bytes must leave the first beam's values in place, with no field taken
// over from a message that ends early. Nearly all fields differ between the two messages, so a
// partial read would show.
void TestBeamWidget::everyPrefixChangesNothing()
{
    CBeamWidgetModel* pModel = Model();
    pModel->SetID(BeamA);
    const QByteArray first = Abia("First", "HOLD", 'N', 'R', 3, 6, 1, 2, 4);
    m_Fixture.Lobby()->ReceiveEvent(BeamEvent(BeamA, first));
    const QString before = Shown(*pModel);
    const QByteArray next = Abia("Next", "OMNM", 'F', 'E', 9, 9, 10, 20, 40);
    // Ties the length built here to the model's own constant; if the two drift apart, the loop
    // below no longer stops one byte short of a whole message.
    QCOMPARE(next.size(), CBeamWidgetModel::AdditionalInfoSize);
    for (int n = 0; n < next.size(); ++n) {
        m_Fixture.Lobby()->ReceiveEvent(BeamEvent(BeamA, next.left(n)));
        QCOMPARE(Shown(*pModel), before);
    }
    // Bytes after the known fields are allowed: four extra ones do not stop the message from being
    // read.
    m_Fixture.Lobby()->ReceiveEvent(BeamEvent(BeamA, next + "more"));
    QVERIFY(Shown(*pModel).startsWith(QStringLiteral("Next|Omaha|FL|")));
}

void TestBeamWidget::address_data()
{
    QTest::addColumn<quint32>("requester");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("expected");
    QTest::newRow("id in decimal, every time")
        << 16u << "http://beams.test/%BEAMID%/x?b=%BEAMID%"
        << QStringLiteral("http://beams.test/%1/x?b=%1").arg(BeamA);
    QTest::newRow("no placeholder") << 16u << "http://beams.test/all" << "http://beams.test/all";
    QTest::newRow("case matters") << 16u << "http://b/%beamid%" << "http://b/%beamid%";
    QTest::newRow("another requester") << 10u << "http://other/%BEAMID%" << "";
}

// The signal is emitted by hand in place of a server's answer. The beam is selected first, because
// its id replaces the placeholder; an answer for requester 10 leaves the address empty.
void TestBeamWidget::address()
{
    QFETCH(quint32, requester);
    QFETCH(QString, url);
    QFETCH(QString, expected);
    CBeamWidgetModel* pModel = Model();
    pModel->SetID(BeamA);
    emit CWebSessionHandler::GetInstance()->signal_ProcessWebSession(url, requester);
    QCOMPARE(pModel->GetUrl(), expected);
}

// A second model is built after the setting is written, as its timer has the interval from the
// start: 30 seconds become 30000 ms. The lobby's own model shows the case without the setting.
void TestBeamWidget::reloadTimer()
{
    // Without "beamwidgetreload" nothing ever reloads.
    QVERIFY(!Model()->GetReloadTimer()->isActive());
    Model()->SetID(BeamA);
    QVERIFY(!Model()->GetReloadTimer()->isActive());

    QVERIFY(TestStores::SetConfig(QStringLiteral("beamwidgetreload"), QStringLiteral("30")));
    CBeamWidgetModel model;
    QCOMPARE(model.GetReloadTimer()->interval(), 30000);
    // Every change of beam resets, and the selected beam reloads again.
    model.SetID(BeamA);
    QVERIFY(model.GetReloadTimer()->isActive());
    model.SetID(BeamB);
    QVERIFY(model.GetReloadTimer()->isActive());
    // Drops the requests that the two SetID() calls sent, so the counts below belong to the
    // reloads alone.
    m_pSent->clear();
    // While the last request waits for its answer a reload asks nothing.
    model.slot_Reload();
    QCOMPARE(Sent("RWI2").size(), 0);
    // Answered (the answer uses up the request), it asks again.
    CWebSessionHandler::GetInstance()->ForgetPending();
    model.slot_Reload();
    QCOMPARE(Sent("RWI2").size(), 1);
    model.SetID(0);
    QVERIFY(!model.GetReloadTimer()->isActive());
    // Sets the interval to 0 again for the tests that run after this one.
    QVERIFY(TestStores::SetConfig(QStringLiteral("beamwidgetreload"), QStringLiteral("0")));
}

// Sends the values through a stream into a plain data model, then checks its debug text. Reading
// must fill the copy silently, without change signals.
void TestBeamWidget::streamAndDump()
{
    CBeamWidgetModel* pModel = Model();
    pModel->SetID(BeamA);
    m_Fixture.Lobby()->ReceiveEvent(BeamEvent(BeamA, Abia("Stream", "OMNM", 'P', 'E', 7, 9, 5, 10, 20)));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The cast picks the stream operator of the data base class, the same type that reads the
        // values back below.
        out << *static_cast<CBeamWidgetDataModel*>(pModel);
    }
    CBeamWidgetDataModel copy;
    QSignalSpy changes(&copy, &CBeamWidgetDataModel::signal_NameChanged);
    QDataStream in(bytes);
    in >> copy;
    QCOMPARE(changes.count(), 0);
    QCOMPARE(copy.GetID(), BeamA);
    QCOMPARE(copy.GetName(), QStringLiteral("Stream"));
    QCOMPARE(copy.GetBlinds(), pModel->GetBlinds());
    QCOMPARE(copy.GetTableSeatCount(), 9u);
    QCOMPARE(copy.GetLimitType(), GlobalDefines::LT_POT_LIMIT);

    QString dump;
    // The temporary QDebug ends with this statement, so the whole text is in the string before it
    // is split.
    QDebug(&dump) << &copy;
    const QStringList lines = dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 15);
    QCOMPARE(lines.first(), QStringLiteral("m_ulID                                :%1").arg(BeamA));
    QVERIFY(lines.at(1).endsWith(QStringLiteral(":\"Stream\"")));
    // Pot limit keeps the header on blinds, so the flag in the last line is false. trimmed() takes
    // off any blank left at the end.
    QCOMPARE(lines.last().trimmed(), QStringLiteral("m_bShowStakes                         :false"));
}

QTEST_MAIN(TestBeamWidget)
#include "tst_beamwidget.moc"
