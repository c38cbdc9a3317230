// The classic lobby's beam panel on the beam model of the real plug-in
// object: what its labels show, the header of blinds or stakes, the web
// frame and the join button.
#include "CBeamWidgetController.h"
#include "CBeamWidgetModel.h"
#include "CBeamWidgetViewController.h"
#include "CLobbyDataController.h"
#include "CWebSessionHandler.h"
#include "CWebView.h"
#include "CWireWriter.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace LobbyTestSetup;

namespace {
// The beam the panel is set to; Beam + 1 serves as one it must ignore.
constexpr quint32 Beam = 0x30000001;

// A description of 71 bytes: the name always fills 40, so "Fixed beam" is followed by 30 zeros and
// a longer name is cut. The fixed 24 and 6 come back as the player and seat counts in shows.
CEvent Abia(quint32 target, const QByteArray& name, char limit)
{
    QByteArray field = name.left(40);
    field.append(QByteArray(40 - field.size(), '\0'));
    const QByteArray data = CWireWriter()
                                .WriteTag("ABIA")
                                .WriteU32(target)
                                .WriteBytes(field)
                                .WriteBytes("HOLD")
                                .WriteU8(quint8(limit))
                                .WriteU8('R')
                                .WriteU32(24)
                                .WriteU8(6)
                                .WriteU32(25)
                                .WriteU32(50)
                                .WriteU32(100)
                                .Data();
    CEvent e("BEAM", "ABIA", 1, target, data);
    e.origin = EEventOrigin::Server;
    return e;
}
} // namespace

// Each data row gets a new panel and a new spy from init. The panel is created without a parent
// and reads the lobby's data, so the fixture must be started before it and stopped after it.
class TestBeamPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void noBeam();
    void shows_data();
    void shows();
    void webFrame();
    void joinAsksForTheOffer();

private:
    QString Text(const char* name);
    bool Shown(const char* name);

    CLobbyFixture m_Fixture;
    std::unique_ptr<CBeamWidgetController> m_pPanel;
    std::unique_ptr<QSignalSpy> m_pSent;
};

void TestBeamPanel::initTestCase()
{
    QVERIFY(m_Fixture.Open());
}

void TestBeamPanel::init()
{
    m_Fixture.Start();
    m_pPanel.reset(new CBeamWidgetController(nullptr));
    m_pSent.reset(new QSignalSpy(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent));
}

// Reverse order of init: the spy and the panel go while the lobby they are connected to is still
// running.
void TestBeamPanel::cleanup()
{
    m_pSent.reset();
    m_pPanel.reset();
    m_Fixture.Stop();
}

void TestBeamPanel::cleanupTestCase()
{
    m_Fixture.Close();
}

QString TestBeamPanel::Text(const char* name)
{
    auto* pLabel = qobject_cast<QLabel*>(m_pPanel->GetBeamPanelView()->Widget(QLatin1String(name)));
    return pLabel ? pLabel->text() : QStringLiteral("<none>");
}

// Asks for the widget's own hidden flag. The tests do not show the panel, so isVisible would be
// false for its children in any case.
bool TestBeamPanel::Shown(const char* name)
{
    QWidget* pWidget = m_pPanel->GetBeamPanelView()->Widget(QLatin1String(name));
    return pWidget && !pWidget->isHidden();
}

// An ID of 0 stands for no beam: the labels fall back to their neutral values. The web view
// already exists then, and only its frame is hidden.
void TestBeamPanel::noBeam()
{
    m_pPanel->SetID(0);
    QCOMPARE(Text("LB_BlindsHeader"), QStringLiteral("Blinds"));
    QCOMPARE(Text("LB_BlindsValue"), QString());
    QCOMPARE(Text("LB_PlayersValue"), QStringLiteral("0"));
    QCOMPARE(Text("LB_SeatCountValue"), QStringLiteral("0"));
    QVERIFY(!Shown("F_WebInfo"));
    QVERIFY(m_pPanel->GetBeamPanelView()->GetWebView());
    QCOMPARE(m_pPanel->GetBeamPanelView()->GetWebView()->objectName(), QStringLiteral("WV_WebInfo"));
}

