// Pictures of the table plug-in's dialogs for the documentation, in a
// throw-away installation; scripts/screenshots runs it beside the core's
// screenshot driver (the two plug-ins cannot share one program).
// Usage: kvtabledialogs --list | kvtabledialogs <dialog> <file.png>
//        kvtabledialogs --layout <dialog>: where each named widget of the
//        shown window is ("name x y width height", from the window's
//        top-left corner), for scripts that click into the real client.

#include "CAutoTopUpDlgController.h"
#include "CAutoTopUpModel.h"
#include "CBuyInDialogController.h"
#include "CCasinoTime.h"
#include "CReservedSeatDlgController.h"
#include "CTrnRebuyDialogController.h"
#include "CDynamicWidget.h"
#include "CGeneralOptionsPage.h"
#include "COptionsDialog.h"
#include "COptionsDialogController.h"
#include "COptionsDialogManager.h"
#include "CGameInterface.h"
#include "CPokerTableDesignerPage.h"
#include "CPokerTableInterface.h"
#include "CTableMainWindowController.h"
#include "ui_W_PokerTableDesignerPage.h"
#include "CSoundOptionsPage.h"
#include "CUserInfo.h"
#include "CUiViewController.h"
#include "SignalHelpers.h"
#include "TableDemo.h"
#include "TestPacket.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <functional>

