// The lobby data controller on a temporary installation: the promotion
// settings read from the configuration, the completed web links stored by
// requester, and the data models' QML properties, streams and dumps.
#include "CLobbyDataController.h"
#include "CTestStores.h"
#include "DataModelChecks.h"
#include "LobbyTestSetup.h"
#include "SignalHelpers.h"

#include <QDataStream>
#include <QSignalSpy>
#include <QTest>

using namespace LobbyTestSetup;

// Checks the lobby data controller and its two data models against a temporary installation that
// is opened once and shared by the run. The promotion cases store a setting string first and then
// build a fresh controller, whose getters must reflect it without a further call. The web session
// cases feed finished pages into a controller by requester number and look at where each page
// lands and which signals follow. The remaining cases use the models alone: property names,
// setters, a round trip through a data stream, and the debug dump.
class TestLobbyData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void promoSettings_data();
    void promoSettings();
    void webSessionTargets();
    void qmlProperties();
    void setters_data();
    void setters();
    void streams();
    void dumpsMaskLinks();

private:
    // Owned for the whole run. It is released with the test object, after cleanupTestCase has
    // closed the stores.
    std::unique_ptr<CTestInstallation> m_pInstall;
};

void TestLobbyData::initTestCase()
{
    m_pInstall = OpenEnglishInstallation();
    // When this fails, Qt Test runs none of the test functions, so they can rely on an open
    // installation.
    QVERIFY(m_pInstall);
}

// Qt Test calls this after every test function and every data row, so a promotion setting left by
// one row cannot reach the next controller built.
void TestLobbyData::cleanup()
{
    QVERIFY(TestStores::SetConfig(QStringLiteral("lobby_promo_setting"), QString()));
}

void TestLobbyData::cleanupTestCase()
{
    SpinEventLoop();
    // Deferred deletions are not handled by a plain sendPostedEvents call, so they are requested
    // by type. This lets objects waiting for deletion go before the stores close.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TestStores::CloseAll();
}

void TestLobbyData::promoSettings_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("longer");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("bottom"); // the configured addresses
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("corner");
    // The placeholders stay in the expected address: the controller must hand it out with
    // %SESSION% and %POS% unreplaced.
    const QString b = QStringLiteral("http://promo.test/b?s=%SESSION%&p=%POS%");
    const QString r = QStringLiteral("http://promo.test/r");
    const QString c = QStringLiteral("http://promo.test/c");
    QTest::newRow("empty: nothing") << QString() << false << 0 << 0 << QString() << QString() << QString();
    // An entry is a kind letter, a size and an address in brackets, with semicolons between
    // entries. Here b90 gives height 90 and r160 gives width 160, and the bottom counts as longer
    // because it is entry 0.
    QTest::newRow("bottom 90 then right 160")
        << "b90[" + b + "];r160[" + r + "]" << true << 90 << 160 << b << r << QString();
    QTest::newRow("right first: no longer bottom")
        << "r160[" + r + "];b90[" + b + "]" << false << 90 << 160 << b << r << QString();
    // The empty text before the first semicolon still counts as entry 0, which moves the bottom to
    // entry 1 and makes the flag false.
    QTest::newRow("leading ;: bottom is entry 1") << ";b90[" + b + "];r160[" + r + "]" << false << 90 << 160 << b << r
                                                  << QString();
    QTest::newRow("upper-case kind") << "B90[" + b + "]" << true << 90 << 0 << b << QString() << QString();
    // The 44 is dropped: height and width belong to the bottom and right areas and stay 0.
    QTest::newRow("corner sets only the corner") << "c44[" + c + "]" << false << 0 << 0 << QString() << QString() << c;
    // The first three entries lack a kind, brackets and an address in turn, so only r160 takes
    // effect.
    QTest::newRow("skipped entries")
        << "[" + b + "];b90" + b + ";b90[];r160[" + r + "]" << false << 0 << 160 << QString() << r << QString();
    // An unreadable size becomes 0, but the entry keeps its address and still sets the flag.
    QTest::newRow("letters for the size") << "bxy[" + b + "]" << true << 0 << 0 << b << QString() << QString();
    // Both sizes come out as 0, not as -300 and -160, while both addresses are kept.
    QTest::newRow("negative sizes read as none")
        << "b-300[" + b + "];r-160[" + r + "]" << true << 0 << 0 << b << r << QString();
    // Size and address are replaced together: width 20 comes with the second address.
    QTest::newRow("a later entry of a kind wins") << "r10[" + r + "];r20[" + c + "]" << false << 0 << 20 << QString()
                                                  << c << QString();
}

