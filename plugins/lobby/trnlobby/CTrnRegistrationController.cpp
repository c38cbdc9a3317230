/*
 * Runs the buy-in dialog of one tournament, from the server's offer to a registration or a
 * refusal. ProcessEvents picks a handler by the packet's tag. An offer is stored in m_Offer,
 * turned into show and enable flags, written out by UpdateRegInfo, and only then is the window
 * shown. A payment button sends a request with the typed password; the answer arrives as another
 * packet and ends in a message box, a signal or both. Refusals of all three kinds share
 * ShowRefusal.
 */
#include "CTrnRegistrationController.h"

#include "CDynamicWidget.h"
#include "CMessageBox.h"
#include "CPokerLobbyInterface.h"
#include "CTranslationItem.h"
#include "CTrnRegistrationView.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "LobbyLog.h"
#include "MoneySum.h"
#include "Tags.h"
#include "TrnDialogSeam.h"

using namespace TrnRegistrationPackets;

namespace {
const QString RegTrnArea = QStringLiteral("TRNLOBBY");
const QString RegCoreArea = QStringLiteral("CORE");

CTranslationItem RegKeyText(const QString& key, const QString& area)
{
    CTranslationItem item;
    item.SetTranslationKey(key, area);
    return item;
}

QString RegMoney(char type, quint32 value)
{
    return Globals::MoneyToString(type, value, true);
}

// Points and reward points both go through the money formatter, under type 'S'.
QString RegPoints(quint32 value)
{
    return Globals::MoneyToString('S', value, true);
}
} // namespace

CTrnRegistrationController::CTrnRegistrationController(unsigned int tournamentID, QObject* parent,
                                                       QWidget* parentWidget)
    : CUiController(parent), m_ulID(tournamentID), m_pParentWidget(parentWidget)
{
    if (!TrnDialogSeam::Attach(this))
        m_pView = new CTrnRegistrationView(this, parentWidget);
    // Init joins the view and sets the fixed texts. UpdateElements then has nothing to write until
    // an offer has set m_bRegInfoReceived.
    Init();
    UpdateElements();
}

CTrnRegistrationController::~CTrnRegistrationController() = default;

CTrnRegistrationView* CTrnRegistrationController::GetView() const
{
    // Null when TrnDialogSeam::Attach returned true, as no view is created then; Init and
    // BoxParent test for that.
    return m_pView;
}

void CTrnRegistrationController::Init()
{
    if (m_pView) {
        m_pView->Init();
        SetView(m_pView);
    }
    SetWindowTitleKey(QStringLiteral("TOURNAMENT_BUYIN"), RegTrnArea);
    SetTranslationKey(QStringLiteral("LB_Password"), QStringLiteral("LOGIN_PASSWORD"), RegCoreArea);
    SetTranslationKey(QStringLiteral("GB_Options"), QStringLiteral("TOURNAMENT_BUYIN"), RegTrnArea);
    SetTranslationKey(QStringLiteral("LB_Info"), QStringLiteral("TOURNAMENT_INFORMATION_HEADER"), RegTrnArea);
    SetTranslationKey(QStringLiteral("PB_Cancel"), QStringLiteral("CANCEL"), RegCoreArea);
    SetTranslationKey(QStringLiteral("PB_Cashier"), QStringLiteral("CASHIER"), RegCoreArea);
    // These texts are patterns: Init fills the words that stay the same, and UpdateRegInfo fills
    // the amounts, here #a#. A mark renamed in a pattern must be renamed in both places.
    SetTranslationText(QStringLiteral("LB_Cash"), QStringLiteral("#y# #a# #aa#"));
    // With a buy-in of 1000 and a fee of 100, #ca# shows the amount 1100, #ba# 1000 and #fa# 100.
    // #e# holds the price in the account's currency, or nothing when the currencies match.
    SetTranslationText(QStringLiteral("PB_Cash"), QStringLiteral("#ca# #e# (#ba# #buyin# + #fa# #fee#)"));
    SetTranslationPlaceholder(QStringLiteral("PB_Cash"), QStringLiteral("#buyin#"), QStringLiteral("BUYIN"),
                              RegCoreArea);
    SetTranslationPlaceholder(QStringLiteral("PB_Cash"), QStringLiteral("#fee#"), QStringLiteral("FEE"), RegCoreArea);
    SetTranslationText(QStringLiteral("LB_Points"), QStringLiteral("#y# #a# #p# #aa#"));
    SetTranslationText(QStringLiteral("PB_Points"), QStringLiteral("#pa# #p#"));
    SetTranslationPlaceholder(QStringLiteral("LB_Points"), QStringLiteral("#p#"), QStringLiteral("POINTS"),
                              RegTrnArea);
    SetTranslationPlaceholder(QStringLiteral("PB_Points"), QStringLiteral("#p#"), QStringLiteral("POINTS"),
                              RegTrnArea);
    SetTranslationText(QStringLiteral("LB_RewardPoints"), QStringLiteral("#y# #a# #p# #aa#"));
    SetTranslationText(QStringLiteral("PB_RewardPoints"), QStringLiteral("#pa# #p#"));
    SetTranslationPlaceholder(QStringLiteral("LB_RewardPoints"), QStringLiteral("#p#"), QStringLiteral("REWARDPOINTS"),
                              RegCoreArea);
    SetTranslationPlaceholder(QStringLiteral("PB_RewardPoints"), QStringLiteral("#p#"), QStringLiteral("REWARDPOINTS"),
                              RegCoreArea);
    SetTranslationKey(QStringLiteral("PB_Voucher"), QStringLiteral("TRNREGDLG_USEVOUCHER"), RegTrnArea);
    SetTranslationKey(QStringLiteral("LB_Free"), QStringLiteral("TRNREGDLG_TOURNTRANSFERCHECKFREE"), RegTrnArea);
    SetTranslationKey(QStringLiteral("PB_Free"), QStringLiteral("TRN_BUTTON_REGISTER"), RegTrnArea);
    // The balance sentence comes in two translated parts, one before and one after the amount,
    // shared by the three balance labels.
    for (const char* label : {"LB_Cash", "LB_Points", "LB_RewardPoints"})
        SetTranslationPlaceholder(QLatin1String(label), QStringLiteral("#y#"),
                                  QStringLiteral("TRNREGDLG_TOURNACCOUNTBALANCE1"), RegTrnArea);
    for (const char* label : {"LB_Cash", "LB_Points", "LB_RewardPoints"})
        SetTranslationPlaceholder(QLatin1String(label), QStringLiteral("#aa#"),
                                  QStringLiteral("TRNREGDLG_TOURNACCOUNTBALANCE2"), RegTrnArea);
}

