/*
 * Drives a COrWidget with hand-made mouse, key and wheel events and checks that its value, the
 * bools its signal carries, the enabled labels and the slider position agree, with slider 0
 * standing for false and 100 for true. Value and signal are expected as soon as an event has been
 * delivered, so they are compared directly. After a click the slider gets there through an
 * animation, so its end position is polled with the QTRY macros, which keep the event loop
 * running. Each test builds its own widget, so no switch state passes from one to the next.
 */
#include "COrWidget.h"

#include <QAbstractAnimation>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

// The either-or switch: which click chooses which side, the knob's glide,
// and values set from outside.
class TestOrWidget : public QObject
{
    Q_OBJECT

private slots:
    void initialState();
    void clicks_data();
    void clicks();
    void keysAndWheelDoNothing();
    void middleClickGlidesToTheRight();
    void reversingGlidesBackFromWhereTheKnobIs();
    void valuePropertySetsWithoutAnimation();
    void textProperties_data();
    void textProperties();
    void deletedInsideItsOwnSignal();
};

namespace {
// A name that matches none of the four falls through to the widget itself. The "frame" row relies
// on that, and a misspelt part would quietly test the frame instead.
QWidget* Part(COrWidget& widget, const QString& part)
{
    if (part == QLatin1String("left"))
        return widget.LeftLabel();
    if (part == QLatin1String("right"))
        return widget.RightLabel();
    if (part == QLatin1String("header"))
        return widget.HeaderLabel();
    if (part == QLatin1String("slider"))
        return widget.Slider();
    return &widget;
}

// sendEvent delivers straight to the target and returns when it has been handled, so a caller can
// check the result on its next line.
void SendMouse(QWidget* target, QEvent::Type type)
{
    const QPoint at(1, 1);
    // The buttons argument is the state after the event: none held after a release, the left one
    // held after a press or a double click.
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A double click as Qt delivers it: press, release, double click, release.
void DoubleClick(QWidget* target)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease})
        SendMouse(target, type);
}

// Keeps the order of the emissions, so a switch there and back reads {true, false}, which a mere
// count could not show.
QList<bool> Values(const QSignalSpy& spy)
{
    QList<bool> values;
    for (const QList<QVariant>& arguments : spy)
        values << arguments.at(0).toBool();
    return values;
}
} // namespace

void TestOrWidget::initialState()
{
    COrWidget widget;
    QCOMPARE(widget.objectName(), QStringLiteral("F_OrWidget"));
    QVERIFY(!widget.GetValue());
    QCOMPARE(widget.Slider()->value(), 0);
    QCOMPARE(widget.Slider()->minimum(), 0);
    QCOMPARE(widget.Slider()->maximum(), 100);
    QCOMPARE(widget.Slider()->orientation(), Qt::Horizontal);
    QCOMPARE(widget.Slider()->focusPolicy(), Qt::NoFocus);
    QVERIFY(widget.LeftLabel()->isEnabled());
    QVERIFY(!widget.RightLabel()->isEnabled());
    // Every part the theme styles is found by its name.
    for (const char* name : {"F_OrWidgetHeader", "LB_OrWidgetHeader", "F_OrWidgetValue", "F_OrWidgetLeft",
                             "LB_OrWidgetLeft", "F_OrWidgetSlider", "SL_OrWidgetSlider", "F_OrWidgetRight",
                             "LB_OrWidgetRight"})
        QVERIFY2(widget.findChild<QWidget*>(QLatin1String(name)), name);
    // A style sheet set on the widget itself would win over the application's, so it has to stay
    // empty for a theme to apply.
    QVERIFY(widget.styleSheet().isEmpty());
}

