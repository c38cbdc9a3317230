/*
 * Plays card records one after another as flights between the dealer's place and a seat, the board
 * or the burn pile. The Move methods append to m_lstQueue; DealNextCard takes the head, reports
 * the before state and starts a flight for the first card that changes. When it lands,
 * slot_DealCardFinished reports the after state and asks for the next record. m_bFlying and
 * m_bRekeying hold the queue while a flight is open or seats get new places. With animations off,
 * the queue is dropped and the model's cards are reported instead. Listeners may delete the
 * element, so a QPointer is checked after signals before members are touched again.
 */
#include "CDealCards.h"

#include "CCards.h"
#include "CCustomScene.h"
#include "CGameModel.h"
#include "CSceneContainerItem.h"
#include "TableElementHelpers.h"

#include <QPointer>

using namespace GameDefines;

namespace {

const QString s_strPlace = QStringLiteral("plyindex");

// The first card number whose value changes, or -1.
int FirstDifference(const DealCardStruct& cards)
{
    // Card numbers count from 0. If three empty board places are filled at once, the result is 0:
    // one card flies to the first place and the other two appear when it lands, since PaintCards
    // reports them all.
    for (int k = 0; k < TableElementHelpers::MaxCards; ++k) {
        if (cards.cardsBefore[k] != cards.cardsAfter[k])
            return k;
    }
    return -1;
}

} // namespace

CDealCards::CDealCards(QObject* parent, CTableCustomView* view) : CTableElement(parent, view)
{
    qRegisterMetaType<CardAnimValues>();
    for (int seat = 0; seat < SeatCount; ++seat) {
        m_SeatCards[seat].Init(view, QStringLiteral("[plyindex].animationcard"));
        m_SeatCards[seat].hide();
    }
    m_TableCard.Init(view, QStringLiteral("table.animationtablecard"));
    m_TableCard.hide();
    m_BurnCard.Init(view, QStringLiteral("table.animationtablecard"));
    m_BurnCard.hide();
    m_DealerCard.Init(view, QStringLiteral("table.animationdealercard"));
    m_DealerCard.hide();

    CCustomScene* scene = m_DealerCard.GetScene();
    for (int seat = 0; seat < SeatCount; ++seat) {
        m_SeatAnimations[seat].SetElementToAnimate(&m_SeatCards[seat]);
        // Every flight has the dealer card as its start. Cards going back to the dealer use the
        // same seat animation played from end to start.
        m_SeatAnimations[seat].SetElementStart(&m_DealerCard);
    }
    m_TableAnimation.SetElementToAnimate(&m_TableCard);
    m_TableAnimation.SetElementStart(&m_DealerCard);
    m_BurnAnimation.SetElementToAnimate(&m_BurnCard);
    m_BurnAnimation.SetElementStart(&m_DealerCard);
    if (scene) {
        // Only a first value: StartFlight sets the end anew for each board card.
        m_TableAnimation.SetElementEnd(scene->GetSceneContainerItem(QStringLiteral("container.card.table.card3")));
        m_BurnAnimation.SetElementEnd(scene->GetSceneContainerItem(QStringLiteral("container.burncards")));
    }
    for (CSceneMoveAnimation* animation : Animations())
        connect(animation, &CSceneAnimation::signal_Finished, this, &CDealCards::slot_DealCardFinished);

    m_NoAnimationTimer.setSingleShot(true);
    // An interval of 0 fires on the next turn of the event loop, so records queued within one turn
    // are dropped together.
    m_NoAnimationTimer.setInterval(0);
    connect(&m_NoAnimationTimer, &QTimer::timeout, this, &CDealCards::slot_NoAnimationTimer);
    connect(CCards::GetInstance(), &CCards::signal_ThemeChanged, this, &CDealCards::slot_CardThemeChanged);

    // Gives the seat animations their end points; until this has run they have none.
    UpdatePlayerCardAnimationKeys();
    slot_CardThemeChanged();
}

CDealCards::~CDealCards()
{
    // The animations outlive this object's own part: their ends must not
    // reach it any more.
    for (CSceneMoveAnimation* animation : Animations())
        disconnect(animation, nullptr, this, nullptr);
}

