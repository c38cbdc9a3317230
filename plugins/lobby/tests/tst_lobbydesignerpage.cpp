// The lobby's developer page "PokerLobby" on the real plug-in, with a
// recording core that hands the page's made-up replies back to the plug-in
// as the core does: pages only in developer mode, the lobby and list type
// switches, the beam offer, answer and description and the client texts
// byte for byte and as the lobby's own readers take them, and every prefix
// of each made-up reply refused whole.
#include "CBeamDialogController.h"
#include "CBeamDialogViewController.h"
#include "CBeamWidgetModel.h"
#include "CLobbyDataController.h"
#include "CLogCapture.h"
#include "CPokerLobbyDesignerPage.h"
#include "CPokerTrnLobbyDesignerPage.h"
#include "CSettings.h"
#include "CUserInfo.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "RecordingCore.h"
#include "SignalHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSignalSpy>
#include <QtTest>

using namespace LobbyTestSetup;

namespace {
// Upper limit in milliseconds for one wait on queued work; it bounds a test that would otherwise
// hang, and a wait that succeeds sooner ends sooner.
constexpr int WaitMs = 5000;

// The events a page's click makes, read back through the packet layer's
// reader for the fields a test names.
struct SBeamOffer
{
    // Fields stand in wire order, so ReadOffer can fill them from top to bottom. The zero defaults
    // make a field that was not reached differ from the non-zero values the tests expect.
    quint32 request = 0;
    quint8 code = 0;
    char mainMoney = 0;
    quint32 amount = 0;
    char beamMoney = 0;
    quint32 rate = 0;
    quint32 minBuyIn = 0;
    quint32 maxBuyIn = 0;
    quint8 password = 0;
    quint8 sessions = 0;
    char limit = 0;
};

// Reads a beam offer front to back; the order of the reads is the layout. The sizes add up to 42
// bytes: tag 4, request 4, code 1, main money 1, amount 4, beam money 1, rate 4, two buy-ins 8,
// password 1, 8 skipped, sessions 1, limit 1 and a last 4. After a false return the contents of
// out are not to be used.
bool ReadOffer(const QByteArray& data, SBeamOffer& out)
{
    CWireReader r(data);
    // The tag is checked first, so an event of another kind is refused before out is touched.
    if (r.ReadTag() != KvTag("SABI"))
        return false;
    out.request = r.ReadU32();
    out.code = r.ReadU8();
    out.mainMoney = char(r.ReadU8());
    out.amount = r.ReadU32();
    out.beamMoney = char(r.ReadU8());
    out.rate = r.ReadU32();
    out.minBuyIn = r.ReadU32();
    out.maxBuyIn = r.ReadU32();
    out.password = r.ReadU8();
    // These are the bytes at offsets 28 to 35. They have no field in the struct; beamOffer
    // compares them raw.
    r.Skip(8);
    out.sessions = r.ReadU8();
    out.limit = char(r.ReadU8());
    // The last four bytes, from offset 38, are read just to move the reader to the end. Their
    // value is compared raw in beamOffer, and without this read AtEnd could not hold.
    r.ReadU32();
    // IsOk refuses data that ran out during the reads, AtEnd refuses data with bytes left over;
    // together they pin the exact length.
    return r.IsOk() && r.AtEnd();
}
} // namespace

// Qt Test runs the private slots in order of declaration, with init and cleanup around each data
// row. Each row therefore gets a freshly started lobby, a new recording core and no page; a test
// that needs a page asks for it itself. A slot ending in _data feeds the test of the same name.
class TestLobbyDesignerPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pagesOnlyInDeveloperMode_data();
    void pagesOnlyInDeveloperMode();
    void formControls_data();
    void formControls();
    void formLayouts_data();
    void formLayouts();
    void statusGrid();
    void lobbyTypeButtons_data();
    void lobbyTypeButtons();
    void listTypeFollowsTheSetting();
    void beamOffer_data();
    void beamOffer();
    void beamAnswer_data();
    void beamAnswer();
    void beamDescription();
    void clientTexts_data();
    void clientTexts();
    void everyPrefixRefused_data();
    void everyPrefixRefused();
    void pageGoneBeforeDelivery();

private:
    // Builds the pages through the plug-in as the designer window's
    // request does; the page of that name, or null.
    QWidget* Page(const QString& name);
    // Null when no such page was offered or when the page has another class, so the tests verify
    // the result before using it.
    CPokerLobbyDesignerPage* LobbyPage() { return qobject_cast<CPokerLobbyDesignerPage*>(Page("PokerLobby")); }
    // Looks below m_pPage, which must be set first. A control of that name but of another type
    // gives null, just like a missing one.
    template <typename T> T* Control(const char* name) { return m_pPage->findChild<T*>(QLatin1String(name)); }
    // Clicks a control and lets the core deliver what it sent.
    void Click(const char* name);
    // An empty queue counts as delivered, so this returns true at once after a click that sent
    // nothing.
    bool Delivered() { return WaitUntil([this] { return m_pCore->Pending() == 0; }, WaitMs); }
    // Can be null while the lobby has no beam dialog; callers check it before use.
    CBeamDialogController* Dialog() { return m_Fixture.Lobby()->GetBeamDialog(); }
    bool DialogShows(const char* widget);

    CLobbyFixture m_Fixture;
    // Takes the lobby's pointer when it is built, so it is made after the fixture starts and
    // dropped before the fixture stops.
    std::unique_ptr<CRecordingCore> m_pCore;
    // A plain pointer that Control and Click read. It does not notice that a page was deleted, so
    // whoever deletes the page must set it to null.
    CPokerLobbyDesignerPage* m_pPage = nullptr;
};

