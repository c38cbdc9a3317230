// The lobby's readers of server bytes, each called alone: the input's first
// byte chooses the reader (and, by its high bit, the older or newer form of
// a reply that has two), the rest is the payload behind the tag the reader
// expects. No lobby window, model or event loop.
//
// Readers: the lists' main information "TD5R", "TRD5"/"TRD6", "SGD5"/"SGD6"
// and their changes "TDE5"/"TDE6", "TRN5"/"TRN6", "SAG5"/"SAG6"; the
// tournament lobby's "TRI2", "TDIA", "TPTB", "TPIR", "IPIT", "TTST", "TPLY",
// "TOPP", "TRTB", "TTPL"; the registration's "IRTO", "IRTF", "CRTF",
// "CRTO", "TPSR"; a table's waiting list "PWLS".
//
// Checked for every record read, besides "no crash": the number of records
// within what the count announces and the payload holds, strings within
// their field, and a refused change record leaves the caller's as it was.
#include "FuzzReaders.h"
#include "LobbyListRecords.h"
#include "PlayerWaitingListRecord.h"
#include "TableListRecords.h"
#include "TournamentListRecords.h"
#include "TrnLobbyPackets.h"
#include "TrnRegistrationPackets.h"

#include <cstring>
#include <type_traits>

using FuzzReaders::Check;
using FuzzReaders::Tagged;

