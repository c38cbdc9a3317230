/*
 * Checks the model behind six configurable bet buttons, three before the flop and three after it,
 * and its exchange with CSettings. The tests put a SliderSettings into the singleton with
 * SetSettings and read back captions, amounts, visibility and enabling, or change CSettings and
 * watch the model follow. The translation fixture has to run before the model is used, because the
 * type names come from its texts. The model is destroyed after every test, so the next GetInstance
 * starts with a new one.
 */
#include "CSettings.h"
#include "CSliderSettingsModel.h"
#include "SignalHelpers.h"
#include "TranslationFixture.h"

#include <QSignalSpy>
#include <QTest>

using SliderSettings = CSliderSettingsModel::SliderSettings;
// Lets the struct travel in a QVariant, which addColumn and QFETCH in the buttons test rely on.
Q_DECLARE_METATYPE(SliderSettings)

namespace {

// Every button disabled but the one slot given.
SliderSettings One(int slot, quint8 type, qint8 value)
{
    SliderSettings s;
    // Slots 0 to 2 are the buttons before the flop and 3 to 5 those after it, so slot 5 is button
    // 2 with postflop true. Type 0 and value -1 each suffice to hide a button.
    for (int i = 0; i < 6; ++i) {
        s.ucButtonType[i] = 0;
        s.cButtonValue[i] = -1;
    }
    s.ucButtonType[slot] = type;
    s.cButtonValue[slot] = value;
    return s;
}

} // namespace

class TestSliderSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaults();
    void buttons_data();
    void buttons();
    void bigBlindsEnabled_data();
    void bigBlindsEnabled();
    void listsAndStep();
    void equalSettingsAreSilent();
    void ownSaveIsNotReloaded();
    void otherSenderIsReloaded();

private:
    CTranslationFixture m_Fixture;
};

void TestSliderSettings::init()
{
    // The id 2 ties the language, its texts and the Start call below together. The four texts are
    // the type names listsAndStep expects, in the order of types 0 to 3.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}},
                              {{2, "core", "disabled", QStringLiteral("Disabled")},
                               {2, "core", "bb", QStringLiteral("Big Blinds")},
                               {2, "slidersettings", "multiplier", QStringLiteral("Multiplier")},
                               {2, "slidersettings", "potpercentage", QStringLiteral("Pot Percentage")}}));
    QVERIFY(m_Fixture.Start(2));
}

void TestSliderSettings::cleanup()
{
    // The model goes first and the event loop runs once more while the fixture is still up; only
    // then is the fixture taken down.
    CSliderSettingsModel::DestroyInstance();
    SpinEventLoop();
    m_Fixture.Finish();
}

// 2, 4 and 6 big blinds before the flop; half, three quarters and the whole
// pot after it; steps of the big blind.
void TestSliderSettings::defaults()
{
    CSliderSettingsModel* p = CSliderSettingsModel::GetInstance();
    QStringList captions;
    for (bool postflop : {false, true}) {
        for (quint8 b = 0; b < 3; ++b)
            captions << p->GetButtonText(b, postflop);
    }
    QCOMPARE(captions, QStringList({"2 BB", "4 BB", "6 BB", "50%", "75%", "100%"}));
    // The arguments are the small and the big blind, so 20 shows the default step is the big one;
    // listsAndStep gets 10 from the same call.
    QCOMPARE(p->GetStep(10, 20), 20u);
}