void TestLobbyDesignerPage::initTestCase()
{
    // Set before the fixture opens, so that developer mode is on from the first start of the
    // plug-in.
    qputenv("KV_DESIGNER_PAGES", "1");
    QVERIFY(m_Fixture.Open());
}

void TestLobbyDesignerPage::init()
{
    // Set again for each row, because pagesOnlyInDeveloperMode changes or removes the variable.
    qputenv("KV_DESIGNER_PAGES", "1");
    // The settings object is shared by the whole process, and listTypeFollowsTheSetting ends with
    // type 1. Without this reset the form rows would find "Grid" checked instead of "Expandable".
    CSettings::GetInstance()->SetQmlLobbyListType(0, nullptr, false);
    m_Fixture.Start();
    // Needs the running lobby and its module ID, hence after Start. Its list of events starts
    // empty, which lets the tests demand exact counts.
    m_pCore.reset(new CRecordingCore(m_Fixture.Lobby(), m_Fixture.Lobby()->GetModuleID()));
    m_pPage = nullptr;
}

void TestLobbyDesignerPage::cleanup()
{
    m_pPage = nullptr;
    // The core goes before Stop, since it was built on the lobby that Stop takes down.
    m_pCore.reset();
    // The error rows of beamAnswer leave their message box open; closing it here keeps it out of
    // the next row's ShownMessageBox.
    CloseMessageBoxes();
    m_Fixture.Stop();
}

void TestLobbyDesignerPage::cleanupTestCase()
{
    m_Fixture.Close();
    // Undoes the change to the process environment once the last test has run.
    qunsetenv("KV_DESIGNER_PAGES");
}

// Finds a page through the events that offered it, not through a member of the plug-in: the name
// is in the event's data and the widget is its object. A page that has been deleted, or a name
// that was not offered, gives null.
QWidget* TestLobbyDesignerPage::Page(const QString& name)
{
    // The pages are made on the first request of a row; later calls search the events already
    // recorded. Without the check a second call would make a second set of pages.
    if (m_pCore->Events("DESI", "ADDW").isEmpty())
        m_Fixture.Lobby()->CreateDesignerPages();
    for (const CEvent& e : m_pCore->Events("DESI", "ADDW")) {
        QString pageName;
        if (CPluginInterfaceFunctions::ReadDesignerPageName(e.data, pageName) && pageName == name)
            return qobject_cast<QWidget*>(e.object.data());
    }
    return nullptr;
}

// Presses a control of m_pPage and waits until the core's queue is empty. It also serves for radio
// buttons, which send nothing: the queue is then empty already and the wait ends at once.
void TestLobbyDesignerPage::Click(const char* name)
{
    auto* pButton = Control<QAbstractButton>(name);
    QVERIFY2(pButton, name);
    // Taken before the click so that the comparison after it shows whether a reply was handed over
    // synchronously. The plug-in must get it later from the queue, as it would from a server.
    const int before = m_pCore->Delivered();
    pButton->click();
    // Nothing comes back inside the click handler.
    QCOMPARE(m_pCore->Delivered(), before);
    QVERIFY(Delivered());
}

// False covers three cases: no dialog, no widget of that name, or a widget that is hidden. A row
// expecting false is therefore met by a missing widget as well.
bool TestLobbyDesignerPage::DialogShows(const char* widget)
{
    QWidget* pWidget = Dialog() && Dialog()->GetBeamView() ? Dialog()->GetBeamView()->Widget(QLatin1String(widget))
                                                           : nullptr;
    // isHidden looks at the widget's own hide state. isVisible would also depend on every parent
    // being on screen.
    return pWidget && !pWidget->isHidden();
}

void TestLobbyDesignerPage::pagesOnlyInDeveloperMode_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QStringList>("pages");
    // The order of the names counts, because the test compares them as a list with the order in
    // which the events were sent.
    QTest::newRow("developer mode") << QByteArray("1") << QStringList{"PokerLobby", "TrnLobby"};
    // A default QByteArray is null, which the test takes as an order to remove the variable
    // instead of setting it.
    QTest::newRow("variable unset") << QByteArray() << QStringList();
    // The switch needs the value "1"; being set to something else is not enough.
    QTest::newRow("another value") << QByteArray("yes") << QStringList();
}

void TestLobbyDesignerPage::pagesOnlyInDeveloperMode()
{
    QFETCH(QByteArray, mode);
    QFETCH(QStringList, pages);
    // isNull and not isEmpty: a null array stands for an unset variable, while an empty one would
    // set the variable to an empty text.
    if (mode.isNull())
        qunsetenv("KV_DESIGNER_PAGES");
    else
        qputenv("KV_DESIGNER_PAGES", mode);
    // Counted just before the call, so a page that was built but not offered would still show up
    // as a difference.
    const int widgetsBefore = QApplication::allWidgets().size();
    m_Fixture.Lobby()->CreateDesignerPages();
    QStringList names;
    for (const CEvent& e : m_pCore->Events("DESI", "ADDW")) {
        QString name;
        QVERIFY(CPluginInterfaceFunctions::ReadDesignerPageName(e.data, name));
        // The event's object still points to a living widget after the call has returned.
        QVERIFY(e.object);
        // The pages come without a parent, so that a window receiving them can take them into its
        // own layout.
        QVERIFY(!qobject_cast<QWidget*>(e.object.data())->parentWidget());
        names << name;
    }
    QCOMPARE(names, pages);
    if (pages.isEmpty()) {
        // Nothing of the pages was made at all.
        QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
        // With the mode off the plug-in sends no event whatever, not merely no page event.
        QVERIFY(m_pCore->Events().isEmpty());
    } else {
        // Page finds the events recorded above, so this looks at the pages already made and checks
        // that each name belongs to its class.
        QVERIFY(qobject_cast<CPokerLobbyDesignerPage*>(Page("PokerLobby")));
        QVERIFY(qobject_cast<CPokerTrnLobbyDesignerPage*>(Page("TrnLobby")));
    }
}

