/*
 * Drives a UI controller and its view end to end against small dialog themes generated at run
 * time. Commands go from the controller through the view to widgets looked up by object name, and
 * widget signals come back the same way as strings in CTestController::lstEvents, which the tests
 * compare literally. Several tests resize the window or switch the theme so that the form is
 * replaced under the view, then check that bindings, texts and updates follow. Others cover who
 * destroys whom when the window, the view or the controller goes first. A test has to call Start()
 * before it builds a controller, because the controller needs m_pKind.
 */
#include "CDynamicWidget.h"
#include "CUiController.h"
#include "CUiViewController.h"
#include "DialogThemes.h"
#include "SignalHelpers.h"
#include "TranslationFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace {
// Given both to DialogThemes::Make and to CThemeTestKind, which have to agree on it. The window
// title starts out as this string plus "-dialog", which buildsAndBindsTheFirstForm() checks.
const QString Kind = QStringLiteral("dialogkind");

// The object names are the identifiers the view searches for and the controller reports, so
// renaming one means changing CTestView::SetWidget and the expected strings in relays_data() too.
// GB_Box has to be checkable, since a QGroupBox that is not never emits toggled(). gb_lower is a
// label on purpose: its lower-case prefix must not be taken for that of a group box.
const QByteArray Widgets = "<item><widget class='QPushButton' name='PB_Ok'/></item>"
                           "<item><widget class='QComboBox' name='CO_Pick'/></item>"
                           "<item><widget class='QLineEdit' name='LE_Name'/></item>"
                           "<item><widget class='QCheckBox' name='CB_Check'/></item>"
                           "<item><widget class='QRadioButton' name='RB_One'/></item>"
                           "<item><widget class='QGroupBox' name='GB_Box'><property name='checkable'>"
                           "<bool>true</bool></property></widget></item>"
                           "<item><widget class='QLabel' name='gb_lower'/></item>"
                           "<item><widget class='QSlider' name='SL_Level'/></item>"
                           "<item><widget class='QListWidget' name='LW_List'/></item>"
                           "<item><widget class='QTableView' name='TV_Rows'/></item>"
                           "<item><widget class='QTabWidget' name='TW_Tabs'>"
                           "<widget class='QWidget' name='TAB_One'/><widget class='QWidget' name='TAB_Two'/>"
                           "</widget></item>";
// Only the larger form has this label, so finding it proves that the swap took place. The form
// that a controller starts with lacks it, which translationSurvivesFormSwap() checks first.
const QByteArray BigOnly = "<item><widget class='QLabel' name='LB_BigOnly'/></item>";

// A view of the test form: binds every widget it knows and relays them.
// Counts the events of one type a widget receives.
class CEventCounter : public QObject
{
public:
    // Counting starts here, so events delivered before construction are not included. Qt drops the
    // filter when either object dies, which lets the counter live on the stack.
    CEventCounter(QObject* watched, QEvent::Type type) : m_Type(type) { watched->installEventFilter(this); }
    int iCount = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_Type)
            ++iCount;
        // False passes the event on to the watched widget, so counting does not change what the
        // widget does.
        return false;
    }

private:
    QEvent::Type m_Type;
};

// Stands in for a real dialog's view. SetWidget() looks all widgets up again for each form and
// connects them to the relay slots of the base class, while the two slot overrides carry the
// controller's commands to whichever form is current.
class CTestView : public CUiViewController
{
    Q_OBJECT

public:
    // The default flags make a dialog window with a close button. CTestController passes
    // Qt::Widget instead when the view is to sit inside a host as a plain child.
    CTestView(QObject* parent, CThemeContainer* container, QWidget* parentWidget = nullptr,
              Qt::WindowFlags flags = Qt::Dialog | Qt::WindowCloseButtonHint)
        : CUiViewController(parent, parentWidget, flags)
    {
        CreateWidget(container, QStringLiteral("dialog"), QStringLiteral(":/none.ui"));
        // Runs the binding once with no form, which puts a null at the head of lstForms and leaves
        // the widget pointers null. The lookups therefore have to cope with a null form. The first
        // real form is bound later, while the controller sets itself up.
        SetWidget(nullptr);
    }

