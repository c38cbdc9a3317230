#pragma once

#include "CHandHistoryModel.h"

#include <QByteArray>
#include <QString>

// Reads a stored hand record back: the 928 bytes that CHandHistoryWriter
// builds, as they come out of the hand-history store. Stored rows are outside
// input, so every field goes through the wire reader and a record with a
// field out of range is refused whole rather than half taken.
class CHandHistoryReader
{
public:
    CHandHistoryReader() = delete;

    static constexpr int RecordSize = int(sizeof(CHandHistoryModel::SHandHistoryGame));
    static constexpr int SeatRecordSize = int(sizeof(CHandHistoryModel::SHandHistorySeat));
    static constexpr int TableNameWidth = 20;
    static constexpr int NicknameWidth = 20;
    // Nicknames of this room are at most 12 characters; a seat's name field
    // has room for 20.
    static constexpr int MaxNicknameLength = 12;

    // Fills `record` from exactly RecordSize bytes. False, with `error`
    // naming the first bad field, for a short or long record, a seat count
    // above 10, a card outside 0-51 and 255, or a dealer seat outside 0-9
    // and 255; `record` is then all zero.
    static bool Read(const QByteArray& bytes, CHandHistoryModel::SHandHistoryGame& record, QString* error = nullptr);

    // The record's bytes, little-endian, in the stored layout.
    static QByteArray ToBytes(const CHandHistoryModel::SHandHistoryGame& record);

    // A fixed-width Latin-1 field up to its first zero byte, at most `width`
    // characters (a full field has no terminator).
    static QString FieldText(const char* field, int width);
    static QString TableName(const CHandHistoryModel::SHandHistoryGame& record);
    static QString Nickname(const CHandHistoryModel::SHandHistorySeat& seat);
    static QString GameCode(const CHandHistoryModel::SHandHistoryGame& record);
};
