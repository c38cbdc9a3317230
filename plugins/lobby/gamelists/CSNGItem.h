#pragma once

#include "CTournamentKindItem.h"

#include <Qt>

// One row of the sit-and-go list: players and level from the change
// records, the main information (shared by every sit-and-go of the same
// main-information id) from the cache or a reply, six cells with the turbo
// icon, a state derived from level and players, and the row's filter and
// sort functions (SNGItemSorting).
class CSNGItem : public CTournamentKindItem
{
public:
    enum EColumn { ColName = 0, ColIcons, ColGame, ColBuyIn, ColPlayers, ColStatus, ColumnCount };
    // The derived state.
    enum EState { StateWaiting = 0, StateRunning = 1, StateFinished = 2 };

    CSNGItem(quint32 id, quint32 timestamp, quint32 mainInfoID, uchar currentPlayers, uchar level, uchar status);
    ~CSNGItem() override;

    void UpdateMainData(const _LL_SNG_MAIN_INFO* info);
    // A new version of the main information the row was made for.
    void UpdateMainDataTimestamp(quint32 timestamp);
    void UpdateCurrentPlayers(uchar players);
    void UpdateLevel(uchar level);
    void UpdateIcons();

    QString GetIconPath(QString key) override;

    // The main information this sit-and-go was made for.
    quint32 GetMainInfoID() const { return m_ulMainInfoID; }
    uchar GetCurrentPlayers() const { return m_ucCurrentPlayers; }
    uchar GetMaxPlayers() const { return m_ucMaxPlayers; }
    uchar GetLevel() const { return m_ucLevel; }
    EState GetStatus() const;

private:
    CTranslationItem LevelText() const;

    // Kept so a change without it can still ask for this row's main information.
    quint32 m_ulMainInfoID;
    uchar m_ucCurrentPlayers;
    uchar m_ucMaxPlayers = 0;
    uchar m_ucLevel;
};

// The sit-and-go row's filter and sort functions: whether a goes before b,
// each a strict weak order for either direction, a missing row last.
namespace SNGItemSorting {
using TournamentKindSorting::SortByLimit;
using TournamentKindSorting::SortByName;
bool Filter(void* row);
bool SortByIcons(void* a, void* b, Qt::SortOrder order);
bool SortByGame(void* a, void* b, Qt::SortOrder order);
// The fee breaks a tie of buy-ins, the seats one of players.
bool SortByBuyIn(void* a, void* b, Qt::SortOrder order);
bool SortByPlayers(void* a, void* b, Qt::SortOrder order);
// Waiting, running, finished whichever the direction.
bool SortByStatus(void* a, void* b, Qt::SortOrder order);
} // namespace SNGItemSorting
