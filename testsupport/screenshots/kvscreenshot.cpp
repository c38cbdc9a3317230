// Opens one named dialog in a throw-away installation made from the build's
// staged resources, waits until it is on screen and saves a picture of it.
// Usage: kvscreenshot --list | kvscreenshot <dialog> <file.png>
// A new dialog gets one line in Dialogs() below.

#include "CBeamDialogController.h"
#include "CQuickActionDlgController.h"
#include "CTrnPrizeInfoController.h"
#include "CTrnRegistrationController.h"
#include "CBeamWidgetController.h"
#include "CChangePwdController.h"
#include "CConfig.h"
#include "CConnectionDesignerPage.h"
#include "CDesignerWindow.h"
#include "CCssStyle.h"
#include "CDynamicWidget.h"
#include "CCasinoInfo.h"
#include "CCasinoTime.h"
#include "CFilterDialogController.h"
#include "CFilterDialogViewController.h"
#include "CFilterModel.h"
#include "CGameListSNGs.h"
#include "CGameListsController.h"
#include "CGameSelectionController.h"
#include "CGameSelectionViewController.h"
#include "CGameListTables.h"
#include "CGameListTournaments.h"
#include "CListModel.h"
#include "CGeneralOptionsPage.h"
#include "CInfoDialogController.h"
#include "CLobbyIF.h"
#include "CLoginDialogController.h"
#include "CManInTheMiddle.h"
#include "CManInTheMiddleDesignerPage.h"
#include "CMenu.h"
#include "CMenuManager.h"
#include "CMessageBox.h"
#include "CMessageBoxController.h"
#include "CNetworkDialogController.h"
#include "COptionsDialog.h"
#include "COptionsDialogController.h"
#include "COptionsDialogManager.h"
#include "CPlayerModel.h"
#include "CPlayerWaitingListController.h"
#include "CLobbyDataController.h"
#include "CPokerLobbyInterface.h"
#include "CSettings.h"
#include "CSortListModel.h"
#include "CSoundOptionsPage.h"
#include "CSNGItem.h"
#include "CTableItem.h"
#include "CTournamentItem.h"
#include "CTableView.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CThemeContainer.h"
#include "CThemeOptionsPage.h"
#include "CThemePreviewContainer.h"
#include "CThemesDesignerPage.h"
#include "CTranslation.h"
#include "CTrnLobbyController.h"
#include "CTrnLobbyViewController.h"
#include "Tags.h"
#include "CUiViewController.h"
#include "CUpdateDialog.h"
#include "CUserInfo.h"
#include "CoreRequests.h"
#include "LobbyListIcons.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "TableMainInfo.h"
#include "TestPacket.h"
#include "Themes.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QAbstractButton>
#include <QTimer>
#include <QRadioButton>
#include <QCheckBox>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextStream>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <functional>

namespace {
struct SDialog
{
    const char* name;
    // Opens the dialog and returns its window.
    std::function<QWidget*()> open;
    // The whole screen rather than the window: a page beside what it opened.
    bool wholeScreen = false;
};

QWidget* WindowOf(CUiController* controller)
{
    return controller && controller->GetView() ? controller->GetView()->GetDynamicWidget() : nullptr;
}

QWidget* WindowOf(CMessageBox* box)
{
    return WindowOf(box->GetController());
}

// The message box on screen, found by its text label.
QWidget* ShownMessageBox()
{
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        if (pWindow->isVisible() && pWindow->findChild<QLabel*>(QStringLiteral("LB_MBText")))
            return pWindow;
    }
    return nullptr;
}

// A client message from the server as the core's mediator shows it; its
// markup stays text.
QWidget* ServerMessage()
{
    const QByteArray text = "The room closes at <b>midnight</b> for maintenance.\nPlease finish your tables.";
    const QByteArray record =
        Bytes().Tag("CMSG").U8(1).U8(3).Raw(QByteArray(5, '\0')).U32(0).U8(quint8(text.size())).Raw(text);
    if (!CManInTheMiddle::GetInstance()->ProcessClientMessage(record.constData(), record.size()))
        return nullptr;
    SpinEventLoop();
    return ShownMessageBox();
}

// The options dialog with the core's pages registered as the core does it,
// showing the page whose tree item has `pageName`.
QWidget* OptionsAt(const QString& pageName)
{
    static COptionsDialog* s_pDialog = [] {
        COptionsDialogManager* pManager = COptionsDialogManager::GetInstance();
        pManager->AddPage(new CGeneralOptionsPage);
        pManager->AddPage(new CSoundOptionsPage);
        for (CThemeContainer* pKind :
             {Themes::General(), Themes::PokerTable(), Themes::CartoonAvatars(), Themes::Dealer(), Themes::CardFaces(),
              Themes::CardBack(), Themes::Emoticons(), Themes::Chips()})
            pManager->AddPage(new CThemeOptionsPage(nullptr, pKind));
        // The kinds settle on their themes first, as at start-up, so the
        // window is not rebuilt once it shows.
        SpinEventLoop();
        return new COptionsDialog;
    }();
    COptionsDialogManager::Show(nullptr);
    QWidget* pWindow = WindowOf(s_pDialog->GetController());
    QTreeWidget* pTree = pWindow ? pWindow->findChild<QTreeWidget*>(QStringLiteral("TW_TreeView")) : nullptr;
    if (!pTree)
        return nullptr;
    const QList<QTreeWidgetItem*> items = pTree->findItems(pageName, Qt::MatchExactly | Qt::MatchRecursive);
    for (QTreeWidgetItem* pItem : items) {
        if (pItem->parent())
            pTree->setCurrentItem(pItem);
    }
    return pWindow;
}

