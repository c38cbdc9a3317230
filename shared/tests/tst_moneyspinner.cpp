/*
 * Checks a spinner that splits an amount in hundredths into one text per digit, and a paced copy
 * that follows such a spinner at a slower rate. The tests set an amount, then read the slot texts
 * through Digits or Slots and count signals with spies. initTestCase loads the texts of two
 * languages before a spinner is built, because currency and separators come from them, and init
 * restores the language and the animation setting before each test. The paced tests need the event
 * loop: a change in the source reaches the copy on a later turn, while SetSource copies at once.
 */
#include "CMoneySpinner.h"
#include "CPacedMoneySpinner.h"
#include "TranslationFixture.h"

#include <QAbstractAnimation>
#include <QBuffer>
#include <QDataStream>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {
typedef GlobalDefines G;

// Every slot's signal, in the data model's order.
const char* const SlotSignals[] = {
    SIGNAL(signal_C2Changed(QString)),    SIGNAL(signal_C1Changed(QString)), SIGNAL(signal_DSChanged(QString)),
    SIGNAL(signal_D1Changed(QString)),    SIGNAL(signal_D2Changed(QString)), SIGNAL(signal_D3Changed(QString)),
    SIGNAL(signal_TSChanged(QString)),    SIGNAL(signal_D4Changed(QString)), SIGNAL(signal_D5Changed(QString)),
    SIGNAL(signal_D6Changed(QString)),    SIGNAL(signal_D7Changed(QString)), SIGNAL(signal_CurrencyChanged(QString)),
    SIGNAL(signal_ShowCommaChanged(bool))};

// The digits C2, C1, D1 ... D7 as one text, lowest first.
QString Digits(const CMoneySpinnerDataModel& m)
{
    // Nothing separates the digits, so a position names a slot only while each slot holds one
    // character: index 0 is C2, index 2 is D1. The amount 1234567, shown as 12,345.67, gives
    // 765432100. If the slots are all empty, the result is an empty text, which
    // resetKeepsTheAmount relies on.
    return m.GetC2() + m.GetC1() + m.GetD1() + m.GetD2() + m.GetD3() + m.GetD4() + m.GetD5() + m.GetD6() + m.GetD7();
}

// Every slot and the flag, for comparing two models whole.
QString Slots(const CMoneySpinnerDataModel& m)
{
    // The bars keep a text that landed in the wrong slot from comparing equal. 1234567 in dollars
    // gives "$|0|,|0|1|2|3|4|5|.|6|7|comma", read from the currency down to the hundredths.
    return QStringList{m.GetCurrency(), m.GetD7(), m.GetTS(), m.GetD6(), m.GetD5(), m.GetD4(),
                       m.GetD3(),       m.GetD2(), m.GetD1(), m.GetDS(), m.GetC1(), m.GetC2()}
               .join(QLatin1Char('|')) +
           (m.GetShowComma() ? QStringLiteral("|comma") : QString());
}

// Counts the calls of the LoadedFromStream hook, which is how dataStreamRoundTrip sees that
// reading a model tells the subclass about it exactly once.
class CStreamedModel : public CMoneySpinnerDataModel
{
public:
    int m_iLoaded = 0;
    void LoadedFromStream() override { ++m_iLoaded; }
};
} // namespace

class TestMoneySpinner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void slotTexts_data();
    void slotTexts();
    void setterSignalsOnlyChangedSlots();
    void dataModelSetters();
    void currency_data();
    void currency();
    void separatorsFollowTheLanguage();
    void animationsOffJumps();
    void animationRuns_data();
    void animationRuns();
    void sameValueDoesNothing();
    void currentAmountStopsARun();
    void resetKeepsTheAmount();
    void dataStreamRoundTrip();
    void debugDump();
    void pacedCopiesEverySlot_data();
    void pacedCopiesEverySlot();
    void pacedCountUp();
    void pacedBurstShowsItsLast();
    void pacedSourceGoneOrReplaced();
    void pacedDeletedInItsOwnSignal_data();
    void pacedDeletedInItsOwnSignal();