void TestLobbyData::promoSettings()
{
    QFETCH(QString, setting);
    QFETCH(bool, longer);
    QFETCH(int, height);
    QFETCH(int, width);
    QFETCH(QString, bottom);
    QFETCH(QString, right);
    QFETCH(QString, corner);
    QVERIFY(TestStores::SetConfig(QStringLiteral("lobby_promo_setting"), setting));
    CLobbyDataController data;
    CLobbyPromoDataModel* pPromo = data.GetPromoModel();
    QCOMPARE(pPromo->IsLongerBottom(), longer);
    QCOMPARE(pPromo->GetHeight(), height);
    QCOMPARE(pPromo->GetWidth(), width);
    QCOMPARE(data.GetPromoBottomUrl(), bottom.isEmpty() ? QUrl() : QUrl(bottom, QUrl::TolerantMode));
    QCOMPARE(data.GetPromoRightUrl(), right.isEmpty() ? QUrl() : QUrl(right, QUrl::TolerantMode));
    QCOMPARE(data.GetPromoCornerUrl(), corner.isEmpty() ? QUrl() : QUrl(corner, QUrl::TolerantMode));
    // Blank pages wait for the web sessions in the configured areas.
    const QUrl blank(QStringLiteral("about:blank"));
    QCOMPARE(pPromo->GetBottom(), bottom.isEmpty() ? QUrl() : blank);
    QCOMPARE(pPromo->GetRight(), right.isEmpty() ? QUrl() : blank);
    QCOMPARE(pPromo->GetCorner(), corner.isEmpty() ? QUrl() : blank);
    // The model's own configured address stays empty even when a bottom area is set; the address
    // is read from the controller instead.
    QVERIFY(pPromo->GetConfigBottom().isEmpty());
}

void TestLobbyData::webSessionTargets()
{
    CLobbyDataController data;
    QSignalSpy promo(&data, &CLobbyDataController::signal_PromoWindowSettingsChanged);
    QSignalSpy lobby(&data, &CLobbyDataController::signal_LinkPromoLobbyChanged);
    const QString page = QStringLiteral("http://promo.test/x?s=1");
    data.slot_ProcessWebSession(page, 12);
    // Repeating the same lobby page must not signal again, hence the count of 1 below.
    data.slot_ProcessWebSession(page, 12);
    QCOMPARE(data.GetLinkPromoLobby(), page);
    QCOMPARE(lobby.count(), 1);
    data.slot_ProcessWebSession(page, 1);
    // Unlike the lobby link, a promotion page signals on each delivery even when unchanged, which
    // gives 2.
    data.slot_ProcessWebSession(page, 1);
    QCOMPARE(data.GetPromoModel()->GetBottom(), QUrl(page));
    QCOMPARE(promo.count(), 2);
    data.slot_ProcessWebSession(page, 2);
    data.slot_ProcessWebSession(page, 3);
    QCOMPARE(data.GetPromoModel()->GetRight(), QUrl(page));
    QCOMPARE(data.GetPromoModel()->GetCorner(), QUrl(page));
    data.slot_ProcessWebSession(page, 4);
    // The different last characters make a page stored under the wrong requester show up in the
    // comparisons.
    data.slot_ProcessWebSession(page + QLatin1Char('3'), 13);
    data.slot_ProcessWebSession(page + QLatin1Char('7'), 17);
    data.slot_ProcessWebSession(page + QLatin1Char('8'), 18);
    QCOMPARE(data.GetLinkAnnouncement(), page);
    QCOMPARE(data.GetLinkPromoSelection(), page + QLatin1Char('3'));
    QCOMPARE(data.GetLinkNews(), page + QLatin1Char('7'));
    QCOMPARE(data.GetLinkOthers(), page + QLatin1Char('8'));
    // Another requester's page is not the data controller's.
    data.slot_ProcessWebSession(QStringLiteral("http://promo.test/other"), 16);
    QCOMPARE(data.GetLinkNews(), page + QLatin1Char('7'));
    // Two bottom deliveries, one right and one corner make 4; the text links and requester 16 add
    // nothing.
    QCOMPARE(promo.count(), 4);
}

void TestLobbyData::qmlProperties()
{
    // QML looks properties up by name at run time, so a renamed property would still compile but
    // break its bindings.
    DataModelChecks::CheckQmlProperties(CLobbyDataControllerDataModel::staticMetaObject,
                                        {"strTickerText", "strBigWinnersText", "strAnnouncementText",
                                         "strLinkAnnouncement", "strLinkPromoLobby", "strLinkPromoSelection",
                                         "strLinkNews", "strLinkOthers"});
    DataModelChecks::CheckQmlProperties(CLobbyPromoDataModel::staticMetaObject,
                                        {"bLongerBottom", "iWidth", "iHeight", "urlConfigBottom", "urlConfigRight",
                                         "urlConfigCorner", "urlBottom", "urlRight", "urlCorner"});
}

