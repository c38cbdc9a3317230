/*
 * Feeds the user's nickname, balances and points into the labels and passes button clicks on to
 * CPokerLobbyInterface. The constructor settles once which controls are visible, then connects the
 * signals of CUserInfo and calls the same slots itself for the first values. The login state also
 * drives m_TReloadCashier, which asks for cashier information at the configured interval while the
 * user is logged in.
 */
#include "CLobbyUserInfoModel.h"

#include "CCasinoInfo.h"
#include "CConfig.h"
#include "CLobbyIF.h"
#include "CPokerLobbyInterface.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"

CLobbyUserInfoModel::CLobbyUserInfoModel(QObject* parent) : CLobbyUserInfoDataModel(parent)
{
    const CConfig* pConfig = CConfig::GetInstance();
    const bool playMoneyOnly = CCasinoInfo::GetInstance()->IsPlaymoneyOnly();
    const bool points = pConfig->GetPokerPoints();
    // A button without a configured link would have no page to open, so it stays hidden.
    m_PB_SignUp.SetVisible(!pConfig->GetLinkSignUp().isEmpty());
    m_PB_Cashier.SetVisible(!pConfig->GetLinkCashier().isEmpty());
    m_LB_PokerPointsHeader.SetVisible(points && !playMoneyOnly);
    m_LB_PokerPointsValue.SetVisible(points && !playMoneyOnly);
    // In a play-money-only casino play points show whenever points are on, and poker points never
    // do. Elsewhere poker points show whenever points are on, and play points need the play-money
    // balance switched on as well.
    const bool playPoints = points && (playMoneyOnly || pConfig->GetShowPlaymoneyBalance());
    m_LB_PlayPointsHeader.SetVisible(playPoints);
    m_LB_PlayPointsValue.SetVisible(playPoints);
    m_LB_RealMoneyHeader.SetVisible(!playMoneyOnly);
    m_LB_RealMoneyValue.SetVisible(!playMoneyOnly);

    CUserInfo* pUser = CUserInfo::GetInstance();
    connect(pUser, &CUserInfo::signal_LoginStateChanged, this, &CLobbyUserInfoModel::slot_LoginStateChanged);
    connect(pUser, &CUserInfo::signal_PlayMoneyChanged, this, &CLobbyUserInfoModel::slot_PlayMoneyChanged);
    connect(pUser, &CUserInfo::signal_RealMoneyChanged, this, &CLobbyUserInfoModel::slot_RealMoneyChanged);
    connect(pUser, &CUserInfo::signal_PointsRMChanged, this, &CLobbyUserInfoModel::slot_PointsRMChanged);
    connect(pUser, &CUserInfo::signal_PointsPMChanged, this, &CLobbyUserInfoModel::slot_PointsPMChanged);
    // Connected before the first slot_LoginStateChanged below, which may already start the timer.
    connect(&m_TReloadCashier, &QTimer::timeout, this, &CLobbyUserInfoModel::slot_ReloadCashier);

    // The signals report changes only. If the user is already logged in when this model is made,
    // this call sets the nickname and starts the timer.
    slot_LoginStateChanged(pUser->IsLoggedIn());
    slot_PlayMoneyChanged(pUser->GetPlayMoney());
    slot_RealMoneyChanged(pUser->GetRealMoney());
    slot_PointsRMChanged(pUser->GetPointsRM());
    slot_PointsPMChanged(pUser->GetPointsPM());
}

// The timer is a member: it stops as the model goes.
CLobbyUserInfoModel::~CLobbyUserInfoModel() = default;

void CLobbyUserInfoModel::slot_BuddyListClicked()
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    if (!pLobby)
        return;
    CLobbyIF* pWindow = pLobby->GetLobbyIF();
    pLobby->OpenBuddyList(pWindow ? pWindow->GetWidget() : nullptr);
}

void CLobbyUserInfoModel::slot_CashierClicked()
{
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->OpenWebPage(CConfig::GetInstance()->GetLinkCashier(), false);
}

void CLobbyUserInfoModel::slot_LoginClicked()
{
    // A click may arrive when the login has already gone through; no second dialog opens then.
    if (CUserInfo::GetInstance()->IsLoggedIn())
        return;
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->OpenLoginDialog();
}

void CLobbyUserInfoModel::slot_SignUpClicked()
{
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->OpenWebPage(CConfig::GetInstance()->GetLinkSignUp(), false);
}

// Starting a running timer restarts it, so a repeated login report begins a new interval. The
// first request comes after one full interval, not at login.
void CLobbyUserInfoModel::slot_LoginStateChanged(bool loggedIn)
{
    if (loggedIn) {
        const int seconds = CConfig::GetInstance()->GetCashierReload();
        // A reload of 0 or less asks nothing; the bound keeps the product
        // within the timer's range.
        if (seconds > 0) {
            m_TReloadCashier.setSingleShot(false);
            // Seconds become milliseconds: 90 gives 90000. Anything above a day counts as 86400
            // seconds, so the product is at most 86400000; unbounded, 3000000 seconds would
            // overflow a 32-bit int.
            m_TReloadCashier.start(qMin(seconds, 24 * 3600) * 1000);
        } else {
            // A timer left running from an earlier report must end if the reload is now switched
            // off.
            m_TReloadCashier.stop();
        }
        m_LB_Nickname.SetText(CUserInfo::GetInstance()->GetNickname());
    } else {
        m_TReloadCashier.stop();
        m_LB_Nickname.SetText(QString());
    }
}

void CLobbyUserInfoModel::slot_RealMoneyChanged(GlobalDefines::MoneyValue value)
{
    // The signal brings the amount alone. The currency is read at this moment, so CUserInfo must
    // have it set before it reports the amount.
    m_LB_RealMoneyValue.SetText(Globals::MoneyToString(CUserInfo::GetInstance()->GetAccountCurrency(), value, true));
}

void CLobbyUserInfoModel::slot_PlayMoneyChanged(GlobalDefines::MoneyValue value)
{
    m_LB_PlayMoneyValue.SetText(Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, value, true));
}

void CLobbyUserInfoModel::slot_PointsRMChanged(GlobalDefines::MoneyValue value)
{
    m_LB_PokerPointsValue.SetText(Globals::MoneyToString(GlobalDefines::MONEYTYPE_POINTS, value, true));
}

void CLobbyUserInfoModel::slot_PointsPMChanged(GlobalDefines::MoneyValue value)
{
    // Both kinds of points are formatted with the same money type; only the label tells them
    // apart.
    m_LB_PlayPointsValue.SetText(Globals::MoneyToString(GlobalDefines::MONEYTYPE_POINTS, value, true));
}

void CLobbyUserInfoModel::slot_ReloadCashier()
{
    // Without the interface this tick does nothing, and the timer tries again at the next one.
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->RequestCashierInformation();
}
