/*
 * Parses pot winner, bad beat and jackpot packets into plain structs. Each reader fills a local
 * struct from the payload in wire order and copies it to the caller only once every check has
 * passed, so a refused packet leaves the output untouched. A null output pointer is allowed and
 * just validates the packet. Bytes left over after the last field are ignored.
 */
#include "PotPackets.h"

#include "EnginePackets.h"

namespace PotPackets {

using EnginePackets::PayloadReader;
using EnginePackets::Refuse;

namespace {

void ReadCards(CWireReader& reader, quint8* cards, int n)
{
    for (int i = 0; i < n; ++i)
        cards[i] = reader.ReadU8();
}

} // namespace

bool ReadPotWinners(const QByteArray& packet, SPotWinners* out)
{
    CWireReader reader = PayloadReader(packet);
    SPotWinners read;
    read.gameId = reader.ReadU32();
    read.moveId = reader.ReadU32();
    const int count = reader.ReadU8();
    // The count comes from the packet, so the room for all records is checked before the loop. A
    // count of 0 passes and gives an empty winner list.
    if (!reader.IsOk() || reader.Remaining() < count * WinnerRecordSize)
        return Refuse("PWIN", packet, "shorter than its winner records");
    for (int k = 0; k < count; ++k) {
        // The tag opens each record, so a mismatch refuses the whole packet, including winners
        // already read.
        if (reader.ReadTag() != KvTag("WINR"))
            return Refuse("PWIN", packet, "a winner record without its tag");
        SWinner winner;
        winner.winType = reader.ReadU8();
        winner.seat = reader.ReadU8();
        winner.pot = reader.ReadU8();
        winner.amount = reader.ReadU32();
        ReadCards(reader, winner.cards, 5);
        winner.kicker = reader.ReadU8();
        read.winners.append(winner);
    }
    if (!reader.IsOk())
        return Refuse("PWIN", packet, "shorter than its winner records");
    if (out)
        *out = read;
    return true;
}

bool ReadBadBeatReturn(const QByteArray& packet, SBadBeatReturn* out)
{
    CWireReader reader = PayloadReader(packet);
    SBadBeatReturn read;
    read.gameId = reader.ReadU32();
    read.moveId = reader.ReadU32();
    read.seat = reader.ReadU8();
    read.pot = reader.ReadU8();
    read.amount = reader.ReadU32();
    read.potAfter = reader.ReadU32();
    read.winningChance = reader.ReadU32();
    read.cutoff = reader.ReadU32();
    // One check after the last read covers all the fields above, so nothing read so far may be
    // used before it.
    if (!reader.IsOk())
        return Refuse("NBBR", packet, "shorter than its fields");
    if (out)
        *out = read;
    return true;
}

bool ReadJackpotHit(const QByteArray& packet, SJackpotHit* out)
{
    CWireReader reader = PayloadReader(packet);
    SJackpotHit read;
    read.hit = reader.ReadU8();
    if (!reader.IsOk())
        return Refuse("JCKH", packet, "shorter than its flag");
    // Only the value 1 is followed by details here; with any other value the packet is still
    // accepted, with both lists empty and the money type left at its default.
    if (read.hit == 1) {
        read.moneyType = char(reader.ReadU8());
        const int handCount = reader.ReadU8();
        if (!reader.IsOk() || reader.Remaining() < handCount * JackpotShownHandSize)
            return Refuse("JCKH", packet, "shorter than its shown hands");
        for (int k = 0; k < handCount; ++k) {
            SJackpotHand hand;
            hand.seat = reader.ReadU8();
            ReadCards(reader, hand.cards, 5);
            read.hands.append(hand);
        }
        // The winner count sits behind the variable-length hands, so it can only be read once they
        // are consumed, and its size check counts just the bytes that remain.
        const int winnerCount = reader.ReadU8();
        if (!reader.IsOk() || reader.Remaining() < winnerCount * JackpotWinnerSize)
            return Refuse("JCKH", packet, "shorter than its winners");
        for (int k = 0; k < winnerCount; ++k) {
            SJackpotWinner winner;
            winner.seat = reader.ReadU8();
            winner.amount = reader.ReadU32();
            read.winners.append(winner);
        }
        if (!reader.IsOk())
            return Refuse("JCKH", packet, "shorter than its winners");
    }
    if (out)
        *out = read;
    return true;
}

} // namespace PotPackets