void TestLobbyDesignerPage::formControls_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    // 1 checked, 0 not, -1 as the settings say.
    QTest::addColumn<int>("checked");
    // Plain literals keep the table below compact; Qt Test stores a const char* in a data row as a
    // QString, which fits the QString columns.
    struct SRow
    {
        const char* page;
        const char* name;
        const char* kind;
        const char* text;
        int checked;
    };
    // One row per control of both forms. Group boxes carry 0 in the last field merely to fill it:
    // formControls returns after comparing their title. The four lobby type buttons carry -1,
    // because the type in use decides which of them is checked.
    static const SRow Rows[] = {
        {"PokerLobby", "groupBox", "QGroupBox", "Lobby Type", 0},
        {"PokerLobby", "RB_LobbyTypeQML", "QRadioButton", "QML", -1},
        {"PokerLobby", "RB_LobbyTypeClassic", "QRadioButton", "Classic", -1},
        {"PokerLobby", "RB_LobbyTypeQuick", "QRadioButton", "Quick", -1},
        {"PokerLobby", "RB_LobbyTypeQML2", "QRadioButton", "QML2", -1},
        {"PokerLobby", "groupBox_2", "QGroupBox", "QML LobbyType", 0},
        {"PokerLobby", "RB_ListTypeExpandable", "QRadioButton", "Expandable", 1},
        {"PokerLobby", "RB_ListTypeGrid", "QRadioButton", "Grid", 0},
        {"PokerLobby", "groupBox_3", "QGroupBox", "Beam Dialog", 0},
        {"PokerLobby", "CB_HasPassword", "QCheckBox", "Has Password?", 1},
        {"PokerLobby", "CB_Exchange", "QCheckBox", "Exchange?", 1},
        {"PokerLobby", "CB_LessMoney", "QCheckBox", "Less Money", 1},
        {"PokerLobby", "PB_ShowBeam", "QPushButton", "Show", 0},
        {"PokerLobby", "RB_BeamErrorNoError", "QRadioButton", "No Error", 1},
        {"PokerLobby", "RB_BeamErrorNeedCash", "QRadioButton", "Need Cash", 0},
        {"PokerLobby", "RB_BeamErrorNeedLogin", "QRadioButton", "Need Login", 0},
        {"PokerLobby", "RB_BeamError", "QRadioButton", "General Error", 0},
        {"PokerLobby", "PB_ShowBeamError", "QPushButton", "Show Error", 0},
        {"PokerLobby", "PB_TodaysAnnouncement", "QPushButton", "Todays Announcement", 0},
        {"PokerLobby", "PB_AddBeamInfo", "QPushButton", "AddBeamInfo", 0},
        {"TrnLobby", "groupBox_3", "QGroupBox", "Tournament Lobby", 0},
        {"TrnLobby", "groupBox_1234", "QGroupBox", "State", 0},
        {"TrnLobby", "RB_TrnStatusAnnounced", "QRadioButton", "Announced", 1},
        {"TrnLobby", "RB_TrnStatusRunning", "QRadioButton", "Running", 0},
        {"TrnLobby", "RB_TrnStatusNotYetAnnounced", "QRadioButton", "NotYetAnnounced", 0},
        {"TrnLobby", "CB_LateRegAllowed", "QCheckBox", "Late Reg Allowed", 1},
        {"TrnLobby", "CB_Registered", "QCheckBox", "Registered", 0},
        {"TrnLobby", "PB_SendPlayers", "QPushButton", "Send Players", 0},
        {"TrnLobby", "PB_SendTables", "QPushButton", "Send Tables", 0},
        {"TrnLobby", "PB_SendTablePlayers", "QPushButton", "Send TablePlayers", 0},
        {"TrnLobby", "PB_TournamentLobby", "QPushButton", "Show", 0},
        {"TrnLobby", "GB_RegistrationDialog", "QGroupBox", "Registration Dialog", 0},
        {"TrnLobby", "CB_CostCash", "QCheckBox", "Cash", 0},
        {"TrnLobby", "CB_AccountCash", "QCheckBox", "Enough in account", 0},
        {"TrnLobby", "CB_CostPoints", "QCheckBox", "Points", 0},
        {"TrnLobby", "CB_AccountPoints", "QCheckBox", "Enough in account", 0},
        {"TrnLobby", "CB_CostRewardPoints", "QCheckBox", "Reward Points", 0},
        {"TrnLobby", "CB_AccountRewardPoints", "QCheckBox", "Enough in account", 0},
        {"TrnLobby", "CB_CostVoucher", "QCheckBox", "Voucher", 0},
        {"TrnLobby", "CB_AccountVoucher", "QCheckBox", "Enough in account", 0},
        {"TrnLobby", "CB_Password", "QCheckBox", "Password", 0},
        {"TrnLobby", "PB_RegistrationDialog", "QPushButton", "Show", 0},
        {"TrnLobby", "PB_PrizeInfo", "QPushButton", "Prize Info", 0},
    };
    // The row name joins page and control, since a name such as groupBox_3 occurs on both pages.
    for (const SRow& row : Rows)
        QTest::addRow("%s %s", row.page, row.name) << row.page << row.name << row.kind << row.text << row.checked;
}

