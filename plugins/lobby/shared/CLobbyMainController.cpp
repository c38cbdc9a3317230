/*
 * Runs the lobby window's texts, clicks and closing. Signals from the game lists, the user, the
 * clock and the casino information end in slots that set named texts or emit signal_ShowInfoArea,
 * while events enter through ProcessEvents, which updates the user's waiting lists and passes them
 * on. The constructor connects the lists and the login state; Init connects the clock and the
 * room's figures and gives the texts their first values.
 */
#include "CLobbyMainController.h"

#include "CCasinoInfo.h"
#include "CCasinoTime.h"
#include "CDynamicWidget.h"
#include "CGameListsController.h"
#include "CLobbyPacketController.h"
#include "CTrnLobbyController.h"
#include "CWebSessionHandler.h"
#include "CWireReader.h"
#include "LobbyLog.h"
#include "CLobbyDlgController.h"
#include "CPokerLobbyInterface.h"
#include "CUiViewController.h"
#include "CUserInfo.h"
#include "Tags.h"

namespace {
const QString Area = QStringLiteral("CORE");
}

CLobbyMainController::CLobbyMainController(QObject* parent) : CUiController(parent)
{
    // The lists have to exist by now: without them the clicks stay unconnected, as nothing
    // connects them later.
    if (CGameListsController* pLists = CGameListsController::GetInstance()) {
        connect(pLists, &CGameListsController::signal_TableClicked, this, &CLobbyMainController::slot_TableClicked);
        connect(pLists, &CGameListsController::signal_SNGClicked, this, &CLobbyMainController::slot_SNGClicked);
        connect(pLists, &CGameListsController::signal_TournamentClicked, this,
                &CLobbyMainController::slot_TournamentClicked);
        connect(pLists, &CGameListsController::signal_BeamClicked, this, &CLobbyMainController::slot_BeamClicked);
    }
    connect(CUserInfo::GetInstance(), &CUserInfo::signal_LoginStateChanged, this,
            &CLobbyMainController::slot_LoginStateChanged);
}

CLobbyMainController::~CLobbyMainController() = default;

void CLobbyMainController::Init()
{
    // These are plain connections, so a second Init would make each slot run twice per signal.
    connect(CCasinoTime::GetInstance(), &CCasinoTime::signal_TimeChanged, this,
            &CLobbyMainController::slot_TimeChanged);
    connect(CCasinoInfo::GetInstance(), &CCasinoInfo::signal_BadBeatJackpotCurrencyChanged, this,
            &CLobbyMainController::slot_BadBeatJackpotChanged);
    connect(CCasinoInfo::GetInstance(), &CCasinoInfo::signal_BadBeatJackpotChanged, this,
            &CLobbyMainController::slot_BadBeatJackpotChanged);

    SetTranslationKey(QStringLiteral("LB_PlayerCountText"), QStringLiteral("PLAYERS"), Area);
    SetTranslationKey(QStringLiteral("LB_TableCountText"), QStringLiteral("TABLES"), Area);
    SetTranslationKey(QStringLiteral("LB_TournamentCountText"), QStringLiteral("TOURNAMENTS"), Area);
    // These stay blank until their slots run: counts, date and time with the first
    // slot_TimeChanged, the nickname with slot_LoginStateChanged.
    for (const char* name :
         {"LB_PlayerCount", "LB_TableCount", "LB_TournamentCount", "LB_CurrentDate", "LB_CurrentTime", "LB_Nickname"})
        SetTranslationText(QLatin1String(name), QString());
    SetTranslationKey(QStringLiteral("PB_LoginLogout"), QStringLiteral("LOGIN_LOGIN"), Area);
    SetTranslationKey(QStringLiteral("PB_Login"), QStringLiteral("LOGIN_LOGIN"), Area);
    SetTranslationKey(QStringLiteral("PB_Logout"), QStringLiteral("LOGOUT"), Area);
    slot_BadBeatJackpotChanged();
}

