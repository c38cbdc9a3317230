/*
 * Checks the widget that draws a spinner as a row of thirteen framed labels. Each test builds a
 * spinner, hands it to a widget and then reads the widget back by object name: Label gives a
 * label's text, Shown the frames that are not hidden. The comma flag of the spinner chooses
 * between two layouts of ten frames, one with cents and one with seven whole digits. Animations
 * are switched off for the whole run, so a changed amount is in the labels as soon as the
 * spinner's slot returns.
 */
#include "CMoneySpinner.h"
#include "CMoneySpinnerWidget.h"
#include "TranslationFixture.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>

namespace {
typedef GlobalDefines G;

// The frames from left to right, with the label each one holds.
const QList<QPair<QString, QString>> Frames = {{"F_Currency", "LB_Currency"},
                                               {"F_D7", "LB_D7"},
                                               {"F_TS2", "LB_TS2"},
                                               {"F_D6", "LB_D6"},
                                               {"F_D5", "LB_D5"},
                                               {"F_D4", "LB_D4"},
                                               {"F_TS", "LB_TS"},
                                               {"F_D3", "LB_D3"},
                                               {"F_D2", "LB_D2"},
                                               {"F_D1", "LB_D1"},
                                               {"F_DS", "LB_DS"},
                                               {"F_C1", "LB_C1"},
                                               {"F_C2", "LB_C2"}};

QString Label(const QWidget& w, const QString& name)
{
    const QLabel* pLabel = w.findChild<QLabel*>(name);
    // The marker keeps a label that does not exist apart from one that is empty, which matters
    // where an empty currency is expected.
    return pLabel ? pLabel->text() : QStringLiteral("<missing>");
}

// The frames a reader sees, from left to right.
QStringList Shown(const QWidget& w)
{
    QStringList shown;
    for (const auto& frame : Frames) {
        const QFrame* pFrame = w.findChild<QFrame*>(frame.first);
        // The widget is never shown, so isVisible would be false for each frame. isHidden tells
        // only whether a frame itself was hidden, which is the choice under test.
        if (pFrame && !pFrame->isHidden())
            shown << frame.first;
    }
    return shown;
}
} // namespace

class TestMoneySpinnerWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void form();
    void layouts_data();
    void layouts();
    void followsTheSpinner();
    void currencyVisibility_data();
    void currencyVisibility();
    void separatorsInBothSlots();

private:
    CTranslationFixture m_Fixture;
};

void TestMoneySpinnerWidget::initTestCase()
{
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}},
                              {{2, "core", "currency_euro", QStringLiteral("EUR")},
                               {2, "core", "money_decimalseperator", QStringLiteral(".")},
                               {2, "core", "money_thousandsseperator", QStringLiteral(",")}}));
    QVERIFY(m_Fixture.Start(2));
    // Set once for all tests, as none of them turns animations on again. With a running animation
    // the labels would still show the old amount when they are read right after slot_SetValue.
    CSettings::GetInstance()->SetAnimationsOff(true, nullptr, false);
}

void TestMoneySpinnerWidget::cleanupTestCase()
{
    m_Fixture.Finish();
}

void TestMoneySpinnerWidget::form()
{
    CMoneySpinner spinner(0, G::MONEYTYPE_EURO);
    CMoneySpinnerWidget widget(&spinner);
    QCOMPARE(widget.objectName(), QStringLiteral("W_MoneySpinner"));
    // The checks of this test fix names, order, spacing and margins. Code that finds the frames by
    // name, as the helpers above do, breaks when a name changes.
    QCOMPARE(widget.size(), QSize(65, 13));
    auto* pLayout = qobject_cast<QHBoxLayout*>(widget.layout());
    QVERIFY(pLayout);
    QCOMPARE(pLayout->objectName(), QStringLiteral("horizontalLayout"));
    QCOMPARE(pLayout->spacing(), 0);
    QCOMPARE(pLayout->contentsMargins(), QMargins());
    // Checked before the loop: a failed comparison leaves the test, so itemAt is not asked for an
    // item that does not exist.
    QCOMPARE(pLayout->count(), Frames.size());
    for (int i = 0; i < Frames.size(); ++i) {
        // An item that is a spacer or some other widget gives null here and fails the next check.
        auto* pFrame = qobject_cast<QFrame*>(pLayout->itemAt(i)->widget());
        QVERIFY(pFrame);
        QCOMPARE(pFrame->objectName(), Frames.at(i).first);
        QCOMPARE(pFrame->layout()->spacing(), 0);
        QCOMPARE(pFrame->layout()->contentsMargins(), QMargins());
        auto* pLabel = qobject_cast<QLabel*>(pFrame->layout()->itemAt(0)->widget());
        QVERIFY(pLabel);
        QCOMPARE(pLabel->objectName(), Frames.at(i).second);
        QCOMPARE(pLabel->alignment(), Qt::AlignCenter);
    }
}

