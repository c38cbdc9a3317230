/*
 * Parses a PWLS payload in one pass: the head with its counts, then the seated and the waiting
 * records. Results are gathered in locals and stored at the end, so a failed read leaves an empty
 * record.
 */
#include "PlayerWaitingListRecord.h"

#include "CWireReader.h"
#include "Tags.h"

bool SPlayerWaitingList::Read(const QByteArray& data)
{
    *this = SPlayerWaitingList();
    CWireReader reader(data);
    if (reader.ReadTag() != KvTag("PWLS"))
        return false;
    const quint32 id = reader.ReadU32();
    const quint8 players = reader.ReadU8();
    const quint8 waitingPlayers = reader.ReadU8();
    const quint8 myPos = reader.ReadU8();
    // Six seated and two waiting players need 6 * 19 + 2 * 15 = 144 bytes after the head.
    if (!reader.IsOk() || reader.Remaining() < SeatedRecordSize * players + WaitingRecordSize * waitingPlayers)
        return false;
    QList<SSeated> seatedList;
    QStringList waitingList;
    for (int i = 0; i < players; ++i) {
        SSeated entry;
        // The two skipped bytes count towards the record's 19: 2 + 1 + 12 + 4.
        reader.Skip(2);
        entry.seat = reader.ReadU8();
        entry.name = reader.ReadLatin1(NameSize);
        entry.money = reader.ReadU32();
        seatedList.append(entry);
    }
    for (int i = 0; i < waitingPlayers; ++i) {
        reader.Skip(3);
        waitingList.append(reader.ReadLatin1(NameSize));
    }
    if (!reader.IsOk())
        return false;
    tableID = id;
    playerCount = players;
    waitingCount = waitingPlayers;
    myWaitingPos = myPos;
    seated = seatedList;
    waiting = waitingList;
    return true;
}
