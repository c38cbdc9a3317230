// The table window's answers to seating, buy-in, rebuy, tournament rebuy,
// chat, auto top-up, client messages, play money and tournament standing.
#include "CTableMainWindowController.h"

#include "BuyInRecords.h"
#include "CAutoTopUpModel.h"
#include "CBuyInDialogController.h"
#include "CDynamicWidget.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CPlayerModel.h"
#include "CPluginInterfaceFunctions.h"
#include "CTableDialogController.h"
#include "CTableMainWindowViewController.h"
#include "CTrnRebuyDialogController.h"
#include "CUserInfo.h"
#include "EngineLog.h"
#include "EnginePackets.h"
#include "GlobalsMoney.h"
#include "TableComposition.h"
#include "TableDialogSeam.h"

using EnginePackets::InnerTagOffset;
using EnginePackets::Refuse;
using EnginePackets::TagAt;

namespace {

// The room moved the account's money (a buy-in, a rebuy, more play chips):
// every lobby shows the balance the cashier gives now, not the one of the
// login or of its next reload.
void AskCashier()
{
    // Without a plugin nothing is requested.
    if (CPluginInterfaceFunctions* pPlugin = TableComposition::Plugin())
        pPlugin->RequestCashierInformation();
}

// A reason code and the text the player reads for it.
struct SOutcome
{
    quint32 reason;
    const char* key;
    const char* area;
};

// NLGN and PINS are missing here because ProcessTakeSeatRefused handles them before the lookup.
// Any other code not listed is shown as UKNW.
constexpr SOutcome TakeSeatRefusals[] = {
    {KvTag("NCSH"), "NECASH", "CORE"},
    {KvTag("STKN"), "STKN", "PKRT"},
    {KvTag("SRSV"), "SRSV", "PKRT"},
    {KvTag("SNOP"), "SNOP", "PKRT"},
    {KvTag("NOAC"), "NOAC", "PKRT"},
    {KvTag("IPNA"), "IPNA", "CORE"},
    {KvTag("FPAS"), "TOURNREGFAILED_WRONGPASSWORD", "CORE"},
    {KvTag("CLNA"), "CLNA", "PKRT"},
    {KvTag("PRIV"), "TSRF_PRIV", "PKRT"},
    {KvTag("HIGH"), "TSRF_PLAYERRATINGHIGH", "PKRT"},
};

// Here an unlisted code has no fallback text: ProcessBuyInFailed then closes the dialog and shows
// no box.
constexpr SOutcome BuyInFailures[] = {
    {KvTag("NCSH"), "NECASH", "CORE"},
    {KvTag("STKN"), "STKN", "PKRT"},
    {KvTag("SRSV"), "SRSV", "PKRT"},
    {KvTag("SNOP"), "SNOP", "PKRT"},
    {KvTag("NLGN"), "NLGN", "CORE"},
    {KvTag("PLST"), "BUYINDLG_TIMEDOUT", "PKRT"},
    {KvTag("NVCH"), "NOVOUCHER", "CORE"},
    {KvTag("FPAS"), "TOURNREGFAILED_WRONGPASSWORD", "CORE"},
    {KvTag("HIGH"), "BAHIGH", "PKRT"},
    {KvTag("FAIL"), "FAIL", "PKRT"},
};

constexpr SOutcome RebuyFailures[] = {
    {KvTag("NCSH"), "NECASH", "CORE"},
    {KvTag("NLGN"), "NLGN", "CORE"},
    {KvTag("2MCH"), "TOOMUCHMONEY", "PKRT"},
    {KvTag("EGAM"), "TRNREBUY_INPROGRESS", "PKRT"},
};

// Success is listed with the failures, since ProcessTournamentRebuyResult shows one box for
// either.
constexpr SOutcome TournamentRebuyResults[] = {
    {KvTag("TROK"), "TRNREBUY_SUCCESS", "PKRT"},
    {KvTag("TRTO"), "TRNREBUY_FAILTIMEOUT", "PKRT"},
    {KvTag("TRER"), "TRNREBUY_FAILERROR", "PKRT"},
    {KvTag("TRNF"), "TRNREBUY_FAILNOFUNDS", "PKRT"},
    {KvTag("TRRC"), "TRNREBUY_INPROGRESS", "PKRT"},
    {KvTag("TMCH"), "TRNREBUY_FAILTOOMANYCHIPS", "PKRT"},
    {KvTag("NRBY"), "TRNREBUY_FAILNOTAVAILABLE", "PKRT"},
    {KvTag("AMAD"), "TRNREBUY_ALREADYMADEADDON", "PKRT"},
};

// One opener serves all tables of the process. While it is null, RequestDialog builds the dialogs
// itself.
TableDialogSeam::Opener s_DialogOpener = nullptr;

// Returns a pointer into the static table, so it stays valid, or null when the code is not listed.
// Callers must test for null, as each of them treats an unknown code in its own way.
template <size_t N>
const SOutcome* Find(const SOutcome (&table)[N], quint32 reason)
{
    for (const SOutcome& outcome : table) {
        if (outcome.reason == reason)
            return &outcome;
    }
    return nullptr;
}

CTranslationItem Key(const char* key, const char* area)
{
    CTranslationItem item;
    item.SetTranslationKey(QLatin1String(key), QLatin1String(area));
    return item;
}

// Text from outside (a player, the casino): shown as it came, never read as
// markup or as placeholders of ours.
CTranslationItem OutsideText(const QString& text)
{
    CTranslationItem item;
    item.SetText(QStringLiteral("#text#"));
    item.SetOutsidePlaceholder(QStringLiteral("#text#"), text);
    return item;
}

// The answers that carry a reason code (at reasonAt, none when negative) and
// a server message after the first `plainSize` bytes: u16 length, then that
// many single-byte characters, cut at a zero byte. False when the packet is
// shorter than `plainSize` or ends before the message it announces.
bool ReadReasonPacket(const QByteArray& packet, int reasonAt, int plainSize, quint32& reason, QString& extra)
{
    // Example with reasonAt 12 and plainSize 16: the reason is bytes 12 to 15, the message length
    // bytes 16 and 17, and the text starts at byte 18.
    CWireReader reader(packet);
    // Callers that pass a reason offset keep reasonAt + 4 equal to plainSize, so reading the tag
    // also proves that the plain part is complete. Without a reason, the skip alone has to prove
    // it.
    reader.Skip(reasonAt >= 0 ? reasonAt : plainSize);
    reason = reasonAt >= 0 ? reader.ReadTag() : 0;
    if (!reader.IsOk())
        return false;
    extra.clear();
    // A packet that ends right after the plain part is valid and simply has no message.
    if (packet.size() <= plainSize)
        return true;
    // A second reader starts again from the front, so the message position depends on plainSize
    // alone. With plainSize 16, a 17-byte packet fails here because half of the length field is
    // absent.
    CWireReader message(packet);
    message.Skip(plainSize);
    const quint16 length = message.ReadU16();
    extra = message.ReadLatin1(length);
    return message.IsOk();
}

} // namespace

