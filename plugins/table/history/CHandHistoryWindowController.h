#pragma once

#include "CHandHistoryModel.h"
#include "CHandHistoryWindowViewController.h"
#include "CUiController.h"

#include <QPointer>

class CGameInterface;
class CGameModel;

// The hand-history window of one table: the table's held hands one at a
// time, the hand's end replayed in a table scene of its own from the stored
// record, the hand's text beside it, four buttons to page and one to open
// the room's page of the game. The window keeps the game id it shows, never
// a pointer into the table's list; a hand dropped from the list makes it
// show the newest. The replay has the live table's id but registers nothing
// under it.
class CHandHistoryWindowController : public CUiController
{
    Q_OBJECT

public:
    // Made hidden on first use.
    static CHandHistoryWindowController* GetInstance(quint32 tableId);
    static bool IsExisting(quint32 tableId);
    static bool IsExisting(CHandHistoryWindowController* controller);
    // Deletion waits for the event loop: the window may close itself from
    // inside one of its own signals.
    static void DestroyInstance(quint32 tableId);
    static void DestroyInstance(CHandHistoryWindowController* controller);
    static void DestroyInstances();
    // Resizes the table's window to the theme's default size and shows it;
    // nothing when the table has no such window.
    static void SetOriginalSize(quint32 tableId);

    ~CHandHistoryWindowController() override;

    quint32 GetTableID() const { return m_ulTableID; }
    // Shown and not minimised.
    bool IsWindowOpen() const;
    // Shows the held hand with that game id, or the newest one when none
    // has it (0 asks for the newest), and shows the window.
    void ShowGameID(quint32 gameId);
    // The game id of the replayed hand; 0 before a replay or for none.
    quint32 GetSelectedGameID() const;
    CGameModel* GetReplayModel() const { return m_pGameModel; }
    CGameInterface* GetReplayEngine() const;
    CHandHistoryWindowViewController* GetWindowView() const { return m_pView; }

public slots:
    void UpdateElements() override;
    void slot_PushButtonClicked(QString identifier) override;
    void slot_LeaveTable();
    void slot_HandHistoryGamesChanged();

signals:
    void signal_ShowGame(quint32 gameId);

protected slots:
    void ChangeTranslation() override;
    void WindowCloseEvent() override;

private:
    explicit CHandHistoryWindowController(quint32 tableId);
    void Init();
    // Builds a new replay of the shown hand (or the empty table for none).
    void UpdateGameModel();
    void UpdateGameID();
    void UpdateNavigation();
    void UpdateWindowTitle();
    void Show(const CHandHistoryModel::SHandHistoryInfo* hand);
    // Hands the configured game-history link of the shown game to the core,
    // or tells the player why it cannot open.
    void OpenWebReplay();
    CHandHistoryModel* Model() const;

    QPointer<CHandHistoryWindowViewController> m_pView;
    QPointer<CGameInterface> m_pGameEngine;
    CGameModel* m_pGameModel = nullptr;
    quint32 m_ulTableID = 0;
    // The shown hand by its game id; whether a hand is shown at all.
    quint32 m_ulShownGameID = 0;
    bool m_bShowsHand = false;
};