void CTrnRegistrationController::UpdateElements()
{
    UpdateRegInfo();
}

void CTrnRegistrationController::UpdateRegInfo()
{
    // Before the first offer m_Offer and the flags hold nothing worth showing, so the form keeps
    // the texts from Init.
    if (!m_bRegInfoReceived)
        return;
    const SOffer& o = m_Offer;
    SetHtml(QStringLiteral("TE_Notes"), QStringLiteral("<p align='center'>") + o.note + QStringLiteral("</p>"));
    SetVisible(QStringLiteral("F_Cash"), m_bShowCash);
    SetTranslationPlaceholder(QStringLiteral("LB_Cash"), QStringLiteral("#a#"),
                              RegMoney(o.accountMoneyType, o.accountBalance));
    SetTranslationPlaceholder(QStringLiteral("PB_Cash"), QStringLiteral("#ca#"), RegMoney(o.moneyType, m_mvBuyInTotal));
    SetTranslationPlaceholder(QStringLiteral("PB_Cash"), QStringLiteral("#ba#"), RegMoney(o.moneyType, o.buyIn));
    SetTranslationPlaceholder(QStringLiteral("PB_Cash"), QStringLiteral("#fa#"), RegMoney(o.moneyType, o.fee));
    // The converted price appears in square brackets only when the tournament's currency differs
    // from the account's; otherwise the empty text removes the mark from the button.
    const QString converted = o.moneyType == o.accountMoneyType
                                  ? QString()
                                  : QLatin1Char('[') + RegMoney(o.accountMoneyType, m_mvAccountTotal) + QLatin1Char(']');
    SetTranslationPlaceholder(QStringLiteral("PB_Cash"), QStringLiteral("#e#"), converted);
    SetEnabled(QStringLiteral("PB_Cash"), m_bCashEnabled);
    SetVisible(QStringLiteral("F_Points"), m_bShowPoints);
    SetTranslationPlaceholder(QStringLiteral("LB_Points"), QStringLiteral("#a#"), RegPoints(o.pointsBalance));
    SetTranslationPlaceholder(QStringLiteral("PB_Points"), QStringLiteral("#pa#"), RegPoints(o.pointsCost));
    SetEnabled(QStringLiteral("PB_Points"), m_bPointsEnabled);
    SetVisible(QStringLiteral("F_RewardPoints"), m_bShowRewardPoints);
    SetTranslationPlaceholder(QStringLiteral("LB_RewardPoints"), QStringLiteral("#a#"),
                              RegPoints(o.rewardPointsBalance));
    SetTranslationPlaceholder(QStringLiteral("PB_RewardPoints"), QStringLiteral("#pa#"), RegPoints(o.rewardPointsCost));
    SetEnabled(QStringLiteral("PB_RewardPoints"), m_bRewardPointsEnabled);
    SetVisible(QStringLiteral("F_Voucher"), m_bShowVoucher);
    // The label doubles as the explanation for a disabled button: an offered voucher that the
    // player cannot use shows the text about needing one.
    if (m_bVoucherEnabled)
        SetTranslationKey(QStringLiteral("LB_Voucher"), QStringLiteral("VOUCHER"), RegTrnArea);
    else
        SetTranslationKey(QStringLiteral("LB_Voucher"), QStringLiteral("TOURNREGFAILED_NEEDVOUCHER"), RegTrnArea);
    SetEnabled(QStringLiteral("PB_Voucher"), m_bVoucherEnabled);
    SetVisible(QStringLiteral("F_Free"), m_bShowFree);
    SetEnabled(QStringLiteral("PB_Free"), m_bShowFree);
    SetVisible(QStringLiteral("F_Password"), o.passwordRequired);
    // Writes back what slot_LineEditChanged stored, so a refresh by a later offer keeps the
    // password already typed.
    SetSimpleText(QStringLiteral("LE_Password"), m_strPassword);
}

