#pragma once

#include "CQMLGameItem.h"
#include "LobbyListRecords.h"

// One row of the QML table list: a ring-game table or a beam. The change
// records set its counters; its name, stakes and seats come from the main
// information, cached or answered by the server. A row without valid main
// information is never shown.
class CQMLTableItem : public CQMLGameItem
{
    Q_OBJECT

public:
    enum ERole {
        RoleId = FirstRole,
        RoleName,
        RoleLimit,
        RoleBlinds,
        RoleIcons,
        RolePlayers,
        RoleWaiting,
        RoleAvgPot,
        RolePlayersPerFlop,
        RoleHandsPerHour,
        RoleWaitingList,
    };
    enum EColumn {
        ColName,
        ColLimit,
        ColBlinds,
        ColPlayers,
        ColWaiting,
        ColAvgPot,
        ColPlayersPerFlop,
        ColHandsPerHour
    };

    static constexpr quint32 FirstBeamID = 0x30000000;
    static constexpr quint32 LastBeamID = 0x3FFFFFFF;

    // The prototype the model reads roles and comparators from.
    CQMLTableItem();
    // The state argument is part of the record but the row does not keep it.
    CQMLTableItem(quint32 id, quint32 timestamp, quint64 configBits, uchar currentPlayers, uchar waitingPlayers,
                  quint32 avgPot, uchar playersPerFlop, uchar handsPerHour, uchar state);
    ~CQMLTableItem() override;

    QHash<int, SortFunction> sortFunctions() const override;
    QHash<int, PrimarySortFunction> primarySortFunctions() const override;

    void UpdateMainDataTimestamp(quint32 timestamp);
    void UpdateMainData(const _LL_TABLE_MAIN_INFO* pInfo);
    void UpdateConfigurationBits(quint64 bits);
    void UpdateCurrentPlayers(uchar players);
    void UpdateWaitingPlayers(uchar players);
    void UpdateAveragePot(quint32 pot);
    void UpdatePlayersPerFlop(uchar players);
    void UpdateHandsPerHour(uchar hands);
    void UpdateTableName(const QString& name);

    bool IsBeam() const { return m_ulID >= FirstBeamID && m_ulID <= LastBeamID; }
    const QString& GetTableName() const { return m_strName; }
    quint32 GetSmallBlind() const { return m_mvSmallBlind; }
    quint32 GetBigBlind() const { return m_mvStakeLow; }
    quint32 GetStakeLow() const { return m_mvStakeLow; }
    quint32 GetStakeHigh() const { return m_mvStakeHigh; }
    uchar GetCurrentPlayers() const { return m_ucCurrentPlayers; }
    uchar GetMaxPlayers() const { return m_ucMaxPlayers; }
    uchar GetWaitingPlayers() const { return m_ucWaitingPlayers; }
    quint32 GetAvgPot() const { return m_mvAvgPot; }
    uchar GetPlayersPerFlop() const { return m_ucPlayersPerFlop; }
    uchar GetHandsPerHour() const { return m_ucHandsPerHour; }
    char GetMoneyType() const { return m_mtMoneyType; }
    uchar GetRating() const { return m_ucRating; }

    quint32 GetTableIdRole() const { return m_ulID; }
    QString GetTableNameRoleText() const { return m_strName; }
    QString GetBlindsRoleText() const;
    QVariantList GetIconsRoleInfo() const;
    QString GetPlayersRoleText() const;
    QString GetWaitingPlayersRoleText() const;
    QString GetAvgPotRoleText() const;
    QString GetPlayersPerFlopRoleText() const;
    QString GetHandsPerHourRoleText() const;
    int GetWaitingListRole() const;

    static QString GetIconPath(const QString& name);

protected:
    SRoles Roles() const override;
    bool AcceptedBy(CFilterModel& filter) const override;

private:
    void TakeMainData(const _LL_TABLE_MAIN_INFO& info);

    uchar m_ucRating = 0;
    quint32 m_mvSmallBlind = 0;
    quint32 m_mvStakeLow = 0;
    quint32 m_mvStakeHigh = 0;
    uchar m_ucCurrentPlayers = 0;
    uchar m_ucMaxPlayers = 0;
    uchar m_ucWaitingPlayers = 0;
    quint32 m_mvAvgPot = 0;
    uchar m_ucPlayersPerFlop = 0;
    uchar m_ucHandsPerHour = 0;
};
