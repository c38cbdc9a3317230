/*
 * Turns plain structs into the bytes of table-list payloads. Change writes one record, in which
 * the flags alone decide the fields that follow the id, while Reply writes a count and then
 * records of fixed length. Table fills an SChange with defaults that a test can still alter before
 * passing it to Change.
 */
#pragma once

#include "CWireWriter.h"
#include "TableListRecords.h"

#include <QByteArray>
#include <QList>

// Table-list payloads as the server writes them: change records with the
// fields their flags name, and main-information replies.
namespace TableListPackets {

struct SChange
{
    quint32 id = 0;
    quint16 flags = TableListRecords::FlagsComplete;
    quint32 timestamp = 1;
    quint64 bits = 0;
    quint8 current = 0;
    quint8 waiting = 0;
    quint32 averagePot = 0;
    quint8 playersFlop = 0;
    quint8 handsHour = 0;
    quint8 state = 1;
};

inline QByteArray Change(const SChange& c, const char* tag = "TDE6")
{
    using namespace TableListRecords;
    // Only TDE6 carries the config bits in 64 bits; under another tag just the low 16 go out, so
    // 0x12345 becomes 0x2345.
    const bool wide = qstrcmp(tag, "TDE6") == 0;
    CWireWriter w;
    w.WriteTag(tag).WriteU32(c.id).WriteU16(c.flags);
    // Fields follow one another without markers, so their order here is part of the format; a
    // value whose flag is clear is dropped silently.
    if (c.flags & FlagTimestamp)
        w.WriteU32(c.timestamp);
    if (c.flags & FlagConfigBits) {
        if (wide)
            w.WriteU64(c.bits);
        else
            w.WriteU16(quint16(c.bits));
    }
    if (c.flags & FlagCurrentPlayers)
        w.WriteU8(c.current);
    if (c.flags & FlagWaitingPlayers)
        w.WriteU8(c.waiting);
    if (c.flags & FlagAveragePot)
        w.WriteU32(c.averagePot);
    if (c.flags & FlagPlayersPerFlop)
        w.WriteU8(c.playersFlop);
    if (c.flags & FlagHandsPerHour)
        w.WriteU8(c.handsHour);
    if (c.flags & FlagListState)
        w.WriteU8(c.state);
    return w.Data();
}

inline SChange Table(quint32 id, quint8 current = 3)
{
    SChange c;
    c.id = id;
    c.current = current;
    return c;
}

struct SInfo
{
    quint32 id;
    quint32 timestamp;
    QByteArray name; // the 60-byte field's bytes, as many as given
    quint32 bigBlind;
    quint8 seats;
    QByteArray game = "HOLD"; // the four-letter game tag
    char limit = 'N';
    char money = 'R';
};

inline QByteArray Reply(const QList<SInfo>& infos, int count = -1)
{
    CWireWriter w;
    // The count is one byte: unless a count is given, 256 infos would announce 0.
    w.WriteTag("TD5R").WriteU8(quint8(count < 0 ? infos.size() : count));
    for (const SInfo& info : infos) {
        QByteArray name = info.name.left(60);
        name.append(QByteArray(60 - name.size(), '\0'));
        w.WriteU32(info.id)
            .WriteU32(info.timestamp)
            .WriteBytes(name)
            .WriteBytes(info.game.leftJustified(4, '\0', true))
            .WriteU8(quint8(info.limit))
            .WriteU8(quint8(info.money));
        // The half is an integer division, so a bigBlind of 25 is written as 12, 25 and 50.
        w.WriteU32(info.bigBlind / 2).WriteU32(info.bigBlind).WriteU32(info.bigBlind * 2).WriteU8(info.seats);
    }
    return w.Data();
}

} // namespace TableListPackets
