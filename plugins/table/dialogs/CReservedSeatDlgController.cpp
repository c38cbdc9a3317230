/*
 * Offers the player a reserved seat for a limited time and carries out the answer. An offer record
 * fills the texts and starts the countdown, whose ticks refresh the seconds and bring back a
 * dialog the player has put aside. Take, Leave, the end of the countdown and closing the window
 * all pass through Close, which lets the first of them through and turns the rest away. Taking
 * connects to the seat, leaving or running out sends a waiting-list message, and closing the
 * window sends nothing.
 */
#include "CReservedSeatDlgController.h"

#include "BuyInRecords.h"
#include "CPluginInterfaceFunctions.h"
#include "CReservedSeatDlgViewController.h"
#include "CTranslationItem.h"
#include "EngineLog.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "PlayerActions.h"
#include "TableComposition.h"

namespace {
// Think hides the dialog only while this many seconds and more are left.
constexpr unsigned int ThinkLeastSeconds = 6;
// The dialog comes back when fewer are left than this ...
constexpr unsigned int ThinkReturnBelow = 5;
// ... or once this many seconds went by since Think.
constexpr unsigned int ThinkPause = 6;

CTranslationItem ReservedSeatKey(const char* key, const char* area)
{
    CTranslationItem item;
    item.SetTranslationKey(QLatin1String(key), QLatin1String(area));
    return item;
}
} // namespace

CReservedSeatDlgController::CReservedSeatDlgController(QObject* parent) : CUiController(parent)
{
    m_pView = new CReservedSeatDlgViewController(this);
    m_CountDown.SetType(GlobalDefines::CST_Seconds);
    connect(&m_CountDown, &CCountDown::signal_CountDownChanged, this,
            &CReservedSeatDlgController::slot_CountDownChanged);
    connect(&m_CountDown, &CCountDown::signal_CountDownFinished, this,
            &CReservedSeatDlgController::slot_CountDownFinished);
    // Init has to come before UpdateElements: it attaches the view and sets the countdown label's
    // text key, into which UpdateElements then puts the seconds.
    Init();
    UpdateElements();
}

CReservedSeatDlgController::~CReservedSeatDlgController() = default;

void CReservedSeatDlgController::Init()
{
    if (!m_pView)
        return;
    m_pView->Init();
    SetView(m_pView);
    SetWindowTitleKey(QStringLiteral("SRSV"), QStringLiteral("PKRT"));
    static const struct
    {
        const char* widget;
        const char* key;
    } Texts[] = {
        {"PB_Take", "RESSEATDLG_TAKESEAT"},         {"PB_Think", "RESSEATDLG_THINK"},
        {"PB_Leave", "RESSEATDLG_TAKEOFFLIST"},     {"LB_Countdown", "RESSEATDLG_TIME"},
        {"LB_HeaderText", "RESSEATDLG_SEATONTABLE"},
    };
    for (const auto& text : Texts)
        SetTranslationKey(QLatin1String(text.widget), QLatin1String(text.key), QStringLiteral("PKRT"));
}

CReservedSeatDlgViewController* CReservedSeatDlgController::GetReservedSeatView() const
{
    return m_pView;
}

// Returns false for an unreadable record or once the dialog is answered. The record is read into a
// local first, so a rejected one leaves the current offer and its countdown as they were. A
// further valid record refills the dialog and restarts the time.
bool CReservedSeatDlgController::ProcessReservedSeatAvailable(const QByteArray& record)
{
    BuyInRecords::SReservedSeatOffer offer;
    if (m_bAnswered || !BuyInRecords::Read(record, offer))
        return false;
    m_ulTableID = offer.tableId;
    m_ucSeat = offer.seat;
    // The server's name, shown as it came.
    SetTranslationText(QStringLiteral("LB_TableName"), offer.tableName);

    CTranslationItem game;
    game.SetText(QStringLiteral("#L# #G#"));
    const QString limitKey = Globals::GetLimitKey(QChar::fromLatin1(offer.limit), true);
    // Without a limit key the placeholder is replaced by empty text, so the raw "#L#" does not
    // show in front of the game's name.
    if (limitKey.isEmpty())
        game.SetPlaceholder(QStringLiteral("#L#"), QString());
    else
        game.SetPlaceholder(QStringLiteral("#L#"), ReservedSeatKey(limitKey.toLatin1().constData(), "CORE"));
    game.SetPlaceholder(QStringLiteral("#G#"),
                        ReservedSeatKey(Globals::GetGameNameKey(offer.gameTag).toLatin1().constData(), "CORE"));
    SetTranslationItem(QStringLiteral("LB_GameType"), game);

    // Decides which pair of amounts is shown. With a small blind of 50, a lower stake of 100 and
    // an upper stake of 200, a fixed-limit table shows 100 and 200 as stakes, any other limit 50
    // and 100 as blinds. The lower stake thus doubles as the big blind.
    const bool fixedLimit = Globals::GetLimitType(offer.limit) == GlobalDefines::LT_FIXED_LIMIT;
    CTranslationItem stakes;
    stakes.SetText(QStringLiteral("#text# #v1# / #v2#"));
    stakes.SetPlaceholder(QStringLiteral("#text#"), ReservedSeatKey(fixedLimit ? "STAKES" : "BLINDS", "CORE"));
    stakes.SetPlaceholder(QStringLiteral("#v1#"), Globals::MoneyToString(offer.money, fixedLimit ? offer.lowerStake
                                                                                                   : offer.smallBlind,
                                                                         true));
    stakes.SetPlaceholder(QStringLiteral("#v2#"), Globals::MoneyToString(offer.money, fixedLimit ? offer.upperStake
                                                                                                   : offer.lowerStake,
                                                                         true));
    SetTranslationItem(QStringLiteral("LB_Stakes"), stakes);

    // 0 seconds: the seat waits without a limit.
    m_CountDown.Start(offer.seconds);
    qCDebug(lcTableEngine).nospace() << "reserved seat " << m_ucSeat << " of table " << m_ulTableID << " offered for "
                                     << offer.seconds << " seconds";
    // Called directly so that the label and the Think button match the new time at once. It also
    // brings back a dialog hidden by Think when the new offer has more time than was left then.
    slot_CountDownChanged();
    return true;
}

