#pragma once

// The ring-game list at lobby size, the same for every list kind that reads
// the list-caching stream: the test installation, a complete "TDE6" record
// per table and "TD5R" replies of 50 tables each.
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CWireWriter.h"
#include "LobbyListIcons.h"

#include <QCoreApplication>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace TableListBench {

// Once per program: the installation stays open until it ends.
inline bool Prepare()
{
    static std::unique_ptr<CTestInstallation> s_pInstall;
    static const bool s_bReady = [] {
        s_pInstall = TestStores::OpenEnglishInstallation();
        LobbyListIcons::Init();
        return s_pInstall != nullptr;
    }();
    return s_bReady;
}

// Every seventh table is a speed table; the average pot follows the id.
inline QByteArray Complete(quint32 id, quint8 players)
{
    return CWireWriter()
        .WriteTag("TDE6")
        .WriteU32(id)
        .WriteU16(0x7F04)
        .WriteU32(1)
        .WriteU64(id % 7 == 0 ? 0x10 : 0)
        .WriteU8(players)
        .WriteU8(0)
        .WriteU32(id % 1000)
        .WriteU8(30)
        .WriteU8(60)
        .WriteU8(1)
        .Data();
}

inline QByteArray Reply(quint32 first, quint32 n)
{
    CWireWriter w;
    w.WriteTag("TD5R").WriteU8(quint8(n));
    for (quint32 id = first; id < first + n; ++id) {
        w.WriteU32(id).WriteU32(1).WriteUtf8Fixed(QStringLiteral("Table %1").arg(id), 60).WriteBytes("HOLD", 4);
        w.WriteU8('N').WriteU8('R').WriteU32(50).WriteU32(100).WriteU32(200).WriteU8(quint8(2 + id % 9));
    }
    return w.Data();
}

// A change of the players alone.
inline QByteArray PlayersChange(quint32 id, quint8 players)
{
    return CWireWriter().WriteTag("TDE6").WriteU32(id).WriteU16(0x0100).WriteU8(players).Data();
}

// The table leaves the list.
inline QByteArray Closed(quint32 id)
{
    return CWireWriter().WriteTag("TDE6").WriteU32(id).WriteU16(0x2000).WriteU8(0).Data();
}

// List begin, a complete record of rows tables from first on, list end.
template <class List> void ListAgain(List& list, quint32 first, quint32 rows)
{
    list.ProcessListCachingPacket("LDELTDE6");
    for (quint32 id = first; id < first + rows; ++id)
        list.ProcessListCachingPacket(Complete(id, quint8(id % 10)));
    list.ProcessListCachingPacket("LENDTDE6");
}

// Step n of a table that closes and is listed again, then a change of
// another (both picked across rows tables from first on).
template <class List> void CloseRelistAndChange(List& list, quint32 first, quint32 rows, quint32 n)
{
    const quint32 gone = first + (n * 7919) % rows;
    const quint32 changed = first + (n * 7919 + 4999) % rows;
    list.ProcessListCachingPacket(Closed(gone));
    list.ProcessListCachingPacket(Complete(gone, quint8((n + 1) % 10)));
    list.ProcessListCachingPacket(PlayersChange(changed, quint8((n + 1) % 10)));
}

// Step n of a close, relist and change loop, untimed every 256 steps: the
// rows removed meanwhile are freed (a removed row goes on the next turn).
template <class List>
void CloseRelistAndChangeTimed(benchmark::State& state, List& list, quint32 first, quint32 rows, quint32& n)
{
    CloseRelistAndChange(list, first, rows, n++);
    if (n % 256 == 0) {
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// The whole exchange of one list: the transfer of rows tables from first on,
// then every reply.
template <class List> void Transfer(List& list, quint32 first, quint32 rows)
{
    ListAgain(list, first, rows);
    for (quint32 batch = first; batch < first + rows; batch += 50)
        list.ProcessListCachingPacket(Reply(batch, std::min<quint32>(50, first + rows - batch)));
}

} // namespace TableListBench