namespace {

// The width is compared with size() of the decoded name, so the limit is on the text as a user of
// the record sees it, not on the bytes in the payload. An empty list passes.
template <typename Record> void CheckNames(const QList<Record>& records, int width, const char* what)
{
    for (const Record& r : records)
        Check(r.strName.size() <= width, what);
}

// Whole records only, at most as many as announced.
void CheckCount(int records, const QByteArray& payload, int recordSize, bool complete, const char* what)
{
    // The tag fills bytes 0 to 3, so the count is the byte at index 4; a payload that ends with
    // its tag is held to zero records. Without quint8 a count byte of 0xC8 could read as -56
    // instead of 200.
    const int announced = payload.size() > 4 ? quint8(payload.at(4)) : 0;
    Check(records <= announced, what);
    // Records start at offset 5, after tag and count. With records of 40 bytes, a payload of 90
    // bytes has room for two (5 + 80 = 85) and a third would need 125. Call this only for an
    // accepted payload: below 5 bytes the check fails even with no records.
    Check(5 + records * recordSize <= payload.size(), what);
    // Holds in both directions: complete must be set when all announced records were read, and
    // clear when the payload ended early. A count of 0 with no records is complete.
    Check(complete == (records == announced), what);
}

// latin1 changes only how the reader is told to decode names; the limits checked are the same for
// both. A refused reply ends here, since there is no result to measure.
void TableReply(const QByteArray& body, bool latin1)
{
    const QByteArray payload = Tagged("TD5R", body);
    QList<_LL_TABLE_MAIN_INFO> records;
    bool complete = false;
    const auto names = latin1 ? TableListRecords::ENameText::Latin1 : TableListRecords::ENameText::Utf8;
    if (!TableListRecords::ReadMainInfoReply(payload, &records, &complete, names))
        return;
    CheckCount(records.size(), payload, TableListRecords::MainInfoRecordSize, complete, "TD5R: records past the count or the payload");
    CheckNames(records, TableListRecords::ListNameLength, "TD5R: a name past 20 characters");
}

// wide picks the tag and qml the handling of names, independently of each other, so all four
// combinations are reached. The messages say TRD5 for both tags.
void TournamentReply(const QByteArray& body, bool wide, bool qml)
{
    const QByteArray payload = Tagged(wide ? "TRD6" : "TRD5", body);
    QList<_LL_TOURN_MAIN_INFO> records;
    bool complete = false;
    const auto names = qml ? TournamentListRecords::EReplyNames::Qml : TournamentListRecords::EReplyNames::Widget;
    // The reader may refuse only a payload too short to hold its count. From 5 bytes on it must
    // accept, even if fewer records follow than announced. The reader is called first, so it runs
    // for every input whatever the size.
    Check(TournamentListRecords::ReadTournamentReply(payload, &records, &complete, names) || payload.size() < 5,
          "TRD5: a reply with its count refused");
    // Also runs after a refusal; the limit is then 0, so the list must have stayed empty.
    Check(records.size() <= (payload.size() > 4 ? quint8(payload.at(4)) : 0), "TRD5: records past the count");
}

// Same rules as TournamentReply, for the other pair of tags: refusal only below 5 bytes, and never
// more records than the count byte.
void SngReply(const QByteArray& body, bool wide, bool qml)
{
    const QByteArray payload = Tagged(wide ? "SGD6" : "SGD5", body);
    QList<_LL_SNG_MAIN_INFO> records;
    bool complete = false;
    const auto names = qml ? TournamentListRecords::EReplyNames::Qml : TournamentListRecords::EReplyNames::Widget;
    Check(TournamentListRecords::ReadSNGReply(payload, &records, &complete, names) || payload.size() < 5,
          "SGD5: a reply with its count refused");
    Check(records.size() <= (payload.size() > 4 ? quint8(payload.at(4)) : 0), "SGD5: records past the count");
}

// A refused change record is left byte for byte as it was.
template <typename Record, typename Reader> void Change(const QByteArray& payload, Reader read, const char* what)
{
    // Filling and comparing raw bytes is valid only for such types. A record that gained a string
    // member would stop the build here instead of having its internals overwritten.
    static_assert(std::is_trivially_copyable<Record>::value, "compared byte for byte");
    Record record;
    // A pattern other than zero, so that a reader which clears the record before refusing is
    // noticed. It also gives padding bytes a known value.
    std::memset(&record, 0x5A, sizeof record);
    Record before;
    // memcpy and not an assignment, because an assignment need not copy padding, and memcmp below
    // compares padding too.
    std::memcpy(&before, &record, sizeof record);
    if (!read(payload, &record))
        Check(std::memcmp(&before, &record, sizeof record) == 0, what);
}

void TrnInfoChange(const QByteArray& body)
{
    TrnLobbyPackets::SInfoChange out;
    if (TrnLobbyPackets::SInfoChange::Read(Tagged("TRI2", body), out))
        Check(out.gameType.size() <= 4, "TRI2: game type past its field");
}

void TrnDetailedInfo(const QByteArray& body)
{
    const QByteArray payload = Tagged("TDIA", body);
    TrnLobbyPackets::SDetailedInfo out;
    const bool ok = TrnLobbyPackets::SDetailedInfo::Read(payload, out);
    // An equality, not an implication: a payload of at least FixedSize bytes must be taken and a
    // shorter one must be refused.
    Check(ok == (payload.size() >= TrnLobbyPackets::SDetailedInfo::FixedSize), "TDIA: taken or refused against its size");
    if (!ok)
        return;
    Check(out.gameType.size() <= 4, "TDIA: game type past its field");
    Check(out.winner.size() <= 12, "TDIA: winner past its field");
    // The name can only come from what follows the fixed part, so a payload of exactly FixedSize
    // bytes must give an empty name.
    Check(out.name.size() <= payload.size() - TrnLobbyPackets::SDetailedInfo::FixedSize, "TDIA: name past the payload");
}

// which runs from 0 to 7 as the caller passes it; 7 falls to the default branch. Each case builds
// its own tag in front of the same body.
void TrnSmall(int which, const QByteArray& body)
{
    using namespace TrnLobbyPackets;
    switch (which) {
    case 0: {
        // The result is not looked at: this case only exercises the reader on arbitrary bytes, as
        // case 6 does.
        SPlayerTable out;
        SPlayerTable::Read(Tagged("TPTB", body), out);
        break;
    }
    case 1: {
        const QByteArray payload = Tagged("TPIR", body);
        SPlayerInfo out;
        const bool ok = SPlayerInfo::Read(payload, out);
        // One direction only: a payload taken must have the exact size, but one of that size may
        // still be refused.
        Check(!ok || payload.size() == SPlayerInfo::Size, "TPIR: taken at another size");
        // Checked after a refusal too, so whatever the reader left in the output has to respect
        // the field width.
        Check(out.nickname.size() <= 12, "TPIR: nickname past its field");
        break;
    }
    case 2: {
        const QByteArray payload = Tagged("IPIT", body);
        SIsPlayerIn out;
        Check(!SIsPlayerIn::Read(payload, out) || payload.size() == SIsPlayerIn::Size, "IPIT: taken at another size");
        break;
    }
    case 3: {
        const QByteArray payload = Tagged("TTST", body);
        STakeSeat out;
        const bool ok = STakeSeat::Read(payload, out);
        Check(!ok || payload.size() == STakeSeat::Size, "TTST: taken at another size");
        Check(out.answer.size() <= 4, "TTST: answer past its field");
        break;
    }
    case 4: {
        SPlayerChange out;
        if (SPlayerChange::Read(Tagged("TPLY", body), out))
            Check(out.nickname.size() <= 12, "TPLY: nickname past its field");
        break;
    }
    case 5: {
        const QByteArray payload = Tagged("TOPP", body);
        STopPlayers out;
        if (STopPlayers::Read(payload, out)) {
            // The count sits at index 8, behind the tag and four more bytes. Reading it relies on
            // acceptance meaning at least 9 bytes.
            Check(out.entries.size() <= quint8(payload.at(8)), "TOPP: entries past the count");
            // Entries of 8 bytes start at offset 9: three entries need 9 + 24 = 33 bytes.
            Check(9 + out.entries.size() * 8 <= payload.size(), "TOPP: entries past the payload");
        }
        break;
    }
    case 6: {
        STableChange out;
        STableChange::Read(Tagged("TRTB", body), out);
        break;
    }
    default: {
        const QByteArray payload = Tagged("TTPL", body);
        STablePlayers out;
        if (STablePlayers::Read(payload, out)) {
            Check(STablePlayers::HeadSize + out.seats.size() * STablePlayers::RecordSize <= payload.size(),
                  "TTPL: seats past the payload");
            for (const STablePlayers::SSeat& seat : out.seats)
                Check(seat.nickname.size() <= 12, "TTPL: nickname past its field");
        }
        break;
    }
    }
}

void Registration(int which, const QByteArray& body)
{
    using namespace TrnRegistrationPackets;
    switch (which) {
    case 0: {
        const QByteArray payload = Tagged("IRTO", body);
        SOffer out;
        if (SOffer::Read(payload, out)) {
            Check(payload.size() >= SOffer::MinSize, "IRTO: taken under its size");
            Check(out.name.size() <= 25 && out.gameType.size() <= 4, "IRTO: a field past its width");
            // The three texts share one payload, so their lengths are added up; checking each
            // alone would miss a reader that uses the same bytes twice.
            Check(out.voucherName.size() + out.note.size() + out.fullName.size() <= payload.size(),
                  "IRTO: texts past the payload");
        }
        break;
    }
    case 1: {
        const QByteArray payload = Tagged("IRTF", body);
        SRefusal out;
        if (SRefusal::Read(payload, out))
            Check(payload.size() == SRefusal::Size && out.code.size() <= 4, "IRTF: taken at another size");
        break;
    }
    case 2: {
        const QByteArray payload = Tagged("CRTF", body);
        SRefusal out;
        // Unlike Read in the case above, this form accepts a payload longer than Size, with the
        // message in the extra bytes.
        if (SRefusal::ReadWithMessage(payload, out)) {
            Check(payload.size() >= SRefusal::Size && out.code.size() <= 4, "CRTF: taken under its size");
            Check(out.extraMessage.size() <= payload.size(), "CRTF: message past the payload");
        }
        break;
    }
    case 3: {
        const QByteArray payload = Tagged("CRTO", body);
        SDone out;
        Check(!SDone::Read(payload, out) || payload.size() == SDone::Size, "CRTO: taken at another size");
        break;
    }
    default: {
        const QByteArray payload = Tagged("TPSR", body);
        SPrizeStructure out;
        if (SPrizeStructure::Read(payload, out)) {
            Check(payload.size() >= SPrizeStructure::HeadSize, "TPSR: taken under its size");
            // Entries vary in length, so the space they need is summed one by one: the head, then
            // for each entry its own head and its text.
            int bytes = SPrizeStructure::HeadSize;
            for (const SPrizeStructure::SEntry& entry : out.entries)
                bytes += SPrizeStructure::EntryHeadSize + entry.text.size();
            Check(bytes <= payload.size(), "TPSR: entries past the payload");
        }
        break;
    }
    }
}

void WaitingList(const QByteArray& body)
{
    const QByteArray payload = Tagged("PWLS", body);
    SPlayerWaitingList list;
    if (!list.Read(payload))
        return;
    // The counts compared here are the ones the reader stored in the list, not payload bytes; the
    // next check ties both lists to the payload.
    Check(list.seated.size() <= list.playerCount && list.waiting.size() <= list.waitingCount,
          "PWLS: more names than its counts");
    Check(SPlayerWaitingList::HeadSize + list.seated.size() * SPlayerWaitingList::SeatedRecordSize +
                  list.waiting.size() * SPlayerWaitingList::WaitingRecordSize <=
              payload.size(),
          "PWLS: records past the payload");
    for (const SPlayerWaitingList::SSeated& seated : list.seated)
        Check(seated.name.size() <= SPlayerWaitingList::NameSize, "PWLS: name past its field");
    for (const QString& name : list.waiting)
        Check(name.size() <= SPlayerWaitingList::NameSize, "PWLS: name past its field");
}

} // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzReaders::Initialize("fuzz_lobbyreaders");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // data[0] is read below, so an empty input has to leave first.
    if (size == 0)
        return 0;
    const QByteArray body = FuzzReaders::Body(data, size);
    const bool high = data[0] & 0x80;
    const bool qml = data[0] & 0x40;
    // The low six bits choose the reader. Byte 0xC1 gives 1 with both flags set: "TRD6" with the
    // Qml names. As 64 values fold onto 24, readers 0 to 15 have three values each and 16 to 23
    // have two.
    switch ((data[0] & 0x3F) % 24) {
    case 0: TableReply(body, high); break;
    case 1: TournamentReply(body, high, qml); break;
    case 2: SngReply(body, high, qml); break;
    case 3:
        // Both forms fill the same record type through the same reader, which gets the tag as part
        // of the payload.
        Change<_TABLE_LIST_ITEM_TDE6>(Tagged(high ? "TDE6" : "TDE5", body), TableListRecords::ReadChangeRecord,
                                      "TDE5: a refused record changed");
        break;
    case 4:
        Change<_TOURNAMENT_LIST_ITEM_TRN5>(Tagged(high ? "TRN6" : "TRN5", body),
                                           TournamentListRecords::ReadTournamentChange, "TRN5: a refused record changed");
        break;
    case 5:
        Change<_SNG_LIST_ITEM_SAG5>(Tagged(high ? "SAG6" : "SAG5", body), TournamentListRecords::ReadSNGChange,
                                    "SAG5: a refused record changed");
        break;
    case 6: TrnInfoChange(body); break;
    case 7: TrnDetailedInfo(body); break;
    case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15:
        // Shifts 8..15 to 0..7: selector 13 becomes 5, the "TOPP" case.
        TrnSmall((data[0] & 0x3F) % 24 - 8, body);
        break;
    case 16: case 17: case 18: case 19: case 20:
        // Shifts 16..20 to 0..4: selector 19 becomes 3, the "CRTO" case.
        Registration((data[0] & 0x3F) % 24 - 16, body);
        break;
    // Takes the remaining selectors 21, 22 and 23.
    default: WaitingList(body); break;
    }
    return 0;
}