// The login window of a returning player: name and password remembered.
QWidget* LoginDialog()
{
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetRememberPassword(true, nullptr, false);
    pSettings->SetLastUserName(QStringLiteral("player"), nullptr, false);
    pSettings->SetLastUserPwd(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), nullptr, false);
    auto* pDialog = new CLoginDialogController();
    pDialog->ShowWindow(true);
    return WindowOf(pDialog);
}

// A window opened on the dark general theme, Night.
QWidget* OnNight(QWidget* (*open)())
{
    Themes::General()->SetThemeID(2);
    Themes::General()->slot_ChangeTheme();
    SpinEventLoop();
    return open();
}

// The options dialog on the page of the general themes with the dark theme
// chosen; with `apply`, after Apply switched the theme.
QWidget* DarkThemeChosen(bool apply)
{
    QWidget* pWindow = OptionsAt(QStringLiteral("Windows"));
    if (!pWindow)
        return nullptr;
    for (QComboBox* pBox : pWindow->findChildren<QComboBox*>(QStringLiteral("CO_Themes"))) {
        if (pBox->isVisibleTo(pWindow))
            pBox->setCurrentIndex(pBox->findText(QStringLiteral("Night")));
    }
    if (apply) {
        pWindow->findChild<QPushButton*>(QStringLiteral("PB_Apply"))->click();
        // The theme switches on the next turn of the event loop, then every
        // window takes its new form.
        SpinEventLoop(10);
        pWindow = OptionsAt(QStringLiteral("Windows"));
    }
    return pWindow;
}

// The main menu of a logged-in player, with the account menu open, in a
// window that hosts the menu bar as the program's main window does.
QWidget* MainMenu()
{
    QStringList statements;
    QList<QVariantList> values;
    for (const char* link : {"link_deposit", "link_cashier", "link_myaccount_changepwd", "link_myaccount_hhoverview",
                             "link_gamerules_general", "link_gamerules_holdem", "link_playerclub", "link_tellafriend",
                             "link_aboutus_terms", "link_aboutus_privacy", "link_help_faq", "link_community_forum"}) {
        statements << QStringLiteral("DELETE FROM tbl_config WHERE COV_cKey = ?")
                   << QStringLiteral("INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)");
        const QString key = QString::fromLatin1(link);
        values << QVariantList{key} << QVariantList{key, QString(QStringLiteral("https://room.test/") + key)};
    }
    if (!TestStores::Exec(Pathes::ConfigDB(), statements, values))
        return nullptr;
    CConfig::DestroyInstance();
    SpinEventLoop();
    CManInTheMiddle::GetInstance()->AddLogoutMenuEntry();
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("player"));

    auto* pWindow = new QMainWindow();
    pWindow->setMenuBar(CMenuManager::GetInstance()->GetMenuBar());
    auto* pBody = new QLabel(QStringLiteral("Lobby"));
    pBody->setAlignment(Qt::AlignCenter);
    pWindow->setCentralWidget(pBody);
    pWindow->resize(800, 400);
    pWindow->show();
    if (!QTest::qWaitForWindowExposed(pWindow, 5000))
        return nullptr;
    CMenu* pAccount = CMenuManager::GetInstance()->GetMenu(QStringLiteral("MENU_MYACCOUNT"));
    if (!pAccount)
        return nullptr;
    pWindow->menuBar()->setActiveAction(pAccount->menuAction());
    SpinEventLoop(10);
    return pWindow;
}

// A game list fed with what the local room prints for it (its transfer and
// replies), sorted in a table view of its own on the lobby's dark panel,
// with the theme's row colours.
QWidget* LobbyList(CGameListModelFactory* pList, const QString& list, const QString& weights, int sortColumn,
                   Qt::SortOrder order, const std::function<void(CTableView*)>& adjust = nullptr)
{
    LobbyListIcons::Init();
    QProcess room;
    room.start(QStringLiteral(KV_PYTHON3), {QStringLiteral(KV_LOCALROOM_DIR "/localroom.py"),
                                            QStringLiteral("--print-list"), list});
    if (!room.waitForFinished(60000) || room.exitCode() != 0)
        return nullptr;
    auto* pProxy = new CSortListModel(pList->GetModel(), nullptr);
    for (const QByteArray& line : room.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            pList->ProcessListCachingPacket(QByteArray::fromHex(line));
    }
    QFile sheet(Themes::General()->GetThemeDir() + QStringLiteral("/css/common.css"));
    QString css;
    if (sheet.open(QIODevice::ReadOnly))
        css = QString::fromUtf8(sheet.readAll());
    // The rows' colour classes, as the list model reads them.
    QString rowRules;
    QRegularExpressionMatchIterator rules =
        QRegularExpression(QStringLiteral("ListRow#\\w+\\s*\\{[^}]*\\}")).globalMatch(css);
    while (rules.hasNext())
        rowRules += rules.next().captured(0) + QLatin1Char('\n');
    auto* pStyle = new CCssStyle;
    pStyle->Append(rowRules);
    pList->GetModel()->slot_CssChanged(pStyle);

    // The list on the lobby's dark panel, in the theme's colours.
    auto* pWindow = new QWidget;
    pWindow->setObjectName(QStringLiteral("W_LobbyList"));
    pWindow->setStyleSheet(QStringLiteral("QWidget#W_LobbyList { background-color: #1f2a33; }"
                                          "QTableView { background-color: #26333d; alternate-background-color: #1f2a33;"
                                          " color: #e8edf0; border: 1px solid #45555f; }"
                                          "QHeaderView::section { background-color: #17212a; color: #e8edf0;"
                                          " border: 0; border-right: 1px solid #45555f; padding: 3px 14px 3px 3px; }"));
    auto* pView = new CTableView(QStringLiteral("TV_List"), QString(), false, QString(), true, pWindow);
    pView->SetData(QString(), weights, pProxy);
    pView->sortByColumn(sortColumn, order);
    if (adjust)
        adjust(pView);
    auto* pLayout = new QVBoxLayout(pWindow);
    pLayout->addWidget(pView);
    pWindow->resize(1000, 520);
    pWindow->show();
    return pWindow;
}