QList<CSceneMoveAnimation*> CDealCards::Animations()
{
    // Ten seat animations, one for the board and one for the burn pile, in that order.
    QList<CSceneMoveAnimation*> all;
    for (CSceneMoveAnimation& animation : m_SeatAnimations)
        all << &animation;
    all << &m_TableAnimation << &m_BurnAnimation;
    return all;
}

// A value of 255 marks an empty place. {4, 9, 255, ...} gives 2, seven used places give 3, and
// {255, 9, ...} gives 0 because nothing after the first gap counts.
quint8 CDealCards::BurnCount(const quint8 (&cards)[7])
{
    if (cards[0] == 255)
        return 0;
    if (cards[1] == 255)
        return 1;
    if (cards[2] == 255)
        return 2;
    return 3;
}

int CDealCards::MaxPlayerCards() const
{
    // The cap keeps the callers' card index within the limit that FirstDifference uses too.
    // Without a model the result is 0 and their loops do not run.
    CGameModel* model = GetGameModel();
    return model ? qMin(int(model->GetMaxPlayerCards()), TableElementHelpers::MaxCards) : 0;
}

void CDealCards::MoveCardsToPlayer(DealCardStruct cards)
{
    AddAnimValues(CardAnimValues{CAK_ToPlayer, cards});
}

void CDealCards::MoveCardsToDealer(DealCardStruct cards)
{
    AddAnimValues(CardAnimValues{CAK_ToDealer, cards});
}

void CDealCards::MoveCardsToTable(DealCardStruct cards)
{
    // Board and burn records belong to no seat, so whatever the caller left in this field is
    // overwritten.
    cards.seat = 255;
    AddAnimValues(CardAnimValues{CAK_Table, cards});
}

void CDealCards::MoveCardsToBurn(DealCardStruct cards)
{
    cards.seat = 255;
    AddAnimValues(CardAnimValues{CAK_Burn, cards});
}

// If nothing is flying, the record is taken up before this call returns, so listeners can run
// inside it. Otherwise it waits for the landing.
void CDealCards::AddAnimValues(CardAnimValues values)
{
    m_lstQueue.append(values);
    DealNextCard();
}

bool CDealCards::IsAnyAnimationRunning() const
{
    for (CSceneMoveAnimation* animation : const_cast<CDealCards*>(this)->Animations()) {
        if (animation->IsRunning())
            return true;
    }
    return false;
}

void CDealCards::StopAnimation()
{
    ClearMoveCardAnimQueue();
}

void CDealCards::UpdateItem()
{
    // A landing caused by the new places may have led to this element's deletion, so the
    // animations must not be touched then.
    if (!UpdatePlayerCardAnimationKeys())
        return;
    for (CSceneMoveAnimation* animation : Animations())
        animation->Update();
}

void CDealCards::TableRotationChanged()
{
    UpdatePlayerCardAnimationKeys();
}

bool CDealCards::UpdatePlayerCardAnimationKeys()
{
    CGameModel* model = GetGameModel();
    CCustomScene* scene = m_DealerCard.GetScene();
    // True here means only that the element still exists, not that any place was updated.
    if (!model || !scene)
        return true;
    const int seats = qMin(int(model->GetSeatCount()), SeatCount);
    // A flight whose end moves lands at once; the next one starts only once
    // every seat has its new place.
    const bool wasRekeying = m_bRekeying;
    const bool wasFlying = m_bFlying;
    const QPointer<CDealCards> self(this);
    // A landing in this loop emits signals, and a listener may call this method again. The saved
    // value is restored at the end instead of false, so an inner call does not lift the outer
    // call's guard.
    m_bRekeying = true;
    for (int seat = 0; seat < seats; ++seat) {
        const QString place = TableElementHelpers::SeatPlace(model, quint8(seat));
        m_SeatCards[seat].SetAliasParam(s_strPlace, place);
        // A running flight to the old place ends here: its card lands.
        m_SeatAnimations[seat].SetElementEnd(scene->GetSceneContainerItem(QStringLiteral("container.") + place));
        if (!self)
            return false;
    }
    m_bRekeying = wasRekeying;
    // The landing's own call to DealNextCard was turned away by m_bRekeying. If a flight ended
    // during the loop, the queue has to be resumed here or it would stand still until the next
    // record.
    if (!m_bRekeying && wasFlying && !m_bFlying)
        DealNextCard();
    return !self.isNull();
}

