/*
 * Runs the buy-in dialog of a beam from the server's offer to the opened tables. An "SABI" packet
 * fills the members and shows the window, typing and the buttons change the amount and session
 * count, and a "CRBA" request goes out with the response timer running. The "SBAS" answer then
 * opens the tables and ends the dialog, or leads through ProcessError to a message box whose
 * closing decides what comes next. The members hold the truth and the form only shows them, so a
 * new form can be filled at any time after the first offer. The beam ID of the last offer
 * addresses the buy-in, the cancel and the repeated request for information.
 */
#include "CBeamDialogController.h"

#include "CAutoTopUpModel.h"
#include "CBeamDialogViewController.h"
#include "CDynamicWidget.h"
#include "CLobbyIF.h"
#include "CLobbyPacketController.h"
#include "CMessageBox.h"
#include "CPokerLobbyInterface.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "LobbyLog.h"
#include "Tags.h"

namespace {
const QString BeamCore = QStringLiteral("CORE");
const QString BeamPkrt = QStringLiteral("PKRT");

// One error code of the server with the translation of its message. The hide flag also settles how
// the dialog goes on: slot_MessageBoxClosed() cancels the beam when the window is hidden and asks
// for the offer again when it is still visible.
struct SBeamError
{
    quint8 code;
    const char* key;
    const char* area;
    bool hide;
};
// Code 0 means success in both packets and has no row here. A code without a row shows no message;
// ProcessError() ends the dialog for it.
constexpr SBeamError BeamErrors[] = {
    {1, "FAIL", "PKRT", true},
    {2, "NLGN", "CORE", true},
    {3, "BEAMREGFAILED_FULL", "CORE", true},
    {4, "TOURNREGFAILED_WRONGPASSWORD", "CORE", false},
    {5, "NECASH", "CORE", false},
    {6, "BAHIGH", "PKRT", false},
    {7, "FAIL", "PKRT", true},
};

CTranslationItem BeamKeyText(const QString& key, const QString& area)
{
    CTranslationItem item;
    item.SetTranslationKey(key, area);
    return item;
}

// Null while there is no lobby or no lobby window. It serves as the parent for what must outlast
// the dialog: the top-up note and the tables.
QWidget* BeamLobbyWidget()
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    CLobbyIF* pWindow = pLobby ? pLobby->GetLobbyIF() : nullptr;
    return pWindow ? pWindow->GetWidget() : nullptr;
}

// The server's extra words after an error: a 16-bit count and that many
// bytes of UTF-8, taken only when the count lies inside the packet.
QString BeamErrorText(const QByteArray& rest)
{
    // Two bytes of count and at least one of text: anything shorter has no words to show. Past
    // this, a count of 5 with only 3 bytes left gives an empty string as well, and the error is
    // shown without extra words.
    if (rest.size() < 3)
        return QString();
    CWireReader reader(rest);
    const quint16 count = reader.ReadU16();
    if (count > reader.Remaining())
        return QString();
    return reader.ReadUtf8(count);
}
} // namespace

CBeamDialogController::CBeamDialogController(QObject* parent, QWidget* parentWidget) : CUiController(parent)
{
    m_pView = new CBeamDialogViewController(this, parentWidget);
    m_ResponseTimer.setSingleShot(true);
    m_ResponseTimer.setInterval(ResponseTimeoutMs);
    connect(&m_ResponseTimer, &QTimer::timeout, this, &CBeamDialogController::slot_Timeout);
    Init();
    // Changes nothing yet: UpdateElements() returns until an offer has set m_bInfoReceived.
    UpdateElements();
}

CBeamDialogController::~CBeamDialogController() = default;

CBeamDialogViewController* CBeamDialogController::GetBeamView() const
{
    return m_pView;
}

