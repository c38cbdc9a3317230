#pragma once

#include "CQMLBuyInItem.h"
#include "CTranslationItem.h"
#include "GlobalDefines.h"
#include "LobbyListRecords.h"

// One row of the QML tournament list. The change records set its times,
// players and status; its name, game and buy-in come from the main
// information, cached or answered by the server. A row without valid main
// information is never shown.
class CQMLTournamentItem : public CQMLBuyInItem
{
    Q_OBJECT

public:
    enum ERole {
        RoleId = FirstRole,
        RoleIcons,
        RoleName,
        RoleDate,
        RoleTime,
        RoleLimit,
        RoleGame,
        RolePlayers,
        RoleBuyIn,
        RoleStatus,
        RoleStatusText,
        RoleRegistered,
        RoleInfoList,
    };
    enum EColumn { ColName, ColDate, ColGame, ColPlayers, ColBuyIn, ColStatus };

    // The prototype the model reads roles and comparators from.
    CQMLTournamentItem();
    CQMLTournamentItem(quint32 id, quint32 mainInfoTimestamp, quint32 startTime, quint32 registrationStart,
                       quint32 currentPlayers, quint8 status);
    ~CQMLTournamentItem() override;

    QHash<int, SortFunction> sortFunctions() const override;
    QHash<int, PrimarySortFunction> primarySortFunctions() const override;

    void UpdateStartTime(quint32 time);
    void UpdateRegistrationStartTime(quint32 time);
    void UpdateCurrentPlayers(quint32 players);
    void UpdateStatus(quint8 status);
    void UpdateMainData(const _LL_TOURN_MAIN_INFO* pInfo);
    void UpdateMainDataTimestamp(quint32 timestamp);

    quint8 GetStatus() const { return m_ucStatus; }
    quint32 GetStartTime() const { return m_ulStartTime; }
    quint32 GetRegistrationStartTime() const { return m_ulRegStartTime; }
    bool IsLateRegistration() const { return m_ucStatus == GlobalDefines::TRNSTATUS_LATE_REG; }
    int GetStatusOrder() const;
    quint32 GetCurrentPlayers() const { return m_ulCurrentPlayers; }

    QVariantList GetIconsRoleInfo() const;
    QString GetDateRoleText() const;
    QString GetTimeRoleText() const;
    QString GetPlayersRoleText() const;
    int GetStatusRole() const { return m_ucStatus; }
    QString GetStatusRoleTextKey() const;
    QStringList GetInfoListRole() const;

    // The summary the information area shows; the name goes in as text.
    CTranslationItem GetInfoString() const;

    static QString GetIconPath(const QString& name);
    static int StatusOrder(int status);

public slots:
    void slot_TimeZoneChanged();

protected:
    SRoles Roles() const override;
    bool AcceptedBy(CFilterModel& filter) const override;

private:

    quint32 m_ulStartTime = 0;
    quint32 m_ulRegStartTime = 0;
    quint32 m_ulCurrentPlayers = 0;
    quint8 m_ucStatus = 0;
};