    // Plain pointers, one for each SetWidget() call, that can dangle once a form has been
    // replaced. Use the list for its size and for the null first entry, and do not dereference
    // older entries.
    QList<QWidget*> lstForms;
    // Shared with formSwapRebinds(), which appends "signal" from signal_UiChanged so that the
    // order of binding and notification can be read from one list.
    QStringList lstOrder;
    // QPointer here and below because forms are destroyed while the view lives on. A stale pointer
    // then reads as null, and the next SetWidget() fills it again.
    QPointer<QWidget> pForm;
    QPointer<QPushButton> pOk;
    QPointer<QComboBox> pPick;
    QPointer<QLineEdit> pName;
    QPointer<QCheckBox> pCheck;
    QPointer<QRadioButton> pRadio;
    QPointer<QGroupBox> pBox;
    QPointer<QSlider> pSlider;
    QPointer<QListWidget> pList;
    QPointer<QTableView> pRows;
    QPointer<QTabWidget> pTabs;

protected:
    // Called once for each form. The widgets of a new form have no connections yet, so every
    // lookup and every connect has to be repeated; those of the old form vanish together with its
    // widgets.
    void SetWidget(QWidget* form) override
    {
        lstForms << form;
        lstOrder << QStringLiteral("SetWidget");
        pForm = form;
        pOk = GetPushButton(form, QStringLiteral("PB_Ok"));
        pPick = GetComboBox(form, QStringLiteral("CO_Pick"));
        pName = GetLineEdit(form, QStringLiteral("LE_Name"));
        pCheck = GetCheckBox(form, QStringLiteral("CB_Check"));
        pRadio = GetRadioButton(form, QStringLiteral("RB_One"));
        pBox = GetGroupBox(form, QStringLiteral("GB_Box"));
        pSlider = GetSlider(form, QStringLiteral("SL_Level"));
        pList = GetListWidget(form, QStringLiteral("LW_List"));
        // Looked up through a local helper, which does its own null check, instead of through one
        // of the Get functions used for the others.
        pRows = findChildTable(form);
        pTabs = GetTabWidget(form, QStringLiteral("TW_Tabs"));
        // The relay slots get no identifier, so the name that reaches the controller has to come
        // from the signal's sender. The guards here and below matter for the null form, where
        // connect() would have no sender and only print a warning.
        if (pOk)
            connect(pOk, SIGNAL(clicked()), this, SLOT(slot_PushButtonClicked()));
        if (pPick)
            connect(pPick, SIGNAL(currentIndexChanged(int)), this, SLOT(slot_ComboBoxIndexChanged(int)));
        if (pName) {
            connect(pName, SIGNAL(textChanged(QString)), this, SLOT(slot_LineEditChanged(QString)));
            connect(pName, SIGNAL(returnPressed()), this, SLOT(slot_LineEditEnterPressed()));
        }
        if (pCheck)
            connect(pCheck, SIGNAL(stateChanged(int)), this, SLOT(slot_CheckBoxChangedState(int)));
        if (pRadio)
            connect(pRadio, SIGNAL(toggled(bool)), this, SLOT(slot_RadioButtonToggled(bool)));
        if (pBox)
            connect(pBox, SIGNAL(toggled(bool)), this, SLOT(slot_GroupBoxToggled(bool)));
        if (pSlider)
            connect(pSlider, SIGNAL(valueChanged(int)), this, SLOT(slot_SliderValueChanged(int)));
        // This signal carries no row, yet the controller is told one ("list:LW_List:1"), so the
        // relay has to read it from the list itself.
        if (pList)
            connect(pList, SIGNAL(itemSelectionChanged()), this, SLOT(slot_ListWidgetSelectionChanged()));
        // The sort indicator belongs to the header, so the header is the sender and not the table.
        // The relay has to get from there to the table's name for the controller to see TV_Rows.
        if (pRows)
            connect(pRows->horizontalHeader(), SIGNAL(sortIndicatorChanged(int, Qt::SortOrder)), this,
                    SLOT(slot_SortingColumnChanged(int, Qt::SortOrder)));
        if (pTabs)
            connect(pTabs, SIGNAL(currentChanged(int)), this, SLOT(slot_TabWidgetIndexChanged(int)));
    }

public:
    // Looks the identifier up in the current form at each call, so a command sent after a form
    // swap reaches the new widget. An identifier that the form does not hold goes on to the base
    // class.
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override
    {
        QWidget* pWidget = GetWidget(pForm, identifier);
        // A tab's caption is kept by the QTabWidget and not by the page, so a page's "title" needs
        // its own way. For TAB_Two, indexOf() gives 1 and setTabText(1, ...) changes the second
        // tab. qstrcmp() is needed because name is a char pointer, and == would compare addresses.
        if (pWidget && identifier.startsWith(QLatin1String("TAB_")) && qstrcmp(name, "title") == 0 && pTabs) {
            pTabs->setTabText(pTabs->indexOf(pWidget), value.toString());
            return;
        }
        if (pWidget)
            SetProperty(pWidget, name, value);
        else
            CUiViewController::slot_SetProperty(identifier, name, value);
    }
    // The helper decides what happens to a selected index outside the list; comboBoxEntries()
    // holds it to "no selection".
    void slot_SetComboBoxEntries(QString identifier, QList<QString> values, int selected) override
    {
        SetComboBoxEntries(GetComboBox(pForm, identifier), values, selected);
    }

private:
    static QTableView* findChildTable(QWidget* form)
    {
        // findChild() is a member call on the form, so the null form from the constructor has to
        // be caught before it.
        return form ? form->findChild<QTableView*>(QStringLiteral("TV_Rows")) : nullptr;
    }
};

// A controller that records what reaches it.
class CTestController : public CUiController
{
    Q_OBJECT

public:
    // With a host, the view is made inside it as a plain child.
    CTestController(CThemeContainer* container, bool bHandleClose = false, QWidget* host = nullptr)
        : m_bHandleClose(bHandleClose)
    {
        pView = host ? new CTestView(this, container, host, Qt::Widget) : new CTestView(this, container);
        // The view is initialised before it is handed to the base class, and both come before the
        // first update, which may send commands to the view.
        pView->Init();
        SetView(pView);
        // This is the single update that buildsAndBindsTheFirstForm() counts, so Init() and
        // SetView() must not cause one of their own. The default member values are already set
        // when the constructor body runs: bGoOnUpdate is false and onUpdate is empty, so the call
        // does no more than count.
        UpdateElements();
    }

    // A QPointer because the view can go before the controller, as when withoutView() deletes it.
    QPointer<CTestView> pView;
    int iUpdates = 0;
    int iChanges = 0;
    int iCloses = 0;
    // One string for each call received, in order of arrival. Tests clear it after their setup so
    // that only the step under test is left in it.
    QStringList lstEvents;

    // Set, the controller goes inside its update, as when an event that
    // update delivers closes the window.
    bool bGoOnUpdate = false;

    // Called at each update, as a window's refresh.
    std::function<void()> onUpdate;
    void SendChangesOnly() { SetSendChangesOnly(true); }

    void UpdateElements() override
    {
        ++iUpdates;
        if (bGoOnUpdate) {
            // Needs a controller made with new; goneWhileFillingANewForm() sets the flag on such a
            // one. The return has to follow at once, since onUpdate is a member and no longer
            // exists after the delete.
            delete this;
            return;
        }
        if (onUpdate)
            onUpdate();
    }
    // Writes to lstEvents as well as counting, so that languageChangeResendsAll() can see that it
    // comes after the texts have been sent again.
    void ChangeTranslation() override
    {
        ++iChanges;
        lstEvents << QStringLiteral("ChangeTranslation");
    }
    // With m_bHandleClose set, the base class never hears of the close and everything stays alive.
    // Otherwise its handling leads to the end of controller, view and window, as
    // closeDestroysAll() expects.
    void WindowCloseEvent() override
    {
        ++iCloses;
        if (!m_bHandleClose)
            CUiController::WindowCloseEvent();
    }

