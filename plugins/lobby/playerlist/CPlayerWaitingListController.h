#pragma once

#include "CPlayerWaitingListItems.h"
#include "CTranslationItem.h"
#include "CUiController.h"

#include <QPointer>

class CPlayerWaitingListViewController;

// The classic lobby's panel of the selected table: who sits where with how
// many chips, who waits, the player's own place, a button that opens the
// table, one that joins or leaves its waiting list and, where the form has
// it, the table preview whose free seats seat the player at once.
class CPlayerWaitingListController : public CUiController
{
    Q_OBJECT

public:
    explicit CPlayerWaitingListController(QObject* parent = nullptr);
    ~CPlayerWaitingListController() override;

    void SetCurrentSelectedTable(unsigned int tableId);
    void ProcessEvent(CEvent e);
    void Reset();
    void Init();
    void ProcessPlayerWaitingList(QByteArray data);
    // Refusals are told by the selected table's model: the panel only
    // waits for the next list.
    void ProcessWaitingListReply(QByteArray data);
    void RequestTakeSeatIndex(unsigned char index);

    CPlayerWaitingListViewController* GetPanelView() const;
    CListModel* GetPlayerModel() const { return m_PlayerList.GetModel(); }
    CListModel* GetWaitingModel() const { return m_WaitingList.GetModel(); }
    unsigned int GetCurrentTable() const { return m_uiCurrentTable; }
    bool IsOnWaitingList() const { return m_bOnWaitingList; }
    bool IsTableFull() const { return m_bTableFull; }
    unsigned char GetSeatCount() const { return m_ucSeatCount; }

public slots:
    void UpdateElements() override;
    void slot_PushButtonClicked(QString identifier) override;
    void slot_SeatClicked(int index);

private:
    QWidget* PanelWidget() const;

    QPointer<CPlayerWaitingListViewController> m_pView;
    CPlayerList m_PlayerList;
    CWaitingList m_WaitingList;
    unsigned int m_uiCurrentTable = 0;
    CTranslationItem m_PlayersText;
    CTranslationItem m_WaitingText;
    QString m_strTableName;
    bool m_bOnWaitingList = false;
    bool m_bTableFull = false;
    unsigned char m_ucSeatCount = 0;
    // The last list taken for the selected table: drawn again when the
    // table's main information (name, seats, money type) comes after it.
    QByteArray m_baLastList;
};
