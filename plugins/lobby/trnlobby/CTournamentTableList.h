#pragma once

#include "CListItemInterface.h"
#include "CListModelInterface.h"
#include "TrnLobbyPackets.h"

#include <QByteArray>

// One table of the tournament: number, players, largest and smallest stack.
class CTournamentTableItem : public CListItemInterface
{
public:
    CTournamentTableItem(quint32 id, quint16 tableNr, quint8 players, quint32 largestStack, quint32 smallestStack);
    ~CTournamentTableItem() override;

    void UpdateTableNo(quint16 tableNr);
    void UpdatePlayers(quint8 players);
    void UpdateLargestStack(quint32 chips);
    void UpdateSmallestStack(quint32 chips);
    quint16 GetTableNr() const { return m_usTableNr; }

private:
    quint16 m_usTableNr = 0;
};

namespace TournamentTableItemSorting {
// Less-than by table number; a missing item sorts first, on either side.
bool SortByTableNr(void* left, void* right, Qt::SortOrder order);
} // namespace TournamentTableItemSorting

// The tournament's tables ("TournamentTables"), fed by "TRTB" changes.
class CTournamentTableList : public CListModelInterface
{
public:
    CTournamentTableList();
    ~CTournamentTableList() override;

    void CreateModel() override;
    // "TRTB": whether a row was made, changed or removed; anything else: false.
    bool ProcessListCachingPacket(const QByteArray& payload);
    bool ProcessTournamentTables(const QByteArray& payload);
    bool UpdateTable(const TrnLobbyPackets::STableChange& record);
    void AddTable(const TrnLobbyPackets::STableChange& record);
    bool RemoveTable(quint32 id);
    quint16 GetTableNr(quint32 tableID) const;
    void Reset();
};
