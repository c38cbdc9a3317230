/*
 * Bundles the labels, frame and button of a seat as members that QML reaches through constant
 * pointers. Clicks go the other way: QML calls seatClicked, which emits signal_SeatClicked to the
 * connected slots.
 */
#pragma once

#include "CModelBase.h"
#include "CModelFrame.h"
#include "CModelLabel.h"
#include "CModelPushButton.h"

// One seat of the table preview; the base's position and size are the
// seat's rectangle in the preview's coordinates.
class DERVEL_EXPORT CModelPokerTablePreviewSeat : public CModelBase
{
    Q_OBJECT
    Q_PROPERTY(CModelLabel* playername READ GetPlayerName CONSTANT)
    Q_PROPERTY(CModelLabel* playermoney READ GetPlayerMoney CONSTANT)
    Q_PROPERTY(CModelLabel* tooltip READ GetToolTip CONSTANT)
    Q_PROPERTY(CModelFrame* box READ GetBox CONSTANT)
    Q_PROPERTY(CModelPushButton* pbseat READ GetSeatButton CONSTANT)

public:
    explicit CModelPokerTablePreviewSeat(QObject* parent = nullptr);
    ~CModelPokerTablePreviewSeat() override;

    const QString& GetStringType() const override;

    // Owned by the seat and valid as long as it is, like the sub-models below.
    CModelLabel* GetPlayerName() { return &m_PlayerName; }
    CModelLabel* GetPlayerMoney() { return &m_PlayerMoney; }
    CModelLabel* GetToolTip() { return &m_ToolTip; }
    CModelFrame* GetBox() { return &m_Box; }
    CModelPushButton* GetSeatButton() { return &m_SeatButton; }

    // The index goes on as QML gave it, negative values included: a slot that looks up a seat by
    // it has to check the range.
    Q_INVOKABLE void seatClicked(int index);

signals:
    void signal_SeatClicked(int index);

private:
    CModelLabel m_PlayerName;
    CModelLabel m_PlayerMoney;
    CModelLabel m_ToolTip;
    CModelFrame m_Box;
    CModelPushButton m_SeatButton;
};
