/*
 * Builds PWLS seat lists and short tagged replies as raw bytes, wraps bytes in an event marked as
 * coming from the server, and stores a table's main information through TableMainInfo. The packets
 * and the stored information meet only through the table id, so a test passes the same id to both
 * sides.
 */
#pragma once

#include "CEvent.h"
#include "CWireWriter.h"
#include "TableMainInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtTest>

#include <cstring>

// The selected table's packets as the server sends them, and its main
// information in the cache: shared by the selected table's model and the
// lobby's player panel.
namespace SelectedTable {
constexpr quint32 TableA = 0x0100;
constexpr quint32 TableB = 0x0200;
constexpr quint32 Uncached = 0x0300;

struct SSeat
{
    quint8 seat;
    QByteArray name;
    quint32 money;
};

// A negative playerCount announces the seats given; another value is written as it stands, so 5
// with two seats announces five players but carries two records.
inline QByteArray Pwls(quint32 table, const QList<SSeat>& seated, const QList<QByteArray>& waiting, quint8 myPos = 0,
                int playerCount = -1)
{
    CWireWriter writer;
    writer.WriteTag("PWLS").WriteU32(table);
    writer.WriteU8(quint8(playerCount < 0 ? seated.size() : playerCount)).WriteU8(quint8(waiting.size()));
    writer.WriteU8(myPos);
    for (const SSeat& s : seated) {
        // Cut or zero-padded to 12 bytes, which keeps each seat record at 2+1+12+4 = 19 bytes; a
        // 12-byte name has no terminator.
        QByteArray name = s.name.left(12);
        name.append(QByteArray(12 - name.size(), '\0'));
        writer.WriteU16(0xBEEF).WriteU8(s.seat).WriteBytes(name).WriteU32(s.money);
    }
    for (const QByteArray& w : waiting) {
        QByteArray name = w.left(12);
        name.append(QByteArray(12 - name.size(), '\0'));
        writer.WriteU8(1).WriteU8(2).WriteU8(3).WriteBytes(name);
    }
    return writer.Data();
}

inline CEvent Event(const char* tag, const QByteArray& data)
{
    CEvent e("GLOB", tag, 1, 0, data);
    e.origin = EEventOrigin::Server;
    return e;
}

inline QByteArray Reply(const char* tag, quint32 table, const char* result)
{
    return CWireWriter().WriteTag(tag).WriteU32(table).WriteTag(result).Data();
}

// QVERIFY returns from this function only, so the calling test runs on after a failed store.
inline void Cache(quint32 id, quint8 seats, const QString& name)
{
    _LL_TABLE_MAIN_INFO info;
    info.ulID = id;
    info.strName = name;
    std::memcpy(info.szGameType, "HOLD", 4);
    info.cLimit = 'N';
    info.cMoneyType = 'R';
    info.ucMaxPlayers = seats;
    QVERIFY(TableMainInfo::UpdateTableMainInfo(info));
}
} // namespace SelectedTable
