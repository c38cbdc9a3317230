#pragma once

#include <QtGlobal>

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

} // namespace PlayerDisplayHelper
