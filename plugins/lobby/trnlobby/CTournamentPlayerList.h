#pragma once

#include "CListItemInterface.h"
#include "CListModelInterface.h"
#include "TrnLobbyPackets.h"

#include <QByteArray>
#include <QString>

class CListModel;

// One player of the tournament: nickname, stack and rank. A rank is 0 while
// the player plays and the place once out; "TOPP" ranks players still in.
class CTournamentPlayerItem : public CListItemInterface
{
public:
    CTournamentPlayerItem(quint32 id, const QString& nickname, quint32 chips, quint16 rank);
    ~CTournamentPlayerItem() override;

    void SetChips(quint32 chips);
    void SetRank(quint16 rank);
    quint16 GetRank() const { return m_usRank; }
    quint32 GetChips() const { return m_mvChips; }
    // Out of the tournament: a place and no chips left. "TOPP" ranks the
    // players still in, so a rank alone does not make a player out.
    bool IsFinished() const { return m_usRank != 0 && m_mvChips == 0; }
    const QString& GetNickName() const { return m_strNickName; }

private:
    void UpdateStack();
    void UpdateRank();

    quint16 m_usRank = 0;
    quint32 m_mvChips = 0;
    QString m_strNickName;
};

namespace TournamentPlayerItemSorting {
// Less-than for ascending order between two row owners; a missing item
// sorts first, on either side.
bool SortByChips(void* left, void* right, Qt::SortOrder order);
bool SortByRank(void* left, void* right, Qt::SortOrder order);
} // namespace TournamentPlayerItemSorting

// The tournament's players ("TournamentPlayers"), fed by "TPLY" (a whole
// list between "LDEL"+"TPLY" and "LEND"+"TPLY", then single changes) and
// ranked by "TOPP". It tells when the logged-in player is listed or out and
// when the tournament has a winner.
class CTournamentPlayerList : public CListModelInterface
{
    Q_OBJECT

public:
    CTournamentPlayerList();
    ~CTournamentPlayerList() override;

    void CreateModel() override;

    // True for every "TPLY", its framing and "TOPP"; false for anything else.
    bool ProcessListCachingPacket(const QByteArray& payload);
    void ProcessTournamentPlayerList(const QByteArray& payload);
    void ProcessTournamentTopPlayers(const QByteArray& payload);

    void UpdatePlayer(const TrnLobbyPackets::SPlayerChange& record);
    void AddPlayer(const TrnLobbyPackets::SPlayerChange& record);
    void RemovePlayer(quint32 id);

    void SetStackAndRankVisible(bool visible);
    bool HasFullList() const { return m_bFullPlayerList; }
    bool IsFinished(quint32 playerID) const;
    bool Contains(const QString& nickname) const;
    const QString& GetWinner() const { return m_strWinner; }
    void SetWinner(const QString& winner);
    void Reset();

    CTournamentPlayerItem* Player(quint32 id) const;
    // The logged-in player's own nickname; an empty name or a logged-out
    // user is nobody.
    static bool IsOwnNickname(const QString& nickname);

signals:
    void signal_PlayerRegistered();
    void signal_PlayerFinished();
    void signal_WinnerChanged();

private:
    bool m_bFullPlayerList = false;
    QString m_strWinner;
};
