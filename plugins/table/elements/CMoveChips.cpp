/*
 * Splits a chip movement into one flight per pot and plays the flights in turn, with one animation
 * per seat. CreateChipAnimationValues builds the flights, AddAnimValues queues them, MoveNextChip
 * reports the starting values and launches the seats, and slot_MoveChipsFinished reports the
 * landing and fetches the next flight. m_Current holds the flight under way, while m_bFlying and
 * m_bRekeying hold back the next one. A listener may delete the element during a signal, so a
 * false result means that no member may be touched any more. With animations off, the end values
 * are shown directly and a timer later brings in the model's.
 */
#include "CMoveChips.h"

#include "CChips.h"
#include "CCustomScene.h"
#include "CGameModel.h"
#include "CSceneContainerItem.h"
#include "TableElementHelpers.h"

#include <QPointer>

#include <limits>

using namespace GameDefines;

namespace {

// Adds in 64 bits and caps the result, so an oversized total stays at the maximum instead of
// wrapping to a small number: 4294967290 + 10 gives 4294967295.
quint32 AddSaturated(quint32 a, quint64 b)
{
    return quint32(qMin<quint64>(quint64(a) + b, std::numeric_limits<quint32>::max()));
}

// The sum is 64 bits wide because ten quint32 amounts can exceed 32 bits. The array reference
// accepts exactly ten entries, so the size has to change together with Seats.
quint64 Sum(const quint32 (&amounts)[10])
{
    quint64 sum = 0;
    for (quint32 amount : amounts)
        sum += amount;
    return sum;
}

} // namespace

CMoveChips::CMoveChips(QObject* parent, CTableCustomView* view) : CTableElement(parent, view)
{
    qRegisterMetaType<ChipAnimValues>();
    for (int seat = 0; seat < Seats; ++seat) {
        // UpdateChipsAnimationKeys fills the [plyindex] parameter with the seat's place, again
        // after each rotation or resize.
        m_Chips[seat].Init(view, QStringLiteral("[plyindex].anim.chips"));
        m_Animations[seat].SetElementToAnimate(&m_Chips[seat]);
        // All seats report to the same slot, which works out for itself whether the last one has
        // landed.
        connect(&m_Animations[seat], &CSceneAnimation::signal_Finished, this, &CMoveChips::slot_MoveChipsFinished);
    }
    m_NoAnimationTimer.setSingleShot(true);
    m_NoAnimationTimer.setInterval(NoAnimationMs);
    connect(&m_NoAnimationTimer, &QTimer::timeout, this, &CMoveChips::slot_NoAnimationTimer);
    connect(CChips::GetInstance(), &CChips::signal_ThemeChanged, this, &CMoveChips::slot_ChipThemeChanged);
    UpdateChipsAnimationKeys();
}

CMoveChips::~CMoveChips()
{
    // The animations are destroyed after this body, while the connections to this object still
    // exist. A finish signal sent at that time would run the slot on partly destroyed members.
    for (CSceneMoveAnimation& animation : m_Animations)
        disconnect(&animation, nullptr, this, nullptr);
}

// Capped at the size of the per-seat arrays; without a model it is 0, so loops over the seats do
// nothing.
quint8 CMoveChips::SeatCount() const
{
    CGameModel* model = GetGameModel();
    return model ? quint8(qMin(int(model->GetSeatCount()), Seats)) : 0;
}

bool CMoveChips::UpdateChipsAnimationKeys()
{
    CGameModel* model = GetGameModel();
    CCustomScene* scene = m_Chips[0].GetScene();
    if (!model || !scene)
        return true;
    // A flight whose start moves lands at once, and a listener may delete
    // this element on hearing it. The next flight starts only once every
    // seat has its new place.
    const QPointer<CMoveChips> self(this);
    // The old value is kept because a landing heard in the loop can lead back into this method.
    // The inner call then leaves m_bRekeying set, and only the outermost one lifts it.
    const bool wasRekeying = m_bRekeying;
    const bool wasFlying = m_bFlying;
    m_bRekeying = true;
    const quint8 seats = SeatCount();
    for (quint8 seat = 0; seat < seats; ++seat) {
        const QString place = TableElementHelpers::SeatPlace(model, seat);
        m_Chips[seat].SetAliasParam(QStringLiteral("plyindex"), place);
        m_Animations[seat].SetElementStart(
            scene->GetSceneContainerItem(QStringLiteral("container.chipitem.") + place + QStringLiteral(".bet")));
        if (!self)
            return false;
    }
    m_bRekeying = wasRekeying;
    // A flight that landed during the loop could not start its successor, as MoveNextChip returns
    // while m_bRekeying is set. That start is made up for here, once all places are new.
    if (!m_bRekeying && wasFlying && !m_bFlying)
        MoveNextChip();
    return !self.isNull();
}

