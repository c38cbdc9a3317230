/*
 * Declares the controller that holds the quick lobby's choices and passes them to its view by
 * signals. The view's reports come in through the slots, change the members below and go out again
 * as signal_Set… calls, so the members are the reference from which the view can be set up again
 * at any time. The four quick indices depend on each other from top to bottom and are changed
 * through the Ringgames…SelectionChanged methods.
 */
#pragma once

#include "CGameButtons.h"
#include "CQuickSelectionViewController.h"
#include "CUiController.h"
#include "GlobalDefines.h"

#include <QList>
#include <QPointer>
#include <QSet>

class CQuickEntries;

// The logic of the quick lobby's selection area: which of the five sections
// exist and which is open, the money types of each, and the ring games'
// quick chain game → limit → seats → stakes that ends in a seat request
// ("PB_SeatMe") or in the classic list filtered the same way
// ("PB_BrowseTables"). The catalogue and the stakes exchange belong to
// CQuickEntries; this keeps the choice.
class CQuickSelectionController : public CUiController
{
    Q_OBJECT

public:
    using GameTypeView = CQuickSelectionViewController::GameTypeView;
    enum ViewType : int { VT_Classic = 0, VT_Quick = 1 };
    static constexpr int ViewCount = CQuickSelectionViewController::ViewCount;
    // Web-session requester ids: this one plus the section.
    static constexpr quint32 FirstWebSessionID = 5;

    explicit CQuickSelectionController(QObject* parent);
    ~CQuickSelectionController() override;

    void Init();
    // False means the section is not available and the open one stays.
    bool SetCurrentGameTypeView(GameTypeView view);
    // apply hands the quick choice to the classic list and counts only for VT_Classic.
    void SwitchRinggamesView(ViewType type, bool apply);
    // These four take the row from their list, -1 for none, and are also called from within to
    // refill a level.
    void RinggamesGameTypeSelectionChanged(int row);
    void RinggamesLimitTypeSelectionChanged(int row);
    void RinggamesSeaterSelectionChanged(int row);
    void RinggamesStakesSelectionChanged(int row);

    CQuickSelectionViewController* GetQuickSelectionView() const;
    GameTypeView GetCurrentGameTypeView() const { return m_eCurrentGameTypeView; }
    ViewType GetRinggamesViewType() const { return m_eRGViewType; }
    bool IsViewAvailable(int view) const;
    // Empty for a section without a money switch.
    QList<GlobalDefines::MoneyType> GetMoneyTypes(int view) const;
    int GetGameIndex() const { return m_iQuickRGGameIndex; }
    int GetLimitIndex() const { return m_iQuickRGLimitIndex; }
    int GetSeaterIndex() const { return m_iQuickRGSeaterIndex; }
    int GetStakesIndex() const { return m_iQuickRGStakesIndex; }

signals:
    void signal_ShowView(CQuickSelectionViewController::GameTypeView view);
    void signal_SetGameSelectionButtonConfig(CQuickSelectionViewController::GameTypeView viewType,
                                             QList<CGameButtons::SGameTypeButton> buttonList);
    void signal_SetCurrentGameButtonCombination(CQuickSelectionViewController::GameTypeView viewType, int game,
                                                int filter);
    // order is true for descending.
    void signal_SetCurrentSortingCombination(CQuickSelectionViewController::GameTypeView viewType, int column,
                                             bool order);
    void signal_SetEnabledMoneyTypes(CQuickSelectionViewController::GameTypeView viewType,
                                     QList<GlobalDefines::MoneyType> moneyTypes);
    // A playercount of 0 is sent when no seats are chosen.
    void signal_SetMaxPlayers(CQuickSelectionViewController::GameTypeView viewType, int playercount);
    // Both values are equal for a chosen level and 0 when none is chosen.
    void signal_SetStakes(quint32 minStakeLow, quint32 maxStakeLow);
    void signal_ProcessWebSessionID(CQuickSelectionViewController::GameTypeView viewType, QString url);

public slots:
    void UpdateElements() override;
    void ChangeTranslation() override;
    void slot_GameViewHeaderClicked(CQuickSelectionViewController::GameTypeView viewType);
    void slot_MoneyTypeChanged(CQuickSelectionViewController::GameTypeView viewType, bool play);
    void slot_GameSelectionChanged(CQuickSelectionViewController::GameTypeView viewtype, int game, int filter);
    void slot_OpenGameWebURL(CQuickSelectionViewController::GameTypeView viewtype, QString url);
    // Answers for other requesters arrive here as well and are dropped by their identifier.
    void slot_ProcessWebSessionID(QString url, quint32 identifier);
    void slot_LoginStateChanged();
    void slot_ConnectionEstablished();
    // Takes effect only if the three indices match the current choice.
    void slot_RGStakesEntriesChanged(int gameindex, int limitindex, int seatindex);
    void slot_PushButtonClicked(QString identifier) override;
    void slot_ListWidgetIndexChanged(QString identifier, int index) override;

private:
    void SendSectionSetup(int view);
    void RefillStakes(int seaterRow);

    QPointer<CQuickSelectionViewController> m_pView;
    CQuickEntries* m_pQuickEntries = nullptr;
    // Rows in the quick lists, -1 for no choice. A row has meaning only together with the ones
    // above it, so a new game, limit or seats row sets those below back to -1.
    int m_iQuickRGGameIndex = -1;
    int m_iQuickRGLimitIndex = -1;
    int m_iQuickRGSeaterIndex = -1;
    int m_iQuickRGStakesIndex = -1;
    // The game and filter button of each section, in that order, starting at 0 and 0.
    int m_aGameCombination[ViewCount][2] = {};
    // Set in Init for sections that have buttons, and not changed afterwards.
    bool m_abViewAvailable[ViewCount] = {};
    // Shorter than the other arrays, so the index must be checked against SwitchedViews and not
    // ViewCount.
    QList<GlobalDefines::MoneyType> m_aMoneyTypes[CQuickSelectionViewController::SwitchedViews];
    GameTypeView m_eCurrentGameTypeView = CQuickSelectionViewController::GTV_Ringgames;
    ViewType m_eRGViewType = VT_Quick;
    // Sections whose web link waits for its session.
    QSet<int> m_setPendingWebSessions;
};
