/*
 * Converts between seats and the places they are drawn at by adding or subtracting a rotation
 * modulo the seat count, and turns a stored seat preference into such a place. A preference passes
 * from StoredPreferredSeat through PreferredPlace, and RotationPutting then gives the rotation for
 * a chosen seat and place.
 */
#include "PlayerDisplayHelper.h"

#include "CSettings.h"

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
    // The seat count is added before subtracting so the unsigned difference cannot wrap: with 6
    // seats, place 1 and rotation 4 give (1 + 6 - 4) % 6 = seat 3.
    return quint8((unsigned(position) + seatCount - unsigned(rotation) % seatCount) % seatCount);
}

quint8 RotationPutting(quint8 seatCount, quint8 seat, quint8 position)
{
    if (seatCount == 0)
        return 0;
    return quint8(((int(position) - int(seat)) % seatCount + seatCount) % seatCount);
}

int StoredPreferredSeat(const CSettingsBase* settings, int seatCount)
{
    if (!settings)
        return NoPlace;
    switch (seatCount) {
    case 2: return settings->GetPreferredSeatIndex2();
    case 3: return settings->GetPreferredSeatIndex3();
    case 4: return settings->GetPreferredSeatIndex4();
    case 5: return settings->GetPreferredSeatIndex5();
    case 6: return settings->GetPreferredSeatIndex6();
    case 7: return settings->GetPreferredSeatIndex7();
    case 8: return settings->GetPreferredSeatIndex8();
    case 9: return settings->GetPreferredSeatIndex9();
    case 10: return settings->GetPreferredSeatIndex10();
    default: return NoPlace;
    }
}

quint8 PreferredPlace(int stored, quint8 seatCount)
{
    // Checked before the cast to quint8, which would turn 256 into place 0.
    if (stored < 0 || stored >= NoPlace || seatCount == 0)
        return NoPlace;
    return GetRotatedPlayerPos(seatCount, quint8(stored), 0);
}

} // namespace PlayerDisplayHelper
