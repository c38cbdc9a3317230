// The QML lobby's top area: the announcement model with its sizes, switch
// time and page changes as the lobby core feeds it, the panel's turn of
// views on a page with a one-second switch, and the jackpot display's
// digits through a script engine.
#include "CAnnouncementModel.h"
#include "CLobbyDataController.h"
#include "CLobbyPacketController.h"
#include "LobbyFixture.h"
#include "QmlLobbyPageFixture.h"

#include <QFile>
#include <QJSEngine>
#include <QQmlPropertyMap>
#include <QSignalSpy>
#include <QtTest>
#include <QtWebEngine>

using namespace LobbyTestSetup;

namespace {
// A script of the compiled-in pages, evaluated in a fresh engine.
bool LoadScript(QJSEngine& engine, const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The resource path is passed as the file name, so that an error's text can say which script
    // it came from.
    const QJSValue result = engine.evaluate(QString::fromUtf8(file.readAll()), resource);
    // The engine throws no C++ exception: a script's error comes back as the result value and has
    // to be asked for.
    if (result.isError()) {
        qWarning() << result.toString();
        return false;
    }
    return true;
}

// Copies a script array into a list. A value without a length gives 0 and so an empty list, which
// a comparison with the expected numbers then reports.
QList<int> Ints(const QJSValue& array)
{
    QList<int> out;
    const int length = array.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < length; ++i)
        out << array.property(quint32(i)).toInt();
    return out;
}
} // namespace

// Lets a test program see the lobby's pages.
static void InitPages()
{
    // This macro can't be used inside a namespace, so the function stands outside the unnamed one
    // above. Without the call, resources linked in from a static library may not be found under
    // their ":/" and "qrc:/" paths.
    Q_INIT_RESOURCE(salvix_qml);
}

class TestQmlAnnouncements : public QObject
{
    Q_OBJECT

public:
    // Qt Test calls this before it creates the application object. Both calls need that moment:
    // the attribute has no effect later, and the web engine has to share its OpenGL contexts with
    // the windows.
    static void initMain()
    {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        QtWebEngine::initialize();
    }

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void sizes_data();
    void sizes();
    void switchTime_data();
    void switchTime();
    void urlChanged_data();
    void urlChanged();
    void fedByTheLobbyCore();
    void nextView_data();
    void nextView();
    void panelTurns();
    void onePanelViewStartsNoSlide_data();
    void onePanelViewStartsNoSlide();
    void jackpotText_data();
    void jackpotText();
    void jackpotBoxes_data();
    void jackpotBoxes();

private:
    CAnnouncementModel* FreshModel();

    // Opened once for the whole program and stopped after every test, so a test that needs the
    // lobby core starts it itself.
    CLobbyFixture m_Fixture;
};

void TestQmlAnnouncements::initTestCase()
{
    InitPages();
    QVERIFY(m_Fixture.Open());
}

void TestQmlAnnouncements::cleanup()
{
    m_Fixture.Stop();
    // The settings lie in a store shared by all tests. They are put back here, also after a failed
    // test, so that one row's sizes or switch time don't reach the next.
    QVERIFY(TestStores::SetConfig(QStringLiteral("announcementsizes"), QString()));
    QVERIFY(TestStores::SetConfig(QStringLiteral("topadvertisementswaptime"), QStringLiteral("15")));
}

void TestQmlAnnouncements::cleanupTestCase()
{
    m_Fixture.Close();
}

// Replaces the single shared model with a new one, so that sizes set in the store beforehand are
// taken up. A pointer from an earlier call must not be used after this.
CAnnouncementModel* TestQmlAnnouncements::FreshModel()
{
    if (CAnnouncementModel::IsExisting())
        CAnnouncementModel::DestroyInstance();
    // Finishes a deletion that may have been put off, before the new instance is asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return CAnnouncementModel::GetInstance();
}

