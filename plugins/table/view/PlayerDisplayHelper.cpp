/*
 * Maps seats to drawn places and back by arithmetic modulo the seat count.
 */
#include "PlayerDisplayHelper.h"

namespace PlayerDisplayHelper {

bool IsSeatAllowed(quint8 seatCount, quint8 seat)
{
    return seat < seatCount;
}

quint8 GetRotatedPlayerPos(quint8 seatCount, quint8 seat, quint8 rotation)
{
    if (seatCount == 0)
        return seat;
    return quint8((unsigned(seat) + unsigned(rotation)) % seatCount);
}

quint8 GetRotatedPlayerIndex(quint8 seatCount, quint8 position, quint8 rotation)
{
    if (seatCount == 0)
        return position;
    // Adding seatCount first keeps the unsigned difference from wrapping: 6 seats, place 1,
    // rotation 2 give (1 + 6 - 2) % 6 = 5.
    return quint8((unsigned(position) + seatCount - unsigned(rotation) % seatCount) % seatCount);
}

} // namespace PlayerDisplayHelper
