/*
 * Turns the server's tournament events into changes of the model registered for the event's
 * targetID, and sends the requests that a tournament panel makes. ProcessEvents sorts an event by
 * its tag and hands it to one handler, which reads the payload into a plain record before it acts
 * on it. Most handlers then set values on the model; others open a message box, a table or one of
 * the model's dialogs. Setters announce to listeners that may delete the model, so the Apply
 * methods watch it through a QPointer. Server requests leave through Send, web pages through
 * RequestUrl.
 */
#include "CTrnLobbyPacketController.h"

#include "CConfig.h"
#include "CMessageBox.h"
#include "CPokerLobbyInterface.h"
#include "CTrnLobbyDataController.h"
#include "CTrnLobbyModel.h"
#include "CWebSessionHandler.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "LobbyLog.h"
#include "Tags.h"
#include "TrnLobbyPackets.h"
#include "TrnSeatRefusal.h"

#include <QApplication>

using namespace TrnLobbyPackets;

CTrnLobbyPacketController::CTrnLobbyPacketController(QObject* parent) : QObject(parent) {}

CTrnLobbyPacketController::~CTrnLobbyPacketController() = default;

// Matches a reply by the event's targetID, not by an id inside the payload. The result is null
// while there is no plugin or registry, or when the registry holds no model for that tournament,
// so a caller has to test it.
CTrnLobbyModel* CTrnLobbyPacketController::ModelOf(const CEvent& event) const
{
    CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance();
    CTrnLobbyDataController* pData = pPlugin ? pPlugin->GetTrnDataController() : nullptr;
    // Replies never make a model: only a user that shows the tournament does.
    if (!pData || !pData->IsModel(event.targetID))
        return nullptr;
    return pData->GetModel(event.targetID, nullptr);
}

// The two answers are independent. pass starts true and turns false once a reply is consumed here;
// the return value is true just for a TPIF or a readable TPIR, and both of those leave pass true.
// A good TPTB therefore gives pass false and returns false, while a TPTB cut short gives pass true
// and returns false.
bool CTrnLobbyPacketController::ProcessEvents(const CEvent& event, bool& pass)
{
    pass = true;
    // Runs before the tag is looked at. A payload under 8 bytes, or one for a tournament without a
    // model, goes on with pass still true.
    if (event.data.size() < 8 || !ModelOf(event))
        return false;
    // Tested ahead of the tag chain: a match ends here with pass false and changes no model.
    if (IsFraming(event.data, "LDEL", "TRI2")) {
        pass = false;
        return false;
    }
    const quint32 tag = TagOf(event.data);
    if (tag == KvTag("TRI2")) {
        pass = !ProcessTournamentInfo(event);
        return false;
    }
    // Unlike TRI2 above, this reply is consumed even when its handler fails, because the result is
    // not looked at. The same holds for IPIT and TTST below.
    if (tag == KvTag("TDIA")) {
        ProcessTrnDetailedInfo(event);
        pass = false;
        return false;
    }
    // Here the handler's result becomes the return value and pass stays true, so a payload that
    // cannot be read returns false and opens no box.
    if (tag == KvTag("TPIR"))
        return ProcessPlayerInfo(event);
    if (tag == KvTag("TPIF"))
        return true;
    if (tag == KvTag("TPTB")) {
        pass = !ProcessPlayerTable(event);
        return false;
    }
    if (tag == KvTag("IPIT")) {
        ProcessIsPlayerInTournament(event);
        pass = false;
        return false;
    }
    if (tag == KvTag("TTST")) {
        ProcessTakeSeat(event);
        pass = false;
        return false;
    }
    // Six tags share one path: the registration dialog gets the whole event and tells them apart
    // itself.
    if (tag == KvTag("IRTO") || tag == KvTag("IRTF") || tag == KvTag("CRTO") || tag == KvTag("CRTF") ||
        tag == KvTag("URTO") || tag == KvTag("URTF")) {
        ProcessRegistration(event);
        pass = false;
        return false;
    }
    if (tag == KvTag("TPSR")) {
        ProcessPrizeStructure(event);
        pass = false;
        return false;
    }
    return false;
}