// The lobby's table list, sorted by players.
QWidget* LobbyTableList()
{
    auto* pList = new CGameListTables(LobbyGameList::LISTTYPE_RINGGAMES);
    pList->SetListType(true);
    return LobbyList(pList, QStringLiteral("tables"), QStringLiteral("20,5,15,10,-1,6,8,7,8,8,8"),
                     CTableItem::ColPlayers, Qt::DescendingOrder, [](CTableView* pView) {
                         // Shown by no list (the lobby's views hide it as the model says).
                         pView->setColumnHidden(CTableItem::ColStakes, true);
                     });
}

// The lobby's tournament list by date: late registration first.
QWidget* LobbyTournamentList()
{
    return LobbyList(new CGameListTournaments, QStringLiteral("tournaments"), QStringLiteral("12,20,10,12,12,7,13"),
                     CTournamentItem::ColDate, Qt::AscendingOrder);
}

// The lobby's sit-and-go list by state: waiting, running, finished.
QWidget* LobbySNGList()
{
    return LobbyList(new CGameListSNGs, QStringLiteral("sngs"), QStringLiteral("22,6,14,12,8,10"),
                     CSNGItem::ColStatus, Qt::AscendingOrder);
}

// The lobby's filter panel under a ring-game list: the small bar of limits,
// stake presets and hide boxes, and the ring-game filter opened below it.
QWidget* LobbyFilter()
{
    CFilterModel* pModel = CFilterModel::GetInstance();
    pModel->m_RinggameFilter.active = 1;
    pModel->m_RinggameFilter.hideEmpty = 1;
    pModel->m_iLimitFilter = 'N';
    auto* pFilter = new CFilterDialogController(nullptr, true);
    pFilter->slot_SetListType(LobbyGameList::LISTTYPE_RINGGAMES);
    // The third stake preset, as a click on it chooses it.
    pFilter->slot_PushButtonClicked(QStringLiteral("PB_S_3"));
    QWidget* pWindow = WindowOf(pFilter);
    if (!pWindow)
        return nullptr;
    pWindow->resize(900, 200);
    pFilter->ShowWindow(true);
    return pWindow;
}

// The lobby's game selection of a room with real and play money: the
// game-type and filter rows, the money switch, the filter bar and the
// room's tables (all limits of hold'em) in its list.
QWidget* LobbyGameSelection()
{
    if (!TestStores::Exec(Pathes::ConfigDB(),
                          {QStringLiteral("INSERT OR REPLACE INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)")},
                          {{QStringLiteral("moneytype"), QStringLiteral("0")}}))
        return nullptr;
    CConfig::DestroyInstance();
    CCasinoInfo::DestroyInstance();
    SpinEventLoop();
    LobbyListIcons::Init();
    auto* pSelection = new CGameSelectionController(nullptr, true);
    pSelection->slot_SetCurrentSortingCombination(CTableItem::ColPlayers, true);
    pSelection->slot_SetCurrentGameButtonCombination(0, 3);
    QProcess room;
    // What the room sends for that pick: its hold'em tables of every money type and limit.
    room.start(QStringLiteral(KV_PYTHON3),
               {QStringLiteral(KV_LOCALROOM_DIR "/localroom.py"), QStringLiteral("--print-list"),
                QStringLiteral("tables"), QStringLiteral("--select"), QStringLiteral("1,7,7")});
    if (!room.waitForFinished(60000) || room.exitCode() != 0)
        return nullptr;
    for (const QByteArray& line : room.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            CGameListsController::GetInstance()->ProcessListCachingPacket(QByteArray::fromHex(line));
    }
    QWidget* pWindow = WindowOf(pSelection);
    if (!pWindow)
        return nullptr;
    pWindow->resize(1100, 620);
    pSelection->ShowWindow(true);
    return pWindow;
}

// The lobby plug-in object the lobby's panels reach through its instance.
CPokerLobbyInterface* LobbyPlugin()
{
    static CPokerLobbyInterface* s_pLobby = nullptr;
    if (!s_pLobby) {
        s_pLobby = new CPokerLobbyInterface;
        s_pLobby->Init();
    }
    return s_pLobby;
}

QByteArray NameField(const QByteArray& name, int size)
{
    return name.left(size) + QByteArray(size - qMin(size, name.size()), '\0');
}

