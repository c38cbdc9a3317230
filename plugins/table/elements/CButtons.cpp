#include "CButtons.h"

#include "CButton.h"
#include "CGameModel.h"
#include "CHandHistoryModel.h"
#include "CHandHistoryWindowController.h"
#include "COptionsDialogManager.h"
#include "CPluginInterfaceFunctions.h"
#include "CUserInfo.h"
#include "CWireWriter.h"
#include "Singleton.h"
#include "TableComposition.h"
#include "TableElementHelpers.h"

namespace {

const QString s_strMenu = QStringLiteral("container.more.menu");

quint8 MoneyTypeCode(GlobalDefines::MoneyType type)
{
    switch (type) {
    case GlobalDefines::MONEYTYPE_EURO: return 4;
    case GlobalDefines::MONEYTYPE_DOLLAR: return 2;
    case GlobalDefines::MONEYTYPE_PLAY: return 1;
    default: return 0;
    }
}

quint8 LimitTypeCode(GlobalDefines::LimitType type)
{
    switch (type) {
    case GlobalDefines::LT_FIXED_LIMIT: return 4;
    case GlobalDefines::LT_POT_LIMIT: return 2;
    case GlobalDefines::LT_NO_LIMIT: return 1;
    default: return 0;
    }
}

} // namespace

CButtons::CButtons(QObject* parent, CTableCustomView* view) : CTableElement(parent, view)
{
    const QString core = QStringLiteral("CORE");
    const QString pkrt = QStringLiteral("PKRT");
    m_pLeaveTable = MakeButton(QStringLiteral("leavetable"), QStringLiteral("LEAVETABLE"), core,
                               &CButtons::slot_ButtonLeaveTable, false);
    m_pMore = MakeButton(QStringLiteral("more"), QStringLiteral("TABLE_MENU_MORE"), pkrt, &CButtons::slot_ButtonMore,
                         true);
    m_pMore->SetCheckable(true);
    m_pOptions = MakeButton(QStringLiteral("moremenu.options"), QStringLiteral("MENU_OPTIONS"), core,
                            &CButtons::slot_MoreOptions, true);
    m_pToLobby = MakeButton(QStringLiteral("moremenu.tolobby"), QStringLiteral("GOTOLOBBY"), core,
                            &CButtons::slot_MoreToLobby, true);
    m_pToTrnLobby = MakeButton(QStringLiteral("moremenu.totrnlobby"), QStringLiteral("TOURN_LOBBY"), core,
                               &CButtons::slot_MoreToTrnLobby, true);
    m_pHandHistory = MakeButton(QStringLiteral("moremenu.handhistory"), QStringLiteral("HANDHISTORYBUTTON"), pkrt,
                                &CButtons::slot_MoreHandhistory, true);
    m_pRebuy = MakeButton(QStringLiteral("moremenu.rebuy"), QStringLiteral("REBUY"), core, &CButtons::slot_MoreRebuy,
                          true);
    m_pDeposit = MakeButton(QStringLiteral("moremenu.deposit"), QStringLiteral("DEPOSIT"), core,
                            &CButtons::slot_MoreDeposit, true);
    m_pSitOnSimilar = MakeButton(QStringLiteral("moremenu.sitonsimilar"), QStringLiteral("SITONSIMILAR"), core,
                                 &CButtons::slot_MoreSitOnSimilar, true);
    m_MenuBackground.Init(view, QStringLiteral("more.menu.bg"));
    m_AutoHide.setSingleShot(true);
    m_AutoHide.setInterval(MenuAutoHideMs);
    connect(&m_AutoHide, &QTimer::timeout, this, &CButtons::slot_TimerAutoHide);
    SetMoreMenuVisible(false);
}

CButtons::~CButtons() = default;

CButton* CButtons::MakeButton(const QString& type, const QString& key, const QString& area,
                              void (CButtons::*slot)(), bool inMenu)
{
    auto* button = new CButton(this, GetView());
    button->SetButtonType(type);
    button->SetTranslationKey(key, area);
    connect(button, &CSceneControl::signal_Clicked, this, slot);
    if (inMenu) {
        connect(button, &CSceneControl::signal_HoverEvent, this, &CButtons::slot_HoverEvent);
        m_lstMenu << button;
    }
    return button;
}

quint32 CButtons::TableID() const
{
    CGameModel* model = GetGameModel();
    return model ? model->GetTableID() : 0;
}

void CButtons::UpdateItem()
{
    UpdateButtons();
    SetMoreMenuVisible(false);
}

