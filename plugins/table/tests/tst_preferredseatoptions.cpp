// The preferred seat page: the seat picture it draws for each table size,
// choosing and clearing a seat, the stored values it reads and writes, and
// the own seat's place at a table that follows the setting.
#include "CGameModel.h"
#include "CPokerTableInterface.h"
#include "CPreferredSeatOptionsDialogController.h"
#include "CPreferredSeatOptionsDialogViewController.h"
#include "CPreferredSeatOptionsPage.h"
#include "CSettings.h"
#include "CTableFixture.h"
#include "CUserInfo.h"
#include "GameDefines.h"
#include "PlayerDisplayHelper.h"
#include "TableOptionsHost.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
using Controller = CPreferredSeatOptionsDialogController;
const QString Seat = QStringLiteral("Preferred Seat");

using Positions = QList<QPoint>;

// Each table size has a setting of its own, and the value goes in unchecked, so tests can store
// numbers outside the range of seats.
void StoreAll(int value)
{
    CSettings* p = CSettings::GetInstance();
    p->SetPreferredSeatIndex2(value, nullptr, false);
    p->SetPreferredSeatIndex3(value, nullptr, false);
    p->SetPreferredSeatIndex4(value, nullptr, false);
    p->SetPreferredSeatIndex5(value, nullptr, false);
    p->SetPreferredSeatIndex6(value, nullptr, false);
    p->SetPreferredSeatIndex7(value, nullptr, false);
    p->SetPreferredSeatIndex8(value, nullptr, false);
    p->SetPreferredSeatIndex9(value, nullptr, false);
    p->SetPreferredSeatIndex10(value, nullptr, false);
}

// Runs from ten seats down to two, so the value for a table size is at index 10 - seats: six seats
// at 4, two seats at 8.
QList<int> StoredAll()
{
    const CSettings* p = CSettings::GetInstance();
    return {p->GetPreferredSeatIndex10(), p->GetPreferredSeatIndex9(), p->GetPreferredSeatIndex8(),
            p->GetPreferredSeatIndex7(),  p->GetPreferredSeatIndex6(), p->GetPreferredSeatIndex5(),
            p->GetPreferredSeatIndex4(),  p->GetPreferredSeatIndex3(), p->GetPreferredSeatIndex2()};
}
} // namespace

class TestPreferredSeatOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void opensOnTwoSeats();
    void seatLayout_data();
    void seatLayout();
    void clickingSeats();
    void checkedSizeButtonStaysChecked();
    void storedValues_data();
    void storedValues();
    // The same rows as for the page, so that page and table cannot drift apart in how they read a
    // stored value.
    void tableFollowsStoredValues_data() { storedValues_data(); }
    void tableFollowsStoredValues();
    void threeSeatsSurviveARoundTrip();
    void eachSizeKeepsItsChoice();
    void applyingTwiceEmitsNothingTheSecondTime();
    void noTableSize();
    void tableTurnsToTheChosenPlace_data();
    void tableTurnsToTheChosenPlace();

private:
    Controller* Open();
    // The converted name lives until the end of the full expression, long enough for the lookup.
    QPushButton* Button(const QString& name) const { return m_Host.Child<QPushButton>(Seat, qPrintable(name)); }
    // Places count from 0 here and in the settings, while the button names count from 1: place 4
    // is PB_Seat5.
    QPushButton* SeatButton(int k) const { return Button(QStringLiteral("PB_Seat") + QString::number(k + 1)); }
    // Gives null for three seats, as the page has no such button; loops over the sizes have to
    // skip 3.
    QPushButton* SizeButton(int seats) const
    {
        return Button(QStringLiteral("PB_") + QString::number(seats) + QStringLiteral("Players"));
    }
    // The seat buttons that show checked.
    QList<int> CheckedSeats() const;

    std::unique_ptr<CTableTestEnvironment> m_pEnv;
    std::unique_ptr<CPokerTableInterface> m_pPlugin;
    CTableOptionsHost m_Host;
};

void TestPreferredSeatOptions::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
}

void TestPreferredSeatOptions::init()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    // The settings are shared by all tests, so the choices of the test before are wiped before a
    // page can read them.
    StoreAll(Controller::NoSeat);
    m_pPlugin.reset(new CPokerTableInterface);
    m_pPlugin->Init();
}

void TestPreferredSeatOptions::cleanup()
{
    // The options dialog is finished while the plugin still exists, and only then is the plugin
    // destroyed.
    m_Host.Finish();
    m_pPlugin.reset();
    CUserInfo::GetInstance()->SetLoggedIn(QString());
}

void TestPreferredSeatOptions::cleanupTestCase()
{
    m_pEnv.reset();
}