void TestLobbyData::setters_data()
{
    // 0 picks the controller's text model and 1 the promotion model.
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text") << 0 << "strTickerText" << QVariant(QStringLiteral("News"));
    QTest::newRow("link") << 0 << "strLinkOthers" << QVariant(QStringLiteral("http://x.test/"));
    QTest::newRow("flag") << 1 << "bLongerBottom" << QVariant(true);
    QTest::newRow("width") << 1 << "iWidth" << QVariant(160);
    QTest::newRow("page") << 1 << "urlCorner" << QVariant(QUrl(QStringLiteral("http://x.test/c")));
}

void TestLobbyData::setters()
{
    QFETCH(int, model);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    CLobbyDataControllerDataModel texts;
    CLobbyPromoDataModel promo;
    // The cast gives both branches of the conditional a common type, as the two model pointers do
    // not convert to each other.
    DataModelChecks::CheckSetterEmitsOnlyOnChange(model == 0 ? static_cast<QObject*>(&texts) : &promo, property,
                                                  value, true);
}

void TestLobbyData::streams()
{
    CLobbyDataControllerDataModel texts;
    texts.SetTickerText(QStringLiteral("Ticker"));
    texts.SetLinkNews(QStringLiteral("http://x.test/n"));
    CLobbyPromoDataModel promo;
    promo.SetLongerBottom(true);
    promo.SetWidth(160);
    // The model itself accepts a negative height and must carry it through the stream; only the
    // setting parser turns negatives into 0.
    promo.SetHeight(-3);
    promo.SetCorner(QUrl(QStringLiteral("http://x.test/c")));
    QByteArray bytes;
    {
        // The inner scope ends the writer before the bytes are read back.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << texts << promo;
    }
    CLobbyDataControllerDataModel textsBack;
    CLobbyPromoDataModel promoBack;
    // Reading from a stream fills the ticker text without its change signal, so whoever displays
    // it is not notified by the read.
    QSignalSpy silent(&textsBack, &CLobbyDataControllerDataModel::signal_TickerTextChanged);
    // The models must be read in the order they were written.
    QDataStream in(bytes);
    in >> textsBack >> promoBack;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(silent.count(), 0);
    QCOMPARE(textsBack.GetTickerText(), QStringLiteral("Ticker"));
    QCOMPARE(textsBack.GetLinkNews(), QStringLiteral("http://x.test/n"));
    QVERIFY(promoBack.IsLongerBottom());
    QCOMPARE(promoBack.GetWidth(), 160);
    QCOMPARE(promoBack.GetHeight(), -3);
    QCOMPARE(promoBack.GetCorner(), QUrl(QStringLiteral("http://x.test/c")));
    // A cut stream leaves the reader failed, not the program.
    QDataStream cut(bytes.left(bytes.size() / 2));
    CLobbyDataControllerDataModel textsCut;
    CLobbyPromoDataModel promoCut;
    cut >> textsCut >> promoCut;
    // QDataStream keeps its first error, so the check holds whichever model the cut falls in.
    QVERIFY(cut.status() != QDataStream::Ok);
}

void TestLobbyData::dumpsMaskLinks()
{
    CLobbyDataControllerDataModel texts;
    texts.SetTickerText(QStringLiteral("Ticker"));
    texts.SetLinkPromoLobby(QStringLiteral("http://x.test/?s=SECRETSESSION"));
    CLobbyPromoDataModel promo;
    promo.SetBottom(QUrl(QStringLiteral("about:blank")));
    promo.SetRight(QUrl(QStringLiteral("http://x.test/?s=SECRETSESSION")));
    QString dump;
    QDebug(&dump) << &texts << &promo;
    // Covers both forms of link, the text in one model and the URL in the other.
    QVERIFY(!dump.contains(QLatin1String("SECRETSESSION")));
    // Names are padded to a fixed column, 43 characters in this model and 37 in the promotion
    // model, so the 15 characters of m_strTickerText are followed by 28 spaces.
    QVERIFY(dump.contains(QStringLiteral("m_strTickerText").leftJustified(43) + QStringLiteral(":Ticker")));
    QVERIFY(dump.contains(QStringLiteral("m_strLinkPromoLobby").leftJustified(43) + QStringLiteral(":(set)")));
    // The blank page is printed as it is, which keeps a waiting area distinguishable from a loaded
    // one.
    QVERIFY(dump.contains(QStringLiteral("m_urlBottom").leftJustified(37) + QStringLiteral(":about:blank")));
    QVERIFY(dump.contains(QStringLiteral("m_bLongerBottom").leftJustified(37) + QStringLiteral(":false")));
}

QTEST_MAIN(TestLobbyData)
#include "tst_lobbydata.moc"