// Offers the packet to each handler in turn and stops at the first that returns true. A handler
// returns false for a tag that is not its own, so a new handler must test its tag before it
// changes anything. ProcessCASHPacket and ProcessMyTournInfo are not part of this chain.
bool CTableMainWindowController::ProcessTableAnswers(const QByteArray& packet)
{
    using Handler = bool (CTableMainWindowController::*)(const QByteArray&);
    static constexpr Handler Chain[] = {
        &CTableMainWindowController::ProcessTakeSeatAvailable,
        &CTableMainWindowController::ProcessTakeSeatRefused,
        &CTableMainWindowController::ProcessRebuyAvailable,
        &CTableMainWindowController::ProcessRebuyNotAvailable,
        &CTableMainWindowController::ProcessBuyInSucessful,
        &CTableMainWindowController::ProcessBuyInFailed,
        &CTableMainWindowController::ProcessRebuySuccessful,
        &CTableMainWindowController::ProcessRebuyFailed,
        &CTableMainWindowController::ProcessTournamentRebuyAvailable,
        &CTableMainWindowController::ProcessTournamentRebuyResult,
        &CTableMainWindowController::ProcessChatText,
        &CTableMainWindowController::ProcessAutoTopUpResponse,
        &CTableMainWindowController::ProcessAutoTopUpChangeResponse,
        &CTableMainWindowController::ProcessClientMessage,
    };
    for (Handler handler : Chain) {
        if ((this->*handler)(packet))
            return true;
    }
    return false;
}