void CBeamDialogController::Init()
{
    if (!m_pView)
        return;
    m_pView->Init();
    SetView(m_pView);
    SetWindowTitleKey(QStringLiteral("BEAM"), BeamCore);
    const struct
    {
        const char* widget;
        const char* key;
        const QString& area;
    } texts[] = {
        {"GB_AccountBalance", "ACCOUNT_BALANCE", BeamCore}, {"LB_MainCurrency", "MAIN_CURRENCY", BeamCore},
        {"LB_EquatesCurrency", "EQUATES_CURRENCY", BeamCore}, {"GB_BuyIn", "BUYIN", BeamCore},
        {"LB_MinBuyIn", "MINBUYIN", BeamPkrt}, {"LB_MaxBuyIn", "MAXBUYIN", BeamPkrt},
        {"PB_Min", "MIN", BeamCore}, {"PB_Max", "MAX", BeamCore}, {"LB_BuyInAmount", "BUYIN_AMOUNT", BeamCore},
        {"LB_Equates", "EQUATES", BeamCore}, {"LB_Sessions", "BEAMSESSIONCOUNT", BeamCore},
        {"LB_Password", "LOGIN_PASSWORD", BeamCore}, {"PB_Cancel", "CANCEL", BeamCore},
        {"PB_Cashier", "CASHIER", BeamCore},
    };
    for (const auto& text : texts)
        SetTranslationKey(QLatin1String(text.widget), QLatin1String(text.key), text.area);
    SetSimpleText(QStringLiteral("PB_SessionsMinus"), QString());
    SetSimpleText(QStringLiteral("PB_SessionsPlus"), QString());
}

// The top-level window around the form, or null while there is no form, so callers have to check
// it or be able to pass null on.
QWidget* CBeamDialogController::DialogWindow() const
{
    CDynamicWidget* pWidget = m_pView ? m_pView->GetDynamicWidget() : nullptr;
    return pWidget ? pWidget->window() : nullptr;
}

// Every packet goes out under the current m_ulBeamID, so that must be set first. Without a lobby
// the packet is dropped silently. Only the buy-in asks for a login; a cancel does not.
void CBeamDialogController::Send(const QByteArray& payload, bool needLogin)
{
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->SendToServer("BEAM", pLobby->GetModuleID(), m_ulBeamID, payload.constData(), payload.size(),
                             needLogin);
}

// Each handler reads the payload from its start and gives up at a foreign tag, so the order of the
// two does not matter. True means that the tag was known, even if the packet was then dropped.
bool CBeamDialogController::ProcessEvent(const CEvent& event)
{
    return ProcessBeamInfo(event) || ProcessBeamBuyin(event);
}

// All fields are read into locals first and IsOk() is asked once after the last, so a packet that
// is too short changes no member and leaves a running wait as it is. An offer with an error code
// must carry the full set of fields too, as its extra words start behind them.
bool CBeamDialogController::ProcessBeamInfo(const CEvent& event)
{
    CWireReader reader(event.data);
    if (reader.ReadTag() != KvTag("SABI"))
        return false;
    const quint32 beamID = reader.ReadU32();
    const quint8 code = reader.ReadU8();
    const char mainMoney = char(reader.ReadU8());
    const quint32 balance = reader.ReadU32();
    const char beamMoney = char(reader.ReadU8());
    const quint32 rate = reader.ReadU32();
    const quint32 minBuyIn = reader.ReadU32();
    const quint32 maxBuyIn = reader.ReadU32();
    const bool password = reader.ReadU8() != 0;
    // The table's limits come with the maximum first, the other way round from the buy-in limits
    // above.
    const quint32 tableMax = reader.ReadU32();
    const quint32 tableMin = reader.ReadU32();
    const quint8 maxSessions = reader.ReadU8();
    const char limit = char(reader.ReadU8());
    const quint32 bigBlind = reader.ReadU32();
    if (!reader.IsOk()) {
        qCWarning(lcLobby) << "dropping a beam buy-in offer of" << event.data.size() << "bytes, not" << BeamInfoSize;
        return true;
    }
    SetWaitingForResponse(false);
    // Taken over before the code is looked at: closing the error's message box requests or cancels
    // the beam by this ID.
    m_ulBeamID = beamID;
    if (code != 0) {
        ProcessError(code, reader.ReadRest());
        return true;
    }
    m_mtMainMoneyType = Globals::GetMoneyType(mainMoney);
    m_mtBeamMoneyType = Globals::GetMoneyType(beamMoney);
    m_ulExchangeRate = rate;
    m_mvMainBalance = balance;
    // Limits, typed amount and this balance are all in the beam's currency, so CheckBuyin() can
    // compare them directly. The unconverted balance is kept for display alone.
    m_mvBalance = DifferentMoney() ? Globals::ExchangeMoneyTo(balance, rate) : balance;
    m_mvMinBuyIn = minBuyIn;
    m_mvMaxBuyIn = maxBuyIn;
    m_mvTableMin = tableMin;
    m_mvTableMax = tableMax;
    m_eLimitType = Globals::GetLimitType(limit);
    m_mvBigBlind = bigBlind;
    m_ucMaxSessions = maxSessions;
    // Each offer, also one asked for after an error, starts again with one session and the minimum
    // buy-in. The typed password is kept, and UpdateElements() puts it back into its field.
    m_ucSessionCount = 1;
    m_bPasswordRequired = password;
    m_bInfoReceived = true;
    // Formats the amount and checks it at once, so currencies, rate, limits, balance and session
    // count must all be set by now.
    SetBuyInAmount(minBuyIn);
    UpdateElements();
    ShowWindow(true);
    SetWaitingForResponse(false);
    return true;
}

