#pragma once

#include "CEvent.h"
#include "CMessageBox.h"
#include "CWebSessionHandler.h"

#include <QObject>
#include <QPointer>
#include <QString>

class CTrnLobbyModel;

namespace TrnLobbyPackets {
struct SInfoChange;
struct SDetailedInfo;
} // namespace TrnLobbyPackets

// The tournament traffic ("TRNL") of the second-generation lobby's tournament
// panel. It reads the replies for every tournament that has a model into
// that model; a reply is read whole through the shared bounds-checked
// readers before any setter runs, so a short one changes nothing. The
// requests are static: the tournament models and the tournament in focus ask
// the server through them without holding the controller. A request for
// tournament 0 sends nothing.
class CTrnLobbyPacketController : public QObject
{
    Q_OBJECT

public:
    // Requester ids of the web sessions of a tournament's prize and levels
    // pages; the answers come back with them.
    static constexpr quint32 PrizesLinkID = CWebSessionHandler::TrnPrizesRequester;
    static constexpr quint32 LevelsLinkID = CWebSessionHandler::TrnLevelsRequester;

    explicit CTrnLobbyPacketController(QObject* parent = nullptr);
    ~CTrnLobbyPacketController() override;

    // A "TRNL" event after the classic tournament lobby has seen it. pass
    // says whether the event may go on (false once a reply was taken here).
    bool ProcessEvents(const CEvent& event, bool& pass);
    bool ProcessTournamentInfo(const CEvent& event);
    bool ProcessTrnDetailedInfo(const CEvent& event);
    bool ProcessPlayerTable(const CEvent& event);
    bool ProcessIsPlayerInTournament(const CEvent& event);
    static bool ProcessPlayerInfo(const CEvent& event);
    bool ProcessTakeSeat(const CEvent& event);

    // A reply already read, in the order of its layout; then the model is
    // complete.
    static void ApplyInfoChange(CTrnLobbyModel& model, const TrnLobbyPackets::SInfoChange& info);
    static void ApplyDetailedInfo(CTrnLobbyModel& model, const TrnLobbyPackets::SDetailedInfo& info);

    static void RequestTopPlayers(quint32 tournamentID);
    static void RequestTrnDetailedInfo(quint32 tournamentID);
    static void RequestPrizeStructure(quint32 tournamentID);
    // Nothing for player 0 either.
    static void RequestPlayerInfo(quint32 tournamentID, quint32 playerID);
    // These three wait for a login.
    static void RequestRegistration(quint32 tournamentID);
    static void RequestUnRegistration(quint32 tournamentID);
    static void RequestTakeSeat(quint32 tournamentID);
    static void RequestTablePlayers(quint32 tournamentID, quint32 tableID);

private:
    // The box that says why a seat was refused: one at a time, however
    // many refusals come.
    QPointer<CMessageBox> m_pSeatRefusal;

public:
    static void RequestPlayerTable(quint32 tournamentID, quint32 playerID);
    static void RequestInitListCaching(quint32 tournamentID);
    // "TLSL" naming tournament 0, sent to the tournament.
    static void RequestStopListCaching(quint32 tournamentID);

    // "<id>|<configured link>" with every "%TOURNID%" filled, asked as a web
    // session; nothing for id 0 or an empty link.
    static void RequestUrlPrizes(quint32 tournamentID);
    static void RequestUrlLevels(quint32 tournamentID);
    static void RequestUrl(const QString& text, quint32 linkID);
    // The text RequestUrlPrizes and RequestUrlLevels ask for; empty when
    // nothing is asked.
    static QString UrlRequestText(quint32 tournamentID, const QString& link);

private:
    CTrnLobbyModel* ModelOf(const CEvent& event) const;
    void ProcessRegistration(const CEvent& event);
    void ProcessPrizeStructure(const CEvent& event);

    static void Send(quint32 tournamentID, const char* tag, const QByteArray& rest, bool needLogin);
    static void RequestLink(quint32 tournamentID, const QString& link, quint32 linkID);
};