// A six-seat table with players on seats 2 and 5 and two waiting, the panel
// three times: its player list, its waiting list and its preview tab.
QWidget* LobbyPlayerList()
{
    LobbyPlugin();
    LobbyListIcons::Init();
    constexpr quint32 table = 1101;
    _LL_TABLE_MAIN_INFO info;
    info.ulID = table;
    info.strName = QStringLiteral("Aurora");
    std::memcpy(info.szGameType, "HOLD", 4);
    info.cLimit = 'N';
    info.cMoneyType = 'R';
    info.ucMaxPlayers = 6;
    TableMainInfo::UpdateTableMainInfo(info);
    CPlayerModel::GetInstance(QStringLiteral("Bartholomew"))->SetNotes(QStringLiteral("Raises every button"));
    Bytes pwls;
    pwls.Tag("PWLS").U32(table).U8(2).U8(2).U8(2);
    pwls.U16(0).U8(1).Raw(NameField("Bartholomew", 12)).U32(1250050);
    pwls.U16(0).U8(4).Raw(NameField("Mira", 12)).U32(84000);
    pwls.U8(0).U8(0).U8(0).Raw(NameField("Quinn", 12));
    pwls.U8(0).U8(0).U8(0).Raw(NameField("zed", 12));
    auto* pWindow = new QWidget;
    pWindow->setObjectName(QStringLiteral("W_LobbyPanels"));
    pWindow->setStyleSheet(QStringLiteral("QWidget#W_LobbyPanels { background-color: #17212a; }"));
    auto* pLayout = new QHBoxLayout(pWindow);
    for (int tab = 0; tab < 3; ++tab) {
        auto* pHost = new QFrame(pWindow);
        pHost->setFixedSize(330, 430);
        new QVBoxLayout(pHost);
        pLayout->addWidget(pHost);
        auto* pPanel = new CPlayerWaitingListController(pWindow);
        pPanel->IncludeIntoWidget(pHost);
        pPanel->SetCurrentSelectedTable(table);
        CEvent e("GLOB", "PWLS", 1, table, pwls.Data());
        e.origin = EEventOrigin::Server;
        pPanel->ProcessEvent(e);
    }
    pWindow->show();
    // The themed forms come on a later turn; then each panel shows its tab.
    SpinEventLoop(10);
    int tab = 0;
    for (QTabWidget* pTabs : pWindow->findChildren<QTabWidget*>(QStringLiteral("TW_ListsTab")))
        pTabs->setCurrentIndex(tab++);
    return pWindow;
}

// The beam buy-in dialog of a beam in euros, three sessions chosen.
QWidget* BeamDialog()
{
    LobbyPlugin();
    Bytes sabi;
    sabi.Tag("SABI").U32(0x30000001).U8(0).U8('R').U32(500000).U8('E').U32(9000).U32(1000).U32(5000).U8(1);
    sabi.U32(5000).U32(1000).U8(3).U8('N').U32(50);
    auto* pDialog = new CBeamDialogController(nullptr, nullptr);
    CEvent e("BEAM", "SABI", 1, 0x30000001, sabi.Data());
    e.origin = EEventOrigin::Server;
    pDialog->ProcessEvent(e);
    pDialog->slot_PushButtonClicked(QStringLiteral("PB_SessionsPlus"));
    pDialog->slot_PushButtonClicked(QStringLiteral("PB_SessionsPlus"));
    pDialog->slot_LineEditChanged(QStringLiteral("LE_Password"), QStringLiteral("beam"));
    return WindowOf(pDialog);
}

// The beam panel of a pot-limit beam.
QWidget* BeamPanel()
{
    CPokerLobbyInterface* pLobby = LobbyPlugin();
    auto* pPanel = new CBeamWidgetController(nullptr);
    pPanel->SetID(0x30000002);
    Bytes abia;
    abia.Tag("ABIA").U32(0x30000002).Raw(NameField("Beam Omaha 1", 40)).Tag("OMNM").U8('P').U8('R').U32(12).U8(6);
    abia.U32(50).U32(100).U32(200);
    CEvent e("BEAM", "ABIA", 1, 0x30000002, abia.Data());
    e.origin = EEventOrigin::Server;
    pLobby->ReceiveEvent(e);
    QWidget* pWindow = WindowOf(pPanel);
    pPanel->ShowWindow(true);
    return pWindow;
}

// Quick seating found every table of the chosen stake full: the offer of a
// new table or the waiting list, the countdown running.
QWidget* QuickActionDlg()
{
    LobbyPlugin();
    QuickSelection::QuickSelectionData selection;
    selection.gameID = 1;
    selection.moneyTypeID = 1;
    selection.limitID = 4;
    selection.seaterID = 10;
    selection.stake = 200;
    auto* pDialog =
        new CQuickActionDlgController(nullptr, QuickSelection::QADT_OpenNewTableOrJoinWL, selection);
    pDialog->ShowWindow(true);
    return WindowOf(pDialog);
}

