#pragma once

#include "CWireReader.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What the readers of the lists' main-information replies share.
namespace ListReplyReader {

// The text without tabs, line feeds and carriage returns.
QString WithoutBreaks(QString text);

// A record's four-byte game tag, as it stands.
void ReadGameType(CWireReader& reader, char (&field)[4]);

// A reply: its tag, a u8 record count, then records of recordSize bytes.
// Reads as many whole records as the count announces and the payload holds,
// each through read(recordReader, record) on a reader of its own bytes only.
// False for another tag or a payload without its count; *pComplete tells
// whether every announced record was there.
template <typename Record, typename ReadRecord>
bool Read(const QByteArray& payload, quint32 tag, int recordSize, QList<Record>* pRecords, bool* pComplete,
          ReadRecord readRecord)
{
    CWireReader reader(payload);
    if (reader.ReadTag() != tag)
        return false;
    const int count = reader.ReadU8();
    if (!reader.IsOk())
        return false;
    pRecords->clear();
    for (int k = 0; k < count && reader.Remaining() >= recordSize; ++k) {
        CWireReader record(reader.ReadBytes(recordSize));
        Record info;
        readRecord(record, info);
        pRecords->append(info);
    }
    *pComplete = pRecords->size() == count;
    return true;
}

} // namespace ListReplyReader