    // This override and those below record the call and do not pass it to the base class. Most
    // write "kind:identifier:value", with a bool coming out of arg() as 0 or 1, so
    // "group:GB_Box:0" is a group box that was switched off.
    void slot_PushButtonClicked(QString id) override { lstEvents << QStringLiteral("push:") + id; }
    void slot_RadioButtonToggled(QString id, bool checked) override
    {
        lstEvents << QStringLiteral("radio:%1:%2").arg(id).arg(checked);
    }
    // No separator stands between identifier and text: typing "x" into LE_Name gives
    // "edit:LE_Namex".
    void slot_LineEditChanged(QString id, QString text) override { lstEvents << QStringLiteral("edit:") + id + text; }
    void slot_LineEditEnterPressed(QString id) override { lstEvents << QStringLiteral("enter:") + id; }
    void slot_CheckBoxChangedState(QString id, int state) override
    {
        lstEvents << QStringLiteral("check:%1:%2").arg(id).arg(state);
    }
    void slot_SliderValueChanged(QString id, quint32 value) override
    {
        lstEvents << QStringLiteral("slider:%1:%2").arg(id).arg(value);
    }
    void slot_ComboBoxIndexChanged(QString id, int index) override
    {
        lstEvents << QStringLiteral("combo:%1:%2").arg(id).arg(index);
    }
    void slot_GroupBoxToggled(QString id, bool on) override
    {
        lstEvents << QStringLiteral("group:%1:%2").arg(id).arg(on);
    }
    void slot_SortingColumnChanged(QString id, int col, Qt::SortOrder order) override
    {
        // The order is written as a number, 0 for ascending and 1 for descending.
        lstEvents << QStringLiteral("sort:%1:%2:%3").arg(id).arg(col).arg(int(order));
    }
    void slot_TabWidgetIndexChanged(QString id, int index) override
    {
        lstEvents << QStringLiteral("tab:%1:%2").arg(id).arg(index);
    }
    void slot_ListWidgetIndexChanged(QString id, int index) override
    {
        lstEvents << QStringLiteral("list:%1:%2").arg(id).arg(index);
    }

private:
    bool m_bHandleClose;
};
} // namespace

// For each test, and each data row, Qt Test runs init(), the test and then cleanup(). Start() is
// not part of init(), so that a test can prepare more first, as goneWhileFillingANewForm() does
// with a second theme, and can stop with QVERIFY if the start fails.
class TestUiController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buildsAndBindsTheFirstForm();
    void formSwapRebinds();
    void relays_data();
    void relays();
    void sortingReportsTheTable();
    void comboBoxEntries_data();
    void comboBoxEntries();
    void commandsReachTheWindow();
    void translationTargets_data();
    void translationTargets();
    void placeholders();
    void ampersandsShowAsTheyStand_data();
    void ampersandsShowAsTheyStand();
    void languageChangeResendsAll();
    void translationSurvivesFormSwap();
    void sendsChangesOnly();
    void closeDestroysAll();
    void closeAnsweredByDerived();
    void viewDestroyedFirst();
    void goneWhileFillingANewForm();
    void includeIntoWidget();
    void includeViewMadeInsideItsHost();
    void visibilityQueryBuildsNoForm();
    void parentAndPlacement();
    void withoutView();

private:
    bool Start();

    CTranslationFixture m_Fixture;
    // Controllers are given the raw pointer, so none may outlive it. Those on the stack end with
    // their test function, before cleanup() resets it, and tests that use new wait until the
    // controller is gone.
    std::unique_ptr<CThemeTestKind> m_pKind;
};

// Each translation row is language id, context, key and text, with 2 for English and 3 for German.
// "hello" holds a placeholder to fill in, and "empty" has an entry without text in both languages,
// so that a known key with nothing to show can be tested.
void TestUiController::init()
{
    QVERIFY(m_Fixture.Prepare(
        {{2, QStringLiteral("en"), QStringLiteral("English")}, {3, QStringLiteral("de"), QStringLiteral("Deutsch")}},
        {{2, "dialogs", "hello", QStringLiteral("Hello #who#")},
         {3, "dialogs", "hello", QStringLiteral("Hallo #who#")},
         {2, "dialogs", "world", QStringLiteral("World")},
         {3, "dialogs", "world", QStringLiteral("Welt")},
         {2, "dialogs", "title", QStringLiteral("Title")},
         {3, "dialogs", "title", QStringLiteral("Titel")},
         {2, "dialogs", "empty", QString()},
         {3, "dialogs", "empty", QString()}}));
}

void TestUiController::cleanup()
{
    // The kind goes first, while the fixture still stands.
    m_pKind.reset();
    // Carries out pending deleteLater() calls now. Left in the queue, they could run after
    // Finish() or in the middle of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_Fixture.Finish();
}

// Make() comes first in the condition, so the fixture is not started when the theme could not be
// written. The 2 given to the fixture is the English language id.
bool TestUiController::Start()
{
    if (!DialogThemes::Make(Kind, 3, "width='700' height='700'", Widgets, BigOnly, "h='1000' v='900'") ||
        !m_Fixture.Start(2))
        return false;
    // This 3 is a theme number and has to match the one given to Make() and the one in the kind's
    // list. It has nothing to do with language 3, which happens to share the number.
    CSettings::GetInstance()->SetThemeDealer(3, nullptr, false);
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("3")}));
    // Lets events posted during the setup run out, so that they do not reach a test's first
    // controller.
    SpinEventLoop();
    return true;
}