void TestMoneySpinnerWidget::layouts_data()
{
    QTest::addColumn<unsigned int>("value");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("texts"); // the shown labels' texts

    // Leading zeros are shown, not blanked: an amount of 0 reads 00,000.00 after the currency.
    QTest::newRow("zero with cents") << 0u << QStringList{"F_Currency", "F_D5", "F_D4", "F_TS", "F_D3",
                                                          "F_D2",       "F_D1", "F_DS", "F_C1", "F_C2"}
                                     << QStringList{"EUR", "0", "0", ",", "0", "0", "0", ".", "0", "0"};
    QTest::newRow("12,345.67") << 1234567u << QStringList{"F_Currency", "F_D5", "F_D4", "F_TS", "F_D3",
                                                          "F_D2",       "F_D1", "F_DS", "F_C1", "F_C2"}
                               << QStringList{"EUR", "1", "2", ",", "3", "4", "5", ".", "6", "7"};
    // 10000000 is 100,000.00 and reads 0,100,000. D7 and D6 with their own separator F_TS2 take
    // the place of the decimal separator and the two cents, so the number of frames stays ten.
    QTest::newRow("seven whole digits") << 10000000u << QStringList{"F_Currency", "F_D7", "F_TS2", "F_D6", "F_D5",
                                                                    "F_D4",       "F_TS", "F_D3",  "F_D2", "F_D1"}
                                        << QStringList{"EUR", "0", ",", "1", "0", "0", ",", "0", "0", "0"};
}

void TestMoneySpinnerWidget::layouts()
{
    QFETCH(unsigned int, value);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, texts);

    CMoneySpinner spinner(value, G::MONEYTYPE_EURO);
    CMoneySpinnerWidget widget(&spinner);
    QCOMPARE(Shown(widget), shown);
    QStringList got;
    for (const QString& frame : shown)
        got << Label(widget, QString(frame).replace(QLatin1String("F_"), QLatin1String("LB_")));
    QCOMPARE(got, texts);
}

void TestMoneySpinnerWidget::followsTheSpinner()
{
    CMoneySpinner spinner(0, G::MONEYTYPE_EURO);
    CMoneySpinnerWidget widget(&spinner);
    // Goes to the layout without cents and back again, so frames hidden by the first change must
    // return with the second. The digits also move: the 1 is in D6 for 100,000 and in D5 for
    // 12,345.67.
    spinner.slot_SetValue(10000000);
    QCOMPARE(Shown(widget),
             (QStringList{"F_Currency", "F_D7", "F_TS2", "F_D6", "F_D5", "F_D4", "F_TS", "F_D3", "F_D2", "F_D1"}));
    QCOMPARE(Label(widget, QStringLiteral("LB_D6")), QStringLiteral("1"));
    spinner.slot_SetValue(1234567);
    QCOMPARE(Shown(widget).last(), QStringLiteral("F_C2"));
    QCOMPARE(Label(widget, QStringLiteral("LB_D5")), QStringLiteral("1"));
    QCOMPARE(Label(widget, QStringLiteral("LB_C2")), QStringLiteral("7"));
    // The widget never writes to the spinner.
    QCOMPARE(spinner.GetValue(), 1234567u);
}

void TestMoneySpinnerWidget::currencyVisibility_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<bool>("shown");

    QTest::newRow("text") << "EUR" << true;
    QTest::newRow("empty") << "" << false;
    // A currency of blanks hides its frame just as an empty one does, yet the label keeps the
    // blanks: the test for emptiness ignores them without changing the text.
    QTest::newRow("blanks only") << "   " << false;
}

void TestMoneySpinnerWidget::currencyVisibility()
{
    QFETCH(QString, currency);
    QFETCH(bool, shown);

    CMoneySpinner spinner(0, G::MONEYTYPE_POINTS);
    CMoneySpinnerWidget widget(&spinner);
    // Points have no currency text, so the frame is hidden from the start. The row with text
    // thereby proves that a later change brings the frame back.
    QVERIFY(widget.findChild<QFrame*>(QStringLiteral("F_Currency"))->isHidden());
    spinner.SetCurrency(currency);
    QCOMPARE(!widget.findChild<QFrame*>(QStringLiteral("F_Currency"))->isHidden(), shown);
    QCOMPARE(Label(widget, QStringLiteral("LB_Currency")), currency);
}

void TestMoneySpinnerWidget::separatorsInBothSlots()
{
    CMoneySpinner spinner(0, G::MONEYTYPE_EURO);
    CMoneySpinnerWidget widget(&spinner);
    // An amount of 0 uses the layout with cents, where F_TS2 is hidden. Its label must hold the
    // separator all the same, or it would be out of date when the layout changes.
    QCOMPARE(Label(widget, QStringLiteral("LB_TS2")), QStringLiteral(","));
    // One slot of the spinner feeds two labels, so a single change has to reach both.
    spinner.SetTS(QStringLiteral("'"));
    QCOMPARE(Label(widget, QStringLiteral("LB_TS")), QStringLiteral("'"));
    QCOMPARE(Label(widget, QStringLiteral("LB_TS2")), QStringLiteral("'"));
    spinner.SetDS(QStringLiteral(","));
    QCOMPARE(Label(widget, QStringLiteral("LB_DS")), QStringLiteral(","));
}

// The tests create widgets, so they need a full application object.
QTEST_MAIN(TestMoneySpinnerWidget)
#include "tst_moneyspinnerwidget.moc"