bool CBeamDialogController::ProcessBeamBuyin(const CEvent& event)
{
    CWireReader reader(event.data);
    if (reader.ReadTag() != KvTag("SBAS"))
        return false;
    const quint32 beamID = reader.ReadU32();
    const quint8 code = reader.ReadU8();
    const quint32 lowerLimit = reader.ReadU32();
    const quint32 target = reader.ReadU32();
    const quint8 count = reader.ReadU8();
    QList<quint32> tables;
    // Table IDs follow only a success. After an error the same place holds the extra words, and
    // reading them as IDs would garble them or run past the end. A success with a count of 3 needs
    // 12 bytes behind the fixed part.
    if (code == 0) {
        for (int i = 0; i < count; ++i)
            tables << reader.ReadU32();
    }
    if (!reader.IsOk()) {
        qCWarning(lcLobby) << "dropping a beam buy-in answer of" << event.data.size() << "bytes, not"
                           << BuyInAnswerSize + (code == 0 ? 4 * count : 0);
        return true;
    }
    if (!m_bBuyInSent) {
        // A repeated answer, or one for a dialog that went: no buy-in of
        // ours waits for it, so it opens nothing and cancels nothing.
        qCWarning(lcLobby) << "dropping a beam buy-in answer for beam" << beamID << "with no buy-in waiting";
        return true;
    }
    // One buy-in takes one answer. A timeout does not clear the flag, so a late answer is still
    // handled as long as the dialog exists.
    m_bBuyInSent = false;
    QPointer<CBeamDialogController> alive(this);
    SetWaitingForResponse(false);
    if (beamID != m_ulBeamID)
        slot_MessageBoxClosed();
    if (!alive)
        return true;
    if (code != 0) {
        // The reader has passed only the fixed fields here, and the error's words begin right
        // after them.
        ProcessError(code, event.data.mid(BuyInAnswerSize));
        return true;
    }
    // A target of 0 means that no automatic top-up applies to this buy-in, so there is nothing to
    // tell the player.
    if (target != 0 && CAutoTopUpModel::GetInstance()->IsNotificationEnabled()) {
        CTranslationItem text = BeamKeyText(QStringLiteral("AUTOTOPUP_ACTIVE"), QStringLiteral("AUTOTOPUP"));
        text.SetPlaceholder(QStringLiteral("#money1#"), Globals::MoneyToString(m_mtBeamMoneyType, lowerLimit, true));
        text.SetPlaceholder(QStringLiteral("#money2#"), Globals::MoneyToString(m_mtBeamMoneyType, target, true));
        // The dialog goes away at once: the note stands over the lobby.
        CMessageBox::OK(nullptr, BeamKeyText(QStringLiteral("AUTOTOPUP_DLG"), QStringLiteral("AUTOTOPUP")), text,
                        Qt::AlignCenter, BeamLobbyWidget(), Qt::WindowModal);
    }
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    for (quint32 table : qAsConst(tables)) {
        if (pLobby)
            pLobby->OpenTable(table, BeamLobbyWidget());
    }
    // Deferred, because this still runs inside the dialog's own event handling. No cancel is sent,
    // as the buy-in went through.
    deleteLater();
    return true;
}

