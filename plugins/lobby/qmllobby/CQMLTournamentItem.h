#pragma once

#include "CQMLGameItem.h"
#include "CTranslationItem.h"
#include "GlobalDefines.h"
#include "LobbyListRecords.h"

// One row of the QML tournament list. The change records set its times,
// players and status; its name, game and buy-in come from the main
// information, cached or answered by the server. A row without valid main
// information is never shown.
class CQMLTournamentItem : public CQMLGameItem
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

    QVariant data(int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    QHash<int, SortFunction> sortFunctions() const override;
    QHash<int, PrimarySortFunction> primarySortFunctions() const override;
    bool acceptRow() override;

    void UpdateStartTime(quint32 time);
    void UpdateRegistrationStartTime(quint32 time);
    void UpdateCurrentPlayers(quint32 players);
    void UpdateStatus(quint8 status);
    void UpdateMainData(const _LL_TOURN_MAIN_INFO* pInfo);
    void UpdateMainDataTimestamp(quint32 timestamp);

    GlobalDefines::GameType GetGameType() const { return m_eGameType; }
    quint32 GetBuyIn() const { return m_mvBuyIn; }
    quint32 GetFee() const { return m_mvFee; }
    GlobalDefines::MoneyType GetMoneyType() const;
    quint8 GetStatus() const { return m_ucStatus; }
    const QString& GetName() const { return m_strName; }
    quint32 GetStartTime() const { return m_ulStartTime; }
    quint32 GetRegistrationStartTime() const { return m_ulRegStartTime; }
    bool IsLateRegistration() const { return m_ucStatus == GlobalDefines::TRNSTATUS_LATE_REG; }
    int GetStatusOrder() const;
    quint32 GetCurrentPlayers() const { return m_ulCurrentPlayers; }
    quint64 GetConfigurationBits() const { return m_ullConfigBits; }

    quint32 GetIdRole() const { return m_ulID; }
    QVariantList GetIconsRoleInfo() const;
    QString GetNameRoleText() const { return m_strName; }
    QString GetDateRoleText() const;
    QString GetTimeRoleText() const;
    QString GetGameRoleTextKey() const;
    QString GetPlayersRoleText() const;
    QString GetBuyInRoleText() const;
    int GetStatusRole() const { return m_ucStatus; }
    QString GetStatusRoleTextKey() const;
    bool GetRegisteredRole() const;
    QStringList GetInfoListRole() const;

    // The summary the information area shows; the name goes in as text.
    CTranslationItem GetInfoString() const;

    static QString GetIconPath(const QString& name);
    static int StatusOrder(int status);

public slots:
    void slot_TimeZoneChanged();

private:
    void TakeMainData(const _LL_TOURN_MAIN_INFO& info);

    quint32 m_ulStartTime = 0;
    quint32 m_ulRegStartTime = 0;
    quint32 m_ulCurrentPlayers = 0;
    quint8 m_ucStatus = 0;
    GlobalDefines::GameType m_eGameType = GlobalDefines::GT_HOLDEM;
    quint32 m_mvBuyIn = 0;
    quint32 m_mvFee = 0;
    quint64 m_ullConfigBits = 0;
};