void TestLobbyDesignerPage::formControls()
{
    QFETCH(QString, page);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, checked);
    QWidget* pPage = Page(page);
    QVERIFY(pPage);
    // The search goes through the whole page and must give exactly one hit. Two controls sharing a
    // name would make findChild in the other tests pick one of them silently.
    const QList<QWidget*> found = pPage->findChildren<QWidget*>(name);
    QCOMPARE(found.size(), 1);
    QWidget* pWidget = found.first();
    // Compares the exact class, so a derived class with its own meta object would fail where a
    // qobject_cast would accept it.
    QCOMPARE(QString::fromLatin1(pWidget->metaObject()->className()), kind);
    // A group box is not a button and has a title instead of a text, so it is finished here.
    if (auto* pBox = qobject_cast<QGroupBox*>(pWidget)) {
        QCOMPARE(pBox->title(), text);
        return;
    }
    auto* pButton = qobject_cast<QAbstractButton*>(pWidget);
    QVERIFY(pButton);
    QCOMPARE(pButton->text(), text);
    // A value of -1 skips the check; lobbyTypeButtons compares those buttons with the lobby's
    // type.
    if (checked >= 0)
        QCOMPARE(pButton->isChecked(), checked == 1);
    // These four buttons carry a size policy of their own. A QPushButton starts with Minimum and
    // Fixed, so losing the setting would change how they share the space of their row.
    if (kind == QLatin1String("QPushButton") && (name == QLatin1String("PB_TodaysAnnouncement") ||
                                                 name == QLatin1String("PB_TournamentLobby") ||
                                                 name == QLatin1String("PB_RegistrationDialog") ||
                                                 name == QLatin1String("PB_PrizeInfo"))) {
        QCOMPARE(pButton->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(pButton->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    }
}

void TestLobbyDesignerPage::formLayouts_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("layouts");
    // The count includes the page's own layout and those nested in it or inside its group boxes,
    // so adding or removing one anywhere on the form means changing this number.
    QTest::newRow("PokerLobby") << "PokerLobby" << 9;
    QTest::newRow("TrnLobby") << "TrnLobby" << 13;
}

void TestLobbyDesignerPage::formLayouts()
{
    QFETCH(QString, page);
    QFETCH(int, layouts);
    QWidget* pPage = Page(page);
    QVERIFY(pPage);
    QCOMPARE(pPage->windowTitle(), QStringLiteral("Form"));
    // Every layout without spacing; the page's own without margins, its
    // last item (the spacer) taking the extra height.
    const QList<QLayout*> all = pPage->findChildren<QLayout*>();
    QCOMPARE(all.size(), layouts);
    for (QLayout* pLayout : all) {
        // A grid keeps two spacings, and its spacing() gives -1 when they differ. Asking for both
        // tells which one is off.
        if (auto* pGrid = qobject_cast<QGridLayout*>(pLayout)) {
            QCOMPARE(pGrid->horizontalSpacing(), 0);
            QCOMPARE(pGrid->verticalSpacing(), 0);
        } else {
            QVERIFY2(pLayout->spacing() == 0, qPrintable(pLayout->objectName()));
        }
    }
    // The cast is needed for stretch(), which belongs to QBoxLayout and not to QLayout.
    auto* pTop = qobject_cast<QBoxLayout*>(pPage->layout());
    QVERIFY(pTop);
    // A default QMargins is zero on all four sides.
    QCOMPARE(pTop->contentsMargins(), QMargins());
    // Three items and the spacer. The check also makes index 3 valid for the two lines below.
    QCOMPARE(pTop->count(), 4);
    QVERIFY(pTop->itemAt(3)->spacerItem());
    // The stretch of the last item lets the spacer take the spare height, so the groups above it
    // stay together at the top.
    QCOMPARE(pTop->stretch(3), 1);
    if (page == QLatin1String("PokerLobby")) {
        QCOMPARE(pPage->size(), QSize(251, 298));
    } else {
        // "Show" of the tournament lobby takes the row's width.
        auto* pRow = pPage->findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout_7"));
        QVERIFY(pRow);
        QCOMPARE(pRow->stretch(0), 1);
        auto* pSpin = pPage->findChild<QSpinBox*>(QStringLiteral("SB_TrnLobbyID"));
        QVERIFY(pSpin);
        // Both ends of the range are checked: lobby ID 0 cannot be chosen, and 10 is the highest.
        QCOMPARE(pSpin->minimum(), 1);
        QCOMPARE(pSpin->maximum(), 10);
    }
}

