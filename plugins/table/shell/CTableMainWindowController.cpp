#include "CTableMainWindowController.h"

#include "CButtons.h"
#include "CChat.h"
#include "CChatController.h"
#include "CChatDataModel.h"
#include "CCheckBoxes.h"
#include "CDynamicWidget.h"
#include "CEvent.h"
#include "CGameFactory.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CHandHistoryModel.h"
#include "CHandHistoryWindowController.h"
#include "CPluginInterfaceFunctions.h"
#include "CSettings.h"
#include "CTableDialogController.h"
#include "CTableDialogViewController.h"
#include "CTableMainWindowViewController.h"
#include "CTablePopupManager.h"
#include "CUserInfo.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "EngineLog.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "PlayerDisplayHelper.h"
#include "TableArrangement.h"
#include "TableComposition.h"
#include "TableInformation.h"
#include "TurnRaise.h"
#include "Tags.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QSet>
#include <QPointer>
#include <QSharedPointer>

namespace {

using ControllerPointer = QSharedPointer<CTableMainWindowController>;

QHash<quint32, ControllerPointer>& WindowInstances()
{
    static QHash<quint32, ControllerPointer> s_hInstances;
    return s_hInstances;
}

// Dropping a controller from the registry never deletes it inside the call
// that dropped it: it may be running one of its own slots.
void DeleteControllerLater(CTableMainWindowController* pController)
{
    pController->deleteLater();
}

void ForgetPopup(quint32 tableId)
{
    if (CTablePopupManager::IsExisting())
        CTablePopupManager::GetInstance()->UpdateTable(tableId, 0);
}

constexpr int WrapperSize = 8; // "TMSG" and the table id
constexpr int TablePacketSize = 12;

} // namespace

CTableMainWindowController* CTableMainWindowController::GetInstance(quint32 tableId)
{
    ControllerPointer& rpController = WindowInstances()[tableId];
    if (!rpController)
        rpController = ControllerPointer(new CTableMainWindowController(tableId), DeleteControllerLater);
    return rpController.data();
}

bool CTableMainWindowController::IsExisting(quint32 tableId)
{
    return !WindowInstances().value(tableId).isNull();
}

void CTableMainWindowController::DestroyInstance(quint32 tableId)
{
    if (const ControllerPointer pController = WindowInstances().value(tableId)) {
        // Dropped again while its queue is worked off (by a listener): it
        // stays registered until then, or the engine's next look-up of its
        // table made a new window.
        if (pController->m_bClosing)
            return;
        pController->FinishQueuedPackets();
    }
    WindowInstances().remove(tableId);
}

void CTableMainWindowController::FinishQueuedPackets()
{
    m_bClosing = true;
    if (CTableDialogController* pDialog = GetTableDialogController())
        pDialog->DetachScene();
    if (m_pGameEngine) {
        // The one sign outside the process that a hand ended on the way out.
        if (const int queued = m_pGameEngine->GetQueuedPacketCount())
            qCInfo(lcTableEngine) << "table" << m_ulTableID << "closing:" << queued << "queued packets worked off";
        m_pGameEngine->FinishForClosing();
    }
    // A turn the queue ended with raises no window that goes.
    ForgetPopup(m_ulTableID);
}

void CTableMainWindowController::FinishTables()
{
    const QList<ControllerPointer> controllers = WindowInstances().values();
    for (const ControllerPointer& pController : controllers) {
        if (!pController->m_bClosing)
            pController->FinishQueuedPackets();
    }
}

void CTableMainWindowController::DestroyInstances()
{
    WindowInstances().clear();
}

QList<quint32> CTableMainWindowController::TableIDs()
{
    return WindowInstances().keys();
}

void CTableMainWindowController::Broadcast(const QByteArray& data)
{
    const QList<ControllerPointer> controllers = WindowInstances().values();
    for (const ControllerPointer& pController : controllers)
        pController->ProcessPacket(data);
}

void CTableMainWindowController::CloseAllTables()
{
    const QList<ControllerPointer> controllers = WindowInstances().values();
    for (const ControllerPointer& pController : controllers)
        pController->slot_CloseTable();
}