void CMoveChips::UpdateItem()
{
    UpdateChipsAnimationKeys();
}

void CMoveChips::Resized()
{
    if (UpdateChipsAnimationKeys())
        slot_ChipThemeChanged();
}

void CMoveChips::TableRotationChanged()
{
    UpdateChipsAnimationKeys();
}

// Clears the pictures instead of redrawing them; StartFlight sets a new one for each seat it
// launches.
void CMoveChips::slot_ChipThemeChanged()
{
    for (quint8 seat = 0; seat < Seats; ++seat)
        SetAnimationChips(seat, 0);
}

void CMoveChips::SetAnimationChips(unsigned char seat, unsigned int amount)
{
    if (seat >= Seats)
        return;
    TableElementHelpers::SetHeapPicture(m_Chips[seat], GetView(), GetGameModel(), amount);
}

bool CMoveChips::IsAnyAnimationRunning() const
{
    for (const CSceneMoveAnimation& animation : m_Animations) {
        if (const_cast<CSceneMoveAnimation&>(animation).IsRunning())
            return true;
    }
    return false;
}

void CMoveChips::MoveChipsToPot(ChipMoveStruct move)
{
    CreateChipAnimationValues(move, CAT_ToPot);
}

void CMoveChips::MoveChipsToPlayer(ChipMoveStruct move)
{
    CreateChipAnimationValues(move, CAT_ToPlayer);
}

QList<CMoveChips::ChipAnimValues> CMoveChips::Flights(const ChipMoveStruct& move, ChipAnimType kind,
                                                      quint8 seatCount)
{
    QList<ChipAnimValues> flights;
    const int seats = qMin(int(seatCount), Seats);
    // n seats share at most n - 1 pots.
    const int pots = qMin(seats - 1, TableElementHelpers::MaxPots);
    for (int pot = 0; pot < pots; ++pot) {
        ChipAnimValues flight;
        flight.kind = kind;
        flight.rake = move.rake;
        flight.potIndex = quint8(pot);
        flight.potValue = move.pots[pot];
        std::copy(std::begin(move.money), std::end(move.money), flight.money);
        std::copy(std::begin(move.bets), std::end(move.bets), flight.bets);
        for (int seat = 0; seat < Seats; ++seat)
            flight.amounts[seat] = move.amounts[seat][pot];
        // Pots nobody has chips for are skipped, so potIndex can jump from one flight to the next.
        if (Sum(flight.amounts) != 0)
            flights.append(flight);
    }
    if (flights.isEmpty())
        return flights;
    for (ChipAnimValues& flight : flights)
        flight.duration = MovementMs / flights.size();
    if (kind == CAT_ToPot) {
        // The bets leave their places with the first flight and stay gone.
        for (ChipAnimValues& flight : flights)
            std::fill(std::begin(flight.bets), std::end(flight.bets), 0u);
        return flights;
    }
    // Payout: the highest side pot first; each pot empties as its chips
    // start, and what a seat has won so far stays in front of it.
    std::reverse(flights.begin(), flights.end());
    // won is raised only after the flight's own bet value is set, so chips still in the air are
    // not counted yet. A seat winning 50 from pot 1 and 100 from pot 0 starts the first flight
    // with its given bet, the second with 50 more, and has 150 more after the last amount is
    // added.
    quint64 won[Seats] = {};
    for (ChipAnimValues& flight : flights) {
        flight.potValue = 0;
        for (int seat = 0; seat < Seats; ++seat) {
            flight.bets[seat] = AddSaturated(flight.bets[seat], won[seat]);
            won[seat] += flight.amounts[seat];
        }
    }
    return flights;
}

