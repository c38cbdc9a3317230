/*
 * Builds tagged binary requests for CPokerLobbyInterface to send, and turns the server's answers
 * into data controller texts, message boxes or the quick-seat fallback dialog. ProcessEvents()
 * offers a packet to the list cache first, then picks the handler by tag and reports whether the
 * routing ends here. Links take another path: they go to CWebSessionHandler under a requester id,
 * first from InitRequests() and again whenever the login state changes. The lobby and its data
 * controller are looked up at each use, because either may be absent.
 */
#include "CLobbyPacketController.h"

#include "CConfig.h"
#include "CLobbyDataController.h"
#include "CLobbyDlgController.h"
#include "CLobbyIF.h"
#include "CMessageBox.h"
#include "CPokerLobbyInterface.h"
#include "CUserInfo.h"
#include "CWebSessionHandler.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "LobbyComposition.h"
#include "LobbyLog.h"
#include "Tags.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace {
const QString QuickArea = QStringLiteral("QLOB");

// Web-session requester ids of the lobby's own links.
enum ERequester : quint32 {
    // The id goes along with the link to RequestWebSessionForLink() and is what tells one request
    // from another, so two links must not share a value.
    PromoBottom = 1,
    PromoRight = 2,
    PromoCorner = 3,
    Announcement = 4,
    LobbyListPromo = 12,
    BarPromo = 13,
    News = 17,
    Others = 18,
};

// Without a lobby the request is dropped and the caller is not told. The payload goes out as
// pointer and size, so zero bytes inside it do not cut it short.
void Send(const char* group, quint8 moduleID, quint32 targetID, const QByteArray& payload, bool needLogin)
{
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->SendToServer(group, moduleID, targetID, payload.constData(), payload.size(), needLogin);
}

bool IsTableID(quint32 id)
{
    // For example 0x30000001 shifted right by 28 gives 3, a beam, and is refused, while 0x20000001
    // gives 2 and passes.
    return id != 0 && !CLobbyPacketController::IsBeamID(id);
}

// Appends ten bytes: two for the game, four single bytes and four for the stake.
// ProcessTakeQuickSeatFailed() reads the same fields in the same order, so a change here belongs
// there too.
void WriteQuickSelection(CWireWriter& writer, const QuickSelection::QuickSelectionData& data)
{
    writer.WriteU16(data.gameID)
        .WriteU8(data.moneyTypeID)
        .WriteU8(data.limitID)
        .WriteU8(data.seaterID)
        .WriteU8(data.playerRating)
        .WriteU32(data.stake);
}

// The caller keeps each id once in the queue.
QList<quint32> DequeueFront(QQueue<quint32>& ids)
{
    // With 120 ids queued, three calls take 50, 50 and 20; a fourth gets an empty list, for which
    // SendMainInfoRequest() sends nothing.
    const int count = qMin(ids.size(), CLobbyPacketController::MaxMainInfoIds);
    QList<quint32> taken;
    for (int i = 0; i < count; ++i)
        taken << ids.dequeue();
    return taken;
}

CLobbyDataController* DataController()
{
    // Null without a lobby, so callers test the result before using it.
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    return pLobby ? pLobby->GetDataController() : nullptr;
}

// The lobby window's widget, or none once the window is gone.
QWidget* LobbyWidget()
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    CLobbyIF* pWindow = pLobby ? pLobby->GetLobbyIF() : nullptr;
    return pWindow ? pWindow->GetWidget() : nullptr;
}

// One record of "TTXT": tag, u16 length, that many bytes of UTF-8 text.
bool ReadTextRecord(CWireReader& reader, quint32 tag, QString* pText)
{
    // The records have a fixed order: another tag ends the parse, as nothing here searches ahead
    // for the expected one.
    if (reader.ReadTag() != tag)
        return false;
    const quint16 length = reader.ReadU16();
    const QString text = reader.ReadUtf8(length);
    // A length of 20 with only 5 bytes left is noticed here, after the read, so *pText is not
    // touched before this check has passed.
    if (!reader.IsOk())
        return false;
    if (pText)
        *pText = text;
    return true;
}
} // namespace

CLobbyPacketController::CLobbyPacketController(QObject* parent) : QObject(parent)
{
    // The signal carries no state that the slot uses: the slot asks CUserInfo itself whether the
    // player is now logged in.
    connect(CUserInfo::GetInstance(), &CUserInfo::signal_LoginStateChanged, this,
            &CLobbyPacketController::slot_LoginStateChanged);
}

CLobbyPacketController::~CLobbyPacketController() = default;

void CLobbyPacketController::RequestSelectCartoonAvatar(quint16 avatarID)
{
    Send("GLOB", 1, 0, CWireWriter().WriteTag("SAVT").WriteU16(avatarID).Data(), true);
}