void CTableMainWindowController::DisconnectTables()
{
    const QList<ControllerPointer> controllers = WindowInstances().values();
    for (const ControllerPointer& pController : controllers) {
        if (pController)
            pController->ConnectionLost();
    }
}

void CTableMainWindowController::ReconnectTables()
{
    const QList<ControllerPointer> controllers = WindowInstances().values();
    for (const ControllerPointer& pController : controllers) {
        pController->Disconnected();
        // A leave the room may never have got: asked again, and its answer
        // closes the window, rather than watching the table once more.
        const QByteArray leave = pController->m_baLeaveAsked; // the request sets it anew
        if (!leave.isEmpty())
            pController->RequestDisconnectFromTable(leave.constData());
        else
            TableComposition::RequestConnectToTable(pController->GetTableID());
    }
}

CTableMainWindowController::CTableMainWindowController(quint32 tableId)
    : m_pWindowView(new CTableMainWindowViewController(this, tableId)), m_ulTableID(tableId)
{
    using V = CTableMainWindowViewController;
    using C = CTableMainWindowController;
    V* pView = m_pWindowView.data();
    connect(pView, &V::signal_ToTrnLobby, this, &C::slot_ToTrnLobby);
    connect(pView, &V::signal_ToLobby, this, &C::slot_ToLobby);
    connect(pView, &V::signal_LeaveTable, this, &C::slot_LeaveTable);
    connect(pView, &V::signal_TakeSeat, this, &C::slot_TakeSeat);
    connect(pView, &V::signal_PlayerCardClicked, this, &C::slot_PlayerCardClicked);
    connect(pView, &V::signal_BeamAnimationFinished, this, &C::slot_BeamAnimationFinished);
    connect(this, &C::signal_TableRotationChanged, pView, &V::signal_TableRotationChanged);
    // A place chosen in the options turns an open table at once, not only
    // when the own seat next changes.
    CSettings* pSettings = CSettings::GetInstance();
    for (auto signal : {&CSettings::signal_PreferredSeatIndex2Changed, &CSettings::signal_PreferredSeatIndex3Changed,
                        &CSettings::signal_PreferredSeatIndex4Changed, &CSettings::signal_PreferredSeatIndex5Changed,
                        &CSettings::signal_PreferredSeatIndex6Changed, &CSettings::signal_PreferredSeatIndex7Changed,
                        &CSettings::signal_PreferredSeatIndex8Changed, &CSettings::signal_PreferredSeatIndex9Changed,
                        &CSettings::signal_PreferredSeatIndex10Changed})
        connect(pSettings, signal, this, &C::slot_PreferredSeatChanged);
    Init();
    UpdateElements();
}

void CTableMainWindowController::Init()
{
    m_pWindowView->Init();
    SetView(m_pWindowView);
    SetTranslationKey(QStringLiteral("LB_Connecting"), QStringLiteral("CONNECT_TO_TABLE"), QStringLiteral("CORE"));
    SetTranslationPlaceholder(QStringLiteral("LB_Connecting"), QStringLiteral("##tableid#"), m_ulTableID);
    SetWindowTitle();
}

CTableMainWindowController::~CTableMainWindowController()
{
    // Singletons may already be gone when the plug-in shuts down.
    ForgetPopup(m_ulTableID);
    // The scene goes first: its elements read the model while they go.
    if (m_pWindowView)
        m_pWindowView->SetGameModel(nullptr);
    delete m_pGameEngine.data();
    // A window of the same table made before this one's deferred deletion
    // goes on with the table's chat and hand-history window.
    const ControllerPointer pRegistered = WindowInstances().value(m_ulTableID);
    if (!pRegistered || pRegistered.data() == this) {
        CHandHistoryWindowController::DestroyInstance(m_ulTableID);
        CChatDataModel::DestroyInstance(m_ulTableID);
    }
}

QWidget* CTableMainWindowController::GetTopLevelWindow() const
{
    CDynamicWidget* pWidget = m_pWindowView ? m_pWindowView->GetDynamicWidget() : nullptr;
    return pWidget ? pWidget->window() : nullptr;
}

