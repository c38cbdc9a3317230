#pragma once

#include "CScenePixmapItem.h"
#include "CTableCustomView.h"
#include "CTableElement.h"
#include "TableDropMenu.h"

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
    CButton* Options() const { return m_apMenu[ME_Options]; }
    CButton* ToLobby() const { return m_apMenu[ME_ToLobby]; }
    CButton* ToTrnLobby() const { return m_apMenu[ME_ToTrnLobby]; }
    CButton* HandHistory() const { return m_apMenu[ME_HandHistory]; }
    CButton* Rebuy() const { return m_apMenu[ME_Rebuy]; }
    CButton* Deposit() const { return m_apMenu[ME_Deposit]; }
    CButton* SitOnSimilar() const { return m_apMenu[ME_SitOnSimilar]; }
    const QTimer& AutoHideTimer() const { return m_MoreMenu.AutoHideTimer(); }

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
    // The entries of the "more" menu, in the layout's order.
    enum EMenuEntry {
        ME_Options,
        ME_ToLobby,
        ME_ToTrnLobby,
        ME_HandHistory,
        ME_Rebuy,
        ME_Deposit,
        ME_SitOnSimilar,
        ME_Count
    };

    quint32 TableID() const;

    CButton* m_pLeaveTable = nullptr;
    CButton* m_pMore = nullptr;
    CButton* m_apMenu[ME_Count] = {};
    CScenePixmapItem m_MenuBackground;
    TableDropMenu m_MoreMenu;
};
