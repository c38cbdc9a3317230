// The lobby's ticker: counted scroll steps, the wrap at both edges, the
// pause under the mouse and while hidden, and the drag with the left button.
#include "CTickerLabel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

class TestTickerLabel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scrollsAndWraps();
    void newTextKeepsOrWraps_data();
    void newTextKeepsOrWraps();
    void hoverPauses();
    void hiddenStands();
    void drag_data();
    void drag();
    void dragNeedsTheLeftButton();
    void plainTextAndNarrowHint();

private:
    void Press(Qt::MouseButton button, int x);
    void Move(int x, Qt::MouseButtons buttons);
    void Release(Qt::MouseButton button, int x);

    std::unique_ptr<CTickerLabel> m_pTicker;
};

void TestTickerLabel::init()
{
    m_pTicker.reset(new CTickerLabel);
    m_pTicker->resize(200, 30);
    m_pTicker->SetText(QStringLiteral("The winners of today's big tournament take their seats at the final table"));
    m_pTicker->show();
}

void TestTickerLabel::cleanup()
{
    m_pTicker.reset();
}

void TestTickerLabel::Press(Qt::MouseButton button, int x)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, 10), button, button, Qt::NoModifier);
    QApplication::sendEvent(m_pTicker.get(), &e);
}

void TestTickerLabel::Move(int x, Qt::MouseButtons buttons)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(x, 10), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(m_pTicker.get(), &e);
}

void TestTickerLabel::Release(Qt::MouseButton button, int x)
{
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(x, 10), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_pTicker.get(), &e);
}

void TestTickerLabel::scrollsAndWraps()
{
    const int textWidth = m_pTicker->GetLabel()->width();
    QVERIFY(textWidth > m_pTicker->width());
    QVERIFY(m_pTicker->IsScrolling());
    const int start = m_pTicker->GetPosition();
    m_pTicker->slot_RefreshLabel();
    QCOMPARE(m_pTicker->GetPosition(), start - 3);
    QCOMPARE(m_pTicker->GetLabel()->x(), start - 3);

    // Step until the text has left on the left: it comes back at the right.
    int steps = 0;
    int last = m_pTicker->GetPosition();
    while (m_pTicker->GetPosition() <= last && steps < 10000) {
        last = m_pTicker->GetPosition();
        m_pTicker->slot_RefreshLabel();
        ++steps;
    }
    // It wrapped in the first step that took it to -L or below.
    QVERIFY(last > -textWidth);
    QVERIFY(last - 3 <= -textWidth);
    QCOMPARE(m_pTicker->GetPosition(), m_pTicker->width());
    QCOMPARE(steps, (start - 3 + textWidth + 2) / 3);
}

void TestTickerLabel::newTextKeepsOrWraps_data()
{
    // dragTo: a place inside the ticker, or 0 for just inside the long
    // text's left limit, which a short text is already past.
    QTest::addColumn<int>("dragTo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("kept");
    QTest::newRow("inside, kept") << 100 << QStringLiteral("Short news") << true;
    QTest::newRow("far left, a short text wraps") << 0 << QStringLiteral("Hi") << false;
}

void TestTickerLabel::newTextKeepsOrWraps()
{
    QFETCH(int, dragTo);
    QFETCH(QString, text);
    QFETCH(bool, kept);
    if (dragTo == 0)
        dragTo = 5 - m_pTicker->GetLabel()->width();
    // Place the text by a drag.
    const int shift = dragTo - m_pTicker->GetPosition();
    Press(Qt::LeftButton, 0);
    Move(shift, Qt::LeftButton);
    Release(Qt::LeftButton, shift);
    QCOMPARE(m_pTicker->GetPosition(), dragTo);
    m_pTicker->SetText(text);
    if (kept)
        QCOMPARE(m_pTicker->GetPosition(), dragTo);
    else
        QCOMPARE(m_pTicker->GetPosition(), m_pTicker->width());
    QCOMPARE(m_pTicker->GetText(), text);
}

void TestTickerLabel::hoverPauses()
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(m_pTicker.get(), &enter);
    QVERIFY(!m_pTicker->IsScrolling());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_pTicker.get(), &leave);
    QVERIFY(m_pTicker->IsScrolling());

    // After a drag the text stands until the mouse leaves.
    QApplication::sendEvent(m_pTicker.get(), &enter);
    Press(Qt::LeftButton, 50);
    Move(60, Qt::LeftButton);
    Release(Qt::LeftButton, 60);
    QVERIFY(!m_pTicker->IsScrolling());
    const int held = m_pTicker->GetPosition();
    QApplication::sendEvent(m_pTicker.get(), &leave);
    QVERIFY(m_pTicker->IsScrolling());
    QCOMPARE(m_pTicker->GetPosition(), held);
}