private:
    // One fixture serves the whole run. Tests may switch between its languages, but the texts are
    // loaded only in initTestCase and given back in cleanupTestCase.
    CTranslationFixture m_Fixture;
};

void TestMoneySpinner::initTestCase()
{
    // Each text row starts with the number of its language. The two languages swap the point and
    // the comma, so a switch is visible in both separators, and they spell the euro differently,
    // so a currency that was looked up again would show. The blanks around the dollar sign are
    // there for the row of currency_data that expects them removed.
    QVERIFY(m_Fixture.Prepare(
        {{2, QStringLiteral("en"), QStringLiteral("English")}, {3, QStringLiteral("de"), QStringLiteral("Deutsch")}},
        {{2, "core", "currency", QStringLiteral(" $ ")},
         {2, "core", "currency_euro", QStringLiteral("EUR")},
         {2, "core", "currency_playmoney", QStringLiteral("PM")},
         {2, "core", "money_decimalseperator", QStringLiteral(".")},
         {2, "core", "money_thousandsseperator", QStringLiteral(",")},
         {3, "core", "currency_euro", QStringLiteral("Euro")},
         {3, "core", "money_decimalseperator", QStringLiteral(",")},
         {3, "core", "money_thousandsseperator", QStringLiteral(".")}}));
    QVERIFY(m_Fixture.Start(2));
}

void TestMoneySpinner::cleanupTestCase()
{
    m_Fixture.Finish();
}

void TestMoneySpinner::init()
{
    // Runs before every test function and data row. separatorsFollowTheLanguage leaves language 3
    // selected and animationsOffJumps leaves animations off; without this reset the tests after
    // them would read the wrong separators or never see a running animation.
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
    CTranslation::GetInstance()->UpdateCurrentLanguage();
    CSettings::GetInstance()->SetAnimationsOff(false, nullptr, false);
}

void TestMoneySpinner::slotTexts_data()
{
    // The rows sit on both sides of the change of layout: up to 9999999 (99,999.99) the comma flag
    // is set, from 10000000 (100,000.00) it is clear. The digit slots are filled the same way on
    // both sides, cents included.
    QTest::addColumn<unsigned int>("value");
    QTest::addColumn<QString>("digits"); // C2, C1, D1 ... D7
    QTest::addColumn<bool>("showComma");

    QTest::newRow("zero") << 0u << "000000000" << true;
    QTest::newRow("12,345.67") << 1234567u << "765432100" << true;
    QTest::newRow("largest with cents") << 9999999u << "999999900" << true;
    QTest::newRow("eight digits") << 10000000u << "000000010" << false;
    // 42,949,672.95 has eight whole digits and there are seven slots for them. The text ends with
    // D7 = 2, and the leading 4 appears in no slot.
    QTest::newRow("largest 32-bit") << 4294967295u << "592769492" << false;
}

void TestMoneySpinner::slotTexts()
{
    QFETCH(unsigned int, value);
    QFETCH(QString, digits);
    QFETCH(bool, showComma);

    // The constructor and SetValue must lead to the same slots, so each row goes through both. The
    // separators are already there after construction, with no further call.
    CMoneySpinner built(value, G::MONEYTYPE_EURO);
    QCOMPARE(built.GetValue(), value);
    QCOMPARE(Digits(built), digits);
    QCOMPARE(built.GetShowComma(), showComma);
    QCOMPARE(built.GetCurrency(), QStringLiteral("EUR"));
    QCOMPARE(built.GetDS(), QStringLiteral("."));
    QCOMPARE(built.GetTS(), QStringLiteral(","));

    CMoneySpinner set;
    set.SetValue(value);
    QCOMPARE(Digits(set), digits);
    QCOMPARE(set.GetShowComma(), showComma);
    // The properties read the same state as the getters. Index 2 of the expected text is D1, after
    // C2 and C1.
    QCOMPARE(set.property("strD1").toString(), digits.mid(2, 1));
    QCOMPARE(set.property("bShowComma").toBool(), showComma);
}