void TestUiController::buildsAndBindsTheFirstForm()
{
    QVERIFY(Start());
    CTestController controller(m_pKind.get());
    CTestView* pView = controller.pView;
    QCOMPARE(controller.GetView(), pView);
    QVERIFY(pView->GetDynamicWidget());
    // The first SetWidget(nullptr) of the constructor, then the first form.
    QCOMPARE(pView->lstForms.size(), 2);
    QVERIFY(!pView->lstForms.first());
    QVERIFY(pView->pOk);
    // The form's XML sets neither this policy nor the attribute below, so both have to come from
    // the view's binding of the button.
    QCOMPARE(pView->pOk->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(pView->pOk->testAttribute(Qt::WA_LayoutUsesWidgetRect));
    QCOMPARE(controller.iUpdates, 1);
    QCOMPARE(pView->GetDynamicWidget()->windowTitle(), Kind + QStringLiteral("-dialog"));
    QVERIFY(pView->GetDynamicWidget()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Building and binding the form does not show the window; only ShowWindow(true) further down
    // does.
    QVERIFY(!controller.IsWindowVisible());

    controller.SetTitle(QStringLiteral("Mine"));
    QCOMPARE(pView->GetDynamicWidget()->windowTitle(), QStringLiteral("Mine"));
    controller.ShowWindow(true);
    QVERIFY(controller.IsWindowVisible());
}

void TestUiController::formSwapRebinds()
{
    QVERIFY(Start());
    CTestController controller(m_pKind.get());
    CTestView* pView = controller.pView;
    controller.ShowWindow(true);
    // Kept apart from pView->pOk, which the swap points at the new button. This one has to become
    // null by itself when the old form is deleted.
    QPointer<QPushButton> pOldOk = pView->pOk;
    QVERIFY(pOldOk);
    pView->lstOrder.clear();
    connect(pView, &CUiViewController::signal_UiChanged, pView,
            [pView](QWidget*) { pView->lstOrder << QStringLiteral("signal"); });

    // Taken after ShowWindow(), so only the update caused by the swap is counted.
    const int updates = controller.iUpdates;
    controller.SetSize(QSize(1100, 1000));
    // The view binds the new form before it announces it, so whoever listens to signal_UiChanged
    // finds the new widgets in place. The list also shows that each happens exactly once.
    QCOMPARE(pView->lstOrder, QStringList({QStringLiteral("SetWidget"), QStringLiteral("signal")}));
    QCOMPARE(controller.iUpdates, updates + 1);
    QVERIFY(pView->pOk);
    QVERIFY(pView->pOk != pOldOk);
    // The old form's widgets go with it; the view's pointers to them are null.
    QTRY_VERIFY(!pOldOk);
    QVERIFY(pView->pOk);
    // The form changes inside the window and the window itself stays the same.
    QVERIFY(pView->pOk->window() == pView->GetDynamicWidget());
}

// Each row pairs an action that relays() performs with the one string it should leave in
// lstEvents.
void TestUiController::relays_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected");
    QTest::newRow("push button") << "push"
                                 << "push:PB_Ok";
    QTest::newRow("combo by user") << "combo"
                                   << "combo:CO_Pick:1";
    QTest::newRow("line edit") << "edit"
                               << "edit:LE_Namex";
    QTest::newRow("enter") << "enter"
                           << "enter:LE_Name";
    // The 2 is Qt::Checked; a partly checked box would report 1.
    QTest::newRow("check box") << "check"
                               << "check:CB_Check:2";
    QTest::newRow("radio") << "radio"
                           << "radio:RB_One:1";
    // A checkable QGroupBox starts out checked, so the action has to switch it off to get a
    // toggled signal.
    QTest::newRow("group box") << "group"
                               << "group:GB_Box:0";
    QTest::newRow("slider") << "slider"
                            << "slider:SL_Level:7";
    QTest::newRow("list widget") << "list"
                                 << "list:LW_List:1";
    QTest::newRow("tab widget") << "tab"
                                << "tab:TW_Tabs:1";
}

void TestUiController::relays()
{
    QFETCH(QString, action);
    QFETCH(QString, expected);
    QVERIFY(Start());
    CTestController controller(m_pKind.get());
    CTestView* pView = controller.pView;
    // Combo box and list need entries before an index can change. The box starts at 0, so that
    // setting 1 is a real change, and lstEvents is cleared after the filling.
    controller.SetComboBoxEntries(QStringLiteral("CO_Pick"), {QStringLiteral("a"), QStringLiteral("b")}, 0);
    pView->pList->addItems({QStringLiteral("x"), QStringLiteral("y")});
    controller.lstEvents.clear();

    if (action == QLatin1String("push"))
        pView->pOk->click();
    else if (action == QLatin1String("combo"))
        pView->pPick->setCurrentIndex(1);
    else if (action == QLatin1String("edit"))
        pView->pName->setText(QStringLiteral("x"));
    else if (action == QLatin1String("enter"))
        QTest::keyClick(pView->pName, Qt::Key_Return);
    else if (action == QLatin1String("check"))
        pView->pCheck->setChecked(true);
    else if (action == QLatin1String("radio"))
        pView->pRadio->setChecked(true);
    else if (action == QLatin1String("group"))
        pView->pBox->setChecked(false);
    else if (action == QLatin1String("slider"))
        pView->pSlider->setValue(7);
    else if (action == QLatin1String("list"))
        pView->pList->setCurrentRow(1);
    else if (action == QLatin1String("tab"))
        pView->pTabs->setCurrentIndex(1);
    // Compares the whole list, so a signal connected twice, or a second event as a side effect,
    // fails as surely as a missing one. An action name that no branch matches leaves the list
    // empty and fails too.
    QCOMPARE(controller.lstEvents, QStringList(expected));
}

void TestUiController::sortingReportsTheTable()
{
    QVERIFY(Start());
    CTestController controller(m_pKind.get());
    // Three columns make 2 a valid sort column. The model is declared after the controller and so
    // is destroyed before it; the table lets go of a destroyed model by itself.
    QStandardItemModel model(2, 3);
    controller.pView->pRows->setModel(&model);
    controller.pView->pRows->setSortingEnabled(true);
    // Enabling sorting already sorts and can report, so the list is cleared after it.
    controller.lstEvents.clear();
    controller.pView->pRows->sortByColumn(2, Qt::DescendingOrder);
    QVERIFY(controller.lstEvents.contains(QStringLiteral("sort:TV_Rows:2:1")));
    // A relay fired by anything else than a header of a widget says nothing.
    QSignalSpy spy(controller.pView.data(), &CUiViewController::signal_SortingColumnChanged);
    // Called by name and not through a signal, so the slot has no sender from which to find a
    // table.
    QMetaObject::invokeMethod(controller.pView, "slot_SortingColumnChanged", Q_ARG(int, 1),
                              Q_ARG(Qt::SortOrder, Qt::AscendingOrder));
    QCOMPARE(spy.count(), 0);
}

// Indexes 0 to 2 are valid for the three entries. An index outside that range, 3 included, is not
// clamped to the nearest entry but leaves nothing selected, which QComboBox reports as -1.
void TestUiController::comboBoxEntries_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    const QStringList abc = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("empty list") << QStringList() << 0 << 0 << -1;
    QTest::newRow("valid") << abc << 2 << 3 << 2;
    QTest::newRow("equal to count") << abc << 3 << 3 << -1;
    QTest::newRow("beyond") << abc << 9 << 3 << -1;
    QTest::newRow("negative") << abc << -2 << 3 << -1;
}