void CLobbyPacketController::RequestBeamInfo(quint32 beamID)
{
    // The id is sent twice, as the target of the message and again inside the payload.
    Send("BEAM", 1, beamID, CWireWriter().WriteTag("CRBI").WriteU32(beamID).Data(), true);
}

// Looking at a waiting list is sent without the login requirement; joining or leaving one passes
// true for needLogin.
void CLobbyPacketController::RequestPlayerWaitingList(quint32 tableID)
{
    if (IsTableID(tableID))
        Send("GLOB", 0, tableID, CWireWriter().WriteTag("RPWL").WriteU32(tableID).Data(), false);
}

void CLobbyPacketController::RequestJoinWaitingList(quint32 tableID)
{
    if (IsTableID(tableID))
        Send("GLOB", 1, tableID, CWireWriter().WriteTag("RJWL").WriteU32(tableID).Data(), true);
}

void CLobbyPacketController::RequestLeaveWaitingList(quint32 tableID)
{
    if (IsTableID(tableID))
        Send("GLOB", 1, tableID, CWireWriter().WriteTag("RLWL").WriteU32(tableID).Data(), true);
}

// Differs from RequestQuickJoinWaitingList() only in the tag. A refusal comes back as "OQEF" here
// and as "JQWF" there.
void CLobbyPacketController::RequestQuickOpenNewTable(QuickSelection::QuickSelectionData data)
{
    CWireWriter writer;
    writer.WriteTag("OQER");
    WriteQuickSelection(writer, data);
    Send("LOBB", 1, 0, writer.Data(), true);
}

void CLobbyPacketController::RequestQuickJoinWaitingList(QuickSelection::QuickSelectionData data)
{
    CWireWriter writer;
    writer.WriteTag("JQWR");
    WriteQuickSelection(writer, data);
    Send("LOBB", 1, 0, writer.Data(), true);
}

void CLobbyPacketController::RequestClientTexts()
{
    // The money type is read at the moment of the call. A later change is not followed here; it
    // takes another call to get the texts for the new type.
    const quint8 moneyType = quint8(CConfig::GetInstance()->GetMoneyType());
    Send("GLOB", 0, 0, CWireWriter().WriteTag("RTXT").WriteU8(moneyType).Data(), false);
}

void CLobbyPacketController::RequestListSelectionChanged(const ListSelectionStruct& selection)
{
    if (selection.listType == 0 || selection.listType == 'c')
        return;
    // Eleven bytes in all: tag 4, list type 1, game types 2, money types 1, limit types 2, extra
    // flags 1.
    const QByteArray payload = CWireWriter()
                                   .WriteTag("LLSL")
                                   .WriteU8(selection.listType)
                                   .WriteU16(selection.gameTypeFlags)
                                   .WriteU8(selection.moneyTypeFlags)
                                   .WriteU16(selection.limitTypeFlags)
                                   .WriteU8(selection.extraFlags)
                                   .Data();
    Send("LOBB", 0, 0, payload, false);
}

void CLobbyPacketController::SendMainInfoRequest(const char* tag, const QList<quint32>& ids)
{
    if (ids.isEmpty())
        return;
    CWireWriter writer;
    // The count is a single byte. The callers ask for at most 50 ids, which fits; with a limit
    // above 255 the cast would shorten the count while all ids were still written. Three ids make
    // 4 + 1 + 12 = 17 bytes.
    writer.WriteTag(tag).WriteU8(quint8(ids.size()));
    for (quint32 id : ids)
        writer.WriteU32(id);
    Send("LOBB", 0, 0, writer.Data(), false);
}

void CLobbyPacketController::RequestTableMainInfo(QQueue<quint32>& ids)
{
    // The ids leave the queue before the send and are not put back, so a caller that still needs
    // an answer has to queue them again.
    SendMainInfoRequest("RTD5", DequeueFront(ids));
}

void CLobbyPacketController::RequestTournamentMainInfo(QQueue<quint32>& ids)
{
    SendMainInfoRequest("RTR5", DequeueFront(ids));
}

void CLobbyPacketController::RequestSNGMainInfo(QQueue<quint32>& ids)
{
    SendMainInfoRequest("RSG5", DequeueFront(ids));
}