QList<QWidget*> CTableMainWindowController::GetTurnWindows() const
{
    QWidget* pTable = GetTopLevelWindow();
    if (!pTable)
        return {};
    QList<QWidget*> windows{pTable};
    // The history the player is reading stays above the table, and so do
    // the chat window and the table's own questions: clicks meant for them
    // would land on the felt.
    if (CHandHistoryWindowController::IsExisting(m_ulTableID)) {
        CHandHistoryWindowController* pHistory = CHandHistoryWindowController::GetInstance(m_ulTableID);
        CDynamicWidget* pWidget = pHistory->GetView() ? pHistory->GetView()->GetDynamicWidget() : nullptr;
        if (pHistory->IsWindowOpen() && pWidget)
            windows << pWidget->window();
    }
    for (QWidget* pOwn : TurnRaise::OwnWindows(pTable, QApplication::topLevelWidgets())) {
        if (!windows.contains(pOwn))
            windows << pOwn;
    }
    return windows;
}

void CTableMainWindowController::ClearTurnWindows(QList<QWidget*>& windows)
{
    CTableDialogController* pDialog = GetTableDialogController();
    CTableDialogViewController* pScene = pDialog ? pDialog->GetViewController() : nullptr;
    CChatController* pChat = pScene ? pScene->GetChatWindow() : nullptr;
    CUiViewController* pChatView = pChat ? pChat->GetView() : nullptr;
    QWidget* pChatWidget = pChatView ? pChatView->GetDynamicWidget() : nullptr;
    if (!pChatWidget || pScene->KeepChatWindowOffTurn())
        return;
    // Better under its table than over the player's cards and buttons.
    windows.removeAll(pChatWidget->window());
}

bool CTableMainWindowController::HasOpenSceneMenu() const
{
    CTableDialogController* pDialog = GetTableDialogController();
    CTableDialogViewController* pScene = pDialog ? pDialog->GetViewController() : nullptr;
    if (!pScene)
        return false;
    for (const CButtons* pButtons : pScene->findChildren<CButtons*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (pButtons->IsMoreMenuOpen())
            return true;
    }
    for (const CCheckBoxes* pBoxes : pScene->findChildren<CCheckBoxes*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (pBoxes->IsMenuOpen() || pBoxes->IsSubMenuOpen())
            return true;
    }
    const CChat* pChat = pScene->GetDockedChat();
    return pChat && pChat->IsNotesPlayerMenuVisible();
}

CTableMainWindowViewController* CTableMainWindowController::GetWindowView() const
{
    return m_pWindowView.data();
}

CTableDialogController* CTableMainWindowController::GetTableDialogController() const
{
    return m_pWindowView ? m_pWindowView->GetTableDialog() : nullptr;
}

void CTableMainWindowController::SetGameModel(CGameModel* model)
{
    m_pGameModel = model;
    // The scene's hub comes with the first model and stays; the scene is
    // built in the window only by a table information (InstallGame).
    if (model && m_pWindowView)
        m_pWindowView->CreateTableDialog(m_ulTableID);
    if (CTableDialogController* pDialog = GetTableDialogController())
        pDialog->SetGameModel(model);
}

