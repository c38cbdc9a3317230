#pragma once

#include "CHandHistoryModel.h"

#include <QByteArray>
#include <QString>
#include <QTimeZone>

class CGameModel;

// The English hand history of one hand: the header the game start writes and
// the fixed-size record handed to the table's hand history when the pots
// have been paid. Reads the table state only; the engine does the rest.
class CHandHistoryWriter
{
public:
    CHandHistoryWriter() = delete;

    // The header lines of the model's hand, without the closing line feed
    // that AddHandHistoryText adds. The start time is shown in `zone`: the
    // computer's own zone in the engine, a fixed one in tests.
    static QString BuildHeader(const CGameModel& model, const QTimeZone& zone);

    // The 928 bytes of the hand record, little-endian, in the stored layout.
    static QByteArray BuildRecordBytes(const CGameModel& model);
    static CHandHistoryModel::SHandHistoryGame BuildRecord(const CGameModel& model);

    // True when I have a seat that was dealt cards this hand, folded or not.
    static bool IsOwnHand(const CGameModel& model);
};