void CLobbyPacketController::ProcessEvents(CEvent event, bool& handled)
{
    // Assumes a match, and the branches that let the packet travel on set it back to false. True
    // means the tag was recognised, not that the content was good: a "TTXT" with a missing record
    // is dropped and still ends here.
    handled = true;
    if (ProcessListCachingPacket(event.data))
        return;
    const quint32 tag = event.Tag2();
    if (tag == KvTag("TTXT")) {
        ProcessClientTexts(event.data);
    } else if (tag == KvTag("LQSR")) {
        LobbyComposition::ProcessQuickListStakes(event.data);
    } else if (tag == KvTag("TQSF")) {
        ProcessTakeQuickSeatFailed(event.data);
    } else if (tag == KvTag("OQEF")) {
        ProcessQuickOpenNewTableFailed(event.data);
    } else if (tag == KvTag("JQWF")) {
        ProcessQuickJoinWaitingListFailed(event.data);
    } else if (tag == KvTag("ABIA")) {
        // Without a data controller the packet is discarded but still counts as handled.
        if (CLobbyDataController* pData = DataController())
            LobbyComposition::ProcessBeamInfo(pData, event);
    } else if (tag == KvTag("PWLS") || tag == KvTag("JWLR") || tag == KvTag("LWLR")) {
        if (CLobbyDataController* pData = DataController())
            LobbyComposition::ProcessWaitingList(pData, event);
        // The lobby window sees them too.
        handled = false;
    } else {
        handled = false;
    }
}

bool CLobbyPacketController::ProcessListCachingPacket(QByteArray data)
{
    // Without a lobby there is no lobby type to choose the lists by; false lets ProcessEvents() go
    // on to the tags.
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    if (!pLobby)
        return false;
    return LobbyComposition::ProcessListCachingPacket(pLobby->GetLobbyType(), DataController(), data);
}

bool CLobbyPacketController::ProcessClientTexts(QByteArray data)
{
    // All records are read into locals first, so a broken packet leaves the earlier texts in place
    // instead of replacing some of them.
    CWireReader reader(data);
    QString ticker;
    QString bigWinners;
    QString announcement;
    // The "PPUP" text is not kept, but its record must still be read to reach the two behind it.
    // The chain stops at the first record that fails.
    if (!ReadTextRecord(reader, KvTag("TTXT"), &ticker) || !ReadTextRecord(reader, KvTag("PPUP"), nullptr) ||
        !ReadTextRecord(reader, KvTag("BGWN"), &bigWinners) || !ReadTextRecord(reader, KvTag("TDAY"), &announcement)) {
        // Warns only when the packet claims to be client texts; one with another tag is simply not
        // for this method.
        if (data.startsWith("TTXT"))
            qCWarning(lcLobby) << "dropping client texts of" << data.size() << "bytes: a record is missing or too long";
        return false;
    }
    CLobbyDataController* pData = DataController();
    if (!pData)
        return false;
    // The announcement goes to two places: the data controller gets the text, and the composition
    // gets it for its HTML form.
    pData->SetTickerText(ticker);
    pData->SetBigWinnersText(bigWinners);
    pData->SetAnnouncementText(announcement);
    LobbyComposition::SetAnnouncementHtml(announcement);
    return true;
}

bool CLobbyPacketController::ProcessTakeQuickSeatFailed(QByteArray data)
{
    CWireReader reader(data);
    // False means another tag. True means the packet belonged here, even if it was too short and
    // was dropped.
    if (reader.ReadTag() != KvTag("TQSF"))
        return false;
    QuickSelection::QuickSelectionData selection;
    selection.gameID = reader.ReadU16();
    selection.moneyTypeID = reader.ReadU8();
    selection.limitID = reader.ReadU8();
    selection.seaterID = reader.ReadU8();
    selection.playerRating = reader.ReadU8();
    selection.stake = reader.ReadU32();
    const quint8 code = reader.ReadU8();
    // One check after the last read covers the whole packet: tag 4, selection 10 and code 1 make
    // the 15 bytes of TqsfSize. With 14 bytes the code is missing and nothing is shown.
    if (!reader.IsOk()) {
        qCWarning(lcLobby) << "dropping a quick-seat failure of" << data.size() << "bytes instead of" << TqsfSize;
        return true;
    }
    // Codes 1 to 3 leave the player a choice and open the fallback dialog; the others only explain
    // the failure. Codes 5, 7 and those above 8 get the unknown text.
    switch (code) {
    case 0: ShowQuickSeatFailure(QStringLiteral("QUICKSEATING_FAILED_NTA")); break;
    case 1:
    case 2:
    case 3: {
        // Indexed by code - 1, so the order must match the case labels: 1 offers the waiting list,
        // 2 offers both ways, 3 offers a new table.
        static const QuickSelection::QuickActionDlgType types[] = {
            QuickSelection::QADT_JoinWL, QuickSelection::QADT_OpenNewTableOrJoinWL, QuickSelection::QADT_OpenNewTable};
        if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
            pLobby->GetDlgController()->OpenQuickActionDlg(types[code - 1], selection);
        break;
    }
    case 4: ShowQuickSeatFailure(QStringLiteral("QUICKSEATING_FAILED_INVALIDSEL")); break;
    case 6: ShowQuickSeatFailure(QStringLiteral("QUICKSEATING_FAILED_TMTO")); break;
    case 8: ShowQuickSeatFailure(QStringLiteral("QUICKSEATING_FAILED_NLGN")); break;
    default: ShowQuickSeatFailure(QStringLiteral("QUICKSEATING_FAILED_UNKNOWN")); break;
    }
    return true;
}