// Type 1 multiplies bigBlind, type 2 base and type 3 takes a percentage of pot. A row fills one of
// the three and leaves the others 0, so an amount taken from the wrong input would show. The value
// is an index into the type's list, not the factor itself.
void TestSliderSettings::buttons_data()
{
    QTest::addColumn<SliderSettings>("settings");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("postflop");
    QTest::addColumn<uint>("bigBlind");
    QTest::addColumn<uint>("pot");
    QTest::addColumn<uint>("base");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<uint>("amount");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("whole pot") << One(5, 3, 11) << 2 << true << 0u << 1250u << 0u << "100%" << 1250u << true << true;
    // The pot list has 12 entries, so index 12 is one past its end. The caption and the amount
    // come out empty, yet the button stays visible and enabled, unlike with value -1.
    QTest::newRow("pot value past the list")
        << One(5, 3, 12) << 2 << true << 0u << 1250u << 0u << "" << 0u << true << true;
    // Index 4 of the multipliers 2, 3, 4, 5, 10 is 10, and 10 * 300 = 3000.
    QTest::newRow("10x") << One(1, 2, 4) << 1 << false << 0u << 0u << 300u << "10x" << 3000u << true << true;
    QTest::newRow("2 BB") << One(0, 1, 0) << 0 << false << 200u << 0u << 0u << "2 BB" << 400u << true << true;
    // 50000000 * 100 is 5000000000, more than 32 bits hold. The product has to be formed in a
    // wider type before the division by 100; wrapped, it would give 7050327.
    QTest::newRow("big pot at 100%")
        << One(3, 3, 11) << 0 << true << 0u << 50000000u << 0u << "100%" << 50000000u << true << true;
    // The result 3000000000 fits an unsigned 32-bit number but not a signed one.
    QTest::newRow("big pot at 75%")
        << One(3, 3, 8) << 0 << true << 0u << 4000000000u << 0u << "75%" << 3000000000u << true << true;
    // 6 * 4000000000 does not fit 32 bits and is held at 4294967295 instead of wrapping round.
    // That is above the test's maximum of 1000, so the button is shown but disabled.
    QTest::newRow("big blinds held at the largest amount")
        << One(0, 1, 4) << 0 << false << 4000000000u << 0u << 0u << "6 BB" << 4294967295u << true << false;
    // Held in the same way, but enabled, because the bounds do not apply to multipliers.
    QTest::newRow("multiplier held at the largest amount")
        << One(2, 2, 4) << 2 << false << 0u << 0u << 3000000000u << "10x" << 4294967295u << true << true;
    QTest::newRow("no value") << One(0, 1, -1) << 0 << false << 200u << 0u << 0u << "" << 0u << false << false;
    QTest::newRow("disabled type") << One(0, 0, 1) << 0 << false << 200u << 0u << 0u << "" << 0u << false << false;
    QTest::newRow("unknown type") << One(0, 7, 1) << 0 << false << 200u << 0u << 0u << "" << 0u << false << false;
    QTest::newRow("button past the three") << One(0, 1, 0) << 3 << false << 200u << 0u << 0u << "" << 0u << false
                                           << false;
}

void TestSliderSettings::buttons()
{
    QFETCH(SliderSettings, settings);
    QFETCH(int, button);
    QFETCH(bool, postflop);
    QFETCH(uint, bigBlind);
    QFETCH(uint, pot);
    QFETCH(uint, base);
    QFETCH(QString, caption);
    QFETCH(uint, amount);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);

    CSliderSettingsModel* p = CSliderSettingsModel::GetInstance();
    p->SetSettings(settings);
    const quint8 b = quint8(button);
    QCOMPARE(p->GetButtonText(b, postflop), caption);
    QCOMPARE(p->GetButtonValue(b, postflop, bigBlind, pot, base), quint32(amount));
    // The bounds 0 and 1000 matter for the big blind rows alone: 400 lies within them, while the
    // whole pot of 1250 is enabled although it lies above.
    QCOMPARE(p->IsButtonVisible(b, postflop, bigBlind, pot, base, 0, 1000), visible);
    QCOMPARE(p->IsButtonEnabled(b, postflop, bigBlind, pot, base, 0, 1000), enabled);
    // The other phase's button in the same place shows nothing.
    QCOMPARE(p->GetButtonText(b, !postflop), QString());
}

// The amount is 2 * 200 = 400 in all rows. Both bounds are inclusive: 400 to 400 enables the
// button, and moving either one by a single chip past it disables it.
void TestSliderSettings::bigBlindsEnabled_data()
{
    QTest::addColumn<uint>("min");
    QTest::addColumn<uint>("max");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("exactly") << 400u << 400u << true;
    QTest::newRow("within") << 100u << 1000u << true;
    QTest::newRow("below the minimum") << 401u << 1000u << false;
    QTest::newRow("above the maximum") << 0u << 399u << false;
}

void TestSliderSettings::bigBlindsEnabled()
{
    QFETCH(uint, min);
    QFETCH(uint, max);
    QFETCH(bool, enabled);

    CSliderSettingsModel* p = CSliderSettingsModel::GetInstance();
    p->SetSettings(One(0, 1, 0));
    QCOMPARE(p->IsButtonEnabled(0, false, 200, 0, 0, min, max), enabled);
    QVERIFY(p->IsButtonVisible(0, false));
    // The other types are enabled whatever the bounds.
    p->SetSettings(One(0, 2, 4));
    // 10 * 300 = 3000 is above the maximum of every row.
    QVERIFY(p->IsButtonEnabled(0, false, 200, 0, 300, min, max));
}