void TestUiController::comboBoxEntries()
{
    QFETCH(QStringList, values);
    QFETCH(int, selected);
    QFETCH(int, count);
    QFETCH(int, current);
    QVERIFY(Start());
    CTestController controller(m_pKind.get());
    // Gives the box an entry to lose: if the new values were appended, "valid" would count 4
    // instead of 3.
    controller.SetComboBoxEntries(QStringLiteral("CO_Pick"), {QStringLiteral("old")}, 0);
    controller.lstEvents.clear();
    controller.SetComboBoxEntries(QStringLiteral("CO_Pick"), values, selected);
    QCOMPARE(controller.pView->pPick->count(), count);
    QCOMPARE(controller.pView->pPick->currentIndex(), current);
    // A change made by command must not come back as if the user had made it. The signals also
    // have to be unblocked afterwards, or later choices by the user would go unreported.
    QVERIFY(controller.lstEvents.isEmpty());
    QVERIFY(!controller.pView->pPick->signalsBlocked());
}

void TestUiController::commandsReachTheWindow()
{
    QVERIFY(Start());
    CTestController controller(m_pKind.get());
    CTestView* pView = controller.pView;
    CDynamicWidget* pWidget = pView->GetDynamicWidget();

    controller.SetEnabled(QStringLiteral("PB_Ok"), false);
    QVERIFY(!pView->pOk->isEnabled());
    controller.SetToolTip(QStringLiteral("PB_Ok"), QStringLiteral("tip"));
    QCOMPARE(pView->pOk->toolTip(), QStringLiteral("tip"));
    controller.SetChecked(QStringLiteral("CB_Check"), true);
    QVERIFY(pView->pCheck->isChecked());
    // A name the view does not hold is dropped: no widget of the form shows
    // the text, none is made for it, and nothing comes back.
    const QList<QWidget*> before = pView->pForm->findChildren<QWidget*>();
    const QStringList events = controller.lstEvents;
    controller.SetSimpleText(QStringLiteral("LB_Nowhere"), QStringLiteral("x"));
    QCOMPARE(pView->pForm->findChildren<QWidget*>(), before);
    QVERIFY(!pWidget->findChild<QWidget*>(QStringLiteral("LB_Nowhere")));
    // Looks at all widgets that were there before, in case the text landed on another one.
    for (QWidget* pChild : before)
        QVERIFY(pChild->property("text") != QVariant(QStringLiteral("x")));
    QCOMPARE(controller.lstEvents, events);

    controller.ShowWindow(true);
    QVERIFY(pWidget->isVisible());
    // Showing has to restore a minimised window as well as a hidden one. PopupWindow() is held to
    // the same below.
    pWidget->showMinimized();
    QVERIFY(pWidget->isMinimized());
    controller.ShowWindow(true);
    QVERIFY(!pWidget->isMinimized());
    QVERIFY(pWidget->isVisible());
    pWidget->showMinimized();
    controller.PopupWindow();
    QVERIFY(!pWidget->isMinimized());
    controller.ShowWindow(false);
    QVERIFY(!pWidget->isVisible());
    // The window is hidden at this point, so the size has to take effect without a show.
    controller.SetSize(QSize(750, 720));
    QCOMPARE(pWidget->size(), QSize(750, 720));
}

// The property depends on the prefix of the identifier: GB_ and TAB_ lead to "title", the others
// here to "text". The row with gb_lower shows that case matters, since that widget is a label and
// has no title.
void TestUiController::translationTargets_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QByteArray>("property");
    QTest::newRow("group box") << "GB_Box" << QByteArray("title");
    QTest::newRow("tab page") << "TAB_Two" << QByteArray("title");
    QTest::newRow("lower-case prefix") << "gb_lower" << QByteArray("text");
    QTest::newRow("push button") << "PB_Ok" << QByteArray("text");
}

void TestUiController::translationTargets()
{
    QFETCH(QString, identifier);
    QFETCH(QByteArray, property);
    QVERIFY(Start());
    CTestController controller(m_pKind.get());
    QList<QStringList> sent;
    connect(&controller, &CUiController::signal_SetProperty, &controller,
            [&sent](QString id, const char* name, QVariant value) {
                sent << QStringList({id, QString::fromLatin1(name), value.toString()});
            });
    controller.SetTranslationKey(identifier, QStringLiteral("world"), QStringLiteral("dialogs"));
    // Exactly one signal for one key, already carrying the translated text and not the key.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0), QStringList({identifier, QString::fromLatin1(property), QStringLiteral("World")}));
    // A QWidget page has no caption of its own to check, so the tab bar is asked; TAB_Two is the
    // second page, index 1.
    if (identifier == QLatin1String("TAB_Two"))
        QCOMPARE(controller.pView->pTabs->tabText(1), QStringLiteral("World"));
}

void TestUiController::ampersandsShowAsTheyStand_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QByteArray>("property");
    QTest::newRow("push button") << "PB_Ok" << QByteArray("text");
    QTest::newRow("check box") << "CB_Check" << QByteArray("text");
    QTest::newRow("radio button") << "RB_One" << QByteArray("text");
    QTest::newRow("group box") << "GB_Box" << QByteArray("title");
}

// "Sit & Go" on a button must not turn the G into a shortcut and hide the "&".
void TestUiController::ampersandsShowAsTheyStand()
{
    QFETCH(QString, identifier);
    QFETCH(QByteArray, property);
    QVERIFY(Start());
    CTestController controller(m_pKind.get());
    controller.SetTranslationText(identifier, QStringLiteral("Sit & Go && more"));
    QWidget* pWidget = controller.pView->pForm->findChild<QWidget*>(identifier);
    QVERIFY(pWidget);
    // Read through the property system, because the text sits in "text" for the buttons and in
    // "title" for the group box.
    const QString shown = pWidget->property(property.constData()).toString();
    QVERIFY(QKeySequence::mnemonic(shown).isEmpty());
    // Each "&" is doubled for itself: the single one becomes two, and the pair that was already
    // there becomes four. Qt then draws them as "&" and "&&", just as given.
    QCOMPARE(shown, QStringLiteral("Sit && Go &&&& more"));

    // A label keeps the text as it is (it shows "&" literally).
    controller.SetTranslationText(QStringLiteral("LB_Which"), QStringLiteral("Sit & Go"));
    QCOMPARE(controller.pView->pForm->findChild<QLabel*>(QStringLiteral("LB_Which"))->text(),
             QStringLiteral("Sit & Go"));
}