void TestMoneySpinner::setterSignalsOnlyChangedSlots()
{
    CMoneySpinner spinner;
    QList<QSharedPointer<QSignalSpy>> spies;
    // The spies stand in the order of SlotSignals, and that order gives the expected counts below
    // their meaning: index 1 is C1, index 3 is D1, index 12 the comma flag.
    for (const char* signal : SlotSignals)
        spies << QSharedPointer<QSignalSpy>::create(&spinner, signal);

    // 0.00 to 1.10: only the tenths and the units change.
    spinner.SetValue(110);
    QList<int> counts;
    for (const auto& spy : qAsConst(spies))
        counts << spy->count();
    // The comma flag counts 0 too, since 0.00 and 1.10 both show cents and the flag was set from
    // the start.
    QCOMPARE(counts, (QList<int>{0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(spies.at(1)->at(0).at(0).toString(), QStringLiteral("1"));
}

void TestMoneySpinner::dataModelSetters()
{
    CMoneySpinnerDataModel model;
    QSignalSpy spy(&model, SIGNAL(signal_CurrencyChanged(QString)));
    QSignalSpy commaSpy(&model, SIGNAL(signal_ShowCommaChanged(bool)));
    // The second identical call must stay silent and the write through the property must signal
    // like the setter, hence two signals from three writes.
    model.SetCurrency(QStringLiteral("X"));
    model.SetCurrency(QStringLiteral("X"));
    QVERIFY(model.setProperty("strCurrency", QStringLiteral("Y")));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("Y"));
    // The flag of a new model is already false, so only the step to true signals.
    model.SetShowComma(false);
    model.SetShowComma(true);
    QCOMPARE(commaSpy.count(), 1);
    QCOMPARE(commaSpy.at(0).at(0).toBool(), true);
}

void TestMoneySpinner::currency_data()
{
    QTest::addColumn<G::MoneyType>("type");
    QTest::addColumn<QString>("currency");

    // The text loaded for the dollar is " $ "; the slot holds it without its outer blanks.
    QTest::newRow("dollar, blanks removed") << G::MONEYTYPE_DOLLAR << "$";
    QTest::newRow("euro") << G::MONEYTYPE_EURO << "EUR";
    QTest::newRow("play money") << G::MONEYTYPE_PLAY << "PM";
    // The last three rows expect an empty currency. The spinner starts with "EUR", so an empty
    // result proves that the old text was cleared and not just left unset.
    QTest::newRow("points") << G::MONEYTYPE_POINTS << "";
    QTest::newRow("tournament chips") << G::MONEYTYPE_TOURN << "";
    QTest::newRow("unknown") << G::MONEYTYPE_UNKNOWN << "";
}

void TestMoneySpinner::currency()
{
    QFETCH(G::MoneyType, type);
    QFETCH(QString, currency);

    CMoneySpinner spinner(100, G::MONEYTYPE_EURO);
    spinner.slot_SetMoneyType(type);
    QCOMPARE(spinner.GetCurrency(), currency);
    // The currency slot alone: the digits stay.
    QCOMPARE(Digits(spinner), QStringLiteral("001000000"));
}

void TestMoneySpinner::separatorsFollowTheLanguage()
{
    CMoneySpinner spinner(100, G::MONEYTYPE_EURO);
    // The spy is made before the switch and counts one signal: the spinner updates itself when the
    // language changes, without a call from here.
    QSignalSpy tsSpy(&spinner, SIGNAL(signal_TSChanged(QString)));
    CSettings::GetInstance()->SetSelectedLanguage(3, nullptr, false);
    CTranslation::GetInstance()->UpdateCurrentLanguage();
    QCOMPARE(spinner.GetDS(), QStringLiteral(","));
    QCOMPARE(spinner.GetTS(), QStringLiteral("."));
    QCOMPARE(tsSpy.count(), 1);
    // The currency keeps the language it was set in.
    QCOMPARE(spinner.GetCurrency(), QStringLiteral("EUR"));
}

void TestMoneySpinner::animationsOffJumps()
{
    CSettings::GetInstance()->SetAnimationsOff(true, nullptr, false);
    CMoneySpinner spinner;
    // With animations off the slot sets the amount before it returns, so the checks need no event
    // loop. 1,234.56 fills six slots and leaves D5 to D7 at 0.
    spinner.slot_SetValue(123456);
    QCOMPARE(spinner.GetValue(), 123456u);
    QCOMPARE(Digits(spinner), QStringLiteral("654321000"));
    QCOMPARE(spinner.GetAnimation().state(), QAbstractAnimation::Stopped);
}

void TestMoneySpinner::animationRuns_data()
{
    QTest::addColumn<unsigned int>("from");
    QTest::addColumn<unsigned int>("to");
    QTest::addColumn<int>("direction");

    QTest::newRow("up") << 100u << 200u << int(QAbstractAnimation::Forward);
    QTest::newRow("down") << 200u << 100u << int(QAbstractAnimation::Backward);
    QTest::newRow("far up") << 0u << 5000000u << int(QAbstractAnimation::Forward);
    // A count down runs the animation backward instead of swapping its ends, so the direction
    // tells which way the amount moves.
    QTest::newRow("far down") << 5000000u << 10u << int(QAbstractAnimation::Backward);
}

void TestMoneySpinner::animationRuns()
{
    QFETCH(unsigned int, from);
    QFETCH(unsigned int, to);
    QFETCH(int, direction);

    CMoneySpinner spinner(from, G::MONEYTYPE_EURO);
    QList<quint32> seen;
    // Every digit: a stalled machine may show only the last frame, and then
    // only the digits that differ at the end change.
    for (auto signal : {&CMoneySpinnerDataModel::signal_C2Changed, &CMoneySpinnerDataModel::signal_C1Changed,
                        &CMoneySpinnerDataModel::signal_D1Changed, &CMoneySpinnerDataModel::signal_D2Changed,
                        &CMoneySpinnerDataModel::signal_D3Changed, &CMoneySpinnerDataModel::signal_D4Changed,
                        &CMoneySpinnerDataModel::signal_D5Changed, &CMoneySpinnerDataModel::signal_D6Changed,
                        &CMoneySpinnerDataModel::signal_D7Changed})
        connect(&spinner, signal, this, [&] { seen << spinner.GetValue(); });

    spinner.slot_SetValue(to);
    QCOMPARE(int(spinner.GetAnimation().direction()), direction);
    QCOMPARE(spinner.GetAnimation().state(), QAbstractAnimation::Running);
    // Starting a run changes nothing yet: the amount is still the old one until the event loop
    // delivers the first frame.
    QCOMPARE(spinner.GetValue(), from);
    QTRY_COMPARE_WITH_TIMEOUT(spinner.GetAnimation().state(), QAbstractAnimation::Stopped, 10000);
    QCOMPARE(spinner.GetValue(), to);
    // The last frame must leave the same digits as a spinner built with the target amount, so
    // nothing of the steps in between remains.
    QCOMPARE(Digits(spinner), Digits(CMoneySpinner(to, G::MONEYTYPE_EURO)));
    // The digits ran through the values in between, one way only.
    QVERIFY(!seen.isEmpty());
    for (int i = 1; i < seen.size(); ++i)
        QVERIFY(to > from ? seen.at(i) >= seen.at(i - 1) : seen.at(i) <= seen.at(i - 1));
}

void TestMoneySpinner::sameValueDoesNothing()
{
    CMoneySpinner spinner(700, G::MONEYTYPE_EURO);
    QSignalSpy spy(&spinner, SIGNAL(signal_D1Changed(QString)));
    // Both ways of setting the amount are tried with the one already shown. The slot must not
    // start a run, and neither may signal.
    spinner.slot_SetValue(700);
    QCOMPARE(spinner.GetAnimation().state(), QAbstractAnimation::Stopped);
    spinner.SetValue(700);
    QCOMPARE(spy.count(), 0);
}

void TestMoneySpinner::currentAmountStopsARun()
{
    CMoneySpinner spinner(100, G::MONEYTYPE_EURO);
    spinner.slot_SetValue(100000);
    // Waits for a frame strictly between the two ends. At either end the run would not have begun
    // or would already be over, and the test would prove nothing.
    QTRY_VERIFY(spinner.GetValue() > 100u && spinner.GetValue() < 100000u);
    // The amount reported now is the one on display: it stays there.
    const quint32 shown = spinner.GetValue();
    spinner.slot_SetValue(shown);
    QCOMPARE(spinner.GetAnimation().state(), QAbstractAnimation::Stopped);
    QCOMPARE(spinner.GetValue(), shown);
}

void TestMoneySpinner::resetKeepsTheAmount()
{
    CMoneySpinner spinner(1234567, G::MONEYTYPE_EURO);
    QSignalSpy commaSpy(&spinner, SIGNAL(signal_ShowCommaChanged(bool)));
    spinner.Reset();
    // Reset clears texts and flag but not the number behind them: GetValue still gives 1234567
    // while each slot is empty. The next SetValue fills the digits again.
    QCOMPARE(Digits(spinner), QString());
    QVERIFY(spinner.GetCurrency().isEmpty());
    QVERIFY(spinner.GetDS().isEmpty());
    QVERIFY(!spinner.GetShowComma());
    // The flag was true for 12,345.67, so clearing it signals once.
    QCOMPARE(commaSpy.count(), 1);
    QCOMPARE(spinner.GetValue(), 1234567u);
    spinner.SetValue(1234568);
    QCOMPARE(Digits(spinner), QStringLiteral("865432100"));
}

void TestMoneySpinner::dataStreamRoundTrip()
{
    // 100,000.00 puts a 1 in D6 and clears the comma flag. Both ends of the stream are therefore
    // checked with a known value, the last byte being the flag.
    CMoneySpinner source(10000000, G::MONEYTYPE_EURO);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The cast writes the spinner as a plain data model: slots and flag.
        out << static_cast<const CMoneySpinnerDataModel&>(source);
    }
    // Twelve texts of one character (4 + 2 bytes each; the currency "EUR"
    // 4 + 6), then the flag.
    QCOMPARE(bytes.size(), 11 * 6 + 10 + 1);
    QCOMPARE(bytes.at(bytes.size() - 1), char(0));

    CStreamedModel target;
    QSignalSpy spy(&target, SIGNAL(signal_D6Changed(QString)));
    QDataStream in(bytes);
    in >> target;
    QCOMPARE(in.status(), QDataStream::Ok);
    // D6 went from empty to "1" without a signal. Reading fills the slots silently, and the
    // LoadedFromStream hook is the only notice checked here.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(target.m_iLoaded, 1);
    QCOMPARE(Digits(target), Digits(source));
    QCOMPARE(target.GetCurrency(), QStringLiteral("EUR"));
    QCOMPARE(target.GetTS(), QStringLiteral(","));
    QVERIFY(!target.GetShowComma());
}

void TestMoneySpinner::debugDump()
{
    CMoneySpinner spinner(5, G::MONEYTYPE_EURO);
    QString text;
    QDebug(&text) << &spinner;
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << line.trimmed();
    // One line per slot and one for the flag, in the order of SlotSignals: C2 first, the currency
    // at index 11, the flag last. The names are padded so that the colons line up, and the texts
    // compare that padding too.
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines.first(), QStringLiteral("m_strC2                          :\"5\""));
    QVERIFY(lines.at(11).startsWith(QStringLiteral("m_strCurrency                    :")));
    QCOMPARE(lines.last(), QStringLiteral("m_bShowComma                     :true"));
    QString none;
    // A null pointer must still print something instead of being followed.
    QDebug(&none) << static_cast<CMoneySpinnerDataModel*>(nullptr);
    QVERIFY(!none.isEmpty());
}