void CLobbyMainController::UpdateElements()
{
    slot_LoginStateChanged();
    slot_BadBeatJackpotChanged();
}

void CLobbyMainController::slot_TimeChanged()
{
    // The counts are read afresh at each clock signal, so a new count shows with the next one.
    const CCasinoInfo* pInfo = CCasinoInfo::GetInstance();
    // No count until the room's first: "0 Tables" is a claim about the room.
    const auto count = [pInfo](quint32 value) { return pInfo->AreCountsKnown() ? QString::number(value) : QString(); };
    SetTranslationText(QStringLiteral("LB_PlayerCount"), count(pInfo->GetPokerPlayerCount()));
    SetTranslationText(QStringLiteral("LB_TableCount"), count(pInfo->GetPokerTableCount()));
    SetTranslationText(QStringLiteral("LB_TournamentCount"), count(pInfo->GetPokerTournamentCount()));
    SetTranslationText(QStringLiteral("LB_CurrentTime"), CCasinoTime::GetInstance()->GetTimeString());
    SetTranslationText(QStringLiteral("LB_CurrentDate"), CCasinoTime::GetInstance()->GetDateString());
}

void CLobbyMainController::slot_BadBeatJackpotChanged()
{
    SetTranslationText(QStringLiteral("LB_BadBeatJackpotValue"), CCasinoInfo::GetInstance()->BadBeatJackpotToString());
}

void CLobbyMainController::slot_LoginStateChanged()
{
    // One button serves both ways and changes its label with the state, while PB_Login and
    // PB_Logout keep the labels from Init.
    const CUserInfo* pUser = CUserInfo::GetInstance();
    if (pUser->IsLoggedIn())
        SetTranslationKey(QStringLiteral("PB_LoginLogout"), QStringLiteral("LOGOUT"), Area);
    else
        SetTranslationKey(QStringLiteral("PB_LoginLogout"), QStringLiteral("LOGIN_LOGIN"), Area);
    SetTranslationText(QStringLiteral("LB_Nickname"), pUser->GetNickname());
}

bool CLobbyMainController::ProcessEvents(CEvent event)
{
    // Returning false leaves the event unhandled here; only these three tags concern the lobby
    // window.
    const quint32 tag = event.Tag2();
    if (tag != KvTag("PWLS") && tag != KvTag("JWLR") && tag != KvTag("LWLR"))
        return false;
    // The selected-table model has seen the event already and told the
    // player of a refusal; the window's panels only follow it.
    ProcessWaitingListReply(event.data);
    ForwardEvent(event);
    return true;
}

void CLobbyMainController::ProcessWaitingListReply(const QByteArray& data)
{
    // The record is a tag, a table number and a result tag. "JWLR", 812, "OKAY" puts table 812 on
    // the user's waiting list, and the same with "LWLR" takes it off. A "PWLS" event ends at the
    // tag check and is only forwarded.
    CWireReader reader(data);
    const quint32 tag = reader.ReadTag();
    if (tag != KvTag("JWLR") && tag != KvTag("LWLR"))
        return;
    const quint32 tableID = reader.ReadU32();
    const quint32 result = reader.ReadTag();
    // One check after all three reads is enough, as long as it stands before the values are used:
    // a short record must not change the lists.
    if (!reader.IsOk()) {
        qCWarning(lcLobby) << "dropping a waiting-list answer of" << data.size() << "bytes: not a whole record";
        return;
    }
    // A refusal changes nothing in the user's lists.
    if (result != KvTag("OKAY"))
        return;
    if (tag == KvTag("JWLR"))
        CUserInfo::GetInstance()->AddWaitingListTable(tableID, 1);
    else
        CUserInfo::GetInstance()->RemoveWaitingListTable(tableID);
}

