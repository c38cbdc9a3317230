#pragma once

#include "CSceneAnimation.h"
#include "CScenePixmapItem.h"
#include "CTableCustomView.h"
#include "CTableElement.h"
#include "GameDefines.h"

#include <QList>
#include <QPointer>
#include <QTimer>

// Flies chips between the seats' bet places and the pots: the bets into the
// pots when a street ends, the pots to the winners at the end of a hand. A
// movement becomes one flight per pot that moves, played one after another;
// the seats sharing a pot fly together. Before and after each flight it
// reports the pot, bet, money and rake values the scene is to show.
class CMoveChips : public CTableElement
{
    Q_OBJECT

public:
    enum ChipAnimType : qint32 { CAT_ToPlayer = 0, CAT_ToPot = 1 };

    // One flight: one pot and the seats' amounts for it.
    struct ChipAnimValues
    {
        qint32 kind = CAT_ToPot;
        qint32 duration = 0; // ms
        quint32 rake = 0;
        quint8 potIndex = 0;
        quint32 potValue = 0;
        quint32 money[10] = {};
        quint32 bets[10] = {};
        quint32 amounts[10] = {};
    };

    // A whole movement takes this long, whatever the number of pots.
    static constexpr int MovementMs = 400;
    static constexpr int NoAnimationMs = 2000;

    CMoveChips(QObject* parent, CTableCustomView* view);
    ~CMoveChips() override;

    void MoveChipsToPot(GameDefines::ChipMoveStruct move);
    void MoveChipsToPlayer(GameDefines::ChipMoveStruct move);
    // Offers one flight: a flight of the other kind than the last waiting
    // one ends the movement under way and is dropped.
    void AddAnimValues(ChipAnimValues values);
    // The picture of `amount` on a seat's flying chips (0 clears it).
    void SetAnimationChips(unsigned char seat, unsigned int amount);
    // False when a listener deleted this element on hearing a landing.
    bool ClearMoveChipAnimQueue();
    bool IsAnyAnimationRunning() const;

    void UpdateItem() override;
    void Resized() override;
    void TableRotationChanged() override;

    int QueuedCount() const { return m_lstQueue.size(); }
    CScenePixmapItem& FlyingChips(int seat) { return m_Chips[seat]; }
    CSceneMoveAnimation& Animation(int seat) { return m_Animations[seat]; }
    const QTimer& NoAnimationTimer() const { return m_NoAnimationTimer; }

    // The flights of a movement in the order they are offered, with their
    // durations and shown values; empty when nothing moves.
    static QList<ChipAnimValues> Flights(const GameDefines::ChipMoveStruct& move, ChipAnimType kind, quint8 seatCount);

signals:
    void signal_ChangePot(quint8 potindex, quint32 value);
    void signal_ChangePlayerBet(quint8 playerindex, quint32 value);
    void signal_ChangePlayerMoney(quint8 playerindex, quint32 value);
    void signal_ChangeRake(quint32 value);

private slots:
    void slot_MoveChipsFinished();
    void slot_NoAnimationTimer();
    void slot_ChipThemeChanged();

private:
    void CreateChipAnimationValues(const GameDefines::ChipMoveStruct& move, ChipAnimType kind);
    void PrepareNoAnimationValues(const GameDefines::ChipMoveStruct& move, ChipAnimType kind);
    void MoveNextChip();
    // Starts the current flight's seats; false when none could fly.
    bool StartFlight();
    // The landing step; false when a listener deleted this element.
    bool MoveChipsFinished();
    // Emits one change; false when a listener deleted this element meanwhile.
    template <typename... Args, typename... Values> bool Report(void (CMoveChips::*signal)(Args...), Values... values)
    {
        const QPointer<CMoveChips> self(this);
        (this->*signal)(values...);
        return !self.isNull();
    }
    // False when a listener deleted this element.
    bool UpdateChipsAnimationKeys();
    quint8 SeatCount() const;

    static constexpr int Seats = 10;

    QList<ChipAnimValues> m_lstQueue;
    ChipAnimValues m_Current;
    // A flight was started and its end has not been handled yet.
    bool m_bFlying = false;
    // The seats' places are being set anew: landings wait for the next flight.
    bool m_bRekeying = false;
    CScenePixmapItem m_Chips[Seats];
    CSceneMoveAnimation m_Animations[Seats];
    QTimer m_NoAnimationTimer;
};

Q_DECLARE_METATYPE(CMoveChips::ChipAnimValues)