void TestMoneySpinner::pacedCopiesEverySlot_data()
{
    QTest::addColumn<unsigned int>("value");
    QTest::addColumn<int>("moneyType");

    QTest::newRow("cents, dollar") << 1234567u << int(G::MONEYTYPE_DOLLAR);
    QTest::newRow("whole, euro") << 123456789u << int(G::MONEYTYPE_EURO);
    QTest::newRow("points, no currency") << 0u << int(G::MONEYTYPE_POINTS);
}

// Following a spinner copies every slot at once; a change shows whole.
void TestMoneySpinner::pacedCopiesEverySlot()
{
    QFETCH(unsigned int, value);
    QFETCH(int, moneyType);
    CMoneySpinner source(value, G::MoneyType(moneyType));
    CPacedMoneySpinner paced;
    // Before it has a source, the paced copy equals a new data model with its texts empty.
    QCOMPARE(Slots(paced), Slots(CMoneySpinnerDataModel()));
    paced.SetSource(&source);
    QCOMPARE(Slots(paced), Slots(source));
    QCOMPARE(paced.property("strD1").toString(), source.GetD1());

    // A new amount shows whole: never half of its digits.
    CPacedMoneySpinner quiet;
    quiet.SetSource(&source);
    // Adding one always changes the last digit, so the C2 signal is a sure sign that a copy was
    // made. For 123456789 the cents go from 89 to 90 and two slots change; both must have arrived
    // when the slots are compared.
    QSignalSpy copied(&quiet, &CMoneySpinnerDataModel::signal_C2Changed);
    source.SetValue(value + 1);
    QTRY_VERIFY(!copied.isEmpty());
    QCOMPARE(Slots(quiet), Slots(source));
}