namespace {
struct SDialog
{
    const char* name;
    std::function<QWidget*()> open;
    // The whole screen rather than the one window.
    bool screen = false;
};

QWidget* WindowOf(CUiController* controller)
{
    return controller && controller->GetView() ? controller->GetView()->GetDynamicWidget() : nullptr;
}

// The dialog filled from the server's offer as the table window hands it
// over; without a table window nothing is sent.
CBuyInDialogController* Offered(const QByteArray& record)
{
    auto* pDialog = new CBuyInDialogController(nullptr, nullptr, nullptr, Qt::NonModal);
    if (record.mid(8, 4) == "TSOK")
        pDialog->OpenBuyInDialog(record);
    else
        pDialog->OpenRebuyDialog(record);
    return pDialog;
}

// Euros in the account, dollars at the table: the exchanged rows; the table
// asks for its password, typed in.
QWidget* BuyIn()
{
    QWidget* pWindow = WindowOf(Offered(Bytes()
                                            .Tag("TMSG").U32(1001).Tag("TSOK")
                                            .U8(3).U8('E').U32(250000).U8('R').U32(10850)
                                            .U32(2000).U32(10000).U8(1).U8(0).U8(0)
                                            .U32(10000).U32(2000)
                                            .Data()));
    if (auto* pAmount = pWindow ? pWindow->findChild<QLineEdit*>(QStringLiteral("LE_BuyInAmount")) : nullptr)
        pAmount->setText(QStringLiteral("50.00"));
    if (auto* pPassword = pWindow ? pWindow->findChild<QLineEdit*>(QStringLiteral("LE_Password")) : nullptr)
        pPassword->setText(QStringLiteral("secret"));
    return pWindow;
}

// 30.00 on the table, a stack of 40.00 to 100.00 allowed.
QWidget* Rebuy()
{
    return WindowOf(Offered(Bytes()
                                .Tag("TMSG").U32(1001).Tag("RBAV")
                                .U8(3).U8('R').U32(48525).U8('R').U32(10000)
                                .U32(4000).U32(10000).U32(3000)
                                .Data()));
}

// Other limits: below half the buy-in, top up to the table maximum.
QWidget* AutoTopUp()
{
    CAutoTopUpModel::SAutoTopUp rules;
    rules.OtherLimits.bEnabled = true;
    rules.OtherLimits.iLowerLimitStep = 5;
    rules.OtherLimits.iTarget = CAutoTopUpModel::T_TableMaximum;
    CAutoTopUpModel::GetInstance()->SetAutoTopUp(rules, true);
    auto* pDialog = new CAutoTopUpDlgController(nullptr);
    pDialog->ShowWindow(true);
    return WindowOf(pDialog);
}

// A tournament's offer as the table window hands it over; without a table
// window (and so without a seat) the double option shows and nothing is
// sent.
QWidget* TournamentOffer(char account, quint32 balance, char tournament, quint32 rate, quint32 cost,
                         quint32 rebuyChips, quint32 addonChips)
{
    auto* pDialog = new CTrnRebuyDialogController(nullptr, nullptr, nullptr, Qt::NonModal);
    pDialog->OpenTournamentRebuyAddonDialog(Bytes()
                                                .Tag("TMSG").U32(1001).Tag("TRAV")
                                                .U8(quint8(account)).U32(balance).U8(quint8(tournament)).U32(rate)
                                                .U32(cost).U32(0).U32(0).U32(rebuyChips).U32(addonChips).U16(60)
                                                .Data());
    return WindowOf(pDialog);
}

// One rebuy of 5.00 for 1,500 chips, or two at once.
QWidget* TournamentRebuy()
{
    return TournamentOffer('R', 48525, 'R', 10000, 500, 1500, 0);
}

// Euros in the account, a dollar tournament: the add-on alone or with a
// rebuy, each price with what the account pays in brackets.
QWidget* TournamentAddon()
{
    return TournamentOffer('E', 250000, 'R', 10850, 1000, 1500, 3000);
}

// A seat at a no-limit hold'em table, kept for 30 seconds.
QWidget* ReservedSeat()
{
    auto* pDialog = new CReservedSeatDlgController(nullptr);
    QByteArray name("Kestrova Demo");
    name.append(QByteArray(20 - name.size(), '\0'));
    pDialog->ProcessReservedSeatAvailable(Bytes()
                                              .Tag("SRSV").U32(1001).U16(30).U8(2).Raw(name).Tag("HOLD")
                                              .U8('N').U8('R').U32(100).U32(200).U32(50)
                                              .Data());
    pDialog->ShowWindow(true);
    return WindowOf(pDialog);
}

// The widget of that name in the window's current form: the themed window
// keeps the forms it built before, hidden.
template <typename T> T* Shown(QWidget* window, const char* name)
{
    for (T* pWidget : window->findChildren<T*>(QLatin1String(name))) {
        if (pWidget->isVisibleTo(window))
            return pWidget;
    }
    return nullptr;
}

// The core's options dialog with its own pages and the table plug-in's as
// the plug-in registers them, for a logged-in player, showing the table
// page `pageName`; `prepare` then works on the dialog's window.
QWidget* TableOptionsAt(const QString& pageName, const std::function<void(QWidget*)>& prepare = {})
{
    static COptionsDialog* s_pDialog = [] {
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Kestrova"));
        COptionsDialogManager* pManager = COptionsDialogManager::GetInstance();
        pManager->AddPage(new CGeneralOptionsPage);
        pManager->AddPage(new CSoundOptionsPage);
        auto* pPlugin = new CPokerTableInterface;
        pPlugin->Init();
        SpinEventLoop();
        return new COptionsDialog;
    }();
    COptionsDialogManager::Show(nullptr);
    QWidget* pWindow = WindowOf(s_pDialog->GetController());
    // The window takes the form of its size once it shows; choose the page there.
    if (!pWindow || !QTest::qWaitForWindowExposed(pWindow, 5000))
        return nullptr;
    SpinEventLoop(10);
    QTreeWidget* pTree = pWindow ? Shown<QTreeWidget>(pWindow, "TW_TreeView") : nullptr;
    if (!pTree)
        return nullptr;
    for (QTreeWidgetItem* pItem : pTree->findItems(pageName, Qt::MatchExactly | Qt::MatchRecursive)) {
        if (pItem->parent() && pItem->parent()->text(0) == QLatin1String("Table"))
            pTree->setCurrentItem(pItem);
    }
    if (prepare)
        prepare(pWindow);
    return pWindow;
}

// The designer page at the left and, beside it, the test table it opened
// with "Show", then dealt to and given a flop. What the plug-in sends to
// itself comes back to it after the click, as the core routes it.
QWidget* DesignerTable()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Kestrova"));
    auto* pPlugin = new CPokerTableInterface;
    QObject::connect(pPlugin, &CPluginInterfaceFunctions::signal_SendEvent, pPlugin,
                     [pPlugin](CEvent e) {
                         const QByteArray group(e.tag1, 4);
                         if (group == "PKRT" || group == "GLOB")
                             QMetaObject::invokeMethod(pPlugin, [pPlugin, e] { pPlugin->ReceiveEvent(e); },
                                                       Qt::QueuedConnection);
                     });
    auto* pScroll = new QScrollArea;
    auto* pPage = new CPokerTableDesignerPage;
    pPage->SetRandomSeed(20);
    pScroll->setWidget(pPage);
    pScroll->setWidgetResizable(true);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    pScroll->setGeometry(area.left(), area.top(), pPage->sizeHint().width() + 24, area.height());
    pScroll->show();
    pPage->Form()->CO_Seats->setCurrentIndex(4); // seven seats
    pPage->Form()->RB_Dealer3->click();
    pPage->Form()->RB_CurrentPlayer5->click();
    pPage->Form()->PB_Show->click();
    CTableMainWindowController* pTable = CTableMainWindowController::GetInstance(CPokerTableDesignerPage::TestTableID);
    if (!WaitUntil([pTable] { return pTable->HasTableInformation(); }, 10000))
        return nullptr;
    auto idle = [pTable] { return pTable->GetGameEngine() && pTable->GetGameEngine()->GetQueuedPacketCount() == 0; };
    for (QPushButton* pButton : {pPage->Form()->PB_DealToPlayer, pPage->Form()->PB_DealFlop}) {
        pButton->click();
        SpinEventLoop(5); // the queued events reach the plug-in
        if (!WaitUntil(idle, 10000))
            return nullptr;
    }
    QWidget* pWindow = WindowOf(pTable);
    if (!pWindow)
        return nullptr;
    pWindow->move(pScroll->frameGeometry().right() + 8, area.top());
    // The cards fly to their places; let them land.
    QTest::qWait(3000);
    return pWindow;
}