// The registration dialog of a guaranteed tournament that asks for a
// password: money and tournament points, the operator's note.
QWidget* TrnRegistration()
{
    LobbyPlugin();
    const quint32 trn = 5002;
    const QByteArray note = "Welcome to the <b>Sunday Major</b>: 50,000 guaranteed.";
    const QByteArray name = "Sunday Major";
    Bytes irto;
    irto.Tag("IRTO").U32(trn).Raw(NameField("Sunday Major", 25)).Tag("HOLD").U8('N').U8('R');
    irto.U32(10000).U32(500).U32(1000).U8('R').U32(250000).U32(10000).U32(1200);
    irto.U8(1).U16(quint16(note.size())).U8(0).U8(0).Raw(note).U32(0).U32(0).U16(quint16(name.size())).Raw(name);
    auto* pDialog = new CTrnRegistrationController(trn, nullptr, nullptr);
    CEvent e("TRNL", "IRTO", 1, trn, irto.Data());
    e.origin = EEventOrigin::Server;
    pDialog->ProcessEvents(e);
    pDialog->slot_LineEditChanged(QStringLiteral("LE_Password"), QStringLiteral("club"));
    pDialog->UpdateRegInfo();
    return WindowOf(pDialog);
}

// The prize structure of a tournament: three places, a range with a text
// and a ticket.
QWidget* TrnPrizes()
{
    LobbyPlugin();
    const quint32 trn = 5002;
    struct SPrize
    {
        quint16 first;
        quint16 last;
        qint32 amount;
        const char* text;
    };
    const SPrize prizes[] = {{1, 1, 1500000, ""}, {2, 2, 900000, ""}, {3, 3, 500000, ""},
                             {4, 6, 150000, ""},  {7, 9, 80000, "+ bonus"}, {10, 12, 0, "Ticket to the final"}};
    Bytes tpsr;
    tpsr.Tag("TPSR").U32(trn).U16(342).U32(3420000).U8('R').U8(1).U16(57).U16(41).U8(6);
    for (const SPrize& p : prizes) {
        const QByteArray text(p.text);
        tpsr.U16(p.first).U16(p.last).U32(quint32(p.amount)).U8(quint8(text.size())).Raw(text);
    }
    auto* pDialog = new CTrnPrizeInfoController(trn, nullptr, nullptr);
    CEvent e("TRNL", "TPSR", 1, trn, tpsr.Data());
    e.origin = EEventOrigin::Server;
    pDialog->ProcessEvents(e);
    return WindowOf(pDialog);
}

// The tournament lobby's window with made-up players and tables.
QWidget* TrnLobbySample()
{
    CPokerLobbyInterface* pLobby = LobbyPlugin();
    const quint32 trn = 5002;
    auto feed = [pLobby, trn](const QByteArray& payload) {
        CEvent e("TRNL", payload.left(4).constData(), 1, trn, payload);
        e.origin = EEventOrigin::Server;
        pLobby->ReceiveEvent(e);
    };
    CTrnLobbyController::OpenTournament(trn, nullptr);
    const quint32 now = CCasinoTime::GetInstance()->GetTimeUTC();
    Bytes tdia;
    tdia.Tag("TDIA").U32(trn).Raw(NameField("Sunday Major", 25)).Tag("HOLD").U8('N').U8('R');
    tdia.U32(now - 2400).U32(0).U32(now - 86400).U32(now + 1200).U8(5).U8(60).U8(5);
    tdia.U32(10000).U32(1000).U16(500).U16(20).U16(342).U16(287).U8(1).U8(1).U16(32).U8(4);
    tdia.U32(3420000).U8(7).U32(200).U32(25).U32(400).U32(300).U32(50).U32(600);
    tdia.U32(now + 340).U32(now + 1500).U32(0).U32(1150).U32(48200).U32(11900);
    tdia.U8(0).U8(1).U32(0).U16(0).U16(0).U8(0).U8(0).U32(10000).U32(0).U32(0).U32(0).U32(0).U8(9);
    tdia.Raw(NameField("", 12)).U8(6).U32(15).U16(12).Raw("Sunday Major");
    feed(tdia.Data());
    feed("LDELTPLY");
    const char* const names[] = {"Alice", "Bob", "Carol", "Dmitri", "Erin", "Farah", "Gustav", "Hana", "Ines",
                                 "Jonas", "Kemal", "Lena", "Mateo", "Nia", "Oskar", "Priya"};
    quint32 id = 1;
    for (const char* name : names) {
        Bytes tply;
        const bool out = id % 7 == 0;
        tply.Tag("TPLY").U32(id).U8(0x7).Raw(NameField(name, 12)).U16(out ? quint16(300 - id) : 0);
        tply.U32(out ? 0 : 4000 + (id * 5231) % 30000);
        feed(tply.Data());
        ++id;
    }
    feed("LENDTPLY");
    for (quint32 table = 1; table <= 4; ++table) {
        Bytes trtb;
        trtb.Tag("TRTB").U32(trn).U32(500200 + table).U16(0x1f).U16(quint16(table)).U8(quint8(10 - table));
        trtb.U32(20000 + table * 3100).U32(1500 + table * 400).U8(1);
        feed(trtb.Data());
    }
    CTrnLobbyController* pTrn = CTrnLobbyController::GetLargeInstance();
    if (!pTrn)
        return nullptr;
    pTrn->slot_TableViewClicked(QStringLiteral("TV_TournamentTables"), 500202);
    Bytes ttpl;
    ttpl.Tag("TTPL").U32(trn).U32(500202).U8(9);
    for (quint8 seat = 0; seat < 8; ++seat)
        ttpl.U8(seat).U32(seat + 1u).Raw(NameField(names[seat], 12)).U32(4000 + seat * 1700u);
    feed(ttpl.Data());
    return WindowOf(pTrn);
}