CGameInterface* CTableMainWindowController::InstallGame(CGameModel* model)
{
    CGameInterface* pPrevious = m_pGameEngine.data();
    // The table's hands of the last minutes come back from the store now, so
    // that a restarted client offers them before the table's next hand ends.
    if (model && CUserInfo::GetInstance()->IsLoggedIn())
        CHandHistoryModel::GetInstance(m_ulTableID);
    // The engine before the scene: it gives the model its game's card count
    // and card display, which the scene's layout and boxes are drawn for.
    // Made after, it had every box's cards drawn twice.
    if (model && m_pWindowView)
        m_pWindowView->CreateTableDialog(m_ulTableID);
    m_pGameEngine =
        model ? CGameFactory::CreateGameInstance(model->GetGameType(), this, GetTableDialogController(), model)
              : nullptr;
    SetGameModel(model);
    if (model && m_pWindowView)
        m_pWindowView->SetGameModel(model);
    m_bTableInformation = model != nullptr;
    if (m_pGameEngine && m_pWindowView) {
        using V = CTableMainWindowViewController;
        using G = CGameInterface;
        connect(m_pWindowView, &V::signal_GameplayOptionClicked, m_pGameEngine, &G::slot_GameplayOptionClicked);
        connect(m_pWindowView, &V::signal_ActionButtonClicked, m_pGameEngine, &G::slot_ActionButtonClicked);
        connect(m_pWindowView, &V::signal_FoldAnyBetClicked, m_pGameEngine, &G::slot_FoldAnyBetClicked);
        connect(m_pGameEngine, &G::signal_TournamentInfoChanged, this,
                &CTableMainWindowController::slot_UpdateWindowTitle);
    }
    SetWindowTitle();
    if (m_pGameEngine)
        m_pGameEngine->TableInfoReceived();
    else if (CTableDialogController* pDialog = model ? GetTableDialogController() : nullptr) {
        // Nothing offers a move at a game we have no engine for: the last
        // game's buttons go, as a new window has none.
        pDialog->emit_SetActionButtons(GameDefines::ActionButtonsStruct());
        pDialog->emit_FoldAnyBetChanged(false, false);
    }
    delete pPrevious;
    return m_pGameEngine.data();
}

CGameInterface* CTableMainWindowController::GetGameEngine() const
{
    return m_pGameEngine.data();
}

bool CTableMainWindowController::ProcessPacket(const QByteArray& packet)
{
    CWireReader reader(packet);
    reader.ReadTag();
    const quint32 tableId = reader.ReadU32();
    if (!reader.IsOk()) {
        qCWarning(lcTableEngine) << "table" << m_ulTableID << ": packet of" << packet.size() << "bytes dropped";
        return false;
    }
    // 0 means any table.
    if (tableId != 0 && tableId != m_ulTableID)
        return false;
    if (ProcessTableInformation(packet))
        return true;
    if (!m_bTableInformation)
        return false;
    if (ProcessTableAnswers(packet))
        return true;
    if (!m_pGameEngine) {
        qCDebug(lcTableEngine) << "table" << m_ulTableID << "has no game engine; packet dropped";
        return false;
    }
    return m_pGameEngine->AddGamePacket(packet);
}

void CTableMainWindowController::SendPacket(char* buffer, unsigned short length, bool needLogin)
{
    if (!buffer || length < WrapperSize) {
        qCWarning(lcTableEngine) << "table packet of" << length << "bytes not sent: shorter than its wrapper";
        return;
    }
    const QByteArray wrapper = CWireWriter().WriteTag("TMSG").WriteU32(m_ulTableID).Data();
    std::copy(wrapper.cbegin(), wrapper.cend(), buffer);
    SendToServer("PKRT", QByteArray(buffer, length), needLogin);
}

void CTableMainWindowController::slot_PreferredSeatChanged()
{
    if (m_pGameModel)
        m_pGameModel->ApplyPreferredSeat();
}

void CTableMainWindowController::RotateMyPlayerTo(quint8 position)
{
    if (!m_pGameModel)
        return;
    const int seatCount = m_pGameModel->GetSeatCount();
    const quint8 mySeat = m_pGameModel->GetMyPlayer();
    quint8 rotation = 0;
    // A table without seats has nothing to turn.
    if (mySeat != CGameModel::NoSeat && seatCount > 0)
        rotation = PlayerDisplayHelper::RotationPutting(quint8(seatCount), mySeat, position);
    if (rotation == m_pGameModel->GetTableRotation())
        return;
    qCDebug(lcTableEngine) << "table" << m_ulTableID << "turned: own seat" << int(mySeat) << "drawn at place"
                           << int(position % qMax(seatCount, 1));
    m_pGameModel->SetTableRotation(rotation);
    emit signal_TableRotationChanged();
}

void CTableMainWindowController::RequestRebuy()
{
    if (!m_pGameModel || m_pGameModel->GetMyPlayer() == CGameModel::NoSeat)
        return;
    const char* tag = nullptr;
    switch (m_pGameModel->GetTableType()) {
    case GlobalDefines::TT_TOURNAMENT: tag = "ITRR"; break;
    case GlobalDefines::TT_SITANDGO: return;
    default: tag = "RQRB"; break;
    }
    QByteArray packet = CWireWriter().WriteZeros(WrapperSize).WriteTag(tag).Data();
    Q_ASSERT(packet.size() == TablePacketSize);
    SendPacket(packet.data(), quint16(packet.size()), false);
}