bool CTrnRegistrationController::ProcessEvents(const CEvent& event)
{
    const QByteArray& data = event.data;
    // The tag is read from the first four bytes, so shorter data must stop here. False tells the
    // caller that the packet was not used: too short, of another tag, or turned down by its
    // handler.
    if (data.size() < 4)
        return false;
    switch (KvTagFromBytes(data.constData())) {
    case KvTag("IRTO"): return ProcessTournamentPreRegistration(data);
    case KvTag("IRTF"): return ProcessTournamentPreRegistrationError(data);
    case KvTag("CRTO"): return ProcessTournamentCompleteRegistration(data);
    case KvTag("CRTF"): return ProcessTournamentCompleteRegistrationError(data);
    case KvTag("URTO"): return ProcessTournamentUnRegistration(data);
    case KvTag("URTF"): return ProcessTournamentUnRegistrationError(data);
    default: return false;
    }
}

bool CTrnRegistrationController::ProcessTournamentPreRegistration(const QByteArray& data)
{
    // Read into a local, so that an offer which fails to parse leaves the earlier one, its flags
    // and the window unchanged.
    SOffer offer;
    if (!SOffer::Read(data, offer)) {
        qCWarning(lcLobby) << "dropping a registration offer whose fields run past its" << data.size() << "bytes";
        return false;
    }
    // An offer without a note or voucher name keeps the earlier one's.
    if (!offer.hasNote)
        offer.note = m_Offer.note;
    if (!offer.voucherOffered)
        offer.voucherName = m_Offer.voucherName;
    // The two carry-overs above read the earlier offer from m_Offer, so this assignment must stay
    // after them.
    m_Offer = offer;
    // The total is in the tournament's currency; the next line converts it to the account's, the
    // one in which the balance is compared. The check that follows repeats the sum in 64 bits:
    // 1000 + 100 matches a total of 1100, while a sum too large for the stored total does not
    // match and keeps the cash button disabled.
    m_mvBuyInTotal = MoneySum::Add(offer.buyIn, offer.fee);
    m_mvAccountTotal = Globals::ExchangeMoneyBack(m_mvBuyInTotal, offer.exchangeRate);
    // A price beyond what an amount holds, or one without a rate to reach
    // it (0), can never be paid, whatever the balance says.
    const bool priced = quint64(offer.buyIn) + offer.fee == m_mvBuyInTotal && m_mvAccountTotal != 0;
    // A frame shows when its way of paying is on offer, whether or not the player can afford it;
    // the enable flags below decide that. An offer with buyIn 0 and pointsCost 500 and nothing
    // else shows the points frame alone.
    m_bShowCash = offer.buyIn != 0;
    m_bShowPoints = offer.pointsCost != 0;
    m_bShowRewardPoints = offer.rewardPointsCost != 0;
    m_bShowVoucher = offer.voucherOffered;
    // True exactly when none of the other four frames shows, so the free button never stands
    // beside a paid one.
    m_bShowFree = offer.buyIn == 0 && offer.pointsCost == 0 && offer.rewardPointsCost == 0 && !offer.voucherOffered;
    // The balance may equal the price: with m_mvAccountTotal at 1100, a balance of 1100 enables
    // the button and 1099 does not. The points checks below compare in the same way, without a
    // conversion. The tests against 0 keep a kind that is not offered disabled, since any balance
    // would cover a cost of 0.
    m_bCashEnabled = offer.buyIn != 0 && priced && offer.accountBalance >= m_mvAccountTotal;
    m_bPointsEnabled = offer.pointsCost != 0 && offer.pointsBalance >= offer.pointsCost;
    m_bRewardPointsEnabled = offer.rewardPointsCost != 0 && offer.rewardPointsBalance >= offer.rewardPointsCost;
    m_bVoucherEnabled = offer.voucherOffered && offer.voucherUsable;
    m_bRegInfoReceived = true;
    // The flag above must be set first, or this call returns at once. Filling the form before
    // ShowWindow lets the window appear with this offer's figures.
    UpdateRegInfo();
    ShowWindow(true);
    return true;
}

