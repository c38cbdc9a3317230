/*
 * Turns reply payloads into records, each Read() taking the fields in wire order from one
 * CWireReader whose position moves on with the reads. The reader remembers a read past the end, so
 * a single IsOk() at the end covers all the fields before it. The two large information replies
 * are driven by tables of member pointers that one visitor applies, while the smaller ones are
 * read by hand. Replies of a fixed size are refused by their size before the first read, and lists
 * take only the whole entries that are present.
 */
#include "TrnLobbyPackets.h"

#include "CWireReader.h"
#include "Tags.h"

#include <variant>

namespace TrnLobbyPackets {

QString Utf8Field(CWireReader& reader, int width)
{
    return reader.ReadUtf8(width);
}

QString Latin1Field(CWireReader& reader, int width)
{
    return reader.ReadLatin1(width);
}

quint32 TagOf(const QByteArray& payload)
{
    return payload.size() >= 4 ? KvTagFromBytes(payload.constData()) : 0;
}

bool IsFraming(const QByteArray& payload, const char (&first)[5], const char (&second)[5])
{
    // The size test has to come first: it ends the expression for a short payload before the tag
    // at offset 4 is touched.
    return payload.size() >= 8 && KvTagFromBytes(payload.constData()) == KvTag(first) &&
           KvTagFromBytes(payload.constData() + 4) == KvTag(second);
}

namespace {
using Info = SInfoFields;

// A field of the tournament information, by its type on the wire: four
// bytes of UTF-8, a character, an unsigned number or a flag byte.
using InfoMember = std::variant<std::monostate, QString Info::*, char Info::*, quint8 Info::*, quint16 Info::*,
                                quint32 Info::*, bool Info::*>;

// "TRI2" after its mask: one field a bit, read when the bit is in the mask,
// after skip bytes. The block of the fixed settings comes first; the
// prize-pool bit also brings the two counts at the end.
struct SMaskedField
{
    // A row without a member only skips bytes; a row with one skips first and then reads.
    quint32 bit;
    InfoMember member;
    int skip = 0;
};

// The order of the rows is the order on the wire, not that of the bits, so moving a row shifts the
// fields read after it. A bit may own several rows: 0x1 alone takes 75 skipped bytes and 34 bytes
// of fields.
const SMaskedField InfoChangeFields[] = {
    {IB_Block, {}, 75},
    {IB_Block, &Info::gameType},
    {IB_Block, &Info::limitType},
    {IB_Block, &Info::moneyType},
    {IB_Block, &Info::startTime},
    {IB_Block, &Info::regStartTime},
    {IB_Block, &Info::regEndTime},
    {IB_Block, &Info::seatAvailTime},
    {IB_Block, &Info::minBetweenBreak},
    {IB_Block, &Info::breakLength},
    {IB_Block, &Info::buyIn},
    {IB_Block, &Info::fee},
    {IB_Block, &Info::maxPlayers},
    {IB_Block, &Info::minPlayers},
    {IB_Block, &Info::tournType},
    {IB_EndTime, &Info::endTime},
    {IB_LateReg, &Info::lateRegistration},
    {IB_TotalPlayers, &Info::totalPlayers},
    {IB_RemainingPlayers, &Info::remainingPlayers},
    {IB_CurTables, &Info::curTables},
    {IB_Status, &Info::status},
    {IB_PrizePoolAndCounts, &Info::prizePool},
    {IB_Level, &Info::level},
    {IB_SmallBlind, &Info::smallBlind},
    {IB_Ante, &Info::ante},
    {IB_StakeLow, &Info::stakeLow},
    {IB_Skipped, {}, 4},
    {IB_NextSmallBlind, &Info::nextSmallBlind},
    {IB_NextAnte, &Info::nextAnte},
    {IB_NextStakeLow, &Info::nextStakeLow},
    {IB_NextBlindsTime, &Info::nextBlindsTime},
    {IB_NextBreakTime, &Info::nextBreakTime},
    {IB_BreakEnd, &Info::breakEnd},
    {IB_SmallestStack, &Info::smallestStack},
    {IB_LargestStack, &Info::largestStack},
    {IB_AvgStack, &Info::avgStack},
    {IB_RebuyAvailable, &Info::rebuyAvailable},
    {IB_PrizeAvailable, &Info::prizeAvailable},
    {IB_AddonEndTime, &Info::addonEndTime},
    {IB_PrizePoolAndCounts, &Info::rebuyCount},
    {IB_PrizePoolAndCounts, &Info::addonCount},
};

// "TDIA" after the tag, the id and the 25-byte name field: every field, in
// this order.
const InfoMember DetailedInfoFields[] = {
    &Info::gameType,        &Info::limitType,
    &Info::moneyType,       &Info::startTime,
    &Info::endTime,         &Info::regStartTime,
    &Info::regEndTime,      &Info::seatAvailTime,
    &Info::minBetweenBreak, &Info::breakLength,
    &Info::buyIn,           &Info::fee,
    &Info::maxPlayers,      &Info::minPlayers,
    &Info::totalPlayers,    &Info::remainingPlayers,
    &Info::tournType,       &Info::lateRegistration,
    &Info::curTables,       &Info::status,
    &Info::prizePool,       &Info::level,
    &Info::smallBlind,      &Info::ante,
    &Info::stakeLow,        &Info::nextSmallBlind,
    &Info::nextAnte,        &Info::nextStakeLow,
    &Info::nextBlindsTime,  &Info::nextBreakTime,
    &Info::breakEnd,        &Info::smallestStack,
    &Info::largestStack,    &Info::avgStack,
    &Info::rebuyAvailable,  &Info::prizeAvailable,
    &Info::addonEndTime,    &Info::rebuyCount,
    &Info::addonCount,
};

// The one reader of a field of either reply; past the end the reader's
// failure flag is set and the field reads as zero.
struct SInfoFieldReader
{
    // Both are references, so the const call operators can still advance the reader and fill the
    // record. The two must outlive the visitor.
    CWireReader& r;
    Info& out;