// Opens the options dialog and looks the page up by its type, so its place in the list does not
// matter here. Gives null when no such page is there, which the tests check before they use the
// result; the controller stays the page's own.
Controller* TestPreferredSeatOptions::Open()
{
    m_Host.Open();
    for (COptionsPage* pPage : COptionsDialogManager::GetInstance()->GetPages()) {
        if (auto* pSeat = qobject_cast<CPreferredSeatOptionsPage*>(pPage))
            return pSeat->GetController();
    }
    return nullptr;
}

// Gathers every checked button and not just the first, so two seats checked at once would show up
// as a list of two.
QList<int> TestPreferredSeatOptions::CheckedSeats() const
{
    QList<int> checked;
    for (int k = 0; k < 10; ++k) {
        if (SeatButton(k) && SeatButton(k)->isChecked())
            checked << k;
    }
    return checked;
}

// ---------------------------------------------------------------------------

void TestPreferredSeatOptions::opensOnTwoSeats()
{
    Controller* pController = Open();
    QVERIFY(pController);
    QCOMPARE(int(pController->GetSeatCount()), 2);
    for (int seats = 2; seats <= 10; ++seats) {
        if (seats == 3)
            continue;
        QPushButton* pSize = SizeButton(seats);
        QVERIFY(pSize);
        QCOMPARE(pSize->isChecked(), seats == 2);
        QCOMPARE(pSize->text(), QString::number(seats) + QStringLiteral(" Players"));
        // Three seats are left out of this loop together with their missing button;
        // threeSeatsSurviveARoundTrip looks at them.
        QCOMPARE(int(pController->GetWorkingPosition(seats)), int(Controller::NoSeat));
    }
    QVERIFY(CheckedSeats().isEmpty());
    QLabel* pDescription = m_Host.Child<QLabel>(Seat, "LB_Description");
    QVERIFY(!pDescription->text().isEmpty());
    // Plain text keeps characters of the description from being taken as markup.
    QCOMPARE(pDescription->textFormat(), Qt::PlainText);
}

// Positions are listed by place and run clockwise. They mirror about x = 178, as with six seats,
// where 322 and 34 add up to 356. Place 0 is top centre for the even sizes 2, 6 and 10, but right
// of centre for 7 and 8, whose last place mirrors it on the left.
void TestPreferredSeatOptions::seatLayout_data()
{
    QTest::addColumn<int>("seats");
    QTest::addColumn<Positions>("positions");
    QTest::addColumn<bool>("big");
    QTest::newRow("6 seats") << 6
                             << Positions{{178, 4}, {322, 26}, {322, 135}, {178, 188}, {34, 135}, {34, 26}}
                             << false;
    QTest::newRow("8 seats")
        << 8 << Positions{{258, 4}, {352, 40}, {345, 132}, {236, 166}, {120, 166}, {11, 132}, {4, 40}, {98, 4}}
        << true;
    QTest::newRow("2 seats") << 2 << Positions{{178, 4}, {178, 188}} << false;
    QTest::newRow("10 seats") << 10
                              << Positions{{178, 4},   {269, 10},  {342, 40}, {352, 112}, {280, 164},
                                           {178, 188}, {76, 164},  {4, 112},  {14, 40},   {87, 10}}
                              << true;
    QTest::newRow("7 seats") << 7
                             << Positions{{258, 4}, {344, 61}, {306, 151}, {178, 188}, {50, 151}, {12, 61}, {98, 4}}
                             << false;
}

void TestPreferredSeatOptions::seatLayout()
{
    QFETCH(int, seats);
    QFETCH(Positions, positions);
    QFETCH(bool, big);
    QVERIFY(Open());
    SizeButton(seats)->click();
    for (int k = 0; k < 10; ++k) {
        QPushButton* pSeat = SeatButton(k);
        QVERIFY(pSeat);
        // Asks for the button's own hidden flag, because plain visibility would also depend on
        // whether its parents are shown.
        QCOMPARE(!pSeat->isHidden(), k < seats);
        // The list has only as many positions as the table has seats, so hidden buttons must not
        // be looked up in it.
        if (k < seats)
            QCOMPARE(pSeat->pos(), positions.at(k));
    }
    QCOMPARE(!m_Host.Child<QFrame>(Seat, "F_BackgroundBig")->isHidden(), big);
    QCOMPARE(!m_Host.Child<QFrame>(Seat, "F_BackgroundSmall")->isHidden(), !big);
    for (int other = 2; other <= 10; ++other) {
        if (other != 3)
            QCOMPARE(SizeButton(other)->isChecked(), other == seats);
    }
}

