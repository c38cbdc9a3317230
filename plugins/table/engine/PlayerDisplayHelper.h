#pragma once

#include <QtGlobal>

class CSettingsBase;

// Seat rotation of the table picture: the user may have the table turned so
// that the own seat is drawn at a chosen place. Places are numbered like
// seats; the layouts name place p "player" followed by p + 1.
namespace PlayerDisplayHelper {

bool IsSeatAllowed(quint8 seatCount, quint8 seat);
// The place a seat is drawn at. Without seats there is nothing to rotate
// and the seat comes back as it is.
quint8 GetRotatedPlayerPos(quint8 seatCount, quint8 seat, quint8 rotation);
// The seat drawn at a place: the inverse of GetRotatedPlayerPos.
quint8 GetRotatedPlayerIndex(quint8 seatCount, quint8 position, quint8 rotation);
// The rotation that draws a seat at a place; 0 without seats.
quint8 RotationPutting(quint8 seatCount, quint8 seat, quint8 position);

// No preferred place.
constexpr quint8 NoPlace = 255;
// The stored preferred-seat value of a table size (2 to 10 seats); NoPlace
// for any other size.
int StoredPreferredSeat(const CSettingsBase* settings, int seatCount);
// The place a stored preferred-seat value asks for at a table of seatCount
// seats, the one rule of the options page and the table: a stored value is
// outside input, anything outside 0 to 254 is no choice, and a place beyond
// the table wraps round it.
quint8 PreferredPlace(int stored, quint8 seatCount);

} // namespace PlayerDisplayHelper