void CTableMainWindowController::SendToServer(const char* group, const QByteArray& payload, bool needLogin)
{
    // What the last queued packets answer (a move, a waiting-list question)
    // is for a table the player left.
    if (m_bClosing) {
        qCDebug(lcTableEngine) << "table" << m_ulTableID << "closing:" << group << "packet not sent";
        return;
    }
    emit signal_SendToServer(QByteArray(group), TableModuleID, m_ulTableID, payload, needLogin);
    if (CPluginInterfaceFunctions* pPlugin = TableComposition::Plugin())
        pPlugin->SendToServer(group, TableModuleID, m_ulTableID, payload.constData(), payload.size(), needLogin);
}

void CTableMainWindowController::RequestDisconnectFromTable(const char* reason)
{
    // The player has left already: the room's "TDOK", or the way out.
    if (m_bClosing) {
        qCDebug(lcTableEngine) << "table" << m_ulTableID << "closing: no leave request";
        return;
    }
    m_baLeaveAsked = QByteArray(reason).left(4);
    if (TableComposition::RequestDisconnectFromTable(m_ulTableID, reason))
        return;
    SendToServer("PKRT", TableComposition::DisconnectRequest(m_ulTableID, reason), false);
}

void CTableMainWindowController::SetTableInformationReceived(bool received)
{
    m_bTableInformation = received;
}

void CTableMainWindowController::Connected()
{
    m_bConnectRequested = false;
    m_iRefusedTableInformations = 0;
    RequestTableInformation();
    m_bConnected = true;
    std::fill(std::begin(m_aRoundTripTimes), std::end(m_aRoundTripTimes), 1000u);
    UpdateConnectionString();
}

void CTableMainWindowController::Disconnected()
{
    ForgetPopup(m_ulTableID);
    m_bTableInformation = false;
    m_bConnected = false;
    UpdateConnectionString();
}

void CTableMainWindowController::RequestTableInformation()
{
    if (m_pGameEngine)
        m_pGameEngine->CreateDealerChatMessage(GameDefines::CMT_REFRESH_TABLE_INFO, CGameModel::NoSeat, nullptr);
    m_bTableInformation = false;
    QByteArray packet = CWireWriter().WriteZeros(WrapperSize).WriteTag("RQTI").Data();
    SendPacket(packet.data(), quint16(packet.size()), false);
    SetWindowTitle();
}

void CTableMainWindowController::SetWindowTitle()
{
    if (!m_bTableInformation || !m_pGameModel) {
        SetWindowTitleKey(QStringLiteral("CHAT_REFRESHTABLEINFO"), QStringLiteral("PKRT"));
        return;
    }
    const CGameModel& model = *m_pGameModel;
    CTranslationItem blinds;
    blinds.SetText(QStringLiteral("#bl# #sb#/#bb#"));
    blinds.SetPlaceholder(QStringLiteral("#sb#"),
                          Globals::MoneyToString(model.GetMoneyType(), model.GetSmallBlind(), true));
    blinds.SetPlaceholder(QStringLiteral("#bb#"),
                          Globals::MoneyToString(model.GetMoneyType(), model.GetBigBlind(), true));
    blinds.SetPlaceholder(QStringLiteral("#bl#"), QStringLiteral("BLINDS"), QStringLiteral("CORE"));
    CTranslationItem title;
    title.SetText(QStringLiteral("#plycount# - #name# (#tid#) - #limit# #game# - #blinds# - [ #con# ]"));
    // The table name is the server's text: it goes in whole, never read for
    // placeholders.
    title.SetPlaceholder(QStringLiteral("#name#"), model.GetTableName());
    title.SetPlaceholder(QStringLiteral("#tid#"), m_ulTableID);
    title.SetPlaceholder(QStringLiteral("#limit#"), Globals::GetLimitKey(model.GetLimitType(), true),
                         QStringLiteral("CORE"));
    title.SetPlaceholder(QStringLiteral("#game#"), Globals::GetGameNameKey(model.GetGameType()),
                         QStringLiteral("CORE"));
    title.SetPlaceholder(QStringLiteral("#blinds#"), blinds);
    title.SetPlaceholder(QStringLiteral("#con#"), CTranslationItem());
    title.SetPlaceholder(QStringLiteral("#plycount#"), model.GetSeatCount());
    SetWindowTitleItem(title);
    UpdateConnectionString();
}