void CDealCards::DealNextCard()
{
    CTableCustomView* view = GetView();
    const QPointer<CDealCards> self(this);
    // Loops only for records that could not fly: they are painted before and after in one go, and
    // the next one follows. A started flight leaves the loop.
    for (;;) {
        if (!GetGameModel() || !view)
            return;
        // Returning loses nothing: the landing or the end of the rekeying calls this method again.
        if (m_bFlying || m_bRekeying || IsAnyAnimationRunning())
            return;
        // The winning cards are asked for only once no record is left. The first signal may delete
        // the element, hence the check before the second.
        if (m_lstQueue.isEmpty()) {
            emit signal_UpdateTableWinningCards();
            if (self)
                emit signal_UpdatePlayerWinningCards();
            return;
        }
        if (view->GetAnimationsOff()) {
            // The records stay queued until the timer's slot clears them and reports the model's
            // cards.
            m_NoAnimationTimer.start();
            return;
        }
        m_Current = m_lstQueue.takeFirst();
        if (!PaintBefore())
            return;
        const int k = FirstDifference(m_Current.cards);
        if (k >= 0 && StartFlight(k)) {
            TableElementHelpers::PlayTableSound(view, CTableSounds::TS_DEALINGCARDS);
            return;
        }
        // Reached when no card changes or no flight could start; the after state must still be
        // shown.
        if (!DealCardFinished())
            return;
    }
}

// Picks the animation by the record's kind, sets its direction, end or duration, and starts it.
// Whenever false comes back, m_bFlying is down and DealNextCard paints the landing itself.
bool CDealCards::StartFlight(int k)
{
    CGameModel* model = GetGameModel();
    CCustomScene* scene = m_DealerCard.GetScene();
    if (!model || !scene)
        return false;
    CSceneMoveAnimation* animation = nullptr;
    const quint8 seat = m_Current.cards.seat;
    switch (m_Current.kind) {
    case CAK_ToDealer:
    case CAK_ToPlayer:
        // Only seats of the table have a place to fly to.
        if (seat >= qMin(int(model->GetSeatCount()), SeatCount)) {
            qCWarning(lcTableScene) << "card record for seat" << seat << "of a table of" << model->GetSeatCount()
                                    << "seats: shown without flight";
            return false;
        }
        animation = &m_SeatAnimations[seat];
        animation->SetAnimationType(m_Current.kind == CAK_ToPlayer ? CSceneMoveAnimation::AT_StartToEnd
                                                                   : CSceneMoveAnimation::AT_EndToStart);
        animation->SetDuration(SeatFlightMs);
        break;
    case CAK_Burn:
        animation = &m_BurnAnimation;
        animation->SetDuration(TableFlightMs);
        break;
    case CAK_Table:
        // The board has five places.
        if (k >= BoardCardCount) {
            qCWarning(lcTableScene) << "board card record changing card" << k + 1 << ": shown without flight";
            return false;
        }
        animation = &m_TableAnimation;
        // Scene names count from 1, card numbers from 0: k = 3 flies to card4.
        animation->SetElementEnd(
            scene->GetSceneContainerItem(QStringLiteral("container.card.table.card") + QString::number(k + 1)));
        animation->SetDuration(TableFlightMs);
        break;
    default:
        qCWarning(lcTableScene) << "card record of unknown kind" << m_Current.kind << ": dropped";
        return false;
    }
    // Raised before the start so that it already holds for whatever slot_Start sets off, and taken
    // back if the animation did not get going.
    m_bFlying = true;
    animation->slot_Start();
    if (!animation->IsRunning()) {
        m_bFlying = false;
        return false;
    }
    return true;
}

bool CDealCards::PaintBefore()
{
    return PaintCards(false);
}

bool CDealCards::DealCardFinished()
{
    return PaintCards(true);
}