void TestSliderSettings::listsAndStep()
{
    CSliderSettingsModel* p = CSliderSettingsModel::GetInstance();
    // The position in this list is the type number stored in ucButtonType.
    QCOMPARE(p->GetButtonTypes(), QStringList({"Disabled", "Big Blinds", "Multiplier", "Pot Percentage"}));
    QCOMPARE(p->GetButtonValues(1), QStringList({"2", "3", "4", "5", "6"}));
    QCOMPARE(p->GetButtonValues(2), QStringList({"2", "3", "4", "5", "10"}));
    QCOMPARE(p->GetButtonValues(3).size(), 12);
    QCOMPARE(p->GetButtonValues(3).last(), QStringLiteral("100"));
    // Type 0 has nothing to choose from, and a number past the last type gives an empty list too.
    QVERIFY(p->GetButtonValues(0).isEmpty());
    QVERIFY(p->GetButtonValues(4).isEmpty());
    SliderSettings s = p->GetSettings();
    s.ucStepType = CSliderSettingsModel::ST_SmallBlind;
    p->SetSettings(s);
    QCOMPARE(p->GetStep(10, 20), 10u);
}

void TestSliderSettings::equalSettingsAreSilent()
{
    CSliderSettingsModel* p = CSliderSettingsModel::GetInstance();
    // Runs before the spies and the count are set up, so its own effects are not taken for those
    // of SetSettings.
    CSettings::GetInstance()->slot_SaveSettings(true);
    QSignalSpy changed(p, &CSliderSettingsModel::signal_SliderSettingsChanged);
    QSignalSpy stepChanged(CSettings::GetInstance(), &CSettings::signal_SliderStepTypeChanged);
    const int queued = CSettings::GetInstance()->GetQueuedCount();
    p->SetSettings(p->GetSettings());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(stepChanged.count(), 0);
    QCOMPARE(CSettings::GetInstance()->GetQueuedCount(), queued);

    SliderSettings s = p->GetSettings();
    s.ucStepType = 1;
    p->SetSettings(s);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(stepChanged.count(), 1);
    // The number of queued entries is left open; it just has to grow.
    QVERIFY(CSettings::GetInstance()->GetQueuedCount() > queued);
}

// The save writes the fields one by one; a reload between them would put
// back the old values of the fields not yet written.
void TestSliderSettings::ownSaveIsNotReloaded()
{
    CSliderSettingsModel* p = CSliderSettingsModel::GetInstance();
    SliderSettings s;
    for (int i = 0; i < 6; ++i) {
        // Types run 1, 2, 3 and values 4, 3, 2, then both repeat: slot 4 gets type 2 and value 3.
        // All values are valid indexes of their lists.
        s.ucButtonType[i] = quint8(i % 3 + 1);
        s.cButtonValue[i] = qint8(4 - i % 3);
    }
    s.ucStepType = 1;
    // Equal settings are ignored by SetSettings, so without a difference the checks below would
    // prove nothing.
    QVERIFY(!(s == p->GetSettings()));
    p->SetSettings(s);
    QVERIFY(p->GetSettings() == s);
    // The user settings hold it: loading them gives it back.
    p->LoadSliderSettings();
    QVERIFY(p->GetSettings() == s);
}

void TestSliderSettings::otherSenderIsReloaded()
{
    CSliderSettingsModel* p = CSliderSettingsModel::GetInstance();
    QSignalSpy changed(p, &CSliderSettingsModel::signal_SliderSettingsChanged);
    QObject other;
    // Neither sender is the model, so it must take both changes over. Button 2 after the flop is
    // slot 4, button 1 before it slot 0.
    CSettings::GetInstance()->SetSliderPostFlopButton2Values(2, &other, false);
    CSettings::GetInstance()->SetSliderPreFlopButton1Type(2, nullptr, false);
    QCOMPARE(int(p->GetSettings().cButtonValue[4]), 2);
    QCOMPARE(int(p->GetSettings().ucButtonType[0]), 2);
    // Slot 4 keeps its pot percentage type; index 2 of that list is 25.
    QCOMPARE(p->GetButtonText(1, true), QStringLiteral("25%"));
    // The signal announces changes made through SetSettings, not values taken over from CSettings.
    QCOMPARE(changed.count(), 0);
}

QTEST_MAIN(TestSliderSettings)
#include "tst_slidersettings.moc"