void TestBeamPanel::shows_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<char>("limit");
    QTest::addColumn<QString>("header");
    QTest::newRow("no limit") << QByteArray("<b>Night</b> beam") << 'N' << "Blinds";
    // As each row starts with a new panel, this is the first description it receives; the header
    // has to change to "Stakes" without a no-limit beam before it.
    QTest::newRow("fixed limit right after a reset") << QByteArray("Fixed beam") << 'F' << "Stakes";
}

// The ID is set before the description arrives, so the labels have to follow the model's update
// and not just SetID.
void TestBeamPanel::shows()
{
    QFETCH(QByteArray, name);
    QFETCH(char, limit);
    QFETCH(QString, header);
    m_pPanel->SetID(Beam);
    m_Fixture.Lobby()->ReceiveEvent(Abia(Beam, name, limit));
    // The beam's name is the server's text: shown as it is.
    QCOMPARE(Text("LB_Name"), QString::fromLatin1(name));
    auto* pName = qobject_cast<QLabel*>(m_pPanel->GetBeamPanelView()->Widget(QStringLiteral("LB_Name")));
    // The first row's name contains markup. Under a label's automatic format it would be drawn as
    // rich text, while text() would still return the same string, so the format is checked
    // separately.
    QCOMPARE(pName->textFormat(), Qt::PlainText);
    QCOMPARE(Text("LB_BlindsHeader"), header);
    // Blinds, game and limit are compared with the model's own strings: the test covers the way
    // from model to label, not the wording.
    CBeamWidgetModel* pModel = m_Fixture.Lobby()->GetDataController()->GetBeamWidgetModel();
    QCOMPARE(Text("LB_BlindsValue"), pModel->GetBlinds());
    QCOMPARE(Text("LB_PlayersValue"), QStringLiteral("24"));
    QCOMPARE(Text("LB_SeatCountValue"), QStringLiteral("6"));
    QCOMPARE(Text("LB_GameType"), pModel->GetGame());
    QCOMPARE(Text("LB_LimitType"), pModel->GetLimit());
    // Another beam's description changes nothing.
    m_Fixture.Lobby()->ReceiveEvent(Abia(Beam + 1, "Other", 'N'));
    QCOMPARE(Text("LB_Name"), QString::fromLatin1(name));
}

// The frame needs both a beam and an address: it stays hidden after SetID alone, appears with the
// session signal and goes again with ID 0. The placeholder is replaced by the ID in decimal,
// 805306369 for 0x30000001.
void TestBeamPanel::webFrame()
{
    m_pPanel->SetID(Beam);
    QVERIFY(!Shown("F_WebInfo"));
    emit CWebSessionHandler::GetInstance()->signal_ProcessWebSession(QStringLiteral("http://beams.test/%BEAMID%"), 16);
    QVERIFY(Shown("F_WebInfo"));
    QCOMPARE(m_pPanel->GetBeamPanelView()->GetWebView()->url(),
             QUrl(QStringLiteral("http://beams.test/%1").arg(Beam)));
    m_pPanel->SetID(0);
    QVERIFY(!Shown("F_WebInfo"));
}

// Joining does not buy in; it only requests the offer with "CRBI" and the beam's ID, eight bytes
// in all.
void TestBeamPanel::joinAsksForTheOffer()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    m_pPanel->SetID(Beam);
    // Drops what selecting the beam may have sent, so the single packet found below belongs to the
    // click.
    m_pSent->clear();
    m_pPanel->slot_PushButtonClicked(QStringLiteral("PB_Join"));
    QTRY_COMPARE_WITH_TIMEOUT(SentPackets(Events(*m_pSent), "CRBI").size(), 1, 5000);
    const SSentPacket packet = SentPackets(Events(*m_pSent), "CRBI").first();
    QCOMPARE(packet.group, QStringLiteral("BEAM"));
    QCOMPARE(packet.targetID, Beam);
    QCOMPARE(packet.payload, CWireWriter().WriteTag("CRBI").WriteU32(Beam).Data());
}

// The included moc file belongs to the test class declared above and has to stay in this source
// file.
QTEST_MAIN(TestBeamPanel)
#include "tst_beampanel.moc"