// A count-up reaches the page a few times, not once per animation frame,
// and ends on the spinner's amount.
void TestMoneySpinner::pacedCountUp()
{
    CMoneySpinner source(0, G::MONEYTYPE_DOLLAR);
    CPacedMoneySpinner paced;
    paced.SetSource(&source);
    int copies = 0;
    // Counts only the copies that change C2. A copy that happens to leave C2 alone is missed, so
    // the count can be too low but never too high for the limit below.
    connect(&paced, &CMoneySpinnerDataModel::signal_C2Changed, this, [&] { ++copies; });
    QElapsedTimer clock;
    clock.start();
    source.slot_SetValue(1234567);
    QTRY_COMPARE_WITH_TIMEOUT(source.GetAnimation().state(), QAbstractAnimation::Stopped, 10000);
    // The animation may stop while the last change still waits for the end of the interval, so the
    // slots get time to catch up.
    QTRY_COMPARE(Slots(paced), Slots(source));
    QCOMPARE(Digits(paced), QStringLiteral("765432100"));
    // One at the start, then at most one per interval of the run.
    QVERIFY2(copies <= 2 + clock.elapsed() / paced.GetInterval(), qPrintable(QString::number(copies)));
}

// Changes inside the interval wait for its end and show only the last one.
void TestMoneySpinner::pacedBurstShowsItsLast()
{
    CMoneySpinnerDataModel source;
    CPacedMoneySpinner paced;
    // Long enough for the three changes and the checks after them to fall inside one interval,
    // even on a slow machine.
    paced.SetInterval(200);
    paced.SetSource(&source);
    QSignalSpy d1(&paced, &CMoneySpinnerDataModel::signal_D1Changed);
    source.SetD1(QStringLiteral("1"));
    // This first change is shown without waiting for an interval to end, and showing it starts the
    // interval that holds back the following ones.
    QTRY_COMPARE(paced.GetD1(), QStringLiteral("1"));
    for (const char* digit : {"2", "3", "4"})
        source.SetD1(QString::fromLatin1(digit));
    source.SetShowComma(true);
    // One turn of the loop would be enough to show a change that is not held back; the old texts
    // prove that it is.
    QCoreApplication::processEvents();
    QCOMPARE(paced.GetD1(), QStringLiteral("1"));
    QCOMPARE(paced.GetShowComma(), false);
    QTRY_COMPARE(paced.GetD1(), QStringLiteral("4"));
    QCOMPARE(paced.GetShowComma(), true);
    // "1" and "4" were signalled; "2" and "3" were overwritten in the source before the copy
    // looked again.
    QCOMPARE(d1.size(), 2);
    // Quiet again: the next change shows on the next turn.
    QTest::qWait(2 * paced.GetInterval());
    source.SetD1(QStringLiteral("5"));
    QCoreApplication::processEvents();
    QCOMPARE(paced.GetD1(), QStringLiteral("5"));
}

