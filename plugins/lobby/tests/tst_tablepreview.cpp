// The table seat preview on the shipped table theme: which seat widgets a
// table shows, what clicks report, where the logo goes, and the theme's
// player-box switch read afresh from its configuration.
#include "CBrands.h"
#include "CThemeContainer.h"
#include "CPokerTableConfig.h"
#include "CPokerTablePreviewWidget.h"
#include "LobbyTestSetup.h"
#include "Themes.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// The theme's preview switch written into its configuration and read again.
bool UsePlayerBoxes(bool on)
{
    // The file edited here is the one in the active theme's folder, so the change outlives the
    // widget and the test that made it. Any step that fails returns false, which callers turn into
    // a test failure through QVERIFY.
    const QString path = Themes::PokerTable()->GetThemeDir() + QStringLiteral("/tableconfig.xml");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray xml = file.readAll();
    file.close();
    // Both values pass through the "@" mark first, so the last replacement works whichever value
    // the file held. With on = false, "true" becomes "@" and then "false". A file without the
    // attribute stays as it is, and the comparison at the end then decides.
    xml.replace("useplayerboxes=\"true\"", "useplayerboxes=\"@\"");
    xml.replace("useplayerboxes=\"false\"", "useplayerboxes=\"@\"");
    xml.replace("useplayerboxes=\"@\"", on ? "useplayerboxes=\"true\"" : "useplayerboxes=\"false\"");
    // write() returns the number of bytes taken, or -1, so a short write also counts as a failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(xml) != xml.size())
        return false;
    // Closing flushes what QFile still buffers. The reload on the next line must not meet half a
    // file.
    file.close();
    CPokerTableConfig::GetInstance()->ReloadConfig();
    return CPokerTableConfig::GetInstance()->UsePlayerBoxes() == on;
}

QPushButton* Button(CPokerTablePreviewWidget& w, int seat)
{
    // Seats count from 1 in the widget names. findChild gives null for a name that does not exist,
    // and the callers use the result directly, so seat has to lie in 1 to 10.
    return w.findChild<QPushButton*>(QStringLiteral("PB_Seat%1").arg(seat));
}

QFrame* Box(CPokerTablePreviewWidget& w, int seat)
{
    return w.findChild<QFrame*>(QStringLiteral("F_Seat%1").arg(seat));
}

// Seat by seat: "b" an enabled button, "d" a disabled one, "x" a box, "-"
// nothing; both shown is "?".
QString Seats(CPokerTablePreviewWidget& w)
{
    QString out;
    for (int seat = 1; seat <= 10; ++seat) {
        // isHidden() is asked and not isVisible(): the preview is never shown in these tests, and
        // a child of an unshown parent is never visible, whatever the widget decided for it.
        const bool button = !Button(w, seat)->isHidden();
        const bool box = !Box(w, seat)->isHidden();
        out += button && box ? QLatin1Char('?')
               : button      ? (Button(w, seat)->isEnabled() ? QLatin1Char('b') : QLatin1Char('d'))
               : box         ? QLatin1Char('x')
                             : QLatin1Char('-');
    }
    return out;
}
} // namespace

class TestTablePreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void children();
    void setTable_data();
    void setTable();
    void seatTexts();
    void clicks();
    void positionsFollowTheTable();
    void logoCentred();

private:
    // Lives from initTestCase() to cleanupTestCase(). logoCentred() also uses it to get a folder
    // it may write to.
    std::unique_ptr<CTestInstallation> m_pInstall;
};

void TestTablePreview::initTestCase()
{
    m_pInstall = LobbyTestSetup::OpenEnglishInstallation();
    QVERIFY(m_pInstall);
    // An invalid seat size would mean that the theme configuration was not read, and the position
    // checks further down would compare nothing useful.
    QVERIFY(CPokerTableConfig::GetInstance()->GetSeatSize().isValid());
}

void TestTablePreview::cleanupTestCase()
{
    // The stores close before the installation object is released, so nothing is left to close
    // after it has gone.
    TestStores::CloseAll();
    m_pInstall.reset();
}

