/*
 * Declares the observable record of one beam, with a property, getter, setter and change signal
 * for each value. Controllers read the getters and listen to the signals; whoever fills the record
 * uses the setters or the stream operator. The members are protected and Reset and
 * LoadedFromStream are virtual, so a derived model can add its own behaviour on top. A reload
 * timer is kept with the data, and Reset stops it.
 */
#pragma once

#include "GlobalDefines.h"

#include <QObject>
#include <QString>

// Forward declarations are enough because these types appear here only as pointers, references or
// in function declarations. Code that uses the timer or the streams has to include the Qt headers
// itself.
class QDataStream;
class QDebug;
class QTimer;

// The selected beam as the lobbies show it: name, game and limit, blinds or
// stakes, players and seats, and the address of its information page.
class CBeamWidgetDataModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 ulID READ GetID WRITE SetID NOTIFY signal_IDChanged)
    Q_PROPERTY(QString strName READ GetName WRITE SetName NOTIFY signal_NameChanged)
    Q_PROPERTY(GlobalDefines::MoneyType mtMoneyType READ GetMoneyType WRITE SetMoneyType NOTIFY
                   signal_MoneyTypeChanged)
    Q_PROPERTY(GlobalDefines::GameType eGameType READ GetGameType WRITE SetGameType NOTIFY signal_GameTypeChanged)
    Q_PROPERTY(GlobalDefines::LimitType eLimitType READ GetLimitType WRITE SetLimitType NOTIFY
                   signal_LimitTypeChanged)
    Q_PROPERTY(QString strLimit READ GetLimit WRITE SetLimit NOTIFY signal_LimitChanged)
    Q_PROPERTY(QString strGame READ GetGame WRITE SetGame NOTIFY signal_GameChanged)
    Q_PROPERTY(quint32 ulTotalPlayers READ GetTotalPlayers WRITE SetTotalPlayers NOTIFY signal_TotalPlayersChanged)
    Q_PROPERTY(quint32 ulTableSeatCount READ GetTableSeatCount WRITE SetTableSeatCount NOTIFY
                   signal_TableSeatCountChanged)
    Q_PROPERTY(quint32 mvSmallBlind READ GetSmallBlind WRITE SetSmallBlind NOTIFY signal_SmallBlindChanged)
    Q_PROPERTY(quint32 mvStakeLow READ GetStakeLow WRITE SetStakeLow NOTIFY signal_StakeLowChanged)
    Q_PROPERTY(quint32 mvStakeHigh READ GetStakeHigh WRITE SetStakeHigh NOTIFY signal_StakeHighChanged)
    Q_PROPERTY(QString strBlinds READ GetBlinds WRITE SetBlinds NOTIFY signal_BlindsChanged)
    Q_PROPERTY(QString strUrl READ GetUrl WRITE SetUrl NOTIFY signal_UrlChanged)
    Q_PROPERTY(bool bShowStakes READ GetShowStakes WRITE SetShowStakes NOTIFY signal_ShowStakesChanged)
    Q_PROPERTY(QTimer* TReload READ GetReloadTimer CONSTANT)