void TestTickerLabel::hiddenStands()
{
    // Not yet shown: it does not run.
    CTickerLabel unshown;
    unshown.SetText(QStringLiteral("news"));
    QVERIFY(!unshown.IsScrolling());

    // Hidden (a hidden lobby window), it stands where it was, and a leave
    // does not start it.
    const int at = m_pTicker->GetPosition();
    m_pTicker->window()->hide();
    QVERIFY(!m_pTicker->IsScrolling());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_pTicker.get(), &leave);
    QVERIFY(!m_pTicker->IsScrolling());
    QTest::qWait(250);
    QCOMPARE(m_pTicker->GetPosition(), at);

    // Shown again, it runs on from there.
    m_pTicker->show();
    QVERIFY(m_pTicker->IsScrolling());
    QTRY_VERIFY_WITH_TIMEOUT(m_pTicker->GetPosition() < at, 2000);
}

void TestTickerLabel::drag_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("jumpsLeft");
    QTest::newRow("right by 20") << 10 << QList<int>{30} << 20 << false;
    QTest::newRow("left in steps") << 100 << QList<int>{90, 70, 40} << -60 << false;
    QTest::newRow("out over the right edge") << 0 << QList<int>{150, 400} << 0 << true;
}

void TestTickerLabel::drag()
{
    QFETCH(int, from);
    QFETCH(QList<int>, moves);
    QFETCH(int, shift);
    QFETCH(bool, jumpsLeft);
    const int start = m_pTicker->GetPosition();
    Press(Qt::LeftButton, from);
    QVERIFY(!m_pTicker->IsScrolling());
    for (int x : moves)
        Move(x, Qt::LeftButton);
    Release(Qt::LeftButton, moves.constLast());
    if (jumpsLeft)
        QCOMPARE(m_pTicker->GetPosition(), -m_pTicker->GetLabel()->width());
    else
        QCOMPARE(m_pTicker->GetPosition(), start + shift);
    QCOMPARE(m_pTicker->GetLabel()->x(), m_pTicker->GetPosition());
}

void TestTickerLabel::dragNeedsTheLeftButton()
{
    const int start = m_pTicker->GetPosition();
    // The right button neither stops the text nor drags it.
    Press(Qt::RightButton, 10);
    QVERIFY(m_pTicker->IsScrolling());
    Move(80, Qt::RightButton);
    QCOMPARE(m_pTicker->GetPosition(), start);
}

void TestTickerLabel::plainTextAndNarrowHint()
{
    m_pTicker->SetText(QStringLiteral("<b>big</b> winner"));
    QCOMPARE(m_pTicker->GetLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(m_pTicker->sizeHint().width(), 20);
    QCOMPARE(m_pTicker->sizeHint().height(), m_pTicker->GetLabel()->height());
    // The text stands vertically centred.
    QCOMPARE(m_pTicker->GetLabel()->y(), (m_pTicker->height() - m_pTicker->GetLabel()->height()) / 2);
}

QTEST_MAIN(TestTickerLabel)
#include "tst_tickerlabel.moc"