// Shows the message for a code and leaves the next step to the closing of the box. False means
// that the code has no message and the dialog is already on its way out.
bool CBeamDialogController::ProcessError(quint8 code, QByteArray rest)
{
    const SBeamError* pError = nullptr;
    for (const SBeamError& error : BeamErrors) {
        if (error.code == code)
            pError = &error;
    }
    if (!pError) {
        // Hidden first, so that slot_MessageBoxClosed() finds no visible window and takes its
        // cancel-and-delete branch instead of asking for the offer again.
        ShowWindow(false);
        slot_MessageBoxClosed();
        return false;
    }
    // Must come before the box, since its closing looks at the window's visibility. After code 5
    // the window stays and a fresh offer is requested; after code 3 it is hidden, and closing the
    // box cancels the beam.
    if (pError->hide)
        ShowWindow(false);
    const QString extra = BeamErrorText(rest);
    CTranslationItem text;
    // The line break belongs to the extra words: without them the box holds the translated message
    // alone.
    text.SetText(extra.isEmpty() ? QStringLiteral("#msg#") : QStringLiteral("#msg#\n#extramsg#"));
    text.SetPlaceholder(QStringLiteral("#msg#"), QLatin1String(pError->key), QLatin1String(pError->area));
    if (!extra.isEmpty())
        text.SetOutsidePlaceholder(QStringLiteral("#extramsg#"), extra);
    ShowBox(text);
    return true;
}

// Every box of this kind ends in slot_MessageBoxClosed(), also the one for an amount that
// CheckBuyin() refused. The call does not wait for the player; the signal carries on.
void CBeamDialogController::ShowBox(const CTranslationItem& text)
{
    CMessageBox* pBox = CMessageBox::OK(this, BeamKeyText(QStringLiteral("BEAM"), BeamCore), text, Qt::AlignCenter,
                                        DialogWindow(), Qt::WindowModal);
    if (pBox)
        connect(pBox, &CMessageBox::signal_ButtonClicked, this, &CBeamDialogController::slot_MessageBoxClosed);
}

void CBeamDialogController::UpdateElements()
{
    if (!m_bInfoReceived)
        return;
    // Every form the theme brings gets the amounts again.
    SetSimpleText(QStringLiteral("LB_MainCurrencyAmount"),
                  Globals::MoneyToString(m_mtMainMoneyType, m_mvMainBalance, true));
    SetSimpleText(QStringLiteral("LB_EquatesCurrencyAmount"),
                  Globals::MoneyToString(m_mtBeamMoneyType, m_mvBalance, true));
    SetSimpleText(QStringLiteral("LB_MinBuyInAmount"), Globals::MoneyToString(m_mtBeamMoneyType, m_mvMinBuyIn, true));
    SetSimpleText(QStringLiteral("LB_MaxBuyInAmount"), Globals::MoneyToString(m_mtBeamMoneyType, m_mvMaxBuyIn, true));
    SetSimpleText(QStringLiteral("LE_BuyInAmount"), m_strAmount);
    SetSimpleText(QStringLiteral("LE_EquatesAmount"), m_strEquates);
    SetSimpleText(QStringLiteral("LE_Password"), m_strPassword);
    // This field is worked out from the amount and the rate, so the player cannot type into it.
    SetProperty(QStringLiteral("LE_EquatesAmount"), "readOnly", true);
    const bool different = DifferentMoney();
    for (const char* name : {"LB_EquatesCurrency", "LB_EquatesCurrencyAmount", "LB_Equates", "LE_EquatesAmount"})
        SetVisible(QLatin1String(name), different);
    SetVisible(QStringLiteral("LB_Password"), m_bPasswordRequired);
    SetVisible(QStringLiteral("LE_Password"), m_bPasswordRequired);
    UpdateExchange();
    // Last, because it brings the session count into range and then refreshes the buy-in button,
    // which depends on everything set above.
    UpdateSessionCount();
}

