#pragma once

#include "CQMLBuyInItem.h"
#include "GlobalDefines.h"
#include "LobbyListRecords.h"

// One row of the QML sit-and-go list. The change records set its players
// and level; its name, game, buy-in and seats come from the main
// information it shares with other sit-and-goes. A row without valid main
// information is never shown.
class CQMLSNGItem : public CQMLBuyInItem
{
    Q_OBJECT

public:
    enum ERole {
        RoleId = FirstRole,
        RoleIcons,
        RoleName,
        RoleLimit,
        RoleGame,
        RolePlayers,
        RoleBuyIn,
        RoleLevel,
        RoleRegistered,
    };
    enum EColumn { ColName, ColGame, ColPlayers, ColMissingPlayers, ColBuyIn, ColStatus };
    // The row's state, from its level and players.
    enum EState { StateWaiting = 0, StateRunning = 1, StateFinished = 2 };
    static constexpr int LevelFinished = 255;

    // The prototype the model reads roles and comparators from.
    CQMLSNGItem();
    // The status argument is part of the record but the row does not keep it.
    CQMLSNGItem(quint32 id, quint32 mainInfoTimestamp, quint32 mainInfoId, quint8 currentPlayers, quint8 level,
                quint8 status);
    ~CQMLSNGItem() override;

    QHash<int, SortFunction> sortFunctions() const override;
    QHash<int, PrimarySortFunction> primarySortFunctions() const override;

    void UpdateCurrentPlayers(quint32 players);
    void UpdateLevel(quint8 level);
    void UpdateMainData(const _LL_SNG_MAIN_INFO* pInfo);
    // The main-information version the list names; the row waits for it
    // unless the cache holds it under that main-information id.
    void UpdateMainDataTimestamp(quint32 timestamp, quint32 mainInfoId);

    quint8 GetMaxPlayers() const { return m_ucMaxPlayers; }
    quint8 GetCurrentPlayers() const { return m_ucCurrentPlayers; }
    quint8 GetLevel() const { return m_ucLevel; }
    int GetStatus() const;

    QVariantList GetIconsRoleInfo() const;
    QString GetPlayersRoleText() const;
    int GetLevelRole() const;

    static QString GetIconPath(const QString& name);

protected:
    SRoles Roles() const override;
    bool AcceptedBy(CFilterModel& filter) const override;

private:
    void TakeMainData(const _LL_SNG_MAIN_INFO& info);

    quint8 m_ucCurrentPlayers = 0;
    quint8 m_ucMaxPlayers = 0;
    quint8 m_ucLevel = 0;
};