void CLobbyMainController::slot_TableClicked(quint32 tableID, bool doubleclicked)
{
    // A double click opens the table that the lists hold as selected; tableID goes only into the
    // signal. A single click just labels the button.
    if (doubleclicked) {
        CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
        CGameListsController* pLists = CGameListsController::GetInstance();
        if (pLobby && pLists)
            pLobby->OpenTable(pLists->GetCurrentSelectedIdentifier(), GetWidget());
    } else {
        SetTranslationKey(QStringLiteral("PB_GoToTable"), QStringLiteral("TRN_BUTTON_VIEWTABLE"), Area);
    }
    // The click types are 1 for a table, 2 for a sit-and-go or tournament and 3 for a beam, and
    // signal_ShowInfoArea carries the same number.
    m_iLastClickedType = 1;
    // Zero is passed because no tournament is selected now.
    CTrnLobbyController::ShowTournamentInfo(0);
    emit signal_ShowInfoArea(1, tableID);
}

void CLobbyMainController::slot_SNGClicked(quint32 sngID, bool doubleclicked)
{
    // A double click opens the tournament and leaves the summary text and button label as they
    // are; a single click fills them in.
    if (doubleclicked) {
        CTrnLobbyController::OpenTournament(sngID, GetWidget());
    } else {
        SetTranslationKey(QStringLiteral("PB_GoToTable"), QStringLiteral("TOURNAMENTINFO"), Area);
        if (CGameListsController* pLists = CGameListsController::GetInstance())
            SetTranslationItem(QStringLiteral("TE_TournamentInfo"), pLists->GetInfoString(sngID));
        CTrnLobbyController::ShowTournamentInfo(sngID);
    }
    m_iLastClickedType = 2;
    emit signal_ShowInfoArea(2, sngID);
}

void CLobbyMainController::slot_TournamentClicked(quint32 tournID, bool doubleclicked)
{
    // Tournaments share the whole path, so they too are reported as type 2.
    slot_SNGClicked(tournID, doubleclicked);
}

void CLobbyMainController::slot_BeamClicked(quint32 beamID, bool doubleclicked)
{
    // The request goes out on a double click only, but the information area follows either kind of
    // click.
    if (doubleclicked)
        CLobbyPacketController::RequestBeamInfo(beamID);
    m_iLastClickedType = 3;
    CTrnLobbyController::ShowTournamentInfo(0);
    emit signal_ShowInfoArea(3, beamID);
}

void CLobbyMainController::slot_RequestWebSessionID(QString url, quint32 identifier)
{
    CWebSessionHandler::GetInstance()->RequestWebSessionForLink(url, identifier);
}

void CLobbyMainController::ConnectionEstablished(quint16 count)
{
    // Only a count of 1 brings the window up; with any other count it stays as it is.
    if (count != 1)
        return;
    ShowWindow(true);
    PopupWindow();
}

void CLobbyMainController::LoginFailed(QString) {}

QWidget* CLobbyMainController::GetWidget()
{
    // Null until there is a view, so the callers may pass on a null parent.
    return m_pView ? m_pView->GetDynamicWidget() : nullptr;
}

QWidget* CLobbyMainController::GetInfoWidget()
{
    return nullptr;
}

void CLobbyMainController::Show(QWidget* parent)
{
    // Placed before it is shown, so that it does not appear elsewhere and then jump.
    SetScreenPosition(Qt::AlignCenter, parent);
    ShowWindow(true);
    PopupWindow();
}

void CLobbyMainController::slot_PushButtonClicked(QString identifier)
{
    // The logo is handled here alone; every other button goes to the base class.
    if (identifier == QLatin1String("PB_CasinoLogo")) {
        if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
            pLobby->OpenWebPage(WebLinks::Website, false);
        return;
    }
    CUiController::slot_PushButtonClicked(identifier);
}

void CLobbyMainController::slot_Logout()
{
    // Logging out takes the same way as closing the window, so the user gets the same question.
    WindowCloseEvent();
}

void CLobbyMainController::WindowCloseEvent()
{
    // Closing the lobby ends the client, so it asks first.
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->GetDlgController()->ShowCloseMessageBox(GetWidget());
}
