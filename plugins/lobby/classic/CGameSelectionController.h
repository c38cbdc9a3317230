#pragma once

#include "CGameButtons.h"
#include "CUiController.h"
#include "GlobalDefines.h"
#include "ListSelectionStruct.h"

#include <QList>
#include <QPointer>

class CGameSelectionViewController;

// The logic of the lobby's game selection: its own game-type menu, the pick
// of a game type and filter (a list for the lists controller, or a link for
// the owner, who completes it with a web session), the list's sorting, and
// row clicks back to the lists controller.
class CGameSelectionController : public CUiController
{
    Q_OBJECT

public:
    // `host`: the frame the panel goes into, so that it is styled there once
    // rather than first as a window of its own and again when included.
    CGameSelectionController(QObject* parent, bool showFilterOpenClose, QWidget* host = nullptr);
    ~CGameSelectionController() override;

    void Init();
    void UpdateGameTypeButtons();
    void UpdateGameFilterButtons();
    void GameTypeButtonClicked(int gameIndex, int filterIndex = -1);
    void GameFilterButtonClicked(int filterIndex);
    void UpdateSortingColumn();

    CGameSelectionViewController* GetGameSelectionView() const;
    CGameButtons* GetButtons() const { return m_pButtons.data(); }

protected slots:
    void UpdateElements() override;
    void ChangeTranslation() override;

public slots:
    void slot_GameTypeButtonClicked(int buttonIndex);
    void slot_GameFilterButtonClicked(int buttonIndex);
    void slot_SetCurrentGameTypeButton(int buttonIndex);
    void slot_SetCurrontGameFilterButton(int buttonIndex);
    void slot_SetCurrentGameButtonCombination(int typeIndex, int filterIndex);
    void slot_SetCurrentSortingCombination(int col, bool order);
    void slot_SetButtonConfig(QList<CGameButtons::SGameTypeButton> buttonList);
    void slot_TableViewClicked(QString identifier, quint32 itemID) override;
    void slot_TableViewDoubleClicked(QString identifier, quint32 itemID) override;
    void slot_SortingColumnChanged(QString identifier, int col, Qt::SortOrder order) override;
    void slot_SetEnabledMoneyTypes(QList<GlobalDefines::MoneyType> moneyTypes);
    void slot_SetMaxPlayers(int playercount);
    void slot_SetStakes(quint32 minStakeLow, quint32 maxStakeLow);
    void slot_OpenGameWebURL(QString url);

signals:
    void signal_SetFilterType(LobbyGameList::ListType listType);
    void signal_GameSelectionChanged(int gameIndex, int filterIndex);
    void signal_SortingChanged(int column, bool order);
    void signal_ShowFilterWindow(bool visible);
    void signal_SetEnabledMoneyTypes(QList<GlobalDefines::MoneyType> moneyTypes);
    void signal_SetMaxPlayers(int playercount);
    void signal_SetStakes(quint32 minStakeLow, quint32 maxStakeLow);
    void signal_SetWebViewURL(QString url);
    void signal_OpenGameWebURL(QString url);

private:
    QPointer<CGameSelectionViewController> m_pView;
    QPointer<CGameButtons> m_pButtons;
    int m_iSortColumn = 0;
    bool m_bSortDescending = false;
    // Inside the lobby's putting back of its stored choice.
    bool m_bReapplying = false;
};