// The whole lobby window with made-up figures: the room's hold'em tables,
// a logged-in player, a selected table, the jackpot and the ticker.
QWidget* LobbyWindow()
{
    if (!TestStores::Exec(Pathes::ConfigDB(),
                          {QStringLiteral("INSERT OR REPLACE INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)")},
                          {{QStringLiteral("moneytype"), QStringLiteral("0")}}))
        return nullptr;
    CConfig::DestroyInstance();
    CCasinoInfo::DestroyInstance();
    SpinEventLoop();
    LobbyListIcons::Init();
    CSettings::GetInstance()->SetSelectedGametype(0, nullptr, false);
    CSettings::GetInstance()->SetSelectedFilter(3, nullptr, false);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Zed"));
    CUserInfo::GetInstance()->SetRealMoney(1250050);
    CUserInfo::GetInstance()->SetPlayMoney(500000);
    CCasinoInfo* pCasino = CCasinoInfo::GetInstance();
    pCasino->SetPokerPlayerCount(1284);
    pCasino->SetPokerTableCount(212);
    pCasino->SetPokerTournamentCount(37);
    pCasino->SetBadBeatJackpot('R', 12345678);
    CPokerLobbyInterface* pLobby = LobbyPlugin();
    pLobby->GetDataController()->SetTickerText(
        QStringLiteral("Sunday freeroll at 20:00 - Omaha tables now open around the clock - Bad beat jackpot above "
                       "123,000"));
    pLobby->CreateLobby();
    QProcess room;
    room.start(QStringLiteral(KV_PYTHON3),
               {QStringLiteral(KV_LOCALROOM_DIR "/localroom.py"), QStringLiteral("--print-list"),
                QStringLiteral("tables"), QStringLiteral("--select"), QStringLiteral("1,7,7")});
    if (!room.waitForFinished(60000) || room.exitCode() != 0)
        return nullptr;
    for (const QByteArray& line : room.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            CGameListsController::GetInstance()->ProcessListCachingPacket(QByteArray::fromHex(line));
    }
    CLobbyIF* pWindow = pLobby->GetLobbyIF();
    QWidget* pForm = pWindow ? pWindow->GetWidget() : nullptr;
    if (!pForm)
        return nullptr;
    pWindow->Show(nullptr);
    pForm->window()->resize(1180, 720);
    SpinEventLoop(10);
    // The first row clicked, as the player would: its players show.
    if (auto* pList = pForm->findChild<QAbstractItemView*>(QStringLiteral("TV_List"))) {
        if (pList->model() && pList->model()->rowCount() > 0)
            emit pList->clicked(pList->model()->index(0, 0));
    }
    SpinEventLoop(10);
    return pForm->window();
}

// The designer window with the core's pages, showing the page `tab`.
QWidget* DesignerWindow(const QString& tab)
{
    CDesignerWindow* pWindow = CDesignerWindow::Open();
    if (pWindow->PageNames().isEmpty()) {
        pWindow->AddPage(QStringLiteral("Connection"), new CConnectionDesignerPage);
        pWindow->AddPage(QStringLiteral("ManInTheMiddle"), new CManInTheMiddleDesignerPage);
        pWindow->AddPage(QStringLiteral("Themes"), new CThemesDesignerPage);
    }
    if (auto* pTabs = pWindow->findChild<QTabWidget*>(QStringLiteral("TW_DesignerPages")))
        pTabs->setCurrentIndex(pWindow->PageNames().indexOf(tab));
    if (tab == QLatin1String("Connection")) {
        // Configuration updates off, so the connection values can be edited.
        if (auto* pBox = pWindow->findChild<QGroupBox*>(QStringLiteral("GB_DisableConfigUpdates")))
            pBox->setChecked(true);
    }
    pWindow->resize(440, 760);
    pWindow->move(40, 20);
    return pWindow;
}

// The designer window with the lobby plug-in's pages beside the core's,
// showing the page `tab`. The made-up replies of the pages come back to
// the plug-in as the core routes them, on a later turn of the event loop.
CDesignerWindow* LobbyDesignerWindow(const QString& tab)
{
    CPokerLobbyInterface* pLobby = LobbyPlugin();
    CDesignerWindow* pWindow = CDesignerWindow::Open();
    static bool s_bWired = false;
    if (!s_bWired) {
        s_bWired = true;
        QObject::connect(pLobby, &CPluginInterfaceFunctions::signal_SendEvent, pWindow, [pLobby, pWindow](CEvent e) {
            if (e.Tag1() == KvTag("DESI") && e.Tag2() == KvTag("ADDW")) {
                QString name;
                if (CPluginInterfaceFunctions::ReadDesignerPageName(e.data, name))
                    pWindow->AddPage(name, qobject_cast<QWidget*>(e.object.data()));
                return;
            }
            if (e.Tag1() == KvTag("BEAM") || e.Tag1() == KvTag("TRNL") || e.Tag1() == KvTag("GLOB"))
                QTimer::singleShot(0, pLobby, [pLobby, e] { pLobby->ReceiveEvent(e); });
        });
        pWindow->AddPage(QStringLiteral("Connection"), new CConnectionDesignerPage);
        pWindow->AddPage(QStringLiteral("ManInTheMiddle"), new CManInTheMiddleDesignerPage);
        pWindow->AddPage(QStringLiteral("Themes"), new CThemesDesignerPage);
        qputenv("KV_DESIGNER_PAGES", "1");
        pLobby->CreateDesignerPages();
    }
    if (auto* pTabs = pWindow->findChild<QTabWidget*>(QStringLiteral("TW_DesignerPages")))
        pTabs->setCurrentIndex(pWindow->PageNames().indexOf(tab));
    pWindow->resize(420, 760);
    pWindow->move(0, 20);
    pWindow->show();
    return pWindow;
}