// A dialog that has been answered but still exists counts as closed, so late requests do not reach
// it.
bool CTableMainWindowController::IsBuyInDialogOpen() const
{
    return m_pBuyInDialog && !m_pBuyInDialog->IsAnswered();
}

// May return a dialog that is already answered, or null; IsBuyInDialogOpen tells whether it still
// waits.
CBuyInDialogController* CTableMainWindowController::GetBuyInDialog() const
{
    return m_pBuyInDialog.data();
}

bool CTableMainWindowController::IsTrnRebuyDialogOpen() const
{
    return m_pTrnRebuyDialog && !m_pTrnRebuyDialog->IsAnswered();
}

CTrnRebuyDialogController* CTableMainWindowController::GetTrnRebuyDialog() const
{
    return m_pTrnRebuyDialog.data();
}

// The answer handlers open and close dialogs through here. The request is first checked, then
// announced by signal, then given either to the installed opener or to the dialogs this window
// owns.
void CTableMainWindowController::RequestDialog(EDialogRequest request, const QByteArray& record)
{
    // These three requests only make sense for a waiting dialog. The matching cases at the end of
    // the switch use m_pBuyInDialog without a test and rely on this return.
    if ((request == DR_CloseBuyIn || request == DR_MorePlayMoneySuccess || request == DR_MorePlayMoneyFailure)
        && !IsBuyInDialogOpen())
        return;
    emit signal_DialogRequest(request, record);
    // An installed opener replaces the built-in dialogs completely; the signal above has gone out
    // in both cases.
    if (TableDialogSeam::Opener opener = s_DialogOpener) {
        opener(this, request, record);
        return;
    }
    switch (request) {
    case DR_OpenBuyIn:
    case DR_OpenRebuy:
        // A dialog that answered its offer is going: the new offer gets a new one.
        if (!IsBuyInDialogOpen()) {
            // Without a view the dialog is created with no parent widget.
            QWidget* pParent = GetWindowView() ? GetWindowView()->GetDynamicWidget() : nullptr;
            m_pBuyInDialog = new CBuyInDialogController(m_pGameModel, this, pParent, Qt::WindowModal);
        }
        // A dialog that still waits is reused and receives the new record, so a second offer does
        // not stack a second dialog on the first.
        if (request == DR_OpenBuyIn)
            m_pBuyInDialog->OpenBuyInDialog(record);
        else
            m_pBuyInDialog->OpenRebuyDialog(record);
        break;
    case DR_OpenTournamentRebuy:
        // Same rule as for the buy-in: reuse a waiting dialog, replace an answered one.
        if (!IsTrnRebuyDialogOpen()) {
            QWidget* pParent = GetWindowView() ? GetWindowView()->GetDynamicWidget() : nullptr;
            m_pTrnRebuyDialog = new CTrnRebuyDialogController(m_pGameModel, this, pParent, Qt::WindowModal);
        }
        m_pTrnRebuyDialog->OpenTournamentRebuyAddonDialog(record);
        break;
    case DR_CloseBuyIn: m_pBuyInDialog->Dismiss(); break;
    case DR_MorePlayMoneySuccess: m_pBuyInDialog->ProcessMorePlayMoneySucess(record); break;
    case DR_MorePlayMoneyFailure: m_pBuyInDialog->ProcessMorePlayMoneyFailure(record); break;
    default: break;
    }
}