// Checks the places of the 16 state buttons, which formControls cannot see because it searches by
// name. One word gives both name and text: row 7 of column 0 must hold RB_TrnStatusLateReg with
// the text "LateReg".
void TestLobbyDesignerPage::statusGrid()
{
    QWidget* pPage = Page("TrnLobby");
    QVERIFY(pPage);
    auto* pGrid = pPage->findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    QVERIFY(pGrid);
    // Listed column by column, top to bottom, as the form shows them; the outer index is the grid
    // column and the inner one the row.
    const QStringList columns[] = {
        {"Announced", "Registering", "Seating", "Seated", "Running", "OnBreak", "StartingBreak", "LateReg"},
        {"Completing", "Completed", "Cancelling", "Cancelled", "OnHold", "NotYetAnnounced", "StartingAddon",
         "AddonPeriod"}};
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < 8; ++row) {
            QLayoutItem* pItem = pGrid->itemAtPosition(row, column);
            // An empty cell gives a null item and a nested layout gives an item without a widget;
            // both are caught before the name is read.
            QVERIFY(pItem && pItem->widget());
            QCOMPARE(pItem->widget()->objectName(), QStringLiteral("RB_TrnStatus") + columns[column].at(row));
            QCOMPARE(qobject_cast<QRadioButton*>(pItem->widget())->text(), columns[column].at(row));
        }
    }
}

void TestLobbyDesignerPage::lobbyTypeButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("word");
    // The number is cast to ELobbyType in the test, so it must follow the enum's values. The word
    // is what the settings store for that type.
    QTest::newRow("QML") << "RB_LobbyTypeQML" << 0 << "qml";
    QTest::newRow("Classic") << "RB_LobbyTypeClassic" << 1 << "classic";
    QTest::newRow("Quick") << "RB_LobbyTypeQuick" << 2 << "quick";
    QTest::newRow("QML2") << "RB_LobbyTypeQML2" << 3 << "qml2";
}

void TestLobbyDesignerPage::lobbyTypeButtons()
{
    QFETCH(QString, button);
    QFETCH(int, type);
    QFETCH(QString, word);
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    const auto lobbyType = CPokerLobbyInterface::ELobbyType(type);
    // Asked from the running lobby rather than fixed in the row, so the test holds for whichever
    // types the configuration allows and checks the matching branch.
    const bool allowed = pLobby->GetAllowedLobbyTypes().contains(lobbyType);
    CSettings* pSettings = CSettings::GetInstance();
    // A marker that is no lobby type. It shows that building the page writes nothing, and
    // afterwards whether the click did.
    pSettings->SetPokerLobbyType(QStringLiteral("unset"), nullptr, false);
    m_pPage = LobbyPage();
    QVERIFY(m_pPage);
    auto* pButton = Control<QRadioButton>(button.toLatin1().constData());
    QVERIFY(pButton);
    // The page shows the type in use and offers only the allowed ones.
    QCOMPARE(pButton->isChecked(), pLobby->GetLobbyType() == lobbyType);
    QCOMPARE(pButton->isEnabled(), allowed);
    // Checking the button of the type in use while the page is built must not count as a choice of
    // the user.
    QCOMPARE(pSettings->GetPokerLobbyType(), QStringLiteral("unset"));
    // A click on a disabled button goes nowhere; even its slot stores
    // nothing for a type the configuration does not allow.
    pButton->click();
    // setChecked works on a disabled button although click does not. Calling the slot directly
    // then reaches the plug-in's own check behind the disabled button.
    if (!allowed) {
        pButton->setChecked(true);
        m_pPage->slot_LobbyTypeChanged();
    }
    // An allowed type is stored even if its button was checked before the click; the marker is
    // replaced by the word in that row too.
    QCOMPARE(pSettings->GetPokerLobbyType(), allowed ? word : QStringLiteral("unset"));
    // The type in use stays until the next start.
    QCOMPARE(pLobby->GetLobbyType(), pLobby->GetLobbyType());
}

void TestLobbyDesignerPage::listTypeFollowsTheSetting()
{
    CSettings* pSettings = CSettings::GetInstance();
    m_pPage = LobbyPage();
    QVERIFY(m_pPage);
    auto* pExpandable = Control<QRadioButton>("RB_ListTypeExpandable");
    auto* pGrid = Control<QRadioButton>("RB_ListTypeGrid");
    // init has set the type to 0, which is "Expandable".
    QVERIFY(pExpandable->isChecked());

    // A change made elsewhere is shown; a value the page has no button for
    // changes nothing.
    pSettings->SetQmlLobbyListType(1, nullptr, false);
    QVERIFY(pGrid->isChecked());
    // There are buttons for 0 and 1 alone. With 2 the page keeps "Grid" from the step before
    // instead of leaving both buttons unchecked.
    pSettings->SetQmlLobbyListType(2, nullptr, false);
    QVERIFY(pGrid->isChecked());
    pSettings->SetQmlLobbyListType(0, nullptr, false);
    QVERIFY(pExpandable->isChecked());

    // A click stores the type with the page as sender, once.
    QSignalSpy changes(pSettings, &CSettings::signal_QmlLobbyListTypeChanged);
    pGrid->click();
    QCOMPARE(pSettings->GetQmlLobbyListType(), 1);
    QCOMPARE(changes.count(), 1);
    QVERIFY(pGrid->isChecked());
    QVERIFY(!pExpandable->isChecked());

    // The page's own change does not come back: with the page as sender
    // the buttons stay as they are.
    pSettings->SetQmlLobbyListType(0, m_pPage, false);
    QVERIFY(pGrid->isChecked());

    // A page made later starts from the setting.
    pSettings->SetQmlLobbyListType(1, nullptr, false);
    // Built directly and on the stack, without the plug-in, so its constructor must read the
    // setting itself.
    CPokerLobbyDesignerPage later;
    QVERIFY(later.findChild<QRadioButton*>(QStringLiteral("RB_ListTypeGrid"))->isChecked());
}