namespace {
// The values a change and the detailed information share, taken while the
// model follows none of them; `has` says whether the record carries a
// value's bit. A listener may take the model away while a setter announces.
template <typename Has>
void TakeInfoFields(CTrnLobbyModel& model, const QPointer<CTrnLobbyModel>& guard, const SInfoFields& f, Has has)
{
    // The guard is asked before each setter, since the one before may have cost the model its
    // life; model is a plain reference and must not be touched after that. The values come from
    // the record, so computing them needs no model.
    auto take = [&](quint32 bit, auto setter, auto value) {
        if (guard && has(bit))
            (model.*setter)(value);
    };
    // One bit stands for the fourteen values from here to the tournament type: a change carries
    // them together or not at all.
    take(IB_Block, &CTrnLobbyModel::SetGameType, Globals::GetGameType(f.gameType));
    take(IB_Block, &CTrnLobbyModel::SetLimitType, Globals::GetLimitType(f.limitType));
    take(IB_Block, &CTrnLobbyModel::SetMoneyType, Globals::GetMoneyType(f.moneyType));
    take(IB_Block, &CTrnLobbyModel::SetStartTime, f.startTime);
    take(IB_Block, &CTrnLobbyModel::SetRegStartTime, f.regStartTime);
    take(IB_Block, &CTrnLobbyModel::SetRegEndTime, f.regEndTime);
    take(IB_Block, &CTrnLobbyModel::SetSeatAvailTime, f.seatAvailTime);
    take(IB_Block, &CTrnLobbyModel::SetMinBetweenBreak, f.minBetweenBreak);
    take(IB_Block, &CTrnLobbyModel::SetBreakLength, f.breakLength);
    take(IB_Block, &CTrnLobbyModel::SetBuyIn, f.buyIn);
    take(IB_Block, &CTrnLobbyModel::SetFee, f.fee);
    take(IB_Block, &CTrnLobbyModel::SetMaxPlayersValue, f.maxPlayers);
    take(IB_Block, &CTrnLobbyModel::SetMinPlayersValue, f.minPlayers);
    take(IB_Block, &CTrnLobbyModel::SetTournType, f.tournType);
    take(IB_EndTime, &CTrnLobbyModel::SetEndTime, f.endTime);
    take(IB_LateReg, &CTrnLobbyModel::SetLateRegistrationAllowed, f.lateRegistration);
    take(IB_TotalPlayers, &CTrnLobbyModel::SetTotalPlayers, f.totalPlayers);
    take(IB_RemainingPlayers, &CTrnLobbyModel::SetRemainingPlayers, f.remainingPlayers);
    take(IB_CurTables, &CTrnLobbyModel::SetCurTables, f.curTables);
    take(IB_Status, &CTrnLobbyModel::SetStatus, f.status);
    take(IB_PrizePoolAndCounts, &CTrnLobbyModel::SetPrizePool, f.prizePool);
    take(IB_Level, &CTrnLobbyModel::SetLevel, f.level);
    take(IB_SmallBlind, &CTrnLobbyModel::SetSmallBlind, f.smallBlind);
    take(IB_Ante, &CTrnLobbyModel::SetAnte, f.ante);
    take(IB_StakeLow, &CTrnLobbyModel::SetStakeLow, f.stakeLow);
    take(IB_NextSmallBlind, &CTrnLobbyModel::SetNextSmallBlind, f.nextSmallBlind);
    take(IB_NextAnte, &CTrnLobbyModel::SetNextAnte, f.nextAnte);
    take(IB_NextStakeLow, &CTrnLobbyModel::SetNextStakeLow, f.nextStakeLow);
    take(IB_NextBlindsTime, &CTrnLobbyModel::SetNextBlindsTime, f.nextBlindsTime);
    take(IB_NextBreakTime, &CTrnLobbyModel::SetNextBreakTime, f.nextBreakTime);
    take(IB_BreakEnd, &CTrnLobbyModel::SetBreakEnd, f.breakEnd);
    take(IB_SmallestStack, &CTrnLobbyModel::SetSmallestStack, f.smallestStack);
    take(IB_LargestStack, &CTrnLobbyModel::SetLargestStack, f.largestStack);
    take(IB_AvgStack, &CTrnLobbyModel::SetAvgStack, f.avgStack);
    take(IB_RebuyAvailable, &CTrnLobbyModel::SetRebuyAvailable, f.rebuyAvailable);
    take(IB_PrizeAvailable, &CTrnLobbyModel::SetPrizeAvailable, f.prizeAvailable);
    take(IB_AddonEndTime, &CTrnLobbyModel::SetAddonEndTime, f.addonEndTime);
    // These two counts hang on the same bit as the prize pool set further up, but are applied
    // last. Moving them up would change the order in which listeners hear of the values.
    take(IB_PrizePoolAndCounts, &CTrnLobbyModel::SetRebuyCount, f.rebuyCount);
    take(IB_PrizePoolAndCounts, &CTrnLobbyModel::SetAddonCount, f.addonCount);
}

// Closes what BeginValues opened. If a listener deleted the model in between, there is nothing
// left to close.
void EndValues(const QPointer<CTrnLobbyModel>& guard)
{
    if (guard)
        guard->EndValues();
}
} // namespace