void CTableMainWindowController::ShowMessageBox(const CTranslationItem& title, const CTranslationItem& text,
                                                Qt::WindowModality modality, CMessageBox::EMessageBoxType type)
{
    // A box of a window that goes would go with it unread.
    if (m_bClosing) {
        qCDebug(lcTableEngine) << "table" << m_ulTableID << "closing: message not shown";
        return;
    }
    // A listener may close this window; its deletion waits for the event loop.
    emit signal_ShowMessageBox(title, text, modality, type);
    QWidget* pParent = GetWindowView() ? GetWindowView()->GetDynamicWidget() : nullptr;
    CMessageBox* pBox = CMessageBox::Create(this, type, title, text, Qt::AlignCenter, pParent, modality);
    // Only this type has its click connected, because its cashier button must open a page. For the
    // other types this window does not need to know which button was pressed.
    if (type == CMessageBox::TYPE_OKCASHIER)
        connect(pBox, &CMessageBox::signal_ButtonClicked, this,
                &CTableMainWindowController::slot_MessageBoxNeedMoreMoney);
}

void CTableMainWindowController::ConnectionLost()
{
    // Runs whether or not an offer is open; the rest of the method only concerns a waiting buy-in
    // or rebuy dialog.
    Disconnected();
    // The room drops its open offer with the connection: an answer given now
    // could only be refused.
    if (!IsBuyInDialogOpen())
        return;
    // The mode is read before the close request, because afterwards the dialog may be gone. Every
    // mode except M_Rebuy gets the buy-in text.
    const bool seat = m_pBuyInDialog->GetMode() != CBuyInDialogController::M_Rebuy;
    RequestDialog(DR_CloseBuyIn);
    ShowResultBox(Key(seat ? "BUYIN_CONNECTIONLOST" : "REBUY_CONNECTIONLOST", "PKRT"), QString(), Qt::WindowModal);
}

// Builds one text from our translated line and the server's message. With an empty extra the
// template is just the first placeholder, so no blank second line appears.
void CTableMainWindowController::ShowResultBox(const CTranslationItem& main, const QString& extra,
                                               Qt::WindowModality modality)
{
    CTranslationItem text;
    text.SetText(extra.isEmpty() ? QStringLiteral("#msg#") : QStringLiteral("#msg#\n#extramsg#"));
    text.SetPlaceholder(QStringLiteral("#msg#"), main);
    // The server's words go in as an outside placeholder, unlike our own text, so they are not
    // interpreted as markup or placeholders.
    if (!extra.isEmpty())
        text.SetOutsidePlaceholder(QStringLiteral("#extramsg#"), extra);
    ShowMessageBox(CTranslationItem(), text, modality, CMessageBox::TYPE_OK);
}

bool CTableMainWindowController::ProcessTakeSeatAvailable(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("TSOK"))
        return false;
    // The parsed offer serves only as a check that the packet can be read; the dialog request
    // carries the raw packet.
    BuyInRecords::STakeSeatOffer offer;
    if (!BuyInRecords::Read(packet, offer))
        return false;
    RequestDialog(DR_OpenBuyIn, packet);
    return true;
}