// The six-seat table with the player's seat at the lower left.
void LowerLeftOnSix(QWidget* window)
{
    for (const char* name : {"PB_6Players", "PB_Seat5"}) {
        if (auto* pButton = Shown<QPushButton>(window, name))
            pButton->click();
    }
}

const QList<SDialog>& Dialogs()
{
    static const QList<SDialog> dialogs = {
        {"buyin-dialog", BuyIn},
        {"rebuy-dialog", Rebuy},
        {"autotopup-dialog", AutoTopUp},
        {"trnrebuy-dialog", TournamentRebuy},
        {"trnaddon-dialog", TournamentAddon},
        {"reservedseat-dialog", ReservedSeat},
        {"options-table-general", [] { return TableOptionsAt(QStringLiteral("General")); }},
        {"options-table-slider", [] { return TableOptionsAt(QStringLiteral("Bet Slider")); }},
        {"options-table-preferredseat", [] { return TableOptionsAt(QStringLiteral("Preferred Seat"), LowerLeftOnSix); }},
        {"options-table-chat", [] { return TableOptionsAt(QStringLiteral("Chat")); }},
        {"options-table-playertags", [] { return TableOptionsAt(QStringLiteral("Player Tags")); }},
        {"designer-table", DesignerTable, true},
    };
    return dialogs;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args == QStringList{QStringLiteral("--list")}) {
        QTextStream out(stdout);
        for (const SDialog& dialog : Dialogs())
            out << dialog.name << '\n';
        return 0;
    }
    const bool layout = args.size() == 2 && args.at(0) == QLatin1String("--layout");
    if (args.size() != 2)
        return TableDemo::Fail(QStringLiteral("usage: kvtabledialogs --list | kvtabledialogs <dialog> <file.png> | "
                                              "kvtabledialogs --layout <dialog>"));
    const SDialog* pDialog = nullptr;
    const QString name = layout ? args.at(1) : args.at(0);
    for (const SDialog& dialog : Dialogs()) {
        if (name == QLatin1String(dialog.name))
            pDialog = &dialog;
    }
    if (!pDialog)
        return TableDemo::Fail(QStringLiteral("no dialog named ") + name);
    // Relative to where the program started; the installation moves it.
    const QString output = QFileInfo(args.at(1)).absoluteFilePath();
    const auto install = TableDemo::OpenInstallation();
    if (!install)
        return 1;
    // A still clock: the countdowns show their full time.
    CCasinoTime::GetInstance()->SetTicking(false);
    CCasinoTime::GetInstance()->SetTimeUTCServer(1700000000);

    QWidget* pWindow = pDialog->open();
    if (!pWindow || !QTest::qWaitForWindowExposed(pWindow, 5000))
        return TableDemo::Fail(QStringLiteral("the dialog did not show"));
    SpinEventLoop(10);
    if (layout) {
        QTextStream out(stdout);
        for (QWidget* pChild : pWindow->findChildren<QWidget*>()) {
            if (pChild->objectName().isEmpty() || !pChild->isVisibleTo(pWindow))
                continue;
            const QRect rect(pChild->mapTo(pWindow, QPoint(0, 0)), pChild->size());
            out << pChild->objectName() << ' ' << rect.x() << ' ' << rect.y() << ' ' << rect.width() << ' '
                << rect.height() << '\n';
        }
        return 0;
    }
    QScreen* pScreen = pWindow->windowHandle()->screen();
    const QPixmap picture = pDialog->screen ? pScreen->grabWindow(0) : pScreen->grabWindow(pWindow->winId());
    if (picture.isNull() || !picture.save(output, "PNG"))
        return TableDemo::Fail(QStringLiteral("could not save ") + output);
    QTextStream(stdout) << output << '\n';
    return 0;
}