// Sets just what the mask announces. A change whose mask holds only IB_Level calls SetLevel
// between BeginValues and EndValues and leaves the other values as they were. The guard is made
// before BeginValues so that it covers the whole run.
void CTrnLobbyPacketController::ApplyInfoChange(CTrnLobbyModel& model, const SInfoChange& info)
{
    QPointer<CTrnLobbyModel> guard(&model);
    model.BeginValues();
    TakeInfoFields(model, guard, info, [&info](quint32 bit) { return info.Has(bit); });
    // The description is not among the fields shared with the detailed information, so it is
    // tested against the mask here.
    if (guard && info.Has(IB_Description))
        model.SetDesc(info.description);
    EndValues(guard);
}

// The detailed record has no mask: the test passed to TakeInfoFields answers true for each bit, so
// a zero in the record overwrites the model's former value too. The fields that only this record
// has follow after the shared ones.
void CTrnLobbyPacketController::ApplyDetailedInfo(CTrnLobbyModel& model, const SDetailedInfo& d)
{
    QPointer<CTrnLobbyModel> guard(&model);
    model.BeginValues();
    TakeInfoFields(model, guard, d, [](quint32) { return true; });
    auto take = [&](auto setter, auto value) {
        if (guard)
            (model.*setter)(value);
    };
    take(&CTrnLobbyModel::SetRegistered, d.registered);
    take(&CTrnLobbyModel::SetFinished, d.finished);
    take(&CTrnLobbyModel::SetStartingStack, d.startingStack);
    take(&CTrnLobbyModel::SetAddonCost, d.addonCost);
    take(&CTrnLobbyModel::SetAddonChips, d.addonChips);
    take(&CTrnLobbyModel::SetRebuyCost, d.rebuyCost);
    take(&CTrnLobbyModel::SetRebuyChips, d.rebuyChips);
    take(&CTrnLobbyModel::SetTableSeatCount, d.tableSeatCount);
    take(&CTrnLobbyModel::SetLateRegLimit, d.lateRegLimit);
    take(&CTrnLobbyModel::SetLevelDuration, d.levelDuration);
    // The labels are reached through the model itself, so a lost model ends the work here;
    // EndValues would do nothing for it either.
    if (!guard)
        return;
    // The server's names are plain texts of their labels.
    model.GetLB_Winner()->SetText(d.winner);
    // The guard is asked anew between the labels, so a model lost during one SetText is not used
    // for the next.
    if (guard)
        model.GetLB_WinnerValue()->SetText(d.winner);
    if (guard)
        model.GetLB_Name()->SetText(d.name);
    EndValues(guard);
}

// True means the change was applied. On false the model is as it was, and ProcessEvents lets the
// event go on.
bool CTrnLobbyPacketController::ProcessTournamentInfo(const CEvent& event)
{
    CTrnLobbyModel* pModel = ModelOf(event);
    if (!pModel)
        return false;
    SInfoChange info;
    if (!SInfoChange::Read(event.data, info)) {
        // The mask is logged in hex because its bits matter; Qt::dec switches back, or the byte
        // count after it would come out in hex as well.
        qCWarning(lcLobby) << "dropping a tournament information change for the panel shorter than its mask" << Qt::hex
                           << info.mask << Qt::dec << "announces:" << event.data.size() << "bytes";
        return false;
    }
    ApplyInfoChange(*pModel, info);
    return true;
}