bool CTableMainWindowController::ProcessTakeSeatRefused(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("TSRF"))
        return false;
    quint32 reason = 0;
    QString extra;
    // The reason is at bytes 12 to 15 and an optional message follows from byte 16.
    if (!ReadReasonPacket(packet, 12, 16, reason, extra))
        return Refuse("TSRF", packet, "shorter than its fields");
    // This reason leads to the login dialog instead of a box, and any server message is not shown.
    // The packet counts as handled even when there is no plugin.
    if (reason == KvTag("NLGN")) {
        if (CPluginInterfaceFunctions* pPlugin = TableComposition::Plugin())
            pPlugin->OpenLoginDialog();
        return true;
    }
    if (reason == KvTag("PINS")) {
        // The server says I sit here already: find my seat by my nickname.
        CUserInfo* pUser = CUserInfo::GetInstance();
        // Without a model or a login there is no seat or nickname to compare, but the packet is
        // still consumed.
        if (!m_pGameModel || !pUser->IsLoggedIn())
            return true;
        // The cap keeps the loop within MaxSeats even if the model reports a larger count.
        const int seatCount = qMin<int>(m_pGameModel->GetSeatCount(), CGameModel::MaxSeats);
        for (int seat = 0; seat < seatCount; ++seat) {
            // The seat is tested for a sitting player first, so GetPlayer is asked only about
            // occupied seats.
            if (m_pGameModel->IsPlayerSitting(quint8(seat))
                && m_pGameModel->GetPlayer(quint8(seat))->GetNickname() == pUser->GetNickname())
                m_pGameModel->SetMyPlayer(quint8(seat));
        }
        return true;
    }
    const SOutcome* pOutcome = Find(TakeSeatRefusals, reason);
    // An unknown reason still gets a box, with the server's message below the UKNW text. The box
    // is not modal, unlike those for a failed buy-in or rebuy.
    ShowResultBox(pOutcome ? Key(pOutcome->key, pOutcome->area) : Key("UKNW", "CORE"), extra, Qt::NonModal);
    return true;
}

bool CTableMainWindowController::ProcessRebuyAvailable(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("RBAV"))
        return false;
    BuyInRecords::SRebuyOffer offer;
    if (!BuyInRecords::Read(packet, offer))
        return false;
    // Without a model the table is treated as not fixed limit, so the maximum applies.
    const bool fixedLimit = m_pGameModel && m_pGameModel->GetLimitType() == GlobalDefines::LT_FIXED_LIMIT;
    // With a maximum of 200, a player holding 150 gets the dialog and one holding 200 gets the
    // TOOMUCHMONEY box. At a fixed limit table the dialog opens in both cases.
    if (offer.chips < offer.maximum || fixedLimit)
        RequestDialog(DR_OpenRebuy, packet);
    else
        ShowMessageBox(CTranslationItem(), Key("TOOMUCHMONEY", "PKRT"), Qt::WindowModal);
    return true;
}

bool CTableMainWindowController::ProcessRebuyNotAvailable(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("RBNA"))
        return false;
    quint32 reason = 0;
    QString extra;
    // This answer has no reason code, hence the -1: only the 16 plain bytes and the optional
    // message are checked.
    if (!ReadReasonPacket(packet, -1, 16, reason, extra))
        return Refuse("RBNA", packet, "shorter than its message");
    RequestDialog(DR_CloseBuyIn);
    // Without a message from the server the dialog closes with no explanation.
    if (!extra.isEmpty())
        ShowMessageBox(CTranslationItem(), OutsideText(extra), Qt::NonModal);
    return true;
}

bool CTableMainWindowController::ProcessBuyInSucessful(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("BYNS"))
        return false;
    // The payload is one byte for the seat followed by two 32-bit amounts. Everything is read and
    // checked before any state changes, so a refused packet leaves the model and the dialog as
    // they were.
    CWireReader reader = EnginePackets::PayloadReader(packet);
    const quint8 seat = reader.ReadU8();
    const quint32 first = reader.ReadU32();
    const quint32 second = reader.ReadU32();
    if (!reader.IsOk())
        return Refuse("BYNS", packet, "shorter than its fields");
    // NoSeat is accepted and passed on to the model. Any other seat needs a model that knows it,
    // so without a model a real seat number is refused.
    if (seat != CGameModel::NoSeat && !(m_pGameModel && m_pGameModel->IsValidSeat(seat)))
        return Refuse("BYNS", packet, "no such seat at this table");
    if (m_pGameModel)
        m_pGameModel->SetMyPlayer(seat);
    RequestDialog(DR_CloseBuyIn);
    AskCashier();
    // The notice needs both the user's setting and a second amount other than zero; otherwise the
    // buy-in completes without a box.
    if (CAutoTopUpModel::GetInstance()->IsNotificationEnabled() && second != 0) {
        // Without a model the amounts are still formatted, with the unknown money type.
        const GlobalDefines::MoneyType money =
            m_pGameModel ? m_pGameModel->GetMoneyType() : GlobalDefines::MONEYTYPE_UNKNOWN;
        CTranslationItem text = Key("AUTOTOPUP_ACTIVE", "AUTOTOPUP");
        text.SetPlaceholder(QStringLiteral("#money1#"), Globals::MoneyToString(money, first, true));
        text.SetPlaceholder(QStringLiteral("#money2#"), Globals::MoneyToString(money, second, true));
        ShowMessageBox(Key("AUTOTOPUP_DLG", "AUTOTOPUP"), text, Qt::WindowModal);
    }
    return true;
}