void CBeamDialogController::UpdateExchange()
{
    if (!DifferentMoney())
        return;
    // A copy goes to the parser, so the player's text stays as typed whatever parsing does to its
    // argument.
    QString text = m_strAmount;
    unsigned int amount = 0;
    QString key, area;
    // The amount is in the beam's currency and is changed back into the main one. Text that is no
    // valid amount, such as a half-typed one, shows dashes instead of an old value.
    m_strEquates = Globals::MoneyFromString(m_mtBeamMoneyType, text, &amount, &key, &area)
                       ? Globals::MoneyToString(m_mtMainMoneyType, Globals::ExchangeMoneyBack(amount, m_ulExchangeRate),
                                                true)
                       : QStringLiteral("---");
    SetSimpleText(QStringLiteral("LE_EquatesAmount"), m_strEquates);
}

void CBeamDialogController::UpdateSessionCount()
{
    // The order of the two corrections matters. With a maximum of 0, a count of 1 is first cut to
    // 0 and then raised to 1, so the count never ends below one session.
    if (m_ucSessionCount > m_ucMaxSessions)
        m_ucSessionCount = m_ucMaxSessions;
    if (m_ucSessionCount == 0)
        m_ucSessionCount = 1;
    // With a maximum of 1 there is nothing to choose, and all session controls go out of sight.
    const bool several = m_ucMaxSessions > 1;
    for (const char* name : {"PB_SessionsMinus", "PB_SessionsPlus", "LE_Sessions", "LB_Sessions"})
        SetVisible(QLatin1String(name), several);
    SetEnabled(QStringLiteral("PB_SessionsMinus"), m_ucSessionCount != 1);
    SetEnabled(QStringLiteral("PB_SessionsPlus"), m_ucSessionCount < m_ucMaxSessions);
    SetSimpleText(QStringLiteral("LE_Sessions"), QString::number(m_ucSessionCount));
    UpdateBuyinButton();
}

// Tests in turn that the text is an amount, that it lies within the limits, and that all sessions
// together are covered by the balance. The first failure fills the reason and ends the check; on
// success the reason is left untouched.
bool CBeamDialogController::CheckBuyin(CTranslationItem& reason)
{
    QString text = m_strAmount;
    unsigned int amount = 0;
    QString key, area;
    if (!Globals::MoneyFromString(m_mtBeamMoneyType, text, &amount, &key, &area)) {
        reason.SetTranslationKey(key, area);
        return false;
    }
    // Both limits are allowed values: with 100 to 500, amounts of 100 and 500 pass, while 99 names
    // the minimum and 501 the maximum.
    if (amount < m_mvMinBuyIn || amount > m_mvMaxBuyIn) {
        const bool below = amount < m_mvMinBuyIn;
        reason.SetText(QStringLiteral("#t# #money#"));
        reason.SetPlaceholder(QStringLiteral("#t#"), below ? QStringLiteral("MINBUYIN") : QStringLiteral("MAXBUYIN"),
                              BeamPkrt);
        reason.SetPlaceholder(QStringLiteral("#money#"),
                              Globals::MoneyToString(m_mtBeamMoneyType, below ? m_mvMinBuyIn : m_mvMaxBuyIn, true));
        return false;
    }
    // Sessions times amount in 64 bits: the 32-bit product wrapped below
    // the balance.
    if (quint64(m_ucSessionCount) * amount > m_mvBalance) {
        // For example, 255 sessions of 20,000,000 make 5,100,000,000; in 32 bits that would read
        // 805,032,704 and pass against a balance of 1,000,000,000. A total equal to the balance is
        // accepted.
        reason.SetTranslationKey(QStringLiteral("BUYINDLG_NOTENOUGHCASH"), BeamCore);
        return false;
    }
    return true;
}