// Builds the refusal text for rows marked pointsRule, using the balance and cost of the stored
// offer, since the refusal itself is not passed in.
CTranslationItem CTrnRegistrationController::PointsRuleText() const
{
    CTranslationItem text;
    // With neither kind of points on offer there are no figures to quote, so a general text is
    // used. This is also the case when no offer has come yet.
    if (!m_bShowPoints && !m_bShowRewardPoints) {
        text.SetTranslationKey(QStringLiteral("TOURNAMENT_REGISTRATION_NOTQUALIFIED"), RegTrnArea);
        return text;
    }
    text.SetTranslationKey(QStringLiteral("TOURNREGFAILED_NEEDMOREPOINTS"), RegTrnArea);
    // Points take precedence over reward points when both are offered. With a pointsBalance of 320
    // and a pointsCost of 500, #hands# gets 320 and #nHands# gets 500.
    const quint32 balance = m_bShowPoints ? m_Offer.pointsBalance : m_Offer.rewardPointsBalance;
    const quint32 cost = m_bShowPoints ? m_Offer.pointsCost : m_Offer.rewardPointsCost;
    text.SetPlaceholder(QStringLiteral("#hands#"), RegPoints(balance));
    text.SetPlaceholder(QStringLiteral("#nHands#"), RegPoints(cost));
    return text;
}

// Picks the window a message box belongs to. The dialog's own window is shown only once an offer
// arrives, so a refusal that comes before it must use the parent widget; a modal box on a hidden
// window would have no visible owner.
QWidget* CTrnRegistrationController::BoxParent() const
{
    CDynamicWidget* pWidget = m_pView ? m_pView->GetDynamicWidget() : nullptr;
    QWidget* pWindow = pWidget ? pWidget->window() : nullptr;
    if (pWindow && pWindow->isVisible())
        return pWindow;
    return m_pParentWidget;
}

void CTrnRegistrationController::ShowRefusal(ERefusalKind kind, const SRefusal& refusal)
{
    // The table row for this kind and code decides between three outcomes: no box, a text built
    // from the offer's points, or a fixed translated text.
    const SRefusalText row = RefusalText(kind, refusal.code);
    // Being registered already counts as success for the listeners, so no box appears. They may
    // delete this dialog on the signal, so nothing may touch members after it.
    if (row.alreadyRegistered) {
        emit signal_PlayerRegistered();
        return;
    }
    CTranslationItem message = row.pointsRule ? PointsRuleText() : RegKeyText(row.key, row.area);
    CTranslationItem text;
    // The second line is added only when there is an extra message; otherwise the box would show
    // an unfilled mark. The translated message is nested as a placeholder, so its own key and
    // figures stay inside it.
    text.SetText(refusal.extraMessage.isEmpty() ? QStringLiteral("#msg#") : QStringLiteral("#msg#\n#extramsg#"));
    text.SetPlaceholder(QStringLiteral("#msg#"), message);
    if (!refusal.extraMessage.isEmpty())
        text.SetOutsidePlaceholder(QStringLiteral("#extramsg#"), refusal.extraMessage);
    QWidget* pParent = BoxParent();
    CMessageBox::OK(pParent, RegKeyText(RefusalTitleKey(kind), RegTrnArea), text, Qt::AlignCenter, pParent,
                    Qt::WindowModal);
}

bool CTrnRegistrationController::ProcessTournamentPreRegistrationError(const QByteArray& data)
{
    SRefusal refusal;
    if (!SRefusal::Read(data, refusal))
        return false;
    // The kind selects both the title and the table in which the code is looked up, so it must
    // match the packet's tag.
    ShowRefusal(RK_PreRegistration, refusal);
    return true;
}