bool CTableMainWindowController::ProcessBuyInFailed(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("BYNF"))
        return false;
    quint32 reason = 0;
    QString extra;
    // Byte 12 is not part of the answer's reason.
    if (!ReadReasonPacket(packet, 13, 17, reason, extra))
        return Refuse("BYNF", packet, "shorter than its fields");
    // The dialog is closed for every readable failure, including reasons that have no text in the
    // table.
    RequestDialog(DR_CloseBuyIn);
    if (const SOutcome* pOutcome = Find(BuyInFailures, reason))
        ShowResultBox(Key(pOutcome->key, pOutcome->area), extra, Qt::WindowModal);
    return true;
}

bool CTableMainWindowController::ProcessRebuySuccessful(const QByteArray& packet)
{
    // Only the tag matters: no field is read, so the packet's length is not checked here.
    if (TagAt(packet, InnerTagOffset) != KvTag("RBYS"))
        return false;
    RequestDialog(DR_CloseBuyIn);
    AskCashier();
    return true;
}

bool CTableMainWindowController::ProcessRebuyFailed(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("RBYF"))
        return false;
    quint32 reason = 0;
    QString extra;
    // Here the reason starts at byte 12, one byte earlier than in the BYNF answer; the two offsets
    // must not be unified.
    if (!ReadReasonPacket(packet, 12, 16, reason, extra))
        return Refuse("RBYF", packet, "shorter than its fields");
    RequestDialog(DR_CloseBuyIn);
    if (const SOutcome* pOutcome = Find(RebuyFailures, reason))
        ShowResultBox(Key(pOutcome->key, pOutcome->area), extra, Qt::WindowModal);
    return true;
}

bool CTableMainWindowController::ProcessTournamentRebuyAvailable(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("TRAV"))
        return false;
    // A short offer opens nothing and is not answered.
    BuyInRecords::STournamentRebuyOffer offer;
    if (!BuyInRecords::Read(packet, offer))
        return false;
    // As with the seat offer, the parsed copy was only a check and the raw packet travels on.
    RequestDialog(DR_OpenTournamentRebuy, packet);
    return true;
}

bool CTableMainWindowController::ProcessTournamentRebuyResult(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("TRRS"))
        return false;
    quint32 reason = 0;
    QString extra;
    if (!ReadReasonPacket(packet, 12, 16, reason, extra))
        return Refuse("TRRS", packet, "shorter than its fields");
    // An unknown result still shows the server's message.
    const SOutcome* pOutcome = Find(TournamentRebuyResults, reason);
    // For an unknown result the first line is an empty item and the server's message follows below
    // it.
    ShowResultBox(pOutcome ? Key(pOutcome->key, pOutcome->area) : CTranslationItem(), extra, Qt::WindowModal);
    return true;
}