void TestPreferredSeatOptions::clickingSeats()
{
    Controller* pController = Open();
    QVERIFY(pController);
    SizeButton(6)->click();
    SeatButton(4)->click();
    QCOMPARE(CheckedSeats(), QList<int>{4});
    // Another seat moves the choice.
    SeatButton(1)->click();
    QCOMPARE(CheckedSeats(), QList<int>{1});
    // The checked seat again clears it.
    SeatButton(1)->click();
    QVERIFY(CheckedSeats().isEmpty());
    // Clearing goes back to NoSeat and not to place 0, which is a seat like the others.
    QCOMPARE(int(pController->GetWorkingPosition(6)), int(Controller::NoSeat));
    // Puts a different value into the settings behind the page's back. They held NoSeat already,
    // so without this an Apply that skips cleared choices would pass unnoticed.
    CSettings::GetInstance()->SetPreferredSeatIndex6(3, nullptr, false);
    m_Host.Apply();
    QCOMPARE(CSettings::GetInstance()->GetPreferredSeatIndex6(), int(Controller::NoSeat));
}

void TestPreferredSeatOptions::checkedSizeButtonStaysChecked()
{
    Controller* pController = Open();
    QVERIFY(pController);
    SizeButton(5)->click();
    SeatButton(2)->click();
    // The second click on the same size must neither uncheck the button nor drop the seat chosen
    // in between.
    SizeButton(5)->click();
    QVERIFY(SizeButton(5)->isChecked());
    QCOMPARE(int(pController->GetSeatCount()), 5);
    QCOMPARE(CheckedSeats(), QList<int>{2});
}

// A stored value from 0 to 254 is taken modulo the number of seats: 7 for six seats is 1, 10 for
// ten is 0, and 254 for nine is 254 - 252 = 2. 255 means no seat and is not reduced, though 255
// modulo 10 would be 5. Values outside a byte also count as no seat: 258 must not become 2.
void TestPreferredSeatOptions::storedValues_data()
{
    QTest::addColumn<int>("seats");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("7 for six seats") << 6 << 7 << 1;
    QTest::newRow("in range") << 8 << 5 << 5;
    QTest::newRow("none") << 10 << 255 << 255;
    QTest::newRow("10 for ten seats") << 10 << 10 << 0;
    QTest::newRow("254 for nine seats") << 9 << 254 << 2;
    QTest::newRow("negative") << 4 << -1 << 255;
    QTest::newRow("above a byte") << 4 << 258 << 255;
    QTest::newRow("the lower of two") << 2 << 1 << 1;
}

void TestPreferredSeatOptions::storedValues()
{
    QFETCH(int, seats);
    QFETCH(int, stored);
    QFETCH(int, shown);
    // Stored before the page opens, since the working positions checked next are those it has read
    // from the settings.
    StoreAll(stored);
    Controller* pController = Open();
    QVERIFY(pController);
    QCOMPARE(int(pController->GetWorkingPosition(seats)), shown);
    SizeButton(seats)->click();
    QCOMPARE(CheckedSeats(), shown == 255 ? QList<int>() : QList<int>{shown});
    // Written back in the form it is shown.
    m_Host.Apply();
    // The reduced value replaces the stored one: with six seats, 7 goes in and 1 comes back at
    // index 4.
    QCOMPARE(StoredAll().at(10 - seats), shown);
}

void TestPreferredSeatOptions::tableFollowsStoredValues()
{
    QFETCH(int, seats);
    QFETCH(int, stored);
    QFETCH(int, shown);
    // A table draws the own seat where the page shows the stored choice.
    CTableFixture table(CTableFixture::DefaultTableID, seats);
    // The own seat is 1, so a table that is not turned draws it at place 1; that is the result
    // expected for no choice.
    table.Model()->SetMyPlayer(1);
    StoreAll(stored);
    table.Model()->ApplyPreferredSeat();
    // Turns the seat by the table's rotation, giving the place on screen that has to equal the one
    // checked on the page.
    const int place = PlayerDisplayHelper::GetRotatedPlayerPos(quint8(seats), 1, table.Model()->GetTableRotation());
    QCOMPARE(place, shown == 255 ? 1 : shown);
}

void TestPreferredSeatOptions::threeSeatsSurviveARoundTrip()
{
    // Five at a table of three is place 2. The page has no button for this size, yet it must carry
    // the value along and write it back reduced when another size is changed.
    CSettings::GetInstance()->SetPreferredSeatIndex3(5, nullptr, false);
    Controller* pController = Open();
    QVERIFY(pController);
    QVERIFY(!SizeButton(3));
    QCOMPARE(int(pController->GetWorkingPosition(3)), 2);
    SizeButton(9)->click();
    SeatButton(3)->click();
    m_Host.Apply();
    QCOMPARE(CSettings::GetInstance()->GetPreferredSeatIndex3(), 2);
    QCOMPARE(CSettings::GetInstance()->GetPreferredSeatIndex9(), 3);
}