bool CLobbyPacketController::ProcessQuickOpenNewTableFailed(QByteArray data)
{
    // Only the tag counts; whatever follows it is ignored.
    if (!data.startsWith("OQEF"))
        return false;
    ShowQuickSeatFailure(QStringLiteral("QUICKSEATING_FAILED_OPENTABLE"));
    return true;
}

bool CLobbyPacketController::ProcessQuickJoinWaitingListFailed(QByteArray data)
{
    if (!data.startsWith("JQWF"))
        return false;
    ShowQuickSeatFailure(QStringLiteral("QUICKSEATING_FAILED_WL"));
    return true;
}

// The title is the same for each quick-seat failure and the text key alone varies. When the lobby
// window is gone, the box is given a null parent.
void CLobbyPacketController::ShowQuickSeatFailure(const QString& textKey)
{
    CMessageBox::OK(this, QStringLiteral("QUICKSEATING_FAILED"), QuickArea, textKey, QuickArea, Qt::AlignCenter,
                    LobbyWidget(), Qt::WindowModal);
}

// The news and others links are left out: they are fetched only when RequestLinkNews() or
// RequestLinkOthers() is called.
void CLobbyPacketController::InitRequests()
{
    RequestClientTexts();
    RequestNewPromoLinks();
    RequestAnnouncementsLink();
}

void CLobbyPacketController::RequestNewPromoLinks()
{
    CWebSessionHandler* pHandler = CWebSessionHandler::GetInstance();
    // Only these three addresses come from the data controller, so the two links from the
    // configuration below are requested even without one.
    if (CLobbyDataController* pData = DataController()) {
        pHandler->RequestWebSessionForLink(pData->GetPromoBottomUrl().toString(), PromoBottom);
        pHandler->RequestWebSessionForLink(pData->GetPromoRightUrl().toString(), PromoRight);
        pHandler->RequestWebSessionForLink(pData->GetPromoCornerUrl().toString(), PromoCorner);
    }
    const CConfig* pConfig = CConfig::GetInstance();
    pHandler->RequestWebSessionForLink(pConfig->GetLinkLobbyListPromo(), LobbyListPromo);
    pHandler->RequestWebSessionForLink(pConfig->GetLinkBarPromo(), BarPromo);
}

void CLobbyPacketController::RequestAnnouncementsLink()
{
    const QString link = CConfig::GetInstance()->GetLinkAnnouncement();
    if (!link.isEmpty())
        CWebSessionHandler::GetInstance()->RequestWebSessionForLink(link, Announcement);
}

void CLobbyPacketController::RequestLinkNews()
{
    // Emptied before the new request, so that no view keeps using a link completed with an earlier
    // session. It stays empty when no news link is configured.
    if (CLobbyDataController* pData = DataController())
        pData->SetLinkNews(QString());
    const QString link = CConfig::GetInstance()->GetLinkNews();
    if (!link.isEmpty())
        CWebSessionHandler::GetInstance()->RequestWebSessionForLink(link, News);
}

void CLobbyPacketController::RequestLinkOthers()
{
    if (CLobbyDataController* pData = DataController())
        pData->SetLinkOthers(QString());
    const QString link = CConfig::GetInstance()->GetLinkOthers();
    if (!link.isEmpty())
        CWebSessionHandler::GetInstance()->RequestWebSessionForLink(link, Others);
}

void CLobbyPacketController::slot_LoginStateChanged()
{
    // Cashier information is requested only on login. The links are renewed in both directions,
    // because the session they carry depends on the login state.
    if (CUserInfo::GetInstance()->IsLoggedIn()) {
        if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
            pLobby->RequestCashierInformation();
    }
    RequestAnnouncementsLink();
    RequestNewPromoLinks();
    CLobbyDataController* pData = DataController();
    // A link that is not empty has been fetched before, so only those are renewed. The test must
    // come before the request, which empties the link.
    if (pData && !pData->GetLinkNews().isEmpty())
        RequestLinkNews();
    if (pData && !pData->GetLinkOthers().isEmpty())
        RequestLinkOthers();
}