void CButtons::UpdateButtons()
{
    CGameModel* model = GetGameModel();
    // Also runs while the windows go at shutdown, after the user was released.
    const CUserInfo* user = Singletons::IfExisting<CUserInfo>();
    const bool loggedIn = user && user->IsLoggedIn();
    bool tournament = false;
    bool replay = true;
    bool seated = false;
    bool history = true;
    if (model) {
        tournament = model->GetTournamentID() != 0;
        replay = model->IsHandHistory();
        seated = model->GetMyPlayer() != CGameModel::NoSeat;
        history = CHandHistoryModel::HasGames(model->GetTableID());
    }
    // In the hand-history window the button closes that window only.
    m_pLeaveTable->SetTranslationKey(model && replay ? QStringLiteral("CLOSE") : QStringLiteral("LEAVETABLE"),
                                     QStringLiteral("CORE"));
    m_pMore->SetVisible(!replay);
    m_pOptions->SetVisible(!replay);
    m_pToLobby->SetVisible(!replay && !tournament);
    m_pToTrnLobby->SetVisible(!replay && tournament);
    m_pHandHistory->SetVisible(!replay);
    m_pHandHistory->SetEnabled(history);
    m_pRebuy->SetVisible(!replay);
    m_pRebuy->SetEnabled(seated);
    m_pDeposit->SetVisible(!replay);
    m_pDeposit->SetEnabled(loggedIn);
    m_pSitOnSimilar->SetVisible(!replay && !tournament);
    m_pSitOnSimilar->SetEnabled(loggedIn);
}

bool CButtons::IsMoreMenuOpen() const
{
    return m_pMore->IsChecked();
}

void CButtons::SetMoreMenuVisible(bool visible)
{
    m_AutoHide.stop();
    // Scripts that click the menu's entries wait for this line.
    if (visible)
        qCDebug(lcTableScene) << "table" << TableID() << "more menu open";
    TableElementHelpers::SetContainerVisible(m_MenuBackground, s_strMenu, visible);
    m_pMore->SetChecked(visible);
}

void CButtons::slot_ButtonLeaveTable()
{
    emit signal_LeaveTable();
}

void CButtons::slot_ButtonMore()
{
    SetMoreMenuVisible(m_pMore->IsChecked());
}

void CButtons::slot_MoreOptions()
{
    COptionsDialogManager::Show(GetView());
}

void CButtons::slot_MoreToLobby()
{
    emit signal_ToLobby();
}

void CButtons::slot_MoreToTrnLobby()
{
    emit signal_ToTrnLobby();
}

void CButtons::slot_MoreHandhistory()
{
    CGameModel* model = GetGameModel();
    if (!model || !CHandHistoryModel::HasGames(model->GetTableID()))
        return;
    CHandHistoryWindowController::GetInstance(model->GetTableID())->ShowGameID(0);
}

void CButtons::slot_MoreRebuy()
{
    if (GetGameModel())
        TableComposition::RequestRebuy(TableID());
}

void CButtons::slot_MoreDeposit()
{
    if (CPluginInterfaceFunctions* plugin = TableComposition::Plugin())
        plugin->OpenWebPage(WebLinks::Deposit, false);
}

QByteArray CButtons::SitOnSimilarPayload(const CGameModel& model, quint8 playerRating)
{
    CWireWriter writer;
    writer.WriteTag("TQSR")
        .WriteU16(quint16(model.GetGameType()))
        .WriteU8(MoneyTypeCode(model.GetMoneyType()))
        .WriteU8(LimitTypeCode(model.GetLimitType()))
        .WriteU8(model.GetSeatCount())
        .WriteU8(playerRating)
        .WriteU32(model.GetStakesLow());
    return writer.Data();
}

void CButtons::slot_MoreSitOnSimilar()
{
    CGameModel* model = GetGameModel();
    CPluginInterfaceFunctions* plugin = TableComposition::Plugin();
    if (!model || !plugin)
        return;
    const QByteArray payload = SitOnSimilarPayload(*model, CUserInfo::GetInstance()->GetPlayerRating());
    plugin->SendToServer("LOBB", 0, model->GetTableID(), payload.constData(), payload.size(), true);
}

void CButtons::slot_HoverEvent()
{
    if (!IsMoreMenuOpen())
        return;
    bool inMenu = false;
    for (CButton* button : qAsConst(m_lstMenu))
        inMenu = inMenu || button->IsHovered();
    if (inMenu)
        m_AutoHide.stop();
    else
        m_AutoHide.start();
}

void CButtons::slot_TimerAutoHide()
{
    SetMoreMenuVisible(false);
}
