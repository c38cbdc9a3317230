#pragma once

#include "CCountDown.h"
#include "CTrnLobbyDataModel.h"
#include "CTrnPrizeInfoController.h"
#include "CTrnRegistrationController.h"
#include "GlobalDefines.h"

#include <QMetaObject>
#include <QPointer>

class CTranslationItem;

// One tournament of the second-generation lobby's tournament panel: turns
// the values the tournament packet controller writes into the panel's texts,
// countdowns, buttons and box flags, and carries out the panel's buttons.
// The tournament data controller makes one per tournament id.
class CTrnLobbyModel : public CTrnLobbyDataModel
{
    Q_OBJECT

public:
    explicit CTrnLobbyModel(QObject* parent = nullptr);
    // A model that takes a tournament id (not 0) right after it is made: the
    // id's reset and update make every text, so the empty tournament's are
    // not made first.
    enum EIdFollows { IdFollows };
    CTrnLobbyModel(EIdFollows, QObject* parent = nullptr);
    ~CTrnLobbyModel() override;

    // The base reset, then this model's placeholders and tabs.
    void Reset() override;
    // Every derived text, flag and countdown from the current values.
    void UpdateAll();

    // A reply's values taken as one: between the two calls the model's own
    // texts, frames and countdowns do not follow each value (many values fan
    // out to the same title and frames); the end brings them all up to date
    // once, and the model is complete. Outside listeners still hear every
    // value.
    void BeginValues() { m_bTakingValues = true; }
    void EndValues();

    void UpdateTitle();
    void UpdateGameType();
    void UpdateLimitType();
    void UpdateBuyin();

    void UpdateNextCountDownTime();
    void UpdateFrames();
    void UpdateCountDownFrames();
    void UpdateBreaks();
    void UpdateRegisterTime();
    void UpdateTournamentStatus();

    void UpdateEntrants();
    void UpdateRebuys();
    void UpdatePrizePool();
    void UpdateBlinds();
    void UpdateAnte();
    void UpdateStacks();

    void UpdateRegisterButton();
    // The room answered a seat request with "not started": no seat is
    // offered until the status moves.
    void SetSeatNotStarted();

    // The classic tournament lobby's dialogs, one of each per model; the
    // packet controller hands them the replies.
    void CreateDlgRegistration();
    void CreateDlgPrizeInfo();
    void CloseDlgRegistration();
    void CloseDlgPrizeInfo();
    CTrnRegistrationController* GetDlgRegistration() const { return m_pDlgRegistration.data(); }
    CTrnPrizeInfoController* GetDlgPrizeInfo() const { return m_pDlgPrizeInfo.data(); }

