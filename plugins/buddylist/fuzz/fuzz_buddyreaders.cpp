// The buddy list's readers of server bytes, each called alone: the input's
// first byte chooses the reader, the rest is the payload as the server sends
// it. No buddy window, store or event loop.
//
// Checked for every record read, besides "no crash": the records whole and
// no more than announced, names within their field, and a refused payload
// leaves the caller's record as it was.
#include "BuddyListPackets.h"
#include "FuzzReaders.h"

using namespace BuddyListPackets;
using FuzzReaders::Check;

namespace {

// Stands in a text field before a read, so that a reader which writes to the caller's record
// before refusing is noticed.
const QString Kept = QStringLiteral("kept");

void BuddyList(const QByteArray& data)
{
    SBuddyListReply out;
    // The count comes from one unsigned byte, 0 to 255, and starts as 0 in a fresh reply, so -7
    // can only still be there if the reader left the record alone.
    out.announced = -7;
    if (!ReadBuddyList(data, out)) {
        Check(out.announced == -7 && out.records.isEmpty(), "list: a refused payload changed the record");
        return;
    }
    // For these statuses the reader returns before it reaches the count, so there is nothing to
    // compare records with.
    if (out.noList) {
        Check(out.records.isEmpty(), "list: records read after a status without a list");
        return;
    }
    Check(out.records.size() <= out.announced, "list: more records than announced");
    // Two records, for example, need 9 + 2 * 27 = 63 bytes, so a smaller payload must not yield
    // two.
    Check(ListHeadSize + out.records.size() * ListRecordSize <= data.size(), "list: records past the payload");
    for (const SBuddyRecord& record : out.records)
        Check(record.nickname.size() <= NicknameFieldSize, "list: nickname past its field");
}

void HideReply(const QByteArray& data)
{
    SHideReply out;
    out.status = "kept";
    if (!ReadHideReply(data, out))
        Check(out.status == "kept", "hide: a refused payload changed the record");
}

void BuddyReply(const QByteArray& data)
{
    SBuddyReply out;
    out.nickname = Kept;
    if (!ReadBuddyReply(data, out))
        Check(out.nickname == Kept, "buddy: a refused payload changed the record");
    else
        Check(out.nickname.size() <= NicknameFieldSize, "buddy: nickname past its field");
}

void Tables(const QByteArray& data)
{
    STablesReply out;
    out.nickname = Kept;
    if (!ReadTablesAndTournaments(data, out)) {
        Check(out.nickname == Kept && out.tables.isEmpty(), "BTTL: a refused payload changed the record");
        return;
    }
    Check(out.tables.size() <= out.announcedTables && out.tournaments.size() <= out.announcedTournaments,
          "BTTL: more records than announced");
    // One table and one tournament, for example, need 22 + 45 + 52 = 119 bytes.
    Check(TablesHeadSize + out.tables.size() * TableRecordSize + out.tournaments.size() * TournamentRecordSize <=
              data.size(),
          "BTTL: records past the payload");
    Check(out.nickname.size() <= NicknameFieldSize, "BTTL: nickname past its field");
    for (const STableRecord& t : out.tables)
        Check(t.name.size() <= TableNameSize && t.game.size() <= GameCodeSize, "BTTL: table text past its field");
    for (const STournamentRecord& t : out.tournaments)
        Check(t.name.size() <= TournamentNameSize && t.game.size() <= GameCodeSize,
              "BTTL: tournament text past its field");
}

void Routed(const QByteArray& data)
{
    QString nickname = Kept;
    if (!ReadRoutedNickname(data, nickname))
        Check(nickname == Kept, "routed: a refused payload changed the name");
    else
        Check(nickname.size() <= NicknameFieldSize, "routed: nickname past its field");
}

void Event(const QByteArray& data)
{
    // This reader has no refusal to test: a payload too short for its length gives an empty name.
    // Each Latin-1 byte makes one character, so the name cannot outgrow the payload.
    Check(ReadEventNickname(data).size() <= data.size(), "event: nickname past the payload");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzReaders::Initialize("fuzz_buddyreaders");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a first byte there is no reader to choose, and data[0] below would read past the
    // input.
    if (size == 0)
        return 0;
    const QByteArray body = FuzzReaders::Body(data, size);
    // The remainder keeps every byte value usable: 13 % 6 = 1 runs HideReply, and 5 falls to the
    // default.
    switch (data[0] % 6) {
    case 0: BuddyList(body); break;
    case 1: HideReply(body); break;
    case 2: BuddyReply(body); break;
    case 3: Tables(body); break;
    case 4: Routed(body); break;
    default: Event(body); break;
    }
    return 0;
}
