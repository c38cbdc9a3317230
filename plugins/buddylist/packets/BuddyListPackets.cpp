/*
 * Builds the requests as bytes and turns server payloads into records. Most readers go through the
 * fixed fields first and ask IsOk afterwards, relying on an earlier failed read still showing
 * there. They fill a local reply and copy it out only at the end, which is what leaves the
 * caller's record alone on a refusal. The record loops stop at the announced count or when less
 * than one whole record remains, so a payload cut short still gives the records before the cut.
 */
#include "BuddyListPackets.h"

#include "BuddyListLog.h"
#include "CWireReader.h"
#include "CWireWriter.h"

namespace BuddyListPackets {

QByteArray NicknameField(const QString& nickname)
{
    QByteArray bytes;
    // UCS-4 joins a surrogate pair into one value; going through the UTF-16 units would write two
    // question marks for one such character. A name of "abc" and one emoji becomes "abc?" and
    // eight zero bytes.
    const QVector<uint> codePoints = nickname.toUcs4();
    for (uint codePoint : codePoints) {
        // Stopping before the append keeps the size at 12 or less, so the number of padding zeros
        // below never goes negative.
        if (bytes.size() >= NicknameFieldSize)
            break;
        bytes.append(codePoint <= 0xFF ? char(codePoint) : '?');
    }
    return CWireWriter().WriteBytes(bytes).WriteZeros(NicknameFieldSize - bytes.size()).Data();
}

QString ReadNicknameField(const QByteArray& field)
{
    CWireReader reader(field.left(NicknameFieldSize));
    // The length is cut in the same way as the bytes given to the reader, so a field of 5 bytes is
    // read as 5 and does not ask for 12.
    return reader.ReadLatin1(qMin(field.size(), NicknameFieldSize));
}

QByteArray ListRequest()
{
    return CWireWriter().WriteTag("RBLS").Data();
}

QByteArray AddRequest(const QString& nickname)
{
    // Tag and padded field make 16 bytes, however long the nickname is.
    return CWireWriter().WriteTag("RBAD").WriteBytes(NicknameField(nickname)).Data();
}

QByteArray RemoveRequest(const QString& nickname)
{
    return CWireWriter().WriteTag("RBRM").WriteBytes(NicknameField(nickname)).Data();
}

QByteArray HideRequest(bool hide)
{
    return CWireWriter().WriteTag("RBHD").WriteU8(hide ? 1 : 0).Data();
}

QByteArray EntryRequest(const char* tag, const QString& nickname)
{
    return CWireWriter().WriteTag(tag).WriteBytes(NicknameField(nickname)).Data();
}

bool ReadBuddyList(const QByteArray& data, SBuddyListReply& out)
{
    CWireReader reader(data);
    const QByteArray tag = reader.ReadBytes(TagSize);
    const QByteArray status = reader.ReadBytes(4);
    if (!reader.IsOk() || tag != "BLST") {
        qCWarning(lcBuddyList) << "dropping a buddy list of" << data.size() << "bytes without its status";
        return false;
    }
    SBuddyListReply reply;
    reply.status = status;
    // With one of these statuses 8 bytes are enough; any other status goes on to the count and
    // needs at least a ninth byte.
    reply.noList = status == "ERRO" || status == "NLGN";
    if (reply.noList) {
        out = reply;
        return true;
    }
    reply.announced = reader.ReadU8();
    if (!reader.IsOk()) {
        qCWarning(lcBuddyList) << "dropping a buddy list of" << data.size() << "bytes without its count";
        return false;
    }
    // With 3 announced and 70 bytes left, two records take 54 and the remaining 16 are too few for
    // a third, so the list ends with two.
    for (int i = 0; i < reply.announced && reader.Remaining() >= ListRecordSize; ++i) {
        SBuddyRecord record;
        // The reads and skips of one round must add up to ListRecordSize, 4 + 12 + 1 + 1 + 4 + 1 +
        // 4 = 27; otherwise the next record would start at the wrong byte.
        reader.Skip(4);
        record.nickname = reader.ReadLatin1(NicknameFieldSize);
        record.online = reader.ReadU8() != 0;
        record.blocked = reader.ReadU8() != 0;
        reader.Skip(4);
        record.rating = reader.ReadU8();
        record.customAvatar = reader.ReadU32();
        reply.records << record;
    }
    if (reply.records.size() < reply.announced)
        qCWarning(lcBuddyList) << "buddy list announces" << reply.announced << "records and brings"
                               << reply.records.size();
    out = reply;
    return true;
}

bool ReadHideReply(const QByteArray& data, SHideReply& out)
{
    CWireReader reader(data);
    const QByteArray tag = reader.ReadBytes(TagSize);
    SHideReply reply;
    reply.hidden = reader.ReadU8() != 0;
    reply.status = reader.ReadBytes(4);
    // Only a payload that is too short or has another tag is refused; bytes after the ninth are
    // ignored.
    if (!reader.IsOk() || tag != "BHID") {
        qCWarning(lcBuddyList) << "dropping a hide answer of" << data.size() << "bytes, not" << HideReplySize;
        return false;
    }
    out = reply;
    return true;
}

bool ReadBuddyReply(const QByteArray& data, SBuddyReply& out)
{
    CWireReader reader(data);
    // The tag is skipped without a comparison, so the caller must have picked this reader for the
    // right packet.
    reader.Skip(TagSize);
    SBuddyReply reply;
    reply.nickname = reader.ReadLatin1(NicknameFieldSize);
    reply.status = reader.ReadBytes(4);
    if (!reader.IsOk()) {
        qCWarning(lcBuddyList) << "dropping a buddy answer of" << data.size() << "bytes, not" << BuddyReplySize;
        return false;
    }
    out = reply;
    return true;
}

bool ReadTablesAndTournaments(const QByteArray& data, STablesReply& out)
{
    CWireReader reader(data);
    const QByteArray tag = reader.ReadBytes(TagSize);
    STablesReply reply;
    reply.nickname = reader.ReadLatin1(NicknameFieldSize);
    reply.status = reader.ReadBytes(4);
    reply.announcedTables = reader.ReadU8();
    reply.announcedTournaments = reader.ReadU8();
    // The header is 4 + 12 + 4 + 1 + 1 = 22 bytes, and both counts are in it, ahead of the first
    // table.
    if (!reader.IsOk() || tag != "BTTL") {
        qCWarning(lcBuddyList) << "dropping a tables answer of" << data.size() << "bytes without its"
                               << TablesHeadSize << "byte header";
        return false;
    }
    // Each round takes exactly 45 bytes, the skipped last one included; a field added or dropped
    // here must change TableRecordSize as well.
    for (int i = 0; i < reply.announcedTables && reader.Remaining() >= TableRecordSize; ++i) {
        STableRecord record;
        record.id = reader.ReadU32();
        record.name = reader.ReadLatin1(TableNameSize);
        record.game = reader.ReadLatin1(GameCodeSize);
        record.limit = char(reader.ReadU8());
        record.money = char(reader.ReadU8());
        record.smallBlind = reader.ReadU32();
        record.bigBlind = reader.ReadU32();
        record.unused = reader.ReadU32();
        record.seated = reader.ReadU8();
        record.seats = reader.ReadU8();
        reader.Skip(1);
        reply.tables << record;
    }
    // The tournaments follow all the tables the count announced: after a
    // cut in the tables none of them is there.
    if (reply.tables.size() == reply.announcedTables) {
        // Each round takes exactly 52 bytes. With 2 tables announced and only one whole table
        // present, this loop is not reached and the reply keeps one table and no tournament.
        for (int i = 0; i < reply.announcedTournaments && reader.Remaining() >= TournamentRecordSize; ++i) {
            STournamentRecord record;
            record.id = reader.ReadU32();
            record.name = reader.ReadLatin1(TournamentNameSize);
            record.game = reader.ReadLatin1(GameCodeSize);
            record.limit = char(reader.ReadU8());
            record.money = char(reader.ReadU8());
            record.buyIn = reader.ReadU32();
            record.fee = reader.ReadU32();
            record.status = reader.ReadU8();
            reader.Skip(1);
            record.players = reader.ReadU8();
            record.voucher = reader.ReadU8();
            reply.tournaments << record;
        }
    }
    // A short answer is still accepted: the caller can tell it from the counts, which stay as
    // announced.
    if (reply.tables.size() < reply.announcedTables || reply.tournaments.size() < reply.announcedTournaments)
        qCWarning(lcBuddyList) << "tables answer of" << data.size() << "bytes announces" << reply.announcedTables
                               << "tables and" << reply.announcedTournaments << "tournaments and brings"
                               << reply.tables.size() << "and" << reply.tournaments.size();
    out = reply;
    return true;
}

bool ReadRoutedNickname(const QByteArray& data, QString& nickname)
{
    CWireReader reader(data);
    reader.Skip(TagSize);
    // Read into a local first, so a payload of fewer than 16 bytes leaves the caller's name
    // unchanged.
    const QString name = reader.ReadLatin1(NicknameFieldSize);
    if (!reader.IsOk()) {
        qCWarning(lcBuddyList) << "dropping a buddy reply of" << data.size() << "bytes without its nickname";
        return false;
    }
    nickname = name;
    return true;
}

QString ReadEventNickname(const QByteArray& data)
{
    CWireReader reader(data);
    const quint32 length = reader.ReadU32();
    if (!reader.IsOk()) {
        qCWarning(lcBuddyList) << "buddy request of" << data.size() << "bytes without its length names nobody";
        return QString();
    }
    // The smaller value is taken while both are unsigned. A length of 4294967295 with 5 bytes left
    // gives 5; cast to int first, it would turn negative.
    const int take = int(qMin<quint32>(length, quint32(reader.Remaining())));
    const QByteArray bytes = reader.ReadBytes(take);
    // indexOf gives -1 when there is no zero byte, and then all the bytes taken are the name.
    const int end = bytes.indexOf('\0');
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
}

} // namespace BuddyListPackets