    // For tests and the benchmark: the countdowns by the label they fill.
    const CCountDown& CountDownStartsIn() const { return m_cdStartsIn; }
    const CCountDown& CountDownNextBreakIn() const { return m_cdNextBreakIn; }
    const CCountDown& CountDownRunning() const { return m_cdRunning; }
    const CCountDown& CountDownNextCountDown() const { return m_cdNextCountDown; }

public slots:
    void slot_LoginStateChanged(bool loggedIn);
    void slot_PlayerRegistered();
    void slot_PlayerUnRegistered();
    void slot_IDChanged(quint32 id);
    void slot_StatusChanged(quint8 status);
    void slot_RegisteredChanged(bool registered);
    void slot_NameChanged();
    void slot_GameTypeChanged(GlobalDefines::GameType value);
    void slot_LimitTypeChanged(GlobalDefines::LimitType value);
    void slot_MoneyTypeChanged(GlobalDefines::MoneyType value);
    void slot_BuyInChanged(GlobalDefines::MoneyValue value);
    void slot_FeeChanged(GlobalDefines::MoneyValue value);
    void slot_RebuyAvailableChanged(bool value);
    void slot_InitChanged(bool init);
    void slot_Reload();
    void slot_TranslationChanged();
    void slot_TimeZoneChanged();
    void slot_StartTimeChanged(quint32 time);
    void slot_RegStartTimeChanged(quint32 time);
    void slot_RegEndTimeChanged(quint32 time);
    void slot_AddonEndTimeChanged(quint32 time);
    void slot_NextBlindsTimeChanged(quint32 time);
    void slot_NextBreakTimeChanged(quint32 time);
    void slot_NextCountDownTimeChanged(quint32 time);
    void slot_EndTimeChanged(quint32 time);
    void slot_CountDownFinished();
    void slot_LevelDurationChanged(quint32 minutes);
    void slot_MinBetweenBreakChanged(quint8 minutes);
    void slot_SmallBlindChanged(GlobalDefines::MoneyValue value);
    void slot_AnteChanged(GlobalDefines::MoneyValue value);
    void slot_StakeLowChanged(GlobalDefines::MoneyValue value);
    void slot_NextSmallBlindChanged(GlobalDefines::MoneyValue value);
    void slot_NextAnteChanged(GlobalDefines::MoneyValue value);
    void slot_NextStakeLowChanged(GlobalDefines::MoneyValue value);
    void slot_TotalPlayersChanged(quint16 value);
    void slot_MaxPlayersValueChanged(quint16 value);
    void slot_MinPlayersValueChanged(quint16 value);
    void slot_RebuyCountChanged(quint16 value);
    void slot_AddonCountChanged(quint16 value);
    void slot_AddonCostChanged(GlobalDefines::MoneyValue value);
    void slot_AddonChipsChanged(GlobalDefines::MoneyValue value);
    void slot_RebuyCostChanged(GlobalDefines::MoneyValue value);
    void slot_RebuyChipsChanged(GlobalDefines::MoneyValue value);
    void slot_PrizePoolChanged(GlobalDefines::MoneyValue value);
    void slot_LateRegistrationAllowedChanged(bool value);
    void slot_LargestStackChanged(GlobalDefines::MoneyValue value);
    void slot_AvgStackChanged(GlobalDefines::MoneyValue value);
    void slot_SmallestStackChanged(GlobalDefines::MoneyValue value);
    void slot_RemainingPlayersChanged(quint16 value);
    void slot_LevelChanged(quint8 value);
    void slot_TableSeatCountChanged(quint8 value);
    void slot_LateRegLimitChanged(quint8 value);
    void slot_StartingStackChanged(GlobalDefines::MoneyValue value);
    void slot_FinishedChanged(bool value);
    void slot_SelectedPlayerIDChanged(quint32 id);
    void slot_SelectedTableIDChanged(quint32 id);

protected slots:
    void slot_PrizeInfoClicked() override;
    void slot_DetachClicked() override;
    void slot_CloseClicked() override;
    void slot_OpenTrnLobbyClicked() override;
    void slot_MainLobbyClicked() override;
    void slot_WatchTableClicked() override;
    void slot_PlayerInfoClicked() override;
    void slot_TournamentMoreInfoClicked() override;
    void slot_RegisterClicked() override;
    void slot_UnRegisterClicked() override;
    void slot_LoginClicked() override;
    void slot_GoToSeatClicked() override;
    void slot_InfoClicked() override;
    void slot_PrizesClicked() override;
    void slot_LevelsClicked() override;

private:
    void ApplyResetTexts();
    void StartCountDown(CCountDown& countDown, CModelLabel& label, quint32 endTime);
    // A countdown's new end: the countdown, what else shows that time, and the
    // countdown frames.
    void FollowCountDownTime(CCountDown& countDown, CModelLabel& label, quint32 endTime,
                             void (CTrnLobbyModel::*alsoUpdate)() = nullptr);
    void ConnectCountDown(CCountDown& countDown, CModelLabel& label);
    void FollowUserTournaments();
    // Connects a value's signal to the slot that follows it, unless values
    // are being taken.
    template <typename... Args>
    void Follow(void (CTrnLobbyDataModel::*signal)(Args...), void (CTrnLobbyModel::*slot)(Args...));

    bool m_bSeatNotStarted = false;
    CCountDown m_cdStartsIn;
    CCountDown m_cdNextLevelIn;
    CCountDown m_cdNextBreakIn;
    CCountDown m_cdRegisterEnds;
    CCountDown m_cdRegisterStarts;
    CCountDown m_cdAddonEnds;
    CCountDown m_cdNextCountDown;
    CCountDown m_cdRunning;
    QPointer<CTrnRegistrationController> m_pDlgRegistration;
    QPointer<CTrnPrizeInfoController> m_pDlgPrizeInfo;
    // The next break's countdown shown as the break value too, while running.
    QMetaObject::Connection m_NextBreakValueLink;
    bool m_bChangingID = false;
    bool m_bTakingValues = false;
};