// A source that goes keeps the last texts; a new source replaces the old
// one, whose changes no longer count.
void TestMoneySpinner::pacedSourceGoneOrReplaced()
{
    CPacedMoneySpinner paced;
    auto* gone = new CMoneySpinnerDataModel;
    paced.SetSource(gone);
    gone->SetD3(QStringLiteral("1"));
    QTRY_COMPARE(paced.GetD3(), QStringLiteral("1"));
    // This change is still waiting when its source is deleted. It must be dropped, not read from
    // the deleted object, so the copy stays at "1".
    gone->SetD3(QStringLiteral("2"));
    delete gone;
    QVERIFY(!paced.GetSource());
    QTest::qWait(2 * paced.GetInterval());
    QCOMPARE(paced.GetD3(), QStringLiteral("1"));

    CMoneySpinnerDataModel first;
    CMoneySpinnerDataModel second;
    second.SetCurrency(QStringLiteral("$"));
    paced.SetSource(&first);
    paced.SetSource(&second);
    QCOMPARE(paced.GetCurrency(), QStringLiteral("$"));
    // Taking a new source also copies its empty slots: the "1" left in D3 by the deleted model
    // goes.
    QCOMPARE(paced.GetD3(), QString());
    first.SetD5(QStringLiteral("9"));
    QTest::qWait(2 * paced.GetInterval());
    QCOMPARE(paced.GetD5(), QString());
    // Unlike a new source, no source clears nothing: the currency stays, and changes in the second
    // model no longer arrive.
    paced.SetSource(nullptr);
    second.SetD5(QStringLiteral("8"));
    QTest::qWait(2 * paced.GetInterval());
    QCOMPARE(paced.GetD5(), QString());
    QCOMPARE(paced.GetCurrency(), QStringLiteral("$"));
}