void ClickOn(QWidget* pWindow, const char* name)
{
    if (auto* pButton = pWindow->findChild<QAbstractButton*>(QLatin1String(name)))
        pButton->click();
    SpinEventLoop(10);
}

// The lobby page after "Show": the beam buy-in dialog it made beside it.
QWidget* LobbyDesignerPage()
{
    CDesignerWindow* pWindow = LobbyDesignerWindow(QStringLiteral("PokerLobby"));
    QTest::qWaitForWindowExposed(pWindow, 5000);
    ClickOn(pWindow, "PB_ShowBeam");
    CBeamDialogController* pDialog = LobbyPlugin()->GetBeamDialog();
    if (!pDialog)
        return nullptr;
    // The dialog stays where it placed itself, in the middle of the screen.
    if (QWidget* pBeam = WindowOf(pDialog))
        QTest::qWaitForWindowExposed(pBeam, 5000);
    return pWindow;
}

// The tournament page after "Show" in "Running" and its three lists sent,
// beside the large tournament lobby it filled and the lobby window that
// holds the small view. Taken on a screen of 1920 x 1080, where they fit.
QWidget* TrnLobbyDesignerPage()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Zed"));
    CPokerLobbyInterface* pLobby = LobbyPlugin();
    pLobby->CreateLobby();
    CLobbyIF* pLobbyWindow = pLobby->GetLobbyIF();
    if (!pLobbyWindow)
        return nullptr;
    pLobbyWindow->Show(nullptr);
    QWidget* pLobbyForm = pLobbyWindow->GetWidget()->window();
    // The lobby on its tournaments, where the small view lives.
    for (QAbstractButton* pButton : pLobbyForm->findChildren<QAbstractButton*>()) {
        if (pButton->text() == QLatin1String("Tournaments") && pButton->isVisible()) {
            pButton->click();
            break;
        }
    }
    SpinEventLoop(10);
    CDesignerWindow* pWindow = LobbyDesignerWindow(QStringLiteral("TrnLobby"));
    QTest::qWaitForWindowExposed(pWindow, 5000);
    if (auto* pRunning = pWindow->findChild<QRadioButton*>(QStringLiteral("RB_TrnStatusRunning")))
        pRunning->setChecked(true);
    if (auto* pRegistered = pWindow->findChild<QCheckBox*>(QStringLiteral("CB_Registered")))
        pRegistered->setChecked(true);
    // The same random players, tables and stacks in every picture.
    std::srand(7);
    for (const char* button : {"PB_TournamentLobby", "PB_SendPlayers", "PB_SendTables", "PB_SendTablePlayers"})
        ClickOn(pWindow, button);
    const QRect screen = pWindow->screen()->geometry();
    pLobbyForm->move(screen.right() - pLobbyForm->frameGeometry().width(),
                     screen.bottom() - pLobbyForm->frameGeometry().height());
    CTrnLobbyController* pTrn = CTrnLobbyController::GetLargeInstance();
    if (pTrn && pTrn->GetTrnView() && pTrn->GetTrnView()->GetDynamicWidget()) {
        QWidget* pTrnWindow = pTrn->GetTrnView()->GetDynamicWidget()->window();
        pTrnWindow->move(pWindow->frameGeometry().right() + 10, 0);
        pTrnWindow->raise();
    }
    // Without a window manager the windows under a moved one repaint only
    // when the server's expose events have come: a second for them, then
    // everything painted once more.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    for (QWidget* pTop : QApplication::topLevelWidgets()) {
        if (pTop->isVisible())
            pTop->repaint();
    }
    SpinEventLoop(10);
    return pWindow;
}

// The theme preview window on the general themes.
QWidget* ThemePreviews()
{
    OpenThemePreviewContainer(Themes::General(), nullptr);
    SpinEventLoop();
    return ThemePreviewContainer();
}

// The update window at 40 %, as the starter's style sheet draws it.
QWidget* UpdateWindow()
{
    auto* pDialog = new CUpdateDialog(nullptr);
    pDialog->resize(420, 200);
    pDialog->SetPercent(40);
    while (pDialog->Animation().state() == QTimeLine::Running)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pDialog;
}