// The button doubles as the place for the explanation: while the buy-in is not possible it is
// disabled and carries the reason, otherwise it carries the total of all sessions. It must be
// called after every change of amount, session count, limits or balance.
void CBeamDialogController::UpdateBuyinButton()
{
    CTranslationItem reason;
    if (!CheckBuyin(reason)) {
        SetEnabled(QStringLiteral("PB_BuyIn"), false);
        SetTranslationItem(QStringLiteral("PB_BuyIn"), reason);
        return;
    }
    QString text = m_strAmount;
    unsigned int amount = 0;
    QString key, area;
    // Parsed a second time because CheckBuyin() hands back only its verdict, not the number.
    const bool parsed = Globals::MoneyFromString(m_mtBeamMoneyType, text, &amount, &key, &area);
    // The check passed: the total is within the balance, so 32 bits hold it.
    const quint64 total = quint64(m_ucSessionCount) * amount;
    CTranslationItem button;
    button.SetText(QStringLiteral("#buyin# #ca# #e#"));
    button.SetPlaceholder(QStringLiteral("#buyin#"), QStringLiteral("BUYIN"), BeamCore);
    button.SetPlaceholder(QStringLiteral("#ca#"), parsed ? Globals::MoneyToString(m_mtBeamMoneyType,
                                                                                   unsigned(total), true)
                                                         : QString());
    // The total in the main currency follows in brackets, but only when the currencies differ and
    // the total is not zero.
    button.SetPlaceholder(QStringLiteral("#e#"),
                          DifferentMoney() && total != 0
                              ? QStringLiteral("[") +
                                    Globals::MoneyToString(m_mtMainMoneyType,
                                                           Globals::ExchangeMoneyBack(unsigned(total), m_ulExchangeRate),
                                                           true) +
                                    QStringLiteral("]")
                              : QString());
    SetEnabled(QStringLiteral("PB_BuyIn"), true);
    SetTranslationItem(QStringLiteral("PB_BuyIn"), button);
}

// For amounts set by the program. It stores the text as well as showing it, then refreshes the
// same two places that slot_LineEditChanged() does for typed text.
void CBeamDialogController::SetBuyInAmount(quint32 value)
{
    m_strAmount = Globals::MoneyToString(m_mtBeamMoneyType, value, false);
    SetSimpleText(QStringLiteral("LE_BuyInAmount"), m_strAmount);
    UpdateExchange();
    UpdateBuyinButton();
}

// Locks the whole window while an answer is due, so nothing can be changed or sent twice, and
// starts the timer that ends the wait if none comes. Calling it with false when nothing is awaited
// does no harm.
void CBeamDialogController::SetWaitingForResponse(bool waiting)
{
    if (QWidget* pWindow = DialogWindow())
        pWindow->setEnabled(!waiting);
    if (waiting)
        m_ResponseTimer.start();
    else
        m_ResponseTimer.stop();
}

QByteArray CBeamDialogController::BuildBuyInRequest(quint32 amount) const
{
    QByteArray password;
    if (m_bPasswordRequired) {
        // Cut to the field's size, which also keeps the number of filling bytes below from
        // becoming negative.
        password = m_strPassword.toLatin1().left(PasswordSize);
    }
    password.append(QByteArray(PasswordSize - password.size(), '\0'));
    const CAutoTopUpModel* pTopUp = CAutoTopUpModel::GetInstance();
    // The password field has its full length in every request, filled with zero bytes when the
    // beam asks for none, so the two top-up values behind it keep their place.
    return CWireWriter()
        .WriteTag("CRBA")
        .WriteU32(m_ulBeamID)
        .WriteU8(m_ucSessionCount)
        .WriteU32(amount)
        .WriteBytes(password)
        .WriteU32(pTopUp->GetLowerLimitChips(m_mtBeamMoneyType, m_eLimitType, amount))
        .WriteU32(pTopUp->GetTargetChips(m_mtBeamMoneyType, m_eLimitType, amount, m_mvBigBlind, m_mvTableMin,
                                         m_mvTableMax))
        .Data();
}

