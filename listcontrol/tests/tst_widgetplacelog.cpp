// The place lines of watched widgets, as the end-to-end scripts read them:
// written once the event loop is idle, with the place the screen shows,
// and not again while nothing changed.
#include "CWidgetPlaceLog.h"

#include <QLoggingCategory>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QStringList s_lines;

void Keep(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) == QLatin1String("kestrova.places"))
        s_lines << message;
}
} // namespace

class TestWidgetPlaceLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void writtenOnceSettledAndOnlyWhenChanged();
    void widgetDeletedBeforeItsLine();

private:
    QtMessageHandler m_pPrevious = nullptr;
};

void TestWidgetPlaceLog::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.places.debug=true"));
    QVERIFY(CWidgetPlaceLog::Enabled());
    m_pPrevious = qInstallMessageHandler(Keep);
}

void TestWidgetPlaceLog::cleanupTestCase()
{
    qInstallMessageHandler(m_pPrevious);
}

void TestWidgetPlaceLog::init()
{
    s_lines.clear();
}

void TestWidgetPlaceLog::writtenOnceSettledAndOnlyWhenChanged()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Offer"));
    auto* pLayout = new QVBoxLayout(&window);
    pLayout->setContentsMargins(10, 20, 10, 10);
    auto* pButton = new QPushButton(QStringLiteral("Take"), &window);
    pButton->setObjectName(QStringLiteral("PB_Take"));
    pButton->setFixedSize(80, 30);
    pLayout->addWidget(pButton);
    CWidgetPlaceLog::Watch(pButton, QStringLiteral("PB_Take"));
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window passes through other sizes in one turn of the loop: only
    // the last is written.
    window.resize(300, 100);
    window.resize(400, 100);
    QTRY_VERIFY(!s_lines.isEmpty());
    QCoreApplication::processEvents();
    const QPoint at = pButton->mapTo(&window, QPoint(0, 0));
    const QString line = QStringLiteral("PB_Take at %1,%2 size 80x30 in \"Offer\"").arg(at.x()).arg(at.y());
    QCOMPARE(s_lines, QStringList{line});

    // Hidden and shown again at the same place: nothing new.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    QCOMPARE(s_lines, QStringList{line});

    // Moved within the window, and a new title: a line each.
    pLayout->setContentsMargins(30, 40, 10, 10);
    QTRY_COMPARE(s_lines.size(), 2);
    QVERIFY(s_lines.last().startsWith(QStringLiteral("PB_Take at %1,%2 ")
                                          .arg(pButton->mapTo(&window, QPoint(0, 0)).x())
                                          .arg(pButton->mapTo(&window, QPoint(0, 0)).y())));
    QVERIFY(s_lines.last() != line);
    window.setWindowTitle(QStringLiteral("Offer 2"));
    QTRY_COMPARE(s_lines.size(), 3);
    QVERIFY(s_lines.last().endsWith(QStringLiteral("in \"Offer 2\"")));
}

void TestWidgetPlaceLog::widgetDeletedBeforeItsLine()
{
    auto* pWindow = new QWidget;
    auto* pButton = new QPushButton(pWindow);
    CWidgetPlaceLog::Watch(pButton, QStringLiteral("PB_Gone"));
    pWindow->show();
    // Gone in the same turn of the loop that showed it: no line, no access.
    delete pWindow;
    QCoreApplication::processEvents();
    QTest::qWait(0);
    QVERIFY(s_lines.isEmpty());
}

QTEST_MAIN(TestWidgetPlaceLog)
#include "tst_widgetplacelog.moc"
