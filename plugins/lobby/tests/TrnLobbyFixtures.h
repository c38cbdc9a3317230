/*
 * Builds the byte payloads of tournament lobby replies with CWireWriter, one inline builder per
 * packet kind, and wraps a payload into a server event. A test picks a builder, changes the values
 * it cares about and hands the bytes to Reply, which takes the event's tag from the payload
 * itself. Each builder writes its fields in wire order, so the order of the write calls is the
 * packet layout and must not be rearranged. Mask and flag values say which optional fields follow;
 * a count or length can be overridden to disagree with the data behind it. No state is kept
 * between calls.
 */
#pragma once

#include "CEvent.h"
#include "CTranslationItem.h"
#include "CWireWriter.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Replies of the tournament lobby built field by field, for the tests of
// the readers, the lists, the controller, the panel and the registration.
namespace TrnLobbyFixtures {

// A tournament lobby reply as it comes from the server for `tournament`.
inline CEvent Reply(const QByteArray& payload, quint32 tournament)
{
    // The second tag is the payload's first four bytes, so event and packet cannot name different
    // kinds. A payload cut below four bytes gives a correspondingly shorter tag.
    CEvent e("TRNL", payload.left(4).constData(), 1, tournament, payload);
    e.origin = EEventOrigin::Server;
    return e;
}

// The text a language key has in the test installation's language.
inline QString Key(const QString& key, const QString& area)
{
    CTranslationItem item;
    item.SetTranslationKey(key, area);
    return item.GetTranslatedText();
}

// A "TRI2" with mask 0x1: 121 bytes; game "OMNM", limit 'P', money 'R'.
inline QByteArray Tri2Block(quint32 startTime = 5000)
{
    // Up to the game come 4 + 4 + 4 + 75 = 87 bytes; the 34 bytes from there on make up the 121.
    return CWireWriter()
        .WriteTag("TRI2")
        .WriteU32(7)
        .WriteU32(0x1)
        .WriteZeros(75)
        .WriteUtf8Fixed(QStringLiteral("OMNM"), 4)
        .WriteU8('P')
        .WriteU8('R')
        .WriteU32(startTime)
        .WriteU32(4000)
        .WriteU32(4900)
        .WriteU8(5)
        .WriteU8(55)
        .WriteU8(6)
        .WriteU32(1000)
        .WriteU32(100)
        .WriteU16(100)
        .WriteU16(8)
        .WriteU8(2)
        .Data();
}

// Mask 0x1080: prize pool, 4 skipped bytes, rebuy count, add-on count.
inline QByteArray Tri2PrizePool(quint32 pool, quint16 rebuys, quint16 addons)
{
    return CWireWriter()
        .WriteTag("TRI2")
        .WriteU32(7)
        .WriteU32(0x1080)
        .WriteU32(pool)
        .WriteU32(0xdeadbeef)
        .WriteU16(rebuys)
        .WriteU16(addons)
        .Data();
}

// Mask 0x400000: the description alone.
inline QByteArray Tri2Description(const QByteArray& text)
{
    // The length goes out as 16 bits ahead of the text and no terminator follows, so a text has to
    // stay within 65535 bytes for the two to agree.
    return CWireWriter()
        .WriteTag("TRI2")
        .WriteU32(7)
        .WriteU32(0x400000)
        .WriteU16(quint16(text.size()))
        .WriteBytes(text)
        .Data();
}

// Mask 0x10040: the status, then the next level's start.
inline QByteArray Tri2StatusAndNextLevel(quint8 status, quint32 nextLevel)
{
    return CWireWriter()
        .WriteTag("TRI2")
        .WriteU32(7)
        .WriteU32(0x10040)
        .WriteU8(status)
        .WriteU32(nextLevel)
        .Data();
}

// Values for Tdia, which a test overrides one at a time. The default times are ordered:
// registration opens at 999000, start 1000000, registration ends 1000500, next blinds 1000600,
// break ends 1000900, add-on ends 1001200, next break 1001800, end 1003000. A change to one can
// move it past its neighbours.
struct SDetailed
{
    QByteArray name = "Sunday Million";
    int nameLength = -1; // -1: the name's size
    QString game = QStringLiteral("7CHL");
    char limit = 'F';
    char money = 'E';
    quint32 startTime = 1000000;
    quint32 endTime = 1003000;
    quint32 regStartTime = 999000;
    quint32 regEndTime = 1000500;
    quint8 minBetweenBreak = 60;
    quint32 buyIn = 1000;
    quint32 fee = 100;
    quint16 maxPlayers = 200;
    quint16 minPlayers = 10;
    quint16 totalPlayers = 150;
    quint16 remainingPlayers = 120;
    bool lateRegistration = true;
    quint8 status = 2;
    quint32 prizePool = 150000;
    quint32 smallBlind = 50;
    quint32 ante = 10;
    quint32 stakeLow = 100;
    quint32 nextSmallBlind = 75;
    quint32 nextAnte = 15;
    quint32 nextStakeLow = 150;
    quint32 nextBlindsTime = 1000600;
    quint32 nextBreakTime = 1001800;
    quint32 breakEnd = 1000900;
    bool rebuyAvailable = true;
    quint32 addonEndTime = 1001200;
    bool registered = true;
    bool finished = false;
    QByteArray winner = "Bartholomew1";
    quint32 levelDuration = 12;
};

// A "TDIA" whose every field has a value of its own.
inline QByteArray Tdia(const SDetailed& d = SDetailed())
{
    // The winner takes exactly 12 bytes: shorter names are filled with zeros, longer ones cut, and
    // the default fills the field with no zero left. The name comes last behind a 16-bit length;
    // the default writes 14, while nameLength = 200 announces 200 and still appends only 14 bytes.
    return CWireWriter()
        .WriteTag("TDIA")
        .WriteU32(7)
        .WriteUtf8Fixed(QStringLiteral("field name"), 25)
        .WriteUtf8Fixed(d.game, 4)
        .WriteU8(quint8(d.limit))
        .WriteU8(quint8(d.money))
        .WriteU32(d.startTime)
        .WriteU32(d.endTime)
        .WriteU32(d.regStartTime)
        .WriteU32(d.regEndTime)
        .WriteU8(3)
        .WriteU8(d.minBetweenBreak)
        .WriteU8(5)
        .WriteU32(d.buyIn)
        .WriteU32(d.fee)
        .WriteU16(d.maxPlayers)
        .WriteU16(d.minPlayers)
        .WriteU16(d.totalPlayers)
        .WriteU16(d.remainingPlayers)
        .WriteU8(1)
        .WriteU8(d.lateRegistration ? 1 : 0)
        .WriteU16(15)
        .WriteU8(d.status)
        .WriteU32(d.prizePool)
        .WriteU8(4)
        .WriteU32(d.smallBlind)
        .WriteU32(d.ante)
        .WriteU32(d.stakeLow)
        .WriteU32(d.nextSmallBlind)
        .WriteU32(d.nextAnte)
        .WriteU32(d.nextStakeLow)
        .WriteU32(d.nextBlindsTime)
        .WriteU32(d.nextBreakTime)
        .WriteU32(d.breakEnd)
        .WriteU32(800)
        .WriteU32(9000)
        .WriteU32(3000)
        .WriteU8(d.rebuyAvailable ? 1 : 0)
        .WriteU8(1)
        .WriteU32(d.addonEndTime)
        .WriteU16(12)
        .WriteU16(34)
        .WriteU8(d.registered ? 1 : 0)
        .WriteU8(d.finished ? 1 : 0)
        .WriteU32(3000)
        .WriteU32(500)
        .WriteU32(5000)
        .WriteU32(400)
        .WriteU32(4000)
        .WriteU8(9)
        .WriteBytes(d.winner.leftJustified(12, '\0', true))
        .WriteU8(6)
        .WriteU32(d.levelDuration)
        .WriteU16(quint16(d.nameLength < 0 ? d.name.size() : d.nameLength))
        .WriteBytes(d.name)
        .Data();
}

// "TPLY" with the given flags; the fields follow in wire order.
inline QByteArray Tply(quint32 id, quint8 flags, const QString& nickname, quint16 rank, quint32 chips,
                       quint8 listed = 1)
{
    // The order on the wire is not the order of the bits: rank (0x4) precedes chips (0x2). With
    // flags 0x6 the two-byte rank follows the flags byte, then the four-byte chips. Arguments
    // whose bit is clear are left out.
    CWireWriter w;
    w.WriteTag("TPLY").WriteU32(id).WriteU8(flags);
    if (flags & 0x1)
        w.WriteUtf8Fixed(nickname, 12);
    if (flags & 0x4)
        w.WriteU16(rank);
    if (flags & 0x2)
        w.WriteU32(chips);
    if (flags & 0x8)
        w.WriteU8(listed);
    return w.Data();
}

// Two bare tags and nothing else. The array type [5] admits only four characters plus the
// terminator, so a tag of another length does not compile.
inline QByteArray Framing(const char (&first)[5], const char (&second)[5])
{
    return CWireWriter().WriteTag(first).WriteTag(second).Data();
}

// A count of -1 writes the real number of entries; another value makes the count disagree with the
// pairs that follow. It is one byte, so 256 would be written as 0.
inline QByteArray Topp(const QList<QPair<quint32, quint32>>& entries, int count = -1)
{
    CWireWriter w;
    w.WriteTag("TOPP").WriteU32(7).WriteU8(quint8(count < 0 ? entries.size() : count));
    for (const auto& e : entries)
        w.WriteU32(e.first).WriteU32(e.second);
    return w.Data();
}

// Here the optional fields do follow the order of their bits. Flags 0x5 give the two-byte nr and
// the four-byte largest, and the other arguments are ignored.
inline QByteArray Trtb(quint32 table, quint16 flags, quint16 nr, quint8 players, quint32 largest, quint32 smallest,
                       quint8 listed = 1)
{
    CWireWriter w;
    w.WriteTag("TRTB").WriteU32(7).WriteU32(table).WriteU16(flags);
    if (flags & 0x1)
        w.WriteU16(nr);
    if (flags & 0x2)
        w.WriteU8(players);
    if (flags & 0x4)
        w.WriteU32(largest);
    if (flags & 0x8)
        w.WriteU32(smallest);
    if (flags & 0x10)
        w.WriteU8(listed);
    return w.Data();
}

// One seat for Ttpl. The members stand in wire order and have no defaults, so brace initialisation
// has to name all four.
struct SSeatRecord
{
    quint8 seat;
    quint32 player;
    QString nickname;
    quint32 chips;
};

// No record count is written: seats goes out as given, whatever the size of the list. A record
// takes 1 + 4 + 12 + 4 = 21 bytes, so the reader can only tell their number from the bytes left.
inline QByteArray Ttpl(quint8 seats, const QList<SSeatRecord>& records)
{
    CWireWriter w;
    w.WriteTag("TTPL").WriteU32(7).WriteU32(900).WriteU8(seats);
    for (const SSeatRecord& r : records)
        w.WriteU8(r.seat).WriteU32(r.player).WriteUtf8Fixed(r.nickname, 12).WriteU32(r.chips);
    return w.Data();
}

} // namespace TrnLobbyFixtures