void TestQmlAnnouncements::sizes_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QSize>("web");  // width x height
    QTest::addColumn<QSize>("text");
    // What each missing or unusable value falls back to, separately for width and height.
    const QSize defaults(390, 97);
    QTest::newRow("none") << "" << defaults << defaults;
    // Only the width is named, so the height keeps its default: 300 x 97. The other window isn't
    // touched.
    QTest::newRow("web window width only") << R"({"webwindow": {"width": 300}})" << QSize(300, 97) << defaults;
    QTest::newRow("both windows") << R"({"webwindow": {"width": 380, "height": 90},)"
                                     R"( "textwindow": {"width": 200, "height": 60}})"
                                  << QSize(380, 90) << QSize(200, 60);
    QTest::newRow("text window height only") << R"({"textwindow": {"height": 50}})" << defaults << QSize(390, 50);
    QTest::newRow("not JSON") << "{webwindow: 300" << defaults << defaults;
    QTest::newRow("an array") << "[1, 2]" << defaults << defaults;
    // A doubled name makes the whole text count as unusable: neither 300 nor 200 is taken, but the
    // default of 390.
    QTest::newRow("a window named twice")
        << R"({"webwindow": {"width": 300}, "webwindow": {"width": 200}})" << defaults << defaults;
    QTest::newRow("window not an object") << R"({"webwindow": 300})" << defaults << defaults;
    // Only a JSON number counts as a size. The text "300" isn't converted.
    QTest::newRow("size as text") << R"({"webwindow": {"width": "300"}})" << defaults << defaults;
    QTest::newRow("other members") << R"({"other": {"width": 1}, "webwindow": {"depth": 3}})" << defaults << defaults;
}

void TestQmlAnnouncements::sizes()
{
    QFETCH(QString, json);
    QFETCH(QSize, web);
    QFETCH(QSize, text);
    QVERIFY(TestStores::SetConfig(QStringLiteral("announcementsizes"), json));
    CAnnouncementModel* pModel = FreshModel();
    QCOMPARE(QSize(pModel->GetWebWindowWidth(), pModel->GetWebWindowHeight()), web);
    QCOMPARE(QSize(pModel->GetTextWindowWidth(), pModel->GetTextWindowHeight()), text);
}

void TestQmlAnnouncements::switchTime_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<int>("seconds");
    QTest::newRow("one second") << "1" << 1;
    QTest::newRow("thirty") << "30" << 30;
    // Zero or a negative time would leave the panel's timer without a usable interval, so both
    // become 15, the same as text that isn't a number.
    QTest::newRow("zero counts as 15") << "0" << 15;
    QTest::newRow("negative counts as 15") << "-4" << 15;
    QTest::newRow("not a number: the default") << "soon" << 15;
}

void TestQmlAnnouncements::switchTime()
{
    QFETCH(QString, configured);
    QFETCH(int, seconds);
    CAnnouncementModel* pModel = FreshModel();
    // Read live: no new model needed.
    QVERIFY(TestStores::SetConfig(QStringLiteral("topadvertisementswaptime"), configured));
    QCOMPARE(pModel->GetAnnouncementSwitchTime(), seconds);
    // The pages read the time through this property, so it has to agree with the getter.
    QCOMPARE(pModel->property("announcementSwitchTime").toInt(), seconds);
}

void TestQmlAnnouncements::urlChanged_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("stored");
    // Has to be the same address that the test sets beforehand. A row expecting it says that the
    // change was ignored.
    const QString before = QStringLiteral("http://127.0.0.1:1/announce");
    // The capitals must survive: markers are compared without regard to case, but the address is
    // stored unchanged.
    QTest::newRow("another page, kept as given") << "http://127.0.0.1:1/News?Id=AbC" << "http://127.0.0.1:1/News?Id=AbC";
    QTest::newRow("external marker") << "http://127.0.0.1:1/x#qt=external" << before;
    QTest::newRow("external marker in capitals") << "http://127.0.0.1:1/x#QT=EXTERNAL" << before;
    QTest::newRow("internal marker, mixed case") << "http://127.0.0.1:1/x#Qt=Internal" << before;
    QTest::newRow("empty") << "" << "";
}