void TestUiController::placeholders()
{
    QVERIFY(Start());
    CTestController controller(m_pKind.get());
    QLabel* pLabel = controller.pView->pForm->findChild<QLabel*>(QStringLiteral("LB_Which"));

    // A placeholder for a name without entry is dropped, not kept for later.
    controller.SetTranslationPlaceholder(QStringLiteral("LB_Which"), QStringLiteral("#who#"), QStringLiteral("Ann"));
    QVERIFY(controller.IsTranslationEmpty(QStringLiteral("LB_Which")));
    // LB_Which is not among Widgets; the test counts on DialogThemes::Make to supply it with the
    // text "small". The dropped placeholder must leave that text alone.
    QCOMPARE(pLabel->text(), QStringLiteral("small"));
    controller.SetTranslationKey(QStringLiteral("LB_Which"), QStringLiteral("hello"), QStringLiteral("dialogs"));
    // Had "Ann" been kept from the call above, the label would read "Hello Ann" here.
    QCOMPARE(pLabel->text(), QStringLiteral("Hello #who#"));
    controller.SetTranslationPlaceholder(QStringLiteral("LB_Which"), QStringLiteral("#who#"), QStringLiteral("Ann"));
    QCOMPARE(pLabel->text(), QStringLiteral("Hello Ann"));
    // With a context as fourth argument the value is itself a translation key, so "world" is shown
    // as "World". It replaces "Ann", which works only if the text is filled in again from "Hello
    // #who#" and not from the text already shown.
    controller.SetTranslationPlaceholder(QStringLiteral("LB_Which"), QStringLiteral("#who#"), QStringLiteral("world"),
                                         QStringLiteral("dialogs"));
    QCOMPARE(pLabel->text(), QStringLiteral("Hello World"));
    QVERIFY(!controller.IsTranslationEmpty(QStringLiteral("LB_Which")));

    controller.SetTranslationKey(QStringLiteral("PB_Ok"), QStringLiteral("empty"), QStringLiteral("dialogs"));
    // Two roads to empty: a key whose translation has no text here, and an identifier that was
    // never set below.
    QVERIFY(controller.IsTranslationEmpty(QStringLiteral("PB_Ok")));
    QVERIFY(controller.IsTranslationEmpty(QStringLiteral("never")));

    controller.SetTranslationText(QStringLiteral("PB_Ok"), QStringLiteral("Fixed #n#"));
    // Placeholders also work in fixed text that has no key, and take a number as value.
    controller.SetTranslationPlaceholder(QStringLiteral("PB_Ok"), QStringLiteral("#n#"), 3);
    QCOMPARE(controller.pView->pOk->text(), QStringLiteral("Fixed 3"));

    // The window title has no identifier, so it has its own pair of calls, but follows the same
    // rules.
    controller.SetWindowTitleKey(QStringLiteral("hello"), QStringLiteral("dialogs"));
    controller.SetWindowTitlePlaceholder(QStringLiteral("#who#"), QStringLiteral("Bo"));
    QCOMPARE(controller.pView->GetDynamicWidget()->windowTitle(), QStringLiteral("Hello Bo"));
}

void TestUiController::languageChangeResendsAll()
{
    QVERIFY(Start());
    CTestController controller(m_pKind.get());
    controller.SetTranslationKey(QStringLiteral("PB_Ok"), QStringLiteral("world"), QStringLiteral("dialogs"));
    controller.SetTranslationKey(QStringLiteral("GB_Box"), QStringLiteral("title"), QStringLiteral("dialogs"));
    // Sets the title to empty through the controller and then changes the window behind its back.
    // Only if the empty title is sent again does "stale" disappear.
    controller.SetWindowTitleText(QString());
    controller.pView->GetDynamicWidget()->setWindowTitle(QStringLiteral("stale"));

    connect(&controller, &CUiController::signal_SetProperty, &controller,
            [&controller](QString id, const char*, QVariant) { controller.lstEvents << id; });
    connect(&controller, &CUiController::signal_SetTitle, &controller,
            [&controller](QString title) { controller.lstEvents << QStringLiteral("title:") + title; });
    controller.lstEvents.clear();
    CSettings::GetInstance()->SetSelectedLanguage(3, nullptr, false);
    CTranslation::GetInstance()->UpdateCurrentLanguage();

    // GB_Box comes before PB_Ok although it was set second, so the order is not that of the calls.
    // ChangeTranslation comes last, when a derived controller already finds the new texts in
    // place.
    QCOMPARE(controller.lstEvents, QStringList({QStringLiteral("GB_Box"), QStringLiteral("PB_Ok"),
                                                QStringLiteral("title:"), QStringLiteral("ChangeTranslation")}));
    QCOMPARE(controller.pView->pOk->text(), QStringLiteral("Welt"));
    QCOMPARE(controller.pView->pBox->title(), QStringLiteral("Titel"));
    // An empty title clears the window title.
    QCOMPARE(controller.pView->GetDynamicWidget()->windowTitle(), QString());
}

void TestUiController::translationSurvivesFormSwap()
{
    QVERIFY(Start());
    CTestController controller(m_pKind.get());
    controller.ShowWindow(true);
    QVERIFY(!controller.pView->pForm->findChild<QLabel*>(QStringLiteral("LB_BigOnly")));
    // No widget has this name yet. Unlike a placeholder without an entry, a key is kept by the
    // controller until a form with the label turns up.
    controller.SetTranslationKey(QStringLiteral("LB_BigOnly"), QStringLiteral("world"), QStringLiteral("dialogs"));
    controller.SetTranslationKey(QStringLiteral("PB_Ok"), QStringLiteral("title"), QStringLiteral("dialogs"));
    const int changes = controller.iChanges;

    controller.SetSize(QSize(1100, 1000));
    QLabel* pBigOnly = controller.pView->pForm->findChild<QLabel*>(QStringLiteral("LB_BigOnly"));
    QVERIFY(pBigOnly);
    QCOMPARE(pBigOnly->text(), QStringLiteral("World"));
    QCOMPARE(controller.pView->pOk->text(), QStringLiteral("Title"));
    // A new form brings one ChangeTranslation call, so a derived controller can set the texts it
    // manages itself.
    QCOMPARE(controller.iChanges, changes + 1);
}