// Works as ProcessTournamentInfo does, but for the full record. A short one is logged and dropped,
// and ProcessEvents consumes the event all the same.
bool CTrnLobbyPacketController::ProcessTrnDetailedInfo(const CEvent& event)
{
    CTrnLobbyModel* pModel = ModelOf(event);
    if (!pModel)
        return false;
    SDetailedInfo info;
    if (!SDetailedInfo::Read(event.data, info)) {
        qCWarning(lcLobby) << "dropping a tournament's detailed information for the panel cut short:"
                           << event.data.size() << "bytes";
        return false;
    }
    ApplyDetailedInfo(*pModel, info);
    return true;
}

// Follows a player to a table: it asks the server for that table's players, then marks the table
// as selected in the model. The guard spans the request, and if the model goes meanwhile the
// selection is skipped while the reply still counts as taken.
bool CTrnLobbyPacketController::ProcessPlayerTable(const CEvent& event)
{
    CTrnLobbyModel* pModel = ModelOf(event);
    SPlayerTable table;
    if (!pModel || !SPlayerTable::Read(event.data, table))
        return false;
    QPointer<CTrnLobbyModel> guard(pModel);
    RequestTablePlayers(pModel->GetID(), table.tableID);
    if (guard)
        pModel->SetSelectedTableID(table.tableID);
    return true;
}

bool CTrnLobbyPacketController::ProcessIsPlayerInTournament(const CEvent& event)
{
    CTrnLobbyModel* pModel = ModelOf(event);
    SIsPlayerIn answer;
    if (!pModel || !SIsPlayerIn::Read(event.data, answer))
        return false;
    // Exactly 1 means registered; a flag of 0 or 2 both set false.
    pModel->SetRegistered(answer.flag == 1);
    return true;
}

// Needs no model of its own and so can be static; the box is built from the reply alone. The chips
// choose the wording: 1500 chips at rank 3 show a stack line and a rank line, while 0 chips at
// rank 12 show the sentence for a finished player with place 12.
bool CTrnLobbyPacketController::ProcessPlayerInfo(const CEvent& event)
{
    SPlayerInfo info;
    if (!SPlayerInfo::Read(event.data, info))
        return false;
    CTranslationItem text;
    if (info.chips != 0) {
        text.SetText(QStringLiteral("#pt#: #p#\n\n#st#: #s#\n#rt#: #r#"));
        text.SetPlaceholder(QStringLiteral("#st#"), QStringLiteral("TRN_PLAYERSTEXT_STACK"), QStringLiteral("CORE"));
        text.SetPlaceholder(QStringLiteral("#s#"),
                            Globals::MoneyToString(GlobalDefines::MONEYTYPE_TOURN, info.chips, true));
        text.SetPlaceholder(QStringLiteral("#rt#"), QStringLiteral("RANK"), QStringLiteral("CORE"));
        text.SetPlaceholder(QStringLiteral("#r#"), QString::number(info.rank));
    } else {
        text.SetText(QStringLiteral("#pt#: #p#\n\n#fpos#"));
        // The sentence is a translation with placeholders of its own, so it is built as a separate
        // item and then set into the outer text as one value. Its #name# gets the translated word
        // for a player, as the nickname already stands in the first line.
        CTranslationItem finished;
        finished.SetTranslationKey(QStringLiteral("SNG_PLAYERFINISHED"), QStringLiteral("CORE"));
        finished.SetPlaceholder(QStringLiteral("#name#"), QStringLiteral("PLAYER"), QStringLiteral("CORE"));
        finished.SetPlaceholder(QStringLiteral("#place#"), QString::number(info.rank));
        text.SetPlaceholder(QStringLiteral("#fpos#"), finished);
    }
    // Both wordings begin with #pt# and #p#, so these are filled once after the branch.
    text.SetPlaceholder(QStringLiteral("#pt#"), QStringLiteral("PLAYER"), QStringLiteral("CORE"));
    // The box shows its text as plain text: the nickname stays what it is.
    text.SetOutsidePlaceholder(QStringLiteral("#p#"), info.nickname);
    CTranslationItem title;
    title.SetTranslationKey(QStringLiteral("TRN_BUTTON_PLAYERINFO"), QStringLiteral("TRNLOBBY"));
    CMessageBox::Create(nullptr, CMessageBox::TYPE_OK, title, text, Qt::AlignCenter, QApplication::activeWindow(),
                        Qt::WindowModal);
    return true;
}