    // Chosen for rows that only skip; the skipping itself is done by the loop before the visit.
    void operator()(std::monostate) const {}
    void operator()(QString Info::*m) const { out.*m = Utf8Field(r, 4); }
    void operator()(char Info::*m) const { out.*m = char(r.ReadU8()); }
    void operator()(quint8 Info::*m) const { out.*m = r.ReadU8(); }
    void operator()(quint16 Info::*m) const { out.*m = r.ReadU16(); }
    void operator()(quint32 Info::*m) const { out.*m = r.ReadU32(); }
    // Any byte other than zero counts as true.
    void operator()(bool Info::*m) const { out.*m = r.ReadU8() != 0; }
};
} // namespace

bool SInfoChange::Read(const QByteArray& payload, SInfoChange& out)
{
    CWireReader r(payload);
    // Fields whose bit is clear are not touched below, so a reused record would otherwise keep
    // values of an earlier reply.
    out = SInfoChange();
    r.Skip(8);
    out.mask = r.ReadU32();
    // Stop here, since without the mask nothing tells which fields follow.
    if (!r.IsOk())
        return false;
    // The record binds as its SInfoFields base, which lets one visitor serve both replies.
    const SInfoFieldReader read{r, out};
    // With mask 0x240 the loop reads one status byte and then four bytes of small blind, so the
    // payload needs 12 + 1 + 4 = 17 bytes.
    for (const SMaskedField& field : InfoChangeFields) {
        if (!out.Has(field.bit))
            continue;
        r.Skip(field.skip);
        std::visit(read, field.member);
    }
    // The description is last on the wire, after the fields of higher bits, and brings its own
    // two-byte length.
    if (out.Has(IB_Description)) {
        const int length = r.ReadU16();
        out.description = r.ReadUtf8(length);
    }
    return r.IsOk();
}

bool SDetailedInfo::Read(const QByteArray& payload, SDetailedInfo& out)
{
    // The fixed part is 33 skipped bytes, 109 bytes for the field table and 42 for the rest up to
    // and including the name's length, 184 in all. A field added below changes this sum, so
    // FixedSize has to change with it.
    if (payload.size() < FixedSize)
        return false;
    CWireReader r(payload);
    out = SDetailedInfo();
    // The name field gives way to the full name at the end.
    r.Skip(8 + 25);
    const SInfoFieldReader read{r, out};
    for (const InfoMember& field : DetailedInfoFields)
        std::visit(read, field);
    out.registered = r.ReadU8() != 0;
    out.finished = r.ReadU8() != 0;
    out.startingStack = r.ReadU32();
    out.addonCost = r.ReadU32();
    out.addonChips = r.ReadU32();
    out.rebuyCost = r.ReadU32();
    out.rebuyChips = r.ReadU32();
    out.tableSeatCount = r.ReadU8();
    out.winner = Utf8Field(r, 12);
    out.lateRegLimit = r.ReadU8();
    out.levelDuration = r.ReadU32();
    // The name takes the bytes present: a length that counts more (a
    // missing zero byte, a name cut short) still shows the tournament.
    const int length = r.ReadU16();
    // With a length of 30 and 12 bytes left, 12 are read and the reply is still accepted.
    out.name = r.ReadUtf8(qMin(length, r.Remaining()));
    return r.IsOk();
}

bool SPlayerTable::Read(const QByteArray& payload, SPlayerTable& out)
{
    // There is no test for an exact size: 8 skipped bytes and 4 for the table are required, and
    // more bytes do no harm.
    CWireReader r(payload);
    r.Skip(8);
    out.tableID = r.ReadU32();
    return r.IsOk();
}

bool SPlayerInfo::Read(const QByteArray& payload, SPlayerInfo& out)
{
    // The size is 12 skipped bytes, 4 for the chips, 4 for the rank and 12 for the nickname.
    if (payload.size() != Size)
        return false;
    CWireReader r(payload);
    r.Skip(12);
    out.chips = r.ReadU32();
    out.rank = r.ReadU32();
    out.nickname = Utf8Field(r, 12);
    return r.IsOk();
}

bool SIsPlayerIn::Read(const QByteArray& payload, SIsPlayerIn& out)
{
    if (payload.size() != Size)
        return false;
    CWireReader r(payload);
    r.Skip(8);
    // The flag is the byte at offset 8. The four bytes after it are not read, although the size
    // test requires them.
    out.flag = r.ReadU8();
    return r.IsOk();
}

bool STakeSeat::Read(const QByteArray& payload, STakeSeat& out)
{
    if (payload.size() != Size)
        return false;
    CWireReader r(payload);
    r.Skip(8);
    // The answer stays as raw bytes, because it is compared with four-letter words and may hold
    // anything.
    out.answer = r.ReadBytes(4);
    out.tableID = r.ReadU32();
    return r.IsOk();
}

QString STakeSeat::RefusalKey() const
{
    // An "OKAY" that gives no seat is one that names table 0, which IsOkay() turns down.
    if (answer == "OKAY")
        return QStringLiteral("TRN_SEAT_NOTABLE");
    if (IsNotStarted())
        return QStringLiteral("TRN_SEAT_NOTSTARTED");
    if (answer == "NREG")
        return QStringLiteral("TRN_SEAT_NOTREGISTERED");
    if (answer == "FNSH")
        return QStringLiteral("TRN_SEAT_OUT");
    // Any other word ends here, so an unknown answer still has a text.
    return QStringLiteral("TRN_SEAT_REFUSED");
}

QString STakeSeat::AnswerWord() const
{
    // Four bytes from the wire: shown as letters only where they are.
    QString word;
    // Each byte gives one character, so the word keeps the answer's length: the bytes N, S, 7, R
    // become "NS?R". Small letters are replaced too.
    for (char c : answer)
        word += c >= 'A' && c <= 'Z' ? QLatin1Char(c) : QLatin1Char('?');
    return word;
}

bool SPlayerChange::Read(const QByteArray& payload, SPlayerChange& out)
{
    CWireReader r(payload);
    // The reset also sets listed to 1, which then holds when the reply does not carry that field.
    out = SPlayerChange();
    r.Skip(4);
    out.playerID = r.ReadU32();
    out.flags = r.ReadU8();
    if (out.flags & PF_Nickname)
        out.nickname = Utf8Field(r, 12);
    // The rank is read before the chips although its bit is the higher one. With flags 0x6, rank 3
    // and 500 chips the record ends up with 0 chips; without the rank bit the rank stays 0 and the
    // chips are kept.
    if (out.flags & PF_Rank)
        out.rank = r.ReadU16();
    if (out.flags & PF_Chips)
        out.chips = r.ReadU32();
    if (out.flags & PF_Listed)
        out.listed = r.ReadU8();
    // A finished player has no chips, whatever the record says.
    if ((out.flags & PF_Chips) && out.rank != 0)
        out.chips = 0;
    return r.IsOk();
}

bool STopPlayers::Read(const QByteArray& payload, STopPlayers& out)
{
    CWireReader r(payload);
    out = STopPlayers();
    r.Skip(8);
    const int count = r.ReadU8();
    if (!r.IsOk())
        return false;
    // An entry takes 8 bytes. A count of 10 with 20 bytes left gives 2 entries, and the last 4
    // bytes stay unread. This also keeps the reservation within what the payload can hold.
    const int whole = qMin(count, r.Remaining() / 8);
    out.entries.reserve(whole);
    for (int i = 0; i < whole; ++i) {
        SEntry entry;
        entry.playerID = r.ReadU32();
        entry.chips = r.ReadU32();
        out.entries << entry;
    }
    return r.IsOk();
}

bool STableChange::Read(const QByteArray& payload, STableChange& out)
{
    CWireReader r(payload);
    out = STableChange();
    r.Skip(4);
    out.tournamentID = r.ReadU32();
    out.tableID = r.ReadU32();
    out.flags = r.ReadU16();
    // The optional fields follow a head of 14 bytes in the order of their bits. Flags 0x5 bring
    // two bytes of table number and four of largest stack, 20 bytes in all.
    if (out.flags & TF_TableNr)
        out.tableNr = r.ReadU16();
    if (out.flags & TF_Players)
        out.players = r.ReadU8();
    if (out.flags & TF_LargestStack)
        out.largestStack = r.ReadU32();
    if (out.flags & TF_SmallestStack)
        out.smallestStack = r.ReadU32();
    if (out.flags & TF_Listed)
        out.listed = r.ReadU8();
    return r.IsOk();
}

bool STablePlayers::Read(const QByteArray& payload, STablePlayers& out)
{
    CWireReader r(payload);
    out = STablePlayers();
    r.Skip(12);
    // The announced number of seats is only stored; the loop below is bounded by the bytes that
    // follow.
    out.seatCount = r.ReadU8();
    if (!r.IsOk())
        return false;
    // A record cut short by the payload's end names nobody.
    const int whole = r.Remaining() / RecordSize;
    // With 50 bytes left there are 50 / 21 = 2 whole records, and the remaining 8 bytes are
    // ignored. The reads in the loop must add up to RecordSize: 1 + 4 + 12 + 4 = 21.
    out.seats.reserve(whole);
    for (int i = 0; i < whole; ++i) {
        SSeat seat;
        seat.seat = r.ReadU8();
        seat.playerID = r.ReadU32();
        seat.nickname = Utf8Field(r, 12);
        seat.chips = r.ReadU32();
        out.seats << seat;
    }
    return r.IsOk();
}

} // namespace TrnLobbyPackets