public:
    explicit CBeamWidgetDataModel(QObject* parent = nullptr);
    ~CBeamWidgetDataModel() override;

    quint32 GetID() const { return m_ulID; }
    // The string getters return references into the model. Such a reference shows the new text
    // after a setter, Reset or a stream read, and is invalid once the model is gone, so copy the
    // string to keep the old value.
    const QString& GetName() const { return m_strName; }
    GlobalDefines::MoneyType GetMoneyType() const { return m_mtMoneyType; }
    GlobalDefines::GameType GetGameType() const { return m_eGameType; }
    GlobalDefines::LimitType GetLimitType() const { return m_eLimitType; }
    // The ready text for display, stored apart from the enum that GetLimitType returns; the same
    // holds for GetGame and GetGameType.
    const QString& GetLimit() const { return m_strLimit; }
    const QString& GetGame() const { return m_strGame; }
    quint32 GetTotalPlayers() const { return m_ulTotalPlayers; }
    quint32 GetTableSeatCount() const { return m_ulTableSeatCount; }
    quint32 GetSmallBlind() const { return m_mvSmallBlind; }
    quint32 GetStakeLow() const { return m_mvStakeLow; }
    quint32 GetStakeHigh() const { return m_mvStakeHigh; }
    const QString& GetBlinds() const { return m_strBlinds; }
    const QString& GetUrl() const { return m_strUrl; }
    bool GetShowStakes() const { return m_bShowStakes; }
    // The model keeps ownership, so callers may start or connect the timer but must not delete it.
    // The pointer stays the same for the model's lifetime, which is why the property is constant.
    QTimer* GetReloadTimer() const { return m_pReloadTimer; }

    // Each setter announces only a change.
    void SetID(quint32 value);
    void SetName(const QString& value);
    void SetMoneyType(GlobalDefines::MoneyType value);
    void SetGameType(GlobalDefines::GameType value);
    void SetLimitType(GlobalDefines::LimitType value);
    void SetLimit(const QString& value);
    void SetGame(const QString& value);
    void SetTotalPlayers(quint32 value);
    void SetTableSeatCount(quint32 value);
    void SetSmallBlind(quint32 value);
    void SetStakeLow(quint32 value);
    void SetStakeHigh(quint32 value);
    void SetBlinds(const QString& value);
    void SetUrl(const QString& value);
    void SetShowStakes(bool value);

    // An override that adds fields should also call this version, which clears the shared ones and
    // stops the timer.
    virtual void Reset();
    // Called by the reading operator after the members are filled. As that operator emits no
    // signals, this is the place for a derived model to announce or work out what depends on the
    // loaded values.
    virtual void LoadedFromStream();

    // The stream and debug operators are friends because they use the protected members directly,
    // past the getters and setters.
    friend QDataStream& operator<<(QDataStream& stream, const CBeamWidgetDataModel& model);
    friend QDataStream& operator>>(QDataStream& stream, CBeamWidgetDataModel& model);
    friend QDebug operator<<(QDebug debug, const CBeamWidgetDataModel& model);

signals:
    void signal_IDChanged(quint32 value);
    // The beam panel connects this signal in one list with those for limit, game, blinds and
    // address. They must keep the same parameter type, or that list no longer compiles.
    void signal_NameChanged(QString value);
    void signal_MoneyTypeChanged(GlobalDefines::MoneyType value);
    void signal_GameTypeChanged(GlobalDefines::GameType value);
    void signal_LimitTypeChanged(GlobalDefines::LimitType value);
    void signal_LimitChanged(QString value);
    void signal_GameChanged(QString value);
    void signal_TotalPlayersChanged(quint32 value);
    void signal_TableSeatCountChanged(quint32 value);
    void signal_SmallBlindChanged(quint32 value);
    void signal_StakeLowChanged(quint32 value);
    void signal_StakeHighChanged(quint32 value);
    void signal_BlindsChanged(QString value);
    void signal_UrlChanged(QString value);
    // Matters beyond the flag itself: the panel switches its header between stakes and blinds on
    // it.
    void signal_ShowStakesChanged(bool value);

protected:
    // A derived class that writes a member directly skips the change signal, so it should use the
    // setter when listeners need to know.
    quint32 m_ulID = 0;
    QString m_strName;
    // The initial values match those in Reset, so the constructor's Reset changes nothing. Keep
    // both in step: if they differed, the values in Reset would win.
    GlobalDefines::MoneyType m_mtMoneyType = GlobalDefines::MONEYTYPE_UNKNOWN;
    GlobalDefines::GameType m_eGameType = GlobalDefines::GT_HOLDEM;
    GlobalDefines::LimitType m_eLimitType = GlobalDefines::LT_FIXED_LIMIT;
    QString m_strLimit;
    QString m_strGame;
    // Written to the stream as a signed 32-bit integer like the other numbers, so a change of
    // width here needs both stream operators changed too.
    quint32 m_ulTotalPlayers = 0;
    quint32 m_ulTableSeatCount = 0;
    quint32 m_mvSmallBlind = 0;
    quint32 m_mvStakeLow = 0;
    quint32 m_mvStakeHigh = 0;
    QString m_strBlinds;
    QString m_strUrl;
    bool m_bShowStakes = false;
    // Has no initial value here, so the constructor's initialiser list has to set it before Reset
    // uses it.
    QTimer* m_pReloadTimer;
};

// Takes a pointer to the model ahead of Qt's own overload for QObject pointers, because the type
// matches exactly.
QDebug operator<<(QDebug debug, const CBeamWidgetDataModel* model);
