#pragma once

#include "CLobbyFilterDataModel.h"
#include "FilterConfig.h"
#include "GlobalDefines.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

class QJsonObject;

// True when the key is missing or its value is no JSON bool; else the bool.
bool JsonToBool(const QJsonObject& object, const QString& key);

// The filter bar of the second-generation lobby: which controls show (from
// the configuration), the check-box groups kept consistent, the stake range
// on its steps and presets, the tests one list row must pass, and the flag
// words of the list selection. Each burst of changes ends in one
// signal_FilterChanged() on the next pass of the event loop.
class CLobbyFilterModel : public CLobbyFilterDataModel
{
    Q_OBJECT

public:
    // The optional controls, each shown or hidden by the configuration.
    enum ESwitch {
        ShowHoldem,
        ShowOmaha,
        ShowOmahaHiLo,
        Show7CardStud,
        Show7CardChoice,
        ShowBadugi,
        Show2To7,
        Show5Card,
        ShowLimitPL,
        ShowLimitNL,
        ShowLimitFL,
        ShowSeats10plus,
        ShowSeats7to10,
        ShowSeats3to6,
        ShowSeatsHeadsUp,
        ShowHideCAP,
        ShowHideNBB,
        ShowOnlyPrivate,
        ShowHideRunning,
        ShowHideFinished,
        ShowHideAnnounced,
        ShowHideFull,
        ShowHideEmpty,
        SwitchCount
    };

    // A stored filter larger than this (its Base64 text) is not read: the
    // whole form is a few kilobytes.
    static constexpr int MaxStoredBytes = 64 * 1024;
    // A configuration text larger than this is not parsed.
    static constexpr int MaxConfigBytes = 64 * 1024;

    CLobbyFilterModel();
    ~CLobbyFilterModel() override;

    void LoadedFromStream() override;

    void InitConfig(const QString& section);
    void SetStakeRangeType(const QString& type);
    void InitFilter(QStringList steps);
    void SetFilter(QStringList steps);
    void SetActiveSmallFilter(int preset, bool apply);
    void CheckMatchingSmallFilter();

    virtual void UpdateVisibility();
    virtual const FilterConfig::SmallFilterData& GetSmallFilterData() const;
    virtual quint16 GetGameTypeFlags();
    virtual quint16 GetLimitTypeFlags();
    quint8 GetMoneyTypeFlags() const;

    // The accept primitives: true when the row may pass. They read booleans,
    // integers and a table entry only, since every row of a list runs them
    // on each change.
    bool CheckMaxPlayers(int maxPlayers) const;
    bool CheckMoneyType(GlobalDefines::MoneyType money) const;
    bool CheckGameType(GlobalDefines::GameType game) const;
    bool CheckLimitType(GlobalDefines::LimitType limit) const;
    bool CheckBlinds(unsigned int smallBlind, unsigned int stakeLow, GlobalDefines::MoneyType money) const;
    bool CheckBuyin(unsigned int buyIn, GlobalDefines::MoneyType money) const;
    bool CheckTrnStatus(unsigned char status) const;

    void CheckGameTypeChange();
    void CheckLimitTypeChange();
    void CheckSeatCountChange();
    void CheckMoneyTypeChange();

    static void UnCheckAll(QList<CModelCheckBox*>& list);
    static bool AreAllChecked(QList<CModelCheckBox*>& list, bool value);
    static void AppendOnVisible(QList<CModelCheckBox*>& list, CModelCheckBox* box);
    static bool IsVisibleAndChecked(const CModelCheckBox& box);

    bool IsSwitchOn(ESwitch which) const { return m_abSwitches[which]; }

    // The stored form: the Base64 text of the data stream.
    QByteArray GetStoredValue() const;
    // Reads a stored form into this filter. A value that is too large or
    // not this filter's form is dropped with a log line and the filter
    // keeps its state; what is read is brought back into range.
    bool ReadStoredValue(const QByteArray& base64);