bool CTableMainWindowController::ProcessChatText(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("TCHT"))
        return false;
    // The payload is a 16-bit length, that many bytes of UTF-8 text, 4 skipped bytes, a 12-byte
    // nickname and a 16-bit kind. A 5-byte text therefore needs 2 + 5 + 4 + 12 + 2 = 25 bytes.
    CWireReader reader = EnginePackets::PayloadReader(packet);
    const quint16 length = reader.ReadU16();
    const QString text = reader.ReadUtf8(length);
    reader.Skip(4);
    const QString nickname = reader.ReadLatin1(12);
    const quint16 kind = reader.ReadU16();
    // One check after the last read covers all the fields, so nothing read above may be used
    // before it.
    if (!reader.IsOk())
        return Refuse("TCHT", packet, "shorter than its fields");
    GameDefines::ChatType type = GameDefines::CT_PLAYER;
    QString sender = nickname;
    // Player and observer lines keep the nickname as sender. The two admin kinds clear it, so the
    // line appears without a name.
    switch (kind) {
    case 0:
    case 1: break;
    case 2: type = GameDefines::CT_OBSERVER; break;
    case 3:
        type = GameDefines::CT_ADMIN_NORMAL;
        sender.clear();
        break;
    case 4:
        type = GameDefines::CT_ADMIN_WARNING;
        sender.clear();
        break;
    // An unknown kind is not shown and not claimed, so the caller can see that nobody handled it.
    default: return false;
    }
    // Without a dialog controller the line is dropped, yet the packet still counts as handled.
    if (CTableDialogController* pDialog = GetTableDialogController())
        pDialog->emit_AddChatMessage(type, sender, OutsideText(text));
    return true;
}

bool CTableMainWindowController::ProcessAutoTopUpResponse(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("MTOP"))
        return false;
    CWireReader reader = EnginePackets::PayloadReader(packet);
    const quint32 result = reader.ReadTag();
    const quint32 amount = reader.ReadU32();
    if (!reader.IsOk())
        return Refuse("MTOP", packet, "shorter than its fields");
    const CTranslationItem title = Key("AUTOTOPUP_DLG", "AUTOTOPUP");
    // Success is reported only if notifications are on and the amount is not zero. The two
    // failures below are shown regardless of that setting.
    if (result == KvTag("OKAY")) {
        if (CAutoTopUpModel::GetInstance()->IsNotificationEnabled() && amount != 0) {
            CTranslationItem text = Key("AUTOTOPUP_SUCCESSFUL", "AUTOTOPUP");
            const GlobalDefines::MoneyType money =
                m_pGameModel ? m_pGameModel->GetMoneyType() : GlobalDefines::MONEYTYPE_UNKNOWN;
            text.SetPlaceholder(QStringLiteral("#money#"), Globals::MoneyToString(money, amount, true));
            ShowMessageBox(title, text, Qt::WindowModal);
        }
    } else if (result == KvTag("FAIL")) {
        ShowMessageBox(title, Key("AUTOTOPUP_FAILED", "AUTOTOPUP"), Qt::WindowModal);
    } else if (result == KvTag("NMNY")) {
        // This box type adds the cashier button, which slot_MessageBoxNeedMoreMoney answers.
        ShowMessageBox(title, Key("AUTOTOPUP_NOTENOUGHMONEY", "AUTOTOPUP"), Qt::WindowModal,
                       CMessageBox::TYPE_OKCASHIER);
    }
    // A result other than the three above is consumed without a box.
    return true;
}

bool CTableMainWindowController::ProcessAutoTopUpChangeResponse(const QByteArray& packet)
{
    // Claims the packet by its tag and does nothing else, so the chain reports it as handled.
    return TagAt(packet, InnerTagOffset) == KvTag("ATPR");
}

bool CTableMainWindowController::ProcessClientMessage(const QByteArray& packet)
{
    // This tag is at the very start of the packet, not at InnerTagOffset as for the other handlers
    // in the chain.
    if (TagAt(packet, 0) != KvTag("CMSG"))
        return false;
    CWireReader reader(packet);
    // Skips the tag and the four bytes after it; kind, flags and length are then bytes 8, 9 and
    // 10, and the text starts at byte 11.
    reader.Skip(8);
    const quint8 kind = reader.ReadU8();
    // Flags 2 and 6 both give a warning, because bit 0x04 is masked out below. Flags 0, 4 or 3
    // give a normal message.
    const quint8 flags = reader.ReadU8();
    const quint8 length = reader.ReadU8();
    // The size must match exactly, so trailing bytes are refused as well as a cut text: a
    // 5-character message has to be 16 bytes long.
    if (!reader.IsOk() || packet.size() != 11 + length)
        return Refuse("CMSG", packet, "not as long as its text");
    const QString text = reader.ReadLatin1(length);
    // Bit 0x04 does not make a warning.
    const bool warning = (flags & ~0x04) == 2;
    GameDefines::ChatType type;
    // The kind chooses between casino and admin, the flags between normal and warning. Other kinds
    // are left unclaimed.
    switch (kind) {
    case 1:
    case 0x80:
    case 0x81: type = warning ? GameDefines::CT_CASINO_WARNING : GameDefines::CT_CASINO_NORMAL; break;
    case 2: type = warning ? GameDefines::CT_ADMIN_WARNING : GameDefines::CT_ADMIN_NORMAL; break;
    default: return false;
    }
    if (CTableDialogController* pDialog = GetTableDialogController())
        pDialog->emit_AddChatMessage(type, QString(), OutsideText(text));
    return true;
}