const QList<SDialog>& Dialogs()
{
    static const QList<SDialog> dialogs = {
        {"logindialog", LoginDialog},
        {"logindialog-night", [] { return OnNight(LoginDialog); }},
        {"networkdialog",
         [] {
             auto* pDialog = new CNetworkDialogController();
             pDialog->SetCheckServer(0, 6);
             pDialog->ShowWindow(true);
             return WindowOf(pDialog);
         }},
        {"networkdialog-failed",
         [] {
             // Every attempt of the cycle failed: Retry is on, a new cycle
             // follows by itself.
             auto* pDialog = new CNetworkDialogController();
             pDialog->SetCheckServer(6, 6);
             pDialog->ShowWindow(true);
             return WindowOf(pDialog);
         }},
        {"networkdialog-quit",
         [] {
             // The quit question over the failed dialog (Cancel).
             auto* pDialog = new CNetworkDialogController();
             pDialog->SetCheckServer(6, 6);
             pDialog->ShowWindow(true);
             QTest::qWaitForWindowExposed(WindowOf(pDialog), 5000);
             pDialog->ShowCancelWarning();
             SpinEventLoop(10);
             for (QWidget* pWidget : QApplication::topLevelWidgets()) {
                 auto* pWindow = qobject_cast<CDynamicWidget*>(pWidget);
                 if (pWindow && pWindow->GetComponentName() == QLatin1String("messagebox") && pWindow->isVisible())
                     return static_cast<QWidget*>(pWindow);
             }
             return static_cast<QWidget*>(nullptr);
         }},
        {"messagebox-yesno",
         [] {
             return WindowOf(CMessageBox::YesNo(nullptr, QString(),
                                                QStringLiteral("Do you want to leave the table?\n"
                                                               "Your seat is kept until the hand ends."),
                                                Qt::AlignCenter, nullptr, Qt::NonModal));
         }},
        {"servermessage", ServerMessage},
        {"options-general", [] { return OptionsAt(QStringLiteral("General")); }},
        {"options-general-night", [] { return OnNight([] { return OptionsAt(QStringLiteral("General")); }); }},
        {"options-sounds", [] { return OptionsAt(QStringLiteral("Sounds")); }},
        {"options-theme", [] { return OptionsAt(QStringLiteral("Windows")); }},
        {"theme-switch-before", [] { return DarkThemeChosen(false); }},
        {"theme-switch-after", [] { return DarkThemeChosen(true); }},
        {"changepwddialog",
         [] {
             // The question as the server sends it; its markup stays text.
             auto* pDialog =
                 new CChangePwdController(nullptr, QStringLiteral("What was the name of your <b>first</b> pet?"));
             pDialog->ShowWindow(true);
             return WindowOf(pDialog);
         }},
        {"infodialog",
         [] {
             CoreRequests::SHandlers handlers;
             handlers.pluginVersions = [] {
                 return QMap<QString, unsigned int>{{QStringLiteral("Lobby"), 11245},
                                                    {QStringLiteral("Table"), 11245},
                                                    {QStringLiteral("Buddy list"), 11245}};
             };
             CoreRequests::SetHandlers(handlers);
             auto* pDialog = new CInfoDialogController();
             pDialog->ShowWindow(true);
             return WindowOf(pDialog);
         }},
        {"mainmenu", MainMenu},
        {"lobby-tablelist", LobbyTableList},
        {"lobby-tournamentlist", LobbyTournamentList},
        {"lobby-snglist", LobbySNGList},
        {"lobby-filter", LobbyFilter},
        {"lobby-gameselection", LobbyGameSelection},
        {"lobby-playerlist", LobbyPlayerList},
        {"beamdialog", BeamDialog},
        {"beampanel", BeamPanel},
        {"quickactiondlg", QuickActionDlg},
        {"trnlobby-sample", TrnLobbySample},
        {"trnregistration", TrnRegistration},
        {"trnprizes", TrnPrizes},
        {"lobby-window", LobbyWindow},
        {"designer-core", [] { return DesignerWindow(QStringLiteral("ManInTheMiddle")); }},
        {"designer-connection", [] { return DesignerWindow(QStringLiteral("Connection")); }},
        {"designer-themes", [] { return DesignerWindow(QStringLiteral("Themes")); }},
        {"designer-lobby", LobbyDesignerPage, true},
        {"designer-trnlobby", TrnLobbyDesignerPage, true},
        {"theme-previews", ThemePreviews},
        {"update-dialog", UpdateWindow},
    };
    return dialogs;
}

int Fail(const QString& message)
{
    QTextStream(stderr) << "kvscreenshot: " << message << '\n';
    return 1;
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
    if (args.size() != 2)
        return Fail(QStringLiteral("usage: kvscreenshot --list | kvscreenshot <dialog> <file.png>"));

    const SDialog* pDialog = nullptr;
    for (const SDialog& dialog : Dialogs()) {
        if (args.at(0) == QLatin1String(dialog.name))
            pDialog = &dialog;
    }
    if (!pDialog)
        return Fail(QStringLiteral("no dialog named ") + args.at(0));
    // The output path may be relative to where the program was started; the
    // installation changes the working directory.
    const QString output = QFileInfo(args.at(1)).absoluteFilePath();

    CTestInstallation install;
    if (!install.IsValid() || !TestStores::OpenAll())
        return Fail(QStringLiteral("could not prepare an installation from ") + CTestInstallation::StageContents());
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
    CTranslation::GetInstance();

    QWidget* pWindow = pDialog->open();
    if (!pWindow || !QTest::qWaitForWindowExposed(pWindow, 5000))
        return Fail(QStringLiteral("the dialog did not show"));
    // Let queued form swaps and repaints finish.
    SpinEventLoop(10);
    QScreen* pScreen = pWindow->windowHandle()->screen();
    const QPixmap picture = pDialog->wholeScreen ? pScreen->grabWindow(0) : pScreen->grabWindow(pWindow->winId());
    if (picture.isNull() || !picture.save(output, "PNG"))
        return Fail(QStringLiteral("could not save ") + output);
    QTextStream(stdout) << output << '\n';
    CManInTheMiddle::DestroyInstance();
    return 0;
}