void TestOrWidget::clicks_data()
{
    QTest::addColumn<bool>("initial");
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QList<bool>>("emitted");
    QTest::addColumn<bool>("value");

    // The texts choose their own side, so a click on the side already chosen emits nothing. The
    // slider, header and frame flip whatever is set.
    QTest::newRow("left text while left") << false << "left" << false << QList<bool>{} << false;
    QTest::newRow("right text while left") << false << "right" << false << QList<bool>{true} << true;
    QTest::newRow("left text while right") << true << "left" << false << QList<bool>{false} << false;
    QTest::newRow("right text while right") << true << "right" << false << QList<bool>{} << true;
    QTest::newRow("slider flips") << false << "slider" << false << QList<bool>{true} << true;
    QTest::newRow("header flips") << true << "header" << false << QList<bool>{false} << false;
    QTest::newRow("the frame itself flips") << false << "frame" << false << QList<bool>{true} << true;
    // Press and double-click event each count as a click: false to true, then back to false.
    QTest::newRow("double click in the middle") << false << "slider" << true << QList<bool>{true, false} << false;
    // The second click finds the right side already chosen, so only one signal comes.
    QTest::newRow("double click on the right text") << false << "right" << true << QList<bool>{true} << true;
}

void TestOrWidget::clicks()
{
    QFETCH(bool, initial);
    QFETCH(QString, part);
    QFETCH(bool, doubleClick);
    QFETCH(QList<bool>, emitted);
    QFETCH(bool, value);

    COrWidget widget;
    // Done before the spy exists, so a signal caused by the starting value cannot end up in the
    // compared list.
    widget.SetValue(initial, false);
    widget.show();
    QSignalSpy spy(&widget, &COrWidget::signal_ValueChanged);
    QWidget* pTarget = Part(widget, part);
    if (doubleClick) {
        DoubleClick(pTarget);
    } else {
        SendMouse(pTarget, QEvent::MouseButtonPress);
        SendMouse(pTarget, QEvent::MouseButtonRelease);
    }
    QCOMPARE(Values(spy), emitted);
    QCOMPARE(widget.GetValue(), value);
    QCOMPARE(widget.LeftLabel()->isEnabled(), !value);
    QCOMPARE(widget.RightLabel()->isEnabled(), value);
    // Polled because the glide needs time; in rows without a change it passes at once.
    QTRY_COMPARE(widget.Slider()->value(), value ? 100 : 0);
}