// A controller that sends only changes sends a value again once something
// else may have changed what the widget shows: another property, a new form.
void TestUiController::sendsChangesOnly()
{
    QVERIFY(Start());
    CTestController controller(m_pKind.get());
    // Switched on after construction, so the rest of the test runs with repeated values held back.
    controller.SendChangesOnly();
    controller.ShowWindow(true);
    QStringList sent;
    connect(&controller, &CUiController::signal_SetProperty, this,
            [&sent](const QString& identifier, const char* name, const QVariant& value) {
                sent << identifier + QLatin1Char('.') + QLatin1String(name) + QLatin1Char('=') + value.toString();
            });
    const QString ok = QStringLiteral("PB_Ok");
    bool okShown = false;
    // Captures locals by reference, so that changing okShown below changes the next update. It is
    // set after ShowWindow() and plays the part of a refresh that sends its full state each time.
    controller.onUpdate = [&] {
        controller.SetVisible(ok, okShown);
        controller.SetSimpleText(ok, QStringLiteral("Go"));
    };
    controller.SetSimpleText(ok, QStringLiteral("Go"));
    controller.SetSimpleText(ok, QStringLiteral("Go"));
    controller.SetVisible(ok, false);
    controller.SetVisible(ok, false);
    controller.SetToolTip(ok, QStringLiteral("tip"));
    controller.SetToolTip(ok, QStringLiteral("tip"));
    controller.SetSimpleText(ok, QStringLiteral("Stop"));
    // Seven commands, four signals: each exact repeat is held back, while "Stop" goes out because
    // it differs from the last text, "Go".
    QCOMPARE(sent, QStringList({"PB_Ok.text=Go", "PB_Ok.visible=false", "PB_Ok.toolTip=tip", "PB_Ok.text=Stop"}));
    QCOMPARE(controller.pView->pOk->text(), QStringLiteral("Stop"));
    // isHidden() is true for a widget hidden on its own account, which holds whatever the state of
    // its window.
    QVERIFY(controller.pView->pOk->isHidden());
    // Markup may put other words on the button: the next text goes out.
    sent.clear();
    controller.SetHtml(ok, QStringLiteral("<b>x</b>"));
    controller.SetSimpleText(ok, QStringLiteral("Stop"));
    // "Stop" was the last plain text sent, but the markup in between makes that record useless, so
    // the same text has to go out again.
    QCOMPARE(sent, QStringList({"PB_Ok.html=<b>x</b>", "PB_Ok.text=Stop"}));
    // A new form takes every value again, and what only it holds too.
    controller.SetTranslationKey(QStringLiteral("LB_BigOnly"), QStringLiteral("world"), QStringLiteral("dialogs"));
    controller.SetSize(QSize(1100, 1000));
    QLabel* pBigOnly = controller.pView->pForm->findChild<QLabel*>(QStringLiteral("LB_BigOnly"));
    QVERIFY(pBigOnly);
    QCOMPARE(pBigOnly->text(), QStringLiteral("World"));
    // The new form causes an update, so onUpdate supplies "Go" and the hidden state, although the
    // old button last showed "Stop".
    QCOMPARE(controller.pView->pOk->text(), QStringLiteral("Go"));
    QVERIFY(controller.pView->pOk->isHidden());
    sent.clear();
    controller.onUpdate();
    // The swap's own update has already sent these values, so an unchanged refresh sends nothing.
    QCOMPARE(sent, QStringList());
    okShown = true;
    controller.onUpdate();
    // Only the value that changed goes out; the text "Go" is held back.
    QCOMPARE(sent, QStringList({"PB_Ok.visible=true"}));
}

void TestUiController::closeDestroysAll()
{
    QVERIFY(Start());
    // Made with new, because closing is meant to make the controller delete itself.
    QPointer<CTestController> pController = new CTestController(m_pKind.get());
    QPointer<CTestView> pView = pController->pView;
    QPointer<CDynamicWidget> pWidget = pView->GetDynamicWidget();
    pController->ShowWindow(true);
    // close() returns false because the window does not accept the close; the controller decides
    // what follows. QTRY_VERIFY then keeps the event loop running, so a deletion that comes later
    // still counts.
    QVERIFY(!pWidget->close());
    QTRY_VERIFY(!pController);
    QVERIFY(!pView);
    QVERIFY(!pWidget);
}

void TestUiController::closeAnsweredByDerived()
{
    QVERIFY(Start());
    CTestController controller(m_pKind.get(), true);
    controller.ShowWindow(true);
    QVERIFY(!controller.pView->GetDynamicWidget()->close());
    // Gives a deletion that was wrongly queued the chance to run before the checks.
    SpinEventLoop();
    QCOMPARE(controller.iCloses, 1);
    QVERIFY(controller.pView);
    QVERIFY(controller.IsWindowVisible());
}

void TestUiController::goneWhileFillingANewForm()
{
    // Made before Start(), which then selects theme 3, so the first form comes from there and
    // theme 4 is ready to switch to.
    QVERIFY(DialogThemes::Make(Kind, 4, "width='700' height='700'", Widgets));
    QVERIFY(Start());
    QPointer<CTestController> pController = new CTestController(m_pKind.get());
    QPointer<CDynamicWidget> pWidget = pController->pView->GetDynamicWidget();
    pController->ShowWindow(true);
    pController->bGoOnUpdate = true;
    // The new theme's form reaches the controller, which goes; nothing of it
    // or its window is touched afterwards (ASan).
    CSettings::GetInstance()->SetThemeDealer(4, nullptr, true);
    QTRY_VERIFY(!pController);
    // Not waited for: the window has to be gone by the time the controller is.
    QVERIFY(!pWidget);
    // An event still queued for the deleted objects would be delivered here, inside the test.
    SpinEventLoop();
}

