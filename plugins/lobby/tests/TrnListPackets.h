/*
 * Writes tournament and sit-and-go payloads from plain structs, with a change writer and a reply
 * writer for each kind. Trn, Sng and Info fill the structs from the values tests vary most and
 * leave the rest at defaults. Change records hold only the fields their flags select, whereas
 * reply records have a fixed layout for a given tag. Both reply writers take the same SInfo, but
 * each reads its own game and limit members from it.
 */
#pragma once

#include "CWireWriter.h"
#include "GlobalDefines.h"
#include "TournamentListRecords.h"

#include <QByteArray>
#include <QList>

// Tournament and sit-and-go list payloads as the server writes them: change
// records with the fields their flags name, and main-information replies.
namespace TrnListPackets {

using namespace TournamentListRecords;

struct STrn
{
    quint32 id = 0;
    quint16 flags = TrnComplete;
    quint32 timestamp = 1;
    quint32 start = 2000000000;
    quint32 registration = 1999990000;
    quint32 players = 0;
    quint8 status = GlobalDefines::TRNSTATUS_REGISTERING;
};

// Registration keeps its default of 1999990000 whatever start is passed, 10000 below the default
// start; a test that passes an earlier start may have to set registration too.
inline STrn Trn(quint32 id, quint8 status = GlobalDefines::TRNSTATUS_REGISTERING, quint32 start = 2000000000)
{
    STrn t;
    t.id = id;
    t.status = status;
    t.start = start;
    return t;
}

// The tag changes nothing but the tag itself: field widths are the same for every value, unlike in
// TrnReply.
inline QByteArray TrnChange(const STrn& c, const char* tag = "TRN6")
{
    CWireWriter w;
    w.WriteTag(tag).WriteU32(c.id).WriteU16(c.flags);
    if (c.flags & TrnTimestamp)
        w.WriteU32(c.timestamp);
    if (c.flags & TrnStartTime)
        w.WriteU32(c.start);
    if (c.flags & TrnRegistrationStart)
        w.WriteU32(c.registration);
    if (c.flags & TrnCurrentPlayers)
        w.WriteU32(c.players);
    if (c.flags & TrnStatus)
        w.WriteU8(c.status);
    return w.Data();
}

// Setting game or limit has no effect on a sit-and-go reply, which takes sngGame and sngLimit; in
// the same way, seats is not written for a tournament.
struct SInfo
{
    quint32 id = 0;
    QByteArray name; // the field's bytes, as many as given
    quint32 buyIn = 1000;
    quint32 fee = 100;
    quint64 bits = 0;
    quint32 timestamp = 1;
    char money = 'R';
    quint8 seats = 6;  // sit-and-goes only
    char limit = 'N';  // tournaments only
    QByteArray game = "HOLD"; // tournaments only
    // A sit-and-go record's game and limit.
    QByteArray sngGame = "OMNM";
    char sngLimit = 'P';
};

inline SInfo Info(quint32 id, const QByteArray& name, quint32 buyIn = 1000, quint32 fee = 100, quint64 bits = 0)
{
    SInfo i;
    i.id = id;
    i.name = name;
    i.buyIn = buyIn;
    i.fee = fee;
    i.bits = bits;
    return i;
}

// Gives exactly size bytes: with size 4, "AB" gets two zero bytes and "ABCDE" loses its last
// letter. Text that fills the field has no terminator.
inline QByteArray Field(const QByteArray& text, int size)
{
    QByteArray f = text.left(size);
    return f + QByteArray(size - f.size(), '\0');
}

// A count below 0 announces the records given.
inline QByteArray TrnReply(const QList<SInfo>& infos, const char* tag = "TRD6", int count = -1)
{
    // The width of the bits hangs on the tag: 8 bytes for TRD6, otherwise the low 2 bytes, so
    // higher bits set in a test are lost there.
    const bool wide = qstrcmp(tag, "TRD6") == 0;
    CWireWriter w;
    // A count of 3 with one info announces three records and carries one, which lets a test build
    // a payload shorter than it claims.
    w.WriteTag(tag).WriteU8(quint8(count < 0 ? infos.size() : count));
    for (const SInfo& i : infos) {
        w.WriteU32(i.id).WriteU32(i.timestamp).WriteBytes(Field(i.name, TournamentNameSize)).WriteBytes(Field(i.game, 4));
        w.WriteU8(quint8(i.limit)).WriteU8(quint8(i.money)).WriteU32(i.buyIn).WriteU32(i.fee);
        if (wide)
            w.WriteU64(i.bits);
        else
            w.WriteU16(quint16(i.bits));
    }
    return w.Data();
}

struct SSng
{
    quint32 id = 0;
    quint16 flags = SngComplete;
    quint32 timestamp = 1;
    quint32 mainInfo = 0;
    quint8 players = 0;
    quint8 level = 0;
    quint8 status = 1;
};

inline SSng Sng(quint32 id, quint32 mainInfo, quint8 players = 0, quint8 level = 0)
{
    SSng s;
    s.id = id;
    s.mainInfo = mainInfo;
    s.players = players;
    s.level = level;
    return s;
}

inline QByteArray SngChange(const SSng& c, const char* tag = "SAG6")
{
    CWireWriter w;
    w.WriteTag(tag).WriteU32(c.id).WriteU16(c.flags);
    // One flag covers two fields here: the timestamp has no flag of its own, so it goes out
    // together with mainInfo as 8 bytes or not at all.
    if (c.flags & SngMainInfo)
        w.WriteU32(c.timestamp).WriteU32(c.mainInfo);
    if (c.flags & SngCurrentPlayers)
        w.WriteU8(c.players);
    if (c.flags & SngLevel)
        w.WriteU8(c.level);
    if (c.flags & SngStatus)
        w.WriteU8(c.status);
    return w.Data();
}

// A count below 0 announces the records given.
inline QByteArray SngReply(const QList<SInfo>& infos, const char* tag = "SGD6", int count = -1)
{
    // As in TrnReply, one tag selects the 64-bit form; the comparison is exact, so a different tag
    // falls back to 16 bits.
    const bool wide = qstrcmp(tag, "SGD6") == 0;
    CWireWriter w;
    w.WriteTag(tag).WriteU8(quint8(count < 0 ? infos.size() : count));
    for (const SInfo& i : infos) {
        w.WriteU32(i.id).WriteU32(i.timestamp).WriteBytes(Field(i.name, SNGNameSize)).WriteBytes(Field(i.sngGame, 4));
        // The seats byte stands between the fee and the bits, so the bits start one byte later
        // than the fee's end, unlike in a tournament record.
        w.WriteU8(quint8(i.sngLimit)).WriteU8(quint8(i.money)).WriteU32(i.buyIn).WriteU32(i.fee).WriteU8(i.seats);
        if (wide)
            w.WriteU64(i.bits);
        else
            w.WriteU16(quint16(i.bits));
    }
    return w.Data();
}

} // namespace TrnListPackets