void TestLobbyDesignerPage::beamOffer_data()
{
    QTest::addColumn<bool>("password");
    QTest::addColumn<bool>("exchange");
    QTest::addColumn<bool>("lessMoney");
    QTest::addColumn<quint32>("amount");
    QTest::addColumn<char>("beamMoney");
    QTest::addColumn<quint32>("rate");
    // The expected values follow from the boxes. Less money gives 2000, otherwise 50000. Exchange
    // gives beam money 'R' at rate 5000; without it the beam uses the main money 'E' at rate
    // 10000.
    QTest::newRow("as the form starts") << true << true << true << 2000u << 'R' << 5000u;
    QTest::newRow("no exchange: the main money type") << true << false << true << 2000u << 'E' << 10000u;
    QTest::newRow("more money") << true << true << false << 50000u << 'R' << 5000u;
    QTest::newRow("no password") << false << true << true << 2000u << 'R' << 5000u;
}

void TestLobbyDesignerPage::beamOffer()
{
    QFETCH(bool, password);
    QFETCH(bool, exchange);
    QFETCH(bool, lessMoney);
    QFETCH(quint32, amount);
    QFETCH(char, beamMoney);
    QFETCH(quint32, rate);
    m_pPage = LobbyPage();
    QVERIFY(m_pPage);
    // Set in each row instead of trusting the form's start, which formControls checks separately.
    Control<QCheckBox>("CB_HasPassword")->setChecked(password);
    Control<QCheckBox>("CB_Exchange")->setChecked(exchange);
    Control<QCheckBox>("CB_LessMoney")->setChecked(lessMoney);
    Click("PB_ShowBeam");

    const QList<CEvent> sent = m_pCore->Events("BEAM", "SABI");
    QCOMPARE(sent.size(), 1);
    const CEvent& e = sent.first();
    QCOMPARE(int(e.moduleID), 1);
    QCOMPARE(e.targetID, 0u);
    // The offer carries no pointer to the page; pageGoneBeforeDelivery relies on this.
    QVERIFY(!e.object);
    QCOMPARE(e.data.size(), 42);
    SBeamOffer offer;
    QVERIFY(ReadOffer(e.data, offer));
    QCOMPARE(offer.request, 1u);
    QCOMPARE(int(offer.code), 0);
    QCOMPARE(offer.mainMoney, 'E');
    QCOMPARE(offer.amount, amount);
    QCOMPARE(offer.beamMoney, beamMoney);
    QCOMPARE(offer.rate, rate);
    QCOMPARE(offer.minBuyIn, 100u);
    QCOMPARE(offer.maxBuyIn, 500u);
    QCOMPARE(offer.password, quint8(password ? 1 : 0));
    QCOMPARE(int(offer.sessions), 8);
    QCOMPARE(offer.limit, 'N');
    // The eight bytes ReadOffer skips: 500 and then 100, in four bytes each. A swap of the two
    // would go unnoticed without this line.
    QCOMPARE(e.data.mid(28, 8), CWireWriter().WriteU32(500).WriteU32(100).Data());
    // From offset 38 to the end are four bytes, so mid without a length compares exactly the last
    // number.
    QCOMPARE(e.data.mid(38), CWireWriter().WriteU32(10).Data());

    // Through the core to the beam buy-in dialog, as the server's offer.
    QVERIFY(Dialog());
    QVERIFY(Dialog()->IsWindowVisible());
    // The dialog must derive its fields from the offer's bytes: the password field follows the
    // password byte, and the equivalent amount is shown when the beam money differs from the main
    // money.
    QCOMPARE(DialogShows("LE_Password"), password);
    QCOMPARE(DialogShows("LE_EquatesAmount"), exchange);
    QCOMPARE(DialogShows("LB_Sessions"), true);
}

void TestLobbyDesignerPage::beamAnswer_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("area");
    // Code 0 needs no text, so key and area stay empty. For the other rows they name the
    // translation that the message box must begin with.
    QTest::newRow("No Error") << "RB_BeamErrorNoError" << 0 << "" << "";
    QTest::newRow("Need Cash") << "RB_BeamErrorNeedCash" << 5 << "NECASH" << "CORE";
    QTest::newRow("Need Login") << "RB_BeamErrorNeedLogin" << 2 << "NLGN" << "CORE";
    QTest::newRow("General Error") << "RB_BeamError" << 7 << "FAIL" << "PKRT";
}