void TestMoneySpinner::pacedDeletedInItsOwnSignal_data()
{
    QTest::addColumn<bool>("deleteSource");
    QTest::addColumn<bool>("later");
    QTest::newRow("itself, first copy") << false << false;
    QTest::newRow("itself, paced copy") << false << true;
    QTest::newRow("its source, paced copy") << true << true;
}

// A page that drops the copy, or the spinner, while the copy signals.
void TestMoneySpinner::pacedDeletedInItsOwnSignal()
{
    QFETCH(bool, deleteSource);
    QFETCH(bool, later);
    // Guarded pointers, because the slot below deletes one of the two objects and the checks
    // afterwards ask which one is left.
    QPointer<CMoneySpinnerDataModel> source(new CMoneySpinnerDataModel);
    QPointer<CPacedMoneySpinner> paced(new CPacedMoneySpinner);
    paced->SetSource(source);
    // A first change that has been shown opens an interval, so the C1 change below goes through
    // the delayed copy instead of the immediate one.
    if (later) {
        source->SetD1(QStringLiteral("5"));
        QTRY_COMPARE(paced->GetD1(), QStringLiteral("5"));
    }
    // Deletes the sender, or the model it copies from, in the middle of a copy. The code after the
    // signal must therefore not touch either object without checking that it still exists.
    connect(paced, &CMoneySpinnerDataModel::signal_C1Changed, this, [&] {
        if (deleteSource)
            delete source.data();
        else
            delete paced.data();
    });
    source->SetC1(QStringLiteral("1"));
    // Setting the source does not copy on the spot, so nothing has been deleted yet and the
    // pointer can still be used.
    QCOMPARE(paced->GetC1(), QString());
    QTRY_VERIFY(deleteSource ? source.isNull() : paced.isNull());
    QCOMPARE(paced.isNull(), !deleteSource);
    QCOMPARE(source.isNull(), deleteSource);
    // Only the row that deletes the source gets here. The copy finished from what it had: the new
    // C1 and the D1 of the first change, with no source left.
    if (paced) {
        QCOMPARE(paced->GetC1(), QStringLiteral("1"));
        QCOMPARE(paced->GetD1(), QStringLiteral("5"));
        QVERIFY(!paced->GetSource());
    }
    // Whichever object the slot deleted is null by now, and deleting null does nothing.
    delete paced.data();
    delete source.data();
}

// Models and animations need an event loop but no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestMoneySpinner)
#include "tst_moneyspinner.moc"
