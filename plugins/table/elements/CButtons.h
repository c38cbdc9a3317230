#pragma once

#include "CScenePixmapItem.h"
#include "CTableCustomView.h"
#include "CTableElement.h"

#include <QByteArray>
#include <QTimer>

class CButton;
class CGameModel;

// The buttons of the table's top bar: leave table, and "more" with its drop
// menu (options, lobby or tournament lobby, hand history, rebuy, deposit,
// sit on a similar table).
class CButtons : public CTableElement
{
    Q_OBJECT

public:
    static constexpr int MenuAutoHideMs = 1000;

    CButtons(QObject* parent, CTableCustomView* view);
    ~CButtons() override;

    void UpdateItem() override;
    void UpdateButtons();
    void SetMoreMenuVisible(bool visible);
    bool IsMoreMenuOpen() const;

    // The sit-on-similar request's one sub-packet (the lobby's quick seat
    // has the same layout).
    static QByteArray SitOnSimilarPayload(const CGameModel& model, quint8 playerRating);

    CButton* LeaveTable() const { return m_pLeaveTable; }
    CButton* More() const { return m_pMore; }
    CButton* Options() const { return m_pOptions; }
    CButton* ToLobby() const { return m_pToLobby; }
    CButton* ToTrnLobby() const { return m_pToTrnLobby; }
    CButton* HandHistory() const { return m_pHandHistory; }
    CButton* Rebuy() const { return m_pRebuy; }
    CButton* Deposit() const { return m_pDeposit; }
    CButton* SitOnSimilar() const { return m_pSitOnSimilar; }
    const QTimer& AutoHideTimer() const { return m_AutoHide; }

signals:
    void signal_LeaveTable();
    void signal_ToLobby();
    void signal_ToTrnLobby();

public slots:
    void slot_ButtonLeaveTable();
    void slot_ButtonMore();
    void slot_MoreOptions();
    void slot_MoreToLobby();
    void slot_MoreToTrnLobby();
    void slot_MoreHandhistory();
    void slot_MoreRebuy();
    void slot_MoreDeposit();
    void slot_MoreSitOnSimilar();
    void slot_HoverEvent();
    void slot_TimerAutoHide();

private:
    CButton* MakeButton(const QString& type, const QString& key, const QString& area, void (CButtons::*slot)(),
                        bool inMenu);
    quint32 TableID() const;

    CButton* m_pLeaveTable = nullptr;
    CButton* m_pMore = nullptr;
    CButton* m_pOptions = nullptr;
    CButton* m_pToLobby = nullptr;
    CButton* m_pToTrnLobby = nullptr;
    CButton* m_pHandHistory = nullptr;
    CButton* m_pRebuy = nullptr;
    CButton* m_pDeposit = nullptr;
    CButton* m_pSitOnSimilar = nullptr;
    QList<CButton*> m_lstMenu; // "more" and the menu's entries: the pointer keeps these open
    CScenePixmapItem m_MenuBackground;
    QTimer m_AutoHide;
};