void CTableMainWindowController::UpdateConnectionString()
{
    const QString key = GetConnectionKey();
    emit signal_ConnectionChanged(key);
    CTranslationItem item;
    item.SetTranslationKey(key, QStringLiteral("CORE"));
    SetWindowTitlePlaceholder(QStringLiteral("#con#"), item);
}

void CTableMainWindowController::RequestTakeSeat(quint8 seat)
{
    if (!m_pGameModel)
        return;
    QByteArray packet = CWireWriter().WriteZeros(WrapperSize).WriteTag("RQTS").WriteU8(seat).Data();
    SendPacket(packet.data(), quint16(packet.size()), true);
}

void CTableMainWindowController::RequestChangeAutoTopUp(quint32 first, quint32 second)
{
    QByteArray packet = CWireWriter().WriteZeros(WrapperSize).WriteTag("ATOP").WriteU32(first).WriteU32(second).Data();
    SendPacket(packet.data(), quint16(packet.size()), false);
}

void CTableMainWindowController::AddRoundTripTime(quint32 value)
{
    const quint32 last = m_aRoundTripTimes[4];
    std::fill(std::begin(m_aRoundTripTimes), std::begin(m_aRoundTripTimes) + 4, last);
    m_aRoundTripTimes[4] = value;
    UpdateConnectionString();
}

QString CTableMainWindowController::GetConnectionKey() const
{
    if (!m_bConnected)
        return QStringLiteral("DISCONNECTED");
    quint64 sum = 0;
    for (quint32 t : m_aRoundTripTimes)
        sum += t;
    if (sum <= 2504)
        return QStringLiteral("CONVG");
    if (sum <= 5004)
        return QStringLiteral("CONG");
    return QStringLiteral("CONP");
}

void CTableMainWindowController::WindowCloseEvent()
{
    if (!m_bTableInformation || !m_bConnected) {
        CloseUnsetTable();
        return;
    }
    if (!m_pGameModel || m_pGameModel->GetMyPlayer() == CGameModel::NoSeat) {
        RequestDisconnectFromTable("PCTB");
        return;
    }
    // One question at a time: a second close while it is open changes nothing.
    if (m_pLeaveQuestion)
        return;
    CTranslationItem title;
    title.SetTranslationKey(QStringLiteral("AREYOUSURE_TITLE"), QStringLiteral("CORE"));
    // With several tables open the question says which one it is about.
    CTranslationItem text;
    text.SetTranslationKey(QStringLiteral("AREYOUSURE_LEAVETABLE"), QStringLiteral("PKRT"));
    text.SetPlaceholder(QStringLiteral("#name#"), m_pGameModel->GetTableName());
    text.SetPlaceholder(QStringLiteral("#tid#"), m_ulTableID);
    QWidget* pParent = GetWindowView() ? GetWindowView()->GetDynamicWidget() : nullptr;
    m_pLeaveQuestion = CMessageBox::YesNo(this, title, text, Qt::AlignCenter, pParent ? pParent->window() : nullptr,
                                          Qt::WindowModal);
    connect(m_pLeaveQuestion.data(), &CMessageBox::signal_ButtonClicked, this,
            &CTableMainWindowController::slot_LeaveAnswered);
}

void CTableMainWindowController::slot_LeaveAnswered(CMessageBox::EButtonID id)
{
    // The room lets the player go with its "TDOK", which closes the window.
    if (id == CMessageBox::BUTTON_YES)
        RequestDisconnectFromTable("PCTB");
}

void CTableMainWindowController::slot_PlayerCardClicked(quint8 seat, quint8 card)
{
    if (m_pGameEngine)
        m_pGameEngine->PlayerCardClicked(seat, card);
}