bool CTableMainWindowController::ProcessCASHPacket(const QByteArray& packet)
{
    const quint32 tag = TagAt(packet, 0);
    if (tag != KvTag("MPMG") && tag != KvTag("MPMR"))
        return false;
    // The answer is parsed only to validate it, and before the cashier is asked, so an unreadable
    // packet triggers no request.
    BuyInRecords::SPlayMoneyAnswer answer;
    if (!BuyInRecords::Read(packet, answer))
        return false;
    // The chips are the account's whether or not the dialog still waits.
    if (tag == KvTag("MPMG"))
        AskCashier();
    // False means that no dialog took the answer, even though the cashier may already have been
    // asked above.
    if (!IsBuyInDialogOpen())
        return false;
    RequestDialog(tag == KvTag("MPMG") ? DR_MorePlayMoneySuccess : DR_MorePlayMoneyFailure, packet);
    return true;
}

// Copies the player's standing from the packet into the model. It returns false after a successful
// update too, so the result does not tell whether the packet was used.
bool CTableMainWindowController::ProcessMyTournInfo(const QByteArray& packet)
{
    if (TagAt(packet, 0) != KvTag("CTIR"))
        return false;
    CWireReader reader(packet);
    reader.Skip(4);
    const quint32 tournamentId = reader.ReadU32();
    // Eight bytes between the tournament id and the rank are passed over. With the four 32-bit
    // values that follow, the packet needs at least 32 bytes.
    reader.Skip(8);
    const quint32 rank = reader.ReadU32();
    const quint32 least = reader.ReadU32();
    const quint32 largest = reader.ReadU32();
    const quint32 average = reader.ReadU32();
    if (!reader.IsOk())
        return Refuse("CTIR", packet, "shorter than its fields");
    // Values are taken only once the table information is there and the id matches, so another
    // tournament's standing cannot overwrite this table's.
    if (!m_pGameModel || !m_bTableInformation || m_pGameModel->GetTournamentID() != tournamentId)
        return false;
    m_pGameModel->SetTournamentPlayerRank(rank);
    m_pGameModel->SetTournamentLeastStack(least);
    m_pGameModel->SetTournamentLargestStack(largest);
    m_pGameModel->SetTournamentAverageStack(average);
    // The engine is told after all four values are stored, so it does not see a mix of old and new
    // ones.
    if (m_pGameEngine)
        m_pGameEngine->UpdateTournamentInfo();
    return false;
}

void CTableMainWindowController::slot_MessageBoxNeedMoreMoney(CMessageBox::EButtonID id)
{
    // The signal reports whichever button was clicked; the others need no action here.
    if (id != CMessageBox::BUTTON_CASHIER)
        return;
    if (CPluginInterfaceFunctions* pPlugin = TableComposition::Plugin())
        pPlugin->OpenWebPage(WebLinks::Cashier, false);
}

void TableDialogSeam::SetOpener(Opener opener)
{
    // Takes effect from the next dialog request, for all tables. Passing null brings back the
    // built-in dialogs; dialogs already open are not touched.
    s_DialogOpener = opener;
}

TableDialogSeam::Opener TableDialogSeam::GetOpener()
{
    return s_DialogOpener;
}