void TestOrWidget::keysAndWheelDoNothing()
{
    COrWidget widget;
    widget.show();
    QSignalSpy spy(&widget, &COrWidget::signal_ValueChanged);
    // The keys go directly to the slider, so this holds even without the NoFocus policy. A plain
    // QSlider would step on Right and jump to its maximum on End.
    QTest::keyClick(widget.Slider(), Qt::Key_Right);
    QTest::keyClick(widget.Slider(), Qt::Key_End);
    // An angle delta of 120 is one usual wheel notch, in eighths of a degree; the minus sign turns
    // it towards the user.
    QWheelEvent wheel(QPointF(1, 1), widget.Slider()->mapToGlobal(QPoint(1, 1)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget.Slider(), &wheel);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(widget.Slider()->value(), 0);
}

void TestOrWidget::middleClickGlidesToTheRight()
{
    COrWidget widget;
    widget.show();
    QSignalSpy spy(&widget, &COrWidget::signal_ValueChanged);
    // Only a press is sent, so the choice must not wait for the release.
    SendMouse(widget.Slider(), QEvent::MouseButtonPress);
    // The signal comes at once; the knob follows.
    QCOMPARE(Values(spy), QList<bool>{true});
    QCOMPARE(widget.Animation().state(), QAbstractAnimation::Running);
    // The full way of 100 steps at 2 ms each.
    QCOMPARE(widget.Animation().duration(), 200);
    QCOMPARE(widget.Animation().startValue().toInt(), 0);
    QCOMPARE(widget.Animation().endValue().toInt(), 100);
    QTRY_COMPARE(widget.Slider()->value(), 100);
    // Counted again at the end: the knob's arrival must not emit a second time.
    QCOMPARE(spy.count(), 1);
}

void TestOrWidget::reversingGlidesBackFromWhereTheKnobIs()
{
    COrWidget widget;
    widget.show();
    QSignalSpy spy(&widget, &COrWidget::signal_ValueChanged);
    SendMouse(widget.Slider(), QEvent::MouseButtonPress);
    QTRY_VERIFY(widget.Slider()->value() >= 30);
    // Wherever the knob is now (30 when the click comes on time), it glides
    // back from there at 2 ms a step.
    SendMouse(widget.Slider(), QEvent::MouseButtonPress);
    // Read after the click, but no event loop has run since, so the knob still stands where the
    // way back starts. From 30, the duration checked below would be 60 ms.
    const int from = widget.Slider()->value();
    QCOMPARE(Values(spy), (QList<bool>{true, false}));
    QCOMPARE(widget.Animation().startValue().toInt(), from);
    QCOMPARE(widget.Animation().endValue().toInt(), 0);
    QCOMPARE(widget.Animation().duration(), from * 2);
    QTRY_COMPARE(widget.Slider()->value(), 0);
}

void TestOrWidget::valuePropertySetsWithoutAnimation()
{
    COrWidget widget;
    QSignalSpy spy(&widget, &COrWidget::signal_ValueChanged);
    // setProperty returns true only for a declared property, so this also proves that "value" is
    // one and not a dynamic property.
    QVERIFY(widget.setProperty("value", true));
    QCOMPARE(widget.Slider()->value(), 100);
    QCOMPARE(widget.Animation().state(), QAbstractAnimation::Stopped);
    // Setting the same value again must emit nothing, hence the single entry in the list.
    QVERIFY(widget.setProperty("value", true));
    QCOMPARE(Values(spy), QList<bool>{true});
    QVERIFY(widget.RightLabel()->isEnabled());
    QVERIFY(!widget.LeftLabel()->isEnabled());
    // Set while the knob glides: it stands at the end at once.
    SendMouse(widget.Slider(), QEvent::MouseButtonPress);
    // The press has just started a glide from 100 towards 0. Unless the setter stops it, the
    // animation would go on moving the knob away from the value set here.
    QVERIFY(widget.setProperty("value", true));
    QCOMPARE(widget.Slider()->value(), 100);
    QCOMPARE(widget.Animation().state(), QAbstractAnimation::Stopped);
}

void TestOrWidget::textProperties_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");

    QTest::newRow("header") << QByteArray("header") << "T" << "" << "";
    // Longer names that begin with "header" or "right" reach the same label as the short word.
    QTest::newRow("longer name on header") << QByteArray("headerText") << "T" << "" << "";
    QTest::newRow("left") << QByteArray("left") << "" << "T" << "";
    QTest::newRow("right") << QByteArray("rightside") << "" << "" << "T";
    QTest::newRow("other name") << QByteArray("text") << "" << "" << "";
}

void TestOrWidget::textProperties()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, header);
    QFETCH(QString, left);
    QFETCH(QString, right);

    COrWidget widget;
    // The result is not checked, because setProperty returns false for an undeclared name even
    // though it stores the value as a dynamic property.
    widget.setProperty(name.constData(), QStringLiteral("T"));
    QCOMPARE(widget.HeaderLabel()->text(), header);
    QCOMPARE(widget.LeftLabel()->text(), left);
    QCOMPARE(widget.RightLabel()->text(), right);
    // Only the row that reaches no label comes here: the value must still be readable as an
    // ordinary property.
    if (header.isEmpty() && left.isEmpty() && right.isEmpty())
        QCOMPARE(widget.property(name.constData()).toString(), QStringLiteral("T"));
    QVERIFY(!widget.GetValue());
}

void TestOrWidget::deletedInsideItsOwnSignal()
{
    QPointer<COrWidget> pWidget = new COrWidget;
    pWidget->show();
    // The widget is both sender and context, so the lambda runs directly inside the emission. Code
    // that follows the emission in the widget must not touch its members any more.
    connect(pWidget.data(), &COrWidget::signal_ValueChanged, pWidget.data(), [&pWidget] { delete pWidget.data(); });
    // The slider receiving this event goes away with the widget while the event is still being
    // delivered.
    SendMouse(pWidget->Slider(), QEvent::MouseButtonPress);
    QVERIFY(pWidget.isNull());
}

QTEST_MAIN(TestOrWidget)
#include "tst_orwidget.moc"