// Either opens the table the server assigned or explains the refusal. False is returned just for a
// payload that cannot be read; a refusal counts as handled.
bool CTrnLobbyPacketController::ProcessTakeSeat(const CEvent& event)
{
    STakeSeat seat;
    if (!STakeSeat::Read(event.data, seat))
        return false;
    // Only a seat really taken opens a table, and only a table that exists;
    // any other answer says why in a line of its own.
    if (seat.IsOkay()) {
        if (CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance())
            pPlugin->OpenTable(seat.tableID, nullptr);
        return true;
    }
    CTrnLobbyModel* pModel = ModelOf(event);
    // Comes before the test for an open box, so that a further refusal still reaches the model
    // while an earlier box is showing.
    if (pModel && seat.IsNotStarted())
        pModel->SetSeatNotStarted();
    // The QPointer turns null by itself when the box is destroyed, which lets the next refusal
    // open a new one. No code here has to reset it.
    if (m_pSeatRefusal)
        return true;
    const CTranslationItem title = TrnSeatRefusal::Title();
    const CTranslationItem text = TrnSeatRefusal::Text(seat, pModel ? pModel->GetDesc() : QString());
    m_pSeatRefusal = CMessageBox::Create(nullptr, CMessageBox::TYPE_OK, title, text, Qt::AlignCenter, QApplication::activeWindow(),
                        Qt::WindowModal);
    return true;
}

// The dialog is made on the first answer and reused for later ones.
void CTrnLobbyPacketController::ProcessRegistration(const CEvent& event)
{
    CTrnLobbyModel* pModel = ModelOf(event);
    if (!pModel)
        return;
    if (!pModel->GetDlgRegistration())
        pModel->CreateDlgRegistration();
    // The dialog may go while it reads the answer: it is asked through a guard.
    QPointer<CTrnRegistrationController> pDialog(pModel->GetDlgRegistration());
    if (pDialog)
        pDialog->ProcessEvents(event);
}

// Fills the dialog before showing it, so it does not appear without the answer's content. The
// guard is asked twice because the dialog may go while it reads the event.
void CTrnLobbyPacketController::ProcessPrizeStructure(const CEvent& event)
{
    CTrnLobbyModel* pModel = ModelOf(event);
    if (!pModel)
        return;
    pModel->CreateDlgPrizeInfo();
    QPointer<CTrnPrizeInfoController> pDialog(pModel->GetDlgPrizeInfo());
    if (pDialog)
        pDialog->ProcessEvents(event);
    if (pDialog)
        pDialog->ShowWindow(true);
}

// Puts the tag in front of the request's own fields and addresses the result to the tournament.
// Without a tournament id or a plugin the request is dropped silently, so callers get no sign of
// it.
void CTrnLobbyPacketController::Send(quint32 tournamentID, const char* tag, const QByteArray& rest, bool needLogin)
{
    CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance();
    if (tournamentID == 0 || !pPlugin)
        return;
    // Held in a named variable because constData() points into it and has to stay valid during the
    // call below.
    const QByteArray payload = CWireWriter().WriteTag(tag).WriteBytes(rest).Data();
    pPlugin->SendToServer("TRNL", pPlugin->GetModuleID(), tournamentID, payload.constData(), payload.size(), needLogin);
}

// The id goes out twice, as in most requests here: for tournament 77, Send gets 77 as the target
// and the payload carries 77 after the tag.
void CTrnLobbyPacketController::RequestTopPlayers(quint32 tournamentID)
{
    Send(tournamentID, "RTOP", CWireWriter().WriteU32(tournamentID).Data(), false);
}

void CTrnLobbyPacketController::RequestTrnDetailedInfo(quint32 tournamentID)
{
    Send(tournamentID, "RTDI", CWireWriter().WriteU32(tournamentID).Data(), false);
}