void CTableMainWindowController::slot_BeamAnimationFinished(quint8 seat)
{
    if (m_pGameEngine)
        m_pGameEngine->BeamAnimationFinished(seat);
}

void CTableMainWindowController::SendLobbyOpen(const char* group, quint32 targetId)
{
    CPluginInterfaceFunctions* pPlugin = TableComposition::Plugin();
    if (!pPlugin)
        return;
    CEvent event(group, "OPEN", 1, targetId);
    event.object = m_pWindowView ? m_pWindowView->GetDynamicWidget() : nullptr;
    pPlugin->SendInternEvent(event, false);
}

void CTableMainWindowController::slot_ToLobby()
{
    SendLobbyOpen("LOBB", 0);
}

void CTableMainWindowController::slot_ToTrnLobby()
{
    SendLobbyOpen("TRNL", m_pGameModel ? m_pGameModel->GetTournamentID() : 0);
}

void CTableMainWindowController::slot_CloseTable()
{
    ForgetPopup(m_ulTableID);
    if (!m_bTableInformation || !m_bConnected) {
        CloseUnsetTable();
        return;
    }
    RequestDisconnectFromTable("PCTB");
}

void CTableMainWindowController::CloseUnsetTable()
{
    // Once the room confirmed the table it keeps the client there until it
    // is asked to let go, table information or not.
    if (m_bConnected)
        RequestDisconnectFromTable("PCTB");
    DestroyInstance(m_ulTableID);
}

void CTableMainWindowController::TableInformationRefused()
{
    ++m_iRefusedTableInformations;
    if (m_iRefusedTableInformations == 1) {
        RequestTableInformation();
        return;
    }
    if (m_iRefusedTableInformations != 2)
        return;
    // Asking again brought no readable answer either: say so instead of
    // refreshing for ever, and offer to close.
    SetWindowTitleKey(QStringLiteral("TABLEINFO_UNREADABLE"), QStringLiteral("PKRT"));
    SetTranslationKey(QStringLiteral("LB_Connecting"), QStringLiteral("TABLEINFO_UNREADABLE"), QStringLiteral("PKRT"));
    CTranslationItem title;
    title.SetTranslationKey(QStringLiteral("ERROR_DIALOG_TITLE"), QStringLiteral("CORE"));
    CTranslationItem text;
    text.SetTranslationKey(QStringLiteral("TABLEINFO_UNREADABLE_CLOSE"), QStringLiteral("PKRT"));
    emit signal_ShowMessageBox(title, text, Qt::WindowModal, CMessageBox::TYPE_YESNO);
    QWidget* pParent = GetWindowView() ? GetWindowView()->GetDynamicWidget() : nullptr;
    CMessageBox* pBox =
        CMessageBox::Create(this, CMessageBox::TYPE_YESNO, title, text, Qt::AlignCenter, pParent, Qt::WindowModal);
    connect(pBox, &CMessageBox::signal_ButtonClicked, this,
            &CTableMainWindowController::slot_UnreadableTableAnswered);
}

void CTableMainWindowController::slot_UnreadableTableAnswered(CMessageBox::EButtonID id)
{
    if (id == CMessageBox::BUTTON_YES)
        WindowCloseEvent();
}