void TestQmlAnnouncements::urlChanged()
{
    QFETCH(QString, url);
    QFETCH(QString, stored);
    CAnnouncementModel* pModel = FreshModel();
    // Set before the spy exists, so that this first change isn't counted.
    pModel->SetAnnouncementUrl(QStringLiteral("http://127.0.0.1:1/announce"));
    QSignalSpy changed(pModel, &CAnnouncementModel::signal_AnnouncementUrlChanged);
    pModel->urlChanged(url);
    QCOMPARE(pModel->GetAnnouncementUrl(), stored);
    // The expected count follows from the row: no signal if the address stayed as it was,
    // otherwise exactly one.
    QCOMPARE(changed.count(), stored == QLatin1String("http://127.0.0.1:1/announce") ? 0 : 1);
}

void TestQmlAnnouncements::fedByTheLobbyCore()
{
    CPokerLobbyInterface& lobby = m_Fixture.Start();
    // Takes the instance the running lobby core feeds. A fresh one isn't made here, unlike in the
    // other tests.
    CAnnouncementModel* pModel = CAnnouncementModel::GetInstance();
    QSignalSpy url(pModel, &CAnnouncementModel::signal_AnnouncementUrlChanged);
    QSignalSpy html(pModel, &CAnnouncementModel::signal_AnnouncementHtmlChanged);
    // Only the announcement link's web session gives the page.
    lobby.GetDataController()->slot_ProcessWebSession(QStringLiteral("http://127.0.0.1:1/promo"), 1);
    // A session of kind 1 leaves the model alone, while kind 4 below sets its address.
    QCOMPARE(url.count(), 0);
    const QString link = QStringLiteral("http://127.0.0.1:1/announce?session=ab");
    lobby.GetDataController()->slot_ProcessWebSession(link, 4);
    lobby.GetDataController()->slot_ProcessWebSession(link, 4);
    QCOMPARE(pModel->GetAnnouncementUrl(), link);
    // Told again, also when unchanged.
    QCOMPARE(url.count(), 2);

    // Each entry is a four-letter tag, a two-byte length with the low byte first, and the text:
    // TDAY has length 4 for "<b>x", 10 bytes in all. The sizes are given because the zero bytes
    // would otherwise end the strings early. A text starting with a hex digit would be read as
    // part of the escape before it.
    const QByteArray texts = QByteArray("TTXT\x01\x00T", 7) + QByteArray("PPUP\x00\x00", 6) +
                             QByteArray("BGWN\x00\x00", 6) + QByteArray("TDAY\x04\x00<b>x", 10);
    QVERIFY(lobby.GetPacketController()->ProcessClientTexts(texts));
    QVERIFY(lobby.GetPacketController()->ProcessClientTexts(texts));
    QCOMPARE(pModel->GetAnnouncementHtml(), QStringLiteral("<b>x"));
    // As with the address, the same text sent twice is announced twice.
    QCOMPARE(html.count(), 2);
}

void TestQmlAnnouncements::nextView_data()
{
    QTest::addColumn<QList<int>>("available"); // jackpot, page, text as 0 or 1
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("turns");     // the views of the next switches
    QTest::newRow("nothing") << QList<int>{0, 0, 0} << -1 << QList<int>{-1, -1};
    QTest::newRow("text alone stays") << QList<int>{0, 0, 1} << -1 << QList<int>{2, 2, 2};
    // The turn goes upwards and wraps round, leaving out what isn't available: after 2 comes 0,
    // which is off, so 1 is next.
    QTest::newRow("page and text alternate") << QList<int>{0, 1, 1} << 2 << QList<int>{1, 2, 1, 2};
    QTest::newRow("all three in turn") << QList<int>{1, 1, 1} << -1 << QList<int>{0, 1, 2, 0};
    QTest::newRow("jackpot and text") << QList<int>{1, 0, 1} << 0 << QList<int>{2, 0, 2};
    // A current view that has disappeared is only a starting point: from 1 the search passes 2 and
    // ends at 0, where it stays.
    QTest::newRow("the current view gone") << QList<int>{1, 0, 0} << 1 << QList<int>{0, 0};
}