void CTrnLobbyPacketController::RequestPrizeStructure(quint32 tournamentID)
{
    Send(tournamentID, "RTPS", CWireWriter().WriteU32(tournamentID).Data(), false);
}

// Player 0 has to be stopped here, since Send looks at the tournament id alone.
void CTrnLobbyPacketController::RequestPlayerInfo(quint32 tournamentID, quint32 playerID)
{
    if (playerID == 0)
        return;
    Send(tournamentID, "RTPI", CWireWriter().WriteU32(tournamentID).WriteU32(playerID).Data(), false);
}

void CTrnLobbyPacketController::RequestRegistration(quint32 tournamentID)
{
    Send(tournamentID, "IRFT", CWireWriter().WriteU32(tournamentID).Data(), true);
}

void CTrnLobbyPacketController::RequestUnRegistration(quint32 tournamentID)
{
    Send(tournamentID, "URFT", CWireWriter().WriteU32(tournamentID).Data(), true);
}

void CTrnLobbyPacketController::RequestTakeSeat(quint32 tournamentID)
{
    Send(tournamentID, "RTST", CWireWriter().WriteU32(tournamentID).Data(), true);
}

void CTrnLobbyPacketController::RequestTablePlayers(quint32 tournamentID, quint32 tableID)
{
    Send(tournamentID, "RTTP", CWireWriter().WriteU32(tournamentID).WriteU32(tableID).Data(), false);
}

void CTrnLobbyPacketController::RequestPlayerTable(quint32 tournamentID, quint32 playerID)
{
    Send(tournamentID, "RTPT", CWireWriter().WriteU32(tournamentID).WriteU32(playerID).Data(), false);
}

void CTrnLobbyPacketController::RequestInitListCaching(quint32 tournamentID)
{
    Send(tournamentID, "TLSL", CWireWriter().WriteU32(tournamentID).Data(), false);
}

// The 0 stands in the payload only. Passed to Send as the target, it would make Send drop the
// request and the stop would never go out.
void CTrnLobbyPacketController::RequestStopListCaching(quint32 tournamentID)
{
    Send(tournamentID, "TLSL", CWireWriter().WriteU32(0).Data(), false);
}

// For id 42 and the link "page?t=%TOURNID%" the result is "42|page?t=42". The replacement runs
// over the joined text, which is harmless to the prefix because digits and a bar cannot contain
// the placeholder.
QString CTrnLobbyPacketController::UrlRequestText(quint32 tournamentID, const QString& link)
{
    if (tournamentID == 0 || link.isEmpty())
        return QString();
    const QString id = QString::number(tournamentID);
    QString text = id + QLatin1Char('|') + link;
    text.replace(QStringLiteral("%TOURNID%"), id);
    return text;
}

void CTrnLobbyPacketController::RequestLink(quint32 tournamentID, const QString& link, quint32 linkID)
{
    const QString text = UrlRequestText(tournamentID, link);
    // Leaves before ExpectLink, so no expectation is left waiting for a request that is never
    // sent.
    if (text.isEmpty())
        return;
    // The answer is taken only while this request waits.
    if (CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance()) {
        if (CTrnLobbyDataController* pData = pPlugin->GetTrnDataController())
            pData->ExpectLink(tournamentID, linkID);
    }
    // Sent after the expectation is noted, so that even an immediate answer finds it.
    RequestUrl(text, linkID);
}

// The link comes from the configuration; if none is set there, RequestLink asks for nothing. The
// levels page works the same way under its own requester id.
void CTrnLobbyPacketController::RequestUrlPrizes(quint32 tournamentID)
{
    RequestLink(tournamentID, CConfig::GetInstance()->GetLinkTrnPrizes(), PrizesLinkID);
}

void CTrnLobbyPacketController::RequestUrlLevels(quint32 tournamentID)
{
    RequestLink(tournamentID, CConfig::GetInstance()->GetLinkTrnLevels(), LevelsLinkID);
}

void CTrnLobbyPacketController::RequestUrl(const QString& text, quint32 linkID)
{
    CWebSessionHandler::GetInstance()->RequestWebSessionForLink(text, linkID);
}