void CReservedSeatDlgController::UpdateElements()
{
    slot_CountDownChanged();
}

void CReservedSeatDlgController::ChangeTranslation() {}

void CReservedSeatDlgController::slot_CountDownChanged()
{
    CTranslationItem seconds = m_CountDown.GetText();
    SetTranslationPlaceholder(QStringLiteral("LB_Countdown"), QStringLiteral("#sec#"), seconds);
    const unsigned int left = m_CountDown.GetLeft();
    SetEnabled(QStringLiteral("PB_Think"), left >= ThinkLeastSeconds);
    // The mark holds the seconds left when Think was pressed; 0 means the dialog is not put aside.
    // With a mark of 20 the dialog returns at 14, when 20 >= 14 + 6. With a mark of 8 the pause
    // would last until 2, so the lower bound brings it back at 4 instead. A restart to 30 against
    // a mark of 20 brings it back immediately.
    if (m_ulThinkMark == 0 || m_bAnswered)
        return;
    // Back for the last seconds, after a restart with more time, or after
    // the pause.
    if (left < ThinkReturnBelow || m_ulThinkMark < left || m_ulThinkMark >= left + ThinkPause) {
        // Cleared along with the return, so later ticks do not show the window again.
        m_ulThinkMark = 0;
        ShowWindow(true);
    }
}

void CReservedSeatDlgController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QLatin1String("PB_Take"))
        ButtonTakeClicked();
    else if (identifier == QLatin1String("PB_Leave"))
        ButtonLeaveClicked();
    else if (identifier == QLatin1String("PB_Think"))
        ButtonThinkClicked();
    else
        CUiController::slot_PushButtonClicked(identifier);
}

// The single gate for every way the dialog ends: true for the first caller, false afterwards.
// Callers act on the answer only after true, so a countdown ending after a click sends no second
// message. Because deleteLater waits for the event loop, they can still use the table and seat
// members after it returns.
bool CReservedSeatDlgController::Close(const char* how)
{
    if (m_bAnswered)
        return false;
    // Read before the countdown is stopped, so the log gives the time left at the moment of the
    // answer.
    const unsigned int left = m_CountDown.GetLeft();
    m_bAnswered = true;
    m_CountDown.Stop();
    deleteLater();
    qCDebug(lcTableEngine).nospace() << "reserved seat of table " << m_ulTableID << " answered: " << how << ", "
                                     << left << " seconds left";
    return true;
}

void CReservedSeatDlgController::ButtonTakeClicked()
{
    if (!Close("taken"))
        return;
    TableComposition::ConnectToReservedSeat(m_ulTableID, m_ucSeat);
}

void CReservedSeatDlgController::ButtonLeaveClicked()
{
    if (Close("left"))
        SendLeaveWaitingList();
}

void CReservedSeatDlgController::slot_CountDownFinished()
{
    // Running out counts as leaving: it sends the same message as the Leave button.
    if (Close("ran out"))
        SendLeaveWaitingList();
}

void CReservedSeatDlgController::WindowCloseEvent()
{
    // Closed without an answer: the seat runs out at the server.
    Close("closed");
}

void CReservedSeatDlgController::ButtonThinkClicked()
{
    // A dialog hidden without enough time left would not come back.
    const unsigned int left = m_CountDown.GetLeft();
    if (m_bAnswered || left < ThinkLeastSeconds)
        return;
    // At least 6 here because of the check above, so a stored mark cannot be confused with the 0
    // that means not put aside. The countdown keeps running while the window is hidden, and its
    // ticks decide the return.
    m_ulThinkMark = left;
    ShowWindow(false);
}

void CReservedSeatDlgController::SendLeaveWaitingList()
{
    // Without a plugin interface nothing is sent. The callers have closed the dialog by this
    // point, so it goes away either way.
    CPluginInterfaceFunctions* pPlugin = TableComposition::Plugin();
    if (!pPlugin)
        return;
    const QByteArray payload = PlayerActions::WaitingListPayload("RLWL", m_ulTableID);
    pPlugin->SendToServer("GLOB", 0, m_ulTableID, payload.constData(), payload.size(), true);
}