void TestQmlAnnouncements::nextView()
{
    QFETCH(QList<int>, available);
    QFETCH(int, current);
    QFETCH(QList<int>, turns);
    QJSEngine engine;
    QVERIFY(LoadScript(engine, QStringLiteral(":/QML/toparea/Announcements.js")));
    QJSValue flags = engine.newArray(3);
    for (int i = 0; i < 3; ++i)
        flags.setProperty(quint32(i), available.at(i) != 0);
    QList<int> seen;
    for (int i = 0; i < turns.size(); ++i) {
        // Each result is fed back as the current view of the next call, as repeated switches of
        // the panel would do.
        const QJSValue next = engine.globalObject().property(QStringLiteral("nextView")).call({current, flags});
        QVERIFY(!next.isError());
        // The panel keeps its view when none is available.
        seen << next.toInt();
        if (next.toInt() >= 0)
            current = next.toInt();
    }
    QCOMPARE(seen, turns);
}

void TestQmlAnnouncements::panelTurns()
{
    QVERIFY(TestStores::SetConfig(QStringLiteral("topadvertisementswaptime"), QStringLiteral("1")));
    QVERIFY(TestStores::SetConfig(QStringLiteral("announcementsizes"), R"({"webwindow": {"width": 300}})"));
    CAnnouncementModel* pModel = FreshModel();
    pModel->SetAnnouncementHtml(QStringLiteral("<p>Today at the room</p>"));
    // A room without the jackpot.
    QQmlPropertyMap casino;
    // One map serves as both the casino and the jackpot model. With usesJackpot false, view 0
    // drops out of the turn, leaving the page (1) and the text (2).
    casino.insert(QStringLiteral("usesJackpot"), false);
    casino.insert(QStringLiteral("jackpotValue"), 0);
    casino.insert(QStringLiteral("jackpotCurrency"), QString());
    // Declared after the map, so it is destroyed first, and the QML items never outlive the data
    // they are bound to, even when a check returns early.
    CQmlLobbyPageFixture page;
    QVERIFY(page.Open());
    // The names have to be known before Show loads the QML that refers to them.
    page.AddContext(QStringLiteral("AnnouncementModel"), pModel);
    page.AddContext(QStringLiteral("CasinoInfoModel"), &casino);
    page.AddContext(QStringLiteral("JPModel"), &casino);
    QQuickItem* root = page.Show("import QtQuick 2.5\nimport \"qrc:/QML/toparea\"\nAnnouncements {}\n", 400, 97);
    QVERIFY(root);
    QObject* timer = root->findChild<QObject*>(QStringLiteral("switchTimer"));
    QVERIFY(timer);
    // The configured one second, in the milliseconds a QML timer counts in.
    QCOMPARE(timer->property("interval").toInt(), 1000);
    // The timer's class is defined by QML and known here only as a QObject, so its signal is named
    // by text.
    QSignalSpy switched(timer, SIGNAL(triggered()));

    // The text alone stays through two switches, in its place.
    QCOMPARE(root->property("viewtype").toInt(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(switched.count() >= 2, 10000);
    QCOMPARE(root->property("viewtype").toInt(), 2);
    QQuickItem* text = Item(root, "htmlView");
    QVERIFY(text);
    // Waits instead of comparing at once, because the slide to the place may still be running.
    QTRY_COMPARE_WITH_TIMEOUT(text->x(), 0.0, 5000);

    // With the page the two alternate; the page stands 300 wide at x 90.
    pModel->SetAnnouncementUrl(QStringLiteral("about:blank"));
    QList<int> views;
    for (int turn = 0; turn < 3; ++turn) {
        // The count is taken before each wait, so every pass sees a new switch and reads the view
        // that followed it.
        const int before = switched.count();
        QTRY_VERIFY_WITH_TIMEOUT(switched.count() > before, 10000);
        views << root->property("viewtype").toInt();
    }
    // What matters is that the views alternate, not which of them the first counted switch
    // brought.
    QVERIFY2(views == (QList<int>{1, 2, 1}) || views == (QList<int>{2, 1, 2}),
             qPrintable(QString::number(views.at(0)) + QString::number(views.at(1)) + QString::number(views.at(2))));
    QQuickItem* web = Item(root, "urlView");
    QVERIFY(web);
    QCOMPARE(web->width(), 300.0);
    const int last = views.last();
    // The page at 90 and 300 wide ends at 390, the default width of the text window. The view in
    // turn has to reach its place.
    QTRY_COMPARE_WITH_TIMEOUT((last == 1 ? web : text)->x(), last == 1 ? 90.0 : 0.0, 5000);
    // The other view waits at 500, outside the panel's width of 400 and therefore out of sight.
    QTRY_COMPARE_WITH_TIMEOUT((last == 1 ? text : web)->x(), 500.0, 5000);
    page.Close();
}

void TestQmlAnnouncements::onePanelViewStartsNoSlide_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("the text alone") << "<p>Today at the room</p>";
    QTest::newRow("nothing to show") << "";
}

// A switch that keeps the one view where it stands moves nothing and starts
// no slide: while one runs, the window is drawn anew every frame.
void TestQmlAnnouncements::onePanelViewStartsNoSlide()
{
    QFETCH(QString, html);
    QVERIFY(TestStores::SetConfig(QStringLiteral("topadvertisementswaptime"), QStringLiteral("1")));
    CAnnouncementModel* pModel = FreshModel();
    pModel->SetAnnouncementHtml(html);
    QQmlPropertyMap casino;
    casino.insert(QStringLiteral("usesJackpot"), false);
    casino.insert(QStringLiteral("jackpotValue"), 0);
    casino.insert(QStringLiteral("jackpotCurrency"), QString());
    CQmlLobbyPageFixture page;
    QVERIFY(page.Open());
    page.AddContext(QStringLiteral("AnnouncementModel"), pModel);
    page.AddContext(QStringLiteral("CasinoInfoModel"), &casino);
    page.AddContext(QStringLiteral("JPModel"), &casino);
    QQuickItem* root = page.Show("import QtQuick 2.5\nimport \"qrc:/QML/toparea\"\nAnnouncements {}\n", 400, 97);
    QVERIFY(root);
    QObject* timer = root->findChild<QObject*>(QStringLiteral("switchTimer"));
    QObject* slide = root->findChild<QObject*>(QStringLiteral("panelSlide"));
    QVERIFY(timer);
    QVERIFY(slide);
    // The first switch places the view.
    QTRY_VERIFY_WITH_TIMEOUT(!slide->property("running").toBool(), 5000);
    // Both spies are made only after the first placing has ended, so a slide belonging to it isn't
    // counted.
    QSignalSpy switched(timer, SIGNAL(triggered()));
    QSignalSpy started(slide, SIGNAL(started()));
    QTRY_VERIFY_WITH_TIMEOUT(switched.count() >= 2, 10000);
    // Two switches have passed by now, so a slide started by either of them would show here.
    QCOMPARE(started.count(), 0);
    QVERIFY(!slide->property("running").toBool());
    // With no text there is no view whose place could be checked. Otherwise the place is compared
    // without waiting, since nothing may be moving.
    if (!html.isEmpty()) {
        QQuickItem* text = Item(root, "htmlView");
        QVERIFY(text);
        QCOMPARE(text->x(), 0.0);
    }
    page.Close();
}

void TestQmlAnnouncements::jackpotText_data()
{
    // A double, as script numbers are. The largest row doesn't fit a signed 32-bit integer.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    // Values count hundredths, and the display has seven digits: 1234567 fills them as 12345 and
    // 67.
    QTest::newRow("1234567: with the hundredths") << 1234567.0 << "12,345.67";
    // Nine digits are too many, so the hundredths are dropped: 1234567.89 becomes 1,234,567.
    QTest::newRow("123456789: whole units") << 123456789.0 << "1,234,567";
    QTest::newRow("zero") << 0.0 << "00,000.00";
    QTest::newRow("five hundredths") << 5.0 << "00,000.05";
    QTest::newRow("seven digits, the most with hundredths") << 9999999.0 << "99,999.99";
    // The first value too long for hundredths: 10000000 / 100 = 100000, filled up with a zero to
    // seven digits.
    QTest::newRow("eight digits") << 10000000.0 << "0,100,000";
    // 4294967295 / 100 gives 42949672, one digit too many even in whole units, so the leading 4 is
    // cut off.
    QTest::newRow("largest 32-bit value: its last seven units") << 4294967295.0 << "2,949,672";
}

void TestQmlAnnouncements::jackpotText()
{
    QFETCH(double, value);
    QFETCH(QString, shown);
    QJSEngine engine;
    QVERIFY(LoadScript(engine, QStringLiteral(":/QML/Jackpot/JackpotDisplay.js")));
    const QJSValue text =
        engine.globalObject().property(QStringLiteral("text")).call({value, 7, QStringLiteral("."), QStringLiteral(",")});
    QVERIFY(!text.isError());
    QCOMPARE(text.toString(), shown);
}

void TestQmlAnnouncements::jackpotBoxes_data()
{
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("kinds"); // c currency, d digit, . comma, , separator, left to right
    // Each digit box carries its place counted from the right, so reading from left to right gives
    // 6 down to 0.
    QTest::addColumn<QList<int>>("digitIndexes");
    QTest::addColumn<int>("digitWidth"); // on a display 220 wide
    QTest::newRow("comma and a dollar") << true << "$" << "cdd,ddd.dd" << QList<int>{6, 5, 4, 3, 2, 1, 0} << 20;
    QTest::newRow("whole units, three letters") << false << "EUR" << "cccd,ddd,ddd" << QList<int>{6, 5, 4, 3, 2, 1, 0}
                                                << 19;
}

void TestQmlAnnouncements::jackpotBoxes()
{
    QFETCH(bool, comma);
    QFETCH(QString, currency);
    QFETCH(QString, kinds);
    QFETCH(QList<int>, digitIndexes);
    QFETCH(int, digitWidth);
    QJSEngine engine;
    QVERIFY(LoadScript(engine, QStringLiteral(":/QML/Jackpot/JackpotDisplay.js")));
    QJSValue global = engine.globalObject();
    const QJSValue boxes = global.property(QStringLiteral("boxes")).call({7, comma, currency});
    QVERIFY(!boxes.isError());
    QString seen;
    QList<int> indexes;
    const int count = boxes.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < count; ++i) {
        const QString kind = boxes.property(quint32(i)).property(QStringLiteral("kind")).toString();
        if (kind == QLatin1String("currency")) {
            // The currency's boxes come first, one for each letter, so the box number is also the
            // letter's place in the currency.
            QCOMPARE(boxes.property(quint32(i)).property(QStringLiteral("character")).toString(), currency.mid(i, 1));
            seen += QLatin1Char('c');
        } else if (kind == QLatin1String("digit")) {
            seen += QLatin1Char('d');
            indexes << boxes.property(quint32(i)).property(QStringLiteral("index")).toInt();
        } else {
            // A box that is neither currency nor digit nor comma is written as a separator, so an
            // unknown kind shows up as a wrong pattern.
            seen += kind == QLatin1String("comma") ? QLatin1Char('.') : QLatin1Char(',');
        }
    }
    QCOMPARE(seen, kinds);
    QCOMPARE(indexes, digitIndexes);
    // The separators' count and the width a unit gets on 220 pixels.
    const int separators = global.property(QStringLiteral("separatorCount")).call({7, comma}).toInt();
    // Two in both rows: "dd,ddd.dd" has one separator and the comma, "d,ddd,ddd" has two
    // separators.
    QCOMPARE(separators, 2);
    const double unit = global.property(QStringLiteral("unitWidth"))
                            .call({220, count, 7, separators, currency.size(), 1})
                            .toNumber();
    // The unit is cut to whole pixels and held to at most 20. The three-letter row has 3 + 7 + 2 =
    // 12 boxes on the same 220 pixels against 10 in the first, so its digits come out narrower, at
    // 19.
    QCOMPARE(qMin(20, int(unit)), digitWidth);
    // Digits of the value, box 0 the rightmost.
    QCOMPARE(Ints(global.property(QStringLiteral("digits")).call({1234567, 7})), (QList<int>{7, 6, 5, 4, 3, 2, 1}));
}

// Creates the application and runs the tests, after initMain has made its settings.
QTEST_MAIN(TestQmlAnnouncements)
#include "tst_qmlannouncements.moc"