void CBeamDialogController::ButtonBuyInClicked()
{
    // Checked again at the click, since the button's state only reflects the last refresh.
    CTranslationItem reason;
    if (!CheckBuyin(reason)) {
        ShowBox(reason);
        return;
    }
    QString text = m_strAmount;
    unsigned int amount = 0;
    QString key, area;
    if (!Globals::MoneyFromString(m_mtBeamMoneyType, text, &amount, &key, &area))
        return;
    const QByteArray request = BuildBuyInRequest(amount);
    // Set before the request leaves, because ProcessBeamBuyin() drops any answer that finds no
    // buy-in waiting.
    m_bBuyInSent = true;
    SetWaitingForResponse(true);
    Send(request, true);
}

void CBeamDialogController::RequestCancel()
{
    // No beam offered yet: there is nothing to cancel.
    if (m_ulBeamID == 0)
        return;
    Send(CWireWriter().WriteTag("BBYC").WriteU32(m_ulBeamID).Data(), false);
}

void CBeamDialogController::ButtonCancelClicked()
{
    RequestCancel();
    // Deferred, since the click is still being delivered through this object.
    deleteLater();
}

void CBeamDialogController::WindowCloseEvent()
{
    RequestCancel();
    deleteLater();
}

void CBeamDialogController::ButtonMinClicked()
{
    // With a minimum of 100 and a balance of 60 the field gets 60, and the button then names the
    // minimum as the reason for refusing.
    SetBuyInAmount(qMin(m_mvMinBuyIn, m_mvBalance));
}

void CBeamDialogController::ButtonMaxClicked()
{
    // With a maximum of 500 and a balance of 320 the field gets 320, which one session can pay.
    SetBuyInAmount(qMin(m_mvMaxBuyIn, m_mvBalance));
}

void CBeamDialogController::ButtonSessionsMinusClicked()
{
    if (m_ucSessionCount > 1)
        --m_ucSessionCount;
    UpdateSessionCount();
}

void CBeamDialogController::ButtonSessionsPlusClicked()
{
    // Keeps the 8-bit count from wrapping to 0. The offer's own maximum is applied by
    // UpdateSessionCount() right after.
    if (m_ucSessionCount < 255)
        ++m_ucSessionCount;
    UpdateSessionCount();
}

void CBeamDialogController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QLatin1String("PB_BuyIn"))
        ButtonBuyInClicked();
    else if (identifier == QLatin1String("PB_Cancel"))
        ButtonCancelClicked();
    else if (identifier == QLatin1String("PB_Cashier")) {
        if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
            pLobby->OpenWebPage(WebLinks::Cashier, false);
    } else if (identifier == QLatin1String("PB_Min"))
        ButtonMinClicked();
    else if (identifier == QLatin1String("PB_Max"))
        ButtonMaxClicked();
    else if (identifier == QLatin1String("PB_SessionsMinus"))
        ButtonSessionsMinusClicked();
    else if (identifier == QLatin1String("PB_SessionsPlus"))
        ButtonSessionsPlusClicked();
    else
        CUiController::slot_PushButtonClicked(identifier);
}

void CBeamDialogController::slot_LineEditChanged(QString identifier, QString text)
{
    if (identifier == QLatin1String("LE_BuyInAmount")) {
        m_strAmount = text;
        // The typed text is not written back to the field; only what depends on it is refreshed.
        UpdateExchange();
        UpdateBuyinButton();
    } else if (identifier == QLatin1String("LE_Password")) {
        // Needs no refresh: the password takes no part in CheckBuyin() and is read when the
        // request is built.
        m_strPassword = text;
    } else {
        CUiController::slot_LineEditChanged(identifier, text);
    }
}

// The common way on after an error, also called directly where no box was shown. A window still
// visible gets the beam's information requested anew; a hidden one means that the dialog is over,
// so the beam is cancelled and the object deleted.
void CBeamDialogController::slot_MessageBoxClosed()
{
    if (IsWindowVisible()) {
        CLobbyPacketController::RequestBeamInfo(m_ulBeamID);
        return;
    }
    RequestCancel();
    deleteLater();
}

void CBeamDialogController::slot_Timeout()
{
    // Unlocks the window before the error is shown, so that it can be used again if it stays open.
    SetWaitingForResponse(false);
    // A missing answer is treated like an error code from the server, only without extra words.
    ProcessError(TimeoutError, QByteArray());
}
