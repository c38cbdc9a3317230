#pragma once

#include "CTournamentKindItem.h"

#include <Qt>

// One row of the scheduled-tournament list: start and registration times,
// players and status from the change records, the main information from the
// cache or a reply, seven cells with up to five feature icons, the HTML
// information text of the lobby's info area, and the row's filter and sort
// functions (TournamentItemSorting).
class CTournamentItem : public CTournamentKindItem
{
public:
    enum EColumn { ColDate = 0, ColName, ColIcons, ColGame, ColBuyIn, ColPlayers, ColStatus, ColumnCount };

    CTournamentItem(quint32 id, quint32 timestamp, quint32 startTime, quint32 registrationStartTime,
                    quint32 currentPlayers, uchar status);
    ~CTournamentItem() override;

    void UpdateMainData(const _LL_TOURN_MAIN_INFO* info);
    void UpdateMainDataTimestamp(quint32 timestamp);
    void UpdateStartTime(quint32 time);
    void UpdateRegistrationStartTime(quint32 time);
    void UpdateCurrentPlayers(quint32 players);
    void UpdateStatus(uchar status);
    void UpdateIcons();

    CTranslationItem GetInfoString() const;
    void TimeZoneChanged() override;
    QString GetIconPath(QString key) override;

    quint32 GetStartTime() const { return m_ulStartTime; }
    quint32 GetRegistrationStartTime() const { return m_ulRegistrationStartTime; }
    quint32 GetCurrentPlayers() const { return m_ulCurrentPlayers; }
    uchar GetStatus() const { return m_ucStatus; }
    bool IsLateRegistration() const;
    // Where the status sorts: registering 1 ... cancelled 5, late
    // registration 0, anything unknown 10.
    int GetStatusOrder() const;
    static int StatusOrder(uchar status);

private:
    void FillMainDataCells();

    quint32 m_ulStartTime;
    quint32 m_ulRegistrationStartTime;
    quint32 m_ulCurrentPlayers;
    uchar m_ucStatus;
};

// The tournament row's filter and sort functions. A sort function answers
// whether a goes before b; all but name and icons put tournaments in late
// registration first in both directions. Each is a strict weak order for
// either direction, and a missing row goes last.
namespace TournamentItemSorting {
using TournamentKindSorting::SortByLimit;
using TournamentKindSorting::SortByName;
bool Filter(void* row);
bool SortByDate(void* a, void* b, Qt::SortOrder order);
bool SortByIcons(void* a, void* b, Qt::SortOrder order);
bool SortByGame(void* a, void* b, Qt::SortOrder order);
bool SortByBuyIn(void* a, void* b, Qt::SortOrder order);
bool SortByPlayers(void* a, void* b, Qt::SortOrder order);
// The greater status order first, then the earlier start.
bool SortByStatus(void* a, void* b, Qt::SortOrder order);
// The late-registration rule alone: whether it answers true for a before b
// (false when both or neither are late: the key decides then).
bool SortByLateRegistration(bool aLate, bool bLate, Qt::SortOrder order);
} // namespace TournamentItemSorting