void TestUiController::viewDestroyedFirst()
{
    QVERIFY(Start());
    QPointer<CTestController> pController = new CTestController(m_pKind.get());
    QPointer<CDynamicWidget> pWidget = pController->pView->GetDynamicWidget();
    // The window goes first, as with a parent window closing.
    delete pWidget.data();
    // With its window gone the controller has no further use and has to go by itself; nothing in
    // the test deletes it.
    QTRY_VERIFY(!pController);
}

void TestUiController::includeIntoWidget()
{
    QVERIFY(Start());
    CTestController controller(m_pKind.get());
    CDynamicWidget* pWidget = controller.pView->GetDynamicWidget();
    // Declared after the controller, so it is destroyed first and would take a child window with
    // it. The test therefore ends with the window outside the host.
    QWidget host;
    QVERIFY(controller.IncludeIntoWidget(&host));
    QCOMPARE(pWidget->parentWidget(), &host);
    QVERIFY(host.layout());
    QCOMPARE(host.layout()->count(), 1);
    // Including into the same host again succeeds but must not add a second layout item.
    QVERIFY(controller.IncludeIntoWidget(&host));
    QCOMPARE(host.layout()->count(), 1);
    // Null means "take it out". The result says whether the window is now inside a widget, so
    // false is the expected answer and not a failure.
    QVERIFY(!controller.IncludeIntoWidget(nullptr));
    QVERIFY(!pWidget->parentWidget());
    QVERIFY(!pWidget->isVisible());
    // Back out of the host it is the window it was, type and hints kept.
    QVERIFY(pWidget->isWindow());
    QCOMPARE(pWidget->windowType(), Qt::Dialog);
    QVERIFY(pWidget->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // And it can go in and out again.
    QVERIFY(controller.IncludeIntoWidget(&host));
    QVERIFY(!pWidget->isWindow());
    QVERIFY(!controller.IncludeIntoWidget(nullptr));
    QCOMPARE(pWidget->windowType(), Qt::Dialog);
}

void TestUiController::includeViewMadeInsideItsHost()
{
    QVERIFY(Start());
    // Declared before the controller here, so the host is still there when the controller and its
    // window are destroyed.
    QWidget host;
    CTestController controller(m_pKind.get(), false, &host);
    CDynamicWidget* pWidget = controller.pView->GetDynamicWidget();
    QCOMPARE(pWidget->parentWidget(), &host);
    QVERIFY(!pWidget->isWindow());
    // Including it gives it its place in the host's layout, once, without a
    // change of parent (which would style the whole panel again).
    CEventCounter moves(pWidget, QEvent::ParentChange);
    QVERIFY(controller.IncludeIntoWidget(&host));
    QVERIFY(host.layout());
    QCOMPARE(host.layout()->count(), 1);
    QCOMPARE(host.layout()->indexOf(pWidget), 0);
    QVERIFY(controller.IncludeIntoWidget(&host));
    QCOMPARE(host.layout()->count(), 1);
    // Neither of the two calls above may set the parent again, not even to the same host.
    QCOMPARE(moves.iCount, 0);
    // Out of its host it is a window of its own.
    QVERIFY(!controller.IncludeIntoWidget(nullptr));
    QVERIFY(!pWidget->parentWidget());
    QVERIFY(pWidget->isWindow());
    // Leaving also has to take the item out of the layout, which belongs to the host and stays.
    QCOMPARE(host.layout()->count(), 0);
}

void TestUiController::visibilityQueryBuildsNoForm()
{
    QVERIFY(Start());
    CTestController controller(m_pKind.get());
    CTestView* pView = controller.pView;
    CDynamicWidget* pWidget = pView->GetDynamicWidget();
    controller.ShowWindow(true);
    QVERIFY(controller.IsWindowVisible());

    // Without a current form the answer is no, and asking loads none.
    delete pView->pForm.data();
    // Counted after the form was deleted, so any later growth means that a form was bound.
    const int forms = pView->lstForms.size();
    QVERIFY(!controller.IsWindowVisible());
    QCOMPARE(pView->lstForms.size(), forms);
    // So the next update still finds the form missing and binds a new one.
    pWidget->Update(pWidget->size());
    QCOMPARE(pView->lstForms.size(), forms + 1);
    QVERIFY(pView->pForm);
    QCOMPARE(pView->pForm->parentWidget(), static_cast<QWidget*>(pWidget));
}

void TestUiController::parentAndPlacement()
{
    QVERIFY(Start());
    CTestController controller(m_pKind.get());
    CDynamicWidget* pWidget = controller.pView->GetDynamicWidget();
    QWidget parent;
    parent.setGeometry(100, 80, 900, 800);
    parent.show();
    controller.SetParentWidget(&parent);
    QCOMPARE(pWidget->parentWidget(), &parent);
    // A plain QWidget::setParent() would drop the window flags and turn the dialog into an
    // embedded child, so the flags have to be carried over.
    QVERIFY(pWidget->isWindow());
    QVERIFY(pWidget->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    // The placement goes to the window's own helper, which keeps it for later shows.
    controller.SetScreenPosition(Qt::AlignLeft | Qt::AlignTop, &parent);
    CScreenPositionHelper* pHelper = pWidget->GetScreenPositionHelper();
    QCOMPARE(pHelper->GetAlignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(pHelper->GetReference(), &parent);
    // The helper has to move the dialog itself, with the parent serving only as reference.
    QCOMPARE(pHelper->GetWidget(), pWidget);
}

void TestUiController::withoutView()
{
    QVERIFY(Start());
    CTestController controller(m_pKind.get());
    delete controller.pView.data();
    // From here on the controller has nothing to command. Queries answer null or false, and the
    // last three calls check nothing: the test passes if they return without touching the deleted
    // view.
    QVERIFY(!controller.GetView());
    QVERIFY(!controller.IsWindowVisible());
    QVERIFY(!controller.IncludeIntoWidget(nullptr));
    controller.SetParentWidget(nullptr);
    controller.SetScreenPosition(Qt::AlignCenter, nullptr);
    controller.ShowWindow(true);
}

// Supplies main() with the application object that widgets need. The moc include has to follow the
// classes, because they carry Q_OBJECT in a source file and not in a header.
QTEST_MAIN(TestUiController)
#include "tst_uicontroller.moc"