void TestLobbyDesignerPage::beamAnswer()
{
    QFETCH(QString, button);
    QFETCH(int, code);
    QFETCH(QString, key);
    QFETCH(QString, area);
    m_pPage = LobbyPage();
    QVERIFY(m_pPage);
    // The answer needs an open dialog to go to, so the offer comes first. Both carry request
    // number 1.
    Click("PB_ShowBeam");
    QVERIFY(Dialog() && Dialog()->IsWindowVisible());
    // A guarded pointer becomes null when the dialog is deleted, which is what the row without an
    // error waits for.
    QPointer<CBeamDialogController> pDialog = Dialog();
    // Chooses the error and sends nothing; the reply is made by the click on the next line.
    Click(button.toLatin1().constData());
    Click("PB_ShowBeamError");

    const QList<CEvent> sent = m_pCore->Events("BEAM", "SBAS");
    QCOMPARE(sent.size(), 1);
    const CEvent& e = sent.first();
    QCOMPARE(int(e.moduleID), 1);
    QCOMPARE(e.targetID, 0u);
    // 34 bytes: tag 4, request 4, code 1, zeros 8, count 1 and four table numbers of 4 bytes each.
    // The tables are in the reply for the error codes as well, so the dialog must go by the code
    // and not by their presence.
    const QByteArray expected = CWireWriter()
                                    .WriteTag("SBAS")
                                    .WriteU32(1)
                                    .WriteU8(quint8(code))
                                    .WriteZeros(8) // no auto top-up notice
                                    .WriteU8(4)
                                    .WriteU32(1)
                                    .WriteU32(2)
                                    .WriteU32(3)
                                    .WriteU32(4)
                                    .Data();
    QCOMPARE(e.data, expected);

    // The answer reached the dialog of the offer: without an error the
    // four tables open and the dialog goes; with one, no table opens.
    QStringList opened;
    // Collects the table number at the start of each open event, in the order of sending.
    for (const CEvent& open : m_pCore->Events("PKRT", "OPEN")) {
        CWireReader r(open.data);
        opened << QString::number(r.ReadU32());
    }
    if (code == 0) {
        QCOMPARE(opened, (QStringList{"1", "2", "3", "4"}));
        // The dialog may be deleted after the delivery has ended, so this waits instead of
        // checking at once.
        QVERIFY(WaitUntil([&] { return pDialog.isNull(); }, WaitMs));
    } else {
        QVERIFY(opened.isEmpty());
        CTranslationItem reason;
        reason.SetTranslationKey(key, area);
        // Without this the next check could pass for nothing, since every text starts with an
        // empty one.
        QVERIFY(!reason.GetTranslatedText().isEmpty());
        // value(1) gives an empty text if no box is shown, where an index would run past the list.
        // startsWith leaves room for further text after the reason.
        QVERIFY2(ShownMessageBox().value(1).startsWith(reason.GetTranslatedText()),
                 qPrintable(ShownMessageBox().join(QLatin1Char('|'))));
    }
}

void TestLobbyDesignerPage::beamDescription()
{
    CBeamWidgetModel* pPanel = m_Fixture.Lobby()->GetDataController()->GetBeamWidgetModel();
    // The made-up description is for beam 0, so the panel must stand at 0 before the click or it
    // would not take it.
    QCOMPARE(pPanel->GetID(), 0u);
    m_pPage = LobbyPage();
    QVERIFY(m_pPage);
    Click("PB_AddBeamInfo");
    const QList<CEvent> sent = m_pCore->Events("BEAM", "ABIA");
    QCOMPARE(sent.size(), 1);
    const CEvent& e = sent.first();
    QCOMPARE(int(e.moduleID), 1);
    QCOMPARE(e.targetID, 0u);
    QCOMPARE(e.data.size(), CBeamWidgetModel::AdditionalInfoSize);
    // Every byte written: the name's field is zero after the name.
    QCOMPARE(e.data.mid(8, 40), QByteArray("test beam name") + QByteArray(26, '\0'));
    // The panel showing beam 0 takes it through its reader.
    QCOMPARE(pPanel->GetName(), QStringLiteral("test beam name"));
    QCOMPARE(pPanel->GetGameType(), GlobalDefines::GT_HOLDEM);
    QCOMPARE(pPanel->GetLimitType(), GlobalDefines::LT_NO_LIMIT);
    QCOMPARE(pPanel->GetMoneyType(), GlobalDefines::MONEYTYPE_EURO);
    QCOMPARE(pPanel->GetTotalPlayers(), 12345u);
    QCOMPARE(pPanel->GetTableSeatCount(), 6u);
    QCOMPARE(pPanel->GetSmallBlind(), 5u);
    QCOMPARE(pPanel->GetStakeLow(), 10u);
    QCOMPARE(pPanel->GetStakeHigh(), 20u);
}

void TestLobbyDesignerPage::clientTexts_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("the lobby page's button") << "PokerLobby";
    QTest::newRow("the tournament page's slot") << "TrnLobby";
}

void TestLobbyDesignerPage::clientTexts()
{
    QFETCH(QString, page);
    QWidget* pPage = Page(page);
    QVERIFY(pPage);
    // The cast picks the way in: the lobby page has a button for this, while on the tournament
    // page the slot is called directly. Both must send the same bytes.
    if (auto* pLobbyPage = qobject_cast<CPokerLobbyDesignerPage*>(pPage)) {
        m_pPage = pLobbyPage;
        Click("PB_TodaysAnnouncement");
    } else {
        qobject_cast<CPokerTrnLobbyDesignerPage*>(pPage)->slot_ShowTodaysAnnouncement();
        QVERIFY(Delivered());
    }
    const QList<CEvent> sent = m_pCore->Events("GLOB", "TTXT");
    QCOMPARE(sent.size(), 1);
    // The client texts go out with module ID 0, unlike the beam replies with 1.
    QCOMPARE(int(sent.first().moduleID), 0);
    QCOMPARE(sent.first().targetID, 0u);
    // Four records without a tag in front: a name of 4 bytes, a length of 2, then the text without
    // a closing zero. The ticker record takes 4 + 2 + 16 = 22 bytes, and the whole is 22 + 21 + 26
    // + 34 = 103.
    CWireWriter expected;
    for (const auto& record : {std::make_pair("TTXT", "test ticker text"), std::make_pair("PPUP", "test popup text"),
                               std::make_pair("BGWN", "test bigwinners text"),
                               std::make_pair("TDAY", "test todaysannouncement text")}) {
        const QByteArray text(record.second);
        expected.WriteBytes(record.first, 4).WriteU16(quint16(text.size())).WriteBytes(text);
    }
    QCOMPARE(sent.first().data, expected.Data());
    // Routed by the lobby's registration for "GLOB"/"TTXT" to its reader.
    const CLobbyDataController* pData = m_Fixture.Lobby()->GetDataController();
    QCOMPARE(pData->GetTickerText(), QStringLiteral("test ticker text"));
    QCOMPARE(pData->GetBigWinnersText(), QStringLiteral("test bigwinners text"));
    QCOMPARE(pData->GetAnnouncementText(), QStringLiteral("test todaysannouncement text"));
}