void CMoveChips::CreateChipAnimationValues(const ChipMoveStruct& move, ChipAnimType kind)
{
    CGameModel* model = GetGameModel();
    CTableCustomView* view = GetView();
    if (!model || !view)
        return;
    if (view->GetAnimationsOff()) {
        PrepareNoAnimationValues(move, kind);
        return;
    }
    const QPointer<CMoveChips> self(this);
    // The list is a temporary of this loop and not a member, so it outlives a deletion of the
    // element; the check after each offer is still needed before the next call.
    for (const ChipAnimValues& flight : Flights(move, kind, model->GetSeatCount())) {
        AddAnimValues(flight);
        if (!self)
            return;
    }
}

void CMoveChips::AddAnimValues(ChipAnimValues values)
{
    // Only waiting flights are compared, not the one in the air: with an empty queue a flight of
    // the other kind simply waits its turn. After a clearing the queue is empty too, so the next
    // flight offered is accepted whatever its kind.
    if (!m_lstQueue.isEmpty() && m_lstQueue.constLast().kind != values.kind) {
        ClearMoveChipAnimQueue();
        return;
    }
    m_lstQueue.append(values);
    MoveNextChip();
}

void CMoveChips::MoveNextChip()
{
    // Loops instead of calling itself, so a row of flights that cannot start is landed one after
    // another without growing the stack.
    for (;;) {
        if (!GetGameModel() || m_bFlying || m_bRekeying || IsAnyAnimationRunning() || m_lstQueue.isEmpty())
            return;
        // Copied to a member because StartFlight and the landing read it after the flight has left
        // the queue.
        m_Current = m_lstQueue.takeFirst();
        if (!Report(&CMoveChips::signal_ChangeRake, m_Current.rake) ||
            !Report(&CMoveChips::signal_ChangePot, m_Current.potIndex, m_Current.potValue))
            return;
        const quint8 seats = SeatCount();
        for (quint8 seat = 0; seat < seats; ++seat) {
            if (!Report(&CMoveChips::signal_ChangePlayerMoney, seat, m_Current.money[seat]) ||
                !Report(&CMoveChips::signal_ChangePlayerBet, seat, m_Current.bets[seat]))
                return;
        }
        if (StartFlight())
            return;
        // Nothing could fly: the flight lands at once.
        if (!MoveChipsFinished())
            return;
    }
}

bool CMoveChips::StartFlight()
{
    CCustomScene* scene = m_Chips[0].GetScene();
    if (!scene)
        return false;
    // Pot containers are numbered from one: potIndex 0 flies to container.chipitem.pot1.
    CSceneContainerItem* pot = scene->GetSceneContainerItem(QStringLiteral("container.chipitem.pot") +
                                                            QString::number(int(m_Current.potIndex) + 1));
    const quint8 seats = SeatCount();
    m_bFlying = true;
    bool started = false;
    for (quint8 seat = 0; seat < Seats; ++seat) {
        const quint32 amount = m_Current.amounts[seat];
        if (amount == 0)
            continue;
        // Only the table's seats have a bet place to fly from or to.
        if (seat >= seats) {
            qCWarning(lcTableScene)
                << "chips of seat" << seat << "at a table of" << seats << "seats: not flown";
            continue;
        }
        CSceneMoveAnimation& animation = m_Animations[seat];
        if (m_Current.kind == CAT_ToPot) {
            TableElementHelpers::PlayTableSound(GetView(), CTableSounds::TS_CHIPSTOPOT);
            animation.SetAnimationType(CSceneMoveAnimation::AT_StartToEnd);
        } else {
            // A payout uses the same path backwards: the seat's place stays the start and the pot
            // the end, so the places need no second setup.
            animation.SetAnimationType(CSceneMoveAnimation::AT_EndToStart);
        }
        animation.SetElementEnd(pot);
        animation.SetDuration(unsigned(qMax(0, m_Current.duration)));
        SetAnimationChips(seat, amount);
        animation.slot_Start();
        started = started || animation.IsRunning();
    }
    // Corrected to what really runs. If no seat took off, no finish signal would follow, and a
    // flag left true would block the queue.
    m_bFlying = started;
    return started;
}