void TestTablePreview::children()
{
    CPokerTablePreviewWidget w(nullptr);
    QCOMPARE(w.objectName(), QStringLiteral("W_PokerTablePreview"));
    QCOMPARE(w.size(), QSize(320, 240));
    QCOMPARE(w.SeatCount(), 0);
    // Before the first SetTable() each of the ten seats has its button and its box, but both are
    // hidden.
    QCOMPARE(Seats(w), QStringLiteral("----------"));
    // Stacked in creation order: background at the bottom, boxes on top.
    const QStringList order{"LB_Background", "F_BackgroundFixed", "LB_SubTheme", "LB_Logo", "PB_Seat1"};
    QStringList names;
    for (QObject* child : w.children()) {
        // The preview may own objects that are not widgets. They take no part in the stacking and
        // would shift the names compared below.
        if (child->isWidgetType())
            names << child->objectName();
    }
    QCOMPARE(names.mid(0, 5), order);
    QCOMPARE(names.last(), QStringLiteral("F_Seat10"));
    QVERIFY(Box(w, 4)->findChild<QLabel*>(QStringLiteral("LB_SeatNickname4")));
    QVERIFY(Box(w, 4)->findChild<QLabel*>(QStringLiteral("LB_SeatMoney4")));
    // The shipped theme has a background and a sub-theme preview.
    QVERIFY(!w.findChild<QLabel*>(QStringLiteral("LB_Background"))->isHidden());
}

void TestTablePreview::setTable_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("money");
    QTest::addColumn<bool>("boxes");
    QTest::addColumn<bool>("clickable");
    QTest::addColumn<QString>("seats");
    // The expected text has ten characters, one for each seat widget pair, however many names the
    // row gives.
    QTest::newRow("no seats") << QStringList() << QStringList() << true << true << "----------";
    // "ann" is the second name and "bob" the fifth, so seats 2 and 5 show "x". The other four of
    // the six are free buttons, and seats 7 to 10 lie beyond the list and show nothing.
    QTest::newRow("boxes: taken seats show their box")
        << QStringList{"", "ann", "", "", "bob", ""} << QStringList{"", "1", "", "", "2", ""} << true << true
        << "bxbbxb----";
    // Without clicks the free seats keep their buttons but lose the enabled state. The box of seat
    // 2 is not affected.
    QTest::newRow("boxes, not clickable")
        << QStringList{"", "ann", ""} << QStringList{"", "1", ""} << true << false << "dxd-------";
    QTest::newRow("no boxes: every seat a button, taken ones disabled")
        << QStringList{"", "ann", "", "", "bob", ""} << QStringList{"", "1", "", "", "2", ""} << false << true
        << "bdbbdb----";
    QTest::newRow("no boxes, not clickable")
        << QStringList{"", "ann"} << QStringList{"", "1"} << false << false << "dd--------";
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << QStringLiteral("p%1").arg(i);
    QTest::newRow("twelve names give ten seats") << twelve << twelve << true << true << "xxxxxxxxxx";
    // "bob" has no money entry and still counts as taken, so the nickname alone decides whether a
    // seat is free.
    QTest::newRow("money list shorter than the names")
        << QStringList{"ann", "bob", ""} << QStringList{"1"} << true << true << "xxb-------";
}

void TestTablePreview::setTable()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, money);
    QFETCH(bool, boxes);
    QFETCH(bool, clickable);
    QFETCH(QString, seats);
    // The switch is written before the widget is built, so the widget finds the wanted value from
    // its first moment.
    QVERIFY(UsePlayerBoxes(boxes));
    CPokerTablePreviewWidget w(nullptr);
    // A table shown before is replaced whole.
    QStringList old;
    for (int i = 0; i < 10; ++i)
        old << QStringLiteral("old");
    // Ten taken seats go in first. A seat that the second call forgot to reset would still show
    // its box or disabled button where the row expects "-".
    w.SetTable(old, old, true);
    w.SetTable(names, money, clickable);
    QCOMPARE(Seats(w), seats);
    QCOMPARE(w.SeatCount(), qMin(names.size(), 10));
    // The switch lives in the configuration file and the shared configuration object, so it is put
    // back for the tests that follow.
    QVERIFY(UsePlayerBoxes(true));
}

void TestTablePreview::seatTexts()
{
    QVERIFY(UsePlayerBoxes(true));
    CPokerTablePreviewWidget w(nullptr);
    // Two names but one money entry: seat 2 is free and has no money text of its own.
    w.SetTable({"<b>ann</b>", ""}, {"1,000 & more"}, true);
    QLabel* pName = w.findChild<QLabel*>(QStringLiteral("LB_SeatNickname1"));
    QCOMPARE(pName->text(), QStringLiteral("<b>ann</b>"));
    // A label left to detect its format would take "<b>ann</b>" for markup and show a bold "ann".
    QCOMPARE(pName->textFormat(), Qt::PlainText);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LB_SeatMoney1"))->textFormat(), Qt::PlainText);
    // Tool tips are rich text: the nickname and money arrive escaped.
    const QString tip = Box(w, 1)->toolTip();
    QCOMPARE(Button(w, 1)->toolTip(), tip);
    QVERIFY(tip.contains(QStringLiteral("&lt;b&gt;ann&lt;/b&gt;")));
    QVERIFY(tip.contains(QStringLiteral("1,000 &amp; more")));
    QVERIFY(!tip.contains(QStringLiteral("<b>")));
    // A free seat offers a seat; no money for seat 2 is no money.
    QVERIFY(!Button(w, 2)->toolTip().isEmpty());
    QVERIFY(Button(w, 2)->toolTip() != tip);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LB_SeatMoney2"))->text(), QString());
}

