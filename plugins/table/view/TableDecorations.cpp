/*
 * Works out a seat's screen place, the chip moves of a jackpot and the picture of a beam frame,
 * with no state of its own. The two beam functions belong together: the timeline may end one step
 * past the last frame, and the path lookup clamps that extra step back onto the last picture.
 */
#include "TableDecorations.h"

#include "CGameModel.h"

#include <limits>

namespace TableDecorations {

QString SeatPlaceName(quint8 seat, quint8 seatCount, quint8 rotation)
{
    // A model without seats has no places to map onto.
    if (seat == CGameModel::NoSeat || seatCount == 0)
        return QString();
    // With 6 seats, seat 5 and rotation 2 give (5 + 2) % 6 = 1, hence "player2".
    const int position = (int(seat) + int(rotation)) % int(seatCount);
    return QStringLiteral("player") + QString::number(position + 1);
}

quint32 JackpotTotal(const GameDefines::JackpotStruct& jackpot)
{
    // Summed in 64 bits, so the sum cannot wrap before it is capped.
    quint64 total = 0;
    for (quint32 amount : jackpot.amounts)
        total += amount;
    const quint64 top = std::numeric_limits<quint32>::max();
    return static_cast<quint32>(total > top ? top : total);
}

GameDefines::ChipMoveStruct JackpotChipMove(const GameDefines::JackpotStruct& jackpot, const CGameModel& model)
{
    GameDefines::ChipMoveStruct move;
    move.pots[0] = JackpotTotal(jackpot);
    for (quint8 seat = 0; seat < CGameModel::MaxSeats; ++seat) {
        if (!model.IsPlayerSitting(seat))
            continue;
        move.money[seat] = model.GetPlayerMoney(seat);
        move.amounts[seat][0] = jackpot.amounts[seat];
    }
    return move;
}

// Frames 1 to 8 end at 9, frames 8 to 1 end at 0, and a single frame ends on itself.
int BeamTimelineEnd(const SBeamFrames& frames)
{
    // The numbers come from the theme: no step past the ends of int.
    if (frames.iFirst < frames.iLast && frames.iLast < std::numeric_limits<int>::max())
        return frames.iLast + 1;
    if (frames.iFirst > frames.iLast && frames.iLast > std::numeric_limits<int>::min())
        return frames.iLast - 1;
    return frames.iLast;
}

QString BeamFramePath(const SBeamFrames& frames, int frame)
{
    if (!frames.bValid)
        return QString();
    const int low = qMin(frames.iFirst, frames.iLast);
    const int high = qMax(frames.iFirst, frames.iLast);
    frame = qBound(low, frame, high);
    return frames.strPrefix + QString::number(frame) + QLatin1Char('.') + frames.strSuffix;
}

} // namespace TableDecorations