    // A bound of the slider as a step index, whatever the value item holds
    // (NaN, negative, huge): within 0 to last.
    static int StepIndex(double value, int last);

public slots:
    void slot_FilterMoneyCheckedChanged() override;
    void slot_PopopCloseClicked() override;
    void slot_FilterGameTypeClicked() override;
    void slot_FilterLimitTypeClicked() override;
    void slot_FilterSeatCountClicked() override;
    void slot_FilterOtherClicked() override;
    void slot_FilterResetClicked() override;
    void slot_GameTypeIncludeAllCheckedChanged() override;
    void slot_GameTypeHoldemCheckedChanged() override;
    void slot_GameTypeOmahaCheckedChanged() override;
    void slot_GameTypeOmahaHiLoCheckedChanged() override;
    void slot_GameType7CardStudCheckedChanged() override;
    void slot_GameType7CardChoiceCheckedChanged() override;
    void slot_GameTypeBadugiCheckedChanged() override;
    void slot_GameType2To7CheckedChanged() override;
    void slot_GameType5CardCheckedChanged() override;
    void slot_LimitTypeIncludeAllCheckedChanged() override;
    void slot_LimitTypePLCheckedChanged() override;
    void slot_LimitTypeNLCheckedChanged() override;
    void slot_LimitTypeFLCheckedChanged() override;
    void slot_SeatCountIncludeAllCheckedChanged() override;
    void slot_SeatCount10plusCheckedChanged() override;
    void slot_SeatCount7to10CheckedChanged() override;
    void slot_SeatCount3to6CheckedChanged() override;
    void slot_SeatCountHeadsUpCheckedChanged() override;
    void slot_StakeRange_AllClicked() override;
    void slot_StakeRange_1Clicked() override;
    void slot_StakeRange_2Clicked() override;
    void slot_StakeRange_3Clicked() override;
    void slot_StakeRange_4Clicked() override;
    void slot_StakeRange_5Clicked() override;
    void slot_OthersHideCAPTBsCheckedChanged() override;
    void slot_OthersHideNBBTBsCheckedChanged() override;
    void slot_OthersOnlyPrivateCheckedChanged() override;
    void slot_CurrencyEuroCheckedChanged() override;
    void slot_CurrencyDollarCheckedChanged() override;
    void slot_CurrencyPlayCheckedChanged() override;
    void slot_OthersHideRunningCheckedChanged() override;
    void slot_OthersHideFinishedCheckedChanged() override;
    void slot_OthersHideAnnouncedCheckedChanged() override;
    void slot_StackRangeMinValueChanged() override;
    void slot_StackRangeMaxValueChanged() override;
    void slot_StackRangeMinCheckedChanged() override;
    void slot_StackRangeMaxCheckedChanged() override;
    void slot_QuickHideFullTablesCheckedChanged() override;
    void slot_QuickHideEmptyTablesCheckedChanged() override;
    void slot_QuickStoreFilterSettingsCheckedChanged() override;

signals:
    void signal_FilterChanged();
    void signal_FilterReset();

protected:
    void SetSwitch(ESwitch which, bool on) { m_abSwitches[which] = on; }
    void RestartTimer() { m_timerFilterChanged.start(); }
    int LastStep() const { return m_iStepCount - 1; }

    QTimer m_timerFilterChanged;
    QList<CModelPushButton*> m_listStakeRangeButtons;
    QList<CModelCheckBox*> m_listGameTypeBoxes;
    QList<CModelCheckBox*> m_listLimitTypeBoxes;
    QList<CModelCheckBox*> m_listSeatCountBoxes;
    QList<CModelCheckBox*> m_listMoneyTypeBoxes;

private:
    CModelCheckBox* SwitchControl(ESwitch which);
    // Bounds from a stored form or QML: NaN and values beyond any index
    // open the bound, others are clamped into the step list.
    void SanitizeRange();

    bool m_abSwitches[SwitchCount];
    int m_iStepCount = 0;
};
