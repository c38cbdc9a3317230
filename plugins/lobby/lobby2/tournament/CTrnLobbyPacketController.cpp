#include "CTrnLobbyPacketController.h"

#include "CConfig.h"
#include "CPokerLobbyInterface.h"
#include "CTrnLobbyDataController.h"
#include "CWebSessionHandler.h"
#include "CWireWriter.h"

CTrnLobbyPacketController::CTrnLobbyPacketController(QObject* parent) : QObject(parent) {}

CTrnLobbyPacketController::~CTrnLobbyPacketController() = default;

void CTrnLobbyPacketController::Send(quint32 tournamentID, const char* tag, const QByteArray& rest, bool needLogin)
{
    CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance();
    if (tournamentID == 0 || !pPlugin)
        return;
    const QByteArray payload = CWireWriter().WriteTag(tag).WriteBytes(rest).Data();
    pPlugin->SendToServer("TRNL", pPlugin->GetModuleID(), tournamentID, payload.constData(), payload.size(), needLogin);
}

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

void CTrnLobbyPacketController::RequestStopListCaching(quint32 tournamentID)
{
    Send(tournamentID, "TLSL", CWireWriter().WriteU32(0).Data(), false);
}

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
    if (text.isEmpty())
        return;
    // The answer is taken only while this request waits.
    if (CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance()) {
        if (CTrnLobbyDataController* pData = pPlugin->GetTrnDataController())
            pData->ExpectLink(tournamentID, linkID);
    }
    RequestUrl(text, linkID);
}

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
