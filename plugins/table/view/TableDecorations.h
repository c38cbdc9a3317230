#pragma once

// Arithmetic of the seat-bound table decorations (dealer chip, current-player
// light, beam) and of the jackpot show, kept free of scene items.

#include "GameDefines.h"

#include <QString>

class CGameModel;

namespace TableDecorations {

// "player1" to "player10" for a seat's screen place, or empty when there is
// no place: seat 255 or a table without seats.
QString SeatPlaceName(quint8 seat, quint8 seatCount, quint8 rotation);

// Sum of the ten seat amounts, saturating at the top of u32.
quint32 JackpotTotal(const GameDefines::JackpotStruct& jackpot);

// The chips of a jackpot hit: pot 0 holds the total, and only occupied seats
// receive their share.
GameDefines::ChipMoveStruct JackpotChipMove(const GameDefines::JackpotStruct& jackpot, const CGameModel& model);

// A frame sequence of the beam animation.
struct SBeamFrames
{
    QString strPrefix;
    QString strSuffix;
    int iFirst = 0;
    int iLast = 0;
    int iDuration = 0;
    bool bValid = false;
};

// The timeline runs one frame past the last in the direction of play, so the
// last frame stays on screen for a full share of the duration.
int BeamTimelineEnd(const SBeamFrames& frames);
// Picture path of a timeline frame, clamped into the sequence; empty without
// a valid sequence.
QString BeamFramePath(const SBeamFrames& frames, int frame);

} // namespace TableDecorations