void CMoveChips::slot_MoveChipsFinished()
{
    // The flight has landed when its last seat has.
    if (!m_bFlying || IsAnyAnimationRunning())
        return;
    m_bFlying = false;
    if (MoveChipsFinished())
        MoveNextChip();
}

bool CMoveChips::MoveChipsFinished()
{
    CGameModel* model = GetGameModel();
    if (!model)
        return true;
    // After the last flight the model's values replace the calculated ones, for every seat and
    // pot, so nothing shown during the flights lingers. What a seat has won takes the place of its
    // bet when it is not 0.
    if (m_lstQueue.isEmpty()) {
        for (quint8 seat = 0; seat < Seats; ++seat) {
            const quint32 won = model->GetPlayerWonMoney(seat);
            if (!Report(&CMoveChips::signal_ChangePlayerBet, seat, won != 0 ? won : model->GetPlayerBet(seat)) ||
                !Report(&CMoveChips::signal_ChangePlayerMoney, seat, model->GetPlayerMoney(seat)))
                return false;
            SetAnimationChips(seat, 0);
        }
        for (quint8 pot = 0; pot < TableElementHelpers::MaxPots; ++pot) {
            if (!Report(&CMoveChips::signal_ChangePot, pot, model->GetPot(pot)))
                return false;
        }
        return true;
    }
    // Between flights the landing value is calculated: a pot of 100 receiving 20 from each of two
    // seats is reported as 140.
    if (m_Current.kind == CAT_ToPot)
        return Report(&CMoveChips::signal_ChangePot, m_Current.potIndex,
                      AddSaturated(m_Current.potValue, Sum(m_Current.amounts)));
    // For a payout only the bets grow here, since the pot was already reported as 0 when its chips
    // started.
    const quint8 seats = SeatCount();
    for (quint8 seat = 0; seat < seats; ++seat) {
        if (!Report(&CMoveChips::signal_ChangePlayerBet, seat,
                    AddSaturated(m_Current.bets[seat], m_Current.amounts[seat])))
            return false;
    }
    return true;
}

bool CMoveChips::ClearMoveChipAnimQueue()
{
    const QPointer<CMoveChips> self(this);
    // Emptied before the stops, so a landing that a stop sets off finds no successor and shows the
    // model's values.
    m_lstQueue.clear();
    for (CSceneMoveAnimation& animation : m_Animations) {
        animation.slot_Stop();
        if (!self)
            return false;
    }
    // An end still on its way belongs to a flight that is over now.
    m_bFlying = false;
    return true;
}

// Shows the result of the movement without flying: the money and rake come from the move, the bets
// and pots from the model or as 0. The values stay until the timer runs out.
void CMoveChips::PrepareNoAnimationValues(const ChipMoveStruct& move, ChipAnimType kind)
{
    CGameModel* model = GetGameModel();
    if (!ClearMoveChipAnimQueue() || !model)
        return;
    const int seats = qMin(int(model->GetSeatCount()), Seats);
    for (quint8 seat = 0; seat < Seats; ++seat) {
        const quint32 bet = kind == CAT_ToPot ? 0 : model->GetPlayerWonMoney(seat);
        if (!Report(&CMoveChips::signal_ChangePlayerBet, seat, bet) ||
            !Report(&CMoveChips::signal_ChangePlayerMoney, seat, move.money[seat]))
            return;
        SetAnimationChips(seat, 0);
    }
    for (quint8 pot = 0; pot < TableElementHelpers::MaxPots; ++pot) {
        // Into the pots, a table of three seats shows pots 0 and 1 from the model and the others
        // as 0; in a payout all pots are shown empty.
        const quint32 value = kind == CAT_ToPot && pot < seats - 1 ? model->GetPot(pot) : 0;
        if (!Report(&CMoveChips::signal_ChangePot, pot, value))
            return;
    }
    if (Report(&CMoveChips::signal_ChangeRake, move.rake))
        m_NoAnimationTimer.start();
}

void CMoveChips::slot_NoAnimationTimer()
{
    // Clearing first leaves the queue empty, which makes MoveChipsFinished take its final branch
    // with the model's values.
    if (ClearMoveChipAnimQueue())
        MoveChipsFinished();
}
