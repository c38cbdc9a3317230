#pragma once

#include "CSceneAnimation.h"
#include "CScenePixmapItem.h"
#include "CTableCustomView.h"
#include "CTableElement.h"
#include "GameDefines.h"

#include <QList>
#include <QTimer>

// Flies every card the engine moves, one at a time: to a seat, back to the
// dealer, to the burn pile and to the board. While a card flies the scene
// shows the cards as they were; when it lands, as they are. The element
// draws no seat or board cards itself: it reports card changes.
class CDealCards : public CTableElement
{
    Q_OBJECT

public:
    enum CardAnimKind : qint32 { CAK_ToDealer = 0, CAK_ToPlayer = 1, CAK_Burn = 2, CAK_Table = 3 };

    struct CardAnimValues
    {
        qint32 kind = CAK_ToPlayer;
        GameDefines::DealCardStruct cards;
    };

    static constexpr int SeatFlightMs = 60;
    static constexpr int TableFlightMs = 120;

    CDealCards(QObject* parent, CTableCustomView* view);
    ~CDealCards() override;

    void MoveCardsToPlayer(GameDefines::DealCardStruct cards);
    void MoveCardsToDealer(GameDefines::DealCardStruct cards);
    void MoveCardsToTable(GameDefines::DealCardStruct cards);
    void MoveCardsToBurn(GameDefines::DealCardStruct cards);
    void AddAnimValues(CardAnimValues values);
    // Ends any flight, drops the queue and shows the model's cards.
    void StopAnimation();
    bool IsAnyAnimationRunning() const;

    void UpdateItem() override;
    void TableRotationChanged() override;

    int QueuedCount() const { return m_lstQueue.size(); }
    CScenePixmapItem& SeatCard(int seat) { return m_SeatCards[seat]; }
    CScenePixmapItem& TableCard() { return m_TableCard; }
    CScenePixmapItem& BurnCard() { return m_BurnCard; }
    CSceneMoveAnimation& SeatAnimation(int seat) { return m_SeatAnimations[seat]; }
    CSceneMoveAnimation& TableAnimation() { return m_TableAnimation; }
    CSceneMoveAnimation& BurnAnimation() { return m_BurnAnimation; }

    // The burn pile's count for seven card values: the places in use before
    // the first empty one, at most three.
    static quint8 BurnCount(const quint8 (&cards)[7]);

signals:
    void signal_ChangePlayerCard(quint8 playerindex, quint8 cardnr, quint8 value,
                                 GameDefines::CardEffectFlags cardeffect);
    void signal_ChangeTableCard(quint8 cardnr, quint8 value);
    void signal_ChangeBurnCardCount(quint8 count);
    void signal_UpdatePlayerWinningCards();
    void signal_UpdateTableWinningCards();

private slots:
    void slot_DealCardFinished();
    void slot_NoAnimationTimer();
    void slot_CardThemeChanged();

private:
    void DealNextCard();
    // Starts the flight of card k of the current record; false when nothing
    // could fly (no end point or no scene).
    bool StartFlight(int k);
    // The painting steps return false when a listener deleted this element.
    bool PaintBefore();
    // The landing step: the current record's after state.
    bool DealCardFinished();
    bool PaintCards(bool landed);
    void ClearMoveCardAnimQueue();
    // False when a listener deleted this element.
    bool UpdatePlayerCardAnimationKeys();
    int MaxPlayerCards() const;
    // Every animation of the element, for the loops over all twelve.
    QList<CSceneMoveAnimation*> Animations();

    static constexpr int SeatCount = 10;
    static constexpr int BoardCardCount = 5;

    QList<CardAnimValues> m_lstQueue;
    CardAnimValues m_Current;
    // A flight was started and its end has not been handled: the move
    // animation reports a natural end on the next turn of the event loop.
    bool m_bFlying = false;
    bool m_bRekeying = false;
    CScenePixmapItem m_SeatCards[SeatCount];
    CScenePixmapItem m_TableCard;
    CScenePixmapItem m_BurnCard;
    CScenePixmapItem m_DealerCard;
    CSceneMoveAnimation m_SeatAnimations[SeatCount];
    CSceneMoveAnimation m_TableAnimation;
    CSceneMoveAnimation m_BurnAnimation;
    QTimer m_NoAnimationTimer;
};

Q_DECLARE_METATYPE(CDealCards::CardAnimValues)