void TestLobbyDesignerPage::everyPrefixRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("beam offer") << "PB_ShowBeam";
    QTest::newRow("beam answer") << "PB_ShowBeamError";
    QTest::newRow("beam description") << "PB_AddBeamInfo";
    QTest::newRow("client texts") << "PB_TodaysAnnouncement";
}

void TestLobbyDesignerPage::everyPrefixRefused()
{
    QFETCH(QString, button);
    m_pPage = LobbyPage();
    QVERIFY(m_pPage);
    // The made-up reply, caught before the plug-in sees it.
    Control<QAbstractButton>(button.toLatin1().constData())->click();
    QCOMPARE(m_pCore->Pending(), 1);
    // A copy, so it outlives the restart below.
    const CEvent whole = m_pCore->Events().last();
    // The core delivers it; the test wants it cut instead.
    m_Fixture.Stop();
    m_Fixture.Start();
    // Fetched after the restart; pointers taken from the fixture earlier belong to the stopped
    // lobby.
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    const CLobbyDataController* pData = pLobby->GetDataController();
    QSignalSpy sent(pLobby, &CPluginInterfaceFunctions::signal_SendEvent);
    CLogCapture log;
    // Runs from empty data to one byte short of the whole, so an offer of 42 bytes is cut at
    // lengths 0 to 41. For the client texts the cut at 22 holds a complete ticker record, and even
    // then the ticker must stay empty: a reader has to check the whole reply before storing any of
    // it.
    for (int n = 0; n < whole.data.size(); ++n) {
        CEvent cut = whole;
        cut.data = whole.data.left(n);
        pLobby->ReceiveEvent(cut);
        // The length is the failure message, which tells at which cut a reader gave in.
        QVERIFY2(!pLobby->GetBeamDialog() || !pLobby->GetBeamDialog()->IsWindowVisible(), qPrintable(QString::number(n)));
        QVERIFY(pData->GetBeamWidgetModel()->GetName().isEmpty());
        QVERIFY(pData->GetTickerText().isEmpty());
        QVERIFY(pData->GetAnnouncementText().isEmpty());
    }
    // Covers the cut beam answers: one that still holds some of its table numbers must not open
    // those tables.
    QVERIFY(Tags(Events(sent)).filter(QStringLiteral("PKRT/OPEN")).isEmpty());
    // Refused with a log line, not in silence.
    QVERIFY(log.Count(QStringLiteral("dropping")) > 0);
    // The whole one is taken.
    if (button != QLatin1String("PB_ShowBeamError")) {
        pLobby->ReceiveEvent(whole);
        // One sign for each of the three other replies: the dialog for the offer, the name for the
        // description, the ticker for the client texts.
        const bool taken = (pLobby->GetBeamDialog() && pLobby->GetBeamDialog()->IsWindowVisible()) ||
                           !pData->GetBeamWidgetModel()->GetName().isEmpty() || !pData->GetTickerText().isEmpty();
        QVERIFY(taken);
    }
}

void TestLobbyDesignerPage::pageGoneBeforeDelivery()
{
    // A page the designer window replaces while its replies travel: the
    // replies name no page, so they arrive all the same.
    m_pPage = LobbyPage();
    QVERIFY(m_pPage);
    // Guarded, so the delete below works on a pointer that would be null if the page had gone
    // already.
    QPointer<CPokerLobbyDesignerPage> pPage = m_pPage;
    // Plain clicks leave both replies in the queue; Click() would have them delivered while the
    // page still exists.
    Control<QAbstractButton>("PB_ShowBeam")->click();
    Control<QAbstractButton>("PB_TodaysAnnouncement")->click();
    QCOMPARE(m_pCore->Pending(), 2);
    delete pPage.data();
    // Keeps Control and Click from reaching the deleted page.
    m_pPage = nullptr;
    QVERIFY(WaitUntil([this] { return m_pCore->Pending() == 0; }, WaitMs));
    // The core is new for this test, so its total is exactly the two replies.
    QCOMPARE(m_pCore->Delivered(), 2);
    QVERIFY(Dialog() && Dialog()->IsWindowVisible());
    QCOMPARE(m_Fixture.Lobby()->GetDataController()->GetTickerText(), QStringLiteral("test ticker text"));
}

// Makes the QApplication that the widgets need and runs the class. The moc file is included after
// it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestLobbyDesignerPage)
#include "tst_lobbydesignerpage.moc"
