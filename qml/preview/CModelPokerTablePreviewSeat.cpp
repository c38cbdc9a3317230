/*
 * Passes a seat click from QML on to C++ by emitting the index it was given, storing nothing.
 */
#include "CModelPokerTablePreviewSeat.h"

CModelPokerTablePreviewSeat::CModelPokerTablePreviewSeat(QObject* parent) : CModelBase(parent) {}

CModelPokerTablePreviewSeat::~CModelPokerTablePreviewSeat() = default;

KV_MODEL_STRING_TYPE(CModelPokerTablePreviewSeat)

void CModelPokerTablePreviewSeat::seatClicked(int index)
{
    emit signal_SeatClicked(index);
}
