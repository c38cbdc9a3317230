/*
 * Builds the registration requests and decodes the server's answers, keeping no state between
 * calls. Each Read resets its output record, checks the size, then takes the fields in wire order,
 * so the sequence of reads is the format itself and cannot be rearranged. A refusal's
 * four-character code goes on to RefusalText, which looks it up in the table for its kind and
 * yields either a text key or a flag.
 */
#include "TrnRegistrationPackets.h"

#include "CWireReader.h"
#include "CWireWriter.h"
#include "Tags.h"

namespace TrnRegistrationPackets {

namespace {
bool RegistrationTagIs(const QByteArray& payload, const char (&tag)[5])
{
    return payload.size() >= 4 && KvTagFromBytes(payload.constData()) == KvTag(tag);
}

// Only RR_Text rows hand out their key. The other two become a flag in SRefusalText and leave its
// key empty, which is why their rows carry an empty one.
enum ERegistrationRow { RR_Text, RR_AlreadyRegistered, RR_PointsRule };

struct SRegistrationCode
{
    const char* code;
    const char* key;
    const char* area;
    ERegistrationRow row;
};

constexpr const char* RegTrn = "TRNLOBBY";
constexpr const char* RegCore = "CORE";

// A code outside a table takes its last row.
constexpr SRegistrationCode PreRegistrationCodes[] = {
    {"FULL", "TOURNREGFAILED_FULL", RegTrn, RR_Text},
    {"FSTS", "TOURNREGFAILED_NOTREGISTERING", RegTrn, RR_Text},
    {"NLGN", "NLGN", RegCore, RR_Text},
    {"AHST", "", RegTrn, RR_AlreadyRegistered},
    {"IPNA", "TOURNREGFAILED_IPNA", RegTrn, RR_Text},
    {"NVAL", "TOURNREGFAILED_NVAL", RegTrn, RR_Text},
    {"NOUS", "TOURNREGFAILED_NOUS", RegTrn, RR_Text},
    {"NQLY", "TOURNREGFAILED_NQLY", RegTrn, RR_Text},
    {nullptr, "TOURNREGFAILED_ERROR", RegTrn, RR_Text},
};

// A code may need another row here than in the table above: NQLY is a plain text at
// pre-registration but a points rule at this stage, so the two cannot be merged.
constexpr SRegistrationCode CompleteRegistrationCodes[] = {
    {"FULL", "TOURNREGFAILED_FULL", RegTrn, RR_Text},
    {"FSTS", "TOURNREGFAILED_NOTREGISTERING", RegTrn, RR_Text},
    {"NMNY", "TOURNREGFAILED_NOMONEY", RegTrn, RR_Text},
    {"AHST", "", RegTrn, RR_AlreadyRegistered},
    {"NRMA", "TOURNREGFAILED_NEEDREALMONEYACCOUNT", RegTrn, RR_Text},
    {"IPNA", "TOURNREGFAILED_IPNA", RegTrn, RR_Text},
    {"NVCH", "TOURNREGFAILED_NEEDVOUCHER", RegTrn, RR_Text},
    {"NMEM", "TOURNREGFAILED_NOTMEMBER", RegTrn, RR_Text},
    {"NFDP", "TOURNREGFAILED_NEEDFIRSTDEPOSIT", RegTrn, RR_Text},
    {"NQLY", "", RegTrn, RR_PointsRule},
    {"NPTS", "", RegTrn, RR_PointsRule},
    {"2MNY", "TOURNREGFAILED_TOOMANYSAGOS", RegTrn, RR_Text},
    {"FPAS", "TOURNREGFAILED_WRONGPASSWORD", RegCore, RR_Text},
    {nullptr, "TOURNREGFAILED_ERROR", RegTrn, RR_Text},
};

constexpr SRegistrationCode UnRegistrationCodes[] = {
    {"NREG", "TOURNUNREGFAILED_NOTREGISTERED", RegTrn, RR_Text},
    {"FSTS", "TOURNUNREGFAILED_NOTREGISTERING", RegTrn, RR_Text},
    {"NLGN", "NLGN", RegCore, RR_Text},
    {"ERRO", "TOURNUNREGFAILED_ERROR", RegTrn, RR_Text},
    {"CUNR", "TOURNUNREGFAILED_CANNOTUNREG", RegTrn, RR_Text},
    {nullptr, "TOURNREGFAILED_ERROR", RegTrn, RR_Text},
};

// Rows are tried from the top, and the null test comes before the comparison, so the closing row
// matches without its code being read. It has to stay last, since a row below it would never be
// reached. In PreRegistrationCodes "NMNY" fails eight comparisons and ends at
// TOURNREGFAILED_ERROR.
template <size_t N> const SRegistrationCode& RegistrationCodeRow(const SRegistrationCode (&table)[N], const QString& code)
{
    for (const SRegistrationCode& row : table) {
        if (!row.code || code == QLatin1String(row.code))
            return row;
    }
    return table[N - 1];
}
} // namespace

QByteArray BuildRequest(const char (&tag)[5], quint32 tournamentID)
{
    return CWireWriter().WriteTag(tag).WriteU32(tournamentID).Data();
}

// 4 bytes of tag, 4 of id, 1 of payment kind and 12 of password make the 21 of
// CompleteRequestSize; a changed field has to be carried over there.
QByteArray BuildCompleteRegistration(quint32 tournamentID, quint8 paymentKind, const QString& password)
{
    return CWireWriter()
        .WriteTag("CRFT")
        .WriteU32(tournamentID)
        .WriteU8(paymentKind)
        .WriteLatin1Fixed(password, PasswordSize)
        .Data();
}

bool SOffer::Read(const QByteArray& payload, SOffer& out)
{
    out = SOffer();
    // MinSize reaches up to and including the voucher length byte: 4 + 4 + 25 + 4 + 1 + 1 + 12 + 1
    // + 12 + 1 + 2 + 1 + 1 = 69. What follows depends on lengths read on the way, so the reader's
    // state decides at the end whether all of it was there.
    if (payload.size() < MinSize || !RegistrationTagIs(payload, "IRTO"))
        return false;
    CWireReader r(payload);
    r.Skip(4);
    out.tournamentID = r.ReadU32();
    out.name = r.ReadLatin1(25);
    out.gameType = r.ReadLatin1(4);
    out.limitType = char(r.ReadU8());
    out.moneyType = char(r.ReadU8());
    out.buyIn = r.ReadU32();
    out.pointsCost = r.ReadU32();
    out.fee = r.ReadU32();
    out.accountMoneyType = char(r.ReadU8());
    out.accountBalance = r.ReadU32();
    out.exchangeRate = r.ReadU32();
    out.pointsBalance = r.ReadU32();
    out.passwordRequired = r.ReadU8() != 0;
    // The note's length arrives before the voucher's, but the voucher name's bytes come first, so
    // both lengths are held until the texts are read.
    const quint16 noteLength = r.ReadU16();
    out.voucherUsable = r.ReadU8() != 0;
    const quint8 voucherLength = r.ReadU8();
    out.voucherOffered = voucherLength != 0;
    out.voucherName = r.ReadLatin1(voucherLength);
    out.note = r.ReadLatin1(noteLength);
    out.hasNote = noteLength != 0;
    out.rewardPointsCost = r.ReadU32();
    out.rewardPointsBalance = r.ReadU32();
    const quint16 fullNameLength = r.ReadU16();
    const QString fullName = r.ReadUtf8(fullNameLength);
    // One check covers all the reads above. A failure wipes the record again so that no
    // half-filled offer gets out.
    if (!r.IsOk()) {
        out = SOffer();
        return false;
    }
    if (fullNameLength != 0)
        out.fullName = fullName;
    else
        out.fullName = out.name;
    return true;
}

// The tag is skipped without being compared, as one layout serves two packets; the caller has to
// know which one it holds.
bool SRefusal::Read(const QByteArray& payload, SRefusal& out)
{
    out = SRefusal();
    if (payload.size() != Size)
        return false;
    CWireReader r(payload);
    r.Skip(4);
    out.tournamentID = r.ReadU32();
    out.code = r.ReadLatin1(4);
    return r.IsOk();
}

bool SRefusal::ReadWithMessage(const QByteArray& payload, SRefusal& out)
{
    out = SRefusal();
    if (payload.size() < Size)
        return false;
    CWireReader r(payload);
    r.Skip(4);
    out.tournamentID = r.ReadU32();
    out.code = r.ReadLatin1(4);
    // A length field cut short carries no message.
    if (r.Remaining() >= 2) {
        // With 4 bytes left and a length of 10 the message is those 4 bytes, and the read still
        // succeeds.
        const int length = r.ReadU16();
        out.extraMessage = r.ReadLatin1(qMin(length, r.Remaining()));
    }
    return r.IsOk();
}

bool SDone::Read(const QByteArray& payload, SDone& out)
{
    out = SDone();
    if (payload.size() != Size)
        return false;
    CWireReader r(payload);
    r.Skip(4);
    out.tournamentID = r.ReadU32();
    return r.IsOk();
}

SRefusalText RefusalText(ERefusalKind kind, const QString& code)
{
    const SRegistrationCode* pRow = nullptr;
    switch (kind) {
    case RK_PreRegistration: pRow = &RegistrationCodeRow(PreRegistrationCodes, code); break;
    case RK_CompleteRegistration: pRow = &RegistrationCodeRow(CompleteRegistrationCodes, code); break;
    case RK_UnRegistration: pRow = &RegistrationCodeRow(UnRegistrationCodes, code); break;
    }
    SRefusalText text;
    text.area = QLatin1String(pRow->area);
    text.alreadyRegistered = pRow->row == RR_AlreadyRegistered;
    text.pointsRule = pRow->row == RR_PointsRule;
    if (pRow->row == RR_Text)
        text.key = QLatin1String(pRow->key);
    return text;
}

bool SPrizeStructure::Read(const QByteArray& payload, SPrizeStructure& out)
{
    out = SPrizeStructure();
    if (payload.size() < HeadSize || !RegistrationTagIs(payload, "TPSR"))
        return false;
    CWireReader r(payload);
    r.Skip(4);
    out.tournamentID = r.ReadU32();
    out.totalPlayers = r.ReadU16();
    out.prizePool = r.ReadU32();
    out.moneyType = char(r.ReadU8());
    out.showRebuyCounts = r.ReadU8() != 0;
    out.rebuyCount = r.ReadU16();
    out.addonCount = r.ReadU16();
    const int count = r.ReadU8();
    if (!r.IsOk())
        return false;
    // Whatever N and the lengths announce, the entries end with the payload.
    for (int i = 0; i < count && r.Remaining() >= EntryHeadSize; ++i) {
        SEntry entry;
        entry.firstPlace = r.ReadU16();
        entry.lastPlace = r.ReadU16();
        entry.amount = r.ReadI32();
        const int length = r.ReadU8();
        // The loop condition vouches only for the 9-byte head, as the text's length is known just
        // now. An entry whose text would overrun the payload ends the list, while those already
        // added stay and the result is still true: a count of 5 over bytes for 2 gives 2 entries.
        if (length > r.Remaining())
            break;
        entry.text = r.ReadUtf8(length);
        out.entries << entry;
    }
    return true;
}

QString RefusalTitleKey(ERefusalKind kind)
{
    return kind == RK_UnRegistration ? QStringLiteral("TOURNUNREGFAILED_TITLE")
                                     : QStringLiteral("TOURNREGFAILED_TITLE");
}

} // namespace TrnRegistrationPackets