void TestPreferredSeatOptions::eachSizeKeepsItsChoice()
{
    Controller* pController = Open();
    QVERIFY(pController);
    SizeButton(10)->click();
    SeatButton(7)->click();
    SizeButton(2)->click();
    SeatButton(0)->click();
    QCOMPARE(CheckedSeats(), QList<int>{0});
    SizeButton(10)->click();
    QCOMPARE(CheckedSeats(), QList<int>{7});
    SizeButton(2)->click();
    QCOMPARE(CheckedSeats(), QList<int>{0});
    m_Host.Apply();
    // Ten seats come first and two last. Place 0 is stored as a real choice and stays apart from
    // the 255 of the untouched sizes.
    QCOMPARE(StoredAll(), (QList<int>{7, 255, 255, 255, 255, 255, 255, 255, 0}));
}

void TestPreferredSeatOptions::applyingTwiceEmitsNothingTheSecondTime()
{
    QVERIFY(Open());
    SizeButton(4)->click();
    SeatButton(3)->click();
    CSettings* pSettings = CSettings::GetInstance();
    QSignalSpy four(pSettings, &CSettings::signal_PreferredSeatIndex4Changed);
    QSignalSpy ten(pSettings, &CSettings::signal_PreferredSeatIndex10Changed);
    // The page is taken by its index this time; a list that is too short gives null and fails at
    // the check below.
    COptionsPage* pPage = COptionsDialogManager::GetInstance()->GetPages().value(4);
    QVERIFY(qobject_cast<CPreferredSeatOptionsPage*>(pPage));
    pPage->Apply();
    // Only the size that was changed signals; writing the unchanged value for ten seats stays
    // silent.
    QCOMPARE(four.size(), 1);
    QCOMPARE(ten.size(), 0);
    // The save stands between the two applies, so the queue count at the end speaks for the second
    // one: values equal to the stored ones emit nothing but are queued all the same.
    pSettings->slot_SaveSettings(true);
    pPage->Apply();
    QCOMPARE(four.size(), 1);
    QCOMPARE(ten.size(), 0);
    // All nine are queued again, for the player and as the machine's.
    QCOMPARE(pSettings->GetQueuedCount(), 9 * 2);
}

void TestPreferredSeatOptions::noTableSize()
{
    Controller* pController = Open();
    QVERIFY(pController);
    // A state that matches no table size gives a seat count of 0; the page must then hide every
    // seat and leave every size button unchecked.
    pController->SetTableState(Controller::TableState(9));
    QCOMPARE(int(pController->GetSeatCount()), 0);
    for (int k = 0; k < 10; ++k)
        QVERIFY(SeatButton(k)->isHidden());
    for (int seats = 2; seats <= 10; ++seats) {
        if (seats != 3)
            QVERIFY(!SizeButton(seats)->isChecked());
    }
    // With no size shown, a choice has nowhere to go and must not land on any of the nine sizes.
    pController->SetPreferredSeatIndex(1);
    QVERIFY(CheckedSeats().isEmpty());
    for (int seats = 2; seats <= 10; ++seats)
        QCOMPARE(int(pController->GetWorkingPosition(seats)), int(Controller::NoSeat));
}

// The choice has to reach an open table in either order: applied while the own seat is known, or
// kept until the player sits down.
void TestPreferredSeatOptions::tableTurnsToTheChosenPlace_data()
{
    QTest::addColumn<bool>("seatedFirst");
    QTest::newRow("seat known after the apply") << false;
    QTest::newRow("seated at an open table") << true;
}

void TestPreferredSeatOptions::tableTurnsToTheChosenPlace()
{
    QFETCH(bool, seatedFirst);
    CTableFixture table(CTableFixture::DefaultTableID, 6);
    if (seatedFirst)
        table.Model()->SetMyPlayer(1);
    // The player's box lower left at a six-seat table: place 4.
    QVERIFY(Open());
    SizeButton(6)->click();
    SeatButton(4)->click();
    m_Host.Apply();
    // The dialog is closed before the late seating, so the turn then rests on the applied setting
    // and not on an open page.
    m_Host.Finish();
    if (!seatedFirst)
        table.Model()->SetMyPlayer(1);
    QCOMPARE(int(PlayerDisplayHelper::GetRotatedPlayerPos(6, 1, table.Model()->GetTableRotation())), 4);
    // Another table size's choice leaves this table as it is.
    QVERIFY(Open());
    // The choice for eight seats is place 2, unlike the 4 in force here, so a table that listened
    // to the wrong size would move.
    SizeButton(8)->click();
    SeatButton(2)->click();
    m_Host.Apply();
    QCOMPARE(int(PlayerDisplayHelper::GetRotatedPlayerPos(6, 1, table.Model()->GetTableRotation())), 4);
}

QTEST_MAIN(TestPreferredSeatOptions)
#include "tst_preferredseatoptions.moc"
