/*
 * Turns the 928 stored bytes of a hand into a record struct and back. Read parses into a local
 * record through Layout, checks seat numbers and cards, and only then hands the result out.
 * ToBytes writes the same fields, but spells out their order a second time, so a field changed in
 * Layout must change there too. The text helpers cut fixed-width fields at their padding.
 */
#include "CHandHistoryReader.h"

#include "CGameModel.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "RecordFields.h"

#include <cstring>

namespace {

using Game = CHandHistoryModel::SHandHistoryGame;
using Seat = CHandHistoryModel::SHandHistorySeat;

bool IsCard(quint8 card)
{
    return card < 52 || card == CGameModel::NoCard;
}

// The stored fields in order; reserved bytes stay zero.
void Layout(RecordFields::CFields& f, Game& g)
{
    using RecordFields::Gap;
    // The fields before stakesLow take 40 bytes, the ten numbers from there reach 80, and five
    // cards with three spare bytes end at 88, where the seats start.
    f(g.tableId, g.tableName, g.tournamentId, g.limitType, g.tableType, g.moneyType, g.gameCode, g.tableRotation,
      g.seatCount, g.dealerSeat, Gap{2}, g.stakesLow, g.stakesHigh, g.smallBlind, g.bigBlind, g.gameId,
      g.tableConfigBits, g.nbbCutoff, g.maxBetCap, g.currentBetCap, g.rake, g.tableCards, Gap{3});
    // All ten seat records are read whatever seatCount says: 88 + 10 * 84 = 928.
    for (Seat& s : g.seats) {
        f(s.nickname, s.money, s.wonMoney, s.playerState, s.cartoonAvatar, s.cards, s.exchangeCounts, Gap{2},
          s.winningChances, s.badBeated, Gap{3});
    }
}

bool Fail(QString* error, const QString& what)
{
    if (error)
        *error = what;
    return false;
}

} // namespace

bool CHandHistoryReader::Read(const QByteArray& bytes, Game& record, QString* error)
{
    record = CHandHistoryModel::EmptyGame();
    if (bytes.size() != RecordSize)
        return Fail(error, QStringLiteral("record of %1 bytes, not %2").arg(bytes.size()).arg(RecordSize));

    Game g = CHandHistoryModel::EmptyGame();
    CWireReader r(bytes);
    RecordFields::CFields fields(r);
    Layout(fields, g);
    // AtEnd also catches a Layout that covers fewer bytes than the record has.
    if (!r.IsOk() || !r.AtEnd())
        return Fail(error, QStringLiteral("record cut short"));

    if (g.seatCount > CGameModel::MaxSeats)
        return Fail(error, QStringLiteral("seat count %1").arg(g.seatCount));
    // Compared with the largest table, not with seatCount: dealer seat 8 passes in a hand with
    // seatCount 6.
    if (g.dealerSeat >= CGameModel::MaxSeats && g.dealerSeat != CGameModel::NoSeat)
        return Fail(error, QStringLiteral("dealer seat %1").arg(g.dealerSeat));
    for (quint8 card : g.tableCards) {
        if (!IsCard(card))
            return Fail(error, QStringLiteral("board card %1").arg(card));
    }
    // Records past seatCount are checked too; when they are all zero they pass, as 0 is a valid
    // card.
    for (int seat = 0; seat < CHandHistoryModel::SeatRecordCount; ++seat) {
        for (quint8 card : g.seats[seat].cards) {
            if (!IsCard(card))
                return Fail(error, QStringLiteral("card %1 of seat %2").arg(card).arg(seat));
        }
    }
    record = g;
    return true;
}

QByteArray CHandHistoryReader::ToBytes(const Game& g)
{
    // Spare bytes are written as zeros, whatever the struct holds in them.
    CWireWriter w;
    w.WriteU32(g.tableId)
        .WriteBytes(g.tableName, TableNameWidth)
        .WriteU32(g.tournamentId)
        .WriteU8(g.limitType)
        .WriteU8(g.tableType)
        .WriteU8(g.moneyType)
        .WriteBytes(g.gameCode, int(sizeof g.gameCode))
        .WriteU8(g.tableRotation)
        .WriteU8(g.seatCount)
        .WriteU8(g.dealerSeat)
        .WriteZeros(2)
        .WriteU32(g.stakesLow)
        .WriteU32(g.stakesHigh)
        .WriteU32(g.smallBlind)
        .WriteU32(g.bigBlind)
        .WriteU32(g.gameId)
        .WriteU32(g.tableConfigBits)
        .WriteU32(g.nbbCutoff)
        .WriteU32(g.maxBetCap)
        .WriteU32(g.currentBetCap)
        .WriteU32(g.rake);
    for (quint8 card : g.tableCards)
        w.WriteU8(card);
    w.WriteZeros(3);
    for (const Seat& s : g.seats) {
        w.WriteBytes(s.nickname, NicknameWidth)
            .WriteU32(s.money)
            .WriteU32(s.wonMoney)
            .WriteU16(s.playerState)
            .WriteU16(s.cartoonAvatar);
        for (quint8 card : s.cards)
            w.WriteU8(card);
        for (quint8 count : s.exchangeCounts)
            w.WriteU8(count);
        w.WriteZeros(2);
        for (quint32 chance : s.winningChances)
            w.WriteU32(chance);
        w.WriteU8(s.badBeated).WriteZeros(3);
    }
    Q_ASSERT(w.Size() == RecordSize);
    return w.Data();
}

QString CHandHistoryReader::FieldText(const char* field, int width)
{
    // The search stays within the width, since a full field has no terminator: "HOLD" in four
    // bytes has no zero and gives length 4, while "abc" padded to twenty bytes gives 3.
    const void* end = std::memchr(field, 0, size_t(width));
    const int length = end ? int(static_cast<const char*>(end) - field) : width;
    return QString::fromLatin1(field, length);
}

QString CHandHistoryReader::TableName(const Game& record)
{
    return FieldText(record.tableName, TableNameWidth);
}

QString CHandHistoryReader::Nickname(const Seat& seat)
{
    return FieldText(seat.nickname, NicknameWidth);
}

QString CHandHistoryReader::GameCode(const Game& record)
{
    return FieldText(record.gameCode, int(sizeof record.gameCode));
}