void TestTablePreview::clicks()
{
    // With boxes switched off a taken seat shows a disabled button, which gives the clicks below
    // something to land on.
    QVERIFY(UsePlayerBoxes(false));
    CPokerTablePreviewWidget w(nullptr);
    QSignalSpy seat(&w, &CPokerTablePreviewWidget::signal_SeatClicked);
    w.SetTable({"ann", "", "", "bob"}, {"1", "", "", "2"}, true);
    QTest::mouseClick(Button(w, 3), Qt::LeftButton);
    QCOMPARE(seat.count(), 1);
    // The signal counts seats from 0 and the widget names from 1, so PB_Seat3 reports 2.
    // takeFirst() also empties the spy, so the final count of 0 covers only the later clicks.
    QCOMPARE(seat.takeFirst().at(0).toInt(), 2);
    // Taken seats and a table that takes no clicks stay silent.
    QTest::mouseClick(Button(w, 1), Qt::LeftButton);
    QTest::mouseClick(Button(w, 4), Qt::LeftButton);
    w.SetTable({"ann", "", "", "bob"}, {"1", "", "", "2"}, false);
    QTest::mouseClick(Button(w, 3), Qt::LeftButton);
    QCOMPARE(seat.count(), 0);
    QVERIFY(UsePlayerBoxes(true));
}

void TestTablePreview::positionsFollowTheTable()
{
    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    CPokerTablePreviewWidget w(nullptr);
    w.SetTable({"", "ann", "", "", "bob", ""}, {"", "1", "", "", "2", ""}, true);
    for (int seat = 1; seat <= 6; ++seat) {
        // The configuration takes the number of seats at the table, here the six names, and the
        // seat counted from 1. Button and box are both compared for each seat, also the one that
        // is hidden.
        QCOMPARE(Button(w, seat)->pos(), pConfig->GetSeatPos(6, seat));
        QCOMPARE(Button(w, seat)->size(), pConfig->GetSeatSize());
        QCOMPARE(Box(w, seat)->pos(), pConfig->GetBoxPos(6, seat));
        QCOMPARE(Box(w, seat)->size(), pConfig->GetBoxSize());
    }
    // An empty table hides the seats and leaves them where they were.
    const QPoint before = Button(w, 2)->pos();
    w.SetTable({}, {}, true);
    QCOMPARE(Seats(w), QStringLiteral("----------"));
    QCOMPARE(Button(w, 2)->pos(), before);
    QCOMPARE(w.styleSheet(), pConfig->GetPreviewStyleSheet());
}

void TestTablePreview::logoCentred()
{
    // The brand's preview logo replaced by one of 100 x 41.
    const QString path = CBrands::GetInstance()->GetPath(QStringLiteral("tablepreview"), 1);
    QVERIFY(!path.isEmpty());
    // The folder has to be made the installation's own before the write. The check of the shipped
    // logo below shows that the replacement did not reach it.
    QVERIFY(m_pInstall->OwnFolder(QFileInfo(path).absolutePath()));
    if (path.endsWith(QLatin1String(".svg"))) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='41'><rect width='100' height='41' "
                   "fill='#123456'/></svg>");
    } else {
        QImage logo(100, 41, QImage::Format_ARGB32);
        logo.fill(Qt::darkBlue);
        QVERIFY(logo.save(path));
    }
    // The next GetInstance() builds the brands anew, so nothing remembered about the old logo can
    // reach the widget created below.
    CBrands::DestroyInstance();
    // The shipped logo that later tests and the room checks show is untouched.
    QFile shipped(CTestInstallation::StageContents() + QStringLiteral("/Resources/brand/Qt/logos/") +
                  QFileInfo(path).fileName());
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QVERIFY(!shipped.readAll().contains("#123456"));
    QCOMPARE(CPokerTableConfig::GetInstance()->GetLogoCenter(), QPoint(150, 90));
    CPokerTablePreviewWidget w(nullptr);
    QLabel* pLogo = w.findChild<QLabel*>(QStringLiteral("LB_Logo"));
    QVERIFY(!pLogo->isHidden());
    // The logo is centred on (150, 90): x is 150 - 100 / 2 = 100, and y is 90 - 41 / 2 = 70, as
    // the integer division gives 20. The odd height is there to pin down this rounding.
    QCOMPARE(pLogo->geometry(), QRect(100, 70, 100, 41));
}

QTEST_MAIN(TestTablePreview)
#include "tst_tablepreview.moc"