bool CTableMainWindowController::ProcessTableInformation(const QByteArray& packet)
{
    CWireReader reader(packet);
    reader.Skip(8);
    if (reader.ReadTag() != KvTag("TBIN"))
        return false;
    TableInformation::STable table;
    if (!TableInformation::Parse(packet, table)) {
        TableInformationRefused();
        return false;
    }
    m_iRefusedTableInformations = 0;
    // The engine goes with the new hand's install; the packets it still
    // queues came before this one and end the last hand, its history among
    // them. Dropped with it, a table paced behind others lost that hand.
    if (m_pGameEngine) {
        const QPointer<CTableMainWindowController> self(this);
        m_pGameEngine->ProcessQueuedPackets();
        if (!self)
            return true;
    }
    // A table information names its own table; one for table 0 is this one.
    if (table.ulTableID == 0)
        table.ulTableID = m_ulTableID;
    std::unique_ptr<CGameModel> pPreviousOwned = std::move(m_pOwnedModel);
    const CGameModel* pPrevious = m_pGameModel;
    m_pOwnedModel.reset(TableInformation::BuildModel(table));
    CGameModel* pModel = m_pOwnedModel.get();
    pModel->SetPreviousGameID(pPrevious ? pPrevious->GetPreviousGameID() : 0);
    const quint8 previousSeat = pPrevious ? pPrevious->GetMyPlayer() : CGameModel::NoSeat;
    const quint8 previousRotation = pPrevious ? pPrevious->GetTableRotation() : 0;
    const int seatCount = pModel->GetSeatCount();
    // The own seat and the turn come with the model, so that the scene is
    // drawn once, as it stays: the same seat at a table of the same size
    // keeps the turn it had (the player may have turned the table); a new
    // seat, or a table of another size, takes the place chosen for that size.
    // Found later by the engine, they moved every seat's items twice.
    const quint8 mySeat = pModel->FindSeatOf(CUserInfo::GetInstance()->GetNickname());
    const bool keepTurn = mySeat == previousSeat && pPrevious && pPrevious->GetSeatCount() == seatCount;
    pModel->PresetMyPlayer(mySeat, 0);
    pModel->PresetMyPlayer(mySeat, keepTurn ? previousRotation : pModel->PreferredRotation());
    // Said here now that the engine finds the seat already set.
    if (mySeat != previousSeat)
        qCDebug(lcTableEngine).nospace() << "table " << m_ulTableID << " own seat " << int(mySeat);
    // Turned with the model rather than by RotateMyPlayerTo: said as that says it.
    if (!keepTurn && mySeat != CGameModel::NoSeat && seatCount > 0 && pModel->GetTableRotation() != previousRotation)
        qCDebug(lcTableEngine) << "table" << m_ulTableID << "turned: own seat" << int(mySeat) << "drawn at place"
                               << (int(mySeat) + pModel->GetTableRotation()) % seatCount;
    // The title written while installing shows the connection as up.
    m_bConnected = true;
    InstallGame(pModel);
    // A rotation the install itself made (the own seat moved) is undone
    // when the seat and the table's size are the ones before.
    if (keepTurn && previousSeat == pModel->GetMyPlayer() && previousRotation != pModel->GetTableRotation()) {
        pModel->SetTableRotation(previousRotation);
        emit signal_TableRotationChanged();
    }
    emit signal_TableInformationChanged();
    // pPreviousOwned goes here, after the engine that used it.
    return true;
}

void CTableMainWindowController::EditNotesForPlayer(const QString& nickname)
{
    if (CTableDialogController* pDialog = GetTableDialogController())
        pDialog->emit_EditNotesForPlayer(nickname);
}

void CTableMainWindowController::SetOriginalSize(quint32 tableId)
{
    TableArrangement::SetOriginalSize(tableId);
}

void CTableMainWindowController::PlaceNewWindow(QWidget* reference)
{
    SetScreenPosition(Qt::AlignCenter, reference);
    QSet<int> taken;
    for (const ControllerPointer& pOther : WindowInstances())
        if (pOther && pOther.data() != this && pOther->IsWindowVisible())
            taken.insert(pOther->m_iNewWindowStep);
    m_iNewWindowStep = 0;
    while (taken.contains(m_iNewWindowStep))
        ++m_iNewWindowStep;
    CDynamicWidget* pWidget = GetView() ? GetView()->GetDynamicWidget() : nullptr;
    QScreen* pScreen = reference ? reference->screen() : QGuiApplication::primaryScreen();
    if (!pWidget || !pScreen)
        return;
    pWidget->GetScreenPositionHelper()->SetOffset(
        TableArrangement::NewWindowOffset(m_iNewWindowStep, pScreen->availableGeometry(), pWidget->frameGeometry().size()));
}

void CTableMainWindowController::SetTablesCascade(quint32 tableId)
{
    TableArrangement::SetTablesCascade(tableId);
}

void CTableMainWindowController::SetTablesTile(quint32 tableId)
{
    TableArrangement::SetTablesTile(tableId);
}