bool CDealCards::PaintCards(bool landed)
{
    CGameModel* model = GetGameModel();
    if (!model)
        return true;
    // A listener may delete this element on hearing a change.
    const QPointer<CDealCards> self(this);
    const DealCardStruct& cards = m_Current.cards;
    const quint8(&values)[7] = landed ? cards.cardsAfter : cards.cardsBefore;
    switch (m_Current.kind) {
    case CAK_ToDealer:
    case CAK_ToPlayer:
        // This limit is the array size, not the table's seat count. On a table of six, a record
        // for seat 8 gets no flight but is still reported, while seat 10 and above are ignored.
        if (cards.seat >= SeatCount)
            return true;
        for (int n = 0; n < MaxPlayerCards(); ++n) {
            // A card on its way back to the dealer shows no effect before it leaves.
            const bool plain = !landed && m_Current.kind == CAK_ToDealer;
            const CardEffectFlags flags =
                plain ? CardEffectFlags() : model->GetPlayerCardEffectFlags(cards.seat, quint8(n));
            emit signal_ChangePlayerCard(cards.seat, quint8(n), values[n], flags);
            if (!self)
                return false;
        }
        break;
    case CAK_Burn: emit signal_ChangeBurnCardCount(BurnCount(values)); break;
    case CAK_Table:
        for (int n = 0; n < BoardCardCount && self; ++n)
            emit signal_ChangeTableCard(quint8(n), values[n]);
        break;
    // An unknown kind reports nothing, and the queue goes on with the next record.
    default: break;
    }
    return !self.isNull();
}

void CDealCards::slot_DealCardFinished()
{
    // Only the end of the flight this element started counts, once.
    if (!m_bFlying || IsAnyAnimationRunning())
        return;
    // Has to be lowered before DealNextCard, which returns at once while it is set.
    m_bFlying = false;
    if (DealCardFinished())
        DealNextCard();
}

void CDealCards::slot_NoAnimationTimer()
{
    ClearMoveCardAnimQueue();
}

void CDealCards::ClearMoveCardAnimQueue()
{
    // Emptied before the stops; otherwise the landing of the stopped flight would start the next
    // record in the middle of the loop.
    m_lstQueue.clear();
    const QPointer<CDealCards> self(this);
    // Stopping the running flight lands its card (and, the queue being
    // empty, asks for the winning cards).
    for (CSceneMoveAnimation* animation : Animations()) {
        animation->slot_Stop();
        if (!self)
            return;
    }
    // A flight that ended on its own but whose end is still on its way
    // has nothing left to paint: the model follows.
    m_bFlying = false;
    CGameModel* model = GetGameModel();
    if (!model)
        return;
    for (int n = 0; n < BoardCardCount; ++n) {
        emit signal_ChangeTableCard(quint8(n), model->GetTableCard(quint8(n)));
        if (!self)
            return;
    }
    const quint8 me = model->GetMyPlayer();
    // The own folded cards are reported only if some seat has the dealer chip, the player has a
    // seat and that seat is not marked as in the hand. Every other seat gets its ordinary cards.
    const bool folded = model->GetDealerChipPlayer() != CGameModel::NoSeat && me != CGameModel::NoSeat &&
                        !model->HasPlayerState(me, PS_IN_HAND);
    // Runs over all ten seats, not just those of the table.
    for (int seat = 0; seat < SeatCount; ++seat) {
        for (int n = 0; n < MaxPlayerCards(); ++n) {
            const quint8 value = folded && seat == me ? model->GetPlayerFoldedCard(quint8(n))
                                                      : model->GetPlayerCard(quint8(seat), quint8(n));
            emit signal_ChangePlayerCard(quint8(seat), quint8(n), value,
                                         model->GetPlayerCardEffectFlags(quint8(seat), quint8(n)));
            if (!self)
                return;
        }
    }
    emit signal_ChangeBurnCardCount(model->GetBurnCardCount());
}

void CDealCards::slot_CardThemeChanged()
{
    // The flying cards of the seats, the board and the burn pile all show the card back; values
    // appear only through the change signals. m_DealerCard gets no picture here, as it serves as
    // the flights' starting place.
    const QString back = CCards::GetInstance()->GetCardBackPath(CCards::CT_Normal);
    m_TableCard.SetPixmapPath(back, 1.0);
    m_BurnCard.SetPixmapPath(back, 1.0);
    for (CScenePixmapItem& card : m_SeatCards)
        card.SetPixmapPath(back, 1.0);
}