bool CTrnRegistrationController::ProcessTournamentCompleteRegistration(const QByteArray& data)
{
    SDone done;
    if (!SDone::Read(data, done))
        return false;
    QWidget* pParent = BoxParent();
    const CTranslationItem success = RegKeyText(QStringLiteral("TOURNREGSUCCESS"), RegTrnArea);
    // The box uses one text as title and message. The dialog stays open until a button of the box
    // is clicked and then deletes itself; if the dialog goes first, Qt drops the connection. The
    // signal below does not wait for that click.
    if (CMessageBox* pBox = CMessageBox::OK(pParent, success, success, Qt::AlignCenter, pParent, Qt::WindowModal))
        connect(pBox, &CMessageBox::signal_ButtonClicked, this, &QObject::deleteLater);
    // A listener may delete this dialog: nothing of it is read afterwards.
    const quint32 id = done.tournamentID;
    emit signal_PlayerRegistered();
    CUserInfo::GetInstance()->AddTournament(id);
    return true;
}

bool CTrnRegistrationController::ProcessTournamentCompleteRegistrationError(const QByteArray& data)
{
    SRefusal refusal;
    // This refusal is read with ReadWithMessage, where the other two use Read; ShowRefusal puts
    // the message on its own line when it is not empty.
    if (!SRefusal::ReadWithMessage(data, refusal))
        return false;
    ShowRefusal(RK_CompleteRegistration, refusal);
    return true;
}

bool CTrnRegistrationController::ProcessTournamentUnRegistration(const QByteArray& data)
{
    SDone done;
    // An answer for another tournament is left alone and reported as unused, so the caller can
    // tell that this dialog did not take it.
    if (!SDone::Read(data, done) || done.tournamentID != m_ulID)
        return false;
    QWidget* pParent = BoxParent();
    CMessageBox::OK(pParent, RegKeyText(QStringLiteral("TOURNUNREGSUCCESS_TITLE"), RegTrnArea),
                    RegKeyText(QStringLiteral("TOURNUNREGSUCCESS"), RegTrnArea), Qt::AlignCenter, pParent,
                    Qt::WindowModal);
    // Copied before the signal because a listener may delete this dialog, and m_ulID with it;
    // RemoveTournament then works from the local. Unlike a completed registration, this box does
    // not close the dialog.
    const quint32 id = m_ulID;
    emit signal_PlayerUnRegistered();
    CUserInfo::GetInstance()->RemoveTournament(id);
    return true;
}

bool CTrnRegistrationController::ProcessTournamentUnRegistrationError(const QByteArray& data)
{
    SRefusal refusal;
    if (!SRefusal::Read(data, refusal))
        return false;
    ShowRefusal(RK_UnRegistration, refusal);
    return true;
}

// Sends the request and returns without waiting. The dialog stays open, since the result comes
// later as "CRTO" or "CRTF" through ProcessEvents. Without a lobby interface nothing is sent.
void CTrnRegistrationController::RequestCompleteRegistration(unsigned char paymentKind)
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    if (!pLobby)
        return;
    // The payload holds the password: it goes to the server and nowhere else.
    const QByteArray payload = BuildCompleteRegistration(m_ulID, paymentKind, m_strPassword);
    pLobby->SendToServer("TRNL", pLobby->GetModuleID(), m_ulID, payload.constData(), payload.size(), true);
}

void CTrnRegistrationController::slot_PushButtonClicked(QString identifier)
{
    // Money and free entry share one payment kind; points and reward points share another below.
    // The request itself does not say which button of a pair was pressed.
    if (identifier == QLatin1String("PB_Cash") || identifier == QLatin1String("PB_Free")) {
        RequestCompleteRegistration(PK_MoneyOrFree);
    } else if (identifier == QLatin1String("PB_Points") || identifier == QLatin1String("PB_RewardPoints")) {
        RequestCompleteRegistration(PK_Points);
    } else if (identifier == QLatin1String("PB_Voucher")) {
        RequestCompleteRegistration(PK_Voucher);
    } else if (identifier == QLatin1String("PB_Cancel")) {
        // Deferred, because this slot may be running on a click from the dialog's own button,
        // which must outlive the call.
        deleteLater();
    } else if (identifier == QLatin1String("PB_Cashier")) {
        if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
            pLobby->OpenWebPage(WebLinks::Cashier, false);
    } else {
        CUiController::slot_PushButtonClicked(identifier);
    }
}

void CTrnRegistrationController::slot_LineEditChanged(QString identifier, QString text)
{
    // Kept on each change, so a request needs no access to the widget and UpdateRegInfo can
    // restore the field.
    if (identifier == QLatin1String("LE_Password"))
        m_strPassword = text;
    else
        CUiController::slot_LineEditChanged(identifier, text);
}
